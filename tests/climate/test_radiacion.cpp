// Solar ray tracing: the sampled sun path, view factors between plates
// against their closed forms, the hourly components of a traced surface, and
// the window correlation model of a box room.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "EntornoCalculo.h"
#include "Fatal.h"
#include "PoliArea.h"
#include "Possol.h"
#include "PropRad.h"
#include "Radiacion.h"
#include "Recinto.h"

namespace {

const std::string kBulb = std::string(HALVORA_DATA_DIR) + "/Ostrel/default.bulb";

// Axis-aligned rectangle in the plane z = z0 from (x0, y0) to (x1, y1),
// facing up or down.
std::unique_ptr<PoliArea> Placa(float x0, float y0, float x1, float y1, float z0, bool arriba) {
    auto p = std::make_unique<PoliArea>(1);
    auto* c = new PLinea(4);
    if (arriba) {
        c->vertices[0] = new Point3(x0, y0, z0);
        c->vertices[1] = new Point3(x1, y0, z0);
        c->vertices[2] = new Point3(x1, y1, z0);
        c->vertices[3] = new Point3(x0, y1, z0);
    } else {
        c->vertices[0] = new Point3(x0, y0, z0);
        c->vertices[1] = new Point3(x0, y1, z0);
        c->vertices[2] = new Point3(x1, y1, z0);
        c->vertices[3] = new Point3(x1, y0, z0);
    }
    p->contornos[0] = c;
    p->Inicializar();
    return p;
}

// Fills the tracer's hemisphere tables from a surface's properties, as the
// exterior excitation does.
void LlenarParches(Radiacion& r, PropRad& pr, int32_t nA, int32_t nB, int32_t posiciones, float lat) {
    int32_t kA = 0, mA = 0, kB = 0, mB = 0;
    pr.SubdividirHemisferio(nA, kA, mA);
    pr.SubdividirHemisferio(nB, kB, mB);
    r.alturaA.assign(size_t(nA), 0);
    r.azimutA.assign(size_t(nA), 0);
    r.alturaB.assign(size_t(nB), 0);
    r.azimutB.assign(size_t(nB), 0);
    for (int32_t i = 0; i < nA; ++i) pr.DireccionParche(nA, i, kA, mA, posiciones, lat, r.alturaA[size_t(i)], r.azimutA[size_t(i)]);
    for (int32_t i = 0; i < nB; ++i) pr.DireccionParche(nB, i, kB, mB, posiciones, lat, r.alturaB[size_t(i)], r.azimutB[size_t(i)]);
    r.nA = nA;
    r.nB = nB;
}

// Radiation leaving plate 1 that reaches plate 2 (absorbing, opaque): one
// minus the sky share of a full trace.
double FactorVista(PoliArea& a, PoliArea& b, int32_t puntos) {
    PropRadVariables pa(puntos, "", kBulb, 0.0f, 0.5f), pb(1, "", "", 0.0f, 0.0f);
    a.propRad = &pa;
    b.propRad = &pb;
    pa.propietario = &a;
    pb.propietario = &b;
    int32_t posiciones = 14;
    Radiacion r(1000, 1, 2, posiciones, -35.0f);
    LlenarParches(r, pa, 1000, 1, posiciones, -35.0f);
    Recinto lista(1);
    lista.superficies[0] = &b;
    r.TrazarSuperficie(false, a, &lista, nullptr, nullptr, 0);
    const double f = 1.0 - pa.DifusoCielo();
    a.propRad = nullptr;
    b.propRad = nullptr;
    return f;
}

// Hottel's crossed formula for two directly opposed parallel rectangles a x b
// at distance c (view factor from one to the other).
double Paralelas(double a, double b, double c) {
    const double X = a / c, Y = b / c;
    return 2.0 / (M_PI * X * Y) *
           (std::log(std::sqrt((1 + X * X) * (1 + Y * Y) / (1 + X * X + Y * Y))) +
            X * std::sqrt(1 + Y * Y) * std::atan(X / std::sqrt(1 + Y * Y)) +
            Y * std::sqrt(1 + X * X) * std::atan(Y / std::sqrt(1 + X * X)) - X * std::atan(X) - Y * std::atan(Y));
}

}  // namespace

TEST(Radiacion, SunPathOfRepresentativeDays) {
    for (float lat : {-34.8f, 35.0f}) {
        int32_t posiciones = 50;
        Radiacion r(13, 5, 7, posiciones, lat);
        EXPECT_EQ(posiciones, 49);  // rounded down to whole days
        ASSERT_EQ(r.PorDia(), 7);
        EXPECT_EQ(r.Dias().front(), 354);  // 21 December
        EXPECT_EQ(r.Dias().back(), 171);   // 21 June
        EXPECT_FLOAT_EQ(r.FraccionesDia().front(), 0.0f);
        EXPECT_FLOAT_EQ(r.FraccionesDia().back(), 1.0f);
        for (size_t k = 1; k < 7; ++k) {
            EXPECT_GT(r.FraccionesDia()[k], r.FraccionesDia()[k - 1]);
            EXPECT_LT(r.Dias()[k], r.Dias()[k - 1]);
            // Each day reaches the even target of its noon altitude.
            EXPECT_NEAR(r.FraccionesDia()[k], k / 6.0, 0.02);
        }
        // Positions at 0.1 ... 0.9 of the day: the middle one (0.5) is noon,
        // with the sun due north at a southern site and due south at a
        // northern one, at the solstice's noon altitude 90 − |lat| ± 23.44.
        possol sol;
        float az = 0, alt = 0, cen = 0;
        sol.PosicionSol(lat, 6, 21, 12.0f, az, alt, cen);
        const Vector3& junio = r.Sol()[size_t(6 * 7 + 3)];
        EXPECT_NEAR(std::asin(junio.z) * 180 / M_PI, alt, 0.05);
        EXPECT_NEAR(junio.x, 0.0f, 1e-3);
        EXPECT_EQ(junio.y > 0, lat < 0);
        EXPECT_NEAR(alt, 90 - std::fabs(lat) + (lat > 0 ? 23.44 : -23.44), 0.1);
        // The first and last positions of a day are mirror images about noon.
        const Vector3& p0 = r.Sol()[0];
        const Vector3& p6 = r.Sol()[6];
        EXPECT_NEAR(p0.z, p6.z, 1e-3);
        EXPECT_NEAR(p0.x, -p6.x, 1e-3);
    }
    int32_t pocas = 7;
    EXPECT_FALSE(MensajeFatal([&] { Radiacion r(13, 5, 7, pocas, -35.0f); }).empty());  // one position per day
}

TEST(Radiacion, ViewFactorsOfParallelPlatesAndReciprocity) {
    // Two unit squares 1 m apart: F = 0.1998 (Hottel's crossed strings).
    auto a = Placa(0, 0, 1, 1, 0, true);
    auto b = Placa(0, 0, 1, 1, 1, false);
    EXPECT_NEAR(Paralelas(1, 1, 1), 0.1998, 1e-4);
    const double f12 = FactorVista(*a, *b, 100);
    EXPECT_NEAR(f12, 0.1998, 0.006);
    RecordProperty("F12", std::to_string(f12));
    // A 1 m square under a centred 2 m square, 1 m apart: A1·F12 = A2·F21.
    auto c = Placa(-0.5f, -0.5f, 1.5f, 1.5f, 1, false);
    auto d = Placa(-0.5f, -0.5f, 1.5f, 1.5f, 0, true);
    auto e = Placa(0, 0, 1, 1, 1, false);
    const double fPequenaGrande = FactorVista(*a, *c, 100);
    const double fGrandePequena = FactorVista(*d, *e, 400);
    EXPECT_NEAR(1.0 * fPequenaGrande, 4.0 * fGrandePequena, 0.02);
    RecordProperty("A1F12 A2F21", std::to_string(fPequenaGrande) + " " + std::to_string(4 * fGrandePequena));
    EXPECT_GT(fPequenaGrande, f12);
}

TEST(Radiacion, HourlyComponentsOfAnOpenHorizontalSurface) {
    // Nothing in the way: every sun position sees the whole beam on the
    // horizontal and every diffuse ray escapes.
    auto s = Placa(0, 0, 2, 2, 0, true);
    PropRadVariables p(4, "", kBulb, 0.0f, 0.3f);
    s->propRad = &p;
    p.propietario = s.get();
    int32_t posiciones = 49;
    Radiacion r(13, 5, 7, posiciones, -34.8f);
    LlenarParches(r, p, 13, 5, posiciones, -34.8f);
    Recinto vacia(0);
    r.TrazarSuperficie(false, *s, &vacia, nullptr, nullptr, 2);
    EXPECT_NEAR(p.DifusoCielo(), 1.0f, 1e-6);
    EXPECT_EQ(p.DifusoReflejado(), 0.0f);
    for (float v : p.Directa()) EXPECT_NEAR(v, 1.0f, 1e-4);
    float rd, rrd, rdif, rrdif;
    r.RadiacionHora(*s, 1, 15, 14.5f, 600.0f, 150.0f, rd, rrd, rdif, rrdif);
    EXPECT_NEAR(rd, 600.0f, 0.1f);
    EXPECT_EQ(rrd, 0.0f);
    EXPECT_NEAR(rdif, 150.0f, 1e-3);
    // Before sunrise: no beam, the diffuse still follows the hour.
    r.RadiacionHora(*s, 7, 1, 3.0f, 600.0f, 40.0f, rd, rrd, rdif, rrdif);
    EXPECT_EQ(rd, 0.0f);
    EXPECT_NEAR(rdif, 40.0f, 1e-3);
    s->propRad = nullptr;
}

TEST(Radiacion, FloorUnderAGlazedRoof) {
    // A floor under a wide pane of transmittance 0.8: its beam factor and
    // its sky share are 0.8 of the open floor's.
    auto suelo = Placa(0, 0, 1, 1, 0, true);
    auto vidrio = Placa(-100, -100, 100, 100, 1, false);
    PropRadVariables ps(4, "", kBulb, 0.0f, 0.0f), pv(1, kBulb, "", 0.8f, 0.0f);
    suelo->propRad = &ps;
    vidrio->propRad = &pv;
    ps.propietario = suelo.get();
    pv.propietario = vidrio.get();
    int32_t posiciones = 49;
    Radiacion r(49, 5, 7, posiciones, -34.8f);
    PropRadVariables lambert(1, "", kBulb, 0.0f, 0.5f);
    LlenarParches(r, lambert, 49, 5, posiciones, -34.8f);
    Recinto lista(1);
    lista.superficies[0] = vidrio.get();
    r.TrazarSuperficie(false, *suelo, &lista, nullptr, nullptr, 2);
    for (float v : ps.Directa()) EXPECT_NEAR(v, 0.8f, 1e-4);
    EXPECT_NEAR(ps.DifusoCielo(), 0.8f, 1e-5);
    // Every diffuse ray met the pane: the distribution is all on it.
    ASSERT_EQ(r.Reparto().size(), 1u);
    EXPECT_FLOAT_EQ(r.Reparto()[0], 1.0f);
    suelo->propRad = nullptr;
    vidrio->propRad = nullptr;
}

namespace {

// A 4 x 5 x 2.7 m room with its windows: slot areas, reflectances and
// transmittances for the correlation model.
struct Caja {
    int32_t W;
    float phi;
    std::vector<float> A, rho, tau;
    Caja(int32_t w, float fi, float tauVentana, const std::vector<float>& areasVentana) : W(w), phi(fi) {
        A = {4 * 2.7f, 5 * 2.7f, 4 * 2.7f, 5 * 2.7f, 20, 20};
        for (float a : areasVentana) A.push_back(a);
        if (phi > 0) A.push_back(20 * phi);
        rho.assign(A.size(), 0.4f);
        tau.assign(A.size(), 0.0f);
        rho[4] = 0.3f;
        rho[5] = 0.7f;
        for (int32_t k = 0; k < W; ++k) {
            rho[size_t(6 + k)] = 0.1f;
            tau[size_t(6 + k)] = tauVentana;
        }
    }
};

}  // namespace

TEST(RadiacionCorrelacion, AbsorbedSharesCloseTheBalance) {
    int32_t pos = 14;
    Radiacion r(13, 5, 2, pos, -34.8f);
    struct Caso { int32_t W; float phi, tauV; std::vector<float> az, areas; };
    const std::vector<Caso> casos = {
        {1, 0.0f, 0.0f, {0}, {3}},          {2, 0.2f, 0.0f, {0, 90}, {3, 2}},
        {4, 0.0f, 0.0f, {0, 270, 180, 90}, {3, 2, 2, 1}}, {2, 0.0f, 0.0f, {0, 45}, {3, 2}},
        {2, 0.2f, 0.7f, {0, 90}, {3, 2}},
    };
    for (const Caso& c : casos) {
        Caja caja(c.W, c.phi, c.tauV, c.areas);
        std::vector<float> sumas;
        for (int32_t k = 0; k < c.W; ++k) sumas.insert(sumas.end(), {500.0f, 300.0f, 100.0f, 150.0f});
        std::vector<float> prop(size_t(c.W), 1.25f);
        std::vector<float> out[2];
        r.CorrelacionVentanas(out, sumas.data(), caja.A.data(), prop.data(), c.az.data(), caja.rho.data(),
                              caja.tau.data(), 2, c.W, c.phi);
        SCOPED_TRACE("W " + std::to_string(c.W) + " phi " + std::to_string(c.phi) + " tau " + std::to_string(c.tauV));
        for (int e = 0; e < 2; ++e) {
            const double suma = std::accumulate(out[e].begin(), out[e].end(), 0.0);
            for (float v : out[e]) EXPECT_GE(v, -1e-6f);
            // Opaque windows: whatever enters is absorbed inside; glazed
            // ones let part of the reflected light out again.
            if (c.tauV == 0.0f)
                EXPECT_NEAR(suma, 1.0, 1e-4);
            else
                EXPECT_LT(suma, 0.999);
            EXPECT_LE(suma, 1.0 + 1e-4);
        }
    }
}

TEST(RadiacionCorrelacion, TableRowsFurnitureAndSeasons) {
    int32_t pos = 14;
    Radiacion r(13, 5, 2, pos, -34.8f);
    // One orientation with beam only: its own wall gets nothing; in winter
    // mode the summer shares are all 0.
    auto correr = [&](float az, float phi, int32_t modo, float proporcion, std::vector<float>* areas = nullptr) {
        Caja caja(1, phi, 0.0f, {3});
        const float sumas[4] = {1000, 1000, 0, 0};
        std::vector<float> out[2];
        r.CorrelacionVentanas(out, sumas, caja.A.data(), &proporcion, &az, caja.rho.data(), caja.tau.data(), modo, 1,
                              phi);
        if (areas) *areas = caja.A;
        return std::vector<std::vector<float>>{out[0], out[1]};
    };
    std::vector<float> areas;
    auto a = correr(0.0f, 0.0f, 0, 1.0f, &areas);
    for (float v : a[1]) EXPECT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(areas[0], 4 * 2.7f - 3);  // the window's wall ends net
    // Azimuth 22.5 lies half-way between rows 0 and 45. With r = 1 (ln r = 0)
    // and a 10 m² floor (fl = 1) each winter fraction is c1 itself.
    const float az = 22.5f, prop = 1.0f;
    std::vector<float> A = {10, 10, 10, 10, 10, 10, 2};
    const std::vector<float> rho(7, 0.5f), tau(7, 0.0f);
    const float sumas[4] = {1000, 1000, 0, 0};
    std::vector<float> out[2];
    r.CorrelacionVentanas(out, sumas, A.data(), &prop, &az, rho.data(), tau.data(), 0, 1, 0.0f);
    EXPECT_NEAR(r.Fraccion(0, 0, 0), (0.1337f + 0.3172f) / 2, 1e-6);  // opposite wall
    EXPECT_NEAR(r.Fraccion(0, 1, 0), (0.1642f + 0.0163f) / 2, 1e-6);  // wall at +270
    EXPECT_NEAR(r.Fraccion(0, 2, 0), (0.1642f + 0.2602f) / 2, 1e-6);  // wall at +90
    EXPECT_NEAR(r.Fraccion(0, 3, 0), 1 - (0.22545f + 0.09025f + 0.2122f), 1e-5);  // floor
    // At 180 the opposite-wall row is zeros.
    const float sur = 180.0f;
    A = {10, 10, 10, 10, 10, 10, 2};
    r.CorrelacionVentanas(out, sumas, A.data(), &prop, &sur, rho.data(), tau.data(), 0, 1, 0.0f);
    EXPECT_EQ(r.Fraccion(0, 0, 0), 0.0f);
    // Furniture: 0.2 of the floor's beam and diffuse goes to it, so the
    // floor and furniture together absorb what a bare floor would, less the
    // furniture's share of the inter-reflections.
    auto sin = correr(90.0f, 0.0f, 0, 1.0f);
    const float sueloSin = r.DirectaSlot(0, 4);
    auto con = correr(90.0f, 0.2f, 0, 1.0f);
    // The furniture takes a fifth of the floor's beam and of every view
    // factor towards the floor (the floor keeps four fifths), and sees what
    // the floor sees.
    EXPECT_NEAR(r.DirectaSlot(0, 7), 0.2f * sueloSin, 1e-4);
    EXPECT_NEAR(r.DirectaSlot(0, 4), 0.8f * sueloSin, 1e-4);
    for (int i = 0; i < 7; ++i) {
        if (i == 4) continue;
        EXPECT_NEAR(r.FactorForma(i, 7), 0.25f * r.FactorForma(i, 4), 1e-6) << i;
        EXPECT_GT(r.FactorForma(i, 7), 0.0f) << i;
        EXPECT_EQ(r.FactorForma(7, i), r.FactorForma(4, i)) << i;
    }
    ASSERT_EQ(con[0].size(), 8u);
    EXPECT_GT(con[0][7], 0.0f);
    EXPECT_NEAR(con[0][4] + con[0][7], sin[0][4], 0.05);
    EXPECT_LT(con[0][4], sin[0][4]);
}
