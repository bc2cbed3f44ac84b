// Case files that are damaged, odd or not case files at all: each is refused
// with a message naming the file, the space and the field, and the case the
// caller holds is left as it was. Files written in UTF-8 are read as such.
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "Caso.h"
#include "CasoEjemplo.h"
#include "Fatal.h"

using namespace planvik;
using prueba::W;

namespace {

std::string TextoEjemplo() {
    return TextoCaso("MONTEVIDEO", "MONTEVIDEO", prueba::DatosEjemplo(), prueba::EspaciosEjemplo());
}

// The example text with the first `desde` replaced by `hasta`.
std::string Cambiar(std::string t, const std::string& desde, const std::string& hasta) {
    const size_t p = t.find(desde);
    EXPECT_NE(p, std::string::npos) << desde;
    if (p != std::string::npos) t.replace(p, desde.size(), hasta);
    return t;
}

const std::string kLongitud1 = "longitud = ( 16.799999  , 12.000000  , 28.000000  , 28.000000  ) ";

}  // namespace

// Every damaged file is refused with one message that names the file, the
// space and the field; the caller's case is untouched.
TEST(CasoDanado, SeRechazaNombrandoArchivoEspacioYCampo) {
    const std::string t = TextoEjemplo();
    struct Caso {
        const char* nombre;
        std::string texto;
        const char* campo;      // part of the message: the key
        const char* detalle;    // part of the message: why (the form's words where it has them)
        const char* ausente = nullptr;  // a text the message must not hold
    } casos[] = {
        // A list whose ")" is missing ends at its line: it is not read on into the next lines.
        {"sin_cierre", Cambiar(t, kLongitud1, "longitud = ( 16.9  , 13  , 17.3  , 32.5  "), "longitud", ")"},
        {"corta", Cambiar(t, kLongitud1, "longitud = ( 16.9  , 13  , 17.3 ) "), "longitud", "3 valores y el espacio 4 caras"},
        {"orientaciones_cortas", Cambiar(t, "( \"Norte\"  , \"Este\"  , \"Cubierta\"  , \"Suelo\"  )", "( \"Norte\" )"),
         "orientacion", "1 valor y el espacio 4 caras"},
        // More values than faces: a value of no face, or a decimal comma
        // that split one value in two and shifted every later one.
        {"larga", Cambiar(t, kLongitud1, "longitud = ( 16.8 , 12 , 28 , 28 , 5 ) "), "longitud",
         "5 valores y el espacio 4 caras", "coma"},
        {"coma_decimal_en_lista", Cambiar(t, "UMuro = ( 0.850000  , 0.850000", "UMuro = ( 1,5 , 0.850000"), "UMuro",
         "5 valores y el espacio 4 caras (NUMERO_CARAS); en una lista la coma separa valores y no es la coma decimal: "
         "escriba 1.5 en lugar de 1,5"},
        {"coma_decimal_en_porcentaje", Cambiar(t, "porcentajeVentana = ( 35.000000", "porcentajeVentana = ( 35,5"),
         "porcentajeVentana", "escriba 35.5 en lugar de 35,5"},
        {"orientaciones_largas",
         Cambiar(t, "( \"Norte\"  , \"Este\"  , \"Cubierta\"  , \"Suelo\"  )", "( \"Norte\" , \"Este\" , \"Cubierta\" , \"Suelo\" , \"Sur\" )"),
         "orientacion", "5 valores y el espacio 4 caras"},
        {"orientaciones_sin_cierre",
         Cambiar(t, "( \"Norte\"  , \"Este\"  , \"Cubierta\"  , \"Suelo\"  )", "( \"Norte\"  , \"Este\"  , \"Cubierta\"  , \"Suelo\""),
         "orientacion", ")"},
        {"no_numerico", Cambiar(t, "UMuro = ( 0.850000  , 0.850000", "UMuro = ( 0.850000  , abc"), "UMuro",
         "Alg\xFAn U del muro no es un n\xFAmero correcto"},
        {"cara_negativa", Cambiar(t, kLongitud1, "longitud = ( 16.8 , -12 , 28 , 28 ) "), "longitud",
         "La superficie del elemento debe ser positiva"},
        {"suelo_negativo", Cambiar(t, "superficie = 28.000000", "superficie = -28"), "superficie",
         "La superficie del espacio no puede ser tan peque\xF1" "a"},
        {"superficie_texto", Cambiar(t, "superficie = 28.000000", "superficie = abc"), "superficie",
         "La superficie del espacio no es un n\xFAmero correcto"},
        {"superficie_nan", Cambiar(t, "superficie = 28.000000", "superficie = nan"), "superficie",
         "no es un n\xFAmero correcto"},
        {"superficie_con_unidad", Cambiar(t, "superficie = 28.000000", "superficie = 28m2"), "superficie",
         "no es un n\xFAmero correcto"},
        {"porcentaje", Cambiar(t, "porcentajeVentana = ( 35.000000", "porcentajeVentana = ( 135"), "porcentajeVentana",
         "El porcentaje acristalado debe ser menor o igual que 100"},
        {"multiplicador_texto", Cambiar(t, "MULTIPLICADOR = 1 ", "MULTIPLICADOR = dos "), "MULTIPLICADOR",
         "El multiplicador no es un n\xFAmero correcto"},
        {"multiplicador_cero", Cambiar(t, "MULTIPLICADOR = 1 ", "MULTIPLICADOR = 0 "), "MULTIPLICADOR",
         "El multiplicador debe ser mayor o igual que 1"},
        {"renovaciones", Cambiar(t, "renovacionesHora = 1.000000", "renovacionesHora = 0"), "renovacionesHora",
         "El n\xFAmero de renovaciones de aire debe ser mayor que cero"},
        {"sombra_movil", Cambiar(t, "FSV = ( 0.300000", "FSV = ( 1.5"), "FSV",
         "El factor solar con elemento de sombra m\xF3vil es incorrecto"},
        {"obstaculo", Cambiar(t, "ObsVolL = ( 0.300000", "ObsVolL = ( -0.3"), "ObsVolL",
         "Las dimensiones deben ser n\xFAmeros positivos"},
        {"infiltracion", Cambiar(t, "INF = ( 27.000000", "INF = ( inf"), "INF", "no es un n\xFAmero correcto"},
        // A glazing can let in no more sun than falls on it (1.5 reached the
        // deck as SHADING-COEF = 1.744186).
        {"factor_solar_mayor_que_1", Cambiar(t, "gVentana = ( 0.750000", "gVentana = ( 1.5"), "gVentana",
         "cara 1: El factor solar de la ventana no puede ser mayor que 1"},
        // More faces than the deck templates hold, and far more than memory holds.
        {"caras_31", Cambiar(t, "NUMERO_CARAS = 4 ", "NUMERO_CARAS = 31 "), "NUMERO_CARAS", "30"},
        {"caras_enorme", Cambiar(t, "NUMERO_CARAS = 4 ", "NUMERO_CARAS = 2000000000 "), "NUMERO_CARAS", "30"},
        {"caras_mas_que_listas", Cambiar(t, "NUMERO_CARAS = 4 ", "NUMERO_CARAS = 6 "), "orientacion", "4 valores y el espacio 6 caras"},
        {"caras_texto", Cambiar(t, "NUMERO_CARAS = 4 ", "NUMERO_CARAS = cuatro "), "NUMERO_CARAS",
         "no es un n\xFAmero correcto"},
        {"cubierta_bandera", Cambiar(t, "esCubierta = 1", "esCubierta = si"), "esCubierta", "no es un n\xFAmero correcto"},
        // Two spaces of one name: the second would be read as a copy of the first.
        {"nombre_repetido", Cambiar(t, "\"Espacio_002\" = MODULO", "\"Espacio_001\" = MODULO"), "Espacio_001",
         "dos espacios"},
    };
    const std::string dir = CarpetaTemporal("caso_danado");
    for (const Caso& c : casos) {
        prueba::DialogosDePrueba dp;
        const std::string ruta = dir + c.nombre + ".kvt";
        prueba::EscribirArchivo(ruta, c.texto);
        CasoLeido caso;
        caso.localidad = "queda";
        EXPECT_FALSE(AbrirCaso(ruta, caso)) << c.nombre;
        EXPECT_EQ(caso.localidad, "queda") << c.nombre;
        EXPECT_TRUE(caso.espacios.empty()) << c.nombre;
        ASSERT_EQ(dp.d.registros.size(), 1u) << c.nombre;
        const std::string& m = dp.d.registros[0].texto;
        EXPECT_NE(m.find(ruta), std::string::npos) << c.nombre << ": " << m;
        EXPECT_NE(m.find("Espacio_001"), std::string::npos) << c.nombre << ": " << m;
        EXPECT_NE(m.find(c.campo), std::string::npos) << c.nombre << ": " << m;
        EXPECT_NE(m.find(c.detalle), std::string::npos) << c.nombre << ": " << m;
        if (c.ausente) {
            EXPECT_EQ(m.find(c.ausente), std::string::npos) << c.nombre << ": " << m;
        }
        // Nothing was written over the damaged file.
        EXPECT_EQ(prueba::LeerArchivo(ruta), c.texto) << c.nombre;
    }
}

// Values that earlier editors stored and that no calculation can take (the
// engine refuses them): the file opens with each kept as it stands, saved
// back byte for byte, and one warning names the file and, for each value,
// the space, the field, the face and why, in the envelope form's words.
// Values of a face's glazing where the face has none reach no deck and are
// not told. The example file opens without a word.
TEST(CasoDanado, ValoresQueNoSeCalculanSeConservanYSeDicen) {
    const std::string dir = CarpetaTemporal("caso_conservado");
    {
        prueba::DialogosDePrueba dp;
        CasoLeido ejemplo;
        ASSERT_TRUE(AbrirCaso(prueba::RutaEjemplo(), ejemplo));
        EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
    }
    std::string t = TextoEjemplo();
    t = Cambiar(t, "UVentana = ( 3.300000  , 3.300000", "UVentana = ( 0.000000  , 0.000000");
    t = Cambiar(t, "renovacionesHora = 1.000000", "renovacionesHora = 150.000000");
    t = Cambiar(t, "ObsL1 = ( 0.000000", "ObsL1 = ( 30000000.000000");
    t = Cambiar(t, "INF = ( 27.000000", "INF = ( 5000.000000");
    t = Cambiar(t, "UMuro = ( 0.850000", "UMuro = ( 120.000000");
    t = Cambiar(t, "MULTIPLICADOR = 1 ", "MULTIPLICADOR = 200000 ");
    t = Cambiar(t, "NOMBRE_USU = \"Estar-comedor\"", "NOMBRE_USU = \"Estar..comedor\"");
    const std::string ruta = dir + "conservado.kvt";
    prueba::EscribirArchivo(ruta, t);
    prueba::DialogosDePrueba dp;
    CasoLeido caso;
    ASSERT_TRUE(AbrirCaso(ruta, caso)) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
    const TModSupOr& e = caso.espacios[0];
    EXPECT_EQ(e.UVentana[0], 0.0f);
    EXPECT_EQ(e.UVentana[1], 0.0f);
    EXPECT_EQ(e.renovacionesHora, 150.0f);
    EXPECT_EQ(e.ObsL1[0], 3e7f);
    EXPECT_EQ(e.INF[0], 5000.0f);
    EXPECT_EQ(e.UMuro[0], 120.0f);
    EXPECT_EQ(e.MULTIPLICADOR, 200000);
    EXPECT_EQ(e.NOMBRE_USU, "Estar..comedor");
    EXPECT_EQ(TextoCaso(caso.localidad, caso.departamento, caso.datos, caso.espacios), t);
    ASSERT_EQ(dp.d.registros.size(), 1u);
    const auto& aviso = dp.d.registros[0];
    EXPECT_EQ(aviso.titulo, "Advertencia");
    EXPECT_NE(aviso.texto.find("El archivo " + ruta + " guarda valores con los que no se puede calcular"),
              std::string::npos)
        << aviso.texto;
    const std::string espacio = "\nespacio \"Espacio_001\", ";
    for (const std::string linea :
         {"campo NOMBRE_USU: El nombre del espacio no puede contener dos puntos seguidos (..)",
          "campo MULTIPLICADOR: El multiplicador no puede ser mayor que 100000",
          "campo renovacionesHora: El n\xFAmero de renovaciones de aire no puede ser mayor que 100",
          "campo UMuro, cara 1: El U del muro no puede ser mayor que 100",
          "campo UVentana, cara 1: El U de la ventana debe ser mayor o igual que 0.05",
          "campo ObsL1, cara 1: La distancia de un obst\xE1" "culo no puede ser mayor que 20000 km",
          "campo INF, cara 1: La infiltraci\xF3n no puede ser mayor que 1000"})
        EXPECT_NE(aviso.texto.find(espacio + linea), std::string::npos) << linea << "\n" << aviso.texto;
    // The east face has no window: its glazing U reaches no deck.
    EXPECT_EQ(aviso.texto.find("UVentana, cara 2"), std::string::npos) << aviso.texto;
}

// What a damaged file still reads right: a decimal comma in a value of its
// own (files of earlier installations under a comma locale) is the number it
// says, whatever the regional separator of this session.
TEST(CasoDanado, ComaDecimalEnUnValorSuelto) {
    for (char separador : {'.', ','}) {
        prueba::DialogosDePrueba dp(separador);
        const std::string dir = CarpetaTemporal("caso_coma");
        prueba::EscribirArchivo(dir + "c.kvt", Cambiar(TextoEjemplo(), "superficie = 28.000000", "superficie = 28,5"));
        CasoLeido caso;
        ASSERT_TRUE(AbrirCaso(dir + "c.kvt", caso)) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
        EXPECT_FLOAT_EQ(caso.espacios[0].superficie, 28.5f);
        EXPECT_TRUE(dp.d.registros.empty());
    }
}

// Files that are no case files: a folder, a pipe, random bytes. None throws,
// none hangs, none opens as an empty case.
TEST(CasoDanado, SoloSeAbrenArchivosDeTexto) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("caso_no_archivo");
    std::filesystem::create_directories(dir + "carpeta.kvt");
    std::string binario;
    for (int i = 0; i < 4096; ++i) binario += static_cast<char>((i * 7919 + 13) % 256);
    prueba::EscribirArchivo(dir + "binario.kvt", binario);
    const std::string fifo = dir + "tubo.kvt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& nombre : {std::string("carpeta.kvt"), std::string("binario.kvt"), std::string("tubo.kvt")}) {
        dp.d.registros.clear();
        CasoLeido caso;
        caso.localidad = "queda";
        auto lectura = std::async(std::launch::async, [&] { return AbrirCaso(dir + nombre, caso); });
        if (lectura.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Release a reader blocked on the pipe, then fail.
            const int f = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (f >= 0) close(f);
            lectura.wait();
            ADD_FAILURE() << nombre << ": the reader waited on the file";
            continue;
        }
        bool abierto = true;
        EXPECT_NO_THROW(abierto = lectura.get()) << nombre;
        EXPECT_FALSE(abierto) << nombre;
        EXPECT_EQ(caso.localidad, "queda") << nombre;
        ASSERT_EQ(dp.d.registros.size(), 1u) << nombre;
        EXPECT_NE(dp.d.registros[0].texto.find(dir + nombre), std::string::npos) << dp.d.registros[0].texto;
    }
}

// Text files that are no case files: an engine results file, a case file
// without its general-data block, one without any space. Each is refused
// with a message naming the file and what it lacks, and the caller's case
// stays as it was.
TEST(CasoDanado, SinDatosGeneralesNoEsUnCaso) {
    const std::string t = TextoEjemplo();
    const size_t a = t.find("    \"DatosGenerales\" = DATOS-GENERALES");
    const size_t b = t.find("    ..\r\n", a) + 8;
    const std::string kDatos = "el bloque de datos generales (\"DatosGenerales\" = DATOS-GENERALES)";
    const std::string kEspacios = "ning\xFAn espacio (objeto MODULO)";
    const struct {
        const char* nombre;
        std::string texto;
        std::string falta;  // the message after "no es un archivo de caso: no tiene "
    } casos[] = {
        {"CASA1.res", prueba::LeerArchivo(std::string(HALVORA_SOURCE_DIR) + "/tests/building/referencia/ejemplo_INDIRECTO.res"),
         kDatos + " ni " + kEspacios},
        {"sin_datos.kvt", t.substr(0, a) + t.substr(b), kDatos},
    };
    const std::string dir = CarpetaTemporal("caso_no_es_caso");
    for (const auto& c : casos) {
        ASSERT_FALSE(c.texto.empty()) << c.nombre;
        prueba::DialogosDePrueba dp;
        const std::string ruta = dir + c.nombre;
        prueba::EscribirArchivo(ruta, c.texto);
        CasoLeido caso;
        caso.localidad = "queda";
        caso.datos.direccion = "queda";
        EXPECT_FALSE(AbrirCaso(ruta, caso)) << c.nombre;
        EXPECT_EQ(caso.localidad, "queda") << c.nombre;
        EXPECT_EQ(caso.datos.direccion, "queda") << c.nombre;
        ASSERT_EQ(dp.d.registros.size(), 1u) << c.nombre;
        EXPECT_EQ(dp.d.registros[0].texto, "El archivo " + ruta + " no es un archivo de caso: no tiene " + c.falta);
        EXPECT_EQ(prueba::LeerArchivo(ruta), c.texto) << c.nombre;
    }
}

// A case with its general data and no space yet, as "Nuevo" writes it, is a
// case: the editor opens the files it wrote itself.
TEST(CasoDanado, CasoSinEspaciosTodaviaSeAbre) {
    prueba::DialogosDePrueba dp;
    const std::string ruta = CarpetaTemporal("caso_sin_espacios") + "NUEVO.kvt";
    prueba::EscribirArchivo(ruta, TextoCaso("MONTEVIDEO", "MONTEVIDEO", prueba::DatosEjemplo(), std::vector<TModSupOr>{}));
    CasoLeido caso;
    ASSERT_TRUE(AbrirCaso(ruta, caso)) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
    EXPECT_TRUE(caso.espacios.empty());
    EXPECT_EQ(caso.localidad, "MONTEVIDEO");
    EXPECT_EQ(caso.datos.direccion, prueba::DatosEjemplo().direccion);
    EXPECT_TRUE(dp.d.registros.empty());
}

// A case file in UTF-8 is read as UTF-8 and saved back as Windows-1252; one
// holding a character Windows-1252 lacks is refused.
TEST(CasoDanado, ArchivoEnUtf8) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("caso_utf8");
    // The example in UTF-8, with a byte-order mark as some editors write it.
    const std::string utf8 = "\xEF\xBB\xBF" + Utf8DesdeCp1252(Cambiar(TextoEjemplo(), "Av. Italia 1234", W("Zudáñez 2841")));
    prueba::EscribirArchivo(dir + "utf8.kvt", utf8);
    CasoLeido caso;
    ASSERT_TRUE(AbrirCaso(dir + "utf8.kvt", caso)) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
    EXPECT_EQ(caso.datos.direccion, W("Zudáñez 2841"));
    EXPECT_EQ(caso.datos.nombreApellidosTec, W("Ana Pérez"));
    EXPECT_EQ(caso.espacios[3].NOMBRE_USU, W("Baño"));
    ASSERT_TRUE(GuardarCaso(dir + "guardado.kvt", caso.localidad, caso.departamento, caso.datos, caso.espacios));
    const std::string guardado = prueba::LeerArchivo(dir + "guardado.kvt");
    EXPECT_NE(guardado.find("\"Zud\xE1\xF1" "ez 2841\""), std::string::npos);
    EXPECT_EQ(guardado.find("\xC3"), std::string::npos);  // no UTF-8 bytes inside the Windows-1252 file
    EXPECT_TRUE(dp.d.registros.empty());

    // "Ana Pérez ✓": the check mark has no Windows-1252 byte.
    const std::string conMarca = Cambiar(Utf8DesdeCp1252(TextoEjemplo()), "Ana P\xC3\xA9rez", "Ana P\xC3\xA9rez \xE2\x9C\x93");
    prueba::EscribirArchivo(dir + "marca.kvt", conMarca);
    caso.localidad = "queda";
    EXPECT_FALSE(AbrirCaso(dir + "marca.kvt", caso));
    EXPECT_EQ(caso.localidad, "queda");
    ASSERT_EQ(dp.d.registros.size(), 1u);
    EXPECT_NE(dp.d.registros[0].texto.find(dir + "marca.kvt"), std::string::npos) << dp.d.registros[0].texto;
    EXPECT_NE(dp.d.registros[0].texto.find("U+2713"), std::string::npos) << dp.d.registros[0].texto;
    EXPECT_NE(dp.d.registros[0].texto.find("nombreApellidosTec"), std::string::npos) << dp.d.registros[0].texto;

    // A Windows-1252 file holding one of the five bytes that are no
    // character of it: refused naming its line and key, as the form would
    // show the byte as "?" and save it so.
    prueba::EscribirArchivo(dir + "byte.kvt", Cambiar(TextoEjemplo(), "Av. Italia 1234", "Av. Italia\x81 1234"));
    dp.d.registros.clear();
    EXPECT_FALSE(AbrirCaso(dir + "byte.kvt", caso));
    EXPECT_EQ(caso.localidad, "queda");
    ASSERT_EQ(dp.d.registros.size(), 1u);
    EXPECT_NE(dp.d.registros[0].texto.find(dir + "byte.kvt"), std::string::npos) << dp.d.registros[0].texto;
    EXPECT_NE(dp.d.registros[0].texto.find("(direccion) contiene un byte (0x81)"), std::string::npos)
        << dp.d.registros[0].texto;
}

// A quoted text ends at its next double quote and the rest of its line is not
// read; the file opens so, and one box names, line by line, each field and
// the text it lost, so that the user can type it again before saving. An odd
// quote hides none of the next lines' keys.
TEST(CasoDanado, TextoConComillasSeAbreCortadoYNombraLoPerdido) {
    const std::string dir = CarpetaTemporal("caso_comillas");
    {
        prueba::EscribirArchivo(dir + "bien.kvt", TextoEjemplo());
        prueba::DialogosDePrueba dp;
        CasoLeido caso;
        ASSERT_TRUE(AbrirCaso(dir + "bien.kvt", caso));
        EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
    }
    std::string t = TextoEjemplo();
    t = Cambiar(t, "\"Valor por defecto\"", "\"Valor \"por\" defecto\"");
    // The text not read is told as the file holds it, accents included.
    t = Cambiar(t, "= \"Av. Italia 1234\"", W("= \"Calle \"Ñandú\" 12\""));
    t = Cambiar(t, "= \"412345\"", "= \"41 \"23\"");
    t = Cambiar(t, "DESCRIPCION = \"Vivienda de ejemplo: Estar-comedor\"",
                "DESCRIPCION = \"Sala \"grande\"   al sur\"");
    t = Cambiar(t, "MULTIPLICADOR = 1 ", "MULTIPLICADOR = 200000 ");
    const std::string ruta = dir + "comillas.kvt";
    prueba::EscribirArchivo(ruta, t);
    prueba::DialogosDePrueba dp;
    CasoLeido caso;
    ASSERT_TRUE(AbrirCaso(ruta, caso)) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
    EXPECT_EQ(caso.datos.Dato1, "Valor ");
    EXPECT_EQ(caso.datos.direccion, "Calle ");
    EXPECT_EQ(caso.datos.padron, "41 ");
    EXPECT_EQ(caso.datos.block, "-");
    EXPECT_EQ(caso.datos.unidad, "1");
    ASSERT_EQ(caso.espacios.size(), prueba::EspaciosEjemplo().size());
    EXPECT_EQ(caso.espacios[0].DESCRIPCION, "Sala ");
    EXPECT_EQ(caso.espacios[0].NOMBRE_USU, "Estar-comedor");
    // Saving writes what was read.
    EXPECT_NE(TextoCaso(caso.localidad, caso.departamento, caso.datos, caso.espacios)
                  .find("Dato1              = \"Valor \"\r\n"),
              std::string::npos);

    ASSERT_EQ(dp.d.registros.size(), 1u);
    const std::string& aviso = dp.d.registros[0].texto;
    EXPECT_EQ(dp.d.registros[0].titulo, "Advertencia");
    EXPECT_EQ(aviso.find("El archivo " + ruta + " guarda textos con comillas dobles dentro."), 0u) << aviso;
    const std::string lineas = "\nl\xEDnea 10, campo Dato1: se pierde \xABpor\" defecto\"\xBB"
                               "\nl\xEDnea 14, campo direccion: se pierde \xAB\xD1" "and\xFA\" 12\"\xBB"
                               "\nl\xEDnea 15, campo padron: se pierde \xAB" "23\"\xBB"
                               "\nl\xEDnea 28, espacio \"Espacio_001\", campo DESCRIPCION: se pierde \xABgrande\"   al sur\"\xBB"
                               "\n\nTambi\xE9n guarda valores con los que no se puede calcular.";
    EXPECT_NE(aviso.find(lineas), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("campo MULTIPLICADOR"), std::string::npos) << aviso;
}
