// Seeds of the packed-weather target: each shipped zone's weather year as a
// packed file, and zone C's at a northern site.
// Usage: semillas_clima_binario <folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AnoEmpaquetado.h"
#include "Arnes.h"

namespace {

bool Escribir(const std::string& ruta, const std::vector<unsigned char>& b) {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (f == nullptr) return false;
    const bool escrito = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && escrito;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: semillas_clima_binario <carpeta>\n");
        return 2;
    }
    arnes::Preparar();
    const std::string carpeta = std::string(argv[1]) + "/";
    const std::string meteorologia = std::string(HALVORA_DATA_DIR) + "/Meteorologia/";
    struct Semilla {
        const char* zona;
        bool norte;
        const char* nombre;
    };
    for (const Semilla& s : {Semilla{"A", false, "ZONA_A.bin"}, Semilla{"B", false, "ZONA_B.bin"},
                             Semilla{"C", false, "ZONA_C.bin"}, Semilla{"C", true, "ZONA_C_norte.bin"}}) {
        const std::string ruta = carpeta + s.nombre;
        try {
            if (!Escribir(ruta, arnes::AnoEmpaquetado(meteorologia + "ZONA_" + s.zona + ".MET2", s.norte))) {
                std::fprintf(stderr, "No se puede escribir %s\n", ruta.c_str());
                return 1;
            }
        } catch (const ErrorFatal& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        std::printf("%s\n", ruta.c_str());
    }
    return 0;
}
