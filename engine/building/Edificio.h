// The building as the exterior excitation, the element table and the envelope
// elements see it: its zones, its elements and the surface lists that the
// solar code reads. The construction from the deck and the hourly
// calculation belong to the building code proper and are not here yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Elemento;
class Recinto;
class Zona;

class Edificio {
public:
    Edificio() = default;
    Edificio(const Edificio&) = delete;
    Edificio& operator=(const Edificio&) = delete;

    // Number of zones that the zone loops step (the SPACE count; 1 after
    // SIMULACION-UNIZONA). Zone i has the side code -(i + 1).
    int32_t numeroZonas = 0;
    // One entry per SPACE in deck order; null for a SPACE with a MULTIPLIED
    // mark, which has no zone object. Owned by the building.
    std::vector<Zona*> zonas;
    // Non-zero for a SPACE with a MULTIPLIED mark.
    std::vector<int32_t> marcasMultiplicado;
    // Elements in element order. Owned by the building.
    std::vector<Elemento*> elementos;
    // Names of the elements, handed to the wall constructor.
    std::vector<std::string> nombresElementos;
    // Index of the zone whose interior radiation is ray-traced; -1 for none.
    int32_t zonaTrazada = -1;
    // Per exterior surface, 1 when the element is a VIRTUAL-SURFACE, and the
    // count of those that are 1.
    std::vector<int32_t> esVirtual;
    int32_t numeroSuperficiesVirtuales = 0;
    // Inter-zone hourly table: per zone, (zones + 1) rows of one value per
    // run hour; handed unchanged to the post-processor.
    std::vector<std::vector<std::vector<float>>> caudales;

    // Surface lists (not owned by their readers).
    Recinto* recintoTotal = nullptr;
    Recinto* recintoExterior = nullptr;
    Recinto* recintoVirtual = nullptr;
    Recinto* recintoSombras = nullptr;
    std::vector<Recinto*> recintosZona;
    std::vector<Recinto*> recintosElemento;

    int32_t NumeroElementos() const { return static_cast<int32_t>(elementos.size()); }

    // Zone i, or null when i is out of range or the SPACE has no zone object.
    Zona* ZonaIndice(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= zonas.size()) return nullptr;
        return zonas[static_cast<size_t>(i)];
    }

    Recinto* SuperficiesExteriores() const { return recintoExterior; }
    Recinto* SuperficiesVirtuales() const { return recintoVirtual; }
    Recinto* SuperficiesSombra() const { return recintoSombras; }
    Recinto* SuperficiesZona(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= recintosZona.size()) return nullptr;
        return recintosZona[static_cast<size_t>(i)];
    }
    Recinto* SombrasElemento(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= recintosElemento.size()) return nullptr;
        return recintosElemento[static_cast<size_t>(i)];
    }
};

extern Edificio* gEdificio;
