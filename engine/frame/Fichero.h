// Small text-file classes of the engine.
//
// fichero: "lectura" loads a whole file (normalised text plus its lines) at
// construction; "escritura" collects lines and writes them when destroyed.
// FicheroBloques: a file written as the run goes, a block at a time.
// Resultados: the titled results writer (a star line, the title, a star line,
// then rows of values).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Texto.h"

class fichero {
public:
    static constexpr int32_t kCapacidadEscritura = 10000000;

    fichero(const std::string& ruta, const std::string& modo);
    // Write mode: a file not closed on purpose is written and closed here,
    // and a disk that does not take it stops the run naming the file (not
    // while an error is already ending it).
    virtual ~fichero() noexcept(false);
    fichero(const fichero&) = delete;
    fichero& operator=(const fichero&) = delete;

    // Next line without its line feed; false after the last line.
    bool LeerLinea(std::string& linea);
    // Appends a line; false (line dropped) when the capacity is reached. A
    // file that may grow past it goes through FicheroBloques instead.
    bool EscribirLinea(const std::string& linea);
    // Write mode: writes the lines and closes the file now; false when the
    // disk did not take them whole. Without it the destructor writes them
    // and cannot say so.
    bool Cerrar();
    // The system's reason (errno) when Cerrar returned false.
    int ErrorEscritura() const { return error_; }

    // Read mode: the whole text with every line break turned into
    // blank + line feed + blank, every tab into a blank and runs of blanks
    // shrunk to one. This is what the input-deck reader works on.
    const std::string& TextoCompleto() const;
    // Read mode: the lines, without their line feed (texto::SiguienteLinea).
    int32_t NumeroLineas() const;
    const std::vector<std::string>& Lineas() const;
    // Read mode: the file's bytes as read.
    const std::string& TextoCrudo() const { return crudo_; }
    const std::string& Nombre() const { return nombre_; }

private:
    void Cargar();
    void Partir() const;
    std::string nombre_;
    std::string modo_;
    bool lectura_ = false;
    std::FILE* f_ = nullptr;
    std::string crudo_;
    mutable std::string texto_;
    mutable bool normalizado_ = false;
    mutable std::vector<std::string> lineas_;
    mutable bool partido_ = false;
    size_t cursor_ = 0;
    int error_ = 0;
};

// A text file written as the run goes. The caller appends its text to the
// block and calls Avanzar; each time the block holds kBloque bytes it is
// handed to the system, so a file of any length costs one block of memory
// and loses no line. A block the disk does not take whole, or a close that
// fails, stops the run naming the file and the system's reason.
class FicheroBloques {
public:
    static constexpr size_t kBloque = 1 << 16;

    // Creates or empties the file through the engine's one way in for the
    // files it writes (escritura::Abrir, which says what it is by `que`); one
    // that cannot be opened stops the run naming it and why.
    explicit FicheroBloques(const std::string& ruta, const char* que = nullptr);
    // Not closed on purpose: closed as Cerrar does, except while an error is
    // already ending the run (its own message is the one that counts).
    ~FicheroBloques() noexcept(false);
    FicheroBloques(const FicheroBloques&) = delete;
    FicheroBloques& operator=(const FicheroBloques&) = delete;

    // The text not yet handed to the system: append to it, then Avanzar.
    std::string& Bloque() { return bloque_; }
    // Writes the block once it holds kBloque bytes or more; text appended
    // after the close stops the run instead of being lost.
    void Avanzar() {
        if (bloque_.size() >= kBloque || !f_) Volcar();
    }
    // Appends the line and a line feed.
    void EscribirLinea(std::string_view linea) {
        bloque_.append(linea);
        bloque_ += '\n';
        Avanzar();
    }
    // Writes the block now.
    void Volcar();
    // Writes the block and hands stdio's buffer to the system, so that the
    // file can be read as it stands; a failure stays in the stream's error
    // flag, which the close checks.
    void Vaciar();
    // Writes what is left and closes the file. Nothing is written after it.
    void Cerrar();
    bool Abierto() const { return f_ != nullptr; }
    const std::string& Nombre() const { return ruta_; }

private:
    std::string ruta_;
    std::FILE* f_ = nullptr;
    std::string bloque_;
};

// The titled results go through one FicheroBloques: a block or a close the
// disk does not take stops the run naming the file (the comfort blocks would
// be lost and the run reported as done). Each table ends flushed, so that
// the file can be read as it grows.
class Resultados {
public:
    explicit Resultados(const std::string& ruta);
    // Closes the file as Cerrar does when it was not closed on purpose.
    virtual ~Resultados() noexcept(false);
    Resultados(const Resultados&) = delete;
    Resultados& operator=(const Resultados&) = delete;

    // Flushes and closes the file; a write or a close the disk did not take
    // stops the run naming the file. Nothing is written after it.
    void Cerrar() { fichero_.Cerrar(); }

    void EscribirTabla(const std::string& titulo, float** filas, int r, int c);
    void EscribirColumnas(const std::string& titulo, const float* a1, const float* a2, const float* a3,
                          const float* a4, const float* a5, const float* a6, const float* a7, int n);
    // One line per hour with the air temperature of each zone whose skip flag
    // is 0, hours desde to desde + n - 1 of the zones' series. Z is any zone
    // type with TemperaturaAire(int hour).
    template <class Z>
    void EscribirTemperaturasZonas(const std::string& titulo, Z* const* zonas, int z, int n, const int32_t* saltar,
                                   int desde = 0) {
        Cabecera(titulo);
        // "%f, " a zone, formatted as printf does.
        std::string& b = fichero_.Bloque();
        for (int h = 0; h < n; ++h) {
            b += '\n';
            for (int i = 0; i < z; ++i)
                if (saltar[i] == 0) {
                    texto::AnadirFijo(b, zonas[i]->TemperaturaAire(desde + h));
                    b += ", ";
                }
            fichero_.Avanzar();
        }
        fichero_.Vaciar();
    }

private:
    // Writes the block's title; text after the close stops the run.
    void Cabecera(const std::string& titulo);
    FicheroBloques fichero_;
};

// Stops the run: the disk did not take the file whole. The message gives the
// system's reason (`error`, an errno value: disk full, file too large,
// permission), "Error al escribir el fichero: <file> (<reason>)", with
// `que` in place of "el fichero" when given.
void FalloEscritura(const std::string& ruta, int error, const char* que = "el fichero");

// Opens a file to be written through stdio with the given mode ("w", "w+",
// "a+"), through the engine's one way in for the files it writes
// (escritura::Abrir: a file the run reads is refused, `que` saying what the
// output is); one that cannot be opened stops the run naming the file and
// why.
std::FILE* AbrirEscrito(const std::string& ruta, const char* modo, const char* que = nullptr);

// Closes a file written through stdio. A write the disk did not take whole
// (the stream's error flag) or a close that fails stops the run naming the
// file: its contents would be lost without a word.
void CerrarEscrito(std::FILE* f, const std::string& ruta);

extern Resultados* gResultados;
