// The library's typical years: each committed zone file reproduces the
// monthly inputs of its station, and the generator still writes it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CorrienteAire.h"
#include "GeneradorClima.h"

namespace {

using Registro = std::vector<double>;

std::vector<Registro> Registros(const std::string& texto) {
    std::vector<Registro> r;
    std::istringstream in(texto);
    std::string linea;
    for (int n = 0; std::getline(in, linea); ++n) {
        if (n < 2 || linea.empty()) continue;
        std::istringstream campos(linea);
        Registro x;
        double v;
        while (campos >> v) x.push_back(v);
        r.push_back(x);
    }
    return r;
}

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

double PresionAltitud(double z) { return 101325.0 * std::pow(1.0 - 2.25577e-5 * z, 5.2559); }

}  // namespace

TEST(GeneradorClima, LosFicherosReproducenLasEntradasMensuales) {
    for (const Estacion& e : EstacionesUruguay()) {
        SCOPED_TRACE(e.zona);
        const std::string texto = Leer(std::string(HALVORA_METEOROLOGIA_DIR) + "/" + NombreFicheroZona(e));
        const std::vector<Registro> r = Registros(texto);
        ASSERT_EQ(r.size(), 8760u);
        CorrienteAire aire;
        aire.EstadoTW(20, 0.01f, static_cast<float>(PresionAltitud(e.altitud)));
        size_t k = 0;
        for (int m = 0; m < 12; ++m) {
            SCOPED_TRACE(m + 1);
            double t = 0, rocio = 0, viento = 0, global = 0, difusa = 0, maxima = 0, minima = 0;
            int horas = 0, dias = 0;
            while (k < r.size() && static_cast<int>(r[k][0]) == m + 1) {
                const int dia = static_cast<int>(r[k][1]);
                double tMax = -100, tMin = 100;
                for (; k < r.size() && static_cast<int>(r[k][1]) == dia && static_cast<int>(r[k][0]) == m + 1; ++k) {
                    const Registro& x = r[k];
                    ASSERT_EQ(x.size(), 14u);
                    t += x[3];
                    tMax = std::max(tMax, x[3]);
                    tMin = std::min(tMin, x[3]);
                    rocio += aire.TemperaturaRocio(static_cast<float>(x[7]));
                    viento += x[9];
                    global += x[5] + x[6];
                    difusa += x[6];
                    ++horas;
                    // Physical bounds and the sun-down convention.
                    EXPECT_GE(x[5], 0.0);
                    EXPECT_GE(x[6], 0.0);
                    EXPECT_LE(x[12], 90.0);
                    EXPECT_LT(x[4], x[3]);  // the sky is colder than the air
                    const bool solBajo = x[11] == 0.0 || x[11] == 180.0;
                    if (solBajo) {
                        EXPECT_EQ(x[5] + x[6], 0.0);
                    }
                    if (x[5] + x[6] > 0.0) {
                        EXPECT_LT(x[12], 90.0);
                    }
                }
                maxima += tMax;
                minima += tMin;
                ++dias;
            }
            const MesClima& c = e.meses[m];
            EXPECT_NEAR(t / horas, c.tMedia, 0.5);
            EXPECT_NEAR(maxima / dias, c.tMax, 0.5);
            EXPECT_NEAR(minima / dias, c.tMin, 0.5);
            EXPECT_NEAR(rocio / horas, c.rocio, 0.3);
            EXPECT_NEAR(viento / horas, c.viento, 0.02 * c.viento);
            EXPECT_NEAR(global / 1000, c.global, 0.01 * c.global);
            EXPECT_NEAR(difusa / 1000, c.difusa, 0.01 * c.difusa);
        }
    }
}

TEST(GeneradorClima, ElGeneradorReproduceLosFicherosDeLaLibreria) {
    for (const Estacion& e : EstacionesUruguay()) {
        SCOPED_TRACE(e.zona);
        const std::vector<Registro> guardado =
            Registros(Leer(std::string(HALVORA_METEOROLOGIA_DIR) + "/" + NombreFicheroZona(e)));
        const std::vector<Registro> nuevo = Registros(GenerarAnoTipico(e));
        ASSERT_EQ(guardado.size(), nuevo.size());
        // Equal to the last printed digit (compilers may round the last bit).
        const double unidad[14] = {0, 0, 0, 0.1, 0.1, 0.1, 0.1, 1e-6, 0, 0.1, 1, 0.01, 0.01, 0};
        int distintos = 0;
        for (size_t k = 0; k < nuevo.size(); ++k)
            for (size_t c = 0; c < 14; ++c)
                if (std::fabs(guardado[k][c] - nuevo[k][c]) > 1.01 * unidad[c]) ++distintos;
        EXPECT_EQ(distintos, 0);
    }
}
