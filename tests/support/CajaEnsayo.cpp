#include "CajaEnsayo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Proceso.h"

namespace fs = std::filesystem;

std::string DeckCajaEnsayo(const std::string& caso) {
    const std::string ruta = std::string(HALVORA_SOURCE_DIR) + "/tests/validacion/caso" + caso + ".inp";
    const std::string texto = LeerFicheroEntero(ruta);
    if (texto.empty()) ADD_FAILURE() << "no se puede leer " << ruta;
    return texto;
}

std::string Reemplazar(std::string deck, const std::string& de, const std::string& a) {
    const size_t p = deck.find(de);
    if (p == std::string::npos) {
        ADD_FAILURE() << "el deck no contiene \"" << de << "\"";
        return deck;
    }
    return deck.replace(p, de.size(), a);
}

std::string ConMetodo(const std::string& deck, const std::string& metodo) {
    return Reemplazar(deck, "CALCULATION-METHOD = INDIRECTO", "CALCULATION-METHOD = " + metodo);
}

std::string DeckPermanente(const std::string& deck) {
    std::string d = Reemplazar(deck, "EQUIPMENT-KW = 0.2", "EQUIPMENT-KW = 0");
    d = Reemplazar(d, "INF-FLOW/AREA = 1.35", "INF-FLOW/AREA = 0");
    return Reemplazar(d, "COOL-TEMP-SCH = \"Refrigeracion\"", "COOL-TEMP-SCH = \"Calefaccion\"");
}

std::string ClimaConstante(const std::string& carpeta, float temperatura) {
    fs::create_directories(carpeta);
    const std::string ruta = carpeta + "/constante.MET2";
    std::ofstream f(ruta, std::ios::binary);
    f << "Clima constante, sin sol\n0.0 0.0 0.0\n";
    const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    char linea[160];
    for (int m = 0; m < 12; ++m)
        for (int d = 1; d <= dias[m]; ++d)
            for (int h = 1; h <= 24; ++h) {
                std::snprintf(linea, sizeof linea, "%d %d %d %.2f %.2f 0 0 0.003 0 0 0 0 90 0\n", m + 1, d, h,
                              temperatura, temperatura);
                f << linea;
            }
    return ruta;
}

std::string CarpetaValidacion() {
    const fs::path p = fs::path(HALVORA_SOURCE_DIR).parent_path() / "shared" / "validation";
    return fs::exists(p / "DENVER_725650.MET2") ? p.string() + "/" : std::string();
}

namespace {

// Words of the binary zone summary record (after the file's int32 count).
constexpr size_t kPalabrasRegistro = 71474;
constexpr size_t kPalabraArea = 13;
constexpr size_t kPalabraTemperatura = 36434;

}  // namespace

CorridaCaja CorrerCaja(const std::string& deck, const std::string& clima, const std::string& carpeta) {
    CorridaCaja r;
    fs::create_directories(carpeta + "Temporal");
    {
        std::ofstream f(carpeta + "caja.inp", std::ios::binary);
        f << deck;
    }
    const std::string tablas = std::string(HALVORA_BIN_DIR) + "/Libreria/Ostrel/tablas(ccte).dat";
    const SalidaProceso s = EjecutarQuarvel("#" + carpeta + "caja.inp," + clima + ",," + carpeta + "caja.sal," +
                                            tablas + "," + carpeta + "Temporal/marca.txt");
    r.estado = s.estado;
    r.texto = s.texto;
    if (s.estado != 0) return r;

    const std::string resumen = LeerFicheroEntero(carpeta + "ResumenRCC_caja.bin");
    if (resumen.size() < 4 * (1 + kPalabrasRegistro)) {
        r.estado = -1;
        r.texto += "\nresumen de zonas incompleto";
        return r;
    }
    auto palabra = [&](size_t w) {
        float v;
        std::memcpy(&v, resumen.data() + 4 * (1 + w), 4);
        return static_cast<double>(v);
    };
    r.area = palabra(kPalabraArea);

    // The zone's hourly file: hour, two flags, then the ten load components
    // in W/m² and three more values.
    std::istringstream e(LeerFicheroEntero(carpeta + "Temporal/E001.txt"));
    std::string linea;
    while (std::getline(e, linea)) {
        std::istringstream l(linea);
        int hora = 0, a = 0, b = 0;
        if (!(l >> hora >> a >> b)) continue;
        double suma = 0.0, v = 0.0;
        for (int k = 0; k < 10 && (l >> v); ++k) suma += v;
        r.carga.push_back(suma * r.area);
    }
    for (size_t h = 0; h < r.carga.size() && kPalabraTemperatura + h < kPalabrasRegistro; ++h)
        r.temperatura.push_back(palabra(kPalabraTemperatura + h));
    return r;
}
