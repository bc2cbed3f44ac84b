// The direct-method zone and its air models, with the pollutant conditions
// that it tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesPolutantes.h"
#include "CondicionesSistemas.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Fatal.h"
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
        {CondicionesSistemas::MODELO_ZONAL, "ZONAL-MODEL no est"},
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
