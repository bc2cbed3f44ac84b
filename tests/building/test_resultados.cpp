// Quarvel end to end: the results file "<case>.res" as the editor reads it,
// the binary zone summary and the comfort blocks, checked against the
// physics of an analytic box and against the physical sense of the example
// dwelling under three climates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Fatal.h"
#include "Paralelo.h"
#include "Proceso.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;
constexpr size_t kBytesRegistro = 285896;

SalidaProceso Quarvel(const std::string& dir, const std::string& deck, const std::string& clima) {
    fs::create_directories(dir + "Temporal");
    std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
    return EjecutarQuarvel("#" + dir + "casa.inp," + clima + ",," + dir + "casa.sal," + kBin +
                           "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
}

std::string Clima(const std::string& zona) { return kBin + "/Libreria/Meteorologia/" + zona + ".MET2"; }

std::vector<std::string> Lineas(const std::string& t) {
    std::vector<std::string> v;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

std::vector<double> Valores(const std::string& linea) {
    std::vector<double> v;
    std::string s = linea;
    size_t p = 0;
    while (p < s.size()) {
        size_t q = s.find(',', p);
        if (q == std::string::npos) q = s.size();
        v.push_back(std::stod(s.substr(p, q - p)));
        p = q + 1;
    }
    return v;
}

// The building block as the editor reads it: the line after the title, then
// the line after each of the next two title lines.
struct Bloque {
    std::vector<double> anual, calefaccion, refrigeracion;
    std::vector<std::string> titulos;
    std::vector<std::string> resto;  // the lines after the monthly cooling line
};

Bloque LeerBloque(const std::string& res) {
    const std::vector<std::string> l = Lineas(res);
    Bloque b;
    size_t i = 0;
    while (i < l.size() && l[i].find("RESULTADOS A NIVEL EDIFICIO") == std::string::npos) ++i;
    if (i + 6 >= l.size()) return b;
    b.titulos = {l[i], l[i + 1], l[i + 3], l[i + 5]};
    b.anual = Valores(l[i + 2]);
    b.calefaccion = Valores(l[i + 4]);
    b.refrigeracion = Valores(l[i + 6]);
    b.resto.assign(l.begin() + static_cast<std::ptrdiff_t>(i + 7), l.end());
    return b;
}

struct Resumen {
    std::string datos;
    int32_t Cuenta() const {
        int32_t n = 0;
        std::memcpy(&n, datos.data(), 4);
        return n;
    }
    float Real(size_t registro, size_t palabra) const {
        float f = 0;
        std::memcpy(&f, datos.data() + 4 + registro * kBytesRegistro + palabra * 4, 4);
        return f;
    }
    int32_t Entero(size_t registro, size_t palabra) const {
        int32_t v = 0;
        std::memcpy(&v, datos.data() + 4 + registro * kBytesRegistro + palabra * 4, 4);
        return v;
    }
    std::string Nombre(size_t registro) const { return std::string(datos.data() + 4 + registro * kBytesRegistro); }
};

// A text weather file of the whole year at a constant dry bulb, sky at the
// air temperature, no sun (zenith 90°) and no wind.
std::string ClimaConstante(const std::string& dir, double t) {
    const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::string ruta = dir + "CONSTANTE.MET2";
    std::ofstream f(ruta, std::ios::binary);
    f << "Clima constante de prueba\n-34.83 -56.00 0\n";
    for (int m = 0; m < 12; ++m)
        for (int d = 1; d <= dias[m]; ++d)
            for (int h = 1; h <= 24; ++h)
                f << m + 1 << ' ' << d << ' ' << h << ' ' << t << ' ' << t << " 0 0 0.003 0 0 0 0 90 0\n";
    return ruta;
}

std::string Ejemplo() { return LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp"); }

// The example by the given CALCULATION-METHOD word, its roofs with the
// given inside convective film when `hcTecho` is positive.
std::string EjemploCon(const char* metodo, double hcTecho = 0.0) {
    std::string deck = Ejemplo();
    const std::string clave = "CALCULATION-METHOD = INDIRECTO";
    const size_t p = deck.find(clave);
    if (p == std::string::npos) {
        ADD_FAILURE() << "el ejemplo no dice " << clave;
        return deck;
    }
    deck.replace(p, clave.size(), std::string("CALCULATION-METHOD = ") + metodo);
    if (hcTecho > 0.0)
        for (size_t t = deck.find("= ROOF\n"); t != std::string::npos; t = deck.find("= ROOF\n", t + 1))
            deck.insert(t + 7, "   HCINT = " + std::to_string(hcTecho) + "\n");
    return deck;
}

// The example dwelling with the edits of a case: without its west window's
// skyline, without its overhangs, with a building skyline of height 0, with
// the kitchen unhabited.
std::string Quitar(std::string deck, const std::string& linea) {
    for (size_t p = deck.find(linea); p != std::string::npos; p = deck.find(linea)) deck.erase(p, linea.size());
    return deck;
}
std::string SinHorizonte(const std::string& d) {
    return Quitar(Quitar(d, "   SKYLINE-H = ( 6, 6, 6, 6 )\n"), "   SKYLINE-L = ( 12, 12, 12, 12 )\n");
}
std::string SinAleros(std::string d) {
    for (const char* l : {"   OVERHANG-A = 0.3\n", "   OVERHANG-B = 0.3\n", "   OVERHANG-D = 0.8\n",
                          "   OVERHANG-ANGLE = 90\n", "   OVERHANG-W = 3.6\n", "   OVERHANG-W = 2.4\n"})
        d = Quitar(d, l);
    return d;
}
std::string HorizonteCero(std::string d) {
    const std::string clave = "   AIR-CHANGES/HR = ( 0.6 )\n";
    d.insert(d.find(clave), "   SKYLINE-ALTURA-SOLAR = ( 0, 0 )\n   SKYLINE-ACIMUT-SOLAR = ( -180, 180 )\n");
    return d;
}
// Every window gets a skyline of four obstacles of height 0.
std::string ObstaculosCero(std::string d) {
    const std::string clave = "\" = WINDOW\n";
    for (size_t p = d.find(clave); p != std::string::npos; p = d.find(clave, p + 1))
        d.insert(p + clave.size(), "   SKYLINE-H = ( 0, 0, 0, 0 )\n   SKYLINE-L = ( 10, 10, 10, 10 )\n");
    return d;
}
std::string CocinaDeshabitada(std::string d) {
    const std::string clave = "\"Cocina\" = SPACE\n";
    d.insert(d.find(clave) + clave.size(), "   TYPE = UNHABITED\n");
    return d;
}

}  // namespace

TEST(Resultados, ElEjemploDeVivienda) {
    const std::string dir = CarpetaTemporal("resultados_ejemplo");
    const SalidaProceso s = Quarvel(dir, Ejemplo(), Clima("ZONA_C"));
    ASSERT_EQ(s.estado, 0) << s.texto;
    EXPECT_NE(s.texto.find("Fin de los calculos"), std::string::npos);

    const std::string res = LeerFicheroEntero(dir + "casa.res");
    EXPECT_EQ(res.rfind("Numero de plantas\n1\n\"Planta baja\"\n\nRESULTADOS A NIVEL DE ZONAS\nNumero de zonas\n3\n", 0),
              0u)
        << res.substr(0, 200);
    const Bloque b = LeerBloque(res);
    ASSERT_EQ(b.anual.size(), 2u) << res;
    ASSERT_EQ(b.calefaccion.size(), 12u);
    ASSERT_EQ(b.refrigeracion.size(), 12u);
    EXPECT_EQ(b.titulos, (std::vector<std::string>{"RESULTADOS A NIVEL EDIFICIO", "Calefacci\xF3n, Refrigeraci\xF3n anual",
                                                   "Calefacci\xF3n mensual", "Refrigeraci\xF3n mensual"}));
    // Annual = sum of the months; heating negative, cooling positive.
    double sc = 0, sr = 0;
    for (int m = 0; m < 12; ++m) {
        EXPECT_LE(b.calefaccion[m], 0.0);
        EXPECT_GE(b.refrigeracion[m], 0.0);
        sc += b.calefaccion[m];
        sr += b.refrigeracion[m];
    }
    EXPECT_NEAR(b.anual[0], sc, 1e-4);
    EXPECT_NEAR(b.anual[1], sr, 1e-4);
    // Heating only in the heating months (May to September).
    for (int m : {0, 1, 2, 3, 9, 10, 11}) EXPECT_EQ(b.calefaccion[m], 0.0) << m;
    EXPECT_LT(b.anual[0], -10.0);

    // The zone table: the building value is the area-weighted mean of the
    // zones, and A their total area.
    ASSERT_GE(b.resto.size(), 9u);
    EXPECT_EQ(b.resto[0], "");
    EXPECT_EQ(b.resto[1], "Numero de zonas");
    EXPECT_EQ(b.resto[2], "3");
    EXPECT_EQ(b.resto[3], "Nombre, m2, multiplicador, Calefacci\xF3n, Refrigeraci\xF3n");
    double area = 0, cal = 0, ref = 0;
    for (int z = 0; z < 3; ++z) {
        const std::string& l = b.resto[4 + static_cast<size_t>(z)];
        const std::vector<double> v = Valores(l.substr(l.find(',') + 1));
        ASSERT_EQ(v.size(), 4u) << l;
        area += v[0] * v[1];
        cal += v[0] * v[1] * v[2];
        ref += v[0] * v[1] * v[3];
    }
    const std::vector<double> total = Valores(b.resto[7].substr(6));
    EXPECT_EQ(b.resto[7].rfind("TOTAL, ", 0), 0u);
    EXPECT_NEAR(total[0], 80.0, 1e-4);
    EXPECT_NEAR(area, 80.0, 1e-4);
    EXPECT_NEAR(total[1], cal / area, 1e-4);
    EXPECT_NEAR(total[2], ref / area, 1e-4);
    EXPECT_NEAR(total[1], b.anual[0], 1e-6);

    // Binary summary: three records, named, each net-load series summing to
    // the zone's reported demands.
    Resumen r{LeerFicheroEntero(dir + "ResumenRCC_casa.bin")};
    ASSERT_EQ(r.datos.size(), 4 + 3 * kBytesRegistro);
    EXPECT_EQ(r.Cuenta(), 3);
    EXPECT_EQ(r.Nombre(0), "\"Estar\"");
    EXPECT_EQ(r.Nombre(2), "\"Cocina\"");
    EXPECT_FLOAT_EQ(r.Real(1, 13), 20.0f);
    // The zones' monthly heating lines follow the zone table.
    ASSERT_GE(b.resto.size(), 13u);
    EXPECT_EQ(b.resto[8], "");
    EXPECT_EQ(b.resto[9], "Calefacci\xF3n mensual por zonas");
    const int fin[12] = {744, 1416, 2160, 2880, 3624, 4344, 5088, 5832, 6552, 7296, 8016, 8760};
    int meses = 0;
    for (size_t z = 0; z < 3; ++z) {
        const std::vector<double> mensual = Valores(b.resto[10 + z]);
        ASSERT_EQ(mensual.size(), 12u);
        const double areaZona = r.Real(z, 13);
        for (int m = 0, h = 0; m < 12; ++m) {
            double neg = 0;
            for (; h < fin[m]; ++h) neg += std::min(0.0f, r.Real(z, 18914 + static_cast<size_t>(h)));
            if (mensual[static_cast<size_t>(m)] == 0.0) continue;
            ++meses;
            EXPECT_NEAR(neg / areaZona / 1000, mensual[static_cast<size_t>(m)],
                        1e-4 * std::fabs(mensual[static_cast<size_t>(m)]))
                << z << " " << m;
        }
    }
    EXPECT_GE(meses, 10);

    // Comfort blocks in the titled results.
    const std::string sal = LeerFicheroEntero(dir + "casa.sal");
    for (const char* titulo : {"Temperatura operativa de confort Metodo adaptativo 2", "Temperatura real de cada zona",
                               "Resultados de confort para invierno para todos los meses y todas las zonas",
                               "Resultados de confort para verano para todos los meses y todas las zonas"})
        EXPECT_NE(sal.find(titulo), std::string::npos) << titulo;
    EXPECT_FALSE(fs::exists(dir + "casa.res.tmp"));
}

TEST(Resultados, UnCalculoFallidoNoDejaResultadosViejos) {
    // The editor takes "<case>.res" as the sign of a finished run.
    const std::string dir = CarpetaTemporal("resultados_viejos");
    fs::create_directories(dir);
    std::ofstream(dir + "casa.res") << "viejo";
    std::ofstream(dir + "ResumenRCC_casa.bin") << "viejo";
    std::string deck = Ejemplo();
    deck.replace(deck.find("HEIGHT = 2.6\n   SPACE-CONDITIONS"), 12, "HEIGHT = 0\n");
    const SalidaProceso s = Quarvel(dir, deck, Clima("ZONA_C"));
    EXPECT_EQ(s.estado, 3) << s.texto;
    EXPECT_FALSE(fs::exists(dir + "casa.res"));
    EXPECT_FALSE(fs::exists(dir + "ResumenRCC_casa.bin"));
}

namespace {

// A box 5 m × 4 m × 2.7 m with all six faces of one brick construction to
// the outdoors, no thermal bridges, one air change an hour, no window.
std::string Caja(const std::string& sistema, double equiposPorArea) {
    std::string d =
        "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nLONGITUD-DE-REFERENCIA = -45\n"
        "TIME-STEP = 3600\nNUM-HORAS = 8760\nHEATING-PERIOD = ( 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 )\n"
        "COOLING-PERIOD = ( 1 )\n";
    for (const char* puente : {"HUECO", "BORDE", "CUBIERTA", "FRENTE-FORJADO", "ESQUINA", "SOLERA", "TERRENO", "PILAR"})
        d += std::string("\"") + puente + "\" = THERMAL-BRIDGE\n   TTL = 0\n   ..\n";
    d += "\"Uso\" = SPACE-CONDITIONS\n   TEMPERATURE = 20\n   INF-SCHEDULE = \"UY-Uno\"\n   AIR-CHANGES/HR = 1\n"
         "   EQUIPMENT-W/AREA = " + std::to_string(equiposPorArea) +
         "\n   EQUIP-SCHEDULE = \"UY-Uno\"\n   EQUIPMENT-SPLIT-CR = 1\n   ..\n" + sistema +
         "\"Planta\" = FLOOR\n   POLYGON = \"P\"\n   SPACE-HEIGHT = 2.7\n   ..\n"
         "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 4 )\n   V4 = ( 0, 4 )\n   ..\n"
         "\"Caja\" = SPACE\n   POLYGON = \"P\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 2.7\n"
         "   SPACE-CONDITIONS = \"Uso\"\n   SYSTEM-CONDITIONS = \"Sistema\"\n   ..\n";
    const char* caras[][2] = {{"Sur", "SPACE-V1"}, {"Este", "SPACE-V2"}, {"Norte", "SPACE-V3"},
                              {"Oeste", "SPACE-V4"}, {"Techo", "TOP"},      {"Piso", "BOTTOM"}};
    for (const auto& c : caras)
        // The roof is given the walls' inside films (a roof takes those of
        // upward heat flow by default), so that the six faces stay alike.
        d += std::string("\"") + c[0] + "\" = " +
             (std::strcmp(c[1], "TOP") == 0 ? "ROOF\n   HCINT = 2.5\n   HRINT = 5.13" : "EXTERIOR-WALL") +
             "\n   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n   LOCATION = " + c[1] + "\n   ..\n";
    return d;
}

// The box's steady conductance to the outdoors. Its six alike faces are
// equally cold and exchange no net long-wave radiation, so the air reaches
// them by convection alone: K = ΣA / (1/hc,i + ΣR + 1/he) with hc,i 2.5
// (HCINT), ΣR = 0.02/1 + 0.25/0.991 + 0.015/0.8 = 0.2910 m²K/W of the
// construction's layers and he = 20 + 4.63 (the defaults' exterior film);
// plus the air change: ρc of air at 0 °C (1.2923 kg/m³ × 1006 J/kgK) times
// the air volume (2.7 m less the 0.2 m slab of the defaults, × 20 m²) per
// hour.
double ConductanciaCaja() {
    const double area = 2 * (5 * 2.7) + 2 * (4 * 2.7) + 2 * 20.0;
    const double r = 0.02 / 1.0 + 0.25 / 0.991 + 0.015 / 0.8;
    const double k = area / (1 / 2.5 + r + 1 / 24.63);
    const double aire = 1.2923 * 1006.0 * (2.7 - 0.2) * 20.0 * 1.0 / 3600.0;
    return k + aire;
}

}  // namespace

TEST(Resultados, CajaAnaliticaCalentadaA20) {
    const std::string dir = CarpetaTemporal("resultados_caja");
    fs::create_directories(dir);
    const std::string sistema =
        "\"Sistema\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"UY-Consigna-20\"\n   COOL-TEMP-SCH = \"UY-Consigna-26\"\n"
        "   FAN-SCHEDULE = \"UY-Uno\"\n   HEATING-SCHEDULE = \"UY-Uno\"\n   COOLING-SCHEDULE = \"UY-Uno\"\n"
        "   MAX-HEAT-RATE = 1000000\n   MAX-COOL-RATE = -1000000\n   ..\n";
    const SalidaProceso s = Quarvel(dir, Caja(sistema, 0.0), ClimaConstante(dir, 0.0));
    ASSERT_EQ(s.estado, 0) << s.texto;
    const double carga = -ConductanciaCaja() * 20.0;  // W
    Resumen r{LeerFicheroEntero(dir + "ResumenRCC_casa.bin")};
    ASSERT_EQ(r.datos.size(), 4 + kBytesRegistro);
    for (size_t h : {200u, 4000u, 8759u}) {
        EXPECT_NEAR(r.Real(0, 36434 + h), 20.0f, 1e-3) << h;
        EXPECT_NEAR(r.Real(0, 18914 + h), carga, 0.02 * std::fabs(carga)) << h;
    }
    // Every hour heated, January's free share included: the year's demand
    // is the steady load over 8760 h, per m².
    const Bloque b = LeerBloque(LeerFicheroEntero(dir + "casa.res"));
    ASSERT_EQ(b.anual.size(), 2u);
    EXPECT_NEAR(b.anual[0], carga * 8760 / 1000 / 20, 0.02 * std::fabs(carga * 8760 / 1000 / 20));
    EXPECT_EQ(b.anual[1], 0.0);
    EXPECT_NEAR(b.calefaccion[1], carga * 672 / 1000 / 20, 0.02 * std::fabs(carga * 672 / 1000 / 20));
}

TEST(Resultados, CajaAnaliticaEnOscilacionLibre) {
    // No system and a constant convective gain G: the box settles at
    // T = Tout + G / K. Outdoors at 10 °C also gives the adaptive comfort
    // temperature of a known running mean.
    const std::string dir = CarpetaTemporal("resultados_caja_libre");
    fs::create_directories(dir);
    const std::string sistema =
        "\"Sistema\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"UY-Consigna-20\"\n   COOL-TEMP-SCH = \"UY-Consigna-26\"\n"
        "   FAN-SCHEDULE = \"UY-Uno\"\n   HEATING-SCHEDULE = \"UY-Cero\"\n   COOLING-SCHEDULE = \"UY-Cero\"\n"
        "   MAX-HEAT-RATE = 0\n   MAX-COOL-RATE = 0\n   ..\n";
    const double g = 10.0;  // W/m²
    const SalidaProceso s = Quarvel(dir, Caja(sistema, g), ClimaConstante(dir, 10.0));
    ASSERT_EQ(s.estado, 0) << s.texto;
    const double t = 10.0 + g * 20.0 / ConductanciaCaja();
    Resumen r{LeerFicheroEntero(dir + "ResumenRCC_casa.bin")};
    ASSERT_EQ(r.datos.size(), 4 + kBytesRegistro);
    for (size_t h : {4000u, 8759u}) {
        EXPECT_NEAR(r.Real(0, 36434 + h), t, 0.02 * (t - 10.0)) << h;
        EXPECT_EQ(r.Real(0, 18914 + h), 0.0f);
    }

    // Hourly comfort columns: with every daily mean at 10 °C the daily
    // comfort temperature is 0.33 × 10 + 18.8 = 22.1 °C on days 0 to 5; on
    // day 6 the running mean is 0.2 × 10 × (1 + 0.8 + … + 0.8⁵) = 7.379
    // (21.235 °C), on day 7 0.8 × 7.379 + 2 = 7.903 (21.408 °C). The
    // monthly one is 0.31 × 10 + 17.8 = 20.9 °C.
    const std::vector<std::string> sal = Lineas(LeerFicheroEntero(dir + "casa.sal"));
    size_t i = 0;
    while (i < sal.size() && sal[i].find("Metodo adaptativo 2") == std::string::npos) ++i;
    ASSERT_LT(i + 2 + 8760, sal.size());
    auto fila = [&](size_t h) { return Valores(sal[i + 2 + h]); };
    const struct {
        size_t hora;
        double confort2;
    } casos[] = {{0, 22.1}, {5 * 24 + 23, 22.1}, {6 * 24, 21.235}, {7 * 24 + 3, 21.408}};
    for (const auto& c : casos) {
        const std::vector<double> v = fila(c.hora);
        ASSERT_EQ(v.size(), 7u);
        EXPECT_EQ(v[0], static_cast<double>(c.hora + 1));
        EXPECT_NEAR(v[4], 10.0, 1e-6);
        EXPECT_NEAR(v[5], 20.9, 1e-4);
        EXPECT_NEAR(v[6], c.confort2, 1e-3) << c.hora;
    }
    // February in the winter table: the box at T below Tc - R (R = 2.5)
    // every hour, Tc = 0.33 × 10 + 18.8 after the running mean has settled.
    while (i < sal.size() && sal[i].find("confort para invierno") == std::string::npos) ++i;
    ASSERT_LT(i + 3, sal.size());
    const double esperado = 672 * (1 + ((22.1 - 2.5) - t) / 2.5);
    EXPECT_NEAR(Valores(sal[i + 3])[0], esperado, 0.01 * esperado);
}

TEST(Resultados, SentidoFisicoDelEjemplo) {
    // Heating rises and cooling falls from the warm zone A to the cool
    // zone C; doubling the walls' insulation lowers the heating. The
    // building's air changes bring 4 air changes on summer nights, which
    // leave zones B and C under the least cooling demand that counts.
    struct Corrida {
        const char* nombre;
        const char* clima;
        bool doble;
        std::vector<double> anual;
    } corridas[] = {{"a", "ZONA_A", false, {}},
                    {"b", "ZONA_B", false, {}},
                    {"c", "ZONA_C", false, {}},
                    {"c_doble", "ZONA_C", true, {}}};
    for (Corrida& c : corridas) {
        const std::string dir = CarpetaTemporal(std::string("resultados_sentido_") + c.nombre);
        std::string deck = Ejemplo();
        if (c.doble) {
            const std::string capas = "THICKNESS = ( 0.12, 0.01, 0.03,";
            ASSERT_NE(deck.find(capas), std::string::npos);
            deck.replace(deck.find(capas), capas.size(), "THICKNESS = ( 0.12, 0.01, 0.06,");
        }
        const SalidaProceso s = Quarvel(dir, deck, Clima(c.clima));
        ASSERT_EQ(s.estado, 0) << s.texto;
        c.anual = LeerBloque(LeerFicheroEntero(dir + "casa.res")).anual;
        ASSERT_EQ(c.anual.size(), 2u);
    }
    const auto& a = corridas[0].anual;
    const auto& b = corridas[1].anual;
    const auto& c = corridas[2].anual;
    const auto& d = corridas[3].anual;
    // Heating is negative: a larger demand is a more negative value.
    EXPECT_GT(a[0], b[0]);
    EXPECT_GT(b[0], c[0]);
    EXPECT_GT(a[1], b[1]);
    EXPECT_GE(b[1], c[1]);
    EXPECT_GT(d[0], c[0]);
    EXPECT_LT(d[0], 0.0);
}

TEST(Resultados, ElEjemploConLosTresMetodos) {
    // Three spaces on the ground, with partitions between them and bridges
    // on their edges: the surface methods, which solve the same balance
    // another way, land near the weighting factors' heating demand and
    // within a hair of each other. A ground floor fed a 0 °C soil face, or
    // the bridges left out, moves them by a third or more. The sun that the
    // windows let in is the same sun in every method: each zone's "Solar
    // Ventanas" line counts it wherever it was absorbed. Its heating columns
    // hold the sun of the heating months, which heat in every method; the
    // summer months, cooled by night air, hardly need cooling, and a month
    // whose sun one method files under cooling for an hour's load another
    // may leave out, so the cooling columns are not compared.
    double calefaccion[3] = {0, 0, 0};
    std::vector<std::string> solar[3];
    Resumen resumen[3];
    const char* metodos[] = {"INDIRECTO", "MATRICIAL", "DIRECTO1"};
    for (int m = 0; m < 3; ++m) {
        const std::string dir = CarpetaTemporal(std::string("resultados_metodo_") + metodos[m]);
        const SalidaProceso s = Quarvel(dir, EjemploCon(metodos[m]), Clima("ZONA_C"));
        ASSERT_EQ(s.estado, 0) << metodos[m] << s.texto;
        resumen[m].datos = LeerFicheroEntero(dir + "ResumenRCC_casa.bin");
        ASSERT_EQ(resumen[m].datos.size(), 4 + 3 * kBytesRegistro) << metodos[m];
        const std::string res = LeerFicheroEntero(dir + "casa.res");
        const std::vector<double> anual = LeerBloque(res).anual;
        ASSERT_EQ(anual.size(), 2u);
        calefaccion[m] = -anual[0];
        for (const std::string& l : Lineas(res))
            if (l.rfind("Solar Ventanas, ", 0) == 0) solar[m].push_back(l);
        ASSERT_EQ(solar[m].size(), 3u) << metodos[m];
    }
    EXPECT_NEAR(calefaccion[1], calefaccion[0], 0.05 * calefaccion[0]);
    EXPECT_NEAR(calefaccion[2], calefaccion[1], 0.01 * calefaccion[1]);
    for (int m = 1; m < 3; ++m)
        for (size_t z = 0; z < 3; ++z) {
            const std::vector<double> v = Valores(solar[m][z].substr(16)), r = Valores(solar[0][z].substr(16));
            ASSERT_EQ(v.size(), 6u);
            EXPECT_GT(r[2], 3.0) << z;
            for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(v[k], r[k], 1e-3 * r[2]) << metodos[m] << " " << z << " " << k;
        }
    // Hour by hour the three follow one another: every space's monthly mean
    // air and the building's hourly heating and cooling over the year, the
    // first month included, whose nights run 4 air changes from the first
    // hour on (the matrix method starts cold and the other two from their
    // warm-up, which leaves January the widest month).
    const int fin[12] = {744, 1416, 2160, 2880, 3624, 4344, 5088, 5832, 6552, 7296, 8016, 8760};
    double demanda[3][2] = {};  // kWh/m² of floor: heating, cooling
    for (int m = 0; m < 3; ++m) {
        double area = 0;
        for (size_t z = 0; z < 3; ++z) {
            area += resumen[m].Real(z, 13);
            for (size_t h = 0; h < 8760; ++h) {
                const double q = resumen[m].Real(z, 18914 + h);
                demanda[m][q < 0 ? 0 : 1] += std::fabs(q) / 1000;
            }
        }
        for (double& d : demanda[m]) d /= area;
    }
    for (size_t z = 0; z < 3; ++z)
        for (int mes = 0, h = 0; mes < 12; ++mes) {
            double media[3] = {0, 0, 0};
            const int desde = h;
            for (; h < fin[mes]; ++h)
                for (int m = 0; m < 3; ++m) media[m] += resumen[m].Real(z, 36434 + static_cast<size_t>(h));
            for (double& t : media) t /= fin[mes] - desde;
            for (int m = 1; m < 3; ++m)
                EXPECT_NEAR(media[m], media[0], 0.5) << resumen[0].Nombre(z) << " mes " << mes + 1 << " " << metodos[m];
        }
    for (int m = 1; m < 3; ++m)
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(demanda[m][k], demanda[0][k], 1.0) << metodos[m] << (k ? " refrigeracion" : " calefaccion");
    EXPECT_GT(demanda[1][1], 1.0);
}

TEST(Resultados, ElEjemploPorPasosCortos) {
    // The first week of July by the surface heat balance (calculated, as
    // every run of part of the year, from 1 January), stepped by the
    // hour and in sub-steps down to 60 s (7 s, a week's 86,000 steps, is
    // left to the zone tests' wall and box): every step runs, and the week's
    // heating stays within 2 % of the hourly run's (2.66 kWh/m²; the
    // sub-steps measure 2.69 to 2.70). The sub-steps hold each hour's set point
    // from its start, where the hourly run reaches it at the hour's end,
    // and weigh a partition's estimated far face by a cross coefficient
    // that vanishes with the step (docs/metodos.md), which shifts a week's
    // heating of this heavy dwelling by about 1 %, and the sub-hourly runs
    // agree among themselves to a few tenths of a percent. A sub-step that
    // carries its stores or its thermostat wrongly from one step to the
    // next shows here as a week's heating that moves with the step, or as a
    // run that stops.
    const std::string periodo = "NUM-HORAS = 8760";
    double calefaccion[4] = {};
    const int pasos[4] = {3600, 900, 300, 60};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(pasos[i]);
        std::string deck = EjemploCon("DIRECTO1");
        ASSERT_NE(deck.find(periodo), std::string::npos);
        deck.replace(deck.find(periodo), periodo.size(),
                     "NUM-HORAS = 168\nSTART-MONTH = 7\nSTART-DAY = 1\nEND-MONTH = 7\nEND-DAY = 7");
        const std::string paso = "TIME-STEP = 3600";
        ASSERT_NE(deck.find(paso), std::string::npos);
        deck.replace(deck.find(paso), paso.size(), "TIME-STEP = " + std::to_string(pasos[i]));
        const std::string dir = CarpetaTemporal("resultados_paso_" + std::to_string(pasos[i]));
        const SalidaProceso s = Quarvel(dir, deck, Clima("ZONA_C"));
        ASSERT_EQ(s.estado, 0) << s.texto;
        const Bloque b = LeerBloque(LeerFicheroEntero(dir + "casa.res"));
        ASSERT_EQ(b.calefaccion.size(), 12u);
        calefaccion[i] = -b.calefaccion[6];
        EXPECT_DOUBLE_EQ(-b.anual[0], calefaccion[i]);
    }
    EXPECT_GT(calefaccion[0], 2.0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(calefaccion[i], calefaccion[0], 0.02 * calefaccion[0]) << pasos[i];
        EXPECT_NEAR(calefaccion[i], calefaccion[1], 0.005 * calefaccion[1]) << pasos[i];
    }
}

namespace {

// The example by DIRECTO1 with HCINT = 1000 on every face, stepped by 3600,
// 900 and 300 s over `periodo` (the deck's lines in place of NUM-HORAS),
// with its own set points or, `constante`, 20 °C heating and 25 °C cooling
// all day: each step's heating, kWh/m².
std::vector<double> PeliculasRigidasPorPasos(const std::string& nombre, const std::string& periodo,
                                             bool constante) {
    const int pasos[3] = {3600, 900, 300};
    std::vector<double> calefaccion;
    for (int paso : pasos) {
        SCOPED_TRACE(paso);
        const std::string dir = CarpetaTemporal("resultados_rigidas_" + nombre + "_" + std::to_string(paso));
        fs::create_directories(dir + "Temporal");
        fs::copy(kBin + "/Libreria/Ostrel", dir + "Ostrel", fs::copy_options::recursive);
        std::string defectos = LeerFicheroEntero(dir + "Ostrel/defectos.inp");
        const std::string hc = "\nHCINT = 2.5\n";
        EXPECT_NE(defectos.find(hc), std::string::npos);
        defectos.replace(defectos.find(hc), hc.size(), "\nHCINT = 1000\n");
        std::ofstream(dir + "Ostrel/defectos.inp", std::ios::binary | std::ios::trunc) << defectos;
        if (constante) {
            std::string catalogo = LeerFicheroEntero(dir + "Ostrel/BDCatalogo.bdc");
            for (const auto& [dia, valor] : {std::pair<std::string, std::string>{"\"UY-Dia-Res-Calefaccion\"", "20"},
                                             {"\"UY-Dia-Res-Refrigeracion\"", "25"}}) {
                const size_t p = catalogo.find(dia + " = DAY-SCHEDULE-PD\n   VALUES = (");
                EXPECT_NE(p, std::string::npos) << dia;
                if (p == std::string::npos) continue;
                const size_t desde = catalogo.find('(', p) + 1, hasta = catalogo.find(')', desde);
                std::string valores;
                for (int h = 0; h < 24; ++h) valores += (h ? ", " : " ") + valor;
                catalogo.replace(desde, hasta - desde, valores + " ");
            }
            std::ofstream(dir + "Ostrel/BDCatalogo.bdc", std::ios::binary | std::ios::trunc) << catalogo;
        }
        std::string deck = EjemploCon("DIRECTO1");
        for (const auto& [clave, linea] : {std::pair<std::string, std::string>{"NUM-HORAS = 8760", periodo},
                                           {"TIME-STEP = 3600", "TIME-STEP = " + std::to_string(paso)}}) {
            EXPECT_NE(deck.find(clave), std::string::npos) << clave;
            if (deck.find(clave) != std::string::npos) deck.replace(deck.find(clave), clave.size(), linea);
        }
        std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
        const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + Clima("ZONA_C") + ",," + dir +
                                                "casa.sal," + dir + "Ostrel/tablas(ccte).dat," + dir +
                                                "Temporal/marca.txt");
        EXPECT_EQ(s.estado, 0) << s.texto;
        const Bloque b = LeerBloque(LeerFicheroEntero(dir + "casa.res"));
        calefaccion.push_back(b.anual.empty() ? 0.0 : -b.anual[0]);
    }
    return calefaccion;
}

// What PeliculasRigidasPorPasos shows: with the example's daily 17 → 20 °C
// steps of the set point the heating converges as the step shrinks, to
// first order (an error in proportion to the step leaves 3600 to 900 s
// 4.5 times 900 to 300 s), from the hourly run as its coarsest member;
// with set points that never step, every step gives the hourly heating.
void ConvergenPorPasos(const std::vector<double>& escalones, const std::vector<double>& constantes) {
    ASSERT_EQ(escalones.size(), 3u);
    ASSERT_EQ(constantes.size(), 3u);
    EXPECT_GT(escalones[0], 1.0);
    EXPECT_GT(escalones[1], escalones[0]);
    EXPECT_GT(escalones[2], escalones[1]);
    const double razon = (escalones[1] - escalones[0]) / (escalones[2] - escalones[1]);
    EXPECT_GT(razon, 3.5);
    EXPECT_LT(razon, 5.5);
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(constantes[i], constantes[0], 0.005 * constantes[0]) << i;
}

}  // namespace

TEST(Resultados, PeliculasRigidasConvergenPorPasosCortos) {
    // HCINT = 1000 ties every face to the air, so a set point that steps
    // within the hour steps the walls' faces: the sub-steps hold 20 °C from
    // the hour's start, the hourly run only at its end. Three weeks of July:
    // 11.19, 11.49 and 11.56 kWh/m² (ratio 4.7); 11.94 to 11.95 without the
    // steps. (The year is in the table below.)
    const std::string julio = "NUM-HORAS = 504\nSTART-MONTH = 7\nSTART-DAY = 1\nEND-MONTH = 7\nEND-DAY = 21";
    ConvergenPorPasos(PeliculasRigidasPorPasos("julio", julio, false),
                      PeliculasRigidasPorPasos("julio_constante", julio, true));
}

TEST(Resultados, PeliculasRigidasConvergenPorPasosCortosEnElAno) {
    // The year: 60.35, 62.21 and 62.61 kWh/m² (ratio 4.7, 62.77 at 60 s);
    // 64.85 to 64.94 without the steps.
    ConvergenPorPasos(PeliculasRigidasPorPasos("ano", "NUM-HORAS = 8760", false),
                      PeliculasRigidasPorPasos("ano_constante", "NUM-HORAS = 8760", true));
}

TEST(Resultados, ElEjemploEnUnaSolaZona) {
    // SIMULACION-UNIZONA folds the three spaces into one zone that holds
    // every element, its floor the sum of theirs; every method runs it and
    // the three land near each other as they do on the three zones.
    double calefaccion[3] = {0, 0, 0};
    const char* metodos[] = {"INDIRECTO", "MATRICIAL", "DIRECTO1"};
    for (int m = 0; m < 3; ++m) {
        const std::string dir = CarpetaTemporal(std::string("resultados_unizona_") + metodos[m]);
        std::string deck = EjemploCon(metodos[m]);
        const std::string parametros = "= BUILD-PARAMETERS\n";
        ASSERT_NE(deck.find(parametros), std::string::npos);
        deck.insert(deck.find(parametros) + parametros.size(), "   SIMULACION-UNIZONA = \"SI\"\n");
        const SalidaProceso s = Quarvel(dir, deck, Clima("ZONA_C"));
        ASSERT_EQ(s.estado, 0) << metodos[m] << s.texto;
        const std::string res = LeerFicheroEntero(dir + "casa.res");
        EXPECT_EQ(res.rfind("Numero de plantas\n1\n\"Planta baja\"\n\nRESULTADOS A NIVEL DE ZONAS\nNumero de zonas\n1\n"
                            "Zona 1, \"Estar\"\n80.000000\n",
                            0),
                  0u)
            << res.substr(0, 200);
        const Bloque b = LeerBloque(res);
        ASSERT_GE(b.resto.size(), 6u);
        EXPECT_EQ(b.resto[2], "1");
        EXPECT_EQ(b.resto[5].rfind("TOTAL, 80.000000, ", 0), 0u) << b.resto[5];
        Resumen r{LeerFicheroEntero(dir + "ResumenRCC_casa.bin")};
        ASSERT_EQ(r.datos.size(), 4 + kBytesRegistro);
        EXPECT_FLOAT_EQ(r.Real(0, 13), 80.0f);
        ASSERT_EQ(b.anual.size(), 2u);
        calefaccion[m] = -b.anual[0];
        EXPECT_GT(calefaccion[m], 10.0) << metodos[m];
    }
    EXPECT_NEAR(calefaccion[1], calefaccion[0], 0.05 * calefaccion[0]);
    EXPECT_NEAR(calefaccion[2], calefaccion[1], 0.01 * calefaccion[1]);
}

namespace {

// A one-zone run of `deck` with the library's defaults changed by `cambios`
// (each line starting with the first text replaced by the second) and the
// catalogue's line `tras` followed by `anadir`: the building block and the
// zone table's single row (area, multiplier, heating, cooling).
struct UnaZona {
    Bloque bloque;
    std::vector<double> zona;
};

UnaZona CorrerUnaZona(const std::string& nombre, std::string deck,
                      const std::vector<std::pair<std::string, std::string>>& cambios = {},
                      const std::string& tras = "", const std::string& anadir = "") {
    const std::string parametros = "= BUILD-PARAMETERS\n";
    const size_t p = deck.find(parametros);
    EXPECT_NE(p, std::string::npos);
    if (p != std::string::npos) deck.insert(p + parametros.size(), "   SIMULACION-UNIZONA = \"SI\"\n");
    const std::string dir = CarpetaTemporal("resultados_unizona_" + nombre);
    fs::create_directories(dir + "Temporal");
    fs::copy(kBin + "/Libreria/Ostrel", dir + "Ostrel", fs::copy_options::recursive);
    std::string defectos = LeerFicheroEntero(dir + "Ostrel/defectos.inp");
    for (const auto& [inicio, linea] : cambios) {
        size_t n = 0;
        for (size_t q = defectos.find("\n" + inicio); q != std::string::npos;
             q = defectos.find("\n" + inicio, q + 1 + linea.size()), ++n) {
            const size_t fin = std::min(defectos.find('\n', q + 1), defectos.size());
            defectos.replace(q + 1, fin - q - 1, linea);
        }
        EXPECT_GT(n, 0u) << inicio;
    }
    std::ofstream(dir + "Ostrel/defectos.inp", std::ios::binary | std::ios::trunc) << defectos;
    if (!tras.empty()) {
        std::string catalogo = LeerFicheroEntero(dir + "Ostrel/BDCatalogo.bdc");
        const size_t q = catalogo.find(tras + "\n");
        EXPECT_NE(q, std::string::npos) << tras;
        if (q != std::string::npos) catalogo.insert(q + tras.size() + 1, anadir);
        std::ofstream(dir + "Ostrel/BDCatalogo.bdc", std::ios::binary | std::ios::trunc) << catalogo;
    }
    std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + Clima("ZONA_C") + ",," + dir + "casa.sal," + dir +
                                            "Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
    EXPECT_EQ(s.estado, 0) << nombre << s.texto;
    UnaZona u;
    u.bloque = LeerBloque(LeerFicheroEntero(dir + "casa.res"));
    const std::vector<std::string>& r = u.bloque.resto;
    if (r.size() > 4 && r[2] == "1") u.zona = Valores(r[4].substr(r[4].find(',') + 1));
    return u;
}

// Every line of `tras` followed by `linea`.
std::string Tras(std::string deck, const std::string& tras, const std::string& linea) {
    for (size_t p = deck.find(tras); p != std::string::npos; p = deck.find(tras, p + tras.size() + linea.size()))
        deck.insert(p + tras.size(), linea);
    return deck;
}

}  // namespace

TEST(Resultados, UnaSolaZonaCuentaLasCopiasDeCadaEspacio) {
    // In one zone for the whole building each element stands for as many
    // copies as its space: three copies of every space, or of the floor,
    // hold three times the walls, windows, gains and air of the dwelling
    // and three times its 80 m², so they need its demand per m² month by
    // month, and the results count the zone once (240 m², multiplier 1);
    // so do 100 000 copies, which need 100 000 times the system's capacity
    // (the example's 1 MW would hold 8 km² of floor to 0.1 kWh/m²);
    // so too when the outdoor air comes from the envelope's leakage
    // (INF-METHOD = CRACK), three times the area for three times the air,
    // when the deck gives each element's share of the sun, which all the
    // element's copies share, and when the sun is spread by the box model
    // of the room (INTERIOR-RADIATION = APPROACHED), which goes by the
    // room's size, not by its copies'.
    // (A zone that counted one space's multiplier twice for its floor and
    // once for its outdoor walls would need 21.5 kWh/m² instead of 49.9 by
    // INDIRECTO.)
    // A bedroom at MULTIPLIER = 3 is the same zone as a deck that writes the
    // bedroom three times: with the thermal bridges and the ground's
    // coupling left out, which that deck's coincident copies would share
    // out among themselves by their edges, the two need the same heating.
    const std::vector<std::pair<std::string, std::string>> sinBordes = {{"   TTL = ", "   TTL = 0"},
                                                                        {"GROUND-K = ", "GROUND-K = 0.01"}};
    for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
        SCOPED_TRACE(metodo);
        const std::string m = metodo;
        const std::string deck = EjemploCon(metodo);
        const std::string condiciones = "\"Residencial.UY\" = SPACE-CONDITIONS", grieta = "   INF-METHOD = CRACK\n";
        // The floors 0.15 each, the windows none, the other 13 elements 0.04
        // each, the furniture 0.03.
        std::string solar = "   SOLAR-DISTRIBUTION-FACTOR = ( 0.15, 0.15, 0.15, 0, 0, 0, 0";
        for (int k = 0; k < 13; ++k) solar += ", 0.04";
        solar += ", 0.03 )\n   SOLAR-ELEMENTS-DISTRIBUTION-FACTOR = ( \"Estar piso\", \"Dormitorio piso\", "
                 "\"Cocina piso\", \"Ventana estar norte\", \"Ventana estar oeste\", \"Ventana dormitorio\", "
                 "\"Ventana cocina\", \"Estar-cocina\", \"Estar-dormitorio\", \"Dormitorio-cocina\", \"Estar norte\", "
                 "\"Estar oeste\", \"Dormitorio este\", \"Dormitorio norte\", \"Cocina sur\", \"Cocina este\", "
                 "\"Cocina oeste\", \"Estar techo\", \"Dormitorio techo\", \"Cocina techo\", \"MOBILIARIO\" )\n";
        const std::string dado = Tras(deck, "\"Estar\" = SPACE\n", solar);
        const std::string caja = Tras(deck, "\"Estar\" = SPACE\n", "   INTERIOR-RADIATION = APPROACHED\n");

        // The bedroom written three times: its SPACE and elements again
        // under new names.
        const size_t a = deck.find("\"Dormitorio\" = SPACE"), b = deck.find("\"Cocina\" = SPACE");
        ASSERT_TRUE(a != std::string::npos && b != std::string::npos && a < b);
        std::string copias;
        for (const char* n : {"2", "3"}) {
            std::string bloque = deck.substr(a, b - a);
            for (const char* palabra : {"\"Dormitorio", "\"Ventana dormitorio"}) {
                const std::string nombre = palabra;
                for (size_t p = bloque.find(nombre); p != std::string::npos; p = bloque.find(nombre, p + 1))
                    bloque.insert(p + nombre.size(), n);
            }
            copias += bloque;
        }

        // The method's twelve runs side by side.
        const std::vector<UnaZona> corridas = EnParalelo<UnaZona>({
            [&] { return CorrerUnaZona("uno_" + m, deck); },
            [&] { return CorrerUnaZona("espacios_" + m, Tras(deck, "= SPACE\n", "   MULTIPLIER = 3\n")); },
            [&] { return CorrerUnaZona("planta_" + m, Tras(deck, "= FLOOR\n", "   MULTIPLIER = 3\n")); },
            [&] { return CorrerUnaZona("muchos_" + m, Tras(deck, "= SPACE\n", "   MULTIPLIER = 100000\n")); },
            [&] { return CorrerUnaZona("grietas_uno_" + m, deck, {}, condiciones, grieta); },
            [&] {
                return CorrerUnaZona("grietas_" + m, Tras(deck, "= SPACE\n", "   MULTIPLIER = 3\n"), {}, condiciones,
                                     grieta);
            },
            [&] { return CorrerUnaZona("dado_uno_" + m, dado); },
            [&] { return CorrerUnaZona("dado_" + m, Tras(dado, "= SPACE\n", "   MULTIPLIER = 3\n")); },
            [&] { return CorrerUnaZona("caja_uno_" + m, caja); },
            [&] { return CorrerUnaZona("caja_" + m, Tras(caja, "= SPACE\n", "   MULTIPLIER = 3\n")); },
            [&] { return CorrerUnaZona("escrito_" + m, deck.substr(0, b) + copias + deck.substr(b), sinBordes); },
            [&] {
                return CorrerUnaZona("triple_" + m, Tras(deck, "\"Dormitorio\" = SPACE\n", "   MULTIPLIER = 3\n"),
                                     sinBordes);
            },
        });
        const UnaZona &uno = corridas[0], &espacios = corridas[1], &planta = corridas[2], &muchos = corridas[3],
                      &grietasUno = corridas[4], &grietas = corridas[5], &dadoUno = corridas[6],
                      &dadoTres = corridas[7], &cajaUno = corridas[8], &cajaTres = corridas[9],
                      &escrito = corridas[10], &triple = corridas[11];
        ASSERT_EQ(uno.zona.size(), 4u);
        EXPECT_EQ(uno.zona[0], 80.0);
        ASSERT_EQ(uno.bloque.calefaccion.size(), 12u);
        EXPECT_GT(-uno.bloque.anual[0], 40.0);
        // The leakage brings more outdoor air than the example's air changes.
        ASSERT_EQ(grietasUno.bloque.anual.size(), 2u);
        EXPECT_LT(grietasUno.bloque.anual[0], uno.bloque.anual[0] - 1.0);
        ASSERT_EQ(dadoUno.bloque.anual.size(), 2u);
        EXPECT_NE(dadoUno.bloque.anual[0], uno.bloque.anual[0]);
        ASSERT_EQ(cajaUno.bloque.anual.size(), 2u);
        EXPECT_NE(cajaUno.bloque.anual[0], uno.bloque.anual[0]);
        for (const auto& [c, base] : {std::pair{&espacios, &uno}, {&planta, &uno}, {&grietas, &grietasUno},
                                      {&dadoTres, &dadoUno}, {&cajaTres, &cajaUno}, {&muchos, &uno}}) {
            ASSERT_EQ(c->zona.size(), 4u);
            EXPECT_EQ(c->zona[0], c == &muchos ? 8e6 : 240.0);
            EXPECT_EQ(c->zona[1], 1.0);
            ASSERT_EQ(c->bloque.anual.size(), 2u);
            ASSERT_EQ(c->bloque.calefaccion.size(), 12u);
            ASSERT_EQ(c->bloque.refrigeracion.size(), 12u);
            ASSERT_EQ(base->bloque.calefaccion.size(), 12u);
            // The copies' weighting factors differ from the single zone's
            // in single precision (some 1e-7), and INDIRECTO's year by up
            // to 2.2e-4 of its heating (0.011 kWh/m²); each month within
            // 0.01.
            for (size_t k = 0; k < 2; ++k) EXPECT_NEAR(c->bloque.anual[k], base->bloque.anual[k], 0.015) << k;
            for (size_t k = 0; k < 12; ++k) {
                EXPECT_NEAR(c->bloque.calefaccion[k], base->bloque.calefaccion[k], 0.01) << k;
                EXPECT_NEAR(c->bloque.refrigeracion[k], base->bloque.refrigeracion[k], 0.01) << k;
            }
        }

        ASSERT_EQ(escrito.zona.size(), 4u);
        ASSERT_EQ(triple.zona.size(), 4u);
        EXPECT_EQ(escrito.zona[0], 120.0);
        EXPECT_EQ(triple.zona[0], 120.0);
        ASSERT_EQ(escrito.bloque.calefaccion.size(), 12u);
        ASSERT_EQ(triple.bloque.calefaccion.size(), 12u);
        EXPECT_GT(-escrito.bloque.anual[0], 10.0);
        EXPECT_NEAR(triple.bloque.anual[0], escrito.bloque.anual[0], 0.005 * std::fabs(escrito.bloque.anual[0]));
        for (size_t k = 0; k < 12; ++k) EXPECT_NEAR(triple.bloque.calefaccion[k], escrito.bloque.calefaccion[k], 0.06) << k;
    }
}

namespace {

// The example by a method with each line `tras` (a line of the deck) followed
// by `anadir`; its results file.
struct Corrida {
    std::string res;
    Bloque bloque;
    // The zone table: per space its area, multiplier, heating and cooling.
    std::vector<std::vector<double>> zonas;
};

Corrida CorrerEjemplo(const std::string& nombre, const char* metodo,
                      const std::vector<std::pair<std::string, std::string>>& cambios = {}) {
    std::string deck = EjemploCon(metodo);
    for (const auto& [tras, anadir] : cambios)
        for (size_t p = deck.find(tras); p != std::string::npos; p = deck.find(tras, p + tras.size() + anadir.size()))
            deck.insert(p + tras.size(), anadir);
    const std::string dir = CarpetaTemporal("resultados_" + nombre + "_" + metodo);
    const SalidaProceso s = Quarvel(dir, deck, Clima("ZONA_C"));
    Corrida c;
    EXPECT_EQ(s.estado, 0) << nombre << " " << metodo << s.texto;
    c.res = LeerFicheroEntero(dir + "casa.res");
    c.bloque = LeerBloque(c.res);
    for (size_t z = 4; z < c.bloque.resto.size() && c.bloque.resto[z].rfind("TOTAL", 0) != 0; ++z) {
        const std::string& l = c.bloque.resto[z];
        c.zonas.push_back(Valores(l.substr(l.find(',') + 1)));
    }
    return c;
}

}  // namespace

TEST(Resultados, UnEspacioRepetidoNoCambiaLaDemandaDeCadaCopia) {
    // MULTIPLIER says how many identical copies a space stands for. Each copy
    // has the same walls, sun and neighbours as the one described, so each
    // keeps its demand per m²: the building's is the area-weighted mean with
    // the copies counted, (30 E + 3 x 20 D + 30 C) / 120 for three bedrooms,
    // and three copies of every space give the single dwelling's figure.
    // (A method that weighed the bedroom's partitions three times over
    // inside its own balance would give three bedrooms 52.4 to 54.5 kWh/m²
    // of heating, and 100 000 of them 61 to 113 000.)
    for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
        SCOPED_TRACE(metodo);
        const Corrida uno = CorrerEjemplo("multiplicador_1", metodo);
        const Corrida tres = CorrerEjemplo("multiplicador_3", metodo, {{"\"Dormitorio\" = SPACE\n", "   MULTIPLIER = 3\n"}});
        const Corrida todos = CorrerEjemplo("multiplicador_todos", metodo, {{"= SPACE\n", "   MULTIPLIER = 3\n"}});
        ASSERT_EQ(uno.zonas.size(), 3u);
        ASSERT_EQ(tres.zonas.size(), 3u);
        ASSERT_EQ(uno.bloque.anual.size(), 2u);
        ASSERT_EQ(tres.bloque.anual.size(), 2u);
        ASSERT_EQ(todos.bloque.anual.size(), 2u);
        double area = 0, calefaccion = 0, refrigeracion = 0;
        for (size_t z = 0; z < 3; ++z) {
            ASSERT_EQ(tres.zonas[z].size(), 4u);
            EXPECT_EQ(tres.zonas[z][1], z == 1 ? 3.0 : 1.0);
            for (size_t k : {0u, 2u, 3u}) EXPECT_NEAR(tres.zonas[z][k], uno.zonas[z][k], 1e-6) << z << " " << k;
            area += uno.zonas[z][0] * tres.zonas[z][1];
            calefaccion += uno.zonas[z][0] * tres.zonas[z][1] * uno.zonas[z][2];
            refrigeracion += uno.zonas[z][0] * tres.zonas[z][1] * uno.zonas[z][3];
        }
        EXPECT_NEAR(area, 120.0, 1e-9);
        EXPECT_NEAR(tres.bloque.anual[0], calefaccion / area, 1e-5);
        EXPECT_NEAR(tres.bloque.anual[1], refrigeracion / area, 1e-5);
        EXPECT_LT(uno.bloque.anual[0], -10.0);
        EXPECT_NEAR(todos.bloque.anual[0], uno.bloque.anual[0], 1e-5);
        EXPECT_NEAR(todos.bloque.anual[1], uno.bloque.anual[1], 1e-5);
        for (int m = 0; m < 12; ++m) EXPECT_NEAR(todos.bloque.calefaccion[m], uno.bloque.calefaccion[m], 1e-5) << m;
    }
}

TEST(Resultados, LaAbsortanciaExteriorDeUnTabiqueNoMueveNada) {
    // An interior wall faces a space on each side: both faces absorb the sun
    // and the radiant gains by the inside absorptance (ABS-CORTA), and its
    // own ABSORPTANCE, the outside value, has no face to act on. (Scaling
    // what a partition's first face absorbs by ABSORPTANCE / ABS-CORTA would
    // raise the example's heating by 4.4 % at 0.05.)
    for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
        SCOPED_TRACE(metodo);
        const Corrida base = CorrerEjemplo("tabique_base", metodo);
        for (const char* absortancia : {"0.05", "1"}) {
            const Corrida c = CorrerEjemplo(std::string("tabique_") + absortancia, metodo,
                                            {{"= INTERIOR-WALL\n", std::string("   ABSORPTANCE = ") + absortancia + "\n"}});
            ASSERT_FALSE(base.res.empty());
            EXPECT_EQ(c.res, base.res) << absortancia;
        }
    }
}

TEST(Resultados, PeliculasDeCientosSiguenALasSuperficies) {
    // Convective films of 100 and 1000 W/m²K tie the surfaces to the air
    // some thousand times more strongly than the dwelling loses heat, and
    // the weighting factors' exchange responses give that loss only to a few
    // per cent: their air set must not scale that rounding into the series,
    // nor fit a slow tail to it (which puts each month from June on 8 to
    // 13 % above the surface balance at 1000). In one zone the two methods
    // agree within 1 % over the year and 2 % in each of those months.
    for (const char* hc : {"100", "1000"}) {
        SCOPED_TRACE(hc);
        const std::vector<std::pair<std::string, std::string>> cambio = {{"HCINT = ", std::string("HCINT = ") + hc}};
        const UnaZona ind = CorrerUnaZona(std::string("hc_ind_") + hc, EjemploCon("INDIRECTO"), cambio);
        const UnaZona mat = CorrerUnaZona(std::string("hc_mat_") + hc, EjemploCon("MATRICIAL"), cambio);
        ASSERT_EQ(ind.bloque.calefaccion.size(), 12u);
        ASSERT_EQ(mat.bloque.calefaccion.size(), 12u);
        EXPECT_NEAR(ind.bloque.anual[0], mat.bloque.anual[0], 0.01 * std::fabs(mat.bloque.anual[0]));
        for (size_t mes = 5; mes < 9; ++mes)
            EXPECT_NEAR(ind.bloque.calefaccion[mes], mat.bloque.calefaccion[mes],
                        0.02 * std::fabs(mat.bloque.calefaccion[mes]))
                << "mes " << mes + 1;
    }
}

TEST(Resultados, UnaAbsortanciaInteriorNulaSigueASuLimite) {
    // The surface methods hand a face the sun, the radiant gains and the
    // ground's steady flow it absorbs over its short-wave absorptance, so
    // that it absorbs them whole; a face of ABS-CORTA 0 takes them as
    // handed, and the heating is that of an absorptance just above 0, in
    // every month (rather than losing all three: 15 kWh/m² more).
    for (const char* metodo : {"MATRICIAL", "DIRECTO1"}) {
        SCOPED_TRACE(metodo);
        const std::string m = metodo;
        const UnaZona cero = CorrerUnaZona("abs0_" + m, EjemploCon(metodo), {{"ABS-CORTA = ", "ABS-CORTA = 0"}});
        const UnaZona casi =
            CorrerUnaZona("abs0001_" + m, EjemploCon(metodo), {{"ABS-CORTA = ", "ABS-CORTA = 0.001"}});
        ASSERT_EQ(cero.bloque.calefaccion.size(), 12u);
        ASSERT_EQ(casi.bloque.calefaccion.size(), 12u);
        EXPECT_NEAR(cero.bloque.anual[0], casi.bloque.anual[0], 0.05);
        for (size_t mes = 0; mes < 12; ++mes)
            EXPECT_NEAR(cero.bloque.calefaccion[mes], casi.bloque.calefaccion[mes], 0.02) << "mes " << mes + 1;
    }
}

TEST(Resultados, ElEjemploSigueLaPeliculaDelTechoComoLasSuperficies) {
    // A roof's inside convective film of 2.5, 3, 4 and 5 W/m²K: the more
    // the roof convects, the more the dwelling's heating, by each method
    // alike. The weighting factors, drawn from each surface's own films,
    // follow the matrix method step by step. (A fit that found two, three
    // or four common ratios from one step to the next and scaled the first
    // day's terms to the steady value would move the heating by 0.1, 1.1 and
    // 0.9 kWh/m² where the surfaces move by 0.3, 0.5 and 0.4.)
    const double peliculas[] = {2.5, 3.0, 4.0, 5.0};
    double calefaccion[2][4];
    const char* metodos[] = {"INDIRECTO", "MATRICIAL"};
    for (int m = 0; m < 2; ++m)
        for (int i = 0; i < 4; ++i) {
            const std::string dir =
                CarpetaTemporal(std::string("resultados_techo_") + metodos[m] + std::to_string(i));
            const SalidaProceso s = Quarvel(dir, EjemploCon(metodos[m], peliculas[i]), Clima("ZONA_C"));
            ASSERT_EQ(s.estado, 0) << metodos[m] << s.texto;
            const std::vector<double> anual = LeerBloque(LeerFicheroEntero(dir + "casa.res")).anual;
            ASSERT_EQ(anual.size(), 2u);
            calefaccion[m][i] = -anual[0];
        }
    for (int i = 1; i < 4; ++i) {
        const double paso = calefaccion[1][i] - calefaccion[1][i - 1];
        EXPECT_GT(paso, 0.1) << peliculas[i];
        EXPECT_NEAR(calefaccion[0][i] - calefaccion[0][i - 1], paso, 0.2) << peliculas[i];
    }
}

TEST(Resultados, UnPeriodoQueNoEmpiezaEnEneroDaMesesDelCalendario) {
    // 15 June to 10 August: the heating lands in June, July and August of
    // every table, the binary summary's net loads of each month's run hours
    // add up to the month reported, and the comfort columns name the
    // calendar day of each run hour.
    const std::string dir = CarpetaTemporal("resultados_periodo");
    std::string deck = Ejemplo();
    const std::string programa = "PROGRAM = DEMANDA\n";
    ASSERT_NE(deck.find(programa), std::string::npos);
    deck.insert(deck.find(programa) + programa.size(), "START-DAY = 15\nSTART-MONTH = 6\nEND-DAY = 10\nEND-MONTH = 8\n");
    const SalidaProceso s = Quarvel(dir, deck, Clima("ZONA_C"));
    ASSERT_EQ(s.estado, 0) << s.texto;
    const Bloque b = LeerBloque(LeerFicheroEntero(dir + "casa.res"));
    ASSERT_EQ(b.calefaccion.size(), 12u);
    ASSERT_GE(b.resto.size(), 13u);
    const std::vector<std::vector<double>> tablas = {b.calefaccion, Valores(b.resto[10]), Valores(b.resto[11]),
                                                     Valores(b.resto[12])};
    for (const std::vector<double>& meses : tablas) {
        ASSERT_EQ(meses.size(), 12u);
        for (int m = 0; m < 12; ++m)
            if (m >= 5 && m <= 7)
                EXPECT_LT(meses[static_cast<size_t>(m)], -1.0) << m;
            else
                EXPECT_EQ(meses[static_cast<size_t>(m)], 0.0) << m;
    }
    // Run hour 0 is 15 June 0 h (hour 3960 of the year); June has 384 run
    // hours, July 744, and 10 August ends the run at 1368.
    Resumen r{LeerFicheroEntero(dir + "ResumenRCC_casa.bin")};
    ASSERT_EQ(r.Cuenta(), 3);
    const int inicio[3] = {0, 384, 1128}, fin[3] = {384, 1128, 1368};
    for (size_t z = 0; z < 3; ++z) {
        const std::vector<double> mensual = Valores(b.resto[10 + z]);
        for (int k = 0; k < 3; ++k) {
            double neg = 0;
            for (int h = inicio[k]; h < fin[k]; ++h) neg += std::min(0.0f, r.Real(z, 18914 + static_cast<size_t>(h)));
            const double mes = mensual[static_cast<size_t>(5 + k)];
            EXPECT_NEAR(neg / r.Real(z, 13) / 1000, mes, 1e-4 * std::fabs(mes)) << z << " " << k;
        }
    }
    const std::vector<std::string> sal = Lineas(LeerFicheroEntero(dir + "casa.sal"));
    size_t i = 0;
    while (i < sal.size() && sal[i].find("Metodo adaptativo 2") == std::string::npos) ++i;
    ASSERT_LT(i + 2 + 1368, sal.size());
    const struct {
        size_t hora;
        double mes, dia, horaDia;
    } casos[] = {{0, 6, 15, 1}, {383, 6, 30, 24}, {384, 7, 1, 1}, {1367, 8, 10, 24}};
    for (const auto& c : casos) {
        const std::vector<double> v = Valores(sal[i + 2 + c.hora]);
        ASSERT_EQ(v.size(), 7u);
        EXPECT_EQ(v[0], static_cast<double>(c.hora + 1));
        EXPECT_EQ(v[1], c.mes) << c.hora;
        EXPECT_EQ(v[2], c.dia) << c.hora;
        EXPECT_EQ(v[3], c.horaDia) << c.hora;
    }
}

namespace {

// The sum of one column of a zone's hourly file "E%03d.txt" (column 0 the
// run hour; 3 to 12 the ten load components, W/m²) over the run hours
// desde ... hasta - 1 (all of them by default), in kWh/m².
double SumaColumnaZona(const std::string& dir, int zona, size_t columna, double desde = 0, double hasta = 1e9) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "Temporal/E%03d.txt", zona);
    double s = 0.0;
    for (const std::string& l : Lineas(LeerFicheroEntero(dir + nombre))) {
        std::istringstream in(l);
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        if (v.size() == 16 && v[0] >= desde && v[0] < hasta) s += v[columna];
    }
    return s / 1000.0;
}

}  // namespace

TEST(Resultados, ElVidrioDeBibliotecaConservaSuSolBajoUnHorizonte) {
    // The example without its overhangs, its west window behind the
    // neighbour's house (SKYLINE-H 6 m at 12 m), a skyline of height 0, or
    // none. A skyline moves the whole run to the element table's monthly
    // window factors, which weigh each window by its solar factor: a library
    // glazing (clear 4 mm) must keep its sun there as a simple glazing does,
    // so a skyline of height 0 takes none of it, and the real one takes the
    // same share from either glazing.
    const std::string simple = "   TYPE = SHADING-COEF\n   SHADING-COEF = 0.8\n   GLASS-CONDUCTANCE = 3.0\n";
    const std::string biblioteca = "   TYPE = GLASS-TYPE-CODE\n   GLASS-TYPE-CODE = \"1001\"\n";
    const std::string horizonte = "   SKYLINE-H = ( 6, 6, 6, 6 )\n   SKYLINE-L = ( 12, 12, 12, 12 )\n";
    const char* horizontes[] = {"ninguno", "cero", "seis"};
    double sol[2][3] = {};
    for (int v = 0; v < 2; ++v)
        for (int k = 0; k < 3; ++k) {
            std::string deck = SinAleros(Ejemplo());
            ASSERT_EQ(deck.find("OVERHANG"), std::string::npos);
            ASSERT_NE(deck.find(simple), std::string::npos);
            if (v == 1) deck.replace(deck.find(simple), simple.size(), biblioteca);
            ASSERT_NE(deck.find(horizonte), std::string::npos);
            if (k == 0) deck.erase(deck.find(horizonte), horizonte.size());
            if (k == 1) deck.replace(deck.find("SKYLINE-H = ( 6, 6, 6, 6 )"), 26, "SKYLINE-H = ( 0, 0, 0, 0 )");
            const std::string dir = CarpetaTemporal(std::string("resultados_horizonte_") + (v ? "biblioteca_" : "simple_") +
                                                    horizontes[k]);
            const SalidaProceso s = Quarvel(dir, deck, Clima("ZONA_C"));
            ASSERT_EQ(s.estado, 0) << s.texto;
            // Zone 1, the living room, holds the west window.
            sol[v][k] = SumaColumnaZona(dir, 1, 8);
        }
    for (int v = 0; v < 2; ++v) {
        EXPECT_GT(sol[v][0], 50.0) << v;
        EXPECT_NEAR(sol[v][1], sol[v][0], 0.005 * sol[v][0]) << v;
        EXPECT_LT(sol[v][2], sol[v][1]) << v;
    }
    EXPECT_NEAR(sol[1][2] / sol[1][0], sol[0][2] / sol[0][0], 0.005) << sol[1][2] << " " << sol[0][2];
}

// The example's overhangs over its north windows, with and without a
// skyline. Without one they are traced hour by hour, with one the element
// table's monthly factors stand for them; a skyline of height 0 shades
// nothing, so it changes the demands only by what the monthly correlation
// of the overhangs differs from their geometry.
TEST(Resultados, AlerosDelEjemploConYSinHorizonte) {
    struct Caso { const char* nombre; std::string deck; double calefaccion = 0, refrigeracion = 0; };
    const std::string base = SinHorizonte(Ejemplo());
    Caso casos[] = {
        {"aleros", base},
        {"sin aleros", SinAleros(base)},
        {"aleros, horizonte 0", HorizonteCero(base)},
        {"sin aleros, horizonte 0", HorizonteCero(SinAleros(base))},
        {"cocina deshabitada", CocinaDeshabitada(SinAleros(base))},
        {"cocina deshabitada, horizonte 0", HorizonteCero(CocinaDeshabitada(SinAleros(base)))},
        {"aleros, ventanas con obstaculos 0", ObstaculosCero(base)},
    };
    int n = 0;
    for (Caso& c : casos) {
        const std::string dir = CarpetaTemporal("resultados_aleros_" + std::to_string(n++));
        const SalidaProceso s = Quarvel(dir, c.deck, Clima("ZONA_C"));
        ASSERT_EQ(s.estado, 0) << c.nombre << "\n" << s.texto;
        const Bloque b = LeerBloque(LeerFicheroEntero(dir + "casa.res"));
        ASSERT_EQ(b.anual.size(), 2u) << c.nombre;
        c.calefaccion = -b.anual[0];
        c.refrigeracion = b.anual[1];
        std::printf("%-34s calefacci\xF3n %6.2f  refrigeraci\xF3n %5.2f kWh/m2\n", c.nombre, c.calefaccion,
                    c.refrigeracion);
    }
    const Caso &aleros = casos[0], &sinAleros = casos[1], &aleros0 = casos[2], &sinAleros0 = casos[3];
    // The overhangs take winter sun and some of the summer's off the north
    // windows. At 35 degrees south the summer sun stands high over a north
    // face or behind it, so what the windows take then is mostly the sky's:
    // an overhang 0.8 m deep, 0.3 m over a window 1.2 m high, leaves it
    // sin(atan(d / 0.8)) of the sky at a depth d under it, some 0.69 on
    // average, and the dwelling's cooling has its other windows and its
    // gains besides.
    EXPECT_GT(aleros.calefaccion, sinAleros.calefaccion + 1.0);
    EXPECT_LT(aleros.refrigeracion, 0.85 * sinAleros.refrigeracion);
    // Without devices a skyline of height 0 changes nothing, nor does it
    // take the sun of an unhabited space, whose row the table leaves empty.
    EXPECT_NEAR(sinAleros0.calefaccion, sinAleros.calefaccion, 0.01);
    EXPECT_NEAR(sinAleros0.refrigeracion, sinAleros.refrigeracion, 0.01);
    EXPECT_NEAR(casos[5].calefaccion, casos[4].calefaccion, 0.01);
    EXPECT_NEAR(casos[5].refrigeracion, casos[4].refrigeracion, 0.01);
    // Windows whose own skyline has obstacles of height 0, as the editor
    // writes a window without obstacles, keep the overhangs' hourly geometry.
    EXPECT_EQ(casos[6].calefaccion, aleros.calefaccion);
    EXPECT_EQ(casos[6].refrigeracion, aleros.refrigeracion);
    // With them, the monthly correlation stands within a few per cent of the
    // hourly geometry.
    EXPECT_NEAR(aleros0.calefaccion, aleros.calefaccion, 0.06 * aleros.calefaccion);
    EXPECT_LT(aleros0.refrigeracion, sinAleros.refrigeracion);
}

// The example's living room on the ground in July, by a run of the whole
// year and by a run of July alone: the soil beneath the floor is at the
// year's mean air either way, so the floor loses about as much in both, by
// each method (a soil at July's air would take 2.2 times as much from a run
// of July alone). What is left is the zone's side: the steady flow takes
// the zone's mean temperature over the run, which the matrix method lets
// float higher over a whole year than over July.
TEST(Resultados, UnCalculoDeJulioPierdeHaciaElTerrenoDelAno) {
    const std::string julio = "START-MONTH = 7\nEND-MONTH = 7\n";
    struct Caso { const char* metodo; double tolerancia; };
    for (const Caso& c : {Caso{"INDIRECTO", 0.05}, Caso{"MATRICIAL", 0.15}}) {
        const char* metodo = c.metodo;
        SCOPED_TRACE(metodo);
        std::string ano = Ejemplo();
        ano.replace(ano.find("INDIRECTO"), 9, metodo);
        std::string mes = ano;
        mes.replace(mes.find("NUM-HORAS = 8760\n"), 17, julio);
        const std::string dirAno = CarpetaTemporal(std::string("resultados_terreno_ano_") + metodo);
        const std::string dirMes = CarpetaTemporal(std::string("resultados_terreno_julio_") + metodo);
        ASSERT_EQ(Quarvel(dirAno, ano, Clima("ZONA_C")).estado, 0);
        ASSERT_EQ(Quarvel(dirMes, mes, Clima("ZONA_C")).estado, 0);
        // Column 6 of the hourly zone file: the floors' load, W/m².
        const double deAno = SumaColumnaZona(dirAno, 1, 6, 4344, 5088);
        const double deJulio = SumaColumnaZona(dirMes, 1, 6);
        std::printf("%s: suelo del estar en julio %.2f (a\xF1o) %.2f (julio) kWh/m2\n", metodo, -deAno, -deJulio);
        EXPECT_LT(deAno, -1.0);
        EXPECT_NEAR(deJulio, deAno, c.tolerancia * std::fabs(deAno));
    }
}

// A glazed gallery, the box above stretched to 40 m × 4 m with its north
// face a window of 39.6 m × 2.3 m, in the zone C weather, whose system cannot
// act: set points out of reach (-99 and 999 °C), no capacity, or the fan
// switched off; or acts only part of the day (heating at -99 °C before 7 h,
// at 20 °C after). An hour whose system cannot act carries no load and is
// flagged neither heated nor cooled, by every method: each flag in the
// binary zone summary marks an hour held at that set point, with a load of
// that sign. The kilowatts of sun that the glass lets in and the surfaces
// give back leave their split's rounding at milliwatts, and the matrix
// method's search between -99 and 999 °C a residue of its own: neither may
// flag such an hour. The zone floats alike whichever way the system is off.
TEST(Resultados, UnaHoraSinSistemaNoTieneCargaNiMarca) {
    const std::string horarios =
        "\"d-menos99\" = DAY-SCHEDULE-PD\n   VALUES = ( -99, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D,\n"
        "              &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n   ..\n"
        "\"d-999\" = DAY-SCHEDULE-PD\n   VALUES = ( 999, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D,\n"
        "              &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n   ..\n"
        "\"d-noche\" = DAY-SCHEDULE-PD\n   VALUES = ( -99, -99, -99, -99, -99, -99, -99, 20, &D, &D, &D, &D,\n"
        "              &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n   ..\n";
    std::string semanas;
    for (const char* h : {"menos99", "999", "noche"})
        semanas += std::string("\"s-") + h + "\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"d-" + h + "\" )\n   ..\n\"" +
                   h + "\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"s-" + h + "\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n";
    auto sistema = [](const char* calor, const char* frio, const char* ventilador, const char* potencia) {
        return std::string("\"Sistema\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"") + calor +
               "\"\n   COOL-TEMP-SCH = \"" + frio + "\"\n   FAN-SCHEDULE = \"" + ventilador +
               "\"\n   HEATING-SCHEDULE = \"UY-Uno\"\n   COOLING-SCHEDULE = \"UY-Uno\"\n   MAX-HEAT-RATE = " + potencia +
               "\n   MAX-COOL-RATE = -" + potencia + "\n   ..\n";
    };
    auto cambiar = [](std::string d, const std::string& de, const std::string& a) {
        const size_t p = d.find(de);
        if (p == std::string::npos) {
            ADD_FAILURE() << "el deck no contiene " << de;
            return d;
        }
        return d.replace(p, de.size(), a);
    };
    auto galeria = [&](const std::string& s) {
        std::string d = Caja(horarios + semanas + s, 5.0);
        d = cambiar(d, "V2 = ( 5, 0 )\n   V3 = ( 5, 4 )", "V2 = ( 40, 0 )\n   V3 = ( 40, 4 )");
        const std::string norte = "   LOCATION = SPACE-V3\n   ..\n";
        d = cambiar(d, norte,
                    norte + "\"Ventana\" = WINDOW\n   GLASS-TYPE = \"Doble claro\"\n   FRAME-WIDTH = 0\n   X = 0.2\n"
                            "   Y = 0.2\n   WIDTH = 39.6\n   HEIGHT = 2.3\n   ..\n");
        return cambiar(d, "\"Uso\" = SPACE-CONDITIONS",
                       "\"Doble claro\" = GLASS-TYPE\n   TYPE = GLASS-TYPE-CODE\n   GLASS-TYPE-CODE = \"2003\"\n   ..\n"
                       "\"Uso\" = SPACE-CONDITIONS");
    };
    const struct {
        const char* nombre;
        std::string sistema;
        bool actua;  // the system can act in some hours
    } casos[] = {
        {"consignas fuera de alcance", sistema("menos99", "999", "UY-Uno", "1000000"), false},
        {"sin potencia", sistema("UY-Consigna-20", "UY-Consigna-26", "UY-Uno", "0"), false},
        {"ventilador apagado", sistema("UY-Consigna-20", "UY-Consigna-26", "UY-Cero", "1000000"), false},
        {"calefaccion desde las 7", sistema("noche", "999", "UY-Uno", "1000000"), true},
    };
    constexpr size_t kCalefaccion = 1394, kRefrigeracion = 10154, kCarga = 18914, kAire = 36434,
                     kConsignaFrio = 45194, kConsignaCalor = 53954;
    for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
        std::vector<float> libre;  // the air of the first case, hour by hour
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(metodo) + ", " + c.nombre);
            const std::string dir = CarpetaTemporal(std::string("resultados_sin_sistema_") + metodo + "_" +
                                                    std::to_string(&c - casos));
            std::string deck = galeria(c.sistema);
            deck = cambiar(deck, "CALCULATION-METHOD = INDIRECTO", std::string("CALCULATION-METHOD = ") + metodo);
            const SalidaProceso s = Quarvel(dir, deck, Clima("ZONA_C"));
            ASSERT_EQ(s.estado, 0) << s.texto;
            const Resumen r{LeerFicheroEntero(dir + "ResumenRCC_casa.bin")};
            ASSERT_EQ(r.datos.size(), 4 + kBytesRegistro);
            int marcas[2] = {0, 0}, erradas = 0;
            for (size_t h = 0; h < 8760; ++h) {
                const bool calor = r.Entero(0, kCalefaccion + h) != 0, frio = r.Entero(0, kRefrigeracion + h) != 0;
                const float q = r.Real(0, kCarga + h), t = r.Real(0, kAire + h);
                marcas[0] += calor;
                marcas[1] += frio;
                const bool bien = calor ? q < 0.0f && std::fabs(t - r.Real(0, kConsignaCalor + h)) < 0.01f
                                 : frio ? q > 0.0f && std::fabs(t - r.Real(0, kConsignaFrio + h)) < 0.01f
                                        : q == 0.0f;
                if (!bien && ++erradas <= 3)
                    ADD_FAILURE() << "hora " << h << ": calefaccion " << calor << ", refrigeracion " << frio
                                  << ", carga " << q << " W, aire " << t << " C";
            }
            EXPECT_EQ(erradas, 0);
            const Bloque b = LeerBloque(LeerFicheroEntero(dir + "casa.res"));
            ASSERT_EQ(b.anual.size(), 2u);
            if (c.actua) {
                // It heats the winter days, and never cools.
                EXPECT_GT(marcas[0], 500);
                EXPECT_EQ(marcas[1], 0);
                EXPECT_LT(b.anual[0], -1.0);
                EXPECT_EQ(b.anual[1], 0.0);
                continue;
            }
            EXPECT_EQ(marcas[0] + marcas[1], 0);
            EXPECT_EQ(b.anual[0], 0.0);
            EXPECT_EQ(b.anual[1], 0.0);
            std::vector<float> aire(8760);
            for (size_t h = 0; h < 8760; ++h) aire[h] = r.Real(0, kAire + h);
            if (libre.empty()) {
                libre = aire;
                continue;
            }
            // DIRECTO1 starts from the heating set point of hour 0, no
            // lower than 10 °C: the first two days still show that start.
            float diferencia = 0.0f;
            for (size_t h = 48; h < 8760; ++h) diferencia = std::max(diferencia, std::fabs(aire[h] - libre[h]));
            EXPECT_LT(diferencia, 0.01f);
        }
    }
}
