// Parameters of one run: calculation method, program variant, building type,
// site, time step and run period, heating and cooling months with the seasons
// derived from them, the site's volumetric heat capacity of air, running
// numbers of walls and windows, timing marks and the registry of
// non-complying elements. It also carries the peak-load day blocks of PUNTA
// runs (written to "cargas.TC" and "cargas.TV") and the facade sectors.
//
// Run hours count from 0 at the first hour of the run period; every predicate
// adds the first hour of the run before it looks the calendar up. Months are
// 0-based.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class LeerBDL;
struct MeteoBinario;

// Why NUM-HORAS lies between 1 and the hours left in the year, ending the
// messages that refuse it.
inline constexpr const char* kPorQueNumHoras =
    " (el c\xE1lculo tiene al menos una hora y no pasa del fin del a\xF1o, que tiene 8760)";

class Global2 {
public:
    // CALCULATION-METHOD
    static constexpr int32_t INDIRECTO = 0, MATRICIAL = 1, DIRECTO = 2, DIRECTO1 = 3;
    // PROGRAM
    static constexpr int32_t ARDEL = 0, DEMANDA = 1, PUNTA = 2, DASHEL = 3, ELMIRO = 4, FANDO = 5, GURT = 6;
    // BUILDING-TYPE
    static constexpr int32_t OBJETO = 0, REFERENCIA = 1, PEOR = 2, MEJOR = 3;
    // Non-compliance categories.
    static constexpr int kCategorias = 5;
    static const char* const kTextoCategoria[kCategorias];
    // Floats of one peak-load day block: 19 variables × 24 hours.
    static constexpr int kVariablesCarga = 19;
    static constexpr int kFloatsBloque = kVariablesCarga * 24;

    explicit Global2(const std::string& rutaLog);
    virtual ~Global2();
    Global2(const Global2&) = delete;
    Global2& operator=(const Global2&) = delete;

    // Reads the run parameters from the main input reader; the deck path names
    // the deck in messages. An unknown CALCULATION-METHOD, PROGRAM or
    // BUILDING-TYPE word is fatal. Without HEATING-PERIOD or COOLING-PERIOD
    // the months are those of the deck's hemisphere (LATITUDE below 0: six
    // months later than in the north).
    void LeerParametrosGenerales(const LeerBDL& lector, const std::string& rutaDeck);

    // The whole number of steps per hour that TIME-STEP stands for, and
    // step `paso`'s run hour and instant (h from the run's start, the step's
    // own start), in integer and double arithmetic: in single precision a
    // step's hour rounds up to the next one once the steps pass 2^24 and its
    // instant cannot tell steps of seconds apart late in the year.
    int32_t PasosHora() const;
    int32_t HoraDelPaso(int64_t paso) const { return static_cast<int32_t>(paso / PasosHora()); }
    double InstanteDelPaso(int64_t paso) const {
        const int32_t n = PasosHora();
        return static_cast<double>(paso / n) + static_cast<double>(paso % n) / n;
    }

    // Seasons of run hour h.
    bool EsMesCalefaccion(int32_t h) const;
    bool EsMesRefrigeracion(int32_t h) const;
    bool EsTemporadaCalefaccion(int32_t h) const;
    bool EsTemporadaVerano(int32_t h) const { return !EsTemporadaCalefaccion(h); }
    bool EsPeriodoVentanas(int32_t h) const;
    // A cooling-month hour before 7 h (night ventilation of the cooling season).
    bool EsNocheVerano(int32_t h) const;

    // Decodes a packed binary weather file (".bin") into hourly arrays of the
    // whole year in the file's units, with the site's latitude, longitude
    // (west positive) and time zone. Defined with the packed weather reader
    // (engine/climate/ClimaBinario.cpp); a file that cannot be read whole is
    // fatal, naming it.
    void LeerMeteoBinario(const std::string& fichero, MeteoBinario& salida) const;

    // Air: ROCP of the defaults at the site's altitude, then at temperature T.
    void AjustarRoCpAltitud(float altitudClima);
    float RoCpAire(float temperatura) const { return roCpSitio * 293.15f / (temperatura + 273.15f); }

    // Running numbers: the first wall and Trombe wall get 0, the first window 1.
    int32_t SiguienteMuro() { return ++contadorMuros_; }
    int32_t SiguienteMuroTrombe() { return ++contadorMurosTrombe_; }
    int32_t SiguienteVentana() { return ++contadorVentanas_; }

    void RegistrarIncumplimiento(bool cumple, const std::string& nombre, int categoria);
    void MarcarTiempo(const std::string& etiqueta);
    // Message hooks: they receive the compliance, warning and timing texts and
    // write nothing; no log, compliance or timing text reaches a file or the
    // console in this system.
    void EscribirMensaje(const std::string& texto);
    void EscribirCumplimiento(const std::string& texto);

    // Peak-load files (PUNTA runs). Hours beyond the last whole day of the run
    // have no block and are not stored.
    void AbrirFicherosCargas(const std::string& rutaTC, const std::string& rutaTV);
    void ReservarCargas(int32_t zonas);
    void GuardarCargaHoraTC(int32_t hora, int32_t zona, float v0, float v1, float v16);
    void GuardarComponentesHoraTC(int32_t hora, int32_t zona, const std::array<float, 16>& c, float extra);
    void GuardarComponentesHoraTV(int32_t hora, int32_t zona, const std::array<float, 16>& c, float extra);
    void EscribirFicherosCargas(int32_t zonas);

    // Facade sector of a surface: -1 facing up, -2 facing down, else the
    // 45-degree azimuth sector 0..7 centred on 45·s.
    static int SectorFachada(float inclinacion, float azimut);
    static float SectorViento(float inclinacion, float azimut) { return static_cast<float>(SectorFachada(inclinacion, azimut)); }
    static float AnguloSector(float sector);

    // Identity of the run.
    std::string rutaLog;
    bool incumple = false;
    float roCpSitio = 0.0f;          // J/(m³·K) at 20 °C, set by AjustarRoCpAltitud
    int32_t mesInicioVentanas = -1;  // MESINIPERSOM, 0-based, -1 unset
    int32_t mesFinVentanas = -1;     // MESFINPERSOM

    // Run parameters.
    int32_t programa = DEMANDA;
    int32_t metodoCalculo = INDIRECTO;
    int32_t tipoEdificio = OBJETO;
    float longitudReferencia = 15.0f;  // degrees, east positive
    float latitud = 40.0f;             // the weather readers overwrite it with the file's
    float altitud = -99.0f;            // m; -99 until given
    bool hemisferioNorte = true;
    float toleranciaGeometrica = 0.01f;
    int32_t mesesCalefaccion[12] = {};
    int32_t mesesRefrigeracion[12] = {};
    // Per run hour: 1.0 in the heating season, 0 in the cooling months.
    // System conditions with SEASON-SCH overwrite it.
    std::vector<float> temporada;
    // Fills temporada for the run's hours by the cooling months.
    void LlenarTemporada();
    float pasoTiempo = 3600.0f;  // s
    // Below a minute a step's increments of the state stepped each step (a
    // wall's node temperatures, the direct method's air) come to a few
    // microkelvin, under what single precision resolves beside 20 °C (some
    // 2e-6 K), and would be rounded away step after step: there that state
    // is carried in double precision. From a minute up the increments span
    // hundreds of units of that rounding and the state stays single.
    static constexpr float kPasoEstadoDoble = 60.0f;  // s
    bool EstadoEnDoble() const { return pasoTiempo < kPasoEstadoDoble; }
    int32_t numeroZonas = 0;     // set by the building
    int32_t numeroHoras = 8760;
    // The run's steps: the hours times the steps per hour, counted exactly
    // (a year at 1 s is 31 536 000 steps, beyond what a float counts).
    int64_t numeroPasos = 8760;
    int32_t primeraHora = 0;     // hour of the year of the first run hour
    int32_t diaInicio = 1;       // day of the year, 1-based
    int32_t mesInicio = 1;
    int32_t ultimaHora = 8759;
    int32_t diaFin = 365;
    int32_t mesFin = 12;
    // A run of part of the year by INDIRECTO, MATRICIAL or DIRECTO1 (not a
    // peak-load run) is calculated as the year's run, from 1 January, so that
    // its slow models (deep soils, thick walls, heavy furniture) stand as the
    // year's run holds them when its own period begins; only its period is
    // recorded. CalcularDesdeEnero, before anything is sized by the run's
    // hours, makes them the year's and its own period the calculation's
    // hours inicioRegistro onwards, horasRegistro of them; the zones' loops
    // stop at the end of its last month (FinDelCalculo). PasarAlPeriodo,
    // after the calculation, makes the period the run's hours again for
    // what is written; desfaseSeries is then where the period's first hour
    // lies in the series the calculation left (0: a run that is calculated
    // as it is recorded).
    void CalcularDesdeEnero();
    void PasarAlPeriodo();
    // Where a zone loop of `horas` hours may stop: at the end of the month
    // in which the recorded period ends, so that every month the period
    // touches is judged whole by the post-processor, as the year's run
    // judges it, and never before the first day's warm-up is done (hour 26).
    int32_t FinDelCalculo(int32_t horas) const {
        int32_t fin = std::max(inicioRegistro + horasRegistro, 26);
        if (anoParaUnPeriodo) fin = std::max(fin, FinDelMesDeHora(inicioRegistro + horasRegistro - 1));
        return fin < horas ? fin : horas;
    }
    // The hour of the year that follows the month of hour h of the year.
    static int32_t FinDelMesDeHora(int32_t h);
    // The first hour of the year of the month of hour h of the year.
    static int32_t InicioDelMesDeHora(int32_t h);
    // The month (0-11) of hour h of the year.
    static int32_t MesDeHoraDelAno(int32_t h);
    bool AnoParaUnPeriodo() const { return anoParaUnPeriodo; }
    int32_t inicioRegistro = 0;
    int32_t horasRegistro = 8760;
    int32_t desfaseSeries = 0;
    // The hours of the calculation's series (from desfaseSeries' origin):
    // the year's for a run of part of the year, the run's otherwise.
    int32_t horasSeries = 8760;
    bool anoParaUnPeriodo = false;
    float sigma = 5.67e-8f;      // W/(m²·K⁴)
    bool horizonteEdificio = false;   // BUILD-PARAMETERS give SKYLINE-ACIMUT-SOLAR
    bool horizonteVentanas = false;   // some window has its own skyline
    // Building-wide hygrometry of BUILD-PARAMETERS; -1e10 while unset.
    float higrometriaHR = -1e10f;
    float higrometriaG1 = -1e10f;
    float higrometriaN = -1e10f;
    float claseHigrometria = -1e10f;

    // Registry and marks, read-only for callers.
    const std::vector<std::string>& Incumplimientos(int categoria) const;
    struct Marca {
        float segundos;
        std::string etiqueta;
    };
    const std::vector<Marca>& Marcas() const { return marcas_; }

private:
    int MesDeHora(int32_t h) const;
    void GuardarComponentesHora(std::vector<std::vector<float>>& tabla, int32_t hora, int32_t zona,
                                const std::array<float, 16>& c, float extra);
    float* Bloque(std::vector<std::vector<float>>& tabla, int32_t hora, int32_t zona);

    int32_t contadorMuros_ = -1;
    int32_t contadorMurosTrombe_ = -1;
    int32_t contadorVentanas_ = 0;
    std::vector<std::string> incumplimientos_[kCategorias];
    std::vector<Marca> marcas_;
    std::FILE* ficheroTC_ = nullptr;
    std::string rutaTC_, rutaTV_;
    std::FILE* ficheroTV_ = nullptr;
    std::vector<std::vector<float>> cargasTC_;  // per zone: days × kFloatsBloque
    std::vector<std::vector<float>> cargasTV_;
};

extern Global2* gGlobal2;

// Fatal: "Faltan los parámetros de cálculo".
[[noreturn]] void FaltanParametrosDelCalculo();

// The run's parameters, for every part of the calculation that reads them;
// fatal when the run has none yet. Inline: the hourly loops read them at
// every step, and the check is one comparison on that path.
inline Global2& ParametrosDelCalculo() {
    if (gGlobal2 == nullptr) FaltanParametrosDelCalculo();
    return *gGlobal2;
}
