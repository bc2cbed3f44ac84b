// The program's own texts are spelt as Spanish is: a word that lost its
// accent or its ñ ("ano" for "año", "calculo" for "cálculo") does not come
// back into a message of the engine or the editor. Only the texts another
// program or a stored file matches word for word keep their old spelling:
// they are listed below, each with why (docs/mensajes.md lists them too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Words that need an accent or an ñ, written without it. Words in capitals
// are not judged: they are the deck's keywords (DEMANDA-MINIMA-CALEFACCION,
// NUMERO_CARAS).
const std::set<std::string> kSinAcento = {
    "ano", "anos", "calculo", "calculos", "dia", "dias", "numero", "numeros", "numerico", "numerica",
    "numericos", "numericas", "parametro", "parametros", "termico", "termica", "termicos", "termicas",
    "periodo", "periodos", "maximo", "maxima", "maximos", "maximas", "minimo", "minima", "minimos",
    "minimas", "valido", "valida", "validos", "validas", "invalido", "invalida", "linea", "lineas",
    "vertice", "vertices", "version", "versiones", "informacion", "direccion", "direcciones", "metodo",
    "metodos", "codigo", "codigos", "poligono", "poligonos", "categoria", "energia", "tamano", "seccion",
    "impulsion", "conduccion", "particion", "excepcion", "orientacion", "ventilacion", "iluminacion",
    "excitacion", "definicion", "calefaccion", "refrigeracion", "construccion", "geometrico", "geometrica",
    "electrico", "automatico", "angulo", "angulos", "ningun", "algun", "deberia", "podria", "todavia",
    "tambien", "despues", "ultimo", "ultima", "unico", "unica", "fisico", "fisica", "simbolo", "simbolos",
    "caracter", "telefono", "tecnico", "climatica", "obstaculos", "area", "areas", "indice", "indices", "razon",
    "vacio", "vacia", "analisis", "pagina", "menu", "util", "utiles", "rapido", "rapida",
};

// A singular word in -cion or -sion (definicion, dispersion) always takes
// its accent; the plural (definiciones) takes none.
bool SinTilde(const std::string& w) {
    if (kSinAcento.count(w)) return true;
    return w.size() > 5 && (w.compare(w.size() - 4, 4, "cion") == 0 || w.compare(w.size() - 4, 4, "sion") == 0);
}

// Texts kept word for word, with why: each is taken out of the literal that
// holds it before the rest of that literal is judged.
struct Guardado {
    const char* texto;
    const char* porque;
    bool entero = false;  // the whole literal, not a part of one
};
const Guardado kGuardados[] = {
    {"Inicio de los calculos\n", "console banner: scripts and the tests of stored runs wait for it"},
    {"Fin de los calculos\n", "console banner that marks a run that ended normally"},
    {"Numero de plantas\n", "key of the results file (.res); the editor reads it"},
    {"Numero de zonas\n", "key of the results file (.res); the editor reads it"},
    {"Numero de Componentes\n", "key of the results file (.res)"},
    {"i, mes ,dia, hora, ", "column heads of the comfort table of the titled results (.sal)"},
    {"confort Metodo adaptativo", "column heads and title of the comfort table of the titled results (.sal)"},
    {" fRsi_minimo = ", "line of the non-compliance register of the results file"},
    {"Humedad relativa maxima", "label the evaporative cooler's values are asked by"},
    {"Humedad relativa minima", "label the evaporative cooler's values are asked by"},
    {"Temperatura maxima salida", "label the evaporative cooler's values are asked by"},
    {"Temperatura minima salida", "label the evaporative cooler's values are asked by"},
    {"Salto termico", "label the evaporative cooler's values are asked by"},
    {"Ventilacion.res", "name of an output file beside the results"},
    {"Iluminacion.sal", "name of a scratch file"},
    {"Excitacion", "name of an object class of the engine, not shown", true},
    {"Area: ", "key of the editor's hourly export file, read back by other programs"},
    {"direccion", "key of the case file"},
    {"orientacion", "key of the case file and of its facade records"},
};

// The program's texts in a C++ source: its string literals, adjacent ones
// joined, with their escapes undone (\xNN gives its Windows-1252 byte,
// \uNNNN a mark that counts as a letter); comments and character literals
// are skipped. Each with the line it starts on.
struct Literal {
    int linea;
    std::string texto;
};
std::vector<Literal> Literales(const std::string& s) {
    std::vector<Literal> r;
    int linea = 1;
    bool unir = false;  // the last thing seen was a literal, and only blanks since
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\n') ++linea;
        // A header's name is no text of the program.
        if (c == '#' && s.compare(i, 8, "#include") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t fin = s.find("*/", i + 2);
            const size_t hasta = fin == std::string::npos ? s.size() : fin + 2;
            linea += static_cast<int>(std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(hasta), '\n'));
            i = hasta;
            continue;
        }
        if (c == '\'') {
            for (++i; i < s.size() && s[i] != '\''; ++i)
                if (s[i] == '\\') ++i;
            ++i;
            unir = false;
            continue;
        }
        if (c == '"') {
            std::string t;
            for (++i; i < s.size() && s[i] != '"' && s[i] != '\n'; ++i) {
                if (s[i] != '\\') {
                    t += s[i];
                    continue;
                }
                const char e = i + 1 < s.size() ? s[i + 1] : '\0';
                if (e == 'x') {
                    size_t k = i + 2;
                    int v = 0;
                    while (k < s.size() && std::isxdigit(static_cast<unsigned char>(s[k])))
                        v = v * 16 + std::stoi(std::string(1, s[k++]), nullptr, 16);
                    t += static_cast<char>(v);
                    i = k - 1;
                } else if (e == 'u') {
                    t += '\x01';
                    i += 5;
                } else {
                    t += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    ++i;
                }
            }
            ++i;
            if (unir)
                r.back().texto += t;
            else
                r.push_back({linea, t});
            unir = true;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) unir = false;
        ++i;
    }
    return r;
}

// The words of a text without their accent: runs of letters, where any byte
// above ASCII (an accented letter in Windows-1252 or UTF-8) and a \u mark
// count as letters, so that d\xEDa is one word, never "d" and "a". A word in
// capitals, or glued to digits, is a keyword or a name, not judged.
std::vector<std::string> PalabrasSinAcento(const std::string& t) {
    std::vector<std::string> r;
    auto letra = [](unsigned char b) { return std::isalpha(b) || b >= 0x80 || b == 0x01; };
    for (size_t i = 0; i < t.size();) {
        if (!letra(static_cast<unsigned char>(t[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < t.size() && letra(static_cast<unsigned char>(t[j]))) ++j;
        const std::string w = t.substr(i, j - i);
        // Glued to digits, or a command-line option (--version).
        const bool pegada = (i > 0 && std::isdigit(static_cast<unsigned char>(t[i - 1]))) ||
                            (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ||
                            (i > 1 && t.compare(i - 2, 2, "--") == 0);
        // In capitals a keyword (NUMERO_CARAS); with a capital inside, an
        // identifier (edAnoConstruccion).
        const bool mayusculas =
            w.size() > 1 && std::any_of(w.begin() + 1, w.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
        std::string minusculas;
        for (char c : w) minusculas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!pegada && !mayusculas && SinTilde(minusculas)) r.push_back(w);
        i = j;
    }
    return r;
}

std::string Leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

// The scanner itself: it finds the words, and only in the program's texts.
TEST(Ortografia, ElLectorDeLiteralesVeLasPalabras) {
    const std::string fuente =
        "// el calculo de un comentario\n"
        "Comprobar(false, \"Faltan los parametros de calculo\"); /* un dia */\n"
        "x = '\"'; y = \"el d\\xED\" \"a del a\\xF1o, DEMANDA-MINIMA, codigo0\";\n"
        "z = \"Hora del \"\n    \"ano\"; w = \"Ayuda Orientaciones; definicion\";\n";
    const std::vector<Literal> l = Literales(fuente);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].linea, 2);
    EXPECT_EQ(PalabrasSinAcento(l[0].texto), (std::vector<std::string>{"parametros", "calculo"}));
    EXPECT_EQ(l[1].texto, "el d\xED" "a del a\xF1o, DEMANDA-MINIMA, codigo0");
    EXPECT_TRUE(PalabrasSinAcento(l[1].texto).empty());
    // Joined across lines, the word is caught.
    EXPECT_EQ(PalabrasSinAcento(l[2].texto), (std::vector<std::string>{"ano"}));
    EXPECT_EQ(PalabrasSinAcento(l[3].texto), (std::vector<std::string>{"definicion"}));
}

TEST(Ortografia, LosTextosDelProgramaLlevanSusAcentos) {
    std::set<std::string> usados;
    std::ostringstream faltas;
    size_t ficheros = 0;
    for (const char* carpeta : {"engine", "editor"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(HALVORA_SOURCE_DIR) / carpeta)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++ficheros;
            for (Literal& l : Literales(Leer(e.path()))) {
                for (const Guardado& g : kGuardados)
                    for (size_t p = l.texto.find(g.texto); p != std::string::npos; p = l.texto.find(g.texto, p)) {
                        if (g.entero && l.texto != g.texto) break;
                        l.texto.replace(p, std::strlen(g.texto), " ");
                        usados.insert(g.texto);
                    }
                const std::vector<std::string> w = PalabrasSinAcento(l.texto);
                if (!w.empty())
                    faltas << fs::relative(e.path(), HALVORA_SOURCE_DIR).string() << ":" << l.linea << ": \"" << w[0]
                           << "\" en \"" << l.texto.substr(0, 120) << "\"\n";
            }
        }
    }
    EXPECT_GT(ficheros, 100u);
    EXPECT_EQ(faltas.str(), "");
    // A text kept that the program no longer has leaves the list.
    for (const Guardado& g : kGuardados) EXPECT_TRUE(usados.count(g.texto)) << g.texto << " (" << g.porque << ")";
}
