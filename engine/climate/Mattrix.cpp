/*
 * Measures how much of the sky a surface sees past the others in its list, and how much sun a
 * window keeps behind its own devices. Llenar casts rays from sample points for each node of a
 * direction grid and stores the free fractions in valores_. InterpolarVisibilidad reads that grid
 * for one sun position, and LlenarTabla calls it for a whole table. SombraAleros may rewrite the
 * unobstructed nodes in between. The list must be set before a grid is filled, and the grid filled
 * before it is shaded or interpolated.
 */
#include "Mattrix.h"

#include <algorithm>
#include <cmath>

#include "Global1.h"
#include "PoliArea.h"
#include "Recinto.h"
#include "Registro.h"

namespace {

// Radians per degree, rounded up in its last digit: 360 · kGrad exceeds 2π by about 2e-11.
constexpr double kGrad = 0.01745329252;

}  // namespace

// k counts from 0. The second check already dereferences recinto_, so the null check has to come
// first.
Superficie& Mattrix::SuperficieK(int32_t k) const {
    Global1::Comprobar(recinto_ != nullptr, "Matriz de visibilidad del cielo sin lista de superficies");
    Global1::Comprobar(k >= 0 && k < recinto_->numero && recinto_->superficies[static_cast<size_t>(k)] != nullptr,
                       "Matriz de visibilidad del cielo: superficie " + std::to_string(k) + " fuera de la lista");
    return *recinto_->superficies[static_cast<size_t>(k)];
}

void Mattrix::CalcularVisibilidad(int32_t filas, int32_t columnas, int32_t k) { Llenar(filas, columnas, k, 9, 0.0f); }

// The fill value 1 matters to SombraAleros, which only touches nodes equal to 1: a window without
// sample points still gets the shade of its own devices.
void Mattrix::CalcularVisibilidadVentana(int32_t filas, int32_t columnas, int32_t k, int32_t n) {
    Llenar(filas, columnas, k, n, 1.0f);
}

void Mattrix::Llenar(int32_t filas, int32_t columnas, int32_t k, int32_t g, float sinPuntos) {
    // The node steps divide by rows − 1 and cols − 1.
    Global1::Comprobar(filas >= 2 && columnas >= 2,
                       "Matriz de visibilidad del cielo: se necesitan al menos 2 alturas (DISCR-TE) y 2 acimutes "
                       "(DISCR-FI); hay " + std::to_string(filas) + " y " + std::to_string(columnas));
    Global1::Comprobar(g >= 1 && g <= 1000, "Matriz de visibilidad del cielo: malla de puntos de muestra no v\xE1lida (" +
                                               std::to_string(g) + ", NUM-PUN-MUR o NUM-PUN-VEN)");
    // The sizes are stored before the loops because LanzarRayo, called for each node, takes its
    // angle steps from filas_ and columnas_.
    filas_ = filas;
    columnas_ = columnas;
    valores_.assign(static_cast<size_t>(filas) * static_cast<size_t>(columnas), 0.0f);
    Superficie& s = SuperficieK(k);
    s.Inicializar();
    std::vector<Point3> puntos;
    for (int32_t p = 0; p < g; ++p)
        for (int32_t q = 0; q < g; ++q) {
            Point3 punto;
            if (s.PuntoMuestra(punto, p, g, q, g)) puntos.push_back(punto);
        }
    // Returning here also keeps the division by puntos.size() below from being 0 / 0.
    if (puntos.empty()) {
        valores_.assign(valores_.size(), sinPuntos);
        return;
    }
    Rayo rayo;
    for (int32_t i = 0; i < filas; ++i)
        for (int32_t j = 0; j < columnas; ++j) {
            Vector3 d;
            LanzarRayo(d, i, j, k);
            *rayo.direccion = d;
            int32_t libres = 0;
            for (const Point3& p : puntos) {
                *rayo.origen = p;
                Point3 impacto;
                int32_t indice = -1;
                if (!recinto_->ImpactoMasCercanoConPunto(rayo, impacto, indice)) ++libres;
            }
            // The divisor is the number of points kept, not g · g, so points rejected by
            // PuntoMuestra do not lower the fraction. When all rays escape, equal counts divide to
            // exactly 1.0f, the value SombraAleros compares against.
            valores_[static_cast<size_t>(i * columnas + j)] =
                static_cast<float>(libres) / static_cast<float>(puntos.size());
        }
}

void Mattrix::LanzarRayo(Vector3& direccion, int32_t i, int32_t j, int32_t k) const {
    Superficie& s = SuperficieK(k);
    s.Inicializar();
    const double mediaPi = std::acos(0.0);
    // With 10 rows the step is 10°, so row 3 stands at 30° and row 0 at 0.1°.
    const double a = (i == 0 ? 0.01 : static_cast<double>(i)) * mediaPi / (filas_ - 1);
    const double b = j * 4.0 * mediaPi / (columnas_ - 1);
    Vector3 local(static_cast<float>(std::cos(a) * std::cos(b)), static_cast<float>(std::cos(a) * std::sin(b)),
                  static_cast<float>(std::sin(a)));
    s.AGlobal(direccion, local);
}

float Mattrix::InterpolarVisibilidad(float A, float H, int32_t k) const {
    Global1::Comprobar(filas_ >= 2 && columnas_ >= 2 && !valores_.empty(),
                       "Matriz de visibilidad del cielo consultada antes de calcularla");
    Superficie& s = SuperficieK(k);
    s.Inicializar();
    Vector3 N, X, Y;
    s.Normal(N);
    s.AGlobal(X, Vector3(1, 0, 0));
    s.AGlobal(Y, Vector3(0, 1, 0));
    const double ar = H * kGrad, pr = A * kGrad;
    // Unit vector towards the sun, with x to the east and y to the north: A = 0, H = 0 gives (0,
    // −1, 0) and A = 90, H = 0 gives (−1, 0, 0).
    const double sx = -std::cos(ar) * std::sin(pr), sy = -std::cos(ar) * std::cos(pr), sz = std::sin(ar);
    const double cx = X.x * sx + X.y * sy + X.z * sz;
    const double cy = Y.x * sx + Y.y * sy + Y.z * sz;
    // Rounding can push the product slightly above 1, where asin would return NaN.
    const double cn = std::min(1.0, N.x * sx + N.y * sy + N.z * sz);
    // The small tolerance keeps a sun that rounding puts just behind the plane; its h is then
    // about 0 and it is read from row 0.
    if (cn <= -0.00001) return 0.0f;
    const double pi = 2.0 * std::acos(0.0);
    double phi;
    // Along the normal the azimuth is undefined; any value serves, because all nodes of the top
    // row are the same direction.
    if (std::fabs(cx) < 0.00001 && std::fabs(cy) < 0.00001)
        phi = pi / 2.0;
    else if (cx > 0.0 && cy > 0.0)
        phi = std::atan(cy / cx);
    else if (cx < 0.0 && cy != 0.0)
        phi = pi + std::atan(cy / cx);
    else if (cx == 0.0)
        phi = cy > 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
    else if (cx > 0.0)
        phi = 2.0 * pi + std::atan(cy / cx);
    else
        phi = pi;
    const double h = std::asin(std::max(-1.0, cn));
    const double dPhi = 360.0 * kGrad / (columnas_ - 1), dH = 90.0 * kGrad / (filas_ - 1);
    // Finds the first node at or past phi and steps back to the one before it. With 37 columns
    // (10° apart) and phi = 95°, the loop stops at 10, j becomes 9 and the azimuth weight is 0.5.
    int32_t j = 0;
    while (j * dPhi < phi && j < columnas_) ++j;
    if (phi != 0.0) --j;
    // Rounding at 2π must not carry the cell into the next row.
    j = std::clamp(j, 0, columnas_ - 2);
    // Same search in altitude: with 10 rows, h = 25° stops at 3 and gives i = 2. An h of 0 or
    // below stays in row 0.
    int32_t i = 0;
    while (i * dH < h && i < filas_) ++i;
    if (h > 0.0) --i;
    i = std::clamp(i, 0, filas_ - 1);
    const size_t total = valores_.size();
    // In the top row, i + 1 lies past the end of the grid. The lambda answers 1 there instead of
    // reading outside, and the early return below leaves that value unused.
    auto v = [&](int32_t fi, int32_t co) {
        const size_t p = static_cast<size_t>(fi) * static_cast<size_t>(columnas_) + static_cast<size_t>(co);
        return p >= total ? 1.0f : valores_[p];
    };
    const float c00 = v(i, j), c01 = v(i, j + 1), c11 = v(i + 1, j + 1), c10 = v(i + 1, j);
    // Reached only when rounding puts h above the last node; there is no higher row to blend with.
    if (i == filas_ - 1) return c00;
    const double t = (h - i * dH) / dH;
    // Bilinear blend: a and b interpolate in altitude along columns j and j + 1, and the return
    // line interpolates between them in azimuth.
    const double a = c00 + (c10 - c00) * t;
    const double b = c01 + (c11 - c01) * t;
    return static_cast<float>(a + (b - a) * (phi - j * dPhi) / dPhi);
}

// tabla belongs to the caller and must hold nA · nH floats, with altitude varying fastest. The
// last azimuth, 360°, repeats the direction of the first.
void Mattrix::LlenarTabla(float* tabla, int32_t nA, int32_t nH, int32_t k) const {
    Global1::Comprobar(nA >= 2 && nH >= 2, "Tabla de visibilidad del cielo: se necesitan al menos 2 acimutes y 2 "
                                           "alturas; hay " + std::to_string(nA) + " y " + std::to_string(nH));
    const float pasoA = 360.0f / static_cast<float>(nA - 1), pasoH = 90.0f / static_cast<float>(nH - 1);
    for (int32_t u = 0; u < nA; ++u)
        for (int32_t e = 0; e < nH; ++e)
            tabla[u * nH + e] = InterpolarVisibilidad(static_cast<float>(u) * pasoA, static_cast<float>(e) * pasoH, k);
}

void Mattrix::GeometriaDeRegistro(const float* r, float g[19]) {
    // A device needs both sizes positive. Otherwise only its depth is set to 0 below, while its
    // other values are still copied.
    const bool voladizo = r[kVoladizoD] > 0.0f && r[kVoladizoW] > 0.0f;
    const bool izquierda = r[kAletaIzqD] > 0.0f && r[kAletaIzqH] > 0.0f;
    const bool derecha = r[kAletaDerD] > 0.0f && r[kAletaDerH] > 0.0f;
    g[0] = r[kAncho];
    g[1] = r[kAlto];
    g[2] = r[kRetranqueo] > 0.0f ? r[kRetranqueo] : 0.0f;
    g[3] = voladizo ? r[kVoladizoD] : 0.0f;
    g[4] = 0.0f;
    g[5] = r[kVoladizoB];
    g[6] = r[kVoladizoA];
    // What remains of the overhang's width past the window's other edge: W = 2.4, A = 0.3 and a
    // width of 1.5 leave 0.6. It is negative when the overhang stops short of that edge.
    g[7] = r[kVoladizoW] - r[kVoladizoA] - r[kAncho];
    g[8] = r[kVoladizoAngulo];
    // Each fin stands on its own side: the across-the-window cosine keeps its
    // sign, so a sun from the left reaches the left fin and never the right.
    // A fin's top is B below the window's top and it is H tall, so it reaches
    // H + B − HEIGHT below the window's bottom edge.
    g[9] = izquierda ? r[kAletaIzqD] : 0.0f;
    g[10] = r[kAletaIzqA];
    g[11] = -r[kAletaIzqB];
    g[12] = r[kAletaIzqH] + r[kAletaIzqB] - r[kAlto];
    g[13] = 90.0f;
    g[14] = derecha ? r[kAletaDerD] : 0.0f;
    g[15] = r[kAletaDerA];
    g[16] = -r[kAletaDerB];
    g[17] = r[kAletaDerH] + r[kAletaDerB] - r[kAlto];
    g[18] = 90.0f;
}

// Changes the record in place and is meant to run once per record, since every call adds another
// centimetre to the three A distances.
void Mattrix::AjustarRegistro(float* r) {
    r[kVoladizoA] += 0.01f;
    r[kAletaIzqA] += 0.01f;
    r[kAletaDerA] += 0.01f;
    if ((r[kVoladizoD] > 0.0f || r[kAletaIzqD] > 0.0f || r[kAletaDerD] > 0.0f) && r[kRetranqueo] > 0.0f) {
        // The tests for a missing device must precede the additions, which make each depth
        // positive. With a setback of 0.2, an overhang of 0.5 and no fins, the overhang becomes
        // 0.7 deep and both fins 0.2 deep and as tall as the window.
        if (r[kVoladizoD] == 0.0f) {
            r[kVoladizoW] = r[kAncho];
            r[kVoladizoAngulo] = 90.0f;
        }
        r[kVoladizoD] += r[kRetranqueo];
        if (r[kAletaIzqD] == 0.0f) r[kAletaIzqH] = r[kAlto];
        r[kAletaIzqD] += r[kRetranqueo];
        if (r[kAletaDerD] == 0.0f) r[kAletaDerH] = r[kAlto];
        r[kAletaDerD] += r[kRetranqueo];
        // Cleared last, since the three depths above add it; left in place, it would be counted
        // twice, as a setback and as devices.
        r[kRetranqueo] = 0.0f;
    }
}

bool Mattrix::TieneAleros(const float* r) {
    return r[kRetranqueo] > 0.0f || (r[kVoladizoD] > 0.0f && r[kVoladizoW] > 0.0f) ||
           (r[kAletaIzqD] > 0.0f && r[kAletaIzqH] > 0.0f) || (r[kAletaDerD] > 0.0f && r[kAletaDerH] > 0.0f);
}

void Mattrix::SombraAleros(float& primero, int32_t k, float* r) {
    Global1::Comprobar(r != nullptr, "Ventana " + std::to_string(k) + " sin registro de sombras");
    Global1::Comprobar(filas_ >= 2 && columnas_ >= 2 && !valores_.empty(),
                       "Matriz de visibilidad del cielo sin calcular antes de sus aleros");
    AjustarRegistro(r);
    float g[19];
    GeometriaDeRegistro(r, g);
    for (int32_t i = 0; i < filas_; ++i)
        for (int32_t j = 0; j < columnas_; ++j) {
            float& v = valores_[static_cast<size_t>(i * columnas_ + j)];
            // A node partly blocked by other surfaces keeps its value; the device fraction is not
            // multiplied into it.
            if (v == 1.0f) v = FraccionAleros(g, i, j, k);
        }
    primero = valores_[0];
}

float Mattrix::FraccionAleros(const float g[19], int32_t i, int32_t j, int32_t k) const {
    Vector3 n, d;
    SuperficieK(k).Normal(n);
    LanzarRayo(d, i, j, k);
    return FraccionAlerosDireccion(g, n, d);
}

namespace {

// The window's frame in the building frame: x across the window towards its
// right edge as seen from outside, y up the window, z the outward normal.
struct MarcoVentana {
    double x[3], y[3], z[3];
    explicit MarcoVentana(const Vector3& n) : z{n.x, n.y, n.z} {
        // Length of the normal's horizontal part. It is 0 only for a window facing straight up or
        // down, where the divisions below would fail.
        const double r = std::sqrt(z[0] * z[0] + z[1] * z[1]);
        if (r == 0.0) {
            // A horizontal window has no up: any direction of its plane.
            y[0] = y[1] = std::sqrt(0.5);
            y[2] = 0.0;
        } else {
            // y is the vertical direction projected onto the window's plane, of unit length when n
            // is.
            y[0] = -z[2] * z[0] / r;
            y[1] = -z[2] * z[1] / r;
            y[2] = r;
        }
        // x = y × z. For a window facing south, n = (0, −1, 0), y is (0, 0, 1) and x is (1, 0, 0):
        // east, on the right of someone looking at it from outside.
        x[0] = y[1] * z[2] - y[2] * z[1];
        x[1] = y[2] * z[0] - y[0] * z[2];
        x[2] = y[0] * z[1] - y[1] * z[0];
    }
    static double Coseno(const double eje[3], const Vector3& d) { return eje[0] * d.x + eje[1] * d.y + eje[2] * d.z; }
};

}  // namespace

float Mattrix::FraccionAlerosDireccion(const float g[19], const Vector3& n, const Vector3& d) {
    const MarcoVentana m(n);
    return FraccionSoleadaVentana(static_cast<float>(MarcoVentana::Coseno(m.x, d)),
                                  static_cast<float>(MarcoVentana::Coseno(m.y, d)),
                                  static_cast<float>(MarcoVentana::Coseno(m.z, d)), g);
}

void Mattrix::VistasAleros(const float g[19], const Vector3& n, float& cielo, float& suelo) {
    // Midpoint rule over the hemisphere in front of the window: polar angle
    // t from the normal, azimuth p about it, weight cos t · sin t. Whether a
    // direction looks at the sky or at the ground is its upward component.
    constexpr int kPolar = 24, kAzimut = 48;
    const double pi = std::acos(-1.0);
    // Steps of 3.75° and 7.5°, 1152 directions in all. Their product is the same for every
    // direction and cancels in the final ratios, so peso leaves it out.
    const double dt = pi / 2.0 / kPolar, dp = 2.0 * pi / kAzimut;
    const MarcoVentana m(n);
    double libreCielo = 0.0, totalCielo = 0.0, libreSuelo = 0.0, totalSuelo = 0.0;
    for (int i = 0; i < kPolar; ++i) {
        const double t = (i + 0.5) * dt;
        const double peso = std::cos(t) * std::sin(t);
        for (int j = 0; j < kAzimut; ++j) {
            const double p = (j + 0.5) * dp;
            const double cx = std::sin(t) * std::cos(p), cy = std::sin(t) * std::sin(p), cz = std::cos(t);
            const double f =
                FraccionSoleadaVentana(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz), g);
            // Height component of the direction in the building frame, from the third components
            // of the window's axes.
            const double arriba = cx * m.x[2] + cy * m.y[2] + cz * m.z[2];
            if (arriba >= 0.0) {
                libreCielo += peso * f;
                totalCielo += peso;
            } else {
                libreSuelo += peso * f;
                totalSuelo += peso;
            }
        }
    }
    // A window facing straight up has no ground directions, and one facing straight down no sky
    // directions; the empty share is 1 instead of 0 / 0.
    cielo = totalCielo > 0.0 ? static_cast<float>(libreCielo / totalCielo) : 1.0f;
    suelo = totalSuelo > 0.0 ? static_cast<float>(libreSuelo / totalSuelo) : 1.0f;
}
