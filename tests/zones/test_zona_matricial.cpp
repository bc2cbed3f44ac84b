// The matrix method of a zone: a box of real constructions under a
// controlled outdoor climate against its analytic steady load, the
// thermostat's cases, a window's sun in both methods, a singular surface
// matrix, and the peak-load temperatures and day blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "Proceso.h"
#include "Global1.h"
#include "Global2.h"
#include "Underground.h"
#include "Zona.h"

namespace {

std::string Muro(const std::string& tipo, const std::string& nombre, const std::string& construccion,
                 const std::string& ubicacion, const std::string& extra = "") {
    return "\"" + nombre + "\" = " + tipo + "\n   CONSTRUCTION = \"" + construccion + "\"\n   LOCATION = " +
           ubicacion + "\n   ..\n" + extra;
}

struct Opciones {
    std::string construccion = "Muro de ladrillo macizo revocado";
    std::string consignaCalefaccion = "Veinte";
    std::string consignaRefrigeracion = "Treinta";
    std::string ventilador = "Uno";
    std::string potenciaCalefaccion = "1000000";
    float masa = 6.7f;
    // Further lines of the SPACE-CONDITIONS and SYSTEM-CONDITIONS objects.
    std::string usoExtra, sistemaExtra;
    // Objects of the test's own (schedules).
    std::string objetos;
    std::string periodos = "HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\nCOOLING-PERIOD = ( 1 )\n";
    // Shading coefficient of a 2 m x 1.2 m window in the south wall (the
    // north wall when `ventanaNorte`); < 0: no window.
    float ventana = -1.0f;
    bool ventanaNorte = false;
    // Its GLASS-CONDUCTANCE, W/m²K.
    float conductanciaVidrio = 5.7f;
    // The floor lies on the ground instead of over outdoor air.
    bool sueloTerreno = false;
    // The roof keeps the inside films that a roof takes by default (those of
    // upward heat flow) instead of the walls'.
    bool techoPorDefecto = false;
    // The roof's own lines after its LOCATION (empty: the walls' films, or
    // the roof's default ones with `techoPorDefecto`).
    std::string techo;
    // The building's thermal bridges on the box's edges are kept.
    bool puentes = false;
    // Lines after each wall's and the floor's LOCATION (their own inside
    // films; the roof's go in `techo`).
    std::string peliculas;
    // The box is two spaces 2.5 m x 4 m side by side, an interior wall of
    // the walls' construction between them, run as one zone
    // (SIMULACION-UNIZONA): the wall has both faces in the zone.
    bool particion = false;
    // The deck's TIME-STEP, s, and the method the walls are built for
    // (their transfer functions follow it; < 0: the deck's).
    int paso = 3600;
    int metodo = -1;
    // Inside films and emissivity of the defaults, for every element (< 0:
    // the defaults file's).
    float hc = -1.0f, hr = -1.0f, emisividad = -1.0f;
};

// The box as two spaces "A" (west) and "B" (east), 2.5 m x 4 m each, with
// the interior wall "Tabique" between them, run as one zone.
std::string DosEspacios(const Opciones& o) {
    auto espacio = [](const char* nombre, const char* x) {
        return std::string("\"") + nombre +
               "\" = SPACE\n   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"Sis\"\n   POLYGON = \"Media\"\n"
               "   LOCATION = FLOOR-V1\n   X = " + x + "\n   HEIGHT = 3\n   ..\n";
    };
    return "\"Unizona\" = BUILD-PARAMETERS\n   SIMULACION-UNIZONA = \"SI\"\n   ..\n"
           "\"Media\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 2.5, 0 )\n   V3 = ( 2.5, 4 )\n   V4 = ( 0, 4 )\n   ..\n" +
           espacio("A", "0") + Muro("EXTERIOR-WALL", "Sur A", o.construccion, "SPACE-V1") +
           Muro("INTERIOR-WALL", "Tabique", o.construccion, "SPACE-V2\n   NEXT-TO = \"B\"") +
           Muro("EXTERIOR-WALL", "Norte A", o.construccion, "SPACE-V3") +
           Muro("EXTERIOR-WALL", "Oeste", o.construccion, "SPACE-V4") +
           Muro("ROOF", "Techo A", o.construccion, "TOP\n   HCINT = 2.5\n   HRINT = 5.13") +
           Muro("EXTERIOR-WALL", "Suelo A", o.construccion, "BOTTOM") + espacio("B", "2.5") +
           Muro("EXTERIOR-WALL", "Sur B", o.construccion, "SPACE-V1") +
           Muro("EXTERIOR-WALL", "Este", o.construccion, "SPACE-V2") +
           Muro("EXTERIOR-WALL", "Norte B", o.construccion, "SPACE-V3") +
           Muro("ROOF", "Techo B", o.construccion, "TOP\n   HCINT = 2.5\n   HRINT = 5.13") +
           Muro("EXTERIOR-WALL", "Suelo B", o.construccion, "BOTTOM");
}

// One space 5 m x 4 m x 3 m: four exterior walls, a roof and a floor over
// outdoor air, all of one construction and with the walls' inside films
// (the roof's given, since a roof takes those of upward heat flow by
// default).
std::string DeckCaja(const Opciones& o) {
    const std::string ventana =
        o.ventana < 0.0f ? ""
                         : "\"Vidrio\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = " +
                               std::to_string(o.ventana) + "\n   GLASS-CONDUCTANCE = " + std::to_string(o.conductanciaVidrio) + "\n   ..\n";
    const std::string hueco = o.ventana < 0.0f ? ""
                                               : "\"Ventana\" = WINDOW\n   GLASS-TYPE = \"Vidrio\"\n   X = 1\n   Y = 1\n"
                                                 "   WIDTH = 2\n   HEIGHT = 1.2\n   ..\n";
    return o.objetos + ventana + "\"Uso\" = SPACE-CONDITIONS\n   TEMPERATURE = 20\n   FURN-WEIGHT = " + std::to_string(o.masa) +
           "\n" + o.usoExtra + "   ..\n"
           "\"Sis\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"" + o.consignaCalefaccion + "\"\n   COOL-TEMP-SCH = \"" +
           o.consignaRefrigeracion + "\"\n   FAN-SCHEDULE = \"" + o.ventilador + "\"\n"
           "   HEATING-SCHEDULE = \"Uno\"\n   COOLING-SCHEDULE = \"Uno\"\n   MAX-HEAT-RATE = " + o.potenciaCalefaccion +
           "\n   MAX-COOL-RATE = -1000000\n" + o.sistemaExtra + "   ..\n"
           "\"d-cero\" = DAY-SCHEDULE-PD\n VALUES = ( 0, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"s-cero\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-cero\" )\n ..\n"
           "\"Cero\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-cero\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"Planta\" = FLOOR\n   POLYGON = \"P\"\n   SPACE-HEIGHT = 3\n   ..\n"
           "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 4 )\n   V4 = ( 0, 4 )\n   ..\n" +
           (o.particion ? DosEspacios(o) :
           std::string("\"Caja\" = SPACE\n   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"Sis\"\n   POLYGON = \"P\"\n"
           "   LOCATION = FLOOR-V1\n   HEIGHT = 3\n   ..\n") +
           Muro("EXTERIOR-WALL", "Sur", o.construccion, "SPACE-V1" + o.peliculas, o.ventanaNorte ? "" : hueco) +
           Muro("EXTERIOR-WALL", "Este", o.construccion, "SPACE-V2" + o.peliculas) +
           Muro("EXTERIOR-WALL", "Norte", o.construccion, "SPACE-V3" + o.peliculas, o.ventanaNorte ? hueco : "") +
           Muro("EXTERIOR-WALL", "Oeste", o.construccion, "SPACE-V4" + o.peliculas) + Muro("ROOF", "Techo", o.construccion, !o.techo.empty() ? "TOP\n" + o.techo : o.techoPorDefecto ? "TOP" : "TOP\n   HCINT = 2.5\n   HRINT = 5.13") +
           Muro(o.sueloTerreno ? "UNDERGROUND-WALL" : "EXTERIOR-WALL", "Suelo", o.construccion,
                "BOTTOM" + o.peliculas));
}

// The deck's one zone as the building builds it; `constante`: outdoor air
// and sky at 0 °C and no sun, else the zone C weather.
struct Caja {
    Caja(const Opciones& o, int horas, bool constante)
        : entorno("matricial", DeckCaja(o), horas, 0, o.periodos, o.paso) {
        EntornoCalculo& e = entorno.e;
        e.CrearExcitacion(true, std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
        if (o.metodo >= 0) e.global2.metodoCalculo = o.metodo;
        ValoresPorDefecto& d = *e.defectos;
        if (o.hc >= 0.0f) d.HCINT = d.HCINT_HOR = o.hc;
        if (o.hr >= 0.0f) d.HRINT = d.HRINT_HOR = o.hr;
        if (o.emisividad >= 0.0f) d.EMISIVIDAD = d.EMI_PARTITION = o.emisividad;
        gEdificio = nullptr;
        edificio = std::make_unique<Edificio>(*e.lector);
        gEdificio = edificio.get();
        if (constante)
            ExteriorACero(*e.excitacion);
        else
            e.excitacion->CalcularExcitaciones(true);
        zona = edificio->zonas[0];
        // The building's bridges on the box's edges are cleared: the
        // conductance is that of the surfaces alone.
        if (!o.puentes)
            for (Elemento* el : edificio->elementos) std::fill(el->pesosTermino.begin(), el->pesosTermino.end(), 0.0f);
    }
    ~Caja() { gEdificio = nullptr; }

    // Outdoor air into the zone, m³/s in every hour (0: the deck's own).
    void Caudales(float caudal) {
        Zona& z = *zona;
        Zona::Caudales& q = edificio->caudales[0];
        z.CaudalesInfiltracion(q, -1.0f);
        z.PonerRenovaciones(0.0f);
        z.CaudalesVentilacion(static_cast<int32_t>(z.temperaturaAire.size()), q);
        if (caudal > 0.0f) std::fill(q[0].begin(), q[0].end(), caudal);
    }
    void Factores(float caudal) {
        entorno.e.global2.metodoCalculo = Global2::INDIRECTO;
        Caudales(caudal);
        Zona& z = *zona;
        z.PrepararCalculo();
        float desviacion = 0.0f, fraccion = 0.0f;
        const int32_t n = static_cast<int32_t>(z.temperaturaAire.size());
        for (int32_t h = 0; h < n; ++h) {
            z.PasoHoraFactores(true, h, 1, edificio->caudales[0], &desviacion, false);
            desviacion = z.desviacionTemperatura[static_cast<size_t>(h)];
        }
        (void)fraccion;
    }
    void Matricial(float caudal) {
        entorno.e.global2.metodoCalculo = Global2::MATRICIAL;
        Caudales(caudal);
        Zona& z = *zona;
        z.PrepararIntercambioRadiante();
        z.ReservarVectoresBalance();
        z.MatrizSuperficies();
        z.PrepararMatricial();
        const int32_t n = static_cast<int32_t>(z.temperaturaAire.size());
        for (int32_t h = 0; h < n; ++h) {
            z.PasoHoraMatricial(h, edificio->caudales[0]);
            z.cargaSistema[static_cast<size_t>(h)] = z.cargaReferencia[static_cast<size_t>(h)];
        }
    }
    void Balance(float caudal) {
        entorno.e.global2.metodoCalculo = Global2::DIRECTO1;
        Caudales(caudal);
        Zona& z = *zona;
        z.PrepararIntercambioRadiante();
        z.ReservarVectoresBalance();
        z.MatrizSuperficiesBalance();
        z.PrepararMatricial();
        z.temperaturaAire[0] = z.TemperaturaReferencia(0);
        const int32_t n = static_cast<int32_t>(z.temperaturaAire.size());
        z.temperaturaAireAnterior = z.temperaturaAire[0];
        for (int32_t h = 0; h < n; ++h) {
            z.temperaturaAire[static_cast<size_t>(h)] = z.temperaturaAireAnterior;
            for (int32_t s = 0; s < Zona::SubpasosBalance(); ++s) z.PasoHoraBalance(h, edificio->caudales[0], true, s);
        }
    }
    // 0 weighting factors, 1 matrix, 2 surface heat balance.
    void Calcular(int metodo, float caudal) {
        if (metodo == 0)
            Factores(caudal);
        else if (metodo == 1)
            Matricial(caudal);
        else
            Balance(caudal);
    }
    double Suma() const { return std::accumulate(zona->cargaSistema.begin(), zona->cargaSistema.end(), 0.0); }
    EntornoZonas entorno;
    std::unique_ptr<Edificio> edificio;
    Zona* zona = nullptr;
};

// Σ A / (1/hc,i + ΣR + 1/he): six alike surfaces, all equally cold, exchange
// no net long-wave radiation, so heat reaches them from the air by
// convection alone; hc,i = HCINT (2.5), ΣR = 0.291 m²K/W of the construction
// (data README), he = 20 + 4.63 of the defaults.
const double kAreaCaja = 2 * (5 * 3) + 2 * (4 * 3) + 2 * (5 * 4);
const double kConductanciaCaja = kAreaCaja / (1 / 2.5 + 0.291 + 1 / 24.63);

}  // namespace

TEST(ZonaMatricial, CajaPermanenteComoElMetodoDeFactores) {
    // Held at 20 °C with 0 °C outside and 0.5 air changes of its 60 m³:
    // the heating load is (K + ρc·V̇)·ΔT in both methods.
    const float caudal = 60.0f * 0.5f / 3600.0f;
    double cargas[3] = {0, 0, 0};
    for (int metodo = 0; metodo < 3; ++metodo) {
        Caja c(Opciones(), 240, true);
        ASSERT_EQ(c.zona->numElementos, 6);
        c.Calcular(metodo, caudal);
        const Zona& z = *c.zona;
        const size_t ultima = z.cargaSistema.size() - 1;
        const double esperada = (kConductanciaCaja + gGlobal2->RoCpAire(0.0f) * caudal) * 20.0;
        EXPECT_NEAR(z.temperaturaAire[ultima], 20.0f, 1e-3) << metodo;
        EXPECT_NEAR(-z.cargaSistema[ultima], esperada, 0.02 * esperada) << metodo;
        cargas[metodo] = -z.cargaSistema[ultima];
    }
    EXPECT_NEAR(cargas[1], cargas[0], 0.03 * cargas[0]);
    EXPECT_NEAR(cargas[2], cargas[0], 0.03 * cargas[0]);
}

TEST(ZonaMatricial, TechoConLasPeliculasDelFlujoAscendente) {
    // Held at 20 °C with 0 °C outside, the roof with its own inside films
    // (convection HCINT-HOR 5.0 instead of the walls' 2.5, heat rising
    // through it) and the five other faces alike: the steady surface network
    // with the matrix method's films and view factors (each face sees the
    // others in proportion to their areas, radiative film HRINT 5.13): for
    // every face k, hc_k (Ta - T_k) + hr Σ F_kj (T_j - T_k) = (T_k - To) / R,
    // R = 0.291 + 1/24.63 (layers and exterior film); the load is
    // Σ A_k hc_k (Ta - T_k). The roof's better convection warms every face
    // and raises the load above the six alike faces' K·ΔT.
    const double areas[6] = {15, 12, 15, 12, 20, 20}, hc[6] = {2.5, 2.5, 2.5, 2.5, 5.0, 2.5};
    const double hr = 5.13, r = 0.291 + 1 / 24.63, ta = 20.0;
    std::vector<std::vector<double>> m(6, std::vector<double>(7, 0.0));
    for (int k = 0; k < 6; ++k) {
        m[k][k] = hc[k] + hr + 1 / r;
        for (int j = 0; j < 6; ++j)
            if (j != k) m[k][j] -= hr * areas[j] / (kAreaCaja - areas[k]);
        m[k][6] = hc[k] * ta;
    }
    for (int c = 0; c < 6; ++c)  // Gauss-Jordan; the system is diagonally dominant.
        for (int f = 0; f < 6; ++f) {
            if (f == c) continue;
            const double x = m[f][c] / m[c][c];
            for (int j = c; j < 7; ++j) m[f][j] -= x * m[c][j];
        }
    double esperada = 0.0;
    for (int k = 0; k < 6; ++k) esperada += areas[k] * hc[k] * (ta - m[k][6] / m[k][k]);
    EXPECT_GT(esperada, 1.03 * kConductanciaCaja * 20.0);
    Opciones o;
    o.techoPorDefecto = true;
    for (int metodo = 1; metodo < 3; ++metodo) {
        Caja c(o, 240, true);
        c.Calcular(metodo, 0.0f);
        const Zona& z = *c.zona;
        const size_t ultima = z.cargaSistema.size() - 1;
        EXPECT_NEAR(z.temperaturaAire[ultima], 20.0f, 1e-3) << metodo;
        // The heat-balance method takes the radiative film of the hour from
        // the emissivity (0.9 x 4σT³ at the faces' mean, some 4.9 W/m²K).
        EXPECT_NEAR(-z.cargaSistema[ultima], esperada, (metodo == 1 ? 0.005 : 0.02) * esperada) << metodo;
    }
}

TEST(ZonaMatricial, TechoDeOtraPeliculaRadianteConservaLaEnergia) {
    // The roof with films of its own (convection 5, long-wave 10 W/m²K)
    // against the walls' 2.5 and 5.13, held at 20 °C with 0 °C outside and
    // no outdoor air: the roof's face is warmer than the others and trades
    // long-wave with them. In the steady state the heat the air gives its
    // surfaces is what they conduct outdoors, Σ A_k T_k / R with
    // R = 0.291 + 1/24.63 (layers and exterior film), and the weighting
    // factors need the same load. Each face taking the others' long-wave
    // through its own film, unlike films made or lost heat in the faces'
    // exchange unless the pairs trade alike both ways.
    Opciones o;
    o.techo = "   HCINT = 5\n   HRINT = 10";
    const double r = 0.291 + 1 / 24.63;
    double cargas[2] = {0, 0};
    for (int metodo = 0; metodo < 2; ++metodo) {
        Caja c(o, 240, true);
        c.Calcular(metodo, 0.0f);
        const Zona& z = *c.zona;
        EXPECT_NEAR(z.temperaturaAire.back(), 20.0f, 1e-3) << metodo;
        cargas[metodo] = -z.cargaSistema.back();
        if (metodo == 1) {
            double envolvente = 0.0, menor = 100.0, mayor = -100.0;
            for (size_t k = 0; k < z.elementos.size(); ++k) {
                const double t = z.temperaturasSuperficieMatricial[k];
                envolvente += z.elementos[k]->areas[0] * t / r;
                menor = std::min(menor, t);
                mayor = std::max(mayor, t);
            }
            EXPECT_GT(mayor - menor, 0.5);
            EXPECT_NEAR(cargas[1], envolvente, 0.002 * envolvente);
        }
    }
    // The roof's better convection warms every face: the load rises above
    // the six alike faces' K·ΔT.
    EXPECT_GT(cargas[1], 1.01 * kConductanciaCaja * 20.0);
    EXPECT_NEAR(cargas[0], cargas[1], 0.01 * cargas[1]);
}

TEST(ZonaMatricial, TerrenoYPuentesEnLosMetodosDeSuperficies) {
    // The box on the ground with its edges' bridges, held at 20 °C with
    // 0 °C outside: besides the five surfaces over outdoor air the ground
    // takes (Tg - 20) x its coupling L, Tg the ground's temperature (the
    // weather file's annual mean air, whatever the run's air), and the
    // bridges (0 - 20) x their summed conductance. The surface methods give
    // the bridges' flow to the air; the weighting factors weight its radiant
    // part, and the ground's, as a radiant gain of which the cold surfaces
    // pass some outdoors, so they credit less of both.
    Opciones o;
    o.sueloTerreno = o.puentes = true;
    double cargas[3] = {0, 0, 0};
    for (int metodo = 0; metodo < 3; ++metodo) {
        Caja c(o, 240, true);
        c.Calcular(metodo, 0.0f);
        const Zona& z = *c.zona;
        double puentes = 0.0, terreno = 0.0;
        for (const Elemento* e : z.elementos) {
            puentes += e->SumaTerminosAdicionales();
            if (const Underground* u = dynamic_cast<const Underground*>(e)) terreno += u->Acoplamiento();
        }
        ASSERT_GT(terreno, 0.0);
        ASSERT_GT(puentes, 0.0);
        const double superficies = (kAreaCaja - 5 * 4) / (1 / 2.5 + 0.291 + 1 / 24.63);
        float tg = 0.0f;
        ASSERT_TRUE(Underground::TemperaturaTerreno(tg));
        const double esperada = (superficies + puentes) * 20.0 + terreno * (20.0 - tg);
        cargas[metodo] = -z.cargaSistema.back();
        if (metodo > 0) {
            EXPECT_NEAR(cargas[metodo], esperada, 0.03 * esperada) << metodo;
        }
        // Without the ground and the bridges the load would be the five
        // surfaces' alone.
        EXPECT_GT(cargas[metodo], superficies * 20.0 + 0.5 * (esperada - superficies * 20.0)) << metodo;
    }
    EXPECT_NEAR(cargas[2], cargas[1], 0.01 * cargas[1]);
    EXPECT_NEAR(cargas[0], cargas[1], 0.10 * cargas[1]);
}

TEST(ZonaMatricial, LosPuentesDelSueloVenElAireExterior) {
    // The box on the ground held at 20 °C with 0 °C outside air, the ground
    // at the weather file's annual mean (some 16 °C): the soil takes the
    // ground's temperature, but the bridges along the floor's edges join the
    // room to the outdoor air. With them and without them (every other
    // element's bridges cleared) the load differs by (20 - 0) x their
    // conductance in both surface methods, which put the bridges on the air
    // (the weighting factors weight their radiant part as a radiant gain,
    // as they weight the element's own conduction, and take the outdoor air
    // for them too). Bridges given the ground's temperature instead lose
    // five times less: the example dwelling would need 2.6 kWh/m² less
    // heating by the surface methods than by the weighting factors.
    Opciones o;
    o.sueloTerreno = o.puentes = true;
    double diferencias[3] = {0, 0, 0};
    for (int metodo = 1; metodo < 3; ++metodo) {
        double cargas[2] = {0, 0}, puentes = 0.0;
        for (int conPuentes = 0; conPuentes < 2; ++conPuentes) {
            Caja c(o, 240, true);
            puentes = 0.0;
            for (Elemento* e : c.zona->elementos) {
                if (conPuentes && dynamic_cast<const Underground*>(e))
                    puentes += e->SumaTerminosAdicionales();
                else
                    std::fill(e->pesosTermino.begin(), e->pesosTermino.end(), 0.0f);
            }
            c.Calcular(metodo, 0.0f);
            cargas[conPuentes] = -c.zona->cargaSistema.back();
            float tg = 0.0f;
            ASSERT_TRUE(Underground::TemperaturaTerreno(tg));
            ASSERT_GT(tg, 10.0f);
        }
        ASSERT_GT(puentes, 2.0);
        diferencias[metodo] = cargas[1] - cargas[0];
        EXPECT_NEAR(diferencias[metodo], puentes * 20.0, 0.01 * puentes * 20.0) << metodo;
    }
    EXPECT_NEAR(diferencias[2], diferencias[1], 0.01 * diferencias[1]);
}

TEST(ZonaMatricial, PuentesSegunLasPeliculasInteriores) {
    // The box's six alike faces over outdoor air at 0 °C, held at 20 °C
    // (its reference) or 15 °C, with the inside films hc and hr = 5.13 on
    // every face. Without bridges every method needs the surface network's
    // K·ΔT, K = ΣA / (1/hc + ΣR + 1/he), whatever the film. The surface
    // methods hand the bridges' ψ·L to the air: they add ψ·L·ΔT. The
    // weighting factors weigh a bridge's gain as its element's conduction:
    // the convective share c = hc / (hc + hr) reaches the air within the
    // hour, the rest is long-wave that the other faces take. Each of those
    // faces gives it to the air by hc or passes it outdoors by
    // U_s = 1 / (ΣR + 1/he), and since alike faces exchange no net
    // long-wave among themselves, the share that reaches the air is
    // hc / (hc + U_s) wherever it lands. So the weighting factors add
    // (c + (1 − c)·hc / (hc + U_s))·ψ·L·ΔT: 0.63 of the surface methods' at
    // hc = 2.5, 0.37 at 1 and 0.05 at 0.1 on this uninsulated brick.
    const double us = 1.0 / (0.291 + 1.0 / 24.63), hr = 5.13;
    const std::string quince =
        "\"d-quince\" = DAY-SCHEDULE-PD\n VALUES = ( 15, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
        "&D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
        "\"s-quince\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-quince\" )\n ..\n"
        "\"Quince\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-quince\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n";
    struct Consigna {
        const char* horario;
        double temperatura;
    };
    for (double hc : {2.5, 1.0, 0.1}) {
        for (const Consigna& consigna : {Consigna{"Veinte", 20.0}, Consigna{"Quince", 15.0}}) {
            SCOPED_TRACE(std::to_string(hc) + " W/m²K, " + consigna.horario);
            Opciones o;
            o.objetos = quince;
            o.consignaCalefaccion = consigna.horario;
            const std::string peliculas = "   HCINT = " + std::to_string(hc) + "\n   HRINT = 5.13";
            o.peliculas = "\n" + peliculas;
            o.techo = peliculas;
            const double k = kAreaCaja / (1.0 / hc + 0.291 + 1.0 / 24.63);
            const double c = hc / (hc + hr);
            const double parte = c + (1.0 - c) * hc / (hc + us);
            const double dt = consigna.temperatura;
            for (int metodo = 0; metodo < 3; ++metodo) {
                double cargas[2] = {0, 0}, puentes = 0.0;
                for (int conPuentes = 0; conPuentes < 2; ++conPuentes) {
                    o.puentes = conPuentes == 1;
                    Caja caja(o, 240, true);
                    puentes = 0.0;
                    for (const Elemento* e : caja.zona->elementos) puentes += e->SumaTerminosAdicionales();
                    caja.Calcular(metodo, 0.0f);
                    EXPECT_NEAR(caja.zona->temperaturaAire.back(), dt, 1e-3) << metodo;
                    cargas[conPuentes] = -caja.zona->cargaSistema.back();
                }
                ASSERT_GT(puentes, 0.1 * k) << metodo;
                EXPECT_NEAR(cargas[0], k * dt, 0.01 * k * dt) << metodo;
                const double esperada = (metodo == 0 ? parte : 1.0) * puentes * dt;
                EXPECT_NEAR(cargas[1] - cargas[0], esperada, 0.01 * puentes * dt) << metodo;
            }
        }
    }
}

TEST(ZonaMatricial, TabiqueConAmbasCarasEnLaZona) {
    // The box split by an interior wall and run as one zone, held at 20 °C
    // with 0 °C outside and 8 W/m² of radiant equipment gain: in the steady
    // state the heat the air gives its surfaces and the gain are what the
    // envelope conducts outdoors, Σ A_k T_k / R over the exterior faces (T_k
    // their inside surface temperatures, R = 0.291 + 1/24.63 from the
    // surface to the outdoor air); the wall inside only passes heat from one
    // of its faces to the other. Its face 1 exchanges with the room's air:
    // it once did so with no air balance on the other side, so that the heat
    // that crossed the wall to the cold envelope came from nowhere, and it
    // took the wall's share of the gain a second time.
    Opciones o;
    o.particion = true;
    o.usoExtra = "   EQUIPMENT-W/AREA = 8\n   EQUIP-SCHEDULE = \"Uno\"\n   EQUIPMENT-SPLIT-CR = 0\n";
    const double r = 0.291 + 1 / 24.63;
    for (int metodo = 1; metodo < 3; ++metodo) {
        Caja c(o, 240, true);
        const Zona& z = *c.zona;
        ASSERT_EQ(z.numElementos, 11);
        c.Calcular(metodo, 0.0f);
        const double ganancia = 8.0 * z.area;
        ASSERT_GT(ganancia, 100.0);
        double envolvente = 0.0, tabique = 0.0;
        for (size_t k = 0; k < z.elementos.size(); ++k) {
            const Elemento& e = *z.elementos[k];
            if (e.nombre == "\"Tabique\"") {
                ASSERT_EQ(e.codigos[0], z.numero);
                ASSERT_EQ(e.codigos[1], z.numero);
                tabique = z.temperaturasSuperficieMatricial[k];
                continue;
            }
            envolvente += e.areas[0] * z.temperaturasSuperficieMatricial[k] / r;
        }
        // The wall's face in the zone's network is colder than the air: the
        // envelope draws heat across it.
        EXPECT_LT(tabique, 19.0) << metodo;
        EXPECT_NEAR(z.temperaturaAire.back(), 20.0f, 1e-3) << metodo;
        EXPECT_NEAR(-z.cargaSistema.back() + ganancia, envolvente, 0.005 * envolvente) << metodo;
    }
}

TEST(ZonaMatricial, ComponentesCierranElBalanceDeLasSuperficies) {
    // Under the real weather, with sun through the window, air changes and
    // the system going on and off: in the surface methods the ten load
    // components (surfaces' convection, bridges, sun on the furniture,
    // internal gains, outdoor air, furniture storage) add up to the load of
    // every hour before any residual is shared out. The window-sun
    // component is the sun that came in through the window in the hour, as
    // the weighting factors count it, wherever it was absorbed; the
    // internal-sources one is the whole gain of the equipment, its radiant
    // part included, wherever the surfaces absorbed it.
    Opciones o;
    o.ventana = 0.86f;
    o.usoExtra = "   EQUIPMENT-W/AREA = 8\n   EQUIP-SCHEDULE = \"Uno\"\n   EQUIPMENT-SPLIT-CR = 0.4\n";
    o.puentes = true;
    o.consignaRefrigeracion = "Veinte";
    o.periodos = "HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\n"
                 "COOLING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\n";
    for (int metodo = 1; metodo < 3; ++metodo) {
        Caja c(o, 24 * 20, false);
        c.Calcular(metodo, 60.0f * 0.5f / 3600.0f);
        Zona& z = *c.zona;
        double peor = 0.0, mayor = 0.0, peorSol = 0.0, mayorSol = 0.0, peorFuentes = 0.0;
        for (int32_t h = 1; h < static_cast<int32_t>(z.cargaSistema.size()); ++h) {
            float comp[10], fraccion = 0.0f;
            z.ComponentesCarga(h, comp, fraccion, false);
            double suma = 0.0;
            for (float v : comp) suma += v;
            const double q = z.cargaSistema[static_cast<size_t>(h)];
            peor = std::max(peor, std::fabs(suma * z.area - q));
            mayor = std::max(mayor, std::fabs(q));
            float w1 = 0.0f, w2 = 0.0f;
            z.GananciasSolaresVentanas(h, w1, w2);
            peorSol = std::max(peorSol, static_cast<double>(std::fabs(comp[5] * z.area - (w1 + w2))));
            mayorSol = std::max(mayorSol, static_cast<double>(w1 + w2));
            const double fuentes = z.GananciasInternasConvectivas(h) + z.GananciasInternasRadiantes(h);
            peorFuentes = std::max(peorFuentes, std::fabs(comp[6] * z.area - fuentes));
        }
        EXPECT_GT(mayor, 100.0) << metodo;
        EXPECT_LT(peor, 0.01 * mayor) << metodo;
        EXPECT_GT(mayorSol, 100.0) << metodo;
        EXPECT_LT(peorSol, 0.01 * mayorSol) << metodo;
        EXPECT_NEAR(z.GananciasInternasConvectivas(5) + z.GananciasInternasRadiantes(5), 8.0 * 20.0, 1e-3) << metodo;
        EXPECT_NEAR(z.GananciasInternasRadiantes(5), 0.6 * 8.0 * 20.0, 1e-3) << metodo;
        EXPECT_LT(peorFuentes, 0.01 * 8.0 * 20.0) << metodo;
    }
}

namespace {

// Two 5 m x 4 m x 3 m spaces side by side sharing a brick partition, each
// with its own set point held by heating and cooling alike, under constant
// 0 °C outdoor air and sky. The partition is written in A, so its face 1
// looks into B.
std::string DeckDosCajas(const std::string& consignaA = "Treinta", const std::string& consignaB = "Diez") {
    const std::string c = "Muro de ladrillo macizo revocado";
    std::string d =
        "\"d-diez\" = DAY-SCHEDULE-PD\n VALUES = ( 10, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
        "&D, &D, &D, &D, &D, &D, &D, &D )\n ..\n\"s-diez\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-diez\" )\n ..\n"
        "\"Diez\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-diez\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
        "\"Uso\" = SPACE-CONDITIONS\n   TEMPERATURE = 20\n   ..\n";
    const std::vector<std::string> consignas =
        consignaA == consignaB ? std::vector<std::string>{consignaA} : std::vector<std::string>{consignaA, consignaB};
    for (const std::string& z : consignas) {
        d += "\"Sis" + z + "\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"" + z + "\"\n   COOL-TEMP-SCH = \"" + z +
             "\"\n   FAN-SCHEDULE = \"Uno\"\n   HEATING-SCHEDULE = \"Uno\"\n   COOLING-SCHEDULE = \"Uno\"\n"
             "   MAX-HEAT-RATE = 1000000\n   MAX-COOL-RATE = -1000000\n   ..\n";
    }
    d += "\"Planta\" = FLOOR\n   POLYGON = \"P\"\n   SPACE-HEIGHT = 3\n   ..\n"
         "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 4 )\n   V4 = ( 0, 4 )\n   ..\n";
    auto espacio = [](const std::string& n, const std::string& sis, const std::string& x) {
        return "\"" + n + "\" = SPACE\n   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"" + sis +
               "\"\n   POLYGON = \"P\"\n   LOCATION = FLOOR-V1\n   X = " + x + "\n   HEIGHT = 3\n   ..\n";
    };
    d += espacio("A", "Sis" + consignaA, "0") + Muro("EXTERIOR-WALL", "A sur", c, "SPACE-V1") +
         "\"A-B\" = INTERIOR-WALL\n   CONSTRUCTION = \"" + c + "\"\n   LOCATION = SPACE-V2\n   NEXT-TO = \"B\"\n   ..\n" +
         Muro("EXTERIOR-WALL", "A norte", c, "SPACE-V3") + Muro("EXTERIOR-WALL", "A oeste", c, "SPACE-V4") +
         Muro("ROOF", "A techo", c, "TOP") + Muro("EXTERIOR-WALL", "A suelo", c, "BOTTOM");
    d += espacio("B", "Sis" + consignaB, "5") + Muro("EXTERIOR-WALL", "B sur", c, "SPACE-V1") +
         Muro("EXTERIOR-WALL", "B este", c, "SPACE-V2") + Muro("EXTERIOR-WALL", "B norte", c, "SPACE-V3") +
         Muro("ROOF", "B techo", c, "TOP") + Muro("EXTERIOR-WALL", "B suelo", c, "BOTTOM");
    return d;
}

}  // namespace

TEST(ZonaMatricial, TabiqueEntreDosZonasVistoDesdeAmbasCaras) {
    // Two mirror-image boxes. Held at 30 and 10 °C, A passes heat through
    // the partition to B: A needs more than at 20 °C and B less. Each zone
    // balances its own face of the partition, whichever face that is, and
    // what leaves A arrives in B: by symmetry the two loads add up to twice
    // the load of either box when both are held at 20 °C.
    auto cargas = [](int32_t metodo, const std::string& a, const std::string& b) {
        EntornoZonas entorno("dos_cajas", DeckDosCajas(a, b), 24 * 10, 0,
                             "HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\n"
                             "COOLING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\n");
        EntornoCalculo& e = entorno.e;
        e.global2.metodoCalculo = metodo;
        Directorios::Instancia()->PonerDirectorio("Res", CarpetaTemporal("dos_cajas_res"));
        e.CrearExcitacion(true, std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
        gEdificio = nullptr;
        Edificio edificio(*e.lector);
        gEdificio = &edificio;
        ExteriorACero(*e.excitacion);
        for (Elemento* el : edificio.elementos) std::fill(el->pesosTermino.begin(), el->pesosTermino.end(), 0.0f);
        edificio.Calcular(false);
        std::vector<double> q;
        for (const Zona* z : edificio.zonas) q.push_back(-z->cargaSistema.back());
        gEdificio = nullptr;
        return q;
    };
    for (int32_t metodo : {Global2::MATRICIAL, Global2::DIRECTO1}) {
        const std::vector<double> igual = cargas(metodo, "Veinte", "Veinte");
        const std::vector<double> distinta = cargas(metodo, "Treinta", "Diez");
        ASSERT_EQ(igual.size(), 2u);
        ASSERT_EQ(distinta.size(), 2u);
        EXPECT_NEAR(igual[0], igual[1], 0.01 * igual[0]) << metodo;
        EXPECT_NEAR(distinta[0] + distinta[1], igual[0] + igual[1], 0.01 * (igual[0] + igual[1])) << metodo;
        // Alone, each box's load would be proportional to its difference
        // with the outdoors; what the partition takes from A it gives to B.
        const double deA = distinta[0] - 1.5 * igual[0], aB = 0.5 * igual[1] - distinta[1];
        EXPECT_NEAR(deA, aB, 0.05 * aB) << metodo;
        // 20 K over 12 m² of brick, 0.291 m²K/W: between half the
        // convection-only films' 0.92 W/m²K and the combined films' 1.81.
        EXPECT_GT(deA, 0.5 * 0.92 * 12 * 20) << metodo;
        EXPECT_LT(deA, 1.81 * 12 * 20) << metodo;
    }
}

TEST(ZonaMatricial, Termostato) {
    struct Caso {
        const char* nombre;
        Opciones o;
        // Expected air temperature of the last hour and whether the load is 0.
        float temperatura;
        bool sinCarga;
    };
    Opciones apagado;
    apagado.ventilador = "Cero";
    Opciones invertidas;
    invertidas.consignaCalefaccion = "Treinta";
    invertidas.consignaRefrigeracion = "Veinte";
    Opciones sinPotencia;
    sinPotencia.potenciaCalefaccion = "0";
    const Caso casos[] = {
        // The system is off: the box cools towards the outdoor 0 °C.
        {"apagado", apagado, 0.0f, true},
        // Cooling set point below heating: held at the heating set point
        // while its residual asks for heat.
        {"consignas invertidas", invertidas, 30.0f, false},
        // No heating capacity: the box floats as if off.
        {"sin potencia", sinPotencia, 0.0f, true},
    };
    for (int metodo = 1; metodo < 3; ++metodo)
        for (const Caso& k : casos) {
            Caja c(k.o, 24 * 60, true);
            c.Calcular(metodo, 0.0f);
            const Zona& z = *c.zona;
            const size_t ultima = z.cargaSistema.size() - 1;
            EXPECT_NEAR(z.temperaturaAire[ultima], k.temperatura, 0.05) << k.nombre << " " << metodo;
            if (k.sinCarga) {
                EXPECT_EQ(z.cargaSistema[ultima], 0.0f) << k.nombre << " " << metodo;
                EXPECT_EQ(z.equipoFuncionando[ultima], 0) << k.nombre << " " << metodo;
            } else {
                EXPECT_NEAR(-z.cargaSistema[ultima], kConductanciaCaja * 30.0, 0.02 * kConductanciaCaja * 30.0)
                    << k.nombre << " " << metodo;
            }
        }
}

TEST(ZonaMatricial, ConsignaQueApagaLaCalefaccionNoMueveElArranque) {
    // A heating set point of -99 °C (the usual "no heating") never acts in
    // a box that floats between its start at 20 °C and 0 °C outdoors, so it
    // is the same box as with -50 °C: the same air in every hour, and the
    // first hour's air between the start and the outdoor air. The furniture
    // before the first hour is at the start temperature, never at the set
    // point.
    std::vector<float> aire[2];
    const char* consignas[2] = {"-99", "-50"};
    for (int k = 0; k < 2; ++k) {
        Opciones o;
        o.consignaCalefaccion = "Apagada";
        o.objetos = std::string("\"d-apagada\" = DAY-SCHEDULE-PD\n VALUES = ( ") + consignas[k] +
                    ", &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
                    "\"s-apagada\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-apagada\" )\n ..\n"
                    "\"Apagada\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-apagada\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n";
        Caja c(o, 48, true);
        c.Calcular(1, 0.0f);
        aire[k] = c.zona->temperaturaAire;
        EXPECT_GT(aire[k][0], 0.0f) << consignas[k];
        EXPECT_LT(aire[k][0], 20.0f) << consignas[k];
        // The system never acts, so it delivers nothing: the float search
        // between the set points leaves a residue of milliwatts, which is no
        // load.
        for (size_t h = 0; h < aire[k].size(); ++h) {
            EXPECT_EQ(c.zona->equipoFuncionando[h], 0) << consignas[k] << " " << h;
            EXPECT_EQ(c.zona->cargaSistema[h], 0.0f) << consignas[k] << " " << h;
        }
    }
    ASSERT_EQ(aire[0].size(), aire[1].size());
    for (size_t h = 0; h < aire[0].size(); ++h) EXPECT_NEAR(aire[0][h], aire[1][h], 1e-3f) << "hora " << h;
}

TEST(ZonaMatricial, CapacidadLimitadaDaTodaSuPotencia) {
    // Half the steady need: the system gives -|P| and the box settles at
    // half the difference (heating capacity given as a positive number).
    Opciones o;
    const double necesaria = kConductanciaCaja * 20.0;
    o.potenciaCalefaccion = std::to_string(0.5 * necesaria);
    for (int metodo = 1; metodo < 3; ++metodo) {
        Caja c(o, 24 * 60, true);
        c.Calcular(metodo, 0.0f);
        const Zona& z = *c.zona;
        const size_t ultima = z.cargaSistema.size() - 1;
        EXPECT_NEAR(z.cargaSistema[ultima], -0.5 * necesaria, 1e-3 * necesaria) << metodo;
        EXPECT_NEAR(z.temperaturaAire[ultima], 10.0f, 0.3f) << metodo;
    }
}

TEST(ZonaMatricial, VentanaAdmiteSol) {
    // Held at 20 °C all year (both set points, system in every month): the
    // sun through the window shows as the difference of the annual net
    // loads of a clear and an almost opaque glazing. The south window sees
    // the sky (751 kWh a year transmitted, nearly all diffuse), the north
    // one the sun.
    double ganancia[2][3] = {};
    for (int norte = 0; norte < 2; ++norte)
        for (int metodo = 0; metodo < 3; ++metodo) {
            double suma[2] = {0, 0};
            for (int v = 0; v < 2; ++v) {
                Opciones o;
                o.consignaRefrigeracion = "Veinte";
                o.ventana = v == 0 ? 0.86f : 0.01f;
                o.ventanaNorte = norte == 1;
                o.periodos = "HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\n"
                             "COOLING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\n";
                Caja c(o, 8760, false);
                c.Calcular(metodo, 0.0f);
                suma[v] = c.Suma();
            }
            ganancia[norte][metodo] = suma[0] - suma[1];
        }
    // Absorbed by walls of 3.0 W/m²K towards the outdoors behind an inside
    // convective film of 2.5 W/m²K, some 45 % of the sky's sun reaches the
    // air; the glass absorbs a little more of the clear pane's sun. The three
    // methods carry the same physics: the weighting factors take the sun as
    // a radiant gain, as the surface balances do.
    for (int metodo = 0; metodo < 3; ++metodo) {
        EXPECT_GT(ganancia[0][metodo], 0.40 * 751e3) << metodo;
        EXPECT_LT(ganancia[0][metodo], 0.60 * 751e3) << metodo;
        EXPECT_GT(ganancia[1][metodo], 1.5 * ganancia[0][metodo]) << metodo;
        for (int norte = 0; norte < 2; ++norte)
            EXPECT_NEAR(ganancia[norte][metodo], ganancia[norte][1], 0.10 * ganancia[norte][1]) << metodo << " " << norte;
    }
}

TEST(ZonaMatricial, SolDevueltoPorElVidrioQuedaEnElEspacio) {
    // A window of shading coefficient 0.8 (the built-in absorbing pane: from
    // the room it absorbs 0.1956803 and transmits 0.6990252 of diffuse sun,
    // times 0.8) handed sun on its inner face sends 1 - 0.8 (0.1956803 +
    // 0.6990252) = 0.2842356 of it back into the room, which spreads it as
    // it spread the sun. In every hour of the surface methods the faces
    // absorb, the glass absorbs and sends outdoors all the sun let in, and
    // the window's inner face receives its shares of beam and diffuse
    // grown by the closed sum of the returns, 1 / (1 - 0.2842356 share).
    const double absorbe = 0.8 * 0.1956803, transmite = 0.8 * 0.6990252, vuelve = 1.0 - absorbe - transmite;
    Opciones o;
    o.ventana = 0.8f;
    for (int metodo : {Global2::MATRICIAL, Global2::DIRECTO1}) {
        Caja c(o, 24 * 3, false);
        c.entorno.e.global2.metodoCalculo = metodo;
        c.Caudales(0.0f);
        Zona& z = *c.zona;
        z.PrepararIntercambioRadiante();
        z.ReservarVectoresBalance();
        if (metodo == Global2::MATRICIAL)
            z.MatrizSuperficies();
        else
            z.MatrizSuperficiesBalance();
        z.PrepararMatricial();
        ASSERT_EQ(z.fraccionSolarSuelo * z.fraccionMobiliario, 0.0f);
        size_t v = z.elementos.size();
        for (size_t k = 0; k < z.elementos.size(); ++k)
            if (z.elementos[k]->nombre.find("Ventana") != std::string::npos) v = k;
        ASSERT_LT(v, z.elementos.size());
        float s = 0.0f, rho = 0.0f;
        z.elementos[v]->DistribucionSolar(z.numero, 0, &s);
        z.elementos[v]->DistribucionSolar(z.numero, 1, &rho);
        EXPECT_GT(s, 0.01f) << metodo;
        EXPECT_GT(rho, 0.01f) << metodo;
        int soleadas = 0;
        for (int32_t h = 0; h < static_cast<int32_t>(z.temperaturaAire.size()); ++h) {
            float w1 = 0.0f, w2 = 0.0f;
            z.GananciasSolaresVentanas(h, w1, w2);
            const double entra = static_cast<double>(w1) + w2;
            if (entra < 1.0) continue;
            ++soleadas;
            z.ContornoSuperficies(h);
            double caras = z.solarMobiliarioHora;
            for (size_t k = 0; k < z.elementos.size(); ++k)
                if (k != v) caras += static_cast<double>(z.solarElementos[k]) * z.AreaCopias(k);
            const double cae = static_cast<double>(z.radiacion5[v]) * z.AreaCopias(v);
            EXPECT_NEAR(caras + (absorbe + transmite) * cae, entra, 1e-6 * entra) << metodo << " " << h;
            const double esperada = s * w1 / (1.0 - vuelve * s) + rho * w2 / (1.0 - vuelve * rho);
            EXPECT_NEAR(transmite * cae, transmite * esperada, 1e-6 * entra) << metodo << " " << h;
        }
        EXPECT_GT(soleadas, 20) << metodo;
    }
}

TEST(ZonaMatricial, MatrizSingularEsFatalConElEspacio) {
    EntornoZonas entorno("singular", "");
    Zona z;
    z.nombre = "\"Hueco\"";
    z.numero = -1;
    // An element whose inside surface has no coefficient at all, and no
    // films: alone in its zone it sees only itself.
    ElementoPrueba e("\"Nada\"", 0, -1, 10.0f);
    e.hcInt = {{0.0f}};
    e.hrInt = {{0.0f}};
    z.elementos = {&e};
    z.numElementos = 1;
    z.factoresForma.assign(1, std::vector<float>(1, 0.0f));
    const std::string m = MensajeFatal([&] { z.MatrizSuperficies(); });
    EXPECT_NE(m.find("singular"), std::string::npos) << m;
    EXPECT_NE(m.find("\"Hueco\""), std::string::npos) << m;
}

TEST(ZonaPunta, TemperaturaLeidaPorLosElementos) {
    const std::string menosDos =
        "\"d-m2\" = DAY-SCHEDULE-PD\n VALUES = ( -2, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
        "&D, &D, &D, &D, &D, &D, &D, &D )\n ..\n\"s-m2\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-m2\" )\n ..\n"
        "\"MenosDos\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-m2\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
        "\"d-2\" = DAY-SCHEDULE-PD\n VALUES = ( 2, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
        "&D, &D, &D, &D, &D, &D, &D, &D )\n ..\n\"s-2\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-2\" )\n ..\n"
        "\"Dos\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-2\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
        "\"d-25\" = DAY-SCHEDULE-PD\n VALUES = ( 25, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
        "&D, &D, &D, &D, &D, &D, &D, &D )\n ..\n\"s-25\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-25\" )\n ..\n"
        "\"Veinticinco\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-25\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n";
    struct Caso {
        const char* nombre;
        std::string uso, temporada;
        bool punta;
        float esperada;
    };
    const Caso casos[] = {
        // Heating set point 20 °C, cooling 25 °C.
        {"delta -2", "   PEAK-LOAD-TYPE = CONDITIONED-DELTA-TI\n   PEAK-LOAD-DELTA-T-SCH = \"MenosDos\"\n", "Uno", true,
         18.0f},
        {"delta +2", "   PEAK-LOAD-TYPE = CONDITIONED-DELTA-TI\n   PEAK-LOAD-DELTA-T-SCH = \"Dos\"\n", "Uno", true, 27.0f},
        {"TI invierno", "   PEAK-LOAD-TYPE = CONDITIONED-TI\n", "Uno", true, 20.0f},
        {"TI verano", "   PEAK-LOAD-TYPE = CONDITIONED-TI\n", "Cero", true, 25.0f},
        {"TI dada", "   PEAK-LOAD-TYPE = CONDITIONED-TI\n   PEAK-LOAD-TEMP-W = 17\n", "Uno", true, 17.0f},
        // Outside peak-load runs the type changes nothing.
        {"fuera de punta", "   PEAK-LOAD-TYPE = CONDITIONED-TI\n", "Cero", false, -5.0f},
    };
    for (const Caso& k : casos) {
        Opciones o;
        o.consignaRefrigeracion = "Veinticinco";
        o.usoExtra = k.uso;
        o.sistemaExtra = "   SEASON-SCH = \"" + k.temporada + "\"\n";
        o.objetos = menosDos;
        Caja c(o, 48, true);
        c.entorno.e.global2.programa = k.punta ? Global2::PUNTA : Global2::DEMANDA;
        Zona& z = *c.zona;
        std::fill(z.temperaturaAire.begin(), z.temperaturaAire.end(), -5.0f);
        if (k.punta) z.LeerCondicionesPunta();
        for (int32_t h : {0, 13, 47}) EXPECT_FLOAT_EQ(z.TemperaturaAire(h), k.esperada) << k.nombre << " " << h;
    }
}

namespace {

// Quarvel on the box deck with the given method and program, 100 hours.
SalidaProceso QuarvelCaja(const std::string& dir, const std::string& metodo, const std::string& programa) {
    std::filesystem::create_directories(dir + "Temporal");
    std::string deck = CabeceraDeck(100) + DeckCaja(Opciones());
    deck.replace(deck.find("PROGRAM = DEMANDA"), 17, "PROGRAM = " + programa);
    deck.replace(deck.find("CALCULATION-METHOD = INDIRECTO"), 30, "CALCULATION-METHOD = " + metodo);
    std::ofstream(dir + "caja.inp", std::ios::binary) << deck;
    const std::string bin = HALVORA_BIN_DIR;
    return EjecutarQuarvel("#" + dir + "caja.inp," + bin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir + "caja.sal," +
                           bin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
}

}  // namespace

TEST(ZonaPunta, QuarvelEscribeBloquesDiarios) {
    // 100 hours: four whole days per zone, the last four hours not kept.
    const std::string dir = CarpetaTemporal("quarvel_punta_INDIRECTO");
    const SalidaProceso s = QuarvelCaja(dir, "INDIRECTO", "PUNTA");
    ASSERT_EQ(s.estado, 0) << s.texto;
    // No results file: only the air-change summary has that extension.
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir)) {
        if (f.path().extension() == ".res") {
            EXPECT_EQ(f.path().filename(), "Ventilacion.res");
        }
    }
    std::vector<float> tc(19 * 24 * 4), tv(19 * 24 * 4);
    for (auto [nombre, v] : {std::pair{"cargas.TC", &tc}, std::pair{"cargas.TV", &tv}}) {
        ASSERT_EQ(std::filesystem::file_size(dir + "Temporal/" + nombre), 1u * 4 * 1824) << nombre;
        std::ifstream f(dir + "Temporal/" + nombre, std::ios::binary);
        f.read(reinterpret_cast<char*>(v->data()), static_cast<std::streamsize>(v->size() * 4));
    }
    auto v = [](const std::vector<float>& b, int d, int k, int h) {
        return b[static_cast<size_t>(19 * 24 * d + 24 * k + h)];
    };
    // Variable 16 is the reference temperature of every hour; the walls
    // carry heat in some hour of the day.
    bool muros = false;
    for (int h = 0; h < 24; ++h) {
        EXPECT_FLOAT_EQ(v(tc, 0, 16, h), 20.0f) << h;
        muros = muros || v(tc, 0, 2, h) != 0.0f;
    }
    EXPECT_TRUE(muros);
    // The second file splits the load the system met, as the zone's hourly
    // file does (W/m² there, W here, on the box's 20 m²): the walls and the
    // outdoor air hour by hour, and a total of the components without the
    // infiltration (variables 14 and 15), which stand beside it.
    std::ifstream e(dir + "Temporal/E001.txt");
    std::string linea;
    std::getline(e, linea);
    int horas = 0;
    double suma = 0.0;
    for (int h = 0; h < 96 && std::getline(e, linea); ++h, ++horas) {
        std::istringstream campos(linea);
        int hora = 0, horario = 0, equipo = 0;
        float c[10], rocp = 0, porArea = 0, fraccion = 0;
        campos >> hora >> horario >> equipo;
        for (float& x : c) campos >> x;
        campos >> rocp >> porArea >> fraccion;
        ASSERT_EQ(hora, h);
        const int d = h / 24, hd = h % 24;
        EXPECT_NEAR(v(tv, d, 2, hd), c[0] * 20.0f, 1e-3 * std::fabs(c[0] * 20.0f) + 0.01) << h;
        EXPECT_NEAR(v(tv, d, 14, hd), (1.0f - fraccion) * c[7] * 20.0f, 1e-3 * std::fabs(c[7] * 20.0f) + 0.01) << h;
        EXPECT_NEAR(v(tv, d, 12, hd), fraccion * c[7] * 20.0f, 1e-3 * std::fabs(c[7] * 20.0f) + 0.01) << h;
        double total = 0.0;
        for (int k : {2, 3, 4, 5, 6, 7, 18, 17, 8, 9, 10, 11, 12, 13}) total += v(tv, d, k, hd);
        EXPECT_NEAR(v(tv, d, 0, hd), total, 1e-4 * std::fabs(total) + 0.01) << h;
        suma += std::fabs(v(tv, d, 0, hd));
    }
    EXPECT_EQ(horas, 96);
    EXPECT_GT(suma, 0.0);
}

TEST(ZonaPunta, QuarvelRechazaLasCargasPuntaSinFactoresDePonderacion) {
    // Only the weighting-factor method collects the peak loads: the others
    // are refused before they run, naming the method, and leave no files.
    for (const char* metodo : {"MATRICIAL", "DIRECTO1", "DIRECTO"}) {
        const std::string dir = CarpetaTemporal(std::string("quarvel_punta_") + metodo);
        const SalidaProceso s = QuarvelCaja(dir, metodo, "PUNTA");
        EXPECT_EQ(s.estado, 3) << metodo << s.texto;
        EXPECT_NE(s.texto.find(std::string("PROGRAM = PUNTA no se calcula con CALCULATION-METHOD = ") + metodo +
                               ": las cargas punta (cargas.TC y cargas.TV) s\xC3\xB3lo las re\xC3\xBAne el m\xC3\xA9todo "
                               "INDIRECTO"),
                  std::string::npos)
            << metodo << s.texto;
        EXPECT_FALSE(std::filesystem::exists(dir + "Temporal/cargas.TC")) << metodo;
        EXPECT_FALSE(std::filesystem::exists(dir + "Temporal/cargas.TV")) << metodo;
    }
}

TEST(ZonaMatricial, QuarvelCalculaConElMetodoMatricial) {
    // The matrix method runs through the calculation to the results file.
    const std::string dir = CarpetaTemporal("quarvel_matricial");
    const SalidaProceso s = QuarvelCaja(dir, "MATRICIAL", "DEMANDA");
    ASSERT_EQ(s.estado, 0) << s.texto;
    EXPECT_NE(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
    EXPECT_TRUE(std::filesystem::exists(dir + "caja.res"));
}

TEST(ZonaMatricial, GananciaRadianteComoElMetodoDeFactores) {
    // 200 W of radiant gain in the box held at 20 °C with 0 °C outside: the
    // surfaces absorb it and give the air hc/(hc + U'') of it, U'' being the
    // conductance from a surface to the outdoors, 1/(0.291 + 1/24.63)
    // W/m²K, and hc = HCINT = 2.5: 45.3 %; the rest leaves through the walls.
    const double u = 1 / (0.291 + 1 / 24.63), esperada = 2.5 / (2.5 + u);
    for (int metodo = 0; metodo < 3; ++metodo) {
        double q[2];
        for (int g = 0; g < 2; ++g) {
            Caja c(Opciones(), 24 * 30, true);
            CondicionesOperacionales& co = *c.zona->condicionesOperacionales;
            std::fill(co.ocupantes.begin(), co.ocupantes.end(), g * 10.0f);
            std::fill(co.equipos.begin(), co.equipos.end(), 0.0f);
            std::fill(co.iluminacion.begin(), co.iluminacion.end(), 0.0f);
            co.fraccionConvectivaOcupantes = 0.0f;
            c.Calcular(metodo, 0.0f);
            q[g] = c.zona->cargaSistema.back();
        }
        EXPECT_NEAR((q[1] - q[0]) / 200.0, esperada, 0.05 * esperada) << metodo;
    }
}

TEST(ZonaBalance, QuarvelCalculaConElBalanceDeSuperficies) {
    const std::string dir = CarpetaTemporal("quarvel_balance");
    const SalidaProceso s = QuarvelCaja(dir, "DIRECTO1", "DEMANDA");
    ASSERT_EQ(s.estado, 0) << s.texto;
    EXPECT_NE(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
    EXPECT_TRUE(std::filesystem::exists(dir + "caja.res"));
    // The surface file: a header naming each surface, then one line per run
    // hour (the warm-up's repeated days not kept) with hour, air
    // temperature, load and the six surface temperatures.
    std::ifstream f(dir + "R001.txt", std::ios::binary);
    ASSERT_TRUE(f) << "R001.txt";
    std::vector<std::string> lineas;
    for (std::string l; std::getline(f, l);) lineas.push_back(l);
    ASSERT_EQ(lineas.size(), 101u);
    EXPECT_EQ(lineas[0], "Hora, Taire, Qequipo, Tsup_\"Sur\", Tsup_\"Este\", Tsup_\"Norte\", Tsup_\"Oeste\", "
                         "Tsup_\"Suelo\", Tsup_\"Techo\"");
    for (size_t h = 1; h < lineas.size(); ++h) {
        EXPECT_EQ(std::count(lineas[h].begin(), lineas[h].end(), ','), 8) << lineas[h];
        EXPECT_EQ(std::stod(lineas[h]), static_cast<double>(h - 1)) << lineas[h];
    }
}

TEST(ZonaBalance, FicheroDeSuperficiesQueNoSeEscribeEsFatal) {
    // A disk that takes no more: the surface file must not be lost while
    // the run says it ended normally.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string dir = CarpetaTemporal("quarvel_balance_lleno");
    std::filesystem::create_directories(dir);
    std::filesystem::create_symlink("/dev/full", dir + "R001.txt");
    const SalidaProceso s = QuarvelCaja(dir, "DIRECTO1", "DEMANDA");
    EXPECT_EQ(s.estado, 3) << s.texto;
    EXPECT_NE(s.texto.find("Error al escribir el fichero: " + dir + "R001.txt"), std::string::npos) << s.texto;
    EXPECT_FALSE(std::filesystem::exists(dir + "caja.res"));
}

TEST(ZonaBalance, FicheroDeSuperficiesSinTopeDeLineas) {
    // A year at steps of 3 s is 10.5 million lines, past what a file of the
    // engine could hold in memory (10,000,000 lines): every step's line must
    // reach the file, the last ones too, and the zone must not hold them.
    const std::string dir = CarpetaTemporal("superficies_sin_tope");
    Directorios::Instancia()->PonerDirectorio("Res", dir);
    Zona z;
    z.numero = -1;
    z.directorios = Directorios::Instancia();
    z.AbrirFicheroSuperficies();
    const int64_t pasos = 10000001;
    const std::string linea;
    for (int64_t i = 0; i < pasos; ++i) z.ficheroSuperficies->EscribirLinea(linea);
    z.ficheroSuperficies->EscribirLinea("ultimo");
    const uintmax_t enCurso = std::filesystem::file_size(dir + "R001.txt");
    z.CerrarFicheroSuperficies();
    const std::string cabecera = "Hora, Taire, Qequipo\n";
    const uintmax_t total = cabecera.size() + static_cast<uintmax_t>(pasos) + 7;
    EXPECT_EQ(std::filesystem::file_size(dir + "R001.txt"), total);
    // Written as it grows: at most a block was still held before the close.
    EXPECT_GE(enCurso + (1u << 16), total);
    std::ifstream f(dir + "R001.txt", std::ios::binary);
    f.seekg(-7, std::ios::end);
    std::string fin(7, '\0');
    f.read(&fin[0], 7);
    EXPECT_EQ(fin, "ultimo\n");
}

TEST(ZonaBalance, QuarvelPorCuartosDeHora) {
    // TIME-STEP 900: the surface file has a line for each quarter of every
    // hour, and the run reaches its results.
    const std::string dir = CarpetaTemporal("quarvel_balance_900");
    std::filesystem::create_directories(dir + "Temporal");
    std::string deck = CabeceraDeck(48, CabeceraPeriodosPorDefecto(), 900) + DeckCaja(Opciones());
    deck.replace(deck.find("CALCULATION-METHOD = INDIRECTO"), 30, "CALCULATION-METHOD = DIRECTO1");
    std::ofstream(dir + "caja.inp", std::ios::binary) << deck;
    const std::string bin = HALVORA_BIN_DIR;
    const SalidaProceso s =
        EjecutarQuarvel("#" + dir + "caja.inp," + bin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir + "caja.sal," +
                        bin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
    ASSERT_EQ(s.estado, 0) << s.texto;
    EXPECT_TRUE(std::filesystem::exists(dir + "caja.res"));
    std::ifstream f(dir + "R001.txt", std::ios::binary);
    std::vector<std::string> lineas;
    for (std::string l; std::getline(f, l);) lineas.push_back(l);
    ASSERT_EQ(lineas.size(), 1u + 48 * 4);
    for (size_t k = 1; k < lineas.size(); ++k) EXPECT_DOUBLE_EQ(std::stod(lineas[k]), 0.25 * static_cast<double>(k - 1));
}

TEST(ZonaBalance, FactoresDeSuperficiesGrises) {
    // Grey exchange factors of the box: black surfaces keep the area view
    // factors, which every pair shares alike both ways (A_i G_ij = A_j G_ji);
    // for grey ones what leaves a surface is absorbed somewhere, so the kept
    // diagonal 1 - G_ii equals the share the others take.
    for (float emisividad : {1.0f, 0.9f, 0.3f}) {
        Caja c(Opciones(), 24, true);
        c.entorno.e.global2.metodoCalculo = Global2::DIRECTO1;
        Zona& z = *c.zona;
        for (Elemento* e : z.elementos) e->emisividadInterior = emisividad;
        z.factoresForma.assign(z.elementos.size(), std::vector<float>(z.elementos.size(), 0.0f));
        z.MatrizFactoresForma();
        const size_t n = z.elementos.size();
        std::vector<float> area(n);
        double total = 0.0;
        for (size_t i = 0; i < n; ++i) total += area[i] = z.elementos[i]->areas[0];
        for (size_t i = 0; i < n; ++i) {
            double otros = 0.0;
            for (size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                otros += z.factoresForma[i][j];
                if (emisividad == 1.0f) {
                    EXPECT_NEAR(area[i] * z.factoresForma[i][j], area[j] * z.factoresForma[j][i], 1e-5 * total);
                }
            }
            EXPECT_NEAR(z.factoresForma[i][i], otros, 1e-4) << emisividad;
        }
    }
    // Two surfaces facing only each other are the parallel plates: from 1 to
    // 2, eps2 / (eps1 + eps2 - eps1 eps2) after every reflection.
    EntornoZonas entorno("grises", "");
    entorno.e.global2.metodoCalculo = Global2::DIRECTO1;
    Zona z;
    z.nombre = "\"Placas\"";
    z.numero = -1;
    ElementoPrueba a("\"A\"", 0, -1, 10.0f), b("\"B\"", 0, -1, 10.0f);
    a.emisividadInterior = 0.9f;
    b.emisividadInterior = 0.5f;
    z.elementos = {&a, &b};
    z.numElementos = 2;
    z.factoresForma.assign(2, std::vector<float>(2, 0.0f));
    z.MatrizFactoresForma();
    EXPECT_NEAR(z.factoresForma[0][1], 0.5 / (0.9 + 0.5 - 0.45), 1e-5);
    EXPECT_NEAR(z.factoresForma[1][0], 0.9 / (0.9 + 0.5 - 0.45), 1e-5);
    // A mirror-lined enclosure has no solution: fatal, naming the zone.
    a.emisividadInterior = b.emisividadInterior = 1e-12f;
    z.factoresForma.assign(2, std::vector<float>(2, 0.0f));
    const std::string m = MensajeFatal([&] { z.MatrizFactoresForma(); });
    EXPECT_NE(m.find("singular"), std::string::npos) << m;
    EXPECT_NE(m.find("\"Placas\""), std::string::npos) << m;
}

TEST(ZonaBalance, CuartosDeHoraComoHoras) {
    // TIME-STEP 900: four sub-steps an hour, the walls fitted to 15 minutes
    // and the boundaries moving on within the hour. Held at 20 °C with 0 °C
    // outside the box needs what it needs by the hour; floating under the
    // real weather its hourly air follows the hourly run's.
    double cargas[2], suelo[2];
    std::vector<float> aire[2];
    for (int p = 0; p < 2; ++p) {
        Opciones o;
        o.paso = p == 0 ? 3600 : 900;
        o.metodo = Global2::DIRECTO1;
        Caja c(o, 240, true);
        ASSERT_EQ(Zona::SubpasosBalance(), p == 0 ? 1 : 4);
        c.Calcular(2, 60.0f * 0.5f / 3600.0f);
        cargas[p] = -c.zona->cargaSistema.back();
        const double esperada = (kConductanciaCaja + gGlobal2->RoCpAire(0.0f) * 60.0 * 0.5 / 3600.0) * 20.0;
        EXPECT_NEAR(cargas[p], esperada, 0.02 * esperada) << o.paso;
        // On the ground the soil's slow history steps by the hour and stays
        // put: the load holds over the days as by the hour.
        Opciones terreno = o;
        terreno.sueloTerreno = true;
        Caja g(terreno, 24 * 30, true);
        g.Calcular(2, 0.0f);
        suelo[p] = -g.zona->cargaSistema.back();
        Opciones flota = o;
        flota.ventilador = "Cero";
        flota.ventana = 0.86f;
        Caja d(flota, 24 * 30, false);
        d.Calcular(2, 60.0f * 0.5f / 3600.0f);
        aire[p] = d.zona->temperaturaAire;
    }
    EXPECT_NEAR(cargas[1], cargas[0], 0.01 * cargas[0]);
    EXPECT_NEAR(suelo[1], suelo[0], 0.01 * suelo[0]);
    float peor = 0.0f, rango = 0.0f;
    for (size_t h = 24; h < aire[0].size(); ++h) {
        peor = std::max(peor, std::fabs(aire[0][h] - aire[1][h]));
        rango = std::max(rango, std::fabs(aire[0][h] - aire[0][24]));
    }
    EXPECT_GT(rango, 2.0f);
    EXPECT_LT(peor, 0.3f);
}

TEST(ZonaBalance, PeliculasExtremasComoLaRedDeSuperficies) {
    // The box with every face on the defaults' films, heated to 20 °C from
    // 7 to 23 h and let float at night, a year of real weather. Held steady
    // (0 °C outside) its six alike faces exchange no net long-wave, so the
    // load is A/(1/hc + 0.291 + 1/24.63) times 20 K whatever the long-wave;
    // over the year the surface heat balance, which takes its long-wave from
    // the emissivity (4σεT³, 5.71ε W/m²K at 20 °C), needs what the matrix
    // method needs with that film. A convective film of hundreds ties the
    // faces to the air: solved in turns, the night's air stayed about where
    // the evening left it, and the heat-balance method needed a fifth less.
    const char* objetos =
        "\"d-noche\" = DAY-SCHEDULE-PD\n VALUES = ( 10, &D, &D, &D, &D, &D, &D, 20, &D, &D, &D, &D, &D, &D, &D, &D, "
        "&D, &D, &D, &D, &D, &D, &D, 10 )\n ..\n"
        "\"s-noche\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-noche\" )\n ..\n"
        "\"Noche\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-noche\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n";
    const float lineal = 2.268e-7f * 293.15f * 293.15f * 293.15f;
    struct Caso {
        const char* nombre;
        float hc, emisividad;
    };
    const Caso casos[] = {{"HCINT 0.1", 0.1f, 0.9f},   {"HCINT 2.5", 2.5f, 0.9f},   {"HCINT 1000", 1000.0f, 0.9f},
                          {"EMISIVIDAD 0", 2.5f, 0.0f}, {"EMISIVIDAD 0.2", 2.5f, 0.2f}, {"EMISIVIDAD 1", 2.5f, 1.0f}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Opciones o;
        o.techoPorDefecto = true;
        o.hc = caso.hc;
        o.hr = lineal * caso.emisividad;
        o.emisividad = caso.emisividad;
        o.objetos = objetos;
        {
            Caja c(o, 24 * 20, true);
            c.Calcular(2, 0.0f);
            const double esperada = kAreaCaja / (1.0 / caso.hc + 0.291 + 1.0 / 24.63) * 20.0;
            EXPECT_NEAR(-c.zona->cargaSistema.back(), esperada, 0.01 * esperada);
        }
        o.consignaCalefaccion = "Noche";
        // A double glazing towards the sun, whose cold glass and sunlit
        // floor the long-wave exchange evens out.
        o.ventana = 0.7f;
        o.ventanaNorte = true;
        o.conductanciaVidrio = 2.0f;
        double anual[2];
        for (int metodo = 1; metodo < 3; ++metodo) {
            Caja c(o, 8760, false);
            c.Calcular(metodo, 60.0f * 0.5f / 3600.0f);
            anual[metodo - 1] = -c.Suma();
            for (float t : c.zona->temperaturaAire) ASSERT_TRUE(std::isfinite(t));
        }
        EXPECT_GT(anual[0], 0.0);
        EXPECT_NEAR(anual[1], anual[0], 0.01 * anual[0]);
    }
}

TEST(ZonaBalance, FlotaComoElMetodoMatricial) {
    // System off under the real weather: the air floats, and the iterated
    // surface and air balance settles where the matrix method's exact
    // solve of the same linear balance lands, hour by hour, give or take
    // the hourly films the surface balance takes.
    Opciones o;
    o.ventilador = "Cero";
    o.ventana = 0.86f;
    std::vector<float> t[2];
    for (int metodo = 1; metodo < 3; ++metodo) {
        Caja c(o, 24 * 60, false);
        c.Calcular(metodo, 60.0f * 0.5f / 3600.0f);
        t[metodo - 1] = c.zona->temperaturaAire;
        EXPECT_EQ(*std::max_element(c.zona->cargaSistema.begin(), c.zona->cargaSistema.end()), 0.0f);
        EXPECT_EQ(*std::min_element(c.zona->cargaSistema.begin(), c.zona->cargaSistema.end()), 0.0f);
    }
    float peor = 0.0f, rango = 0.0f;
    for (size_t h = 0; h < t[0].size(); ++h) {
        peor = std::max(peor, std::fabs(t[0][h] - t[1][h]));
        rango = std::max(rango, std::fabs(t[0][h] - t[0][0]));
    }
    EXPECT_GT(rango, 2.0f);
    EXPECT_LT(peor, 0.05f);
}

TEST(ZonaMatricial, MueblesPesadosFlotanComoElMetodoMatricial) {
    // Furniture of 1e4 kg/m² in the box on the ground, its window in the
    // sun, its system off for a year of real weather. The furniture's heat
    // leaves by the zone's steady conductance, over thousands of hours; the
    // weighting factors hold that as the small sum of coefficients as large
    // as the furniture's capacity, and the air then follows the matrix
    // method's hour by hour (within 1.1 K on the year's mean and 3.4 K at
    // worst when single-precision rounding stands in for the conductance).
    Opciones o;
    o.masa = 1e4f;
    o.ventana = 0.86f;
    o.sueloTerreno = true;
    o.ventilador = "Cero";
    std::vector<float> t[2];
    for (int metodo = 0; metodo < 2; ++metodo) {
        Caja c(o, 8760, false);
        c.Calcular(metodo, 60.0f * 0.5f / 3600.0f);
        t[metodo] = c.zona->temperaturaAire;
    }
    double peor = 0.0, media = 0.0, rango = 0.0;
    for (size_t h = 0; h < t[0].size(); ++h) {
        const double d = static_cast<double>(t[0][h]) - t[1][h];
        peor = std::max(peor, std::fabs(d));
        media += d / static_cast<double>(t[0].size());
        rango = std::max(rango, std::fabs(static_cast<double>(t[1][h]) - t[1][0]));
    }
    EXPECT_GT(rango, 5.0);
    EXPECT_LT(std::fabs(media), 0.05);
    EXPECT_LT(peor, 0.3);
}

TEST(ZonaBalance, MurosFielesConPasosCortos) {
    // A wall of the box (25 cm of brick between mortar and plaster, 0.291
    // m²K/W face to face) with face 1 held 1 K above face 2 from rest: at
    // every sub-hourly step the heat-balance method accepts, the flux out of
    // each face stays finite and no larger than the first step's, and
    // settles at the wall's U (in through face 1, out through face 2) well
    // within the 100 hours it is given (the wall's time constant is some
    // 4 h). The transfer functions once fitted to these steps lost the U
    // (300 s) or grew without bound (150 s and below).
    const double u = 1.0 / 0.291;
    for (int paso : {900, 300, 150, 60, 7}) {
        SCOPED_TRACE(paso);
        Opciones o;
        o.paso = paso;
        o.metodo = Global2::DIRECTO1;
        Caja c(o, 24, true);
        Elemento& e = *c.zona->elementos[0];
        ASSERT_EQ(e.nombre, "\"Sur\"");
        e.IniciarHistoria(0.0f, 0.0f);
        const int pasos = Global1::Redondear(100.0f * 3600.0f / gGlobal2->pasoTiempo);
        double qa = 0, qb = 0, mayor = 0;
        for (int t = 0; t < pasos; ++t) {
            float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
            e.TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
            qa = x0 * 1.0f + ha;
            qb = y0 * 1.0f + hb;
            if (t == 0) mayor = std::fabs(qa);
            ASSERT_TRUE(std::isfinite(qa) && std::isfinite(qb)) << t;
            ASSERT_LE(std::fabs(qa), mayor * 1.0001) << t;
            ASSERT_LE(std::fabs(qb), mayor * 1.0001) << t;
            e.AvanzarHistoriaInversa(1.0f, 0.0f);
        }
        EXPECT_NEAR(-qa, u, 2e-3 * u);
        EXPECT_NEAR(qb, u, 2e-3 * u);
    }
}

TEST(ZonaBalance, CajaPermanenteConPasosCortos) {
    // Held at 20 °C with 0 °C outside and 0.5 air changes, at sub-steps of
    // 5 minutes, a minute and 7 s the box needs (K + ρc·V̇)·ΔT, as by the
    // hour: the sub-steps' balance closes on the same steady network.
    const float caudal = 60.0f * 0.5f / 3600.0f;
    for (int paso : {300, 60, 7}) {
        SCOPED_TRACE(paso);
        Opciones o;
        o.paso = paso;
        o.metodo = Global2::DIRECTO1;
        Caja c(o, 72, true);
        c.Calcular(2, caudal);
        const Zona& z = *c.zona;
        const size_t ultima = z.cargaSistema.size() - 1;
        const double esperada = (kConductanciaCaja + gGlobal2->RoCpAire(0.0f) * caudal) * 20.0;
        EXPECT_NEAR(z.temperaturaAire[ultima], 20.0f, 1e-3);
        EXPECT_NEAR(-z.cargaSistema[ultima], esperada, 0.02 * esperada);
        for (float q : z.cargaSistema) ASSERT_TRUE(std::isfinite(q));
    }
}
