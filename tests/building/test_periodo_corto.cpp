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
    const SalidaProceso s = CalcularCasa(caso, texto, TablasConClaves(caso, {{"GROUND-L", suelo}}));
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

namespace {

// The example as shipped (its monthly minima included) by `metodo` over the
// run parameters `periodo` ("" for the year), in a folder of its own that
// may hold files of an earlier run (`antes`: name and text); the folder.
std::string CalcularEjemplo(const std::string& nombre, const char* metodo, const std::string& periodo,
                            const std::vector<std::pair<std::string, std::string>>& antes = {}) {
    std::string texto = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    texto = Reemplazar(texto, "CALCULATION-METHOD = INDIRECTO", std::string("CALCULATION-METHOD = ") + metodo);
    // A period of hours replaces the deck's NUM-HORAS; one of dates follows it.
    texto = Reemplazar(texto, "NUM-HORAS = 8760\n",
                       periodo.rfind("NUM-HORAS", 0) == 0 ? periodo : "NUM-HORAS = 8760\n" + periodo);
    const std::string caso = CarpetaTemporal("ejemplo_" + nombre + "_" + metodo);
    fs::create_directories(caso + "Temporal");
    std::ofstream(caso + "casa.inp", std::ios::binary) << texto;
    for (const auto& [fichero, contenido] : antes) std::ofstream(caso + fichero, std::ios::binary) << contenido;
    const SalidaProceso s = EjecutarQuarvel("#" + caso + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," +
                                            caso + "casa.sal," + kBin + "/Libreria/Ostrel/tablas(ccte).dat," + caso +
                                            "Temporal/marca.txt");
    EXPECT_EQ(s.estado, 0) << nombre << " " << metodo << s.texto;
    return caso;
}

std::string Periodo(int dia0, int mes0, int dia1, int mes1) {
    return "START-DAY = " + std::to_string(dia0) + "\nSTART-MONTH = " + std::to_string(mes0) +
           "\nEND-DAY = " + std::to_string(dia1) + "\nEND-MONTH = " + std::to_string(mes1) + "\n";
}

// The lines of a titled results block after its title, up to the next rule
// that follows a line of numbers.
std::vector<std::vector<double>> BloqueTitulado(const std::string& sal, const std::string& titulo) {
    std::istringstream in(sal);
    std::string linea;
    while (std::getline(in, linea))
        if (linea.rfind(titulo, 0) == 0) break;
    std::vector<std::vector<double>> filas;
    while (std::getline(in, linea)) {
        if (linea.rfind("//", 0) == 0) {
            if (!filas.empty()) break;
            continue;
        }
        if (linea.find_first_not_of(" \r") == std::string::npos) continue;
        filas.push_back(NumerosDeLinea(linea));
    }
    return filas;
}

}  // namespace

// A month that the period cuts counts as the year's run counts it: judged
// whole by the monthly minimum (1.2 kWh/m² of heating, 1.5 of cooling a
// space), its part reports the year's same hours. Two periods that split a
// stretch of the year therefore sum, month by month, to the year's figures:
// 1-5 May (its heating, 0.69 kWh/m², far below the minimum on its own) with
// 6-31 May, and January to mid-February with the rest of the quarter, whose
// January and some spaces' February cooling the minimum leaves out.
TEST(PeriodoCorto, UnMesCortadoCuentaComoEnElAno) {
    struct Corte {
        const char* nombre;
        std::string primero, segundo;
        std::vector<int> meses;  // the months the two hold (0-11)
        int mes;                 // the month cut, that the first part must hold
        int linea;               // 4: heating, 6: cooling
    };
    const Corte cortes[] = {
        {"mayo", Periodo(1, 5, 5, 5), Periodo(6, 5, 31, 5), {4}, 4, 4},
        {"verano", Periodo(1, 1, 14, 2), Periodo(15, 2, 31, 3), {0, 1, 2}, 1, 6},
    };
    for (const char* metodo : kMetodos) {
        const std::string ano = LeerFicheroEntero(CalcularEjemplo("ano", metodo, "") + "casa.res");
        for (const Corte& c : cortes) {
            const std::string quien = std::string(metodo) + " " + c.nombre;
            const std::string a = LeerFicheroEntero(CalcularEjemplo(std::string(c.nombre) + "1", metodo, c.primero) +
                                                    "casa.res");
            const std::string b = LeerFicheroEntero(CalcularEjemplo(std::string(c.nombre) + "2", metodo, c.segundo) +
                                                    "casa.res");
            for (int linea : {4, 6}) {
                const std::vector<double> y = LineaEdificio(ano, linea), p = LineaEdificio(a, linea),
                                          q = LineaEdificio(b, linea);
                ASSERT_EQ(y.size(), 12u) << quien;
                ASSERT_EQ(p.size(), 12u) << quien;
                ASSERT_EQ(q.size(), 12u) << quien;
                // The parts' months as written (6 decimals) sum to the year's.
                for (int m : c.meses) {
                    const size_t i = static_cast<size_t>(m);
                    EXPECT_NEAR(p[i] + q[i], y[i], 2e-6) << quien << ", línea " << linea << ", mes " << m + 1;
                }
            }
            // The cut month's first part is there: the year's run counts it.
            EXPECT_NE(LineaEdificio(a, c.linea)[static_cast<size_t>(c.mes)], 0.0) << quien;
        }
    }
}

// The comfort blocks of a run of part of the year are the year's rows: the
// outdoor running mean runs from 1 January and the monthly means are of
// whole months, as the year's run takes them (June alone, a run that ends an
// hour into 1 April). A period with no hour of the heating season has no
// air-change means to write, and leaves no earlier run's file in their place.
TEST(PeriodoCorto, ConfortYVentilacionComoEnElAno) {
    const char* const kColumnas = "i, mes ,dia, hora, Temperatura exterior";
    const char* const kTablas[] = {"Resultados de confort para invierno", "Resultados de confort para verano"};
    const std::string ano = LeerFicheroEntero(CalcularEjemplo("ano", "INDIRECTO", "") + "casa.sal");
    const std::vector<std::vector<double>> horasAno = BloqueTitulado(ano, kColumnas);
    ASSERT_EQ(horasAno.size(), 8760u);
    struct Caso {
        const char* nombre;
        std::string periodo;
        int primeraHora, horas, mes;  // hour of the year, hours, its month (0-11) or -1
    };
    const Caso casos[] = {
        {"junio", Periodo(1, 6, 30, 6), 151 * 24, 30 * 24, 5},
        {"marzo", "NUM-HORAS = 2161\n", 0, 2161, -1},
    };
    for (const Caso& c : casos) {
        const std::string sal = LeerFicheroEntero(CalcularEjemplo(c.nombre, "INDIRECTO", c.periodo) + "casa.sal");
        // Each hour's outdoor and comfort temperatures (its count apart).
        const std::vector<std::vector<double>> horas = BloqueTitulado(sal, kColumnas);
        ASSERT_EQ(horas.size(), static_cast<size_t>(c.horas)) << c.nombre;
        for (int h = 0; h < c.horas; ++h) {
            const std::vector<double>& x = horas[static_cast<size_t>(h)];
            const std::vector<double>& y = horasAno[static_cast<size_t>(c.primeraHora + h)];
            ASSERT_EQ(x.size(), 7u) << c.nombre << ", hora " << h;
            for (size_t k = 1; k < 7; ++k) ASSERT_EQ(x[k], y[k]) << c.nombre << ", hora " << h << ", columna " << k;
        }
        // June's discomfort as the year's June, per zone; no other month.
        if (c.mes < 0) continue;
        for (const char* titulo : kTablas) {
            const auto filas = BloqueTitulado(sal, titulo), filasAno = BloqueTitulado(ano, titulo);
            ASSERT_EQ(filas.size(), 12u) << c.nombre << " " << titulo;
            ASSERT_EQ(filasAno.size(), 12u) << titulo;
            for (size_t m = 0; m < 12; ++m)
                for (size_t z = 0; z < filas[m].size(); ++z)
                    EXPECT_EQ(filas[m][z], static_cast<int>(m) == c.mes ? filasAno[m][z] : 0.0)
                        << c.nombre << " " << titulo << ", mes " << m + 1 << ", zona " << z + 1;
        }
    }
    EXPECT_GT(BloqueTitulado(ano, kTablas[0])[5][0], 100.0) << "junio sin horas frías: la prueba no prueba nada";

    // January is among the example's cooling months alone.
    const std::string enero = CalcularEjemplo("enero", "INDIRECTO", Periodo(1, 1, 31, 1),
                                              {{"Ventilacion.res", "de otro c\xE1lculo\n"}});
    EXPECT_FALSE(fs::exists(enero + "Ventilacion.res"));
    EXPECT_TRUE(fs::exists(enero + "casa.res"));
    const std::string junio = CalcularEjemplo("junio_ventilacion", "INDIRECTO", Periodo(1, 6, 30, 6),
                                              {{"Ventilacion.res", "de otro c\xE1lculo\n"}});
    EXPECT_NE(LeerFicheroEntero(junio + "Ventilacion.res").find("Volumen Total Acondicionado"), std::string::npos);
}
