// The words of the engine's input files and the check of a file against them.
//
// The keyword reader (LeerBDL) finds what it is asked for by plain text
// search, so a word it is never asked for is never noticed: a misspelt
// object type, an unknown keyword, a second value after a keyword or a
// second object of one name would be dropped without a word and the run
// would rate another building. The vocabulary lists, in one table, every
// object type that the engine reads, every keyword that it reads of each
// type and outside the objects, the kind of value each keyword takes and the
// physical bounds of each number. A file is checked against it before
// anything is read from it:
//
// - the syntax: object heads ("name" = TYPE on one line, one blank on each
//   side of the '='), "SET-DEFAULT FOR TYPE" blocks, keyword = value pairs,
//   lists that close, objects closed by "..", no control characters;
// - every object type and keyword known ("did you mean" for a near miss);
// - nothing but the next keyword or ".." after a value;
// - no two objects of one name in one name group, no keyword twice in one
//   object, no run parameter twice;
// - every value of the kind its keyword takes and every number within its
//   bounds.
//
// A fault stops the run through the fatal check, naming the file, the line,
// the object and the keyword (and the value).
#pragma once

#include <string>
#include <vector>

namespace vocabulario {

// A file of the library that the deck or its catalogue names (BULB-TRA,
// BULB-REF), where the check found its name.
struct FicheroNombrado {
    std::string valor;    // as the keyword reader reads it: a quoted text with its quotes
    std::string clave;    // the keyword
    std::string fichero;  // the deck or the catalogue
    int linea = 0;        // of the value
    std::string objeto;   // TYPE "name", or SET-DEFAULT FOR TYPE
    // "BULB-TRA (c/casa.inp, línea 101, WINDOW "Ventana estar norte")", as
    // the keyword reader names where a value stands.
    std::string Contexto() const;
};

// The input deck and the library catalogue that is joined to it. The deck's
// objects may take the name of a catalogue object of the same type (the
// deck's is the one read); within each file names are unique. Returns the
// library files that the two name, objects and SET-DEFAULT blocks alike,
// each value once, at its first naming (the deck's before the catalogue's):
// the run takes them as its inputs before it writes anything, without
// reading the files again.
std::vector<FicheroNombrado> ComprobarDeck(const std::string& rutaDeck, const std::string& rutaCatalogo);

// The defaults file (defectos.inp).
void ComprobarDefectos(const std::string& ruta);

// The same checks on a text already in memory, named `ruta` in the messages;
// `deck` chooses the deck's vocabulary, else the defaults'.
void ComprobarTexto(const std::string& texto, const std::string& ruta, bool deck);

// The closest of the candidates to a word that is not one of them, when it
// is close enough to be a slip of the keyboard (two edits for long words,
// one for short ones, a swap of two neighbours counting as one); "" when
// none is.
std::string PalabraCercana(const std::string& palabra, const std::vector<std::string>& candidatas);

// Whether a keyword, as a reader asks for it (with the blanks or the '='
// that the search adds), belongs to the type ("" is outside any object) in
// the deck's or the defaults file's vocabulary: the tests hold the table to
// what the engine reads.
bool ClaveConocida(const std::string& tipo, const std::string& clave);

}  // namespace vocabulario
