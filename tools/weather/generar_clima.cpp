// Writes the typical-year weather files of the three climate zones into the
// given folder: generar_clima <folder>
#include <cstdio>
#include <string>

#include "GeneradorClima.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: generar_clima <carpeta>\n");
        return 2;
    }
    std::string carpeta = argv[1];
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    for (const Estacion& e : EstacionesUruguay()) {
        const std::string ruta = carpeta + NombreFicheroZona(e);
        std::FILE* f = std::fopen(ruta.c_str(), "wb");
        if (f == nullptr) {
            std::fprintf(stderr, "No se puede escribir %s\n", ruta.c_str());
            return 1;
        }
        const std::string texto = GenerarAnoTipico(e);
        std::fwrite(texto.data(), 1, texto.size(), f);
        std::fclose(f);
        std::printf("%s\n", ruta.c_str());
    }
    return 0;
}
