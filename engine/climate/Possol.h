// Solar geometry of a site: declination, sunrise and sunset, the direction of
// the sun and its azimuth, altitude and zenith for a latitude, a date and an
// apparent solar hour.
//
// Conventions: solar hours 0-24 with noon at 12 (hour angle (hour - 12) x 15
// degrees, negative in the morning); azimuth 0 south, positive toward the west,
// +-180 north; altitude above the horizon; zenith = 90 - altitude. A sun below
// the horizon gives azimuth 0, altitude 0 and zenith 90. Valid for both
// hemispheres (at southern sites the noon sun stands at azimuth 180, north).
#pragma once

#include <cstdint>

class possol {
public:
    possol() = default;

    // Stores the declination; sunrise and sunset in solar hours. The sun that
    // never sets gives -1 and 25; the sun that never rises -1 and -1.
    void SalidaPuestaSol(float latitud, int32_t mes, int32_t dia, float& salida, float& puesta);
    // Unit vector toward the sun: south, west and upward components (all 0
    // with the sun down). Sets the sun-up flag.
    void DireccionSol(float latitud, int32_t mes, int32_t dia, float hora, float& sur, float& oeste, float& arriba);
    // Degrees.
    void PosicionSol(float latitud, int32_t mes, int32_t dia, float hora, float& acimut, float& altura, float& cenit);

    // Day of the year (1 January = 1) of a 1-based month and day.
    static int32_t DiaDelAno(int32_t mes, int32_t dia);

    float declinacion = 0.0f;                       // degrees, of the last call
    double gradosARadianes = 0.0174532925199433;
    double pi = 3.141592654;
    int32_t solArriba = 0;                          // 1 when the last direction found the sun up
};
