// The lines of a text weather file, read through a buffer of their own.
//
// A year of the text layout is 8762 lines (two of header, 8760 hourly
// records), some 0.5 MB. The readers take the lines one at a time, so a
// reading holds a line and never the file; what follows the year is looked
// at without being kept, and a file far larger than a year is refused after
// at most kBytesMaximos bytes, whatever its size.
//
// What may follow the year's last record: blanks, tabs and line breaks (a
// final line feed, CR LF, blank lines), and a Ctrl-Z as the file's last
// byte, the end-of-file mark that DOS editors and "copy" write, which is no
// part of the text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LineasClima {
public:
    // 8762 lines of at most 1998 characters and their CR LF, the longest
    // line the layout has ever allowed: some 34 times a year of the bundled
    // files.
    static constexpr uint64_t kBytesLinea = 2000;
    static constexpr uint64_t kBytesMaximos = 8762 * kBytesLinea;
    // The longest line read: a record of 14 numbers takes under 100
    // characters.
    static constexpr size_t kLineaMaxima = 65536;

    // Opens the file; one that cannot be opened or is no regular file is
    // fatal, as for any text file of the engine.
    explicit LineasClima(const std::string& ruta);
    ~LineasClima();
    LineasClima(const LineasClima&) = delete;
    LineasClima& operator=(const LineasClima&) = delete;

    // The next line, without its line feed (nor the carriage return of a
    // file written on Windows); false after the last. The text stays valid
    // until the next call. A line longer than kLineaMaxima, or a text that
    // goes on past kBytesMaximos, is fatal naming the file and the line.
    bool Siguiente(std::string_view& linea);
    // Number (from 1) of the last line given.
    size_t Numero() const { return numero_; }

    // The values of an hourly record, one rule for every reader of the
    // layout: a record holds kValoresRegistro numbers (the readers that use
    // fewer take the same records as the run's), each a decimal number in
    // full ("%f" would also take "0x1A", "inf" or the leading digits of
    // "1O.5") that a float can hold. `linea` is the last line given; a
    // record that breaks the rule is fatal, naming the file and the line.
    static constexpr size_t kValoresRegistro = 14;
    void Registro(std::string_view linea, float (&valores)[kValoresRegistro]);
    // Line 2 of the layout, one rule for every reader: the site's latitude,
    // longitude and altitude, three numbers (in full, that a float holds)
    // within their bounds, and nothing else. `linea` is the last line
    // given; a line 2 that breaks the rule is fatal, naming the file, the
    // line and, when the count is wrong, how many numbers it has.
    struct Sitio {
        float latitud, longitud, altitud;
    };
    Sitio Cabecera(std::string_view linea);
    // "name = value unit (debe estar entre a y b unit)" when the value lies
    // outside [a, b]; "" when it is inside.
    static std::string FueraDe(const char* nombre, float v, float a, float b, const char* unidad);

    // "<file>, línea <n>" of the last line given, for a message.
    std::string Donde() const;

    // Called once the line of the year's last record has been given: fatal,
    // naming the file, the bytes after the year and the first line that is
    // not blank, unless only blanks and line breaks follow and the file
    // stays within kBytesMaximos. Reads at most kBytesMaximos bytes.
    void ComprobarFinDelAno();

private:
    // Moves what is left to the buffer's start and reads after it; false
    // when the text has ended (or the cap is reached).
    bool Rellenar();
    void Fallo(const std::string& mensaje) const;
    // The numbers of `linea` into valores_, each in full and one that a float
    // holds; the message on a word that is not names the record's line, or
    // line 2 of the header.
    void Numeros(std::string_view linea, bool cabecera);

    std::string ruta_;
    int fd_ = -1;
    uint64_t tamano_ = 0;    // bytes of the file
    uint64_t finTexto_ = 0;  // where the text ends: the size, less a final Ctrl-Z
    uint64_t limite_ = 0;    // how far the lines may be read
    uint64_t base_ = 0;      // file offset of the buffer's first byte
    std::unique_ptr<char[]> buffer_;
    size_t inicio_ = 0, fin_ = 0;  // what is read and not yet given
    size_t buscado_ = 0;           // from inicio_ to here holds no line feed
    size_t numero_ = 0;
    std::vector<double> valores_;  // the numbers of the last record, kept for the next
    std::string malo_;
};
