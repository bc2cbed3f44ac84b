#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "Escritura.h"
#include "Global1.h"
#include "Principal.h"
#include "Texto.h"

const char* const kMarcadorPorDefecto = "./Temporal/ElProgramaHaTerminadoConExito.txt";
const char* const kUso =
    "Uso: quarvel \"#<fichero de entrada>,<fichero de clima>,,<fichero de resultados>,"
    "<fichero de tablas de la biblioteca>[,<marca>[,<resultados externos>]]\"";

using escritura::NotaNadaBorrado;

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

namespace {

// The fields after the last '#', split at every ',', each without the
// blanks before its first other character.
std::vector<std::string> CamposLeidos(const std::string& texto) {
    std::vector<std::string> campos(1);
    for (size_t i = InicioLista(texto); i < texto.size(); ++i) {
        char c = texto[i];
        if (c == ',') {
            campos.emplace_back();
        } else if (c == ' ' && campos.back().empty()) {
            // blanks before a token's first other character are dropped
        } else {
            campos.back() += c;
        }
    }
    return campos;
}

// The nine arguments that the fields fill, by their count.
Argumentos Colocar(const std::vector<std::string>& tokens) {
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

}  // namespace

Argumentos SepararArgumentos(const std::string& texto) { return Colocar(CamposLeidos(texto)); }

namespace {

// A '#' inside a path drops every field before it, and what is left is read
// shifted: a field then missing or one too many is told with the dropped part.
std::string NotaSobreLaParteIgnorada(const std::string& texto) {
    const std::string ignorada = ParteIgnorada(texto);
    if (ignorada.empty()) return "";
    return ". Quarvel no lee nada hasta el \xFAltimo \xAB#\xBB de la l\xEDnea de \xF3rdenes y ha dejado fuera " +
           ignorada + " (un \xAB#\xBB dentro de una ruta la corta)";
}

size_t CamposDeLaLista(const std::string& lista) {
    return 1 + static_cast<size_t>(std::count(lista.begin(), lista.end(), ','));
}

size_t NumeroDeCampos(const std::string& texto) { return CamposDeLaLista(ListaDeCampos(texto)); }

}  // namespace

size_t CampoDeLaLinea(size_t i, const std::string& texto) {
    return i == 8 && !texto.empty() && NumeroDeCampos(texto) == 7 ? 7 : i + 1;
}

namespace {

// What the engine reads from each argument, as its messages name it.
const char* QueEs(size_t i) {
    switch (i) {
        case 0: return "fichero de entrada";
        case 1: return "fichero de clima";
        case 3: return "fichero de resultados";
        case 4: return "fichero de tablas de la biblioteca";
        case 8: return "resultados externos";
        default: return "";
    }
}

// How a message names argument `i`: by its field's place in the line.
std::string ArgumentoN(size_t i, const std::string& texto) {
    return "argumento " + std::to_string(CampoDeLaLinea(i, texto));
}

// How a path field ends in every line this system writes and every call its
// pages show: the deck ".inp", the titled results ".sal", the library's
// tables ".dat". A field that ends otherwise may be the part of a path
// before a comma, or a path that a comma has moved into another's place.
const char* Terminacion(size_t i) {
    switch (i) {
        case 0: return ".inp";
        case 3: return ".sal";
        case 4: return ".dat";
        default: return nullptr;
    }
}

// Whether the field of argument `i` ends as its place asks (letters of
// either case); an empty field is told by its own message.
bool Encaja(const Argumentos& args, size_t i) {
    const char* fin = Terminacion(i);
    const std::string& campo = args[i];
    if (fin == nullptr || campo.empty()) return true;
    const size_t n = std::char_traits<char>::length(fin);
    if (campo.size() < n) return false;
    for (size_t k = 0; k < n; ++k) {
        const char c = campo[campo.size() - n + k];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != fin[k]) return false;
    }
    return true;
}

constexpr size_t kObligatorios[] = {0, 1, 3, 4};

// Whether field `j` of the line a join gives holds a path that a comma can
// have split: the deck, the weather, the results, the tables and the marker.
// The outside results are the last field of a line that reads them: a join
// that gives them is read from a line of eight fields, whose seventh and
// eighth are the titles, which no check reads, or of ten, refused first.
bool CampoDeRuta(size_t j) { return j <= 5 && j != 2; }

// Whether the fields as read can be those of a line whose paths held commas
// and that would otherwise be whole: joining a path field with the field
// after it, both with text, again for a path with more commas, gives a
// deck, weather, results and tables field each with text and ending as its
// place asks, and, where `distinto` names an argument, one that the joined
// line reads otherwise than the line as read (`leido`). Any path may hold
// the comma: the tables' as much as the deck's. A field the user left
// empty, with no comma in any path, is not explained so.
bool UnaComaLoExplica(const std::vector<std::string>& campos, size_t distinto, const std::string& leido) {
    // A join leaves one field fewer, and a line of fewer than five has no
    // tables field.
    if (campos.size() < 6) return false;
    for (size_t j = 0; j + 1 < campos.size(); ++j) {
        if (!CampoDeRuta(j) || campos[j].empty() || campos[j + 1].empty()) continue;
        std::vector<std::string> unidos = campos;
        unidos[j] += "," + unidos[j + 1];
        unidos.erase(unidos.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        const Argumentos a = Colocar(unidos);
        if ((std::all_of(std::begin(kObligatorios), std::end(kObligatorios),
                         [&](size_t i) { return !a[i].empty() && Encaja(a, i); }) &&
             (distinto == std::string::npos || a[distinto] != leido)) ||
            UnaComaLoExplica(unidos, distinto, leido))
            return true;
    }
    return false;
}

bool UnaComaLoExplica(const std::vector<std::string>& campos) { return UnaComaLoExplica(campos, std::string::npos, ""); }

// Whether a required field is empty where a comma inside a path explains it.
bool VacioPorUnaComa(const Argumentos& args, const std::string& texto) {
    return std::any_of(std::begin(kObligatorios), std::end(kObligatorios),
                       [&](size_t i) { return args[i].empty(); }) &&
           UnaComaLoExplica(CamposLeidos(texto));
}

// A required argument left empty is named by its position and meaning:
// "El fichero  no existe" would not tell which one. An empty field among
// those given is also what a comma inside an earlier path leaves where the
// fields after it have moved on: the fields as read show which, where a
// comma can have done it. While no file has been deleted, the message says
// so: a line that is not surely the user's deletes nothing before its
// inputs are found.
void ComprobarArgumento(const Argumentos& args, size_t i, const std::string& texto) {
    if (!args[i].empty()) return;
    std::string nota = NotaSobreLaParteIgnorada(texto);
    if (nota.empty() && !texto.empty() && UnaComaLoExplica(CamposLeidos(texto)))
        nota = ". Los campos le\xED" "dos son " + ListaDeCampos(texto) +
               " (una coma dentro de una ruta la parte en dos campos)";
    Global1::Comprobar(false, "Falta el " + ArgumentoN(i, texto) + " de la l\xEDnea de \xF3rdenes (" + QueEs(i) + ")" +
                                  nota + NotaNadaBorrado());
}

// Whether a file or folder of that name exists (a link counts, wherever it
// leads).
bool ExisteNombre(const std::string& ruta) {
    struct stat st;
    return !ruta.empty() && lstat(texto::RutaSistema(ruta).c_str(), &st) == 0;
}

// A path holds at most one field per comma it holds, and a line has nine.
constexpr size_t kCamposDeUnaRuta = 9;

// Where, after `inicio`, the name of the file system that holds the
// separator at `p` of `texto` ends, when such a name exists: the name runs
// from `inicio` to the first '/' after `p`, or to one of the commas before
// that '/' (where the path itself ends). npos when none exists.
size_t FinDelNombreQueExiste(const std::string& texto, size_t inicio, size_t p) {
    const size_t barra = texto.find_first_of("/\\", p + 1);
    const size_t limite = barra == std::string::npos ? texto.size() : barra;
    size_t n = 0;
    for (size_t fin = texto.find(',', p + 1); fin < limite && n < kCamposDeUnaRuta;
         fin = texto.find(',', fin + 1), ++n)
        if (ExisteNombre(texto.substr(inicio, fin - inicio))) return fin;
    return ExisteNombre(texto.substr(inicio, limite - inicio)) ? limite : std::string::npos;
}

// The whole path that holds the separator at `p`, when the file system
// shows that the separator is inside a name: the path starts at `desde` or
// just after a ',' or '#' (nearest first, blanks at a field's start
// dropped as the engine drops them) and ends at the comma after the last
// existing name it holds, or at the end. Empty when no name holds it.
std::string RutaQueLoContiene(const std::string& texto, size_t p, size_t desde) {
    size_t probados = 0;
    for (size_t s = p; s-- > desde && probados < kCamposDeUnaRuta;) {
        if (s != desde && texto[s - 1] != ',' && texto[s - 1] != '#') continue;
        ++probados;
        size_t inicio = s;
        while (inicio < p && texto[inicio] == ' ') ++inicio;
        if (inicio == p) continue;
        size_t fin = FinDelNombreQueExiste(texto, inicio, p);
        if (fin == std::string::npos) continue;
        // A path with more than one comma: the names that hold the later
        // ones exist too.
        for (size_t coma = texto.find(',', fin); coma != std::string::npos; coma = texto.find(',', fin)) {
            const size_t siguiente = FinDelNombreQueExiste(texto, inicio, coma);
            if (siguiente == std::string::npos) {
                fin = coma;
                break;
            }
            fin = siguiente;
        }
        const size_t final = texto.find(',', fin);
        return texto.substr(inicio, (final == std::string::npos ? texto.size() : final) - inicio);
    }
    return "";
}

}  // namespace

RutaPartida BuscarRutaPartida(const std::string& texto) {
    // The last '#', unless it starts the text: what it cut.
    const size_t almohadilla = texto.rfind('#');
    if (almohadilla != std::string::npos && texto.find_first_not_of(' ') < almohadilla) {
        const std::string ruta = RutaQueLoContiene(texto, almohadilla, 0);
        if (!ruta.empty()) return {ruta, '#'};
    }
    const size_t inicio = InicioLista(texto);
    for (size_t coma = texto.find(',', inicio); coma != std::string::npos; coma = texto.find(',', coma + 1)) {
        const std::string ruta = RutaQueLoContiene(texto, coma, inicio);
        if (!ruta.empty()) return {ruta, ','};
    }
    return {};
}

void ComprobarRutaPartida(const RutaPartida& partida, const std::string& texto) {
    if (partida.ruta.empty()) return;
    const std::string como =
        partida.separador == ','
            ? " lleva \xAB,\xBB y la l\xEDnea de \xF3rdenes tiene " + std::to_string(NumeroDeCampos(texto)) +
                  " campos separados por comas: una coma dentro de una ruta la parte en dos campos"
            : " lleva \xAB#\xBB: Quarvel no lee nada hasta el \xFAltimo \xAB#\xBB de la l\xEDnea de \xF3rdenes, y un "
              "\xAB#\xBB dentro de una ruta la corta";
    Global1::Comprobar(false, "La ruta " + partida.ruta + como + NotaNadaBorrado() +
                                  ". Una ruta de la l\xEDnea de \xF3rdenes no puede llevar \xAB,\xBB ni \xAB#\xBB: "
                                  "n\xF3mbrela desde la carpeta en que se inicia Quarvel, o cambie su nombre");
}

void ComprobarNumeroDeCampos(const std::string& texto) {
    const std::string lista = ListaDeCampos(texto);
    const size_t campos = CamposDeLaLista(lista);
    if (campos <= 9) return;
    Global1::Comprobar(false,
                       "La l\xEDnea de \xF3rdenes tiene " + std::to_string(campos) +
                           " campos separados por comas y Quarvel lee 9 como m\xE1ximo (una coma dentro de una ruta "
                           "la parte en dos campos); los campos le\xED" "dos son " + lista +
                           NotaSobreLaParteIgnorada(texto) + NotaNadaBorrado() + ". ",
                       kUso);
}

namespace {

// "El fichero <ruta> no existe", or "... no se puede leer: <why>"; empty
// when the file can be read.
std::string FicheroIlegible(const std::string& ruta) {
    const std::string motivo = texto::MotivoNoLegible(ruta);
    if (motivo.empty()) return "";
    if (motivo == "no existe") return "El fichero " + ruta + " no existe";
    return "El fichero " + ruta + " no se puede leer: " + motivo;
}

// Fatal: `falta` (FicheroIlegible) of the file taken from argument `i`, or
// looked for in its folder (`biblioteca`, the library beside the tables),
// with `nota` before the note of what was deleted.
void RechazarIlegible(const Argumentos& args, const std::string& texto, const std::string& falta, size_t i,
                      bool biblioteca, const std::string& nota) {
    std::vector<size_t> fuera;
    for (const size_t k : {0, 3, 4})
        if (!Encaja(args, k)) fuera.push_back(k);
    // The field the missing file was taken from is told once: its ending
    // follows its place, and only the other fields are listed after it.
    std::string suyo;
    std::vector<size_t> otros;
    for (const size_t k : fuera) {
        if (k == i && !biblioteca)
            suyo = std::string(", que no acaba en \xAB") + Terminacion(k) + "\xBB";
        else
            otros.push_back(k);
    }
    std::string mensaje = falta + ". Quarvel " +
                          (biblioteca ? "lo ha buscado en la carpeta del " : "lo ha tomado como el ") +
                          ArgumentoN(i, texto) + " de la l\xEDnea de \xF3rdenes (" + QueEs(i) + ")" + suyo;
    for (size_t k = 0; k < otros.size(); ++k)
        mensaje += std::string(k == 0 ? ", y " : k + 1 == otros.size() ? " y " : ", ") + "el " +
                   ArgumentoN(otros[k], texto) + " (" + QueEs(otros[k]) + ") no acaba en \xAB" + Terminacion(otros[k]) +
                   "\xBB";
    // A comma is blamed only where joining the fields at one gives a line
    // whose fields all end as their places ask: while a field does not, any
    // such line, and the comma is the reading that fits; while all do, one
    // that reads this file's field otherwise, and the line as typed fits as
    // well: the comma is then only a possibility, and told as one.
    const bool coma =
        !texto.empty() && UnaComaLoExplica(CamposLeidos(texto), fuera.empty() ? i : std::string::npos, args[i]);
    if (coma)
        mensaje += std::string(fuera.empty() ? "; si una ruta lleva una coma, esta" : ": una coma dentro de una ruta") +
                   " la parte en dos campos y desplaza los que la siguen";
    if (coma || (!texto.empty() && !fuera.empty())) mensaje += "; los campos le\xED" "dos son " + ListaDeCampos(texto);
    Global1::Comprobar(false, mensaje + nota + NotaNadaBorrado());
}

}  // namespace

void ComprobarArgumentos(const Argumentos& args, const std::string& texto) {
    for (const size_t i : kObligatorios) ComprobarArgumento(args, i, texto);
    // A '#' inside the deck's path leaves its end as the deck: "El fichero
    // 2024/casa.inp no existe" would not say why.
    const std::string nota = NotaSobreLaParteIgnorada(texto);
    if (!nota.empty() && texto::MotivoNoLegible(args[0]) == "no existe")
        RechazarIlegible(args, texto, "El fichero " + args[0] + " no existe", 0, false, nota);
}

void ComprobarEntrada(const Argumentos& args, size_t i, const std::string& texto) {
    if (args[i].empty()) return;
    const std::string falta = FicheroIlegible(args[i]);
    if (!falta.empty()) RechazarIlegible(args, texto, falta, i, false, "");
}

void ComprobarEntradas(const Argumentos& args, const std::string& texto) {
    // In the order the run driver reads them.
    for (const size_t i : {0, 1, 4, 8}) ComprobarEntrada(args, i, texto);
    for (const char* biblioteca : {"defectos.inp", "BDCatalogo.bdc"}) {
        const std::string falta = FicheroIlegible(texto::Carpeta(args[4]) + biblioteca);
        if (!falta.empty()) RechazarIlegible(args, texto, falta, 4, true, "");
    }
}

void ComprobarCamposQueNoEncajan(const Argumentos& args, const std::string& texto) {
    for (const size_t i : {0, 3, 4})
        if (!Encaja(args, i)) return ComprobarEntradas(args, texto);
}

namespace {

// A path whose file exists, or whose folder does: where a field of the
// line was meant to go. A bare name lies in the folder the engine was
// started in only when it exists there.
bool EnSuSitio(const std::string& ruta) {
    if (ExisteNombre(ruta)) return true;
    const std::string carpeta = texto::Carpeta(ruta);
    struct stat st;
    return !carpeta.empty() && stat(texto::RutaSistema(carpeta).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool CamposSeguros(const Argumentos& args, const std::string& texto) {
    const std::string ignorada = ParteIgnorada(texto);
    if (ignorada.find_first_not_of("# ") != std::string::npos) return false;
    for (const size_t i : {0, 3, 4})
        if (!Encaja(args, i)) return false;
    for (const size_t i : {0, 1, 3, 4, 8})
        if (!args[i].empty() && !EnSuSitio(args[i])) return false;
    return !VacioPorUnaComa(args, texto);
}
