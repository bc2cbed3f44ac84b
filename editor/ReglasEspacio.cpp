#include "ReglasEspacio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>

#include "ModSupOr.h"
#include "Servicios.h"

namespace planvik {

// Each rule's outer bounds are those of what a stored case may hold, its
// inner ones those of what the engine takes (see ReglaReal).
const ReglaReal kReglaRenovaciones = {
    "El n\xFAmero de renovaciones de aire no es un n\xFAmero correcto",
    {"El n\xFAmero de renovaciones de aire debe ser mayor que cero", 0.0, false},
    {},
    {},
    // The air of the space replaced every 36 s: a dwelling's space is
    // ventilated by far less (and the engine takes no more).
    {"El n\xFAmero de renovaciones de aire no puede ser mayor que 100", 100.0}};
const ReglaReal kReglaSuperficieEspacio = {
    "La superficie del espacio no es un n\xFAmero correcto",
    {"La superficie del espacio no puede ser menor que {0.01} m\xB2", 0.01}};
const ReglaReal kReglaAltura = {"La altura del espacio no es un n\xFAmero correcto",
                                {"La altura del espacio no puede ser menor que {0.01} m", 0.01}};
// The decks make a face a wall 3 m high: its length is its area over 3 m,
// at least a few millimetres and at most the engine's 10 km.
const ReglaReal kReglaSuperficieCara = {
    "Alguna superficie no es un n\xFAmero correcto",
    {"La superficie del elemento debe ser positiva", 0.0, false},
    {},
    {"La superficie del elemento no puede ser menor que {0.01} m\xB2", 0.01},
    {"La superficie del elemento no puede ser mayor que 30000 m\xB2", 30000.0}};
const ReglaReal kReglaPorcentajeVentana = {
    "Alg\xFAn porcentaje acristalado no es un n\xFAmero correcto",
    {"El porcentaje acristalado debe ser positivo o nulo", 0.0},
    {"El porcentaje acristalado debe ser menor o igual que 100", 100.0}};
// A U of 0 is a perfect insulator. Below 0.05 W/m²K (a resistance of 20
// m²K/W, 60 cm of the library's insulation) no dwelling's element lies, and
// the engine's transfer functions of so slow a roof or floor lose their
// single precision. Above the films' own U no element lets heat through: the
// engine refuses such a glazing; an opaque element's U never reaches it above
// its layer set's own, and is held to the engine's bound of a U-VALUE.
const ReglaReal kReglaUMuro = {"Alg\xFAn U del muro no es un n\xFAmero correcto",
                               {"El U del muro debe ser mayor o igual que {0.05}", 0.0},
                               {},
                               {"El U del muro debe ser mayor o igual que {0.05}", 0.05},
                               {"El U del muro no puede ser mayor que 100", 100.0}};
const ReglaReal kReglaUVentana = {"Alg\xFAn U de la ventana no es un n\xFAmero correcto",
                                  {"El U de la ventana debe ser mayor o igual que {0.05}", 0.0},
                                  {},
                                  {"El U de la ventana debe ser mayor o igual que {0.05}", 0.05},
                                  {"El U de la ventana no puede ser mayor que {5.82}, el de las pel\xED" "culas de aire "
                                   "de sus caras sin vidrio",
                                   kUPeliculas}};
// A solar factor is the share of the incident sun that passes: above 1 the
// glazing would let in more than falls on it. The movable-shade factor is a
// fraction of the solar factor: a solar factor of 0 leaves it without a
// value, so the solar factor must be above 0.
const ReglaReal kReglaFactorSolar = {"Alg\xFAn factor solar no es un n\xFAmero correcto",
                                     {"El factor solar de la ventana debe ser mayor que cero", 0.0, false},
                                     {"El factor solar de la ventana no puede ser mayor que 1", 1.0}};
const ReglaReal kReglaSombraMovil = {
    "Alg\xFAn factor solar con elemento de sombra m\xF3vil no es un n\xFAmero correcto",
    {"El factor solar con elemento de sombra m\xF3vil es incorrecto", 0.0},
    {"El factor solar con elemento de sombra m\xF3vil es incorrecto", 1.0}};
const ReglaReal kReglaObstaculo = {"El valor no es un n\xFAmero correcto",
                                   {"Las dimensiones deben ser n\xFAmeros positivos", 0.0}};
// A window's own shading lies within the engine's 10 km, and so does the
// height of anything that stands before it; a remote obstacle may stand
// farther (a hill across a plain), but no farther than half the Earth's
// circumference.
namespace {
ReglaReal Obstaculo(const char* alto, double maximo) {
    ReglaReal r = kReglaObstaculo;
    r.altoCalculo = {alto, maximo};
    return r;
}
}  // namespace
const ReglaReal kReglaRetranqueo = Obstaculo("El retranqueo no puede ser mayor que 10000 m", 1e4);
const ReglaReal kReglaVoladizo = Obstaculo("El voladizo no puede ser mayor que 10000 m", 1e4);
const ReglaReal kReglaAlturaObstaculo = Obstaculo("La altura de un obst\xE1" "culo no puede ser mayor que 10000 m", 1e4);
const ReglaReal kReglaDistanciaObstaculo =
    Obstaculo("La distancia de un obst\xE1" "culo no puede ser mayor que 20000 km", 2e7);
// A window's leakage at 100 Pa: well-made ones let 3 m³/h per m², those of
// no class some 50; 1000 is a window left ajar.
const ReglaReal kReglaInfiltracion = {
    "El valor no es un n\xFAmero correcto",
    {"El valor debe ser positivo o nulo", 0.0},
    {},
    {},
    {"La infiltraci\xF3n no puede ser mayor que 1000 m\xB3/h.m\xB2 a 100 Pa", 1000.0}};

const char* const kMultiplicadorNoNumero = "El multiplicador no es un n\xFAmero correcto";

namespace {

// The area towards an unheated space is 0 when the space has none; the
// decks write none of it.
const ReglaReal kReglaSuperficieNoHabitable = {kReglaSuperficieCara.noNumero, {kReglaSuperficieCara.bajo.mensaje, 0.0}};
// A value that no form shows: the skylight factor of a face.
const ReglaReal kReglaNoNegativo = {"El valor no es un n\xFAmero correcto", {"El valor debe ser positivo o nulo", 0.0}};

// A value is stored in single precision, so its bound is taken in the same
// precision: a value typed as the bound (0.01, 5.82) stands at it, not a
// round-off below or above it.
bool Fuera(const Cota& c, float x, bool porAbajo) {
    if (!c.mensaje) return false;
    const float cota = static_cast<float>(c.valor);
    if (porAbajo) return c.admitida ? x < cota : x <= cota;
    return c.admitida ? x > cota : x >= cota;
}

// A bound's message, each number in it between braces ("{0.05}") written as
// the faces grid writes its numbers: two decimals, the regional separator.
std::string Mensaje(const Cota& c) {
    std::string r;
    for (const char* p = c.mensaje; *p; ++p) {
        const char* fin = *p == '{' ? std::strchr(p, '}') : nullptr;
        size_t leido = 0;
        const std::optional<double> cifra = fin ? LeerNumeroC(std::string(p + 1, fin), 0, &leido) : std::nullopt;
        if (!cifra || leido != static_cast<size_t>(fin - p - 1)) {
            r += *p;
            continue;
        }
        r += FormatoRegional(*cifra, 2);
        p = fin;
    }
    return r;
}

std::string ComprobarCotas(const ReglaReal& regla, float valor, bool deCalculo) {
    if (!std::isfinite(valor)) return regla.noNumero;
    // What a file may not hold first: its message is the one of the damage.
    if (Fuera(regla.bajo, valor, true)) return Mensaje(regla.bajo);
    if (Fuera(regla.alto, valor, false)) return Mensaje(regla.alto);
    if (deCalculo && Fuera(regla.bajoCalculo, valor, true)) return Mensaje(regla.bajoCalculo);
    if (deCalculo && Fuera(regla.altoCalculo, valor, false)) return Mensaje(regla.altoCalculo);
    return "";
}

}  // namespace

std::string Comprobar(const ReglaReal& regla, float valor) { return ComprobarCotas(regla, valor, true); }

std::string ComprobarArchivo(const ReglaReal& regla, float valor) { return ComprobarCotas(regla, valor, false); }

const ReglaReal& ReglaObstaculoDeFila(int k) {
    static const ReglaReal* const kReglas[11] = {
        &kReglaRetranqueo,         &kReglaVoladizo,        &kReglaVoladizo,           &kReglaDistanciaObstaculo,
        &kReglaAlturaObstaculo,    &kReglaDistanciaObstaculo, &kReglaAlturaObstaculo, &kReglaDistanciaObstaculo,
        &kReglaAlturaObstaculo,    &kReglaDistanciaObstaculo, &kReglaAlturaObstaculo};
    if (k < 0 || k > 10)
        throw std::out_of_range("ReglaObstaculoDeFila: la fila de obst\xE1" "culos " + std::to_string(k) +
                                " no existe (0 a 10)");
    return *kReglas[k];
}

float ComoReal(const std::optional<double>& v) { return v ? static_cast<float>(*v) : NAN; }

std::string ComprobarNombreEspacio(const std::string& nombre) {
    if (nombre.empty()) return "El espacio debe tener un nombre";
    if (nombre.find("..") != std::string::npos)
        return "El nombre del espacio no puede contener dos puntos seguidos (..): el motor de c\xE1lculo los lee "
               "como el fin de los datos del espacio";
    return "";
}

std::string ComprobarMultiplicador(long long multiplicador) {
    if (multiplicador > INT32_MAX) return kMultiplicadorNoNumero;
    if (multiplicador < 1) return "El multiplicador debe ser mayor o igual que 1";
    if (multiplicador > kMaximoMultiplicador)
        return "El multiplicador no puede ser mayor que " + std::to_string(kMaximoMultiplicador);
    return "";
}

std::string ComprobarNumeroCaras(long long caras) {
    if (caras < 1) return "El espacio no tiene caras";
    if (caras > kMaximoCaras) return "Un espacio no puede tener m\xE1s de " + std::to_string(kMaximoCaras) + " elementos";
    return "";
}

const std::vector<CampoReal>& CamposReales() {
    using E = TModSupOr;
    static const std::vector<CampoReal> kCampos = {
        {"renovacionesHora", &E::renovacionesHora, nullptr, &kReglaRenovaciones},
        {"superficie", &E::superficie, nullptr, &kReglaSuperficieEspacio},
        {"altura", &E::altura, nullptr, &kReglaAltura},
        {"longitud", nullptr, &E::longitud, &kReglaSuperficieCara},
        {"porcentajeVentana", nullptr, &E::porcentajeVentana, &kReglaPorcentajeVentana},
        {"UMuro", nullptr, &E::UMuro, &kReglaUMuro},
        {"UVentana", nullptr, &E::UVentana, &kReglaUVentana, true},
        {"gVentana", nullptr, &E::gVentana, &kReglaFactorSolar},
        {"FSV", nullptr, &E::FSV, &kReglaSombraMovil},
        {"ObsRet", nullptr, &E::ObsRet, &kReglaRetranqueo, true},
        {"ObsVolL", nullptr, &E::ObsVolL, &kReglaVoladizo, true},
        {"ObsVolD", nullptr, &E::ObsVolD, &kReglaVoladizo, true},
        {"ObsL1", nullptr, &E::ObsL1, &kReglaDistanciaObstaculo, true},
        {"ObsH1", nullptr, &E::ObsH1, &kReglaAlturaObstaculo, true},
        {"ObsL2", nullptr, &E::ObsL2, &kReglaDistanciaObstaculo, true},
        {"ObsH2", nullptr, &E::ObsH2, &kReglaAlturaObstaculo, true},
        {"ObsL3", nullptr, &E::ObsL3, &kReglaDistanciaObstaculo, true},
        {"ObsH3", nullptr, &E::ObsH3, &kReglaAlturaObstaculo, true},
        {"ObsL4", nullptr, &E::ObsL4, &kReglaDistanciaObstaculo, true},
        {"ObsH4", nullptr, &E::ObsH4, &kReglaAlturaObstaculo, true},
        {"INF", nullptr, &E::INF, &kReglaInfiltracion, true},
        {"FSI", nullptr, &E::FSI, &kReglaNoNegativo},
        {"porLuc", &E::porLuc, nullptr, &kReglaPorcentajeVentana},
        {"uCub", &E::uCub, nullptr, &kReglaUMuro},
        {"uLuc", &E::uLuc, nullptr, &kReglaUVentana, true},
        {"gLuc", &E::gLuc, nullptr, &kReglaFactorSolar},
        {"supNH", &E::supNH, nullptr, &kReglaSuperficieNoHabitable},
        {"uNH", &E::uNH, nullptr, &kReglaUMuro},
    };
    return kCampos;
}

bool ConHueco(const TModSupOr& e, size_t cara) {
    return cara < e.orientacion.size() && cara < e.porcentajeVentana.size() && AdmiteHueco(e.orientacion[cara]) &&
           e.porcentajeVentana[cara] > 0.0f;
}

float PorcentajeLucernario(const TModSupOr& e) {
    float porcentaje = e.porLuc;
    for (size_t i = 0; i < e.orientacion.size() && i < e.porcentajeVentana.size(); ++i)
        if (e.orientacion[i] == "Cubierta") porcentaje = e.porcentajeVentana[i];
    return porcentaje;
}

bool ConLucernario(const TModSupOr& e) {
    bool cubierta = e.esCubierta;
    for (size_t i = 0; i < e.orientacion.size() && i < e.porcentajeVentana.size(); ++i)
        if (e.orientacion[i] == "Cubierta") cubierta = true;
    return cubierta && PorcentajeLucernario(e) > 0.0f;
}

RectanguloLucernario Lucernario(float superficie, float anchoCubierta, float porcentaje) {
    float q = 0.01f * porcentaje;
    if (q > 0.9f) q = 0.9f;
    if (q < 0.05f) q = 0.05f;
    float ancho = std::sqrt(superficie * q), fondo = ancho;
    const float fondoCubierta = superficie / anchoCubierta;
    if (ancho > anchoCubierta || ancho > fondoCubierta) {
        ancho = anchoCubierta * std::sqrt(q);
        fondo = fondoCubierta * std::sqrt(q);
    }
    return {ancho, fondo};
}

namespace {

// A size the plan's message derives, to the digits that show it: the grid's
// two decimals, and more for a size below 0.1 until two significant digits
// show (0,0042 m rather than 0,00 m).
std::string CifraLegible(double x) {
    int decimales = 2;
    const double a = std::fabs(x);
    while (decimales < 12 && a > 0.0 && a < std::pow(10.0, 1 - decimales)) ++decimales;
    std::string texto = FormatoRegional(x, decimales);
    // A size that rounds up to the next power of ten (0.01 held in single
    // precision, 0.0099999998) shows no zeros past the second decimal:
    // «0,01», not «0,0100».
    const size_t separador = texto.find_last_not_of("0123456789");
    if (decimales > 2 && separador != std::string::npos)
        while (texto.size() > separador + 3 && texto.back() == '0') texto.pop_back();
    return texto;
}

}  // namespace

PosicionPlanta PosicionDelEspacio(int numero) {
    constexpr int kPorLinea = 401, kLineas = 101;
    const int k = std::max(numero, 1) - 1;
    const int enLinea = k % kPorLinea, linea = (k / kPorLinea) % kLineas;
    return {10.0f * static_cast<float>(enLinea) - 100.0f * static_cast<float>(linea),
            25.0f * static_cast<float>(enLinea)};
}

float AnchoDePlanta(const TModSupOr& e) {
    const float ancho = e.longitud.empty() ? 0.0f : e.longitud[0] / 3.0f;
    return ancho == 0.0f ? 10.0f : ancho;
}

std::vector<PosicionPlanta> PosicionesDeLasPlantas(const std::vector<TModSupOr>& espacios) {
    // Two edges lie along each other when their lines are within this of each
    // other (the engine joins edges within a centimetre) and they overlap by
    // more than it.
    constexpr double kJunto = 0.05, kPaso = 0.5;
    constexpr int kIntentos = 64;
    struct Borde {
        double linea, desde, hasta;
    };
    // The edges placed so far, by the metre their line falls in: x = const
    // (west and east sides) and y = const (south and north sides).
    std::map<long long, std::vector<Borde>> verticales, horizontales;
    auto metro = [](double v) { return static_cast<long long>(std::floor(v)); };
    auto choca = [&](const std::map<long long, std::vector<Borde>>& bordes, const Borde& b) {
        for (long long m = metro(b.linea - kJunto); m <= metro(b.linea + kJunto); ++m) {
            const auto it = bordes.find(m);
            if (it == bordes.end()) continue;
            for (const Borde& o : it->second)
                if (std::fabs(o.linea - b.linea) <= kJunto &&
                    std::min(o.hasta, b.hasta) - std::max(o.desde, b.desde) > kJunto)
                    return true;
        }
        return false;
    };
    std::vector<PosicionPlanta> r;
    r.reserve(espacios.size());
    for (size_t i = 0; i < espacios.size(); ++i) {
        const TModSupOr& e = espacios[i];
        // As the deck writer works them out, in single precision.
        const float ancho = AnchoDePlanta(e);
        const double w = ancho, f = e.superficie / ancho;
        PosicionPlanta p = PosicionDelEspacio(static_cast<int>(i) + 1);
        auto lados = [&](const PosicionPlanta& q) {
            const double x = q.x, y = q.y;
            return std::pair<std::array<Borde, 2>, std::array<Borde, 2>>{
                {{{x - w, y - f, y}, {x, y - f, y}}}, {{{y - f, x - w, x}, {y, x - w, x}}}};
        };
        // A plan that is not a rectangle of sizes is refused before any deck.
        if (std::isfinite(w) && std::isfinite(f) && w > 0.0 && f > 0.0) {
            const PosicionPlanta suya = p;
            bool aparte = false;
            for (int k = 0; k < kIntentos && !aparte; ++k) {
                const auto [v, h] = lados(p);
                aparte = !choca(verticales, v[0]) && !choca(verticales, v[1]) && !choca(horizontales, h[0]) &&
                         !choca(horizontales, h[1]);
                if (!aparte) p.x = static_cast<float>(static_cast<double>(suya.x) + kPaso * (k + 1));
            }
            // Plans stacked on one spot past the places there are: as placed.
            if (!aparte) p = suya;
            const auto [v, h] = lados(p);
            for (const Borde& b : v) verticales[metro(b.linea)].push_back(b);
            for (const Borde& b : h) horizontales[metro(b.linea)].push_back(b);
        }
        r.push_back(p);
    }
    return r;
}

bool EncierraSuperficie(float ancho, float fondo, int n) {
    // The sizes as the deck writes them and the engine reads them.
    auto escrito = [](float x) { return static_cast<double>(ComoReal(LeerNumeroC(FormatoF(x), 0))); };
    const double w = escrito(ancho), f = escrito(fondo);
    if (!(w > 0.0 && f > 0.0)) return false;
    // Placed at the space's offset (and turned), each coordinate rounds to
    // the nearest float: the area may change by some units of the last
    // place of the coordinates' size against the width, and against the
    // depth; four of each are left as margin, a share of the width that
    // only a narrow plan far from the first space notices.
    const PosicionPlanta p = PosicionDelEspacio(n);
    const double x = std::fabs(static_cast<double>(p.x)), y = std::fabs(static_cast<double>(p.y));
    const double ulp = std::ldexp(1.0, -23);
    const double holgura = 4.0 * ulp * ((x + w + 1e-6 * f) / w + (y + f + w) / f);
    return w * f * (1.0 - holgura) > 1e-6 * std::max(1.0, w * w + f * f);
}

std::optional<FalloEspacio> ComprobarPlanta(const TModSupOr& e, int numero) {
    const size_t n = std::min(static_cast<size_t>(std::max(e.NUMERO_CARAS, 0)), e.longitud.size());
    if (n == 0 || e.orientacion.size() < n) return std::nullopt;
    // As the deck writer works them out, in single precision.
    const float ancho = e.longitud[0] / 3.0f;
    if (!(ancho > 0.0f)) return std::nullopt;
    auto fondo = [&](float area) { return area / ancho; };
    // The message, composed only for a plan that fails: the area that gives
    // it (`deQue`: "del espacio", "de cubierta", "de suelo"), what would be
    // too deep, too shallow or too narrow, and what to revise.
    auto fallo = [&](const char* campo, int cara, const std::string& deQue, float area, const std::string& tendria,
                     const char* revise = "ambas superficies") {
        return FalloEspacio{campo, cara,
                            "Con una superficie " + deQue + " de " + CifraLegible(area) +
                                " m\xB2 sobre el elemento 1, de " + CifraLegible(e.longitud[0]) + " m\xB2 (" +
                                CifraLegible(ancho) + " m de largo a los 3 m de altura del c\xE1lculo), " + tendria +
                                ": revise " + revise,
                            true};
    };
    auto estrecho = [](const char* que, float a, float f, const char* genero) {
        return std::string(que) + " tendr\xED" "a " + CifraLegible(a) + " m de ancho y " + CifraLegible(f) +
               " m de fondo, tan estrech" + genero + " que el motor de c\xE1lculo l" + genero +
               " toma por una l\xEDnea (su superficie no pasa de la millon\xE9sima parte del cuadrado de su diagonal)";
    };
    // The plan is a polygon, which the engine refuses when it is too narrow
    // for its depth to enclose an area, and so is the skylight; the roof and
    // the floor on the ground are rectangles of a width and a height that
    // the engine lays on that polygon, bound only by its 10 km.
    const float f = fondo(e.superficie);
    if (f > kFondoMaximo)
        return fallo("superficie", 0, "del espacio", e.superficie, "la planta tendr\xED" "a m\xE1s de 10 km de fondo");
    if (f < kFondoMinimo)
        return fallo("superficie", 0, "del espacio", e.superficie,
                     "la planta tendr\xED" "a " + CifraLegible(f) + " m de fondo, menos de 10 cm");
    if (!EncierraSuperficie(ancho, f, numero))
        return fallo("superficie", 0, "del espacio", e.superficie, estrecho("la planta", ancho, f, "a"));
    if (ConLucernario(e)) {
        const RectanguloLucernario l = Lucernario(e.superficie, ancho, PorcentajeLucernario(e));
        if (!EncierraSuperficie(l.ancho, l.fondo, numero))
            return fallo("superficie", 0, "del espacio", e.superficie, estrecho("su lucernario", l.ancho, l.fondo, "o"),
                         "ambas superficies o el porcentaje acristalado de la cubierta");
    }
    for (size_t i = 0; i < n; ++i) {
        const std::string& o = e.orientacion[i];
        if ((o == "Cubierta" || o == "Suelo") && fondo(e.longitud[i]) > kFondoMaximo)
            return fallo("longitud", static_cast<int>(i) + 1, o == "Cubierta" ? "de cubierta" : "de suelo",
                         e.longitud[i], "la planta tendr\xED" "a m\xE1s de 10 km de fondo");
    }
    return std::nullopt;
}

bool EsMuroExterior(const std::string& o) { return o != "Cubierta" && AdmiteHueco(o); }

std::string ComprobarUAlcanzable(const std::string& o, float u, bool conSuelo, const TransmitanciasAlcanzables& a) {
    // The U and the bound as the grid writes them (two decimals): a U that
    // shows as the bound is reached, to the thickness's own millimetre.
    const std::optional<double> mostrado = LeerNumeroC(FormatoDecimales(static_cast<double>(u), 2), 0);
    auto mas = [&](float cota) {
        return cota > 0.0f && mostrado && *mostrado > std::round(static_cast<double>(cota) * 100.0) / 100.0 + 1e-9;
    };
    const std::string minimo = " ni con el menor aislante que se calcula (1 mm)";
    if (EsMuroExterior(o)) {
        if (mas(a.fachada))
            return "El U del muro no puede ser mayor que " + FormatoRegional(a.fachada, 2) +
                   ": la fachada calculada no llega a m\xE1s" + minimo;
        return "";
    }
    if (o != "Cubierta") return "";
    if (mas(a.cubierta))
        return "El U de la cubierta no puede ser mayor que " + FormatoRegional(a.cubierta, 2) +
               ": la cubierta calculada no llega a m\xE1s" + minimo;
    if (conSuelo && mas(a.suelo))
        return "El U de la cubierta no puede ser mayor que " + FormatoRegional(a.suelo, 2) +
               ": el suelo sobre el terreno, que toma el U de la cubierta, no llega a m\xE1s" + minimo;
    return "";
}

bool UCubiertaSinCara(const TModSupOr& e) {
    return !TieneCara(e.orientacion, e.NUMERO_CARAS, "Cubierta") &&
           (e.esCubierta || SobreElTerreno(e.orientacion, e.NUMERO_CARAS, e.esBaja));
}

std::string ComprobarUCubiertaSinCara(const TModSupOr& e, const TransmitanciasAlcanzables& alcance) {
    if (!UCubiertaSinCara(e)) return "";
    TransmitanciasAlcanzables a = alcance;
    if (!e.esCubierta) a.cubierta = 0.0f;
    return ComprobarUAlcanzable("Cubierta", e.uCub, SobreElTerreno(e.orientacion, e.NUMERO_CARAS, e.esBaja), a);
}

const char* EtiquetaDelCampo(const std::string& clave) {
    static const std::pair<const char*, const char*> kEtiquetas[] = {
        {"NOMBRE_USU", kEtiquetaNombre},
        {"superficie", kEtiquetaSuperficie},
        {"altura", kEtiquetaAltura},
        {"renovacionesHora", kEtiquetaRenovaciones},
        {"MULTIPLICADOR", kEtiquetaMultiplicador},
        {"condicionesOperacionales", kEtiquetaCondiciones}};
    for (const auto& [c, etiqueta] : kEtiquetas)
        if (clave == c) return etiqueta;
    return nullptr;
}

std::vector<FalloEspacio> FallosEspacio(const TModSupOr& e, int numero, const TransmitanciasAlcanzables* alcance) {
    std::vector<FalloEspacio> fallos;
    if (std::string m = ComprobarNumeroCaras(e.NUMERO_CARAS); !m.empty()) return {{"NUMERO_CARAS", 0, m}};
    const size_t n = static_cast<size_t>(e.NUMERO_CARAS);
    if (e.orientacion.size() < n) return {{"orientacion", 0, "Faltan caras en la lista"}};
    // A name the engine cannot read whole is one a case file may hold.
    if (const std::string nombre = QuitarComillasExteriores(e.NOMBRE_USU); !ComprobarNombreEspacio(nombre).empty())
        fallos.push_back({"NOMBRE_USU", 0, ComprobarNombreEspacio(nombre), !nombre.empty()});
    if (std::string m = ComprobarMultiplicador(e.MULTIPLICADOR); !m.empty())
        fallos.push_back({"MULTIPLICADOR", 0, m, e.MULTIPLICADOR > kMaximoMultiplicador});
    bool plantaLegible = true;
    const bool lucernario = ConLucernario(e);
    for (const CampoReal& c : CamposReales()) {
        // A glazing value binds to the calculation's bounds only where the
        // decks write glazing: a face without a window keeps its values.
        auto comprobar = [&](float x, int cara, bool conHueco) {
            std::string m = conHueco || !c.deHueco ? Comprobar(*c.regla, x) : ComprobarArchivo(*c.regla, x);
            if (m.empty()) return;
            fallos.push_back({c.clave, cara, m, ComprobarArchivo(*c.regla, x).empty()});
            if (c.regla == &kReglaSuperficieEspacio || c.regla == &kReglaSuperficieCara) plantaLegible = false;
        };
        if (c.valor) {
            comprobar(e.*c.valor, 0, lucernario);
            continue;
        }
        const std::vector<float>& v = e.*c.caras;
        if (v.size() < n) {
            fallos.push_back({c.clave, 0, "Faltan caras en la lista"});
            return fallos;
        }
        for (size_t i = 0; i < n; ++i) comprobar(v[i], static_cast<int>(i) + 1, ConHueco(e, i));
    }
    if (alcance) {
        // The roof's U and the floor's on the ground are the last roof
        // face's, else the stored one (the deck writer takes them so).
        const bool conSuelo = SobreElTerreno(e.orientacion, e.NUMERO_CARAS, e.esBaja);
        auto yaFalla = [&](const char* campo, int cara) {
            for (const FalloEspacio& f : fallos)
                if (f.campo == campo && f.cara == cara) return true;
            return false;
        };
        for (size_t i = 0; i < n; ++i) {
            const int cara = static_cast<int>(i) + 1;
            if (yaFalla("UMuro", cara)) continue;
            if (std::string m = ComprobarUAlcanzable(e.orientacion[i], e.UMuro[i], conSuelo, *alcance); !m.empty())
                fallos.push_back({"UMuro", cara, m, true});
        }
        if (!yaFalla("uCub", 0))
            if (std::string m = ComprobarUCubiertaSinCara(e, *alcance); !m.empty())
                fallos.push_back({"uCub", 0, m, true});
    }
    if (plantaLegible)
        if (auto f = ComprobarPlanta(e, numero)) fallos.push_back(*f);
    return fallos;
}

std::optional<FalloEspacio> ComprobarEspacio(const TModSupOr& e, int numero,
                                             const TransmitanciasAlcanzables* alcance) {
    std::vector<FalloEspacio> f = FallosEspacio(e, numero, alcance);
    if (f.empty()) return std::nullopt;
    return f.front();
}

}  // namespace planvik
