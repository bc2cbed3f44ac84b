// Air models of the direct-method zone that work with an accessory of its
// elements: evaporative down-draught towers and air radiators. A zone whose
// elements carry no such accessory cannot run them.
#include "CondicionesSistemas.h"
#include "Elemento.h"
#include "Global1.h"
#include "ZonaDirecta.h"

Elemento* ZonaDirecta::ElementoConTorre() const {
    for (Elemento* e : elementos)
        if (e->hayTorreEvaporativa && e->torreEvaporativa) return e;
    Global1::Comprobar(false, "ZONAL-ZONE-METHOD de SYSTEM-CONDITIONS: " + condicionesSistemas->nombre +
                                  " necesita una torre evaporativa (PDEC) en el espacio " + nombre);
    return nullptr;
}

Elemento* ZonaDirecta::ElementoConRadiador() const {
    for (Elemento* e : elementos)
        if (e->hayRadiadorAire && e->radiadorAire) return e;
    Global1::Comprobar(false, "ZONAL-ZONE-METHOD de SYSTEM-CONDITIONS: " + condicionesSistemas->nombre +
                                  " necesita un radiador de aire (AIR-RADIATOR) en el espacio " + nombre);
    return nullptr;
}

namespace {
void NoDisponible(const std::string& modelo, const std::string& zona) {
    Global1::Comprobar(false, "ZONAL-ZONE-METHOD = " + modelo +
                                  " no est\xE1 disponible en esta versi\xF3n del programa: espacio " + zona);
}
}  // namespace

void ZonaDirecta::AireMezcladoPdec(int32_t, SalidasModeloAire&) {
    ElementoConTorre();
    NoDisponible("FULLY-MIXED-PDEC", nombre);
}

void ZonaDirecta::SistemaIdealPdec(int32_t, SalidasModeloAire&) {
    ElementoConTorre();
    NoDisponible("SISTEMA-IDEAL-PDEC", nombre);
}

void ZonaDirecta::AireMezcladoRadiador(int32_t, SalidasModeloAire&) {
    ElementoConRadiador();
    NoDisponible("FULLY-MIXED-AIR-RADIATOR", nombre);
}

void ZonaDirecta::SistemaIdealRadiador(int32_t, SalidasModeloAire&) {
    ElementoConRadiador();
    NoDisponible("SISTEMA-IDEAL-AIR-RADIATOR", nombre);
}
