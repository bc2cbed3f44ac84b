// The engine catalogue BDCatalogo.bdc: every construction read through the
// deck reader gives the layers of its published material values, and a deck
// object of the same name wins over the catalogue's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CapasMuro.h"
#include "EntornoMuroPrueba.h"
#include "Fatal.h"
#include "LeerBDL.h"

namespace {

const std::string kCatalogo = std::string(HALVORA_DATA_DIR) + "/Ostrel/BDCatalogo.bdc";

// One layer as the sources give it: thickness d (m), conductivity λ (W/mK),
// density ρ (kg/m³); or an air layer of resistance R (m²K/W).
struct CapaEsperada {
    float d, lambda, rho, r;
    CapaEsperada(float d_, float l_, float rho_) : d(d_), lambda(l_), rho(rho_), r(0) {}
};
CapaEsperada Camara(float r) {
    CapaEsperada c(0, 0, 0);
    c.r = r;
    return c;
}

struct ConstruccionEsperada {
    const char* nombre;
    std::vector<CapaEsperada> capas;
    double SumaR() const {
        double s = 0;
        for (const auto& c : capas) s += c.r > 0 ? c.r : c.d / c.lambda;
        return s;
    }
    double Masa() const {
        double m = 0;
        for (const auto& c : capas) m += c.rho * c.d;
        return m;
    }
};

// The layered constructions of the catalogue with the values of ISO 10456,
// the CEC, ASHRAE 140, ISO 13370 and ISO 6946 (see the library README).
const std::vector<ConstruccionEsperada>& Construcciones() {
    static const std::vector<ConstruccionEsperada> t = {
        {"Muro de ladrillo macizo revocado", {{0.02, 1, 1800}, {0.25, 0.991, 2170}, {0.015, 0.8, 1600}}},
        {"Muro de ladrillo hueco revocado", {{0.02, 1, 1800}, {0.12, 0.432, 930}, {0.015, 0.8, 1600}}},
        {"Muro de ladrillo perforado revocado", {{0.02, 1, 1800}, {0.18, 0.667, 1140}, {0.015, 0.8, 1600}}},
        {"Muro doble de ladrillo con camara", {{0.12, 0.991, 2170}, Camara(0.18), {0.08, 0.432, 930}, {0.015, 0.8, 1600}}},
        {"Muro doble de ladrillo con aislante",
         {{0.12, 0.991, 2170}, {0.01, 1, 1800}, {0.04, 0.037, 20}, Camara(0.18), {0.08, 0.432, 930}, {0.015, 0.8, 1600}}},
        {"Muro de bloque de hormigon", {{0.02, 1, 1800}, {0.19, 0.51, 1400}, {0.015, 0.8, 1600}}},
        {"Muro de hormigon armado", {{0.02, 1, 1800}, {0.15, 2.3, 2300}, {0.015, 0.4, 1000}}},
        {"Muro liviano de entramado", {{0.012, 0.13, 650}, {0.09, 0.04, 40}, {0.0125, 0.25, 900}}},
        {"Cubierta de losa de hormigon",
         {{0.004, 0.23, 1100}, {0.02, 1, 1800}, {0.06, 1.15, 1800}, {0.12, 2.3, 2300}, {0.015, 0.4, 1000}}},
        {"Cubierta de losa de hormigon aislada",
         {{0.004, 0.23, 1100}, {0.02, 1, 1800}, {0.05, 0.034, 35}, {0.06, 1.15, 1800}, {0.12, 2.3, 2300}, {0.015, 0.4, 1000}}},
        {"Cubierta liviana de teja", {{0.015, 1, 2000}, {0.025, 0.13, 500}, {0.05, 0.04, 40}, {0.0125, 0.25, 900}}},
        {"Piso sobre terreno", {{0.1, 2, 2000}, {0.1, 1.15, 1800}, {0.02, 1, 1800}, {0.01, 1.3, 2300}}},
        {"Entrepiso de losa de hormigon",
         {{0.015, 0.4, 1000}, {0.12, 2.3, 2300}, {0.05, 1.15, 1800}, {0.02, 1, 1800}, {0.01, 1.3, 2300}}},
        {"Tabique de ladrillo hueco", {{0.015, 0.8, 1600}, {0.08, 0.432, 930}, {0.015, 0.8, 1600}}},
        {"Tabique de placa de yeso", {{0.0125, 0.25, 900}, Camara(0.18), {0.0125, 0.25, 900}}},
    };
    return t;
}

void Escribir(const std::string& ruta, const std::string& contenido) {
    std::ofstream f(ruta, std::ios::binary);
    f << contenido;
}

std::string Comillas(const std::string& s) { return "\"" + s + "\""; }

// The LAYERS name of a construction, as the catalogue's CONSTRUCTION gives it.
std::string CapasDe(LeerBDL& bdl, const std::string& construccion) {
    LeerBDL c(bdl, "CONSTRUCTION", Comillas(construccion));
    EXPECT_NE(c.Texto(), nullptr) << construccion;
    if (!c.Texto()) return "";
    std::string tipo, capas;
    c.LeerCadena(" TYPE ", tipo);
    EXPECT_EQ(tipo, "LAYERS") << construccion;
    c.LeerCadena("LAYERS =", capas);
    return capas;
}

}  // namespace

TEST(Catalogo, EmpiezaConSaltoDeLinea) {
    std::ifstream f(kCatalogo, std::ios::binary);
    ASSERT_TRUE(f.good());
    const int c = f.get();
    EXPECT_TRUE(c == '\n' || c == '\r');
}

TEST(Catalogo, CapasDeCadaConstruccionSegunLasFuentes) {
    const std::string dir = CarpetaTemporal("catalogo_capas");
    Escribir(dir + "casa.inp", "\"Casa\" = BUILD-PARAMETERS\n   ..\n");
    LeerBDL bdl(dir + "casa.inp", kCatalogo);

    // Every layered construction of the catalogue is in the table above.
    int capas = 0;
    bdl.Rebobinar();
    std::string nombre;
    while (bdl.SiguienteObjeto(nombre, "CONSTRUCTION")) {
        LeerBDL c(bdl, "CONSTRUCTION", nombre);
        std::string tipo;
        c.LeerCadena(" TYPE ", tipo);
        if (tipo != "LAYERS") continue;
        ++capas;
        bool enTabla = false;
        for (const auto& e : Construcciones()) enTabla = enTabla || Comillas(e.nombre) == nombre;
        EXPECT_TRUE(enTabla) << nombre;
    }
    EXPECT_EQ(capas, static_cast<int>(Construcciones().size()));

    for (const auto& e : Construcciones()) {
        SCOPED_TRACE(e.nombre);
        std::vector<CapaMuro> leidas = capas::LeerCapas(bdl, CapasDe(bdl, e.nombre), Comillas(e.nombre), 1.0f, false);
        capas::ValidarCapas(leidas, "x");
        ASSERT_EQ(leidas.size(), e.capas.size());
        for (size_t i = 0; i < leidas.size(); ++i) {
            if (e.capas[i].r > 0) {
                EXPECT_FLOAT_EQ(leidas[i].resistencia, e.capas[i].r);
                EXPECT_EQ(leidas[i].espesor, 0.0f);
            } else {
                EXPECT_FLOAT_EQ(leidas[i].espesor, e.capas[i].d);
                EXPECT_FLOAT_EQ(leidas[i].conductividad, e.capas[i].lambda);
                EXPECT_FLOAT_EQ(leidas[i].densidad, e.capas[i].rho);
            }
        }
        EXPECT_NEAR(1.0 / capas::Conductancia(leidas), e.SumaR(), 1e-5 * e.SumaR());
        EXPECT_NEAR(capas::MasaSuperficial(leidas), e.Masa(), 1e-4 * e.Masa());
    }
}

TEST(Catalogo, MaterialesConValoresFisicos) {
    // Every material: positive conductivity (or resistance), density and
    // specific heat within the range of building materials, μ >= 1.
    const std::string dir = CarpetaTemporal("catalogo_materiales");
    Escribir(dir + "casa.inp", "\n");
    LeerBDL bdl(dir + "casa.inp", kCatalogo);
    bdl.Rebobinar();
    std::string nombre;
    int n = 0;
    while (bdl.SiguienteObjeto(nombre, "MATERIAL")) {
        ++n;
        SCOPED_TRACE(nombre);
        LeerBDL m(bdl, "MATERIAL", nombre);
        std::string tipo;
        ASSERT_EQ(m.LeerCadena("TYPE", tipo), 0);
        if (tipo == "RESISTANCE") {
            float r = 0, vr = 0;
            EXPECT_EQ(m.LeerReal(" RESISTANCE =", r), 0);
            EXPECT_GT(r, 0.1f);
            EXPECT_LT(r, 0.25f);
            EXPECT_EQ(m.LeerReal("VAPOUR-RESISTANCE", vr), 0);
            EXPECT_GE(vr, 1.0f);
        } else {
            EXPECT_EQ(tipo, "PROPERTIES");
            float k = 0, rho = 0, cp = 0, mu = 0;
            EXPECT_EQ(m.LeerReal("CONDUCTIVITY", k), 0);
            EXPECT_EQ(m.LeerReal("DENSITY", rho), 0);
            EXPECT_EQ(m.LeerReal("SPECIFIC-HEAT", cp), 0);
            EXPECT_EQ(m.LeerReal("VAPOUR-DIFFUSIVITY-FACTOR", mu), 0);
            EXPECT_GT(k, 0.02f);
            EXPECT_LT(k, 3.0f);
            EXPECT_GE(rho, 10.0f);
            EXPECT_LE(rho, 2500.0f);
            EXPECT_GE(cp, 700.0f);
            EXPECT_LE(cp, 2500.0f);
            EXPECT_GE(mu, 1.0f);
            EXPECT_LE(mu, capas::kMuMaximo);
            float espesor = 0;
            EXPECT_EQ(m.LeerReal("THICKNESS", espesor), -1) << "materials carry no thickness";
        }
    }
    EXPECT_GE(n, 30);
}

TEST(Catalogo, AislanteDelEditor) {
    // The insulation that the editor sizes for a target U has λ = 0.030.
    const std::string dir = CarpetaTemporal("catalogo_aislante");
    Escribir(dir + "casa.inp", "\n");
    LeerBDL bdl(dir + "casa.inp", kCatalogo);
    LeerBDL m(bdl, "MATERIAL", "\"Aislante termico\"");
    ASSERT_NE(m.Texto(), nullptr);
    float k = 0;
    m.LeerReal("CONDUCTIVITY", k);
    EXPECT_FLOAT_EQ(k, 0.030f);
}

TEST(Catalogo, ObjetoDelDeckGanaAlCatalogo) {
    const std::string dir = CarpetaTemporal("catalogo_deck_gana");
    Escribir(dir + "casa.inp",
             "\"Ladrillo ceramico macizo\" = MATERIAL\n"
             "   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.5\n   DENSITY = 1500\n   ..\n");
    LeerBDL bdl(dir + "casa.inp", kCatalogo);
    std::vector<CapaMuro> c = capas::LeerCapas(bdl, CapasDe(bdl, "Muro de ladrillo macizo revocado"), "\"M\"", 1.0f, false);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c[1].conductividad, 0.5f);
    EXPECT_FLOAT_EQ(c[1].densidad, 1500.0f);
    EXPECT_FLOAT_EQ(c[1].calorEspecifico, 1000.0f);  // absent: 1000
    EXPECT_FLOAT_EQ(c[1].espesor, 0.25f);             // from the catalogue's LAYERS
    EXPECT_FLOAT_EQ(c[0].conductividad, 1.0f);        // the others still from the catalogue
}

TEST(Catalogo, ConstruccionUValor) {
    const std::string dir = CarpetaTemporal("catalogo_u");
    Escribir(dir + "casa.inp", "\n");
    LeerBDL bdl(dir + "casa.inp", kCatalogo);
    LeerBDL c(bdl, "CONSTRUCTION", "\"Cerramiento de referencia U 0.85\"");
    ASSERT_NE(c.Texto(), nullptr);
    std::string tipo;
    float u = 0;
    c.LeerCadena(" TYPE ", tipo);
    EXPECT_EQ(tipo, "U-VALUE");
    EXPECT_EQ(c.LeerReal("U-VALUE =", u), 0);
    EXPECT_FLOAT_EQ(u, 0.85f);
}

// The steady transmittance of every catalogue construction built as a wall,
// with the films of the defaults file: U = 1 / (Rse + Σ d/λ + ΣR + Rsi)
// (ISO 6946), and its areal mass Σ ρ d.
TEST(Catalogo, TransmitanciaDeCadaConstruccionComoMuro) {
    std::string texto = "NUM-HORAS = 24\n";
    for (const auto& e : Construcciones()) texto += MuroExterior(std::string("M ") + e.nombre, e.nombre);
    texto += MuroExterior("M U", "Cerramiento de referencia U 0.85");
    EntornoMuro entorno("catalogo_muros", texto);
    const float h1 = entorno.H1(), h2 = entorno.H2();
    ASSERT_GT(h1, 10.0f);  // the defaults file's films (Rse about 0.04, Rsi about 0.13)
    ASSERT_GT(h2, 5.0f);
    for (const auto& e : Construcciones()) {
        SCOPED_TRACE(e.nombre);
        auto muro = entorno.Muro(Comillas(std::string("M ") + e.nombre), 12.5f);
        float ua = 0, masa = -1;
        muro->TransmitanciaArea(&ua, h1, h2);
        const double u = 1.0 / (1.0 / h1 + e.SumaR() + 1.0 / h2);
        EXPECT_NEAR(ua / 12.5, u, 1e-5 * u);
        muro->MasaSuperficial(&masa);
        EXPECT_NEAR(masa, e.Masa(), 1e-4 * e.Masa());
        EXPECT_GT(muro->NumeroTerminos(), 1);
    }
    auto muroU = entorno.Muro("\"M U\"", 12.5f);
    float ua = 0;
    muroU->TransmitanciaArea(&ua, h1, h2);
    EXPECT_NEAR(ua / 12.5, 1.0 / (1.0 / h1 + 1.0 / 0.85 + 1.0 / h2), 1e-6);
}
