#include "ComponentesCaja.h"

#include <cmath>
#include <memory>
#include <vector>

#include "Edificio.h"
#include "Elemento.h"
#include "EntornoCalculo.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "ListaSchedule.h"
#include "TablaElementos.h"
#include "Ventana.h"
#include "Zona.h"

namespace {

// Face of an outward orientation: 0 horizontal, 1 south, 2 east, 3 west,
// 4 north; -1 for a floor.
int Cara(float inclinacion, float azimut) {
    if (inclinacion < 60.0f) return 0;
    if (inclinacion > 120.0f) return -1;
    const float a = std::fmod(azimut + 360.0f, 360.0f);
    if (a >= 135.0f && a < 225.0f) return 1;
    if (a >= 45.0f && a < 135.0f) return 2;
    if (a >= 225.0f && a < 315.0f) return 3;
    return 4;
}

double SumaKwh(const std::vector<float>& serie) {
    double s = 0.0;
    for (float v : serie) s += v;
    return s / 1000.0;
}

// Solves a x = b in place by Gaussian elimination with partial pivoting.
std::vector<double> Resolver(std::vector<std::vector<double>> a, std::vector<double> b) {
    const size_t n = b.size();
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
        std::swap(a[k], a[p]);
        std::swap(b[k], b[p]);
        for (size_t i = k + 1; i < n; ++i) {
            const double f = a[i][k] / a[k][k];
            for (size_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    std::vector<double> x(n, 0.0);
    for (size_t k = n; k-- > 0;) {
        double s = b[k];
        for (size_t j = k + 1; j < n; ++j) s -= a[k][j] * x[j];
        x[k] = s / a[k][k];
    }
    return x;
}

}  // namespace

ComponentesCaja CalcularComponentesCaja(const std::string& deck, const std::string& clima) {
    ComponentesCaja c;
    EntornoCalculo e(8760, 0);
    e.LeerDeck("componentes_caja", deck);
    ListaSchedule listas(*e.lector);
    gListaSchedule = &listas;
    e.CrearExcitacion(true, clima);
    e.global2.AjustarRoCpAltitud(0.0f);
    gEdificio = nullptr;
    Edificio edificio(*e.lector);
    gEdificio = &edificio;
    std::unique_ptr<TablaElementos> tabla(
        TablaElementos::CrearTablaDelCalculo(clima, CarpetaTemporal("componentes_tabla") + "caja.tbl1"));
    gTablaElementos = tabla.get();
    e.excitacion->CalcularExcitaciones(true);

    const ValoresPorDefecto& d = *e.defectos;
    const double he = d.HCEXT + d.HREXT, hi = d.HCINT + d.HRINT;
    std::vector<double> areas, conduccion;  // per surface: A and A/(1/he + R)
    const std::vector<float> tref(8760, 20.0f);
    for (Elemento* el : edificio.elementos) {
        if (!el || el->numeroLados < 2 || el->Codigo(0) < 0 || el->areas.empty()) continue;
        const double a = el->areas[0];
        const SeriesExcitacion* s = e.excitacion->Cache(el->Codigo(0));
        if (auto* v = dynamic_cast<Ventana*>(el)) {
            // The window's own hourly response fills its transmitted series.
            float ua1 = 0.0f, ua2 = 0.0f;
            std::vector<float> t = tref;
            v->RespuestaHoraria(el->Codigo(1), &ua1, &ua2, t.data(), 0);
            if (s) c.incidenteVentanas += a * SumaKwh(s->total);
            c.transmitidaVentanas += a * (SumaKwh(v->SerieDirecta()) + SumaKwh(v->SerieDifusa()));
        } else if (s) {
            float inclinacion = 0.0f, azimut = 0.0f;
            el->Orientacion(inclinacion, azimut);
            const int cara = Cara(inclinacion, azimut);
            if (cara >= 0) c.incidente[cara] = SumaKwh(s->total);
        }
        float ua = 0.0f;
        el->TransmitanciaArea(&ua, static_cast<float>(he), static_cast<float>(hi));
        c.sumaUA += ua;
        const double r = a / ua - 1.0 / he - 1.0 / hi;  // the element's own resistance
        areas.push_back(a);
        conduccion.push_back(a / (1.0 / he + r));
    }

    // Surface network at 1 K between the air (1) and the outdoors (0): per
    // surface i, HCINT A_i (1 - T_i) + HRINT A_i Σ_j F_ij (T_j - T_i) =
    // U''A_i T_i, with F_ij = A_j / Σ_(k≠i) A_k.
    const size_t n = areas.size();
    double total = 0.0;
    for (double a : areas) total += a;
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
    std::vector<double> b(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        m[i][i] = d.HCINT * areas[i] + d.HRINT * areas[i] + conduccion[i];
        for (size_t j = 0; j < n; ++j)
            if (j != i) m[i][j] = -d.HRINT * areas[i] * areas[j] / (total - areas[i]);
        b[i] = d.HCINT * areas[i];
    }
    const std::vector<double> t = Resolver(m, b);
    for (size_t i = 0; i < n; ++i) c.red += d.HCINT * areas[i] * (1.0 - t[i]);

    gTablaElementos = nullptr;
    gEdificio = nullptr;
    gListaSchedule = nullptr;
    return c;
}
