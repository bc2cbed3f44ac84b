// The exterior excitation on the element-table path of a normal run: incident
// radiation checked by hand against the sun's position at a southern site,
// sky-view rules, films, element-table factors, caching and selection.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "ElementoPrueba.h"
#include "CodificadorClima.h"
#include "EntornoCalculo.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "Possol.h"

namespace {

constexpr float kLatitud = -34.83f;  // Montevideo
constexpr double kGrad = M_PI / 180.0;

// One clear-sky hour: the sun's position from the solar-position routine,
// beam and diffuse on the horizontal.
struct HoraSol {
    int32_t mes, dia;
    float hora;  // apparent solar time
    float directa, difusa;
    int32_t k = 0;  // run hour that receives it
    float acimut = 0, altura = 0;
};

// Fills the run hours of the given clear-sky hours; every other hour is night
// at 10 °C with a sky at 0 °C.
void PonerClima(Excitacion& ex, std::vector<HoraSol>& horas) {
    std::fill(ex.temperaturaSeca.begin(), ex.temperaturaSeca.end(), 10.0f);
    std::fill(ex.temperaturaCielo.begin(), ex.temperaturaCielo.end(), 0.0f);
    std::fill(ex.cenitSolar.begin(), ex.cenitSolar.end(), 90.0f);
    std::fill(ex.humedad.begin(), ex.humedad.end(), 0.008f);
    possol sol;
    for (HoraSol& h : horas) {
        float cenit = 0;
        sol.PosicionSol(kLatitud, h.mes, h.dia, h.hora, h.acimut, h.altura, cenit);
        h.k = (possol::DiaDelAno(h.mes, h.dia) - 1) * 24 + static_cast<int32_t>(h.hora);
        const size_t i = static_cast<size_t>(h.k);
        ex.azimutSolar[i] = h.acimut;
        ex.cenitSolar[i] = cenit;
        ex.directaHorizontal[i] = h.directa;
        ex.difusaHorizontal[i] = h.difusa;
        ex.temperaturaSeca[i] = 20.0f;
        ex.temperaturaCielo[i] = 5.0f;
    }
}

std::vector<HoraSol> HorasDespejadas() {
    return {
        {6, 21, 12.5f, 480, 90},  // winter noon: the sun stands in the north
        {12, 21, 7.5f, 420, 100},  // summer morning: the sun stands south of east
        {12, 21, 17.5f, 430, 95},
        {3, 21, 10.5f, 610, 120},
        {9, 23, 14.5f, 590, 115},
    };
}

// cos(incidence) by the textbook relation for a surface of tilt t and
// azimuth γ from south (west positive), sun at altitude a and azimuth ψ.
double CosenoIncidencia(double a, double psi, double t, double gamma) {
    a *= kGrad;
    psi *= kGrad;
    t *= kGrad;
    gamma *= kGrad;
    return std::sin(a) * std::cos(t) + std::cos(a) * std::sin(t) * std::cos(psi - gamma);
}

// An element facing the given compass azimuth and tilt, with its polygons.
std::unique_ptr<ElementoPrueba> ElementoOrientado(int32_t c0, int32_t c1, float azimut, float inclinacion) {
    auto e = std::make_unique<ElementoPrueba>("e" + std::to_string(c0), c0, c1);
    auto p = Rectangulo(azimut, inclinacion);
    e->CopiarPoligonosCara1(*p, *p);
    return e;
}

}  // namespace

TEST(Excitacion, BeamOnFacadesAndRoofByHand) {
    EntornoCalculo e(8760, 1);
    Excitacion& ex = e.CrearExcitacion();
    struct Cara { const char* nombre; float azimut, inclinacion; };
    const Cara caras[] = {{"sur", 180, 90}, {"norte", 0, 90}, {"este", 90, 90}, {"oeste", 270, 90}, {"cubierta", 0, 0}};
    std::vector<std::unique_ptr<ElementoPrueba>> elementos;
    for (const Cara& c : caras) {
        int32_t i = e.AnadirSuperficie(c.azimut, c.inclinacion);
        elementos.push_back(ElementoOrientado(i, -1, c.azimut, c.inclinacion));
        e.edificio.elementos.push_back(elementos.back().get());
    }
    e.CrearTabla();  // a normal run without a skyline: the table holds no factors
    std::vector<HoraSol> horas = HorasDespejadas();
    PonerClima(ex, horas);
    ex.CalcularExcitaciones(true);
    const float rho = e.defectos->GROUND_REFLECTANCE;

    int soleadasSur = 0, soleadasNorte = 0;
    for (size_t c = 0; c < std::size(caras); ++c) {
        ex.SeleccionarSuperficie(int32_t(c));
        const SeriesExcitacion& s = ex.Actual();
        for (const HoraSol& h : horas) {
            const size_t k = size_t(h.k);
            const double cosTheta =
                CosenoIncidencia(h.altura, h.acimut, caras[c].inclinacion, caras[c].azimut - 180.0);
            const double esperada = cosTheta > 0 ? h.directa * cosTheta / std::sin(h.altura * kGrad) : 0.0;
            SCOPED_TRACE(std::string(caras[c].nombre) + " hora " + std::to_string(h.k));
            EXPECT_NEAR(s.directa[k], esperada, 1e-3 * h.directa);
            EXPECT_NEAR(s.angulo[k], cosTheta > 0 ? std::acos(cosTheta) / kGrad : 0.0, 0.05);
            const double fs = caras[c].inclinacion == 0 ? 1.0 : 0.5;
            EXPECT_NEAR(s.difusa[k], fs * h.difusa + (1 - fs) * rho * (h.difusa + h.directa), 1e-3);
            EXPECT_NEAR(s.total[k], s.directa[k] + s.difusa[k], 1e-3);
            if (c == 0 && s.directa[k] > 0) ++soleadasSur;
            if (c == 1 && s.directa[k] > 0) ++soleadasNorte;
        }
    }
    // The roof takes the whole beam on the horizontal.
    ex.SeleccionarSuperficie(4);
    for (const HoraSol& h : horas) EXPECT_NEAR(ex.Actual().directa[size_t(h.k)], h.directa, 1e-2);
    // Winter noon: sun on the north facade only.
    ex.SeleccionarSuperficie(1);
    EXPECT_GT(ex.Actual().directa[size_t(horas[0].k)], horas[0].directa);  // low sun: more than on the roof
    ex.SeleccionarSuperficie(0);
    EXPECT_EQ(ex.Actual().directa[size_t(horas[0].k)], 0.0f);
    // A summer morning sun stands south of east: the south facade sees it.
    EXPECT_GT(ex.Actual().directa[size_t(horas[1].k)], 0.0f);
    EXPECT_GT(soleadasNorte, soleadasSur);
}

TEST(Excitacion, VerticalOfSectorMinusOneOnTheTablePath) {
    // The table path's own case: base sky factor 0.5 is both the sky-view
    // factor and the sunlit fraction of every sunlit hour.
    EntornoCalculo e(8760, 1);
    Excitacion& ex = e.CrearExcitacion();
    const int32_t i = e.AnadirSuperficie(0, 90);
    std::vector<HoraSol> horas = HorasDespejadas();
    PonerClima(ex, horas);
    ex.CalcularElemento(i, 0, 90.0f, -1, true);
    EXPECT_FLOAT_EQ(ex.factorCielo, 0.5f);
    const SeriesExcitacion& s = ex.Actual();
    const float rho = e.defectos->GROUND_REFLECTANCE;
    for (const HoraSol& h : horas) {
        const size_t k = size_t(h.k);
        const double c = CosenoIncidencia(h.altura, h.acimut, 90, -180);
        const double rb = c > 0 ? c / std::sin(h.altura * kGrad) : 0.0;
        EXPECT_NEAR(s.directa[k], 0.5 * rb * h.directa, 1e-3 * h.directa);
        EXPECT_NEAR(s.difusa[k], 0.5 * h.difusa + 0.5 * rho * (h.difusa + h.directa), 1e-3);
    }
}

TEST(Excitacion, SkyViewFactorsOfTheTiltOnTheTablePath) {
    EntornoCalculo e(48, 1);
    Excitacion& ex = e.CrearExcitacion();
    e.defectos->GROUND_REFLECTANCE = 0.2f;
    // Hour 10: sun up, beam 400, diffuse 100 on the horizontal.
    ex.cenitSolar.assign(48, 90.0f);
    ex.cenitSolar[10] = 40.0f;
    ex.azimutSolar[10] = 20.0f;
    ex.directaHorizontal[10] = 400.0f;
    ex.difusaHorizontal[10] = 100.0f;
    struct Caso { float tilt, cielo, suelo; bool ventana; };
    const Caso casos[] = {
        {0, 1, 0, false},      {60, 1, 0, false},     {60.5f, 0.5f, 0.5f, false}, {90, 0.5f, 0.5f, false},
        {119.5f, 0.5f, 0.5f, false}, {120, 0, 1, false}, {180, 0, 1, false},
        {60, 1, 0, true},      {90, 0.5f, 0.5f, true}, {120, 0, 1, true},
    };
    for (const Caso& c : casos) {
        const int32_t i = e.AnadirSuperficie(180, c.tilt, c.ventana);
        EXPECT_EQ(Excitacion::FactorCieloBase(c.tilt), c.cielo);
        EXPECT_EQ(Excitacion::FactorSueloBase(c.tilt), c.suelo);
        ex.CalcularElemento(i, 0, c.tilt, -1, true);
        const SeriesExcitacion& s = ex.Actual();
        EXPECT_EQ(s.esVentana, c.ventana);
        EXPECT_NEAR(s.difusa[10], c.cielo * 100.0f + c.suelo * 0.2f * 500.0f, 1e-3) << c.tilt;
        if (c.ventana) {
            // The window's own series: unshaded beam and the two diffuse variants.
            EXPECT_GE(s.ventanaDirectaSinSombra[10], s.ventanaDirectaConSombras[10]);
            EXPECT_NEAR(s.ventanaDifusaSombras[10], c.cielo * 100.0f + (1 - c.cielo) * 0.2f * 500.0f, 1e-3);
            EXPECT_NEAR(s.ventanaDifusaAleros[10], 100.0f, 1e-3);  // overhang ratio 1 on this path
        } else {
            EXPECT_TRUE(s.ventanaDirectaSinSombra.empty());
        }
    }
}

TEST(Excitacion, LongWaveFilmAndSkyTemperature) {
    EntornoCalculo e(24, 1);
    Excitacion& ex = e.CrearExcitacion();
    const int32_t i = e.AnadirSuperficie(0, 90);
    const int32_t r = e.AnadirSuperficie(0, 0);
    e.defectos->EMISIVIDAD = 0.9f;
    e.defectos->HREXT_DADO = 'N';
    for (int h = 0; h < 24; ++h) {
        ex.temperaturaSeca[size_t(h)] = h < 12 ? 10.0f : 10.0f;
        ex.temperaturaCielo[size_t(h)] = h < 12 ? 10.0f : -10.0f;
        ex.cenitSolar[size_t(h)] = 90.0f;
    }
    ex.CalcularElemento(i, 0, 90.0f, 0, true);
    const SeriesExcitacion& s = ex.Actual();
    // 4σεT³ at 10 °C: 4 x 5.67e-8 x 0.9 x 283.15³.
    EXPECT_NEAR(s.hr[0], 4.634f, 0.001f);
    EXPECT_NEAR(s.hr[0], 4 * 5.67e-8 * 0.9 * std::pow(283.15, 3), 1e-4);
    // A vertical wall sees half sky, half surroundings at the air temperature.
    EXPECT_FLOAT_EQ(s.cieloEfectivo[12], 0.0f);
    EXPECT_NEAR(s.hr[12], 4 * 5.67e-8 * 0.9 * std::pow(273.15, 3), 1e-4);
    EXPECT_FLOAT_EQ(s.hc[5], e.defectos->HCEXT);
    EXPECT_FLOAT_EQ(s.temperaturaSeca[12], 10.0f);
    EXPECT_FLOAT_EQ(ex.cieloActual[12], -10.0f);
    // A roof sees the whole sky.
    ex.CalcularElemento(r, 0, 0.0f, -1, true);
    EXPECT_FLOAT_EQ(ex.Actual().cieloEfectivo[12], -10.0f);
    // A film given in the defaults file is used as it stands.
    e.defectos->HREXT_DADO = 'S';
    e.defectos->HREXT = 5.5f;
    const int32_t k = e.AnadirSuperficie(90, 90);
    ex.CalcularElemento(k, 0, 90.0f, 2, true);
    EXPECT_FLOAT_EQ(ex.Actual().hr[3], 5.5f);
}

TEST(Excitacion, SunThresholdsAndIncidence) {
    EntornoCalculo e(8, 1);
    Excitacion& ex = e.CrearExcitacion();
    const int32_t norte = e.AnadirSuperficie(0, 90);
    const int32_t techo = e.AnadirSuperficie(0, 0);
    const float cenit[8] = {88.1f, 88.0f, 30.0f, 0.0f, 90.0f, 90.0f, 90.0f, 90.0f};
    const float acimut[8] = {180, 180, 0, 0, 0, 0, 0, 0};  // 0: sun in the south, behind a north facade
    for (int h = 0; h < 8; ++h) {
        ex.cenitSolar[size_t(h)] = cenit[h];
        ex.azimutSolar[size_t(h)] = acimut[h];
        ex.directaHorizontal[size_t(h)] = 100.0f;
        ex.difusaHorizontal[size_t(h)] = 50.0f;
    }
    ex.CalcularElemento(norte, 0, 90.0f, 0, true);
    const SeriesExcitacion& s = ex.Actual();
    EXPECT_EQ(s.directa[0], 0.0f);  // altitude 1.9°: sun counted down
    EXPECT_EQ(s.angulo[0], 0.0f);
    EXPECT_GT(s.directa[1], 0.0f);  // 2.0°: up
    EXPECT_EQ(s.directa[2], 0.0f);  // behind the surface
    EXPECT_EQ(s.angulo[2], 0.0f);
    EXPECT_GT(s.difusa[2], 0.0f);   // the diffuse is still there
    ex.CalcularElemento(techo, 0, 0.0f, -1, true);
    EXPECT_NEAR(ex.Actual().angulo[3], 0.0f, 1e-4);  // sun along the normal
    EXPECT_NEAR(ex.Actual().directa[3], 100.0f, 1e-3);
}

// The weather gives the sun's azimuth to 0.01° and, on some two hundred
// hours a year, exactly ±90: in the plane of every north and south facade. A
// facade's normal, turned with its floor in single precision, is off by some
// 1e-7 one way or the other depending on where the space stands; neither way
// may light the window, or two identical windows would differ by their
// movable shading. The sun 0.01° off the plane does light the facade it
// faces.
TEST(Excitacion, SunInAFacadePlaneLightsItOnNeitherSide) {
    EntornoCalculo e(4, 1);
    Excitacion& ex = e.CrearExcitacion();
    const float acimut[4] = {-90.0f, 90.0f, -89.99f, -90.01f};  // east, west, just south of east, just north
    for (int h = 0; h < 4; ++h) {
        ex.cenitSolar[size_t(h)] = 60.0f;
        ex.azimutSolar[size_t(h)] = acimut[h];
        ex.directaHorizontal[size_t(h)] = 600.0f;
        ex.difusaHorizontal[size_t(h)] = 100.0f;
    }
    for (float fachada : {0.0f, 180.0f})
        for (float giro : {-1e-5f, 0.0f, 1e-5f}) {
            const int32_t v = e.AnadirSuperficie(fachada + giro, 90.0f, true);
            ex.CalcularElemento(v, 0, 90.0f, fachada == 0.0f ? 0 : 4, true);
            const SeriesExcitacion& s = ex.Actual();
            SCOPED_TRACE("fachada " + std::to_string(fachada) + " girada " + std::to_string(giro));
            for (int h = 0; h < 2; ++h) {
                EXPECT_EQ(s.directa[size_t(h)], 0.0f) << h;
                EXPECT_EQ(s.angulo[size_t(h)], 0.0f) << h;
                EXPECT_EQ(s.ventanaDirectaSinSombra[size_t(h)], 0.0f) << h;
            }
            const size_t lado = fachada == 0.0f ? 3 : 2, otro = 5 - lado;
            EXPECT_GT(s.ventanaDirectaSinSombra[lado], 0.0f);
            EXPECT_NEAR(s.angulo[lado], 89.99f, 0.005f);
            EXPECT_EQ(s.ventanaDirectaSinSombra[otro], 0.0f);
        }
}

namespace {

// An element table with shading factors for two zones under the clear-sky
// hours: zone 0 (row 1, row 0 being the building's) has the monthly beam
// factors f1 (skyline) and f2 (the windows' own devices) on its north facade
// (sector 0); the row of zone 1 is not filled, as a non-habitable zone's.
// `invierno` is the winter noon, hour k, whose beam on a north facade is rb
// times the horizontal's.
struct TablaNorte {
    TablaNorte(float f1, float f2) : ex(e.CrearExcitacion()), t(e.CrearTabla()), horas(HorasDespejadas()) {
        t.conFactoresSombra = true;
        t.filasConFactores[1] = 1;
        for (int m = 0; m < 12; ++m) {
            t.factorMensual1[1][0][size_t(m)] = f1;
            t.factorMensual2[1][0][size_t(m)] = f2;
        }
        PonerClima(ex, horas);
        rho = e.defectos->GROUND_REFLECTANCE;
        k = size_t(horas[0].k);
        rb = CosenoIncidencia(horas[0].altura, horas[0].acimut, 90, -180) / std::sin(horas[0].altura * kGrad);
    }
    EntornoCalculo e{8760, 2};
    Excitacion& ex;
    TablaElementos& t;
    std::vector<HoraSol> horas;
    float rho = 0.0f;
    size_t k = 0;
    double rb = 0.0;
};

}  // namespace

TEST(Excitacion, ElementTableFactorsOfTheZoneRow) {
    TablaNorte n(0.8f, 0.5f);
    EntornoCalculo& e = n.e;
    Excitacion& ex = n.ex;
    TablaElementos& t = n.t;
    t.factorObstaculo3[1][0] = 0.6f;
    t.relacionObstaculo2[1][0] = 0.5f;
    t.factorHorizonte[1][0] = 0.5f;
    t.relacionObstaculo1[1][0] = 0.4f;
    const float rho = n.rho;
    const HoraSol& invierno = n.horas[0];
    const size_t k = n.k;
    const double rb = n.rb;

    // An opaque north facade of zone 0, sector 0: the skyline's 0.8 of the
    // beam; the windows' own devices (0.5) do not shade the wall.
    const int32_t muro = e.AnadirSuperficie(0, 90);
    ex.CalcularElemento(muro, 0, 90.0f, 0, true);
    EXPECT_NEAR(ex.Actual().directa[k], 0.8 * rb * invierno.directa, 1e-3 * invierno.directa);
    EXPECT_NEAR(ex.Actual().difusa[k], 0.5 * invierno.difusa + 0.5 * rho * (invierno.difusa + invierno.directa), 1e-3);
    // A window there: beam x 0.8 x 0.5, the sky diffuse weighted by the sky
    // pair (0.5 x 0.4), the ground's by the ground pair (0.6 x 0.5).
    const int32_t ventana = e.AnadirSuperficie(0, 90, true);
    ex.CalcularElemento(ventana, 0, 90.0f, 0, true);
    EXPECT_NEAR(ex.Actual().directa[k], 0.4 * rb * invierno.directa, 1e-3 * invierno.directa);
    EXPECT_NEAR(ex.Actual().difusa[k], 0.5 * 0.2 * invierno.difusa + 0.5 * 0.3 * rho * (invierno.difusa + invierno.directa),
                1e-3);
    EXPECT_NEAR(ex.Actual().ventanaDirectaSinSombra[k], rb * invierno.directa, 1e-3 * invierno.directa);
    EXPECT_NEAR(ex.Actual().ventanaDirectaConSombras[k], 0.4 * rb * invierno.directa, 1e-3 * invierno.directa);
    // A surface whose far side is no zone has no row, and zone 1's row was
    // not filled: the table's zeros mean nothing there, the sun is whole.
    const int32_t sinZona = e.AnadirSuperficie(0, 90);
    ex.CalcularElemento(sinZona, -6, 90.0f, 0, true);
    EXPECT_NEAR(ex.Actual().directa[k], rb * invierno.directa, 1e-3 * invierno.directa);
    const int32_t noHabitable = e.AnadirSuperficie(0, 90, true);
    ex.CalcularElemento(noHabitable, 1, 90.0f, 0, true);
    EXPECT_NEAR(ex.Actual().directa[k], rb * invierno.directa, 1e-3 * invierno.directa);
    EXPECT_NEAR(ex.Actual().difusa[k], 0.5 * invierno.difusa + 0.5 * rho * (invierno.difusa + invierno.directa), 1e-3);
}

TEST(Excitacion, SunlitFractionShadesTheBeamNotTheSkyView) {
    // A north facade whose monthly beam factors let 0.8 of the sun through:
    // the beam takes 0.8, while the facade keeps seeing half the sky every
    // hour of the year, before and after its sunlit hours. A sky-view factor
    // raised to the sunlit fraction would give the wall the whole sky's
    // long-wave loss and take its ground-reflected diffuse away for good.
    TablaNorte n(0.8f, 1.0f);
    const HoraSol& invierno = n.horas[0];
    const size_t k = n.k;
    const int32_t muro = n.e.AnadirSuperficie(0, 90);
    n.ex.CalcularElemento(muro, 0, 90.0f, 0, true);
    const SeriesExcitacion& s = n.ex.Actual();
    EXPECT_NEAR(s.directa[k], 0.8 * n.rb * invierno.directa, 1e-3 * invierno.directa);
    EXPECT_FLOAT_EQ(n.ex.factorCielo, 0.5f);
    // Sky at 0 °C and air at 10 °C, but 5 °C and 20 °C in the sunlit hours.
    EXPECT_FLOAT_EQ(s.cieloEfectivo[0], 0.5f * 0.0f + 0.5f * 10.0f);
    EXPECT_FLOAT_EQ(s.cieloEfectivo[k], 0.5f * 5.0f + 0.5f * 20.0f);
    EXPECT_FLOAT_EQ(s.cieloEfectivo[8759], 0.5f * 0.0f + 0.5f * 10.0f);
    EXPECT_NEAR(s.difusa[k], 0.5 * invierno.difusa + 0.5 * n.rho * (invierno.difusa + invierno.directa), 1e-3);
}

TEST(Excitacion, ComputesEachSurfaceOnceAndSelects) {
    EntornoCalculo e(8760, 2);
    Excitacion& ex = e.CrearExcitacion();
    for (int i = 0; i < 6; ++i) e.AnadirSuperficie(float(60 * i), 90);
    e.ZonaI(1).incluida = false;
    // (0, zone 1): first code 0 is computed whatever its zone; (3, zone 1): not;
    // (1, zone 0) twice: computed once; (zone 0, 2): first code negative: not.
    struct Def { int32_t c0, c1; float azimut; };
    const Def defs[] = {{0, -2, 0.0f}, {3, -2, 180.0f}, {1, -1, 60.0f}, {1, -1, 60.0f}, {-1, 2, 120.0f}};
    std::vector<std::unique_ptr<ElementoPrueba>> el;
    for (const Def& d : defs) {
        el.push_back(ElementoOrientado(d.c0, d.c1, d.azimut, 90));
        e.edificio.elementos.push_back(el.back().get());
    }
    e.CrearTabla();
    std::vector<HoraSol> horas = HorasDespejadas();
    PonerClima(ex, horas);
    ex.CalcularExcitaciones(true);
    EXPECT_EQ(ex.primerIndice, 0);
    EXPECT_TRUE(ex.Calculada(0));
    EXPECT_TRUE(ex.Calculada(1));
    EXPECT_FALSE(ex.Calculada(2));
    EXPECT_FALSE(ex.Calculada(3));
    EXPECT_FALSE(ex.Calculada(5));
    // The current series belong to no surface.
    EXPECT_FALSE(ex.HayActual());
    EXPECT_NE(MensajeFatal([&] { ex.Actual(); }), "<sin error>");

    // Cached series never change: new weather does not reach them.
    const float antes = ex.Cache(1)->directa[size_t(horas[1].k)];
    std::fill(ex.directaHorizontal.begin(), ex.directaHorizontal.end(), 0.0f);
    ex.SeleccionarSuperficie(1);
    EXPECT_EQ(ex.Actual().directa[size_t(horas[1].k)], antes);
    const SeriesExcitacion* serie1 = &ex.Actual();

    // A surface the run skipped is computed on demand for its element, never
    // handed out unfilled.
    for (auto& x : {std::pair{3, 180.0f}, std::pair{2, 120.0f}}) {
        ex.SeleccionarSuperficie(x.first);
        EXPECT_TRUE(ex.Calculada(x.first));
        EXPECT_EQ(ex.IndiceActual(), x.first);
        for (float v : ex.Actual().temperaturaSeca) ASSERT_GE(v, 10.0f);
    }
    ex.SeleccionarSuperficie(3);
    ex.SeleccionarSuperficie(1);
    EXPECT_EQ(ex.IndiceActual(), 1);
    EXPECT_EQ(&ex.Actual(), serie1);
    // No element owns surface 5; 6 and -1 are not surfaces.
    EXPECT_EQ(MensajeFatal([&] { ex.SeleccionarSuperficie(5); }),
              "La superficie exterior 5 no pertenece a ning\xFAn elemento y no se ha calculado");
    EXPECT_NE(MensajeFatal([&] { ex.SeleccionarSuperficie(6); }), "<sin error>");
    EXPECT_NE(MensajeFatal([&] { ex.SeleccionarSuperficie(-1); }), "<sin error>");
}

TEST(Excitacion, SurfaceClassesOfAnElement) {
    EntornoCalculo e(24, 1);
    Excitacion& ex = e.CrearExcitacion();
    EXPECT_FALSE(ex.EsVentana(3));  // no windows yet
    EXPECT_EQ(ex.posicionVentana, 0);
    for (int i = 0; i < 9; ++i) e.AnadirSuperficie(0, 90, i == 5 || i == 7);  // walls 0-4, 6, 8
    struct Caso { int32_t c0, c1, tipo; bool ventana; };
    const Caso casos[] = {{-1, -2, 1, false}, {-1, 5, 4, true}, {6, -1, 2, false}, {7, -1, 4, true}, {9, -1, 0, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(ex.TipoSuperficie(c.c0, c.c1), c.tipo) << c.c0 << "," << c.c1;
        EXPECT_EQ(ex.EsVentanaElemento(c.c0, c.c1), c.ventana) << c.c0 << "," << c.c1;
    }
    EXPECT_TRUE(ex.EsVentana(7));
    EXPECT_EQ(ex.posicionVentana, 1);
    EXPECT_TRUE(ex.EsMuroExterior(8));
    EXPECT_EQ(ex.posicionVentana, 6);
    // A search that finds nothing ends at the list's length.
    EXPECT_FALSE(ex.EsVentana(6));
    EXPECT_EQ(ex.posicionVentana, 2);
    EXPECT_FALSE(ex.EsMuroExterior(40));
    EXPECT_EQ(ex.posicionVentana, 7);
}

TEST(Excitacion, WeatherFileKindFollowsItsExtension) {
    EntornoCalculo e(24, 1);
    const std::string carpeta = CarpetaTemporal("excitacion_clima");
    Excitacion falta(carpeta + "sitio.bin", true);
    std::string m = MensajeFatal([&] { falta.CargarClima(); });
    EXPECT_EQ(m, "No se puede abrir el fichero de clima empaquetado: " + carpeta + "sitio.bin");
    for (const char* nombre : {"sitio.BIN", "sitio.bin.txt", "sitio.met2"}) {
        Excitacion texto(carpeta + nombre, true);
        m = MensajeFatal([&] { texto.CargarClima(); });
        // The text reader is the one that reports the missing file.
        EXPECT_EQ(m.find("empaquetado"), std::string::npos) << m;
        EXPECT_NE(m.find(nombre), std::string::npos) << m;
    }
}

TEST(Excitacion, PackedWeatherLoadsTheRunPeriod) {
    // A southern packed file (no summer time): the run's hours are the file's,
    // the site comes from its header and the altitude stays unset.
    EntornoCalculo e(48, 1, 4000);
    e.global2.longitudReferencia = -45.0f;
    const std::string ruta = codificador::Escribir(CarpetaTemporal("excitacion_binario") + "sitio.bin", -34.83f,
                                                   56.0f, 3, [](int a, int, int, int) {
                                                       codificador::Enteros x;
                                                       x.seca = 99 + 32 + a % 100;
                                                       // A wet bulb between saturation and dry air.
                                                       x.humeda = 99 + 32 + (a % 100) * 7 / 10;
                                                       x.viento = 10;
                                                       return x;
                                                   });
    Excitacion ex(ruta, true);
    ex.altitud = 32.0f;
    ex.CargarClima();
    EXPECT_FLOAT_EQ(ex.latitud, -34.83f);
    EXPECT_FLOAT_EQ(ex.longitud, -56.0f);
    EXPECT_FLOAT_EQ(ex.altitud, 32.0f);
    EXPECT_FLOAT_EQ(ex.zonaHoraria, 3.0f);
    EXPECT_FLOAT_EQ(e.global2.latitud, -34.83f);
    ASSERT_EQ(ex.temperaturaSeca.size(), 48u);
    for (int k : {0, 47}) EXPECT_NEAR(ex.temperaturaSeca[k], ((4000 + k) % 100) * 5.0f / 9.0f, 1e-4) << k;
    EXPECT_NEAR(ex.velocidadViento[10], 5.1444f, 1e-4);
    EXPECT_EQ(ex.cieloActual, ex.temperaturaCielo);
}

TEST(Excitacion, SunlitFractionAndSkyViewOfTables) {
    EntornoCalculo e(24, 1);
    Excitacion& ex = e.CrearExcitacion();
    const int32_t techo = e.AnadirSuperficie(0, 0);
    const int32_t fachada = e.AnadirSuperficie(180, 90);
    std::vector<float> unos(77, 1.0f);
    EXPECT_NEAR(ex.FactorVisionCielo(unos.data(), 11, 7, techo), 0.9943f, 1e-4);
    // A facade that sees only the directions in front of it: about half.
    std::vector<float> mitad(77, 0.0f);
    for (int u = 0; u < 11; ++u)
        for (int j = 0; j < 7; ++j) {
            const double a = j * 15 * kGrad, phi = u * 36 * kGrad;
            const double dy = std::cos(a) * std::cos(phi);  // the facade faces -y
            mitad[size_t(u * 7 + j)] = -dy > 1e-6 ? 1.0f : 0.0f;
        }
    const float f = ex.FactorVisionCielo(mitad.data(), 11, 7, fachada);
    EXPECT_GT(f, 0.4f);
    EXPECT_LT(f, 0.6f);
    EXPECT_NEAR(Excitacion::FraccionSoleada(100, 40, unos.data()), 1.0f, 1e-5);
    // Azimuth 0 reads the last cell at its far edge: the 360° column.
    std::vector<float> t(77, 1.0f);
    for (int j = 0; j < 7; ++j) t[size_t(70 + j)] = 0.3f;
    EXPECT_NEAR(Excitacion::FraccionSoleada(0, 30, t.data()), 0.3f, 1e-4);
    // Altitude 90 reads the top cell at its upper edge.
    std::vector<float> c(77, 1.0f);
    for (int u = 0; u < 11; ++u) c[size_t(u * 7 + 6)] = 0.2f;
    EXPECT_NEAR(Excitacion::FraccionSoleada(50, 90, c.data()), 0.2f, 1e-4);
    // Half-way between two altitude rows.
    EXPECT_NEAR(Excitacion::FraccionSoleada(50, 82.5f, c.data()), 0.6f, 1e-4);
}

TEST(Excitacion, AnnualRadiationOnFacadesOfASouthernSite) {
    // A year of the zone C weather (Montevideo): the sunny facade of a
    // southern site faces north; east and west get about the same; the
    // horizontal receives the file's global radiation.
    EntornoCalculo e(8760, 1);
    Excitacion& ex = e.CrearExcitacion(true, std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
    EXPECT_NEAR(ex.latitud, -34.83f, 1e-3);
    EXPECT_FLOAT_EQ(e.global2.latitud, ex.latitud);
    struct Cara { const char* nombre; float azimut, inclinacion; };
    const Cara caras[] = {{"norte", 0, 90}, {"este", 90, 90}, {"sur", 180, 90}, {"oeste", 270, 90}, {"horizontal", 0, 0}};
    std::vector<std::unique_ptr<ElementoPrueba>> el;
    for (const Cara& c : caras) {
        const int32_t i = e.AnadirSuperficie(c.azimut, c.inclinacion);
        el.push_back(ElementoOrientado(i, -1, c.azimut, c.inclinacion));
        e.edificio.elementos.push_back(el.back().get());
    }
    e.CrearTabla();
    ex.CalcularExcitaciones(true);
    double anual[5] = {};
    for (int32_t i = 0; i < 5; ++i) {
        ex.SeleccionarSuperficie(i);
        for (float v : ex.Actual().total) anual[i] += v / 1000.0;  // kWh/m²
        RecordProperty(caras[i].nombre, std::to_string(int(anual[i] + 0.5)));
    }
    double global = 0;
    for (size_t k = 0; k < 8760; ++k) global += (ex.directaHorizontal[k] + ex.difusaHorizontal[k]) / 1000.0;
    EXPECT_NEAR(anual[4], global, 1e-3 * global);
    EXPECT_GT(anual[4], anual[0]);
    EXPECT_GT(anual[0], anual[1]);
    EXPECT_GT(anual[0], anual[3]);
    EXPECT_GT(anual[1], anual[2]);
    EXPECT_GT(anual[3], anual[2]);
    EXPECT_LT(std::fabs(anual[1] - anual[3]), 0.1 * (anual[1] + anual[3]) / 2);
}

TEST(Excitacion, WeatherLoadedOnceForTheSamePeriod) {
    // The driver reads the weather to check it, then the building asks for
    // it again: the second load is skipped only while file, period and kind
    // of run are those of the first.
    EntornoCalculo e(48, 1);
    const std::string zonaC = std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2";
    Excitacion& ex = e.CrearExcitacion(true, zonaC);
    EXPECT_TRUE(ex.ClimaCargado());
    auto cambia = [&](auto& campo, auto otro) {
        const auto antes = campo;
        campo = otro;
        EXPECT_FALSE(ex.ClimaCargado());
        campo = antes;
        EXPECT_TRUE(ex.ClimaCargado());
    };
    cambia(e.global2.primeraHora, 24);
    cambia(e.global2.ultimaHora, 71);
    cambia(e.global2.numeroHoras, 24);
    cambia(e.global2.longitudReferencia, -60.0f);
    cambia(e.global2.programa, Global2::PUNTA);
    cambia(ex.ficheroClima, zonaC + ".bin");
    // Arrays sized afresh hold no weather.
    ex.ReservarClima(48);
    EXPECT_FALSE(ex.ClimaCargado());
    ex.CargarClima();
    EXPECT_TRUE(ex.ClimaCargado());
}

TEST(Excitacion, LaMediaAnualEsLaDelFicheroEnteroAunqueElCalculoSeaParcial) {
    // The ground's temperature is the annual mean of the weather file's air:
    // a run of July alone gets the year's, not July's.
    const std::string zonaC = std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2";
    std::ifstream f(zonaC);
    std::string linea;
    std::getline(f, linea);
    std::getline(f, linea);
    double suma = 0.0;
    int registros = 0;
    for (int mes, dia, hora; f >> mes >> dia >> hora;) {
        double t;
        f >> t;
        suma += t;
        ++registros;
        std::getline(f, linea);
    }
    ASSERT_EQ(registros, 8760);
    const double anual = suma / registros;

    EntornoCalculo julio(744, 1, 4344);
    Excitacion& ex = julio.CrearExcitacion(true, zonaC);
    double mediaJulio = 0.0;
    for (float t : ex.temperaturaSeca) mediaJulio += t / 744.0;
    float media = 0.0f;
    ASSERT_TRUE(ex.TemperaturaMediaAnual(media));
    EXPECT_NEAR(media, anual, 1e-3);
    EXPECT_GT(anual - mediaJulio, 3.0);  // a winter month is well below the year
    {
        EntornoCalculo ano(8760, 1);
        float deAno = 0.0f;
        ASSERT_TRUE(ano.CrearExcitacion(true, zonaC).TemperaturaMediaAnual(deAno));
        EXPECT_NEAR(deAno, anual, 1e-3);
    }
    // Weather set by hand for part of a year: the year is not known.
    EntornoCalculo parcial(48, 1);
    EXPECT_FALSE(parcial.CrearExcitacion().TemperaturaMediaAnual(media));
}
