// Pollutant diffusion through a layered wall in a direct-method run that
// tracks pollutants, and the emission of its surface coating.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CondicionesPolutantes.h"
#include "EntornoMuroPrueba.h"

namespace {

// One gypsum layer 20 mm thick, porosity 0.5, tortuosity 2, partition
// coefficient 0.01, painted with a coating that emits formaldehyde.
std::string Deck(const std::string& extraMaterial = " POROSITY = 0.5\n TORTUOSITY = 2\n") {
    return "CALCULATION-METHOD = DIRECTO\nTIME-STEP = 3600\nNUM-HORAS = 48\n"
           "\"Aire\" = POLLUTANT-CONDITIONS\n POLLUTANT-LIST = ( \"CO2\", \"HCHO\" )\n"
           " DIFFUSIVITY-ON-AIR = ( 1.6e-5, 1e-5 )\n ..\n"
           "\"Yeso\" = MATERIAL\n TYPE = PROPERTIES\n CONDUCTIVITY = 0.3\n THICKNESS = 0.02\n DENSITY = 800\n"
           " SPECIFIC-HEAT = 1000\n" + extraMaterial + " ..\n"
           "\"L\" = LAYERS\n MATERIAL = ( \"Yeso\" )\n ..\n"
           "\"C\" = CONSTRUCTION\n TYPE = LAYERS\n LAYERS = \"L\"\n SURFACE-COATING = \"Pintura\"\n ..\n"
           "\"Pintura\" = SURFACE-COATING\n EMMI-POLLUTANT = ( \"HCHO\" )\n EMMI-RATE = ( 3.6e5 )\n ..\n"
           "\"CO2\" = PARTITION-COEFFICIENT\n \"Yeso\" = 0.01\n ..\n"
           "\"HCHO\" = PARTITION-COEFFICIENT\n \"Yeso\" = 0.01\n ..\n" +
           MuroExterior("W", "C");
}

struct ConPolutantes {
    explicit ConPolutantes(EntornoMuro& e) {
        LeerBDL objeto(*e.lector, "POLLUTANT-CONDITIONS", "\"Aire\"");
        condiciones = std::make_unique<CondicionesPolutantes>(objeto, "\"Aire\"");
        gCondicionesPolutantes = condiciones.get();
    }
    ~ConPolutantes() { gCondicionesPolutantes = nullptr; }
    std::unique_ptr<CondicionesPolutantes> condiciones;
};

}  // namespace

// Held at 1 on face 1 and 0 on face 2, each pollutant settles to the steady
// flux D·ε/τ·ρ_air / d through the layer, leaving by face 2 what enters by
// face 1; the coating emits only the pollutant it names.
TEST(MuroPolutantes, FlujoPermanenteYEmision) {
    EntornoMuro e("muro_polutantes", Deck());
    ConPolutantes p(e);
    auto muro = e.Muro("\"W\"");
    ASSERT_EQ(muro->NumeroModelosPolutantes(), 2);
    const float difusividad[2] = {1.6e-5f, 1e-5f};
    for (int32_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        for (int i = 0; i < 48; ++i) muro->ModeloPaso(k, 1.0f, 0.0f);
        float s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
        muro->ModeloCoeficientes(k, &s1, &s2, &s3, &s4, &s5);
        // s1, s4: face 2 (the zone's); s2, s5: face 1; positive out of the wall.
        const double esperado = difusividad[k] * 0.5 / 2.0 * 1.2 / 0.02;
        EXPECT_NEAR(s1 * 0.0f + s3 * 1.0f + s4, esperado, 0.01 * esperado);
        EXPECT_NEAR(s2 * 1.0f + s3 * 0.0f + s5, -esperado, 0.01 * esperado);
    }
    float emision = -1.0f;
    muro->ValorCapa(0, &emision);
    EXPECT_EQ(emision, 0.0f);
    muro->ValorCapa(1, &emision);
    EXPECT_FLOAT_EQ(emision, 3.6e5f * 2.7777777e-13f);
}

TEST(MuroPolutantes, MaterialSinPorosidadEsError) {
    EntornoMuro e("muro_polutantes_sin_porosidad", Deck(""));
    ConPolutantes p(e);
    const std::string m = MensajeFatal([&] { e.Muro("\"W\""); });
    EXPECT_NE(m.find("POROSITY y TORTUOSITY deben ser >0 en MATERIAL: \"Yeso\""), std::string::npos) << m;
}
