// Surface lists: nearest hit of a ray.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Geometria.h"
#include "PoliArea.h"
#include "Recinto.h"

namespace {

// Horizontal square [0, 1] x [0, 1] at height z facing up.
std::unique_ptr<PoliArea> Placa(float z, float x0 = 0, float x1 = 1) {
    auto p = std::make_unique<PoliArea>(1);
    p->contornos[0] = new PLinea(4);
    p->contornos[0]->vertices[0] = new Point3(x0, 0, z);
    p->contornos[0]->vertices[1] = new Point3(x1, 0, z);
    p->contornos[0]->vertices[2] = new Point3(x1, 1, z);
    p->contornos[0]->vertices[3] = new Point3(x0, 1, z);
    p->Inicializar();
    return p;
}

// A downward ray starting at height z over (0.5, 0.5).
std::unique_ptr<Rayo> Bajando(float z) {
    return std::make_unique<Rayo>(0, new Point3(0.5f, 0.5f, z), new Vector3(0, 0, -1));
}

}  // namespace

TEST(Recinto, ImpactoMasCercano) {
    auto baja = Placa(0), alta = Placa(1), otraAlta = Placa(1), lejos = Placa(0.5f, 5, 6);
    Recinto r(4);
    r.superficies = {baja.get(), lejos.get(), alta.get(), otraAlta.get()};

    int32_t indice = -1;
    Point3 punto;
    ASSERT_TRUE(r.ImpactoMasCercanoConPunto(*Bajando(3), punto, indice));
    EXPECT_EQ(indice, 2);  // two surfaces at the same distance: the lower slot
    EXPECT_FLOAT_EQ(punto.z, 1.0f);

    indice = -1;
    ASSERT_TRUE(r.ImpactoMasCercano(*Bajando(0.5f), indice));
    EXPECT_EQ(indice, 0);  // starts between the plates: only the low one is in front

    // Misses leave the out-values untouched.
    indice = 77;
    punto = Point3(9, 9, 9);
    Rayo fuera(0, new Point3(3, 3, 5), new Vector3(0, 0, -1));
    EXPECT_FALSE(r.ImpactoMasCercanoConPunto(fuera, punto, indice));
    EXPECT_EQ(indice, 77);
    EXPECT_FLOAT_EQ(punto.x, 9.0f);

    Recinto vacio(0);
    EXPECT_FALSE(vacio.ImpactoMasCercano(*Bajando(3), indice));
    EXPECT_EQ(indice, 77);
}

TEST(Recinto, ImpactoEnSubrecintos) {
    struct Caso {
        const char* nombre;
        float zSub;     // height of the sub-list's plate (ray starts at 3)
        float zPropia;  // height of the own plate
        bool impacta;
        int32_t subrecinto;
    };
    const std::vector<Caso> casos{
        // Sub-list hit at 2.0, own at 1.995: not clearly nearer, the sub-list stays.
        {"propia apenas mas cerca", 1.0f, 1.005f, true, 0},
        {"propia claramente mas cerca", 1.0f, 1.5f, true, Recinto::kPropio},
        // Hits right at the ray's start are its own starting surface.
        {"subrecinto en 0.0005 ignorado", 2.9995f, -5.0f, false, -1},
        {"propia en 0.005 ignorada", -5.0f, 2.995f, false, -1},
        {"solo la propia", -5.0f, 0.0f, true, Recinto::kPropio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A height below -1 puts the plate off the ray's path.
        auto sub = c.zSub < -1 ? Placa(0, 5, 6) : Placa(c.zSub);
        auto propia = c.zPropia < -1 ? Placa(0, 5, 6) : Placa(c.zPropia);
        Recinto hijo(1);
        hijo.superficies[0] = sub.get();
        Recinto r(1);
        r.superficies[0] = propia.get();
        r.subrecintos = {&hijo};
        r.numeroSubrecintos = 1;
        int32_t indice = -1, s = -1;
        Point3 punto;
        EXPECT_EQ(r.ImpactoEnSubrecintos(*Bajando(3), punto, indice, s), c.impacta);
        EXPECT_EQ(s, c.subrecinto);
        if (c.impacta) {
            EXPECT_EQ(indice, 0);
            EXPECT_FLOAT_EQ(punto.z, s == Recinto::kPropio ? c.zPropia : c.zSub);
        }
    }
}
