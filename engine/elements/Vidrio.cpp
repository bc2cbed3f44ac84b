#include "Vidrio.h"

const float Vidrio::kCosenos[Vidrio::kAngulos] = {1.0f,     0.984808f, 0.939693f, 0.866025f, 0.766044f,
                                                  0.642788f, 0.5f,      0.342020f, 0.173648f, 0.0f};

Vidrio::Vidrio() {
    for (int i = 0; i < kAngulos; ++i) cosenos_[i] = kCosenos[i];
}

Vidrio::~Vidrio() = default;

float Vidrio::AbsortanciaNormal() { return 0.0f; }
float Vidrio::Transmitancia() { return 0.0f; }
float Vidrio::TransmitanciaDifusa() { return 0.0f; }
void Vidrio::PonerAnguloIncidencia(float) {}
float Vidrio::ValorU() { return 0.0f; }
float Vidrio::CoeficienteSombra() { return 0.0f; }
float Vidrio::CoeficienteSombraVerano() { return 0.0f; }
void Vidrio::PonerCoeficientesPelicula(float, float, float, float) {}
void Vidrio::RepartoSolar(int, float, float, float, float, float&, float&, float&, float&, float&, float&, float) {}
void Vidrio::BalanceHorario(int, float, float, float, float, float, float, float, float, float&, float*, float&,
                            float&, float&, float*, float&, float&) {}
void Vidrio::TemperaturasVidrio(float, float, float, float, float, float, float, float, float&, float&) {}

void Vidrio::AjustarAngular(int n, const float* x, const float* y, float& a, float& b) {
    // With g = x (1 - x)², h = 2 + x and r = y - x (2 - x) the model reads
    // r = a g + b g h: a linear least-squares problem in a and b.
    double sgr = 0.0, sgg = 0.0, sggh = 0.0, sgrh = 0.0, sgghh = 0.0;
    for (int i = 0; i < n; ++i) {
        const double xi = x[i];
        const double g = xi * (1.0 - xi) * (1.0 - xi);
        const double h = 2.0 + xi;
        const double r = y[i] - xi * (2.0 - xi);
        sgr += g * r;
        sgg += g * g;
        sggh += g * g * h;
        sgrh += g * r * h;
        sgghh += g * g * h * h;
    }
    const double det = sgg * sgghh - sggh * sggh;
    a = static_cast<float>((sgr * sgghh - sggh * sgrh) / det);
    b = static_cast<float>((sgg * sgrh - sgr * sggh) / det);
}

float Vidrio::EvaluarAngular(float x, float a, float b) {
    const double xd = x;
    const double f = ((1.0 - xd) * (1.0 - xd) * (a + (2.0 + xd) * b) + (2.0 - xd)) * xd;
    return f > 1.0 ? 1.0f : static_cast<float>(f);
}

float Vidrio::InterpolarAngulo(float x, int cual) const {
    const float* y = cual == 0 ? ratiosAbsortancia_ : ratiosTransmitancia_;
    if (x > 1.0f) x = 1.0f;
    if (x < 0.0f) x = 0.0f;
    int i = 1;
    while (i < kAngulos - 1 && cosenos_[i] > x) ++i;
    return y[i - 1] + (y[i] - y[i - 1]) * (x - cosenos_[i - 1]) / (cosenos_[i] - cosenos_[i - 1]);
}
