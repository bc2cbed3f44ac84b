// The building's surface heat-balance loop: every zone inverts its surface
// matrix once, then hour by hour the zones are stepped with their flows of
// the hour, the unconditioned zones first so that the conditioned ones see
// their neighbours' air of the same hour.
#include <vector>

#include "Edificio.h"
#include "Global1.h"
#include "Global2.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

void Edificio::BucleBalance() {
    const size_t nz = zonas.size();
    auto activa = [&](size_t i) {
        return !(i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) && zonas[i] && zonas[i]->incluida;
    };
    // The element histories step by the hour, so does the balance.
    const ValoresPorDefecto* d = gValoresPorDefecto;
    Global1::Comprobar(!d || d->DELTAT <= 0.0f || Global1::Redondear(3600.0f / d->DELTAT) <= 1,
                       "No disponible en esta versi\xF3n del programa: pasos de tiempo menores que la hora en el "
                       "m\xE9todo de balance de superficies");
    int32_t horas = 0;
    for (size_t i = 0; i < nz; ++i)
        if (activa(i)) {
            Zona& z = *zonas[i];
            z.ReservarVectoresBalance();
            z.MatrizSuperficiesBalance();
            z.PrepararMatricial();
            horas = static_cast<int32_t>(z.temperaturaAire.size());
            // The air starts at rest with the surfaces.
            if (horas > 0) z.temperaturaAire[0] = z.TemperaturaReferencia(0);
        }
    subpasosHora = 1;
    reiniciosArranque = 0;
    float fraccion = 0.0f;
    for (int32_t h = 0; h < horas; ++h) {
        // Until a zone is stepped, its neighbours see its air as it was at
        // the end of the last hour.
        if (h > 0)
            for (size_t i = 0; i < nz; ++i)
                if (activa(i)) {
                    std::vector<float>& t = zonas[i]->temperaturaAire;
                    t[static_cast<size_t>(h)] = t[static_cast<size_t>(h - 1)];
                }
        for (bool habitables : {false, true})
            for (size_t i = 0; i < nz; ++i) {
                if (!activa(i) || zonas[i]->habitable != habitables) continue;
                zonas[i]->CaudalVentilacionHora(h, caudales[i], fraccion);
                zonas[i]->PasoHoraBalance(h, caudales[i]);
            }
    }
    for (size_t i = 0; i < nz; ++i)
        if (activa(i)) {
            zonas[i]->LiberarVectoresBalance();
            zonas[i]->Resultados(false);
        }
}
