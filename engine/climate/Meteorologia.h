// Conversion between the site's clock time and apparent solar time
// (longitude from the reference meridian and the equation of time).
#pragma once

#include <cstdint>

class Meteorologia {
public:
    // Degrees; longitudes east positive. The reference meridian is that of
    // the site's clock time.
    Meteorologia(float latitud, float longitud, float longitudReferencia);

    // While the daylight-saving flag of the run is clear (".met2" weather),
    // both return the hour unchanged: the weather is already on the clock.
    float HoraSolar(int32_t dia, int32_t mes, float horaOficial) const;
    float HoraOficial(int32_t dia, int32_t mes, float horaSolar) const;

    // Equation of time (Spencer), minutes; solar = clock + E when the site
    // lies on its reference meridian.
    static double EcuacionDelTiempo(int32_t diaDelAno);

    float latitud;
    float longitud;
    float longitudReferencia;

private:
    float Correccion(int32_t dia, int32_t mes) const;  // hours, solar - clock
};
