#include "Possol.h"

#include <cmath>

#include "Global1.h"

int32_t possol::DiaDelAno(int32_t mes, int32_t dia) {
    if (mes < 1 || mes > 12) Global1::Comprobar(false, "Mes fuera de rango: " + std::to_string(mes));
    return dia + (mes == 1 ? 0 : Global1::kFinMes[mes - 2]);
}

void possol::SalidaPuestaSol(float latitud, int32_t mes, int32_t dia, float& salida, float& puesta) {
    const int32_t n = DiaDelAno(mes, dia);
    // Cooper's declination.
    declinacion = static_cast<float>(23.45 * std::sin((284.0 + n) / 365.0 * 2.0 * pi));
    const double x = -std::tan(latitud * gradosARadianes) * std::tan(declinacion * gradosARadianes);
    if (x <= -1.0) {  // polar day
        salida = -1.0f;
        puesta = 25.0f;
    } else if (x >= 1.0) {  // polar night
        salida = -1.0f;
        puesta = -1.0f;
    } else {
        const double ws = std::acos(x);
        salida = static_cast<float>(12.0 - 12.0 * ws / pi);
        puesta = 24.0f - salida;
    }
}

void possol::DireccionSol(float latitud, int32_t mes, int32_t dia, float hora, float& sur, float& oeste,
                          float& arriba) {
    float salida = 0.0f, puesta = 0.0f;
    SalidaPuestaSol(latitud, mes, dia, salida, puesta);
    if (!(salida * 1.0001f < hora && hora < puesta * 0.99999f)) {
        solArriba = 0;
        sur = oeste = arriba = 0.0f;
        return;
    }
    solArriba = 1;
    const double w = (hora - 12.0) * 15.0 * gradosARadianes;
    const double phi = latitud * gradosARadianes;
    const double d = declinacion * gradosARadianes;
    const double up = std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(w);
    const double west = std::cos(d) * std::sin(w);
    const double resto = 1.0 - west * west - up * up;
    double south = resto > 0.0 ? std::sqrt(resto) : 0.0;
    // The sun is on the polar side of the east-west line when cos w is below
    // tan d / tan phi; the polar side is north in the northern hemisphere and
    // south in the southern one.
    if (std::cos(w) < std::tan(d) / std::tan(phi)) south = -south;
    if (latitud < 0.0f) south = -south;
    sur = static_cast<float>(south);
    oeste = static_cast<float>(west);
    arriba = static_cast<float>(up);
}

void possol::PosicionSol(float latitud, int32_t mes, int32_t dia, float hora, float& acimut, float& altura,
                         float& cenit) {
    float sur = 0.0f, oeste = 0.0f, arriba = 0.0f;
    DireccionSol(latitud, mes, dia, hora, sur, oeste, arriba);
    double up = arriba > 0.9999f ? 0.9999 : arriba;
    const double alfa = std::atan(up / std::sqrt(1.0 - up * up));
    const double f = oeste / std::cos(alfa);
    double gamma;
    if (std::fabs(std::fabs(f) - 1.0) >= 0.001 && std::fabs(f) < 1.0) {
        gamma = std::atan(f / std::sqrt(1.0 - f * f));
    } else {
        // Due east or west (the arc-sine loses its precision there).
        gamma = (hora >= 12.0f ? 90.0 : -90.0) * gradosARadianes;
    }
    if (sur < 0.0f) gamma = gamma >= 0.0 ? pi - gamma : -pi - gamma;
    acimut = static_cast<float>(gamma / gradosARadianes);
    altura = static_cast<float>(alfa / gradosARadianes);
    cenit = 90.0f - altura;
}
