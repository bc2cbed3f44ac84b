// The test box of ASHRAE Standard 140 under its Denver 2020 weather (both in
// tests/validacion), by the three calculation methods: the figures that
// fall inside the reference programs' range stay there, the three methods
// agree with each other, and the free-floating boxes stay physical.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CajaEnsayo.h"
#include "CasosEnsayo.h"
#include "ComponentesCaja.h"
#include "Fatal.h"

namespace {

class Validacion : public ::testing::Test {
protected:
    std::string Clima() const { return ClimaValidacion(); }

    // The case's figures by each method, the default first.
    std::vector<std::vector<double>> Figuras(const CasoEnsayo& caso) {
        std::vector<std::vector<double>> r;
        for (const char* metodo : kMetodosEnsayo) {
            const CorridaCaja c =
                CorrerCaja(ConMetodo(DeckCajaEnsayo(caso.nombre), metodo), Clima(), CarpetaTemporal(metodo));
            EXPECT_EQ(c.estado, 0) << caso.nombre << " " << metodo << c.texto;
            r.push_back(FigurasCorrida(caso, c));
            EXPECT_EQ(r.back().size(), caso.figuras.size()) << caso.nombre << " " << metodo;
        }
        return r;
    }

    // The coldest hour of the weather file (its fourth column).
    double ExteriorMinimo() const {
        std::ifstream f(Clima());
        std::string linea;
        double minimo = std::numeric_limits<double>::max();
        for (int n = 0; std::getline(f, linea); ++n) {
            std::istringstream l(linea);
            double mes, dia, hora, seca;
            if (n >= 2 && (l >> mes >> dia >> hora >> seca)) minimo = std::min(minimo, seca);
        }
        return minimo;
    }
};

const CasoEnsayo& Caso(const std::string& nombre) {
    for (const CasoEnsayo& c : CasosEnsayo())
        if (nombre == c.nombre) return c;
    throw std::logic_error("caso " + nombre);
}

// The three methods' figure f within `tolerancia` of each other.
void MetodosDeAcuerdo(const CasoEnsayo& caso, const std::vector<std::vector<double>>& r, size_t f, double tolerancia) {
    double mn = r[0][f], mx = r[0][f];
    for (const auto& m : r) {
        mn = std::min(mn, m[f]);
        mx = std::max(mx, m[f]);
    }
    EXPECT_LE(mx, mn * (1.0 + tolerancia)) << caso.nombre << " " << caso.figuras[f].nombre;
}

// Each method's maximum below `maxima` and minimum above `minima`.
void LibreEntre(const std::vector<std::vector<double>>& r, double minima, double maxima) {
    for (size_t m = 0; m < r.size(); ++m) {
        EXPECT_LT(r[m][0], maxima) << kMetodosEnsayo[m];
        EXPECT_GT(r[m][1], minima) << kMetodosEnsayo[m];
    }
}

void DentroDelRango(const CasoEnsayo& caso, const std::vector<std::vector<double>>& r, size_t f) {
    for (size_t m = 0; m < r.size(); ++m)
        EXPECT_TRUE(caso.figuras[f].rango.Contiene(r[m][f]))
            << caso.nombre << " " << caso.figuras[f].nombre << " " << kMetodosEnsayo[m] << ": " << r[m][f];
}

// A box with its thermostat: the three methods within 5 % of each other on
// heating and cooling, and its peak cooling, inside the reference range by
// every method, kept there.
void CajaConTermostato(const CasoEnsayo& caso, const std::vector<std::vector<double>>& r) {
    ASSERT_EQ(r[0].size(), 4u);
    MetodosDeAcuerdo(caso, r, 0, 0.05);
    MetodosDeAcuerdo(caso, r, 1, 0.05);
    DentroDelRango(caso, r, 3);
}

}  // namespace

TEST_F(Validacion, Caso600) { CajaConTermostato(Caso("600"), Figuras(Caso("600"))); }

TEST_F(Validacion, Caso900) { CajaConTermostato(Caso("900"), Figuras(Caso("900"))); }

TEST_F(Validacion, Caso600FFNoBajaDelExteriorNiHierve) {
    // The light box never runs colder than the coldest outdoor hour less
    // 3 K, nor reaches 75 °C.
    const CasoEnsayo& caso = Caso("600FF");
    const auto r = Figuras(caso);
    ASSERT_EQ(r[0].size(), 3u);
    EXPECT_NEAR(ExteriorMinimo(), -19.4, 0.05);
    LibreEntre(r, ExteriorMinimo() - 3.0, 75.0);
    DentroDelRango(caso, r, 1);  // minimum
}

TEST_F(Validacion, Caso900FFNoBajaDelExterior) {
    // Nor does the heavy one, which swings less around a like mean.
    const CasoEnsayo& caso = Caso("900FF");
    const auto r = Figuras(caso);
    ASSERT_EQ(r[0].size(), 3u);
    LibreEntre(r, ExteriorMinimo() - 3.0, 50.0);
}

TEST_F(Validacion, SolIncidenteYTransmitido) {
    // The roof takes the weather's global horizontal (1672 kWh/m² in the
    // file); the west face and the windows' transmissivity are inside the
    // reference range.
    const ComponentesCaja c = CalcularComponentesCaja(DeckCajaEnsayo("600"), Clima());
    EXPECT_NEAR(c.incidente[0], 1672.0, 1.0);
    EXPECT_TRUE(kIncidenteEnsayo[3].Contiene(c.incidente[3])) << c.incidente[3];
    ASSERT_GT(c.incidenteVentanas, 0.0);
    const double tau = c.transmitidaVentanas / c.incidenteVentanas;
    EXPECT_TRUE(kTransmisividadEnsayo.Contiene(tau)) << tau;
}
