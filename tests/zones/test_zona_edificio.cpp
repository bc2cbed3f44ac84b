// A zone of a real building (walls, roof and floor built from a deck with
// the shipped catalogue) under a controlled outdoor climate: its own
// weighting factors, its steady load and its response to a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "Edificio.h"
#include "Elemento.h"
#include "EntornoZonas.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "Zona.h"

namespace {

std::string Muro(const std::string& tipo, const std::string& nombre, const std::string& construccion,
                 const std::string& ubicacion) {
    return "\"" + nombre + "\" = " + tipo + "\n   CONSTRUCTION = \"" + construccion + "\"\n   LOCATION = " +
           ubicacion + "\n   ..\n";
}

// One space 5 m x 4 m x 3 m: four exterior walls, a roof and a floor over
// outdoor air, all of one construction and with the walls' inside films
// (the roof's given, since a roof takes those of upward heat flow by
// default); held at 20 °C (heating in every month) or free-floating.
std::string DeckCaja(const std::string& construccion, bool sistema, float masa) {
    return "\"Uso\" = SPACE-CONDITIONS\n   TEMPERATURE = 20\n   FURN-WEIGHT = " + std::to_string(masa) + "\n   ..\n"
           "\"Sis\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"Veinte\"\n   COOL-TEMP-SCH = \"Treinta\"\n"
           "   FAN-SCHEDULE = \"" + std::string(sistema ? "Uno" : "Cero") + "\"\n"
           "   HEATING-SCHEDULE = \"Uno\"\n   MAX-HEAT-RATE = 1000000\n   ..\n"
           "\"d-cero\" = DAY-SCHEDULE-PD\n VALUES = ( 0, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"s-cero\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-cero\" )\n ..\n"
           "\"Cero\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-cero\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"Planta\" = FLOOR\n   POLYGON = \"P\"\n   SPACE-HEIGHT = 3\n   ..\n"
           "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 4 )\n   V4 = ( 0, 4 )\n   ..\n"
           "\"Caja\" = SPACE\n   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"Sis\"\n   POLYGON = \"P\"\n"
           "   LOCATION = FLOOR-V1\n   HEIGHT = 3\n   ..\n" +
           Muro("EXTERIOR-WALL", "Sur", construccion, "SPACE-V1") + Muro("EXTERIOR-WALL", "Este", construccion, "SPACE-V2") +
           Muro("EXTERIOR-WALL", "Norte", construccion, "SPACE-V3") +
           Muro("EXTERIOR-WALL", "Oeste", construccion, "SPACE-V4") + Muro("ROOF", "Techo", construccion, "TOP\n   HCINT = 2.5\n   HRINT = 5.13") +
           Muro("EXTERIOR-WALL", "Suelo", construccion, "BOTTOM");
}

// The building of the deck with its one zone built as the building will
// build it, in a weather of constant outdoor air temperature and no sun.
struct Caja {
    Caja(const std::string& construccion, bool sistema, int horas, float masa = 6.7f, float pesoSuelo = 0.0f)
        : entorno("caja_" + std::to_string(sistema), DeckCaja(construccion, sistema, masa), horas, 0,
                  "HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\nCOOLING-PERIOD = ( 1 )\n") {
        EntornoCalculo& e = entorno.e;
        e.CrearExcitacion(true, std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
        gEdificio = nullptr;
        edificio = std::make_unique<Edificio>(*e.lector);
        gEdificio = edificio.get();
        Excitacion& ex = *e.excitacion;
        for (std::vector<float>* v : {&ex.directaHorizontal, &ex.difusaHorizontal}) std::fill(v->begin(), v->end(), 0.0f);
        ExteriorConstante(0.0f);
        LeerBDL lc(*e.lector, "SPACE-CONDITIONS", "\"Uso\"");
        LeerBDL ls(*e.lector, "SYSTEM-CONDITIONS", "\"Sis\"");
        co = std::make_unique<CondicionesOperacionales>(lc, "Uso");
        cs = std::make_unique<CondicionesSistemas>(ls, "Sis");
        delete edificio->zonas[0];
        edificio->zonas[0] = nullptr;
        zona = new Zona(-1, "\"Caja\"", pesoSuelo, 20.0f, "\"Techo\"", {"\"Suelo\""}, 1, co.get(), cs.get(), 0, 3.0f);
        edificio->zonas[0] = zona;
        zona->AsignarElementos(static_cast<int32_t>(edificio->elementos.size()), edificio->elementos.data());
        // The building puts thermal bridges on the box's edges; they are
        // cleared so that the conductance is that of the surfaces alone.
        for (Elemento* el : edificio->elementos) std::fill(el->pesosTermino.begin(), el->pesosTermino.end(), 0.0f);
        zona->LeerElementosRadiantes();
    }
    ~Caja() { gEdificio = nullptr; }
    void ExteriorConstante(float t) {
        Excitacion& ex = *entorno.e.excitacion;
        std::fill(ex.temperaturaSeca.begin(), ex.temperaturaSeca.end(), t);
        std::fill(ex.temperaturaCielo.begin(), ex.temperaturaCielo.end(), t);
    }
    // Σ U·A of the zone's elements with the films their responses use.
    double Conductancia() {
        const int32_t n = static_cast<int32_t>(zona->temperaturaAire.size());
        std::vector<float> tref(static_cast<size_t>(n), 20.0f);
        double k = 0.0;
        for (Elemento* el : zona->elementos) {
            float ua1 = 0, ua2 = 0;
            el->RespuestaHoraria(zona->numero, &ua1, &ua2, tref.data(), 0);
            k += ua1;
        }
        return k;
    }
    void Calcular() {
        Zona& z = *zona;
        Zona::Caudales& q = edificio->caudales[0];
        z.CaudalesInfiltracion(q, -1.0f);
        z.PonerRenovaciones(0.0f);
        const int32_t n = static_cast<int32_t>(z.temperaturaAire.size());
        z.CaudalesVentilacion(n, q);
        z.PrepararCalculo();
        float desviacion = 0.0f, fraccion = 0.0f;
        for (int32_t h = 0; h < n; ++h) {
            z.CaudalVentilacionHora(h, q, fraccion);
            z.PasoHoraFactores(true, h, 1, q, &desviacion, false);
            desviacion = z.desviacionTemperatura[static_cast<size_t>(h)];
        }
    }
    EntornoZonas entorno;
    std::unique_ptr<Edificio> edificio;
    std::unique_ptr<CondicionesOperacionales> co;
    std::unique_ptr<CondicionesSistemas> cs;
    Zona* zona = nullptr;
};

}  // namespace

TEST(ZonaEdificio, CargaPermanenteIgualKDeltaT) {
    Caja c("Muro de ladrillo macizo revocado", true, 240);
    ASSERT_EQ(c.zona->numElementos, 6);
    // Six alike surfaces, all exterior, all equally cold: they exchange no
    // net long-wave radiation, so heat reaches them from the air by
    // convection alone. K = ΣA / (1/hc,i + ΣR + 1/he), with hc,i = HCINT
    // (2.5), ΣR = 0.291 m²K/W of the construction (data README) and he the
    // exterior film 20 + 4.63 of the defaults.
    const double areaTotal = 2 * (5 * 3) + 2 * (4 * 3) + 2 * (5 * 4);
    const double k = areaTotal / (1 / 2.5 + 0.291 + 1 / 24.63);
    // With the inside films combined (air and radiant environment at the air
    // temperature) the elements' own U·A is larger.
    EXPECT_GT(c.Conductancia(), 1.5 * k);
    c.Calcular();
    const Zona& z = *c.zona;
    // Σg/Σw: the steady conductance of the air transfer function.
    const double sg = std::accumulate(z.gBase.begin(), z.gBase.end(), 0.0);
    const double sw = std::accumulate(z.w.begin(), z.w.end(), 0.0);
    EXPECT_NEAR(sg / sw, k, 0.01 * k);
    // Held at 20 °C with 0 °C outside, the heating load is K·ΔT.
    const size_t ultima = z.cargaSistema.size() - 1;
    EXPECT_NEAR(z.temperaturaAire[ultima], 20.0f, 1e-3);
    EXPECT_NEAR(-z.cargaSistema[ultima], k * 20.0, 0.01 * k * 20.0);
    EXPECT_NEAR(-z.cargaSistema[ultima], sg / sw * 20.0, 1e-3 * k * 20.0);
}

TEST(ZonaEdificio, PesoDeSueloNoAnulaLasGanancias) {
    // With FLOOR-WEIGHT the zone weights with the built-in factors, whose
    // numerators sum to their denominator: the walls' loss reaches the load
    // whole, at the U·A of their combined films.
    Caja c("Muro de ladrillo macizo revocado", true, 240, 6.7f, 100.0f);
    const double k = c.Conductancia();
    c.Calcular();
    const Zona& z = *c.zona;
    const size_t ultima = z.cargaSistema.size() - 1;
    EXPECT_NEAR(-z.cargaSistema[ultima], k * 20.0, 0.005 * k * 20.0);
    for (const auto& fila : {z.vHorario.front(), z.vHorario.back()}) EXPECT_FLOAT_EQ(fila[0], 0.703f);
}

TEST(ZonaEdificio, ConstanteDeTiempoDeLaMasaInterior) {
    // A massless envelope (the U 0.85 construction, no layers) and the
    // zone's contents as its only capacity, FURN-WEIGHT × FURN-CP over the
    // floor. Free-floating after a step from 20 °C to 0 °C outside, the air
    // falls by 63 % in τ = C / K, K the convective path of the alike
    // exterior surfaces: ΣA / (1/hc,i + 1/U + 1/he).
    const double areaTotal = 2 * (5 * 3) + 2 * (4 * 3) + 2 * (5 * 4);
    const double k = areaTotal / (1 / 2.5 + 1 / 0.85 + 1 / 24.63);
    for (float masa : {100.0f, 400.0f}) {
        SCOPED_TRACE(masa);
        Caja c("Cerramiento de referencia U 0.85", false, 24 * 20, masa);
        c.Calcular();
        const Zona& z = *c.zona;
        const double tau = masa * 1500.0 * 20.0 / k / 3600.0;  // h
        // Time to fall to 20·e^-1, interpolated between hours; the step is
        // taken at the start of hour 0.
        const float objetivo = static_cast<float>(20.0 * std::exp(-1.0));
        double t63 = -1.0;
        for (size_t h = 0; h < z.temperaturaAire.size(); ++h)
            if (z.temperaturaAire[h] <= objetivo) {
                const double previa = h == 0 ? 20.0 : z.temperaturaAire[h - 1];
                t63 = static_cast<double>(h) + (previa - objetivo) / (previa - z.temperaturaAire[h]);
                break;
            }
        EXPECT_NEAR(t63, tau, 0.1 * tau);
        EXPECT_NEAR(z.temperaturaAire.back(), 0.0f, 0.05f);
    }
}
