// Keyword/value reader of the engine's input texts: the deck joined with the
// catalogue, the defaults file, one object cut out of another reader, one
// chunk of a reader, or one entry of the glazing library.
//
// The deck language as the reader sees it: the text has no line structure
// (line feeds, carriage returns and tabs are blanks); an object is its quoted
// name, " = ", its type word, keyword = value pairs and a closing "..";
// "SET-DEFAULT FOR " + TYPE, pairs and ".." give defaults for every object of
// that type. A value is a number, a quoted text (kept with its quotes), an
// unquoted word or a parenthesised list. Numbers always use '.' as decimal
// mark and end at a blank: "87x60", "1,5" or a number too large for its type
// is a fatal error naming the reader's origin and the keyword, as is text
// where a number is required. A list's '(' follows its '=' after blanks only,
// and its ')' comes before any '=' or ".." outside double quotes. Matching is
// plain and case-sensitive: a keyword is found at its first occurrence
// anywhere in the text (callers add a trailing blank where one keyword begins
// another) and its value follows the first '=' after it.
//
// Typed readers return 0 when the keyword is present and -1 when it is
// absent, leaving the output untouched; callers apply their own defaults.
// List readers return the item count. Positions in the text are offsets;
// LeerBDL::npos means "not found".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace texto_entrada {
struct LineasDelLector;
}

class LeerBDL {
public:
    static constexpr size_t npos = std::string::npos;

    // The whole text of one file.
    explicit LeerBDL(const std::string& ruta);
    // The deck followed by the catalogue.
    LeerBDL(const std::string& rutaDeck, const std::string& rutaCatalogo);
    // One object of the parent: the object of type `tipo` named `nombre`
    // (quoted, or its LONG-NAME), followed by the parent's "SET-DEFAULT FOR "
    // + tipo block, so that the object's own values win and missing ones come
    // from the defaults. When no object is found the text is null (Texto()
    // returns nullptr). A search by long name leaves the parent's cursor at
    // the start of its text.
    LeerBDL(LeerBDL& padre, const std::string& tipo, const std::string& nombre);
    // The parent's text from the first occurrence of `clave` to just before
    // the next "..". `encontrado` tells whether the keyword was there; the
    // text is null when not.
    LeerBDL(const LeerBDL& padre, const std::string& clave, bool& encontrado);
    // One "$LIBRARY-ENTRY" record of a library file: the first such line whose
    // first occurrence of `nombre` starts at column 48, of `clave16` at column
    // 16, and of `clave64` at column 64 (any when `clave64` starts with '*'),
    // up to and including the first line holding "..". A missing file or entry
    // is fatal.
    LeerBDL(const std::string& rutaBiblioteca, const std::string& nombre, const std::string& clave64,
            const std::string& clave16);

    virtual ~LeerBDL();
    LeerBDL(const LeerBDL&) = delete;
    LeerBDL& operator=(const LeerBDL&) = delete;

    // Scalars.
    int LeerEntero(const std::string& clave, int32_t& valor) const;
    int LeerReal(const std::string& clave, float& valor) const;
    // A quoted value with both quotes; any other value up to the next blank.
    // When absent the output becomes empty and the result is -1.
    int LeerCadena(const std::string& clave, std::string& valor) const;

    // Exactly n values of the list after the keyword. "&D" or "&d" repeats the
    // value before it (fatal as the first item); a list shorter than n repeats
    // its last value, and one longer than n is fatal (its last values would be
    // dropped). Returns 0, or -1 when the keyword is absent.
    int LeerValoresHorarios(const std::string& clave, int n, std::vector<float>& valores) const;
    int LeerValoresHorarios(const std::string& clave, int n, float* valores) const;
    // Every item of the list (count = commas inside the parentheses + 1).
    int LeerListaReales(const std::string& clave, std::vector<float>& valores) const;
    // The same, with the markers "&d" and "&D" read as -1.0.
    int LeerListaRealesConVacios(const std::string& clave, std::vector<float>& valores) const;
    // The quoted items of the list, each with its quotes; when absent the
    // output is emptied and the result is -1.
    int LeerListaCadenas(const std::string& clave, std::vector<std::string>& valores) const;
    int ContarCadenas(const std::string& clave) const;
    int ContarElementos(const std::string& clave) const;
    // n values of the keyword's list into a, and n values of the next list
    // after it into b (when no list follows, of the list after "V1").
    int LeerDosListas(const std::string& clave, int n, std::vector<float>& a, std::vector<float>& b) const;

    // Vertices: parenthesised groups after the first "V1".
    int ContarVertices() const;
    void LeerVertices(std::vector<std::array<float, 3>>& puntos, int n) const;
    void LeerVertices2D(std::vector<std::array<float, 2>>& puntos, int n) const;

    // Positions and objects.
    size_t Buscar(const std::string& s, size_t inicio) const;
    const char* Texto() const { return conTexto_ ? texto_.c_str() : nullptr; }
    const char* DameTexto() const { return Texto(); }
    const std::string& Origen() const { return origen_; }
    // Where a keyword of this reader stands, for a message:
    // "K (file, TYPE "name")".
    std::string Contexto(const std::string& clave) const;
    // The same with the line of the file where the keyword's value stands,
    // as the vocabulary check names it: "K (file, línea N, TYPE "name")"; when the
    // value is the type's default, "K (file, TYPE "name"; valor de
    // SET-DEFAULT FOR TYPE en file, línea N)". Without the line when the
    // keyword is absent or the text comes from no file. The lines were
    // noted when the file was read: the file is not read again.
    std::string ContextoConLinea(const std::string& clave) const;
    // The line of the file where the keyword's value stands, and that file;
    // 0 when the keyword is absent or the text comes from no file.
    int64_t LineaValor(const std::string& clave, std::string* ruta = nullptr) const;
    // The object's own place, at the line of its head: "file, línea N, TYPE
    // "name""; Origen() when the text comes from no file.
    std::string OrigenConLinea() const;
    // Fatal unless `referido` (the object that this reader's keyword `clave`
    // names `nombre`) was found: the message names the name, the keyword with
    // its line, this reader's file and object, and the types looked for
    // (`tipos`, by default the type of `referido`).
    void ComprobarReferencia(const LeerBDL& referido, const std::string& clave, const std::string& nombre,
                             const std::string& tipos = std::string()) const;
    // The type of the object (or of the chunk) this reader holds; "" for a
    // whole file.
    const std::string& Tipo() const { return tipo_; }

    // Called, when set, with every keyword that a typed or list reader is
    // asked for: the tests hold the vocabulary of the input files to what
    // the engine reads through it. Null in a run.
    using ObservadorClaves = void (*)(const LeerBDL& lector, const std::string& clave);
    static ObservadorClaves observadorClaves;
    // The lines of a library file that library-entry readers take their
    // entries from, read on the first request and kept by this reader: the
    // run's main reader keeps them for the run, so that each library file is
    // read once however many entries the run takes from it (a library entry
    // read with no main reader reads its file itself).
    const std::vector<std::string>& LineasDeBiblioteca(const std::string& ruta) const;
    // Whether the deck (without the catalogue joined to it) holds an object
    // head, a defaults block or a run parameter.
    bool DeckReconocible() const;
    // Object heads: the type word right after `"name" = ` (closing quote,
    // blank, '=', blank), all on one line.
    int ContarObjetos(const std::string& tipo) const;
    // Heads in [inicio, limite); limite npos counts to the end.
    int ContarObjetosAntes(size_t inicio, size_t limite, const std::string& tipo) const;
    void Rebobinar() { cursor_ = 0; }
    void PonerCursor(size_t posicion) { cursor_ = posicion; }
    size_t Cursor() const { return cursor_; }
    // Name (in double quotes) of the next head of the type at or after the
    // cursor; the cursor moves one character past the head's type word.
    // False, with an empty name and the cursor unchanged, when none is left.
    bool SiguienteObjeto(std::string& nombre, const std::string& tipo);
    // The objects of the type in this text that the main input refers to
    // (some object holds the pair type word = name), in text order.
    int ListarObjetos(const std::string& tipo, std::vector<std::string>& nombres) const;
    bool EstaReferenciado(const std::string& nombre, const std::string& clave) const;
    // inicio: the object's name; fin: the type word of the next head of the
    // same type (npos when none). Both npos when the object is not found.
    void LimitesObjeto(const std::string& tipo, const std::string& nombre, size_t& inicio, size_t& fin) const;
    // As LimitesObjeto, the end being the nearer of the next head of the own
    // type and the next head of the other type.
    void LimitesObjetoHastaTipo(const std::string& tipo, const std::string& otro, const std::string& nombre,
                                size_t& inicio, size_t& fin) const;
    void LimitesObjetoEntreTipos(const std::string& tipo, const std::string& otro1, const std::string& otro2,
                                 const std::string& nombre, size_t& inicio, size_t& fin) const;

private:
    // Where a stretch of the text comes from: the file (kept for the
    // process, so that a child reader copies a pointer), the offset in the
    // keyword reader's text of that file, and where the file's lines stand
    // in that text, noted when it was read (shared by every reader cut out
    // of it).
    struct Tramo {
        size_t inicio = 0;  // in this text
        size_t longitud = 0;
        const std::string* ruta = nullptr;
        size_t enFichero = 0;
        std::shared_ptr<const texto_entrada::LineasDelLector> lineas;
        // The line of the file of the character at `p` of this text (within
        // the stretch); 0 when unknown.
        int64_t Linea(size_t p) const;
    };
    // The stretches of [desde, desde + longitud) of `de`, placed from `aqui`
    // of the text they are copied to.
    static void CopiarTramos(const std::vector<Tramo>& de, size_t desde, size_t longitud, size_t aqui,
                             std::vector<Tramo>& a);

    struct DesdeTexto {};
    LeerBDL(DesdeTexto, std::string texto, std::string origen, std::string tipo);
    void Normalizar();
    size_t BuscarClave(const std::string& clave) const;
    size_t PosicionValor(const std::string& clave) const;
    size_t BuscarObjeto(const std::string& tipo, const std::string& nombre) const;
    bool TipoTrasIgual(const std::string& tipo, size_t igual) const;
    void IndexarNombres() const;
    size_t PosicionDefectos(const std::string& tipo) const;
    bool EsCabecera(size_t p) const;
    // The positions of the type words of the heads of a type, in text order.
    const std::vector<size_t>& CabecerasDe(const std::string& tipo) const;
    size_t SiguienteCabecera(const std::string& tipo, size_t desde) const;
    const std::string* NombrePropio(const std::string& tipo, const std::string& largo) const;
    // The quoted names that EstaReferenciado finds for the keyword.
    const std::unordered_set<std::string>& NombresReferidos(const std::string& clave) const;
    std::string NombreCabecera(size_t p) const;
    // The object's text and its type's defaults block; `tramos`, when
    // given, receives where they come from and `propio` the length of the
    // object's own part.
    bool ExtraerPorNombre(const std::string& tipo, const std::string& nombre, std::string& salida,
                          size_t* posicion = nullptr, std::vector<Tramo>* tramos = nullptr,
                          size_t* propio = nullptr) const;
    // The file an object found at `posicion` of this text comes from, with
    // the object: "file, TYPE "name"".
    std::string OrigenObjeto(size_t posicion, const std::string& tipo, const std::string& nombre) const;
    size_t AbrirLista(const std::string& clave, size_t p) const;
    size_t CerrarLista(size_t abre, const std::string& clave) const;
    std::vector<std::pair<size_t, size_t>> ItemsLista(size_t abre, const std::string& clave) const;
    void ComprobarLectura(int lectura, const std::string& clave, size_t p, size_t fin, bool enLista,
                          bool entero) const;
    float ValorItem(std::pair<size_t, size_t> item, const std::string& clave) const;
    std::vector<float> ValoresN(size_t abre, int n, const std::string& clave, bool marcas) const;

    std::string texto_;
    bool conTexto_ = true;
    size_t cursor_ = 0;
    size_t finDeck_ = npos;  // end of the deck when a catalogue follows it
    std::string rutaCatalogo_;  // the catalogue that follows the deck, if any
    std::string origen_;  // file or object the text came from, for messages
    std::string tipo_;    // type word of the object or chunk (see Tipo())
    std::vector<Tramo> tramos_;  // where the text comes from, for lines in messages
    // The object's own text ends here; the type's defaults follow it.
    size_t finPropio_ = npos;
    // Built on first use; the text never changes after construction.
    mutable std::unique_ptr<std::unordered_map<std::string, std::vector<std::pair<size_t, size_t>>>> indiceNombres_;
    mutable std::unique_ptr<std::vector<size_t>> indiceDefectos_;
    struct Cabeceras {
        std::vector<size_t> todas;  // every place right after `" = `
        std::unordered_map<std::string, std::vector<size_t>> porTipo;
    };
    mutable std::unique_ptr<Cabeceras> cabeceras_;
    mutable std::unique_ptr<std::unordered_map<std::string, std::unordered_set<std::string>>> referidos_;
    // Per type: each long name's first object, by its place among the
    // type's heads and its own name, and the first head that names none.
    struct NombresLargos {
        std::unordered_map<std::string, std::pair<size_t, std::string>> propios;
        size_t primeraIlegible = npos;
        std::string nombreIlegible;
    };
    mutable std::unique_ptr<std::unordered_map<std::string, NombresLargos>> nombresLargos_;
    mutable std::unique_ptr<std::unordered_map<std::string, std::vector<std::string>>> bibliotecas_;
};

// What keeps a written number from being read, and the one wording of the
// message for every reader of the deck: `contexto` names the keyword and
// where it stands, `escrito` the value as written.
enum class NumeroIlegible { SinNumero, TextoDetras, FueraDeRango, CercaDeCero };
std::string MensajeNumeroIlegible(NumeroIlegible falta, const std::string& contexto, const std::string& escrito,
                                  bool enLista, bool entero);

// The message for a name that no object of the types `tipos` carries,
// where `contexto` (LeerBDL::Contexto) names the keyword that gives it.
std::string MensajeReferencia(const std::string& nombre, const std::string& contexto, const std::string& tipos);

// A text that starts with a double quote becomes the characters up to the
// next double quote (to the end when there is none); any other is unchanged.
void QuitarComillasExteriores(std::string& s);

// The main input reader (deck joined with the catalogue) of the run.
extern LeerBDL* gLeerBDL;
