/*
 * Builds the engine's set of default values from one keyword file, all inside the constructor. A
 * whole-file LeerBDL finds the keywords, and Lector wraps it so that a missing required one ends
 * in a fatal message while a missing optional one is let pass. Each thermal-bridge row is read
 * through a second LeerBDL limited to its own object. Order matters in places: the partition's
 * absorptance and emissivity start from values read earlier, and the check of MIN_NUM against
 * MAX_NUM needs both. IndicePuenteTipo later searches the finished table.
 */
#include "ValoresPorDefecto.h"

#include "Global1.h"
#include "LeerBDL.h"
#include "Texto.h"

// Starts null and the constructor does not set it, so the code that builds the object must assign
// it before anything reads through it.
ValoresPorDefecto* gValoresPorDefecto = nullptr;

namespace {

// Reads keywords of one reader; a required keyword that is absent is fatal
// with the file and the keyword.
class Lector {
public:
    // The reader is held by reference and must outlive this object; the two names are copied.
    Lector(const LeerBDL& l, const std::string& fichero, const std::string& ruta)
        : l_(l), fichero_(fichero), ruta_(ruta) {}

    // Any non-zero result from the reader counts as an absent keyword, and Falta decides whether
    // that is fatal.
    void Real(const char* clave, float& v, bool requerido = false) const {
        if (l_.LeerReal(clave, v) != 0) Falta(clave, requerido);
    }
    void Entero(const char* clave, int32_t& v, bool requerido = false) const {
        if (l_.LeerEntero(clave, v) != 0) Falta(clave, requerido);
    }
    // Absent: the text keeps its value (or the keyword is required).
    void Cadena(const char* clave, std::string& v, bool requerido = false) const {
        // Read into a local first, so that v changes on success alone and an optional text keeps
        // its default.
        std::string s;
        if (l_.LeerCadena(clave, s) == 0)
            v = s;
        else
            Falta(clave, requerido);
    }
    // Tests presence alone; the value after the keyword is not looked at.
    bool Hay(const char* clave) const { return l_.Buscar(clave, 0) != LeerBDL::npos; }
    void Falta(const std::string& clave, bool requerido) const {
        // The search text may carry blanks or an '=' that the message must not repeat: "TTL ="
        // becomes "TTL", which the message then shows as "TTL = valor".
        std::string k = clave;
        while (!k.empty() && (k.back() == ' ' || k.back() == '=')) k.pop_back();
        while (!k.empty() && k.front() == ' ') k.erase(0, 1);
        if (requerido)
            Global1::Comprobar(false, "Error en el fichero " + fichero_ + ": Error leyendo " + k + ": falta la l\xEDnea " +
                                          k + " = valor, que el fichero debe dar (" + ruta_ + ")");
    }

private:
    const LeerBDL& l_;
    std::string fichero_;
    std::string ruta_;
};

}  // namespace

ValoresPorDefecto::ValoresPorDefecto(const std::string& ruta) : ruta(ruta) {
    LeerBDL lector(ruta);
    const std::string fichero = texto::NombreFichero(ruta);
    const Lector k(lector, fichero, ruta);
    // An empty file gives none of the values every run needs: said as such,
    // rather than as the first of them that is missing.
    const char* texto = lector.Texto();
    // The null test must stay first, since a std::string cannot be built from a null pointer.
    // Looking for spaces alone is enough for blank lines and tabs, which the keyword reader's text
    // already holds as spaces.
    Global1::Comprobar(texto && std::string(texto).find_first_not_of(' ') != std::string::npos,
                       "Error en el fichero " + fichero + ": el fichero est\xE1 vac\xEDo y debe dar los valores por "
                       "defecto del c\xE1lculo (ROCP, HCEXT, HCINT, NO-HABITABLES...) (" + ruta + ")");
    const bool R = true;  // required

    // Calls without R rely on the initial value in the header as the default. Those with R have
    // only a placeholder there (0 or an empty text), so dropping R would let that placeholder pass
    // as a real value.
    k.Real("LONGITUD-DE-REFERENCIA", LONGITUD_DE_REFERENCIA);
    k.Real("ABS-CORTA", ABS_CORTA);
    k.Real("EMISIVIDAD", EMISIVIDAD);
    k.Real("ROCP", ROCP, R);
    k.Real("DELTAT", DELTAT, R);
    k.Real("FURN-CP", FURN_CP, R);
    k.Real("FURN-FRACTION", FURN_FRACTION, R);
    k.Real("FURN-WEIGHT", FURN_WEIGHT, R);
    k.Entero("MAX-DEN", MAX_DEN, R);
    k.Entero("MIN-NUM", MIN_NUM, R);
    k.Entero("MAX-NUM", MAX_NUM, R);
    // The trailing blank keeps the substring search from stopping at HCINT-HOR, whichever comes
    // first in the file; HRINT has the same need.
    k.Real("HCINT ", HCINT, R);
    k.Real("HRINT ", HRINT, R);
    k.Real("HCINT-HOR", HCINT_HOR, R);
    k.Real("HRINT-HOR", HRINT_HOR, R);
    k.Real("HPINT", HPINT, R);
    k.Real("HPOUT", HPOUT, R);
    k.Entero("NINT-WF", NINT_WF, R);
    k.Real("ALTURA-FORJADO", ALTURA_FORJADO);
    k.Real("DELTAP-ENSAYO-PERMEABILIDAD", DELTAP_ENSAYO_PERMEABILIDAD);
    // The leading blank keeps the search from matching the end of DELTAP-ENSAYO-PERMEABILIDAD,
    // where a '-' precedes the word. At the start of a line it still matches, as line feeds stand
    // as blanks.
    k.Real(" PERMEABILIDAD", PERMEABILIDAD);
    k.Real("VAPOUR-DIFFUSIVITY-FACTOR", VAPOUR_DIFFUSIVITY_FACTOR);
    k.Entero("NUM-HORAS", NUM_HORAS, R);
    k.Entero("NUM-PUN-VEN", NUM_PUN_VEN, R);
    k.Entero("NUM-PUN-MUR", NUM_PUN_MUR, R);
    k.Real("HCEXT", HCEXT, R);
    k.Real("FF-SKY-C", FF_SKY_C, R);
    // Read without Lector because the outcome itself is kept, as 'S' or 'N'.
    HREXT_DADO = lector.LeerReal("HREXT", HREXT) == 0 ? 'S' : 'N';
    if (HREXT_DADO == 'N') HREXT = 4.63f;
    k.Entero("DISCR-FI", DISCR_FI, R);
    k.Entero("DISCR-TE", DISCR_TE, R);
    k.Real("GROUND-REFLECTANCE", GROUND_REFLECTANCE, R);
    k.Cadena("SPACER-TYPE", SPACER_TYPE, R);
    k.Real("FRAME-WIDTH", FRAME_WIDTH, R);
    k.Real("FRAME-ABS", FRAME_ABS, R);
    k.Real("FRAME-CONDUCT", FRAME_CONDUCT, R);
    k.Entero("JET-PARTITION", JET_PARTITION, R);
    k.Entero("CROSS-PARTITION", CROSS_PARTITION, R);
    k.Real("AIR-TEMPERATURE", AIR_TEMPERATURE, R);
    k.Entero("X-PARTITION", X_PARTITION, R);
    k.Entero("Y-PARTITION", Y_PARTITION, R);
    k.Entero("Z-PARTITION", Z_PARTITION, R);

    // Partition mode: custom unless the file says otherwise.
    std::string modo;
    // Exactly one of the three flags is true afterwards. An unknown word changes none of them, so
    // custom mode stays.
    if (lector.LeerCadena("INTERNAL-PARTITIONS = ", modo) == 0) {
        if (Global1::CompararCadenas(modo, "DEFAULT-OVERWRITTEN") == 0) {
            particionSobrescrita = true;
            particionPersonalizada = false;
        } else if (Global1::CompararCadenas(modo, "DEFAULT-ADDED") == 0) {
            particionAnadida = true;
            particionPersonalizada = false;
        } else if (Global1::CompararCadenas(modo, "CUSTOM") == 0 || Global1::CompararCadenas(modo, "DIRECTO") == 0) {
            particionPersonalizada = true;
        }
    }
    // Must come after ABS-CORTA and EMISIVIDAD are read and before the partition's own keywords.
    // With ABS-CORTA = 0.6 and no ABS_PARTITION, the partition takes 0.6 and not the header's 0.7.
    ABS_PARTITION = ABS_CORTA;
    EMI_PARTITION = EMISIVIDAD;
    k.Real("ABS_PARTITION = ", ABS_PARTITION);
    k.Real("EMI_PARTITION = ", EMI_PARTITION);
    k.Real("CON_PARTITION = ", CON_PARTITION);
    k.Real("DEN_PARTITION = ", DEN_PARTITION);
    k.Real("SH_PARTITION = ", SH_PARTITION);
    k.Real("TH_PARTITION = ", TH_PARTITION);
    k.Real("RES_PARTITION = ", RES_PARTITION);
    k.Real("RV_PARTITION", RV_PARTITION);
    k.Cadena("TYPE_PARTITION = ", TYPE_PARTITION);
    // TYPE_PARTITION must be read first. Its default is U-VALUE, so a file that omits the type
    // still has its U_PARTITION read.
    if (Global1::CompararCadenas(TYPE_PARTITION, "U-VALUE") == 0) k.Real("U_PARTITION = ", U_PARTITION);
    k.Real("TINIFINITEDIFFERENCES =", TINIFINITEDIFFERENCES);
    k.Real("LINEAR-THERMAL-TRANSMITTANCE = ", LINEAR_THERMAL_TRANSMITTANCE, R);
    k.Entero("PILARES-POR-ZONA", PILARES_POR_ZONA, R);

    std::string varias;
    lector.LeerCadena("SEVERAL-OPTIONS = ", varias);
    SEVERAL_OPTIONS = Global1::CompararCadenas(varias, "YES") == 0;
    k.Entero("MULTIPLICADOR-CONTORNOS = ", MULTIPLICADOR_CONTORNOS);
    k.Real("TOLERANCIA-PTL = ", TOLERANCIA_PTL);
    k.Real("TOL-HOR-FRENTE-FORJADO = ", TOL_HOR_FRENTE_FORJADO);

    k.Real("GROUND-K", GROUND_K);
    k.Real("GROUND-L", GROUND_L);
    k.Real("GROUND-RO", GROUND_RO);
    k.Real("GROUND-SH", GROUND_SH);
    k.Real("GROUND-R", GROUND_R);
    k.Real("GROUND-RV", GROUND_RV);
    k.Real("GROUND-EIT", GROUND_EIT);
    k.Real("GROUND-L2DSTEADY", GROUND_L2DSTEADY);
    k.Real("GROUND-ZGROUND", GROUND_ZGROUND);
    k.Real("GROUND-HEIGHT", GROUND_HEIGHT);
    k.Real("EIGENRATIO =", EIGENRATIO);
    k.Entero("NFRMUROS =", NFRMUROS);
    // The finite-difference walls always take 10000 response steps.
    NFRMUROS = 10000;
    k.Real("TAUMUROANCHO =", TAUMUROANCHO);

    // Thermal-bridge type table, one row per THERMAL-BRIDGE object.
    numeroPuentesTermicos = lector.ContarObjetos("THERMAL-BRIDGE");
    // Sized once from the count, each row starting with the defaults of PuenteTermicoDefecto; the
    // loop below then fills one row per object.
    puentesTermicos.assign(static_cast<size_t>(numeroPuentesTermicos), PuenteTermicoDefecto());
    lector.Rebobinar();
    for (PuenteTermicoDefecto& p : puentesTermicos) {
        lector.SiguienteObjeto(p.nombre, "THERMAL-BRIDGE");
        // The first occurrence of a keyword wins, so each row needs a reader of its own object.
        // With bridges of TTL 0.1 and 0.2, searching the whole file would give 0.1 to both.
        LeerBDL objeto(lector, "THERMAL-BRIDGE", p.nombre);
        Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + p.nombre);
        // Nothing is required of a bridge: an omitted keyword leaves the row's default, such as
        // FRSI 1 or TYPE MASONRY.
        const Lector kp(objeto, fichero, ruta);
        kp.Real("TTL =", p.TTL);
        kp.Real("FRSI =", p.FRSI);
        kp.Real("ANGLE-MIN =", p.ANGLE_MIN);
        kp.Real("ANGLE-MAX =", p.ANGLE_MAX);
        kp.Cadena("TYPE =", p.TYPE);
        kp.Cadena("PARTITION =", p.PARTITION);
    }

    // Only a negative result is fatal; 0 passes.
    Global1::Comprobar(lector.LeerListaCadenas("NO-HABITABLES", NO_HABITABLES) >= 0,
                       "Error en el fichero " + fichero + ": Error leyendo NO-HABITABLES");
    // These names lose their quotes, while the names in puentesTermicos keep theirs.
    for (std::string& n : NO_HABITABLES) Global1::QuitarComillas(n);
    numeroNoHabitables = static_cast<int32_t>(NO_HABITABLES.size());

    k.Real("RH-MAX", RH_MAX, R);
    k.Real("RH-MIN", RH_MIN, R);
    k.Real("ANCHO-P", ANCHO_P, R);
    k.Real("ANCHO-V", ANCHO_V, R);
    k.Real("ALTO-P", ALTO_P, R);
    k.Real("ALTO-V", ALTO_V, R);
    k.Real("CD-P", CD_P, R);
    k.Real("CD-V", CD_V, R);
    k.Real("H0", H0, R);
    k.Real("ARF-P", ARF_P, R);
    k.Real("ARF-V", ARF_V, R);
    k.Real("LONG-LEAK", LONG_LEAK, R);
    k.Real("C-LEAK", C_LEAK, R);
    k.Real("N-LEAK", N_LEAK, R);
    k.Real("H-LEAK", H_LEAK, R);
    k.Real("SUP-CR", SUP_CR, R);
    k.Real("C-CR", C_CR, R);
    k.Real("N-CR", N_CR, R);
    k.Real("H-CR", H_CR, R);
    k.Real("DEMANDA-MINIMA-CALEFACCION", DEMANDA_MINIMA_CALEFACCION);
    k.Real("DEMANDA-MINIMA-REFRIGERACION", DEMANDA_MINIMA_REFRIGERACION);
    k.Cadena("STOP-AFTER-MINIMUM-REQUIREMENTS", STOP_AFTER_MINIMUM_REQUIREMENTS);

    // Automatic shutter: when the file names it, its three values must be there.
    if (k.Hay("AUTOMATIC-SHUTTER")) {
        // Presence is what counts: even AUTOMATIC-SHUTTER = NO makes the three values below
        // required.
        k.Cadena("AUTOMATIC-SHUTTER", AUTOMATIC_SHUTTER);
        k.Real("SHUTTER-CONDUCTANCE-FACTOR", SHUTTER_CONDUCTANCE_FACTOR, R);
        k.Real("SHUTTER-PERCENTAGE", SHUTTER_PERCENTAGE, R);
        k.Real("SHUTTER-TRANSMITTANCE-MULTIPLIER-SUMMER", SHUTTER_TRANSMITTANCE_MULTIPLIER_SUMMER, R);
    } else {
        // Without the keyword, shutter values written in the file are not read and these stand.
        AUTOMATIC_SHUTTER = "NO";
        SHUTTER_TRANSMITTANCE_MULTIPLIER_SUMMER = 1.0f;
        SHUTTER_CONDUCTANCE_FACTOR = 1.0f;
        SHUTTER_PERCENTAGE = 0.0f;
    }

    // The vocabulary check bounds each value alone; MIN-NUM is bounded by
    // MAX-NUM too. Either may be the one to change, so both are named.
    if (MIN_NUM > MAX_NUM) {
        // Called only while the message is built, to point the user at the line of each value.
        const auto linea = [&lector](const char* clave) {
            return "l\xEDnea " + std::to_string(lector.LineaValor(clave));
        };
        // MIN-NUM = 20 with MAX-NUM = 12 passes both separate bounds (1 to 20, 1 to 24) and is
        // stopped here; equal values are accepted. The limit of 20 comes from 20 + 4 = 24 terms.
        Global1::Comprobar(false, "Error en el fichero " + ruta + ": MIN-NUM = " + std::to_string(MIN_NUM) + " (" +
                                      linea("MIN-NUM") + ") pasa de MAX-NUM = " + std::to_string(MAX_NUM) + " (" +
                                      linea("MAX-NUM") +
                                      "): MIN-NUM debe estar entre 1 y el menor de 20 y MAX-NUM, y MAX-NUM entre 1 y "
                                      "24 (los factores de ponderaci\xF3n del espacio llevan MIN-NUM + 4 t\xE9rminos "
                                      "de los 24 que se aplican); baje MIN-NUM o suba MAX-NUM");
    }
}

ValoresPorDefecto::~ValoresPorDefecto() = default;

int ValoresPorDefecto::IndicePuenteTipo(const std::string& tipo) const {
    // Rows are in file order, so the first one written wins. A bridge that gave no TYPE holds
    // MASONRY and can match that word.
    for (size_t i = 0; i < puentesTermicos.size(); ++i)
        if (Global1::CompararCadenas(puentesTermicos[i].TYPE, tipo) == 0) return static_cast<int>(i);
    // Also the result for an empty table; callers must test for it before indexing
    // puentesTermicos.
    return -1;
}
