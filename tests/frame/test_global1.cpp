#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Fatal.h"
#include "Global1.h"
#include "Texto.h"

namespace {

class Global1Test : public ::testing::Test {
protected:
    Global1 g;
};

TEST_F(Global1Test, CalendarioEnLosBordesDeMes) {
    struct Caso {
        int hora, horaDia, diaMes, mes;
    };
    const Caso casos[] = {
        {0, 0, 0, 0},        // 1 January 0 h
        {743, 23, 30, 0},    // 31 January 23 h
        {744, 0, 0, 1},      // 1 February
        {1415, 23, 27, 1},   // 28 February 23 h
        {1416, 0, 0, 2},     // 1 March (no leap year)
        {4343, 23, 29, 5},   // 30 June 23 h
        {4344, 0, 0, 6},     // 1 July
        {8759, 23, 30, 11},  // 31 December 23 h
    };
    for (const auto& c : casos) {
        int h, d, m;
        int r = g.HoraDiaMes(c.hora, h, d, m);
        EXPECT_EQ(h, c.horaDia) << c.hora;
        EXPECT_EQ(d, c.diaMes) << c.hora;
        EXPECT_EQ(m, c.mes) << c.hora;
        EXPECT_EQ(r, c.mes) << c.hora;
    }
    EXPECT_EQ(g.DiaDelAno(1, 1), 1);
    EXPECT_EQ(g.DiaDelAno(1, 3), 60);
    EXPECT_EQ(g.DiaDelAno(31, 12), 365);
    float hora = -1;
    g.HoraDelAno(hora, 0.5f, 1, 1);
    EXPECT_FLOAT_EQ(hora, 0.5f);
    g.HoraDelAno(hora, 0.0f, 1, 6);  // 1 June 0 h
    EXPECT_FLOAT_EQ(hora, 3624.0f);
    EXPECT_EQ(g.MesDelDia(58), 1);
    EXPECT_EQ(g.MesDelDia(59), 2);
    EXPECT_EQ(Global1::NombreMes(1), "Enero");
    EXPECT_EQ(Global1::NombreMes(12), "Diciembre");
    EXPECT_EQ(Global1::NombreMes(13), "Error");
    // Outside the year is refused, not read past the tables.
    EXPECT_NE(MensajeFatal([&] { int a, b, c; g.HoraDiaMes(8760, a, b, c); }), "<sin error>");
}

TEST(Global1Cadenas, ComparacionPorEtapas) {
    struct Caso {
        const char* a;
        const char* b;
        bool iguales;
    };
    const Caso casos[] = {
        {"PUNTA", "PUNTA", true},
        {"\"PUNTA\"", "PUNTA", true},             // quotes
        {"Cal\xE9" "fono", "Calefono", true},      // accent folding (cp1252 e acute)
        {"punta", "PUNTA", true},                  // case
        {"SALA_ESTAR", "SALA ESTAR", true},        // separators
        {"A\\B/C", "ABC", true},
        {"DIRECTO", "DIRECTO1", false},
        {"\xD1" "and\xFA", "NANDU", true},         // N tilde, u acute
    };
    for (const auto& c : casos)
        EXPECT_EQ(Global1::CompararCadenas(c.a, c.b) == 0, c.iguales) << c.a << " / " << c.b;
    EXPECT_LT(Global1::CompararCadenas("A", "B"), 0);
    EXPECT_GT(Global1::CompararCadenas("B", "A"), 0);

    std::string s = "\"Muro \"norte\"";
    Global1::QuitarComillas(s);
    EXPECT_EQ(s, "Muro norte");
    Global1::PonerComillas(s);
    EXPECT_EQ(s, "\"Muro norte\"");

    struct Ext {
        const char* ruta;
        const char* ext;
        const char* esperado;
    };
    const Ext exts[] = {
        {"/c/casa.inp", ".res", "/c/casa.res"},
        {"/c/casa.inp", "log1", "/c/casa.log1"},
        {"/c/casa", ".res", "/c/casa.res"},
        {"/c.d/casa", ".res", "/c.d/casa.res"},  // a dot in a folder is no extension
        {"C:\\c.d\\casa.x.inp", "tbl", "C:\\c.d\\casa.x.tbl"},
    };
    for (const auto& e : exts) {
        std::string r = e.ruta;
        Global1::CambiarExtension(r, e.ext);
        EXPECT_EQ(r, e.esperado);
    }
}

TEST(Global1Numeros, RedondeoExtremosYAcotar) {
    EXPECT_EQ(Global1::Redondear(2.5), 3);
    EXPECT_EQ(Global1::Redondear(2.49), 2);
    EXPECT_EQ(Global1::Redondear(-2.7), -2);
    EXPECT_EQ(Global1::Minimo(nullptr, 0), 1e20f);
    EXPECT_EQ(Global1::Maximo(nullptr, 0), -1e20f);
    const float v[] = {3, -1, 7};
    EXPECT_EQ(Global1::Minimo(v, 3), -1);
    EXPECT_EQ(Global1::Maximo(v, 3), 7);
    float x = 5;
    Global1::Acotar(x, 0, 1);
    EXPECT_EQ(x, 1);
    x = -5;
    Global1::Acotar(x, 0, 1);
    EXPECT_EQ(x, 0);
}

TEST(Global1Numeros, InversaYSistema) {
    // First column (1, -3, 3): the pivot is the second row.
    std::vector<std::vector<double>> a = {{1, 2, 3}, {-3, 1, 0}, {3, 0, 2}};
    const auto original = a;
    std::vector<double*> filas = {a[0].data(), a[1].data(), a[2].data()};
    Global1::InvertirMatrizDoble(filas.data(), 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += original[i][k] * a[k][j];
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
        }
    // Known inverse: det = 2 - 12 - ... computed by cofactors.
    // inv = adj / det, det = 1*(2) - 2*(-6) + 3*(-3) = 5
    EXPECT_NEAR(a[0][0], 2.0 / 5, 1e-12);
    EXPECT_NEAR(a[0][1], -4.0 / 5, 1e-12);
    EXPECT_NEAR(a[0][2], -3.0 / 5, 1e-12);

    std::vector<std::vector<float>> m = {{4, 1}, {2, 3}};
    std::vector<float*> fm = {m[0].data(), m[1].data()};
    float b[2] = {1, 2};  // 4x + y = 1, 2x + 3y = 2 -> x = 0.1, y = 0.6
    Global1::ResolverSistema(fm.data(), b, 2);
    EXPECT_NEAR(b[0], 0.1f, 1e-6);
    EXPECT_NEAR(b[1], 0.6f, 1e-6);

    std::vector<std::vector<float>> s = {{1, 2}, {2, 4}};
    std::vector<float*> fs = {s[0].data(), s[1].data()};
    EXPECT_EQ(MensajeFatal([&] { Global1::InvertirMatriz(fs.data(), 2); }), "Matriz singular: no se puede invertir");
}

TEST(Global1Numeros, Productos) {
    std::vector<std::vector<float>> a = {{1, 2}, {3, 4}, {5, 6}};
    std::vector<float*> fa = {a[0].data(), a[1].data(), a[2].data()};
    const float x[2] = {1, -1};
    float y[3];
    Global1::MultiplicarMatrizVector(fa.data(), x, y, 3, 2);
    EXPECT_EQ(y[0], -1);
    EXPECT_EQ(y[2], -1);
    std::vector<std::vector<float>> b = {{1, 0, 2}, {0, 1, 3}};
    std::vector<float*> fb = {b[0].data(), b[1].data()};
    std::vector<std::vector<float>> c(3, std::vector<float>(3));
    std::vector<float*> fc = {c[0].data(), c[1].data(), c[2].data()};
    Global1::MultiplicarMatrices(fa.data(), fb.data(), fc.data(), 3, 2, 3);
    EXPECT_EQ(c[1][2], 3 * 2 + 4 * 3);
}

TEST(Global1Fatal, ComprobarVerdaderoNoHaceNada) {
    EXPECT_EQ(MensajeFatal([] { Global1::Comprobar(true, "nunca"); }), "<sin error>");
    EXPECT_EQ(MensajeFatal([] { Global1::Comprobar(false, "El fichero x no existe"); }), "El fichero x no existe");
    EXPECT_EQ(MensajeFatal([] { Global1::Error(false); }), "Error");
}

}  // namespace

// Messages reach the console in UTF-8: the system's own Windows-1252 text is
// converted, a path that is UTF-8 already is kept as it is.
TEST(Texto, MensajeAUtf8) {
    const struct {
        std::string entrada;
        std::string salida;
    } casos[] = {
        {"c\xE1lculo", "c\xC3\xA1lculo"},
        {"/casos/a\xC3\xB1o/casa.inp", "/casos/a\xC3\xB1o/casa.inp"},
        {"Periodo de c\xE1lculo: /casos/a\xC3\xB1o/clima.MET2", "Periodo de c\xC3\xA1lculo: /casos/a\xC3\xB1o/clima.MET2"},
        {"\x80 \xC3", "\xE2\x82\xAC \xC3\x83"},
        // An overlong form is not UTF-8.
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
    };
    for (const auto& c : casos) EXPECT_EQ(texto::MensajeAUtf8(c.entrada), c.salida) << c.entrada;
}

// The paths of the command line stay as they are wherever they stand, even
// when their bytes are not UTF-8; the text around them is converted.
TEST(Texto, MensajeAUtf8ConRutasLiterales) {
    const std::vector<std::string> rutas = {"/a\xF1o/", "/a\xF1o/casa.inp"};
    const struct {
        std::string entrada;
        std::string salida;
    } casos[] = {
        {"El fichero /a\xF1o/casa.inp no existe", "El fichero /a\xF1o/casa.inp no existe"},
        {"c\xE1lculo de /a\xF1o/otro.res", "c\xC3\xA1lculo de /a\xF1o/otro.res"},
        {"/b\xF1o/casa.inp", "/b\xC3\xB1o/casa.inp"},  // not a path of the command line
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(texto::MensajeAUtf8(c.entrada, rutas), c.salida) << c.entrada;
}
