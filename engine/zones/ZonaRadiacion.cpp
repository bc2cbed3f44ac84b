// Ray-traced view factors of a VIRTUAL-SPACE zone and the solar
// distribution of a zone with windows that asks for INTERIOR-RADIATION
// CALCULATED (ray tracing through the building) or APPROACHED (the window
// correlation model of a box room), through the exterior excitation's solar
// ray tracer.
#include <algorithm>
#include <cmath>

#include "CondicionesOperacionales.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Excitacion.h"
#include "Global1.h"
#include "Recinto.h"
#include "Texto.h"
#include "Zona.h"

namespace {

Excitacion& ExcitacionTrazado(const std::string& zona) {
    Global1::Comprobar(gExcitacion != nullptr, "El reparto de la radiaci\xF3n interior del espacio " + zona +
                                                   " necesita la excitaci\xF3n exterior");
    return *gExcitacion;
}

// The traced zone's surface list holds one face per element, in element
// order, then the VIRTUAL-SURFACE faces that the building gave it: these let
// the rays through and are no part of the zone's balance.
size_t SuperficiesVirtuales(int32_t zona) {
    return gEdificio ? static_cast<size_t>(std::max(0, gEdificio->SuperficiesVirtualesZona(zona))) : 0;
}

std::string ListaNoCorresponde(const std::string& zona, size_t elementos, size_t virtuales, size_t superficies) {
    return "La lista de superficies del espacio " + zona + " no corresponde a sus elementos: " +
           texto::Cuenta(static_cast<long long>(elementos), "elemento", "elementos") + " y " +
           texto::Cuenta(static_cast<long long>(virtuales), "superficie virtual", "superficies virtuales") + ", " +
           texto::Cuenta(static_cast<long long>(superficies), "superficie", "superficies");
}

}  // namespace

void Zona::FactoresFormaTrazados() {
    Excitacion& ex = ExcitacionTrazado(nombre);
    const size_t n = elementos.size();
    int32_t posiciones = 49;
    ex.CrearRadiacion(ex.latitud, 1000, 1, 7, posiciones);
    std::vector<float> F;
    ex.PrepararRadiacionZona(-numero - 1, F);
    ex.BorrarRadiacion();
    const size_t v = SuperficiesVirtuales(-numero - 1), m = n + v;
    Global1::Comprobar(F.size() == m * m, ListaNoCorresponde(nombre, n, v, static_cast<size_t>(std::sqrt(F.size()))));
    // What reaches a virtual surface is shared among the elements as the
    // rest of the row is, so that each row still closes.
    for (size_t i = 0; i < n; ++i) {
        double fila = 0.0;
        for (size_t j = 0; j < n; ++j) fila += F[i * m + j];
        const double escala = v > 0 && fila > 0.0 ? 1.0 / fila : 1.0;
        for (size_t j = 0; j < n; ++j) factoresForma[i][j] = static_cast<float>(F[i * m + j] * escala);
    }
}

void Zona::ModeloCajaSolar(int32_t no, const float* lista, float X, std::vector<float>& A, std::vector<float>& rho,
                           std::vector<float>& tau, std::vector<int32_t>& exteriores, std::vector<float>& proporciones,
                           std::vector<int32_t>& entradas) {
    const bool muebles = X > 0.0f;
    const size_t N = static_cast<size_t>(no + 6 + (muebles ? 1 : 0));
    A.assign(N, 0.0f);
    rho.assign(N, 0.0f);
    tau.assign(N, 0.0f);
    exteriores.assign(static_cast<size_t>(no), -1);
    proporciones.assign(static_cast<size_t>(no), 1.0f);
    entradas.assign(elementos.size(), 0);
    float d[4];
    for (int w = 0; w < 4; ++w) {
        d[w] = static_cast<float>(4 - w) * 90.0f + lista[0];
        if (d[w] >= 360.0f) d[w] -= 360.0f;
    }
    auto paredCercana = [&](float m) {
        int mejor = 0;
        for (int w = 1; w < 4; ++w)
            if (std::fabs(m - d[w]) < std::fabs(m - d[mejor])) mejor = w;
        return mejor;
    };
    ResumenElementos();
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento& e = *elementos[k];
        const float m = OrientacionCuadrante(resumenAcimut[k]);
        // The box is the room: each surface reflects by its inside face.
        float a = 0.0f, t = 0.0f;
        e.AbsortanciaInterior(&a);
        e.TransmitanciaSolar(&t);
        float r = 1.0f - a - t;
        if (r < 0.0f) r = 0.0f;
        if (t < 0.0f) t = 0.0f;
        int32_t entrada;
        switch (resumenClase[k]) {
            case kClaseCubierta:
                entrada = 5;
                break;
            case kClaseSuelo:
                entrada = 4;
                break;
            case kClaseHueco: {
                int32_t o = 0;
                while (o < no && lista[o] != m) ++o;
                // Every window orientation is in the list, which holds at
                // most four: a fifth shares the nearest one's entry.
                if (o >= no) {
                    o = 0;
                    for (int32_t j = 1; j < no; ++j)
                        if (std::fabs(m - lista[j]) < std::fabs(m - lista[o])) o = j;
                }
                entrada = 6 + o;
                exteriores[static_cast<size_t>(o)] = e.Codigo(0);
                break;
            }
            default:
                entrada = paredCercana(m);
        }
        // The box is the room's shape, one of each element whatever its
        // copies: its correlation goes by the size of the room.
        const float area = resumenAreas[k];
        A[static_cast<size_t>(entrada)] += area;
        rho[static_cast<size_t>(entrada)] += r * area;
        tau[static_cast<size_t>(entrada)] += t * area;
        entradas[k] = entrada;
    }
    for (size_t i = 0; i < N; ++i) {
        if (muebles && i == N - 1) {
            A[i] = A[4] * X;
            rho[i] = 0.1f;
            tau[i] = 0.0f;
        } else if (A[i] <= 0.01f) {
            rho[i] = 0.3f;
            tau[i] = 0.0f;
        } else {
            rho[i] /= A[i];
            tau[i] /= A[i];
        }
    }
    for (int32_t o = 0; o < no; ++o) {
        const int w = paredCercana(lista[o]);
        A[static_cast<size_t>(w)] += A[static_cast<size_t>(6 + o)];
        const float m1 = std::max(A[static_cast<size_t>(w)], A[static_cast<size_t>((w + 2) % 4)]);
        const float m2 = std::max(A[static_cast<size_t>((w + 1) % 4)], A[static_cast<size_t>((w + 3) % 4)]);
        proporciones[static_cast<size_t>(o)] = (m1 <= 0.01f || m2 <= 0.01f) ? 1.0f : m1 / m2;
    }
}

void Zona::RepartoSolarElementos(int32_t modo, int32_t numEntradas, bool mobiliario,
                                 const std::vector<float> reparto[2], const std::vector<int32_t>& entradas,
                                 float* salida) {
    const size_t n = elementos.size();
    const int32_t mueble = mobiliario ? numEntradas - 1 : -1;
    std::vector<float> s[2];
    for (int e = 0; e < 2; ++e) {
        s[e].assign(static_cast<size_t>(numEntradas), 0.0f);
        for (int32_t i = 0; i < numEntradas && static_cast<size_t>(i) < reparto[e].size(); ++i)
            s[e][static_cast<size_t>(i)] = reparto[e][static_cast<size_t>(i)];
        double suma = 0.0;
        for (int32_t i = 0; i < numEntradas; ++i)
            if (i != mueble) suma += s[e][static_cast<size_t>(i)];
        if (suma > 0.0)
            for (int32_t i = 0; i < numEntradas; ++i)
                if (i != mueble) s[e][static_cast<size_t>(i)] = static_cast<float>(s[e][static_cast<size_t>(i)] / suma);
    }
    auto valor = [&](int32_t i) {
        const size_t j = static_cast<size_t>(i);
        if (modo == 0) return s[0][j];
        if (modo == 1) return s[1][j];
        return 0.5f * (s[0][j] + s[1][j]);
    };
    // An entry that gathers several elements shares its part among them by
    // area, so that no element takes the whole of a shared entry; each copy
    // of an element takes its own.
    std::vector<double> areaEntrada(static_cast<size_t>(numEntradas), 0.0);
    for (size_t k = 0; k < n; ++k)
        areaEntrada[static_cast<size_t>(entradas[k])] += resumenAreas[k] * MultiplicadorElemento(static_cast<int32_t>(k));
    float suelos = 0.0f;
    for (size_t k = 0; k < n; ++k)
        if (resumenClase[k] == kClaseSuelo) suelos += MultiplicadorElemento(static_cast<int32_t>(k));
    double total = 0.0;
    for (size_t k = 0; k < n; ++k) {
        const int32_t en = entradas[k];
        const double peso = areaEntrada[static_cast<size_t>(en)] > 0.0
                                ? resumenAreas[k] / areaEntrada[static_cast<size_t>(en)]
                                : 0.0;
        double v = valor(en) * peso;
        if (mueble >= 0 && resumenClase[k] == kClaseSuelo && suelos > 0.0f) v += valor(mueble) / suelos;
        salida[k] = static_cast<float>(v);
        total += v * MultiplicadorElemento(static_cast<int32_t>(k));
    }
    if (total > 0.0)
        for (size_t k = 0; k < n; ++k) salida[k] = static_cast<float>(salida[k] / total);
}

void Zona::DistribucionSolarTrazada(int32_t modo, bool calculada, int32_t no, const float* lista, float* salida) {
    Excitacion& ex = ExcitacionTrazado(nombre);
    const float X = condicionesOperacionales ? condicionesOperacionales->fraccionMobiliario : 0.0f;
    std::vector<float> A, rho, tau, proporciones;
    std::vector<int32_t> exteriores, entradas;
    ModeloCajaSolar(no, lista, X, A, rho, tau, exteriores, proporciones, entradas);
    const int32_t N = static_cast<int32_t>(A.size());
    int32_t posiciones = 49;
    ex.CrearRadiacion(ex.latitud, 13, 5, 7, posiciones);
    std::vector<float> reparto[2];
    if (calculada) {
        // Every element is its own entry: the zone's surfaces in element order.
        ex.PrepararRadiacionEdificio(false, 2, -numero - 1);
        ex.RepartoSolarEstacional(0, 1, reparto[0], reparto[1]);
        ex.BorrarRadiacion();
        const size_t v = SuperficiesVirtuales(-numero - 1);
        Global1::Comprobar(reparto[0].size() == elementos.size() + v,
                           ListaNoCorresponde(nombre, elementos.size(), v, reparto[0].size()));
        // The elements' shares alone, which the sharing below makes whole.
        for (std::vector<float>& r : reparto) r.resize(elementos.size());
        for (size_t k = 0; k < entradas.size(); ++k) entradas[k] = static_cast<int32_t>(k);
        ResumenElementos();
        // Each surface its own share: areas of one element per entry.
        RepartoSolarElementos(modo, static_cast<int32_t>(elementos.size()), false, reparto, entradas, salida);
        return;
    }
    for (int32_t o = 0; o < no; ++o)
        Global1::Comprobar(exteriores[static_cast<size_t>(o)] >= 0,
                           "Ventana sin cara exterior en el espacio " + nombre);
    ex.RadiacionVentanas(reparto, A.data(), proporciones.data(), lista, rho.data(), tau.data(), 2, no,
                         exteriores.data(), X);
    ex.BorrarRadiacion();
    RepartoSolarElementos(modo, N, X > 0.0f, reparto, entradas, salida);
}
