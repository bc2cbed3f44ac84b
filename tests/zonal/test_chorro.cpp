// The supply jet: classification, trajectory laws, the jet cell layout and
// the two files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "SalaChorro.h"
#include "Teselado.h"

namespace {

int ContarLineasQueEmpiezan(const std::string& ruta, const std::string& prefijo) {
    std::ifstream f(ruta);
    std::string l;
    int n = 0;
    while (std::getline(f, l))
        if (l.rfind(prefijo, 0) == 0) ++n;
    return n;
}

}  // namespace

TEST(ChorroZonal, Clasificacion) {
    CarpetaTmp tmp("chorro_clasificacion");
    struct Caso {
        int forma;
        float hx, ly;
        Point3 entrada;
        float to;
        int tipo, lugar, flotacion;
        const char* nombre;
    } casos[] = {
        {2, 0.02f, 1.0f, Point3(0, 1.5f, 2.2f), 290, 2, 1, 1, "rendija 0.02 x 1.0: chorro plano"},
        {2, 0.2f, 0.4f, Point3(0, 1.5f, 2.2f), 300, 1, 1, 2, "0.2 x 0.4: chorro redondo"},
        {1, 0.0f, 0.0f, Point3(0.005f, 1.5f, 2.695f), 290, 1, 2, 1, "junto al techo y a la pared: del techo"},
    };
    for (const Caso& c : casos) {
        ZonalRoom r = SalaConChorro(true);
        r.inletShape = c.forma;
        r.inletX = c.hx;
        r.inletY = c.ly;
        r.inletCentre = c.entrada;
        r.inletTemperature = c.to;
        MallaChorro m(r, false);
        EXPECT_EQ(m.grid.JetType(), c.tipo) << c.nombre;
        EXPECT_EQ(m.grid.InletPlace(), c.lugar) << c.nombre;
        EXPECT_EQ(m.grid.Buoyancy(), c.flotacion) << c.nombre;
    }
    // The rectangular round jet: equivalent diameter in the laws, real area
    // in the supply flow.
    ZonalRoom r = SalaConChorro(true);
    r.inletShape = 2;
    r.inletX = 0.2f;
    r.inletY = 0.4f;
    MallaChorro m(r, false);
    EXPECT_NEAR(m.grid.InletDiameter(), std::sqrt(0.08 / 3.1416), 1e-6);
    EXPECT_NEAR(m.grid.Path().m[0], m.aire.DensityAt(288.0f) * 0.08f * 1.0f, 1e-6);
}

TEST(ChorroZonal, ChorroIsotermoVaHorizontalYSimetrico) {
    CarpetaTmp tmp("chorro_isotermo");
    ZonalRoom r = SalaConChorro(true);
    r.inletTemperature = r.roomTemperature;
    MallaChorro m(r, false);
    const auto& P = m.grid.Path();
    ASSERT_GT(m.grid.LastPoint(), 10);
    for (int i = 1; i <= m.grid.LastPoint(); ++i) {
        const size_t k = static_cast<size_t>(i);
        EXPECT_FLOAT_EQ(P.z[k], 2.2f);
        EXPECT_EQ(P.theta[k], 0.0f);
        EXPECT_FLOAT_EQ(P.t[k], 295.0f);
        EXPECT_NEAR(P.upperZ[k] - P.z[k], P.z[k] - P.lowerZ[k], 1e-5);
        EXPECT_NEAR(P.upperZ[k] - P.z[k], P.r[k] / 2, 1e-5);
    }
    // The jet stops at the first point whose boundary reaches the room's
    // limits: here the ceiling, 0.5 m above the axis.
    const size_t n = static_cast<size_t>(m.grid.LastPoint());
    EXPECT_GE(P.upperZ[n], 2.7f);
    EXPECT_LT(P.upperZ[n - 1], 2.7f);
}

TEST(ChorroZonal, ChorroFrioCaeConElCuboYEntraAire) {
    CarpetaTmp tmp("chorro_frio");
    MallaChorro m(SalaConChorro(true), false);
    const auto& P = m.grid.Path();
    // Throw 4 x 6.2 D Vo.
    EXPECT_NEAR(m.grid.Throw(), 4 * 6.2 * 0.1 * 1.0, 1e-5);
    // Fall from the inlet grows as x³ (round wall jet).
    const size_t a = 50, b = 100;
    EXPECT_NEAR((P.z[b] - 2.2f) / (P.z[a] - 2.2f), std::pow(P.x[b] / P.x[a], 3.0f), 1e-3);
    EXPECT_LT(P.z[b], P.z[a]);
    // A falling jet: the upper boundary point lies ahead of the axis.
    EXPECT_GT(P.upperX[b], P.x[b]);
    EXPECT_LT(P.lowerX[b], P.x[b]);
    // Along the jet the flow grows from the supply flow and the temperature
    // tends to the room's, never beyond the supply's.
    const float m0 = P.m[0];
    EXPECT_NEAR(m0, m.aire.DensityAt(288.0f) * 3.1416f * 0.01f * 0.25f, 1e-7);
    for (size_t i = 1; i < P.Size(); ++i) {
        EXPECT_GE(P.m[i], P.m[i - 1]) << i;
        EXPECT_GE(P.t[i], 288.0f) << i;
        EXPECT_LE(P.t[i], 295.0f) << i;
        EXPECT_GE(P.t[i], P.t[i - 1]) << i;
    }
    // Entrainment of a round jet, m / m0 = 0.32 x / d (Ricou and Spalding,
    // J. Fluid Mech. 11, 1961); the law here gives 0.283 S / D.
    EXPECT_NEAR(P.m[b] / m0 / (P.s[b] / 0.1f), 0.32f, 0.05f);
    // Beyond the potential core: T - Ta = 5 D (To - Ta) / S.
    EXPECT_NEAR(P.t[b] - 295.0f, 5 * 0.1 * (288.0f - 295.0f) / P.s[b], 1e-3);
}

TEST(ChorroZonal, ChorrosDelTechoTienenTemperaturaEnKelvin) {
    CarpetaTmp tmp("chorro_techo");
    for (bool frio : {true, false}) {
        for (int forma : {1, 2}) {
            ZonalRoom r = SalaConChorro(true);
            r.inletShape = forma;
            r.inletX = 0.02f;
            r.inletY = 1.0f;
            r.inletCentre = Point3(2.0f, 1.5f, 2.7f);
            r.inletTemperature = frio ? 288.0f : 303.0f;
            MallaChorro m(r, false);
            ASSERT_EQ(m.grid.InletPlace(), 2);
            const auto& P = m.grid.Path();
            ASSERT_GT(m.grid.LastPoint(), 1);
            const float lo = std::min(288.0f, r.inletTemperature), hi = std::max(303.0f, 295.0f);
            for (int i = 1; i <= m.grid.LastPoint(); ++i) {
                const float t = P.t[static_cast<size_t>(i)];
                EXPECT_GE(t, std::min(lo, 295.0f)) << "forma " << forma << " punto " << i;
                EXPECT_LE(t, hi) << "forma " << forma << " punto " << i;
                // Straight down the axis.
                EXPECT_FLOAT_EQ(P.x[static_cast<size_t>(i)], 2.0f);
            }
            // Far from the inlet the jet approaches the room's temperature.
            const float ultimo = P.t[static_cast<size_t>(m.grid.LastPoint())];
            EXPECT_LT(std::fabs(ultimo - 295.0f), std::fabs(r.inletTemperature - 295.0f));
        }
    }
}

TEST(ChorroZonal, EntradaFueraDelLocalGuardaTodaLaTrayectoria) {
    // Inlets up to 10 mm outside the room still count as on its wall or
    // ceiling; their trajectories run one step longer than the room, and
    // every point up to the one that leaves the room is kept.
    CarpetaTmp tmp("chorro_fuera");
    {
        ZonalRoom r = SalaConChorro(true);
        r.length = 2.0f;
        r.inletCentre = Point3(1.0f, 1.5f, r.height + 0.0099f);
        MallaChorro m(r, false);
        ASSERT_EQ(m.grid.InletPlace(), 2);
        const auto& P = m.grid.Path();
        const size_t n = static_cast<size_t>(m.grid.LastPoint());
        EXPECT_EQ(P.Size(), n + 1);
        EXPECT_LE(P.z[n], 0.0f);
        EXPECT_GT(P.z[n - 1], 0.0f);
        EXPECT_EQ(n, 271u);  // (2.7 + 0.0099) / 0.01 steps
    }
    {
        ZonalRoom r = SalaConChorro(true);
        r.inletCentre = Point3(-0.0099f, 1.5f, 1.35f);
        r.inletTemperature = r.roomTemperature;
        MallaChorro m(r, false);
        ASSERT_EQ(m.grid.InletPlace(), 1);
        const auto& P = m.grid.Path();
        const size_t n = static_cast<size_t>(m.grid.LastPoint());
        EXPECT_EQ(P.Size(), n + 1);
        EXPECT_GE(P.upperX[n], 4.0f);
        EXPECT_EQ(n, 401u);  // (4 + 0.0099) / 0.01 steps
    }
}

TEST(ChorroZonal, TresSeccionesYTresFranjas) {
    for (bool frio : {true, false}) {
        CarpetaTmp tmp(frio ? "disposicion_fria" : "disposicion_calida");
        ZonalRoom r = SalaConChorro(frio);
        MallaChorro m(r);
        ASSERT_EQ(m.grid.CellsPerSlice(), 29);
        ASSERT_EQ(m.grid.CellCount(), 87);
        for (int c = 1; c <= 87; ++c) {
            const int tipo = m.C(c).Type();
            if (c >= 30 && c <= 32) {
                EXPECT_EQ(tipo, kJetCell) << c;
            } else if (c == (frio ? 45 : 46)) {
                EXPECT_EQ(tipo, kReceivingCell) << c;
            } else if (tipo != kOutletCell) {
                EXPECT_EQ(tipo, kCommonCell) << c;
            }
        }
        // Jet cells follow one another along the jet.
        EXPECT_EQ(m.C(30).Neighbours()[kNorth], 31);
        EXPECT_EQ(m.C(31).Neighbours()[kNorth], 32);
        EXPECT_EQ(m.C(32).Neighbours()[kNorth], frio ? 45 : 46);
        EXPECT_EQ(m.C(30).Neighbours()[kSouth], kSouthWall);
        EXPECT_FLOAT_EQ(m.C(frio ? 45 : 46).ReceivedJetMassFlow(), m.C(32).JetEndMassFlow());

        // The cells of a slice tile the room's section, every face with an
        // area has a code (a triangle's collapsed face has none); all cells
        // fill the room's volume.
        EsperarTeselado(m.grid, r.length, r.height);
        double volumen = 0.0;
        for (int c = 1; c <= 87; ++c) volumen += m.C(c).Volume();
        EXPECT_NEAR(volumen, r.length * r.width * r.height, 1e-3);

        // The middle slice is as wide as the jet at its last section, centred.
        const auto& y = m.grid.SliceLevels();
        const float wj = m.grid.JetWidthAcross(), W = r.width;
        EXPECT_NEAR(y[1], (W - wj) / 2, 1e-5);
        EXPECT_NEAR(y[2], (W + wj) / 2, 1e-5);
        EXPECT_FLOAT_EQ(y[3], W);
        EXPECT_FLOAT_EQ(m.C(30).EastNode0().y, y[1]);

        // The outlet (0.2 x 0.2 m) is cut out of one north face.
        int salidas = 0;
        for (int c = 1; c <= 87; ++c)
            if (m.C(c).Type() == kOutletCell) {
                ++salidas;
                EXPECT_EQ(m.C(c).Neighbours()[kNorth], kOutlet);
                EXPECT_FLOAT_EQ(m.C(c).OutletArea(), 0.04f);
            }
        EXPECT_EQ(salidas, 1);

        // Files of the step, in the run's scratch folder.
        EXPECT_EQ(ContarLineasQueEmpiezan(tmp.carpeta + "M_r.dat", "r"), 14);
        std::ifstream cabecera(tmp.carpeta + "Jet.dat");
        const std::string todo((std::istreambuf_iterator<char>(cabecera)), std::istreambuf_iterator<char>());
        EXPECT_EQ(todo.rfind("VORTANE, v.1, 1999-2000\n\n\nSTATUS REPORT:\n", 0), 0u);
        EXPECT_NE(todo.find(frio ? "Domain size: 4 X 3 X 2.7 m\n" : "Domain size: 4 X 3 X 3 m\n"), std::string::npos);
        EXPECT_NE(todo.find(frio ? "Jet type: 1, 1, 1 jet\n" : "Jet type: 1, 1, 2 jet\n"), std::string::npos);
        EXPECT_NE(todo.find("      Doi: 0.1 m\n"), std::string::npos);
        EXPECT_NE(todo.find("      Hoo= 0.2 m\n      Loo= 0.2 m\n\n"), std::string::npos);
        EXPECT_NE(todo.find("\n0\t0.000000\t"), std::string::npos);
        std::ifstream jet(tmp.carpeta + "Jet.dat");
        std::string l, ultima;
        int filas = 0;
        bool tabla = false;
        while (std::getline(jet, l)) {
            if (tabla && !l.empty() && std::isdigit(static_cast<unsigned char>(l[0]))) ++filas;
            if (l.rfind("**\t", 0) == 0) tabla = true;
            if (!l.empty()) ultima = l;
        }
        // One row per point before the last; the file ends with the count.
        EXPECT_EQ(filas, m.grid.LastPoint() + 1);  // the rows and the final count line
        EXPECT_EQ(ultima, std::to_string(m.grid.LastPoint()));
    }
}

TEST(ChorroZonal, ChorroIsotermoSinCeldasDeCierre) {
    // Supply at the room's temperature, at mid height: a level jet. Its end
    // section is upright, the front column (3 cells) closes the section and
    // its middle cell receives the jet.
    CarpetaTmp tmp("disposicion_isoterma");
    ZonalRoom r = SalaConChorro(true);
    r.inletTemperature = r.roomTemperature;
    r.inletCentre.z = 1.35f;
    MallaChorro m(r);
    ASSERT_EQ(m.grid.CellsPerSlice(), 24);
    ASSERT_EQ(m.grid.CellCount(), 72);
    for (int c = 25; c <= 27; ++c) EXPECT_EQ(m.C(c).Type(), kJetCell) << c;
    EXPECT_EQ(m.C(27).Neighbours()[kNorth], 47);
    EXPECT_EQ(m.C(47).Type(), kReceivingCell);
    EsperarTeselado(m.grid, r.length, r.height);
    double volumen = 0.0;
    for (int c = 1; c <= 72; ++c) {
        volumen += m.C(c).Volume();
        EXPECT_GE(m.C(c).FaceAreas()[kEast], 0.0f) << c;
    }
    EXPECT_NEAR(volumen, r.length * r.width * r.height, 1e-3);
}

TEST(ChorroZonal, ChorroDelTechoBajaPorSuFranja) {
    // A jet from the ceiling runs straight down; laid out like a level jet
    // turned a quarter turn, it enters its cells through their Up face and
    // leaves through their Down face. A warm one is spent high up and the
    // cell below its last cell receives it. A cold one runs to the floor:
    // it ends there, one section short, and the last cell of its band, on
    // the floor, receives it (the front column has no sliver under it).
    struct Caso {
        bool frio;
        int porFranja, jet, receptora;
    };
    for (const Caso& k : {Caso{true, 21, 2, 24}, Caso{false, 24, 3, 47}}) {
        const bool frio = k.frio;
        SCOPED_TRACE(frio ? "frio" : "calido");
        CarpetaTmp tmp(frio ? "techo_frio" : "techo_calido");
        ZonalRoom r = SalaConChorro(true);
        r.inletCentre = Point3(2.0f, 1.5f, 2.7f);
        r.inletTemperature = frio ? 288.0f : 303.0f;
        MallaChorro m(r);
        ASSERT_EQ(m.grid.CellsPerSlice(), k.porFranja);
        ASSERT_EQ(m.grid.CellCount(), 3 * k.porFranja);
        ASSERT_EQ(m.grid.JetSections(), k.jet);
        const int m0 = k.porFranja;  // the middle slice starts after the first
        for (int c = m0 + 1; c <= m0 + k.jet; ++c) {
            EXPECT_EQ(m.C(c).Type(), kJetCell) << c;
            EXPECT_EQ(m.C(c).JetInFace(), kUp);
            EXPECT_EQ(m.C(c).Neighbours()[kDown], c == m0 + k.jet ? k.receptora : c + 1) << c;
        }
        EXPECT_EQ(m.C(m0 + 1).Neighbours()[kUp], kCeiling);
        EXPECT_EQ(m.C(k.receptora).Type(), kReceivingCell);
        EXPECT_EQ(m.C(k.receptora).JetInFace(), kUp);
        EXPECT_FLOAT_EQ(m.C(k.receptora).ReceivedJetMassFlow(), m.C(m0 + k.jet).JetEndMassFlow());
        if (frio) {
            EXPECT_EQ(m.C(k.receptora).Neighbours()[kDown], kFloor);
        }
        // The jet cells straddle the inlet's x, from the ceiling down.
        EXPECT_NEAR(m.C(m0 + 1).MassCentre().x, 2.0f, 1e-4);
        EXPECT_GT(m.C(m0 + 1).MassCentre().z, m.C(m0 + k.jet).MassCentre().z);
        EsperarTeselado(m.grid, r.length, r.height);
        double volumen = 0.0;
        for (int c = 1; c <= 3 * k.porFranja; ++c) {
            volumen += m.C(c).Volume();
            EXPECT_GT(m.C(c).Volume(), 0.0f) << c;
        }
        EXPECT_NEAR(volumen, r.length * r.width * r.height, 1e-3);
        // Corners keep their order: top above bottom, south before north.
        for (int c = 1; c <= 3 * k.porFranja; ++c) {
            const auto& e = m.C(c).EastNodes();
            EXPECT_GE(e[0].z, e[2].z) << c;
            EXPECT_LE(e[0].x, e[1].x) << c;
        }
    }
}

TEST(ChorroZonal, ChorroIsotermoDelTechoCaeHastaElSuelo) {
    // A supply from the ceiling at the room's very temperature has no
    // buoyancy: it falls straight to the floor, widening evenly about its
    // axis, entraining air in proportion to its length (as a free round or
    // plane jet), never carrying less than its supply, and at the supply's
    // temperature all the way down. Laid out, its cells tile the room, the
    // jet's band from the ceiling to the floor.
    CarpetaTmp tmp("techo_isotermo");
    for (int forma : {1, 2}) {
        SCOPED_TRACE(forma == 1 ? "redonda" : "rendija");
        ZonalRoom r = SalaConChorro(true);
        r.inletShape = forma;
        r.inletX = 0.02f;
        r.inletY = 1.0f;
        r.inletCentre = Point3(2.0f, 1.5f, 2.7f);
        r.inletTemperature = r.roomTemperature;
        MallaChorro m(r);
        ASSERT_EQ(m.grid.InletPlace(), 2);
        EXPECT_EQ(m.grid.Buoyancy(), 0);
        EXPECT_FLOAT_EQ(m.grid.Throw(), 2.7f);
        const auto& P = m.grid.Path();
        const size_t n = static_cast<size_t>(m.grid.LastPoint());
        // It reaches the floor: the last point is the first at or below it.
        ASSERT_GT(n, 100u);
        EXPECT_LE(P.lowerZ[n], 0.0f);
        EXPECT_GT(P.z[n - 1], 0.0f);
        for (size_t i = 1; i <= n; ++i) {
            EXPECT_FLOAT_EQ(P.x[i], 2.0f);
            EXPECT_FLOAT_EQ(P.t[i], r.roomTemperature);
            EXPECT_NEAR(P.upperX[i] - 2.0f, 2.0f - P.lowerX[i], 1e-5);
            EXPECT_GE(P.m[i], P.m[0]);
            EXPECT_GE(P.m[i], P.m[i - 1]);
        }
        // Far from the inlet the entrained flow grows as the free jet's: in
        // proportion to the distance for a round jet (0.265 S / D times the
        // supply), to its square root for a plane one.
        const size_t a = n / 2, b = n - 1;
        const double razon = P.m[b] / P.m[a], distancias = P.s[b] / P.s[a];
        EXPECT_NEAR(razon, forma == 1 ? distancias : std::sqrt(distancias), 1e-3);
        if (forma == 1) {
            EXPECT_NEAR(P.m[b] / P.m[0], 4 * 6.2 * 0.086 * 0.086 * P.s[b] / (std::log(2.0) * 0.1), 1e-3);
        }
        EsperarTeselado(m.grid, r.length, r.height);
        double volumen = 0.0;
        int receptoras = 0;
        for (int c = 1; c <= m.grid.CellCount(); ++c) {
            volumen += m.C(c).Volume();
            EXPECT_GT(m.C(c).Volume(), 0.0f) << c;
            receptoras += m.C(c).Type() == kReceivingCell;
        }
        EXPECT_NEAR(volumen, r.length * r.width * r.height, 1e-3);
        EXPECT_EQ(receptoras, 1);
        const int m0 = m.grid.CellsPerSlice();
        EXPECT_EQ(m.C(m0 + 1).Type(), kJetCell);
        EXPECT_EQ(m.C(m0 + 1).Neighbours()[kUp], kCeiling);
    }
}

TEST(ChorroZonal, FranjasSegunLaParticionTransversal) {
    CarpetaTmp tmp("franjas");
    {
        // One slice over the whole width: the jet cells are the first three.
        MallaChorro m(SalaConChorro(true, 3, 1));
        EXPECT_EQ(m.grid.CellCount(), 29);
        EXPECT_FLOAT_EQ(m.grid.SliceLevels()[0], 0.0f);
        EXPECT_FLOAT_EQ(m.grid.SliceLevels()[1], 3.0f);
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(m.C(c).Type(), kJetCell);
        EXPECT_EQ(m.C(16).Type(), kReceivingCell);
    }
    {
        // Two slices: [0, (W + wj) / 2] and [(W + wj) / 2, W], jet cells in the second.
        MallaChorro m(SalaConChorro(true, 3, 2));
        const float wj = m.grid.JetWidthAcross();
        EXPECT_NEAR(m.grid.SliceLevels()[1], (3.0f + wj) / 2, 1e-5);
        EXPECT_EQ(m.C(30).Type(), kJetCell);
        EXPECT_EQ(m.C(1).Type(), kCommonCell);
    }
}

TEST(ChorroZonal, PuntosFueraDelLocalOParticionNulaSonFatales) {
    CarpetaTmp tmp("chorro_fatal");
    // A supply 15 K colder than the room, 10 cm below the ceiling, falls
    // steeply at once: its inlet section, re-aimed along the spread of the
    // first section, lies above the ceiling.
    ZonalRoom r = SalaConChorro(true);
    r.inletCentre.z = 2.6f;
    r.inletTemperature = 280.0f;
    EXPECT_EQ(MensajeFatal([&] { MallaChorro m(r); }),
              "Error Grave: CAUTION:Jet points out of range. Please change the Y-inlet position. ");
    ZonalRoom sinFranjas = SalaConChorro(true, 3, 0);
    EXPECT_NE(MensajeFatal([&] { MallaChorro m(sinFranjas); }).find("CROSS-PARTITION"), std::string::npos);
    // An inlet off the south wall and the ceiling has no trajectory law.
    ZonalRoom medio = SalaConChorro(true);
    medio.inletCentre = Point3(1.0f, 1.5f, 1.0f);
    EXPECT_NE(MensajeFatal([&] { MallaChorro m(medio); }).find("ni en el techo"), std::string::npos);
}


TEST(ChorroZonal, ChorroQueLlegaAUnaSuperficieTerminaEnElla) {
    // The 4 x 5 x 3 m room of a year's run, its supply from 0.3 m to 2.7 m
    // high and from 20 K colder to 20 K warmer than the room. A jet whose
    // boundary reaches the floor or the ceiling before its throw ends there:
    // its sections share the length it runs in the room. Every layout then
    // fills the room with cells of some volume, all reached from the outlet
    // through their faces, one of them receiving the jet, and every face on
    // a wall, the floor or the ceiling sees an element of the room.
    CarpetaTmp tmp("chorro_superficie");
    int llegan = 0;
    for (float zin : {0.3f, 1.5f, 2.4f, 2.7f})
        for (float dT = -20.0f; dT <= 20.0f; dT += 1.0f) {
            ZonalRoom r = SalaConChorro(true, 4, 3);
            r.length = 4.0f;
            r.width = 5.0f;
            r.height = 3.0f;
            r.inletCentre = Point3(0.0f, 2.5f, zin);
            r.outletCentre = Point3(4.0f, 1.2f, 1.3f);
            r.inletTemperature = r.roomTemperature + dT;
            SCOPED_TRACE("entrada a " + std::to_string(zin) + " m, " + std::to_string(dT) + " K");
            MallaChorro m(r, true, false);
            const int n = m.grid.CellCount();
            const auto& P = m.grid.Path();
            if (P.s[static_cast<size_t>(m.grid.LastPoint())] < m.grid.Throw()) ++llegan;
            double volumen = 0.0;
            std::vector<int> alcanzada(static_cast<size_t>(n + 1), 0), pendientes;
            int receptoras = 0;
            for (int c = 1; c <= n; ++c) {
                const Cell& k = m.C(c);
                volumen += k.Volume();
                EXPECT_GT(k.Volume(), 0.0f) << c;
                receptoras += k.Type() == kReceivingCell;
                for (int f = 0; f < 6; ++f) {
                    const int32_t codigo = k.Neighbours()[static_cast<size_t>(f)];
                    if (codigo == kOutlet) pendientes.push_back(c);
                    if (codigo >= 0) continue;
                    Rayo rayo;
                    m.sala.mapa->FaceRay(rayo, k.MassCentre(), f);
                    EXPECT_EQ(MensajeFatal([&] { m.sala.mapa->ElementHit(rayo); }), "<sin error>") << c << " " << f;
                }
            }
            EXPECT_EQ(receptoras, 1);
            EsperarTeselado(m.grid, 4.0, 3.0);
            EXPECT_NEAR(volumen, 4.0 * 5.0 * 3.0, 1e-3);
            for (int c : pendientes) alcanzada[static_cast<size_t>(c)] = 1;
            while (!pendientes.empty()) {
                const int c = pendientes.back();
                pendientes.pop_back();
                for (int32_t v : m.C(c).Neighbours())
                    if (v > 0 && !alcanzada[static_cast<size_t>(v)]) {
                        alcanzada[static_cast<size_t>(v)] = 1;
                        pendientes.push_back(v);
                    }
            }
            EXPECT_EQ(std::count(alcanzada.begin() + 1, alcanzada.end(), 1), n);
        }
    // Over half of these jets meet the floor or the ceiling before their throw.
    EXPECT_GT(llegan, 4 * 41 / 2);
}

TEST(ChorroZonal, LasCeldasCubrenLaSeccionSinHuecosNiSolapes) {
    // The year's room (4 x 5 x 3 m) with supplies from 10 K colder to 15 K
    // warmer than the room. Most of these jets have a boundary that first
    // spreads away from the bend and then follows it (the upper one of a
    // slightly cold jet rises, then falls); a wide slow inlet bends so
    // tightly that its inner boundary, drawn at the jet's half width, folds
    // back toward the inlet wall. In every layout the cells of a slice tile
    // the room's section, each gap and overlap measured apart, and every
    // face with an area has a neighbour or a surface.
    CarpetaTmp tmp("chorro_teselado");
    struct Caso {
        const char* nombre;
        int forma;         // 1 round, 2 a 0.02 m x 1 m slot
        float diametro;    // m
        float velocidad;   // m/s
        Point3 entrada;
    };
    std::vector<Caso> casos;
    for (float z : {0.3f, 0.6f, 1.0f, 1.5f, 2.0f, 2.4f, 2.7f})
        casos.push_back({"redonda en la pared sur", 1, 0.1f, 1.0f, Point3(0.0f, 2.5f, z)});
    for (float z : {0.3f, 1.5f, 2.7f}) casos.push_back({"rendija en la pared sur", 2, 0.0f, 1.0f, Point3(0.0f, 2.5f, z)});
    casos.push_back({"ancha y lenta, baja", 1, 0.4f, 0.3f, Point3(0.0f, 2.5f, 0.3f)});
    for (float x : {0.5f, 2.0f, 3.5f}) casos.push_back({"redonda en el techo", 1, 0.1f, 1.0f, Point3(x, 2.5f, 3.0f)});
    int celdas = 0;
    for (const Caso& c : casos)
        for (float dT = -10.0f; dT <= 15.0f; dT += 0.5f) {
            ZonalRoom r = SalaChorroAno(297.15f);
            r.inletShape = c.forma;
            r.inletDiameter = c.diametro;
            r.inletX = 0.02f;
            r.inletY = 1.0f;
            r.inletVelocity = c.velocidad;
            r.inletCentre = c.entrada;
            r.inletTemperature = r.roomTemperature + dT;
            SCOPED_TRACE(std::string(c.nombre) + " a x " + std::to_string(c.entrada.x) + " z " +
                         std::to_string(c.entrada.z) + ", " + std::to_string(dT) + " K");
            MallaChorro m(r, true, false);
            EsperarTeselado(m.grid, 4.0, 3.0);
            celdas += m.grid.CellsPerSlice();
        }
    EXPECT_GT(celdas, 0);
}

TEST(ChorroZonal, SalidaEnCualquierPuntoDeLaParedAbreAUnaCelda) {
    // The jet room's summer layout (a falling jet; triangles along its
    // boundary), with the outlet on the east wall at every corner of the
    // cells' sections inside the wall and halfway along every edge: each
    // point, on a line between cells or where several meet, opens into
    // exactly one cell, whose section holds it.
    CarpetaTmp tmp("chorro_salida_en_bordes");
    std::vector<std::pair<float, float>> puntos;
    {
        MallaChorro m(SalaChorroAno(297.15f), true, false);
        for (int c = 1; c <= m.grid.CellsPerSlice(); ++c) {
            const auto& e = m.C(c).EastNodes();
            // Each corner, and the middle of each side (0-1, 1-3, 3-2, 2-0).
            static const size_t kDe[8] = {0, 1, 2, 3, 0, 1, 3, 2}, kA[8] = {0, 1, 2, 3, 1, 3, 2, 0};
            for (size_t k = 0; k < 8; ++k)
                puntos.emplace_back((e[kDe[k]].x + e[kA[k]].x) / 2, (e[kDe[k]].z + e[kA[k]].z) / 2);
        }
    }
    std::sort(puntos.begin(), puntos.end());
    puntos.erase(std::unique(puntos.begin(), puntos.end()), puntos.end());
    int probados = 0;
    for (const auto& [x, z] : puntos) {
        if (!(x > 0.01f && x < 3.99f && z > 0.01f && z < 2.99f)) continue;
        ++probados;
        ZonalRoom r = SalaChorroAno(297.15f);
        r.outletCentre = Point3(x, 0.0f, z);
        MallaChorro m(r, true, false);
        int salidas = 0, celda = 0;
        for (int c = 1; c <= m.grid.CellCount(); ++c)
            for (int32_t k : m.C(c).Neighbours())
                if (k == kOutlet) {
                    ++salidas;
                    celda = c;
                }
        ASSERT_EQ(salidas, 1) << "salida en x " << x << ", z " << z;
        EXPECT_EQ(m.C(celda).Neighbours()[kEast], kOutlet);
        // The point lies in the cell's section (its bounding box, within a rounding).
        const auto& e = m.C(celda).EastNodes();
        float x0 = e[0].x, x1 = e[0].x, z0 = e[0].z, z1 = e[0].z;
        for (const Point3& p : e) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            z0 = std::min(z0, p.z);
            z1 = std::max(z1, p.z);
        }
        EXPECT_TRUE(x >= x0 - 1e-4f && x <= x1 + 1e-4f && z >= z0 - 1e-4f && z <= z1 + 1e-4f)
            << "salida en x " << x << ", z " << z << " celda " << celda;
    }
    EXPECT_GT(probados, 50);
}
