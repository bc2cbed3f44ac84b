#include "LeerBDLEditor.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "Servicios.h"

namespace planvik {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first occurrence of t at or after desde that lies outside quoted text;
// the text at desde is inside quotes when dentro is true.
size_t BuscarFueraDeComillas(const std::string& texto, const std::string& t, size_t desde, bool dentro) {
    for (size_t i = desde; i < texto.size(); ++i) {
        if (texto[i] == '"') {
            dentro = !dentro;
            continue;
        }
        if (!dentro && texto.compare(i, t.size(), t) == 0) return i;
    }
    return std::string::npos;
}

}  // namespace

LeerBDL::LeerBDL(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return;
    const std::string bruto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Compactar(bruto);
    valido_ = true;
}

LeerBDL LeerBDL::DesdeTexto(const std::string& contenido) {
    LeerBDL r;
    r.Compactar(contenido);
    r.valido_ = true;
    return r;
}

void LeerBDL::Compactar(const std::string& bruto) {
    texto_.clear();
    texto_.reserve(bruto.size() + bruto.size() / 2 + 16);
    auto poner = [this](char c) {
        if (c == ' ' && !texto_.empty() && texto_.back() == ' ') return;
        texto_ += c;
    };
    for (size_t i = 0; i < bruto.size(); ++i) {
        const char c = bruto[i];
        if (c == '\r' && i + 1 < bruto.size() && bruto[i + 1] == '\n') continue;  // text mode
        if (c == '\r' || c == '\n') {
            texto_ += ' ';  // written whatever precedes it
            texto_ += c;
            texto_ += ' ';
        } else {
            poner(c);
        }
    }
}

LeerBDL::LeerBDL(const LeerBDL& padre, const std::string& tipo, const std::string& nombre, bool* encontrado) {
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
        if (p > 0 && t[p - 1] == '"' && q != npos && r != npos && r - q <= 3 && q - p <= L + 4) break;
        inicio = p + 1;
    }
    // The object ends at the first ".." outside quoted text, so a value
    // holding ".." does not cut it.
    const size_t e = BuscarFueraDeComillas(t, "..", p, true);
    if (e == npos) { noEncontrado(); return; }
    texto_ = t.substr(p, e - p);
    const size_t d = t.find("SET-DEFAULT FOR " + tipo);
    if (d != npos) {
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

int LeerBDL::LeerCadena(const std::string& clave, std::string& valor) const {
    valor.clear();
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    size_t v = TrasIgual(p);
    while (v < texto_.size() && texto_[v] == ' ') ++v;
    if (v >= texto_.size()) return 0;
    if (texto_[v] == '"') {
        const size_t f = texto_.find('"', v + 1);
        valor = texto_.substr(v, f == npos ? npos : f - v + 1);
    } else {
        size_t f = v;
        while (f < texto_.size() && !EsBlanco(texto_[f])) ++f;
        valor = texto_.substr(v, f - v);
    }
    return 0;
}

int LeerBDL::LeerReal(const std::string& clave, float& valor) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    const size_t v = TrasIgual(p);
    auto x = LeerNumeroC(texto_, v);
    if (!x) return 0;  // nothing converts: the caller's value stays
    const float f = static_cast<float>(*x);
    if (!std::isfinite(f)) {
        valor = 0.0f;
        return -1;
    }
    valor = f;
    return 0;
}

int LeerBDL::LeerEntero(const std::string& clave, int32_t& valor) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    auto x = LeerEnteroC(texto_, TrasIgual(p));
    if (x && *x >= INT32_MIN && *x <= INT32_MAX) valor = static_cast<int32_t>(*x);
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

int LeerBDL::LeerListaCadenas(const std::string& clave, std::vector<std::string>& valores) const {
    valores.clear();
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    size_t s = texto_.find('(', p);
    const size_t cierre = s == npos ? npos : texto_.find(')', s);
    if (cierre == npos) return -1;
    ++s;
    for (;;) {
        const size_t a = texto_.find('"', s);
        if (a == npos || a > cierre) break;
        const size_t b = texto_.find('"', a + 1);
        if (b == npos) break;
        valores.push_back(texto_.substr(a, b - a + 1));
        const size_t c = texto_.find(')', b);
        if (c == npos || c - b <= 2) break;
        s = b + 1;
    }
    return static_cast<int>(valores.size());
}

int LeerBDL::LeerListaReales(const std::string& clave, std::vector<float>& valores) const {
    const size_t p = BuscarClave(clave);
    if (p == npos) return -1;
    const size_t s0 = texto_.find('(', p);
    const size_t e = s0 == npos ? npos : texto_.find(')', s0 + 1);
    if (e == npos) return -1;
    size_t s = s0 + 1;
    int n = 1;
    for (size_t i = s; i < e; ++i)
        if (texto_[i] == ',') ++n;
    if (valores.size() < static_cast<size_t>(n)) valores.resize(static_cast<size_t>(n), 0.0f);
    for (int k = 0; k < n; ++k) {
        size_t fin = 0;
        auto x = LeerNumeroC(texto_, s, &fin);
        if (x && fin <= e + 1) valores[static_cast<size_t>(k)] = static_cast<float>(*x);
        const size_t coma = texto_.find(',', s);
        if (coma == npos || coma > e) break;
        s = coma + 1;
    }
    return n;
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
