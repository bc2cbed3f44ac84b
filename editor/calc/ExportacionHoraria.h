// The hourly files written beside a case for use outside the system:
// ResultadosZon_<case>.txt (air temperature and load of every zone of the
// building as designed, from the engine's binary zone summary) and
// ResultadosMet_<case>.txt (dry-bulb temperature, humidity ratio and the
// horizontal direct and diffuse radiation of the case's weather file).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace planvik {

constexpr int kHorasAno = 8760;
constexpr size_t kBytesRegistroZona = 285896;

// The parts of one zone summary record the export and the report use.
struct RegistroZona {
    std::string nombre;
    float area = 0.0f;
    float volumen = 0.0f;
    int32_t multiplicador = 0;
    std::vector<float> carga;        // W, 8760 hours: positive cooling, negative heating
    std::vector<float> temperatura;  // °C, 8760 hours
};

// Reads ResumenRCC_<case>.bin: a little-endian int32 count, then that many
// records of 285,896 bytes. False with the reason when the file cannot be
// opened, its count is negative or it ends inside a record.
bool LeerResumenZonas(const std::string& ruta, std::vector<RegistroZona>& zonas, std::string& error);

// The ten real columns of a weather file's 8760 hourly records (after the two
// header lines, each record being month, day, hour and ten reals).
struct DatosClimaticos {
    std::array<std::vector<float>, 10> columnas;
};
// False with the reason (file and record) when the file cannot be opened or a
// record is missing or incomplete.
bool LeerClimaHorario(const std::string& ruta, DatosClimaticos& clima, std::string& error);

// The two file texts, each value in the shortest plain decimal that reads
// back to it (FormatoCorto), '.' as decimal point whatever the locale.
std::string TextoZonas(const std::vector<RegistroZona>& zonas);
std::string TextoClima(const DatosClimaticos& clima);

// The whole export into carpetaCaso: reads both inputs, writes both files.
// Returns the message to show: the list of files written, or the error; `ok`
// tells which. Nothing is written unless both inputs were read whole.
std::string ExportarHorarios(const std::string& rutaClima, const std::string& carpetaCaso,
                             const std::string& nombreCaso, bool& ok);

}  // namespace planvik
