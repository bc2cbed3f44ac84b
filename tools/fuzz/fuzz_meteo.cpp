// The weather statistics reader over a short file: the input is read as it
// stands (header lines and whatever records it holds), so each input costs a
// few lines, not a year. A file whose records all read but fall short of a
// year has them repeated in memory to make 8760 hours, which are condensed
// into monthly figures as a whole year would be.
#include <string>
#include <vector>

#include "Arnes.h"
#include "Meteo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    const std::string ruta = entrada.entorno.Escribir(datos, n, "clima.MET2");
    // One object for the process: a year of nine hourly arrays costs more to
    // allocate than a short file costs to read. Every hour of it is written
    // again below before the summary reads it.
    static Meteo m;
    try {
        m.Leer(ruta);
    } catch (const ErrorFatal&) {
        // Only a file that is short, with every record read, goes on: the
        // reader counts its records once it has read them all.
        if (m.registros < 1 || m.registros >= Meteo::kHoras) return 0;
    }
    const int registros = m.registros;
    for (std::vector<float>* v : {&m.temperaturaSeca, &m.temperaturaCielo, &m.humedadRelativa, &m.directaHorizontal,
                                  &m.difusaHorizontal, &m.cenit, &m.acimut, &m.velocidadViento, &m.direccionViento})
        for (size_t h = static_cast<size_t>(registros); h < v->size(); ++h) (*v)[h] = (*v)[h % static_cast<size_t>(registros)];
    // The end: the monthly summary of the year.
    entrada.Final(arnes::Ejecutar([&] {
        float lat = 0.0f, gi[12], gv[12], gs[12], gn[12], dh[12], dv[8][12], df[12], cc[12], hs[12], av[8][12];
        m.ResumenMensual(ruta, lat, gi, gv, gs, gn, dh, dv, df, cc, hs, av);
    }));
    return 0;
}
