// Element accessories of the direct method: the night-sky water radiator
// (Hottel-Whillier-Bliss factors), the air radiator's channel balance, the
// evaporative tower's design data and the roof pond's water balance.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "AirRadiator.h"
#include "Directorios.h"
#include "Fatal.h"
#include "Fichero.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "Pdec.h"
#include "WaterPondSurface.h"
#include "WaterRadiator.h"

namespace {

// A reader over one object's text, and a scratch folder as "Tmp" for the
// trace files.
class Accesorios : public ::testing::Test {
protected:
    Accesorios() {
        // One folder per test: CTest runs them side by side.
        carpeta_ = CarpetaTemporal(std::string("accesorios_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Directorios::Instancia()->PonerDirectorio("Tmp", carpeta_);
    }
    ~Accesorios() override { Directorios::Liberar(); }
    std::unique_ptr<LeerBDL> Objeto(const std::string& texto) {
        const std::string ruta = carpeta_ + "objeto.inp";
        std::ofstream(ruta, std::ios::binary) << texto;
        return std::make_unique<LeerBDL>(ruta);
    }
    std::string carpeta_;
};

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

TEST_F(Accesorios, RadiadorDeAguaValoresPorDefectoYPeliculaDeViento) {
    WaterRadiator r;
    r.Leer(*Objeto("\"R\" = WATER-RADIATOR\n   EXTERIOR-PIPE-D = 0.015\n   ..\n"));
    EXPECT_FLOAT_EQ(r.diametroExterior, 0.015f);
    EXPECT_FLOAT_EQ(r.diametroInterior, 0.01f);
    EXPECT_FLOAT_EQ(r.espesorAislante, 0.02f);
    EXPECT_FLOAT_EQ(r.conductividadAislante, 0.04f);
    EXPECT_FLOAT_EQ(r.numeroTubos, 15.0f);
    EXPECT_FLOAT_EQ(r.distanciaTubos, 0.2f);
    EXPECT_FLOAT_EQ(r.caudal, 0.231f);
    EXPECT_FLOAT_EQ(r.temperaturaEntrada, 22.0f);
    EXPECT_FLOAT_EQ(r.longitud, 10.0f);
    EXPECT_FLOAT_EQ(r.velocidadViento, 2.0f);
    EXPECT_FLOAT_EQ(r.hc, 3.8f * 2.0f + 5.7f);

    struct Caso {
        const char* viento;
        float hc;
    };
    for (const Caso& c : {Caso{"4", 20.9f}, Caso{"5", 7.3f * std::pow(5.0f, 0.8f)}}) {
        WaterRadiator v;
        v.Leer(*Objeto(std::string("\"R\" = WATER-RADIATOR\n   WIND-VELOCITY = ") + c.viento + "\n   ..\n"));
        EXPECT_NEAR(v.hc, c.hc, 1e-4f) << c.viento;
    }
}

TEST_F(Accesorios, RadiadorDeAguaFactoresYLimites) {
    // F_R <= F' <= 1 over flows, spacings and pipe sizes.
    const char* casos[] = {
        "",
        "   WATER-FLOW-WIDTH = 0.01\n",
        "   WATER-FLOW-WIDTH = 5.0\n   DISTANCE-PIPES = 0.1\n",
        "   DISTANCE-PIPES = 0.4\n   INTERIOR-PIPE-D = 0.02\n   EXTERIOR-PIPE-D = 0.025\n",
        "   RADIATOR-LENGTH = 50\n   WIND-VELOCITY = 6\n",
    };
    for (const char* claves : casos) {
        WaterRadiator r;
        r.Leer(*Objeto(std::string("\"R\" = WATER-RADIATOR\n") + claves + "   ..\n"));
        SCOPED_TRACE(claves);
        EXPECT_GT(r.eficienciaAleta, 0.0f);
        EXPECT_LE(r.eficienciaAleta, 1.0f);
        EXPECT_GT(r.factorEficiencia, 0.0f);
        EXPECT_LE(r.factorEficiencia, 1.0f);
        EXPECT_GT(r.factorEvacuacion, 0.0f);
        EXPECT_LE(r.factorEvacuacion, r.factorEficiencia);
        // F_R = (ṁc / A U) (1 − exp(−A U F' / ṁc)).
        const double a = r.Area(), mc = r.caudal * 4186.0;
        EXPECT_NEAR(r.factorEvacuacion, mc / (a * r.U) * (1.0 - std::exp(-a * r.U * r.factorEficiencia / mc)), 1e-5);
    }

    // No length: F_R = 1 and nothing exchanged.
    WaterRadiator corto;
    corto.Leer(*Objeto("\"R\" = WATER-RADIATOR\n   RADIATOR-LENGTH = 0\n   ..\n"));
    EXPECT_FLOAT_EQ(corto.factorEvacuacion, 1.0f);

    // Water, air and sky at one temperature: nothing leaves the water.
    WaterRadiator r;
    r.Leer(*Objeto("\"R\" = WATER-RADIATOR\n   WATER-INPUT-TEMP = 18\n   ..\n"));
    r.CalcularHora(18.0f, 18.0f);
    EXPECT_NEAR(r.calor, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(r.temperaturaSalida, 18.0f);
    // A clear night sky 15 K below the air cools water that enters warmer.
    r.temperaturaEntrada = 22.0f;
    r.CalcularHora(20.0f, 5.0f);
    EXPECT_GT(r.calor, 0.0f);
    EXPECT_LT(r.temperaturaSalida, 22.0f);
    EXPECT_NEAR(r.temperaturaSalida, 22.0f - r.calor / (r.caudal * 4186.0f), 1e-4f);
    // A huge flow leaves with the inlet temperature.
    WaterRadiator grande;
    grande.Leer(*Objeto("\"R\" = WATER-RADIATOR\n   WATER-FLOW-WIDTH = 1e6\n   ..\n"));
    grande.CalcularHora(20.0f, 5.0f);
    EXPECT_NEAR(grande.temperaturaSalida, 22.0f, 1e-3f);

    // The trace of a radiator (the last one created owns the file): its
    // header, then a row at every second call.
    {
        WaterRadiator t;
        t.Leer(*Objeto("\"R\" = WATER-RADIATOR\n   ..\n"));
        t.CalcularHora(20.0f, 5.0f);
        t.CalcularHora(20.0f, 5.0f);
        t.CalcularHora(20.0f, 5.0f);
    }
    const std::string traza = Leer(carpeta_ + "wr.txt");
    EXPECT_EQ(traza.rfind("Text\t Tcielo\t Tin\t Tout \n", 0), 0u);
    EXPECT_EQ(std::count(traza.begin(), traza.end(), '\n'), 2);  // header and one row of three calls
    EXPECT_NE(traza.find("\n20.00\t 5.00\t 22.00\t "), std::string::npos);
}

TEST_F(Accesorios, RadiadorDeAireLimites) {
    AirRadiator r;
    r.Leer(*Objeto("\"A\" = AIR-RADIATOR\n   RADIATOR-WIDTH = 1.0\n   WIND-VELOCITY = 4\n   ..\n"));
    EXPECT_NEAR(r.He, 20.9f, 1e-5f);
    EXPECT_NEAR(r.diametroHidraulico, 2.0f * 0.02f * 1.0f / 1.02f, 1e-6f);
    EXPECT_NEAR(r.hr, 293.15f * 293.15f * 293.15f * 2.2712e-7f / (2.0f / 0.8f - 1.0f), 1e-4f);

    // Sky as warm as the air: the air leaves as it came.
    r.CalcularHora(24.0f, 24.0f);
    EXPECT_NEAR(r.temperaturaSalida, 24.0f, 1e-4f);
    EXPECT_NEAR(r.calor, 0.0f, 1e-3f);
    // A cold sky cools it; the heat is what the air lost.
    r.CalcularHora(24.0f, 4.0f);
    EXPECT_LT(r.temperaturaSalida, 24.0f);
    EXPECT_GT(r.temperaturaSalida, 4.0f);
    EXPECT_NEAR(r.calor, (24.0f - r.temperaturaSalida) * 1017.0f * 0.028f, 1e-3f);
    // An enormous flow passes too quickly to cool.
    AirRadiator grande;
    grande.Leer(*Objeto("\"A\" = AIR-RADIATOR\n   RADIATOR-WIDTH = 1.0\n   AIR-FLOW-WIDTH = 1e5\n   ..\n"));
    grande.CalcularHora(24.0f, 4.0f);
    EXPECT_NEAR(grande.temperaturaSalida, 24.0f, 1e-2f);

    // "Funcionamiento" is matched exactly; without a schedule it runs.
    float v = -1.0f;
    r.Consultar("funcionamiento", 5, &v);
    EXPECT_FLOAT_EQ(v, -1.0f);
    r.Consultar("Funcionamiento", 5, &v);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(Accesorios, TorreEvaporativaValoresYTextoEscrito) {
    Pdec t;
    t.nombre = "Torre 1";
    t.Leer(*Objeto("\"Torre 1\" = PDEC\n   PHDC_V1 = 3\n   PHDC_V10 = 7\n   PHDC_COEF2_MIN3 = 0.5\n"
                   "   PHDC_NUM_PLANTAS = 2\n   ..\n"));
    const char* etiquetas[] = {"Humedad relativa maxima",        "Humedad relativa minima",
                               "Humedad relativa maxima salida", "Temperatura maxima salida",
                               "Temperatura minima salida",      "Caudal aire",
                               "Salto termico",                  "Caudal agua"};
    const float valores[] = {60.0f, 50.0f, 80.0f, 35.0f, 12.0f, 0.4621622f, 4.6f, 0.00085187698f};
    for (int i = 0; i < 8; ++i) {
        float v = -1.0f;
        t.Consultar(etiquetas[i], &v);
        EXPECT_FLOAT_EQ(v, valores[i]) << etiquetas[i];
    }
    float v = -1.0f;
    t.Consultar("Humedad relativa maximo", &v);  // one character off
    EXPECT_FLOAT_EQ(v, -1.0f);
    EXPECT_FLOAT_EQ(t.valoresTorre[0], 3.0f);
    EXPECT_FLOAT_EQ(t.valoresTorre[9], 7.0f);
    EXPECT_FLOAT_EQ(t.valoresTorre[1], 0.0f);
    EXPECT_FLOAT_EQ(t.coeficientes[2][1][1], 0.5f);  // floor 3, MIN, coefficient 2
    EXPECT_EQ(t.numeroPlantas, 2);

    const std::string ruta = carpeta_ + "torre.inp";
    {
        fichero f(ruta, "escritura");
        t.Escribir(f);
    }
    EXPECT_EQ(Leer(ruta),
              "            \"Torre 1\" = PDEC\n"
              "                  RH-MAX   =             60\n"
              "                  RH-MIN   =             50\n"
              "                  RH-MAX-TOWER      =             80\n"
              "                  SUPPLY-MAX-TOWER  =             35\n"
              "                  SUPPLY-MIN-TOWER  =             12\n"
              "                  DESIGN-AIR-FLOW   =      0.4621622\n"
              "                  DESIGN-DELTAT     =            4.6\n"
              "                  DESIGN-WATER-FLOW =    0.000851877\n"
              "                  ..\n");
}

TEST_F(Accesorios, EstanquePresionDeSaturacionYEvaporacion) {
    // Hyland-Wexler over water and over ice against the ASHRAE tables.
    struct Caso {
        float t, p, tolerancia;
    };
    const Caso casos[] = {{20.0f, 2339.3f, 1.0f}, {0.0f, 611.2f, 0.3f},   {-0.001f, 611.1f, 0.2f},
                          {-10.0f, 259.9f, 0.3f}, {50.0f, 12352.0f, 6.0f}, {5.0f, 872.6f, 0.5f}};
    for (const Caso& c : casos) EXPECT_NEAR(WaterPondSurface::PresionSaturacion(c.t), c.p, c.tolerancia) << c.t;

    DatosEstanque d;
    d.profundidad = 0.2f;
    d.renovaciones = 2.0f;
    d.alturaPulverizacion = 1.0f;
    d.radioGota = 0.001f;
    d.horarioPulverizacion.assign(24, 0.0f);
    d.horarioPulverizacion[5] = 1.0f;
    WaterPondSurface e(d);
    // Saturated air at the water's temperature takes no vapour.
    EXPECT_NEAR(e.Evaporacion(25.0f, 25.0f, 100.0f), 0.0f, 1e-4f);
    EXPECT_GT(e.Evaporacion(25.0f, 25.0f, 50.0f), 0.0f);
    // Spray only in the hours of its schedule, warm water above the wet bulb.
    EXPECT_FLOAT_EQ(e.Pulverizacion(25.0f, 18.0f, 2.0f, 4), 0.0f);
    EXPECT_GT(e.Pulverizacion(25.0f, 18.0f, 2.0f, 5), 0.0f);
    const float eficiencia = e.EficienciaPulverizacion(2.0f);
    EXPECT_GT(eficiencia, 0.0f);
    EXPECT_LE(eficiencia, 1.0f);

    // Water-side film: 217.2 |ΔT|^(1/3) within 100 .. 500.
    EXPECT_FLOAT_EQ(WaterPondSurface::CoeficienteConveccion(20.01f, 20.0f), 100.0f);
    EXPECT_FLOAT_EQ(WaterPondSurface::CoeficienteConveccion(40.0f, 20.0f), 500.0f);
    EXPECT_NEAR(WaterPondSurface::CoeficienteConveccion(21.0f, 20.0f), 217.2f, 1e-3f);
    // Shares of the sun: water and bottom together absorb less than all.
    for (float c : {0.2f, 0.6f, 1.0f}) {
        const float total = WaterPondSurface::FraccionDirectaAgua(0.2f, c) + WaterPondSurface::FraccionDirectaFondo(0.2f, c);
        EXPECT_GT(total, 0.0f);
        EXPECT_LE(total, 1.0f);
    }
}

TEST_F(Accesorios, EstanqueBalanceDelAguaYLimites) {
    DatosEstanque d;
    d.profundidad = 0.15f;
    d.pasoTiempo = 3600.0f;
    WaterPondSurface e(d);
    // Step 0 starts from 20 °C. Saturated air at 20 °C, no sun, spray, roof
    // gain or return water: the water only exchanges with the outside, and
    // what it stores is what it exchanges.
    float tw = 0.0f;
    const float hc = 10.0f, hr = 5.0f, ta = 20.0f, cielo = 5.0f;
    e.CalcularHora(0, 0.0f, &tw, ta, cielo, 20.0f, 100.0f, 2.0f, 0.0f, hc, hr, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    const double te = (hc * ta + hr * cielo) / (hc + hr);
    const double c = 0.15 * 1000.0 * 4180.0 / 3600.0;
    EXPECT_NEAR(c * (tw - 20.0), (hc + hr) * (te - tw), 1e-2);
    EXPECT_LT(tw, 20.0f);
    EXPECT_FLOAT_EQ(e.TemperaturasAgua()[0], tw);

    // The next step starts from the stored one; a huge gain or loss is held
    // within 10 .. 50 °C.
    e.CalcularHora(1, 1.0f, &tw, ta, cielo, 20.0f, 100.0f, 2.0f, 1e6f, hc, hr, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(tw, 50.0f);
    e.CalcularHora(2, 2.0f, &tw, ta, cielo, 20.0f, 100.0f, 2.0f, -1e6f, hc, hr, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(tw, 10.0f);

    // Return water at 30 °C in plenty pulls the pond to 30 °C.
    e.CalcularHora(3, 3.0f, &tw, ta, cielo, 20.0f, 100.0f, 2.0f, 0.0f, hc, hr, 0.0f, 0.0f, 0.0f, 100.0f, 30.0f);
    EXPECT_NEAR(tw, 30.0f, 0.01f);

    // The trace: header, then a row at every second step.
    {
        WaterPondSurface otro(d);
        for (int32_t paso = 0; paso < 3; ++paso)
            otro.CalcularHora(paso, paso, &tw, 21.0f, 4.0f, 15.0f, 60.0f, 2.0f, 0.0f, hc, hr, 0.0f, 0.0f, 0.0f,
                              0.0f, 18.0f);
    }
    const std::string traza = Leer(carpeta_ + "rp.txt");
    EXPECT_EQ(traza.rfind("Text\t Tradext\t Twetbulb\t Tin\t Twater\t \n21.00\t 4.00\t 15.00\t 18.00\t ", 0), 0u);
    EXPECT_EQ(std::count(traza.begin(), traza.end(), '\n'), 2);

}

// The radiator runs in the hours of the deck's annual schedule "Night", which
// no keyword names: a deck without it stops naming the radiator, its file
// and line (it said only "No se encuentra el schedule: Night").
TEST_F(Accesorios, RadiadorDeAguaSinSuHorarioNightSeDice) {
    auto deck = Objeto("$ a deck of no schedules\n\"R\" = WATER-RADIATOR\n   WATER-INPUT-TEMP = 19\n   ..\n");
    LeerBDL objeto(*deck, "WATER-RADIATOR", "\"R\"");
    ASSERT_NE(objeto.Texto(), nullptr);
    ListaSchedule lista(*deck);
    gListaSchedule = &lista;
    WaterRadiator r;
    const std::string m = MensajeFatal([&] { r.Leer(objeto); });
    gListaSchedule = nullptr;
    EXPECT_EQ(m, "El radiador de agua (" + carpeta_ +
                     "objeto.inp, l\xEDnea 2, WATER-RADIATOR \"R\") funciona en las horas del schedule anual "
                     "\"Night\": no hay ning\xFAn SCHEDULE-PD con ese nombre");
}
