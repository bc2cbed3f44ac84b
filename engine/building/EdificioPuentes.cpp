// The shared edge list of the element outlines and the linear thermal
// bridges found on it: classification of every edge by the elements that
// meet there and the angle between their exterior faces, the bridge shares
// of the elements, the exposed perimeter of ground floors and the scaling to
// the deck's total lengths.
#include <cmath>
#include <map>

#include "Edificio.h"
#include "Elemento.h"
#include "Global1.h"
#include "IndiceAristas.h"
#include "LeerBDL.h"
#include "PoliArea.h"
#include "ValoresPorDefecto.h"

namespace {

constexpr float kPi = 3.141592f;

// Stops with a message when the defaults table has not been loaded, so callers can use the
// reference without testing for null.
const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "El edificio necesita los valores por defecto");
    return *gValoresPorDefecto;
}

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 Resta(const Point3& a, const ElementContour::Extremo& b) { return {a.x - b[0], a.y - b[1], a.z - b[2]}; }
float Punto(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A vector shorter than 1e-10 is divided by 1 instead of its length, so a zero vector stays zero.
// The angle code relies on this when two face directions cancel out.
V3 Unitario(V3 v) {
    float m = std::sqrt(Punto(v, v));
    if (m < 1e-10f) m = 1.0f;
    return {v.x / m, v.y / m, v.z / m};
}
V3 NormalCara(const PoliArea& p) {
    Vector3 n;
    p.Normal(n);
    return Unitario({n.x, n.y, n.z});
}

// Returns a borrowed pointer that may be null. The index is not checked, so callers test
// numeroLados first.
const PoliArea* Cara(const Elemento& e, int lado) { return e.poligonos[static_cast<size_t>(lado)].get(); }

// Values of a deck THERMAL-BRIDGE object named like a type of the table.
struct PuenteDeck {
    bool hay = false;
    // One flag per value, because the defaults below cannot show whether the deck gave the value.
    // Each missing value falls back to the table on its own.
    bool hayTtl = false, hayFrsi = false, hayLongitud = false;
    // A length of -99 means that none was given.
    float ttl = 0.0f, frsi = 1.0f, longitud = -99.0f;
};

// Without a deck, or without an object of that name, the result has every flag false and the
// caller keeps the table's values. LeerReal reports success as 0.
PuenteDeck LeerPuenteDeck(const std::string& nombre) {
    PuenteDeck p;
    if (!gLeerBDL) return p;
    LeerBDL objeto(*gLeerBDL, "THERMAL-BRIDGE", nombre);
    if (!objeto.Texto()) return p;
    p.hay = true;
    p.hayTtl = objeto.LeerReal("TTL =", p.ttl) == 0;
    // EFE is an alternative keyword for the same value, tried only when FRSI is not found.
    p.hayFrsi = objeto.LeerReal("FRSI =", p.frsi) == 0 || objeto.LeerReal("EFE =", p.frsi) == 0;
    p.hayLongitud = objeto.LeerReal("LENGTH", p.longitud) == 0;
    return p;
}

}  // namespace

// ------------------------------------------------------------------ edge list

void InsertarEnLista(std::vector<std::unique_ptr<ElementContour>>& lista, std::unique_ptr<ElementContour> e,
                     int32_t& n, int32_t capacidad, IndiceAristas* indice) {
    // The list is local because the function calls itself for leftover pieces, and each level must
    // keep its own candidates. Without a usable index, all n entries are scanned.
    std::vector<int32_t> candidatos;
    const bool conIndice = indice && indice->Candidatos(*e, candidatos);
    const size_t cuantos = conIndice ? candidatos.size() : static_cast<size_t>(std::max(n, 0));
    for (size_t k = 0; k < cuantos; ++k) {
        const int32_t j = conIndice ? candidatos[k] : static_cast<int32_t>(k);
        if (j >= n) break;
        ElementContour& otro = *lista[static_cast<size_t>(j)];
        ElementContour antes, despues, comun;
        int origenAntes = 0, origenDespues = 0;
        // Splits the two edges into the shared stretch and up to two leftovers, with a mark for
        // which edge each leftover came from. Example: 0-10 of element 3 against 4-12 of element 7
        // gives 4-10 shared, 0-4 from element 3 and 10-12 from element 7.
        if (!ElementContour::Solapamiento(*e, otro, antes, despues, comun, &origenAntes, &origenDespues)) continue;
        // Nothing sticks out on either side, so the stored edge only gains the new element ids,
        // and n does not change.
        if (antes.EsVacio() && despues.EsVacio()) {
            for (int32_t id : e->elementos) otro.AnadirElemento(id);
            return;
        }
        // Copied because the stored edge is destroyed when its slot is overwritten below, while
        // its ids are still needed for the leftovers.
        const std::vector<int32_t> idsOtro = otro.elementos;
        auto nuevo = std::make_unique<ElementContour>(comun);
        nuevo->elementos = idsOtro;
        for (int32_t id : e->elementos) nuevo->AnadirElemento(id);
        // The shared stretch takes over slot j, so positions already held by the index stay
        // meaningful. From here on the reference otro is dangling.
        lista[static_cast<size_t>(j)] = std::move(nuevo);
        if (indice) indice->Registrar(*lista[static_cast<size_t>(j)], j);
        for (int lado = 0; lado < 2; ++lado) {
            const ElementContour& pieza = lado == 0 ? antes : despues;
            if (pieza.EsVacio()) continue;
            auto resto = std::make_unique<ElementContour>(pieza);
            // Origin 0 marks a piece of the incoming edge; any other value marks a piece of the
            // stored one. In the example, 0-4 keeps only element 3 and 10-12 only element 7.
            resto->elementos = (lado == 0 ? origenAntes : origenDespues) == 0 ? e->elementos : idsOtro;
            // Leftovers go through the full insertion again, since they may overlap other stored
            // edges. That is also why the loop can end after the first overlap.
            InsertarEnLista(lista, std::move(resto), n, capacidad, indice);
        }
        return;
    }
    // The number of live edges is n, not the vector's size, so the list grows only when slot n
    // does not exist yet.
    if (lista.size() <= static_cast<size_t>(n)) lista.resize(static_cast<size_t>(n) + 1);
    lista[static_cast<size_t>(n)] = std::move(e);
    if (indice) indice->Registrar(*lista[static_cast<size_t>(n)], n);
    ++n;
    // Tested after storing, and n rises by one at a time, so equality catches the moment the limit
    // is reached. With a capacity of 72, the 72nd edge already fails.
    Global1::Comprobar(n != capacidad,
                       "Error Grave de Definici\xF3n Geom\xE9trica. Provoca que: El n\xFAmero m\xE1ximo de puentes t\xE9rmicos "
                       "se ha sobrepasado");
}


// Counts the outline vertices of one exterior face per element and multiplies by the configured
// factor, which leaves room for edges that get split. Six four-sided walls and a factor of 3 give
// 6 x 4 x 3 = 72.
int32_t Edificio::CapacidadContornos() const {
    int32_t n = 0;
    for (const Elemento* e : elementos) {
        if (e->numeroLados < 2) continue;
        const PoliArea* p = e->Codigo(0) >= 0 ? Cara(*e, 0) : e->Codigo(1) >= 0 ? Cara(*e, 1) : nullptr;
        if (p && p->numeroContornos > 0 && p->contornos[0]) n += p->contornos[0]->numero;
    }
    return n * Defectos().MULTIPLICADOR_CONTORNOS;
}

// Passes no index, so every call compares against the whole list. An edge added this way is not
// registered in any index either.
void Edificio::InsertarContorno(std::vector<std::unique_ptr<ElementContour>>& lista, std::unique_ptr<ElementContour> e,
                                int32_t& n) {
    InsertarEnLista(lista, std::move(e), n, capacidadContornos, nullptr);
}

// Works in two passes: exterior outlines build and split the edges, then interior elements are
// attached to them. The order matters, because the second pass adds no edges and would miss those
// not yet made.
int32_t Edificio::CrearContornos() {
    int32_t n = 0;
    contornos.clear();
    IndiceAristas indice;
    std::vector<int32_t> candidatos;
    // Turns the first contour of a face into separate edges, each carrying the element's id. A
    // face without contours yields an empty list.
    auto aristas = [](const PoliArea& p, int32_t id) {
        std::vector<std::unique_ptr<ElementContour>> r;
        const PLinea* c = p.numeroContornos > 0 ? p.contornos[0] : nullptr;
        if (!c) return r;
        for (int32_t k = 0; k < c->numero; ++k) {
            const Point3& a = *c->vertices[static_cast<size_t>(k)];
            // The modulo closes the outline: with 4 vertices, the last edge runs from vertex 3
            // back to vertex 0.
            const Point3& b = *c->vertices[static_cast<size_t>((k + 1) % c->numero)];
            r.push_back(std::make_unique<ElementContour>(a, b));
            r.back()->AnadirElemento(id);
        }
        return r;
    };
    for (size_t i = 0; i < elementos.size(); ++i) {
        const Elemento& e = *elementos[i];
        if (e.numeroLados < 2 || (e.Codigo(0) < 0 && e.Codigo(1) < 0)) continue;
        // One face stands for the element even if both sides are exterior; side 0 is preferred.
        // CapacidadContornos makes the same choice, so its count matches the edges inserted here.
        const PoliArea* p = Cara(e, e.Codigo(0) >= 0 ? 0 : 1);
        if (!p) continue;
        for (auto& arista : aristas(*p, static_cast<int32_t>(i)))
            InsertarEnLista(contornos, std::move(arista), n, capacidadContornos, &indice);
    }
    // Interior elements only join the edges that the exterior outlines made.
    for (size_t i = 0; i < elementos.size(); ++i) {
        const Elemento& e = *elementos[i];
        if (e.numeroLados < 2 || e.Codigo(0) >= 0 || e.Codigo(1) >= 0 || !Cara(e, 0)) continue;
        for (auto& arista : aristas(*Cara(e, 0), static_cast<int32_t>(i))) {
            const bool conIndice = indice.Candidatos(*arista, candidatos);
            const size_t cuantos = conIndice ? candidatos.size() : static_cast<size_t>(n);
            for (size_t k = 0; k < cuantos; ++k) {
                const int32_t j = conIndice ? candidatos[k] : static_cast<int32_t>(k);
                if (j >= n) break;
                // There is no early exit, since one interior edge can run along several stored
                // pieces and must join each of them. The stored edges are not split here.
                if (ElementContour::Solapa(*arista, *contornos[static_cast<size_t>(j)]))
                    contornos[static_cast<size_t>(j)]->AnadirElemento(static_cast<int32_t>(i));
            }
        }
    }
    // Makes the size equal to the live count; later loops walk the whole vector and dereference
    // each entry without a null test.
    contornos.resize(static_cast<size_t>(n));
    return n;
}

// ------------------------------------------------------------------ classification

void Edificio::ClasificarPuenteTermico(int32_t i) {
    const ValoresPorDefecto& d = Defectos();
    const auto& tabla = d.puentesTermicos;
    const int32_t filas = static_cast<int32_t>(tabla.size());
    // Lengths are kept by table row and start at -99, meaning none given. A table of another size
    // discards the earlier ones.
    if (longitudesPuente.size() != tabla.size()) longitudesPuente.assign(tabla.size(), -99.0f);
    ElementContour& c = *contornos[static_cast<size_t>(i)];
    const float tol = toleranciaGeometrica;
    auto palabra = [&](int32_t r, const char* w) {
        return Global1::CompararCadenas(tabla[static_cast<size_t>(r)].TYPE, w) == 0;
    };

    // An edge touched by one element has no second face to form an angle with, so its type follows
    // from the element: a frame for windows and opaque doors, an isolated wall for the rest.
    if (c.NumeroElementos() == 1) {
        const Elemento& e = *elementos[static_cast<size_t>(c.Elemento(0))];
        const bool hueco = Global1::CompararCadenas(e.tipo, Elemento::kTipoVentana) == 0 ||
                           Global1::CompararCadenas(e.tipo, Elemento::kTipoPuertaOpaca) == 0;
        const char* w = hueco ? "WINDOW-FRAME" : "ISOLATED-WALL";
        int32_t t = -1;
        for (int32_t r = 0; r < filas && t < 0; ++r)
            if (palabra(r, w)) t = r;
        if (t < 0) {
            // The neutral result: type -1, no linear loss and a surface factor of 1.
            // AjustarPuentesTermicos skips edges of type -1.
            c.PonerPuenteTermico(-1, 0.0f, 1.0f, "default");
        } else {
            const PuenteTermicoDefecto& fila = tabla[static_cast<size_t>(t)];
            const PuenteDeck deck = LeerPuenteDeck(fila.nombre);
            c.PonerPuenteTermico(t, deck.hayTtl ? deck.ttl : fila.TTL, deck.hayFrsi ? deck.frsi : fila.FRSI,
                                 fila.nombre);
        }
        const int32_t id = c.Elemento(0);
        c.PonerElementosPuente(1, &id);
        return;
    }

    // Exterior faces, interior and ground elements along the edge.
    std::vector<int32_t> puente;
    // Runs parallel to puente. An element with both sides exterior enters both lists twice, and so
    // later receives two shares of the edge.
    std::vector<const PoliArea*> caras;
    bool interiorHorizontal = false;
    int32_t terreno = 0;
    // Turns the allowed tilt into a limit for the normal's z component. A tilt of 10 degrees gives
    // about 0.985 plus the geometric tolerance.
    const float cosHor = std::fabs(std::cos(d.TOL_HOR_FRENTE_FORJADO * kPi / 180.0f)) + tol;
    for (int32_t id : c.elementos) {
        const Elemento& e = *elementos[static_cast<size_t>(id)];
        for (int lado = 0; lado < 2 && lado < e.numeroLados; ++lado)
            if (e.Codigo(lado) >= 0) {
                puente.push_back(id);
                caras.push_back(Cara(e, lado));
            }
        if (e.numeroLados >= 2 && e.Codigo(0) < 0 && e.Codigo(1) < 0 && Cara(e, 0)) {
            const V3 m = NormalCara(*Cara(e, 0));
            // The absolute value accepts floors and ceilings alike, whichever way the normal
            // points.
            if (std::fabs(m.z) >= cosHor) interiorHorizontal = true;
        }
        if (e.EsTipo(Elemento::kTipoTerreno)) ++terreno;
    }
    c.PonerElementosPuente(static_cast<int32_t>(puente.size()), puente.data());
    // The angle is defined only between exactly two exterior faces. The share list is already
    // stored at this point, so PerimetroTerreno still sees these elements.
    if (caras.size() != 2 || !caras[0] || !caras[1]) {
        c.PonerPuenteTermico(-1, 0.0f, 1.0f, "default");
        return;
    }

    const V3 eje = Unitario({c.extremo2[0] - c.extremo1[0], c.extremo2[1] - c.extremo1[1], c.extremo2[2] - c.extremo1[2]});
    // Finds a direction from the edge's start into the face: the first vertex that is neither the
    // start itself nor straight along the axis from it.
    auto direccionCara = [&](const PoliArea& p) {
        const PLinea* l = p.contornos[0];
        V3 u;
        for (int32_t k = 0; k < l->numero; ++k) {
            const V3 v = Resta(*l->vertices[static_cast<size_t>(k)], c.extremo1);
            u = Unitario(v);
            if (std::sqrt(Punto(v, v)) > tol && std::fabs(Punto(u, eje) - 1.0f) >= tol) return u;
        }
        return u;  // the last vertex
    };
    const V3 d1 = direccionCara(*caras[0]), d2 = direccionCara(*caras[1]);
    const V3 na = NormalCara(*caras[0]), nb = NormalCara(*caras[1]);
    const float a = Punto(na, nb);
    float acosGrados;
    // Rounding can push the product of two unit vectors slightly past 1 or -1, where acos would
    // return NaN.
    if (a > 1.0f || a < -1.0f)
        acosGrados = a >= 0.0f ? 0.0f : 180.0f;
    else
        acosGrados = std::acos(a) * 180.0f / kPi;
    const float base = 180.0f - acosGrados;
    // The sum of both directions points between the faces, and its side relative to a normal
    // separates salient from re-entrant corners. With outward normals (1,0,0) and (0,1,0) the base
    // is 90: directions (0,-1,0) and (-1,0,0) give a negative s and 90 degrees, the opposite
    // directions give 270. Coplanar faces cancel out, leaving s at 0 and 180 degrees.
    const V3 m = Unitario({d1.x + d2.x, d1.y + d2.y, d1.z + d2.z});
    float s = 0.0f;
    if (std::fabs(Punto(m, na)) > tol)
        s = Punto(m, na);
    else if (std::fabs(Punto(m, nb)) > tol)
        s = Punto(m, nb);
    const float angulo = s > 0.0f ? 360.0f - base : base;
    c.angulo = angulo;

    const bool vertical = std::fabs(eje.x) <= tol && std::fabs(eje.y) <= tol;
    // More elements than exterior faces means that something without an exterior side also meets
    // here; this decides the PARTITION test below.
    const bool conInterior = c.NumeroElementos() > static_cast<int32_t>(caras.size());
    const float tolAng = d.TOLERANCIA_PTL;
    int32_t primero = filas, ultimo = filas;
    for (int32_t r = 0; r < filas; ++r) {
        const PuenteTermicoDefecto& f = tabla[static_cast<size_t>(r)];
        // The tolerance widens both ends: a row for 80 to 100 with a tolerance of 5 accepts 75 to
        // 105.
        const bool ancho = f.ANGLE_MIN - tolAng <= angulo && angulo <= f.ANGLE_MAX + tolAng;
        bool coincide = false;
        // The number of ground elements picks the family of rows: none for slabs and masonry, one
        // for UNDER-EXT, more for UNDERGROUND, whose angle range is applied without tolerance.
        if (terreno == 0) {
            const bool porPalabra = (!vertical && palabra(r, "SLAB")) || (vertical && palabra(r, "MASONRY")) ||
                                    (!vertical && interiorHorizontal && palabra(r, "HORIZONTAL-SLAB"));
            if (porPalabra && ancho) {
                const std::string& p = f.PARTITION;
                coincide = Global1::CompararCadenas(p, "BOTH") == 0 ||
                           (Global1::CompararCadenas(p, "YES") == 0 && conInterior) ||
                           (Global1::CompararCadenas(p, "NO") == 0 && !conInterior);
            }
        } else if (terreno == 1) {
            coincide = palabra(r, "UNDER-EXT") && ancho;
        } else {
            coincide = palabra(r, "UNDERGROUND") && f.ANGLE_MIN <= angulo && angulo <= f.ANGLE_MAX;
        }
        if (!coincide) continue;
        // With a single option the first matching row wins and ultimo stays at filas, so the
        // comparison of values further down changes nothing.
        if (!d.SEVERAL_OPTIONS) {
            primero = r;
            break;
        }
        // Keeps the first and the last match; rows matching in between are not compared.
        if (primero == filas) primero = r;
        ultimo = r;
    }
    // Works on row positions, so reordering the table changes its meaning. When rows 2 and 3 are
    // the two ends, a face looking straight down selects row 3, otherwise row 2.
    if ((primero == 2 && ultimo == 3) || (primero == 3 && ultimo == 2)) {
        if (na.z == -1.0f || nb.z == -1.0f)
            primero = ultimo;
        else
            ultimo = primero;
    }
    const float t1 = primero < filas ? tabla[static_cast<size_t>(primero)].TTL : -1.0f;
    const float t2 = ultimo < filas ? tabla[static_cast<size_t>(ultimo)].TTL : -1.0f;
    // The row with the larger table value wins: 0.4 against 0.7 takes the last match, and a tie
    // keeps the first. Deck values are read only afterwards and play no part in the choice.
    if ((t1 >= 0.0f || t2 >= 0.0f) && t1 < t2) primero = ultimo;

    if (primero < filas) {
        const PuenteTermicoDefecto& f = tabla[static_cast<size_t>(primero)];
        const PuenteDeck deck = LeerPuenteDeck(f.nombre);
        // Kept for AjustarPuentesTermicos, which scales the type's edges to this total.
        if (deck.hayLongitud) longitudesPuente[static_cast<size_t>(primero)] = deck.longitud;
        c.PonerPuenteTermico(primero, deck.hayTtl ? deck.ttl : f.TTL, deck.hayFrsi ? deck.frsi : f.FRSI, f.nombre);
    } else {
        c.PonerPuenteTermico(-1, 0.0f, 1.0f, "default");
    }
}

void Edificio::ZonasContorno(int32_t i) {
    ElementContour& c = *contornos[static_cast<size_t>(i)];
    std::vector<int32_t> z;
    // Negative codes hold zones, shifted by one so that zone 0 can be expressed: -1 is zone 0 and
    // -3 is zone 2. Codes from 0 up are ignored, and a zone already listed is not repeated.
    auto anadir = [&](int32_t codigo) {
        if (codigo >= 0) return;
        const int32_t zona = -1 - codigo;
        for (int32_t k : z)
            if (k == zona) return;
        z.push_back(zona);
    };
    for (int32_t id : c.elementos) {
        const Elemento& e = *elementos[static_cast<size_t>(id)];
        if (e.numeroLados > 0) anadir(e.Codigo(0));
        if (e.numeroLados > 1) anadir(e.Codigo(1));
    }
    c.PonerZonas(static_cast<int32_t>(z.size()), z.data());
}

// Needs the edges classified first, since the share list and the values come from there. Each of
// the k entries gets 1/k of the edge: with two faces on a 4 m edge, each element takes half.
void Edificio::AplicarPuentesTermicos() {
    for (const auto& c : contornos) {
        const int32_t k = c->NumeroElementosPuente();
        if (k <= 0) continue;
        const float parte = 1.0f / static_cast<float>(k);
        const float longitud = c->Longitud();
        for (int32_t id : c->elementosPuente)
            elementos[static_cast<size_t>(id)]->AnadirPuenteTermico(c->tipoPuente, c->ttl, c->frsi, longitud, parte);
    }
}

void Edificio::PerimetroTerreno(int32_t numero) {
    for (const auto& c : contornos)
        for (int32_t id : c->elementosPuente) {
            Elemento& e = *elementos[static_cast<size_t>(id)];
            if (e.EsTipo(Elemento::kTipoTerreno) && !e.ubicacionMuro) {
                e.AnadirPerimetro(c->Longitud());
                // An edge counts once, for the first ground element found that is not a wall, even
                // when two floors share it.
                break;
            }
        }
    // Runs after the loop over all edges, so each transmittance is computed with the complete
    // perimeter.
    for (int32_t i = 0; i < numero && static_cast<size_t>(i) < elementos.size(); ++i)
        if (elementos[static_cast<size_t>(i)]->EsTipo(Elemento::kTipoTerreno))
            elementos[static_cast<size_t>(i)]->RecalcularTransmitancia();
}

void Edificio::AjustarPuentesTermicos() {
    const auto& tabla = Defectos().puentesTermicos;
    const size_t filas = tabla.size();
    if (longitudesPuente.size() != filas) longitudesPuente.assign(filas, -99.0f);
    std::vector<float> total(filas, 0.0f);
    // Counts, for each type, how many entries an element has; the scaling below calls once per
    // entry and needs that number.
    std::vector<std::map<int32_t, int32_t>> cuenta(filas);
    for (const auto& c : contornos) {
        if (c->tipoPuente < 0) continue;
        const size_t t = static_cast<size_t>(c->tipoPuente);
        total[t] += c->Longitud();
        for (int32_t b : c->elementosPuente) ++cuenta[t][b];
    }
    // Each element's share of an edge already carries 1/k: scaling by the
    // ratio of lengths alone keeps Σ ψ·L of the type at ψ·LENGTH.
    for (const auto& c : contornos) {
        if (c->tipoPuente < 0) continue;
        const size_t t = static_cast<size_t>(c->tipoPuente);
        // Skips types without edges, which would divide by zero, and types for which no length was
        // given.
        if (!(total[t] > 0.0f && longitudesPuente[t] > -99.0f)) continue;
        const float f = longitudesPuente[t] / total[t];
        // An element is visited once per entry, so each call applies only a root of the factor.
        // With 20 m found, 30 m asked and two entries, f is 1.5 and each call applies about 1.225,
        // which multiplies back to 1.5.
        for (int32_t b : c->elementosPuente)
            elementos[static_cast<size_t>(b)]->EscalarPuenteTermico(
                c->tipoPuente, std::pow(f, 1.0f / static_cast<float>(cuenta[t][b])));
    }

    // Bridges given only in the deck, spread over the exterior elements.
    std::vector<Elemento*> exteriores;
    for (Elemento* e : elementos)
        if ((e->numeroLados > 0 && e->Codigo(0) >= 0) || (e->numeroLados > 1 && e->Codigo(1) >= 0))
            exteriores.push_back(e);
    // Also guards the division below against an empty list.
    if (exteriores.empty() || !gLeerBDL) return;
    const float p = 1.0f / static_cast<float>(exteriores.size());
    std::vector<uint8_t> anulada(filas, 0);
    std::vector<std::string> nombres;
    gLeerBDL->Rebobinar();
    // All names are collected before any object is read, so this scan does not depend on what
    // LeerPuenteDeck does with the same deck.
    for (std::string n; gLeerBDL->SiguienteObjeto(n, "THERMAL-BRIDGE");) nombres.push_back(n);
    gLeerBDL->Rebobinar();
    for (const std::string& n : nombres) {
        int32_t t = -1;
        for (size_t r = 0; r < filas && t < 0; ++r)
            if (Global1::CompararCadenas(tabla[r].nombre, n) == 0) t = static_cast<int32_t>(r);
        if (t < 0) continue;
        const size_t ts = static_cast<size_t>(t);
        // Types that have edges were already scaled above; adding them here would count them
        // twice.
        if (total[ts] != 0.0f) continue;
        const PuenteDeck deck = LeerPuenteDeck(n);
        const float ttl = deck.hayTtl ? deck.ttl : tabla[ts].TTL;
        const float frsi = deck.hayFrsi ? deck.frsi : tabla[ts].FRSI;
        const float longitud = deck.hayLongitud ? deck.longitud : -99.0f;
        // The weight is cleared only once per type, so a repeated name does not wipe out what an
        // earlier pass added.
        if (deck.hayLongitud && !anulada[ts]) {
            anulada[ts] = 1;
            for (Elemento* e : elementos)
                if (ts < e->pesosTermino.size()) e->pesosTermino[ts] = 0.0f;
        }
        // Each exterior element gets the full length with an equal share: 60 m over 12 elements
        // amounts to 5 m each.
        if (longitud > -99.0f)
            for (Elemento* e : exteriores) e->AnadirPuenteTermico(t, ttl, frsi, longitud, p);
    }
}
