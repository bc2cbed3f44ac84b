/*
 * Steps one zone of a building through time by balancing heat and pollutants on its surfaces and
 * in its air. Each PasoHora sets the films, radiant temperatures, far-side conditions, conduction
 * coefficients and absorbed radiation, then repeats passes that solve the surfaces and run the air
 * model on the result. Surface values live in pairs: slot [0] is what the calculation reads, slot
 * [1] what a pass has just solved, and AvanzarValores moves one to the other. Other zones enter
 * only through the per-zone lists handed to PasoHora. The surface start values must be set before
 * the first step, because the conduction histories advance from them.
 */
#include "ZonaDirecta.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "CoolPanel.h"
#include "CorrienteAire.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Escritura.h"
#include "Excitacion.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "Texto.h"
#include "Underground.h"
#include "ValoresPorDefecto.h"
#include "WaterPondSurface.h"
#include "WaterRadiator.h"

namespace {

const Global2& Parametros() { return ParametrosDelCalculo(); }

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    return *gValoresPorDefecto;
}

Excitacion& Exterior() {
    Global1::Comprobar(gExcitacion != nullptr, "El m\xE9todo directo necesita la excitaci\xF3n exterior");
    return *gExcitacion;
}

// The series come from the cache when they are there; otherwise the surface is selected in the
// shared gExcitacion and its current series are returned. That reference may follow a later
// selection, so callers read what they need before asking for another surface. Exterior() has
// already checked the global by the time the fallback uses it directly.
const SeriesExcitacion& Superficie(int32_t indice) {
    const SeriesExcitacion* s = Exterior().Cache(indice);
    if (!s) {
        gExcitacion->SeleccionarSuperficie(indice);
        s = &gExcitacion->Actual();
    }
    return *s;
}

// Reads an hourly series as a step function, tolerant of any hour: a negative h gives the first
// value, one past the end gives the last, and an empty series gives 0. With 24 values, h = 30
// reads v[23].
float Valor(const std::vector<float>& v, int32_t h) {
    if (v.empty()) return 0.0f;
    const size_t i = static_cast<size_t>(std::max(0, std::min(h, static_cast<int32_t>(v.size()) - 1)));
    return v[i];
}

// The zone of the element at a position of the building's element list:
// the space it was read under (its second side), or the zone of its first
// side; -1 when there is none. Roof ponds and cooling panels name the
// elements that feed them; the water those publish is their zone's.
int32_t ZonaDelElemento(int32_t posicion) {
    if (!gEdificio || posicion < 0 || static_cast<size_t>(posicion) >= gEdificio->elementos.size()) return -1;
    const Elemento* e = gEdificio->elementos[static_cast<size_t>(posicion)];
    // Side codes carry their meaning in the sign: zone i is written -(i + 1), and a code of zero
    // or more is an exterior surface. Codes (3, -2) give zone 1, codes (-1, 4) give zone 0, and
    // (3, 4) give -1.
    const int32_t codigo = e->Codigo(1) < 0 ? e->Codigo(1) : e->Codigo(0);
    return codigo < 0 ? -codigo - 1 : -1;
}

// A zone out of range counts as a single copy, so the flow it multiplies stays as it is.
float MultiplicadorZona(int32_t zona) {
    if (!gEdificio || zona < 0 || static_cast<size_t>(zona) >= gEdificio->multiplicadores.size()) return 1.0f;
    return gEdificio->multiplicadores[static_cast<size_t>(zona)];
}

// One of the zone's step files in the scratch folder: the run's results, so
// a file that cannot be made stops it.
std::FILE* AbrirTraza(const char* formato, int32_t numero, std::string& ruta) {
    char texto[64];
    std::snprintf(texto, sizeof texto, formato, static_cast<int>(numero));
    ruta = Directorios::Instancia()->RutaTmp(texto);
    std::FILE* f = escritura::Abrir(ruta, "w");
    Global1::Comprobar(f != nullptr, "Error al abrir fichero de escritura: " + ruta + " (" +
                                         texto::MotivoNoEscribible(ruta, errno) + ")");
    return f;
}

}  // namespace

// Sorts the elements by kind, notes which zones feed the water ones, sizes the arrays by element
// and by pollutant, sets the starting air and opens the zone's two step files. The element
// pointers and both condition objects are kept, not owned: the destructor frees none of them, so
// they must outlive the zone. The area has to be positive.
ZonaDirecta::ZonaDirecta(int32_t indice, const std::string& nombreZona, float areaZona,
                         CondicionesOperacionales* operacionales, CondicionesSistemas* sistemas,
                         const std::vector<Elemento*>& elementosZona, int32_t contaminantes)
    : nombre(nombreZona),
      numeroZona(-(indice + 1)),
      area(areaZona),
      condicionesOperacionales(operacionales),
      condicionesSistemas(sistemas),
      elementos(elementosZona),
      numElementos(static_cast<int32_t>(elementosZona.size())),
      numContaminantes(std::max(0, contaminantes)) {
    Global1::Comprobar(operacionales != nullptr && sistemas != nullptr,
                       "Faltan las condiciones del espacio: " + nombre);
    Global1::Comprobar(area > 0.0f, "El \xE1rea del espacio " + nombre + " debe ser >0 en el m\xE9todo directo");

    const size_t n = elementos.size(), p = static_cast<size_t>(numContaminantes);
    tipoElemento.assign(n, KIND_CAPAS);
    fraccionRadiante.assign(n, 0.0f);
    alimentacion_.assign(n, {});
    historiaHoraria_.assign(n, 0);
    paneles_.assign(n, nullptr);
    double areaTotal = 0.0;
    for (size_t k = 0; k < n; ++k) {
        Elemento* e = elementos[k];
        // Ground elements keep a history that moves once an hour; the rest advance theirs on every
        // step. CoeficientesElementos reads this mark.
        historiaHoraria_[k] = e->EsTipo(Elemento::kTipoTerreno) ? 1 : 0;
        if (e->EsTipo(Elemento::kTipoVentana) || e->EsTipo(Elemento::kTipoPuertaOpaca))
            tipoElemento[k] = KIND_VENTANA;
        else if (e->EsTipo(Elemento::kTipoPanel))
            tipoElemento[k] = KIND_AGUA;
        // The cast is done once here and kept, since CoeficientesElementos needs the panel on each
        // step. It stays null for a water element that is not a CoolPanel, and that case is
        // handled there.
        paneles_[k] = tipoElemento[k] == KIND_AGUA ? dynamic_cast<CoolPanel*>(e) : nullptr;
        // The zones whose water feeds the element: for a panel the zone of
        // the pond its RP-NEXT-TO names; for a roof pond those of the panels
        // its CP-NEXT-TO names (-1: its own water radiator).
        if (tipoElemento[k] == KIND_AGUA) {
            // A negative position means that no element feeds the panel. Its list then stays empty
            // and CoeficientesElementos looks for a radiator of its own instead.
            const int32_t f = e->ElementoAlimentacion();
            if (f >= 0) alimentacion_[k].push_back(ZonaDelElemento(f));
        } else if (e->hayEstanque && e->estanque) {
            // PasoEstanque works on the conduction coefficients of a layered element and on the
            // sun of an exterior surface, so a pond on a window, a panel or a partition would have
            // neither to use.
            Global1::Comprobar(tipoElemento[k] == KIND_CAPAS && !e->EsInterior(),
                               "El estanque de cubierta del elemento " + e->nombre + " necesita una cara exterior");
            for (int32_t f : e->estanque->Alimentacion()) alimentacion_[k].push_back(f < 0 ? -1 : ZonaDelElemento(f));
        }
        areaTotal += e->Area(0);
    }
    // The radiant gain is shared by area.
    for (size_t k = 0; k < n; ++k)
        fraccionRadiante[k] = areaTotal > 0.0 ? static_cast<float>(elementos[k]->Area(0) / areaTotal) : 0.0f;

    // From here on the arrays take their final sizes: first index the element, or the pollutant
    // and then the element. The step methods index them without checking, so all must keep the
    // length of elementos.
    temperaturaSuperficie.assign(n, {0.0f, 0.0f});
    temperaturaSuperficieOpuesta.assign(n, {0.0f, 0.0f});
    for (std::vector<float>* v : {&hcInterior, &hcOpuesta, &hrInterior, &hrOpuesta, &radiacionAbsorbida,
                                  &radiacionAbsorbidaOpuesta, &temperaturaRadiante, &temperaturaRadianteOpuesta,
                                  &temperaturaAireLado, &temperaturaAireOpuesta})
        v->assign(n, 0.0f);
    for (auto& c : coeficientes) c.assign(n, 0.0f);
    concentracionSuperficie.assign(p, std::vector<std::array<float, 2>>(n, {0.0f, 0.0f}));
    concentracionSuperficieOpuesta = concentracionSuperficie;
    for (auto* v : {&hpInterior, &hpOpuesta, &concentracionAireLado, &concentracionAireOpuesta})
        v->assign(p, std::vector<float>(n, 0.0f));
    for (auto& c : coeficientesContaminante) c.assign(p, std::vector<float>(n, 0.0f));
    concentracionMedia.assign(p, 0.0f);
    concentracionAire.assign(p, 0.0f);

    // The air starts at the start temperature of the walls, at 50 % relative
    // humidity, with no pollutant.
    const float t0 = Defectos().TINIFINITEDIFFERENCES;
    // Model air, reported air and previous air start equal, so the first step sees no jump between
    // them.
    temperaturaAireModelo = temperaturaAire = temperaturaAireAnterior = t0;
    temperaturaTorre = temperaturaTorreAnterior = t0;
    CorrienteAire aire;
    aire.EstadoTHr(t0, 50.0f, 101325.0f);
    humedadAnterior = humedadTorre = humedadTorreAnterior = aire.humedad;
    humedadRelativaAnterior = humedadRelativaTorreAnterior = 50.0f;
    std::fill(temperaturaAireLado.begin(), temperaturaAireLado.end(), t0);
    std::fill(temperaturaRadiante.begin(), temperaturaRadiante.end(), t0);
    temperaturaEstanque = temperaturaAguaPanel = t0;

    if (sistemas->metodoZonal == CondicionesSistemas::MODELO_ZONAL) CrearEnlaceZonal(t0);

    // File numbers count from 1: the zone with index 0 writes Pasos001.txt and Superficies001.txt.
    const int32_t numero = indice + 1;
    ficheroPasos_ = AbrirTraza("Pasos%03d.txt", numero, rutaPasos_);
    ficheroSuperficies_ = AbrirTraza("Superficies%03d.txt", numero, rutaSuperficies_);
}

// Closes only what is still open. After CerrarFicheros the three pointers are null and nothing is
// closed twice.
ZonaDirecta::~ZonaDirecta() {
    if (ficheroSuperficies_) std::fclose(ficheroSuperficies_);
    if (ficheroPasos_) std::fclose(ficheroPasos_);
    if (ficheroModeloAire) std::fclose(ficheroModeloAire);
}

void ZonaDirecta::CerrarFicheros() {
    // The table holds the addresses of the member pointers rather than copies, so that the loop
    // can clear the members themselves.
    const std::pair<std::FILE**, const std::string*> ficheros[] = {
        {&ficheroPasos_, &rutaPasos_}, {&ficheroSuperficies_, &rutaSuperficies_}, {&ficheroModeloAire, &rutaModeloAire}};
    for (const auto& [f, ruta] : ficheros) {
        // The member is cleared before the close is attempted. If CerrarEscrito leaves by an
        // exception, the destructor will not close the same file again.
        std::FILE* abierto = *f;
        *f = nullptr;
        CerrarEscrito(abierto, *ruta);
    }
}

void ZonaDirecta::IniciarTemperaturasSuperficie(float t) {
    // A slow soil's modal model starts, as in the other methods, at the
    // steady state of its means: here the profile from the ground's
    // temperature (the weather file's annual mean air, which its face meets
    // through the outdoors) on the soil face to t on the zone face.
    // Months-long modes started at rest at t would carry that start through
    // the season.
    float terreno = t;
    // With no ground temperature available, the profile becomes flat at t.
    if (!Underground::TemperaturaTerreno(terreno)) terreno = t;
    for (size_t k = 0; k < elementos.size(); ++k) {
        // The conduction history starts in equilibrium at t.
        if (tipoElemento[k] == KIND_CAPAS) elementos[k]->IniciarHistoria(t, 0.0f);
        temperaturaSuperficie[k][0] = t;
        temperaturaSuperficieOpuesta[k][0] = t;
        // Only ground elements with an exterior side go on, and of those only the ones with a
        // modal conduction model. Their far face is then set to the ground temperature, so that
        // the face and the starting profile agree when the first step advances the history.
        if (!historiaHoraria_[k] || elementos[k]->EsInterior()) continue;
        Underground* u = dynamic_cast<Underground*>(elementos[k]);
        if (!u || !u->ConduccionModal()) continue;
        u->ArrancarSuelo(t, terreno);
        temperaturaSuperficieOpuesta[k][0] = terreno;
    }
}

// Gives every pollutant the same start: a on the zone faces and b on the opposite ones. Only slot
// [0] is written, since each pass fills slot [1] before it is read.
void ZonaDirecta::IniciarConcentracionesSuperficie(float a, float b) {
    for (size_t j = 0; j < concentracionSuperficie.size(); ++j)
        for (size_t k = 0; k < elementos.size(); ++k) {
            concentracionSuperficie[j][k][0] = a;
            concentracionSuperficieOpuesta[j][k][0] = b;
        }
}

double ZonaDirecta::Instante(int32_t paso) { return Parametros().InstanteDelPaso(paso); }

// The hour in course, by dropping the fraction: at instant 13.75 it is 13. Schedules read with it
// hold their value through the whole hour.
int32_t ZonaDirecta::Hora() const { return static_cast<int32_t>(instante); }

// Straight line between the value of this hour and the next, for weather that should move smoothly
// within the hour, unlike the stepped reading of Valor. At instant 13.25, with 20 at hour 13 and
// 24 at hour 14, it gives 21. From the last hour on, the last value is held, as there is no next
// one to lean on.
float ZonaDirecta::Interpolar(const std::vector<float>& serie) const {
    if (serie.empty()) return 0.0f;
    const int32_t n = static_cast<int32_t>(serie.size());
    const int32_t h = std::max(0, std::min(Hora(), n - 1));
    if (h >= n - 1) return serie[static_cast<size_t>(h)];
    const float f = static_cast<float>(instante - Hora());
    return serie[static_cast<size_t>(h)] + (serie[static_cast<size_t>(h) + 1] - serie[static_cast<size_t>(h)]) * f;
}

// The side of element k that is not this zone: its zone index, or -1 when
// it is an exterior side.
int32_t ZonaDirecta::OtraZona(int32_t k) const {
    const Elemento* e = elementos[static_cast<size_t>(k)];
    if (!e->EsInterior()) return -1;
    // When both sides belong to this zone the result is this zone's own index, which callers
    // compare to recognise an inner partition. For numeroZona -2, codes (-2, -5) give zone 4 and
    // codes (-2, -2) give zone 1.
    const int32_t c = e->Codigo(0) == numeroZona ? e->Codigo(1) : e->Codigo(0);
    return -c - 1;
}

// Takes the zone through one step. The lists are indexed by zone and hold what each zone offers
// its neighbours: air and radiant temperature, absorbed radiation, pond water, and panel water
// with its flow. The order matters: films weight the radiant temperatures, those feed the far side
// of inner partitions, and the conduction histories must advance once, before the passes, from the
// faces the previous step left in slot [0].
void ZonaDirecta::PasoHora(int32_t paso, const std::vector<float>& aireZonas, const std::vector<float>& radianteZonas,
                           const std::vector<float>& radiacionZonas, const std::vector<float>& estanqueZonas,
                           const std::vector<float>& aguaPanelZonas, const std::vector<float>& caudalPanelZonas) {
    // The model air left by the previous step, or the start temperature on the first one. It is
    // the air the surfaces meet on this zone's side, except on partitions with another zone, which
    // ContornoElementos overwrites.
    const float tz = temperaturaAireModelo;
    std::fill(temperaturaAireLado.begin(), temperaturaAireLado.end(), tz);
    for (size_t j = 0; j < concentracionAireLado.size(); ++j)
        std::fill(concentracionAireLado[j].begin(), concentracionAireLado[j].end(), concentracionAire[j]);
    instante = Instante(paso);
    for (Elemento* e : elementos) {
        e->PonerValorZonaDirecta(tz);
        e->PonerInstante(instante);
    }

    PeliculasElementos();
    TemperaturasRadiantes();
    ContornoElementos(aireZonas, radianteZonas);
    CoeficientesElementos(paso, estanqueZonas);
    ActualizarVentanas();
    RadiacionElementos(radiacionZonas);

    // Surfaces and air depend on each other, so they are solved in turn a fixed number of times,
    // with no convergence test: twice for steps shorter than an hour, four times for longer ones,
    // where the values move further.
    const int pasadas = Parametros().pasoTiempo < 3600.0f ? 2 : 4;
    SalidasModeloAire s;
    for (int i = 0; i < pasadas; ++i) {
        ActualizarSuperficies(paso, aguaPanelZonas, caudalPanelZonas, i == pasadas - 1);
        // Windows go between the surface balance and AvanzarValores: they are handed both slots of
        // their pair, and the advance then copies slot [1] over slot [0] for them as for the
        // others.
        ActualizarVentanas();
        AvanzarValores();
        // The faces have just moved, so the radiant temperatures are worked out again before the
        // air model and the next pass use them.
        TemperaturasRadiantes();
        // Set before the air model runs, so that it can tell the pass whose result stands.
        ultimaPasada_ = i + 1 == pasadas;
        ModeloAire(paso, s);
        temperaturaAireModelo = s.temperaturaAire;
    }
    RegistrarPaso(paso, s);

    if (ficheroSuperficies_) {
        for (size_t k = 0; k < elementos.size(); ++k) std::fprintf(ficheroSuperficies_, "%f\t", temperaturaSuperficie[k][0]);
        std::fprintf(ficheroSuperficies_, "\n");
    }
}

void ZonaDirecta::ModeloAire(int32_t paso, SalidasModeloAire& s) {
    switch (condicionesSistemas->metodoZonal) {
        case CondicionesSistemas::MEZCLA_FREE_COOLING: AireMezcladoEnfriamientoGratuito(paso, s); break;
        case CondicionesSistemas::MEZCLA_PDEC: AireMezcladoPdec(paso, s); break;
        case CondicionesSistemas::IDEAL_PDEC: SistemaIdealPdec(paso, s); break;
        case CondicionesSistemas::MEZCLA: AireMezclado(paso, s); break;
        case CondicionesSistemas::MODELO_ZONAL:
            // The zonal model takes over once the fully mixed one has settled
            // the room.
            if (instante >= kInicioModeloZonal)
                ModeloZonal(paso, s);
            else
                AireMezclado(paso, s);
            break;
        case CondicionesSistemas::MEZCLA_RADIADOR: AireMezcladoRadiador(paso, s); break;
        case CondicionesSistemas::IDEAL_RADIADOR: SistemaIdealRadiador(paso, s); break;
        default: SistemaIdeal(paso, s); break;
    }
}

void ZonaDirecta::PeliculasElementos() {
    const ValoresPorDefecto& d = Defectos();
    const int32_t h = Hora();
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        // The zone-side film series: the side whose code is this zone's.
        size_t lado = 0;
        // z counts only the sides that face a zone, because the film series are stored per zone
        // side and not per side. For zone code -2, codes (3, -2) pick series 0 and codes (-1, -2)
        // pick series 1. With no match, series 0 is used.
        for (int32_t l = 0, z = 0; l < e->numeroLados; ++l) {
            if (e->Codigo(l) >= 0) continue;
            if (e->Codigo(l) == numeroZona) {
                lado = static_cast<size_t>(z);
                break;
            }
            ++z;
        }
        hcInterior[k] = lado < e->hcInt.size() ? Valor(e->hcInt[lado], h) : d.HCINT;
        hrInterior[k] = lado < e->hrInt.size() ? Valor(e->hrInt[lado], h) : d.HRINT;
        // A partition has indoor air on both sides, so its far side takes the same films as the
        // near one instead of the exterior ones.
        if (e->EsInterior()) {
            hcOpuesta[k] = hcInterior[k];
            hrOpuesta[k] = hrInterior[k];
        } else {
            hcOpuesta[k] = e->hcExt.empty() ? d.HCEXT : Valor(e->hcExt, h);
            hrOpuesta[k] = e->hrExt.empty() ? d.HREXT : Valor(e->hrExt, h);
        }
        for (size_t j = 0; j < hpInterior.size(); ++j) {
            hpInterior[j][k] = d.HPINT;
            hpOpuesta[j][k] = e->EsInterior() ? d.HPINT : d.HPOUT;
        }
    }
}

// Hands back the double only while it still rounds to the float beside it. Code that changes
// temperaturaAireAnterior on its own thereby retires the double, and the float wins.
double ZonaDirecta::AireAnterior() const {
    if (Parametros().EstadoEnDoble() && static_cast<float>(aireAnteriorDoble_) == temperaturaAireAnterior)
        return aireAnteriorDoble_;
    return temperaturaAireAnterior;
}

// Keeps the extra digits of t only when redondeada is exactly t as a float. If the caller settled
// on another value, say 21.5 for a t of 21.43, both members hold 21.5.
void ZonaDirecta::GuardarAire(double t, float redondeada) {
    temperaturaAireAnterior = redondeada;
    aireAnteriorDoble_ = static_cast<float>(t) == redondeada ? t : redondeada;
}

// The radiant temperature each element sees is the mean of the other faces, weighted by radiant
// film times area. The totals are summed once and each element's own part is taken out, which
// avoids a double loop. With weights 50, 50 and 100 at 20, 22 and 26 degrees, the first sees (4700
// - 1000) / 150 = 24.67.
void ZonaDirecta::TemperaturasRadiantes() {
    const size_t n = elementos.size();
    double suma = 0.0, pesos = 0.0;
    std::vector<double> peso(n);
    for (size_t k = 0; k < n; ++k) {
        peso[k] = static_cast<double>(hrInterior[k]) * elementos[k]->Area(0);
        suma += peso[k] * temperaturaSuperficie[k][0];
        pesos += peso[k];
    }
    for (size_t k = 0; k < n; ++k) {
        const double p = pesos - peso[k];
        // A lone element sees nothing else: it takes its own temperature.
        temperaturaRadiante[k] = p > 0.0 ? static_cast<float>((suma - peso[k] * temperaturaSuperficie[k][0]) / p)
                                         : temperaturaSuperficie[k][0];
    }
}

// Sets what each element meets on its far side. A partition inside the zone meets the zone itself,
// which is why the near-side values must already be set. A partition with another zone takes both
// sides from the lists, so two zones given the same lists see the same boundary, mirrored. An
// exterior element meets the weather of its surface.
void ZonaDirecta::ContornoElementos(const std::vector<float>& aireZonas, const std::vector<float>& radianteZonas) {
    const int32_t propia = -numeroZona - 1;
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        if (e->EsInterior()) {
            const int32_t otra = OtraZona(static_cast<int32_t>(k));
            if (otra == propia) {
                temperaturaAireOpuesta[k] = temperaturaAireLado[k];
                temperaturaRadianteOpuesta[k] = temperaturaRadiante[k];
            } else {
                temperaturaAireLado[k] = Valor(aireZonas, propia);
                temperaturaRadiante[k] = Valor(radianteZonas, propia);
                temperaturaAireOpuesta[k] = Valor(aireZonas, otra);
                temperaturaRadianteOpuesta[k] = Valor(radianteZonas, otra);
            }
        } else {
            const int32_t exterior = e->Codigo(0) >= 0 ? e->Codigo(0) : e->Codigo(1);
            const SeriesExcitacion& x = Superficie(exterior);
            temperaturaAireOpuesta[k] = Interpolar(x.temperaturaSeca);
            temperaturaRadianteOpuesta[k] = Interpolar(x.cieloEfectivo);
        }
        // Concentrations do not come from the other zones: a partition sees this zone's air on
        // both sides, and an exterior face sees air with none.
        for (size_t j = 0; j < concentracionAireOpuesta.size(); ++j)
            concentracionAireOpuesta[j][k] = e->EsInterior() ? concentracionAireLado[j][k] : 0.0f;
    }
}

// Expresses the conduction flux reaching each face, per square metre, as a linear function of the
// two face temperatures. Index 0 multiplies the zone face in its own balance, 1 the opposite face
// in its own, 2 is the crossed term shared by both, and 3 and 4 are the history terms of the zone
// face and the opposite one. Pollutants follow the same layout. Windows keep zeros, as
// ActualizarVentanas handles them.
void ZonaDirecta::CoeficientesElementos(int32_t paso, const std::vector<float>& estanqueZonas) {
    const size_t n = elementos.size();
    for (auto& c : coeficientes) std::fill(c.begin(), c.end(), 0.0f);
    for (auto& c : coeficientesContaminante)
        for (auto& v : c) std::fill(v.begin(), v.end(), 0.0f);
    // The first step of each hour: the faces of the hour's end advance the
    // histories that step by the hour, and the hour's coefficients hold
    // through its steps.
    const int32_t pasosHora = std::max(1, Global1::Redondear(3600.0 / Parametros().pasoTiempo));
    const bool inicioHora = paso % pasosHora == 0;
    for (size_t k = 0; k < n; ++k) {
        Elemento* e = elementos[k];
        const float a = e->Area(0);
        if (tipoElemento[k] == KIND_CAPAS) {
            if (inicioHora || !historiaHoraria_[k])
                e->AvanzarHistoria(temperaturaSuperficieOpuesta[k][0], temperaturaSuperficie[k][0]);
            // Pollutant models advance on every step, even in elements whose heat history moves by
            // the hour.
            for (size_t j = 0; j < concentracionSuperficie.size(); ++j)
                e->ModeloPaso(static_cast<int32_t>(j), concentracionSuperficieOpuesta[j][k][0],
                              concentracionSuperficie[j][k][0]);
            e->TerminosHistoria(&coeficientes[0][k], &coeficientes[1][k], &coeficientes[2][k], &coeficientes[3][k],
                                &coeficientes[4][k]);
            for (size_t j = 0; j < concentracionSuperficie.size(); ++j)
                e->ModeloCoeficientes(static_cast<int32_t>(j), &coeficientesContaminante[0][j][k],
                                      &coeficientesContaminante[1][j][k], &coeficientesContaminante[2][j][k],
                                      &coeficientesContaminante[3][j][k], &coeficientesContaminante[4][j][k]);
        } else if (tipoElemento[k] == KIND_AGUA) {
            const int32_t f = e->ElementoAlimentacion();
            // A panel that no element feeds may have its own radiator: it receives the radiator's
            // outlet water while the schedule is on, and the inlet water, uncooled, while it is
            // off.
            if (f < 0) {
                CoolPanel* panel = paneles_[k];
                if (WaterRadiator* r = panel ? panel->Radiador() : nullptr) {
                    r->CalcularHora(Interpolar(Exterior().temperaturaSeca), Interpolar(Exterior().temperaturaCielo));
                    const bool activo = Valor(r->horario, Hora()) != 0.0f;
                    e->PonerTemperaturaAgua(activo ? r->temperaturaSalida : r->temperaturaEntrada);
                }
            } else if (!alimentacion_[k].empty() && alimentacion_[k][0] >= 0) {
                // Water from the pond of the zone that feeds it, as the list given to this step
                // holds it.
                e->PonerTemperaturaAgua(Valor(estanqueZonas, alimentacion_[k][0]));
            }
            e->CalcularPaso(paso, temperaturaSuperficieOpuesta[k][0], temperaturaSuperficie[k][0]);
            e->ActualizarHistoriaNodos(paso);
            temperaturaAguaPanel = e->TemperaturaAguaSalida();
            caudalAguaPanel = e->CaudalAgua();
            Global1::Comprobar(a > 0.0f, "El \xE1rea del elemento " + e->nombre + " debe ser >0");
            // The element numbers its faces the other way round: its face 0 is the opposite one,
            // so its (0, 0) term goes to index 1. Its flows are for the whole element and are
            // divided by the area to match the per-square-metre balance of ActualizarSuperficies.
            coeficientes[1][k] = e->CoeficienteFlujo(0, 0) / a;
            coeficientes[0][k] = e->CoeficienteFlujo(1, 1) / a;
            coeficientes[2][k] = e->CoeficienteFlujo(1, 0) / a;
            coeficientes[4][k] = e->FlujoHistoria(0) / a;
            coeficientes[3][k] = e->FlujoHistoria(1) / a;
        }
    }
}

void ZonaDirecta::ActualizarVentanas() {
    for (size_t k = 0; k < elementos.size(); ++k) {
        if (tipoElemento[k] != KIND_VENTANA) continue;
        Elemento* e = elementos[k];
        e->AvanzarHistoria(temperaturaRadianteOpuesta[k], temperaturaRadiante[k]);
        e->BalanceVentanaInstante(temperaturaSuperficieOpuesta[k].data(), temperaturaSuperficie[k].data(),
                                  radiacionAbsorbida[k]);
    }
}

// Gathers the radiant gains in watts, the sun through the windows plus the radiant part of people,
// lighting and equipment, and spreads them over the faces. As the shares go by area, every face
// gets the same flux: 800 W over faces of 10 and 30 m² is 20 W/m² on both.
void ZonaDirecta::RadiacionElementos(const std::vector<float>& radiacionZonas) {
    const CondicionesOperacionales& o = *condicionesOperacionales;
    const ValoresPorDefecto& d = Defectos();
    const int32_t h = Hora();
    double q = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        if (tipoElemento[k] != KIND_VENTANA) continue;
        float g = 0.0f;
        elementos[k]->GananciaSolarTransmitida(&g);
        q += g;
    }
    q += area * ((1.0f - o.fraccionConvectivaOcupantes) * Valor(o.ocupantes, h) +
                 (1.0f - o.fraccionConvectivaIluminacion) * Valor(o.iluminacion, h) +
                 (1.0f - o.fraccionConvectivaEquipos) * Valor(o.equipos, h));
    const int32_t propia = -numeroZona - 1;
    double areaTotal = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        const float a = e->Area(0);
        areaTotal += a;
        radiacionAbsorbida[k] = a > 0.0f ? static_cast<float>(q * fraccionRadiante[k] / a) : 0.0f;
        if (tipoElemento[k] == KIND_VENTANA) {
            radiacionAbsorbidaOpuesta[k] = 0.0f;
        } else if (e->EsInterior()) {
            const int32_t otra = OtraZona(static_cast<int32_t>(k));
            if (otra != propia) {
                // A partition with another zone takes both fluxes from the shared list, as it does
                // its air and radiant temperatures.
                radiacionAbsorbida[k] = Valor(radiacionZonas, propia);
                radiacionAbsorbidaOpuesta[k] = Valor(radiacionZonas, otra);
            } else {
                radiacionAbsorbidaOpuesta[k] = radiacionAbsorbida[k];
            }
        } else if (e->Codigo(1) >= 0) {
            const SeriesExcitacion& x = Superficie(e->Codigo(1));
            radiacionAbsorbidaOpuesta[k] = d.ABS_CORTA * (Interpolar(x.directa) + Interpolar(x.difusa));
        } else {
            // Side 1 is a zone here, so the exterior code is on side 0, and the element's own
            // exterior absorptance applies instead of the default one.
            const SeriesExcitacion& x = Superficie(e->Codigo(0));
            float alfa = 0.0f;
            e->AbsortanciaExterior(&alfa);
            radiacionAbsorbidaOpuesta[k] = alfa * (Interpolar(x.directa) + Interpolar(x.difusa));
        }
    }
    radianteTotal = areaTotal > 0.0 ? static_cast<float>(q / areaTotal) : 0.0f;
}

// Advances the pond on a roof and rewrites c so that the roof's outer face is balanced against
// water instead of outdoor air. It runs on each pass, while the water lost is added up only on the
// last.
void ZonaDirecta::PasoEstanque(size_t k, int32_t paso, const std::vector<float>& aguaPanelZonas,
                               const std::vector<float>& caudalPanelZonas, bool ultimaPasada, ContornoExterior& c) {
    Elemento& e = *elementos[k];
    WaterPondSurface& estanque = *e.estanque;
    Excitacion& ex = Exterior();
    const int32_t h = Hora();
    const SeriesExcitacion& x = Superficie(e.Codigo(0) >= 0 ? e.Codigo(0) : e.Codigo(1));
    const float directa = Valor(x.directa, h), difusa = Valor(x.difusa, h);
    // Degrees to radians: 60 becomes 1.0472.
    const float incidencia = Valor(x.angulo, h) * 0.01745329f;

    // The return water: its own radiator's, or that of the panels of the
    // zones that feed it, each zone's flow counted once per copy of the zone.
    double caudal = 0.0, temperatura = 0.0;
    WaterRadiator* radiador = estanque.Radiador();
    for (int32_t f : alimentacion_[k]) {
        if (f < 0) {
            if (!radiador) continue;
            radiador->CalcularHora(Interpolar(ex.temperaturaSeca), Interpolar(ex.temperaturaCielo));
            caudal = Valor(radiador->horario, h) != 0.0f ? radiador->caudal : 0.0f;
            temperatura = radiador->temperaturaSalida;
        } else if (!radiador) {
            // Flow-weighted mixing. A zone with three copies sending 0.1 at 18 degrees and a
            // single one sending 0.1 at 22 give 0.4 of flow at (5.4 + 2.2) / 0.4 = 19 degrees. A
            // pond with its own radiator ignores the panels.
            const double m = static_cast<double>(Valor(caudalPanelZonas, f)) * MultiplicadorZona(f);
            caudal += m;
            temperatura += m * Valor(aguaPanelZonas, f);
        }
    }
    // Up to here the sum is flow times temperature. With no flow there is nothing to divide by,
    // and the temperature is set to 0.
    if (!radiador) temperatura = caudal > 0.0 ? temperatura / caudal : 0.0;
    const float area = e.Area(0);
    Global1::Comprobar(area > 0.0f, "El \xE1rea del elemento " + e.nombre + " debe ser >0");

    CorrienteAire exterior;
    exterior.EstadoTW(Interpolar(ex.temperaturaSeca), Interpolar(ex.humedad), 101325.0f);
    // What conduction brings to the roof's face under the water, W/m².
    const float techo = coeficientes[1][k] * temperaturaSuperficieOpuesta[k][0] +
                        coeficientes[2][k] * temperaturaSuperficie[k][0] + coeficientes[4][k];
    float agua = 0.0f;
    estanque.CalcularHora(paso, instante, &agua, c.aire, c.radiante, exterior.Propiedad("th"),
                          exterior.Propiedad("hr"), Interpolar(ex.velocidadViento), techo, c.hc, c.hr, incidencia,
                          difusa, directa, static_cast<float>(caudal / area), static_cast<float>(temperatura));
    // The water the pond lost in the step: once a step, from its last pass.
    if (ultimaPasada) {
        estanqueHora += estanque.aguaEvaporada * area;
        // The hour's loss is gathered in double and passed to the float total only when the next
        // step falls in another hour, so that small amounts are not added one by one to a large
        // float.
        if (Parametros().HoraDelPaso(paso + 1) != Hora()) {
            acumuladoEstanque += static_cast<float>(estanqueHora);
            estanqueHora = 0.0;
        }
    }
    temperaturaEstanque = agua;
    // The pond's new water is what the radiator will cool the next time it is calculated, so with
    // a radiator the two settle over the passes.
    if (radiador) radiador->temperaturaEntrada = agua;

    // The roof's face under the water: the sun that reaches the bottom,
    // convection to the water and no long-wave exchange.
    c.absorbida = estanque.AbsorcionDifusa(instante) * difusa + estanque.AbsorcionDirecta(incidencia, instante) * directa;
    // The film depends on the air temperature, so it must be worked out before c.aire is replaced
    // by the water's. The pond's own calculation above also needed the original films and radiant
    // temperature.
    c.hc = WaterPondSurface::CoeficienteConveccion(agua, c.aire);
    c.aire = agua;
    c.hr = 0.0f;
    c.radiante = 0.0f;
}

void ZonaDirecta::ActualizarSuperficies(int32_t paso, const std::vector<float>& aguaPanelZonas,
                                        const std::vector<float>& caudalPanelZonas, bool ultimaPasada) {
    for (size_t k = 0; k < elementos.size(); ++k) {
        if (tipoElemento[k] == KIND_VENTANA) {
            // Windows are not solved here. Their values are carried to slot [1] so that
            // AvanzarValores does not bring back an old one.
            temperaturaSuperficie[k][1] = temperaturaSuperficie[k][0];
            temperaturaSuperficieOpuesta[k][1] = temperaturaSuperficieOpuesta[k][0];
            for (size_t j = 0; j < concentracionSuperficie.size(); ++j) {
                concentracionSuperficie[j][k][1] = concentracionSuperficie[j][k][0];
                concentracionSuperficieOpuesta[j][k][1] = concentracionSuperficieOpuesta[j][k][0];
            }
            continue;
        }
        const float c1 = coeficientes[0][k], c2 = coeficientes[1][k], c3 = coeficientes[2][k];
        const float c4 = coeficientes[3][k], c5 = coeficientes[4][k];
        ContornoExterior o{temperaturaAireOpuesta[k], temperaturaRadianteOpuesta[k], hcOpuesta[k], hrOpuesta[k],
                           radiacionAbsorbidaOpuesta[k]};
        // Must come before the films are read below, since a pond changes the far-side conditions
        // held in o.
        if (elementos[k]->hayEstanque && elementos[k]->estanque)
            PasoEstanque(k, paso, aguaPanelZonas, caudalPanelZonas, ultimaPasada, o);
        const float hco = o.hc, hro = o.hr, hci = hcInterior[k], hri = hrInterior[k];
        // Both faces are solved together, each one requiring conduction, convection, long-wave
        // exchange and absorbed radiation to add up to zero. Take c1 = c2 = -2 and c3 = 2 with no
        // history, outdoors at 0 with films 15 + 5 and indoors at 20 with films 3 + 5. Then a11 =
        // -22, a22 = -10, a12 = 2, b1 = 0, b2 = -160 and det = 216, which gives 1.48 on the
        // opposite face and 16.30 on the zone face; 29.6 W/m² crosses each film and the wall.
        const double a11 = c2 - hco - hro, a22 = c1 - hci - hri, a12 = c3;
        const double b1 = -c5 - hco * o.aire - hro * o.radiante - o.absorbida;
        const double b2 = -c4 - hci * temperaturaAireLado[k] - hri * temperaturaRadiante[k] - radiacionAbsorbida[k];
        const double det = a11 * a22 - a12 * a12;
        Global1::Comprobar(det != 0.0, "Balance superficial sin soluci\xF3n en el elemento " + elementos[k]->nombre +
                                           " del espacio " + nombre);
        temperaturaSuperficieOpuesta[k][1] = static_cast<float>((a22 * b1 - a12 * b2) / det);
        temperaturaSuperficie[k][1] = static_cast<float>((-a12 * b1 + a11 * b2) / det);

        // Unlike the temperatures, the two concentrations are solved apart, each from the other
        // face's slot [0], so the coupling between faces comes through the repeated passes.
        for (size_t j = 0; j < concentracionSuperficie.size(); ++j) {
            const float p1 = coeficientesContaminante[0][j][k], p2 = coeficientesContaminante[1][j][k];
            const float p3 = coeficientesContaminante[2][j][k], p4 = coeficientesContaminante[3][j][k];
            const float p5 = coeficientesContaminante[4][j][k];
            const float hpi = hpInterior[j][k], hpo = hpOpuesta[j][k];
            // A surface that exchanges nothing keeps its concentration.
            if (p1 - hpi != 0.0f)
                concentracionSuperficie[j][k][1] =
                    (-p3 * concentracionSuperficieOpuesta[j][k][0] - p4 - hpi * concentracionAireLado[j][k]) /
                    (p1 - hpi);
            else
                concentracionSuperficie[j][k][1] = concentracionSuperficie[j][k][0];
            if (p2 - hpo != 0.0f)
                concentracionSuperficieOpuesta[j][k][1] =
                    (-p3 * concentracionSuperficie[j][k][0] - p5 - hpo * concentracionAireOpuesta[j][k]) / (p2 - hpo);
            else
                concentracionSuperficieOpuesta[j][k][1] = concentracionSuperficieOpuesta[j][k][0];
        }
    }
}

// Until this runs, slot [0] still holds the previous pass, which is what lets the pollutant
// balance above use one consistent set of values whatever the order of the elements.
void ZonaDirecta::AvanzarValores() {
    for (size_t k = 0; k < elementos.size(); ++k) {
        temperaturaSuperficie[k][0] = temperaturaSuperficie[k][1];
        temperaturaSuperficieOpuesta[k][0] = temperaturaSuperficieOpuesta[k][1];
        for (size_t j = 0; j < concentracionSuperficie.size(); ++j) {
            concentracionSuperficie[j][k][0] = concentracionSuperficie[j][k][1];
            concentracionSuperficieOpuesta[j][k][0] = concentracionSuperficieOpuesta[j][k][1];
        }
    }
}

// Gathers in one structure what an air model needs at this instant. Quantities given per square
// metre are multiplied by the zone's area here; the heating and cooling powers are taken as they
// stand.
DatosModeloAire ZonaDirecta::Datos(int32_t paso) const {
    (void)paso;
    const CondicionesOperacionales& o = *condicionesOperacionales;
    const CondicionesSistemas& s = *condicionesSistemas;
    const int32_t h = Hora();
    DatosModeloAire d;
    d.N = numElementos;
    d.P = numContaminantes;
    const size_t n = elementos.size(), p = static_cast<size_t>(numContaminantes);
    d.temperaturaSuperficie.resize(n);
    d.hc.resize(n);
    d.area.resize(n);
    for (size_t k = 0; k < n; ++k) {
        d.temperaturaSuperficie[k] = temperaturaSuperficie[k][0];
        d.hc[k] = hcInterior[k];
        d.area[k] = elementos[k]->Area(0);
    }
    d.concentracionSuperficie.assign(p, std::vector<float>(n));
    d.hp.assign(p, std::vector<float>(n));
    d.emision.assign(p, std::vector<float>(n, 0.0f));
    for (size_t j = 0; j < p; ++j)
        for (size_t k = 0; k < n; ++k) {
            d.concentracionSuperficie[j][k] = concentracionSuperficie[j][k][0];
            d.hp[j][k] = hpInterior[j][k];
            elementos[k]->ValorCapa(static_cast<int32_t>(j), &d.emision[j][k]);
        }
    // The air of a room 3 m high, at 1.2 kg/m³ and 1017 J/(kg K): 100 m² hold 360 kg, or 366120
    // J/K. BalanceContaminantes divides by the same 1017 to get the mass back, so the two must
    // change together.
    d.capacidadAire = 3.0f * area * 1.2f * 1017.0f;
    d.capacidadMobiliario = area * o.pesoMobiliario * 1500.0f;
    // The weather's first hour takes the second's values, on a copy: the
    // excitation's own arrays stay as they were read.
    const Excitacion& x = Exterior();
    std::vector<float> seca(x.temperaturaSeca), humedad(x.humedad);
    if (seca.size() > 1) seca[0] = seca[1];
    if (humedad.size() > 1) humedad[0] = humedad[1];
    d.temperaturaExterior = Interpolar(seca);
    d.humedadExterior = Interpolar(humedad);
    d.gananciaSensible = Valor(o.gananciaConvectiva, h) * area;
    d.gananciaLatente = Valor(o.gananciaLatente, h) * area;
    d.caudalImpulsion = s.caudalPorArea * area;
    d.caudalExterior = s.caudalAireExterior * area;
    // From m³ per hour and square metre to kg/s. When the schedule is given in air changes, the 3
    // m height turns them into volume: one change an hour in 100 m² is 1.2 / 3600 × 100 × 3 = 0.1
    // kg/s.
    d.caudalInfiltracion = Valor(o.infiltracionHoraria, h) * 1.2f / 3600.0f * area;
    if (o.infiltracionEnRenovaciones) d.caudalInfiltracion *= 3.0f;
    d.potenciaRefrigeracion = Valor(s.potenciaRefrigeracion, h);
    d.potenciaCalefaccion = Valor(s.potenciaCalefaccion, h);
    d.temperaturaRecuperador = s.temperaturaRecuperador;
    d.potenciaRecuperador = s.potenciaMinimaRecuperador;
    d.eficienciaRecuperador = s.eficienciaRecuperador;
    d.ventilador = Valor(s.horarioVentilador, h);
    d.consignaRefrigeracion = Valor(s.consignaRefrigeracion, h);
    d.consignaCalefaccion = Valor(s.consignaCalefaccion, h);
    d.rangoEstrangulamiento = s.rangoEstrangulamiento;
    d.temporada = Valor(s.temporada, h);
    if (s.metodoZonal == CondicionesSistemas::MEZCLA_FREE_COOLING) d.controlEntalpia = s.controlAireExterior;
    return d;
}

// One implicit step of the mass balance of each pollutant in the air: the new concentration also
// appears in the exchange with the surfaces and in the supply flow, hence the sum in the
// denominator, which steadies long steps. The results go to nuevas and the zone's own
// concentrations stay untouched, so the caller decides when to adopt them.
void ZonaDirecta::BalanceContaminantes(const DatosModeloAire& d, float caudalImpulsion, float caudalExterior,
                                       std::vector<float>& nuevas) const {
    const float dt = Parametros().pasoTiempo;
    const float masa = d.capacidadAire / 1017.0f;
    nuevas.assign(static_cast<size_t>(d.P), 0.0f);
    for (size_t j = 0; j < static_cast<size_t>(d.P); ++j) {
        double s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (size_t i = 0; i < static_cast<size_t>(d.N); ++i) {
            s1 += 1.2 * d.hp[j][i] * d.area[i] * d.concentracionSuperficie[j][i];
            s2 += 1.2 * d.hp[j][i] * d.area[i];
            s3 += static_cast<double>(d.area[i]) * d.emision[j][i];
        }
        const double cp = concentracionAire[j];
        // Outdoor air carries no pollutant.
        const double cImpulsion = caudalImpulsion == 0.0f ? cp : (caudalImpulsion - caudalExterior) * cp / caudalImpulsion;
        nuevas[j] = static_cast<float>((caudalImpulsion * cImpulsion + masa / dt * cp + s3 + s1) /
                                       (masa / dt + s2 + caudalImpulsion));
    }
}

void ZonaDirecta::EstadisticasConfort(int32_t paso) {
    // Only occupied time counts, and the first 576 steps are left out. That limit is in steps, so
    // its length follows the time step: 24 days at 3600 s, 4 days at 600 s. Occupancy is read by
    // the hour and holds through it, so an hour that has begun to add up always reaches the
    // closing step below.
    if (Valor(condicionesOperacionales->ocupantes, Hora()) <= 0.0f || paso < 576) return;
    const float t = temperaturaAire;
    // The bands overlap: an occupied step at 25.5 degrees adds one to both the 23 and the 25
    // counter.
    if (t >= 23.0f) horasSobre23 += 1.0;
    if (t >= 25.0f) horasSobre25 += 1.0;
    if (t >= 27.0f) horasSobre27 += 1.0;
    temperaturaMaxima = std::max(temperaturaMaxima, t);
    horasOcupadas += 1.0;
    sumaHora += t;
    ocupadosHora += 1.0;
    if (Parametros().HoraDelPaso(paso + 1) == Hora()) return;
    // The running mean, a term an hour: one a step would take a year of
    // steps of seconds past what a float adds up.
    const float n = static_cast<float>(horasOcupadas), c = static_cast<float>(ocupadosHora);
    // n already includes the c steps of this hour, so n - c is the weight of the old mean. With 6
    // earlier steps at a mean of 24 and 6 new ones adding up to 156, it is (6 × 24 + 156) / 12 =
    // 25.
    temperaturaMedia = ((n - c) * temperaturaMedia + static_cast<float>(sumaHora)) / n;
    sumaHora = ocupadosHora = 0.0;
}
