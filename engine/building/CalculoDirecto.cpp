// The direct-method run of the building: one direct-method zone per zone,
// stepped together at the run's time step through the heating and cooling
// months, each step reading what every zone published after the previous
// one; the schedule files of PROGRAM ELMIRO and the savings and comfort
// files of PROGRAM FANDO.
#include <cstdio>
#include <numeric>

#include "CondicionesOperacionales.h"
#include "CondicionesPolutantes.h"
#include "CondicionesSistemas.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Escritura.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "ZonaDirecta.h"

namespace {

const Global2& Parametros() { return ParametrosDelCalculo(); }

// An hour before the start or past the end of a series counts as 0, so a short or empty schedule
// can be read for every hour without leaving the vector.
float Valor(const std::vector<float>& v, int32_t h) {
    return h >= 0 && static_cast<size_t>(h) < v.size() ? v[static_cast<size_t>(h)] : 0.0f;
}

// A line of one of the direct method's results in the case folder.
void AnadirLinea(const std::string& ruta, float valor, const char* modo) {
    // The mode decides what happens to earlier results: "a+" adds a line below those already in
    // the file, "w" starts the file again.
    std::FILE* f = AbrirEscrito(ruta, modo, escritura::kResultados);
    std::fprintf(f, "%f\n", valor);
    CerrarEscrito(f, ruta);
}

}  // namespace

// Builds the zones, resets the accumulators and returns the state that the first PasoDirecto
// reads. It must run before any step.
Edificio::PublicadoDirecto Edificio::IniciarDirecto() {
    const Global2& g2 = Parametros();
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    const float t0 = gValoresPorDefecto->TINIFINITEDIFFERENCES;
    const float dt = g2.pasoTiempo;
    Global1::Comprobar(dt > 0.0f, "TIME-STEP debe ser >0 en el m\xE9todo directo");
    const Directorios& dir = *Directorios::Instancia();
    const size_t nz = nombresZonas.size();
    const int32_t contaminantes = gCondicionesPolutantes ? gCondicionesPolutantes->numPolutantes : 0;

    // The zones, in zone order, each with the elements that face it.
    for (ZonaDirecta* z : zonasDirectas) delete z;
    // Multiplied spaces keep a null entry, so index i means the same space here as in areas,
    // multiplicadores and the published vectors. Later loops therefore test for null.
    zonasDirectas.assign(nz, nullptr);
    for (size_t i = 0; i < nz; ++i) {
        if (i < marcasMultiplicado.size() && marcasMultiplicado[i] != 0) continue;
        // Elements name a zone by a negative code, -(index + 1): zone 0 is -1 and zone 2 is -3.
        const int32_t codigo = -static_cast<int32_t>(i + 1);
        std::vector<Elemento*> propios;
        for (Elemento* e : elementos)
            for (int32_t c : e->codigos)
                if (c == codigo) {
                    propios.push_back(e);
                    // Stops at the first match, so an element with both sides in this zone is
                    // listed once.
                    break;
                }
        // CrearZonas gives an unmarked space its two condition indices; a marked one gets none
        // there, and the skip above keeps it from being used as a subscript here.
        zonasDirectas[i] = new ZonaDirecta(
            static_cast<int32_t>(i), nombresZonas[i], areas[i],
            condicionesOperacionales[static_cast<size_t>(condicionesZona[i])],
            condicionesSistemas[static_cast<size_t>(sistemasZona[i])], propios, contaminantes);
    }
    ZonaDirecta* primera = nullptr;
    for (ZonaDirecta* z : zonasDirectas)
        if (z && !primera) primera = z;
    // Past this check primera is not null, which the schedule lambda below relies on when it reads
    // the area.
    Global1::Comprobar(primera != nullptr, "No existen espacios en el edificio para el m\xE9todo directo" +
                                             (gLeerBDL ? " (" + gLeerBDL->Origen() + ")" : std::string()));

    if (g2.programa == Global2::ELMIRO) {
        const CondicionesOperacionales& o = *condicionesOperacionales.front();
        // Writes 24 lines, one per hour from desde, each a whole number of people. Adding 0.5
        // before the cut to int rounds to the nearest: a gain of 5 over an area of 30 gives 2.31
        // people, 2.81 after the addition, and 2 in the file.
        auto horario = [&](const char* nombre, int32_t desde) {
            const std::string ruta = dir.RutaTmp(nombre);
            std::FILE* f = AbrirEscrito(ruta, "w+");
            // 65 W of sensible gain per person.
            for (int32_t h = desde; h < desde + 24; ++h)
                std::fprintf(f, "%d\n", static_cast<int>(Valor(o.ocupantes, h) * primera->area / 65.0f + 0.5f));
            CerrarEscrito(f, ruta);
        };
        // The starting hours pick days out of the first seven of the series: 0 is the first day,
        // 120 = 5 x 24 the sixth and 144 = 6 x 24 the seventh.
        horario("Weekdays.sch", 0);
        horario("Saturdays.sch", 120);
        horario("Sundays.sch", 144);
        const CondicionesSistemas& s = *condicionesSistemas.front();
        // At least one hour, so that the means below never divide by zero.
        const int32_t horas = std::max(1, g2.numeroHoras);
        double frio = 0.0, calor = 0.0;
        for (int32_t h = 0; h < horas; ++h) {
            frio += Valor(s.consignaRefrigeracion, h);
            calor += Valor(s.consignaCalefaccion, h);
        }
        const std::string ruta = dir.RutaTmp("Consigna.txt");
        std::FILE* f = AbrirEscrito(ruta, "w+");
        // The cooling mean goes on the first line and the heating mean on the second.
        std::fprintf(f, "%f\n%f\n", frio / horas, calor / horas);
        CerrarEscrito(f, ruta);
    }

    // Each zone's air-model file stays open through all the steps and is closed at the end of
    // CalcularDirecto. Names count from 1, so zone 0 writes PDEC001.txt.
    for (size_t i = 0; i < nz; ++i) {
        ZonaDirecta* z = zonasDirectas[i];
        if (!z) continue;
        char texto[32];
        std::snprintf(texto, sizeof texto, "PDEC%03d.txt", static_cast<int>(i + 1));
        z->rutaModeloAire = dir.RutaTmp(texto);
        z->ficheroModeloAire = AbrirEscrito(z->rutaModeloAire, "w");
        z->IniciarTemperaturasSuperficie(t0);
        z->IniciarConcentracionesSuperficie(0.0f, 0.0f);
    }
    // CalcularDirecto and PasoDirecto add to these totals, so they must return to zero before a
    // run or the previous one would be counted again.
    ahorroTotal = 0.0f;
    ahorroHoraZona.assign(nz, 0.0);
    confort23 = confort25 = confort27 = confortMaxima = confortMedia = 0.0f;
    horasSobre23Zona.assign(nz, 0.0f);
    horasSobre25Zona.assign(nz, 0.0f);
    horasSobre27Zona.assign(nz, 0.0f);
    ZonaDirecta::ReiniciarAhorro();
    // All six vectors have the same type and fill the struct by position, so the compiler would
    // not notice a swap. They give each zone neighbour values to read before any zone has been
    // calculated.
    return PublicadoDirecto{std::vector<float>(nz, t0), std::vector<float>(nz, t0), std::vector<float>(nz, 0.0f),
                            std::vector<float>(nz, t0), std::vector<float>(nz, t0), std::vector<float>(nz, 0.1f)};
}

void Edificio::PasoDirecto(int32_t paso, PublicadoDirecto& p) {
    const Global2& g2 = Parametros();
    const bool fando = g2.programa == Global2::FANDO;
    const int32_t porHora = g2.PasosHora();
    const float pasosHora = static_cast<float>(porHora);
    // With 4 steps per hour, steps 3, 7 and 11 each close an hour.
    const bool finDeHora = (paso + 1) % porHora == 0;
    for (ZonaDirecta* z : zonasDirectas)
        if (z) z->PasoHora(paso, p.aire, p.radiante, p.radiacion, p.estanque, p.agua, p.caudal);
    // Publishing needs its own loop: if a zone published right after its PasoHora, the zones after
    // it would mix new and old values and the result would depend on zone order.
    for (size_t i = 0; i < zonasDirectas.size(); ++i) {
        ZonaDirecta* z = zonasDirectas[i];
        if (!z) continue;
        // Without per-side values the single air temperature stands in, for the radiant one too;
        // otherwise the first entry is published.
        p.aire[i] = z->temperaturaAireLado.empty() ? z->temperaturaAire : z->temperaturaAireLado[0];
        p.radiante[i] = z->temperaturaRadiante.empty() ? z->temperaturaAire : z->temperaturaRadiante[0];
        p.radiacion[i] = z->radianteTotal;
        p.estanque[i] = z->temperaturaEstanque;
        p.agua[i] = z->temperaturaAguaPanel;
        p.caudal[i] = z->caudalAguaPanel;
        if (fando) {
            // Only negative loads count. With 4 steps per hour and multiplier 1, a load of -2000
            // adds -0.5 at each step and -2 over the hour.
            if (z->cargaBateria < 0.0f) ahorroHoraZona[i] += z->cargaBateria * multiplicadores[i] / (pasosHora * 1000.0f);
            if (finDeHora && ahorroHoraZona[i] != 0.0) {
                ahorroTotal += static_cast<float>(ahorroHoraZona[i]);
                ahorroHoraZona[i] = 0.0;
            }
            // Assigned, not added: the zone holds the running count and the division by the steps
            // per hour turns it into hours.
            horasSobre23Zona[i] = static_cast<float>(z->horasSobre23 / porHora);
            horasSobre25Zona[i] = static_cast<float>(z->horasSobre25 / porHora);
            horasSobre27Zona[i] = static_cast<float>(z->horasSobre27 / porHora);
        }
    }
}

void Edificio::CalcularDirecto() {
    const Global2& g2 = Parametros();
    const float dt = g2.pasoTiempo;
    PublicadoDirecto publicado = IniciarDirecto();
    // Each step's hour in integers: at steps of seconds a year's last steps
    // would otherwise round into an hour past the run.
    const int32_t pasos = static_cast<int32_t>(g2.numeroPasos);
    for (int32_t s = 0; s < pasos; ++s) {
        const int32_t hora = g2.HoraDelPaso(s);
        // Steps outside both seasons are skipped whole, so the next calculated step starts from
        // what was last published.
        if (g2.EsMesCalefaccion(hora) || g2.EsMesRefrigeracion(hora)) PasoDirecto(s, publicado);
    }
    ZonaDirecta::EscribirAhorro(dt);
    // The zonal model's steps, converged or not, are accounted for on the
    // console once the run is over.
    for (ZonaDirecta* z : zonasDirectas) {
        // A null zone gives an empty summary and is passed over like a zone with nothing to
        // report.
        const std::string resumen = z ? z->ResumenModeloZonal() : std::string();
        if (resumen.empty()) continue;
        std::fputs((texto::MensajeAUtf8(resumen) + "\n").c_str(), stdout);
        std::fflush(stdout);
    }

    const Directorios& dir = *Directorios::Instancia();
    const size_t nz = zonasDirectas.size();
    const bool fando = g2.programa == Global2::FANDO;

    if (fando) {
        double m = 0.0, gasto = 0.0;
        for (size_t i = 0; i < nz; ++i)
            if (zonasDirectas[i]) m += multiplicadores[i];
        // Guards the division by m that forms the weights below.
        Global1::Comprobar(m > 0.0, "La suma de multiplicadores de los espacios debe ser >0");
        for (size_t i = 0; i < nz; ++i) {
            const ZonaDirecta* z = zonasDirectas[i];
            if (!z) continue;
            // Weights add up to 1 over the calculated zones. With multipliers 1 and 3 they are
            // 0.25 and 0.75, so 100 and 200 hours give 175.
            const double w = multiplicadores[i] / m;
            confort23 += static_cast<float>(horasSobre23Zona[i] * w);
            confort25 += static_cast<float>(horasSobre25Zona[i] * w);
            confort27 += static_cast<float>(horasSobre27Zona[i] * w);
            confortMaxima += static_cast<float>(z->temperaturaMaxima * w);
            confortMedia += static_cast<float>(z->temperaturaMedia * w);
            gasto += static_cast<double>(z->acumuladoEstanque) * dt;
        }
        AnadirLinea(dir.RutaRes("Ahorro.res"), ahorroTotal, "a+");
        AnadirLinea(dir.RutaRes("Comfort23.res"), confort23, "a+");
        AnadirLinea(dir.RutaRes("Comfort25.res"), confort25, "a+");
        AnadirLinea(dir.RutaRes("Comfort27.res"), confort27, "a+");
        AnadirLinea(dir.RutaRes("ComfortMax.res"), confortMaxima, "a+");
        AnadirLinea(dir.RutaRes("ComfortMed.res"), confortMedia, "a+");
        // Unlike the files above, this one holds a single value: a non-zero total replaces it and
        // a zero total leaves the file untouched.
        if (gasto != 0.0) AnadirLinea(dir.RutaRes("Gasto.res"), static_cast<float>(gasto), "w");
    }

    for (ZonaDirecta* z : zonasDirectas)
        if (z) z->CerrarFicheros();
}
