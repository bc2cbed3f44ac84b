// Interior solar distribution of the exterior excitation: the solar ray
// tracer it owns, the distribution matrix of a zone, the seasonal shares of
// the absorbed sun and the window sums of the correlation model.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Directorios.h"
#include "Edificio.h"
#include "Excitacion.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "PoliArea.h"
#include "PropRad.h"
#include "Radiacion.h"
#include "Recinto.h"

namespace {

constexpr int32_t kHorasAno = 8760;

// A file of the run's scratch folder (the working folder when none is set).
std::string RutaTemporal(const std::string& fichero) {
    const std::string ruta = Directorios::Instancia()->RutaTmp(fichero);
    return ruta.empty() ? fichero : ruta;
}

}  // namespace

// Building the tracer replaces any earlier one. The patch counts and the latitude are also kept in
// this object because PrepararParches reads them back when it works out patch directions, so this
// call must come before any of the Preparar methods.
void Excitacion::CrearRadiacion(float lat, int32_t pA, int32_t pB, int32_t dias, int32_t& posiciones) {
    Global1::Comprobar(pA > 0 && pB > 0 && dias > 0 && posiciones > 0,
                       "Trazado solar: n\xFAmeros de parches, d\xED" "as y posiciones del sol deben ser positivos");
    parchesA = pA;
    parchesB = pB;
    diasRadiacion = dias;
    // Copied before the tracer receives the variable, so this member keeps the count as requested
    // even if the constructor changes the caller's value.
    posicionesRadiacion = posiciones;
    latitud = lat;
    radiacion_ = std::make_unique<Radiacion>(pA, pB, dias, posiciones, lat);
}

// The patch counts and recorded surface lists stay behind. With no tracer, the methods that trace
// or correlate stop at their first check until CrearRadiacion runs again.
void Excitacion::BorrarRadiacion() { radiacion_.reset(); }

// Fills the tracer's tables of patch altitudes and azimuths for both hemispheres. The caller must
// have set listasRadiacion_ first, since the geometry routines belong to PropRad and one has to be
// borrowed from a listed surface.
void Excitacion::PrepararParches() {
    Global1::Comprobar(radiacion_ != nullptr, "Trazado solar sin crear");
    Recinto* fuente = nullptr;
    // The first non-empty list wins, in the order exterior, shades, zone; the virtual surfaces in
    // slot 1 are not considered. When PrepararRadiacionZona calls, slots 0 and 2 are empty, so the
    // zone's own first surface supplies the PropRad.
    for (int l : {0, 2, 3})
        if (!fuente && listasRadiacion_[l] && listasRadiacion_[l]->numero > 0) fuente = listasRadiacion_[l];
    Global1::Comprobar(fuente != nullptr && fuente->superficies[0] != nullptr &&
                           fuente->superficies[0]->propRad != nullptr,
                       "Trazado solar: ninguna superficie con propiedades radiantes de la que tomar los parches");
    PropRad& pr = *fuente->superficies[0]->propRad;
    int32_t kA = 0, mA = 0, kB = 0, mB = 0;
    // The two numbers each subdivision leaves are passed to every DireccionParche call of the same
    // hemisphere, so this has to run before the loops below.
    if (parchesA > 0) pr.SubdividirHemisferio(parchesA, kA, mA);
    if (parchesB > 0) pr.SubdividirHemisferio(parchesB, kB, mB);
    Radiacion& r = *radiacion_;
    // The arrays take their full size here because DireccionParche writes straight into their
    // elements by reference.
    r.alturaA.assign(static_cast<size_t>(std::max(parchesA, 0)), 0.0f);
    r.azimutA.assign(r.alturaA.size(), 0.0f);
    r.alturaB.assign(static_cast<size_t>(std::max(parchesB, 0)), 0.0f);
    r.azimutB.assign(r.alturaB.size(), 0.0f);
    for (int32_t i = 0; i < parchesA; ++i)
        pr.DireccionParche(parchesA, i, kA, mA, posicionesRadiacion, latitud, r.alturaA[static_cast<size_t>(i)],
                           r.azimutA[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < parchesB; ++i)
        pr.DireccionParche(parchesB, i, kB, mB, posicionesRadiacion, latitud, r.alturaB[static_cast<size_t>(i)],
                           r.azimutB[static_cast<size_t>(i)]);
    r.nA = parchesA;
    r.nB = parchesB;
}

// Traces each zone surface in turn and copies the resulting shares into its row. Exterior and
// shade lists are passed empty, so the zone is traced against its own surfaces alone. The tracer
// must already exist.
void Excitacion::PrepararRadiacionZona(int32_t zona, std::vector<float>& matriz) {
    Global1::Comprobar(gEdificio != nullptr, "El trazado solar necesita el edificio");
    Recinto* lista = gEdificio->SuperficiesZona(zona);
    Global1::Comprobar(lista != nullptr, "El espacio " + std::to_string(zona) + " no tiene lista de superficies");
    Recinto exterior(0), virtuales(0), sombras(0);
    listasRadiacion_[0] = &exterior;
    listasRadiacion_[1] = &virtuales;
    listasRadiacion_[2] = &sombras;
    listasRadiacion_[3] = lista;
    PrepararParches();
    const int32_t n = lista->numero;
    // Stored row by row: with n = 3, the shares of surface 1 occupy positions 3, 4 and 5.
    matriz.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0f);
    for (int32_t i = 0; i < n; ++i) {
        Superficie* s = lista->superficies[static_cast<size_t>(i)];
        Global1::Comprobar(s != nullptr, "Superficie " + std::to_string(i) + " del espacio sin definir");
        // The first and last arguments are the ones PrepararRadiacionEdificio takes as soloReparto
        // and limite: here distribution only, with a limit of 2.
        radiacion_->TrazarSuperficie(true, *s, lista, &exterior, &sombras, 2);
        // This is a reference into the tracer, so the row is copied out before the next surface is
        // traced.
        const std::vector<float>& reparto = radiacion_->Reparto();
        for (int32_t j = 0; j < n; ++j) matriz[static_cast<size_t>(i * n + j)] = reparto[static_cast<size_t>(j)];
    }
    // The empty lists live only for this call.
    listasRadiacion_[0] = listasRadiacion_[1] = listasRadiacion_[2] = nullptr;
}

// Unlike the zone version, this leaves all four lists recorded on return. RepartoSolarEstacional
// depends on that, as it takes its zone from slot 3 and asks the same tracer for hourly radiation.
void Excitacion::PrepararRadiacionEdificio(bool soloReparto, int32_t limite, int32_t zona) {
    Global1::Comprobar(gEdificio != nullptr, "El trazado solar necesita el edificio");
    listasRadiacion_[0] = gEdificio->SuperficiesExteriores();
    listasRadiacion_[1] = gEdificio->SuperficiesVirtuales();
    listasRadiacion_[2] = gEdificio->SuperficiesSombra();
    listasRadiacion_[3] = gEdificio->SuperficiesZona(zona);
    Recinto* lista = listasRadiacion_[3];
    Global1::Comprobar(lista != nullptr, "El espacio " + std::to_string(zona) + " no tiene lista de superficies");
    PrepararParches();
    // The zone asked for its own surfaces: they are traced whether or not
    // the building recorded it as its interior-radiation space.
    for (int32_t i = 0; i < lista->numero; ++i) {
        Superficie* s = lista->superficies[static_cast<size_t>(i)];
        Global1::Comprobar(s != nullptr, "Superficie " + std::to_string(i) + " del espacio sin definir");
        radiacion_->TrazarSuperficie(soloReparto, *s, lista, listasRadiacion_[0], listasRadiacion_[2], limite);
    }
}

bool Excitacion::EsInviernoSolar(int32_t h) const {
    Global1::Comprobar(gGlobal2 != nullptr, "El reparto solar necesita los par\xE1metros del c\xE1lculo");
    return gGlobal2->EsMesCalefaccion(h);
}

bool Excitacion::EsVeranoSolar(int32_t h) const {
    Global1::Comprobar(gGlobal2 != nullptr, "El reparto solar necesita los par\xE1metros del c\xE1lculo");
    return gGlobal2->EsMesRefrigeracion(h);
}

// For each zone surface, adds up the four hourly radiation components by season, scales the sums
// by the absorbed fraction, then divides by the zone total. Each season's shares therefore add up
// to 1, or are all 0 when nothing was absorbed.
void Excitacion::RepartoSolarEstacional(int32_t iluminacion, int32_t acumular, std::vector<float>& invierno,
                                        std::vector<float>& verano) {
    (void)iluminacion;  // the illuminance rows are not written
    Global1::Comprobar(radiacion_ != nullptr && listasRadiacion_[3] != nullptr,
                       "Reparto solar estacional sin trazado previo del edificio");
    // A run starting at hour 0 with at least 8760 values lets h serve both as the array position
    // and as the hour of the year.
    Global1::Comprobar(directaHorizontal.size() >= static_cast<size_t>(kHorasAno) && gGlobal2 &&
                           gGlobal2->primeraHora == 0,
                       "El reparto solar estacional necesita un c\xE1lculo del a\xF1o completo");
    Recinto& zona = *listasRadiacion_[3];
    const size_t n = static_cast<size_t>(zona.numero);
    invierno.assign(n, 0.0f);
    verano.assign(n, 0.0f);
    // The sample points and hourly rows go out unchecked; the close checks
    // the stream once.
    const std::string ruta = RutaTemporal("radDirecta.sal");
    // Opened for appending, so a second call adds its rows after those of the first.
    std::FILE* f = AbrirEscrito(ruta, "a+");
    const std::string rutaIluminacion = RutaTemporal("Iluminacion.sal");
    // Opening and closing at once leaves the illuminance file in existence without adding any rows
    // to it.
    CerrarEscrito(AbrirEscrito(rutaIluminacion, "a+"), rutaIluminacion);
    // Double precision, because up to 8760 hours of four components go into each sum and small
    // hourly values would be lost in a float.
    std::vector<double> sumaInv(n, 0.0), sumaVer(n, 0.0);
    double totalInv = 0.0, totalVer = 0.0;
    for (size_t i = 0; i < n; ++i) {
        Superficie& s = *zona.superficies[i];
        Global1::Comprobar(s.propRad != nullptr, "Superficie del espacio sin propiedades radiantes");
        int32_t puntos = 0, nx = 0, ny = 0;
        s.propRad->MallaPuntos(puntos, nx, ny);
        for (int32_t r = 0; r < ny; ++r)
            for (int32_t c = 0; c < nx; ++c) {
                // The sample point is a new object for each call; the unique_ptr frees it after
                // its row is written.
                std::unique_ptr<Point3> p(s.NuevoPuntoMuestra(r, ny, c, nx));
                std::fprintf(f, ",%f,%f,%f\n", p->x, p->y, p->z);
            }
        // The hourly rows follow this column order, with diffuse second, whereas RadiacionHora
        // returns rrd in second place. Keep the two orders apart when editing either call.
        std::fprintf(f, ",RD,Rd,RrD,Rrd\n");
        // The VIRTUAL-SURFACE flag at the zone surface's position.
        const size_t posVirtual = i;
        const bool escribir = posVirtual < gEdificio->esVirtual.size() && gEdificio->esVirtual[posVirtual] == 1;
        for (int32_t h = 0; h < kHorasAno; ++h) {
            int32_t hora = 0, dia = 0, mes = 0;
            gGlobal1->HoraDiaMes(h, hora, dia, mes);
            float rd = 0, rrd = 0, rdif = 0, rrdif = 0;
            // Month and day are passed counted from 1, and the sun is taken at mid-hour: hour 12
            // is evaluated at 12.5.
            radiacion_->RadiacionHora(s, static_cast<float>(mes + 1), static_cast<float>(dia + 1), hora + 0.5f,
                                      directaHorizontal[static_cast<size_t>(h)],
                                      difusaHorizontal[static_cast<size_t>(h)], rd, rrd, rdif, rrdif);
            // With any value of acumular other than 1 the hours are still evaluated, but nothing
            // is summed or written, and both outputs end as zeros.
            if (acumular != 1) continue;
            if (escribir) std::fprintf(f, ",%f,%f,%f,%f\n", rd, rdif, rrd, rrdif);
            const double suma = static_cast<double>(rd) + rdif + rrd + rrdif;
            // The two season tests are independent: an hour in a month that is neither heating nor
            // cooling enters no sum, and one in both would enter both.
            if (EsInviernoSolar(h)) sumaInv[i] += suma;
            if (EsVeranoSolar(h)) sumaVer[i] += suma;
        }
        const double absorbida = 1.0 - s.propRad->Reflectancia();
        sumaInv[i] *= absorbida;
        sumaVer[i] *= absorbida;
        totalInv += sumaInv[i];
        totalVer += sumaVer[i];
    }
    for (size_t i = 0; i < n; ++i) {
        // Absorbed winter sums of 30 and 10 give shares of 0.75 and 0.25. The test avoids dividing
        // by zero when a season has no hours or no sun.
        invierno[i] = totalInv > 0.0 ? static_cast<float>(sumaInv[i] / totalInv) : 0.0f;
        verano[i] = totalVer > 0.0 ? static_cast<float>(sumaVer[i] / totalVer) : 0.0f;
    }
    CerrarEscrito(f, ruta);
}

// The outputs are added to and then scaled, so the caller must pass them as zero. The call also
// changes the current surface, which stays selected afterwards.
void Excitacion::SumasEstacionales(int32_t indice, float& vb, float& ib, float& vd, float& id) {
    SeleccionarSuperficie(indice);
    const SeriesExcitacion& s = Actual();
    Global1::Comprobar(s.directa.size() >= static_cast<size_t>(kHorasAno) && gGlobal2 && gGlobal2->primeraHora == 0,
                       "Las sumas estacionales de las ventanas necesitan un c\xE1lculo del a\xF1o completo");
    for (int32_t h = 0; h < kHorasAno; ++h) {
        const size_t k = static_cast<size_t>(h);
        if (EsVeranoSolar(h)) {
            vb += s.directa[k];
            vd += s.difusa[k];
        }
        if (EsInviernoSolar(h)) {
            ib += s.directa[k];
            id += s.difusa[k];
        }
    }
    // Hourly W/m² values summed over hours are Wh/m²; the factor turns them into kWh/m². For
    // example, 500 W/m² during 1200 hours gives 600 kWh/m².
    vb *= 0.001f;
    ib *= 0.001f;
    vd *= 0.001f;
    id *= 0.001f;
}

// Builds one row of four seasonal energies per window and hands the table to the tracer's
// correlation. As each window is selected to get its sums, the last one remains the current
// surface.
void Excitacion::RadiacionVentanas(std::vector<float> salida[2], float* areas, const float* proporciones,
                                   const float* azimutes, const float* reflectancias, const float* transmitancias,
                                   int32_t modo, int32_t numeroVentanas, const int32_t* ventanas, float mobiliario) {
    Global1::Comprobar(radiacion_ != nullptr, "Trazado solar sin crear");
    std::vector<float> tabla(static_cast<size_t>(4 * std::max(numeroVentanas, 0)), 0.0f);
    for (int32_t i = 0; i < numeroVentanas; ++i) {
        // Zeroed for every window, because SumasEstacionales accumulates into them.
        float vb = 0, ib = 0, vd = 0, id = 0;
        SumasEstacionales(ventanas[i], vb, ib, vd, id);
        const float a = areas[6 + i];
        float* fila = &tabla[static_cast<size_t>(4 * i)];
        // Each row holds winter beam, summer beam, winter diffuse and summer diffuse, the diffuse
        // halved. With 2 m², 300 kWh/m² of winter beam and 200 of winter diffuse, fila[0] is 600
        // and fila[2] is 200.
        fila[0] = ib * a;
        fila[1] = vb * a;
        fila[2] = id * 0.5f * a;
        fila[3] = vd * 0.5f * a;
    }
    radiacion_->CorrelacionVentanas(salida, tabla.data(), areas, proporciones, azimutes, reflectancias,
                                    transmitancias, modo, numeroVentanas, mobiliario);
}
