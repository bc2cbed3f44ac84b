#include "Radiacion.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Global1.h"
#include "Interpolacion.h"
#include "PoliArea.h"
#include "Possol.h"
#include "PropRad.h"
#include "Recinto.h"

namespace {

// A chain through transmitting surfaces advances at every step; this bounds
// it where surfaces overlap.
constexpr int32_t kMaximoTransmisiones = 64;

const int32_t kFinMes[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

double ProductoD(const Space3& a, const Space3& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

}  // namespace

// ------------------------------------------------------------------ sun path

Radiacion::Radiacion(int32_t parchesA, int32_t parchesB, int32_t dias, int32_t& posiciones, float latitud)
    : nA(parchesA), nB(parchesB), dias_(dias), latitud_(latitud) {
    Global1::Comprobar(dias >= 2, "Trazado solar: se necesitan al menos 2 d\xEDas representativos");
    Global1::Comprobar(dias <= 185, "Trazado solar: como mucho 185 d\xEDas representativos");
    posiciones = (posiciones / dias) * dias;
    nPos_ = posiciones;
    porDia_ = nPos_ / dias_;
    Global1::Comprobar(porDia_ >= 2, "Trazado solar: se necesitan al menos 2 posiciones del sol por d\xEDa");
    Global1::Comprobar(std::fabs(latitud) < 66.0f, "Trazado solar: latitud fuera del rango en que el sol sale y se "
                                                   "pone cada d\xEDa");
    const size_t n = static_cast<size_t>(nPos_);
    total_.assign(n, 0.0f);
    directa_.assign(n, 0.0f);
    reflejada_.assign(n, 0.0f);
    especular_.assign(n, 0.0f);
    alturaA.assign(static_cast<size_t>(std::max(nA, 0)), 0.0f);
    azimutA.assign(alturaA.size(), 0.0f);
    alturaB.assign(static_cast<size_t>(std::max(nB, 0)), 0.0f);
    azimutB.assign(alturaB.size(), 0.0f);
    ElegirDias();
    MuestrearSol();
}

bool Radiacion::DiaDelAno(int32_t d, int32_t& mes, int32_t& dia) {
    if (d < 0 || d > 364) return false;
    int32_t m = 0;
    while (kFinMes[m] <= d) ++m;
    mes = m + 1;
    dia = d - (m > 0 ? kFinMes[m - 1] : 0) + 1;
    return true;
}

float Radiacion::AlturaMediodia(int32_t d) const {
    int32_t mes = 1, dia = 1;
    DiaDelAno(d, mes, dia);
    possol sol;
    float az = 0, alt = 0, cen = 0;
    sol.PosicionSol(latitud_, mes, dia, 12.0f, az, alt, cen);
    return alt;
}

void Radiacion::ElegirDias() {
    possol sol;
    float az = 0, cen = 0;
    sol.PosicionSol(latitud_, 12, 21, 12.0f, az, alturaDiciembre_, cen);
    sol.PosicionSol(latitud_, 6, 21, 12.0f, az, alturaJunio_, cen);
    fraccionDia_.assign(static_cast<size_t>(dias_), 0.0f);
    numeroDia_.assign(static_cast<size_t>(dias_), -1);
    const float paso = 1.0f / static_cast<float>(dias_ - 1);
    for (int32_t k = 0; k < dias_; ++k) fraccionDia_[static_cast<size_t>(k)] = static_cast<float>(k) * paso;
    float mejor = 1e10f;
    int32_t k = dias_ - 1;
    const float rango = alturaJunio_ - alturaDiciembre_;
    for (int32_t d = 171; d <= 356 && k >= 0; ++d) {
        // Day 356 only closes the search of the last target.
        const float f = d <= 355 ? (AlturaMediodia(d) - alturaDiciembre_) / rango : 1e20f;
        const float t = fraccionDia_[static_cast<size_t>(k)];
        if (std::fabs(f - t) < std::fabs(mejor - t)) {
            mejor = f;
        } else {
            fraccionDia_[static_cast<size_t>(k)] = mejor;
            numeroDia_[static_cast<size_t>(k)] = d - 1;
            --k;
            mejor = 1e10f;
        }
    }
    Global1::Comprobar(k < 0, "Trazado solar: demasiados d\xEDas representativos para separarlos entre solsticios");
}

Vector3 Radiacion::VectorSol(int32_t mes, int32_t dia, float hora) const {
    possol sol;
    float sur = 0, oeste = 0, arriba = 0;
    sol.DireccionSol(latitud_, mes, dia, hora, sur, oeste, arriba);
    Vector3 v(-oeste, -sur, arriba);
    Normalizar(v);
    return v;
}

void Radiacion::MuestrearSol() {
    sol_.assign(static_cast<size_t>(nPos_), Vector3());
    const float delta = (0.9f - 0.1f) / static_cast<float>(porDia_ - 1);
    for (int32_t k = 0; k < dias_; ++k) {
        int32_t mes = 1, dia = 1;
        DiaDelAno(numeroDia_[static_cast<size_t>(k)], mes, dia);
        possol sol;
        float salida = 0, puesta = 0;
        sol.SalidaPuestaSol(latitud_, mes, dia, salida, puesta);
        for (int32_t i = 0; i < porDia_; ++i) {
            const float q = 0.1f + static_cast<float>(i) * delta;
            sol_[static_cast<size_t>(k * porDia_ + i)] = VectorSol(mes, dia, salida + (puesta - salida) * q);
        }
    }
}

// ------------------------------------------------------------------ surfaces and rays

Vector3 Radiacion::NormalDe(const Superficie& s) {
    Vector3 n;
    s.Normal(n);
    return n;
}

float Radiacion::T(Superficie& s, float c) {
    Global1::Comprobar(s.propRad != nullptr, "Trazado solar: una superficie no tiene propiedades radiantes");
    return s.propRad->Transmitancia(c);
}

float Radiacion::R(Superficie& s, float c) {
    Global1::Comprobar(s.propRad != nullptr, "Trazado solar: una superficie no tiene propiedades radiantes");
    return s.propRad->ReflectanciaRayos(c);
}

Superficie* Radiacion::ImpactoListas(const Rayo& rayo, Point3& impacto, int32_t& indice) const {
    int32_t desplazamiento = 0;
    for (int32_t l = 0; l < 3; ++l) {
        const Recinto* lista = listas_[l];
        if (lista != nullptr && lista->numero > 0) {
            int32_t i = -1, sub = -1;
            if (lista->ImpactoEnSubrecintos(rayo, impacto, i, sub)) {
                indice = desplazamiento + i;
                if (sub == Recinto::kPropio) return lista->superficies[static_cast<size_t>(i)];
                return lista->subrecintos[static_cast<size_t>(sub)]->superficies[static_cast<size_t>(i)];
            }
        }
        desplazamiento += cuentasListas_[l];
    }
    indice = -1;
    return nullptr;
}

bool Radiacion::RayoSaliente(Superficie& s, const Point3& p, const Vector3& d, float& c, Rayo& rayo) const {
    c = static_cast<float>(ProductoD(NormalDe(s), d));
    if (!(T(s, 0.0f) > 0.0f) && !(c > 0.0f)) return false;
    *rayo.origen = p;
    *rayo.direccion = d;
    return true;
}

void Radiacion::RayoParche(Superficie& s, const Point3& p, int32_t hemisferio, int32_t i, int32_t& n,
                           Rayo& rayo) const {
    float alt = 0.0f, az = 0.0f;
    if (T(s, 0.0f) == 0.0f) {
        const std::vector<float>& ta = hemisferio == 0 ? alturaA : alturaB;
        const std::vector<float>& tz = hemisferio == 0 ? azimutA : azimutB;
        Global1::Comprobar(i >= 0 && static_cast<size_t>(i) < ta.size(),
                           "Trazado solar: parche " + std::to_string(i) + " fuera de la tabla del hemisferio");
        alt = ta[static_cast<size_t>(i)];
        az = tz[static_cast<size_t>(i)];
    } else {
        s.propRad->DireccionParcheN(hemisferio, i, n, alt, az);
    }
    const double k = 3.141592654 / 180.0;
    const Vector3 local(static_cast<float>(std::cos(alt * k) * std::cos(az * k)),
                        static_cast<float>(std::cos(alt * k) * std::sin(az * k)), static_cast<float>(std::sin(alt * k)));
    Vector3 global;
    s.AGlobal(global, local);
    Normalizar(global);
    *rayo.origen = p;
    *rayo.direccion = global;
}

float Radiacion::FactorHaz(Superficie& s, const Vector3& d) const {
    const double c1 = d.z;
    double c2 = ProductoD(NormalDe(s), d);
    if (c2 <= 0.0 && T(s, static_cast<float>(c2)) == 0.0f) c2 = 0.0;
    return c1 > 0.0 ? static_cast<float>(c2 / c1) : 0.0f;
}

float Radiacion::TrazarTransmision(float w, Superficie& s, const Point3& p, const Vector3& d, float f, float resultado,
                                   int32_t vueltas) const {
    Rayo rayo(1, new Point3(), new Vector3());
    float c = 0.0f;
    if (!RayoSaliente(s, p, d, c, rayo)) return resultado;
    Point3 impacto;
    int32_t indice = -1;
    Superficie* h = ImpactoListas(rayo, impacto, indice);
    const float f2 = w * f;
    if (h == nullptr) return f2;
    const float t2 = T(*h, static_cast<float>(ProductoD(NormalDe(*h), d)));
    if (t2 > 0.0f && vueltas < kMaximoTransmisiones) return TrazarTransmision(t2, *h, impacto, d, f2, 0.0f, vueltas + 1);
    return 0.0f;
}

Radiacion::FinCadena Radiacion::TrazarCadena(float w, Superficie& s, const Point3& p, Point3& puntoSalida,
                                             const Vector3& d, float f, float& pesoSalida, int32_t profundidad,
                                             int32_t padres, float divisor, Superficie*& superficie, int32_t limite,
                                             int32_t vueltas) {
    superficie = nullptr;
    Rayo rayo(1, new Point3(), new Vector3());
    float c = 0.0f;
    if (!RayoSaliente(s, p, d, c, rayo)) return FinCadena::Absorbe;
    Point3 impacto;
    int32_t indice = -1;
    Superficie* h = ImpactoListas(rayo, impacto, indice);
    const float f2 = w * f;
    if (h == nullptr) {
        pesoSalida = f2;
        return FinCadena::Escapa;
    }
    const float ch = static_cast<float>(ProductoD(NormalDe(*h), d));
    const float t2 = T(*h, ch), r2 = R(*h, ch);
    if (t2 <= 0.0f && r2 <= 0.0f) return FinCadena::Absorbe;
    if (t2 <= 0.0f) {
        pesoSalida = f2;
        puntoSalida = impacto;
        superficie = h;
        return FinCadena::Superficie;
    }
    if (r2 > 0.0f) TrazarReflexion(*h, impacto, f2, profundidad, padres, divisor, limite);
    if (vueltas >= kMaximoTransmisiones) return FinCadena::Absorbe;
    return TrazarCadena(t2, *h, impacto, puntoSalida, d, f2, pesoSalida, profundidad, padres, divisor, superficie,
                        limite, vueltas + 1);
}

void Radiacion::TrazarReflexion(Superficie& s, const Point3& p, float w, int32_t profundidad, int32_t padres,
                                float divisor, int32_t limite) {
    ++profundidad;
    if (profundidad > limite) return;
    if (profundidad > 1) divisor = static_cast<float>(padres) * divisor;
    Rayo rayo(1, new Point3(), new Vector3());
    for (int32_t m = 0; m < nPos_; ++m) {
        const Vector3& sm = sol_[static_cast<size_t>(m)];
        float c = 0.0f;
        const bool hay = RayoSaliente(s, p, sm, c, rayo);
        const float wr = w * R(s, c);
        if (!hay || !(c > 0.0f)) continue;
        Point3 impacto;
        int32_t indice = -1;
        Superficie* h = ImpactoListas(rayo, impacto, indice);
        if (h == nullptr) {
            reflejada_[static_cast<size_t>(m)] += FactorHaz(s, sm) * wr / divisor;
        } else {
            const float t2 = T(*h, static_cast<float>(ProductoD(NormalDe(*h), sm)));
            if (t2 > 0.0f)
                reflejada_[static_cast<size_t>(m)] +=
                    TrazarTransmision(t2, *h, impacto, sm, FactorHaz(s, sm) * wr, 0.0f) / divisor;
        }
    }
    int32_t n = nB;
    float acumulado = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        RayoParche(s, p, 1, i, n, rayo);
        const Vector3 d = *rayo.direccion;
        Point3 impacto;
        int32_t indice = -1;
        Superficie* h = ImpactoListas(rayo, impacto, indice);
        const float wr = w * R(s, static_cast<float>(ProductoD(NormalDe(s), d)));
        if (h == nullptr) {
            acumulado += wr;
            continue;
        }
        const float t2 = T(*h, static_cast<float>(ProductoD(NormalDe(*h), d)));
        if (t2 > 0.0f) {
            Point3 salida;
            float peso = 0.0f;
            Superficie* sup = nullptr;
            const FinCadena fin =
                TrazarCadena(t2, *h, impacto, salida, d, 1.0f, peso, profundidad, n, divisor, sup, limite);
            if (fin == FinCadena::Escapa) acumulado += wr * peso;
            if (fin == FinCadena::Superficie) TrazarReflexion(*sup, salida, wr * peso, profundidad, n, divisor, limite);
        }
        if (wr > 0.0f) TrazarReflexion(*h, impacto, wr, profundidad, n, divisor, limite);
    }
    if (n > 0) acumuladoReflejado_ += acumulado / (divisor * static_cast<float>(n));
}

void Radiacion::ReflexionEspecular(Superficie& s, const Rayo& entrante, const Point3& p) {
    const Vector3 n = NormalDe(s);
    const Vector3& d = *entrante.direccion;
    const float dn = static_cast<float>(ProductoD(d, n));
    Vector3 espejo(d.x - 2 * dn * n.x, d.y - 2 * dn * n.y, d.z - 2 * dn * n.z);
    Normalizar(espejo);
    Rayo rayo(1, new Point3(p), new Vector3(espejo));
    Point3 impacto;
    int32_t indice = -1;
    Superficie* h = ImpactoListas(rayo, impacto, indice);
    float th = 0.0f;
    if (h != nullptr) {
        th = T(*h, static_cast<float>(ProductoD(NormalDe(*h), espejo)));
        if (th <= 0.0f) return;
    }
    int32_t m = -1;
    double mejor = semiSeparacion_;
    for (int32_t k = 0; k < nPos_; ++k) {
        const double c = ProductoD(espejo, sol_[static_cast<size_t>(k)]);
        if (c > mejor) {
            mejor = c;
            m = k;
        }
    }
    if (m < 0) return;
    const double rz = espejo.z;
    const double alt = rz >= 1.0 ? std::acos(0.0) : std::atan(rz / std::sqrt(1.0 - rz * rz));
    const double az = std::cos(alt) == 0.0 ? 0.0 : std::atan2(-espejo.x, -espejo.y);
    // Outside the band the sun sweeps over the year: no sun along it.
    const int32_t bandas = std::min<int32_t>(6, porDia_);
    for (int32_t k = 0; k < bandas; ++k) {
        const size_t i = static_cast<size_t>(k);
        if ((alt >= veranoAltura_[i] && std::fabs(az) > std::fabs(veranoAzimut_[i])) ||
            (alt <= inviernoAltura_[i] && std::fabs(az) < std::fabs(inviernoAzimut_[i])))
            return;
    }
    const float rs = R(s, static_cast<float>(ProductoD(n, espejo)));
    if (h == nullptr)
        especular_[static_cast<size_t>(m)] += FactorHaz(s, espejo) * rs;
    else
        especular_[static_cast<size_t>(m)] +=
            TrazarTransmision(th, *h, impacto, sol_[static_cast<size_t>(m)], FactorHaz(s, espejo) * rs, 0.0f);
}

void Radiacion::SemiSeparacion() {
    double g = 0.0;
    for (int32_t k = 0; k + 1 < nPos_; ++k)
        g = std::max(g, ProductoD(sol_[static_cast<size_t>(k)], sol_[static_cast<size_t>(k + 1)]));
    g = std::min(g, 1.0);
    semiSeparacion_ = static_cast<float>(std::cos(std::acos(g) / 2.0));
}

void Radiacion::TablasSolsticio() {
    const size_t n = static_cast<size_t>(porDia_);
    inviernoAltura_.assign(n, 0.0f);
    inviernoAzimut_.assign(n, 0.0f);
    veranoAltura_.assign(n, 0.0f);
    veranoAzimut_.assign(n, 0.0f);
    auto angulos = [](const Vector3& v, float& alt, float& az) {
        const double z = std::min(1.0, static_cast<double>(v.z));
        alt = static_cast<float>(z >= 1.0 ? std::acos(0.0) : std::atan(z / std::sqrt(1.0 - z * z)));
        az = static_cast<float>(std::atan2(-v.x, -v.y));
    };
    for (size_t i = 0; i < n; ++i) {
        angulos(sol_[i], inviernoAltura_[i], inviernoAzimut_[i]);
        angulos(sol_[static_cast<size_t>(dias_ - 1) * n + i], veranoAltura_[i], veranoAzimut_[i]);
    }
}

// ------------------------------------------------------------------ tracing

void Radiacion::TrazarPunto(bool soloReparto, Superficie& s, const Point3& p, int32_t limite) {
    std::fill(cuentas_.begin(), cuentas_.end(), 0.0f);
    if (!soloReparto) {
        std::fill(directa_.begin(), directa_.end(), 0.0f);
        std::fill(reflejada_.begin(), reflejada_.end(), 0.0f);
        std::fill(especular_.begin(), especular_.end(), 0.0f);
        difusoCielo_ = 0.0f;
        difusoReflejado_ = 0.0f;
    }
    Rayo rayo(1, new Point3(), new Vector3());
    if (!soloReparto) {
        for (int32_t m = 0; m < nPos_; ++m) {
            const Vector3& sm = sol_[static_cast<size_t>(m)];
            float c = 0.0f;
            if (!RayoSaliente(s, p, sm, c, rayo)) continue;
            Point3 impacto;
            int32_t indice = -1;
            Superficie* h = ImpactoListas(rayo, impacto, indice);
            float& dm = directa_[static_cast<size_t>(m)];
            if (h == nullptr) {
                dm = FactorHaz(s, sm);
            } else {
                const float t2 = T(*h, static_cast<float>(ProductoD(NormalDe(*h), sm)));
                dm = t2 > 0.0f ? TrazarTransmision(t2, *h, impacto, sm, FactorHaz(s, sm), 0.0f) : 0.0f;
            }
        }
    }
    acumuladoReflejado_ = 0.0f;
    int32_t n = nA;
    for (int32_t i = 0; i < n; ++i) {
        RayoParche(s, p, 0, i, n, rayo);
        Point3 impacto;
        int32_t indice = -1;
        Superficie* h = ImpactoListas(rayo, impacto, indice);
        if (h != nullptr && indice >= 0 && indice < N_) cuentas_[static_cast<size_t>(indice)] += 1.0f;
        if (soloReparto) continue;
        if (h == nullptr) {
            difusoCielo_ += 1.0f;
            continue;
        }
        ReflexionEspecular(*h, rayo, impacto);
        const Vector3 d = *rayo.direccion;
        const float ch = static_cast<float>(ProductoD(NormalDe(*h), d));
        const float t2 = T(*h, ch), r2 = R(*h, ch);
        const float nn = static_cast<float>(n);
        if (t2 > 0.0f) {
            Point3 salida;
            float peso = 0.0f;
            Superficie* sup = nullptr;
            const FinCadena fin = TrazarCadena(t2, *h, impacto, salida, d, 1.0f, peso, 0, n, nn, sup, limite);
            if (fin == FinCadena::Escapa) difusoCielo_ += peso;
            if (fin == FinCadena::Superficie && r2 > 0.0f) TrazarReflexion(*sup, salida, peso, 0, n, nn, limite);
        }
        if (r2 > 0.0f) TrazarReflexion(*h, impacto, 1.0f, 0, n, nn, limite);
    }
    const float nn = n > 0 ? static_cast<float>(n) : 1.0f;
    if (!soloReparto) {
        difusoCielo_ /= nn;
        difusoReflejado_ = acumuladoReflejado_;
    }
    for (float& c : cuentas_) c /= nn;
    if (!soloReparto) {
        for (int32_t m = 0; m < nPos_; ++m) {
            const size_t i = static_cast<size_t>(m);
            especular_[i] /= nn;
            total_[i] = directa_[i] + reflejada_[i] + especular_[i];
        }
        difusoTotal_ = difusoCielo_ + difusoReflejado_;
    }
}

void Radiacion::TrazarSuperficie(bool soloReparto, Superficie& s, Recinto* l1, Recinto* l2, Recinto* l3,
                                 int32_t limite) {
    Global1::Comprobar(s.propRad != nullptr, "Trazado solar: la superficie trazada no tiene propiedades radiantes");
    listas_[0] = l1;
    listas_[1] = l2;
    listas_[2] = l3;
    for (int32_t l = 0; l < 3; ++l) cuentasListas_[l] = listas_[l] ? listas_[l]->numero : 0;
    N_ = cuentasListas_[0] + cuentasListas_[1] + cuentasListas_[2];
    const size_t N = static_cast<size_t>(N_);
    reparto_.assign(N, 0.0f);
    cuentas_.assign(N, 0.0f);
    std::vector<float> acReparto(N, 0.0f), acD, acR, acS, acT;
    double acKd = 0.0, acKr = 0.0, acKt = 0.0;
    if (!soloReparto) {
        acD.assign(static_cast<size_t>(nPos_), 0.0f);
        acR = acS = acT = acD;
    }
    int32_t columnas = 1, filas = 1;
    s.DivisionMuestra(static_cast<double>(s.propRad->PuntosRadiantes()), columnas, filas);
    columnas = std::max(columnas, 1);
    filas = std::max(filas, 1);
    s.propRad->ReservarResultados(columnas * filas, columnas, filas, nPos_, N_);
    SemiSeparacion();
    TablasSolsticio();
    for (int32_t a = 0; a < filas; ++a)
        for (int32_t b = 0; b < columnas; ++b) {
            std::unique_ptr<Point3> p(s.NuevoPuntoMuestra(a, filas, b, columnas));
            TrazarPunto(soloReparto, s, *p, limite);
            for (size_t j = 0; j < N; ++j) acReparto[j] += cuentas_[j];
            if (soloReparto) continue;
            for (size_t m = 0; m < acD.size(); ++m) {
                acD[m] += directa_[m];
                acR[m] += reflejada_[m];
                acS[m] += especular_[m];
                acT[m] += total_[m];
            }
            acKd += difusoCielo_;
            acKr += difusoReflejado_;
            acKt += difusoTotal_;
        }
    const float puntos = static_cast<float>(columnas * filas);
    double suma = 0.0;
    for (size_t j = 0; j < N; ++j) {
        float v = acReparto[j] / puntos;
        if (v < 0.001f) v = 0.0f;
        reparto_[j] = v;
        suma += v;
    }
    if (suma > 0.0)
        for (float& v : reparto_) v = static_cast<float>(v / suma);
    if (soloReparto) {
        s.propRad->GuardarReparto(reparto_.data(), 0.0f);
        return;
    }
    for (size_t m = 0; m < acD.size(); ++m) {
        directa_[m] = acD[m] / puntos;
        reflejada_[m] = acR[m] / puntos;
        especular_[m] = acS[m] / puntos;
        total_[m] = acT[m] / puntos;
    }
    difusoCielo_ = static_cast<float>(acKd / puntos);
    difusoReflejado_ = static_cast<float>(acKr / puntos);
    difusoTotal_ = static_cast<float>(acKt / puntos);
    s.propRad->GuardarResultados(difusoCielo_, directa_.data(), difusoReflejado_, reflejada_.data(),
                                 especular_.data(), difusoTotal_, total_.data(), reparto_.data(), 0.0f);
}

void Radiacion::RadiacionHora(Superficie& s, float mes, float dia, float hora, float beam, float difusa, float& rd,
                              float& rrd, float& rdif, float& rrdif) const {
    Global1::Comprobar(s.propRad != nullptr, "Trazado solar: la superficie no tiene propiedades radiantes");
    std::vector<float> d(static_cast<size_t>(nPos_)), r(static_cast<size_t>(nPos_));
    float kd = 0.0f, kr = 0.0f, valor = 0.0f;
    s.propRad->LeerResultados(kd, d.data(), kr, r.data(), valor);
    rdif = kd * difusa;
    rrdif = kr * difusa;
    const int32_t m = static_cast<int32_t>(mes), di = static_cast<int32_t>(dia);
    possol sol;
    float az = 0, alt = 0, cen = 0;
    sol.PosicionSol(latitud_, m, di, 12.0f, az, alt, cen);
    const float f = (alt - alturaDiciembre_) / (alturaJunio_ - alturaDiciembre_);
    int32_t k = dias_ - 1;
    while (k >= 0 && !(f > fraccionDia_[static_cast<size_t>(k)])) --k;
    // The bracket is days k and k + 1, both within the table.
    k = std::clamp(k, 0, dias_ - 2);
    float salida = 0, puesta = 0;
    sol.SalidaPuestaSol(latitud_, m, di, salida, puesta);
    const float x = (hora - salida) / (puesta - salida);
    if (x <= 0.0f || x >= 1.0f) {
        rd = 0.0f;
        rrd = 0.0f;
        return;
    }
    const float delta = (0.9f - 0.1f) / static_cast<float>(porDia_ - 1);
    int32_t j = 1;
    while (j < porDia_ - 1 && !(x < 0.1f + static_cast<float>(j) * delta)) ++j;
    const float q1 = 0.1f + static_cast<float>(j) * delta, q0 = q1 - delta;
    const float p0 = fraccionDia_[static_cast<size_t>(k)], p1 = fraccionDia_[static_cast<size_t>(k + 1)];
    const size_t a = static_cast<size_t>(k * porDia_ + j - 1), b = a + 1;
    const size_t c = static_cast<size_t>((k + 1) * porDia_ + j - 1), e = c + 1;
    Interpolacion interp;
    float z = 0.0f;
    interp.Bilineal(p0, p1, q0, q1, d[a], d[b], d[c], d[e], f, x, &z);
    rd = std::max(z, 0.0f) * beam;
    interp.Bilineal(p0, p1, q0, q1, r[a], r[b], r[c], r[e], f, x, &z);
    rrd = std::max(z, 0.0f) * beam;
}
