// A run of part of the year over slow models (a floor over 5 m of soil, an
// outer wall of 12 m of brick) gives what the same weeks of the year's run
// give, by INDIRECTO, MATRICIAL and DIRECTO1: June alone and a week of July
// against the year's run of the same deck. Started at their own period's
// mean conditions such models kept that start for months: June alone needed
// up to 19 % more heating than the year's June.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CajaEnsayo.h"
#include "Fatal.h"
#include "Proceso.h"
#include "ResultadosEdificio.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;
const char* const kMetodos[] = {"INDIRECTO", "MATRICIAL", "DIRECTO1"};

// The building's monthly heating (kWh/m², positive) from the results file.
std::vector<double> CalefaccionMensual(const std::string& res) {
    std::vector<double> v = LineaEdificio(res, 4);
    for (double& x : v) x = -x;
    return v;
}

// Each hour's air temperatures of the zones, from the titled results.
std::vector<std::vector<double>> TemperaturasZonas(const std::string& sal) {
    std::istringstream in(sal);
    std::string linea;
    while (std::getline(in, linea))
        if (linea.rfind("Temperatura real de cada zona", 0) == 0) break;
    std::vector<std::vector<double>> horas;
    while (std::getline(in, linea)) {
        if (linea.rfind("Resultados", 0) == 0) break;
        if (linea.rfind("//", 0) == 0 || linea.find_first_not_of(" \r") == std::string::npos) continue;
        horas.push_back(NumerosDeLinea(linea));
    }
    return horas;
}

struct Corrida {
    std::vector<double> meses;
    std::vector<std::vector<double>> temperaturas;
};

// The example with the deck's edits, GROUND-L of the defaults at `suelo`, by
// `metodo`, over the run parameters `periodo` added to the deck ("" for the
// year).
Corrida Calcular(const std::string& nombre, const std::vector<std::pair<std::string, std::string>>& deck,
                 const std::string& suelo, const char* metodo, const std::string& periodo) {
    std::string texto = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    for (const auto& [viejo, nuevo] : deck) texto = Reemplazar(texto, viejo, nuevo);
    texto = Reemplazar(texto, "CALCULATION-METHOD = INDIRECTO", std::string("CALCULATION-METHOD = ") + metodo);
    texto = Reemplazar(texto, "NUM-HORAS = 8760\n", "NUM-HORAS = 8760\n" + periodo);
    const std::string caso = CarpetaTemporal("periodo_corto_" + nombre + "_" + metodo);
    fs::copy(kBin + "/Libreria/Ostrel", caso + "Ostrel", fs::copy_options::recursive);
    std::string defectos = LeerFicheroEntero(caso + "Ostrel/defectos.inp");
    defectos = Reemplazar(defectos, "\nGROUND-L = 1.0\n", "\nGROUND-L = " + suelo + "\n");
    std::ofstream(caso + "Ostrel/defectos.inp", std::ios::binary) << defectos;
    fs::create_directories(caso + "Temporal");
    std::ofstream(caso + "casa.inp", std::ios::binary) << texto;
    const SalidaProceso s = EjecutarQuarvel("#" + caso + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," +
                                            caso + "casa.sal," + caso + "Ostrel/tablas(ccte).dat," + caso +
                                            "Temporal/marca.txt");
    EXPECT_EQ(s.estado, 0) << nombre << " " << metodo << s.texto;
    if (s.estado != 0) return {};
    return {CalefaccionMensual(LeerFicheroEntero(caso + "casa.res")),
            TemperaturasZonas(LeerFicheroEntero(caso + "casa.sal"))};
}

const std::string kCapas = "MATERIAL  = ( \"Ladrillo ceramico macizo\",\n"
                           "                 \"Mortero de cemento y arena\",\n"
                           "                 \"Poliestireno expandido\",\n"
                           "                 \"Camara de aire vertical 2.5 cm\",\n"
                           "                 \"Ladrillo ceramico hueco\",\n"
                           "                 \"Revoque de cal y arena\" )\n"
                           "   THICKNESS = ( 0.12, 0.01, 0.03, 0.025, 0.08, 0.015 )";

}  // namespace

TEST(PeriodoCorto, UnMesYUnaSemanaComoEnElAno) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<std::string, std::string>> deck;
        const char* suelo;
    };
    const Caso casos[] = {
        {"suelo5", {}, "5"},
        {"ladrillo12", {{kCapas, "MATERIAL = ( \"Ladrillo ceramico macizo\" )\n   THICKNESS = ( 12 )"}}, "1.0"},
    };
    struct Periodo {
        const char* nombre;
        const char* parametros;
        int primeraHora, horas, mes;  // hour of the year, hours, month (0-11)
    };
    const Periodo periodos[] = {
        {"junio", "START-MONTH = 6\nSTART-DAY = 1\nEND-MONTH = 6\nEND-DAY = 30\n", 151 * 24, 30 * 24, 5},
        {"semana", "START-MONTH = 7\nSTART-DAY = 8\nEND-MONTH = 7\nEND-DAY = 14\n", 188 * 24, 7 * 24, 6},
    };
    for (const Caso& c : casos)
        for (const char* metodo : kMetodos) {
            const Corrida ano = Calcular(std::string(c.nombre) + "_ano", c.deck, c.suelo, metodo, "");
            ASSERT_EQ(ano.meses.size(), 12u) << c.nombre << " " << metodo;
            ASSERT_EQ(ano.temperaturas.size(), 8760u) << c.nombre << " " << metodo;
            for (const Periodo& p : periodos) {
                const std::string quien = std::string(c.nombre) + " " + metodo + " " + p.nombre;
                const Corrida corta = Calcular(std::string(c.nombre) + "_" + p.nombre, c.deck, c.suelo, metodo,
                                               p.parametros);
                ASSERT_EQ(corta.meses.size(), 12u) << quien;
                // Its own month holds all its heating.
                for (int m = 0; m < 12; ++m) {
                    if (m == p.mes) continue;
                    EXPECT_EQ(corta.meses[static_cast<size_t>(m)], 0.0) << quien << ", mes " << m + 1;
                }
                EXPECT_GT(corta.meses[static_cast<size_t>(p.mes)], 0.0) << quien;
                if (p.horas == 30 * 24) {
                    const double a = ano.meses[static_cast<size_t>(p.mes)], b = corta.meses[static_cast<size_t>(p.mes)];
                    EXPECT_NEAR(b, a, 0.03 * a) << quien << ": el año " << a << ", solo " << b;
                }
                // Every hour of every zone as in the year's run: the slow
                // models stand where the year's run holds them.
                ASSERT_EQ(corta.temperaturas.size(), static_cast<size_t>(p.horas)) << quien;
                double peor = 0.0;
                int hora = -1;
                for (int h = 0; h < p.horas; ++h) {
                    const auto& x = corta.temperaturas[static_cast<size_t>(h)];
                    const auto& y = ano.temperaturas[static_cast<size_t>(p.primeraHora + h)];
                    ASSERT_EQ(x.size(), y.size()) << quien << ", hora " << h;
                    for (size_t z = 0; z < x.size(); ++z)
                        if (std::fabs(x[z] - y[z]) > peor) {
                            peor = std::fabs(x[z] - y[z]);
                            hora = h;
                        }
                }
                EXPECT_LE(peor, 0.01) << quien << ": " << peor << " °C aparte en la hora " << hora;
            }
        }
}
