// The editor's keyword/value reader: the case file and the layer library.
//
// The whole file is loaded once into one compacted text: every line end stands
// between blanks (" \n "), runs of blanks outside quoted text become one
// blank (a quoted value keeps its blanks as written), a CR before a LF is
// dropped, tabs and every other character are kept. A file reader also keeps
// the text as the file holds it, to tell what it does not read
// (SituarTextos). A child reader holds one object of a parent reader (its
// text from the first character of the name, after the opening quote, up to
// its closing ".."), followed by the parent's "SET-DEFAULT FOR <type>" block
// when there is one.
//
// Keys are matched only at a key position outside quoted text: at the text's
// start or after a blank or a line end, and followed by blanks and "=". So a
// key word inside a quoted value (a description holding "altura" or
// "INF = 3") is never taken for the key. Quotes pair within a line: a value
// holding an odd number of double quotes hides no key of the next lines. A
// key is taken at its first such occurrence; its value is read after the "="
// that follows it. A quoted text ends at its closing quote on its line, or at
// the line's end when that quote is missing: no value ever holds a line break.
//
// Typed readers return 0 when the key is present and -1 when it is missing,
// leaving the caller's value untouched (LeerCadena empties it). A value
// stands on its key's line: a number must be the whole word there, and a
// list must open and close on that line. A value that does not is damaged:
// the reader says so (kNoNumero, kListaDanada) and leaves the caller's value
// untouched, so that nothing is read on into the next lines or on a guess.
//
// A file that is well-formed UTF-8 holding non-ASCII text (an editor on a
// UTF-8 system wrote it) is turned into Windows-1252 on loading, like every
// text of the editor; one holding a character Windows-1252 lacks is not
// loaded, nor is a Windows-1252 file holding one of the five bytes that are
// no character of it (0x81, 0x8D, 0x8F, 0x90, 0x9D).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace planvik {

// A quoted value that was not read whole, for the caller to say so. Either
// it is followed on its line by more text: a text ends at the double quote
// after its opening one, so what follows that quote on the line is not read.
// Or its closing quote is missing from its line (`sinCierre`): the text ends
// at the line's end, and the next lines read as their own.
struct TextoPerdido {
    std::string clave;      // the value's key
    // What follows the closing quote up to the line's end, outer blanks left
    // out, as the file holds it (SituarTextos); for a text without its
    // closing quote, what was read of it (without its opening quote).
    std::string texto;
    size_t posicion = 0;    // where that text starts in the file reader's text
    size_t linea = 0;       // its line in the file, counted from 1 (SituarTextos)
    std::string objeto;     // the caller's: the object that holds the value, if any
    bool sinCierre = false;
};

class LeerBDL {
public:
    static constexpr size_t npos = std::string::npos;
    // Results of the typed readers besides 0 (and a list's count).
    static constexpr int kFalta = -1;        // the key is not there
    static constexpr int kNoNumero = -2;     // a value that is not a (finite) number, or not a quoted text
    static constexpr int kListaDanada = -3;  // a list that does not open and close on its key's line

    // Loads a file; only a regular file is read. When it cannot be opened or
    // read, Texto() is null and Error() says why (empty for a file that does
    // not exist or cannot be opened).
    explicit LeerBDL(const std::string& ruta);
    // A reader over a text already compacted or to be compacted (tests and
    // in-memory data).
    static LeerBDL DesdeTexto(const std::string& contenido);
    // The object of type `tipo` named `nombre` of the parent, followed by the
    // parent's default block for that type. When it is not found Texto() is
    // null and `encontrado` becomes false (it is left as it was otherwise).
    // The name may be the start of a longer one by up to two characters
    // (the layer library relies on it) unless `nombreExacto` is set.
    LeerBDL(const LeerBDL& padre, const std::string& tipo, const std::string& nombre, bool* encontrado,
            bool nombreExacto = false);

    virtual ~LeerBDL() = default;
    LeerBDL(LeerBDL&&) = default;
    LeerBDL& operator=(LeerBDL&&) = default;

    // The compacted text, or null when the file or object was not found.
    const char* Texto() const { return valido_ ? texto_.c_str() : nullptr; }
    const std::string& Cadena() const { return texto_; }
    // Why the file could not be loaded.
    const std::string& Error() const { return error_; }

    // Offset of the first occurrence of t at or after desde (plain,
    // case-sensitive); npos when absent.
    size_t Buscar(const std::string& t, size_t desde = 0) const;
    // Offset of the key at its first key position outside quotes; npos when absent.
    size_t BuscarClave(const std::string& clave) const;

    // The value as a text: a quoted value with both quotes, any other value up
    // to the next blank. A quoted value followed on its line by more text adds
    // that text to `perdidos` when given. A quoted value whose closing quote
    // is not on its line is read up to the line's end, trailing blanks left
    // out, with its opening quote only, and is added to `perdidos` so.
    int LeerCadena(const std::string& clave, std::string& valor,
                   std::vector<TextoPerdido>* perdidos = nullptr) const;
    // The real after the key, '.' as decimal point. One decimal comma is read
    // as the point ("28,5" is 28.5), as files written under a comma locale
    // hold it. Anything else after the number, or a value that is not finite
    // as a float, gives kNoNumero.
    int LeerReal(const std::string& clave, float& valor) const;
    // The whole number after the key; kNoNumero for anything else ("dos",
    // "2.0") or one beyond 32 bits.
    int LeerEntero(const std::string& clave, int32_t& valor) const;
    // The parenthesised value, brackets included, as it stands.
    int LeerParentesis(const std::string& clave, std::string& valor) const;
    // The quoted texts of the list "( "a" , "b" )", quotes kept; the count,
    // kFalta, kListaDanada, or kNoNumero for an item that is not a quoted text.
    int LeerListaCadenas(const std::string& clave, std::vector<std::string>& valores) const;
    // The reals of the list "( 1.5 , 2 )" (commas separate the values):
    // valores becomes the list's values and the count is returned; kFalta,
    // kListaDanada, or kNoNumero for an item that is not a finite number.
    int LeerListaReales(const std::string& clave, std::vector<float>& valores) const;
    // Number of objects of the type: occurrences of the type word written as
    // `"name" = TYPE`.
    int ContarObjetos(const std::string& tipo) const;
    void Rebobinar() { cursor_ = 0; }
    // Gives each text its line in the loaded file, and a text not read after
    // a closing quote as the file holds it, its blanks unfolded (sorted by
    // position); to be called on the file reader with what its child readers
    // noted.
    void SituarTextos(std::vector<TextoPerdido>& perdidos) const;
    // The name (without quotes) of the next object of the type after the
    // cursor; empty when there is none left.
    std::string SiguienteObjeto(const std::string& tipo);

private:
    LeerBDL() = default;
    // Compacts `bruto` into texto_ and keeps it, as the file holds it, in
    // bruto_.
    void Compactar(std::string bruto);
    // The offset in bruto_ of the character at p of texto_, one copied from
    // the file.
    size_t PosicionEnBruto(size_t p) const;
    bool EsObjeto(size_t i) const;
    // Offset just after the first '=' after p, or npos.
    size_t TrasIgual(size_t p) const;
    // The word after the key's "=" on its line (empty when the line holds
    // none); `falta` tells that the key is missing.
    std::string Palabra(const std::string& clave, bool& falta) const;
    // A loaded file in UTF-8 becomes Windows-1252; false (with error_) when
    // it holds a character that Windows-1252 lacks.
    bool PasarAWindows1252(std::string& bruto);
    // The list after the key's "=": `s` just after its "(", `e` at its ")",
    // both on the key's line. 0, kFalta or kListaDanada.
    int Lista(const std::string& clave, size_t& s, size_t& e) const;
    // The offset in the file reader's text of the offset p of this one.
    size_t PosicionEnArchivo(size_t p) const;

    std::string texto_;
    // A file reader's text as the file holds it (in Windows-1252), and where
    // the two texts start to run alike again after a line end or a run of
    // blanks: pairs of offsets in texto_ and in bruto_, by offset. Empty in a
    // child reader.
    std::string bruto_;
    std::vector<std::pair<size_t, size_t>> tramos_;
    std::string error_;
    bool valido_ = false;
    // A child reader's text starts inside the object's quoted name.
    bool dentroDeComillasAlInicio_ = false;
    size_t cursor_ = 0;
    // Where a child reader's text stands in the file reader's: its object from
    // `origen_`, and the default block appended after `longitudObjeto_`
    // characters from `origenDefecto_`.
    size_t origen_ = 0;
    size_t longitudObjeto_ = npos;
    size_t origenDefecto_ = 0;
};

}  // namespace planvik
