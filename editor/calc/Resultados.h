// What the results window, the hourly export and the report need of the two
// engine runs: the building block of a results file (<case>.res), the chart
// rules of the annual comparison, the verdicts and the fixed-width number
// field of the report.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace planvik {

// Annual and monthly demands of one building, kWh/m²; heating negative as the
// engine writes it.
struct Demandas {
    float calefaccionAnual = 0.0f;
    float refrigeracionAnual = 0.0f;
    std::array<float, 12> calefaccionMensual{};
    std::array<float, 12> refrigeracionMensual{};
};

// Reads the building block of a results file: the line holding "ESULTADOS A
// NIVEL EDIFICIO", a title, the annual line, a title, the monthly heating
// line, a title, the monthly cooling line. Each line must hold its 2 or 12
// values, each a whole finite number ('.' as decimal point). False with the
// reason, naming the file, when the file cannot be opened, has no building
// block, ends before its three value lines or a line is not whole: the
// results are then not the calculation's and nothing may be made of them.
bool LeerDemandas(const std::string& ruta, Demandas& d, std::string& error);

extern const char* const kMeses[12];

// Annual chart colours (RGB): the designed building's bar is green when it is
// not above the reference value, red otherwise (also when a value is NaN).
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
Rgb ColorObjeto(float objeto, float referencia);
extern const Rgb kVerde, kRojo, kAqua, kAzulCalefaccion, kNaranjaRefrigeracion;

// Largest of the values and 0; a NaN never becomes the maximum.
float MaximoPositivo(const std::vector<float>& valores);

// The window keeps a fixed proportion: at least 1000 wide, height
// width x 0.6180469715698392 truncated.
void AjustarTamano(int& ancho, int& alto);

// "  CUMPLE" when valor <= limite (single precision), otherwise "  NO CUMPLE";
// a NaN on either side does not comply.
std::string Veredicto(float valor, float limite);

// A formatted number right-aligned in 8 positions and one blank; 8 characters
// or more give "--ERROR- ".
std::string AlinearDerecha(const std::string& texto);

// A number in the pattern notation of the report's tables: '0' a digit always
// written, '#' one written only when significant, '.' the decimal point. The
// value is rounded to the pattern's last digit; `separador` is written for the
// point.
std::string FormatoPatron(double valor, const std::string& patron, char separador = '.');

}  // namespace planvik
