// The sky seen by a surface past the other surfaces of a list: visible
// fractions checked against the geometry of a parallel wall, sky-view
// factors of open surfaces, a window's own devices folded into its matrix,
// the exterior excitation's sky-matrix path and the direct method.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CajaPrueba.h"
#include "EntornoCalculo.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "Mattrix.h"
#include "Possol.h"
#include "VentanaSombras.h"

namespace {

constexpr double kGrad = M_PI / 180.0;

// Puts the given polygons into the environment's list (in order) and hands
// it to the excitation with one shading record per window.
void PonerLista(EntornoCalculo& e, std::vector<std::unique_ptr<PoliArea>> polis, const std::vector<int32_t>& ventanas,
                std::vector<std::vector<float>>& registros) {
    e.poligonos = std::move(polis);
    e.ventanas = ventanas;
    e.muros.clear();
    for (int32_t i = 0; i < int32_t(e.poligonos.size()); ++i)
        if (std::find(ventanas.begin(), ventanas.end(), i) == ventanas.end()) e.muros.push_back(i);
    e.PonerSuperficies();
    std::vector<float*> r;
    for (auto& v : registros) r.push_back(v.data());
    e.excitacion->PonerSuperficies(e.recinto.get(), e.ventanas, e.muros, r);
}

// A window record of WIDTH x HEIGHT with a horizontal overhang of depth D at
// height B above the top edge, reaching `lado` beyond both side edges.
std::vector<float> RegistroVoladizo(float ancho, float alto, float D, float B = 0.0f, float lado = 0.0f,
                                    float retranqueo = 0.0f) {
    std::vector<float> r(Mattrix::kTamanoRegistro, 0.0f);
    r[Mattrix::kAncho] = ancho;
    r[Mattrix::kAlto] = alto;
    r[Mattrix::kVoladizoD] = D;
    r[Mattrix::kVoladizoB] = B;
    r[Mattrix::kVoladizoA] = lado;
    r[Mattrix::kVoladizoW] = ancho + 2 * lado;
    r[Mattrix::kVoladizoAngulo] = 90.0f;
    r[Mattrix::kRetranqueo] = retranqueo;
    return r;
}

}  // namespace

TEST(MatrizCielo, OpenSurfacesSeeTheirHemisphere) {
    // Horizontal: every node is visible and the sky-view factor is the
    // quadrature's 0.9943; vertical: half the sky.
    EntornoCalculo e(24, 1);
    Excitacion& ex = e.CrearExcitacion();
    std::vector<std::vector<float>> sinRegistros;
    std::vector<std::unique_ptr<PoliArea>> p;
    p.push_back(Rectangulo(0, 0));    // x 0..2, y 0..3, facing up
    p.push_back(Rectangulo(180, 90));  // x 0..2 at y = 0, facing south, its back to the roof
    PonerLista(e, std::move(p), {}, sinRegistros);
    Mattrix m;
    m.PonerRecinto(e.recinto.get());
    m.CalcularVisibilidad(7, 11, 0);
    for (int32_t i = 0; i < 7; ++i)
        for (int32_t j = 0; j < 11; ++j) ASSERT_EQ(m.Valor(i, j), 1.0f);
    std::vector<float> tabla(77);
    m.LlenarTabla(tabla.data(), 11, 7, 0);
    EXPECT_NEAR(ex.FactorVisionCielo(tabla.data(), 11, 7, 0), 0.9943f, 1e-4);

    // The vertical surface: the horizontal one lies behind it and stops no ray.
    Mattrix v;
    v.PonerRecinto(e.recinto.get());
    v.CalcularVisibilidad(7, 11, 1);
    v.LlenarTabla(tabla.data(), 11, 7, 1);
    EXPECT_NEAR(ex.FactorVisionCielo(tabla.data(), 11, 7, 1), 0.5f, 0.03f);
    // Through the excitation: the same factors on the sky-matrix path.
    ex.CalcularSinSombras(0);
    EXPECT_NEAR(ex.factorCielo, 0.9943f, 1e-4);
    ex.CalcularSinSombras(1);
    EXPECT_NEAR(ex.factorCielo, 0.5f, 0.03f);
}

TEST(MatrizCielo, ParallelWallFollowsTheSunsAltitude) {
    // A north-facing wall (2 m wide, 3 m tall, 10 x 10 sample points at
    // heights 0.15, 0.45 ... 2.85 m) faces a wall 4 m tall and 200 m wide,
    // 2.2 m away. With the sun in the wall's normal plane at altitude α, a
    // point at height z sees it when z + 2.2·tan α > 4.
    EntornoCalculo e(24, 1);
    e.CrearExcitacion();
    const float L = 2.2f, Hb = 4.0f;
    std::vector<std::unique_ptr<PoliArea>> p;
    p.push_back(Rectangulo(0, 90, 2.0f, 3.0f));
    p.push_back(Cuadrilatero(Point3(-100, L, 0), Point3(100, L, 0), Point3(100, L, Hb), Point3(-100, L, Hb)));
    std::vector<std::vector<float>> sinRegistros;
    PonerLista(e, std::move(p), {}, sinRegistros);
    Mattrix m;
    m.PonerRecinto(e.recinto.get());
    // Five azimuth columns put column 1 in the normal plane.
    m.CalcularVisibilidadVentana(7, 5, 0, 10);
    for (float alfa : {15.0f, 30.0f, 45.0f, 60.0f, 75.0f}) {
        int libres = 0;
        for (int q = 0; q < 10; ++q) {
            const double z = (2 * q + 1) * 3.0 / 20.0;
            if (z + L * std::tan(alfa * kGrad) > Hb) ++libres;
        }
        // The sun stands north (azimuth 180) of the north-facing wall.
        EXPECT_NEAR(m.InterpolarVisibilidad(180.0f, alfa, 0), libres / 10.0f, 1e-5) << alfa;
    }
}

TEST(MatrizCielo, SunLookupEdgeCases) {
    EntornoCalculo e(24, 1);
    e.CrearExcitacion();
    std::vector<std::unique_ptr<PoliArea>> p;
    p.push_back(Rectangulo(0, 90));  // normal (0, 1, 0), local y up
    std::vector<std::vector<float>> sinRegistros;
    PonerLista(e, std::move(p), {}, sinRegistros);
    Mattrix m;
    m.PonerRecinto(e.recinto.get());
    m.CalcularVisibilidad(7, 11, 0);
    // Behind the surface: 0. Along the normal: the top row, 1 here.
    EXPECT_EQ(m.InterpolarVisibilidad(0.0f, 10.0f, 0), 0.0f);  // sun due south of a north wall
    EXPECT_EQ(m.InterpolarVisibilidad(180.0f, 0.0f, 0), 1.0f);
    // A direction of a node comes back as a unit vector in the building frame.
    Vector3 d;
    m.LanzarRayo(d, 6, 3, 0);
    EXPECT_NEAR(d.y, 1.0f, 1e-6);
    m.LanzarRayo(d, 0, 0, 0);
    EXPECT_NEAR(Norma(d), 1.0, 1e-6);
    EXPECT_NEAR(d.y, std::sin(0.01 * M_PI / 2 / 6), 1e-6);  // row 0 just off the plane
    // Too few rows or columns are refused before anything is indexed.
    EXPECT_FALSE(MensajeFatal([&] { m.CalcularVisibilidad(1, 11, 0); }).empty());
    std::vector<float> t(77);
    EXPECT_FALSE(MensajeFatal([&] { m.LlenarTabla(t.data(), 11, 1, 0); }).empty());
}

TEST(MatrizCielo, WindowDevicesFoldedIntoTheMatrix) {
    // A lone north-facing window 2 m wide and 3 m tall under a horizontal
    // overhang 0.6 m deep reaching far past both sides. A fully visible node
    // at altitude a above the window plane and azimuth b from the window's
    // horizontal axis sees the sun across the overhang's edge with
    // cy/cz = cos a·sin b / sin a: sunlit 1 − (D·cy/cz − 0.001)/H.
    EntornoCalculo e(24, 1);
    e.CrearExcitacion();
    std::vector<std::unique_ptr<PoliArea>> p;
    p.push_back(Rectangulo(0, 90, 2.0f, 3.0f));
    std::vector<std::vector<float>> registros = {RegistroVoladizo(2.0f, 3.0f, 0.6f, 0.0f, 50.0f)};
    PonerLista(e, std::move(p), {0}, registros);
    Mattrix m;
    m.PonerRecinto(e.recinto.get());
    m.CalcularVisibilidadVentana(7, 11, 0, 5);
    float primero = 0.0f;
    m.SombraAleros(primero, 0, registros[0].data());
    EXPECT_FLOAT_EQ(registros[0][Mattrix::kVoladizoA], 50.01f);  // the side clearance
    EXPECT_EQ(primero, m.Valor(0, 0));
    for (int32_t i = 1; i < 6; ++i) {
        const double a = i * 15 * kGrad;
        for (int32_t j : {2, 3}) {  // azimuths 72° and 108° from the window's x axis
            const double b = j * 36 * kGrad;
            const double esperado = std::clamp(1.0 - (0.6 * std::cos(a) * std::sin(b) / std::sin(a) - 0.001) / 3.0, 0.0, 1.0);
            EXPECT_NEAR(m.Valor(i, j), esperado, 2e-4) << i << " " << j;
        }
    }
    // The top row looks along the normal: no shadow.
    EXPECT_NEAR(m.Valor(6, 0), 1.0f, 1e-6);
}

TEST(MatrizCielo, SetbackFoldsIntoOverhangAndFins) {
    struct Caso { float D, retranqueo; float Desperado, retranqueoEsperado, aletaD, aletaH; };
    const Caso casos[] = {
        {0.5f, 0.2f, 0.7f, 0.0f, 0.2f, 1.5f},  // setback and overhang: devices deepened
        {0.0f, 0.2f, 0.0f, 0.2f, 0.0f, 0.0f},  // setback alone stays a setback
        {0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f},  // overhang alone untouched
    };
    for (const Caso& c : casos) {
        EntornoCalculo e(24, 1);
        e.CrearExcitacion();
        std::vector<std::unique_ptr<PoliArea>> p;
        p.push_back(Rectangulo(0, 90, 1.2f, 1.5f));
        std::vector<std::vector<float>> r = {RegistroVoladizo(1.2f, 1.5f, c.D, 0.1f, 0.0f, c.retranqueo)};
        PonerLista(e, std::move(p), {0}, r);
        Mattrix m;
        m.PonerRecinto(e.recinto.get());
        m.CalcularVisibilidadVentana(7, 11, 0, 3);
        float primero;
        m.SombraAleros(primero, 0, r[0].data());
        SCOPED_TRACE(std::to_string(c.D) + " " + std::to_string(c.retranqueo));
        EXPECT_FLOAT_EQ(r[0][Mattrix::kVoladizoD], c.Desperado);
        EXPECT_FLOAT_EQ(r[0][Mattrix::kRetranqueo], c.retranqueoEsperado);
        EXPECT_FLOAT_EQ(r[0][Mattrix::kAletaIzqD], c.aletaD);
        EXPECT_FLOAT_EQ(r[0][Mattrix::kAletaDerD], c.aletaD);
        EXPECT_FLOAT_EQ(r[0][Mattrix::kAletaIzqH], c.aletaH);
        EXPECT_FLOAT_EQ(r[0][Mattrix::kAletaIzqA], 0.01f);
    }
}

namespace {

// A north-facing window (2 m x 3 m) under a 0.6 m overhang reaching far past
// its sides, alone in the list; hour 10 has the sun due north at 45°.
struct VentanaNorte {
    EntornoCalculo e{24, 1};
    std::vector<std::vector<float>> registros = {RegistroVoladizo(2.0f, 3.0f, 0.6f, 0.0f, 50.0f)};
    Excitacion& ex = e.CrearExcitacion();
    VentanaNorte() {
        std::vector<std::unique_ptr<PoliArea>> p;
        p.push_back(Rectangulo(0, 90, 2.0f, 3.0f));
        PonerLista(e, std::move(p), {0}, registros);
        e.defectos->GROUND_REFLECTANCE = 0.2f;
        ex.cenitSolar.assign(24, 90.0f);
        ex.cenitSolar[10] = 45.0f;
        ex.azimutSolar[10] = 180.0f;
        ex.directaHorizontal[10] = 400.0f;
        ex.difusaHorizontal[10] = 100.0f;
    }
};

// Node (row 3, column 2) of the window's matrix: 45° off the plane, 72° from
// its horizontal axis; the sun due north at 45° lies half-way between
// columns 2 and 3, which hold the same value.
const double kSoleadaNorte45 = 1.0 - (0.6 * std::sin(72 * kGrad) - 0.001) / 3.0;

}  // namespace

TEST(ExcitacionCielo, WindowSeriesOnTheSkyMatrixPath) {
    VentanaNorte v;
    v.ex.CalcularSinSombras(0);
    const SeriesExcitacion& s = v.ex.Actual();
    ASSERT_TRUE(s.esVentana);
    // cos(incidence) = cos 45°, over sin 45°: the whole horizontal beam.
    EXPECT_NEAR(s.ventanaDirectaSinSombra[10], 400.0f, 0.05f);
    EXPECT_NEAR(s.ventanaDirectaConSombras[10], 400.0f, 0.05f);  // no shades in the list
    EXPECT_NEAR(s.directa[10], 400.0 * kSoleadaNorte45, 0.1);
    EXPECT_NEAR(s.angulo[10], 45.0f, 0.01f);
    const float fs = v.ex.factorCielo, fw = v.ex.factorCieloSinAleros;
    EXPECT_NEAR(fw, 0.5f, 0.03f);
    EXPECT_LT(fs, fw);
    EXPECT_GT(fs, 0.1f);
    EXPECT_NEAR(v.ex.relacionAleros, fs / fw, 1e-6);
    EXPECT_NEAR(s.difusa[10], 100 * fs + 500 * (1 - fs) * 0.2f, 1e-3);
    EXPECT_NEAR(s.ventanaDifusaSombras[10], 100 * fw + 500 * (1 - fw) * 0.2f, 1e-3);
}

TEST(ExcitacionCielo, WindowShadingRatiosAreRepeatable) {
    float a[2][12], o[2][12], s1[2], s2[2], g1[2], g2[2];
    for (int vez = 0; vez < 2; ++vez) {
        VentanaNorte v;
        v.ex.FactoresSombra(0, a[vez], o[vez], s1[vez], s2[vez], g1[vez], g2[vez]);
        ASSERT_TRUE(v.ex.Calculada(0));
        // A second call for the same window leaves the outputs alone.
        float a2[12] = {}, o2[12] = {}, x = -7, y = -7, z = -7, w = -7;
        v.ex.FactoresSombra(0, a2, o2, x, y, z, w);
        EXPECT_EQ(x, -7.0f);
        EXPECT_EQ(a2[0], 0.0f);
    }
    // Hour 10 falls in January; every other month has no sun: ratio 1.
    EXPECT_NEAR(o[0][0], kSoleadaNorte45, 1e-3);
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(a[0][m], 1.0f);
        if (m > 0) {
            EXPECT_EQ(o[0][m], 1.0f);
        }
        EXPECT_EQ(a[0][m], a[1][m]);
        EXPECT_EQ(o[0][m], o[1][m]);
    }
    EXPECT_EQ(s1[0], s1[1]);
    EXPECT_EQ(s2[0], s2[1]);
    EXPECT_EQ(g1[0], g1[1]);
    EXPECT_EQ(g2[0], g2[1]);
    // The overhang keeps sky from the window: S2 = Fs/Fw < 1, G2 > 1.
    EXPECT_LT(s2[0], 1.0f);
    EXPECT_GT(g2[0], 1.0f);
}

TEST(ExcitacionCielo, DirectMethodComputesEverySurfaceOnceAndKeepsTheList) {
    EntornoCalculo e(24, 1);
    Excitacion& ex = e.CrearExcitacion();
    e.global2.metodoCalculo = Global2::DIRECTO;
    std::vector<std::unique_ptr<PoliArea>> p;
    p.push_back(Rectangulo(0, 0));
    p.push_back(Rectangulo(180, 90));
    std::vector<std::vector<float>> sinRegistros;
    PonerLista(e, std::move(p), {}, sinRegistros);
    ex.temperaturaSeca.assign(24, 12.0f);
    ex.PrepararMatricesCielo();
    EXPECT_NEAR(ex.FactorCieloDirecto(0), 0.9943f, 1e-4);
    EXPECT_NEAR(ex.FactorCieloDirecto(1), 0.5f, 0.03f);
    EXPECT_EQ(ex.TablaCieloDirecto(1).size(), 77u);
    ex.SeleccionarSuperficie(1);
    ASSERT_TRUE(ex.Calculada(0));
    const SeriesExcitacion* primera = ex.Cache(0);
    EXPECT_EQ(&ex.Actual(), ex.Cache(1));
    ex.CalcularElemento(0, 0, 90.0f, 3, true);  // a later request computes nothing
    EXPECT_EQ(ex.Cache(0), primera);
    EXPECT_EQ(&ex.Actual(), primera);
    EXPECT_EQ(primera->temperaturaSeca[5], 12.0f);
    // The building's list is still there and usable.
    ASSERT_EQ(e.recinto->numero, 2);
    ex.PrepararMatricesCielo();
    EXPECT_NEAR(ex.FactorCieloDirecto(0), 0.9943f, 1e-4);
}

namespace {

// A clear-sky year at latitude lat in apparent solar time: beam normal
// 900·exp(−0.15 / sin a), diffuse on the horizontal 100·sin a.
void ClimaDespejado(Excitacion& ex, float lat) {
    possol sol;
    int h = 0, d = 0, m = 0;
    for (size_t k = 0; k < ex.cenitSolar.size(); ++k) {
        gGlobal1->HoraDiaMes(int(k), h, d, m);
        float az = 0, alt = 0, cen = 0;
        sol.PosicionSol(lat, m + 1, d + 1, h + 0.5f, az, alt, cen);
        ex.azimutSolar[k] = az;
        ex.cenitSolar[k] = cen;
        const double s = std::sin(alt * kGrad);
        ex.directaHorizontal[k] = alt > 0 ? float(900 * std::exp(-0.15 / std::max(s, 0.02)) * s) : 0.0f;
        ex.difusaHorizontal[k] = alt > 0 ? float(100 * s) : 0.0f;
        ex.temperaturaSeca[k] = 15;
        ex.temperaturaCielo[k] = 5;
    }
}

struct Factores {
    float haz[12], total[12];
};

// Monthly factors of the window's own devices on the geometric path: the
// beam ratio of the shading ratios, and the share of beam and diffuse.
Factores FactoresGeometricos(float lat, float azimut, const std::vector<float>& registro) {
    EntornoCalculo e(8760, 1);
    Excitacion& ex = e.CrearExcitacion();
    std::vector<std::vector<float>> r = {registro};
    std::vector<std::unique_ptr<PoliArea>> p;
    p.push_back(Rectangulo(azimut, 90, registro[Mattrix::kAncho], registro[Mattrix::kAlto]));
    PonerLista(e, std::move(p), {0}, r);
    ClimaDespejado(ex, lat);
    Factores f;
    float a[12], s1, s2, g1, g2;
    ex.FactoresSombra(0, a, f.haz, s1, s2, g1, g2);
    const SeriesExcitacion& s = *ex.Cache(0);
    double con[12] = {}, sin[12] = {};
    int h = 0, d = 0, m = 0;
    for (size_t k = 0; k < 8760; ++k) {
        gGlobal1->HoraDiaMes(int(k), h, d, m);
        con[m] += s.directa[k] + s.difusa[k];
        sin[m] += s.ventanaDirectaSinSombra[k] + s.ventanaDifusaSombras[k];
    }
    for (int i = 0; i < 12; ++i) f.total[i] = sin[i] > 0 ? float(con[i] / sin[i]) : 1.0f;
    return f;
}

}  // namespace

TEST(ExcitacionCielo, OverhangAndSetbackByCorrelationAndByGeometry) {
    // The correlation of the window element (fitted where the noon sun stands
    // to the south, mirrored for southern sites) against the geometric path,
    // month by month, for a 1.2 x 1.5 m window under a 0.5 m overhang 0.2 m
    // above it (0.3 m past each side), and behind a 0.2 m setback.
    struct Caso { const char* nombre; float lat, azimut; int octante; bool voladizo; };
    const Caso casos[] = {
        {"+35 S voladizo", 35, 180, 4, true},  {"+35 N voladizo", 35, 0, 0, true},
        {"-35 N voladizo", -35, 0, 0, true},   {"-35 S voladizo", -35, 180, 4, true},
        {"+35 S retranqueo", 35, 180, 4, false}, {"+35 N retranqueo", 35, 0, 0, false},
        {"-35 N retranqueo", -35, 0, 0, false},  {"-35 S retranqueo", -35, 180, 4, false},
    };
    float hazes[8][12];
    int n = 0;
    std::printf("%-18s %-5s", "caso", "");
    for (int m = 1; m <= 12; ++m) std::printf(" %5d", m);
    std::printf("  media\n");
    for (const Caso& c : casos) {
        GeometriaSombraVentana g;
        g.nombre = c.nombre;
        g.ancho = 1.2f;
        g.alto = 1.5f;
        g.inclinacion = float(M_PI / 2);
        std::vector<float> registro;
        if (c.voladizo) {
            g.voladizoD = 0.5f;
            g.voladizoB = 0.2f;
            registro = RegistroVoladizo(1.2f, 1.5f, 0.5f, 0.2f, 0.3f);
        } else {
            g.retranqueo = 0.2f;
            registro = RegistroVoladizo(1.2f, 1.5f, 0.0f, 0.0f, 0.0f, 0.2f);
        }
        const Factores geo = FactoresGeometricos(c.lat, c.azimut, registro);
        float corr[12];
        possol sol;
        double mCorr = 0, mHaz = 0, mTotal = 0;
        for (int m = 0; m < 12; ++m) {
            float s = 0, p = 0;
            sol.SalidaPuestaSol(c.lat, m + 1, 15, s, p);
            corr[m] = sombra_ventana::FactorCorrelacion(g, c.octante, c.lat, sol.declinacion);
            mCorr += corr[m] / 12;
            mHaz += geo.haz[m] / 12;
            mTotal += geo.total[m] / 12;
        }
        auto fila = [](const char* n, const char* q, const float* v, double media) {
            std::printf("%-18s %-5s", n, q);
            for (int m = 0; m < 12; ++m) std::printf(" %5.2f", v[m]);
            std::printf("  %5.2f\n", media);
        };
        fila(c.nombre, "corr", corr, mCorr);
        fila("", "haz", geo.haz, mHaz);
        fila("", "total", geo.total, mTotal);
        RecordProperty(std::string(c.nombre) + " corr/haz/total",
                       std::to_string(mCorr) + " " + std::to_string(mHaz) + " " + std::to_string(mTotal));
        // For plain overhangs the two paths agree on the mean of the months.
        if (c.voladizo) {
            EXPECT_NEAR(mCorr, mHaz, 0.1) << c.nombre;
        }
        std::copy(geo.haz, geo.haz + 12, hazes[n++]);
    }
    // The geometry is the mirror image across the equator, six months apart:
    // +35° facing south is -35° facing north (the shaded facades are left
    // out: near the equinoxes their few sunlit hours hang on the sign of the
    // declination of the day). The correlation, mirrored
    // for the south, follows it: checked by the means above).
    for (int m = 0; m < 12; ++m) {
        EXPECT_NEAR(hazes[0][m], hazes[2][(m + 6) % 12], 0.05) << m;
        EXPECT_NEAR(hazes[4][m], hazes[6][(m + 6) % 12], 0.05) << m;
    }
}

namespace {

// The sunlit fraction behind the devices of a record, for a unit direction
// towards the sun and a window facing north (normal +y). Seen from outside,
// the window's right is west (−x).
float SoleadaNorte(std::vector<float> r, double dx, double dy, double dz) {
    const double m = std::sqrt(dx * dx + dy * dy + dz * dz);
    Mattrix::AjustarRegistro(r.data());
    float g[19];
    Mattrix::GeometriaDeRegistro(r.data(), g);
    return Mattrix::FraccionAlerosDireccion(g, Vector3(0, 1, 0), Vector3(float(dx / m), float(dy / m), float(dz / m)));
}

// The unit vector towards a sun at azimuth `az` (0 south, west positive) and
// altitude `alt`, degrees.
Vector3 Sol(double az, double alt) {
    const double a = alt * kGrad, p = az * kGrad;
    return Vector3(float(-std::cos(a) * std::sin(p)), float(-std::cos(a) * std::cos(p)), float(std::sin(a)));
}

// A 1 m x 1 m window with one fin on its right, of depth D, its top B below
// the window's top and H tall.
std::vector<float> RegistroAletaDerecha(float D, float B, float H) {
    std::vector<float> r(Mattrix::kTamanoRegistro, 0.0f);
    r[Mattrix::kAncho] = 1.0f;
    r[Mattrix::kAlto] = 1.0f;
    r[Mattrix::kAletaDerD] = D;
    r[Mattrix::kAletaDerB] = B;
    r[Mattrix::kAletaDerH] = H;
    return r;
}

// View factor from a window H tall to a horizontal overhang of depth D whose
// wall edge lies B above the window's top, both infinitely long (crossed
// strings): the share of the window's sky (half its view) it hides.
double VistaVoladizoLargo(double H, double D, double B) {
    return ((H + B) + std::sqrt(D * D + B * B) - std::sqrt(D * D + (H + B) * (H + B)) - B) / (2.0 * H);
}

}  // namespace

TEST(AlerosVentana, FraccionSoleadaComoLaGeometriaDeMano) {
    // The example's living-room window: 3 m x 1.4 m facing north under a
    // 0.8 m overhang 0.3 m above it, 0.3 m past each side (OVERHANG-W 3.6).
    // Expected: the overhang's shadow projected along the sun and clipped to
    // the window, worked apart from the engine (to the engine's 1 mm and
    // 1 cm clearances).
    std::vector<float> ejemplo(Mattrix::kTamanoRegistro, 0.0f);
    ejemplo[Mattrix::kAncho] = 3.0f;
    ejemplo[Mattrix::kAlto] = 1.4f;
    ejemplo[Mattrix::kVoladizoA] = 0.3f;
    ejemplo[Mattrix::kVoladizoB] = 0.3f;
    ejemplo[Mattrix::kVoladizoD] = 0.8f;
    ejemplo[Mattrix::kVoladizoAngulo] = 90.0f;
    ejemplo[Mattrix::kVoladizoW] = 3.6f;
    struct Sol { double az, alt, soleada; const char* cuando; };
    const Sol soles[] = {
        {180, 31.6, 0.8627, "winter noon at -34.9: 0.8 tan 31.6 - 0.3 = 0.19 m of 1.4 shaded"},
        {180, 40.0, 0.7348, "sun due north at 40"},
        {150, 25.0, 0.9095, "winter morning, sun to the north-west"},
        {-150, 25.0, 0.9095, "the same from the north-east"},
        {120, 10.0, 1.0, "low sun: the shadow falls above the window"},
        {135, 60.0, 0.0453, "summer afternoon: nearly all shaded"},
        {180, 78.5, 0.0, "summer noon: all shaded"},
    };
    for (const Sol& s : soles) {
        const Vector3 d = ::Sol(s.az, s.alt);
        EXPECT_NEAR(SoleadaNorte(ejemplo, d.x, d.y, d.z), s.soleada, 3e-3) << s.cuando;
    }

    // Each fin shades from its own side only, and reaches H + B − HEIGHT
    // below the window. A fin 0.5 m deep on the right (west) with the sun
    // level at 0.75 across the window per unit outwards: the shadow covers
    // the right 0.5·0.75 − 0.011 m of the window's width.
    const double sombra = 0.5 * 0.75 - 0.011;
    struct Aleta { float B, H; double dx, esperado; const char* cuando; };
    const Aleta aletas[] = {
        {0.0f, 1.0f, -0.6, 1.0 - sombra * 1.003, "sun on the fin's side, fin as tall as the window"},
        {0.0f, 1.0f, 0.6, 1.0, "sun on the other side: no shadow"},
        {0.2f, 0.6f, -0.6, 1.0 - sombra * 0.603, "fin 0.6 m tall, its top 0.2 m below the window's"},
    };
    for (const Aleta& a : aletas)
        EXPECT_NEAR(SoleadaNorte(RegistroAletaDerecha(0.5f, a.B, a.H), a.dx, 0.8, 0.0), a.esperado, 2e-3) << a.cuando;

    // The overhang's angle is the window reader's: 90 horizontal, 0 lying
    // flat on the wall above the window, 120 drooping 30° below horizontal.
    // A 1 m x 1 m window, overhang 0.5 m deep at the top edge, sun with
    // cy/cz = 0.75 in the window's normal plane.
    struct Angulo { float grados; double esperado; };
    const Angulo angulos[] = {
        {90.0f, 1.0 - (0.5 * 0.75 - 0.001)},
        {0.0f, 1.0},
        {120.0f, 1.0 - (0.5 * 0.5 + 0.5 * std::sin(60 * kGrad) * 0.75 - 0.001)},
    };
    for (const Angulo& a : angulos) {
        std::vector<float> r = RegistroVoladizo(1.0f, 1.0f, 0.5f, 0.0f, 50.0f);
        r[Mattrix::kVoladizoAngulo] = a.grados;
        EXPECT_NEAR(SoleadaNorte(r, 0.0, 0.8, 0.6), a.esperado, 1e-3) << a.grados;
    }
}

TEST(AlerosVentana, VistasDelCieloYDelSueloQueDejanLosAleros) {
    // A long horizontal overhang hides the share of the sky that crossed
    // strings give, and none of the ground.
    struct Caso { float H, D, B; };
    for (const Caso& c : {Caso{3.0f, 0.6f, 0.0f}, Caso{1.4f, 0.8f, 0.3f}, Caso{1.0f, 1.5f, 0.1f}}) {
        std::vector<float> r = RegistroVoladizo(2.0f, c.H, c.D, c.B, 100.0f);
        Mattrix::AjustarRegistro(r.data());
        float g[19], cielo = 0, suelo = 0;
        Mattrix::GeometriaDeRegistro(r.data(), g);
        Mattrix::VistasAleros(g, Vector3(0, 1, 0), cielo, suelo);
        EXPECT_NEAR(cielo, 1.0 - VistaVoladizoLargo(c.H, c.D, c.B) / 0.5, 0.01) << c.H << " " << c.D << " " << c.B;
        EXPECT_NEAR(suelo, 1.0f, 1e-6);
    }
    // The four reveals of a setback hide as much of the sky as of the ground;
    // without devices nothing is hidden.
    std::vector<float> r = RegistroVoladizo(1.2f, 1.2f, 0.0f, 0.0f, 0.0f, 0.2f);
    Mattrix::AjustarRegistro(r.data());
    float g[19], cielo = 0, suelo = 0;
    Mattrix::GeometriaDeRegistro(r.data(), g);
    Mattrix::VistasAleros(g, Vector3(0, 1, 0), cielo, suelo);
    EXPECT_LT(cielo, 0.9f);
    EXPECT_NEAR(cielo, suelo, 1e-3);
    std::vector<float> nada = RegistroVoladizo(1.2f, 1.2f, 0.0f);
    Mattrix::GeometriaDeRegistro(nada.data(), g);
    Mattrix::VistasAleros(g, Vector3(0, 1, 0), cielo, suelo);
    EXPECT_EQ(cielo, 1.0f);
    EXPECT_EQ(suelo, 1.0f);
}

TEST(ExcitacionCielo, AlerosDeLaVentanaSinHorizonte) {
    // Without a skyline the element table holds no factors: the window's own
    // overhang is traced at the hour's sun and hides its share of the sky.
    // Sun due north at 45°: the shadow's edge 0.6 m below the overhang.
    VentanaNorte v;
    v.e.CrearTabla();
    v.ex.CalcularElemento(0, 0, 90.0f, 0, true);
    const SeriesExcitacion& s = v.ex.Actual();
    EXPECT_NEAR(s.directa[10], 400.0 * (1.0 - (0.6 - 0.001) / 3.0), 0.05);
    EXPECT_NEAR(s.ventanaDirectaSinSombra[10], 400.0f, 0.05f);
    const double cielo = 1.0 - VistaVoladizoLargo(3.0, 0.6, 0.0) / 0.5;
    EXPECT_NEAR(s.difusa[10], 0.5 * cielo * 100 + 0.5 * 0.2 * 500, 0.5);
    // With the table's factors (a skyline case) they stand for the devices.
    VentanaNorte w;
    TablaElementos& t = w.e.CrearTabla();
    t.conFactoresSombra = true;
    t.filasConFactores[1] = 1;
    for (int m = 0; m < 12; ++m) {
        t.factorMensual1[1][0][size_t(m)] = 1.0f;
        t.factorMensual2[1][0][size_t(m)] = 0.7f;
    }
    t.factorHorizonte[1][0] = t.relacionObstaculo1[1][0] = 1.0f;
    t.factorObstaculo3[1][0] = t.relacionObstaculo2[1][0] = 1.0f;
    w.ex.CalcularElemento(0, 0, 90.0f, 0, true);
    EXPECT_NEAR(w.ex.Actual().directa[10], 400.0 * 0.7, 0.05);
    EXPECT_NEAR(w.ex.Actual().difusa[10], 0.5 * 100 + 0.5 * 0.2 * 500, 1e-3);
}

TEST(ExcitacionCielo, HazDelAnoBajoUnAleroComoElAnguloDePerfil) {
    // A year of the zone C weather on a north window 3 m x 1.4 m under an
    // overhang 0.8 m deep, 0.3 m above it, reaching far past its sides: each
    // hour's sunlit share is 1 − (0.8·tan(profile) − 0.3)/1.4, the profile
    // angle's tangent being cy/cz of the sun in the window's frame. Month by
    // month the beam that reaches the window is the weather's beam on it
    // weighted by that share.
    EntornoCalculo e(8760, 1);
    Excitacion& ex = e.CrearExcitacion(true, std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
    std::vector<std::vector<float>> r = {RegistroVoladizo(3.0f, 1.4f, 0.8f, 0.3f, 50.0f)};
    std::vector<std::unique_ptr<PoliArea>> p;
    p.push_back(Rectangulo(0, 90, 3.0f, 1.4f));
    PonerLista(e, std::move(p), {0}, r);
    e.CrearTabla();
    ex.CalcularElemento(0, 0, 90.0f, 0, true);
    const SeriesExcitacion& s = ex.Actual();
    double engine[12] = {}, mano[12] = {}, libre[12] = {};
    int h = 0, d = 0, m = 0;
    for (size_t k = 0; k < 8760; ++k) {
        gGlobal1->HoraDiaMes(int(k), h, d, m);
        const double sinSombra = s.ventanaDirectaSinSombra[k];
        if (sinSombra <= 0.0) continue;
        const Vector3 sol = Sol(ex.azimutSolar[k], 90.0 - ex.cenitSolar[k]);
        const double soleada = std::clamp(1.0 - (0.8 * sol.z / sol.y - 0.3 - 0.001) / 1.4, 0.0, 1.0);
        engine[m] += s.directa[k];
        mano[m] += soleada * sinSombra;
        libre[m] += sinSombra;
    }
    for (int i = 0; i < 12; ++i) {
        ASSERT_GT(libre[i], 0.0) << i;
        EXPECT_NEAR(engine[i] / libre[i], mano[i] / libre[i], 2e-3) << "month " << i + 1;
    }
    // Summer (December, January) almost all in the shade, winter (June)
    // almost all in the sun.
    EXPECT_LT(engine[0] / libre[0], 0.15);
    EXPECT_GT(engine[5] / libre[5], 0.85);
}
