// Engine-wide defaults and model constants of the defaults file (defectos.inp
// in the library folder): surface films, transfer-function sizes, ground and
// partition properties, the thermal-bridge type table, minimum demands.
//
// Each field is named after its keyword with '-' written as '_' (MAX-DEN is
// MAX_DEN). The file is a keyword file of the deck language: every keyword is
// searched as a plain substring from the start of the file, so the first
// occurrence wins; a few are searched with a blank or an '=' as part of the
// text (noted below), and the file writes them so. A keyword without a
// built-in value is required: its absence is a fatal error naming the file
// and the keyword. Each value's bounds are those of the file's vocabulary
// check, which a run makes before this reader; the reader adds MIN-NUM's
// bound by MAX-NUM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the thermal-bridge type table: one THERMAL-BRIDGE object of the
// defaults file, in file order.
struct PuenteTermicoDefecto {
    std::string nombre;             // the object's name, in double quotes
    float TTL = 0.0f;               // "TTL =", linear transmittance W/(m·K)
    float LENGTH = -99.0f;          // total length of the type; only the building sets it
    float FRSI = 1.0f;              // "FRSI =", temperature factor
    float ANGLE_MIN = 0.0f;         // "ANGLE-MIN =", degrees
    float ANGLE_MAX = 0.0f;         // "ANGLE-MAX =", degrees
    std::string TYPE = "MASONRY";   // "TYPE =", classification word
    std::string PARTITION = "BOTH"; // "PARTITION =": YES, NO or BOTH
};

class ValoresPorDefecto {
public:
    explicit ValoresPorDefecto(const std::string& ruta);
    virtual ~ValoresPorDefecto();

    std::string ruta;  // the file read, for the messages on its values

    float LONGITUD_DE_REFERENCIA = 15.0f;  // degrees, east positive
    std::string AUTOMATIC_SHUTTER = "NO";
    float SHUTTER_TRANSMITTANCE_MULTIPLIER_SUMMER = 1.0f;  // required when AUTOMATIC-SHUTTER is given
    float SHUTTER_CONDUCTANCE_FACTOR = 1.0f;               // idem
    float SHUTTER_PERCENTAGE = 0.0f;                       // idem
    float ABS_CORTA = 0.7f;
    float EMISIVIDAD = 0.9f;
    float ROCP = 0.0f;           // J/(m³·K) at 20 °C and sea level
    float DELTAT = 0.0f;         // s
    float FURN_CP = 0.0f;        // J/(kg·K)
    float FURN_FRACTION = 0.0f;
    float FURN_WEIGHT = 0.0f;    // kg/m² of floor
    int32_t MAX_DEN = 0;         // 2 .. 21
    int32_t MIN_NUM = 0;
    int32_t MAX_NUM = 0;         // 1 .. 24
    float HCINT = 0.0f;          // searched as "HCINT "
    float HRINT = 0.0f;          // searched as "HRINT "
    float HCINT_HOR = 0.0f;
    float HRINT_HOR = 0.0f;
    float HPINT = 0.0f;
    float HPOUT = 0.0f;
    int32_t NINT_WF = 0;
    float ALTURA_FORJADO = 0.2f;
    float DELTAP_ENSAYO_PERMEABILIDAD = 100.0f;
    float PERMEABILIDAD = 42.0f;  // searched as " PERMEABILIDAD"
    float VAPOUR_DIFFUSIVITY_FACTOR = 1.0f;
    int32_t NUM_HORAS = 0;        // 1 .. 8760
    int32_t NUM_PUN_VEN = 0;
    int32_t NUM_PUN_MUR = 0;
    float HCEXT = 0.0f;
    float FF_SKY_C = 0.0f;
    float HREXT = 4.63f;
    char HREXT_DADO = 'N';        // 'S' when the file gives HREXT
    int32_t DISCR_FI = 0;         // at least 2
    int32_t DISCR_TE = 0;         // at least 2
    float GROUND_REFLECTANCE = 0.0f;
    std::string SPACER_TYPE;
    float FRAME_WIDTH = 0.0f;
    float FRAME_ABS = 0.0f;
    float FRAME_CONDUCT = 0.0f;
    int32_t JET_PARTITION = 0;
    int32_t CROSS_PARTITION = 0;
    float AIR_TEMPERATURE = 0.0f;  // K
    int32_t X_PARTITION = 0;
    int32_t Y_PARTITION = 0;
    int32_t Z_PARTITION = 0;
    // INTERNAL-PARTITIONS ("INTERNAL-PARTITIONS = "): DEFAULT-OVERWRITTEN,
    // DEFAULT-ADDED, CUSTOM or DIRECTO.
    bool particionSobrescrita = false;
    bool particionAnadida = false;
    bool particionPersonalizada = true;
    float ABS_PARTITION = 0.7f;    // "ABS_PARTITION = ", else ABS-CORTA
    float EMI_PARTITION = 0.9f;    // "EMI_PARTITION = ", else EMISIVIDAD
    float CON_PARTITION = 0.8f;    // "CON_PARTITION = "
    float DEN_PARTITION = 1500.0f; // "DEN_PARTITION = "
    float SH_PARTITION = 800.0f;   // "SH_PARTITION = "
    float TH_PARTITION = 0.1f;     // "TH_PARTITION = "
    float RES_PARTITION = 0.0f;    // "RES_PARTITION = "
    float U_PARTITION = 1.0f;      // "U_PARTITION = ", read only for TYPE_PARTITION U-VALUE
    float RV_PARTITION = 1.0f;
    std::string TYPE_PARTITION = "U-VALUE";  // "TYPE_PARTITION = "
    float TINIFINITEDIFFERENCES = 22.0f;     // "TINIFINITEDIFFERENCES ="
    float LINEAR_THERMAL_TRANSMITTANCE = 0.0f;  // "LINEAR-THERMAL-TRANSMITTANCE = "
    int32_t PILARES_POR_ZONA = 0;
    int32_t numeroPuentesTermicos = 0;
    std::vector<PuenteTermicoDefecto> puentesTermicos;
    bool SEVERAL_OPTIONS = false;            // "SEVERAL-OPTIONS = " YES
    int32_t MULTIPLICADOR_CONTORNOS = 4;     // "MULTIPLICADOR-CONTORNOS = "
    float TOLERANCIA_PTL = 0.001f;           // "TOLERANCIA-PTL = "
    float TOL_HOR_FRENTE_FORJADO = 30.0f;    // "TOL-HOR-FRENTE-FORJADO = "
    float GROUND_K = 2.0f;
    float GROUND_L = 1.0f;
    float GROUND_RO = 2000.0f;
    float GROUND_SH = 1000.0f;
    float GROUND_R = 0.5f;
    float GROUND_RV = 1.0f;
    float GROUND_EIT = 0.0f;
    float GROUND_L2DSTEADY = 0.0f;
    float GROUND_ZGROUND = 0.0f;
    float GROUND_HEIGHT = 0.0f;
    float EIGENRATIO = 50.0f;                // "EIGENRATIO ="
    int32_t NFRMUROS = 10000;                // always 10000, whatever the file says
    float TAUMUROANCHO = 540000.0f;          // "TAUMUROANCHO =", s
    int32_t numeroNoHabitables = 0;
    std::vector<std::string> NO_HABITABLES;  // names without their quotes
    float RH_MAX = 0.0f;
    float RH_MIN = 0.0f;
    float ANCHO_P = 0.0f, ANCHO_V = 0.0f, ALTO_P = 0.0f, ALTO_V = 0.0f;
    float CD_P = 0.0f, CD_V = 0.0f, H0 = 0.0f, ARF_P = 0.0f, ARF_V = 0.0f;
    float LONG_LEAK = 0.0f, C_LEAK = 0.0f, N_LEAK = 0.0f, H_LEAK = 0.0f;
    float SUP_CR = 0.0f, C_CR = 0.0f, N_CR = 0.0f, H_CR = 0.0f;
    float DEMANDA_MINIMA_CALEFACCION = -1200.0f;  // Wh/m² per month
    float DEMANDA_MINIMA_REFRIGERACION = 1500.0f; // Wh/m² per month
    std::string STOP_AFTER_MINIMUM_REQUIREMENTS = "YES";

    // Row index of the first thermal bridge of the given TYPE, -1 when none.
    int IndicePuenteTipo(const std::string& tipo) const;
};

extern ValoresPorDefecto* gValoresPorDefecto;
