// A partition with both faces in one zone (two spaces run as one zone):
// it stores and gives back heat by both faces, and held steady it carries
// nothing, whatever its construction. An adiabatic wall keeps one face in
// its space.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CajaEnsayo.h"
#include "Fatal.h"
#include "Zona.h"

namespace {

// The light box split by a partition of `espesor` m of concrete where its
// east wall stood, with a like box beyond it, both spaces run as one zone;
// or, `adiabatica`, the box alone with an adiabatic wall there.
std::string DeckTabique(double espesor, bool adiabatica = false) {
    std::string d = DeckCajaEnsayo("600");
    d = Reemplazar(d, "\"Planta\" = FLOOR",
                   "\"Hormigon tabique\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 1.13\n"
                   "   DENSITY = 1400\n   SPECIFIC-HEAT = 1000\n   ..\n\n"
                   "\"Capas tabique\" = LAYERS\n   MATERIAL = ( \"Hormigon tabique\" )\n   THICKNESS = ( " +
                       std::to_string(espesor) +
                       " )\n   ..\n\n"
                       "\"Construccion tabique\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas tabique\"\n"
                       "   ABSORPTANCE = 0.6\n   INSIDE-EMISSIVITY = 0.9\n   ..\n\n" +
                       std::string(adiabatica ? "" : "\"Vivienda\" = BUILD-PARAMETERS\n   SIMULACION-UNIZONA = \"SI\"\n   ..\n\n") +
                       "\"Planta\" = FLOOR");
    if (adiabatica)
        return Reemplazar(d, "\"Este\" = EXTERIOR-WALL\n   CONSTRUCTION = \"Construccion muro\"\n",
                          "\"Medianera\" = INTERIOR-WALL\n   CONSTRUCTION = \"Construccion tabique\"\n"
                          "   INT-WALL-TYPE = ADIABATIC\n");
    d = Reemplazar(d, "\"Este\" = EXTERIOR-WALL\n   CONSTRUCTION = \"Construccion muro\"\n   LOCATION = SPACE-V2\n",
                   "\"Tabique\" = INTERIOR-WALL\n   CONSTRUCTION = \"Construccion tabique\"\n"
                   "   LOCATION = SPACE-V2\n   NEXT-TO = \"Cuarto\"\n");
    d += "\n\"Cuarto\" = SPACE\n   POLYGON = \"P-caja\"\n   LOCATION = FLOOR-V1\n   X = 8\n   HEIGHT = 2.7\n"
         "   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"Sistema\"\n   ..\n";
    const char* muros[][3] = {{"Cuarto sur", "EXTERIOR-WALL", "muro\"\n   LOCATION = SPACE-V1"},
                              {"Cuarto este", "EXTERIOR-WALL", "muro\"\n   LOCATION = SPACE-V2"},
                              {"Cuarto norte", "EXTERIOR-WALL", "muro\"\n   LOCATION = SPACE-V3"},
                              {"Cuarto cubierta", "ROOF", "techo\"\n   LOCATION = TOP"},
                              {"Cuarto piso", "EXTERIOR-WALL", "piso\"\n   LOCATION = BOTTOM"}};
    for (const auto& m : muros)
        d += std::string("\n\"") + m[0] + "\" = " + m[1] + "\n   CONSTRUCTION = \"Construccion " + m[2] + "\n   ..\n";
    return d;
}

// The zone's steady surface network with the partition as what it is held
// steady: `caras` like faces that exchange with the room and conduct
// nothing.
double ConductanciaConTabique(Zona& zona, double caras) {
    RedSuperficies red = RedDeZona(zona);
    size_t tabiques = 0;
    for (size_t k = 0; k < zona.elementos.size(); ++k) {
        const Elemento& e = *zona.elementos[k];
        if (e.numeroLados < 2 || e.codigos[0] != zona.numero || e.codigos[1] != zona.numero) continue;
        red.areas[k] *= caras;
        red.conduccion[k] = 0.0;
        ++tabiques;
    }
    EXPECT_EQ(tabiques, 1u);
    // View factors from the areas with both faces, as RedDeZona draws them.
    CerrarFactores(red);
    return ConductanciaRed(red);
}

// Mean daily swing (max - min) of the air over the year's last 30 days.
double OscilacionDiaria(const std::vector<double>& t) {
    double suma = 0.0;
    for (size_t dia = 0; dia < 30; ++dia) {
        const auto inicio = t.end() - static_cast<std::ptrdiff_t>(24 * (30 - dia));
        const auto [mn, mx] = std::minmax_element(inicio, inicio + 24);
        suma += *mx - *mn;
    }
    return suma / 30.0;
}

}  // namespace

TEST(ZonaTabique, PermanenteSinTabiqueEnLaCarga) {
    // Outdoors at 0 °C, no sun, gains or outdoor air, the zone held at
    // 20 °C: a partition inside it takes part in the long-wave and
    // convection by both faces and conducts nothing, so the load is the
    // network's and the same with 0.2 m or 0.02 m of concrete. Taken as one
    // face the weighting factors needed 0.3 % less. An adiabatic wall is
    // the same network with its one face.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima_tabique"), 0.0f);
    for (const bool adiabatica : {false, true}) {
        const double caras = adiabatica ? 1.0 : 2.0;
        double red = 0.0;
        {
            CajaEnProceso caja(DeckTabique(0.2, adiabatica), clima);
            red = ConductanciaConTabique(caja.zona(), caras);
        }
        EXPECT_GT(red, 50.0);
        std::vector<double> cargas;
        for (double espesor : {0.2, 0.02}) {
            const CorridaCaja r =
                CorrerCaja(ConMetodo(DeckPermanente(DeckTabique(espesor, adiabatica)), "INDIRECTO"), clima,
                           CarpetaTemporal("tabique_permanente_" + std::to_string(caras) + std::to_string(espesor)));
            ASSERT_EQ(r.estado, 0) << espesor << r.texto;
            ASSERT_FALSE(r.carga.empty());
            EXPECT_NEAR(r.temperatura.back(), 20.0, 1e-3) << espesor;
            EXPECT_NEAR(-r.carga.back() / 20.0, red, 0.001 * red) << caras << " caras, " << espesor << " m";
            cargas.push_back(r.carga.back());
        }
        EXPECT_NEAR(cargas[0], cargas[1], 1e-4 * std::fabs(cargas[0])) << caras << " caras";
    }
}

TEST(ZonaTabique, OscilacionAmortiguadaPorAmbasCaras) {
    // The zone floating (no system) under an outdoor air swinging 16 K a
    // day, no sun: 0.2 m of concrete in the partition damps the air's daily
    // swing by what its two faces store. The weighting factors damp it as
    // the matrix method and the surface balance do; taken as one face they
    // damped it by little more than half as much.
    const std::string clima = ClimaVariable(CarpetaTemporal("clima_tabique"));
    std::vector<double> amortiguado;
    for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
        std::vector<double> oscilacion;
        for (double espesor : {0.2, 0.01}) {
            std::string deck = Reemplazar(DeckTabique(espesor), "MAX-HEAT-RATE = 1000000", "MAX-HEAT-RATE = 0");
            deck = Reemplazar(deck, "MAX-COOL-RATE = -1000000", "MAX-COOL-RATE = 0");
            const CorridaCaja r = CorrerCaja(ConMetodo(deck, metodo), clima,
                                             CarpetaTemporal(std::string("tabique_libre_") + metodo +
                                                             std::to_string(espesor)));
            ASSERT_EQ(r.estado, 0) << metodo << " " << espesor << r.texto;
            ASSERT_GE(r.temperatura.size(), 24u * 30u);
            oscilacion.push_back(OscilacionDiaria(r.temperatura));
        }
        amortiguado.push_back(oscilacion[1] - oscilacion[0]);
    }
    // About 2.2 K of a 7.4 K swing by each method.
    EXPECT_GT(amortiguado[1], 1.0);
    EXPECT_NEAR(amortiguado[0], amortiguado[1], 0.15 * amortiguado[1]) << "INDIRECTO against MATRICIAL";
    EXPECT_NEAR(amortiguado[0], amortiguado[2], 0.15 * amortiguado[2]) << "INDIRECTO against DIRECTO1";
}

TEST(ZonaTabique, AdiabaticaEspejadaPorLosTresMetodos) {
    // An adiabatic wall's far side is a like neighbour's, mirrored, in every
    // method: held steady it carries nothing, so the box needs the network's
    // load with its one face whatever the wall's concrete; floating, the
    // wall damps the air's daily swing by what its one face stores, alike in
    // the three methods. Had the surface methods given its far face the
    // room's air, the room would warm the wall through it: 0.02 m of
    // concrete would pass heat to the cold walls, and 0.2 m would store by
    // both faces.
    const std::string constante = ClimaConstante(CarpetaTemporal("clima_adiabatica"), 0.0f);
    double red = 0.0;
    {
        CajaEnProceso caja(DeckTabique(0.2, true), constante);
        red = ConductanciaConTabique(caja.zona(), 1.0);
    }
    const std::string variable = ClimaVariable(CarpetaTemporal("clima_adiabatica_variable"));
    std::vector<double> amortiguado;
    for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
        for (double espesor : {0.2, 0.02}) {
            const CorridaCaja r =
                CorrerCaja(ConMetodo(DeckPermanente(DeckTabique(espesor, true)), metodo), constante,
                           CarpetaTemporal(std::string("adiabatica_permanente_") + metodo + std::to_string(espesor)));
            ASSERT_EQ(r.estado, 0) << metodo << " " << espesor << r.texto;
            ASSERT_FALSE(r.carga.empty());
            EXPECT_NEAR(-r.carga.back() / 20.0, red, 0.002 * red) << metodo << ", " << espesor << " m";
        }
        std::vector<double> oscilacion;
        for (double espesor : {0.2, 0.01}) {
            std::string deck = Reemplazar(DeckTabique(espesor, true), "MAX-HEAT-RATE = 1000000", "MAX-HEAT-RATE = 0");
            deck = Reemplazar(deck, "MAX-COOL-RATE = -1000000", "MAX-COOL-RATE = 0");
            const CorridaCaja r =
                CorrerCaja(ConMetodo(deck, metodo), variable,
                           CarpetaTemporal(std::string("adiabatica_libre_") + metodo + std::to_string(espesor)));
            ASSERT_EQ(r.estado, 0) << metodo << " " << espesor << r.texto;
            ASSERT_GE(r.temperatura.size(), 24u * 30u);
            oscilacion.push_back(OscilacionDiaria(r.temperatura));
        }
        amortiguado.push_back(oscilacion[1] - oscilacion[0]);
    }
    EXPECT_GT(amortiguado[0], 0.5);
    EXPECT_NEAR(amortiguado[1], amortiguado[0], 0.15 * amortiguado[0]) << "MATRICIAL against INDIRECTO";
    EXPECT_NEAR(amortiguado[2], amortiguado[0], 0.15 * amortiguado[0]) << "DIRECTO1 against INDIRECTO";
}
