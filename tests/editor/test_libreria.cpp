// The editor's library data: the shipped files load, the locality lookup and
// the rural rule agree with the data, the insulation thickness of a layer
// set, and the engine's own layer code giving back the wanted U.
#include <filesystem>
#include <set>

#include "ApoyoEditor.h"
#include "CapasMuro.h"
#include "Fatal.h"
#include "GranBaseDeDatos.h"
#include "LeerBDL.h"

using planvik::GranBaseDeDatos;
using planvik::SepararCampos;
using prueba::W;

TEST(Libreria, SepararCampos) {
    struct Caso {
        std::string linea;
        std::vector<std::string> campos;
    };
    const Caso casos[] = {
        {"a, b,c", {"a", "b", "c"}},
        {"a ,  \tb", {"a ", "b"}},          // blanks before a comma are kept
        {"a,,b", {"a", ",b"}},              // the character after the blanks starts the field, whatever it is
        {"a,", {"a", ""}},                  // a final comma without a line feed
        {"a,\nb", {"a", "\nb"}},
        {"x\ny", {"x"}},
        {std::string(400, 'z') + "," + std::string(60, 'w'), {std::string(400, 'z'), std::string(60, 'w')}},
    };
    for (const auto& c : casos) EXPECT_EQ(SepararCampos(c.linea), c.campos) << c.linea;
    // Each comma after a comma is field text: 40 commas make 20 fields of ",".
    EXPECT_EQ(SepararCampos(std::string(40, ',')).size(), 21u);
}

TEST(Libreria, LaLibreriaDistribuidaCarga) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos b(prueba::Libreria());
    EXPECT_TRUE(dp.d.registros.empty());
    ASSERT_EQ(b.numeroLocalidades, 76);
    ASSERT_EQ(b.archivosClimaticos.size(), 76u);
    std::set<std::string> departamentos(b.zonas.begin(), b.zonas.end());
    EXPECT_EQ(departamentos.size(), 19u);
    // Every ordinary locality names an existing zone file whose sixth
    // character is its zone; every department has its rural register.
    for (size_t i = 0; i < b.nombresCiudades.size(); ++i) {
        const std::string& a = b.archivosClimaticos[i];
        ASSERT_GE(a.size(), 6u);
        EXPECT_TRUE(a[5] == 'A' || a[5] == 'B' || a[5] == 'C') << a;
        EXPECT_TRUE(std::ifstream(prueba::Libreria() + "Meteorologia/" + a).good()) << a;
    }
    for (const auto& d : departamentos) EXPECT_TRUE(b.BuscarLocalidad(W("PADRÓN RURAL"), d)) << d;
    // The departments that the rural rule assigns to one zone hold only
    // localities of that zone.
    const std::pair<const char*, char> regla[] = {
        {"ARTIGAS", 'A'}, {"SALTO", 'A'},   {"RIO NEGRO", 'B'}, {"SORIANO", 'B'},   {"FLORES", 'B'},      {"COLONIA", 'B'},
        {"DURAZNO", 'B'}, {"FLORIDA", 'B'}, {"MALDONADO", 'C'}, {"ROCHA", 'C'},     {"MONTEVIDEO", 'C'}};
    for (const auto& [d, z] : regla) {
        ASSERT_TRUE(departamentos.count(d)) << d;
        for (size_t i = 0; i < b.zonas.size(); ++i) {
            if (b.zonas[i] == d) {
                EXPECT_EQ(b.archivosClimaticos[i][5], z) << b.nombresCiudades[i];
            }
        }
    }
    EXPECT_EQ(b.tabla1.size(), 9u);
    EXPECT_EQ(b.tabla1[0].size(), 3u);

    std::vector<std::string> lista = {"queda"};
    b.CopiarLista("otra", lista);
    EXPECT_EQ(lista, std::vector<std::string>{"queda"});
    b.CopiarLista("zonas", lista);
    EXPECT_EQ(lista.size(), 76u);
}

TEST(Libreria, LocalidadBuscadaEnSuDepartamento) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos b(prueba::Libreria());
    // "PADRÓN RURAL" chosen under ROCHA is ROCHA's row, not the first one (ARTIGAS).
    auto i = b.BuscarLocalidad(W("PADRÓN RURAL"), "ROCHA");
    ASSERT_TRUE(i);
    EXPECT_EQ(b.zonas[*i], "ROCHA");
    EXPECT_EQ(*b.ArchivoClimatico(W("PADRÓN RURAL"), "ROCHA"), "ZONA_C.MET2");
    EXPECT_EQ(*b.ArchivoClimatico(W("PADRÓN RURAL"), "SALTO"), "ZONA_A.MET2");
    EXPECT_EQ(*b.ArchivoClimatico(W("PADRÓN RURAL")), "ZONA_A.MET2");  // by name only: the first row
    EXPECT_EQ(*b.ArchivoClimatico("MONTEVIDEO", "NO EXISTE"), "ZONA_C.MET2");
    // An unknown locality (letter case counts) is an error, not the end of the program.
    EXPECT_FALSE(b.ArchivoClimatico("Montevideo"));
    ASSERT_EQ(dp.d.registros.size(), 1u);
    EXPECT_EQ(dp.d.registros[0].texto, W("No se encuentra el archivo climático de la localidad"));
}

TEST(Libreria, ArchivoQueFaltaEsFatal) {
    const std::string dir = CarpetaTemporal("libreria_falta");
    std::filesystem::create_directories(dir + "Meteorologia");
    const std::pair<const char*, const char*> pasos[] = {
        {"Meteorologia/Localidades.txt", "No se encuentra archivo Localidades"},
        {"Datos1.txt", "No se encuentra archivo Datos1.txt"},
        {"Datos2.txt", "No se encuentra archivo Datos2.txt"}};
    for (const auto& [archivo, mensaje] : pasos) {
        prueba::DialogosDePrueba dp;
        try {
            GranBaseDeDatos b(dir);
            ADD_FAILURE() << "no fatal error without " << archivo;
        } catch (const planvik::ProgramaTerminado& e) {
            // The library folder named, so that a user can tell where the program looked.
            EXPECT_EQ(e.texto, std::string(mensaje) + ": " + dir + archivo);
            EXPECT_EQ(dp.d.registros.back().titulo, "Error Fatal");
        }
        prueba::EscribirArchivo(dir + archivo, "1\r\nX, ZONA_A.MET2, D\r\n");
    }
}

TEST(Libreria, CapaConAislamiento) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos b(prueba::Libreria());
    std::string m, e;
    // FACHADA: SUMARESISTENCIAS 0.603; U 0.5 -> (2 - 0.603) 0.03 = 0.04191.
    ASSERT_TRUE(b.CapaConAislamiento("FACHADA", 0.5f, m, e));
    EXPECT_EQ(e, "( 0.12, 0.02, 0.042, 0.12, 0.01 )");
    EXPECT_EQ(m, "( \"Ladrillo ceramico macizo\", \"Mortero de cemento y arena\", \"Aislante termico\", "
                 "\"Ladrillo ceramico hueco\", \"Revoque de cal y arena\" )");
    // A U above what the layers give without insulation: 1 mm.
    ASSERT_TRUE(b.CapaConAislamiento("FACHADA", 2.0f, m, e));
    EXPECT_EQ(e, "( 0.12, 0.02, 0.001, 0.12, 0.01 )");
    // A layer without insulation comes back as it stands.
    ASSERT_TRUE(b.CapaConAislamiento("TABIQUE", 1.0f, m, e));
    EXPECT_EQ(e, "( 0.015, 0.08, 0.015 )");
    EXPECT_TRUE(dp.d.registros.empty());
    // Missing layer and a transmittance that is not positive: reported.
    EXPECT_FALSE(b.CapaConAislamiento("NO-EXISTE", 1.0f, m, e));
    EXPECT_FALSE(b.CapaConAislamiento("CUBIERTA", 0.0f, m, e));
    EXPECT_EQ(dp.d.registros.size(), 2u);
}

// The highest U each insulated layer set reaches is that of its layers with
// 1 mm of insulation, 1 / (R + 0.001 / 0.03): FACHADA (R 0.603) 1.5715,
// CUBIERTA (0.336) 2.7076, SUELO (0.302) 2.9821; the rules take them down to
// the grid's two decimals, and a U so taken down still gets its own
// thickness (1.57: (0.63694 - 0.603) 0.03 = 0.00102, not raised to 1 mm).
TEST(Libreria, TransmitanciaMaximaDeCadaConstruccion) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos b(prueba::Libreria());
    const std::pair<const char*, double> capas[] = {
        {"FACHADA", 1.0 / (0.603 + 0.001 / 0.03)}, {"CUBIERTA", 1.0 / (0.336 + 0.001 / 0.03)},
        {"SUELO", 1.0 / (0.302 + 0.001 / 0.03)}};
    for (const auto& [capa, u] : capas) {
        ASSERT_TRUE(b.UMaxima(capa).has_value()) << capa;
        EXPECT_NEAR(*b.UMaxima(capa), u, 1e-6) << capa;
    }
    EXPECT_FALSE(b.UMaxima("TABIQUE").has_value());
    EXPECT_FALSE(b.UMaxima("NO-EXISTE").has_value());
    EXPECT_FLOAT_EQ(b.Alcanzables().fachada, 1.57f);
    EXPECT_FLOAT_EQ(b.Alcanzables().cubierta, 2.70f);
    EXPECT_FLOAT_EQ(b.Alcanzables().suelo, 2.98f);
    std::string m, e;
    ASSERT_TRUE(b.CapaConAislamiento("FACHADA", b.Alcanzables().fachada, m, e));
    EXPECT_EQ(e, "( 0.12, 0.02, 0.001, 0.12, 0.01 )");
    EXPECT_TRUE(dp.d.registros.empty());
}

TEST(Libreria, RedondeoDelEspesor) {
    // 0.0456 is written 0.046, 0.0009 is raised to 0.001; a layer not marked
    // exactly SI keeps its placeholder.
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("libreria_redondeo");
    std::filesystem::create_directories(dir + "Meteorologia");
    prueba::EscribirArchivo(dir + "Meteorologia/Localidades.txt", "0\n");
    prueba::EscribirArchivo(dir + "Datos1.txt", "0\ncabecera\n");
    prueba::EscribirArchivo(dir + "Datos2.txt",
                            "\"A\" = LAYER\n MATERIAL = ( \"m\" )\n THICKNESS = ( ##ESPESORAISLAMIENTO## )\n"
                            " INCLUIR-AISLAMIENTO = SI\n SUMARESISTENCIAS = 0.48\n ..\n"
                            "\"B\" = LAYER\n MATERIAL = ( \"m\" )\n THICKNESS = ( ##ESPESORAISLAMIENTO## )\n"
                            " INCLUIR-AISLAMIENTO = si\n SUMARESISTENCIAS = 0.48\n ..\n");
    GranBaseDeDatos b(dir);
    std::string m, e;
    ASSERT_TRUE(b.CapaConAislamiento("A", 1.0f / (0.48f + 0.0456f / 0.03f), m, e));
    EXPECT_EQ(e, "( 0.046 )");
    ASSERT_TRUE(b.CapaConAislamiento("A", 1.0f / (0.48f + 0.0009f / 0.03f), m, e));
    EXPECT_EQ(e, "( 0.001 )");
    ASSERT_TRUE(b.CapaConAislamiento("B", 0.5f, m, e));
    EXPECT_EQ(e, "( ##ESPESORAISLAMIENTO## )");
}

// The engine reads the layer set the editor writes into a deck, with the
// shipped catalogue; its conductance plus the defaults' surface films must
// give the U asked for within 1 %.
TEST(Libreria, ElMotorDevuelveLaTransmitanciaPedida) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos b(prueba::Libreria());
    const std::string dir = CarpetaTemporal("libreria_u");
    ::LeerBDL defectos(prueba::Libreria() + "Ostrel/defectos.inp");
    float hce = 0, hre = 0, hci = 0, hri = 0, hcih = 0, hrih = 0;
    ASSERT_EQ(defectos.LeerReal("HCEXT", hce), 0);
    ASSERT_EQ(defectos.LeerReal("HREXT", hre), 0);
    ASSERT_EQ(defectos.LeerReal("HCINT ", hci), 0);
    ASSERT_EQ(defectos.LeerReal("HRINT ", hri), 0);
    ASSERT_EQ(defectos.LeerReal("HCINT-HOR", hcih), 0);
    ASSERT_EQ(defectos.LeerReal("HRINT-HOR", hrih), 0);
    const double rse = 1.0 / (hce + hre);
    const std::pair<const char*, double> capas[] = {{"FACHADA", rse + 1.0 / (hci + hri)},
                                                    {"CUBIERTA", rse + 1.0 / (hcih + hrih)}};
    CapturaFatal captura;
    for (const auto& [capa, peliculas] : capas) {
        // Up to the highest U the rules let the layer set be asked for.
        const float maxima = std::string(capa) == "FACHADA" ? b.Alcanzables().fachada : b.Alcanzables().cubierta;
        for (float u : {0.5f, 0.85f, 1.5f, maxima}) {
            std::string m, e;
            ASSERT_TRUE(b.CapaConAislamiento(capa, u, m, e));
            const std::string deck = dir + capa + ".inp";
            prueba::EscribirArchivo(deck, "\"Capas\" = LAYERS\n   MATERIAL = " + m + "\n   THICKNESS = " + e + "\n   ..\n");
            ::LeerBDL lector(deck, prueba::Libreria() + "Ostrel/BDCatalogo.bdc");
            auto c = capas::LeerCapas(lector, "\"Capas\"", "\"Muro\"", 1.0f, false);
            capas::ValidarCapas(c, "\"Capas\"");
            const double uMotor = 1.0 / (peliculas + 1.0 / capas::Conductancia(c));
            EXPECT_NEAR(uMotor, u, 0.01 * u) << capa << " U " << u << " espesores " << e;
        }
    }
}
