#include "LeerBDL.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <type_traits>

#include "Fichero.h"
#include "Global1.h"
#include "Texto.h"
#include "TextoEntrada.h"

LeerBDL* gLeerBDL = nullptr;

namespace {

using texto_entrada::EsBlanco;

size_t SaltarBlancos(const std::string& t, size_t p, size_t fin) {
    while (p < fin && EsBlanco(t[p])) ++p;
    return p;
}

// End of a number written in the deck's form from p: an optional sign,
// digits with an optional '.' and decimals, an optional exponent. A '.'
// followed by another '.' is an object's end, not a decimal mark. Integers
// take no '.' nor exponent. Returns p when no number starts there, so that
// "inf", "nan" and hexadecimal forms are never numbers.
size_t FinNumero(const std::string& t, size_t p, size_t fin, bool entero) {
    auto digito = [&](size_t i) { return i < fin && t[i] >= '0' && t[i] <= '9'; };
    size_t q = p;
    if (q < fin && (t[q] == '+' || t[q] == '-')) ++q;
    const size_t inicioDigitos = q;
    while (digito(q)) ++q;
    size_t cifras = q - inicioDigitos;
    if (!entero && q < fin && t[q] == '.' && !(q + 1 < fin && t[q + 1] == '.')) {
        const size_t d = q + 1;
        size_t e = d;
        while (digito(e)) ++e;
        cifras += e - d;
        if (cifras > 0) q = e;
    }
    if (cifras == 0) return p;
    if (!entero && q < fin && (t[q] == 'e' || t[q] == 'E')) {
        size_t e = q + 1;
        if (e < fin && (t[e] == '+' || t[e] == '-')) ++e;
        if (digito(e)) {
            while (digito(e)) ++e;
            q = e;
        }
    }
    return q;
}

// What a number's conversion found.
enum class Lectura { Correcta, SinNumero, TextoDetras, FueraDeRango };

// Where a number may end: at a blank, the end of its range or an object's
// closing "..".
bool FinDeValor(const std::string& t, size_t q, size_t fin) {
    return q >= fin || EsBlanco(t[q]) || t.compare(q, 2, "..") == 0;
}

// The number from position p (leading blanks skipped) up to `fin`. With
// `soloBlancos` the rest of the range must be blank (a list item); without
// it the number must end at a blank, `fin` or "..", so that "87x60",
// "1,5" and "3O.5" are not read as their leading digits. '.' is the decimal
// mark whatever the locale.
template <class T>
Lectura Convertir(const std::string& t, size_t p, size_t fin, bool soloBlancos, T& valor) {
    constexpr bool entero = std::is_integral<T>::value;
    p = SaltarBlancos(t, p, fin);
    const size_t q = FinNumero(t, p, fin, entero);
    if (q == p) return Lectura::SinNumero;
    if (soloBlancos ? SaltarBlancos(t, q, fin) != fin : !FinDeValor(t, q, fin)) return Lectura::TextoDetras;
    const size_t inicio = t[p] == '+' ? p + 1 : p;
    if (entero) {
        int64_t v = 0;
        const auto r = std::from_chars(t.data() + inicio, t.data() + q, v, 10);
        if (r.ec != std::errc() || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max())
            return Lectura::FueraDeRango;
        valor = static_cast<T>(v);
    } else {
        double d = 0.0;
        const auto r = std::from_chars(t.data() + inicio, t.data() + q, d, std::chars_format::general);
        // Magnitudes beyond float are refused; values below its range become 0.
        if (r.ec == std::errc::result_out_of_range) {
            if (texto::DesbordeDe(std::string_view(t).substr(inicio, q - inicio)) == texto::Desborde::CercaDeCero) {
                valor = 0;
                return Lectura::Correcta;
            }
            return Lectura::FueraDeRango;
        }
        if (r.ec != std::errc() || std::fabs(d) > std::numeric_limits<float>::max()) return Lectura::FueraDeRango;
        valor = static_cast<T>(d);
    }
    return Lectura::Correcta;
}

// The value as written, for a message: up to the next blank (or the range's
// end), at most 40 characters, control characters shown by their code.
std::string TextoEscrito(const std::string& t, size_t p, size_t fin) {
    p = SaltarBlancos(t, p, fin);
    size_t q = p;
    while (q < fin && q - p < 40 && !EsBlanco(t[q])) ++q;
    return texto::Citar(std::string_view(t).substr(p, q - p));
}

// A type word as the callers pass it, without the blanks that keep it from
// matching the start of a longer word ("SPACE ").
std::string SinBlancos(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A name in double quotes with none inside.
bool EntreComillas(const std::string& nombre) {
    return nombre.size() >= 2 && nombre.front() == '"' && nombre.back() == '"' &&
           nombre.find('"', 1) == nombre.size() - 1;
}

bool EsMarcaRepeticion(const std::string& t, size_t b, size_t e) {
    return e - b == 2 && t[b] == '&' && (t[b + 1] == 'd' || t[b + 1] == 'D');
}

// The lines of a text file; a file that cannot be read stops the run.
std::vector<std::string> LineasDeFichero(const std::string& ruta) {
    fichero f(ruta, "lectura");
    return f.Lineas();
}

// The paths of the files that readers have loaded, each kept once for the
// process (a deque never moves what it holds).
const std::string* RutaGuardada(const std::string& ruta) {
    static std::mutex cerrojo;
    static std::deque<std::string> rutas;
    const std::lock_guard<std::mutex> guarda(cerrojo);
    for (const std::string& r : rutas)
        if (r == ruta) return &r;
    rutas.push_back(ruta);
    return &rutas.back();
}

}  // namespace

// ---------------------------------------------------------------- construction

LeerBDL::LeerBDL(const std::string& ruta) : origen_(ruta) {
    auto lineas = std::make_shared<texto_entrada::LineasDelLector>();
    texto_ = texto_entrada::TextoDelLector(ruta, *lineas);
    Normalizar();
    tramos_.push_back({0, texto_.size(), RutaGuardada(ruta), 0, std::move(lineas)});
}

LeerBDL::LeerBDL(const std::string& rutaDeck, const std::string& rutaCatalogo)
    : rutaCatalogo_(rutaCatalogo), origen_(rutaDeck) {
    // A deck saved as UTF-8 reads as its Windows-1252 equivalent, so that its
    // names match the catalogue's.
    auto lineasDeck = std::make_shared<texto_entrada::LineasDelLector>();
    texto_ = texto_entrada::TextoDelLector(rutaDeck, *lineasDeck);
    finDeck_ = texto_.size();
    // A blank between the two keeps a deck that does not end in a line break
    // from running into the catalogue's first name.
    auto lineasCatalogo = std::make_shared<texto_entrada::LineasDelLector>();
    const std::string textoCatalogo = texto_entrada::TextoDelLector(rutaCatalogo, *lineasCatalogo);
    texto_ += ' ';
    texto_ += textoCatalogo;
    Normalizar();
    tramos_.push_back({0, finDeck_, RutaGuardada(rutaDeck), 0, std::move(lineasDeck)});
    tramos_.push_back({finDeck_ + 1, textoCatalogo.size(), RutaGuardada(rutaCatalogo), 0, std::move(lineasCatalogo)});
}

LeerBDL::LeerBDL(DesdeTexto, std::string texto, std::string origen, std::string tipo)
    : texto_(std::move(texto)), origen_(std::move(origen)), tipo_(std::move(tipo)) {
    Normalizar();
}

LeerBDL::LeerBDL(LeerBDL& padre, const std::string& tipo, const std::string& nombre)
    : origen_(padre.origen_ + ", " + SinBlancos(tipo) + " " + nombre), tipo_(SinBlancos(tipo)) {
    size_t posicion = npos;
    if (padre.ExtraerPorNombre(tipo, nombre, texto_, &posicion, &tramos_, &finPropio_)) {
        origen_ = padre.OrigenObjeto(posicion, tipo_, nombre);
        return;
    }

    // No head carries the name: take the first object of the type whose
    // LONG-NAME (or NAME) is the requested name, by its own name.
    bool hallado = false;
    if (const std::string* propio = padre.NombrePropio(tipo, nombre)) {
        hallado = padre.ExtraerPorNombre(tipo, *propio, texto_, &posicion, &tramos_, &finPropio_);
        origen_ = padre.OrigenObjeto(posicion, tipo_, *propio);
    }
    padre.Rebobinar();
    if (!hallado) {
        texto_.clear();
        conTexto_ = false;
    }
}

LeerBDL::LeerBDL(const LeerBDL& padre, const std::string& clave, bool& encontrado)
    : origen_(padre.origen_ + ", " + clave), tipo_(SinBlancos(clave)) {
    const size_t p = padre.Buscar(clave, 0);
    encontrado = p != npos;
    if (!encontrado) {
        conTexto_ = false;
        return;
    }
    const size_t fin = padre.texto_.find("..", p);
    texto_ = padre.texto_.substr(p, fin == npos ? npos : fin - p);
    CopiarTramos(padre.tramos_, p, texto_.size(), 0, tramos_);
}

LeerBDL::LeerBDL(const std::string& rutaBiblioteca, const std::string& nombre, const std::string& clave64,
                 const std::string& clave16)
    : origen_(rutaBiblioteca + ", " + nombre), tipo_("$LIBRARY-ENTRY") {
    Global1::Comprobar(texto::ExisteFichero(rutaBiblioteca),
                       "Edificio mal definido. No se encuentra: " + rutaBiblioteca);
    // The run's main reader keeps the file's lines for the run: every window
    // of a building may take its glazing from the same library.
    std::vector<std::string> propias;
    if (!gLeerBDL) propias = LineasDeFichero(rutaBiblioteca);
    const std::vector<std::string>& lineas = gLeerBDL ? gLeerBDL->LineasDeBiblioteca(rutaBiblioteca) : propias;
    size_t primera = lineas.size();
    for (size_t i = 0; i < lineas.size(); ++i) {
        const std::string& l = lineas[i];
        if (l.compare(0, 14, "$LIBRARY-ENTRY") != 0) continue;
        if (l.find(nombre) != 47 || l.find(clave16) != 15) continue;
        const bool cualquiera = !clave64.empty() && clave64[0] == '*';
        if (!cualquiera && l.find(clave64) != 63) continue;
        primera = i;
        break;
    }
    Global1::Comprobar(primera < lineas.size(),
                       "No se encuentra en la biblioteca " + rutaBiblioteca + ": " + nombre);
    // Lines are joined with a blank so that a value at the end of one line
    // never runs into the first word of the next.
    for (size_t i = primera; i < lineas.size(); ++i) {
        if (i > primera) texto_ += ' ';
        texto_ += lineas[i];
        if (lineas[i].find("..") != std::string::npos) break;
    }
    Normalizar();
}

LeerBDL::~LeerBDL() = default;

const std::vector<std::string>& LeerBDL::LineasDeBiblioteca(const std::string& ruta) const {
    if (!bibliotecas_) bibliotecas_ = std::make_unique<std::unordered_map<std::string, std::vector<std::string>>>();
    const auto leidas = bibliotecas_->find(ruta);
    if (leidas != bibliotecas_->end()) return leidas->second;
    return bibliotecas_->emplace(ruta, LineasDeFichero(ruta)).first->second;
}

void LeerBDL::Normalizar() {
    for (char& c : texto_)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
}

bool LeerBDL::ExtraerPorNombre(const std::string& tipo, const std::string& nombre, std::string& salida,
                               size_t* posicion, std::vector<Tramo>* tramos, size_t* propio) const {
    const size_t p = BuscarObjeto(tipo, nombre);
    if (p == npos) return false;
    if (posicion) *posicion = p;
    const size_t fin = texto_.find("..", p);
    salida = texto_.substr(p, fin == npos ? npos : fin - p);
    const size_t largo = salida.size();
    if (tramos) {
        tramos->clear();
        tramos->reserve(2);
        CopiarTramos(tramos_, p, largo, 0, *tramos);
    }
    if (propio) *propio = largo;
    const size_t d = PosicionDefectos(tipo);
    if (d != npos) {
        const size_t dfin = texto_.find("..", d);
        salida += ' ';
        salida += texto_.substr(d, dfin == npos ? npos : dfin - d);
        if (tramos) CopiarTramos(tramos_, d, salida.size() - largo - 1, largo + 1, *tramos);
    }
    return true;
}

void LeerBDL::CopiarTramos(const std::vector<Tramo>& de, size_t desde, size_t longitud, size_t aqui,
                           std::vector<Tramo>& a) {
    for (const Tramo& t : de) {
        const size_t inicio = std::max(desde, t.inicio);
        const size_t fin = std::min(desde + longitud, t.inicio + t.longitud);
        if (inicio < fin)
            a.push_back({aqui + (inicio - desde), fin - inicio, t.ruta, t.enFichero + (inicio - t.inicio), t.lineas});
    }
}

int64_t LeerBDL::Tramo::Linea(size_t p) const {
    return lineas ? lineas->Linea(enFichero + (p - inicio)) : 0;
}

// An object of the catalogue is named with the catalogue's file, not with the
// deck's that its text follows.
std::string LeerBDL::OrigenObjeto(size_t posicion, const std::string& tipo, const std::string& nombre) const {
    const bool catalogo = finDeck_ != npos && posicion != npos && posicion >= finDeck_ && !rutaCatalogo_.empty();
    return (catalogo ? rutaCatalogo_ : origen_) + ", " + SinBlancos(tipo) + " " + nombre;
}

// Whether the type word starts within 3 characters after the '=' at `igual`
// (its first occurrence from there is that close).
bool LeerBDL::TipoTrasIgual(const std::string& tipo, size_t igual) const {
    for (size_t k = igual; k <= igual + 3 && k < texto_.size(); ++k)
        if (texto_.compare(k, tipo.size(), tipo) == 0) return true;
    return false;
}

// Every place where a quoted text ends with an '=' at most 2 characters after
// it, keyed by that quoted text: the only places where an object's name can
// stand before " = " + type. Built once, in text order, so that looking up a
// name no longer searches the whole text from its start.
void LeerBDL::IndexarNombres() const {
    indiceNombres_ = std::make_unique<std::unordered_map<std::string, std::vector<std::pair<size_t, size_t>>>>();
    size_t apertura = npos;
    for (size_t c = texto_.find('"'); c != npos; c = texto_.find('"', c + 1)) {
        const size_t anterior = apertura;
        apertura = c;
        if (anterior == npos) continue;
        size_t igual = npos;
        for (size_t k = c + 1; k <= c + 3 && k < texto_.size(); ++k)
            if (texto_[k] == '=') {
                igual = k;
                break;
            }
        if (igual == npos) continue;
        (*indiceNombres_)[texto_.substr(anterior, c - anterior + 1)].emplace_back(anterior, igual);
    }
}

// The own name of the first object of the type, in text order, whose
// LONG-NAME (or, without one, NAME) reads `largo`, as its text with the
// type's defaults gives them; null when none. Each type's long names are
// read once, the first time the type is asked for, up to the first head
// whose object cannot be cut out (a head with no name before it): a search
// that reaches that head in text order stops the run there, as it would
// have reading the objects one by one.
const std::string* LeerBDL::NombrePropio(const std::string& tipo, const std::string& largo) const {
    if (!conTexto_ || tipo.empty()) return nullptr;
    if (!nombresLargos_) nombresLargos_ = std::make_unique<std::unordered_map<std::string, NombresLargos>>();
    auto hallados = nombresLargos_->find(tipo);
    if (hallados == nombresLargos_->end()) {
        NombresLargos& largos = (*nombresLargos_)[tipo];
        const std::vector<size_t>& cabeceras = CabecerasDe(tipo);
        for (size_t k = 0; k < cabeceras.size(); ++k) {
            std::string propio = NombreCabecera(cabeceras[k]);
            std::string objeto;
            if (!ExtraerPorNombre(tipo, propio, objeto)) {
                largos.primeraIlegible = k;
                largos.nombreIlegible = std::move(propio);
                break;
            }
            const LeerBDL hijo(DesdeTexto{}, std::move(objeto), OrigenObjeto(cabeceras[k], tipo, propio),
                               SinBlancos(tipo));
            std::string leido;
            if (hijo.LeerCadena("LONG-NAME", leido) != 0) hijo.LeerCadena("NAME ", leido);
            largos.propios.emplace(std::move(leido), std::make_pair(k, std::move(propio)));
        }
        hallados = nombresLargos_->find(tipo);
    }
    const NombresLargos& largos = hallados->second;
    const auto hallado = largos.propios.find(largo);
    const size_t orden = hallado == largos.propios.end() ? npos : hallado->second.first;
    if (largos.primeraIlegible < orden) Global1::Comprobar(false, "No se encuentra: " + largos.nombreIlegible);
    return hallado == largos.propios.end() ? nullptr : &hallado->second.second;
}

// The first "SET-DEFAULT FOR " + type in the text, from an index of every
// "SET-DEFAULT FOR " built on first use.
size_t LeerBDL::PosicionDefectos(const std::string& tipo) const {
    static const std::string kPrefijo = "SET-DEFAULT FOR ";
    if (!indiceDefectos_) {
        indiceDefectos_ = std::make_unique<std::vector<size_t>>();
        for (size_t p = Buscar(kPrefijo, 0); p != npos; p = Buscar(kPrefijo, p + 1)) indiceDefectos_->push_back(p);
    }
    for (size_t p : *indiceDefectos_)
        if (texto_.compare(p + kPrefijo.size(), tipo.size(), tipo) == 0) return p;
    return npos;
}

// The occurrence of the name that stands before " = " + type word: the first
// '=' at most 2 characters after the name, the type word at most 3 after it.
// After an occurrence whose '=' is close but whose type is not, the search
// goes on from that '='.
size_t LeerBDL::BuscarObjeto(const std::string& tipo, const std::string& nombre) const {
    if (nombre.empty() || tipo.empty() || !conTexto_) return npos;
    // A name in double quotes with none inside: every occurrence that can
    // qualify is in the index, in text order.
    if (EntreComillas(nombre)) {
        if (!indiceNombres_) IndexarNombres();
        const auto it = indiceNombres_->find(nombre);
        if (it == indiceNombres_->end()) return npos;
        size_t desde = 0;
        for (const auto& [p, igual] : it->second) {
            if (p < desde) continue;
            if (TipoTrasIgual(tipo, igual)) return p;
            desde = igual;
        }
        return npos;
    }
    size_t p = Buscar(nombre, 0);
    while (p != npos) {
        const size_t finNombre = p + nombre.size();
        const size_t igual = texto_.find('=', finNombre);
        if (igual != npos && igual - finNombre <= 2) {
            if (TipoTrasIgual(tipo, igual)) return p;
            p = Buscar(nombre, igual);
        } else {
            p = Buscar(nombre, p + 1);
        }
    }
    return npos;
}

// Whether the deck part of the text holds anything the engine reads: an
// object head ("name" = TYPE), a defaults block or a run parameter. An empty
// or binary file holds none, and a run over it would use defaults only.
bool LeerBDL::DeckReconocible() const {
    const size_t fin = std::min(finDeck_, texto_.size());
    const std::string_view deck(texto_.data(), fin);
    for (size_t p = deck.find("\" = "); p != npos; p = deck.find("\" = ", p + 1)) {
        const char c = p + 4 < fin ? deck[p + 4] : ' ';
        if (c >= 'A' && c <= 'Z') return true;
    }
    if (deck.find("SET-DEFAULT FOR ") != npos) return true;
    static const char* const kParametros[] = {
        "CALCULATION-METHOD", "PROGRAM",   "BUILDING-TYPE", "LATITUDE",     "ALTITUDE",       "ALTITUD",
        "LONGITUD-DE-REFERENCIA", "TIME-STEP", "NUM-HORAS", "START-DAY", "START-MONTH", "END-DAY",
        "END-MONTH", "HEATING-PERIOD", "COOLING-PERIOD", "MESINIPERSOM", "MESFINPERSOM"};
    for (const char* k : kParametros) {
        const std::string clave = k;
        for (size_t p = deck.find(clave); p != npos; p = deck.find(clave, p + 1)) {
            const size_t q = SaltarBlancos(texto_, p + clave.size(), fin);
            if (q < fin && deck[q] == '=') return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- lookup

size_t LeerBDL::Buscar(const std::string& s, size_t inicio) const {
    if (!conTexto_ || s.empty() || inicio >= texto_.size()) return npos;
    return texto_.find(s, inicio);
}

LeerBDL::ObservadorClaves LeerBDL::observadorClaves = nullptr;

size_t LeerBDL::BuscarClave(const std::string& clave) const {
    if (observadorClaves) observadorClaves(*this, clave);
    // A key searched with its '=' ("POLYGON =") must also find the keyword
    // written with a tab or several blanks before its '=': a tab is read as
    // blanks and the file keeps runs of blanks around it. Each blank of such
    // a key stands for a run of blanks in the text.
    const size_t igual = clave.find(" =");
    if (igual == npos || !conTexto_) return Buscar(clave, 0);
    const std::string antes = clave.substr(0, igual);
    for (size_t p = Buscar(antes, 0); p != npos; p = Buscar(antes, p + 1)) {
        size_t q = p + antes.size();
        size_t i = igual;
        bool coincide = true;
        while (coincide && i < clave.size()) {
            if (clave[i] == ' ') {
                if (q >= texto_.size() || texto_[q] != ' ') coincide = false;
                while (q < texto_.size() && texto_[q] == ' ') ++q;
                ++i;
            } else {
                coincide = q < texto_.size() && texto_[q] == clave[i];
                ++q;
                ++i;
            }
        }
        if (coincide) return p;
    }
    return npos;
}

size_t LeerBDL::PosicionValor(const std::string& clave) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return npos;
    const size_t igual = texto_.find('=', p + 1);
    return igual == npos ? npos : igual + 1;
}

std::string LeerBDL::Contexto(const std::string& clave) const { return clave + " (" + origen_ + ")"; }

std::string LeerBDL::ContextoConLinea(const std::string& clave) const {
    // The line of the value the readers take: after the first '=' that
    // follows the keyword's first occurrence.
    const size_t v = PosicionValor(clave);
    if (v == npos) return Contexto(clave);
    const size_t q = SaltarBlancos(texto_, v, texto_.size());
    const size_t p = q < texto_.size() ? q : v - 1;
    for (const Tramo& t : tramos_) {
        if (p < t.inicio || p >= t.inicio + t.longitud) continue;
        const int64_t linea = t.Linea(p);
        if (linea <= 0) break;
        const std::string donde = *t.ruta + ", l\xEDnea " + std::to_string(linea);
        // The value comes from the type's defaults block.
        if (finPropio_ != npos && p >= finPropio_)
            return clave + " (" + origen_ + "; valor de SET-DEFAULT FOR " + tipo_ + " en " + donde + ")";
        // The object stands in the file where its value does: origen_ is
        // that file, then the object.
        const std::string& ruta = *t.ruta;
        if (origen_.compare(0, ruta.size(), ruta) == 0 && origen_.compare(ruta.size(), 2, ", ") == 0)
            return clave + " (" + donde + origen_.substr(ruta.size()) + ")";
        return clave + " (" + origen_ + "; " + donde + ")";
    }
    return Contexto(clave);
}

int64_t LeerBDL::LineaValor(const std::string& clave, std::string* ruta) const {
    const size_t v = PosicionValor(clave);
    if (v == npos) return 0;
    const size_t q = SaltarBlancos(texto_, v, texto_.size());
    const size_t p = q < texto_.size() ? q : v - 1;
    for (const Tramo& t : tramos_) {
        if (p < t.inicio || p >= t.inicio + t.longitud) continue;
        const int64_t linea = t.Linea(p);
        if (linea > 0 && ruta != nullptr) *ruta = *t.ruta;
        return linea > 0 ? linea : 0;
    }
    return 0;
}

std::string LeerBDL::OrigenConLinea() const {
    // An object's text starts at its head; the head's line stands before the
    // object in its place, as the deck check names it.
    const size_t p = SaltarBlancos(texto_, 0, texto_.size());
    // A reader of no object (a chunk of a value, a whole file) has no head.
    const size_t igual = texto_.find('=', p);
    const size_t finLinea = texto_.find('\n', p);
    if (tipo_.empty() || igual == npos || igual > finLinea || !TipoTrasIgual(tipo_, igual + 1)) return origen_;
    for (const Tramo& t : tramos_) {
        if (p < t.inicio || p >= t.inicio + t.longitud) continue;
        const std::string& ruta = *t.ruta;
        if (origen_.compare(0, ruta.size(), ruta) != 0 || origen_.compare(ruta.size(), 2, ", ") != 0) break;
        const int64_t linea = t.Linea(p);
        if (linea <= 0) break;
        return ruta + ", l\xEDnea " + std::to_string(linea) + origen_.substr(ruta.size());
    }
    return origen_;
}

std::string MensajeReferencia(const std::string& nombre, const std::string& contexto, const std::string& tipos) {
    std::string n = nombre;
    QuitarComillasExteriores(n);
    return "No se encuentra: \"" + n + "\" en " + contexto + ": no hay ning\xFAn " + tipos + " con ese nombre";
}

void LeerBDL::ComprobarReferencia(const LeerBDL& referido, const std::string& clave, const std::string& nombre,
                                  const std::string& tipos) const {
    if (referido.Texto() != nullptr) return;
    Global1::Comprobar(false,
                       MensajeReferencia(nombre, ContextoConLinea(clave), tipos.empty() ? referido.Tipo() : tipos));
}

// A number that could not be read is fatal: the run must not go on with a
// value the user never wrote.
void LeerBDL::ComprobarLectura(int lectura, const std::string& clave, size_t p, size_t fin, bool enLista,
                               bool entero) const {
    const Lectura r = static_cast<Lectura>(lectura);
    if (r == Lectura::Correcta) return;
    const NumeroIlegible falta = r == Lectura::SinNumero     ? NumeroIlegible::SinNumero
                                 : r == Lectura::TextoDetras ? NumeroIlegible::TextoDetras
                                                             : NumeroIlegible::FueraDeRango;
    Global1::Comprobar(false, MensajeNumeroIlegible(falta, Contexto(clave), TextoEscrito(texto_, p, fin), enLista, entero));
}

std::string MensajeNumeroIlegible(NumeroIlegible falta, const std::string& contexto, const std::string& escrito,
                                  bool enLista, bool entero) {
    const std::string donde = (enLista ? "en la lista " : "en ") + contexto + ": \"" + escrito + "\"";
    switch (falta) {
        case NumeroIlegible::SinNumero:
            return (escrito.empty() ? "Falta el valor num\xE9rico " : "Valor no num\xE9rico ") + donde;
        case NumeroIlegible::TextoDetras:
            return "N\xFAmero mal escrito " + donde +
                   (entero ? " (se espera un n\xFAmero entero" : " (la marca decimal es '.'") +
                   " y tras el n\xFAmero solo puede haber blancos)";
        default:
            // The range the engine holds: a 32-bit integer, a single-precision
            // number, and no number nearer zero than a double holds.
            return "N\xFAmero fuera de rango " + donde +
                   texto::LimiteDeRango(falta == NumeroIlegible::CercaDeCero ? texto::Desborde::CercaDeCero
                                                                             : texto::Desborde::Grande,
                                        entero);
    }
}

int LeerBDL::LeerEntero(const std::string& clave, int32_t& valor) const {
    const size_t v = PosicionValor(clave);
    if (v == npos) return -1;
    ComprobarLectura(static_cast<int>(Convertir(texto_, v, texto_.size(), false, valor)), clave, v, texto_.size(),
                     false, true);
    return 0;
}

int LeerBDL::LeerReal(const std::string& clave, float& valor) const {
    const size_t v = PosicionValor(clave);
    if (v == npos) return -1;
    ComprobarLectura(static_cast<int>(Convertir(texto_, v, texto_.size(), false, valor)), clave, v, texto_.size(),
                     false, false);
    return 0;
}

int LeerBDL::LeerCadena(const std::string& clave, std::string& valor) const {
    size_t v = PosicionValor(clave);
    if (v == npos) {
        valor.clear();
        return -1;
    }
    v = SaltarBlancos(texto_, v, texto_.size());
    if (v < texto_.size() && texto_[v] == '"') {
        const size_t cierre = texto_.find('"', v + 1);
        valor = texto_.substr(v, cierre == npos ? npos : cierre - v + 1);
    } else {
        const size_t fin = texto_.find(' ', v);
        valor = texto_.substr(v, fin == npos ? npos : fin - v);
    }
    return 0;
}

// ---------------------------------------------------------------- lists

// The '(' of the keyword's list: only blanks may stand between the '=' after
// the keyword and it, so a list never starts at some later keyword's '('.
size_t LeerBDL::AbrirLista(const std::string& clave, size_t p) const {
    const size_t igual = texto_.find('=', p + 1);
    // Messages are composed only when needed: lists are read by the thousand.
    if (igual == npos) Global1::Comprobar(false, "Lista mal definida, falta '=': " + Contexto(clave));
    const size_t abre = SaltarBlancos(texto_, igual + 1, texto_.size());
    if (abre >= texto_.size() || texto_[abre] != '(')
        Global1::Comprobar(false, "Lista mal definida, falta '(' tras '=': " + Contexto(clave) + ": \"" +
                           TextoEscrito(texto_, igual + 1, texto_.size()) + "\"");
    return abre;
}

// The ')' that closes the list opened at `abre`; a ')', ',' or '=' inside
// double quotes belongs to a name. The list must close before any '=' or
// "..": otherwise its items would be taken from the keywords and objects
// after it.
size_t LeerBDL::CerrarLista(size_t abre, const std::string& clave) const {
    bool entreComillas = false;
    for (size_t i = abre + 1; i < texto_.size(); ++i) {
        const char c = texto_[i];
        if (c == '"') entreComillas = !entreComillas;
        if (entreComillas) continue;
        if (c == ')') return i;
        const bool finObjeto = c == '.' && i + 1 < texto_.size() && texto_[i + 1] == '.';
        if (c == '=' || finObjeto)
            Global1::Comprobar(false, "Lista mal definida, falta ')' antes de " +
                                                       std::string(finObjeto ? "'..'" : "'='") + ": " +
                                                       Contexto(clave));
    }
    Global1::Comprobar(false, "Lista mal definida, falta ')': " + Contexto(clave));
    return npos;
}

// Item ranges of the list opened at `abre`: the texts between '(', the
// commas and ')'. A comma inside double quotes is part of a name.
std::vector<std::pair<size_t, size_t>> LeerBDL::ItemsLista(size_t abre, const std::string& clave) const {
    std::vector<std::pair<size_t, size_t>> items;
    const size_t cierre = CerrarLista(abre, clave);
    size_t b = abre + 1;
    bool entreComillas = false;
    for (size_t i = abre + 1; i < cierre; ++i) {
        if (texto_[i] == '"') entreComillas = !entreComillas;
        if (!entreComillas && texto_[i] == ',') {
            items.emplace_back(b, i);
            b = i + 1;
        }
    }
    items.emplace_back(b, cierre);
    return items;
}

// A blank item reads as 0 (an empty list); anything else must be a number
// with nothing but blanks after it.
float LeerBDL::ValorItem(std::pair<size_t, size_t> item, const std::string& clave) const {
    const size_t b = SaltarBlancos(texto_, item.first, item.second);
    if (b >= item.second) return 0.0f;
    float v = 0.0f;
    ComprobarLectura(static_cast<int>(Convertir(texto_, b, item.second, true, v)), clave, b, item.second, true, false);
    return v;
}

std::vector<float> LeerBDL::ValoresN(size_t abre, int n, const std::string& clave, bool marcas) const {
    std::vector<float> v(n > 0 ? static_cast<size_t>(n) : 0, 0.0f);
    const auto items = ItemsLista(abre, clave);
    for (size_t i = 0; i < v.size(); ++i) {
        if (i >= items.size()) {
            // A list shorter than asked repeats its last value.
            v[i] = v[i - 1];
            continue;
        }
        size_t b = SaltarBlancos(texto_, items[i].first, items[i].second);
        size_t e = items[i].second;
        while (e > b && EsBlanco(texto_[e - 1])) --e;
        if (marcas && EsMarcaRepeticion(texto_, b, e)) {
            if (i == 0) Global1::Comprobar(false, "El schedule est\xE1 mal definido: " + Contexto(clave));
            v[i] = v[i - 1];
        } else {
            v[i] = ValorItem(items[i], clave);
        }
    }
    return v;
}

int LeerBDL::LeerValoresHorarios(const std::string& clave, int n, std::vector<float>& valores) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    const size_t abre = AbrirLista(clave, p);
    // The values past the n-th would be dropped without a word.
    const size_t items = ItemsLista(abre, clave).size();
    if (n >= 0 && items > static_cast<size_t>(n))
        Global1::Comprobar(false, "Lista demasiado larga en " + Contexto(clave) + ": tiene " +
                                      texto::Cuenta(static_cast<long long>(items), "valor", "valores") + " y admite " +
                                      std::to_string(n) + " como m\xE1ximo");
    valores = ValoresN(abre, n, clave, true);
    return 0;
}

int LeerBDL::LeerValoresHorarios(const std::string& clave, int n, float* valores) const {
    std::vector<float> v;
    const int r = LeerValoresHorarios(clave, n, v);
    if (r == 0)
        for (size_t i = 0; i < v.size(); ++i) valores[i] = v[i];
    return r;
}

int LeerBDL::LeerListaReales(const std::string& clave, std::vector<float>& valores) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    const auto items = ItemsLista(AbrirLista(clave, p), clave);
    valores.assign(items.size(), 0.0f);
    for (size_t i = 0; i < items.size(); ++i) valores[i] = ValorItem(items[i], clave);
    return static_cast<int>(items.size());
}

int LeerBDL::LeerListaRealesConVacios(const std::string& clave, std::vector<float>& valores) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    const auto items = ItemsLista(AbrirLista(clave, p), clave);
    valores.assign(items.size(), 0.0f);
    for (size_t i = 0; i < items.size(); ++i) {
        size_t b = SaltarBlancos(texto_, items[i].first, items[i].second);
        size_t e = items[i].second;
        while (e > b && EsBlanco(texto_[e - 1])) --e;
        valores[i] = EsMarcaRepeticion(texto_, b, e) ? -1.0f : ValorItem(items[i], clave);
    }
    return static_cast<int>(items.size());
}

int LeerBDL::ContarElementos(const std::string& clave) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    return static_cast<int>(ItemsLista(AbrirLista(clave, p), clave).size());
}

int LeerBDL::LeerListaCadenas(const std::string& clave, std::vector<std::string>& valores) const {
    valores.clear();
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    const size_t abre = AbrirLista(clave, p);
    const size_t cierre = CerrarLista(abre, clave);
    // Quoted items separated by commas; a name written without its quotes
    // would otherwise be dropped without a word.
    size_t c = abre + 1;
    for (;;) {
        c = SaltarBlancos(texto_, c, cierre);
        if (c >= cierre) break;
        if (texto_[c] == ',') {
            ++c;
            continue;
        }
        if (texto_[c] != '"')
            Global1::Comprobar(false, "Lista de nombres mal definida, falta '\"': " + Contexto(clave) + ": \"" +
                                                 TextoEscrito(texto_, c, cierre) + "\"");
        const size_t q2 = texto_.find('"', c + 1);
        valores.push_back(texto_.substr(c, q2 - c + 1));
        c = q2 + 1;
    }
    return static_cast<int>(valores.size());
}

int LeerBDL::ContarCadenas(const std::string& clave) const {
    std::vector<std::string> v;
    return LeerListaCadenas(clave, v);
}

int LeerBDL::LeerDosListas(const std::string& clave, int n, std::vector<float>& a, std::vector<float>& b) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    const size_t abre1 = AbrirLista(clave, p);
    const size_t cierre1 = CerrarLista(abre1, clave);
    size_t abre2 = texto_.find('(', cierre1);
    if (abre2 == npos) {
        const size_t v1 = Buscar("V1", 0);
        abre2 = v1 == npos ? npos : texto_.find('(', v1);
    }
    Global1::Comprobar(abre2 != npos, "Falta la segunda lista de " + Contexto(clave));
    a = ValoresN(abre1, n, clave, false);
    b = ValoresN(abre2, n, clave, false);
    return 0;
}

// ---------------------------------------------------------------- vertices

int LeerBDL::ContarVertices() const {
    const size_t v1 = Buscar("V1", 0);
    if (v1 == npos) return 0;
    int n = 0;
    for (size_t i = v1; i < texto_.size(); ++i)
        if (texto_[i] == '(') ++n;
    return n;
}

void LeerBDL::LeerVertices(std::vector<std::array<float, 3>>& puntos, int n) const {
    puntos.assign(n > 0 ? static_cast<size_t>(n) : 0, {0.0f, 0.0f, 0.0f});
    size_t c = Buscar("V1", 0);
    for (size_t i = 0; i < puntos.size(); ++i) {
        const size_t abre = c == npos ? npos : texto_.find('(', c);
        if (abre == npos) Global1::Comprobar(false, "Faltan v\xE9rtices: " + Contexto("V" + std::to_string(i + 1)));
        const std::string vertice = "V" + std::to_string(i + 1);
        const auto items = ItemsLista(abre, vertice);
        for (size_t k = 0; k < 3 && k < items.size(); ++k) puntos[i][k] = ValorItem(items[k], vertice);
        c = abre + 1;
    }
}

void LeerBDL::LeerVertices2D(std::vector<std::array<float, 2>>& puntos, int n) const {
    std::vector<std::array<float, 3>> p3;
    LeerVertices(p3, n);
    puntos.resize(p3.size());
    for (size_t i = 0; i < p3.size(); ++i) puntos[i] = {p3[i][0], p3[i][1]};
}

// ---------------------------------------------------------------- objects

bool LeerBDL::EsCabecera(size_t p) const {
    return p >= 4 && texto_[p - 4] == '"' && texto_[p - 3] == ' ' && texto_[p - 2] == '=' && texto_[p - 1] == ' ';
}

// The heads of a type, in text order: the places right after a closing
// quote, " = " where the text goes on with the type word. Every place after
// " = " is found in one pass over the text, the first time any type is asked
// for; each type then keeps its own from them.
const std::vector<size_t>& LeerBDL::CabecerasDe(const std::string& tipo) const {
    if (!cabeceras_) {
        cabeceras_ = std::make_unique<Cabeceras>();
        for (size_t p = texto_.find("\" = "); p != npos; p = texto_.find("\" = ", p + 1))
            cabeceras_->todas.push_back(p + 4);
    }
    const auto hallado = cabeceras_->porTipo.find(tipo);
    if (hallado != cabeceras_->porTipo.end()) return hallado->second;
    std::vector<size_t>& propias = cabeceras_->porTipo[tipo];
    for (size_t p : cabeceras_->todas)
        if (texto_.compare(p, tipo.size(), tipo) == 0) propias.push_back(p);
    return propias;
}

size_t LeerBDL::SiguienteCabecera(const std::string& tipo, size_t desde) const {
    if (!conTexto_ || tipo.empty() || desde >= texto_.size()) return npos;
    const std::vector<size_t>& cabeceras = CabecerasDe(tipo);
    const auto p = std::lower_bound(cabeceras.begin(), cabeceras.end(), desde);
    return p == cabeceras.end() ? npos : *p;
}

std::string LeerBDL::NombreCabecera(size_t p) const {
    const size_t cierre = p - 4;
    if (cierre == 0) return std::string();
    const size_t apertura = texto_.rfind('"', cierre - 1);
    if (apertura == npos) return std::string();
    return texto_.substr(apertura, cierre - apertura + 1);
}

int LeerBDL::ContarObjetos(const std::string& tipo) const { return ContarObjetosAntes(0, npos, tipo); }

int LeerBDL::ContarObjetosAntes(size_t inicio, size_t limite, const std::string& tipo) const {
    if (!conTexto_ || tipo.empty() || inicio >= texto_.size() || limite <= inicio) return 0;
    const std::vector<size_t>& cabeceras = CabecerasDe(tipo);
    const auto desde = std::lower_bound(cabeceras.begin(), cabeceras.end(), inicio);
    return static_cast<int>(std::lower_bound(desde, cabeceras.end(), limite) - desde);
}

bool LeerBDL::SiguienteObjeto(std::string& nombre, const std::string& tipo) {
    const size_t p = SiguienteCabecera(tipo, cursor_);
    if (p == npos) {
        nombre.clear();
        return false;
    }
    nombre = NombreCabecera(p);
    cursor_ = p + 1;
    return true;
}

bool LeerBDL::EstaReferenciado(const std::string& nombre, const std::string& clave) const {
    if (nombre.empty()) return false;
    if (EntreComillas(nombre)) return NombresReferidos(clave).count(nombre) > 0;
    for (size_t p = Buscar(clave, 0); p != npos; p = Buscar(clave, p + 1)) {
        const size_t finClave = p + clave.size();
        const size_t igual = texto_.find('=', finClave);
        if (igual == npos) return false;
        if (igual - finClave > 5) continue;
        const size_t n = texto_.find(nombre, p);
        if (n != npos && n >= igual && n - igual <= 4) return true;
    }
    return false;
}

// The names in double quotes (none inside) that the keyword refers to: a
// name is referred to when, from some occurrence of the keyword followed by
// its '=' within 5 characters, the name's first occurrence starts at most 4
// characters after that '='. Such a name starts with a quote there and ends
// at the next quote, so each occurrence offers at most five, checked in
// place. Made once per keyword for the whole text.
const std::unordered_set<std::string>& LeerBDL::NombresReferidos(const std::string& clave) const {
    if (!referidos_) referidos_ = std::make_unique<std::unordered_map<std::string, std::unordered_set<std::string>>>();
    const auto hallado = referidos_->find(clave);
    if (hallado != referidos_->end()) return hallado->second;
    std::unordered_set<std::string>& nombres = (*referidos_)[clave];
    for (size_t p = Buscar(clave, 0); p != npos; p = Buscar(clave, p + 1)) {
        const size_t finClave = p + clave.size();
        const size_t igual = texto_.find('=', finClave);
        if (igual == npos) break;
        if (igual - finClave > 5) continue;
        for (size_t q = igual; q <= igual + 4 && q < texto_.size(); ++q) {
            if (texto_[q] != '"') continue;
            const size_t cierre = texto_.find('"', q + 1);
            if (cierre == npos) break;
            std::string nombre = texto_.substr(q, cierre - q + 1);
            if (texto_.find(nombre, p) == q) nombres.insert(std::move(nombre));
        }
    }
    return nombres;
}

int LeerBDL::ListarObjetos(const std::string& tipo, std::vector<std::string>& nombres) const {
    Global1::Comprobar(gLeerBDL != nullptr, "No hay lector principal para listar objetos " + tipo);
    nombres.clear();
    for (size_t p = SiguienteCabecera(tipo, 0); p != npos; p = SiguienteCabecera(tipo, p + 1)) {
        const std::string nombre = NombreCabecera(p);
        if (gLeerBDL->EstaReferenciado(nombre, tipo)) nombres.push_back(nombre);
    }
    return static_cast<int>(nombres.size());
}

void LeerBDL::LimitesObjeto(const std::string& tipo, const std::string& nombre, size_t& inicio, size_t& fin) const {
    inicio = BuscarObjeto(tipo, nombre);
    fin = npos;
    if (inicio == npos) return;
    // Past the object's own head.
    const size_t propio = texto_.find(tipo, inicio + nombre.size());
    fin = propio == npos ? npos : SiguienteCabecera(tipo, propio + 1);
}

void LeerBDL::LimitesObjetoHastaTipo(const std::string& tipo, const std::string& otro, const std::string& nombre,
                                     size_t& inicio, size_t& fin) const {
    LimitesObjeto(tipo, nombre, inicio, fin);
    if (inicio == npos) return;
    const size_t otroFin = SiguienteCabecera(otro, inicio + nombre.size());
    if (otroFin != npos && (fin == npos || otroFin < fin)) fin = otroFin;
}

void LeerBDL::LimitesObjetoEntreTipos(const std::string& tipo, const std::string& otro1, const std::string& otro2,
                                      const std::string& nombre, size_t& inicio, size_t& fin) const {
    size_t fin2 = npos;
    LimitesObjetoHastaTipo(tipo, otro1, nombre, inicio, fin);
    LimitesObjetoHastaTipo(tipo, otro2, nombre, inicio, fin2);
    if (fin2 != npos && (fin == npos || fin2 < fin)) fin = fin2;
}

void QuitarComillasExteriores(std::string& s) {
    if (s.empty() || s[0] != '"') return;
    const size_t cierre = s.find('"', 1);
    s = s.substr(1, cierre == std::string::npos ? std::string::npos : cierre - 1);
}
