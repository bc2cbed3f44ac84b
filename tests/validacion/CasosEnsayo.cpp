/*
 * Holds the reference ranges of the box's annual figures and reduces a run's hourly series to
 * those same figures. A case's figures and the values computed from a run are paired by position
 * alone, so the order of a `figuras` list and the order of the returned values must change
 * together. The method and face tables are likewise read by index, the first method serving as the
 * default.
 */
#include "CasosEnsayo.h"

#include <algorithm>
#include <numeric>

#include "CajaEnsayo.h"

const char* const kMetodosEnsayo[3] = {"INDIRECTO", "MATRICIAL", "DIRECTO1"};

const Rango kIncidenteEnsayo[5] = {{1663, 1670}, {1291, 1387}, {1017, 1068}, {903, 997}, {399, 477}};
const char* const kCarasEnsayo[5] = {"horizontal", "sur", "este", "oeste", "norte"};
const Rango kTransmisividadEnsayo = {0.587, 0.627};

const std::vector<CasoEnsayo>& CasosEnsayo() {
    static const std::vector<CasoEnsayo> casos = {
        {"600",
         false,
         {{"calefaccion", "MWh", {3.993, 4.504}},
          {"refrigeracion", "MWh", {5.432, 6.162}},
          {"punta calefaccion", "kW", {3.020, 3.359}},
          {"punta refrigeracion", "kW", {5.422, 6.481}}}},
        {"900",
         false,
         {{"calefaccion", "MWh", {1.379, 1.814}},
          {"refrigeracion", "MWh", {2.267, 2.714}},
          {"punta calefaccion", "kW", {2.443, 2.778}},
          {"punta refrigeracion", "kW", {2.556, 3.376}}}},
        {"600FF",
         true,
         {{"maxima", "C", {62.4, 68.4}}, {"minima", "C", {-13.8, -9.9}}, {"media", "C", {24.3, 26.1}}}},
        {"900FF",
         true,
         {{"maxima", "C", {43.3, 46.0}}, {"minima", "C", {0.6, 2.2}}, {"media", "C", {24.5, 25.7}}}},
    };
    return casos;
}

std::vector<double> FigurasCorrida(const CasoEnsayo& caso, const CorridaCaja& r) {
    // A run without series gives an empty vector rather than zeros, so callers can tell a missing
    // figure by its size.
    if (r.carga.empty() || r.temperatura.empty()) return {};
    if (caso.libre) {
        const auto [mn, mx] = std::minmax_element(r.temperatura.begin(), r.temperatura.end());
        const double media =
            std::accumulate(r.temperatura.begin(), r.temperatura.end(), 0.0) / static_cast<double>(r.temperatura.size());
        return {*mx, *mn, media};
    }
    double calefaccion = 0.0, refrigeracion = 0.0, puntaC = 0.0, puntaR = 0.0;
    // Hourly loads in W, heating negative. Loads of -2000, 500 and -3000 give 0.005 MWh of heating
    // with a 3 kW peak, and 0.0005 MWh of cooling with a 0.5 kW peak.
    for (double q : r.carga) {
        if (q < 0.0) {
            calefaccion -= q;
            puntaC = std::max(puntaC, -q);
        } else {
            refrigeracion += q;
            puntaR = std::max(puntaR, q);
        }
    }
    return {calefaccion / 1e6, refrigeracion / 1e6, puntaC / 1e3, puntaR / 1e3};
}
