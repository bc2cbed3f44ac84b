/*
 * Fills numbered placeholders in a deck template held in memory and writes the result out. Cargar
 * splits the file into lines, the Sustituir calls edit those lines in place, and Guardar writes
 * them and empties the list, so each further deck needs a new Cargar. A real that is not finite is
 * remembered in noFinito_ and makes Guardar refuse until the next Cargar. CampoSinValor works
 * apart from that state, on whichever lines it is given.
 */
#include "ArchivoEnMemoria.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "Dialogos.h"
#include "Servicios.h"

namespace planvik {

namespace {

// The placeholder that starts at `p` ("##12##", "$$500$$"), or an empty text.
std::string MarcadorEn(const std::string& l, size_t p) {
    const char c = l[p];
    if ((c != '#' && c != '$') || p + 1 >= l.size() || l[p + 1] != c) return "";
    size_t q = p + 2;
    while (q < l.size() && l[q] >= '0' && l[q] <= '9') ++q;
    // At least one digit and both closing marks are required, so "####" and "##12#" give an empty
    // text. For "##12##" at p = 0, q stops at 4 and the six characters from p are returned.
    if (q == p + 2 || q + 1 >= l.size() || l[q] != c || l[q + 1] != c) return "";
    return l.substr(p, q + 2 - p);
}

std::string SinBlancos(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") + 1 - a);
}

}  // namespace

std::string CampoSinValor(const std::vector<std::string>& lineas, const std::string& excepto) {
    std::string objeto;  // TYPE "name" of the last object opened
    for (const auto& l : lineas) {
        // A line such as "Cubierta E1" = ROOF, opening with a quote, sets the object to ROOF
        // "Cubierta E1"; it holds for the lines below until another such line.
        const size_t igual = l.find('=');
        if (!l.empty() && l[0] == '"' && igual != std::string::npos)
            objeto = SinBlancos(l.substr(igual + 1)) + " " + SinBlancos(l.substr(0, igual));
        for (size_t p = 0; p < l.size(); ++p) {
            const std::string m = MarcadorEn(l, p);
            if (m.empty() || m == excepto) continue;
            // The text before '=' counts as the keyword only when the placeholder comes after that
            // sign; otherwise the placeholder itself takes its place in the message.
            const std::string clave = igual != std::string::npos && igual < p ? SinBlancos(l.substr(0, igual)) : "";
            std::string r = clave.empty() ? m : clave;
            if (!objeto.empty()) r += " (" + objeto + ")";
            return clave.empty() ? r : r + ": " + m;
        }
    }
    return "";
}

int TarchivoEnMemoria::Cargar(const std::string& ruta) {
    lineas_.clear();
    noFinito_.clear();
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        AvisarError("El archivo " + RutaEnTexto(ruta) + " no existe");
        return 0;
    }
    const std::string todo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t i = 0;
    while (i < todo.size()) {
        const size_t fin = todo.find('\n', i);
        // The '\n' stays with its line, and a last line without one is kept as it is: "A\r\nB"
        // gives "A\r\n" and "B".
        const size_t hasta = fin == std::string::npos ? todo.size() : fin + 1;
        lineas_.push_back(todo.substr(i, hasta - i));
        i = hasta;
    }
    return static_cast<int>(lineas_.size());
}

void TarchivoEnMemoria::Sustituir(const std::string& clave, const std::string& valor) {
    for (auto& l : lineas_) {
        const size_t p = l.find(clave);
        if (p != std::string::npos) l.replace(p, clave.size(), valor);
    }
}

void TarchivoEnMemoria::SustituirEntero(int n, long long valor) {
    Sustituir("##" + std::to_string(n) + "##", FormatoD(valor));
}

void TarchivoEnMemoria::SustituirReal(int n, float valor) {
    const std::string clave = "##" + std::to_string(n) + "##";
    if (!std::isfinite(valor)) {
        // The engine would stop on "nan" or "inf" in its own words; the deck
        // is refused here instead.
        if (noFinito_.empty()) noFinito_ = clave;
        return;
    }
    Sustituir(clave, FormatoF(valor));
}

void TarchivoEnMemoria::SustituirCadena(long long n, const std::string& valor) {
    Sustituir("$$" + std::to_string(n) + "$$", valor);
}

bool TarchivoEnMemoria::Guardar(const std::string& ruta, bool anadir, const std::string& nombre) {
    const std::string visto = RutaEnTexto(nombre.empty() ? ruta : nombre);
    // Checked before the file is opened, since opening it to start anew would already empty what
    // was there.
    if (!noFinito_.empty()) {
        AvisarError("El archivo " + visto + " no se ha escrito: el valor de " + noFinito_ +
                        " no es un n\xFAmero finito");
        return false;
    }
    std::ofstream f(ruta, anadir ? (std::ios::binary | std::ios::app) : (std::ios::binary | std::ios::trunc));
    if (!f) {
        AvisarError("El archivo " + visto + " no se ha podido abrir");
        return false;
    }
    for (const auto& l : lineas_) f << l;
    // Closing flushes the buffered text, so a write that fails only then is still seen by the
    // check below, before the lines are dropped.
    f.close();
    if (!f) {
        AvisarError("El archivo " + visto + " no se ha podido abrir");
        return false;
    }
    lineas_.clear();
    return true;
}

}  // namespace planvik
