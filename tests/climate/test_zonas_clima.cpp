// The library's zone weather files load through the text weather reader (as
// the exterior excitation loads them) and through the site statistics, and
// the monthly summary gives back the files' own radiation sums.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ClimaTexto.h"
#include "Fichero.h"
#include "Global1.h"
#include "Meteo.h"

namespace {

std::string Zona(const char* letra) { return std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_" + letra + ".MET2"; }

}  // namespace

TEST(ZonasClima, CarganConLosDosLectores) {
    struct Caso {
        const char* zona;
        float latitud, longitud;
    };
    for (const Caso& c : {Caso{"A", -31.4f, -58.0f}, Caso{"B", -33.4f, -56.5f}, Caso{"C", -34.83f, -56.0f}}) {
        SCOPED_TRACE(c.zona);
        Global1 g;
        gGlobal1 = &g;
        ClimaHorario k = LeerClimaTexto(Zona(c.zona), 0, 8759, -45.0f, false);
        EXPECT_FALSE(g.HorarioVerano());  // ".MET2": on the clock
        EXPECT_FLOAT_EQ(k.latitud, c.latitud);
        EXPECT_FLOAT_EQ(k.longitud, c.longitud);
        ASSERT_EQ(k.temperaturaSeca.size(), 8760u);
        gGlobal1 = nullptr;

        Meteo m;
        m.Leer(Zona(c.zona));
        EXPECT_FLOAT_EQ(m.latitud, c.latitud);
        // Both readers see the same records, hour by hour, the sun-down
        // hours before sunrise included.
        for (int h = 0; h < 8760; ++h) {
            ASSERT_FLOAT_EQ(k.temperaturaSeca[h], m.temperaturaSeca[h]) << h;
            ASSERT_FLOAT_EQ(k.directaHorizontal[h], m.directaHorizontal[h]) << h;
            ASSERT_FLOAT_EQ(k.cenitSolar[h], m.cenit[h]) << h;
            ASSERT_FLOAT_EQ(k.acimutSolar[h], m.acimut[h]) << h;
        }
        // At noon of a southern winter the sun stands to the north.
        const int mediodia = 24 * 171 + 12;  // 21 June, hour ending 13 h (UTC-3)
        EXPECT_GT(std::abs(k.acimutSolar[mediodia]), 150.0f);
        EXPECT_GT(k.directaHorizontal[mediodia] + k.difusaHorizontal[mediodia], 0.0f);
    }
}

TEST(ZonasClima, ResumenMensualDevuelveLasSumasDelFichero) {
    for (const char* zona : {"A", "B", "C"}) {
        SCOPED_TRACE(zona);
        // The file's own monthly sums, read here independently.
        double directa[12] = {}, difusa[12] = {};
        fichero f(Zona(zona), "lectura");
        std::string linea;
        f.LeerLinea(linea);
        f.LeerLinea(linea);
        int registros = 0;
        while (f.LeerLinea(linea)) {
            int mes, dia, hora;
            float t, cielo, b, d;
            ASSERT_EQ(std::sscanf(linea.c_str(), "%d %d %d %f %f %f %f", &mes, &dia, &hora, &t, &cielo, &b, &d), 7);
            directa[mes - 1] += b;
            difusa[mes - 1] += d;
            ++registros;
        }
        ASSERT_EQ(registros, 8760);

        Meteo m;
        m.Leer(Zona(zona));
        float lat, inv[12], ver[12], solAire[12], noche[12], dh[12], dv[8][12], df[12], cielo[12], horas[12],
            alt[8][12];
        m.ResumenMensual(Zona(zona), lat, inv, ver, solAire, noche, dh, dv, df, cielo, horas, alt);
        for (int i = 0; i < 12; ++i) {
            EXPECT_NEAR(dh[i], directa[i] / 1000, 1e-3) << i;
            EXPECT_NEAR(df[i], difusa[i] / 1000, 1e-3) << i;
        }
        // A southern site: the north wall gets far more beam than the south one
        // in winter (June), and heating degree-days peak in July.
        EXPECT_GT(dv[0][5], 5 * dv[4][5]);
        EXPECT_GT(inv[6], inv[0]);
        EXPECT_LT(lat, 0.0f);
    }
}
