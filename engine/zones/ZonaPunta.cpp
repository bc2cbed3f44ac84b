// Peak-load runs: the zone's peak-load type and temperatures, and the hourly
// load balance it hands to the run's day blocks once its hours are computed.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "CorrienteAire.h"
#include "Edificio.h"
#include "Excitacion.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "Zona.h"

namespace {

// Only the first character is tested, so a name that already opens with a quote passes unchanged,
// and an empty one becomes a bare pair of quotes.
std::string ConComillas(const std::string& s) {
    return !s.empty() && s.front() == '"' ? s : "\"" + s + "\"";
}

}  // namespace

// temperaturaAire must already have its final size, because its length sets how many hours both
// peak temperature arrays get.
void Zona::LeerCondicionesPunta() {
    const CondicionesOperacionales& co = *condicionesOperacionales;
    const CondicionesSistemas& cs = *condicionesSistemas;
    const size_t n = temperaturaAire.size();
    temperaturaLibrePunta.assign(n, 0.0f);
    // Hours beyond the end of co.temperatura keep the 0 from assign, and surplus values are
    // ignored.
    for (size_t h = 0; h < n && h < co.temperatura.size(); ++h) temperaturaLibrePunta[h] = co.temperatura[h];
    // This copy is the fallback for hours that a short schedule does not reach further down.
    temperaturaPunta = temperaturaLibrePunta;

    // Has to precede the next line, which dereferences gLeerBDL.
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + nombre);
    const LeerBDL espacio(*gLeerBDL, "SPACE ", nombre);
    Global1::Comprobar(espacio.Texto() != nullptr, "No se encuentra: " + nombre);
    const std::string nombreUso = ConComillas(co.nombre);
    const LeerBDL uso(*gLeerBDL, "SPACE-CONDITIONS", nombreUso);
    Global1::Comprobar(uso.Texto() != nullptr, "No se encuentra: " + nombreUso);
    // Each keyword from the SPACE when it has it, else from its conditions.
    auto cadena = [&](const std::string& clave, std::string& valor) {
        // A return of 0 means the keyword was found. The || stops at the first success, so the
        // conditions block is read only when the SPACE lacks the keyword.
        return espacio.LeerCadena(clave, valor) == 0 || uso.LeerCadena(clave, valor) == 0;
    };
    auto real = [&](const std::string& clave, float& valor) {
        return espacio.LeerReal(clave, valor) == 0 || uso.LeerReal(clave, valor) == 0;
    };

    std::string palabra;
    // 0 stays when the keyword is absent or matches no entry. Otherwise the type is the position
    // in tipos plus one, so CONDITIONED-TM at index 2 gives 3; reordering the list would change
    // the stored codes.
    tipoCargaPunta = 0;
    if (cadena("PEAK-LOAD-TYPE ", palabra)) {
        QuitarComillas(palabra);
        const char* tipos[] = {"CONDITIONED-DELTA-TI", "CONDITIONED-TI", "CONDITIONED-TM", "CONDITIONED-TP",
                               "UNCONDITIONED"};
        for (int k = 0; k < 5; ++k)
            if (Global1::CompararCadenas(palabra, tipos[k]) == 0) tipoCargaPunta = k + 1;
    }
    // A schedule's values are copied: the zone owns its hourly array.
    std::string horario;
    // PEAK-LOAD-TEMP-SCH wins when both keywords exist. A named schedule without a schedule list
    // falls through to the seasonal constants.
    if ((cadena("PEAK-LOAD-TEMP-SCH", horario) || cadena("PEAK-LOAD-DELTA-T-SCH", horario)) && gListaSchedule) {
        const std::vector<float>& v = gListaSchedule->Valores(horario);
        // Values are copied unconverted, whichever keyword named the schedule.
        for (size_t h = 0; h < n && h < v.size(); ++h) temperaturaPunta[h] = v[h];
    } else {
        // The results of both reads are ignored, so these defaults rely on LeerReal leaving its
        // argument alone when it fails.
        float invierno = 20.0f, verano = 25.0f;
        real("PEAK-LOAD-TEMP-W", invierno);
        real("PEAK-LOAD-TEMP-S", verano);
        // Season 0 selects the summer value; any other season, or an hour past the end of
        // temporada, selects the winter one.
        for (size_t h = 0; h < n; ++h)
            temperaturaPunta[h] = h < cs.temporada.size() && cs.temporada[h] == 0.0f ? verano : invierno;
    }
}

// Needs the hourly gains and cargaReferencia already filled for the zone, since they are only read
// here. indice selects both the zone's flows in the building and its slot in Global2.
void Zona::GuardarCargasPunta(int32_t indice) {
    Global2& g2 = *gGlobal2;
    const CondicionesOperacionales& co = *condicionesOperacionales;
    const CondicionesSistemas& cs = *condicionesSistemas;
    // Integer division drops an incomplete last day: 50 hours become 48.
    const int32_t horas = static_cast<int32_t>(temperaturaAire.size()) / 24 * 24;
    // A negative indice turns into a huge size_t and fails the bound check, so it also yields
    // nullptr. The latent air loads then stay at 0.
    const Zona::Caudales* caudales =
        gEdificio && static_cast<size_t>(indice) < gEdificio->caudales.size() ? &gEdificio->caudales[static_cast<size_t>(indice)]
                                                                               : nullptr;
    for (int32_t h = 0; h < horas; ++h) {
        const size_t i = static_cast<size_t>(h);
        float c[kComponentes];
        float s = 0.0f;
        ComponentesCarga(h, c, s, false);
        const float tref = TemperaturaReferencia(h);
        // s * c[7] is per unit area and gets scaled, whereas cargaReferencia is added as it
        // stands.
        g2.GuardarCargaHoraTC(h, indice, s * c[7] * area + cargaReferencia[i], 99.0f, tref);

        const float ponderacion = cs.temporada[i] == 0.0f ? co.ponderacionRefrigeracion : co.ponderacionCalefaccion;
        // The latent part is the hourly occupant value times the latent to sensible ratio; the
        // test on the sensible figure avoids dividing by zero. With 50 latent, 100 sensible, an
        // hourly value of 4, area 20 and weight 1, the result is 0.5 * 4 * 20 = 40.
        float latenteOcupantes = co.sensiblePorPersona > 0.0f
                                     ? co.latentePorPersona / co.sensiblePorPersona * co.ocupantes[i] * area * ponderacion
                                     : 0.0f;
        float latenteEquipos = co.fraccionSensibleEquipos > 0.0f ? co.fraccionLatenteEquipos /
                                                                       co.fraccionSensibleEquipos * co.equipos[i] *
                                                                       area * ponderacion
                                                                 : 0.0f;
        // When the input is a total for the zone, this cancels the area factor applied above: the
        // 40 of that example goes back to 2.
        if (co.ocupantesTotales && area > 0.0f) latenteOcupantes /= area;
        if (co.equiposTotales && area > 0.0f) latenteEquipos /= area;

        // Latent loads of the outdoor air: the indoor state at the reference
        // temperature and the hour's humidity, the outdoor air as it enters.
        float latenteVentilacion = 0.0f, latenteInfiltracion = 0.0f;
        const float vext = caudales && !caudales->empty() ? (*caudales)[0][i] : 0.0f;
        if (vext > 0.0f && gExcitacion && i < gExcitacion->humedad.size()) {
            const float to = TemperaturaExterior(h), wo = gExcitacion->humedad[i];
            // Both calls share the hour's outdoor humidity wo and differ only in air temperature
            // and flow.
            auto latente = [&](float temperaturaExteriorAire, float caudal) {
                CorrienteAire exterior, interior;
                exterior.EstadoTW(temperaturaExteriorAire, wo, 101325.0f);
                exterior.PonerCaudal(caudal, "m3/s");
                // The relative humidity is held as a fraction and passed as a percentage, so 0.5
                // becomes 50.
                interior.EstadoTHr(tref, co.humedadRelativa[i] * 100.0f, 101325.0f);
                // Copied after PonerCaudal has set it, so both streams carry the same flow
                // although their states differ.
                interior.caudal = exterior.caudal;
                return CorrienteAire::CalorLatente(interior, exterior);
            };
            latenteVentilacion = latente(to, s * vext);
            latenteInfiltracion = latente(TemperaturaTrasRecuperador(h, to, tref, vext), (1.0f - s) * vext);
        }
        // Positions matter, as the array carries no labels. The latent entries go in without a
        // further area factor because they are already zone values. s and 1 - s split c[7] without
        // loss: with s 0.25, c[7] 8 and area 10, the two entries are 20 and 60, adding up to 80.
        const std::array<float, 16> v = {c[0] * area,
                                         c[1] * area,
                                         c[2] * area,
                                         c[3] * area,
                                         c[4] * area,
                                         c[5] * area,
                                         c[9] * area,
                                         gananciaOcupantes[i] * area,
                                         latenteOcupantes,
                                         gananciaIluminacion[i] * area,
                                         gananciaEquipos[i] * area,
                                         latenteEquipos,
                                         s * c[7] * area,
                                         latenteVentilacion,
                                         (1.0f - s) * c[7] * area,
                                         latenteInfiltracion};
        // c[8] travels apart from the array, scaled by area like the other components.
        g2.GuardarComponentesHoraTC(h, indice, v, c[8] * area);
    }
}
