// The building's matrix-method loop: every zone inverts its surface matrix
// once, then is stepped hour by hour in index order, with no relaxation
// sub-steps; the run's own hours are stepped once before its hour 0, as in
// every method (ArranqueAnual.h).
#include <vector>

#include "ArranqueAnual.h"
#include "Edificio.h"
#include "Global2.h"
#include "Zona.h"

void Edificio::BucleMatricial() {
    const size_t nz = ZonasCalculo();
    auto activa = [&](size_t i) { return !(i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) && zonas[i]; };
    int32_t horas = 0;
    for (size_t i = 0; i < nz; ++i)
        if (activa(i)) {
            zonas[i]->ReservarVectoresBalance();
            zonas[i]->MatrizSuperficies();
            zonas[i]->PrepararMatricial();
            horas = static_cast<int32_t>(zonas[i]->temperaturaAire.size());
        }
    std::vector<Zona*> solventes;
    for (size_t i = 0; i < nz; ++i)
        if (activa(i)) solventes.push_back(zonas[i]);
    subpasosHora = 1;
    // A run of part of the year stops after its own period.
    const int32_t fin = ParametrosDelCalculo().FinDelCalculo(horas);
    const int32_t previas = arranque_anual::HorasPrevias(horas);
    horasArranque = previas;
    for (int32_t paso = -previas; paso < fin; ++paso) {
        const int32_t h = arranque_anual::HoraDelPaso(paso + previas, previas, horas);
        // Until a zone is stepped, its neighbours see its air as it was at
        // the end of the last hour.
        for (size_t i = 0; i < nz; ++i)
            if (activa(i)) zonas[i]->temperaturaAire[static_cast<size_t>(h)] = zonas[i]->temperaturaAireAnterior;
        for (size_t i = 0; i < nz; ++i) {
            if (!activa(i)) continue;
            Zona& z = *zonas[i];
            z.PasoHoraMatricial(h, caudales[i]);
            z.cargaSistema[static_cast<size_t>(h)] = z.cargaReferencia[static_cast<size_t>(h)];
        }
        for (size_t i = 0; i < nz; ++i)
            if (activa(i)) zonas[i]->AvanzarHistoriasCompartidas(solventes);
    }
    for (size_t i = 0; i < nz; ++i)
        if (activa(i)) {
            zonas[i]->LiberarVectoresBalance();
            zonas[i]->Resultados(false);
        }
}
