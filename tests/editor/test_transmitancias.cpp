// A wall's or roof's U above what its layer set reaches with the least
// insulation the library writes (1 mm) would be calculated as another: the
// rules refuse it for a calculation, and a case file holding one opens with
// the value kept and the user told, by the library the editor has loaded.
#include <string>

#include "Caso.h"
#include "CasoEjemplo.h"
#include "Fatal.h"
#include "GranBaseDeDatos.h"
#include "ReglasEspacio.h"
#include "Sesion.h"

using namespace planvik;

namespace {

// The run's library loaded from the built program's folder, as the main
// window loads it before any case is opened; unloaded again at the end.
struct LibreriaCargada {
    std::string antes = VP().carpetaEjecutable;
    LibreriaCargada() {
        VP().carpetaEjecutable = std::string(HALVORA_BIN_DIR) + "/";
        GranBaseDeDatos::Liberar();
        GranBaseDeDatos::Instancia();
    }
    ~LibreriaCargada() {
        GranBaseDeDatos::Liberar();
        VP().carpetaEjecutable = antes;
    }
};

std::string Cambiar(std::string t, const std::string& desde, const std::string& hasta) {
    const size_t p = t.find(desde);
    EXPECT_NE(p, std::string::npos) << desde;
    if (p != std::string::npos) t.replace(p, desde.size(), hasta);
    return t;
}

}  // namespace

// The example's first space with an uninsulated wall of U 3 and a roof of
// U 2.9: both kept as stored, and the one warning names each with the
// highest U its layer set reaches (1.57 and 2.70); the rest of the example
// passes every rule, and without a library loaded nothing of it is told.
TEST(TransmitanciaAlcanzable, UnCasoGuardadoLaConservaYLaDice) {
    prueba::DialogosDePrueba dp;
    const std::string ejemplo = prueba::LeerArchivo(prueba::RutaEjemplo());
    const std::string t = Cambiar(ejemplo, "UMuro = ( 0.850000  , 0.850000  , 0.500000  , 0.500000  )",
                                  "UMuro = ( 3.000000  , 0.850000  , 2.900000  , 0.500000  )");
    const std::string dir = CarpetaTemporal("u_alcanzable");
    const std::string ruta = dir + "U_ALTA.kvt";
    prueba::EscribirArchivo(ruta, t);
    {
        LibreriaCargada libreria;
        CasoLeido ejemploLeido;
        ASSERT_TRUE(AbrirCaso(prueba::RutaEjemplo(), ejemploLeido));
        EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
        for (size_t i = 0; i < ejemploLeido.espacios.size(); ++i) {
            const TModSupOr& e = ejemploLeido.espacios[i];
            const auto f = ComprobarEspacio(e, static_cast<int>(i) + 1, GranBaseDeDatos::AlcanzablesCargadas());
            EXPECT_FALSE(f.has_value()) << f->campo << " " << f->cara << ": " << f->mensaje;
        }

        CasoLeido caso;
        ASSERT_TRUE(AbrirCaso(ruta, caso)) << (dp.d.registros.empty() ? "" : dp.d.registros[0].texto);
        EXPECT_EQ(caso.espacios[0].UMuro[0], 3.0f);
        EXPECT_EQ(caso.espacios[0].UMuro[2], 2.9f);
        EXPECT_EQ(TextoCaso(caso.localidad, caso.departamento, caso.datos, caso.espacios), t);
        ASSERT_EQ(dp.d.registros.size(), 1u);
        const auto& aviso = dp.d.registros[0];
        EXPECT_EQ(aviso.titulo, "Advertencia");
        for (const std::string linea :
             {"espacio \"Espacio_001\", campo UMuro, cara 1: El U del muro no puede ser mayor que 1.57: la fachada "
              "calculada no llega a m\xE1s ni con el menor aislante que se calcula (1 mm)",
              "espacio \"Espacio_001\", campo UMuro, cara 3: El U de la cubierta no puede ser mayor que 2.70: la "
              "cubierta calculada no llega a m\xE1s ni con el menor aislante que se calcula (1 mm)"})
            EXPECT_NE(aviso.texto.find(linea), std::string::npos) << linea << "\n" << aviso.texto;
        EXPECT_EQ(aviso.texto.find("cara 2"), std::string::npos) << aviso.texto;
    }
    dp.d.registros.clear();
    CasoLeido sinLibreria;
    ASSERT_TRUE(AbrirCaso(ruta, sinLibreria));
    EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
}

// The bound of each face by what its layer set is: a wall's by the walls',
// a roof's by the roof's and, over a floor on the ground that takes its U,
// by the floor's when that is lower; a floor's or a partition's own U writes
// no insulated layer set. A library without a layer set bounds nothing.
TEST(TransmitanciaAlcanzable, CadaCaraPorSuConstruccion) {
    prueba::DialogosDePrueba dp;  // numbers with '.'
    const TransmitanciasAlcanzables a{1.57f, 2.70f, 2.50f};
    // As the grid writes it: 1.574 shows as the bound, 1.576 above it.
    EXPECT_EQ(ComprobarUAlcanzable("Norte", 1.574f, false, a), "");
    EXPECT_NE(ComprobarUAlcanzable("Noroeste", 1.576f, false, a).find("mayor que 1.57"), std::string::npos);
    EXPECT_EQ(ComprobarUAlcanzable("Cubierta", 2.60f, false, a), "");
    EXPECT_NE(ComprobarUAlcanzable("Cubierta", 2.60f, true, a).find("mayor que 2.50: el suelo sobre el terreno"),
              std::string::npos);
    EXPECT_NE(ComprobarUAlcanzable("Cubierta", 2.71f, true, a).find("mayor que 2.70: la cubierta"), std::string::npos);
    EXPECT_EQ(ComprobarUAlcanzable("Suelo", 50.0f, true, a), "");
    EXPECT_EQ(ComprobarUAlcanzable("Da a Esp. No Habitable", 50.0f, true, a), "");
    EXPECT_EQ(ComprobarUAlcanzable("Norte", 50.0f, true, TransmitanciasAlcanzables{}), "");
}
