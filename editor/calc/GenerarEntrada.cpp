/*
 * Builds the text deck that the engine reads for a case, as designed or as its reference building,
 * by filling numbered places in three templates. PrepararEntrada writes the general data, then
 * each space through GenerarEntradaEspacio, then the closing part with the building's thermal
 * bridge sums, all into a temporary file beside the deck. ConfirmarEntradas later renames the
 * temporary files of the passes it is given, so a failed preparation leaves the previous deck
 * alone. The reference pass also stores its values in the spaces' fields ending in Ref, so the
 * spaces are changed by the call.
 */
#include "GenerarEntrada.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "ArchivoEnMemoria.h"
#include "Dialogos.h"
#include "GranBaseDeDatos.h"
#include "ReglasEspacio.h"
#include "NombresDelCaso.h"
#include "Servicios.h"

namespace planvik {

namespace {

// The longest thermal bridge of a building, 1000 km (LENGTH).
constexpr float kMaximoLongitudPuentes = 1e6f;

// Azimuths are in degrees from south, negative towards east and positive towards west: Este is
// -90, Oeste 90 and Norte 180.
struct Orientacion {
    const char* nombre;
    float azimut;
    bool soleada;  // the reference window of a sunny orientation
};

// Reference values of windows by orientation; sunny ones are north, east,
// west and their diagonals (southern hemisphere).
constexpr Orientacion kOrientaciones[] = {
    {"Norte", 180.0f, true}, {"Noreste", -135.0f, true}, {"Este", -90.0f, true}, {"Sureste", -45.0f, false},
    {"Sur", 0.0f, false},    {"Suroeste", 45.0f, false}, {"Oeste", 90.0f, true}, {"Noroeste", 135.0f, true}};

// The match is exact. Null means the text is no compass orientation, which is also the answer for
// a roof, a floor or a face to an unheated space.
const Orientacion* BuscarOrientacion(const std::string& o) {
    for (const auto& x : kOrientaciones)
        if (o == x.nombre) return &x;
    return nullptr;
}

}  // namespace

// Pairs the text stored as a space's operating conditions with the schedule name written in the
// deck. The accented letters are single bytes, so a text in another encoding does not match. The
// table is built once, and the reference returned stays valid.
const std::vector<std::pair<std::string, std::string>>& TablaHorarios() {
    static const std::vector<std::pair<std::string, std::string>> kTabla = {
        {"Residencial", "Residencial.UY"},
        {"Intensidad Baja-Duraci\xF3n 8h", "I_Baja-8h-Acondicionado"},
        {"Intensidad Baja-Duraci\xF3n 12h", "I_Baja-12h-Acondicionado"},
        {"Intensidad Baja-Duraci\xF3n 16h", "I_Baja-16h-Acondicionado"},
        {"Intensidad Baja-Duraci\xF3n 24h", "I_Baja-24h-Acondicionado"},
        {"Intensidad Media-Duraci\xF3n 8h", "I_Media-8h-Acondicionado"},
        {"Intensidad Media-Duraci\xF3n 12h", "I_Media-12h-Acondicionado"},
        {"Intensidad Media-Duraci\xF3n 16h", "I_Media-16h-Acondicionado"},
        {"Intensidad Media-Duraci\xF3n 24h", "I_Media-24h-Acondicionado"},
        {"Intensidad Alta-Duraci\xF3n 8h", "I_Alta-8h-Acondicionado"},
        {"Intensidad Alta-Duraci\xF3n 12h", "I_Alta-12h-Acondicionado"},
        {"Intensidad Alta-Duraci\xF3n 16h", "I_Alta-16h-Acondicionado"},
        {"Intensidad Alta-Duraci\xF3n 24h", "I_Alta-24h-Acondicionado"},
        {"Intensidad Baja-CONTINUO", "I_Baja-24h-cont-Acondicionado"},
        {"Intensidad Media-CONTINUO", "I_Media-24h-cont-Acondicionado"},
        {"Intensidad Alta-CONTINUO", "I_Alta-24h-cont-Acondicionado"},
        {"Intensidad Baja-Duraci\xF3n 8h NO Acondicionado", "I_Baja-8h-No_acondicionado"},
        {"Intensidad Baja-Duraci\xF3n 12h NO Acondicionado", "I_Baja-12h-No_acondicionado"},
        {"Intensidad Baja-Duraci\xF3n 16h NO Acondicionado", "I_Baja-16h-No_acondicionado"},
        {"Intensidad Baja-Duraci\xF3n 24h NO Acondicionado", "I_Baja-24h-No_acondicionado"},
        {"Intensidad Media-Duraci\xF3n 8h NO Acondicionado", "I_Media-8h-No_acondicionado"},
        {"Intensidad Media-Duraci\xF3n 12h NO Acondicionado", "I_Media-12h-No_acondicionado"},
        {"Intensidad Media-Duraci\xF3n 16h NO Acondicionado", "I_Media-16h-No_acondicionado"},
        {"Intensidad Media-Duraci\xF3n 24h NO Acondicionado", "I_Media-24h-No_acondicionado"},
        {"Intensidad Alta-Duraci\xF3n 8h NO Acondicionado", "I_Alta-8h-No_acondicionado"},
        {"Intensidad Alta-Duraci\xF3n 12h NO Acondicionado", "I_Alta-12h-No_acondicionado"},
        {"Intensidad Alta-Duraci\xF3n 16h NO Acondicionado", "I_Alta-16h-No_acondicionado"},
        {"Intensidad Alta-Duraci\xF3n 24h NO Acondicionado", "I_Alta-24h-No_acondicionado"},
        {"Intensidad Baja-CONTINUO NO Acondicionado", "I_Baja-24h-cont-No_acondicionado"},
        {"Intensidad Media-CONTINUO NO Acondicionado", "I_Media-24h-cont-No_acondicionado"},
        {"Intensidad Alta-CONTINUO NO Acondicionado", "I_Alta-24h-cont-No_acondicionado"}};
    return kTabla;
}

// An exact search; the empty string means unknown conditions, and GenerarEntradaEspacio refuses
// the space on it.
std::string NombreHorario(const std::string& c) {
    for (const auto& [texto, nombre] : TablaHorarios())
        if (c == texto) return nombre;
    return "";
}

namespace {

// A template that gives no lines would leave its part out of the deck: the
// loader tells a file it cannot open, and an empty one is told here.
bool CargarPlantilla(TarchivoEnMemoria& t, const std::string& ruta) {
    if (t.Cargar(ruta) > 0) return true;
    std::error_code ec;
    if (std::filesystem::is_regular_file(ruta, ec) && std::filesystem::file_size(ruta, ec) == 0 && !ec)
        AvisarError("El archivo " + RutaEnTexto(ruta) + " est\xE1 vac\xEDo");
    return false;
}

// Writes a template's part of the deck once every placeholder has its
// value: one left would stop the engine on a text that is not a number.
bool GuardarCompleta(TarchivoEnMemoria& t, const char* plantilla, const std::string& temporal, bool anadir,
                     const std::string& deck) {
    // The check comes before Guardar, so an incomplete part is not written. The message names
    // `deck`, the final file the user knows, while the text goes to `temporal`.
    if (const std::string campo = CampoSinValor(t.Lineas()); !campo.empty()) {
        AvisarError("El archivo " + RutaEnTexto(deck) + " no se ha escrito: la plantilla " + plantilla +
                    " deja sin valor " + campo);
        return false;
    }
    return t.Guardar(temporal, anadir, deck);
}

}  // namespace

// Appends one space to `deck` and its eight thermal bridge lengths to `lineaPuentes`. The space is
// checked first, then its faces fill the template and gather in `elementos` the names of the
// blocks to keep, and last the kept lines are written. The deck file is opened only after the
// checks have passed, so a refused space adds nothing to it. `e` is changed in both passes, not
// just in the reference one.
bool GenerarEntradaEspacio(TModSupOr& e, int numero, const std::string& deck, const std::string& carpetaLibreria,
                           const GranBaseDeDatos& base, bool referencia, std::string& lineaPuentes,
                           const PosicionPlanta* posicion) {
    auto fallo = [&](const std::string& motivo) {
        AvisarRechazo("Espacio " + e.NOMBRE_REF + " (" + QuitarComillasExteriores(e.NOMBRE_USU) + "): " + motivo);
        return false;
    };
    // The envelope form's rules first, in its words: the space may come from
    // a file or have been changed since the form stored it.
    // A value the page shows under a label is named by it; a face's, by its key and face.
    // A U beyond what its layer set reaches would be calculated as another.
    if (const auto f = ComprobarEspacio(e, numero, &base.Alcanzables())) {
        const char* etiqueta = EtiquetaDelCampo(f->campo);
        return fallo("campo " + (etiqueta ? "\"" + std::string(etiqueta) + "\"" : f->campo) +
                     (f->cara > 0 ? ", cara " + std::to_string(f->cara) : std::string()) + ": " + f->mensaje);
    }
    const std::string horario = NombreHorario(e.condicionesOperacionales);
    if (horario.empty()) return fallo("condiciones operacionales desconocidas \"" + e.condicionesOperacionales + "\"");
    // Refusing unknown orientations here is what lets the wall code below use BuscarOrientacion's
    // result without testing it for null.
    for (int32_t i = 0; i < e.NUMERO_CARAS; ++i) {
        const std::string& o = e.orientacion[static_cast<size_t>(i)];
        if (o != "Cubierta" && o != "Suelo" && o != "Da a Esp. No Habitable" && !BuscarOrientacion(o))
            return fallo("la cara " + std::to_string(i + 1) + " tiene una orientaci\xF3n desconocida \"" + o + "\"");
    }

    TarchivoEnMemoria t;
    // Without its template the space would be left out of the deck.
    if (!CargarPlantilla(t, carpetaLibreria + "Plantilla_Modulo.txt")) return false;
    std::vector<std::string> elementos;
    // Thermal bridge lengths, in the order of kPuentes in PrepararEntrada. Only 0 (slab front), 1
    // (roof) and 7 (openings) are worked out here; the others stay 0.
    float L[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    const int n = numero;
    // The quotes are added only where the name does not start with one, so a second pass over the
    // same space does not quote it twice.
    if (e.NOMBRE_USU.empty() || e.NOMBRE_USU[0] != '"') e.NOMBRE_USU = "\"" + e.NOMBRE_USU + "\"";
    const float W = AnchoDePlanta(e);
    // Plan area used for the floor and for an adiabatic ceiling; a floor face replaces it with its
    // own area.
    float A = e.superficie;

    t.SustituirEntero(100, n);
    t.SustituirEntero(101, n);
    t.SustituirReal(1, W);
    // The plan is a rectangle of the space's area: 120 m2 with a W of 10 is 12 deep.
    t.SustituirReal(2, e.superficie / W);
    t.SustituirReal(3, 3.0f);
    // Without a position from the caller, the space's number alone decides where it stands.
    const PosicionPlanta lugar = posicion ? *posicion : PosicionDelEspacio(n);
    t.SustituirReal(8, lugar.x);
    t.SustituirReal(9, 180.0f);
    t.SustituirReal(10, lugar.y);
    t.SustituirEntero(294, e.MULTIPLICADOR);

    std::string material, espesor;
    // Asks the database for the insulation that gives the layer set `capa` the transmittance `u`,
    // and puts material and thickness in two consecutive places. A false result must stop the
    // space, since those places would be left without a value.
    auto capas = [&](const char* capa, float u, long long claveMaterial) {
        if (!base.CapaConAislamiento(capa, u, material, espesor)) return false;
        t.SustituirCadena(claveMaterial, material);
        t.SustituirCadena(claveMaterial + 1, espesor);
        return true;
    };

    // Counts exterior walls only, not faces; the walls' placement below depends on it.
    int muros = 0;
    bool caraCubierta = false;
    for (int32_t i = 0; i < e.NUMERO_CARAS; ++i) {
        const size_t f = static_cast<size_t>(i);
        const int k = i + 1;
        const std::string& o = e.orientacion[f];
        // A face that cannot hold glazing has none in the reference building
        // either (its copy would otherwise keep the space's default share).
        if (!AdmiteHueco(o)) e.porcentajeVentanaRef[f] = 0.0f;
        if (o == "Cubierta") {
            // The roof face is only copied to the space's own fields here; the roof block after
            // the loop works from those, so it also serves a space stored as a roof without such a
            // face.
            caraCubierta = true;
            e.esCubierta = true;
            e.uCub = e.UMuro[f];
            e.porLuc = e.porcentajeVentana[f];
            // In the reference building only the roof's transmittance changes, to 0.85; its
            // skylight keeps the designed share, transmittance and solar factor.
            e.UMuroRef[f] = 0.85f;
            e.porcentajeVentanaRef[f] = e.porcentajeVentana[f];
            e.UVentanaRef[f] = e.UVentana[f];
            e.gVentanaRef[f] = e.gVentana[f];
            e.infLuc = e.INF[f];
            e.fsiLuc = e.FSI[f];
            t.SustituirReal(4, W);
            // The face's `longitud` holds an area, so dividing by the width gives the depth.
            t.SustituirReal(5, e.longitud[f] / W);
            continue;
        }
        if (o == "Suelo") {
            e.esBaja = true;
            t.SustituirReal(6, W);
            t.SustituirReal(7, e.longitud[f] / W);
            A = e.longitud[f];
            continue;
        }
        if (o == "Da a Esp. No Habitable") {
            // No wall block is asked for here; a positive area makes the partition layers of place
            // 105101 be filled further down.
            e.supNH = e.longitud[f];
            e.UMuroRef[f] = e.UMuro[f];  // the reference building keeps it as designed
            continue;
        }
        // Exterior wall.
        const Orientacion* ori = BuscarOrientacion(o);
        // These names select the template blocks kept at the end. The closing letter matters
        // because they are searched as substrings: MURO_EXTERIOR_1a is not found in
        // MURO_EXTERIOR_11a.
        elementos.push_back("MURO_EXTERIOR_" + std::to_string(k) + "a");
        elementos.push_back("MURO_EXTERIOR_" + std::to_string(k) + "b");
        ++muros;
        // A wall's `longitud` is its area and the height is fixed at 3 m, so 30 m2 gives a wall 10
        // m wide.
        const float ancho = e.longitud[f] / 3.0f;
        // Places of face k start at 1000 * k, so the width of face 2 is place 2268.
        t.SustituirReal(1000 * k + 268, ancho);
        t.SustituirReal(1000 * k + 269, 3.0f);
        // `muros` has already been raised, so successive exterior walls get 60, 100, 140, whatever
        // faces lie between them.
        t.SustituirEntero(1000 * k + 270, 20 + 40 * muros);
        t.SustituirEntero(1000 * k + 271, 0);
        t.SustituirReal(1000 * k + 272, ori->azimut);
        float uMuro = e.UMuro[f];
        if (referencia) {
            uMuro = 0.85f;
            e.UMuroRef[f] = 0.85f;
        }
        // For face 2 the material goes to place 2100101 and the thickness to 2100102.
        if (!capas("FACHADA", uMuro, 1000000LL * k + 100101)) return false;
        // Counts the wall's width as slab front; a space with a roof sets this sum back to 0
        // below.
        L[0] += ancho;
        float p = e.porcentajeVentana[f];
        if (referencia) {
            // The share is stored before the limits of 5 and 90 are applied, so the stored value
            // can differ from the one the window is drawn with.
            e.porcentajeVentanaRef[f] = p > 0.0f ? p : 0.0f;
            if (!(p > 0.0f)) p = 0.0f;
        }
        // Written as a negation so that a NaN share also means no window.
        if (!(p > 0.0f)) continue;
        // Window.
        elementos.push_back("VENTANA_" + std::to_string(k) + "a");
        // The limits come after the test for no window: a share of 2 is raised to 5, while 0 stays
        // a blank wall.
        if (p > 90.0f) p = 90.0f;
        if (p < 5.0f) p = 5.0f;
        // Both sides shrink by the root of the share, so the window keeps the wall's proportions.
        // For 25 % of a wall 9 by 3 the factor is 0.5 and the window is 4.5 by 1.5, or 6.75 of 27
        // m2; its perimeter adds 12 m to L[7].
        const float fr = std::sqrt(0.01f * p);
        const float ww = ancho * fr;
        const float wh = 3.0f * fr;
        t.SustituirReal(1000 * k + 4, ww);
        t.SustituirReal(1000 * k + 5, wh);
        L[7] += 2.0f * ww + 2.0f * wh;
        // The volumetric obstacles are given only for the building as designed; the reference pass
        // writes zeros, as the places still need a value.
        if (!referencia) {
            t.SustituirReal(1000 * k + 280, 4.0f);
            t.SustituirReal(1000 * k + 281, e.ObsVolD[f]);
            t.SustituirReal(1000 * k + 282, 8.0f + ww);
            t.SustituirReal(1000 * k + 283, e.ObsVolL[f]);
            t.SustituirReal(1000 * k + 284, 90.0f);
        } else {
            for (int c = 280; c <= 284; ++c) t.SustituirEntero(1000 * k + c, 0);
        }
        for (int c = 285; c <= 292; ++c) t.SustituirEntero(1000 * k + c, 0);
        t.SustituirReal(1000 * k + 293, e.ObsRet[f]);
        const float obsH[4] = {e.ObsH1[f], e.ObsH2[f], e.ObsH3[f], e.ObsH4[f]};
        const float obsL[4] = {e.ObsL1[f], e.ObsL2[f], e.ObsL3[f], e.ObsL4[f]};
        for (int c = 0; c < 4; ++c) t.SustituirReal(1000 * k + 710 + c, obsH[c]);
        for (int c = 0; c < 4; ++c) t.SustituirReal(1000 * k + 714 + c, obsL[c]);
        // The engine's value is the glazing's solar factor divided by 0.86, so 0.43 gives 0.5. The
        // division is done in long double and rounded to float once.
        float s = static_cast<float>(static_cast<long double>(e.gVentana[f]) * (1.0L / 0.86L));
        float u = e.UVentana[f];
        float h = e.FSV[f];
        if (referencia) {
            // Only glazing with a solar factor of at least 0.25 is replaced by the reference
            // values of its orientation. Below that the designed values go to the deck and are
            // copied to the Ref fields.
            if (e.gVentana[f] >= 0.25f) {
                const float sRef = ori->soleada ? 0.71f / 0.86f : 0.62f / 0.86f;
                const float uRef = ori->soleada ? 5.7f : 3.38f;
                const double x = ori->soleada ? 0.3 : 1.0;
                s = sRef;
                u = uRef;
                e.gVentanaRef[f] = s * 0.86f;
                e.UVentanaRef[f] = u;
                // The multiplier comes to x over the reference solar factor, at most 1. On a sunny
                // side it is 0.3 / 0.71, about 0.42; on the others 1 / 0.62 is above 1 and becomes
                // 1.
                float hr = static_cast<float>(x / static_cast<double>(s));
                hr = static_cast<float>(static_cast<double>(hr) * (1.0 / 0.86));
                if (hr > 1.0f) hr = 1.0f;
                h = hr;
                e.FSVRef[f] = h;
            } else {
                e.gVentanaRef[f] = e.gVentana[f];
                e.UVentanaRef[f] = e.UVentana[f];
                e.FSVRef[f] = e.FSV[f];
            }
        }
        t.SustituirReal(1000 * k + 23, s);
        t.SustituirReal(1000 * k + 24, u);
        t.SustituirReal(1000 * k + 275, e.INF[f]);
        t.SustituirEntero(1000 * k + 90, 1);
        t.SustituirReal(1000 * k + 91, h);
    }

    // `esCubierta` and `esBaja` are set by the faces but not cleared here, so a space stored with
    // either one keeps it without the matching face.
    if (e.esCubierta) {
        // A roof stored without its face covers the space's plan, as its
        // skylight and its thermal bridge take it.
        if (!caraCubierta) {
            t.SustituirReal(4, W);
            t.SustituirReal(5, e.superficie / W);
        }
        elementos.push_back(e.porLuc > 0.0f ? "CUBIERTA_CON_LUCERNARIO" : "CUBIERTA_SIN_LUCERNARIO");
        // The reference value is used for the deck alone; e.uCub keeps the designed one, which the
        // floor takes below.
        if (!capas("CUBIERTA", referencia ? 0.85f : e.uCub, 102101)) return false;
        if (e.porLuc > 0.0f) {
            // The roof is the space's rectangle, W wide and superficie / W deep.
            const RectanguloLucernario l = Lucernario(e.superficie, W, e.porLuc);
            t.SustituirReal(3427004, l.ancho);
            t.SustituirReal(3427005, l.fondo);
            t.SustituirReal(3427023, static_cast<float>(static_cast<long double>(e.gLuc) * (1.0L / 0.86L)));
            t.SustituirReal(3427024, e.uLuc);
            t.SustituirReal(3427275, e.infLuc);
            t.SustituirEntero(3427090, 1);
            // The skylight's solar factor with its movable shading over that
            // of its glazing, the engine's summer solar multiplier. A shading
            // never lets in more sun than the bare glazing: a ratio above 1
            // (the default FSI of 1 over a glazing of 0.7) means none.
            float sombraLuc = e.fsiLuc / e.gLuc;
            // An infinite ratio, from a solar factor of 0, is deliberately not lowered to 1: it
            // goes on to the check for values that are not finite, and the space is refused.
            if (sombraLuc > 1.0f && std::isfinite(sombraLuc)) sombraLuc = 1.0f;
            t.SustituirReal(3427091, sombraLuc);
        }
        L[0] = 0.0f;
        // The roof's edge is taken as the perimeter of a square of the same area: 100 m2 gives 40
        // m, whatever the real width.
        L[1] = 4.0f * std::sqrt(e.superficie);
    } else {
        elementos.push_back("TECHO_ADIABATICO");
        t.SustituirReal(4, W);
        // With no roof, the ceiling has the area of the floor face where there is one, otherwise
        // the space's.
        t.SustituirReal(5, A / W);
        L[1] = 0.0f;
    }
    // The floor on the ground takes the roof's transmittance in both
    // buildings; the report shows it so.
    for (int32_t i = 0; i < e.NUMERO_CARAS; ++i)
        if (e.orientacion[static_cast<size_t>(i)] == "Suelo") e.UMuroRef[static_cast<size_t>(i)] = e.uCub;
    if (e.esBaja) {
        elementos.push_back("SUELO_TERRENO");
        if (!capas("SUELO", e.uCub, 103101)) return false;
    } else {
        elementos.push_back("SUELO_ADIABATICO");
    }
    t.SustituirReal(6, W);
    // Depth from the floor face's area, or from the space's area where no face gave one.
    t.SustituirReal(7, A / W);
    // Slabs and partitions have a transmittance of 1 in both buildings.
    if (!capas("FORJADO", 1.0f, 101101) || !capas("TABIQUE", 1.0f, 104101)) return false;
    if (e.supNH > 0.0f && !capas("TABIQUE", 1.0f, 105101)) return false;
    t.SustituirReal(199, e.renovacionesHora);
    t.SustituirCadena(200, "\"" + horario + "\"");
    t.SustituirCadena(220, "\"" + horario + "\"");
    t.SustituirCadena(240, "CONDITIONED");
    t.SustituirCadena(260, "de otro tipo");

    // Tested once after the places have been filled, and before a line is written, so a division
    // by a zero width or an overflow cannot reach the deck.
    if (!t.NoFinito().empty())
        return fallo("el valor calculado para " + t.NoFinito() + " no es un n\xFAmero finito; revise las dimensiones del espacio");
    for (float x : L)
        if (!std::isfinite(x)) return fallo("la longitud de los puentes t\xE9rmicos no es un n\xFAmero finito; revise las dimensiones del espacio");
    // Adds eight numbers and a line end. PrepararEntrada reads them back by position, so their
    // number and order must match its sums.
    for (float x : L) lineaPuentes += FormatoF(x) + " ";
    lineaPuentes += "\n";

    std::vector<std::string> lineas;
    bool copiar = true;
    for (const auto& linea : t.Lineas()) {
        // An opening mark turns copying off unless it contains one of the gathered names, and a
        // closing mark turns it on again. Lines outside blocks are copied, the marks are not, and
        // blocks cannot be nested, since the first closing mark would resume copying.
        if (linea.find("<copiar_si") != std::string::npos) {
            copiar = false;
            for (const auto& nombre : elementos)
                if (linea.find(nombre) != std::string::npos) copiar = true;
            continue;
        }
        if (linea.find("</copiar_si>") != std::string::npos) {
            copiar = true;
            continue;
        }
        if (copiar) lineas.push_back(linea);
    }
    // Every value of the blocks the space writes has been given: a place
    // left would stop the engine on a text that is not a number.
    const std::string kNombre = "$$500$$";
    // Looked for after the blocks have been chosen, because a dropped window or skylight block
    // rightly keeps its places unfilled. The name's own place is excepted, as it is filled next.
    if (const std::string campo = CampoSinValor(lineas, kNombre); !campo.empty()) {
        AvisarError("Espacio " + e.NOMBRE_REF + " (" + QuitarComillasExteriores(e.NOMBRE_USU) +
                    "): la plantilla Plantilla_Modulo.txt deja sin valor " + campo);
        return false;
    }
    // The user's name last: a "$$200$$" or "##3##" in it is text, not a
    // place of the template.
    for (auto& linea : lineas)
        if (const size_t p = linea.find(kNombre); p != std::string::npos) linea.replace(p, kNombre.size(), e.NOMBRE_USU);

    // Opened for appending: the spaces stand in the deck in the order of the calls, after what is
    // already there.
    std::ofstream f(deck, std::ios::binary | std::ios::app);
    if (!f) {
        AvisarError("No se ha podido abrir el archivo de definici\xF3n del edificio");
        return false;
    }
    for (const auto& linea : lineas) f << linea;
    // Closing before the test makes errors of the last buffered write count as a failure.
    f.close();
    if (!f) {
        AvisarError("No se ha podido abrir el archivo de definici\xF3n del edificio");
        return false;
    }
    return true;
}

// The two passes have different file names, so a case can hold both decks at once.
std::string NombreDeck(const std::string& carpetaCaso, const std::string& nombreCaso, bool referencia) {
    return carpetaCaso + nombreCaso + (referencia ? nombres_caso::kReferencia : "") + nombres_caso::kDeck;
}

namespace {

// The temporary file lies in the deck's own folder, so the final rename stays within one folder.
std::string Temporal(const std::string& deck) { return deck + nombres_caso::kTemporal; }

}  // namespace

// Leaves the finished deck under its temporary name and the old one untouched; ConfirmarEntradas
// or DescartarEntrada must follow a true result. A failure removes the temporary file. The thermal
// bridge side file has one name for both passes, so each pass writes over the other's.
bool PrepararEntrada(std::vector<TModSupOr>& espacios, const std::string& carpetaCaso, const std::string& nombreCaso,
                     const std::string& carpetaLibreria, const GranBaseDeDatos& base, bool referencia) {
    namespace fs = std::filesystem;
    const std::string deck = NombreDeck(carpetaCaso, nombreCaso, referencia);
    const std::string temporal = Temporal(deck);
    auto falla = [&] {
        // Removing with an error code neither throws nor minds that the file was not created yet.
        std::error_code ec;
        fs::remove(temporal, ec);
        return false;
    };
    TarchivoEnMemoria t;
    if (!CargarPlantilla(t, carpetaLibreria + "Plantilla_DatosGenerales.txt")) return falla();
    t.SustituirCadena(121121, "( 5, 6, 7, 8, 9 )");
    t.SustituirCadena(122221, "( 1, 2, 12)");
    t.SustituirCadena(123321, "Unifamiliar");
    // The first part starts the temporary file afresh; the spaces and the closing part are then
    // appended, so this order is the deck's order.
    if (!GuardarCompleta(t, "Plantilla_DatosGenerales.txt", temporal, false, deck)) return falla();

    // The side file holds one line of eight lengths per space; the sums are
    // formed from its six-decimal texts.
    const std::string lateral = carpetaCaso + nombres_caso::kPuentesTermicos;
    std::string lineas;
    // Worked out for all the spaces together before the loop, which takes one position per space
    // by index.
    const std::vector<PosicionPlanta> lugares = PosicionesDeLasPlantas(espacios);
    for (size_t i = 0; i < espacios.size(); ++i) {
        std::string linea;
        if (!GenerarEntradaEspacio(espacios[i], static_cast<int>(i) + 1, temporal, carpetaLibreria, base, referencia,
                                   linea, &lugares[i]))
            return falla();
        lineas += linea;
    }
    {
        // The block closes the side file before it is opened again for reading.
        std::ofstream f(lateral, std::ios::binary | std::ios::trunc);
        f << lineas;
        f.close();
        if (!f) {
            AvisarError("El archivo " + RutaEnTexto(lateral) + " no se ha podido abrir");
            return falla();
        }
    }
    float sumas[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    {
        std::ifstream f(lateral, std::ios::binary);
        const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        size_t pos = 0;
        // `pos` runs on through the whole text: numbers 0 to 7 belong to the first space, 8 to 15
        // to the second, and each is added to the sum of its place in the line.
        for (size_t s = 0; s < espacios.size(); ++s) {
            for (int j = 0; j < 8; ++j) {
                size_t fin = pos;
                auto v = LeerNumeroC(texto, pos, &fin);
                // A missing value counts as 0.
                if (!v) continue;
                sumas[j] += static_cast<float>(*v);
                pos = fin;
            }
        }
    }
    // Each space's lengths are within the engine's bound; a building of many
    // spaces of the largest faces could still sum more than it takes.
    static const char* const kPuentes[8] = {"FRENTE-FORJADO", "CUBIERTA", "ESQUINA", "SOLERA",
                                            "TERRENO",        "BORDE",    "PILAR",   "HUECO"};
    // The negated comparison also refuses a sum that is NaN.
    for (int j = 0; j < 8; ++j)
        if (!(sumas[j] <= kMaximoLongitudPuentes)) {
            AvisarRechazo("Los puentes t\xE9rmicos \"" + std::string(kPuentes[j]) + "\" del edificio suman " +
                              FormatoDecimales(static_cast<double>(sumas[j]), 0) +
                              " m, m\xE1s de 1000 km: revise las superficies de los elementos de sus espacios");
            return falla();
        }
    if (!CargarPlantilla(t, carpetaLibreria + "Plantilla_COF.txt")) return falla();
    t.SustituirReal(201, 25.0f);
    t.SustituirReal(202, 20.0f);
    t.SustituirReal(9001, 4.0f);
    t.SustituirReal(9002, 0.00001f);
    // The eight sums go to places 29000 to 29007, in the order of kPuentes.
    for (int j = 0; j < 8; ++j) t.SustituirReal(29000 + j, sumas[j]);
    if (!GuardarCompleta(t, "Plantilla_COF.txt", temporal, true, deck)) return falla();
    return true;
}

// Puts the prepared decks in place, one for each value in `pasadas`, after checking all the target
// names. When something fails, the temporary files still left are removed; a deck renamed before
// the failure stays.
bool ConfirmarEntradas(const std::string& carpetaCaso, const std::string& nombreCaso, std::initializer_list<bool> pasadas) {
    namespace fs = std::filesystem;
    auto descartar = [&] {
        // Covers all the passes, since a deck already renamed has no temporary file left and
        // removing it again does nothing.
        for (bool referencia : pasadas) DescartarEntrada(carpetaCaso, nombreCaso, referencia);
        return false;
    };
    auto noSeEscribe = [&](const std::string& deck, const std::string& motivo) {
        AvisarError("El archivo " + RutaEnTexto(deck) + " no se ha podido escribir" + motivo);
        return descartar();
    };
    // A name held by a folder (or anything else but a file) cannot be
    // replaced; found before any deck is renamed, the earlier decks stay
    // together with the results they gave.
    for (bool referencia : pasadas) {
        const std::string deck = NombreDeck(carpetaCaso, nombreCaso, referencia);
        std::error_code ec;
        // Links are not followed, so a deck name that is a link to a folder is not refused: the
        // rename replaces the link itself.
        const fs::file_status st = fs::symlink_status(deck, ec);
        if (fs::is_directory(st)) return noSeEscribe(deck, ": hay una carpeta con ese nombre");
        if (fs::exists(st) && !fs::is_regular_file(st) && !fs::is_symlink(st)) return noSeEscribe(deck, "");
    }
    for (bool referencia : pasadas) {
        const std::string deck = NombreDeck(carpetaCaso, nombreCaso, referencia);
        std::error_code ec;
        // Renaming replaces an existing deck, so the old one need not be removed first.
        fs::rename(Temporal(deck), deck, ec);
        if (ec) return noSeEscribe(deck, "");
    }
    return true;
}

// Removes only the temporary deck; a file that is not there is no error, and the side file stays.
void DescartarEntrada(const std::string& carpetaCaso, const std::string& nombreCaso, bool referencia) {
    std::error_code ec;
    std::filesystem::remove(Temporal(NombreDeck(carpetaCaso, nombreCaso, referencia)), ec);
}

// For a single pass. To have both decks replaced together, prepare each one and then confirm them
// in one ConfirmarEntradas call.
bool GenerarEntrada(std::vector<TModSupOr>& espacios, const std::string& carpetaCaso, const std::string& nombreCaso,
                    const std::string& carpetaLibreria, const GranBaseDeDatos& base, bool referencia) {
    return PrepararEntrada(espacios, carpetaCaso, nombreCaso, carpetaLibreria, base, referencia) &&
           ConfirmarEntradas(carpetaCaso, nombreCaso, {referencia});
}

}  // namespace planvik
