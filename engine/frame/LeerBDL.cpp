#include "LeerBDL.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "Fichero.h"
#include "Global1.h"
#include "Texto.h"

LeerBDL* gLeerBDL = nullptr;

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v'; }

size_t SaltarBlancos(const std::string& t, size_t p, size_t fin) {
    while (p < fin && EsBlanco(t[p])) ++p;
    return p;
}

// The C "%f" conversion from position p (leading blanks skipped, an optional
// sign), always with '.' as decimal mark whatever the locale. False when no
// number starts there; the value is then untouched.
bool ConvertirReal(const std::string& t, size_t p, size_t fin, float& valor) {
    p = SaltarBlancos(t, p, fin);
    if (p < fin && t[p] == '+') {
        ++p;
        if (p < fin && t[p] == '-') return false;
    }
    float v = 0.0f;
    const char* ini = t.data() + p;
    const auto r = std::from_chars(ini, t.data() + fin, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Magnitudes beyond float become infinity or zero, as strtof gives.
        double d = 0.0;
        const auto rd = std::from_chars(ini, t.data() + fin, d, std::chars_format::general);
        if (rd.ec != std::errc()) return false;
        valor = static_cast<float>(d);
        return true;
    }
    if (r.ec != std::errc()) return false;
    valor = v;
    return true;
}

// The C "%d" conversion: blanks, an optional sign, decimal digits.
bool ConvertirEntero(const std::string& t, size_t p, size_t fin, int32_t& valor) {
    p = SaltarBlancos(t, p, fin);
    if (p < fin && t[p] == '+') {
        ++p;
        if (p < fin && t[p] == '-') return false;
    }
    int64_t v = 0;
    const auto r = std::from_chars(t.data() + p, t.data() + fin, v, 10);
    if (r.ec != std::errc()) return false;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    valor = static_cast<int32_t>(v);
    return true;
}

bool EsMarcaRepeticion(const std::string& t, size_t b, size_t e) {
    return e - b == 2 && t[b] == '&' && (t[b + 1] == 'd' || t[b + 1] == 'D');
}

}  // namespace

// ---------------------------------------------------------------- construction

LeerBDL::LeerBDL(const std::string& ruta) : origen_(ruta) {
    fichero f(ruta, "lectura");
    texto_ = f.TextoCompleto();
    Normalizar();
}

LeerBDL::LeerBDL(const std::string& rutaDeck, const std::string& rutaCatalogo) : origen_(rutaDeck) {
    {
        fichero deck(rutaDeck, "lectura");
        texto_ = deck.TextoCompleto();
    }
    fichero catalogo(rutaCatalogo, "lectura");
    // A blank between the two keeps a deck that does not end in a line break
    // from running into the catalogue's first name.
    texto_ += ' ';
    texto_ += catalogo.TextoCompleto();
    Normalizar();
}

LeerBDL::LeerBDL(DesdeTexto, std::string texto, std::string origen) : texto_(std::move(texto)), origen_(std::move(origen)) {
    Normalizar();
}

LeerBDL::LeerBDL(LeerBDL& padre, const std::string& tipo, const std::string& nombre)
    : origen_(padre.origen_ + ", " + tipo + " " + nombre) {
    if (padre.ExtraerPorNombre(tipo, nombre, texto_)) return;

    // No head carries the name: look for an object of the type whose
    // LONG-NAME (or NAME) is the requested name, and take it by its own name.
    const int n = padre.ContarObjetos(tipo);
    padre.Rebobinar();
    bool hallado = false;
    for (int i = 0; i < n && !hallado; ++i) {
        std::string propio;
        if (!padre.SiguienteObjeto(propio, tipo)) break;
        std::string objeto;
        Global1::Comprobar(padre.ExtraerPorNombre(tipo, propio, objeto), "No se encuentra: " + propio);
        LeerBDL hijo(DesdeTexto{}, std::move(objeto), origen_);
        std::string largo;
        if (hijo.LeerCadena("LONG-NAME", largo) != 0) hijo.LeerCadena("NAME ", largo);
        if (largo == nombre) {
            hallado = padre.ExtraerPorNombre(tipo, propio, texto_);
            origen_ = padre.origen_ + ", " + tipo + " " + propio;
        }
    }
    padre.Rebobinar();
    if (!hallado) {
        texto_.clear();
        conTexto_ = false;
    }
}

LeerBDL::LeerBDL(const LeerBDL& padre, const std::string& clave, bool& encontrado)
    : origen_(padre.origen_ + ", " + clave) {
    const size_t p = padre.Buscar(clave, 0);
    encontrado = p != npos;
    if (!encontrado) {
        conTexto_ = false;
        return;
    }
    const size_t fin = padre.texto_.find("..", p);
    texto_ = padre.texto_.substr(p, fin == npos ? npos : fin - p);
}

LeerBDL::LeerBDL(const std::string& rutaBiblioteca, const std::string& nombre, const std::string& clave64,
                 const std::string& clave16)
    : origen_(rutaBiblioteca + ", " + nombre) {
    Global1::Comprobar(texto::ExisteFichero(rutaBiblioteca),
                       "Edificio mal definido. No se encuentra: " + rutaBiblioteca);
    fichero f(rutaBiblioteca, "lectura");
    const std::vector<std::string>& lineas = f.Lineas();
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

void LeerBDL::Normalizar() {
    for (char& c : texto_)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
}

bool LeerBDL::ExtraerPorNombre(const std::string& tipo, const std::string& nombre, std::string& salida) const {
    const size_t p = BuscarObjeto(tipo, nombre);
    if (p == npos) return false;
    const size_t fin = texto_.find("..", p);
    salida = texto_.substr(p, fin == npos ? npos : fin - p);
    const size_t d = Buscar("SET-DEFAULT FOR " + tipo, 0);
    if (d != npos) {
        const size_t dfin = texto_.find("..", d);
        salida += ' ';
        salida += texto_.substr(d, dfin == npos ? npos : dfin - d);
    }
    return true;
}

// The occurrence of the name that stands before " = " + type word: the first
// '=' at most 2 characters after the name, the type word at most 3 after it.
size_t LeerBDL::BuscarObjeto(const std::string& tipo, const std::string& nombre) const {
    if (nombre.empty() || tipo.empty()) return npos;
    size_t p = Buscar(nombre, 0);
    while (p != npos) {
        const size_t finNombre = p + nombre.size();
        const size_t igual = texto_.find('=', finNombre);
        if (igual != npos && igual - finNombre <= 2) {
            const size_t t = texto_.find(tipo, igual);
            if (t != npos && t - igual <= 3) return p;
            p = Buscar(nombre, igual);
        } else {
            p = Buscar(nombre, p + 1);
        }
    }
    return npos;
}

// ---------------------------------------------------------------- lookup

size_t LeerBDL::Buscar(const std::string& s, size_t inicio) const {
    if (!conTexto_ || s.empty() || inicio >= texto_.size()) return npos;
    return texto_.find(s, inicio);
}

size_t LeerBDL::PosicionValor(const std::string& clave) const {
    const size_t p = Buscar(clave, 0);
    if (p == npos) return npos;
    const size_t igual = texto_.find('=', p + 1);
    return igual == npos ? npos : igual + 1;
}

std::string LeerBDL::Contexto(const std::string& clave) const { return clave + " (" + origen_ + ")"; }

int LeerBDL::LeerEntero(const std::string& clave, int32_t& valor) const {
    const size_t v = PosicionValor(clave);
    if (v == npos) return -1;
    ConvertirEntero(texto_, v, texto_.size(), valor);
    return 0;
}

int LeerBDL::LeerReal(const std::string& clave, float& valor) const {
    const size_t v = PosicionValor(clave);
    if (v == npos) return -1;
    ConvertirReal(texto_, v, texto_.size(), valor);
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

size_t LeerBDL::AbrirLista(const std::string& clave, size_t p) const {
    const size_t abre = texto_.find('(', p);
    Global1::Comprobar(abre != npos, "Lista mal definida, falta '(': " + Contexto(clave));
    return abre;
}

// Item ranges of the list opened at `abre`: the texts between '(' , the
// commas and ')' (the end of the text when the list is not closed).
std::vector<std::pair<size_t, size_t>> LeerBDL::ItemsLista(size_t abre) const {
    std::vector<std::pair<size_t, size_t>> items;
    size_t cierre = texto_.find(')', abre + 1);
    if (cierre == npos) cierre = texto_.size();
    size_t b = abre + 1;
    for (;;) {
        size_t coma = texto_.find(',', b);
        if (coma == npos || coma > cierre) coma = cierre;
        items.emplace_back(b, coma);
        if (coma >= cierre) break;
        b = coma + 1;
    }
    return items;
}

// A blank item reads as 0 (an empty list); anything else must be a number.
float LeerBDL::ValorItem(std::pair<size_t, size_t> item, const std::string& clave) const {
    const size_t b = SaltarBlancos(texto_, item.first, item.second);
    if (b >= item.second) return 0.0f;
    float v = 0.0f;
    Global1::Comprobar(ConvertirReal(texto_, b, item.second, v),
                       "Valor no numerico en la lista " + Contexto(clave) + ": " +
                           texto_.substr(b, item.second - b));
    return v;
}

std::vector<float> LeerBDL::ValoresN(size_t abre, int n, const std::string& clave, bool marcas) const {
    std::vector<float> v(n > 0 ? static_cast<size_t>(n) : 0, 0.0f);
    const auto items = ItemsLista(abre);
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
            Global1::Comprobar(i > 0, "El schedule esta mal definido: " + Contexto(clave));
            v[i] = v[i - 1];
        } else {
            v[i] = ValorItem(items[i], clave);
        }
    }
    return v;
}

int LeerBDL::LeerValoresHorarios(const std::string& clave, int n, std::vector<float>& valores) const {
    const size_t p = Buscar(clave, 0);
    if (p == npos) return -1;
    valores = ValoresN(AbrirLista(clave, p), n, clave, true);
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
    const size_t p = Buscar(clave, 0);
    if (p == npos) return -1;
    const auto items = ItemsLista(AbrirLista(clave, p));
    valores.assign(items.size(), 0.0f);
    for (size_t i = 0; i < items.size(); ++i) valores[i] = ValorItem(items[i], clave);
    return static_cast<int>(items.size());
}

int LeerBDL::LeerListaRealesConVacios(const std::string& clave, std::vector<float>& valores) const {
    const size_t p = Buscar(clave, 0);
    if (p == npos) return -1;
    const auto items = ItemsLista(AbrirLista(clave, p));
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
    const size_t p = Buscar(clave, 0);
    if (p == npos) return -1;
    return static_cast<int>(ItemsLista(AbrirLista(clave, p)).size());
}

int LeerBDL::LeerListaCadenas(const std::string& clave, std::vector<std::string>& valores) const {
    valores.clear();
    const size_t p = Buscar(clave, 0);
    if (p == npos) return -1;
    const size_t abre = texto_.find('(', p);
    if (abre == npos) return 0;
    // Quoted items until the list's ')' (a ')' inside quotes is part of a name).
    size_t c = abre + 1;
    for (;;) {
        const size_t q1 = texto_.find('"', c);
        const size_t cierre = texto_.find(')', c);
        if (q1 == npos || (cierre != npos && cierre < q1)) break;
        const size_t q2 = texto_.find('"', q1 + 1);
        Global1::Comprobar(q2 != npos, "Comillas sin cerrar en la lista " + Contexto(clave));
        valores.push_back(texto_.substr(q1, q2 - q1 + 1));
        c = q2 + 1;
    }
    return static_cast<int>(valores.size());
}

int LeerBDL::ContarCadenas(const std::string& clave) const {
    std::vector<std::string> v;
    return LeerListaCadenas(clave, v);
}

int LeerBDL::LeerDosListas(const std::string& clave, int n, std::vector<float>& a, std::vector<float>& b) const {
    const size_t p = Buscar(clave, 0);
    if (p == npos) return -1;
    const size_t abre1 = AbrirLista(clave, p);
    const size_t cierre1 = texto_.find(')', abre1);
    size_t abre2 = cierre1 == npos ? npos : texto_.find('(', cierre1);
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
        Global1::Comprobar(abre != npos, "Faltan vertices: " + Contexto("V" + std::to_string(i + 1)));
        const auto items = ItemsLista(abre);
        for (size_t k = 0; k < 3 && k < items.size(); ++k) puntos[i][k] = ValorItem(items[k], "V" + std::to_string(i + 1));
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

size_t LeerBDL::SiguienteCabecera(const std::string& tipo, size_t desde) const {
    size_t p = Buscar(tipo, desde);
    while (p != npos && !EsCabecera(p)) p = Buscar(tipo, p + 1);
    return p;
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
    int n = 0;
    for (size_t p = SiguienteCabecera(tipo, inicio); p != npos && p < limite; p = SiguienteCabecera(tipo, p + 1)) ++n;
    return n;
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
