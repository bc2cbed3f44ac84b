/*
 * Turns the schedule objects of a BDL deck into flat hourly series and answers questions about
 * them. The constructor does the reading in dependency order, day schedules, then weeks, then
 * annual ones, because each level resolves the names it cites to indices into the vector filled
 * just before. It then spreads every annual schedule over 8760 hours and slides the run period to
 * index 0, taking the start and length from gGlobal2, which therefore has to be set up beforehand.
 * The query methods look schedules up by name, and the tracing of a value back to its day schedule
 * adds the same start hour again, so that hour must not change in between.
 */
#include "ListaSchedule.h"

#include <algorithm>

#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Texto.h"

// The constructor does not register the object here; whoever creates it has to assign the pointer.
ListaSchedule* gListaSchedule = nullptr;

namespace {

// Indexed by 0-based month, so a 1-based MONTH is used as mes - 1. February has 28 days, which
// makes 29 February an invalid period end.
constexpr int kDiasMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days of the year that precede each month, the running sum of kDiasMes; the two tables must
// agree. Entry 2 is 59 = 31 + 28, so 1 March is day 59 counted from 0.
constexpr int kInicioMes[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Gathers the names first so that the constructor can then open each object by name. The count
// fixes the size of the vector, and the rewind comes before the walk so that it starts from the
// beginning of the deck.
std::vector<std::string> NombresObjetos(LeerBDL& l, const std::string& tipo) {
    std::vector<std::string> nombres(static_cast<size_t>(l.ContarObjetos(tipo)));
    l.Rebobinar();
    for (std::string& n : nombres) l.SiguienteObjeto(n, tipo);
    return nombres;
}

// Linear search that returns the first match, or -1 when there is none. With duplicate names the
// earlier object in the deck wins and the later one cannot be reached by name.
template <class T>
int BuscarNombre(const std::vector<T>& lista, const std::string& nombre) {
    for (size_t i = 0; i < lista.size(); ++i)
        if (Global1::CompararCadenas(lista[i].nombre, nombre) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

ListaSchedule::ListaSchedule(LeerBDL& l) {
    // Day schedules: 24 values, all 0 without VALUES.
    for (const std::string& nombre : NombresObjetos(l, "DAY-SCHEDULE-PD")) {
        LeerBDL o(l, "DAY-SCHEDULE-PD", nombre);
        if (o.Texto() == nullptr) Global1::Comprobar(false, "No se encuentra: " + nombre);
        Diario d;
        d.nombre = nombre;
        o.LeerValoresHorarios("VALUES", kValoresDia, d.valores.data());
        diarios_.push_back(d);
    }

    // Week schedules: one day schedule per day of the week.
    for (const std::string& nombre : NombresObjetos(l, "WEEK-SCHEDULE-PD")) {
        LeerBDL o(l, "WEEK-SCHEDULE-PD", nombre);
        if (o.Texto() == nullptr) Global1::Comprobar(false, "No se encuentra: " + nombre);
        std::vector<std::string> dias;
        // An empty list is fatal here, unlike in the annual schedules below: the filling of
        // missing days needs at least one name to repeat.
        if (o.LeerListaCadenas("DAY-SCHEDULES", dias) <= 0)
            Global1::Comprobar(false, "Error leyendo schedule semanal " + nombre);
        // An eighth name would be dropped without a word.
        if (dias.size() > 7)
            Global1::Comprobar(false, "Error leyendo schedule semanal " + nombre + ": " +
                                          texto::Cuenta(static_cast<long long>(dias.size()), "nombre", "nombres") +
                                          " para los 7 d\xED" "as de la semana en " + o.Contexto("DAY-SCHEDULES"));
        Semanal s;
        s.nombre = nombre;
        for (size_t i = 0; i < 7; ++i) {
            if (i >= dias.size()) {
                // Copies the index of the previous day. With the two names A and B, day 0 gets A,
                // day 1 gets B and days 2 to 6 all get B. Index i - 1 is valid because the list
                // holds at least one name, so i is 1 or more here.
                s.dias[i] = s.dias[i - 1];
                continue;
            }
            std::string diario = dias[i];
            Global1::QuitarComillas(diario);
            const int k = BuscarNombre(diarios_, diario);
            if (k < 0)
                Global1::Comprobar(false, MensajeReferencia(diario, o.ContextoConLinea("DAY-SCHEDULES"), "DAY-SCHEDULE-PD"));
            // An index is kept rather than a pointer, so it depends on the order of diarios_:
            // nothing may be inserted, removed or sorted there afterwards.
            s.dias[i] = k;
        }
        semanales_.push_back(s);
    }

    // Annual schedules: periods ending on MONTH/DAY, one week schedule each.
    for (const std::string& nombre : NombresObjetos(l, "SCHEDULE-PD")) {
        LeerBDL o(l, "SCHEDULE-PD", nombre);
        if (o.Texto() == nullptr) Global1::Comprobar(false, "No se encuentra: " + nombre);
        std::vector<std::string> semanas;
        std::vector<float> meses, dias;
        // Only a negative result is an error. A schedule whose three lists are all empty is
        // accepted, has no periods and ends up with 8760 zeros.
        if (o.LeerListaCadenas("WEEK-SCHEDULES", semanas) < 0)
            Global1::Comprobar(false, "Error leyendo schedule anual " + nombre);
        if (o.LeerListaReales("MONTH", meses) < 0)
            Global1::Comprobar(false, "Error leyendo meses en schedule anual " + nombre);
        if (o.LeerListaReales("DAY", dias) < 0)
            Global1::Comprobar(false, "Error leyendo d\xED" "as en schedule anual " + nombre);
        // One week schedule, one month and one day per period: what a list
        // holds beyond the periods of DAY would be dropped without a word.
        const size_t periodos = dias.size();
        const char* const deDay = " per\xEDodos (los de DAY) en ";
        // Together these four checks make the three lists equally long, which is what lets the
        // loop below index all of them with the same k.
        if (semanas.size() < periodos)
            Global1::Comprobar(false, "Error leyendo schedule anual " + nombre + ": faltan WEEK-SCHEDULES para " +
                                          std::to_string(periodos) + deDay + o.Contexto("WEEK-SCHEDULES"));
        if (semanas.size() > periodos)
            Global1::Comprobar(false, "Error leyendo schedule anual " + nombre + ": sobran WEEK-SCHEDULES: hay " +
                                          std::to_string(semanas.size()) + " para " + std::to_string(periodos) + deDay +
                                          o.Contexto("WEEK-SCHEDULES"));
        if (meses.size() < periodos)
            Global1::Comprobar(false, "Error leyendo meses en schedule anual " + nombre + ": faltan meses para " +
                                          std::to_string(periodos) + deDay + o.Contexto("MONTH"));
        if (meses.size() > periodos)
            Global1::Comprobar(false, "Error leyendo meses en schedule anual " + nombre + ": sobran meses: hay " +
                                          std::to_string(meses.size()) + " para " + std::to_string(periodos) + deDay +
                                          o.Contexto("MONTH"));
        Anual a;
        a.nombre = nombre;
        for (size_t k = 0; k < periodos; ++k) {
            // Checked as read, before the values become integers: 1e30 or a
            // non-number has no integer month.
            if (!(meses[k] >= 1.0f && meses[k] < 13.0f))
                Global1::Comprobar(false, "Error leyendo meses en schedule anual " + nombre +
                                              ": MONTH = " + texto::Formatear("%g", meses[k]));
            const int mes = static_cast<int>(meses[k]);
            // The month has already been checked, so mes - 1 is a valid index. The upper bound is
            // the day after the month's last, exclusive: in February 28.7 passes and becomes 28,
            // while 29 is refused.
            if (!(dias[k] >= 1.0f && dias[k] < static_cast<float>(kDiasMes[mes - 1] + 1)))
                Global1::Comprobar(false, "Error leyendo d\xED" "as en schedule anual " + nombre + ": DAY = " +
                                              texto::Formatear("%g", dias[k]) + ": el d\xED" "a " +
                                              texto::Formatear("%g", dias[k]) + " de " + Global1::MesEnFrase(mes) +
                                              " no existe (el per\xEDodo " + std::to_string(k + 1) +
                                              " termina en el mes " + std::to_string(mes) + ", que tiene " +
                                              std::to_string(kDiasMes[mes - 1]) + " d\xED" "as) en " +
                                              o.ContextoConLinea("DAY"));
            const int dia = static_cast<int>(dias[k]);
            std::string semanal = semanas[k];
            Global1::QuitarComillas(semanal);
            const int s = BuscarNombre(semanales_, semanal);
            if (s < 0)
                Global1::Comprobar(false, MensajeReferencia(semanal, o.ContextoConLinea("WEEK-SCHEDULES"), "WEEK-SCHEDULE-PD"));
            // Month and day are stored 1-based as in the deck; Periodo subtracts 1 from each when
            // it compares them with days of the year.
            a.mesesFin.push_back(mes);
            a.diasFin.push_back(dia);
            a.semanas.push_back(s);
        }
        anuales_.push_back(a);
    }

    // Expansion over the year, then the run period moved to the front.
    int primera = 0, horas = kHorasAno;
    if (gGlobal2) {
        primera = gGlobal2->primeraHora;
        horas = gGlobal2->numeroHoras;
    }
    for (size_t s = 0; s < anuales_.size(); ++s) {
        Anual& a = anuales_[s];
        a.valores.assign(kHorasAno, 0.0f);
        // Must precede the loop: without periods, Periodo returns -1, which would be used as an
        // index. The zeros just assigned remain as the values.
        if (a.semanas.empty()) continue;
        for (int d = 0; d < kDiasAno; ++d) {
            // Resolves day to period, period to week schedule, and day of the week to day
            // schedule. The indices were validated on reading, so no further check is made.
            const Semanal& sem = semanales_[static_cast<size_t>(a.semanas[static_cast<size_t>(Periodo(d, static_cast<int>(s)))])];
            const Diario& dia = diarios_[static_cast<size_t>(sem.dias[static_cast<size_t>(DiaDeLaSemana(d))])];
            for (int h = 0; h < kValoresDia; ++h) a.valores[static_cast<size_t>(24 * d + h)] = dia.valores[static_cast<size_t>(h)];
        }
        // Shifts in place. Going upwards is essential, since each source lies at or after its
        // destination and is read before being overwritten. With primera = 744 and horas = 672,
        // entry 0 takes hour 744 and entry 671 takes hour 1415. The vector keeps its 8760 entries;
        // those from horas on still hold their calendar-year values and are not part of the run.
        // The second condition stops the reading at the end of the year.
        for (int i = 0; i < horas && primera + i < kHorasAno; ++i)
            a.valores[static_cast<size_t>(i)] = a.valores[static_cast<size_t>(primera + i)];
    }
}

ListaSchedule::~ListaSchedule() { Liberar(); }

// Destroys the vectors whose references Valores hands out, so no caller may keep such a reference
// longer than this object lives.
void ListaSchedule::Liberar() {
    anuales_.clear();
    semanales_.clear();
    diarios_.clear();
}

const std::vector<float>& ListaSchedule::Valores(const std::string& nombre) const {
    const int i = BuscarNombre(anuales_, nombre);
    Global1::Comprobar(i >= 0, "No se encuentra el schedule: " + nombre);
    return anuales_[static_cast<size_t>(i)].valores;
}

bool ListaSchedule::Contiene(const std::string& nombre) const { return BuscarNombre(anuales_, nombre) >= 0; }

const std::vector<float>& ListaSchedule::Valores(const std::string& nombre, const LeerBDL& lector,
                                                 const std::string& clave) const {
    const int i = BuscarNombre(anuales_, nombre);
    if (i < 0) Global1::Comprobar(false, MensajeReferencia(nombre, lector.ContextoConLinea(clave), "SCHEDULE-PD"));
    return anuales_[static_cast<size_t>(i)].valores;
}

// Walks the same chain as the expansion, but from a run hour. With primeraHora = 744, run hour 30
// is hour 774 of the year, that is day 32 and hour 6, reported as 2 February, 6 h.
std::string ListaSchedule::OrigenValor(const std::string& anual, int horaCalculo) const {
    const int s = BuscarNombre(anuales_, anual);
    const int horaAno = (gGlobal2 ? gGlobal2->primeraHora : 0) + horaCalculo;
    // The test for s < 0 has to come before the access to anuales_[s], and an annual schedule
    // without periods has no day schedule to name.
    if (s < 0 || horaCalculo < 0 || horaAno >= kHorasAno || anuales_[static_cast<size_t>(s)].semanas.empty())
        return std::string();
    const int d = horaAno / 24;
    const Anual& a = anuales_[static_cast<size_t>(s)];
    const Semanal& sem = semanales_[static_cast<size_t>(a.semanas[static_cast<size_t>(Periodo(d, s))])];
    const Diario& diario = diarios_[static_cast<size_t>(sem.dias[static_cast<size_t>(DiaDeLaSemana(d))])];
    int dia = 0, mes = 0;
    MesYDia(d, dia, mes);
    return "DAY-SCHEDULE-PD " + diario.nombre + ", " + std::to_string(dia + 1) + " de " + Global1::MesEnFrase(mes + 1) +
           ", " + std::to_string(horaAno % 24) + " h";
}

// Stops at the first value out of bounds, so the message describes the earliest offending hour.
// The schedule name and its origin are worked out only then, which keeps the normal pass to plain
// comparisons.
void ListaSchedule::ComprobarValores(const std::vector<float>& valores, const LeerBDL& lector,
                                     const std::string& clave, double minimo, double maximo, const char* que,
                                     const char* unidad, const std::string& porQue, bool minimoExcluido) const {
    // The values are single precision: so are the bounds they are held to
    // (-273.15 is the float that -273.15 reads as).
    const float bajo = static_cast<float>(minimo), alto = static_cast<float>(maximo);
    for (size_t h = 0; h < valores.size(); ++h) {
        const float v = valores[h];
        // Phrased as the condition for accepting a value, so a NaN fails it and is refused. The
        // upper bound is inclusive in both modes.
        if ((minimoExcluido ? v > bajo : v >= bajo) && v <= alto) continue;
        std::string nombre;
        lector.LeerCadena(clave, nombre);
        Global1::QuitarComillas(nombre);
        const std::string origen = OrigenValor(nombre, static_cast<int>(h));
        // The value and its bounds with the digits of the floats compared,
        // so that a value refused never reads as the bound itself.
        const std::string desde = texto::FormatearExacto(bajo);
        std::string limite;
        // A maximum this close to the largest float means there is no real upper limit, so the
        // message mentions only the lower one.
        if (maximo >= 3e38)
            limite = minimoExcluido ? "debe ser mayor que " + desde : "no puede ser menor que " + desde;
        else
            limite = (minimoExcluido ? "debe ser mayor que " + desde + " y hasta " : "debe estar entre " + desde + " y ") +
                     texto::FormatearExacto(alto);
        // The run hour is printed counting from 1, whereas the hour inside origen counts from 0:
        // for a run that starts at midnight, the first value reads as hour 1 and 0 h.
        Global1::Comprobar(false, "Valor imposible en el schedule \"" + nombre + "\" de " + lector.Contexto(clave) +
                                      ": " + texto::FormatearExacto(v) + unidad + " a la hora " +
                                      std::to_string(h + 1) + " del c\xE1lculo" +
                                      (origen.empty() ? std::string() : " (" + origen + ")") + "; " + que + " " +
                                      limite + unidad + porQue);
    }
}

// Both results are 0-based: day 59 gives mes 2 and dia 0, 1 March. The range check also keeps the
// loop from running beyond December. Global1::kFinMes[mes] has to equal the start of the following
// month in kInicioMes, or dia would come out wrong.
void ListaSchedule::MesYDia(int diaAno, int& dia, int& mes) {
    Global1::Comprobar(diaAno >= 0 && diaAno < kDiasAno, "D\xED" "a del a\xF1o fuera de rango: " + std::to_string(diaAno));
    mes = 0;
    while (diaAno >= Global1::kFinMes[mes]) ++mes;
    dia = diaAno - kInicioMes[mes];
}

// Inverse of MesYDia, with both arguments 0-based. Only the month is checked; a valid day is up to
// the caller, and the constructor has already ensured it for the period ends.
int ListaSchedule::DiaDelAno(int dia, int mes) {
    if (mes < 0 || mes >= 12) Global1::Comprobar(false, "Mes fuera de rango: " + std::to_string(mes));
    return kInicioMes[mes] + dia;
}

int ListaSchedule::Periodo(int diaAno, int s) const {
    if (s < 0 || static_cast<size_t>(s) >= anuales_.size())
        Global1::Comprobar(false, "Schedule anual fuera de rango: " + std::to_string(s));
    const Anual& a = anuales_[static_cast<size_t>(s)];
    const int n = static_cast<int>(a.semanas.size());
    // Takes the first period, in deck order, whose last day is on or after diaAno, the end day
    // included. With ends on 31 May and 31 December, the first end is 120 + 30 = 150, so day 150
    // is in period 0 and day 151, 1 June, in period 1.
    for (int k = 0; k < n; ++k)
        if (DiaDelAno(a.diasFin[static_cast<size_t>(k)] - 1, a.mesesFin[static_cast<size_t>(k)] - 1) >= diaAno) return k;
    // Days after the last end stay in the last period. With no periods this is -1, so callers test
    // semanas for emptiness first.
    return n - 1;
}
