#include "Vocabulario.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "TextoEntrada.h"

namespace vocabulario {

namespace {

// ---------------------------------------------------------------- the table

constexpr double kInf = std::numeric_limits<double>::infinity();

// What a keyword's value is.
enum class Valor {
    Numero,   // a decimal number
    Entero,   // a whole number
    Texto,    // a word or a quoted text
    Fichero,  // a word or a quoted text naming a file of the library folder
    Numeros,  // a parenthesised list of numbers
    Nombres,  // a parenthesised list of quoted names
};

// Bounds of a number (and of each number of a list).
struct Rango {
    double minimo = -kInf;
    double maximo = kInf;
    bool minimoExcluido = false;  // "> minimo" rather than ">= minimo"
    const char* unidad = "";      // after the bounds in the message (" \xB0" "C")
};

struct Clave {
    std::string palabra;  // '#' stands for a run of digits ("V#": V1, V2, ...)
    Valor valor = Valor::Texto;
    Rango rango;
    bool marcas = false;   // a list may repeat the value before with "&D" / "&d"
    size_t maximoItems = 0;  // most items a list may hold (0: any)
    size_t minimoItems = 0;  // fewest items a list may hold
    const char* items = "";  // what the items are, for the message on their count
    const char* nota = "";   // why the bounds are what they are, for the message
    // The keyword's own range, checked where the value is used, told when
    // the value is beyond what its type holds (rather than that type's
    // range): "debe estar entre 1 y 8760 (...)".
    const char* rangoPropio = "";
};

struct Tipo {
    std::string palabra;
    // Objects of the types of one group share their names: the engine looks
    // an element up by its name alone (a wall as EXTERIOR-WALL, then ROOF,
    // then INTERIOR-WALL; a glazing as GLASS-TYPE, then GAP).
    std::string grupo;
    std::vector<Clave> claves;
    bool clavesEntreComillas = false;  // the keywords are quoted names (PARTITION-COEFFICIENT)
    bool vertices = false;             // its vertices V1, V2, ... must come in order
};

// Bounds used throughout: coordinates and sizes within 10 km, angles in
// degrees, fractions, films.
const Rango kLibre{};
const Rango kPositivo{0.0, kInf, true};
const Rango kNoNegativo{0.0, kInf, false};
const Rango kFraccion{0.0, 1.0, false};
const Rango kCoordenada{-1e4, 1e4, false};
const Rango kLongitud{0.0, 1e4, true};
const Rango kLongitudOCero{0.0, 1e4, false};
const Rango kAzimut{-360.0, 360.0, false};
const Rango kInclinacion{0.0, 360.0, false};
const Rango kPelicula{0.0, 1000.0, false};
// The temperature of something real in the building or its systems (a
// room's reference air, water, supplied air): from the coldest air ever
// measured outdoors (-89.2 °C) to water boiling at sea level.
const Rango kTemperatura{-90.0, 100.0, false, " \xB0" "C"};
// A temperature that a comparison is made at (a set point, the outdoor or
// element temperature that starts or stops something, a limit a supply is
// held within): any temperature, the "off" ones of stored decks included
// (-100 for no building set point, -99 heats never, 99 or 999 cools never).
// Not absolute zero or below, where the air's density, divided by the
// absolute temperature, becomes infinite; nor above 10 000 °C, where a set
// point that the air is held at leaves the balances' single precision.
const Rango kConsigna{-273.15, 1e4, true, " \xB0" "C"};
const Rango kRenovaciones{0.0, 100.0, false};
const Rango kPorcentaje{0.0, 100.0, false};
// A shading coefficient is a glazing's solar factor over that of clear glass
// (0.86): an opening with no glazing at all has 1 / 0.86, which decks write
// with six decimals, 1.162791 (the editor's window of solar factor 1).
const Rango kCoeficienteSombra{0.0, 1.162791, false};
// The distance of what a window sees on its horizon: a remote obstacle (a
// hill across a plain) may stand far beyond the 10 km of the building's own
// sizes, but no farther than half the Earth's circumference.
const Rango kDistanciaHorizonte{0.0, 2e7, false};

const Tipo* BuscarTipo(const std::vector<Tipo>& tipos, const std::string& palabra) {
    for (const Tipo& t : tipos)
        if (t.palabra == palabra) return &t;
    return nullptr;
}

// Whether the written keyword matches the table's word, '#' standing for a
// run of digits.
bool Coincide(const std::string& patron, const std::string& palabra) {
    size_t i = 0, j = 0;
    while (i < patron.size()) {
        if (patron[i] == '#') {
            const size_t inicio = j;
            while (j < palabra.size() && palabra[j] >= '0' && palabra[j] <= '9') ++j;
            if (j == inicio) return false;
            ++i;
        } else {
            if (j >= palabra.size() || palabra[j] != patron[i]) return false;
            ++i;
            ++j;
        }
    }
    return j == palabra.size();
}

const Clave* BuscarClave(const Tipo& t, const std::string& palabra) {
    if (t.clavesEntreComillas && !palabra.empty() && palabra[0] == '"') return &t.claves.front();
    for (const Clave& c : t.claves)
        if (Coincide(c.palabra, palabra)) return &c;
    return nullptr;
}

Clave Num(const char* p, Rango r = kLibre) { return {p, Valor::Numero, r}; }
Clave Ent(const char* p, Rango r = kLibre) { return {p, Valor::Entero, r}; }
Clave NumHoras() {
    static const std::string kRango = std::string("debe estar entre 1 y 8760") + kPorQueNumHoras;
    Clave c = Ent("NUM-HORAS");
    c.rangoPropio = kRango.c_str();
    return c;
}
Clave Txt(const char* p) { return {p, Valor::Texto, kLibre}; }
Clave Fich(const char* p) { return {p, Valor::Fichero, kLibre}; }
Clave Nums(const char* p, Rango r = kLibre, size_t maximo = 0) { return {p, Valor::Numeros, r, false, maximo}; }
Clave Marcas(const char* p, Rango r, size_t maximo = 0) { return {p, Valor::Numeros, r, true, maximo}; }
Clave Noms(const char* p) { return {p, Valor::Nombres, kLibre}; }
Clave Con(Clave c, const char* nota) {
    c.nota = nota;
    return c;
}
// A season's months: 1 to 12, or a single 0 for none; an empty list would
// leave the reader to guess.
Clave Meses(const char* p) {
    Clave c{p, Valor::Numeros, {0.0, 12.0, false}, false, 12, 1, "los meses (1 a 12; un 0 solo, ning\xFAn mes)"};
    return c;
}
// A list of exactly n numbers, each the `items` of the message.
Clave NumsFijos(const char* p, Rango r, size_t n, const char* items) {
    return {p, Valor::Numeros, r, false, n, n, items};
}

using Claves = std::vector<Clave>;

Claves operator+(Claves a, const Claves& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where a wall-like element stands: its own rectangle, an edge of its space,
// its own polygon or its space's polygon on top or at the bottom.
Claves Colocacion() {
    return {Num("X", kCoordenada),      Num("Y", kCoordenada),     Num("Z", kCoordenada),
            Num("WIDTH", kLongitud),    Num("HEIGHT", kLongitud),  Num("AZIMUTH", kAzimut),
            Num("TILT", kInclinacion),  Txt("LOCATION"),           Txt("POLYGON"),
            Txt("NEXT-TO")};
}

// Scattering files and radiative properties of a surface.
Claves Dispersion() { return {Fich("BULB-TRA"), Fich("BULB-REF")}; }
Claves Reflexion() { return {Num("REF", kFraccion), Num("TRA", kFraccion), Num("ABS", kFraccion)}; }
Claves CaraInterior() {
    return Dispersion() + Reflexion() +
           Claves{Num("INSIDE-VIS-REFL", kFraccion), Num("INSIDE-SOL-ABS", kFraccion),
                  Ent("RADIANT-POINTS", {1.0, 1e4, false}), Txt("VIRTUAL-SURFACE")};
}
Claves Peliculas() {
    return {Num("HCEXT", kPelicula), Num("HREXT", kPelicula), Num("HCINT", kPelicula), Num("HRINT", kPelicula)};
}
Claves Construccion() {
    return {Txt("CONSTRUCTION"), Num("ABSORPTANCE", kFraccion), Num("INSIDE-EMISSIVITY", kFraccion),
            Txt("PROFILE-REPORT")};
}
Claves Accesorios() { return {Txt("PDEC"), Txt("AIR-RADIATOR")}; }
Claves Horizonte() {
    return {Nums("SKYLINE-ALTURA-SOLAR", {0.0, 90.0, false}), Nums("SKYLINE-ACIMUT-SOLAR", kAzimut)};
}
// Shades and virtual surfaces: a rectangle or their own vertices.
Claves Sombra() {
    return Dispersion() + Reflexion() +
           Claves{Num("HEIGHT", kLongitudOCero), Num("WIDTH", kLongitudOCero), Num("AZIMUTH", kAzimut),
                  Num("TILT", kInclinacion), Num("X", kCoordenada), Num("Y", kCoordenada), Num("Z", kCoordenada),
                  NumsFijos("V#", kCoordenada, 3, "las coordenadas x, y, z del v\xE9rtice")};
}
Claves Vidrio() {
    return {Txt("TYPE"), Txt("GLASS-TYPE-CODE"), Num("INSIDE-EMISSIVITY", kFraccion),
            Num("INF-COEF", {0.0, 1000.0, false})};
}

// The deck and its catalogue. The run parameters are read from the whole
// text (the first occurrence wins), so they stand outside the objects.
const std::vector<Tipo>& TiposDeck() {
    static const std::vector<Tipo> tipos = [] {
        std::vector<Tipo> t;
        auto tipo = [&](const char* palabra, Claves claves, const char* grupo = nullptr) {
            Tipo x;
            x.palabra = palabra;
            x.grupo = grupo ? grupo : palabra;
            x.claves = std::move(claves);
            // An object not found by its name is looked for by its LONG-NAME
            // (or NAME), whatever its type.
            if (*palabra)
                for (const char* n : {"LONG-NAME", "NAME"})
                    if (!BuscarClave(x, n)) x.claves.push_back(Txt(n));
            t.push_back(std::move(x));
            return &t.back();
        };
        const char* kElementos = "elemento";
        tipo("", {Txt("CALCULATION-METHOD"), Txt("PROGRAM"), Txt("BUILDING-TYPE"),
                  Num("LATITUDE", {-90.0, 90.0, false}),
                  Num("ALTITUD", {-500.0, 9000.0, false}), Num("ALTITUDE", {-500.0, 9000.0, false}),
                  Num("LONGITUD-DE-REFERENCIA", {-180.0, 180.0, false}),
                  // The run period's bounds are the run parameters' own (a
                  // whole number of steps per hour, a period within the year).
                  Num("TIME-STEP"), NumHoras(), Ent("START-DAY"), Ent("START-MONTH"), Ent("END-DAY"),
                  Ent("END-MONTH"), Meses("HEATING-PERIOD"), Meses("COOLING-PERIOD"), Txt("MESINIPERSOM"), Txt("MESFINPERSOM"),
                  Txt("INTERNAL-PARTITIONS"), Num("SUMMER-INTERNAL-TEMPERATURE", kConsigna),
                  Num("WINTER-INTERNAL-TEMPERATURE", kConsigna), Txt("MIN-INTERNAL-TEMPERATURE-SCH"),
                  Txt("MAX-INTERNAL-TEMPERATURE-SCH")});
        tipo("BUILD-PARAMETERS",
             Claves{Txt("SIMULACION-UNIZONA"), Txt("TYPE-BUILD"), Txt("TYPE-CASE"), Num("AZIMUTH", kAzimut),
                    Num("X-REF", kCoordenada), Num("Y-REF", kCoordenada), Num("HIGROMETRIA-HR", {0.0, 100.0, true}),
                    Num("HIGROMETRIA-G1", kPositivo), Num("HIGROMETRIA-n", kPositivo), Num("CLASE-HIGROMETRIA"),
                    Nums("AIR-CHANGES/HR", kRenovaciones), Nums("INF-FLOW/AREA", {0.0, 1000.0, false}),
                    Nums("INF-FLOW", kNoNegativo), Txt("VENTILACION-FIJA"), Nums("PERCENTAGE-AIR-CHANGES", kPorcentaje),
                    Txt("DAYLIGHTING"), Num("D-AISLAMIENTO-PERIMETRAL", kLongitudOCero),
                    Num("RA-AISLAMIENTO-PERIMETRAL", {0.0, 1000.0, false}),
                    // Read from the whole deck; the editor's decks write it here.
                    Txt("INTERNAL-PARTITIONS")} +
                 Horizonte());
        tipo("SOLAR-POSITION", Horizonte());
        tipo("FLOOR", {Txt("POLYGON"), Num("SPACE-HEIGHT", {0.0, 1000.0, true}), Num("AZIMUTH", kAzimut),
                       Num("X", kCoordenada), Num("Y", kCoordenada), Num("Z", kCoordenada),
                       Num("MULTIPLIER", {0.0, 1e5, true})});
        tipo("SPACE",
             {Txt("LONG-NAME"), Txt("INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS"), Ent("MULTIPLIED", {0.0, 1e6, false}),
              Ent("MULTIPLIER", {1.0, 1e5, false}), Num("HEIGHT", {0.0, 1000.0, true}), Txt("VIRTUAL-SPACE"),
              Txt("INTERIOR-RADIATION"), Txt("POLYGON"), Num("AZIMUTH", kAzimut), Num("X", kCoordenada),
              Num("Y", kCoordenada), Num("Z", kCoordenada), Txt("LOCATION"), Num("AREA", {0.0, 1e6, true}),
              Num("VOLUME", {0.0, 1e7, true}), Num("FLOOR-WEIGHT", {0.0, 1e5, false}),
              Ent("PILLARS-NUMBER", {0.0, 1e4, false}), Txt("SPACE-CONDITIONS"), Txt("SYSTEM-CONDITIONS"),
              Num("POWER", kNoNegativo), Num("VEEI-OBJ", kNoNegativo), Num("VEEI-REF", kNoNegativo), Txt("TYPE"),
              Num("INF-FLOW/AREA", {0.0, 1000.0, false}), Num("AIR-CHANGES/HR", kRenovaciones),
              Ent("VENTILATION-GROUP", {0.0, 1e4, false}), Txt("VENTILATION-SPACE-TYPE"),
              Num("BLOWER-DOOR-V50", kNoNegativo), Num("BLOWER-DOOR-n50", kNoNegativo), Num("C-VENT", kNoNegativo),
              Num("n-VENT", kFraccion), Txt("NON-RETURN-VENT"), Txt("SELF-REGULATING-VENT"),
              Nums("VENTILATION-RATE-HS3", kNoNegativo), Txt("VENTILATION-MODE-SCHEDULE"),
              Num("RANGO-CONFORT", {0.0, 50.0, false}), Num("FRACCION-SOLAR-SUELO", kFraccion),
              Num("FURN-FRACTION", kFraccion), Num("FURN-WEIGHT", kNoNegativo),
              Num("HIGROMETRIA-HR", {0.0, 100.0, true}), Num("HIGROMETRIA-G1", kPositivo),
              Num("HIGROMETRIA-n", kPositivo), Num("CLASE-HIGROMETRIA"), Nums("AIR-FLOW-RATE", kNoNegativo),
              Noms("AIR-FLOW-SCH"), Noms("AIR-FLOW-FROM"), Nums("SOLAR-DISTRIBUTION-FACTOR", kFraccion),
              Noms("SOLAR-ELEMENTS-DISTRIBUTION-FACTOR"), Txt("ELEMENTO-RADIANTE-INVIERNO"),
              Txt("ELEMENTO-RADIANTE-VERANO"), Noms("LISTA-ELEMENTOS-RADIANTES-INVIERNO"),
              Noms("LISTA-ELEMENTOS-RADIANTES-VERANO"), Noms("LISTA-ELEMENTOS-FACTOR-PESO"),
              Nums("FACTOR-PESO-TEMPERATURA-RADIANTE", kNoNegativo),
              Num("LEY-TEMPERATURA-INVIERNO-ELEMENTO-CONSTANTE"), Num("LEY-TEMPERATURA-INVIERNO-ELEMENTO-TEXT"),
              Num("LEY-TEMPERATURA-INVIERNO-ELEMENTO-QMAX"), Num("LEY-TEMPERATURA-VERANO-ELEMENTO-CONSTANTE"),
              Num("LEY-TEMPERATURA-VERANO-ELEMENTO-TEXT"), Num("LEY-TEMPERATURA-VERANO-ELEMENTO-QMAX"),
              Num("TEMPERATURA-INVIERNO-ELEMENTO-MINIMA", kConsigna),
              Num("TEMPERATURA-INVIERNO-ELEMENTO-MAXIMA", kConsigna),
              Num("TEMPERATURA-VERANO-ELEMENTO-MINIMA", kConsigna),
              Num("TEMPERATURA-VERANO-ELEMENTO-MAXIMA", kConsigna),
              Num("TEMPERATURA-INVIERNO-EXTERIOR-MAXIMA", kConsigna),
              Num("TEMPERATURA-VERANO-EXTERIOR-MINIMA", kConsigna), Txt("PEAK-LOAD-TYPE"),
              Txt("PEAK-LOAD-TEMP-SCH"), Txt("PEAK-LOAD-DELTA-T-SCH"), Num("PEAK-LOAD-TEMP-W", kTemperatura),
              Num("PEAK-LOAD-TEMP-S", kTemperatura)});
        // A polygon's vertices are x, y: its height is that of its floor or
        // space.
        tipo("POLYGON", {NumsFijos("V#", kCoordenada, 2,
                                   "las coordenadas x, y del v\xE9rtice (la altura la da el Z de la planta o del "
                                   "espacio)")})
            ->vertices = true;
        const Claves muro = Colocacion() + CaraInterior() + Peliculas() + Construccion() + Accesorios() +
                            Claves{Txt("INT-WALL-TYPE"), Txt("ROOFPOND")};
        tipo("EXTERIOR-WALL", muro, kElementos);
        tipo("ROOF", muro, kElementos);
        tipo("INTERIOR-WALL", muro, kElementos);
        tipo("UNDERGROUND-WALL",
             Colocacion() + CaraInterior() + Construccion() +
                 Claves{Num("AREA", kLongitud), Num("PERIMETRO", kLongitudOCero),
                        Num("EDGE-INSU-TRANSM", {0.0, 100.0, false}), Num("U-VALUE", {0.0, 100.0, false})},
             kElementos);
        tipo("TROMBE-WALL",
             Colocacion() + Dispersion() + Construccion() + Accesorios() +
                 Claves{Num("AIR-FLOW-RATE", kNoNegativo), Txt("TYPE-TROMBE"), Txt("GLASS-TYPE"),
                        Nums("COEFF", kNoNegativo, 4)},
             kElementos);
        tipo("COOL-PANEL",
             Colocacion() + Accesorios() +
                 Claves{Txt("METHOD"), Txt("TRAN-FUNC-NAME"), Ent("N-EXC", {0.0, 1e4, false}),
                        Num("WATER-TEMP", kTemperatura),
                        Txt("RP-NEXT-TO"), Txt("WATER-RADIATOR"), Num("WATER-FLOW", kPositivo),
                        Num("DIAMETER", kLongitud), Num("LENGTH", kLongitud), Num("N-DUCTS", kPositivo),
                        Num("WATER-FILM-COEF", kNoNegativo), Txt("FUNCTION-SCHEDULE")},
             kElementos);
        tipo("WINDOW",
             CaraInterior() + Peliculas() +
                 Claves{Num("X", kCoordenada), Num("Y", kCoordenada), Num("WIDTH", kLongitud),
                        Num("HEIGHT", kLongitud), Num("VIS-TRANS", kFraccion), Num("OVERHANG-A", kCoordenada),
                        Num("OVERHANG-B", kCoordenada), Num("OVERHANG-D", kLongitudOCero),
                        Num("OVERHANG-W", kLongitudOCero), Num("OVERHANG-ANGLE", {0.0, 180.0, false}),
                        Num("LEFT-FIN-A", kCoordenada), Num("LEFT-FIN-B", kCoordenada),
                        Num("LEFT-FIN-D", kLongitudOCero), Num("LEFT-FIN-H", kLongitudOCero),
                        Num("RIGHT-FIN-A", kCoordenada), Num("RIGHT-FIN-B", kCoordenada),
                        Num("RIGHT-FIN-D", kLongitudOCero), Num("RIGHT-FIN-H", kLongitudOCero),
                        Num("SETBACK", kLongitudOCero), Txt("SPACER-TYPE"), Num("FRAME-WIDTH", kLongitudOCero),
                        Num("FRAME-ABS", kFraccion), Num("FRAME-CONDUCT", {0.0, 1000.0, false}),
                        Num("INF-COEF", {0.0, 1000.0, false}), Txt("GLASS-TYPE"), Txt("GAP"),
                        Num("INSIDE-EMISSIVITY", kFraccion),
                        NumsFijos("SKYLINE-H", kLongitudOCero, 4, "las alturas de los cuatro sectores del horizonte"),
                        NumsFijos("SKYLINE-L", kDistanciaHorizonte, 4,
                                  "las distancias de los cuatro sectores del horizonte"),
                        Txt("SHADING-SCH"), Txt("CONDUCT-SCH"),
                        Nums("COEFF", kNoNegativo, 4), Txt("POSITION-LAMAS"), Num("LAMAS-WIDTH", kLongitudOCero),
                        Num("LAMAS-DISTANCE", kLongitudOCero), Num("LAMAS-ANGLE", {-180.0, 180.0, false}),
                        Num("LAMAS-TRANSMISIVITY", kFraccion), Num("LAMAS-REFLECTIVITY", kFraccion)},
             kElementos);
        tipo("GLASS-TYPE",
             Vidrio() + Claves{Num("SHADING-COEF", kCoeficienteSombra), Num("SHADING-COEF-SUMMER", kCoeficienteSombra),
                               Num("GLASS-CONDUCTANCE", {0.0, 100.0, true})},
             "vidrio");
        // A gap object gives solar factors.
        tipo("GAP",
             Vidrio() + Claves{Num("SHADING-COEF", kFraccion), Num("SHADING-COEF-SUMMER", kFraccion),
                               Num("TRANSMITANCIA", {0.0, 100.0, true})},
             "vidrio");
        tipo("CONSTRUCTION", {Txt("TYPE"), Txt("LAYERS"), Num("U-VALUE", {0.0, 100.0, false}),
                              Num("ABSORPTANCE", kFraccion), Num("INSIDE-EMISSIVITY", kFraccion),
                              Txt("SURFACE-COATING")});
        // Thicknesses and properties must also be > 0 for every layer that
        // has them; the wall reader checks that, layer by layer.
        tipo("LAYERS", {Noms("MATERIAL"), Marcas("THICKNESS", {0.0, 100.0, false})});
        tipo("MATERIAL", {Txt("TYPE"), Num("CONDUCTIVITY", {0.0, 1000.0, false}), Num("THICKNESS", {0.0, 100.0, true}),
                          Num("DENSITY", {0.0, 25000.0, false}), Num("SPECIFIC-HEAT", {0.0, 10000.0, false}),
                          Num("VAPOUR-DIFFUSIVITY-FACTOR", kNoNegativo), Num("POROSITY", kFraccion),
                          Num("TORTUOSITY", kNoNegativo), Num("RESISTANCE", {0.0, 1000.0, false}),
                          Num("VAPOUR-RESISTANCE", kNoNegativo)});
        tipo("SURFACE-COATING", {Noms("EMMI-POLLUTANT"), Nums("EMMI-RATE", kNoNegativo)});
        // Keyed by the quoted name of each layer's material.
        tipo("PARTITION-COEFFICIENT", {Num("\"MATERIAL\"", kNoNegativo)})->clavesEntreComillas = true;
        tipo("POLLUTANT-CONDITIONS", {Noms("POLLUTANT-LIST"), Nums("OUTDOOR-AIR-CONCENTRATIONS", kNoNegativo),
                                      Nums("JET-CONCENTRATIONS", kNoNegativo), Nums("MOLECULAR-MASS", kPositivo),
                                      Nums("DIFFUSIVITY-ON-AIR", kNoNegativo)});
        tipo("ROOFPOND", {Num("DEPTH", {0.0, 10.0, true}), Num("SPRAY-HEIGHT", kLongitudOCero),
                          Num("DROP-RADIUS", kNoNegativo), Num("WCH", kNoNegativo), Txt("WCH-SCH"), Txt("COVER-SCH"),
                          Num("COVER-TR", kFraccion), Num("COVER-TH", kNoNegativo), Num("COVER-CO", kNoNegativo),
                          Txt("COVER-AIR"), Noms("CP-NEXT-TO"), Txt("WATER-RADIATOR")});
        tipo("PDEC", {Num("RH-MAX", kPorcentaje), Num("RH-MIN", kPorcentaje), Num("RH-MAX-TOWER", kPorcentaje),
                      Num("SUPPLY-MAX-TOWER", kConsigna), Num("SUPPLY-MIN-TOWER", kConsigna),
                      Num("DESIGN-AIR-FLOW", kNoNegativo), Num("DESIGN-DELTAT"), Num("DESIGN-WATER-FLOW", kNoNegativo),
                      Num("PHDC_TYPE"), Num("PHDC_V#"), Num("PHDC_NOM_FLOW", kNoNegativo),
                      Num("PHDC_MIN_FLOW", kNoNegativo), Num("PHDC_MAX_FLOW", kNoNegativo),
                      Ent("PHDC_NUM_PLANTAS", {0.0, 1e4, false}), Ent("PHDC_PLANTA", {0.0, 1e4, false}),
                      Num("PHDC_COEF#_NOM#"), Num("PHDC_COEF#_MIN#"), Num("PHDC_COEF#_MAX#")});
        const Claves radiador = {Num("RADIATOR-WIDTH", kLongitudOCero),  Num("RADIATOR-LENGTH", kLongitudOCero),
                                 Num("WIND-VELOCITY", kNoNegativo),      Num("EMISIVITY-1", kFraccion),
                                 Num("EMISIVITY-2", kFraccion),          Num("EMISIVITY-3", kFraccion)};
        tipo("AIR-RADIATOR", radiador + Claves{Num("EMISIVITY-INT", kFraccion),
                                               Num("CHANNEL-THICKNESS", kLongitudOCero),
                                               Txt("FUNCTION-SCHEDULE"), Num("AIR-FLOW-WIDTH", kNoNegativo),
                                               Num("AIR-INPUT-TEMP", kTemperatura)});
        tipo("WATER-RADIATOR",
             radiador + Claves{Num("ISOLANT-THICKNESS", kLongitudOCero), Num("ISOLANT-K", kNoNegativo),
                               Num("INTERIOR-PIPE-D", kLongitudOCero), Num("EXTERIOR-PIPE-D", kLongitudOCero),
                               Num("PIPE-K", kNoNegativo), Num("N-PIPES-WIDTH", kNoNegativo),
                               Num("DISTANCE-PIPES", kLongitudOCero), Num("WATER-FLOW-WIDTH", kNoNegativo),
                               Num("WATER-INPUT-TEMP", kTemperatura)});
        tipo("TRANSFER-FUNCTION", {Noms("NUM-SERIES"), Noms("DEN-SERIES")});
        tipo("TRAN-FUNC-SERIES", {Nums("VALUES")});
        tipo("THERMAL-BRIDGE", {Num("TTL", {0.0, 100.0, false}), Num("FRSI", kFraccion), Num("EFE", kFraccion),
                                Num("LENGTH", {0.0, 1e6, false})});
        tipo("DAY-SCHEDULE-PD", {Marcas("VALUES", kLibre, 24)});
        tipo("WEEK-SCHEDULE-PD", {Noms("DAY-SCHEDULES")});
        tipo("SCHEDULE-PD",
             {Noms("WEEK-SCHEDULES"), Nums("MONTH", {1.0, 12.0, false}), Nums("DAY", {1.0, 31.0, false})});
        tipo("SPACE-CONDITIONS",
             {Num("TEMPERATURE", kTemperatura), Txt("RH-SCHEDULE"), Txt("INF-SCHEDULE"),
              Num("INF-FLOW/AREA", {0.0, 1000.0, false}), Num("AIR-CHANGES/HR", kRenovaciones), Txt("INF-METHOD"),
              Txt("PEOPLE-SCHEDULE"), Num("NUMBER-OF-PEOPLE", kNoNegativo), Num("AREA/PERSON", kNoNegativo),
              Num("PEOPLE-HG-LAT", {0.0, 1000.0, false}), Num("PEOPLE-HG-SENS", {0.0, 1000.0, false}),
              Num("PEOPLE-SPLIT-CR", kFraccion), Txt("LIGHTING-SCHEDULE"), Num("LIGHTING-KW", kNoNegativo),
              Num("LIGHTING-W/AREA", {0.0, 1000.0, false}), Txt("LIGHTING-TYPE"), Num("LIGHTING-SPLIT-CR", kFraccion),
              Txt("EQUIP-SCHEDULE"), Num("EQUIPMENT-KW", kNoNegativo), Num("EQUIPMENT-W/AREA", {0.0, 1000.0, false}),
              Num("EQUIP-SENSIBLE", kFraccion), Num("EQUIPMENT-SENSIBLE", kFraccion), Num("EQUIP-LATENT", kFraccion),
              Num("EQUIPMENT-SPLIT-CR", kFraccion), Num("PEAK-LOAD-SOURCE-W", kNoNegativo),
              Num("HEATING-PONDERATION", kNoNegativo), Num("PEAK-LOAD-SOURCE-S", kNoNegativo),
              Num("COOLING-PONDERATION", kNoNegativo), Num("FURN-FRACTION", kFraccion),
              Num("FURN-WEIGHT", kNoNegativo), Num("FRACCION-SOLAR-SUELO", kFraccion), Txt("PEAK-LOAD-TYPE"),
              Txt("PEAK-LOAD-TEMP-SCH"), Txt("PEAK-LOAD-DELTA-T-SCH"), Num("PEAK-LOAD-TEMP-W", kTemperatura),
              Num("PEAK-LOAD-TEMP-S", kTemperatura)});
        tipo("SYSTEM-CONDITIONS",
             {Txt("ZONAL-ZONE-METHOD"), Txt("HEAT-TEMP-SCH"), Txt("COOL-TEMP-SCH"), Txt("HEATING-SCHEDULE"),
              Txt("COOLING-SCHEDULE"), Txt("FAN-SCHEDULE"), Txt("SEASON-SCH"),
              // A capacity of either sign: what counts is its magnitude
              // (CondicionesSistemas).
              Num("MAX-HEAT-RATE"), Num("MAX-COOL-RATE"), Num("FLOW/AREA", kNoNegativo),
              Num("OUTSIDE-AIR-FLOW", kNoNegativo),
              Num("RECOV-TEMP", kConsigna), Num("RECOV-KW", kNoNegativo), Num("RECOV-EFF", kFraccion),
              Num("THROTTLING-RANGE", kNoNegativo), Txt("OA-CONTROL"), Txt("INLET-WALL"), Txt("OUTLET-WALL"),
              Num("INLET-X", kCoordenada), Num("INLET-Y", kCoordenada), Num("OUTLET-X", kCoordenada),
              Num("OUTLET-Y", kCoordenada), Txt("INLET-SHAPE"), Txt("OUTLET-SHAPE"),
              Num("INLET-DIAMETER", kLongitudOCero), Num("OUTLET-DIAMETER", kLongitudOCero),
              Num("INLET-X-DIMENSION", kLongitudOCero), Num("INLET-Y-DIMENSION", kLongitudOCero),
              Num("OUTLET-X-DIMENSION", kLongitudOCero), Num("OUTLET-Y-DIMENSION", kLongitudOCero),
              Num("INLET-V0", kNoNegativo), Num("INLET-T0", kTemperatura), Num("EXTERNAL-PRESSURE")});
        for (const char* s : {"BUILDING-SHADE", "FIXED-SHADE", "BLOCK-SHADE"}) tipo(s, Sombra())->vertices = true;
        tipo("VIRTUAL-SURFACE", Sombra() + Claves{Ent("RADIANT-POINTS", {1.0, 1e4, false})})->vertices = true;
        return t;
    }();
    return tipos;
}

// The defaults file: its values outside any object, and the thermal-bridge
// types.
const std::vector<Tipo>& TiposDefectos() {
    static const std::vector<Tipo> tipos = [] {
        // Every value of the file feeds the models of every run: a film of
        // the wrong sign, or a fraction above 1, would stop a run mid-year
        // (or give a plainly wrong result) without naming the file and the
        // key where it came from.
        const Rango positivo = kPositivo;
        const Rango pelicula{0.0, 1000.0, true};  // a convective film: the surface's only link to its air
        const Rango cuenta{1.0, 1e4, false};
        Claves fuera = {
            Num("LONGITUD-DE-REFERENCIA", {-180.0, 180.0, false}), Num("ABS-CORTA", kFraccion),
            Num("EMISIVIDAD", kFraccion), Num("ROCP", {0.0, 1e4, true}),
            // The furniture's stored heat is the change of its temperature
            // over one step of the zones, and INDIRECTO and MATRICIAL step by
            // the hour (DIRECTO1 takes its own step): any other DELTAT would
            // weigh the furniture wrongly in those two methods alone.
            Con(Num("DELTAT", {3600.0, 3600.0, false}),
                "el paso de la energ\xED" "a almacenada en el mobiliario es el de los m\xE9todos INDIRECTO y "
                "MATRICIAL, que calculan por horas: 3600 s"),
            Num("FURN-CP", {0.0, 1e4, true}), Num("FURN-FRACTION", kFraccion), Num("FURN-WEIGHT", {0.0, 1e4, false}),
            Num("HCINT", pelicula), Num("HRINT", kPelicula), Num("HCINT-HOR", pelicula), Num("HRINT-HOR", kPelicula),
            Num("HPINT", kNoNegativo), Num("HPOUT", kNoNegativo), Num("ALTURA-FORJADO", {0.0, 10.0, false}),
            Num("DELTAP-ENSAYO-PERMEABILIDAD", {0.0, 1e4, true}), Num("PERMEABILIDAD", {0.0, 1e4, false}),
            Num("VAPOUR-DIFFUSIVITY-FACTOR", kNoNegativo), Num("HCEXT", pelicula), Num("HREXT", kPelicula),
            Num("FF-SKY-C", kFraccion), Num("GROUND-REFLECTANCE", kFraccion), Num("FRAME-WIDTH", {0.0, 10.0, false}),
            Num("FRAME-ABS", kFraccion), Num("FRAME-CONDUCT", {0.0, 1000.0, false}),
            // The zonal model's air, in kelvin: the bounds of kTemperatura.
            Con(Num("AIR-TEMPERATURE", {183.15, 373.15, false, " K"}),
                "la temperatura del aire del modelo zonal se escribe en kelvin: 20 \xB0" "C son 293.15 K"),
            Num("ABS_PARTITION", kFraccion),
            Num("EMI_PARTITION", kFraccion), Num("CON_PARTITION", {0.0, 1000.0, true}),
            Num("DEN_PARTITION", {0.0, 25000.0, true}), Num("SH_PARTITION", {0.0, 10000.0, true}),
            Num("TH_PARTITION", {0.0, 100.0, true}), Num("RES_PARTITION", {0.0, 1000.0, false}),
            Num("RV_PARTITION", kNoNegativo), Num("U_PARTITION", {0.0, 100.0, false}),
            Num("TINIFINITEDIFFERENCES", kTemperatura), Num("LINEAR-THERMAL-TRANSMITTANCE", {0.0, 100.0, false}),
            Num("TOLERANCIA-PTL", kNoNegativo), Num("TOL-HOR-FRENTE-FORJADO", {0.0, 360.0, false}),
            Num("GROUND-K", {0.0, 1000.0, true}), Num("GROUND-L", kLongitudOCero),
            Num("GROUND-RO", {0.0, 25000.0, true}), Num("GROUND-SH", {0.0, 10000.0, true}),
            Num("GROUND-R", {0.0, 1000.0, false}), Num("GROUND-RV", kNoNegativo), Num("GROUND-EIT", kNoNegativo),
            Num("GROUND-L2DSTEADY", kNoNegativo), Num("GROUND-ZGROUND", kCoordenada),
            Num("GROUND-HEIGHT", kCoordenada), Num("EIGENRATIO", positivo), Num("TAUMUROANCHO", positivo),
            Num("RH-MAX", kPorcentaje), Num("RH-MIN", kPorcentaje), Num("ANCHO-P", kLongitud),
            Num("ANCHO-V", kLongitud), Num("ALTO-P", kLongitud), Num("ALTO-V", kLongitud), Num("CD-P", kFraccion),
            Num("CD-V", kFraccion), Num("H0", kLongitudOCero), Num("ARF-P", kNoNegativo), Num("ARF-V", kNoNegativo),
            Num("LONG-LEAK", kNoNegativo), Num("C-LEAK", kNoNegativo), Num("N-LEAK", kFraccion),
            Num("H-LEAK", kLongitudOCero), Num("SUP-CR", kNoNegativo), Num("C-CR", kNoNegativo),
            Num("N-CR", kFraccion), Num("H-CR", kLongitudOCero), Num("DEMANDA-MINIMA-CALEFACCION"),
            Num("DEMANDA-MINIMA-REFRIGERACION"), Num("SHUTTER-CONDUCTANCE-FACTOR", kFraccion),
            Num("SHUTTER-PERCENTAGE", kFraccion), Num("SHUTTER-TRANSMITTANCE-MULTIPLIER-SUMMER", kFraccion)};
        for (const char* p : {"NUM-PUN-VEN", "NUM-PUN-MUR", "JET-PARTITION", "CROSS-PARTITION", "X-PARTITION",
                              "Y-PARTITION", "Z-PARTITION", "MULTIPLICADOR-CONTORNOS", "NFRMUROS"})
            fuera.push_back(Ent(p, cuenta));
        // The fit sizes of the transfer functions: the zone's filters apply
        // at most 21 denominator and 24 numerator terms and keep one decaying
        // mode at least, its weighting factors MIN-NUM + 4 numerator terms
        // (MIN-NUM no more than MAX-NUM, which the reader checks), fitted
        // over NINT-WF hours of its response.
        fuera.push_back(Con(Ent("MAX-DEN", {2.0, 21.0, false}),
                            "los filtros del espacio aplican como mucho 21 t\xE9rminos del denominador, y con 1 "
                            "sus factores de ponderaci\xF3n pierden la cola de su respuesta"));
        fuera.push_back(Con(Ent("MAX-NUM", {1.0, 24.0, false}),
                            "los filtros del espacio aplican como mucho 24 t\xE9rminos del numerador, un d\xED" "a "
                            "de horas"));
        fuera.push_back(Con(Ent("MIN-NUM", {1.0, 20.0, false}),
                            "y no m\xE1s que MAX-NUM: los factores de ponderaci\xF3n del espacio llevan MIN-NUM + 4 "
                            "t\xE9rminos de los 24 que se aplican"));
        fuera.push_back(Con(Ent("NINT-WF", {24.0, 1e4, false}),
                            "las horas de respuesta del espacio a las que se ajustan sus factores de "
                            "ponderaci\xF3n: al menos un d\xED" "a"));
        // The sun tables of each surface step the azimuth (DISCR-FI) and the
        // height (DISCR-TE) from one end of their range to the other.
        for (const char* p : {"DISCR-FI", "DISCR-TE"})
            fuera.push_back(Con(Ent(p, {2.0, 1e4, false}),
                                "las tablas de sol de cada superficie reparten el acimut (DISCR-FI) y la altura "
                                "(DISCR-TE) entre sus dos extremos"));
        fuera.push_back(Ent("NUM-HORAS", {1.0, 8760.0, false}));
        fuera.push_back(Ent("PILARES-POR-ZONA", {0.0, 1e4, false}));
        for (const char* p : {"SPACER-TYPE", "INTERNAL-PARTITIONS", "TYPE_PARTITION", "SEVERAL-OPTIONS",
                              "STOP-AFTER-MINIMUM-REQUIREMENTS", "AUTOMATIC-SHUTTER"})
            fuera.push_back(Txt(p));
        fuera.push_back(Noms("NO-HABITABLES"));
        std::vector<Tipo> t(2);
        t[0].claves = std::move(fuera);
        t[1].palabra = t[1].grupo = "THERMAL-BRIDGE";
        t[1].claves = {Num("TTL", {0.0, 100.0, false}), Num("FRSI", kFraccion), Num("ANGLE-MIN", {0.0, 360.0, false}),
                       Num("ANGLE-MAX", {0.0, 360.0, false}), Txt("TYPE"), Txt("PARTITION")};
        return t;
    }();
    return tipos;
}

// ---------------------------------------------------------------- the text

enum class Pieza { Palabra, Comillas, Igual, Abre, Cierra, Coma, Fin };

struct Token {
    Pieza pieza;
    std::string texto;  // the word, or the quoted text with its quotes
    int linea = 0;
    size_t inicio = 0, fin = 0;  // in the whole text
};

using texto_entrada::EsBlanco;
bool EsControl(unsigned char c) { return (c < 0x20 && !EsBlanco(static_cast<char>(c))) || c == 0x7F; }

// A word as it may be shown: at most 40 characters.
std::string Mostrar(const std::string& s) { return s.size() <= 40 ? s : s.substr(0, 40) + "..."; }

// Where a keyword stands, as the keyword reader names it:
// "K (file, línea N, TYPE "name")".
std::string ContextoDe(const std::string& k, const std::string& ruta, int linea, const std::string& objeto) {
    return k + " (" + ruta + ", l\xEDnea " + std::to_string(linea) + (objeto.empty() ? "" : ", " + objeto) + ")";
}

// The library files that the files checked name, each value once.
struct Nombrados {
    std::vector<FicheroNombrado> ficheros;
    std::unordered_set<std::string> valores;
};

class Comprobador {
public:
    // `saltos`: the line feeds that stand for a run of blank lines
    // (texto_entrada::TextoConLineas), none when null. `nombrados`, when
    // given, takes the library files that the text names.
    Comprobador(const std::string& texto, const std::string& ruta, const std::vector<Tipo>& tipos,
                const std::vector<std::pair<size_t, int64_t>>* saltos = nullptr, Nombrados* nombrados = nullptr)
        : t_(texto), ruta_(ruta), tipos_(tipos), global_(*BuscarTipo(tipos, "")), saltos_(saltos),
          nombrados_(nombrados) {}

    void Comprobar() {
        size_t i = 0;
        std::map<std::string, int> parametros;
        while (Hay(i)) {
            Olvidar(i);
            const Token& a = T(i);
            if (a.pieza == Pieza::Comillas && Es(i + 1, Pieza::Igual) && Es(i + 2, Pieza::Palabra)) {
                i = Objeto(i);
            } else if (a.pieza == Pieza::Palabra && a.texto == "SET-DEFAULT") {
                i = Defectos(i);
            } else if (a.pieza == Pieza::Palabra && Es(i + 1, Pieza::Igual)) {
                const Clave* c = BuscarClave(global_, a.texto);
                if (!c) ClaveFueraDeObjeto(a);
                const auto previa = parametros.find(a.texto);
                if (previa != parametros.end())
                    Fallo(a.linea, a.texto + " repetido: ya est\xE1 en la l\xEDnea " + std::to_string(previa->second));
                parametros[a.texto] = a.linea;
                i = Valor_(i + 2, *c, a.texto, "");
                i = TrasValor(i, a.texto, "", nullptr);
            } else if (a.pieza == Pieza::Fin) {
                Fallo(a.linea, "'..' sin objeto que cerrar");
            } else {
                Fallo(a.linea, "texto no reconocido fuera de los objetos: \"" + Mostrar(a.texto) +
                                   "\" (se espera \"nombre\" = TIPO, SET-DEFAULT FOR TIPO o PALABRA-CLAVE = valor)");
            }
        }
    }

private:
    // The fault, with the file and the line; a message in the keyword
    // reader's own form (naming both already) goes as it is.
    [[noreturn]] void Fallo(int linea, const std::string& que, bool conFichero = true) const {
        Global1::Comprobar(false, conFichero ? "Error en el fichero " + ruta_ + ", l\xEDnea " + std::to_string(linea) +
                                                   ": " + que
                                             : que);
        std::exit(3);
    }

    // The pieces of the text are read as the check reaches them and let go
    // once it has passed them, so that a deck of any size takes little memory.
    bool Hay(size_t i) const {
        while (i >= base_ + ventana_.size() && Siguiente()) {
        }
        return i < base_ + ventana_.size();
    }
    const Token& T(size_t i) const { return ventana_[i - base_]; }
    bool Es(size_t i, Pieza p) const { return Hay(i) && T(i).pieza == p; }
    void Olvidar(size_t i) {
        while (base_ < i && !ventana_.empty()) {
            ventana_.pop_front();
            ++base_;
        }
    }

    std::vector<std::string> PalabrasTipos() const {
        std::vector<std::string> v;
        for (const Tipo& t : tipos_)
            if (!t.palabra.empty()) v.push_back(t.palabra);
        return v;
    }

    static std::vector<std::string> PalabrasClaves(const Tipo& t) {
        std::vector<std::string> v;
        for (const Clave& c : t.claves)
            if (c.palabra.find('#') == std::string::npos) v.push_back(c.palabra);
        return v;
    }

    static std::string Sugerencia(const std::string& palabra, const std::vector<std::string>& candidatas) {
        const std::string c = PalabraCercana(palabra, candidatas);
        return c.empty() ? std::string() : "; \xBFquiso decir " + c + "?";
    }

    // The next word, quoted text or sign of the text, with its line; false
    // at the end. A control character means the file is not text (or text
    // with binary data in it).
    bool Siguiente() const {
        const size_t n = t_.size();
        size_t& p = p_;
        int& linea = linea_;
        while (p < n && EsBlanco(t_[p])) {
            if (t_[p] == '\n') {
                ++linea;
                if (saltos_ && siguienteSalto_ < saltos_->size() && (*saltos_)[siguienteSalto_].first == saltosVistos_)
                    linea += static_cast<int>((*saltos_)[siguienteSalto_++].second);
                ++saltosVistos_;
            }
            ++p;
        }
        if (p >= n) return false;
        const char c = t_[p];
        if (EsControl(static_cast<unsigned char>(c))) Control(linea, p);
        Token k;
        k.linea = linea;
        k.inicio = p;
        if (c == '"') {
            size_t q = p + 1;
            while (q < n && t_[q] != '"' && t_[q] != '\n') {
                if (EsControl(static_cast<unsigned char>(t_[q]))) Control(linea, q);
                ++q;
            }
            if (q >= n || t_[q] != '"')
                Fallo(linea, "falta la comilla que cierra " + Mostrar(t_.substr(p, q - p)) +
                                 " (un nombre se escribe entre comillas en una sola l\xEDnea)");
            k.pieza = Pieza::Comillas;
            k.texto = t_.substr(p, q + 1 - p);
            p = q + 1;
        } else if (c == '=' || c == '(' || c == ')' || c == ',') {
            k.pieza = c == '=' ? Pieza::Igual : c == '(' ? Pieza::Abre : c == ')' ? Pieza::Cierra : Pieza::Coma;
            k.texto = std::string(1, c);
            ++p;
        } else if (t_.compare(p, 2, "..") == 0) {
            size_t q = p;
            while (q < n && t_[q] == '.') ++q;
            k.pieza = Pieza::Fin;
            k.texto = "..";
            p = q;
        } else {
            size_t q = p;
            // A word ends at a blank, a sign, a quote or an object's end.
            while (q < n && !EsBlanco(t_[q]) && t_[q] != '=' && t_[q] != '(' && t_[q] != ')' && t_[q] != ',' &&
                   t_[q] != '"' && t_.compare(q, 2, "..") != 0) {
                if (EsControl(static_cast<unsigned char>(t_[q]))) Control(linea, q);
                ++q;
            }
            k.pieza = Pieza::Palabra;
            k.texto = t_.substr(p, q - p);
            p = q;
        }
        k.fin = p;
        ventana_.push_back(std::move(k));
        return true;
    }

    // A control character: the file is not text, or text with binary data
    // in it. Shown in the words around it, each control character by its code (texto::Citar).
    [[noreturn]] void Control(int linea, size_t p) const {
        size_t a = p, b = p;
        while (a > 0 && !EsBlanco(t_[a - 1]) && p - a < 20) --a;
        while (b < t_.size() && !EsBlanco(t_[b]) && b - p < 20) ++b;
        const std::string s = texto::Citar(std::string_view(t_).substr(a, b - a));
        Fallo(linea, "car\xE1" "cter de control (c\xF3" "digo " + std::to_string(static_cast<unsigned char>(t_[p])) +
                         ") en \"" + s + "\": el fichero no es un fichero de entrada de texto o tiene datos binarios");
    }

    [[noreturn]] void ClaveFueraDeObjeto(const Token& a) const {
        for (const Tipo& t : tipos_)
            if (!t.palabra.empty() && BuscarClave(t, a.texto))
                Fallo(a.linea, a.texto + " fuera de cualquier objeto: es una palabra clave de " + t.palabra +
                                   " (\xBF" "falta la cabecera del objeto o el '..' que cierra el anterior?)");
        Fallo(a.linea, "palabra clave desconocida " + Mostrar(a.texto) + " fuera de los objetos" +
                           Sugerencia(a.texto, PalabrasClaves(global_)));
    }

    // "name" = TYPE, its pairs and "..".
    size_t Objeto(size_t i) {
        const Token& nombre = T(i);
        const Token& tipo = T(i + 2);
        const Tipo* t = BuscarTipo(tipos_, tipo.texto);
        if (!t || t->palabra.empty())
            Fallo(tipo.linea, nombre.texto + " = " + Mostrar(tipo.texto) + ": tipo de objeto desconocido" +
                                  Sugerencia(tipo.texto, PalabrasTipos()));
        // The reader finds a head only as written here: one line, one blank
        // on each side of the '='.
        if (t_.compare(nombre.fin, tipo.inicio - nombre.fin, " = ") != 0)
            Fallo(tipo.linea, "la cabecera del objeto " + nombre.texto + " debe escribirse " + nombre.texto + " = " +
                                  t->palabra + ", en una l\xEDnea y con un blanco a cada lado del '='");
        const std::string objeto = t->palabra + " " + nombre.texto;
        // Two objects of one name: the reader would take the first and drop
        // the other without a word.
        const auto previo =
            nombres_.emplace(std::make_pair(t->grupo, nombre.texto), std::make_pair(t->palabra, nombre.linea));
        if (!previo.second)
            Fallo(nombre.linea, objeto + " repetido: ya hay un " + previo.first->second.first + " " + nombre.texto +
                                    " en la l\xEDnea " + std::to_string(previo.first->second.second) +
                                    " (cada objeto debe tener un nombre propio)");
        return Cuerpo(i + 3, *t, objeto, nombre.linea);
    }

    // SET-DEFAULT FOR TYPE, its pairs and "..".
    size_t Defectos(size_t i) {
        const Token& a = T(i);
        if (!(Es(i + 1, Pieza::Palabra) && T(i + 1).texto == "FOR" && Es(i + 2, Pieza::Palabra)))
            Fallo(a.linea, "SET-DEFAULT mal escrito: se espera SET-DEFAULT FOR TIPO");
        const Token& tipo = T(i + 2);
        const Tipo* t = BuscarTipo(tipos_, tipo.texto);
        if (!t || t->palabra.empty())
            Fallo(tipo.linea, "SET-DEFAULT FOR " + Mostrar(tipo.texto) + ": tipo de objeto desconocido" +
                                  Sugerencia(tipo.texto, PalabrasTipos()));
        if (t_.compare(a.inicio, tipo.inicio - a.inicio, "SET-DEFAULT FOR ") != 0)
            Fallo(a.linea, "SET-DEFAULT FOR " + t->palabra + " debe escribirse con un blanco entre las palabras");
        const std::string objeto = "SET-DEFAULT FOR " + t->palabra;
        if (!defectos_.emplace(t->palabra, a.linea).second)
            Fallo(a.linea, objeto + " repetido: ya est\xE1 en la l\xEDnea " + std::to_string(defectos_[t->palabra]));
        return Cuerpo(i + 3, *t, objeto, a.linea);
    }

    size_t Cuerpo(size_t i, const Tipo& t, const std::string& objeto, int lineaObjeto) {
        std::map<std::string, int> vistas;
        int siguienteVertice = 1;
        while (true) {
            if (!Hay(i))
                Fallo(linea_, "falta el '..' que cierra " + objeto + " (l\xEDnea " +
                                                std::to_string(lineaObjeto) + ")");
            const Token& a = T(i);
            if (a.pieza == Pieza::Fin) return i + 1;
            const bool palabra = a.pieza == Pieza::Palabra || (t.clavesEntreComillas && a.pieza == Pieza::Comillas);
            if (!palabra || !Es(i + 1, Pieza::Igual)) {
                if (a.pieza == Pieza::Comillas && Es(i + 1, Pieza::Igual) && Es(i + 2, Pieza::Palabra))
                    Fallo(a.linea, "falta el '..' que cierra " + objeto + " (l\xEDnea " + std::to_string(lineaObjeto) +
                                       ") antes de " + a.texto);
                Fallo(a.linea, objeto + ": se espera PALABRA-CLAVE = valor o '..' y hay \"" + Mostrar(a.texto) + "\"");
            }
            const Clave* c = BuscarClave(t, a.texto);
            if (!c) {
                if (BuscarClave(global_, a.texto))
                    Fallo(a.linea, objeto + ": " + a.texto +
                                       " es un par\xE1metro del c\xE1lculo y se escribe fuera de los objetos");
                Fallo(a.linea, objeto + ": palabra clave desconocida " + Mostrar(a.texto) +
                                   Sugerencia(a.texto, PalabrasClaves(t)));
            }
            const auto vista = vistas.find(a.texto);
            if (vista != vistas.end())
                Fallo(a.linea, objeto + ": " + a.texto + " repetido (ya est\xE1 en la l\xEDnea " +
                                   std::to_string(vista->second) + "; se leer\xED" "a solo el primero)");
            vistas[a.texto] = a.linea;
            if (t.vertices && Coincide("V#", a.texto)) {
                const std::string esperado = "V" + std::to_string(siguienteVertice);
                if (a.texto != esperado)
                    Fallo(a.linea, objeto + ": se espera el v\xE9rtice " + esperado + " y hay " + a.texto +
                                       " (los v\xE9rtices van en orden, V1, V2, ...)");
                ++siguienteVertice;
            }
            const size_t valor = i + 2;
            i = Valor_(valor, *c, a.texto, objeto);
            if (c->valor == Valor::Fichero && nombrados_) Nombrar(a.texto, T(valor), objeto);
            i = TrasValor(i, a.texto, objeto, &t);
        }
    }

    // Notes the file that a keyword's value (a word or a quoted text, as
    // the value check has found) names, the first time the value is seen.
    void Nombrar(const std::string& clave, const Token& v, const std::string& objeto) const {
        if (!nombrados_->valores.insert(v.texto).second) return;
        nombrados_->ficheros.push_back({v.texto, clave, ruta_, v.linea, objeto});
    }

    // After a value: the next keyword, '..', or (outside the objects) the
    // next head or parameter. Anything else would be dropped by the reader.
    size_t TrasValor(size_t i, const std::string& clave, const std::string& objeto, const Tipo* t) const {
        if (!Hay(i)) return i;
        const Token& a = T(i);
        if (a.pieza == Pieza::Fin && t) return i;
        const bool comillas =
            a.pieza == Pieza::Comillas && (!t || t->clavesEntreComillas || Es(i + 2, Pieza::Palabra));
        if (Es(i + 1, Pieza::Igual) && (a.pieza == Pieza::Palabra || comillas)) return i;
        if (!t && a.pieza == Pieza::Palabra && a.texto == "SET-DEFAULT") return i;
        Fallo(a.linea, (objeto.empty() ? std::string() : objeto + ": ") + "texto de m\xE1s tras el valor de " + clave +
                           ": \"" + Mostrar(a.texto) + "\" (cada palabra clave lleva un solo valor)");
        return i;
    }

    // The value at i of keyword `k`; returns the position after it.
    size_t Valor_(size_t i, const Clave& c, const std::string& k, const std::string& objeto) const {
        const std::string donde = (objeto.empty() ? std::string() : objeto + ": ") + k;
        const int lineaClave = T(i - 1).linea;
        const std::string lista = "Lista mal definida, falta ')' antes de ";
        if (!Hay(i) || T(i).pieza == Pieza::Fin || T(i).pieza == Pieza::Igual || T(i).pieza == Pieza::Cierra ||
            T(i).pieza == Pieza::Coma)
            Fallo(lineaClave, donde + ": falta el valor tras el '='");
        const Token& v = T(i);
        if (v.pieza == Pieza::Abre) {
            std::vector<const Token*> items;
            size_t j = i + 1;
            bool vacio = true;  // nothing since the last '(' or ','
            while (true) {
                // A list that does not close would take its items from the
                // keywords and objects after it.
                if (!Hay(j))
                    Fallo(lineaClave, "Lista mal definida, falta ')': " + Contexto(k, objeto, lineaClave), false);
                if (T(j).pieza == Pieza::Fin)
                    Fallo(lineaClave, lista + "'..': " + Contexto(k, objeto, lineaClave), false);
                if (T(j).pieza == Pieza::Igual || Es(j + 1, Pieza::Igual))
                    Fallo(lineaClave, lista + "'=': " + Contexto(k, objeto, lineaClave), false);
                if (T(j).pieza == Pieza::Abre)
                    Fallo(T(j).linea, donde + ": una lista no puede contener otra lista");
                const Token& x = T(j);
                if (x.pieza == Pieza::Cierra) {
                    if (vacio && !items.empty()) Fallo(x.linea, donde + ": elemento vac\xEDo en la lista");
                    break;
                }
                if (x.pieza == Pieza::Coma) {
                    if (vacio) Fallo(x.linea, donde + ": elemento vac\xEDo en la lista");
                    if (c.valor == Valor::Numeros) ComaDecimal(items.back(), x, j, donde);
                    vacio = true;
                } else {
                    if (!vacio)
                        Fallo(x.linea, donde + ": falta una ',' entre los elementos de la lista antes de \"" +
                                           Mostrar(x.texto) + "\"");
                    items.push_back(&x);
                    vacio = false;
                }
                ++j;
            }
            ComprobarLista(c, k, objeto, items, lineaClave);
            return j + 1;
        }
        if (c.valor == Valor::Numeros || c.valor == Valor::Nombres)
            Fallo(v.linea, donde + " = " + Mostrar(v.texto) + ": se espera una lista entre par\xE9ntesis");
        if (c.valor == Valor::Numero || c.valor == Valor::Entero) ComprobarNumero(c, k, objeto, v, false);
        return i + 1;
    }

    // "0,03" in a list of numbers: the ',' separates two values, 0 and 03,
    // where the user most likely meant one with a decimal comma. Digits glued
    // to both sides of the comma (after a whole number) are refused, whatever
    // was meant: the reader would never read them as one value.
    void ComaDecimal(const Token* antes, const Token& coma, size_t j, const std::string& donde) const {
        auto entero = [](const std::string& s) {
            const size_t a = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
            return s.size() > a && s.find_first_not_of("0123456789", a) == std::string::npos;
        };
        if (!antes || antes->pieza != Pieza::Palabra || antes->fin != coma.inicio || !entero(antes->texto)) return;
        if (!Es(j + 1, Pieza::Palabra)) return;
        const Token& despues = T(j + 1);
        if (despues.inicio != coma.fin || !std::isdigit(static_cast<unsigned char>(despues.texto[0]))) return;
        const std::string escrito = antes->texto + "," + despues.texto;
        Fallo(coma.linea, donde + ": \"" + Mostrar(escrito) + "\": en una lista la ',' separa los valores y la marca "
                                  "decimal es '.' (escriba " + antes->texto + "." + despues.texto + ", o \"" +
                                  antes->texto + ", " + despues.texto + "\" si son dos valores)");
    }

    void ComprobarLista(const Clave& c, const std::string& k, const std::string& objeto,
                        const std::vector<const Token*>& items, int linea) const {
        const std::string donde = (objeto.empty() ? std::string() : objeto + ": ") + k;
        auto tiene = [&] {
            return donde + ": la lista tiene " + texto::Cuenta(static_cast<long long>(items.size()), "valor", "valores");
        };
        if (c.valor != Valor::Numeros && c.valor != Valor::Nombres)
            Fallo(linea, donde + ": se espera un solo valor, no una lista");
        if (c.minimoItems > 0 && c.minimoItems == c.maximoItems && items.size() != c.minimoItems)
            Fallo(linea, tiene() + " y debe tener " +
                             std::to_string(c.minimoItems) + ", " + c.items);
        if (c.minimoItems > 0 && items.size() < c.minimoItems)
            Fallo(linea, tiene() + " y debe tener " +
                             std::to_string(c.minimoItems) + " como m\xEDnimo, " + c.items);
        if (c.maximoItems > 0 && items.size() > c.maximoItems)
            Fallo(linea, tiene() + " y admite " +
                             std::to_string(c.maximoItems) + " como m\xE1ximo");
        for (size_t n = 0; n < items.size(); ++n) {
            const Token& x = *items[n];
            if (c.valor == Valor::Nombres) {
                if (x.pieza != Pieza::Comillas)
                    Fallo(x.linea, donde + ": " + Mostrar(x.texto) + " debe ir entre comillas (una lista de nombres)");
                continue;
            }
            if (c.marcas && (x.texto == "&D" || x.texto == "&d")) {
                if (n == 0) Fallo(x.linea, donde + ": la lista no puede empezar por " + x.texto);
                continue;
            }
            ComprobarNumero(c, k, objeto, x, true);
        }
    }

    std::string Contexto(const std::string& k, const std::string& objeto, int linea) const {
        return ContextoDe(k, ruta_, linea, objeto);
    }

    // The word as written from the value's start to the next blank: a
    // number glued to anything ("87x60", "1,5") is no number.
    std::string Escrito(const Token& v) const {
        size_t q = v.inicio;
        while (q < t_.size() && !EsBlanco(t_[q]) && t_.compare(q, 2, "..") != 0) ++q;
        std::string s = t_.substr(v.inicio, q - v.inicio);
        for (char& ch : s)
            if (EsControl(static_cast<unsigned char>(ch))) ch = '?';
        return s;
    }

    void ComprobarNumero(const Clave& c, const std::string& clave, const std::string& objeto, const Token& v,
                         bool enLista) const {
        const bool entero = c.valor == Valor::Entero;
        const std::string contexto = Contexto(clave, objeto, v.linea);
        std::vector<double> d;
        std::string malo;
        // Compared whole (a long number is a number), shown cut short.
        const std::string completo = enLista ? v.texto : Escrito(v);
        const std::string escrito = Mostrar(completo);
        auto ilegible = [&](NumeroIlegible falta) {
            Fallo(v.linea, MensajeNumeroIlegible(falta, contexto, escrito, enLista, entero), false);
        };
        const bool numero = v.pieza == Pieza::Palabra && texto::NumerosDeLinea(v.texto, d, malo) < 0 && d.size() == 1;
        const Rango& r = c.rango;
        const std::string escritoClave = (objeto.empty() ? std::string() : objeto + ": ") + clave +
                                         (enLista ? ": " : " = ") + Mostrar(v.texto);
        // A value beyond what its type holds is told with the keyword's own
        // range where it has one, the range the user needs: its bound on that
        // side, below, or the range checked where the value is used.
        auto fueraDelTipo = [&](bool negativo) {
            if (*c.rangoPropio) Fallo(v.linea, escritoClave + " fuera de rango: " + c.rangoPropio);
            if (std::isinf(negativo ? r.minimo : r.maximo)) ilegible(NumeroIlegible::FueraDeRango);
        };
        if (!numero) {
            // Digits first and something else after them: a number written wrong.
            const bool empiezaNumero = v.pieza == Pieza::Palabra && !v.texto.empty() &&
                                       (std::isdigit(static_cast<unsigned char>(v.texto[0])) ||
                                        ((v.texto[0] == '-' || v.texto[0] == '+' || v.texto[0] == '.') &&
                                         v.texto.size() > 1 && std::isdigit(static_cast<unsigned char>(v.texto[1]))));
            // A number written right that no number holds (1e999, 1e-400).
            const texto::Desborde desborde = empiezaNumero ? texto::DesbordeDe(v.texto) : texto::Desborde::Ninguno;
            if (desborde == texto::Desborde::CercaDeCero) ilegible(NumeroIlegible::CercaDeCero);
            if (desborde == texto::Desborde::Grande) {
                const bool negativo = v.texto[0] == '-';
                fueraDelTipo(negativo);
                d.assign(1, negativo ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
            } else {
                ilegible(empiezaNumero ? NumeroIlegible::TextoDetras : NumeroIlegible::SinNumero);
            }
        }
        if ((!enLista && completo != v.texto) || (entero && v.texto.find_first_of(".eE") != std::string::npos))
            ilegible(NumeroIlegible::TextoDetras);
        const double x = d[0];
        if (!std::isfinite(x) || std::fabs(x) > (entero ? 2147483647.0 : std::numeric_limits<float>::max()))
            fueraDelTipo(x < 0.0);
        // The engine reads a decimal number in single precision: that number
        // is held to the bounds, themselves as single-precision numbers
        // (-273.15 reads as the float of -273.15, which is absolute zero
        // there).
        const auto leido = [entero](double y) { return entero ? y : static_cast<double>(static_cast<float>(y)); };
        const double xl = leido(x);
        const bool bajo = r.minimoExcluido ? !(xl > leido(r.minimo)) : !(xl >= leido(r.minimo));
        if (bajo || xl > leido(r.maximo)) {
            // Each bound with the digits of the number it is compared as:
            // "1.16279" would read as a maximum that 1.162791 passes.
            const auto limite = [entero](double y) {
                return entero ? texto::FormatearExacto(y) : texto::FormatearExacto(static_cast<float>(y));
            };
            std::string limites;
            if (std::isinf(r.maximo))
                limites = r.minimoExcluido ? "debe ser mayor que " + limite(r.minimo)
                                           : "no puede ser menor que " + limite(r.minimo);
            else if (std::isinf(r.minimo))
                limites = "no puede ser mayor que " + limite(r.maximo);
            else if (r.minimo == r.maximo && !r.minimoExcluido)
                limites = "debe ser " + limite(r.minimo);
            else
                limites = (r.minimoExcluido ? "debe ser mayor que " + limite(r.minimo) + " y hasta "
                                            : "debe estar entre " + limite(r.minimo) + " y ") +
                          limite(r.maximo);
            Fallo(v.linea, escritoClave + ": valor imposible (" + limites + r.unidad +
                               (*c.nota ? std::string("; ") + c.nota : "") + ")");
        }
    }

    const std::string& t_;
    std::string ruta_;
    const std::vector<Tipo>& tipos_;
    const Tipo& global_;
    // The lexer: the next character to read and its line, and the pieces
    // read and not yet let go (the first of them is piece number base_).
    mutable size_t p_ = 0;
    mutable int linea_ = 1;
    mutable std::deque<Token> ventana_;
    mutable size_t base_ = 0;
    // Line feeds that stand for blank lines after them, and how far the
    // lexer has gone through them.
    const std::vector<std::pair<size_t, int64_t>>* saltos_ = nullptr;
    mutable size_t saltosVistos_ = 0;
    mutable size_t siguienteSalto_ = 0;
    // (name group, quoted name) -> (type, line) of the objects read so far.
    std::map<std::pair<std::string, std::string>, std::pair<std::string, int>> nombres_;
    std::map<std::string, int> defectos_;
    Nombrados* nombrados_ = nullptr;
};

// The file's lines, a run of blank lines held as one (texto_entrada).
texto_entrada::TextoConLineas LeerTexto(const std::string& ruta) {
    texto_entrada::TextoConLineas t = texto_entrada::TextoPorLineas(ruta);
    // A file saved as UTF-8 is read as its Windows-1252 equivalent, as the
    // keyword reader does.
    texto::Utf8DeFicheroACp1252(t.texto);
    return t;
}

void ComprobarFichero(const std::string& ruta, bool deck, Nombrados* nombrados = nullptr) {
    const texto_entrada::TextoConLineas t = LeerTexto(ruta);
    Comprobador c(t.texto, ruta, deck ? TiposDeck() : TiposDefectos(), &t.saltos, nombrados);
    c.Comprobar();
}

}  // namespace

void ComprobarTexto(const std::string& texto, const std::string& ruta, bool deck) {
    Comprobador c(texto, ruta, deck ? TiposDeck() : TiposDefectos());
    c.Comprobar();
}

std::string FicheroNombrado::Contexto() const {
    return ContextoDe(clave, fichero, linea, objeto);
}

// Each file on its own: a deck object may take the name of a catalogue
// object of its type, and is then the one the engine reads.
std::vector<FicheroNombrado> ComprobarDeck(const std::string& rutaDeck, const std::string& rutaCatalogo) {
    Nombrados nombrados;
    ComprobarFichero(rutaDeck, true, &nombrados);
    ComprobarFichero(rutaCatalogo, true, &nombrados);
    return std::move(nombrados.ficheros);
}

void ComprobarDefectos(const std::string& ruta) { ComprobarFichero(ruta, false); }

std::string PalabraCercana(const std::string& palabra, const std::vector<std::string>& candidatas) {
    // Optimal string alignment distance (edits, with a swap of neighbours as one).
    auto distancia = [](const std::string& a, const std::string& b) {
        const size_t n = a.size(), m = b.size();
        std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1, 0));
        for (size_t i = 0; i <= n; ++i) d[i][0] = i;
        for (size_t j = 0; j <= m; ++j) d[0][j] = j;
        for (size_t i = 1; i <= n; ++i)
            for (size_t j = 1; j <= m; ++j) {
                const size_t coste = a[i - 1] == b[j - 1] ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + coste});
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[n][m];
    };
    if (palabra.size() > 60) return std::string();
    std::string mejor;
    size_t mejorDistancia = 0;
    std::string mayusculas = palabra;
    Global1::Mayusculas(mayusculas);
    for (const std::string& c : candidatas) {
        const size_t d = std::min(distancia(palabra, c), distancia(mayusculas, c));
        const size_t limite = c.size() >= 5 ? 2 : 1;
        if (d <= limite && (mejor.empty() || d < mejorDistancia)) {
            mejor = c;
            mejorDistancia = d;
        }
    }
    return mejor;
}

bool ClaveConocida(const std::string& tipo, const std::string& clave) {
    std::string k = clave;
    while (!k.empty() && (k.back() == ' ' || k.back() == '=')) k.pop_back();
    const size_t a = k.find_first_not_of(' ');
    k = a == std::string::npos ? std::string() : k.substr(a);
    for (const std::vector<Tipo>* tipos : {&TiposDeck(), &TiposDefectos()}) {
        const Tipo* t = BuscarTipo(*tipos, tipo);
        if (t && BuscarClave(*t, k)) return true;
    }
    return false;
}

}  // namespace vocabulario
