// The run parameters of an arbitrary deck, read against the shipped defaults,
// then the season predicates over the run period they set.
#include "Arnes.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ValoresPorDefecto.h"

#ifndef HALVORA_DATA_DIR
#error "HALVORA_DATA_DIR must name the library folder"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    static ValoresPorDefecto defectos(std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp");
    gValoresPorDefecto = &defectos;
    const std::string ruta = entorno.Escribir(datos, n, "deck.inp");
    // The end: the run parameters read and the seasons asked over the run.
    entrada.Final(arnes::Ejecutar([&] {
        LeerBDL l(ruta);
        Global2 g(entorno.Escribir("", "run.log"));
        gGlobal2 = &g;
        g.LeerParametrosGenerales(l, ruta);
        for (int32_t h = 0; h < g.numeroHoras; h += 97) {
            g.EsTemporadaCalefaccion(h);
            g.EsPeriodoVentanas(h);
            g.EsNocheVerano(h);
        }
        g.AjustarRoCpAltitud(100.0f);
        g.RoCpAire(20.0f);
    }));
    gGlobal2 = nullptr;
    gValoresPorDefecto = nullptr;
    return 0;
}
