// Test and benchmark helper: the conduction transfer functions of a layered
// wall, built the way a layered wall builds them from its modal
// finite-difference model (unit-pulse responses, common ratios from the
// eigenvalues, one fit per series). Layer values are per layer, outside
// first; a resistance-only layer has espesor = k = densidad = cp = 0 and
// its resistance in resistencia.
#pragma once

#include <cmath>
#include <vector>

#include "FiniteDifferences.h"
#include "FuncTran.h"

struct CapaPrueba {
    float espesor;      // m
    float k;            // W/mK
    float densidad;     // kg/m³
    float cp;           // J/kgK
    float resistencia;  // m²K/W, resistance-only layers
};

struct CtfPrueba {
    float U = 0;  // surface-to-surface conductance, W/m²K
    int n = 0;    // term count
    std::vector<float> X, Y, Z, Q;
    std::vector<float> razones;
    std::vector<float> autovalores;
};

// Surface-to-surface conductance: 1 / sum(d/k, or R for a resistance layer).
inline float ConductanciaCapas(const std::vector<CapaPrueba>& capas) {
    float r = 0;
    for (const auto& c : capas) r += c.k > 0 ? c.espesor / c.k : c.resistencia;
    return 1.0f / r;
}

// The true numerator sum of a series stored with the alternating sign (X, Z):
// the first term as it is, every later one with its sign turned back.
inline double SumaAlternante(const std::vector<float>& s) {
    double suma = s.empty() ? 0.0 : s[0];
    for (size_t k = 1; k < s.size(); ++k) suma -= s[k];
    return suma;
}

inline double Suma(const std::vector<float>& s) {
    double suma = 0.0;
    for (float v : s) suma += v;
    return suma;
}

inline CtfPrueba CalcularCtf(const std::vector<CapaPrueba>& capas, float paso = 3600.0f, int pasos = 10000,
                             float eigenratio = 50.0f, int minNum = 2) {
    CtfPrueba ctf;
    ctf.U = ConductanciaCapas(capas);

    // Resistance layers enter the model as 1 cm of a light, fast material.
    std::vector<float> d, k, rho, cp;
    for (auto c : capas) {
        if (c.resistencia > 0) {
            if (c.espesor < 0.0001f) c.espesor = 0.01f;
            c.k = c.k + c.espesor / c.resistencia;
            if (c.densidad * c.cp == 0) {
                c.densidad = 1.0f;
                c.cp = 1000.0f;
            }
        }
        d.push_back(c.espesor);
        k.push_back(c.k);
        rho.push_back(c.densidad);
        cp.push_back(c.cp);
    }
    FiniteDifferences fd("THERMAL", "constant", static_cast<int32_t>(capas.size()), k.data(), rho.data(), cp.data(),
                         d.data(), 0.0f, paso);

    const size_t M = static_cast<size_t>(pasos);
    std::vector<float> pulso(M, 0.0f), cero(M, 0.0f);
    pulso[0] = 1.0f;
    std::vector<float> s11(M), s12(M), s21(M), s22(M);
    fd.UnitResponses(s11.data(), s12.data(), pulso.data(), cero.data(), static_cast<float>(pasos));
    fd.UnitResponses(s21.data(), s22.data(), cero.data(), pulso.data(), static_cast<float>(pasos));

    const double r1 = std::fabs((Suma(s11) + Suma(s12)) / Suma(s11));
    const double r2 = std::fabs((Suma(s22) + Suma(s21)) / Suma(s22));
    const std::vector<float>& cruzada = r2 < r1 ? s21 : s12;

    std::vector<float> lambda(static_cast<size_t>(fd.NodeCount()));
    int32_t m = 0;
    fd.Eigenvalues(lambda.data(), &m);
    ctf.autovalores = lambda;
    std::vector<float> razones;
    for (int32_t j = 0; j < m; ++j) {
        const float l = lambda[static_cast<size_t>(m - 1 - j)];
        if (std::fabs(l) > std::fabs(lambda[static_cast<size_t>(m - 1)]) * eigenratio) break;
        razones.push_back(std::exp(l * paso));
    }
    for (size_t j = 1; j < razones.size();) {
        if (razones[j] < 0.001f || std::fabs(razones[j] - razones[j - 1]) < 0.001f)
            razones.erase(razones.begin() + static_cast<long>(j));
        else
            ++j;
    }
    ctf.razones = razones;

    FuncTran ft(pasos, 1, 1);
    std::vector<float> tmp(M);
    int32_t cuenta = 0;
    const int32_t nr = static_cast<int32_t>(razones.size());
    ft.AjustarConRazones(minNum, pasos, s11.data(), nr, razones.data(), ctf.U, 1);
    ft.Numerador(&cuenta, tmp.data());
    ctf.X.assign(tmp.begin(), tmp.begin() + cuenta);
    ft.Denominador(&cuenta, tmp.data());
    ctf.Q.assign(tmp.begin(), tmp.begin() + cuenta);
    ft.AjustarConRazones(minNum, pasos, s22.data(), nr, razones.data(), ctf.U, 1);
    ft.Numerador(&cuenta, tmp.data());
    ctf.Z.assign(tmp.begin(), tmp.begin() + cuenta);
    ft.AjustarConRazones(minNum, pasos, cruzada.data(), nr, razones.data(), ctf.U, 0);
    ft.Numerador(&cuenta, tmp.data());
    ctf.Y.assign(tmp.begin(), tmp.begin() + cuenta);

    ctf.n = static_cast<int>(std::max(std::max(ctf.X.size(), ctf.Y.size()), std::max(ctf.Z.size(), ctf.Q.size())));
    for (auto* s : {&ctf.X, &ctf.Y, &ctf.Z, &ctf.Q}) s->resize(static_cast<size_t>(ctf.n), 0.0f);
    return ctf;
}
