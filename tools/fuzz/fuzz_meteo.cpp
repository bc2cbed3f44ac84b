// The weather statistics reader. It needs a whole year of records, so the
// input's record lines are repeated until they make 8760 (the header lines
// stay as given), and a year that reads is condensed into monthly figures.
#include <string>
#include <vector>

#include "Arnes.h"
#include "Meteo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada;
    arnes::Entorno& entorno = entrada.entorno;
    const std::string texto(reinterpret_cast<const char*>(datos), n);
    std::vector<std::string> lineas;
    for (size_t i = 0; i <= texto.size();) {
        size_t f = texto.find('\n', i);
        if (f == std::string::npos) f = texto.size();
        lineas.push_back(texto.substr(i, f - i));
        i = f + 1;
    }
    std::string fichero;
    for (size_t i = 0; i < lineas.size() && i < 2; ++i) fichero += lineas[i] + "\n";
    if (lineas.size() > 2)
        for (size_t k = 0; k < 8760; ++k) fichero += lineas[2 + k % (lineas.size() - 2)] + "\n";
    const std::string ruta = entorno.Escribir(fichero, "clima.MET2");
    arnes::Ejecutar([&] {
        Meteo m;
        m.Leer(ruta);
        float lat = 0.0f, gi[12], gv[12], gs[12], gn[12], dh[12], dv[8][12], df[12], cc[12], hs[12], av[8][12];
        m.ResumenMensual(ruta, lat, gi, gv, gs, gn, dh, dv, df, cc, hs, av);
    });
    return 0;
}
