// Sunlit fraction of a window behind its setback, fins and overhang, checked
// against the shadow geometry worked by hand and against a dense point count
// of the same projected outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "Registro.h"

namespace {

constexpr double kGrad = M_PI / 180.0;

// The 19-value geometry with only the named devices.
struct Geo {
    float g[19] = {};
    Geo(float w, float h) {
        g[0] = w;
        g[1] = h;
        g[8] = 90.0f;
        g[13] = 90.0f;
        g[18] = 90.0f;
    }
    Geo& Retranqueo(float d) { g[2] = d; return *this; }
    Geo& Voladizo(float D, float B = 0, float A = 0, float E = 0, float ang = 90) {
        g[3] = D; g[5] = B; g[6] = A; g[7] = E; g[8] = ang;
        return *this;
    }
    Geo& AletaDer(float D, float dist = 0, float arriba = 0, float abajo = 0) {
        g[14] = D; g[15] = dist; g[16] = arriba; g[17] = abajo;
        return *this;
    }
    Geo& AletaIzq(float D, float dist = 0, float arriba = 0, float abajo = 0) {
        g[9] = D; g[10] = dist; g[11] = arriba; g[12] = abajo;
        return *this;
    }
};

// A flat quadrilateral of the device outlines, 3-D.
struct Quad {
    double x[4], y[4], z[4];
};

// The device outlines of the window routine, built independently here.
std::vector<Quad> Dispositivos(const float* g, double cx, double cy) {
    const double W = g[0], H = g[1], d = g[2], D = g[3], w2 = W / 2, h2 = H / 2, e1 = 0.0015, e2 = 0.001;
    std::vector<Quad> q;
    if (d != 0) {
        if (cy > 0) q.push_back({{-(w2 + e1), w2 + e1, w2 + e1, -(w2 + e1)}, {h2 + e2, h2 + e2, h2 + e2, h2 + e2}, {0, 0, d, d}});
        if (cx < 0) q.push_back({{-(w2 + e2), -(w2 + e2), -(w2 + e2), -(w2 + e2)}, {h2 + e1, -(h2 + e1), -(h2 + e1), h2 + e1}, {0, 0, d, d}});
        if (cy < 0) q.push_back({{-(w2 + e1), w2 + e1, w2 + e1, -(w2 + e1)}, {-(h2 + e2), -(h2 + e2), -(h2 + e2), -(h2 + e2)}, {0, 0, d, d}});
        if (cx > 0) q.push_back({{w2 + e2, w2 + e2, w2 + e2, w2 + e2}, {h2 + e1, -(h2 + e1), -(h2 + e1), h2 + e1}, {0, 0, d, d}});
    }
    if (g[9] != 0) {
        const double x0 = -(w2 + e2) - g[10], ya = h2 + e1 + g[11], yb = -(h2 + e1) - g[12];
        const double x2 = x0 + std::cos(g[13] * kGrad) * g[9], z2 = std::sin(g[13] * kGrad) * g[9] + d;
        q.push_back({{x0, x0, x2, x2}, {ya, yb, yb, ya}, {d, d, z2, z2}});
    }
    if (g[14] != 0) {
        const double x0 = w2 + e2 + g[15], ya = h2 + e1 + g[16], yb = -(h2 + e1) - g[17];
        const double x2 = x0 - std::cos(g[18] * kGrad) * g[14], z2 = std::sin(g[18] * kGrad) * g[14] + d;
        q.push_back({{x0, x0, x2, x2}, {ya, yb, yb, ya}, {d, d, z2, z2}});
    }
    if (D != 0) {
        const double x0 = -(w2 + e1) - g[6], x1 = w2 + e1 + g[7], y0 = h2 + e2 + g[5];
        // Below 90° the overhang's edge rises up the wall, as the window
        // reader builds it.
        const double y2 = y0 + std::cos(g[8] * kGrad) * D, z2 = std::sin(g[8] * kGrad) * D + d;
        q.push_back({{x0, x1, x1, x0}, {y0, y0, y2, y2}, {d, d, z2, z2}});
    }
    return q;
}

// Share of a dense grid of window points outside every projected outline
// (each outline projects to a convex quadrilateral).
double FraccionPorPuntos(const float* g, double cx, double cy, double cz, int n = 500) {
    std::vector<Quad> qs = Dispositivos(g, cx, cy);
    for (Quad& q : qs)
        for (int v = 0; v < 4; ++v) {
            q.x[v] -= q.z[v] * cx / cz;
            q.y[v] -= q.z[v] * cy / cz;
        }
    auto dentro = [](const Quad& q, double px, double py) {
        int signo = 0;
        for (int v = 0; v < 4; ++v) {
            const int w = (v + 1) % 4;
            const double c = (q.x[w] - q.x[v]) * (py - q.y[v]) - (q.y[w] - q.y[v]) * (px - q.x[v]);
            const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
            if (s == 0) continue;
            if (signo == 0) signo = s;
            else if (s != signo) return false;
        }
        return true;
    };
    int soleados = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double px = -g[0] / 2 + (i + 0.5) * g[0] / n, py = -g[1] / 2 + (j + 0.5) * g[1] / n;
            bool sombra = false;
            for (const Quad& q : qs) sombra = sombra || dentro(q, px, py);
            if (!sombra) ++soleados;
        }
    return double(soleados) / (double(n) * n);
}

}  // namespace

TEST(Aleros, HorizontalOverhangWithTheSunAboveTheNormalPlane) {
    // Sun in the plane x = 0: the shadow's lower edge lies D·cy/cz below the
    // overhang, which sits 1 mm above the window's top edge.
    struct Caso { float D, H, alturaPerfil; };
    const Caso casos[] = {{0.5f, 1.5f, 30}, {0.8f, 1.2f, 45}, {0.3f, 2.0f, 60}, {1.0f, 1.0f, 20}};
    for (const Caso& c : casos) {
        const double a = c.alturaPerfil * kGrad;
        const float cy = float(std::sin(a)), cz = float(std::cos(a));
        Geo geo(1.2f, c.H);
        geo.Voladizo(c.D);
        const double esperado = 1.0 - (c.D * double(cy) / cz - 0.001) / c.H;
        ASSERT_GT(esperado, 0.0);
        EXPECT_NEAR(FraccionSoleadaVentana(0.0f, cy, cz, geo.g), esperado, 1e-5) << c.D << " " << c.alturaPerfil;
    }
    // Deep enough to cover the whole window: nothing is left sunlit.
    Geo hondo(1.2f, 1.0f);
    hondo.Voladizo(3.0f);
    EXPECT_EQ(FraccionSoleadaVentana(0.0f, 0.8f, 0.6f, hondo.g), 0.0f);
    // No devices at all.
    Geo nada(1.2f, 1.0f);
    EXPECT_EQ(FraccionSoleadaVentana(0.3f, 0.4f, std::sqrt(0.75f), nada.g), 1.0f);
    // A fin without depth plays no part, whatever its other values.
    Geo aleta(1.2f, 1.0f);
    aleta.AletaDer(0.0f, 0.2f, 0.5f, 0.5f);
    EXPECT_EQ(FraccionSoleadaVentana(0.6f, 0.0f, 0.8f, aleta.g), 1.0f);
}

TEST(Aleros, SetbackWithTheSunFromTheUpperRight) {
    // The top and right reveals shade an L-shaped band; the sunlit part is
    // the rectangle (W − d·cx/cz) x (H − d·cy/cz), to the clearances.
    const float W = 1.5f, H = 1.2f, d = 0.2f;
    Geo geo(W, H);
    geo.Retranqueo(d);
    const float cx = 0.4f, cy = 0.5f, cz = std::sqrt(1 - cx * cx - cy * cy);
    const double esperado = (W - d * cx / cz) * (H - d * cy / cz) / (W * H);
    EXPECT_NEAR(FraccionSoleadaVentana(cx, cy, cz, geo.g), esperado, 3e-3);
    // From the lower left the other two reveals act, symmetrically.
    EXPECT_NEAR(FraccionSoleadaVentana(-cx, -cy, cz, geo.g), esperado, 3e-3);
}

TEST(Aleros, ClippingAgreesWithAPointCountOfTheSameShadows) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int parciales = 0;
    for (int caso = 0; caso < 40; ++caso) {
        Geo geo(0.6f + 1.5f * u(gen), 0.6f + 1.5f * u(gen));
        if (caso % 2) geo.Retranqueo(0.3f * u(gen));
        if (caso % 3) geo.Voladizo(1.0f * u(gen), 0.4f * u(gen), 0.3f * u(gen), 0.3f * u(gen), 120 - 30 * u(gen));
        if (caso % 4) geo.AletaDer(0.8f * u(gen), 0.2f * u(gen), 0.2f * u(gen), 0.2f * u(gen));
        if (caso % 5) geo.AletaIzq(-0.8f * u(gen), 0.2f * u(gen), 0.2f * u(gen), 0.2f * u(gen));
        const double alt = (5 + 75 * u(gen)) * kGrad, az = (-85 + 170 * u(gen)) * kGrad;
        const double cz = std::cos(alt) * std::cos(az), cx = std::fabs(std::cos(alt) * std::sin(az)), cy = std::sin(alt);
        const double f = FraccionSoleadaVentana(float(cx), float(cy), float(cz), geo.g);
        EXPECT_NEAR(f, FraccionPorPuntos(geo.g, float(cx), float(cy), float(cz)), 6e-3) << "caso " << caso;
        EXPECT_GE(f, 0.0);
        EXPECT_LE(f, 1.0);
        if (f > 0.05 && f < 0.95) ++parciales;
    }
    EXPECT_GT(parciales, 20);  // most cases are partly shaded
}

TEST(Aleros, CollinearEdgesAreNudgedRepeatably) {
    // An overhang whose shadow's side edges fall exactly on the window's side
    // edges (A = E = −1.5 mm cancels the clearance) takes the nudge; the
    // result stays the hand value and is the same on every call.
    Geo geo(1.0f, 1.0f);
    geo.Voladizo(0.4f, 0.0f, -0.0015f, -0.0015f);
    const float cy = 0.6f, cz = 0.8f;
    const float f1 = FraccionSoleadaVentana(0.0f, cy, cz, geo.g);
    std::rand();
    const float f2 = FraccionSoleadaVentana(0.0f, cy, cz, geo.g);
    EXPECT_EQ(f1, f2);
    EXPECT_NEAR(f1, 1.0 - (0.4 * 0.75 - 0.001), 2e-3);
    // The generator is left where a reseed with 2 leaves it after the draws.
    std::srand(2);
    const int a = std::rand();
    FraccionSoleadaVentana(0.0f, cy, cz, geo.g);
    std::srand(2);
    EXPECT_EQ(std::rand(), a);
}

TEST(Aleros, ShadowRoutinePrimitives) {
    registro::Poligono2 cuadrado;
    cuadrado.x = {0, 1, 1, 0};
    cuadrado.y = {0, 0, 1, 1};
    EXPECT_TRUE(registro::PuntoEnPoligono(0.5, 0.5, cuadrado));
    EXPECT_TRUE(registro::PuntoEnPoligono(1.0, 0.5, cuadrado));  // on an edge
    EXPECT_TRUE(registro::PuntoEnPoligono(1.0, 1.0, cuadrado));  // a vertex
    EXPECT_FALSE(registro::PuntoEnPoligono(2.0, 0.5, cuadrado));
    EXPECT_DOUBLE_EQ(registro::AreaPoligonos({cuadrado}), 1.0);
    // A shadow across the middle cuts the square into two pieces.
    registro::Poligono2 franja;
    franja.x = {0.4, 0.6, 0.6, 0.4};
    franja.y = {-1, -1, 2, 2};
    std::vector<registro::Poligono2> r = registro::RestarSombra({cuadrado}, franja);
    EXPECT_EQ(r.size(), 2u);
    EXPECT_NEAR(registro::AreaPoligonos(r), 0.8, 1e-12);
}
