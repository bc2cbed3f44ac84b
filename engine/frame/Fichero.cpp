#include "Fichero.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "Escritura.h"
#include "Global1.h"
#include "Texto.h"

Resultados* gResultados = nullptr;

fichero::fichero(const std::string& ruta, const std::string& modo) : nombre_(ruta), modo_(modo) {
    if (modo == "escritura") {
        f_ = AbrirEscrito(ruta, "w");
        lectura_ = false;
    } else if (modo == "lectura") {
        // A folder opens as a file on POSIX and reads as nothing: say why.
        const std::string motivo = texto::MotivoNoLegible(ruta);
        if (motivo.empty()) f_ = std::fopen(texto::RutaSistema(ruta).c_str(), "r");
        if (!f_)
            Global1::Comprobar(false, "Error al abrir fichero de lectura: " + ruta + " (" +
                                          (motivo.empty() ? texto::DescribirErrno(errno) : motivo) + ")");
        lectura_ = true;
        Cargar();
    } else {
        Global1::Comprobar(false, "Error en el uso de la clase fichero. El tipo debe ser escritura o lectura");
    }
}

namespace {

// A failed write reported from a destructor: not while an error is already
// unwinding the run (its own message is the one that counts).
void FalloAlCerrar(const std::string& ruta, int error) {
    if (std::uncaught_exceptions() == 0) FalloEscritura(ruta, error);
}

// A file its owner did not close on purpose, while an error is already
// ending the run, is closed without a word (that error's message is the one
// that counts); false when no error is under way.
bool CerradoDuranteUnError(std::FILE*& f) {
    if (std::uncaught_exceptions() == 0) return false;
    std::fclose(f);
    f = nullptr;
    return true;
}

// Hands the block to the system and empties it. A block the disk does not
// take whole closes the file and stops the run naming it and why.
void EscribirBloque(std::FILE*& f, std::string& bloque, const std::string& ruta) {
    const bool escrito = std::fwrite(bloque.data(), 1, bloque.size(), f) == bloque.size();
    bloque.clear();
    if (!escrito) {
        const int error = errno;
        std::fclose(f);
        f = nullptr;
        FalloEscritura(ruta, error);
    }
}

}  // namespace

void FalloEscritura(const std::string& ruta, int error, const char* que) {
    Global1::Comprobar(false, std::string("Error al escribir ") + que + ": " + ruta + " (" +
                                  texto::DescribirErrno(error) + ")");
}

std::FILE* AbrirEscrito(const std::string& ruta, const char* modo, const char* que) {
    std::FILE* f = escritura::Abrir(ruta, modo, que);
    if (!f)
        Global1::Comprobar(false, "Error al abrir fichero de escritura: " + ruta + " (" +
                                      texto::MotivoNoEscribible(ruta, errno) + ")");
    return f;
}

void CerrarEscrito(std::FILE* f, const std::string& ruta) {
    if (!f) return;
    bool escrito = std::fflush(f) == 0 && !std::ferror(f);
    const int error = errno;
    escrito = std::fclose(f) == 0 && escrito;
    if (!escrito) FalloEscritura(ruta, error != 0 ? error : errno);
}

fichero::~fichero() noexcept(false) {
    if (f_ && !lectura_) {
        if (!Cerrar()) FalloAlCerrar(nombre_, error_);
        return;
    }
    if (f_) std::fclose(f_);
}

bool fichero::Cerrar() {
    if (!f_ || lectura_) return true;
    bool escrito = true;
    errno = 0;
    for (const std::string& l : lineas_)
        escrito = escrito && std::fwrite(l.data(), 1, l.size(), f_) == l.size() && std::fputc('\n', f_) != EOF;
    if (!escrito) error_ = errno;
    lineas_.clear();
    const bool cerrado = std::fclose(f_) == 0;
    if (!cerrado && error_ == 0) error_ = errno;
    escrito = cerrado && escrito;
    f_ = nullptr;
    return escrito;
}

void fichero::Cargar() {
    // Read straight into the text, in growing blocks; a regular file's size
    // makes the first block take it whole.
    std::string& crudo = crudo_;
    crudo.clear();
    size_t leidos = 0;
    struct stat st;
    size_t primero = 4096;
    if (fstat(fileno(f_), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        primero = std::max(primero, static_cast<size_t>(st.st_size) + 1);
    for (size_t bloque = primero;; bloque = std::min<size_t>(bloque * 2, size_t{1} << 24)) {
        crudo.resize(leidos + bloque);
        const size_t n = std::fread(&crudo[leidos], 1, bloque, f_);
        leidos += n;
        if (n < bloque) break;
    }
    crudo.resize(leidos);
    normalizado_ = false;
    texto_.clear();
    lineas_.clear();
    partido_ = false;
}

// The lines as strings, made when first asked for: the weather reader walks
// the raw text and needs none.
void fichero::Partir() const {
    if (!lectura_ || partido_) return;
    lineas_.clear();
    size_t inicio = 0;
    std::string_view linea;
    while (texto::SiguienteLinea(crudo_, inicio, linea)) lineas_.emplace_back(linea);
    partido_ = true;
}

const std::vector<std::string>& fichero::Lineas() const {
    Partir();
    return lineas_;
}

int32_t fichero::NumeroLineas() const {
    Partir();
    return static_cast<int32_t>(lineas_.size());
}

const std::string& fichero::TextoCompleto() const {
    if (normalizado_) return texto_;
    const std::string& crudo = crudo_;
    // Normalised whole text, made when first asked for (the weather readers
    // only want the lines): a tab, line feed or carriage return is stored
    // between two blanks (a tab as a blank itself), so it counts as a blank
    // read; other runs of blanks shrink to one; runs of other characters are
    // copied whole.
    texto_.clear();
    texto_.reserve(crudo.size() + crudo.size() / 4 + 16);
    const char* p = crudo.data();
    const char* const fin = p + crudo.size();
    while (p < fin) {
        const char* q = p;
        while (q < fin && *q != ' ' && *q != '\t' && *q != '\n' && *q != '\r') ++q;
        texto_.append(p, q);
        if (q == fin) break;
        const char c = *q;
        if (c == ' ') {
            if (texto_.empty() || texto_.back() != ' ') texto_ += ' ';
        } else {
            texto_ += ' ';
            texto_ += c == '\t' ? ' ' : c;
            texto_ += ' ';
        }
        p = q + 1;
    }
    normalizado_ = true;
    return texto_;
}

bool fichero::LeerLinea(std::string& linea) {
    Global1::Comprobar(Global1::CompararCadenas(modo_, "lectura") == 0, "El fichero debe ser de tipo lectura");
    Partir();
    if (cursor_ >= lineas_.size()) return false;
    linea = lineas_[cursor_++];
    return true;
}

bool fichero::EscribirLinea(const std::string& linea) {
    Global1::Comprobar(Global1::CompararCadenas(modo_, "escritura") == 0, "El fichero debe ser de tipo escritura");
    if (lineas_.size() >= static_cast<size_t>(kCapacidadEscritura)) return false;
    lineas_.push_back(linea);
    return true;
}

// ------------------------------------------------------------ FicheroBloques

FicheroBloques::FicheroBloques(const std::string& ruta, const char* que)
    : ruta_(ruta), f_(AbrirEscrito(ruta, "w", que)) {
    bloque_.reserve(kBloque + kBloque / 4);
}

FicheroBloques::~FicheroBloques() noexcept(false) {
    if (f_ && !CerradoDuranteUnError(f_)) Cerrar();
}

void FicheroBloques::Volcar() {
    Global1::Comprobar(f_ != nullptr, "El fichero ya est\xE1 cerrado: " + ruta_);
    EscribirBloque(f_, bloque_, ruta_);
}

void FicheroBloques::Vaciar() {
    Volcar();
    std::fflush(f_);
}

void FicheroBloques::Cerrar() {
    if (!f_) return;
    Volcar();
    std::FILE* f = f_;
    f_ = nullptr;
    CerrarEscrito(f, ruta_);
}

// ---------------------------------------------------------------- Resultados

Resultados::Resultados(const std::string& ruta) : fichero_(ruta) {}

Resultados::~Resultados() noexcept(false) = default;

void Resultados::Cabecera(const std::string& titulo) {
    Global1::Comprobar(fichero_.Abierto(), "El fichero de resultados ya est\xE1 cerrado: " + fichero_.Nombre());
    const std::string estrellas(35, '*');
    std::string& b = fichero_.Bloque();
    b += "\n//";
    b += estrellas;
    b += '\n';
    b += titulo;
    b += "\n//";
    b += estrellas;
    fichero_.Volcar();
}

void Resultados::EscribirTabla(const std::string& titulo, float** filas, int r, int c) {
    Cabecera(titulo);
    std::string& b = fichero_.Bloque();
    for (int i = 0; i < r; ++i) {
        b += '\n';
        for (int j = 0; j < c; ++j) {
            b += ' ';
            texto::AnadirFijo(b, filas[i][j]);
            b += ',';
        }
        fichero_.Avanzar();
    }
    fichero_.Vaciar();
}

void Resultados::EscribirColumnas(const std::string& titulo, const float* a1, const float* a2, const float* a3,
                                  const float* a4, const float* a5, const float* a6, const float* a7, int n) {
    Cabecera(titulo);
    // "\n%f, %f, %f, %f, %f, %f, %f" a row, formatted as printf does.
    std::string& b = fichero_.Bloque();
    char fila[1 + 7 * (2 + texto::kMaximoFijo)];
    for (int i = 0; i < n; ++i) {
        char* p = fila;
        *p++ = '\n';
        p = texto::EscribirFijo(p, a1[i]);
        for (const float* a : {a2, a3, a4, a5, a6, a7}) {
            *p++ = ',';
            *p++ = ' ';
            p = texto::EscribirFijo(p, a[i]);
        }
        b.append(fila, static_cast<size_t>(p - fila));
        fichero_.Avanzar();
    }
    fichero_.Vaciar();
}
