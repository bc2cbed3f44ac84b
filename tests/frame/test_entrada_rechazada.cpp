// Bad input that a run must not go on with without a word, each case a small
// change to the bundled example (its deck, its weather, its library or its
// output files): quarvel must stop with status 3 and a message naming the
// file, the object and the keyword, and leave no results file behind, not
// even the one of an earlier run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "../climate/CodificadorClima.h"
#include "Fatal.h"
#include "Proceso.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;

// One run: the deck, the weather lines and the library folder it is given,
// and where it writes.
struct Caso {
    std::string dir;  // case folder: deck, results, element table
    std::string deck;
    std::vector<std::string> clima;  // lines of the weather file
    std::string biblioteca = kBin + "/Libreria/Ostrel/";
    std::string titulados;  // titled results file
    long memoriaKB = 0;
    long ficheroBytes = 0;  // largest file the disk takes, 0 for no limit
    // Lines of an outside program's results, given as field 9 when there are
    // any.
    std::vector<std::string> externos;
    // A change to the fields of the command line.
    std::function<void(std::vector<std::string>&)> campos;

    // The text of the deck with the first `de` replaced by `a` (the case
    // fails when `de` is not there: the example changed).
    void Cambiar(const std::string& de, const std::string& a) {
        const size_t p = deck.find(de);
        ASSERT_NE(p, std::string::npos) << de;
        deck.replace(p, de.size(), a);
    }
    // A library folder of the case's own, with `fichero` changed.
    void CambiarBiblioteca(const std::string& fichero, const std::string& de, const std::string& a) {
        const std::string lib = dir + "Lib/";
        fs::create_directories(lib);
        for (const char* f : {"tablas(ccte).dat", "BDCatalogo.bdc", "defectos.inp", "default.bulb", "BDLLIB.DAT"})
            fs::copy_file(biblioteca + f, lib + f, fs::copy_options::overwrite_existing);
        biblioteca = lib;
        std::string t = LeerFicheroEntero(lib + fichero);
        const size_t p = t.find(de);
        ASSERT_NE(p, std::string::npos) << de;
        t.replace(p, de.size(), a);
        std::ofstream(lib + fichero, std::ios::binary) << t;
    }
    // The file `ruta` becomes a disk that takes nothing.
    static void Lleno(const std::string& ruta) { fs::create_symlink("/dev/full", ruta); }
    // A folder, not empty (so it cannot be deleted as a file), stands where
    // the file `ruta` goes.
    static void Carpeta(const std::string& ruta) {
        fs::create_directories(ruta);
        std::ofstream(ruta + "/x") << "x";
    }
};

std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> v;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// The blank-separated fields of a weather record, and back.
std::vector<std::string> Campos(const std::string& linea) {
    std::vector<std::string> v;
    std::istringstream in(linea);
    for (std::string x; in >> x;) v.push_back(x);
    return v;
}
std::string Unir(const std::vector<std::string>& v) {
    std::string l;
    for (const std::string& x : v) l += (l.empty() ? "" : " ") + x;
    return l;
}

// An outside program's hourly results for the example: its three spaces in
// the order of the results, every hour of a run of the first `meses` months
// ("month day hour demand", Btu/h), no demand.
std::vector<std::string> ExternosDelEjemplo(int meses = 12) {
    static const int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::string> v;
    for (int zona = 0; zona < 3; ++zona)
        for (int mes = 1; mes <= meses; ++mes)
            for (int dia = 1; dia <= kDias[mes - 1]; ++dia)
                for (int hora = 1; hora <= 24; ++hora)
                    v.push_back(std::to_string(mes) + " " + std::to_string(dia) + " " + std::to_string(hora) + " 0");
    return v;
}

// The command line of a case (fields joined by commas after a '#').
std::string Linea(const std::vector<std::string>& campos) {
    std::string t = "#";
    for (size_t i = 0; i < campos.size(); ++i) t += (i ? "," : "") + campos[i];
    return t;
}

struct Fila {
    const char* nombre;
    std::function<void(Caso&)> preparar;
    std::vector<std::string> claves;  // words of the message (UTF-8, as the console shows it)
    size_t salidaMaxima = 0;          // most bytes the console may take (0: any)
    // The line names no file to delete with certainty: the earlier results
    // stay as they were.
    bool anterioresQuedan = false;
};

}  // namespace

// Each row of the table is a whole run of Quarvel, and the rows are many: the
// table runs in kPartes parts, each a test of its own, so that the runs
// spread over the machine's cores rather than queue behind one another.
constexpr size_t kPartes = 6;
class TablaDeRechazos : public ::testing::TestWithParam<size_t> {};

TEST_P(TablaDeRechazos, CadaFaltaDetieneElCalculoSinResultados) {
    const std::string ejemplo = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const std::vector<std::string> zonaC = Lineas(LeerFicheroEntero(kBin + "/Libreria/Meteorologia/ZONA_C.MET2"));
    ASSERT_EQ(zonaC.size(), 8762u);
    const std::string ventanaCocina = "\"Ventana cocina\" = WINDOW\n   GLASS-TYPE = \"Doble vidriado\"\n   X = 4\n";
    const std::string espesores = "THICKNESS = ( 0.12, 0.01, 0.03, 0.025, 0.08, 0.015 )";
    const std::string lineaPolEstar = "casa.inp, l\xC3\xADnea " + std::to_string(LineaDe(ejemplo, "\"P-estar\" = POLYGON"));
    const std::string polEstar = "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 5 )\n   V4 = ( 0, 5 )\n";
    const std::string estarPoligono = "   POLYGON = \"P-estar\"\n";
    const std::string polPlanta =
        "\"P-planta\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 10, 0 )\n   V3 = ( 10, 8 )\n   V4 = ( 0, 8 )\n";
    const std::string lineaPolPlanta =
        "casa.inp, l\xC3\xADnea " + std::to_string(LineaDe(ejemplo, "\"P-planta\" = POLYGON"));
    const std::string trazado = "   INTERIOR-RADIATION = CALCULATED\n";
    const std::string techoEstar = "\"Estar techo\" = ROOF\n   CONSTRUCTION = \"Cubierta de losa de hormigon aislada\"\n";
    // The living room's air resolved into cells by the zonal model, with its
    // supply jet, for its first two zonal steps (hours 96 and 97), and
    // `falta` (Caso::Lleno or Caso::Carpeta) in place of one of its scratch
    // files.
    auto zonalSin = [](void (*falta)(const std::string&), const std::string& fichero) -> std::function<void(Caso&)> {
        return [=](Caso& c) {
            c.Cambiar("CALCULATION-METHOD = INDIRECTO", "CALCULATION-METHOD = DIRECTO");
            c.Cambiar("NUM-HORAS = 8760", "NUM-HORAS = 98");
            c.Cambiar("   SYSTEM-CONDITIONS = \"Residencial.UY\"\n   ..\n\n\"Estar-cocina\"",
                      "   SYSTEM-CONDITIONS = \"Zonal\"\n   ..\n\n\"Estar-cocina\"");
            c.deck += "\n\"Zonal\" = SYSTEM-CONDITIONS\n   HEAT-TEMP-SCH = \"UY-Res-Calefaccion\"\n"
                      "   COOL-TEMP-SCH = \"UY-Res-Refrigeracion\"\n   FAN-SCHEDULE = \"UY-Uno\"\n   FLOW/AREA = 3\n"
                      "   THROTTLING-RANGE = 2\n   ZONAL-ZONE-METHOD = ZONAL-MODEL\n   INLET-WALL = SOUTH\n"
                      "   INLET-X = 3\n   INLET-Y = 2\n   INLET-DIAMETER = 0.1\n   INLET-V0 = 1\n   INLET-T0 = 16\n"
                      "   OUTLET-WALL = NORTH\n   OUTLET-X = 1.2\n   OUTLET-Y = 1.3\n   OUTLET-SHAPE = SQUARE\n"
                      "   OUTLET-X-DIMENSION = 0.2\n   OUTLET-Y-DIMENSION = 0.2\n   ..\n";
            falta(c.dir + "Temporal/" + fichero);
        };
    };
    // Record r of the weather (the hour ending at r + 1) is line r + 3.
    auto registro = [](Caso& c, int r) -> std::string& { return c.clima[static_cast<size_t>(r) + 2]; };
    // Numbers that no double holds, 1e450 and 1e-401, written so that the
    // sign of the exponent is not the side of the range they fall on;
    // messages show their first 40 characters.
    const std::string enorme = "1" + std::string(500, '0') + "e-50";
    const std::string diminuto = "0." + std::string(400, '0') + "1";
    const std::string maximo = " (el valor absoluto de un n\xC3\xBAmero no puede pasar de 3.40282347e+38)";
    const std::string cercaDeCero = " (est\xC3\xA1 demasiado cerca de cero: un n\xC3\xBAmero distinto de cero no "
                                    "puede tener un valor absoluto menor que 4.94065646e-324; si es cero, escriba 0)";
    // The diffuse radiation of record 4000 written as `valor`.
    auto difusa4000 = [&](const char* valor) -> std::function<void(Caso&)> {
        return [&registro, valor](Caso& c) {
            std::vector<std::string> v = Campos(registro(c, 4000));
            v[6] = valor;
            registro(c, 4000) = Unir(v);
        };
    };
    // The outside program's results of a January's run, and that run.
    const std::vector<std::string> eneroExternos = ExternosDelEjemplo(1);
    auto externos = [&](Caso& c) -> std::vector<std::string>& {
        c.Cambiar("NUM-HORAS = 8760", "NUM-HORAS = 744");
        c.externos = eneroExternos;
        return c.externos;
    };

    // A day schedule of the deck (the name of one of the catalogue's) whose
    // first values are `valores`, the rest repeating the last; it starts
    // after the example's last line.
    auto diaDeck = [](const char* nombre, const std::string& valores) {
        std::string v = valores;
        for (int h = static_cast<int>(std::count(valores.begin(), valores.end(), ',')) + 1; h < 24; ++h) v += ", &D";
        return std::string("\n\"") + nombre + "\" = DAY-SCHEDULE-PD\n   VALUES = ( " + v + " )\n   ..\n";
    };
    const int lineaDiaDeck = static_cast<int>(std::count(ejemplo.begin(), ejemplo.end(), '\n')) + 2;
    const std::string nombreLargo(1u << 20, 'V');

    const Fila filas[] = {
        // Unknown words.
        {"tipo_desconocido", [](Caso& c) { c.deck += "\n\"Cosa\" = FOOBAR-OBJECT\n   WIDTH = 1\n   ..\n"; },
         {"casa.inp, l\xC3\xADnea", "\"Cosa\" = FOOBAR-OBJECT: tipo de objeto desconocido"}},
        {"tipo_mal_escrito", [](Caso& c) { c.Cambiar("\"Estar techo\" = ROOF", "\"Estar techo\" = ROFF"); },
         {"\"Estar techo\" = ROFF: tipo de objeto desconocido; \xC2\xBFquiso decir ROOF?"}},
        {"clave_desconocida", [&](Caso& c) { c.Cambiar(ventanaCocina, ventanaCocina + "   FOO-BAR = 7\n"); },
         {"WINDOW \"Ventana cocina\": palabra clave desconocida FOO-BAR"}},
        {"clave_mal_escrita", [](Caso& c) { c.Cambiar("   WIDTH = 1.5\n", "   WIDHT = 1.5\n"); },
         {"WINDOW \"Ventana cocina\": palabra clave desconocida WIDHT; \xC2\xBFquiso decir WIDTH?"}},
        // Words that stored decks of the editor may hold and the engine does
        // not read: a window's obstacles and movable shading, a space's air
        // changes.
        {"obstaculos_sin_leer",
         [&](Caso& c) { c.Cambiar(ventanaCocina, ventanaCocina + "   OBSTACULO-H = ( 0, 0, 0, 0 )\n"); },
         {"WINDOW \"Ventana cocina\": palabra clave desconocida OBSTACULO-H"}},
        {"sombra_movil_sin_leer", [&](Caso& c) { c.Cambiar(ventanaCocina, ventanaCocina + "   SOMBRA-MOVIL = 1\n"); },
         {"WINDOW \"Ventana cocina\": palabra clave desconocida SOMBRA-MOVIL"}},
        {"renovaciones_sin_leer",
         [](Caso& c) { c.Cambiar("   HEIGHT = 2.6\n   SPACE-CONDITIONS", "   HEIGHT = 2.6\n   AIR-CHANGES = 1\n   SPACE-CONDITIONS"); },
         {"SPACE \"Estar\": palabra clave desconocida AIR-CHANGES"}},
        {"valor_de_mas", [](Caso& c) { c.Cambiar("   WIDTH = 1.5\n", "   WIDTH = 1.5 7\n"); },
         {"WINDOW \"Ventana cocina\": texto de m\xC3\xA1s tras el valor de WIDTH: \"7\""}},
        {"basura_binaria",
         [](Caso& c) { c.deck += std::string("\x7F" "ELF\x02\x01\x01\0\0\0\x03\0>\0\x01\0\0\0\x10\x10", 20); },
         {"car\xC3\xA1" "cter de control", "no es un fichero de entrada de texto o tiene datos binarios"}},
        // Two objects of one type and name.
        {"poligono_repetido", [&](Caso& c) { c.deck += "\n" + polEstar + "   ..\n"; },
         {"POLYGON \"P-estar\" repetido: ya hay un POLYGON \"P-estar\" en la l\xC3\xADnea " +
          std::to_string(LineaDe(ejemplo, "\"P-estar\" = POLYGON"))}},
        {"ventana_repetida", [&](Caso& c) { c.Cambiar(ventanaCocina, ventanaCocina + "   ..\n\n" + ventanaCocina); },
         {"WINDOW \"Ventana cocina\" repetido: ya hay un WINDOW \"Ventana cocina\" en la l\xC3\xADnea"}},
        {"espacio_repetido",
         [](Caso& c) {
             c.deck += "\n\"Cocina\" = SPACE\n   POLYGON = \"P-cocina\"\n   HEIGHT = 2.6\n   ..\n";
         },
         {"SPACE \"Cocina\" repetido"}},
        // Layers that would drop out of their wall without a word.
        {"capa_sin_espesor", [&](Caso& c) { c.Cambiar(espesores, "THICKNESS = ( 0.12, 0.01, 0, 0.025, 0.08, 0.015 )"); },
         {"Espesor no v\xC3\xA1lido en LAYER: \"Capas muro exterior\": la capa 3 (MATERIAL \"Poliestireno expandido\") "
          "tiene THICKNESS = 0; debe ser >0"}},
        {"capa_espesor_negativo",
         [&](Caso& c) { c.Cambiar(espesores, "THICKNESS = ( 0.12, 0.01, -0.03, 0.025, 0.08, 0.015 )"); },
         {"LAYERS \"Capas muro exterior\": THICKNESS: -0.03: valor imposible"}},
        {"capas_todas_sin_espesor", [&](Caso& c) { c.Cambiar(espesores, "THICKNESS = ( 0, 0, 0, 0, 0, 0 )"); },
         {"Espesor no v\xC3\xA1lido en LAYER: \"Capas muro exterior\": la capa 1"}},
        {"material_sin_propiedades",
         [](Caso& c) {
             c.Cambiar("\"Revoque de cal y arena\" )", "\"Vacio\" )");
             c.deck += "\n\"Vacio\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 0\n   DENSITY = 0\n"
                       "   SPECIFIC-HEAT = 0\n   ..\n";
         },
         {"CONDUCTIVITY no v\xC3\xA1lida en MATERIAL: \"Vacio\" (LAYERS \"Capas muro exterior\"): 0"}},
        // Values no building has.
        {"renovaciones_enormes", [](Caso& c) { c.Cambiar("AIR-CHANGES/HR = ( 0.6 )", "AIR-CHANGES/HR = ( 1e30 )"); },
         {"BUILD-PARAMETERS \"Vivienda\": AIR-CHANGES/HR: 1e30: valor imposible (debe estar entre 0 y 100)"}},
        {"renovaciones_negativas", [](Caso& c) { c.Cambiar("AIR-CHANGES/HR = ( 0.6 )", "AIR-CHANGES/HR = ( -5 )"); },
         {"AIR-CHANGES/HR: -5: valor imposible"}},
        {"coeficiente_de_sombra", [](Caso& c) { c.Cambiar("SHADING-COEF = 0.8", "SHADING-COEF = 5"); },
         {"GLASS-TYPE \"Doble vidriado\": SHADING-COEF = 5: valor imposible (debe estar entre 0 y 1.162791)"}},
        {"puente_negativo", [](Caso& c) { c.Cambiar("LENGTH = 10.8", "LENGTH = -1e6"); },
         {"THERMAL-BRIDGE \"PILAR\": LENGTH = -1e6: valor imposible (debe estar entre 0 y 1e+06)"}},
        {"ventana_fuera_del_muro", [](Caso& c) { c.Cambiar("   X = 4\n   Y = 1.1\n", "   X = 9.5\n   Y = 1.1\n"); },
         {"La ventana \"Ventana cocina\" (", "casa.inp, l\xC3\xADnea " + std::to_string(LineaDe(ejemplo, ventanaCocina)) +
          ", WINDOW \"Ventana cocina\") no cabe en su muro \"Cocina sur\": una esquina queda a 1.000 m fuera del "
          "muro, y una esquina puede quedar como mucho a 1 cm fuera de \xC3\xA9l"}},
        // The kitchen's south wall, 10 m x 2.6 m, glazed whole.
        {"muro_acristalado_entero",
         [](Caso& c) {
             c.Cambiar("   X = 4\n   Y = 1.1\n   WIDTH = 1.5\n   HEIGHT = 1.0\n",
                       "   X = 0\n   Y = 0\n   WIDTH = 10\n   HEIGHT = 2.6\n");
         },
         {"Las ventanas del cerramiento \"Cocina sur\" (",
          "casa.inp, l\xC3\xADnea " + std::to_string(LineaDe(ejemplo, "\"Cocina sur\" = EXTERIOR-WALL")) +
              ", EXTERIOR-WALL \"Cocina sur\") lo cubren entero: mide 26.000 m\xC2\xB2 y sus ventanas suman "
              "26.000 m\xC2\xB2, y el \xC3\xA1rea de su parte opaca debe ser mayor que cero"}},
        {"mes_13", [](Caso& c) { c.Cambiar("HEATING-PERIOD = ( 5, 6, 7, 8, 9 )", "HEATING-PERIOD = ( 5, 6, 13 )"); },
         {"HEATING-PERIOD: 13: valor imposible (debe estar entre 0 y 12)"}},
        {"mes_negativo", [](Caso& c) { c.Cambiar("COOLING-PERIOD = ( 1, 2, 12 )", "COOLING-PERIOD = ( 1, -1 )"); },
         {"COOLING-PERIOD: -1: valor imposible"}},
        {"mes_99999", [](Caso& c) { c.Cambiar("HEATING-PERIOD = ( 5, 6, 7, 8, 9 )", "HEATING-PERIOD = ( 99999 )"); },
         {"HEATING-PERIOD: 99999: valor imposible"}},
        {"latitud", [](Caso& c) { c.Cambiar("LATITUDE = -34.9", "LATITUDE = 200"); },
         {"LATITUDE = 200: valor imposible (debe estar entre -90 y 90)"}},
        // Shapes and sizes that no space can have, each refusal saying why.
        {"poligono_alineado",
         [&](Caso& c) { c.Cambiar(polEstar, "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 12, 0 )\n   V4 = ( 3, 0 )\n"); },
         {"El pol\xC3\xADgono \"P-estar\" del espacio \"Estar\" (", lineaPolEstar +
          ", POLYGON \"P-estar\") no es v\xC3\xA1lido: sus v\xC3\xA9rtices est\xC3\xA1n alineados"}},
        {"poligono_cruzado",
         [&](Caso& c) { c.Cambiar(polEstar, "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 0, 5 )\n   V4 = ( 6, 5 )\n"); },
         {"El pol\xC3\xADgono \"P-estar\" del espacio \"Estar\" (", lineaPolEstar +
          ", POLYGON \"P-estar\") no es v\xC3\xA1lido: sus lados se cruzan"}},
        {"altura_enorme", [](Caso& c) { c.Cambiar("   HEIGHT = 2.6\n", "   HEIGHT = 1e30\n"); },
         {"SPACE \"Estar\": HEIGHT = 1e30: valor imposible (debe ser mayor que 0 y hasta 1000)"}},
        // The library is input too.
        {"catalogo_clave_desconocida",
         [](Caso& c) { c.CambiarBiblioteca("BDCatalogo.bdc", "   CONDUCTIVITY              = 0.991", "   CONDUCTIVIDAD = 0.991"); },
         {"BDCatalogo.bdc, l\xC3\xADnea", "MATERIAL \"Ladrillo ceramico macizo\": palabra clave desconocida CONDUCTIVIDAD"}},
        {"defectos_clave_desconocida", [](Caso& c) { c.CambiarBiblioteca("defectos.inp", "HCEXT = 20", "HCEXTERIOR = 20"); },
         {"defectos.inp, l\xC3\xADnea", "palabra clave desconocida HCEXTERIOR"}},
        // Weather.
        {"clima_directa_enorme",
         [&](Caso& c) {
             std::string& l = registro(c, 4000);
             std::istringstream in(l);
             std::vector<std::string> v;
             for (std::string x; in >> x;) v.push_back(x);
             v[5] = "1e30";
             l.clear();
             for (const std::string& x : v) l += (l.empty() ? "" : " ") + x;
         },
         {"clima.MET2, l\xC3\xADnea 4003: radiaci\xC3\xB3n directa horizontal = 1e+30 W/m\xC2\xB2 (debe estar entre 0 y 1400 W/m\xC2\xB2)"}},
        {"clima_desordenado", [&](Caso& c) { std::swap(registro(c, 100), registro(c, 101)); },
         {"Registro de clima fuera del orden del calendario:", "l\xC3\xADnea 103"}},
        {"clima_29_de_febrero",
         [&](Caso& c) {
             // A leap year: 29 February after the 28th, the year one day longer.
             std::vector<std::string> dia;
             for (int h = 1; h <= 24; ++h) {
                 std::string l = registro(c, 58 * 24 + h - 1);
                 l.replace(0, l.find(' ', 2), "2 29");
                 dia.push_back(l);
             }
             c.clima.insert(c.clima.begin() + 2 + 59 * 24, dia.begin(), dia.end());
         },
         {"l\xC3\xADnea 1419: mes 2, d\xC3\xAD" "a 29, hora 1 (se espera mes 3, d\xC3\xAD" "a 1, hora 1"}},
        {"clima_quince_valores", [&](Caso& c) { registro(c, 500) += " 0"; },
         {"Registro de clima con 15 valores (se esperan 14):", "l\xC3\xADnea 503"}},
        // A count's noun follows the count.
        {"clima_un_valor", [&](Caso& c) { registro(c, 500) = "1"; },
         {"Registro de clima incompleto, con 1 valor (se esperan 14):", "l\xC3\xADnea 503"}},
        // Line 2 is three numbers: a fourth is refused.
        {"clima_linea2_cuatro_numeros", [](Caso& c) { c.clima[1] += " 7"; },
         {"Fichero de clima mal definido, l\xC3\xADnea 2 (latitud, longitud y altitud): ",
          "clima.MET2: tiene 4 n\xC3\xBAmeros (se esperan 3)"}},
        // A number no float holds is told with its value and the range.
        {"clima_numero_enorme", difusa4000("1e39"),
         {"N\xC3\xBAmero fuera de rango en el registro de clima: ", "clima.MET2, l\xC3\xADnea 4003: \"1e39\" (el valor "
          "absoluto de un n\xC3\xBAmero no puede pasar de 3.40282347e+38)"}},
        {"clima_numero_sin_double", difusa4000("1e400"),
         {"N\xC3\xBAmero fuera de rango en el registro de clima: ", "clima.MET2, l\xC3\xADnea 4003: \"1e400\" (el valor "
          "absoluto de un n\xC3\xBAmero no puede pasar de 3.40282347e+38)"}},
        {"clima_numero_enorme_de_exponente_negativo", difusa4000(enorme.c_str()),
         {"N\xC3\xBAmero fuera de rango en el registro de clima: ",
          "clima.MET2, l\xC3\xADnea 4003: \"" + enorme.substr(0, 40) + "...\"" + maximo}},
        {"clima_numero_diminuto_sin_exponente", difusa4000(diminuto.c_str()),
         {"N\xC3\xBAmero fuera de rango en el registro de clima: ",
          "clima.MET2, l\xC3\xADnea 4003: \"" + diminuto.substr(0, 40) + "...\"" + cercaDeCero}},
        // Weather hours that cannot happen, each value within its own bounds,
        // and weather files that are not what they claim to be.
        {"clima_otro_hemisferio", [](Caso& c) { c.clima[1] = "34.83 -56.00 32"; },
         {"clima.MET2, l\xC3\xADnea 2: latitud = 34.83\xC2\xB0 (hemisferio norte) y LATITUDE = -34.9 (hemisferio "
          "sur) en el fichero de entrada ", "casa.inp: el sol y las estaciones del clima no ser\xC3\xAD" "an los del "
          "edificio"}},
        {"clima_humedad_sobre_saturacion",
         [&](Caso& c) {
             // A July day at -20 °C whose air holds 0.09 kg/kg.
             for (int r = 190 * 24; r < 191 * 24; ++r) {
                 std::vector<std::string> v = Campos(registro(c, r));
                 v[3] = "-20.0";
                 v[4] = "-30.0";
                 v[7] = "0.090000";
                 registro(c, r) = Unir(v);
             }
         },
         {"clima.MET2, l\xC3\xADnea 4563: humedad absoluta = 0.09 kg/kg, por encima de la del aire saturado a la "
          "temperatura seca de -20 \xC2\xB0" "C (0.000"}},
        {"clima_directa_de_noche",
         [&](Caso& c) {
             // 900 W/m² of beam every July night (the file's sun down).
             for (int r = 181 * 24; r < 212 * 24; ++r) {
                 std::vector<std::string> v = Campos(registro(c, r));
                 if (v[12] == "90.00") v[5] = "900.0";
                 registro(c, r) = Unir(v);
             }
         },
         {"clima.MET2, l\xC3\xADnea 4347: radiaci\xC3\xB3n directa horizontal = 900 W/m\xC2\xB2 con el sol bajo "
          "el horizonte toda la hora"}},
        {"clima_cielo_sobre_el_aire",
         [&](Caso& c) {
             // The sky at 60 °C on July nights, the air near 10 °C.
             for (int r = 181 * 24; r < 212 * 24; ++r) {
                 std::vector<std::string> v = Campos(registro(c, r));
                 if (v[12] == "90.00") v[4] = "60.0";
                 registro(c, r) = Unir(v);
             }
         },
         {"clima.MET2, l\xC3\xADnea 4347: temperatura de cielo = 60 \xC2\xB0" "C, ",
          " K por encima de la temperatura seca = ", "(el cielo no puede estar m\xC3\xA1s de 40 K por encima del aire)"}},
        {"clima_bytes_al_azar",
         [](Caso& c) {
             // Bytes of no text, a bell and an escape among them.
             c.clima = {std::string("\x89PNG\x01\x02", 6), std::string("-34.8 \x07\x1B[31m\x90z 32", 17)};
         },
         {"clima.MET2: \"\\x07\\x1B[31m\\x90z\""}},
        {"clima_empaquetado_de_ceros",
         [](Caso& c) {
             std::ofstream(c.dir + "clima.bin", std::ios::binary) << std::string(24 * 6208, '\0');
             c.campos = [&c](std::vector<std::string>& v) { v[1] = c.dir + "clima.bin"; };
         },
         {"clima.bin no es un fichero de clima empaquetado: el registro 1 (byte 0) lleva en su cabecera el "
          "n\xC3\xBAmero de registro 0 (se espera 1)"}},
        {"clima_empaquetado_con_cola",
         [](Caso& c) {
             codificador::Escribir(c.dir + "clima.bin", -34.83f, 56.0f, -3,
                                   [](int, int, int, int) { return codificador::Enteros{}; });
             std::ofstream(c.dir + "clima.bin", std::ios::binary | std::ios::app) << std::string(1 << 20, 'x');
             c.campos = [&c](std::vector<std::string>& v) { v[1] = c.dir + "clima.bin"; };
         },
         {"clima.bin no es un fichero de clima empaquetado: tiene 1197568 bytes y sus 24 registros ocupan 148992; "
          "sobran 1048576 bytes tras el a\xC3\xB1o"}},
        // One size for the 24 records in every message.
        {"clima_empaquetado_corto",
         [](Caso& c) {
             codificador::Escribir(c.dir + "clima.bin", -34.83f, 56.0f, -3,
                                   [](int, int, int, int) { return codificador::Enteros{}; });
             fs::resize_file(c.dir + "clima.bin", 24 * 6208 - 100);
             c.campos = [&c](std::vector<std::string>& v) { v[1] = c.dir + "clima.bin"; };
         },
         {"clima.bin est\xC3\xA1 incompleto: tiene 148892 bytes y sus 24 registros ocupan 148992"}},
        // Resources: a deck far beyond any building, files the disk takes
        // only up to a size, and the reason of a write the disk refused.
        {"deck_enorme",
         [](Caso& c) { c.deck += std::string((64u << 20) + 1, '\n'); },
         {"casa.inp tiene m\xC3\xA1s de 64 MB (", " bytes): un fichero de entrada no puede pasar de 64 MB"}},
        {"limite_de_tamano_de_fichero", [](Caso& c) { c.ficheroBytes = 8192; },
         {"Error al escribir el fichero: ", "(el fichero supera el tama\xC3\xB1o m\xC3\xA1ximo permitido)"}},
        {"zona_disco_lleno", [](Caso& c) { Caso::Lleno(c.dir + "Temporal/E002.txt"); },
         {"Error al escribir el fichero: ", "E002.txt (no queda espacio en el disco)"}},
        // Output the disk does not take.
        {"titulados_disco_lleno", [](Caso& c) { Caso::Lleno(c.titulados); },
         {"Error al escribir el fichero: ", "casa.sal"}},
        {"tabla_disco_lleno", [](Caso& c) { Caso::Lleno(c.dir + "casa.tbl1"); },
         {"Error al escribir el fichero: ", "casa.tbl1"}},
        {"ventilacion_disco_lleno", [](Caso& c) { Caso::Lleno(c.dir + "Ventilacion.res"); },
         {"Error al escribir el fichero: ", "Ventilacion.res"}},
        {"pasos_disco_lleno",
         [](Caso& c) {
             c.Cambiar("CALCULATION-METHOD = INDIRECTO", "CALCULATION-METHOD = DIRECTO");
             Caso::Lleno(c.dir + "Temporal/Pasos001.txt");
         },
         {"Error al escribir el fichero: ", "Pasos001.txt"}},
        // The sun traced inside a space: its sample points and hourly rows,
        // and the illuminance file it makes beside them.
        {"rad_directa_disco_lleno",
         [&](Caso& c) {
             c.Cambiar(estarPoligono, estarPoligono + trazado);
             Caso::Lleno(c.dir + "Temporal/radDirecta.sal");
         },
         {"Error al escribir el fichero: ", "radDirecta.sal (no queda espacio en el disco)"}},
        {"iluminacion_carpeta",
         [&](Caso& c) {
             c.Cambiar(estarPoligono, estarPoligono + trazado);
             Caso::Carpeta(c.dir + "Temporal/Iluminacion.sal");
         },
         {"Error al abrir fichero de escritura: ", "Iluminacion.sal (es una carpeta)"}},
        // The direct method's savings estimate.
        {"ahorro_disco_lleno",
         [](Caso& c) {
             c.Cambiar("CALCULATION-METHOD = INDIRECTO", "CALCULATION-METHOD = DIRECTO");
             Caso::Lleno(c.dir + "Temporal/FUlaw.txt");
         },
         {"Error al escribir el fichero: ", "FUlaw.txt"}},
        // An accessory's trace (the air radiator of a roof): it deletes the
        // file it finds, so only a folder can stand in its way.
        {"traza_carpeta",
         [](Caso& c) {
             c.Cambiar("\"Estar techo\" = ROOF\n", "\"Estar techo\" = ROOF\n   AIR-RADIATOR = \"Radiador\"\n");
             c.deck += "\n\"Radiador\" = AIR-RADIATOR\n   ..\n";
             Caso::Carpeta(c.dir + "Temporal/ar.txt");
         },
         {"Error al abrir fichero de escritura: ", "ar.txt (es una carpeta)"}},
        // The zonal model's files: a step's mesh, its iteration logs, the
        // cell-face table and the near-cell values handed to the zone.
        {"zonal_malla_disco_lleno", zonalSin(Caso::Lleno, "-480_Mesh.dat"),
         {"Error al escribir el fichero: ", "-480_Mesh.dat (no queda espacio en el disco)"}},
        {"zonal_temperaturas_disco_lleno", zonalSin(Caso::Lleno, "Temps.dat"),
         {"Error al escribir el fichero: ", "Temps.dat (no queda espacio en el disco)"}},
        {"zonal_presiones_carpeta", zonalSin(Caso::Carpeta, "Linear_Press.dat"),
         {"Error al abrir fichero de escritura: ", "Linear_Press.dat (es una carpeta)"}},
        {"zonal_correspondencia_carpeta", zonalSin(Caso::Carpeta, "Correspondencia.dat"),
         {"Error al abrir fichero de escritura: ", "Correspondencia.dat (es una carpeta)"}},
        {"zonal_resu_disco_lleno", zonalSin(Caso::Lleno, "$$$RESU001.txt"),
         {"Error al escribir el fichero: ", "$$$RESU001.txt (no queda espacio en el disco)"}},
        // Memory that runs out.
        {"sin_memoria", [](Caso& c) { c.memoriaKB = 25000; }, {"No hay memoria suficiente para el c\xC3\xA1lculo"}},
        // A weather file followed by 1 GB of zero bytes (a sparse file): with
        // the memory the example needs, the reader says what follows the
        // year, as it would with any memory, and does not run out of it.
        {"sin_memoria_clima_con_1GB_de_ceros",
         [](Caso& c) {
             c.memoriaKB = 150000;
             c.campos = [](std::vector<std::string>& v) { fs::resize_file(v[1], fs::file_size(v[1]) + (1u << 30)); };
         },
         {"clima.MET2 no acaba con su a\xC3\xB1o: sobran 1073741824 bytes tras el a\xC3\xB1o (tras la l\xC3\xADnea "
          "8762, la del registro de la hora 8760); la l\xC3\xADnea 8763 es \"\\x00\\x00"}},
        {"sin_memoria_clima_empaquetado_con_1GB_de_ceros",
         [](Caso& c) {
             c.memoriaKB = 150000;
             codificador::Escribir(c.dir + "clima.bin", -34.83f, 56.0f, -3,
                                   [](int, int, int, int) { return codificador::Enteros{}; });
             fs::resize_file(c.dir + "clima.bin", 24 * 6208 + (1u << 30));
             c.campos = [&c](std::vector<std::string>& v) { v[1] = c.dir + "clima.bin"; };
         },
         {"clima.bin no es un fichero de clima empaquetado: tiene 1073890816 bytes y sus 24 registros ocupan 148992; "
          "sobran 1073741824 bytes tras el a\xC3\xB1o"}},
        // An outside program's results imposed on the zones: each record the
        // zone's next hour of the run, a demand that a building can have.
        {"externos_nan", [&](Caso& c) { externos(c)[99] = "1 5 4 nan"; },
         {"externos.txt, l\xC3\xADnea 100: valor no num\xC3\xA9rico \"nan\""}},
        {"externos_enormes", [&](Caso& c) { externos(c)[744 + 240] = "1 11 1 1e30"; },
         {"externos.txt, l\xC3\xADnea 985: demanda = 1e+30 Btu/h: valor imposible (debe estar entre -682428 y 682428 "
          "Btu/h, 10000 W por m\xC2\xB2 de los 20 m\xC2\xB2 del espacio \"Dormitorio\")"}},
        {"externos_desordenados", [&](Caso& c) {
             std::vector<std::string>& e = externos(c);
             std::swap(e[99], e[100]);
         },
         {"externos.txt, l\xC3\xADnea 100: registro fuera de orden: mes 1, d\xC3\xAD" "a 5, hora 5 (se espera mes 1, "
          "d\xC3\xAD" "a 5, hora 4, la hora 100 del c\xC3\xA1lculo del espacio \"Estar\")"}},
        {"externos_falta_una_hora", [&](Caso& c) {
             std::vector<std::string>& e = externos(c);
             e.erase(e.begin() + 743);
         },
         {"externos.txt, l\xC3\xADnea 744: registro fuera de orden: mes 1, d\xC3\xAD" "a 1, hora 1 (se espera mes 1, "
          "d\xC3\xAD" "a 31, hora 24, la hora 744 del c\xC3\xA1lculo del espacio \"Estar\")"}},
        {"externos_del_ano_entero", [&](Caso& c) { externos(c) = ExternosDelEjemplo(); },
         {"externos.txt, l\xC3\xADnea 745: registro fuera de orden: mes 2, d\xC3\xAD" "a 1, hora 1 (se espera mes 1, "
          "d\xC3\xAD" "a 1, hora 1, la hora 1 del c\xC3\xA1lculo del espacio \"Dormitorio\")"}},
        {"externos_cortos", [&](Caso& c) { externos(c).pop_back(); },
         {"faltan registros horarios en ", "externos.txt: tiene 2231 y se necesitan 2232 (3 espacios por 744 horas",
          "falta el de mes 1, d\xC3\xAD" "a 31, hora 24, la hora 744 del c\xC3\xA1lculo del espacio \"Cocina\""}},
        {"externos_de_mas", [&](Caso& c) { externos(c).push_back("2 1 1 0"); },
         {"externos.txt, l\xC3\xADnea 2233: registro de m\xC3\xA1s"}},
        // More fields than the command line has: a tenth one, or a comma
        // inside a path, would be dropped or shift the rest, and no field
        // is sure enough to delete by.
        {"diez_campos",
         [&](Caso& c) {
             externos(c);
             c.campos = [](std::vector<std::string>& v) { v.insert(v.end() - 1, ""); };
         },
         {"La l\xC3\xADnea de \xC3\xB3rdenes tiene 10 campos separados por comas y Quarvel lee 9 como m\xC3\xA1ximo",
          ". No se ha borrado ni escrito ning\xC3\xBAn fichero. Uso: "},
         0, true},
        {"ruta_con_coma",
         [&](Caso& c) {
             externos(c);
             c.campos = [&c](std::vector<std::string>& v) {
                 fs::rename(v.back(), c.dir + "externos,1.txt");
                 v.back() = c.dir + "externos,1.txt";
             };
         },
         {"externos,1.txt lleva \xC2\xAB,\xC2\xBB y la l\xC3\xADnea de \xC3\xB3rdenes tiene 10 campos separados por comas",
          "una coma dentro de una ruta la parte en dos campos"},
         0, true},
        // Runs that fail before they start: the results of an earlier run
        // are gone all the same.
        {"clima_campo_vacio", [](Caso& c) { c.campos = [](std::vector<std::string>& v) { v[1].clear(); }; },
         {"Falta el argumento 2 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de clima)"}},
        {"tablas_campo_vacio", [](Caso& c) { c.campos = [](std::vector<std::string>& v) { v[4].clear(); }; },
         {"Falta el argumento 5 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de tablas de la biblioteca)"}},
        {"sin_memoria_al_arrancar", [](Caso& c) { c.memoriaKB = 10000; },
         {"No hay memoria suficiente para el c\xC3\xA1lculo"}},
        // Results the disk does not take whole: none of the run's results
        // stays behind, the whole ones neither.
        {"resultados_disco_lleno", [](Caso& c) { Caso::Lleno(c.dir + "casa.res.tmp"); },
         {"Error al escribir el fichero de resultados: ", "casa.res.tmp"}},
        {"resumen_disco_lleno",
         [](Caso& c) {
             // A month's run: every file but the zone summary (some 860 kB,
             // whatever the run's length) stays below the disk's room.
             c.Cambiar("NUM-HORAS = 8760", "NUM-HORAS = 744");
             c.ficheroBytes = 512 * 1024;
         },
         {"Error al escribir el fichero: ", "ResumenRCC_casa.bin"}},
        // Placement words the readers do not know, and vertices the polygon
        // does not have: the element or the space would stand on a guess.
        {"techo_location_desconocida",
         [&](Caso& c) { c.Cambiar(techoEstar + "   LOCATION = TOP\n", techoEstar + "   LOCATION = BANANA\n"); },
         {"Valor no v\xC3\xA1lido en LOCATION (", "casa.inp, ROOF \"Estar techo\"): \"BANANA\" (se espera TOP, BOTTOM o "
                                                 "SPACE-V seguido del n\xC3\xBAmero de un v\xC3\xA9rtice"}},
        {"muro_location_desconocida",
         [](Caso& c) {
             c.Cambiar("   LOCATION = SPACE-V3\n   ..\n\n\"Ventana estar norte\"",
                       "   LOCATION = BANANA\n   ..\n\n\"Ventana estar norte\"");
         },
         {"casa.inp, EXTERIOR-WALL \"Estar norte\"): \"BANANA\" (se espera TOP, BOTTOM o SPACE-V"}},
        {"espacio_vertice_inexistente",
         [](Caso& c) { c.Cambiar("   LOCATION = FLOOR-V1\n   Y = 3\n", "   LOCATION = FLOOR-V9\n   Y = 3\n"); },
         {"Valor no v\xC3\xA1lido en LOCATION (", "casa.inp, SPACE \"Estar\"): \"FLOOR-V9\": el pol\xC3\xADgono "
                                                 "\"P-planta\" de la planta \"Planta baja\" no tiene el v\xC3\xA9rtice V9 "
                                                 "(tiene 4 v\xC3\xA9rtices)"}},
        {"espacio_location_desconocida",
         [](Caso& c) { c.Cambiar("   LOCATION = FLOOR-V1\n   Y = 3\n", "   LOCATION = FLOOR-V\n   Y = 3\n"); },
         {"casa.inp, SPACE \"Estar\"): \"FLOOR-V\" (se espera FLOOR-SPACE o FLOOR-V seguido del n\xC3\xBAmero de un "
          "v\xC3\xA9rtice del pol\xC3\xADgono de la planta)"}},
        // An interior wall parts its space from another.
        {"tabique_junto_a_su_espacio",
         [](Caso& c) {
             c.Cambiar("   NEXT-TO = \"Cocina\"\n   ..\n\n\"Estar-dormitorio\"",
                       "   NEXT-TO = \"Estar\"\n   ..\n\n\"Estar-dormitorio\"");
         },
         {"Cerramiento interior mal definido en NEXT-TO (", "casa.inp, l\xC3\xADnea " +
          std::to_string(LineaDe(ejemplo, "   NEXT-TO = \"Cocina\"\n   ..\n\n\"Estar-dormitorio\"")) +
          ", INTERIOR-WALL \"Estar-cocina\"): \"Estar\" es el espacio \"Estar\" del propio muro"}},
        // Lists longer than their object needs, and the short one said so.
        {"espesores_de_mas",
         [&](Caso& c) { c.Cambiar(espesores, "THICKNESS = ( 0.12, 0.01, 0.03, 0.025, 0.08, 0.015, 0.02 )"); },
         {"Lista demasiado larga en THICKNESS (", "casa.inp, LAYERS \"Capas muro exterior\"): tiene 7 espesores y "
                                                  "MATERIAL 6 capas; sobra el valor 0.02"}},
        {"espesores_de_menos", [&](Caso& c) { c.Cambiar(espesores, "THICKNESS = ( 0.12, 0.01, 0.03, 0.025, 0.08 )"); },
         {"Lista demasiado corta en THICKNESS (", "tiene 5 espesores y MATERIAL 6 capas; falta el de la capa 6 "
                                                  "(MATERIAL \"Revoque de cal y arena\")"}},
        {"vertice_con_altura",
         [&](Caso& c) { c.Cambiar(polEstar, "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 5, 1 )\n   V4 = ( 0, 5 )\n"); },
         {"casa.inp, l\xC3\xADnea", "POLYGON \"P-estar\": V3: la lista tiene 3 valores y debe tener 2, las coordenadas x, y"}},
        {"horizonte_de_tres_sectores",
         [](Caso& c) { c.Cambiar("SKYLINE-L = ( 12, 12, 12, 12 )", "SKYLINE-L = ( 12, 12, 12 )"); },
         {"WINDOW \"Ventana estar oeste\": SKYLINE-L: la lista tiene 3 valores y debe tener 4"}},
        // A decimal comma in a list, and a name that no object carries.
        {"espesor_con_coma_decimal",
         [&](Caso& c) { c.Cambiar(espesores, "THICKNESS = ( 0.12, 0.01, 0,03, 0.025, 0.08, 0.015 )"); },
         {"casa.inp, l\xC3\xADnea", "LAYERS \"Capas muro exterior\": THICKNESS: \"0,03\": en una lista la ',' separa los "
                                     "valores y la marca decimal es '.' (escriba 0.03"}},
        {"construccion_inexistente",
         [](Caso& c) {
             c.Cambiar("   CONSTRUCTION = \"Muro exterior\"\n   LOCATION = SPACE-V3\n",
                       "   CONSTRUCTION = \"Muro inexistente\"\n   LOCATION = SPACE-V3\n");
         },
         {"No se encuentra: \"Muro inexistente\" en CONSTRUCTION (",
          "casa.inp, l\xC3\xADnea " +
              std::to_string(LineaDe(ejemplo, "   CONSTRUCTION = \"Muro exterior\"\n   LOCATION = SPACE-V3\n")) +
              ", EXTERIOR-WALL \"Estar norte\"): no hay ning\xC3\xBAn CONSTRUCTION con ese nombre"}},
        // ---- Values that cannot be, geometry read the wrong way, and
        // messages that named nothing.
        // A schedule's values are what uses them: a set point, a fraction,
        // a multiplier of a gain the keyword itself bounds.
        {"consigna_enorme",
         [](Caso& c) { c.CambiarBiblioteca("BDCatalogo.bdc", "VALUES = ( 17, 17, 17", "VALUES = ( 1e30, 17, 17"); },
         {"Valor imposible en el schedule \"UY-Res-Calefaccion\" de HEAT-TEMP-SCH (",
          "BDCatalogo.bdc, SYSTEM-CONDITIONS \"Residencial.UY\"): 1e+30 \xC2\xB0" "C a la hora 1 del c\xC3\xA1lculo "
          "(DAY-SCHEDULE-PD \"UY-Dia-Res-Calefaccion\", 1 de enero, 0 h); una consigna de temperatura debe ser "
          "mayor que -273.15 y hasta 10000 \xC2\xB0" "C"}},
        // A set point may switch its system off (-99, 999), never be below
        // absolute zero or other than a number: a day schedule of the deck
        // in place of the catalogue's.
        {"consigna_bajo_el_cero_absoluto",
         [&](Caso& c) { c.deck += diaDeck("UY-Dia-Res-Calefaccion", "-300, 20"); },
         {"Valor imposible en el schedule \"UY-Res-Calefaccion\" de HEAT-TEMP-SCH (",
          "SYSTEM-CONDITIONS \"Residencial.UY\"): -300 \xC2\xB0" "C a la hora 1 del c\xC3\xA1lculo (DAY-SCHEDULE-PD "
          "\"UY-Dia-Res-Calefaccion\", 1 de enero, 0 h); una consigna de temperatura debe ser mayor que -273.15"}},
        {"consigna_nan", [&](Caso& c) { c.deck += diaDeck("UY-Dia-Res-Refrigeracion", "nan, 25"); },
         {"Valor no num\xC3\xA9rico en la lista VALUES (", "casa.inp, l\xC3\xADnea " + std::to_string(lineaDiaDeck + 1) +
                                                    ", DAY-SCHEDULE-PD \"UY-Dia-Res-Refrigeracion\"): \"nan\""}},
        {"consigna_inf", [&](Caso& c) { c.deck += diaDeck("UY-Dia-Res-Refrigeracion", "25, inf"); },
         {"Valor no num\xC3\xA9rico en la lista VALUES (", "DAY-SCHEDULE-PD \"UY-Dia-Res-Refrigeracion\"): \"inf\""}},
        {"consigna_desborda", [&](Caso& c) { c.deck += diaDeck("UY-Dia-Res-Refrigeracion", "1e999, 25"); },
         {"N\xC3\xBAmero fuera de rango en la lista VALUES (", "DAY-SCHEDULE-PD \"UY-Dia-Res-Refrigeracion\"): "
                                                              "\"1e999\""}},
        {"ganancia_enorme",
         [](Caso& c) {
             c.CambiarBiblioteca("BDCatalogo.bdc", "VALUES = ( 4.4, 4.4, 4.4, 4.4, 4.4, 4.4, 4.4, 3.8",
                                 "VALUES = ( 4.4, 4.4, 4.4, 4.4, 4.4, 4.4, 4.4, 3e8");
         },
         {"Valor imposible en el schedule \"UY-Res-Ganancia\" de EQUIP-SCHEDULE (",
          "SPACE-CONDITIONS \"Residencial.UY\"): 3e+08 a la hora 8 del c\xC3\xA1lculo", "un multiplicador debe estar "
          "entre 0 y 1000 (por 1 da 1000 W/m\xC2\xB2 como m\xC3\xA1ximo)"}},
        {"horario_negativo",
         [](Caso& c) { c.CambiarBiblioteca("BDCatalogo.bdc", "( 1, 1, 1, 1, 1, 1", "( -1, 1, 1, 1, 1, 1"); },
         {"Valor imposible en el schedule \"UY-Uno\" de INF-SCHEDULE (", "SPACE-CONDITIONS \"Residencial.UY\"): -1 a la "
          "hora 1 del c\xC3\xA1lculo (DAY-SCHEDULE-PD \"UY-Dia-Uno\", 1 de enero, 0 h); un multiplicador no puede ser "
          "menor que 0"}},
        {"sombra_de_ventana_fuera_de_fraccion",
         [&](Caso& c) {
             c.Cambiar(ventanaCocina, ventanaCocina + "   SHADING-SCH = \"UY-Consigna-20\"\n   CONDUCT-SCH = \"UY-Uno\"\n");
         },
         {"Valor imposible en el schedule \"UY-Consigna-20\" de SHADING-SCH (", "casa.inp, WINDOW \"Ventana cocina\"): 20 "
                                                                             "a la hora 1 del c\xC3\xA1lculo",
          "una fracci\xC3\xB3n debe estar entre 0 y 1"}},
        // An empty season list is no season, not the default months.
        {"periodo_refrigeracion_vacio", [](Caso& c) { c.Cambiar("COOLING-PERIOD = ( 1, 2, 12 )", "COOLING-PERIOD = ( )"); },
         {"casa.inp, l\xC3\xADnea 9: COOLING-PERIOD: la lista tiene 0 valores y debe tener 1 como m\xC3\xADnimo, los meses "
          "(1 a 12; un 0 solo, ning\xC3\xBAn mes)"}},
        // The defaults file's films and coefficients feed every run.
        {"defectos_hcext_negativo", [](Caso& c) { c.CambiarBiblioteca("defectos.inp", "HCEXT = 20", "HCEXT = -20"); },
         {"defectos.inp, l\xC3\xADnea 5: HCEXT = -20: valor imposible (debe ser mayor que 0 y hasta 1000)"}},
        {"defectos_emisividad", [](Caso& c) { c.CambiarBiblioteca("defectos.inp", "EMISIVIDAD = 0.9", "EMISIVIDAD = 9"); },
         {"defectos.inp, l\xC3\xADnea", "EMISIVIDAD = 9: valor imposible (debe estar entre 0 y 1)"}},
        // The zonal air of the defaults is in kelvin, and said so.
        {"defectos_aire_en_celsius",
         [](Caso& c) { c.CambiarBiblioteca("defectos.inp", "AIR-TEMPERATURE = 293.15", "AIR-TEMPERATURE = 20.0"); },
         {"defectos.inp, l\xC3\xADnea", "AIR-TEMPERATURE = 20.0: valor imposible (debe estar entre 183.15 y 373.15 K; "
                                        "la temperatura del aire del modelo zonal se escribe en kelvin"}},
        // Layers the conduction model cannot resolve: no heat capacity
        // worth the name for their conductance.
        {"capa_de_un_nanometro",
         [&](Caso& c) { c.Cambiar(espesores, "THICKNESS = ( 0.12, 0.01, 1e-9, 0.025, 0.08, 0.015 )"); },
         {"Capa que el modelo de conducci\xC3\xB3n no puede resolver en el muro \"Estar norte\": la capa 3 (MATERIAL "
          "\"Poliestireno expandido\": THICKNESS = 1e-09 m, CONDUCTIVITY = 0.037, DENSITY = 20, SPECIFIC-HEAT = 1450)",
          "escr\xC3\xAD" "bala como material RESISTANCE (e/k = 2.7027e-08 m\xC2\xB2K/W)", "casa.inp, LAYERS \"Capas muro "
          "exterior\")"}},
        {"material_sin_capacidad",
         [](Caso& c) {
             c.Cambiar("\"Poliestireno expandido\",", "\"Sin masa\",");
             c.deck += "\n\"Sin masa\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.04\n   DENSITY = 1e-9\n"
                       "   SPECIFIC-HEAT = 1e-9\n   ..\n";
         },
         {"en el muro \"Estar norte\": la capa 3 (MATERIAL \"Sin masa\": THICKNESS = 0.03 m, CONDUCTIVITY = 0.04, "
          "DENSITY = 1e-09, SPECIFIC-HEAT = 1e-09) apenas almacena calor", "casa.inp, MATERIAL \"Sin masa\")"}},
        // A space polygon written clockwise puts every wall's outside into
        // the room.
        {"poligono_en_sentido_horario",
         [](Caso& c) {
             c.Cambiar("\"P-cocina\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 10, 0 )\n   V3 = ( 10, 3 )\n   V4 = ( 0, 3 )",
                       "\"P-cocina\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 0, 3 )\n   V3 = ( 10, 3 )\n   V4 = ( 10, 0 )");
         },
         {"El pol\xC3\xADgono \"P-cocina\" del espacio \"Cocina\" est\xC3\xA1 escrito en el sentido de las agujas del reloj (",
          "casa.inp, POLYGON \"P-cocina\"): visto desde arriba sus v\xC3\xA9rtices deben ir en sentido contrario"}},
        // A window after its SPACE and before any wall of it has no wall:
        // the previous space's roof is not its own.
        {"ventana_antes_de_su_muro",
         [](Caso& c) {
             c.Cambiar("   ..\n\n\"Cocina sur\" = EXTERIOR-WALL",
                       "   ..\n\n\"Ventana suelta\" = WINDOW\n   GLASS-TYPE = \"Doble vidriado\"\n   X = 1\n   Y = 1\n"
                       "   WIDTH = 1\n   HEIGHT = 1\n   ..\n\n\"Cocina sur\" = EXTERIOR-WALL");
         },
         {"La ventana \"Ventana suelta\" (", "casa.inp, WINDOW \"Ventana suelta\") sigue al espacio \"Cocina\" antes de "
                                            "cualquier muro suyo"}},
        // A name of a megabyte is shown cut short, in the check's messages
        // and the engine's.
        {"nombre_de_un_mega_desconocido",
         [&](Caso& c) { c.Cambiar(ventanaCocina, "\"" + nombreLargo + "\" = WINDOW\n   FOO-BAR = 7\n"); },
         {"WINDOW \"" + nombreLargo.substr(0, 100) + "...\": palabra clave desconocida FOO-BAR"},
         2000},
        {"nombre_de_un_mega_en_el_motor",
         [&](Caso& c) {
             c.Cambiar("   ..\n\n\"Cocina sur\" = EXTERIOR-WALL",
                       "   ..\n\n\"" + nombreLargo + "\" = WINDOW\n   GLASS-TYPE = \"Doble vidriado\"\n   X = 1\n   Y = 1\n"
                       "   WIDTH = 1\n   HEIGHT = 1\n   ..\n\n\"Cocina sur\" = EXTERIOR-WALL");
         },
         {"La ventana \"" + nombreLargo.substr(0, 100) + "...\" (", "casa.inp, WINDOW \"" + nombreLargo.substr(0, 100) +
                                                                   "...\") sigue al espacio \"Cocina\""},
         2000},
        // TIME-STEP: what it must be, with the file, its line and the value,
        // and the nearest step allowed as a suggestion, never taken.
        {"paso_cero", [&](Caso& c) { c.Cambiar("TIME-STEP = 3600", "TIME-STEP = 0"); },
         {"casa.inp, l\xC3\xADnea " + std::to_string(LineaDe(ejemplo, "TIME-STEP = 3600")) +
          ": TIME-STEP = 0: el paso de tiempo debe estar entre 1 y 3600 s; los pasos que se usan dividen la hora en un "
          "n\xC3\xBAmero entero de pasos (3600, 1800, 1200, 900, \xE2\x80\xA6, 2 o 1 s), y un valor entre 1 y 3600 se "
          "lleva al m\xC3\xA1s cercano de ellos; el permitido m\xC3\xA1s cercano a 0 es 1 s"}},
        {"paso_negativo", [](Caso& c) { c.Cambiar("TIME-STEP = 3600", "TIME-STEP = -60"); },
         {"TIME-STEP = -60: el paso de tiempo debe estar entre 1 y 3600 s", "cercano a -60 es 1 s"}},
        {"paso_enorme", [](Caso& c) { c.Cambiar("TIME-STEP = 3600", "TIME-STEP = 1e9"); },
         {"TIME-STEP = 1e+09: el paso de tiempo debe estar entre 1 y 3600 s", "cercano a 1e+09 es 3600 s"}},
        // NUM-HORAS: its range, at its line; 0 is not a run of no hours
        // nor one past the year's end.
        {"horas_cero", [&](Caso& c) { c.Cambiar("NUM-HORAS = 8760", "NUM-HORAS = 0"); },
         {"casa.inp, l\xC3\xADnea " + std::to_string(LineaDe(ejemplo, "NUM-HORAS = 8760")) +
          ": NUM-HORAS = 0 fuera de rango: debe estar entre 1 y 8760 (el c\xC3\xA1lculo tiene al menos una hora y no "
          "pasa del fin del a\xC3\xB1o, que tiene 8760)"}},
        {"horas_enormes", [&](Caso& c) { c.Cambiar("NUM-HORAS = 8760", "NUM-HORAS = 99999999999"); },
         {"casa.inp, l\xC3\xADnea " + std::to_string(LineaDe(ejemplo, "NUM-HORAS = 8760")) +
          ": NUM-HORAS = 99999999999 fuera de rango: debe estar entre 1 y 8760 (el c\xC3\xA1lculo tiene al menos una "
          "hora y no pasa del fin del a\xC3\xB1o, que tiene 8760)"}},
        // A number nearer zero than any double is told so, and one beyond
        // any double is told its bounds, whatever the exponent's sign.
        {"latitud_cerca_de_cero", [](Caso& c) { c.Cambiar("LATITUDE = -34.9", "LATITUDE = 1e-400"); },
         {"N\xC3\xBAmero fuera de rango en LATITUDE (", "casa.inp, l\xC3\xADnea", "\"1e-400\"" + cercaDeCero}},
        {"latitud_diminuta_sin_exponente", [&](Caso& c) { c.Cambiar("LATITUDE = -34.9", "LATITUDE = " + diminuto); },
         {"N\xC3\xBAmero fuera de rango en LATITUDE (", "casa.inp, l\xC3\xADnea",
          "\"" + diminuto.substr(0, 40) + "...\"" + cercaDeCero}},
        {"latitud_enorme_de_exponente_negativo", [&](Caso& c) { c.Cambiar("LATITUDE = -34.9", "LATITUDE = " + enorme); },
         {"LATITUDE = " + enorme.substr(0, 40) + "...: valor imposible (debe estar entre -90 y 90)"}},
        // A scratch or results folder that is missing is named as a folder;
        // one relative to where the engine was started, from the root.
        {"carpeta_temporal_relativa",
         [](Caso& c) { c.campos = [](std::vector<std::string>& v) { v[5] = "./no_existe_rechazo/marca.txt"; }; },
         {"(no existe la carpeta " + (fs::current_path() / "no_existe_rechazo/").string() + ")"}},
        {"sin_carpeta_temporal", [](Caso& c) { fs::remove_all(c.dir + "Temporal"); },
         {"Error al abrir fichero de escritura: ", "Temporal/TBL.TBL (no existe la carpeta ", "Temporal/)"}},
        // A period's end that is no day of its month.
        {"dia_30_de_febrero",
         [](Caso& c) {
             c.CambiarBiblioteca("BDCatalogo.bdc", "MONTH = ( 2, 11, 12 )\n   DAY = ( 28,", "MONTH = ( 2, 11, 12 )\n   DAY = ( 30,");
         },
         {"Error leyendo d\xC3\xAD" "as en schedule anual \"UY-Temporada\": DAY = 30: el d\xC3\xAD" "a 30 de febrero no existe (el "
          "per\xC3\xADodo 1 termina en el mes 2, que tiene 28 d\xC3\xAD" "as) en DAY (",
          "BDCatalogo.bdc, l\xC3\xADnea " + std::to_string(LineaDe(LeerFicheroEntero(kBin + "/Libreria/Ostrel/BDCatalogo.bdc"),
                                                                   "MONTH = ( 2, 11, 12 )") + 1) +
              ", SCHEDULE-PD \"UY-Temporada\")"}},
        {"defectos_vacio",
         [](Caso& c) {
             const std::string todo = LeerFicheroEntero(c.biblioteca + "defectos.inp");
             c.CambiarBiblioteca("defectos.inp", todo, "");
         },
         {"Error en el fichero defectos.inp: el fichero est\xC3\xA1 vac\xC3\xADo y debe dar los valores por defecto",
          "Lib/defectos.inp)"}},
        // The catalogue is named in its own errors.
        {"catalogo_capa_sin_espesor",
         [](Caso& c) {
             c.CambiarBiblioteca("BDCatalogo.bdc", "THICKNESS = ( 0.015, 0.08, 0.015 )", "THICKNESS = ( 0.015, 0, 0.015 )");
         },
         {"la capa 2 (MATERIAL \"Ladrillo ceramico hueco\") tiene THICKNESS = 0; debe ser >0 (",
          "Lib/BDCatalogo.bdc, LAYERS \"Capas tabique de ladrillo hueco\")"}},
        {"catalogo_conductividad_cero",
         [](Caso& c) {
             c.CambiarBiblioteca("BDCatalogo.bdc", "CONDUCTIVITY              = 0.991", "CONDUCTIVITY              = 0");
         },
         {"CONDUCTIVITY no v\xC3\xA1lida en MATERIAL: \"Ladrillo ceramico macizo\"",
          "Lib/BDCatalogo.bdc, MATERIAL \"Ladrillo ceramico macizo\")"}},
        // Polygons, and a building without a conditioned space, name the
        // deck.
        {"poligono_de_dos_nodos",
         [&](Caso& c) { c.Cambiar(polEstar, "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n"); },
         {"El pol\xC3\xADgono \"P-estar\" del espacio \"Estar\" (", lineaPolEstar +
          ", POLYGON \"P-estar\") no es v\xC3\xA1lido: Deben tener m\xC3\xA1s de dos nodos (este tiene 2 nodos)"}},
        {"poligono_de_un_nodo", [&](Caso& c) { c.Cambiar(polEstar, "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n"); },
         {"El pol\xC3\xADgono \"P-estar\" del espacio \"Estar\" (", lineaPolEstar +
          ", POLYGON \"P-estar\") no es v\xC3\xA1lido: Deben tener m\xC3\xA1s de dos nodos (este tiene 1 nodo)"}},
        // A roof's own polygon, written after the last line of the example.
        {"poligono_propio_de_un_nodo",
         [&](Caso& c) {
             c.Cambiar(techoEstar, techoEstar + "   POLYGON = \"P-techo\"\n");
             c.deck += "\n\"P-techo\" = POLYGON\n   V1 = ( 0, 0 )\n   ..\n";
         },
         {"El pol\xC3\xADgono \"P-techo\" del elemento \"Estar techo\" (",
          "casa.inp, l\xC3\xADnea " + std::to_string(std::count(ejemplo.begin(), ejemplo.end(), '\n') + 3) +
              ", POLYGON \"P-techo\") no es v\xC3\xA1lido: Deben tener m\xC3\xA1s de dos nodos (este tiene 1 nodo)"}},
        // The floor's polygon gives its spaces the edge they stand on.
        {"planta_de_un_nodo", [&](Caso& c) { c.Cambiar(polPlanta, "\"P-planta\" = POLYGON\n   V1 = ( 0, 0 )\n"); },
         {"El pol\xC3\xADgono \"P-planta\" de la planta \"Planta baja\" (", lineaPolPlanta +
          ", POLYGON \"P-planta\") no es v\xC3\xA1lido: debe tener al menos dos nodos, que den la arista sobre la que se "
          "colocan sus espacios (este tiene 1 nodo)"}},
        {"planta_sin_nodos", [&](Caso& c) { c.Cambiar(polPlanta, "\"P-planta\" = POLYGON\n"); },
         {lineaPolPlanta + ", POLYGON \"P-planta\") no es v\xC3\xA1lido: debe tener al menos dos nodos",
          "(este tiene 0 nodos)"}},
        {"planta_arista_sin_longitud",
         [&](Caso& c) {
             c.Cambiar(polPlanta, "\"P-planta\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 0, 0 )\n   V3 = ( 10, 8 )\n"
                                  "   V4 = ( 0, 8 )\n");
         },
         {"El espacio \"Estar\" (", "casa.inp, l\xC3\xADnea " + std::to_string(LineaDe(ejemplo, "\"Estar\" = SPACE")) +
          ", SPACE \"Estar\") se apoya en la arista del v\xC3\xA9rtice V1 al V2 del pol\xC3\xADgono \"P-planta\" de la "
          "planta \"Planta baja\" (", lineaPolPlanta + ", POLYGON \"P-planta\"), y esos dos v\xC3\xA9rtices coinciden"}},
        {"poligono_nodos_repetidos",
         [&](Caso& c) { c.Cambiar(polEstar, "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 5 )\n   V4 = ( 6, 5 )\n"); },
         {"El pol\xC3\xADgono \"P-estar\" del espacio \"Estar\" (", lineaPolEstar +
          ", POLYGON \"P-estar\") no es v\xC3\xA1lido: No se pueden repetir nodos (los v\xC3\xA9rtices 3 y 4 coinciden)"}},
        {"sin_espacios_acondicionados",
         [](Caso& c) {
             for (int i = 0; i < 3; ++i)
                 c.Cambiar("   SPACE-CONDITIONS = \"Residencial.UY\"\n   SYSTEM",
                           "   SPACE-CONDITIONS = \"Residencial.UY\"\n   TYPE = UNHABITED\n   SYSTEM");
         },
         {"No existen espacios acondicionados en el edificio (", "casa.inp)"}},
        // A weather file without its site line.
        {"clima_sin_linea_2", [](Caso& c) { c.clima.erase(c.clima.begin() + 1); },
         {"Fichero de clima sin la l\xC3\xADnea 2 de la cabecera (latitud, longitud y altitud): ",
          "clima.MET2: la l\xC3\xADnea 2 tiene los 14 valores de un registro horario"}},
    };

    for (size_t n = GetParam(); n < std::size(filas); n += kPartes) {
        const Fila& f = filas[n];
        SCOPED_TRACE(f.nombre);
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer reserves more address space than any limit.
        if (std::string(f.nombre).rfind("sin_memoria", 0) == 0) continue;
#endif
        if (std::string(f.nombre).find("disco_lleno") != std::string::npos && access("/dev/full", W_OK) != 0) continue;
        Caso c;
        c.dir = CarpetaTemporal(std::string("rechazo_") + f.nombre);
        c.deck = ejemplo;
        c.clima = zonaC;
        c.titulados = c.dir + "casa.sal";
        fs::create_directories(c.dir + "Temporal");
        f.preparar(c);
        std::ofstream(c.dir + "casa.inp", std::ios::binary) << c.deck;
        {
            std::ofstream clima(c.dir + "clima.MET2", std::ios::binary);
            for (const std::string& l : c.clima) clima << l << "\n";
        }
        std::vector<std::string> campos = {c.dir + "casa.inp", c.dir + "clima.MET2", "", c.titulados,
                                           c.biblioteca + "tablas(ccte).dat", c.dir + "Temporal/marca.txt"};
        if (!c.externos.empty()) {
            std::ofstream externos(c.dir + "externos.txt", std::ios::binary);
            for (const std::string& l : c.externos) externos << l << "\n";
            campos.insert(campos.end(), {"", "", c.dir + "externos.txt"});
        }
        if (c.campos) c.campos(campos);
        // The results of an earlier run must not outlive a failed one (a
        // row's full disk stays where it stands).
        for (const char* viejo : {"casa.res", "ResumenRCC_casa.bin"})
            if (fs::symlink_status(c.dir + viejo).type() == fs::file_type::not_found)
                std::ofstream(c.dir + viejo) << "resultados de un calculo anterior\n";
        const SalidaProceso s = EjecutarQuarvel(Linea(campos), c.memoriaKB, c.ficheroBytes);
        // The console's text, at most its first 4000 bytes, for a failure.
        const std::string texto = s.texto.substr(0, 4000);
        EXPECT_EQ(s.estado, 3) << texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: "), std::string::npos) << texto;
        for (const std::string& k : f.claves) {
            EXPECT_NE(s.texto.find(k), std::string::npos) << k.substr(0, 400) << "\n" << texto;
        }
        if (f.salidaMaxima > 0) {
            EXPECT_LE(s.texto.size(), f.salidaMaxima);
        }
        EXPECT_EQ(s.texto.find("Fin de los calculos"), std::string::npos) << texto;
        // Whatever a file holds, no control character of it reaches the
        // console (a bell, an escape sequence).
        EXPECT_EQ(s.texto.find_first_of(std::string("\x07\x1B\0", 3)), std::string::npos) << texto;
        // No results file, neither an earlier run's nor one this run began:
        // whole under another name, cut short, or a link to a full disk.
        for (const std::string salida :
             {"casa.res", "ResumenRCC_casa.bin", "casa.res.tmp", "casa.sal", "casa.tbl1", "Ventilacion.res"}) {
            if (f.anterioresQuedan && (salida == "casa.res" || salida == "ResumenRCC_casa.bin"))
                EXPECT_EQ(LeerFicheroEntero(c.dir + salida), "resultados de un calculo anterior\n") << salida;
            else
                EXPECT_EQ(fs::symlink_status(c.dir + salida).type(), fs::file_type::not_found) << salida;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EntradaRechazada, TablaDeRechazos, ::testing::Range<size_t>(0, kPartes));

// The same deck with nothing wrong runs to its end: each fault above is the
// only thing that stops it.
TEST(EntradaRechazada, ElEjemploSinCambiosLlegaAlFin) {
    const std::string dir = CarpetaTemporal("rechazo_ninguno");
    fs::create_directories(dir + "Temporal");
    fs::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", dir + "casa.inp");
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," +
                                            dir + "casa.sal," + kBin + "/Libreria/Ostrel/tablas(ccte).dat," + dir +
                                            "Temporal/marca.txt");
    EXPECT_EQ(s.estado, 0) << s.texto;
    EXPECT_TRUE(fs::exists(dir + "casa.res"));
}

// Harmless spellings are read as what they say: a tab before the '=' of a
// space's POLYGON (the tabs elsewhere always were), a number longer than 40
// characters, capacities written with the other sign, a floor's polygon of
// the one edge its spaces stand on, and one with an edge of no length that
// no space stands on. Each run gives the example's own results.
TEST(EntradaRechazada, EscriturasInofensivasDanLasDemandasDelEjemplo) {
    const std::string ejemplo = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const std::pair<const char*, std::pair<std::string, std::string>> casos[] = {
        {"ejemplo", {"", ""}},
        {"tabulador", {"   POLYGON = \"P-estar\"", "   POLYGON\t= \"P-estar\""}},
        {"numero_largo", {"   HEIGHT = 2.6\n   SPACE-CONDITIONS", "   HEIGHT = 2.60000000000000000000000000000000000000000\n"
                                                                   "   SPACE-CONDITIONS"}},
        // The capacities with the other sign, as decks that write heating
        // as a negative load have them: their magnitudes hold the set points.
        {"potencias_con_el_otro_signo",
         {"",
          "\n\"Residencial.UY\" = SYSTEM-CONDITIONS\n   SEASON-SCH = \"UY-Temporada\"\n   HEAT-TEMP-SCH = "
          "\"UY-Res-Calefaccion\"\n   COOL-TEMP-SCH = \"UY-Res-Refrigeracion\"\n   FAN-SCHEDULE = \"UY-Uno\"\n"
          "   HEATING-SCHEDULE = \"UY-Uno\"\n   COOLING-SCHEDULE = \"UY-Uno\"\n   MAX-HEAT-RATE = -1000000\n"
          "   MAX-COOL-RATE = 1000000\n   ..\n"}},
        {"planta_de_dos_vertices",
         {"   V3 = ( 10, 8 )\n   V4 = ( 0, 8 )\n   ..\n\n\"P-estar\"", "   ..\n\n\"P-estar\""}},
        {"planta_con_una_arista_sin_longitud_que_nadie_usa",
         {"   V3 = ( 10, 8 )\n   V4 = ( 0, 8 )\n   ..\n\n\"P-estar\"",
          "   V3 = ( 10, 8 )\n   V4 = ( 10, 8 )\n   ..\n\n\"P-estar\""}},
    };
    std::string referencia;
    for (const auto& [nombre, cambio] : casos) {
        SCOPED_TRACE(nombre);
        const std::string dir = CarpetaTemporal(std::string("inofensivo_") + nombre);
        fs::create_directories(dir + "Temporal");
        std::string deck = ejemplo;
        if (!cambio.first.empty()) {
            const size_t p = deck.find(cambio.first);
            ASSERT_NE(p, std::string::npos) << cambio.first;
            deck.replace(p, cambio.first.size(), cambio.second);
        } else {
            deck += cambio.second;  // an object after the deck's last
        }
        std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
        const SalidaProceso s = EjecutarQuarvel(Linea({dir + "casa.inp", kBin + "/Libreria/Meteorologia/ZONA_C.MET2", "",
                                                       dir + "casa.sal", kBin + "/Libreria/Ostrel/tablas(ccte).dat",
                                                       dir + "Temporal/marca.txt"}));
        ASSERT_EQ(s.estado, 0) << s.texto;
        const std::string res = LeerFicheroEntero(dir + "casa.res");
        ASSERT_FALSE(res.empty());
        if (referencia.empty())
            referencia = res;
        else
            EXPECT_EQ(res, referencia);
    }
}

// Set points that switch a system off, as stored decks write them: the
// example's heating set back to -99 °C in the night hours (23 to 7 h) runs
// and loses only the heating of those hours, a little of the 17 °C setback's;
// a cooling set point of 99 or 999 °C cools never, the two alike.
TEST(EntradaRechazada, ConsignasQueApaganElSistemaCorren) {
    const std::string ejemplo = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    // A day schedule of the deck takes the place of the catalogue's of its name.
    auto dia = [](const char* nombre, const std::string& valores) {
        return std::string("\n\"") + nombre + "\" = DAY-SCHEDULE-PD\n   VALUES = ( " + valores + " )\n   ..\n";
    };
    const std::string noche = "-99, -99, -99, -99, -99, -99, -99, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, "
                              "20, 20, 20, -99";
    auto todoElDia = [](const char* v) {
        std::string s = v;
        for (int h = 1; h < 24; ++h) s += ", &D";
        return s;
    };
    struct Demandas {
        std::string res;
        double calefaccion = 0.0, refrigeracion = 0.0;
        std::vector<double> meses;  // heating of each month, kWh/m² (negative)
    };
    auto calcular = [&](const char* nombre, const std::string& anadido) {
        Demandas d;
        const std::string dir = CarpetaTemporal(std::string("consigna_") + nombre);
        fs::create_directories(dir + "Temporal");
        std::ofstream(dir + "casa.inp", std::ios::binary) << ejemplo + anadido;
        const SalidaProceso s = EjecutarQuarvel(Linea({dir + "casa.inp", kBin + "/Libreria/Meteorologia/ZONA_C.MET2", "",
                                                       dir + "casa.sal", kBin + "/Libreria/Ostrel/tablas(ccte).dat",
                                                       dir + "Temporal/marca.txt"}));
        EXPECT_EQ(s.estado, 0) << s.texto;
        d.res = LeerFicheroEntero(dir + "casa.res");
        const std::string anual = "Calefacci\xF3n, Refrigeraci\xF3n anual\n", mensual = "Calefacci\xF3n mensual\n";
        const size_t a = d.res.find(anual), m = d.res.find(mensual);
        if (a == std::string::npos || m == std::string::npos) {
            ADD_FAILURE() << nombre << ": " << d.res;
            return d;
        }
        char coma = 0;
        std::istringstream(d.res.substr(a + anual.size())) >> d.calefaccion >> coma >> d.refrigeracion;
        std::istringstream linea(d.res.substr(m + mensual.size()));
        for (int k = 0; k < 12; ++k) {
            double v = 0.0;
            linea >> v >> coma;
            d.meses.push_back(v);
        }
        return d;
    };
    const Demandas base = calcular("ejemplo", "");
    const Demandas sinNoche = calcular("calefaccion_noche", dia("UY-Dia-Res-Calefaccion", noche));
    const Demandas frio99 = calcular("refrigeracion_99", dia("UY-Dia-Res-Refrigeracion", todoElDia("99")));
    const Demandas frio999 = calcular("refrigeracion_999", dia("UY-Dia-Res-Refrigeracion", todoElDia("999")));
    ASSERT_EQ(sinNoche.meses.size(), 12u);
    ASSERT_EQ(base.meses.size(), 12u);
    // The example heats 51.06 kWh/m² a year; its nights at 17 °C take a
    // small part of it (the walls keep the rooms above 17 °C most nights).
    EXPECT_LT(base.calefaccion, -50.0);
    EXPECT_GT(sinNoche.calefaccion, base.calefaccion);
    EXPECT_LT(sinNoche.calefaccion, 0.97 * base.calefaccion);
    for (int k = 0; k < 12; ++k) EXPECT_GE(sinNoche.meses[k], base.meses[k] - 1e-6) << "mes " << k + 1;
    EXPECT_NEAR(sinNoche.refrigeracion, base.refrigeracion, 1e-3);
    // Never cooled: no cooling, and 99 as 999. The heating stays within
    // 0.1 % (the warmer summer leaves the ground a little warmer).
    EXPECT_GT(base.refrigeracion, 0.5);
    EXPECT_EQ(frio99.refrigeracion, 0.0);
    EXPECT_NEAR(frio99.calefaccion, base.calefaccion, 0.001 * -base.calefaccion);
    EXPECT_EQ(frio99.res, frio999.res);
}

// Reading costs memory in proportion to what the deck holds: the example
// followed by 8 MB of blank lines runs within 150 MB of address space (the
// example alone needs under 60 MB; a reader that kept some 60 MB for each MB
// of blank lines would not) and gives the example's results.
TEST(EntradaRechazada, LasLineasEnBlancoNoCuestanMemoria) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit";
#endif
    std::string resultados[2];
    for (int blancas = 0; blancas < 2; ++blancas) {
        const std::string dir = CarpetaTemporal(blancas ? "rechazo_blancas" : "rechazo_sin_blancas");
        fs::create_directories(dir + "Temporal");
        std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
        if (blancas) deck += std::string(8u << 20, '\n');
        std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
        const SalidaProceso s =
            EjecutarQuarvel("#" + dir + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir + "casa.sal," +
                                kBin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt",
                            150000);
        ASSERT_EQ(s.estado, 0) << s.texto;
        resultados[blancas] = LeerFicheroEntero(dir + "casa.res");
    }
    EXPECT_FALSE(resultados[0].empty());
    EXPECT_EQ(resultados[0], resultados[1]);
}

// A folder where the results file goes is found before the year is
// calculated, not when the finished results take their name: the zones'
// hourly scratch files of the calculation are never begun.
TEST(EntradaRechazada, UnaCarpetaEnLugarDeLosResultadosSeDiceAntesDelCalculo) {
    for (const char* salida : {"casa.res", "casa.res.tmp", "ResumenRCC_casa.bin"}) {
        SCOPED_TRACE(salida);
        const std::string dir = CarpetaTemporal(std::string("rechazo_carpeta_") + salida);
        fs::create_directories(dir + "Temporal");
        fs::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", dir + "casa.inp");
        Caso::Carpeta(dir + salida);
        const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," +
                                                dir + "casa.sal," + kBin + "/Libreria/Ostrel/tablas(ccte).dat," + dir +
                                                "Temporal/marca.txt");
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("No se puede escribir el fichero de resultados " + dir + salida +
                               ": en su lugar hay una carpeta"),
                  std::string::npos)
            << s.texto;
        EXPECT_FALSE(fs::exists(dir + "Temporal/E001.txt"));
        for (const char* otro : {"casa.sal", "casa.tbl1", "Ventilacion.res"}) EXPECT_FALSE(fs::exists(dir + otro)) << otro;
        EXPECT_TRUE(fs::is_directory(dir + salida));
    }
}

// An outside program's results that fit the run are taken, given as the
// ninth field or, with seven, as the seventh, and their demands stand in the
// results: every hour of the year with no demand leaves none to heat or cool.
TEST(EntradaRechazada, ResultadosExternosQueEncajanSeToman) {
    const std::string dir = CarpetaTemporal("rechazo_externos");
    fs::create_directories(dir + "Temporal");
    fs::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", dir + "casa.inp");
    {
        std::ofstream externos(dir + "externos.txt", std::ios::binary);
        for (const std::string& l : ExternosDelEjemplo()) externos << l << "\n";
    }
    const std::vector<std::string> campos = {dir + "casa.inp", kBin + "/Libreria/Meteorologia/ZONA_C.MET2", "",
                                             dir + "casa.sal", kBin + "/Libreria/Ostrel/tablas(ccte).dat",
                                             dir + "Temporal/marca.txt"};
    std::string resultados[2];
    for (const std::vector<std::string>& resto :
         {std::vector<std::string>{"", "", dir + "externos.txt"}, std::vector<std::string>{dir + "externos.txt"}}) {
        std::vector<std::string> todos = campos;
        todos.insert(todos.end(), resto.begin(), resto.end());
        SCOPED_TRACE(todos.size());
        const SalidaProceso s = EjecutarQuarvel(Linea(todos));
        ASSERT_EQ(s.estado, 0) << s.texto;
        resultados[todos.size() == 9 ? 0 : 1] = LeerFicheroEntero(dir + "casa.res");
    }
    EXPECT_EQ(resultados[0], resultados[1]);
    const std::string anual = "Calefacci\xF3n, Refrigeraci\xF3n anual\n";
    const size_t p = resultados[0].find(anual);
    ASSERT_NE(p, std::string::npos) << resultados[0];
    EXPECT_EQ(resultados[0].substr(p + anual.size(), 19), "0.000000, 0.000000\n");
}

TEST(EntradaRechazada, ResultadosExternosDanLaDemandaImpuesta) {
    // 10 W/m² of heating imposed on every space from May to September: each
    // month's heating is its hours × 10 Wh/m², whatever the engine's own
    // components of those hours were (free-floating hours included, whose
    // components balance only to their rounding).
    const std::string dir = CarpetaTemporal("externos_impuestos");
    fs::create_directories(dir + "Temporal");
    fs::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", dir + "casa.inp");
    const double areas[3] = {30.0, 20.0, 30.0};  // Estar, Dormitorio, Cocina
    {
        std::ofstream externos(dir + "externos.txt", std::ios::binary);
        const std::vector<std::string> fechas = ExternosDelEjemplo();
        for (size_t i = 0; i < fechas.size(); ++i) {
            const int mes = std::stoi(fechas[i]);
            const double w = mes >= 5 && mes <= 9 ? -10.0 * areas[i / 8760] : 0.0;
            char btu[32];
            std::snprintf(btu, sizeof btu, "%.6f", w / 0.29307107);
            externos << fechas[i].substr(0, fechas[i].size() - 1) << btu << "\n";
        }
    }
    const SalidaProceso s = EjecutarQuarvel(Linea({dir + "casa.inp", kBin + "/Libreria/Meteorologia/ZONA_C.MET2", "",
                                                   dir + "casa.sal", kBin + "/Libreria/Ostrel/tablas(ccte).dat",
                                                   dir + "Temporal/marca.txt", "", "", dir + "externos.txt"}));
    ASSERT_EQ(s.estado, 0) << s.texto;
    const std::string res = LeerFicheroEntero(dir + "casa.res");
    const std::string titulo = "Calefacci\xF3n mensual\n";
    const size_t p = res.find(titulo);
    ASSERT_NE(p, std::string::npos) << res;
    const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::istringstream linea(res.substr(p + titulo.size(), res.find('\n', p + titulo.size()) - p - titulo.size()));
    for (int m = 1; m <= 12; ++m) {
        std::string v;
        std::getline(linea, v, ',');
        const double esperado = m >= 5 && m <= 9 ? -0.24 * dias[m - 1] : 0.0;
        EXPECT_NEAR(std::stod(v), esperado, 1e-3) << "mes " << m;
    }
}
