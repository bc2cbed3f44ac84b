#include "GeneradorClima.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "CorrienteAire.h"
#include "Meteorologia.h"
#include "Possol.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kConstanteSolar = 1367.0;  // W/m², World Radiation Centre
constexpr int kDias = 365;
const int kDiasMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Own generator (SplitMix64 + Box-Muller) so that the files do not depend on
// the standard library's distributions.
class Aleatorio {
public:
    explicit Aleatorio(uint64_t semilla) : s_(semilla) {}
    double Uniforme() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return (static_cast<double>(z >> 11) + 0.5) / 9007199254740992.0;
    }
    double Normal() {
        double u1 = Uniforme(), u2 = Uniforme();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
    }

private:
    uint64_t s_;
};

// Daily first-order autoregressive series with unit variance.
std::vector<double> SerieAR1(Aleatorio& r, double phi) {
    std::vector<double> s(kDias);
    double x = r.Normal();
    for (int d = 0; d < kDias; ++d) {
        s[d] = x;
        x = phi * x + std::sqrt(1.0 - phi * phi) * r.Normal();
    }
    return s;
}

int MesDelDia(int d) {
    int m = 0, fin = kDiasMes[0];
    while (d >= fin) fin += kDiasMes[++m];
    return m;
}

int PrimerDia(int m) {
    int d = 0;
    for (int i = 0; i < m; ++i) d += kDiasMes[i];
    return d;
}

// Removes each month's mean from a daily series.
void CentrarPorMes(std::vector<double>& s) {
    for (int m = 0; m < 12; ++m) {
        int d0 = PrimerDia(m);
        double media = 0.0;
        for (int d = d0; d < d0 + kDiasMes[m]; ++d) media += s[d];
        media /= kDiasMes[m];
        for (int d = d0; d < d0 + kDiasMes[m]; ++d) s[d] -= media;
    }
}

// Erbs, Klein and Duffie (1982): diffuse fraction of the hourly global
// radiation from the hourly clearness index.
double FraccionDifusaErbs(double kt) {
    if (kt <= 0.22) return 1.0 - 0.09 * kt;
    if (kt <= 0.80) return 0.9511 - 0.1604 * kt + 4.388 * kt * kt - 16.638 * std::pow(kt, 3) + 12.336 * std::pow(kt, 4);
    return 0.165;
}

// Collares-Pereira and Rabl (1979): ratio of hourly to daily global
// radiation at hour angle w (sunset hour angle ws), radians.
double RazonHorariaCPR(double w, double ws) {
    double a = 0.409 + 0.5016 * std::sin(ws - kPi / 3.0);
    double b = 0.6609 - 0.4767 * std::sin(ws - kPi / 3.0);
    double r = (kPi / 24.0) * (a + b * std::cos(w)) * (std::cos(w) - std::cos(ws)) / (std::sin(ws) - ws * std::cos(ws));
    return std::max(0.0, r);
}

// Bendt, Collares-Pereira and Rabl (1981): upper limit of the daily clearness
// index for a month of mean clearness k.
double ClaridadMaxima(double k) { return 0.6313 + 0.267 * k - 11.9 * std::pow(k - 0.75, 8); }

// Standard atmosphere (ASHRAE Fundamentals): pressure at altitude z, Pa.
double PresionAltitud(double z) { return 101325.0 * std::pow(1.0 - 2.25577e-5 * z, 5.2559); }

// Sky emissivity. Clear sky: Berdahl and Martin (1984), dew point in °C,
// hour of the day, pressure in hPa. Clouds: the correction of Walton (1983)
// with the opaque sky cover in tenths.
double EmisividadCielo(double rocio, double hora, double presionHPa, double nubes) {
    double tdp = rocio / 100.0;
    double claro = 0.711 + 0.56 * tdp + 0.73 * tdp * tdp + 0.013 * std::cos(2.0 * kPi * hora / 24.0) +
                   0.00012 * (presionHPa - 1000.0);
    return std::min(1.0, claro * (1.0 + 0.0224 * nubes - 0.0035 * nubes * nubes + 0.00028 * nubes * nubes * nubes));
}

// Kasten and Czeplak (1980), G/Gclear = 1 - 0.75 (N/8)^3.4, inverted: cloud
// cover in tenths from the ratio of the day's clearness to a clear day's.
double NubosidadDecimos(double razonClaro) {
    double x = std::clamp((1.0 - razonClaro) / 0.75, 0.0, 1.0);
    return 10.0 * std::pow(x, 1.0 / 3.4);
}

// Wind rose of the coast and the littoral plains: the north-east and east
// prevail. Sectors from the north, clockwise, 45 degrees each.
const double kRosa[8] = {0.14, 0.22, 0.20, 0.11, 0.09, 0.12, 0.07, 0.05};

struct Dia {
    double tMax, tMin, rocio, claridad, viento, direccion;
    float salida;  // solar hours
};

}  // namespace

std::string NombreFicheroZona(const Estacion& e) { return "ZONA_" + e.zona + ".MET2"; }

std::vector<Estacion> EstacionesUruguay() {
    // Montevideo-Carrasco typical-year statistics: mean, mean daily maximum
    // and minimum, dew point, wind, global and diffuse on the horizontal.
    const double c[12][7] = {
        {21.6, 25.2, 17.9, 17.5, 6.1, 201.1, 83.4}, {22.0, 26.2, 17.5, 16.3, 4.1, 178.5, 71.5},
        {20.4, 24.9, 15.9, 14.8, 6.3, 161.5, 58.3}, {16.7, 20.8, 13.1, 13.8, 4.4, 108.8, 44.6},
        {13.6, 18.0, 9.2, 9.4, 5.7, 82.1, 34.2},    {10.6, 14.4, 7.0, 8.3, 4.3, 62.9, 28.2},
        {9.9, 14.1, 5.9, 6.7, 5.5, 76.7, 32.5},     {10.7, 16.1, 6.3, 7.4, 5.3, 90.6, 42.7},
        {11.8, 16.5, 7.6, 7.9, 5.0, 127.4, 52.7},   {14.9, 18.9, 11.0, 10.9, 5.0, 166.9, 67.2},
        {17.7, 21.4, 13.2, 12.9, 5.5, 201.0, 77.8}, {20.2, 24.3, 15.7, 15.7, 5.4, 218.9, 88.1},
    };
    Estacion zc{"C", "Zona C - Montevideo-Carrasco", -34.83, -56.00, 32.0, -45.0, 0xC0A57A1ULL, {}};
    for (int m = 0; m < 12; ++m) zc.meses[m] = {c[m][0], c[m][1], c[m][2], c[m][3], c[m][4], c[m][5], c[m][6]};

    // Inland stations: warmer by day, cooler by night (yearbook differences
    // of the mean daily extremes from Carrasco), drier, calmer, sunnier.
    auto interior = [&](const std::string& zona, const std::string& nombre, double lat, double lon, double alt,
                        double dMax, double dMin, double fGlobal, unsigned long long semilla) {
        Estacion e{zona, nombre, lat, lon, alt, -45.0, semilla, {}};
        for (int m = 0; m < 12; ++m) {
            const MesClima& b = zc.meses[m];
            MesClima& r = e.meses[m];
            r.tMax = b.tMax + dMax;
            r.tMin = b.tMin + dMin;
            r.tMedia = b.tMedia + 0.5 * (dMax + dMin);
            r.rocio = b.rocio - 1.0;
            r.viento = b.viento * 0.7;
            r.global = b.global * fGlobal;
            r.difusa = r.global * (b.difusa / b.global);
        }
        return e;
    };
    Estacion za = interior("A", "Zona A - Salto", -31.4, -58.0, 35.0, 3.8, -0.3, 1.08, 0xA5A170ULL);
    Estacion zb = interior("B", "Zona B - Durazno", -33.4, -56.5, 90.0, 2.4, -1.9, 1.04, 0xB0D4A2ULL);
    return {za, zb, zc};
}

std::string GenerarAnoTipico(const Estacion& e) {
    Aleatorio r(e.semilla);
    const float lat = static_cast<float>(e.latitud);
    const double presion = PresionAltitud(e.altitud);
    const Meteorologia reloj(lat, static_cast<float>(e.longitud), static_cast<float>(e.meridiano));

    // Sun at mid-hour of every record (hour h of day d ends at clock h).
    std::vector<float> acimut(kDias * 24), cenit(kDias * 24), extra(kDias * 24);
    std::vector<Dia> dias(kDias);
    for (int d = 0; d < kDias; ++d) {
        const int m = MesDelDia(d), dm = d - PrimerDia(m) + 1;
        possol sol;
        float salida, puesta;
        sol.SalidaPuestaSol(lat, m + 1, dm, salida, puesta);
        dias[d].salida = salida;
        const double distancia = 1.0 + 0.033 * std::cos(2.0 * kPi * (d + 1) / 365.0);
        for (int h = 1; h <= 24; ++h) {
            float a, alt, z;
            sol.PosicionSol(lat, m + 1, dm, reloj.HoraSolar(dm, m + 1, h - 0.5f), a, alt, z);
            const int k = d * 24 + h - 1;
            acimut[k] = a;
            cenit[k] = z;
            extra[k] = static_cast<float>(sol.solArriba ? kConstanteSolar * distancia * std::cos(z * kPi / 180.0) : 0.0);
        }
    }

    // Daily clearness around the month's mean: AR(1) with the lag-one
    // correlation of daily clearness (about 0.3, Graham, Hollands and Unny
    // 1988), bounded as Bendt et al.'s distributions, then rescaled so that
    // the month's global radiation is the station's.
    std::vector<double> zk = SerieAR1(r, 0.3);
    for (int m = 0; m < 12; ++m) {
        const int d0 = PrimerDia(m);
        double h0 = 0.0;
        for (int k = d0 * 24; k < (d0 + kDiasMes[m]) * 24; ++k) h0 += extra[k];
        const double kMedia = e.meses[m].global * 1000.0 / h0;
        const double kMax = ClaridadMaxima(kMedia);
        for (int d = d0; d < d0 + kDiasMes[m]; ++d) dias[d].claridad = kMedia + 0.15 * zk[d];
        for (int it = 0; it < 20; ++it) {
            double suma = 0.0;
            for (int d = d0; d < d0 + kDiasMes[m]; ++d) {
                dias[d].claridad = std::clamp(dias[d].claridad, 0.05, kMax);
                double hd = 0.0;
                for (int h = 0; h < 24; ++h) hd += extra[d * 24 + h];
                suma += dias[d].claridad * hd;
            }
            const double f = e.meses[m].global * 1000.0 / suma;
            for (int d = d0; d < d0 + kDiasMes[m]; ++d) dias[d].claridad *= f;
        }
    }

    // Daily extremes: a common AR(1) anomaly (inter-diurnal variability) and a
    // clear-day widening of the range; each month keeps its mean extremes.
    std::vector<double> za = SerieAR1(r, 0.6), zr = SerieAR1(r, 0.6), zv = SerieAR1(r, 0.5);
    std::vector<double> dMax(kDias), dMin(kDias), dRoc(kDias);
    for (int d = 0; d < kDias; ++d) {
        const int m = MesDelDia(d);
        const int d0 = PrimerDia(m);
        double kMedia = 0.0;
        for (int i = d0; i < d0 + kDiasMes[m]; ++i) kMedia += dias[i].claridad;
        kMedia /= kDiasMes[m];
        const double ancho = 10.0 * (dias[d].claridad - kMedia);
        dMax[d] = 2.0 * za[d] + ancho;
        dMin[d] = 2.0 * za[d] - ancho;
        dRoc[d] = 1.5 * zr[d];
    }
    CentrarPorMes(dMax);
    CentrarPorMes(dMin);
    CentrarPorMes(dRoc);
    for (int d = 0; d < kDias; ++d) {
        const MesClima& mc = e.meses[MesDelDia(d)];
        dias[d].tMax = mc.tMax + dMax[d];
        dias[d].tMin = mc.tMin + dMin[d];
        if (dias[d].tMax - dias[d].tMin < 2.0) {
            const double c = 0.5 * (dias[d].tMax + dias[d].tMin);
            dias[d].tMax = c + 1.0;
            dias[d].tMin = c - 1.0;
        }
        dias[d].rocio = mc.rocio + dRoc[d];
        dias[d].viento = std::exp(0.35 * zv[d] - 0.5 * 0.35 * 0.35);
        double u = r.Uniforme(), acum = 0.0;
        int sector = 7;
        for (int s = 0; s < 8; ++s) {
            acum += kRosa[s];
            if (u <= acum) {
                sector = s;
                break;
            }
        }
        dias[d].direccion = 45.0 * sector;
    }

    // Hourly dry bulb: cosine rise from the minimum at sunrise to the maximum
    // at 14 h solar, cosine fall to the next sunrise (Goudriaan and van Laar
    // 1994), evaluated at the end of each clock hour. The station's monthly
    // mean is not always the mid-point of its mean extremes: a sin² bump on
    // the evening fall (zero at the maximum and at the next minimum) carries
    // the difference, its size interpolated from month to month day by day.
    const double kHoraMaxima = 14.0;
    std::vector<double> ajusteDia(kDias, 0.0);
    auto temperatura = [&](int d, double t) {
        while (t < 0.0) {
            t += 24.0;
            d = (d + kDias - 1) % kDias;
        }
        while (t >= 24.0) {
            t -= 24.0;
            d = (d + 1) % kDias;
        }
        const Dia& hoy = dias[d];
        const double sr = hoy.salida > 0.0f ? hoy.salida : 6.0;
        if (t >= sr && t <= kHoraMaxima)
            return hoy.tMin + (hoy.tMax - hoy.tMin) * 0.5 * (1.0 - std::cos(kPi * (t - sr) / (kHoraMaxima - sr)));
        // Evening fall of day a toward the minimum of day b.
        const int a = t > kHoraMaxima ? d : (d + kDias - 1) % kDias;
        const int b = (a + 1) % kDias;
        const double srb = dias[b].salida > 0.0f ? dias[b].salida : 6.0;
        const double u = (t > kHoraMaxima ? t - kHoraMaxima : t + 24.0 - kHoraMaxima) / (24.0 + srb - kHoraMaxima);
        const double s = std::sin(kPi * u);
        return dias[b].tMin + (dias[a].tMax - dias[b].tMin) * 0.5 * (1.0 + std::cos(kPi * u)) + ajusteDia[a] * s * s;
    };

    const int n = kDias * 24;
    std::vector<double> seca(n), rocio(n), global(n, 0.0), difusa(n, 0.0), viento(n), direccion(n);
    std::vector<double> horaSolar(n);
    for (int d = 0; d < kDias; ++d) {
        const int m = MesDelDia(d), dm = d - PrimerDia(m) + 1;
        for (int h = 1; h <= 24; ++h) horaSolar[d * 24 + h - 1] = reloj.HoraSolar(dm, m + 1, static_cast<float>(h));
    }
    double ajusteMes[12] = {};
    for (int it = 0; it < 8; ++it) {
        // Monthly values at mid-month, linear in between (the year wraps).
        for (int d = 0; d < kDias; ++d) {
            const int m = MesDelDia(d);
            const double centro = PrimerDia(m) + 0.5 * kDiasMes[m] - 0.5;
            const int m2 = d < centro ? (m + 11) % 12 : (m + 1) % 12;
            double c2 = PrimerDia(m2) + 0.5 * kDiasMes[m2] - 0.5;
            if (d < centro && m2 > m) c2 -= kDias;
            if (d >= centro && m2 < m) c2 += kDias;
            const double f = (d - centro) / (c2 - centro);
            ajusteDia[d] = ajusteMes[m] + (ajusteMes[m2] - ajusteMes[m]) * f;
        }
        for (int k = 0; k < n; ++k) seca[k] = temperatura(k / 24, horaSolar[k]);
        for (int m = 0; m < 12; ++m) {
            const int k0 = PrimerDia(m) * 24, k1 = (PrimerDia(m) + kDiasMes[m]) * 24;
            double media = 0.0;
            for (int k = k0; k < k1; ++k) media += seca[k];
            media /= (k1 - k0);
            // The bump's mean weight over a day is about 1/3.
            ajusteMes[m] += 3.0 * (e.meses[m].tMedia - media);
        }
    }
    for (int d = 0; d < kDias; ++d) {
        for (int h = 1; h <= 24; ++h) {
            const int k = d * 24 + h - 1;
            const double solar = horaSolar[k];
            rocio[k] = dias[d].rocio;
            // Afternoon winds are stronger (mixing of the boundary layer).
            viento[k] = dias[d].viento * (1.0 + 0.25 * std::cos(2.0 * kPi * (solar - 15.0) / 24.0));
            direccion[k] = std::fmod(dias[d].direccion + 20.0 * (r.Uniforme() - 0.5) + 360.0, 360.0);
        }
    }

    // Hourly global radiation of each day from its daily total, then the
    // diffuse by Erbs, scaled to the station's monthly diffuse.
    for (int d = 0; d < kDias; ++d) {
        double h0 = 0.0, suma = 0.0;
        for (int h = 0; h < 24; ++h) h0 += extra[d * 24 + h];
        const double hd = dias[d].claridad * h0;  // Wh/m²
        float salida = dias[d].salida;
        const double ws = salida > 0.0f ? (12.0 - salida) * 15.0 * kPi / 180.0 : kPi / 2.0;
        const int m = MesDelDia(d), dm = d - PrimerDia(m) + 1;
        for (int h = 1; h <= 24; ++h) {
            const int k = d * 24 + h - 1;
            if (extra[k] <= 0.0f) continue;
            const double w = (reloj.HoraSolar(dm, m + 1, h - 0.5f) - 12.0) * 15.0 * kPi / 180.0;
            global[k] = RazonHorariaCPR(w, ws);
            suma += global[k];
        }
        for (int it = 0; it < 5 && suma > 0.0; ++it) {
            const double f = hd / suma;
            suma = 0.0;
            for (int h = 0; h < 24; ++h) {
                const int k = d * 24 + h;
                global[k] = std::min(global[k] * f, 0.85 * extra[k]);
                suma += global[k];
            }
        }
    }
    for (int m = 0; m < 12; ++m) {
        const int k0 = PrimerDia(m) * 24, k1 = (PrimerDia(m) + kDiasMes[m]) * 24;
        double g = 0.0;
        for (int k = k0; k < k1; ++k) g += global[k];
        const double fg = e.meses[m].global * 1000.0 / g;
        for (int k = k0; k < k1; ++k) {
            global[k] *= fg;
            difusa[k] = global[k] > 0.0 ? global[k] * FraccionDifusaErbs(global[k] / extra[k]) : 0.0;
        }
        for (int it = 0; it < 10; ++it) {
            double dsum = 0.0;
            for (int k = k0; k < k1; ++k) dsum += difusa[k];
            const double fd = e.meses[m].difusa * 1000.0 / dsum;
            for (int k = k0; k < k1; ++k) difusa[k] = std::min(difusa[k] * fd, global[k]);
        }
    }

    // Monthly means of wind kept exactly; dew point kept below the dry bulb
    // (mist), with the month's mean restored on the other hours.
    for (int m = 0; m < 12; ++m) {
        const int k0 = PrimerDia(m) * 24, k1 = (PrimerDia(m) + kDiasMes[m]) * 24;
        double v = 0.0;
        for (int k = k0; k < k1; ++k) v += viento[k];
        const double fv = e.meses[m].viento * (k1 - k0) / v;
        for (int k = k0; k < k1; ++k) viento[k] *= fv;
        for (int it = 0; it < 10; ++it) {
            double media = 0.0;
            int libres = 0;
            for (int k = k0; k < k1; ++k) {
                rocio[k] = std::min(rocio[k], seca[k] - 0.2);
                media += rocio[k];
                if (rocio[k] < seca[k] - 0.2) ++libres;
            }
            media /= (k1 - k0);
            const double falta = e.meses[m].rocio - media;
            if (std::fabs(falta) < 1e-4 || libres == 0) break;
            const double paso = falta * (k1 - k0) / libres;
            for (int k = k0; k < k1; ++k)
                if (rocio[k] < seca[k] - 0.2) rocio[k] += paso;
        }
    }

    // The file.
    std::string texto;
    char linea[256];
    std::snprintf(linea, sizeof linea, "%s (lat %.2f, lon %.2f, %.0f m) - a\xF1o t\xEDpico sint\xE9tico\n",
                  e.nombre.c_str(), e.latitud, e.longitud, e.altitud);
    texto += linea;
    std::snprintf(linea, sizeof linea, "%.2f %.2f %.0f\n", e.latitud, e.longitud, e.altitud);
    texto += linea;
    CorrienteAire aire;
    for (int d = 0; d < kDias; ++d) {
        const int m = MesDelDia(d), dm = d - PrimerDia(m) + 1;
        double nubes = NubosidadDecimos(dias[d].claridad / 0.75);
        for (int h = 1; h <= 24; ++h) {
            const int k = d * 24 + h - 1;
            aire.EstadoTHr(static_cast<float>(rocio[k]), 100.0f, static_cast<float>(presion));
            const double w = aire.Propiedad("w");
            const double eps = EmisividadCielo(rocio[k], reloj.HoraSolar(dm, m + 1, static_cast<float>(h)),
                                               presion / 100.0, nubes);
            const double cielo = (seca[k] + 273.15) * std::pow(eps, 0.25) - 273.15;
            double dir = global[k] - difusa[k];
            double a = acimut[k], z = cenit[k];
            if (extra[k] <= 0.0f) {
                a = 0.0;  // sun down
                z = 90.0;
            } else {
                // 0 and 180 also mark the sun down: keep sun-up values off them.
                if (std::fabs(a) < 0.005) a = a < 0.0 ? -0.01 : 0.01;
                if (std::fabs(a) > 179.995) a = a < 0.0 ? -179.99 : 179.99;
            }
            std::snprintf(linea, sizeof linea, "%d %d %d %.1f %.1f %.1f %.1f %.6f 0 %.1f %.0f %.2f %.2f 0\n", m + 1, dm,
                          h, seca[k], cielo, dir, difusa[k], w, viento[k], direccion[k], a, z);
            texto += linea;
        }
    }
    return texto;
}
