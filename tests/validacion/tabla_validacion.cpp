// Prints the validation table of the test box: every annual figure of the
// four cases by the three calculation methods beside the reference
// programs' range, then the component figures that explain them: the
// figures by INDIRECTO with the sky at the outdoor air temperature (the
// share of the long-wave loss to the sky), the incident sun per face, the
// windows' transmissivity and the steady conductance.
//
//   tabla_validacion [scratch folder]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CajaEnsayo.h"
#include "CasosEnsayo.h"
#include "ComponentesCaja.h"
#include "Proceso.h"

namespace {

// Both marks are three characters wide so the columns stay aligned. The range includes its ends:
// 3.993 MWh of heating in case 600 is "in".
const char* Marca(const Rango& r, double v) { return r.Contiene(v) ? "in " : "OUT"; }

// The weather file with its sky temperature replaced by the dry bulb of the
// hour: walls, windows and roof then exchange long-wave with surroundings at
// the air temperature. Written into `carpeta`; returns its path.
std::string ClimaCieloAlAire(const std::string& clima, const std::string& carpeta) {
    std::filesystem::create_directories(carpeta);
    const std::string ruta = carpeta + "/cielo_al_aire.MET2";
    std::istringstream e(LeerFicheroEntero(clima));
    std::ofstream s(ruta, std::ios::binary);
    std::string linea;
    // The first two lines are the file's heading and pass through unchanged; only the hourly lines
    // are rewritten.
    for (int n = 0; std::getline(e, linea); ++n) {
        if (n < 2) {
            s << linea << '\n';
            continue;
        }
        std::istringstream l(linea);
        std::vector<std::string> v;
        for (std::string x; l >> x;) v.push_back(x);
        // Columns count from 0: month, day, hour, dry bulb, sky. An hour with dry bulb -5.0 and
        // sky -18.0 comes out with -5.0 in both, and the other fields keep their text.
        if (v.size() > 4) v[4] = v[3];  // dry bulb, sky
        for (size_t i = 0; i < v.size(); ++i) s << (i ? " " : "") << v[i];
        s << '\n';
    }
    // The stream closes as the function returns, so the file is complete before a run opens it.
    return ruta;
}

}  // namespace

// Runs the cases by each method and keeps the INDIRECTO figures, which the second table needs as
// the base of its differences. The component figures and the steady runs follow, independent of
// those results. A failed annual run is reported on stderr and the table goes on, so one failure
// doesn't hide the other figures.
int main(int argc, char** argv) {
    const std::string clima = ClimaValidacion();
    const std::string raiz =
        (argc > 1 ? std::string(argv[1]) : std::filesystem::temp_directory_path().string() + "/halvora_validacion") +
        "/";
    // Whatever the scratch folder holds is deleted here, and the folder itself at the end, so an
    // argument must name a folder whose contents can go.
    std::filesystem::remove_all(raiz);
    std::filesystem::create_directories(raiz);
    // The in-process set-up writes its scratch files under the working folder.
    const std::filesystem::path origen = std::filesystem::current_path();
    std::filesystem::current_path(raiz);

    std::printf("Test box of ASHRAE Standard 140-2020, Denver 2020 weather: our figure by each method,\n"
                "in/OUT of the range of the six reference programs.\n\n");
    std::printf("%-6s %-24s %14s %14s %14s   %s\n", "case", "figure", kMetodosEnsayo[0], kMetodosEnsayo[1],
                kMetodosEnsayo[2], "range");
    bool fallo = false;
    std::vector<std::vector<double>> indirecto;  // each case's figures by INDIRECTO
    for (const CasoEnsayo& caso : CasosEnsayo()) {
        const std::string deck = DeckCajaEnsayo(caso.nombre);
        std::vector<std::vector<double>> figuras;
        for (const char* metodo : kMetodosEnsayo) {
            const CorridaCaja r =
                CorrerCaja(ConMetodo(deck, metodo), clima, raiz + caso.nombre + "_" + metodo + "/");
            if (r.estado != 0) {
                std::fprintf(stderr, "case %s, %s: quarvel ended with %d\n%s\n", caso.nombre, metodo, r.estado,
                             r.texto.c_str());
                fallo = true;
            }
            // Pushed even after a failed run, so that position m in `figuras` still matches method
            // m and the columns don't shift.
            figuras.push_back(FigurasCorrida(caso, r));
        }
        // Index 0 is INDIRECTO because it comes first in `kMetodosEnsayo`; reordering that table
        // would change the base of the differences below.
        indirecto.push_back(figuras[0]);
        for (size_t f = 0; f < caso.figuras.size(); ++f) {
            const FiguraEnsayo& fig = caso.figuras[f];
            const std::string nombre = std::string(fig.nombre) + " (" + fig.unidad + ")";
            std::printf("%-6s %-24s", caso.nombre, nombre.c_str());
            for (const auto& m : figuras) {
                // A run without series has no figures and prints a dash as wide as a number with
                // its mark.
                if (f < m.size())
                    std::printf(" %10.3f %s", m[f], Marca(fig.rango, m[f]));
                else
                    std::printf(" %14s", "-");
            }
            std::printf("   %.3f to %.3f\n", fig.rango.minimo, fig.rango.maximo);
        }
    }

    std::printf("\nSky at the outdoor air temperature (no long-wave loss to the sky), INDIRECTO, and the change\n");
    const std::string sinCielo = ClimaCieloAlAire(clima, raiz + "cielo");
    for (size_t k = 0; k < CasosEnsayo().size(); ++k) {
        const CasoEnsayo& caso = CasosEnsayo()[k];
        // The deck goes in without `ConMetodo`, so it runs by its default method, the one that
        // `indirecto` was filled with.
        const CorridaCaja r =
            CorrerCaja(DeckCajaEnsayo(caso.nombre), sinCielo, raiz + caso.nombre + "_cielo_al_aire/");
        if (r.estado != 0) {
            std::fprintf(stderr, "case %s, sky at the air: quarvel ended with %d\n%s\n", caso.nombre, r.estado,
                         r.texto.c_str());
            fallo = true;
        }
        const std::vector<double> f = FigurasCorrida(caso, r);
        // Both runs must have the figure for a change to exist; if either gave none, the case
        // prints no rows here.
        for (size_t i = 0; i < caso.figuras.size() && i < f.size() && i < indirecto[k].size(); ++i) {
            const FiguraEnsayo& fig = caso.figuras[i];
            const std::string nombre = std::string(fig.nombre) + " (" + fig.unidad + ")";
            // The signed column is this run less the one with the real sky: heating falling from
            // 4.2 to 3.5 MWh shows as -0.700.
            std::printf("%-6s %-24s %10.3f %s %+10.3f   %.3f to %.3f\n", caso.nombre, nombre.c_str(), f[i],
                        Marca(fig.rango, f[i]), f[i] - indirecto[k][i], fig.rango.minimo, fig.rango.maximo);
        }
    }

    const ComponentesCaja c = CalcularComponentesCaja(DeckCajaEnsayo("600"), clima);
    std::printf("\nAnnual incident sun (kWh/m2)\n");
    for (int i = 0; i < 5; ++i)
        std::printf("  %-12s %10.1f %s   %.0f to %.0f\n", kCarasEnsayo[i], c.incidente[i],
                    Marca(kIncidenteEnsayo[i], c.incidente[i]), kIncidenteEnsayo[i].minimo, kIncidenteEnsayo[i].maximo);
    // With no sun on the windows the ratio is taken as 0, which avoids dividing by zero and is
    // marked OUT.
    const double tau = c.incidenteVentanas > 0.0 ? c.transmitidaVentanas / c.incidenteVentanas : 0.0;
    std::printf("Windows, case 600: incident %.0f kWh, transmitted %.0f kWh, transmissivity %.3f %s   %.3f to %.3f\n",
                c.incidenteVentanas, c.transmitidaVentanas, tau, Marca(kTransmisividadEnsayo, tau),
                kTransmisividadEnsayo.minimo, kTransmisividadEnsayo.maximo);

    std::printf("\nSteady conductance, air at 20 C, outdoors and sky at 0 C, no sun, gains or outdoor air (W/K)\n");
    std::printf("%-6s %10s %10s %10s %10s %10s\n", "case", kMetodosEnsayo[0], kMetodosEnsayo[1], kMetodosEnsayo[2],
                "network", "sum UA");
    // Constant weather at 0 °C lets the box settle, so its load no longer depends on the heat
    // stored in the walls.
    const std::string constante = ClimaConstante(raiz + "clima", 0.0f);
    for (const char* caso : {"600", "900"}) {
        const std::string deck = DeckPermanente(DeckCajaEnsayo(caso));
        std::printf("%-6s", caso);
        for (const char* metodo : kMetodosEnsayo) {
            const CorridaCaja r = CorrerCaja(ConMetodo(deck, metodo), constante,
                                             raiz + "permanente_" + caso + "_" + metodo + "/");
            // The last hour is the most settled one. Heating is negative and the air is 20 K above
            // the outdoors, so a load of -1200 W prints as 60.00 W/K; a run without loads prints
            // 0.
            std::printf(" %10.2f", r.carga.empty() ? 0.0 : -r.carga.back() / 20.0);
        }
        // Network and U·A sum come from the elements themselves, giving a figure to hold against
        // the three simulated ones.
        const ComponentesCaja k = CalcularComponentesCaja(DeckCajaEnsayo(caso), constante);
        std::printf(" %10.2f %10.2f\n", k.red, k.sumaUA);
    }
    // The working folder is restored first because the process is still inside the folder about to
    // be deleted, which some platforms refuse to remove.
    std::filesystem::current_path(origen);
    std::filesystem::remove_all(raiz);
    // The exit code reports annual runs that failed, not figures out of range: a table with OUT
    // marks still ends with 0.
    return fallo ? 1 : 0;
}
