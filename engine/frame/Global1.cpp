/*
 * Holds the engine's shared helpers: the single path by which a fatal error ends the run, a
 * 365-day calendar, tolerant string comparison, and small matrix routines. A failed Comprobar
 * shortens the quoted names, deletes the result files noted with AnotarSalida, and passes the
 * message to the handler in force. The handler, the noted outputs and the command line's paths are
 * process-wide state, set by static methods and read only when an error is shown. The calendar
 * needs a Global1 object, whose constructor fills the tables that the date methods look up. The
 * numeric and range checks end in the same fatal path, so they do not return on failure.
 */
#include "Global1.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

#include "Escritura.h"
#include "Texto.h"

Global1* gGlobal1 = nullptr;

namespace {

// A static inside the function is built at its first use, so the list is ready whatever order the
// program's globals are built in. Manejador and Salidas rely on the same.
std::vector<std::string>& RutasDeLaLinea() {
    static std::vector<std::string> r;
    return r;
}

void ManejadorPorDefecto(const std::string& titulo, const std::string& mensaje) {
    // Ordinary output goes out first, so that the error appears after what the run had already
    // printed.
    std::fflush(stdout);
    // Paths from the command line are the file system's own bytes (UTF-8
    // names, or whatever a folder was named with); only the system's own
    // Windows-1252 text is converted.
    std::cerr << texto::MensajeAUtf8(titulo) << ": " << texto::MensajeAUtf8(mensaje, RutasDeLaLinea()) << std::endl;
    // std::exit does not unwind the stack: a fichero held by a local object never reaches its
    // destructor, so its collected lines are not written.
    std::exit(3);
}

// Names stand quoted in the messages, and a deck may give an object a name
// of any length: a name of a megabyte would fill the console. Each quoted
// text longer than kNombreMostrado characters (no real name comes near: the
// catalogue's longest has 42) is cut, as keywords are; a quote without its
// pair, and text outside quotes, stay as they are.
std::string AcortarNombres(const std::string& mensaje) {
    std::string r;
    size_t desde = 0;
    for (size_t a = mensaje.find('"'); a != std::string::npos; a = mensaje.find('"', desde)) {
        const size_t b = mensaje.find('"', a + 1);
        if (b == std::string::npos) break;
        // Copies up to and including the opening quote; the closing one is added below, after the
        // name, so a cut name still stands in a pair of quotes.
        r.append(mensaje, desde, a + 1 - desde);
        if (b - a - 1 > Global1::kNombreMostrado)
            r.append(mensaje, a + 1, Global1::kNombreMostrado).append("...");
        else
            r.append(mensaje, a + 1, b - a - 1);
        r += '"';
        desde = b + 1;
    }
    // What follows the last complete pair, including a quote that has no partner.
    return r.append(mensaje, desde, std::string::npos);
}

Global1::ManejadorFatal& Manejador() {
    static Global1::ManejadorFatal m = ManejadorPorDefecto;
    return m;
}

// The result files being written, as the system names them: deleting them
// on a fatal error takes no memory, which may be what ran out.
std::vector<std::string>& Salidas() {
    static std::vector<std::string> s;
    return s;
}

// Files only: a folder standing where a result goes (the reason the run
// failed, perhaps) is the user's and stays, even an empty one; and never a
// file the run reads (one refused where it was to be written).
void BorrarSalidas() {
    std::vector<std::string>& s = Salidas();
    for (const std::string& ruta : s) escritura::BorrarResultadoComenzado(ruta.c_str());
    // With the list emptied, a second fatal error raised by the handler finds nothing more to
    // delete.
    s.clear();
}

// What every fatal error does with the message as it is shown: a run that
// has removed and written nothing, its begun results gone, says so.
[[noreturn]] void Terminar(const std::string& mostrado) {
    // Deletion comes first because the handler may not return, and because NotaFinal must be asked
    // once the begun results have been dealt with.
    BorrarSalidas();
    Manejador()(Global1::kTituloError, mostrado + escritura::NotaFinal(mostrado));
    // A handler that returns has not ended the run: end it here.
    std::exit(3);
}

}  // namespace

// Days elapsed at the end of each month, which is also the zero-based day on which the next one
// starts: 59 is 1 March. There is no leap day.
const int Global1::kFinMes[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Replaces the list of an earlier call. Paths wholly in ASCII are left out.
void Global1::PonerRutasDeLaLinea(const std::vector<std::string>& rutas) {
    std::vector<std::string>& r = RutasDeLaLinea();
    r.clear();
    for (const std::string& ruta : rutas) {
        // Only text beyond ASCII reads differently once converted.
        if (std::none_of(ruta.begin(), ruta.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            continue;
        r.push_back(ruta);
        const std::string carpeta = texto::Carpeta(ruta);
        if (!carpeta.empty()) r.push_back(carpeta);
    }
}

// Returns the handler it replaces, so that a caller can put it back later. An empty function
// restores ManejadorPorDefecto, so Terminar has one to call.
Global1::ManejadorFatal Global1::PonerManejadorFatal(ManejadorFatal m) {
    ManejadorFatal anterior = Manejador();
    Manejador() = m ? std::move(m) : ManejadorFatal(ManejadorPorDefecto);
    return anterior;
}

Global1::Global1() {
    // Months, days and hours are stored from zero. Hour 1416 is day 59; the search passes 31 and
    // 59 and stops at month 2, so it is hour 0 of day 0 of March. The per-day tables receive the
    // same values 24 times.
    for (int h = 0; h < 8760; ++h) {
        int d = h / 24;
        int mes = 0;
        while (d >= kFinMes[mes]) ++mes;
        int inicio = mes == 0 ? 0 : kFinMes[mes - 1];
        horaDia_[h] = h % 24;
        diaMes_[h] = d - inicio;
        mes_[h] = mes;
        diaMesDia_[d] = d - inicio;
        mesDia_[d] = mes;
    }
}

Global1::~Global1() = default;

void Global1::Comprobar(bool condicion, const std::string& mensaje) {
    if (condicion) return;
    Terminar(AcortarNombres(mensaje));
}

// textoPropio is added after the shortening, so quoted text inside it is shown whole. It must not
// be null.
void Global1::Comprobar(bool condicion, const std::string& mensaje, const char* textoPropio) {
    if (condicion) return;
    Terminar(AcortarNombres(mensaje) + textoPropio);
}

// Stops the run when the condition is false, as Comprobar does, despite its name.
void Global1::Error(bool condicion) { Comprobar(condicion, "Error"); }

// The name is converted to the system's form now, so that deleting the file after a fatal error
// needs no memory for it.
void Global1::AnotarSalida(const std::string& ruta) { Salidas().push_back(texto::RutaSistema(ruta)); }

// Forgets the noted files without touching them: a later fatal error leaves them in place.
void Global1::ConservarSalidas() { Salidas().clear(); }

// Ends the run without the handler and without deleting the noted outputs.
void Global1::Salir(int estado) {
    std::fflush(stdout);
    std::exit(estado);
}

int Global1::Indice(int h) {
    // The range is tested before calling Comprobar so that the message is composed only on
    // failure; the date methods below do likewise.
    if (h < 0 || h >= 8760) Comprobar(false, "Hora del a\xF1o fuera de rango: " + std::to_string(h));
    return h;
}

// The three results count from zero, unlike the arguments of DiaDelAno, which count from one.
int Global1::HoraDiaMes(int horaAno, int& hora, int& dia, int& mes) const {
    int i = Indice(horaAno);
    hora = horaDia_[i];
    dia = diaMes_[i];
    mes = mes_[i];
    return mes;
}

// Takes and returns values counted from one: day 1 of month 3 gives 59 + 1 = 60. MesDelDia and
// DiaDelMesDelDia count from zero, so subtract one before passing them this result. The day itself
// is not checked against the month's length.
int Global1::DiaDelAno(int dia1, int mes1) const {
    if (mes1 < 1 || mes1 > 12) Comprobar(false, "Mes fuera de rango: " + std::to_string(mes1));
    int inicio = mes1 == 1 ? 0 : kFinMes[mes1 - 2];
    return inicio + dia1;
}

// Hours elapsed since the year began: 1 March with fraccion 0.5 gives (60 - 1) * 24 + 0.5 =
// 1416.5.
void Global1::HoraDelAno(float& salida, float fraccion, int dia1, int mes1) const {
    salida = static_cast<float>((DiaDelAno(dia1, mes1) - 1) * 24) + fraccion;
}

int Global1::MesDelDia(int diaAno) const {
    if (diaAno < 0 || diaAno >= 365)
        Comprobar(false, "D\xED" "a del a\xF1o fuera de rango: " + std::to_string(diaAno));
    return mesDia_[diaAno];
}

int Global1::DiaDelMesDelDia(int diaAno) const {
    if (diaAno < 0 || diaAno >= 365)
        Comprobar(false, "D\xED" "a del a\xF1o fuera de rango: " + std::to_string(diaAno));
    return diaMesDia_[diaAno];
}

std::string Global1::NombreMes(int mes1) {
    static const char* const kNombres[12] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                             "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (mes1 < 1 || mes1 > 12) return "Error";
    return kNombres[mes1 - 1];
}

std::string Global1::MesEnFrase(int mes1) {
    std::string m = NombreMes(mes1);
    // The guard leaves the "Error" of an invalid month with its capital.
    if (mes1 >= 1 && mes1 <= 12) m[0] = static_cast<char>(m[0] - 'A' + 'a');
    return m;
}

// ---------------------------------------------------------------- strings

int Global1::CompararCadenas(const std::string& a0, const std::string& b0) {
    // Each step builds on the one before, and strings that are equal at one step stay equal
    // through the rest, so the early returns only save work. Zero therefore means the same as
    // equal ClaveComparacion keys. The sign orders the fully reduced strings, not the originals.
    if (a0 == b0) return 0;
    std::string a = a0, b = b0;
    QuitarComillas(a);
    QuitarComillas(b);
    if (a == b) return 0;
    QuitarAcentos(a);
    QuitarAcentos(b);
    if (a == b) return 0;
    Mayusculas(a);
    Mayusculas(b);
    if (a == b) return 0;
    QuitarSeparadores(a);
    QuitarSeparadores(b);
    int c = a.compare(b);
    return c == 0 ? 0 : (c < 0 ? -1 : 1);
}

// Reduces a name to the form in which CompararCadenas finds it equal: Jardín_1 and "JARDIN 1" both
// become JARDIN1. Its steps must stay in line with that method's.
std::string Global1::ClaveComparacion(std::string s) {
    QuitarComillas(s);
    QuitarAcentos(s);
    Mayusculas(s);
    QuitarSeparadores(s);
    return s;
}

void Global1::QuitarComillas(std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != '"') r += c;
    s.swap(r);
}

void Global1::PonerComillas(std::string& s) { s = "\"" + s + "\""; }

// Works on single Windows-1252 bytes, so the length does not change; UTF-8 text would be damaged.
// The ñ becomes n, so names differing only in that letter compare equal.
void Global1::QuitarAcentos(std::string& s) {
    for (char& ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case 0xE1: case 0xE0: case 0xE2: case 0xE4: ch = 'a'; break;
            case 0xE9: case 0xE8: case 0xEA: case 0xEB: ch = 'e'; break;
            case 0xED: case 0xEC: case 0xEE: case 0xEF: ch = 'i'; break;
            case 0xF3: case 0xF2: case 0xF4: case 0xF6: ch = 'o'; break;
            case 0xFA: case 0xF9: case 0xFB: case 0xFC: ch = 'u'; break;
            case 0xC1: case 0xC0: case 0xC2: case 0xC4: ch = 'A'; break;
            case 0xC9: case 0xC8: case 0xCA: case 0xCB: ch = 'E'; break;
            case 0xCD: case 0xCC: case 0xCE: case 0xCF: ch = 'I'; break;
            case 0xD3: case 0xD2: case 0xD4: case 0xD6: ch = 'O'; break;
            case 0xDA: case 0xD9: case 0xDB: case 0xDC: ch = 'U'; break;
            case 0xF1: ch = 'n'; break;
            case 0xD1: ch = 'N'; break;
            case 0xE7: ch = 'c'; break;
            case 0xC7: ch = 'C'; break;
            default: break;
        }
    }
}

// Changes ASCII letters only, whatever the locale. Accents must be removed first, or an accented
// small letter would end as a small plain one.
void Global1::Mayusculas(std::string& s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void Global1::QuitarSeparadores(std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '_' && c != '\\' && c != '/') r += c;
    s.swap(r);
}

void Global1::ReemplazarCaracter(std::string& s, char de, char a) {
    for (char& c : s)
        if (c == de) c = a;
}

void Global1::CambiarExtension(std::string& ruta, const std::string& extension) {
    // A dot within the folder part is not an extension: caso.v1/salida keeps its folder and only
    // gains the new ending.
    size_t inicioNombre = texto::Carpeta(ruta).size();
    size_t punto = ruta.rfind('.');
    if (punto != std::string::npos && punto >= inicioNombre) ruta.erase(punto);
    if (extension.empty() || extension[0] != '.') ruta += '.';
    ruta += extension;
}

// ---------------------------------------------------------------- numbers

void Global1::Acotar(float& valor, float inferior, float superior) {
    // If the limits are crossed, the upper one wins because it is applied last. A NaN passes
    // through unchanged.
    if (valor < inferior) valor = inferior;
    if (valor > superior) valor = superior;
}

// An empty vector gives 1e20, and NaN values are passed over. Maximo mirrors this with -1e20.
float Global1::Minimo(const float* v, int n) {
    float m = 1e20f;
    for (int i = 0; i < n; ++i)
        if (v[i] < m) m = v[i];
    return m;
}

float Global1::Maximo(const float* v, int n) {
    float m = -1e20f;
    for (int i = 0; i < n; ++i)
        if (v[i] > m) m = v[i];
    return m;
}

int Global1::Redondear(double x) {
    double t = std::trunc(x);
    int r = static_cast<int>(t);
    // 2.5 gives 3 and 2.4 gives 2.
    if (x - t >= 0.5) r += 1;
    return r;
}

// y must not overlap x, which is read again for each row.
void Global1::MultiplicarMatrizVector(float** a, const float* x, float* y, int filas, int columnas) {
    for (int i = 0; i < filas; ++i) {
        float s = 0;
        for (int j = 0; j < columnas; ++j) s += a[i][j] * x[j];
        y[i] = s;
    }
}

void Global1::MultiplicarMatrizVectorDoble(double** a, const double* x, float* y, int filas, int columnas) {
    for (int i = 0; i < filas; ++i) {
        // The sum stays in double and is narrowed once per row.
        double s = 0;
        for (int j = 0; j < columnas; ++j) s += a[i][j] * x[j];
        y[i] = static_cast<float>(s);
    }
}

// c must be separate from a and b, whose entries are still read after the first results are
// stored.
void Global1::MultiplicarMatrices(float** a, float** b, float** c, int filas, int interior, int columnas) {
    for (int i = 0; i < filas; ++i)
        for (int j = 0; j < columnas; ++j) {
            float s = 0;
            for (int k = 0; k < interior; ++k) s += a[i][k] * b[k][j];
            c[i][j] = s;
        }
}

namespace {

// Gauss-Jordan elimination on a copy m, with the same row operations applied to r, which starts as
// the identity and ends as the inverse. For rows (0, 2) and (4, 0) the pivot search swaps the
// rows, and dividing by 4 and 2 leaves (0, 0.25) and (0.5, 0).
template <class T>
void Invertir(T** a, int n) {
    std::vector<std::vector<T>> r(n, std::vector<T>(n, T(0)));
    std::vector<std::vector<T>> m(n, std::vector<T>(n));
    for (int i = 0; i < n; ++i) {
        r[i][i] = T(1);
        for (int j = 0; j < n; ++j) m[i][j] = a[i][j];
    }
    for (int k = 0; k < n; ++k) {
        int p = k;
        T mayor = std::fabs(m[k][k]);
        // Taking the largest entry of the column avoids a zero on the diagonal and limits rounding
        // error.
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > mayor) {
                mayor = std::fabs(m[i][k]);
                p = i;
            }
        // Refuses a pivot that is exactly zero or not finite. The matrix a is still untouched at
        // this point.
        Global1::Comprobar(mayor > T(0) && std::isfinite(mayor), "Matriz singular: no se puede invertir");
        std::swap(m[k], m[p]);
        std::swap(r[k], r[p]);
        // Copied because the loop overwrites m[k][k] on the way; the factor f is copied for the
        // same reason.
        T piv = m[k][k];
        for (int j = 0; j < n; ++j) {
            m[k][j] /= piv;
            r[k][j] /= piv;
        }
        for (int i = k + 1; i < n; ++i) {
            T f = m[i][k];
            for (int j = 0; j < n; ++j) {
                m[i][j] -= f * m[k][j];
                r[i][j] -= f * r[k][j];
            }
        }
    }
    // The first pass left ones on the diagonal and zeros below it; this one clears the entries
    // above, from the last column back. Row 0 has none above it, so k stops at 1.
    for (int k = n - 1; k >= 1; --k)
        for (int i = k - 1; i >= 0; --i) {
            T f = m[i][k];
            for (int j = 0; j < n; ++j) {
                m[i][j] -= f * m[k][j];
                r[i][j] -= f * r[k][j];
            }
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i][j] = r[i][j];
}

}  // namespace

void Global1::InvertirMatriz(float** a, int n) { Invertir(a, n); }
void Global1::InvertirMatrizDoble(double** a, int n) { Invertir(a, n); }

// Both arguments are overwritten: a ends as its inverse and b as the solution.
void Global1::ResolverSistema(float** a, float* b, int n) {
    InvertirMatriz(a, n);
    // b is needed whole for every row, so the solution is gathered apart and copied at the end.
    std::vector<float> x(n);
    for (int i = 0; i < n; ++i) {
        float s = 0;
        for (int j = 0; j < n; ++j) s += a[i][j] * b[j];
        x[i] = s;
    }
    for (int i = 0; i < n; ++i) b[i] = x[i];
}

// The caller owns the vector and releases it with delete[]. Its elements start at zero, and a
// length of 0 still gets one element.
float* Global1::NuevoVector(int n) {
    Comprobar(n >= 0, "Sin Memoria");
    // The nothrow form returns null instead of throwing, which lets Comprobar report the failure.
    float* v = new (std::nothrow) float[n > 0 ? n : 1]();
    Comprobar(v != nullptr, "Sin Memoria");
    return v;
}
