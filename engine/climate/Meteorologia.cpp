#include "Meteorologia.h"

#include <cmath>

#include "Global1.h"
#include "Possol.h"

namespace {

bool ConversionActiva() { return gGlobal1 == nullptr || gGlobal1->HorarioVerano(); }

}  // namespace

Meteorologia::Meteorologia(float lat, float lon, float lonRef)
    : latitud(lat), longitud(lon), longitudReferencia(lonRef) {}

double Meteorologia::EcuacionDelTiempo(int32_t n) {
    const double b = (n - 1) * 360.0 / 365.0 * 3.141592654 / 180.0;
    return 229.2 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) - 0.014615 * std::cos(2.0 * b) -
                    0.04089 * std::sin(2.0 * b));
}

float Meteorologia::Correccion(int32_t dia, int32_t mes) const {
    const int32_t n = possol::DiaDelAno(mes, dia);
    return static_cast<float>((longitud - longitudReferencia) / 15.0 + EcuacionDelTiempo(n) / 60.0);
}

float Meteorologia::HoraSolar(int32_t dia, int32_t mes, float hora) const {
    if (!ConversionActiva()) return hora;
    return hora + Correccion(dia, mes);
}

float Meteorologia::HoraOficial(int32_t dia, int32_t mes, float hora) const {
    if (!ConversionActiva()) return hora;
    return hora - Correccion(dia, mes);
}
