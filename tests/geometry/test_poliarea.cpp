// Points, vectors, rays and planar polygon surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Fatal.h"
#include "Geometria.h"
#include "PoliArea.h"

namespace {

using Contorno = std::vector<Point3>;

// Builds a polygon from its outer contour and holes, without initialising it.
std::unique_ptr<PoliArea> Poligono(const Contorno& exterior, const std::vector<Contorno>& huecos = {}) {
    auto p = std::make_unique<PoliArea>(static_cast<int32_t>(1 + huecos.size()));
    std::vector<const Contorno*> todos{&exterior};
    for (const Contorno& h : huecos) todos.push_back(&h);
    for (size_t c = 0; c < todos.size(); ++c) {
        auto* linea = new PLinea(static_cast<int32_t>(todos[c]->size()));
        for (size_t i = 0; i < todos[c]->size(); ++i) linea->vertices[i] = new Point3((*todos[c])[i]);
        p->contornos[c] = linea;
    }
    return p;
}

const Contorno kCuadrado{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

void EsperarVector(const Space3& v, float x, float y, float z, float tol = 1e-6f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

}  // namespace

TEST(Vectores, ConvencionesAritmeticas) {
    EsperarVector(ProductoVectorial(Vector3(1, 0, 0), Vector3(0, 1, 0)), 0, 0, 1);
    EsperarVector(ProductoVectorial(Vector3(0, 1, 0), Vector3(1, 0, 0)), 0, 0, -1);
    EsperarVector(Diferencia(Point3(3, 2, 1), Point3(1, 1, 1)), 2, 1, 0);
    EsperarVector(SumaPuntos(Point3(1, 2, 3), Vector3(0.5f, -2, 1)), 1.5f, 0, 4);
    EXPECT_FLOAT_EQ(ProductoEscalar(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
    EXPECT_DOUBLE_EQ(Norma(Vector3(3, 4, 12)), 13.0);

    Vector3 v(3, 0, 4);
    Normalizar(v);
    EsperarVector(v, 0.6f, 0, 0.8f);
    // Null and nearly null vectors are left as they are (no division by zero).
    Vector3 nulo(0, 0, 0), casiNulo(0, 0, 5e-11f);
    Normalizar(nulo);
    Normalizar(casiNulo);
    EsperarVector(nulo, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(casiNulo.z, 5e-11f);
}

TEST(Vectores, IgualdadDePuntosAbsoluta) {
    // 1e-10 is far below float resolution at 3, so compare near the origin too.
    EXPECT_TRUE(PuntosIguales(Point3(1, 2, 3), Point3(1, 2, 3)));
    EXPECT_TRUE(PuntosIguales(Point3(0, 0, 0), Point3(0, 0, 5e-11f)));
    EXPECT_FALSE(PuntosIguales(Point3(0, 0, 0), Point3(0, 0, 1e-10f)));
    EXPECT_FALSE(PuntosIguales(Point3(1, 2, 3), Point3(1, 2, 3.0001f)));
    EXPECT_TRUE(PoliArea::PuntosDistintos(Point3(0, 0, 0), Point3(0, 2e-10f, 0)));
}

TEST(Rayos, PoseenOrigenYDireccion) {
    // Run under the address sanitizer: a leak or a double delete fails here.
    auto* origen = new Point3(1, 2, 3);
    Rayo* r = new Rayo(1, origen, new Vector3(0, 0, -1));
    EXPECT_EQ(r->estado, 1);
    EXPECT_EQ(r->origen, origen);
    delete r;
    Rayo visibilidad;
    EXPECT_EQ(visibilidad.estado, 0);
    EsperarVector(*visibilidad.origen, 0, 0, 0, 0);
    EsperarVector(*visibilidad.direccion, 0, 0, 0, 0);
    Rayo* nulo = nullptr;
    delete nulo;
}

TEST(PoliArea, MarcoLocalAreaYPerimetro) {
    struct Caso {
        const char* nombre;
        Contorno vertices;
        Space3 ejeX, normal, ejeY;
        double area, perimetro;
    };
    const double l = 2.0 + 2.0 + 2.0 * std::sqrt(1.0) + 1 + 1;  // L shape: 2+2+1+1+1+1
    const std::vector<Caso> casos{
        {"cuadrado antihorario", kCuadrado, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1.0, 4.0},
        {"cuadrado horario", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}, 1.0, 4.0},
        // First vertex at a reflex corner: the first normal guess points down
        // and is turned over by the sign of the area.
        {"L con vertice reflejo",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {0, -1, 0}},
         {1, 0, 0},
         {0, 0, 1},
         {0, 1, 0},
         3.0,
         l},
        // A vertical wall facing south (y = 0 plane, seen from -y).
        {"muro vertical", {{0, 0, 0}, {4, 0, 0}, {4, 0, 2.5f}, {0, 0, 2.5f}}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 10.0,
         13.0},
        // Triangle in a tilted plane (a roof pitch of 45 degrees).
        {"triangulo inclinado", {{0, 0, 0}, {2, 0, 0}, {0, 1, 1}}, {1, 0, 0}, {0, -0.70710678f, 0.70710678f},
         {0, 0.70710678f, 0.70710678f}, std::sqrt(2.0), 2.0 + std::sqrt(2.0) + std::sqrt(6.0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto p = Poligono(c.vertices);
        ASSERT_TRUE(p->Inicializar());
        EsperarVector(*p->origen, c.vertices[0].x, c.vertices[0].y, c.vertices[0].z);
        EsperarVector(*p->ejeX, c.ejeX.x, c.ejeX.y, c.ejeX.z);
        EsperarVector(*p->normal, c.normal.x, c.normal.y, c.normal.z);
        EsperarVector(*p->ejeY, c.ejeY.x, c.ejeY.y, c.ejeY.z);
        EXPECT_NEAR(p->Area(), c.area, 1e-6);
        EXPECT_NEAR(p->Perimetro(), c.perimetro, 1e-5);
        // Right-handed frame: x cross y is the normal.
        Vector3 z = ProductoVectorial(*p->ejeX, *p->ejeY);
        EsperarVector(z, p->normal->x, p->normal->y, p->normal->z);
        // The outer contour runs counter-clockwise about the normal.
        EXPECT_GT(p->contornos[0]->Area(*p->normal), 0.0);
    }
}

TEST(PoliArea, CajaCentroYNormalDelCuadrado) {
    auto p = Poligono(kCuadrado);
    ASSERT_TRUE(p->Inicializar());
    EXPECT_FLOAT_EQ(p->xmin, 0);
    EXPECT_FLOAT_EQ(p->ymin, 0);
    EXPECT_FLOAT_EQ(p->xmax, 1);
    EXPECT_FLOAT_EQ(p->ymax, 1);
    Point3 centro;
    p->Centro(centro);
    EsperarVector(centro, 0.5f, 0.5f, 0);
    std::unique_ptr<Vector3> n(p->NuevaNormal());
    EsperarVector(*n, 0, 0, 1);

    // Local directions turn into global ones without translation.
    auto muro = Poligono({{5, 5, 0}, {5, 9, 0}, {5, 9, 3}, {5, 5, 3}});  // facing +x
    ASSERT_TRUE(muro->Inicializar());
    std::unique_ptr<Point3> g(muro->NuevoAGlobal(Vector3(0, 0, 1)));
    EsperarVector(*g, 1, 0, 0);
    Space3 r;
    muro->AGlobal(r, Vector3(1, 1, 0));
    EsperarVector(r, 0, 1, 1);
}

TEST(PoliArea, ContencionConHueco) {
    // Square of side 4 with a square hole of side 1.
    auto p = Poligono({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {{{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}}});
    ASSERT_TRUE(p->Inicializar());
    EXPECT_NEAR(p->Area(), 15.0, 1e-6);
    EXPECT_NEAR(p->Perimetro(), 20.0, 1e-6);
    struct Caso {
        Point3 punto;
        bool dentro;
    };
    const std::vector<Caso> casos{
        {{0, 0, 0}, true},      // vertex
        {{2, 0, 0}, true},      // middle of an edge
        {{3, 3, 0}, true},      // inside
        {{1.5f, 1.5f, 0}, false},  // in the hole
        {{1.5f, 1, 0}, false},     // on the hole's edge: belongs to the hole
        {{2, 2, 0}, false},        // on the hole's vertex
        {{5, 0.5f, 0}, false},     // outside
        {{-0.01f, 2, 0}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.punto.x << "," << c.punto.y);
        EXPECT_EQ(p->Contiene(c.punto), c.dentro);
    }
    auto cuadrado = Poligono(kCuadrado);
    ASSERT_TRUE(cuadrado->Inicializar());
    EXPECT_TRUE(cuadrado->Contiene(Point3(0.5f, 0.5f, 0)));
    EXPECT_TRUE(cuadrado->Contiene(Point3(1, 1, 0)));
    EXPECT_TRUE(cuadrado->Contiene(Point3(0.5f, 0, 0)));
    EXPECT_FALSE(cuadrado->Contiene(Point3(2, 0.5f, 0)));
}

TEST(PoliArea, ImpactoDeRayos) {
    auto p = Poligono({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {{{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}}});
    ASSERT_TRUE(p->Inicializar());
    struct Caso {
        const char* nombre;
        Point3 origen;
        Vector3 direccion;
        bool impacta;
        float x, y;
        double t;
    };
    const float s = 0.70710678f;
    const std::vector<Caso> casos{
        {"vertical desde arriba", {0.5f, 0.5f, 1}, {0, 0, -1}, true, 0.5f, 0.5f, 1.0},
        {"oblicuo", {3, 3, 2}, {0, -s, -s}, true, 3, 1, 2.0 / s},
        {"por el hueco", {1.5f, 1.5f, 1}, {0, 0, -1}, false, 1.5f, 1.5f, 1.0},
        {"fuera del poligono", {5, 5, 1}, {0, 0, -1}, false, 5, 5, 1.0},
        {"desde detras", {0.5f, 0.5f, -1}, {0, 0, 1}, false, 0, 0, 0},
        {"alejandose", {0.5f, 0.5f, 1}, {0, 0, 1}, false, 0, 0, 0},
        {"paralelo", {0.5f, 0.5f, 1}, {1, 0, 0}, false, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Rayo r(0, new Point3(c.origen), new Vector3(c.direccion));
        Point3 impacto(-9, -9, -9);
        double t = -9;
        EXPECT_EQ(p->Interseca(r, impacto, t), c.impacta);
        if (c.t > 0) {
            // The hit point and parameter are written even when the point is
            // off the surface (the caller may still want them).
            EXPECT_NEAR(t, c.t, 1e-5);
            EsperarVector(impacto, c.x, c.y, 0, 1e-5f);
        } else {
            EXPECT_EQ(t, -9);
        }
    }
    Rayo corto(0, new Point3(0.5f, 0.5f, 1), new Vector3(0, 0, -0.5f));
    Point3 i;
    double t;
    EXPECT_EQ(MensajeFatal([&] { p->Interseca(corto, i, t); }), "Error");
}

TEST(PoliArea, PoligonosInvalidos) {
    auto elevado = [](float dz) {
        return Contorno{{0, 0, 0}, {1, 0, 0}, {1, 1, dz}, {0, 1, 0}};
    };
    {
        auto p = Poligono(elevado(0.005f));
        EXPECT_EQ(MensajeFatal([&] { p->Inicializar(); }), "<sin error>");
    }
    {
        auto p = Poligono(elevado(0.02f));
        EXPECT_EQ(MensajeFatal([&] { p->Inicializar(); }), "Error en los pol\xEDgonos: sus v\xE9rtices no est\xE1n en un plano");
    }
    {
        auto p = Poligono({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}});
        EXPECT_EQ(MensajeFatal([&] { p->Inicializar(); }),
                  "Error en los pol\xEDgonos: No se pueden repetir nodos (los v\xE9rtices 3 y 4 coinciden)");
    }
    {
        // A hole sharing a vertex with the outer contour.
        auto p = Poligono(kCuadrado, {{{0, 0, 0}, {0.5f, 0.2f, 0}, {0.2f, 0.5f, 0}}});
        EXPECT_EQ(MensajeFatal([&] { p->Inicializar(); }),
                  "Error en los pol\xEDgonos: No se pueden repetir nodos (el v\xE9rtice 1 del contorno 1 y el 1 del "
                  "contorno 2 coinciden)");
    }
    {
        auto p = Poligono(kCuadrado, {{{0.2f, 0.2f, 0}, {0.5f, 0.2f, 0}, {0.2f, 0.5f, 0}}});
        delete p->contornos[1];
        p->contornos[1] = new PLinea(2);
        p->contornos[1]->vertices[0] = new Point3(0.2f, 0.2f, 0);
        p->contornos[1]->vertices[1] = new Point3(0.5f, 0.2f, 0);
        // The plane check runs first and rejects the short hole on its own.
        EXPECT_EQ(MensajeFatal([&] { p->Inicializar(); }),
                  "Error en los pol\xEDgonos: Deben tener m\xE1s de dos nodos (el contorno 2 tiene 2 nodos)");
    }
    {
        auto p = Poligono(kCuadrado);
        delete p->contornos[0]->vertices[2];
        p->contornos[0]->vertices[2] = nullptr;
        EXPECT_EQ(MensajeFatal([&] { p->Inicializar(); }), "Error en los pol\xEDgonos: Existe un nodo no especificado");
    }
    {
        // A polygon that is both off the plane and has a repeated vertex is
        // named by its repeated vertex.
        auto p = Poligono({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5f}, {1, 1, 0.5f}, {0, 1, 0}});
        EXPECT_EQ(MensajeFatal([&] { p->Inicializar(); }),
                  "Error en los pol\xEDgonos: No se pueden repetir nodos (los v\xE9rtices 3 y 4 coinciden)");
    }
    // Outlines that enclose nothing or cross themselves say so, instead of
    // a bare "Error".
    const struct {
        Contorno vertices;
        const char* defecto;
    } defectos[] = {
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, "sus v\xE9rtices est\xE1n alineados y no encierran ninguna superficie"},
        {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, "sus v\xE9rtices est\xE1n alineados y no encierran ninguna superficie"},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, "sus lados se cruzan (los v\xE9rtices no siguen el contorno en orden)"},
        {{{0, 0, 0}, {4, 0, 0}, {0, 1, 0}, {4, 2, 0}}, "sus lados se cruzan (los v\xE9rtices no siguen el contorno en orden)"},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5f}, {0, 1, 0}}, "sus v\xE9rtices no est\xE1n en un plano"},
        {{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, ""},
        {{{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {4, 3, 0}, {0, 3, 0}}, ""},  // concave, not crossing
    };
    for (const auto& d : defectos) {
        EXPECT_EQ(PoliArea::Defecto(d.vertices), d.defecto);
        if (*d.defecto) {
            auto p = Poligono(d.vertices);
            EXPECT_EQ(MensajeFatal([&] { p->Inicializar(); }), std::string("Error en los pol\xEDgonos: ") + d.defecto);
        }
    }
}

TEST(PoliArea, RejillaDeMuestreo) {
    struct Caso {
        Contorno vertices;
        double n;
        int32_t columnas, filas;
    };
    const std::vector<Caso> casos{
        {{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, 0}}, 100, 20, 5},
        {{{0, 0, 0}, {10, 0, 0}, {10, 0.1f, 0}, {0, 0.1f, 0}}, 2, 2, 1},
        {{{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 10, 0}, {0, 10, 0}}, 2, 1, 2},
        {kCuadrado, 4, 2, 2},
    };
    for (const Caso& c : casos) {
        auto p = Poligono(c.vertices);
        ASSERT_TRUE(p->Inicializar());
        int32_t columnas = -1, filas = -1;
        p->DivisionMuestra(c.n, columnas, filas);
        EXPECT_EQ(columnas, c.columnas);
        EXPECT_EQ(filas, c.filas);
    }

    auto p = Poligono(kCuadrado);
    ASSERT_TRUE(p->Inicializar());
    const float esperado[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    int k = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i, ++k) {
            std::unique_ptr<Point3> q(p->NuevoPuntoMuestra(j, 2, i, 2));
            EsperarVector(*q, esperado[k][0], esperado[k][1], 0);
            Point3 r;
            EXPECT_TRUE(p->PuntoMuestra(r, j, 2, i, 2));
            EsperarVector(r, esperado[k][0], esperado[k][1], 0);
        }

    // Points of the box outside an L-shaped polygon are reported off it.
    auto l = Poligono({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    ASSERT_TRUE(l->Inicializar());
    Point3 r;
    EXPECT_TRUE(l->PuntoMuestra(r, 0, 2, 0, 2));
    EXPECT_FALSE(l->PuntoMuestra(r, 1, 2, 1, 2));
    EsperarVector(r, 1.5f, 1.5f, 0);
}
