#include "Condensacion.h"

#include <cmath>

namespace condensacion {

const int kDiasMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// A relative humidity below 1 is a fraction.
float Porcentaje(float hr) { return hr < 1.0f ? hr * 100.0f : hr; }

// Diffusion flow density per unit of permeability between two planes, Pa/m.
// Planes with no vapour resistance between them form one plane, across which
// no separate flow is counted (rather than a division by zero).
double Gradiente(double dp, double dsd) { return dsd > 0.0 ? dp / dsd : 0.0; }

}  // namespace

int32_t Subcapas(float resistencia) {
    double n = std::ceil(static_cast<double>(resistencia) / 25.0);
    return n < 1.0 ? 1 : static_cast<int32_t>(n);
}

void CondensacionMes(const std::vector<CapaVapor>& capas, const std::vector<int32_t>& subcapas,
                     const std::vector<float>& sd, float rse, float rsi, float te, float ti, float hre,
                     float hri, const std::vector<uint8_t>& algunMes, Psicrometria& psicro, PerfilMes& perfil) {
    const size_t n = sd.size() - 1;  // N
    perfil.temperatura.assign(n + 1, 0.0f);
    perfil.pv.assign(n + 1, 0.0f);
    perfil.psat.assign(n + 1, 0.0f);
    perfil.p.assign(n + 1, 0.0f);
    perfil.condensa.assign(n + 1, 0);

    // Temperatures: the steady drop from te to ti shared in proportion to the
    // resistances; interface j lies after the outside film and j sub-layers.
    double rTot = static_cast<double>(rse) + static_cast<double>(rsi);
    for (const CapaVapor& c : capas) rTot += c.resistencia;
    const double salto = static_cast<double>(ti) - static_cast<double>(te);
    double t = te + (rTot > 0.0 ? salto * rse / rTot : 0.0);
    size_t j = 0;
    perfil.temperatura[j] = static_cast<float>(t);
    for (size_t i = 0; i < capas.size(); ++i) {
        const double r = static_cast<double>(capas[i].resistencia) / subcapas[i];
        for (int32_t s = 0; s < subcapas[i]; ++s) {
            t += rTot > 0.0 ? salto * r / rTot : 0.0;
            perfil.temperatura[++j] = static_cast<float>(t);
        }
    }

    // Vapour pressures of the two airs, and between them a straight line in
    // the equivalent air-layer thickness.
    const float pv0 = psicro.PresionVapor(te, Porcentaje(hre));
    const float pvN = psicro.PresionVapor(ti, Porcentaje(hri));
    const double sdTot = sd[n];
    perfil.pv[0] = pv0;
    for (size_t k = 1; k < n; ++k)
        perfil.pv[k] = perfil.pv[k - 1] +
                       static_cast<float>(Gradiente(static_cast<double>(pvN) - pv0, sdTot) * (sd[k] - sd[k - 1]));
    perfil.pv[n] = pvN;

    for (size_t k = 0; k <= n; ++k) {
        perfil.psat[k] = psicro.PresionSaturacion(perfil.temperatura[k]);
        if (perfil.pv[k] > perfil.psat[k]) {
            perfil.condensa[k] = 1;
            perfil.p[k] = perfil.psat[k];
        } else {
            perfil.condensa[k] = 0;
            perfil.p[k] = algunMes[k] ? perfil.psat[k] : perfil.pv[k];
        }
    }
}

ResultadoGlaser Glaser(const std::vector<CapaVapor>& capas, float rse, float rsi, const ClimaMensual& clima,
                       Psicrometria& psicro) {
    ResultadoGlaser res;
    const size_t nCapas = capas.size();
    res.subcapas.resize(nCapas);
    res.interfazExterior.resize(nCapas);
    int32_t total = 0;
    for (size_t i = 0; i < nCapas; ++i) {
        res.subcapas[i] = Subcapas(capas[i].resistencia);
        res.interfazExterior[i] = total;
        total += res.subcapas[i];
    }
    const size_t n = static_cast<size_t>(total);
    res.numeroInterfaces = total;
    res.sd.assign(n + 1, 0.0f);
    {
        size_t j = 0;
        double acumulado = 0.0;
        for (size_t i = 0; i < nCapas; ++i)
            for (int32_t s = 0; s < res.subcapas[i]; ++s) {
                acumulado += static_cast<double>(capas[i].sd) / res.subcapas[i];
                res.sd[++j] = static_cast<float>(acumulado);
            }
    }
    res.algunMes.assign(n + 1, 0);
    res.gInterfaz.assign(n + 1, std::array<float, 12>{});
    res.gCapa.assign(nCapas, std::array<float, 12>{});
    if (n == 0) return res;

    // 1. Monthly profiles, January to December; an interface flagged in a
    //    month stays at saturation in the months that follow.
    for (int m = 0; m < 12; ++m) {
        CondensacionMes(capas, res.subcapas, res.sd, rse, rsi, clima.te[m], clima.ti[m], clima.hre[m], clima.hri[m],
                        res.algunMes, psicro, res.meses[m]);
        for (size_t k = 0; k <= n; ++k)
            if (res.meses[m].condensa[k]) res.algunMes[k] = 1;
    }

    // 2. Balance of every flagged inner interface against its nearest
    //    condensing neighbours; interfaces that only dry are released and the
    //    balance is made again until it settles.
    auto marcada = [&](int m, size_t k) {
        const int anterior = (m + 11) % 12;
        return res.meses[m].condensa[k] || res.meses[anterior].condensa[k];
    };
    const double segundosDia = 24.0 * 3600.0;
    for (;;) {
        for (size_t k = 0; k <= n; ++k) res.gInterfaz[k].fill(0.0f);
        for (int m = 0; m < 12; ++m) {
            const std::vector<float>& p = res.meses[m].p;
            for (size_t j = 1; j < n; ++j) {
                if (!res.algunMes[j]) continue;
                size_t i0 = 0;
                for (size_t k = j - 1; k >= 1; --k)
                    if (marcada(m, k)) {
                        i0 = k;
                        break;
                    }
                size_t i1 = n;
                for (size_t k = j + 1; k < n; ++k)
                    if (marcada(m, k)) {
                        i1 = k;
                        break;
                    }
                const double entra = Gradiente(static_cast<double>(p[i1]) - p[j], static_cast<double>(res.sd[i1]) - res.sd[j]);
                const double sale = Gradiente(static_cast<double>(p[j]) - p[i0], static_cast<double>(res.sd[j]) - res.sd[i0]);
                res.gInterfaz[j][m] = static_cast<float>((entra - sale) * kDiasMes[m] * kPermeabilidadAire * segundosDia);
            }
        }
        bool cambio = false;
        for (size_t j = 1; j < n; ++j) {
            if (!res.algunMes[j]) continue;
            double positivo = 0.0;
            for (int m = 0; m < 12; ++m)
                if (res.gInterfaz[j][m] > 0.0f) positivo += res.gInterfaz[j][m];
            if (positivo <= 0.0) {
                res.algunMes[j] = 0;
                for (int m = 0; m < 12; ++m) res.meses[m].condensa[j] = 0;
                cambio = true;
            }
        }
        if (!cambio) break;
    }

    // 3. Monthly totals per layer: the first layer from interface 1 to its
    //    inner boundary, a middle layer from boundary to boundary, the last
    //    layer up to interface N - 1.
    for (size_t i = 0; i < nCapas; ++i) {
        const size_t desde = i == 0 ? 1 : static_cast<size_t>(res.interfazExterior[i]);
        const size_t hasta = i + 1 == nCapas ? n - 1 : static_cast<size_t>(res.interfazExterior[i] + res.subcapas[i]);
        for (int m = 0; m < 12; ++m) {
            double suma = 0.0;
            for (size_t j = desde; j <= hasta && j < n; ++j)
                if (res.algunMes[j]) suma += res.gInterfaz[j][m];
            res.gCapa[i][m] = static_cast<float>(suma);
        }
    }

    // 4. Verdict: water that a layer does not give back over the year, or any
    //    seasonal condensation inside an insulating layer, unless the layer
    //    lies behind an outside vapour resistance of 100 m or more.
    for (size_t i = 0; i < nCapas && !res.condensa; ++i) {
        if (res.sd[static_cast<size_t>(res.interfazExterior[i])] >= 100.0f) continue;
        double anual = 0.0, positivo = 0.0;
        for (int m = 0; m < 12; ++m) {
            anual += res.gCapa[i][m];
            if (res.gCapa[i][m] > 0.0f) positivo += res.gCapa[i][m];
        }
        const float k = capas[i].conductividad;
        if (anual > 0.0 || (positivo > 0.0 && k > 0.0f && k < 0.1f)) res.condensa = true;
    }
    return res;
}

}  // namespace condensacion
