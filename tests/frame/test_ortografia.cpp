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

#include "Ortografia.h"

namespace fs = std::filesystem;
using ortografia::PalabrasSinAcento;

namespace {

// Texts kept word for word, with why. Each is kept where it stands: in the
// literal named (adjacent literals joined, escapes undone), or as a whole
// literal; it is cut out of that literal before the rest is judged, and the
// same word anywhere else is judged like any other.
struct Guardado {
    const char* texto;
    const char* porque;
    const char* literal = nullptr;  // the literal it stands in; null: the whole literal
};
const Guardado kGuardados[] = {
    {"Inicio de los calculos\n", "console banner: scripts and the tests of stored runs wait for it"},
    {"Fin de los calculos\n", "console banner that marks a run that ended normally"},
    {"Numero de plantas\n", "key of the results file (.res); the editor reads it"},
    {"Numero de zonas\n", "key of the results file (.res); the editor reads it", "\n\nNumero de zonas\n"},
    {"Numero de zonas\n", "key of the results file (.res); the editor reads it",
     "\n\nRESULTADOS A NIVEL DE ZONAS\nNumero de zonas\n"},
    {"Numero de Componentes\n", "key of the results file (.res)", "\nNumero de Componentes\n"},
    {"i, mes ,dia, hora, Temperatura exterior, Temperatura operativa de confort Metodo adaptativo 1, "
     "Temperatura operativa de confort Metodo adaptativo 2",
     "column heads and title of the comfort table of the titled results (.sal)"},
    {" fRsi_minimo = ", "line of the non-compliance register of the results file"},
    {"Humedad relativa maxima", "label the evaporative cooler's values are asked by"},
    {"Humedad relativa maxima salida", "label the evaporative cooler's values are asked by"},
    {"Humedad relativa minima", "label the evaporative cooler's values are asked by"},
    {"Temperatura maxima salida", "label the evaporative cooler's values are asked by"},
    {"Temperatura minima salida", "label the evaporative cooler's values are asked by"},
    {"Salto termico", "label the evaporative cooler's values are asked by"},
    {"Ventilacion.res", "name of an output file beside the results"},
    {"Iluminacion.sal", "name of a scratch file"},
    {"Excitacion", "name of an object class of the engine, not shown"},
    {"Area: ", "key of the editor's hourly export file, read back by other programs"},
    {"direccion", "key of the case file"},
    {"orientacion", "key of the case file and of its facade records"},
};

// The literal with the texts kept in it cut out; `usados` gets the entries
// that matched.
std::string SinLosGuardados(const std::string& literal, std::set<const Guardado*>& usados) {
    for (const Guardado& g : kGuardados) {
        if (literal != (g.literal != nullptr ? g.literal : g.texto)) continue;
        usados.insert(&g);
        std::string t = literal;
        t.replace(t.find(g.texto), std::strlen(g.texto), " ");
        return t;
    }
    return literal;
}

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
    std::set<const Guardado*> usados;
    std::ostringstream faltas;
    size_t ficheros = 0;
    for (const char* carpeta : {"engine", "editor"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(HALVORA_SOURCE_DIR) / carpeta)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++ficheros;
            for (const Literal& l : Literales(Leer(e.path()))) {
                const std::string texto = SinLosGuardados(l.texto, usados);
                const std::vector<std::string> w = PalabrasSinAcento(texto);
                if (!w.empty())
                    faltas << fs::relative(e.path(), HALVORA_SOURCE_DIR).string() << ":" << l.linea << ": \"" << w[0]
                           << "\" en \"" << l.texto.substr(0, 120) << "\"\n";
            }
        }
    }
    EXPECT_GT(ficheros, 100u);
    EXPECT_EQ(faltas.str(), "");
    // A text kept that the program no longer has leaves the list.
    for (const Guardado& g : kGuardados)
        EXPECT_TRUE(usados.count(&g)) << g.texto << " en \"" << (g.literal ? g.literal : g.texto) << "\" (" << g.porque
                                      << ")";
}

// A kept text is kept where it stands only: the same word in another
// message is judged.
TEST(Ortografia, UnTextoGuardadoSoloDondeEsta) {
    std::set<const Guardado*> usados;
    struct Caso {
        const char* literal;
        std::vector<std::string> faltas;
    } casos[] = {
        {"direccion", {}},
        {"Falta la direccion del edificio", {"direccion"}},
        {"Area: ", {}},
        {"Area: de la zona", {"Area"}},
        {"Salto termico", {}},
        {"Salto termico de la torre", {"termico"}},
        {"\n\nNumero de zonas\n", {}},
        {"Numero de zonas del edificio", {"Numero"}},
        {"Excitacion del muro", {"Excitacion"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PalabrasSinAcento(SinLosGuardados(c.literal, usados)), c.faltas) << c.literal;
}
