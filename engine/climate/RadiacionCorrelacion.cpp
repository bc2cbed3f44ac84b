// Window solar distribution correlation model of a box room.
//
// Correlations give, per window orientation and season, the shares of its
// beam that fall on the opposite wall, on the two side walls and on the
// floor; the diffuse is spread by area-weighted view factors between the
// room's slots (four walls, floor, roof, the windows, furniture); a radiosity
// system adds the inter-reflections and gives each slot's absorbed share.
// The light a slot sends out (the diffuse entering through a window, or what
// a surface reflects) is shared by that slot's own row of view factors, which
// sums to 1, so with opaque windows the absorbed shares add up to 1.
//
// Slots: 0-3 the walls (wall 0 at the first orientation's azimuth az0, walls
// 1, 2, 3 at az0 + 270, + 180, + 90), 4 floor, 5 roof, 6.. the window
// orientations, then the furniture when its fraction is above 0. A window
// orientation that is not at right angles to the first one belongs to the
// wall nearest to it, and so does every beam part.
#include <algorithm>
#include <cmath>

#include "Global1.h"
#include "Radiacion.h"

namespace {

// Per table: rows for window azimuths 0, 45 ... 360; five winter and five
// summer coefficients.
const float kOpuesta[9][10] = {
    {0.3684f, 0.1337f, 0.0f, -0.1325f, 1.4077f, 0.124f, -0.1231f, 0.0f, 0.0f, 0.0f},
    {0.2091f, 0.3172f, 0.0255f, -0.2293f, 1.1788f, 0.1531f, 0.0271f, 0.0092f, -0.1298f, 1.3798f},
    {0.3018f, 0.3172f, 0.0452f, -0.3627f, 1.2242f, 0.1783f, 0.237f, 0.0368f, -0.3283f, 1.4573f},
    {0.2573f, -0.2703f, 0.0f, -0.0943f, 1.3752f, 0.2249f, 0.0821f, 0.039f, -0.3442f, 1.4453f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.2573f, -0.2703f, 0.0f, -0.0943f, 1.3752f, 0.2249f, 0.0821f, 0.039f, -0.3442f, 1.4453f},
    {0.3018f, 0.3172f, 0.0452f, -0.3627f, 1.2242f, 0.1783f, 0.237f, 0.0368f, -0.3283f, 1.4573f},
    {0.2091f, 0.3172f, 0.0255f, -0.2293f, 1.1788f, 0.1531f, 0.0271f, 0.0092f, -0.1298f, 1.3798f},
    {0.3684f, 0.1337f, 0.0f, -0.1325f, 1.4077f, 0.124f, -0.1231f, 0.0f, 0.0f, 0.0f}};
const float k270[9][10] = {
    {-0.08887f, 0.1642f, -0.0238f, 0.1353f, 0.4778f, -0.058f, 0.0989f, -0.0794f, 0.3559f, 0.7023f},
    {-0.0492f, 0.0163f, -0.6367f, 0.903f, 0.3884f, -0.1209f, 0.219f, -0.0374f, 0.1818f, 0.5656f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0579f, 0.0273f, -1.0259f, 1.324f, 0.4705f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0782f, 0.399f, -0.0312f, 0.3392f, 0.0004f},
    {-0.1118f, 0.877f, 0.0f, 0.1249f, 0.0646f, -0.2601f, 0.4454f, -0.064f, 0.3579f, 0.4482f},
    {-0.2825f, 0.6099f, -0.0389f, 0.3839f, 0.1024f, -0.0735f, 0.0644f, -0.1758f, 0.5621f, 0.7544f},
    {-0.1485f, 0.2602f, -0.073f, 0.385f, 0.5228f, -0.0286f, 0.0192f, -0.198f, 0.5556f, 0.8275f},
    {-0.08887f, 0.1642f, -0.0238f, 0.1353f, 0.4778f, -0.058f, 0.0989f, -0.0794f, 0.3559f, 0.7023f}};
const float k90[9][10] = {
    {-0.08887f, 0.1642f, -0.0238f, 0.1353f, 0.4778f, -0.058f, 0.0989f, -0.0794f, 0.3559f, 0.7023f},
    {-0.1485f, 0.2602f, -0.073f, 0.385f, 0.5228f, -0.0286f, 0.0192f, -0.198f, 0.5556f, 0.8275f},
    {-0.2825f, 0.6099f, -0.0389f, 0.3839f, 0.1024f, -0.0735f, 0.0644f, -0.1758f, 0.5621f, 0.7544f},
    {-0.1118f, 0.877f, 0.0f, 0.1249f, 0.0646f, -0.2601f, 0.4454f, -0.064f, 0.3579f, 0.4482f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0782f, 0.399f, -0.0312f, 0.3392f, 0.0004f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0579f, 0.0273f, -1.0259f, 1.324f, 0.4705f},
    {-0.0492f, 0.0163f, -0.6367f, 0.903f, 0.3884f, -0.1209f, 0.219f, -0.0374f, 0.1818f, 0.5656f},
    {-0.08887f, 0.1642f, -0.0238f, 0.1353f, 0.4778f, -0.058f, 0.0989f, -0.0794f, 0.3559f, 0.7023f}};

float Reducir(float a) { return a >= 360.0f ? a - 360.0f : a; }

// Angular distance between two azimuths, degrees.
float Distancia(float a, float b) {
    float d = std::fabs(std::fmod(a - b, 360.0f));
    return d > 180.0f ? 360.0f - d : d;
}

// Coefficient c (0..4) of a season from a table at a window azimuth: linear
// between the bracketing rows; outside 0..360 the end rows.
float Coeficiente(const float (*tabla)[10], float az, int estacion, int c) {
    const int col = estacion * 5 + c;
    if (az <= 0.0f) return tabla[0][col];
    if (az >= 360.0f) return tabla[8][col];
    int i = 0;
    while (static_cast<float>(i) * 45.0f < az) ++i;
    const float a0 = static_cast<float>(i - 1) * 45.0f, a1 = static_cast<float>(i) * 45.0f;
    return tabla[i - 1][col] + (tabla[i][col] - tabla[i - 1][col]) * (az - a0) / (a1 - a0);
}

}  // namespace

void Radiacion::CorrelacionVentanas(std::vector<float> salida[2], const float* sumas, float* A, const float* r,
                                    const float* az, const float* rho, const float* tau, int32_t modo,
                                    int32_t W, float phi) {
    Global1::Comprobar(W >= 1 && W <= 4, "Reparto solar aproximado: entre 1 y 4 orientaciones de ventana; hay " +
                                             std::to_string(W));
    const bool muebles = phi > 0.0f;
    const int32_t n = W + 6 + (muebles ? 1 : 0);
    const size_t N = static_cast<size_t>(n);
    const int32_t mueble = W + 6;
    const bool estaciones[2] = {modo == 0 || modo == 2, modo == 1 || modo == 2};
    const float P = A[4];

    // The room's walls and the wall of each azimuth (the nearest one).
    float azPared[4] = {az[0], Reducir(az[0] + 270.0f), Reducir(az[0] + 180.0f), Reducir(az[0] + 90.0f)};
    auto paredDe = [&](float a) {
        int mejor = 0;
        for (int i = 1; i < 4; ++i)
            if (Distancia(a, azPared[i]) < Distancia(a, azPared[mejor])) mejor = i;
        return mejor;
    };
    std::vector<int> paredVentana(static_cast<size_t>(W));
    for (int32_t w = 0; w < W; ++w) paredVentana[static_cast<size_t>(w)] = w == 0 ? 0 : paredDe(az[w]);

    // Stage 1: fractions per orientation and season.
    for (int e = 0; e < 2; ++e)
        for (auto& f : fracciones_[e]) f.assign(static_cast<size_t>(W), 0.0f);
    const float (*tablas[3])[10] = {kOpuesta, k270, k90};
    for (int e = 0; e < 2; ++e) {
        if (!estaciones[e]) continue;
        for (int32_t w = 0; w < W; ++w) {
            const float rw = r[w];
            float fr[3];
            for (int t = 0; t < 3; ++t) {
                float c[5];
                for (int j = 0; j < 5; ++j) c[j] = Coeficiente(tablas[t], az[w], e, j);
                const float q = c[2] * rw * rw + c[3] * rw + c[4];
                const float fl = P != 0.0f ? 1.0f - (P - 10.0f) * q / P : 1.0f;
                fr[t] = std::clamp((c[0] * std::log(rw) + c[1]) * fl, 0.0f, 1.0f);
            }
            const size_t i = static_cast<size_t>(w);
            fracciones_[e][0][i] = fr[0];
            fracciones_[e][1][i] = fr[1];
            fracciones_[e][2][i] = fr[2];
            fracciones_[e][3][i] = std::clamp(1.0f - (fr[0] + fr[1] + fr[2]), 0.0f, 1.0f);
        }
    }

    // Stage 2: beam onto the slots.
    for (int e = 0; e < 2; ++e) {
        directaSlot_[e].assign(N, 0.0f);
        if (!estaciones[e]) continue;
        float pared[4] = {0, 0, 0, 0}, suelo = 0.0f;
        for (int32_t w = 0; w < W; ++w) {
            const size_t i = static_cast<size_t>(w);
            const float b = sumas[4 * w + e];
            pared[paredDe(Reducir(az[w] + 270.0f))] += b * fracciones_[e][1][i];
            pared[paredDe(Reducir(az[w] + 180.0f))] += b * fracciones_[e][0][i];
            pared[paredDe(Reducir(az[w] + 90.0f))] += b * fracciones_[e][2][i];
            suelo += b * fracciones_[e][3][i];
        }
        // A wall that carries windows passes each its glazed share.
        float opaca[4] = {pared[0], pared[1], pared[2], pared[3]};
        for (int32_t w = 0; w < W; ++w) {
            const int p = paredVentana[static_cast<size_t>(w)];
            const float area = A[p];
            const float g = area > 0.0f ? std::clamp(A[6 + w] / area, 0.0f, 1.0f) : 0.0f;
            const float recibido = g * pared[p];
            opaca[p] -= recibido;
            directaSlot_[e][static_cast<size_t>(6 + w)] = (1.0f - tau[6 + w]) * recibido;
        }
        for (int p = 0; p < 4; ++p) directaSlot_[e][static_cast<size_t>(p)] = std::max(opaca[p], 0.0f);
        directaSlot_[e][4] = suelo;
        if (muebles) {
            directaSlot_[e][static_cast<size_t>(mueble)] = phi * suelo;
            directaSlot_[e][4] = (1.0f - phi) * suelo;
        }
    }

    // Stage 3: diffuse by area-weighted view factors.
    std::vector<float> codigo(N);
    for (int p = 0; p < 4; ++p) codigo[static_cast<size_t>(p)] = azPared[p];
    for (int32_t w = 0; w < W; ++w) codigo[static_cast<size_t>(6 + w)] = azPared[paredVentana[static_cast<size_t>(w)]];
    codigo[4] = -4.0f;
    codigo[5] = -5.0f;
    if (muebles) codigo[static_cast<size_t>(mueble)] = -static_cast<float>(mueble);
    for (int32_t w = 0; w < W; ++w) A[paredVentana[static_cast<size_t>(w)]] -= A[6 + w];
    if (muebles) A[4] -= A[mueble];
    factoresForma_.assign(N, std::vector<float>(N, 0.0f));
    const int32_t sinMueble = muebles ? n - 1 : n;
    for (int32_t i = 0; i < sinMueble; ++i) {
        double suma = 0.0;
        for (int32_t k = 0; k < sinMueble; ++k)
            if (k != i && codigo[static_cast<size_t>(k)] != codigo[static_cast<size_t>(i)]) suma += A[k];
        for (int32_t j = 0; j < sinMueble; ++j)
            if (j != i && codigo[static_cast<size_t>(j)] != codigo[static_cast<size_t>(i)] && suma > 0.0)
                factoresForma_[static_cast<size_t>(i)][static_cast<size_t>(j)] = static_cast<float>(A[j] / suma);
    }
    if (muebles) {
        auto& F = factoresForma_;
        const size_t m = static_cast<size_t>(mueble);
        F[m][4] = 0.0f;
        F[4][m] = 0.0f;
        for (size_t i = 0; i < N; ++i) {
            F[m][i] = F[4][i];
            F[i][m] = phi * F[i][4];
            F[i][4] = (1.0f - phi) * F[i][4];
        }
    }
    // The diffuse entering through window k spreads by the window's own row
    // of view factors (the furniture's share of the floor is already in it),
    // so all of it lands somewhere in the room, the ceiling included.
    for (int e = 0; e < 2; ++e) {
        difusaSlot_[e].assign(N, 0.0f);
        if (!estaciones[e]) continue;
        for (int32_t i = 0; i < n; ++i) {
            double s = 0.0;
            for (int32_t k = 0; k < W; ++k)
                s += factoresForma_[static_cast<size_t>(6 + k)][static_cast<size_t>(i)] * sumas[4 * k + 2 + e];
            difusaSlot_[e][static_cast<size_t>(i)] = static_cast<float>((1.0f - tau[i]) * s);
        }
    }

    // Stage 4: inter-reflections and absorbed shares.
    for (int e = 0; e < 2; ++e) {
        salida[e].assign(N, 0.0f);
        if (!estaciones[e]) continue;
        std::vector<std::vector<float>> M(N, std::vector<float>(N, 0.0f));
        std::vector<float*> filas(N);
        for (size_t i = 0; i < N; ++i) {
            // Irradiance of slot i: its own input plus what every slot j
            // reflects, sent by j's row of view factors.
            for (size_t j = 0; j < N; ++j)
                M[i][j] = (i == j ? 1.0f : 0.0f) -
                          (A[i] > 0.01f ? factoresForma_[j][i] * A[j] / A[i] * rho[j] : 0.0f);
            filas[i] = M[i].data();
        }
        std::vector<float> x(N, 0.0f);
        for (size_t i = 0; i < N; ++i)
            x[i] = A[i] > 0.01f ? (directaSlot_[e][i] + difusaSlot_[e][i]) / A[i] : 0.0f;
        Global1::ResolverSistema(filas.data(), x.data(), n);
        double total = 0.0;
        for (int32_t w = 0; w < W; ++w) total += sumas[4 * w + e] + sumas[4 * w + 2 + e];
        for (size_t i = 0; i < N; ++i) {
            const double absorbida = (1.0 - rho[i] - tau[i]) * x[i] * A[i];
            salida[e][i] = total > 0.0 ? static_cast<float>(absorbida / total) : 0.0f;
        }
    }
}
