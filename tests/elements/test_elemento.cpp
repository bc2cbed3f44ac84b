// The element interface's base bodies and the services every element shares:
// sides and films, face copies and orientation, per-zone records, thermal
// bridges and the heat-balance boundary store.
#include <gtest/gtest.h>

#include <cmath>

#include "ElementoPrueba.h"
#include "EntornoCalculo.h"
#include "Fatal.h"

namespace {

// An element that keeps every base body of the interface.
class ElementoBase : public Elemento {
public:
    ElementoBase() {
        nombre = "base";
        CrearLados(2);
        codigos[0] = 3;
        codigos[1] = -1;
        areas[0] = areas[1] = 12.0f;
        CrearCoeficientesPelicula();
    }
    ~ElementoBase() override { LiberarLados(); }
};

}  // namespace

TEST(Elemento, BaseSlotsAreNeutral) {
    EntornoCalculo e(48, 2);
    ElementoBase b;
    // Shading factors of a non-window are 1; panel answers 0.
    const float x[4] = {1, 2, 3, 4}, d[4] = {5, 6, 7, 8};
    float tabla[8][12] = {};
    EXPECT_EQ(b.FactorSombraCorrelacion(-23.45f), 1.0f);
    EXPECT_EQ(b.FactorSombraPonderado1(x, d, tabla, tabla), 1.0f);
    EXPECT_EQ(b.FactorSombraTabulado1(x, d, tabla, tabla), 1.0f);
    EXPECT_EQ(b.FactorSombraPonderado2(x, d, tabla, tabla), 1.0f);
    EXPECT_EQ(b.FactorSombraTabulado2(x, d, tabla, tabla), 1.0f);
    EXPECT_EQ(b.SombraVoladizoMedia(x, d, x, d), 1.0f);
    EXPECT_EQ(b.SombraVoladizoPunto(1, 2, 30), 1.0f);
    for (float v : {b.SombraObstaculo1Media(x, d), b.SombraObstaculo2Media(x, d), b.SombraHorizonteMedia(x, d),
                    b.SombraObstaculo3Media(x, d), b.SombraObstaculo1Punto(10), b.SombraObstaculo2Punto(10),
                    b.SombraHorizontePunto(10), b.SombraObstaculo3Punto(10)})
        EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(b.CoeficienteInfiltracion(), 0.0f);
    EXPECT_EQ(b.CoeficienteFlujo(0, 1), 0.0f);
    EXPECT_EQ(b.FlujoHistoria(0), 0.0f);
    EXPECT_EQ(b.CaudalAgua(), 0.0f);
    EXPECT_EQ(b.TemperaturaAguaSalida(), 0.0f);
    EXPECT_EQ(b.ElementoAlimentacion(), 0);
    EXPECT_EQ(b.Numero(), 0);
    // ValorCapa writes 0; the value slots write nothing.
    float capa = 7.0f;
    b.ValorCapa(0, &capa);
    EXPECT_EQ(capa, 0.0f);
    float v = -3.0f;
    b.MasaSuperficial(&v);
    b.FactorSolarVerano(&v);
    b.FactorSolar(&v);
    b.TransmitanciaSolar(&v);
    b.AbsortanciaExterior(&v);
    b.AbsortanciaInterior(&v);
    b.ValorAuxiliar(0, &v);
    b.ConductanciaArea(&v);
    b.TransmitanciaArea(&v, 25, 7.7f);
    b.TransmitanciaAreaConstructiva(&v, 25, 7.7f);
    b.GananciaSolarTransmitida(&v);
    EXPECT_EQ(v, -3.0f);
    // No class answers slot 5: the caller's outputs stay as set.
    float s[6] = {1, 2, 3, 4, 5, 6};
    b.GananciasVentanaHora(0, -1, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s[i], float(i + 1));
    // The hourly questions of the base write nothing either.
    float aire = -9, rad = -9, dir = -9, dif = -9, ang = -9;
    b.TemperaturasContorno(0, -1, &aire, &rad);
    b.ExcitacionSolar(0, -1, &dir, &dif, &ang);
    EXPECT_EQ(aire, -9.0f);
    EXPECT_EQ(dir, -9.0f);
}

TEST(Elemento, SidesAndFilmsComeFromTheDefaults) {
    EntornoCalculo e(48, 3);
    const ValoresPorDefecto& d = *e.defectos;
    struct Caso { int32_t c0, c1, ladosZona; };
    for (Caso c : {Caso{2, -1, 1}, Caso{-1, -3, 2}, Caso{4, 5, 0}}) {
        ElementoPrueba p("p", c.c0, c.c1);
        EXPECT_EQ(p.numeroLados, 2);
        EXPECT_EQ(p.numeroLadosZona, c.ladosZona);
        ASSERT_EQ(p.hcInt.size(), size_t(c.ladosZona));
        ASSERT_EQ(p.hcExt.size(), 48u);
        EXPECT_EQ(p.hcExt[47], d.HCEXT);
        EXPECT_EQ(p.hrExt[0], d.HREXT);
        for (int32_t l = 0; l < c.ladosZona; ++l) {
            EXPECT_EQ(p.hcInt[size_t(l)][30], d.HCINT);
            EXPECT_EQ(p.hrInt[size_t(l)][30], d.HRINT);
        }
        EXPECT_EQ(p.absortanciaExterior, d.ABS_CORTA);
        EXPECT_EQ(p.absortanciaInterior, d.ABS_CORTA);
        EXPECT_EQ(p.emisividadExterior, d.EMISIVIDAD);
        EXPECT_EQ(p.emisividadInterior, d.EMISIVIDAD);
        EXPECT_EQ(p.registrosZona.size(), 3u);
        EXPECT_EQ(p.subtipo, "none");
        EXPECT_EQ(p.inclinacionExcitacion, 0.0f);
        EXPECT_EQ(p.sectorExcitacion, 0);
        EXPECT_EQ(p.bandaInferior, 0.0f);
        EXPECT_EQ(p.bandaSuperior, 3.0f);
        EXPECT_EQ(p.funcionConveccionExterior, -1);
        EXPECT_TRUE(p.temperaturaSalidaTrombe.empty());
        for (float g : p.gananciaConduccion) ASSERT_EQ(g, 0.0f);
    }
    ElementoPrueba t("trombe", 0, -1, 10.0f, "none", true);
    EXPECT_EQ(t.temperaturaSalidaTrombe.size(), 48u);
    EXPECT_EQ(t.fraccionCaudalTrombe.size(), 48u);
    t.LiberarLados();
    EXPECT_TRUE(t.codigos.empty());
    EXPECT_TRUE(t.hcExt.empty());
    EXPECT_TRUE(t.temperaturaSalidaTrombe.empty());
}

TEST(Elemento, OrientationOfANormal) {
    struct Caso { float nx, ny, nz, tilt, azimut; };
    const float r = std::sqrt(0.5f);
    const Caso casos[] = {
        {1, 0, 0, 90, 90},    {0, 1, 0, 90, 0},     {0, -1, 0, 90, 180}, {-1, 0, 0, 90, 270},
        {0, 0, 1, 0, 0},      // a roof: tilt 0, azimuth 0
        {0, 0, -1, 180, 0},   // facing down
        {r, -r, 0, 90, 135},  {-r, r, 0, 90, 315},
        {0, -r, r, 45, 180},  {0, r, -r, 135, 0},
    };
    for (const Caso& c : casos) {
        float t = -1, a = -1;
        Elemento::OrientacionNormal(c.nx, c.ny, c.nz, t, a);
        EXPECT_NEAR(t, c.tilt, 1e-3) << c.nx << " " << c.ny << " " << c.nz;
        EXPECT_NEAR(a, c.azimut, 1e-3) << c.nx << " " << c.ny << " " << c.nz;
    }
}

TEST(Elemento, FaceCopiesAreTheElementsOwn) {
    EntornoCalculo e(24, 1);
    ElementoPrueba p("muro", 0, -1);
    auto exterior = Rectangulo(90, 90, 4, 2.5f);
    auto interior = Rectangulo(270, 90, 4, 2.5f);
    p.CopiarPoligonosCara1(*exterior, *interior);
    p.CopiarPoligonosCara2(*interior, *exterior);
    EXPECT_EQ(p.numeroVertices, 4);
    // Changing the building's polygons afterwards does not move the element's.
    exterior->contornos[0]->vertices[1]->x = 99.0f;
    EXPECT_NEAR(p.poligonos[0]->Area(), 10.0, 1e-4);
    float t = 0, a = 0;
    p.Orientacion(t, a);
    EXPECT_NEAR(t, 90.0f, 1e-3);
    EXPECT_NEAR(a, 90.0f, 1e-3);
    Vector3 n;
    p.poligonos[2]->Normal(n);
    EXPECT_NEAR(n.x, -1.0f, 1e-5);

    // A pair whose faces differ in vertex count would read past the smaller one.
    auto triangulo = std::make_unique<PoliArea>(1);
    auto* c = new PLinea(3);
    c->vertices[0] = new Point3(0, 0, 0);
    c->vertices[1] = new Point3(1, 0, 0);
    c->vertices[2] = new Point3(0, 1, 0);
    triangulo->contornos[0] = c;
    EXPECT_EQ(MensajeFatal([&] { p.CopiarPoligonosCara1(*exterior, *triangulo); }),
              "Las dos caras del elemento muro tienen distinto n\xFAmero de v\xE9rtices");
}

TEST(Elemento, PerZoneRecordsAreAddressedByZoneCode) {
    EntornoCalculo e(24, 3);
    ElementoPrueba p("muro", -1, -3);
    p.PonerDistribucionSolar(-3, 0, 0.25f);
    p.PonerDistribucionSolar(-1, 1, 0.75f);
    float v = 0;
    p.DistribucionSolar(-3, 0, &v);
    EXPECT_EQ(v, 0.25f);
    EXPECT_EQ(p.registrosZona[2][0], 0.25f);
    EXPECT_EQ(p.registrosZona[0][1], 0.75f);
    p.DistribucionSolar(-2, 0, &v);
    EXPECT_EQ(v, 0.0f);
    EXPECT_NE(MensajeFatal([&] { p.PonerDistribucionSolar(-4, 0, 1.0f); }), "<sin error>");
    EXPECT_NE(MensajeFatal([&] { p.PonerDistribucionSolar(2, 0, 1.0f); }), "<sin error>");
    EXPECT_NE(MensajeFatal([&] { p.DistribucionSolar(-1, 2, &v); }), "<sin error>");
}

TEST(Elemento, ThermalBridgesAccumulateLengthWeightedMeans) {
    EntornoCalculo e(4, 1);
    e.defectos->puentesTermicos.assign(2, PuenteTermicoDefecto{});
    e.defectos->puentesTermicos[0].TTL = 0.4f;
    e.defectos->puentesTermicos[0].FRSI = 0.7f;
    e.defectos->puentesTermicos[1].TTL = 0.9f;
    ElementoPrueba p("muro", 0, -1, 8.0f);
    ASSERT_EQ(p.numeroTerminos, 3);
    EXPECT_EQ(p.coeficientesTermino[0], 0.4f);
    EXPECT_EQ(p.segundosTermino[0], 0.7f);
    EXPECT_EQ(p.coeficientesTermino[2], 0.0f);
    EXPECT_EQ(p.segundosTermino[2], 1.0f);
    // No bridge yet: S = 0.
    EXPECT_EQ(p.SumaTerminosAdicionales(), 0.0f);

    p.AnadirPuenteTermico(1, 0.5f, 0.8f, 2.0f, 1.0f);
    p.AnadirPuenteTermico(1, 0.5f, 0.8f, 3.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.coeficientesTermino[1], 0.5f);
    EXPECT_FLOAT_EQ(p.pesosTermino[1], 5.0f);
    EXPECT_FLOAT_EQ(p.segundosTermino[1], 0.8f);
    // A second psi with a factor: mean of 0.5 over 5 m and 0.25 x 2 over 5 m.
    p.AnadirPuenteTermico(1, 0.25f, 0.6f, 5.0f, 2.0f);
    EXPECT_FLOAT_EQ(p.coeficientesTermino[1], 0.5f);
    EXPECT_FLOAT_EQ(p.pesosTermino[1], 10.0f);
    EXPECT_FLOAT_EQ(p.SumaTerminosAdicionales(), 5.0f);
    // Outside the types: only the last term lengthens, S unchanged.
    p.AnadirPuenteTermico(-1, 3.0f, 0.5f, 4.0f, 1.0f);
    p.AnadirPuenteTermico(7, 3.0f, 0.5f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.pesosTermino[2], 5.0f);
    EXPECT_FLOAT_EQ(p.coeficientesTermino[2], 0.0f);
    EXPECT_FLOAT_EQ(p.SumaTerminosAdicionales(), 5.0f);
    p.EscalarPuenteTermico(1, 0.5f);
    EXPECT_FLOAT_EQ(p.SumaTerminosAdicionales(), 2.5f);
    EXPECT_NE(MensajeFatal([&] { p.EscalarPuenteTermico(3, 2.0f); }), "<sin error>");
}

TEST(Elemento, AdditionalTermsGainFromEquivalentTemperatures) {
    EntornoCalculo e(4, 1);
    e.defectos->puentesTermicos.assign(1, PuenteTermicoDefecto{});
    ElementoPrueba p("muro", 0, -1, 8.0f);
    p.absortanciaExterior = 0.6f;
    p.absortanciaInterior = 0.3f;
    const int n = 4;
    // Side A: 200 + 100 W/m² on α 0.6, air 5, radiant -5, films 20 + 5;
    // side B: 50 W/m² on α 0.3, air and radiant 20, films 2.5 + 5.
    std::vector<float> dA(n, 200), fA(n, 100), aA(n, 0), taA(n, 5), trA(n, -5), hcA(n, 20), hrA(n, 5);
    std::vector<float> dB(n, 50), fB(n, 0), aB(n, 0), taB(n, 20), trB(n, 20), hcB(n, 2.5f), hrB(n, 5);
    ConjuntoExcitacion A{dA.data(), fA.data(), aA.data(), taA.data(), trA.data(), hcA.data(), hrA.data(), nullptr};
    ConjuntoExcitacion B{dB.data(), fB.data(), aB.data(), taB.data(), trB.data(), hcB.data(), hrB.data(), nullptr};
    const float teqA = 300 * 0.6f / 25 + (5 * -5 + 20 * 5) / 25.0f;  // 10.2
    const float teqB = 50 * 0.3f / 7.5f + 20.0f;                       // 22
    EXPECT_FLOAT_EQ(Elemento::TemperaturaEquivalente(200, 100, 5, -5, 20, 5, 0.6f), teqA);

    // Without bridges nothing is gained and the face fluxes stay.
    std::vector<float> qa(n, 1.0f), qb(n, 2.0f);
    p.GananciaTerminosAdicionales(n, -1, A, B);
    p.FlujoTerminosAdicionales(n, -1, A, B, qa.data(), qb.data());
    for (int h = 0; h < n; ++h) {
        EXPECT_EQ(p.gananciaAdicional[size_t(h)], 0.0f);
        EXPECT_EQ(qa[size_t(h)], 1.0f);
        EXPECT_EQ(qb[size_t(h)], 2.0f);
    }
    p.AnadirPuenteTermico(0, 0.4f, 0.7f, 10.0f, 1.0f);  // S = 4 W/K
    p.GananciaTerminosAdicionales(n, -1, A, B);
    p.FlujoTerminosAdicionales(n, -1, A, B, qa.data(), qb.data());
    const float q = (teqA - teqB) * 4.0f / 8.0f;
    for (int h = 0; h < n; ++h) {
        EXPECT_NEAR(p.gananciaAdicional[size_t(h)], q, 1e-5);
        EXPECT_NEAR(qa[size_t(h)], 1.0f - q, 1e-5);
        EXPECT_NEAR(qb[size_t(h)], 2.0f + q, 1e-5);
    }
    p.GananciaTerminosAdicionalesHora(2, -1, 0, 0, 0, 30, 30, 20, 5, 0, 0, 0, 20, 20, 2.5f, 5);
    EXPECT_NEAR(p.gananciaAdicional[2], (30.0f - 20.0f) * 4.0f / 8.0f, 1e-5);

    // Side-0 area 0: fluxes zeroed, and nothing divided by it.
    p.areas[0] = 0.0f;
    p.FlujoTerminosAdicionales(n, -1, A, B, qa.data(), qb.data());
    p.GananciaTerminosAdicionales(n, -1, A, B);
    for (int h = 0; h < n; ++h) {
        EXPECT_EQ(qa[size_t(h)], 0.0f);
        EXPECT_EQ(qb[size_t(h)], 0.0f);
        EXPECT_EQ(p.gananciaAdicional[size_t(h)], 0.0f);
    }
}

TEST(Elemento, BoundaryStoreKeepsTwoLevelsAndInterpolates) {
    EntornoCalculo e(24, 1);
    ElementoPrueba p("muro", 0, -1);
    float v0[17], v1[17];
    for (int j = 0; j < 17; ++j) {
        v0[j] = float(j);
        v1[j] = float(100 + j);
    }
    // The twelfth value passed (index 11) is not kept: b11 is the 13th.
    p.GuardarContorno(0, 0, 5, v0, 20.0f);
    EXPECT_FLOAT_EQ(p.contorno[0][10], 10.0f);
    EXPECT_FLOAT_EQ(p.contorno[0][11], 12.0f);
    EXPECT_FLOAT_EQ(p.contorno[0][15], 16.0f);
    EXPECT_FLOAT_EQ(p.cargaConduccion[5], (20.0f - 12.0f) * 3.0f);
    p.GuardarContorno(1, 0, -1, v1, 0.0f);
    p.GuardarContorno(1, 2, 5, v1, 120.0f);  // mode > 0 adds the flux of level 1
    EXPECT_FLOAT_EQ(p.cargaConduccion[5], 24.0f + (120.0f - 112.0f) * 103.0f);
    p.GuardarContorno(0, -1, 5, v1, 0.0f);  // negative mode: nothing
    EXPECT_FLOAT_EQ(p.contorno[0][0], 0.0f);
    float out[16];
    p.InterpolarContorno(0.0f, out);
    EXPECT_FLOAT_EQ(out[4], 4.0f);
    p.InterpolarContorno(1.0f, out);
    EXPECT_FLOAT_EQ(out[4], 104.0f);
    p.InterpolarContorno(0.25f, out);
    EXPECT_FLOAT_EQ(out[12], 0.75f * 13 + 0.25f * 113);
    EXPECT_FLOAT_EQ(p.InterpolarValorContorno(0.5f), 53.0f);
}
