/*
 * Solves the heat balance at the two faces of a layered element and turns its conduction gains
 * into zone loads. The surface methods each fetch fresh terms from TerminosHistoriaInversa and
 * solve the same pair of linear equations, either whole or with one face eliminated. The weighting
 * methods read the gain series and overwrite the load series, which CargaTotalHoraria then adds
 * up, so weighting has to come first. The finite-difference queries pass straight through to the
 * thermal model when one exists.
 */
#include "ElementoCapas.h"

#include <algorithm>
#include <utility>

#include "FiniteDifferences.h"
#include "FuncTran.h"

ElementoCapas::ElementoCapas() = default;
// Defined here, not in the header, because unique_ptr needs the complete FiniteDifferences type to
// destroy the models.
ElementoCapas::~ElementoCapas() = default;

// Earlier coefficients are discarded, not kept, and m must not be negative, since it is converted
// to an unsigned size. The vector length is room only; nTerminos_ tells how many terms count.
void ElementoCapas::ReservarSeries(int32_t m) {
    const size_t n = static_cast<size_t>(m);
    X_.assign(n, 0.0f);
    Y_.assign(n, 0.0f);
    Z_.assign(n, 0.0f);
    Q_.assign(n, 0.0f);
    nTerminos_ = 0;
}

void ElementoCapas::FlujoPuentesPulso(int32_t n, int32_t codigo, float* solar1, float* solar2, float* cero,
                                      float* hc1, float* hr1, float* hc2, float* hr2, float* flujo1,
                                      float* flujo2) const {
    ConjuntoExcitacion a, b;
    a.directa = solar1;
    b.directa = solar2;
    // Only the solar series change places, and only when the zone is on side 1 alone. With both
    // codes equal to codigo they stay put; the films keep their order in either case.
    if (codigos[1] == codigo && codigos[0] != codigo) std::swap(a.directa, b.directa);
    // One zero series serves every remaining input, so the solar pulse is the only excitation.
    for (ConjuntoExcitacion* s : {&a, &b}) s->difusa = s->angulo = s->aire = s->radiante = cero;
    a.hc = hc1;
    a.hr = hr1;
    b.hc = hc2;
    b.hr = hr2;
    if (codigos[0] == codigo || codigos[1] == codigo) FlujoTerminosAdicionales(n, codigo, a, b, flujo1, flujo2);
}

// ------------------------------------------------------------------ weighting

void ElementoCapas::Ponderar(int32_t n, int32_t na, const float* a, int32_t nb, const float* b,
                             const float* const* bHorario, float w, uint8_t periodico) {
    const int32_t horas = std::min<int32_t>(n, static_cast<int32_t>(gananciaConduccion.size()));
    if (horas <= 0) return;
    struct Par {
        std::vector<float>* ganancia;
        std::vector<float>* carga;
    };
    // The two gain/load pairs are handled independently: a pair with a series shorter than the
    // hours run is skipped and its load stays as it was.
    for (Par p : {Par{&gananciaConduccion, &cargaConduccion}, Par{&gananciaAdicional, &cargaAdicional}}) {
        if (p.ganancia->size() < static_cast<size_t>(horas) || p.carga->size() < static_cast<size_t>(horas)) continue;
        if (bHorario != nullptr)
            FuncTran::RespuestaPeriodicaHoraria(nb, bHorario, na, a, horas, p.ganancia->data(), p.carga->data(),
                                                periodico);
        else
            FuncTran::RespuestaPeriodica(nb, b, na, a, horas, p.ganancia->data(), p.carga->data(), periodico,
                                         colaPonderacion);
        // The convective share reaches the zone in the same hour, the rest
        // through the weighting factors.
        for (int32_t h = 0; h < horas; ++h) {
            // c holds the weighted response at this point, so the blend must follow the call
            // above. With w = 0.3, a response of 50 and a gain of 100 give 0.7 * 50 + 0.3 * 100 =
            // 65.
            float& c = (*p.carga)[static_cast<size_t>(h)];
            c = (1.0f - w) * c + w * (*p.ganancia)[static_cast<size_t>(h)];
        }
    }
}

void ElementoCapas::PonderarGanancias(int32_t n, int32_t na, float* a, int32_t nb, float* b, float c1, int32_t,
                                      float*, int32_t, float*, float, float, uint8_t periodico, int32_t) {
    // Only the first factor set and c1, used as the convective share, take part; the second set,
    // c2, k and the zone are ignored.
    Ponderar(n, na, a, nb, b, nullptr, c1, periodico);
}

void ElementoCapas::PonderarGananciasHorario(int32_t n, int32_t na, float* a, int32_t nb, float** b, float c1,
                                             int32_t, float*, int32_t, float**, float, float, uint8_t periodico,
                                             int32_t) {
    // The null b goes with a non-null bHorario, which is what selects the hourly response in
    // Ponderar.
    Ponderar(n, na, a, nb, nullptr, b, c1, periodico);
}

// Hours beyond the end of a load series count as 0, so all n outputs are written.
void ElementoCapas::CargaTotalHoraria(int32_t, float* salida, int32_t n) {
    for (int32_t h = 0; h < n; ++h) {
        const size_t i = static_cast<size_t>(h);
        salida[h] = (i < cargaConduccion.size() ? cargaConduccion[i] : 0.0f) +
                    (i < cargaAdicional.size() ? cargaAdicional[i] : 0.0f);
    }
}

// ------------------------------------------------------------------ surface balances

float ElementoCapas::CoeficienteSuperficieInterior(float hc1, float hr1, float hc2, float hr2) {
    // Face 1 is eliminated from the pair of balances, leaving the factor that multiplies the face
    // 2 temperature. With film sums 10 and 8, x0 = z0 = -2 and y0 = 2, it is 8 - 4 / 12 + 2 =
    // 9.67.
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    return (hc2 + hr2) - y0 * y0 / ((hc1 + hr1) - x0) - z0;
}

float ElementoCapas::TerminoIndependienteSuperficie(int32_t, int32_t, float, float p4, float p5, float, float p7,
                                                    float p8, float p9, float p10, float p11, float p12, float,
                                                    float p14, float, float p16, float, uint8_t) {
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    const float sa = (p4 + p5) * AbsortanciaCara(0) + p10 * p8 + p9 * p7 + ha;
    // Right-hand side matching CoeficienteSuperficieInterior: the sources of face 1 arrive scaled
    // by y0 over that face's own coefficient. The product p17 * p15, which
    // TemperaturaSuperficieInterior includes, is left out here.
    return sa * y0 / ((p9 + p10) - x0) + p16 * p14 + (p11 + p12) * AbsortanciaCara(1) + hb;
}

float ElementoCapas::TemperaturaSuperficieInterior(int32_t, int32_t, float, float p4, float p5, float, float p7,
                                                   float p8, float p9, float p10, float p11, float p12, float,
                                                   float p14, float p15, float p16, float p17, uint8_t) {
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    const float sa = (p4 + p5) * AbsortanciaCara(0) + p10 * p8 + p9 * p7 + ha;
    const float sb = (p11 + p12) * AbsortanciaCara(1) + p17 * p15 + p16 * p14 + hb;
    const float dd = (p16 + p17) - z0;
    // Here the second face is the one eliminated, so the result is the temperature of the face
    // whose sources are in sa. dd must not be 0.
    return (sb * y0 / dd + sa) / ((p9 + p10) - y0 * y0 / dd - x0);
}

void ElementoCapas::TemperaturasSuperficiales(float, float hc1, float hr1, float a1, float hc2, float hr2, float a2,
                                              float aire1, float radiante1, float solar1a, float solar1b, float,
                                              float aire2, float radiante2, float solar2a, float solar2b, float,
                                              float* t1, float* t2) {
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    // The balances are written as f1 * t1 + y0 * t2 = g1 and y0 * t1 + f2 * t2 = g2, hence the
    // negative signs of the films and sources, and are solved by Cramer's rule.
    const float f1 = x0 - hc1 - hr1;
    const float f2 = z0 - hc2 - hr2;
    const float det = f1 * f2 - y0 * y0;
    // A singular system leaves *t1 and *t2 untouched, so the caller's previous values remain.
    if (det == 0.0f) return;
    const float g1 = -ha - hc1 * aire1 - hr1 * radiante1 - (solar1a + solar1b) * a1;
    const float g2 = -hb - hc2 * aire2 - hr2 * radiante2 - (solar2a + solar2b) * a2;
    *t1 = (f2 * g1 - y0 * g2) / det;
    *t2 = (f1 * g2 - y0 * g1) / det;
}

// ------------------------------------------------------------------ getters

void ElementoCapas::FactorSolarVerano(float* salida) { *salida = 0.0f; }
void ElementoCapas::FactorSolar(float* salida) { *salida = 0.0f; }
void ElementoCapas::TransmitanciaSolar(float* salida) { *salida = 0.0f; }

// ------------------------------------------------------------------ finite differences

void ElementoCapas::DFCoeficientePropio1(float* salida) {
    // Without a thermal model the output is not written, here and in the five queries below, so
    // the caller's initial value stands.
    if (modeloTermico_) *salida = modeloTermico_->SelfCoefficient1();
}
void ElementoCapas::DFCoeficientePropio2(float* salida) {
    if (modeloTermico_) *salida = modeloTermico_->SelfCoefficient2();
}
void ElementoCapas::DFCoeficienteCruzado(float* salida) {
    if (modeloTermico_) *salida = modeloTermico_->CrossCoefficient();
}
void ElementoCapas::DFTerminoHistoria1(float* salida) {
    if (modeloTermico_) *salida = modeloTermico_->HistoryTerm1();
}
void ElementoCapas::DFTerminoHistoria2(float* salida) {
    if (modeloTermico_) *salida = modeloTermico_->HistoryTerm2();
}
void ElementoCapas::DFNumeroNodos(int32_t* salida) {
    if (modeloTermico_) *salida = modeloTermico_->NodeCount();
}
