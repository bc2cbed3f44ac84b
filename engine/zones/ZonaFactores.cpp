// The weighting-factor method of the zone: the zone's own weighting factors
// fitted to its radiant-exchange responses, the gains converted into loads at
// the reference temperature, and the hourly step with its two-set-point
// thermostat and the coupling passes of its Trombe walls.
//
// Q(h) is the load left to the air and ΔT(h) the air temperature minus the
// reference temperature; the zone's air transfer function ties them:
// Σ w_i Q(h-i) = Σ g_i ΔT(h-i), values before hour 0 coming from the
// pre-start histories.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "ArranqueAnual.h"
#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Excitacion.h"
#include "FuncTran.h"
#include "InversionDoble.h"
#include "Global1.h"
#include "Global2.h"
#include "MuroTrombe.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

namespace {

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    return *gValoresPorDefecto;
}

const Global2& Parametros() { return ParametrosDelCalculo(); }

// How far the air set's two steady values, the exchange network's and the
// weighted gains' (the surfaces' part of each), may stray apart, as a share
// of the latter, before its slow tail weighs less (kDesvioCola) and where
// it weighs nothing (kDesvioSinCola). The fits and the rounding of the
// responses leave them within 1e-5 of each other in the example (HCINT 500
// included) and within 1e-3 in a ground storey of 30 000 m², whose films
// outweigh its loss over a thousandfold: the elements' whole responses keep
// their steady values to a part in 10^6 or better (a floor's on the ground
// is computed in double). A response that did not would leave them as far
// apart as the value, and its tail would carry that rounding.
constexpr double kDesvioCola = 0.15;
constexpr double kDesvioSinCola = 0.5;

bool TieneLado(const Elemento& e, int32_t codigo) {
    for (int32_t c : e.codigos)
        if (c == codigo) return true;
    return false;
}

}  // namespace

float Zona::TemperaturaReferencia(int32_t h) const {
    return condicionesOperacionales->temperatura[static_cast<size_t>(h)];
}

float Zona::TemperaturaExterior(int32_t h) {
    Global1::Comprobar(gExcitacion != nullptr, "Falta la excitaci\xF3n exterior");
    const std::vector<float>& t = gExcitacion->temperaturaSeca;
    Global1::Comprobar(h >= 0 && static_cast<size_t>(h) < t.size(), "Hora fuera del clima cargado");
    return t[static_cast<size_t>(h)];
}

float Zona::TemperaturaAire(int32_t hora) const {
    const size_t i = static_cast<size_t>(hora);
    if (!gGlobal2 || gGlobal2->programa != Global2::PUNTA || tipoCargaPunta == 0 || !condicionesSistemas)
        return temperaturaAire[i];
    const CondicionesSistemas& cs = *condicionesSistemas;
    switch (tipoCargaPunta) {
        case 5:
            return temperaturaLibrePunta[i];
        case 1:
            return temperaturaPunta[i] <= 0.0f ? cs.consignaCalefaccion[i] + temperaturaPunta[i]
                                               : cs.consignaRefrigeracion[i] + temperaturaPunta[i];
        case 2:
            return temperaturaPunta[i];
        case 3:
            return (TemperaturaExterior(hora) + temperaturaAire[i]) * 0.5f;
        case 4:
            return (1.0f - fraccionAreaExterior) * temperaturaAire[i] + fraccionAreaExterior * TemperaturaExterior(hora);
        default:
            return temperaturaAire[i];
    }
}

// ------------------------------------------------------------------ own weighting factors

void Zona::ReservarRespuestasElementos(int32_t n) {
    const size_t ne = elementos.size(), t = static_cast<size_t>(n);
    terminosRespuesta = n;
    respuestaPropia1.assign(ne, std::vector<float>(t, 0.0f));
    respuestaPropia2.assign(ne, std::vector<float>(t, 0.0f));
    serieRadianteMedia.assign(t, 0.0f);
    respuestaIntercambio1.assign(ne, std::vector<std::vector<float>>(ne, std::vector<float>(t, 0.0f)));
    respuestaIntercambio2.assign(ne, std::vector<std::vector<float>>(ne, std::vector<float>(t, 0.0f)));
    PeliculasRespuesta();
    factoresRespuesta = FactoresFormaReciprocos(&hrRespuesta, true);
}

void Zona::PeliculasRespuesta() {
    const size_t ne = elementos.size();
    hcRespuesta.assign(ne, 0.0f);
    hrRespuesta.assign(ne, 0.0f);
    for (size_t k = 0; k < ne; ++k) PeliculasInteriores(*elementos[k], hcRespuesta[k], hrRespuesta[k]);
}

void Zona::LiberarRespuestasElementos() {
    respuestaPropia1.clear();
    respuestaPropia2.clear();
    serieRadianteMedia.clear();
    respuestaIntercambio1.clear();
    respuestaIntercambio2.clear();
    permanentePropia1.clear();
    permanentePropia2.clear();
    transformadaElemento.clear();
    respuestaCero.clear();
    intercambioZ.clear();
    factoresRespuesta.clear();
    hcRespuesta.clear();
    hrRespuesta.clear();
    terminosRespuesta = 0;
}

void Zona::RespuestasElementos(int32_t n) {
    // A heavy element still answers a pulse after the n terms of the fit:
    // its whole response, over a year at least whatever the run's length,
    // gives the steady values that the fitted sets must keep, so that a
    // week's run weighs as a year's does. A floor on a deep or heavy soil
    // answers for longer than a year; its response is followed until its
    // slowest mode alone is left, and that mode is summed to infinity.
    const int32_t horas = std::max({n, static_cast<int32_t>(cargaReferencia.size()), kHorasAnio});
    permanentePropia1.assign(elementos.size(), 0.0);
    permanentePropia2.assign(elementos.size(), 0.0);
    std::vector<float> a, b, p, q;
    for (size_t k = 0; k < elementos.size(); ++k) {
        const bool interior = elementos[k]->EsInterior();
        RespuestaLenta resto;
        int32_t largo = horas;
        for (;;) {
            const size_t nl = static_cast<size_t>(largo);
            for (std::vector<float>* v : {&a, &b, &p, &q}) v->assign(nl, 0.0f);
            elementos[k]->GananciasHorarias(numero, largo, a.data(), b.data(), p.data(), q.data());
            resto = ModoMasLento(q, p, interior);
            if (!resto.falta || resto.asentado || largo >= kHorasRespuestaMaximas) break;
            largo = std::min(2 * largo, kHorasRespuestaMaximas);
        }
        std::copy(q.begin(), q.begin() + n, respuestaPropia1[k].begin());
        std::copy(p.begin(), p.begin() + n, respuestaPropia2[k].begin());
        permanentePropia1[k] = std::accumulate(q.begin(), q.end(), 0.0) + resto.sumaQ;
        permanentePropia2[k] = std::accumulate(p.begin(), p.end(), 0.0) + resto.sumaP;
        TransformarRespuestaElemento(k, q, p, resto);
    }
}

double Zona::FraccionPermanenteAire(const float* reparto) const {
    // The steady form of the exchange: T_k = P_k (φ_k + hr_k Σ_j F_kj T_j),
    // P_k the element's steady surface temperature for 1 W/m² absorbed,
    // φ_k = reparto(k) / A_k what it absorbs of a 1 W gain and hr_k its own
    // long-wave film.
    const size_t n = elementos.size();
    const double nada = std::numeric_limits<double>::quiet_NaN();
    if (permanentePropia1.size() != n || factoresRespuesta.size() != n || hcRespuesta.size() != n) return nada;
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
    std::vector<double> b(n, 0.0);
    for (size_t k = 0; k < n; ++k) {
        const double p = permanentePropia1[k] + (elementos[k]->EsInterior() ? permanentePropia2[k] : 0.0);
        const float a = AreaElemento(*elementos[k]) * CarasEnZona(k);
        for (size_t j = 0; j < n; ++j) m[k][j] = -p * hrRespuesta[k] * factoresRespuesta[k][j];
        m[k][k] += 1.0;
        b[k] = a > 0.0f ? p * reparto[k] / a : 0.0;
    }
    if (!zonas::InvertirDoble(m)) return nada;
    double aire = 0.0;
    for (size_t k = 0; k < n; ++k) {
        double t = 0.0;
        for (size_t j = 0; j < n; ++j) t += m[k][j] * b[j];
        aire += hcRespuesta[k] * AreaCaras(k) * t;
    }
    return aire;
}

void Zona::CalcularFactoresPonderacion() {
    const int32_t n = Defectos().NINT_WF;
    const size_t ne = elementos.size();
    colasEnUso = false;
    for (ColaLenta* c : {&colaPropio, &colaSolarPropio, &colaAire}) *c = ColaLenta{};
    colaElemento.clear();
    ReservarRespuestasElementos(n);
    RespuestasElementos(n);
    numW = 0;
    for (size_t e = 0; e < ne; ++e) RespuestaIntercambioRadiante(n, static_cast<int32_t>(e), 0);
    ResolverIntercambioZ();
    std::vector<float> reparto(ne, 0.0f);
    LeerDistribucionElementos(1, reparto.data());
    AjustarFactoresPonderacion(n, reparto.data(), numVPropio, vPropio, 0.0f, &colaPropio);
    FactoresPonderacionElementos(n);
    // A unit step of the air temperature hands each surface its convective
    // film: the air set is the response to a gain C = Σ hc_k A_k spread in
    // the shares hc_k A_k / C (each copy of an element its own, and a
    // partition inside the zone both its faces).
    double c = 0.0;
    for (size_t k = 0; k < ne; ++k) c += hcRespuesta[k] * AreaCaras(k);
    std::vector<float> convectivo(ne, 0.0f);
    for (size_t k = 0; k < ne; ++k)
        convectivo[k] = c > 0.0 ? static_cast<float>(hcRespuesta[k] * AreaElemento(*elementos[k]) * CarasEnZona(k) / c)
                                : 0.0f;
    AjustarFactoresPonderacion(n, convectivo.data(), numG, gBase, static_cast<float>(c), &colaAire);
    // The exchange responses do not depend on the distribution: the solar set
    // reuses them.
    LeerDistribucionElementos(0, reparto.data());
    AjustarFactoresPonderacion(n, reparto.data(), numVSolarPropio, vSolarPropio, 0.0f, &colaSolarPropio);
    LiberarRespuestasElementos();
    g = gBase;
}

void Zona::FactoresPonderacionElementos(int32_t n) {
    // A face's conduction gain is the heat it gives a zone whose air and
    // surfaces stand at the reference temperature, by its combined film.
    // Its radiant part reaches the other faces as the long-wave they take
    // from it: face i receives hr_i·A_i·F_ij·(T_j - T_ref), the share
    // hr_i·A_i·F_ij / (hr_j·A_j) of it, and the face that gave it none but
    // the share F_jj it keeps on itself when it outweighs the others. In
    // shares of the whole area a face of high conductance would take back
    // its own share and lose it outdoors again, so that too little of the
    // walls' and windows' loss reached the air.
    const size_t ne = elementos.size();
    vElemento.assign(ne, {});
    colaElemento.assign(ne, {});
    std::vector<float> reparto(ne, 0.0f);
    for (size_t j = 0; j < ne; ++j) {
        const Elemento& e = *elementos[j];
        const float aj = AreaElemento(e) * CarasEnZona(j);
        if (e.esTrombe || aj <= 0.0f || hrRespuesta[j] <= 0.0f) continue;
        double suma = 0.0;
        for (size_t i = 0; i < ne; ++i) {
            reparto[i] = i == j ? factoresRespuesta[j][j]
                                : hrRespuesta[i] * AreaElemento(*elementos[i]) * CarasEnZona(i) *
                                      factoresRespuesta[i][j] /
                                      (hrRespuesta[j] * aj * MultiplicadorElemento(static_cast<int32_t>(j)));
            suma += reparto[i];
        }
        if (!(suma > 0.0)) continue;
        int32_t cuenta = 0;
        AjustarFactoresPonderacion(n, reparto.data(), cuenta, vElemento[j], 0.0f, &colaElemento[j]);
    }
}

std::vector<float>& Zona::FactoresRadiantesElemento(size_t k) {
    return k < vElemento.size() && !vElemento[k].empty() ? vElemento[k] : vPropio;
}

void Zona::AjustarFactoresPonderacion(int32_t n, const float* reparto, int32_t& cuenta,
                                      std::vector<float>& coeficientes, float conductancia, ColaLenta* cola) {
    const ValoresPorDefecto& d = Defectos();
    const size_t ne = elementos.size(), t = static_cast<size_t>(n);
    std::vector<float> s(t, 0.0f);
    // Convective output to the air of a unit gain (1 W) spread over the
    // elements by `reparto`. R(m, e) is the surface temperature of element m
    // for 1 W/m² absorbed on element e, so element e takes reparto(e) / A_e
    // W/m² and element m gives the air hc_m·A_m·T_m with its own film. With
    // area shares and one film this is Σ_m reparto(m)·hc·Σ_e R(m, e): each
    // responding element weighs by its own share, never by the excited one's.
    // A partition inside the zone takes its share on both faces alike and
    // gives the air from both.
    for (size_t e = 0; e < ne; ++e) {
        const float ae = AreaElemento(*elementos[e]) * CarasEnZona(e);
        if (ae <= 0.0f || reparto[e] == 0.0f) continue;
        for (size_t m = 0; m < ne; ++m) {
            const float f = reparto[e] * hcRespuesta[m] * AreaCaras(m) / ae;
            for (size_t k = 0; k < t; ++k) s[k] += f * respuestaIntercambio1[m][e][k];
        }
    }
    const double s0 = t > 0 ? s[0] : 0.0;
    if (conductancia > 0.0f) {
        Global1::Comprobar(t > 1 && s[1] > 0.0f && s[1] < 1.0f,
                           "Error en la definici\xF3n geom\xE9trica y/o constructiva del espacio: " + nombre);
        s[1] = (1.0f - s[1]) * conductancia;
        for (size_t k = 2; k < t; ++k) s[k] = -conductancia * s[k];
    }
    // The response to a pulse in hour 1, one place earlier: n - 1 exact
    // terms.
    for (size_t k = 0; k + 1 < t; ++k) s[k] = s[k + 1];
    const int32_t largo = std::max<int32_t>(n - 1, 0);
    // The steady value that the set keeps, with what the response still
    // gives after its terms: for a gain set the steady share of the gain
    // that reaches the air, from the same exchange. For the air set the
    // conductance of the weighted gains, with which the loads at the
    // reference temperature are built: a zone held at any temperature then
    // needs the same load whatever its reference. The thermal bridges, which
    // store nothing, act within the hour.
    double objetivo = 0.0;
    for (size_t k = 0; k + 1 < t; ++k) objetivo += s[k];
    double pesoCola = 1.0, sumaPuentes = 0.0;
    if (conductancia > 0.0f) {
        float puentes = 0.0f;
        double permanente = 0.0;
        const double kp = ConductanciaPermanente(std::max<int32_t>(n, static_cast<int32_t>(cargaReferencia.size())),
                                                 &puentes, &permanente);
        const double superficies = kp - puentes;
        const double red = conductancia * (1.0 - FraccionPermanenteAire(reparto));
        // The surfaces' part follows the exchange's response, its steady
        // value moved to the weighted gains' within the hour, where the
        // two differ by what the fits and the rounding of the responses
        // leave. The air set is the small difference of two large loads,
        // the films and what comes back from the surfaces: where the films
        // far outweigh what the zone loses (a ground storey of thousands of
        // m², films of hundreds of W/m²K) the network's steady value is a
        // part in 10^3 or 10^4 of the films, and an element's whole response
        // that strayed by as much would move it by as much as the value
        // itself. Its slow tail would then carry that rounding into the
        // zone's slow exchange: the tail and the move weigh by how far the
        // two agree, whole within kDesvioCola and nothing past
        // kDesvioSinCola, in between in proportion, so that no input moves
        // the set by a step. The tail is fitted to the share of the move
        // that the set takes, then weighed: fitted to the whole move, it
        // would hold p(1 - p) of it in its slow poles. The tail is what
        // keeps a floor's storage over the months: a ground storey of
        // 30 000 m² whose floor's response strays by 6e-4 loses it, and
        // needs 7 % less heating than the surface balance under constant
        // weather.
        // The agreement is judged on the gains' steady value as the sets
        // give it, not as the run's hours reach it: a week's run over a
        // slow soil weighs as a year's does.
        const double desvio = permanente > 0.0 && std::isfinite(red) ? std::fabs(permanente - red) / permanente
                                                                     : std::numeric_limits<double>::infinity();
        pesoCola = std::clamp((kDesvioSinCola - desvio) / (kDesvioSinCola - kDesvioCola), 0.0, 1.0);
        const double ajuste = pesoCola > 0.0 ? superficies - red : 0.0;
        if (t > 1 && std::isfinite(puentes)) s[0] += static_cast<float>(puentes + pesoCola * ajuste);
        sumaPuentes = puentes + pesoCola * ajuste;
        if (kp > 0.0) objetivo = kp;
    } else {
        const double fraccion = FraccionPermanenteAire(reparto);
        if (std::isfinite(fraccion)) objetivo = fraccion;
    }
    const int32_t maxNum = std::max(d.MAX_NUM, d.MIN_NUM + 4);
    FuncTran ft(largo, std::max(d.MAX_DEN, 1), maxNum, "zona " + nombre);
    std::vector<float> num(static_cast<size_t>(maxNum) + 1, 0.0f);
    int32_t nNum = 0;
    if (numW == 0) {
        ft.AjustarRespuesta(maxNum, largo, s.data(), objetivo);
        std::vector<float> den(static_cast<size_t>(std::max(d.MAX_DEN, 1)) + 1, 0.0f);
        int32_t nDen = 0;
        ft.Denominador(&nDen, den.data());
        numW = nDen;
        w.assign(den.begin(), den.begin() + nDen);
    } else {
        ft.AjustarNumeradorRespuesta(maxNum, numW, w.data(), largo, s.data(), objetivo, conductancia > 0.0f);
    }
    ft.Numerador(&nNum, num.data());
    coeficientes.assign(num.begin(), num.begin() + nNum);
    cuenta = static_cast<int32_t>(coeficientes.size());
    if (!cola) return;
    *cola = ColaLenta{};
    if (pesoCola <= 0.0) return;
    AjustarCola(reparto, conductancia, s0, sumaPuentes, s.data(), largo, coeficientes, *cola);
    if (pesoCola < 1.0) cola->Escalar(pesoCola);
}

// ------------------------------------------------------------------ preparation

void Zona::PrepararCalculo() {
    sumasMobiliarioListas = false;
    radiantesInvierno.clear();
    radiantesVerano.clear();
    for (size_t k = 0; k < elementos.size(); ++k) {
        if (hayRadianteInvierno && k < radianteInvierno.size() && radianteInvierno[k])
            radiantesInvierno.push_back(static_cast<int32_t>(k));
        if (hayRadianteVerano && k < radianteVerano.size() && radianteVerano[k])
            radiantesVerano.push_back(static_cast<int32_t>(k));
    }
    numRadiantesInvierno = static_cast<int32_t>(radiantesInvierno.size());
    numRadiantesVerano = static_cast<int32_t>(radiantesVerano.size());
    if (!intercambioPreparado) PrepararIntercambioRadiante();
    if (pesoSuelo == 0.0f)
        CalcularFactoresPonderacion();
    else
        // With FLOOR-WEIGHT the zone weights with the built-in factors; they
        // are installed before any gain is weighted, in every hour's row.
        InstalarFactoresBase();
    GananciasElementos();
    colasEnUso = pesoSuelo == 0.0f;
    pasoColaAire = pasoValorColaAire = -1;
    estadoColaAire.clear();
    PonderarGanancias();
    // A Trombe wall starts from rest at 20 °C, as its unit response leaves
    // it (a zone with FLOOR-WEIGHT never asks for that response).
    for (Elemento* e : elementos)
        if (e->esTrombe) e->IniciarHistoria(20.0f, 0.0f);
    cargaPasadaTrombe = 0.0f;
    pasadasTrombe = 0;
    conduccionElementos.clear();
    adicionalElementos.clear();
    for (const Elemento* e : elementos) {
        conduccionElementos.push_back(e->gananciaConduccion);
        adicionalElementos.push_back(e->gananciaAdicional);
    }
    sumasMobiliarioListas = false;
}

void Zona::GananciasElementos() {
    const size_t n = cargaReferencia.size();
    std::vector<float> tref(n);
    for (size_t h = 0; h < n; ++h) tref[h] = TemperaturaReferencia(static_cast<int32_t>(h));
    double s1 = 0.0, s2 = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        if (e->esTrombe || AreaElemento(*e) <= 0.0f) continue;
        float ua1 = 0.0f, ua2 = 0.0f;
        e->RespuestaHoraria(numero, &ua1, &ua2, tref.data(), 0);
        const float m = MultiplicadorElemento(static_cast<int32_t>(k));
        s1 += ua1 * m;
        s2 += ua2 * m;
    }
    float r = s2 > 0.001 ? static_cast<float>(s1 / s2) : 1.0f;
    if (r < 0.001f) r = 1.0f;
    for (float& v : vPropio) v *= r;
    for (auto& fila : vElemento)
        for (float& v : fila) v *= r;
    for (float& v : vSolarPropio) v *= r;
    for (float& v : gBase) v /= r;
    for (ColaLenta* c : {&colaPropio, &colaSolarPropio}) c->Escalar(r);
    for (ColaLenta& c : colaElemento) c.Escalar(r);
    colaAire.Escalar(1.0 / r);
}

void Zona::PonderarGanancias() {
    std::fill(cargaReferencia.begin(), cargaReferencia.end(), 0.0f);
    std::fill(cargaReferenciaBase.begin(), cargaReferenciaBase.end(), 0.0f);
    PonderarGananciasElementos(true, static_cast<int32_t>(cargaReferencia.size()));
    PonderarGananciasInternas();
    cargaReferenciaBase = cargaReferencia;
}

void Zona::PonderarGananciasElementos(bool bandera, int32_t n) {
    const ValoresPorDefecto& d = Defectos();
    fraccionConvectiva = d.HCINT + d.HRINT > 0.0f ? d.HCINT / (d.HCINT + d.HRINT) : 0.0f;
    fraccionSolarMobiliario = fraccionSolarSuelo * fraccionMobiliario;
    factorAbsorcionSolar = FactorAbsorcionSolar();
    filasHorario_.clear();
    filasSolar_.clear();
    // A Trombe wall is weighted hour by hour in the Trombe passes.
    for (Elemento* e : elementos)
        if (!e->esTrombe) PonderarGananciasElemento(*e, n, bandera);
    SumarCargasElementos(n);
}

void Zona::PonderarGananciasElemento(Elemento& e, int32_t n, bool bandera) {
    const uint8_t marca = bandera ? 1 : 0;
    const int32_t zona = -numero;
    // What a face gives the air at once is its convective part, by its own
    // films.
    float hc = 0.0f, hr = 0.0f;
    PeliculasInteriores(e, hc, hr);
    const float convectiva = hc + hr > 0.0f ? hc / (hc + hr) : fraccionConvectiva;
    if (pesoSuelo > 0.0f) {
        // Built once per preparation: the rows keep their storage until the
        // factors are reserved again.
        if (filasHorario_.size() != vHorario.size()) {
            filasHorario_.clear();
            for (auto& fila : vHorario) filasHorario_.push_back(fila.data());
            filasSolar_.assign(vHorario.size(), vSolar.data());
        }
        e.PonderarGananciasHorario(n, numW, w.data(), numVHorario, filasHorario_.data(), convectiva, numVSolar,
                                   vSolar.data(), numVSolar, filasSolar_.data(), fraccionSolarMobiliario,
                                   factorAbsorcionSolar, marca, zona);
    } else {
        size_t k = 0;
        while (k < elementos.size() && elementos[k] != &e) ++k;
        std::vector<float>& radiante = FactoresRadiantesElemento(k);
        const bool hueco = ClaseElemento(static_cast<int32_t>(k)) == kClaseHueco && &radiante != &vPropio;
        // A window weighs its conduction (and its bridges) with its own
        // radiant set and the diffuse sun it lets in with the zone's own
        // set, the third: each series once, by the set it keeps.
        std::vector<float>& difusa = hueco ? vPropio : radiante;
        e.colaPonderacion = ColaRadianteElemento(k);
        e.colaPonderacionSolar = colasEnUso && !colaSolarPropio.Vacia() ? &colaSolarPropio : nullptr;
        const ColaLenta* colaPropia = colasEnUso && !colaPropio.Vacia() ? &colaPropio : nullptr;
        e.colaPonderacionPropia = hueco ? colaPropia : e.colaPonderacion;
        e.PonderarGanancias(n, numW, w.data(), static_cast<int32_t>(radiante.size()), radiante.data(), convectiva,
                            numVSolarPropio, vSolarPropio.data(), static_cast<int32_t>(difusa.size()), difusa.data(),
                            fraccionSolarMobiliario, factorAbsorcionSolar, marca, zona);
        e.colaPonderacion = e.colaPonderacionSolar = e.colaPonderacionPropia = nullptr;
    }
}

void Zona::SumarCargasElementos(int32_t n) {
    std::vector<float> serie(static_cast<size_t>(n), 0.0f);
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        if (e->esTrombe || !TieneLado(*e, numero)) continue;
        std::fill(serie.begin(), serie.end(), 0.0f);
        e->CargaTotalHoraria(numero, serie.data(), n);
        // Both faces of a partition inside the zone give it the same load.
        const float f = AreaCaras(k);
        for (int32_t h = 0; h < n; ++h) cargaReferencia[static_cast<size_t>(h)] += serie[static_cast<size_t>(h)] * f;
    }
    std::copy(cargaReferencia.begin(), cargaReferencia.begin() + n, cargaReferenciaBase.begin());
}

float Zona::FactorAbsorcionSolar() {
    if (factorAbsorcionSolar >= 0.0f) return factorAbsorcionSolar;
    double aw = 0, saw = 0, srw = 0, ao = 0, sao = 0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        const double a = AreaCopias(k);
        // The room's face of an opaque element absorbs by its inside value,
        // whatever its class answers for its outside (a floor on the ground
        // answers nothing).
        float alfa = e->absortanciaInterior;
        if (ClaseElemento(static_cast<int32_t>(k)) == kClaseHueco) {
            e->AbsortanciaInterior(&alfa);
            float tau = 0.0f;
            e->TransmitanciaSolar(&tau);
            aw += a;
            saw += a * alfa;
            srw += a * std::max(0.0f, 1.0f - alfa - tau);
        } else {
            ao += a;
            sao += a * alfa;
        }
    }
    double factor = 1.0;
    if (ao > 0.0) {
        const double alfaW = aw > 0 ? saw / aw : 0.0, rhoW = aw > 0 ? srw / aw : 0.0, alfaO = sao / ao;
        const double r = aw / ao;
        const double dd = (1 - rhoW) * (1 - alfaO) * r + alfaO;
        if (dd > 0)
            factor = ((1 - alfaO) * r * alfaW) / dd + ((1 - alfaO) * (1 - (1 - rhoW) * r) / dd + 1) * alfaO;
    }
    factorAbsorcionSolar = static_cast<float>(factor);
    return factorAbsorcionSolar;
}

void Zona::PonderarGananciasInternas() {
    const CondicionesOperacionales& co = *condicionesOperacionales;
    const Global2& g2 = Parametros();
    const int32_t n = static_cast<int32_t>(cargaReferencia.size());
    const size_t ns = static_cast<size_t>(n);
    std::vector<float> luz(co.iluminacion.begin(), co.iluminacion.begin() + n);
    float escala = 1.0f;
    if (potenciaIluminacion > 0.0f && co.potenciaIluminacion > 0.0f) escala *= potenciaIluminacion / co.potenciaIluminacion;
    if (g2.tipoEdificio == Global2::REFERENCIA && veeiReferencia > 0.0f && veeiObjeto > 0.0f)
        escala *= veeiReferencia / veeiObjeto;
    for (float& v : luz) v *= escala;
    struct Ganancia {
        const float* bruta;
        std::vector<float>* destino;
        float convectiva;
        bool total;
    };
    const Ganancia ganancias[] = {
        {co.ocupantes.data(), &gananciaOcupantes, co.fraccionConvectivaOcupantes, co.ocupantesTotales},
        {co.equipos.data(), &gananciaEquipos, co.fraccionConvectivaEquipos, co.equiposTotales},
        {luz.data(), &gananciaIluminacion, co.fraccionConvectivaIluminacion,
         co.iluminacionTotal && potenciaIluminacion == -99.0f},
    };
    std::vector<float*> filas;
    for (auto& fila : vHorario) filas.push_back(fila.data());
    for (const Ganancia& gan : ganancias) {
        std::vector<float>& y = *gan.destino;
        y.assign(ns, 0.0f);
        if (pesoSuelo > 0.0f)
            FuncTran::RespuestaPeriodicaHoraria(numVHorario, filas.data(), numW, w.data(), n, gan.bruta, y.data(), 1);
        else
            FuncTran::RespuestaPeriodica(numVPropio, vPropio.data(), numW, w.data(), n, gan.bruta, y.data(), 1,
                                         colasEnUso ? &colaPropio : nullptr);
        for (size_t h = 0; h < ns; ++h) {
            y[h] = (1.0f - gan.convectiva) * y[h] + gan.convectiva * gan.bruta[h];
            if (gan.total) y[h] = area > 0.0f ? y[h] / area : 0.0f;
            if (g2.programa == Global2::PUNTA)
                y[h] *= condicionesSistemas->temporada[h] == 0.0f ? co.ponderacionRefrigeracion : co.ponderacionCalefaccion;
            cargaReferencia[h] += area * y[h];
        }
    }
}

// ------------------------------------------------------------------ hourly step

void Zona::PasoHoraFactores(bool primerPaso, int32_t h, int32_t numZonas, Caudales& caudales,
                            const float* desviaciones, bool) {
    const bool trombe = TieneMurosTrombe();
    if (trombe) {
        if (primerPaso) VentilasTrombe(h);
        // The building rewrites the outdoor-air row before every sub-step:
        // the channel's share comes off it each time, so once per hour.
        CaudalCanalesTrombe(h, caudales);
    }
    CoeficientesHora(h, numZonas, caudales, desviaciones);
    if (!trombe) {
        PasoTermostato(h);
        return;
    }
    const size_t i = static_cast<size_t>(h);
    cargaAntesTrombe = cargaReferencia[i];
    for (Elemento* e : elementos)
        if (e->esTrombe) e->FijarExcitacionExterior(e->codigos[0]);
    // The first pass is measured against the hour's load without the walls,
    // never against another hour's.
    cargaPasadaTrombe = cargaReferencia[i];
    pasadasTrombe = 0;
    do {
        PasoTermostato(h);
        PasadaTrombe(h);
        ++pasadasTrombe;
    } while (pasadasTrombe < kPasadasTrombe && ConvergenciaTrombe(h));
}

// ------------------------------------------------------------------ Trombe walls

bool Zona::TieneMurosTrombe() const {
    for (const Elemento* e : elementos)
        if (e->esTrombe) return true;
    return false;
}

void Zona::VentilasTrombe(int32_t h) {
    const size_t i = static_cast<size_t>(h);
    const bool abiertas = condicionesOperacionales->ocupantes[i] > 0.0f && Parametros().EsTemporadaCalefaccion(h);
    for (Elemento* e : elementos)
        if (e->esTrombe && i < e->fraccionCaudalTrombe.size()) e->fraccionCaudalTrombe[i] = abiertas ? 1.0f : 0.0f;
}

void Zona::CaudalCanalesTrombe(int32_t h, Caudales& caudales) const {
    const size_t i = static_cast<size_t>(h);
    if (caudales.empty() || i >= caudales[0].size()) return;
    for (const MuroTrombe* t : Tipos().trombe) {
        if (!t || t->TipoCanal() != MuroTrombe::OUT_IN || i >= t->fraccionCaudalTrombe.size()) continue;
        const float canal = t->CaudalMasico() * t->fraccionCaudalTrombe[i] / MuroTrombe::kDensidadAire;
        caudales[0][i] = std::max(0.0f, caudales[0][i] - canal);
    }
}

void Zona::PasadaTrombe(int32_t h) {
    const size_t i = static_cast<size_t>(h);
    const float tz = temperaturaAire[i];
    double ganancia = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento& e = *elementos[k];
        if (!e.esTrombe) continue;
        const float a = AreaElemento(e);
        if (a <= 0.0f) continue;
        float salida = i < e.temperaturaSalidaTrombe.size() ? e.temperaturaSalidaTrombe[i] : tz;
        e.PasoHorarioTrombe(h, &salida, tz);
        PonderarGananciasElemento(e, h, true);
        float g = 0.0f;
        e.GananciaHoraTrombe(h, &g, salida, tz);
        ganancia += static_cast<double>(g) * AreaCopias(k);
        // The load split and the element table read the zone's copy of the
        // wall's series.
        if (k < conduccionElementos.size() && i < conduccionElementos[k].size() && i < e.gananciaConduccion.size())
            conduccionElementos[k][i] = e.gananciaConduccion[i];
        if (k < adicionalElementos.size() && i < adicionalElementos[k].size() && i < e.gananciaAdicional.size())
            adicionalElementos[k][i] = e.gananciaAdicional[i];
    }
    // Every wall adds its own gain: a zone with two walls keeps both.
    cargaReferencia[i] = cargaAntesTrombe + static_cast<float>(ganancia);
}

bool Zona::ConvergenciaTrombe(int32_t h) {
    const float q = cargaReferencia[static_cast<size_t>(h)];
    if (std::fabs(cargaPasadaTrombe - q) > kToleranciaTrombe) {
        cargaPasadaTrombe = q;
        return true;
    }
    return false;
}

void Zona::CoeficientesHora(int32_t h, int32_t numZonas, const Caudales& caudales, const float* desviaciones) {
    if (pesoSuelo == 0.0f) {
        CoeficientesAireHora(h, numZonas, caudales, desviaciones);
        return;
    }
    const Global2& g2 = Parametros();
    const size_t i = static_cast<size_t>(h);
    const float tref = TemperaturaReferencia(h);
    const float v = caudales[0][i];
    const float tr = TemperaturaTrasRecuperador(h, TemperaturaExterior(h), tref, v);
    const float k = g2.RoCpAire(tr);
    // As with the zone's own factors, each past deviation is weighed with
    // the exchanges its own hour's load was built with (the run's first
    // hours included, whose past the warm-up took from the end of the first
    // day).
    const double conductancia = static_cast<double>(k) * v;
    AnotarConductanciaAire(h, conductancia);
    // A partition to another zone joins the two as with the zone's own
    // factors: its conduction between the two references is in the loads,
    // this zone's departure leaves through its conductance and the other's
    // arrives through it.
    double sumaUA = 0.0, s = 0.0;
    AcoplarParticiones(desviaciones, sumaUA, s);
    const size_t m = static_cast<size_t>(std::min(numW, numG));
    g = gBase;
    mobiliarioAparte = 0.0;
    for (size_t j = 0; j < m; ++j)
        g[j] = gBase[j] +
               w[j] * static_cast<float>(ConductanciaAirePasada(h, static_cast<int32_t>(j), conductancia) + sumaUA);
    cargaReferencia[i] = cargaReferenciaBase[i] + (tr - tref) * k * v;
    if (s != 0.0) cargaReferencia[i] += static_cast<float>(s);
}

void Zona::AcoplarParticiones(const float* desviaciones, double& sumaUA, double& s) const {
    for (Elemento* e : elementos) {
        if (!e->EsInterior() || e->codigos[0] == e->codigos[1]) continue;
        float ua = 0.0f, hc = 0.0f, hr = 0.0f;
        PeliculasInteriores(*e, hc, hr);
        e->TransmitanciaArea(&ua, hc + hr, hc + hr);
        const int32_t otro = e->codigos[0] == numero ? e->codigos[1] : e->codigos[0];
        sumaUA += ua;
        if (desviaciones) s += ua * desviaciones[-otro - 1];
    }
}

void Zona::CoeficientesAireHora(int32_t h, int32_t numZonas, const Caudales& caudales, const float* desviaciones) {
    const ValoresPorDefecto& d = Defectos();
    const Global2& g2 = Parametros();
    const size_t i = static_cast<size_t>(h);
    const float tref = TemperaturaReferencia(h);
    double sumaUA = 0.0, s = 0.0;
    AcoplarParticiones(desviaciones, sumaUA, s);
    const float to = TemperaturaExterior(h);
    // Rows of the flows this zone receives: its outdoor air (0) and the air
    // of each zone (1 to numZonas), as far as the matrix holds them.
    const size_t filas = numZonas < 0 ? 0 : std::min(static_cast<size_t>(numZonas) + 1, caudales.size());
    // Air from another zone brings that zone's temperature.
    const float rocpExterior = g2.RoCpAire(to);
    for (size_t j = 1; j < filas; ++j) {
        const Zona* origen = gEdificio ? gEdificio->ZonaIndice(static_cast<int32_t>(j) - 1) : nullptr;
        const float tj = origen ? origen->temperaturaAire[i] : to;
        s += (tj - tref) * rocpExterior * caudales[j][i];
    }
    float fraccion = 1.0f;
    if (g2.programa == Global2::PUNTA) FraccionVentilacion(h, caudales, fraccion);
    cargaReferencia[i] = cargaReferenciaBase[i] + static_cast<float>(s);
    const float tr = TemperaturaTrasRecuperador(h, to, tref, caudales[0][i]);
    const float k = g2.RoCpAire(tr);
    cargaReferencia[i] += (tr - tref) * k * fraccion * caudales[0][i];
    // The hour's air exchanges per kelvin of the zone's air, each stream
    // with the heat capacity its load above takes. A past hour's deviation
    // is weighed with that hour's own exchanges: with the slow modes of a
    // heavy zone the denominator sums to little, and a coefficient that
    // mixed this hour's air with a past hour's flow would move the air's
    // steady balance by more than the load itself.
    double conductancia = static_cast<double>(k) * (filas > 0 ? caudales[0][i] : 0.0f);
    for (size_t z = 1; z < filas; ++z) conductancia += static_cast<double>(rocpExterior) * caudales[z][i];
    AnotarConductanciaAire(h, conductancia);
    // Ventilation, interior conductance and the furniture's capacity enter
    // the air transfer function through every denominator term: g_i gains
    // w_i·(ΣUA + K(h-i)) + F·(w_i - w_(i-1)). With two denominator terms this
    // is g_0 + ΣUA + K0 + F, g_1 + w_1(ΣUA + K1) - (1 - w_1)F, g_2 - w_1 F.
    const float f = d.DELTAT > 0.0f ? pesoMobiliario * d.FURN_CP / d.DELTAT * area : 0.0f;
    const size_t nw = static_cast<size_t>(std::max<int32_t>(numW, 1));
    const size_t tamano = std::max(gBase.size(), nw + 1);
    g = gBase;
    g.resize(tamano, 0.0f);
    // F·(w_j - w_(j-1)) sums to 0 over the set, and the air's steady
    // conductance is what the rest sums to: Σw times the zone's, little
    // when its slow modes leave the denominator summing to 1e-4. Added into
    // the coefficients in single precision, each rounds by F·|w_j - w_(j-1)|
    // in 1/FLT_EPSILON; where that may reach a hundredth of the steady sum
    // at this hour's exchanges, the rounding would stand in for the
    // conductance the furniture's slow mode decays by, so g leaves the
    // furniture out and the hour's balance weighs it on the deviations'
    // differences, in double precision. Light furniture stays in g: the
    // example's 6.7 kg/m² reaches 0.004.
    mobiliarioAparte = 0.0;
    if (f > 0.0f) {
        if (!sumasMobiliarioListas) {
            sumaGMobiliario = sumaWMobiliario = variacionWMobiliario = 0.0;
            for (size_t j = 0; j < tamano; ++j) {
                const double wj = j < nw ? w[j] : 0.0;
                sumaGMobiliario += g[j];
                sumaWMobiliario += wj;
                variacionWMobiliario += std::fabs(wj - (j > 0 && j <= nw ? w[j - 1] : 0.0));
            }
            sumasMobiliarioListas = true;
        }
        const double suma = sumaGMobiliario + sumaWMobiliario * (sumaUA + conductancia);
        if (static_cast<double>(f) * variacionWMobiliario * std::numeric_limits<float>::epsilon() > 0.01 * std::fabs(suma))
            mobiliarioAparte = f;
    }
    const float fCoeficientes = mobiliarioAparte > 0.0 ? 0.0f : f;
    for (size_t j = 0; j <= nw && j < tamano; ++j) {
        const float wj = j < nw ? w[j] : 0.0f;
        const float wPrevio = j > 0 ? w[j - 1] : 0.0f;
        // Each past load holds its own hour's ventilation at the reference
        // temperature, so its deviation is weighed with that hour's
        // exchanges, before the start too: the warm-up's past is the end of
        // the first day, whose exchanges differ from the first hours' when
        // those are summer nights. Weighed with this hour's, the past's load
        // is off by the difference times its deviation, and the slow modes
        // of a zone on the ground carry that for weeks. With no past yet the
        // deviations are 0 and this hour's exchanges stand in.
        const double kj = ConductanciaAirePasada(h, static_cast<int32_t>(j), conductancia);
        g[j] += wj * static_cast<float>(sumaUA + kj) + fCoeficientes * (wj - wPrevio);
    }
    numG = static_cast<int32_t>(tamano);
    if (desviacionPrevia.size() < tamano) desviacionPrevia.resize(tamano, 0.0f);
}

void Zona::PasoTermostato(int32_t h) {
    const size_t i = static_cast<size_t>(h);
    const CondicionesSistemas& cs = *condicionesSistemas;
    const float tref = TemperaturaReferencia(h);
    cargaNeta[i] = cargaReferencia[i];
    DesviacionDesdeCarga(h);
    const float libre = tref + desviacionTemperatura[i];
    if (gGlobal2 && gGlobal2->programa == Global2::PUNTA && i < temperaturaLibrePunta.size())
        temperaturaLibrePunta[i] = libre;
    if (cs.horarioVentilador[i] == 0.0f) {
        equipoFuncionando[i] = 0;
    } else {
        equipoFuncionando[i] = 1;
        if (libre < cs.consignaCalefaccion[i])
            LimitarCarga(h, cs.consignaCalefaccion[i], cs.potenciaCalefaccion[i] * copiasSistema, true);
        else if (libre > cs.consignaRefrigeracion[i])
            LimitarCarga(h, cs.consignaRefrigeracion[i], cs.potenciaRefrigeracion[i] * copiasSistema, false);
        else
            equipoFuncionando[i] = 0;
    }
    temperaturaAire[i] = tref + desviacionTemperatura[i];
    cargaSistema[i] = cargaReferencia[i] - cargaNeta[i];
}

void Zona::LimitarCarga(int32_t h, float consigna, float potencia, bool calefaccion) {
    const size_t i = static_cast<size_t>(h);
    desviacionTemperatura[i] = consigna - TemperaturaReferencia(h);
    CargaDesdeDesviacion(h);
    const float limite = std::fabs(potencia);
    if (std::fabs(cargaNeta[i] - cargaReferencia[i]) > limite) {
        // The system delivers its whole capacity: -|P| of load when it heats,
        // +|P| when it cools, whatever sign the deck gave the capacity.
        const float sistema = calefaccion ? -limite : limite;
        cargaNeta[i] = cargaReferencia[i] - sistema;
        DesviacionDesdeCarga(h);
        if (potencia == 0.0f) equipoFuncionando[i] = 0;
    }
}

void Zona::DesviacionDesdeCarga(int32_t h) {
    const size_t i = static_cast<size_t>(h);
    const int32_t m = std::min<int32_t>(numW, 24), p = std::min<int32_t>(numG, 24);
    double sw = 0.0, sg = 0.0;
    if (ConColaAire()) {
        // The slow tail takes its share of the load from the deviations of
        // the hours before; the air transfer function runs on the rest.
        cargaAjustada[i] = cargaNeta[i] - ColaAire(h);
        for (int32_t k = 0; k < m; ++k) {
            const int32_t j = h - k;
            sw += w[static_cast<size_t>(k)] *
                  (j >= 0 ? cargaAjustada[static_cast<size_t>(j)] : cargaPrevia[static_cast<size_t>(k - h)]);
        }
    } else {
        for (int32_t k = 0; k < m; ++k) {
            const int32_t j = h - k;
            sw += w[static_cast<size_t>(k)] *
                  (j >= 0 ? cargaNeta[static_cast<size_t>(j)] : cargaPrevia[static_cast<size_t>(k - h)]);
        }
    }
    for (int32_t k = 1; k < p; ++k) {
        const int32_t j = h - k;
        sg += g[static_cast<size_t>(k)] *
              (j >= 0 ? desviacionTemperatura[static_cast<size_t>(j)] : desviacionPrevia[static_cast<size_t>(k - h)]);
    }
    if (g.empty() || g[0] == 0.0f) {
        // No air transfer function: install the built-in one; this hour keeps
        // its previous deviation.
        InstalarFactoresBase();
        return;
    }
    if (mobiliarioAparte > 0.0) {
        // F·w_0·(θ(h) - θ(h-1)) joins the unknown's side.
        const double fw0 = mobiliarioAparte * static_cast<double>(w[0]);
        sg += MobiliarioAparte(h, 1) - fw0 * Desviacion(h - 1);
        desviacionTemperatura[i] = static_cast<float>((sw - sg) / (static_cast<double>(g[0]) + fw0));
        return;
    }
    desviacionTemperatura[i] = static_cast<float>((sw - sg) / g[0]);
}

void Zona::CargaDesdeDesviacion(int32_t h) {
    const size_t i = static_cast<size_t>(h);
    const int32_t m = std::min<int32_t>(numW, 24), p = std::min<int32_t>(numG, 24);
    double sg = 0.0, sw = 0.0;
    for (int32_t k = 0; k < p; ++k) {
        const int32_t j = h - k;
        sg += g[static_cast<size_t>(k)] *
              (j >= 0 ? desviacionTemperatura[static_cast<size_t>(j)] : desviacionPrevia[static_cast<size_t>(k - h)]);
    }
    if (mobiliarioAparte > 0.0) sg += MobiliarioAparte(h, 0);
    if (ConColaAire()) {
        for (int32_t k = 1; k < m; ++k) {
            const int32_t j = h - k;
            sw += w[static_cast<size_t>(k)] *
                  (j >= 0 ? cargaAjustada[static_cast<size_t>(j)] : cargaPrevia[static_cast<size_t>(k - h)]);
        }
        cargaAjustada[i] = sg - sw;
        cargaNeta[i] = static_cast<float>(sg - sw + ColaAire(h));
        return;
    }
    for (int32_t k = 1; k < m; ++k) {
        const int32_t j = h - k;
        sw += w[static_cast<size_t>(k)] *
              (j >= 0 ? cargaNeta[static_cast<size_t>(j)] : cargaPrevia[static_cast<size_t>(k - h)]);
    }
    cargaNeta[i] = static_cast<float>(sg - sw);
}

bool Zona::ConColaAire() {
    if (!colasEnUso || colaAire.Vacia()) return false;
    if (cargaAjustada.size() != cargaNeta.size()) cargaAjustada.assign(cargaNeta.size(), 0.0);
    return true;
}

void Zona::InstalarFactoresBase() {
    const ValoresPorDefecto& d = Defectos();
    Global1::Comprobar(numW >= 2 && numVSolar >= 3 && numVHorario >= 3 && numG >= 3,
                       "Factores de ponderaci\xF3n demasiado cortos en la zona: " + nombre);
    double ua = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        const bool exterior = e->numeroLados >= 2 && (e->codigos[0] >= 0 || e->codigos[1] >= 0);
        // A Trombe wall's conduction follows the zone's air through its
        // passes: in the air's conductance it would count twice.
        if (!exterior || e->esTrombe) continue;
        float v = 0.0f;
        e->TransmitanciaArea(&v, d.HCEXT, d.HCINT + d.HRINT);
        ua += v * MultiplicadorElemento(static_cast<int32_t>(k));
    }
    const float a = area, u = static_cast<float>(ua);
    for (std::vector<float>* v : {&w, &vSolar, &vPropio, &vSolarPropio, &gBase}) std::fill(v->begin(), v->end(), 0.0f);
    vElemento.clear();
    colasEnUso = false;
    pesoSuelo = 100.0f;
    w[0] = 1.0f;
    w[1] = -0.82f;
    const float w1 = w[1];
    vSolar[0] = 0.224f;
    vSolar[1] = 1.0f + w1 - 0.224f;
    for (auto& fila : vHorario) {
        std::fill(fila.begin(), fila.end(), 0.0f);
        fila[0] = 0.703f;
        fila[1] = 1.0f + w1 - 0.703f;
    }
    gBase[0] = 9.54f * a + u;
    gBase[1] = w1 * u - 9.82f * a;
    gBase[2] = 0.28f * a;
    g = gBase;
}

int32_t Zona::HoraDelPaso(int32_t s) const {
    if (s < 0 || horasCalculo <= 0) return -1;
    return arranque_anual::HoraDelPaso(s, horasPreviasCalculo, horasCalculo);
}

int32_t Zona::HoraPasada(int32_t h, int32_t j) const {
    if (j > pasoCalculo) return -1;
    if (h >= j) return h - j;
    // TomarPasadoDelArranque made the hours before `finArranque` the past.
    const int32_t k = j - h;
    return pasadoDelArranque && k <= 24 && k <= finArranque ? finArranque - k : -1;
}

void Zona::AnotarConductanciaAire(int32_t h, double conductancia) {
    if (conductanciaAireHora.size() != cargaReferencia.size()) conductanciaAireHora.assign(cargaReferencia.size(), 0.0);
    conductanciaAireHora[static_cast<size_t>(h)] = conductancia;
}

double Zona::Desviacion(int32_t j) const {
    return j >= 0 ? desviacionTemperatura[static_cast<size_t>(j)] : desviacionPrevia[static_cast<size_t>(-j)];
}

double Zona::MobiliarioAparte(int32_t h, int32_t desde) const {
    const int32_t m = std::min<int32_t>(numW, 24);
    double s = 0.0;
    for (int32_t k = desde; k < m; ++k)
        s += static_cast<double>(w[static_cast<size_t>(k)]) * (Desviacion(h - k) - Desviacion(h - k - 1));
    return mobiliarioAparte * s;
}

double Zona::ConductanciaAirePasada(int32_t h, int32_t j, double actual) const {
    const int32_t pasada = HoraPasada(h, j);
    return pasada >= 0 && static_cast<size_t>(pasada) < conductanciaAireHora.size()
               ? conductanciaAireHora[static_cast<size_t>(pasada)]
               : actual;
}

void Zona::TomarPasadoDelArranque(int32_t fin) {
    const int32_t m = std::min<int32_t>(numW, 24), p = std::min<int32_t>(numG, 24);
    // With a slow tail the history is the air transfer function's own part.
    const bool cola = ConColaAire();
    for (int32_t i = 0; i < m && i <= fin; ++i) {
        const size_t j = static_cast<size_t>(fin - i);
        if (j < cargaNeta.size())
            cargaPrevia[static_cast<size_t>(i)] = cola ? static_cast<float>(cargaAjustada[j]) : cargaNeta[j];
    }
    for (int32_t i = 0; i < p && i <= fin && static_cast<size_t>(i) < desviacionPrevia.size(); ++i) {
        const size_t j = static_cast<size_t>(fin - i);
        if (j < desviacionTemperatura.size()) desviacionPrevia[static_cast<size_t>(i)] = desviacionTemperatura[j];
    }
    finArranque = fin;
    pasadoDelArranque = true;
}

float Zona::GananciaVentilacionHora(int32_t h, const Caudales& caudales) const {
    const Global2& g2 = Parametros();
    const size_t i = static_cast<size_t>(h);
    const float to = TemperaturaExterior(h), t = temperaturaAire[i];
    double q = 0.0;
    for (size_t j = 1; j < caudales.size(); ++j) {
        const Zona* origen = gEdificio ? gEdificio->ZonaIndice(static_cast<int32_t>(j) - 1) : nullptr;
        if (origen) q += (origen->temperaturaAire[i] - t) * g2.RoCpAire(to) * caudales[j][i];
    }
    float fraccion = 1.0f;
    if (g2.programa == Global2::PUNTA) FraccionVentilacion(h, caudales, fraccion);
    const float tr = TemperaturaTrasRecuperador(h, to, TemperaturaReferencia(h), caudales[0][i]);
    q += (tr - t) * g2.RoCpAire(tr) * fraccion * caudales[0][i];
    return static_cast<float>(q);
}

void Zona::RespuestaPermanenteElementos(int32_t codigo, int32_t n) {
    for (Elemento* e : elementos)
        if (AreaElemento(*e) > 0.0f) e->RespuestaPermanenteRAWF(codigo, n);
}

void Zona::SumarCarga(float factor, const float* serie, int32_t n) {
    for (int32_t i = 0; i < n; ++i) cargaReferencia[static_cast<size_t>(i)] += factor * serie[i];
}
