// One straight edge of the outline of one or more elements: its two end
// points in building coordinates, the elements whose outlines run along it,
// and, once classified, its thermal bridge, the elements that receive the
// bridge and the zones that meet on it. Edges of one list never share a
// piece of 0.005 m or more: a new edge is merged into the list, cutting the
// pieces apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Geometria.h"

class ElementContour {
public:
    using Extremo = std::array<float, 3>;

    ElementContour() = default;
    ElementContour(const Point3& a, const Point3& b);
    virtual ~ElementContour() = default;

    void PonerExtremo1(float x, float y, float z);
    void PonerExtremo2(float x, float y, float z);
    void PonerVacio(bool v) { vacio = v; }
    bool EsVacio() const { return vacio; }

    float Longitud() const;
    // Unit vector from extremo2 to extremo1; untouched for a zero-length edge.
    void Direccion(float* d) const;

    void AnadirElemento(int32_t id) { elementos.push_back(id); }
    int32_t NumeroElementos() const { return static_cast<int32_t>(elementos.size()); }
    int32_t Elemento(int32_t i) const {
        return i >= 0 && i < NumeroElementos() ? elementos[static_cast<size_t>(i)] : -1;
    }
    void PonerElementosPuente(int32_t n, const int32_t* ids) { elementosPuente.assign(ids, ids + n); }
    int32_t NumeroElementosPuente() const { return static_cast<int32_t>(elementosPuente.size()); }
    int32_t ElementoPuente(int32_t i) const {
        return i >= 0 && i < NumeroElementosPuente() ? elementosPuente[static_cast<size_t>(i)] : -1;
    }
    void PonerZonas(int32_t n, const int32_t* z) { zonas.assign(z, z + n); }
    int32_t NumeroZonas() const { return static_cast<int32_t>(zonas.size()); }
    // True when, cut to its first two, the zones are two equal ones.
    bool MismaZona();
    void PonerPuenteTermico(int32_t tipo, float ttl_, float frsi_, const std::string& nombre);
    void MarcarCubierto() { cubierto = true; }

    // b runs along the line of a.
    static bool Colineal(const ElementContour& a, const ElementContour& b);
    // The same two ends, in either order, within 0.001 m per coordinate.
    static bool MismosExtremos(const ElementContour& a, const ElementContour& b);
    // a and b share a piece of at least a's tolerance.
    static bool Solapa(const ElementContour& a, const ElementContour& b);
    // As Solapa, also cutting the pieces before, after and in common (each
    // left empty when shorter than the tolerance), all in a's direction.
    // origenAntes/origenDespues: 0 when the piece comes from a, 1 from b.
    static bool Solapamiento(const ElementContour& a, const ElementContour& b, ElementContour& antes,
                             ElementContour& despues, ElementContour& comun, int* origenAntes = nullptr,
                             int* origenDespues = nullptr);

    Extremo extremo1{0.0f, 0.0f, 0.0f};
    Extremo extremo2{0.0f, 0.0f, 0.0f};
    int32_t tipoPuente = -1;
    float ttl = 0.0f;
    float frsi = 1.0f;
    std::string nombrePuente = "default";
    std::vector<int32_t> elementos;
    std::vector<int32_t> elementosPuente;
    std::vector<int32_t> zonas;
    // Angle between the two exterior faces that meet on the edge, degrees
    // (90 an outside corner, 180 coplanar, 270 an inside corner); 0 when
    // the edge does not have exactly two.
    float angulo = 0.0f;
    bool cubierto = false;
    bool vacio = true;
    float tolerancia = 0.005f;
};
