// Layers of a layered wall read from LAYERS and MATERIAL objects: the
// thickness list, the thin-layer and resistance-layer rules, the vapour
// values, and the fatal errors of bad input.
#include <gtest/gtest.h>

#include <fstream>

#include "CapasMuro.h"
#include "Fatal.h"
#include "LeerBDL.h"

namespace {

// Binary mode keeps the bytes as given, so a "\n" in a deck is not translated. The stream closes
// when the function returns, so the file is complete before a reader opens it.
void Escribir(const std::string& ruta, const std::string& contenido) {
    std::ofstream f(ruta, std::ios::binary);
    f << contenido;
}

// A reader over a deck made of the given objects.
struct Deck {
    // Created in the constructor body, not in an initialiser, because the file has to be written
    // before the reader opens it.
    std::unique_ptr<LeerBDL> bdl;
    // The file name is appended with no separator, so the folder path is expected to end in one.
    // Each test passes its own folder name, which keeps its casa.inp apart from the others.
    Deck(const std::string& carpeta, const std::string& texto) {
        const std::string dir = CarpetaTemporal(carpeta);
        Escribir(dir + "casa.inp", texto);
        bdl = std::make_unique<LeerBDL>(dir + "casa.inp");
    }
    // Object names carry their quotes as part of the string. The wall name "Muro" is fixed because
    // the error for a missing MATERIAL list quotes it. `mu` is the vapour value a layer gets when
    // its material gives none.
    std::vector<CapaMuro> Capas(const std::string& nombre = "\"C\"", float mu = 1.0f) {
        return capas::LeerCapas(*bdl, nombre, "\"Muro\"", mu, false);
    }
};

// Adds the quotes itself, so pass a bare name. It also adds the line break before the closing
// "..", so `pares` must not end in one.
std::string Material(const std::string& nombre, const std::string& pares) {
    return "\"" + nombre + "\" = MATERIAL\n" + pares + "\n   ..\n";
}

// Gives each property the reader would otherwise fill in, so a layer of it passes validation and
// takes its vapour factor of 10 from here, not from `mu`.
const char* kLadrillo = "   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.8\n   DENSITY = 1700\n   SPECIFIC-HEAT = 900\n"
                        "   VAPOUR-DIFFUSIVITY-FACTOR = 10";

}  // namespace

// The four layers take different paths: a listed thickness, an empty entry, a resistance with no
// thickness, and a material used a second time with another thickness.
TEST(MuroCapas, ListaDeEspesoresYValoresPorDefecto) {
    Deck d("capas_espesores",
           Material("L", kLadrillo) +
               Material("S", "   TYPE = PROPERTIES\n   CONDUCTIVITY = 1.0\n   DENSITY = 2000\n   THICKNESS = 0.05") +
               Material("A", "   TYPE = RESISTANCE\n   RESISTANCE = 0.17") +
               "\"C\" = LAYERS\n   MATERIAL = ( \"L\", \"S\", \"A\", \"L\" )\n   THICKNESS = ( 0.12, &d, 0.3, 0.02 )\n   ..\n");
    // A `mu` of 3, unlike the helper's default of 1, shows that the vapour values of layers 1 and
    // 2 come from this argument.
    std::vector<CapaMuro> c = d.Capas("\"C\"", 3.0f);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_FLOAT_EQ(c[0].espesor, 0.12f);
    EXPECT_FLOAT_EQ(c[1].espesor, 0.05f);        // empty entry: the material's own thickness
    EXPECT_FLOAT_EQ(c[1].calorEspecifico, 1000);  // SPECIFIC-HEAT absent
    EXPECT_FLOAT_EQ(c[1].vapor, 3.0f);            // μ from the defaults file
    EXPECT_FLOAT_EQ(c[2].espesor, 0.0f);          // an air layer has no thickness to replace
    EXPECT_FLOAT_EQ(c[2].resistencia, 0.17f);
    EXPECT_FLOAT_EQ(c[2].vapor, 3.0f);            // VAPOUR-RESISTANCE absent
    EXPECT_FLOAT_EQ(c[3].espesor, 0.02f);
    EXPECT_EQ(c[0].material, "\"L\"");
    // espesorListado keeps what the list said, apart from the thickness in use: 0.12 where a
    // number was written, -1 where the entry was "&d", although that layer ends up 0.05 thick.
    EXPECT_FLOAT_EQ(c[0].espesorListado, 0.12f);
    EXPECT_FLOAT_EQ(c[1].espesorListado, -1.0f);

    // R = 0.12/0.8 + 0.05/1 + 0.17 + 0.02/0.8; mass = 1700 (0.14) + 2000 (0.05).
    EXPECT_NEAR(capas::Conductancia(c), 1.0 / (0.15 + 0.05 + 0.17 + 0.025), 1e-5);
    // The air layer adds no mass: 238 + 100 = 338 kg/m².
    EXPECT_NEAR(capas::MasaSuperficial(c), 1700 * 0.14 + 2000 * 0.05, 1e-3);
}

// A thin layer the user wrote is part of the wall: its resistance counts.
TEST(MuroCapas, CapasFinasSeConservan) {
    Deck d("capas_finas", Material("L", kLadrillo) + Material("M", "   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.02\n   DENSITY = 1000") +
                              "\"C\" = LAYERS\n   MATERIAL = ( \"M\", \"L\", \"M\" )\n   THICKNESS = ( 0.001, 0.2, 0.0005 )\n   ..\n");
    std::vector<CapaMuro> c = d.Capas();
    // Validation must return without a fatal error and leave the layers in place, which the size
    // check after it confirms. Dropping both films would leave R = 0.25 instead of 0.325.
    capas::ValidarCapas(c, "\"C\"");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c[0].espesor, 0.001f);
    EXPECT_FLOAT_EQ(c[2].espesor, 0.0005f);
    // R = 0.001/0.02 + 0.2/0.8 + 0.0005/0.02.
    EXPECT_NEAR(capas::Conductancia(c), 1.0 / (0.05 + 0.25 + 0.025), 1e-5);
}

TEST(MuroCapas, MaterialesSinLimiteDeCantidadNiDeNombre) {
    // More than twenty layers, and a material name far longer than 99 characters.
    const std::string largo(150, 'x');
    std::string lista, espesores;
    // Builds 24 layers of "L" at 0.01 and a last one with the long name at 0.02. With the long
    // name in position 25, a cut in the count or in the name shows up in the same layer.
    for (int i = 0; i < 25; ++i) {
        lista += std::string(i ? ", " : "") + (i == 24 ? "\"" + largo + "\"" : "\"L\"");
        espesores += std::string(i ? ", " : "") + (i == 24 ? "0.02" : "0.01");
    }
    Deck d("capas_muchas",
           Material("L", kLadrillo) + Material(largo, kLadrillo) + "\"C\" = LAYERS\n   MATERIAL = ( " + lista +
               " )\n   THICKNESS = ( " + espesores + " )\n   ..\n");
    std::vector<CapaMuro> c = d.Capas();
    ASSERT_EQ(c.size(), 25u);
    EXPECT_EQ(c[24].material, "\"" + largo + "\"");
    EXPECT_FLOAT_EQ(c[0].espesor, 0.01f);
    EXPECT_FLOAT_EQ(c[24].espesor, 0.02f);
    capas::ValidarCapas(c, "\"C\"");
    EXPECT_EQ(c.size(), 25u);
}

// The `vapor` field changes meaning along the way: after reading it holds the factor μ, and after
// EspesorEquivalenteDifusion it holds thickness × μ. The factor therefore has to be checked before
// that call.
TEST(MuroCapas, VaporLimitadoYEspesorEquivalente) {
    Deck d("capas_vapor",
           Material("V", "   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.2\n   DENSITY = 900\n   VAPOUR-DIFFUSIVITY-FACTOR = 5000000") +
               Material("M", "   TYPE = PROPERTIES\n   CONDUCTIVITY = 1.0\n   DENSITY = 2000\n   VAPOUR-DIFFUSIVITY-FACTOR = 100") +
               Material("A", "   TYPE = RESISTANCE\n   RESISTANCE = 0.18\n   VAPOUR-RESISTANCE = 5") +
               "\"C\" = LAYERS\n   MATERIAL = ( \"V\", \"M\", \"A\", \"M\" )\n   THICKNESS = ( 0.004, 0.2, 0, 200 )\n   ..\n");
    std::vector<CapaMuro> c = d.Capas();
    EXPECT_FLOAT_EQ(c[0].vapor, 1000000.0f);  // μ above 10^6 is read as 10^6
    capas::ValidarCapas(c, "\"C\"");
    // Comes before the vapour step because it gives the air layer, listed with thickness 0, the 1
    // cm that the expected 0.05 is based on.
    capas::PrepararModelo(c);
    capas::EspesorEquivalenteDifusion(c);
    ASSERT_EQ(c.size(), 4u);
    // Shows that μ is limited before the product: 0.004 × 5000000 would be 20000, which the cap on
    // the product would turn into 10000, not 4000.
    EXPECT_FLOAT_EQ(c[0].vapor, 4000.0f);   // 0.004 m × 10^6
    EXPECT_FLOAT_EQ(c[1].vapor, 20.0f);     // 0.2 m × 100
    EXPECT_FLOAT_EQ(c[2].vapor, 0.05f);     // air layer: 1 cm × 5
    EXPECT_FLOAT_EQ(c[3].vapor, 10000.0f);  // 200 m × 100, capped
}

TEST(MuroCapas, CapaDeResistenciaEnElModelo) {
    // R = 0.17 enters the conduction model as 1 cm with k = 0.01/0.17, a
    // token heat capacity, and the same resistance.
    Deck d("capas_resistencia", Material("A", "   TYPE = RESISTANCE\n   RESISTANCE = 0.17") +
                                    "\"C\" = LAYERS\n   MATERIAL = ( \"A\" )\n   ..\n");
    std::vector<CapaMuro> c = d.Capas();
    capas::ValidarCapas(c, "\"C\"");
    // Taken before PrepararModelo rewrites the layer, so it tests the conductance from the
    // declared RESISTANCE alone.
    const float antes = capas::Conductancia(c);
    capas::PrepararModelo(c);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_FLOAT_EQ(c[0].espesor, 0.01f);
    EXPECT_FLOAT_EQ(c[0].conductividad, 0.01f / 0.17f);
    EXPECT_FLOAT_EQ(c[0].densidad, 1.0f);
    EXPECT_FLOAT_EQ(c[0].calorEspecifico, 1000.0f);
    EXPECT_FLOAT_EQ(antes, 1.0f / 0.17f);
    // Thickness over conductivity gives back the input: 0.01 / (0.01 / 0.17) = 0.17.
    EXPECT_NEAR(capas::Resistencia(c[0]), 0.17, 1e-6);
}

// Errors that LeerCapas itself raises, before any call to ValidarCapas.
TEST(MuroCapas, ErroresFatales) {
    struct Caso {
        // Also becomes part of the deck's folder name, so it must be unique in the table and valid
        // in a path.
        const char* nombre;
        std::string deck;
        // Start of the expected message. Accented letters are single-byte hex escapes; such an
        // escape swallows any hex digits after it, so a letter from a to f next to one needs a
        // split literal.
        const char* mensaje;
    };
    // A sound LAYERS object with a listed thickness of 0.1, so the fault lies in the material. In
    // "espesor_nulo" that 0.1 does not rescue a material whose own THICKNESS is 0.
    const std::string capasL = "\"C\" = LAYERS\n   MATERIAL = ( \"L\" )\n   THICKNESS = ( 0.1 )\n   ..\n";
    const Caso casos[] = {
        {"sin_layers", Material("L", kLadrillo), "No se encuentra: \"C\""},
        {"sin_material", capasL, "No se encuentra: \"L\""},
        {"sin_lista", "\"C\" = LAYERS\n   THICKNESS = ( 0.1 )\n   ..\n", "CONSTRUCTION del muro mal definida: \"Muro\""},
        {"sin_densidad", Material("L", "   TYPE = PROPERTIES\n   CONDUCTIVITY = 1") + capasL,
         "Error de definici\xF3n de la Base de Datos: \"L\""},
        {"espesor_nulo", Material("L", "   TYPE = PROPERTIES\n   CONDUCTIVITY = 1\n   DENSITY = 1000\n   THICKNESS = 0") + capasL,
         "Espesor no v\xE1lido en MATERIAL: \"L\""},
        {"tipo_desconocido", Material("L", "   TYPE = PROPERTY\n   CONDUCTIVITY = 1\n   DENSITY = 1000") + capasL,
         "TYPE no v\xE1lido en MATERIAL: \"L\""},
        {"sin_resistencia", Material("L", "   TYPE = RESISTANCE\n   VAPOUR-RESISTANCE = 1") + capasL,
         "Falta RESISTANCE en MATERIAL: \"L\""},
        {"resistencia_cero", Material("L", "   TYPE = RESISTANCE\n   RESISTANCE = 0") + capasL,
         "RESISTANCE no v\xE1lida en MATERIAL: \"L\": 0 (debe ser >0)"},
    };
    for (const Caso& c : casos) {
        Deck d(std::string("capas_error_") + c.nombre, c.deck);
        // Only the reading is inside the lambda; the deck is built outside, so a failure there
        // cannot pass for the expected error.
        const std::string m = MensajeFatal([&] { d.Capas(); });
        // rfind from position 0 is a prefix test: it gives 0 only if the message starts with the
        // expected text, and whatever follows is ignored.
        EXPECT_EQ(m.rfind(c.mensaje, 0), 0u) << c.nombre << ": " << m;
    }
}

// Here the reader accepts the values and ValidarCapas refuses them. An absent CONDUCTIVITY gets
// this far, while an absent DENSITY already stops the reading. A SPECIFIC-HEAT written as 0 is an
// error, while an absent one becomes 1000.
TEST(MuroCapas, ErroresAlValidar) {
    struct Caso {
        const char* nombre;
        std::string deck;
        const char* mensaje;
    };
    const Caso casos[] = {
        // A layer of no thickness is refused, not left out of the wall.
        {"espesor_cero",
         Material("L", kLadrillo) + "\"C\" = LAYERS\n   MATERIAL = ( \"L\", \"L\" )\n   THICKNESS = ( 0.1, 0 )\n   ..\n",
         "Espesor no v\xE1lido en LAYER: \"C\": la capa 2 (MATERIAL \"L\") tiene THICKNESS = 0; debe ser >0"},
        // A material of no properties at all: its listed thickness is not
        // even taken, and the layer would vanish.
        {"material_vacio",
         Material("L", kLadrillo) +
             Material("V", "   TYPE = PROPERTIES\n   CONDUCTIVITY = 0\n   DENSITY = 0\n   SPECIFIC-HEAT = 0") +
             "\"C\" = LAYERS\n   MATERIAL = ( \"L\", \"V\" )\n   THICKNESS = ( 0.1, 0.05 )\n   ..\n",
         "CONDUCTIVITY no v\xE1lida en MATERIAL: \"V\" (LAYERS \"C\"): 0; debe ser >0 en una capa con espesor"},
        {"sin_calor_especifico",
         Material("L", "   TYPE = PROPERTIES\n   CONDUCTIVITY = 1\n   DENSITY = 1000\n   SPECIFIC-HEAT = 0") +
             "\"C\" = LAYERS\n   MATERIAL = ( \"L\" )\n   THICKNESS = ( 0.1 )\n   ..\n",
         "SPECIFIC-HEAT no v\xE1lida en MATERIAL: \"L\""},
        // A material without conductivity.
        {"sin_conductividad", Material("L", "   TYPE = PROPERTIES\n   DENSITY = 1000") +
                                  "\"C\" = LAYERS\n   MATERIAL = ( \"L\" )\n   THICKNESS = ( 0.1 )\n   ..\n",
         "CONDUCTIVITY no v\xE1lida en MATERIAL: \"L\""},
    };
    for (const Caso& c : casos) {
        Deck d(std::string("capas_depurar_") + c.nombre, c.deck);
        // Outside the lambda on purpose: these decks must read without error, so the message
        // caught below can only come from validation.
        std::vector<CapaMuro> v = d.Capas();
        const std::string m = MensajeFatal([&] { capas::ValidarCapas(v, "\"C\""); });
        EXPECT_EQ(m.rfind(c.mensaje, 0), 0u) << c.nombre << ": " << m;
    }
}
