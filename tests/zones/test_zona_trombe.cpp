// A zone with a Trombe wall under the weighting-factor method: the vents of
// each hour, the coupling passes and their stop, the wall's gain counted
// once, a heating season of the sunny north-facing (southern hemisphere)
// wall against its closed channel and a plain wall, the other methods'
// refusal, and Quarvel running such a deck to its results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "Global2.h"
#include "MuroTrombe.h"
#include "PostProceso.h"
#include "Proceso.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

namespace {

const char* const kConstruccion = "Muro de ladrillo macizo revocado";

struct OpcionesTrombe {
    // "TROMBE-WALL", or "EXTERIOR-WALL" for the plain wall in its place.
    std::string objeto = "TROMBE-WALL";
    // AIR-FLOW-RATE in m³/h; 0 leaves the keyword out (a closed channel).
    float caudal = 300.0f;
    std::string tipo = "IN-IN";
    std::string metodo = "INDIRECTO";
};

// One space 5 m x 4 m x 3 m held between 20 °C and 30 °C by a system that
// runs every hour, two people in it from 8 h to 17 h. Its north wall (the
// sunny one at latitude -34.9) is the Trombe wall: the catalogue's solid
// brick behind single clear glazing, ABSORPTANCE 0.9; the other walls, the
// roof and the floor over outdoor air are the same brick. Heating months May
// to September; cooling months (January, February, December) are outside
// the heating season.
std::string CuerpoTrombe(const OpcionesTrombe& o) {
    std::string norte;
    if (o.objeto == "TROMBE-WALL") {
        norte = "\"Norte\" = TROMBE-WALL\n   GLASS-TYPE = \"Vidrio\"\n   CONSTRUCTION = \"" + std::string(kConstruccion) +
                "\"\n   ABSORPTANCE = 0.9\n   LOCATION = SPACE-V3\n   TYPE-TROMBE = " + o.tipo + "\n" +
                (o.caudal > 0.0f ? "   AIR-FLOW-RATE = " + std::to_string(o.caudal) + "\n" : std::string()) + "   ..\n";
    } else {
        norte = "\"Norte\" = EXTERIOR-WALL\n   CONSTRUCTION = \"" + std::string(kConstruccion) +
                "\"\n   ABSORPTANCE = 0.9\n   LOCATION = SPACE-V3\n   ..\n";
    }
    auto muro = [](const std::string& tipo, const std::string& nombre, const std::string& ubicacion) {
        return "\"" + nombre + "\" = " + tipo + "\n   CONSTRUCTION = \"" + kConstruccion + "\"\n   LOCATION = " +
               ubicacion + "\n   ..\n";
    };
    return "\"Vidrio\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.86\n"
                       "   GLASS-CONDUCTANCE = 5.7\n   ..\n"
                       "\"Uso\" = SPACE-CONDITIONS\n   TEMPERATURE = 20\n   PEOPLE-SCHEDULE = \"Jornada\"\n"
                       "   NUMBER-OF-PEOPLE = 2\n   PEOPLE-HG-SENS = 70\n   PEOPLE-HG-LAT = 45\n   ..\n"
                       "\"Sis\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"Veinte\"\n   COOL-TEMP-SCH = \"Treinta\"\n"
                       "   FAN-SCHEDULE = \"Uno\"\n   HEATING-SCHEDULE = \"Uno\"\n   COOLING-SCHEDULE = \"Uno\"\n"
                       "   MAX-HEAT-RATE = 1000000\n   MAX-COOL-RATE = -1000000\n   ..\n"
                       "\"Planta\" = FLOOR\n   POLYGON = \"P\"\n   SPACE-HEIGHT = 3\n   ..\n"
                       "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 4 )\n   V4 = ( 0, 4 )\n   ..\n"
                       "\"Caja\" = SPACE\n   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"Sis\"\n"
                       "   POLYGON = \"P\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 3\n   ..\n" +
                       muro("EXTERIOR-WALL", "Sur", "SPACE-V1") + muro("EXTERIOR-WALL", "Este", "SPACE-V2") + norte +
                       muro("EXTERIOR-WALL", "Oeste", "SPACE-V4") + muro("ROOF", "Techo", "TOP") +
                       muro("EXTERIOR-WALL", "Suelo", "BOTTOM");
}

// The whole deck, with the method of the options.
std::string DeckTrombe(const OpcionesTrombe& o, int horas) {
    std::string deck = CabeceraDeck(horas) + CuerpoTrombe(o);
    deck.replace(deck.find("CALCULATION-METHOD = INDIRECTO"), 30, "CALCULATION-METHOD = " + o.metodo);
    return deck;
}

// The deck's building under the zone C weather.
struct CajaTrombe {
    CajaTrombe(const OpcionesTrombe& o, int horas) : entorno("trombe", CuerpoTrombe(o), horas, 0) {
        EntornoCalculo& e = entorno.e;
        e.global2.metodoCalculo = o.metodo == "INDIRECTO"   ? Global2::INDIRECTO
                                  : o.metodo == "MATRICIAL" ? Global2::MATRICIAL
                                  : o.metodo == "DIRECTO"   ? Global2::DIRECTO
                                                            : Global2::DIRECTO1;
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        Directorios::Instancia()->PonerDirectorio("Res", CarpetaTemporal(std::string("trombe_res_") + t->name()));
        e.CrearExcitacion(true, std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
        gEdificio = nullptr;
        edificio = std::make_unique<Edificio>(*e.lector);
        gEdificio = edificio.get();
        e.excitacion->CalcularExcitaciones(true);
        zona = edificio->zonas[0];
        for (Elemento* el : edificio->elementos)
            if (el->nombre == "\"Norte\"") norte = el;
    }
    ~CajaTrombe() { gEdificio = nullptr; }
    // The zone ready for its hourly steps without the building's loop: the
    // deck's air flows and the weighting-factor preparation.
    Zona::Caudales& Preparar() {
        Zona::Caudales& q = edificio->caudales[0];
        zona->CaudalesInfiltracion(q, -1.0f);
        zona->PonerRenovaciones(0.0f);
        zona->CaudalesVentilacion(static_cast<int32_t>(zona->temperaturaAire.size()), q);
        zona->PrepararCalculo();
        return q;
    }
    // The exterior wall's series of incident sun on the north wall.
    const SeriesExcitacion& Exterior() const {
        const SeriesExcitacion* x = entorno.e.excitacion->Cache(norte->codigos[0]);
        EXPECT_NE(x, nullptr);
        return *x;
    }
    EntornoZonas entorno;
    std::unique_ptr<Edificio> edificio;
    Zona* zona = nullptr;
    Elemento* norte = nullptr;
};

// A Trombe wall stand-in for the coupling loop: its gain per m² of each
// pass comes from a list, over and over, and it counts what the
// zone asks of it.
class TrombeDoble : public ElementoPrueba {
public:
    TrombeDoble(int32_t zona, std::vector<float> lista)
        : ElementoPrueba("\"Doble\"", 0, zona, 10.0f, kSubtipoNinguno, true), ganancias(std::move(lista)) {}
    void FijarExcitacionExterior(int32_t) override { ++excitaciones; }
    void PasoHorarioTrombe(int32_t, float* salida, float tz) override {
        temperaturasZona.push_back(tz);
        *salida = tz;
    }
    void PonderarGanancias(int32_t, int32_t, float*, int32_t, float*, float, int32_t, float*, int32_t, float*, float,
                           float, uint8_t, int32_t) override {
        ++ponderaciones;
    }
    void PonderarGananciasHorario(int32_t, int32_t, float*, int32_t, float**, float, int32_t, float*, int32_t, float**,
                                  float, float, uint8_t, int32_t) override {
        ++ponderaciones;
    }
    void GananciaHoraTrombe(int32_t, float* g, float, float) override {
        *g = ganancias[llamadas % ganancias.size()];
        ++llamadas;
    }
    std::vector<float> ganancias;
    size_t llamadas = 0;
    int excitaciones = 0, ponderaciones = 0;
    std::vector<float> temperaturasZona;
};

// Heating of the run's heating months (May to September), kWh; the system's
// negative loads are heating.
double CalefaccionInvierno(const Zona& z) {
    double q = 0.0;
    for (size_t h = 0; h < z.cargaSistema.size(); ++h)
        if (gGlobal2->EsMesCalefaccion(static_cast<int32_t>(h)) && z.cargaSistema[h] < 0.0f) q -= z.cargaSistema[h];
    return q / 1000.0;
}

}  // namespace

TEST(ZonaTrombe, PasadasHastaQueLaCargaSeAsienta) {
    struct Caso {
        const char* nombre;
        std::vector<std::vector<float>> ganancias;  // per stand-in wall, W/m² of each pass
        int pasadas;
    };
    const Caso casos[] = {
        // A gain that never settles: the loop gives up after ten passes.
        {"oscila", {{50.0f, -50.0f}}, 10},
        // A steady gain moves the load once; the second pass finds it still.
        {"constante", {{30.0f}}, 2},
        // A wall that gives nothing: the first pass leaves the load as it was.
        {"nula", {{0.0f}}, 1},
        // Two walls: each adds its own gain.
        {"dos muros", {{30.0f}, {20.0f}}, 2},
    };
    for (const Caso& k : casos) {
        OpcionesTrombe o;
        o.objeto = "EXTERIOR-WALL";
        CajaTrombe c(o, 48);
        Zona& z = *c.zona;
        Zona::Caudales& q = c.Preparar();
        std::vector<std::unique_ptr<TrombeDoble>> dobles;
        for (const auto& g : k.ganancias) {
            dobles.push_back(std::make_unique<TrombeDoble>(z.numero, g));
            z.elementos.push_back(dobles.back().get());
        }
        float desviacion = 0.0f;
        for (int32_t h = 0; h < 30; ++h) {
            for (auto& d : dobles) d->llamadas = 0;
            z.PasoHoraFactores(true, h, 1, q, &desviacion, false);
            desviacion = z.desviacionTemperatura[static_cast<size_t>(h)];
            ASSERT_EQ(z.pasadasTrombe, k.pasadas) << k.nombre << " hour " << h;
            double suma = 0.0;
            for (auto& d : dobles) {
                EXPECT_EQ(d->llamadas, static_cast<size_t>(k.pasadas)) << k.nombre;
                suma += d->ganancias[(d->llamadas - 1) % d->ganancias.size()] * 10.0;
            }
            // The hour's load is the load without the walls plus every wall's
            // gain of the last pass over its 10 m², once.
            EXPECT_NEAR(z.cargaReferencia[static_cast<size_t>(h)], z.cargaAntesTrombe + suma, 1e-3) << k.nombre;
        }
        for (auto& d : dobles) {
            // Each hour selects the wall's excitation once and weights it in
            // every pass; every pass steps it at the zone's air temperature
            // of that pass's thermostat.
            EXPECT_EQ(d->excitaciones, 30) << k.nombre;
            EXPECT_EQ(d->ponderaciones, 30 * k.pasadas) << k.nombre;
            EXPECT_EQ(d->temperaturasZona.size(), static_cast<size_t>(30 * k.pasadas)) << k.nombre;
            EXPECT_FLOAT_EQ(d->temperaturasZona.back(), z.temperaturaAire[29]) << k.nombre;
        }
    }
}

TEST(ZonaTrombe, VentilasSoloConGenteEnTemporadaDeCalefaccion) {
    // The run starts on 1 January; the cooling months (January, February,
    // December) are outside the heating season; people from 8 h to 17 h.
    struct Caso {
        const char* nombre;
        int32_t hora;
        float fraccion;
    };
    const Caso casos[] = {
        {"15 January, noon: cooling month", 14 * 24 + 12, 0.0f},
        {"4 July, noon", 185 * 24 + 12, 1.0f},
        {"4 July, 3 h: nobody in", 185 * 24 + 3, 0.0f},
        {"15 March, noon: heating season, no heating month", 73 * 24 + 12, 1.0f},
        {"15 December, 10 h: cooling month", 348 * 24 + 10, 0.0f},
    };
    OpcionesTrombe o;
    o.tipo = "OUT-IN";
    CajaTrombe c(o, 8760);
    Zona& z = *c.zona;
    Zona::Caudales& q = c.Preparar();
    const float canal = 300.0f / 3600.0f;  // m³/s through the channel
    for (const Caso& k : casos) {
        const size_t h = static_cast<size_t>(k.hora);
        c.norte->fraccionCaudalTrombe[h] = 0.5f;
        z.VentilasTrombe(k.hora);
        EXPECT_EQ(c.norte->fraccionCaudalTrombe[h], k.fraccion) << k.nombre;
        // OUT-IN: the air the open channel draws in is no longer plain
        // outdoor air.
        for (float fila : {0.2f, 0.05f}) {
            q[0][h] = fila;
            z.CaudalCanalesTrombe(k.hora, q);
            EXPECT_NEAR(q[0][h], std::max(0.0f, fila - k.fraccion * canal), 1e-6) << k.nombre << " " << fila;
        }
    }
    // The building's loop opens and closes them the same way.
    c.edificio->Calcular(false);
    for (const Caso& k : casos)
        EXPECT_EQ(c.norte->fraccionCaudalTrombe[static_cast<size_t>(k.hora)], k.fraccion) << k.nombre;
}

TEST(ZonaTrombe, FactoresBaseSinLaConduccionDelMuro) {
    // The built-in factors' g0 is 9.54 A + UA of the exterior envelope. The
    // Trombe wall's conduction answers the zone's air in its own passes, so
    // only the other five brick surfaces (79 m²) count: UA = ΣA / (1/hce +
    // R + 1/(hci + hri)), R = 0.291 m²K/W of the catalogue's brick.
    for (const char* objeto : {"TROMBE-WALL", "EXTERIOR-WALL"}) {
        OpcionesTrombe o;
        o.objeto = objeto;
        CajaTrombe c(o, 48);
        Zona& z = *c.zona;
        c.Preparar();
        z.InstalarFactoresBase();
        const ValoresPorDefecto& d = *gValoresPorDefecto;
        const double area = std::string(objeto) == "TROMBE-WALL" ? 79.0 : 94.0;
        const double ua = area / (1.0 / d.HCEXT + 0.291 + 1.0 / (d.HCINT + d.HRINT));
        EXPECT_NEAR(z.gBase[0] - 9.54 * 20.0, ua, 0.01 * ua) << objeto;
    }
}

TEST(ZonaTrombe, TemporadaConVentilasYMasaContraCanalCerradoYMuroLiso) {
    // The same box over a year, heating measured in its heating months (May
    // to September): the north wall as a Trombe wall with its vents moving
    // 300 m³/h, the same Trombe wall with a closed channel, and a plain wall
    // of the same brick.
    struct Resultado {
        double calefaccion = 0.0, canal = 0.0, incidente = 0.0, gradosHora = 0.0;
        // The north wall's net in the post-processor's heating table, Wh/m².
        double tablaNorte = 0.0;
    };
    auto correr = [](const OpcionesTrombe& o) {
        CajaTrombe c(o, 8760);
        c.edificio->Calcular(false);
        Resultado r;
        {
            const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
            PostproNBE p;
            p.EscribirResultados(CarpetaTemporal(std::string("trombe_post_") + t->name()) + "trombe.res");
            const auto& el = c.zona->elementos;
            const size_t k = static_cast<size_t>(std::find(el.begin(), el.end(), c.norte) - el.begin());
            EXPECT_LT(k, p.elementosCalefaccion.size());
            if (k < p.elementosCalefaccion.size()) r.tablaNorte = p.elementosCalefaccion[k].Neto();
        }
        r.calefaccion = CalefaccionInvierno(*c.zona);
        const SeriesExcitacion& x = c.Exterior();
        const auto* t = dynamic_cast<const MuroTrombe*>(c.norte);
        for (int32_t h = 0; h < 8760; ++h) {
            if (!gGlobal2->EsMesCalefaccion(h)) continue;
            const size_t i = static_cast<size_t>(h);
            r.incidente += x.directa[i] + x.difusa[i];
            r.gradosHora += std::max(0.0f, 20.0f - x.temperaturaSeca[i]);
            if (t) r.canal += t->CalorCanalEspacio(h, c.zona->temperaturaAire[i]);
        }
        r.canal /= 1000.0;
        r.incidente /= 1000.0;  // kWh/m²
        // The components of every hour still add up to its system load.
        const Zona& z = *c.zona;
        for (size_t h = 0; h < z.cargaSistema.size(); ++h) {
            const float q = z.cargaSistema[h];
            EXPECT_NEAR(z.resumenHorario.cargaHoraria[h], std::fabs(q) < 0.001f ? 0.0f : q,
                        1e-3f * std::max(1.0f, std::fabs(q)))
                << "hour " << h;
        }
        return r;
    };
    OpcionesTrombe abierto, cerrado, liso;
    cerrado.caudal = 0.0f;
    liso.objeto = "EXTERIOR-WALL";
    const Resultado a = correr(abierto), b = correr(cerrado), p = correr(liso);
    const double area = 15.0;  // the north wall, 5 m x 3 m

    // Hand estimate of the sun the wall absorbs: some 470 kWh/m² reach the
    // north wall from May to September (zone C weather, computed below from
    // the wall's own series); single clear glazing of shading coefficient
    // 0.86 passes τ ≈ 0.86 x 0.87 ≈ 0.75 at normal incidence (less at the
    // winter sun's incidence), the wall absorbs α = 0.9 of it (glass-wall
    // reflections add 1 %), the glass itself some 8 %: at most 0.76 of the
    // incident sun is absorbed by the glazing and the wall, about 5,400 kWh.
    const double absorbido = 0.76 * a.incidente * area;
    EXPECT_GT(a.incidente, 400.0);
    EXPECT_LT(a.incidente, 550.0);

    // The vents lower the heating, by less than the heat their air brings in
    // (the coupling adds the channel's gain once), which the absorbed sun
    // bounds.
    const double ventilas = b.calefaccion - a.calefaccion;
    EXPECT_GT(ventilas, 0.0);
    EXPECT_LE(ventilas, a.canal);
    EXPECT_LT(a.canal, absorbido);
    // Most of what the vents deliver in the heating months replaces heating:
    // the box needs heat in nearly every hour of them.
    EXPECT_GT(ventilas, 0.5 * a.canal);
    // The post-processor's table credits the wall with its channel's air:
    // the open channel cools the wall, so its conduction alone would show
    // less gain than the closed one's.
    EXPECT_GT(a.tablaNorte - b.tablaNorte, 0.5 * ventilas * 1000.0 / area);

    // Against a plain wall the Trombe wall saves at most the sun it absorbs
    // plus the plain wall's whole conduction loss, U A Σ(20 - Te) with U =
    // 1/(1/hci + 0.291 + 1/he) ≈ 2.2 W/m²K, about 1,000 kWh. Vented Trombe
    // walls are reported to turn some 15 % to 35 % of the incident sun into
    // useful heat; the bounds here are wider.
    const double perdidaLiso = 2.2 * area * a.gradosHora / 1000.0;
    const double ahorro = p.calefaccion - a.calefaccion;
    EXPECT_GT(b.calefaccion, a.calefaccion);
    EXPECT_GT(p.calefaccion, b.calefaccion);
    EXPECT_LT(ahorro, absorbido + perdidaLiso);
    EXPECT_GT(ahorro / (a.incidente * area), 0.05);
    EXPECT_LT(ahorro / (a.incidente * area), 0.40);
    std::printf("heating May-September: vents %.0f kWh, closed channel %.0f kWh, plain wall %.0f kWh; "
                "channel air %.0f kWh; incident %.0f kWh/m2; north wall in the heating table %.1f / %.1f kWh/m2\n",
                a.calefaccion, b.calefaccion, p.calefaccion, a.canal, a.incidente, a.tablaNorte / 1000.0,
                b.tablaNorte / 1000.0);
}

TEST(ZonaTrombe, OtrosMetodosRechazanElMuroNombrandoElEspacio) {
    for (const char* metodo : {"MATRICIAL", "DIRECTO1", "DIRECTO"}) {
        OpcionesTrombe o;
        o.metodo = metodo;
        CajaTrombe c(o, 48);
        const std::string m = MensajeFatal([&] { c.edificio->Calcular(false); });
        EXPECT_NE(m.find("muro Trombe \"Norte\" en el espacio \"Caja\""), std::string::npos) << metodo << ": " << m;
        EXPECT_NE(m.find(std::string("CALCULATION-METHOD")), std::string::npos) << metodo << ": " << m;
        EXPECT_NE(m.find(std::string(" ") + metodo + " "), std::string::npos) << metodo << ": " << m;
    }
}

namespace {

SalidaProceso QuarvelTrombe(const std::string& dir, const OpcionesTrombe& o, int horas) {
    std::filesystem::create_directories(dir + "Temporal");
    std::ofstream(dir + "trombe.inp", std::ios::binary) << DeckTrombe(o, horas);
    const std::string bin = HALVORA_BIN_DIR;
    return EjecutarQuarvel("#" + dir + "trombe.inp," + bin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir +
                           "trombe.sal," + bin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
}

}  // namespace

TEST(ZonaTrombe, QuarvelCalculaLaCasaConMuroTrombe) {
    const std::string dir = CarpetaTemporal("quarvel_trombe");
    const SalidaProceso s = QuarvelTrombe(dir, OpcionesTrombe(), 8760);
    ASSERT_EQ(s.estado, 0) << s.texto;
    EXPECT_NE(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
    EXPECT_TRUE(std::filesystem::exists(dir + "trombe.res"));

    // The matrix method stops before any hour, naming the wall's space.
    const std::string otro = CarpetaTemporal("quarvel_trombe_matricial");
    OpcionesTrombe o;
    o.metodo = "MATRICIAL";
    const SalidaProceso m = QuarvelTrombe(otro, o, 100);
    EXPECT_EQ(m.estado, 3) << m.texto;
    EXPECT_NE(m.texto.find("Se ha producido un error"), std::string::npos) << m.texto;
    EXPECT_NE(m.texto.find("en el espacio \"Caja\""), std::string::npos) << m.texto;
    EXPECT_FALSE(std::filesystem::exists(otro + "trombe.res"));
}
