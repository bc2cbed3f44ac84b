/*
 * Turns the deck's general keywords into the settings of one run (method, site, time step, period,
 * seasons) and answers the hourly loops' questions about month and season. LeerParametrosGenerales
 * needs gValoresPorDefecto; after it CalcularDesdeEnero may widen a short run to the whole year,
 * and PasarAlPeriodo narrows it back. Non-compliances and time marks pile up during the run and
 * the destructor reports them. Peak loads follow their own chain: open the files, reserve the
 * tables, store hour by hour, then write and close.
 */
#include "Global2.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "Fichero.h"
#include "Global1.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"

Global2* gGlobal2 = nullptr;

void FaltanParametrosDelCalculo() {
    Global1::Comprobar(false, "Faltan los par\xE1metros de c\xE1lculo");
    // Comprobar(false, ...) has ended the run.
    Global1::Salir(3);
}

// The position is the category number given to RegistrarIncumplimiento, so a change of order here
// would put the wrong caption on the recorded names.
const char* const Global2::kTextoCategoria[kCategorias] = {
    "REQUERIMIENTOS M\xCDNIMOS", "CONDENSACIONES SUPERFICIALES", "CONDENSACIONES INTERSTICIALES", "PERMEABILIDAD",
    "CONDENSACIONES SUPERFICIALES EN PUENTES TERMICOS"};

namespace {

// Days of each month without a leap day, so 29 February is refused as a start or end of the
// period. Global1::kFinMes holds the same year as running totals.
constexpr int kDiasMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Once this many marks exist MarcarTiempo ignores further ones, and the total time then ends at
// the last mark kept.
constexpr int kMarcasMaximas = 10000;

// Takes an hour of the year from 0 and gives a month from 0. Hour 743 is day 30, below kFinMes[0]
// = 31, so January; hour 744 is day 31 and moves on to February. The limit of 11 keeps the index
// inside the table, so hours past the year stay in December.
int MesDeHoraAno(int horaAno) {
    const int dia = horaAno / 24;
    int mes = 0;
    while (mes < 11 && dia >= Global1::kFinMes[mes]) ++mes;
    return mes;
}

// Takes the month from 1. March (3) reads kFinMes[1] = 59, which makes 1 March day 60 when the day
// of the month is added.
int DiasAntesDelMes(int mes1) { return mes1 <= 1 ? 0 : Global1::kFinMes[mes1 - 2]; }

// Which of a PROGRAM, CALCULATION-METHOD or BUILDING-TYPE word. An unknown
// word is fatal, listing the valid ones: taking it for the first word would
// run another method than the one the user asked for.
int32_t Codigo(const std::string& enDeck, const char* clave, const std::string& palabra,
               std::initializer_list<const char*> palabras) {
    int32_t i = 0;
    std::string validas;
    for (const char* p : palabras) {
        // The position in the list is the code returned, so each caller's list must keep the order
        // of the constants its result is compared with, such as DIRECTO, PUNTA or OBJETO.
        if (Global1::CompararCadenas(palabra, p) == 0) return i;
        validas += (i == 0 ? "" : ", ") + std::string(p);
        ++i;
    }
    Global1::Comprobar(false, enDeck + clave + " = " + palabra + " no es v\xE1lido; se admite: " + validas);
    return 0;
}

}  // namespace

// Sets northern seasons so that the object can be queried before a deck is read: heating in
// December to February, cooling in June to September. LeerParametrosGenerales replaces them.
Global2::Global2(const std::string& ruta) : rutaLog(ruta) {
    mesesCalefaccion[0] = mesesCalefaccion[1] = mesesCalefaccion[11] = 1;
    for (int m = 5; m <= 8; ++m) mesesRefrigeracion[m] = 1;
    temporada.assign(8760, 0.0f);
    // The season is 1 in any month without cooling, not just in the heating months: April gets 1
    // although its heating flag is not set here.
    for (int h = 0; h < 8760; ++h) temporada[static_cast<size_t>(h)] = mesesRefrigeracion[MesDeHoraAno(h)] ? 0.0f : 1.0f;
}

Global2::~Global2() {
    // EscribirFicherosCargas sets both pointers to null when it takes the files over, so a file is
    // closed here only if that step was not reached.
    if (ficheroTC_) std::fclose(ficheroTC_);
    if (ficheroTV_) std::fclose(ficheroTV_);
    // Verdict and timings are reported for the OBJETO building alone; the other building types end
    // silently.
    if (tipoEdificio != OBJETO) return;
    // Compliance verdict and timing texts go to the message hooks.
    if (!incumple) {
        EscribirMensaje("CUMPLE");
        EscribirCumplimiento("CUMPLE");
    } else {
        EscribirMensaje("NO CUMPLE");
        for (int c = 0; c < kCategorias; ++c)
            for (const std::string& n : incumplimientos_[c])
                EscribirCumplimiento(n + ", \"" + kTextoCategoria[c] + "\" \n");
        EscribirCumplimiento("NO CUMPLE");
    }
    EscribirMensaje("\n");
    for (const Marca& m : marcas_) {
        char t[32];
        std::snprintf(t, sizeof t, "%f", static_cast<double>(m.segundos));
        EscribirMensaje(std::string(", ") + t + m.etiqueta + "\n");
    }
    if (!marcas_.empty()) {
        char t[32];
        std::snprintf(t, sizeof t, "%f", static_cast<double>(marcas_.back().segundos - marcas_.front().segundos));
        EscribirMensaje(std::string(t) + ", Tiempo de c\xE1lculo del edificio objeto en segundos \n");
    }
}

// The read calls return 0 when the keyword was found, and any other result selects the default.
// The order of the blocks matters: the step count needs the time step and the final hours, and
// LlenarTemporada needs the first hour, the hours and the cooling months.
void Global2::LeerParametrosGenerales(const LeerBDL& l, const std::string& rutaDeck) {
    Global1::Comprobar(gValoresPorDefecto != nullptr,
                       "Los valores por defecto deben leerse antes que los par\xE1metros del c\xE1lculo");
    const std::string enDeck = "Error en el fichero " + rutaDeck + ": ";
    // The deck with the line of a run parameter's value, where it has one.
    auto enLinea = [&l, &rutaDeck](const char* clave) {
        const int64_t n = l.LineaValor(clave);
        return "Error en el fichero " + rutaDeck + (n > 0 ? ", l\xEDnea " + std::to_string(n) : std::string()) + ": ";
    };
    std::string palabra;

    if (l.LeerCadena("CALCULATION-METHOD", palabra) != 0) palabra = "INDIRECTO";
    metodoCalculo = Codigo(enDeck, "CALCULATION-METHOD", palabra, {"INDIRECTO", "MATRICIAL", "DIRECTO", "DIRECTO1"});

    if (l.LeerCadena("PROGRAM", palabra) != 0) palabra = "DEMANDA";
    programa = Codigo(enDeck, "PROGRAM", palabra, {"ARDEL", "DEMANDA", "PUNTA", "DASHEL", "ELMIRO", "FANDO", "GURT"});

    if (l.LeerReal("LONGITUD-DE-REFERENCIA", longitudReferencia) != 0)
        longitudReferencia = gValoresPorDefecto->LONGITUD_DE_REFERENCIA;
    if (l.LeerReal("LATITUDE", latitud) != 0) latitud = 40.0f;
    // The second spelling is tried only if the first is absent. The value -99 marks an altitude
    // not given, which AjustarRoCpAltitud later replaces with that of the climate.
    if (l.LeerReal("ALTITUD ", altitud) != 0 && l.LeerReal("ALTITUDE", altitud) != 0) altitud = -99.0f;
    // The equator counts as north. The flag decides whether the default seasons are shifted by six
    // months.
    hemisferioNorte = latitud >= 0.0f;

    if (l.LeerCadena("BUILDING-TYPE", palabra) != 0) palabra = "OBJETO";
    tipoEdificio = Codigo(enDeck, "BUILDING-TYPE", palabra, {"OBJETO", "REFERENCIA", "PEOR", "MEJOR"});
    if (tipoEdificio == OBJETO && latitud < 0.0f) EscribirMensaje("$ \n");

    // TIME-STEP: a whole number of steps per hour, 3600 s at most; a step
    // that does not divide the hour becomes the nearest that does. Below one
    // second the steps per hour would overflow the count (and no building
    // model steps that finely).
    float paso = 3600.0f;
    // The range test is written as a negation so that a NaN, which fails both comparisons, is
    // refused as well.
    if (l.LeerReal("TIME-STEP", paso) == 0) {
        // Refused, not mended: the nearest step allowed is only suggested.
        if (!(paso >= 1.0f && paso <= 3600.0f))
            Global1::Comprobar(false, enLinea("TIME-STEP") + "TIME-STEP = " + texto::Formatear("%g", paso) +
                                          ": el paso de tiempo debe estar entre 1 y 3600 s; los pasos que se usan "
                                          "dividen la hora en un n\xFAmero entero de pasos (3600, 1800, 1200, 900, "
                                          "\x85, 2 o 1 s), y un valor entre 1 y 3600 se lleva al m\xE1s cercano de "
                                          "ellos; el permitido m\xE1s cercano a " + texto::Formatear("%g", paso) +
                                          " es " + (paso > 3600.0f ? "3600" : "1") + " s");
        // The range check keeps n between 1 and 3600, so the division below is never by zero. A
        // step of 700 s gives 5.14, rounded to 5 steps, and becomes 720 s.
        const int n = Global1::Redondear(3600.0 / paso);
        paso = 3600.0f / static_cast<float>(n);
    }
    pasoTiempo = paso;

    // The default goes in before the read and has to survive an absent keyword. The hours asked
    // are copied to horasPedidas because the period may overwrite numeroHoras, and the notice
    // compares the two.
    numeroHoras = gValoresPorDefecto->NUM_HORAS;
    const bool horasDelDeck = l.LeerEntero("NUM-HORAS", numeroHoras) == 0;
    const int32_t horasPedidas = numeroHoras;

    // Run period: any of the four keywords makes the period fix the hours.
    int32_t d0 = 1, m0 = 1, d1 = 31, m1 = 12;
    bool periodo = false;
    // The operator |= does not short-circuit, so all four keywords are read even after one is
    // found; with || the later ones would be skipped. Those absent keep 1 January or 31 December.
    periodo |= l.LeerEntero("START-DAY", d0) == 0;
    periodo |= l.LeerEntero("START-MONTH", m0) == 0;
    periodo |= l.LeerEntero("END-DAY", d1) == 0;
    periodo |= l.LeerEntero("END-MONTH", m1) == 0;
    // The months are checked before the days because they index kDiasMes in the day checks.
    Global1::Comprobar(m0 >= 1 && m0 <= 12, enDeck + "START-MONTH = " + std::to_string(m0) + " no es un mes (1 a 12)");
    Global1::Comprobar(m1 >= 1 && m1 <= 12, enDeck + "END-MONTH = " + std::to_string(m1) + " no es un mes (1 a 12)");
    Global1::Comprobar(d0 >= 1 && d0 <= kDiasMes[m0 - 1],
                       enDeck + "START-DAY = " + std::to_string(d0) + " no es un d\xED" "a del mes " + std::to_string(m0) +
                           " (que tiene " + std::to_string(kDiasMes[m0 - 1]) + ")");
    Global1::Comprobar(d1 >= 1 && d1 <= kDiasMes[m1 - 1],
                       enDeck + "END-DAY = " + std::to_string(d1) + " no es un d\xED" "a del mes " + std::to_string(m1) +
                           " (que tiene " + std::to_string(kDiasMes[m1 - 1]) + ")");
    mesInicio = m0;
    mesFin = m1;
    diaInicio = d0 + DiasAntesDelMes(m0);
    diaFin = d1 + DiasAntesDelMes(m1);
    // Days count from 1 and hours from 0, hence the subtraction. A start on 1 March is day 60 and
    // gives hour 59 * 24 = 1416; without period keywords the result is 0.
    primeraHora = (diaInicio - 1) * 24;
    if (periodo) {
        // The end day is included: diaFin * 24 is the first hour after it. From 1 to 31 March this
        // gives 90 * 24 - 1416 = 744 hours. A period that runs over the new year, such as December
        // to January, comes out negative and is fatal.
        numeroHoras = diaFin * 24 - primeraHora;
        if (numeroHoras < 1)
            Global1::Comprobar(false, enDeck + "el per\xEDodo de c\xE1lculo (START-DAY, START-MONTH, END-DAY, "
                                               "END-MONTH) termina antes de empezar: del " +
                                          std::to_string(d0) + " de " + Global1::MesEnFrase(m0) + " al " +
                                          std::to_string(d1) + " de " + Global1::MesEnFrase(m1));
        // The deck's NUM-HORAS gives way to the period: said once, so that
        // a run longer or shorter than the hours asked is not a surprise.
        if (horasDelDeck && horasPedidas != numeroHoras) {
            const int64_t n = l.LineaValor("NUM-HORAS");
            const std::string linea = n > 0 ? ", l\xEDnea " + std::to_string(n) : std::string();
            // The path is the file system's own bytes; only the program's
            // own text is converted for the console.
            const std::string aviso =
                texto::Cp1252AUtf8("Aviso en el fichero ") + rutaDeck +
                texto::Cp1252AUtf8(linea + ": NUM-HORAS = " + std::to_string(horasPedidas) +
                                   " no se usa: el per\xEDodo de c\xE1lculo (START-DAY, START-MONTH, END-DAY, "
                                   "END-MONTH) fija las horas del c\xE1lculo, del " +
                                   std::to_string(d0) + " de " + Global1::MesEnFrase(m0) + " al " + std::to_string(d1) +
                                   " de " + Global1::MesEnFrase(m1) + ": " + std::to_string(numeroHoras) + " horas\n");
            std::fputs(aviso.c_str(), stdout);
            std::fflush(stdout);
        }
    }
    // The run stays within one non-leap year.
    if (!(numeroHoras >= 1 && primeraHora + numeroHoras <= 8760))
        Global1::Comprobar(false, enLinea("NUM-HORAS") + "NUM-HORAS = " + std::to_string(numeroHoras) +
                                      " fuera de rango: debe estar entre 1 y " + std::to_string(8760 - primeraHora) +
                                      kPorQueNumHoras);
    // Recorded as calculated, unless CalcularDesdeEnero says otherwise.
    inicioRegistro = 0;
    horasRegistro = numeroHoras;
    desfaseSeries = 0;
    horasSeries = numeroHoras;
    anoParaUnPeriodo = false;
    // Hour of the year of the last hour calculated, itself included.
    ultimaHora = primeraHora + numeroHoras - 1;
    // A whole number of steps per hour times the hours, in integers: the
    // quotient of the hours by the step in hours falls a hair short of the
    // whole count at some steps and would lose the run's last step when
    // truncated.
    numeroPasos = static_cast<int64_t>(numeroHoras) * PasosHora();

    // Heating and cooling months (1-12); a single 0 means none. Any other
    // value is no month: it would drop out of the season without a word.
    auto meses = [&l, &enDeck](const char* clave, int32_t* flags) {
        std::vector<float> lista;
        // A negative result means that the list is absent, and the default months set before the
        // call stay.
        if (l.LeerListaReales(clave, lista) < 0) return;
        // A list given replaces the default months entirely; it does not add to them.
        for (int m = 0; m < 12; ++m) flags[m] = 0;
        if (lista.size() == 1 && lista[0] == 0.0f) return;
        // A 0 is accepted only when it stands alone; beside other values it is fatal, and so is a
        // fraction such as 2.5.
        for (float v : lista) {
            Global1::Comprobar(v >= 1.0f && v <= 12.0f && v == std::floor(v),
                               enDeck + clave + ": " + texto::Formatear("%g", v) +
                                   " no es un mes (1 a 12; un 0 solo, ning\xFAn mes)");
            flags[static_cast<int>(v) - 1] = 1;
        }
    };
    // Without the lists the default seasons are those of the site's
    // hemisphere: in the south they fall six months later.
    const int desfase = hemisferioNorte ? 0 : 6;
    // With the shift of 6, heating months 11, 0 and 1 become 5, 6 and 7 (June to August), and
    // cooling months 5 to 8 become 11, 0, 1 and 2 (December to March).
    for (int m = 0; m < 12; ++m) {
        mesesCalefaccion[(m + desfase) % 12] = m == 0 || m == 1 || m == 11;
        mesesRefrigeracion[(m + desfase) % 12] = m >= 5 && m <= 8;
    }
    // These come after the defaults, which they may override, and before LlenarTemporada, which
    // reads the cooling flags.
    meses("HEATING-PERIOD", mesesCalefaccion);
    meses("COOLING-PERIOD", mesesRefrigeracion);
    LlenarTemporada();

    // Window (shading) season by month names.
    std::string ini, fin;
    // The value -1 means that no window season was given, and EsPeriodoVentanas then falls back on
    // the summer season. Both keywords are needed: one alone is ignored.
    mesInicioVentanas = mesFinVentanas = -1;
    if (l.LeerCadena("MESINIPERSOM", ini) == 0 && l.LeerCadena("MESFINPERSOM", fin) == 0) {
        for (int m = 0; m < 12; ++m) {
            if (Global1::CompararCadenas(ini, Global1::NombreMes(m + 1)) == 0) mesInicioVentanas = m;
            if (Global1::CompararCadenas(fin, Global1::NombreMes(m + 1)) == 0) mesFinVentanas = m;
        }
        Global1::Comprobar(mesInicioVentanas >= 0, enDeck + "MESINIPERSOM = " + ini + " no es un mes (enero a diciembre)");
        Global1::Comprobar(mesFinVentanas >= 0, enDeck + "MESFINPERSOM = " + fin + " no es un mes (enero a diciembre)");
    }
}

// Widens a shorter run to the whole year and keeps the period asked in inicioRegistro and
// horasRegistro. A run of March (first hour 1416, 744 hours) becomes hours 0 to 8759 with a record
// of 744 hours from 1416. The flag makes a second call do nothing, as it would otherwise record
// the year in place of the period.
void Global2::CalcularDesdeEnero() {
    // DIRECTO keeps its own start, and a peak-load run its own days.
    if (anoParaUnPeriodo || numeroHoras >= 8760 || metodoCalculo == DIRECTO || programa == PUNTA) return;
    anoParaUnPeriodo = true;
    inicioRegistro = primeraHora;
    horasRegistro = numeroHoras;
    primeraHora = 0;
    numeroHoras = 8760;
    ultimaHora = 8759;
    numeroPasos = static_cast<int64_t>(numeroHoras) * PasosHora();
    // The season table counts from the run's first hour, which has just moved to 1 January, so its
    // entries must be filled again.
    LlenarTemporada();
}

// Index h counts from primeraHora, which MesDeHora adds. Entries beyond numeroHoras keep their old
// values.
void Global2::LlenarTemporada() {
    for (int32_t h = 0; h < numeroHoras; ++h)
        temporada[static_cast<size_t>(h)] = mesesRefrigeracion[MesDeHora(h)] ? 0.0f : 1.0f;
}

// Undoes the widening of CalcularDesdeEnero once the year has been calculated, so that hour 0 is
// again the first of the period. Without a widened run it does nothing.
void Global2::PasarAlPeriodo() {
    if (!AnoParaUnPeriodo()) return;
    const size_t desde = static_cast<size_t>(inicioRegistro), n = static_cast<size_t>(horasRegistro);
    // The season of each of the period's hours, counted from its first.
    if (temporada.size() >= desde + n) std::copy(temporada.begin() + static_cast<std::ptrdiff_t>(desde),
                                                 temporada.begin() + static_cast<std::ptrdiff_t>(desde + n),
                                                 temporada.begin());
    // These two are taken before the run's hours are overwritten: they keep where the period
    // starts within the hours calculated and how many were calculated. For March that is 1416 and
    // 8760, while the run itself returns to 744 hours.
    desfaseSeries = inicioRegistro;
    horasSeries = numeroHoras;
    primeraHora = inicioRegistro;
    numeroHoras = horasRegistro;
    ultimaHora = primeraHora + numeroHoras - 1;
    numeroPasos = static_cast<int64_t>(numeroHoras) * PasosHora();
    // The record now starts at the run's own hour 0, and the cleared flag stops a second call from
    // shifting the season again.
    inicioRegistro = 0;
    anoParaUnPeriodo = false;
}

// Takes an hour of the year, not of the run, and moves one outside it to the nearest end, whereas
// MesDeHora treats it as fatal.
int32_t Global2::MesDeHoraDelAno(int32_t h) { return MesDeHoraAno(std::min(std::max(h, 0), 8759)); }

// Gives the first hour after the month, so a loop must stop before it: any January hour gives 744,
// which is also what InicioDelMesDeHora gives for February.
int32_t Global2::FinDelMesDeHora(int32_t h) { return Global1::kFinMes[MesDeHoraDelAno(h)] * 24; }

int32_t Global2::InicioDelMesDeHora(int32_t h) {
    const int32_t mes = MesDeHoraDelAno(h);
    return mes == 0 ? 0 : Global1::kFinMes[mes - 1] * 24;
}

// Rounds because the step is a float and 3600 divided by it may miss the whole number slightly: 7
// s was stored as 3600 / 514, and this recovers 514. A step not set counts as one per hour, so
// callers can multiply or divide by the result.
int32_t Global2::PasosHora() const {
    return pasoTiempo > 0.0f ? std::max(1, Global1::Redondear(3600.0 / pasoTiempo)) : 1;
}

int Global2::MesDeHora(int32_t h) const {
    // The hour of the run becomes an hour of the year. A negative h is accepted as long as the sum
    // stays within the year.
    const int32_t ha = h + primeraHora;
    // Asked for every hour of the loops: the message is built only for a fault.
    if (ha < 0 || ha >= 8760) Global1::Comprobar(false, "Hora del c\xE1lculo fuera de rango: " + std::to_string(h));
    return MesDeHoraAno(ha);
}

bool Global2::EsMesCalefaccion(int32_t h) const { return mesesCalefaccion[MesDeHora(h)] != 0; }

bool Global2::EsMesRefrigeracion(int32_t h) const { return mesesRefrigeracion[MesDeHora(h)] != 0; }

// Two definitions of the season live here. ARDEL, DEMANDA and PUNTA use the hourly table, where a
// month without cooling counts as heating; the other programs ask for a heating month. With the
// northern defaults April is heating season for the first group and not for the second.
bool Global2::EsTemporadaCalefaccion(int32_t h) const {
    if (programa == ARDEL || programa == DEMANDA || programa == PUNTA) {
        // Asked for every hour of the loops: the message is built only for a
        // fault.
        if (h < 0 || static_cast<size_t>(h) >= temporada.size())
            Global1::Comprobar(false, "Hora del c\xE1lculo fuera de rango: " + std::to_string(h));
        // The exact comparison works because the season is stored as exactly 0 or 1.
        return temporada[static_cast<size_t>(h)] == 1.0f;
    }
    return EsMesCalefaccion(h);
}

bool Global2::EsPeriodoVentanas(int32_t h) const {
    if (mesInicioVentanas >= 0 && mesFinVentanas >= 0) {
        const int m = MesDeHora(h);
        // Both end months belong to the season: from junio to septiembre it covers months 5 to 8.
        return m >= mesInicioVentanas && m <= mesFinVentanas;
    }
    return EsTemporadaVerano(h);
}

bool Global2::EsNocheVerano(int32_t h) const {
    // The night is hours 0 to 6 of the day, in the cooling months.
    return mesesRefrigeracion[MesDeHora(h)] != 0 && (h + primeraHora) % 24 < 7;
}

// Must follow LeerParametrosGenerales, since an altitude from the deck wins over that of the
// climate. Once the -99 mark is replaced, a later call keeps the altitude already taken.
void Global2::AjustarRoCpAltitud(float altitudClima) {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto (ROCP)");
    if (altitud == -99.0f) altitud = altitudClima;
    // The heat capacity of the air falls exponentially with height: at 1000 m the factor is
    // exp(-0.122), about 0.885.
    roCpSitio = gValoresPorDefecto->ROCP * std::exp(-0.0001219755f * altitud);
}

void Global2::RegistrarIncumplimiento(bool cumple, const std::string& nombre, int categoria) {
    if (cumple) return;
    Global1::Comprobar(categoria >= 0 && categoria < kCategorias,
                       "Categor\xED" "a de incumplimiento fuera de rango: " + std::to_string(categoria));
    // Set before the search for duplicates, so the verdict is the same whether or not the name is
    // already listed.
    incumple = true;
    std::vector<std::string>& lista = incumplimientos_[categoria];
    // Names are compared by CompararCadenas, so two that differ only in capitals or accents are
    // listed once, in the form that came first.
    for (const std::string& n : lista)
        if (Global1::CompararCadenas(n, nombre) == 0) return;
    lista.push_back(nombre);
}

const std::vector<std::string>& Global2::Incumplimientos(int categoria) const {
    Global1::Comprobar(categoria >= 0 && categoria < kCategorias,
                       "Categor\xED" "a de incumplimiento fuera de rango: " + std::to_string(categoria));
    return incumplimientos_[categoria];
}

void Global2::MarcarTiempo(const std::string& etiqueta) {
    if (marcas_.size() >= static_cast<size_t>(kMarcasMaximas)) return;
    using namespace std::chrono;
    const auto ahora = system_clock::now();
    const std::time_t t = system_clock::to_time_t(ahora);
    std::tm local{};
    localtime_r(&t, &local);
    // The milliseconds within the second are cut, not rounded, to hundredths: 456 ms gives 45. At
    // 01:02:03.456 the mark is therefore 3723.45 seconds since local midnight.
    const int centesimas = static_cast<int>(duration_cast<milliseconds>(ahora.time_since_epoch()).count() % 1000) / 10;
    const float s = static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) + centesimas * 0.01f;
    marcas_.push_back({s, etiqueta.substr(0, 255)});
}

void Global2::EscribirMensaje(const std::string&) {}

void Global2::EscribirCumplimiento(const std::string&) {}

// ---------------------------------------------------------------- peak loads

void Global2::AbrirFicherosCargas(const std::string& rutaTC, const std::string& rutaTV) {
    // The paths are kept because CerrarEscrito needs them when the files are closed.
    rutaTC_ = rutaTC;
    rutaTV_ = rutaTV;
    ficheroTC_ = AbrirEscrito(rutaTC, "wb");
    ficheroTV_ = AbrirEscrito(rutaTV, "wb");
}

// Call it once the run's hours are final, since they fix the size. Only whole days get a block: a
// run of 50 hours has two, and hours 48 and 49 are not stored. A new call sets everything back to
// zero.
void Global2::ReservarCargas(int32_t zonas) {
    Global1::Comprobar(zonas >= 0, "N\xFAmero de zonas negativo en las cargas punta");
    const size_t floats = static_cast<size_t>(numeroHoras / 24) * kFloatsBloque;
    cargasTC_.assign(static_cast<size_t>(zonas), std::vector<float>(floats, 0.0f));
    cargasTV_.assign(static_cast<size_t>(zonas), std::vector<float>(floats, 0.0f));
}

// Finds the block of one zone and day, where variable k at hour hd of the day sits at k * 24 + hd.
// The hour counts from the start of the run, so hour 50 is in the third block. A wrong zone or a
// negative hour is fatal, but an hour past the last whole day gives null, which the callers take
// as nothing to store.
float* Global2::Bloque(std::vector<std::vector<float>>& tabla, int32_t hora, int32_t zona) {
    Global1::Comprobar(zona >= 0 && static_cast<size_t>(zona) < tabla.size(),
                       "Zona fuera de rango en las cargas punta: " + std::to_string(zona));
    Global1::Comprobar(hora >= 0, "Hora negativa en las cargas punta");
    const size_t inicio = static_cast<size_t>(hora / 24) * kFloatsBloque;
    std::vector<float>& dias = tabla[static_cast<size_t>(zona)];
    if (inicio >= dias.size()) return nullptr;  // past the last whole day
    return dias.data() + inicio;
}

// Variables 0 and 1 are also written by GuardarComponentesHora, so the later call for the same
// hour wins. Variable 16 is left alone there and gets its TC value here.
void Global2::GuardarCargaHoraTC(int32_t hora, int32_t zona, float v0, float v1, float v16) {
    float* b = Bloque(cargasTC_, hora, zona);
    if (!b) return;
    const int hd = hora % 24;
    b[0 * 24 + hd] = v0;
    b[1 * 24 + hd] = v1;
    b[16 * 24 + hd] = v16;
}

void Global2::GuardarComponentesHoraTC(int32_t hora, int32_t zona, const std::array<float, 16>& c, float extra) {
    GuardarComponentesHora(cargasTC_, hora, zona, c, extra);
}

void Global2::GuardarComponentesHoraTV(int32_t hora, int32_t zona, const std::array<float, 16>& c, float extra) {
    GuardarComponentesHora(cargasTV_, hora, zona, c, extra);
}

void Global2::GuardarComponentesHora(std::vector<std::vector<float>>& tabla, int32_t hora, int32_t zona,
                                     const std::array<float, 16>& c, float extra) {
    float* b = Bloque(tabla, hora, zona);
    if (!b) return;
    const int hd = hora % 24;
    // Variable k of the block <- argument (counted from 1) that fills it.
    static const int kArgumento[kVariablesCarga] = {0, 0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 7, 2};
    // Variable 7 takes argument 8, which is c[7], and variable 17 takes argument 7, which is c[6].
    // A 0 in the table skips the variable, so 16 keeps what it had.
    for (int k = 2; k < kVariablesCarga; ++k)
        if (kArgumento[k] > 0) b[k * 24 + hd] = c[static_cast<size_t>(kArgumento[k] - 1)];
    // The total is extra plus c[0] to c[13]. The last two components are stored as variables 14
    // and 15 but stay out of the sum.
    float total = extra;
    for (int i = 0; i < 14; ++i) total += c[static_cast<size_t>(i)];
    b[0 * 24 + hd] = total;
    // A partial sum of three components that are also stored singly, as variables 8, 11 and 13.
    b[1 * 24 + hd] = c[8] + c[11] + c[13];
}

void Global2::EscribirFicherosCargas(int32_t zonas) {
    // Checking the TC table covers TV as well, because ReservarCargas gives both the same number
    // of zones.
    Global1::Comprobar(zonas >= 0 && static_cast<size_t>(zonas) <= cargasTC_.size(),
                       "N\xFAmero de zonas fuera de rango en las cargas punta: " + std::to_string(zonas));
    auto escribir = [zonas](std::FILE* f, const std::vector<std::vector<float>>& tabla) {
        if (!f) return;
        std::vector<unsigned char> bytes;
        // The file has no header: zones follow one another, each with its days in order, and
        // within a day the 24 hours of variable 0, then those of variable 1, and so on.
        for (int32_t z = 0; z < zonas; ++z) {
            const std::vector<float>& v = tabla[static_cast<size_t>(z)];
            bytes.resize(v.size() * 4);
            for (size_t i = 0; i < v.size(); ++i) {
                uint32_t u;
                // The bits are copied to an integer and written lowest byte first, so the file is
                // the same on any machine with IEEE floats: 1.0 is 0x3F800000 and becomes 00 00 80
                // 3F.
                std::memcpy(&u, &v[i], 4);
                for (int k = 0; k < 4; ++k) bytes[i * 4 + static_cast<size_t>(k)] = static_cast<unsigned char>(u >> (8 * k));
            }
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        }
    };
    escribir(ficheroTC_, cargasTC_);
    escribir(ficheroTV_, cargasTV_);
    std::FILE* tc = ficheroTC_;
    std::FILE* tv = ficheroTV_;
    // The members are set to null before closing, so that the destructor cannot close the same
    // files again, even if an exception leaves CerrarEscrito.
    ficheroTC_ = ficheroTV_ = nullptr;
    CerrarEscrito(tc, rutaTC_);
    CerrarEscrito(tv, rutaTV_);
    // With the tables empty, storing another hour is a fatal zone error until ReservarCargas is
    // called again.
    cargasTC_.clear();
    cargasTV_.clear();
}

// ---------------------------------------------------------------- facade sectors

int Global2::SectorFachada(float a, float b) {
    // One turn is added to a negative angle, so -90 is treated as 270; angles are expected from
    // -360 up.
    if (a < 0.0f) a += 360.0f;
    // The limits themselves pass: 60, 150, 210 and 300 go on to a sector, while 59 gives -1 and
    // 180 gives -2.
    if (a < 60.0f || a > 300.0f) return -1;
    if (a > 150.0f && a < 210.0f) return -2;
    if (b < 0.0f) b += 360.0f;
    // Eight sectors of 45 degrees centred on multiples of 45, with sector 0 spanning the jump from
    // 360 to 0. The change from < to <= after 157.5 makes the limits mirror each other about 180:
    // 67.5 gives 2 and 292.5 gives 6, while 157.5 and 202.5 both give 4. An angle of -45 becomes
    // 315 and gives 7.
    if (b < 22.5f || b > 337.5f) return 0;
    if (b < 67.5f) return 1;
    if (b < 112.5f) return 2;
    if (b < 157.5f) return 3;
    if (b <= 202.5f) return 4;
    if (b <= 247.5f) return 5;
    if (b <= 292.5f) return 6;
    return 7;
}

// Gives the central angle of a sector from SectorFachada: 3 gives 135.
float Global2::AnguloSector(float s) {
    for (int i = 0; i < 7; ++i)
        if (s == static_cast<float>(i)) return 45.0f * static_cast<float>(i);
    // Sector 7 ends here, and so does any value that is not a whole number from 0 to 6, including
    // the codes -1 and -2; callers must sort those out first.
    return 315.0f;
}
