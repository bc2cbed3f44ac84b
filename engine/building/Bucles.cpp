// The building's calculation: the set-up of the zones' air flows and the
// weighting-factor loop, with the run's own hours stepped once before its
// hour 0 and relaxation between coupled zones; the dwelling air changes from
// a pressure balance of the envelope.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "AirRadiator.h"
#include "ArranqueAnual.h"
#include "CondicionesSistemas.h"
#include "CoolPanel.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Escritura.h"
#include "Fichero.h"
#include "FuncTran.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "NombresDelCaso.h"
#include "ServiciosMuro.h"
#include "ValoresPorDefecto.h"
#include "WaterPondSurface.h"
#include "Zona.h"

namespace {

const Global2& Parametros() { return ParametrosDelCalculo(); }

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    return *gValoresPorDefecto;
}

}  // namespace

// The Trombe wall check runs first, so no method starts on a case it cannot calculate. DIRECTO has
// its own path; INDIRECTO, MATRICIAL and DIRECTO1 share CalcularIndirecto, which sets the air
// flows and then picks the loop.
void Edificio::Calcular(bool segundaPasada) {
    const Global2& g2 = Parametros();
    ComprobarMurosTrombe();
    if (g2.metodoCalculo == Global2::DIRECTO) {
        CalcularDirecto();
    } else {
        Global1::Comprobar(g2.metodoCalculo == Global2::INDIRECTO || g2.metodoCalculo == Global2::MATRICIAL ||
                               g2.metodoCalculo == Global2::DIRECTO1,
                           "El m\xE9todo de c\xE1lculo del edificio no est\xE1 disponible en esta versi\xF3n del programa");
        CalcularIndirecto(segundaPasada);
    }
    CerrarTrazasAccesorios();
}

// An element can itself be a panel and can also hold a pond or an air radiator, so the three tests
// are independent. Runs after the loops, once no hour is left to step.
void Edificio::CerrarTrazasAccesorios() {
    for (Elemento* e : elementos) {
        if (!e) continue;
        if (auto* panel = dynamic_cast<CoolPanel*>(e)) panel->CerrarTrazas();
        if (e->estanque) e->estanque->CerrarTrazas();
        if (e->radiadorAire) e->radiadorAire->CerrarTraza();
    }
}

// INDIRECTO returns at once. For the other methods the first Trombe wall found raises the message,
// with its space and method.
void Edificio::ComprobarMurosTrombe() const {
    const int32_t metodo = Parametros().metodoCalculo;
    if (metodo == Global2::INDIRECTO) return;
    // Indexed by the method's number, so the order must follow the constants of Global2. A number
    // outside 0 to 3 is shown as it is.
    const char* const nombresMetodo[] = {"INDIRECTO", "MATRICIAL", "DIRECTO", "DIRECTO1"};
    const std::string nombreMetodo = metodo >= 0 && metodo < 4 ? nombresMetodo[metodo] : std::to_string(metodo);
    for (const Elemento* e : elementos) {
        if (!e || !e->esTrombe) continue;
        std::string espacio;
        // A negative code stands for a zone: -1 is index 0, -3 is index 2. A code of 0 or more
        // wraps to a huge index, which the c < 0 test discards. The first code with a known name
        // wins; without one the name stays empty.
        for (int32_t c : e->codigos) {
            const size_t i = static_cast<size_t>(-c - 1);
            if (c < 0 && i < nombresZonas.size()) {
                espacio = nombresZonas[i];
                break;
            }
        }
        Global1::Comprobar(false, "No disponible en esta versi\xF3n del programa: muro Trombe " + e->nombre +
                                      " en el espacio " + espacio + " con el m\xE9todo de c\xE1lculo " + nombreMetodo +
                                      " (CALCULATION-METHOD); solo el m\xE9todo INDIRECTO lo calcula");
    }
}

void Edificio::CalcularIndirecto(bool segundaPasada) {
    const Global2& g2 = Parametros();
    const ValoresPorDefecto& d = Defectos();
    const size_t nz = ZonasCalculo();
    const int32_t horas = g2.numeroHoras;
    // A mark other than 0 takes the zone out of the calculation; a zone beyond the end of the
    // marks counts as unmarked.
    auto marcada = [&](size_t i) { return i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0; };
    Global1::Comprobar(!segundaPasada, "La segunda pasada del c\xE1lculo no est\xE1 disponible en esta versi\xF3n");

    int32_t acondicionadas = 0;
    for (size_t i = 0; i < nz; ++i)
        if (!marcada(i) && zonas[i] && zonas[i]->acondicionada && zonas[i]->incluida) ++acondicionadas;
    Global1::Comprobar(acondicionadas > 0, "No existen espacios acondicionados en el edificio" +
                                               (gLeerBDL ? " (" + gLeerBDL->Origen() + ")" : std::string()));

    for (size_t i = 0; i < nz; ++i)
        if (!marcada(i) && zonas[i] && zonas[i]->incluida) zonas[i]->PrepararIntercambioRadiante();
    // Every row of every zone is cleared, skipped zones too, so no flow of an earlier calculation
    // remains where the calls below write nothing.
    for (auto& m : caudales)
        for (auto& fila : m) std::fill(fila.begin(), fila.end(), 0.0f);
    for (size_t i = 0; i < nz; ++i)
        if (!marcada(i) && zonas[i]) zonas[i]->CaudalesInfiltracion(caudales[i], renovacionesEdificio);
    // A negative building rate leaves the flows just set as they are. From 0 upwards the rate is
    // brought to air changes and the flows are set again.
    if (renovacionesEdificio >= 0.0f) {
        double a = 0.0, v = 0.0;
        for (size_t i = 0; i < nz; ++i) {
            const Zona* z = zonas[i];
            if (marcada(i) || !z || !z->habitable || !z->incluida) continue;
            a += z->area;
            // Net volume: the height less ALTURA_FORJADO, times the floor area. Only habitable,
            // included zones count here.
            v += (z->altura - d.ALTURA_FORJADO) * z->area;
        }
        // Flows per m² of floor, or absolute flows, become air changes.
        const double factor = renovacionesPorArea ? (v > 0 ? a / v : 0.0) : renovacionesPorCaudal ? (v > 0 ? 1 / v : 0.0) : 1.0;
        // With 100 m² and 250 m³, a flow of 2 per m² becomes 2 x 100 / 250 = 0.8 air changes, and
        // an absolute flow of 500 becomes 500 / 250 = 2. Without volume the factor is 0.
        if (renovacionesPorArea || renovacionesPorCaudal) {
            // The members themselves are overwritten: RenovacionesVivienda multiplies these values
            // by the volume, so they must be air changes before it is called.
            for (float& x : valoresRenovaciones) x = static_cast<float>(x * factor);
            renovacionesEdificio = static_cast<float>(renovacionesEdificio * factor);
        }
        // The first setting used the rate before its conversion. This one must precede
        // RenovacionesVivienda, which reads hour 0 of row 0 as the flow of each zone.
        for (size_t i = 0; i < nz; ++i)
            if (!marcada(i) && zonas[i]) zonas[i]->CaudalesInfiltracion(caudales[i], renovacionesEdificio);
    }
    renovacionesVentilacion =
        renovacionesEdificio > 0.0f && ventilacionFija ? renovacionesEdificio : RenovacionesVivienda();

    // Done after RenovacionesVivienda, whose sum of flows takes every habitable unmarked zone,
    // included or not. Clearing earlier would lower that sum.
    for (size_t i = 0; i < nz; ++i)
        if (!marcada(i) && zonas[i] && !zonas[i]->incluida)
            std::fill(caudales[i][0].begin(), caudales[i][0].end(), 0.0f);

    // Net volume of the zones prepared below, and the sums of their row 0 flows before (f1) and
    // after (f2) CaudalesVentilacion.
    double vc = 0.0, f1 = 0.0, f2 = 0.0;
    int32_t contadas = 0;
    // Zones alike (a storey repeated) weigh alike gains with alike sets: each
    // such response is computed once while the zones are prepared.
    auto compartidas = std::make_unique<RespuestasCompartidas>();
    // The walls of one slow construction answer their zones' pulses alike.
    auto pulsos = std::make_unique<servicios_muro::PulsosModales>();
    for (size_t i = 0; i < nz; ++i) {
        Zona* z = zonas[i];
        if (marcada(i) || !z || !z->incluida) continue;
        if (renovacionesEdificio > 0.0f && z->habitable) {
            // From here on every hour of the zone rebuilds its outdoor air
            // from these air changes of its volume, as the flows just set.
            z->infiltracion = renovacionesEdificio;
            z->infiltracionDelEdificio = true;
        }
        z->PonerRenovaciones(renovacionesVentilacion);
        vc += (z->altura - d.ALTURA_FORJADO) * z->area;
        const CondicionesSistemas& cs = *z->condicionesSistemas;
        // Remembers which hours went into f1, so that f2 adds exactly the same ones once the
        // zone's flows have changed.
        std::vector<uint8_t> cuenta(static_cast<size_t>(horas), 0);
        contadas = 0;
        const bool porTemporada =
            g2.programa == Global2::ARDEL || g2.programa == Global2::DEMANDA || g2.programa == Global2::PUNTA;
        // The means written are of the run's own period (a run of part of
        // the year calculates the hours before it too).
        const int32_t desde = std::min(g2.inicioRegistro, horas), hasta = std::min(desde + g2.horasRegistro, horas);
        // The period is cut at the end of the calculated hours: a start of 8000 with 1000 hours in
        // a run of 8760 covers hours 8000 to 8759.
        for (int32_t h = desde; h < hasta; ++h) {
            // ARDEL, DEMANDA and PUNTA follow the zone's own season, where any value other than 0
            // counts; other programs take the hours outside the cooling months.
            const bool si = porTemporada ? cs.temporada[static_cast<size_t>(h)] != 0.0f : !g2.EsMesRefrigeracion(h);
            if (si) {
                cuenta[static_cast<size_t>(h)] = 1;
                ++contadas;
                f1 += caudales[i][0][static_cast<size_t>(h)];
            }
        }
        // Must stay between the two sums: f1 has read row 0 before this call and f2 reads it
        // after.
        z->CaudalesVentilacion(horas, caudales[i]);
        for (int32_t h = 0; h < horas; ++h)
            if (cuenta[static_cast<size_t>(h)]) f2 += caudales[i][0][static_cast<size_t>(h)];
        // Only the weighting-factor loop needs this. BucleMatricial and BucleBalance prepare their
        // zones themselves.
        if (g2.metodoCalculo == Global2::INDIRECTO) z->PrepararCalculo();
    }
    // Both helpers have to live through the whole zone loop to be shared, and are released here,
    // before the hourly loop starts.
    compartidas.reset();
    pulsos.reset();
    const std::string rutaVentilacion = Directorios::Instancia()->RutaRes(nombres_caso::kVentilacion);
    if (vc > 0.0 && contadas > 0) {
        // The mean flow is per second, and vc / 3600 is the flow that renews the volume once an
        // hour. With 360 m³ that is 0.1 m³/s, so a mean of 0.05 gives 0.5 air changes.
        const double a1 = (f1 / contadas) / (vc / 3600.0), a2 = (f2 / contadas) / (vc / 3600.0);
        std::FILE* f = AbrirEscrito(rutaVentilacion, "w", escritura::kResultados);
        std::fprintf(f, "Volumen Total Acondicionado: %f\n", vc);
        std::fprintf(f, "Ventilaci\xF3n en renovaciones hora: %f\n", a1);
        std::fprintf(f, "Ventilaci\xF3n e infiltraci\xF3n en renovaciones hora: %f\n", a2);
        CerrarEscrito(f, rutaVentilacion);
    } else if (texto::ExisteFichero(rutaVentilacion)) {
        // Without a conditioned volume or an hour of the heating season in
        // the period there are no means to write: an earlier run's file
        // would stand for this one's. It goes, by the name this run writes.
        Global1::Comprobar(escritura::Borrar(rutaVentilacion),
                           "No se puede borrar el fichero de un c\xE1lculo anterior: " + rutaVentilacion);
    }
    if (g2.metodoCalculo == Global2::MATRICIAL) BucleMatricial();
    if (g2.programa == Global2::PUNTA)
        for (size_t i = 0; i < nz; ++i)
            if (!marcada(i) && zonas[i]) zonas[i]->LeerCondicionesPunta();
    if (g2.metodoCalculo == Global2::MATRICIAL) return;
    if (g2.metodoCalculo == Global2::DIRECTO1) {
        desviaciones.assign(nz, 0.0f);
        BucleBalance();
        return;
    }
    desviaciones.assign(nz, 0.0f);
    // Only INDIRECTO gets here: Calcular admits three methods to this function, and the other two
    // have returned above.
    BucleFactores();
}

// Each hour alternates two stages per sub-step: first the deviation of every zone's air from its
// reference temperature, then the step of each zone, which receives the deviations of all. The
// zones of a sub-step thus see the same set of deviations, whatever their order.
void Edificio::BucleFactores() {
    const Global2& g2 = Parametros();
    const size_t nz = ZonasCalculo();
    const int32_t horas = g2.numeroHoras;
    auto activa = [&](size_t i) {
        return !(i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) && zonas[i] && zonas[i]->incluida;
    };
    // A single zone has no neighbour to settle against, so one pass is enough except for PUNTA.
    // The ten sub-steps are always run in full; there is no convergence test as in BucleBalance.
    const int32_t subpasos = numeroZonas <= 1 && g2.programa != Global2::PUNTA ? 1 : 10;
    subpasosHora = subpasos;
    desviaciones.assign(nz, 0.0f);
    float fraccion = 0.0f;
    // A run of part of the year stops after its own period.
    const int32_t fin = g2.FinDelCalculo(horas);
    // The run's own hours are stepped once before its hour 0, as in every
    // method (ArranqueAnual.h); each time hour 0 follows them, the zones'
    // past before it is the hours just stepped.
    const int32_t previas = arranque_anual::HorasPrevias(horas);
    horasArranque = previas;
    // Negative steps are the warm-up. HoraDelPaso counts from the first of them: with 48 previous
    // hours, step -48 passes 0 and step 0 passes 48.
    for (int32_t paso = -previas; paso < fin; ++paso) {
        const int32_t h = arranque_anual::HoraDelPaso(paso + previas, previas, horas);
        for (size_t i = 0; i < nz; ++i)
            if (activa(i)) {
                // The very first step is left out even if it falls on hour 0, as nothing has been
                // stepped before it. Without warm-up hours the call is never made.
                if (h == 0 && paso > -previas) zonas[i]->TomarPasadoDelArranque(horas);
                zonas[i]->PonerPasoCalculo(paso + previas, previas, horas);
            }
        for (int32_t k = 0; k < subpasos; ++k) {
            // With ten sub-steps f goes 0.1, 0.2 and so on to 1; with one it is 1 at once.
            const float f = static_cast<float>(k + 1) / static_cast<float>(subpasos);
            for (size_t i = 0; i < nz; ++i) {
                // Unlike activa, this does not ask whether the zone is included: one that is not
                // stepped still shows its neighbours a deviation.
                if ((i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) || !zonas[i]) continue;
                const Zona& z = *zonas[i];
                // The old deviation fades as f grows. From 2 with a current value of 1, the first
                // sub-step gives 0.9 x 2 + 0.1 x 1 = 1.9 and the second 0.8 x 1.9 + 0.2 x 1 =
                // 1.72. At f = 1 only the current value counts, so nothing of the last hour
                // lingers.
                desviaciones[i] = (1.0f - f) * desviaciones[i] + f * (z.TemperaturaAire(h) - z.TemperaturaReferencia(h));
            }
            for (bool habitables : {false, true})
                for (size_t i = 0; i < nz; ++i) {
                    if (!activa(i) || zonas[i]->habitable != habitables) continue;
                    // Sets the hour's flows that the step right below takes, so the two calls keep
                    // this order.
                    zonas[i]->CaudalVentilacionHora(h, caudales[i], fraccion);
                    zonas[i]->PasoHoraFactores(k == 0, h, numeroZonas, caudales[i], desviaciones.data(), false);
                }
        }
    }
    for (size_t i = 0; i < nz; ++i)
        if (!(i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) && zonas[i]) {
            // The peak loads are stored before Resultados closes the zone's calculation. Zones not
            // included also pass through here.
            if (g2.programa == Global2::PUNTA) zonas[i]->GuardarCargasPunta(static_cast<int32_t>(i));
            zonas[i]->Resultados(false);
        }
}

// ------------------------------------------------------------------ dwelling air changes

float Edificio::CaudalesPresion(float pi, float v, float cw, float aw, float cs, float as, float cm, float am, float cc,
                                float ac, float kin, float eBaja, float kout, float eAlta, float& total,
                                float& ventanas, float& muros, float& rejillas) {
    // Outside less inside pressure on two façade halves and the roof, positive when air enters.
    // With v = 4 and pi = 0 they are 2.4, -4.8 and -5.76; raising pi lowers all three, which is
    // what the bisection in RenovacionesVivienda relies on.
    const float dp[3] = {0.15f * v * v - pi, -0.3f * v * v - pi, -0.36f * v * v - pi};
    float sg[3];
    // The sign is kept apart because a fractional power needs a positive base: a difference of -8
    // gives 8^0.67, about 4.03, with sign -1.
    for (int k = 0; k < 3; ++k) sg[k] = dp[k] > 0.0f ? 1.0f : (dp[k] < 0.0f ? -1.0f : 0.0f);
    auto p = [&](int k) { return std::pow(std::fabs(dp[k]), 0.67f); };
    const float f1 = cw * aw * p(0) * sg[0] * 0.5f, f2 = cw * aw * p(1) * sg[1] * 0.5f, f3 = cs * as * p(2) * sg[2];
    const float f4 = cm * am * p(0) * sg[0] * 0.5f, f5 = cm * am * p(1) * sg[1] * 0.5f, f6 = cc * ac * p(2) * sg[2];
    float fv[2];
    for (int k = 0; k < 2; ++k) {
        // The coefficient depends on the direction of the flow, kin inwards and kout outwards, and
        // the exponent on whether the difference reaches 20.
        const float kk = sg[k] > 0.0f ? kin : kout;
        const float e = std::fabs(dp[k]) < 20.0f ? eBaja : eAlta;
        fv[k] = e > 0.0f ? std::pow(std::fabs(dp[k]), e) * kk * sg[k] * 0.5f : std::fabs(dp[k]) * kk * sg[k] * 0.5f;
    }
    // The outputs add only the air that enters, while the return value is the net flow, entering
    // less leaving. The caller solves for the net one and uses the entering one.
    auto pos = [](float x) { return x > 0.0f ? x : 0.0f; };
    ventanas = pos(f1) + pos(f2) + pos(f3);
    muros = pos(f4) + pos(f5) + pos(f6);
    rejillas = pos(fv[0]) + pos(fv[1]);
    total = ventanas + muros + rejillas;
    return f1 + f2 + f3 + f4 + f5 + f6 + fv[0] + fv[1];
}

// Air changes per hour of the habitable zones. It gathers the leakage of windows, opaque surfaces
// and vents, sizes a vent if no zone brings one, finds the inside pressure that balances each
// extracted flow, and divides the air entering by the volume.
float Edificio::RenovacionesVivienda() {
    const ValoresPorDefecto& d = Defectos();
    // Chosen so that the power law gives a flow of 4 per m² at a difference of 4: 4 / 4^0.67 is
    // about 1.58.
    const float kOpaco = 4.0f / std::pow(4.0f, 0.67f);
    double sumaA = 0, sumaK = 0, sumaNA = 0, aw = 0, sumaAC = 0, sumaACmin = 0, am = 0, ac = 0, v = 0;
    bool antirretorno = false, autorregulable = false, hayEnsayo = false;
    double fuga = -99.0;
    // Turns a permeability at the test pressure into the coefficient of the power law. If that
    // pressure were 100, the divisor would be about 21.9 and a permeability of 27 would give 1.23.
    const float cEnsayo = std::pow(d.DELTAP_ENSAYO_PERMEABILIDAD, 0.67f);
    std::vector<Zona*> participan;
    for (size_t i = 0; i < ZonasCalculo(); ++i) {
        Zona* z = zonas[i];
        if ((i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) || !z || !z->habitable) continue;
        participan.push_back(z);
        sumaA += z->area;
        if (z->cVent > 0.0f) {
            sumaK += z->cVent;
            sumaNA += z->area * z->nVent;
        } else {
            // A zone without a vent coefficient weighs in with exponent 0.5. With 60 m² at 0.6 and
            // 40 m² without one, nMedia is (36 + 20) / 100 = 0.56.
            sumaNA += z->area * 0.5;
        }
        antirretorno = antirretorno || z->ventanaAntirretorno;
        autorregulable = autorregulable || z->ventanaAutorregulable;
        // These zone totals are added to below, so they have to start from zero on each call.
        z->fugaVentanas = z->areaMuros = z->areaCubierta = 0.0f;
        // A negative value means the zone has no measured flow. The first measured one replaces
        // the -99 mark by 0 before adding; 275 at 50 Pa adds 275 / 13.75 = 20.
        if (z->caudal50Pa >= 0.0f) {
            if (fuga < 0.0) fuga = 0.0;
            fuga += z->caudal50Pa / std::pow(50.0f, 0.67f);
            hayEnsayo = true;
        }
        // Fills the areas and classes that the loop below reads by element index.
        z->ResumenElementos();
        for (size_t k = 0; k < z->elementos.size(); ++k) {
            const float a = z->resumenAreas[k] * z->MultiplicadorElemento(static_cast<int32_t>(k));
            switch (z->resumenClase[k]) {
                case Zona::kClaseHueco: {
                    const float c = z->elementos[k]->CoeficienteInfiltracion() / cEnsayo;
                    z->fugaVentanas += a * c;
                    aw += a;
                    sumaAC += a * c;
                    // Windows tighter than 2.28544 count as that value here. This sum only sizes
                    // the vent; the balance uses the real coefficients in sumaAC.
                    sumaACmin += a * std::max(c, 2.28544f);
                    break;
                }
                case Zona::kClaseMuroExterior:
                    z->areaMuros += a;
                    am += a;
                    break;
                case Zona::kClaseCubierta:
                    z->areaCubierta += a;
                    ac += a;
                    break;
                default:
                    break;
            }
        }
        v += (z->altura - d.ALTURA_FORJADO) * z->area;
    }
    // Without any measurement every wall and roof takes kOpaco, since dividing by the same area
    // further down gives it back.
    if (!hayEnsayo) fuga = kOpaco * (ac + am);
    const double cw = aw > 0 ? sumaAC / aw : 0.0, cwMin = aw > 0 ? sumaACmin / aw : 0.0;
    // A measured flow includes the zone's windows, which the balance counts on their own; taking
    // them away leaves the opaque part.
    for (Zona* z : participan)
        if (z->caudal50Pa >= 0.0f) fuga -= z->fugaVentanas;
    double cop = 0.0;
    if (fuga > 0.0 && am + ac > 0.0)
        cop = fuga / (am + ac);
    else if (fuga <= -99.0)
        cop = kOpaco;
    const double nMedia = sumaA > 0 ? sumaNA / sumaA : 0.5;

    const bool terciario = tipoEdificio == "Terciario";
    // The flows are per second and the balance works per hour, hence the 3600. Hour 0 stands for
    // the whole run.
    double qv0 = 0.0;
    for (size_t i = 0; i < ZonasCalculo(); ++i) {
        const Zona* z = zonas[i];
        if ((i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) || !z || !z->habitable) continue;
        if (i < caudales.size() && !caudales[i].empty() && !caudales[i][0].empty()) qv0 += 3600.0 * caudales[i][0][0];
    }
    const size_t nr = valoresRenovaciones.size();
    double mayor = 0.0, b = 0.0;
    if (nr > 0) {
        mayor = *std::max_element(valoresRenovaciones.begin(), valoresRenovaciones.end());
        const double menor = *std::min_element(valoresRenovaciones.begin(), valoresRenovaciones.end());
        bool hay = false;
        // Looks for the largest magnitude among the negative values, leaving out the lowest one
        // unless no other is negative: {0.5, -1, -2} gives b = 1 and {0.5, -2} gives b = 2. With
        // no negative value b is not positive and mayor decides.
        for (float x : valoresRenovaciones)
            if (x < 0.0f && x > menor) {
                b = hay ? std::max(b, -static_cast<double>(x)) : -static_cast<double>(x);
                hay = true;
            }
        if (!hay) b = -menor;
    }
    // Only when no zone brings a vent coefficient, and never for Terciario, whose extracted flow
    // is taken as 0.
    if (sumaK <= 0.0 && !terciario) {
        const double qDiseno = nr > 0 ? v * std::max(mayor, b) : qv0;
        if (qDiseno > 0.0) {
            const double s = cwMin * aw + cop * (ac + am);
            // With no leakage at all there is no finite sizing pressure: no vent.
            if (s > 0.0) {
                // The pressure at which the envelope, with its windows at the minimum coefficient,
                // would pass the design flow. The vent gets what the real windows and opaque
                // surfaces leave short of it, so if no window was raised to the minimum there is
                // no vent.
                const double dpd = std::pow(qDiseno / s, 1.0 / 0.67);
                const double q67 = std::pow(dpd, 0.67);
                const double fv = std::max(0.0, s * q67 - cw * aw * q67 - cop * (ac + am) * q67);
                if (dpd > 0.0) {
                    // The square root agrees with nMedia, which is 0.5 when no zone has a vent
                    // coefficient.
                    const double k = fv / std::sqrt(dpd);
                    if (k > 0.0) sumaK = k;
                }
            }
        }
    }
    // One zone with a non-return window halves the coefficient of the whole dwelling: 40 becomes
    // 20.
    const float kout = static_cast<float>(antirretorno ? 0.5 * sumaK : sumaK);
    const float eBaja = static_cast<float>(nMedia), eAlta = autorregulable ? 0.0f : static_cast<float>(nMedia);

    auto balance = [&](double q) {
        float total = 0, fvent = 0, fmur = 0, frej = 0;
        auto neto = [&](float pi) {
            return CaudalesPresion(pi, 4.0f, static_cast<float>(cw), static_cast<float>(aw), 0.0f, 0.0f,
                                   static_cast<float>(cop), static_cast<float>(am), static_cast<float>(cop),
                                   static_cast<float>(ac), 0.0f, eBaja, kout, eAlta, total, fvent, fmur, frej);
        };
        // At -1000 the net flow is far above q in ordinary cases, and its sign tells which half of
        // the interval keeps the root: a net flow on the other side of q moves hi down, otherwise
        // lo moves up.
        const double f0 = neto(-1000.0f) - q;
        double previo = neto(1000.0f);
        float lo = -1000.0f, hi = 1000.0f, mid = 0.0f;
        for (int k = 0; k < 100; ++k) {
            mid = 0.5f * (lo + hi);
            const double f = neto(mid);
            // Stops when the net flow no longer changes between halvings. A net flow of exactly 0
            // skips the test, which would divide by it; the 100 halvings bound the loop.
            if (f != 0.0 && std::fabs((f - previo) / f) < 1e-10) break;
            previo = f;
            if (f0 * (f - q) < 0.0)
                hi = mid;
            else
                lo = mid;
        }
        neto(mid);
        return static_cast<double>(total);
    };
    double entrada = 0.0;
    if (nr == 0) {
        entrada = balance(terciario ? 0.0 : qv0);
    } else {
        for (size_t i = 0; i < nr; ++i) {
            const double x = valoresRenovaciones[i];
            // A negative rate asks for at least the largest of the list: with mayor 0.8, -0.5 is
            // taken as 0.8 and -1 as 1. A rate of 0 or more is used as given.
            const double q = terciario ? 0.0 : (x >= 0.0 ? v * x : v * std::max(std::fabs(x), mayor));
            // A rate without a matching fraction weighs nothing.
            const double share = i < fraccionesRenovaciones.size() ? fraccionesRenovaciones[i] : 0.0;
            entrada += balance(q) * share * 0.5;
        }
    }
    // Entering 150 m³/h into 300 m³ gives 0.5 air changes; without habitable volume the result is
    // 0.
    return v > 0.0 ? static_cast<float>(entrada / v) : 0.0f;
}
