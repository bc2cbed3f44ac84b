// Radiant cooling panel: construction from its COOL-PANEL object with the
// water supply, transfer-function series and accessories, the water-side
// conductance and its limit, and a step of a pure-conductance panel against
// the heat balance of its three nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CoolPanel.h"
#include "EntornoDeckPrueba.h"
#include "Fatal.h"
#include "Pdec.h"
#include "WaterRadiator.h"

namespace {

// Conductances per m² of face between each face and the water node.
constexpr float kG0 = 12.0f, kG1 = 8.0f;
constexpr float kArea = 2.0f;

std::string Serie(const std::string& nombre, const std::string& valores) {
    return "\"" + nombre + "\" = TRAN-FUNC-SERIES\n   VALUES = ( " + valores + " )\n   ..\n";
}

// A panel whose faces join the water node by kG0 and kG1 and hold no heat:
// q0 = g0 (T2 - T0), q1 = g1 (T2 - T1), q2 = g0 (T0 - T2) + g1 (T1 - T2).
std::string Funciones(const std::string& n01 = "0", const std::string& n10 = "0") {
    const std::string g0 = std::to_string(kG0), g1 = std::to_string(kG1);
    return "\"TF\" = TRANSFER-FUNCTION\n   NUM-SERIES = ( \"N00\", \"N01\", \"N02\", \"N10\", \"N11\", \"N12\", \"N20\", "
           "\"N21\", \"N22\" )\n   DEN-SERIES = ( \"D\", \"D2\" )\n   ..\n" +
           Serie("N00", "-" + g0) + Serie("N01", n01) + Serie("N02", g0) + Serie("N10", n10) + Serie("N11", "-" + g1) +
           Serie("N12", g1) + Serie("N20", g0) + Serie("N21", g1) + Serie("N22", "-" + std::to_string(kG0 + kG1)) +
           Serie("D", "0") + Serie("D2", "0.5");
}

std::string Panel(const std::string& pares) {
    return "\"Panel\" = COOL-PANEL\n   METHOD = TRANSFER_FUNCTION\n   TRAN-FUNC-NAME = \"TF\"\n   N-EXC = 3\n" + pares +
           "   ..\n";
}

const std::string kCircuito =
    "   WATER-FLOW = 0.05\n   DIAMETER = 0.012\n   LENGTH = 4\n   N-DUCTS = 10\n   WATER-FILM-COEF = 800\n";

std::unique_ptr<CoolPanel> Crear(const std::vector<std::string>& nombres = {"\"Muro\"", "\"Panel\"", "\"Otro\""}) {
    const float valores[2] = {kArea, 6.0f};
    const int32_t codigos[3] = {-2, -1, 0};
    return std::make_unique<CoolPanel>("\"Panel\"", 3, valores, codigos, nombres);
}

}  // namespace

TEST(PanelRadiante, ConstruccionDesdeSuObjeto) {
    EntornoDeck e("panel_objeto", "NUM-HORAS = 24\n" + Funciones() +
                                      Panel("   WATER-TEMP = 16\n   RP-NEXT-TO = \"Otro\"\n" + kCircuito +
                                            "   PDEC = \"T\"\n") +
                                      "\"T\" = PDEC\n   RH-MAX = 70\n   ..\n",
                  2);
    auto p = Crear();
    EXPECT_EQ(p->tipo, "cool_panel");
    EXPECT_EQ(p->numeroLados, 3);
    EXPECT_EQ(p->Codigo(0), -2);
    EXPECT_EQ(p->Codigo(1), -1);
    EXPECT_EQ(p->Codigo(2), 0);
    EXPECT_FLOAT_EQ(p->Area(0), kArea);
    EXPECT_EQ(p->NumeroPasos(), 24);
    EXPECT_EQ(p->Metodo(), "TRANSFER_FUNCTION");
    // With WATER-TEMP the supply is fixed and RP-NEXT-TO is not read.
    EXPECT_FLOAT_EQ(p->TemperaturaAgua(), 16.0f);
    EXPECT_EQ(p->ElementoAlimentacion(), -1);
    EXPECT_FLOAT_EQ(p->CaudalAgua(), 0.05f);
    // Numerators per m² times the face area; the first denominator only.
    EXPECT_FLOAT_EQ(p->Coeficiente(0, 0), -kG0 * kArea);
    EXPECT_FLOAT_EQ(p->Coeficiente(2, 2), -(kG0 + kG1) * kArea);
    EXPECT_EQ(p->Denominador(), std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(p->Temperatura(0, 0), e.defectos->TINIFINITEDIFFERENCES);
    ASSERT_NE(p->Torre(), nullptr);
    float v = 0.0f;
    p->Torre()->Consultar("Humedad relativa maxima", &v);
    EXPECT_FLOAT_EQ(v, 70.0f);
    EXPECT_EQ(p->torreEvaporativa, p->Torre());
    p->PonerNumero(7);
    EXPECT_EQ(p->Numero(), 7);
}

TEST(PanelRadiante, AguaDeOtroPanelODeSuRadiador) {
    {
        EntornoDeck e("panel_siguiente", "NUM-HORAS = 24\n" + Funciones() + Panel("   RP-NEXT-TO = \"Otro\"\n" + kCircuito), 2);
        EXPECT_EQ(Crear()->ElementoAlimentacion(), 2);
    }
    {
        EntornoDeck e("panel_radiador",
                      "NUM-HORAS = 24\n" + Funciones() + Panel("   WATER-RADIATOR = \"R\"\n" + kCircuito) +
                          "\"R\" = WATER-RADIATOR\n   WATER-INPUT-TEMP = 19\n   ..\n",
                      2);
        auto p = Crear();
        EXPECT_EQ(p->ElementoAlimentacion(), -1);
        ASSERT_NE(p->Radiador(), nullptr);
        EXPECT_FLOAT_EQ(p->Radiador()->temperaturaEntrada, 19.0f);
    }
}

TEST(PanelRadiante, ObjetosMalDefinidosSonFatales) {
    struct Caso {
        const char* nombre;
        std::string deck, mensaje;
        const char* linea = "";  // where the line '#' of the message stands
    };
    std::string sinCaudal = kCircuito;
    sinCaudal.erase(0, sinCaudal.find("   DIAMETER"));
    const Caso casos[] = {
        {"sin_objeto", Funciones(), "No se encuentra: \"Panel\""},
        {"sin_agua", Funciones() + Panel(kCircuito),
         "WATER-TEMP del panel radiante \"Panel\" est\xE1 mal definido o no existe NEXT-TO"},
        {"sin_caudal", Funciones() + Panel("   WATER-TEMP = 16\n" + sinCaudal),
         "WATER-FLOW del panel radiante \"Panel\" est\xE1 mal definido"},
        {"siguiente_ajeno", Funciones() + Panel("   RP-NEXT-TO = \"Nadie\"\n" + kCircuito),
         "RP-NEXT-TO \"Nadie\" del panel radiante \"Panel\" no es un elemento del edificio"},
        {"radiador_ausente", Funciones() + Panel("   WATER-RADIATOR = \"R\"\n" + kCircuito),
         "No se encuentra: \"R\" en WATER-RADIATOR (@, l\xEDnea #, COOL-PANEL \"Panel\"): no hay ning\xFAn WATER-RADIATOR con "
         "ese nombre",
         "WATER-RADIATOR = \"R\""},
        {"cuatro_series",
         "\"TF\" = TRANSFER-FUNCTION\n   NUM-SERIES = ( \"N\", \"N\", \"N\", \"N\" )\n   DEN-SERIES = ( \"N\" )\n   ..\n" +
             Serie("N", "1") + Panel("   WATER-TEMP = 16\n" + kCircuito),
         "NUM-SERIES del panel radiante \"Panel\" debe tener 9 series (una por par de nodos)"},
    };
    for (const Caso& c : casos) {
        EntornoDeck e(std::string("panel_") + c.nombre, "NUM-HORAS = 24\n" + c.deck, 2);
        // '@' stands for the deck, which the messages name, and '#' for the
        // line of the deck where the name is given.
        std::string mensaje = c.mensaje;
        if (mensaje.find('@') != std::string::npos) mensaje.replace(mensaje.find('@'), 1, e.deck);
        if (mensaje.find('#') != std::string::npos)
            mensaje.replace(mensaje.find('#'), 1, std::to_string(LineaDe("NUM-HORAS = 24\n" + c.deck, c.linea)));
        EXPECT_EQ(MensajeFatal([&] { Crear(); }), mensaje) << c.nombre;
    }
    // An asymmetric coupling between the faces cannot be reduced: the stop
    // names the panel and what its series lack (it said only "Error").
    EntornoDeck e("panel_asimetrico", "NUM-HORAS = 24\n" + Funciones("1", "2") + Panel("   WATER-TEMP = 16\n" + kCircuito), 2);
    auto p = Crear();
    EXPECT_EQ(MensajeFatal([&] { p->CalcularPaso(0, 20.0f, 24.0f); }),
              "Las funciones de transferencia del panel radiante \"Panel\" deben ser sim\xE9tricas entre sus nodos "
              "(N01 = N10, N02 = N20, N12 = N21)");
}

TEST(PanelRadiante, PasoCierraElBalanceDeLosTresNodos) {
    EntornoDeck e("panel_balance", "NUM-HORAS = 24\n" + Funciones() + Panel("   WATER-TEMP = 16\n" + kCircuito), 2);
    auto p = Crear();
    const float t0 = 24.0f, t1 = 21.0f, tw = 16.0f;
    for (int32_t paso = 0; paso < 3; ++paso) {
        p->CalcularPaso(paso, t0, t1);
        p->ActualizarHistoriaNodos(paso);
    }
    const int32_t s = 1;  // step 2 writes slot 1
    // Water-side conductance: UA = h π D L N in series with 2 ṁ c.
    const double ua = 800.0 * 3.141592654 * 0.012 * 4.0 * 10.0;
    const double k = ua / (ua / (2.0 * 0.05 * 4186.0) + 1.0);
    EXPECT_NEAR(p->K(), k, 1e-6 * k);
    // The water node between the faces and the water.
    const double g0 = kG0 * kArea, g1 = kG1 * kArea;
    const double t2 = (g0 * t0 + g1 * t1 + k * tw) / (g0 + g1 + k);
    EXPECT_NEAR(p->Temperatura(2, s), t2, 1e-4);
    // Heat from the two faces is what the water carries away.
    EXPECT_NEAR(p->Flujo(0, s), g0 * (t2 - t0), 1e-2);
    EXPECT_NEAR(p->Flujo(1, s), g1 * (t2 - t1), 1e-2);
    EXPECT_NEAR(p->Flujo(0, s) + p->Flujo(1, s) + p->Flujo(2, s), 0.0, 1e-2);
    EXPECT_NEAR(p->TemperaturaAguaSalida(), tw + p->Flujo(2, s) / (0.05 * 4186.0), 1e-4);
    EXPECT_GT(p->TemperaturaAguaSalida(), tw);
}

TEST(PanelRadiante, PeliculaMuyGrandeLimitaKADosVecesElCaudal) {
    EntornoDeck e("panel_limite", "NUM-HORAS = 24\n" + Funciones() +
                                      Panel("   WATER-TEMP = 16\n   WATER-FLOW = 0.05\n   DIAMETER = 0.012\n"
                                            "   LENGTH = 4\n   N-DUCTS = 10\n   WATER-FILM-COEF = 1e12\n"),
                  2);
    auto p = Crear();
    p->CalcularPaso(0, 24.0f, 21.0f);
    EXPECT_NEAR(p->K(), 2.0 * 0.05 * 4186.0, 1e-3);
    // The outlet then leaves at 2 T2 - Tw: the mean water temperature is T2.
    EXPECT_NEAR(p->TemperaturaAguaSalida(), 2.0f * p->Temperatura(2, 0) - 16.0f, 1e-3f);

    // The trace gets its first row at the second step.
    p->CalcularPaso(1, 24.0f, 21.0f);
    p.reset();
    std::ifstream f(e.carpeta + "cp.txt", std::ios::binary);
    const std::string traza((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(traza.rfind("Tin\t Tout\n16.00\t ", 0), 0u);
    EXPECT_EQ(std::count(traza.begin(), traza.end(), '\n'), 2);
}
