// The conduction model each layered wall uses, in every method, against the
// exact periodic response of its layers (the matrix method of ISO 13786,
// written here with the standard's real formulas in ξ = d/δ): steady
// conductance, and the transmittance and admittances at a day's and a
// year's period, for a table of constructions from the ordinary to those
// whose fitted transfer functions go wrong (thick brick, deep and light
// soils, light layers of long time constant, an air gap beside a heavy
// layer).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComprobacionConduccion.h"
#include "FiniteDifferences.h"
#include "FuncTran.h"
#include "Muro1D.h"
#include "Underground.h"

#include "EntornoMuroPrueba.h"

namespace {

using C = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;

struct Capa {
    const char* material;
    double d, k, rho, cp, r;  // r > 0: a resistance-only layer
};

struct Matriz2 {
    C m11, m12, m21, m22;
};

Matriz2 Por(const Matriz2& a, const Matriz2& b) {
    return {a.m11 * b.m11 + a.m12 * b.m21, a.m11 * b.m12 + a.m12 * b.m22, a.m21 * b.m11 + a.m22 * b.m21,
            a.m21 * b.m12 + a.m22 * b.m22};
}

// ISO 13786: δ = sqrt(λT/(πρc)), ξ = d/δ and the layer's heat transfer
// matrix from its real and imaginary parts; a resistance [[1, -R], [0, 1]].
Matriz2 MatrizCapa(const Capa& c, double T) {
    if (c.r > 0.0) return {1.0, -c.r, 0.0, 1.0};
    if (T <= 0.0) return {1.0, -c.d / c.k, 0.0, 1.0};
    const double delta = std::sqrt(c.k * T / (kPi * c.rho * c.cp));
    const double x = c.d / delta;
    const double ch = std::cosh(x), sh = std::sinh(x), co = std::cos(x), si = std::sin(x);
    const C z11(ch * co, sh * si);
    const C z12 = -delta / (2.0 * c.k) * C(sh * co + ch * si, ch * si - sh * co);
    const C z21 = -c.k / delta * C(sh * co - ch * si, sh * co + ch * si);
    return {z11, z12, z21, z11};
}

// Periodic admittances and transmittance (ISO: Y11 = -Z11/Z12, Y12 =
// -1/Z12, Y22 = -Z22/Z12), with films h1 and h2 when given (0: surface to
// surface). Layers from face 1.
struct Iso {
    C y11, y12, y22;
};
Iso Oraculo(const std::vector<Capa>& capas, double T, double h1 = 0.0, double h2 = 0.0) {
    Matriz2 z{1.0, 0.0, 0.0, 1.0};
    if (h1 > 0.0) z = Por({1.0, -1.0 / h1, 0.0, 1.0}, z);
    for (const Capa& c : capas) z = Por(MatrizCapa(c, T), z);
    if (h2 > 0.0) z = Por({1.0, -1.0 / h2, 0.0, 1.0}, z);
    return {-z.m11 / z.m12, -1.0 / z.m12, -z.m22 / z.m12};
}

// Enough figures that a film of a nanometre or a resistance of 1e-8 is
// written as itself.
std::string Numero(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.9g", v);
    return t;
}

std::string Deck(const std::vector<Capa>& capas) {
    std::string t = "NUM-HORAS = 8760\n";
    std::string materiales, espesores;
    int i = 0;
    for (const Capa& c : capas) {
        const std::string nombre = std::string("M") + std::to_string(++i) + " " + c.material;
        if (c.r > 0.0) {
            t += "\"" + nombre + "\" = MATERIAL\n   TYPE = RESISTANCE\n   RESISTANCE = " + Numero(c.r) + "\n   ..\n";
            espesores += std::string(espesores.empty() ? "" : ", ") + "&d";
        } else {
            t += "\"" + nombre + "\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = " + std::to_string(c.k) +
                 "\n   DENSITY = " + std::to_string(c.rho) + "\n   SPECIFIC-HEAT = " + std::to_string(c.cp) + "\n   ..\n";
            espesores += std::string(espesores.empty() ? "" : ", ") + Numero(c.d);
        }
        materiales += std::string(materiales.empty() ? "" : ", ") + "\"" + nombre + "\"";
    }
    t += "\"Capas\" = LAYERS\n   MATERIAL = ( " + materiales + " )\n   THICKNESS = ( " + espesores + " )\n   ..\n";
    t += "\"C\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas\"\n   ..\n";
    return t + MuroExterior("W", "C");
}

// The resistance layers as the model takes them (1 cm of a token capacity).
std::vector<Capa> ComoModelo(std::vector<Capa> capas) {
    for (Capa& c : capas)
        if (c.r > 0.0) c = {c.material, 0.01, 0.01 / c.r, 1.0, 1000.0, 0.0};
    return capas;
}

double Conductancia(const std::vector<Capa>& capas) {
    double r = 0.0;
    for (const Capa& c : capas) r += c.r > 0.0 ? c.r : c.d / c.k;
    return 1.0 / r;
}

// |modelo - exacto| / max(|exacto|, U).
double Error(C modelo, C exacto, double u) { return std::abs(modelo - exacto) / std::max(std::abs(exacto), u); }

std::vector<double> FlujoIndirecto(const ElementoCapas& muro, const std::vector<float>& ta, float h1, float h2);

// The hourly face-2 flux, by the wall's own conduction in the INDIRECTO
// form (FuncTran over the series or the modal model), for outdoor air at
// cos(2πt/T) and the zone at 0 °C, with films h1 and h2; its harmonic at
// the period over the last period of `periodos`.
C ArmonicoIndirecto(const Muro1D& muro, double T, int periodos, float h1, float h2) {
    const int porPeriodo = static_cast<int>(T / 3600.0);
    const int n = porPeriodo * periodos;
    std::vector<float> ta(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ta[static_cast<size_t>(i)] = static_cast<float>(std::cos(2.0 * kPi * i * 3600.0 / T));
    const std::vector<double> q = FlujoIndirecto(muro, ta, h1, h2);
    C s = 0.0;
    for (int i = n - porPeriodo; i < n; ++i) s += q[static_cast<size_t>(i)] * std::polar(1.0, -2.0 * kPi * i * 3600.0 / T);
    return 2.0 * s / double(porPeriodo);
}

// The same by the heat-balance methods' form (MATRICIAL, DIRECTO1): the
// surface balance on the wall's history terms, then one history step.
C ArmonicoBalance(Muro1D& muro, double T, int periodos, float h1, float h2) {
    const int porPeriodo = static_cast<int>(T / 3600.0);
    const int n = porPeriodo * periodos;
    muro.IniciarHistoria(0.0f, 0.0f);
    C s = 0.0;
    for (int i = 0; i < n; ++i) {
        const float ta = static_cast<float>(std::cos(2.0 * kPi * i * 3600.0 / T));
        float t1 = 0.0f, t2 = 0.0f;
        muro.TemperaturasSuperficiales(0.0f, h1, 0.0f, 0.0f, h2, 0.0f, 0.0f, ta, ta, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, 0.0f, &t1, &t2);
        float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
        muro.TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
        const double q2 = double(y0) * t1 + double(z0) * t2 + hb;
        muro.AvanzarHistoriaInversa(t1, t2);
        if (i >= n - porPeriodo) s += q2 * std::polar(1.0, -2.0 * kPi * i * 3600.0 / T);
    }
    return 2.0 * s / double(porPeriodo);
}

struct Caso {
    const char* nombre;
    std::vector<Capa> capas;
};

const Capa kLadrillo{"ladrillo", 0.12, 0.991, 2170, 1000, 0};
Capa Ladrillo(double d) { return {"ladrillo", d, 0.991, 2170, 1000, 0}; }

std::vector<Caso> Casos() {
    const std::vector<Capa> ejemplo{kLadrillo, {"mortero", 0.01, 1.3, 1900, 1000, 0}, {"eps", 0.03, 0.037, 20, 1450, 0},
                                    {"camara", 0, 0, 0, 0, 0.18}, {"hueco", 0.08, 0.49, 1200, 1000, 0},
                                    {"revoque", 0.015, 0.7, 1600, 1000, 0}};
    std::vector<Caso> c;
    c.push_back({"ordinario", ejemplo});
    for (double d : {0.8, 1.0, 1.2}) {
        std::vector<Capa> grueso = ejemplo;
        grueso[0] = Ladrillo(d);
        c.push_back({d == 1.2 ? "ladrillo_1_2m" : (d == 1.0 ? "ladrillo_1_0m" : "ladrillo_0_8m"), grueso});
    }
    c.push_back({"suelo_defecto", {{"suelo", 1.0, 2.0, 2000, 1000, 0}, {"hormigon", 0.15, 1.63, 2400, 1000, 0}}});
    c.push_back({"suelo_profundo", {{"suelo", 3.0, 2.0, 2000, 1000, 0}, {"hormigon", 0.15, 1.63, 2400, 1000, 0}}});
    c.push_back({"suelo_arcilla", {{"suelo", 1.0, 1.0, 2000, 1000, 0}, {"hormigon", 0.15, 1.63, 2400, 1000, 0}}});
    c.push_back({"suelo_ligero", {{"suelo", 1.0, 0.5, 1500, 1000, 0}, {"hormigon", 0.15, 1.63, 2400, 1000, 0}}});
    c.push_back({"suelo_pesado", {{"suelo", 1.0, 2.0, 2000, 3000, 0}, {"hormigon", 0.15, 1.63, 2400, 1000, 0}}});
    c.push_back({"yeso_1m", {{"yeso", 1.0, 0.25, 900, 1000, 0}}});
    c.push_back({"eps_1m", {kLadrillo, {"eps", 1.0, 0.037, 20, 1450, 0}, {"yeso", 0.0125, 0.25, 900, 1000, 0}}});
    c.push_back({"camara_y_pesado", {Ladrillo(0.5), {"camara", 0, 0, 0, 0, 0.18}, kLadrillo}});
    return c;
}

// Tolerances against the exact response, relative to max(|exact|, U): the
// steady state 0.1 %, a year 2 % (the modal model's 1 % and the fit's 1 %),
// a day 15 %: there the hourly step and the node grid alone cost about 4 %
// of the admittance of an ordinary wall and 10 % beside a metre of
// insulation, in every method alike.
double Tolerancia(double T) { return T == 0.0 ? 0.001 : (T == conduccion::kPeriodoDia ? 0.15 : 0.02); }

// Sheets and foils of metal, 10 µm to 5 mm and up to 400 W/mK, on either
// face, inside, and on light and heavy layers.
std::vector<Caso> CasosMetal() {
    const Capa eps{"eps", 0.1, 0.037, 20, 1450, 0}, lana{"lana", 0.05, 0.04, 40, 1030, 0},
        yeso{"yeso", 0.0125, 0.25, 900, 1000, 0}, hormigon{"hormigon", 0.3, 2.3, 2300, 1000, 0};
    auto acero = [](double d) { return Capa{"acero", d, 50, 7800, 450, 0}; };
    auto aluminio = [](double d) { return Capa{"aluminio", d, 200, 2700, 880, 0}; };
    const Capa cobre{"cobre", 0.005, 400, 8900, 385, 0};
    const Capa medioEps{"eps", 0.05, 0.037, 20, 1450, 0};
    return {{"sandwich_acero_eps", {acero(0.0005), eps, acero(0.0005)}},
            {"sandwich_3mm", {acero(0.003), eps, acero(0.003)}},
            {"chapa_lana_yeso", {acero(0.0007), lana, yeso}},
            {"chapa_interior", {yeso, lana, acero(0.0007)}},
            {"lamina_sobre_hormigon", {aluminio(1e-5), hormigon}},
            {"laminas_ambas_caras", {aluminio(1e-5), hormigon, aluminio(1e-5)}},
            {"cobre_5mm_sobre_eps", {cobre, eps}},
            {"chapa_y_lamina", {acero(0.0005), aluminio(1e-5), eps}},
            {"chapa_dentro_eps", {medioEps, acero(0.0005), medioEps}},
            {"lamina_dentro_hormigon", {hormigon, aluminio(1e-5), hormigon}}};
}

// Surface to surface, the model each wall conducts with (its series, or its
// modal model where the series stray) holds the exact response.
void ModeloContraIso(const std::vector<Caso>& casos) {
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EntornoMuro e(std::string("iso_") + caso.nombre, Deck(caso.capas));
        auto muro = e.Muro("\"W\"");
        const std::vector<Capa> capas = ComoModelo(caso.capas);
        const double u = Conductancia(caso.capas);
        EXPECT_NEAR(muro->Conductancia(), u, 1e-4 * u);
        for (double T : {0.0, conduccion::kPeriodoDia, conduccion::kPeriodoAnio}) {
            SCOPED_TRACE(T);
            const Iso iso = Oraculo(capas, T);
            conduccion::Respuesta r;
            if (muro->ConduccionModal())
                r = conduccion::RespuestaModelo(*muro->ModeloTermico(), T);
            else
                r = conduccion::RespuestaCtf(muro->NumeroTerminos(), muro->SerieX().data(), muro->SerieY().data(),
                                             muro->SerieZ().data(), muro->SerieQ().data(), 3600.0, T);
            const double tol = Tolerancia(T);
            EXPECT_LT(Error(r.x, -iso.y11, u), tol);
            EXPECT_LT(Error(r.y, iso.y12, u), tol);
            EXPECT_LT(Error(r.z, -iso.y22, u), tol);
        }
    }
}

// Air to air, through the films, as each method runs the wall hour by hour:
// the periodic flux into the zone matches the exact transmittance with the
// films at a day's and a year's period.
void MetodosContraIso(const std::vector<Caso>& casos) {
    const float h1 = 24.63f, h2 = 7.63f;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EntornoMuro e(std::string("iso_h_") + caso.nombre, Deck(caso.capas));
        auto muro = e.Muro("\"W\"");
        const double u = 1.0 / (1.0 / h1 + 1.0 / h2 + 1.0 / Conductancia(caso.capas));
        for (auto [T, periodos] : {std::pair<double, int>{conduccion::kPeriodoDia, 120},
                                   std::pair<double, int>{conduccion::kPeriodoAnio, 4}}) {
            SCOPED_TRACE(T);
            // Flux into the zone = flux leaving face 2: the exact Y12 through the films.
            const C exacto = Oraculo(ComoModelo(caso.capas), T, h1, h2).y12;
            EXPECT_LT(Error(ArmonicoIndirecto(*muro, T, periodos, h1, h2), exacto, u), Tolerancia(T));
            EXPECT_LT(Error(ArmonicoBalance(*muro, T, periodos, h1, h2), exacto, u), Tolerancia(T));
        }
    }
}

}  // namespace

TEST(ConduccionPeriodica, ModeloDelMuroContraIso13786) { ModeloContraIso(Casos()); }

// A sheet or foil of metal (a node of 1e5 to 1e8 W/m²K beside a U of about
// 1) on a face, inside, or on both faces: the wall runs, and its model and
// both forms of the methods hold the exact response.
TEST(ConduccionPeriodica, ChapasYLaminasMetalicasContraIso13786) {
    ModeloContraIso(CasosMetal());
    MetodosContraIso(CasosMetal());
}

// The engine's own exact response is the standard's.
TEST(ConduccionPeriodica, RespuestaExactaDeLasCapas) {
    for (const Caso& caso : Casos()) {
        SCOPED_TRACE(caso.nombre);
        std::vector<CapaMuro> capas;
        for (const Capa& c : ComoModelo(caso.capas)) {
            CapaMuro m;
            m.espesor = static_cast<float>(c.d);
            m.conductividad = static_cast<float>(c.k);
            m.densidad = static_cast<float>(c.rho);
            m.calorEspecifico = static_cast<float>(c.cp);
            capas.push_back(m);
        }
        for (double T : {0.0, conduccion::kPeriodoDia, conduccion::kPeriodoAnio}) {
            const Iso iso = Oraculo(ComoModelo(caso.capas), T);
            const conduccion::Respuesta r = conduccion::RespuestaCapas(capas, T);
            const double u = Conductancia(caso.capas);
            EXPECT_LT(Error(r.x, -iso.y11, u), 1e-5);
            EXPECT_LT(Error(r.y, iso.y12, u), 1e-5);
            EXPECT_LT(Error(r.z, -iso.y22, u), 1e-5);
        }
    }
}

TEST(ConduccionPeriodica, MetodosHoraAHoraContraIso13786) { MetodosContraIso(Casos()); }

namespace {

// What a wall of each kind conducts into the zone, hour by hour, by both
// forms of the methods, for outdoor air at ta (face 1, film h1) and the zone
// at 0 °C (face 2, film h2): the INDIRECTO form (FuncTran over the series
// or the modal model, as the element's own slot runs it) and the
// heat-balance form of MATRICIAL and DIRECTO1 (surface balance on the
// history terms, then one history step).
std::vector<double> FlujoIndirecto(const ElementoCapas& muro, const std::vector<float>& ta, float h1, float h2) {
    const int n = static_cast<int>(ta.size());
    const size_t m = ta.size();
    std::vector<float> cero(m, 0.0f), hc1(m, h1), hc2(m, h2), q(m);
    FuncTran f(n, 6, 24, "W");
    if (muro.ConduccionModal())
        f.PonerModelo(*muro.ModeloTermico());
    else
        f.PonerCoeficientes(muro.NumeroTerminos(), muro.SerieX().data(), muro.SerieY().data(), muro.SerieZ().data(),
                            muro.SerieQ().data());
    f.PonerAbsortanciasConstantes(0.6f, 0.6f);
    f.PonerPeliculas(hc1.data(), cero.data(), hc2.data(), cero.data());
    f.PonerExcitaciones(n, cero.data(), cero.data(), ta.data(), ta.data(), cero.data(), cero.data(), cero.data(),
                        cero.data());
    f.Calcular(0);
    f.ResultadoCara2(q.data());
    return std::vector<double>(q.begin(), q.end());
}

std::vector<double> FlujoBalance(ElementoCapas& muro, const std::vector<float>& ta, float h1, float h2) {
    muro.IniciarHistoria(0.0f, 0.0f);
    std::vector<double> q;
    for (float t : ta) {
        float t1 = 0.0f, t2 = 0.0f;
        muro.TemperaturasSuperficiales(0.0f, h1, 0.0f, 0.0f, h2, 0.0f, 0.0f, t, t, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, 0.0f, &t1, &t2);
        float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
        muro.TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
        q.push_back(double(y0) * t1 + double(z0) * t2 + hb);
        muro.AvanzarHistoriaInversa(t1, t2);
    }
    return q;
}

// Component of period T (0: the mean) of the last year of an hourly series.
C Componente(const std::vector<double>& q, double T) {
    const size_t anio = 8760, n = q.size();
    C s = 0.0;
    for (size_t i = n - anio; i < n; ++i)
        s += q[i] * (T > 0.0 ? std::polar(1.0, -2.0 * kPi * double(i) * 3600.0 / T) : C(1.0));
    return (T > 0.0 ? 2.0 : 1.0) * s / double(anio);
}

// An element to check: the layers its model holds, from face 1, and how to
// build it.
struct ElementoPrueba {
    std::string nombre;
    std::vector<Capa> capas;
    std::function<std::unique_ptr<ElementoCapas>(EntornoMuro&)> construir;
};

std::vector<ElementoPrueba> ElementosDeCadaClase() {
    std::vector<ElementoPrueba> v;
    for (const Caso& c : Casos())
        v.push_back({c.nombre, c.capas,
                     [](EntornoMuro& e) -> std::unique_ptr<ElementoCapas> { return e.Muro("\"W\""); }});
    // The partition the building puts between two spaces, from the defaults'
    // values: 0.11 m of 0.494 W/mK, 1113 kg/m³, 1000 J/kgK.
    v.push_back({"particion", {{"tabique", 0.11, 0.494, 1113, 1000, 0}},
                 [](EntornoMuro&) -> std::unique_ptr<ElementoCapas> {
                     const float areas[2] = {10.0f, 10.0f};
                     const int32_t codigos[2] = {-1, -2};
                     return std::make_unique<Muro1D>(1, 2, areas, codigos);
                 }});
    // A floor on the ground between two spaces (so that its layers conduct as
    // they are): the defaults' soil layer, 1 m of 2 W/mK, 2000 kg/m³ and
    // 1000 J/kgK, or 3 m of it, under 4 cm of insulation and 20 cm of
    // concrete.
    for (double l : {1.0, 3.0})
        v.push_back({l == 1.0 ? "suelo_1m" : "suelo_3m",
                     {{"suelo", l, 2.0, 2000, 1000, 0}, {"aislante", 0.04, 0.04, 30, 1400, 0},
                      {"hormigon", 0.2, 2.0, 2400, 1000, 0}},
                     [l](EntornoMuro& e) -> std::unique_ptr<ElementoCapas> {
                         e.defectos->GROUND_L = static_cast<float>(l);
                         const float valores[2] = {10.0f, 4.0f};
                         const int32_t codigos[2] = {-1, -2};
                         return std::make_unique<Underground>("\"Suelo\"", 2, valores, codigos, 2.7f, 0.0f, 1);
                     }});
    return v;
}

const char* kSuelo =
    "\"Aislante\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.04\n   THICKNESS = 0.04\n"
    "   DENSITY = 30\n   SPECIFIC-HEAT = 1400\n   ..\n"
    "\"Hormigon\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 2.0\n   THICKNESS = 0.2\n"
    "   DENSITY = 2400\n   SPECIFIC-HEAT = 1000\n   ..\n"
    "\"Capas suelo\" = LAYERS\n   MATERIAL = ( \"Aislante\", \"Hormigon\" )\n   ..\n"
    "\"Piso\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas suelo\"\n   ..\n"
    "\"Suelo\" = UNDERGROUND-WALL\n   CONSTRUCTION = \"Piso\"\n   ..\n";

}  // namespace

// EIGENRATIO only chooses the modes the transfer functions are fitted with:
// whatever it keeps, every kind of layered element (walls, roofs and
// interior walls alike, the automatic partition, a floor on the ground with
// its soil layer) conducts the exact steady conductance of its layers and
// films, 1/(1/h1 + Σ d/k + R + 1/h2), and the exact yearly and daily
// response, by both forms of the methods. Outdoor air at 1 + cos(year) +
// cos(day) °C over four years: the last year's mean, yearly and daily
// components of the flux into the zone.
TEST(ConduccionPeriodica, CualquierEigenratioGuardaLaConductanciaDeLasCapas) {
    const float h1 = 25.0f, h2 = 7.69f;
    const size_t horas = 4 * 8760;
    std::vector<float> ta(horas);
    for (size_t i = 0; i < horas; ++i)
        ta[i] = static_cast<float>(1.0 + std::cos(2.0 * kPi * double(i) / 8760.0) +
                                   std::cos(2.0 * kPi * double(i) / 24.0));
    for (const ElementoPrueba& el : ElementosDeCadaClase()) {
        SCOPED_TRACE(el.nombre);
        const double u = 1.0 / (1.0 / h1 + 1.0 / Conductancia(el.capas) + 1.0 / h2);
        for (float relacion : {0.5f, 1.0f, 50.0f, 1e3f, 1e6f}) {
            SCOPED_TRACE(relacion);
            EntornoMuro e("eigenratio_" + el.nombre, Deck(el.capas) + kSuelo);
            e.defectos->EIGENRATIO = relacion;
            std::unique_ptr<ElementoCapas> muro = el.construir(e);
            for (bool balance : {false, true}) {
                SCOPED_TRACE(balance ? "MATRICIAL" : "INDIRECTO");
                const std::vector<double> q =
                    balance ? FlujoBalance(*muro, ta, h1, h2) : FlujoIndirecto(*muro, ta, h1, h2);
                EXPECT_NEAR(Componente(q, 0.0).real(), u, 1e-3 * u);
                for (double T : {conduccion::kPeriodoDia, conduccion::kPeriodoAnio}) {
                    SCOPED_TRACE(T);
                    const C exacto = Oraculo(ComoModelo(el.capas), T, h1, h2).y12;
                    EXPECT_LT(Error(Componente(q, T), exacto, u), Tolerancia(T));
                }
            }
        }
    }
}

// A layer that not even the modal model can hold (100 m of brick: its grid
// of at most 150 nodes misses the yearly wave) is refused when the wall is
// built, naming the wall, the construction, the layer and what to change.
TEST(ConduccionPeriodica, CapaSinModeloSeRechazaPorNombre) {
    EntornoMuro e("iso_sin_modelo", Deck({{"ladrillo", 100.0, 0.991, 2170, 1000, 0}}));
    const std::string m = MensajeFatal([&] { e.Muro("\"W\""); });
    for (const char* parte : {"El modelo de conducci\xF3n del elemento \"W\" (CONSTRUCTION \"C\") no reproduce sus capas",
                              "ISO 13786",
                              "La capa 1 (MATERIAL \"M1 ladrillo\", THICKNESS = 100 m) de LAYERS \"Capas\"",
                              "reduzca su espesor", "(el valor 1 de THICKNESS en ", "casa.inp"})
        EXPECT_NE(m.find(parte), std::string::npos) << parte << "\n" << m;
}

// Below the hour the direct method's walls conduct by their modal model
// stepped at TIME-STEP, so the model is held to the layers there too, and in
// every wall of a deck: two 15 m layers of brick (150 nodes a layer, each
// some ten centimetres against a day's penetration depth of eleven) are
// refused at 900 and 300 s as at the hour, as the second wall built, by
// their name and where their thicknesses are written. Every class of
// element that runs at the hour builds at 900, 300 and 60 s.
TEST(ConduccionPeriodica, ElModeloSeCompruebaEnCadaMuroYCadaPaso) {
    const std::string lenta =
        "\"Capas lentas\" = LAYERS\n   MATERIAL = ( \"M1 ladrillo\", \"M1 ladrillo\" )\n"
        "   THICKNESS = ( 15, 15 )\n   ..\n"
        "\"Lenta\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas lentas\"\n   ..\n" +
        MuroExterior("W2", "Lenta");
    const struct {
        int32_t metodo;
        float paso;
    } pasos[] = {{Global2::INDIRECTO, 3600.0f}, {Global2::DIRECTO1, 900.0f}, {Global2::DIRECTO1, 300.0f}};
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        EntornoMuro e("paso_" + std::to_string(int(p.paso)), Deck({kLadrillo}) + lenta);
        e.global2->metodoCalculo = p.metodo;
        e.global2->pasoTiempo = p.paso;
        EXPECT_EQ(MensajeFatal([&] { e.Muro("\"W\""); }), "<sin error>");
        const std::string m = MensajeFatal([&] { e.Muro("\"W2\""); });
        for (const char* parte : {"del elemento \"W2\" (CONSTRUCTION \"Lenta\") no reproduce sus capas",
                                  "en el per\xEDodo de un d\xED" "a",
                                  "La capa 1 (MATERIAL \"M1 ladrillo\", THICKNESS = 15 m) de LAYERS \"Capas lentas\"",
                                  "el espesor de las capas 1 y 2 (los valores 1 y 2 de THICKNESS en ",
                                  "LAYERS \"Capas lentas\")."})
            EXPECT_NE(m.find(parte), std::string::npos) << parte << "\n" << m;
    }
    for (float paso : {900.0f, 300.0f, 60.0f})
        for (const ElementoPrueba& el : ElementosDeCadaClase()) {
            SCOPED_TRACE(el.nombre + " a " + std::to_string(int(paso)) + " s");
            EntornoMuro e("sub_" + el.nombre + "_" + std::to_string(int(paso)), Deck(el.capas) + kSuelo);
            e.global2->metodoCalculo = Global2::DIRECTO1;
            e.global2->pasoTiempo = paso;
            EXPECT_EQ(MensajeFatal([&] { el.construir(e); }), "<sin error>");
        }
}

// Under a floor the soil comes first among the model's layers, yet a
// construction layer is named by its place in its LAYERS object, and a
// thickness the list does not give by its MATERIAL, where it is written.
TEST(ConduccionPeriodica, ElRechazoBajoElSueloNombraLaCapaDeSuLayers) {
    std::string deck = kSuelo;
    const std::string espesor = "   THICKNESS = 0.2\n";
    deck.replace(deck.find(espesor), espesor.size(), "   THICKNESS = 100\n");
    EntornoMuro e("suelo_hormigon_100m", Deck({kLadrillo}) + deck);
    const float valores[2] = {10.0f, 4.0f};
    const int32_t codigos[2] = {-1, -2};
    const std::string m = MensajeFatal([&] { Underground u("\"Suelo\"", 2, valores, codigos, 2.7f, 0.0f, 1); });
    for (const char* parte : {"La capa 2 (MATERIAL \"Hormigon\", THICKNESS = 100 m) de LAYERS \"Capas suelo\"",
                              "; reduzca su espesor a ", "m como mucho (THICKNESS de ", "MATERIAL \"Hormigon\")."})
        EXPECT_NE(m.find(parte), std::string::npos) << parte << "\n" << m;
}

// A soil kilometres deep is thousands of penetration depths thick at a
// year's period: its exact response is that of a half-space (the admittance
// of 100 m, nothing through), not inf/inf, and its refusal gives a finite
// deviation.
TEST(ConduccionPeriodica, SueloDeKilometrosRespuestaFinitaYRechazo) {
    auto suelo = [](float l) {
        CapaMuro m;
        m.espesor = l;
        m.conductividad = 2.0f;
        m.densidad = 2000.0f;
        m.calorEspecifico = 1000.0f;
        return std::vector<CapaMuro>{m};
    };
    for (double T : {conduccion::kPeriodoDia, conduccion::kPeriodoAnio}) {
        const conduccion::Respuesta hondo = conduccion::RespuestaCapas(suelo(10000.0f), T);
        const conduccion::Respuesta cien = conduccion::RespuestaCapas(suelo(100.0f), T);
        EXPECT_LT(std::abs(hondo.x - cien.x), 1e-9 * std::abs(cien.x)) << T;
        EXPECT_LT(std::abs(hondo.z - cien.z), 1e-9 * std::abs(cien.z)) << T;
        EXPECT_EQ(hondo.y, C(0.0)) << T;
    }

    EntornoMuro e("iso_suelo_10km", Deck({kLadrillo}) + kSuelo);
    e.defectos->GROUND_L = 10000.0f;
    const float valores[2] = {10.0f, 4.0f};
    const int32_t codigos[2] = {-1, -2};
    const std::string m = MensajeFatal([&] { Underground u("\"Suelo\"", 2, valores, codigos, 2.7f, 0.0f, 1); });
    const size_t p = m.find("se aparta un ");
    ASSERT_NE(p, std::string::npos) << m;
    EXPECT_TRUE(std::isfinite(std::strtod(m.c_str() + p + 13, nullptr))) << m;
    EXPECT_NE(m.find("reduzca GROUND-L"), std::string::npos) << m;
}

// Each refusal's advice, followed as printed, makes the wall run: the
// number is read from the message and the wall built again with it.
// Thickness alone will not mend 4 × 25 m of brick layer by layer (both
// faces are too thick for a day's wave), so one bound covers every layer.
TEST(ConduccionPeriodica, ElConsejoDelRechazoSeguidoHaceCorrerElMuro) {
    struct Rechazo {
        const char* nombre;
        std::vector<Capa> capas;
        float sueloL;  // > 0: the soil's GROUND-L, the ground-contact wall built
        const char* consejo;
    };
    const Capa pelicula{"pelicula", 1e-9, 0.037, 20, 1450, 0};
    const std::vector<Rechazo> casos{
        {"ladrillo_100m", {Ladrillo(100.0)}, 0.0f, "; reduzca su espesor a "},
        {"ladrillo_4x25m", {Ladrillo(25.0), Ladrillo(25.0), Ladrillo(25.0), Ladrillo(25.0)}, 0.0f, "; reduzca a "},
        {"suelo_10km", {kLadrillo}, 10000.0f, "; reduzca GROUND-L a "},
        {"pelicula_1nm", {kLadrillo, pelicula, kLadrillo}, 0.0f, "como material RESISTANCE (e/k = "},
    };
    auto construir = [](const std::string& nombre, const std::vector<Capa>& capas, float sueloL) {
        return MensajeFatal([&] {
            EntornoMuro e(nombre, Deck(capas) + kSuelo);
            if (sueloL > 0.0f) {
                e.defectos->GROUND_L = sueloL;
                const float valores[2] = {10.0f, 4.0f};
                const int32_t codigos[2] = {-1, -2};
                Underground u("\"Suelo\"", 2, valores, codigos, 2.7f, 0.0f, 1);
            } else {
                e.Muro("\"W\"");
            }
        });
    };
    for (const Rechazo& r : casos) {
        SCOPED_TRACE(r.nombre);
        const std::string m = construir(std::string("consejo_") + r.nombre, r.capas, r.sueloL);
        const size_t p = m.find(r.consejo);
        ASSERT_NE(p, std::string::npos) << m;
        const double valor = std::strtod(m.c_str() + p + std::strlen(r.consejo), nullptr);
        ASSERT_GT(valor, 0.0) << m;
        const size_t desvio = m.find("se aparta un ");
        if (desvio != std::string::npos) {
            EXPECT_TRUE(std::isfinite(std::strtod(m.c_str() + desvio + 13, nullptr))) << m;
        }

        std::vector<Capa> capas = r.capas;
        float sueloL = r.sueloL;
        const size_t lista = m.find("el espesor de las capas ");
        size_t capa = m.find("apa ");
        while (capa != std::string::npos && !std::isdigit(static_cast<unsigned char>(m[capa + 4])))
            capa = m.find("apa ", capa + 1);
        if (r.sueloL > 0.0f) {
            sueloL = static_cast<float>(valor);
        } else if (lista != std::string::npos) {
            const char* c = m.c_str() + lista + std::strlen("el espesor de las capas ");
            for (char* fin = nullptr;; c = fin) {
                while (*c == ',' || *c == ' ' || *c == 'y') ++c;
                const long n = std::strtol(c, &fin, 10);
                if (fin == c) break;
                ASSERT_TRUE(n >= 1 && size_t(n) <= capas.size()) << m;
                capas[size_t(n) - 1].d = valor;
            }
        } else {
            ASSERT_NE(capa, std::string::npos) << m;
            const size_t n = std::strtoul(m.c_str() + capa + 4, nullptr, 10);
            ASSERT_TRUE(n >= 1 && n <= capas.size()) << m;
            if (std::string(r.consejo).find("RESISTANCE") != std::string::npos)
                capas[n - 1] = {"resistencia", 0.0, 0.0, 0.0, 0.0, valor};
            else
                capas[n - 1].d = valor;
        }
        EXPECT_EQ(construir(std::string("seguido_") + r.nombre, capas, sueloL), "<sin error>") << m;
    }
}

// The refusal names the slowest layer, of the longest time constant ρc·d²/k,
// wherever it stands in its LAYERS and whether or not it is the thickest:
// 100 m of brick behind 10 cm of it (2.19e10 s, 2.53e5 days), and 70 m of
// wood (500 kg/m³, 1600 J/kgK, 0.13 W/mK: 3.02e10 s, 3.49e5 days) before or
// after 100 m of brick, slower though thinner.
TEST(ConduccionPeriodica, ElRechazoNombraLaCapaMasLenta) {
    const Capa ladrillo{"ladrillo", 100.0, 0.991, 2170, 1000, 0}, madera{"madera", 70.0, 0.13, 500, 1600, 0};
    const struct {
        std::vector<Capa> capas;
        const char* nombrada;
    } casos[] = {
        {{{"ladrillo", 0.1, 0.991, 2170, 1000, 0}, ladrillo},
         "La capa 2 (MATERIAL \"M2 ladrillo\", THICKNESS = 100 m) de LAYERS \"Capas\": su constante de tiempo "
         "(DENSITY \xB7 SPECIFIC-HEAT \xB7 THICKNESS\xB2 / CONDUCTIVITY) es de 2.53e+05 d\xED" "as"},
        {{ladrillo, madera},
         "La capa 2 (MATERIAL \"M2 madera\", THICKNESS = 70 m) de LAYERS \"Capas\": su constante de tiempo "
         "(DENSITY \xB7 SPECIFIC-HEAT \xB7 THICKNESS\xB2 / CONDUCTIVITY) es de 3.49e+05 d\xED" "as"},
        {{madera, ladrillo},
         "La capa 1 (MATERIAL \"M1 madera\", THICKNESS = 70 m) de LAYERS \"Capas\": su constante de tiempo "
         "(DENSITY \xB7 SPECIFIC-HEAT \xB7 THICKNESS\xB2 / CONDUCTIVITY) es de 3.49e+05 d\xED" "as"},
    };
    int i = 0;
    for (const auto& c : casos) {
        EntornoMuro e("capa_lenta_" + std::to_string(i++), Deck(c.capas));
        const std::string m = MensajeFatal([&] { e.Muro("\"W\""); });
        EXPECT_NE(m.find(c.nombrada), std::string::npos) << c.nombrada << "\n" << m;
    }
}
