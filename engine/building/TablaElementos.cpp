#include "TablaElementos.h"

#include "Edificio.h"
#include "Global1.h"

TablaElementos* gTablaElementos = nullptr;

TablaElementos::TablaElementos() {
    Global1::Comprobar(gEdificio != nullptr, "La tabla de elementos necesita el edificio");
    Dimensionar(gEdificio->numeroZonas);
}

TablaElementos::TablaElementos(int32_t numeroZonas) { Dimensionar(numeroZonas); }

void TablaElementos::Dimensionar(int32_t n) {
    numeroZonas = n < 0 ? 0 : n;
    const size_t filas = static_cast<size_t>(numeroZonas) + 1;
    Mensual ceroMensual{};
    PorOrientacion cero{};
    factorMensual1.assign(filas, ceroMensual);
    factorMensual2.assign(filas, ceroMensual);
    factorObstaculo3.assign(filas, cero);
    relacionObstaculo2.assign(filas, cero);
    factorHorizonte.assign(filas, cero);
    relacionObstaculo1.assign(filas, cero);
    conFactoresSombra = false;
}
