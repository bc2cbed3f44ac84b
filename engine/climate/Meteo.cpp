/*
 * Loads a year of hourly weather into arrays indexed by hour and condenses it into monthly
 * figures. Leer picks the packed or the text reader by the file's extension; both fill the same
 * arrays, the latitude and the date of the last record, but only the packed one sets longitude and
 * time zone, and it needs gGlobal2. ResumenMensual works from the arrays and the latitude alone,
 * ignoring its file name argument, so a reading must come first.
 */
#include "Meteo.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "ClimaBinario.h"
#include "CorrienteAire.h"
#include "Global1.h"
#include "Global2.h"
#include "LineasClima.h"
#include "Meteorologia.h"
#include "Texto.h"

namespace {

// Days of a year without 29 February, 365 in all, which matches 8760 hours.
const int kDiasMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Clear-sky beam model on the horizontal, A / exp(B / cos z) (A in W/m²),
// by month of the northern calendar; a southern site reads the month six
// months away, so that its summer takes the summer atmosphere.
const float kA[12] = {1058.07f, 1044.5f, 1020.08f, 976.68f, 949.55f, 935.98f,
                      933.27f,  952.53f, 990.24f,  1025.51f, 1049.93f, 1060.78f};
const float kB[12] = {0.142f, 0.144f, 0.156f, 0.180f, 0.196f, 0.205f, 0.207f, 0.201f, 0.177f, 0.160f, 0.149f, 0.142f};

// h must lie within the year, because the loop stops only at a month end beyond the day.
int MesDeHora(int h) {
    int d = h / 24, m = 0;
    while (d >= Global1::kFinMes[m]) ++m;
    return m;
}

}  // namespace

// The arrays take their full length here, so the readers assign by index and never grow them.
Meteo::Meteo()
    : temperaturaSeca(kHoras, 0.0f),
      temperaturaCielo(kHoras, 0.0f),
      humedadRelativa(kHoras, 0.0f),
      directaHorizontal(kHoras, 0.0f),
      difusaHorizontal(kHoras, 0.0f),
      cenit(kHoras, 0.0f),
      acimut(kHoras, 0.0f),
      velocidadViento(kHoras, 0.0f),
      direccionViento(kHoras, 0.0f) {}

void Meteo::Leer(const std::string& fichero) {
    registros = 0;
    // The extension with its dot, of the file name (not of a folder).
    const std::string nombre = texto::NombreFichero(fichero);
    const size_t punto = nombre.rfind('.');
    // The comparison includes the dot: "a.b.bin" yields ".bin". A name without a dot goes to the
    // text reader.
    if (punto != std::string::npos && Global1::CompararCadenas(nombre.substr(punto), ".bin") == 0)
        LeerBinario(fichero);
    else
        LeerTexto(fichero);
}

void Meteo::LeerBinario(const std::string& fichero) {
    Global1::Comprobar(gGlobal2 != nullptr, "La lectura del clima empaquetado necesita los par\xE1metros del c\xE1lculo");
    MeteoBinario m;
    gGlobal2->LeerMeteoBinario(fichero, m);
    latitud = m.latitud;
    longitud = -m.longitud;  // the file counts west positive
    zonaHoraria = m.zonaHoraria;
    gGlobal2->latitud = latitud;
    const Meteorologia meteo(latitud, longitud, gGlobal2->longitudReferencia);
    const std::vector<HoraClima> ano = AnoEnHoraOficial(m, meteo);
    // The arrays are written by position, so ano may hold at most kHoras entries.
    for (size_t k = 0; k < ano.size(); ++k) {
        const HoraClima& h = ano[k];
        temperaturaSeca[k] = h.seca;
        temperaturaCielo[k] = h.cielo;
        humedadRelativa[k] = h.humedadRelativa;
        directaHorizontal[k] = h.directaHorizontal;
        difusaHorizontal[k] = h.difusaHorizontal;
        cenit[k] = h.cenit;
        acimut[k] = h.acimut;
        velocidadViento[k] = h.viento;
        direccionViento[k] = h.direccion;
    }
    // The date comes from the file's own last record, not from the converted year, and back()
    // requires at least one record.
    mes = m.mes.back();
    dia = static_cast<int32_t>(m.dia.back());
    hora = static_cast<int32_t>(m.hora.back());
    registros = static_cast<int32_t>(ano.size());
}

void Meteo::LeerTexto(const std::string& ruta) {
    // A line at a time: the reading costs what a year holds, whatever
    // follows it.
    LineasClima lineas(ruta);
    std::string_view linea;
    // Line 2 as the run's reader takes it; only the latitude is used here.
    const bool conCabecera = lineas.Siguiente(linea) && lineas.Siguiente(linea);
    Global1::Comprobar(conCabecera, "Fichero de clima sin cabecera: " + ruta);
    latitud = lineas.Cabecera(linea).latitud;

    // Records are counted as they are read, so a final line feed (or its
    // absence) changes nothing.
    CorrienteAire aire;
    int n = 0;
    // The count is tested first, so no line past the 8760th record is consumed here;
    // ComprobarFinDelAno needs that record to be the last line given.
    while (n < kHoras && lineas.Siguiente(linea)) {
        if (texto::LineaEnBlanco(linea)) continue;
        // The place is named only when a record is refused. The fourteenth
        // value is not used here.
        auto donde = [&] { return lineas.Donde(); };
        float v[LineasClima::kValoresRegistro];
        lineas.Registro(linea, v);
        // Month, day and hour are checked before they become integers.
        if (!(v[0] >= 1.0f && v[0] < 13.0f && v[1] >= 1.0f && v[1] < 32.0f && v[2] >= 0.0f && v[2] < 25.0f))
            Global1::Comprobar(false, "Fecha no v\xE1lida en el registro de clima: " + donde());
        // The casts drop decimals, which is why the upper bounds above are exclusive: 12.9 passes
        // as month 12, 13 does not. Both hour 0 and hour 24 are accepted.
        mes = static_cast<int32_t>(v[0]);
        dia = static_cast<int32_t>(v[1]);
        hora = static_cast<int32_t>(v[2]);
        const size_t k = static_cast<size_t>(n);
        temperaturaSeca[k] = v[3];
        temperaturaCielo[k] = v[4];
        directaHorizontal[k] = v[5];
        difusaHorizontal[k] = v[6];
        velocidadViento[k] = v[9];
        direccionViento[k] = v[10];
        acimut[k] = v[11];
        cenit[k] = v[12];
        // Relative humidity is derived from v[3] and v[7] at a fixed 101325 Pa, whatever the
        // site's altitude; v[8] is not used. The state must be set before the property is asked
        // for.
        aire.EstadoTW(v[3], v[7], 101325.0f);
        humedadRelativa[k] = aire.Propiedad("hr");
        ++n;
    }
    registros = n;
    if (n == kHoras) lineas.ComprobarFinDelAno();
    if (n != kHoras)
        Global1::Comprobar(false, "El fichero de clima " + ruta + " tiene " +
                                      texto::Cuenta(n, "registro horario", "registros horarios") +
                                      "; se necesitan 8760");
}

// One pass over the hours accumulates monthly sums in double; a second loop turns them into the
// caller's units and the monthly means kept as members.
void Meteo::ResumenMensual(const std::string&, float& latitudGrados, float gdInv[12], float gdVer[12],
                           float gdSolAire[12], float gdNoche[12], float dirHor[12], float dirVert[8][12],
                           float difHor[12], float sumaCielo[12], float horasSol[12], float altVert[8][12]) {
    const float kPi = 3.14159f;
    latitudGrados = latitud;
    const bool sur = latitud < 0.0f;

    double inv[12] = {}, ver[12] = {}, solAire[12] = {}, noche[12] = {}, dh[12] = {}, df[12] = {}, cielo[12] = {},
           horas[12] = {}, tMes[12] = {}, hrMes[12] = {};
    double dv[8][12] = {}, av[8][12] = {};
    double tAnual = 0.0;

    for (int h = 0; h < kHoras; ++h) {
        const size_t k = static_cast<size_t>(h);
        const int m = MesDeHora(h);
        const int horaDia = h % 24;
        const double t = temperaturaSeca[k];
        const double beam = directaHorizontal[k];
        const double dif = difusaHorizontal[k];
        const double zd = cenit[k];
        const double z = zd * kPi / 180.0;

        // Degree-hours, divided by 24 at the end: a day spent at 15 °C adds 120, which is 5
        // degree-days.
        if (t < 20.0) inv[m] += 20.0 - t;
        if (t > 25.0) ver[m] += t - 25.0;
        // Equivalent temperature mixing air, sky and horizontal radiation: 30 °C air, 10 °C sky
        // and 500 W/m² give (600 + 50 + 350) / 25 = 40, which adds 15.
        const double ts = (20.0 * t + 5.0 * temperaturaCielo[k] + 0.7 * (beam + dif)) / 25.0;
        if (ts > 25.0) solAire[m] += ts - 25.0;
        if (t < 25.0 && horaDia < 8) noche[m] += 25.0 - t;

        dh[m] += beam;
        // Converts beam on the horizontal into beam on a vertical plane facing the sun. At a
        // zenith of 90° z equals kPi / 2 exactly, so the factor is 0 and not a huge tangent.
        const double tz = z < kPi / 2.0 ? std::tan(z) : 0.0;
        for (int o = 0; o < 8; ++o) {
            // Eight vertical orientations 45° apart: o = 4 faces azimuth 0, o = 6 azimuth 90 and o
            // = 0 azimuth 180. A cosine of 0 or less means the sun is not in front.
            const double c = std::cos((acimut[k] + 180.0 - 45.0 * o) * kPi / 180.0);
            if (c > 0.0) {
                dv[o][m] += beam * tz * c;
                // Solar altitude weighted by the beam received, to be divided by the plain sum
                // later.
                if (zd < 90.0) av[o][m] += beam * tz * c * (90.0 - zd);
            }
        }
        df[m] += dif;
        if (dif > 0.0) {
            horas[m] += 1.0;
            const double cz = std::cos(z);
            const int mc = sur ? (m + 6) % 12 : m;
            // The 0.01 limit keeps B / cos z from growing without bound near the horizon. In a
            // northern January at a zenith of 60° the clear-sky beam is about 398 W/m², so a
            // measured 200 adds about 0.5; the ratio is capped at 1.
            const double claro = cz > 0.01 ? cz * kA[mc] / std::exp(kB[mc] / cz) : 0.0;
            if (claro > 0.0) cielo[m] += claro <= beam ? 1.0 : beam / claro;
        }
        tMes[m] += t;
        hrMes[m] += humedadRelativa[k];
        tAnual += t;
    }

    for (int m = 0; m < 12; ++m) {
        gdInv[m] = static_cast<float>(inv[m] / 24.0);
        gdVer[m] = static_cast<float>(ver[m] / 24.0);
        gdSolAire[m] = static_cast<float>(solAire[m] / 24.0);
        gdNoche[m] = static_cast<float>(noche[m] / 24.0);
        // From Wh/m² to kWh/m², as each hourly W/m² value stands for one hour.
        dirHor[m] = static_cast<float>(dh[m] * 0.001);
        difHor[m] = static_cast<float>(df[m] * 0.001);
        // Left as a sum, over the same hours that horasSol counts.
        sumaCielo[m] = static_cast<float>(cielo[m]);
        horasSol[m] = static_cast<float>(horas[m]);
        for (int o = 0; o < 8; ++o) {
            // Beam-weighted mean altitude: 100 W/m² at 30° and 300 at 50° give 45°. An orientation
            // without beam that month skips the division and gets 0.
            altVert[o][m] = static_cast<float>(dv[o][m] > 0.0 ? av[o][m] / dv[o][m] : av[o][m]);
            dirVert[o][m] = static_cast<float>(dv[o][m] * 0.001);
        }
        temperaturaMensual[m] = static_cast<float>(tMes[m] / (24.0 * kDiasMes[m]));
        humedadMensual[m] = static_cast<float>(hrMes[m] / (24.0 * kDiasMes[m]));
    }
    // 744 is the number of hours in January, 31 · 24.
    temperaturaEnero = static_cast<float>(tMes[0] / 744.0);
    humedadEnero = static_cast<float>(hrMes[0] / 744.0);
    temperaturaAnual = static_cast<float>(tAnual / kHoras);
}
