/*
 * Holds the state and services that envelope elements share, and gives neutral answers for the
 * operations a subclass leaves out. Construction reads the default values and the run parameters,
 * so both must be loaded first, and it keeps the hour count that sizes the hourly series.
 * CrearLados then allocates side codes and areas, and CrearCoeficientesPelicula counts zone sides
 * from those codes, so it has to follow once they are stored. Thermal bridges build up as
 * length-weighted terms, and their sum turns the equivalent temperatures of the two sides into
 * gains and face fluxes. Per-zone records are found through the negative zone code, while the
 * boundary store keeps two time levels for interpolation and puts its flux into cargaConduccion.
 */
#include "Elemento.h"

#include <cmath>

#include "Global1.h"
#include "Global2.h"
#include "PoliArea.h"
#include "ValoresPorDefecto.h"

namespace {

// Checks the global pointer before it is dereferenced, so a wrong start-up order gives a message
// instead of a null access. The constructor, the film arrays and the additional terms all go
// through here.
const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Los elementos necesitan el fichero de valores por defecto");
    return *gValoresPorDefecto;
}

const Global2& Parametros() {
    Global1::Comprobar(gGlobal2 != nullptr, "Los elementos necesitan los par\xE1metros del c\xE1lculo");
    return *gGlobal2;
}

}  // namespace

// ------------------------------------------------------------------ construction

Elemento::Elemento() {
    const ValoresPorDefecto& d = Defectos();
    const Global2& g = Parametros();
    numeroHoras_ = g.numeroHoras;
    // Each of the four polygons starts with one contour of zero vertices. CopiarPar relies on this
    // slot being there, since it deletes the contour in it and puts the copied one in its place.
    for (auto& p : poligonos) {
        p = std::make_unique<PoliArea>(1);
        p->contornos[0] = new PLinea(0);
    }
    absortanciaExterior = absortanciaInterior = d.ABS_CORTA;
    emisividadExterior = emisividadInterior = d.EMISIVIDAD;
    const int32_t zonas = g.numeroZonas;
    // One record per zone, both shares 0. A negative zone count is taken as none, because the cast
    // to size_t would turn it into a huge size.
    registrosZona.assign(static_cast<size_t>(zonas > 0 ? zonas : 0), std::array<float, 2>{0.0f, 0.0f});
    const size_t n = static_cast<size_t>(numeroHoras_ > 0 ? numeroHoras_ : 0);
    gananciaConduccion.assign(n, 0.0f);
    cargaConduccion.assign(n, 0.0f);
    serieTercera.assign(n, 0.0f);
}

// Defaulted here and not in the header because the header only forward-declares PoliArea, and
// unique_ptr needs the complete type to destroy it. The raw pointers estanque, torreEvaporativa
// and radiadorAire are not deleted by this destructor.
Elemento::~Elemento() = default;

// Every code starts at 0, which reads as exterior excitation 0 and not as "unset", so real codes
// must be stored before anything interprets them. Calling this again also rebuilds the additional
// terms and so drops any bridge lengths already added.
void Elemento::CrearLados(int32_t n) {
    numeroLados = n < 0 ? 0 : n;
    codigos.assign(static_cast<size_t>(numeroLados), 0);
    areas.assign(static_cast<size_t>(numeroLados), 0.0f);
    CrearTerminosAdicionales();
    // The flag is read only at this moment. Setting esTrombe after the call leaves both series
    // empty.
    if (esTrombe) {
        temperaturaSalidaTrombe.assign(static_cast<size_t>(numeroHoras_), 0.0f);
        fraccionCaudalTrombe.assign(static_cast<size_t>(numeroHoras_), 0.0f);
    }
}

// Both input arrays must hold at least n values. A negative n becomes zero sides in the first
// overload, and the loop then reads nothing.
void Elemento::CrearLados(int32_t n, const float* areasLados, const int32_t* codigosLados) {
    CrearLados(n);
    for (int32_t i = 0; i < numeroLados; ++i) {
        codigos[static_cast<size_t>(i)] = codigosLados[i];
        areas[static_cast<size_t>(i)] = areasLados[i];
    }
}

void Elemento::CrearCoeficientesPelicula() {
    const ValoresPorDefecto& d = Defectos();
    const size_t n = static_cast<size_t>(numeroHoras_);
    hcExt.assign(n, d.HCEXT);
    hrExt.assign(n, d.HREXT);
    numeroLadosZona = 0;
    // Only negative codes name a zone. With codes {4, -2} the count is 1, so hcInt and hrInt get a
    // single row: row 0 belongs to side 1. The row is the position among the zone sides, not the
    // side number.
    for (int32_t c : codigos)
        if (c < 0) ++numeroLadosZona;
    hcInt.assign(static_cast<size_t>(numeroLadosZona), std::vector<float>(n, d.HCINT));
    hrInt.assign(static_cast<size_t>(numeroLadosZona), std::vector<float>(n, d.HRINT));
}

void Elemento::LiberarLados() {
    codigos.clear();
    areas.clear();
    // The additional-term methods test this count before they read areas[0], so it has to drop to
    // 0 together with the arrays. The additional terms, zone records and hourly gains are left as
    // they are.
    numeroLados = 0;
    hcExt.clear();
    hrExt.clear();
    hcInt.clear();
    hrInt.clear();
    temperaturaSalidaTrombe.clear();
    fraccionCaudalTrombe.clear();
}

// ------------------------------------------------------------------ faces

void Elemento::CopiarPar(int32_t primero, const PoliArea& a, const PoliArea& b) {
    // Only the first contour of each polygon is used; further contours are not copied. A polygon
    // without contours gives a null pointer here, which the next check catches before it is
    // dereferenced.
    const PLinea* ca = a.numeroContornos > 0 ? a.contornos[0] : nullptr;
    const PLinea* cb = b.numeroContornos > 0 ? b.contornos[0] : nullptr;
    Global1::Comprobar(ca != nullptr && cb != nullptr, "Cara sin contorno en el elemento " + nombre);
    // Both faces of a pair have one vertex count; a pair that does not would
    // copy vertices that are not there.
    Global1::Comprobar(ca->numero == cb->numero,
                       "Las dos caras del elemento " + nombre + " tienen distinto n\xFAmero de v\xE9rtices");
    const int32_t m = ca->numero;
    numeroVertices = m;
    const PLinea* origen[2] = {ca, cb};
    for (int32_t j = 0; j < 2; ++j) {
        PoliArea& destino = *poligonos[static_cast<size_t>(primero + j)];
        auto* contorno = new PLinea(m);
        for (int32_t v = 0; v < m; ++v) {
            // Each vertex is copied into a new Point3, so the element's polygons share no points
            // with the polygons passed in.
            const Point3* p = origen[j]->vertices[static_cast<size_t>(v)];
            Global1::Comprobar(p != nullptr, "V\xE9rtice sin definir en el elemento " + nombre);
            contorno->vertices[static_cast<size_t>(v)] = new Point3(p->x, p->y, p->z);
        }
        // The slot is a raw pointer, so the contour it holds, either the constructor's empty one
        // or an earlier copy, must be deleted before it is replaced. Inicializar comes last
        // because the vertices have to be in place by then.
        delete destino.contornos[0];
        destino.contornos[0] = contorno;
        destino.Inicializar();
    }
}

void Elemento::CopiarPoligonosCara1(const PoliArea& a, const PoliArea& b) { CopiarPar(0, a, b); }

void Elemento::CopiarPoligonosCara2(const PoliArea& a, const PoliArea& b) { CopiarPar(2, a, b); }

void Elemento::OrientacionNormal(float nx, float ny, float nz, float& inclinacion, float& azimut) {
    const double r = std::sqrt(static_cast<double>(nx) * nx + static_cast<double>(ny) * ny);
    double t;
    // A normal with almost no vertical part is set to exactly 90 degrees, which also keeps the
    // division by nz below away from zero.
    if (std::fabs(nz) < 1e-5)
        t = 90.0;
    else if (std::fabs(r) < 1e-5)
        t = nz <= 0.0f ? 180.0 : 0.0;
    else {
        // For a downward normal r / nz is negative and so is the arctangent; adding 180 moves it
        // into the range from 90 to 180. For (0.6, 0, -0.8), r is 0.6, the arctangent of -0.75 is
        // about -36.9 degrees and the tilt comes out as 143.1.
        t = std::atan(r / nz) / 0.017453292;
        if (nz < 0.0f) t += 180.0;
    }
    if (t < 0.0) t += 360.0;
    double a;
    // A horizontal surface has no compass direction: azimuth 0.
    if (r < 1e-5)
        a = 0.0;
    else if (std::fabs(ny) < 1e-5)
        a = nx <= 0.0f ? 270.0 : 90.0;
    else if (std::fabs(nx) < 1e-5)
        a = ny <= 0.0f ? 180.0 : 0.0;
    else {
        // The quotient is x over y, not y over x, because the angle is measured clockwise from
        // north. The arctangent alone cannot tell opposite quadrants apart, so the sign of ny
        // decides whether 180 is added: (0.5, -0.5) gives -45 + 180 = 135, south-east.
        a = std::atan(static_cast<double>(nx) / ny) / 0.017453292;
        if (ny < 0.0f) a += 180.0;
    }
    // Only north-west normals are still negative at this point: (-0.5, 0.5) gives -45, which
    // becomes 315.
    if (a < 0.0) a += 360.0;
    inclinacion = static_cast<float>(t);
    azimut = static_cast<float>(a);
}

// Depends on polygon 0, so CopiarPoligonosCara1 must run first; until then that polygon has only
// an empty contour.
void Elemento::Orientacion(float& inclinacion, float& azimut) const {
    Vector3 n;
    poligonos[0]->Normal(n);
    OrientacionNormal(n.x, n.y, n.z, inclinacion, azimut);
}

// ------------------------------------------------------------------ per-zone records

// These run for every element in every hour of the surface methods: the
// messages are only put together when a check fails.
size_t Elemento::Registro(int32_t codigo) const {
    // Turns the zone code back into an index: -1 gives record 0 and -3 gives record 2. An exterior
    // code, 0 or more, gives a negative index and is refused below.
    const int32_t r = -codigo - 1;
    if (r < 0 || static_cast<size_t>(r) >= registrosZona.size())
        Global1::Comprobar(false, "C\xF3" "digo de zona " + std::to_string(codigo) +
                                      " fuera de rango en el elemento " + nombre);
    return static_cast<size_t>(r);
}

// Replaces the stored share and does not add to it. An element between two different zones keeps
// one record for each, selected by the code; if both sides carry the same code they share one
// record.
void Elemento::PonerDistribucionSolar(int32_t codigo, int32_t i, float valor) {
    if (i != 0 && i != 1) Global1::Comprobar(false, "Valor de reparto fuera de rango en el elemento " + nombre);
    registrosZona[Registro(codigo)][static_cast<size_t>(i)] = valor;
}

void Elemento::DistribucionSolar(int32_t codigo, int32_t i, float* salida) const {
    if (i != 0 && i != 1) Global1::Comprobar(false, "Valor de reparto fuera de rango en el elemento " + nombre);
    *salida = registrosZona[Registro(codigo)][static_cast<size_t>(i)];
}

// ------------------------------------------------------------------ additional terms

void Elemento::CrearTerminosAdicionales() {
    const ValoresPorDefecto& d = Defectos();
    const int32_t tipos = static_cast<int32_t>(d.puentesTermicos.size());
    // One more term than there are bridge types: with 5 types, terms 0 to 4 follow the defaults
    // and term 5 collects the rest.
    numeroTerminos = tipos + 1;
    coeficientesTermino.assign(static_cast<size_t>(numeroTerminos), 0.0f);
    segundosTermino.assign(static_cast<size_t>(numeroTerminos), 1.0f);
    // Weights are lengths and start at 0, so the default coefficients loaded below add nothing to
    // the sum until a bridge is added.
    pesosTermino.assign(static_cast<size_t>(numeroTerminos), 0.0f);
    for (int32_t i = 0; i < tipos; ++i) {
        coeficientesTermino[static_cast<size_t>(i)] = d.puentesTermicos[static_cast<size_t>(i)].TTL;
        segundosTermino[static_cast<size_t>(i)] = d.puentesTermicos[static_cast<size_t>(i)].FRSI;
    }
    const size_t n = static_cast<size_t>(numeroHoras_);
    gananciaAdicional.assign(n, 0.0f);
    cargaAdicional.assign(n, 0.0f);
}

void Elemento::AnadirPuenteTermico(int32_t i, float psi, float segundo, float longitud, float factor) {
    const int32_t tipos = numeroTerminos - 1;
    if (i >= 0 && i < tipos) {
        const size_t k = static_cast<size_t>(i);
        // Keeps the coefficient as a length-weighted mean, so coefficient × weight stays the total
        // in W/K. With factor 1, a psi of 0.5 over 4 m stores 0.5; adding 0.2 over 6 m gives 1.2 +
        // 2.0 = 3.2, divided by 10 m, so 0.32. The old weight is needed here, which is why the
        // length is added only afterwards.
        float c = psi * factor * longitud + coeficientesTermino[k] * pesosTermino[k];
        pesosTermino[k] += longitud;
        // With a total length of 0 the division is skipped. A first bridge of length 0 therefore
        // stores a coefficient of 0 over the default one.
        if (pesosTermino[k] != 0.0f) c /= pesosTermino[k];
        coeficientesTermino[k] = c;
        // The second value is not averaged: the last bridge added to a type sets it.
        segundosTermino[k] = segundo;
    } else if (numeroTerminos > 0) {
        // What fits no type only lengthens the last term, whose coefficient stays 0.
        pesosTermino[static_cast<size_t>(numeroTerminos - 1)] += longitud;
    }
}

// Scales the length, not the coefficient, so the term's part of the sum changes in proportion and
// later additions are averaged against the scaled length. The last, collecting term is accepted
// too.
void Elemento::EscalarPuenteTermico(int32_t i, float factor) {
    Global1::Comprobar(i >= 0 && i < numeroTerminos,
                       "Puente t\xE9rmico " + std::to_string(i) + " fuera de rango en el elemento " + nombre);
    pesosTermino[static_cast<size_t>(i)] *= factor;
}

float Elemento::SumaTerminosAdicionales() const {
    float s = 0.0f;
    for (int32_t i = 0; i < numeroTerminos; ++i)
        s += coeficientesTermino[static_cast<size_t>(i)] * pesosTermino[static_cast<size_t>(i)];
    return s;
}

float Elemento::TemperaturaEquivalente(float s1, float s2, float aire, float radiante, float hc, float hr,
                                       float alfa) {
    // The two films must not add up to 0, since everything is divided by their sum. Example: solar
    // 300 + 100 with absorptance 0.6, air at 10, radiant at 5, hc 15 and hr 5 give 240 / 20 = 12
    // plus (25 + 150) / 20 = 8.75, so 20.75 °C.
    const float h = hc + hr;
    return (s1 + s2) * alfa / h + (hr * radiante + hc * aire) / h;
}

void Elemento::GananciaTerminosAdicionales(int32_t n, int32_t, const ConjuntoExcitacion& a,
                                           const ConjuntoExcitacion& b) {
    const float s = SumaTerminosAdicionales();
    // areas is empty until CrearLados has run, so the side count is tested before the first area
    // is read.
    const float a0 = numeroLados > 0 ? areas[0] : 0.0f;
    // Limits the hours to the allocated series, so a larger n cannot write past its end. The
    // excitation series of both sides must still cover the hours that remain.
    n = std::min<int32_t>(n, static_cast<int32_t>(gananciaAdicional.size()));
    for (int32_t h = 0; h < n; ++h) {
        // An element without bridges, or without area to spread them on, gains nothing.
        if (s == 0.0f || a0 <= 0.0f) {
            gananciaAdicional[static_cast<size_t>(h)] = 0.0f;
            continue;
        }
        // Side a always takes the absorptance of face 0 and side b that of face 1, so the caller
        // must pass the excitations in side order whatever zone is asking.
        const float ta = TemperaturaEquivalente(a.directa[h], a.difusa[h], a.aire[h], a.radiante[h], a.hc[h], a.hr[h],
                                                AbsortanciaCara(0));
        const float tb = TemperaturaEquivalente(b.directa[h], b.difusa[h], b.aire[h], b.radiante[h], b.hc[h], b.hr[h],
                                                AbsortanciaCara(1));
        // Positive when side a is the warmer one. With a sum of 3.2 W/K, 10 m² and 20 degrees
        // between the sides, the gain is 6.4 W/m².
        gananciaAdicional[static_cast<size_t>(h)] = (ta - tb) * s / a0;
    }
}

void Elemento::GananciaTerminosAdicionalesHora(int32_t hora, int32_t, float s1a, float s2a, float, float airea,
                                               float radiantea, float hca, float hra, float s1b, float s2b, float,
                                               float aireb, float radianteb, float hcb, float hrb) {
    // An hour outside the series is ignored without a message. For a valid hour the formula is
    // that of GananciaTerminosAdicionales, with the values passed one by one.
    if (hora < 0 || static_cast<size_t>(hora) >= gananciaAdicional.size()) return;
    const float s = SumaTerminosAdicionales();
    const float a0 = numeroLados > 0 ? areas[0] : 0.0f;
    if (s == 0.0f || a0 <= 0.0f) {
        gananciaAdicional[static_cast<size_t>(hora)] = 0.0f;
        return;
    }
    const float ta = TemperaturaEquivalente(s1a, s2a, airea, radiantea, hca, hra, AbsortanciaCara(0));
    const float tb = TemperaturaEquivalente(s1b, s2b, aireb, radianteb, hcb, hrb, AbsortanciaCara(1));
    gananciaAdicional[static_cast<size_t>(hora)] = (ta - tb) * s / a0;
}

void Elemento::FlujoTerminosAdicionales(int32_t n, int32_t, const ConjuntoExcitacion& a,
                                        const ConjuntoExcitacion& b, float* flujoA, float* flujoB) const {
    const float a0 = numeroLados > 0 ? areas[0] : 0.0f;
    if (a0 <= 0.0f) {
        // Without area both series are overwritten with 0, whereas an element that has area but no
        // bridge flow returns below with the series as the caller left them.
        for (int32_t h = 0; h < n; ++h) flujoA[h] = flujoB[h] = 0.0f;
        return;
    }
    const float s = SumaTerminosAdicionales();
    if (s == 0.0f) return;
    // The fluxes are caller-owned and n is not limited here, so both must hold at least n values,
    // already filled with the conduction part that this loop corrects.
    for (int32_t h = 0; h < n; ++h) {
        const float ta = TemperaturaEquivalente(a.directa[h], a.difusa[h], a.aire[h], a.radiante[h], a.hc[h], a.hr[h],
                                                AbsortanciaCara(0));
        const float tb = TemperaturaEquivalente(b.directa[h], b.difusa[h], b.aire[h], b.radiante[h], b.hc[h], b.hr[h],
                                                AbsortanciaCara(1));
        // The same amount is taken from side A and given to side B, so the bridges move heat
        // between the faces without changing their sum.
        const float q = (ta - tb) / a0 * s;
        flujoA[h] -= q;
        flujoB[h] += q;
    }
}

// ------------------------------------------------------------------ boundary store

void Elemento::GuardarContorno(int32_t nivel, int32_t modo, int32_t hora, const float* p, float x) {
    // A negative mode does nothing. Mode 0 stores the values of the level and starts the hour's
    // flux; any other mode does not read p and only adds to that flux, so it needs an earlier mode
    // 0 call for the same level.
    if (modo < 0) return;
    Global1::Comprobar(nivel == 0 || nivel == 1, "Nivel del contorno fuera de rango en el elemento " + nombre);
    std::array<float, kValoresContorno>& b = contorno[static_cast<size_t>(nivel)];
    // The hour guards only the flux. In mode 0 the boundary values are stored even when the hour
    // lies outside the series.
    const bool horaValida = hora >= 0 && static_cast<size_t>(hora) < cargaConduccion.size();
    if (modo == 0) {
        for (int j = 0; j <= 10; ++j) b[static_cast<size_t>(j)] = p[j];
        for (int j = 12; j <= 16; ++j) b[static_cast<size_t>(j - 1)] = p[j];
        // Uses b[11] and b[3] just stored, so it must follow both loops. With p[12] = 21, p[3] = 8
        // and x = 23 the hour starts at 16; a later call in another mode with x = 22 adds 8 and
        // makes it 24.
        if (horaValida) cargaConduccion[static_cast<size_t>(hora)] = (x - b[11]) * b[3];
    } else if (horaValida) {
        cargaConduccion[static_cast<size_t>(hora)] += (x - b[11]) * b[3];
    }
}

// f = 0 returns level 0 and f = 1 returns level 1; values outside that range extrapolate. With 8
// and 10 stored, f = 0.25 gives 8.5. The output must have room for kValoresContorno values, in the
// order of the store and not of the p array.
void Elemento::InterpolarContorno(float f, float* salida) const {
    for (int j = 0; j < kValoresContorno; ++j)
        salida[j] = contorno[1][static_cast<size_t>(j)] * f + (1.0f - f) * contorno[0][static_cast<size_t>(j)];
}

// Interpolates only value 3, the factor that GuardarContorno applies to the temperature
// difference, without needing a full output array.
float Elemento::InterpolarValorContorno(float f) const { return contorno[1][3] * f + (1.0f - f) * contorno[0][3]; }

// ------------------------------------------------------------------ base bodies of the slots

float Elemento::CoeficienteSuperficieInterior(float, float, float, float) { return 0.0f; }
float Elemento::FactorTemperaturaMedia(float, float, float, float) { return 0.0f; }
float Elemento::TerminoIndependienteSuperficie(int32_t, int32_t, float, float, float, float, float, float, float,
                                               float, float, float, float, float, float, float, float, uint8_t) {
    return 0.0f;
}
float Elemento::TemperaturaSuperficieInterior(int32_t, int32_t, float, float, float, float, float, float, float,
                                              float, float, float, float, float, float, float, float, uint8_t) {
    return 0.0f;
}
// The empty bodies that follow do not write to their output pointers, so a caller that may reach
// one must set its variables beforehand or it will read whatever they held.
void Elemento::GananciasVentanaHora(int32_t, int32_t, float*, float*, float*, float*, float*, float*) {}
void Elemento::GananciasHorarias(int32_t, int32_t, float*, float*, float*, float*) {}
void Elemento::FijarExcitacionExterior(int32_t) {}
void Elemento::ExcitacionSolar(int32_t, int32_t, float*, float*, float*) {}
void Elemento::TemperaturasContorno(int32_t, int32_t, float*, float*) {}
void Elemento::CoeficientesPelicula(int32_t, int32_t, float*, float*, float*, float*, float*, float*, float, float,
                                    float, float, float, float, uint8_t) {}
void Elemento::AnadirArea(float) {}
void Elemento::TemperaturasSuperficiales(float, float, float, float, float, float, float, float, float, float, float,
                                         float, float, float, float, float, float, float*, float*) {}
void Elemento::RespuestaUnitaria(int32_t, float*) {}
void Elemento::RespuestaPermanenteRAWF(int32_t, int32_t) {}
void Elemento::RespuestaHoraria(int32_t, float*, float*, float*, uint8_t) {}
void Elemento::PasoHorarioTrombe(int32_t, float*, float) {}
void Elemento::ControlCanalTrombe(int32_t, uint8_t, float, float) {}
void Elemento::GananciaHoraTrombe(int32_t, float*, float, float) {}
float Elemento::CoeficienteInfiltracion() { return 0.0f; }
void Elemento::MasaSuperficial(float*) {}
void Elemento::FactorSolarVerano(float*) {}
void Elemento::FactorSolar(float*) {}
void Elemento::TransmitanciaSolar(float*) {}
void Elemento::AbsortanciaExterior(float*) {}
void Elemento::AbsortanciaInterior(float*) {}
void Elemento::ValorAuxiliar(int32_t, float*) {}
void Elemento::ConductanciaArea(float*) {}
void Elemento::TransmitanciaArea(float*, float, float) {}
void Elemento::TransmitanciaAreaConstructiva(float*, float, float) {}
void Elemento::CorreccionAislamientoPerimetral(float*, float, float, float, float) {}
void Elemento::PonderarGanancias(int32_t, int32_t, float*, int32_t, float*, float, int32_t, float*, int32_t, float*,
                                 float, float, uint8_t, int32_t) {}
void Elemento::PonderarGananciasHorario(int32_t, int32_t, float*, int32_t, float**, float, int32_t, float*, int32_t,
                                        float**, float, float, uint8_t, int32_t) {}
void Elemento::CargaTotalHoraria(int32_t, float*, int32_t) {}
void Elemento::ComprobarCondensacionSuperficial(float, float, float) {}
void Elemento::ComprobarCondensacionVentana() {}
void Elemento::ComprobarCondensacionIntersticialTrombe(float, float, float, float*, float*, float*, float*) {}
void Elemento::ComprobarCondensacionIntersticial(float, float, float, float*, float*, float*, float*) {}
void Elemento::Reservado38() {}
void Elemento::IniciarHistoria(float, float) {}
void Elemento::LiberarHistoria() {}
void Elemento::TerminosHistoria(float*, float*, float*, float*, float*) {}
void Elemento::BalanceVentanaInstante(float*, float*, float) {}
void Elemento::DFCoeficientePropio1(float*) {}
void Elemento::DFCoeficientePropio2(float*) {}
void Elemento::DFCoeficienteCruzado(float*) {}
void Elemento::DFTerminoHistoria1(float*) {}
void Elemento::DFTerminoHistoria2(float*) {}
void Elemento::AvanzarHistoria(float, float) {}
void Elemento::AvanzarHistoriaInversa(float, float) {}
void Elemento::TerminosHistoriaInversa(float*, float*, float*, float*, float*) {}
float Elemento::TemperaturaSuperficieOpuesta(float, float, float, float) { return 0.0f; }
void Elemento::DFNumeroNodos(int32_t*) {}
void Elemento::GananciaSolarTransmitida(float*) {}
// ElementoND declares this, FlujoHistoria and the three water queries pure again, so a multi-node
// class cannot fall back on these zeros. CalcularPaso, ActualizarHistoriaNodos and
// PonerTemperaturaAgua may stay empty there.
float Elemento::CoeficienteFlujo(int32_t, int32_t) { return 0.0f; }
float Elemento::FlujoHistoria(int32_t) { return 0.0f; }
void Elemento::CalcularPaso(int32_t, float, float) {}
void Elemento::ActualizarHistoriaNodos(int32_t) {}
float Elemento::CaudalAgua() { return 0.0f; }
float Elemento::TemperaturaAguaSalida() { return 0.0f; }
// This 0 does not mean "no feeding element": CoolPanel's own index starts at -1. The answer
// carries meaning only from a class that overrides it.
int32_t Elemento::ElementoAlimentacion() { return 0; }
void Elemento::PonerTemperaturaAgua(float) {}
void Elemento::ModeloCoeficientePropio1(int32_t, float*) {}
void Elemento::ModeloCoeficientePropio2(int32_t, float*) {}
void Elemento::ModeloCoeficienteCruzado(int32_t, float*) {}
void Elemento::ModeloTerminoHistoria1(int32_t, float*) {}
void Elemento::ModeloTerminoHistoria2(int32_t, float*) {}
void Elemento::ModeloPaso(int32_t, float, float) {}
void Elemento::ModeloNumeroNodos(int32_t, int32_t*) {}
void Elemento::ModeloCoeficientes(int32_t, float*, float*, float*, float*, float*) {}
// Unlike the other base bodies with an output pointer, this one writes to it, so the pointer must
// be valid and the caller's earlier value is lost.
void Elemento::ValorCapa(int32_t, float* salida) { *salida = 0.0f; }
void Elemento::EscribirPerfil() {}
void Elemento::AnadirPerimetro(float) {}
void Elemento::RecalcularTransmitancia() {}
// The number is discarded here and Numero answers 0, so a class that has to remember its number
// must override both, as CoolPanel does.
void Elemento::PonerNumero(int32_t) {}
int32_t Elemento::Numero() { return 0; }
void Elemento::CalcularOctante() {}
// From here on the neutral answer is 1 and not 0, since a shading factor of 0 would mean complete
// shade for an element that computes none.
float Elemento::FactorSombraCorrelacion(float) { return 1.0f; }
float Elemento::FactorSombraPonderado1(const float*, const float*, const float (*)[12], const float (*)[12]) {
    return 1.0f;
}
float Elemento::FactorSombraTabulado1(const float*, const float*, const float (*)[12], const float (*)[12]) {
    return 1.0f;
}
float Elemento::FactorSombraPonderado2(const float*, const float*, const float (*)[12], const float (*)[12]) {
    return 1.0f;
}
float Elemento::FactorSombraTabulado2(const float*, const float*, const float (*)[12], const float (*)[12]) {
    return 1.0f;
}
float Elemento::SombraVoladizoMedia(const float*, const float*, const float*, const float*) { return 1.0f; }
float Elemento::SombraVoladizoPunto(float, float, float) { return 1.0f; }
float Elemento::SombraObstaculo1Media(const float*, const float*) { return 1.0f; }
float Elemento::SombraObstaculo1Punto(float) { return 1.0f; }
float Elemento::SombraObstaculo2Media(const float*, const float*) { return 1.0f; }
float Elemento::SombraObstaculo2Punto(float) { return 1.0f; }
float Elemento::SombraHorizonteMedia(const float*, const float*) { return 1.0f; }
float Elemento::SombraHorizontePunto(float) { return 1.0f; }
float Elemento::SombraObstaculo3Media(const float*, const float*) { return 1.0f; }
float Elemento::SombraObstaculo3Punto(float) { return 1.0f; }
