// The zone's own weighting factors against the physics they stand for, on
// the light and heavy test boxes of the validation decks: the steady share
// of a radiant or solar gain that reaches the air, the steady conductance of
// the three methods against the surface network, and the response of the
// air to a gain pulse beside the surface heat balance's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CajaEnsayo.h"
#include "Elemento.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Fatal.h"
#include "Proceso.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

namespace {

double Suma(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// The heavy box with walls of 0.60 m of concrete block inside their foam
// (old masonry is as thick): its surfaces answer a pulse over several
// hundred hours, beyond the weighting factors' NINT-WF terms.
std::string DeckMuyPesada() {
    return Reemplazar(DeckCajaEnsayo("900"), "THICKNESS = ( 0.009, 0.0615, 0.100 )",
                      "THICKNESS = ( 0.009, 0.0615, 0.600 )");
}

// The light, heavy and very heavy boxes, by name.
std::vector<std::pair<std::string, std::string>> Cajas() {
    return {{"600", DeckCajaEnsayo("600")}, {"900", DeckCajaEnsayo("900")}, {"900 muy pesada", DeckMuyPesada()}};
}

std::vector<double> Distribucion(Zona& z, int valor) {
    std::vector<float> v(z.elementos.size(), 0.0f);
    z.LeerDistribucionElementos(valor, v.data());
    return std::vector<double>(v.begin(), v.end());
}

}  // namespace

TEST(ZonaPonderacion, FactoresDeAreaSinIntercambioNetoEntreSuperficies) {
    // The box's view factors from its areas: none sees itself, each row sums
    // to 1 and each pair shares alike both ways, so that the long-wave
    // exchange among the surfaces adds up to nothing at any temperatures.
    // The plain shares of the others' area close the rows but, with two
    // 6 m² windows among 48 m² floor and roof, leave a net exchange.
    CajaEnProceso caja(DeckCajaEnsayo("600"), ClimaConstante(CarpetaTemporal("clima"), 0.0f));
    Zona& z = caja.zona();
    const size_t n = z.elementos.size();
    ASSERT_EQ(n, 8u);
    const std::vector<std::vector<float>> f = z.FactoresFormaReciprocos();
    std::vector<double> a(n), t(n);
    for (size_t i = 0; i < n; ++i) {
        a[i] = z.elementos[i]->areas[0];
        t[i] = 20.0 - 3.0 * static_cast<double>(i);
    }
    double neto = 0.0, bruto = 0.0;
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(f[i][i], 0.0f);
        EXPECT_NEAR(std::accumulate(f[i].begin(), f[i].end(), 0.0), 1.0, 1e-5) << i;
        for (size_t j = 0; j < n; ++j) {
            EXPECT_NEAR(a[i] * f[i][j], a[j] * f[j][i], 1e-4) << i << " " << j;
            neto += a[i] * f[i][j] * (t[j] - t[i]);
            bruto += a[i] * f[i][j] * std::fabs(t[j] - t[i]);
        }
    }
    EXPECT_LT(std::fabs(neto), 1e-4 * bruto);
    // An element larger than all the others together cannot share alike
    // with them and see nothing of itself: such a zone keeps the plain
    // shares.
    EntornoZonas entorno("reciprocos", "");
    Zona tres;
    ElementoPrueba grande("\"Grande\"", 0, -1, 10.0f), b("\"B\"", 0, -1, 2.0f), c("\"C\"", 0, -1, 3.0f);
    tres.elementos = {&grande, &b, &c};
    const std::vector<std::vector<float>> g = tres.FactoresFormaReciprocos();
    EXPECT_FLOAT_EQ(g[0][1], 2.0f / 5.0f);
    EXPECT_FLOAT_EQ(g[1][0], 10.0f / 13.0f);
}

TEST(ZonaPonderacion, CopiasDeUnElementoEnLosFactoresYLasParticiones) {
    // An element that stands for m copies (the one zone of a whole building
    // with repeated spaces) is seen with m times its area: the copies of
    // each pair exchange alike both ways (A_i m_i F_ij = A_j m_j F_ji) and
    // each row still closes. A share of the gains is one copy's, so that the
    // copies' shares add up to 1. The same number of copies everywhere
    // changes no factor and no share.
    EntornoZonas entorno("copias", "");
    ElementoPrueba a("\"A\"", -1, -1, 10.0f), b("\"B\"", -1, -1, 4.0f), c("\"C\"", 0, -1, 6.0f),
        d("\"D\"", 0, -1, 8.0f);
    const std::vector<float> areas = {10.0f, 4.0f, 6.0f, 8.0f}, copias = {1.0f, 3.0f, 2.0f, 1.0f};
    Zona uno, varias, todas;
    for (Zona* z : {&uno, &varias, &todas}) z->elementos = {&a, &b, &c, &d};
    varias.multiplicadoresCopias = copias;
    todas.multiplicadoresCopias.assign(4, 3.0f);
    const std::vector<std::vector<float>> f = varias.FactoresFormaReciprocos();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f[i][i], 0.0f);
        EXPECT_NEAR(std::accumulate(f[i].begin(), f[i].end(), 0.0), 1.0, 1e-5) << i;
        for (size_t j = 0; j < 4; ++j)
            EXPECT_NEAR(areas[i] * copias[i] * f[i][j], areas[j] * copias[j] * f[j][i], 1e-4) << i << " " << j;
    }
    // B's three copies are seen as one B of 12 m², C's two as one C of 12.
    ElementoPrueba b3("\"B3\"", -1, -1, 12.0f), c2("\"C2\"", 0, -1, 12.0f);
    Zona grandes;
    grandes.elementos = {&a, &b3, &c2, &d};
    const std::vector<std::vector<float>> fg = grandes.FactoresFormaReciprocos();
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(f[i][j], fg[i][j], 1e-6) << i << " " << j;
    const std::vector<std::vector<float>> g = todas.FactoresFormaReciprocos(), h = uno.FactoresFormaReciprocos();
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(g[i][j], h[i][j], 1e-6) << i << " " << j;
    std::vector<float> s(4), s1(4), s3(4);
    varias.FraccionesArea(s.data());
    uno.FraccionesArea(s1.data());
    todas.FraccionesArea(s3.data());
    double suma = 0.0;
    for (size_t j = 0; j < 4; ++j) {
        suma += copias[j] * s[j];
        EXPECT_FLOAT_EQ(s[j], areas[j] / 42.0f) << j;  // 10 + 3 x 4 + 2 x 6 + 8 = 42 m² in all
        EXPECT_FLOAT_EQ(3.0f * s3[j], s1[j]) << j;
    }
    EXPECT_NEAR(suma, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(varias.AreaCopias(1), 12.0f);
    EXPECT_FLOAT_EQ(uno.AreaCopias(1), 4.0f);
}

TEST(ZonaPonderacion, PeliculasDistintasSinIntercambioNetoEntreSuperficies) {
    // Faces of unlike radiative films (the roof and floor 25 W/m²K, the
    // walls 5.13, the windows 2), each taking the others' long-wave through
    // its own film: q_i = hr_i Σ_j F_ij (T_j - T_i). At any temperatures the
    // faces' exchange adds up to nothing, Σ A_i q_i = 0, and at one
    // temperature each face's is nothing (rows sum to 1). Alike films give
    // the areas' factors exactly.
    CajaEnProceso caja(DeckCajaEnsayo("600"), ClimaConstante(CarpetaTemporal("clima"), 0.0f));
    Zona& z = caja.zona();
    const size_t n = z.elementos.size();
    ASSERT_EQ(n, 8u);
    std::vector<double> a(n), t(n);
    std::vector<float> hr(n);
    for (size_t i = 0; i < n; ++i) {
        a[i] = z.elementos[i]->areas[0];
        t[i] = 20.0 - 3.0 * static_cast<double>(i);
        hr[i] = a[i] >= 20.0 ? 25.0f : a[i] < 10.0 ? 2.0f : 5.13f;
    }
    ASSERT_NE(std::count(hr.begin(), hr.end(), 25.0f), 0);
    ASSERT_NE(std::count(hr.begin(), hr.end(), 2.0f), 0);
    const std::vector<std::vector<float>> f = z.FactoresFormaReciprocos(&hr);
    double neto = 0.0, bruto = 0.0;
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(f[i][i], 0.0f);
        EXPECT_NEAR(std::accumulate(f[i].begin(), f[i].end(), 0.0), 1.0, 1e-5) << i;
        for (size_t j = 0; j < n; ++j) {
            const double q = a[i] * hr[i] * f[i][j] * (t[j] - t[i]);
            neto += q;
            bruto += std::fabs(q);
        }
    }
    EXPECT_LT(std::fabs(neto), 1e-5 * bruto);
    // By the areas alone the same films leave a net exchange.
    const std::vector<std::vector<float>> g = z.FactoresFormaReciprocos();
    double antes = 0.0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) antes += a[i] * hr[i] * g[i][j] * (t[j] - t[i]);
    EXPECT_GT(std::fabs(antes), 0.05 * bruto);
    const std::vector<float> iguales(n, 7.0f);
    EXPECT_EQ(z.FactoresFormaReciprocos(&iguales), g);
}

TEST(ZonaPonderacion, PeliculasDeCualquierPesoSinIntercambioNeto) {
    // Given the faces' films, the exchange q_i = hr_i Σ_j F_ij (T_j - T_i)
    // adds up to nothing at any temperatures, whatever the films: where one
    // face's A·hr outweighs all the others' together (a roof of 25 W/m²K
    // over walls of 5.13) that face sees itself by the share the others
    // cannot take; so does a face of alike films whose area outweighs the
    // others'. Every factor is a share (0 to 1), every row sums to 1 (a
    // face at the others' temperature exchanges nothing) and the pairs are
    // alike both ways. Just below and just above outweighing the rest the
    // factors nearly agree.
    EntornoZonas entorno("peliculas", "");
    struct Caso {
        const char* nombre;
        std::vector<float> areas, hr;
    };
    const std::vector<Caso> casos = {
        {"techo 25 sobre la caja", {48, 48, 21.6f, 10.2f, 21.6f, 16.2f, 6, 6}, {25, 5.13f, 5.13f, 5.13f, 5.13f, 5.13f, 5.13f, 5.13f}},
        {"techo 1000", {48, 48, 21.6f, 10.2f, 21.6f, 16.2f, 6, 6}, {1000, 5.13f, 5.13f, 5.13f, 5.13f, 5.13f, 5.13f, 5.13f}},
        {"muros 25", {48, 48, 21.6f, 10.2f, 21.6f, 16.2f, 6, 6}, {5.13f, 5.13f, 25, 25, 25, 25, 5.13f, 5.13f}},
        {"una pelicula nula", {20, 10, 8, 6}, {0, 5, 7, 9}},
        {"dos caras", {30, 10}, {5, 6}},
        {"al borde, debajo", {99.9f, 50, 30, 20}, {1, 1.0001f, 1, 1}},
        {"al borde, encima", {100.1f, 50, 30, 20}, {1, 1.0001f, 1, 1}},
        {"peliculas iguales, una cara mayor", {10, 2, 3}, {5, 5, 5}},
        {"una cara", {10}, {5}},
    };
    std::vector<std::vector<std::vector<float>>> todos;
    for (const Caso& caso : casos) {
        const size_t n = caso.areas.size();
        std::vector<std::unique_ptr<ElementoPrueba>> caras;
        Zona z;
        for (size_t i = 0; i < n; ++i) {
            caras.push_back(std::make_unique<ElementoPrueba>("\"C" + std::to_string(i) + "\"", 0, -1, caso.areas[i]));
            z.elementos.push_back(caras.back().get());
        }
        const std::vector<std::vector<float>> f = z.FactoresFormaReciprocos(&caso.hr);
        ASSERT_EQ(f.size(), n) << caso.nombre;
        double neto = 0.0, bruto = 0.0;
        for (size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(std::accumulate(f[i].begin(), f[i].end(), 0.0), 1.0, 1e-5) << caso.nombre << " " << i;
            for (size_t j = 0; j < n; ++j) {
                EXPECT_GE(f[i][j], 0.0f) << caso.nombre;
                EXPECT_LE(f[i][j], 1.0f) << caso.nombre;
                const double gij = static_cast<double>(caso.areas[i]) * caso.hr[i] * f[i][j];
                const double gji = static_cast<double>(caso.areas[j]) * caso.hr[j] * f[j][i];
                EXPECT_NEAR(gij, gji, 1e-5 * (gij + gji) + 1e-9) << caso.nombre << " " << i << " " << j;
                const double q = gij * (std::sin(1.0 + static_cast<double>(j)) - std::sin(1.0 + static_cast<double>(i)));
                neto += q;
                bruto += std::fabs(q);
            }
        }
        EXPECT_LE(std::fabs(neto), 1e-5 * bruto) << caso.nombre;
        todos.push_back(f);
    }
    // The roof of 25 over the box: 1200 W/K against 634 of all the others,
    // which see it alone; it keeps 1 - 634/1200 on itself.
    const double resto = 5.13 * (48 + 21.6 + 10.2 + 21.6 + 16.2 + 6 + 6);
    EXPECT_NEAR(todos[0][0][0], 1.0 - resto / 1200.0, 1e-5);
    EXPECT_FLOAT_EQ(todos[0][1][0], 1.0f);
    EXPECT_FLOAT_EQ(todos[0][3][2], 0.0f);
    // Two faces: the smaller sees the larger alone.
    EXPECT_FLOAT_EQ(todos[4][1][0], 1.0f);
    EXPECT_NEAR(todos[4][0][1], 60.0 / 150.0, 1e-6);
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(todos[5][i][j], todos[6][i][j], 0.02) << i << " " << j;
    // Alike films: the large face keeps 1 - 5/10 on itself.
    EXPECT_NEAR(todos[7][0][0], 0.5, 1e-6);
    EXPECT_NEAR(todos[7][0][1], 0.2, 1e-6);
}

TEST(ZonaPonderacion, TechoQueSuperaALasDemasPermanenteComoSuRed) {
    // The light box with its roof's long-wave film at 25 W/m²K: 48 m² x 25
    // = 1200 W/K against 634 of all the other faces at 5.13. Held at 20 °C
    // under a constant 0 °C with no sun, gain or outdoor air it needs, by
    // the weighting factors and the matrix method, the load of the network
    // worked by hand: each other face j exchanges A_j hr_j (T_roof - T_j)
    // with the roof alone, the roof the sum of those, and each face gives
    // the air hc·A·(T_air - T) and the outdoors its construction's
    // conductance times T (76.8 W/K). So does a roof of 1000 W/K, whose
    // share kept on itself is 0.99. The areas' factors, by which the roof
    // gives through its film more than the others take, destroy heat: that
    // network needs 93.4 W/K at 25, 22 % more.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    for (const double pelicula : {25.0, 1000.0}) {
        const std::string valor = pelicula == 25.0 ? "25" : "1000";
        const std::string deck =
            Reemplazar(DeckCajaEnsayo("600"), "\"Cubierta\" = ROOF\n   CONSTRUCTION = \"Construccion techo\"\n",
                       "\"Cubierta\" = ROOF\n   CONSTRUCTION = \"Construccion techo\"\n   HRINT = " + valor + "\n");
        RedSuperficies red;
        {
            CajaEnProceso caja(deck, clima);
            red = RedDeZona(caja.zona());
        }
        const size_t n = red.areas.size();
        const size_t techo =
            static_cast<size_t>(std::find(red.hr.begin(), red.hr.end(), pelicula) - red.hr.begin());
        ASSERT_LT(techo, n) << valor;
        double resto = 0.0;
        for (size_t j = 0; j < n; ++j)
            if (j != techo) resto += red.areas[j] * red.hr[j];
        ASSERT_GT(red.areas[techo] * pelicula, 1.5 * resto);
        // Air at 1, outdoors at 0: (hc_i A_i + K_i) T_i + Σ_j G_ij (T_i - T_j) = hc_i A_i.
        std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
        for (size_t i = 0; i < n; ++i) {
            m[i][i] = red.hc[i] * red.areas[i] + red.conduccion[i];
            m[i][n] = red.hc[i] * red.areas[i];
        }
        for (size_t j = 0; j < n; ++j) {
            if (j == techo) continue;
            const double g = red.areas[j] * red.hr[j];
            m[j][j] += g;
            m[j][techo] -= g;
            m[techo][techo] += g;
            m[techo][j] -= g;
        }
        const std::vector<double> t = ResolverAumentada(m);
        double conductancia = 0.0;
        for (size_t i = 0; i < n; ++i) conductancia += red.hc[i] * red.areas[i] * (1.0 - t[i]);
        EXPECT_NEAR(conductancia, 76.8, 0.1) << valor;
        EXPECT_GT(ConductanciaRed(red), 1.15 * conductancia) << valor;
        for (const char* metodo : {"INDIRECTO", "MATRICIAL"}) {
            const std::string donde = valor + " " + metodo;
            const CorridaCaja r = CorrerCaja(ConMetodo(DeckPermanente(deck), metodo), clima,
                                             CarpetaTemporal("techo_" + valor + "_" + metodo));
            ASSERT_EQ(r.estado, 0) << donde << r.texto;
            ASSERT_FALSE(r.carga.empty()) << donde;
            EXPECT_NEAR(r.temperatura.back(), 20.0, 1e-3) << donde;
            EXPECT_NEAR(-r.carga.back() / 20.0, conductancia, 0.001 * conductancia) << donde;
        }
    }
}

namespace {

// Steady conductance, air to outdoors, of the network whose faces exchange
// long-wave in pairs G_ij = c_i c_j a_i a_j with a = A·hr and the c_i that
// close every face's film, Σ_j G_ij = a_i, found by repeated scaling.
double ConductanciaRedPeliculas(const RedSuperficies& red) {
    const size_t n = red.areas.size();
    std::vector<double> a(n), c(n, 1.0);
    for (size_t i = 0; i < n; ++i) a[i] = red.areas[i] * red.hr[i];
    for (int paso = 0; paso < 20000; ++paso)
        for (size_t i = 0; i < n; ++i) {
            double fila = 0.0;
            for (size_t j = 0; j < n; ++j)
                if (j != i) fila += a[j] * c[j];
            c[i] = std::sqrt(c[i] / fila);
        }
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
    for (size_t i = 0; i < n; ++i) {
        m[i][i] = red.hc[i] * red.areas[i] + red.conduccion[i];
        m[i][n] = red.hc[i] * red.areas[i];
        for (size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const double g = c[i] * c[j] * a[i] * a[j];
            m[i][i] += g;
            m[i][j] -= g;
        }
    }
    const std::vector<double> t = ResolverAumentada(m);
    double q = 0.0;
    for (size_t i = 0; i < n; ++i) q += red.hc[i] * red.areas[i] * (1.0 - t[i]);
    return q;
}

}  // namespace

TEST(ZonaPonderacion, PeliculasDeCientosPermanenteComoSuRed) {
    // The light box with its walls, roof and floor at a long-wave film of
    // 1000 W/m²K and its windows at 5.13, held at 20 °C under a constant
    // 0 °C with no sun, gain or outdoor air: the weighting factors and the
    // matrix method need the load of the network whose faces share their
    // films in pairs. Each pass of the weighting factors' exchange brings the
    // faces closer by some 1000 / 1002.5: a hundred passes left INDIRECTO
    // far from it.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    std::string deck = DeckCajaEnsayo("600");
    int peliculas = 0;
    for (const char* c : {"\"Construccion muro\"", "\"Construccion techo\"", "\"Construccion piso\""}) {
        const std::string de = std::string("CONSTRUCTION = ") + c + "\n", a = de + "   HRINT = 1000\n";
        for (size_t p = deck.find(de); p != std::string::npos; p = deck.find(de, p + a.size())) {
            deck.replace(p, de.size(), a);
            ++peliculas;
        }
    }
    ASSERT_EQ(peliculas, 6);
    double red = 0.0;
    {
        CajaEnProceso caja(deck, clima);
        red = ConductanciaRedPeliculas(RedDeZona(caja.zona()));
    }
    for (const char* metodo : {"INDIRECTO", "MATRICIAL"}) {
        const CorridaCaja r = CorrerCaja(ConMetodo(DeckPermanente(deck), metodo), clima,
                                         CarpetaTemporal(std::string("cientos_") + metodo));
        ASSERT_EQ(r.estado, 0) << metodo << r.texto;
        ASSERT_FALSE(r.carga.empty()) << metodo;
        EXPECT_NEAR(r.temperatura.back(), 20.0, 1e-3) << metodo;
        EXPECT_NEAR(-r.carga.back() / 20.0, red, 0.01 * red) << metodo;
    }
}

TEST(ZonaPonderacion, GananciaRadianteYSolarLleganAlAireComoEnLaRed) {
    // Held at the reference temperature with the outdoors there too, a
    // steady gain absorbed by the surfaces leaves partly to the outdoors
    // through them and partly to the air by convection: the radiant set's
    // steady sum (Σv / Σw) is the air's share of a gain spread by the radiant
    // shares, the solar set's that of one spread by the solar shares. Fitting
    // either with one element's share in place of another's lets more than
    // the whole gain reach the air; a response cut at the fit's terms lets
    // less of it through the very heavy walls.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    for (const auto& [caso, deck] : Cajas()) {
        CajaEnProceso caja(deck, clima);
        Zona& z = caja.zona();
        z.PrepararIntercambioRadiante();
        z.CalcularFactoresPonderacion();
        const RedSuperficies red = RedDeZona(z);
        const double sw = Suma(z.w);
        const double radiante = FraccionAlAire(red, Distribucion(z, 1));
        const double solar = FraccionAlAire(red, Distribucion(z, 0));
        EXPECT_GT(radiante, 0.5) << caso;
        EXPECT_LT(radiante, 1.0) << caso;
        EXPECT_NEAR(Suma(z.vPropio) / sw, radiante, 0.02 * radiante) << caso;
        EXPECT_NEAR(Suma(z.vSolarPropio) / sw, solar, 0.02 * solar) << caso;
    }
}

TEST(ZonaPonderacion, PermanenteComoLaRedPorLosTresMetodos) {
    // Outdoors and sky at 0 °C, no sun, no gains, no outdoor air: the box
    // held at its reference temperature (20 °C) and 7 K above it (27 °C)
    // needs (air to outdoors conductance of the surface network) x its
    // temperature, by every method and for light, heavy and very heavy
    // walls alike. At 27 °C the weighting-factor method adds the air
    // transfer function's steady gain to the load at the reference.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    for (const auto& [nombre, deck] : Cajas()) {
        double red = 0.0;
        {
            CajaEnProceso caja(deck, clima);
            red = ConductanciaRed(RedDeZona(caja.zona()));
        }
        for (bool caliente : {false, true}) {
            const double t = caliente ? 27.0 : 20.0;
            for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
                const std::string donde = nombre + " " + metodo + (caliente ? " 27" : " 20");
                const CorridaCaja r = CorrerCaja(ConMetodo(DeckPermanente(deck, caliente), metodo), clima,
                                                 CarpetaTemporal(std::string("permanente_") + metodo));
                ASSERT_EQ(r.estado, 0) << donde << r.texto;
                ASSERT_FALSE(r.carga.empty()) << donde;
                EXPECT_NEAR(r.temperatura.back(), t, 1e-3) << donde;
                EXPECT_NEAR(-r.carga.back() / t, red, 0.02 * red) << donde;
            }
        }
    }
}

namespace {

// The free-floating box with no gain but 2 kW, split as the box's own gain
// (60 % radiant), in the hour from 12 h to 13 h of 15 January (run hour
// 348).
std::string DeckPulso(const std::string& caso) {
    std::string d = Reemplazar(DeckCajaEnsayo(caso), "EQUIP-SCHEDULE = \"Uno\"", "EQUIP-SCHEDULE = \"Pulso\"");
    d = Reemplazar(d, "EQUIPMENT-KW = 0.2", "EQUIPMENT-KW = 2");
    return d +
           "\n\"d-pulso\" = DAY-SCHEDULE-PD\n   VALUES = ( 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, "
           "0, 0, 0, 0 )\n   ..\n\n\"s-pulso\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"d-pulso\" )\n   ..\n\n"
           "\"Pulso\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"UY-Semana-Cero\", \"s-pulso\", \"UY-Semana-Cero\" )\n"
           "   MONTH = ( 1, 1, 12 )\n   DAY = ( 14, 15, 31 )\n   ..\n";
}

}  // namespace

TEST(ZonaPonderacion, PulsoDeGananciaComoElBalanceDeSuperficies) {
    // Outdoors at 0 °C, no sun: the box rests at 0 °C until one hour's gain
    // warms it; its air then cools back towards the outdoors, never below.
    // The weighting factors follow hour by hour over the day after the
    // surface balance that they are drawn from (the matrix method: the same
    // films and view factors), light and heavy, and the heat-balance method
    // while the air still holds a tenth of the first hour's rise: that
    // method's grey-surface exchange, at a long-wave film of the surfaces'
    // own temperature, lets the light box's last hours of the day down more
    // slowly, by up to 9 %. (Fitted with the excited element's share, the
    // light box's air fell below the outdoors within hours.)
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    const size_t pulso = 14 * 24 + 12;
    for (const char* caso : {"600FF", "900FF"}) {
        const std::string deck = DeckPulso(caso);
        std::vector<double> t[3];
        const char* metodos[3] = {"INDIRECTO", "MATRICIAL", "DIRECTO1"};
        for (int m = 0; m < 3; ++m) {
            const CorridaCaja r = CorrerCaja(ConMetodo(deck, metodos[m]), clima,
                                             CarpetaTemporal(std::string("pulso_") + metodos[m]));
            ASSERT_EQ(r.estado, 0) << caso << metodos[m] << r.texto;
            ASSERT_GT(r.temperatura.size(), pulso + 25) << caso;
            t[m] = r.temperatura;
        }
        EXPECT_NEAR(t[2][pulso - 1], 0.0, 1e-3) << caso;
        EXPECT_GT(t[2][pulso], 1.0) << caso;
        for (size_t h = pulso + 1; h <= pulso + 24; ++h) {
            const std::string donde = std::string(caso) + " hora " + std::to_string(h - pulso);
            EXPECT_GE(t[0][h], -1e-3) << donde;
            EXPECT_NEAR(t[0][h], t[1][h], 0.05 * t[1][h]) << donde;
            if (t[2][h] >= 0.1 * t[2][pulso + 1]) {
                EXPECT_NEAR(t[0][h], t[2][h], 0.05 * t[2][h]) << donde;
            }
        }
    }
}

TEST(ZonaPonderacion, GananciaRadianteLibreComoLaRed) {
    // Outdoors and sky at 0 °C, no sun, no outdoor air and a constant gain
    // all radiant: the free-floating box settles where the network's air
    // balance closes, the gain absorbed in the radiant shares (the areas'),
    // at Q·F/K, F the share of it that reaches the air and K the air's
    // conductance to the outdoors. The windows' glass absorbs the room's
    // long-wave whole; passed through the glazing's solar optics, most of it
    // would go back outdoors, some 4 % of the gain lost in this box.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    std::string deck = Reemplazar(DeckCajaEnsayo("600FF"), "EQUIPMENT-SPLIT-CR = 0.4", "EQUIPMENT-SPLIT-CR = 0");
    deck = Reemplazar(deck, "EQUIPMENT-KW = 0.2", "EQUIPMENT-KW = 2");
    deck = Reemplazar(deck, "INF-FLOW/AREA = 1.35", "INF-FLOW/AREA = 0");
    double esperada = 0.0;
    {
        CajaEnProceso caja(deck, clima);
        Zona& z = caja.zona();
        const RedSuperficies red = RedDeZona(z);
        const double total = std::accumulate(red.areas.begin(), red.areas.end(), 0.0);
        std::vector<double> areas;
        for (double a : red.areas) areas.push_back(a / total);
        esperada = 2000.0 * FraccionAlAire(red, areas) / ConductanciaRed(red);
    }
    EXPECT_GT(esperada, 15.0);
    for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
        const CorridaCaja r =
            CorrerCaja(ConMetodo(deck, metodo), clima, CarpetaTemporal(std::string("radiante_") + metodo));
        ASSERT_EQ(r.estado, 0) << metodo << r.texto;
        ASSERT_FALSE(r.temperatura.empty()) << metodo;
        EXPECT_NEAR(r.temperatura.back(), esperada, 0.015 * esperada) << metodo;
    }
}

namespace {

// The heavy box standing on the ground: its floor a 0.15 m concrete slab on
// the soil, which carries the difference of the run's mean outdoor and
// reference temperatures through its ground coupling and answers every
// swing with its lower face adiabatic.
std::string DeckSobreTerreno(const std::string& caso) {
    const std::string d = Reemplazar(DeckCajaEnsayo(caso), "\"Piso\" = EXTERIOR-WALL\n   CONSTRUCTION = \"Construccion piso\"",
                                     "\"Piso\" = UNDERGROUND-WALL\n   CONSTRUCTION = \"Construccion losa\"");
    return d + "\n\"Capas losa\" = LAYERS\n   MATERIAL = ( \"Losa de hormigon\" )\n   THICKNESS = ( 0.15 )\n   ..\n\n"
               "\"Construccion losa\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas losa\"\n   ABSORPTANCE = 0.6\n"
               "   INSIDE-EMISSIVITY = 0.9\n   ..\n";
}

}  // namespace

TEST(ZonaPonderacion, ElSolQueGuardaLaCajaNoDependeDeLoQueHayBajoSuPiso) {
    // The weighting factors keep of the sun through the windows the share
    // that the room's surfaces absorb; what they reflect partly leaves again
    // through the glass. A floor on the ground absorbs by its inside
    // absorptance (ABS-CORTA) as the same floor over outdoor air does, so
    // the box keeps the same share either way; a black room, every opaque
    // face absorbing all it gets, keeps all of it. (A floor on the ground
    // taken for a mirror, with no absorptance, would leave the example
    // dwelling 2 to 4 % less of its sun by this method alone.)
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    float sobreAire = 0.0f, sobreTerreno = 0.0f;
    {
        CajaEnProceso caja(DeckCajaEnsayo("600"), clima);
        sobreAire = caja.zona().FactorAbsorcionSolar();
    }
    {
        CajaEnProceso caja(Reemplazar(DeckCajaEnsayo("600"), "\"Piso\" = EXTERIOR-WALL", "\"Piso\" = UNDERGROUND-WALL"),
                           clima);
        Zona& z = caja.zona();
        sobreTerreno = z.FactorAbsorcionSolar();
        for (Elemento* e : z.elementos) e->absortanciaInterior = 1.0f;
        z.factorAbsorcionSolar = -1.0f;
        EXPECT_FLOAT_EQ(z.FactorAbsorcionSolar(), 1.0f);
    }
    EXPECT_GT(sobreAire, 0.8f);
    EXPECT_LT(sobreAire, 0.99f);
    EXPECT_FLOAT_EQ(sobreTerreno, sobreAire);
}

TEST(ZonaPonderacion, CajaSobreElTerrenoPermanentePorLosTresMetodos) {
    // Outdoors at 0 °C, no sun, gains or outdoor air: held at its reference
    // temperature (20 °C) or 7 K above it, the box on the ground needs one
    // load by every method. The soil takes the difference of the run's mean
    // outdoor and reference temperatures; the air's departures from its
    // reference cross no soil. (An air transfer function that carried the
    // soil's coupling too would need 7 % more load at 27 °C than the
    // surface methods.)
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    for (bool caliente : {false, true}) {
        double carga[3] = {0, 0, 0};
        const char* metodos[3] = {"INDIRECTO", "MATRICIAL", "DIRECTO1"};
        for (int m = 0; m < 3; ++m) {
            const CorridaCaja r = CorrerCaja(ConMetodo(DeckPermanente(DeckSobreTerreno("900"), caliente), metodos[m]),
                                             clima, CarpetaTemporal(std::string("terreno_") + metodos[m]));
            ASSERT_EQ(r.estado, 0) << metodos[m] << r.texto;
            ASSERT_FALSE(r.carga.empty()) << metodos[m];
            EXPECT_NEAR(r.temperatura.back(), caliente ? 27.0 : 20.0, 1e-3) << metodos[m];
            carga[m] = -r.carga.back();
        }
        EXPECT_GT(carga[1], 1000.0);
        for (int m = 0; m < 3; ++m) EXPECT_NEAR(carga[m], carga[1], 0.02 * carga[1]) << metodos[m] << " " << caliente;
    }
}

TEST(ZonaPonderacion, CajaSobreElTerrenoLibreComoElBalanceDeSuperficies) {
    // Free-floating on the ground under a year whose outdoor air swings by
    // the day and by the season, no sun: once the start has faded (from
    // April), the weighting factors' air follows the matrix method's month
    // by month within 0.5 K. Each past hour's departure is weighed with its
    // own hour's outdoor air exchanges: with the soil's slow modes the air
    // transfer function's coefficients sum to little, and this hour's
    // exchanges in their place would move the air by more than a kelvin.
    const std::string clima = ClimaVariable(CarpetaTemporal("clima_variable"));
    const std::string deck = DeckSobreTerreno("900FF");
    std::vector<double> t[2];
    const char* metodos[2] = {"INDIRECTO", "MATRICIAL"};
    for (int m = 0; m < 2; ++m) {
        const CorridaCaja r =
            CorrerCaja(ConMetodo(deck, metodos[m]), clima, CarpetaTemporal(std::string("terreno_libre_") + metodos[m]));
        ASSERT_EQ(r.estado, 0) << metodos[m] << r.texto;
        ASSERT_EQ(r.temperatura.size(), 8760u) << metodos[m];
        t[m] = r.temperatura;
    }
    const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    size_t desde = 0;
    for (int mes = 0; mes < 12; ++mes) {
        const size_t hasta = desde + 24 * static_cast<size_t>(dias[mes]);
        double media[2] = {0, 0};
        for (int m = 0; m < 2; ++m)
            media[m] = std::accumulate(t[m].begin() + static_cast<std::ptrdiff_t>(desde),
                                       t[m].begin() + static_cast<std::ptrdiff_t>(hasta), 0.0) /
                       static_cast<double>(hasta - desde);
        if (mes >= 3) {
            EXPECT_NEAR(media[0], media[1], 0.5) << "mes " << mes + 1;
        }
        desde = hasta;
    }
}

namespace {

// The light box held at 27 °C (7 K above its reference), no sun or gain,
// with or without outdoor air: 5 m³/h per m² of floor from 0 to 7 h and a
// quarter of it the rest of the day; with `pesoSuelo` the space weighs with
// the built-in factors (FLOOR-WEIGHT).
std::string DeckAireDeNoche(bool conAire, bool pesoSuelo) {
    std::string d = DeckPermanente(DeckCajaEnsayo("600"), true);
    if (conAire)
        d = Reemplazar(d, "INF-FLOW/AREA = 0\n   INF-SCHEDULE = \"Uno\"",
                       "INF-FLOW/AREA = 5\n   INF-SCHEDULE = \"Noches\"");
    if (pesoSuelo)
        d = Reemplazar(d, "SYSTEM-CONDITIONS = \"Sistema\"\n   ..",
                       "SYSTEM-CONDITIONS = \"Sistema\"\n   FLOOR-WEIGHT = 50\n   ..");
    return d +
           "\n\"d-noches\" = DAY-SCHEDULE-PD\n   VALUES = ( 1, 1, 1, 1, 1, 1, 1, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, "
           "0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25 )\n   ..\n\n"
           "\"s-noches\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"d-noches\" )\n   ..\n\n"
           "\"Noches\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"s-noches\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n";
}

// The dry bulb of each hour of a weather file.
std::vector<double> TemperaturasClima(const std::string& ruta) {
    std::istringstream f(LeerFicheroEntero(ruta));
    std::string linea;
    std::vector<double> t;
    for (int n = 0; std::getline(f, linea); ++n) {
        std::istringstream l(linea);
        int mes = 0, dia = 0, hora = 0;
        double seca = 0.0;
        if (n >= 2 && l >> mes >> dia >> hora >> seca) t.push_back(seca);
    }
    return t;
}

}  // namespace

TEST(ZonaPonderacion, AireExteriorDeCadaHoraDesdeElArranque) {
    // Held at one temperature, the zone's outdoor air takes that hour's
    // ρc·V·(To - T) and stores nothing: the load with the air less the load
    // without it, over that hour's V·(To - T), is the air's ρc, which at one
    // pressure goes as 1/(To + 273.15 K) (ideal gas). Ventilation falls
    // fourfold at 7 h and rises again at midnight, so the run's first hour
    // and the warm-up's end, which stands for its past, differ too. Each
    // past load holds its own hour's air, so each past deviation is weighed
    // with that hour's exchanges. Both the built-in factors (FLOOR-WEIGHT)
    // and the zone's own are held to it: the first hour's air taken for the
    // hours before the start would be some 300 W (an eighth of the night
    // air's load) wrong on the first night, and this hour's ρc for every
    // past hour's air a few watts wrong whenever the outdoor air changes.
    const std::string clima = ClimaVariable(CarpetaTemporal("clima_variable"));
    const std::vector<double> exterior = TemperaturasClima(clima);
    ASSERT_EQ(exterior.size(), 8760u);
    for (bool pesoSuelo : {false, true}) {
        const std::string caso = pesoSuelo ? "FLOOR-WEIGHT 50" : "factores propios";
        CorridaCaja r[2];
        for (int conAire = 0; conAire < 2; ++conAire) {
            r[conAire] = CorrerCaja(DeckAireDeNoche(conAire != 0, pesoSuelo), clima,
                                    CarpetaTemporal("aire_noches_" + std::to_string(pesoSuelo) +
                                                    std::to_string(conAire)));
            ASSERT_EQ(r[conAire].estado, 0) << caso << r[conAire].texto;
            ASSERT_EQ(r[conAire].carga.size(), 8760u) << caso;
        }
        std::vector<double> rocp(8760);
        for (size_t h = 0; h < 8760; ++h) {
            const double caudal = (h % 24 < 7 ? 5.0 : 1.25) * r[1].area / 3600.0;  // m³/s
            ASSERT_NEAR(r[1].temperatura[h], 27.0, 1e-3) << caso << " hora " << h;
            rocp[h] = (r[1].carga[h] - r[0].carga[h]) / (caudal * (exterior[h] - 27.0)) * (exterior[h] + 273.15) /
                      293.15;
        }
        // ρc of air at 20 °C, 1211 J/m³K at sea level, by the standard
        // atmosphere's 0.826 of the pressure at the box's 1650 m.
        std::vector<double> orden = rocp;
        std::nth_element(orden.begin(), orden.begin() + 4380, orden.end());
        const double mediana = orden[4380];
        EXPECT_NEAR(mediana, 1211.0 * 0.826, 0.03 * 1211.0 * 0.826) << caso;
        size_t peor = 0;
        for (size_t h = 0; h < 8760; ++h)
            if (std::fabs(rocp[h] - mediana) > std::fabs(rocp[peor] - mediana)) peor = h;
        EXPECT_NEAR(rocp[peor], mediana, 1e-3 * mediana)
            << caso << ": hora " << peor << ", exterior " << exterior[peor] << " C";
    }
}

// What an element's unit response holds past its computed hours, against
// the exact sum of its modes to infinity: two decaying modes of a floor on
// the ground (a fast one of a few hundred hours and its soil's slow one).
// Within the run the slow mode alone is not yet left where the fast one is
// slower than a few hundred hours, and the estimate asks for a longer span;
// over it, the remainder is the slow mode's own. A response that has died
// out, or crosses zero, leaves nothing.
TEST(ZonaPonderacion, RestoDeUnaRespuestaLentaComoSusModos) {
    struct Caso {
        const char* nombre;
        double a1, tau1, a2, tau2;  // v(t) = a1 e^(-t/τ1) + a2 e^(-t/τ2)
        int32_t horas;
        bool falta, asentado;
    };
    const Caso casos[] = {
        {"diez metros de suelo, un año", 1e-3, 1500.0, 1e-5, 11000.0, 8760, true, false},
        {"diez metros de suelo, cuatro años", 1e-3, 1500.0, 1e-5, 11000.0, 4 * 8760, true, true},
        {"suelo denso, un año", 1e-3, 300.0, 1e-5, 3500.0, 8760, true, true},
        {"suelo somero, un año", 1e-3, 50.0, 1e-6, 290.0, 8760, false, true},
        {"cruza el cero", 1e-3, 1500.0, -2e-5, 11000.0, 8760, false, true},
    };
    for (const Caso& c : casos) {
        std::vector<float> q(static_cast<size_t>(c.horas)), p(q.size(), 0.0f);
        for (size_t t = 0; t < q.size(); ++t)
            q[t] = static_cast<float>(c.a1 * std::exp(-double(t) / c.tau1) + c.a2 * std::exp(-double(t) / c.tau2));
        const Zona::RespuestaLenta r = Zona::ModoMasLento(q, p, false);
        EXPECT_EQ(r.falta, c.falta) << c.nombre;
        if (!c.falta) {
            EXPECT_EQ(r.sumaQ, 0.0) << c.nombre;
            continue;
        }
        EXPECT_EQ(r.asentado, c.asentado) << c.nombre;
        // The exact remainder: Σ_(t >= N) of both modes.
        double exacto = 0.0;
        for (const auto& [a, tau] : {std::pair<double, double>{c.a1, c.tau1}, {c.a2, c.tau2}}) {
            const double razon = std::exp(-1.0 / tau);
            exacto += a * std::pow(razon, double(c.horas)) / (1.0 - razon);
        }
        // Settled, it is the slow mode's own; not yet, it falls short, never
        // over, and the span is to be lengthened.
        // Its hourly ratio then lies between the two modes'.
        if (c.asentado) {
            EXPECT_NEAR(r.sumaQ, exacto, 1e-3 * exacto) << c.nombre;
            EXPECT_NEAR(r.razonQ, std::exp(-1.0 / c.tau2), 1e-7) << c.nombre;
        } else {
            EXPECT_GT(r.sumaQ, 0.0) << c.nombre;
            EXPECT_LT(r.sumaQ, exacto) << c.nombre;
            EXPECT_GT(r.razonQ, std::exp(-1.0 / c.tau1)) << c.nombre;
            EXPECT_LT(r.razonQ, std::exp(-1.0 / c.tau2)) << c.nombre;
        }
        EXPECT_EQ(r.sumaP, 0.0) << c.nombre;
    }
}

namespace {

// The load per kelvin of the air's departure that the air set and its slow
// tail give at the period p (hours): g(z)/w(z) + the tail's, z = e^(2πi/p).
std::complex<double> TransferenciaAire(const std::vector<float>& g, const std::vector<float>& w,
                                       const ColaLenta& cola, double periodo) {
    using C = std::complex<double>;
    const C zi = std::polar(1.0, -2.0 * M_PI / periodo);
    C gz = 0.0, wz = 0.0, f = 1.0;
    for (size_t k = 0; k < std::max(g.size(), w.size()); ++k) {
        if (k < g.size()) gz += static_cast<double>(g[k]) * f;
        if (k < w.size()) wz += static_cast<double>(w[k]) * f;
        f *= zi;
    }
    C t = 0.0;
    f = 1.0;
    for (size_t k = 0; k < cola.terminos.size(); ++k, f *= zi)
        if (k > 0) t += cola.terminos[k] * f;
    const C retardo = std::pow(zi, static_cast<double>(cola.retardo));
    for (size_t j = 0; j < cola.polos.size(); ++j) t += cola.pesos[j] * retardo / (1.0 - cola.polos[j] * zi);
    return gz / wz + t;
}

}  // namespace

TEST(ZonaPonderacion, ColaDelAireSinSaltoAlApartarseLaRed) {
    // The air set's slow tail and its steady move weigh by how far the
    // exchange network's steady value and the weighted gains' agree: whole
    // within 15 % of the latter, nothing past 50 %, in proportion between.
    // The very heavy box's elements' steady surface values are scaled, as a
    // response that lost its steady value would leave them, so that the two
    // part from agreement to 60 %: the set's answer at a week and at a month
    // moves with them without a step. A set that switched its tail on a
    // bound jumped by the whole tail there.
    CajaEnProceso caja(DeckMuyPesada(), ClimaConstante(CarpetaTemporal("clima"), 0.0f));
    Zona& z = caja.zona();
    z.PrepararIntercambioRadiante();
    z.CalcularFactoresPonderacion();
    const int32_t n = gValoresPorDefecto->NINT_WF;
    const size_t ne = z.elementos.size();
    z.ReservarRespuestasElementos(n);
    z.RespuestasElementos(n);
    for (size_t e = 0; e < ne; ++e) z.RespuestaIntercambioRadiante(n, static_cast<int32_t>(e), 0);
    z.ResolverIntercambioZ();
    double c = 0.0;
    for (size_t k = 0; k < ne; ++k) c += z.hcRespuesta[k] * z.AreaCaras(k);
    std::vector<float> convectivo(ne);
    for (size_t k = 0; k < ne; ++k)
        convectivo[k] =
            static_cast<float>(z.hcRespuesta[k] * Zona::AreaElemento(*z.elementos[k]) * z.CarasEnZona(k) / c);
    const std::vector<double> p1 = z.permanentePropia1, p2 = z.permanentePropia2;
    const double permanente = [&] {
        float puentes = 0.0f;
        double superficies = 0.0;
        z.ConductanciaPermanente(std::max<int32_t>(n, static_cast<int32_t>(z.cargaReferencia.size())), &puentes,
                                 &superficies);
        return superficies;
    }();
    // How far the network's steady value stands from the gains' with the
    // responses' steady values scaled by f.
    auto desvio = [&](double f) {
        for (size_t k = 0; k < ne; ++k) {
            z.permanentePropia1[k] = p1[k] * f;
            z.permanentePropia2[k] = p2[k] * f;
        }
        return std::fabs(permanente - c * (1.0 - z.FraccionPermanenteAire(convectivo.data()))) / permanente;
    };
    ASSERT_LT(desvio(1.0), 0.01);
    // f where they stand 60 % apart (the network's loss falls as f grows).
    double lejos = 1.0;
    while (desvio(lejos) < 0.6 && lejos < 2.0) lejos = 1.0 + 2.0 * (lejos - 1.0) + 1e-4;
    ASSERT_GE(desvio(lejos), 0.6);
    double cerca = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double m = 0.5 * (cerca + lejos);
        (desvio(m) < 0.6 ? cerca : lejos) = m;
    }
    constexpr int kPasos = 240;
    const double periodos[] = {168.0, 730.0};
    std::vector<std::vector<double>> respuesta(std::size(periodos));
    std::vector<double> desvios;
    bool conCola = false, sinCola = false;
    for (int i = 0; i <= kPasos; ++i) {
        const double f = 1.0 + (lejos - 1.0) * i / kPasos;
        desvios.push_back(desvio(f));
        std::vector<float> g;
        int32_t cuenta = 0;
        ColaLenta cola;
        z.AjustarFactoresPonderacion(n, convectivo.data(), cuenta, g, static_cast<float>(c), &cola);
        conCola |= desvios.back() < 0.15 && !cola.Vacia();
        sinCola |= desvios.back() > 0.5 && cola.Vacia();
        for (size_t p = 0; p < std::size(periodos); ++p)
            respuesta[p].push_back(std::abs(TransferenciaAire(g, z.w, cola, periodos[p])));
    }
    EXPECT_TRUE(conCola);
    EXPECT_TRUE(sinCola);
    for (size_t p = 0; p < std::size(periodos); ++p) {
        const std::vector<double>& r = respuesta[p];
        double total = 0.0, mayor = 0.0;
        size_t donde = 0;
        for (size_t i = 1; i < r.size(); ++i) {
            const double paso = std::fabs(r[i] - r[i - 1]);
            total += paso;
            if (paso > mayor) {
                mayor = paso;
                donde = i;
            }
        }
        // Each of the 240 steps moves it by a share of the whole path as a
        // smooth model does; a switch would take a third of it at once.
        EXPECT_LT(mayor, 0.05 * total) << periodos[p] << " h, at a gap of " << desvios[donde] << ": " << r[donde - 1]
                                       << " then " << r[donde] << " W/K";
    }
    z.LiberarRespuestasElementos();
}
