#include "CajaEnsayo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Directorios.h"
#include "Elemento.h"
#include "Fatal.h"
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

std::string DeckPermanente(const std::string& deck, bool caliente) {
    std::string d = Reemplazar(deck, "EQUIPMENT-KW = 0.2", "EQUIPMENT-KW = 0");
    d = Reemplazar(d, "INF-FLOW/AREA = 1.35", "INF-FLOW/AREA = 0");
    if (caliente) return Reemplazar(d, "HEAT-TEMP-SCH = \"Calefaccion\"", "HEAT-TEMP-SCH = \"Refrigeracion\"");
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

std::string ClimaVariable(const std::string& carpeta) {
    fs::create_directories(carpeta);
    const std::string ruta = carpeta + "/variable.MET2";
    std::ofstream f(ruta, std::ios::binary);
    f << "Clima variable, sin sol\n0.0 0.0 0.0\n";
    const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const double pi = 3.14159265358979;
    char linea[160];
    int hora = 0;
    for (int m = 0; m < 12; ++m)
        for (int d = 1; d <= dias[m]; ++d)
            for (int h = 1; h <= 24; ++h, ++hora) {
                const double t = 5.0 + 12.0 * std::sin(2.0 * pi * (hora / 8760.0 - 0.3)) +
                                 8.0 * std::sin(2.0 * pi * (h - 9) / 24.0);
                // 0.001 kg/kg: no more than the air holds at the coldest
                // hour (-15 °C, 0.0013 kg/kg saturated).
                std::snprintf(linea, sizeof linea, "%d %d %d %.2f %.2f 0 0 0.001 0 0 0 0 90 0\n", m + 1, d, h, t,
                              t - 10.0);
                f << linea;
            }
    return ruta;
}

std::string ClimaValidacion() { return std::string(HALVORA_SOURCE_DIR) + "/tests/validacion/DENVER_725650.MET2"; }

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

CajaEnProceso::CajaEnProceso(const std::string& deck, const std::string& clima) : entorno(8760, 0) {
    entorno.LeerDeck("caja_en_proceso", deck);
    Directorios::Instancia()->PonerDirectorio("Res", CarpetaTemporal("caja_en_proceso_res"));
    listas = std::make_unique<ListaSchedule>(*entorno.lector);
    gListaSchedule = listas.get();
    entorno.CrearExcitacion(true, clima);
    entorno.global2.AjustarRoCpAltitud(0.0f);
    gEdificio = nullptr;
    edificio = std::make_unique<Edificio>(*entorno.lector);
    gEdificio = edificio.get();
    tabla.reset(TablaElementos::CrearTablaDelCalculo(clima, CarpetaTemporal("caja_en_proceso_tabla") + "caja.tbl1"));
    gTablaElementos = tabla.get();
    entorno.excitacion->CalcularExcitaciones(true);
}

CajaEnProceso::~CajaEnProceso() {
    gTablaElementos = nullptr;
    gEdificio = nullptr;
    gListaSchedule = nullptr;
}

RedSuperficies RedDeZona(Zona& zona) {
    const ValoresPorDefecto& d = *gValoresPorDefecto;
    const double he = d.HCEXT + d.HREXT;
    RedSuperficies red;
    for (Elemento* e : zona.elementos) {
        const double a = e->areas.empty() ? 0.0 : e->areas[0];
        const double hc = e->hcInt.empty() ? d.HCINT : e->hcInt[0][0];
        const double hr = e->hrInt.empty() ? d.HRINT : e->hrInt[0][0];
        float ua = 0.0f;
        e->TransmitanciaArea(&ua, static_cast<float>(he), static_cast<float>(hc + hr));
        red.sumaUA += ua;
        const double r = a / ua - 1.0 / he - 1.0 / (hc + hr);  // the construction's own resistance
        red.areas.push_back(a);
        red.hc.push_back(hc);
        red.hr.push_back(hr);
        red.conduccion.push_back(a / (1.0 / he + r));
    }
    CerrarFactores(red);
    return red;
}

void CerrarFactores(RedSuperficies& red) {
    // F_ij = c_i c_j A_j with the c_i that close every row, by repeated
    // scaling.
    const size_t n = red.areas.size();
    std::vector<double> c(n, 1.0);
    for (int paso = 0; paso < 5000; ++paso)
        for (size_t i = 0; i < n; ++i) {
            double fila = 0.0;
            for (size_t j = 0; j < n; ++j)
                if (j != i) fila += red.areas[j] * c[j];
            c[i] = std::sqrt(c[i] / fila);
        }
    red.factores.assign(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (j != i) red.factores[i][j] = c[i] * c[j] * red.areas[j];
}

// Solves the square system held with its right-hand side as last column,
// by Gaussian elimination with partial pivoting.
std::vector<double> ResolverAumentada(std::vector<std::vector<double>> m) {
    const size_t n = m.size();
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[p][k])) p = i;
        std::swap(m[k], m[p]);
        for (size_t i = k + 1; i < n; ++i) {
            const double f = m[i][k] / m[k][k];
            for (size_t j = k; j <= n; ++j) m[i][j] -= f * m[k][j];
        }
    }
    std::vector<double> t(n, 0.0);
    for (size_t k = n; k-- > 0;) {
        double v = m[k][n];
        for (size_t j = k + 1; j < n; ++j) v -= m[k][j] * t[j];
        t[k] = v / m[k][k];
    }
    return t;
}

namespace {

// Surface temperatures of the network with the air at `aire`, the outdoors
// at 0 and the surfaces absorbing `absorbida` W each.
std::vector<double> TemperaturasRed(const RedSuperficies& red, double aire, const std::vector<double>& absorbida) {
    const size_t n = red.areas.size();
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
    for (size_t i = 0; i < n; ++i) {
        const double a = red.areas[i];
        m[i][i] = (red.hc[i] + red.hr[i]) * a + red.conduccion[i];
        for (size_t j = 0; j < n; ++j)
            if (j != i) m[i][j] = -red.hr[i] * a * red.factores[i][j];
        m[i][n] = red.hc[i] * a * aire + absorbida[i];
    }
    return ResolverAumentada(std::move(m));
}

}  // namespace

double ConductanciaRed(const RedSuperficies& red) {
    const std::vector<double> t = TemperaturasRed(red, 1.0, std::vector<double>(red.areas.size(), 0.0));
    double q = 0.0;
    for (size_t i = 0; i < t.size(); ++i) q += red.hc[i] * red.areas[i] * (1.0 - t[i]);
    return q;
}

double FraccionAlAire(const RedSuperficies& red, const std::vector<double>& reparto) {
    const std::vector<double> t = TemperaturasRed(red, 0.0, reparto);
    double q = 0.0;
    for (size_t i = 0; i < t.size(); ++i) q += red.hc[i] * red.areas[i] * t[i];
    return q;
}
