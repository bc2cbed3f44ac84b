// Engine decks from the example case: both passes, what differs between
// them, the engine's reader on them, catalogue names, thermal-bridge sums
// against the geometry, the reference windows, the conditional blocks, the
// spaces the writer refuses, and where it places and how it numbers the
// spaces of a case, however many and however named.
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <filesystem>
#include <regex>
#include <set>

#include "Caso.h"
#include "CasoEjemplo.h"
#include "EntornoCalculo.h"
#include "EspacioDeCaras.h"
#include "ExportacionHoraria.h"
#include "Fatal.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "LeerBDL.h"
#include "Paralelo.h"
#include "Proceso.h"
#include "ReglasEspacio.h"

using namespace planvik;
using prueba::W;

namespace {

struct Decks {
    std::string carpeta;
    std::string designado, referencia;
    std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
};

Decks Generar(const std::string& nombre, const GranBaseDeDatos& base) {
    Decks d;
    d.carpeta = CarpetaTemporal(nombre);
    EXPECT_TRUE(GenerarEntrada(d.espacios, d.carpeta, "CASO", prueba::Libreria(), base, false));
    d.designado = prueba::LeerArchivo(d.carpeta + "CASO.inp");
    EXPECT_TRUE(GenerarEntrada(d.espacios, d.carpeta, "CASO", prueba::Libreria(), base, true));
    d.referencia = prueba::LeerArchivo(d.carpeta + "CASO_IM.inp");
    return d;
}

// The text between the first line holding `desde` and the line holding `hasta`.
std::string Tramo(const std::string& t, const std::string& desde, const std::string& hasta) {
    const size_t a = t.find(desde);
    const size_t b = t.find(hasta, a == std::string::npos ? 0 : a);
    if (a == std::string::npos || b == std::string::npos) return "";
    return t.substr(a, b - a);
}

std::string Valor(const std::string& bloque, const std::string& clave) {
    const size_t p = bloque.find("   " + clave + " = ");
    if (p == std::string::npos) return "";
    const size_t v = p + clave.size() + 6;
    return bloque.substr(v, bloque.find_first_of("\r\n", v) - v);
}

// Quarvel on a deck of the folder for two days, as the calculation starts
// it, each deck with its own folder for what it writes: "" when the run
// ends well, else what the engine said.
std::string CorreDosDias(const std::string& carpeta, const std::string& caso) {
    const std::string lib = std::string(HALVORA_BIN_DIR) + "/Libreria/";
    std::string deck = prueba::LeerArchivo(carpeta + caso + ".inp");
    const std::string anual = "NUM-HORAS = 8760";
    const size_t p = deck.find(anual);
    if (p == std::string::npos) return "the deck has no " + anual;
    deck.replace(p, anual.size(), "NUM-HORAS = 48");
    prueba::EscribirArchivo(carpeta + caso + ".inp", deck);
    const std::string propia = carpeta + caso + "/";
    std::filesystem::create_directories(propia);
    const SalidaProceso s = EjecutarQuarvel("#" + carpeta + caso + ".inp," + lib + "Meteorologia/ZONA_C.MET2,B4," +
                                            propia + "CASO.tit," + lib + "Ostrel/tablas(ccte).dat," + propia + "marca");
    return s.estado == 0 ? "" : s.texto;
}

}  // namespace

TEST(Decks, DosPasadasDesdeElEjemplo) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    Decks d = Generar("decks_ejemplo", base);
    ASSERT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
    // Every placeholder of the copied lines was filled.
    for (const std::string* t : {&d.designado, &d.referencia}) {
        EXPECT_EQ(t->find("##"), std::string::npos);
        EXPECT_EQ(t->find("$$"), std::string::npos);
        EXPECT_EQ(t->find("copiar_si"), std::string::npos);
    }
    EXPECT_NE(d.designado.find("HEATING-PERIOD = ( 5, 6, 7, 8, 9 )"), std::string::npos);
    EXPECT_NE(d.designado.find("COOLING-PERIOD = ( 1, 2, 12)"), std::string::npos);
    EXPECT_NE(d.designado.find("LATITUDE = -"), std::string::npos);
    EXPECT_NE(d.designado.find("SPACE-CONDITIONS = \"Residencial.UY\""), std::string::npos);
    EXPECT_NE(d.designado.find("SPACE-CONDITIONS = \"I_Baja-8h-No_acondicionado\""), std::string::npos);
    EXPECT_NE(d.designado.find("LONG-NAME = \"Ba\xF1o\""), std::string::npos);
    EXPECT_EQ(d.espacios[3].NOMBRE_USU, "\"Ba\xF1o\"");  // quoted in the space, once

    // The general part and the closing part are the same in both decks.
    const std::string inicio = "\"Poligono E1\"";
    const std::string cierre = "\"Consigna refrigeracion\"";
    ASSERT_NE(d.designado.find(inicio), std::string::npos);
    EXPECT_EQ(d.designado.substr(0, d.designado.find(inicio)), d.referencia.substr(0, d.referencia.find(inicio)));
    EXPECT_EQ(d.designado.substr(d.designado.find(cierre)), d.referencia.substr(d.referencia.find(cierre)));
    EXPECT_NE(d.designado, d.referencia);

    // Thermal-bridge sums against the geometry: every space has a roof, so
    // no wall length; roof perimeters 4 √A; window perimeters 2 (w + h) with
    // w = (area / 3) √(p/100), h = 3 √(p/100).
    double techo = 0, huecos = 0;
    for (const auto& e : prueba::EspaciosEjemplo()) {
        techo += 4.0 * std::sqrt(e.superficie);
        const double f = std::sqrt(0.01 * std::max(5.0f, e.porcentajeVentana[0]));
        huecos += 2.0 * (e.longitud[0] / 3.0 * f + 3.0 * f);
    }
    const std::string cof = d.designado.substr(d.designado.find(cierre));
    EXPECT_NEAR(std::stod(Valor(Tramo(cof, "\"FRENTE-FORJADO\"", ".."), "LENGTH")), 0.0, 1e-9);
    EXPECT_NEAR(std::stod(Valor(Tramo(cof, "\"CUBIERTA\"", ".."), "LENGTH")), techo, 1e-4);
    EXPECT_NEAR(std::stod(Valor(Tramo(cof, "\"HUECO\"", ".."), "LENGTH")), huecos, 1e-4);
    EXPECT_EQ(Valor(Tramo(cof, "\"Consigna refrigeracion\"", ".."), "VALUES"), "( 25.000000 )");
    EXPECT_EQ(Valor(Tramo(cof, "\"Consigna calefaccion\"", ".."), "VALUES"), "( 20.000000 )");
    // The side file holds the reference pass's lines.
    const std::string lateral = prueba::LeerArchivo(d.carpeta + "longitudesPPTT.txt");
    EXPECT_EQ(std::count(lateral.begin(), lateral.end(), '\n'), 4);
}

TEST(Decks, VentanasYMurosDeReferencia) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    Decks d = Generar("decks_referencia", base);
    struct Caso {
        const char* vidrio;
        const char* sDis;
        const char* sRef;
        const char* uRef;
    };
    // Space 1 faces north (sunny), space 3 faces south; designed g 0.75.
    const Caso casos[] = {{"\"Vidrio E1 C1\"", "0.872093", "0.825581", "5.700000"},
                          {"\"Vidrio E3 C1\"", "0.872093", "0.720930", "3.380000"}};
    for (const auto& c : casos) {
        const std::string dis = Tramo(d.designado, c.vidrio, "..");
        const std::string ref = Tramo(d.referencia, c.vidrio, "..");
        EXPECT_EQ(Valor(dis, "SHADING-COEF"), c.sDis);
        EXPECT_EQ(Valor(dis, "GLASS-CONDUCTANCE"), "3.300000");
        EXPECT_EQ(Valor(ref, "SHADING-COEF"), c.sRef);
        EXPECT_EQ(Valor(ref, "GLASS-CONDUCTANCE"), c.uRef);
    }
    EXPECT_EQ(Valor(Tramo(d.referencia, "\"Ventana E1 C1\"", ".."), "COEFF"), "( 1, 0.422535, 1, 1 )");
    EXPECT_EQ(Valor(Tramo(d.referencia, "\"Ventana E3 C1\"", ".."), "COEFF"), "( 1, 1.000000, 1, 1 )");
    EXPECT_EQ(Valor(Tramo(d.referencia, "\"Ventana E3 C1\"", ".."), "OVERHANG-A"), "0");
    EXPECT_EQ(Valor(Tramo(d.designado, "\"Ventana E3 C1\"", ".."), "OVERHANG-A"), "4.000000");
    EXPECT_FLOAT_EQ(d.espacios[0].gVentanaRef[0], 0.71f);
    EXPECT_FLOAT_EQ(d.espacios[2].UVentanaRef[0], 3.38f);
    // Walls: the designed U (0.85 here as well) and the reference 0.85 give
    // the same insulation; the roof's designed U 0.5 becomes 0.85.
    EXPECT_EQ(Valor(Tramo(d.designado, "\"Capas Cubierta E1\"", ".."), "THICKNESS"),
              "( 0.004, 0.02, 0.050, 0.08, 0.12, 0.015 )");
    EXPECT_EQ(Valor(Tramo(d.referencia, "\"Capas Cubierta E1\"", ".."), "THICKNESS"),
              "( 0.004, 0.02, 0.025, 0.08, 0.12, 0.015 )");
}

TEST(Decks, ElLectorDelMotorLeeAmbosYLosNombresExisten) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    Decks d = Generar("decks_motor", base);
    const std::string catalogo = prueba::LeerArchivo(prueba::Libreria() + "Ostrel/BDCatalogo.bdc");
    for (const std::string* t : {&d.designado, &d.referencia}) {
        {
            CapturaFatal captura;
            EntornoCalculo entorno(8760, 1);
            EXPECT_EQ(MensajeFatal([&] { entorno.LeerDeck("decks_motor_lectura", *t); }), "<sin error>");
            EXPECT_EQ(entorno.global2.numeroHoras, 8760);
        }
        // Every material of every layer list is a catalogue MATERIAL; every
        // CONSTRUCTION names a LAYERS object of the deck.
        std::set<std::string> materiales;
        const std::regex lista("MATERIAL = \\(([^)]*)\\)");
        for (auto it = std::sregex_iterator(t->begin(), t->end(), lista); it != std::sregex_iterator(); ++it) {
            const std::string items = (*it)[1];
            const std::regex nombre("\"([^\"]+)\"");
            for (auto n = std::sregex_iterator(items.begin(), items.end(), nombre); n != std::sregex_iterator(); ++n)
                materiales.insert((*n)[1]);
        }
        EXPECT_GE(materiales.size(), 8u);
        for (const auto& m : materiales)
            EXPECT_NE(catalogo.find("\"" + m + "\" = MATERIAL"), std::string::npos) << m;
        // Every use profile named by a space is a catalogue object of both kinds.
        int perfiles = 0;
        const std::regex uso("(SPACE|SYSTEM)-CONDITIONS = (\"[^\"]+\")");
        for (auto it = std::sregex_iterator(t->begin(), t->end(), uso); it != std::sregex_iterator(); ++it, ++perfiles)
            EXPECT_NE(catalogo.find(std::string((*it)[2]) + " = " + std::string((*it)[1]) + "-CONDITIONS"),
                      std::string::npos)
                << (*it)[0];
        EXPECT_EQ(perfiles, 8);
        const std::regex capas("LAYERS = (\"[^\"]+\")");
        for (auto it = std::sregex_iterator(t->begin(), t->end(), capas); it != std::sregex_iterator(); ++it)
            EXPECT_NE(t->find(std::string((*it)[1]) + " = LAYERS"), std::string::npos) << (*it)[1];
    }
}

TEST(Decks, BloquesCondicionales) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    const std::string lib = CarpetaTemporal("decks_bloques_lib");
    const std::string dir = CarpetaTemporal("decks_bloques");
    prueba::EscribirArchivo(lib + "Plantilla_Modulo.txt",
                            "a\n<copiar_si NADA>\nb\n</copiar_si>\nc\n</copiar_si>\nd\n"
                            "<copiar_si NADA VENTANA_1a>\ne ##1004##\n<copiar_si NADA>\nf\n"
                            "<copiar_si SUELO_ADIABATICO TECHO_ADIABATICO>\ng\n");
    TModSupOr e(1);
    e.NOMBRE_REF = "Espacio_007";
    e.orientacion[0] = "Norte";
    e.UMuro[0] = 0.85f;
    e.longitud[0] = 9.0f;
    e.porcentajeVentana[0] = 3.0f;  // a window of 5 % of the wall
    e.condicionesOperacionales = "Residencial";
    std::string linea;
    ASSERT_TRUE(GenerarEntradaEspacio(e, 7, dir + "d.inp", lib, base, false, linea));
    // w = 3 m × √0.05.
    EXPECT_EQ(prueba::LeerArchivo(dir + "d.inp"), "a\nc\nd\ne " + FormatoF(3.0f * std::sqrt(0.05f)) + "\ng\n");
    // Lengths: wall 3 m, no roof, window perimeter 2 (w + h).
    const float f = std::sqrt(0.05f);
    EXPECT_EQ(linea, FormatoF(3.0f) + " 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 " +
                         FormatoF(2.0f * (3.0f * f) + 2.0f * (3.0f * f)) + " \n");
}

// A placeholder that the writer left without its value (a template that
// names one it does not fill) never reaches a deck: the space, or the deck,
// is refused naming the keyword, its object and the placeholder. A name
// that holds a placeholder's shape is the user's text, and passes.
TEST(Decks, NingunaMarcaSinValorLlegaAlDeck) {
    GranBaseDeDatos base(prueba::Libreria());
    const std::string lib = CarpetaTemporal("decks_marcas_lib");
    const std::string dir = CarpetaTemporal("decks_marcas");
    TModSupOr e(1);
    e.NOMBRE_REF = "Espacio_007";
    e.NOMBRE_USU = "Sala ##3## $$200$$";
    e.orientacion[0] = "Norte";
    e.UMuro[0] = 0.85f;
    e.longitud[0] = 9.0f;
    e.condicionesOperacionales = "Residencial";
    const std::string espacio = "\"Espacio E##100##\" = SPACE\n   LONG-NAME = $$500$$\n   HEIGHT = ##3##\n";
    {
        prueba::DialogosDePrueba dp;
        prueba::EscribirArchivo(lib + "Plantilla_Modulo.txt", espacio + "   MULTIPLIER = ##77##\n   ..\n");
        std::string linea;
        EXPECT_FALSE(GenerarEntradaEspacio(e, 7, dir + "d.inp", lib, base, false, linea));
        ASSERT_EQ(dp.d.registros.size(), 1u);
        EXPECT_NE(dp.d.registros[0].texto.find("Espacio_007 (Sala ##3## $$200$$): la plantilla Plantilla_Modulo.txt "
                                               "deja sin valor MULTIPLIER (SPACE \"Espacio E7\"): ##77##"),
                  std::string::npos)
            << dp.d.registros[0].texto;
        EXPECT_FALSE(std::filesystem::exists(dir + "d.inp"));
    }
    {
        prueba::DialogosDePrueba dp;
        prueba::EscribirArchivo(lib + "Plantilla_Modulo.txt", espacio + "   ..\n");
        std::string linea;
        ASSERT_TRUE(GenerarEntradaEspacio(e, 7, dir + "d.inp", lib, base, false, linea));
        EXPECT_EQ(prueba::LeerArchivo(dir + "d.inp"),
                  "\"Espacio E7\" = SPACE\n   LONG-NAME = \"Sala ##3## $$200$$\"\n   HEIGHT = 3.000000\n   ..\n");
    }
    // The building's templates alike: the deck is not written.
    {
        prueba::DialogosDePrueba dp;
        for (const char* p : {"Plantilla_Modulo.txt", "Plantilla_COF.txt"})
            std::filesystem::copy_file(prueba::Libreria() + p, lib + p,
                                       std::filesystem::copy_options::overwrite_existing);
        prueba::EscribirArchivo(lib + "Plantilla_DatosGenerales.txt",
                                prueba::LeerArchivo(prueba::Libreria() + "Plantilla_DatosGenerales.txt") +
                                    "\"Otro\" = BUILDING-DATA\n   YEAR = $$999$$\n   ..\n");
        std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
        EXPECT_FALSE(GenerarEntrada(espacios, dir, "CASO", lib, base, false));
        ASSERT_EQ(dp.d.registros.size(), 1u);
        EXPECT_NE(dp.d.registros[0].texto.find("no se ha escrito: la plantilla Plantilla_DatosGenerales.txt deja sin "
                                               "valor YEAR (BUILDING-DATA \"Otro\"): $$999$$"),
                  std::string::npos)
            << dp.d.registros[0].texto;
        EXPECT_FALSE(std::filesystem::exists(dir + "CASO.inp"));
    }
}

TEST(Decks, EspaciosQueNoSePuedenEscribir) {
    GranBaseDeDatos base(prueba::Libreria());
    const std::string dir = CarpetaTemporal("decks_rechazos");
    struct Caso {
        int caras;
        const char* condiciones;
        const char* orientacion;
        const char* parteDelMensaje;
    };
    const Caso casos[] = {{31, "Residencial", "Sur", "m\xE1s de 30 elementos"},
                          {0, "Residencial", "Sur", "no tiene caras"},
                          {2, "Oficina", "Sur", "Oficina"},
                          {2, "Residencial", "Arriba", "Arriba"}};
    for (const auto& c : casos) {
        prueba::DialogosDePrueba dp;
        TModSupOr e(c.caras);
        e.NOMBRE_REF = "Espacio_002";
        e.UMuro.assign(e.UMuro.size(), 0.85f);
        e.condicionesOperacionales = c.condiciones;
        if (c.caras > 0) e.orientacion[0] = c.orientacion;
        std::string linea;
        EXPECT_FALSE(GenerarEntradaEspacio(e, 2, dir + "d.inp", prueba::Libreria(), base, false, linea));
        ASSERT_EQ(dp.d.registros.size(), 1u);
        EXPECT_NE(dp.d.registros[0].texto.find("Espacio_002"), std::string::npos);
        EXPECT_NE(dp.d.registros[0].texto.find(c.parteDelMensaje), std::string::npos) << dp.d.registros[0].texto;
    }
    EXPECT_EQ(NombreHorario(W("Intensidad Baja-Duración 8h NO Acondicionado")), "I_Baja-8h-No_acondicionado");
    // The 31 profiles are all in the engine catalogue, as operating and system conditions.
    const std::string catalogo = prueba::LeerArchivo(prueba::Libreria() + "Ostrel/BDCatalogo.bdc");
    std::set<std::string> nombres;
    for (const auto& [texto, nombre] : TablaHorarios()) {
        nombres.insert(nombre);
        EXPECT_NE(catalogo.find("\"" + nombre + "\" = SPACE-CONDITIONS"), std::string::npos) << nombre;
        EXPECT_NE(catalogo.find("\"" + nombre + "\" = SYSTEM-CONDITIONS"), std::string::npos) << nombre;
    }
    EXPECT_EQ(nombres.size(), 31u);
    EXPECT_EQ(NombreHorario(W("intensidad Baja-Duración 8h")), "");
}

// The deck writer checks a space by the envelope form's rules and never
// writes a number that is not finite: it refuses the space, names it, and
// the deck receives nothing of it.
TEST(Decks, ValoresRechazadosYNumerosNoFinitos) {
    GranBaseDeDatos base(prueba::Libreria());
    const std::string dir = CarpetaTemporal("decks_valores");
    struct Caso {
        const char* nombre;
        void (*cambiar)(TModSupOr&);
        const char* parteDelMensaje;
    } casos[] = {
        {"suelo_negativo", [](TModSupOr& e) { e.superficie = -5.0f; },
         "La superficie del espacio no puede ser menor que 0.01 m\xB2"},
        {"cara_negativa", [](TModSupOr& e) { e.longitud[1] = -3.0f; }, "cara 2: La superficie del elemento debe ser positiva"},
        {"factor_solar_nan", [](TModSupOr& e) { e.gVentana[0] = NAN; }, "Alg\xFAn factor solar no es un n\xFAmero correcto"},
        {"multiplicador", [](TModSupOr& e) { e.MULTIPLICADOR = 0; },
         "campo \"Multiplicador\": El multiplicador debe ser mayor o igual que 1"},
        // The engine's reader ends an object at "..", quoted or not.
        {"nombre_con_dos_puntos", [](TModSupOr& e) { e.NOMBRE_USU = "Sala.. grande"; },
         "campo \"Nombre del espacio\": El nombre del espacio no puede contener dos puntos seguidos (..)"},
        // Each value passes alone, but the floor depth (area / width) would
        // overflow a float: a plan of more than 10 km is refused first.
        {"fondo_infinito", [](TModSupOr& e) { e.superficie = 3e38f; e.longitud[0] = 0.02f; },
         "campo \"Superficie de la vivienda (m\xB2)\": Con una superficie del espacio de "},
    };
    for (const auto& c : casos) {
        prueba::DialogosDePrueba dp;
        TModSupOr e(2);
        e.NOMBRE_REF = "Espacio_002";
        e.UMuro = {0.85f, 0.85f};
        e.condicionesOperacionales = "Residencial";
        c.cambiar(e);
        const std::string deck = dir + c.nombre + ".inp";
        std::string linea;
        EXPECT_FALSE(GenerarEntradaEspacio(e, 2, deck, prueba::Libreria(), base, false, linea)) << c.nombre;
        ASSERT_EQ(dp.d.registros.size(), 1u) << c.nombre;
        EXPECT_NE(dp.d.registros[0].texto.find("Espacio_002"), std::string::npos) << dp.d.registros[0].texto;
        EXPECT_NE(dp.d.registros[0].texto.find(c.parteDelMensaje), std::string::npos) << dp.d.registros[0].texto;
        EXPECT_EQ(prueba::LeerArchivo(deck), "") << c.nombre;
    }
}

// A space's name reaches the deck as the engine's LONG-NAME, whole: what
// looks like a placeholder of the template, or any other sign, is the
// user's text, and the engine reads it back as written, with the space's
// values after it.
TEST(Decks, ElNombreDelEspacioLlegaEnteroAlMotor) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    const std::string dir = CarpetaTemporal("decks_nombres");
    std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
    const std::string nombres[] = {"Sala $$200$$", "Dpto. #3 = ##294##", W("Baño. 2.º piso")};
    for (size_t i = 0; i < 3; ++i) espacios[i].NOMBRE_USU = nombres[i];
    ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, false));
    ::LeerBDL deck(dir + "CASO.inp");
    for (size_t i = 0; i < 3; ++i) {
        ::LeerBDL espacio(deck, "SPACE", "\"Espacio E" + std::to_string(i + 1) + "\"");
        std::string largo, condiciones;
        EXPECT_EQ(espacio.LeerCadena("LONG-NAME", largo), 0);
        EXPECT_EQ(largo, "\"" + nombres[i] + "\"");
        EXPECT_EQ(espacio.LeerCadena("SPACE-CONDITIONS", condiciones), 0);
        EXPECT_EQ(condiciones, "\"Residencial.UY\"") << nombres[i];
    }
    EXPECT_TRUE(dp.d.registros.empty());
}

// A pass that cannot write a space leaves no part of its deck: nothing in a
// new case folder, and the deck of an earlier pass as it was.
TEST(Decks, UnaPasadaFallidaNoDejaParteDelDeck) {
    GranBaseDeDatos base(prueba::Libreria());
    for (bool referencia : {false, true}) {
        prueba::DialogosDePrueba dp;
        const std::string dir = CarpetaTemporal(referencia ? "decks_fallo_im" : "decks_fallo");
        const std::string nombre = referencia ? "CASO_IM.inp" : "CASO.inp";
        auto generar = [&](bool fallida) {
            std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
            if (fallida) espacios[2].longitud[1] = -3.0f;  // refused after two spaces were written
            return GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, referencia);
        };
        EXPECT_FALSE(generar(true)) << nombre;
        EXPECT_FALSE(std::filesystem::exists(dir + nombre)) << nombre;
        ASSERT_TRUE(generar(false)) << nombre;
        const std::string completo = prueba::LeerArchivo(dir + nombre);
        EXPECT_FALSE(generar(true)) << nombre;
        EXPECT_EQ(prueba::LeerArchivo(dir + nombre), completo) << nombre;
        std::set<std::string> quedan;
        for (const auto& e : std::filesystem::directory_iterator(dir)) quedan.insert(e.path().filename().string());
        EXPECT_EQ(quedan, (std::set<std::string>{nombre, "longitudesPPTT.txt"})) << nombre;
        EXPECT_EQ(dp.d.registros.size(), 2u) << nombre;  // one message per failed pass
    }
}

// The side file of the passes cannot be written (a folder stands in its
// place): the message names it with the case folder's accents.
TEST(Decks, ArchivoLateralQueNoSeEscribeSeNombra) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    const std::string dir = CarpetaTemporal("decks_lateral_dise\xC3\xB1o");
    std::filesystem::create_directory(dir + "longitudesPPTT.txt");
    std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
    EXPECT_FALSE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, false));
    ASSERT_EQ(dp.d.registros.size(), 1u);
    EXPECT_EQ(dp.d.registros[0].texto, "El archivo " + W(dir) + "longitudesPPTT.txt no se ha podido abrir");
}

// Quarvel, as the calculation will start it, builds the building of both
// generated decks with the zone weather and the shipped library.
TEST(Decks, QuarvelAceptaAmbosDecks) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    Decks d = Generar("decks_quarvel", base);
    const std::string lib = std::string(HALVORA_BIN_DIR) + "/Libreria/";
    for (const char* deck : {"CASO.inp", "CASO_IM.inp"}) {
        const SalidaProceso s = EjecutarQuarvel("#" + d.carpeta + deck + "," + lib + "Meteorologia/ZONA_C.MET2,B4," +
                                                d.carpeta + "CASO.tit," + lib + "Ostrel/tablas(ccte).dat," +
                                                d.carpeta + "marca");
        // The building is built from the deck and simulated; while a later
        // step of the engine is missing, the run stops there with its own
        // notice and nothing else.
        const bool sinCalculo =
            s.texto.find("no est\xC3\xA1 disponible en esta versi\xC3\xB3n del programa") != std::string::npos;
        EXPECT_TRUE(s.estado == 0 || (s.estado == 3 && sinCalculo)) << deck << "\n" << s.texto;
        if (s.estado == 0) {
            EXPECT_NE(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
        }
    }
    // The engine's element table of each deck: the walls reach the U asked
    // for through the layer library (0.85 in both decks), the windows keep
    // the designed U or take the reference one of their orientation.
    struct Elemento {
        double area, u;
    };
    auto tabla = [&](const std::string& nombre) {
        std::map<std::string, Elemento> t;
        std::istringstream f(prueba::LeerArchivo(d.carpeta + nombre));
        std::string linea, elemento;
        while (std::getline(f, linea)) {
            if (!linea.empty() && linea[0] == '"') {
                elemento = linea;
            } else if (!elemento.empty()) {
                std::istringstream v(linea);
                Elemento e{};
                v >> e.area >> e.u;
                t[elemento] = e;
                elemento.clear();
            }
        }
        return t;
    };
    const auto dis = tabla("CASO.tbl1");
    const auto ref = tabla("CASO_IM.tbl1");
    ASSERT_FALSE(dis.empty());
    int muros = 0;
    for (const auto& [nombre, e] : dis) {
        if (nombre.rfind("\"Muro", 0) != 0) continue;
        ++muros;
        EXPECT_NEAR(e.u, 0.85, 0.01 * 0.85) << nombre;
        EXPECT_NEAR(ref.at(nombre).u, 0.85, 0.01 * 0.85) << nombre;
    }
    EXPECT_EQ(muros, 7);
    // Window areas: 35 % of the 16.8 m² north wall of the living room.
    EXPECT_NEAR(dis.at("\"Ventana E1 C1\"").area, 0.35 * 16.8, 1e-3);
    EXPECT_NEAR(dis.at("\"Muro E1 C1\"").area, 0.65 * 16.8, 1e-3);
    EXPECT_NEAR(dis.at("\"Ventana E1 C1\"").u, 3.3, 1e-3);
    EXPECT_NEAR(ref.at("\"Ventana E1 C1\"").u, 5.7, 1e-3);   // north
    EXPECT_NEAR(ref.at("\"Ventana E3 C1\"").u, 3.38, 1e-3);  // south
}

// Plans that would meet along an edge where the places put them (a plan 10
// m wide and more than 25 m deep reaches the next one's side; one 25 m deep
// and wider than 10 m its front) are moved apart, east by half metres; the
// rest stand where the places put them, so their decks do not change. No
// two plans of a case share a stretch of edge.
TEST(Decks, LasPlantasNoCompartenBordes) {
    struct Caso {
        const char* nombre;
        float norte, superficie;  // face 1's area (3 m high: the width) and the floor area
        int copias;
        std::vector<int> movidas;  // the places, from 1, that move
    };
    const Caso casos[] = {
        {"vivienda", 9.0f, 12.0f, 4, {}},
        {"10x25", 30.0f, 250.0f, 3, {}},
        {"10x100", 30.0f, 1000.0f, 3, {2}},
        {"12x25", 36.0f, 300.0f, 3, {2, 3}},
        {"20x60", 60.0f, 1200.0f, 4, {3, 4}},
        {"10x1000", 30.0f, 10000.0f, 6, {2, 4, 6}},
    };
    for (const Caso& c : casos) {
        std::vector<TModSupOr> espacios;
        for (int n = 1; n <= c.copias; ++n)
            espacios.push_back(prueba::EspacioDeCaras(n, "Sala", c.superficie,
                                                      {{"Norte", c.norte, 20.0f}, {"Suelo", c.superficie, 0.0f}}));
        const std::vector<PosicionPlanta> p = PosicionesDeLasPlantas(espacios);
        ASSERT_EQ(p.size(), espacios.size()) << c.nombre;
        const double w = c.norte / 3.0, f = c.superficie / w;
        for (int n = 1; n <= c.copias; ++n) {
            const PosicionPlanta q = PosicionDelEspacio(n);
            const bool movida = std::find(c.movidas.begin(), c.movidas.end(), n) != c.movidas.end();
            EXPECT_EQ(p[static_cast<size_t>(n - 1)].y, q.y) << c.nombre << " " << n;
            if (movida) {
                EXPECT_GE(p[static_cast<size_t>(n - 1)].x, q.x + 0.5f) << c.nombre << " " << n;
            } else {
                EXPECT_EQ(p[static_cast<size_t>(n - 1)].x, q.x) << c.nombre << " " << n;
            }
        }
        // Every pair of sides on one line overlaps by no more than a point.
        auto solape = [](double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0); };
        for (size_t i = 0; i < p.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                const double xi[] = {p[i].x - w, p[i].x}, xj[] = {p[j].x - w, p[j].x};
                const double yi[] = {p[i].y - f, p[i].y}, yj[] = {p[j].y - f, p[j].y};
                for (double a : xi)
                    for (double b : xj)
                        if (std::fabs(a - b) < 0.1) {
                            EXPECT_LE(solape(yi[0], yi[1], yj[0], yj[1]), 0.0) << c.nombre << " " << i << "/" << j;
                        }
                for (double a : yi)
                    for (double b : yj)
                        if (std::fabs(a - b) < 0.1) {
                            EXPECT_LE(solape(xi[0], xi[1], xj[0], xj[1]), 0.0) << c.nombre << " " << i << "/" << j;
                        }
            }
    }
}

// However many spaces a case holds, each plan stands where the engine takes
// a FLOOR, within 10 km of the origin, and no two of a cycle of places on
// one spot; the first 401 where they always stood, 10 m east and 25 m
// north of the one before, so that their decks do not change. A case of
// 402 spaces is written and both its decks calculate; its last space, a
// copy of the first 100 m west of it, calculates as the first: nothing
// joins or shades plans by where they stand.
TEST(Decks, CadaEspacioEnSuLugarPorMuchosQueSean) {
    std::set<std::pair<float, float>> lugares;
    for (int n = 1; n <= 40501; ++n) {
        const PosicionPlanta p = PosicionDelEspacio(n);
        ASSERT_LE(std::fabs(p.x), 1e4f) << n;
        ASSERT_LE(std::fabs(p.y), 1e4f) << n;
        ASSERT_TRUE(lugares.insert({p.x, p.y}).second) << n;
        if (n <= 401) {
            ASSERT_EQ(p.x, 10.0f * static_cast<float>(n - 1)) << n;
            ASSERT_EQ(p.y, 25.0f * static_cast<float>(n - 1)) << n;
        }
    }

    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    std::vector<TModSupOr> espacios;
    for (int n = 1; n <= 402; ++n) {
        espacios.push_back(
            prueba::EspacioDeCaras(n, "Sala", 12.0f, {{"Norte", 9.0f, 20.0f}, {"Cubierta", 12.0f, 0.0f}}));
        char ref[16];
        std::snprintf(ref, sizeof ref, "Espacio_%03d", n);
        espacios.back().NOMBRE_REF = ref;
    }
    const std::string dir = CarpetaTemporal("decks_402_espacios");
    ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, false));
    ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, true));
    EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
    const std::string deck = prueba::LeerArchivo(dir + "CASO.inp");
    for (int n : {1, 2, 401, 402}) {
        const std::string planta = Tramo(deck, "\"Planta E" + std::to_string(n) + "\" = FLOOR", "..");
        const PosicionPlanta p = PosicionDelEspacio(n);
        EXPECT_EQ(Valor(planta, "X"), FormatoF(p.x)) << n;
        EXPECT_EQ(Valor(planta, "Y"), FormatoF(p.y)) << n;
    }
    EXPECT_EQ(Valor(Tramo(deck, "\"Planta E402\" = FLOOR", ".."), "X"), "-100.000000");
    const std::vector<std::string> salidas = EnParalelo(std::vector<std::function<std::string()>>{
        [&] { return CorreDosDias(dir, "CASO"); }, [&] { return CorreDosDias(dir, "CASO_IM"); }});
    for (size_t i = 0; i < 2; ++i) {
        const std::string caso = i == 0 ? "CASO" : "CASO_IM";
        EXPECT_EQ(salidas[i], "") << caso;
        std::vector<RegistroZona> zonas;
        std::string error;
        ASSERT_TRUE(LeerResumenZonas(dir + "ResumenRCC_" + caso + ".bin", zonas, error)) << caso << ": " << error;
        ASSERT_EQ(zonas.size(), 402u) << caso;
        // The last space against the first: the same plan, the same faces
        // the same way round, alike up to the engine's single-precision
        // rounding of where each stands (some 0.1 % of the load, 0.001 K).
        double primera = 0.0, ultima = 0.0, diferencia = 0.0;
        for (size_t h = 0; h < 48; ++h) {
            primera += std::fabs(zonas[0].carga[h]);
            ultima += std::fabs(zonas[401].carga[h]);
            diferencia = std::max(diferencia, std::fabs(static_cast<double>(zonas[401].temperatura[h]) -
                                                        zonas[0].temperatura[h]));
        }
        EXPECT_NEAR(ultima, primera, 0.005 * primera) << caso;
        EXPECT_LT(diferencia, 0.01) << caso;
        // Two summer days in Montevideo: the space as designed is cooled.
        if (i == 0) {
            EXPECT_GT(primera, 0.0);
        }
    }
}

// A case file whose spaces carry names of their own (another tool's or a
// hand edit's: «Zona 1» … «Zona 4») opens and writes the decks of the same
// case under the names the editor gives: a space is numbered by its place
// in the case, whatever its name, and both decks calculate.
TEST(Decks, EspaciosConNombresPropios) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    const std::string dir = CarpetaTemporal("decks_zonas");
    std::string texto = prueba::LeerArchivo(prueba::RutaEjemplo());
    for (int k = 1; k <= 4; ++k) {
        const std::string de = "Espacio_00" + std::to_string(k), a = "Zona " + std::to_string(k);
        for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p)) texto.replace(p, de.size(), a);
    }
    prueba::EscribirArchivo(dir + "ZONAS.kvt", texto);
    CasoLeido zonas, ejemplo;
    ASSERT_TRUE(AbrirCaso(dir + "ZONAS.kvt", zonas));
    ASSERT_TRUE(AbrirCaso(prueba::RutaEjemplo(), ejemplo));
    ASSERT_EQ(zonas.espacios.size(), 4u);
    EXPECT_EQ(zonas.espacios[3].NOMBRE_REF, "Zona 4");
    const std::string otra = CarpetaTemporal("decks_zonas_ejemplo");
    for (const bool referencia : {false, true}) {
        ASSERT_TRUE(GenerarEntrada(zonas.espacios, dir, "CASO", prueba::Libreria(), base, referencia));
        ASSERT_TRUE(GenerarEntrada(ejemplo.espacios, otra, "CASO", prueba::Libreria(), base, referencia));
        const std::string caso = referencia ? "CASO_IM.inp" : "CASO.inp";
        EXPECT_EQ(prueba::LeerArchivo(dir + caso), prueba::LeerArchivo(otra + caso)) << caso;
    }
    EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
    const std::vector<std::string> salidas = EnParalelo(std::vector<std::function<std::string()>>{
        [&] { return CorreDosDias(dir, "CASO"); }, [&] { return CorreDosDias(dir, "CASO_IM"); }});
    EXPECT_EQ(salidas[0], "");
    EXPECT_EQ(salidas[1], "");
}
