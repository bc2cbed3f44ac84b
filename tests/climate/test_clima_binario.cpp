// Packed binary weather files: word decoding, record addressing, unit
// conversions, sky emissivity, summer time by hemisphere, the comparison with
// the text file a packed file was encoded from, and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClimaBinario.h"
#include "ClimaTexto.h"
#include "CodificadorClima.h"
#include "CorrienteAire.h"
#include "Fatal.h"
#include "Proceso.h"
#include "Global1.h"
#include "Meteorologia.h"
#include "Proceso.h"

using namespace clima_binario;

namespace {

class ClimaBinario : public testing::Test {
protected:
    void SetUp() override { gGlobal1 = &g_; }
    void TearDown() override { gGlobal1 = nullptr; }
    Global1 g_;
};

// Dry bulb (°F + 99) marking the hour of the year, to follow it through the
// clock changes; saturated air (the wet bulb that of the dry bulb).
codificador::Enteros Marca(int a, int, int, int) {
    codificador::Enteros e;
    e.seca = a % 200;
    e.humeda = e.seca;
    return e;
}

float DiferenciaAngular(float a, float b) {
    float d = std::fabs(a - b);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace

TEST(ClimaBinarioPalabras, DesempaquetaLosCatorceEnteros) {
    // w1 = 165·65536 + 125·256 + 139: 31.5 inHg, wet bulb 26 °F, dry bulb 40 °F.
    const std::array<int32_t, 4> w = {10845579, 0, 0, 0};
    const std::array<int32_t, 14> p = Desempaquetar(w);
    EXPECT_EQ(p[0], 165);
    EXPECT_EQ(p[1], 125);
    EXPECT_EQ(p[2], 139);
    const Variables v = VariablesHora(p);
    EXPECT_FLOAT_EQ(v.presion, 31.5f);
    EXPECT_FLOAT_EQ(v.bulboHumedo, 26.0f);
    EXPECT_FLOAT_EQ(v.bulboSeco, 40.0f);

    // Every field at an awkward value comes back through the encoder.
    codificador::Enteros e;
    e.presion = 301, e.humeda = 255, e.seca = 1, e.global = 2047, e.normal = 1023, e.nubes = 15, e.nieve = 1,
    e.lluvia = 1, e.sector = 15, e.humedad = 999, e.densidad = 127, e.entalpia = 1000, e.tipoNube = 15,
    e.viento = 127;
    const std::array<int32_t, 14> q = Desempaquetar(codificador::Empaquetar(e));
    const std::array<int32_t, 14> esperado = {301, 255, 1, 2047, 1023, 15, 1, 1, 15, 999, 127, 1000, 15, 127};
    EXPECT_EQ(q, esperado);
    const Variables x = VariablesHora(q);
    EXPECT_EQ(x.sector, 15);
    EXPECT_FLOAT_EQ(x.globalHorizontal, 2047.0f);
    EXPECT_FLOAT_EQ(x.directaNormal, 1023.0f);
    EXPECT_FLOAT_EQ(x.viento, 127.0f);
    EXPECT_NEAR(x.humedad, 0.0999f, 1e-6f);
    EXPECT_NEAR(x.densidad, 0.147f, 1e-6f);
    EXPECT_FLOAT_EQ(x.entalpia, 470.0f);
}

TEST(ClimaBinarioPalabras, RegistroYRanuraDeUnaHora) {
    struct Caso {
        int mes, dia, hora, registro, ranura;
    };
    const Caso casos[] = {{1, 1, 1, 0, 0}, {3, 16, 1, 4, 15}, {3, 17, 1, 5, 0}, {2, 28, 24, 3, 11},
                          {12, 31, 24, 23, 14}};
    for (const Caso& c : casos) {
        const Posicion p = PosicionHora(c.mes, c.dia, c.hora);
        EXPECT_EQ(p.registro, c.registro) << c.mes << "/" << c.dia;
        EXPECT_EQ(p.ranura, c.ranura) << c.mes << "/" << c.dia;
        EXPECT_EQ(p.desplazamiento, 6208LL * c.registro + 60 + 384 * c.ranura + 16 * (c.hora - 1));
    }
}

TEST_F(ClimaBinario, DecodificaCadaHoraDelAnoEnSuSitio) {
    const std::string ruta =
        codificador::Escribir(CarpetaTemporal("binario_decodifica") + "sitio.bin", -34.83f, 56.0f, 3, Marca);
    const MeteoBinario m = DecodificarMeteoBinario(ruta);
    EXPECT_FLOAT_EQ(m.latitud, -34.83f);
    EXPECT_FLOAT_EQ(m.longitud, 56.0f);
    EXPECT_FLOAT_EQ(m.zonaHoraria, 3.0f);
    ASSERT_EQ(m.bulboSeco.size(), 8760u);
    for (int a = 0; a < 8760; ++a) ASSERT_FLOAT_EQ(m.bulboSeco[a], static_cast<float>(a % 200 - 99)) << a;
    // 17 March hour 1 (the first hour of record 5) and 31 December hour 24.
    const int a = (31 + 28 + 16) * 24;
    EXPECT_EQ(m.mes[a], 3);
    EXPECT_FLOAT_EQ(m.dia[a], 17.0f);
    EXPECT_FLOAT_EQ(m.hora[a], 1.0f);
    EXPECT_EQ(m.mes[8759], 12);
    EXPECT_FLOAT_EQ(m.dia[8759], 31.0f);
    EXPECT_FLOAT_EQ(m.hora[8759], 24.0f);
}

TEST(ClimaBinarioUnidades, ConversionesALasUnidadesDelMotor) {
    EXPECT_NEAR(FahrenheitACelsius(50.0f), 10.0f, 1e-5);
    EXPECT_NEAR(FahrenheitACelsius(-40.0f), -40.0f, 1e-5);
    EXPECT_NEAR(BtuPieCuadradoAWm2(100.0f), 315.459f, 1e-3);  // 1 Btu/h·ft² = 3.15459 W/m²
    EXPECT_NEAR(NudosAMs(10.0f), 5.1444f, 1e-4);              // 1 kn = 1852 m / 3600 s
    EXPECT_FLOAT_EQ(SectorAGrados(4), 90.0f);
    EXPECT_FLOAT_EQ(SectorAGrados(15), 337.5f);
    // The standard atmosphere: 29.9213 inHg = 101325 Pa.
    EXPECT_NEAR(PulgadasHgAPascales(29.9213f), 101325.0f, 1.0f);
}

TEST(ClimaBinarioUnidades, EmisividadYTemperaturaDelCielo) {
    struct Caso {
        float rocio, seca, nubes;
        double emisividad;
        float cielo;
    };
    const Caso casos[] = {{0, 10, 5, 0.83383, -2.58f}, {0, 10, 3, 0.82105, -3.62f}};
    for (const Caso& c : casos) {
        EXPECT_NEAR(EmisividadCielo(c.rocio, c.nubes), c.emisividad, 5e-5) << c.nubes;
        EXPECT_NEAR(TemperaturaCielo(c.seca, c.rocio, c.nubes), c.cielo, 0.01f) << c.nubes;
    }
    // The cloud cover follows the site's season.
    EXPECT_FLOAT_EQ(NubosidadEstacional(4000, 40.0f), 3.0f);
    EXPECT_FLOAT_EQ(NubosidadEstacional(100, 40.0f), 5.0f);
    EXPECT_FLOAT_EQ(NubosidadEstacional(4000, -34.8f), 5.0f);
    EXPECT_FLOAT_EQ(NubosidadEstacional(100, -34.8f), 3.0f);
}

TEST_F(ClimaBinario, HoraDeSolYRadiacionEnLaHorizontal) {
    // One clear 21 December at Montevideo on its meridian's own clock
    // (declination -23.45, equation of time +2.2 min): by hand, the sun at
    // 12:32 solar stands 13.36 degrees from the zenith; at 5:32
    // 82.18 degrees; at 4:32 it is below the horizon.
    auto dia = [](int a, int m, int d, int h) {
        codificador::Enteros e = Marca(a, m, d, h);
        e.normal = 300;  // 946 W/m²
        e.global = 320;
        return e;
    };
    const std::string ruta =
        codificador::Escribir(CarpetaTemporal("binario_sol") + "sol.bin", -34.83f, 56.0f, 4, dia);
    float zona = 0.0f;
    const ClimaHorario c = LeerClimaBinario(ruta, 8496, 8519, -56.0f, zona);
    EXPECT_FLOAT_EQ(zona, 4.0f);
    EXPECT_FLOAT_EQ(c.longitud, -56.0f);
    EXPECT_FLOAT_EQ(c.altitud, 0.0f);
    // Index k is the hour ending at k + 1, its sun at mid-hour.
    EXPECT_NEAR(c.cenitSolar[12], 13.36f, 0.02f);
    // cos(decl) sin(8.04 deg) / sin(13.36 deg) = 0.555: 33.7 degrees west of north.
    EXPECT_NEAR(c.acimutSolar[12], 146.28f, 0.05f);
    EXPECT_NEAR(c.cenitSolar[5], 82.18f, 0.02f);
    EXPECT_FLOAT_EQ(c.cenitSolar[4], 90.0f);
    const float normal = BtuPieCuadradoAWm2(300.0f), global = BtuPieCuadradoAWm2(320.0f);
    for (int h = 0; h < 24; ++h) {
        const float z = c.cenitSolar[h];
        SCOPED_TRACE(h);
        if (z < 83.0f) {
            EXPECT_NEAR(c.directaHorizontal[h], normal * std::cos(z * M_PI / 180.0), 0.5f);
            EXPECT_NEAR(c.directaHorizontal[h] + c.difusaHorizontal[h], std::max(global, c.directaHorizontal[h]), 0.5f);
        } else {
            // A sun this low (or down) gives no beam: all the global is diffuse.
            EXPECT_EQ(c.directaHorizontal[h], 0.0f);
            EXPECT_NEAR(c.difusaHorizontal[h], global, 0.01f);
        }
    }
}

TEST_F(ClimaBinario, HorarioDeVeranoSoloEnElNorte) {
    const std::string dir = CarpetaTemporal("binario_verano");
    auto seca = [](int a) { return FahrenheitACelsius(static_cast<float>(a % 200 - 99)); };
    float zona;
    // Northern site, whole year: from 1 April the hours move one index later;
    // index 2161 repeats hour 2161 and hour 7296 gives way to 7297.
    const ClimaHorario n = LeerClimaBinario(codificador::Escribir(dir + "norte.bin", 40.4f, 3.7f, -1, Marca), 0,
                                            8759, 15.0f, zona);
    EXPECT_FLOAT_EQ(n.longitud, -3.7f);
    EXPECT_NEAR(n.temperaturaSeca[2160], seca(2160), 1e-4);
    EXPECT_NEAR(n.temperaturaSeca[2161], seca(2161), 1e-4);
    EXPECT_NEAR(n.temperaturaSeca[2162], seca(2161), 1e-4);
    EXPECT_NEAR(n.temperaturaSeca[2163], seca(2162), 1e-4);
    EXPECT_NEAR(n.temperaturaSeca[7296], seca(7295), 1e-4);
    EXPECT_NEAR(n.temperaturaSeca[7297], seca(7297), 1e-4);
    EXPECT_NEAR(n.temperaturaSeca[7298], seca(7298), 1e-4);
    // A run that starts in the summer takes the clock's hour there too: its
    // first entry holds the hour before.
    const ClimaHorario p = LeerClimaBinario(dir + "norte.bin", 3000, 3023, 15.0f, zona);
    ASSERT_EQ(p.temperaturaSeca.size(), 24u);
    EXPECT_NEAR(p.temperaturaSeca[0], seca(2999), 1e-4);
    EXPECT_NEAR(p.temperaturaSeca[23], seca(3022), 1e-4);

    // Southern site: no summer time at all.
    const ClimaHorario s = LeerClimaBinario(codificador::Escribir(dir + "sur.bin", -34.83f, 56.0f, 3, Marca), 0,
                                            8759, -45.0f, zona);
    EXPECT_FLOAT_EQ(s.longitud, -56.0f);
    for (int a : {0, 2160, 2161, 2162, 5000, 7296, 7297, 8759}) EXPECT_NEAR(s.temperaturaSeca[a], seca(a), 1e-4) << a;
}

TEST_F(ClimaBinario, MismoClimaQueElTextoDelQueSeCodifico) {
    // The shipped zone C year, encoded into the packed layout at the
    // resolution of its fields, read back by both readers.
    const std::string texto = std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2";
    const ClimaHorario t = LeerClimaTexto(texto, 0, 8759, -45.0f, false);
    g_.PonerHorarioVerano(true);  // a packed file is not on the ".met2" clock
    auto hora = [&](int a, int, int, int) { return codificador::EnterosDeClimaTexto(t, a); };
    const std::string ruta =
        codificador::Escribir(CarpetaTemporal("binario_texto") + "zona_c.bin", t.latitud, -t.longitud, 3, hora);
    float zona;
    const ClimaHorario b = LeerClimaBinario(ruta, 0, 8759, -45.0f, zona);
    EXPECT_FLOAT_EQ(b.latitud, t.latitud);
    EXPECT_FLOAT_EQ(b.longitud, t.longitud);

    // Bounds: half a step of each packed field (0.5 °F, 0.5 Btu/h·ft², 0.5
    // kn, half a 22.5-degree sector), and what half a degree Fahrenheit of
    // wet and dry bulb makes of the humidity ratio.
    const float kCalor = 0.5f * 5.0f / 9.0f + 1e-4f, kRadiacion = 0.5f * 3.1546f + 0.01f;
    double cielo = 0.0, cieloTexto = 0.0;
    for (int a = 0; a < 8760; ++a) {
        SCOPED_TRACE(a);
        ASSERT_NEAR(b.temperaturaSeca[a], t.temperaturaSeca[a], kCalor);
        ASSERT_NEAR(b.humedad[a], t.humedad[a], 6e-4);
        ASSERT_LT(DiferenciaAngular(b.acimutSolar[a], t.acimutSolar[a]), 0.05f);
        ASSERT_NEAR(b.cenitSolar[a], t.cenitSolar[a], 0.05f);
        ASSERT_NEAR(b.directaHorizontal[a] + b.difusaHorizontal[a], t.directaHorizontal[a] + t.difusaHorizontal[a],
                    kRadiacion);
        if (std::fabs(t.cenitSolar[a] - 83.0f) > 0.05f && t.cenitSolar[a] < 83.0f) {
            ASSERT_NEAR(b.directaHorizontal[a], t.directaHorizontal[a], kRadiacion);
        }
        ASSERT_NEAR(b.velocidadViento[a], t.velocidadViento[a], 0.5f * 0.51444f + 1e-3f);
        ASSERT_LE(DiferenciaAngular(b.direccionViento[a], t.direccionViento[a]), 11.25f + 1e-3f);
        cielo += b.temperaturaCielo[a];
        cieloTexto += t.temperaturaCielo[a];
    }
    // The packed reader derives its own sky temperature from the dew point;
    // over the year it must describe the same sky as the text file's.
    EXPECT_NEAR(cielo / 8760.0, cieloTexto / 8760.0, 3.0);
}

TEST_F(ClimaBinario, FicheroIlegibleOCortoEsFatal) {
    const std::string dir = CarpetaTemporal("binario_errores");
    EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(dir + "falta.bin"); }),
              "No se puede abrir el fichero de clima empaquetado: " + dir + "falta.bin");
    const std::string corto = codificador::Escribir(dir + "corto.bin", 40, 3, 1, Marca, 23 * 6208);
    EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(corto); }),
              "El fichero de clima empaquetado " + corto +
                  " est\xE1 incompleto: tiene 142784 bytes y sus 24 registros ocupan 148992");
    // The last record's closing length marker is never read: a file that
    // lacks it is read, one byte less is not, and both are told one size.
    const std::string sinMarca = codificador::Escribir(dir + "sin_marca.bin", 40, 3, 1, Marca);
    std::filesystem::resize_file(sinMarca, 24 * 6208 - 4);
    EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(sinMarca); }), "<sin error>");
    std::filesystem::resize_file(sinMarca, 24 * 6208 - 5);
    EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(sinMarca); }),
              "El fichero de clima empaquetado " + sinMarca +
                  " est\xE1 incompleto: tiene 148987 bytes y sus 24 registros ocupan 148992");
}

// A site beyond the globe names its record and byte (the site of record 23,
// 22 x 6208 = 136576 bytes in), its value and its bounds.
TEST_F(ClimaBinario, SitioFueraDelGloboSeNombra) {
    const std::string dir = CarpetaTemporal("binario_sitio");
    const struct {
        float latitud, longitud;
        std::string mensaje;
    } casos[] = {
        {95.5f, 3, "Latitud no v\xE1lida en el fichero de clima empaquetado: " + dir +
                       "sitio.bin, registro 23 (byte 136604): vale 95.5 (debe estar entre -90 y 90\xB0)"},
        {-34, 400, "Longitud no v\xE1lida en el fichero de clima empaquetado: " + dir +
                       "sitio.bin, registro 23 (byte 136608): vale 400 (debe estar entre -360 y 360\xB0)"},
        {-34, 360, "<sin error>"},
    };
    for (const auto& c : casos) {
        const std::string ruta = codificador::Escribir(dir + "sitio.bin", c.latitud, c.longitud, -3, Marca);
        EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(ruta); }), c.mensaje);
    }
}

// A packed word that is negative unpacks into no weather: the message names
// the hour, which of its four words it is, what that word holds, where it
// stands in the file and its value.
TEST_F(ClimaBinario, PalabraEmpaquetadaNegativaSeNombra) {
    const std::string dir = CarpetaTemporal("binario_palabra_negativa");
    // 3 February, hour 4: record 2, day slot 2, at byte
    // 2 x 6208 + 60 + 384 x 2 + 16 x 3 = 13292; hour of the year 795, whose
    // Marca bulbs are 195 - 99 = 96 °F.
    const struct {
        std::function<void(codificador::Enteros&)> cambiar;
        std::string mensaje;
    } casos[] = {
        {[](codificador::Enteros& e) { e.presion = -1; },
         "la palabra 1 de la hora (presi\xF3n, temperatura h\xFAmeda y temperatura seca; byte 13292) vale -15421"},
        {[](codificador::Enteros& e) { e.global = -1; },
         "la palabra 2 de la hora (radiaci\xF3n global y directa, nubosidad, nieve, lluvia y direcci\xF3n del viento; "
         "byte 13296) vale -1048576"},
        {[](codificador::Enteros& e) { e.humedad = -1; },
         "la palabra 3 de la hora (humedad absoluta y densidad del aire; byte 13300) vale -128"},
        {[](codificador::Enteros& e) { e.entalpia = -1; },
         "la palabra 4 de la hora (entalp\xED" "a, tipo de nube y velocidad del viento; byte 13304) vale -2048"},
    };
    int k = 0;
    for (const auto& c : casos) {
        const std::string ruta =
            codificador::Escribir(dir + "negativo" + std::to_string(++k) + ".bin", 40, 3, 1, [&](int a, int m, int d, int h) {
                codificador::Enteros e = Marca(a, m, d, h);
                if (m == 2 && d == 3 && h == 4) c.cambiar(e);
                return e;
            });
        EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(ruta); }),
                  "Dato empaquetado no v\xE1lido en " + ruta + ", mes 2, d\xED" "a 3, hora 4: " + c.mensaje +
                      " (una palabra empaquetada no puede ser negativa)");
    }
}

// A file of the right size is not yet a packed weather file: each record
// carries its number, and nothing follows the 24 records. A file of zeros
// would otherwise run as a year at -73 °C.
TEST_F(ClimaBinario, RegistrosSinSuNumeroOBytesDeMasNoSonUnClima) {
    const std::string dir = CarpetaTemporal("binario_no_clima");
    const std::string bien = codificador::Escribir(dir + "bien.bin", 40, 3, 1, Marca);
    EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(bien); }), "<sin error>");
    // Record 6 (the second half of March) numbered as record 9.
    std::string t = LeerFicheroEntero(bien);
    t[5 * 6208 + 40] = 9;
    std::ofstream(dir + "cambiado.bin", std::ios::binary) << t;
    EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(dir + "cambiado.bin"); }),
              "El fichero " + dir + "cambiado.bin no es un fichero de clima empaquetado: el registro 6 (byte 31040) "
              "lleva en su cabecera el n\xFAmero de registro 9 (se espera 6)");
    std::ofstream(dir + "ceros.bin", std::ios::binary) << std::string(24 * 6208, '\0');
    EXPECT_NE(MensajeFatal([&] { DecodificarMeteoBinario(dir + "ceros.bin"); })
                  .find("ceros.bin no es un fichero de clima empaquetado: el registro 1 (byte 0) lleva en su cabecera el "
                        "n\xFAmero de registro 0 (se espera 1)"),
              std::string::npos);
    std::ofstream(dir + "cola.bin", std::ios::binary) << LeerFicheroEntero(bien) << "x";
    EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(dir + "cola.bin"); }),
              "El fichero " + dir + "cola.bin no es un fichero de clima empaquetado: tiene 148993 bytes y sus 24 "
              "registros ocupan 148992; sobran 1 byte tras el a\xF1o");
}

// The size says it before anything is read: a year followed by 1 GB of zero
// bytes (a sparse file) is refused at once. Before, the decoder read the
// whole file first: some 15 s and 2 GB of memory.
TEST_F(ClimaBinario, UnGigaTrasElAnoSeRechazaSinLeerlo) {
    const std::string ruta = codificador::Escribir(CarpetaTemporal("binario_giga") + "giga.bin", 40, 3, 1, Marca);
    std::filesystem::resize_file(ruta, 24 * 6208 + (uintmax_t{1} << 30));
    float zona = 0.0f;
    EXPECT_EQ(MensajeFatal([&] { LeerClimaBinario(ruta, 0, 8759, 0.0f, zona); }),
              "El fichero " + ruta + " no es un fichero de clima empaquetado: tiene 1073890816 bytes y sus 24 "
              "registros ocupan 148992; sobran 1073741824 bytes tras el a\xF1o");
    std::filesystem::remove(ruta);
    // A folder has no size to judge.
    const std::string carpeta = CarpetaTemporal("binario_carpeta") + "clima.bin";
    std::filesystem::create_directories(carpeta);
    EXPECT_EQ(MensajeFatal([&] { DecodificarMeteoBinario(carpeta); }),
              "No se puede abrir el fichero de clima empaquetado: " + carpeta + " (es una carpeta)");
}

namespace {

// A mild year (60 °F dry bulb, 50 °F wet bulb, 31.5 inHg) with one hour, 14
// June hour 15, changed by `cambiar`.
std::function<codificador::Enteros(int, int, int, int)> AnoConUnaHora(
    const std::function<void(codificador::Enteros&)>& cambiar) {
    return [cambiar](int, int m, int d, int h) {
        codificador::Enteros e;
        if (m == 6 && d == 14 && h == 15) cambiar(e);
        return e;
    };
}

}  // namespace

// Hours that no weather has, refused as the text file refuses them: the
// message names the file, the hour and the value with its bounds.
TEST_F(ClimaBinario, HoraImposibleEsFatal) {
    const std::string dir = CarpetaTemporal("binario_imposible");
    struct Caso {
        const char* nombre;
        std::function<void(codificador::Enteros&)> cambiar;
        std::string mensaje;
    };
    const Caso casos[] = {
        // 156 °F: 68.9 °C, above the 60 °C of the text file.
        {"seca", [](codificador::Enteros& e) { e.seca = 156 + 99; },
         "temperatura seca = 68.8889 \xB0" "C (debe estar entre -90 y 60 \xB0" "C)"},
        {"humeda_sobre_seca", [](codificador::Enteros& e) { e.humeda = 70 + 99; },
         "temperatura h\xFAmeda = 21.1111 \xB0" "C por encima de la seca = 15.5556 \xB0" "C"},
        // Dry air at 15.6 °C and 106.7 kPa has a wet bulb of 3.9 °C (38.9 °F).
        {"humeda_bajo_aire_seco", [](codificador::Enteros& e) { e.humeda = 37 + 99; },
         "temperatura h\xFAmeda = 2.77778 \xB0" "C, por debajo de la del aire seco a 15.5556 \xB0" "C"},
        // Saturated at 60 °C and 106.7 kPa: 0.143 kg/kg of water.
        {"humedad", [](codificador::Enteros& e) { e.seca = e.humeda = 140 + 99; },
         "humedad absoluta = 0.14"},
        {"presion", [](codificador::Enteros& e) { e.presion = 3000; },
         "presi\xF3n atmosf\xE9rica = 1066.71 kPa (debe estar entre 50 y 115 kPa)"},
        // 500 Btu/h·ft² is 1577 W/m², more than the sun gives above the air.
        {"directa", [](codificador::Enteros& e) { e.normal = 500; },
         "radiaci\xF3n directa normal = 1577.3 W/m\xB2 (debe estar entre 0 y 1400 W/m\xB2)"},
        {"global", [](codificador::Enteros& e) { e.global = 500; }, "radiaci\xF3n global horizontal = 1577.3 W/m\xB2"},
    };
    for (const Caso& c : casos) {
        const std::string ruta = codificador::Escribir(dir + c.nombre + ".bin", -34.83f, 56.0f, 3, AnoConUnaHora(c.cambiar));
        const std::string m = MensajeFatal([&] { DecodificarMeteoBinario(ruta); });
        EXPECT_EQ(m.rfind("Valor imposible en el fichero de clima empaquetado " + ruta + ", mes 6, d\xED" "a 14, hora 15: " +
                              c.mensaje,
                          0),
                  0u)
            << c.nombre << ": " << m;
    }
    // The wet bulb of dry air (38.9 °F here) written a whole degree
    // Fahrenheit lower, as the file's rounding may leave it, is still weather.
    const std::string seco = codificador::Escribir(dir + "seco.bin", -34.83f, 56.0f, 3,
                                                   AnoConUnaHora([](codificador::Enteros& e) { e.humeda = 38 + 99; }));
    CapturaFatal captura;
    const MeteoBinario m = DecodificarMeteoBinario(seco);
    EXPECT_FLOAT_EQ(m.bulboHumedo[(31 + 28 + 31 + 30 + 31 + 13) * 24 + 14], 38.0f);
}

// The same refusal stops a run given the packed file: status 3, the message,
// and no results file, not even that of an earlier run.
TEST_F(ClimaBinario, QuarvelRechazaUnaHoraImposible) {
    namespace fs = std::filesystem;
    const std::string bin = HALVORA_BIN_DIR;
    const std::string dir = CarpetaTemporal("binario_quarvel");
    fs::create_directories(dir + "Temporal");
    fs::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", dir + "casa.inp",
                  fs::copy_options::overwrite_existing);
    const struct {
        const char* nombre;
        std::function<void(codificador::Enteros&)> cambiar;
        const char* mensaje;
    } casos[] = {
        {"seca", [](codificador::Enteros& e) { e.seca = 156 + 99; }, "temperatura seca = 68.8889"},
        {"humeda", [](codificador::Enteros& e) { e.humeda = 70 + 99; },
         "temperatura h\xC3\xBAmeda = 21.1111 \xC2\xB0" "C por encima de la seca = 15.5556 \xC2\xB0" "C"},
    };
    for (const auto& c : casos) {
        const std::string clima = codificador::Escribir(dir + c.nombre + ".bin", -34.83f, 56.0f, 3, AnoConUnaHora(c.cambiar));
        std::ofstream(dir + "casa.res") << "resultados de un calculo anterior\n";
        const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + clima + ",," + dir + "casa.sal," + bin +
                                                "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: Valor imposible en el fichero de clima empaquetado " + clima +
                               ", mes 6, d\xC3\xAD" "a 14, hora 15: " + c.mensaje),
                  std::string::npos)
            << s.texto;
        EXPECT_FALSE(fs::exists(dir + "casa.res")) << c.nombre;
    }
}
