/*
 * Computes a row of thermal and solar data for each building element, adds mean window shading
 * factors by zone, orientation and month when a horizon is in use, and writes the rows and the
 * zones to a text file. CrearTablaDelCalculo drives it: it fills the table with or without
 * shading, then writes it. Row i of filas belongs to element i of the building, while the zone
 * arrays are indexed from 1, zone code -n being row n. The shading step also stores tilt and
 * sector in the elements themselves, and it needs the filled rows and the mean solar factor first.
 */
#include "TablaElementos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "CondicionesOperacionales.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Excitacion.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "Meteo.h"
#include "NombresDelCaso.h"
#include "Directorios.h"
#include "PoliArea.h"
#include "ValoresPorDefecto.h"
#include "Ventana.h"
#include "Zona.h"

TablaElementos* gTablaElementos = nullptr;

namespace {

const Edificio& ElEdificio() {
    Global1::Comprobar(gEdificio != nullptr, "La tabla de elementos necesita el edificio");
    return *gEdificio;
}

// "%f" with '.' whatever the locale.
std::string F(float v) {
    // The largest float has 39 digits before the point, so sign, point and six decimals make 47
    // characters at most. to_chars writes no terminator, hence the end taken from r.ptr.
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, static_cast<double>(v), std::chars_format::fixed, 6);
    return std::string(b, r.ptr);
}

void Acotar01(float& v) { Global1::Acotar(v, 0.0f, 1.0f); }

}  // namespace

TablaElementos::TablaElementos() {
    const Edificio& b = ElEdificio();
    Dimensionar(b.numeroZonas);
    numeroElementos = b.NumeroElementos();
    filas.assign(static_cast<size_t>(numeroElementos), Fila());
}

// Sizes the zone arrays without needing the building; filas stays empty until Rellenar.
TablaElementos::TablaElementos(int32_t numeroZonas) { Dimensionar(numeroZonas); }

// One row more than there are zones, so that zone numbers index directly: 3 zones give rows 0 to
// 3, with row 0 spare. A negative count is taken as 0. All factors go back to zero and the filled
// marks are cleared.
void TablaElementos::Dimensionar(int32_t n) {
    numeroZonas = n < 0 ? 0 : n;
    const size_t filasZona = static_cast<size_t>(numeroZonas) + 1;
    Mensual ceroMensual{};
    PorOrientacion cero{};
    factorMensual1.assign(filasZona, ceroMensual);
    factorMensual2.assign(filasZona, ceroMensual);
    factorObstaculo3.assign(filasZona, cero);
    relacionObstaculo2.assign(filasZona, cero);
    factorHorizonte.assign(filasZona, cero);
    relacionObstaculo1.assign(filasZona, cero);
    conFactoresSombra = false;
    filasConFactores.assign(filasZona, 0);
}

bool TablaElementos::ZonaHabitable(int32_t codigo) const {
    // Zone index i has the code -(i + 1), so -3 means index 2. Without a building or a zone object
    // the answer is habitable, which keeps the element in the table.
    const Zona* z = gEdificio ? gEdificio->ZonaIndice(-codigo - 1) : nullptr;
    return z == nullptr || z->habitable;
}

// ------------------------------------------------------------------ columns

void TablaElementos::Orientacion(const Elemento& e, float& tilt, float& azimut) {
    // An element without a polygon or a normal counts as vertical and facing +y.
    tilt = 90.0f;
    azimut = 0.0f;
    const PoliArea* p = e.poligonos[0].get();
    if (!p || !p->normal) return;
    Vector3 n;
    p->Normal(n);
    const double nx = n.x, ny = n.y, nz = n.z;
    const double h = std::sqrt(nx * nx + ny * ny);
    double t;
    // Tilt is the angle between the normal and the upward vertical. Nearly level normals are set
    // to 90 here to avoid dividing by almost zero below. A vertical normal gives 180 only if it
    // points down and the element is also marked haciaAbajo or ubicacionSuelo; otherwise it gives
    // 0.
    if (std::fabs(nz) < 1e-5)
        t = 90.0;
    else if (h < 1e-5)
        t = (nz < 0.0 && (e.haciaAbajo || e.ubicacionSuelo)) ? 180.0 : 0.0;
    else {
        // For a normal that points down the arctangent is negative and needs half a turn: (1, 0,
        // -1) gives -45, then 135.
        t = std::atan(h / nz) * 180.0 / M_PI;
        if (nz < 0.0) t += 180.0;
    }
    if (t < 0.0) t += 360.0;
    double a;
    // Azimuth goes clockwise from +y, with +x at 90. A vertical normal has nx and ny both 0 and
    // stops at this first test, so horizontal elements get 270.
    if (std::fabs(ny) < 1e-5)
        a = nx > 0.0 ? 90.0 : 270.0;
    else if (std::fabs(nx) < 1e-5)
        a = ny > 0.0 ? 0.0 : 180.0;
    else {
        // The arctangent covers half a turn only; the sign of ny supplies the other half. (1, -1)
        // gives -45, then 135, and (-1, 1) gives -45, then 315 through the correction below.
        a = std::atan(nx / ny) * 180.0 / M_PI;
        if (ny < 0.0) a += 180.0;
    }
    if (a < 0.0) a += 360.0;
    tilt = static_cast<float>(t);
    azimut = static_cast<float>(a);
}

// Works once per table: later calls return at once, so changes made to the elements after the
// first call do not reach the rows.
void TablaElementos::Rellenar() {
    if (rellenada) return;
    rellenada = true;
    const Edificio& b = ElEdificio();
    Global1::Comprobar(gValoresPorDefecto != nullptr, "La tabla de elementos necesita los valores por defecto");
    const ValoresPorDefecto& d = *gValoresPorDefecto;
    const float hExt = d.HCEXT + d.HREXT, hInt = d.HCINT + d.HRINT;
    numeroElementos = b.NumeroElementos();
    filas.assign(static_cast<size_t>(numeroElementos), Fila());
    // Asks the excitation if there is one. Otherwise it looks for the first non-negative code
    // among the window ids, and an element with zones on both sides is no window.
    auto esVentana = [&](int32_t c0, int32_t c1) {
        if (gExcitacion) return gExcitacion->EsVentanaElemento(c0, c1);
        if (c0 < 0 && c1 < 0) return false;
        const int32_t s = c0 >= 0 ? c0 : c1;
        return std::find(b.idsVentanas.begin(), b.idsVentanas.end(), s) != b.idsVentanas.end();
    };
    for (int32_t i = 0; i < numeroElementos; ++i) {
        Elemento& e = *b.elementos[static_cast<size_t>(i)];
        Fila& f = filas[static_cast<size_t>(i)];
        f.nombre = e.nombre;
        f.A = e.numeroLados > 0 ? e.Area(0) : 0.0f;
        // Negative codes are zones and the others surface numbers; a side that does not exist is
        // also written as 0.
        f.codigo0 = e.numeroLados > 0 ? e.Codigo(0) : 0;
        f.codigo1 = e.numeroLados > 1 ? e.Codigo(1) : 0;
        const bool interior = f.codigo0 < 0 && f.codigo1 < 0;
        if (f.A > 0.0f) {
            float ua = 0.0f;
            // The result is U times area, hence the division. A partition between zones takes the
            // indoor coefficient on both faces, any other element the outdoor one on the first.
            // Elements without area skip this and get U = 0.
            e.TransmitanciaAreaConstructiva(&ua, interior ? hInt : hExt, hInt);
            f.U = ua / f.A;
        } else {
            f.A = 0.0f;
            f.U = 0.0f;
        }
        Orientacion(e, f.tilt, f.angNorte);

        // Type codes: 1 window, 2 opaque door, -2 medianera, -3 ground, -4 upright partition
        // between zones, -5 flat or sloping one, 0 the rest. The later tests overwrite the earlier
        // ones, so their order decides. A partition tilted 60 gets -5 and one tilted 90 gets -4.
        f.tipo = esVentana(f.codigo0, f.codigo1) ? 1 : 0;
        if (f.tipo == 1) {
            if (e.EsTipo(Elemento::kTipoPuertaOpaca)) f.tipo = 2;
        } else {
            if (e.EsSubtipo(Elemento::kSubtipoMedianera))
                f.tipo = -2;
            else if (e.EsTipo(Elemento::kTipoTerreno))
                f.tipo = -3;
            else if (interior)
                f.tipo = (f.tilt <= 60.0f || f.tilt >= 150.0f) ? -5 : -4;
            // A partition that touches a zone that is not habitable goes back to 0, even if it was
            // -2 or -3. The window and door tests come after it so that they still win.
            if (interior && (!ZonaHabitable(f.codigo0) || !ZonaHabitable(f.codigo1))) f.tipo = 0;
            if (e.EsTipo(Elemento::kTipoVentana)) f.tipo = 1;
            if (e.EsTipo(Elemento::kTipoPuertaOpaca)) f.tipo = 2;
        }
        e.MasaSuperficial(&f.p);
        e.FactorSolar(&f.f);
        e.FactorSolarVerano(&f.fv);
        // For windows and doors the column p carries the infiltration coefficient in place of the
        // surface mass, so its reader must look at the type first.
        if (f.tipo == 1 || f.tipo == 2) f.p = e.CoeficienteInfiltracion();
    }
}

void TablaElementos::CambiarExtension(std::string& ruta) {
    Global1::CambiarExtension(ruta, nombres_caso::kTablas);
}

// The caller's ruta comes back with the table's extension.
void TablaElementos::Escribir(std::string& ruta) {
    Rellenar();
    const Edificio& b = ElEdificio();
    // Leaves out an element whose single zone side belongs to a zone that is not habitable.
    // Elements between two zones stay whatever those zones are, and so do elements without a zone
    // side.
    auto listado = [&](const Fila& f) {
        const bool n0 = f.codigo0 < 0, n1 = f.codigo1 < 0;
        if (n0 && n1) return true;
        if (n0) return ZonaHabitable(f.codigo0);
        if (n1) return ZonaHabitable(f.codigo1);
        return true;
    };
    // The count stands ahead of the rows, so they are counted first; both loops must use the same
    // test or the count will not match.
    int32_t n = 0;
    for (const Fila& f : filas)
        if (listado(f)) ++n;
    CambiarExtension(ruta);
    // Written a block at a time: no row is left out, however many elements
    // the building has.
    FicheroBloques salida(ruta);
    salida.EscribirLinea("Nombre");
    salida.EscribirLinea(" A U p f fv angNorte tilt tipo codigo0 codigo1");
    salida.EscribirLinea(std::to_string(n) + " " + std::to_string(numeroZonas));
    for (const Fila& f : filas) {
        if (!listado(f)) continue;
        salida.EscribirLinea(f.nombre);
        salida.EscribirLinea(" " + F(f.A) + " " + F(f.U) + " " + F(f.p) + " " + F(f.f) + " " + F(f.fv) + " " +
                             F(f.angNorte) + " " + F(f.tilt) + " " + std::to_string(f.tipo) + " " +
                             std::to_string(f.codigo0) + " " + std::to_string(f.codigo1));
    }
    // Zones with a mark or without an object are skipped, so there can be fewer zone lines than
    // the numeroZonas written in the third line.
    for (size_t i = 0; i < b.zonas.size() && static_cast<int32_t>(i) < b.numeroZonasReal; ++i) {
        if (i < b.marcasMultiplicado.size() && b.marcasMultiplicado[i] != 0) continue;
        const Zona* z = b.zonas[i];
        if (!z) continue;
        const float ganancia = z->condicionesOperacionales ? z->condicionesOperacionales->gananciaMedia : 0.0f;
        salida.EscribirLinea(z->nombre);
        salida.EscribirLinea(" " + std::to_string(z->numero) + (z->habitable ? " 1 " : " 0 ") + F(z->area) + " " +
                             F(ganancia));
    }
    salida.Cerrar();
}

// ------------------------------------------------------------------ shading factors

float TablaElementos::DeclinacionMes(int32_t mes) {
    // Day of the year near the middle of each month, with mes from 0 to 11. June (5) has day 166,
    // so the sine of 443.8° is 0.994 and the declination 23.3 degrees; January gives -21.3.
    static const int kDia[12] = {15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};
    return 23.45f * std::sin(2.0f * 3.141592654f * (284.0f + kDia[mes]) / 365.0f);
}

// Adds up the length of a zone's thermal bridges by type and turns the ttl into a mean weighted by
// length: 4 m at 0.5 and 6 m at 1.0 give 10 m at 0.8. The sums start from what the row holds, so
// each row must be filled only once.
void TablaElementos::PuentesTermicosZona(int32_t fila) {
    const Edificio& b = ElEdificio();
    const size_t tipos = gValoresPorDefecto ? gValoresPorDefecto->puentesTermicos.size() : 0;
    if (longitudPuentesZona.size() != static_cast<size_t>(NumeroFilas())) {
        longitudPuentesZona.assign(static_cast<size_t>(NumeroFilas()), std::vector<float>(tipos + 1, 0.0f));
        ttlPuentesZona.assign(static_cast<size_t>(NumeroFilas()), std::vector<float>(tipos + 1, 0.0f));
    }
    std::vector<float>& l = longitudPuentesZona[static_cast<size_t>(fila)];
    std::vector<float>& t = ttlPuentesZona[static_cast<size_t>(fila)];
    for (const auto& c : b.contornos) {
        // A contour counts only for the first zone in its list, so one shared by two zones is not
        // added twice.
        if (c->zonas.empty() || c->zonas[0] != fila - 1) continue;
        // Contours without a type (negative) go to the extra last column.
        const size_t k = c->tipoPuente < 0 ? tipos : static_cast<size_t>(c->tipoPuente);
        l[k] += c->Longitud();
        t[k] += c->Longitud() * c->ttl;
    }
    for (size_t k = 0; k < l.size(); ++k)
        if (l[k] > 0.0f) t[k] /= l[k];
}

void TablaElementos::RellenarConSombras(const TablaOctantes& V, const TablaOctantes& W) {
    // The types, areas and solar factors of the rows are used all through this method, so they
    // must exist first.
    Rellenar();
    const Edificio& ed = ElEdificio();
    // Every element's tilt and sector, which the excitation reads from now
    // on, also when no zone row is filled (no habitable zone).
    for (Elemento* e : ed.elementos) {
        float tilt = 0, azimut = 0;
        Orientacion(*e, tilt, azimut);
        e->inclinacionExcitacion = tilt;
        e->sectorExcitacion = static_cast<int32_t>(Global2::SectorViento(tilt, azimut));
    }

    // Mean solar factor of the windows and doors of habitable, conditioned zones.
    float suma = 0.0f, area = 0.0f;
    for (size_t z = 0; z < ed.zonas.size(); ++z) {
        const Zona* zona = ed.zonas[z];
        if (!zona || !zona->habitable || !zona->acondicionada) continue;
        const int32_t codigo = -static_cast<int32_t>(z + 1);
        // A zone's multiplier weights its windows: 10 m² at 0.6 counted once and 5 m² at 0.3
        // counted twice give (6 + 3) / (10 + 10) = 0.45.
        const float m = z < ed.multiplicadores.size() ? ed.multiplicadores[z] : 1.0f;
        for (const Fila& f : filas) {
            if (f.tipo != 1 && f.tipo != 2) continue;
            // An element with an outer side counts for the zone on its other side. One between two
            // zones counts only when the neighbour is not habitable, so windows between habitable
            // zones stay out of the mean.
            const bool exterior = f.codigo0 >= 0 || f.codigo1 >= 0;
            const int32_t negativo = f.codigo0 < 0 ? f.codigo0 : f.codigo1;
            bool limita = false;
            if (exterior)
                limita = negativo == codigo;
            else if (f.codigo0 == codigo || f.codigo1 == codigo) {
                const int32_t otro = f.codigo0 == codigo ? f.codigo1 : f.codigo0;
                limita = !ZonaHabitable(otro);
            }
            if (!limita) continue;
            suma += m * f.f * f.A;
            area += m * f.A;
        }
    }
    factorSolarMedio = area > 0.0f ? suma / area : 0.0f;

    for (int32_t fila = 1; fila < NumeroFilas(); ++fila) PuentesTermicosZona(fila);
    // The windows of each zone row and orientation, found once: the months
    // and orientations of a zone then take their own windows alone, in the
    // building's order, as a look at every element would find them.
    std::vector<std::array<std::vector<size_t>, kOrientaciones>> ventanas(static_cast<size_t>(NumeroFilas()));
    for (size_t i = 0; i < ed.elementos.size() && i < filas.size(); ++i) {
        const Elemento& e = *ed.elementos[i];
        if (e.numeroLados < 2 || filas[i].tipo != 1) continue;
        // The zone is taken from side 1, code -3 going to row 3. The test below drops windows
        // whose side 1 is no zone, and keeps both indices within the lists.
        const int32_t codigo = e.Codigo(1), o = e.sectorExcitacion;
        if (codigo >= 0 || codigo <= -NumeroFilas() || o < 0 || o >= kOrientaciones) continue;
        ventanas[static_cast<size_t>(-codigo)][static_cast<size_t>(o)].push_back(i);
    }
    for (int32_t i = 0; i + 1 < NumeroFilas(); ++i) {
        const Zona* z = ed.ZonaIndice(i);
        // Rows of zones that are not habitable keep the zeros of Dimensionar and a 0 in
        // filasConFactores, which tells them from computed rows.
        if (!z || !z->habitable) continue;
        for (int32_t o = 0; o < kOrientaciones; ++o)
            for (int32_t m = 0; m < kMeses; ++m)
                SombrasVentanas(i + 1, o, m, DeclinacionMes(m), V, W,
                                &ventanas[static_cast<size_t>(i + 1)][static_cast<size_t>(o)]);
        filasConFactores[static_cast<size_t>(i + 1)] = 1;
    }
    conFactoresSombra = true;
}

void TablaElementos::FactoresSombraMes(int32_t fila, int32_t o, int32_t mes, const TablaOctantes& V,
                                       const TablaOctantes& W) {
    FactoresSombra(fila, o, mes, DeclinacionMes(mes), V, W);
}

void TablaElementos::FactoresSombra(int32_t fila, int32_t o, int32_t mes, float declinacion, const TablaOctantes& V,
                                    const TablaOctantes& W) {
    // Without a list SombrasVentanas looks through all the elements itself. The rows and
    // factorSolarMedio must already be there for the result to have its weights.
    SombrasVentanas(fila, o, mes, declinacion, V, W, nullptr);
}

void TablaElementos::SombrasVentanas(int32_t fila, int32_t o, int32_t mes, float declinacion, const TablaOctantes& V,
                                     const TablaOctantes& W, const std::vector<size_t>* lista) {
    const Edificio& ed = ElEdificio();
    // The building's skyline as four obstacles around the orientation.
    float alturas[4] = {0, 0, 0, 0}, distancias[4] = {0, 0, 0, 0};
    if (gGlobal2 && gGlobal2->horizonteEdificio) {
        // The four obstacles are 45° slices from 90° left of the sector's centre to 90° right of
        // it. Each stands 1000 away and as high as its mean angle demands: 45° gives 1000. From
        // 90° up the tangent is of no use, so a fixed great height replaces it.
        const float c = Global2::AnguloSector(static_cast<float>(o));
        for (int k = 0; k < 4; ++k) {
            const float a = ed.AlturaHorizonteMedia(c - (2 - k) * 45.0f, c - (1 - k) * 45.0f);
            distancias[k] = 1000.0f;
            alturas[k] = a >= 90.0f ? 90000.0f : 1000.0f * std::tan(a * 3.141592654f / 180.0f);
        }
    }
    // Means over the zone's windows of the orientation, by area, those of
    // the sun that enters weighted by the window's solar factor too (w = g /
    // mean g), each over its own weights.
    const float g = factorSolarMedio;
    const int32_t codigo = -fila;
    double sA = 0, sWA = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0;
    auto sumar = [&](Elemento& e, const Fila& f) {
        const float* x = alturas;
        const float* dd = distancias;
        const auto* v = dynamic_cast<const Ventana*>(&e);
        float propiasH[4], propiasL[4];
        // A window with its own horizon uses that instead of the building's skyline; the two are
        // not combined.
        if (v && v->ConHorizonte()) {
            for (int k = 0; k < 4; ++k) {
                propiasH[k] = v->HorizonteAlturas()[static_cast<size_t>(k)];
                propiasL[k] = v->HorizonteDistancias()[static_cast<size_t>(k)];
            }
            x = propiasH;
            dd = propiasL;
        }
        float gv = 0.0f;
        e.FactorSolar(&gv);
        // The scale of w cancels when the sums are divided by sWA, so the plain solar factor
        // serves when there is no mean.
        const float w = g > 0.0f ? gv / g : gv;
        const double A = f.A;
        sA += A;
        sWA += w * A;
        s1 += e.FactorSombraCorrelacion(declinacion) * A;
        // Months count from 0, so 5 to 8 are June to September, which take the second weighted
        // factor.
        const bool verano = mes >= 5 && mes <= 8;
        const float ponderado =
            verano ? e.FactorSombraPonderado2(x, dd, V, W) : e.FactorSombraPonderado1(x, dd, V, W);
        s2 += ponderado * w * A;
        s3 += e.SombraObstaculo1Media(x, dd) * w * A;
        s4 += e.SombraHorizonteMedia(x, dd) * A;
        s5 += e.SombraObstaculo2Media(x, dd) * w * A;
        s6 += e.SombraObstaculo3Media(x, dd) * A;
    };
    if (lista) {
        for (size_t i : *lista) sumar(*ed.elementos[i], filas[i]);
    } else {
        for (size_t i = 0; i < ed.elementos.size(); ++i) {
            Elemento& e = *ed.elementos[i];
            // Tilt and sector are stored in every element before the tests below can skip it, so
            // the elements outside this zone are brought up to date too.
            float tilt = 0, azimut = 0;
            Orientacion(e, tilt, azimut);
            const int32_t sector = static_cast<int32_t>(Global2::SectorViento(tilt, azimut));
            e.inclinacionExcitacion = tilt;
            e.sectorExcitacion = sector;
            if (i >= filas.size()) continue;
            const Fila& f = filas[i];
            if (e.numeroLados < 2 || e.Codigo(1) != codigo || f.tipo != 1 || sector != o) continue;
            sumar(e, f);
        }
    }
    // A zone with no window in this orientation keeps 1 in all the means, and so in both ratios.
    // If the windows have area but no solar factor, only the means weighted by it stay at 1.
    float m1 = 1, m2 = 1, m3 = 1, m4 = 1, m5 = 1, m6 = 1;
    if (sA > 0.0) {
        m1 = static_cast<float>(s1 / sA);
        m4 = static_cast<float>(s4 / sA);
        m6 = static_cast<float>(s6 / sA);
    }
    if (sWA > 0.0) {
        m2 = static_cast<float>(s2 / sWA);
        m3 = static_cast<float>(s3 / sWA);
        m5 = static_cast<float>(s5 / sWA);
    }
    // The ratios separate one obstacle's effect from the other's: means of 0.6 and 0.8 give 0.75.
    // They are taken before the means are limited to 0..1, since limiting a divisor of 1.2 to 1
    // would change the result.
    float r1 = m4 > 0.0f ? m3 / m4 : 0.0f;
    float r2 = m6 > 0.0f ? m5 / m6 : 0.0f;
    Acotar01(m1);
    Acotar01(m2);
    Acotar01(m4);
    Acotar01(r1);
    Acotar01(m6);
    Acotar01(r2);
    const size_t fs = static_cast<size_t>(fila), os = static_cast<size_t>(o), ms = static_cast<size_t>(mes);
    // The numbers cross over: factorMensual1 takes the sun-weighted mean m2 and factorMensual2 the
    // correlation mean m1. The other four have no month index, so each month's call overwrites
    // them.
    factorMensual1[fs][os][ms] = m2;
    factorMensual2[fs][os][ms] = m1;
    factorObstaculo3[fs][os] = m6;
    relacionObstaculo2[fs][os] = r2;
    factorHorizonte[fs][os] = m4;
    relacionObstaculo1[fs][os] = r1;
}

// ------------------------------------------------------------------ the run's table

TablaElementos* TablaElementos::CrearTablaDelCalculo(const std::string& ficheroClima, std::string rutaLog) {
    // The caller owns the table that release hands over at the end; gTablaElementos is not set
    // here.
    auto tabla = std::make_unique<TablaElementos>();
    // The weather file is read only when a horizon is in use, since just V and W of its monthly
    // summary are needed, and only for the shading factors.
    if (gGlobal2 && (gGlobal2->horizonteEdificio || gGlobal2->horizonteVentanas)) {
        Meteo meteo;
        meteo.Leer(ficheroClima);
        float latitud = 0.0f;
        float gdI[12], gdV[12], gdS[12], gdN[12], G[12], D[12], cielo[12], horas[12];
        float V[8][12], W[8][12];
        meteo.ResumenMensual(ficheroClima, latitud, gdI, gdV, gdS, gdN, G, V, D, cielo, horas, W);
        tabla->RellenarConSombras(V, W);
    } else {
        tabla->Rellenar();
    }
    // rutaLog is a copy, so the change of extension in Escribir does not reach the caller's path.
    tabla->Escribir(rutaLog);
    // The marker is written after the table's file has been closed, so the order of these steps
    // must stay.
    const std::string marca = Directorios::Instancia()->RutaTmp("TBL.TBL");
    std::FILE* f = AbrirEscrito(marca, "w");
    std::fputs("El archivo TBL ya se ha escrito\n", f);
    CerrarEscrito(f, marca);
    return tabla.release();
}
