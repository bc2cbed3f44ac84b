// How radiation is shared among the elements of a zone: view factors by area
// shares, the radiant shares of the internal gains, the solar distribution
// (explicit factors or the floor fraction), and the radiant-exchange
// responses that the zone's own weighting factors are fitted to.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "CondicionesOperacionales.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

namespace {

bool EsSuelo(const Elemento& e, const std::vector<std::string>& suelos, int32_t n) {
    for (int32_t s = 0; s < n && static_cast<size_t>(s) < suelos.size(); ++s)
        if (Global1::CompararCadenas(e.nombre, suelos[static_cast<size_t>(s)]) == 0) return true;
    return false;
}

}  // namespace

void Zona::PrepararIntercambioRadiante() {
    const size_t n = elementos.size();
    factoresForma.assign(n, std::vector<float>(n, 0.0f));
    matrizSuperficies.assign(n, std::vector<float>(n, 0.0f));
    vectorSuperficies.assign(n, 0.0f);
    intercambioPreparado = true;
    MatrizFactoresForma();
    std::vector<float> v(n, 0.0f);
    CalcularDistribucionSolar(0, v.data());
    GuardarDistribucionElementos(0, v.data());
    FraccionesRadiantes(v.data());
    GuardarDistribucionElementos(1, v.data());
}

void Zona::MatrizFactoresForma() {
    const size_t n = elementos.size();
    if (n == 0) return;
    const bool balance = gGlobal2 && gGlobal2->metodoCalculo == Global2::DIRECTO1;
    if (espacioVirtual) {
        FactoresFormaTrazados();
    } else if (!balance) {
        FraccionesArea(factoresForma[0].data());
        for (size_t i = 1; i < n; ++i) factoresForma[i] = factoresForma[0];
        return;
    } else {
        factoresForma = FactoresFormaReciprocos();
    }
    if (balance) CorregirEmisividades();
}

// Grey surfaces: the share of what leaves i that j absorbs after every
// reflection, G = (I - F (I - E))^-1 F E with E the inside emissivities;
// the diagonal is kept as the share that i does not take back itself.
void Zona::CorregirEmisividades() {
    const size_t n = elementos.size();
    // Every element holds the emissivity it was given (EMISIVIDAD when its
    // construction gives none): 0 is a surface that exchanges no long-wave
    // radiation, the limit of the smallest emissivities, not a value to
    // replace.
    std::vector<double> eps(n);
    bool radiante = false;
    for (size_t j = 0; j < n; ++j) {
        eps[j] = std::clamp(static_cast<double>(elementos[j]->emisividadInterior), 0.0, 1.0);
        radiante = radiante || eps[j] > 0.0;
    }
    if (!radiante) {
        // No surface emits: nothing leaves one surface for another.
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) factoresForma[i][j] = i == j ? 1.0f : 0.0f;
        return;
    }
    std::vector<std::vector<double>> b(n, std::vector<double>(n, 0.0)), r(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) b[i][j] = -static_cast<double>(factoresForma[i][j]) * (1.0 - eps[j]);
        b[i][i] += 1.0;
        r[i][i] = 1.0;
    }
    // Gauss-Jordan with partial pivoting; a vanishing pivot stops the run.
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(b[i][k]) > std::fabs(b[p][k])) p = i;
        Global1::Comprobar(std::fabs(b[p][k]) > 1e-9 && std::isfinite(b[p][k]),
                           "La matriz de emisividades del espacio " + nombre + " es singular");
        std::swap(b[k], b[p]);
        std::swap(r[k], r[p]);
        const double piv = b[k][k];
        for (size_t j = 0; j < n; ++j) {
            b[k][j] /= piv;
            r[k][j] /= piv;
        }
        for (size_t i = 0; i < n; ++i) {
            if (i == k || b[i][k] == 0.0) continue;
            const double f = b[i][k];
            for (size_t j = 0; j < n; ++j) {
                b[i][j] -= f * b[k][j];
                r[i][j] -= f * r[k][j];
            }
        }
    }
    std::vector<std::vector<float>> g(n, std::vector<float>(n, 0.0f));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            double s = 0.0;
            for (size_t m = 0; m < n; ++m) s += r[i][m] * factoresForma[m][j];
            g[i][j] = static_cast<float>(s * eps[j]);
        }
    for (size_t i = 0; i < n; ++i) g[i][i] = 1.0f - g[i][i];
    factoresForma.swap(g);
}

void Zona::FraccionesArea(float* salida) const {
    // One copy's share of the whole area, all copies counted.
    double total = 0.0;
    for (size_t j = 0; j < elementos.size(); ++j) total += AreaCopias(j);
    for (size_t j = 0; j < elementos.size(); ++j)
        salida[j] = total > 0.0 ? static_cast<float>(AreaElemento(*elementos[j]) / total) : 0.0f;
}

void Zona::FactoresFormaArea(int32_t i, float* fila, bool caras) const {
    const auto areaDe = [&](size_t j) { return caras ? AreaCaras(j) : AreaCopias(j); };
    double total = 0.0;
    for (size_t j = 0; j < elementos.size(); ++j)
        if (static_cast<int32_t>(j) != i) total += areaDe(j);
    for (size_t j = 0; j < elementos.size(); ++j)
        if (static_cast<int32_t>(j) != i) fila[j] = total > 0.0 ? static_cast<float>(areaDe(j) / total) : 0.0f;
}

std::vector<std::vector<float>> Zona::FactoresFormaReciprocos(const std::vector<float>* hr, bool caras) const {
    // Plain shares of the others' area, A_j / Σ_(k≠i) A_k, close every row
    // but not the pairs: a small cold window would take more from the large
    // surfaces than they take from it, and the long-wave exchange among the
    // zone's surfaces, which must add up to nothing, would remove heat from
    // the zone (some 7 % of the steady conductance of a box with 6 % of its
    // surface glazed). F_ij = c_i c_j A_j is symmetric in A_i F_ij; the c_i
    // that close the rows are found by scaling, which converges whenever no
    // element outweighs all the others together.
    const size_t n = elementos.size();
    // Faces of unlike films weigh their area by their film, so that the
    // pairs' long-wave A_i hr_i F_ij is alike both ways; alike films leave
    // the areas' factors as they are.
    const bool peliculas =
        hr && hr->size() == n && std::adjacent_find(hr->begin(), hr->end(), std::not_equal_to<float>()) != hr->end();
    std::vector<double> a(n);
    double total = 0.0, mayor = 0.0;
    size_t dominante = 0;
    for (size_t j = 0; j < n; ++j) {
        a[j] = caras ? AreaCaras(j) : AreaCopias(j);
        if (peliculas) a[j] *= std::max(0.0f, (*hr)[j]);
        total += a[j];
        if (a[j] > mayor) dominante = j;
        mayor = std::max(mayor, a[j]);
    }
    std::vector<std::vector<float>> f(n, std::vector<float>(n, 0.0f));
    // Given the films, the exchange adds up to nothing in every zone: a face
    // whose A·hr outweighs all the others' together gives each of them what
    // that face takes through its whole film, and keeps the surplus of its
    // own on itself (F_dd > 0), which exchanges nothing. The others then see
    // that face alone, the limit the shared factors reach as the face grows
    // to outweigh the rest. Without films, such a zone keeps the plain shares.
    if (hr && hr->size() == n && n > 0 && total > 0.0 && !(mayor < total - mayor)) {
        const size_t d = dominante;
        for (size_t j = 0; j < n; ++j) {
            if (j == d) continue;
            f[j][d] = 1.0f;
            f[d][j] = static_cast<float>(a[j] / a[d]);
        }
        f[d][d] = static_cast<float>((a[d] - (total - a[d])) / a[d]);
        return f;
    }
    auto simples = [&] {
        if (peliculas) return FactoresFormaReciprocos(nullptr, caras);
        for (size_t i = 0; i < n; ++i) FactoresFormaArea(static_cast<int32_t>(i), f[i].data(), caras);
        return f;
    };
    if (n < 3 || !(mayor < total - mayor)) return simples();
    std::vector<double> c(n, 1.0 / std::sqrt(total));
    bool cerrada = false;
    for (int paso = 0; paso < 1000 && !cerrada; ++paso) {
        cerrada = true;
        for (size_t i = 0; i < n; ++i) {
            double fila = 0.0;
            for (size_t j = 0; j < n; ++j)
                if (j != i) fila += a[j] * c[j];
            fila *= c[i];
            if (std::fabs(fila - 1.0) > 1e-7) cerrada = false;
            c[i] /= std::sqrt(fila);
        }
    }
    if (!cerrada && hr && hr->size() == n) {
        // Close to outweighing the rest the scaling converges slowly: the
        // pairs stay alike both ways with the c_i reached, scaled so that no
        // row exceeds 1, and each face keeps what its row lacks on itself.
        double exceso = 1.0;
        for (size_t i = 0; i < n; ++i) {
            double fila = 0.0;
            for (size_t j = 0; j < n; ++j)
                if (j != i) fila += c[i] * c[j] * a[j];
            exceso = std::max(exceso, fila);
        }
        for (size_t i = 0; i < n; ++i) {
            double fila = 0.0;
            for (size_t j = 0; j < n; ++j)
                if (j != i) {
                    const double v = c[i] * c[j] * a[j] / exceso;
                    f[i][j] = static_cast<float>(v);
                    fila += v;
                }
            f[i][i] = static_cast<float>(std::max(0.0, 1.0 - fila));
        }
        return f;
    }
    if (!cerrada) return simples();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (j != i) f[i][j] = static_cast<float>(c[i] * c[j] * a[j]);
    return f;
}

void Zona::FraccionesRadiantes(float* salida) const {
    // The grey-surface factors keep the share not taken back on their
    // diagonal, so their rows are no shares of the gains.
    const bool balance = gGlobal2 && gGlobal2->metodoCalculo == Global2::DIRECTO1;
    if (espacioVirtual || factoresForma.empty() || balance) {
        FraccionesArea(salida);
        return;
    }
    for (size_t j = 0; j < elementos.size(); ++j) salida[j] = factoresForma[0][j];
}

void Zona::CalcularDistribucionSolar(int32_t modo, float* salida) {
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + nombre);
    const LeerBDL espacio(*gLeerBDL, "SPACE ", nombre);
    Global1::Comprobar(espacio.Texto() != nullptr, "No se encuentra: " + nombre);
    const bool referencia = gGlobal2 && gGlobal2->tipoEdificio == Global2::REFERENCIA;
    std::string radiacion;
    espacio.LeerCadena("INTERIOR-RADIATION", radiacion);
    Global1::QuitarComillas(radiacion);
    const bool trazada = !referencia && (radiacion == "CALCULATED" || radiacion == "APPROACHED");

    const size_t n = elementos.size();
    std::vector<float> valores;
    // Counted before anything is stored, so a list of any length is safe.
    const int cuenta = espacio.LeerListaReales("SOLAR-DISTRIBUTION-FACTOR", valores);
    repartoSolarDado = false;
    if (cuenta > 0) {
        Global1::Comprobar(static_cast<size_t>(cuenta) == n + 1,
                           "La clave SOLAR-DISTRIBUTION-FACTOR debe contener valores para todos los elementos y "
                           "para el mobiliario de la zona: " + nombre);
        const std::string mensajeNombres =
            "La clave SOLAR-ELEMENTS-DISTRIBUTION-FACTOR debe contener los nombres de todos los elementos y por "
            "\xFAltimo la palabra MOBILIARIO. Zona: " + nombre;
        std::vector<std::string> nombres;
        const int cuentaNombres = espacio.LeerListaCadenas("SOLAR-ELEMENTS-DISTRIBUTION-FACTOR", nombres);
        Global1::Comprobar(cuentaNombres >= 0 && static_cast<size_t>(cuentaNombres) == n + 1, mensajeNombres);
        repartoSolarDado = true;
        // Summed in single precision, as the values are read, so that a list
        // written to sum 0.999 is refused.
        float suma = 0.0f;
        for (float v : valores) suma += v;
        Global1::Comprobar(suma > 0.999f && suma < 1.001f,
                           "La clave SOLAR-DISTRIBUTION-FACTOR debe sumar 1. Zona: " + nombre);
        repartoSolar.assign(n + 1, 0.0f);
        for (size_t k = 0; k < n; ++k) {
            bool hallado = false;
            for (size_t j = 0; j < n && !hallado; ++j)
                if (Global1::CompararCadenas(elementos[k]->nombre, nombres[j]) == 0) {
                    repartoSolar[k] = static_cast<float>(valores[j] / suma);
                    hallado = true;
                }
            Global1::Comprobar(hallado, mensajeNombres);
        }
        const float fm = static_cast<float>(valores[n] / suma);
        repartoSolar[n] = fm;
        float sf = 0.0f;
        bool haySuelo = false;
        for (size_t k = 0; k < n; ++k)
            if (EsSuelo(*elementos[k], nombresSuelos, numSuelos)) {
                sf += repartoSolar[k];
                haySuelo = true;
            }
        Global1::Comprobar(haySuelo || !habitable, "La zona " + nombre + " no tiene definido ning\xFAn suelo");
        fraccionSolarSuelo = sf + (1.0f - sf) * fm / (fm + 1.0f);
        fraccionMobiliario = fraccionSolarSuelo > 0.0f ? fm / ((fm + 1.0f) * fraccionSolarSuelo) : 0.0f;
    }

    int32_t orientaciones = 0;
    float lista[4] = {0, 0, 0, 0};
    OrientacionesVentanas(orientaciones, lista);
    if (orientaciones < 1 || !trazada) {
        DistribucionSolarArea(nombresSuelos, numSuelos, salida);
        return;
    }
    DistribucionSolarTrazada(modo, radiacion == "CALCULATED", orientaciones, lista, salida);
}

void Zona::DistribucionSolarArea(const std::vector<std::string>& suelos, int32_t numero, float* salida) const {
    const size_t n = elementos.size();
    if (repartoSolarDado) {
        // A given share is the element's, all its copies together.
        for (size_t k = 0; k < n; ++k) salida[k] = repartoSolar[k] / MultiplicadorElemento(static_cast<int32_t>(k));
        return;
    }
    double areaSuelo = 0.0, areaOtros = 0.0;
    bool haySuelo = false;
    for (size_t k = 0; k < n; ++k) {
        const double a = AreaCopias(k);
        if (EsSuelo(*elementos[k], suelos, numero)) {
            areaSuelo += a;
            haySuelo = true;
        } else {
            areaOtros += a;
        }
    }
    Global1::Comprobar(haySuelo || !habitable, "La zona " + nombre + " no tiene definido ning\xFAn suelo");
    const float fs = fraccionSolarSuelo, ff = fraccionMobiliario;
    const float d = 1.0f - fs * ff;
    for (size_t k = 0; k < n; ++k) {
        const double a = AreaElemento(*elementos[k]);
        if (EsSuelo(*elementos[k], suelos, numero))
            salida[k] = d > 0.0f && areaSuelo > 0.0 ? static_cast<float>((1.0f - ff) * fs / d * a / areaSuelo) : 1.0f;
        else
            salida[k] = d > 0.0f && areaOtros > 0.0 ? static_cast<float>((1.0f - fs) / d * a / areaOtros) : 0.0f;
    }
}

float Zona::OrientacionCuadrante(float acimut) {
    if (acimut > 315.0f || acimut <= 45.0f) return 180.0f;
    if (acimut <= 135.0f) return 270.0f;
    if (acimut > 225.0f) return 90.0f;
    return 0.0f;
}

void Zona::OrientacionesVentanas(int32_t& n, float* lista) {
    ResumenElementos();
    n = 0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        if (resumenClase[k] != kClaseHueco) continue;
        const float o = OrientacionCuadrante(resumenAcimut[k]);
        bool nueva = true;
        for (int32_t j = 0; j < n; ++j) nueva = nueva && lista[j] != o;
        if (nueva && n < 4) lista[n++] = o;
    }
    std::sort(lista, lista + n);
}

void Zona::GuardarDistribucionElementos(int32_t valor, const float* v) const {
    for (size_t k = 0; k < elementos.size(); ++k) elementos[k]->PonerDistribucionSolar(numero, valor, v[k]);
}

void Zona::LeerDistribucionElementos(int32_t valor, float* v) const {
    for (size_t k = 0; k < elementos.size(); ++k) elementos[k]->DistribucionSolar(numero, valor, &v[k]);
}

bool Zona::EsRadianteInvierno(int32_t k) const {
    for (int32_t r : radiantesInvierno)
        if (r == k) return true;
    return false;
}

bool Zona::EsRadianteVerano(int32_t k) const {
    for (int32_t r : radiantesVerano)
        if (r == k) return true;
    return false;
}

void Zona::RespuestaIntercambioRadiante(int32_t terminos, int32_t i, int32_t) {
    const size_t n = elementos.size();
    const size_t T = static_cast<size_t>(terminos);
    if (hrRespuesta.size() != n) PeliculasRespuesta();
    auto& R = respuestaIntercambio1;
    auto& S = respuestaIntercambio2;
    const size_t ii = static_cast<size_t>(i);
    for (size_t k = 0; k < n; ++k) {
        for (size_t t = 0; t < T; ++t) {
            R[k][ii][t] = k == ii ? respuestaPropia1[ii][t] : 0.0f;
            S[k][ii][t] = 0.0f;
        }
    }
    std::vector<double> previo(n, 100.0), r(T), s(T), Md(T);
    serieRadianteMedia.assign(T, 0.0f);
    std::vector<float>& M = serieRadianteMedia;
    // Element k sees the others through the zone's view factors, and itself
    // by the share of its film that the others cannot take.
    if (factoresRespuesta.size() != n) factoresRespuesta = FactoresFormaReciprocos(&hrRespuesta, true);
    const std::vector<std::vector<float>>& F = factoresRespuesta;
    // Each pass brings the faces' responses closer by about hr / (hc + hr):
    // films of 1000 W/m²K take about a thousand passes. Past the hundredth
    // a pass's change must also stand for what is left, change / (1 - ratio
    // of the last two changes), or so slow a zone would stop a few per cent
    // short.
    const int pasadas = 20000;
    std::vector<double> cambio(n, 0.0);
    bool convergido = false;
    for (int pasada = 0; pasada < pasadas && !convergido; ++pasada) {
        convergido = true;
        for (size_t k = 0; k < n; ++k) {
            double prueba = 0.0;
            for (size_t t = 0; t < T; ++t) {
                double m = 0.0;
                for (size_t j = 0; j < n; ++j)
                    if (j != k) m += F[k][j] * R[j][ii][t];
                M[t] = static_cast<float>(m);
                Md[t] = M[t];
                prueba += m;
            }
            const bool interior = elementos[k]->EsInterior();
            // Element k takes the others' long-wave through its own film.
            const double hr = hrRespuesta[k];
            const std::vector<float>& Q = respuestaPropia1[k];
            const std::vector<float>& P = respuestaPropia2[k];
            // The convolution of hour t sums its terms by ascending m. The
            // loops run m outside and t inside so that the hours' sums,
            // each still in that order, advance side by side.
            std::fill(r.begin(), r.end(), 0.0);
            std::fill(s.begin(), s.end(), 0.0);
            const double fkk = F[k][k];
            if (fkk != 0.0) {
                // What the element keeps on itself answers its own
                // temperature within the hour: solved hour by hour, so that
                // a large share costs no passes. R_k(t) = c1·(M(t) + F_kk
                // R_k(t)) + the earlier hours' terms + its own response.
                prueba = 0.0;
                const double c1 = hr * (static_cast<double>(Q.size() > 1 ? Q[1] : 0.0f) +
                                        (interior && P.size() > 1 ? P[1] : 0.0f));
                const double p1 = hr * (P.size() > 1 ? P[1] : 0.0f);
                const double den = 1.0 - c1 * fkk;
                for (size_t t = 0; t < T; ++t) {
                    const double propio =
                        k == ii ? respuestaPropia1[ii][t] + (interior ? respuestaPropia2[ii][t] : 0.0f) : 0.0;
                    double rr = 0.0, ss = 0.0;
                    for (size_t m = 2; m <= t; ++m) {
                        const double md = Md[t - m + 1];
                        rr += hr * (static_cast<double>(Q[m]) + (interior ? P[m] : 0.0f)) * md;
                        ss += hr * P[m] * md;
                    }
                    double rk = propio;
                    if (t >= 1) rk = den > 0.0 ? (c1 * Md[t] + rr + propio) / den : c1 * Md[t] + rr + propio;
                    Md[t] += fkk * rk;
                    M[t] = static_cast<float>(Md[t]);
                    prueba += Md[t];
                    if (t >= 1) {
                        r[t] = rk - propio;
                        s[t] = p1 * Md[t] + ss;
                    }
                }
            }
            for (size_t m = 1; m < T && fkk == 0.0; ++m) {
                const double q = hr * Q[m], p = hr * P[m];
                const size_t d = m - 1;
                if (interior)
                    for (size_t t = m; t < T; ++t) {
                        r[t] += q * Md[t - d];
                        s[t] += p * Md[t - d];
                        r[t] += p * Md[t - d];
                    }
                else
                    for (size_t t = m; t < T; ++t) {
                        r[t] += q * Md[t - d];
                        s[t] += p * Md[t - d];
                    }
            }
            for (size_t t = 0; t < T; ++t) {
                R[k][ii][t] = static_cast<float>(r[t]);
                S[k][ii][t] = static_cast<float>(s[t]);
                if (k == ii) {
                    R[k][ii][t] += respuestaPropia1[ii][t];
                    S[k][ii][t] += respuestaPropia2[ii][t];
                    if (interior) R[k][ii][t] += respuestaPropia2[ii][t];
                }
            }
            if (prueba != 0.0 && std::fabs((prueba - previo[k]) / prueba) > 0.0001) convergido = false;
            if (pasada >= 100 && prueba != 0.0) {
                const double d = std::fabs(prueba - previo[k]);
                const double razon = cambio[k] > 0.0 ? std::min(d / cambio[k], 0.999999) : 0.999999;
                if (d / (1.0 - razon) > 0.0001 * std::fabs(prueba)) convergido = false;
                cambio[k] = d;
            } else {
                cambio[k] = std::fabs(prueba - previo[k]);
            }
            previo[k] = prueba;
        }
    }
    if (!convergido) {
        size_t mayor = 0;
        for (size_t k = 1; k < n; ++k)
            if (hrRespuesta[k] > hrRespuesta[mayor]) mayor = k;
        Global1::Comprobar(false, "El intercambio de onda larga del espacio " + nombre + " no converge en " +
                                      std::to_string(pasadas) + " pasadas; su mayor pel\xED" "cula radiante interior "
                                      "(HRINT o HRINT-HOR, de 0 a 1000) es la del elemento " +
                                      elementos[mayor]->nombre + ": " +
                                      texto::FormatearExacto(hrRespuesta[mayor]) + " W/m\xB2K");
    }
}

float Zona::ConductanciaPermanente(int32_t terminos, float* puentes, double* superficies) {
    const int32_t horas = static_cast<int32_t>(cargaReferencia.size());
    int32_t t = terminos > horas - 1 ? horas : terminos;
    if (t < 1) return 0.0f;
    std::fill(cargaReferencia.begin(), cargaReferencia.end(), 0.0f);
    RespuestaPermanenteElementos(numero, t);
    PonderarGananciasElementos(true, t);
    const float k = -cargaReferencia[static_cast<size_t>(t - 1)] / 22.5f;
    if (puentes || superficies) {
        // The thermal bridges' part. Their series is constant under the
        // constant excitation, and the weighting passes a constant on by
        // the element's convective share plus its radiant share times the
        // radiant set's steady value. So does the conduction's, held
        // steady: the surfaces' part as the sets' steady values give it,
        // whatever the run's length.
        double sw = 0.0;
        for (float v : w) sw += v;
        double q = 0.0, qc = 0.0;
        for (size_t j = 0; j < elementos.size(); ++j) {
            const Elemento& e = *elementos[j];
            if (e.esTrombe || static_cast<size_t>(t) > e.gananciaAdicional.size()) continue;
            if (std::find(e.codigos.begin(), e.codigos.end(), numero) == e.codigos.end()) continue;
            float hc = 0.0f, hr = 0.0f;
            PeliculasInteriores(e, hc, hr);
            const double c = hc + hr > 0.0f ? hc / (hc + hr) : 0.0;
            double sv = 0.0;
            for (float v : FactoresRadiantesElemento(j)) sv += v;
            const double radiante = sw != 0.0 ? sv / sw : 0.0;
            q += e.gananciaAdicional[static_cast<size_t>(t - 1)] * (c + (1.0 - c) * radiante) * AreaCaras(j);
            if (static_cast<size_t>(t) <= e.gananciaConduccion.size())
                qc += e.gananciaConduccion[static_cast<size_t>(t - 1)] * (c + (1.0 - c) * radiante) * AreaCaras(j);
        }
        if (puentes) *puentes = static_cast<float>(-q / 22.5);
        if (superficies) *superficies = -qc / 22.5;
    }
    std::fill(cargaReferencia.begin(), cargaReferencia.end(), 0.0f);
    return k;
}
