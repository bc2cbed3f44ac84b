// Solar position and solar time against almanac values and spherical
// astronomy, for northern and southern sites.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Global1.h"
#include "Meteorologia.h"
#include "Possol.h"

namespace {

struct Posicion {
    float acimut, altura, cenit;
};

Posicion Sol(float lat, int mes, int dia, float hora) {
    possol p;
    Posicion r{};
    p.PosicionSol(lat, mes, dia, hora, r.acimut, r.altura, r.cenit);
    return r;
}

// Exact altitude from spherical astronomy for a given declination.
double AlturaTeorica(double lat, double dec, double hora) {
    const double k = M_PI / 180.0;
    double s = std::sin(lat * k) * std::sin(dec * k) + std::cos(lat * k) * std::cos(dec * k) * std::cos((hora - 12) * 15 * k);
    return std::asin(s) / k;
}

}  // namespace

TEST(Possol, DeclinacionFrenteAlAlmanaque) {
    // Apparent declination at 0 h UT on the 1st of each month (astronomical
    // almanac, a year near the middle of the leap cycle), and the solstices.
    struct Caso {
        int mes, dia;
        double dec;
    };
    const std::vector<Caso> casos{{1, 1, -23.0},  {2, 1, -17.2}, {3, 1, -7.7},  {4, 1, 4.4},   {5, 1, 15.0},
                                  {6, 1, 22.0},   {7, 1, 23.1},  {8, 1, 18.1},  {9, 1, 8.4},   {10, 1, -3.0},
                                  {11, 1, -14.3}, {12, 1, -21.8}, {6, 21, 23.44}, {12, 21, -23.44}, {3, 20, 0.0}};
    for (const Caso& c : casos) {
        possol p;
        float salida, puesta;
        p.SalidaPuestaSol(0, c.mes, c.dia, salida, puesta);
        // The one-term (Cooper) formula is good to about 1.2 degrees, its
        // worst in October and November.
        EXPECT_NEAR(p.declinacion, c.dec, 1.25) << c.dia << "/" << c.mes;
    }
    possol p;
    float s, q;
    p.SalidaPuestaSol(40, 6, 21, s, q);
    EXPECT_NEAR(p.declinacion, 23.4498, 1e-3);
    p.SalidaPuestaSol(40, 12, 21, s, q);
    EXPECT_NEAR(p.declinacion, -23.4498, 1e-3);
}

TEST(Possol, EcuacionDelTiempoFrenteAlAlmanaque) {
    Global1 g;
    gGlobal1 = &g;
    // Almanac extremes of the equation of time (apparent - mean solar time).
    struct Caso {
        int mes, dia;
        double minutos;
    };
    const std::vector<Caso> casos{{2, 11, -14.2}, {5, 14, 3.7}, {7, 26, -6.5}, {11, 3, 16.4}, {4, 15, 0.0}};
    // A site on its reference meridian: solar - clock is the equation alone.
    Meteorologia m(-34.9f, -45.0f, -45.0f);
    for (const Caso& c : casos)
        EXPECT_NEAR((m.HoraSolar(c.dia, c.mes, 12.0f) - 12.0f) * 60.0, c.minutos, 0.7) << c.dia << "/" << c.mes;
    EXPECT_NEAR(Meteorologia::EcuacionDelTiempo(1), -2.904, 0.001);

    // Longitude: 3.7 degrees west of the meridian is 14.8 minutes later.
    Meteorologia oeste(40.4f, -3.7f, 0.0f);
    EXPECT_NEAR(oeste.HoraSolar(1, 1, 12.0f), 11.705, 0.001);
    EXPECT_NEAR(oeste.HoraOficial(1, 1, 11.705f), 12.0, 0.001);
    // Montevideo, -56.2 on a -45 meridian (UTC-3): 45 minutes behind the clock.
    Meteorologia mvd(-34.9f, -56.2f, -45.0f);
    EXPECT_NEAR(mvd.HoraSolar(15, 4, 12.0f), 12.0 - 11.2 / 15.0, 0.01);

    // Clock-time weather: no conversion at all.
    g.PonerHorarioVerano(false);
    EXPECT_FLOAT_EQ(mvd.HoraSolar(11, 2, 12.0f), 12.0f);
    EXPECT_FLOAT_EQ(mvd.HoraOficial(11, 2, 12.0f), 12.0f);
    gGlobal1 = nullptr;
}

TEST(Possol, SalidaYPuestaDelSol) {
    struct Caso {
        float lat;
        int mes, dia;
        float salida, puesta;
    };
    const std::vector<Caso> casos{
        {40, 6, 21, 4.577f, 19.423f},   {40, 12, 21, 7.423f, 16.577f},
        // Montevideo: the June day lasts 9.65 h, the December day 14.35 h.
        {-34.9f, 6, 21, 7.174f, 16.826f}, {-34.9f, 12, 21, 4.826f, 19.174f},
        {0, 3, 21, 6.0f, 18.0f},
        {80, 6, 21, -1, 25},            {80, 12, 21, -1, -1},
        {-80, 12, 21, -1, 25},          {-80, 6, 21, -1, -1},
    };
    for (const Caso& c : casos) {
        possol p;
        float salida, puesta;
        p.SalidaPuestaSol(c.lat, c.mes, c.dia, salida, puesta);
        EXPECT_NEAR(salida, c.salida, 0.005) << c.lat << " " << c.dia << "/" << c.mes;
        EXPECT_NEAR(puesta, c.puesta, 0.005) << c.lat << " " << c.dia << "/" << c.mes;
    }
}

TEST(Possol, PosicionEnElHemisferioNorte) {
    struct Caso {
        float hora, acimut, altura;
    };
    // Latitude 40, 21 June.
    const std::vector<Caso> casos{{12, 0, 73.45f}, {9, -80.19f, 48.83f}, {16, 90, 37.39f}, {6, -108.38f, 14.82f}};
    for (const Caso& c : casos) {
        Posicion s = Sol(40, 6, 21, c.hora);
        EXPECT_NEAR(s.acimut, c.acimut, 0.02) << c.hora;
        EXPECT_NEAR(s.altura, c.altura, 0.02) << c.hora;
        EXPECT_NEAR(s.cenit, 90 - c.altura, 0.02) << c.hora;
        EXPECT_NEAR(s.altura, AlturaTeorica(40, 23.4498, c.hora), 0.02);
    }
    EXPECT_FLOAT_EQ(Sol(40, 6, 21, 16).acimut, 90.0f);  // due west: the +-90 rule
    possol p;
    float acimut, altura, cenit;
    p.PosicionSol(40, 6, 21, 4.5f, acimut, altura, cenit);  // before sunrise
    EXPECT_EQ(p.solArriba, 0);
    EXPECT_EQ(acimut, 0.0f);
    EXPECT_EQ(altura, 0.0f);
    EXPECT_EQ(cenit, 90.0f);
}

TEST(Possol, PosicionEnElHemisferioSur) {
    // Montevideo (-34.9) on 21 June: the noon sun stands due north, 31.7
    // degrees high; on 21 December, 78.5 degrees high and still north (the
    // site lies south of the tropic).
    Posicion junio = Sol(-34.9f, 6, 21, 12);
    EXPECT_NEAR(std::fabs(junio.acimut), 180.0, 0.01);
    EXPECT_NEAR(junio.altura, 31.7, 0.05);
    Posicion diciembre = Sol(-34.9f, 12, 21, 12);
    EXPECT_NEAR(std::fabs(diciembre.acimut), 180.0, 0.01);
    EXPECT_NEAR(diciembre.altura, 78.5, 0.05);

    // Winter mornings and afternoons: sun to the north-east and north-west.
    EXPECT_LT(Sol(-34.9f, 6, 21, 9).acimut, -90.0f);
    EXPECT_GT(Sol(-34.9f, 6, 21, 15).acimut, 90.0f);
    // Summer early morning: the sun rises south of east and crosses the
    // east-west line at cos(h) = tan(dec) / tan(lat), hour angle 51.7 degrees.
    float a = Sol(-34.9f, 12, 21, 6).acimut;
    EXPECT_GT(a, -90.0f);
    EXPECT_LT(a, 0.0f);
    EXPECT_GT(Sol(-34.9f, 12, 21, 7.5f).acimut, -90.0f);
    EXPECT_LT(Sol(-34.9f, 12, 21, 9.5f).acimut, -90.0f);

    // Mirrored pair: the northern site in December sees what the southern one
    // sees in June, reflected across the east-west line.
    for (float hora = 7.5f; hora <= 16.5f; hora += 0.5f) {
        Posicion n = Sol(34.9f, 12, 21, hora);
        Posicion s = Sol(-34.9f, 6, 21, hora);
        EXPECT_NEAR(s.altura, n.altura, 1e-3) << hora;
        EXPECT_NEAR(std::fabs(s.acimut), 180.0 - std::fabs(n.acimut), 1e-3) << hora;
        if (hora != 12.0f) {
            EXPECT_EQ(s.acimut > 0, n.acimut > 0) << hora;  // both west in the afternoon
        }
        EXPECT_NEAR(s.altura, AlturaTeorica(-34.9, 23.4498, hora), 0.02);
    }
}
