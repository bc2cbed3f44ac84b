// Run-wide objects for the zone tests: the calculation environment of the
// envelope tests reading a deck of the test's own (joined with the shipped
// catalogue), and the schedule list of that deck.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EntornoCalculo.h"
#include "Excitacion.h"
#include "ListaSchedule.h"

// Run parameters and a few schedules that the snippets of the tests name:
// "Uno" (1 every hour), "Medio" (0.5), "Jornada" (1 from 8 h to 17 h on
// every day, else 0), "Consigna" (18 °C at night, 21 °C by day), "Veinte"
// and "Treinta" (20 and 30 every hour).
inline std::string CabeceraPeriodosPorDefecto() {
    return "HEATING-PERIOD = ( 5, 6, 7, 8, 9 )\nCOOLING-PERIOD = ( 1, 2, 12 )\n";
}

inline std::string CabeceraDeck(int horas = 8760,
                                const std::string& periodos = CabeceraPeriodosPorDefecto(), int paso = 3600) {
    return "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\n"
           "LONGITUD-DE-REFERENCIA = -45\nTIME-STEP = " + std::to_string(paso) + "\nNUM-HORAS = " +
           std::to_string(horas) +
           "\n" + periodos + "\n"
           "\"d-uno\" = DAY-SCHEDULE-PD\n VALUES = ( 1, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"d-medio\" = DAY-SCHEDULE-PD\n VALUES = ( 0.5, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"d-jornada\" = DAY-SCHEDULE-PD\n VALUES = ( 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, "
           "0, 0, 0, 0 )\n ..\n"
           "\"d-consigna\" = DAY-SCHEDULE-PD\n VALUES = ( 18, 18, 18, 18, 18, 18, 18, 21, 21, 21, 21, 21, 21, 21, "
           "21, 21, 21, 21, 21, 21, 21, 21, 18, 18 )\n ..\n"
           "\"d-veinte\" = DAY-SCHEDULE-PD\n VALUES = ( 20, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"d-treinta\" = DAY-SCHEDULE-PD\n VALUES = ( 30, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
           "&D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
           "\"s-veinte\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-veinte\" )\n ..\n"
           "\"s-treinta\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-treinta\" )\n ..\n"
           "\"Veinte\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-veinte\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"Treinta\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-treinta\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"s-uno\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-uno\" )\n ..\n"
           "\"s-medio\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-medio\" )\n ..\n"
           "\"s-jornada\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-jornada\" )\n ..\n"
           "\"s-consigna\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-consigna\" )\n ..\n"
           "\"Uno\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-uno\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"Medio\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-medio\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"Jornada\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-jornada\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n"
           "\"Consigna\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-consigna\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n "
           "..\n\n";
}

class EntornoZonas {
public:
    // zonas: zones of the building double; the deck is the header plus
    // `texto`. The scratch folder is named after the running test too, since
    // tests run in parallel.
    // paso: the deck's TIME-STEP, s.
    EntornoZonas(const std::string& nombre, const std::string& texto, int horas = 8760, int zonas = 2,
                 const std::string& periodos = "", int paso = 3600)
        : e(horas, zonas) {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string cabecera =
            periodos.empty() ? CabeceraDeck(horas, CabeceraPeriodosPorDefecto(), paso) : CabeceraDeck(horas, periodos, paso);
        e.LeerDeck(nombre + (t ? std::string("_") + t->name() : std::string()), cabecera + texto);
        e.global2.AjustarRoCpAltitud(0.0f);
        listas = std::make_unique<ListaSchedule>(*e.lector);
        gListaSchedule = listas.get();
    }
    ~EntornoZonas() { gListaSchedule = nullptr; }
    EntornoZonas(const EntornoZonas&) = delete;
    EntornoZonas& operator=(const EntornoZonas&) = delete;

    LeerBDL& Lector() { return *e.lector; }

    EntornoCalculo e;
    std::unique_ptr<ListaSchedule> listas;
};

// Outdoor air and sky held at 0 °C, no sun: the building's exterior
// excitations computed from such weather, then the temperatures cleared
// again (the sky model would lift them).
inline void ExteriorACero(Excitacion& ex) {
    for (std::vector<float>* v : {&ex.directaHorizontal, &ex.difusaHorizontal, &ex.temperaturaSeca,
                                  &ex.temperaturaCielo})
        std::fill(v->begin(), v->end(), 0.0f);
    ex.CalcularExcitaciones(true);
    for (std::vector<float>* v : {&ex.temperaturaSeca, &ex.temperaturaCielo}) std::fill(v->begin(), v->end(), 0.0f);
}
