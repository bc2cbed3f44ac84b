// Spaces of the example dwelling held at different temperatures, each with
// a SYSTEM-CONDITIONS of its own (heating and cooling at one constant set
// point) and its TEMPERATURE there or apart from it: every method meets a
// space's neighbours at their own temperatures, so the three agree for each
// space as they do for the building. Each space's net demand (heating less
// cooling) by INDIRECTO stays within 4 kWh/m² and 10 % of MATRICIAL's, what
// the weighting factors part by design: the bridges' weighting and the
// sun's share kept (the shipped example's living room 3.2 kWh/m² apart),
// and a partition's far face mirrored in its space's exchange, which grows
// with the partition's conductance (5 to 8 % of these rooms' demand through
// 20 cm of concrete). DIRECTO1 follows MATRICIAL. A neighbour taken at this
// space's reference temperature instead left the bedroom at 72 kWh/m²
// against 36, and at 24 °C 98 against 143.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CajaEnsayo.h"
#include "Fatal.h"
#include "Proceso.h"
#include "ResultadosEdificio.h"

namespace {

struct Demanda {
    double calefaccion = NAN, refrigeracion = NAN;  // kWh/m², both positive
    double Neta() const { return calefaccion - refrigeracion; }
};

struct Resultado {
    Demanda edificio;
    std::map<std::string, Demanda> espacios;
};

// The building's year and each space's from the results file.
Resultado Leer(const std::string& res) {
    Resultado r;
    const std::vector<double> anual = LineaEdificio(res, 2);
    r.edificio = {-anual.at(0), anual.at(1)};
    const size_t bloque = res.find("RESULTADOS A NIVEL EDIFICIO");
    for (const char* espacio : {"Estar", "Dormitorio", "Cocina"}) {
        const std::string clave = std::string("\n\"") + espacio + "\", ";
        const size_t p = res.find(clave, bloque);
        if (bloque == std::string::npos || p == std::string::npos) {
            ADD_FAILURE() << "no results line for " << espacio;
            continue;
        }
        const size_t inicio = p + clave.size();
        const std::vector<double> v = NumerosDeLinea(res.substr(inicio, res.find('\n', inicio) - inicio));
        if (v.size() != 4u) {
            ADD_FAILURE() << espacio << ": " << v.size() << " valores";
            continue;
        }
        r.espacios[espacio] = {-v[2], v[3]};
    }
    return r;
}

// A constant day, week and year of value v (°C).
std::string Horario(const std::string& v) {
    std::string valores = v;
    for (int h = 1; h < 24; ++h) valores += ", " + v;
    return "\"d-" + v + "\" = DAY-SCHEDULE-PD\n   VALUES = ( " + valores + " )\n   ..\n\"s-" + v +
           "\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"d-" + v + "\" )\n   ..\n\"c-" + v +
           "\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"s-" + v + "\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n";
}

struct Espacio {
    const char* nombre;
    const char* temperatura;  // TEMPERATURE
    const char* consigna;     // heating and cooling set point, or "" for the shipped ones
};

// The example with each listed space's conditions of its own; `hormigon`
// makes its partitions 20 cm of reinforced concrete (2.3 W/mK, 2300 kg/m³).
std::string Deck(const std::vector<Espacio>& espacios, bool hormigon, const std::string& metodo) {
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    std::string objetos;
    for (const Espacio& e : espacios) {
        const std::string n = e.nombre, c = e.consigna;
        if (!c.empty() && objetos.find("\"c-" + c + "\"") == std::string::npos) objetos += Horario(c);
        objetos += "\"U-" + n + "\" = SPACE-CONDITIONS\n   TEMPERATURE = " + e.temperatura +
                   "\n   INF-SCHEDULE = \"UY-Uno\"\n   EQUIPMENT-W/AREA = 1\n"
                   "   EQUIP-SCHEDULE = \"UY-Res-Ganancia\"\n   ..\n";
        objetos += "\"S-" + n + "\" = SYSTEM-CONDITIONS\n   SEASON-SCH = \"UY-Temporada\"\n   HEAT-TEMP-SCH = \"" +
                   (c.empty() ? std::string("UY-Res-Calefaccion") : "c-" + c) + "\"\n   COOL-TEMP-SCH = \"" +
                   (c.empty() ? std::string("UY-Res-Refrigeracion") : "c-" + c) +
                   "\"\n   FAN-SCHEDULE = \"UY-Uno\"\n   HEATING-SCHEDULE = \"UY-Uno\"\n"
                   "   COOLING-SCHEDULE = \"UY-Uno\"\n"
                   "   MAX-HEAT-RATE = 1000000\n   MAX-COOL-RATE = -1000000\n   ..\n";
        const std::string de = "\"" + n + "\" = SPACE\n";
        const size_t p = deck.find(de);
        const size_t fin = deck.find("\n   ..\n", p);
        std::string bloque = deck.substr(p, fin - p);
        bloque = Reemplazar(bloque, "SPACE-CONDITIONS = \"Residencial.UY\"", "SPACE-CONDITIONS = \"U-" + n + "\"");
        bloque = Reemplazar(bloque, "SYSTEM-CONDITIONS = \"Residencial.UY\"", "SYSTEM-CONDITIONS = \"S-" + n + "\"");
        deck.replace(p, fin - p, bloque);
    }
    if (hormigon) {
        objetos += "\"Capas HA\" = LAYERS\n   MATERIAL = ( \"Hormigon armado\" )\n   THICKNESS = ( 0.2 )\n   ..\n"
                   "\"Tabique HA\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas HA\"\n   ..\n";
        for (size_t p = deck.find("\"Tabique de ladrillo hueco\""); p != std::string::npos;
             p = deck.find("\"Tabique de ladrillo hueco\"", p))
            deck.replace(p, std::string("\"Tabique de ladrillo hueco\"").size(), "\"Tabique HA\"");
    }
    deck = Reemplazar(deck, "\"Vivienda\" = BUILD-PARAMETERS", objetos + "\"Vivienda\" = BUILD-PARAMETERS");
    return Reemplazar(deck, "CALCULATION-METHOD = INDIRECTO", "CALCULATION-METHOD = " + metodo);
}

Resultado Calcular(const std::string& caso, const std::string& deck, const std::string& metodo) {
    const std::string dir = CarpetaTemporal("espacios_separados_" + caso + "_" + metodo);
    // Both monthly minima set aside, so that a month just under its minimum
    // parts no method from another.
    const std::string tablas =
        TablasConClaves(dir, {{"DEMANDA-MINIMA-CALEFACCION", "-1e-9"}, {"DEMANDA-MINIMA-REFRIGERACION", "1e-9"}});
    const SalidaProceso s = CalcularCasa(dir, deck, tablas);
    EXPECT_EQ(s.estado, 0) << caso << " " << metodo << s.texto;
    return s.estado == 0 ? Leer(LeerFicheroEntero(dir + "casa.res")) : Resultado{};
}

}  // namespace

TEST(EspaciosSeparados, CadaEspacioPorLosTresMetodos) {
    struct Caso {
        const char* nombre;
        std::vector<Espacio> espacios;
        bool hormigon;
    };
    const Caso casos[] = {
        // Living room at 15 °C and bedroom at 24 °C, each TEMPERATURE at its
        // set point, through hollow brick and through 20 cm of concrete.
        {"15_24", {{"Estar", "15", "15"}, {"Dormitorio", "24", "24"}}, false},
        {"15_24_hormigon", {{"Estar", "15", "15"}, {"Dormitorio", "24", "24"}}, true},
        {"24_12_hormigon", {{"Estar", "24", "24"}, {"Dormitorio", "12", "12"}}, true},
        // The shipped set points, the bedroom's TEMPERATURE 5 K below the
        // others'.
        {"dormitorio_a_15", {{"Dormitorio", "15", ""}}, false},
    };
    for (const Caso& c : casos) {
        std::map<std::string, Resultado> r;
        for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"})
            r[metodo] = Calcular(c.nombre, Deck(c.espacios, c.hormigon, metodo), metodo);
        const Resultado &i = r["INDIRECTO"], &m = r["MATRICIAL"], &d = r["DIRECTO1"];
        std::printf("[ espacios ] %-16s edificio %6.2f / %6.2f / %6.2f", c.nombre, i.edificio.calefaccion,
                    m.edificio.calefaccion, d.edificio.calefaccion);
        for (const auto& [espacio, x] : m.espacios)
            std::printf("  %s %7.2f / %7.2f / %7.2f", espacio.c_str(), i.espacios.at(espacio).Neta(), x.Neta(),
                        d.espacios.at(espacio).Neta());
        std::printf("\n");
        EXPECT_NEAR(i.edificio.calefaccion, m.edificio.calefaccion, 0.03 * m.edificio.calefaccion) << c.nombre;
        EXPECT_NEAR(d.edificio.calefaccion, m.edificio.calefaccion, 0.01 * m.edificio.calefaccion) << c.nombre;
        ASSERT_EQ(m.espacios.size(), 3u) << c.nombre;
        for (const auto& [espacio, x] : m.espacios) {
            const Demanda &di = i.espacios.at(espacio), &dd = d.espacios.at(espacio);
            EXPECT_NEAR(di.Neta(), x.Neta(), 4.0 + 0.1 * std::fabs(x.Neta())) << c.nombre << ", " << espacio;
            EXPECT_NEAR(dd.calefaccion, x.calefaccion, 0.5 + 0.02 * x.calefaccion) << c.nombre << ", " << espacio;
            EXPECT_NEAR(dd.refrigeracion, x.refrigeracion, 0.5 + 0.02 * x.refrigeracion) << c.nombre << ", " << espacio;
        }
    }
}
