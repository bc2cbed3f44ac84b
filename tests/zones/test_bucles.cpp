// The building's weighting-factor loop on decks of one and two spaces: warm-up
// passes, relaxation sub-steps, the load components adding up to the system
// load, the dwelling air changes, and Quarvel writing the zones' hourly files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ArranqueAnual.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "EntornoZonas.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "Global2.h"
#include "Proceso.h"
#include "Zona.h"

namespace {

std::string Muro(const std::string& tipo, const std::string& nombre, const std::string& construccion,
                 const std::string& extra) {
    return "\"" + nombre + "\" = " + tipo + "\n   CONSTRUCTION = \"" + construccion + "\"\n" + extra + "   ..\n";
}

// One or two spaces 5 m x 4 m x 2.7 m side by side (the second, "Deposito",
// unconditioned), each with a south window, heated to 20 °C and cooled to
// 25 °C by the catalogue's dwelling profile.
std::string DeckCasa(bool dosEspacios, const std::string& extraEspacio = "",
                     const std::string& sistemaDeposito = "I_Baja-8h-No_acondicionado",
                     const std::string& usoDeposito = "I_Baja-8h-No_acondicionado") {
    std::string d =
        "\"Vidrio\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.86\n   GLASS-CONDUCTANCE = 5.7\n   ..\n"
        "\"Planta\" = FLOOR\n   POLYGON = \"P-planta\"\n   SPACE-HEIGHT = 2.7\n   ..\n"
        "\"P-planta\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 10, 0 )\n   V3 = ( 10, 4 )\n   V4 = ( 0, 4 )\n   ..\n"
        "\"P-espacio\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 4 )\n   V4 = ( 0, 4 )\n   ..\n"
        "\"Estar\" = SPACE\n   POLYGON = \"P-espacio\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 2.7\n"
        "   SPACE-CONDITIONS = \"Residencial.UY\"\n   SYSTEM-CONDITIONS = \"Residencial.UY\"\n" +
        extraEspacio + "   ..\n" +
        Muro("EXTERIOR-WALL", "Estar sur", "Muro de ladrillo macizo revocado", "   LOCATION = SPACE-V1\n") +
        "\"Ventana estar\" = WINDOW\n   GLASS-TYPE = \"Vidrio\"\n   X = 1\n   Y = 1\n   WIDTH = 2\n   HEIGHT = 1.2\n"
        "   ..\n" +
        Muro("EXTERIOR-WALL", "Estar norte", "Muro de ladrillo macizo revocado", "   LOCATION = SPACE-V3\n") +
        Muro("EXTERIOR-WALL", "Estar oeste", "Muro de ladrillo macizo revocado", "   LOCATION = SPACE-V4\n") +
        Muro("ROOF", "Estar techo", "Cubierta de losa de hormigon aislada", "   LOCATION = TOP\n") +
        Muro("UNDERGROUND-WALL", "Estar suelo", "Piso sobre terreno", "   LOCATION = BOTTOM\n");
    if (dosEspacios) {
        d += Muro("INTERIOR-WALL", "Estar-deposito", "Tabique de ladrillo hueco",
                  "   LOCATION = SPACE-V2\n   NEXT-TO = \"Deposito\"\n") +
             "\"Deposito\" = SPACE\n   POLYGON = \"P-espacio\"\n   LOCATION = FLOOR-V1\n   X = 5\n   HEIGHT = 2.7\n"
             "   TYPE = UNCONDITIONED\n   SPACE-CONDITIONS = \"" + usoDeposito + "\"\n"
             "   SYSTEM-CONDITIONS = \"" + sistemaDeposito + "\"\n   ..\n" +
             Muro("EXTERIOR-WALL", "Deposito sur", "Muro de ladrillo macizo revocado", "   LOCATION = SPACE-V1\n") +
             Muro("EXTERIOR-WALL", "Deposito este", "Muro de ladrillo macizo revocado", "   LOCATION = SPACE-V2\n") +
             Muro("ROOF", "Deposito techo", "Cubierta de losa de hormigon aislada", "   LOCATION = TOP\n") +
             Muro("UNDERGROUND-WALL", "Deposito suelo", "Piso sobre terreno", "   LOCATION = BOTTOM\n");
    } else {
        d += Muro("EXTERIOR-WALL", "Estar este", "Muro de ladrillo macizo revocado", "   LOCATION = SPACE-V2\n");
    }
    return d;
}

// The deck's building under a zone's weather (C unless named), with the
// run's hours.
struct Casa {
    Casa(const std::string& deck, int horas, const std::string& clima = "ZONA_C")
        : entorno("bucles", deck, horas, 0,
                  "HEATING-PERIOD = ( 5, 6, 7, 8, 9 )\nCOOLING-PERIOD = ( 1, 2, 12 )\n") {
        EntornoCalculo& e = entorno.e;
        Directorios::Instancia()->PonerDirectorio("Res", CarpetaTemporal("bucles_res"));
        e.CrearExcitacion(true, std::string(HALVORA_DATA_DIR) + "/Meteorologia/" + clima + ".MET2");
        gEdificio = nullptr;
        edificio = std::make_unique<Edificio>(*e.lector);
        gEdificio = edificio.get();
        e.excitacion->CalcularExcitaciones(true);
    }
    ~Casa() { gEdificio = nullptr; }
    EntornoZonas entorno;
    std::unique_ptr<Edificio> edificio;
};

}  // namespace

TEST(Bucles, ArranqueYSubpasos) {
    {
        Casa c(DeckCasa(false), 72);
        c.edificio->Calcular(false);
        // One zone: one sub-step per hour; the run's own last hours stepped
        // before its hour 0.
        EXPECT_EQ(c.edificio->subpasosHora, 1);
        EXPECT_EQ(c.edificio->horasArranque, arranque_anual::kHorasMinimas);
    }
    {
        Casa c(DeckCasa(true), 72);
        c.edificio->Calcular(false);
        EXPECT_EQ(c.edificio->subpasosHora, 10);
    }
    {
        Casa c(DeckCasa(false), 20);
        c.edificio->Calcular(false);
        EXPECT_EQ(c.edificio->horasArranque, 0);
    }
}

TEST(Bucles, MatricialSinSubpasos) {
    Casa c(DeckCasa(true), 72);
    c.entorno.e.global2.metodoCalculo = Global2::MATRICIAL;
    c.edificio->Calcular(false);
    EXPECT_EQ(c.edificio->subpasosHora, 1);
    EXPECT_EQ(c.edificio->horasArranque, arranque_anual::kHorasMinimas);
    // The dwelling is held between its set points and its load is the
    // system's; the results of both zones are filled.
    const Zona& estar = *c.edificio->zonas[0];
    for (size_t h = 0; h < estar.temperaturaAire.size(); ++h) {
        ASSERT_GT(estar.temperaturaAire[h], 5.0f) << h;
        ASSERT_LT(estar.temperaturaAire[h], 45.0f) << h;
        ASSERT_EQ(estar.cargaSistema[h], estar.cargaReferencia[h]) << h;
    }
    for (const Zona* z : c.edificio->zonas) EXPECT_EQ(z->resumenHorario.cargaHoraria.size(), 72u);
}

TEST(Bucles, BalanceDeSuperficiesConUnDepositoVecino) {
    // The dwelling and its unconditioned neighbour: the store floats between
    // the outdoors and the dwelling, and both zones follow the matrix
    // method's run of the same building, which shares their physics.
    std::vector<float> deposito[2];
    double carga[2] = {0, 0};
    const int32_t metodos[2] = {Global2::MATRICIAL, Global2::DIRECTO1};
    for (int m = 0; m < 2; ++m) {
        Casa c(DeckCasa(true), 24 * 150);
        c.entorno.e.global2.metodoCalculo = metodos[m];
        c.edificio->Calcular(false);
        // Two zones: the heat-balance method repeats each hour's round.
        EXPECT_EQ(c.edificio->subpasosHora, m == 0 ? 1 : 10);
        const Zona& estar = *c.edificio->zonas[0];
        const Zona& dep = *c.edificio->zonas[1];
        ASSERT_FALSE(dep.habitable && dep.acondicionada);
        for (float q : estar.cargaSistema) carga[m] += std::fabs(q);
        for (float q : dep.cargaSistema) ASSERT_EQ(q, 0.0f);
        deposito[m] = dep.temperaturaAire;
        EXPECT_EQ(dep.resumenHorario.cargaHoraria.size(), 24u * 150u);
    }
    // Both start from the state the run's own last hours leave: they agree
    // from the first hour on.
    float peor = 0.0f;
    for (size_t h = 0; h < deposito[0].size(); ++h)
        peor = std::max(peor, std::fabs(deposito[0][h] - deposito[1][h]));
    EXPECT_GT(carga[0], 0.0);
    EXPECT_NEAR(carga[1], carga[0], 0.03 * carga[0]);
    EXPECT_LT(peor, 0.1f);
}

TEST(Bucles, BalanceDeSuperficiesArrancaTrasSusUltimasHoras) {
    // A run of a day or more steps its own last hours before its hour 0
    // (a run shorter than that warm-up, itself over and over); a shorter
    // one starts straight away.
    for (int32_t horas : {20, 48}) {
        Casa c(DeckCasa(false), horas);
        c.entorno.e.global2.metodoCalculo = Global2::DIRECTO1;
        c.edificio->Calcular(false);
        EXPECT_EQ(c.edificio->horasArranque, horas >= 24 ? arranque_anual::kHorasMinimas : 0) << horas;
        EXPECT_EQ(c.edificio->subpasosHora, 1) << horas;
    }
}

TEST(Bucles, ComponentesSumanLaCargaDelSistema) {
    Casa c(DeckCasa(true), 8760);
    c.edificio->Calcular(false);
    int horasConCarga = 0;
    for (Zona* z : c.edificio->zonas) {
        ASSERT_NE(z, nullptr);
        const auto& r = z->resumenHorario;
        ASSERT_EQ(r.cargaHoraria.size(), z->cargaSistema.size());
        for (size_t h = 0; h < r.cargaHoraria.size(); ++h) {
            const float q = z->cargaSistema[h];
            if (std::fabs(q) >= 0.001f) ++horasConCarga;
            ASSERT_NEAR(r.cargaHoraria[h], std::fabs(q) < 0.001f ? 0.0f : q, 1e-3f * std::max(1.0f, std::fabs(q)))
                << z->nombre << " hora " << h;
            ASSERT_EQ(r.horaCalefaccion[h], r.cargaHoraria[h] < 0.0f ? 1 : 0);
        }
    }
    // The dwelling is cooled in January: the check saw real loads.
    EXPECT_GT(horasConCarga, 100);
    // The unconditioned space floats: no system load at all.
    for (float q : c.edificio->zonas[1]->cargaSistema) ASSERT_EQ(q, 0.0f);
}

// A zone hour whose air temperature or load is not a number stops the
// results there, naming the space and the hour, before anything reaches the
// hourly file or the demands.
TEST(Bucles, ValorNoNumericoDetieneLosResultados) {
    Casa c(DeckCasa(false), 48);
    c.edificio->Calcular(false);
    Zona& z = *c.edificio->zonas[0];
    z.temperaturaAire[30] = std::numeric_limits<float>::quiet_NaN();
    const std::string m = MensajeFatal([&] { z.Resultados(false); });
    EXPECT_NE(m.find("Valor no num\xE9rico (NaN) de la temperatura del aire en el espacio \"Estar\" a la hora 30 del "
                     "c\xE1lculo (2 de enero, 6 h)"),
              std::string::npos)
        << m;
}

TEST(Bucles, CadaZonaGuardaSuVistaDeUnTabique) {
    // The store is referred to 15 °C, the dwelling to 20 °C. Each zone
    // prepares the partition between them with its own reference on its
    // face and the other's on the far face, so each one's series holds the
    // partition's steady conduction between the two references, into the
    // store and out of the dwelling: U·5 K with both faces' combined films,
    // U = 1 / (2/7.63 + 2·0.015/0.8 + 0.08/0.432) = 2.063 W/m²K for 15 mm of
    // plaster on each side of 80 mm of hollow brick. Each zone keeps its own
    // copy of the series.
    Casa c("\"Deposito uso\" = SPACE-CONDITIONS\n TEMPERATURE = 15\n INF-SCHEDULE = \"Uno\"\n ..\n" +
               DeckCasa(true, "", "I_Baja-8h-No_acondicionado", "Deposito uso"),
           24 * 10);
    c.edificio->Calcular(false);
    const Zona& estar = *c.edificio->zonas[0];
    const Zona& deposito = *c.edificio->zonas[1];
    // The store floats between the dwelling and outdoors.
    EXPECT_NE(deposito.temperaturaAire[200], deposito.temperaturaAire[100]);
    // The run's load split spreads each hour's residual over the series:
    // the zones are prepared again to read them as the loads take them.
    for (Zona* z : c.edificio->zonas) z->PrepararCalculo();
    auto indice = [](const Zona& z) {
        for (size_t k = 0; k < z.elementos.size(); ++k)
            if (z.elementos[k]->nombre == "\"Estar-deposito\"") return k;
        return z.elementos.size();
    };
    const size_t ke = indice(estar), kd = indice(deposito);
    ASSERT_LT(ke, estar.elementos.size());
    ASSERT_LT(kd, deposito.elementos.size());
    ASSERT_EQ(estar.conduccionElementos.size(), estar.elementos.size());
    ASSERT_EQ(deposito.conduccionElementos.size(), deposito.elementos.size());
    EXPECT_NE(&estar.conduccionElementos[ke], &deposito.conduccionElementos[kd]);
    const double u = 1.0 / (2.0 / 7.63 + 2.0 * 0.015 / 0.8 + 0.08 / 0.432);
    for (size_t h = 0; h < 240; h += 7) {
        ASSERT_NEAR(estar.conduccionElementos[ke][h], -5.0 * u, 0.005 * u) << h;
        ASSERT_NEAR(deposito.conduccionElementos[kd][h], 5.0 * u, 0.005 * u) << h;
    }
}

namespace {

float Palabra(const std::vector<uint8_t>& b, size_t w) {
    uint32_t u = 0;
    for (int k = 3; k >= 0; --k) u = (u << 8) | b[4 * w + static_cast<size_t>(k)];
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

int32_t Entero(const std::vector<uint8_t>& b, size_t w) {
    uint32_t u = 0;
    for (int k = 3; k >= 0; --k) u = (u << 8) | b[4 * w + static_cast<size_t>(k)];
    return static_cast<int32_t>(u);
}

}  // namespace

TEST(Bucles, RegistroResumenBinario) {
    Casa c(DeckCasa(true), 72);
    c.edificio->Calcular(false);
    const Zona& estar = *c.edificio->zonas[0];
    const Zona& deposito = *c.edificio->zonas[1];
    // The partition, 4 m x 2.7 m of hollow brick (ΣR 0.223 m²K/W, data
    // README) between two inside films of 7.63 W/m²K.
    const double ua = 4 * 2.7 / (2 / 7.63 + 0.223);
    ASSERT_EQ(estar.cabeceraResumen.numeroZonasAdyacentes, 1);
    EXPECT_EQ(estar.cabeceraResumen.nombresAdyacentes[0], "\"Deposito\"");
    EXPECT_NEAR(estar.cabeceraResumen.conductanciasAdyacentes[0], ua, 0.01 * ua);
    // Zone 0 is listed too, and counted.
    ASSERT_EQ(deposito.cabeceraResumen.numeroZonasAdyacentes, 1);
    EXPECT_EQ(deposito.cabeceraResumen.nombresAdyacentes[0], "\"Estar\"");
    EXPECT_GT(estar.cabeceraResumen.conductanciaExterior, 0.0f);

    const std::vector<uint8_t> b = estar.RegistroBinario();
    ASSERT_EQ(b.size(), 285896u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "\"Estar\"");
    EXPECT_FLOAT_EQ(Palabra(b, 13), 20.0f);
    EXPECT_NEAR(Palabra(b, 14), 20.0 * (2.7 - 0.215), 1e-4);
    EXPECT_EQ(Entero(b, 15), 1);
    EXPECT_FLOAT_EQ(Palabra(b, 16), estar.w[0]);
    EXPECT_EQ(Entero(b, 42), 1);
    EXPECT_NEAR(Palabra(b, 44), ua, 0.01 * ua);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 576)), "\"Deposito\"");
    for (size_t h : {0u, 30u, 71u}) {
        EXPECT_FLOAT_EQ(Palabra(b, 18914 + h), estar.resumenHorario.cargaHoraria[h]);
        EXPECT_FLOAT_EQ(Palabra(b, 36434 + h), estar.temperaturaAire[h]);
    }
    // Hours past the run are zero, not left over.
    for (size_t h : {72u, 5000u, 8759u}) {
        EXPECT_EQ(Palabra(b, 18914 + h), 0.0f);
        EXPECT_EQ(Entero(b, 1394 + h), 0);
    }
}

TEST(Bucles, CaudalDelEdificioEnRenovaciones) {
    // INF-FLOW = 120 m³/h over two habitable spaces of 20 m² and
    // 2.7 - 0.215 m of air: 120 / 99.4 air changes per hour.
    Casa c("\"Edificio\" = BUILD-PARAMETERS\n INF-FLOW = ( 120 )\n PERCENTAGE-AIR-CHANGES = ( 100 )\n ..\n" +
               DeckCasa(true),
           72);
    c.edificio->Calcular(false);
    const double renovaciones = 120.0 / (2 * 20 * (2.7 - 0.215));
    EXPECT_NEAR(c.edificio->renovacionesEdificio, renovaciones, 1e-4);
    EXPECT_NEAR(c.edificio->zonas[0]->infiltracion, renovaciones, 1e-4);
}

TEST(Bucles, AireExteriorDeCadaHora) {
    // One box of 20 m² under 2.7 m, 2.7 - 0.215 m of it air: V = 49.7 m³.
    // Air changes are air changes of that volume wherever they are given;
    // a flow per m² of floor or a whole flow is what it says. The
    // building's rate turns into 4 air changes on a summer night (hours 0
    // to 6 of January, a cooling month here). The outdoor air reaches the
    // zone's results as a mass flow, at the density of the outdoor air.
    const double v = 20 * (2.7 - 0.215);
    const std::string edificio = "\"Edificio\" = BUILD-PARAMETERS\n PERCENTAGE-AIR-CHANGES = ( 100 )\n";
    const std::string uso = "\"Uso\" = SPACE-CONDITIONS\n TEMPERATURE = 20\n INF-FLOW/AREA = 1.35\n"
                            " INF-SCHEDULE = \"Uno\"\n ..\n";
    auto conUso = [&](std::string d) {
        const std::string clave = "SPACE-CONDITIONS = \"Residencial.UY\"";
        return uso + d.replace(d.find(clave), clave.size(), "SPACE-CONDITIONS = \"Uso\"");
    };
    struct Caso {
        const char* nombre;
        std::string deck;
        double diurno, nocturno;  // m³/h
    };
    const std::vector<Caso> casos{
        {"renovaciones del edificio", edificio + " AIR-CHANGES/HR = ( 0.6 )\n ..\n" + DeckCasa(false), 0.6 * v,
         4 * v},
        {"renovaciones del espacio", DeckCasa(false, "   AIR-CHANGES/HR = 0.6\n"), 0.6 * v, 0.6 * v},
        {"caudal del edificio", edificio + " INF-FLOW = ( 120 )\n ..\n" + DeckCasa(false), 120, 4 * v},
        {"caudal por area del edificio", edificio + " INF-FLOW/AREA = ( 1.35 )\n ..\n" + DeckCasa(false), 1.35 * 20,
         4 * v},
        // As the validation boxes give it: m³/h per m² of floor, whatever
        // the height.
        {"caudal por area del uso", conUso(DeckCasa(false)), 1.35 * 20, 1.35 * 20},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Casa c(k.deck, 72);
        c.edificio->Calcular(false);
        const Zona& z = *c.edificio->zonas[0];
        ASSERT_NEAR(z.VolumenAire(), v, 1e-3);
        const std::vector<float>& fila = c.edificio->caudales[0][0];
        const Excitacion& x = *gExcitacion;
        for (size_t h = 0; h < 72; ++h) {
            const double esperado = (h % 24 < 7 ? k.nocturno : k.diurno) / 3600.0;  // m³/s
            ASSERT_NEAR(fila[h], esperado, 1e-4 * esperado) << "hora " << h;
            // Dry air per m³ of moist air at the outdoor state, 101325 Pa.
            const double ro = 101325.0 / (287.055 * (x.temperaturaSeca[h] + 273.15) * (1 + 1.6078 * x.humedad[h]));
            ASSERT_NEAR(z.resumenHorario.caudalMasicoExterior[h], ro * esperado, 2e-3 * ro * esperado)
                << "hora " << h;
        }
    }
}

TEST(Bucles, PresionesDeLaVivienda) {
    // Hand arithmetic of the envelope flows at 4 m/s and Pi = 0: windward
    // +2.4 Pa, leeward -4.8 Pa, roof -5.76 Pa.
    float total = 0, ventanas = 0, muros = 0, rejillas = 0;
    const float neto = Edificio::CaudalesPresion(0.0f, 4.0f, 2.0f, 10.0f, 0.0f, 0.0f, 1.0f, 100.0f, 1.0f, 50.0f, 0.0f,
                                                 0.5f, 8.0f, 0.5f, total, ventanas, muros, rejillas);
    const double p1 = std::pow(2.4, 0.67), p2 = std::pow(4.8, 0.67), p3 = std::pow(5.76, 0.67);
    EXPECT_NEAR(ventanas, 2 * 10 * p1 * 0.5, 1e-4);
    EXPECT_NEAR(muros, 100 * p1 * 0.5, 1e-3);
    EXPECT_NEAR(rejillas, 0.0, 1e-6);  // no vent inflow (Kin 0)
    const double esperado = 2 * 10 * (p1 - p2) * 0.5 + 100 * (p1 - p2) * 0.5 - 50 * p3 - std::sqrt(4.8) * 8 * 0.5;
    EXPECT_NEAR(neto, esperado, 1e-3);
    EXPECT_NEAR(total, ventanas + muros + rejillas, 1e-5);
}

TEST(Bucles, RenovacionesDeLaVivienda) {
    Casa c(DeckCasa(false, "   AIR-CHANGES/HR = 0.6\n"), 48);
    Edificio& e = *c.edificio;
    e.zonas[0]->CaudalesInfiltracion(e.caudales[0], -1.0f);
    // Without an air-change list: the inflow at the balance for the first
    // hour's outdoor air, over the volume.
    const float sinLista = e.RenovacionesVivienda();
    EXPECT_GT(sinLista, 0.0f);
    EXPECT_LT(sinLista, 5.0f);
    // With a list the share-weighted inflow counts half: shares 0.5 / 0.5
    // of one value give what that value alone gives.
    e.valoresRenovaciones = {0.6f};
    e.fraccionesRenovaciones = {1.0f};
    const float una = e.RenovacionesVivienda();
    e.valoresRenovaciones = {0.6f, 0.6f};
    e.fraccionesRenovaciones = {0.5f, 0.5f};
    EXPECT_NEAR(e.RenovacionesVivienda(), una, 1e-5);
    // A tertiary building requires no flow: the natural inflow at 4 m/s,
    // whatever the list's values, half of it with a list.
    e.tipoEdificio = "Terciario";
    e.valoresRenovaciones.clear();
    e.fraccionesRenovaciones.clear();
    const float natural = e.RenovacionesVivienda();
    EXPECT_GT(natural, 0.0f);
    e.valoresRenovaciones = {3.0f};
    e.fraccionesRenovaciones = {1.0f};
    EXPECT_NEAR(e.RenovacionesVivienda(), 0.5f * natural, 1e-5);
    // A required flow draws more air in than the wind alone.
    EXPECT_GT(sinLista, natural);
}

namespace {

// A system that never runs, with the season of the deck's months (0 in
// the cooling months December to February, else 1): the hours it counts
// make the air-change summary.
const std::string kSistemaConTemporada =
    "\"d0\" = DAY-SCHEDULE-PD\n VALUES = ( 0, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
    "&D, &D, &D, &D, &D, &D )\n ..\n"
    "\"d1\" = DAY-SCHEDULE-PD\n VALUES = ( 1, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
    "&D, &D, &D, &D, &D, &D )\n ..\n"
    "\"w0\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d0\" )\n ..\n"
    "\"w1\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d1\" )\n ..\n"
    "\"Temporada\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"w0\", \"w1\", \"w0\" )\n MONTH = ( 2, 11, 12 )\n"
    " DAY = ( 28, 30, 31 )\n ..\n"
    "\"Nunca\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"w0\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
    "\"Deposito sistema\" = SYSTEM-CONDITIONS\n FAN-SCHEDULE = \"Nunca\"\n HEATING-SCHEDULE = \"Nunca\"\n"
    " COOLING-SCHEDULE = \"Nunca\"\n SEASON-SCH = \"Temporada\"\n ..\n";

}  // namespace

namespace {

// Quarvel on the dwelling and its store for a year, in `dir`.
SalidaProceso QuarvelCasa(const std::string& dir) {
    std::ofstream(dir + "casa.inp", std::ios::binary)
        << "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nNUM-HORAS = 8760\n"
           "HEATING-PERIOD = ( 5, 6, 7, 8, 9 )\nCOOLING-PERIOD = ( 1, 2, 12 )\n" + kSistemaConTemporada +
               DeckCasa(true, "", "Deposito sistema");
    const std::string bin = HALVORA_BIN_DIR;
    return EjecutarQuarvel("#" + dir + "casa.inp," + bin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir +
                           "casa.sal," + bin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
}

}  // namespace

TEST(Bucles, QuarvelEscribeVentilacionYFicherosHorarios) {
    const std::string dir = CarpetaTemporal("quarvel_bucles");
    std::filesystem::create_directories(dir + "Temporal");
    const SalidaProceso s = QuarvelCasa(dir);
    ASSERT_EQ(s.estado, 0) << s.texto;
    const std::string ventilacion = LeerFicheroEntero(dir + "Ventilacion.res");
    EXPECT_EQ(ventilacion.rfind("Volumen Total Acondicionado: ", 0), 0u) << ventilacion;
    EXPECT_NE(ventilacion.find("Ventilaci\xF3n e infiltraci\xF3n en renovaciones hora: "), std::string::npos);
    for (const char* nombre : {"E001.txt", "E002.txt"}) {
        const std::string horario = LeerFicheroEntero(dir + "Temporal/" + nombre);
        // An empty first line, then one line of 16 values per hour.
        EXPECT_EQ(std::count(horario.begin(), horario.end(), '\n'), 8760) << nombre;
        EXPECT_EQ(horario.rfind("\n0 ", 0), 0u) << nombre;
        EXPECT_NE(horario.find("\n8759 "), std::string::npos) << nombre;
    }
}

TEST(Bucles, FicheroHorarioQueNoSeEscribeEsFatal) {
    // A disk that takes no more: the hourly records must not be left short
    // for the post-processor while the run says it ended normally.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string dir = CarpetaTemporal("quarvel_bucles_lleno");
    std::filesystem::create_directories(dir + "Temporal");
    std::filesystem::create_symlink("/dev/full", dir + "Temporal/E001.txt");
    const SalidaProceso s = QuarvelCasa(dir);
    EXPECT_EQ(s.estado, 3) << s.texto;
    EXPECT_NE(s.texto.find("Error al escribir el fichero: " + dir + "Temporal/E001.txt"), std::string::npos) << s.texto;
    EXPECT_FALSE(std::filesystem::exists(dir + "casa.res"));
}

namespace {

// A box of 5 m x 4 m x 2.7 m on the ground, walls of double brick with
// insulation, insulated roof and no window, cooled to 25 °C by the
// catalogue's dwelling profile; its air changes 0.6 an hour, given by the
// building (4 on summer nights) or by the space (0.6 at every hour).
std::string DeckCajaAislada(bool delEdificio) {
    std::string d = DeckCasa(false, delEdificio ? "" : "   AIR-CHANGES/HR = 0.6\n");
    const std::string ventana =
        "\"Ventana estar\" = WINDOW\n   GLASS-TYPE = \"Vidrio\"\n   X = 1\n   Y = 1\n   WIDTH = 2\n   HEIGHT = 1.2\n"
        "   ..\n";
    d.erase(d.find(ventana), ventana.size());
    for (size_t p = d.find("Muro de ladrillo macizo revocado"); p != std::string::npos;
         p = d.find("Muro de ladrillo macizo revocado"))
        d.replace(p, std::strlen("Muro de ladrillo macizo revocado"), "Muro doble de ladrillo con aislante");
    const std::string edificio =
        "\"Edificio\" = BUILD-PARAMETERS\n AIR-CHANGES/HR = ( 0.6 )\n PERCENTAGE-AIR-CHANGES = ( 100 )\n ..\n";
    return delEdificio ? edificio + d : d;
}

}  // namespace

TEST(Bucles, NochesDeVeranoDesdeLaPrimeraHora) {
    // January is a cooling month: the building's air changes bring 4 air
    // changes from 0 to 7 h, so the run's first hours ventilate 6.7 times
    // more than the last hours of the day whose end stands for their past.
    // Each past hour's load counts its own outdoor air: weighed with another
    // hour's, the ground's slow response carried a wrong load for weeks
    // (the box 7 K under the matrix method's air on its fourth day).
    const int32_t horas = 24 * 10;
    struct Corrida {
        const char* nombre;
        bool delEdificio;
        int32_t metodo;
        std::vector<float> aire;
    } corridas[] = {{"factores, noches de verano", true, Global2::INDIRECTO, {}},
                    {"matricial, noches de verano", true, Global2::MATRICIAL, {}},
                    {"factores, sin noches de verano", false, Global2::INDIRECTO, {}}};
    for (Corrida& k : corridas) {
        Casa c(DeckCajaAislada(k.delEdificio), horas);
        c.entorno.e.global2.metodoCalculo = k.metodo;
        c.edificio->Calcular(false);
        k.aire = c.edificio->zonas[0]->temperaturaAire;
        ASSERT_EQ(k.aire.size(), static_cast<size_t>(horas)) << k.nombre;
    }
    auto media = [](const std::vector<float>& t, int dia) {
        double s = 0;
        for (int h = 24 * dia; h < 24 * (dia + 1); ++h) s += t[static_cast<size_t>(h)];
        return s / 24;
    };
    const std::vector<float>&conNoches = corridas[0].aire, &matricial = corridas[1].aire, &sinNoches = corridas[2].aire;
    for (int dia = 0; dia < 10; ++dia) {
        SCOPED_TRACE("dia " + std::to_string(dia + 1));
        // Cool night air lowers the day's mean by about a kelvin, never
        // raises it.
        EXPECT_LT(media(conNoches, dia), media(sinNoches, dia) + 0.05);
        EXPECT_GT(media(conNoches, dia), media(sinNoches, dia) - 1.5);
        // The matrix method starts cold; from the fourth day the two
        // methods stand within a few tenths.
        if (dia >= 3) {
            EXPECT_NEAR(media(conNoches, dia), media(matricial, dia), 0.6);
        }
    }
}

TEST(Bucles, EneroEnLaZonaCalidaComoSuContinuacion) {
    // The year in zone A by the three methods, the dwelling with its
    // unconditioned store: January's cooling of the dwelling and the store's
    // January air as the run gives them (the year stepped once before its
    // hour 0) and as a run started at the state two years before it leave
    // (the periodic state, to well below these bounds): within 3 % or
    // 0.3 kWh/m². Started at the run's mean conditions without the warm-up,
    // the store's January was a kelvin and more too cool and the matrix
    // method's January cooling a third short.
    struct Enero {
        double frio = 0.0, deposito = 0.0;  // Wh of cooling, mean °C
    };
    auto enero = [](int32_t metodo, int32_t previas) {
        arranque_anual::HorasPreviasFijadas() = previas;
        Casa c(DeckCasa(true), 8760, "ZONA_A");
        c.entorno.e.global2.metodoCalculo = metodo;
        c.edificio->Calcular(false);
        arranque_anual::HorasPreviasFijadas() = -1;
        EXPECT_EQ(c.edificio->horasArranque, previas < 0 ? 8760 : previas);
        Enero r;
        for (size_t h = 0; h < 31 * 24; ++h) {
            r.frio += std::max(0.0f, c.edificio->zonas[0]->cargaSistema[h]);
            r.deposito += c.edificio->zonas[1]->temperaturaAire[h] / (31.0 * 24.0);
        }
        return r;
    };
    const double area = 20.0, banda = 300.0 * area;  // 0.3 kWh/m² of the dwelling's floor, in Wh
    std::vector<double> eneros;
    for (int32_t metodo : {Global2::INDIRECTO, Global2::MATRICIAL, Global2::DIRECTO1}) {
        const Enero propio = enero(metodo, -1);
        const Enero periodico = enero(metodo, 3 * 8760);
        const Enero frio = enero(metodo, 0);
        ASSERT_GT(periodico.frio, 2.0 * banda) << metodo;
        EXPECT_NEAR(propio.frio, periodico.frio, std::max(0.03 * periodico.frio, banda)) << metodo;
        EXPECT_NEAR(propio.deposito, periodico.deposito, 0.1) << metodo;
        EXPECT_GT(periodico.deposito - frio.deposito, 0.5) << metodo;
        if (metodo == Global2::MATRICIAL) {
            EXPECT_LT(frio.frio, periodico.frio - banda);
        }
        eneros.push_back(propio.frio);
    }
    // So the three methods' Januaries agree as their years do.
    for (double e : eneros) EXPECT_NEAR(e, eneros[1], 0.03 * eneros[1]);
}
