#include "LeerBDLEditor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Servicios.h"

namespace planvik {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first occurrence of t at or after desde that lies outside quoted text;
// the text at desde is inside quotes when dentro is true.
size_t BuscarFueraDeComillas(const std::string& texto, const std::string& t, size_t desde, bool dentro) {
    for (size_t i = desde; i < texto.size(); ++i) {
        if (texto[i] == '\n' || texto[i] == '\r') dentro = false;  // quotes pair within a line
        if (texto[i] == '"') {
            dentro = !dentro;
            continue;
        }
        if (!dentro && texto.compare(i, t.size(), t) == 0) return i;
    }
    return std::string::npos;
}

// The number that is the whole word, '.' as decimal point; with
// `comaDecimal` one ',' may stand for the point. Empty for anything else and
// for a value that is not finite as a float.
std::optional<double> NumeroDePalabra(std::string w, bool comaDecimal) {
    if (w.empty()) return std::nullopt;
    if (comaDecimal && w.find('.') == std::string::npos) {
        const size_t c = w.find(',');
        if (c != std::string::npos && w.find(',', c + 1) == std::string::npos) w[c] = '.';
    }
    size_t fin = 0;
    const auto x = LeerNumeroC(w, 0, &fin);
    if (!x || fin != w.size() || !std::isfinite(static_cast<float>(*x))) return std::nullopt;
    return x;
}

}  // namespace

LeerBDL::LeerBDL(const std::string& ruta) {
    namespace fs = std::filesystem;
    // Only a regular file is read: a folder cannot be, and a pipe or a device
    // would keep the editor waiting.
    std::error_code ec;
    const fs::file_status estado = fs::status(ruta, ec);
    if (!fs::exists(estado)) return;
    if (!fs::is_regular_file(estado)) {
        error_ = "no es un archivo normal (es una carpeta u otro archivo especial)";
        return;
    }
    std::string bruto;
    bool leido = false;
    try {
        std::ifstream f(ruta, std::ios::binary);
        if (!f) return;
        bruto.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        leido = !f.bad();
    } catch (const std::exception&) {
        // A read error of the stream buffer is thrown, whatever the stream's mask.
    }
    if (!leido) {
        error_ = "no se ha podido leer";
        return;
    }
    if (!PasarAWindows1252(bruto)) return;
    Compactar(std::move(bruto));
    valido_ = true;
}

namespace {

// "la línea N (clave)" of the byte at p of a file's text: its line, and the
// first word of that line (its key or object) when it stands before p.
std::string LineaDe(const std::string& t, size_t p, bool utf8) {
    const size_t inicio = t.rfind('\n', p) == std::string::npos ? 0 : t.rfind('\n', p) + 1;
    const size_t linea = static_cast<size_t>(std::count(t.begin(), t.begin() + static_cast<long>(p), '\n')) + 1;
    const size_t a = t.find_first_not_of(" \t", inicio);
    const size_t b = a == std::string::npos ? a : t.find_first_of(" \t=\r\n", a);
    std::string clave = a < p ? t.substr(a, std::min(b, p) - a) : "";
    if (utf8) clave = Cp1252DesdeUtf8(clave);
    return "la l\xEDnea " + std::to_string(linea) + (clave.empty() ? "" : " (" + clave + ")");
}

}  // namespace

bool LeerBDL::PasarAWindows1252(std::string& bruto) {
    const bool marca = bruto.rfind("\xEF\xBB\xBF", 0) == 0;  // the byte-order mark some editors write
    const std::string utf8 = marca ? bruto.substr(3) : bruto;
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Windows-1252 text with letters beyond ASCII is practically never
    // well-formed UTF-8 ("ñ" is one byte followed by a letter).
    if ((ascii && !marca) || !EsUtf8Valido(utf8)) {
        // Five bytes are no character of Windows-1252: a form would show
        // each as "?", and save it so.
        const size_t p = bruto.find_first_of("\x81\x8D\x8F\x90\x9D");
        if (p == std::string::npos) return true;
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bruto[p])));
        error_ = LineaDe(bruto, p, false) + " contiene un byte (" + byte +
                 ") que no es un car\xE1" "cter de Windows-1252, el c\xF3" "digo de los archivos del editor";
        return false;
    }
    size_t p = 0;
    if (const char32_t c = PrimerCaracterFueraDeCp1252(utf8, &p)) {
        error_ = LineaDe(utf8, p, true) + " contiene un car\xE1" "cter (" + NombreDeCaracter(c) +
                 ") que no existe en Windows-1252, el c\xF3" "digo de los archivos del editor";
        return false;
    }
    bruto = Cp1252DesdeUtf8(utf8);
    return true;
}

LeerBDL LeerBDL::DesdeTexto(const std::string& contenido) {
    LeerBDL r;
    r.Compactar(contenido);
    r.valido_ = true;
    return r;
}

void LeerBDL::Compactar(std::string bruto) {
    texto_.clear();
    texto_.reserve(bruto.size() + bruto.size() / 2 + 16);
    tramos_.assign(1, {0, 0});
    // Each line end and each folded blank starts a stretch over which both
    // texts run alike.
    auto tramo = [&](size_t siguiente) {
        if (tramos_.back().first == texto_.size()) tramos_.back().second = siguiente;  // nothing copied since
        else tramos_.emplace_back(texto_.size(), siguiente);
    };
    // Quotes pair within a line: a value's blanks are its own ("Calle  8"
    // reads back as written), and an odd quote cannot reach past its line.
    bool comillas = false;
    for (size_t i = 0; i < bruto.size(); ++i) {
        const char c = bruto[i];
        if (c == '\r' && i + 1 < bruto.size() && bruto[i + 1] == '\n') continue;  // text mode
        if (c == '\r' || c == '\n') {
            texto_ += ' ';  // written whatever precedes it
            texto_ += c;
            texto_ += ' ';
            comillas = false;
            tramo(i + 1);
            continue;
        }
        if (c == '"') comillas = !comillas;
        if (c == ' ' && !comillas && !texto_.empty() && texto_.back() == ' ') {
            tramo(i + 1);
            continue;
        }
        texto_ += c;
    }
    bruto_ = std::move(bruto);
}

size_t LeerBDL::PosicionEnBruto(size_t p) const {
    auto t = std::upper_bound(tramos_.begin(), tramos_.end(), p,
                              [](size_t x, const std::pair<size_t, size_t>& e) { return x < e.first; });
    if (t == tramos_.begin()) return npos;
    --t;
    return t->second + (p - t->first);
}

LeerBDL::LeerBDL(const LeerBDL& padre, const std::string& tipo, const std::string& nombre, bool* encontrado,
                 bool nombreExacto) {
    auto noEncontrado = [&]() {
        texto_.clear();
        valido_ = false;
        if (encontrado) *encontrado = false;
    };
    if (!padre.valido_ || nombre.empty()) { noEncontrado(); return; }
    const std::string& t = padre.texto_;
    const size_t L = nombre.size();
    size_t inicio = 0;
    size_t p = npos;
    for (;;) {
        p = t.find(nombre, inicio);
        if (p == npos) { noEncontrado(); return; }
        const size_t q = t.find('=', p);
        const size_t r = q == npos ? npos : t.find(tipo, q);
        // The name stands after an opening quote, "=" follows it closely and
        // the type word follows the "=".
        if (p > 0 && t[p - 1] == '"' && q != npos && r != npos && r - q <= 3 && q - p <= L + 4 &&
            (!nombreExacto || t.compare(p + L, 1, "\"") == 0))
            break;
        inicio = p + 1;
    }
    // The object ends at the first ".." outside quoted text, so a value
    // holding ".." does not cut it.
    const size_t e = BuscarFueraDeComillas(t, "..", p, true);
    if (e == npos) { noEncontrado(); return; }
    texto_ = t.substr(p, e - p);
    origen_ = padre.PosicionEnArchivo(p);
    longitudObjeto_ = e - p;
    const size_t d = t.find("SET-DEFAULT FOR " + tipo);
    if (d != npos) {
        origenDefecto_ = padre.PosicionEnArchivo(d);
        const size_t fd = BuscarFueraDeComillas(t, "..", d, false);
        texto_ += t.substr(d, fd == npos ? npos : fd - d);
    }
    valido_ = true;
    dentroDeComillasAlInicio_ = true;
}

size_t LeerBDL::Buscar(const std::string& t, size_t desde) const {
    if (!valido_ || t.empty()) return npos;
    return texto_.find(t, desde);
}

size_t LeerBDL::BuscarClave(const std::string& clave) const {
    if (!valido_ || clave.empty()) return npos;
    bool comillas = dentroDeComillasAlInicio_;
    const size_t n = texto_.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = texto_[i];
        if (c == '\n' || c == '\r') comillas = false;  // quotes pair within a line
        if (c == '"') {
            comillas = !comillas;
            continue;
        }
        if (comillas || c != clave[0]) continue;
        if (i > 0 && !EsBlanco(texto_[i - 1])) continue;
        if (texto_.compare(i, clave.size(), clave) != 0) continue;
        size_t j = i + clave.size();
        while (j < n && (texto_[j] == ' ' || texto_[j] == '\t')) ++j;
        if (j < n && texto_[j] == '=') return i;
    }
    return npos;
}

size_t LeerBDL::TrasIgual(size_t p) const {
    const size_t q = texto_.find('=', p);
    return q == npos ? npos : q + 1;
}

size_t LeerBDL::PosicionEnArchivo(size_t p) const {
    return p < longitudObjeto_ ? origen_ + p : origenDefecto_ + (p - longitudObjeto_);
}

int LeerBDL::LeerCadena(const std::string& clave, std::string& valor, std::vector<TextoPerdido>* perdidos) const {
    valor.clear();
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    size_t v = TrasIgual(p);
    while (v < texto_.size() && texto_[v] == ' ') ++v;
    if (v >= texto_.size()) return 0;
    if (texto_[v] == '"') {
        // A text ends at its closing quote on its line, as the keys pair
        // quotes; one whose closing quote is missing ends at the line's end,
        // the blanks that end the line left out. Either way the next lines
        // read as their own and no value holds a line break.
        const size_t f = std::min(texto_.find_first_of("\"\r\n", v + 1), texto_.size());
        const size_t finLinea = std::min(texto_.find_first_of("\r\n", v + 1), texto_.size());
        if (f == finLinea) {
            size_t fin = finLinea;
            while (fin > v + 1 && (texto_[fin - 1] == ' ' || texto_[fin - 1] == '\t')) --fin;
            valor = texto_.substr(v, fin - v);
            if (perdidos) perdidos->push_back({clave, valor.substr(1), PosicionEnArchivo(v), 0, "", true});
            return 0;
        }
        valor = texto_.substr(v, f - v + 1);
        const size_t a = texto_.find_first_not_of(" \t", f + 1);
        if (perdidos && a < finLinea) {
            const size_t b = texto_.find_last_not_of(" \t", finLinea - 1);
            perdidos->push_back({clave, texto_.substr(a, b - a + 1), PosicionEnArchivo(a), 0, "", false});
        }
    } else {
        size_t f = v;
        while (f < texto_.size() && !EsBlanco(texto_[f])) ++f;
        valor = texto_.substr(v, f - v);
    }
    return 0;
}

std::string LeerBDL::Palabra(const std::string& clave, bool& falta) const {
    const size_t p = BuscarClave(clave);
    falta = p == npos;
    if (falta) return "";
    size_t v = TrasIgual(p);
    while (v < texto_.size() && (texto_[v] == ' ' || texto_[v] == '\t')) ++v;
    size_t f = v;
    while (f < texto_.size() && !EsBlanco(texto_[f])) ++f;
    return texto_.substr(v, f - v);
}

int LeerBDL::LeerReal(const std::string& clave, float& valor) const {
    bool falta = false;
    const std::string w = Palabra(clave, falta);
    if (falta) return kFalta;
    const auto x = NumeroDePalabra(w, true);
    if (!x) return kNoNumero;
    valor = static_cast<float>(*x);
    return 0;
}

int LeerBDL::LeerEntero(const std::string& clave, int32_t& valor) const {
    bool falta = false;
    const std::string w = Palabra(clave, falta);
    if (falta) return kFalta;
    const size_t inicio = !w.empty() && (w[0] == '-' || w[0] == '+') ? 1 : 0;
    int64_t x = 0;
    const auto r = std::from_chars(w.data() + inicio, w.data() + w.size(), x);
    if (w.size() == inicio || r.ec != std::errc() || r.ptr != w.data() + w.size()) return kNoNumero;
    if (w[0] == '-') x = -x;
    if (x < INT32_MIN || x > INT32_MAX) return kNoNumero;
    valor = static_cast<int32_t>(x);
    return 0;
}

int LeerBDL::LeerParentesis(const std::string& clave, std::string& valor) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    const size_t e = TrasIgual(p);
    const size_t s = texto_.find('(', e);
    const size_t t = s == npos ? npos : texto_.find(')', s);
    if (t == npos) return -1;
    valor = texto_.substr(s, t - s + 1);
    return 0;
}

int LeerBDL::Lista(const std::string& clave, size_t& s, size_t& e) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return kFalta;
    size_t v = TrasIgual(p);
    while (v < texto_.size() && (texto_[v] == ' ' || texto_[v] == '\t')) ++v;
    if (v >= texto_.size() || texto_[v] != '(') return kListaDanada;
    s = v + 1;
    // The closing bracket outside quoted items, before the line ends.
    bool comillas = false;
    for (e = s; e < texto_.size() && texto_[e] != '\n' && texto_[e] != '\r'; ++e) {
        if (texto_[e] == '"') comillas = !comillas;
        else if (texto_[e] == ')' && !comillas) return 0;
    }
    return kListaDanada;
}

int LeerBDL::LeerListaCadenas(const std::string& clave, std::vector<std::string>& valores) const {
    size_t s = 0, e = 0;
    if (const int r = Lista(clave, s, e); r != 0) return r;
    // Quoted items separated by commas.
    std::vector<std::string> leidos;
    for (size_t i = s;;) {
        i = texto_.find_first_not_of(" \t", i);
        if (i >= e || texto_[i] != '"') return kNoNumero;
        const size_t b = texto_.find('"', i + 1);  // before e: the quotes in the list are paired
        leidos.push_back(texto_.substr(i, b - i + 1));
        i = texto_.find_first_not_of(" \t", b + 1);
        if (i == e) break;
        if (texto_[i] != ',') return kNoNumero;
        ++i;
    }
    valores = std::move(leidos);
    return static_cast<int>(valores.size());
}

int LeerBDL::LeerListaReales(const std::string& clave, std::vector<float>& valores) const {
    size_t s = 0, e = 0;
    if (const int r = Lista(clave, s, e); r != 0) return r;
    std::vector<float> leidos;
    for (size_t a = s;;) {
        const size_t coma = std::min(texto_.find(',', a), e);
        const size_t i = texto_.find_first_not_of(" \t", a);
        const size_t f = texto_.find_last_not_of(" \t", coma - 1);
        const auto x = i < coma && f != npos && f >= i ? NumeroDePalabra(texto_.substr(i, f - i + 1), false) : std::nullopt;
        if (!x) return kNoNumero;
        leidos.push_back(static_cast<float>(*x));
        if (coma == e) break;
        a = coma + 1;
    }
    valores = std::move(leidos);
    return static_cast<int>(valores.size());
}

void LeerBDL::SituarTextos(std::vector<TextoPerdido>& perdidos) const {
    std::stable_sort(perdidos.begin(), perdidos.end(),
                     [](const TextoPerdido& a, const TextoPerdido& b) { return a.posicion < b.posicion; });
    // Every line end of the file stands in the text as one '\n' or '\r'.
    size_t linea = 1, hasta = 0;
    for (TextoPerdido& p : perdidos) {
        const size_t fin = std::min(p.posicion, texto_.size());
        for (; hasta < fin; ++hasta)
            if (texto_[hasta] == '\n' || texto_[hasta] == '\r') ++linea;
        p.linea = linea;
        // Outside quotes the loaded text folds runs of blanks: the text not
        // read is told from the file's own.
        const size_t a = p.sinCierre || p.posicion >= texto_.size() ? npos : PosicionEnBruto(p.posicion);
        if (a >= bruto_.size()) continue;
        const size_t finLinea = std::min(bruto_.find_first_of("\r\n", a), bruto_.size());
        const size_t b = bruto_.find_last_not_of(" \t", finLinea - 1);
        if (b != npos && b >= a) p.texto = bruto_.substr(a, b - a + 1);
    }
}

bool LeerBDL::EsObjeto(size_t i) const {
    return i >= 4 && texto_[i - 1] == ' ' && texto_[i - 2] == '=' && texto_[i - 4] == '"';
}

int LeerBDL::ContarObjetos(const std::string& tipo) const {
    if (!valido_ || tipo.empty()) return 0;
    int n = 0;
    for (size_t i = texto_.find(tipo); i != npos; i = texto_.find(tipo, i + 1))
        if (EsObjeto(i)) ++n;
    return n;
}

std::string LeerBDL::SiguienteObjeto(const std::string& tipo) {
    if (!valido_ || tipo.empty()) return "";
    for (size_t i = texto_.find(tipo, cursor_); i != npos; i = texto_.find(tipo, i + 1)) {
        if (!EsObjeto(i)) continue;
        cursor_ = i + 1;
        const size_t cierre = i - 4;
        const size_t apertura = cierre == 0 ? npos : texto_.rfind('"', cierre - 1);
        if (apertura == npos) return "";
        return texto_.substr(apertura + 1, cierre - apertura - 1);
    }
    cursor_ = texto_.size();
    return "";
}

}  // namespace planvik
