// Multi-pane glazing from the glazing library: record lookup by column, the
// fitted optics, the pane balance against hand resistance chains, and the
// solar a window with such a glazing lets through.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "Fatal.h"
#include "VidrioComplejo.h"

namespace {

const std::string kBiblioteca = std::string(HALVORA_DATA_DIR) + "/Ostrel/BDLLIB.DAT";
constexpr double kSigma = 5.67e-8;

// A one-pane record whose U-CENTER tells it apart.
std::string Registro(const std::string& cabecera, float u, const std::string& extra = "") {
    return cabecera +
           "\n   NLAYER = 1\n"
           "   ABS-1 = ( 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.0, 0.1 )\n"
           "   TSOL = ( 0.8, 0.8, 0.8, 0.8, 0.78, 0.75, 0.7, 0.6, 0.35, 0.0, 0.72 )\n"
           "   RBSOL-HEMI = 0.15\n   PANES-THICK = ( 4 )\n   PANES-COND = ( 1.0 )\n   PANES-TIR = ( 0 )\n"
           "   PANES-EMIS-F = ( 0.84 )\n   PANES-EMIS-B = ( 0.84 )\n   FILMS-COND = ( 20, 4, 8 )\n" +
           extra + "   U-CENTER = " + std::to_string(u) + "\n   ..\n";
}

// "$LIBRARY-ENTRY" at column 1, the type word at column t, the code at c and
// the classifier at k (columns from 1).
std::string Cabecera(const std::string& codigo, size_t t = 16, size_t c = 48, size_t k = 64,
                     const std::string& clase = "*") {
    std::string s = "$LIBRARY-ENTRY";
    s.resize(t - 1, ' ');
    s += "GLASS-TYPE-CODE";
    s.resize(c - 1, ' ');
    s += codigo;
    s.resize(k - 1, ' ');
    return s + clase;
}

std::string Escribir(const std::string& nombre, const std::string& texto) {
    const std::string ruta = CarpetaTemporal(nombre) + "BDLLIB.DAT";
    std::ofstream(ruta, std::ios::binary) << texto;
    return ruta;
}

// Heat flux into the room (W/m²) through the pane balance with air and
// radiant temperatures te outside and ti inside and no sun.
double FlujoInterior(VidrioComplejo& v, float te, float ti) {
    v.TemperaturasPaneles(0.0f, 0.0f, 0.0f, te, te, 0.0f, ti, ti);
    const double tm = (te + ti) / 2.0 + 273.15;
    const double hr = 4.0 * kSigma * tm * tm * tm * v.Emisividades().back();
    const double t = v.Temperaturas().back();
    return v.PeliculasSuperficie().back() * (t - ti) + hr * (t - ti);
}

}  // namespace

TEST(VidrioComplejo, RegistroPorColumnas) {
    // Only the line with the code at column 48 and the type word at column
    // 16 counts; the classifier is free.
    const std::string texto = Registro(Cabecera("3001", 16, 47), 1.0f) + Registro(Cabecera("3001", 17, 48), 2.0f) +
                              Registro(Cabecera("3001", 16, 48, 64, "CUALQUIERA"), 3.0f) +
                              Registro(Cabecera("3001"), 4.0f);
    const std::string ruta = Escribir("bdllib-columnas", texto);
    VidrioComplejo v(ruta, "GLASS-TYPE-CODE", "3001");
    EXPECT_FLOAT_EQ(v.ValorU(), 3.0f);
    EXPECT_EQ(v.Paneles(), 1);

    EXPECT_EQ(MensajeFatal([&] { VidrioComplejo(ruta, "GLASS-TYPE-CODE", "9999"); }),
              "No se encuentra en la biblioteca " + ruta + ": 9999");
    const std::string falta = CarpetaTemporal("bdllib-falta") + "BDLLIB.DAT";
    EXPECT_EQ(MensajeFatal([&] { VidrioComplejo(falta, "GLASS-TYPE-CODE", "3001"); }),
              "Edificio mal definido. No se encuentra: " + falta);
}

TEST(VidrioComplejo, RegistrosIncompletosSonFatales) {
    struct Caso {
        std::string texto, mensaje;
    };
    const std::string donde = " del vidrio 3001 en la biblioteca de vidrios";
    std::string sinTsol = Registro(Cabecera("3001"), 5.0f);
    sinTsol.erase(sinTsol.find("   TSOL"), sinTsol.find("   RBSOL") - sinTsol.find("   TSOL"));
    std::string doce = Registro(Cabecera("3001"), 5.0f);
    doce.replace(doce.find("NLAYER = 1"), 10, "NLAYER = 12");
    std::string grueso0 = Registro(Cabecera("3001"), 5.0f);
    grueso0.replace(grueso0.find("PANES-THICK = ( 4 )"), 19, "PANES-THICK = ( 0 )");
    const Caso casos[] = {
        {sinTsol, "Falta TSOL" + donde},
        {doce, "NLAYER debe estar entre 1 y 11" + donde},
        {grueso0, "PANES-THICK y PANES-COND deben ser >0" + donde},
    };
    for (const Caso& c : casos) {
        const std::string ruta = Escribir("bdllib-incompleto", c.texto);
        EXPECT_EQ(MensajeFatal([&] { VidrioComplejo(ruta, "GLASS-TYPE-CODE", "3001"); }), c.mensaje);
    }
}

TEST(VidrioComplejo, OpticaDelRegistro) {
    VidrioComplejo v(kBiblioteca, "GLASS-TYPE-CODE", "2001");
    ASSERT_EQ(v.Paneles(), 2);
    EXPECT_FLOAT_EQ(v.AbsortanciaNormal(), 0.1113f);        // first ABS-1 value
    EXPECT_FLOAT_EQ(v.TransmitanciaDifusa(), 0.5773f);      // eleventh TSOL value
    EXPECT_FLOAT_EQ(v.ValorU(), 2.85f);                     // U-CENTER
    EXPECT_NEAR(v.AbsortanciaPosteriorHemisferica(), 1.0f - 0.5773f - 0.2058f, 1e-6f);
    // Films: FILMS-COND (20.7, 4.3, 8.6) gives the interior convective 3.6.
    EXPECT_FLOAT_EQ(v.PeliculasSuperficie().front(), 20.7f);
    EXPECT_NEAR(v.PeliculasSuperficie().back(), 3.6f, 1e-5f);
    EXPECT_FLOAT_EQ(v.PeliculasSuperficie()[1], 5.0f);

    // The fitted angular model meets the tabulated values: exactly at 0° and
    // 90°, and within the fit elsewhere.
    v.TemperaturasPaneles(0.0f, 0, 0, 0, 0, 0, 20, 20);
    EXPECT_FLOAT_EQ(v.Transmitancia(), 0.6762f);
    v.TemperaturasPaneles(90.0f, 0, 0, 0, 0, 0, 20, 20);
    EXPECT_NEAR(v.Transmitancia(), 0.0f, 1e-6f);
    const float tabla[] = {0.6762f, 0.6752f, 0.6717f, 0.6641f, 0.6485f, 0.6163f, 0.5486f, 0.4130f, 0.1897f};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(v.TransmitanciaAngulo(10.0f * i), tabla[i], 0.02f) << i * 10;
}

TEST(VidrioComplejo, UnaHojaEsLaCadenaDePeliculasYVidrio) {
    VidrioComplejo v(kBiblioteca, "GLASS-TYPE-CODE", "1001");
    const float te = 0.0f, ti = 20.0f;
    const double q = FlujoInterior(v, te, ti);
    const double tm = (te + ti) / 2.0 + 273.15;
    const double hr = 4.0 * kSigma * tm * tm * tm * 0.837;
    const double he = 20.7 + hr, hi = 3.6 + hr;
    const double u = 1.0 / (1.0 / he + 0.004 / 1.0 + 1.0 / hi);
    EXPECT_NEAR(-q / (ti - te), u, 1e-3 * u);
    RecordProperty("U_4mm", std::to_string(-q / (ti - te)));
    // Steady: what leaves outside is what comes in.
    const double t0 = v.Temperaturas().front();
    EXPECT_NEAR((t0 - te) * he, -q, 1e-3 * std::abs(q));
}

TEST(VidrioComplejo, DobleHojaCumpleLaTransmitanciaPublicada) {
    // 4-12-4 with air: 2.7 to 3.0 W/m²K for the standard conditions; the
    // pane balance follows the chain of films, glass and the gap's 2.5 W/m²K
    // of convection beside its radiative exchange.
    VidrioComplejo aire(kBiblioteca, "GLASS-TYPE-CODE", "2001");
    const float te = 0.0f, ti = 15.0f;
    const double u = -FlujoInterior(aire, te, ti) / (ti - te);
    EXPECT_GT(u, 2.7);
    EXPECT_LT(u, 3.0);
    const double tm = (te + ti) / 2.0 + 273.15;
    const double hr = 4.0 * kSigma * tm * tm * tm;
    const double e = 0.837;
    const double cadena =
        1.0 / (1.0 / (20.7 + e * hr) + 0.008 + 1.0 / (2.5 + hr / (2.0 / e - 1.0)) + 1.0 / (3.6 + e * hr));
    EXPECT_NEAR(u, cadena, 1e-3 * cadena);

    // A low-emissivity face in the gap cuts the radiative exchange.
    VidrioComplejo bajoEmisivo(kBiblioteca, "GLASS-TYPE-CODE", "2101");
    const double uBe = -FlujoInterior(bajoEmisivo, te, ti) / (ti - te);
    const double cadenaBe = 1.0 / (1.0 / (20.7 + e * hr) + 0.008 + 1.0 / (2.5 + hr / (1.0 / e + 1.0 / 0.15 - 1.0)) +
                                   1.0 / (3.6 + e * hr));
    EXPECT_NEAR(uBe, cadenaBe, 1e-3 * cadenaBe);
    EXPECT_LT(uBe, u - 0.5);
    RecordProperty("U_4-12-4_aire", std::to_string(u));
    RecordProperty("U_4-12-4_bajo_emisivo", std::to_string(uBe));

    // Sun on the glass warms the outer pane most.
    aire.TemperaturasPaneles(0.0f, 600.0f, 100.0f, te, te, 0.0f, ti, ti);
    EXPECT_GT(aire.Temperaturas()[0], 0.0f);
    EXPECT_NEAR(aire.AbsortanciaActual(), 0.0864f, 1e-4f);  // the last pane's at normal incidence
}

TEST(VidrioComplejo, RepartoSolarDesdeTsolYAbs) {
    VidrioComplejo v(kBiblioteca, "GLASS-TYPE-CODE", "2001");
    float k = 0, a = 0, cero = -1, it = 0, dt = 0, ft = 0;
    v.RepartoSolar(100, 0.0f, 600.0f, 100.0f, 50.0f, k, a, cero, it, dt, ft, -99.0f);
    EXPECT_FLOAT_EQ(k, 1.0f);
    EXPECT_FLOAT_EQ(cero, 0.0f);
    EXPECT_NEAR(dt, 600.0f * 0.6762f, 1e-3f);
    EXPECT_NEAR(ft, 100.0f * 0.5773f, 1e-3f);
    EXPECT_NEAR(it, 50.0f * 0.5773f, 1e-3f);
    EXPECT_NEAR(a, 600.0f * (0.1113f + 0.0864f) + 100.0f * (0.1282f + 0.0887f) + 50.0f * (1 - 0.5773f - 0.2058f),
                1e-2f);
    // Transmitted plus absorbed never exceeds what arrives.
    EXPECT_LT(dt + ft + it + a, 750.0f);
    // A sun behind the glass gives no beam.
    v.RepartoSolar(100, 95.0f, 600.0f, 0.0f, 0.0f, k, a, cero, it, dt, ft, -99.0f);
    EXPECT_FLOAT_EQ(dt, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST(VidrioComplejo, FactorSolarDeLaOpticaDelRegistro) {
    // The solar heat-gain coefficient at normal incidence under the record's
    // films: TSOL plus each pane's ABS times the share of it that flows in,
    // the resistance from the outdoors to the pane's middle over the whole
    // chain (films, glass, the gap's 2.5 W/m²K of convection beside its
    // radiative exchange), with both sides at 20 °C. The shading
    // coefficient that weighs it among other glazings is g / 0.86.
    const double tm = 293.15, hr = 4.0 * kSigma * tm * tm * tm, e = 0.837;
    const double re = 1.0 / (20.7 + e * hr), ri = 1.0 / (3.6 + e * hr), vidrio = 0.004;
    auto camara = [&](double e1, double e2) { return 1.0 / (2.5 + hr / (1.0 / e1 + 1.0 / e2 - 1.0)); };
    const struct {
        const char* codigo;
        double esperado;
    } casos[] = {
        {"1001", 0.8200 + 0.1048 * (re + vidrio / 2) / (re + vidrio + ri)},
        {"2001", 0.6762 + (0.1113 * (re + vidrio / 2) + 0.0864 * (re + 1.5 * vidrio + camara(e, e))) /
                              (re + 2 * vidrio + camara(e, e) + ri)},
        {"2101", 0.5953 + (0.1144 * (re + vidrio / 2) + 0.1406 * (re + 1.5 * vidrio + camara(e, 0.15))) /
                              (re + 2 * vidrio + camara(e, 0.15) + ri)},
    };
    for (const auto& c : casos) {
        VidrioComplejo v(kBiblioteca, "GLASS-TYPE-CODE", c.codigo);
        EXPECT_NEAR(v.FactorSolarNormal(), c.esperado, 1e-4) << c.codigo;
        EXPECT_NEAR(v.CoeficienteSombra(), c.esperado / 0.86, 1e-4) << c.codigo;
        EXPECT_FLOAT_EQ(v.CoeficienteSombraVerano(), v.CoeficienteSombra()) << c.codigo;
        // Working it out leaves the glazing as read.
        EXPECT_FLOAT_EQ(v.Transmitancia(), v.TransmitanciaNormal()) << c.codigo;
        RecordProperty(std::string("g_") + c.codigo, std::to_string(v.FactorSolarNormal()));
    }
    // In the range of published values for clear float 4 mm (about 0.85)
    // and a clear 4-12-4 (about 0.75; this record's TSOL is at the low end).
    EXPECT_GT(VidrioComplejo(kBiblioteca, "GLASS-TYPE-CODE", "1001").FactorSolarNormal(), 0.84f);
    EXPECT_LT(VidrioComplejo(kBiblioteca, "GLASS-TYPE-CODE", "1001").FactorSolarNormal(), 0.87f);
    EXPECT_GT(VidrioComplejo(kBiblioteca, "GLASS-TYPE-CODE", "2001").FactorSolarNormal(), 0.74f);
    EXPECT_LT(VidrioComplejo(kBiblioteca, "GLASS-TYPE-CODE", "2001").FactorSolarNormal(), 0.78f);
}
