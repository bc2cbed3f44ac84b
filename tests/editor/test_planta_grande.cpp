// Two-storey houses as the editor writes them, by the weighting-factor
// method and by the surface balance: one whose ground storey reaches the
// plan's bound (10 m wide, 3 km deep), where the methods give the same heating
// and the weighting factors answer to the windows' U in the direction physics
// gives; and square ones from 10 to 1000 m² a storey, where the three
// methods agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ApoyoEditor.h"
#include "CajaEnsayo.h"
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

// The demands of one building of the case by one method, kWh/m², under the
// zone C weather or the given one. `cambiar`, when given, edits the deck's
// text before the run.
Demandas Calcular(const std::string& nombre, std::vector<TModSupOr> espacios, bool referencia,
                   const std::string& metodo, const std::function<void(std::string&)>& cambiar = nullptr,
                   const std::string& clima = kClima) {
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
    if (cambiar) cambiar(deck);
    prueba::EscribirArchivo(dir + caso + ".inp", deck);
    const SalidaProceso s = EjecutarQuarvel("#" + dir + caso + ".inp," + clima + ",B4," + dir + "CASO.tit," + kLib +
                                            "Ostrel/tablas(ccte).dat," + dir + "marca");
    EXPECT_EQ(s.estado, 0) << nombre << "\n" << s.texto;
    Demandas d;
    std::string error;
    EXPECT_TRUE(LeerDemandas(dir + caso + ".res", d, error)) << nombre << ": " << error;
    return d;
}

// A square house of two storeys of `lado` × `lado` m, without windows: the
// ground storey on the ground under an adiabatic ceiling, the upper one under
// its roof over an adiabatic floor, as the editor writes a storey without a
// roof or a floor face.
std::vector<TModSupOr> CasaDosPlantas(float lado) {
    const float a = lado * lado, muro = 3.0f * lado;
    std::vector<Cara> fachadas = {{"Norte", muro, 0.0f}, {"Sur", muro, 0.0f}, {"Este", muro, 0.0f}, {"Oeste", muro, 0.0f}};
    std::vector<Cara> baja = fachadas, alta = fachadas;
    baja.push_back({"Suelo", a, 0.0f});
    alta.push_back({"Cubierta", a, 0.0f});
    return {Espacio(1, a, baja, 3.3f), Espacio(2, a, alta, 3.3f)};
}

// The deck with every thermal bridge's length at 0.
void SinPuentes(std::string& deck) {
    std::istringstream f(deck);
    std::string salida, linea;
    bool puente = false;
    while (std::getline(f, linea)) {
        if (linea.find("= THERMAL-BRIDGE") != std::string::npos) puente = true;
        if (puente && linea.find("LENGTH =") != std::string::npos) {
            linea = "   LENGTH = 0";
            puente = false;
        }
        salida += linea + "\n";
    }
    deck = salida;
}

}  // namespace

// Square houses of two storeys without windows, 10 to 1000 m² a storey, as
// the editor writes them, by the three methods: every method mirrors the
// storeys' adiabatic slabs, so the three agree within 3 % of heating and
// their cooling within 20 % or 0.3 kWh/m² of the nearer surface method.
// What INDIRECTO still needs less (2 % at 10 m²) is its weighting of the
// thermal bridges: with them at 0 the three agree within 1 %.
TEST(CasasDosPlantas, TresMetodosDeAcuerdo) {
    for (float lado : {3.1623f, 10.0f, 31.623f}) {
        for (bool sinPuentes : {false, true}) {
            const std::string n = "d" + std::to_string(static_cast<int>(lado)) + (sinPuentes ? "s" : "c");
            std::function<void(std::string&)> cambiar = nullptr;
            if (sinPuentes) cambiar = SinPuentes;
            Demandas d[3];
            const char* metodos[3] = {"INDIRECTO", "MATRICIAL", "DIRECTO1"};
            for (int m = 0; m < 3; ++m) d[m] = Calcular(n + metodos[m], CasaDosPlantas(lado), false, metodos[m], cambiar);
            const double cal[3] = {-d[0].calefaccionAnual, -d[1].calefaccionAnual, -d[2].calefaccionAnual};
            const double ref[3] = {d[0].refrigeracionAnual, d[1].refrigeracionAnual, d[2].refrigeracionAnual};
            std::printf("[ casa ] %6.0f m2 %-16s calefaccion %7.2f %7.2f %7.2f refrigeracion %5.2f %5.2f %5.2f\n",
                        lado * lado, sinPuentes ? "sin puentes" : "como la escribe", cal[0], cal[1], cal[2], ref[0],
                        ref[1], ref[2]);
            const std::string caso = std::to_string(lado * lado) + " m2" + (sinPuentes ? ", sin puentes" : "");
            EXPECT_GT(cal[1], 10.0) << caso;  // a house in Montevideo heated to 20 °C
            EXPECT_NEAR(cal[2], cal[1], 0.01 * cal[1]) << caso;
            EXPECT_NEAR(cal[0], cal[1], (sinPuentes ? 0.01 : 0.03) * cal[1]) << caso;
            const double cerca = std::fabs(ref[0] - ref[1]) < std::fabs(ref[0] - ref[2]) ? ref[1] : ref[2];
            EXPECT_LE(std::fabs(ref[0] - cerca), std::max(0.3, 0.2 * cerca)) << caso;
        }
    }
}

// At the plan's bound, 30 000 m² (3 km deep), the ground storey's films
// outweigh what its faces lose over a thousandfold: the zone's steady
// conductance, to which its weighting factors answer, is a part in 10^3 of
// its films, and every face's whole response must keep its steady value to
// a part in 10^5, or the weighting factors drop the zone's slow exchange
// with its floor and soil (a floor's response run in single precision
// strays by 6·10^-4, and the storey then stores next to nothing over the
// months it is not heated). INDIRECTO's heating of either building stays
// within 4 % of the surface balance's over the year and 15 % in each month
// of June to September, the coldest, and windows of U 5.7 need more heating
// than windows of U 3.3.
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

// The same house held under constant weather (0 °C, no sun) with its
// thermal bridges at 0: the floor and its soil take up heat each May and
// give it back while the heating is off, and INDIRECTO's heating is the
// surface balance's within 1 %, month by month within 3 %.
TEST(PlantaGrande, BajoClimaConstanteComoElBalance) {
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    const Demandas ind = Calcular("ci", Casa(3000.0f, 3.3f), false, "INDIRECTO", SinPuentes, clima);
    const Demandas mat = Calcular("cm", Casa(3000.0f, 3.3f), false, "MATRICIAL", SinPuentes, clima);
    std::printf("[ planta ] clima constante INDIRECTO %7.2f MATRICIAL %7.2f kWh/m2\n", -ind.calefaccionAnual,
                -mat.calefaccionAnual);
    EXPECT_LT(mat.calefaccionAnual, -50.0);  // 20 °C held against 0 °C
    EXPECT_NEAR(ind.calefaccionAnual, mat.calefaccionAnual, 0.01 * std::fabs(mat.calefaccionAnual));
    for (int mes = 4; mes <= 8; ++mes)
        EXPECT_NEAR(ind.calefaccionMensual[mes], mat.calefaccionMensual[mes],
                    0.03 * std::fabs(mat.calefaccionMensual[mes]))
            << "mes " << mes + 1;
}
