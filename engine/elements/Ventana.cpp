/*
 * Models a window as a glass pane with an exterior and an interior node, plus a frame weighted in
 * by its share of the area. The constructor reads the deck's WINDOW object and its glazing, then
 * derives areas, schedules, blind and door type. For the hourly methods, RespuestaConduccion fills
 * the series of conduction and transmitted sun per m² of window; the weighting methods turn those
 * series into loads and CargaTotalHoraria adds them, so they must run in that order. The
 * heat-balance methods reduce the same two nodes to one equation for the inner face, while the
 * direct method solves glass and frame separately at a fractional hour. The shading and
 * conductance schedules are shared state: the automatic shutter rewrites them hour by hour while
 * the solar calculation runs.
 */
#include "Ventana.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Directorios.h"
#include "Edificio.h"
#include "Excitacion.h"
#include "FuncTran.h"
#include "Global1.h"
#include "Global2.h"
#include "Lamas.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "ValoresPorDefecto.h"
#include "VidrioComplejo.h"
#include "VidrioSimple.h"
#include "Zona.h"

// A zone whose SPACE-CONDITIONS matches one of these names, once its quotes are removed, gets the
// automatic shutter. The variants are separate spellings compared as whole names, so a new
// operating condition needs its own entry here.
const char* const Ventana::kCondicionesResidenciales[8] = {
    "Residencial_SPC",
    "Residencial",
    "Baja carga interna-Acondicionado",
    "Baja carga interna-No Acondicionado",
    "Residencial - Acondicionado",
    "Residencial - No - Acondicionado",
    "Res-Acondicionado",
    "Res-No_acondicionado"};

namespace {

// Used to turn the tilt from radians to degrees.
constexpr double kPi = 3.141592654;
// INF-COEF of an opaque door (m³/h m² at 100 Pa).
constexpr float kInfiltracionPuerta = 60.0f;
// Highest frame transmittance taken, W/m²K.
constexpr float kTransmitanciaMarcoMaxima = 5.88f;
// Smallest glass resistance of the hourly balance, m²K/W: a window
// conductance near or above what the films alone allow still keeps a thin
// glass between its two nodes.
constexpr double kResistenciaMinima = 0.0078;
// Spacer words of the deck that get a spacer, all with the same value.
const char* const kEspaciadores[5] = {"ALUMINIUM", "BUTYL/METAL", "INSULATED", "STEEL", "UE-EQ-UC"};

// Checked at each use, so a window built before the defaults are loaded stops with a message
// instead of reading through a null pointer.
const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Las ventanas necesitan el fichero de valores por defecto");
    return *gValoresPorDefecto;
}

// Convective and radiative parts act in parallel between a face and its surroundings, so they add
// up to one film. The first operand is widened so that the sum is made in double precision.
double PeliculaExteriorDefecto() { return static_cast<double>(Defectos().HCEXT) + Defectos().HREXT; }
double PeliculaInteriorDefecto() { return static_cast<double>(Defectos().HCINT) + Defectos().HRINT; }

// Conductance between the two glass nodes of a window whose air-to-air
// conductance is u with films he and hi: what is left of 1/u once the films
// are taken off, never less than the minimum glass resistance. A window that
// conducts nothing has no conductance between its nodes.
double ConductanciaNodos(double u, double he, double hi) {
    // Written as a negated comparison so that a NaN conductance also ends here, as a window that
    // conducts nothing.
    if (!(u > 0.0)) return 0.0;
    // With he = 25 and hi = 8 the films take 0.04 + 0.125 = 0.165. A window of u = 3 keeps 0.3333
    // - 0.165 = 0.168, so g is about 5.9. One of u = 5.88 would keep only 0.0051, is raised to the
    // minimum 0.0078 and gets g of about 128.
    double r = 1.0 / u - 1.0 / he - 1.0 / hi;
    if (!(r >= kResistenciaMinima)) r = kResistenciaMinima;
    return 1.0 / r;
}

// Steady balance of the two glass nodes: the inner node exchanges with the
// zone (films hci, hri; air tai, radiant tri), the outer with the exterior
// (hce, hre; tae, tre), each absorbs half of s, and g joins them.
void DosNodos(double g, double hci, double hri, double hce, double hre, double tai, double tri, double tae,
              double tre, double s, double& ti, double& to) {
    // Cramer's rule on a11 ti - g to = b1 and a22 to - g ti = b2. With films of 8 inside and 25
    // outside, g = 10, 20 degrees inside, 0 outside and no sun: b1 = 160, det = 18 × 35 - 100 =
    // 530, ti = 10.57 and to = 3.02. The same 75.5 W/m² then crosses the inner film, the glass and
    // the outer film.
    const double a11 = hci + hri + g;
    const double a22 = hce + hre + g;
    const double b1 = hci * tai + hri * tri + s / 2.0;
    const double b2 = hce * tae + hre * tre + s / 2.0;
    // Equals hi he + g (hi + he), with hi and he the film sums of each side. It is positive while
    // both sides have a film; with g = 0 and a side without films it would be zero and the
    // division would fail.
    const double det = a11 * a22 - g * g;
    ti = (b1 * a22 + g * b2) / det;
    to = (b2 * a11 + g * b1) / det;
}

// Steady two-node surface temperatures of a slab of resistance r between an
// exterior (film sum he, weighted temperature sum e) and an interior (hi, i)
// absorbing qo outside and qi inside. An infinite resistance leaves each
// face with its own side.
void TemperaturasPlaca(double r, double he, double hi, double e, double i, double qo, double qi, double& tExt,
                       double& tInt) {
    // The general formulas would divide infinity by infinity here. This is their limit: each face
    // balances only its own films and absorbed heat.
    if (!std::isfinite(r)) {
        tExt = (qo + e) / he;
        tInt = (qi + i) / hi;
        return;
    }
    // The balance is multiplied through by r, so a resistance of zero needs no special case: d
    // becomes he + hi and both faces take the same temperature, (qo + e + qi + i) / (he + hi).
    const double d = he * (1.0 + r * hi) + hi;
    tExt = ((qo + e) * (1.0 + r * hi) + qi + i) / d;
    tInt = ((qi + i) * (1.0 + r * he) + qo + e) / d;
}

// LeerReal returns 0 when it finds the value. The default is assigned again on failure, so the
// result does not depend on what the reader left in v.
float LeerRealO(const LeerBDL& objeto, const std::string& clave, float porDefecto) {
    float v = porDefecto;
    if (objeto.LeerReal(clave, v) != 0) v = porDefecto;
    return v;
}

// A keyword that is also the value of another one (TYPE = SHADING-COEF):
// its value follows the first occurrence that stands as a keyword, the next
// non-blank character being '='. Returns 0, or -1 when there is none.
int LeerRealComoClave(const LeerBDL& objeto, const std::string& clave, float& valor) {
    const char* texto = objeto.Texto();
    if (!texto) return -1;
    // In "TYPE = SHADING-COEF  SHADING-COEF = 0.6" the first hit is followed by another word and
    // is skipped, and the second is followed by '=' and is read. A longer keyword such as
    // SHADING-COEF-SUMMER is skipped too, because a hyphen follows the match.
    for (size_t p = objeto.Buscar(clave, 0); p != LeerBDL::npos; p = objeto.Buscar(clave, p + 1)) {
        size_t q = p + clave.size();
        while (texto[q] == ' ') ++q;
        if (texto[q] != '=') continue;
        char* fin = nullptr;
        const float v = std::strtof(texto + q + 1, &fin);
        if (fin != texto + q + 1) valor = v;
        return 0;
    }
    return -1;
}

// The same for a text value (TYPE = GLASS-TYPE-CODE): a quoted value with its
// quotes, any other up to the next blank.
int LeerCadenaComoClave(const LeerBDL& objeto, const std::string& clave, std::string& valor) {
    const char* texto = objeto.Texto();
    if (!texto) return -1;
    for (size_t p = objeto.Buscar(clave, 0); p != LeerBDL::npos; p = objeto.Buscar(clave, p + 1)) {
        size_t q = p + clave.size();
        while (texto[q] == ' ') ++q;
        if (texto[q] != '=') continue;
        ++q;
        while (texto[q] == ' ') ++q;
        size_t fin = q;
        // A quoted value may contain blanks, so it runs to the closing quote, which is kept; the
        // caller strips the quotes. If the closing quote is missing, the value ends with the text.
        if (texto[q] == '"') {
            fin = q + 1;
            while (texto[fin] != '\0' && texto[fin] != '"') ++fin;
            if (texto[fin] == '"') ++fin;
        } else {
            while (texto[fin] != '\0' && texto[fin] != ' ') ++fin;
        }
        valor.assign(texto + q, fin - q);
        return 0;
    }
    return -1;
}

}  // namespace

// ------------------------------------------------------------------ schedules

void HorarioVentana::Poner(size_t i, float valor) {
    // Copy on first write: the values may belong to a schedule that other windows use as well, and
    // the shutter of this window must not change theirs. Later writes find no shared series and go
    // straight to the own copy. The index must lie inside the series.
    if (compartido_) {
        propio_ = *compartido_;
        compartido_ = nullptr;
    }
    propio_[i] = valor;
}

// ------------------------------------------------------------------ construction

Ventana::Ventana(int32_t /*numero*/, const std::string& nombreVentana, int32_t lados, const float* areasLados,
                 const int32_t* codigosLados, float inclinacion) {
    // The order of the steps below matters. The film series must exist before LeerPeliculas fills
    // them, and be filled before LeerVidrio takes their first hour. Frame, width and height come
    // before CalcularAreas, and the glazing before its multipliers. The type starts as a window
    // and the later steps can only turn it into an opaque door, not back.
    const ValoresPorDefecto& d = Defectos();
    tipo = kTipoVentana;
    subtipo = kSubtipoVentana;
    inclinacion_ = inclinacion;
    // The tilt is kept twice: in radians for the glazing and the shading geometry, in degrees for
    // the excitation. A vertical window has 1.5708 and 90.
    inclinacionExcitacion = static_cast<float>(inclinacion * 180.0 / kPi);
    CrearLados(lados, areasLados, codigosLados);
    ReservarSeriesHorarias();
    CrearCoeficientesPelicula();
    nombre = nombreVentana;
    marco_ = std::make_unique<Marco>();

    Global1::Comprobar(gLeerBDL != nullptr, "Las ventanas necesitan el fichero de entrada");
    LeerBDL objeto(*gLeerBDL, "WINDOW", nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);

    LeerPeliculas(objeto);

    std::string espaciador;
    // A missing keyword takes the word of the defaults file. A word outside the list, from either
    // source, leaves the window without a spacer object.
    if (objeto.LeerCadena("SPACER-TYPE", espaciador) != 0) espaciador = d.SPACER_TYPE;
    for (const char* palabra : kEspaciadores) {
        if (Global1::CompararCadenas(espaciador, palabra) == 0) {
            espaciador_ = std::make_unique<Espaciador>(0.06f);
            break;
        }
    }

    LeerMarco(objeto);

    // The window's own coefficient has priority over the glazing's, and both over the default. The
    // flag tells LeerVidrio whether it may still replace the default set here with the value of
    // the glazing object.
    const bool infiltracionVentana = objeto.LeerReal("INF-COEF", coefInfiltracion_) == 0;
    if (!infiltracionVentana) coefInfiltracion_ = d.PERMEABILIDAD;
    // Only the exact value marks a door; 59 or 61 leaves a window. The comparison is exact because
    // 60 has an exact float representation.
    if (coefInfiltracion_ == kInfiltracionPuerta) tipo = kTipoPuertaOpaca;

    LeerVidrio(objeto, infiltracionVentana);

    // The leading blank keeps FRAME-WIDTH and LAMAS-WIDTH, which end in the same word, from being
    // taken for the window's width.
    Global1::Comprobar(objeto.LeerReal(" WIDTH", ancho_) == 0, "Ventana mal definida falta WIDTH: " + nombre);
    Global1::Comprobar(objeto.LeerReal("HEIGHT", alto_) == 0, "Ventana mal definida falta HEIGHT: " + nombre);

    LeerDispositivos(objeto);
    CalcularAreas();
    LeerHorarios(objeto);
    LeerMultiplicadores(objeto);
    LeerLamas(objeto);
    ReglaPuerta();
}

Ventana::~Ventana() { LiberarLados(); }

// The lengths set here are the limit that the hourly response and the weighting check their hour
// count against. A negative number of hours gives empty series instead of a huge unsigned size.
void Ventana::ReservarSeriesHorarias() {
    const size_t n = static_cast<size_t>(numeroHoras_ > 0 ? numeroHoras_ : 0);
    gananciaConduccion.assign(n, 0.0f);
    cargaConduccion.assign(n, 0.0f);
    serieTercera.assign(n, 0.0f);
    copiaConduccion_.assign(n, 0.0f);
    serieCero_.assign(n, 0.0f);
    directa_.assign(n, 0.0f);
    difusa_.assign(n, 0.0f);
    cargaDirecta_.assign(n, 0.0f);
    cargaDifusa_.assign(n, 0.0f);
}

// Each film falls back to its default on its own, so a deck may give just one of the four. The
// value is constant over the hours: one exterior series, and one interior series for each entry of
// hcInt and hrInt.
void Ventana::LeerPeliculas(const LeerBDL& objeto) {
    const ValoresPorDefecto& d = Defectos();
    const float hce = LeerRealO(objeto, "HCEXT", d.HCEXT);
    const float hre = LeerRealO(objeto, "HREXT", d.HREXT);
    const float hci = LeerRealO(objeto, "HCINT", d.HCINT);
    const float hri = LeerRealO(objeto, "HRINT", d.HRINT);
    std::fill(hcExt.begin(), hcExt.end(), hce);
    std::fill(hrExt.begin(), hrExt.end(), hre);
    for (auto& serie : hcInt) std::fill(serie.begin(), serie.end(), hci);
    for (auto& serie : hrInt) std::fill(serie.begin(), serie.end(), hri);
}

void Ventana::LeerMarco(const LeerBDL& objeto) {
    const ValoresPorDefecto& d = Defectos();
    if (objeto.LeerReal("FRAME-WIDTH", marco_->ancho) == 0) {
        marco_->absortancia = LeerRealO(objeto, "FRAME-ABS", d.FRAME_ABS);
        marco_->conductancia = LeerRealO(objeto, "FRAME-CONDUCT", d.FRAME_CONDUCT);
    } else {
        // Without its own frame width the window takes the whole default
        // frame, not a mix of its own values and the defaults.
        marco_->ancho = d.FRAME_WIDTH;
        marco_->absortancia = d.FRAME_ABS;
        marco_->conductancia = d.FRAME_CONDUCT;
    }
}

// Finds the glazing object that the window names and builds one of two glass models from it: a
// library glazing when TYPE is GLASS-TYPE-CODE, otherwise a simple one from shading coefficient
// and conductance. Both branches end by offering the glazing's INF-COEF and by recording the
// glazing's name as the construction.
void Ventana::LeerVidrio(const LeerBDL& objeto, bool conInfiltracion) {
    const ValoresPorDefecto& d = Defectos();
    std::string nombreVidrio;
    std::string claveVidrio = "GLASS-TYPE";
    if (objeto.LeerCadena("GLASS-TYPE", nombreVidrio) != 0) {
        claveVidrio = "GAP";
        Global1::Comprobar(objeto.LeerCadena("GAP", nombreVidrio) == 0,
                           "Ventana mal definida, falta clave GLASS-TYPE o GAP: " + nombre);
    }
    // Set by the class of the object found, not by the keyword that named it: a GLASS-TYPE keyword
    // may point to a GAP object. The class decides below which conductance keyword is read and
    // whether solar factors are converted.
    bool esCamara = false;
    auto vidrioObjeto = std::make_unique<LeerBDL>(*gLeerBDL, "GLASS-TYPE", nombreVidrio);
    if (!vidrioObjeto->Texto()) {
        vidrioObjeto = std::make_unique<LeerBDL>(*gLeerBDL, "GAP", nombreVidrio);
        esCamara = true;
    }
    objeto.ComprobarReferencia(*vidrioObjeto, claveVidrio, nombreVidrio, "GLASS-TYPE ni GAP");
    const LeerBDL& v = *vidrioObjeto;

    std::string tipoVidrio;
    Global1::Comprobar(v.LeerCadena(" TYPE ", tipoVidrio) == 0,
                       "GLASS-TYPE mal definido, falta clave obligatoria TYPE: " + nombreVidrio);

    float emisividad = d.EMISIVIDAD;
    // The glazing's emissivity is asked first, then the window's, then the default. The blanks
    // around the key make it match as a whole word.
    if (v.LeerReal(" INSIDE-EMISSIVITY ", emisividad) != 0 &&
        objeto.LeerReal(" INSIDE-EMISSIVITY ", emisividad) != 0)
        emisividad = d.EMISIVIDAD;
    emisividadInterior = emisividad;

    if (Global1::CompararCadenas(tipoVidrio, "GLASS-TYPE-CODE") == 0) {
        // Multi-pane glazing from the glazing library of the engine's library
        // folder.
        std::string codigo;
        Global1::Comprobar(LeerCadenaComoClave(v, "GLASS-TYPE-CODE", codigo) == 0 && !codigo.empty(),
                           "GLASS-TYPE mal definido, falta GLASS-TYPE-CODE: " + nombreVidrio);
        Global1::QuitarComillas(codigo);
        // The quotes must be off by now, since the code is the key under which the glazing is
        // looked up in the library.
        vidrio_ = std::make_unique<VidrioComplejo>(Directorios::Instancia()->RutaLib("BDLLIB.DAT"),
                                                   "GLASS-TYPE-CODE", codigo);
        vidrioDeBiblioteca_ = true;
        // The reading inside this condition is also what stores the glazing's coefficient, so it
        // takes effect even when the value is not that of a door. It is skipped when the window
        // has a coefficient of its own, which therefore stands.
        if (!conInfiltracion && v.LeerReal("INF-COEF", coefInfiltracion_) == 0 &&
            coefInfiltracion_ == kInfiltracionPuerta)
            tipo = kTipoPuertaOpaca;
        nombreConstruccion = nombreVidrio;
        return;
    }

    float sc = 0.0f;
    // TYPE = SHADING-COEF names the keyword too: the value is the keyword's.
    Global1::Comprobar(LeerRealComoClave(v, "SHADING-COEF", sc) == 0,
                       "GLASS-TYPE mal definido falta SHADING-COEF: " + nombreVidrio);
    // Without a summer value the summer coefficient is the general one, so FactorSolarVerano and
    // FactorSolar then agree.
    float scVerano = sc;
    if (v.LeerReal("SHADING-COEF-SUMMER", scVerano) != 0) scVerano = sc;
    const char* claveU = esCamara ? "TRANSMITANCIA" : "GLASS-CONDUCTANCE";
    float u = 0.0f;
    Global1::Comprobar(v.LeerReal(claveU, u) == 0, "GLASS-TYPE mal definido falta GLASS-CONDUCTANCE: " + nombreVidrio);
    Global1::Comprobar(u > 0.0f, std::string("GLASS-TYPE mal definido, ") + claveU + " debe ser >0: " + nombreVidrio);
    // Division by the reference factor makes both object classes comparable: a gap whose solar
    // factor equals the reference gets a coefficient of 1. Both values are converted, so a summer
    // value copied from sc must be copied before this point.
    if (esCamara) {
        // A gap object gives solar factors; the glazing takes shading
        // coefficients.
        sc /= Vidrio::kFactorSolarReferencia;
        scVerano /= Vidrio::kFactorSolarReferencia;
    }
    vidrioDeBiblioteca_ = false;
    // The simple glass is built with the films of the first hour, which is enough because
    // LeerPeliculas gives all hours one value. A window without interior film series takes the
    // default interior films.
    vidrio_ = std::make_unique<VidrioSimple>(sc, scVerano, u, inclinacion_, hcExt[0], hrExt[0],
                                             hcInt.empty() ? d.HCINT : hcInt[0][0],
                                             hrInt.empty() ? d.HRINT : hrInt[0][0], v.ContextoConLinea(claveU));

    if (!conInfiltracion && v.LeerReal("INF-COEF", coefInfiltracion_) == 0 &&
        coefInfiltracion_ == kInfiltracionPuerta)
        tipo = kTipoPuertaOpaca;
    nombreConstruccion = nombreVidrio;
}

// Returns how many values the deck gives, or -1 when the list is absent. Positions beyond a short
// list keep what the caller put there, so the caller must fill the array first or check the count.
int Ventana::LeerLista4(const LeerBDL& objeto, const std::string& clave, std::array<float, 4>& valores) const {
    std::vector<float> lista;
    const int n = objeto.LeerListaReales(clave, lista);
    if (n < 0) return -1;
    // The accented letters in the messages are single bytes written as hexadecimal escapes. Such
    // an escape takes in every hexadecimal digit that follows, so a text that continues with a
    // digit or a letter from a to f needs its string split at that point.
    Global1::Comprobar(n <= 4, "Ventana mal definida, " + clave + " admite como m\xE1ximo 4 valores: " + nombre);
    for (int i = 0; i < n && i < static_cast<int>(lista.size()); ++i) valores[static_cast<size_t>(i)] = lista[i];
    return n;
}

// Geometria reads these arrays by position. The overhang holds A, B, D, angle and W in 0 to 4;
// each fin holds A, B, D and H in 0 to 3. Depth is therefore at 2 in all three. A missing keyword
// gives 0, and a device with zero depth does not shade.
void Ventana::LeerDispositivos(const LeerBDL& objeto) {
    retranqueo_ = LeerRealO(objeto, "SETBACK", 0.0f);
    voladizo_[2] = LeerRealO(objeto, "OVERHANG-D", 0.0f);
    voladizo_[1] = LeerRealO(objeto, "OVERHANG-B", 0.0f);
    voladizo_[3] = LeerRealO(objeto, "OVERHANG-ANGLE", 0.0f);
    voladizo_[4] = LeerRealO(objeto, "OVERHANG-W", 0.0f);
    // With its blank, so that OVERHANG-ANGLE is not taken for it.
    voladizo_[0] = LeerRealO(objeto, "OVERHANG-A ", 0.0f);
    aletaIzq_[0] = LeerRealO(objeto, "LEFT-FIN-A", 0.0f);
    aletaIzq_[1] = LeerRealO(objeto, "LEFT-FIN-B", 0.0f);
    aletaIzq_[2] = LeerRealO(objeto, "LEFT-FIN-D", 0.0f);
    aletaIzq_[3] = LeerRealO(objeto, "LEFT-FIN-H", 0.0f);
    aletaDer_[0] = LeerRealO(objeto, "RIGHT-FIN-A", 0.0f);
    aletaDer_[1] = LeerRealO(objeto, "RIGHT-FIN-B", 0.0f);
    aletaDer_[2] = LeerRealO(objeto, "RIGHT-FIN-D", 0.0f);
    aletaDer_[3] = LeerRealO(objeto, "RIGHT-FIN-H", 0.0f);

    // A skyline is four sectors of heights and distances; the distances
    // decide whether the window has one. Heights not given are 0 (no
    // obstacle). Only an obstacle that stands above the ground moves the run
    // to the element table's monthly factors: the editor writes every
    // window's four sectors, heights 0 where the user gave no obstacle, and
    // obstacles that shade nothing must not change the method the whole
    // building is calculated by.
    LeerLista4(objeto, "SKYLINE-H", horizonteH_);
    // Only a complete set of four distances makes a skyline. With three, both arrays are cleared,
    // so heights without usable distances have no effect. The heights are read first because the
    // obstacle test below looks at them.
    conHorizonte_ = LeerLista4(objeto, "SKYLINE-L", horizonteL_) == 4;
    if (conHorizonte_) {
        const bool obstaculo = std::any_of(horizonteH_.begin(), horizonteH_.end(), [](float x) { return x > 0.0f; });
        // The flag is raised here and not lowered, so one window with an obstacle is enough for
        // the whole run, whatever the order in which the windows are read.
        if (gGlobal2 && obstaculo) gGlobal2->horizonteVentanas = true;
    } else {
        horizonteH_.fill(0.0f);
        horizonteL_.fill(0.0f);
    }
}

// Runs at construction and again after AnadirArea. A window of 1.2 by 1.5 m with a frame of 0.1 m
// has 1.8 m² in total, 1.0 × 1.3 = 1.3 m² of glass and 0.5 m² of frame: shares of 0.722 and 0.278.
// The two shares weight nearly every result of the window.
void Ventana::CalcularAreas() {
    Global1::Comprobar(ancho_ > 0.0f, "El ancho de la ventana debe ser >0: " + nombre);
    Global1::Comprobar(alto_ > 0.0f, "El alto de la ventana debe ser >0: " + nombre);
    areaTotal_ = alto_ * ancho_;
    const float fw = marco_->ancho;
    // A window without a frame has no frame perimeter either; the general branch would give it the
    // outline of the whole opening.
    if (fw == 0.0f) {
        areaVidrio_ = areaTotal_;
        areaMarco_ = 0.0f;
        perimetroMarco_ = 0.0f;
    } else {
        Global1::Comprobar(fw > 0.0f, "FRAME-WIDTH de la ventana no puede ser negativo: " + nombre);
        // Without this check a frame that is too wide could pass unseen: in a window of 0.5 by 0.5
        // m with a frame of 0.4 m both factors of the glass area are -0.3 and their product is a
        // plausible 0.09 m². At exactly half the width the glass area is zero, which is allowed.
        Global1::Comprobar(2.0f * fw <= std::min(ancho_, alto_),
                           "El marco (FRAME-WIDTH) es m\xE1s ancho que la mitad de la ventana: " + nombre);
        areaVidrio_ = (ancho_ - 2.0f * fw) * (alto_ - 2.0f * fw);
        areaMarco_ = areaTotal_ - areaVidrio_;
        perimetroMarco_ = 2.0f * ancho_ + 2.0f * alto_;
    }
    fraccionVidrio_ = areaVidrio_ / areaTotal_;
    fraccionMarco_ = areaMarco_ / areaTotal_;
    // More frame than glass means a door. At 0.6 by 0.6 m with a frame of 0.1 m the glass has 0.16
    // of 0.36 m², the frame share is 0.556 and the type changes.
    if (fraccionMarco_ > 0.5f) tipo = kTipoPuertaOpaca;
    // The cap serves the results based on the window's U value and solar factor. The direct method
    // goes back to the uncapped conductance of the frame.
    transmitanciaMarco_ = std::min(marco_->conductancia, kTransmitanciaMarcoMaxima);
}

// Makes type and infiltration agree in both directions: a door's coefficient makes the window a
// door, and a door, however recognised, takes the door's coefficient. It runs last in the
// constructor because frame, glazing and window can each have set the type by then.
void Ventana::ReglaPuerta() {
    if (fraccionMarco_ > 0.5f || coefInfiltracion_ == kInfiltracionPuerta) tipo = kTipoPuertaOpaca;
    if (tipo == kTipoPuertaOpaca) coefInfiltracion_ = kInfiltracionPuerta;
}

void Ventana::LeerHorarios(const LeerBDL& objeto) {
    std::string sombra, conductancia;
    // The two schedules are accepted together or not at all, since a single flag records for both
    // whether they are the defaults.
    const bool haySombra = objeto.LeerCadena("SHADING-SCH", sombra) == 0;
    const bool hayConductancia = objeto.LeerCadena("CONDUCT-SCH", conductancia) == 0;
    Global1::Comprobar(haySombra == hayConductancia,
                       "Ventana mal definida, hay que incluir ambas SHADING-SCH y CONDUCT-SCH: " + nombre);
    if (haySombra) {
        Global1::Comprobar(gListaSchedule != nullptr, "Las ventanas necesitan los horarios del fichero de entrada");
        Global1::QuitarComillas(sombra);
        Global1::QuitarComillas(conductancia);
        const std::vector<float>& valoresSombra = gListaSchedule->Valores(sombra, objeto, "SHADING-SCH");
        const std::vector<float>& valoresConductancia = gListaSchedule->Valores(conductancia, objeto, "CONDUCT-SCH");
        // The share of the sun that the shading lets through, and a
        // multiplier of the window's conductance, over the run's hours.
        const size_t horas = static_cast<size_t>(std::max<int32_t>(numeroHoras_, 0));
        gListaSchedule->ComprobarValores(
            std::vector<float>(valoresSombra.begin(), valoresSombra.begin() + std::min(horas, valoresSombra.size())),
            objeto, "SHADING-SCH", 0.0, 1.0, "una fracci\xF3n", "");
        // The upper limit is close to the largest float, so in practice the multiplier is only
        // required not to be negative.
        gListaSchedule->ComprobarValores(std::vector<float>(valoresConductancia.begin(),
                                                            valoresConductancia.begin() +
                                                                std::min(horas, valoresConductancia.size())),
                                         objeto, "CONDUCT-SCH", 0.0, 3.4e38, "un multiplicador", "");
        // The values stay shared with the schedule until Poner first writes to them.
        horarioSombra_.Compartir(valoresSombra);
        horarioConductancia_.Compartir(valoresConductancia);
        horariosPorDefecto_ = false;
    } else {
        const size_t n = static_cast<size_t>(numeroHoras_ > 0 ? numeroHoras_ : 0);
        // A factor of 1 in every hour lets all the sun through and leaves the conductance as it
        // is. The series still need their full length, because the shutter writes into them and
        // the hourly response checks their size.
        horarioSombra_.Constante(n, 1.0f);
        horarioConductancia_.Constante(n, 1.0f);
        horariosPorDefecto_ = true;
    }
}

void Ventana::LeerMultiplicadores(const LeerBDL& objeto) {
    // Missing values of a short list keep 1.0, as an absent list does.
    multiplicadores_.fill(1.0f);
    LeerLista4(objeto, "COEFF", multiplicadores_);
    // The multipliers belong to the simple glass model. With a library glazing the cast gives null
    // and they stay stored in the window without acting on the glass.
    if (auto* simple = dynamic_cast<VidrioSimple*>(vidrio_.get()))
        simple->PonerMultiplicadores(multiplicadores_[0], multiplicadores_[1], multiplicadores_[2],
                                     multiplicadores_[3]);
}

// An empty lamas_ means no blind, and AplicarLamas then changes nothing. A missing keyword or a
// width or spacing of zero leaves it empty without a message, whereas negative dimensions are
// reported as an error.
void Ventana::LeerLamas(const LeerBDL& objeto) {
    std::string posicion;
    if (objeto.LeerCadena("POSITION-LAMAS", posicion) != 0) return;
    const char* claves[5] = {"LAMAS-WIDTH", "LAMAS-DISTANCE", "LAMAS-ANGLE", "LAMAS-TRANSMISIVITY",
                             "LAMAS-REFLECTIVITY"};
    float valores[5] = {};
    for (int i = 0; i < 5; ++i)
        if (objeto.LeerReal(claves[i], valores[i]) != 0) return;  // incomplete: the blind is not in use
    if (valores[0] == 0.0f || valores[1] == 0.0f) return;
    Global1::Comprobar(valores[0] > 0.0f && valores[1] > 0.0f,
                       "LAMAS-WIDTH y LAMAS-DISTANCE deben ser >0 en la ventana " + nombre);
    // What a slat transmits and reflects cannot exceed what falls on it; the rest, 1 minus the
    // sum, is absorbed.
    Global1::Comprobar(valores[3] >= 0.0f && valores[4] >= 0.0f && valores[3] + valores[4] <= 1.0f,
                       "LAMAS-TRANSMISIVITY y LAMAS-REFLECTIVITY deben sumar entre 0 y 1 en la ventana " + nombre);
    Global1::QuitarComillas(posicion);
    // Any word other than VERTICAL gives the other slat position.
    const int32_t vertical = Global1::CompararCadenas(posicion, "VERTICAL") == 0 ? 1 : 0;
    // The latitude of the run's excitation comes first, then that of the general parameters;
    // without either it is 0.
    const float latitud = gExcitacion ? gExcitacion->latitud : (gGlobal2 ? gGlobal2->latitud : 0.0f);
    lamas_ = std::make_unique<lamas>(valores[0], valores[1], valores[2], latitud, 70, valores[3], valores[4],
                                     vertical);
}

float Ventana::PrepararLamas() {
    // Put off until the first hour that needs it, because the azimuth comes from the window's
    // polygon and the constructor has none to ask. The result is kept, so the blind is prepared
    // once for each window.
    if (!lamasPreparadas_) {
        Global1::Comprobar(poligonos[0] != nullptr, "La ventana " + nombre + " no tiene cara para orientar sus lamas");
        float inclinacion = 0.0f, azimut = 0.0f;
        Orientacion(inclinacion, azimut);
        lamas_->Preparar(azimut);
        lamasDifusa_ = lamas_->TransmitanciaDifusa();
        lamasPreparadas_ = true;
    }
    return lamasDifusa_;
}

void Ventana::AplicarLamas(int32_t hora, float& directa, float& difusa) {
    // Dims the radiation in place before it reaches the glass: the beam by a factor of the hour,
    // the diffuse by one constant factor. Callers must pass their own copies, or the excitation
    // itself would be reduced.
    if (!lamas_) return;
    const float td = PrepararLamas();
    // The blind's table runs on the hour of the year.
    const int32_t primera = gGlobal2 ? gGlobal2->primeraHora : 0;
    // The run's first hour is the offset into the table: with primeraHora = 4344, hour 10 of the
    // run reads entry 4354.
    directa *= lamas_->Transmitancia(primera + hora);
    difusa *= td;
}

// Only the width grows: 0.3 m² more on a height of 1.5 m widens a window of 1.2 m to 1.4 m. The
// frame keeps its width, so the shares must be worked out again; with a frame of 0.1 m the glass
// share rises from 0.722 to 0.743.
void Ventana::AnadirArea(float incremento) {
    ancho_ += incremento / alto_;
    CalcularAreas();
}

// ------------------------------------------------------------------ simple values

float Ventana::CoeficienteInfiltracion() { return coefInfiltracion_; }

void Ventana::MasaSuperficial(float* salida) { *salida = 0.0f; }

void Ventana::FactorSolarVerano(float* salida) {
    *salida = vidrio_->CoeficienteSombraVerano() * fraccionVidrio_ +
              0.04f * fraccionMarco_ * transmitanciaMarco_ * marco_->absortancia;
}

void Ventana::FactorSolar(float* salida) {
    *salida = vidrio_->CoeficienteSombra() * fraccionVidrio_ +
              0.04f * fraccionMarco_ * transmitanciaMarco_ * marco_->absortancia;
}

void Ventana::TransmitanciaSolar(float* salida) { *salida = vidrio_->Transmitancia(); }

void Ventana::AbsortanciaExterior(float* salida) { *salida = vidrio_->AbsortanciaNormal(); }

void Ventana::AbsortanciaInterior(float* salida) { *salida = vidrio_->AbsortanciaNormal(); }

// The result is in W/K. Glass of 2.8 over 1.3 m² and frame of 5.7 over 0.5 m² give 3.64 + 2.85 =
// 6.49, which UVentana turns back into 3.61 W/m²K over the 1.8 m² of the window.
void Ventana::ConductanciaArea(float* salida) {
    *salida = (vidrio_->ValorU() * fraccionVidrio_ + transmitanciaMarco_ * fraccionMarco_) * areaTotal_;
}

// The film arguments take no part, because the U values of glass and frame already run from air to
// air.
void Ventana::TransmitanciaArea(float* salida, float, float) { ConductanciaArea(salida); }

void Ventana::TransmitanciaAreaConstructiva(float* salida, float, float) { ConductanciaArea(salida); }

// The threshold avoids dividing by an area close to zero; such a window keeps its conductance
// undivided.
float Ventana::UVentana(float conductanciaArea) const {
    return areaTotal_ > 0.001f ? conductanciaArea / areaTotal_ : conductanciaArea;
}

// ------------------------------------------------------------------ automatic shutter

namespace {

// Name of the operating conditions of the zone of that code: the
// SPACE-CONDITIONS of its SPACE object, quotes removed. Empty when the run
// has no such zone.
std::string NombreCondicionesZona(int32_t codigo) {
    // Zones have negative codes and the exterior has not: code -1 is zone index 0 and code -3 is
    // index 2.
    if (!gEdificio || !gLeerBDL || codigo >= 0) return "";
    const Zona* zona = gEdificio->ZonaIndice(-codigo - 1);
    if (!zona) return "";
    LeerBDL espacio(*gLeerBDL, "SPACE ", zona->nombre);
    if (!espacio.Texto()) return "";
    std::string condiciones;
    if (espacio.LeerCadena("SPACE-CONDITIONS", condiciones) != 0) return "";
    Global1::QuitarComillas(condiciones);
    return condiciones;
}

}  // namespace

bool Ventana::TieneContraventana(int32_t codigo) {
    if (Global1::CompararCadenas(Defectos().AUTOMATIC_SHUTTER, "YES") != 0) return false;
    // The answer is remembered for each zone code, because finding it means searching the deck and
    // SolarAbsorbidaHora asks again for every hour.
    const auto hallado = contraventanaZona_.find(codigo);
    if (hallado != contraventanaZona_.end()) return hallado->second;
    const std::string condiciones = NombreCondicionesZona(codigo);
    bool residencial = false;
    if (!condiciones.empty())
        for (const char* n : kCondicionesResidenciales)
            if (Global1::CompararCadenas(condiciones, n) == 0) residencial = true;
    contraventanaZona_[codigo] = residencial;
    return residencial;
}

// Writes the shutter's effect for hour i into the schedules. In the period given by
// EsPeriodoVentanas a sunny hour gets less sun and less conductance; outside it, an hour without
// sun gets only less conductance. The remaining hours keep their schedule. The written values do
// not depend on the previous ones, so a second call for the same hour with the same arguments
// changes nothing.
void Ventana::AplicarContraventana(int32_t i, float difusa, float conductanciaArea) {
    const ValoresPorDefecto& d = Defectos();
    const size_t h = static_cast<size_t>(i);
    if (h >= horarioSombra_.Tamano() || h >= horarioConductancia_.Tamano()) return;
    const bool soleada = difusa > 0.0f;
    const float u = areas[0] > 0.001f ? conductanciaArea / areas[0] : 0.0f;
    // With p = 0.7, u = 3 and F = 0.2 the multiplier is 0.3 + 0.7 / 1.6 = 0.7375. Without a
    // shutter share, or with u = 0, it is 1 and the conductance does not change.
    const float p = d.SHUTTER_PERCENTAGE;
    // Closed over a share p of the window, the shutter adds a layer whose
    // conductance factor F turns U into U / (U F + 1).
    const float cs = (1.0f - p) + p / (u * d.SHUTTER_CONDUCTANCE_FACTOR + 1.0f);
    if (gGlobal2->EsPeriodoVentanas(i)) {
        if (soleada) {
            horarioSombra_.Poner(h, d.SHUTTER_TRANSMITTANCE_MULTIPLIER_SUMMER);
            horarioConductancia_.Poner(h, cs);
        }
    } else if (!soleada) {
        horarioConductancia_.Poner(h, cs);
    }
}

// ------------------------------------------------------------------ hourly response

void Ventana::RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                                  const ConjuntoExcitacion& lado1, uint8_t, uint8_t) {
    // All series are indexed up to n without further checks in the loop, so their lengths are
    // compared first.
    Global1::Comprobar(n >= 0 && static_cast<size_t>(n) <= gananciaConduccion.size() &&
                           static_cast<size_t>(n) <= horarioSombra_.Tamano() &&
                           static_cast<size_t>(n) <= horarioConductancia_.Tamano(),
                       "Ventana " + nombre + ": m\xE1s horas que el c\xE1lculo");
    contraventana_ = TieneContraventana(codigo);
    // These standard films are the ones taken off the U value to get the conductance between the
    // nodes. The balance then puts the films of each hour back on, so wind or sky change the
    // result without changing the glass itself.
    const double heDef = PeliculaExteriorDefecto();
    const double hiDef = PeliculaInteriorDefecto();
    float conductanciaArea = 0.0f;
    ConductanciaArea(&conductanciaArea);
    const float uVentana = UVentana(conductanciaArea);
    const float absMarco = marco_->absortancia;

    for (int32_t i = 0; i < n; ++i) {
        // The blind acts on this window's own copy of the hour's radiation:
        // the excitation's series serve other readers too.
        float directa = lado0.directa[i];
        float difusa = lado0.difusa[i];
        AplicarLamas(i, directa, difusa);
        const float interior = lado1.difusa[i];
        // A glazing without a solar split transmits and absorbs nothing.
        float k = 1.0f, absorbida = 0.0f, cero = 0.0f, interiorT = 0.0f, directaT = 0.0f, difusaT = 0.0f;
        // Must be set before RepartoSolar for the same hour. It is given the beam from before the
        // blind, so that a closed blind is not mistaken for a facade without sun.
        vidrio_->PonerSolEnFachada(SolEnFachada(i, lado0.directa[i]));
        vidrio_->RepartoSolar(i, lado0.angulo[i], directa, difusa, interior, k, absorbida, cero, interiorT, directaT,
                              difusaT, -99.0f);
        // Placed between the solar split and the reading of the schedules: the shutter rewrites
        // this hour's two values, and the lines below must see the new ones.
        if (contraventana_) AplicarContraventana(i, difusa, conductanciaArea);

        const size_t h = static_cast<size_t>(i);
        const float s = horarioSombra_[h];
        // With 200 of beam and 50 of diffuse behind the glass and s = 0.3, the diffuse becomes 75
        // and the beam 0. At s = 1 nothing is in the way and the beam stays a beam.
        if (s < 1.0f) {
            // A shading device scatters what it lets through: no beam enters.
            difusaT = s * (directaT + difusaT);
            directaT = 0.0f;
            interiorT = s * interiorT;
        }
        const double solar =
            static_cast<double>(directa + difusa + interior) * absMarco * fraccionMarco_ + absorbida * fraccionVidrio_;
        // The schedule and the glass's own factor k act on the air-to-air value, before the films
        // are taken off. A schedule value of 0 makes g zero, and each node then follows its own
        // side.
        const double g = ConductanciaNodos(static_cast<double>(uVentana) * horarioConductancia_[h] * k, heDef, hiDef);
        double ti = 0.0, to = 0.0;
        DosNodos(g, lado1.hc[i], lado1.hr[i], lado0.hc[i], lado0.hr[i], lado1.aire[i], lado1.radiante[i],
                 lado0.aire[i], lado0.radiante[i], solar, ti, to);
        // Positive when the inner face gives heat to the zone. With films of 8, a zone at 20
        // degrees and a face at 10.57, the gain is -75.5 W/m², a loss.
        const double qi = (ti - lado1.aire[i]) * lado1.hc[i] + (ti - lado1.radiante[i]) * lado1.hr[i];

        gananciaConduccion[h] = static_cast<float>(qi);
        copiaConduccion_[h] = static_cast<float>(qi);
        serieCero_[h] = 0.0f;
        serieTercera[h] = 0.0f;
        // Given per m² of the whole window, like the conduction gain, so that the loads can be
        // added. The frame transmits nothing.
        directa_[h] = directaT * fraccionVidrio_;
        difusa_[h] = difusaT * fraccionVidrio_;
    }
}

bool Ventana::SolEnFachada(int32_t hora, float directa) const {
    // The beam on the window's plane before any shade, device or obstacle;
    // a window without exterior series (a unit response, a window between
    // zones) goes by the beam it is given.
    const SeriesExcitacion* s =
        gExcitacion != nullptr && !codigos.empty() && codigos[0] >= 0 ? gExcitacion->Cache(codigos[0]) : nullptr;
    if (s == nullptr || hora < 0 || static_cast<size_t>(hora) >= s->ventanaDirectaSinSombra.size())
        return directa > 0.0f;
    // A window in the shadow of its overhang receives no beam but still has the sun on its facade:
    // 300 W/m² before the shade counts as true even when the shaded beam is 0.
    return s->ventanaDirectaSinSombra[static_cast<size_t>(hora)] > 0.0f;
}

// One hour of the absorbed sun that RespuestaConduccion also uses, in W/m² of window. The
// radiation comes by value, so the blind dims only local copies. The call is not free of side
// effects: the shutter, if the zone has one, writes this hour's schedules.
float Ventana::SolarAbsorbidaHora(int32_t hora, int32_t codigo, float directa, float difusa, float angulo,
                                  float interior) {
    contraventana_ = TieneContraventana(codigo);
    AplicarLamas(hora, directa, difusa);
    float k = 1.0f, absorbida = 0.0f, cero = 0.0f, interiorT = 0.0f, directaT = 0.0f, difusaT = 0.0f;
    vidrio_->PonerSolEnFachada(SolEnFachada(hora, directa));
    vidrio_->RepartoSolar(hora, angulo, directa, difusa, interior, k, absorbida, cero, interiorT, directaT, difusaT,
                          -99.0f);
    if (contraventana_) {
        float conductanciaArea = 0.0f;
        ConductanciaArea(&conductanciaArea);
        AplicarContraventana(hora, difusa, conductanciaArea);
    }
    return (directa + difusa + interior) * marco_->absortancia * fraccionMarco_ + absorbida * fraccionVidrio_;
}

// Finds what the window does with radiation coming from the zone. The glass gets a unit of
// interior radiation and nothing from outside, so both results are fractions of what reaches the
// window from inside. The beam passed in only serves to tell whether the sun is on the facade.
void Ventana::OpticaInterior(int32_t hora, float directa, float angulo, float& absorbida, float& transmitida) {
    float difusa = 0.0f;
    AplicarLamas(hora, directa, difusa);
    float k = 1.0f, vidrio = 0.0f, cero = 0.0f, interiorT = 0.0f, directaT = 0.0f, difusaT = 0.0f;
    vidrio_->PonerSolEnFachada(SolEnFachada(hora, directa));
    vidrio_->RepartoSolar(hora, angulo, 0.0f, 0.0f, 1.0f, k, vidrio, cero, interiorT, directaT, difusaT, -99.0f);
    // A negative hour reads the first value of the schedule.
    const size_t h = static_cast<size_t>(std::max<int32_t>(hora, 0));
    if (h < horarioSombra_.Tamano() && horarioSombra_[h] < 1.0f) interiorT *= horarioSombra_[h];
    absorbida = marco_->absortancia * fraccionMarco_ + vidrio * fraccionVidrio_;
    transmitida = interiorT * fraccionVidrio_;
}

// Response to a unit radiant pulse on the zone side, with both airs at 0. The window stores no
// heat, so the whole response falls in step 1 and the other steps stay at 0. Index 1 of the output
// names is the exterior face and index 2 the zone face.
void Ventana::GananciasConduccion(int32_t, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2, float* hc1,
                                  float* hr1, float* hc2, float* hr2) {
    for (int32_t i = 0; i < n; ++i) flujo1[i] = flujo2[i] = t1[i] = t2[i] = 0.0f;
    if (n < 2) return;  // the pulse acts at step 1

    float k = 1.0f, absorbida = 0.0f, cero = 0.0f, interiorT = 0.0f, directaT = 0.0f, difusaT = 0.0f;
    // Called without any radiation, only to obtain the factor k that the glass applies to the
    // conductance.
    vidrio_->RepartoSolar(0, 0.0f, 0.0f, 0.0f, 0.0f, k, absorbida, cero, interiorT, directaT, difusaT, -99.0f);
    float conductanciaArea = 0.0f;
    ConductanciaArea(&conductanciaArea);
    const double u = static_cast<double>(k) * UVentana(conductanciaArea);
    const double g =
        ConductanciaNodos(u, static_cast<double>(hc1[1]) + hr1[1], static_cast<double>(hc2[1]) + hr2[1]);

    // A unit radiant source on the zone side: its radiant temperature is
    // 1/hr, so that hr (T - 1/hr) is a unit flux at T = 0.
    const double tRad = hr2[1] > 0.0f ? 1.0 / hr2[1] : 0.0;
    double tb = 0.0, ta = 0.0;
    // DosNodos takes the zone side first, hence the order 2, 1. With hc = 3 and hr = 5 inside, 25
    // outside and g = 10, the source temperature is 0.2; tb is 0.066 and ta 0.0189. The fluxes
    // become 0.472 outside and -0.472 inside, equal and opposite as nothing is stored.
    DosNodos(g, hc2[1], hr2[1], hc1[1], hr1[1], 0.0, tRad, 0.0, 0.0, 0.0, tb, ta);
    t1[1] = static_cast<float>(ta);
    t2[1] = static_cast<float>(tb);
    flujo1[1] = static_cast<float>(ta * (static_cast<double>(hr1[1]) + hc1[1]));
    flujo2[1] = static_cast<float>((tb - tRad) * hr2[1] + tb * hc2[1]);

    // The additional terms are a total for the element and are brought to one m² of face 1. They
    // enter both faces with opposite signs, so the two fluxes still cancel. A face without area
    // gets none.
    const float a0 = Area(0);
    const float puentes = a0 > 0.0f ? SumaTerminosAdicionales() / a0 : 0.0f;
    flujo1[1] -= puentes;
    flujo2[1] += puentes;
}

// ------------------------------------------------------------------ weighting

void Ventana::PonderarGanancias(int32_t n, int32_t na, float* a, int32_t nb, float* b, float c1, int32_t nb2,
                                float* b2, int32_t nb3, float* b3, float c2, float k, uint8_t periodico, int32_t) {
    // Turns the gains of the last RespuestaConduccion into loads, which must therefore have run
    // for at least n hours. All the series share the coefficients a and differ in their b:
    // conduction and additional gains use the first set, the beam the second.
    Global1::Comprobar(n >= 0 && static_cast<size_t>(n) <= gananciaConduccion.size() &&
                           static_cast<size_t>(n) <= gananciaAdicional.size(),
                       "Ventana " + nombre + ": m\xE1s horas que el c\xE1lculo");
    // This slow tail goes with the first coefficient set. A series weighted by the second or third
    // set takes the tail that belongs to that set, so a set and its tail must be changed together.
    const ColaLenta* cola = colaPonderacion;
    FuncTran::RespuestaPeriodica(nb, b, na, a, n, gananciaConduccion.data(), cargaConduccion.data(), periodico, cola);
    FuncTran::RespuestaPeriodica(nb2, b2, na, a, n, directa_.data(), cargaDirecta_.data(), periodico,
                                 colaPonderacionSolar);
    // The diffuse sun takes the third set where one is given (the zone
    // spreads it as the room's own gain), else the conduction's.
    if (b3 && nb3 > 0)
        FuncTran::RespuestaPeriodica(nb3, b3, na, a, n, difusa_.data(), cargaDifusa_.data(), periodico,
                                     colaPonderacionPropia);
    else
        FuncTran::RespuestaPeriodica(nb, b, na, a, n, difusa_.data(), cargaDifusa_.data(), periodico, cola);
    FuncTran::RespuestaPeriodica(nb, b, na, a, n, gananciaAdicional.data(), cargaAdicional.data(), periodico, cola);
    for (int32_t i = 0; i < n; ++i) {
        const size_t h = static_cast<size_t>(i);
        // The share c1 of the gain acts in the same hour and the rest goes through the weighting.
        // With c1 = 0.4, a gain of 20 and a weighted value of 10 the load is 6 + 8 = 14. The sun
        // uses c2 in the same way and is then scaled by k.
        cargaConduccion[h] = (1.0f - c1) * cargaConduccion[h] + c1 * gananciaConduccion[h];
        cargaDirecta_[h] = ((1.0f - c2) * cargaDirecta_[h] + c2 * directa_[h]) * k;
        // Transmitted sun is short-wave: none of it is convective at the
        // window. Like the beam, only the furniture's share reaches the air
        // within the hour; the rest is absorbed by the surfaces and
        // weighted as a radiant gain.
        cargaDifusa_[h] = ((1.0f - c2) * cargaDifusa_[h] + c2 * difusa_[h]) * k;
        cargaAdicional[h] = (1.0f - c1) * cargaAdicional[h] + c1 * gananciaAdicional[h];
    }
}

void Ventana::PonderarGananciasHorario(int32_t n, int32_t na, float* a, int32_t nb, float** b, float c1,
                                       int32_t nb2, float* b2, int32_t, float**, float c2, float k,
                                       uint8_t periodico, int32_t) {
    Global1::Comprobar(n >= 0 && static_cast<size_t>(n) <= gananciaConduccion.size() &&
                           static_cast<size_t>(n) <= gananciaAdicional.size(),
                       "Ventana " + nombre + ": m\xE1s horas que el c\xE1lculo");
    // Here the first coefficient set changes from hour to hour, so b is an array of sets. The beam
    // keeps a single set, and the diffuse sun goes with the conduction. No slow tails are passed
    // in this form.
    FuncTran::RespuestaPeriodicaHoraria(nb, b, na, a, n, gananciaConduccion.data(), cargaConduccion.data(),
                                        periodico);
    FuncTran::RespuestaPeriodica(nb2, b2, na, a, n, directa_.data(), cargaDirecta_.data(), periodico);
    FuncTran::RespuestaPeriodicaHoraria(nb, b, na, a, n, difusa_.data(), cargaDifusa_.data(), periodico);
    FuncTran::RespuestaPeriodicaHoraria(nb, b, na, a, n, gananciaAdicional.data(), cargaAdicional.data(),
                                        periodico);
    for (int32_t i = 0; i < n; ++i) {
        const size_t h = static_cast<size_t>(i);
        cargaConduccion[h] = (1.0f - c1) * cargaConduccion[h] + c1 * gananciaConduccion[h];
        cargaDirecta_[h] = ((1.0f - c2) * cargaDirecta_[h] + c2 * directa_[h]) * k;
        cargaDifusa_[h] = ((1.0f - c2) * cargaDifusa_[h] + c2 * difusa_[h]) * k;
        cargaAdicional[h] = (1.0f - c1) * cargaAdicional[h] + c1 * gananciaAdicional[h];
    }
}

void Ventana::CargaTotalHoraria(int32_t, float* salida, int32_t n) {
    // Writes only as many hours as there are series; entries of salida beyond them stay untouched.
    // The loads are those left by the last weighting call.
    const int32_t m = std::min<int32_t>(n, static_cast<int32_t>(cargaConduccion.size()));
    for (int32_t i = 0; i < m; ++i) {
        const size_t h = static_cast<size_t>(i);
        salida[i] = cargaConduccion[h] + cargaDirecta_[h] + cargaDifusa_[h] + cargaAdicional[h];
    }
}

// ------------------------------------------------------------------ heat-balance forms

float Ventana::CoeficienteSuperficieInterior(float hce, float hre, float hci, float hri) {
    // The outer node is eliminated from the two-node balance, leaving hi + g he / (g + he) as the
    // coefficient of the inner temperature. With hi = 8, he = 25 and g = 10 that is 8 + 7.14 =
    // 15.14 W/m²K.
    float conductanciaArea = 0.0f;
    ConductanciaArea(&conductanciaArea);
    const double he = static_cast<double>(hce) + hre;
    const double hi = static_cast<double>(hci) + hri;
    const double g = ConductanciaNodos(UVentana(conductanciaArea), he, hi);
    return static_cast<float>(hi + g - g * g / (g + he));
}

// With the exterior at 0 and no sun, the outer node sits at g / (g + he) of the inner one; this is
// the mean of both nodes per degree of the inner. With g = 10 and he = 25 it is 0.5 × (1 + 0.286)
// = 0.643.
float Ventana::FactorTemperaturaMedia(float hce, float hre, float hci, float hri) {
    float conductanciaArea = 0.0f;
    ConductanciaArea(&conductanciaArea);
    const double he = static_cast<double>(hce) + hre;
    const double g = ConductanciaNodos(UVentana(conductanciaArea), he, static_cast<double>(hci) + hri);
    return static_cast<float>(0.5 * (1.0 + g / (g + he)));
}

float Ventana::TerminoIndependienteSuperficie(int32_t hora, int32_t codigo, float, float p4, float p5, float p6,
                                              float p7, float p8, float p9, float p10, float, float p12, float,
                                              float p14, float, float p16, float p17, uint8_t) {
    float conductanciaArea = 0.0f;
    ConductanciaArea(&conductanciaArea);
    // Exterior films are p9 and p10, with air p7 and radiant temperature p8; zone films are p16
    // and p17, with air p14.
    const double he = static_cast<double>(p9) + p10;
    const double g = ConductanciaNodos(UVentana(conductanciaArea), he, static_cast<double>(p16) + p17);
    // Share of the heat entering the outer node that reaches the inner one. The outer node's half
    // of the sun is therefore weighted by r and the inner half by 1, which gives the 0.5 (1 + r)
    // below.
    const double r = g / (g + he);
    const double s = SolarAbsorbidaHora(hora, codigo, p4, p5, p6, p12);
    return static_cast<float>(0.5 * (1.0 + r) * s + static_cast<double>(p16) * p14 +
                              r * (static_cast<double>(p9) * p7 + static_cast<double>(p10) * p8));
}

float Ventana::TemperaturaSuperficieInterior(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                             float p7, float p8, float p9, float p10, float p11, float p12,
                                             float p13, float p14, float p15, float p16, float p17, uint8_t marca) {
    // The numerator and the coefficient that divides it must be given the same four films, since
    // each derives the glass conductance from them on its own.
    const float x = TerminoIndependienteSuperficie(hora, codigo, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14,
                                                   p15, p16, p17, marca);
    // The inside surface's own coefficient (that of slot 1): the inner node
    // with its films and the glass path to the outer node.
    return x / CoeficienteSuperficieInterior(p9, p10, p16, p17);
}

// ------------------------------------------------------------------ direct method

void Ventana::AvanzarHistoria(float, float tb) { tRadInteriorSiguiente_ = tb; }

void Ventana::BalanceVentanaInstante(float* temperaturaExterior, float* temperaturaInterior, float interior) {
    // Solves glass and frame apart, each with its own temperatures, and averages them by area
    // share. The zone's radiant temperature is the one that AvanzarHistoria stored last, so that
    // call comes before this one in each step.
    const ValoresPorDefecto& d = Defectos();
    Global1::Comprobar(gExcitacion != nullptr, "Las ventanas necesitan la excitaci\xF3n exterior");
    // Actual returns the series of the surface selected last, a setting shared by all elements, so
    // the selection has to come directly before it.
    gExcitacion->SeleccionarSuperficie(Codigo(0));
    const SeriesExcitacion& e = gExcitacion->Actual();
    const int32_t horas = static_cast<int32_t>(e.hc.size());
    int32_t h = static_cast<int32_t>(instante);
    // An instant before the first hour or past the last one takes the nearest hour that exists.
    h = std::max(0, std::min(h, horas - 1));
    const size_t hh = static_cast<size_t>(h);

    const float hce = e.hc[hh];
    const float hre = e.hr[hh];
    // The glass solves its own balance with stored films, so they must be updated before
    // TemperaturasVidrio. The exterior pair belongs to the hour, the interior pair is the default.
    vidrio_->PonerCoeficientesPelicula(hce, hre, d.HCINT, d.HRINT);
    float tAireExt = e.temperaturaSeca[hh];
    float tRadExt = e.cieloEfectivo[hh];
    // Temperatures are interpolated inside the hour: at instant 10.25, with 8 degrees in hour 10
    // and 12 in hour 11, the air is at 9. Films and radiation keep the value of the hour. The last
    // hour has no successor and is held.
    if (h < horas - 1) {
        const float f = static_cast<float>(instante - h);
        tAireExt += (e.temperaturaSeca[hh + 1] - e.temperaturaSeca[hh]) * f;
        tRadExt += (e.cieloEfectivo[hh + 1] - e.cieloEfectivo[hh]) * f;
    }
    const float tAireInt = valorZonaDirecta;
    const float directa = e.directa[hh];
    const float difusa = e.difusa[hh];
    float toVidrio = 0.0f, tiVidrio = 0.0f;
    vidrio_->TemperaturasVidrio(e.angulo[hh], directa, difusa, tAireExt, tRadExt, interior, tAireInt,
                                tRadInteriorSiguiente_, toVidrio, tiVidrio);

    // The frame: its own conductance (not the capped transmittance) less the
    // films; a frame that conducts nothing leaves each face with its side.
    const double he = static_cast<double>(hce) + hre;
    const double hi = static_cast<double>(d.HCINT) + d.HRINT;
    double rf = std::numeric_limits<double>::infinity();
    // A frame of 2.0 W/m²K with films of 25 and 8 keeps 0.5 - 0.165 = 0.335. One of 7.0 would go
    // negative and is set to 0, which gives both its faces the same temperature. A conductance of
    // zero keeps the infinite resistance, handled apart in TemperaturasPlaca.
    if (marco_->conductancia > 0.0f) rf = std::max(0.0, 1.0 / marco_->conductancia - 1.0 / he - 1.0 / hi);
    double toMarco = 0.0, tiMarco = 0.0;
    TemperaturasPlaca(rf, he, hi, static_cast<double>(hce) * tAireExt + static_cast<double>(hre) * tRadExt,
                      static_cast<double>(d.HCINT) * tAireInt + static_cast<double>(d.HRINT) * tRadInteriorSiguiente_,
                      static_cast<double>(marco_->absortancia) * (directa + difusa),
                      static_cast<double>(marco_->absortancia) * interior, toMarco, tiMarco);
    *temperaturaExterior = static_cast<float>(fraccionMarco_ * toMarco + fraccionVidrio_ * toVidrio);
    *temperaturaInterior = static_cast<float>(fraccionMarco_ * tiMarco + fraccionVidrio_ * tiVidrio);
}

void Ventana::GananciaSolarTransmitida(float* salida) {
    Global1::Comprobar(gExcitacion != nullptr, "Las ventanas necesitan la excitaci\xF3n exterior");
    gExcitacion->SeleccionarSuperficie(Codigo(0));
    const SeriesExcitacion& e = gExcitacion->Actual();
    const int32_t horas = static_cast<int32_t>(e.directa.size());
    // The sun of the hour is taken whole, without interpolation. Unlike the hourly series, the
    // result is in W for the whole glass, not per m² of window.
    const int32_t h = std::max(0, std::min(static_cast<int32_t>(instante), horas - 1));
    const size_t hh = static_cast<size_t>(h);
    // A library glazing's transmittances are its own, not those of a clear
    // reference pane scaled by a shading coefficient (which it has not).
    const float factor = vidrioDeBiblioteca_ ? 1.0f : vidrio_->CoeficienteSombra();
    *salida = (vidrio_->Transmitancia() * e.directa[hh] + vidrio_->TransmitanciaDifusa() * e.difusa[hh]) * factor *
              areaVidrio_;
}

// ------------------------------------------------------------------ shading factors

GeometriaSombraVentana Ventana::Geometria() const {
    // Built anew on each call, so a width changed by AnadirArea is taken into account. A device is
    // switched off through its depth alone; its other dimensions are passed on as read.
    GeometriaSombraVentana g;
    g.nombre = nombre;
    g.ancho = ancho_;
    g.alto = alto_;
    // Only the devices that the window reader builds (positive depth and
    // width, or height for a fin) shade, here as in the traced geometry.
    const bool voladizo = voladizo_[2] > 0.0f && voladizo_[4] > 0.0f;
    const bool aletaIzq = aletaIzq_[2] > 0.0f && aletaIzq_[3] > 0.0f;
    const bool aletaDer = aletaDer_[2] > 0.0f && aletaDer_[3] > 0.0f;
    g.retranqueo = retranqueo_ > 0.0f ? retranqueo_ : 0.0f;
    g.voladizoD = voladizo ? voladizo_[2] : 0.0f;
    g.voladizoB = voladizo_[1];
    g.aletaIzqA = aletaIzq_[0];
    g.aletaIzqD = aletaIzq ? aletaIzq_[2] : 0.0f;
    g.aletaDerA = aletaDer_[0];
    g.aletaDerD = aletaDer ? aletaDer_[2] : 0.0f;
    g.inclinacion = inclinacion_;
    g.z0 = bandaInferior;
    g.z1 = bandaSuperior;
    return g;
}

// The element table sets the window's octant in its facade sector before it
// asks for the factors.
float Ventana::FactorSombraCorrelacion(float declinacion) {
    // The general parameters provide the latitude of the correlation.
    Global1::Comprobar(gGlobal2 != nullptr, "Las ventanas necesitan los par\xE1metros del c\xE1lculo");
    return sombra_ventana::FactorCorrelacion(Geometria(), sectorExcitacion, gGlobal2->latitud, declinacion);
}

// This form and the next differ only in the last argument; the geometry, the sector and the tables
// are handed on alike.
float Ventana::FactorSombraPonderado1(const float* x, const float* d, const float (*wt)[12], const float (*v)[12]) {
    return sombra_ventana::FactorPonderado(Geometria(), sectorExcitacion, x, d, wt, v, false);
}

float Ventana::FactorSombraPonderado2(const float* x, const float* d, const float (*wt)[12], const float (*v)[12]) {
    return sombra_ventana::FactorPonderado(Geometria(), sectorExcitacion, x, d, wt, v, true);
}

// In the methods from here on, the Media forms take arrays of values and the Punto forms a single
// one. They keep no state, so they may be called in any order once the geometry of the window is
// final.
float Ventana::SombraVoladizoMedia(const float* x, const float* d, const float* alfa, const float* w) {
    return sombra_ventana::VoladizoMedia(Geometria(), x, d, alfa, w);
}

float Ventana::SombraVoladizoPunto(float x, float d, float alfa) {
    return sombra_ventana::VoladizoPunto(Geometria(), x, d, alfa);
}

float Ventana::SombraObstaculo1Media(const float* x, const float* d) {
    return sombra_ventana::Obstaculo1Media(Geometria(), x, d);
}

// The angle is passed on unconverted, so it must come in the unit that the functions of
// sombra_ventana expect.
float Ventana::SombraObstaculo1Punto(float theta) { return sombra_ventana::Obstaculo1Punto(Geometria(), theta); }

float Ventana::SombraObstaculo2Media(const float* x, const float* d) {
    return sombra_ventana::Obstaculo2Media(Geometria(), x, d);
}

float Ventana::SombraObstaculo2Punto(float theta) { return sombra_ventana::Obstaculo2Punto(Geometria(), theta); }

float Ventana::SombraHorizonteMedia(const float* x, const float* d) {
    return sombra_ventana::HorizonteMedia(Geometria(), x, d);
}

float Ventana::SombraHorizontePunto(float theta) { return sombra_ventana::HorizontePunto(Geometria(), theta); }

float Ventana::SombraObstaculo3Media(const float* x, const float* d) {
    return sombra_ventana::Obstaculo3Media(Geometria(), x, d);
}

float Ventana::SombraObstaculo3Punto(float theta) { return sombra_ventana::Obstaculo3Punto(Geometria(), theta); }
