// Layered walls: construction from the deck, the transfer functions checked
// against steady conduction and energy conservation, the heat-balance
// history and surface balances against the two-film steady solution, and the
// deck errors.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numeric>

#include "AirRadiator.h"
#include "FiniteDifferences.h"
#include "FuncTran.h"
#include "Muro1D.h"
#include "Pdec.h"
#include "WaterPondSurface.h"

#include "EntornoMuroPrueba.h"

namespace {

std::string Construccion(const std::string& nombre, const std::string& pares) {
    return "\"" + nombre + "\" = CONSTRUCTION\n" + pares + "   ..\n";
}

std::string ConstruccionU(const std::string& nombre, float u) {
    return Construccion(nombre, "   TYPE = U-VALUE\n   U-VALUE = " + std::to_string(u) + "\n");
}

// Runs the wall for n hours with constant air and radiant temperatures on
// both sides (no sun) and returns the fluxes of the last hour.
struct Flujos {
    float cara1, cara2;
};
Flujos RespuestaConstante(Muro1D& muro, const EntornoMuro& e, int n, float t0, float t1) {
    const size_t m = static_cast<size_t>(n);
    std::vector<float> cero(m, 0.0f), a0(m, t0), a1(m, t1), hc0(m, e.defectos->HCEXT), hr0(m, e.defectos->HREXT),
        hc1(m, e.defectos->HCINT), hr1(m, e.defectos->HRINT), abs0(m, 0.6f), abs1(m, 0.7f);
    ConjuntoExcitacion l0{cero.data(), cero.data(), cero.data(), a0.data(), a0.data(), hc0.data(), hr0.data(), abs0.data()};
    ConjuntoExcitacion l1{cero.data(), cero.data(), cero.data(), a1.data(), a1.data(), hc1.data(), hr1.data(), abs1.data()};
    // The gain series holds the flux of the face towards the asking zone.
    muro.RespuestaConduccion(n, muro.Codigo(1), l0, l1, 1, 0);
    const float cara2 = muro.gananciaConduccion[m - 1];
    muro.RespuestaConduccion(n, muro.Codigo(0), l0, l1, 1, 0);
    const float cara1 = muro.gananciaConduccion[m - 1];
    return {cara1, cara2};
}

}  // namespace

TEST(Muro, ConstruccionValorU) {
    EntornoMuro e("muro_valor_u", "NUM-HORAS = 48\n" + ConstruccionU("CU", 0.5f) + MuroExterior("W", "CU"));
    auto muro = e.Muro("\"W\"");
    EXPECT_EQ(muro->NumeroTerminos(), 1);
    EXPECT_FLOAT_EQ(muro->SerieX()[0], -0.5f);
    EXPECT_FLOAT_EQ(muro->SerieY()[0], 0.5f);
    EXPECT_FLOAT_EQ(muro->SerieZ()[0], -0.5f);
    EXPECT_FLOAT_EQ(muro->SerieQ()[0], 1.0f);
    EXPECT_FLOAT_EQ(muro->Conductancia(), 0.5f);
    EXPECT_EQ(muro->Capas().size(), 0u);
    EXPECT_EQ(muro->ModeloTermico(), nullptr);
    float masa = -1;
    muro->MasaSuperficial(&masa);
    EXPECT_EQ(masa, 0.0f);
    EXPECT_EQ(muro->tipo, "onedimensional_wall");
    EXPECT_EQ(muro->nombreConstruccion, "\"CU\"");

    // 10 m², C = 0.5, h1 = 25, h2 = 7.7: 10 / (0.04 + 0.12987 + 2) W/K.
    float ua = 0;
    muro->TransmitanciaArea(&ua, 25.0f, 7.7f);
    EXPECT_NEAR(ua, 10.0 / (0.04 + 1.0 / 7.7 + 2.0), 1e-5);
    EXPECT_NEAR(ua, 4.61, 0.005);
    muro->ConductanciaArea(&ua);
    EXPECT_FLOAT_EQ(ua, 5.0f);

    // One term: no history, and qa = -C Ta + C Tb.
    muro->IniciarHistoria(20.0f, 0.0f);
    float x0, y0, z0, ha = 1, hb = 1;
    muro->TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    EXPECT_EQ(ha, 0.0f);
    EXPECT_EQ(hb, 0.0f);
    const float casos[][2] = {{20, 20}, {0, 20}, {25, -5}};
    for (const auto& c : casos) EXPECT_FLOAT_EQ(x0 * c[0] + y0 * c[1] + ha, -0.5f * c[0] + 0.5f * c[1]);
}

TEST(Muro, UValorSinValorEsFatal) {
    EntornoMuro e("muro_u_sin_valor", "NUM-HORAS = 24\n" + Construccion("CU", "   TYPE = U-VALUE\n") + MuroExterior("W", "CU"));
    EXPECT_EQ(MensajeFatal([&] { e.Muro("\"W\""); }), "Falta U-VALUE en CONSTRUCTION: \"CU\" (muro \"W\")");
}

// A constant temperature difference gives, after the warm-up, the flux
// U·ΔT through both faces (U with the films), heavy or light, with or
// without an air layer.
TEST(Muro, DiferenciaConstanteDaUPorDeltaT) {
    const char* construcciones[] = {"Muro de ladrillo macizo revocado", "Muro liviano de entramado",
                                    "Muro doble de ladrillo con aislante", "Cubierta de losa de hormigon"};
    std::string texto = "NUM-HORAS = 1440\n";
    for (const char* c : construcciones) texto += MuroExterior(std::string("W ") + c, c);
    EntornoMuro e("muro_delta_t", texto);
    for (const char* c : construcciones) {
        SCOPED_TRACE(c);
        auto muro = e.Muro("\"W " + std::string(c) + "\"");
        const double u = 1.0 / (1.0 / e.H1() + 1.0 / muro->Conductancia() + 1.0 / e.H2());
        const Flujos f = RespuestaConstante(*muro, e, 1440, 0.0f, 20.0f);
        // Face 1 (outside) gives heat to the cold side, face 2 takes it from the zone.
        EXPECT_NEAR(f.cara1, u * 20.0, 2e-3 * u * 20.0);
        EXPECT_NEAR(f.cara2, -u * 20.0, 2e-3 * u * 20.0);
    }
}

// A unit pulse absorbed on the zone face leaves the wall through both faces
// in the end: all of it, split as the steady conductances from that face to
// each side.
TEST(Muro, PulsoSolarAbsorbidoSeConserva) {
    EntornoMuro e("muro_pulso", "NUM-HORAS = 24\n" + MuroExterior("W", "Muro de ladrillo macizo revocado") +
                                    "\"P\" = INTERIOR-WALL\n   CONSTRUCTION = \"Tabique de ladrillo hueco\"\n   ..\n");
    const int n = 3000;
    const size_t m = n;
    const float h1 = e.H1(), h2 = e.H2();
    std::vector<float> hc1(m, e.defectos->HCEXT), hr1(m, e.defectos->HREXT), hc2(m, e.defectos->HCINT),
        hr2(m, e.defectos->HRINT);
    std::vector<float> q1(m), q2(m), t1(m), t2(m);
    {
        auto muro = e.Muro("\"W\"");  // zone -1 on side 1
        muro->GananciasConduccion(-1, n, q1.data(), q2.data(), t1.data(), t2.data(), hc1.data(), hr1.data(), hc2.data(),
                                  hr2.data());
        const double s1 = std::accumulate(q1.begin(), q1.end(), 0.0), s2 = std::accumulate(q2.begin(), q2.end(), 0.0);
        // Heat given to each side's environment: h (T - 0); the face fluxes
        // are the conduction out of the wall body, which gives back all it took.
        const double e1 = h1 * std::accumulate(t1.begin(), t1.end(), 0.0);
        const double e2 = h2 * std::accumulate(t2.begin(), t2.end(), 0.0);
        const double u1 = 1.0 / (1.0 / muro->Conductancia() + 1.0 / h1);
        EXPECT_NEAR(e1 + e2, 1.0, 2e-3);
        EXPECT_NEAR(e1, u1 / (u1 + h2), 2e-3);
        EXPECT_NEAR(s1, e1, 1e-4);
        EXPECT_NEAR(s1 + s2, 0.0, 1e-4);
        EXPECT_EQ(t2[0], 0.0f);
        EXPECT_GT(t2[1], 0.0f);   // the zone face warms at the pulse
        EXPECT_GT(t2[1], t1[1]);
    }
    {
        auto muro = e.Muro("\"P\"", 10.0f, -1, -2);  // interior: the pulse reaches the face of the asking zone
        std::vector<float> hci(m, e.defectos->HCINT), hri(m, e.defectos->HRINT);
        muro->GananciasConduccion(-2, n, q1.data(), q2.data(), t1.data(), t2.data(), hci.data(), hri.data(), hci.data(),
                                  hri.data());
        const double s1 = std::accumulate(q1.begin(), q1.end(), 0.0), s2 = std::accumulate(q2.begin(), q2.end(), 0.0);
        const double e1 = h2 * std::accumulate(t1.begin(), t1.end(), 0.0);
        const double e2 = h2 * std::accumulate(t2.begin(), t2.end(), 0.0);
        const double u1 = 1.0 / (1.0 / muro->Conductancia() + 1.0 / h2);
        EXPECT_NEAR(e1 + e2, 1.0, 2e-3);
        EXPECT_NEAR(e1, u1 / (u1 + h2), 2e-3);  // through the wall to the other zone
        EXPECT_NEAR(s1 + s2, 0.0, 1e-4);
        EXPECT_GT(t2[1], t1[1]);
    }
}

// The heat-balance history of a layered wall: with face a held at 0 and face
// b at 1, the fluxes settle at qa = C and qb = -C; the direct method's pair
// of operations (Y and Z exchanged at construction) settles the same way.
TEST(Muro, HistoriaEstacionaria) {
    for (const char* metodo : {"INDIRECTO", "DIRECTO"}) {
        SCOPED_TRACE(metodo);
        EntornoMuro e(std::string("muro_historia_") + metodo, std::string("NUM-HORAS = 24\nCALCULATION-METHOD = ") +
                                                                 metodo + "\n" +
                                                                 MuroExterior("W", "Muro de ladrillo hueco revocado"));
        auto muro = e.Muro("\"W\"");
        const float c = muro->Conductancia();
        muro->IniciarHistoria(0.0f, 0.0f);
        for (int i = 0; i < 500; ++i) {
            if (std::string(metodo) == "DIRECTO")
                muro->AvanzarHistoria(0.0f, 1.0f);
            else
                muro->AvanzarHistoriaInversa(0.0f, 1.0f);
        }
        float x0, y0, z0, ha, hb;
        if (std::string(metodo) == "DIRECTO") {
            muro->TerminosHistoria(&y0, &x0, &z0, &hb, &ha);
            EXPECT_NEAR(x0 * 0 + z0 * 1 + ha, c, 2e-3 * c);
            EXPECT_NEAR(z0 * 0 + y0 * 1 + hb, -c, 2e-3 * c);
        } else {
            muro->TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
            EXPECT_NEAR(x0 * 0 + y0 * 1 + ha, c, 2e-3 * c);
            EXPECT_NEAR(y0 * 0 + z0 * 1 + hb, -c, 2e-3 * c);
        }
    }
    // The two methods' series: Y and Z exchanged, X and Q alike.
    std::vector<float> y, z;
    int n = 0;
    {
        EntornoMuro a("muro_historia_a", "NUM-HORAS = 24\n" + MuroExterior("W", "Muro de ladrillo hueco revocado"));
        auto ma = a.Muro("\"W\"");
        n = ma->NumeroTerminos();
        y.assign(ma->SerieY().begin(), ma->SerieY().begin() + n);
        z.assign(ma->SerieZ().begin(), ma->SerieZ().begin() + n);
        EXPECT_EQ(ma->ModeloConduccion(), "TRANSFER-FUNCTION");
        EXPECT_EQ(ma->TipoModelo(), "THERMAL");
    }
    EntornoMuro b("muro_historia_b", "NUM-HORAS = 24\nCALCULATION-METHOD = DIRECTO\n" +
                                         MuroExterior("W", "Muro de ladrillo hueco revocado"));
    auto mb = b.Muro("\"W\"");
    ASSERT_EQ(mb->NumeroTerminos(), n);
    for (int k = 0; k < n; ++k) {
        EXPECT_FLOAT_EQ(mb->SerieY()[k], z[k]);
        EXPECT_FLOAT_EQ(mb->SerieZ()[k], y[k]);
    }
    EXPECT_EQ(mb->ModeloConduccion(), "FINITE-DIFFERENCES");
}

// Surface balances of the heat-balance method against the steady two-film
// solution of a wall of conductance C: face a outside (Te, film ha), face b
// in the zone (Tz, film hb).
TEST(Muro, BalancesSuperficialesEstacionarios) {
    EntornoMuro e("muro_balances", "NUM-HORAS = 24\n" + ConstruccionU("CU", 1.2f) + MuroExterior("W", "CU"));
    auto muro = e.Muro("\"W\"");
    muro->IniciarHistoria(0.0f, 0.0f);
    const double c = 1.2, hca = 20, hra = 4.63, hcb = 2.5, hrb = 5.13, te = -3, tz = 21;
    const double ha = hca + hra, hb = hcb + hrb;
    const double ta = (ha * te + c * hb * tz / (hb + c)) / (ha + c - c * c / (hb + c));
    const double tb = (hb * tz + c * ta) / (hb + c);
    const float p[18] = {0, 0, 0, 0, 0, 0, 0, float(te), float(te), float(hca), float(hra), 0, 0, 0, float(tz),
                         float(tz), float(hcb), float(hrb)};
    EXPECT_NEAR(muro->TemperaturaSuperficieInterior(0, -1, p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11],
                                                    p[12], p[13], p[14], p[15], p[16], p[17], 0),
                ta, 1e-4);
    float t1 = 0, t2 = 0;
    muro->TemperaturasSuperficiales(0, float(hca), float(hra), 0.6f, float(hcb), float(hrb), 0.7f, float(te), float(te),
                                    0, 0, 0, float(tz), float(tz), 0, 0, 0, &t1, &t2);
    EXPECT_NEAR(t1, ta, 1e-4);
    EXPECT_NEAR(t2, tb, 1e-4);
    // Face b alone, its radiative exchange left to the zone (hr b = 0).
    const double tbConvectiva = (ha * te * c / (ha + c) + hcb * tz) / (hcb + c - c * c / (ha + c));
    const float coef = muro->CoeficienteSuperficieInterior(float(hca), float(hra), float(hcb), 0.0f);
    const float indep = muro->TerminoIndependienteSuperficie(0, -1, 0, 0, 0, 0, float(te), float(te), float(hca),
                                                             float(hra), 0, 0, 0, float(tz), float(tz), float(hcb), 0, 0);
    EXPECT_NEAR(indep / coef, tbConvectiva, 1e-4);
    EXPECT_NEAR(muro->TemperaturaSuperficieOpuesta(float(tb), float(te), float(hca), float(hra)), ta, 1e-4);
}

TEST(Muro, PonderacionDeGanancias) {
    EntornoMuro e("muro_ponderacion", "NUM-HORAS = 48\n" + ConstruccionU("CU", 1.0f) + MuroExterior("W", "CU"));
    auto muro = e.Muro("\"W\"");
    for (int h = 0; h < 48; ++h) {
        muro->gananciaConduccion[h] = static_cast<float>(h % 7) - 2.0f;
        muro->gananciaAdicional[h] = 0.5f;
    }
    float a[1] = {1.0f}, b[1] = {0.25f};
    struct Caso {
        float w, factor;
    } casos[] = {{1.0f, 1.0f}, {0.0f, 0.25f}, {0.4f, 0.4f + 0.6f * 0.25f}};
    for (const Caso& c : casos) {
        muro->PonderarGanancias(48, 1, a, 1, b, c.w, 0, nullptr, 0, nullptr, 0, 0, 0, -1);
        std::vector<float> total(48);
        muro->CargaTotalHoraria(-1, total.data(), 48);
        for (int h = 0; h < 48; ++h)
            EXPECT_NEAR(total[h], c.factor * (muro->gananciaConduccion[h] + 0.5f), 1e-6) << c.w << " " << h;
    }
}

TEST(Muro, SubtiposPeliculasYAbsortancias) {
    EntornoMuro e("muro_subtipos",
                  "NUM-HORAS = 24\n" + ConstruccionU("CU", 1.0f) +
                      Construccion("CA", "   TYPE = U-VALUE\n   U-VALUE = 1\n   ABSORPTANCE = 0.3\n"
                                         "   INSIDE-EMISSIVITY = 0.5\n") +
                      MuroExterior("E", "CU") + MuroExterior("EA", "CA") +
                      MuroExterior("EB", "CA", "   ABSORPTANCE = 0.85\n   HCEXT = 15\n   HRINT = 4\n") +
                      "\"I\" = INTERIOR-WALL\n   CONSTRUCTION = \"CU\"\n   ..\n"
                      "\"IA\" = INTERIOR-WALL\n   CONSTRUCTION = \"CU\"\n   INT-WALL-TYPE = ADIABATIC\n   ..\n"
                      "\"IN\" = INTERIOR-WALL\n   CONSTRUCTION = \"CU\"\n   NEXT-TO = \"Garaje\"\n   ..\n"
                      "\"R\" = ROOF\n   CONSTRUCTION = \"CU\"\n   ..\n");
    struct Caso {
        const char* muro;
        const char* subtipo;
    } casos[] = {{"\"E\"", "none"}, {"\"I\"", "PARTY-WALL"}, {"\"IA\"", "PARTY-WALL"}, {"\"IN\"", "Garaje"}, {"\"R\"", "none"}};
    for (const Caso& c : casos) EXPECT_EQ(e.Muro(c.muro, 10.0f, 0, -1)->subtipo, c.subtipo) << c.muro;

    float v = 0;
    auto e0 = e.Muro("\"E\"");
    e0->AbsortanciaExterior(&v);
    EXPECT_FLOAT_EQ(v, 0.6f);
    e0->AbsortanciaInterior(&v);
    EXPECT_FLOAT_EQ(v, e.defectos->ABS_CORTA);
    EXPECT_FLOAT_EQ(e0->emisividadInterior, e.defectos->EMISIVIDAD);
    EXPECT_FLOAT_EQ(e0->emisividadExterior, 0.9f);
    auto ea = e.Muro("\"EA\"");
    ea->AbsortanciaExterior(&v);
    EXPECT_FLOAT_EQ(v, 0.3f);  // the construction's
    EXPECT_FLOAT_EQ(ea->emisividadInterior, 0.5f);
    auto eb = e.Muro("\"EB\"");
    eb->AbsortanciaExterior(&v);
    EXPECT_FLOAT_EQ(v, 0.85f);  // the wall's own wins
    for (float h : eb->hcExt) ASSERT_FLOAT_EQ(h, 15.0f);
    for (float h : eb->hrExt) ASSERT_FLOAT_EQ(h, e.defectos->HREXT);
    for (const auto& s : eb->hrInt)
        for (float h : s) ASSERT_FLOAT_EQ(h, 4.0f);
    EXPECT_EQ(eb->hcExt.size(), 24u);
    for (float* f : {&v}) {
        eb->FactorSolar(f);
        EXPECT_EQ(*f, 0.0f);
    }
    EXPECT_EQ(eb->CoeficienteInfiltracion(), 0.0f);
    EXPECT_EQ(eb->FactorSombraCorrelacion(10.0f), 1.0f);
    eb->ValorCapa(0, &v);
    EXPECT_EQ(v, 0.0f);
}

TEST(Muro, ErroresDelDeck) {
    struct Caso {
        const char* nombre;
        std::string deck;
        std::string mensaje;
        float area;
        const char* linea = "";  // where the line '#' of the message stands
    };
    const std::string cu = ConstruccionU("CU", 1.0f);
    const Caso casos[] = {
        {"sin_objeto", cu, "No se encuentra: \"W\"", 10},
        {"sin_construccion", "\"W\" = EXTERIOR-WALL\n   HCEXT = 20\n   ..\n", "CONSTRUCTION del muro mal definida: \"W\"", 10},
        {"construccion_ausente", MuroExterior("W", "X"),
         "No se encuentra: \"X\" en CONSTRUCTION (@, l\xEDnea #, EXTERIOR-WALL \"W\"): no hay ning\xFAn CONSTRUCTION con ese "
         "nombre",
         10, "CONSTRUCTION = \"X\""},
        {"sin_tipo", Construccion("CU", "   U-VALUE = 1\n") + MuroExterior("W", "CU"),
         "CONSTRUCTION del muro mal definida: \"W\"", 10},
        {"area_nula", cu + MuroExterior("W", "CU"), "El \xE1rea del elemento \"W\" debe ser mayor que cero", 0},
        {"estanque", cu + MuroExterior("W", "CU", "   ROOFPOND = \"P\"\n"),
         "No se encuentra: \"P\" en ROOFPOND (@, l\xEDnea #, EXTERIOR-WALL \"W\"): no hay ning\xFAn ROOFPOND con ese nombre", 10,
         "ROOFPOND = \"P\""},
        {"torre", cu + MuroExterior("W", "CU", "   PDEC = \"T\"\n"),
         "No se encuentra: \"T\" en PDEC (@, l\xEDnea #, EXTERIOR-WALL \"W\"): no hay ning\xFAn PDEC con ese nombre", 10,
         "PDEC = \"T\""},
        {"radiador", cu + MuroExterior("W", "CU", "   AIR-RADIATOR = \"A\"\n"),
         "No se encuentra: \"A\" en AIR-RADIATOR (@, l\xEDnea #, EXTERIOR-WALL \"W\"): no hay ning\xFAn AIR-RADIATOR con ese "
         "nombre",
         10, "AIR-RADIATOR = \"A\""},
        {"estanque_sin_profundidad",
         cu + MuroExterior("W", "CU", "   ROOFPOND = \"P\"\n") + "\"P\" = ROOFPOND\n   WCH = 2\n   ..\n",
         "ROOFPOND mal definido: \"W\"", 10},
        {"estanque_alimentacion_ajena",
         cu + MuroExterior("W", "CU", "   ROOFPOND = \"P\"\n") +
             "\"P\" = ROOFPOND\n   DEPTH = 0.2\n   CP-NEXT-TO = ( \"Nadie\" )\n   ..\n",
         "ROOFPOND mal definido: \"W\" (CP-NEXT-TO \"Nadie\" no es un elemento del edificio)", 10},
        {"estanque_sin_radiador",
         cu + MuroExterior("W", "CU", "   ROOFPOND = \"P\"\n") +
             "\"P\" = ROOFPOND\n   DEPTH = 0.2\n   WATER-RADIATOR = \"R\"\n   ..\n",
         "No se encuentra: \"R\" en WATER-RADIATOR (@, l\xEDnea #, ROOFPOND \"P\"): no hay ning\xFAn WATER-RADIATOR con ese "
         "nombre",
         10, "WATER-RADIATOR = \"R\""},
    };
    for (const Caso& c : casos) {
        EntornoMuro e(std::string("muro_error_") + c.nombre, "NUM-HORAS = 24\n" + c.deck);
        // '@' stands for the deck, which the messages name, and '#' for the
        // line of the deck where the name is given.
        std::string mensaje = c.mensaje;
        if (mensaje.find('@') != std::string::npos) mensaje.replace(mensaje.find('@'), 1, e.deck);
        if (mensaje.find('#') != std::string::npos)
            mensaje.replace(mensaje.find('#'), 1, std::to_string(LineaDe("NUM-HORAS = 24\n" + c.deck, c.linea)));
        EXPECT_EQ(MensajeFatal([&] { e.Muro("\"W\"", c.area); }), mensaje) << c.nombre;
    }
    // Pollutant diffusion in walls is asked for by pollutant conditions with
    // the matrix or direct method (the diffusion itself is tested with the
    // pollutant walls); with the weighting-factor method the same deck builds
    // thermal walls.
    const std::string polutantes = "\"Aire\" = POLLUTANT-CONDITIONS\n   POLLUTANT-LIST = ( \"CO2\" )\n   ..\n" + cu +
                                   MuroExterior("W", "CU");
    {
        EntornoMuro e("muro_error_polutantes", "NUM-HORAS = 24\nCALCULATION-METHOD = MATRICIAL\n" + polutantes);
        // A U-value construction has no layer to diffuse through.
        EXPECT_EQ(MensajeFatal([&] { EXPECT_EQ(e.Muro("\"W\"")->NumeroModelosPolutantes(), 0); }), "<sin error>");
    }
    EntornoMuro e("muro_polutantes_indirecto", "NUM-HORAS = 24\n" + polutantes);
    EXPECT_EQ(e.Muro("\"W\"")->TipoModelo(), "THERMAL");
}

TEST(Muro, ParticionAutomatica) {
    EntornoMuro e("muro_particion", "NUM-HORAS = 24\n");
    const float areas[2] = {12.0f, 12.0f};
    const int32_t codigos[2] = {-1, -3};
    ValoresPorDefecto& d = *e.defectos;
    d.TYPE_PARTITION = "PROPERTIES";
    {
        std::unique_ptr<Muro1D> p(Muro1D::MuroParticion(7, 2, areas, codigos));
        EXPECT_EQ(p->nombre, "PARTICION-007-E000-E002");
        EXPECT_EQ(p->subtipo, "partition");
        EXPECT_FLOAT_EQ(p->absortanciaExterior, d.ABS_PARTITION);
        EXPECT_FLOAT_EQ(p->absortanciaInterior, d.ABS_PARTITION);
        EXPECT_FLOAT_EQ(p->emisividadInterior, d.EMI_PARTITION);
        ASSERT_EQ(p->Capas().size(), 1u);
        EXPECT_NEAR(p->Conductancia(), d.CON_PARTITION / d.TH_PARTITION, 1e-4);
        float masa = 0;
        p->MasaSuperficial(&masa);
        EXPECT_NEAR(masa, d.DEN_PARTITION * d.TH_PARTITION, 1e-3);
        // RV_PARTITION is the layer's μ: sd = μ d.
        EXPECT_NEAR(p->Capas()[0].vapor, d.RV_PARTITION * d.TH_PARTITION, 1e-5);
        EXPECT_GT(p->NumeroTerminos(), 1);
    }
    d.TYPE_PARTITION = "U-VALUE";
    {
        std::unique_ptr<Muro1D> p(Muro1D::MuroParticion(1, 2, areas, codigos));
        EXPECT_EQ(p->NumeroTerminos(), 1);
        EXPECT_FLOAT_EQ(p->Conductancia(), d.U_PARTITION);
        EXPECT_FLOAT_EQ(p->SerieX()[0], -d.U_PARTITION);
    }
    // A partition of no area is named, though no deck writes it: the
    // building makes it and its name is all the user can look for.
    const float sinArea[2] = {0.0f, 0.0f};
    EXPECT_EQ(MensajeFatal([&] { delete Muro1D::MuroParticion(4, 2, sinArea, codigos); }),
              "El \xE1rea de la partici\xF3n autom\xE1tica PARTICION-004-E000-E002 debe ser mayor que cero");
    e.global2->metodoCalculo = Global2::DIRECTO;
    const std::string m = MensajeFatal([&] { delete Muro1D::MuroParticion(1, 2, areas, codigos); });
    EXPECT_EQ(m.rfind("EXCEPCI\xD3N GRAVE: Se est\xE1 utilizando con m\xE9todo directo", 0), 0u) << m;
}

TEST(Muro, CondensacionSuperficialRegistraFRsi) {
    EntornoMuro e("muro_frsi", "NUM-HORAS = 24\n" + ConstruccionU("C04", 0.4f) + ConstruccionU("C24", 2.4f) +
                                   MuroExterior("A", "C04") + MuroExterior("B", "C24"));
    // With very large films U is the construction's own.
    const float h = 1e9f;
    e.Muro("\"A\"")->ComprobarCondensacionSuperficial(0.52f, h, h);  // fRsi 0.90 >= 0.52
    EXPECT_TRUE(e.global2->Incumplimientos(1).empty());
    e.Muro("\"B\"")->ComprobarCondensacionSuperficial(0.52f, h, h);  // fRsi 0.40 < 0.52
    ASSERT_EQ(e.global2->Incumplimientos(1).size(), 1u);
    EXPECT_EQ(e.global2->Incumplimientos(1)[0], "\"B\": fRsi = 0.40 fRsi_minimo = 0.52");
    EXPECT_TRUE(e.global2->incumple);
}

TEST(Muro, CondensacionIntersticialDelMuro) {
    // A frame wall whose outer board is tighter than the rest: in a cold,
    // humid year the plane behind the board collects water; in a mild year
    // nothing condenses.
    EntornoMuro e("muro_glaser", "NUM-HORAS = 24\n" + MuroExterior("W", "Muro liviano de entramado") +
                                     MuroExterior("L", "Muro de ladrillo macizo revocado"));
    float te[12], ti[12], hre[12], hri[12];
    for (int m = 0; m < 12; ++m) {
        te[m] = 2.0f;
        ti[m] = 20.0f;
        hre[m] = 85.0f;
        hri[m] = 0.7f;  // a fraction: 70 %
    }
    e.Muro("\"W\"")->ComprobarCondensacionIntersticial(0.0f, e.H1(), e.H2(), te, ti, hre, hri);
    ASSERT_EQ(e.global2->Incumplimientos(2).size(), 1u);
    EXPECT_EQ(e.global2->Incumplimientos(2)[0], "\"W\"");
    EXPECT_TRUE(e.global2->Incumplimientos(1).empty());
    for (int m = 0; m < 12; ++m) {
        te[m] = 14.0f;
        hri[m] = 50.0f;
    }
    e.Muro("\"L\"")->ComprobarCondensacionIntersticial(0.0f, e.H1(), e.H2(), te, ti, hre, hri);
    EXPECT_EQ(e.global2->Incumplimientos(2).size(), 1u);
}

// Through the one-dimensional element's steady response (zone on side 0 at
// 22.5 °C, the exterior side at 0 °C with the default films): after the
// warm-up the zone loses U·22.5 through the face that faces it.
TEST(Muro, RespuestaPermanenteConLaZonaEnElLado0) {
    EntornoMuro e("muro_rawf", "NUM-HORAS = 1440\n" + MuroExterior("W", "Muro de ladrillo macizo revocado"));
    auto muro = e.Muro("\"W\"", 10.0f, -1, 0);
    muro->RespuestaPermanenteRAWF(-1, 1440);
    const double u = 1.0 / (1.0 / e.H2() + 1.0 / muro->Conductancia() + 1.0 / e.H1());
    EXPECT_NEAR(muro->gananciaConduccion[1439], -u * 22.5, 2e-3 * u * 22.5);
    EXPECT_EQ(muro->gananciaAdicional[1439], 0.0f);  // no thermal bridge
}

TEST(Muro, AccesoriosDelMuro) {
    // A roof with a pond fed by two panels, an evaporative tower and an air
    // radiator, each read from its own object.
    const std::string deck = "NUM-HORAS = 24\n" + ConstruccionU("CU", 1.0f) +
                             "\"Techo\" = ROOF\n   CONSTRUCTION = \"CU\"\n   ROOFPOND = \"P\"\n   PDEC = \"T\"\n"
                             "   AIR-RADIATOR = \"A\"\n   ..\n"
                             "\"P\" = ROOFPOND\n   DEPTH = 0.25\n   WCH = 2\n   COVER-TR = 0.7\n"
                             "   CP-NEXT-TO = ( \"Panel 2\", \"Panel 1\" )\n   ..\n"
                             "\"T\" = PDEC\n   RH-MAX = 65\n   ..\n"
                             "\"A\" = AIR-RADIATOR\n   RADIATOR-WIDTH = 2\n   AIR-FLOW-WIDTH = 0.05\n   ..\n";
    EntornoMuro e("muro_accesorios", deck);
    const float areas[2] = {10.0f, 10.0f};
    const int32_t codigos[2] = {0, -1};
    const std::vector<std::string> nombres = {"\"Muro\"", "\"Panel 1\"", "\"Panel 2\""};
    Muro1D m(0, "\"Techo\"", 2, areas, codigos, nombres, 0);
    ASSERT_EQ(m.hayEstanque, 1);
    ASSERT_NE(m.estanque, nullptr);
    EXPECT_FLOAT_EQ(m.estanque->Datos().profundidad, 0.25f);
    EXPECT_FLOAT_EQ(m.estanque->Datos().renovaciones, 2.0f);
    // Without a cover schedule the cover is off: COVER-TR read, no thickness.
    EXPECT_FLOAT_EQ(m.estanque->Datos().transmitanciaCubierta, 0.7f);
    EXPECT_FLOAT_EQ(m.estanque->Datos().espesorCubierta, 0.0f);
    EXPECT_EQ(m.estanque->Alimentacion(), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(m.estanque->Datos().horarioPulverizacion.size(), 24u);
    EXPECT_FALSE(m.estanque->TieneRadiador());
    ASSERT_EQ(m.hayTorreEvaporativa, 1);
    float v = 0.0f;
    m.torreEvaporativa->Consultar("Humedad relativa maxima", &v);
    EXPECT_FLOAT_EQ(v, 65.0f);
    EXPECT_EQ(m.torreEvaporativa->nombre, "T");
    ASSERT_EQ(m.hayRadiadorAire, 1);
    EXPECT_FLOAT_EQ(m.radiadorAire->anchoRadiador, 2.0f);
    EXPECT_FLOAT_EQ(m.radiadorAire->caudal, 0.05f);
}

namespace {

// Periodic thermal transmittance of layers between two films for a period of
// 24 h, from the heat-transfer matrices of ISO 13786 (magnitude, W/m²K).
double TransmitanciaPeriodica24h(const std::vector<CapaMuro>& capas, double h1, double h2) {
    using C = std::complex<double>;
    using M = std::array<C, 4>;  // z11, z12, z21, z22
    auto por = [](const M& a, const M& b) {
        return M{a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
                 a[2] * b[1] + a[3] * b[3]};
    };
    auto resistencia = [](double r) { return M{1.0, -r, 0.0, 1.0}; };
    const double periodo = 86400.0;
    M z = resistencia(1.0 / h1);
    for (const CapaMuro& c : capas) {
        if (c.densidad <= 0.0f || c.calorEspecifico <= 0.0f) {
            const double r = c.resistencia > 0.0f ? c.resistencia : c.espesor / c.conductividad;
            z = por(resistencia(r), z);
            continue;
        }
        const double k = c.conductividad;
        const double delta = std::sqrt(k * periodo / (M_PI * c.densidad * c.calorEspecifico));
        const double xi = c.espesor / delta;
        const double sh = std::sinh(xi), ch = std::cosh(xi), s = std::sin(xi), co = std::cos(xi);
        const C z11(ch * co, sh * s);
        const C z12 = -delta / (2.0 * k) * C(sh * co + ch * s, ch * s - sh * co);
        const C z21 = -k / delta * C(sh * co - ch * s, sh * co + ch * s);
        z = por(M{z11, z12, z21, z11}, z);
    }
    z = por(resistencia(1.0 / h2), z);
    return 1.0 / std::abs(z[1]);
}

// Amplitude of the 24 h harmonic of the last day of an hourly series.
double Amplitud24h(const std::vector<float>& serie) {
    std::complex<double> suma = 0.0;
    const size_t n = serie.size();
    for (size_t k = 0; k < 24; ++k)
        suma += static_cast<double>(serie[n - 24 + k]) * std::polar(1.0, -2.0 * M_PI * static_cast<double>(k) / 24.0);
    return 2.0 * std::abs(suma) / 24.0;
}

}  // namespace

// The transfer functions answer hourly series whatever TIME-STEP says: a
// heavy wall under a daily outdoor swing passes the same share of it at
// TIME-STEP 900 and 3600, the periodic transmittance of its layers (ISO
// 13786), not the fraction that transfer functions fitted for 900 s but
// applied by the hour would give.
TEST(Muro, RespuestaDiariaNoDependeDelPasoDeTiempo) {
    const int n = 24 * 30;
    for (const char* paso : {"3600", "900"}) {
        SCOPED_TRACE(paso);
        EntornoMuro e(std::string("muro_paso_") + paso, "NUM-HORAS = " + std::to_string(n) + "\nTIME-STEP = " + paso +
                                                            "\n" + MuroExterior("W", "Muro de ladrillo macizo revocado"));
        auto muro = e.Muro("\"W\"");
        const size_t m = static_cast<size_t>(n);
        std::vector<float> cero(m, 0.0f), a0(m), a1(m, 0.0f), hc0(m, e.defectos->HCEXT), hr0(m, e.defectos->HREXT),
            hc1(m, e.defectos->HCINT), hr1(m, e.defectos->HRINT), abs0(m, 0.6f), abs1(m, 0.7f);
        for (size_t h = 0; h < m; ++h) a0[h] = 10.0f * static_cast<float>(std::sin(2.0 * M_PI * (h + 1.0) / 24.0));
        ConjuntoExcitacion l0{cero.data(), cero.data(), cero.data(), a0.data(), a0.data(), hc0.data(), hr0.data(), abs0.data()};
        ConjuntoExcitacion l1{cero.data(), cero.data(), cero.data(), a1.data(), a1.data(), hc1.data(), hr1.data(), abs1.data()};
        muro->RespuestaConduccion(n, muro->Codigo(1), l0, l1, 1, 0);
        const double y = Amplitud24h(muro->gananciaConduccion) / 10.0;
        const double iso = TransmitanciaPeriodica24h(muro->Capas(), e.H1(), e.H2());
        EXPECT_NEAR(y, iso, 0.05 * iso) << "ISO 13786: " << iso;
        // Far below the steady U: the wall's mass damps the daily swing.
        const double u = 1.0 / (1.0 / e.H1() + 1.0 / muro->Conductancia() + 1.0 / e.H2());
        EXPECT_LT(iso, 0.5 * u);
    }
}

// Walls of one construction share its fit; a wall of other layers, or the
// same layers at another time step (the direct method's model steps by the
// run's TIME-STEP), gets a fit of its own.
TEST(Muro, AjusteCompartidoPorConstruccion) {
    struct Serie {
        int n;
        std::vector<float> x, y, z, q;
        float d1, d2;
        bool operator==(const Serie& o) const {
            return n == o.n && x == o.x && y == o.y && z == o.z && q == o.q && d1 == o.d1 && d2 == o.d2;
        }
    };
    auto serie = [](const Muro1D& m) {
        const int n = m.NumeroTerminos();
        auto corte = [n](const std::vector<float>& v) { return std::vector<float>(v.begin(), v.begin() + n); };
        return Serie{n, corte(m.SerieX()), corte(m.SerieY()), corte(m.SerieZ()), corte(m.SerieQ()),
                     m.ModeloTermico()->HistoryTerm1(), m.ModeloTermico()->HistoryTerm2()};
    };
    std::vector<Serie> porPaso;
    for (const char* paso : {"3600", "900"}) {
        SCOPED_TRACE(paso);
        EntornoMuro e(std::string("muro_ajuste_") + paso,
                      "NUM-HORAS = 24\nCALCULATION-METHOD = DIRECTO\nTIME-STEP = " + std::string(paso) + "\n" +
                          MuroExterior("A", "Muro de ladrillo hueco revocado") +
                          MuroExterior("B", "Muro de ladrillo hueco revocado") +
                          MuroExterior("C", "Muro de ladrillo macizo revocado"));
        auto a = e.Muro("\"A\""), b = e.Muro("\"B\""), c = e.Muro("\"C\"");
        ASSERT_NE(a->ModeloTermico(), b->ModeloTermico());  // each wall keeps a model of its own
        EXPECT_TRUE(serie(*a) == serie(*b));
        EXPECT_FALSE(serie(*a) == serie(*c));
        EXPECT_NE(a->Conductancia(), c->Conductancia());
        // The shared series still carry the wall's own steady conductance
        // (the direct method keeps the cross series in Z).
        for (const Muro1D* m : {a.get(), b.get(), c.get()}) {
            const Serie s = serie(*m);
            const double sy = std::accumulate(s.z.begin(), s.z.end(), 0.0);
            const double sq = std::accumulate(s.q.begin(), s.q.end(), 0.0);
            EXPECT_NEAR(sy / sq, m->Conductancia(), 2e-3 * m->Conductancia());
        }
        porPaso.push_back(serie(*a));
    }
    EXPECT_FALSE(porPaso[0] == porPaso[1]);
}

// A wall started at the steady state between two surface temperatures and
// held there stays put: its fluxes are the conductance times the difference
// from the first step on, through the series of a light or heavy wall and
// the modal model of a brick 3 m thick (whose slow modes take years).
TEST(Muro, ArranqueEstacionarioSeSostiene) {
    const std::string capas = "\"Capas lentas\" = LAYERS\n   MATERIAL = ( \"Ladrillo ceramico macizo\" )\n"
                              "   THICKNESS = ( 3 )\n   ..\n"
                              "\"Ladrillo lento\" = CONSTRUCTION\n   TYPE = LAYERS\n"
                              "   LAYERS = \"Capas lentas\"\n   ..\n";
    const char* construcciones[] = {"Muro liviano de entramado", "Muro de ladrillo macizo revocado",
                                    "Ladrillo lento"};
    std::string texto = "NUM-HORAS = 48\n" + capas;
    for (const char* c : construcciones) texto += MuroExterior(std::string("W ") + c, c);
    EntornoMuro e("muro_arranque_estacionario", texto);
    for (const char* c : construcciones) {
        SCOPED_TRACE(c);
        auto muro = e.Muro("\"W " + std::string(c) + "\"");
        const float t1 = 12.5f, t2 = 20.4f;
        const double q = double(muro->Conductancia()) * (double(t2) - t1);
        muro->ArrancarEstacionario(t1, t2);
        for (int h = 0; h < 3 * 8760; ++h) {
            float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
            muro->TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
            const double qa = double(x0) * t1 + double(y0) * t2 + ha, qb = double(y0) * t1 + double(z0) * t2 + hb;
            if (h % 2190 == 0 || std::fabs(qa - q) > 2e-3 * std::fabs(q) || std::fabs(qb + q) > 2e-3 * std::fabs(q)) {
                ASSERT_NEAR(qa, q, 2e-3 * std::fabs(q)) << "hour " << h;
                ASSERT_NEAR(qb, -q, 2e-3 * std::fabs(q)) << "hour " << h;
            }
            muro->AvanzarHistoriaInversa(t1, t2);
        }
        if (std::string(c) == "Ladrillo lento") {
            EXPECT_TRUE(muro->HistoriaModal());
        }
    }
}

// The steady faces of a wall between two environments: the flux crosses the
// two films and the wall in series; a face without film is adiabatic.
TEST(Muro, CarasEstacionariasEnSerie) {
    float t1 = 0, t2 = 0;
    // 1 / (1/25 + 1/0.5 + 1/7.7) = 0.46083 W/m²K across 20 K: 9.2166 W/m².
    FuncTran::CarasEstacionarias(25.0, 0.0, 0.5, 7.7, 20.0, t1, t2);
    const double q = 20.0 / (1.0 / 25 + 1.0 / 0.5 + 1.0 / 7.7);
    EXPECT_NEAR(t1, q / 25.0, 1e-5);
    EXPECT_NEAR(t2, 20.0 - q / 7.7, 1e-5);
    EXPECT_NEAR((t2 - t1) * 0.5, q, 1e-5);
    FuncTran::CarasEstacionarias(0.0, -5.0, 0.5, 7.7, 20.0, t1, t2);
    EXPECT_EQ(t1, 20.0f);
    EXPECT_EQ(t2, 20.0f);
}
