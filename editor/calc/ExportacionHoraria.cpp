/*
 * Turns the engine's binary zone summary and a weather file into two plain texts with one row per
 * hour of the year. ExportarHorarios drives it: the two readers run first, and the text builders
 * only after both have succeeded, so a bad input ends the export before an output file is opened.
 * The readers return false with a reason in `error`, which becomes the message shown. Hours count
 * from 0 to 8759 in both texts.
 */
#include "ExportacionHoraria.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "NombresDelCaso.h"
#include "Servicios.h"

namespace planvik {

namespace {

// The bytes are joined by shifts, lowest first, so the result does not depend on the host's byte
// order; the unsigned casts keep a top byte of 0x80 or more from shifting into a sign bit.
int32_t Entero(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// The four bytes are taken as the bit pattern of a 32-bit float; memcpy does this without breaking
// the aliasing rules.
float Real(const unsigned char* p) {
    const uint32_t u = static_cast<uint32_t>(Entero(p));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Byte offsets inside one record of the first hour's load and temperature. Each series takes 4 *
// 8760 = 35040 bytes, so the loads end at 110696 and the temperatures at 180776, both within
// kBytesRegistroZona.
constexpr size_t kCarga = 75656;
constexpr size_t kTemperatura = 145736;

}  // namespace

bool LeerResumenZonas(const std::string& ruta, std::vector<RegistroZona>& zonas, std::string& error) {
    zonas.clear();
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        error = "No se puede abrir el resumen de zonas " + RutaEnTexto(ruta);
        return false;
    }
    unsigned char cuenta[4];
    if (!f.read(reinterpret_cast<char*>(cuenta), 4) || Entero(cuenta) < 0) {
        error = "El resumen de zonas " + RutaEnTexto(ruta) + " no tiene un n\xFAmero de zonas v\xE1lido";
        return false;
    }
    // A count of 0 is valid: the loop is skipped and the result is true with no zones.
    const int32_t n = Entero(cuenta);
    std::vector<unsigned char> r(kBytesRegistroZona);
    for (int32_t z = 0; z < n; ++z) {
        if (!f.read(reinterpret_cast<char*>(r.data()), static_cast<std::streamsize>(r.size()))) {
            error = "El resumen de zonas " + RutaEnTexto(ruta) + " termina dentro del registro de la zona " +
                    std::to_string(z + 1);
            // Zones already read are dropped, so a caller never gets part of a building.
            zonas.clear();
            return false;
        }
        RegistroZona zona;
        // The name field is 52 bytes and may fill them with no closing null, hence the bounded
        // length.
        zona.nombre.assign(reinterpret_cast<const char*>(r.data()), strnlen(reinterpret_cast<const char*>(r.data()), 52));
        zona.area = Real(&r[52]);
        zona.volumen = Real(&r[56]);
        zona.multiplicador = Entero(&r[60]);
        zona.carga.resize(kHorasAno);
        zona.temperatura.resize(kHorasAno);
        for (int h = 0; h < kHorasAno; ++h) {
            zona.carga[h] = Real(&r[kCarga + 4 * h]);
            zona.temperatura[h] = Real(&r[kTemperatura + 4 * h]);
        }
        zonas.push_back(std::move(zona));
    }
    return true;
}

bool LeerClimaHorario(const std::string& ruta, DatosClimaticos& clima, std::string& error) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        error = "No se puede abrir el archivo clim\xE1tico " + RutaEnTexto(ruta);
        return false;
    }
    std::string linea;
    // The two header lines are read and dropped unchecked; a file that ends within them is
    // reported as ending at record 1.
    std::getline(f, linea);
    std::getline(f, linea);
    for (auto& c : clima.columnas) c.assign(kHorasAno, 0.0f);
    for (int h = 0; h < kHorasAno; ++h) {
        if (!std::getline(f, linea)) {
            error = "El archivo clim\xE1tico " + RutaEnTexto(ruta) + " termina en el registro " +
                    std::to_string(h + 1) + " de 8760";
            return false;
        }
        size_t pos = 0;
        for (int i = 0; i < 13; ++i) {
            size_t fin = 0;
            const auto v = LeerNumeroC(linea, pos, &fin);
            if (!v) {
                error = "El archivo clim\xE1tico " + RutaEnTexto(ruta) + " tiene incompleto el registro " +
                        std::to_string(h + 1);
                return false;
            }
            // The first three numbers, the date and hour, are read only to move `pos` past them.
            // Number 3 goes to column 0 and number 7 to column 4.
            if (i >= 3) clima.columnas[i - 3][h] = static_cast<float>(*v);
            pos = fin;
        }
    }
    return true;
}

std::string TextoZonas(const std::vector<RegistroZona>& zonas) {
    std::string t;
    for (const RegistroZona& z : zonas) {
        t += "Zona: " + z.nombre + "\n";
        t += "Area: " + FormatoCorto(z.area) + "\n";
        t += "Multiplicador: " + FormatoD(z.multiplicador) + "\n";
        t += "Volumen: " + FormatoCorto(z.volumen) + "\n";
        // The literal is split after \xBA because the C that follows is a hexadecimal digit and
        // would be read as part of the escape.
        t += "horaAnual,  Temperatura [\xBA" "C], Carga [W +ref,-cal]\n";
        for (int h = 0; h < kHorasAno; ++h) {
            // Loads within 0.0001 W of zero are written as 0, which also removes a negative zero.
            const float carga = std::fabs(z.carga[h]) <= 0.0001f ? 0.0f : z.carga[h];
            t += FormatoD(h) + " \t" + FormatoCorto(z.temperatura[h]) + " \t" + FormatoCorto(carga) + "\n";
        }
        t += std::string(67, '-') + "\n";
    }
    return t;
}

std::string TextoClima(const DatosClimaticos& c) {
    std::string t = "horaAnual,tSeca[\xBA" "C], humAbs[kg/kg], rDir[W/m2], rDif[W/m2] \n";
    for (int h = 0; h < kHorasAno; ++h) {
        t += " " + FormatoD(h) + " \t " + FormatoCorto(c.columnas[0][h]) + " \t " + FormatoCorto(c.columnas[4][h]) + " \t " +
             FormatoCorto(c.columnas[2][h]) + " \t " + FormatoCorto(c.columnas[3][h]) + " \n";
    }
    return t;
}

std::string ExportarHorarios(const std::string& rutaClima, const std::string& carpetaCaso,
                             const std::string& nombreCaso, bool& ok) {
    ok = false;
    std::string error;
    DatosClimaticos clima;
    if (!LeerClimaHorario(rutaClima, clima, error)) return error;
    std::vector<RegistroZona> zonas;
    using namespace nombres_caso;
    if (!LeerResumenZonas(carpetaCaso + kPrefijoResumen + nombreCaso + kResumen, zonas, error)) return error;
    const std::string rutaZon = carpetaCaso + kPrefijoZonas + nombreCaso + kTexto;
    const std::string rutaMet = carpetaCaso + kPrefijoClima + nombreCaso + kTexto;
    // Both texts are complete before the first file is opened. If the second file fails, the first
    // one stays written and `ok` stays false.
    for (const auto& [ruta, texto] : {std::pair{rutaZon, TextoZonas(zonas)}, std::pair{rutaMet, TextoClima(clima)}}) {
        std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
        // The flush brings out a write error, such as a full disk, that buffered output would
        // otherwise hide.
        if (!(f << texto) || !f.flush()) return "No se puede escribir el archivo " + RutaEnTexto(ruta);
    }
    ok = true;
    return "Se han grabado los siguientes archivos:\n"
           "Archivo de resultados de temperaturas y cargas t\xE9rmicas:\n" +
           RutaEnTexto(rutaZon) + "\n" + "Archivo de datos clim\xE1ticos:\n" + RutaEnTexto(rutaMet) + "\n";
}

}  // namespace planvik
