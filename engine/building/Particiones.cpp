// Automatic partitions: when the deck leaves the interior partitions to the
// engine, every straight edge along which the floors of two zones meet, with
// no exterior or party wall standing on it, becomes a one-dimensional wall
// between the two zones, as high as their mean height. A floor edge of one
// zone alone that no exterior or party wall covers becomes a partition with
// that zone on both sides. Each partition is also listed in Particio.dat of
// the scratch folder.
//
// DEFAULT-OVERWRITTEN first takes the declared vertical interior walls out of
// the element array; DEFAULT-ADDED keeps them, and no partition is made along
// an edge on which one of them stands.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Escritura.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "Muro1D.h"
#include "PoliArea.h"

namespace {

Global2& Parametros() {
    Global1::Comprobar(gGlobal2 != nullptr, "El edificio necesita los par\xE1metros del c\xE1lculo");
    return *gGlobal2;
}

// Returns a borrowed pointer: the element keeps the face, so the result must not outlive it. Null
// when that slot is empty, which the helpers below accept.
const PoliArea* Cara(const Elemento& e, int k) { return e.poligonos[static_cast<size_t>(k)].get(); }

// Without a face the result is the zero vector, so every later test for a normal pointing up or
// down fails without a null check of its own.
Vector3 NormalCara(const PoliArea* p) {
    Vector3 n(0.0f, 0.0f, 0.0f);
    if (p) p->Normal(n);
    return n;
}

const PLinea* ContornoExterior(const PoliArea* p) { return p && p->numeroContornos > 0 ? p->contornos[0] : nullptr; }

bool EsMedianera(const Elemento& e) { return Global1::CompararCadenas(e.subtipo, Elemento::kSubtipoMedianera) == 0; }

// The outline edges of a contour, closing edge last.
std::vector<std::unique_ptr<ElementContour>> Aristas(const PLinea& c, int32_t id) {
    std::vector<std::unique_ptr<ElementContour>> r;
    // The remainder closes the outline: with 4 vertices the edges are 0-1, 1-2, 2-3 and 3-0. A
    // negative id leaves the edges without an element, for outlines that are only compared with
    // the list.
    for (int32_t k = 0; k < c.numero; ++k) {
        const Point3& a = *c.vertices[static_cast<size_t>(k)];
        const Point3& b = *c.vertices[static_cast<size_t>((k + 1) % c.numero)];
        r.push_back(std::make_unique<ElementContour>(a, b));
        if (id >= 0) r.back()->AnadirElemento(id);
    }
    return r;
}

// Test face of an element for the edge list: the exterior face of an element
// with an exterior side, the outer face of an interior one.
struct Clase {
    bool exterior = false;
    // Borrowed from the element; null tells the caller to skip it, either because it has fewer
    // than two sides or because it lacks the face.
    const PoliArea* prueba = nullptr;
    bool horizontal = false;
};

Clase Clasificar(const Elemento& e, float tol) {
    Clase c;
    if (e.numeroLados < 2) return c;
    // A code of 0 or more is an exterior surface number, a negative one is the zone -(code) - 1.
    // Codes {-3, 5} therefore pick face 1, and {-3, -1}, both interior, pick face 0.
    const int32_t c0 = e.Codigo(0), c1 = e.Codigo(1);
    c.exterior = c0 >= 0 || c1 >= 0;
    c.prueba = Cara(e, c0 >= 0 ? 0 : c1 >= 0 ? 1 : 0);
    if (!c.prueba) return c;
    const Vector3 n = NormalCara(c.prueba);
    c.horizontal = std::fabs(n.x) <= tol && std::fabs(n.y) <= tol;
    return c;
}

// A coordinate as printed with six decimals, without the "-0.000000" that a
// rounding residue below the last decimal would print.
double SinMenosCero(float v) {
    // For -0.0000003 the scaled value -0.3 rounds to -0.0, which compares equal to 0.0, so the
    // plain zero is returned.
    const double r = std::round(static_cast<double>(v) * 1e6) / 1e6;
    return r == 0.0 ? 0.0 : r;
}

const char* const kTresZonas =
    "Error Grave de Definici\xF3n Geom\xE9trica. Provoca que: el n\xFAmero de zonas que separa el segmento-partici\xF3n es "
    "tres o m\xE1s.";

}  // namespace

// The steps depend on their order. The edges note elements by their position in the array, so the
// walls to be taken out must go before the edges are gathered, and nothing may move in the array
// until the zones have been read from those positions. New partitions are only appended, after
// that.
void Edificio::ParticionesAutomaticas() {
    numeroElementos = static_cast<int32_t>(elementos.size());
    QuitarParticionesInteriores(numeroElementos, elementos);
    capacidadContornos = CapacidadContornos();
    contornosParticion.clear();
    // The clamp matters: a negative capacity cast to size_t would ask for an enormous block.
    contornosParticion.reserve(static_cast<size_t>(std::max(capacidadContornos, 0)));
    numeroContornosParticion = ContornosHorizontales(contornosParticion);
    for (int32_t i = 0; i < numeroContornosParticion; ++i) ZonasSueloContorno(contornosParticion, i, elementos);
    numeroParticiones = ContarParticiones();
    elementos.reserve(static_cast<size_t>(numeroElementos + numeroParticiones));
    CrearParticiones();
    // The edge list served only this step.
    contornosParticion.clear();
    numeroContornosParticion = 0;
}

// Leaves both the list and the count as they came unless the partitions are to be overwritten and
// the calculation method is one of the three named here.
void Edificio::QuitarParticionesInteriores(int32_t& numero, std::vector<Elemento*>& lista) {
    const int32_t metodo = Parametros().metodoCalculo;
    if (!particionesSobrescritas ||
        (metodo != Global2::INDIRECTO && metodo != Global2::MATRICIAL && metodo != Global2::DIRECTO1))
        return;
    size_t k = 0;
    while (k < lista.size()) {
        Elemento* e = lista[k];
        const bool medianera = e->EsTipo(Elemento::kTipoMuro) && EsMedianera(*e);
        Vector3 n = NormalCara(Cara(*e, 0));
        float l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A missing or degenerate face has a zero normal; dividing by 1 instead keeps it zero, so
        // the element counts as horizontal and stays in the array.
        if (l < 1e-10f) l = 1.0f;
        const bool horizontal = std::fabs(n.x / l) < 0.001f && std::fabs(n.y / l) < 0.001f;
        if (e->numeroLados >= 2 && e->Codigo(0) < 0 && e->Codigo(1) < 0 && !horizontal && !medianera) {
            // The building keeps owning what it takes out of the run.
            elementosRetirados_.emplace_back(e);
            // Erasing moves the next element into position k, so k advances only when an element
            // is kept.
            lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    numero = static_cast<int32_t>(lista.size());
}

// Works in two passes: the first gathers the outline edges of the horizontal faces that serve as
// floors, the second lets every remaining element strike out or mark the edges it stands on. The
// second needs the complete list, since a wall may come before the floor in the array.
int32_t Edificio::ContornosHorizontales(std::vector<std::unique_ptr<ElementContour>>& lista) {
    const float tol = toleranciaGeometrica;
    int32_t n = 0;
    std::vector<uint8_t> participa(elementos.size(), 0);
    for (size_t i = 0; i < elementos.size(); ++i) {
        const Elemento& e = *elementos[i];
        const Clase c = Clasificar(e, tol);
        if (!c.prueba || !c.horizontal) continue;
        const Vector3 np = NormalCara(c.prueba);
        // An interior element gives its edges whichever way its face points, because one of its
        // sides is a floor; a party element does so only when its first face points down.
        bool toma;
        if (c.exterior)
            toma = np.z < 0.0f;  // the floor of the zone above it
        else
            toma = !(EsMedianera(e) && NormalCara(Cara(e, 0)).z >= 0.0f);
        if (!toma) continue;
        const PLinea* contorno = ContornoExterior(c.prueba);
        if (!contorno) continue;
        participa[i] = 1;
        // The insertion can merge or cut edges, so n is updated by the call and need not grow by
        // one for each edge.
        for (auto& arista : Aristas(*contorno, static_cast<int32_t>(i))) InsertarContorno(lista, std::move(arista), n);
    }

    for (size_t i = 0; i < elementos.size(); ++i) {
        if (participa[i]) continue;
        const Elemento& e = *elementos[i];
        if (e.numeroLados < 2) continue;
        const PLinea* contorno = ContornoExterior(Cara(e, 0));
        if (!contorno || contorno->numero < 2) continue;
        const bool exterior = e.Codigo(0) >= 0 || e.Codigo(1) >= 0;
        const bool medianera = EsMedianera(e);
        float zmax = -1e30f;
        for (int32_t k = 0; k < contorno->numero; ++k)
            zmax = std::max(zmax, contorno->vertices[static_cast<size_t>(k)]->z);
        const auto aristas = Aristas(*contorno, -1);
        // Only edges lower than the element's top count. With a tolerance of 0.01, a wall from z =
        // 3 to z = 6 affects the floor edges at 3 but not those at 6, which belong to the storey
        // above; a flat element affects none at its own level.
        auto debajo = [&](const ElementContour& c) { return (c.extremo1[2] + c.extremo2[2]) * 0.5f + tol < zmax; };
        auto solapa = [&](const ElementContour& c) {
            for (const auto& a : aristas)
                if (ElementContour::Solapa(*a, c)) return true;
            return false;
        };
        if (!exterior && !medianera) {
            if (!particionesAnadidas) continue;
            for (int32_t j = 0; j < n; ++j) {
                ElementContour& c = *lista[static_cast<size_t>(j)];
                // The edge is marked, not erased: it keeps its place and zones, and the mark is
                // weighed later together with the number of zones.
                if (debajo(c) && solapa(c)) c.MarcarCubierto();
            }
        } else {
            int32_t j = 0;
            while (j < n) {
                if (debajo(*lista[static_cast<size_t>(j)]) && solapa(*lista[static_cast<size_t>(j)])) {
                    // The next edge drops into position j, so j stays and n shrinks with the list.
                    lista.erase(lista.begin() + j);
                    --n;
                } else {
                    ++j;
                }
            }
        }
    }
    lista.resize(static_cast<size_t>(n));
    return n;
}

// Turns the elements noted on edge i into zones. Repeats are kept: two floor pieces of zone 2 that
// meet along the edge give 2 twice, which is how a joint inside one zone is told from a border
// between two.
void Edificio::ZonasSueloContorno(std::vector<std::unique_ptr<ElementContour>>& lista, int32_t i,
                                  const std::vector<Elemento*>& lista2) {
    ElementContour& c = *lista[static_cast<size_t>(i)];
    std::vector<int32_t> zonasArista;
    for (int32_t id : c.elementos) {
        const Elemento& e = *lista2[static_cast<size_t>(id)];
        if (e.numeroLados < 2) continue;
        // The floor face that points up into a zone runs along the edge.
        if (e.Codigo(0) < 0 && NormalCara(Cara(e, 0)).z > 0.0f) zonasArista.push_back(-e.Codigo(0) - 1);
        if (e.Codigo(1) < 0 && NormalCara(Cara(e, 1)).z > 0.0f) zonasArista.push_back(-e.Codigo(1) - 1);
    }
    c.PonerZonas(static_cast<int32_t>(zonasArista.size()), zonasArista.data());
}

// The condition must stay the same as in CrearParticiones, since this count sizes the element
// array for it. An edge with three zones stops the run here, before Particio.dat is opened.
int32_t Edificio::ContarParticiones() {
    int32_t n = 0;
    for (int32_t i = 0; i < numeroContornosParticion; ++i) {
        ElementContour& c = *contornosParticion[static_cast<size_t>(i)];
        const int32_t z = c.NumeroZonas();
        Global1::Comprobar(z < 3, kTresZonas);
        if (z == 1 || (z == 2 && !c.cubierto && !c.MismaZona())) ++n;
    }
    return n;
}

void Edificio::CrearParticiones() {
    Global2& g = Parametros();
    const std::string ruta = Directorios::Instancia()->RutaTmp("Particio.dat");
    std::FILE* f = escritura::Abrir(ruta, "wb");
    Global1::Comprobar(f != nullptr, "No se puede crear el fichero " + ruta);

    int32_t generadas = 0;
    for (int32_t i = 0; i < numeroContornosParticion; ++i) {
        ElementContour& c = *contornosParticion[static_cast<size_t>(i)];
        const int32_t nz = c.NumeroZonas();
        if (nz >= 3) {
            // Closed first because the failing check does not come back to this loop.
            std::fclose(f);
            Global1::Comprobar(false, kTresZonas);
        }
        const bool simple = nz == 1;
        const bool doble = nz == 2 && !c.cubierto && !c.MismaZona();
        if (!simple && !doble) continue;
        const int32_t a = c.zonas[0];
        // With a single zone both sides name it, and the mean below is simply its own height;
        // zones 3.0 and 2.6 high give a wall of 2.8.
        const int32_t b = doble ? c.zonas[1] : a;
        const float h = (alturas[static_cast<size_t>(a)] + alturas[static_cast<size_t>(b)]) * 0.5f;
        const Point3 p1(c.extremo1[0], c.extremo1[1], c.extremo1[2]);
        const Point3 p2(c.extremo2[0], c.extremo2[1], c.extremo2[2]);
        const Point3 q1(p1.x, p1.y, p1.z + h), q2(p2.x, p2.y, p2.z + h);

        auto cara = [](std::initializer_list<Point3> v) {
            auto p = std::make_unique<PoliArea>(1);
            auto* contorno = new PLinea(static_cast<int32_t>(v.size()));
            size_t k = 0;
            for (const Point3& q : v) contorno->vertices[k++] = new Point3(q);
            p->contornos[0] = contorno;
            // Must follow the filling of the outline, whose vertices it works from.
            p->Inicializar();
            return p;
        };
        const auto cara1 = cara({p1, q1, q2, p2});
        // The same rectangle run the other way round, so that its normal is opposite to that of
        // the first face.
        const auto cara2 = cara({p1, p2, q2, q1});
        const float areaPerimetro[2] = {static_cast<float>(cara1->Area()), static_cast<float>(cara1->Perimetro())};
        // The added 1 keeps zone 0 negative (-1); a plain 0 would read as an exterior surface
        // number.
        const int32_t codigos[2] = {-(a + 1), -(b + 1)};
        Elemento* e = Muro1D::MuroParticion(g.SiguienteMuro(), 2, areaPerimetro, codigos);
        e->subtipo = Elemento::kSubtipoParticion;
        elementos.push_back(e);
        e->CopiarPoligonosCara1(*cara1, *cara2);
        e->CopiarPoligonosCara2(*cara1, *cara2);

        // The storey and zone written to the file are those of the first zone, also when the wall
        // separates two; a zone without a known storey gets an empty name.
        const size_t za = static_cast<size_t>(a);
        const int32_t planta = za < plantaZona.size() ? plantaZona[za] : -1;
        const std::string nombrePlanta = planta >= 0 && static_cast<size_t>(planta) < nombresPlantas.size()
                                             ? nombresPlantas[static_cast<size_t>(planta)]
                                             : "";
        std::fprintf(f, "%s*%s*%s*%d %d %d ", e->nombre.c_str(), nombrePlanta.c_str(), nombresZonas[za].c_str(), 4, 0,
                     4);
        // Same vertex order as the first face, with each corner cleared of negative zeros.
        for (const Point3& p : {p1, q1, q2, p2})
            std::fprintf(f, "%f %f %f ", SinMenosCero(p.x), SinMenosCero(p.y), SinMenosCero(p.z));
        std::fprintf(f, "\n");
        ++generadas;
        // Keeps the count in step with the element just appended to the array.
        ++numeroElementos;
    }
    // The total goes last because it is only known once every edge has been tried; a blank line
    // sets it apart from the records.
    std::fprintf(f, "\n%d", generadas);
    CerrarEscrito(f, ruta);
}
