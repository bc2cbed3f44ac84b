#include "ClimaTexto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CorrienteAire.h"
#include "Global1.h"
#include "Interpolacion.h"
#include "LineasClima.h"
#include "Meteorologia.h"
#include "Possol.h"
#include "Texto.h"

namespace {

constexpr int32_t kInicioVerano = 2161;  // second hour of 1 April
constexpr int32_t kFinVerano = 7296;     // first hour of 1 November

// Azimuth at x on the line through two azimuths, the short way round the
// north: at southern sites the sun crosses +-180 every noon.
float AcimutInterpolado(float x0, float a0, float x1, float a1, float x) {
    if (a1 - a0 > 180.0f)
        a1 -= 360.0f;
    else if (a0 - a1 > 180.0f)
        a1 += 360.0f;
    float a = Interpolacion::ValorLineal(x0, a0, x1, a1, x);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

bool SolBajo(float acimut) { return acimut == 0.0f || acimut == 180.0f; }

constexpr int32_t kHorasAnoClima = 8760;

// Month (1-12), day (1-31) and hour (1-24, the hour ending then) of the hour
// of the year h of the 365-day year.
void FechaHoraAno(int32_t h, int32_t& mes, int32_t& dia, int32_t& hora) {
    static const int32_t kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int32_t d = h / 24;
    mes = 1;
    while (mes < 12 && d >= kDias[mes - 1]) d -= kDias[mes++ - 1];
    dia = d + 1;
    hora = h % 24 + 1;
}

}  // namespace

std::string ValorClimaFueraDeLimites(float seca, float cielo, float directa, float difusa, float humedad,
                                     float viento, float direccion, float acimut, float cenit) {
    // Checked for every record: a text is made only for the value refused.
    const struct {
        const char* nombre;
        float v, a, b;
        const char* unidad;
    } limites[] = {
        {"temperatura seca", seca, -90.0f, 60.0f, " \xB0" "C"},
        // The sky of a polar winter's clear night lies well below its air:
        // Swinbank's clear sky (0.0552 T^1.5, T in K), which converters
        // write when a station measures no long-wave, is -136.5 °C at the
        // coldest air above (-90 °C).
        {"temperatura de cielo", cielo, -150.0f, 60.0f, " \xB0" "C"},
        {"radiaci\xF3n directa horizontal", directa, 0.0f, 1400.0f, " W/m\xB2"},
        {"radiaci\xF3n difusa horizontal", difusa, 0.0f, 1400.0f, " W/m\xB2"},
        {"humedad absoluta", humedad, 0.0f, 0.1f, " kg/kg"},
        {"velocidad del viento", viento, 0.0f, 100.0f, " m/s"},
        {"direcci\xF3n del viento", direccion, 0.0f, 360.0f, "\xB0"},
        {"acimut solar", acimut, -180.0f, 180.0f, "\xB0"},
        {"\xE1ngulo cenital solar", cenit, 0.0f, 180.0f, "\xB0"},
    };
    for (const auto& l : limites)
        if (!(l.v >= l.a && l.v <= l.b)) return LineasClima::FueraDe(l.nombre, l.v, l.a, l.b, l.unidad);
    return std::string();
}

float PresionAtmosfericaEstandar(float altitud) {
    return static_cast<float>(101325.0 * std::pow(1.0 - 2.25577e-5 * altitud, 5.2559));
}

std::string HoraClimaImposible(float seca, float cielo, float humedad, float presionSitio) {
    const float presion = 0.94f * presionSitio;
    const float pv = CorrienteAire::PresionSaturacionAgua(seca + 0.05f);
    const float saturada = presion > pv ? 0.62198f * pv / (presion - pv) : 1.0f;
    if (humedad > 1.01f * saturada + 1e-6f)
        return "humedad absoluta = " + texto::Formatear("%g", humedad) +
               " kg/kg, por encima de la del aire saturado a la temperatura seca de " + texto::Formatear("%g", seca) +
               " \xB0" "C (" + texto::Formatear("%.6f", saturada) + " kg/kg a " +
               texto::Formatear("%.1f", presion / 1000.0f) +
               " kPa, la presi\xF3n m\xE1s baja del sitio): esa hora no puede darse";
    // The sky radiates from the air above the station, which a surface
    // inversion makes warmer than the station's: on the Antarctic plateau
    // by some 25 K on average through the winter (Vostok), and under clouds
    // at its top the sky is that warm.
    constexpr float kCieloSobreAire = 40.0f;
    if (cielo > seca + kCieloSobreAire)
        return "temperatura de cielo = " + texto::Formatear("%g", cielo) + " \xB0" "C, " +
               texto::Formatear("%.1f", cielo - seca) + " K por encima de la temperatura seca = " +
               texto::Formatear("%g", seca) + " \xB0" "C (el cielo no puede estar m\xE1s de " +
               texto::Formatear("%g", kCieloSobreAire) + " K por encima del aire)";
    return std::string();
}

std::string HemisferioDistinto(float latitudClima, float latitudDeck, const std::string& rutaDeck) {
    // Near the equator the nearest station may stand across it: its sun and
    // seasons are the building's within the few degrees between them.
    constexpr float kVecinos = 5.0f;
    if (!(latitudClima * latitudDeck < 0.0f) || std::fabs(latitudClima - latitudDeck) <= kVecinos)
        return std::string();
    auto hemisferio = [](float l) { return l > 0.0f ? "hemisferio norte" : "hemisferio sur"; };
    return "latitud = " + texto::Formatear("%g", latitudClima) + "\xB0 (" + hemisferio(latitudClima) +
           ") y LATITUDE = " + texto::Formatear("%g", latitudDeck) + " (" + hemisferio(latitudDeck) +
           ") en el fichero de entrada " + rutaDeck + ": el sol y las estaciones del clima no ser\xED" "an los del edificio";
}

bool EsFicheroMet2(const std::string& ruta) {
    return ruta.find(".met2") != std::string::npos || ruta.find(".MET2") != std::string::npos;
}

bool EnHorarioVerano(int32_t horaAno, float latitud) {
    bool ventana = horaAno >= kInicioVerano && horaAno <= kFinVerano;
    return latitud >= 0.0f ? ventana : !ventana;
}

ClimaHorario LeerClimaTexto(const std::string& ruta, int32_t primera, int32_t ultima, float longitudReferencia,
                            bool punta) {
    Global1::Comprobar(primera >= 0 && ultima <= 8759 && ultima >= primera,
                       "Per\xEDodo de c\xE1lculo fuera del a\xF1o en la lectura del clima: " + ruta);
    const int32_t numHoras = ultima - primera + 1;

    if (EsFicheroMet2(ruta) && gGlobal1 != nullptr) gGlobal1->PonerHorarioVerano(false);
    const bool verano = gGlobal1 == nullptr || gGlobal1->HorarioVerano();

    // The file is read once, a line at a time: a reading costs what a year
    // holds, whatever follows it.
    LineasClima lineas(ruta);
    std::string_view titulo, segunda;
    const bool conCabecera = lineas.Siguiente(titulo) && lineas.Siguiente(segunda);
    Global1::Comprobar(conCabecera, "Fichero de clima sin cabecera: " + ruta);

    ClimaHorario clima;
    const LineasClima::Sitio sitio = lineas.Cabecera(segunda);
    clima.latitud = sitio.latitud;
    clima.longitud = sitio.longitud;
    clima.altitud = sitio.altitud;
    const Meteorologia meteo(clima.latitud, clima.longitud, longitudReferencia);
    const float presionSitio = PresionAtmosfericaEstandar(clima.altitud);
    // Beam radiation and the file's sun of the two records before the one
    // being read: the middle one is judged once its next is known.
    struct SolRegistro {
        bool hay = false;
        float directa = 0.0f, cenit = 0.0f;
        size_t linea = 0;
    } anterior, previo;
    auto directaDeNoche = [&](const SolRegistro& r, float cenitAntes, float cenitDespues) {
        if (r.hay && r.directa > 1.0f && r.cenit >= 90.0f && cenitAntes >= 90.0f && cenitDespues >= 90.0f)
            Global1::Comprobar(false, "Valor imposible en el registro de clima: " + ruta + ", l\xEDnea " +
                                          std::to_string(r.linea) + ": radiaci\xF3n directa horizontal = " +
                                          texto::Formatear("%g", r.directa) +
                                          " W/m\xB2 con el sol bajo el horizonte toda la hora (\xE1ngulo cenital "
                                          "del fichero de 90\xB0 o m\xE1s en este registro y en los de las horas "
                                          "de antes y de despu\xE9s)");
    };

    // Records of the period and their times on the run's clock. Every record
    // of the file is checked, the run's or not: a file whose calendar or
    // values are broken anywhere is not this site's year.
    std::vector<float> tiempo(static_cast<size_t>(numHoras), 0.0f);
    std::vector<std::vector<float>> col(9, std::vector<float>(static_cast<size_t>(numHoras), 0.0f));
    int32_t l = 0, n = 0;
    std::string_view linea;
    // The run's year has 365 days: what follows its 8760th record (a 29
    // February, a 366th day, another file) is looked at, never read whole.
    while (l < kHorasAnoClima && lineas.Siguiente(linea)) {
        if (texto::LineaEnBlanco(linea)) continue;
        const size_t li = lineas.Numero() - 1;
        // The place is named only when a record is refused.
        auto donde = [&] { return lineas.Donde(); };
        float v[LineasClima::kValoresRegistro];
        lineas.Registro(linea, v);
        // Record L is the hour of the year L: its date must be that hour's,
        // so that no record is out of order, repeated or missing.
        int32_t mesEsperado = 0, diaEsperado = 0, horaEsperada = 0;
        FechaHoraAno(l, mesEsperado, diaEsperado, horaEsperada);
        if (!(v[0] == static_cast<float>(mesEsperado) && v[1] == static_cast<float>(diaEsperado) &&
              v[2] == static_cast<float>(horaEsperada)))
            Global1::Comprobar(false, "Registro de clima fuera del orden del calendario: " + donde() + ": mes " +
                                          texto::Formatear("%g", v[0]) + ", d\xED" "a " + texto::Formatear("%g", v[1]) +
                                          ", hora " + texto::Formatear("%g", v[2]) + " (se espera mes " +
                                          std::to_string(mesEsperado) + ", d\xED" "a " + std::to_string(diaEsperado) +
                                          ", hora " + std::to_string(horaEsperada) + ", la hora " +
                                          std::to_string(l + 1) + " del a\xF1o)");
        const std::string fuera = ValorClimaFueraDeLimites(v[3], v[4], v[5], v[6], v[7], v[9], v[10], v[11], v[12]);
        if (!fuera.empty())
            Global1::Comprobar(false, "Valor imposible en el registro de clima: " + donde() + ": " + fuera);
        const std::string imposible = HoraClimaImposible(v[3], v[4], v[7], presionSitio);
        if (!imposible.empty())
            Global1::Comprobar(false, "Valor imposible en el registro de clima: " + donde() + ": " + imposible);
        // The first record's hour before is the night of the year's end.
        directaDeNoche(previo, anterior.hay ? anterior.cenit : 90.0f, v[12]);
        anterior = previo;
        previo = SolRegistro{true, v[5], v[12], li + 1};
        if (l >= primera && l <= ultima) {
            const int32_t mes = mesEsperado, dia = diaEsperado;
            const int columnas[9] = {3, 4, 5, 6, 7, 9, 10, 11, 12};
            for (int c = 0; c < 9; ++c) col[static_cast<size_t>(c)][static_cast<size_t>(n)] = v[columnas[c]];
            float t;
            if (punta) {
                t = static_cast<float>(l + 1);
            } else {
                const float reloj = meteo.HoraOficial(dia, mes, v[2]);
                t = static_cast<float>((possol::DiaDelAno(mes, dia) - 1) * 24) + reloj;
                if (verano && EnHorarioVerano(l, clima.latitud)) t += 1.0f;
            }
            tiempo[static_cast<size_t>(n)] = t;
            ++n;
        }
        ++l;
    }
    if (l == kHorasAnoClima) lineas.ComprobarFinDelAno();
    // The last record's hour after is the night of the year's start.
    directaDeNoche(previo, anterior.hay ? anterior.cenit : 90.0f, 90.0f);
    if (n != numHoras)
        Global1::Comprobar(false, "El fichero de clima " + ruta + " tiene " +
                                      texto::Cuenta(n, "registro horario", "registros horarios") +
                                      " para el per\xEDodo de c\xE1lculo; se necesitan " + std::to_string(numHoras));

    // Running maximum of the record times: the first record later than a time
    // is the first whose running maximum is later (times are nearly ordered).
    std::vector<float> maximo(tiempo.size());
    float m = -1e30f;
    for (size_t i = 0; i < tiempo.size(); ++i) maximo[i] = m = std::max(m, tiempo[i]);

    std::vector<float>* salida[9] = {&clima.temperaturaSeca, &clima.temperaturaCielo, &clima.directaHorizontal,
                                     &clima.difusaHorizontal, &clima.humedad,          &clima.velocidadViento,
                                     &clima.direccionViento,  &clima.acimutSolar,      &clima.cenitSolar};
    for (std::vector<float>* s : salida) s->assign(static_cast<size_t>(numHoras), 0.0f);
    const std::vector<float>& acimut = col[7];
    const std::vector<float>& cenit = col[8];
    const int32_t ultimo = numHoras - 1;
    auto T = [&](int32_t i) { return tiempo[static_cast<size_t>(i)] - static_cast<float>(primera); };

    for (int32_t h = primera; h <= ultima; ++h) {
        const int32_t k = h - primera;
        const float x = static_cast<float>(k + 1);
        const float objetivo = static_cast<float>(h + 1);
        int32_t i = static_cast<int32_t>(std::upper_bound(maximo.begin(), maximo.end(), objetivo) - maximo.begin());
        int32_t j = i - 1;
        if (j < 0) j = ultimo;
        if (i > ultimo) i = 0;
        for (int c = 0; c < 7; ++c) {
            const std::vector<float>& v = col[static_cast<size_t>(c)];
            (*salida[c])[static_cast<size_t>(k)] =
                Interpolacion::ValorLineal(T(j), v[static_cast<size_t>(j)], T(i), v[static_cast<size_t>(i)], x);
        }
        // Around sunrise and sunset the sun-down marker must not enter the
        // line: extrapolate from the two nearest sun-up records instead. A run
        // hour that falls on a record's own time (clock-time files) takes that
        // record as it stands.
        int32_t a = j, b = i;
        if (T(j) == x) {
            // no adjustment
        } else if (acimut[static_cast<size_t>(i)] < 0.0f && SolBajo(acimut[static_cast<size_t>(j)]) && j < ultimo &&
            i < ultimo) {
            a = j + 1;
            b = i + 1;
        } else if (SolBajo(acimut[static_cast<size_t>(i)]) && acimut[static_cast<size_t>(j)] > 0.0f && i >= 1 &&
                   j >= 1) {
            a = j - 1;
            b = i - 1;
        }
        clima.acimutSolar[static_cast<size_t>(k)] =
            AcimutInterpolado(T(a), acimut[static_cast<size_t>(a)], T(b), acimut[static_cast<size_t>(b)], x);
        float z = Interpolacion::ValorLineal(T(a), cenit[static_cast<size_t>(a)], T(b), cenit[static_cast<size_t>(b)], x);
        clima.cenitSolar[static_cast<size_t>(k)] = std::min(z, 90.0f);
    }
    return clima;
}
