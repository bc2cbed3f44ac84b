// The texts of the deck language's files, read in blocks: the keyword
// reader's text is the file's whole text as the reader always saw it (line
// breaks and tabs as blanks) with long runs of blanks cut, and the vocabulary
// check names the lines of the file, however many blank lines stand before.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "Fatal.h"
#include "Fichero.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "TextoEntrada.h"
#include "Vocabulario.h"

namespace {

std::string Escribir(const std::string& ruta, const std::string& t) {
    std::ofstream(ruta, std::ios::binary) << t;
    return ruta;
}

// The keyword reader's text as it was made from the whole file.
std::string Completo(const std::string& ruta) {
    fichero f(ruta, "lectura");
    std::string t = f.TextoCompleto();
    for (char& c : t)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return t;
}

}  // namespace

TEST(TextoEntrada, ElTextoDelLectorEsElDeSiempreConLosBlancosLargosCortados) {
    const std::string dir = CarpetaTemporal("texto_entrada");
    const std::string corto =
        Escribir(dir + "corto.inp", "\"Estar\" = SPACE\r\n   AREA =\t30  \n\n\n  ..\n\"Dos  blancos\"\t= ROOF\n..");
    EXPECT_EQ(texto_entrada::TextoNormalizado(corto), Completo(corto));
    // Ten thousand blank lines: the same text but for the run, cut to 16.
    const std::string largo = Escribir(dir + "largo.inp", "A = 1" + std::string(10000, '\n') + "B = 2\n");
    EXPECT_EQ(texto_entrada::TextoNormalizado(largo), "A = 1" + std::string(texto_entrada::kBlancosMaximos, ' ') + "B = 2   ");
    EXPECT_EQ(Completo(largo).size(), 5u + 3u * 10000u + 8u);
}

// Every character that the keyword reader takes as a blank, alone or mixed
// with others: a short run reads exactly as the whole text, a long one as
// the whole text with the run cut to its first kBlancosMaximos characters,
// so what the reader keeps follows what the deck holds, whichever blank
// fills it.
TEST(TextoEntrada, CualquierBlancoDelLectorSeCortaIgual) {
    const std::string dir = CarpetaTemporal("texto_entrada_blancos");
    auto esBlanco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    // The whole text with every run of blanks cut.
    auto cortado = [&](const std::string& t) {
        std::string r;
        size_t blancos = 0;
        for (char c : t) {
            blancos = esBlanco(c) ? blancos + 1 : 0;
            if (blancos <= texto_entrada::kBlancosMaximos) r += c;
        }
        return r;
    };
    struct Caso {
        const char* nombre;
        std::string blancos;
    };
    for (const Caso& c : {Caso{"espacio", " "}, Caso{"tabulador", "\t"}, Caso{"salto de linea", "\n"},
                          Caso{"retorno", "\r"}, Caso{"salto de pagina", "\f"}, Caso{"tabulador vertical", "\v"},
                          Caso{"mezcla", " \v \f\t  \v\v\r\n "}}) {
        SCOPED_TRACE(c.nombre);
        auto deck = [&](const std::string& b) {
            return "\"Estar\" = SPACE" + b + "AREA =" + b + "30" + b + "..\n";
        };
        const std::string corto = Escribir(dir + "corto.inp", deck(c.blancos));
        EXPECT_EQ(texto_entrada::TextoNormalizado(corto), Completo(corto));
        std::string run;
        while (run.size() < 100000) run += c.blancos;
        const std::string largo = Escribir(dir + "largo.inp", deck(run));
        const std::string texto = texto_entrada::TextoNormalizado(largo);
        EXPECT_LT(texto.size(), 100u);
        if (texto.size() >= 100u) continue;  // not a text to print whole
        EXPECT_EQ(texto, cortado(Completo(largo)));
        LeerBDL l(largo);
        LeerBDL estar(l, "SPACE", "\"Estar\"");
        ASSERT_NE(estar.Texto(), nullptr);
        float area = 0.0f;
        EXPECT_EQ(estar.LeerReal("AREA", area), 0);
        EXPECT_EQ(area, 30.0f);
    }
}

TEST(TextoEntrada, UnFicheroMayorQueCualquierEdificioSeRechazaPorSuTamano) {
    const std::string dir = CarpetaTemporal("texto_entrada_grande");
    const std::string ruta = dir + "enorme.inp";
    {
        std::ofstream f(ruta, std::ios::binary);
        f.seekp(static_cast<std::streamoff>(texto_entrada::kTamanoMaximo));
        f << 'x';  // 64 MB and one byte, a sparse file
    }
    EXPECT_EQ(MensajeFatal([&] { texto_entrada::TextoNormalizado(ruta); }),
              "El fichero " + ruta + " tiene m\xE1s de 64 MB (67108865 bytes): un fichero de entrada no puede pasar de "
              "64 MB (el de una vivienda ocupa unos pocos kB); no es el de un edificio");
    EXPECT_NE(MensajeFatal([&] { vocabulario::ComprobarDefectos(ruta); }).find("67108865 bytes"), std::string::npos);
    // A size that shows above the limit is shown as it is.
    const std::string mayor = dir + "mayor.inp";
    {
        std::ofstream f(mayor, std::ios::binary);
        f.seekp(static_cast<std::streamoff>((uint64_t{65} << 20) - 1));
        f << 'x';
    }
    EXPECT_NE(MensajeFatal([&] { texto_entrada::TextoNormalizado(mayor); }).find(" tiene 65.0 MB (68157440 bytes): "),
              std::string::npos);
}

// A fault after runs of blank lines (Windows line ends among them) is named
// at its own line of the file.
TEST(TextoEntrada, LasLineasEnBlancoCuentanEnLosMensajes) {
    const std::string dir = CarpetaTemporal("texto_entrada_lineas");
    const std::string ruta = Escribir(dir + "casa.inp", "LATITUDE = -34.9\r\n" + std::string(500, '\n') +
                                                            "  \t \r\n\r\n" + std::string(40, '\n') +
                                                            "\"Cosa\" = FOOBAR-OBJECT\n   ..\n");
    const texto_entrada::TextoConLineas t = texto_entrada::TextoPorLineas(ruta);
    EXPECT_EQ(t.texto, "LATITUDE = -34.9\n\"Cosa\" = FOOBAR-OBJECT\n   ..\n");
    EXPECT_NE(MensajeFatal([&] { vocabulario::ComprobarDeck(ruta, ruta); })
                  .find("casa.inp, l\xEDnea 544: \"Cosa\" = FOOBAR-OBJECT: tipo de objeto desconocido"),
              std::string::npos);
}

// Bytes of a file quoted in a message never reach the console as they are.
TEST(TextoEntrada, LosBytesDeUnFicheroSeCitanSinControles) {
    EXPECT_EQ(texto::Citar(std::string("a\x07" "b\x1B[31m\x90\xE1", 10)), "a\\x07b\\x1B[31m\\x90\xE1");
    EXPECT_EQ(texto::Citar(std::string(50, 'x')), std::string(40, 'x') + "...");
    std::vector<double> v;
    std::string malo;
    EXPECT_EQ(texto::NumerosDeLinea(std::string("1 2\x07x 3", 7), v, malo), 1);
    EXPECT_EQ(malo, "2\\x07x");
}
