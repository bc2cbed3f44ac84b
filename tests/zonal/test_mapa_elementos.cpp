// The cell-element link: which element each boundary face of a cell sees,
// the near-cell values and the face-map file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AirProperties.h"
#include "Directorios.h"
#include "Fatal.h"
#include "SalaPrueba.h"
#include "ValoresPorDefecto.h"
#include "ZonalGrid.h"

namespace {

// Scratch folder as the run's "Tmp" folder, restored afterwards.
struct Temporal {
    explicit Temporal(const std::string& nombre) : carpeta(CarpetaTemporal(nombre)) {
        anterior = Directorios::Instancia()->Directorio("Tmp");
        Directorios::Instancia()->PonerDirectorio("Tmp", carpeta);
    }
    ~Temporal() { Directorios::Instancia()->PonerDirectorio("Tmp", anterior); }
    std::string carpeta, anterior;
};

int Elemento(const CellElementMap& m, const Point3& p, int cara) {
    Rayo r;
    m.FaceRay(r, p, cara);
    return m.ElementHit(r);
}

}  // namespace

TEST(MapaZonal, CadaCaraVeSuElementoYLaVentanaGana) {
    // The room turned 30 degrees and moved: rays leave in building axes.
    SalaPrueba sala(SalaSimple(), static_cast<float>(M_PI / 6), Point3(5, -2, 3));
    const CellElementMap& m = *sala.mapa;
    const Point3 centro(1.5f, 1.0f, 1.25f);
    EXPECT_EQ(Elemento(m, centro, kUp), SalaPrueba::kTecho);
    EXPECT_EQ(Elemento(m, centro, kDown), SalaPrueba::kSuelo);
    EXPECT_EQ(Elemento(m, centro, kSouth), SalaPrueba::kSur);
    EXPECT_EQ(Elemento(m, centro, kNorth), SalaPrueba::kVentana);
    EXPECT_EQ(Elemento(m, centro, kEast), SalaPrueba::kEste);
    EXPECT_EQ(Elemento(m, centro, kWest), SalaPrueba::kOeste);
    // Beside the window the north ray meets the wall.
    EXPECT_EQ(Elemento(m, Point3(1.5f, 1.8f, 1.25f), kNorth), SalaPrueba::kNorte);
    // Building point of a room point.
    const Point3 g = m.ToRoom(Point3(1, 0, 0));
    EXPECT_NEAR(g.x, 5 + std::cos(M_PI / 6), 1e-6);
    EXPECT_NEAR(g.y, -2 + std::sin(M_PI / 6), 1e-6);
    EXPECT_FLOAT_EQ(g.z, 3.0f);
}

TEST(MapaZonal, VentanaDelanteDeLaParedSeEligeAunqueEsteMasLejos) {
    // A window surface set 0.2 m behind the north wall is still the one the
    // face sees: windows take precedence over walls.
    SalaPrueba sala(SalaSimple());
    auto lejos = Cuadrilatero(Point3(3.2f, 0.5f, 0.8f), Point3(3.2f, 0.5f, 2.0f), Point3(3.2f, 1.5f, 2.0f),
                              Point3(3.2f, 1.5f, 0.8f));
    Recinto ventanas(4);
    ventanas.superficies = {sala.poligonos[6].get(), sala.poligonos[6].get(), lejos.get(), lejos.get()};
    ventanas.numero = 4;
    // Two window elements: the hit on surface 2 or 3 is the second of kind 1.
    CellElementMap m(sala.room, &sala.muros, &ventanas, {1, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(Elemento(m, Point3(1.5f, 1.0f, 1.0f), kNorth), 0);
    sala.poligonos[6].reset(Cuadrilatero(Point3(3, 0.5f, 2.1f), Point3(3, 0.5f, 2.4f), Point3(3, 1.5f, 2.4f),
                                         Point3(3, 1.5f, 2.1f)).release());
    ventanas.superficies[0] = ventanas.superficies[1] = sala.poligonos[6].get();
    EXPECT_EQ(Elemento(m, Point3(1.5f, 1.0f, 1.0f), kNorth), 7);
}

TEST(MapaZonal, RayoSinSuperficieEsFatal) {
    SalaPrueba sala(SalaSimple());
    Recinto vacio(0);
    CellElementMap m(sala.room, &vacio, &vacio, {0});
    const std::string msg = MensajeFatal([&] { Elemento(m, Point3(1, 1, 1), kUp); });
    EXPECT_NE(msg.find("no encuentra ninguna superficie"), std::string::npos) << msg;
}

TEST(MapaZonal, MapaDeCarasYValoresCercanos) {
    Temporal tmp("mapa_caras");
    ValoresPorDefecto defectos(std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp");
    gValoresPorDefecto = &defectos;
    // The grid partitions come from the defaults file.
    ZonalRoom particiones;
    particiones.PartitionsFrom(defectos);
    EXPECT_EQ(particiones.jetPartition, defectos.JET_PARTITION);
    EXPECT_EQ(particiones.crossPartition, defectos.CROSS_PARTITION);
    EXPECT_EQ(particiones.partitions[2], defectos.Z_PARTITION);
    SalaPrueba sala(SalaSimple());
    CellElementMap& m = *sala.mapa;
    AirProperties aire;
    aire.SetStandardAir();
    ZonalGrid grid;
    grid.SetAirProperties(&aire);
    grid.SetRoom(&m);
    grid.TakeRoomInputs();
    grid.AllocatePlainGrid();
    grid.BuildPlainCells();
    grid.CompletePlainCells();
    const int n = grid.CellCount();
    m.SetCellCount(n);
    m.SetCells(grid.Cells());
    for (int c = 1; c <= n; ++c) {
        grid.Cells()[static_cast<size_t>(c)]->SetTemperature(290.0f + c);
        grid.Cells()[static_cast<size_t>(c)]->SetPollutantCount(1);
        grid.Cells()[static_cast<size_t>(c)]->SetConcentration(0, 1e-6f * c);
    }
    m.BuildFaceMap();

    // Ceiling: top cells 1-3 and 7-9 through their Up face, all of 1.5 m².
    const auto& fila = m.FaceMap()[SalaPrueba::kTecho];
    for (int c = 1; c <= n; ++c) EXPECT_EQ(fila[static_cast<size_t>(c - 1)], (c <= 3 || (c >= 7 && c <= 9)) ? 1 : 0);
    EXPECT_NEAR(m.NearCellTemperature(SalaPrueba::kTecho), 290.0f + (1 + 2 + 3 + 7 + 8 + 9) / 6.0f, 1e-4);
    EXPECT_NEAR(m.NearCellConcentration(0, SalaPrueba::kTecho), 1e-6f * 5.0f, 1e-10);
    // The window takes the north faces whose centre lies in front of it
    // (y 0.4 .. 1.6, z 0.8 .. 2.2): the top cells 3 and 9, not 6 and 12.
    const auto& ventana = m.FaceMap()[SalaPrueba::kVentana];
    const auto& norte = m.FaceMap()[SalaPrueba::kNorte];
    for (int c : {3, 9}) EXPECT_EQ(ventana[static_cast<size_t>(c - 1)], 3) << c;
    for (int c : {6, 12}) {
        EXPECT_EQ(ventana[static_cast<size_t>(c - 1)], 0) << c;
        EXPECT_EQ(norte[static_cast<size_t>(c - 1)], 3) << c;
    }
    // An element no face sees falls back on AIR-TEMPERATURE and 0.
    SalaPrueba otra(SalaSimple());
    CellElementMap vacio(otra.room, &otra.muros, &otra.ventanas, {0, 0, 0, 0, 0, 0, 1, 0});
    vacio.SetCellCount(n);
    vacio.SetCells(grid.Cells());
    vacio.BuildFaceMap();
    EXPECT_FLOAT_EQ(vacio.NearCellTemperature(7), defectos.AIR_TEMPERATURE);
    EXPECT_EQ(vacio.NearCellConcentration(0, 7), 0.0f);

    // The table is in this run's scratch folder, one line per element.
    std::ifstream f(tmp.carpeta + "Correspondencia.dat");
    ASSERT_TRUE(f.good());
    std::string linea;
    int lineas = 0;
    while (std::getline(f, linea)) {
        std::istringstream s(linea);
        std::string palabra;
        int campos = 0;
        while (s >> palabra) ++campos;
        EXPECT_EQ(campos, 2 + n);
        if (lineas == 0) {
            EXPECT_EQ(linea.rfind("Element:  0\t", 0), 0u) << linea;
        }
        ++lineas;
    }
    EXPECT_EQ(lineas, 8);
    EXPECT_FALSE(std::filesystem::exists("Correspondencia.dat"));
    gValoresPorDefecto = nullptr;
}
