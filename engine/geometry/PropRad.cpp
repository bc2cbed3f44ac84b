#include "PropRad.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "Azar.h"
#include "Geometria.h"
#include "Global1.h"
#include "PoliArea.h"
#include "Texto.h"
#include "TextoEntrada.h"

namespace {

// Whole file as bytes; false when it cannot be opened.
bool LeerFichero(const std::string& ruta, std::string& contenido) {
    FILE* f = std::fopen(texto::RutaSistema(ruta).c_str(), "rb");
    if (!f) return false;
    contenido.clear();
    char buffer[4096];
    size_t leidos;
    while ((leidos = std::fread(buffer, 1, sizeof buffer, f)) > 0) contenido.append(buffer, leidos);
    std::fclose(f);
    return true;
}

// Skips blanks and line ends; false at the end of the text.
bool SaltarBlancos(const char*& p) {
    while (texto_entrada::EsBlanco(*p)) ++p;
    return *p != '\0';
}

}  // namespace

const TablasDispersion::Tabla& TablasDispersion::Leer(const std::string& fichero) {
    const auto hallada = leidas_.find(fichero);
    if (hallada != leidas_.end()) return hallada->second;
    Tabla t;
    PropRadVariables::LeerTabla(fichero, t.angulos, t.fracciones);
    return leidas_.emplace(fichero, std::move(t)).first->second;
}

PropRadVariables::PropRadVariables(int32_t puntosRadiantes, const std::string& ficheroTransmision,
                                   const std::string& ficheroReflexion, float transmitancia, float reflectancia,
                                   TablasDispersion* tablas)
    : transmitancia_(transmitancia), reflectancia_(reflectancia), puntosRadiantes_(puntosRadiantes) {
    if (transmitancia > 0.0f) LeerTablaTransmision(ficheroTransmision, tablas);
    if (reflectancia > 0.0f) LeerTablaReflexion(ficheroReflexion, tablas);
}

namespace {

// A table from the owner's shared reads when there is one, else from its file.
void LeerTablaDe(TablasDispersion* tablas, const std::string& fichero, std::vector<float>& angulos,
                 std::vector<float>& fracciones) {
    if (!tablas) {
        PropRadVariables::LeerTabla(fichero, angulos, fracciones);
        return;
    }
    const TablasDispersion::Tabla& t = tablas->Leer(fichero);
    angulos = t.angulos;
    fracciones = t.fracciones;
}

}  // namespace

void PropRadVariables::LeerTablaReflexion(const std::string& fichero, TablasDispersion* tablas) {
    LeerTablaDe(tablas, fichero, angulosReflexion_, fraccionesReflexion_);
    hayReflexion_ = true;
}

void PropRadVariables::LeerTablaTransmision(const std::string& fichero, TablasDispersion* tablas) {
    LeerTablaDe(tablas, fichero, angulosTransmision_, fraccionesTransmision_);
    hayTransmision_ = true;
}

void PropRadVariables::LeerTabla(const std::string& fichero, std::vector<float>& angulos,
                                 std::vector<float>& fracciones) {
    // A missing file stops the run with a message, never with a wait for a key
    // and a status that reads as success.
    std::string texto;
    if (!LeerFichero(fichero, texto)) Global1::Comprobar(false, "ERROR AL ABRIR EL FICHERO: " + fichero);
    // The refusal is composed only when the file is refused.
    auto mal = [&fichero](const std::string& motivo) {
        return "Fichero de distribuci\xF3n de dispersi\xF3n mal formado: " + fichero + " (" + motivo;
    };

    const char* p = texto.c_str();
    char* fin = nullptr;
    if (!SaltarBlancos(p)) Global1::Comprobar(false, mal("vac\xEDo)"));
    errno = 0;
    long n = std::strtol(p, &fin, 10);
    if (fin == p || errno != 0 || n < 1 || n > 100000) Global1::Comprobar(false, mal("n\xFAmero de entradas)"));
    p = fin;
    angulos.assign(static_cast<size_t>(n), 0.0f);
    fracciones.assign(static_cast<size_t>(n), 0.0f);
    auto entrada = [&n](long i) { return "entrada " + std::to_string(i + 1) + " de " + std::to_string(n); };
    for (long i = 0; i < n; ++i) {
        float par[2];
        for (int k = 0; k < 2; ++k) {
            // A file cut short says so: the count promised more entries.
            if (!SaltarBlancos(p))
                Global1::Comprobar(false, mal(entrada(i) + ": el fichero acaba antes" +
                                              (k == 0 ? ")" : " de su fracci\xF3n)")));
            float& v = par[k];
            v = std::strtof(p, &fin);
            if (fin == p || !std::isfinite(v)) Global1::Comprobar(false, mal(entrada(i) + ")"));
            p = fin;
        }
        angulos[static_cast<size_t>(i)] = par[0];
        fracciones[static_cast<size_t>(i)] = par[1];
        // Every lookup walks the table by its cumulative fraction.
        if (i > 0 && !(par[0] > angulos[static_cast<size_t>(i - 1)] && par[1] >= fracciones[static_cast<size_t>(i - 1)]))
            Global1::Comprobar(false, mal("entrada " + std::to_string(i + 1) + " fuera de orden)"));
    }
}

float PropRadVariables::Absortancia() {
    float a = 1.0f;
    if (hayReflexion_) a = 1.0f - reflectancia_;
    if (hayTransmision_) a -= transmitancia_;
    return a;
}

void PropRadVariables::SubdividirHemisferio(int32_t& n, int32_t& k, int32_t& m) {
    // Fewer than one patch asked for: the zenith patch alone.
    double base = n > 1 ? static_cast<double>(n - 1) : 0.0;
    int32_t mejorN = 0, mejorK = 0, mejorM = 0;
    long mejorDiferencia = -1;
    for (int32_t forma = 3; forma <= 5; ++forma) {
        int32_t kf = static_cast<int32_t>(std::sqrt(base / forma));
        int32_t nf = forma * kf * kf + 1;
        long diferencia = std::labs(static_cast<long>(nf) - n);
        // On a tie the later form wins.
        if (mejorDiferencia < 0 || diferencia <= mejorDiferencia) {
            mejorDiferencia = diferencia;
            mejorN = nf;
            mejorK = kf;
            mejorM = forma * kf;
        }
    }
    n = mejorN;
    k = mejorK;
    m = mejorM;
}

float PropRadVariables::AzimutParche(int32_t i, int32_t k, int32_t m) const {
    int32_t q = (i - 1) / m;
    int32_t p = i - q * m;
    int32_t anillo = q + 1;
    // Each ring is turned by a whole number of degrees.
    int32_t giro = (anillo * 360 - 360) / (k * m);
    return static_cast<float>(giro) + static_cast<float>(p - 1) * 360.0f / static_cast<float>(m);
}

float PropRadVariables::AlturaParche(int32_t n, int32_t i) const {
    // The reflection table gives the distribution; a surface that only
    // transmits scatters by its transmission table.
    const std::vector<float>& ang = hayReflexion_ ? angulosReflexion_ : angulosTransmision_;
    const std::vector<float>& fr = hayReflexion_ ? fraccionesReflexion_ : fraccionesTransmision_;
    if (ang.empty()) return 90.0f;
    float f = static_cast<float>(n - i) / static_cast<float>(n);
    // From the last entry down, the first entry whose fraction is below f.
    int32_t j = static_cast<int32_t>(fr.size()) - 1;
    while (j >= 0 && !(fr[static_cast<size_t>(j)] < f)) --j;
    // No entry below f (f at or under the first fraction): the first angle.
    if (j < 0) return ang.front();
    // f above the last fraction (a table that does not reach 1): the last angle.
    if (j + 1 >= static_cast<int32_t>(fr.size())) return ang.back();
    size_t a = static_cast<size_t>(j), b = a + 1;
    return ang[a] + (f - fr[a]) * (ang[b] - ang[a]) / (fr[b] - fr[a]);
}

void PropRadVariables::AngulosParche(int32_t n, int32_t i, int32_t k, int32_t m, float& altitud,
                                     float& azimut) const {
    if (i < 1 || m <= 0 || k <= 0 || n <= 0) {
        altitud = 90.0f;
        azimut = 0.0f;
        return;
    }
    azimut = AzimutParche(i, k, m);
    altitud = AlturaParche(n, i);
}

void PropRadVariables::DireccionParcheN(int32_t, int32_t i, int32_t& n, float& altitud, float& azimut) {
    if (reflectancia_ + transmitancia_ <= 0.0f) {
        n = 0;
        altitud = 0.0f;
        azimut = 0.0f;
        return;
    }
    int32_t k = 0, m = 0;
    SubdividirHemisferio(n, k, m);
    AngulosParche(n, i, k, m, altitud, azimut);
}

void PropRadVariables::DireccionParche(int32_t& n, int32_t i, int32_t k, int32_t m, int32_t, float, float& altitud,
                                       float& azimut) {
    if (reflectancia_ + transmitancia_ <= 0.0f) {
        n = 0;
        altitud = 0.0f;
        azimut = 0.0f;
        return;
    }
    AngulosParche(n, i, k, m, altitud, azimut);
}

namespace {

double Aleatorio() { return azar::Unidad(); }

constexpr double kGradRad = 3.141592654 / 180.0;

}  // namespace

Vector3* PropRadVariables::DireccionDifusa() {
    Global1::Comprobar(propietario != nullptr, "Propiedades radiantes sin superficie propietaria");
    const double phi = Aleatorio() * 6.283185308;
    const double theta = std::asin(std::sqrt(Aleatorio()));
    const Vector3 local(static_cast<float>(std::sin(theta) * std::cos(phi)),
                        static_cast<float>(std::sin(theta) * std::sin(phi)), static_cast<float>(std::cos(theta)));
    Vector3* global = new Vector3();
    propietario->AGlobal(*global, local);
    return global;
}

void PropRadVariables::AngulosDispersion(float& polar, float& azimut) {
    const double r = Aleatorio();
    polar = 0.0f;
    const std::vector<float>& ang = angulosReflexion_;
    const std::vector<float>& fr = fraccionesReflexion_;
    for (size_t j = 0; j < fr.size(); ++j)
        if (fr[j] >= r) {
            // The angle of the entry before it; the first entry stands for
            // itself (the table starts at the normal).
            polar = ang[j == 0 ? 0 : j - 1];
            break;
        }
    azimut = static_cast<float>(Aleatorio() * 360.0);
}

int32_t PropRadVariables::Interaccion(Rayo& entrante, Rayo& saliente) {
    const double r = Aleatorio();
    if (entrante.estado != 1) return 1;
    if (r < probabilidad_) return 0;
    float polar = 0.0f, azimut = 0.0f;
    AngulosDispersion(polar, azimut);
    const double t = polar * kGradRad, f = azimut * kGradRad;
    if (saliente.direccion == nullptr) saliente.direccion = new Vector3();
    *saliente.direccion = Vector3(static_cast<float>(std::sin(t) * std::cos(f)),
                                  static_cast<float>(std::sin(t) * std::sin(f)), static_cast<float>(std::cos(t)));
    saliente.estado = 1;
    return 1;
}

void PropRadVariables::ComprobarResultados(const char* operacion) const {
    Global1::Comprobar(hayResultados_, std::string("Propiedades radiantes: ") + operacion +
                                           " antes de reservar los resultados del trazado de rayos");
}

void PropRadVariables::MallaPuntos(int32_t& puntos, int32_t& columnas, int32_t& filas) {
    puntos = puntosRadiantes_;
    columnas = columnas_;
    filas = filas_;
}

void PropRadVariables::ReservarResultados(int32_t puntos, int32_t columnas, int32_t filas, int32_t posicionesSol,
                                          int32_t parches) {
    Global1::Comprobar(posicionesSol >= 0 && parches >= 0 && puntos >= 0,
                       "Propiedades radiantes: tama\xF1os de resultados negativos");
    puntosRadiantes_ = puntos;
    columnas_ = columnas;
    filas_ = filas;
    posicionesSol_ = posicionesSol;
    parches_ = parches;
    const size_t n = static_cast<size_t>(posicionesSol);
    directa_.assign(n, 0.0f);
    reflejada_.assign(n, 0.0f);
    especular_.assign(n, 0.0f);
    total_.assign(n, 0.0f);
    reparto_.assign(static_cast<size_t>(parches), 0.0f);
    hayResultados_ = true;
}

void PropRadVariables::GuardarReparto(const float* reparto, float valor) {
    ComprobarResultados("GuardarReparto");
    std::copy(reparto, reparto + reparto_.size(), reparto_.begin());
    valorReparto_ = valor;
}

void PropRadVariables::GuardarResultados(float difusoCielo, const float* directa, float difusoReflejado,
                                         const float* reflejada, const float* especular, float difusoTotal,
                                         const float* total, const float* reparto, float valor) {
    GuardarReparto(reparto, valor);
    const size_t n = directa_.size();
    std::copy(directa, directa + n, directa_.begin());
    std::copy(reflejada, reflejada + n, reflejada_.begin());
    std::copy(especular, especular + n, especular_.begin());
    std::copy(total, total + n, total_.begin());
    difusoCielo_ = difusoCielo;
    difusoReflejado_ = difusoReflejado;
    difusoTotal_ = difusoTotal;
}

void PropRadVariables::LeerReparto(float* reparto, float& valor) {
    ComprobarResultados("LeerReparto");
    std::copy(reparto_.begin(), reparto_.end(), reparto);
    valor = valorReparto_;
}

void PropRadVariables::LeerResultados(float& difusoCielo, float* directa, float& difusoReflejado, float* reflejada,
                                      float& valor) {
    ComprobarResultados("LeerResultados");
    difusoCielo = difusoCielo_;
    std::copy(directa_.begin(), directa_.end(), directa);
    difusoReflejado = difusoReflejado_;
    std::copy(reflejada_.begin(), reflejada_.end(), reflejada);
    valor = valorReparto_;
}
