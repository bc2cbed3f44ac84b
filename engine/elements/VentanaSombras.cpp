#include "VentanaSombras.h"

#include <cmath>

#include "Global1.h"

namespace sombra_ventana {

namespace {

constexpr double kPi = 3.141592654;
constexpr double kGrado = kPi / 180.0;

// Correlation coefficients a, b, c, d by octant (0 north ... 4 south ... 7
// north-west), fitted for a site whose noon sun stands to the south.
// Octants 5, 6, 7 repeat 3, 2, 1.
struct Coeficientes {
    float a, b, c, d;
};
const Coeficientes kRetranqueo[8] = {
    {0.036f, -1.193f, -0.163f, -1.825f}, {-0.013f, 0.336f, -0.074f, -0.32f}, {0.009f, -0.868f, -0.022f, 0.232f},
    {0.032f, -2.418f, 0.017f, -1.479f},  {0.081f, -5.695f, 0.009f, -1.342f}, {0.032f, -2.418f, 0.017f, -1.479f},
    {0.009f, -0.868f, -0.022f, 0.232f},  {-0.013f, 0.336f, -0.074f, -0.32f}};
const Coeficientes kAletas[8] = {
    {-0.133f, 0.275f, 0.039f, 0.641f}, {-0.041f, 0.155f, 0.009f, -0.68f}, {-0.014f, 0.118f, 0.01f, 0.005f},
    {0.009f, -0.799f, -0.006f, 0.684f}, {0.012f, -1.175f, -0.008f, 0.86f}, {0.009f, -0.799f, -0.006f, 0.684f},
    {-0.014f, 0.118f, 0.01f, 0.005f},   {-0.041f, 0.155f, 0.009f, -0.68f}};
const Coeficientes kVoladizo[8] = {
    {0.007f, -0.726f, -0.007f, 0.616f}, {0.006f, -0.654f, -0.006f, 0.616f}, {0.005f, -0.684f, -0.004f, 0.61f},
    {0.015f, -1.255f, -0.008f, 0.905f}, {0.045f, -3.023f, -0.006f, 1.285f}, {0.015f, -1.255f, -0.008f, 0.905f},
    {0.005f, -0.684f, -0.004f, 0.61f},  {0.006f, -0.654f, -0.006f, 0.616f}};

float Acotado(double v) {
    float f = static_cast<float>(v);
    Global1::Acotar(f, 0.0f, 1.0f);
    return f;
}

int Modulo8(int o) { return ((o % 8) + 8) % 8; }

// Dimensionless ratios of the devices. A window without width or height has
// no ratios: that is a fatal input error, not a division by zero.
struct Ratios {
    double fd, fa;  // mean fin depth and distance over width
    double od, ob;  // overhang depth and height over height
    double sw, sh;  // setback over width and over height
};

Ratios CalcularRatios(const GeometriaSombraVentana& g) {
    Global1::Comprobar(g.ancho > 0.0f, "El ancho de la ventana debe ser >0: " + g.nombre);
    Global1::Comprobar(g.alto > 0.0f, "El alto de la ventana debe ser >0: " + g.nombre);
    Ratios r;
    r.fd = (static_cast<double>(g.aletaIzqD) + g.aletaDerD) * 0.5 / g.ancho;
    r.fa = (static_cast<double>(g.aletaIzqA) + g.aletaDerA) * 0.5 / g.ancho;
    r.od = static_cast<double>(g.voladizoD) / g.alto;
    r.ob = static_cast<double>(g.voladizoB) / g.alto;
    r.sw = static_cast<double>(g.retranqueo) / g.ancho;
    r.sh = static_cast<double>(g.retranqueo) / g.alto;
    return r;
}

double TiltGrados(const GeometriaSombraVentana& g) { return g.inclinacion * 180.0 / kPi; }

// Share of the sky (gs) and of the ground (gg) seen by the tilted window, and
// the fraction f of the window's view that lies above an obstruction angle.
struct Vistas {
    double f, gs, gg;
};

Vistas CalcularVistas(const GeometriaSombraVentana& g, float theta) {
    const double t = TiltGrados(g);
    Vistas v;
    v.f = Acotado((1.0 - std::sin((theta + t - 90.0) * kGrado)) * 0.5);
    v.gs = (1.0 + std::cos(t * kGrado)) * 0.5;
    v.gg = (1.0 - std::cos(t * kGrado)) * 0.5;
    return v;
}

double FactorRetranqueoDifuso(const Ratios& r) { return 1.0 - std::exp(-0.8632 * (r.sw + r.sh)); }

double FactorAletasDifuso(const Ratios& r) {
    const double s = r.fa * r.fa + r.fd * r.fd;
    return s > 0.0 ? (1.0 - r.fa / std::sqrt(s)) * 0.6514 : 0.0;
}

double FactorVoladizoDifuso(const Ratios& r) {
    const double s = r.ob * r.ob + r.od * r.od;
    return s > 0.0 ? (1.0 - r.ob / std::sqrt(s)) * 0.3282 : 0.0;
}

template <class F>
float Media(const GeometriaSombraVentana& g, const float x[4], const float d[4], F punto) {
    double suma = 0.0;
    for (int j = 0; j < 4; ++j) suma += punto(g, AnguloObstruccion(g, x[j], d[j]));
    return Acotado(suma / 4.0);
}

}  // namespace

int OctanteEspejo(int octante) { return Modulo8(4 - octante); }

float FactorCorrelacion(const GeometriaSombraVentana& g, int octante, float latitud, float declinacion) {
    const Ratios r = CalcularRatios(g);
    int o = Modulo8(octante);
    double lat = latitud;
    double dec = declinacion;
    if (latitud < 0.0f) {
        lat = -lat;
        dec = -dec;
        o = OctanteEspejo(o);
    }
    const double D = lat - dec;

    const Coeficientes& s = kRetranqueo[o];
    const Coeficientes& f = kAletas[o];
    const Coeficientes& v = kVoladizo[o];
    float factores[3];
    factores[0] = static_cast<float>(std::exp((D * s.a + s.b) * r.sw + (D * s.c + s.d) * r.sh));
    factores[1] = static_cast<float>(1.0 + (D * f.a + f.b) * r.fd + (D * f.c + f.d) * r.fd * r.fa);
    factores[2] = static_cast<float>(1.0 + (D * v.a + v.b) * r.od + (D * v.c + v.d) * r.od * r.ob);
    return Acotado(Global1::Minimo(factores, 3));
}

float FactorPonderado(const GeometriaSombraVentana& g, int octante, const float x[4], const float d[4],
                      const float Wt[8][12], const float V[8][12], bool verano) {
    static const int kInvierno[8] = {0, 1, 2, 3, 4, 9, 10, 11};
    static const int kVerano[4] = {5, 6, 7, 8};
    const int* meses = verano ? kVerano : kInvierno;
    const int nMeses = verano ? 4 : 8;

    const int o = Modulo8(octante);
    // Sector j spans the octant pair (o + j - 2, o + j - 1).
    float peso[4];
    float angulo[4];
    double total = 0.0;
    for (int j = 0; j < 4; ++j) {
        const int pares[2] = {Modulo8(o + j - 2), Modulo8(o + j - 1)};
        double s = 0.0;
        double sv = 0.0;
        for (int k : pares) {
            for (int i = 0; i < nMeses; ++i) {
                const int m = meses[i];
                s += Wt[k][m];
                sv += static_cast<double>(V[k][m]) * Wt[k][m];
            }
        }
        angulo[j] = static_cast<float>(s > 0.0 ? sv / s : sv);
        peso[j] = static_cast<float>(s);
        total += s;
    }
    if (total > 0.0) {
        for (float& p : peso) p = static_cast<float>(100.0 * p / total);
    }
    return Acotado(VoladizoMedia(g, x, d, angulo, peso));
}

float VoladizoMedia(const GeometriaSombraVentana& g, const float x[4], const float d[4], const float alfa[4],
                    const float w[4]) {
    double suma = 0.0;
    for (int j = 0; j < 4; ++j) suma += static_cast<double>(VoladizoPunto(g, x[j], d[j], alfa[j])) * 0.01 * w[j];
    return Acotado(suma);
}

float VoladizoPunto(const GeometriaSombraVentana& g, float x, float d, float alfa) {
    const double e = static_cast<double>(x) - g.z0 - d * std::tan(alfa * kGrado);
    const double banda = static_cast<double>(g.z1) - g.z0;
    return Acotado(banda > 0.0 ? 1.0 - e / banda : 1.0);
}

float AnguloObstruccion(const GeometriaSombraVentana& g, float x, float d) {
    float theta = 0.0f;
    if (d > 0.0f) theta = static_cast<float>(std::atan((static_cast<double>(x) - g.z0) / d) / kGrado);
    Global1::Acotar(theta, 0.0f, 90.0f);
    return theta;
}

float Obstaculo1Punto(const GeometriaSombraVentana& g, float theta) {
    const Ratios r = CalcularRatios(g);
    const Vistas v = CalcularVistas(g, theta);
    const double e = FactorRetranqueoDifuso(r);
    const double p = FactorAletasDifuso(r);
    const double q = FactorVoladizoDifuso(r);
    float f[3] = {1.0f, 1.0f, 1.0f};
    if (v.gs != 0.0) {
        f[0] = static_cast<float>((1.0 - e) * v.f / v.gs);
        f[1] = static_cast<float>((1.0 - p) * v.f / v.gs);
        f[2] = static_cast<float>((v.f - q) / v.gs);
    }
    return Acotado(Global1::Minimo(f, 3));
}

float Obstaculo2Punto(const GeometriaSombraVentana& g, float theta) {
    const Ratios r = CalcularRatios(g);
    const Vistas v = CalcularVistas(g, theta);
    const double e = FactorRetranqueoDifuso(r);
    const double p = FactorAletasDifuso(r);
    const bool sinAletas = std::sqrt(r.fa * r.fa + r.fd * r.fd) == 0.0;
    float f[3] = {1.0f, 1.0f, 1.0f};
    if (v.gg != 0.0) {
        f[0] = static_cast<float>((1.0 - v.f) * (1.0 - e) / v.gg);
        if (!sinAletas) f[1] = static_cast<float>((1.0 - v.f) * (1.0 - p) / v.gg);
        f[2] = static_cast<float>((1.0 - v.f) / v.gg);
    }
    return Acotado(Global1::Minimo(f, 3));
}

float HorizontePunto(const GeometriaSombraVentana& g, float theta) {
    const Vistas v = CalcularVistas(g, theta);
    return v.gs == 0.0 ? 1.0f : Acotado(v.f / v.gs);
}

float Obstaculo3Punto(const GeometriaSombraVentana& g, float theta) {
    const Vistas v = CalcularVistas(g, theta);
    return v.gg == 0.0 ? 1.0f : Acotado((1.0 - v.f) / v.gg);
}

float Obstaculo1Media(const GeometriaSombraVentana& g, const float x[4], const float d[4]) {
    return Media(g, x, d, Obstaculo1Punto);
}
float Obstaculo2Media(const GeometriaSombraVentana& g, const float x[4], const float d[4]) {
    return Media(g, x, d, Obstaculo2Punto);
}
float HorizonteMedia(const GeometriaSombraVentana& g, const float x[4], const float d[4]) {
    return Media(g, x, d, HorizontePunto);
}
float Obstaculo3Media(const GeometriaSombraVentana& g, const float x[4], const float d[4]) {
    return Media(g, x, d, Obstaculo3Punto);
}

}  // namespace sombra_ventana
