// Day, week and annual schedules of an arbitrary deck, expanded over a run
// period (the whole year, and a period that starts in March).
#include <vector>

#include "Arnes.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    const std::string ruta = entorno.Escribir(datos, n, "deck.inp");
    static Global2 global2(entorno.Escribir("", "run.log"));
    for (int periodo = 0; periodo < 2; ++periodo) {
        gGlobal2 = periodo == 0 ? nullptr : &global2;
        global2.primeraHora = 59 * 24;
        global2.numeroHoras = 8760 - 59 * 24;
        // The end: an annual schedule at least, and every one, expanded over
        // the period from March.
        int anuales = 0;
        const bool expandidos = arnes::Ejecutar([&] {
            LeerBDL l(ruta);
            ListaSchedule s(l);
            anuales = s.NumeroAnuales();
            for (int a = 0; a < s.NumeroAnuales(); ++a) s.Periodo(200, a);
            l.Rebobinar();
            std::string nombre;
            if (l.SiguienteObjeto(nombre, "SCHEDULE-PD")) s.Valores(nombre);
        });
        entrada.Final(periodo == 1 && expandidos && anuales > 0);
    }
    gGlobal2 = nullptr;
    return 0;
}
