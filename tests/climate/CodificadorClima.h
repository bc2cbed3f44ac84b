// Test encoder of packed binary weather files: the tests write their own
// files, since no packed file is shipped. It is the inverse of the decoder's
// layout: 24 little-endian records of 6208 bytes, a 60-byte header, 16 day
// slots x 24 hours x 4 packed words, a closing length marker.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClimaTexto.h"
#include "CorrienteAire.h"

namespace codificador {

// Packed integers P1 ... P14 of one hour.
struct Enteros {
    int32_t presion = 165;  // P1: (inHg - 15) / 0.1
    int32_t humeda = 149;   // P2: °F + 99
    int32_t seca = 159;     // P3: °F + 99
    int32_t global = 0;     // P4: Btu/h·ft²
    int32_t normal = 0;     // P5: Btu/h·ft²
    int32_t nubes = 0;      // P6
    int32_t nieve = 0;      // P7
    int32_t lluvia = 0;     // P8
    int32_t sector = 0;     // P9
    int32_t humedad = 0;    // P10
    int32_t densidad = 0;   // P11
    int32_t entalpia = 0;   // P12
    int32_t tipoNube = 0;   // P13
    int32_t viento = 0;     // P14: knots
};

inline std::array<int32_t, 4> Empaquetar(const Enteros& p) {
    return {p.presion * 65536 + p.humeda * 256 + p.seca,
            p.global * 1048576 + p.normal * 1024 + p.nubes * 64 + p.nieve * 32 + p.lluvia * 16 + p.sector,
            p.humedad * 128 + p.densidad, p.entalpia * 2048 + p.tipoNube * 128 + p.viento};
}

// Hour a (0-8759) of a text weather year in packed integers, each field at
// its own resolution: dry and wet bulb (that of the hour's humidity) in whole
// °F, the site's standard pressure in tenths of inHg, the direct normal
// (the beam on the horizontal brought back through the file's zenith, none
// from 83 degrees down) and the global in whole Btu/h·ft², the wind in whole
// knots and its direction in 16 sectors.
inline Enteros EnterosDeClimaTexto(const ClimaHorario& t, int a) {
    const size_t i = static_cast<size_t>(a);
    const float presion = PresionAtmosfericaEstandar(t.altitud);
    CorrienteAire aire;
    Enteros e;
    const float tf = t.temperaturaSeca[i] * 9.0f / 5.0f + 32.0f;
    const float th = aire.TemperaturaHumeda(t.temperaturaSeca[i], t.humedad[i], presion) * 9.0f / 5.0f + 32.0f;
    e.seca = static_cast<int>(std::lround(tf)) + 99;
    e.humeda = static_cast<int>(std::lround(th)) + 99;
    e.presion = static_cast<int>(std::lround((presion / 3386.38815789 - 15.0) / 0.1));
    const double btu = 334.450944 / 1055.05585262;
    const double cz = std::cos(t.cenitSolar[i] * M_PI / 180.0);
    const double normal = t.cenitSolar[i] < 83.0f && t.directaHorizontal[i] > 0.0f ? t.directaHorizontal[i] / cz : 0.0;
    e.normal = static_cast<int>(std::lround(normal * btu));
    e.global = static_cast<int>(std::lround((t.directaHorizontal[i] + t.difusaHorizontal[i]) * btu));
    e.viento = static_cast<int>(std::lround(t.velocidadViento[i] / 0.51444));
    e.sector = static_cast<int>(std::lround(t.direccionViento[i] / 22.5)) % 16;
    return e;
}

inline void Poner(std::vector<unsigned char>& b, size_t i, int32_t v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k) b[i + static_cast<size_t>(k)] = static_cast<unsigned char>(u >> (8 * k));
}
inline void PonerReal(std::vector<unsigned char>& b, size_t i, float v) {
    int32_t e;
    std::memcpy(&e, &v, 4);
    Poner(b, i, e);
}

// The bytes of a whole year; horaAno(a, mes, dia, hora) gives the integers
// of hour of the year a. longitudOeste is west positive, as the files count
// it.
inline std::vector<unsigned char> Ano(float latitud, float longitudOeste, int32_t zona,
                                      const std::function<Enteros(int, int, int, int)>& horaAno) {
    const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<unsigned char> b(24 * 6208, 0);
    for (int r = 0; r < 24; ++r) {
        const size_t o = static_cast<size_t>(r) * 6208;
        Poner(b, o, 6200);
        std::memcpy(&b[o + 4], "ESTACION DE PRUEBA  ", 20);
        Poner(b, o + 24, 1999);
        PonerReal(b, o + 28, latitud);
        PonerReal(b, o + 32, longitudOeste);
        Poner(b, o + 36, zona);
        Poner(b, o + 40, r + 1);
        Poner(b, o + 44, r % 2 == 0 ? 16 : dias[r / 2] - 16);
        Poner(b, o + 6204, 6200);
    }
    int a = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= dias[m - 1]; ++d)
            for (int h = 1; h <= 24; ++h, ++a) {
                const size_t o = static_cast<size_t>(2 * (m - 1) + (d - 1) / 16) * 6208 + 60 +
                                 384 * static_cast<size_t>((d - 1) % 16) + 16 * static_cast<size_t>(h - 1);
                const std::array<int32_t, 4> w = Empaquetar(horaAno(a, m, d, h));
                for (size_t k = 0; k < 4; ++k) Poner(b, o + 4 * k, w[k]);
            }
    return b;
}

// Writes a whole year (see Ano); bytes > 0 cuts the file to that size.
inline std::string Escribir(const std::string& ruta, float latitud, float longitudOeste, int32_t zona,
                            const std::function<Enteros(int, int, int, int)>& horaAno, size_t bytes = 0) {
    std::vector<unsigned char> b = Ano(latitud, longitudOeste, zona, horaAno);
    if (bytes > 0) b.resize(bytes);
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    return ruta;
}

}  // namespace codificador
