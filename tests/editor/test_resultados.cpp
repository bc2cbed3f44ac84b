// The results side of a calculation without windows: the building block of a
// results file, the chart and verdict rules, the report's number fields, the
// hourly exports and the report's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>

#include "ApoyoEditor.h"
#include "CasoEjemplo.h"
#include "DatosGenerales.h"
#include "ExportacionHoraria.h"
#include "Fatal.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "Informe.h"
#include "Resultados.h"

using namespace planvik;
using prueba::W;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A results file as the engine writes it: a zone block above the building block.
std::string ResultadosEjemplo(const std::string& anual, const std::string& cal, const std::string& ref) {
    return "Numero de plantas\n1\nP1\n\nRESULTADOS A NIVEL DE ZONAS\nNumero de zonas\n1\nZona 1, E1\n28.000000\n"
           "Concepto, Cal_positivo, Cal_negativo, Cal_neto, Ref_positivo, Ref_negativo, Ref_neto\n"
           "TOTAL, 1.000000, -2.000000, -1.000000, 0.000000, 0.000000, 0.000000\n\n"
           "RESULTADOS A NIVEL EDIFICIO\nCalefacci\xF3n, Refrigeraci\xF3n anual\n" +
           anual + "\nCalefacci\xF3n mensual\n" + cal + "\nRefrigeraci\xF3n mensual\n" + ref +
           "\n\n\nNumero de zonas\n1\n";
}

const std::string kCal12 =
    "-10.500000, -8.000000, -4.000000, -1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, -0.500000, "
    "-2.000000, -4.500000";
const std::string kRef12 =
    "3.000000, 2.500000, 1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.500000, "
    "2.000000";

}  // namespace

TEST(Resultados, LeeElBloqueDelEdificio) {
    const std::string c = CarpetaTemporal("res_lectura");
    prueba::EscribirArchivo(c + "A.res", ResultadosEjemplo("-30.500000, 9.000000", kCal12, kRef12));
    Demandas d;
    std::string error;
    ASSERT_TRUE(LeerDemandas(c + "A.res", d, error)) << error;
    EXPECT_FLOAT_EQ(d.calefaccionAnual, -30.5f);
    EXPECT_FLOAT_EQ(d.refrigeracionAnual, 9.0f);
    EXPECT_FLOAT_EQ(d.calefaccionMensual[0], -10.5f);
    EXPECT_FLOAT_EQ(d.calefaccionMensual[11], -4.5f);
    EXPECT_FLOAT_EQ(d.refrigeracionMensual[1], 2.5f);
    EXPECT_FLOAT_EQ(d.refrigeracionMensual[11], 2.0f);
    // The monthly demands add up to the annual ones as in any results file of the engine.
    float suma = 0;
    for (float v : d.calefaccionMensual) suma += v;
    EXPECT_NEAR(suma, -30.5f, 1e-5);

    // CR LF line ends and blanks around the values.
    prueba::EscribirArchivo(c + "B.res", "RESULTADOS A NIVEL EDIFICIO\r\nx\r\n -1.5 , 2 \r\nx\r\n" + kCal12 +
                                             "\r\nx\r\n" + kRef12 + "\r\n");
    Demandas b;
    ASSERT_TRUE(LeerDemandas(c + "B.res", b, error)) << error;
    EXPECT_FLOAT_EQ(b.calefaccionAnual, -1.5f);
    EXPECT_FLOAT_EQ(b.refrigeracionAnual, 2.0f);
}

// A verdict is made only of values the file holds whole: a line with a value
// missing, one too many, a value that is not a number or not finite refuses
// the file, naming it, the line and the value.
TEST(Resultados, LineasQueNoEstanEnterasSeRechazan) {
    const std::string c = CarpetaTemporal("res_enteras");
    const std::string once = kCal12.substr(0, kCal12.rfind(','));
    struct Caso {
        std::string anual, cal, ref, motivo;
    };
    const Caso casos[] = {
        {"-30.5", kCal12, kRef12, W("la línea de demandas anuales tiene 1 valor donde debe tener 2")},
        {"-30.5, 9, 1", kCal12, kRef12, W("la línea de demandas anuales tiene 3 valores donde debe tener 2")},
        {"-1.5, abc", kCal12, kRef12, W("la línea de demandas anuales su valor 2 (\"abc\") no es un número finito")},
        {"-1.5x, 2", kCal12, kRef12, W("su valor 1 (\"-1.5x\") no es un número finito")},
        {"-30.5, 9", once, kRef12, W("la línea de demandas mensuales de calefacción tiene 11 valores donde debe tener 12")},
        {"-30.5, 9", kCal12 + ",", kRef12, W("tiene 13 valores donde debe tener 12")},
        {"nan, 9", kCal12, kRef12, W("su valor 1 (\"nan\") no es un número finito")},
        {"-30.5, 9", kCal12, "inf" + kRef12.substr(kRef12.find(',')),
         W("la línea de demandas mensuales de refrigeración su valor 1 (\"inf\") no es un número finito")},
        {"-1e300, 9", kCal12, kRef12, W("su valor 1 (\"-1e300\") no es un número finito")},
        {"", kCal12, kRef12, W("tiene 1 valor donde debe tener 2")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.anual + " | " + k.motivo);
        prueba::EscribirArchivo(c + "X.res", ResultadosEjemplo(k.anual, k.cal, k.ref));
        Demandas d;
        std::string error;
        EXPECT_FALSE(LeerDemandas(c + "X.res", d, error));
        EXPECT_EQ(error.rfind("El archivo de resultados " + c + "X.res no se puede leer: ", 0), 0u) << error;
        EXPECT_NE(error.find(k.motivo), std::string::npos) << error;
    }
}

TEST(Resultados, ArchivosIncompletosSeInforman) {
    const std::string c = CarpetaTemporal("res_errores");
    std::string error;
    Demandas d;
    EXPECT_FALSE(LeerDemandas(c + "no_existe.res", d, error));
    EXPECT_NE(error.find("no_existe.res"), std::string::npos);
    prueba::EscribirArchivo(c + "sin.res", "Numero de plantas\n0\n");
    EXPECT_FALSE(LeerDemandas(c + "sin.res", d, error));
    EXPECT_NE(error.find("RESULTADOS A NIVEL EDIFICIO"), std::string::npos);
    // Ends after the annual line: the annual values stay read.
    prueba::EscribirArchivo(c + "corto.res", "RESULTADOS A NIVEL EDIFICIO\nt\n-12.25, 3.5\nCalefacci\xF3n mensual\n");
    EXPECT_FALSE(LeerDemandas(c + "corto.res", d, error));
    EXPECT_FLOAT_EQ(d.calefaccionAnual, -12.25f);
    EXPECT_FLOAT_EQ(d.refrigeracionAnual, 3.5f);
    EXPECT_NE(error.find("termina antes"), std::string::npos);
}

TEST(Resultados, ReglasDeGraficosYVeredictos) {
    // Heating is held negative: 30.5 kWh/m2 designed against 25.0 allowed exceeds it.
    EXPECT_EQ(ColorObjeto(-30.5f, -25.0f), kVerde);  // as plotted the heights are negated first
    EXPECT_EQ(ColorObjeto(30.5f, 25.0f), kRojo);
    EXPECT_EQ(ColorObjeto(30.5f, 30.5f), kVerde);
    EXPECT_EQ(ColorObjeto(kNaN, 30.5f), kRojo);
    EXPECT_EQ(MaximoPositivo({0, 0, 0, 0}), 0.0f);
    EXPECT_EQ(MaximoPositivo({-3, kNaN, 2.5f, 1}), 2.5f);
    struct {
        float v, lim;
        const char* veredicto;
    } casos[] = {{45.23f, 60.12f, "  CUMPLE"}, {60.12f, 60.12f, "  CUMPLE"}, {10.01f, 10.0f, "  NO CUMPLE"},
                 {kNaN, 10.0f, "  NO CUMPLE"}, {10.0f, kNaN, "  NO CUMPLE"}};
    for (const auto& c : casos) EXPECT_EQ(Veredicto(c.v, c.lim), c.veredicto) << c.v << " " << c.lim;
    int a = 900, h = 700;
    AjustarTamano(a, h);
    EXPECT_EQ(a, 1000);
    EXPECT_EQ(h, 618);
    a = 1008;
    AjustarTamano(a, h);
    EXPECT_EQ(h, 622);
}

TEST(Resultados, CamposNumericosDelInforme) {
    struct {
        double v;
        const char* patron;
        const char* texto;
    } casos[] = {{45.234, "###0.00", "45.23"}, {1234.565, "###0.00", "1234.57"}, {0.0, "##0.00", "0.00"},
                 {3, "00", "03"},          {12, "00", "12"},            {54.96, "####.#", "55"},
                 {54.94, "####.#", "54.9"}, {2.6, "##.##", "2.6"},       {0.75, "0.00", "0.75"},
                 {-12.5, "###0.00", "-12.50"}};
    for (const auto& c : casos) EXPECT_EQ(FormatoPatron(c.v, c.patron), c.texto) << c.v << " " << c.patron;
    EXPECT_EQ(FormatoPatron(45.234, "###0.00", ','), "45,23");
    EXPECT_EQ(AlinearDerecha("1234.57"), " 1234.57 ");
    EXPECT_EQ(AlinearDerecha("0.50"), "    0.50 ");
    EXPECT_EQ(AlinearDerecha(FormatoPatron(12345.678, "###0.00")), "--ERROR- ");
}

TEST(Resultados, FilasDeLaEnvolvente) {
    TModSupOr e(3);
    e.orientacion = {"Sur", "Norte", "Cubierta"};
    e.longitud = {10.0f, 20.0f, 30.0f};
    e.porcentajeVentana = {0.0f, 25.0f, 10.0f};
    e.porcentajeVentanaRef = {0.0f, 0.0f, 5.0f};
    e.UMuro = {0.5f, 0.85f, 0.45f};
    e.UMuroRef = {0.9f, 0.9f, 0.5f};
    e.UVentana = {3.3f, 3.3f, 2.8f};
    e.gVentana = {0.75f, 0.75f, 0.6f};
    e.FSV = {0.4f, 0.4f, 1.0f};
    e.UVentanaRef = {5.7f, 5.7f, 5.7f};
    e.gVentanaRef = {0.85f, 0.85f, 0.85f};
    e.FSVRef = {1.0f, 1.0f, 1.0f};
    const std::vector<TModSupOr> espacios{e, e};
    const auto t1 = FilasEnvolvente(espacios, 1);
    ASSERT_EQ(t1.size(), 6u);
    EXPECT_EQ(t1[0], " 01 Fachada   Sur         10.00     0.50 ");
    EXPECT_EQ(t1[0].size(), 41u);
    EXPECT_EQ(t1[1], " 02 Fachada   Norte       15.00     0.85 ");  // 75 % of 20 m2 opaque
    EXPECT_EQ(t1[2].substr(0, 23), " 03 Cubierta  Cubierta ");
    EXPECT_EQ(t1[3].substr(0, 4), " 01 ");  // numbering starts again in the second space
    const auto t2 = FilasEnvolvente(espacios, 2);
    EXPECT_EQ(t2[0], "");  // no glazing
    EXPECT_EQ(t2[1], " 02 Hueco     Norte        5.00     3.30     0.75     0.30 ");
    EXPECT_EQ(t2[1].size(), 59u);
    EXPECT_EQ(t2[2].substr(0, 14), " 03 Claraboya ");
    const auto t4 = FilasEnvolvente(espacios, 4);
    EXPECT_EQ(t4[1], "");  // designed glazing but none in the reference
    EXPECT_EQ(t4[2], " 03 Claraboya Cubierta     1.50     5.70     0.85     0.85 ");
    const auto t3 = FilasEnvolvente(espacios, 3);
    EXPECT_EQ(t3[1], " 02 Fachada   Norte       20.00     0.90 ");
}

// Texts cut into the lines of a page: at blanks, each further line under the
// value's first character, a word longer than a line cut where it ends, and
// nothing of the text lost.
TEST(Informe, PartirTexto) {
    struct {
        const char* texto;
        size_t ancho, sangria;
        std::vector<std::string> lineas;
    } casos[] = {
        {"Calle 12", 20, 0, {"Calle 12"}},
        {"", 20, 0, {""}},
        {"Dir: uno dos tres cuatro", 24, 5, {"Dir: uno dos tres cuatro"}},  // fits exactly
        {"Dir: uno dos tres cuatro cinco", 15, 5, {"Dir: uno dos", "     tres", "     cuatro", "     cinco"}},
        {"Dir: uno   dos", 10, 5, {"Dir: uno", "     dos"}},  // the blanks at a cut are dropped
        {"Dir: abcdefghijklmnop", 10, 5, {"Dir: abcde", "     fghij", "     klmno", "     p"}},
        {"Dir: ab abcdefghijklmnop", 10, 5, {"Dir: ab", "     abcde", "     fghij", "     klmno", "     p"}},
        {"Correo: x", 8, 8, {"Correo:", "x"}},  // an indent above half the line is dropped
        {"Da a Esp. No Habit.", 9, 0, {"Da a Esp.", "No Habit."}},
        {"uno dos tres ", 8, 0, {"uno dos", "tres "}},  // the last line as it stands
    };
    for (const auto& c : casos) EXPECT_EQ(PartirTexto(c.texto, c.ancho, c.sangria), c.lineas) << c.texto;
}

// A face towards a non-habitable space keeps its numbers under the tables'
// headings: its orientation goes on under its column, on a line of its own.
TEST(Informe, OrientacionLargaBajoSuColumna) {
    TModSupOr e(2);
    e.orientacion = {"Sur", "Da a Esp. No Habitable"};
    e.longitud = {10.0f, 9.0f};
    e.porcentajeVentana = {0.0f, 0.0f};
    e.UMuro = {0.5f, 1.3f};
    e.UMuroRef = {0.9f, 1.3f};
    for (int tabla : {1, 3}) {
        const auto filas = FilasEnvolvente({e}, tabla);
        ASSERT_EQ(filas.size(), 2u);
        EXPECT_EQ(filas[0].size(), 41u);
        EXPECT_EQ(filas[1], " 02 Fachada   Da a Esp.    9.00     1.30 \n              No Habit.") << tabla;
    }
    EXPECT_EQ(FilasEnvolvente({e}, 2)[1], "");  // no glazing towards it
}

// A floor on the ground and a face towards a non-habitable space hold no
// glazing in either building, whatever glazed share the space carries for
// them (the face constructor gives every face 20 %, the reference copies
// start at 60 %); a roof keeps its skylight in both. The reference copies
// are those the deck writer stores in its two passes, as after a calculation.
TEST(Resultados, EnvolventeDeReferenciaSinHuecosDondeNoLosHay) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    TModSupOr e = prueba::Espacio(1, "Sala", 40.0f, {{"Norte", 15.0f}, {"Sur", 12.0f}, {"Da a Esp. No Habitable", 9.0f}},
                                  30.0f, "Residencial");
    e.porcentajeVentana[3] = 10.0f;  // skylight of the roof
    e.porcentajeVentana[4] = 20.0f;  // the floor: a share it cannot have
    std::vector<TModSupOr> espacios{e};
    const std::string c = CarpetaTemporal("envolvente_ref");
    ASSERT_TRUE(GenerarEntrada(espacios, c, "CASO", prueba::Libreria(), base, false));
    ASSERT_TRUE(GenerarEntrada(espacios, c, "CASO", prueba::Libreria(), base, true));
    ASSERT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;

    const auto t1 = FilasEnvolvente(espacios, 1), t2 = FilasEnvolvente(espacios, 2);
    const auto t3 = FilasEnvolvente(espacios, 3), t4 = FilasEnvolvente(espacios, 4);
    ASSERT_EQ(t1.size(), 5u);
    ASSERT_EQ(t3.size(), 5u);
    // The area is the first of the row's numbers: two in an opaque row,
    // four in a glazing row, each nine characters wide.
    // A row's further lines hold only the rest of a long orientation.
    auto area = [](const std::string& fila) {
        const std::string l = fila.substr(0, fila.find('\n'));
        const size_t numeros = l.find("Hueco") == 4 || l.find("Claraboya") == 4 ? 4 : 2;
        return l.size() >= 9 * numeros ? l.substr(l.size() - 9 * numeros, 9) : l;
    };
    // Faces without glazing: the whole face is opaque in both buildings.
    const std::pair<size_t, const char*> opacas[] = {{1, "   12.00 "}, {2, "    9.00 "}, {4, "   40.00 "}};
    for (const auto& [i, m2] : opacas) {
        EXPECT_EQ(area(t1[i]), m2) << t1[i];
        EXPECT_EQ(area(t3[i]), area(t1[i])) << t3[i];
        EXPECT_EQ(t2[i], "") << t2[i];
        EXPECT_EQ(t4[i], "") << t4[i];
    }
    // The roof keeps its skylight share in both: 90 % of 40 m2 opaque, 4 m2 glazed.
    EXPECT_EQ(area(t1[3]), "   36.00 ");
    EXPECT_EQ(area(t3[3]), area(t1[3]));
    EXPECT_EQ(area(t4[3]), "    4.00 ");
    // The glazed wall: 30 % in both.
    EXPECT_EQ(area(t1[0]), "   10.50 ");
    EXPECT_EQ(area(t3[0]), "   10.50 ");
    // The reference deck glazes no more than the designed one: a window per
    // glazed wall and the skylight.
    auto ventanas = [](const std::string& t) {
        size_t n = 0;
        for (size_t p = t.find("= WINDOW"); p != std::string::npos; p = t.find("= WINDOW", p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(ventanas(prueba::LeerArchivo(c + "CASO_IM.inp")), 2u);
    EXPECT_EQ(ventanas(prueba::LeerArchivo(c + "CASO.inp")), 2u);
}

// The opaque tables give each face the transmittance its building was
// calculated with: the floor on the ground takes the roof's in both decks
// (the deck's floor layers are those of that U), and the reference building
// keeps the designed partition towards a non-habitable space (no reference
// value is made for it). Before, the floor showed its own grid U in the
// designed table and the reference copy's default 0.85 in the reference
// one, and so did the partition.
TEST(Resultados, EnvolventeOpacaConLaUCalculada) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    TModSupOr e = prueba::Espacio(1, "Sala", 40.0f, {{"Norte", 15.0f}, {"Sur", 12.0f}, {"Da a Esp. No Habitable", 9.0f}},
                                  30.0f, "Residencial");
    e.UMuro = {0.9f, 0.7f, 1.3f, 0.45f, 1.2f};  // walls, partition, roof, floor
    std::vector<TModSupOr> espacios{e};
    const std::string c = CarpetaTemporal("envolvente_u");
    ASSERT_TRUE(GenerarEntrada(espacios, c, "CASO", prueba::Libreria(), base, false));
    ASSERT_TRUE(GenerarEntrada(espacios, c, "CASO", prueba::Libreria(), base, true));
    ASSERT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
    const std::string deck[2] = {prueba::LeerArchivo(c + "CASO.inp"), prueba::LeerArchivo(c + "CASO_IM.inp")};

    // The U of an opaque row is its last field, nine characters wide.
    auto u = [](const std::string& fila) {
        const std::string l = fila.substr(0, fila.find('\n'));
        return std::stof(l.substr(l.size() - 9));
    };
    // The THICKNESS text of a layers object of a deck.
    auto espesor = [](const std::string& t, const std::string& capas) {
        const size_t a = t.find("\"" + capas + "\" = LAYERS");
        const size_t b = t.find("THICKNESS = ", a);
        return a == std::string::npos || b == std::string::npos ? std::string()
                                                                 : t.substr(b + 12, t.find('\r', b) - b - 12);
    };
    struct Cara {
        size_t i;
        const char* capa;    // layer set of the library; "" when the face is no element of the decks
        const char* objeto;  // its layers in the deck
        float designado, referencia;
    };
    const Cara caras[] = {{0, "FACHADA", "Capas Muro E1 C1", 0.9f, 0.85f},
                          {1, "FACHADA", "Capas Muro E1 C2", 0.7f, 0.85f},
                          {2, "", "", 1.3f, 1.3f},
                          {3, "CUBIERTA", "Capas Cubierta E1", 0.45f, 0.85f},
                          {4, "SUELO", "Capas Solera E1", 0.45f, 0.45f}};
    for (int pasada = 0; pasada < 2; ++pasada) {
        const auto filas = FilasEnvolvente(espacios, pasada == 0 ? 1 : 3);
        ASSERT_EQ(filas.size(), 5u);
        for (const Cara& x : caras) {
            const float esperado = pasada == 0 ? x.designado : x.referencia;
            EXPECT_FLOAT_EQ(u(filas[x.i]), esperado) << "tabla " << (pasada == 0 ? 1 : 3) << ": " << filas[x.i];
            if (!*x.capa) continue;
            std::string material, grosor;
            ASSERT_TRUE(base.CapaConAislamiento(x.capa, u(filas[x.i]), material, grosor));
            EXPECT_EQ(espesor(deck[pasada], x.objeto), grosor) << x.objeto << (pasada ? " (referencia)" : "");
        }
    }
}

namespace {

void PonerEntero(std::vector<unsigned char>& b, size_t pos, int32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
void PonerReal(std::vector<unsigned char>& b, size_t pos, float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    PonerEntero(b, pos, v);
}

// A summary file of the engine's layout with the given zones.
std::string ResumenZonas(const std::vector<RegistroZona>& zonas) {
    std::vector<unsigned char> b(4 + zonas.size() * kBytesRegistroZona, 0);
    PonerEntero(b, 0, static_cast<int32_t>(zonas.size()));
    for (size_t z = 0; z < zonas.size(); ++z) {
        const size_t r = 4 + z * kBytesRegistroZona;
        std::memcpy(&b[r], zonas[z].nombre.c_str(), zonas[z].nombre.size());
        PonerReal(b, r + 52, zonas[z].area);
        PonerReal(b, r + 56, zonas[z].volumen);
        PonerEntero(b, r + 60, zonas[z].multiplicador);
        for (int h = 0; h < kHorasAno; ++h) {
            PonerReal(b, r + 75656 + 4 * h, zonas[z].carga[h]);
            PonerReal(b, r + 145736 + 4 * h, zonas[z].temperatura[h]);
            PonerReal(b, r + 110696 + 4 * h, 999.0f);  // latent gains: must not be taken for the load
        }
    }
    return std::string(b.begin(), b.end());
}

RegistroZona Zona(const std::string& nombre, int32_t multiplicador) {
    RegistroZona z;
    z.nombre = nombre;
    z.area = 28.0f;
    z.volumen = 72.8f;
    z.multiplicador = multiplicador;
    z.carga.assign(kHorasAno, 0.0f);
    z.temperatura.assign(kHorasAno, 20.0f);
    z.carga[0] = 0.00005f;
    z.carga[1] = -0.0002f;
    z.carga[2] = -1500.25f;
    z.temperatura[8759] = 24.5f;
    return z;
}

}  // namespace

TEST(ExportacionHoraria, ArchivosDeZonasYClima) {
    const std::string c = CarpetaTemporal("exportacion");
    prueba::EscribirArchivo(c + "ResumenRCC_CASO.bin", ResumenZonas({Zona("ESTAR", 1), Zona("DORMITORIO", 3)}));
    bool ok = false;
    const std::string clima = prueba::Libreria() + "Meteorologia/ZONA_C.MET2";
    const std::string msg = ExportarHorarios(clima, c, "CASO", ok);
    ASSERT_TRUE(ok) << msg;
    EXPECT_EQ(msg, W("Se han grabado los siguientes archivos:\nArchivo de resultados de temperaturas y cargas "
                     "térmicas:\n") + c + "ResultadosZon_CASO.txt\n" + W("Archivo de datos climáticos:\n") + c +
                       "ResultadosMet_CASO.txt\n");
    const std::string zon = prueba::LeerArchivo(c + "ResultadosZon_CASO.txt");
    // Each value in the shortest text that reads back to it: 72.8, not
    // 72.800003.
    const std::string bloque = "Zona: DORMITORIO\nArea: 28\nMultiplicador: 3\nVolumen: 72.8\n" +
                               W("horaAnual,  Temperatura [ºC], Carga [W +ref,-cal]\n") +
                               "0 \t20 \t0\n1 \t20 \t-0.0002\n2 \t20 \t-1500.25\n";
    EXPECT_NE(zon.find(bloque), std::string::npos);
    EXPECT_NE(zon.find("8759 \t24.5 \t0\n" + std::string(67, '-') + "\n"), std::string::npos);
    EXPECT_EQ(std::count(zon.begin(), zon.end(), '\n'), 2 * (5 + 8760 + 1));

    // The weather columns are those of the file, hour by hour.
    const std::string met = prueba::LeerArchivo(c + "ResultadosMet_CASO.txt");
    std::istringstream f(met);
    std::string cabecera, primera;
    std::getline(f, cabecera);
    std::getline(f, primera);
    EXPECT_EQ(cabecera, W("horaAnual,tSeca[ºC], humAbs[kg/kg], rDir[W/m2], rDif[W/m2] "));
    EXPECT_EQ(primera, " 0 \t 19.9 \t 0.012503 \t 0 \t 0 ");
    EXPECT_EQ(std::count(met.begin(), met.end(), '\n'), 8761);
    EXPECT_NE(met.find("\n 8759 \t"), std::string::npos);
    // Radiation is never negative and there is sun at some noon.
    DatosClimaticos dc;
    std::string error;
    ASSERT_TRUE(LeerClimaHorario(clima, dc, error));
    EXPECT_GE(*std::min_element(dc.columnas[2].begin(), dc.columnas[2].end()), 0.0f);
    EXPECT_GT(*std::max_element(dc.columnas[2].begin(), dc.columnas[2].end()), 500.0f);
}

TEST(ExportacionHoraria, CasosLimiteYErrores) {
    const std::string c = CarpetaTemporal("exportacion_limites");
    const std::string clima = prueba::Libreria() + "Meteorologia/ZONA_C.MET2";
    bool ok = false;
    // No zones: the zone file is empty, the weather file whole.
    prueba::EscribirArchivo(c + "ResumenRCC_N0.bin", std::string(4, '\0'));
    ExportarHorarios(clima, c, "N0", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(prueba::LeerArchivo(c + "ResultadosZon_N0.txt"), "");
    // A summary cut inside its second record, a missing summary, a short weather file: nothing written.
    std::string corto = ResumenZonas({Zona("A", 1), Zona("B", 1)});
    corto.resize(corto.size() - 10);
    prueba::EscribirArchivo(c + "ResumenRCC_CORTO.bin", corto);
    std::string msg = ExportarHorarios(clima, c, "CORTO", ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(msg.find("zona 2"), std::string::npos) << msg;
    msg = ExportarHorarios(clima, c, "FALTA", ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(msg.find("ResumenRCC_FALTA.bin"), std::string::npos);
    prueba::EscribirArchivo(c + "corto.MET2", "X 1\n1 2 3\n1 1 1 19.9 15.2 0 0 0.01 0 3 89 0 90 0\n");
    prueba::EscribirArchivo(c + "ResumenRCC_M.bin", std::string(4, '\0'));
    msg = ExportarHorarios(c + "corto.MET2", c, "M", ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(msg.find("registro 2"), std::string::npos) << msg;
    EXPECT_FALSE(std::filesystem::exists(c + "ResultadosZon_CORTO.txt"));
    EXPECT_FALSE(std::filesystem::exists(c + "ResultadosMet_M.txt"));
}

namespace {

const LineaInforme* Buscar(const std::vector<LineaInforme>& ls, const std::string& inicio) {
    for (const auto& l : ls)
        if (l.texto.rfind(inicio, 0) == 0) return &l;
    return nullptr;
}

}  // namespace

TEST(Informe, PaginasLineasYVeredictos) {
    prueba::DialogosDePrueba dp;
    const std::string c = CarpetaTemporal("informe");
    const DatosGenerales g = prueba::DatosEjemplo();
    const std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
    DatosInforme d;
    d.departamento = "MONTEVIDEO";
    d.localidad = "MONTEVIDEO";
    d.archivoClimatico = "ZONA_C.MET2";
    d.datosGenerales = &g;
    d.espacios = &espacios;
    d.objeto.calefaccionAnual = -45.23f;
    d.referencia.calefaccionAnual = -60.12f;
    d.objeto.refrigeracionAnual = 10.01f;
    d.referencia.refrigeracionAnual = 10.0f;
    d.version = W("Versión 0.90, Julio de 2016");
    d.rutaLogo = prueba::Libreria() + "LogoOskraTavi.jpg";
    d.carpetaCaso = c;
    std::vector<LineaInforme> ls;
    std::string error;
    ASSERT_TRUE(EscribirInforme(c + "informe.pdf", d, error, &ls)) << error;
    EXPECT_EQ(prueba::LeerArchivo(c + "informe.pdf").substr(0, 5), "%PDF-");

    ASSERT_FALSE(ls.empty());
    EXPECT_EQ(ls[0].pagina, 1);
    EXPECT_EQ(ls[0].linea, 2);
    EXPECT_EQ(ls[0].fuente, "Courier-Bold");
    EXPECT_EQ(ls[0].texto, W("1. Identificación del Edificio"));
    const LineaInforme* zona = Buscar(ls, W("Zona climática"));
    ASSERT_NE(zona, nullptr);
    EXPECT_EQ(zona->texto, W("Zona climática: ZONA_C"));
    const LineaInforme* tipo = Buscar(ls, "Superficie construida");
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->texto, "Superficie construida (m2 interiores): 55; Altura promedio (m): 2.6");
    EXPECT_EQ(tipo->linea, 12);
    EXPECT_EQ(Buscar(ls, "[X] Nueva")->texto, "[X] Nueva  [ ] Usada  [X] Unifamiliar(Aislada)  [ ] Colectiva(Apartamento)");
    const LineaInforme* dcal = Buscar(ls, "Dcal ");
    EXPECT_EQ(dcal->linea, 24);
    EXPECT_EQ(dcal->texto, W("Dcal    45.23 kWh/m2-año;   Dcal,lim    60.12 kWh/m2-año;  CUMPLE"));
    EXPECT_EQ(Buscar(ls, "Dref ")->texto, W("Dref    10.01 kWh/m2-año;   Dref,lim    10.00 kWh/m2-año;  NO CUMPLE"));
    // The legend of the symbols is a table: no tab (a PDF shows it as a gap),
    // every description starting in one column after its symbol.
    std::vector<std::string> leyenda;
    for (const auto& l : ls)
        if (l.pagina == 1 && l.linea >= 27 && l.linea <= 30) {
            EXPECT_EQ(l.tamano, 8.0f);
            leyenda.push_back(l.texto);
        }
    ASSERT_EQ(leyenda.size(), 4u);
    const char* simbolos[] = {"Dcal ", "Dref ", "Dcal,lim ", "Dref,lim "};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(leyenda[i].rfind(simbolos[i], 0), 0u) << leyenda[i];
        EXPECT_EQ(leyenda[i].find('\t'), std::string::npos) << leyenda[i];
        EXPECT_EQ(leyenda[i].find("Demanda"), 10u) << leyenda[i];
    }
    EXPECT_EQ(Buscar(ls, "Fecha")->linea, 48);
    EXPECT_EQ(Buscar(ls, "Firma")->linea, 50);
    // Annex without photograph and plan, then the envelope on its own page.
    const LineaInforme* anexo = Buscar(ls, "ANEXO");
    EXPECT_EQ(anexo->pagina, 2);
    EXPECT_EQ(anexo->linea, 1);
    EXPECT_EQ(Buscar(ls, "1.2 Plano")->linea, 9);
    const LineaInforme* env = Buscar(ls, W("2. Envolvente térmica "));
    EXPECT_EQ(env->pagina, 3);
    EXPECT_EQ(env->linea, 1);
    EXPECT_EQ(Buscar(ls, "2.1.1")->linea, 5);
    // Four spaces with 4, 4, 4 and 3 faces: 15 opaque rows in each opaque table.
    int filasOpacas = 0;
    for (const auto& l : ls)
        if (l.texto.size() == 41 && l.texto[0] == ' ' && (l.texto.find("Fachada") == 4 || l.texto.find("Cubierta") == 4))
            ++filasOpacas;
    EXPECT_EQ(filasOpacas, 2 * 15);
    // No line is written below line 56 nor above line 1.
    for (const auto& l : ls) {
        EXPECT_GE(l.linea, 1);
        EXPECT_LE(l.linea, 56) << l.texto;
    }
}

TEST(Informe, TablasLargasRepitenCabecerasYFotoDesplazaPlano) {
    prueba::DialogosDePrueba dp;
    const std::string c = CarpetaTemporal("informe_largo");
    std::vector<TModSupOr> espacios;
    for (int i = 0; i < 3; ++i) espacios.push_back(prueba::Espacio(i + 1, "E", 10.0f,
        std::vector<std::pair<std::string, float>>(20, {"Norte", 5.0f}), 20.0f, "Residencial"));
    // Photograph and plan: any JPEG of the library.
    std::filesystem::copy_file(prueba::Libreria() + "LogoOskraTavi.jpg", c + "FOTO.JPG");
    std::filesystem::copy_file(prueba::Libreria() + "LogoOskraTavi.jpg", c + "PLANO.JPG");
    DatosInforme d;
    d.espacios = &espacios;
    d.carpetaCaso = c;
    d.objeto.calefaccionAnual = kNaN;
    std::vector<LineaInforme> ls;
    std::string error;
    ASSERT_TRUE(EscribirInforme(c + "largo.pdf", d, error, &ls)) << error;
    EXPECT_NE(Buscar(ls, "Dcal ")->texto.find("NO CUMPLE"), std::string::npos);
    EXPECT_EQ(Buscar(ls, "1.2 Plano")->linea, 32);
    // 66 faces in table 1: the rows run over pages, each new page opens with
    // the four header lines of the table.
    int paginasConCabecera = 0;
    for (size_t i = 0; i + 1 < ls.size(); ++i) {
        EXPECT_LE(ls[i].linea, 56);
        if (ls[i].linea == 1 && ls[i].texto == std::string(41, '-')) {
            ++paginasConCabecera;
            EXPECT_EQ(ls[i + 1].texto.substr(0, 26), std::string(26, ' '));
        }
    }
    EXPECT_GE(paginasConCabecera, 1);
    // The file cannot be written: the message of a report held open elsewhere.
    EXPECT_FALSE(EscribirInforme(c + "no/existe/x.pdf", d, error));
    EXPECT_EQ(error, "No se puede abrir el archivo seleccionado.\nProbablemente lo tiene abierto en otra ventana");
}

// Whatever the number of faces, no line is written below the page's last
// line (over the footer): neither the title of the reference building after
// the designed tables, nor the first row of a table whose title and headers
// end the page, nor the second line of a face towards a non-habitable space,
// which stays on the page of its first. A table's headers never end a page.
TEST(Informe, NingunaLineaBajoElPie) {
    prueba::DialogosDePrueba dp;
    const std::string c = CarpetaTemporal("informe_pie");
    for (int caras = 1; caras <= 70; ++caras) {
        std::vector<std::pair<std::string, float>> fachadas(static_cast<size_t>(caras), {"Norte", 5.0f});
        if (caras % 3 == 0) fachadas[static_cast<size_t>(caras) / 2].first = "Da a Esp. No Habitable";
        const std::vector<TModSupOr> espacios{prueba::Espacio(1, "E", 10.0f, fachadas, 20.0f, "Residencial")};
        DatosInforme d;
        d.espacios = &espacios;
        d.carpetaCaso = c;
        std::vector<LineaInforme> ls;
        std::string error;
        ASSERT_TRUE(EscribirInforme(c + "pie.pdf", d, error, &ls)) << error;
        for (size_t i = 0; i < ls.size(); ++i) {
            const LineaInforme& l = ls[i];
            EXPECT_GE(l.linea, 1) << caras << " caras: " << l.texto;
            EXPECT_LE(l.linea, 56) << caras << " caras: " << l.texto;
            // The rule that closes the headers: a row follows on its page.
            if (l.texto.find("m2      W/m2k") != std::string::npos && i + 2 < ls.size()) {
                EXPECT_EQ(ls[i + 2].pagina, l.pagina) << caras << " caras";
            }
        }
    }
}
