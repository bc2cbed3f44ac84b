/*
 * Reads a text weather file line by line through one fixed buffer and turns its lines into checked
 * numbers. Siguiente hands out views into that buffer, Cabecera and Registro parse such a view,
 * and ComprobarFinDelAno is meant for after the year's last record. All reading shares the same
 * positions: base_ is the file offset of the buffer's first byte, inicio_ the start of the unread
 * text, buscado_ where the search for a line feed resumes and fin_ the end of the bytes held. A
 * view lasts only until the next call that refills the buffer.
 */
#include "LineasClima.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include "Global1.h"
#include "Texto.h"

namespace {

// Room for four of the longest lines: a read is never shorter than 192 kB.
constexpr size_t kBuffer = 4 * LineasClima::kLineaMaxima;

// The end-of-text mark of old DOS files; as the last byte of a file it is not part of the text.
constexpr char kCtrlZ = '\x1A';

}  // namespace

LineasClima::LineasClima(const std::string& ruta) : ruta_(ruta), buffer_(new char[kBuffer]) {
    // A folder opens as a file on POSIX and reads as nothing, and a named
    // pipe has no size to check: say why.
    const std::string motivo = texto::MotivoNoLegible(ruta);
    // O_NONBLOCK keeps the open from waiting for a writer should the path turn out to be a named
    // pipe.
    if (motivo.empty()) fd_ = open(texto::RutaSistema(ruta).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    // Without a size the limits below cannot be set, so the descriptor is closed and reset to -1,
    // which also keeps the destructor from closing it again.
    if (fd_ >= 0 && fstat(fd_, &st) != 0) {
        close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) {
        Global1::Comprobar(false, "Error al abrir fichero de lectura: " + ruta + " (" +
                                      (motivo.empty() ? texto::DescribirErrno(errno) : motivo) + ")");
        return;
    }
    tamano_ = static_cast<uint64_t>(st.st_size);
    finTexto_ = tamano_;
    char ultimo = 0;
    // pread leaves the file position alone, so the first read still starts at byte 0. A 1000-byte
    // file ending in the mark keeps tamano_ at 1000 but has finTexto_ at 999.
    if (tamano_ > 0 && pread(fd_, &ultimo, 1, static_cast<off_t>(tamano_ - 1)) == 1 && ultimo == kCtrlZ) --finTexto_;
    limite_ = std::min(finTexto_, kBytesMaximos);
}

LineasClima::~LineasClima() {
    if (fd_ >= 0) close(fd_);
}

// Returns an empty string for a value within the bounds, both included. A NaN fails both
// comparisons and is reported as outside.
std::string LineasClima::FueraDe(const char* nombre, float v, float a, float b, const char* unidad) {
    if (v >= a && v <= b) return std::string();
    return std::string(nombre) + " = " + texto::FormatearExacto(v) + unidad + " (debe estar entre " +
           texto::FormatearExacto(a) + " y " + texto::FormatearExacto(b) + unidad + ")";
}

void LineasClima::Fallo(const std::string& mensaje) const { Global1::Comprobar(false, mensaje); }

std::string LineasClima::Donde() const { return ruta_ + ", l\xEDnea " + std::to_string(numero_); }

// Leaves the line's numbers in valores_ or reports the first word that cannot be used. It does not
// check how many there are: each caller tests the count it needs.
void LineasClima::Numeros(std::string_view linea, bool cabecera) {
    const int malo = texto::NumerosDeLinea(linea, valores_, malo_);
    size_t fuera = malo >= 0 ? static_cast<size_t>(malo) : 0;
    // Every word parsed, but a value must also be finite as a float: 1e39 fits a double and
    // becomes infinite here. The index reached then identifies the word to quote.
    if (malo < 0) {
        while (fuera < valores_.size() && std::isfinite(static_cast<float>(valores_[fuera]))) ++fuera;
        if (fuera == valores_.size()) return;
    }
    // The message is made only for the word refused.
    const std::string que = cabecera ? "la l\xEDnea 2 (latitud, longitud y altitud) del fichero de clima " + ruta_
                                     : "el registro de clima: " + Donde();
    const std::string_view palabra = texto::PalabraDeLinea(linea, fuera);
    const texto::Desborde d = texto::DesbordeDe(palabra);
    if (d == texto::Desborde::Ninguno)
        Fallo("Valor no num\xE9rico en " + que + ": \"" + malo_ + "\"");
    else
        Fallo("N\xFAmero fuera de rango en " + que + ": \"" + texto::Citar(palabra) + "\"" +
              texto::LimiteDeRango(d, false));
}

void LineasClima::Registro(std::string_view linea, float (&valores)[kValoresRegistro]) {
    Numeros(linea, false);
    const size_t n = valores_.size();
    // The count must match exactly before the copy below, which reads kValoresRegistro positions
    // without further checks.
    if (n != kValoresRegistro)
        Fallo(std::string(n < kValoresRegistro ? "Registro de clima incompleto, con " : "Registro de clima con ") +
              texto::Cuenta(static_cast<long long>(n), "valor", "valores") + " (se esperan " +
              std::to_string(kValoresRegistro) + "): " + Donde());
    for (size_t c = 0; c < kValoresRegistro; ++c) valores[c] = static_cast<float>(valores_[c]);
}

LineasClima::Sitio LineasClima::Cabecera(std::string_view linea) {
    Numeros(linea, true);
    const size_t n = valores_.size();
    // A line 2 of a record's 14 values is the first record: the header line
    // of the site is missing (its numbers would be read as the site).
    if (n == kValoresRegistro)
        Fallo("Fichero de clima sin la l\xEDnea 2 de la cabecera (latitud, longitud y altitud): " + ruta_ +
              ": la l\xEDnea 2 tiene los 14 valores de un registro horario");
    if (n != 3)
        Fallo("Fichero de clima mal definido, l\xEDnea 2 (latitud, longitud y altitud): " + ruta_ + ": tiene " +
              texto::Cuenta(static_cast<long long>(n), "n\xFAmero", "n\xFAmeros") + " (se esperan 3)");
    const Sitio s{static_cast<float>(valores_[0]), static_cast<float>(valores_[1]), static_cast<float>(valores_[2])};
    // The three checks are joined, so one message reports every value out of range and an empty
    // string means all are acceptable.
    const std::string fuera = FueraDe("latitud", s.latitud, -90.0f, 90.0f, "\xB0") +
                              FueraDe("longitud", s.longitud, -360.0f, 360.0f, "\xB0") +
                              FueraDe("altitud", s.altitud, -500.0f, 9000.0f, " m");
    if (!fuera.empty())
        Fallo("Fichero de clima mal definido, l\xEDnea 2 (latitud, longitud y altitud): " + ruta_ + ": " + fuera);
    return s;
}

// Moves the unread bytes to the front of the buffer and appends more from the file; true means at
// least one byte was added. With base_ 0, inicio_ 100 and fin_ 150, the move gives base_ 100 and
// fin_ 50, so the next file offset is still 150. Even a false return may have moved the data, so
// earlier views and positions must not be reused.
bool LineasClima::Rellenar() {
    if (inicio_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + inicio_, fin_ - inicio_);
        base_ += inicio_;
        buscado_ -= inicio_;
        fin_ -= inicio_;
        inicio_ = 0;
    }
    const uint64_t leido = base_ + fin_;
    if (leido >= limite_ || fin_ == kBuffer) return false;
    const size_t pedir = static_cast<size_t>(std::min<uint64_t>(kBuffer - fin_, limite_ - leido));
    ssize_t n;
    // A read interrupted by a signal has failed with nothing transferred and is simply repeated.
    do {
        n = read(fd_, buffer_.get() + fin_, pedir);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        Fallo("Error al leer el fichero: " + ruta_ + " (" + texto::DescribirErrno(errno) + ")");
        return false;
    }
    if (n == 0) {
        // The file ended before its size: it was cut while being read.
        limite_ = finTexto_ = leido;
        return false;
    }
    fin_ += static_cast<size_t>(n);
    return true;
}

bool LineasClima::Siguiente(std::string_view& linea) {
    char* const b = buffer_.get();
    for (;;) {
        // The search resumes at buscado_, so a long line that needs several refills is not scanned
        // again from its start.
        const void* salto = std::memchr(b + buscado_, '\n', fin_ - buscado_);
        const size_t final = salto != nullptr ? static_cast<size_t>(static_cast<const char*>(salto) - b) : fin_;
        // The same bound whether the line's end is in the buffer or not.
        if (final - inicio_ > kLineaMaxima) {
            Fallo("L\xEDnea de m\xE1s de " + std::to_string(kLineaMaxima) + " caracteres en el fichero de clima: " +
                  ruta_ + ", l\xEDnea " + std::to_string(numero_ + 1) + ": \"" +
                  texto::Citar(std::string_view(b + inicio_, 64), 16) + "\"");
            return false;
        }
        if (salto == nullptr) {
            buscado_ = fin_;
            if (Rellenar()) continue;
            // Refilling stopped although text remains, which means the reading limit was reached.
            if (base_ + fin_ < finTexto_) {
                Fallo("El fichero de clima " + ruta_ + " tiene " + std::to_string(tamano_) +
                      " bytes y su a\xF1o no acaba en los primeros " + std::to_string(kBytesMaximos) + " (l\xEDnea " +
                      std::to_string(numero_ + 1) + "): un fichero de clima de texto no pasa de " +
                      std::to_string(kBytesMaximos) + " bytes, " + std::to_string(kBytesMaximos / kBytesLinea) +
                      " l\xEDneas de hasta " + std::to_string(kBytesLinea) + " caracteres");
                return false;
            }
            // The last line, without a line feed.
            if (inicio_ == fin_) return false;
        }
        // Rellenar may have moved the buffer.
        const size_t fin = salto != nullptr ? final : fin_;
        size_t corte = fin;
        // Drops the carriage return of a CR LF ending. The first test keeps an empty line from
        // looking at the byte before it.
        if (corte > inicio_ && b[corte - 1] == '\r') --corte;
        linea = std::string_view(b + inicio_, corte - inicio_);
        inicio_ = buscado_ = fin < fin_ ? fin + 1 : fin_;
        ++numero_;
        return true;
    }
}

// Accepts nothing but blanks after the last line taken by Siguiente. The surplus is counted up to
// the full file size, so blanks and a final end-of-text mark are included: a size of 1000 with the
// year ending at 990 gives 10.
void LineasClima::ComprobarFinDelAno() {
    const uint64_t finAno = base_ + inicio_;
    const uint64_t sobran = tamano_ - std::min(tamano_, finAno);
    auto tras = [&] {
        return "El fichero de clima " + ruta_ + " no acaba con su a\xF1o: sobran " +
               texto::Cuenta(static_cast<long long>(sobran), "byte", "bytes") + " tras el a\xF1o (tras la l\xEDnea " +
               std::to_string(numero_) + ", la del registro de la hora 8760)";
    };
    // A file larger than any year is refused whatever follows: only enough
    // of it is read to show what that is.
    const bool grande = tamano_ > kBytesMaximos;
    if (grande) limite_ = std::min(finTexto_, finAno + kLineaMaxima);
    size_t linea = numero_ + 1;  // of the byte at inicio_
    char* const b = buffer_.get();
    // The buffer usually holds unread bytes already, so they are examined before any refill.
    do {
        for (size_t i = inicio_; i < fin_; ++i) {
            const char c = b[i];
            if (c == '\n') {
                ++linea;
                continue;
            }
            if (texto::EsBlancoDeLinea(c)) continue;
            // Marking the offending byte as the start of unread text makes Rellenar keep it. The
            // quote is then taken from inicio_, since i is stale after a move; if no more bytes
            // arrive, the quote is just shorter.
            inicio_ = buscado_ = i;
            if (fin_ - inicio_ < 64) Rellenar();
            std::string_view resto(b + inicio_, std::min<size_t>(fin_ - inicio_, 64));
            resto = resto.substr(0, std::min(resto.find('\n'), resto.find('\r')));
            Fallo(tras() + "; la l\xEDnea " + std::to_string(linea) + " es \"" + texto::Citar(resto, 16) + "\"");
            return;
        }
        // The whole chunk was blank, so it is discarded and the next read can use the full buffer.
        inicio_ = buscado_ = fin_;
    } while (Rellenar());
    // Reached when only blanks were found: a file within the size limit is accepted, a larger one
    // is still refused.
    if (grande)
        Fallo(tras() + " y un fichero de clima de texto no pasa de " + std::to_string(kBytesMaximos) + " bytes");
}
