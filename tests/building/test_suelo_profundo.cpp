// A one-zone box on the ground (the light test box, its floor without
// insulation over the soil, under zone C weather and the example's seasons)
// on 1 m and 3 m of soil, and on soils at the ends of their ranges. The
// soil's seasonal storage reaches the zone
// through modes of hundreds to thousands of hours; the weighting-factor
// method must carry them as the heat-balance method conducts them: its
// monthly heating within 2 % of MATRICIAL's, and the deeper soil lowering
// heating by as much. The example by the direct method over slow soils.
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

// Annual heating and the twelve months' (kWh/m², positive), from the
// building's block of the results file.
std::vector<double> Calefaccion(const std::string& res) {
    std::vector<double> v = {LineaEdificio(res, 2).at(0)};
    for (double m : LineaEdificio(res, 4)) v.push_back(m);
    for (double& x : v) x = -x;
    return v;
}

// Quarvel on `deck`, written to dir + nombre + ".inp", under the zone C
// weather, with a copy of the shipped library's Ostrel folder whose defaults
// file `ajustar` edits.
template <class F>
SalidaProceso EjecutarConDefectos(const std::string& dir, const std::string& nombre, const std::string& deck,
                                  F ajustar) {
    fs::copy(kBin + "/Libreria/Ostrel", dir + "Ostrel", fs::copy_options::recursive);
    const std::string defectos = ajustar(LeerFicheroEntero(dir + "Ostrel/defectos.inp"));
    std::ofstream(dir + "Ostrel/defectos.inp", std::ios::binary) << defectos;
    fs::create_directories(dir + "Temporal");
    std::ofstream(dir + nombre + ".inp", std::ios::binary) << deck;
    return EjecutarQuarvel("#" + dir + nombre + ".inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir + nombre +
                           ".sal," + dir + "Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
}

// The defaults file with `clave` set to `valor`.
std::string FijarClave(std::string defectos, const std::string& clave, const std::string& valor) {
    const size_t p = defectos.find("\n" + clave + " = ");
    EXPECT_NE(p, std::string::npos) << clave;
    if (p != std::string::npos) defectos.replace(p + 1, defectos.find('\n', p + 1) - p - 1, clave + " = " + valor);
    return defectos;
}

// The box on the ground by `metodo`, the defaults file's `claves` set to
// their values.
std::vector<double> CalcularCon(const std::string& metodo,
                                const std::vector<std::pair<std::string, std::string>>& claves) {
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/tests/validacion/caso600.inp");
    for (const auto& [viejo, nuevo] : std::vector<std::pair<std::string, std::string>>{
             {"CALCULATION-METHOD = INDIRECTO", "CALCULATION-METHOD = " + metodo},
             {"LATITUDE = 39.83", "LATITUDE = -34.9"},
             {"ALTITUDE = 1650", "ALTITUDE = 0"},
             {"LONGITUD-DE-REFERENCIA = -105", "LONGITUD-DE-REFERENCIA = -45"},
             {"HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )", "HEATING-PERIOD = ( 5, 6, 7, 8, 9 )"},
             {"COOLING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )", "COOLING-PERIOD = ( 1, 2, 12 )"},
             {"RESISTANCE = 25.075", "RESISTANCE = 0.1"},
             {"\"Piso\" = EXTERIOR-WALL", "\"Piso\" = UNDERGROUND-WALL"}})
        deck = Reemplazar(deck, viejo, nuevo);
    std::string carpeta = "suelo_profundo_" + metodo;
    for (const auto& [clave, valor] : claves) carpeta += "_" + clave + "_" + valor;
    const std::string dir = CarpetaTemporal(carpeta);
    const SalidaProceso s = EjecutarConDefectos(dir, "caja", deck, [&](std::string defectos) {
        for (const auto& [clave, valor] : claves) defectos = FijarClave(defectos, clave, valor);
        return defectos;
    });
    EXPECT_EQ(s.estado, 0) << metodo << " " << carpeta << s.texto;
    return s.estado == 0 ? Calefaccion(LeerFicheroEntero(dir + "caja.res")) : std::vector<double>(13, NAN);
}

std::vector<double> Calcular(const std::string& metodo, const std::string& profundidad,
                             const std::string& terminos = "100", const std::string& polos = "6") {
    return CalcularCon(metodo, {{"GROUND-L", profundidad}, {"NINT-WF", terminos}, {"MAX-DEN", polos}});
}

}  // namespace

TEST(SueloProfundo, CajaSobreTerrenoComoElBalanceMesAMes) {
    std::vector<double> anual[2];
    int k = 0;
    for (const char* profundidad : {"1", "3"}) {
        const std::vector<double> ind = Calcular("INDIRECTO", profundidad), mat = Calcular("MATRICIAL", profundidad);
        ASSERT_EQ(ind.size(), 13u);
        ASSERT_EQ(mat.size(), 13u);
        for (size_t i = 0; i < ind.size(); ++i) {
            if (mat[i] <= 1.0) continue;
            EXPECT_NEAR(ind[i], mat[i], 0.02 * mat[i])
                << "GROUND-L " << profundidad << (i == 0 ? " anual" : " mes " + std::to_string(i));
        }
        anual[k++] = {ind[0], mat[0]};
    }
    // The deeper soil stores more of the summer: both methods need less
    // heating over 3 m than over 1 m, and by about as much.
    const double dInd = anual[0][0] - anual[1][0], dMat = anual[0][1] - anual[1][1];
    EXPECT_GT(dMat, 1.0);
    EXPECT_NEAR(dInd, dMat, 0.2 * dMat);
}

// The soil at the ends of its ranges: 10 m deep, of the greatest density or
// specific heat, or hardly conducting. Its slowest modes (thousands of hours,
// some 12 600 h over 10 m) outlast the run, and the zone's steady values
// must hold what the floor's response gives after it: the weighting-factor
// method then follows the heat-balance method month by month.
TEST(SueloProfundo, LosExtremosDelSueloSiguenAlBalance) {
    const std::vector<std::pair<std::string, std::string>> extremos = {
        {"GROUND-L", "10"}, {"GROUND-RO", "25000"}, {"GROUND-SH", "10000"}, {"GROUND-K", "0.05"}};
    for (const auto& [clave, valor] : extremos) {
        const std::vector<double> ind = CalcularCon("INDIRECTO", {{clave, valor}});
        const std::vector<double> mat = CalcularCon("MATRICIAL", {{clave, valor}});
        ASSERT_EQ(ind.size(), 13u);
        ASSERT_EQ(mat.size(), 13u);
        for (size_t i = 0; i < ind.size(); ++i) {
            if (mat[i] <= 1.0) continue;
            EXPECT_NEAR(ind[i], mat[i], 0.02 * mat[i])
                << clave << " " << valor << (i == 0 ? " anual" : " mes " + std::to_string(i));
        }
    }
}

// However many hours the weighting factors are fitted over, what they miss
// of the zone's responses is carried: a fit over hundreds or thousands of
// hours, which keeps fewer modes than the soil has, follows MATRICIAL as the
// shipped one does.
TEST(SueloProfundo, CualquierLongitudDelAjusteSigueAlBalance) {
    const std::vector<double> mat = Calcular("MATRICIAL", "3");
    ASSERT_EQ(mat.size(), 13u);
    for (const char* terminos : {"300", "2000"}) {
        const std::vector<double> ind = Calcular("INDIRECTO", "3", terminos);
        ASSERT_EQ(ind.size(), 13u);
        for (size_t i = 0; i < ind.size(); ++i) {
            if (mat[i] <= 1.0) continue;
            EXPECT_NEAR(ind[i], mat[i], 0.02 * mat[i])
                << "NINT-WF " << terminos << (i == 0 ? " anual" : " mes " + std::to_string(i));
        }
    }
}

namespace {

// The example by the direct method over `clave` = `valor` of the defaults
// file: its coils' heating over the season (kWh/m² of its 80 m² of floor),
// or NaN when the run fails or an air temperature of a step is not finite
// or leaves 10 to 35 °C, which the coils' set points of 20 and 25 °C hold.
double CalefaccionDirecta(const std::string& clave, const std::string& valor) {
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    deck = Reemplazar(deck, "CALCULATION-METHOD = INDIRECTO", "CALCULATION-METHOD = DIRECTO");
    const std::string dir = CarpetaTemporal("suelo_profundo_directo_" + clave + "_" + valor);
    const SalidaProceso s = EjecutarConDefectos(
        dir, "casa", deck, [&](const std::string& defectos) { return FijarClave(defectos, clave, valor); });
    EXPECT_EQ(s.estado, 0) << clave << " " << valor << s.texto;
    if (s.estado != 0) return NAN;
    double calor = 0.0;
    for (const char* f : {"Pasos001.txt", "Pasos002.txt", "Pasos003.txt"}) {
        std::istringstream in(LeerFicheroEntero(dir + "Temporal/" + f));
        for (std::string linea; std::getline(in, linea);) {
            std::istringstream l(linea);
            double t = 0, hora = 0, aire = 0, sensible = 0, latente = 0;
            l >> t >> hora >> aire >> sensible >> latente;
            if (!(aire >= 10.0 && aire <= 35.0 && std::isfinite(sensible + latente))) {
                ADD_FAILURE() << clave << " " << valor << ", " << f << ": " << linea;
                return NAN;
            }
            if (sensible + latente > 0.0) calor += (sensible + latente) / 1000.0 / 80.0;
        }
    }
    return calor;
}

}  // namespace

// The direct method steps a slow soil by the model its check chose, from the
// steady state of its means: over 2 and 3 m of soil, or 1 m of a soil half as
// conductive, the ground's modal model conducts and the rooms stay held by
// their coils. Its soil lies between the room and the outdoor air, so
// heating falls as the soil deepens or conducts less.
TEST(SueloProfundo, ElMetodoDirectoSobreUnSueloLento) {
    const double somero = CalefaccionDirecta("GROUND-L", "1.0");
    const double l2 = CalefaccionDirecta("GROUND-L", "2"), l3 = CalefaccionDirecta("GROUND-L", "3");
    const double k05 = CalefaccionDirecta("GROUND-K", "0.5");
    EXPECT_GT(somero, 20.0);
    EXPECT_LT(somero, 60.0);
    EXPECT_LT(l2, somero - 3.0);
    EXPECT_LT(l3, l2 - 1.0);
    EXPECT_GT(l3, 5.0);
    EXPECT_LT(k05, somero - 3.0);
    EXPECT_GT(k05, 5.0);
}

// The fit's sizes at the ends of their ranges: a denominator of two poles or
// of twenty-one, over the fewest hours or the shipped ones. What the fit
// misses is carried wherever it falls, and the box on its slow soil follows
// MATRICIAL month by month.
TEST(SueloProfundo, LosTamanosExtremosDelAjusteSiguenAlBalance) {
    const std::vector<double> mat = Calcular("MATRICIAL", "3");
    ASSERT_EQ(mat.size(), 13u);
    for (const char* polos : {"2", "21"})
        for (const char* terminos : {"24", "100"}) {
            const std::vector<double> ind = Calcular("INDIRECTO", "3", terminos, polos);
            ASSERT_EQ(ind.size(), 13u);
            for (size_t i = 0; i < ind.size(); ++i) {
                if (mat[i] <= 1.0) continue;
                EXPECT_NEAR(ind[i], mat[i], 0.02 * mat[i]) << "MAX-DEN " << polos << " NINT-WF " << terminos
                                                           << (i == 0 ? " anual" : " mes " + std::to_string(i));
            }
        }
}
