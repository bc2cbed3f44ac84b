// What the technician types reaches the engine: both decks of the example
// case carry each space's air changes, each window's obstacles and its
// movable shading under the keywords Quarvel reads, and Quarvel's demands
// answer to them as the physics says.
#include <cmath>
#include <cstring>
#include <functional>

#include "Caso.h"
#include "CasoEjemplo.h"
#include "EspacioDeCaras.h"
#include "ExportacionHoraria.h"
#include "Fatal.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "Proceso.h"
#include "Resultados.h"

using namespace planvik;

namespace {

const std::string kLib = std::string(HALVORA_BIN_DIR) + "/Libreria/";
// The example is in Montevideo, whose weather is that of zone C.
const std::string kClima = kLib + "Meteorologia/ZONA_C.MET2";

std::vector<TModSupOr> Ejemplo() {
    CasoLeido c;
    EXPECT_TRUE(AbrirCaso(prueba::RutaEjemplo(), c));
    return std::move(c.espacios);
}

// One engine run of one pass of a case.
struct Corrida {
    std::string deck;
    Demandas demandas;
    std::vector<RegistroZona> zonas;
    std::vector<std::vector<float>> caudalExterior;  // kg/s per zone and hour
};

// The record's outdoor-air mass flow of each hour, which the editor's reader
// of the summary leaves out.
std::vector<std::vector<float>> CaudalesExteriores(const std::string& ruta, size_t zonas) {
    constexpr size_t kCaudal = 250856;
    const std::string b = LeerFicheroEntero(ruta);
    std::vector<std::vector<float>> c(zonas, std::vector<float>(kHorasAno));
    for (size_t z = 0; z < zonas; ++z)
        for (size_t h = 0; h < kHorasAno; ++h) {
            const size_t p = 4 + z * kBytesRegistroZona + kCaudal + 4 * h;
            if (p + 4 <= b.size()) std::memcpy(&c[z][h], b.data() + p, 4);
        }
    return c;
}

// Writes the deck of one pass of `espacios` in a folder of its own (after
// `cambiar`, when given, has edited its text) and runs Quarvel on it.
Corrida Calcular(const std::string& nombre, std::vector<TModSupOr> espacios, bool referencia,
                 const std::function<void(std::string&)>& cambiar = nullptr) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    Corrida r;
    const std::string dir = CarpetaTemporal(nombre);
    const std::string caso = referencia ? "CASO_IM" : "CASO";
    EXPECT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, referencia)) << nombre;
    r.deck = prueba::LeerArchivo(dir + caso + ".inp");
    if (cambiar) {
        cambiar(r.deck);
        prueba::EscribirArchivo(dir + caso + ".inp", r.deck);
    }
    const SalidaProceso s = EjecutarQuarvel("#" + dir + caso + ".inp," + kClima + ",B4," + dir + "CASO.tit," + kLib +
                                            "Ostrel/tablas(ccte).dat," + dir + "marca");
    EXPECT_EQ(s.estado, 0) << nombre << "\n" << s.texto;
    std::string error;
    EXPECT_TRUE(LeerDemandas(dir + caso + ".res", r.demandas, error)) << nombre << ": " << error;
    EXPECT_TRUE(LeerResumenZonas(dir + "ResumenRCC_" + caso + ".bin", r.zonas, error)) << nombre << ": " << error;
    r.caudalExterior = CaudalesExteriores(dir + "ResumenRCC_" + caso + ".bin", r.zonas.size());
    return r;
}

// The text from the line holding `desde` to the next "..".
std::string Bloque(const std::string& t, const std::string& desde) {
    const size_t a = t.find(desde);
    if (a == std::string::npos) return "";
    return t.substr(a, t.find("..", a) - a);
}

double Calefaccion(const RegistroZona& z) {
    double q = 0;
    for (float c : z.carga) q += c < 0 ? -c : 0.0;
    return q / 1000.0;  // kWh
}

double Refrigeracion(const RegistroZona& z) {
    double q = 0;
    for (float c : z.carga) q += c > 0 ? c : 0.0;
    return q / 1000.0;
}

// Month (0 = January) of an hour of the year.
int Mes(size_t h) {
    static const int fin[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    int m = 0;
    while (static_cast<int>(h / 24) >= fin[m]) ++m;
    return m;
}

// Largest hourly difference of a zone's load between two runs over the
// hours that `cuenta` selects, W.
double DiferenciaMaxima(const RegistroZona& a, const RegistroZona& b, const std::function<bool(size_t)>& cuenta) {
    double d = 0;
    for (size_t h = 0; h < kHorasAno; ++h)
        if (cuenta(h)) d = std::max(d, std::fabs(static_cast<double>(a.carga[h]) - b.carga[h]));
    return d;
}

}  // namespace

// The decks name what the engine reads: a space's AIR-CHANGES/HR and TYPE, a
// window's SKYLINE-H and SKYLINE-L (the face's four obstacle heights and
// distances) and COEFF (summer solar multiplier: the solar factor with the
// movable shading over the glazing's), and none of the words it never read.
TEST(DecksMotor, LasClavesSonLasQueLeeElMotor) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    std::vector<TModSupOr> espacios = Ejemplo();
    TModSupOr& estar = espacios[0];
    estar.ObsH1[0] = 1.0f, estar.ObsH2[0] = 2.0f, estar.ObsH3[0] = 3.0f, estar.ObsH4[0] = 4.0f;
    estar.ObsL1[0] = 5.0f, estar.ObsL2[0] = 6.0f, estar.ObsL3[0] = 7.0f, estar.ObsL4[0] = 8.5f;
    espacios[1].renovacionesHora = 0.6f;
    const std::string dir = CarpetaTemporal("decks_motor_claves");
    ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, false));
    ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, true));
    const std::string designado = prueba::LeerArchivo(dir + "CASO.inp");
    const std::string referencia = prueba::LeerArchivo(dir + "CASO_IM.inp");
    for (const std::string* t : {&designado, &referencia}) {
        const std::string ventana = Bloque(*t, "\"Ventana E1 C1\" = WINDOW");
        EXPECT_NE(ventana.find("   SKYLINE-H = ( 1.000000, 2.000000, 3.000000, 4.000000 )\r\n"), std::string::npos)
            << ventana;
        EXPECT_NE(ventana.find("   SKYLINE-L = ( 5.000000, 6.000000, 7.000000, 8.500000 )\r\n"), std::string::npos)
            << ventana;
        const std::string espacio = Bloque(*t, "\"Espacio E2\" = SPACE");
        EXPECT_NE(espacio.find("   AIR-CHANGES/HR = 0.600000\r\n"), std::string::npos) << espacio;
        EXPECT_NE(espacio.find("   TYPE = CONDITIONED\r\n"), std::string::npos) << espacio;
        for (const char* palabra : {"OBSTACULO", "SOMBRA-MOVIL", "AIR-CHANGES =", "SPACE-TYPE", "TIPO-DE-ESPACIO",
                                    "de otro tipo", "Z-GROUND"})
            EXPECT_EQ(t->find(palabra), std::string::npos) << palabra;
    }
    // The designed window keeps the user's 0.3; the reference north window
    // takes 0.3 / 0.71 of its orientation. Winter and the resistances stay 1.
    EXPECT_NE(Bloque(designado, "\"Ventana E1 C1\" = WINDOW").find("   COEFF = ( 1, 0.300000, 1, 1 )\r\n"),
              std::string::npos);
    EXPECT_NE(Bloque(referencia, "\"Ventana E1 C1\" = WINDOW").find("   COEFF = ( 1, 0.422535, 1, 1 )\r\n"),
              std::string::npos);
}

// A skylight's movable shading is its FSI over its glazing's solar factor; a
// ratio above 1 (the default FSI of 1 over 0.7) would add summer sun, and is
// none. Quarvel reads both decks.
TEST(DecksMotor, SombraMovilDelLucernario) {
    struct Caso {
        float fsi;
        const char* coeff;
    } casos[] = {{1.0f, "( 1, 1.000000, 1, 1 )"}, {0.35f, "( 1, 0.500000, 1, 1 )"}};
    int i = 0;
    for (const Caso& c : casos) {
        std::vector<TModSupOr> espacios = Ejemplo();
        TModSupOr& estar = espacios[0];
        estar.porcentajeVentana[2] = 10.0f;  // its roof face gets a skylight
        estar.gVentana[2] = 0.7f;
        estar.FSI[2] = c.fsi;
        estar.DerivarDeLasCaras();  // the skylight's values as the envelope page stores them
        for (bool referencia : {false, true}) {
            const Corrida r =
                Calcular("decks_motor_lucernario_" + std::to_string(i++), espacios, referencia);
            const std::string lucernario = Bloque(r.deck, "\"Lucernario E1\" = WINDOW");
            EXPECT_NE(lucernario.find(std::string("   COEFF = ") + c.coeff + "\r\n"), std::string::npos) << lucernario;
        }
    }
}

// A roof (a floor on the ground, a side towards an unheated space) that a
// case file keeps without its face, by its flags and values alone, covers
// the space's plan: both decks
// are those of the same space with a "Cubierta" face of the floor's area and
// the stored values (10 m by 4 m over 40 m² of floor), and Quarvel reads them.
// The reference building's roof, of U 0.85 against the stored 0.3, loses
// more heat.
TEST(DecksMotor, CubiertaGuardadaSinSuCara) {
    const std::vector<prueba::Cara> muros = {{"Norte", 30.0f, 20.0f}, {"Sur", 30.0f, 10.0f}};
    TModSupOr guardada = prueba::EspacioDeCaras(1, "Estar", 40.0f, muros);
    guardada.esCubierta = true;
    guardada.porLuc = 5.0f;
    guardada.uCub = 0.3f;
    guardada.uLuc = 2.5f;
    guardada.gLuc = 0.7f;
    guardada.esBaja = true;
    guardada.esNoHab = true;
    guardada.supNH = 9.0f;
    std::vector<prueba::Cara> caras = muros;
    caras.push_back({"Cubierta", 40.0f, 5.0f});
    caras.push_back({"Da a Esp. No Habitable", 9.0f, 0.0f});
    TModSupOr conCara = prueba::EspacioDeCaras(1, "Estar", 40.0f, caras);
    conCara.UMuro[2] = 0.3f;
    conCara.UVentana[2] = 2.5f;
    conCara.gVentana[2] = 0.7f;
    conCara.INF[2] = guardada.infLuc;  // a stored skylight's infiltration
    conCara.DerivarDeLasCaras();
    conCara.esBaja = true;
    GranBaseDeDatos base(prueba::Libreria());
    float calefaccion[2] = {0.0f, 0.0f};
    for (bool referencia : {false, true}) {
        SCOPED_TRACE(referencia ? "reference building" : "designed building");
        const Corrida r = Calcular(std::string("decks_motor_cubierta_guardada") + (referencia ? "_im" : ""),
                                   {guardada}, referencia);
        const std::string cubierta = Bloque(r.deck, "\"Cubierta E1\" = ROOF");
        EXPECT_NE(cubierta.find("   WIDTH = 10.000000\r\n   HEIGHT = 4.000000\r\n"), std::string::npos) << cubierta;
        EXPECT_NE(r.deck.find("\"Lucernario E1\" = WINDOW"), std::string::npos);
        EXPECT_NE(r.deck.find("\"Solera E1\" = UNDERGROUND-WALL"), std::string::npos);
        EXPECT_EQ(r.deck.find("##"), std::string::npos);
        calefaccion[referencia] = -r.demandas.calefaccionAnual;  // the engine's heating is negative

        prueba::DialogosDePrueba dp;
        std::vector<TModSupOr> espacios{conCara};
        const std::string dir = CarpetaTemporal(std::string("decks_motor_cubierta_con_cara") + (referencia ? "_im" : ""));
        ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, referencia));
        EXPECT_EQ(r.deck, prueba::LeerArchivo(dir + (referencia ? "CASO_IM.inp" : "CASO.inp")));
    }
    EXPECT_GT(calefaccion[0], 0.0f);
    EXPECT_GT(calefaccion[1], calefaccion[0]);
}

// Doubling every space's air changes doubles the outdoor air the engine
// brings in, and the heating rises by what that air takes to warm:
// ρ·c·V·Δn times the indoor-outdoor difference over the hours heated with
// the doubled air, the steady estimate. Within reason: the engine's monthly
// demands also count what the space loses while it floats, and the mass
// gives back later what the extra air took; but never less than the
// estimate's part over the hours heated in both runs.
TEST(DecksMotor, RenovacionesDelEspacio) {
    std::vector<TModSupOr> dobles = Ejemplo();
    for (TModSupOr& e : dobles) e.renovacionesHora = 2.0f;
    const Corrida una = Calcular("decks_motor_renovaciones_1", Ejemplo(), false);
    const Corrida dos = Calcular("decks_motor_renovaciones_2", dobles, false);
    ASSERT_EQ(una.zonas.size(), 4u);
    ASSERT_EQ(dos.zonas.size(), 4u);
    DatosClimaticos clima;
    std::string error;
    ASSERT_TRUE(LeerClimaHorario(kClima, clima, error)) << error;
    const std::vector<float>& exterior = clima.columnas[0];
    const double rhoC = 1211.0;  // J/m³K, the defaults' ROCP near sea level
    int calentadas = 0;
    for (size_t z = 0; z < 4; ++z) {
        const RegistroZona& a = una.zonas[z];
        const RegistroZona& b = dos.zonas[z];
        // Outdoor air: ρ V n / 3600 kg/s, twice as much in the second run.
        for (size_t h : {0u, 4000u, 8000u}) {
            EXPECT_NEAR(una.caudalExterior[z][h], 1.2 * a.volumen / 3600.0, 0.05 * 1.2 * a.volumen / 3600.0)
                << a.nombre << " hour " << h;
            EXPECT_NEAR(dos.caudalExterior[z][h], 2.0 * una.caudalExterior[z][h], 1e-3 * dos.caudalExterior[z][h]);
        }
        const double dq = Calefaccion(b) - Calefaccion(a);
        if (Calefaccion(a) == 0.0) {  // the unconditioned bathroom's system never runs
            EXPECT_EQ(Calefaccion(b), 0.0) << b.nombre;
            continue;
        }
        ++calentadas;
        double estimada = 0, ambas = 0;  // kWh
        for (size_t h = 0; h < kHorasAno; ++h) {
            if (b.carga[h] >= 0) continue;
            const double q = rhoC * b.volumen * 1.0 / 3600.0 * (b.temperatura[h] - exterior[h]) / 1000.0;
            estimada += q;
            if (a.carga[h] < 0) ambas += q;
        }
        const std::string cifras = b.nombre + ": " + std::to_string(dq) + " kWh, estimate " + std::to_string(estimada) +
                                   ", " + std::to_string(ambas) + " over the hours heated in both";
        EXPECT_NEAR(dq, estimada, 0.15 * estimada) << cifras;
        EXPECT_GT(dq, ambas) << cifras;
    }
    EXPECT_EQ(calentadas, 3);
}

// A window's obstacles shade that window alone: tall ones close in front of
// the living room's north window take its winter sun (more heating) and its
// summer sun (less cooling), and leave the other spaces as they were. Any
// obstacle puts the whole run on the element table's monthly window factors,
// so the free window is compared with obstacles of a millimetre, which put
// it there too and shade nothing.
TEST(DecksMotor, ObstaculosDeLaVentana) {
    auto obstaculos = [](float altura) {
        std::vector<TModSupOr> espacios = Ejemplo();
        TModSupOr& estar = espacios[0];
        for (auto* h : {&estar.ObsH1, &estar.ObsH2, &estar.ObsH3, &estar.ObsH4}) (*h)[0] = altura;
        for (auto* l : {&estar.ObsL1, &estar.ObsL2, &estar.ObsL3, &estar.ObsL4}) (*l)[0] = 3.0f;
        return espacios;
    };
    const std::vector<TModSupOr> tapada = obstaculos(30.0f), abierta = obstaculos(0.001f);
    for (bool referencia : {false, true}) {
        const std::string pasada = referencia ? "_ref" : "";
        const Corrida libre = Calcular("decks_motor_obstaculos_libre" + pasada, abierta, referencia);
        const Corrida r = Calcular("decks_motor_obstaculos_altos" + pasada, tapada, referencia);
        ASSERT_EQ(libre.zonas.size(), 4u);
        ASSERT_EQ(r.zonas.size(), 4u);
        EXPECT_GT(Calefaccion(r.zonas[0]), 1.1 * Calefaccion(libre.zonas[0])) << pasada;
        EXPECT_LT(Refrigeracion(r.zonas[0]), 0.9 * Refrigeracion(libre.zonas[0])) << pasada;
        for (size_t z = 1; z < 4; ++z)
            EXPECT_LT(DiferenciaMaxima(r.zonas[z], libre.zonas[z], [](size_t) { return true; }), 1e-3)
                << r.zonas[z].nombre << pasada;
    }
}

// Obstacles of height 0 are no obstacles: the demands are those of a deck
// whose windows give no skyline at all. Every window of the case has an
// overhang and a movable summer shading, which the engine's monthly window
// factors and its hourly geometry treat apart: obstacles that stand for
// nothing must not move the run from one to the other.
TEST(DecksMotor, ObstaculosDeAlturaCeroNoCambianNada) {
    auto sinHorizonte = [](std::string& deck) {
        for (const char* clave : {"   SKYLINE-H = ", "   SKYLINE-L = "})
            for (size_t p; (p = deck.find(clave)) != std::string::npos;) deck.erase(p, deck.find('\n', p) + 1 - p);
    };
    for (bool referencia : {false, true}) {
        const std::string pasada = referencia ? "_ref" : "";
        const Corrida cero = Calcular("decks_motor_altura_cero" + pasada, Ejemplo(), referencia);
        const Corrida ninguno = Calcular("decks_motor_sin_horizonte" + pasada, Ejemplo(), referencia, sinHorizonte);
        ASSERT_EQ(ninguno.deck.find("SKYLINE"), std::string::npos);
        EXPECT_NEAR(cero.demandas.calefaccionAnual, ninguno.demandas.calefaccionAnual, 0.05) << pasada;
        EXPECT_NEAR(cero.demandas.refrigeracionAnual, ninguno.demandas.refrigeracionAnual, 0.05) << pasada;
    }
}

// The movable shading acts in summer (the cooling months) and on its own
// window: the living room's window without it (h = 1) against the user's
// 0.3 lets in more summer sun, so more cooling there, while its winter hours
// and the other spaces stay as they were.
TEST(DecksMotor, SombraMovilSoloEnVeranoYEnSuVentana) {
    std::vector<TModSupOr> sinSombra = Ejemplo();
    sinSombra[0].FSV[0] = 1.0f;
    const Corrida con = Calcular("decks_motor_sombra_03", Ejemplo(), false);
    const Corrida sin = Calcular("decks_motor_sombra_1", sinSombra, false);
    ASSERT_EQ(con.zonas.size(), 4u);
    ASSERT_EQ(sin.zonas.size(), 4u);
    EXPECT_LT(Refrigeracion(con.zonas[0]), 0.8 * Refrigeracion(sin.zonas[0]));
    // The heating months, May to September, are far from the cooling ones:
    // what is left of the summer's difference by then is what the floor's
    // soil stored of the summer's sun, some 8 W by MATRICIAL and 9 W by
    // DIRECTO1 at its most, of loads above a kilowatt, and 0.2 % of the
    // heating.
    EXPECT_LT(DiferenciaMaxima(con.zonas[0], sin.zonas[0], [](size_t h) { return Mes(h) >= 4 && Mes(h) <= 8; }),
              10.0);
    EXPECT_NEAR(Calefaccion(con.zonas[0]), Calefaccion(sin.zonas[0]), 3e-3 * Calefaccion(con.zonas[0]));
    for (size_t z = 1; z < 4; ++z)
        EXPECT_LT(DiferenciaMaxima(con.zonas[z], sin.zonas[z], [](size_t) { return true; }), 1e-3)
            << con.zonas[z].nombre;
}

// A space and its identical copy are two spaces apart: the copy's loads per
// m² are the space's, whatever place the writer gives it. The example's four
// spaces (north and south windows with movable shading, floors on the
// ground) are written alone and followed by their copies, which the writer
// places further east and north, and both buildings calculated by each
// method. The surface methods keep each copy's year within 1e-4 kWh/m² of
// its space's (the single precision of where each stands); a window lit or
// not by a sun in its plane took 0.06 kWh/m² of cooling off one copy of the
// reference living room. INDIRECTO's weighting factors, kept in single
// precision, leave the copies up to 0.013 kWh/m² apart (docs/planvik.md).
TEST(DecksMotor, DosCopiasDeUnEspacioComoUna) {
    const std::vector<TModSupOr> una = Ejemplo();
    std::vector<TModSupOr> dos = una;
    for (TModSupOr e : una) {
        e.NOMBRE_REF = "Espacio_00" + std::to_string(dos.size() + 1);
        dos.push_back(e);
    }
    const size_t n = una.size();
    for (bool referencia : {false, true})
        for (const std::string metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
            auto cambiar = [&](std::string& deck) {
                const std::string clave = "CALCULATION-METHOD = INDIRECTO";
                const size_t p = deck.find(clave);
                ASSERT_NE(p, std::string::npos);
                deck.replace(p, clave.size(), "CALCULATION-METHOD = " + metodo);
            };
            const std::string nombre = "decks_motor_copias_" + metodo + (referencia ? "_ref" : "");
            const Corrida a = Calcular(nombre + "_1", una, referencia, cambiar);
            const Corrida b = Calcular(nombre + "_2", dos, referencia, cambiar);
            ASSERT_EQ(a.zonas.size(), n);
            ASSERT_EQ(b.zonas.size(), 2 * n);
            const double tolerancia = metodo == "INDIRECTO" ? 0.02 : 2e-4;
            for (size_t z = 0; z < 2 * n; ++z) {
                const RegistroZona& sola = a.zonas[z % n];
                const RegistroZona& copia = b.zonas[z];
                const std::string donde = nombre + " " + copia.nombre;
                EXPECT_NEAR(Calefaccion(copia) / copia.area, Calefaccion(sola) / sola.area, tolerancia) << donde;
                EXPECT_NEAR(Refrigeracion(copia) / copia.area, Refrigeracion(sola) / sola.area, tolerancia) << donde;
            }
            EXPECT_NEAR(b.demandas.calefaccionAnual, a.demandas.calefaccionAnual, tolerancia) << nombre;
            EXPECT_NEAR(b.demandas.refrigeracionAnual, a.demandas.refrigeracionAnual, tolerancia) << nombre;
        }
}

// Two copies of a ground storey 10 m wide and 100 m deep, whose places put
// the second's west side along the first's east side for 75 m: each loses
// heat by its whole ground perimeter, as a single copy does (the engine gave
// the shared stretch to the first floor alone, and the second 2.8 % less
// heating). MATRICIAL keeps copies within 1e-4 kWh/m² of each other.
TEST(DecksMotor, PlantasQueSeTocabanCalculanAparte) {
    const TModSupOr planta = prueba::EspacioDeCaras(
        1, "Planta", 1000.0f, {{"Norte", 30.0f, 90.0f}, {"Sur", 30.0f, 0.0f}, {"Suelo", 1000.0f, 0.0f},
                               {"Cubierta", 1000.0f, 0.0f}});
    std::vector<TModSupOr> dos = {planta, planta};
    dos[1].NOMBRE_REF = "Espacio_002";
    auto matricial = [](std::string& deck) {
        const std::string clave = "CALCULATION-METHOD = INDIRECTO";
        const size_t p = deck.find(clave);
        ASSERT_NE(p, std::string::npos);
        deck.replace(p, clave.size(), "CALCULATION-METHOD = MATRICIAL");
    };
    const Corrida a = Calcular("decks_motor_plantas_1", {planta}, false, matricial);
    const Corrida b = Calcular("decks_motor_plantas_2", dos, false, matricial);
    ASSERT_EQ(a.zonas.size(), 1u);
    ASSERT_EQ(b.zonas.size(), 2u);
    const double sola = Calefaccion(a.zonas[0]) / a.zonas[0].area;
    ASSERT_GT(sola, 1.0);
    for (const RegistroZona& z : b.zonas) EXPECT_NEAR(Calefaccion(z) / z.area, sola, 1e-4) << z.nombre;
}
