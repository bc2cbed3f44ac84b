#include <algorithm>
#include <vector>

#include "Global1.h"
#include "Principal.h"

const char* const kMarcadorPorDefecto = "./Temporal/ElProgramaHaTerminadoConExito.txt";
const char* const kUso =
    "Uso: quarvel \"#<fichero de entrada>,<fichero de clima>,,<fichero de resultados>,"
    "<fichero de tablas de la biblioteca>[,<marca>[,<resultados externos>]]\"";

namespace {

// Where the list starts: just after the last '#', or at 0.
size_t InicioLista(const std::string& texto) {
    const size_t p = texto.rfind('#');
    return p == std::string::npos ? 0 : p + 1;
}

}  // namespace

std::string ParteIgnorada(const std::string& texto) {
    const size_t inicio = InicioLista(texto);
    return inicio > 1 ? texto.substr(0, inicio) : std::string();
}

std::string ListaDeCampos(const std::string& texto) { return texto.substr(InicioLista(texto)); }

std::string UnirArgumentos(int argc, const char* const* argv) {
    std::string texto;
    for (int i = 1; i < argc; ++i) texto += argv[i];
    return texto;
}

Argumentos SepararArgumentos(const std::string& texto) {
    const size_t inicio = InicioLista(texto);

    std::vector<std::string> tokens(1);
    for (size_t i = inicio; i < texto.size(); ++i) {
        char c = texto[i];
        if (c == ',') {
            tokens.emplace_back();
        } else if (c == ' ' && tokens.back().empty()) {
            // blanks before a token's first other character are dropped
        } else {
            tokens.back() += c;
        }
    }

    const size_t n = tokens.size();
    Argumentos a;
    for (size_t k = 0; k < 5 && k < n; ++k) a[k] = tokens[k];
    if (n <= 5) {
        a[5] = kMarcadorPorDefecto;
    } else {
        a[5] = tokens[5];
        if (n == 7) {
            a[8] = tokens[6];
        } else if (n == 8 || n == 9) {
            a[6] = tokens[6];
            a[7] = tokens[7];
            if (n == 9) a[8] = tokens[8];
        }
    }
    return a;
}

namespace {

// A '#' inside a path drops every field before it, and what is left is read
// shifted: a field then missing or one too many is told with the dropped part.
std::string NotaSobreLaParteIgnorada(const std::string& texto) {
    const std::string ignorada = ParteIgnorada(texto);
    if (ignorada.empty()) return "";
    return ". Quarvel no lee nada hasta el \xFAltimo \xAB#\xBB de la l\xEDnea de \xF3rdenes y ha dejado fuera " +
           ignorada + " (un \xAB#\xBB dentro de una ruta la corta)";
}

// A required argument left empty is named by its position and meaning:
// "El fichero  no existe" would not tell which one.
void ComprobarArgumento(const Argumentos& args, size_t i, const char* que, const std::string& texto) {
    if (!args[i].empty()) return;
    Global1::Comprobar(false, "Falta el argumento " + std::to_string(i + 1) + " de la l\xEDnea de \xF3rdenes (" +
                                  que + ")" + NotaSobreLaParteIgnorada(texto));
}

}  // namespace

void ComprobarNumeroDeCampos(const std::string& texto) {
    const std::string lista = ListaDeCampos(texto);
    const size_t campos = 1 + static_cast<size_t>(std::count(lista.begin(), lista.end(), ','));
    if (campos <= 9) return;
    Global1::Comprobar(false,
                       "La l\xEDnea de \xF3rdenes tiene " + std::to_string(campos) +
                           " campos separados por comas y Quarvel lee 9 como m\xE1ximo (una coma dentro de una ruta "
                           "la parte en dos campos); los campos le\xED" "dos son " + lista +
                           NotaSobreLaParteIgnorada(texto) + ". ",
                       kUso);
}

void ComprobarArgumentos(const Argumentos& args, const std::string& texto) {
    ComprobarArgumento(args, 0, "fichero de entrada", texto);
    ComprobarArgumento(args, 1, "fichero de clima", texto);
    ComprobarArgumento(args, 3, "fichero de resultados", texto);
    ComprobarArgumento(args, 4, "fichero de tablas de la biblioteca", texto);
}
