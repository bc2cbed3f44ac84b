// Solar ray tracing inside the building.
//
// The sun path of a year is replaced by a few representative days between
// the winter and the summer solstice (their noon altitudes spread evenly
// between the two) and a few positions on each day between 0.1 and 0.9 of
// the day length. For one surface at a time, rays leave a grid of sample
// points towards every sun position (direct beam, through transmitting
// surfaces), towards the patches of a hemisphere (diffuse: sky share, spread
// over the surfaces of the lists, reflections up to a depth limit) and along
// mirror directions (specular beam). The results go to the surface's
// radiative properties, from which any hour's components are interpolated.
//
// The same object holds the window correlation model: the shares of the
// radiation entering through a room's windows that each surface of a box
// room absorbs, without tracing.
//
// Sun vectors have x east, y north, z up; azimuth atan2(−x, −y) is measured
// from south, positive west.
#pragma once

#include <cstdint>
#include <vector>

#include "Geometria.h"

class Recinto;
class Superficie;

class Radiacion {
public:
    // Patch counts of hemispheres A (sample points) and B (reflection
    // points), representative days, and sun positions, rounded down to a
    // multiple of the days and written back. At least two days and two
    // positions per day.
    Radiacion(int32_t parchesA, int32_t parchesB, int32_t dias, int32_t& posiciones, float latitud);
    virtual ~Radiacion() = default;
    Radiacion(const Radiacion&) = delete;
    Radiacion& operator=(const Radiacion&) = delete;

    // 0-based day of a non-leap year to a 1-based month and day; false (and
    // nothing written) outside 0..364.
    static bool DiaDelAno(int32_t d, int32_t& mes, int32_t& dia);

    // Traces one surface against three lists (hits are numbered across their
    // concatenation) and stores its results in the surface's properties. In
    // distribution-only mode only the spread of the diffuse rays is found.
    void TrazarSuperficie(bool soloReparto, Superficie& s, Recinto* lista1, Recinto* lista2, Recinto* lista3,
                          int32_t limite);
    // Direct, reflected direct, sky diffuse and reflected diffuse on a traced
    // surface for one hour (1-based month and day, solar hour), from the
    // beam and diffuse on the horizontal.
    void RadiacionHora(Superficie& s, float mes, float dia, float hora, float directa, float difusa, float& rd,
                       float& rrd, float& rdif, float& rrdif) const;

    // Window correlation model of a box room (see RadiacionCorrelacion.cpp).
    // sumas: four values per window orientation (winter beam, summer beam,
    // half the winter diffuse, half the summer diffuse, already times the
    // window area); areas: walls 0-3, floor, roof, windows, furniture (net
    // areas on return); modo 0 winter, 1 summer, 2 both.
    void CorrelacionVentanas(std::vector<float> salida[2], const float* sumas, float* areas, const float* proporciones,
                             const float* azimutes, const float* reflectancias, const float* transmitancias,
                             int32_t modo, int32_t ventanas, float mobiliario);

    // Hemisphere patch directions (degrees), filled by the owner; nA and nB
    // are the counts of directions stored.
    std::vector<float> alturaA, azimutA, alturaB, azimutB;
    int32_t nA = 0, nB = 0;

    // Beam fraction of the last correlation call: season (0 winter, 1
    // summer), part (0 opposite wall, 1 wall at +270, 2 wall at +90, 3
    // floor), window orientation.
    float Fraccion(int32_t estacion, int32_t parte, int32_t ventana) const {
        return fracciones_[estacion][parte][static_cast<size_t>(ventana)];
    }

    // View factor from slot i to slot j, and the beam on a slot, of the last
    // correlation call.
    float FactorForma(int32_t i, int32_t j) const {
        return factoresForma_[static_cast<size_t>(i)][static_cast<size_t>(j)];
    }
    float DirectaSlot(int32_t estacion, int32_t i) const { return directaSlot_[estacion][static_cast<size_t>(i)]; }

    int32_t NumeroPosiciones() const { return nPos_; }
    int32_t PorDia() const { return porDia_; }
    const std::vector<int32_t>& Dias() const { return numeroDia_; }
    const std::vector<float>& FraccionesDia() const { return fraccionDia_; }
    const std::vector<Vector3>& Sol() const { return sol_; }
    // The normalised distribution of the last traced surface.
    const std::vector<float>& Reparto() const { return reparto_; }
    float SemiSeparacionCoseno() const { return semiSeparacion_; }

private:
    enum class FinCadena { Escapa, Absorbe, Superficie };

    void ElegirDias();
    void MuestrearSol();
    Vector3 VectorSol(int32_t mes, int32_t dia, float hora) const;
    float AlturaMediodia(int32_t d) const;

    void TrazarPunto(bool soloReparto, Superficie& s, const Point3& p, int32_t limite);
    Superficie* ImpactoListas(const Rayo& rayo, Point3& impacto, int32_t& indice) const;
    bool RayoSaliente(Superficie& s, const Point3& p, const Vector3& d, float& c, Rayo& rayo) const;
    void RayoParche(Superficie& s, const Point3& p, int32_t hemisferio, int32_t i, int32_t& n, Rayo& rayo) const;
    float FactorHaz(Superficie& s, const Vector3& d) const;
    float TrazarTransmision(float w, Superficie& s, const Point3& p, const Vector3& d, float f, float resultado,
                            int32_t vueltas = 0) const;
    FinCadena TrazarCadena(float w, Superficie& s, const Point3& p, Point3& puntoSalida, const Vector3& d, float f,
                           float& pesoSalida, int32_t profundidad, int32_t padres, float divisor,
                           Superficie*& superficie, int32_t limite, int32_t vueltas = 0);
    void TrazarReflexion(Superficie& s, const Point3& p, float w, int32_t profundidad, int32_t padres, float divisor,
                         int32_t limite);
    void ReflexionEspecular(Superficie& s, const Rayo& rayo, const Point3& p);
    void SemiSeparacion();
    void TablasSolsticio();

    static float T(Superficie& s, float c);
    static float R(Superficie& s, float c);
    static Vector3 NormalDe(const Superficie& s);

    // Per-point results and the surface's distribution.
    std::vector<float> reparto_;
    std::vector<float> cuentas_;
    float difusoTotal_ = 0.0f;
    std::vector<float> total_;
    float difusoCielo_ = 0.0f;
    std::vector<float> directa_;
    float difusoReflejado_ = 0.0f;
    std::vector<float> reflejada_;
    std::vector<float> especular_;
    float acumuladoReflejado_ = 0.0f;

    std::vector<float> veranoAltura_, inviernoAltura_, inviernoAzimut_, veranoAzimut_;
    Recinto* listas_[3] = {nullptr, nullptr, nullptr};
    int32_t cuentasListas_[3] = {0, 0, 0};
    int32_t N_ = 0;
    std::vector<Vector3> sol_;
    int32_t nPos_ = 0, dias_ = 0, porDia_ = 0;
    std::vector<int32_t> numeroDia_;
    std::vector<float> fraccionDia_;
    float latitud_ = 0.0f;
    float semiSeparacion_ = 0.0f;
    float alturaDiciembre_ = 0.0f, alturaJunio_ = 0.0f;

    // Window correlation model: intermediate arrays of the last call.
    std::vector<float> fracciones_[2][4];  // opposite, +270, +90, floor; per season
    std::vector<float> directaSlot_[2];
    std::vector<std::vector<float>> factoresForma_;
    std::vector<float> difusaSlot_[2];
};
