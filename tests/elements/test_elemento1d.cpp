// The one-dimensional element's answers to a zone: which side faces the zone,
// what the far side sees (an exterior excitation or the adjacent zone), the
// films of the hour and the excitation sets of the precomputed responses.
#include <gtest/gtest.h>

#include <cmath>

#include "CondicionesOperacionales.h"
#include "Directorios.h"
#include "ElementoPrueba.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "Texto.h"

namespace {

constexpr int32_t kHoras = 48;

// Two zones (codes -1 and -2, air at 18 and 24 °C) and two exterior
// surfaces: 0 a north facade and 1 a south facade, with weather whose
// values tell the hours apart.
class Entorno1D : public ::testing::Test {
protected:
    Entorno1D() : e(kHoras, 2) {
        Excitacion& ex = e.CrearExcitacion();
        norte = e.AnadirSuperficie(0, 90);
        sur = e.AnadirSuperficie(180, 90);
        for (int h = 0; h < kHoras; ++h) {
            const size_t i = size_t(h);
            ex.temperaturaSeca[i] = 5.0f + h;
            ex.temperaturaCielo[i] = -5.0f;
            ex.humedad[i] = 0.006f;
            ex.cenitSolar[i] = 90.0f;
        }
        // Hour 12: winter noon sun in the north.
        ex.cenitSolar[12] = 58.0f;
        ex.azimutSolar[12] = 180.0f;
        ex.directaHorizontal[12] = 400.0f;
        ex.difusaHorizontal[12] = 80.0f;
        for (int h = 0; h < kHoras; ++h) {
            e.ZonaI(0).temperaturaAire[size_t(h)] = 18.0f;
            e.ZonaI(1).temperaturaAire[size_t(h)] = 24.0f;
        }
    }

    // Computes the two surfaces as the run does.
    void Calcular() {
        gExcitacion->CalcularElemento(norte, 0, 90.0f, 0, true);
        gExcitacion->CalcularElemento(sur, 1, 90.0f, 4, true);
        gExcitacion->primerIndice = norte;
    }

    EntornoCalculo e;
    int32_t norte = 0, sur = 0;
};

}  // namespace

TEST_F(Entorno1D, FarSideOfEachCase) {
    Calcular();
    const SeriesExcitacion& n = *gExcitacion->Cache(norte);
    const SeriesExcitacion& s = *gExcitacion->Cache(sur);
    ElementoPrueba lado0("lado0", -1, norte);  // zone 0 on side 0, exterior on side 1
    ElementoPrueba lado1("lado1", sur, -2);    // exterior on side 0, zone 1 on side 1
    ElementoPrueba interior("interior", -1, -2);
    struct Caso {
        Elemento1D* el;
        int32_t zona;
        float aire, radiante, directa;
    };
    const Caso casos[] = {
        {&lado0, -1, n.temperaturaSeca[12], n.cieloEfectivo[12], n.directa[12]},
        {&lado1, -2, s.temperaturaSeca[12], s.cieloEfectivo[12], s.directa[12]},
        // Between zones the far side is the other zone's air, both temperatures.
        {&interior, -1, 24.0f, 24.0f, 0.0f},
        {&interior, -2, 18.0f, 18.0f, 0.0f},
    };
    EXPECT_GT(n.directa[12], 0.0f);
    EXPECT_EQ(s.directa[12], 0.0f);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.el->nombre + " zona " + std::to_string(c.zona));
        float aire = -99, rad = -99, dir = -99, dif = -99, ang = -99;
        c.el->TemperaturasContorno(12, c.zona, &aire, &rad);
        EXPECT_EQ(aire, c.aire);
        EXPECT_EQ(rad, c.radiante);
        c.el->ExcitacionSolar(12, c.zona, &dir, &dif, &ang);
        EXPECT_EQ(dir, c.directa);
    }
    EXPECT_EQ(gExcitacion->IndiceActual(), norte);  // the interior element selected the first surface
    // A zone that neither code names gets nothing.
    float aire = -99, rad = -99, dir = -99, dif = -99, ang = -99;
    lado0.TemperaturasContorno(3, -2, &aire, &rad);
    lado0.ExcitacionSolar(3, -2, &dir, &dif, &ang);
    interior.TemperaturasContorno(3, -3, &aire, &rad);
    EXPECT_EQ(aire, -99.0f);
    EXPECT_EQ(rad, -99.0f);
    EXPECT_EQ(dir, -99.0f);
    EXPECT_EQ(ang, -99.0f);
}

TEST_F(Entorno1D, WindowSolarOfTheFarZone) {
    Calcular();
    const SeriesExcitacion& n = *gExcitacion->Cache(norte);
    // Zone 1 has no window: an interior window towards it passes nothing on.
    ElementoPrueba interior("ventanaInterior", -1, -2, 2.0f, Elemento::kSubtipoVentana);
    e.ZonaI(1).elementos.push_back(&interior);
    float dir = -1, dif = -1, ang = -1;
    interior.ExcitacionSolar(12, -1, &dir, &dif, &ang);
    EXPECT_EQ(dir, 0.0f);
    EXPECT_EQ(dif, 0.0f);
    // A window of zone 1 on the north facade (exterior on side 0) carries a
    // share 0.4 of the zone's window solar.
    ElementoPrueba ventana("ventana", norte, -2, 3.0f, Elemento::kSubtipoVentana);
    ventana.PonerDistribucionSolar(-2, 0, 0.4f);
    ElementoPrueba muro("muro", sur, -2);  // not a window: adds nothing
    e.ZonaI(1).elementos.push_back(&ventana);
    e.ZonaI(1).elementos.push_back(&muro);
    interior.ExcitacionSolar(12, -1, &dir, &dif, &ang);
    EXPECT_FLOAT_EQ(dir, 0.4f * n.directa[12]);
    EXPECT_FLOAT_EQ(dif, 0.4f * n.difusa[12]);
    EXPECT_FLOAT_EQ(ang, n.angulo[12]);
    // An interior wall that is not a window gets no solar at all.
    ElementoPrueba pared("pared", -1, -2);
    dir = dif = ang = -1;
    pared.ExcitacionSolar(12, -1, &dir, &dif, &ang);
    EXPECT_EQ(dir, 0.0f);
    EXPECT_EQ(dif, 0.0f);
    EXPECT_EQ(ang, 0.0f);
}

TEST_F(Entorno1D, FilmsOfTheHour) {
    Calcular();
    ElementoPrueba p("muro", -1, sur);
    p.emisividadInterior = 0.9f;
    p.hcInt[0][7] = 3.3f;
    float aire, rad;
    p.TemperaturasContorno(7, -1, &aire, &rad);  // selects the south facade
    float hcE = 0, hrE = 0, alfa = -1, hcI = 0, hrI = 0, otro = 0;
    p.CoeficientesPelicula(7, -1, &hcE, &hrE, &alfa, &hcI, &hrI, &otro, 0, 0, 0, 0, 0, 293.15f, 0);
    // 4σ·ε·T³ at 20 °C.
    EXPECT_NEAR(hrI, 5.14f, 0.01f);
    EXPECT_NEAR(hrI, 4 * 5.67e-8 * 0.9 * std::pow(293.15, 3), 1e-3);
    EXPECT_FLOAT_EQ(hcI, 3.3f);
    EXPECT_FLOAT_EQ(hcE, gExcitacion->Cache(sur)->hc[7]);
    EXPECT_FLOAT_EQ(hrE, gExcitacion->Cache(sur)->hr[7]);
    EXPECT_FLOAT_EQ(alfa, 0.6f);  // the element's slot 24
    // A class without slot 24 leaves the caller's absorptance as it was.
    p.darAbsortancias = false;
    alfa = -1;
    p.CoeficientesPelicula(7, -1, &hcE, &hrE, &alfa, &hcI, &hrI, &otro, 0, 0, 0, 0, 0, 300.0f, 0);
    EXPECT_EQ(alfa, -1.0f);
}

TEST_F(Entorno1D, HourlyResponseTakesTheFarSideSeries) {
    Calcular();
    const SeriesExcitacion& n = *gExcitacion->Cache(norte);
    std::vector<float> tz(kHoras, 21.0f);
    struct Caso { int32_t c0, c1, zona; bool exteriorEnLado1; };
    for (Caso c : {Caso{-1, norte, -1, true}, Caso{norte, -1, -1, false}}) {
        ElementoPrueba p("muro", c.c0, c.c1);
        std::fill(p.cargaConduccion.begin(), p.cargaConduccion.end(), 9.0f);
        float ua1 = 0, ua2 = 0;
        p.RespuestaHoraria(c.zona, &ua1, &ua2, tz.data(), 0);
        ASSERT_EQ(p.respuestas.size(), 1u);
        const ElementoPrueba::Respuesta& r = p.respuestas[0];
        EXPECT_EQ(r.n, kHoras);
        EXPECT_EQ(r.codigo, c.zona);
        EXPECT_EQ(r.periodico, 1);
        const ElementoPrueba::Lado& ext = c.exteriorEnLado1 ? r.lado1 : r.lado0;
        const ElementoPrueba::Lado& zon = c.exteriorEnLado1 ? r.lado0 : r.lado1;
        EXPECT_EQ(ext.directa, n.directa);
        EXPECT_EQ(ext.difusa, n.difusa);
        EXPECT_EQ(ext.angulo, n.angulo);
        EXPECT_EQ(ext.aire, n.temperaturaSeca);
        EXPECT_EQ(ext.radiante, n.cieloEfectivo);
        EXPECT_EQ(ext.hc, n.hc);
        EXPECT_EQ(ext.hr, n.hr);
        EXPECT_EQ(ext.absortancia, std::vector<float>(kHoras, 0.6f));
        EXPECT_EQ(zon.aire, tz);
        EXPECT_EQ(zon.radiante, tz);
        EXPECT_EQ(zon.directa, std::vector<float>(kHoras, 0.0f));
        EXPECT_EQ(zon.hc, p.hcInt[0]);
        EXPECT_EQ(zon.absortancia, std::vector<float>(kHoras, 0.3f));
        // The gain series of the zone face, and the others zeroed.
        EXPECT_EQ(p.gananciaConduccion, n.temperaturaSeca);
        EXPECT_EQ(p.cargaConduccion, std::vector<float>(kHoras, 0.0f));
        // UA with the run-mean films of the two sides.
        ASSERT_EQ(p.peliculasTransmitancia.size(), 2u);
        float hExt = 0;
        for (int h = 0; h < kHoras; ++h) hExt += (n.hc[size_t(h)] + n.hr[size_t(h)]) / kHoras;
        EXPECT_NEAR(p.peliculasTransmitancia[0].first, hExt, 1e-4);
        EXPECT_NEAR(p.peliculasTransmitancia[0].second, p.hcInt[0][0] + p.hrInt[0][0], 1e-4);
        EXPECT_GT(ua1, 0.0f);
        EXPECT_EQ(ua1, ua2);
    }
}

TEST_F(Entorno1D, InteriorResponsesSeeTheZoneTemperatures) {
    Calcular();
    // Each space held at its own reference: the partition's far face stands
    // at the far space's, the near face at the temperatures asked for.
    CondicionesOperacionales ref0, ref1;
    ref0.temperatura.assign(kHoras, 15.0f);
    ref1.temperatura.assign(kHoras, 24.0f);
    e.ZonaI(0).condicionesOperacionales = &ref0;
    e.ZonaI(1).condicionesOperacionales = &ref1;
    std::vector<float> tz(kHoras, 21.0f);
    ElementoPrueba p("particion", -1, -2);
    float ua1 = 0, ua2 = 0;
    p.RespuestaHoraria(-2, &ua1, &ua2, tz.data(), 0);
    e.ZonaI(0).condicionesOperacionales = nullptr;
    e.ZonaI(1).condicionesOperacionales = nullptr;
    ASSERT_EQ(p.respuestas.size(), 1u);
    EXPECT_EQ(p.respuestas[0].lado0.aire, ref0.temperatura);
    EXPECT_EQ(p.respuestas[0].lado1.aire, tz);
    for (const ElementoPrueba::Lado* l : {&p.respuestas[0].lado0, &p.respuestas[0].lado1}) {
        EXPECT_EQ(l->directa, std::vector<float>(kHoras, 0.0f));
        EXPECT_EQ(l->absortancia, std::vector<float>(kHoras, 0.3f));
    }
    const float hInt = p.hcInt[0][0] + p.hrInt[0][0];
    EXPECT_NEAR(p.peliculasTransmitancia[0].first, hInt, 1e-5);
    EXPECT_NEAR(p.peliculasTransmitancia[0].second, hInt, 1e-5);

    // Steady part: 22.5 °C on zone faces, the defaults' films outside.
    ElementoPrueba q("muro", -1, sur);
    q.RespuestaPermanenteRAWF(-1, 24);
    ASSERT_EQ(q.respuestas.size(), 1u);
    const ElementoPrueba::Respuesta& r = q.respuestas[0];
    EXPECT_EQ(r.n, 24);
    EXPECT_EQ(r.lado0.aire, std::vector<float>(24, 22.5f));
    EXPECT_EQ(r.lado1.aire, std::vector<float>(24, 0.0f));
    EXPECT_EQ(r.lado1.hc, std::vector<float>(24, e.defectos->HCEXT));
    EXPECT_EQ(r.lado1.hr, std::vector<float>(24, e.defectos->HREXT));

    // A class without absorptance slots gets zero absorptance series.
    ElementoPrueba sinAlfa("terreno", -1, sur);
    sinAlfa.darAbsortancias = false;
    sinAlfa.RespuestaPermanenteRAWF(-1, 24);
    EXPECT_EQ(sinAlfa.respuestas[0].lado1.absortancia, std::vector<float>(24, 0.0f));

    // A Trombe wall answers neither and keeps its series.
    ElementoPrueba trombe("trombe", sur, -1, 10.0f, "none", true);
    std::fill(trombe.gananciaConduccion.begin(), trombe.gananciaConduccion.end(), 7.0f);
    trombe.RespuestaPermanenteRAWF(-1, 24);
    trombe.RespuestaHoraria(-1, &ua1, &ua2, tz.data(), 0);
    EXPECT_TRUE(trombe.respuestas.empty());
    EXPECT_EQ(trombe.gananciaConduccion[5], 7.0f);
}

TEST_F(Entorno1D, AnElementCannotChangeTheCachedExcitation) {
    Calcular();
    const std::vector<float> antes = gExcitacion->Cache(norte)->directa;
    ElementoPrueba ventana("ventana", norte, -1, 2.0f, Elemento::kSubtipoVentana);
    ventana.alterarSolar = true;  // a blind scales the solar series it gets
    std::vector<float> tz(kHoras, 21.0f);
    float ua1, ua2;
    ventana.RespuestaHoraria(-1, &ua1, &ua2, tz.data(), 0);
    EXPECT_EQ(gExcitacion->Cache(norte)->directa, antes);
}

TEST_F(Entorno1D, UnitResponsesReachTheCallerFarFaceFirst) {
    Calcular();
    struct Caso { int32_t c0, c1, zona; bool zonaEnCara1; bool exterior; };
    const Caso casos[] = {
        {-1, -2, -1, true, false},  // interior, zone on side 0
        {-1, norte, -1, true, true},
        {-1, -2, -2, false, false},  // interior, zone on side 1
        {norte, -1, -1, false, true},
    };
    for (const Caso& c : casos) {
        ElementoPrueba p("p", c.c0, c.c1);
        std::vector<float> fl(6), fz(6), tl(6), tzona(6);
        p.GananciasHorarias(c.zona, 6, fl.data(), fz.data(), tl.data(), tzona.data());
        // The element answers 1, 2 (face fluxes) and 3, 4 (face temperatures).
        EXPECT_EQ(fz[3], c.zonaEnCara1 ? 1.0f : 2.0f);
        EXPECT_EQ(fl[3], c.zonaEnCara1 ? 2.0f : 1.0f);
        EXPECT_EQ(tzona[3], c.zonaEnCara1 ? 3.0f : 4.0f);
        EXPECT_EQ(tl[3], c.zonaEnCara1 ? 4.0f : 3.0f);
        ASSERT_EQ(p.unitarias.size(), 1u);
        const ElementoPrueba::Unitaria& u = p.unitarias[0];
        const std::vector<float> interior(6, p.hcInt[0][0]), exterior(6, p.hcExt[0]);
        const std::vector<float>& caraZona = c.zonaEnCara1 ? u.hc1 : u.hc2;
        const std::vector<float>& caraLejana = c.zonaEnCara1 ? u.hc2 : u.hc1;
        EXPECT_EQ(caraZona, interior);
        EXPECT_EQ(caraLejana, c.exterior ? exterior : interior);
    }
}

TEST_F(Entorno1D, UnitResponseLeavesItsScratchFile) {
    Calcular();
    Directorios* d = Directorios::Instancia();
    const std::string anterior = d->Directorio("Tmp");
    const std::string tmp = CarpetaTemporal("elemento1d_tmp");
    d->PonerDirectorio("Tmp", tmp);
    std::vector<float> tz(kHoras, 21.0f);
    ElementoPrueba p("muro", norte, -1);
    p.RespuestaUnitaria(-1, tz.data());
    EXPECT_TRUE(texto::ExisteFichero(tmp + "hc000.txt"));
    ASSERT_EQ(p.respuestas.size(), 1u);
    EXPECT_EQ(p.respuestas[0].lado1.aire, tz);
    // An interior wall that is not a window computes nothing.
    ElementoPrueba pared("pared", -1, -2);
    pared.RespuestaUnitaria(-1, tz.data());
    EXPECT_TRUE(pared.respuestas.empty());
    d->PonerDirectorio("Tmp", tmp + "no_existe/");
    EXPECT_EQ(MensajeFatal([&] { p.RespuestaUnitaria(-1, tz.data()); }),
              "Error abriendo archivo de salida de capacidades adicionales: " + tmp + "no_existe/hc000.txt (no existe la carpeta " + tmp + "no_existe/)");
    d->PonerDirectorio("Tmp", anterior);
}
