// The checks of a space's values: one set of rules for the envelope form (on
// what the technician typed), the case reader (on what a file holds) and the
// deck writer (on what a space holds when its deck is written). The messages
// are the form's own, so a value refused anywhere is refused in the same words.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace planvik {

class TModSupOr;

// The envelope page's labels of a space's own values, as the page shows them
// and as every refusal of such a value names it.
inline constexpr const char* kEtiquetaNombre = "Nombre del espacio";
inline constexpr const char* kEtiquetaSuperficie = "Superficie de la vivienda (m\xB2)";
inline constexpr const char* kEtiquetaAltura = "Altura (m)";
inline constexpr const char* kEtiquetaRenovaciones = "Renovaciones de aire por hora";
inline constexpr const char* kEtiquetaMultiplicador = "Multiplicador";
inline constexpr const char* kEtiquetaCondiciones = "Condiciones operacionales";
// The label of the space's value stored under the case file's key `clave`;
// null for a value the page does not show under a label of its own (the
// faces' values, in the faces grid and the shades form).
const char* EtiquetaDelCampo(const std::string& clave);

// A bound of a rule: the value, whether the value itself passes, and the
// form's message of a value beyond it (without a message, no bound). A
// number in the message stands between braces, with '.': the message shown
// writes it as the faces grid does, with the regional separator.
struct Cota {
    const char* mensaje = nullptr;
    double valor = 0.0;
    bool admitida = true;
};

// The rule of a real value: one that is not a number, or not finite, fails
// with `noNumero`; one beyond a bound with the bound's message.
//
// `bajo` and `alto` bound what a case file may hold at all: a stored value
// beyond them is damage, and the file is refused. The narrower `bajoCalculo`
// and `altoCalculo`, when given, bound what the form stores and what a
// calculation takes. Between the two lie the values that earlier editors
// stored and that no calculation can take (a window U of 0, 150 air changes
// an hour): a case file holding one opens with the value kept as it is, and
// says so, for the technician to mend; the form and the deck writer refuse it.
struct ReglaReal {
    const char* noNumero;
    Cota bajo = {}, alto = {};
    Cota bajoCalculo = {}, altoCalculo = {};
};

// The form's message of the first check that the value fails, or an empty
// text. The value is compared as stored, in single precision, with each
// bound in the same precision: a value typed as the bound (a floor area of
// 0.01) passes.
std::string Comprobar(const ReglaReal& regla, float valor);
// The same with the bounds of what a case file may hold alone.
std::string ComprobarArchivo(const ReglaReal& regla, float valor);
// A converted text as the value to check: NAN when it did not convert, so
// that it fails as "not a number".
float ComoReal(const std::optional<double>& v);

// The bounds below come from what a dwelling can be and what the engine
// takes; each is the least of both (the engine's is named where it binds).
extern const ReglaReal kReglaRenovaciones;       // renovacionesHora: above 0, at most 100 (AIR-CHANGES/HR)
extern const ReglaReal kReglaSuperficieEspacio;  // superficie: 0.01 m² or more
extern const ReglaReal kReglaAltura;             // altura: 0.01 m or more
extern const ReglaReal kReglaSuperficieCara;     // longitud: 0.01 m² to 30 000 m² (a wall of 10 km at 3 m)
extern const ReglaReal kReglaPorcentajeVentana;  // porcentajeVentana: 0 to 100
extern const ReglaReal kReglaUMuro;              // UMuro: 0.05 to 100 W/m²K
extern const ReglaReal kReglaUVentana;           // UVentana: 0.05 to 5.82 W/m²K (the films' own)
extern const ReglaReal kReglaFactorSolar;        // gVentana: above 0, at most 1
extern const ReglaReal kReglaSombraMovil;        // FSV: 0 to 1
extern const ReglaReal kReglaObstaculo;          // the shades form's numbers: 0 or more
extern const ReglaReal kReglaRetranqueo;         // ObsRet: 0 to 10 000 m (SETBACK)
extern const ReglaReal kReglaVoladizo;           // ObsVolL, ObsVolD: 0 to 10 000 m (OVERHANG-B, -D)
extern const ReglaReal kReglaAlturaObstaculo;    // ObsH1 to ObsH4: 0 to 10 000 m (SKYLINE-H)
extern const ReglaReal kReglaDistanciaObstaculo; // ObsL1 to ObsL4: 0 to 20 000 km (SKYLINE-L)
extern const ReglaReal kReglaInfiltracion;       // INF: 0 to 1000 m³/h·m² at 100 Pa (INF-COEF)

// The transmittance of the air films alone, with those of the engine's
// defaults (HCEXT + HREXT outside, HCINT + HRINT inside): no glazing lets
// more heat through, and the engine refuses a window that would (5.8254
// with the shipped defaults, taken down to the form's two decimals).
constexpr double kUPeliculas = 5.82;

// The rule of an obstacle row of the faces grid, 0 to 10 in the grid's order
// (rows 12 to 22): ObsRet, ObsVolL, ObsVolD, ObsL1, ObsH1, ... ObsL4, ObsH4.
// Any other index is a caller's mistake: std::out_of_range.
const ReglaReal& ReglaObstaculoDeFila(int k);

// The space's name (NOMBRE_USU, without the quotes it may carry): one is
// needed, and the decks write it as the engine's LONG-NAME, whose reader
// ends an object at the first "..", quoted or not, so a name holding two
// points in a row cannot reach the engine whole. The message, or an empty
// text.
std::string ComprobarNombreEspacio(const std::string& nombre);

// The multiplier, a whole number of 1 to 100 000 (MULTIPLIER): no dwelling
// repeats a space more often. A stored one above that is kept and told.
constexpr long long kMaximoMultiplicador = 100000;
extern const char* const kMultiplicadorNoNumero;
std::string ComprobarMultiplicador(long long multiplicador);
// The number of faces: 1 to kMaximoCaras.
std::string ComprobarNumeroCaras(long long caras);

// The real fields of a space as the case file names them, each with the
// rule of the value it holds: a value of the space or a list of one value
// per face (exactly one of the two members is set). The calculation's
// bounds of a glazing value bind where the deck writes glazing: on a face
// that holds some (ConHueco), for the skylight when the space has one.
struct CampoReal {
    const char* clave;
    float TModSupOr::*valor;
    std::vector<float> TModSupOr::*caras;
    const ReglaReal* regla;
    bool deHueco = false;
};
const std::vector<CampoReal>& CamposReales();

// Whether face i (from 0) holds glazing in the decks: a window of a wall or
// the skylight of the roof.
bool ConHueco(const TModSupOr& espacio, size_t cara);
// Whether the decks write a skylight for the space: a roof with a glazed
// share, as the deck writer takes them (the flag and share stored, or those
// of a "Cubierta" face, the last one's share winning).
bool ConLucernario(const TModSupOr& espacio);

// The skylight's share of the floor as the decks write it: the last
// "Cubierta" face's glazed share, else the stored one (porLuc).
float PorcentajeLucernario(const TModSupOr& espacio);
// The skylight the decks write, `ancho` by `fondo` m: its share (5 to 90 %)
// of the floor `superficie`, a square where one fits on the roof, `anchoCubierta`
// wide and `superficie` / `anchoCubierta` deep, else of the roof's
// proportions (the engine refuses a window outside its wall).
struct RectanguloLucernario {
    float ancho, fondo;
};
RectanguloLucernario Lucernario(float superficie, float anchoCubierta, float porcentaje);

// A check that a stored space fails: the field's key in the case file, the
// face (from 1; 0 for a value of the space) and the form's message;
// `seConserva` when the value is one a case file may hold (a bound of the
// calculation alone): the file opens with it, and the technician is told.
struct FalloEspacio {
    std::string campo;
    int cara = 0;
    std::string mensaje;
    bool seConserva = false;
};

// The plan the decks lay the space out on: face 1's length (its area over
// the deck's 3 m of height) wide and the floor area over that deep, from
// 10 cm up to the engine's 10 km; the roof and the floor on that width, up
// to 10 km deep. The plan must also be one the engine takes for a surface
// (EncierraSuperficie). The failure names the area that gives too large,
// too small or too narrow a depth (the space's, or that of its roof or floor
// face), with the sizes it derives written to the digits that show them; it
// is one a case file may hold.
constexpr float kFondoMinimo = 0.1f;
constexpr float kFondoMaximo = 1e4f;
// `numero`: the space's place in the case, which places its plan.
std::optional<FalloEspacio> ComprobarPlanta(const TModSupOr& espacio, int numero);
// Where the decks place the plan of the space at `numero`, its place in the
// case from 1 (whatever its NOMBRE_REF), which also numbers its objects
// ("Planta E7"): 10 m east and 25 m north of the one before, 401 to a line,
// so that the last of a line stands at the engine's bound of 10 km north;
// each further line of 401 starts 100 m west of the one before, down to the
// bound of 10 km west. Past 40 501 spaces the lines start again: the engine
// lets no plan shade another, and joins floors only along an edge they
// share, which PosicionesDeLasPlantas keeps them from.
struct PosicionPlanta {
    float x, y;
};
PosicionPlanta PosicionDelEspacio(int numero);
// The width the decks give the space's plan, in single precision: face 1's
// area over its 3 m of height, 10 m where that is 0.
float AnchoDePlanta(const TModSupOr& espacio);
// Where the decks place the plans of `espacios`, in their order, each plan
// `longitud[0]` / 3 m wide (10 m for none) and `superficie` over that deep, as
// the writer gives it: at PosicionDelEspacio of its place, unless an edge of
// its plan would lie along an edge of an earlier plan (a plan 10 m wide and
// more than 25 m deep meets the next one's so). The engine takes two floors
// that share an edge for neighbours and gives the ground perimeter along it
// to one alone; such a plan moves east by half metres until it shares none.
std::vector<PosicionPlanta> PosicionesDeLasPlantas(const std::vector<TModSupOr>& espacios);
// Whether the engine takes a rectangle of the decks, `ancho` by `fondo` m as
// they write them, in the plan of the space at place `n`, for a surface: the
// engine refuses an outline whose area is not above a millionth of the
// square of its diagonal (of 1 m² for a smaller one), so a plan may be at
// most about a million times as deep as it is wide. The engine places the
// plan in single precision; its rounding is left in the margin.
bool EncierraSuperficie(float ancho, float fondo, int n);

// The highest transmittance each insulated layer set of the decks reaches,
// in the grid's two decimals, taken down: the library's thickness rule
// gives its insulation 1 mm at the least, so a wall, a roof or a floor on
// the ground asked for more would be calculated with the U of its layers
// and that millimetre. 0: no bound (a library without that layer set).
struct TransmitanciasAlcanzables {
    float fachada = 0.0f;   // the walls' layer set (FACHADA)
    float cubierta = 0.0f;  // the roof's (CUBIERTA)
    float suelo = 0.0f;     // the floor's on the ground (SUELO), which takes the roof's U
};
// Whether the decks write an exterior wall for a face of that orientation.
bool EsMuroExterior(const std::string& orientacion);
// The message of an opaque U `u` of a face of orientation `orientacion`
// that, as the grid writes it (two decimals), lies above what its layer set
// reaches (an exterior wall: the walls'; "Cubierta":
// the roof's and, when the space lies on the ground (`conSuelo`), the
// floor's), or an empty text. Other faces write no insulated layer set of
// their own U.
std::string ComprobarUAlcanzable(const std::string& orientacion, float u, bool conSuelo,
                                 const TransmitanciasAlcanzables& alcance);

// Whether the space's roof U (uCub) is calculated with no roof face to show
// it: a roof stored without its face, or a floor on the ground
// (SobreElTerreno), which takes the roof's U.
bool UCubiertaSinCara(const TModSupOr& espacio);
// For such a space, the message of that U beyond what the layer sets that
// take it reach (ComprobarUAlcanzable), or an empty text.
std::string ComprobarUCubiertaSinCara(const TModSupOr& espacio, const TransmitanciasAlcanzables& alcance);

// The envelope form's rules over a stored space, in the form's order (each
// rule over every face before the next), then its plan. Beyond what the form
// reads from its grid, the values it derives (roof, skylight, unheated side)
// take the rule of the face value they come from, and the per-face
// infiltration and skylight factors are checked, so that nothing a file
// holds reaches a deck unchecked. Given `alcance`, the opaque U of each
// wall and roof (and a stored roof U that no roof face gives) is held to
// what its layer set reaches, a bound of the calculation alone. Every
// failure, each field and face once; a damaged count of faces or list ends
// the list.
// `numero`: the space's place in the case (see PosicionDelEspacio).
std::vector<FalloEspacio> FallosEspacio(const TModSupOr& espacio, int numero,
                                        const TransmitanciasAlcanzables* alcance = nullptr);
// The first of them.
std::optional<FalloEspacio> ComprobarEspacio(const TModSupOr& espacio, int numero,
                                             const TransmitanciasAlcanzables* alcance = nullptr);

}  // namespace planvik
