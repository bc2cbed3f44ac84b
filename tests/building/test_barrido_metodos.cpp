// The example dwelling swept along one default at a time by INDIRECTO and
// MATRICIAL: the weighting factors' gap to the surface balance, in heating
// and in cooling, moves smoothly with the films and the soil, as the
// physics does. A model that switched form on a quantity that rounding
// decides showed there as a step of the gap between neighbouring values
// (HCINT 100 to 200: +0.16, +0.16, -0.16 kWh/m²; the cooling at HCINT 500
// and 550, 1.58 and 1.72 against 1.60).
//
// The regulation's monthly minimum (a zone's month under 1.2 kWh/m² of
// heating or 1.5 of cooling counts nothing) is a step of the results by
// design, the same in every method: the sweep sets it aside to judge the
// model alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Fatal.h"
#include "Proceso.h"
#include "ResultadosEdificio.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;

struct Demanda {
    double calefaccion = NAN, refrigeracion = NAN;  // kWh/m², both positive
};

// Annual heating and cooling from the results file's building lines.
Demanda Leer(const std::string& res) {
    const std::vector<double> anual = LineaEdificio(res, 2);
    Demanda d;
    d.calefaccion = -anual.at(0);
    d.refrigeracion = anual.at(1);
    return d;
}

std::string Cambiar(std::string texto, const std::string& clave, const std::string& valor) {
    const size_t p = texto.find("\n" + clave + " = ");
    EXPECT_NE(p, std::string::npos) << clave;
    if (p != std::string::npos) texto.replace(p + 1, texto.find('\n', p + 1) - p - 1, clave + " = " + valor);
    return texto;
}

// The example with the defaults' `clave` at `valor` by `metodo`.
Demanda Calcular(const std::string& clave, const std::string& valor, const std::string& metodo) {
    const std::string dir = CarpetaTemporal("barrido_" + clave + "_" + valor + "_" + metodo);
    fs::copy(kBin + "/Libreria/Ostrel", dir + "Ostrel", fs::copy_options::recursive);
    std::string defectos = LeerFicheroEntero(dir + "Ostrel/defectos.inp");
    defectos = Cambiar(defectos, clave, valor);
    defectos = Cambiar(defectos, "DEMANDA-MINIMA-CALEFACCION", "-1e-9");
    defectos = Cambiar(defectos, "DEMANDA-MINIMA-REFRIGERACION", "1e-9");
    std::ofstream(dir + "Ostrel/defectos.inp", std::ios::binary) << defectos;
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const std::string m = "CALCULATION-METHOD = INDIRECTO";
    deck.replace(deck.find(m), m.size(), "CALCULATION-METHOD = " + metodo);
    fs::create_directories(dir + "Temporal");
    std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," +
                                            dir + "casa.sal," + dir + "Ostrel/tablas(ccte).dat," + dir +
                                            "Temporal/marca.txt");
    EXPECT_EQ(s.estado, 0) << clave << " " << valor << " " << metodo << s.texto;
    return s.estado == 0 ? Leer(LeerFicheroEntero(dir + "casa.res")) : Demanda{};
}

// Sweeps `clave` over `valores` (ascending): at each value INDIRECTO's
// heating is within 3 % of MATRICIAL's and its cooling within 0.3 kWh/m²
// or 20 %; between neighbours each gap moves by no more than a smooth model
// moves it over that span (0.15 kWh/m² of heating and 0.05 of cooling, plus
// 0.2 and 0.1 per unit of the values' logarithm).
void Barrer(const std::string& clave, const std::vector<std::string>& valores) {
    double x0 = NAN, gapC0 = NAN, gapR0 = NAN;
    for (const std::string& v : valores) {
        const Demanda i = Calcular(clave, v, "INDIRECTO"), m = Calcular(clave, v, "MATRICIAL");
        const double gapC = i.calefaccion - m.calefaccion, gapR = i.refrigeracion - m.refrigeracion;
        std::printf("[ barrido ] %s %-6s INDIRECTO %6.2f / %5.2f  MATRICIAL %6.2f / %5.2f\n", clave.c_str(), v.c_str(),
                    i.calefaccion, i.refrigeracion, m.calefaccion, m.refrigeracion);
        EXPECT_LE(std::fabs(gapC), 0.03 * m.calefaccion) << clave << " " << v;
        EXPECT_LE(std::fabs(gapR), std::max(0.3, 0.2 * m.refrigeracion)) << clave << " " << v;
        const double x = std::log(std::stod(v));
        if (!std::isnan(x0)) {
            EXPECT_LE(std::fabs(gapC - gapC0), 0.15 + 0.2 * (x - x0)) << clave << " " << v << ": heating's gap steps";
            EXPECT_LE(std::fabs(gapR - gapR0), 0.05 + 0.1 * (x - x0)) << clave << " " << v << ": cooling's gap steps";
        }
        x0 = x;
        gapC0 = gapC;
        gapR0 = gapR;
    }
}

}  // namespace

TEST(BarridoMetodos, PeliculasInteriores) {
    Barrer("HCINT", {"5", "7", "10", "15", "20", "30", "50", "75", "100", "150", "200", "300", "400", "500", "550",
                     "700", "1000"});
    Barrer("HRINT", {"5", "8", "10", "12", "15", "25", "50", "100", "200", "300", "500", "1000"});
}

// GROUND-K from 0.01 (0.005 is refused: its model cannot hold a metre of
// such soil) to the range's end, 1000 W/mK.
TEST(BarridoMetodos, ConductividadDelTerreno) {
    Barrer("GROUND-K", {"0.01", "0.05", "0.08", "0.09", "0.2", "0.4", "0.5", "1", "2", "5", "10", "100", "1000"});
}
