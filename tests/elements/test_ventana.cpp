// Windows and opaque doors: construction from the deck, the door rule, the
// two-node hourly balance with its solar gains, the automatic shutter, the
// unit response, the heat-balance forms and the direct-method instant.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Directorios.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "Lamas.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "Proceso.h"
#include "Ventana.h"
#include "VidrioSimple.h"

namespace {

constexpr float kVertical = 1.5707963f;
constexpr int kHoraEnero = 100;   // 5 January: winter, outside the window season
constexpr int kHoraJulio = 4500;  // 6 July: summer and window season

std::string Dia(const std::string& nombre, float valor) {
    std::string t = "\"" + nombre + "\" = DAY-SCHEDULE-PD\n   VALUES = ( " + std::to_string(valor);
    for (int i = 1; i < 24; ++i) t += ", &D";
    return t + " )\n   ..\n";
}

std::string Anual(const std::string& nombre, const std::string& semana) {
    return "\"" + nombre + "\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"" + semana +
           "\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n";
}

// Glass objects, schedules and spaces that the windows of the tests use.
const std::string kBase =
    "\"Zona 0\" = SPACE\n   SPACE-CONDITIONS = \"Residencial\"\n   ..\n"
    "\"Zona 1\" = SPACE\n   SPACE-CONDITIONS = \"Oficina\"\n   ..\n"
    "\"Claro\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 1.0\n   SHADING-COEF-SUMMER = 0.4\n"
    "   GLASS-CONDUCTANCE = 2.8\n   ..\n"
    "\"ClaroInf\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 1.0\n   GLASS-CONDUCTANCE = 2.8\n"
    "   INF-COEF = 15\n   INSIDE-EMISSIVITY = 0.84\n   ..\n"
    "\"Camara\" = GAP\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.86\n   TRANSMITANCIA = 3.3\n   ..\n"
    "\"Doble\" = GLASS-TYPE\n   TYPE = GLASS-TYPE-CODE\n   GLASS-TYPE-CODE = \"2001\"\n   ..\n"
    "\"SinSC\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   GLASS-CONDUCTANCE = 2.8\n   ..\n"
    "\"Desordenado\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   GLASS-CONDUCTANCE = 2.8\n   SHADING-COEF = 0.5\n   ..\n"
    "\"Fino\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 1.0\n   GLASS-CONDUCTANCE = 5.7\n   ..\n"
    "\"UAlta\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 1.0\n   GLASS-CONDUCTANCE = 9.0\n   ..\n" +
    Dia("D-Uno", 1.0f) + Dia("D-Medio", 0.5f) +
    "\"S-Uno\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"D-Uno\" )\n   ..\n"
    "\"S-Medio\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"D-Medio\" )\n   ..\n" +
    Anual("A-Uno", "S-Uno") + Anual("A-Medio", "S-Medio");

std::string Ventanas(const std::string& nombre, const std::string& claves) {
    return "\"" + nombre + "\" = WINDOW\n" + claves + "   ..\n";
}

const std::string kVentanas =
    Ventanas("V-Marco", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.2\n   HEIGHT = 1.0\n   FRAME-WIDTH = 0.1\n"
                        "   FRAME-ABS = 0.6\n   FRAME-CONDUCT = 7.0\n   INF-COEF = 9\n   SPACER-TYPE = STEEL\n") +
    Ventanas("V-Puerta", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 0.8\n   HEIGHT = 2.0\n   FRAME-WIDTH = 0.3\n") +
    Ventanas("V-Inf60", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n   INF-COEF = 60\n") +
    Ventanas("V-Inf599", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n   INF-COEF = 59.9\n") +
    Ventanas("V-SinAncho", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n   FRAME-ABS = 0.2\n"
                           "   FRAME-CONDUCT = 1.0\n   SPACER-TYPE = WOOD\n") +
    Ventanas("V-Desordenado", "   GLASS-TYPE = \"Desordenado\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-Fino", "   GLASS-TYPE = \"Fino\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-Camara", "   GAP = \"Camara\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-VidrioInf", "   GLASS-TYPE = \"ClaroInf\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-Horizonte3", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n"
                             "   SKYLINE-H = ( 2, 2, 2, 2 )\n   SKYLINE-L = ( 10, 10, 10 )\n") +
    Ventanas("V-Horizonte4", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n"
                             "   SKYLINE-H = ( 3, 4, 5, 6 )\n   SKYLINE-L = ( 10, 12, 14, 16 )\n") +
    Ventanas("V-Coeff2", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n   COEFF = ( 0.9, 0.5 )\n") +
    Ventanas("V-Coeff4", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.5\n   HEIGHT = 1.0\n   FRAME-WIDTH = 0.1\n"
                         "   FRAME-ABS = 0.5\n   FRAME-CONDUCT = 3.0\n   COEFF = ( 0.9, 0.5, 1.0, 1.0 )\n") +
    Ventanas("V-Media", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n"
                        "   SHADING-SCH = \"A-Medio\"\n   CONDUCT-SCH = \"A-Uno\"\n") +
    Ventanas("V-Contra", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.5\n"
                         "   SHADING-SCH = \"A-Uno\"\n   CONDUCT-SCH = \"A-Uno\"\n") +
    Ventanas("V-Voladizo", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.2\n   HEIGHT = 1.5\n   OVERHANG-ANGLE = 90\n"
                           "   OVERHANG-A = 0.2\n   OVERHANG-D = 0.5\n   OVERHANG-B = 0.1\n   OVERHANG-W = 1.6\n"
                           "   SETBACK = 0.15\n   LEFT-FIN-D = 0.3\n   LEFT-FIN-H = 1.5\n   RIGHT-FIN-D = 0.2\n"
                           "   RIGHT-FIN-H = 1.5\n   LEFT-FIN-A = 0.1\n") +
    // Depths without a width or a height: devices the reader does not build.
    Ventanas("V-SinAncho", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.2\n   HEIGHT = 1.5\n   OVERHANG-ANGLE = 90\n"
                           "   OVERHANG-D = 0.5\n   OVERHANG-B = 0.1\n   LEFT-FIN-D = 0.3\n   RIGHT-FIN-D = 0.2\n") +
    // Windows that must be refused.
    Ventanas("V-SoloSombra", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n   SHADING-SCH = \"A-Uno\"\n") +
    Ventanas("V-Ancho0", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 0\n   HEIGHT = 1.0\n") +
    Ventanas("V-Alto0", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 0\n") +
    Ventanas("V-MarcoAncho", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 0.5\n   FRAME-WIDTH = 0.3\n") +
    Ventanas("V-MarcoNegativo", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n   FRAME-WIDTH = -0.1\n") +
    Ventanas("V-HLarga", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n"
                         "   SKYLINE-H = ( 1, 2, 3, 4, 5 )\n   SKYLINE-L = ( 10, 10, 10, 10 )\n") +
    Ventanas("V-LLarga", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n"
                         "   SKYLINE-L = ( 10, 10, 10, 10, 10 )\n") +
    Ventanas("V-CoeffLarga", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n"
                             "   COEFF = ( 1, 1, 1, 1, 1 )\n") +
    Ventanas("V-FaltaAncho", "   GLASS-TYPE = \"Claro\"\n   HEIGHT = 1.0\n") +
    Ventanas("V-FaltaAlto", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n") +
    Ventanas("V-SinVidrio", "   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-VidrioX", "   GLASS-TYPE = \"NoExiste\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-Multi", "   GLASS-TYPE = \"Doble\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-SinSC", "   GLASS-TYPE = \"SinSC\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-UAlta", "   GLASS-TYPE = \"UAlta\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-Lamas", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n   POSITION-LAMAS = HORIZONTAL\n"
                        "   LAMAS-WIDTH = 0.05\n   LAMAS-DISTANCE = 0.04\n   LAMAS-ANGLE = 30\n"
                        "   LAMAS-TRANSMISIVITY = 0.1\n   LAMAS-REFLECTIVITY = 0.6\n") +
    Ventanas("V-LamasRef", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n") +
    Ventanas("V-LamasIncompletas", "   GLASS-TYPE = \"Claro\"\n   WIDTH = 1.0\n   HEIGHT = 1.0\n"
                                   "   POSITION-LAMAS = VERTICAL\n   LAMAS-WIDTH = 0.05\n   LAMAS-DISTANCE = 0.04\n"
                                   "   LAMAS-ANGLE = 30\n   LAMAS-TRANSMISIVITY = 0.1\n");

// One side's excitation over n hours, every value constant.
struct Lado {
    Lado(size_t n, float aire, float radiante, float hc, float hr)
        : directa(n, 0.0f), difusa(n, 0.0f), angulo(n, 0.0f), aire(n, aire), radiante(n, radiante), hc(n, hc),
          hr(n, hr), absortancia(n, 0.0f) {}
    ConjuntoExcitacion Conjunto() {
        return ConjuntoExcitacion{directa.data(), difusa.data(), angulo.data(), aire.data(), radiante.data(),
                                  hc.data(),      hr.data(),     absortancia.data()};
    }
    std::vector<float> directa, difusa, angulo, aire, radiante, hc, hr, absortancia;
};

class PruebaVentana : public ::testing::Test {
protected:
    explicit PruebaVentana(int32_t horas = 8760) : entorno_(horas, 2) {
        const std::string ruta = CarpetaTemporal("ventana") + "ventanas.inp";
        std::ofstream(ruta) << kBase << kVentanas;
        lector_ = std::make_unique<LeerBDL>(ruta);
        gLeerBDL = lector_.get();
        horarios_ = std::make_unique<ListaSchedule>(*lector_);
        gListaSchedule = horarios_.get();
        // The glazing library of multi-pane glass.
        Directorios::Instancia()->PonerDirectorio("Lib", std::string(HALVORA_DATA_DIR) + "/Ostrel/");
    }
    ~PruebaVentana() override {
        gListaSchedule = nullptr;
        gLeerBDL = nullptr;
    }
    // A vertical window on exterior surface 0 facing zone `zona`.
    std::unique_ptr<Ventana> Crear(const std::string& nombre, int32_t zona = 0) {
        const float areas[2] = {1.0f, 1.0f};
        const int32_t codigos[2] = {0, -(zona + 1)};
        auto v = std::make_unique<Ventana>(1, "\"" + nombre + "\"", 2, areas, codigos, kVertical);
        // The building gives the sides the window's own area.
        v->areas[0] = v->areas[1] = v->AreaTotal();
        return v;
    }
    const ValoresPorDefecto& D() const { return *entorno_.defectos; }
    float He() const { return D().HCEXT + D().HREXT; }
    float Hi() const { return D().HCINT + D().HRINT; }
    // Exterior at te, zone at ti, with the default films on both sides.
    Lado Exterior(size_t n, float te) const { return Lado(n, te, te, D().HCEXT, D().HREXT); }
    Lado Interior(size_t n, float ti) const { return Lado(n, ti, ti, D().HCINT, D().HRINT); }

    EntornoCalculo entorno_;
    std::unique_ptr<LeerBDL> lector_;
    std::unique_ptr<ListaSchedule> horarios_;
};

}  // namespace

TEST_F(PruebaVentana, AreasMarcoYReglaDePuerta) {
    struct Caso {
        const char* nombre;
        float total, vidrio, fraccionMarco, perimetro;
        const char* tipo;
        float infiltracion;
    };
    const Caso casos[] = {
        {"V-Marco", 1.2f, 0.8f, 0.4f / 1.2f, 4.4f, "window", 9.0f},
        {"V-Puerta", 1.6f, 0.28f, 1.32f / 1.6f, 5.6f, "puertaOpaca", 60.0f},  // frame 82.5 % of the door
        {"V-Inf60", 1.0f, 1.0f, 0.0f, 0.0f, "puertaOpaca", 60.0f},
        {"V-Inf599", 1.0f, 1.0f, 0.0f, 0.0f, "window", 59.9f},
        {"V-SinAncho", 1.0f, 1.0f, 0.0f, 0.0f, "window", 27.0f},  // PERMEABILIDAD of the defaults
        {"V-VidrioInf", 1.0f, 1.0f, 0.0f, 0.0f, "window", 15.0f},  // the glass object's INF-COEF
    };
    for (const Caso& c : casos) {
        auto v = Crear(c.nombre);
        SCOPED_TRACE(c.nombre);
        EXPECT_NEAR(v->AreaTotal(), c.total, 1e-6f);
        EXPECT_NEAR(v->AreaVidrio(), c.vidrio, 1e-6f);
        EXPECT_NEAR(v->AreaMarco(), c.total - c.vidrio, 1e-6f);
        EXPECT_NEAR(v->FraccionMarco(), c.fraccionMarco, 1e-6f);
        EXPECT_NEAR(v->FraccionVidrio(), 1.0f - c.fraccionMarco, 1e-6f);
        EXPECT_NEAR(v->PerimetroMarco(), c.perimetro, 1e-6f);
        EXPECT_EQ(v->tipo, c.tipo);
        EXPECT_EQ(v->subtipo, "window");
        EXPECT_FLOAT_EQ(v->CoeficienteInfiltracion(), c.infiltracion);
        EXPECT_EQ(v->nombreConstruccion, c.nombre == std::string("V-VidrioInf") ? "\"ClaroInf\"" : "\"Claro\"");
    }

    // Frame values: FRAME-CONDUCT 7 is capped at 5.88; without FRAME-WIDTH the
    // whole frame comes from the defaults.
    auto marco = Crear("V-Marco");
    EXPECT_FLOAT_EQ(marco->TransmitanciaMarco(), 5.88f);
    EXPECT_FLOAT_EQ(marco->MarcoVentana().conductancia, 7.0f);
    EXPECT_FLOAT_EQ(marco->MarcoVentana().absortancia, 0.6f);
    ASSERT_NE(marco->EspaciadorVentana(), nullptr);
    EXPECT_FLOAT_EQ(marco->EspaciadorVentana()->valor, 0.06f);
    auto sinAncho = Crear("V-SinAncho");
    EXPECT_FLOAT_EQ(sinAncho->MarcoVentana().ancho, D().FRAME_WIDTH);
    EXPECT_FLOAT_EQ(sinAncho->MarcoVentana().absortancia, D().FRAME_ABS);
    EXPECT_FLOAT_EQ(sinAncho->MarcoVentana().conductancia, D().FRAME_CONDUCT);
    EXPECT_EQ(sinAncho->EspaciadorVentana(), nullptr);  // WOOD is no spacer word

    // Films and emissivity: the glass object's INSIDE-EMISSIVITY wins.
    EXPECT_FLOAT_EQ(Crear("V-VidrioInf")->emisividadInterior, 0.84f);
    EXPECT_FLOAT_EQ(marco->emisividadInterior, D().EMISIVIDAD);
    EXPECT_FLOAT_EQ(marco->hcExt[4000], D().HCEXT);
    EXPECT_FLOAT_EQ(marco->hrInt[0][4000], D().HRINT);

    // A gap object gives a solar factor: 0.86 is a shading coefficient of 1.
    auto camara = Crear("V-Camara");
    EXPECT_FLOAT_EQ(camara->VidrioVentana().CoeficienteSombra(), 1.0f);
    EXPECT_NEAR(camara->VidrioVentana().ValorU(), 3.3f, 1e-4f);

    // TYPE = SHADING-COEF is no SHADING-COEF value: the keyword's own value
    // is read wherever it stands in the glass object.
    EXPECT_FLOAT_EQ(Crear("V-Desordenado")->VidrioVentana().CoeficienteSombra(), 0.5f);

    // Adding area widens the window and recomputes its shares.
    marco->AnadirArea(0.3f);
    EXPECT_NEAR(marco->Ancho(), 1.5f, 1e-6f);
    EXPECT_NEAR(marco->AreaVidrio(), 1.3f * 0.8f, 1e-6f);
    EXPECT_NEAR(marco->FraccionMarco(), (1.5f - 1.04f) / 1.5f, 1e-6f);
    EXPECT_FLOAT_EQ(marco->CoeficienteInfiltracion(), 9.0f);
}

TEST_F(PruebaVentana, HorizonteYMultiplicadores) {
    auto tres = Crear("V-Horizonte3");
    EXPECT_FALSE(tres->ConHorizonte());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(tres->HorizonteAlturas()[i], 0.0f);
        EXPECT_FLOAT_EQ(tres->HorizonteDistancias()[i], 0.0f);
    }
    EXPECT_FALSE(gGlobal2->horizonteVentanas);
    auto cuatro = Crear("V-Horizonte4");
    EXPECT_TRUE(cuatro->ConHorizonte());
    EXPECT_FLOAT_EQ(cuatro->HorizonteAlturas()[3], 6.0f);
    EXPECT_FLOAT_EQ(cuatro->HorizonteDistancias()[1], 12.0f);
    EXPECT_TRUE(gGlobal2->horizonteVentanas);

    // A short COEFF list keeps 1.0 for the values it does not give.
    auto coeff2 = Crear("V-Coeff2");
    const auto& m = coeff2->Multiplicadores();
    EXPECT_FLOAT_EQ(m[0], 0.9f);
    EXPECT_FLOAT_EQ(m[1], 0.5f);
    EXPECT_FLOAT_EQ(m[2], 1.0f);
    EXPECT_FLOAT_EQ(m[3], 1.0f);
    auto sinCoeff = Crear("V-Marco");
    for (float x : sinCoeff->Multiplicadores()) EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(PruebaVentana, EntradasMalDefinidasSonFatales) {
    struct Caso {
        const char* nombre;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"V-SoloSombra", "Ventana mal definida, hay que incluir ambas SHADING-SCH y CONDUCT-SCH: \"V-SoloSombra\""},
        {"V-Ancho0", "El ancho de la ventana debe ser >0: \"V-Ancho0\""},
        {"V-Alto0", "El alto de la ventana debe ser >0: \"V-Alto0\""},
        {"V-MarcoAncho", "El marco (FRAME-WIDTH) es m\xE1s ancho que la mitad de la ventana: \"V-MarcoAncho\""},
        {"V-MarcoNegativo", "FRAME-WIDTH de la ventana no puede ser negativo: \"V-MarcoNegativo\""},
        {"V-HLarga", "Ventana mal definida, SKYLINE-H admite como m\xE1ximo 4 valores: \"V-HLarga\""},
        {"V-LLarga", "Ventana mal definida, SKYLINE-L admite como m\xE1ximo 4 valores: \"V-LLarga\""},
        {"V-CoeffLarga", "Ventana mal definida, COEFF admite como m\xE1ximo 4 valores: \"V-CoeffLarga\""},
        {"V-FaltaAncho", "Ventana mal definida falta WIDTH: \"V-FaltaAncho\""},
        {"V-FaltaAlto", "Ventana mal definida falta HEIGHT: \"V-FaltaAlto\""},
        {"V-SinVidrio", "Ventana mal definida, falta clave GLASS-TYPE o GAP: \"V-SinVidrio\""},
        {"V-VidrioX", "No se encuentra: \"NoExiste\" en GLASS-TYPE (" + lector_->Origen() + ", l\xEDnea " +
                          std::to_string(LineaDe(LeerFicheroEntero(lector_->Origen()), "GLASS-TYPE = \"NoExiste\"")) +
                          ", WINDOW \"V-VidrioX\"): no hay ning\xFAn GLASS-TYPE ni GAP con ese nombre"},
        {"V-NoHay", "No se encuentra: \"V-NoHay\""},
        {"V-SinSC", "GLASS-TYPE mal definido falta SHADING-COEF: \"SinSC\""},
    };
    for (const Caso& c : casos) EXPECT_EQ(MensajeFatal([&] { Crear(c.nombre); }), c.mensaje);
    // A glazing above the U of the default films alone: named with its
    // keyword, file, line and object, and its value.
    const std::string alta = MensajeFatal([&] { Crear("V-UAlta"); });
    EXPECT_EQ(alta.rfind("U demasiado alto en GLASS-CONDUCTANCE (" + lector_->Origen() + ", l\xEDnea " +
                             std::to_string(LineaDe(LeerFicheroEntero(lector_->Origen()), "GLASS-CONDUCTANCE = 9.0")) +
                             ", GLASS-TYPE \"UAlta\"): vale 9 W/m\xB2K y no puede pasar de ",
                         0),
              0u)
        << alta;
}

TEST_F(PruebaVentana, ValoresSimplesDeLaVentana) {
    auto v = Crear("V-Marco");
    const float fv = 0.8f / 1.2f, fm = 0.4f / 1.2f;
    float x = -1.0f;
    v->ConductanciaArea(&x);
    EXPECT_NEAR(x, (2.8f * fv + 5.88f * fm) * 1.2f, 1e-4f);
    float y = -1.0f;
    v->TransmitanciaArea(&y, 3.0f, 4.0f);  // the films passed are not used
    EXPECT_FLOAT_EQ(y, x);
    v->TransmitanciaAreaConstructiva(&y, 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(y, x);
    v->FactorSolar(&x);
    EXPECT_NEAR(x, 1.0f * fv + 0.04f * fm * 5.88f * 0.6f, 1e-6f);
    v->FactorSolarVerano(&x);
    EXPECT_NEAR(x, 0.4f * fv + 0.04f * fm * 5.88f * 0.6f, 1e-6f);
    v->AbsortanciaExterior(&x);
    EXPECT_FLOAT_EQ(x, 0.0946f);
    v->AbsortanciaInterior(&x);
    EXPECT_FLOAT_EQ(x, 0.0946f);
    v->TransmitanciaSolar(&x);
    EXPECT_FLOAT_EQ(x, 0.8342f);
    v->MasaSuperficial(&x);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(PruebaVentana, BalanceSinSolEsUPorLaDiferenciaDeTemperaturas) {
    auto v = Crear("V-Marco");
    float ua = 0.0f;
    v->ConductanciaArea(&ua);
    const float u = ua / v->AreaTotal();
    const size_t n = 48;
    struct Caso {
        float te, ti;
    };
    for (const Caso& c : {Caso{0.0f, 20.0f}, Caso{35.0f, 25.0f}, Caso{-5.0f, -5.0f}}) {
        Lado ext = Exterior(n, c.te), zona = Interior(n, c.ti);
        v->RespuestaConduccion(static_cast<int32_t>(n), -1, ext.Conjunto(), zona.Conjunto(), 1, 0);
        for (size_t i = 0; i < n; i += 7) {
            EXPECT_NEAR(v->gananciaConduccion[i], u * (c.te - c.ti), 2e-4f) << c.te << " " << c.ti;
            EXPECT_FLOAT_EQ(v->CopiaConduccion()[i], v->gananciaConduccion[i]);
            EXPECT_FLOAT_EQ(v->SerieDirecta()[i], 0.0f);
            EXPECT_FLOAT_EQ(v->SerieDifusa()[i], 0.0f);
            EXPECT_FLOAT_EQ(v->serieTercera[i], 0.0f);
        }
    }
    // With other films of the hour the glass resistance stays that of the
    // rated films: the path is 1/he' + R + 1/hi'.
    const double r = 1.0 / u - 1.0 / He() - 1.0 / Hi();
    Lado ext(n, 0.0f, 0.0f, 10.0f, 4.0f), zona(n, 20.0f, 20.0f, 3.0f, 5.0f);
    v->RespuestaConduccion(static_cast<int32_t>(n), -1, ext.Conjunto(), zona.Conjunto(), 1, 0);
    EXPECT_NEAR(v->gananciaConduccion[5], -20.0 / (1.0 / 14.0 + r + 1.0 / 8.0), 2e-4);

    // A conductance so high that the films leave under 0.0078 m²K/W for the
    // glass keeps that much glass resistance.
    auto fino = Crear("V-Fino");
    ASSERT_LT(1.0 / 5.7 - 1.0 / He() - 1.0 / Hi(), 0.0078);
    Lado e1 = Exterior(n, 0.0f), z1 = Interior(n, 20.0f);
    fino->RespuestaConduccion(static_cast<int32_t>(n), -1, e1.Conjunto(), z1.Conjunto(), 1, 0);
    EXPECT_NEAR(fino->gananciaConduccion[2], -20.0 / (1.0 / He() + 0.0078 + 1.0 / Hi()), 2e-4);

    // A halved conductance schedule halves the window's U.
    auto media = Crear("V-Media");
    Lado e2 = Exterior(n, 0.0f), z2 = Interior(n, 20.0f);
    media->RespuestaConduccion(static_cast<int32_t>(n), -1, e2.Conjunto(), z2.Conjunto(), 1, 0);
    media->ConductanciaArea(&ua);
    EXPECT_NEAR(media->gananciaConduccion[3], -20.0f * ua / media->AreaTotal(), 2e-4f);
}

TEST_F(PruebaVentana, GananciaSolarDirectaYCoeficienteDeVerano) {
    // COEFF = (0.9, 0.5, 1, 1): winter solar multiplier 0.9, summer 0.5.
    auto v = Crear("V-Coeff4");
    const float fv = v->FraccionVidrio(), fm = v->FraccionMarco();
    const size_t n = kHoraJulio + 24;
    Lado ext = Exterior(n, 10.0f), zona = Interior(n, 10.0f);
    const float directa = 600.0f;
    for (int h : {kHoraEnero, kHoraJulio}) ext.directa[size_t(h)] = directa;  // normal incidence
    v->RespuestaConduccion(static_cast<int32_t>(n), -1, ext.Conjunto(), zona.Conjunto(), 1, 0);

    struct Caso {
        int hora;
        float factor;  // shading coefficient × solar multiplier of the season
    };
    for (const Caso& c : {Caso{kHoraEnero, 1.0f * 0.9f}, Caso{kHoraJulio, 0.4f * 0.5f}}) {
        const size_t h = size_t(c.hora);
        SCOPED_TRACE(c.hora);
        EXPECT_NEAR(v->SerieDirecta()[h], directa * 0.8342f * c.factor * fv, 1e-3f);
        EXPECT_FLOAT_EQ(v->SerieDifusa()[h], 0.0f);
        // What glass and frame absorb leaves through the two films; the share
        // that reaches the zone follows the series resistances from each node
        // (half of it on each node).
        const double s = directa * 0.5 * fm + directa * 0.0946 * c.factor * fv;
        float ua = 0.0f;
        v->ConductanciaArea(&ua);
        const double g = 1.0 / (v->AreaTotal() / ua - 1.0 / He() - 1.0 / Hi());
        const double rt = 1.0 / He() + 1.0 / g + 1.0 / Hi();
        const double hacia = s / 2 * (1.0 / He()) / rt + s / 2 * (1.0 / He() + 1.0 / g) / rt;
        EXPECT_NEAR(v->gananciaConduccion[h], hacia, 1e-3);
    }

    // A shading schedule of 0.5 scatters the transmitted beam: no beam
    // enters, half of it arrives as diffuse.
    auto media = Crear("V-Media");
    Lado e2 = Exterior(200, 10.0f), z2 = Interior(200, 10.0f);
    e2.directa[50] = directa;
    e2.difusa[50] = 100.0f;
    media->RespuestaConduccion(200, -1, e2.Conjunto(), z2.Conjunto(), 1, 0);
    EXPECT_FLOAT_EQ(media->SerieDirecta()[50], 0.0f);
    EXPECT_NEAR(media->SerieDifusa()[50], 0.5f * (directa * 0.8342f + 100.0f * 0.7457748f), 1e-3f);
}

TEST_F(PruebaVentana, ContraventanaAutomaticaModificaSoloSuCopiaDelHorario) {
    entorno_.defectos->AUTOMATIC_SHUTTER = "YES";
    const ValoresPorDefecto& d = D();
    // Two windows share the annual schedule "A-Uno" (both of them for shading
    // and for conductance); one faces a dwelling ("Residencial"), the other an
    // office.
    auto casa = Crear("V-Contra", 0);
    auto oficina = Crear("V-Contra", 1);
    const size_t n = kHoraJulio + 24;
    Lado ext = Exterior(n, 10.0f), zona = Interior(n, 20.0f);
    for (int h : {kHoraJulio, kHoraEnero + 1}) ext.difusa[size_t(h)] = 50.0f;  // sunny hours
    casa->RespuestaConduccion(static_cast<int32_t>(n), -1, ext.Conjunto(), zona.Conjunto(), 1, 0);
    oficina->RespuestaConduccion(static_cast<int32_t>(n), -2, ext.Conjunto(), zona.Conjunto(), 1, 0);

    EXPECT_TRUE(casa->ContraventanaAutomatica());
    EXPECT_FALSE(oficina->ContraventanaAutomatica());
    float ua = 0.0f;
    casa->ConductanciaArea(&ua);
    const float u = ua / casa->areas[0];
    const float p = d.SHUTTER_PERCENTAGE;
    const float cs = (1.0f - p) + p / (u * d.SHUTTER_CONDUCTANCE_FACTOR + 1.0f);
    ASSERT_LT(cs, 1.0f);

    struct Caso {
        int hora;
        float sombra, conductancia;
    };
    const Caso casos[] = {
        {kHoraJulio, d.SHUTTER_TRANSMITTANCE_MULTIPLIER_SUMMER, cs},  // window season, sunny: closed
        {kHoraJulio + 1, 1.0f, 1.0f},                                 // window season, no sun: open
        {kHoraEnero, 1.0f, cs},                                       // winter night: closed
        {kHoraEnero + 1, 1.0f, 1.0f},                                 // winter sun: open
    };
    for (const Caso& c : casos) {
        const size_t h = size_t(c.hora);
        EXPECT_FLOAT_EQ(casa->HorarioSombra()[h], c.sombra) << c.hora;
        EXPECT_FLOAT_EQ(casa->HorarioConductancia()[h], c.conductancia) << c.hora;
        EXPECT_FLOAT_EQ(oficina->HorarioSombra()[h], 1.0f);
        EXPECT_FLOAT_EQ(oficina->HorarioConductancia()[h], 1.0f);
        // The schedule list itself is untouched.
        EXPECT_FLOAT_EQ(gListaSchedule->Valores("A-Uno")[h], 1.0f);
    }
    EXPECT_TRUE(casa->HorarioSombra().EsPropio());
    EXPECT_FALSE(oficina->HorarioSombra().EsPropio());
    // The closed winter night conducts less.
    EXPECT_NEAR(casa->gananciaConduccion[kHoraEnero], -10.0f * u * cs, 0.05f);

    // With AUTOMATIC-SHUTTER "NO" nothing changes.
    entorno_.defectos->AUTOMATIC_SHUTTER = "NO";
    auto otra = Crear("V-Contra", 0);
    otra->RespuestaConduccion(static_cast<int32_t>(n), -1, ext.Conjunto(), zona.Conjunto(), 1, 0);
    EXPECT_FALSE(otra->HorarioConductancia().EsPropio());
}

TEST_F(PruebaVentana, RespuestaUnitariaAUnaFuenteRadianteInterior) {
    auto v = Crear("V-Marco");
    const int32_t n = 4;
    std::vector<float> qa(n, 9), qb(n, 9), ta(n, 9), tb(n, 9);
    std::vector<float> hca(n, D().HCEXT), hra(n, D().HREXT), hcb(n, D().HCINT), hrb(n, D().HRINT);
    v->GananciasConduccion(-1, n, qa.data(), qb.data(), ta.data(), tb.data(), hca.data(), hra.data(), hcb.data(),
                           hrb.data());
    // The unit source on the zone face leaves either to the zone or through
    // the glass to the exterior, in proportion to the two paths.
    float ua = 0.0f;
    v->ConductanciaArea(&ua);
    const double g = 1.0 / (v->AreaTotal() / ua - 1.0 / He() - 1.0 / Hi());
    const double afuera = (1.0 / Hi()) / (1.0 / Hi() + 1.0 / g + 1.0 / He());
    EXPECT_NEAR(qa[1], afuera, 1e-5);
    EXPECT_NEAR(qa[1] + qb[1], 0.0f, 1e-5f);
    for (int32_t i : {0, 2, 3}) EXPECT_EQ(qa[i] + qb[i] + ta[i] + tb[i], 0.0f);

    // No radiant film on the zone side: no source, only the bridges.
    std::fill(hrb.begin(), hrb.end(), 0.0f);
    ASSERT_GT(v->numeroTerminos, 1);
    v->AnadirPuenteTermico(0, 0.5f, 1.0f, 2.0f, 1.0f);  // 1 W/K
    v->GananciasConduccion(-1, n, qa.data(), qb.data(), ta.data(), tb.data(), hca.data(), hra.data(), hcb.data(),
                           hrb.data());
    EXPECT_FLOAT_EQ(ta[1], 0.0f);
    EXPECT_FLOAT_EQ(tb[1], 0.0f);
    EXPECT_NEAR(qa[1], -1.0f / v->Area(0), 1e-6f);
    EXPECT_NEAR(qb[1], 1.0f / v->Area(0), 1e-6f);
}

TEST_F(PruebaVentana, FormasDelBalanceDeSuperficies) {
    auto v = Crear("V-SinAncho");
    float ua = 0.0f;
    v->ConductanciaArea(&ua);
    const double u = ua / v->AreaTotal();
    // Convective films only, so that the inside surface temperature is the
    // plain two-node one.
    const float hce = 20.0f, hci = 7.63f, te = 0.0f, tin = 20.0f;
    const double g = 1.0 / (1.0 / u - 1.0 / hce - 1.0 / hci);
    const double q = (tin - te) / (1.0 / hci + 1.0 / g + 1.0 / hce);
    const float ti = v->TemperaturaSuperficieInterior(kHoraEnero, -1, 0, 0, 0, 0, te, te, hce, 0, 0, 0, 0, tin, 0, hci,
                                                      0, 0);
    EXPECT_NEAR(ti, tin - q / hci, 1e-3);
    EXPECT_NEAR(v->CoeficienteSuperficieInterior(hce, 0, hci, 0), hci + g - g * g / (g + hce), 1e-3);
    EXPECT_NEAR(v->FactorTemperaturaMedia(hce, 0, hci, 0), 0.5 * (1 + g / (g + hce)), 1e-6);
    // Sun absorbed in the glass warms the inside face.
    const float soleada = v->TemperaturaSuperficieInterior(kHoraEnero, -1, 0, 500, 0, 0, te, te, hce, 0, 0, 0, 0,
                                                           tin, 0, hci, 0, 0);
    EXPECT_GT(soleada, ti);
    EXPECT_NEAR(v->SolarAbsorbidaHora(kHoraEnero, -1, 500, 0, 0, 0), 500 * 0.0946f, 1e-3f);
}

TEST_F(PruebaVentana, PonderacionConLosFactoresDeLaZona) {
    auto v = Crear("V-Marco");
    const int32_t n = 48;
    Lado ext = Exterior(size_t(n), 0.0f), zona = Interior(size_t(n), 20.0f);
    ext.directa[10] = 400.0f;
    ext.difusa[10] = 100.0f;
    v->RespuestaConduccion(n, -1, ext.Conjunto(), zona.Conjunto(), 0, 0);
    // Identity weighting for conduction and diffuse, a two-hour average for
    // the beam; c1 and c2 the same-hour shares, k on the solar parts.
    float a[1] = {1.0f}, b[1] = {1.0f}, b2[2] = {0.5f, 0.5f};
    v->PonderarGanancias(n, 1, a, 1, b, 0.3f, 2, b2, 0, nullptr, 0.6f, 0.9f, 0, -1);
    const auto& beam = v->SerieDirecta();
    EXPECT_NEAR(v->cargaConduccion[10], v->gananciaConduccion[10], 1e-5f);
    EXPECT_NEAR(v->CargaDifusa()[10], 0.9f * v->SerieDifusa()[10], 1e-4f);
    EXPECT_NEAR(v->CargaDirecta()[10], 0.9f * (0.4f * 0.5f * beam[10] + 0.6f * beam[10]), 1e-3f);
    EXPECT_NEAR(v->CargaDirecta()[11], 0.9f * 0.4f * 0.5f * beam[10], 1e-3f);
    std::vector<float> total(n, 0.0f);
    v->CargaTotalHoraria(-1, total.data(), n);
    EXPECT_NEAR(total[11], v->cargaConduccion[11] + v->CargaDirecta()[11] + v->CargaDifusa()[11] +
                               v->cargaAdicional[11],
                1e-5f);
}

TEST_F(PruebaVentana, FactoresDeSombraDeLaVentana) {
    auto v = Crear("V-Voladizo");
    const GeometriaSombraVentana g = v->Geometria();
    EXPECT_FLOAT_EQ(g.voladizoD, 0.5f);
    EXPECT_FLOAT_EQ(g.voladizoB, 0.1f);
    EXPECT_FLOAT_EQ(g.retranqueo, 0.15f);
    EXPECT_FLOAT_EQ(g.aletaIzqA, 0.1f);
    EXPECT_FLOAT_EQ(g.aletaDerD, 0.2f);
    EXPECT_FLOAT_EQ(g.z1, 3.0f);
    // An overhang without a width and fins without a height are not built,
    // and cast no shade in the correlation either.
    const GeometriaSombraVentana sin = Crear("V-SinAncho")->Geometria();
    EXPECT_EQ(sin.voladizoD, 0.0f);
    EXPECT_EQ(sin.aletaIzqD, 0.0f);
    EXPECT_EQ(sin.aletaDerD, 0.0f);
    // The element table puts the octant in the facade sector: a north window
    // in Uruguay is the sunny one, like a south window at 35 N.
    gGlobal2->latitud = -34.9f;
    v->sectorExcitacion = 0;
    const float norte = v->FactorSombraCorrelacion(-20.0f);
    gGlobal2->latitud = 34.9f;
    v->sectorExcitacion = 4;
    EXPECT_FLOAT_EQ(v->FactorSombraCorrelacion(20.0f), norte);
    EXPECT_FLOAT_EQ(norte, sombra_ventana::FactorCorrelacion(g, 4, 34.9f, 20.0f));
    EXPECT_GT(norte, 0.0f);
    EXPECT_LT(norte, 1.0f);
    const float x[4] = {0, 0, 0, 0}, d[4] = {0, 0, 0, 0};
    EXPECT_LT(v->SombraObstaculo1Media(x, d), 1.0f);  // setback, fins, overhang hide sky
    EXPECT_NEAR(v->SombraHorizonteMedia(x, d), 1.0f, 1e-5f);
    // A plain wall answers neutral factors.
    auto desnuda = Crear("V-Inf599");
    EXPECT_FLOAT_EQ(desnuda->FactorSombraCorrelacion(0.0f), 1.0f);
}

namespace {

// A short run with a weather of its own for the direct-method instant.
class VentanaDirecta : public PruebaVentana {
protected:
    VentanaDirecta() : PruebaVentana(24) {
        Excitacion& ex = entorno_.CrearExcitacion();
        superficie_ = entorno_.AnadirSuperficie(180, 90, true);
        for (int h = 0; h < 24; ++h) {
            const size_t i = size_t(h);
            ex.temperaturaSeca[i] = 2.0f + 0.5f * h;
            ex.temperaturaCielo[i] = -8.0f;
            ex.humedad[i] = 0.005f;
            ex.cenitSolar[i] = 90.0f;  // night all day: no sun
        }
        ex.CalcularElemento(superficie_, 0, 90.0f, 4, true);
    }
    int32_t superficie_ = 0;
};

}  // namespace

TEST_F(VentanaDirecta, TemperaturasDelInstanteInterpolanElExterior) {
    auto v = Crear("V-SinAncho");  // no frame: the glass alone
    ASSERT_EQ(v->Codigo(0), superficie_);
    gExcitacion->SeleccionarSuperficie(superficie_);
    const SeriesExcitacion s = gExcitacion->Actual();
    VidrioSimple patron(1.0f, 0.4f, 2.8f, 0.0f, D().HCEXT, D().HREXT, D().HCINT, D().HRINT);

    struct Caso {
        float instante;
        int h;
        float f;  // share of the next hour
    };
    // Mid-hour values are interpolated; the last hour has no next one.
    for (const Caso& c : {Caso{5.5f, 5, 0.5f}, Caso{23.5f, 23, 0.0f}}) {
        v->PonerInstante(c.instante);
        v->PonerValorZonaDirecta(21.0f);
        v->AvanzarHistoria(0.0f, 19.0f);
        float to = 0.0f, ti = 0.0f;
        v->BalanceVentanaInstante(&to, &ti, 30.0f);
        const size_t h = size_t(c.h);
        const size_t sig = c.f > 0.0f ? h + 1 : h;
        const float tae = s.temperaturaSeca[h] + (s.temperaturaSeca[sig] - s.temperaturaSeca[h]) * c.f;
        const float tre = s.cieloEfectivo[h] + (s.cieloEfectivo[sig] - s.cieloEfectivo[h]) * c.f;
        patron.PonerCoeficientesPelicula(s.hc[h], s.hr[h], D().HCINT, D().HRINT);
        float toE = 0.0f, tiE = 0.0f;
        patron.TemperaturasVidrio(s.angulo[h], 0.0f, 0.0f, tae, tre, 30.0f, 21.0f, 19.0f, toE, tiE);
        EXPECT_NEAR(to, toE, 1e-4f) << c.instante;
        EXPECT_NEAR(ti, tiE, 1e-4f) << c.instante;
        EXPECT_GT(ti, to);  // warm inside, cold night outside
        float q = -1.0f;
        v->GananciaSolarTransmitida(&q);
        EXPECT_FLOAT_EQ(q, 0.0f);  // no sun
    }
}

TEST_F(PruebaVentana, VidrioMulticapaTransmiteSuPropioSol) {
    // The library glazing "2001" (4-12-4 air): its own TSOL and ABS, no
    // shading coefficient, and U-CENTER as the glass transmittance.
    auto v = Crear("V-Multi");
    float ua = 0.0f;
    v->ConductanciaArea(&ua);
    EXPECT_NEAR(ua, 2.85f * v->AreaTotal(), 1e-4f);
    const size_t n = 48;
    Lado ext = Exterior(n, 10.0f), zona = Interior(n, 10.0f);
    ext.directa[12] = 600.0f;
    ext.difusa[12] = 100.0f;
    v->RespuestaConduccion(static_cast<int32_t>(n), -1, ext.Conjunto(), zona.Conjunto(), 1, 0);
    EXPECT_NEAR(v->SerieDirecta()[12], 600.0f * 0.6762f, 1e-3f);
    EXPECT_NEAR(v->SerieDifusa()[12], 100.0f * 0.5773f, 1e-3f);
    // What the panes absorb warms the glass: some of it reaches the zone.
    EXPECT_GT(v->gananciaConduccion[12], 1.0f);
    EXPECT_NEAR(v->gananciaConduccion[11], 0.0f, 1e-5f);
}

TEST_F(PruebaVentana, LamasActuanSobreSuCopiaDeLaRadiacionEnLaHoraDelAno) {
    EXPECT_EQ(Crear("V-LamasIncompletas")->Lamas(), nullptr);  // no reflectivity: no blind in use
    // A north-facing window (the sun side here) whose run starts on 1 July.
    entorno_.global2.primeraHora = 4344;
    entorno_.global2.latitud = -34.9f;  // Montevideo
    auto conLamas = Crear("V-Lamas");
    auto sinLamas = Crear("V-LamasRef");
    ASSERT_NE(conLamas->Lamas(), nullptr);
    for (Ventana* v : {conLamas.get(), sinLamas.get()}) {
        auto cara = Rectangulo(0.0f, 90.0f, 1.0f, 1.0f);
        v->CopiarPoligonosCara1(*cara, *cara);
    }
    const size_t n = 48;
    Lado ext = Exterior(n, 10.0f), zona = Interior(n, 10.0f);
    std::fill(ext.directa.begin(), ext.directa.end(), 600.0f);
    std::fill(ext.difusa.begin(), ext.difusa.end(), 100.0f);
    sinLamas->RespuestaConduccion(static_cast<int32_t>(n), -1, ext.Conjunto(), zona.Conjunto(), 1, 0);
    // Twice: the blind must not compound on the series it is given.
    for (int vez = 0; vez < 2; ++vez) {
        conLamas->RespuestaConduccion(static_cast<int32_t>(n), -1, ext.Conjunto(), zona.Conjunto(), 1, 0);
        for (size_t i = 0; i < n; ++i) {
            ASSERT_FLOAT_EQ(ext.directa[i], 600.0f);
            ASSERT_FLOAT_EQ(ext.difusa[i], 100.0f);
        }
    }
    lamas& l = *conLamas->Lamas();
    int conSol = 0;
    for (size_t i = 0; i < n; ++i) {
        const float tb = l.Transmitancia(4344 + static_cast<int32_t>(i));
        EXPECT_NEAR(conLamas->SerieDirecta()[i], sinLamas->SerieDirecta()[i] * tb, 1e-3f) << i;
        EXPECT_NEAR(conLamas->SerieDifusa()[i], sinLamas->SerieDifusa()[i] * l.TransmitanciaDifusa(), 1e-3f) << i;
        if (tb > 0.0f) ++conSol;
    }
    EXPECT_GT(conSol, 10);  // the July days' central hours
    EXPECT_GT(l.TransmitanciaDifusa(), 0.0f);
    EXPECT_LT(l.TransmitanciaDifusa(), 1.0f);
}
