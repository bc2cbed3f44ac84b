// How every method starts a run: from the state the run reaches when it is
// preceded by itself. Before its hour 0 each loop and each periodic response
// steps the run's own hours once, in order (a year's run: the whole year), so
// that 1 January follows on from 31 December of the same weather, as it would
// in a year preceded by itself. The slow models start that pass at the run's
// mean conditions; the zones' air and their histories, and every model, then
// start the run where the pass left them. What the pass computes is
// overwritten when the run reaches those hours. A run shorter than two months
// repeats itself for two months.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace arranque_anual {

// The least warm-up, in hours: 61 days. A whole year leaves every mode
// shorter than the year at its periodic state, and the modes of years close
// to it; two months of a year's end, started at the mean, leave the modes of
// weeks to months off by the season they warm up in (a 6 m brick wall's
// heating 1 % short).
inline constexpr int32_t kHorasMinimas = 61 * 24;

// The tests fix the warm-up's length (-1: the rule above) to compare a run
// with its continuation, or with no warm-up at all.
inline int32_t& HorasPreviasFijadas() {
    static int32_t horas = -1;
    return horas;
}

// Hours a run of `horas` hours steps before its hour 0: none for a run
// shorter than a day (no day to follow on from).
inline int32_t HorasPrevias(int32_t horas) {
    if (horas < 24) return 0;
    return HorasPreviasFijadas() >= 0 ? HorasPreviasFijadas() : std::max(horas, kHorasMinimas);
}

// The run hour that warm-up step `paso` (0 .. HorasPrevias - 1) stands for:
// the run's own hours, wrapped round a run shorter than the warm-up.
inline int32_t HoraPrevia(int32_t paso, int32_t horas) {
    const int64_t h = (static_cast<int64_t>(horas) - HorasPrevias(horas) + paso) % horas;
    return static_cast<int32_t>(h < 0 ? h + horas : h);
}

// The run hour of the calculation's step `s` (0: the warm-up's first):
// HoraPrevia over the `previas` hours before hour 0, the run's own after.
inline int32_t HoraDelPaso(int32_t s, int32_t previas, int32_t horas) {
    return s < previas ? HoraPrevia(s, horas) : s - previas;
}

// The `n` values of `x` (at least the run's `horas`) preceded by those of the
// `previas` hours stepped before hour 0 (HoraPrevia), as the series a
// periodic calculation runs over.
inline std::vector<float> ConHorasPrevias(const float* x, size_t n, int32_t horas, int32_t previas) {
    std::vector<float> r(static_cast<size_t>(previas) + n);
    for (int32_t p = 0; p < previas; ++p) r[static_cast<size_t>(p)] = x[HoraPrevia(p, horas)];
    std::copy(x, x + n, r.begin() + previas);
    return r;
}

}  // namespace arranque_anual
