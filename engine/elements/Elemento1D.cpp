/*
 * Turns a zone's questions about a wall, roof or window into calls on the element's own conduction
 * methods. Side codes drive everything: a negative code names a zone, zero or more names a surface
 * of the outdoor excitation, and CasoDe combines the two sides with the asking zone to pick the
 * treatment. The response methods then build hourly series for both faces, hand them over with
 * side 0 first in the cases with an outdoor face, and leave the results in the element's gain and
 * load series. The current surface of the global excitation is shared state: several methods
 * select it and others read it later, so the order of calls matters.
 */
#include "Elemento1D.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "Directorios.h"
#include "Edificio.h"
#include "Escritura.h"
#include "Excitacion.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

namespace {

Excitacion& Exterior() {
    Global1::Comprobar(gExcitacion != nullptr, "Los elementos necesitan la excitaci\xF3n exterior");
    return *gExcitacion;
}

// The excitation that a zone selects to read the outdoor air of an interior
// element: the first surface computed. Null when the building has none.
const SeriesExcitacion* SeleccionarPrimera() {
    Excitacion& ex = Exterior();
    if (ex.primerIndice < 0) return nullptr;
    // The selection outlives this call. Some callers drop the returned pointer and want just this
    // effect.
    ex.SeleccionarSuperficie(ex.primerIndice);
    return &ex.Actual();
}

// Leaves indice as the current surface of the shared excitation, which code such as
// CoeficientesPelicula later reads without selecting again.
const SeriesExcitacion& Seleccionar(int32_t indice) {
    Excitacion& ex = Exterior();
    ex.SeleccionarSuperficie(indice);
    return ex.Actual();
}

const Zona& ZonaDeCodigo(int32_t codigo) {
    // Zone codes count down from -1 while indices count up from 0: code -1 gives index 0 and code
    // -3 gives index 2.
    const Zona* z = gEdificio ? gEdificio->ZonaIndice(-codigo - 1) : nullptr;
    // The literal is split after \xF3 because the d of the next word is a hexadecimal digit and
    // would be taken into the escape.
    Global1::Comprobar(z != nullptr, "No existe la zona de c\xF3" "digo " + std::to_string(codigo));
    return *z;
}

void MarcarTiempo(const char* etiqueta) {
    if (gGlobal2) gGlobal2->MarcarTiempo(etiqueta);
}

// n values of a series; beyond its end the last value repeats (film series
// are as long as the run, a response may ask for more steps).
std::vector<float> Copia(const std::vector<float>& v, int32_t n) {
    const size_t ns = static_cast<size_t>(std::max(n, 0));
    // An empty series has no last value to repeat, so it yields zeros; calling back() on it would
    // be undefined.
    if (v.empty()) return std::vector<float>(ns, 0.0f);
    // With v = {1, 2, 3}, n = 5 gives {1, 2, 3, 3, 3} and n = 2 gives {1, 2}. A negative n was
    // already turned into 0 and gives an empty vector.
    const size_t comun = std::min(ns, v.size());
    std::vector<float> r(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(comun));
    r.resize(ns, v.back());
    return r;
}

// Working series of one response: everything the two excitation sets point
// at is owned here, so that an element that changes what it is given (a
// window with a blind scales the solar series) never changes the cached
// exterior excitation or the zone's temperatures.
struct Series {
    std::vector<float> cero, directa, difusa, angulo, aire, radiante, hcExt, hrExt, hcInt, hrInt, absExt, absInt,
        tz, sDirecta, sDifusa, sAngulo;
};

// The set holds pointers into the eight vectors, not copies. They must outlive the set and must
// not be resized while it is in use, and two sets built on the same vector see each other's
// changes.
ConjuntoExcitacion Conjunto(std::vector<float>& d, std::vector<float>& f, std::vector<float>& a,
                            std::vector<float>& aire, std::vector<float>& rad, std::vector<float>& hc,
                            std::vector<float>& hr, std::vector<float>& alfa) {
    return ConjuntoExcitacion{d.data(), f.data(), a.data(), aire.data(), rad.data(), hc.data(), hr.data(), alfa.data()};
}

}  // namespace

Elemento1D::Elemento1D() = default;

Elemento1D::~Elemento1D() = default;

// The default selects nothing, so for a class that keeps it SolarVentanasZonaHora goes on with
// whatever surface is already current.
void Elemento1D::FijarExcitacionExterior(int32_t) {}

// The default writes nothing: the caller's flux arrays keep their contents, and the element's
// series stay as AnularSeries left them.
void Elemento1D::GananciasConduccion(int32_t, int32_t, float*, float*, float*, float*, float*, float*, float*,
                                     float*) {}

void Elemento1D::RespuestaConduccion(int32_t, int32_t, const ConjuntoExcitacion&, const ConjuntoExcitacion&, uint8_t,
                                     uint8_t) {}

// ------------------------------------------------------------------ helpers

Elemento1D::Caso Elemento1D::CasoDe(int32_t c) const {
    // With codes {-2, 5}, zone -2 is on side 0 and surface 5 is the far side; {5, -2} is the
    // mirror case. With {-1, -2} both zones get Interior, and zone -3 gets Ninguno, which the
    // callers treat as nothing to do.
    if (numeroLados < 2) return Caso::Ninguno;
    const int32_t c0 = codigos[0], c1 = codigos[1];
    if (c0 < 0 && c1 < 0) return (c == c0 || c == c1) ? Caso::Interior : Caso::Ninguno;
    if (c0 == c && c1 >= 0) return Caso::ZonaLado0;
    if (c1 == c && c0 >= 0) return Caso::ZonaLado1;
    return Caso::Ninguno;
}

// Meaningful just for a partition that has c on one of its sides. For a code found on neither side
// it still returns codigos[0], so callers check CasoDe first.
int32_t Elemento1D::CodigoZonaLejana(int32_t c) const { return codigos[0] == c ? codigos[1] : codigos[0]; }

const std::vector<float>& Elemento1D::HcInterior(int32_t lado) const {
    // The cast turns a negative side into a huge number, so this one comparison covers both ends
    // of the range.
    Global1::Comprobar(static_cast<size_t>(lado) < hcInt.size(),
                       "El elemento " + nombre + " no tiene pel\xED" "culas interiores de ese lado");
    return hcInt[static_cast<size_t>(lado)];
}

const std::vector<float>& Elemento1D::HrInterior(int32_t lado) const {
    Global1::Comprobar(static_cast<size_t>(lado) < hrInt.size(),
                       "El elemento " + nombre + " no tiene pel\xED" "culas interiores de ese lado");
    return hrInt[static_cast<size_t>(lado)];
}

float Elemento1D::AbsortanciaExteriorValor() {
    // A class that gives no absorptance (the ground-contact wall) answers 0.
    float a = 0.0f;
    AbsortanciaExterior(&a);
    return a;
}

float Elemento1D::AbsortanciaInteriorValor() {
    float a = 0.0f;
    AbsortanciaInterior(&a);
    return a;
}

// Clears the first n values in place and never changes a size. Limiting the count to each vector's
// own length lets a series that is shorter, or still empty, pass through.
void Elemento1D::AnularSeries(int32_t n) {
    const size_t horas = static_cast<size_t>(std::max(n, 0));
    for (std::vector<float>* v : {&gananciaConduccion, &cargaConduccion, &serieTercera, &gananciaAdicional,
                                  &cargaAdicional})
        std::fill(v->begin(), v->begin() + static_cast<std::ptrdiff_t>(std::min(horas, v->size())), 0.0f);
}

// Reduces the outdoor side to one mean conductance and one equivalent temperature, in which
// absorbed sun counts as extra heat. For a single hour with hc 15, hr 5, air at 10, sky at 0,
// absorptance 0.6 and 100 of sun, g is 20 and suma is 150 + 0 + 60 = 210, so h is 20 and the
// temperature 10.5. On false both outputs are 0.
bool Elemento1D::EntornoExteriorMedio(int32_t codigo, double& h, double& temperatura) {
    h = temperatura = 0.0;
    if (codigo < 0) return false;
    const SeriesExcitacion& s = Seleccionar(codigo);
    const float alfa = AbsortanciaExteriorValor();
    // The shortest series sets the count, so the loop can index all of them without further
    // checks.
    const size_t n = std::min({static_cast<size_t>(std::max(numeroHoras_, 0)), s.temperaturaSeca.size(),
                               s.cieloEfectivo.size(), s.hc.size(), s.hr.size(), s.directa.size(), s.difusa.size()});
    if (n == 0) return false;
    double g = 0.0, suma = 0.0;
    for (size_t i = 0; i < n; ++i) {
        g += double(s.hc[i]) + s.hr[i];
        suma += double(s.hc[i]) * s.temperaturaSeca[i] + double(s.hr[i]) * s.cieloEfectivo[i] +
                double(alfa) * (double(s.directa[i]) + s.difusa[i]);
    }
    // Written as a negation so that a NaN sum is rejected along with zero and negative ones.
    if (!(g > 0.0)) return false;
    h = g / static_cast<double>(n);
    // Dividing by g rather than n weights each hour by its conductance: 10 at 0 degrees and 30 at
    // 20 degrees give 15, not 10.
    temperatura = suma / g;
    return true;
}

// ------------------------------------------------------------------ hourly questions

void Elemento1D::ExcitacionSolar(int32_t h, int32_t c, float* directa, float* difusa, float* angulo) {
    switch (CasoDe(c)) {
        case Caso::Interior:
            // Called for its effect on the shared selection: a window between zones may read the
            // current surface without setting one of its own.
            SeleccionarPrimera();
            if (EsSubtipo(kSubtipoVentana)) {
                SolarVentanasZonaHora(h, CodigoZonaLejana(c), directa, difusa, angulo);
            } else {
                *directa = *difusa = *angulo = 0.0f;
            }
            break;
        case Caso::ZonaLado0:
        case Caso::ZonaLado1: {
            // The outdoor surface is the code on the side opposite the zone.
            const SeriesExcitacion& s = Seleccionar(CasoDe(c) == Caso::ZonaLado0 ? codigos[1] : codigos[0]);
            const size_t i = static_cast<size_t>(h);
            *directa = s.directa[i];
            *difusa = s.difusa[i];
            *angulo = s.angulo[i];
            break;
        }
        // The outputs are left as the caller had them when the element does not belong to zone c.
        case Caso::Ninguno:
            break;
    }
}

void Elemento1D::TemperaturasContorno(int32_t h, int32_t c, float* aire, float* radiante) {
    const size_t i = static_cast<size_t>(h);
    switch (CasoDe(c)) {
        case Caso::Interior: {
            // The selection made here matters after this method returns, because
            // CoeficientesPelicula reads the films of the current surface. The temperatures a
            // partition reports are those of the far zone, set below.
            if (const SeriesExcitacion* s = SeleccionarPrimera()) {
                *aire = s->temperaturaSeca[i];
                *radiante = s->cieloEfectivo[i];
            }
            // Between two zones the far side is the other zone's air.
            const float t = ZonaDeCodigo(CodigoZonaLejana(c)).TemperaturaAire(h);
            *aire = t;
            *radiante = t;
            break;
        }
        case Caso::ZonaLado0:
        case Caso::ZonaLado1: {
            const SeriesExcitacion& s = Seleccionar(CasoDe(c) == Caso::ZonaLado0 ? codigos[1] : codigos[0]);
            *aire = s.temperaturaSeca[i];
            *radiante = s.cieloEfectivo[i];
            break;
        }
        case Caso::Ninguno:
            break;
    }
}

// Works at one hour and trusts that h lies inside the series. The radiative film follows the
// surface temperature passed in: with emissivity 0.9 and 293 K it comes to about 5.13.
void Elemento1D::CoeficientesPelicula(int32_t h, int32_t, float* hcExterior, float* hrExterior, float* absortancia,
                                      float* hcInterior, float* hrInterior, float*, float, float, float, float, float,
                                      float temperatura, uint8_t) {
    const size_t i = static_cast<size_t>(h);
    // The zone asks TemperaturasContorno of the same element and hour first,
    // which selects the far side's excitation.
    const Excitacion* ex = gExcitacion;
    // Without a current surface, as in a building that computed none, the element's own stored
    // outdoor films take over.
    if (ex && ex->HayActual()) {
        *hcExterior = ex->Actual().hc[i];
        *hrExterior = ex->Actual().hr[i];
    } else {
        *hcExterior = hcExt[i];
        *hrExterior = hrExt[i];
    }
    *hcInterior = HcInterior(0)[i];
    // Long-wave film of the zone face: 4σ·ε·T³ at the zone's mean surface
    // temperature (K); the stored interior radiative film is not used.
    *hrInterior = 2.268e-7f * emisividadInterior * temperatura * temperatura * temperatura;
    AbsortanciaExterior(absortancia);
}

// ------------------------------------------------------------------ precomputed responses

void Elemento1D::RespuestaPermanenteRAWF(int32_t c, int32_t n) {
    // Obtains the response to a constant 22.5 degrees in the zone with no sun. Outdoors, air and
    // sky stand at 0 and the films are the default ones, so the result depends on the construction
    // and not on the weather.
    if (esTrombe) return;
    const Caso caso = CasoDe(c);
    if (caso == Caso::Ninguno) return;
    Global1::Comprobar(n >= 0 && n <= numeroHoras_,
                       "Longitud de respuesta fuera de rango en el elemento " + nombre);
    MarcarTiempo("C\xE1lculo del permanente de los RAWF (reserva de memoria)");
    const ValoresPorDefecto* d = gValoresPorDefecto;
    Global1::Comprobar(d != nullptr, "Los elementos necesitan el fichero de valores por defecto");
    const size_t ns = static_cast<size_t>(n);
    // Each quantity gets its own vector, even where the values are equal, because an element may
    // modify what it is given and a shared vector would carry that change into another quantity.
    std::vector<float> z(ns, 0.0f), z2(ns, 0.0f), z3(ns, 0.0f), t22(ns, 22.5f), t22b(ns, 22.5f);
    std::vector<float> absExt(ns, AbsortanciaExteriorValor()), absInt(ns, AbsortanciaInteriorValor());
    std::vector<float> hcE(ns, d->HCEXT), hrE(ns, d->HREXT);
    std::vector<float> hcI = Copia(HcInterior(0), n), hrI = Copia(HrInterior(0), n);
    AnularSeries(n);

    MarcarTiempo("C\xE1lculo del permanente de los RAWF (c\xE1lculo de la ganancia de un elemento)");
    if (caso == Caso::Interior) {
        // Both faces see a zone at 22.5 °C; face 2 with the second zone side's films.
        std::vector<float> hcI2 = Copia(HcInterior(hcInt.size() > 1 ? 1 : 0), n);
        std::vector<float> hrI2 = Copia(HrInterior(hrInt.size() > 1 ? 1 : 0), n);
        std::vector<float> t22c(ns, 22.5f), t22d(ns, 22.5f), zc(ns, 0.0f), zd(ns, 0.0f), ze(ns, 0.0f);
        std::vector<float> absInt2 = absInt;
        RespuestaConduccion(n, c, Conjunto(z, z2, z3, t22, t22b, hcI, hrI, absInt),
                            Conjunto(zc, zd, ze, t22c, t22d, hcI2, hrI2, absInt2), 1, 0);
        // Partitions stop here: the additional terms below are computed just for elements with an
        // outdoor face.
        return;
    }
    std::vector<float> ea(ns, 0.0f), eb(ns, 0.0f), ec(ns, 0.0f), ed(ns, 0.0f), ee(ns, 0.0f);
    ConjuntoExcitacion exterior = Conjunto(ea, eb, ec, ed, ee, hcE, hrE, absExt);
    ConjuntoExcitacion zona = Conjunto(z, z2, z3, t22, t22b, hcI, hrI, absInt);
    // The first set belongs to side 0 and the second to side 1, so the zone's position decides the
    // order.
    if (caso == Caso::ZonaLado0) {
        RespuestaConduccion(n, c, zona, exterior, 1, 0);
    } else {
        MarcarTiempo("C\xE1lculo del permanente de los RAWF (c\xE1lculo de la excitaci\xF3n de un elemento)");
        Seleccionar(codigos[0]);
        RespuestaConduccion(n, c, exterior, zona, 1, 0);
    }
    MarcarTiempo("C\xE1lculo del permanente de los RAWF (c\xE1lculo de la ganancia PTL de un elemento)");
    // Here the order is always outdoors first and zone second, whichever side the zone is on.
    GananciaTerminosAdicionales(n, c, exterior, zona);
}

void Elemento1D::RespuestaHoraria(int32_t c, float* ua1, float* ua2, float* temperaturaZona, uint8_t marca) {
    // Computes the whole run in one pass. temperaturaZona must hold numeroHoras_ values; they are
    // copied, so the caller's array is never written.
    if (esTrombe) return;
    const Caso caso = CasoDe(c);
    if (caso == Caso::Ninguno) return;
    const int32_t n = numeroHoras_;
    const size_t ns = static_cast<size_t>(n);
    Series s;
    s.cero.assign(ns, 0.0f);
    std::vector<float> z1(ns, 0.0f), z2(ns, 0.0f), z3(ns, 0.0f), z4(ns, 0.0f), z5(ns, 0.0f), z6(ns, 0.0f);
    s.tz.assign(temperaturaZona, temperaturaZona + n);
    std::vector<float> tz2 = s.tz, tz3 = s.tz, tz4 = s.tz;

    // Far side over all hours.
    const SeriesExcitacion* lejano = nullptr;
    if (caso == Caso::Interior)
        lejano = SeleccionarPrimera();
    else
        lejano = &Seleccionar(caso == Caso::ZonaLado0 ? codigos[1] : codigos[0]);
    // The far side is copied now because later calls, SolarVentanasZona among them, move the
    // shared selection.
    if (lejano) {
        s.aire = Copia(lejano->temperaturaSeca, n);
        s.radiante = Copia(lejano->cieloEfectivo, n);
        if (caso != Caso::Interior) {
            s.directa = Copia(lejano->directa, n);
            s.difusa = Copia(lejano->difusa, n);
            s.angulo = Copia(lejano->angulo, n);
        }
        s.hcExt = Copia(lejano->hc, n);
        s.hrExt = Copia(lejano->hr, n);
    } else {
        // No outdoor surface exists: air and sky fall back to 0 and the films to the element's
        // own.
        s.aire.assign(ns, 0.0f);
        s.radiante.assign(ns, 0.0f);
        s.hcExt = Copia(hcExt, n);
        s.hrExt = Copia(hrExt, n);
    }
    if (!lejano || caso == Caso::Interior)
        for (std::vector<float>* v : {&s.directa, &s.difusa, &s.angulo}) v->assign(ns, 0.0f);
    s.hcInt = Copia(HcInterior(0), n);
    s.hrInt = Copia(HrInterior(0), n);
    const float alfaExt = AbsortanciaExteriorValor(), alfaInt = AbsortanciaInteriorValor();
    s.absExt.assign(ns, alfaExt);
    s.absInt.assign(ns, alfaInt);
    double sumaExt = 0.0, sumaInt = 0.0;
    // A marca other than 0 keeps what the series already hold, so they are cleared just for a
    // fresh response.
    if (marca == 0) AnularSeries(n);
    for (int32_t h = 0; h < n; ++h) {
        const size_t i = static_cast<size_t>(h);
        sumaExt += s.hcExt[i] + s.hrExt[i];
        sumaInt += s.hcInt[i] + s.hrInt[i];
    }
    // The run's mean of convective plus radiative film is what TransmitanciaArea receives. Two
    // hours of 18 and 22 give 20; an empty run gives 0 instead of dividing by zero.
    const float hExt = n > 0 ? static_cast<float>(sumaExt / n) : 0.0f;
    const float hInt = n > 0 ? static_cast<float>(sumaInt / n) : 0.0f;
    std::vector<float> hcI2 = s.hcInt, hrI2 = s.hrInt, absInt2 = s.absInt;

    ConjuntoExcitacion zona = Conjunto(z1, z2, z3, s.tz, tz2, s.hcInt, s.hrInt, s.absInt);
    if (caso == Caso::Interior) {
        // The far zone's window solar enters through a window between zones.
        const int32_t lejana = CodigoZonaLejana(c);
        s.sDirecta.assign(ns, 0.0f);
        s.sDifusa.assign(ns, 0.0f);
        s.sAngulo.assign(ns, 0.0f);
        // For a partition that is not a window the three series stay at zero, so no sun crosses
        // it.
        if (EsSubtipo(kSubtipoVentana)) SolarVentanasZona(lejana, s.sDirecta, s.sDifusa, s.sAngulo);
        // The far face stands at the far zone's own reference temperature:
        // the load at this zone's reference holds what crosses between the
        // two references, storage in the partition included, and the far
        // zone's departures from its reference join hour by hour through the
        // partition's conductance.
        const Zona& otra = ZonaDeCodigo(lejana);
        for (int32_t h = 0; h < n; ++h) tz3[static_cast<size_t>(h)] = otra.TemperaturaReferencia(h);
        tz4 = tz3;
        ConjuntoExcitacion otraZona = Conjunto(z4, z5, z6, tz3, tz4, hcI2, hrI2, absInt2);
        std::vector<float> tl1 = tz3, tl2 = tz3;
        // Shares its solar vectors with the set named solar below. If RespuestaConduccion scales
        // them, GananciaTerminosAdicionales sees the scaled values, so the order of the two calls
        // counts.
        ConjuntoExcitacion solarLejano =
            Conjunto(s.sDirecta, s.sDifusa, s.sAngulo, tl1, tl2, s.hcInt, s.hrInt, s.absInt);
        std::vector<float> c1(ns, 0.0f), c2(ns, 0.0f), c3(ns, 0.0f), t1 = s.tz, t2 = s.tz;
        // Zone c is on side 0, so its own face takes the far zone's window sun and the far zone's
        // set goes second.
        if (c == codigos[0]) {
            ConjuntoExcitacion solar =
                Conjunto(s.sDirecta, s.sDifusa, s.sAngulo, s.tz, tz2, s.hcInt, s.hrInt, s.absInt);
            std::vector<float> hc3 = s.hcInt, hr3 = s.hrInt;
            ConjuntoExcitacion ladoB = Conjunto(c1, c2, c3, t1, t2, hc3, hr3, s.absInt);
            RespuestaConduccion(n, c, solar, otraZona, 1, marca);
            GananciaTerminosAdicionales(n, c, solarLejano, ladoB);
        } else {
            // Zone c on side 1: the far zone's face is side 0. Its bridges
            // see the far zone's window solar at the far zone's reference.
            RespuestaConduccion(n, c, otraZona, zona, 1, marca);
            ConjuntoExcitacion ladoB = Conjunto(c1, c2, c3, t1, t2, hcI2, hrI2, absInt2);
            GananciaTerminosAdicionales(n, c, solarLejano, ladoB);
        }
        // Both faces of a partition are indoors, so the mean inside film stands on both sides.
        TransmitanciaArea(ua1, hInt, hInt);
        TransmitanciaArea(ua2, hInt, hInt);
        return;
    }
    ConjuntoExcitacion exterior =
        Conjunto(s.directa, s.difusa, s.angulo, s.aire, s.radiante, s.hcExt, s.hrExt, s.absExt);
    exterior.exteriorDelCalculo = true;
    // Side 0 goes first again. Both sets are used once more by the next call, which therefore sees
    // any change made to their series here.
    if (caso == Caso::ZonaLado0)
        RespuestaConduccion(n, c, zona, exterior, 1, marca);
    else
        RespuestaConduccion(n, c, exterior, zona, 1, marca);
    GananciaTerminosAdicionales(n, c, exterior, zona);
    TransmitanciaArea(ua1, hExt, hInt);
    TransmitanciaArea(ua2, hExt, hInt);
}

// Unlike RespuestaHoraria, works directly on the caller's flux and temperature arrays, which are
// passed on without copying.
void Elemento1D::GananciasHorarias(int32_t c, int32_t n, float* flujoLejano, float* flujoZona,
                                   float* temperaturaLejana, float* temperaturaZona) {
    const Caso caso = CasoDe(c);
    if (caso == Caso::Ninguno || n <= 0) return;
    // n may exceed the run: clearing stops at numeroHoras_, while the film copies below repeat
    // their last value up to n.
    AnularSeries(std::min(n, numeroHoras_));
    // Each face answers with its own inside films (a roof's are those of
    // upward heat flow), as the zone's surface balance takes them.
    std::vector<float> hcI = Copia(HcInterior(0), n), hrI = Copia(HrInterior(0), n);
    // These are the element's stored outdoor films, not those of the current surface, so this
    // method does not depend on an earlier selection.
    std::vector<float> hcE = Copia(hcExt, n), hrE = Copia(hrExt, n);
    switch (caso) {
        case Caso::Interior: {
            const int32_t otro = hcInt.size() > 1 ? 1 : 0;
            std::vector<float> hcI2 = Copia(HcInterior(otro), n), hrI2 = Copia(HrInterior(otro), n);
            // The answer decides which flux and temperature arrays go first. The film sets keep
            // their places in both calls.
            if (CaraZonaEsLa1(c))
                GananciasConduccion(c, n, flujoZona, flujoLejano, temperaturaZona, temperaturaLejana, hcI.data(),
                                    hrI.data(), hcI2.data(), hrI2.data());
            else
                GananciasConduccion(c, n, flujoLejano, flujoZona, temperaturaLejana, temperaturaZona, hcI.data(),
                                    hrI.data(), hcI2.data(), hrI2.data());
            break;
        }
        // With an outdoor face, films, fluxes and temperatures all follow the sides: the zone
        // leads when it is on side 0 and comes second when it is on side 1.
        case Caso::ZonaLado0:
            GananciasConduccion(c, n, flujoZona, flujoLejano, temperaturaZona, temperaturaLejana, hcI.data(),
                                hrI.data(), hcE.data(), hrE.data());
            break;
        case Caso::ZonaLado1:
            GananciasConduccion(c, n, flujoLejano, flujoZona, temperaturaLejana, temperaturaZona, hcE.data(),
                                hrE.data(), hcI.data(), hrI.data());
            break;
        case Caso::Ninguno:
            break;
    }
}

void Elemento1D::RespuestaUnitaria(int32_t c, float* temperaturaZona) {
    if (esTrombe) return;
    const Caso caso = CasoDe(c);
    if (caso == Caso::Ninguno) return;
    char nombreFichero[32];
    // Code 7 gives hc007.txt and code -2 gives hc-02.txt, since the sign counts towards the width
    // of three. The longest 32-bit value still fits the buffer.
    std::snprintf(nombreFichero, sizeof nombreFichero, "hc%03d.txt", static_cast<int>(codigos[0]));
    const std::string ruta = Directorios::Instancia()->RutaTmp(nombreFichero);
    std::FILE* f = escritura::Abrir(ruta, "w");
    // Comprobar is reached just on failure because its message would otherwise be built on every
    // call, reading errno when nothing had failed.
    if (!f)
        Global1::Comprobar(false, "Error abriendo archivo de salida de capacidades adicionales: " + ruta + " (" +
                                      texto::MotivoNoEscribible(ruta, errno) + ")");
    // Nothing is written between opening and closing, so this leaves an empty file and drops the
    // contents of an earlier one.
    CerrarEscrito(f, ruta);
    // Done before the early return below, so a partition that is not a window ends with zeroed
    // series rather than those of a previous response.
    AnularSeries(numeroHoras_);
    if (caso == Caso::Interior) {
        // Only a window between zones passes the far zone's window solar on.
        if (!EsSubtipo(kSubtipoVentana)) return;
        const int32_t n = numeroHoras_;
        const size_t ns = static_cast<size_t>(n);
        // Must come before SolarVentanasZona, which may read the current surface for a window
        // between zones.
        SeleccionarPrimera();
        std::vector<float> sd(ns, 0.0f), sf(ns, 0.0f), sa(ns, 0.0f);
        SolarVentanasZona(CodigoZonaLejana(c), sd, sf, sa);
        std::vector<float> tz(temperaturaZona, temperaturaZona + n), tz2 = tz, tz3 = tz, tz4 = tz, tz5 = tz,
                                                                   tz6 = tz;
        std::vector<float> hcI = Copia(HcInterior(0), n), hrI = Copia(HrInterior(0), n), hcI2 = hcI, hrI2 = hrI,
                           hcI3 = hcI, hrI3 = hrI;
        std::vector<float> absInt(ns, AbsortanciaInteriorValor()), absInt2 = absInt, absInt3 = absInt;
        std::vector<float> z1(ns, 0.0f), z2(ns, 0.0f), z3(ns, 0.0f), z4(ns, 0.0f), z5(ns, 0.0f), z6(ns, 0.0f);
        ConjuntoExcitacion solar = Conjunto(sd, sf, sa, tz, tz2, hcI, hrI, absInt);
        // The far face stands at this zone's own temperatures, not at the far zone's reference as
        // in RespuestaHoraria. With no difference across the window, the sun is what drives the
        // response.
        ConjuntoExcitacion otra = Conjunto(z1, z2, z3, tz3, tz4, hcI2, hrI2, absInt2);
        ConjuntoExcitacion ladoB = Conjunto(z4, z5, z6, tz5, tz6, hcI3, hrI3, absInt3);
        RespuestaConduccion(n, c, solar, otra, 1, 0);
        GananciaTerminosAdicionales(n, c, solar, ladoB);
        return;
    }
    // The two conductances are required by the call and then dropped; what is kept is the effect
    // on the element's series.
    float ua1 = 0.0f, ua2 = 0.0f;
    RespuestaHoraria(c, &ua1, &ua2, temperaturaZona, 0);
}

// ------------------------------------------------------------------ window solar of a zone

void Elemento1D::SolarVentanasZonaHora(int32_t h, int32_t z, float* directa, float* difusa, float* angulo) {
    *directa = *difusa = *angulo = 0.0f;
    const Zona& zona = ZonaDeCodigo(z);
    const size_t i = static_cast<size_t>(h);
    // The branches below move the shared selection, so on return the current surface can differ
    // from the one the caller had chosen.
    Excitacion& ex = Exterior();
    for (Elemento* e : zona.elementos) {
        // Both side codes are read next, so an element with fewer than two sides is skipped along
        // with empty entries and anything that is not a window.
        if (!e || e->numeroLados < 2 || !e->EsSubtipo(kSubtipoVentana)) continue;
        const int32_t a = e->Codigo(0), b = e->Codigo(1);
        if (a == z && b < 0) {
            // A window between two zones passes on what its own excitation
            // selects.
            e->FijarExcitacionExterior(b);
            // Checked after the window has had its chance to select; with no current surface there
            // is no sun to add.
            if (!ex.HayActual()) continue;
            const SeriesExcitacion& s = ex.Actual();
            *directa += s.directa[i];
            *difusa += s.difusa[i];
            *angulo += s.angulo[i];
        } else if (a == z && b >= 0) {
            // Zone on side 0 and outdoors on side 1: the surface's sun is added in full.
            const SeriesExcitacion& s = Seleccionar(b);
            *directa += s.directa[i];
            *difusa += s.difusa[i];
            *angulo += s.angulo[i];
        } else if (a != z && a >= 0) {
            // Zone on side 1: the window states what fraction reaches z. With f = 0.7, 200 of
            // direct sun adds 140, while the angle is added unscaled. f starts at 0, so a window
            // that writes no fraction adds no sun.
            const SeriesExcitacion& s = Seleccionar(a);
            float f = 0.0f;
            e->DistribucionSolar(z, 0, &f);
            *directa += s.directa[i] * f;
            *difusa += s.difusa[i] * f;
            *angulo += s.angulo[i];
        }
    }
}

void Elemento1D::SolarVentanasZona(int32_t z, std::vector<float>& directa, std::vector<float>& difusa,
                                   std::vector<float>& angulo) {
    // The outputs are resized to the full run whatever size they had, so callers may pass empty
    // vectors.
    const size_t ns = static_cast<size_t>(numeroHoras_);
    directa.assign(ns, 0.0f);
    difusa.assign(ns, 0.0f);
    angulo.assign(ns, 0.0f);
    // The zone's elements are walked again for each hour, and the shared selection left by one
    // hour carries over into the next.
    for (int32_t h = 0; h < numeroHoras_; ++h) {
        const size_t i = static_cast<size_t>(h);
        SolarVentanasZonaHora(h, z, &directa[i], &difusa[i], &angulo[i]);
    }
}
