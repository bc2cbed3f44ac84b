/*
 * Builds one zone from its SPACE object in the deck and ties it to the building's elements. The
 * constructor stores its arguments, sizes the hourly arrays to the run and reads the SPACE
 * keywords, many of which fall back on the operating conditions, the program defaults or a fixed
 * value. AsignarElementos then lists the elements that carry the zone's code; the thermal bridges,
 * the outdoor share, the radiant lists, the classes and the summary all walk that list, so they
 * need it filled first. The globals gLeerBDL and gValoresPorDefecto must exist before a zone is
 * built.
 */
#include "Zona.h"

#include <cmath>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Excitacion.h"
#include "Geometria.h"
#include "Global1.h"
#include "Global2.h"
#include "HorariosZona.h"
#include "LeerBDL.h"
#include "PoliArea.h"
#include "ValoresPorDefecto.h"

namespace {

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    return *gValoresPorDefecto;
}

// An empty b never matches: std::string::find returns 0 for an empty text, so without the first
// test one blank name in NO_HABITABLES, or a blank conditions name, would make every zone
// non-habitable.
bool Contiene(const std::string& a, const std::string& b) {
    return !b.empty() && a.find(b) != std::string::npos;
}

// Ventilation space types in the deck's 8-bit text.
struct TipoVentilacion {
    const char* palabra;
    int32_t codigo;
};
// The words are compared byte by byte with the deck's text, so the \xD1 byte must stay as it is;
// the same letter written as two UTF-8 bytes would no longer match.
constexpr TipoVentilacion kTiposVentilacion[] = {
    {"DORMITORIO", 0}, {"SALON", 1}, {"BA\xD1O", 2}, {"PASILLO", 3}, {"COCINA", 4},
};

}  // namespace

// Text without a leading quote is left alone. With one, "A" x becomes A, and whatever follows the
// closing quote is dropped; if there is no closing quote, everything after the first is kept.
void Zona::QuitarComillas(std::string& texto) {
    if (texto.empty() || texto[0] != '"') return;
    const size_t fin = texto.find('"', 1);
    texto = texto.substr(1, fin == std::string::npos ? std::string::npos : fin - 1);
}

Zona::Zona(int32_t codigo, const std::string& nombre_, float pesoSuelo_, float area_,
           const std::string& nombreCubierta_, const std::vector<std::string>& nombresSuelos_, int32_t numSuelos_,
           CondicionesOperacionales* operacionales, CondicionesSistemas* sistemas, int32_t numPilares_,
           float altura_) {
    // Both pointers are checked before anything else because the constructor reads
    // operacionales->temperatura further down and LeerEspacio dereferences the stored conditions.
    Global1::Comprobar(operacionales != nullptr, "No se encuentra SPACE-CONDITIONS en zona: " + nombre_);
    Global1::Comprobar(sistemas != nullptr, "No se encuentra SYSTEM-CONDITIONS en zona: " + nombre_);
    directorios = Directorios::Instancia();
    resumenHecho = intercambioPreparado = repartoSolarDado = false;
    altura = altura_;
    numPilares = numPilares_;
    nombre = nombre_;
    nombreCubierta = nombreCubierta_;
    numSuelos = numSuelos_ < 0 ? 0 : numSuelos_;
    // The count may be lower than the list's length, and then only the first names are kept; a
    // higher one would make the assign below read past the list's end.
    Global1::Comprobar(static_cast<size_t>(numSuelos) <= nombresSuelos_.size(),
                       "Faltan nombres de suelos en zona: " + nombre);
    nombresSuelos.assign(nombresSuelos_.begin(), nombresSuelos_.begin() + numSuelos);
    area = area_;
    numero = codigo;
    pesoSuelo = pesoSuelo_;
    condicionesOperacionales = operacionales;
    condicionesSistemas = sistemas;

    const size_t n = static_cast<size_t>(horarios::HorasRun());
    for (std::vector<float>* v : {&cargaReferencia, &cargaSistema, &cargaReferenciaBase, &gananciaOcupantes,
                                  &gananciaEquipos, &gananciaIluminacion})
        v->assign(n, 0.0f);
    temperaturaAire = operacionales->temperatura;
    // The copied schedule is fitted to the run: hours beyond n are cut off and missing ones get 22
    // °C. With 8760 run hours and 24 values given, hours 24 to 8759 hold 22.
    temperaturaAire.resize(n, 22.0f);
    equipoFuncionando.assign(n, 1);
    multiplicador = 1;

    // Must follow the assignments above: it looks the SPACE up by nombre, uses altura, area and
    // both names of conditions and elements already stored, and takes the number of hours from
    // temperaturaAire.
    LeerEspacio();
    registroHorario.assign(n * kValoresRegistro, 0.0f);
}

Zona::~Zona() = default;

void Zona::LeerEspacio() {
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + nombre);
    const LeerBDL espacio(*gLeerBDL, "SPACE ", nombre);
    Global1::Comprobar(espacio.Texto() != nullptr, "No se encuentra: " + nombre);
    const ValoresPorDefecto& d = Defectos();
    const CondicionesOperacionales& co = *condicionesOperacionales;
    const size_t horas = temperaturaAire.size();
    std::string palabra;

    if (espacio.LeerCadena("LONG-NAME", nombreLargo) != 0) nombreLargo.clear();
    espacioVirtual = espacio.LeerCadena("VIRTUAL-SPACE", palabra) == 0 && palabra == "YES";
    // The zone is left out only when the keyword is present and says NO; an absent keyword or any
    // other word keeps it in.
    incluida = !(espacio.LeerCadena("INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS", palabra) == 0 &&
                 Global1::CompararCadenas(palabra, "NO") == 0);
    // -99 marks a value that the deck does not give. This pattern, used through the whole method,
    // depends on LeerReal leaving its target untouched when the keyword is absent.
    potenciaIluminacion = veeiObjeto = veeiReferencia = -99.0f;
    espacio.LeerReal("POWER", potenciaIluminacion);
    espacio.LeerReal("VEEI-OBJ", veeiObjeto);
    espacio.LeerReal("VEEI-REF", veeiReferencia);

    // Habitability: a NO-HABITABLES name that is the zone's, or that names
    // the operating conditions (either containing the other).
    habitable = acondicionada = true;
    // Quotes are taken off both this name and each list entry, since a quote left inside either
    // text would defeat the search for one within the other.
    std::string condiciones = co.nombre;
    QuitarComillas(condiciones);
    for (std::string lista : d.NO_HABITABLES) {
        QuitarComillas(lista);
        if (Global1::CompararCadenas(lista, nombre) == 0 || Contiene(lista, condiciones) ||
            Contiene(condiciones, lista))
            habitable = false;
    }
    // TYPE can only take flags away: it never makes habitable a zone that the list above ruled
    // out. A zone ruled out by the list alone still has acondicionada true.
    if (espacio.LeerCadena(" TYPE ", palabra) == 0) {
        if (palabra == "UNHABITED") habitable = acondicionada = false;
        else if (palabra == "UNCONDITIONED") acondicionada = false;
    }

    infiltracionEnRenovaciones = false;
    // The first source found wins: flow per area, then air changes, then the operating conditions.
    // The reading itself fills infiltracion, which is why this branch is empty;
    // infiltracionEnRenovaciones tells later users which of the two units the number is in.
    if (espacio.LeerReal("INF-FLOW/AREA", infiltracion) == 0) {
    } else if (espacio.LeerReal("AIR-CHANGES/HR", infiltracion) == 0) {
        infiltracionEnRenovaciones = true;
    } else {
        infiltracion = co.infiltracion;
        infiltracionEnRenovaciones = co.infiltracionEnRenovaciones;
    }

    // The deck's ventilation keywords are read only for a habitable, conditioned zone. The others
    // get fixed codes: 5 when non-habitable, 3 (the same as PASILLO) when merely unconditioned,
    // both in group 0.
    if (!habitable) {
        tipoEspacioVentilacion = 5;
        grupoVentilacion = 0;
    } else if (!acondicionada) {
        tipoEspacioVentilacion = 3;
        grupoVentilacion = 0;
    } else {
        grupoVentilacion = 1;
        espacio.LeerEntero("VENTILATION-GROUP", grupoVentilacion);
        tipoEspacioVentilacion = 3;
        if (espacio.LeerCadena("VENTILATION-SPACE-TYPE", palabra) == 0) {
            Global1::QuitarComillas(palabra);
            // -1 stands for a word not found in the table, so a misspelt type stops the run with
            // its name instead of passing for a default.
            int32_t codigo = -1;
            for (const TipoVentilacion& t : kTiposVentilacion)
                if (palabra == t.palabra) codigo = t.codigo;
            Global1::Comprobar(codigo >= 0,
                               " VENTILATION-SPACE-TYPE no puede ser: " + palabra + " en espacio: " + nombre);
            tipoEspacioVentilacion = codigo;
        }
    }

    // BLOWER-DOOR-V50 is taken as the flow itself and wins over n50, which is multiplied by the
    // air volume with the slab height taken off. For n50 = 6, a height of 3 m, a slab of 0.3 m and
    // 100 m², the flow is 6 x 2.7 x 100 = 1620 m³/h.
    float v = 0.0f;
    if (espacio.LeerReal("BLOWER-DOOR-V50", v) == 0)
        caudal50Pa = v;
    else if (espacio.LeerReal("BLOWER-DOOR-n50", v) == 0)
        caudal50Pa = v * (altura - d.ALTURA_FORJADO) * area;
    else
        caudal50Pa = -99.0f;
    // The deck's figure is divided by the square root of 20, about 4.472, so 44.72 is stored as
    // 10; -99 is stored undivided when the keyword is absent.
    cVent = espacio.LeerReal("C-VENT", v) == 0 ? v / std::sqrt(20.0f) : -99.0f;
    nVent = 0.5f;
    espacio.LeerReal("n-VENT", nVent);
    ventanaAntirretorno = espacio.LeerCadena("NON-RETURN-VENT", palabra) == 0 && palabra == "YES";
    ventanaAutorregulable = espacio.LeerCadena("SELF-REGULATING-VENT", palabra) == 0 && palabra == "YES";

    std::vector<float> lista;
    const int nLista = espacio.LeerListaReales("VENTILATION-RATE-HS3", lista);
    // The stored rates are in m³/h, and 3.6 is the factor from l/s: 8 becomes 28.8. An absent or
    // empty list leaves a single zero, so caudalesHS3 has at least one entry.
    if (nLista > 0) {
        caudalesHS3.assign(lista.begin(), lista.begin() + nLista);
        for (float& c : caudalesHS3) c *= 3.6f;
    } else {
        caudalesHS3.assign(1, 0.0f);
    }
    numCaudalesHS3 = static_cast<int32_t>(caudalesHS3.size());

    modoVentilacion.assign(horas, 1);
    if (espacio.LeerCadena("VENTILATION-MODE-SCHEDULE", palabra) == 0) {
        const std::vector<float> modo = horarios::Leer(espacio, "VENTILATION-MODE-SCHEDULE", {});
        // Hours that the schedule does not reach keep mode 1, and values past the run are ignored.
        // The cast drops decimals, so 1.9 also gives mode 1.
        for (size_t h = 0; h < horas && h < modo.size(); ++h) modoVentilacion[h] = static_cast<int32_t>(modo[h]);
    }

    espacio.LeerReal("POWER", potenciaIluminacion);
    multiplicador = 1;
    espacio.LeerEntero("MULTIPLIER ", multiplicador);
    Global1::Comprobar(multiplicador >= 1, "MULTIPLIER debe ser al menos 1 en espacio: " + nombre);

    LeerHigrometria(espacio);
    rangoConfort = 2.5f;
    espacio.LeerReal("RANGO-CONFORT ", rangoConfort);
    // Here and for the two furniture values below, the operating conditions give the starting
    // value and the SPACE's own keyword, when present, replaces it.
    fraccionSolarSuelo = co.fraccionSolarSuelo;
    espacio.LeerReal("FRACCION-SOLAR-SUELO", fraccionSolarSuelo);
    fraccionMobiliario = co.fraccionMobiliario;
    espacio.LeerReal("FURN-FRACTION", fraccionMobiliario);
    pesoMobiliario = co.pesoMobiliario;
    espacio.LeerReal("FURN-WEIGHT", pesoMobiliario);
}

// Settles on a single way of describing the zone's humidity: a relative humidity, a G1 with its n,
// or a class. The SPACE's keywords are tried in that order, then gGlobal2's settings in the same
// order, and class 5 is the last resort.
void Zona::LeerHigrometria(const LeerBDL& espacio) {
    // The literal is split after \xED because a hexadecimal escape takes in every hex digit that
    // follows, and the next letter, a, is one.
    const std::string mensaje = "Error en definici\xF3n de higrometr\xED" "a en la zona: " + nombre;
    // All four are reset so that only the chosen description differs from the marker. -1e10 is
    // exact in float, so a gGlobal2 field that holds the marker fails the "greater than" tests
    // below and counts as not given.
    higrometriaHR = higrometriaG1 = higrometriaN = claseHigrometria = -1e10f;
    float v = 0.0f;
    if (espacio.LeerReal("HIGROMETRIA-HR ", v) == 0) {
        Global1::Comprobar(v > 0.0f, mensaje);
        // Accepts a fraction or a percentage and stores a percentage: 0.55 becomes 55 and 55 stays
        // as it is. The limit is strict, so 1 means 1 %, not 100 %.
        higrometriaHR = v < 1.0f ? v * 100.0f : v;
    } else if (espacio.LeerReal("HIGROMETRIA-G1 ", v) == 0) {
        float nh = 0.0f;
        // G1 is of no use without its n: a missing n stops the run rather than falling through to
        // the class or the general settings.
        Global1::Comprobar(espacio.LeerReal("HIGROMETRIA-n ", nh) == 0, mensaje);
        Global1::Comprobar(v > 0.0f, mensaje);
        Global1::Comprobar(nh > 0.0f, mensaje);
        higrometriaG1 = v;
        higrometriaN = nh;
    } else if (espacio.LeerReal("CLASE-HIGROMETRIA ", v) == 0) {
        Global1::Comprobar(v == 3.0f || v == 4.0f || v == 5.0f, mensaje);
        claseHigrometria = v;
    } else if (gGlobal2 && gGlobal2->higrometriaHR > -1e10f) {
        higrometriaHR = gGlobal2->higrometriaHR;
    } else if (gGlobal2 && gGlobal2->higrometriaG1 > -1e10f) {
        higrometriaG1 = gGlobal2->higrometriaG1;
        higrometriaN = gGlobal2->higrometriaN;
    } else if (gGlobal2 && gGlobal2->claseHigrometria > -1e10f) {
        claseHigrometria = gGlobal2->claseHigrometria;
    } else {
        claseHigrometria = 5.0f;
    }
}

// ------------------------------------------------------------------ elements

void Zona::AsignarElementos(int32_t numeroTotal, Elemento* const* todos) {
    // The order matters: the bridges and the area share walk the list that this call fills, and
    // ReservarFactores sets every coefficient to zero, so w[0] can only be set to 1 after it.
    BuscarElementos(numeroTotal, todos);
    PuentesTermicos();
    FraccionAreaExterior();
    const ValoresPorDefecto& d = Defectos();
    ReservarFactores(d.MAX_DEN, d.MAX_NUM);
    if (!w.empty()) w[0] = 1.0f;
}

void Zona::BuscarElementos(int32_t numeroTotal, Elemento* const* todos) {
    elementos.clear();
    for (int32_t i = 0; i < numeroTotal; ++i) {
        Elemento* e = todos[i];
        if (!e) continue;
        for (int32_t c : e->codigos)
            if (c == numero) {
                elementos.push_back(e);
                // Stops at the first matching side, so a partition with both sides in this zone is
                // listed once; twice would double its area in every sum over the elements.
                break;
            }
    }
    numElementos = static_cast<int32_t>(elementos.size());
}

// Spreads the zone's pillars evenly over its exterior elements, those with some side code that is
// not negative (negative codes are zones). Does nothing when there is no such element.
void Zona::PuentesTermicos() {
    const ValoresPorDefecto& d = Defectos();
    std::vector<Elemento*> exteriores;
    for (Elemento* e : elementos) {
        bool exterior = false;
        for (int32_t c : e->codigos) exterior = exterior || c >= 0;
        if (exterior) exteriores.push_back(e);
    }
    if (exteriores.empty()) return;
    int32_t tipo = -1;
    for (size_t i = 0; i < d.puentesTermicos.size() && tipo < 0; ++i)
        if (d.puentesTermicos[i].TYPE == "PILLAR") tipo = static_cast<int32_t>(i);
    if (tipo < 0) {
        // Without a pillar type there is nothing to add pillars to.
        Global1::Comprobar(numPilares <= 0,
                           "El fichero defectos.inp no tiene un THERMAL-BRIDGE de TYPE PILLAR para los pilares "
                           "de la zona: " + nombre);
        return;
    }
    // The defaults' pillar values hold unless the deck has a THERMAL-BRIDGE named "PILAR", whose
    // figures replace them one by one; EFE is tried only where FRSI is missing.
    float ttl = d.puentesTermicos[static_cast<size_t>(tipo)].TTL;
    float frsi = d.puentesTermicos[static_cast<size_t>(tipo)].FRSI;
    if (gLeerBDL) {
        const LeerBDL pilar(*gLeerBDL, "THERMAL-BRIDGE", "\"PILAR\"");
        if (pilar.Texto()) {
            pilar.LeerReal("TTL =", ttl);
            if (pilar.LeerReal("FRSI =", frsi) != 0) pilar.LeerReal("EFE =", frsi);
        }
    }
    // Each exterior element gets the full pillar length along with an equal share of it: 4 pillars
    // of 3 m and 5 elements give 12 m and a factor of 0.2. The division needs the early return on
    // an empty list.
    const float longitud = static_cast<float>(numPilares) * altura;
    const float factor = 1.0f / static_cast<float>(exteriores.size());
    for (Elemento* e : exteriores) e->AnadirPuenteTermico(tipo, ttl, frsi, longitud, factor);
}

void Zona::FraccionAreaExterior() {
    double interiores = 0.0, otros = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        const Elemento* e = elementos[k];
        // Areas count once per copy of the element, as MultiplicadorElemento gives them, so that
        // the share is that of the whole zone.
        const double a = AreaCopias(k);
        if (e->EsInterior())
            interiores += a;
        else
            otros += a;
    }
    // With 30 m² of interior elements and 10 m² of others the share is 0.25. A zone without
    // elements, or with only zero areas, gets 1 instead of a division by zero.
    fraccionAreaExterior = interiores + otros > 0.0 ? static_cast<float>(otros / (interiores + otros)) : 1.0f;
}

// Sizes and zeroes the whole weighting-factor block, so it also wipes factors and histories from
// an earlier calculation. Both counts must not be negative, because they are cast to size_t.
// vHorario gets one row of numVHorario factors for each run hour.
void Zona::ReservarFactores(int32_t maxDen, int32_t maxNum) {
    const size_t horas = temperaturaAire.size();
    numW = maxDen;
    numVHorario = numVSolar = numG = maxNum;
    numVPropio = numVHorario;
    numVSolarPropio = numVSolar;
    w.assign(static_cast<size_t>(numW), 0.0f);
    vHorario.assign(horas, std::vector<float>(static_cast<size_t>(numVHorario), 0.0f));
    vSolar.assign(static_cast<size_t>(numVSolar), 0.0f);
    gBase.assign(static_cast<size_t>(numG), 0.0f);
    g.assign(static_cast<size_t>(numG), 0.0f);
    vPropio.assign(static_cast<size_t>(numVPropio), 0.0f);
    vSolarPropio.assign(static_cast<size_t>(numVSolarPropio), 0.0f);
    desviacionTemperatura.assign(horas, 0.0f);
    cargaNeta.assign(horas, 0.0f);
    desviacionPrevia.assign(static_cast<size_t>(numG), 0.0f);
    cargaPrevia.assign(static_cast<size_t>(numW), 0.0f);
    pasadoDelArranque = false;
    fraccionConvectiva = 0.0f;
    fraccionSolarMobiliario = 0.0f;
    factorAbsorcionSolar = -1.0f;
    // These hold pointers to the rows of vHorario and to vSolar, which the assigns above may have
    // moved; clearing them keeps stale pointers from being used.
    filasHorario_.clear();
    filasSolar_.clear();
}

// Empties the factors and histories and sets their counts to zero, so that loops bounded by the
// counts do not run over empty vectors. The zone's loads and air temperatures are kept.
void Zona::LiberarFactores() {
    for (std::vector<float>* v : {&w, &vSolar, &gBase, &g, &vPropio, &vSolarPropio, &desviacionTemperatura,
                                  &cargaNeta, &desviacionPrevia, &cargaPrevia})
        v->clear();
    vElemento.clear();
    vHorario.clear();
    filasHorario_.clear();
    filasSolar_.clear();
    numW = numVHorario = numVSolar = numG = numVPropio = numVSolarPropio = 0;
}

// ------------------------------------------------------------------ radiant elements

void Zona::LeerElementosRadiantes() {
    const size_t n = elementos.size();
    // Everything is sized by the element list, so the elements must have been assigned. Marks
    // cleared here stay at zero for a season whose list is not switched on, since
    // LeerListaRadiante then returns early.
    pesoRadiante.assign(n, 0.0f);
    radianteInvierno.assign(n, 0);
    radianteVerano.assign(n, 0);
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + nombre);
    const LeerBDL espacio(*gLeerBDL, "SPACE ", nombre);
    Global1::Comprobar(espacio.Texto() != nullptr, "No se encuentra: " + nombre);
    LeerListaRadiante(espacio, true);
    LeerListaRadiante(espacio, false);
}

// Reads one season's radiant elements: the switch, the marked elements, the weights of all the
// zone's elements and the control law. The references below choose the season's fields, so one
// body serves both.
void Zona::LeerListaRadiante(const LeerBDL& espacio, bool invierno) {
    const std::string estacion = invierno ? "INVIERNO" : "VERANO";
    bool& hay = invierno ? hayRadianteInvierno : hayRadianteVerano;
    std::vector<uint8_t>& marcas = invierno ? radianteInvierno : radianteVerano;
    std::string palabra;
    hay = espacio.LeerCadena("ELEMENTO-RADIANTE-" + estacion, palabra) == 0 && palabra == "YES";
    if (!hay) return;

    const size_t n = elementos.size();
    const std::string clave = "LISTA-ELEMENTOS-RADIANTES-" + estacion;
    std::vector<std::string> nombres;
    // Counted before anything is stored, so a list of any length is safe.
    const int cuenta = espacio.LeerListaCadenas(clave, nombres);
    Global1::Comprobar(cuenta >= 1 && static_cast<size_t>(cuenta) <= n,
                       clave + " debe contener al menos un elemento, y como mucho todos los elementos del espacio" +
                           (invierno ? std::string() : ". Espacio: " + nombre));
    marcas.assign(n, 0);
    pesoRadiante.assign(n, 0.0f);
    for (const std::string& listado : nombres) {
        // Every listed name must match some element of this zone, so a misspelt name stops the
        // run. The search does not end at the first match: all elements of that name are marked.
        bool hallado = false;
        for (size_t i = 0; i < n; ++i)
            if (Global1::CompararCadenas(listado, elementos[i]->nombre) == 0) {
                marcas[i] = 1;
                hallado = true;
            }
        Global1::Comprobar(hallado, clave + " debe contener elementos del espacio. Espacio: " + nombre);
    }

    std::vector<std::string> nombresPeso;
    std::vector<float> pesos;
    const int nNombres = espacio.LeerListaCadenas("LISTA-ELEMENTOS-FACTOR-PESO", nombresPeso);
    const int nPesos = espacio.LeerListaReales("FACTOR-PESO-TEMPERATURA-RADIANTE", pesos);
    // The weights are asked for every element of the zone, not just the radiant ones, and as many
    // names as values, because the loop below pairs them by position k.
    Global1::Comprobar(nNombres >= 0 && nPesos >= 0 && static_cast<size_t>(nNombres) == n &&
                           static_cast<size_t>(nPesos) == n,
                       "LISTA-ELEMENTOS-FACTOR-PESO y FACTOR-PESO-TEMPERATURA-RADIANTE deben contener datos de "
                       "todos los elementos del espacio. Espacio: " + nombre);
    double suma = 0.0;
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < n; ++k)
            if (Global1::CompararCadenas(nombresPeso[k], elementos[i]->nombre) == 0) pesoRadiante[i] = pesos[k];
        suma += pesoRadiante[i];
    }
    // Weights that sum to nothing cannot be normalised.
    Global1::Comprobar(suma > 0.0, "FACTOR-PESO-TEMPERATURA-RADIANTE debe sumar m\xE1s de 0. Espacio: " + nombre);
    // After this the weights add up to 1: given weights of 1 and 3 become 0.25 and 0.75.
    for (float& p : pesoRadiante) p = static_cast<float>(p / suma);

    const std::string ley = "LEY-TEMPERATURA-" + estacion + "-ELEMENTO-";
    float valores[6] = {0, 0, 0, 0, 0, 0};
    const std::string claves[6] = {ley + "CONSTANTE",
                                   ley + "TEXT",
                                   ley + "QMAX",
                                   "TEMPERATURA-" + estacion + "-ELEMENTO-MINIMA",
                                   "TEMPERATURA-" + estacion + "-ELEMENTO-MAXIMA",
                                   "TEMPERATURA-" + estacion + (invierno ? "-EXTERIOR-MAXIMA" : "-EXTERIOR-MINIMA")};
    // The order of claves must match the assignments below, which pick the values by index. A
    // keyword that is absent leaves its 0. The sixth is a maximum outdoor temperature in winter
    // and a minimum in summer.
    for (int i = 0; i < 6; ++i) espacio.LeerReal(claves[i], valores[i]);
    if (invierno) {
        leyInviernoConstante = valores[0];
        leyInviernoText = valores[1];
        leyInviernoQmax = valores[2];
        temperaturaInviernoElementoMinima = valores[3];
        temperaturaInviernoElementoMaxima = valores[4];
        temperaturaInviernoExteriorMaxima = valores[5];
    } else {
        leyVeranoConstante = valores[0];
        leyVeranoText = valores[1];
        leyVeranoQmax = valores[2];
        temperaturaVeranoElementoMinima = valores[3];
        temperaturaVeranoElementoMaxima = valores[4];
        temperaturaVeranoExteriorMinima = valores[5];
    }
}

// ------------------------------------------------------------------ classes and summary

void Zona::OrientacionElemento(const Elemento& e, float& inclinacion, float& acimut) {
    // Tilt is measured from the upward vertical (0 facing up, 90 vertical, 180 facing down) and
    // azimuth clockwise from +y towards +x. An element without a first polygon counts as facing
    // up.
    const double kGrado = 0.017453292;
    Vector3 nrm(0, 0, 1);
    if (e.poligonos[0]) e.poligonos[0]->Normal(nrm);
    const double nx = nrm.x, ny = nrm.y, nz = nrm.z;
    const double h = std::sqrt(nx * nx + ny * ny);
    double t;
    if (std::fabs(nz) < 1e-5)
        t = 90.0;
    else if (std::fabs(h) < 1e-5)
        t = nz <= 0.0 ? 180.0 : 0.0;
    else {
        // The arctangent only spans -90 to 90, so a normal that points down needs the half turn.
        // For h = 0.5 and nz = -0.866 it gives -30, and 150 after the correction. The tests above
        // keep nz away from zero.
        t = std::atan(h / nz) / kGrado;
        if (nz < 0.0) t += 180.0;
    }
    if (t < 0.0) t += 360.0;
    double a;
    if (std::fabs(ny) < 1e-5)
        a = nx <= 0.0 ? 270.0 : 90.0;
    else if (std::fabs(nx) < 1e-5)
        a = ny <= 0.0 ? 180.0 : 0.0;
    else {
        // The same half turn for a negative ny: nx = 1, ny = -1 gives -45, then 135. With nx = -1,
        // ny = 1 the -45 is brought to 315 by the full turn below.
        a = std::atan(nx / ny) / kGrado;
        if (ny < 0.0) a += 180.0;
    }
    if (a < 0.0) a += 360.0;
    inclinacion = static_cast<float>(t);
    acimut = static_cast<float>(a);
}

// Works out the class in two steps: k, from the side codes or the excitation, says what kind of
// surface it is, and then names and tilt may mark it as floor, roof or exterior wall. At the end
// floor beats roof and roof beats exterior wall, so an element named as a floor stays one even
// when its tilt says roof.
int32_t Zona::ClaseElemento(int32_t i) const {
    Global1::Comprobar(i >= 0 && static_cast<size_t>(i) < elementos.size(),
                       "Elemento fuera de rango en la zona: " + nombre);
    const Elemento& e = *elementos[static_cast<size_t>(i)];
    const int32_t c0 = e.numeroLados > 0 ? e.codigos[0] : 0;
    const int32_t c1 = e.numeroLados > 1 ? e.codigos[1] : c0;
    int32_t k;
    if (c0 < 0 && c1 < 0)
        k = 1;
    else
        k = gExcitacion ? gExcitacion->TipoSuperficie(c0, c1) : 0;
    // An exterior-wall surface of the excitation is an exterior surface like
    // any other: its class follows from its names and tilt, never "roof" by
    // the excitation's own code.
    if (k == 2) k = 0;

    bool suelo = false, cubierta = false, muroExterior = false;
    auto marcasPropias = [&](const Zona& z) {
        if (Global1::CompararCadenas(e.nombre, z.nombreCubierta) == 0) cubierta = true;
        for (const std::string& s : z.nombresSuelos)
            if (Global1::CompararCadenas(e.nombre, s) == 0) suelo = true;
    };
    if (k == 0) {
        marcasPropias(*this);
        float t = 0.0f, a = 0.0f;
        OrientacionElemento(e, t, a);
        if (t < 0.0f) t += 360.0f;
        // Below 60 degrees of tilt an outdoor surface is a roof, so a pitched roof at 45 counts as
        // one; between 150 and 210 it is a floor. Exactly 60 or 150 leaves it to the names.
        if (t < 60.0f || t > 300.0f)
            cubierta = true;
        else if (t > 150.0f && t < 210.0f)
            suelo = true;
    } else if (k == 1) {
        // Picks the side that is not this zone's and turns its code into an index: code -3 is zone
        // 2. If both sides are this zone, the zone itself is looked up.
        const int32_t otro = c1 != numero ? c1 : c0;
        const Zona* o = gEdificio ? gEdificio->ZonaIndice(-otro - 1) : nullptr;
        if (o && !o->habitable) {
            // A partition to a non-habitable zone is classed like the envelope: exterior wall
            // unless the names say floor or roof.
            muroExterior = true;
            marcasPropias(*this);
            if (!suelo && !cubierta) {
                // The roles swap when the name comes from the neighbour: what is its roof lies
                // under this zone, and its floor is this zone's roof. This zone's own names are
                // tried first and win.
                if (Global1::CompararCadenas(e.nombre, o->nombreCubierta) == 0) suelo = true;
                for (const std::string& s : o->nombresSuelos)
                    if (Global1::CompararCadenas(e.nombre, s) == 0) cubierta = true;
            }
        }
        if (e.tipo == Elemento::kTipoVentana || e.tipo == Elemento::kTipoPuertaOpaca) {
            // A window or opaque door in a partition gets its own class, and the marks are cleared
            // because they would otherwise override k below.
            k = kClaseHueco;
            suelo = cubierta = muroExterior = false;
        }
    }
    if (e.tipo == Elemento::kTipoTerreno && e.ubicacionSuelo) suelo = true;
    if (suelo) return kClaseSuelo;
    if (cubierta) return kClaseCubierta;
    if (muroExterior) return kClaseMuroExterior;
    return k;
}

// Fills the per-element arrays, all in the order of elementos, with two side codes per element in
// resumenLados. Needs the defaults for the films, and ClaseElemento for the classes.
void Zona::ResumenElementos() {
    const ValoresPorDefecto& d = Defectos();
    const size_t n = elementos.size();
    // Each call rebuilds the arrays in place, so repeated calls hold nothing twice.
    resumenNombres.assign(n, std::string());
    for (std::vector<float>* v : {&resumenAreas, &resumenU, &resumenMasa, &resumenFactorSolarVerano,
                                  &resumenFactorSolar, &resumenAcimut, &resumenInclinacion})
        v->assign(n, 0.0f);
    resumenClase.assign(n, 0);
    resumenLados.assign(2 * n, 0);
    for (size_t i = 0; i < n; ++i) {
        Elemento& e = *elementos[i];
        resumenNombres[i] = e.nombre;
        const float a = e.areas.empty() ? 0.0f : e.areas[0];
        resumenAreas[i] = a;
        resumenLados[2 * i] = e.numeroLados > 0 ? e.codigos[0] : 0;
        resumenLados[2 * i + 1] = e.numeroLados > 1 ? e.codigos[1] : 0;
        const float hInt = d.HCINT + d.HRINT;
        // An interior element has room air on both faces, so it takes the inside film twice; the
        // others take the outdoor film on their far face.
        const float hExt = e.EsInterior() ? hInt : d.HCEXT + d.HREXT;
        float ua = 0.0f;
        e.TransmitanciaArea(&ua, hExt, hInt);
        // Dividing by the area gives the value per m²: 12 over 8 m² gives 1.5. An element without
        // area gets 0.
        resumenU[i] = a > 0.0f ? ua / a : 0.0f;
        OrientacionElemento(e, resumenInclinacion[i], resumenAcimut[i]);
        resumenClase[i] = ClaseElemento(static_cast<int32_t>(i));
        e.MasaSuperficial(&resumenMasa[i]);
        e.FactorSolar(&resumenFactorSolar[i]);
        e.FactorSolarVerano(&resumenFactorSolarVerano[i]);
    }
    resumenHecho = true;
}

// Builds the tail of an error message, such as "; sus elementos: A (CONSTRUCTION C), B". A
// construction is named only when there is one, and without elements the text is empty, so it can
// be appended as it is.
std::string Zona::ElementosEnMensaje() const {
    std::string lista;
    for (const Elemento* e : elementos) {
        if (!e) continue;
        lista += (lista.empty() ? "" : ", ") + e->nombre;
        if (!e->nombreConstruccion.empty()) lista += " (CONSTRUCTION " + e->nombreConstruccion + ")";
    }
    return lista.empty() ? lista : "; sus elementos: " + lista;
}
