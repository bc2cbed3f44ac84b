// The building's last step of a run: adaptive-comfort blocks in the titled
// results and the binary zone summary that the editor reads back.
//
// Two adaptive comfort temperatures: per month 0.31·(monthly mean outdoor
// temperature) + 17.8, and per day 0.33·(running mean of the daily means,
// weight 0.8 on the day before) + 18.8. A zone's discomfort per month adds,
// for every hour outside the band Tc ± R of the daily comfort temperature,
// 1 + the excess in units of R.
#include <algorithm>
#include <vector>

#include "Edificio.h"
#include "Excitacion.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "ResumenZonas.h"
#include "Zona.h"

void Edificio::ResumenConfort() {
    const Global2& g2 = ParametrosDelCalculo();
    Global1::Comprobar(gGlobal1 != nullptr, "El resumen de confort necesita el calendario");
    const int32_t n = g2.numeroHoras < 8760 ? g2.numeroHoras : 8760;
    // Where the run's first hour lies in the calculation's series (a run of
    // part of the year calculates from 1 January).
    const int32_t desfase = g2.desfaseSeries;
    const size_t zonasN = ZonasCalculo();
    auto saltar = [&](size_t z) {
        return (z < marcasMultiplicado.size() && marcasMultiplicado[z] != 0) || zonas[z] == nullptr;
    };

    if (g2.programa != Global2::ARDEL) {
        Global1::Comprobar(gResultados != nullptr, "Falta el fichero de resultados con t\xEDtulos");
        // The outdoor means are taken over the calculation's series: a run of
        // part of the year calculates from 1 January, so its running mean
        // starts on 1 January and its monthly means are of whole months, as
        // the year's run takes them. A day's mean is over the hours of it
        // that the series holds, 24 but for a run that ends within a day.
        int32_t horasSeries = std::max(std::min(g2.horasSeries, 8760), desfase + n);
        if (gExcitacion && gExcitacion->temperaturaSeca.size() >= static_cast<size_t>(desfase + n))
            horasSeries = std::min(horasSeries, static_cast<int32_t>(gExcitacion->temperaturaSeca.size()));
        const int32_t origen = g2.primeraHora - desfase;  // hour of the year of the series' first
        std::vector<double> sumaDia(365, 0.0), horasDia(365, 0.0), sumaMes(12, 0.0), horasMes(12, 0.0);
        for (int32_t s = 0; s < horasSeries; ++s) {
            const double t = Zona::TemperaturaExterior(s);
            int hora = 0, dia = 0, mes = 0;
            gGlobal1->HoraDiaMes(s + origen, hora, dia, mes);
            sumaDia[static_cast<size_t>(s / 24)] += t;
            horasDia[static_cast<size_t>(s / 24)] += 1.0;
            sumaMes[static_cast<size_t>(mes)] += t;
            horasMes[static_cast<size_t>(mes)] += 1.0;
        }
        std::vector<float> exterior(static_cast<size_t>(n));
        std::vector<int> mesHora(static_cast<size_t>(n)), diaHora(static_cast<size_t>(n)), horaHora(static_cast<size_t>(n));
        for (int32_t h = 0; h < n; ++h) {
            const size_t i = static_cast<size_t>(h);
            exterior[i] = Zona::TemperaturaExterior(h + desfase);
            int hora = 0, dia = 0, mes = 0;
            gGlobal1->HoraDiaMes(h + g2.primeraHora, hora, dia, mes);
            mesHora[i] = mes;
            diaHora[i] = dia;
            horaHora[i] = hora;
        }
        std::vector<double> mediaDia(365), media(365), confort2(365), confort1(12);
        for (size_t d = 0; d < 365; ++d) mediaDia[d] = horasDia[d] > 0.0 ? sumaDia[d] / horasDia[d] : 0.0;
        for (size_t d = 0; d < 365; ++d) {
            if (d < 6)
                media[d] = mediaDia[d];
            else if (d == 6)
                media[d] = 0.2 * (mediaDia[5] + 0.8 * mediaDia[4] + 0.64 * mediaDia[3] + 0.512 * mediaDia[2] +
                                  0.4096 * mediaDia[1] + 0.32768 * mediaDia[0]);
            else
                media[d] = 0.8 * media[d - 1] + 0.2 * mediaDia[d];
            confort2[d] = 0.33 * media[d] + 18.8;
        }
        for (size_t m = 0; m < 12; ++m)
            confort1[m] = 0.31 * (horasMes[m] > 0.0 ? sumaMes[m] / horasMes[m] : 0.0) + 17.8;

        std::vector<std::vector<float>> columnas(7, std::vector<float>(static_cast<size_t>(n)));
        for (int32_t h = 0; h < n; ++h) {
            const size_t i = static_cast<size_t>(h);
            columnas[0][i] = static_cast<float>(h + 1);
            columnas[1][i] = static_cast<float>(mesHora[i] + 1);
            columnas[2][i] = static_cast<float>(diaHora[i] + 1);
            columnas[3][i] = static_cast<float>(horaHora[i] + 1);
            columnas[4][i] = exterior[i];
            columnas[5][i] = static_cast<float>(confort1[static_cast<size_t>(mesHora[i])]);
            columnas[6][i] = static_cast<float>(confort2[static_cast<size_t>((h + desfase) / 24)]);
        }
        gResultados->EscribirColumnas(
            "i, mes ,dia, hora, Temperatura exterior, Temperatura operativa de confort Metodo adaptativo 1, "
            "Temperatura operativa de confort Metodo adaptativo 2",
            columnas[0].data(), columnas[1].data(), columnas[2].data(), columnas[3].data(), columnas[4].data(),
            columnas[5].data(), columnas[6].data(), n);
        std::vector<int32_t> marcas(zonasN);
        for (size_t z = 0; z < zonasN; ++z) marcas[z] = saltar(z) ? 1 : 0;
        gResultados->EscribirTemperaturasZonas("Temperatura real de cada zona", zonas.data(),
                                               static_cast<int>(zonasN), n, marcas.data(), desfase);

        std::vector<std::vector<float>> tabla(12, std::vector<float>(zonasN, 0.0f));
        std::vector<float*> filas(12);
        for (size_t m = 0; m < 12; ++m) filas[m] = tabla[m].data();
        for (int invierno = 1; invierno >= 0; --invierno) {
            for (auto& fila : tabla) std::fill(fila.begin(), fila.end(), 0.0f);
            for (int32_t h = 0; h < n; ++h) {
                const double tc = confort2[static_cast<size_t>((h + desfase) / 24)];
                const size_t m = static_cast<size_t>(mesHora[static_cast<size_t>(h)]);
                for (size_t z = 0; z < zonasN; ++z) {
                    if (saltar(z)) continue;
                    const double r = zonas[z]->rangoConfort;
                    const double tz = zonas[z]->TemperaturaAire(h + desfase);
                    if (r <= 0.0) continue;
                    if (invierno && tz < tc - r) tabla[m][z] += static_cast<float>(1.0 + ((tc - r) - tz) / r);
                    if (!invierno && tz > tc + r) tabla[m][z] += static_cast<float>(1.0 + (tz - (tc + r)) / r);
                }
            }
            gResultados->EscribirTabla(invierno ? "Resultados de confort para invierno para todos los meses y todas "
                                                  "las zonas"
                                                : "Resultados de confort para verano para todos los meses y todas "
                                                  "las zonas",
                                       filas.data(), 12, static_cast<int>(zonasN));
        }
    }

    resumen_zonas::Escribir(resumen_zonas::Ruta(g2.rutaLog), *this);
}
