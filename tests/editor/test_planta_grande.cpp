// A two-storey house whose ground storey reaches the plan's bound (10 m
// wide, 3 km deep): the editor's decks of it, by the weighting-factor method
// and by the surface balance, give the same heating, and the weighting
// factors answer to the windows' U in the direction physics gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ApoyoEditor.h"
#include "EspacioDeCaras.h"
#include "Fatal.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "ModSupOr.h"
#include "Proceso.h"
#include "Resultados.h"

using namespace planvik;

namespace {

const std::string kLib = std::string(HALVORA_BIN_DIR) + "/Libreria/";
const std::string kClima = kLib + "Meteorologia/ZONA_C.MET2";

using prueba::Cara;

// The space as the envelope form stores it, its floor and roof values from
// its faces.
TModSupOr Espacio(int n, float superficie, const std::vector<Cara>& caras, float uVentana) {
    TModSupOr e = prueba::EspacioDeCaras(n, "Espacio", superficie, caras, uVentana);
    e.DerivarDeLasCaras();
    return e;
}

// A ground storey of `fondo` m deep behind a 10 m front glazed almost
// whole, on the ground under the upper storey, and an upper storey of 10 m
// by 10 m under its roof. The ground storey's films far outweigh what it
// loses once its floor is large.
std::vector<TModSupOr> Casa(float fondo, float uVentana) {
    return {Espacio(1, 10.0f * fondo, {{"Norte", 30.0f, 90.0f}, {"Suelo", 10.0f * fondo, 0.0f}}, uVentana),
            Espacio(2, 100.0f,
                    {{"Norte", 30.0f, 30.0f}, {"Sur", 30.0f, 15.0f}, {"Este", 30.0f, 0.0f}, {"Oeste", 30.0f, 0.0f},
                     {"Cubierta", 100.0f, 0.0f}},
                    uVentana)};
}

// The demands of one building of the case by one method, kWh/m².
Demandas Calcular(const std::string& nombre, std::vector<TModSupOr> espacios, bool referencia,
                   const std::string& metodo) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    const std::string dir = CarpetaTemporal(nombre);
    const std::string caso = referencia ? "CASO_IM" : "CASO";
    EXPECT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, referencia)) << nombre;
    std::string deck = prueba::LeerArchivo(dir + caso + ".inp");
    const std::string clave = "CALCULATION-METHOD = INDIRECTO";
    const size_t p = deck.find(clave);
    EXPECT_NE(p, std::string::npos) << nombre;
    if (p != std::string::npos) deck.replace(p, clave.size(), "CALCULATION-METHOD = " + metodo);
    prueba::EscribirArchivo(dir + caso + ".inp", deck);
    const SalidaProceso s = EjecutarQuarvel("#" + dir + caso + ".inp," + kClima + ",B4," + dir + "CASO.tit," + kLib +
                                            "Ostrel/tablas(ccte).dat," + dir + "marca");
    EXPECT_EQ(s.estado, 0) << nombre << "\n" << s.texto;
    Demandas d;
    std::string error;
    EXPECT_TRUE(LeerDemandas(dir + caso + ".res", d, error)) << nombre << ": " << error;
    return d;
}

}  // namespace

// At the plan's bound, 30 000 m² (3 km deep), the ground storey's films
// outweigh its loss some hundredfold, beyond what the weighting factors'
// whole responses resolve of the zone's steady conductance. INDIRECTO's
// heating of either building stays within 4 % of the surface balance's over
// the year and 15 % in each month of June to September, the coldest (a
// weighting set built on that rounding leaves June and July next to no
// heating), and windows of U 5.7 need more heating than windows of U 3.3.
TEST(PlantaGrande, MetodosDeAcuerdoYVentanasEnSuSentido) {
    const float fondo = 3000.0f;
    for (bool referencia : {false, true}) {
        double porU[2] = {0, 0};
        int i = 0;
        for (float u : {3.3f, 5.7f}) {
            if (referencia && i == 1) break;  // the reference building's windows are the regulation's
            const std::string n = (referencia ? "r" : "o") + std::to_string(i);
            const Demandas ind = Calcular(n + "i", Casa(fondo, u), referencia, "INDIRECTO");
            const Demandas mat = Calcular(n + "m", Casa(fondo, u), referencia, "MATRICIAL");
            std::printf("[ planta ] %-10s U %.1f INDIRECTO %7.2f MATRICIAL %7.2f kWh/m2\n",
                        referencia ? "referencia" : "objeto", u, -ind.calefaccionAnual, -mat.calefaccionAnual);
            EXPECT_NEAR(ind.calefaccionAnual, mat.calefaccionAnual, 0.04 * std::fabs(mat.calefaccionAnual))
                << n << " U " << u;
            for (int mes = 5; mes <= 8; ++mes)
                EXPECT_NEAR(ind.calefaccionMensual[mes], mat.calefaccionMensual[mes],
                            0.15 * std::fabs(mat.calefaccionMensual[mes]))
                    << n << " U " << u << " mes " << mes + 1;
            porU[i++] = -ind.calefaccionAnual;
        }
        if (!referencia) {
            EXPECT_GT(porU[1], porU[0]);
        }
    }
}
