// The building's surface heat-balance loop. Every zone starts as the matrix
// method's does, at the run's mean conditions, and steps the run's own hours
// once before its hour 0, as in every method (ArranqueAnual.h); within each
// hour the zones are stepped in turn, the unconditioned ones first, and with
// more than one zone the round is repeated, up to ten times, until each
// zone's air settles against its neighbours' air of the same hour. Only the
// hour's last round steps the walls' histories.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArranqueAnual.h"
#include "CondicionesSistemas.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Global1.h"
#include "Global2.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

void Edificio::BucleBalance() {
    const Global2& g2 = *gGlobal2;
    const size_t nz = ZonasCalculo();
    auto activa = [&](size_t i) {
        return !(i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) && zonas[i] && zonas[i]->incluida;
    };
    // A TIME-STEP shorter than the hour steps each hour in sub-steps; the
    // walls' transfer functions were fitted to that step.
    const int32_t pasos = Zona::SubpasosBalance();
    int32_t horas = 0;
    for (size_t i = 0; i < nz; ++i)
        if (activa(i)) {
            Zona& z = *zonas[i];
            z.ReservarVectoresBalance();
            z.MatrizSuperficiesBalance();
            z.PrepararMatricial();
            horas = static_cast<int32_t>(z.temperaturaAire.size());
            if (horas <= 0) continue;
            // PrepararMatricial started the elements, the surfaces and the
            // air (with its furniture) at the run's mean conditions.
            z.AbrirFicheroSuperficies();
        }
    std::vector<Zona*> solventes;
    for (size_t i = 0; i < nz; ++i)
        if (activa(i)) solventes.push_back(zonas[i]);
    std::vector<float> anteriores(nz, 0.0f);
    const int32_t rondas = numeroZonas <= 1 && g2.programa != Global2::PUNTA ? 1 : 10;
    subpasosHora = rondas;
    float fraccion = 0.0f;
    // A run of part of the year stops after its own period.
    const int32_t fin = g2.FinDelCalculo(horas);
    const int32_t previas = arranque_anual::HorasPrevias(horas);
    horasArranque = previas;
    for (int32_t paso = -previas; paso < fin; ++paso) {
        const int32_t h = arranque_anual::HoraDelPaso(paso + previas, previas, horas);
        if (paso == 0 && previas > 0) {
            for (size_t i = 0; i < nz; ++i)
                if (activa(i) && zonas[i]->ficheroSuperficies) {
                    // The surface file holds the run's hours, not the warm-up's.
                    zonas[i]->CerrarFicheroSuperficies();
                    zonas[i]->AbrirFicheroSuperficies();
                }
        }
        // Until a zone is stepped, its neighbours see its air as it was at
        // the end of the last hour.
        for (size_t i = 0; i < nz; ++i)
            if (activa(i)) zonas[i]->temperaturaAire[static_cast<size_t>(h)] = zonas[i]->temperaturaAireAnterior;
        for (int32_t s = 0; s < pasos; ++s) {
            // Rounds until every zone's air stays put from one to the next
            // (at most the given number); the last one steps the histories.
            for (int32_t k = 0; k < rondas; ++k) {
                bool ultima = k == rondas - 1;
                if (!ultima && k > 0) {
                    float cambio = 0.0f;
                    for (size_t i = 0; i < nz; ++i)
                        if (activa(i)) {
                            const float t = zonas[i]->temperaturaAire[static_cast<size_t>(h)];
                            cambio = std::max(cambio, std::fabs(t - anteriores[i]));
                        }
                    ultima = cambio < 1e-4f;
                }
                for (size_t i = 0; i < nz; ++i)
                    if (activa(i)) anteriores[i] = zonas[i]->temperaturaAire[static_cast<size_t>(h)];
                for (bool habitables : {false, true})
                    for (size_t i = 0; i < nz; ++i) {
                        if (!activa(i) || zonas[i]->habitable != habitables) continue;
                        zonas[i]->CaudalVentilacionHora(h, caudales[i], fraccion);
                        zonas[i]->PasoHoraBalance(h, caudales[i], ultima, s);
                    }
                if (ultima) break;
            }
            for (size_t i = 0; i < nz; ++i)
                if (activa(i)) zonas[i]->AvanzarHistoriasCompartidas(solventes);
        }
    }
    for (size_t i = 0; i < nz; ++i)
        if (activa(i)) {
            zonas[i]->LiberarVectoresBalance();
            zonas[i]->Resultados(false);
            zonas[i]->CerrarFicheroSuperficies();
        }
}
