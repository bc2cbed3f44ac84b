// Profile report of a finite-difference wall: sample counts and intervals by
// frequency word, the report file of one wall whose node temperatures settle
// to the steady conduction profile, and a report the disk does not take.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EntornoMuroPrueba.h"
#include "Fatal.h"
#include "FiniteDifferences.h"
#include "Texto.h"

namespace {

std::vector<std::string> Lineas(const std::string& ruta) {
    std::ifstream f(ruta);
    std::vector<std::string> v;
    std::string l;
    while (std::getline(f, l)) v.push_back(l);
    return v;
}

std::vector<double> Numeros(const std::string& linea) {
    std::vector<double> v;
    std::istringstream s(linea);
    double x;
    while (s >> x) v.push_back(x);
    return v;
}

}  // namespace

TEST(MuroPerfil, MuestrasSegunFrecuencia) {
    struct Caso {
        const char* palabra;
        int horas;
        int paso;
        int muestras;
        float intervalo;
    } casos[] = {
        {"MONTHLY", 8760, 3600, 12, 2628000.0f}, {"DAILY", 8760, 3600, 365, 86400.0f},
        {"TWELVE-HOURLY", 48, 3600, 4, 43200.0f}, {"SIX-HOURLY", 48, 3600, 8, 21600.0f},
        {"HOURLY", 48, 900, 48, 3600.0f},         {"STEPLY", 24, 900, 96, 900.0f},
        {"DAILY", 12, 3600, 0, -1.0f},            {"NONE", 48, 3600, 0, -1.0f},
        {"WEEKLY", 48, 3600, 0, -1.0f},  // a word that names no frequency: no report
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palabra);
        EntornoMuro e(std::string("perfil_muestras_") + c.palabra,
                      "NUM-HORAS = " + std::to_string(c.horas) + "\nTIME-STEP = " + std::to_string(c.paso) +
                          "\nCALCULATION-METHOD = DIRECTO\n" +
                          MuroExterior("W", "Muro de ladrillo hueco revocado",
                                       std::string("   PROFILE-REPORT = ") + c.palabra + "\n"));
        auto muro = e.Muro("\"W\"");
        EXPECT_EQ(muro->ModeloConduccion(), "FINITE-DIFFERENCES");
        EXPECT_EQ(muro->NumeroMuestras(), c.muestras);
        EXPECT_FLOAT_EQ(muro->IntervaloPerfil(), c.intervalo);
    }
}

TEST(MuroPerfil, SoloConDiferenciasFinitas) {
    EntornoMuro e("perfil_ctf", "NUM-HORAS = 48\n" + MuroExterior("W", "Muro de ladrillo hueco revocado",
                                                                  "   PROFILE-REPORT = HOURLY\n"));
    auto muro = e.Muro("\"W\"");
    EXPECT_EQ(muro->NumeroMuestras(), 0);
    EXPECT_EQ(muro->IntervaloPerfil(), -1.0f);
    muro->EscribirPerfil();
    EXPECT_FALSE(texto::ExisteFichero(muro->RutaPerfil()));
}

TEST(MuroPerfil, SinInformeNoHayFichero) {
    EntornoMuro e("perfil_none", "NUM-HORAS = 48\nCALCULATION-METHOD = DIRECTO\n" +
                                     MuroExterior("W", "Muro de ladrillo hueco revocado"));
    auto muro = e.Muro("\"W\"");
    EXPECT_EQ(muro->InformePerfil(), "NONE");
    muro->PonerInstante(0.0f);
    EXPECT_FALSE(muro->EsInstantePerfil());
    muro->EscribirPerfil();
    EXPECT_FALSE(texto::ExisteFichero(muro->RutaPerfil()));
}

// Face 1 held at 0 °C and face 2 at 20 °C for 30 days from the initial
// temperature of the finite-difference models: the daily samples are
// written, and the last one is the steady profile, linear in the thermal
// resistance from face 1.
TEST(MuroPerfil, FicheroDeUnMuro) {
    EntornoMuro e("perfil_fichero", "NUM-HORAS = 720\nCALCULATION-METHOD = DIRECTO\n" +
                                        MuroExterior("W", "Muro de ladrillo hueco revocado",
                                                     "   PROFILE-REPORT = DAILY\n"));
    auto muro = e.Muro("\"W\"");
    muro->PonerNumero(3);
    ASSERT_EQ(muro->NumeroMuestras(), 30);
    ASSERT_FLOAT_EQ(muro->IntervaloPerfil(), 86400.0f);
    muro->IniciarHistoria(20.0f, 0.0f);
    for (int h = 0; h < 720; ++h) {
        muro->PonerInstante(static_cast<float>(h));
        EXPECT_EQ(muro->EsInstantePerfil(), h % 24 == 0) << h;
        muro->AvanzarHistoria(0.0f, 20.0f);
    }
    muro->EscribirPerfil();
    const std::string ruta = e.carpeta + "mthsM003.txt";
    ASSERT_EQ(muro->RutaPerfil(), ruta);
    const std::vector<std::string> l = Lineas(ruta);
    ASSERT_EQ(l.size(), 4u + 30u);
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], ruta + ", \"W\"");
    EXPECT_EQ(l[2], "Temperature Fields");
    EXPECT_EQ(l[3].rfind("x(m)\t", 0), 0u);

    const std::vector<double> x = Numeros(l[3].substr(4));
    const int32_t nodos = muro->ModeloTermico()->NodeCount();
    ASSERT_EQ(static_cast<int32_t>(x.size()), nodos);
    for (size_t i = 1; i < x.size(); ++i) EXPECT_GT(x[i], x[i - 1]);

    // Steady temperature at depth x: 20 °C × (resistance from face 1) / R.
    const std::vector<CapaMuro>& capas = muro->Capas();
    auto resistenciaHasta = [&](double prof) {
        double r = 0, inicio = 0;
        for (const CapaMuro& c : capas) {
            const double fin = inicio + c.espesor;
            r += (std::min(prof, fin) - inicio) / c.conductividad;
            if (prof <= fin) break;
            inicio = fin;
        }
        return r;
    };
    double total = 0;
    for (const CapaMuro& c : capas) total += c.espesor;
    const double rTotal = resistenciaHasta(total);
    EXPECT_NEAR(rTotal, 1.0 / muro->Conductancia(), 1e-5);
    for (int i = 0; i < 30; ++i) {
        const std::vector<double> v = Numeros(l[4 + static_cast<size_t>(i)]);
        ASSERT_EQ(static_cast<int32_t>(v.size()), nodos + 1);
        EXPECT_DOUBLE_EQ(v[0], i * 86400.0);
    }
    const std::vector<double> ultima = Numeros(l.back());
    for (int32_t j = 0; j < nodos; ++j)
        EXPECT_NEAR(ultima[static_cast<size_t>(j) + 1], 20.0 * resistenciaHasta(x[static_cast<size_t>(j)]) / rTotal, 0.01)
            << "nodo " << j;
    // The first sample is one hour after the cold face dropped from 20 °C.
    const std::vector<double> primera = Numeros(l[4]);
    EXPECT_LT(primera[1], 19.0);
    EXPECT_GT(primera.back(), 19.0);
}

// A report the disk does not take stops the run naming the file: the report
// is small enough to wait in the stream's buffer, so the close finds it.
TEST(MuroPerfil, InformeQueElDiscoNoTomaEsFatal) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    EntornoMuro e("perfil_lleno", "NUM-HORAS = 48\nCALCULATION-METHOD = DIRECTO\n" +
                                      MuroExterior("W", "Muro de ladrillo hueco revocado", "   PROFILE-REPORT = DAILY\n"));
    auto muro = e.Muro("\"W\"");
    muro->PonerNumero(3);
    ASSERT_EQ(muro->NumeroMuestras(), 2);
    std::filesystem::create_symlink("/dev/full", muro->RutaPerfil());
    EXPECT_EQ(MensajeFatal([&] { muro->EscribirPerfil(); }).rfind("Error al escribir el fichero: " + muro->RutaPerfil() + " (", 0),
              0u);
}
