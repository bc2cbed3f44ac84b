// Cells and the plain cell grid: shaping, mass centres, faces, volumes,
// neighbour and boundary codes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AirProperties.h"
#include "BalancePrueba.h"
#include "Cell.h"
#include "Fatal.h"
#include "SalaPrueba.h"
#include "ZonalGrid.h"

namespace {

NodeBlock Bloque(float x0, float z0, float x1, float z1, float x2, float z2, float x3, float z3) {
    NodeBlock b{};
    b[0][0] = x0;
    b[1][1] = z0;
    b[0][2] = x1;
    b[1][3] = z1;
    b[2][0] = x2;
    b[3][1] = z2;
    b[2][2] = x3;
    b[3][3] = z3;
    return b;
}

void Geometria(Cell& c) {
    c.ComputeMassCentre();
    c.ComputeUpFace();
    c.ComputeDownFace();
    c.ComputeNorthFace();
    c.ComputeSouthFace();
    c.ComputeWestFace();
    c.ComputeEastFace();
    c.ComputeVolume();
}

struct Malla {
    explicit Malla(ZonalRoom r) : sala(r) {
        aire.SetStandardAir();
        MallaPlana(grid, aire, sala);
    }
    const Cell& C(int i) const { return *grid.Cells()[static_cast<size_t>(i)]; }
    AirProperties aire;
    SalaPrueba sala;
    ZonalGrid grid;
};

}  // namespace

TEST(CeldaZonal, SeccionesRectangularYTriangular) {
    // A 2 x 1 m rectangle (corner 0 top-south at (0, 1)), 0.5 m deep.
    Cell r;
    r.SetSectionQuad(Bloque(0, 1, 2, 1, 0, 0, 2, 0));
    r.SetSliceY(0.0f, 0.5f);
    Geometria(r);
    EXPECT_FLOAT_EQ(r.MassCentre().x, 1.0f);
    EXPECT_FLOAT_EQ(r.MassCentre().y, 0.25f);
    EXPECT_FLOAT_EQ(r.MassCentre().z, 0.5f);
    EXPECT_FLOAT_EQ(r.Volume(), 1.0f);
    const Six& a = r.FaceAreas();
    EXPECT_FLOAT_EQ(a[kUp], 1.0f);
    EXPECT_FLOAT_EQ(a[kNorth], 0.5f);
    EXPECT_FLOAT_EQ(a[kEast], 2.0f);
    EXPECT_FLOAT_EQ(r.FacePerimeters()[kEast], 6.0f);
    EXPECT_FLOAT_EQ(r.ExchangeZ()[kUp], 1.0f);
    EXPECT_FLOAT_EQ(r.ExchangeY()[kWest], 0.5f);

    // Corner 1 missing: corner 1 takes corner 3's place, the section is the
    // triangle (0, 1), (2, 0), (0, 0); one split triangle is degenerate.
    Cell t;
    t.SetSectionCorner1On3(Bloque(0, 1, 9, 9, 0, 0, 2, 0));
    t.SetSliceY(0.0f, 1.0f);
    Geometria(t);
    EXPECT_NEAR(t.MassCentre().x, 2.0f / 3.0f, 1e-6);
    EXPECT_NEAR(t.MassCentre().z, 1.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(t.Volume(), 1.0f);
    // The Up face is the hypotenuse; the North face has shrunk to an edge.
    EXPECT_FLOAT_EQ(t.FaceAreas()[kUp], std::sqrt(5.0f));
    EXPECT_FLOAT_EQ(t.FaceAreas()[kNorth], 0.0f);
}

TEST(CeldaZonal, SalidaJetYRecepcionRestanSusSecciones) {
    Cell c;
    c.SetSectionQuad(Bloque(0, 1, 1, 1, 0, 0, 1, 0));
    c.SetSliceY(0.0f, 1.0f);
    Geometria(c);
    c.SetRectangularOutlet(kEast, 0.1f, 0.1f);
    c.SubtractOutlet();
    EXPECT_FLOAT_EQ(c.FaceAreas()[kEast], 0.99f);
    EXPECT_FLOAT_EQ(c.FaceAreas()[kUp], 1.0f);
    EXPECT_EQ(c.Type(), kOutletCell);

    Cell j;
    j.SetSectionQuad(Bloque(0, 1, 1, 1, 0, 0, 1, 0));
    j.SetSliceY(0.0f, 1.0f);
    Geometria(j);
    j.SetJetCell(0.1f, 0.2f, 0.05f, 0.08f, 290.0f, 292.0f);
    j.ComputeJetSurfaces();
    j.SubtractJetSections();
    j.ComputeJetExchange();
    EXPECT_NEAR(j.FaceAreas()[kSouth], 1.0f - 3.1416f * 0.01f, 1e-6);
    EXPECT_NEAR(j.FaceAreas()[kNorth], 1.0f - 3.1416f * 0.04f, 1e-6);
    EXPECT_NEAR(j.JetExchange(), 0.03f, 1e-7);

    Cell r;
    r.SetReceivingCell(0.2f, 292.0f, 0.08f);
    r.ComputeJetExchange();
    EXPECT_FLOAT_EQ(r.JetExchange(), -0.08f);
}

TEST(CeldaZonal, ResultadosConDosContaminantes) {
    const std::string ruta = CarpetaTemporal("celda_resultados") + "res.dat";
    Cell c;
    c.SetNumber(4);
    c.SetPollutantCount(2);
    c.SetNeighbourUp(kCeiling);
    c.SetFaceTemperature(kUp, 300.0f);
    c.SetFaceTemperature(kDown, 310.0f);  // interior face: written as 0
    c.WriteResults(ruta);
    std::ifstream f(ruta);
    std::string l1, l2, v;
    std::getline(f, l1);
    std::getline(f, l2);
    int n1 = 0, n2 = 0;
    for (std::istringstream s(l1); s >> v;) ++n1;
    std::istringstream s2(l2);
    std::vector<std::string> segunda;
    while (s2 >> v) segunda.push_back(v);
    n2 = static_cast<int>(segunda.size());
    EXPECT_EQ(n1, 15);
    EXPECT_EQ(n2, 18);
    EXPECT_EQ(segunda[0], "300.000");
    EXPECT_EQ(segunda[1], "0.000");
}

// A cell's block that cannot reach its file stops the run naming the file:
// a folder where the file goes, and a disk that takes nothing.
TEST(CeldaZonal, BloqueQueNoLlegaAlFicheroLoNombra) {
    const std::string carpeta = CarpetaTemporal("celda_sin_fichero") + "Res.dat";
    std::filesystem::create_directories(carpeta);
    Cell c;
    c.SetNumber(1);
    EXPECT_EQ(MensajeFatal([&] { c.WriteResults(carpeta); }),
              "Error al abrir fichero de escritura: " + carpeta + " (es una carpeta)");
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(MensajeFatal([&] { c.WriteMesh("/dev/full"); }),
              "Error al escribir el fichero: /dev/full (no queda espacio en el disco)");
}

TEST(MallaZonal, SalaDeTresPorDosPorDos) {
    Malla m(SalaSimple());
    ASSERT_EQ(m.grid.CellCount(), 12);
    // Cell 1: top-south, next to the east wall.
    const auto& v1 = m.C(1).Neighbours();
    EXPECT_EQ(v1[kUp], kCeiling);
    EXPECT_EQ(v1[kSouth], kSouthWall);
    EXPECT_EQ(v1[kEast], kEastWall);
    EXPECT_EQ(v1[kNorth], 2);
    EXPECT_EQ(v1[kDown], 4);
    EXPECT_EQ(v1[kWest], 7);
    // Cell 7: the same place in the second slice.
    const auto& v7 = m.C(7).Neighbours();
    EXPECT_EQ(v7[kWest], kWestWall);
    EXPECT_EQ(v7[kEast], 1);
    EXPECT_EQ(v7[kUp], kCeiling);
    // Number = s nx nz + a nx + b + 1: slice 1, bottom row, north column.
    const Cell& c12 = m.C(12);
    EXPECT_FLOAT_EQ(c12.MassCentre().x, 2.5f);
    EXPECT_FLOAT_EQ(c12.MassCentre().y, 1.5f);
    EXPECT_FLOAT_EQ(c12.MassCentre().z, 0.625f);
    EXPECT_FLOAT_EQ(c12.NeighbourDistances()[kUp], 1.25f);
    EXPECT_EQ(c12.NeighbourDistances()[kDown], 0.0f);
    // No face is left without a code, and the volumes fill the room.
    double volumen = 0.0;
    for (int i = 1; i <= 12; ++i) {
        volumen += m.C(i).Volume();
        for (int32_t k : m.C(i).Neighbours()) EXPECT_NE(k, 0) << "celda " << i;
    }
    EXPECT_NEAR(volumen, 3.0 * 2.0 * 2.5, 1e-5);
}

TEST(MallaZonal, ParticionesDistintasYSalida) {
    ZonalRoom r = SalaSimple();
    r.partitions[0] = 4;
    r.partitions[1] = 1;
    r.partitions[2] = 2;
    // Outlet in the north wall, inside the face of the bottom-north cell.
    r.outletCentre = Point3(3.0f, 1.0f, 0.4f);
    Malla m(r);
    ASSERT_EQ(m.grid.CellCount(), 8);
    // 4 columns south to north, 2 rows from the ceiling down.
    for (int b = 0; b < 4; ++b) EXPECT_FLOAT_EQ(m.C(b + 1).MassCentre().x, 0.375f + 0.75f * b);
    EXPECT_FLOAT_EQ(m.C(1).MassCentre().z, 1.875f);
    EXPECT_FLOAT_EQ(m.C(5).MassCentre().z, 0.625f);
    EXPECT_EQ(m.C(8).Neighbours()[kNorth], kOutlet);
    // Only the face on the outlet's own wall: the south face at the same y
    // and z is not an outlet.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(m.C(i).Type(), i == 8 ? kOutletCell : kCommonCell) << i;
    EXPECT_FLOAT_EQ(m.C(8).OutletArea(), 0.01f);
    EXPECT_EQ(m.C(4).Neighbours()[kNorth], kNorthWall);
    // A corner cell has three boundary codes.
    EXPECT_EQ(m.C(8).Neighbours()[kDown], kFloor);
    EXPECT_EQ(m.C(8).Neighbours()[kEast], kEastWall);

}

// An outlet centre on the line between two cells opens into one of them: the
// cell above the line, or, for a line that runs up a wall or across the
// floor or the ceiling, the one on the side of the larger x, or of the
// larger y for a line along x. A centre within a rounding of the line is on
// it. The 3 x 2 x 2.5 m room in 3 x 2 x 2 cells: x levels 0, 1, 2, 3, y
// levels 0, 1, 2, z levels 0, 1.25, 2.5; cell s * 6 + a * 3 + b + 1 in
// slice s, row a from the ceiling, column b from the south wall.
TEST(MallaZonal, SalidaEnElBordeEntreDosCeldas) {
    struct Caso {
        Point3 salida;
        int celda, cara;
    };
    const Caso casos[] = {
        {Point3(3.0f, 1.0f, 1.25f), 9, kNorth},       {Point3(3.0f, 0.5f, 1.25f), 3, kNorth},
        {Point3(3.0f, 1.0f, 0.6f), 12, kNorth},       {Point3(3.0f, 1.00005f, 1.24995f), 9, kNorth},
        {Point3(0.0f, 1.0f, 1.25f), 7, kSouth},       {Point3(1.0f, 0.0f, 0.6f), 5, kEast},
        {Point3(2.0f, 0.0f, 1.25f), 3, kEast},        {Point3(1.0f, 2.0f, 1.25f), 8, kWest},
        {Point3(1.0f, 1.0f, 0.0f), 11, kDown},        {Point3(2.0f, 0.5f, 2.5f), 3, kUp},
        {Point3(2.5f, 1.5f, 0.0f), 12, kDown},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.salida.x) + ", " + std::to_string(c.salida.y) + ", " + std::to_string(c.salida.z));
        ZonalRoom r = SalaSimple();
        r.outletCentre = c.salida;
        Malla m(r);
        ASSERT_EQ(m.grid.CellCount(), 12);
        for (int i = 1; i <= 12; ++i)
            for (int f = 0; f < 6; ++f)
                EXPECT_EQ(m.C(i).Neighbours()[static_cast<size_t>(f)] == kOutlet, i == c.celda && f == c.cara)
                    << "celda " << i << " cara " << f;
    }
}

TEST(MallaZonal, EntradaCasiEnLaParedSur) {
    for (auto [x, esperado] : {std::pair<float, float>{0.0005f, 0.0f}, {0.002f, 0.002f}}) {
        ZonalRoom r = SalaSimple();
        r.inletCentre = Point3(x, 1.0f, 2.0f);
        r.partitions[0] = 1;  // keeps the grid small; the inlet is copied anyway
        Malla m(r);
        EXPECT_EQ(m.grid.InletCentre().x, esperado);
    }
}

TEST(MallaZonal, ParticionNulaEsFatal) {
    ZonalRoom r = SalaSimple();
    r.partitions[2] = 0;
    const std::string msg = MensajeFatal([&] { Malla m(r); });
    EXPECT_NE(msg.find("Z-PARTITION"), std::string::npos) << msg;
}
