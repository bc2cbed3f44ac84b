/*
 * Turns the BDL deck into the building model the calculation runs on. The constructor counts the
 * objects to size its lists, reads floors, spaces and elements, and then creates conditions and
 * zones, orders the elements, treats edges and thermal bridges and hands the surfaces to the
 * exterior excitation. That order matters, because each stage uses what earlier ones filled in.
 * Per-zone vectors share one index, the position of the SPACE in the deck, and elements refer to
 * zone i by the code -(i + 1). A one-zone run folds the spaces into zone 0 while the elements are
 * being ordered.
 */
#include "Edificio.h"
#include "ZonaDirecta.h"

#include <algorithm>
#include <cmath>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "Elemento.h"
#include "Excitacion.h"
#include "Global1.h"
#include "Global2.h"
#include "Interpolacion.h"
#include "LeerBDL.h"
#include "PoliArea.h"
#include "PropRad.h"
#include "Recinto.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

// Starts null, and the constructor does not set it: whoever creates the building must do so.
Edificio* gEdificio = nullptr;

namespace {

// These two names must stay last in their lists, because CrearZonas puts the default-constructed
// object last in the matching list of conditions.
const char* const kCondicionesDefecto = "SIN-FUENTES-INTERNAS-POR-DEFECTO";
const char* const kSistemasDefecto = "NO-ACONDICIONADO-POR-DEFECTO";

// Returned without const because the constructor writes the number of zones and the altitude
// correction into the parameters.
Global2& Parametros() {
    Global1::Comprobar(gGlobal2 != nullptr, "El edificio necesita los par\xE1metros del c\xE1lculo");
    return *gGlobal2;
}

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "El edificio necesita los valores por defecto");
    return *gValoresPorDefecto;
}

}  // namespace

// ------------------------------------------------------------------ construction

Edificio::Edificio() = default;

// A building read from a deck owns its elements and zones; propietario_ is what lets Liberador
// delete them.
Edificio::Edificio(LeerBDL& lector) : propietario_(true) {
    Global2& g = Parametros();
    toleranciaGeometrica = 0.005f;
    numeroSuperficie_ = 0;
    simulacionUnizona = false;
    ventilacionFija = false;

    // The weather of the run period, unless the driver has just read it,
    // and the air's heat capacity at the altitude the weather file gives.
    if (gExcitacion) {
        if (!gExcitacion->ClimaCargado()) gExcitacion->CargarClima();
        g.AjustarRoCpAltitud(gExcitacion->altitud);
    }

    // The blank at the end of the key keeps it apart from longer keywords that begin alike, such
    // as SPACE-CONDITIONS.
    numeroZonas = lector.ContarObjetos("SPACE ");
    numeroZonasReal = numeroZonas;
    g.numeroZonas = numeroZonas;
    lector.Rebobinar();

    // Must precede the reading of floors, since it creates the surface lists and clears the
    // element lists that the reading fills.
    ContarObjetos(lector);

    const size_t nz = static_cast<size_t>(numeroZonas);
    zonas.assign(nz, nullptr);
    marcasMultiplicado.assign(nz, 0);
    nombresZonas.Vaciar();
    nombresZonas.Reservar(nz);
    incluidas.assign(nz, 1);
    nombresSuelos.assign(nz, {});
    nombreTecho.assign(nz, std::string());
    areas.assign(nz, 0.0f);
    alturas.assign(nz, 0.0f);
    multiplicadores.assign(nz, 1.0f);
    // Here and in the two index vectors below, -1 means not assigned yet.
    plantaZona.assign(nz, -1);
    condicionesZona.assign(nz, -1);
    sistemasZona.assign(nz, -1);
    espacioLeido_.assign(nz, 0);
    recintosZona.assign(nz, nullptr);
    numeroSuperficiesZona.assign(nz, 0);
    // Each zone's outdoor air alone: the rows of air from the other zones are
    // made by what fills them (Zona::ReservarFilasEntreZonas).
    caudales.assign(nz, Zona::Caudales(1, std::vector<float>(static_cast<size_t>(std::max(g.numeroHoras, 0)), 0.0f)));

    // The spaces in deck order.
    lector.Rebobinar();
    // This loop fixes the zone numbering: the i-th SPACE of the deck is zone i in every per-zone
    // vector.
    for (size_t i = 0; i < nz; ++i) {
        std::string nombre;
        lector.SiguienteObjeto(nombre, "SPACE ");
        LeerBDL espacio(lector, "SPACE ", nombre);
        Global1::Comprobar(espacio.Texto() != nullptr, "No se encuentra: " + nombre);
        std::string largo;
        // LeerCadena returns 0 on success; on any other result the long name is left empty.
        if (espacio.LeerCadena("LONG-NAME", largo) != 0) largo.clear();
        nombresZonas.Anadir(nombre, largo);
        std::string incluir;
        if (espacio.LeerCadena("INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS", incluir) == 0 &&
            Global1::CompararCadenas(incluir, "NO") == 0)
            incluidas[i] = 0;
    }
    lector.Rebobinar();

    // The floors in deck order.
    numeroPlantas = lector.ContarObjetos("FLOOR ");
    nombresPlantas.clear();
    for (int32_t i = 0; i < numeroPlantas; ++i) {
        std::string nombre;
        lector.SiguienteObjeto(nombre, "FLOOR ");
        nombresPlantas.push_back(nombre);
    }
    lector.Rebobinar();

    // Conditions names, each list closed by its default object.
    lector.ListarObjetos("SPACE-CONDITIONS", nombresCondicionesOperacionales);
    nombresCondicionesOperacionales.push_back(kCondicionesDefecto);
    lector.ListarObjetos("SYSTEM-CONDITIONS", nombresCondicionesSistemas);
    nombresCondicionesSistemas.push_back(kSistemasDefecto);

    indiceMultiplicador_ = 0;
    LeerParametrosEdificio(lector);
    zonaTrazada = -1;

    // Every floor with its spaces and their elements.
    for (int32_t p = 0; p < numeroPlantas; ++p) {
        LeerPlanta(lector, nombresPlantas[static_cast<size_t>(p)]);
        for (const std::string& nombreEspacio : planta_.espacios) {
            // Copied before LeerEspacio, so that plantaZona is written for the space just read
            // even if that call moves the counter.
            const int32_t k = indiceMultiplicador_;
            // Stops a floor list that names more spaces than the deck holds before it writes past
            // the per-zone vectors.
            Global1::Comprobar(k < numeroZonas, "Demasiados espacios en la planta " + planta_.nombre);
            LeerEspacio(lector, nombreEspacio);
            plantaZona[static_cast<size_t>(k)] = p;
        }
    }
    // A SPACE that no FLOOR holds would be a zone without geometry.
    for (size_t i = 0; i < nz; ++i)
        Global1::Comprobar(espacioLeido_[i] != 0, "El espacio " + nombresZonas[i] + " no pertenece a ninguna planta (FLOOR)");

    // A wall that no SPACE holds would silently be left out of the building.
    for (const std::string tipo :
         {"EXTERIOR-WALL", "ROOF ", "INTERIOR-WALL", "UNDERGROUND-WALL", "TROMBE-WALL", "COOL-PANEL"}) {
        // The blank serves the search only; the messages show the keyword without it.
        const std::string palabra = tipo.back() == ' ' ? tipo.substr(0, tipo.size() - 1) : tipo;
        lector.Rebobinar();
        for (std::string nombre; lector.SiguienteObjeto(nombre, tipo);) {
            bool leido = false;
            for (const std::string& e : nombresElementos)
                if (e == nombre) leido = true;
            if (leido) continue;
            // An unread element ends the run either way. The first check gives the more precise
            // reason when the element lies in a multiplied space; the second fails
            // unconditionally.
            const std::string multiplicado = EspacioMultiplicadoDe(lector, tipo, nombre);
            Global1::Comprobar(multiplicado.empty(), "El elemento " + nombre + " (" + palabra + ") est\xE1 en el espacio " +
                                                         multiplicado + ", que tiene MULTIPLIED: un espacio multiplicado "
                                                         "no tiene elementos propios");
            Global1::Comprobar(false, "El elemento " + nombre + " (" + palabra + ") no pertenece a ning\xFAn espacio (SPACE)");
        }
    }
    lector.Rebobinar();

    // Shades and virtual surfaces, after every floor and space.
    LeerSombrasEdificio(lector);
    LeerSombrasFijas(lector);
    LeerSombrasBloque(lector);
    LeerSuperficiesVirtuales(lector);

    // Conditions objects and zones.
    CrearZonas(lector);

    LeerParticiones(lector);
    // The direct method has no Zona objects, so it skips this block; IniciarDirecto later builds
    // its own zones from the same elements.
    if (g.metodoCalculo != Global2::DIRECTO) {
        if (!particionesPropias) ParticionesAutomaticas();
        // Runs after the automatic partitions, so that they are ordered too, and before
        // AsignarElementos, because a one-zone run rewrites the zone codes here.
        OrdenarElementos();
        for (size_t i = 0; i < nz; ++i) {
            Zona* z = zonas[i];
            if (!z) continue;
            z->AsignarElementos(static_cast<int32_t>(elementos.size()), elementos.data());
            if (simulacionUnizona) {
                // Each element starts with one copy; those that faced a space take the multiplier
                // that OrdenarElementos saved before the spaces were merged.
                z->multiplicadoresCopias.assign(z->elementos.size(), 1.0f);
                for (size_t k = 0; k < z->elementos.size(); ++k) {
                    const auto m = multiplicadoresElemento.find(z->elementos[k]);
                    if (m != multiplicadoresElemento.end()) z->multiplicadoresCopias[k] = m->second;
                }
            }
            z->LeerElementosRadiantes();
        }
    }
    // Numbers follow the list order, so this has to wait until the elements are in their final
    // order.
    NumerarMuros();

    // Edges and thermal bridges.
    capacidadContornos = CapacidadContornos();
    contornos.clear();
    // In the direct method the count is 0, so no edge is classified or given zones, though the
    // calls after the loop still run.
    numeroContornos = g.metodoCalculo != Global2::DIRECTO ? CrearContornos() : 0;
    for (int32_t i = 0; i < numeroContornos; ++i) {
        ClasificarPuenteTermico(i);
        ZonasContorno(i);
    }
    AplicarPuentesTermicos();
    PerimetroTerreno(static_cast<int32_t>(elementos.size()));
    AjustarPuentesTermicos();

    // The surface lists go to the exterior excitation.
    if (gExcitacion) {
        // These point into the records of geometriaVentanas and are not copies, so adding windows
        // to that vector afterwards could leave them dangling.
        std::vector<float*> registros;
        for (GeometriaVentana& gv : geometriaVentanas) registros.push_back(gv.data());
        gExcitacion->PonerSuperficies(recintoTotal, idsVentanas, idsMurosExteriores, registros);
        gExcitacion->PrepararMatricesCielo();
    }

    // Keeps the deck's count before the next line reduces the other: with 5 spaces a one-zone run
    // ends with numeroZonasReal 5 and numeroZonas 1. The per-zone vectors keep their full length.
    numeroZonasReal = numeroZonas;
    if (simulacionUnizona) numeroZonas = 1;
}

Edificio::~Edificio() = default;

// Elements and zones are held as raw pointers, which the defaulted destructor of Edificio would
// not delete. This one goes through the building's vectors, so it must run while they are still
// alive.
Edificio::Liberador::~Liberador() {
    Edificio& b = *edificio;
    // A building that is not the owner leaves the objects to whoever made them.
    if (!b.propietario_) return;
    for (Elemento* e : b.elementos) delete e;
    b.elementos.clear();
    for (Zona* z : b.zonas) delete z;
    b.zonas.clear();
    for (ZonaDirecta* z : b.zonasDirectas) delete z;
    b.zonasDirectas.clear();
    // Only borrowed pointers are dropped here; the conditions objects belong to
    // operacionalesPropias_ and sistemasPropios_.
    b.condicionesOperacionales.clear();
    b.condicionesSistemas.clear();
}

// ------------------------------------------------------------------ counting

void Edificio::ContarObjetos(LeerBDL& lector) {
    const int32_t nT = lector.ContarObjetos("TROMBE-WALL");
    const int32_t nP = lector.ContarObjetos("COOL-PANEL");
    // Shades take two surface numbers, virtual surfaces one.
    const int32_t nS = lector.ContarObjetos("BUILDING-SHADE") + lector.ContarObjetos("FIXED-SHADE") +
                       lector.ContarObjetos("BLOCK-SHADE");
    const int32_t nV = lector.ContarObjetos("VIRTUAL-SURFACE");
    const int32_t nW = lector.ContarObjetos("WINDOW ");
    const int32_t nE = lector.ContarObjetos("EXTERIOR-WALL");
    const int32_t nR = lector.ContarObjetos("ROOF ");
    const int32_t nU = lector.ContarObjetos("UNDERGROUND-WALL");
    const int32_t nI = lector.ContarObjetos("INTERIOR-WALL");
    idsVentanas.clear();
    geometriaVentanas.clear();
    idsMurosExteriores.clear();
    // Room for every window up front, so the records do not move while they are being added.
    idsVentanas.reserve(static_cast<size_t>(nW));
    geometriaVentanas.reserve(static_cast<size_t>(nW));
    // Elements and surfaces are counted differently: panels are elements without a surface number,
    // shades and virtual surfaces the reverse. With 2 windows, 4 exterior walls, 1 roof, 1
    // interior wall, 1 panel and 1 shade there are 9 elements and 10 surfaces.
    numeroElementos = nW + nE + nR + nU + nI + nT + nP;
    elementos.clear();
    elementos.reserve(static_cast<size_t>(numeroElementos));
    nombresElementos.clear();

    const int32_t superficies = nW + nE + nR + nU + nI + nT + 2 * nS + nV;
    recintoTotal = NuevoRecinto(superficies);
    // The constructor argument is the capacity, while numero counts the faces actually stored, so
    // it starts at 0.
    recintoTotal->numero = 0;
    recintoExterior = NuevoRecinto(nW + nE + nR);
    recintoExterior->numero = 0;
    recintoVirtual = NuevoRecinto(0);
    recintoSombras = NuevoRecinto(2 * nS);
    recintoSombras->numero = 0;
    recintoVirtual->numero = 0;
    numeroSuperficiesSombra = 0;
    numeroSuperficiesVirtualesLista = 0;
    // This and the two vectors after it run parallel to the numbering of all surfaces, one entry
    // per surface number.
    recintosElemento.assign(static_cast<size_t>(superficies), nullptr);
    nombresSuperficies.assign(static_cast<size_t>(superficies), std::string());
    esVirtual.assign(static_cast<size_t>(superficies), 0);
    numeroSuperficiesTotal = 0;
    numeroSuperficiesExteriores = 0;
    numeroSuperficiesVirtuales = 0;
}

// ------------------------------------------------------------------ zones

std::string Edificio::EspacioMultiplicadoDe(const LeerBDL& lector, const std::string& tipo,
                                           const std::string& nombre) const {
    size_t posicion = 0, fin = 0;
    lector.LimitesObjeto(tipo, nombre, posicion, fin);
    if (posicion == std::string::npos) return "";
    // An element belongs to the SPACE written before it, up to the next one.
    for (size_t i = 0; i < nombresZonas.size() && i < marcasMultiplicado.size(); ++i) {
        // Only marked spaces are examined, so an empty result means "not in a multiplied space",
        // not "in no space".
        if (marcasMultiplicado[i] == 0) continue;
        size_t inicio = 0;
        lector.LimitesObjeto("SPACE ", nombresZonas[i], inicio, fin);
        // For a space from 1000 to 1800, an element at 1500 belongs to it and one at 1900 does
        // not. An end of npos means the space runs to the end of the deck.
        if (inicio != std::string::npos && posicion > inicio && (fin == std::string::npos || posicion < fin))
            return nombresZonas[i];
    }
    return "";
}

// Creates the conditions objects, resolves the names each space refers to into indices and, except
// in the direct method, creates the zones.
void Edificio::CrearZonas(LeerBDL& lector) {
    // One conditions object per deck object, then the default one of each kind.
    for (size_t k = 0; k + 1 < nombresCondicionesOperacionales.size(); ++k) {
        const std::string& n = nombresCondicionesOperacionales[k];
        LeerBDL objeto(lector, "SPACE-CONDITIONS", n);
        Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + n);
        operacionalesPropias_.push_back(std::make_unique<CondicionesOperacionales>(objeto, n));
    }
    operacionalesPropias_.push_back(std::make_unique<CondicionesOperacionales>());
    for (size_t k = 0; k + 1 < nombresCondicionesSistemas.size(); ++k) {
        const std::string& n = nombresCondicionesSistemas[k];
        LeerBDL objeto(lector, "SYSTEM-CONDITIONS", n);
        Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + n);
        sistemasPropios_.push_back(std::make_unique<CondicionesSistemas>(objeto, n));
    }
    sistemasPropios_.push_back(std::make_unique<CondicionesSistemas>());
    condicionesOperacionales.clear();
    // Same order as the names, so an index found by name is valid in this list as well.
    for (auto& c : operacionalesPropias_) condicionesOperacionales.push_back(c.get());
    condicionesSistemas.clear();
    for (auto& c : sistemasPropios_) condicionesSistemas.push_back(c.get());

    const bool directo = Parametros().metodoCalculo == Global2::DIRECTO;
    for (size_t i = 0; i < zonas.size(); ++i) {
        // A multiplied space gets no conditions index and no Zona, and its entry in zonas stays
        // null.
        if (marcasMultiplicado[i] != 0) continue;
        const std::string& nombre = nombresZonas[i];
        LeerBDL espacio(lector, "SPACE ", nombre);
        Global1::Comprobar(espacio.Texto() != nullptr, "No se encuentra: " + nombre);
        float pesoSuelo = 0.0f;
        espacio.LeerReal("FLOOR-WEIGHT", pesoSuelo);
        int32_t pilares = Defectos().PILARES_POR_ZONA;
        espacio.LeerEntero("PILLARS-NUMBER", pilares);

        // Returns the position of the first name that matches once the quotes are removed from
        // both sides. The default names are in the lists too, so a space may refer to them
        // explicitly.
        auto buscar = [&](const char* clave, const std::vector<std::string>& nombres, const std::string& mensaje) {
            std::string valor;
            const bool dado = espacio.LeerCadena(clave, valor) == 0;
            // A missing key is looked up under this placeholder, and the flag dado then selects
            // the message that says the key itself is absent.
            if (!dado) valor = "FALLO";
            Global1::QuitarComillas(valor);
            for (size_t k = 0; k < nombres.size(); ++k) {
                std::string candidato = nombres[k];
                Global1::QuitarComillas(candidato);
                if (Global1::CompararCadenas(candidato, valor) == 0) return static_cast<int32_t>(k);
            }
            // A name that is neither in the deck nor in the catalogue is named
            // with its space, so the user sees which of the two to correct.
            Global1::Comprobar(false, dado ? MensajeReferencia(valor, espacio.ContextoConLinea(clave), clave) : mensaje + nombre);
            // Gives the lambda a value on every path; the check above has already failed by this
            // point.
            return -1;
        };
        condicionesZona[i] = buscar("SPACE-CONDITIONS", nombresCondicionesOperacionales,
                                    "No se encuentra SPACE-CONDITIONS en zona: ");
        sistemasZona[i] =
            buscar("SYSTEM-CONDITIONS", nombresCondicionesSistemas, "No se encuentra SYSTEM-CONDITIONS en zona: ");
        // The direct method needs only the two indices, which IniciarDirecto uses for its own
        // zones.
        if (directo) continue;

        zonas[i] = new Zona(-static_cast<int32_t>(i + 1), nombre, pesoSuelo, areas[i], nombreTecho[i], nombresSuelos[i],
                            static_cast<int32_t>(nombresSuelos[i].size()),
                            condicionesOperacionales[static_cast<size_t>(condicionesZona[i])],
                            condicionesSistemas[static_cast<size_t>(sistemasZona[i])], pilares, alturas[i]);
    }
}

// Sets three flags, and particionesPropias is the one that decides whether the constructor calls
// ParticionesAutomaticas. The two DEFAULT words clear it; CUSTOM, DIRECTO and any unknown word
// leave it set. Without the keyword, all three come from the default values.
void Edificio::LeerParticiones(LeerBDL& lector) {
    particionesSobrescritas = false;
    particionesAnadidas = false;
    particionesPropias = true;
    std::string valor;
    if (lector.LeerCadena("INTERNAL-PARTITIONS = ", valor) == 0) {
        Global1::QuitarComillas(valor);
        if (Global1::CompararCadenas(valor, "DEFAULT-OVERWRITTEN") == 0) {
            particionesSobrescritas = true;
            particionesPropias = false;
        } else if (Global1::CompararCadenas(valor, "DEFAULT-ADDED") == 0) {
            particionesAnadidas = true;
            particionesPropias = false;
        } else if (Global1::CompararCadenas(valor, "CUSTOM") == 0 || Global1::CompararCadenas(valor, "DIRECTO") == 0) {
            particionesPropias = true;
        }
    } else {
        const ValoresPorDefecto& d = Defectos();
        particionesSobrescritas = d.particionSobrescrita;
        particionesAnadidas = d.particionAnadida;
        particionesPropias = d.particionPersonalizada;
    }
}

// ------------------------------------------------------------------ element order

void Edificio::NumerarMuros() {
    // Walls and ground elements share one sequence starting at 1; elements of other types are not
    // numbered here.
    int32_t n = 0;
    for (Elemento* e : elementos)
        if (e->EsTipo(Elemento::kTipoMuro) || e->EsTipo(Elemento::kTipoTerreno)) e->PonerNumero(++n);
}

// Groups the elements by zone in zone order and, in a one-zone run, first merges the spaces into
// zone 0. It changes codes, areas and multipliers in place, so it must run only once per building.
void Edificio::OrdenarElementos() {
    if (simulacionUnizona) {
        // Every zone side becomes zone 0; the element keeps the multiplier of
        // the zone it faced (the second side's when both face zones).
        for (Elemento* e : elementos) {
            for (int32_t l = 0; l < e->numeroLados; ++l) {
                const int32_t c = e->Codigo(l);
                // Codes of 0 or more do not stand for a zone and are left as they are.
                if (c >= 0) continue;
                const size_t z = static_cast<size_t>(-c - 1);
                if (z < multiplicadores.size()) multiplicadoresElemento[e] = multiplicadores[z];
                e->codigos[static_cast<size_t>(l)] = -1;
            }
        }
    }
    std::vector<Elemento*> orden;
    orden.reserve(elementos.size());
    // A wall between two zones matches both; the mark keeps it with the first zone that claims it,
    // so it appears once in the list.
    std::vector<uint8_t> tomado(elementos.size(), 0);
    float pisoUnaVez = 0.0f;
    for (size_t i = 0; i < marcasMultiplicado.size(); ++i) {
        if (marcasMultiplicado[i] != 0) continue;
        // The one zone's floor is every space's times its copies; the
        // results count that zone once.
        if (simulacionUnizona && i == 0) {
            pisoUnaVez = areas[0];
            areas[0] *= multiplicadores[0];
            if (Zona* z0 = zonas[0]) z0->area = areas[0];
        }
        // areas[0] gathers floor area times copies, while pisoUnaVez gathers it without copies;
        // their ratio is needed at the end.
        if (simulacionUnizona && i > 0) {
            pisoUnaVez += areas[i];
            areas[0] += areas[i] * multiplicadores[i];
            if (Zona* z0 = zonas[0]) {
                z0->area = areas[0];
                // Zone 0 now holds every space's floors: the sun that falls
                // on them is the floor's share wherever the space was.
                z0->nombresSuelos.insert(z0->nombresSuelos.end(), nombresSuelos[i].begin(), nombresSuelos[i].end());
                z0->numSuelos = static_cast<int32_t>(z0->nombresSuelos.size());
            }
        }
        const int32_t codigo = simulacionUnizona ? -1 : -static_cast<int32_t>(i + 1);
        // The first pass takes everything but ground elements and the second only those, so each
        // zone's group ends with its ground elements.
        for (int pasada = 0; pasada < 2; ++pasada) {
            for (size_t k = 0; k < elementos.size(); ++k) {
                if (tomado[k]) continue;
                Elemento* e = elementos[k];
                const bool terreno = e->EsTipo(Elemento::kTipoTerreno);
                if (terreno != (pasada == 1)) continue;
                // The number of sides is tested first, so Codigo(1) is not asked of a one-sided
                // element.
                if (e->Codigo(0) == codigo || (e->numeroLados > 1 && e->Codigo(1) == codigo)) {
                    orden.push_back(e);
                    tomado[k] = 1;
                }
            }
        }
    }
    // Elements that face no zone of the run (both sides in marked spaces)
    // would otherwise be lost: they keep their place at the end.
    for (size_t k = 0; k < elementos.size(); ++k)
        if (!tomado[k]) orden.push_back(elementos[k]);
    elementos = orden;
    // The copies are already in areas[0], so leaving the old multiplier would count them twice.
    if (simulacionUnizona && !multiplicadores.empty()) multiplicadores[0] = 1.0f;
    // The mean number of copies weighted by floor area. Spaces of 50 with 1 copy and 100 with 2
    // copies give 250 / 150, about 1.67.
    if (simulacionUnizona && !zonas.empty() && zonas[0] && pisoUnaVez > 0.0f)
        zonas[0]->copiasSistema = areas[0] / pisoUnaVez;
}

// ------------------------------------------------------------------ skyline

float Edificio::AlturaHorizonteMedia(float a1, float a2) const {
    // Without a skyline the horizon is flat, and the table lookup below is not reached with an
    // empty table.
    if (numeroPuntosHorizonte <= 0) return 0.0f;
    float suma = 0.0f;
    for (int k = 0; k < 10; ++k) {
        // Takes the middle of ten equal parts of the range: from 90 to 190 the angles are 95, 105
        // and so on up to 185.
        const float a = a1 + (a2 - a1) * (static_cast<float>(k) + 0.5f) / 10.0f;
        // Turns the angle into the one the skyline table uses and brings it back within -180 to
        // 180: -30 gives 210, then -150. One turn is corrected at most, enough for angles from
        // -360 to 720.
        float s = 180.0f - a;
        if (s > 180.0f) s -= 360.0f;
        if (s < -180.0f) s += 360.0f;
        float h = 0.0f;
        Interpolacion().Tabla(numeroPuntosHorizonte, acimutesHorizonte.data(), alturasHorizonte.data(), s, &h);
        suma += h;
    }
    return suma / 10.0f;
}

// ------------------------------------------------------------------ owned objects

PoliArea* Edificio::Guardar(std::unique_ptr<PoliArea> p) {
    // The vector holds owners, so when it grows the polygons themselves do not move and the
    // returned pointer stays valid. The caller must not delete it.
    poligonos_.push_back(std::move(p));
    return poligonos_.back().get();
}

Recinto* Edificio::NuevoRecinto(int32_t capacidad) {
    recintos_.push_back(std::make_unique<Recinto>(capacidad));
    return recintos_.back().get();
}

PropRad* Edificio::NuevaPropRad(int32_t puntos, const std::string& transmision, const std::string& reflexion,
                                float transmitancia, float reflectancia) {
    // Created with the first property and then shared by all of them through a raw pointer, so the
    // tables must live as long as the properties do.
    if (!tablasDispersion_) tablasDispersion_ = std::make_unique<TablasDispersion>();
    propiedades_.push_back(std::make_unique<PropRadVariables>(puntos, transmision, reflexion, transmitancia,
                                                              reflectancia, tablasDispersion_.get()));
    return propiedades_.back().get();
}

void Edificio::AnadirAZona(int32_t zona, PoliArea* cara) {
    Recinto* r = SuperficiesZona(zona);
    Global1::Comprobar(r != nullptr, "La zona " + std::to_string(zona) + " no tiene lista de superficies");
    // A reference, so that the increment below updates the zone's own count, which is also the
    // next free position.
    int32_t& n = numeroSuperficiesZona[static_cast<size_t>(zona)];
    // The list grows one place at a time once its initial capacity is used up, so a low estimate
    // does no harm.
    if (static_cast<size_t>(n) >= r->superficies.size()) r->superficies.resize(static_cast<size_t>(n) + 1, nullptr);
    r->superficies[static_cast<size_t>(n)] = cara;
    ++n;
    // Keeps the list's count equal to the building's; both must change together.
    r->numero = n;
}

void Edificio::AnadirExterior(PoliArea* cara) {
    // Same scheme as AnadirAZona, with the initial room taken from the count of windows, exterior
    // walls and roofs.
    if (static_cast<size_t>(numeroSuperficiesExteriores) >= recintoExterior->superficies.size())
        recintoExterior->superficies.resize(static_cast<size_t>(numeroSuperficiesExteriores) + 1, nullptr);
    recintoExterior->superficies[static_cast<size_t>(numeroSuperficiesExteriores)] = cara;
    ++numeroSuperficiesExteriores;
    recintoExterior->numero = numeroSuperficiesExteriores;
}

// From here on the building holds the element, and Liberador deletes it if the building is the
// owner. Names and elements are added in step, but OrdenarElementos reorders only the elements, so
// positions in the two lists stop matching after it.
void Edificio::AnadirElemento(Elemento* e) {
    elementos.push_back(e);
    nombresElementos.push_back(e->nombre);
}
