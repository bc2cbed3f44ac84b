/*
 * Reads a building's annual and monthly heating and cooling demands from a results text file, and
 * turns numbers into colours, verdicts and aligned or patterned text for showing them.
 * LeerDemandas walks the file strictly forwards: it finds the heading of the building block, then
 * takes value lines at fixed distances from it, each parsed whole by Convertir. The remaining
 * functions depend only on their arguments and keep no state, so they can be called in any order.
 */
#include "Resultados.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "GranBaseDeDatos.h"
#include "Servicios.h"

namespace planvik {

const char* const kMeses[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
const Rgb kVerde{0, 128, 0}, kRojo{255, 0, 0}, kAqua{0, 255, 255}, kAzulCalefaccion{3, 176, 236},
    kNaranjaRefrigeracion{255, 102, 0};

namespace {

bool LeerLinea(std::ifstream& f, std::string& linea) {
    if (!std::getline(f, linea)) return false;
    // The file is opened in binary mode, so a CR LF line end leaves its CR here; kept, it would
    // end up in the last field.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    return true;
}

// Converts a value line of exactly N fields, each a whole finite number;
// false with the reason otherwise. A verdict is never made of a value the
// line does not hold.
template <size_t N>
bool Convertir(const std::string& linea, std::array<float*, N> destinos, std::string& porque) {
    const std::vector<std::string> campos = SepararCampos(linea);
    if (campos.size() != N) {
        porque = "tiene " + std::to_string(campos.size()) + (campos.size() == 1 ? " valor" : " valores") +
                 " donde debe tener " + std::to_string(N);
        return false;
    }
    // Values are gathered here first, so a bad field leaves every destination as it was.
    std::array<float, N> valores{};
    for (size_t i = 0; i < N; ++i) {
        size_t fin = 0;
        const auto v = LeerNumeroC(campos[i], 0, &fin);
        while (v && fin < campos[i].size() && (campos[i][fin] == ' ' || campos[i][fin] == '\t')) ++fin;
        // Blanks after the number are allowed, any other remainder is not. The test is made on the
        // float, since a finite double such as 1e300 overflows it.
        if (!v || fin != campos[i].size() || !std::isfinite(static_cast<float>(*v))) {
            porque = "su valor " + std::to_string(i + 1) + " (\"" + campos[i] + "\") no es un n\xFAmero finito";
            return false;
        }
        valores[i] = static_cast<float>(*v);
    }
    for (size_t i = 0; i < N; ++i) *destinos[i] = valores[i];
    return true;
}

}  // namespace

// On failure error holds the reason, and d may already hold the lines converted before the bad
// one: the annual pair is stored before the monthly lines are read.
bool LeerDemandas(const std::string& ruta, Demandas& d, std::string& error) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        error = "No se puede abrir el archivo de resultados " + RutaEnTexto(ruta);
        return false;
    }
    std::string linea;
    bool hallado = false;
    while (LeerLinea(f, linea)) {
        if (linea.find("ESULTADOS A NIVEL EDIFICIO") != std::string::npos) {
            hallado = true;
            break;
        }
    }
    if (!hallado) {
        error = "El archivo de resultados " + RutaEnTexto(ruta) + " no tiene el bloque \"RESULTADOS A NIVEL EDIFICIO\"";
        return false;
    }
    const std::string incompleto =
        "El archivo de resultados " + RutaEnTexto(ruta) + " termina antes de las demandas del edificio";
    // The first read skips the line under the heading and the second gets the values; both monthly
    // blocks below follow the same rhythm.
    if (!LeerLinea(f, linea) || !LeerLinea(f, linea)) {
        error = incompleto;
        return false;
    }
    std::string porque;
    // Captures porque by reference, so it is to be called only after a Convertir that has failed
    // and filled it.
    auto mal = [&](const char* cual) {
        error = "El archivo de resultados " + RutaEnTexto(ruta) + " no se puede leer: la l\xEDnea de " + cual + " " +
                porque;
        return false;
    };
    if (!Convertir<2>(linea, {&d.calefaccionAnual, &d.refrigeracionAnual}, porque)) return mal("demandas anuales");
    std::array<float*, 12> cal{}, ref{};
    for (int i = 0; i < 12; ++i) {
        cal[i] = &d.calefaccionMensual[i];
        ref[i] = &d.refrigeracionMensual[i];
    }
    if (!LeerLinea(f, linea) || !LeerLinea(f, linea)) {
        error = incompleto;
        return false;
    }
    if (!Convertir<12>(linea, cal, porque)) return mal("demandas mensuales de calefacci\xF3n");
    if (!LeerLinea(f, linea) || !LeerLinea(f, linea)) {
        error = incompleto;
        return false;
    }
    if (!Convertir<12>(linea, ref, porque)) return mal("demandas mensuales de refrigeraci\xF3n");
    return true;
}

// Equality counts as green, in step with Veredicto, where a value equal to its limit complies.
Rgb ColorObjeto(float objeto, float referencia) { return objeto <= referencia ? kVerde : kRojo; }

// Starts from 0, so an empty list or one without positive values gives 0.
float MaximoPositivo(const std::vector<float>& valores) {
    float m = 0.0f;
    for (float v : valores)
        if (v > m) m = v;
    return m;
}

// The incoming height is ignored and derived from the width: a width of 800 becomes 1000, and the
// height 618 after truncation.
void AjustarTamano(int& ancho, int& alto) {
    if (ancho < 1000) ancho = 1000;
    alto = static_cast<int>(ancho * 0.6180469715698392);
}

std::string Veredicto(float valor, float limite) { return valor <= limite ? "  CUMPLE" : "  NO CUMPLE"; }

// The result is always 9 characters: "12.5" gets four blanks before it and one after. A text of 8
// or more gives an error mark of that same width, so columns stay aligned.
std::string AlinearDerecha(const std::string& texto) {
    if (texto.size() >= 8) return "--ERROR- ";
    return std::string(8 - texto.size(), ' ') + texto + " ";
}

// In the pattern '0' is a digit always shown and other digit places are optional. With "0.0#" and
// ',' as separator, 2.5 is formatted as "2.50", loses its last zero and gives "2,5".
std::string FormatoPatron(double valor, const std::string& patron, char separador) {
    const size_t punto = patron.find('.');
    const std::string entera = patron.substr(0, punto);
    const std::string fraccion = punto == std::string::npos ? "" : patron.substr(punto + 1);
    const int decimales = static_cast<int>(fraccion.size());
    int minimosEnteros = 0;
    // Counts from the first '0' to the end of the integer part, so "#00" asks for at least two
    // digits.
    for (size_t i = entera.find('0'); i != std::string::npos && i < entera.size(); ++i) ++minimosEnteros;
    int minimosDecimales = 0;
    for (int i = 0; i < decimales; ++i)
        if (fraccion[i] == '0') minimosDecimales = i + 1;
    if (std::isnan(valor)) return "NAN";
    std::string t = FormatoDecimales(std::fabs(valor), decimales);  // rounded, '.' as point
    std::string ent = t.substr(0, t.find('.'));
    std::string dec = decimales > 0 ? t.substr(t.find('.') + 1) : "";
    while (static_cast<int>(dec.size()) > minimosDecimales && !dec.empty() && dec.back() == '0') dec.pop_back();
    if (ent == "0" && minimosEnteros == 0) ent.clear();
    while (static_cast<int>(ent.size()) < minimosEnteros) ent = "0" + ent;
    // A value that rounds to zero loses its sign: -0.004 with "0.00" gives 0.00 without a minus.
    bool cero = true;
    for (char c : ent + dec)
        if (c != '0') cero = false;
    std::string r = (valor < 0 && !cero ? "-" : "") + ent;
    if (!dec.empty()) r += separador + dec;
    // With a pattern of optional digits only, such as "#", zero leaves nothing to show, so a
    // single "0" is returned.
    return r.empty() ? "0" : r;
}

}  // namespace planvik
