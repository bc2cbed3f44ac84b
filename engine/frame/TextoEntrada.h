// The texts of the input files of the deck language (the deck, the catalogue
// and the defaults file), read in blocks.
//
// What a reading costs follows what the file holds: the keyword reader and
// the vocabulary check never hold the file's bytes as they are, and a run
// of blanks or blank lines costs them a few bytes however long it is. A file
// far larger than any building's is refused before it is read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace texto_entrada {

// A deck of a dwelling takes a few kB, the catalogue some 40 kB; a file
// above this is no building's.
constexpr uint64_t kTamanoMaximo = uint64_t{64} << 20;

// Runs of blanks in the keyword reader's text are cut to this length: its
// searches look at most five characters past a keyword or a name, so a
// longer run reads as it did whole.
constexpr size_t kBlancosMaximos = 16;

// The characters that the keyword reader and the vocabulary check take as
// blanks, between words and values; runs of any of them are cut alike.
constexpr bool EsBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Fatal, naming the file and its size, when it is larger than kTamanoMaximo.
void ComprobarTamano(const std::string& ruta);

// The keyword reader's text of the file: each tab, line feed and carriage
// return stands as three blanks, a run of spaces as one, form feeds and
// vertical tabs as they are, and every run of blanks (EsBlanco) is cut to
// its first kBlancosMaximos characters. A file that cannot be opened, or is
// too large, is fatal.
std::string TextoNormalizado(const std::string& ruta);

// Where the lines of a file stand in the keyword reader's text of it, noted
// as the file is read, so that a message can name a line without reading
// the file again.
struct LineasDelLector {
    // The length of the text when a line feed of the file had been read,
    // and how many line feeds had been read by then; one entry for line
    // feeds read at the same length (blank lines whose blanks were cut).
    // A file of kTamanoMaximo bytes gives a text of at most three times as
    // many: both fit 32 bits, so that a file of short lines costs 8 bytes a
    // line.
    std::vector<std::pair<uint32_t, uint32_t>> saltos;
    size_t longitud = 0;  // of the whole text
    // The line (from 1) that the character at `posicion` of the text comes
    // from; 0 when the text is shorter.
    int64_t Linea(size_t posicion) const;
};
// The text that a keyword reader holds of the file: TextoNormalizado,
// converted as texto::Utf8DeFicheroACp1252 converts it; `lineas` receives
// where its lines stand.
std::string TextoDelLector(const std::string& ruta, LineasDelLector& lineas);

// The vocabulary check's text of the file: its lines, each ending in a line
// feed (without the carriage return of a file written on Windows); a run of
// blank lines stands as its first, and `saltos` gives, for the line feeds
// that stand for more than one, the line feed's number (from 0, in the text's
// order) and how many lines it stands for beyond itself. Runs of blanks
// (EsBlanco) inside a line are cut to kBlancosMaximos characters.
struct TextoConLineas {
    std::string texto;
    std::vector<std::pair<size_t, int64_t>> saltos;
};
TextoConLineas TextoPorLineas(const std::string& ruta);

}  // namespace texto_entrada
