// Every value the editor takes reaches the engine within its bounds. For each
// numeric field of a space and of its faces, the lowest and highest values the
// editor's rules accept (and those just inside the engine's bound where the
// two differ) are written into both decks, and Quarvel runs them; the values
// just beyond are refused by the rule, which the envelope form, the case
// reader and the deck writer share, with a message naming the field and the
// face. A bound of the engine that the editor's rules do not follow fails
// here, not in a technician's calculation.
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "Fatal.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "Paralelo.h"
#include "Proceso.h"
#include "ReglasEspacio.h"
#include "ApoyoEditor.h"

using namespace planvik;

namespace {

const std::string kLib = std::string(HALVORA_BIN_DIR) + "/Libreria/";
const std::string kClima = kLib + "Meteorologia/ZONA_C.MET2";

// The float just above, and just below, a value.
float Sobre(float x) { return std::nextafter(x, std::numeric_limits<float>::infinity()); }
float Bajo(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }

// A space that writes every kind of block whose numbers come from the user:
// two walls with windows, shaded by all their devices; a roof with a
// skylight; a floor on the ground; a side towards an unheated space.
TModSupOr Base() {
    TModSupOr e(5);
    e.NOMBRE_REF = "Espacio_001";
    e.NOMBRE_USU = "Estar";
    e.superficie = 30.0f;
    e.condicionesOperacionales = "Residencial";
    e.orientacion = {"Norte", "Oeste", "Cubierta", "Suelo", "Da a Esp. No Habitable"};
    e.longitud = {15.0f, 12.0f, 30.0f, 30.0f, 9.0f};
    e.porcentajeVentana = {30.0f, 20.0f, 10.0f, 0.0f, 0.0f};
    e.UMuro = {0.85f, 0.85f, 0.5f, 0.5f, 1.0f};
    e.UVentana = {3.3f, 5.7f, 3.3f, 3.3f, 3.3f};
    // Both kinds of reference window: one that takes its orientation's
    // values, one that keeps the designed ones.
    e.gVentana = {0.75f, 0.2f, 0.7f, 0.7f, 0.7f};
    e.FSV = {0.3f, 0.5f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < 2; ++i) {
        e.ObsRet[i] = 0.1f;
        e.ObsVolL[i] = 0.3f;
        e.ObsVolD[i] = 0.6f;
        for (auto* h : {&e.ObsH1, &e.ObsH2, &e.ObsH3, &e.ObsH4}) (*h)[i] = 4.0f;
        for (auto* l : {&e.ObsL1, &e.ObsL2, &e.ObsL3, &e.ObsL4}) (*l)[i] = 10.0f;
    }
    e.FSI[2] = 0.35f;
    e.DerivarDeLasCaras();
    return e;
}

// One row: a change of the base space, and "" when the editor takes it, else
// the field, the face and part of the message it is refused with.
struct Fila {
    const char* nombre;
    std::function<void(TModSupOr&)> cambio;
    const char* campo = "";
    int cara = 0;
    const char* mensaje = "";
    // The space's place in the case, which places its plan (the engine runs
    // a deck of it alone, its plan moved there).
    int lugar = 1;
};

// A change of one value of one face.
std::function<void(TModSupOr&)> Cara(std::vector<float> TModSupOr::*lista, size_t cara, float valor) {
    return [=](TModSupOr& e) { (e.*lista)[cara] = valor; };
}
// A change of a value of the space.
std::function<void(TModSupOr&)> Espacio(float TModSupOr::*campo, float valor) {
    return [=](TModSupOr& e) { e.*campo = valor; };
}

// The largest space the rules take: thirty walls of 30 000 m² glazed at 90 %,
// of the highest U their layer set reaches, on a plan of 10 km by 10 km,
// every device at its largest.
TModSupOr EspacioMaximo(const std::string& nombre) {
    static const char* const kOrientaciones[] = {"Norte", "Noreste", "Este",  "Sureste",
                                                 "Sur",   "Suroeste", "Oeste", "Noroeste"};
    TModSupOr e(kMaximoCaras);
    e.NOMBRE_REF = nombre;
    e.NOMBRE_USU = "Grande";
    e.condicionesOperacionales = "Residencial";
    e.superficie = 1e8f;
    for (size_t i = 0; i < static_cast<size_t>(kMaximoCaras); ++i) {
        e.orientacion[i] = kOrientaciones[i % 8];
        e.longitud[i] = 30000.0f;
        e.porcentajeVentana[i] = 100.0f;
        e.UMuro[i] = 1.57f;
        e.UVentana[i] = 5.82f;
        e.gVentana[i] = i % 2 ? 0.2f : 1.0f;
        e.INF[i] = 1000.0f;
        e.ObsRet[i] = e.ObsVolL[i] = e.ObsVolD[i] = 10000.0f;
        for (auto* h : {&e.ObsH1, &e.ObsH2, &e.ObsH3, &e.ObsH4}) (*h)[i] = 10000.0f;
        for (auto* l : {&e.ObsL1, &e.ObsL2, &e.ObsL3, &e.ObsL4}) (*l)[i] = 2e7f;
    }
    e.DerivarDeLasCaras();
    return e;
}

// Quarvel on a deck, for two days: the deck's values are read, its walls'
// conduction models built and its hours calculated as in a year's run. The
// run's titled results, results and scratch files go to a folder of its
// own beside the deck, since a row's two decks run at once.
std::string Corre(const std::string& dir, const std::string& caso) {
    std::string deck = prueba::LeerArchivo(dir + caso + ".inp");
    const std::string anual = "NUM-HORAS = 8760";
    const size_t p = deck.find(anual);
    if (p == std::string::npos) return "the deck has no " + anual;
    deck.replace(p, anual.size(), "NUM-HORAS = 48");
    prueba::EscribirArchivo(dir + caso + ".inp", deck);
    const std::string propia = dir + caso + "/";
    std::filesystem::create_directories(propia);
    const SalidaProceso s = EjecutarQuarvel("#" + dir + caso + ".inp," + kClima + ",B4," + propia + "CASO.tit," +
                                            kLib + "Ostrel/tablas(ccte).dat," + propia + "marca");
    return s.estado == 0 ? "" : s.texto;
}

// The first space's plan of a deck moved to where the decks place the space
// at `lugar`, as the deck writer writes it.
void Colocar(const std::string& deck, int lugar) {
    std::string t = prueba::LeerArchivo(deck);
    const PosicionPlanta p = PosicionDelEspacio(lugar);
    const size_t planta = t.find("\"Planta E1\" = FLOOR");
    ASSERT_NE(planta, std::string::npos);
    for (const auto& [clave, valor] : {std::pair{"   X = ", p.x}, std::pair{"   Y = ", p.y}}) {
        const size_t a = t.find(clave, planta);
        ASSERT_NE(a, std::string::npos) << clave;
        const size_t b = t.find("\r\n", a);
        ASSERT_NE(b, std::string::npos) << clave;
        t.replace(a, b - a, clave + FormatoF(valor));
    }
    prueba::EscribirArchivo(deck, t);
}

// A first face `pasos` floats from the narrowest that the rule takes on a
// floor of 28 m² (the roof and the floor on the ground as large): about
// 5.3 mm by 5.3 km for the first space, where the engine takes a plan whose
// area is above a millionth of the square of its diagonal. With a skylight,
// a window of the roof's proportions whose sizes the deck writes to six
// decimals, a little wider.
void PlantaMasEstrecha(TModSupOr& e, int pasos, bool lucernario = false, int lugar = 1) {
    if (!lucernario) {
        e.porcentajeVentana[2] = 0.0f;
        e.DerivarDeLasCaras();
    }
    e.superficie = 28.0f;
    e.longitud[2] = e.longitud[3] = 28.0f;
    float lo = 0.01f, hi = 1.0f;  // refused, taken
    for (int i = 0; i < 200 && std::nextafter(lo, hi) < hi; ++i) {
        e.longitud[0] = lo + (hi - lo) / 2.0f;
        (ComprobarPlanta(e, lugar) ? lo : hi) = e.longitud[0];
    }
    for (; pasos < 0; ++pasos) hi = Bajo(hi);
    e.longitud[0] = hi;
}

}  // namespace

TEST(LimitesDecks, CadaValorQueElEditorTomaLoCalculaElMotor) {
    const float kMinimo = std::numeric_limits<float>::denorm_min();
    const Fila filas[] = {
        {"base", [](TModSupOr&) {}},
        // Air changes: any above 0 (written 0.000000, no air at all) up to
        // 100 an hour, the air replaced every 36 s.
        {"renovaciones_minimas", Espacio(&TModSupOr::renovacionesHora, kMinimo)},
        {"renovaciones_100", Espacio(&TModSupOr::renovacionesHora, 100.0f)},
        {"renovaciones_cero", Espacio(&TModSupOr::renovacionesHora, 0.0f), "renovacionesHora", 0,
         "El n\xFAmero de renovaciones de aire debe ser mayor que cero"},
        {"renovaciones_sobre_100", Espacio(&TModSupOr::renovacionesHora, Sobre(100.0f)), "renovacionesHora", 0,
         "El n\xFAmero de renovaciones de aire no puede ser mayor que 100"},
        {"renovaciones_150", Espacio(&TModSupOr::renovacionesHora, 150.0f), "renovacionesHora", 0,
         "no puede ser mayor que 100"},
        // The multiplier: 1 to 100 000 identical spaces.
        {"multiplicador_maximo", [](TModSupOr& e) { e.MULTIPLICADOR = 100000; }},
        {"multiplicador_sobre_maximo", [](TModSupOr& e) { e.MULTIPLICADOR = 100001; }, "MULTIPLICADOR", 0,
         "El multiplicador no puede ser mayor que 100000"},
        // The height is not written: every space of the deck is 3 m high.
        // Each bound is taken at its own value, 0.01 as typed.
        {"altura_minima", Espacio(&TModSupOr::altura, 0.01f)},
        {"altura_bajo_minima", Espacio(&TModSupOr::altura, Bajo(0.01f)), "altura", 0,
         "La altura del espacio no puede ser menor que 0.01 m"},
        {"altura_enorme", Espacio(&TModSupOr::altura, 1e30f)},
        // The floor: from 0.01 m², here 1 m deep on a first face 1 cm long.
        {"superficie_minima",
         [](TModSupOr& e) {
             e.longitud[0] = 0.03f;
             e.superficie = 0.01f;
         }},
        {"superficie_bajo_minima",
         [](TModSupOr& e) {
             e.longitud[0] = 0.03f;
             e.superficie = Bajo(0.01f);
         },
         "superficie", 0, "La superficie del espacio no puede ser menor que 0.01 m\xB2"},
        // A face: from 0.01 m² (a 10 cm square) up to 30 000 m², a wall of
        // 10 km at the deck's 3 m height.
        {"cara_minima", Cara(&TModSupOr::longitud, 1, 0.01f)},
        {"cara_maxima", Cara(&TModSupOr::longitud, 1, 30000.0f)},
        {"cara_bajo_minima", Cara(&TModSupOr::longitud, 1, Bajo(0.01f)), "longitud", 2,
         "La superficie del elemento no puede ser menor que 0.01 m\xB2"},
        {"cara_sobre_maxima", Cara(&TModSupOr::longitud, 1, Sobre(30000.0f)), "longitud", 2,
         "La superficie del elemento no puede ser mayor que 30000 m\xB2"},
        {"cara_cero", Cara(&TModSupOr::longitud, 1, 0.0f), "longitud", 2, "La superficie del elemento debe ser positiva"},
        // The plan the deck lays out: face 1's length (its area over the
        // deck's 3 m) wide and the floor area over that deep, each within
        // 10 km; so are the roof and the floor on that width.
        {"planta_maxima",
         [](TModSupOr& e) {
             e.longitud[0] = 30000.0f;
             e.superficie = 1e8f;
         }},
        // From 10 cm deep: 10 km by 10 cm (face 1 of 30 000 m², 1000 m² of
        // floor), the thinnest plan of the widest; a first face of
        // 20 000 m² on a floor of 28 m² (a plan 4.2 mm deep, which the engine
        // takes for a line) is refused, its depth written to digits that show it.
        {"planta_minima",
         [](TModSupOr& e) {
             e.longitud[0] = 30000.0f;
             e.superficie = 1000.0f;
         }},
        {"planta_de_4_mm",
         [](TModSupOr& e) {
             e.longitud[0] = 20000.0f;
             e.superficie = 28.0f;
         },
         "superficie", 0, "(6666.67 m de largo a los 3 m de altura del c\xE1lculo), la planta tendr\xED" "a 0.0042 m de fondo, menos de 10 cm"},
        {"planta_bajo_minima",
         [](TModSupOr& e) {
             e.longitud[0] = 30000.0f;
             e.superficie = Bajo(1000.0f);
         },
         "superficie", 0, "menos de 10 cm"},
        {"planta_estrecha",
         [](TModSupOr& e) {
             e.longitud[0] = 0.03f;
             e.superficie = 99.99f;
             e.longitud[2] = e.longitud[3] = 99.99f;
         }},
        // A plan the engine would take for a line: the narrowest the rule
        // takes calculates, with and without a skylight, for the first
        // space and for a far one, which the decks place 10 km away (the
        // engine places it in single precision, and it keeps a little more
        // width); the float below, 3.3 mm by 8.4 km, and 1 cm by 10 km are
        // refused.
        {"planta_mas_estrecha", [](TModSupOr& e) { PlantaMasEstrecha(e, 0); }},
        {"planta_mas_estrecha_con_lucernario", [](TModSupOr& e) { PlantaMasEstrecha(e, 0, true); }},
        {"planta_mas_estrecha_del_espacio_400", [](TModSupOr& e) { PlantaMasEstrecha(e, 0, true, 400); }, "", 0, "",
         400},
        // The first space of the last line, 10 km west, the farthest from
        // the origin east or west.
        {"planta_mas_estrecha_del_espacio_40101", [](TModSupOr& e) { PlantaMasEstrecha(e, 0, true, 40101); }, "", 0,
         "", 40101},
        {"planta_bajo_la_mas_estrecha", [](TModSupOr& e) { PlantaMasEstrecha(e, -1); }, "superficie", 0,
         "la planta tendr\xED" "a 0.0053 m de ancho y 5291.51 m de fondo, tan estrecha que el motor de c\xE1lculo la "
         "toma por una l\xEDnea"},
        {"planta_bajo_la_mas_estrecha_con_lucernario", [](TModSupOr& e) { PlantaMasEstrecha(e, -1, true); },
         "superficie", 0, "su lucernario tendr\xED" "a 0.0017 m de ancho y 1673.14 m de fondo, tan estrecho"},
        {"planta_de_3_mm",
         [](TModSupOr& e) {
             e.longitud[0] = 0.01f;
             e.superficie = e.longitud[2] = e.longitud[3] = 28.0f;
         },
         "superficie", 0, "la planta tendr\xED" "a 0.0033 m de ancho y 8400.00 m de fondo, tan estrecha"},
        {"planta_de_1_cm_por_10_km",
         [](TModSupOr& e) {
             e.longitud[0] = 0.03f;
             e.superficie = e.longitud[2] = e.longitud[3] = 100.0f;
         },
         "superficie", 0, "0.01 m de ancho y 10000.00 m de fondo, tan estrecha"},
        {"planta_mas_de_10_km",
         [](TModSupOr& e) {
             e.longitud[0] = 0.02f;
             e.superficie = 100.0f;
         },
         "superficie", 0, "10 km"},
        {"cubierta_mas_de_10_km",
         [](TModSupOr& e) {
             e.longitud[0] = 0.02f;
             e.superficie = 10.0f;
             e.longitud[2] = 100.0f;
         },
         "longitud", 3, "10 km"},
        {"suelo_mas_de_10_km",
         [](TModSupOr& e) {
             e.longitud[0] = 0.02f;
             e.superficie = 10.0f;
             e.longitud[3] = 100.0f;
         },
         "longitud", 4, "10 km"},
        // Thirty faces of 30 000 m², each glazed at its most, on a plan of
        // 10 km by 10 km: the largest a space can be, its thermal bridges
        // within what the engine takes.
        {"treinta_caras_maximas", [](TModSupOr& e) { e = EspacioMaximo(e.NOMBRE_REF); }},
        // The glazed share: none, the least (a window of 5 %), all (90 %).
        {"hueco_minimo", Cara(&TModSupOr::porcentajeVentana, 0, kMinimo)},
        {"hueco_100", Cara(&TModSupOr::porcentajeVentana, 0, 100.0f)},
        {"lucernario_100", Cara(&TModSupOr::porcentajeVentana, 2, 100.0f)},
        {"sin_hueco", Cara(&TModSupOr::porcentajeVentana, 0, 0.0f)},
        // The skylight covers its share of the floor area, on a roof that
        // may be smaller than the floor.
        {"lucernario_mayor_que_la_cubierta",
         [](TModSupOr& e) {
             e.longitud[2] = 10.0f;
             e.porcentajeVentana[2] = 90.0f;
             e.DerivarDeLasCaras();
         }},
        // U values: from 0.05 W/m²K (a resistance of 20 m²K/W, 60 cm of the
        // library's insulation) to 100; a glazing's up to the films' own.
        {"u_muro_minimo", Cara(&TModSupOr::UMuro, 0, 0.05f)},
        // A wall's and a roof's U up to what their layer sets reach with
        // 1 mm of insulation (1.57 and 2.70 with the shipped library), as the
        // grid writes it (1.5749 shows as 1.57, 1.575 as 1.58); above, they
        // would be calculated as their bare layers and that millimetre.
        {"u_muro_maximo", Cara(&TModSupOr::UMuro, 0, 1.5749f)},
        {"u_muro_sobre_alcance", Cara(&TModSupOr::UMuro, 0, 1.575f), "UMuro", 1,
         "El U del muro no puede ser mayor que 1.57: la fachada calculada no llega a m\xE1s"},
        {"u_muro_3", Cara(&TModSupOr::UMuro, 1, 3.0f), "UMuro", 2, "El U del muro no puede ser mayor que 1.57"},
        {"u_muro_100", Cara(&TModSupOr::UMuro, 0, 100.0f), "UMuro", 1, "El U del muro no puede ser mayor que 1.57"},
        // The roof's U is the floor's too, on the ground.
        {"u_cubierta_minimo", Cara(&TModSupOr::UMuro, 2, 0.05f)},
        {"u_cubierta_maxima", Cara(&TModSupOr::UMuro, 2, 2.704f)},
        {"u_cubierta_sobre_alcance", Cara(&TModSupOr::UMuro, 2, 2.706f), "UMuro", 3,
         "El U de la cubierta no puede ser mayor que 2.70: la cubierta calculada no llega a m\xE1s"},
        // Without a roof face the floor on the ground takes the stored roof
        // U, up to what the floor's layer set reaches (2.98).
        {"u_suelo_sin_cubierta_maximo",
         [](TModSupOr& e) {
             e.orientacion[2] = "Sur";
             e.porcentajeVentana[2] = 0.0f;
             e.DerivarDeLasCaras();
             e.uCub = 2.984f;
         }},
        {"u_suelo_sin_cubierta_sobre_alcance",
         [](TModSupOr& e) {
             e.orientacion[2] = "Sur";
             e.porcentajeVentana[2] = 0.0f;
             e.DerivarDeLasCaras();
             e.uCub = 2.986f;
         },
         "uCub", 0, "El U de la cubierta no puede ser mayor que 2.98: el suelo sobre el terreno"},
        // A face towards an unheated space writes a partition of its own
        // layers, whatever its U.
        {"u_no_habitable_100", Cara(&TModSupOr::UMuro, 4, 100.0f)},
        {"u_muro_bajo_minimo", Cara(&TModSupOr::UMuro, 0, Bajo(0.05f)), "UMuro", 1,
         "El U del muro debe ser mayor o igual que 0.05"},
        {"u_muro_cero", Cara(&TModSupOr::UMuro, 0, 0.0f), "UMuro", 1, "El U del muro debe ser mayor o igual que 0.05"},
        {"u_cubierta_cero", Cara(&TModSupOr::UMuro, 2, 0.0f), "UMuro", 3,
         "El U del muro debe ser mayor o igual que 0.05"},
        {"u_muro_sobre_100", Cara(&TModSupOr::UMuro, 0, Sobre(100.0f)), "UMuro", 1,
         "El U del muro no puede ser mayor que 100"},
        {"u_no_habitable_sobre_100", Cara(&TModSupOr::UMuro, 4, Sobre(100.0f)), "UMuro", 5,
         "El U del muro no puede ser mayor que 100"},
        {"u_ventana_minimo", Cara(&TModSupOr::UVentana, 0, 0.05f)},
        // The window that keeps its U in the reference building too.
        {"u_ventana_maximo", Cara(&TModSupOr::UVentana, 1, 5.82f)},
        {"u_ventana_cero", Cara(&TModSupOr::UVentana, 1, 0.0f), "UVentana", 2,
         "El U de la ventana debe ser mayor o igual que 0.05"},
        {"u_ventana_sobre_maximo", Cara(&TModSupOr::UVentana, 1, Sobre(5.82f)), "UVentana", 2,
         "El U de la ventana no puede ser mayor que 5.82"},
        {"u_ventana_100", Cara(&TModSupOr::UVentana, 1, 100.0f), "UVentana", 2,
         "El U de la ventana no puede ser mayor que 5.82"},
        // A face without glazing writes no window: its glazing's values
        // reach no deck.
        {"u_ventana_cero_sin_hueco", Cara(&TModSupOr::UVentana, 3, 0.0f)},
        {"u_ventana_100_sin_hueco", Cara(&TModSupOr::UVentana, 3, 100.0f)},
        {"u_lucernario_minimo",
         [](TModSupOr& e) {
             e.UVentana[2] = 0.05f;
             e.DerivarDeLasCaras();
         }},
        {"u_lucernario_maximo",
         [](TModSupOr& e) {
             e.UVentana[2] = 5.82f;
             e.DerivarDeLasCaras();
         }},
        {"u_lucernario_cero",
         [](TModSupOr& e) {
             e.UVentana[2] = 0.0f;
             e.DerivarDeLasCaras();
         },
         "UVentana", 3, "El U de la ventana debe ser mayor o igual que 0.05"},
        // The stored skylight U, when the roof face's disagrees.
        {"u_lucernario_guardado_cero", Espacio(&TModSupOr::uLuc, 0.0f), "uLuc", 0,
         "El U de la ventana debe ser mayor o igual que 0.05"},
        // Solar factors: above 0 up to 1.
        {"g_minimo", Cara(&TModSupOr::gVentana, 0, kMinimo)},
        {"g_1", Cara(&TModSupOr::gVentana, 0, 1.0f)},
        {"g_sobre_1", Cara(&TModSupOr::gVentana, 0, Sobre(1.0f)), "gVentana", 1,
         "El factor solar de la ventana no puede ser mayor que 1"},
        {"fsv_0", Cara(&TModSupOr::FSV, 0, 0.0f)},
        {"fsv_1", Cara(&TModSupOr::FSV, 0, 1.0f)},
        {"fsv_sobre_1", Cara(&TModSupOr::FSV, 0, Sobre(1.0f)), "FSV", 1, "sombra m\xF3vil es incorrecto"},
        // The infiltration of a window at 100 Pa: up to 1000 m³/h per m².
        {"infiltracion_0", Cara(&TModSupOr::INF, 0, 0.0f)},
        {"infiltracion_1000", Cara(&TModSupOr::INF, 0, 1000.0f)},
        {"infiltracion_lucernario_1000", Cara(&TModSupOr::INF, 2, 1000.0f)},
        {"infiltracion_sobre_1000", Cara(&TModSupOr::INF, 0, Sobre(1000.0f)), "INF", 1,
         "La infiltraci\xF3n no puede ser mayor que 1000"},
        {"fsi_enorme", Cara(&TModSupOr::FSI, 2, 1e30f)},
        // Shading devices: setback, overhang and obstacle heights within
        // 10 km; obstacle distances across the Earth (20 000 km).
        {"retranqueo_maximo", Cara(&TModSupOr::ObsRet, 0, 10000.0f)},
        {"retranqueo_sobre_maximo", Cara(&TModSupOr::ObsRet, 0, Sobre(10000.0f)), "ObsRet", 1,
         "El retranqueo no puede ser mayor que 10000 m"},
        {"voladizo_l_maximo", Cara(&TModSupOr::ObsVolL, 0, 10000.0f)},
        {"voladizo_l_sobre_maximo", Cara(&TModSupOr::ObsVolL, 0, Sobre(10000.0f)), "ObsVolL", 1,
         "El voladizo no puede ser mayor que 10000 m"},
        {"voladizo_d_maximo", Cara(&TModSupOr::ObsVolD, 0, 10000.0f)},
        {"voladizo_d_sobre_maximo", Cara(&TModSupOr::ObsVolD, 0, Sobre(10000.0f)), "ObsVolD", 1,
         "El voladizo no puede ser mayor que 10000 m"},
        {"obstaculo_alto_maximo", Cara(&TModSupOr::ObsH3, 1, 10000.0f)},
        {"obstaculo_alto_sobre_maximo", Cara(&TModSupOr::ObsH3, 1, Sobre(10000.0f)), "ObsH3", 2,
         "La altura de un obst\xE1" "culo no puede ser mayor que 10000 m"},
        {"obstaculo_a_10_km", Cara(&TModSupOr::ObsL2, 0, 10000.0f)},
        {"obstaculo_a_12_km", Cara(&TModSupOr::ObsL2, 0, 12000.0f)},
        {"obstaculo_al_otro_lado_del_mundo", Cara(&TModSupOr::ObsL2, 0, 2e7f)},
        {"obstaculo_mas_lejos_que_el_mundo", Cara(&TModSupOr::ObsL2, 0, Sobre(2e7f)), "ObsL2", 1,
         "La distancia de un obst\xE1" "culo no puede ser mayor que 20000 km"},
        {"obstaculo_de_0", [](TModSupOr& e) {
             for (auto* v : {&e.ObsH1, &e.ObsH2, &e.ObsH3, &e.ObsH4, &e.ObsL1, &e.ObsL2, &e.ObsL3, &e.ObsL4})
                 (*v)[0] = 0.0f;
         }},
        // A device of a face without a window shades nothing and reaches no deck.
        {"obstaculo_sin_ventana", Cara(&TModSupOr::ObsH1, 3, 1e30f)},
    };
    GranBaseDeDatos base(prueba::Libreria());
    // The decks are written row by row, each row's two in the row's own
    // folder; Quarvel's runs, each deck's with a folder of its own for what
    // it writes, go side by side once every deck is written.
    struct Corrida {
        std::string fila, dir, caso;
    };
    std::vector<Corrida> corridas;
    // A row that fails stops there, and the next row is tried.
    auto probar = [&](const Fila& f) {
        SCOPED_TRACE(f.nombre);
        TModSupOr e = Base();
        f.cambio(e);
        const auto fallo = ComprobarEspacio(e, f.lugar, &base.Alcanzables());
        const std::string dir = CarpetaTemporal(f.nombre);
        std::vector<TModSupOr> espacios{e};
        prueba::DialogosDePrueba dp;
        const bool escrito = GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, false) &&
                             GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, true);
        if (*f.mensaje) {
            // Refused by the rule and by the deck writer, in the rule's words.
            ASSERT_TRUE(fallo.has_value());
            EXPECT_EQ(fallo->campo, f.campo);
            EXPECT_EQ(fallo->cara, f.cara);
            EXPECT_NE(fallo->mensaje.find(f.mensaje), std::string::npos) << fallo->mensaje;
            EXPECT_FALSE(escrito);
            ASSERT_FALSE(dp.d.registros.empty());
            EXPECT_NE(dp.d.registros[0].texto.find(f.mensaje), std::string::npos) << dp.d.registros[0].texto;
            return;
        }
        EXPECT_FALSE(fallo.has_value()) << fallo->campo << " " << fallo->cara << ": " << fallo->mensaje;
        ASSERT_TRUE(escrito) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
        for (const char* caso : {"CASO", "CASO_IM"}) {
            if (f.lugar > 1) {
                ASSERT_NO_FATAL_FAILURE(Colocar(dir + caso + ".inp", f.lugar));
            }
            corridas.push_back({f.nombre, dir, caso});
        }
    };
    for (const Fila& f : filas) probar(f);
    std::vector<std::function<std::string()>> trabajos;
    for (const Corrida& c : corridas) trabajos.push_back([c] { return Corre(c.dir, c.caso); });
    const std::vector<std::string> salidas = EnParalelo(trabajos);
    for (size_t i = 0; i < corridas.size(); ++i) EXPECT_EQ(salidas[i], "") << corridas[i].fila << " " << corridas[i].caso;
}

// Each space's thermal bridges are within the engine's 1000 km; a building
// of two of the largest spaces sums more than that, and its decks are not
// written: the message names the bridge.
TEST(LimitesDecks, PuentesTermicosDelEdificio) {
    GranBaseDeDatos base(prueba::Libreria());
    prueba::DialogosDePrueba dp;
    std::vector<TModSupOr> espacios{EspacioMaximo("Espacio_001"), EspacioMaximo("Espacio_002")};
    espacios[1].NOMBRE_USU = "Otro";
    const std::string dir = CarpetaTemporal("puentes");
    EXPECT_FALSE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, false));
    ASSERT_EQ(dp.d.registros.size(), 1u);
    EXPECT_NE(dp.d.registros[0].texto.find("\"HUECO\" del edificio suman "), std::string::npos)
        << dp.d.registros[0].texto;
    EXPECT_NE(dp.d.registros[0].texto.find("m\xE1s de 1000 km"), std::string::npos) << dp.d.registros[0].texto;
    EXPECT_FALSE(std::filesystem::exists(dir + "CASO.inp"));
}

// The highest glazing U the rules take is that of the air films alone, as
// the engine's defaults give them: above it the engine refuses the glazing
// ("U demasiado alto"). A change of the library's films shows here.
TEST(LimitesDecks, ElULimiteDelVidrioEsElDeLasPeliculasDelMotor) {
    const std::string defectos = prueba::LeerArchivo(prueba::Libreria() + "Ostrel/defectos.inp");
    auto valor = [&](const std::string& clave) {
        const size_t p = defectos.find("\n" + clave + " = ");
        EXPECT_NE(p, std::string::npos) << clave;
        return p == std::string::npos ? 0.0 : std::stod(defectos.substr(p + clave.size() + 4));
    };
    const double peliculas = 1.0 / (1.0 / (valor("HCEXT") + valor("HREXT")) + 1.0 / (valor("HCINT") + valor("HRINT")));
    EXPECT_LE(kUPeliculas, peliculas);
    EXPECT_GT(kUPeliculas, peliculas - 0.01);
}
