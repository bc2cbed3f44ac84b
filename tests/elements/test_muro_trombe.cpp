// The Trombe wall: construction from its deck object (channel flow and type,
// glazing, layers or U-VALUE), the channel model (decay factor, closed and
// open channel), the hourly step with its energy balance over a day, the
// weighting of its gains, the unit-pulse response and the faults of bad
// input.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EntornoDeckPrueba.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "FuncTran.h"
#include "MuroTrombe.h"
#include "Proceso.h"
#include "VidrioSimple.h"

namespace {

const char* kBase =
    "\"Vidrio T\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.95\n   GLASS-CONDUCTANCE = 5.7\n   ..\n"
    "\"Vidrio V\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.95\n   SHADING-COEF-SUMMER = 0.3\n"
    "   GLASS-CONDUCTANCE = 5.7\n   ..\n"
    "\"Sin SC\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   GLASS-CONDUCTANCE = 5.7\n   ..\n"
    "\"Sin U\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.95\n   ..\n"
    // 30 cm of heavy concrete behind 2 cm of plaster: R = 0.3/1.63 + 0.02/0.57.
    "\"Hormigon T\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 1.63\n   THICKNESS = 0.30\n"
    "   DENSITY = 2300\n   SPECIFIC-HEAT = 1000\n   VAPOUR-DIFFUSIVITY-FACTOR = 80\n   ..\n"
    "\"Revoque T\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.57\n   THICKNESS = 0.02\n"
    "   DENSITY = 1300\n   SPECIFIC-HEAT = 1000\n   VAPOUR-DIFFUSIVITY-FACTOR = 10\n   ..\n"
    "\"Capas T\" = LAYERS\n   MATERIAL = ( \"Hormigon T\", \"Revoque T\" )\n   THICKNESS = ( &d, 0.03 )\n   ..\n"
    "\"Muro T\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas T\"\n   ..\n"
    "\"U2\" = CONSTRUCTION\n   TYPE = U-VALUE\n   U-VALUE = 2\n   ..\n";

std::string Trombe(const std::string& nombre, const std::string& pares) {
    return "\"" + nombre + "\" = TROMBE-WALL\n" + pares + "   ..\n";
}

const std::string kPared = "   GLASS-TYPE = \"Vidrio T\"\n   CONSTRUCTION = \"Muro T\"\n   ABSORPTANCE = 0.9\n";

struct EntornoTrombe : EntornoDeck {
    EntornoTrombe(const std::string& nombre, const std::string& objetos, int32_t horas = 24)
        : EntornoDeck(nombre, "NUM-HORAS = " + std::to_string(horas) + "\n" + kBase + objetos, 1) {}

    // Face 1 on exterior excitation 0, face 2 in zone 0; 10 m² of wall.
    std::unique_ptr<MuroTrombe> Muro(const std::string& nombre, int32_t codigo0 = 0, int32_t codigo1 = -1,
                                     float area = 10.0f) const {
        const float valores[2] = {area, 13.0f};
        const int32_t codigos[2] = {codigo0, codigo1};
        return std::make_unique<MuroTrombe>(0, "\"" + nombre + "\"", 2, valores, codigos);
    }
};

const double kRMuro = 0.3 / 1.63 + 0.03 / 0.57;  // the THICKNESS list makes the plaster 3 cm

}  // namespace

TEST(MuroTrombe, LeeCanalVidrioYCapasDelDeck) {
    EntornoTrombe e("trombe_lectura",
                    Trombe("T1", kPared + "   AIR-FLOW-RATE = 360\n   TYPE-TROMBE = OUT-IN\n"
                                          "   COEFF = ( 0.9, 0.8, 1.1, 1.2 )\n") +
                        Trombe("T2", "   GLASS-TYPE = \"Vidrio V\"\n   CONSTRUCTION = \"U2\"\n   TYPE-TROMBE = out-in\n") +
                        Trombe("T3", kPared + "   TYPE-TROMBE = \"IN-OUT\"\n"));
    auto t1 = e.Muro("T1");
    // 360 m³/h of air at 1.2 kg/m³ is 0.12 kg/s.
    EXPECT_NEAR(t1->CaudalMasico(), 0.12f, 1e-6);
    EXPECT_EQ(t1->TipoCanal(), MuroTrombe::OUT_IN);
    EXPECT_EQ(t1->tipo, "trombe_wall");
    EXPECT_EQ(t1->subtipo, "none");
    EXPECT_EQ(t1->esTrombe, 1);
    EXPECT_EQ(t1->temperaturaSalidaTrombe.size(), 24u);
    EXPECT_EQ(t1->fraccionCaudalTrombe.size(), 24u);
    EXPECT_FLOAT_EQ(t1->absortanciaExterior, 0.9f);
    EXPECT_FLOAT_EQ(t1->CoeficienteSombraVerano(), 0.95f);  // no summer coefficient: the winter one
    const float coeficientes[4] = {0.9f, 0.8f, 1.1f, 1.2f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t1->Multiplicadores()[i], coeficientes[i]);
    // Layers: the THICKNESS list's "&d" keeps the concrete's own 30 cm.
    ASSERT_EQ(t1->Capas().size(), 2u);
    EXPECT_FLOAT_EQ(t1->Capas()[0].espesor, 0.30f);
    EXPECT_FLOAT_EQ(t1->Capas()[1].espesor, 0.03f);
    EXPECT_NEAR(t1->Transmitancia(), 1.0 / kRMuro, 1e-4);
    float masa = 0.0f;
    t1->MasaSuperficial(&masa);
    EXPECT_NEAR(masa, 2300 * 0.3 + 1300 * 0.03, 1e-2);
    float ua = 0.0f;
    t1->TransmitanciaArea(&ua, 25.0f, 7.7f);
    EXPECT_NEAR(ua, 10.0 / (kRMuro + 1 / 25.0 + 1 / 7.7), 1e-4);
    // The transfer functions carry U in the steady state: q1 = U (T2 - T1).
    double x = t1->SerieX()[0], y = t1->SerieY()[0], z = t1->SerieZ()[0], q = 1.0;
    for (int32_t k = 1; k < t1->NumeroTerminos(); ++k) {
        x -= t1->SerieX()[k];
        y -= t1->SerieY()[k];
        z += t1->SerieZ()[k];
        q += t1->SerieQ()[k];
    }
    EXPECT_NEAR(-x / q, 1.0 / kRMuro, 1e-3);
    EXPECT_NEAR(-y / q, 1.0 / kRMuro, 1e-3);
    EXPECT_NEAR(z / q, 1.0 / kRMuro, 1e-3);

    // Lower-case words are not channel types; no flow is a closed channel.
    auto t2 = e.Muro("T2");
    EXPECT_EQ(t2->TipoCanal(), MuroTrombe::IN_IN);
    EXPECT_EQ(t2->CaudalMasico(), 0.0f);
    EXPECT_FLOAT_EQ(t2->CoeficienteSombraVerano(), 0.3f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t2->Multiplicadores()[i], 1.0f);
    // U-VALUE form: one term of a pure resistance 1/U, no mass.
    ASSERT_EQ(t2->NumeroTerminos(), 1);
    EXPECT_FLOAT_EQ(t2->SerieX()[0], -2.0f);
    EXPECT_FLOAT_EQ(t2->SerieY()[0], -2.0f);
    EXPECT_FLOAT_EQ(t2->SerieZ()[0], 2.0f);
    t2->MasaSuperficial(&masa);
    EXPECT_EQ(masa, 0.0f);
    EXPECT_EQ(e.Muro("T3")->TipoCanal(), MuroTrombe::IN_OUT);

    // Face 1 in a zone: the layers run the other way.
    auto inverso = e.Muro("T1", -1, 0);
    EXPECT_FLOAT_EQ(inverso->Capas()[0].espesor, 0.03f);
    EXPECT_FLOAT_EQ(inverso->Capas()[1].espesor, 0.30f);
}

TEST(MuroTrombe, ErroresDelDeck) {
    struct Caso {
        const char* nombre;
        std::string pares, mensaje;
        const char* linea = "";  // where the line '#' of the message stands
    };
    const std::string c = "   CONSTRUCTION = \"Muro T\"\n";
    const Caso casos[] = {
        {"SinVidrio", c, "Muro Trombe mal definido, falta clave GLASS-TYPE"},
        {"VidrioAusente", c + "   GLASS-TYPE = \"Nada\"\n",
         "No se encuentra: \"Nada\" en GLASS-TYPE (@, l\xEDnea #, TROMBE-WALL \"VidrioAusente\"): no hay ning\xFAn GLASS-TYPE con "
         "ese nombre",
         "GLASS-TYPE = \"Nada\""},
        {"SinSC", c + "   GLASS-TYPE = \"Sin SC\"\n", "GLASS-TYPE mal definido falta SHADING-COEF"},
        {"SinU", c + "   GLASS-TYPE = \"Sin U\"\n", "GLASS-TYPE mal definido falta GLASS-CONDUCTANCE"},
        {"SinConstruccion", "   GLASS-TYPE = \"Vidrio T\"\n", "MURO TROMBE mal definido falta CONSTRUCTION"},
        {"ConstruccionAusente", "   GLASS-TYPE = \"Vidrio T\"\n   CONSTRUCTION = \"Nada\"\n",
         "No se encuentra: \"Nada\" en CONSTRUCTION (@, l\xEDnea #, TROMBE-WALL \"ConstruccionAusente\"): no hay ning\xFAn "
         "CONSTRUCTION con ese nombre",
         "CONSTRUCTION = \"Nada\""},
        {"ConTorre", kPared + "   PDEC = \"Torre\"\n",
         "El accesorio PDEC \"Torre\" del muro \"ConTorre\" no est\xE1 disponible en esta versi\xF3n del programa"},
        {"Capas21", "   GLASS-TYPE = \"Vidrio T\"\n   CONSTRUCTION = \"Muro 21\"\n",
         "Demasiadas capas (m\xE1ximo 20) en LAYERS: \"Capas 21\""},
        {"Capas20", "   GLASS-TYPE = \"Vidrio T\"\n   CONSTRUCTION = \"Muro 20\"\n", "<sin error>"},
    };
    // One layer over the 20 a Trombe wall holds, and exactly 20.
    std::string objetos;
    for (int n : {21, 20}) {
        const std::string capas = "\"Capas " + std::to_string(n) + "\"";
        objetos += capas + " = LAYERS\n   MATERIAL = ( \"Revoque T\"";
        for (int i = 1; i < n; ++i) objetos += ", \"Revoque T\"";
        objetos += " )\n   ..\n\"Muro " + std::to_string(n) + "\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = " + capas +
                   "\n   ..\n";
    }
    for (const Caso& k : casos) objetos += Trombe(k.nombre, k.pares);
    EntornoTrombe e("trombe_errores", objetos);
    for (const Caso& k : casos) {
        // '@' stands for the deck, which the messages name, and '#' for the
        // line of the deck where the name is given.
        std::string mensaje = k.mensaje;
        if (mensaje.find('@') != std::string::npos) mensaje.replace(mensaje.find('@'), 1, e.deck);
        if (mensaje.find('#') != std::string::npos)
            mensaje.replace(mensaje.find('#'), 1, std::to_string(LineaDe(LeerFicheroEntero(e.deck), k.linea)));
        EXPECT_EQ(MensajeFatal([&] { e.Muro(k.nombre); }), mensaje) << k.nombre;
    }
    EXPECT_EQ(MensajeFatal([&] { e.Muro("Ninguno"); }), "No se encuentra el muro: \"Ninguno\"");
}

TEST(MuroTrombe, FactorDelCanalEnSusLimites) {
    // K = exp(-2 h A / (ṁ c)): 0 for a closed channel, towards 1 as the flow grows.
    EXPECT_EQ(MuroTrombe::FactorCanal(3.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_NEAR(MuroTrombe::FactorCanal(3.0f, 10.0f, 0.12f), std::exp(-60.0 / (0.12 * 1017.0)), 1e-6);  // 0.6116
    EXPECT_NEAR(MuroTrombe::FactorCanal(3.0f, 10.0f, 1e-4f), 0.0f, 1e-6);
    EXPECT_NEAR(MuroTrombe::FactorCanal(3.0f, 10.0f, 1e4f), 1.0f, 1e-4);
}

TEST(MuroTrombe, CanalCerradoAbiertoYTipos) {
    EntornoTrombe e("trombe_canal", Trombe("T", kPared + "   AIR-FLOW-RATE = 360\n") +
                                        Trombe("TO", kPared + "   AIR-FLOW-RATE = 360\n   TYPE-TROMBE = OUT-IN\n"));
    auto m = e.Muro("T");
    const float hc = e.defectos->HCINT, hr = e.defectos->HRINT;
    // A night hour with the channel closed: no solar, the outlet and the
    // channel's air at the mean of glass and wall.
    m->RadiacionCanal(0.0f, 0.0f, 0.0f, 0.0f);
    m->IterarCanal(5.0f, -5.0f, 20.0f, 0.0f, hc, hr, hc, hr, 0.0f, 0.0f, 0.0f);
    MuroTrombe::Estado s = m->EstadoCanal();
    EXPECT_EQ(s.solarPared, 0.0f);
    EXPECT_EQ(s.solarDevuelta, 0.0f);
    EXPECT_FLOAT_EQ(s.salida, 0.5f * (s.tVidrio + s.t1));
    EXPECT_FLOAT_EQ(s.media, s.salida);
    EXPECT_GE(s.pasadas, 2);
    EXPECT_LE(s.pasadas, 10);
    // Between the outdoor air and the 20 °C space.
    EXPECT_GT(s.t1, s.tVidrio);
    EXPECT_GT(s.tVidrio, 5.0f);
    EXPECT_LT(s.t2, 20.0f);

    // Sun on the glass: the wall receives more than the glass lets through
    // once, by the reflections between them, and returns ρw of it.
    m->RadiacionCanal(500.0f, 100.0f, 30.0f, 0.0f);
    m->Vidrio().PonerAnguloIncidencia(30.0f);
    const float directo = 500.0f * m->Vidrio().Transmitancia() + 100.0f * m->Vidrio().TransmitanciaDifusa();
    EXPECT_GT(m->EstadoCanal().solarPared, directo);
    EXPECT_LT(m->EstadoCanal().solarPared, directo * 1.02f);
    EXPECT_NEAR(m->EstadoCanal().solarDevuelta, 0.1f * m->EstadoCanal().solarPared, 1e-3);

    // A tiny flow leaves at the surfaces' mean; a huge one barely warms.
    m->IterarCanal(5.0f, -5.0f, 20.0f, 1e-5f, hc, hr, hc, hr, 500.0f, 100.0f, 30.0f);
    s = m->EstadoCanal();
    EXPECT_NEAR(s.salida, 0.5f * (s.tVidrio + s.t1), 0.01f);
    m->IterarCanal(5.0f, -5.0f, 20.0f, 100.0f, hc, hr, hc, hr, 500.0f, 100.0f, 30.0f);
    s = m->EstadoCanal();
    EXPECT_EQ(s.entrada, 20.0f);  // IN-IN takes the space's air
    EXPECT_NEAR(s.salida, 20.0f, 0.05f);

    // OUT-IN takes outdoor air and delivers it to the space; IN-OUT sends
    // the space's air out, which brings the space no channel term.
    auto o = e.Muro("TO");
    o->RadiacionCanal(500.0f, 100.0f, 30.0f, 0.0f);
    o->IterarCanal(5.0f, -5.0f, 20.0f, 0.12f, hc, hr, hc, hr, 500.0f, 100.0f, 30.0f);
    EXPECT_EQ(o->EstadoCanal().entrada, 5.0f);
    o->fraccionCaudalTrombe[3] = 1.0f;
    float g = 0.0f;
    o->GananciaHoraTrombe(3, &g, 35.0f, 20.0f);
    EXPECT_NEAR(g, 15.0f * 0.12f * 1017.0f / 10.0f, 1e-3);  // 183 W/m²
}

TEST(MuroTrombe, BalanceDeEnergiaDelCanalEnUnDia) {
    // A sunny day repeated until the wall is periodic; the channel open
    // (IN-IN, 360 m³/h) from 9 to 17 h, the space at 20 °C.
    EntornoTrombe e("trombe_balance", Trombe("T", kPared + "   AIR-FLOW-RATE = 360\n"));
    auto m = e.Muro("T");
    SeriesExcitacion x;
    for (int h = 0; h < 24; ++h) {
        const double sol = h > 6 && h < 18 ? std::sin(M_PI * (h - 6) / 12.0) : 0.0;
        x.directa.push_back(static_cast<float>(600 * sol));
        x.difusa.push_back(static_cast<float>(120 * sol));
        x.angulo.push_back(sol > 0 ? 35.0f : 0.0f);
        x.temperaturaSeca.push_back(static_cast<float>(8 + 6 * std::sin(M_PI * (h - 9) / 12.0)));
        x.cieloEfectivo.push_back(x.temperaturaSeca.back() - 12.0f);
        m->fraccionCaudalTrombe[static_cast<size_t>(h)] = h >= 9 && h < 17 ? 1.0f : 0.0f;
    }
    m->PonerSeriesExterior(x);
    const float hc = e.defectos->HCINT, hce = e.defectos->HCEXT, hre = e.defectos->HREXT, area = 10.0f;
    const float alfaHem = m->Vidrio().AbsortanciaHemisferica(), alfaPost = m->Vidrio().AbsortanciaPosteriorHemisferica();
    double solar = 0, salidas = 0, aire = 0, conducido = 0, escala = 0;
    for (int dia = 0; dia < 20; ++dia)
        for (int h = 0; h < 24; ++h) {
            float tSalida = 0.0f;
            m->PasoHorarioTrombe(h, &tSalida, 20.0f);
            if (dia < 19) continue;
            const MuroTrombe::Estado& s = m->EstadoCanal();
            EXPECT_EQ(tSalida, s.salida);
            // The heat the air takes across the channel is what its two
            // surfaces give it.
            const double calor = s.caudal * 1017.0 * (s.salida - s.entrada);
            EXPECT_NEAR(calor, area * hc * ((s.t1 - s.media) + (s.tVidrio - s.media)), 1e-3 * (1 + std::fabs(calor)))
                << h;
            // Glass, channel air and wall surface together: absorbed solar in,
            // losses out, air heated, heat into the wall.
            m->Vidrio().PonerAnguloIncidencia(x.angulo[h]);
            solar += x.directa[h] * m->Vidrio().AbsortanciaActual() + x.difusa[h] * alfaHem +
                     s.solarDevuelta * alfaPost + 0.9 * s.solarPared;
            salidas += hce * (s.tVidrioExterior - x.temperaturaSeca[h]) +
                       hre * (s.tVidrioExterior - x.cieloEfectivo[h]);
            aire += calor / area;
            conducido += -s.q1;
            // Over a periodic day the wall stores nothing.
            escala += std::fabs(s.q2);
        }
    EXPECT_NEAR(solar, salidas + aire + conducido, 0.01 * solar);
    // The open channel warms the space's air: a share of the day's sun.
    EXPECT_GT(aire, 0.0);
    EXPECT_LT(aire, solar);
    double almacenado = 0.0;
    for (int h = 0; h < 24; ++h) {
        float tSalida = 0.0f;
        m->PasoHorarioTrombe(h, &tSalida, 20.0f);
        almacenado += m->EstadoCanal().q1 + m->EstadoCanal().q2;
    }
    EXPECT_NEAR(almacenado, 0.0, 0.01 * escala);
}

TEST(MuroTrombe, PasadasDeUnaHoraNoMuevenLaHistoria) {
    EntornoTrombe e("trombe_pasadas", Trombe("T", kPared + "   AIR-FLOW-RATE = 360\n"));
    auto m = e.Muro("T");
    SeriesExcitacion x;
    x.directa.assign(24, 400.0f);
    x.difusa.assign(24, 80.0f);
    x.angulo.assign(24, 20.0f);
    x.temperaturaSeca.assign(24, 10.0f);
    x.cieloEfectivo.assign(24, 0.0f);
    m->PonerSeriesExterior(x);
    m->fraccionCaudalTrombe.assign(24, 1.0f);
    float t = 0.0f;
    for (int h = 0; h < 5; ++h) m->PasoHorarioTrombe(h, &t, 20.0f);
    const std::vector<double> historia = m->HistoriaT1();
    const float primera = t;
    for (int pasada = 0; pasada < 10; ++pasada) {
        m->PasoHorarioTrombe(4, &t, 20.0f + 0.1f * pasada);
        EXPECT_EQ(m->HistoriaT1(), historia);
        EXPECT_EQ(m->UltimaHoraAvanzada(), 4);
    }
    m->PasoHorarioTrombe(4, &t, 20.0f);
    EXPECT_NEAR(t, primera, 0.02f);
    // After the last hour, hour 0 starts a new pass over the period.
    for (int h = 5; h < 24; ++h) m->PasoHorarioTrombe(h, &t, 20.0f);
    m->PasoHorarioTrombe(0, &t, 20.0f);
    EXPECT_EQ(m->UltimaHoraAvanzada(), 0);
    // The warm-up restarts the first day from hour 0 before the run's last
    // hour: the history goes on from the wall's state, never frozen at the
    // hour the restart left.
    for (int h = 1; h <= 12; ++h) m->PasoHorarioTrombe(h, &t, 20.0f);
    const float t1 = m->EstadoCanal().t1;
    m->PasoHorarioTrombe(0, &t, 20.0f);
    EXPECT_EQ(m->UltimaHoraAvanzada(), 0);
    EXPECT_EQ(m->HistoriaT1()[0], static_cast<double>(t1));
    m->PasoHorarioTrombe(1, &t, 20.0f);
    EXPECT_EQ(m->UltimaHoraAvanzada(), 1);
}

TEST(MuroTrombe, PonderacionHoraAHoraComoLaDeLaSerieEntera) {
    // The hour-by-hour weighting (recursive from the second day) gives the
    // loads of the whole-series convolution, the convective share mixed in.
    EntornoTrombe e("trombe_ponderacion", Trombe("T", kPared), 48);
    auto m = e.Muro("T");
    std::vector<float> ganancia(48);
    for (int h = 0; h < 48; ++h) ganancia[h] = static_cast<float>(10 * std::sin(h * 0.4) + (h % 7));
    m->gananciaConduccion = ganancia;
    float a[3] = {1.0f, -0.9f, 0.2f}, b[2] = {0.2f, 0.1f};
    for (int h = 0; h < 48; ++h) m->PonderarGanancias(h, 3, a, 2, b, 0.3f, 0, nullptr, 0, nullptr, 0, 1, 0, 0);
    std::vector<float> y(48);
    FuncTran::RespuestaPeriodica(2, b, 3, a, 48, ganancia.data(), y.data(), 0);
    for (int h = 0; h < 48; ++h) EXPECT_NEAR(m->cargaConduccion[h], 0.7f * y[h] + 0.3f * ganancia[h], 1e-4) << h;
}

TEST(MuroTrombe, RespuestaAUnPulsoYCondensacion) {
    EntornoTrombe e("trombe_pulso", Trombe("T", kPared) + Trombe("U", "   GLASS-TYPE = \"Vidrio T\"\n"
                                                                       "   CONSTRUCTION = \"U2\"\n"),
                    400);
    auto m = e.Muro("T");
    const int n = 400;
    std::vector<float> f1(n), f2(n), t1(n), t2(n), hc(n, 3.0f), hr(n, 4.6f);
    m->GananciasConduccion(-1, n, f1.data(), f2.data(), t1.data(), t2.data(), hc.data(), hr.data(), hc.data(),
                           hr.data());
    // 1 W/m² absorbed on the space side in hour 1: the wall returns it all
    // through its two faces (nothing stays stored), most of it to the space.
    double suma = 0.0, zona = 1.0;
    for (int h = 0; h < n; ++h) {
        suma += f1[h] + f2[h];
        zona += f2[h];
    }
    EXPECT_EQ(f1[0], 0.0f);
    EXPECT_NEAR(suma, 0.0, 1e-3);
    // A linear system's pulse response sums to its steady split: toward the
    // space 1/7.6; outward the wall, the closed channel (hr + hc/2 between
    // wall and glass, the still air at their mean), the glass resistance
    // left by its U of 5.7 and the outdoor film.
    const double he = e.defectos->HCEXT + e.defectos->HREXT, hi = e.defectos->HCINT + e.defectos->HRINT;
    const double exterior = kRMuro + 1.0 / (4.6 + 1.5) + (1.0 / 5.7 - 1.0 / he - 1.0 / hi) + 1.0 / he;
    EXPECT_NEAR(zona, exterior / (exterior + 1.0 / 7.6), 0.01);
    EXPECT_EQ(m->HistoriaT1().front(), 20.0);

    // Surface condensation: fRsi = 1 - 0.25 U' (U' with the given films).
    auto u = e.Muro("U");
    const float ua = 10.0f / (1.0f / 2.0f + 1.0f / 25.0f + 1.0f / 7.7f);
    const float fRsi = 1.0f - 0.25f * ua / 10.0f;
    EXPECT_EQ(MensajeFatal([&] { u->ComprobarCondensacionSuperficial(fRsi, 25.0f, 7.7f); }), "<sin error>");
    EXPECT_EQ(MensajeFatal([&] { u->ComprobarCondensacionSuperficial(fRsi + 0.001f, 25.0f, 7.7f); }),
              "Error. El muro: \"U\" no cumple el requerimiento m\xEDnimo de condensaciones superficiales");
}

TEST(MuroTrombe, CondensacionIntersticialSeInformaSinEsperar) {
    EntornoTrombe e("trombe_intersticial", Trombe("T", kPared));
    auto m = e.Muro("T");
    const float h1 = 25.0f, h2 = 7.7f;
    struct Caso {
        float te, hre, ti, hri;
        bool condensa;
    };
    // -5 °C outside and a 20 °C space at 90 %: the inner surface near 12 °C
    // (1.40 kPa saturated) sees 2.1 kPa of vapour. 10 °C and 50 % is dry.
    for (const Caso& c : {Caso{-5, 90, 20, 90, true}, Caso{10, 70, 20, 50, false}}) {
        std::vector<float> te(12, c.te), hre(12, c.hre), ti(12, c.ti), hri(12, c.hri);
        testing::internal::CaptureStdout();
        m->ComprobarCondensacionIntersticialTrombe(0.0f, h1, h2, te.data(), ti.data(), hre.data(), hri.data());
        const std::string salida = testing::internal::GetCapturedStdout();
        EXPECT_EQ(salida, c.condensa ? "El muro: \"T\" NO CUMPLE los Requerimientos B\u00e1sicos de Condensaciones "
                                       "Intersticiales\n"
                                     : "")
            << c.te;
    }
}

TEST(MuroTrombe, MetodoDirectoConDiferenciasFinitas) {
    EntornoTrombe e("trombe_directo", "CALCULATION-METHOD = DIRECTO\n" + Trombe("T", kPared));
    auto m = e.Muro("T");
    EXPECT_EQ(m->ModeloConduccion(), "FINITE-DIFFERENCES");
    EXPECT_FLOAT_EQ(m->PasoModelo(), 3600.0f);
    int32_t nodos = 0;
    m->DFNumeroNodos(&nodos);
    EXPECT_GT(nodos, 2);
    // The same series order as with transfer functions: Y face 2's own, Z the cross.
    EXPECT_LT(m->SerieY()[0], 0.0f);
    EXPECT_GT(m->SerieZ()[0], 0.0f);
}

// A wall whose transfer functions stray from its layers (1.2 m of brick:
// slow modes the fit cannot hold) conducts by its modal model in the
// channel model. Held at 0 °C outside, with no sun, the channel closed and
// the space at 20 °C, it settles to the steady flux of its layers, channel
// and films in series. A layer that not even the modal model holds (100 m
// of brick) is still refused by name.
TEST(MuroTrombe, MuroGruesoConduceComoSusCapas) {
    const std::string capas =
        "\"Ladrillo G\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.991\n   THICKNESS = 1.2\n"
        "   DENSITY = 2170\n   SPECIFIC-HEAT = 1000\n   VAPOUR-DIFFUSIVITY-FACTOR = 10\n   ..\n"
        "\"Capas G\" = LAYERS\n   MATERIAL = ( \"Ladrillo G\", \"Revoque T\" )\n   THICKNESS = ( 1.2, 0.02 )\n   ..\n"
        "\"Muro G\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas G\"\n   ..\n"
        "\"Capas C\" = LAYERS\n   MATERIAL = ( \"Ladrillo G\" )\n   THICKNESS = ( 100 )\n   ..\n"
        "\"Muro C\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas C\"\n   ..\n";
    auto pared = [](const char* construccion) {
        return std::string("   GLASS-TYPE = \"Vidrio T\"\n   CONSTRUCTION = \"") + construccion +
               "\"\n   ABSORPTANCE = 0.9\n";
    };
    EntornoTrombe e("trombe_grueso", capas + Trombe("T", kPared) + Trombe("G", pared("Muro G")) +
                                         Trombe("C", pared("Muro C")));
    EXPECT_FALSE(e.Muro("T")->ConduccionModal());
    auto m = e.Muro("G");
    ASSERT_TRUE(m->ConduccionModal());

    SeriesExcitacion x;
    for (std::vector<float>* v : {&x.directa, &x.difusa, &x.angulo, &x.temperaturaSeca, &x.cieloEfectivo})
        v->assign(24, 0.0f);
    m->PonerSeriesExterior(x);
    m->fraccionCaudalTrombe.assign(24, 0.0f);
    float t = 0.0f;
    for (int dia = 0; dia < 300; ++dia)
        for (int h = 0; h < 24; ++h) m->PasoHorarioTrombe(h, &t, 20.0f);
    // Outdoor film, the glass (its U of 5.7 less the default films), the
    // closed channel (radiation and the still air at the mean of glass and
    // wall: hr + hc/2), the layers and the space's film.
    const double hce = e.defectos->HCEXT, hre = e.defectos->HREXT, hci = e.defectos->HCINT, hri = e.defectos->HRINT;
    const double he = hce + hre, hi = hci + hri;
    const double r = 1.0 / he + (1.0 / 5.7 - 1.0 / he - 1.0 / hi) + 1.0 / (hri + hci / 2.0) + 1.2 / 0.991 +
                     0.02 / 0.57 + 1.0 / hi;
    const double q = 20.0 / r;  // W/m², from the space through the wall to the outside
    EXPECT_NEAR(m->EstadoCanal().q2, -q, 1e-3 * q);
    EXPECT_NEAR(m->EstadoCanal().q1, q, 1e-3 * q);
    EXPECT_NEAR(m->EstadoCanal().t2, 20.0 - q / hi, 0.01);

    const std::string rechazo = MensajeFatal([&] { e.Muro("C"); });
    for (const char* parte : {"El modelo de conducci\xF3n del elemento \"C\" (CONSTRUCTION \"Muro C\") no reproduce "
                              "sus capas",
                              "La capa 1 (MATERIAL \"Ladrillo G\", THICKNESS = 100 m)", "reduzca su espesor"})
        EXPECT_NE(rechazo.find(parte), std::string::npos) << parte << "\n" << rechazo;
}
