// The run's exterior-excitation object: the hourly weather of the run period
// and, for every exterior surface of the building, the hourly quantities that
// drive it from outside: incident beam, diffuse and total solar radiation,
// incidence angle, effective sky temperature, outdoor dry-bulb temperature
// and humidity, and the exterior convective and long-wave films, plus four
// series of a window's own.
//
// A surface is named by its excitation index: its position in the building's
// surface list, which is also the value of a non-negative side code of an
// element. Each surface is computed once, kept in a cache and made current on
// request; callers read the current series until they select another
// surface. Cached series never change after their computation, so a pointer
// to them stays valid for the whole run.
//
// Radiation model: beam on the surface from the beam on the horizontal scaled
// by cos(incidence) / sin(altitude) and a sunlit fraction; isotropic sky
// diffuse scaled by the sky-view factor; ground-reflected radiation from the
// global on the horizontal scaled by the ground reflectance and one minus the
// sky-view factor. Sunlit fraction and sky-view factor come from one of two
// sources: fixed factors of the surface's tilt, weighted, in a skyline case,
// by the element table's monthly factors of the surface's zone and facade
// sector (the run's own computation); or the surface's sky-visibility table,
// cast by rays past the building's surfaces, with a window's own setback,
// fins and overhang folded in (a surface computed without shades, the
// element table's window factors and the direct method).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ObjetoBase.h"

class Recinto;
class Elemento;
class Radiacion;
struct ClimaHorario;

// The hourly series of one surface, one value per run hour.
struct SeriesExcitacion {
    std::vector<float> directa;          // beam incident on the surface, W/m²
    std::vector<float> difusa;           // diffuse incident (sky and ground), W/m²
    std::vector<float> total;            // beam + diffuse, W/m²
    std::vector<float> angulo;           // incidence angle, degrees (0 with the sun down or behind)
    std::vector<float> cieloEfectivo;    // sky temperature weighted by the sky-view factor, °C
    std::vector<float> temperaturaSeca;  // outdoor dry bulb, °C
    std::vector<float> humedad;          // outdoor humidity ratio, kg/kg
    std::vector<float> hc;               // exterior convective film, W/m²K
    std::vector<float> hr;               // exterior long-wave film, W/m²K
    // Windows only (empty for other surfaces).
    std::vector<float> ventanaDirectaSinSombra;   // beam with no shading at all
    std::vector<float> ventanaDirectaConSombras;  // beam shaded by the building's shades only
    std::vector<float> ventanaDifusaAleros;       // diffuse with the overhang sky ratio as sky-view factor
    std::vector<float> ventanaDifusaSombras;      // diffuse with the window's sky-view factor without its devices
    bool esVentana = false;
};

class Excitacion : public ObjetoBase {
public:
    // Base factors of a tilt (degrees): sky 1 and ground 0 up to 60°, 0.5 and
    // 0.5 between 60° and 120°, 0 and 1 from 120°.
    static float FactorCieloBase(float inclinacion);
    static float FactorSueloBase(float inclinacion);

    // Weather file path (text, or packed binary when it ends in ".bin") and
    // whether shading is applied.
    Excitacion(const std::string& ficheroClima, bool sombreado);
    ~Excitacion() override;

    // Sizes every hourly array to the run's hour count and reads the weather.
    void CargarClima();
    // Sizes the weather arrays to n hours, all 0 (the readers fill them).
    void ReservarClima(int32_t n);
    // True when the weather arrays hold what CargarClima read from this file
    // for the run's present period and kind of run: loading it again would
    // read the same values (the driver loads the weather to check it before
    // the building is read, and the building asks for it again).
    bool ClimaCargado() const;
    // The annual mean of the outdoor dry bulb of the weather file, whatever
    // part of the year the run covers: the temperature of the ground far
    // below a floor. False when the excitation holds neither a whole year nor
    // the weather of a file (weather set by hand for part of a year).
    bool TemperaturaMediaAnual(float& media);

    // The building's surface list (list index = excitation index), the sorted
    // window indexes and exterior wall and roof indexes, and one 16-float
    // shading record per window, in the order of the window indexes. Not owned.
    void PonerSuperficies(Recinto* superficies, const std::vector<int32_t>& ventanas,
                          const std::vector<int32_t>& murosExteriores, const std::vector<float*>& registrosVentanas);
    // The direct method's sky tables (an 11 x 7 sun table and a sky-view
    // factor per surface of the list): nothing for the other methods.
    void PrepararMatricesCielo();
    const std::vector<float>& TablaCieloDirecto(int32_t indice) const;
    float FactorCieloDirecto(int32_t indice) const;

    // Computes every exterior surface of the building's elements (element-table
    // path when tableMode is true).
    void CalcularExcitaciones(bool modoTabla);
    // Computes and caches one surface, or makes its cached series current.
    void CalcularElemento(int32_t indice, int32_t zona, float inclinacion, int32_t sector, bool modoTabla);
    // Makes a surface's series current. A surface that no run step computed
    // is computed here for the element that faces it.
    void SeleccionarSuperficie(int32_t indice);

    // Class of an element's exterior face: 1 interior, 4 window, 2 exterior
    // wall or roof, 0 otherwise.
    int32_t TipoSuperficie(int32_t codigo0, int32_t codigo1);
    bool EsVentanaElemento(int32_t codigo0, int32_t codigo1);
    // Searches of the sorted index arrays; both leave the position reached in
    // posicionVentana. They answer from tables built with the arrays, in
    // constant time.
    bool EsVentana(int32_t indice);
    bool EsMuroExterior(int32_t indice);

    // Fills a surface's series (zone index, tilt in degrees and facade
    // sector as the element gives them).
    void CalcularSuperficie(int32_t indice, int32_t zona, float inclinacion, int32_t sector, bool modoTabla,
                            SeriesExcitacion& series);
    // Computes a surface on its sky-matrix path (no zone, tilt or sector),
    // caches it and makes it current.
    void CalcularSinSombras(int32_t indice);
    // A window's monthly beam ratios (a: share of the unshaded beam past the
    // building's shades; o: share of that past the window's own devices) and
    // its four diffuse ratios, from its sky-matrix computation. A surface
    // already computed, or one that is not a window, leaves the outputs as
    // they are; the surface is cached either way.
    void FactoresSombra(int32_t indice, float a[12], float o[12], float& s1, float& s2, float& g1, float& g2);
    // Direct method: every surface of the list at once, on its sky-matrix path.
    void CalcularTodasDirecto();

    // Sunlit fraction of an 11 x 7 sun table (azimuth-major: entry u·7 + e is
    // the fraction at azimuth u·36° and altitude e·15°).
    static float FraccionSoleada(float azimut, float altitud, const float* tabla);
    // The same for an nA x nH table (steps 360/(nA−1) and 90/(nH−1) degrees).
    static float FraccionSoleada(float azimut, float altitud, const float* tabla, int32_t nA, int32_t nH);
    // Sky-view factor of surface `indice` from an nA x nH table of visible fractions.
    float FactorVisionCielo(const float* tabla, int32_t nA, int32_t nH, int32_t indice);

    // ---- Interior solar distribution -----------------------------------------
    // Creates the solar ray tracer (patch counts of hemispheres A and B,
    // representative days, sun positions, rounded down to whole days in the
    // caller's variable) for the site latitude given.
    void CrearRadiacion(float latitud, int32_t parchesA, int32_t parchesB, int32_t dias, int32_t& posiciones);
    void BorrarRadiacion();
    Radiacion* ObtenerRadiacion() const { return radiacion_.get(); }
    // Row i of the n x n matrix (n the zone's surface count) is how the
    // radiation leaving zone surface i is shared among the zone's surfaces.
    void PrepararRadiacionZona(int32_t zona, std::vector<float>& matriz);
    // Traces the sun through the building's exterior surfaces, virtual
    // surfaces and shades onto the zone's surfaces.
    void PrepararRadiacionEdificio(bool soloReparto, int32_t limite, int32_t zona);
    // Each zone surface's share of the absorbed sun in winter and in summer,
    // from the last PrepararRadiacionEdificio. Writes the traced surfaces'
    // hourly components to "radDirecta.sal" in the run's scratch folder.
    void RepartoSolarEstacional(int32_t iluminacion, int32_t acumular, std::vector<float>& invierno,
                                std::vector<float>& verano);
    // Seasonal sums (kWh/m²) of beam and diffuse on an exterior surface.
    void SumasEstacionales(int32_t indice, float& veranoDirecta, float& inviernoDirecta, float& veranoDifusa,
                           float& inviernoDifusa);
    // Absorbed shares of the zone's box-room slots from its windows'
    // seasonal sums (window i: surface index ventanas[i], area areas[6 + i]).
    void RadiacionVentanas(std::vector<float> salida[2], float* areas, const float* proporciones,
                           const float* azimutes, const float* reflectancias, const float* transmitancias,
                           int32_t modo, int32_t numeroVentanas, const int32_t* ventanas, float mobiliario);
    // The seasons of the interior distribution are the run's heating and
    // cooling months (HEATING-PERIOD, COOLING-PERIOD), so a southern site
    // gets its own winter and summer.
    bool EsInviernoSolar(int32_t hora) const;
    bool EsVeranoSolar(int32_t hora) const;
    int32_t parchesA = 0, parchesB = 0, diasRadiacion = 0, posicionesRadiacion = 0;

    // ---- Current series (of the surface selected last) ------------------
    bool HayActual() const { return actual_ != nullptr; }
    int32_t IndiceActual() const { return indiceActual_; }
    // The selected surface's series; fatal when none is selected.
    const SeriesExcitacion& Actual() const;
    // Cached series of a surface, or null when it has not been computed.
    const SeriesExcitacion* Cache(int32_t indice) const;
    bool Calculada(int32_t indice) const;
    int32_t NumeroSuperficies() const;

    // ---- Site and weather ----------------------------------------------------
    float latitud = 0.0f;   // degrees, north positive
    float altitud = 0.0f;   // m
    float longitud = 0.0f;  // degrees
    float zonaHoraria = 0.0f;  // time zone of a packed weather file's header
    // Weather of the run period, one value per run hour.
    std::vector<float> temperaturaSeca;     // °C
    std::vector<float> temperaturaCielo;    // °C
    std::vector<float> directaHorizontal;   // W/m²
    std::vector<float> difusaHorizontal;    // W/m²
    std::vector<float> azimutSolar;         // degrees, 0 south, positive west
    std::vector<float> cenitSolar;          // degrees
    std::vector<float> humedad;             // kg/kg
    std::vector<float> velocidadViento;     // m/s
    std::vector<float> direccionViento;     // degrees
    // Sky temperature of the weather as the last surface computation left it,
    // shared by all surfaces (the direct-method zone reads it).
    std::vector<float> cieloActual;

    // ---- Settings and the state of the last surface computation -----------
    bool sombreado = true;
    const double gradosARadianes = 0.01745329251994;
    float factorCielo = 0.0f;           // Fs: sky-view factor of the surface
    float factorCieloSinAleros = 0.0f;  // Fw: a window's without its own overhang and fins
    float relacionAleros = 0.0f;        // Rv: overhang sky ratio (FF-SKY-C at first)
    bool esVentana = false;
    int32_t posicionVentana = 0;
    int32_t horaDia = 0, diaMes = 0, mes = 0;
    int32_t primerIndice = -1;  // first surface computed; -1 until one is
    std::string ficheroClima;

private:
    // The 19-value geometry of the own setback, fins and overhang of the
    // window being computed; false when it has none.
    bool GeometriaAleros(float geometria[19]) const;
    void ReservarCache();
    SeriesExcitacion& Entrada(int32_t indice);
    void ComprobarIndice(int32_t indice) const;
    // The element that owns a surface, to compute it on demand.
    const Elemento* ElementoDeSuperficie(int32_t indice) const;
    void CalcularParaElemento(const Elemento& e, bool modoTabla);

    Recinto* superficies_ = nullptr;
    std::vector<int32_t> ventanas_;
    std::vector<int32_t> murosExteriores_;
    // Per surface index, where the searches find it in each array (-1: not).
    std::vector<int32_t> posicionesVentanas_, posicionesMuros_;
    static std::vector<int32_t> Posiciones(const std::vector<int32_t>& lista);
    std::vector<float*> registrosVentanas_;
    bool ClimaBinario() const;
    // The weather of the hours primera ... ultima of the year from the file.
    ClimaHorario LeerClima(int32_t primera, int32_t ultima, float& zona) const;
    // File, hours and run settings of the last CargarClima; empty when the
    // arrays were sized afresh since.
    std::string claveClima_;
    float mediaAnual_ = 0.0f;
    bool mediaAnualLista_ = false;
    std::string ClaveClima() const;
    bool cacheCreada_ = false;
    std::vector<std::unique_ptr<SeriesExcitacion>> cache_;
    // Direct method: whether every surface is computed, the per-surface sky
    // tables, and the outdoor weather made current once they are.
    void PrepararParches();
    void TrazarListas(Recinto* exterior, Recinto* virtuales, Recinto* sombras, Recinto* zona);
    std::unique_ptr<Radiacion> radiacion_;
    Recinto* listasRadiacion_[4] = {nullptr, nullptr, nullptr, nullptr};  // exterior, virtual, shades, zone
    bool directoCalculado_ = false;
    std::vector<std::vector<float>> tablasCieloDirecto_;
    std::vector<float> factoresCieloDirecto_;
    SeriesExcitacion climaDirecto_;
    const SeriesExcitacion* actual_ = nullptr;
    int32_t indiceActual_ = -1;
};

extern Excitacion* gExcitacion;
