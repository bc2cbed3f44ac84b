/*
 * Builds the box in this process and reads from its elements the annual sun on each face, the sun
 * on and through the windows, and the steady conductance. One pass over the building's elements
 * takes the sun from the excitation cache, and each window is also run for the year to fill its
 * transmitted series. The zone's surface network is then reduced to the two conductances.
 */
#include "ComponentesCaja.h"

#include <cmath>
#include <memory>
#include <vector>

#include "CajaEnsayo.h"
#include "Elemento.h"
#include "Excitacion.h"
#include "Ventana.h"
#include "Zona.h"

namespace {

// Face of an outward orientation: 0 horizontal, 1 south, 2 east, 3 west,
// 4 north; -1 for a floor.
int Cara(float inclinacion, float azimut) {
    // Tilts under 60° count as horizontal and those over 120° as floor; only what lies between is
    // sorted by azimuth.
    if (inclinacion < 60.0f) return 0;
    if (inclinacion > 120.0f) return -1;
    // Brings azimuths from -360° up into 0 to 360: -90 becomes 270, which is west.
    const float a = std::fmod(azimut + 360.0f, 360.0f);
    if (a >= 135.0f && a < 225.0f) return 1;
    if (a >= 45.0f && a < 135.0f) return 2;
    if (a >= 225.0f && a < 315.0f) return 3;
    return 4;
}

// Sum of an hourly series in W/m² as kWh/m².
double SumaKwh(const std::vector<float>& serie) {
    double s = 0.0;
    for (float v : serie) s += v;
    return s / 1000.0;
}

}  // namespace

ComponentesCaja CalcularComponentesCaja(const std::string& deck, const std::string& clima) {
    ComponentesCaja c;
    CajaEnProceso caja(deck, clima);
    Edificio& edificio = *caja.edificio;
    const std::vector<float> tref(8760, 20.0f);
    for (Elemento* el : edificio.elementos) {
        // Side 0's code picks the sun series, so an element with a negative code there is left
        // out, as is one without two sides or an area.
        if (!el || el->numeroLados < 2 || el->Codigo(0) < 0 || el->areas.empty()) continue;
        const double a = el->areas[0];
        const SeriesExcitacion* s = caja.entorno.excitacion->Cache(el->Codigo(0));
        if (auto* v = dynamic_cast<Ventana*>(el)) {
            // The window's own hourly response fills its transmitted series.
            float ua1 = 0.0f, ua2 = 0.0f;
            std::vector<float> t = tref;
            // Must run before the two transmitted series are read below, since it fills them.
            v->RespuestaHoraria(el->Codigo(1), &ua1, &ua2, t.data(), 0);
            if (s) c.incidenteVentanas += a * SumaKwh(s->total);
            c.transmitidaVentanas += a * (SumaKwh(v->SerieDirecta()) + SumaKwh(v->SerieDifusa()));
        } else if (s) {
            float inclinacion = 0.0f, azimut = 0.0f;
            el->Orientacion(inclinacion, azimut);
            const int cara = Cara(inclinacion, azimut);
            // Stays per m² and is assigned, not added: a later wall on the same face replaces the
            // value instead of doubling it.
            if (cara >= 0) c.incidente[cara] = SumaKwh(s->total);
        }
    }
    const RedSuperficies red = RedDeZona(caja.zona());
    c.sumaUA = red.sumaUA;
    c.red = ConductanciaRed(red);
    return c;
}
