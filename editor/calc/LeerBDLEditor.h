// The editor's keyword/value reader: the case file and the layer library.
//
// The whole file is loaded once into one compacted text: every line end stands
// between blanks (" \n "), runs of blanks become one blank, a CR before a LF
// is dropped, tabs and every other character are kept. A child reader holds
// one object of a parent reader (its text from the first character of the
// name, after the opening quote, up to its closing ".."), followed by the
// parent's "SET-DEFAULT FOR <type>" block when there is one.
//
// Keys are matched only at a key position outside quoted text: at the text's
// start or after a blank or a line end, and followed by blanks and "=". So a
// key word inside a quoted value (a description holding "altura" or
// "INF = 3") is never taken for the key. A key is taken at its first such
// occurrence; its value is read after the "=" that follows it.
//
// Typed readers return 0 when the key is present and -1 when it is missing,
// leaving the caller's value untouched (LeerCadena empties it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace planvik {

class LeerBDL {
public:
    static constexpr size_t npos = std::string::npos;

    // Loads a file. When it cannot be opened, Texto() is null.
    explicit LeerBDL(const std::string& ruta);
    // A reader over a text already compacted or to be compacted (tests and
    // in-memory data).
    static LeerBDL DesdeTexto(const std::string& contenido);
    // The object of type `tipo` named `nombre` of the parent, followed by the
    // parent's default block for that type. When it is not found Texto() is
    // null and `encontrado` becomes false (it is left as it was otherwise).
    LeerBDL(const LeerBDL& padre, const std::string& tipo, const std::string& nombre, bool* encontrado);

    virtual ~LeerBDL() = default;
    LeerBDL(LeerBDL&&) = default;
    LeerBDL& operator=(LeerBDL&&) = default;

    // The compacted text, or null when the file or object was not found.
    const char* Texto() const { return valido_ ? texto_.c_str() : nullptr; }
    const std::string& Cadena() const { return texto_; }

    // Offset of the first occurrence of t at or after desde (plain,
    // case-sensitive); npos when absent.
    size_t Buscar(const std::string& t, size_t desde = 0) const;
    // Offset of the key at its first key position outside quotes; npos when absent.
    size_t BuscarClave(const std::string& clave) const;

    // The value as a text: a quoted value with both quotes, any other value up
    // to the next blank.
    int LeerCadena(const std::string& clave, std::string& valor) const;
    // The real after the key ("%f", '.' as decimal point). A value that is not
    // finite gives 0 and -1.
    int LeerReal(const std::string& clave, float& valor) const;
    int LeerEntero(const std::string& clave, int32_t& valor) const;
    // The parenthesised value, brackets included, as it stands.
    int LeerParentesis(const std::string& clave, std::string& valor) const;
    // The quoted texts of the list, quotes kept; the count or -1.
    int LeerListaCadenas(const std::string& clave, std::vector<std::string>& valores) const;
    // The reals of the list: valores grows to the list's length when shorter;
    // entry i receives value i when it converts and keeps its value otherwise.
    // Returns the count or -1.
    int LeerListaReales(const std::string& clave, std::vector<float>& valores) const;
    // Number of objects of the type: occurrences of the type word written as
    // `"name" = TYPE`.
    int ContarObjetos(const std::string& tipo) const;
    void Rebobinar() { cursor_ = 0; }
    // The name (without quotes) of the next object of the type after the
    // cursor; empty when there is none left.
    std::string SiguienteObjeto(const std::string& tipo);

private:
    LeerBDL() = default;
    void Compactar(const std::string& bruto);
    bool EsObjeto(size_t i) const;
    // Offset just after the first '=' after p, or npos.
    size_t TrasIgual(size_t p) const;

    std::string texto_;
    bool valido_ = false;
    // A child reader's text starts inside the object's quoted name.
    bool dentroDeComillasAlInicio_ = false;
    size_t cursor_ = 0;
};

}  // namespace planvik
