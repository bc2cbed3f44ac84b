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

// Damaged files that open, each with what it reads of the example.

// Values earlier editors stored that no calculation can take.
std::string TextoValoresQueNoSeCalculan() {
    std::string t = TextoEjemplo();
    t = Cambiar(t, "UVentana = ( 3.300000  , 3.300000", "UVentana = ( 0.000000  , 0.000000");
    t = Cambiar(t, "renovacionesHora = 1.000000", "renovacionesHora = 150.000000");
    t = Cambiar(t, "ObsL1 = ( 0.000000", "ObsL1 = ( 30000000.000000");
    t = Cambiar(t, "INF = ( 27.000000", "INF = ( 5000.000000");
    t = Cambiar(t, "UMuro = ( 0.850000", "UMuro = ( 120.000000");
    t = Cambiar(t, "MULTIPLICADOR = 1 ", "MULTIPLICADOR = 200000 ");
    t = Cambiar(t, "NOMBRE_USU = \"Estar-comedor\"", "NOMBRE_USU = \"Estar..comedor\"");
    return t;
}

// Texts with double quotes inside, one of them followed by runs of blanks
// outside quotes, one without its closing quote, and a value no calculation
// takes.
std::string TextoConComillas() {
    std::string t = TextoEjemplo();
    t = Cambiar(t, "\"Valor por defecto\"", "\"Valor \"por\" defecto\"");
    // The text not read is told as the file holds it, accents included.
    t = Cambiar(t, "= \"Av. Italia 1234\"", W("= \"Calle \"Ñandú\" 12\""));
    t = Cambiar(t, "= \"412345\"", "= \"41 \"23\"");
    t = Cambiar(t, "= \"Colonia 987, Montevideo\"", "= \"Calle 8\"   bis    2");
    t = Cambiar(t, "= \"ana.perez@ejemplo.uy\"", "= \"ana.perez@ejemplo.uy");
    t = Cambiar(t, "DESCRIPCION = \"Vivienda de ejemplo: Estar-comedor\"",
                "DESCRIPCION = \"Sala \"grande\"   al sur\"");
    t = Cambiar(t, "MULTIPLICADOR = 1 ", "MULTIPLICADOR = 200000 ");
    return t;
}

// The shipped example with the closing quote of the address and of the first
// space's description deleted, as an editor of texts may leave them.
std::string TextoSinCierre() {
    std::string t = prueba::LeerArchivo(prueba::RutaEjemplo());
    t = Cambiar(t, "= \"Av. Italia 1234\"", "= \"Av. Italia 1234");
    t = Cambiar(t, "DESCRIPCION = \"Vivienda de ejemplo: Estar-comedor\" ",
                "DESCRIPCION = \"Vivienda de ejemplo: Estar-comedor ");
    return t;
}

// LF line ends instead of CR LF.
std::string ConLf(const std::string& t) {
    std::string r;
    for (size_t i = 0; i < t.size(); ++i)
        if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) r += t[i];
    return r;
}

// The example in UTF-8, with a byte-order mark as some editors write it.
std::string TextoUtf8() {
    return "\xEF\xBB\xBF" + Utf8DesdeCp1252(Cambiar(TextoEjemplo(), "Av. Italia 1234", W("Zudáñez 2841")));
}

// A block whose NOMBRE_REF is another block's, and one whose NOMBRE_REF is
// the name of the first block, as a hand edit may leave them.
std::string TextoReferenciaRepetida() {
    std::string t = prueba::LeerArchivo(prueba::RutaEjemplo());
    t = Cambiar(t, "\"Espacio_002\" = MODULO", "\"Cocina\" = MODULO");
    t = Cambiar(t, "NOMBRE_REF = \"Espacio_002\"", "NOMBRE_REF = \"Espacio_001\"");
    t = Cambiar(t, "\"Espacio_003\" = MODULO", "\"Espacio_002\" = MODULO");
    return Cambiar(t, "NOMBRE_REF = \"Espacio_003\"", "NOMBRE_REF = \"Espacio_001\"");
}

// Two blocks without NOMBRE_REF.
std::string TextoSinReferencia() {
    std::string t = prueba::LeerArchivo(prueba::RutaEjemplo());
    t = Cambiar(t, "    NOMBRE_REF = \"Espacio_003\" \r\n", "");
    return Cambiar(t, "    NOMBRE_REF = \"Espacio_004\" \r\n", "");
}

std::string TextoComaDecimal() { return Cambiar(TextoEjemplo(), "superficie = 28.000000", "superficie = 28,5"); }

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
         "La superficie del espacio no puede ser menor que 0.01 m\xB2"},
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
    const std::string t = TextoValoresQueNoSeCalculan();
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
        prueba::EscribirArchivo(dir + "c.kvt", TextoComaDecimal());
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
    prueba::EscribirArchivo(dir + "utf8.kvt", TextoUtf8());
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

// A quoted text ends at its next double quote on its line and the rest of
// the line is not read; one without its closing quote ends at its line's
// end. The file opens so, and one box names, line by line, each field and
// the text it lost, as the file holds it, or what was read of a text without
// its closing quote, so that the user can mend it before saving. An odd quote
// hides none of the next lines' keys.
TEST(CasoDanado, TextoConComillasSeAbreCortadoYNombraLoPerdido) {
    const std::string dir = CarpetaTemporal("caso_comillas");
    {
        prueba::EscribirArchivo(dir + "bien.kvt", TextoEjemplo());
        prueba::DialogosDePrueba dp;
        CasoLeido caso;
        ASSERT_TRUE(AbrirCaso(dir + "bien.kvt", caso));
        EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
    }
    const std::string ruta = dir + "comillas.kvt";
    prueba::EscribirArchivo(ruta, TextoConComillas());
    prueba::DialogosDePrueba dp;
    CasoLeido caso;
    ASSERT_TRUE(AbrirCaso(ruta, caso)) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
    EXPECT_EQ(caso.datos.Dato1, "Valor ");
    EXPECT_EQ(caso.datos.direccion, "Calle ");
    EXPECT_EQ(caso.datos.padron, "41 ");
    EXPECT_EQ(caso.datos.block, "-");
    EXPECT_EQ(caso.datos.unidad, "1");
    EXPECT_EQ(caso.datos.direccionTec, "Calle 8");
    EXPECT_EQ(caso.datos.telefonoTec, "29001234");
    EXPECT_EQ(caso.datos.eMailTec, "ana.perez@ejemplo.uy");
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
                               "\nl\xEDnea 20, campo direccionTec: se pierde \xAB" "bis    2\xBB"
                               "\nl\xEDnea 28, espacio \"Espacio_001\", campo DESCRIPCION: se pierde \xABgrande\"   al sur\"\xBB"
                               "\n\nTambi\xE9n guarda textos sin la comilla doble que los cierra. Cada uno se lee hasta el "
                               "final de su l\xEDnea y as\xED se guarda; rev\xEDselo antes de guardar el caso:"
                               "\nl\xEDnea 22, campo eMailTec: se lee \xAB" "ana.perez@ejemplo.uy\xBB"
                               "\n\nTambi\xE9n guarda valores con los que no se puede calcular.";
    EXPECT_NE(aviso.find(lineas), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("campo MULTIPLICADOR"), std::string::npos) << aviso;
}

// The example with the closing quote of the address and of a space's
// description deleted: each text ends at its line's end and is told with what
// was read; the next lines read as their own (the plot keeps its number, the
// space its faces). Saved, it is the example again.
TEST(CasoDanado, TextoSinComillaDeCierreTerminaEnSuLinea) {
    for (const bool lf : {false, true}) {
        const std::string ruta = CarpetaTemporal("caso_sin_cierre") + (lf ? "lf.kvt" : "crlf.kvt");
        prueba::EscribirArchivo(ruta, lf ? ConLf(TextoSinCierre()) : TextoSinCierre());
        prueba::DialogosDePrueba dp;
        CasoLeido caso;
        ASSERT_TRUE(AbrirCaso(ruta, caso)) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
        EXPECT_EQ(caso.datos.direccion, "Av. Italia 1234");
        EXPECT_EQ(caso.datos.padron, "412345");
        ASSERT_EQ(caso.espacios.size(), 4u);
        EXPECT_EQ(caso.espacios[0].DESCRIPCION, "Vivienda de ejemplo: Estar-comedor");
        EXPECT_EQ(caso.espacios[0].NUMERO_CARAS, 4);
        ASSERT_EQ(dp.d.registros.size(), 1u);
        EXPECT_EQ(dp.d.registros[0].titulo, "Advertencia");
        EXPECT_EQ(dp.d.registros[0].texto,
                  "El archivo " + ruta +
                      " guarda textos sin la comilla doble que los cierra. Cada uno se lee hasta el final de su "
                      "l\xEDnea y as\xED se guarda; rev\xEDselo antes de guardar el caso:"
                      "\nl\xEDnea 14, campo direccion: se lee \xAB" "Av. Italia 1234\xBB"
                      "\nl\xEDnea 28, espacio \"Espacio_001\", campo DESCRIPCION: se lee \xAB"
                      "Vivienda de ejemplo: Estar-comedor\xBB");
        EXPECT_EQ(TextoCaso(caso.localidad, caso.departamento, caso.datos, caso.espacios),
                  prueba::LeerArchivo(prueba::RutaEjemplo()));
    }
}

// Every damaged case file of these tests that opens is saved as it was read:
// opened, saved and opened again it gives the same values, none of them holds
// a line break, and the second opening tells no text as lost.
TEST(CasoDanado, AbrirGuardarYAbrirDaLosMismosValores) {
    const std::string ejemplo = prueba::LeerArchivo(prueba::RutaEjemplo());
    const std::pair<const char*, std::string> archivos[] = {
        {"comillas", TextoConComillas()},
        {"comillas_lf", ConLf(TextoConComillas())},
        {"sin_cierre", TextoSinCierre()},
        {"sin_cierre_lf", ConLf(TextoSinCierre())},
        {"sin_cierre_lugar", Cambiar(Cambiar(ejemplo, "LOCALIDAD = \"MONTEVIDEO\" ", "LOCALIDAD = \"MONTEVIDEO "),
                                     "ZONA-CLIMATICA = \"MONTEVIDEO\" ", "ZONA-CLIMATICA = \"MONTEVIDEO")},
        {"sin_cierre_nombre_y_condiciones",
         Cambiar(Cambiar(ejemplo, "NOMBRE_USU = \"Dormitorio 1\" ", "NOMBRE_USU = \"Dormitorio 1 "),
                 "condicionesOperacionales = \"Residencial\" ", "condicionesOperacionales = \"Residencial")},
        {"comilla_sola", Cambiar(ejemplo, "= \"Av. Italia 1234\"", "= \"")},
        {"sin_cierre_con_comilla_dentro", Cambiar(ejemplo, "= \"Av. Italia 1234\"", "= \"Calle \"A\" 12")},
        {"valores", TextoValoresQueNoSeCalculan()},
        {"coma_decimal", TextoComaDecimal()},
        {"utf8", TextoUtf8()},
        {"zona_distinta", Cambiar(ejemplo, "ZonaClimatica      = \"C\"", "ZonaClimatica      = \"A\"")},
        {"sin_espacios", TextoCaso("MONTEVIDEO", "MONTEVIDEO", prueba::DatosEjemplo(), std::vector<TModSupOr>{})},
        {"referencia_repetida", TextoReferenciaRepetida()},
        {"sin_referencia", TextoSinReferencia()},
    };
    const std::string dir = CarpetaTemporal("caso_ida_y_vuelta");
    for (const auto& [nombre, texto] : archivos) {
        prueba::DialogosDePrueba dp;
        const std::string ruta = dir + nombre + ".kvt", guardado = dir + nombre + "_guardado.kvt";
        prueba::EscribirArchivo(ruta, texto);
        CasoLeido a, b;
        ASSERT_TRUE(AbrirCaso(ruta, a))
            << nombre << ": " << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
        ASSERT_TRUE(GuardarCaso(guardado, a.localidad, a.departamento, a.datos, a.espacios)) << nombre;
        dp.d.registros.clear();
        ASSERT_TRUE(AbrirCaso(guardado, b))
            << nombre << ": " << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
        for (const auto& r : dp.d.registros)
            EXPECT_EQ(r.texto.find("guarda textos"), std::string::npos) << nombre << ": " << r.texto;
        std::vector<std::pair<std::string, std::string>> textos = {{a.localidad, b.localidad},
                                                                   {a.departamento, b.departamento}};
        for (int i = 0; i < DatosGenerales::kNumeroCampos; ++i) textos.emplace_back(a.datos.Campo(i), b.datos.Campo(i));
        ASSERT_EQ(a.espacios.size(), b.espacios.size()) << nombre;
        for (size_t k = 0; k < a.espacios.size(); ++k) {
            const TModSupOr &x = a.espacios[k], &y = b.espacios[k];
            for (const auto& [u, v] : {std::pair{x.NOMBRE_REF, y.NOMBRE_REF}, {x.NOMBRE_USU, y.NOMBRE_USU},
                                       {x.DESCRIPCION, y.DESCRIPCION},
                                       {x.condicionesOperacionales, y.condicionesOperacionales}})
                textos.emplace_back(u, v);
            ASSERT_EQ(x.orientacion.size(), y.orientacion.size()) << nombre;
            for (size_t c = 0; c < x.orientacion.size(); ++c) textos.emplace_back(x.orientacion[c], y.orientacion[c]);
        }
        for (const auto& [u, v] : textos) {
            EXPECT_EQ(u, v) << nombre;
            EXPECT_EQ(u.find_first_of("\r\n"), std::string::npos) << nombre << ": " << u;
        }
        // Every other value as the file writes it.
        EXPECT_EQ(TextoCaso(b.localidad, b.departamento, b.datos, b.espacios),
                  TextoCaso(a.localidad, a.departamento, a.datos, a.espacios))
            << nombre;
    }
}

// A space whose reference name is empty or another's opens under its block's
// name, or the list's next free one, and the user is told which: every space
// shows on the page and the saved file opens again (round trip above).
TEST(CasoDanado, ReferenciaRepetidaOVaciaTomaElNombreDeSuBloque) {
    const std::string dir = CarpetaTemporal("caso_referencias");
    struct Caso {
        const char* nombre;
        std::string texto;
        std::vector<std::string> referencias;
        std::vector<std::string> lineas;
    };
    const Caso casos[] = {
        {"repetida",
         TextoReferenciaRepetida(),
         {"Espacio_001", "Cocina", "Espacio_002", "Espacio_004"},
         {"\nespacio \"Cocina\", campo NOMBRE_REF: \xAB" "Espacio_001\xBB es el de otro espacio; se le da \xAB"
          "Cocina\xBB",
          "\nespacio \"Espacio_002\", campo NOMBRE_REF: \xAB" "Espacio_001\xBB es el de otro espacio; se le da \xAB"
          "Espacio_002\xBB"}},
        {"vacia",
         TextoSinReferencia(),
         {"Espacio_001", "Espacio_002", "Espacio_003", "Espacio_004"},
         {"\nespacio \"Espacio_003\", campo NOMBRE_REF: no tiene; se le da \xAB" "Espacio_003\xBB",
          "\nespacio \"Espacio_004\", campo NOMBRE_REF: no tiene; se le da \xAB" "Espacio_004\xBB"}},
        // The block's own name held by another space's reference name: the
        // next free name of the list's kind.
        {"bloque_ocupado",
         Cambiar(Cambiar(prueba::LeerArchivo(prueba::RutaEjemplo()), "NOMBRE_REF = \"Espacio_001\"",
                         "NOMBRE_REF = \"Espacio_002\""),
                 "\"Espacio_001\" = MODULO", "\"Espacio_002b\" = MODULO"),
         {"Espacio_002", "Espacio_005", "Espacio_003", "Espacio_004"},
         {"\nespacio \"Espacio_002\", campo NOMBRE_REF: \xAB" "Espacio_002\xBB es el de otro espacio; se le da \xAB"
          "Espacio_005\xBB"}},
    };
    for (const Caso& c : casos) {
        prueba::DialogosDePrueba dp;
        const std::string ruta = dir + c.nombre + ".kvt";
        prueba::EscribirArchivo(ruta, c.texto);
        CasoLeido caso;
        ASSERT_TRUE(AbrirCaso(ruta, caso)) << c.nombre << ": " << dp.d.registros[0].texto;
        std::vector<std::string> referencias;
        for (const TModSupOr& e : caso.espacios) referencias.push_back(e.NOMBRE_REF);
        EXPECT_EQ(referencias, c.referencias) << c.nombre;
        ASSERT_EQ(dp.d.registros.size(), 1u) << c.nombre;
        const std::string& m = dp.d.registros[0].texto;
        EXPECT_NE(m.find("El archivo " + ruta + " guarda espacios sin nombre de referencia o con el de otro espacio"),
                  std::string::npos)
            << m;
        for (const std::string& l : c.lineas) EXPECT_NE(m.find(l), std::string::npos) << c.nombre << ": " << l << "\n" << m;
        // Nothing of what the file holds is written over.
        EXPECT_EQ(prueba::LeerArchivo(ruta), c.texto) << c.nombre;
    }
}
