// Run-wide objects that the envelope elements and the exterior excitation
// read, set up by hand for a test: calendar, run parameters, defaults (the
// library's defaults file), a building double with its zones, an element
// table, the exterior excitation with a weather of the test's own and a
// surface list of planar polygons. Every process-wide pointer it sets is
// reset when it goes out of scope.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Edificio.h"
#include "Excitacion.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "PoliArea.h"
#include "Recinto.h"
#include "TablaElementos.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

// A planar rectangle of ancho x alto whose outward normal points at the given
// compass azimuth (0 north, 90 east, 180 south, 270 west) and tilt (0 facing
// up, 90 vertical, 180 facing down), with its first vertex at the origin.
std::unique_ptr<PoliArea> Rectangulo(float azimut, float inclinacion, float ancho = 2.0f, float alto = 3.0f);

class EntornoCalculo {
public:
    // horas: the run's hour count; zonas: zones of the building double (zone
    // i has code -(i + 1), an air temperature of 20 °C every hour).
    explicit EntornoCalculo(int32_t horas = 8760, int32_t zonas = 2, int32_t primeraHora = 0);
    ~EntornoCalculo();
    EntornoCalculo(const EntornoCalculo&) = delete;
    EntornoCalculo& operator=(const EntornoCalculo&) = delete;

    // Creates the exterior excitation and gives it the surface list built so
    // far. Without a weather file the weather arrays are zeros for the test
    // to fill; with one, the excitation loads it.
    Excitacion& CrearExcitacion(bool sombreado = true, const std::string& clima = "");
    // Adds a surface to the list; returns its excitation index.
    int32_t AnadirSuperficie(float azimut, float inclinacion, bool ventana = false);
    // Hands the surface list to the excitation (after all surfaces are added).
    void PonerSuperficies();
    // Creates the element table for the building's zones.
    TablaElementos& CrearTabla();
    // Writes the deck text to a scratch folder and reads it, joined with the
    // shipped catalogue, as the run's main reader; the deck's run parameters
    // replace the double's (the zone count stays), and the zones' hourly air
    // temperatures follow the deck's hour count. The scratch folder becomes
    // "Tmp" and the shipped library "Lib".
    LeerBDL& LeerDeck(const std::string& nombre, const std::string& texto);

    Zona& ZonaI(int32_t i) { return *zonas[static_cast<size_t>(i)]; }

    Global1 global1;
    Global2 global2;
    std::unique_ptr<ValoresPorDefecto> defectos;
    Edificio edificio;
    std::vector<std::unique_ptr<Zona>> zonas;
    std::vector<std::unique_ptr<PoliArea>> poligonos;
    std::unique_ptr<Recinto> recinto;
    std::vector<int32_t> ventanas;
    std::vector<int32_t> muros;
    std::unique_ptr<TablaElementos> tabla;
    std::unique_ptr<Excitacion> excitacion;
    std::unique_ptr<LeerBDL> lector;
};
