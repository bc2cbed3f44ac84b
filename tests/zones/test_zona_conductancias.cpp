// The weighting-factor method on walls of high conductance: held steady,
// the zone needs the load of the surface network its factors are drawn
// from.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CajaEnsayo.h"
#include "Fatal.h"
#include "Zona.h"

namespace {

// The light box with its four walls of one layer of `material` (defined
// here: steel, or dense concrete), no insulation.
std::string DeckMuroDe(const std::string& material, double espesor) {
    const std::string d = Reemplazar(
        DeckCajaEnsayo("600"),
        "MATERIAL = ( \"Madera de revestimiento\", \"Fibra de vidrio\", \"Placa de yeso\" )\n"
        "   THICKNESS = ( 0.009, 0.066, 0.012 )",
        "MATERIAL = ( \"" + material + "\" )\n   THICKNESS = ( " + std::to_string(espesor) + " )");
    return d + "\n\"Acero\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 50\n   DENSITY = 7800\n"
               "   SPECIFIC-HEAT = 450\n   ..\n\n\"Hormigon\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 2.3\n"
               "   DENSITY = 2300\n   SPECIFIC-HEAT = 1000\n   ..\n";
}

// The light box held at 27 °C, 7 K off its reference, with the walls'
// construction on all six faces, no windows, and the inside films hc and
// hr on every face.
std::string DeckCajaIgual(double hc, double hr) {
    std::string deck = DeckPermanente(DeckCajaEnsayo("600"), true);
    for (const char* ventana : {"oeste", "este"})
        deck = Reemplazar(deck,
                          std::string("\"Ventana ") + ventana + "\" = WINDOW\n   GLASS-TYPE = \"Doble claro\"\n"
                          "   FRAME-WIDTH = 0\n   X = " + (ventana[0] == 'o' ? "0.5" : "4.5") +
                          "\n   Y = 0.2\n   WIDTH = 3\n   HEIGHT = 2\n   ..\n",
                          "");
    deck = Reemplazar(deck, "CONSTRUCTION = \"Construccion techo\"", "CONSTRUCTION = \"Construccion muro\"");
    deck = Reemplazar(deck, "CONSTRUCTION = \"Construccion piso\"", "CONSTRUCTION = \"Construccion muro\"");
    std::istringstream e(deck);
    std::string salida, linea;
    const std::string peliculas = "   HCINT = " + std::to_string(hc) + "\n   HRINT = " + std::to_string(hr) + "\n";
    while (std::getline(e, linea)) {
        salida += linea + "\n";
        for (const std::string tipo : {"= EXTERIOR-WALL", "= ROOF"})
            if (!linea.empty() && linea[0] == '"' && linea.size() > tipo.size() &&
                linea.compare(linea.size() - tipo.size(), std::string::npos, tipo) == 0)
                salida += peliculas;
    }
    return salida;
}

}  // namespace

TEST(ZonaConductancias, MurosSinAislarPermanentesComoLaRed) {
    // Outdoors and sky at 0 °C, no sun, gains or outdoor air, the box held
    // at 20 °C: its load is (air to outdoors conductance of the surface
    // network) x 20 K. A face's conduction gain is weighed as the long-wave
    // the other faces take from it; weighed in shares of the whole area, a
    // face would take its own share back and lose it outdoors: 5.4 % too
    // little load with the wall of 3 mm of steel, 3.5 % with 0.2 m of
    // concrete. Both the matrix method and the weighting factors solve the
    // same network.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"acero 3 mm", DeckMuroDe("Acero", 0.003)}, {"hormigon 0.2 m", DeckMuroDe("Hormigon", 0.2)}};
    for (const auto& [nombre, deck] : casos) {
        double red = 0.0, ua = 0.0;
        {
            CajaEnProceso caja(deck, clima);
            const RedSuperficies r = RedDeZona(caja.zona());
            red = ConductanciaRed(r);
            ua = r.sumaUA;
        }
        // The walls carry most of the loss, and the long-wave among the
        // faces holds it well under Σ U·A.
        EXPECT_GT(red, 200.0) << nombre;
        EXPECT_LT(red, 0.8 * ua) << nombre;
        for (const char* metodo : {"INDIRECTO", "MATRICIAL"}) {
            const CorridaCaja r = CorrerCaja(ConMetodo(DeckPermanente(deck), metodo), clima,
                                             CarpetaTemporal(std::string("conductancia_") + metodo));
            ASSERT_EQ(r.estado, 0) << nombre << " " << metodo << r.texto;
            ASSERT_FALSE(r.carga.empty()) << nombre << " " << metodo;
            EXPECT_NEAR(r.temperatura.back(), 20.0, 1e-3) << nombre << " " << metodo;
            EXPECT_NEAR(-r.carga.back() / 20.0, red, 0.01 * red) << nombre << " " << metodo;
        }
    }
}

TEST(ZonaConductancias, VentanasPermanentesComoLaRed) {
    // The light box, 31 of its 77 W/K through its two windows, held at
    // 20 °C under 0 °C: a window's conduction gain is weighed as the
    // long-wave the other faces take from it too. Weighed in shares of the
    // whole area (the glass taking its own share back), the box needed
    // 0.5 % less than the network.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    const std::string deck = DeckCajaEnsayo("600");
    double red = 0.0;
    {
        CajaEnProceso caja(deck, clima);
        red = ConductanciaRed(RedDeZona(caja.zona()));
    }
    const CorridaCaja r =
        CorrerCaja(ConMetodo(DeckPermanente(deck), "INDIRECTO"), clima, CarpetaTemporal("ventanas_INDIRECTO"));
    ASSERT_EQ(r.estado, 0) << r.texto;
    ASSERT_FALSE(r.carga.empty());
    EXPECT_NEAR(-r.carga.back() / 20.0, red, 0.002 * red);
}

TEST(ZonaConductancias, PeliculaConvectivaPequenaPermanenteComoLaRed) {
    // Six alike faces, all equally cold, exchange no net long-wave: the
    // air reaches the outdoors through hc alone, K = ΣA / (1/hc + ΣR +
    // 1/he), ΣA = 171.6 m², ΣR = 0.009/0.14 + 0.066/0.04 + 0.012/0.16 m²K/W
    // and he = 20 + 4.63 W/m²K, the defaults' exterior films. With a small
    // hc a gain on the faces reaches the air over hours and leaves mostly
    // outdoors. A fit that carried the last parts in 1e4 of its steady
    // share on a mode so close to 1 that the factors' denominator summed to
    // the single-precision rounding of its terms would leave the box, held
    // 7 K off its reference, 0.5 % short at 0.01 and 0.07 % over at 0.1.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    const double area = 2 * (8 * 2.7) + 2 * (6 * 2.7) + 2 * (8 * 6);
    const double resistencia = 0.009 / 0.14 + 0.066 / 0.04 + 0.012 / 0.16;
    for (double hc : {0.01, 0.1, 0.5, 2.5}) {
        SCOPED_TRACE(hc);
        const double k = area / (1.0 / hc + resistencia + 1.0 / 24.63);
        const CorridaCaja r =
            CorrerCaja(DeckCajaIgual(hc, 5.13), clima, CarpetaTemporal("pelicula_" + std::to_string(hc)));
        ASSERT_EQ(r.estado, 0) << r.texto;
        ASSERT_FALSE(r.carga.empty());
        EXPECT_NEAR(r.temperatura.back(), 27.0, 1e-3);
        EXPECT_NEAR(-r.carga.back() / 27.0, k, 1e-4 * k);
    }
}
