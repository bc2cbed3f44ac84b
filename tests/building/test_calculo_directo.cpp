// The direct-method run: a box held at 20 °C against constant cold outdoor
// air, and Quarvel's direct runs as a process with their files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CondicionesSistemas.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "../zones/EntornoZonas.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "Paralelo.h"
#include "Proceso.h"
#include "WaterPondSurface.h"
#include "ZonaDirecta.h"

namespace {

std::string Muro(const std::string& tipo, const std::string& nombre, const std::string& ubicacion) {
    return "\"" + nombre + "\" = " + tipo + "\n   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n   LOCATION = " +
           ubicacion + "\n   ..\n";
}

// One space 5 m x 4 m x 3 m, all six faces of one construction over
// outdoor air, heated to 20 °C by an ideal system that always runs. The roof
// is given the walls' inside films (a roof takes those of upward heat flow
// by default), so that the six faces stay alike.
std::string DeckCaja(const std::string& metodo = "SISTEMA-IDEAL") {
    return "\"Uso\" = SPACE-CONDITIONS\n   TEMPERATURE = 20\n   ..\n"
           "\"Sis\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"Veinte\"\n   COOL-TEMP-SCH = \"Treinta\"\n"
           "   FAN-SCHEDULE = \"Uno\"\n   HEATING-SCHEDULE = \"Uno\"\n   MAX-HEAT-RATE = 1000000\n"
           "   ZONAL-ZONE-METHOD = " + metodo + "\n   ..\n"
           "\"Planta\" = FLOOR\n   POLYGON = \"P\"\n   SPACE-HEIGHT = 3\n   ..\n"
           "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 4 )\n   V4 = ( 0, 4 )\n   ..\n"
           "\"Caja\" = SPACE\n   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"Sis\"\n   POLYGON = \"P\"\n"
           "   LOCATION = FLOOR-V1\n   HEIGHT = 3\n   ..\n" +
           Muro("EXTERIOR-WALL", "Sur", "SPACE-V1") + Muro("EXTERIOR-WALL", "Este", "SPACE-V2") +
           Muro("EXTERIOR-WALL", "Norte", "SPACE-V3") + Muro("EXTERIOR-WALL", "Oeste", "SPACE-V4") +
           Muro("ROOF", "Techo", "TOP\n   HCINT = 2.5\n   HRINT = 5.13") + Muro("EXTERIOR-WALL", "Suelo", "BOTTOM");
}

std::string Cabecera(const std::string& programa, const std::string& periodos, int horas) {
    return "CALCULATION-METHOD = DIRECTO\nPROGRAM = " + programa + "\nLATITUDE = -34.9\nTIME-STEP = 3600\n"
           "NUM-HORAS = " + std::to_string(horas) + "\n" + periodos +
           "\"d-uno\" = DAY-SCHEDULE-PD\n VALUES = ( 1, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"d-veinte\" = DAY-SCHEDULE-PD\n VALUES = ( 20, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"d-treinta\" = DAY-SCHEDULE-PD\n VALUES = ( 30, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"s-uno\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-uno\" )\n ..\n"
           "\"s-veinte\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-veinte\" )\n ..\n"
           "\"s-treinta\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-treinta\" )\n ..\n"
           "\"Uno\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-uno\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"Veinte\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-veinte\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"Treinta\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-treinta\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n";
}

// The supply of the zonal room: a round inlet of 0.1 m at mid-width of the
// south wall, 2.4 m high, 1 m/s at t0 (°C); a 0.2 m square outlet in the
// north wall.
std::string ChorroZonal(const std::string& t0) {
    return "   FLOW/AREA = 3\n   THROTTLING-RANGE = 2\n   INLET-WALL = SOUTH\n   INLET-X = 2.5\n   INLET-Y = 2.4\n"
           "   INLET-SHAPE = ROUND\n   INLET-DIAMETER = 0.1\n   INLET-V0 = 1\n   INLET-T0 = " + t0 + "\n"
           "   OUTLET-WALL = NORTH\n   OUTLET-X = 1.2\n   OUTLET-Y = 1.3\n   OUTLET-SHAPE = SQUARE\n"
           "   OUTLET-X-DIMENSION = 0.2\n   OUTLET-Y-DIMENSION = 0.2\n";
}

// Light walls: every face of the box a painted 5 cm board that emits a
// pollutant.
const char* const kTableroPintado =
    "\"Aire\" = POLLUTANT-CONDITIONS\n POLLUTANT-LIST = ( \"HCHO\" )\n DIFFUSIVITY-ON-AIR = ( 1e-5 )\n ..\n"
    "\"Tablero\" = MATERIAL\n TYPE = PROPERTIES\n CONDUCTIVITY = 0.15\n THICKNESS = 0.05\n DENSITY = 600\n"
    " SPECIFIC-HEAT = 1600\n POROSITY = 0.4\n TORTUOSITY = 3\n ..\n"
    "\"Capas\" = LAYERS\n MATERIAL = ( \"Tablero\" )\n ..\n"
    "\"Pintado\" = CONSTRUCTION\n TYPE = LAYERS\n LAYERS = \"Capas\"\n SURFACE-COATING = \"Pintura\"\n ..\n"
    "\"Pintura\" = SURFACE-COATING\n EMMI-POLLUTANT = ( \"HCHO\" )\n EMMI-RATE = ( 3.6e5 )\n ..\n"
    "\"HCHO\" = PARTITION-COEFFICIENT\n \"Tablero\" = 0.01\n ..\n";

std::string Pintada(std::string caja) {
    const std::string muro = "Muro de ladrillo macizo revocado";
    for (size_t p = caja.find(muro); p != std::string::npos; p = caja.find(muro)) caja.replace(p, muro.size(), "Pintado");
    return kTableroPintado + caja;
}

const std::string kBin = HALVORA_BIN_DIR;

SalidaProceso Ejecutar(const std::string& dir, const std::string& deck) {
    std::filesystem::create_directories(dir + "Temporal");
    std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
    const std::string biblioteca = kBin + "/Libreria/Ostrel/";
    const std::string clima = kBin + "/Libreria/Meteorologia/ZONA_C.MET2";
    return EjecutarQuarvel("#" + dir + "casa.inp," + clima + ",," + dir + "casa.sal," + biblioteca +
                           "tablas(ccte).dat," + dir + "Temporal/marca.txt");
}

// A direct-method building read from the deck under the zone C weather, for
// the run's hours and heating and cooling months.
struct EdificioDirecto {
    EdificioDirecto(const std::string& nombre, const std::string& deck, int horas, const std::string& periodos,
                    int paso = 3600)
        : entorno(nombre, deck, horas, 0, periodos, paso) {
        EntornoCalculo& e = entorno.e;
        e.global2.metodoCalculo = Global2::DIRECTO;
        Directorios::Instancia()->PonerDirectorio("Res", CarpetaTemporal(nombre + "_res"));
        e.CrearExcitacion(true, std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
        gEdificio = nullptr;
        edificio = std::make_unique<Edificio>(*e.lector);
        gEdificio = edificio.get();
    }
    ~EdificioDirecto() { gEdificio = nullptr; }
    EntornoZonas entorno;
    std::unique_ptr<Edificio> edificio;
};

std::vector<std::string> Lineas(const std::string& ruta) {
    std::istringstream s(LeerFicheroEntero(ruta));
    std::vector<std::string> l;
    for (std::string x; std::getline(s, x);) l.push_back(x);
    return l;
}

// Every zonal step of a direct run (from hour 96 on, the zonal model's
// first) leaves the room's air between the coldest and the warmest of its
// surfaces and its supply: the files hold `numeroPasos` steps.
void AireEntreSuperficiesEImpulsion(const std::string& dir, double impulsion, size_t numeroPasos) {
    const std::vector<std::string> pasos = Lineas(dir + "Temporal/Pasos001.txt");
    const std::vector<std::string> caras = Lineas(dir + "Temporal/Superficies001.txt");
    ASSERT_EQ(pasos.size(), numeroPasos);
    ASSERT_EQ(caras.size(), pasos.size());
    for (size_t h = 96; h < pasos.size(); ++h) {
        std::istringstream l(pasos[h]), t(caras[h]);
        double instante = 0.0, hora = 0.0, aire = 0.0, v = 0.0;
        l >> instante >> hora >> aire;
        double frio = impulsion, calido = impulsion;
        while (t >> v) {
            frio = std::min(frio, v);
            calido = std::max(calido, v);
        }
        EXPECT_GE(aire, frio - 0.05) << pasos[h];
        EXPECT_LE(aire, calido + 0.05) << pasos[h];
    }
}

// The coil's sensible heat of each step of a direct run's first space, its
// air and loads finite on every step.
std::vector<double> CalorSensibleDeLosPasos(const std::string& dir) {
    std::vector<double> calor;
    for (const std::string& linea : Lineas(dir + "Temporal/Pasos001.txt")) {
        std::istringstream l(linea);
        double t = 0, hora = 0, aire = 0, sensible = 0, latente = 0;
        const bool leida = static_cast<bool>(l >> t >> hora >> aire >> sensible >> latente);
        EXPECT_TRUE(leida && std::isfinite(aire) && std::isfinite(sensible) && std::isfinite(latente)) << linea;
        calor.push_back(sensible);
    }
    return calor;
}

}  // namespace

// Held at 20 °C with 0 °C outside and no sun, six alike surfaces exchange no
// net long-wave radiation: the steady heating load is K·ΔT with
// K = ΣA / (1/hc,i + ΣR + 1/he), hc,i = HCINT 2.5, ΣR = 0.291 m²K/W of the
// construction (data README), he = 20 + 4.63 of the defaults; the
// weighting-factor zone of the same box gives this load within 1 %.
void CajaEnRegimenPermanente(int paso);

TEST(CalculoDirecto, CajaEnRegimenPermanente) {
    // At the hour and below it: the walls keep their U at every step (a
    // conduction history fitted to minutes would lose it and run away).
    for (int paso : {3600, 1200, 300, 60}) {
        SCOPED_TRACE(paso);
        CajaEnRegimenPermanente(paso);
    }
}

void CajaEnRegimenPermanente(int paso) {
    EdificioDirecto d("directo_caja_" + std::to_string(paso), DeckCaja(), 240,
                      "HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\nCOOLING-PERIOD = ( 1 )\n", paso);
    ASSERT_FLOAT_EQ(d.entorno.e.global2.pasoTiempo, static_cast<float>(paso));
    Edificio& edificio = *d.edificio;
    Excitacion& ex = *d.entorno.e.excitacion;
    for (std::vector<float>* v : {&ex.directaHorizontal, &ex.difusaHorizontal, &ex.temperaturaSeca,
                                  &ex.temperaturaCielo})
        std::fill(v->begin(), v->end(), 0.0f);
    for (Elemento* el : edificio.elementos) std::fill(el->pesosTermino.begin(), el->pesosTermino.end(), 0.0f);
    edificio.CalcularDirecto();
    gEdificio = nullptr;

    ASSERT_EQ(edificio.zonasDirectas.size(), 1u);
    const ZonaDirecta& z = *edificio.zonasDirectas[0];
    ASSERT_EQ(z.numElementos, 6);
    const double areaTotal = 2 * (5 * 3) + 2 * (4 * 3) + 2 * (5 * 4);
    const double k = areaTotal / (1 / 2.5 + 0.291 + 1 / 24.63);
    EXPECT_NEAR(z.temperaturaAire, 20.0f, 1e-3f);
    // cargaBateria: sensible plus latent; the air is held at 50 % and meets
    // no moisture source, so the latent part vanishes at steady state.
    EXPECT_NEAR(z.cargaBateria, k * 20.0, 0.05 * k * 20.0);
    // The faces sit where the same series of resistances puts them.
    const double q = 20.0 / (1 / 2.5 + 0.291 + 1 / 24.63);
    for (int32_t i = 0; i < z.numElementos; ++i) {
        EXPECT_NEAR(z.temperaturaSuperficie[static_cast<size_t>(i)][0], 20.0 - q / 2.5, 0.1);
        EXPECT_NEAR(z.temperaturaSuperficieOpuesta[static_cast<size_t>(i)][0], q / 24.63, 0.1);
    }
}

namespace {

// Two boxes of the construction above, far apart: "A" (counted twice,
// MULTIPLIER 2) holds a cooling panel of 6 m² fed at 16 °C with 0.05 kg/s;
// "B" carries a roof pond 0.2 m deep whose return water is that panel's.
// An ideal system holds both between 20 and 30 °C.
std::string DeckEstanque() {
    auto caja = [](const std::string& nombre, const std::string& extra, const std::string& techo,
                   const std::string& dentro) {
        return "\"" + nombre + "\" = SPACE\n   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"Sis\"\n"
               "   POLYGON = \"P\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 3\n" + extra + "   ..\n" +
               Muro("EXTERIOR-WALL", nombre + " Sur", "SPACE-V1") + Muro("EXTERIOR-WALL", nombre + " Este", "SPACE-V2") +
               Muro("EXTERIOR-WALL", nombre + " Norte", "SPACE-V3") + Muro("EXTERIOR-WALL", nombre + " Oeste", "SPACE-V4") +
               "\"" + nombre + " Techo\" = ROOF\n   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
               "   LOCATION = TOP\n" + techo + "   ..\n" +
               Muro("EXTERIOR-WALL", nombre + " Suelo", "BOTTOM") + dentro;
    };
    std::string funciones =
        "\"TF\" = TRANSFER-FUNCTION\n   NUM-SERIES = ( \"N00\", \"N01\", \"N02\", \"N10\", \"N11\", \"N12\", "
        "\"N20\", \"N21\", \"N22\" )\n   DEN-SERIES = ( \"D\", \"D2\" )\n   ..\n";
    const char* series[][2] = {{"N00", "-12"}, {"N01", "0"}, {"N02", "12"}, {"N10", "0"},  {"N11", "-8"},
                               {"N12", "8"},   {"N20", "12"}, {"N21", "8"}, {"N22", "-20"}, {"D", "0"}, {"D2", "0.5"}};
    for (const auto& v : series)
        funciones += "\"" + std::string(v[0]) + "\" = TRAN-FUNC-SERIES\n   VALUES = ( " + v[1] + " )\n   ..\n";
    const std::string panel =
        "\"Panel\" = COOL-PANEL\n   METHOD = TRANSFER_FUNCTION\n   TRAN-FUNC-NAME = \"TF\"\n   N-EXC = 3\n"
        "   WATER-TEMP = 16\n   WATER-FLOW = 0.05\n   DIAMETER = 0.012\n   LENGTH = 4\n   N-DUCTS = 10\n"
        "   WATER-FILM-COEF = 800\n   WIDTH = 2\n   HEIGHT = 3\n   TILT = 90\n   ..\n";
    std::string deck = DeckCaja();
    deck.erase(deck.find("\"Caja\" = SPACE"));
    return funciones + deck + caja("A", "   MULTIPLIER = 2\n", "", panel) +
           caja("B", "   X = 20\n", "   ROOFPOND = \"Estanque\"\n", "") +
           "\"Estanque\" = ROOFPOND\n   DEPTH = 0.2\n   CP-NEXT-TO = ( \"Panel\" )\n   ..\n";
}

}  // namespace

// A roof pond under the direct method, over the second day of January with
// the zone C weather. Each step the pond takes the water that the panel's
// zone published after the step before, counted once per copy of that zone;
// over the day what its water stored is what came in (outside, sun, roof,
// evaporation, return water) within 1 %; the heat it counted from the roof
// is the heat the roof's face, solved against the water, gives it within 1 %
// of the day's roof exchange; and the water it reports evaporated is its
// evaporation heat over the latent heat, once a step.
TEST(CalculoDirecto, EstanqueDeCubiertaCierraSuBalance) {
    EdificioDirecto d("directo_estanque", DeckEstanque(), 48, "HEATING-PERIOD = ( 6 )\nCOOLING-PERIOD = ( 1 )\n");
    Edificio& edificio = *d.edificio;
    Edificio::PublicadoDirecto publicado = edificio.IniciarDirecto();
    ASSERT_EQ(edificio.zonasDirectas.size(), 2u);
    ZonaDirecta& b = *edificio.zonasDirectas[1];
    size_t k = 0;
    while (k < b.elementos.size() && !b.elementos[k]->hayEstanque) ++k;
    ASSERT_LT(k, b.elementos.size());
    const WaterPondSurface& estanque = *b.elementos[k]->estanque;
    const double area = b.elementos[k]->Area(0), dt = 3600.0;
    ASSERT_NEAR(area, 20.0, 1e-3);

    double almacenado = 0, entradas = 0, intercambio = 0, techoEstanque = 0, techoCara = 0, techoAbsoluto = 0;
    double evaporada = 0;
    double acumulado = 0;
    for (int32_t paso = 0; paso < 48; ++paso) {
        const double aguaPanel = publicado.agua[0], caudalPanel = publicado.caudal[0];
        if (paso == 24) acumulado = b.acumuladoEstanque;
        edificio.PasoDirecto(paso, publicado);
        const WaterPondSurface::Balance& w = estanque.UltimoBalance();
        const double agua = estanque.TemperaturasAgua()[static_cast<size_t>(paso)];
        // The panel's water, twice (zone A's multiplier), per m² of pond.
        EXPECT_NEAR(w.retorno, 2.0 * caudalPanel / area * 4180.0 * (aguaPanel - agua), 1e-3 * std::fabs(w.retorno) + 1e-3)
            << paso;
        if (paso < 24) continue;
        EXPECT_GT(agua, 10.0) << paso;  // never held at the clamps
        EXPECT_LT(agua, 50.0) << paso;
        almacenado += w.almacenado;
        entradas += w.exterior + w.solar + w.techo + w.perdidas + w.retorno;
        intercambio += std::fabs(w.exterior) + std::fabs(w.solar) + std::fabs(w.techo) + std::fabs(w.perdidas) +
                       std::fabs(w.retorno);
        techoEstanque += w.techo;
        techoAbsoluto += std::fabs(w.techo);
        // Conduction reaching the roof's face under the water after the step.
        techoCara += b.coeficientes[1][k] * b.temperaturaSuperficieOpuesta[k][0] +
                     b.coeficientes[2][k] * b.temperaturaSuperficie[k][0] + b.coeficientes[4][k];
        evaporada -= w.perdidas / 2.501e6 * area * dt;
    }
    EXPECT_GT(std::fabs(publicado.caudal[0]), 0.0f);
    EXPECT_NEAR(almacenado, entradas, 0.01 * intercambio);
    EXPECT_NEAR(techoEstanque, techoCara, 0.01 * techoAbsoluto);
    EXPECT_GT(evaporada, 0.0);
    EXPECT_NEAR((b.acumuladoEstanque - acumulado) * dt, evaporada, 1e-3 * evaporada);
}

// The calculation ends with its accessories' traces written out and closed,
// so that a disk that did not take them stops the run before its results:
// while the building still stands, the cooling panel's and the roof pond's
// traces hold their header and their rows.
TEST(CalculoDirecto, CalculoAcabaConLasTrazasDeAccesoriosCerradas) {
    EdificioDirecto d("directo_trazas", DeckEstanque(), 48, "HEATING-PERIOD = ( 6 )\nCOOLING-PERIOD = ( 1 )\n");
    d.edificio->Calcular(false);
    const std::string tmp = Directorios::Instancia()->Directorio("Tmp");
    const std::vector<std::string> panel = Lineas(tmp + "cp.txt"), estanque = Lineas(tmp + "rp.txt");
    ASSERT_GT(panel.size(), 1u);
    EXPECT_EQ(panel[0], "Tin\t Tout");
    ASSERT_GT(estanque.size(), 1u);
    EXPECT_EQ(estanque[0], "Text\t Tradext\t Twetbulb\t Tin\t Twater\t ");
}

// Every step of the run is stepped, to the last: at 15, 30, 60 and 120 steps
// an hour as at 7, a day's run writes 24 hours' worth of steps, the last at
// the end of its last hour less one step.
TEST(CalculoDirecto, QuarvelDaTodosLosPasos) {
    for (const int porHora : {7, 15, 30, 60, 120}) {
        SCOPED_TRACE(porHora);
        const std::string dir = CarpetaTemporal("quarvel_directo_pasos_" + std::to_string(porHora));
        std::string deck = Cabecera("DEMANDA", "HEATING-PERIOD = ( 1 )\nCOOLING-PERIOD = ( 2 )\n", 24) + DeckCaja();
        deck.replace(deck.find("TIME-STEP = 3600"), 16, "TIME-STEP = " + std::to_string(3600.0 / porHora));
        const SalidaProceso s = Ejecutar(dir, deck);
        ASSERT_EQ(s.estado, 0) << s.texto;
        const std::vector<std::string> pasos = Lineas(dir + "Temporal/Pasos001.txt");
        ASSERT_EQ(pasos.size(), 24u * static_cast<size_t>(porHora));
        EXPECT_NEAR(std::stod(pasos.back()), 24.0 - 1.0 / porHora, 1e-4);
    }
}

TEST(CalculoDirecto, QuarvelSistemaIdealEscribeSuTraza) {
    const std::string dir = CarpetaTemporal("quarvel_directo_ideal");
    const std::string deck =
        Cabecera("DEMANDA", "HEATING-PERIOD = ( 1 )\nCOOLING-PERIOD = ( 2 )\n", 96) + DeckCaja();
    const SalidaProceso s = Ejecutar(dir, deck);
    ASSERT_EQ(s.estado, 0) << s.texto;
    EXPECT_NE(s.texto.find("Fin de los calculos"), std::string::npos);
    // Hours 1 to 95 of the trace: one line per pass, four passes an hour.
    const std::vector<std::string> traza = Lineas(dir + "Temporal/PDEC001.txt");
    EXPECT_EQ(traza.size(), 95u * 4u);
    EXPECT_EQ(Lineas(dir + "Temporal/Pasos001.txt").size(), 96u);
    EXPECT_FALSE(std::filesystem::exists(dir + "casa.res"));
    EXPECT_FALSE(std::filesystem::exists(dir + "Ahorro.res"));
}

// PROGRAM FANDO appends one line per run to the savings and comfort files;
// a run whose period holds no heating or cooling month steps nothing and
// writes no evaporated-water file.
TEST(CalculoDirecto, QuarvelFandoAnadeUnaLineaPorEjecucion) {
    const std::string dir = CarpetaTemporal("quarvel_directo_fando");
    const std::string deck = Cabecera("FANDO", "HEATING-PERIOD = ( 1 )\nCOOLING-PERIOD = ( 2 )\n", 48) + DeckCaja();
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Ejecutar(dir, deck).estado, 0);
    for (const char* f : {"Ahorro.res", "Comfort23.res", "Comfort25.res", "Comfort27.res", "ComfortMax.res",
                          "ComfortMed.res"})
        EXPECT_EQ(Lineas(dir + f).size(), 2u) << f;
    EXPECT_FALSE(std::filesystem::exists(dir + "Gasto.res"));

    const std::string vacio = CarpetaTemporal("quarvel_directo_fando_vacio");
    const std::string sinMeses =
        Cabecera("FANDO", "HEATING-PERIOD = ( 6 )\nCOOLING-PERIOD = ( 7 )\n", 48) + DeckCaja();
    ASSERT_EQ(Ejecutar(vacio, sinMeses).estado, 0);
    EXPECT_EQ(Lineas(vacio + "Ahorro.res"), std::vector<std::string>{"0.000000"});
    EXPECT_EQ(Lineas(vacio + "Comfort23.res"), std::vector<std::string>{"0.000000"});
    EXPECT_FALSE(std::filesystem::exists(vacio + "Temporal/Pasos001.txt") &&
                 !Lineas(vacio + "Temporal/Pasos001.txt").empty());
}

// A zonal-model run: the box is fully mixed for its first 96 hours, then a
// cool supply jet from the south wall resolves the air into cells for the
// last steps; the cell files land in the run's scratch folder and the zone's
// air stays between the supply and the warmest wall.
TEST(CalculoDirecto, QuarvelModeloZonalResuelveLasCeldas) {
  // With the fan on the grid follows the jet; with it off (no FAN-SCHEDULE)
  // the room is a plain lattice.
  for (const bool chorro : {true, false}) {
    SCOPED_TRACE(chorro ? "con chorro" : "sin chorro");
    const std::string dir = CarpetaTemporal(chorro ? "quarvel_directo_zonal" : "quarvel_directo_zonal_sin_chorro");
    std::string caja = DeckCaja("ZONAL-MODEL");
    if (!chorro) caja.erase(caja.find("   FAN-SCHEDULE"), std::string("   FAN-SCHEDULE = \"Uno\"\n").size());
    caja.insert(caja.find("   ZONAL-ZONE-METHOD"), ChorroZonal("16"));
    const SalidaProceso s =
        Ejecutar(dir, Cabecera("DEMANDA", "HEATING-PERIOD = ( 1 )\nCOOLING-PERIOD = ( 2 )\n", 98) + caja);
    ASSERT_EQ(s.estado, 0) << s.texto;
    // The run accounts for its zonal steps: two hours of four passes each.
    EXPECT_NE(s.texto.find("Modelo zonal, espacio \"Caja\": los 8 pasos convergieron ("), std::string::npos) << s.texto;
    EXPECT_EQ(s.texto.find("no convergieron"), std::string::npos);
    const std::string tmp = dir + "Temporal/";
    // Steps 96 and 97 are zonal; file prefixes count from step 576.
    for (const char* f : {"-480_Mesh.dat", "-480_Res.dat", "-479_Mesh.dat", "-479_Results.dat", "Temps.dat",
                          "Linear_Press.dat", "Pollutants.dat", "Correspondencia.dat", "$$$RESU001.txt"})
        EXPECT_TRUE(std::filesystem::exists(tmp + f)) << f;
    EXPECT_FALSE(std::filesystem::exists(dir + "Correspondencia.dat"));
    // Six elements, one line each, each seen through some cell face.
    const std::vector<std::string> correspondencia = Lineas(tmp + "Correspondencia.dat");
    EXPECT_EQ(correspondencia.size(), 6u);
    for (const std::string& linea : correspondencia) {
        std::istringstream l(linea.substr(linea.find('\t')));
        int cara = 0, vista = 0;
        while (l >> cara) vista += cara != 0;
        EXPECT_GT(vista, 0) << linea;
    }
    const std::vector<std::string> pasos = Lineas(tmp + "Pasos001.txt");
    ASSERT_EQ(pasos.size(), 98u);
    for (size_t i = 96; i < 98; ++i) {
        std::istringstream l(pasos[i]);
        double t = 0.0, hora = 0.0, aire = 0.0;
        l >> t >> hora >> aire;
        EXPECT_DOUBLE_EQ(t, static_cast<double>(i));
        // Between the 16 °C supply and the walls, which the heated first
        // days left near 20 °C.
        EXPECT_GT(aire, 10.0) << pasos[i];
        EXPECT_LT(aire, 25.0) << pasos[i];
    }
  }
}

// Zonal-room input that cannot run ends with an error naming the keyword,
// its values and the system conditions: no inlet at all, an inlet or an
// outlet that reaches past its wall.
TEST(CalculoDirecto, QuarvelModeloZonalMalDefinido) {
    struct Caso {
        const char* nombre;
        const char* claves;
        int horas;
        const char* texto;
    };
    const Caso casos[] = {
        {"sin_entrada", "", 24, "Falta INLET-WALL en SYSTEM-CONDITIONS: \"Sis\""},
        // A 0.1 m inlet centred 1 cm above the floor, or 5 mm under the
        // ceiling, reaches past its wall.
        {"entrada_junto_al_suelo",
         "   INLET-WALL = SOUTH\n   INLET-X = 2.5\n   INLET-Y = 0.01\n   INLET-DIAMETER = 0.1\n   INLET-V0 = 1\n"
         "   INLET-T0 = 16\n   OUTLET-WALL = NORTH\n   OUTLET-X = 1.2\n   OUTLET-Y = 1.3\n   OUTLET-DIAMETER = 0.2\n",
         24, "La entrada de aire (INLET-X = 2.5, INLET-Y = 0.01) se sale de su pared: debe estar apartada del techo, del "
             "suelo y de las paredes, con su centro al menos a media abertura (0.050 m) de cada borde "
             "(INLET-X va de 0 a 5 m hacia el oeste, desde el extremo este de la pared, e INLET-Y de 0 a 3 m desde el "
             "suelo) en SYSTEM-CONDITIONS: \"Sis\""},
        {"entrada_junto_al_techo",
         "   INLET-WALL = SOUTH\n   INLET-X = 2.5\n   INLET-Y = 2.995\n   INLET-DIAMETER = 0.1\n   INLET-V0 = 1\n"
         "   INLET-T0 = 16\n   OUTLET-WALL = NORTH\n   OUTLET-X = 1.2\n   OUTLET-Y = 1.3\n   OUTLET-DIAMETER = 0.2\n",
         24, "La entrada de aire (INLET-X = 2.5, INLET-Y = 2.995) se sale de su pared: debe estar apartada del techo, del "
             "suelo y de las paredes, con su centro al menos a media abertura (0.050 m) de cada borde "
             "(INLET-X va de 0 a 5 m hacia el oeste, desde el extremo este de la pared, e INLET-Y de 0 a 3 m desde el "
             "suelo) en SYSTEM-CONDITIONS: \"Sis\""},
        // A 0.2 m outlet centred 5 cm from the north wall's west end: under
        // a south inlet OUTLET-X runs west along it from its east end.
        {"salida_junto_a_la_esquina",
         "   INLET-WALL = SOUTH\n   INLET-X = 2.5\n   INLET-Y = 2.4\n   INLET-DIAMETER = 0.1\n   INLET-V0 = 1\n"
         "   INLET-T0 = 16\n   OUTLET-WALL = NORTH\n   OUTLET-X = 4.95\n   OUTLET-Y = 1.3\n   OUTLET-DIAMETER = 0.2\n",
         24, "La salida de aire (OUTLET-X = 4.95, OUTLET-Y = 1.3) se sale de su pared: debe estar apartada del techo, "
             "del suelo y de las paredes, con su centro al menos a media abertura (0.100 m) de cada borde (OUTLET-X "
             "va de 0 a 5 m hacia el oeste, desde el extremo este de la pared, y OUTLET-Y de 0 a 3 m desde el suelo) "
             "en SYSTEM-CONDITIONS: \"Sis\""},
        // A ceiling outlet past the ceiling's north edge: its values and the
        // ceiling's in the room's frame.
        {"salida_fuera_del_techo",
         "   INLET-WALL = SOUTH\n   INLET-X = 2.5\n   INLET-Y = 2.4\n   INLET-DIAMETER = 0.1\n   INLET-V0 = 1\n"
         "   INLET-T0 = 16\n   OUTLET-WALL = CEILING\n   OUTLET-X = 4.5\n   OUTLET-Y = 1\n   OUTLET-DIAMETER = 0.2\n",
         24, "La salida de aire (OUTLET-X = 4.5, OUTLET-Y = 1) se sale del techo: debe estar apartada de las paredes, "
             "con su centro al menos a media abertura (0.100 m) de cada borde (OUTLET-X va de 0 a 4 m hacia el norte "
             "y OUTLET-Y de 0 a 5 m hacia el oeste, desde la esquina sureste del techo) en SYSTEM-CONDITIONS: "
             "\"Sis\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string dir = CarpetaTemporal(std::string("quarvel_directo_zonal_") + c.nombre);
        std::string caja = DeckCaja("ZONAL-MODEL");
        caja.erase(caja.find("   FAN-SCHEDULE"), std::string("   FAN-SCHEDULE = \"Uno\"\n").size());
        caja.insert(caja.find("   ZONAL-ZONE-METHOD"), c.claves);
        const SalidaProceso s =
            Ejecutar(dir, Cabecera("DEMANDA", "HEATING-PERIOD = ( 1 )\nCOOLING-PERIOD = ( 2 )\n", c.horas) + caja);
        EXPECT_EQ(s.estado, 3);
        EXPECT_NE(s.texto.find(c.texto), std::string::npos) << s.texto;
    }
}

// An outlet centre on the line between two cells opens into one of them
// and the run goes on: with the fan off the plain lattice cuts the room's
// 5 m width at every metre, and the outlet lies 1 m along the north wall,
// where a lookup that wants the outlet inside one cell would stop the run at
// its first zonal step.
TEST(CalculoDirecto, QuarvelModeloZonalSalidaEnElBordeEntreCeldas) {
    const std::string dir = CarpetaTemporal("quarvel_zonal_salida_borde");
    std::string claves = ChorroZonal("16");
    const std::string salida = "   OUTLET-X = 1.2\n";
    claves.replace(claves.find(salida), salida.size(), "   OUTLET-X = 1\n");
    std::string caja = DeckCaja("ZONAL-MODEL");
    caja.erase(caja.find("   FAN-SCHEDULE"), std::string("   FAN-SCHEDULE = \"Uno\"\n").size());
    caja.insert(caja.find("   ZONAL-ZONE-METHOD"), claves);
    const SalidaProceso s = Ejecutar(dir, Cabecera("DEMANDA", "HEATING-PERIOD = ( 1 )\nCOOLING-PERIOD = ( 2 )\n", 98) + caja);
    ASSERT_EQ(s.estado, 0) << s.texto.substr(s.texto.size() > 600 ? s.texto.size() - 600 : 0);
    AireEntreSuperficiesEImpulsion(dir, 16.0, 98);
}

// The jet room's year must not stop wherever the jet reaches the ceiling
// before its throw (sections piled up on its last point would leave cells
// of no size): a 30 °C supply into the cold July room at its first zonal
// step, a 16 °C one in July, and the light painted-board room in January at
// hour 101. Each runs here for a few days around that hour; it ends
// normally, and every zonal hour leaves the room's air between the coldest
// and the warmest of its surfaces and supply.
TEST(CalculoDirecto, QuarvelModeloZonalChorroQueLlegaAlTecho) {
    struct Caso {
        const char* nombre;
        const char* impulsion;
        const char* periodo;
        bool ligero;
    };
    const Caso casos[] = {
        {"julio_30", "30", "START-MONTH = 7\nSTART-DAY = 1\nEND-MONTH = 7\nEND-DAY = 6\n", false},
        {"julio_16", "16", "START-MONTH = 7\nSTART-DAY = 1\nEND-MONTH = 7\nEND-DAY = 6\n", false},
        {"enero_ligero", "16", "START-MONTH = 1\nSTART-DAY = 1\nEND-MONTH = 1\nEND-DAY = 6\n", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string dir = CarpetaTemporal(std::string("quarvel_zonal_techo_") + c.nombre);
        std::string caja = DeckCaja("ZONAL-MODEL");
        caja.insert(caja.find("   ZONAL-ZONE-METHOD"), ChorroZonal(c.impulsion));
        if (c.ligero) caja = Pintada(caja);
        const std::string periodo =
            std::string(c.periodo) + "HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\nCOOLING-PERIOD = ( 1 )\n";
        const SalidaProceso s = Ejecutar(dir, Cabecera("DEMANDA", periodo, 144) + caja);
        EXPECT_EQ(s.estado, 0) << s.texto.substr(s.texto.size() > 600 ? s.texto.size() - 600 : 0);
        if (s.estado != 0) continue;
        AireEntreSuperficiesEImpulsion(dir, std::stod(c.impulsion), 144);
        EXPECT_NE(LeerFicheroEntero(dir + "Temporal/-433_Mesh.dat").find("Jet present"), std::string::npos);
        // The files of the last day of steps stay (hours 120 to 143, files
        // -456 to -433); those of older steps are gone.
        int mallas = 0;
        for (const auto& f : std::filesystem::directory_iterator(dir + "Temporal"))
            mallas += f.path().filename().string().find("_Mesh.dat") != std::string::npos;
        EXPECT_EQ(mallas, 24);
        EXPECT_TRUE(std::filesystem::exists(dir + "Temporal/-456_Res.dat"));
        EXPECT_FALSE(std::filesystem::exists(dir + "Temporal/-457_Res.dat"));
    }
}

// The supply from the ceiling (INLET-X and INLET-Y its distances east and
// north of the space's south-west corner): a week of a winter month with a
// 16 °C supply, whose jet falls to the floor, and of a summer month with a
// 30 °C one, which buoyancy stops on its way down; and six days of the
// winter month with 20, 25, 30 and 40 °C supplies, past the hours (121 and 120)
// at which slices of a step that miss the north wall, which holds the
// outlet, by a rounding would stop them. Each runs to its end, its
// jet is laid out as a jet from the ceiling, and every zonal hour leaves the
// room's air between the coldest and the warmest of its surfaces and supply.
TEST(CalculoDirecto, QuarvelModeloZonalEntradaEnElTecho) {
    struct Caso {
        const char* nombre;
        const char* impulsion;
        const char* periodo;
        const char* flotacion;  // the jet's classification line in "Jet.dat"
        int horas;
    };
    const char* const enero = "START-MONTH = 1\nSTART-DAY = 1\nEND-MONTH = 1\nEND-DAY = 7\n";
    const char* const seisDias = "START-MONTH = 1\nSTART-DAY = 1\nEND-MONTH = 1\nEND-DAY = 6\n";
    const Caso casos[] = {
        {"enero_16", "16", enero, "Jet type: 1, 2, 1 jet", 168},
        {"enero_25", "25", seisDias, "Jet type: 1, 2, 2 jet", 144},
        {"enero_30", "30", seisDias, "Jet type: 1, 2, 2 jet", 144},
        {"enero_40", "40", seisDias, "Jet type: 1, 2, 2 jet", 144},
        {"enero_20", "20", seisDias, "Jet type: 1, 2, ", 144},
        {"julio_30", "30", "START-MONTH = 7\nSTART-DAY = 1\nEND-MONTH = 7\nEND-DAY = 7\n", "Jet type: 1, 2, 2 jet", 168},
    };
    // The runs are independent, each in its own folder: they go side by side.
    std::vector<std::function<SalidaProceso()>> corridas;
    std::vector<std::string> carpetas;
    for (const Caso& c : casos) {
        const std::string dir = CarpetaTemporal(std::string("quarvel_zonal_entrada_techo_") + c.nombre);
        carpetas.push_back(dir);
        std::string chorro = ChorroZonal(c.impulsion);
        const std::string pared = "   INLET-WALL = SOUTH\n   INLET-X = 2.5\n   INLET-Y = 2.4\n";
        chorro.replace(chorro.find(pared), pared.size(), "   INLET-WALL = CEILING\n   INLET-X = 2.5\n   INLET-Y = 2\n");
        std::string caja = DeckCaja("ZONAL-MODEL");
        caja.insert(caja.find("   ZONAL-ZONE-METHOD"), chorro);
        const std::string periodo =
            std::string(c.periodo) + "HEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\nCOOLING-PERIOD = ( 1 )\n";
        const std::string deck = Cabecera("DEMANDA", periodo, c.horas) + caja;
        corridas.push_back([dir, deck] { return Ejecutar(dir, deck); });
    }
    const std::vector<SalidaProceso> salidas = EnParalelo(corridas);
    for (size_t i = 0; i < corridas.size(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nombre);
        const std::string& dir = carpetas[i];
        const SalidaProceso& s = salidas[i];
        ASSERT_EQ(s.estado, 0) << s.texto.substr(s.texto.size() > 600 ? s.texto.size() - 600 : 0);
        // Every zonal step settled: the hot layer under the ceiling of the
        // warm supplies needs passes past the first 30.
        EXPECT_NE(s.texto.find("Modelo zonal, espacio \"Caja\": los " + std::to_string((c.horas - 96) * 4) +
                               " pasos convergieron ("),
                  std::string::npos)
            << s.texto.substr(s.texto.size() > 600 ? s.texto.size() - 600 : 0);
        EXPECT_NE(LeerFicheroEntero(dir + "Temporal/Jet.dat").find(c.flotacion), std::string::npos);
        AireEntreSuperficiesEImpulsion(dir, std::stod(c.impulsion), static_cast<size_t>(c.horas));
    }
}

// A direct run that tracks a pollutant: walls of a porous painted board
// emit it, the step trace carries its mean concentration, which rises from
// the clean start.
TEST(CalculoDirecto, QuarvelConContaminantes) {
    const std::string dir = CarpetaTemporal("quarvel_directo_contaminantes");
    const SalidaProceso s =
        Ejecutar(dir, Cabecera("DEMANDA", "HEATING-PERIOD = ( 1 )\nCOOLING-PERIOD = ( 2 )\n", 24) + Pintada(DeckCaja()));
    ASSERT_EQ(s.estado, 0) << s.texto;
    const std::vector<std::string> pasos = Lineas(dir + "Temporal/Pasos001.txt");
    ASSERT_EQ(pasos.size(), 24u);
    auto concentracion = [](const std::string& linea) {
        std::istringstream l(linea);
        double v = 0.0, c = 0.0;
        for (int i = 0; i < 6 && l >> v; ++i) c = v;
        return c;
    };
    EXPECT_GT(concentracion(pasos.back()), concentracion(pasos.front()));
    EXPECT_GT(concentracion(pasos.back()), 0.0);
}

// Free cooling at an hourly step through January: a large supply (FLOW/AREA
// 10, all outdoor air: 3.3 times the zone's air mass a step) must not make
// the humidity diverge and the coil loads NaN from the first day, nor a tiny
// one (0.004, with a trickle of outdoor air) make the flow split fail and
// the run stop without a word. Both run to the end with finite loads.
TEST(CalculoDirecto, QuarvelEnfriamientoGratuitoHorario) {
    const struct {
        const char* nombre;
        const char* caudales;
    } casos[] = {
        {"grande", "   FLOW/AREA = 10\n   OUTSIDE-AIR-FLOW = 10\n"},
        {"minimo", "   FLOW/AREA = 0.004\n   OUTSIDE-AIR-FLOW = 0.001\n"},
    };
    // Each case on its own: a failed assertion ends its case alone.
    auto probar = [](const char* nombre, const char* caudales) {
        SCOPED_TRACE(nombre);
        const std::string dir = CarpetaTemporal(std::string("quarvel_directo_gratuito_") + nombre);
        std::string caja = DeckCaja("FULLY-MIXED-FREE-COOLING");
        caja.insert(caja.find("   ZONAL-ZONE-METHOD"), std::string(caudales) +
                                                          "   THROTTLING-RANGE = 2\n   COOLING-SCHEDULE = \"Uno\"\n"
                                                          "   MAX-COOL-RATE = -5000\n");
        caja.replace(caja.find("COOL-TEMP-SCH = \"Treinta\""), std::string("COOL-TEMP-SCH = \"Treinta\"").size(),
                     "COOL-TEMP-SCH = \"Veinticinco\"");
        const std::string veinticinco =
            "\"d-veinticinco\" = DAY-SCHEDULE-PD\n VALUES = ( 25, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
            "&D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
            "\"s-veinticinco\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-veinticinco\" )\n ..\n"
            "\"Veinticinco\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-veinticinco\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n";
        const SalidaProceso s = Ejecutar(
            dir, Cabecera("DEMANDA", "HEATING-PERIOD = ( 6 )\nCOOLING-PERIOD = ( 1 )\n", 744) + veinticinco + caja);
        ASSERT_EQ(s.estado, 0) << s.texto;
        const std::vector<double> calor = CalorSensibleDeLosPasos(dir);
        ASSERT_EQ(calor.size(), 744u);
        // A January in Montevideo: the coil cools on some hours.
        EXPECT_GT(std::count_if(calor.begin(), calor.end(), [](double q) { return q < 0.0; }), 0);
    };
    for (const auto& k : casos) probar(k.nombre, k.caudales);
}

// The fully mixed model through a January with its fan always running, at
// the two zeros its keywords allow: FLOW/AREA = 0 moves no air, so the coil
// never acts and the box floats; THROTTLING-RANGE = 0 switches the coil on
// and off at the set point itself, and cools on some hours. Both run to the
// end with finite air and loads.
TEST(CalculoDirecto, QuarvelAireMezcladoConCaudalOBandaNulos) {
    const struct {
        const char* nombre;
        const char* sistema;
        bool enfria;
    } casos[] = {
        {"sin_caudal", "   FLOW/AREA = 0\n   THROTTLING-RANGE = 2\n", false},
        {"sin_banda", "   FLOW/AREA = 3\n   THROTTLING-RANGE = 0\n", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const std::string dir = CarpetaTemporal(std::string("quarvel_directo_mezcla_") + k.nombre);
        std::string caja = DeckCaja("FULLY-MIXED");
        caja.insert(caja.find("   ZONAL-ZONE-METHOD"), std::string(k.sistema) +
                                                          "   COOLING-SCHEDULE = \"Uno\"\n   MAX-COOL-RATE = -5000\n");
        caja.replace(caja.find("COOL-TEMP-SCH = \"Treinta\""), std::string("COOL-TEMP-SCH = \"Treinta\"").size(),
                     "COOL-TEMP-SCH = \"Veinte\"");
        const SalidaProceso s =
            Ejecutar(dir, Cabecera("DEMANDA", "HEATING-PERIOD = ( 6 )\nCOOLING-PERIOD = ( 1 )\n", 744) + caja);
        ASSERT_EQ(s.estado, 0) << s.texto;
        const std::vector<double> calor = CalorSensibleDeLosPasos(dir);
        ASSERT_EQ(calor.size(), 744u);
        EXPECT_EQ(std::count_if(calor.begin(), calor.end(), [](double q) { return q < 0.0; }) > 0, k.enfria);
        if (!k.enfria) {
            EXPECT_EQ(std::count_if(calor.begin(), calor.end(), [](double q) { return q != 0.0; }), 0);
        }
    }
}

// PROGRAM ELMIRO writes the people of the first space hour by hour (13 W/m²
// of sensible gain over 20 m², at 65 W a person: 4.5, written 4) for a
// weekday, a Saturday and a Sunday, and the run's mean set points.
TEST(CalculoDirecto, QuarvelElmiroEscribeHorarios) {
    const std::string dir = CarpetaTemporal("quarvel_directo_elmiro");
    std::string caja = DeckCaja();
    caja.replace(caja.find("   TEMPERATURE = 20\n"), std::string("   TEMPERATURE = 20\n").size(),
                 "   TEMPERATURE = 20\n   AREA/PERSON = 5\n   PEOPLE-HG-SENS = 65\n   PEOPLE-SCHEDULE = \"Uno\"\n");
    const SalidaProceso s =
        Ejecutar(dir, Cabecera("ELMIRO", "HEATING-PERIOD = ( 1 )\nCOOLING-PERIOD = ( 2 )\n", 168) + caja);
    ASSERT_EQ(s.estado, 0) << s.texto;
    for (const char* f : {"Weekdays.sch", "Saturdays.sch", "Sundays.sch"})
        EXPECT_EQ(Lineas(dir + "Temporal/" + f), std::vector<std::string>(24, "4")) << f;
    EXPECT_EQ(LeerFicheroEntero(dir + "Temporal/Consigna.txt"), "30.000000\n20.000000\n");
}

namespace {

// The coil's cooling (sensible plus latent, kWh) of every space of a direct
// run, and the coldest and warmest air of its steps.
struct BalanceBaterias {
    double frio = 0.0, minima = 1e9, maxima = -1e9;
};

BalanceBaterias SumarBaterias(const std::string& dir, int paso) {
    BalanceBaterias b;
    for (const char* f : {"Pasos001.txt", "Pasos002.txt", "Pasos003.txt"})
        for (const std::string& l : Lineas(dir + "Temporal/" + f)) {
            std::istringstream s(l);
            double t = 0, hora = 0, aire = 0, qs = 0, ql = 0;
            s >> t >> hora >> aire >> qs >> ql;
            b.minima = std::min(b.minima, aire);
            b.maxima = std::max(b.maxima, aire);
            if (qs + ql < 0.0) b.frio += (qs + ql) * paso / 3.6e6;
        }
    return b;
}

}  // namespace

TEST(CalculoDirecto, QuarvelEjemploPorPasosCortos) {
    // The example's first three weeks (midsummer) by the direct method: at
    // 1200 and 300 s the rooms stay where the hourly run keeps them, held by
    // the cooling at 25 °C, and the coils take the same heat within 3 %. The
    // ground's history steps by the hour whatever the step, and the walls'
    // by their exact model: fitted to the step, the floor's ran away within
    // a week and the air stuck at the models' -100 and 99 °C.
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    deck.replace(deck.find("CALCULATION-METHOD = INDIRECTO"), 30, "CALCULATION-METHOD = DIRECTO");
    deck.replace(deck.find("NUM-HORAS = 8760"), 16, "START-DAY = 1\nSTART-MONTH = 1\nEND-DAY = 21\nEND-MONTH = 1");
    double horaria = 0.0;
    for (int paso : {3600, 1200, 300}) {
        std::string d = deck;
        d.replace(d.find("TIME-STEP = 3600"), 16, "TIME-STEP = " + std::to_string(paso));
        const std::string dir = CarpetaTemporal("directo_ejemplo_" + std::to_string(paso));
        const SalidaProceso s = Ejecutar(dir, d);
        ASSERT_EQ(s.estado, 0) << paso << s.texto;
        const BalanceBaterias b = SumarBaterias(dir, paso);
        EXPECT_GT(b.minima, 15.0) << paso;
        EXPECT_LT(b.maxima, 30.0) << paso;
        if (paso == 3600) horaria = b.frio;
        EXPECT_LT(horaria, -10.0);
        EXPECT_NEAR(b.frio, horaria, 0.03 * std::fabs(horaria)) << paso;
    }
}

// The box of the tests above through 1 to 3 July, zone C weather, heated to
// 14 °C, so that it floats above the set point by day and is heated by
// night. Its air and its walls' nodes move some microkelvin a step at steps of
// seconds, under the 2e-6 K that single precision resolves beside 15 °C:
// rounded away step after step, the heat at 1.2 s came 2.3 % below that at
// 60 s and the air 0.009 K warmer. Carried soundly, the shorter steps only
// shave the truncation of the 60 s one (the box's time constants are
// hours): the heat agrees within 0.5 % and the mean air within 0.002 K.
TEST(CalculoDirecto, QuarvelPasosDeSegundosConvergen) {
    std::string deck = Cabecera("DEMANDA", "HEATING-PERIOD = ( 7 )\nCOOLING-PERIOD = ( 1 )\n", 8760) + DeckCaja();
    deck.replace(deck.find("NUM-HORAS = 8760"), 16, "START-DAY = 1\nSTART-MONTH = 7\nEND-DAY = 3\nEND-MONTH = 7");
    deck.replace(deck.find("VALUES = ( 20,"), 14, "VALUES = ( 14,");
    struct Caja {
        double calor = 0.0, aire = 0.0;
    };
    const std::vector<double> pasos = {60.0, 2.5, 1.2};
    std::vector<std::function<Caja()>> trabajos;
    for (double paso : pasos)
        trabajos.push_back([deck, paso] {
            std::string d = deck;
            d.replace(d.find("TIME-STEP = 3600"), 16, "TIME-STEP = " + std::to_string(paso));
            const std::string dir = CarpetaTemporal("quarvel_directo_segundos_" + std::to_string(paso));
            const SalidaProceso s = Ejecutar(dir, d);
            EXPECT_EQ(s.estado, 0) << paso << s.texto;
            Caja c;
            const std::vector<std::string> lineas = Lineas(dir + "Temporal/Pasos001.txt");
            EXPECT_EQ(lineas.size(), static_cast<size_t>(std::lround(72 * 3600 / paso))) << paso;
            for (const std::string& l : lineas) {
                std::istringstream x(l);
                double t = 0, hora = 0, aire = 0, qs = 0;
                x >> t >> hora >> aire >> qs;
                c.calor += qs * paso / 3600.0;
                c.aire += aire;
            }
            if (!lineas.empty()) c.aire /= static_cast<double>(lineas.size());
            return c;
        });
    const std::vector<Caja> cajas = EnParalelo(trabajos);
    ASSERT_GT(cajas[0].calor, 1000.0);  // Wh: the nights are heated
    for (size_t i = 1; i < cajas.size(); ++i) {
        EXPECT_NEAR(cajas[i].calor, cajas[0].calor, 0.005 * cajas[0].calor) << pasos[i];
        EXPECT_NEAR(cajas[i].aire, cajas[0].aire, 0.002) << pasos[i];
    }
}
