// Dwelling ventilation groups: the envelope's power-law flows and the
// pressure balance, the group flow per period, the vents taken from the deck
// or sized, and the hourly table: outdoor air into each room, dry rooms into
// the corridors, corridors into the bathrooms and kitchens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Edificio.h"
#include "Elemento.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "ListaSchedule.h"
#include "Zona.h"
#include "EdificioPrueba.h"

namespace {

using Componentes = Edificio::Componentes;
using Entradas = Edificio::Entradas;

const std::string kClima = std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2";

// Rooms of 4 m x 4 m in a row on one floor, each with a south wall and a
// roof; the bedroom and the living room have a 1.5 m x 1.2 m window whose
// INF-COEF (m³/h m² at 100 Pa) is given.
std::string Vivienda(const std::vector<std::string>& espacios, const std::string& infiltracion = "27") {
    std::string d = kCabecera + kComunes +
                    "\"Planta\" = FLOOR\n   POLYGON = \"P-planta\"\n   SPACE-HEIGHT = 2.6\n   ..\n"
                    "\"P-planta\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 40, 0 )\n   V3 = ( 40, 4 )\n   V4 = ( 0, 4 )\n"
                    "   ..\n"
                    "\"P4\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 4, 0 )\n   V3 = ( 4, 4 )\n   V4 = ( 0, 4 )\n   ..\n";
    for (size_t i = 0; i < espacios.size(); ++i) {
        const std::string& n = espacios[i];
        d += Espacio(n, "   POLYGON = \"P4\"\n   LOCATION = FLOOR-V1\n   X = " + std::to_string(4 * i) + "\n") +
             Muro("EXTERIOR-WALL", n + " sur", kLadrillo, "   LOCATION = SPACE-V1\n");
        if (n == "Dormitorio" || n == "Salon")
            d += "\"Ventana " + n +
                 "\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 1\n   Y = 1\n   WIDTH = 1.5\n"
                 "   HEIGHT = 1.2\n   INF-COEF = " +
                 infiltracion + "\n   ..\n";
        d += Muro("ROOF", n + " techo", kCubiertaDeck, "   LOCATION = TOP\n");
    }
    return d;
}

int Tipo(const std::string& n) {
    if (n == "Dormitorio") return 0;
    if (n == "Salon") return 1;
    if (n == "Bano") return 2;
    if (n == "Pasillo") return 3;
    return 4;
}

// Each room in group 1 with its type, two periods (hours 0-23 period 1,
// 24-39 period 2, 40-47 a period 3 that no room gives a flow for).
void Preparar(Edificio& b, const std::vector<std::string>& espacios, const std::vector<std::vector<float>>& caudales) {
    for (size_t i = 0; i < espacios.size(); ++i) {
        Zona& z = *b.zonas[i];
        z.grupoVentilacion = 1;
        z.tipoEspacioVentilacion = Tipo(espacios[i]);
        z.caudalesHS3 = caudales[i];
        z.numCaudalesHS3 = static_cast<int32_t>(caudales[i].size());
        z.modoVentilacion.assign(48, 1);
        for (int h = 24; h < 48; ++h) z.modoVentilacion[static_cast<size_t>(h)] = h < 40 ? 2 : 3;
    }
}

const std::vector<std::string> kCinco = {"Dormitorio", "Salon", "Bano", "Pasillo", "Cocina"};

}  // namespace

// ------------------------------------------------------------------ envelope flows

TEST(GruposVentilacion, CaudalesDeLaEnvolvente) {
    const double e = 0.67;
    struct Caso {
        const char* nombre;
        float pi, v;
        Componentes c;
        double neto, ventanas, opacos, aberturas;
    };
    Componentes ventanas;
    ventanas.cw = 1.2f;
    ventanas.aw = 10.0f;
    Componentes aberturas;
    aberturas.kin = 6.0f;
    aberturas.kout = 3.0f;
    aberturas.eBajo = 0.5f;
    aberturas.eAlto = 0.0f;  // self-regulating: linear from 20 Pa up
    Componentes opacos;
    opacos.cm = 0.5f;
    opacos.am = 40.0f;
    opacos.cc = 0.4f;
    opacos.ac = 16.0f;
    const double c12 = 12.0;
    const Caso casos[] = {
        // Suction of 10 Pa: both facades draw C A ΔP^0.67 in all.
        {"ventanas", -10.0f, 0.0f, ventanas, c12 * std::pow(10.0, e), c12 * std::pow(10.0, e), 0, 0},
        // Overpressure: the same flow leaves; no inflow.
        {"ventanas_salida", 10.0f, 0.0f, ventanas, -c12 * std::pow(10.0, e), 0, 0, 0},
        // 4 m/s, no inner pressure: +2.4 Pa windward in, -4.8 Pa leeward out.
        {"viento", 0.0f, 4.0f, ventanas, 0.5 * c12 * (std::pow(2.4, e) - std::pow(4.8, e)),
         0.5 * c12 * std::pow(2.4, e), 0, 0},
        // Vents below 20 Pa with their exponent, above 20 Pa linear.
        {"aberturas_bajo", -10.0f, 0.0f, aberturas, 6.0 * std::pow(10.0, 0.5), 0, 0, 6.0 * std::pow(10.0, 0.5)},
        {"aberturas_alto", -30.0f, 0.0f, aberturas, 6.0 * 30.0, 0, 0, 6.0 * 30.0},
        {"aberturas_salida", 30.0f, 0.0f, aberturas, -3.0 * 30.0, 0, 0, 0},
        // Walls on the facades, roofs at -0.36 v²: at 4 m/s and no inner
        // pressure the roof draws air out.
        {"opacos_viento", 0.0f, 4.0f, opacos,
         0.5 * 20.0 * (std::pow(2.4, e) - std::pow(4.8, e)) - 6.4 * std::pow(5.76, e), 0, 0.5 * 20.0 * std::pow(2.4, e),
         0},
    };
    for (const Caso& k : casos) {
        Entradas en;
        const float neto = Edificio::CaudalesPresion(k.pi, k.v, k.c, en);
        EXPECT_NEAR(neto, k.neto, 1e-4 * std::max(1.0, std::fabs(k.neto))) << k.nombre;
        EXPECT_NEAR(en.ventanas, k.ventanas, 1e-3) << k.nombre;
        EXPECT_NEAR(en.opacos, k.opacos, 1e-3) << k.nombre;
        EXPECT_NEAR(en.aberturas, k.aberturas, 1e-3) << k.nombre;
        EXPECT_NEAR(en.total, en.ventanas + en.opacos + en.aberturas, 1e-4) << k.nombre;
    }
}

TEST(GruposVentilacion, BalanceDePresiones) {
    // Windows only, no wind: the extraction Q is drawn in at
    // Pi = -(Q / (C A))^(1 / 0.67).
    Componentes c;
    c.cw = 1.2f;
    c.aw = 10.0f;
    Entradas e;
    const float pi = Edificio::BalancePresion(100.0f, 0.0f, c, e);
    EXPECT_NEAR(pi, -std::pow(100.0 / 12.0, 1.0 / 0.67), 1e-3);
    EXPECT_NEAR(e.total, 100.0f, 1e-2);
    // With wind and every path the net flow still equals the extraction.
    c.cm = c.cc = 0.3f;
    c.am = 30.0f;
    c.ac = 20.0f;
    c.kin = 5.0f;
    c.kout = 5.0f;
    c.eBajo = c.eAlto = 0.5f;
    for (float q : {5.0f, 80.0f}) {
        const float pi4 = Edificio::BalancePresion(q, 4.0f, c, e);
        EXPECT_NEAR(Edificio::CaudalesPresion(pi4, 4.0f, c, e), q, 1e-2) << q;
        // A small extraction leaves the leeward side and the roof blowing
        // out, so more air comes in than is extracted; a large one draws
        // in everywhere (below -5.76 Pa).
        if (q < 10.0f) {
            EXPECT_GT(pi4, -5.76f);
            EXPECT_GT(e.total, q + 1.0f);
        } else {
            EXPECT_LT(pi4, -5.76f);
            EXPECT_NEAR(e.total, q, 1e-2);
        }
    }
}

// ------------------------------------------------------------------ groups

TEST(GruposVentilacion, CaudalDelGrupoPorPeriodo) {
    // Bedroom 30 then 60 m³/h against bathroom 20 and kitchen 30: 50, then 60.
    Construido c("grupos_periodos", Vivienda(kCinco), kClima);
    Edificio& b = *c.edificio;
    Preparar(b, kCinco, {{30, 60}, {0, 0}, {20, 20}, {0, 0}, {30, 30}});
    // The building keeps each zone's outdoor air alone; the groups make the
    // rows of air between zones that they fill.
    for (const auto& zona : b.caudales) EXPECT_EQ(zona.size(), 1u);
    for (auto& zona : b.caudales) {
        Zona::ReservarFilasEntreZonas(zona, b.zonas.size());
        for (auto& fila : zona) fila.assign(48, 7.0f);
    }
    b.CaudalesGruposVentilacion(b.caudales);
    EXPECT_EQ(b.numeroPeriodosVentilacion, 2);
    EXPECT_EQ(b.numeroGruposVentilacion, 1);
    ASSERT_EQ(b.caudalesGrupo.size(), 2u);
    EXPECT_FLOAT_EQ(b.caudalesGrupo[1][0], 50.0f);
    EXPECT_FLOAT_EQ(b.caudalesGrupo[1][1], 60.0f);

    // Windows of C = 27 / 100^0.67 < 2.28544: both vents sized.
    EXPECT_GT(b.aberturasDormitorios[1], 0.0f);
    EXPECT_GT(b.aberturasSalones[1], 0.0f);

    const auto& t = b.caudales;
    const size_t D = 0, S = 1, B = 2, P = 3, K = 4;
    for (size_t h : {0u, 30u}) {
        // Outdoor air into every room; dry rooms feed the corridor, the
        // corridor feeds the bathroom and the kitchen by their areas.
        for (size_t z = 0; z < 5; ++z) EXPECT_GE(t[z][0][h], 0.0f) << z << " " << h;
        EXPECT_GT(t[D][0][h], 0.0f);
        EXPECT_GT(t[P][D + 1][h], 0.0f);
        EXPECT_GT(t[P][S + 1][h], 0.0f);
        EXPECT_GT(t[B][P + 1][h], 0.0f);
        EXPECT_FLOAT_EQ(t[B][P + 1][h], t[K][P + 1][h]);  // equal areas
        // What enters the corridor (outdoors, from the dry rooms) leaves it
        // for the wet rooms.
        const float entra = t[P][0][h] + t[P][D + 1][h] + t[P][S + 1][h];
        EXPECT_NEAR(t[B][P + 1][h] + t[K][P + 1][h], entra, 1e-6f + 1e-4f * entra) << h;
        // Rows that no rule writes keep what they held.
        EXPECT_EQ(t[D][S + 1][h], 7.0f);
    }
    // The two periods write different values; period 3 leaves the hours alone.
    EXPECT_NE(t[D][0][0], t[D][0][30]);
    EXPECT_EQ(t[D][0][0], t[D][0][23]);
    EXPECT_EQ(t[D][0][24], t[D][0][39]);
    EXPECT_EQ(t[D][0][40], 7.0f);
    EXPECT_EQ(t[P][D + 1][45], 7.0f);
    EXPECT_EQ(t[B][P + 1][47], 7.0f);
}

TEST(GruposVentilacion, AberturasDelDeckYVentanasPermeables) {
    const std::vector<std::vector<float>> caudales = {{30}, {30}, {25}, {0}, {25}};
    {
        // The living room's C-VENT replaces its sized coefficient; the
        // bedroom's stays sized.
        Construido c("grupos_cvent", Vivienda(kCinco), kClima);
        Edificio& b = *c.edificio;
        Preparar(b, kCinco, caudales);
        b.zonas[1]->cVent = 15.0f;
        b.CaudalesGruposVentilacion(b.caudales);
        EXPECT_FLOAT_EQ(b.aberturasSalones[1], 15.0f);
        EXPECT_GT(b.aberturasDormitorios[1], 0.0f);
    }
    {
        // Windows of C = 60 / 100^0.67 >= 2.28544 in every dry room need no vent.
        Construido c("grupos_permeables", Vivienda(kCinco, "60"), kClima);
        Edificio& b = *c.edificio;
        Preparar(b, kCinco, caudales);
        b.CaudalesGruposVentilacion(b.caudales);
        EXPECT_FLOAT_EQ(b.aberturasDormitorios[1], 0.0f);
        EXPECT_FLOAT_EQ(b.aberturasSalones[1], 0.0f);
        EXPECT_GT(b.caudales[0][0][0], 0.0f);  // the windows bring the air in
        // Given the outdoor rows alone, the groups make the rows they fill:
        // the corridor takes the bedroom's air.
        for (const auto& zona : b.caudales) EXPECT_EQ(zona.size(), b.zonas.size() + 1);
        EXPECT_GT(b.caudales[3][1][0], 0.0f);
    }
}

TEST(GruposVentilacion, GruposIncompletosSonFatales) {
    struct Caso {
        std::vector<std::string> espacios;
        const char* mensaje;
    };
    const Caso casos[] = {
        {{"Bano", "Pasillo"}, "debe haber al menos un dormitorio o sal\xF3n"},
        {{"Dormitorio", "Pasillo"}, "debe haber al menos un ba\xF1o o cocina"},
        {{"Dormitorio", "Bano"}, "debe haber al menos un pasillo"},
    };
    for (const Caso& k : casos) {
        Construido c("grupos_fatal_" + k.espacios[0] + k.espacios[1], Vivienda(k.espacios), kClima);
        Edificio& b = *c.edificio;
        Preparar(b, k.espacios, {{30}, {30}});
        const std::string m = MensajeFatal([&] { b.CaudalesGruposVentilacion(b.caudales); });
        EXPECT_NE(m.find(k.mensaje), std::string::npos) << m;
    }
}
