// The direct-method zone and its air models, with the pollutant conditions
// that it tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesPolutantes.h"
#include "CondicionesSistemas.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Fatal.h"
#include "AirRadiator.h"
#include "CorrienteAire.h"
#include "Pdec.h"
#include "ZonaDirecta.h"

namespace {

CondicionesPolutantes Polutantes(EntornoZonas& entorno) {
    LeerBDL lector(entorno.Lector(), "POLLUTANT-CONDITIONS", "\"Aire\"");
    return CondicionesPolutantes(lector, "\"Aire\"");
}

// An element whose zone-side face emits a constant pollutant flux.
class ElementoFuente : public ElementoPrueba {
public:
    ElementoFuente(const std::string& nombre, float area, float emision)
        : ElementoPrueba(nombre, -1, -1, area), emision_(emision) {}
    void ValorCapa(int32_t, float* salida) override { *salida = emision_; }

private:
    float emision_;
};

// One zone of 20 m² with two elements between it and itself, so that no
// exterior surface is needed; the weather is the test's own.
struct Caja {
    explicit Caja(const std::string& nombre, const std::string& extra = "", int horas = 48)
        : entorno(nombre, extra, horas, 1) {
        Excitacion& x = entorno.e.CrearExcitacion(false);
        std::fill(x.temperaturaSeca.begin(), x.temperaturaSeca.end(), 10.0f);
        std::fill(x.humedad.begin(), x.humedad.end(), 0.006f);
        operacionales = std::make_unique<CondicionesOperacionales>();
        sistemas = std::make_unique<CondicionesSistemas>();
    }
    ZonaDirecta& Crear(std::vector<Elemento*> elementos, int32_t contaminantes = 0) {
        zona = std::make_unique<ZonaDirecta>(0, "\"Caja\"", 20.0f, operacionales.get(), sistemas.get(), elementos,
                                             contaminantes);
        zona->IniciarTemperaturasSuperficie(20.0f);
        zona->IniciarConcentracionesSuperficie(0.0f, 0.0f);
        return *zona;
    }
    void Pasos(int32_t desde, int32_t hasta) {
        std::vector<float> t(1, 20.0f), cero(1, 0.0f), q(1, 0.1f);
        for (int32_t s = desde; s < hasta; ++s) zona->PasoHora(s, t, t, cero, t, t, q);
    }
    EntornoZonas entorno;
    std::unique_ptr<CondicionesOperacionales> operacionales;
    std::unique_ptr<CondicionesSistemas> sistemas;
    std::unique_ptr<ZonaDirecta> zona;
};

}  // namespace

TEST(CondicionesPolutantes, ListasDeValores) {
    struct Caso {
        const char* cuerpo;
        int32_t numero;
        std::vector<float> exteriores, chorro;
    };
    const std::vector<Caso> casos{
        {"", 0, {}, {}},
        {" POLLUTANT-LIST = ( \"CO2\", \"HCHO\" )\n OUTDOOR-AIR-CONCENTRATIONS = ( 0.0006, 0.00002 )", 2,
         {0.0006f, 0.00002f}, {0.0f, 0.0f}},
        // A short list leaves the missing values at 0.
        {" POLLUTANT-LIST = ( \"CO2\", \"HCHO\" )\n JET-CONCENTRATIONS = ( 0.5 )", 2, {0.0f, 0.0f}, {0.5f, 0.0f}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuerpo);
        EntornoZonas entorno("polutantes", "\"Aire\" = POLLUTANT-CONDITIONS\n" + std::string(c.cuerpo) + "\n ..\n",
                             24, 1);
        const CondicionesPolutantes p = Polutantes(entorno);
        EXPECT_EQ(p.nombre, "Aire");
        EXPECT_EQ(p.numPolutantes, c.numero);
        EXPECT_EQ(p.concentracionesExteriores, c.exteriores);
        EXPECT_EQ(p.concentracionesChorro, c.chorro);
        EXPECT_EQ(p.masasMoleculares, std::vector<float>(static_cast<size_t>(c.numero), 0.0f));
        EXPECT_EQ(p.difusividades, std::vector<float>(static_cast<size_t>(c.numero), 0.0f));
    }
}

TEST(CondicionesPolutantes, NombresSinComillasYListaLargaEsError) {
    EntornoZonas entorno("polutantes_nombres",
                         "\"Aire\" = POLLUTANT-CONDITIONS\n POLLUTANT-LIST = ( \"CO2\", \"HCHO\" )\n"
                         " MOLECULAR-MASS = ( 44, 30, 18 )\n ..\n"
                         "\"Otro\" = POLLUTANT-CONDITIONS\n POLLUTANT-LIST = ( \"CO2\" )\n"
                         " DIFFUSIVITY-ON-AIR = ( 1.6e-5 )\n ..\n",
                         24, 1);
    const std::string m = MensajeFatal([&] { Polutantes(entorno); });
    EXPECT_NE(m.find("MOLECULAR-MASS"), std::string::npos) << m;
    EXPECT_NE(m.find("Aire"), std::string::npos) << m;
    LeerBDL lector(entorno.Lector(), "POLLUTANT-CONDITIONS", "\"Otro\"");
    const CondicionesPolutantes p(lector, "\"Otro\"");
    EXPECT_EQ(p.nombresPolutantes, std::vector<std::string>{"CO2"});
    EXPECT_FLOAT_EQ(p.difusividades.at(0), 1.6e-5f);
}

// A constant source S in a well-mixed zone ventilated by an outdoor-air mass
// flow ρQ with clean air settles at S/(ρQ).
TEST(ZonaDirecta, ConcentracionDeEquilibrioConFuenteConstante) {
    Caja c("directa_fuente");
    const float emision = 1e-7f;  // kg/(s m²) over 10 m²: S = 1e-6 kg/s
    ElementoFuente fuente("Fuente", 10.0f, emision);
    ElementoPrueba inerte("Inerte", -1, -1, 30.0f);
    c.sistemas->caudalAireExterior = 0.001f;  // kg/s per m²: 0.02 kg/s
    c.sistemas->caudalPorArea = 0.002f;
    ZonaDirecta& z = c.Crear({&fuente, &inerte}, 1);
    c.Pasos(0, 48);
    const float esperada = 1e-6f / 0.02f;
    EXPECT_NEAR(z.concentracionMedia.at(0), esperada, 0.02f * esperada);
    EXPECT_NEAR(z.concentracionAire.at(0), esperada, 0.02f * esperada);
}

// The ideal system holding 20 °C against 10 °C outdoor air in a zone whose
// surfaces exchange nothing with the outside: at steady state the sensible
// heat equals the ventilation loss m·c·ΔT; with the fan off the zone floats.
TEST(ZonaDirecta, SistemaIdealCompensaLaVentilacion) {
    for (const bool ventilador : {true, false}) {
        SCOPED_TRACE(ventilador);
        Caja c("directa_ideal");
        ElementoPrueba a("A", -1, -1, 40.0f), b("B", -1, -1, 30.0f);
        CondicionesSistemas& s = *c.sistemas;
        s.caudalAireExterior = 0.001f;
        s.caudalPorArea = 0.002f;
        s.horarioVentilador.assign(48, ventilador ? 1.0f : 0.0f);
        s.consignaCalefaccion.assign(48, 20.0f);
        s.consignaRefrigeracion.assign(48, 25.0f);
        s.potenciaCalefaccion.assign(48, 5000.0f);
        s.potenciaRefrigeracion.assign(48, -5000.0f);
        ZonaDirecta& z = c.Crear({&a, &b});
        SalidasModeloAire salidas;
        for (int32_t paso = 0; paso < 47; ++paso) c.Pasos(paso, paso + 1);
        z.SistemaIdeal(47, salidas);
        if (ventilador) {
            EXPECT_NEAR(salidas.temperaturaAire, 20.0f, 1e-3f);
            EXPECT_NEAR(salidas.calorSensible, 0.02f * 1017.0f * 10.0f, 0.01f * 203.4f);
            EXPECT_NEAR(z.cargaBateria, salidas.calorSensible + salidas.calorLatente, 50.0f);
        } else {
            // Nothing but the outdoor air: the zone falls towards 10 °C.
            EXPECT_LT(salidas.temperaturaAire, 10.5f);
            EXPECT_EQ(salidas.calorSensible, 0.0f);
        }
    }
}

TEST(ZonaDirecta, ModelosQueNoPuedenCorrer) {
    struct Caso {
        int32_t metodo;
        const char* texto;
    };
    const std::vector<Caso> casos{
        {CondicionesSistemas::MODELO_ZONAL, "Falta INLET-WALL en SYSTEM-CONDITIONS"},
        {CondicionesSistemas::MEZCLA_PDEC, "necesita una torre evaporativa (PDEC) en el espacio \"Caja\""},
        {CondicionesSistemas::IDEAL_RADIADOR, "necesita un radiador de aire (AIR-RADIATOR) en el espacio \"Caja\""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        Caja c("directa_modelos");
        ElementoPrueba a("A", -1, -1, 40.0f);
        c.sistemas->metodoZonal = k.metodo;
        const std::string m = MensajeFatal([&] {
            c.Crear({&a});
            c.Pasos(0, 1);
        });
        EXPECT_NE(m.find(k.texto), std::string::npos) << m;
    }
}

// The fully mixed model with the fan running cools a hot zone.
TEST(ZonaDirecta, AireMezcladoEnfriaHastaLaBanda) {
    Caja c("directa_mezcla");
    Excitacion& x = *c.entorno.e.excitacion;
    std::fill(x.temperaturaSeca.begin(), x.temperaturaSeca.end(), 32.0f);
    std::fill(x.humedad.begin(), x.humedad.end(), 0.012f);
    ElementoPrueba a("A", -1, -1, 40.0f);
    CondicionesSistemas& s = *c.sistemas;
    s.metodoZonal = CondicionesSistemas::MEZCLA;
    s.caudalAireExterior = 0.0005f;
    s.caudalPorArea = 0.005f;
    s.rangoEstrangulamiento = 2.0f;
    s.horarioVentilador.assign(48, 1.0f);
    s.consignaCalefaccion.assign(48, 20.0f);
    s.consignaRefrigeracion.assign(48, 25.0f);
    s.potenciaCalefaccion.assign(48, 20000.0f);
    s.potenciaRefrigeracion.assign(48, -20000.0f);
    c.operacionales->gananciaConvectiva.assign(48, 20.0f);  // 400 W
    ZonaDirecta& z = c.Crear({&a});
    c.Pasos(0, 48);
    // Each pass integrates over the whole step, so the zone swings about the
    // band; it stays far below the 32 °C outdoor air it is ventilated with.
    EXPECT_LT(z.temperaturaAire, 28.0f);
    EXPECT_GT(z.temperaturaAire, 20.0f);
    // Above the band the coil cools at full supply: 11 °C, the lowest supply.
    z.temperaturaAireAnterior = 27.5f;
    SalidasModeloAire o;
    z.AireMezclado(47, o);
    EXPECT_FLOAT_EQ(o.temperaturaImpulsion, 11.0f);
    EXPECT_LT(o.calorSensible, 0.0f);
    EXPECT_FLOAT_EQ(o.caudalTotal, 0.1f);
}

namespace {

// Hour by hour over a day, one extra pass of the model after each step, with
// the heat that each term of the air balance brought in that pass. The zone's
// contents are its only store, so the terms must add up to what they gained.
struct Balance {
    double entrada = 0.0;  // J brought by air streams, surfaces, gains and loads
    double almacenada = 0.0;  // J stored in the contents
};

}  // namespace

TEST(ZonaDirecta, ModelosConservanLaEnergiaEnUnDia) {
    struct Caso {
        const char* nombre;
        int32_t metodo;
        bool ventilador;
        float caudal = 0.005f;  // FLOW/AREA / 3000
        float rango = 2.0f;     // THROTTLING-RANGE
    };
    const std::vector<Caso> casos{
        {"mezcla", CondicionesSistemas::MEZCLA, true},
        {"mezcla parada", CondicionesSistemas::MEZCLA, false},
        {"mezcla sin caudal", CondicionesSistemas::MEZCLA, true, 0.0f},
        {"mezcla todo o nada", CondicionesSistemas::MEZCLA, true, 0.005f, 0.0f},
        {"free cooling", CondicionesSistemas::MEZCLA_FREE_COOLING, true},
        {"free cooling todo o nada", CondicionesSistemas::MEZCLA_FREE_COOLING, true, 0.005f, 0.0f},
        {"torre sin caudal ni banda", CondicionesSistemas::MEZCLA_PDEC, true, 0.0f, 0.0f},
        {"ideal", CondicionesSistemas::IDEAL, true},
        {"torre mezcla", CondicionesSistemas::MEZCLA_PDEC, true},
        {"radiador mezcla parada", CondicionesSistemas::MEZCLA_RADIADOR, false},
        {"radiador mezcla", CondicionesSistemas::MEZCLA_RADIADOR, true},
        {"radiador ideal", CondicionesSistemas::IDEAL_RADIADOR, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Caja c("directa_energia",
               "\"R\" = AIR-RADIATOR\n RADIATOR-WIDTH = 1.0\n ..\n", 48);
        Excitacion& x = *c.entorno.e.excitacion;
        for (size_t h = 0; h < x.temperaturaSeca.size(); ++h) {
            x.temperaturaSeca[h] = 24.0f + 8.0f * std::sin(6.2831853f * static_cast<float>(h) / 24.0f);
            x.temperaturaCielo[h] = x.temperaturaSeca[h] - 12.0f;
        }
        std::fill(x.humedad.begin(), x.humedad.end(), 0.007f);
        ElementoPrueba a("A", -1, -1, 60.0f);
        Pdec torre;
        AirRadiator radiador;
        radiador.Leer(LeerBDL(c.entorno.Lector(), "AIR-RADIATOR", "\"R\""));
        a.torreEvaporativa = &torre;
        a.hayTorreEvaporativa = 1;
        a.radiadorAire = &radiador;
        a.hayRadiadorAire = 1;
        CondicionesSistemas& s = *c.sistemas;
        s.metodoZonal = k.metodo;
        s.caudalAireExterior = 0.0005f;
        s.caudalPorArea = k.caudal;
        s.rangoEstrangulamiento = k.rango;
        s.horarioVentilador.assign(48, k.ventilador ? 1.0f : 0.0f);
        s.consignaCalefaccion.assign(48, 20.0f);
        s.consignaRefrigeracion.assign(48, 25.0f);
        s.potenciaCalefaccion.assign(48, 3000.0f);
        s.potenciaRefrigeracion.assign(48, -3000.0f);
        s.temporada.assign(48, 0.0f);
        c.operacionales->gananciaConvectiva.assign(48, 10.0f);  // 200 W
        c.operacionales->infiltracionHoraria.assign(48, 1.0f);   // m³/h per m²
        c.operacionales->pesoMobiliario = 20.0f;
        ZonaDirecta& z = c.Crear({&a});
        const double cf = 20.0 * 20.0 * 1500.0, dt = 3600.0;
        Balance b;
        for (int32_t paso = 0; paso < 24; ++paso) {
            c.Pasos(paso, paso + 1);
            const DatosModeloAire d = z.Datos(paso);
            const double tp = z.temperaturaAireAnterior;
            SalidasModeloAire o;
            switch (k.metodo) {
                case CondicionesSistemas::MEZCLA: z.AireMezclado(paso, o); break;
                case CondicionesSistemas::MEZCLA_FREE_COOLING: z.AireMezcladoEnfriamientoGratuito(paso, o); break;
                case CondicionesSistemas::IDEAL: z.SistemaIdeal(paso, o); break;
                case CondicionesSistemas::MEZCLA_PDEC: z.AireMezcladoPdec(paso, o); break;
                case CondicionesSistemas::IDEAL_PDEC: z.SistemaIdealPdec(paso, o); break;
                case CondicionesSistemas::MEZCLA_RADIADOR: z.AireMezcladoRadiador(paso, o); break;
                default: z.SistemaIdealRadiador(paso, o); break;
            }
            const double tn = o.temperaturaAire;
            double q = d.gananciaSensible + d.hc[0] * d.area[0] * (d.temperaturaSuperficie[0] - tn);
            switch (k.metodo) {
                case CondicionesSistemas::MEZCLA:
                case CondicionesSistemas::MEZCLA_FREE_COOLING:
                    if (k.ventilador && k.caudal > 0.0f)
                        q += o.caudalTotal * 1017.0 * (o.temperaturaImpulsion - tn);
                    else  // infiltration at the outdoor temperature: the fan stopped or moving no air
                        q += o.caudalTotal * 1017.0 * (o.temperaturaExterior - tn);
                    break;
                case CondicionesSistemas::IDEAL:
                    q += o.calorSensible + d.caudalExterior * 1017.0 * (o.temperaturaExterior - tn);
                    break;
                case CondicionesSistemas::MEZCLA_PDEC:
                    q += o.caudalTotal * 1017.0 * (o.temperaturaImpulsion - tn) +
                         o.caudalExterior * 1017.0 * (o.temperaturaMezcla - tn);
                    break;
                default: break;
            }
            if (k.metodo == CondicionesSistemas::IDEAL_RADIADOR) {
                // The radiator's air, always running here, in place of the
                // outdoor air, and the system's load.
                const double mr = radiador.caudal * radiador.anchoRadiador;
                q += o.calorSensible + mr * 1017.0 * (radiador.temperaturaSalida - tn);
            }
            if (k.metodo == CondicionesSistemas::IDEAL || k.metodo == CondicionesSistemas::IDEAL_RADIADOR) {
                // An ideal system at or below its heating set point heats,
                // at or above its cooling set point cools.
                if (tn <= d.consignaCalefaccion + 1e-4) {
                    EXPECT_GE(o.calorSensible, 0.0f) << "paso " << paso;
                }
                if (tn >= d.consignaRefrigeracion - 1e-4) {
                    EXPECT_LE(o.calorSensible, 0.0f) << "paso " << paso;
                }
            }
            if (k.metodo == CondicionesSistemas::MEZCLA_RADIADOR) {
                if (k.ventilador) {
                    // The supply, then the radiator's air at its outlet.
                    const double mr = o.caudalTotal - d.caudalImpulsion;
                    q += d.caudalImpulsion * 1017.0 * (o.temperaturaImpulsion - tn) +
                         mr * 1017.0 * (radiador.temperaturaSalida - tn);
                } else {
                    // Fan stopped: the radiator's air at the supply temperature.
                    q += o.caudalTotal * 1017.0 * (o.temperaturaImpulsion - tn);
                }
            }
            b.entrada += q * dt;
            b.almacenada += cf * (tn - tp);
            EXPECT_NEAR(cf * (tn - tp) / dt, q, 1e-3 * (std::fabs(q) + 100.0)) << "paso " << paso;
        }
        EXPECT_NEAR(b.almacenada, b.entrada, 1e-3 * (std::fabs(b.entrada) + 1e6));
    }
}

namespace {

// The fan always on, 20 to 25 °C with a 2 K throttling range and 3 kW each
// way; supply and outdoor-air flows per m² and the season given.
void SistemaConVentilador(CondicionesSistemas& s, int32_t metodo, float impulsion, float exterior, float temporada) {
    s.metodoZonal = metodo;
    s.caudalPorArea = impulsion;
    s.caudalAireExterior = exterior;
    s.rangoEstrangulamiento = 2.0f;
    s.horarioVentilador.assign(48, 1.0f);
    s.consignaCalefaccion.assign(48, 20.0f);
    s.consignaRefrigeracion.assign(48, 25.0f);
    s.potenciaCalefaccion.assign(48, 3000.0f);
    s.potenciaRefrigeracion.assign(48, -3000.0f);
    s.temporada.assign(48, temporada);
}

}  // namespace

// FLOW/AREA = 0 with the fan running supplies no air: the zone runs hour by
// hour as with the fan stopped, its infiltration in and the coil idle.
// THROTTLING-RANGE = 0 closes each band on its set point: above the cooling
// set point the coil cools at its limit, at or below the heating one it
// heats at its limit, and between them (the cooling set point included) the
// supply is the mixed air.
TEST(ZonaDirecta, AireMezcladoSinCaudalYSinBanda) {
    for (int32_t metodo : {CondicionesSistemas::MEZCLA, CondicionesSistemas::MEZCLA_FREE_COOLING}) {
        SCOPED_TRACE(metodo);
        std::vector<float> aire[2];
        for (int parado = 0; parado < 2; ++parado) {
            Caja c("directa_sin_caudal");
            ElementoPrueba a("A", -1, -1, 40.0f);
            SistemaConVentilador(*c.sistemas, metodo, 0.0f, 0.0005f, 0.0f);
            if (parado) c.sistemas->horarioVentilador.assign(48, 0.0f);
            c.operacionales->infiltracionHoraria.assign(48, 1.0f);
            ZonaDirecta& z = c.Crear({&a});
            for (int32_t paso = 0; paso < 24; ++paso) {
                c.Pasos(paso, paso + 1);
                SalidasModeloAire o;
                if (metodo == CondicionesSistemas::MEZCLA)
                    z.AireMezclado(paso, o);
                else
                    z.AireMezcladoEnfriamientoGratuito(paso, o);
                EXPECT_EQ(o.calorSensible, 0.0f) << paso;
                EXPECT_GT(o.caudalTotal, 0.0f) << paso;  // the infiltration
                aire[parado].push_back(o.temperaturaAire);
            }
        }
        EXPECT_EQ(aire[0], aire[1]);
    }

    Caja c("directa_sin_banda");
    ElementoPrueba a("A", -1, -1, 40.0f);
    CondicionesSistemas& s = *c.sistemas;
    SistemaConVentilador(s, CondicionesSistemas::MEZCLA, 0.005f, 0.0005f, 0.0f);  // 0.1 kg/s
    s.rangoEstrangulamiento = 0.0f;
    s.potenciaCalefaccion.assign(48, 20000.0f);
    s.potenciaRefrigeracion.assign(48, -20000.0f);
    ZonaDirecta& z = c.Crear({&a});
    c.Pasos(0, 1);
    struct Caso {
        float aire;
        float impulsion;  // < 0: the mixed air
    };
    for (const Caso& k : {Caso{25.01f, 11.0f}, Caso{25.0f, -1.0f}, Caso{22.0f, -1.0f}, Caso{20.0f, 30.0f},
                          Caso{19.99f, 30.0f}}) {
        SCOPED_TRACE(k.aire);
        z.temperaturaAireAnterior = k.aire;
        SalidasModeloAire o;
        z.AireMezclado(0, o);
        EXPECT_TRUE(std::isfinite(o.temperaturaAire));
        if (k.impulsion < 0.0f) {
            EXPECT_FLOAT_EQ(o.temperaturaImpulsion, o.temperaturaMezcla);
            EXPECT_EQ(o.calorSensible, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(o.temperaturaImpulsion, k.impulsion);
            EXPECT_EQ(o.calorSensible > 0.0f, k.impulsion > 20.0f) << o.calorSensible;
            EXPECT_NE(o.calorSensible, 0.0f);
        }
    }
}

// Free cooling at an hourly step with all the supply from outdoors: 10/3000
// kg/s per m² (0.067 kg/s) passes through the zone's 72 kg of air 3.3 times
// a step. Implicit like the temperature, the humidity moves from the zone's
// towards the outdoor air's without passing it and settles there (no
// moisture source); stepped explicitly it overshot by 2.3 times its distance
// each pass and was NaN within the day.
TEST(ZonaDirecta, HumedadEstableConPasoHorario) {
    for (const int32_t metodo : {CondicionesSistemas::MEZCLA_FREE_COOLING, CondicionesSistemas::MEZCLA}) {
        SCOPED_TRACE(metodo);
        Caja c("directa_humedad_horaria");  // outdoor air at 10 °C and 0.006
        ElementoPrueba a("A", -1, -1, 40.0f);
        SistemaConVentilador(*c.sistemas, metodo, 10.0f / 3000.0f, 10.0f / 3000.0f, 0.0f);
        ZonaDirecta& z = c.Crear({&a});
        double distancia = std::fabs(z.humedadAnterior - 0.006);
        ASSERT_GT(distancia, 5e-4);  // the zone starts at 50 % and 20 °C
        for (int32_t paso = 0; paso < 24; ++paso) {
            c.Pasos(paso, paso + 1);
            ASSERT_TRUE(std::isfinite(z.humedadAnterior)) << paso;
            const double d = std::fabs(z.humedadAnterior - 0.006);
            EXPECT_LE(d, distancia + 1e-9) << paso;
            distancia = d;
        }
        EXPECT_LT(distancia, 1e-6);
    }
}

// Free cooling in the cooling season with the zone in its heating band
// (19 to 21 °C): the integral term sums the error from the cooling
// reference, 26 °C, and has no say here. The supply lies between the mixed
// air and the heating limit and the coil does not cool; with the term
// added (here what an hour 6 K under the reference leaves) the supply
// fell 6 K below the mixed air and the coil cooled a zone at 20 °C.
TEST(ZonaDirecta, EnfriamientoGratuitoNoEnfriaEnLaBandaDeCalefaccion) {
    for (const float temporada : {0.0f, 1.0f}) {
        SCOPED_TRACE(temporada);
        Caja c("directa_banda_calefaccion");
        ElementoPrueba a("A", -1, -1, 40.0f);
        SistemaConVentilador(*c.sistemas, CondicionesSistemas::MEZCLA_FREE_COOLING, 0.005f, 0.0005f, temporada);
        ZonaDirecta& z = c.Crear({&a});
        z.temperaturaAireAnterior = 20.0f;
        z.integralControl = temporada == 0.0f ? -6.0f * 3600.0f : 0.0f;
        SalidasModeloAire o;
        z.AireMezcladoEnfriamientoGratuito(0, o);
        EXPECT_GE(o.temperaturaImpulsion, o.temperaturaMezcla);
        EXPECT_GE(o.calorSensible, 0.0f);
        // Half-way down the band: half-way from the mixed air to the
        // heating limit (30 °C, below what 3 kW could give 0.1 kg/s).
        if (temporada == 0.0f) {
            const double cm = 1006.0 + 1805.0 * o.humedadMezcla;
            const double limite = std::min(30.0, o.temperaturaMezcla + 3000.0 / (0.1 * cm));
            EXPECT_NEAR(o.temperaturaImpulsion, o.temperaturaMezcla + 0.5 * (limite - o.temperaturaMezcla), 1e-3);
            EXPECT_NEAR(o.calorSensible, 0.1 * cm * (o.temperaturaImpulsion - o.temperaturaMezcla), 1.0);
        }
    }
}

// A load, temperature or humidity that is not a number stops the run with
// the space, the hour and the value named, instead of reaching the savings
// and comfort files as "nan".
TEST(ZonaDirecta, ValorNoNumericoDetieneElCalculo) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float SalidasModeloAire::*campo;
        float valor;
        const char* texto;
    } casos[] = {
        {&SalidasModeloAire::calorSensible, nan, "Valor no num\xE9rico (NaN) de la carga sensible de la bater\xED" "a"},
        {&SalidasModeloAire::calorLatente, inf, "Valor no num\xE9rico (infinito) de la carga latente"},
        {&SalidasModeloAire::temperaturaAire, nan, "(NaN) de la temperatura del aire"},
        {&SalidasModeloAire::humedadAire, -inf, "(infinito) de la humedad del aire"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        Caja c("directa_no_numerico");
        ElementoPrueba a("A", -1, -1, 40.0f);
        ZonaDirecta& z = c.Crear({&a});
        z.instante = 26.25f;
        SalidasModeloAire o;
        o.temperaturaAire = 20.0f;
        o.humedadAire = 0.007f;
        o.*k.campo = k.valor;
        const std::string m = MensajeFatal([&] { z.RegistrarPaso(105, o); });
        EXPECT_NE(m.find(k.texto), std::string::npos) << m;
        EXPECT_NE(m.find(" en el espacio \"Caja\" a la hora 26.25 del c\xE1lculo (2 de enero, 2 h)"), std::string::npos)
            << m;
    }
}

namespace {

// A hot dry day: 26 to 38 °C at a humidity ratio of 0.006 (wet bulb about
// 17 to 21 °C), the sky 12 K below the air.
void DiaCalidoSeco(Excitacion& x) {
    for (size_t h = 0; h < x.temperaturaSeca.size(); ++h) {
        x.temperaturaSeca[h] = 32.0f + 6.0f * std::sin(6.2831853f * (static_cast<float>(h % 24) - 9.0f) / 24.0f);
        x.temperaturaCielo[h] = x.temperaturaSeca[h] - 12.0f;
    }
    std::fill(x.humedad.begin(), x.humedad.end(), 0.006f);
}

void SistemaSinPotencia(CondicionesSistemas& s, int32_t metodo) {
    s.metodoZonal = metodo;
    s.caudalAireExterior = 0.0005f;
    s.caudalPorArea = 0.005f;
    s.rangoEstrangulamiento = 2.0f;
    s.horarioVentilador.assign(48, 1.0f);
    s.consignaCalefaccion.assign(48, 18.0f);
    s.consignaRefrigeracion.assign(48, 24.0f);
    s.potenciaCalefaccion.assign(48, 0.0f);
    s.potenciaRefrigeracion.assign(48, 0.0f);
    s.temporada.assign(48, 0.0f);
}

}  // namespace

// Over a hot dry day the tower's evaporatively cooled air keeps the zone
// cooler than outdoor-air ventilation alone would, and neither the tower air
// nor the zone ever falls below the outdoor wet bulb.
TEST(ZonaDirecta, TorreEnfriaSinBajarDelBulboHumedo) {
    struct Caso {
        const char* nombre;
        int32_t metodo;
        int32_t tipo;  // PHDC_TYPE of the correlation model
    };
    const std::vector<Caso> casos{
        {"mezcla con torre", CondicionesSistemas::MEZCLA_PDEC, 0},
        {"ideal con torre tipo 2", CondicionesSistemas::IDEAL_PDEC, 2},
        {"ideal con torre tipo 3", CondicionesSistemas::IDEAL_PDEC, 3},
    };
    auto dia = [](int32_t metodo, int32_t tipo, std::vector<SalidasModeloAire>& salidas) {
        Caja c("directa_torre");
        DiaCalidoSeco(*c.entorno.e.excitacion);
        ElementoPrueba a("A", -1, -1, 60.0f);
        Pdec torre;
        torre.tipoTorre = static_cast<float>(tipo);
        torre.planta = 1;
        torre.numeroPlantas = 1;
        // Tower air flow, m³/s: 0.3 at the least, 0.5 nominal, 0.8 at the most.
        torre.coeficientes[0][0][3] = 0.5f;
        torre.coeficientes[0][1][3] = 0.3f;
        torre.coeficientes[0][2][3] = 0.8f;
        torre.caudalNominal = 0.002f;  // kg/s of water
        torre.caudalMinimo = 0.001f;
        torre.caudalMaximo = 0.003f;
        // Type 3: an efficiency of about 0.14 from these values.
        torre.valoresTorre = {0.01f, 0.01f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 10.0f, 0.0f, 0.0f};
        a.torreEvaporativa = &torre;
        a.hayTorreEvaporativa = 1;
        SistemaSinPotencia(*c.sistemas, metodo);
        c.operacionales->gananciaConvectiva.assign(48, 10.0f);
        c.operacionales->pesoMobiliario = 20.0f;
        ZonaDirecta& z = c.Crear({&a});
        std::vector<float> t(1, 20.0f), cero(1, 0.0f), q(1, 0.1f);
        for (int32_t paso = 0; paso < 48; ++paso) {
            z.PasoHora(paso, t, t, cero, t, t, q);
            SalidasModeloAire o;
            // The pass the step recorded: repeat it on the state it left.
            o.temperaturaAire = z.temperaturaAire;
            CorrienteAire exterior;
            const DatosModeloAire d = z.Datos(paso);
            exterior.EstadoTW(d.temperaturaExterior, d.humedadExterior, 101325.0f);
            o.temperaturaHumedaExterior = exterior.Propiedad("th");
            o.temperaturaMezcla = metodo == CondicionesSistemas::MEZCLA ? d.temperaturaExterior : z.temperaturaTorre;
            salidas.push_back(o);
        }
    };
    std::vector<SalidasModeloAire> ventilacion;
    dia(CondicionesSistemas::MEZCLA, 0, ventilacion);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::vector<SalidasModeloAire> torre;
        dia(k.metodo, k.tipo, torre);
        double media = 0.0, mediaVentilacion = 0.0;
        for (size_t h = 24; h < 48; ++h) {
            media += torre[h].temperaturaAire / 24.0;
            mediaVentilacion += ventilacion[h].temperaturaAire / 24.0;
            EXPECT_GE(torre[h].temperaturaAire, torre[h].temperaturaHumedaExterior - 1e-3f) << h;
            if (k.metodo == CondicionesSistemas::IDEAL_PDEC) {
                EXPECT_GE(torre[h].temperaturaMezcla, torre[h].temperaturaHumedaExterior - 1e-3f) << h;
            }
        }
        EXPECT_LT(media, mediaVentilacion - 1.0);
    }
}

// Radiator air enters at the outdoor temperature when the sky is as warm as
// the air: with outdoor air, sky and room all at 22 °C the radiator changes
// nothing; under a sky 15 K colder it cools the zone.
TEST(ZonaDirecta, RadiadorConCieloALaTemperaturaDelLocal) {
    for (const float salto : {0.0f, 15.0f}) {
        SCOPED_TRACE(salto);
        Caja c("directa_radiador", "\"R\" = AIR-RADIATOR\n RADIATOR-WIDTH = 2.0\n ..\n");
        Excitacion& x = *c.entorno.e.excitacion;
        std::fill(x.temperaturaSeca.begin(), x.temperaturaSeca.end(), 22.0f);
        std::fill(x.temperaturaCielo.begin(), x.temperaturaCielo.end(), 22.0f - salto);
        ElementoPrueba a("A", -1, -1, 60.0f);
        AirRadiator radiador;
        radiador.Leer(LeerBDL(c.entorno.Lector(), "AIR-RADIATOR", "\"R\""));
        a.radiadorAire = &radiador;
        a.hayRadiadorAire = 1;
        CondicionesSistemas& s = *c.sistemas;
        s.metodoZonal = CondicionesSistemas::MEZCLA_RADIADOR;
        s.horarioVentilador.assign(48, 0.0f);
        c.operacionales->pesoMobiliario = 20.0f;
        ZonaDirecta& z = c.Crear({&a});
        z.temperaturaAireModelo = z.temperaturaAireAnterior = 22.0f;
        z.IniciarTemperaturasSuperficie(22.0f);
        c.Pasos(0, 24);
        if (salto == 0.0f)
            EXPECT_NEAR(z.temperaturaAire, 22.0f, 1e-3f);
        else
            EXPECT_LT(z.temperaturaAire, 21.0f);
    }
}

// Outdoor air at 21 °C under a clear sky 30 K colder: the radiator (2 m
// wide, 0.01 kg/(s·m), always running) sends the room air some 4 K colder
// than the outdoor air, about 70 W at 20 °C, more than the 40 W of gains
// make up, and the ideal system heats the room to 20 °C with no cooling
// capacity. Held at 20 °C the system brings what the radiator's air takes
// beyond the gains and the walls: a heating load, the zone's balance
// closing with the radiator's air in it, as it floated.
TEST(ZonaDirecta, SistemaIdealConRadiadorCalientaEnSuConsigna) {
    Caja c("directa_radiador_ideal", "\"R\" = AIR-RADIATOR\n RADIATOR-WIDTH = 2.0\n AIR-FLOW-WIDTH = 0.01\n ..\n");
    Excitacion& x = *c.entorno.e.excitacion;
    std::fill(x.temperaturaSeca.begin(), x.temperaturaSeca.end(), 21.0f);
    std::fill(x.temperaturaCielo.begin(), x.temperaturaCielo.end(), -9.0f);
    std::fill(x.humedad.begin(), x.humedad.end(), 0.007f);
    ElementoPrueba a("A", -1, -1, 60.0f);
    AirRadiator radiador;
    radiador.Leer(LeerBDL(c.entorno.Lector(), "AIR-RADIATOR", "\"R\""));
    a.radiadorAire = &radiador;
    a.hayRadiadorAire = 1;
    CondicionesSistemas& s = *c.sistemas;
    s.metodoZonal = CondicionesSistemas::IDEAL_RADIADOR;
    s.horarioVentilador.assign(48, 1.0f);
    s.consignaCalefaccion.assign(48, 20.0f);
    s.consignaRefrigeracion.assign(48, 30.0f);
    s.potenciaCalefaccion.assign(48, 3000.0f);
    s.potenciaRefrigeracion.assign(48, 0.0f);
    s.temporada.assign(48, 1.0f);
    c.operacionales->gananciaConvectiva.assign(48, 2.0f);  // 40 W
    c.operacionales->pesoMobiliario = 20.0f;
    ZonaDirecta& z = c.Crear({&a});
    z.temperaturaAireModelo = z.temperaturaAireAnterior = 20.0f;
    const double cf = 20.0 * 20.0 * 1500.0, dt = 3600.0, mr = 2.0 * 0.01;
    int enConsigna = 0;
    for (int32_t paso = 0; paso < 24; ++paso) {
        c.Pasos(paso, paso + 1);
        const DatosModeloAire d = z.Datos(paso);
        const double tp = z.temperaturaAireAnterior;
        SalidasModeloAire o;
        z.SistemaIdealRadiador(paso, o);
        const double tn = o.temperaturaAire;
        ASSERT_LT(radiador.temperaturaSalida, 18.0f) << "paso " << paso;
        const double q = d.gananciaSensible + d.hc[0] * d.area[0] * (d.temperaturaSuperficie[0] - tn) +
                         mr * 1017.0 * (radiador.temperaturaSalida - tn) + o.calorSensible;
        EXPECT_NEAR(cf * (tn - tp) / dt, q, 1e-3 * (std::fabs(q) + 100.0)) << "paso " << paso;
        EXPECT_GE(tn, 20.0 - 1e-4) << "paso " << paso;
        if (std::fabs(tn - 20.0) < 1e-4) {
            ++enConsigna;
            EXPECT_GE(o.calorSensible, 0.0f) << "paso " << paso;
        }
    }
    EXPECT_GT(enConsigna, 12);
}

TEST(ZonaDirecta, ConmutadorDeTorreConHisteresis) {
    struct Caso {
        float zona, torre;
        int32_t estado, esperado;
    };
    // On only when the zone is more than 1 K warmer than the tower outlet, off
    // only when it is more than 1 K cooler; in between the state holds.
    const std::vector<Caso> casos{
        {25.0f, 23.5f, 0, 1}, {25.0f, 24.0f, 0, 0}, {25.0f, 24.5f, 0, 0}, {25.0f, 26.5f, 0, 0},
        {25.0f, 26.5f, 1, 0}, {25.0f, 26.0f, 1, 1}, {25.0f, 23.0f, 1, 1}, {25.0f, 25.5f, 1, 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ZonaDirecta::ConmutarTorre(c.zona, c.torre, c.estado), c.esperado)
            << c.zona << " " << c.torre << " " << c.estado;
}
