// The use profiles of the shipped catalogue: every name the editor's decks
// use resolves to both conditions objects, with the daily gains and set
// points that the data README tabulates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "EntornoZonas.h"

namespace {

struct Perfil {
    std::string nombre;
    double laborable, festivo;  // daily sensible gain, Wh/m² (README)
    double latenteLaborable;    // daily latent gain, Wh/m²
    float calefaccion, refrigeracion;  // set points at noon of a working day
    bool acondicionado, continuo;
};

std::vector<Perfil> Perfiles() {
    std::vector<Perfil> v{{"Residencial.UY", 124.8, 141.6, 0.0, 20, 25, true, true}};
    struct Nivel {
        const char* nombre;
        double sensible, latente;  // W/m² in operation
    };
    const Nivel niveles[] = {{"Baja", 11.75, 2.75}, {"Media", 27.5, 5.5}, {"Alta", 52, 11}};
    const std::pair<const char*, int> usos[] = {{"8h", 8}, {"12h", 12}, {"16h", 16}, {"24h", 24}, {"24h-cont", 24}};
    for (const Nivel& n : niveles)
        for (const auto& u : usos)
            for (bool acond : {true, false}) {
                const bool continuo = std::string(u.first) == "24h-cont";
                v.push_back({std::string("I_") + n.nombre + "-" + u.first + "-" +
                                 (acond ? "Acondicionado" : "No_acondicionado"),
                             n.sensible * u.second, continuo ? n.sensible * u.second : 0.0, n.latente * u.second, 20,
                             26, acond, continuo});
            }
    return v;
}

double SumaDia(const std::vector<float>& a, const std::vector<float>& b, const std::vector<float>& c, int dia) {
    double s = 0.0;
    for (int h = dia * 24; h < dia * 24 + 24; ++h) s += a[h] + b[h] + c[h];
    return s;
}

}  // namespace

TEST(PerfilesCatalogo, CadaNombreDelEditorConSusGananciasYConsignas) {
    const std::vector<Perfil> perfiles = Perfiles();
    ASSERT_EQ(perfiles.size(), 31u);
    EntornoZonas entorno("perfiles", "");
    LeerBDL& lector = entorno.Lector();
    // Day 0 (1 January) is a working day and day 5 a rest day; 15 July noon
    // is in the heating months of the deck, 15 January in the cooling ones.
    const int laborable = 0, festivo = 5;
    const size_t julio = (181 + 14) * 24 + 12, enero = 14 * 24 + 12;
    for (const Perfil& p : perfiles) {
        SCOPED_TRACE(p.nombre);
        const std::string nombre = "\"" + p.nombre + "\"";
        LeerBDL lo(lector, "SPACE-CONDITIONS", nombre);
        LeerBDL ls(lector, "SYSTEM-CONDITIONS", nombre);
        ASSERT_NE(lo.Texto(), nullptr);
        ASSERT_NE(ls.Texto(), nullptr);
        CondicionesOperacionales o(lo, nombre);
        CondicionesSistemas s(ls, nombre);

        EXPECT_NEAR(SumaDia(o.ocupantes, o.iluminacion, o.equipos, laborable), p.laborable, 1e-3);
        EXPECT_NEAR(SumaDia(o.ocupantes, o.iluminacion, o.equipos, festivo), p.festivo, 1e-3);
        std::vector<float> cero(o.gananciaLatente.size(), 0.0f);
        EXPECT_NEAR(SumaDia(o.gananciaLatente, cero, cero, laborable), p.latenteLaborable, 1e-3);
        // Infiltration follows the space's air changes every hour.
        for (int h = 0; h < 48; ++h) ASSERT_EQ(o.horarioInfiltracion[h], 1.0f);

        EXPECT_EQ(s.consignaCalefaccion[12], p.calefaccion);
        EXPECT_EQ(s.consignaRefrigeracion[12], p.refrigeracion);
        EXPECT_EQ(s.horarioVentilador[12], p.acondicionado ? 1.0f : 0.0f);
        // A rest day: only continuous uses (and the dwelling) keep the system on.
        EXPECT_EQ(s.horarioVentilador[festivo * 24 + 12], p.acondicionado && p.continuo ? 1.0f : 0.0f);
        if (p.acondicionado) {
            // Heating granted in heating months only, cooling in cooling months,
            // with the signs of the thermostat.
            EXPECT_GT(s.potenciaCalefaccion[julio], 0.0f);
            EXPECT_EQ(s.potenciaCalefaccion[enero], 0.0f);
            EXPECT_LT(s.potenciaRefrigeracion[enero], 0.0f);
        } else {
            for (float v : s.horarioVentilador) ASSERT_EQ(v, 0.0f);
        }
    }
}

TEST(PerfilesCatalogo, ConsignasResidencialesDeNoche) {
    EntornoZonas entorno("perfiles_noche", "", 48);
    LeerBDL ls(entorno.Lector(), "SYSTEM-CONDITIONS", "\"Residencial.UY\"");
    CondicionesSistemas s(ls, "Residencial.UY");
    struct Caso {
        int hora;
        float calefaccion, refrigeracion;
    };
    for (const Caso& k : {Caso{3, 17, 27}, Caso{6, 17, 27}, Caso{7, 20, 25}, Caso{22, 20, 25}, Caso{23, 17, 27}}) {
        EXPECT_EQ(s.consignaCalefaccion[k.hora], k.calefaccion) << k.hora;
        EXPECT_EQ(s.consignaRefrigeracion[k.hora], k.refrigeracion) << k.hora;
    }
}
