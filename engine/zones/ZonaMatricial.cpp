// The matrix method of the zone. The inside surfaces of its elements are
// balanced with constant films (HCINT, HRINT inside, HCEXT, HREXT outside or
// the inside ones for a partition) and a linearised long-wave exchange over
// the zone's view factors; the inverse of that matrix is built once. Each
// hour the zone looks for the air temperature whose air balance closes: held
// at the heating set point when the air asks for heat there, at the cooling
// set point when it asks for cooling there, and floating between them
// otherwise. Face 2 of an element is the zone's face.
//
// Every term of the hour is linear in the air temperature, so the regula
// falsi between the set points lands on the root at its first point.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "Edificio.h"
#include "Elemento.h"
#include "ElementoCapas.h"
#include "FiniteDifferences.h"
#include "FuncTran.h"
#include "Global1.h"
#include "Global2.h"
#include "InversionDoble.h"
#include "Muro1D.h"
#include "MuroTrombe.h"
#include "ValoresPorDefecto.h"
#include "Underground.h"
#include "Ventana.h"
#include "Zona.h"

namespace {

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    return *gValoresPorDefecto;
}

const Global2& Parametros() { return ParametrosDelCalculo(); }

bool EsVentana(const Elemento& e) { return e.EsSubtipo(Elemento::kSubtipoVentana) || e.EsTipo(Elemento::kTipoVentana); }

// An element against the ground with one face to the outdoors: its soil side
// is taken by the ground coupling, as in the weighting-factor method.
const Underground* Terreno(const Elemento& e) {
    const Underground* u = dynamic_cast<const Underground*>(&e);
    if (!u || e.codigos.size() < 2) return nullptr;
    return (e.codigos[0] >= 0) != (e.codigos[1] >= 0) ? u : nullptr;
}

}  // namespace

Zona::CarasSuperficie Zona::ClasificarSuperficie(const Elemento& e, int32_t numero) {
    CarasSuperficie c;
    c.ventana = EsVentana(e);
    c.subterraneo = dynamic_cast<const Underground*>(&e) != nullptr;
    c.terreno = Terreno(e) != nullptr;
    for (int32_t codigo : e.codigos) {
        c.ajena = c.ajena || codigo != numero;
        c.exterior = c.exterior || codigo >= 0;
    }
    c.compartido = e.codigos.size() >= 2 && e.codigos[0] < 0 && e.codigos[1] < 0 && e.codigos[0] != e.codigos[1];
    c.propia1 = e.codigos.size() >= 2 && e.codigos[0] == numero && e.codigos[1] != numero &&
                dynamic_cast<const ElementoCapas*>(&e) != nullptr;
    c.ambas = e.codigos.size() >= 2 && e.codigos[0] == numero && e.codigos[1] == numero;
    c.espejo = c.ambas && e.EsSubtipo(Elemento::kSubtipoMedianera);
    c.puentes = e.SumaTerminosAdicionales();
    return c;
}

void Zona::ClasificarSuperficies() {
    carasSuperficies.clear();
    for (const Elemento* e : elementos) carasSuperficies.push_back(ClasificarSuperficie(*e, numero));
    companerosTabique.clear();
    PrepararTipos();
}

void Zona::PrepararTipos() const {
    const size_t n = elementos.size();
    TiposElementos t;
    t.ventana.assign(n, nullptr);
    t.trombe.assign(n, nullptr);
    t.zonaCara.assign(n, {nullptr, nullptr});
    for (size_t k = 0; k < n; ++k) {
        Elemento* e = elementos[k];
        Ventana* v = dynamic_cast<Ventana*>(e);
        t.ventana[k] = v;
        if (e->esTrombe) t.trombe[k] = dynamic_cast<const MuroTrombe*>(e);
        if (v && e->EsTipo(Elemento::kTipoVentana)) t.ventanasSolares.push_back(k);
        if (v && EsVentana(*e) && e->codigos.size() >= 2 && e->codigos[1] == numero) t.ventanasDevuelven.push_back(k);
        for (size_t cara = 0; cara < 2 && cara < e->codigos.size(); ++cara) {
            const int32_t c = e->codigos[cara];
            if (c < 0 && c != numero && gEdificio) t.zonaCara[k][cara] = gEdificio->ZonaIndice(-c - 1);
        }
    }
    tipos_ = std::move(t);
    tiposHechos_ = true;
}

Zona::CarasSuperficie Zona::Caras(size_t k) const {
    return k < carasSuperficies.size() ? carasSuperficies[k] : ClasificarSuperficie(*elementos[k], numero);
}

void Zona::ReservarVectoresBalance() {
    const size_t n = elementos.size();
    for (std::vector<float>* v :
         {&temperaturasSuperficieMatricial, &radiacion1, &radiacion2, &radiacion3, &radiacion4, &radiacion5,
          &radiacion6, &temperaturaAireCara1, &temperaturaRadianteCara1, &temperaturaAireCara2,
          &temperaturaRadianteCara2, &solarElementos, &radianteElementos, &solDevueltoElementos})
        v->assign(n, 0.0f);
    flujoConvectivoElementos.assign(n, std::vector<float>(temperaturaAire.size(), 0.0f));
    matrizSubpaso = -1;
    ClasificarSuperficies();
}

void Zona::LiberarVectoresBalance() {
    for (std::vector<float>* v :
         {&temperaturasSuperficieMatricial, &radiacion1, &radiacion2, &radiacion3, &radiacion4, &radiacion5,
          &radiacion6, &temperaturaAireCara1, &temperaturaRadianteCara1, &temperaturaAireCara2,
          &temperaturaRadianteCara2, &solarElementos, &radianteElementos, &solDevueltoElementos})
        std::vector<float>().swap(*v);
}

bool Zona::CaraZonaEsLa1(size_t k) const { return Caras(k).propia1; }

// A layered element whose face 1 looks into this zone is solved with its
// conduction terms read from the other face: the self terms and history
// sums of its two faces trade places, so that each zone balances its own
// face.
float Zona::CoeficienteSuperficie(size_t k, float hc, float hr, float hci, float hri) const {
    Elemento& e = *elementos[k];
    if (Caras(k).espejo) {
        // An adiabatic element's far side is a like neighbour's, mirrored:
        // its far face stands at its zone face's temperature, and no heat
        // crosses it.
        float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
        e.TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
        return (hci + hri) - y0 - z0;
    }
    if (!CaraZonaEsLa1(k)) return e.CoeficienteSuperficieInterior(hc, hr, hci, hri);
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    e.TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    return (hci + hri) - y0 * y0 / ((hc + hr) - z0) - x0;
}

float Zona::TerminoSuperficie(size_t k, int32_t h, bool primera) const {
    Elemento& e = *elementos[k];
    const float hc = hcLejana[k], hr = hrLejana[k];
    if (Caras(k).espejo) {
        float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
        e.TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
        return hcZona[k] * temperaturaAireCara2[k] + (radiacion4[k] + radiacion5[k]) * e.AbsortanciaCara(1) + hb;
    }
    if (!CaraZonaEsLa1(k)) {
        // The room's long-wave that a window's inner glass absorbs (its
        // element is handed only the sun on that face).
        const float ondaLarga = Caras(k).ventana && k < radianteElementos.size() ? radianteElementos[k] : 0.0f;
        return e.TerminoIndependienteSuperficie(
                   h, numero, temperaturasSuperficieMatricial[k], radiacion1[k], radiacion2[k], radiacion3[k],
                   temperaturaAireCara1[k], temperaturaRadianteCara1[k], hc, hr, radiacion4[k], radiacion5[k],
                   radiacion6[k], temperaturaAireCara2[k], temperaturaRadianteCara2[k], hcZona[k], hrZona[k],
                   primera ? 1 : 0) +
               ondaLarga;
    }
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    e.TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    const float lejana = (radiacion1[k] + radiacion2[k]) * e.AbsortanciaCara(1) + hr * temperaturaRadianteCara1[k] +
                         hc * temperaturaAireCara1[k] + hb;
    return lejana * y0 / ((hc + hr) - z0) + hcZona[k] * temperaturaAireCara2[k] +
           (radiacion4[k] + radiacion5[k]) * e.AbsortanciaCara(0) + ha;
}

float Zona::TemperaturaCaraLejana(size_t k, float superficie, float entorno, float hc, float hr) const {
    Elemento& e = *elementos[k];
    if (Caras(k).espejo) return superficie;
    if (!CaraZonaEsLa1(k)) return e.TemperaturaSuperficieOpuesta(superficie, entorno, hc, hr);
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    e.TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    const float dd = (hc + hr) - z0;
    return dd != 0.0f ? ((hc + hr) * entorno + y0 * superficie + hb) / dd : entorno;
}

void Zona::MatrizSuperficies() {
    const size_t n = elementos.size();
    // The view factors among the surfaces, reciprocal and none seeing itself;
    // each surface with its own films, the pairs' long-wave alike both ways.
    // A surface that outweighs the others sees itself by the share they
    // cannot take, which exchanges nothing.
    factoresForma = FactoresFormaReciprocos();
    if (hcZona.size() != n) PeliculasConstantes();
    const std::vector<std::vector<float>> f = FactoresFormaReciprocos(&hrZona);
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
    for (size_t k = 0; k < n; ++k) {
        for (size_t j = 0; j < n; ++j) m[k][j] = -static_cast<double>(hrZona[k]) * f[k][j];
        m[k][k] += CoeficienteSuperficie(k, hcLejana[k], hrLejana[k], hcZona[k], hrZona[k]);
    }
    Global1::Comprobar(zonas::InvertirDoble(m),
                       "La matriz de balance de superficies del espacio " + nombre + " es singular" +
                           ElementosEnMensaje());
    matrizSuperficies.assign(n, std::vector<float>(n, 0.0f));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) matrizSuperficies[i][j] = static_cast<float>(m[i][j]);
}

namespace {

void Multiplicar(const std::vector<std::vector<float>>& m, const std::vector<float>& b, std::vector<float>& x) {
    const size_t n = b.size();
    x.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        double s = 0.0;
        for (size_t j = 0; j < n; ++j) s += static_cast<double>(m[i][j]) * b[j];
        x[i] = static_cast<float>(s);
    }
}

}  // namespace

void Zona::PeliculasCaraLejana(const Elemento& e, float& hc, float& hr) {
    const ValoresPorDefecto& d = Defectos();
    if (Terreno(e)) {
        hc = hr = 0.0f;
    } else if (e.EsInterior()) {
        hc = d.HCINT;
        hr = d.HRINT;
    } else {
        hc = d.HCEXT;
        hr = d.HREXT;
    }
}

// One step of the conduction histories under a unit excitation that has
// ended: the far faces see a zero environment.
static void PasoHistoriaUnitario(Zona& z, std::vector<float>& b) {
    const ValoresPorDefecto& d = Defectos();
    for (size_t k = 0; k < z.elementos.size(); ++k) {
        Elemento& e = *z.elementos[k];
        if (EsVentana(e)) {
            b[k] = 0.0f;
            continue;
        }
        float hc = 0, hr = 0;
        Zona::PeliculasCaraLejana(e, hc, hr);
        const float x = z.temperaturasSuperficieMatricial[k];
        if (z.Caras(k).espejo) {
            e.AvanzarHistoriaInversa(x, x);
            float a = 0, b1 = 0, c = 0, dd = 0, ee = 0;
            e.TerminosHistoriaInversa(&a, &b1, &c, &dd, &ee);
            b[k] = ee;
            continue;
        }
        const float v = e.TemperaturaSuperficieOpuesta(x, 0.0f, d.HCEXT, d.HREXT);
        e.AvanzarHistoriaInversa(v, x);
        float a = 0, b1 = 0, c = 0, dd = 0, ee = 0;
        e.TerminosHistoriaInversa(&a, &b1, &c, &dd, &ee);
        const float den = hc + hr - a;
        b[k] = (den != 0.0f ? b1 / den * dd : 0.0f) + ee;
    }
}

void Zona::RespuestaAireMatricial(int32_t terminos, float* r) {
    const size_t n = elementos.size();
    if (terminos <= 0) return;
    std::vector<float> b = hcZona, &x = temperaturasSuperficieMatricial;
    Multiplicar(matrizSuperficies, b, x);
    double s = 0.0;
    for (size_t k = 0; k < n; ++k) s += (1.0 - x[k]) * AreaCopias(k) * hcZona[k];
    r[0] = static_cast<float>(s);
    for (Elemento* e : elementos) e->IniciarHistoria(0.0f, 0.0f);
    for (int32_t t = 1; t < terminos; ++t) {
        PasoHistoriaUnitario(*this, b);
        Multiplicar(matrizSuperficies, b, x);
        s = 0.0;
        for (size_t k = 0; k < n; ++k) s += (0.0 - x[k]) * AreaCopias(k) * hcZona[k];
        r[t] = static_cast<float>(s);
    }
}

void Zona::RespuestaGananciaMatricial(int32_t terminos, const float* reparto, float* r) {
    const size_t n = elementos.size();
    if (terminos <= 0) return;
    std::vector<float> b(n), &x = temperaturasSuperficieMatricial;
    for (size_t k = 0; k < n; ++k) {
        b[k] = reparto[k];
        if (elementos[k]->EsTipo(Elemento::kTipoVentana)) {
            float hc = 0, hr = 0;
            Zona::PeliculasCaraLejana(*elementos[k], hc, hr);
            b[k] *= elementos[k]->FactorTemperaturaMedia(hc, hr, hcZona[k], hrZona[k]);
        }
    }
    Multiplicar(matrizSuperficies, b, x);
    r[0] = 0.0f;
    if (terminos < 2) return;
    double s = 0.0;
    for (size_t k = 0; k < n; ++k) s += x[k] * hcZona[k];
    r[1] = static_cast<float>(s);
    for (Elemento* e : elementos) e->IniciarHistoria(0.0f, 0.0f);
    for (int32_t t = 1; t + 1 < terminos; ++t) {
        PasoHistoriaUnitario(*this, b);
        Multiplicar(matrizSuperficies, b, x);
        s = 0.0;
        for (size_t k = 0; k < n; ++k) s += x[k] * hcZona[k];
        r[t + 1] = static_cast<float>(s);
    }
}

void Zona::AjustarFactoresAireMatricial(int32_t terminos, const float*, int32_t& numeroG,
                                        std::vector<float>& coeficientes, float conductancia) {
    const ValoresPorDefecto& d = Defectos();
    if (terminos < 2) return;
    std::vector<float> r(static_cast<size_t>(terminos), 0.0f);
    RespuestaAireMatricial(terminos, r.data());
    double u = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        const bool exterior = (e->numeroLados >= 2 && e->codigos[0] >= 0) || (e->numeroLados >= 2 && e->codigos[1] >= 0);
        if (!exterior) continue;
        float ua = 0.0f;
        e->TransmitanciaArea(&ua, d.HCEXT + d.HREXT, d.HCINT + d.HRINT);
        u += ua * MultiplicadorElemento(static_cast<int32_t>(k));
    }
    double s = 0.0;
    for (int32_t t = 0; t + 1 < terminos; ++t) s += r[static_cast<size_t>(t)];
    if (conductancia > 0.0f) {
        const double hi = d.HCINT + d.HRINT;
        r[static_cast<size_t>(terminos - 1)] =
            static_cast<float>(((conductancia - s) * d.HRINT / hi / conductancia + d.HCINT / hi) * u - s);
    }
    FuncTran ft(terminos);
    std::vector<float> salida(static_cast<size_t>(std::max<int32_t>(terminos, 64)), 0.0f);
    int32_t cuenta = 0;
    if (numW == 0) {
        ft.AjustarFuncion(d.MAX_DEN, d.MIN_NUM + 4, d.MAX_NUM, terminos, r.data(), 0.0f);
        ft.Denominador(&cuenta, salida.data());
        w.assign(salida.begin(), salida.begin() + cuenta);
        numW = cuenta;
    } else {
        ft.AjustarNumerador(d.MIN_NUM + 4, d.MAX_NUM, numW, w.data(), terminos, r.data(), 0.0f);
    }
    cuenta = 0;
    ft.Numerador(&cuenta, salida.data());
    coeficientes.assign(salida.begin(), salida.begin() + cuenta);
    numeroG = cuenta;
}

void Zona::PrepararMatricial() {
    sumasMobiliarioListas = false;
    const ValoresPorDefecto& d = Defectos();
    const int32_t terminos = d.NINT_WF;
    const size_t n = elementos.size();
    std::vector<float> reparto(n, 0.0f);
    LeerDistribucionElementos(1, reparto.data());
    // The windows' hourly transmitted sun, shading schedules applied, comes
    // from their hourly response at the operating temperature.
    const int32_t horas = static_cast<int32_t>(temperaturaAire.size());
    std::vector<float> tref(static_cast<size_t>(horas));
    for (int32_t h = 0; h < horas; ++h) tref[static_cast<size_t>(h)] = TemperaturaReferencia(h);
    for (Elemento* e : elementos)
        if (e->EsTipo(Elemento::kTipoVentana) && AreaElemento(*e) > 0.0f) {
            float ua1 = 0, ua2 = 0;
            e->RespuestaHoraria(numero, &ua1, &ua2, tref.data(), 0);
        }
    numW = 0;
    if (hcZona.size() != n) PeliculasConstantes();
    double k = 0.0;
    for (size_t i = 0; i < n; ++i) k += hcZona[i] * AreaCopias(i);
    if (Parametros().metodoCalculo == Global2::MATRICIAL)
        AjustarFactoresAireMatricial(terminos, reparto.data(), numG, gBase, static_cast<float>(k));
    // The run's mean operating temperature: the room's mean wherever a slow
    // model starts, and the ground's steady flow below.
    double suma = 0.0;
    for (float t : tref) suma += t;
    mediaOperativa = static_cast<float>(horas > 0 ? suma / horas : 20.0);
    const float t0 = mediaOperativa;
    ArrancarElementos();
    std::fill(temperaturasSuperficieMatricial.begin(), temperaturasSuperficieMatricial.end(), t0);
    // The air and its furniture start there too; the neighbours see that air
    // before the zone's first step.
    if (horas > 0) temperaturaAire[0] = t0;
    temperaturaAireAnterior = t0;
    // The ground's steady flow: (the ground's temperature - mean operating
    // temperature) through the element's ground coupling, with its soil face
    // adiabatic for the hourly swings, as the weighting-factor method takes
    // it. The ground is at the weather file's annual mean air whatever the
    // run period (the run's mean air when the excitation cannot tell). The
    // soil face's boundary stays the outdoors: the bridges along the floor's
    // edges join the room to the outdoor air, as in every method.
    flujoTerreno.assign(n, 0.0f);
    const double media = mediaOperativa;
    for (size_t k = 0; k < n; ++k) {
        Elemento& e = *elementos[k];
        const Underground* u = Terreno(e);
        if (!u || horas <= 0 || AreaElemento(e) <= 0.0f) continue;
        float terreno = 0.0f;
        double exterior = 0.0;
        if (Underground::TemperaturaTerreno(terreno)) {
            exterior = terreno;
        } else {
            for (int32_t h = 0; h < horas; ++h) {
                float aire = 0.0f, radiante = 0.0f;
                e.TemperaturasContorno(h, numero, &aire, &radiante);
                exterior += aire;
            }
            exterior /= horas;
        }
        flujoTerreno[k] = static_cast<float>((exterior - media) * u->Acoplamiento() / AreaElemento(e));
    }
}

// ------------------------------------------------------------------ gains of the hour

namespace {

struct GananciasHora {
    float convectiva = 0.0f, radiante = 0.0f;
    // Convective and radiant parts of each source: occupants, equipment,
    // lighting.
    float fuentes[3] = {0.0f, 0.0f, 0.0f}, radiantes[3] = {0.0f, 0.0f, 0.0f};
};

GananciasHora Internas(const Zona& z, int32_t h) {
    const CondicionesOperacionales& co = *z.condicionesOperacionales;
    const Global2& g2 = Parametros();
    const size_t i = static_cast<size_t>(h);
    float escala = 1.0f;
    if (z.potenciaIluminacion > 0.0f && co.potenciaIluminacion > 0.0f) escala *= z.potenciaIluminacion / co.potenciaIluminacion;
    if (g2.tipoEdificio == Global2::REFERENCIA && z.veeiReferencia > 0.0f && z.veeiObjeto > 0.0f)
        escala *= z.veeiReferencia / z.veeiObjeto;
    struct Fuente {
        float valor, convectiva;
        bool total;
    };
    const Fuente fuentes[] = {
        {i < co.ocupantes.size() ? co.ocupantes[i] : 0.0f, co.fraccionConvectivaOcupantes, co.ocupantesTotales},
        {i < co.equipos.size() ? co.equipos[i] : 0.0f, co.fraccionConvectivaEquipos, co.equiposTotales},
        {i < co.iluminacion.size() ? co.iluminacion[i] * escala : 0.0f, co.fraccionConvectivaIluminacion,
         co.iluminacionTotal && z.potenciaIluminacion == -99.0f},
    };
    float ponderacion = 1.0f;
    if (g2.programa == Global2::PUNTA && z.condicionesSistemas)
        ponderacion = z.condicionesSistemas->temporada[i] == 0.0f ? co.ponderacionRefrigeracion : co.ponderacionCalefaccion;
    GananciasHora g;
    int fuente = 0;
    for (const Fuente& f : fuentes) {
        const float q = (f.total ? f.valor : f.valor * z.area) * ponderacion;
        g.convectiva += f.convectiva * q;
        g.radiante += (1.0f - f.convectiva) * q;
        g.radiantes[fuente] = (1.0f - f.convectiva) * q;
        g.fuentes[fuente++] = f.convectiva * q;
    }
    return g;
}

}  // namespace

float Zona::GananciasInternasConvectivas(int32_t h) const { return Internas(*this, h).convectiva; }

float Zona::GananciasInternasRadiantes(int32_t h) const { return Internas(*this, h).radiante; }

void Zona::GananciasSolaresVentanas(int32_t h, float& w1, float& w2) const {
    w1 = w2 = 0.0f;
    const size_t i = static_cast<size_t>(h);
    const TiposElementos& tipos = Tipos();
    for (size_t k : tipos.ventanasSolares) {
        const Ventana* v = tipos.ventana[k];
        const float a = AreaCopias(k);
        if (i < v->SerieDirecta().size()) w1 += v->SerieDirecta()[i] * a;
        if (i < v->SerieDifusa().size()) w2 += v->SerieDifusa()[i] * a;
    }
}

void Zona::SolRepartidoHora(int32_t h, float& w1, float& w2, std::vector<float>* devuelta) const {
    GananciasSolaresVentanas(h, w1, w2);
    if (devuelta) devuelta->assign(elementos.size(), 0.0f);
    if (w1 == 0.0f && w2 == 0.0f) return;
    // A window is handed its share as sun on its glass's inner face: the
    // glass and frame absorb part, the glass sends part back outdoors, and
    // the rest returns to the room, where it meets the faces, windows
    // included, by the same shares. Per unit of the sun spread, the windows
    // send back r = (1 - furniture) Σ share x returned, and the faces get
    // 1 / (1 - r) in all.
    const float ff = fraccionSolarSuelo * fraccionMobiliario;
    double r1 = 0.0, r2 = 0.0;
    const TiposElementos& tipos = Tipos();
    for (size_t k : tipos.ventanasDevuelven) {
        Elemento& e = *elementos[k];
        Ventana* v = tipos.ventana[k];
        float s = 0.0f, rho = 0.0f;
        e.DistribucionSolar(numero, 0, &s);
        e.DistribucionSolar(numero, 1, &rho);
        if (s == 0.0f && rho == 0.0f) continue;
        float directa = 0.0f, difusa = 0.0f, angulo = 0.0f, absorbida = 0.0f, transmitida = 0.0f;
        e.ExcitacionSolar(h, numero, &directa, &difusa, &angulo);
        v->OpticaInterior(h, directa, angulo, absorbida, transmitida);
        const double vuelta = 1.0 - static_cast<double>(absorbida) - transmitida;
        if (devuelta) (*devuelta)[k] = static_cast<float>(vuelta);
        const double m = MultiplicadorElemento(static_cast<int32_t>(k));
        r1 += vuelta * s * m;
        r2 += vuelta * rho * m;
    }
    // Faces that send everything back (nothing else in the room takes
    // sun) would make the sum endless: that sun is left out, as it is where
    // nothing takes it.
    const double resto1 = 1.0 - (1.0 - ff) * r1, resto2 = 1.0 - (1.0 - ff) * r2;
    if (resto1 > 1e-6) w1 = static_cast<float>(w1 / resto1);
    if (resto2 > 1e-6) w2 = static_cast<float>(w2 / resto2);
}

void Zona::RadiacionAbsorbidaElemento(int32_t h, int32_t k, float qRadiante, float w1, float w2, float* r,
                                      std::vector<SolVecino>* vecinos) const {
    for (int j = 0; j < 12; ++j) r[j] = 0.0f;
    Elemento& e = *elementos[static_cast<size_t>(k)];
    e.ExcitacionSolar(h, numero, &r[0], &r[1], &r[2]);
    const float a = AreaElemento(e);
    // An element with both faces in this zone takes the zone's sun and
    // radiant gains once, its share of them, on the face the zone's balance
    // holds.
    const bool ambas = Caras(static_cast<size_t>(k)).ambas;
    for (int cara = 0; cara < 2 && cara < static_cast<int>(e.codigos.size()); ++cara) {
        const int32_t c = e.codigos[static_cast<size_t>(cara)];
        if (c >= 0 || (ambas && cara == 0)) continue;
        // The terms of the zone the face looks into.
        const Zona* z = this;
        float zw1 = w1, zw2 = w2, zq = qRadiante;
        if (c != numero) {
            z = Tipos().zonaCara[static_cast<size_t>(k)][static_cast<size_t>(cara)];
            if (!z) continue;
            // A neighbour's terms are the same for every face of the hour
            // that looks into it.
            const SolVecino* visto = nullptr;
            if (vecinos)
                for (const SolVecino& x : *vecinos)
                    if (x.zona == z) visto = &x;
            if (visto) {
                zq = visto->radiante;
                zw1 = visto->w1;
                zw2 = visto->w2;
            } else {
                zq = z->GananciasInternasRadiantes(h);
                z->SolRepartidoHora(h, zw1, zw2, nullptr);
                if (vecinos) vecinos->push_back({z, zw1, zw2, zq});
            }
        }
        float s = 0.0f, rho = 0.0f;
        e.DistribucionSolar(c, 0, &s);
        e.DistribucionSolar(c, 1, &rho);
        const float sol = a > 0.0f ? (s * zw1 + rho * zw2) / a : 0.0f;
        const float ff = z->fraccionSolarSuelo * z->fraccionMobiliario;
        float* t = r + 3 * cara;
        t[0] = 0.0f;
        r[8 + cara] = (1.0f - ff) * sol;
        r[10 + cara] = a > 0.0f ? rho * zq / a : 0.0f;
        // The shares are what each surface absorbs, reflections included;
        // an opaque element takes its inside absorptance of what it is
        // handed, so it is handed the incident value that it absorbs whole.
        // Glass passes its inner face's short-wave through its optics, part
        // of it back outdoors and part back into the room (which the sun
        // spread holds, SolRepartidoHora), but is opaque to the room's
        // long-wave, which its inner face absorbs whole: a window is handed
        // the sun alone, and its balance takes the long-wave share as it is
        // (TerminoSuperficie).
        const bool ventana = Caras(static_cast<size_t>(k)).ventana;
        const bool caraZona = cara == (CaraZonaEsLa1(static_cast<size_t>(k)) ? 0 : 1);
        t[1] = ventana && caraZona ? r[8 + cara] : r[8 + cara] + r[10 + cara];
        if (!ventana && e.absortanciaInterior > 0.0f) t[1] /= e.absortanciaInterior;
        t[2] = 0.0f;
        r[6 + cara] = sol * ff;
    }
    // A face 2 towards the outdoors takes the excitation of its side.
    if (e.codigos.size() >= 2 && e.codigos[1] >= 0) {
        float di = 0, df = 0, an = 0;
        e.ExcitacionSolar(h, numero, &di, &df, &an);
        r[3] = di;
        r[4] = df;
        r[5] = an;
    }
}

float Zona::GananciasSuperficiesHora(int32_t h) const {
    double q = 0.0;
    const size_t i = static_cast<size_t>(h);
    for (size_t k = 0; k < elementos.size(); ++k)
        if (i < flujoConvectivoElementos[k].size())
            q += static_cast<double>(flujoConvectivoElementos[k][i]) * AreaCopias(k);
    return static_cast<float>(q);
}

float Zona::GananciaPuenteElemento(size_t k, int32_t h) const {
    const ValoresPorDefecto& d = Defectos();
    if (k >= elementos.size() || k >= temperaturaAireCara1.size()) return 0.0f;
    const Elemento& e = *elementos[k];
    // Bridges are taken from the zone on the face 2 side, whose face 1
    // boundary is the far side.
    if (e.codigos.empty() || e.codigos[0] == numero) return 0.0f;
    const float s = Caras(k).puentes;
    if (s == 0.0f) return 0.0f;
    const bool exterior = e.codigos[0] >= 0;
    const float hc = exterior ? d.HCEXT : d.HCINT, hr = exterior ? d.HREXT : d.HRINT;
    if (hc + hr <= 0.0f) return 0.0f;
    const float lejana =
        Elemento::TemperaturaEquivalente(exterior ? radiacion1[k] : 0.0f, exterior ? radiacion2[k] : 0.0f,
                                         temperaturaAireCara1[k], temperaturaRadianteCara1[k], hc, hr,
                                         e.absortanciaExterior);
    return s * (lejana - temperaturaAire[static_cast<size_t>(h)]) * MultiplicadorElemento(static_cast<int32_t>(k));
}

float Zona::GananciaCaraPropia1(size_t k, int32_t h) const {
    if (k >= elementos.size() || k >= temperaturasSuperficieMatricial.size() || !Caras(k).ambas) return 0.0f;
    // An adiabatic element's far face is its mirrored neighbour's.
    if (Caras(k).espejo) return 0.0f;
    // Face 1 sees the room's air as its air and radiant temperature.
    const float aire = temperaturaAire[static_cast<size_t>(h)], hc = hcLejana[k], hr = hrLejana[k];
    const float cara1 = TemperaturaCaraLejana(k, temperaturasSuperficieMatricial[k], aire, hc, hr);
    return (hc + hr) * (cara1 - aire);
}

float Zona::GananciaCarasPropias1Hora(int32_t h) const {
    double q = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k)
        if (Caras(k).ambas)
            q += static_cast<double>(GananciaCaraPropia1(k, h)) * AreaCopias(k);
    return static_cast<float>(q);
}

float Zona::GananciaPuentesHora(int32_t h) const {
    double q = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k) q += GananciaPuenteElemento(k, h);
    return static_cast<float>(q);
}

void Zona::GuardarComponentesSuperficies(int32_t h, int32_t subpaso, int32_t pasos) {
    const size_t n = elementos.size(), i = static_cast<size_t>(h), horas = temperaturaAire.size();
    if (i >= horas) return;
    if (conduccionElementos.size() != n || adicionalElementos.size() != n) {
        conduccionElementos.assign(n, std::vector<float>(horas, 0.0f));
        adicionalElementos.assign(n, std::vector<float>(horas, 0.0f));
    }
    solarSuperficies.resize(horas, 0.0f);
    // Sub-steps add their share of the hour.
    const float parte = pasos > 1 ? 1.0f / static_cast<float>(pasos) : 1.0f;
    auto sumar = [&](float& destino, float valor) { destino = (subpaso == 0 ? 0.0f : destino) + valor * parte; };
    // What reaches the air from each surface is its convection. The sun and
    // the radiant internal gains that the surface absorbed are the windows'
    // and the sources' part of it, as the weighting factors count them: the
    // surface keeps the rest, and the total stays.
    double solar = solarMobiliarioHora, radiante = 0.0;
    for (size_t k = 0; k < n; ++k) {
        const float a = AreaElemento(*elementos[k]);
        const float m = MultiplicadorElemento(static_cast<int32_t>(k));
        const float sol = k < solarElementos.size() ? solarElementos[k] : 0.0f;
        const float rad = k < radianteElementos.size() ? radianteElementos[k] : 0.0f;
        solar += static_cast<double>(a) * sol * m;
        radiante += static_cast<double>(a) * rad * m;
        // Both series are per m² of one copy, as the elements' own are.
        sumar(conduccionElementos[k][i], k < flujoConvectivoElementos.size() && i < flujoConvectivoElementos[k].size()
                                             ? flujoConvectivoElementos[k][i] - sol - rad + GananciaCaraPropia1(k, h)
                                             : 0.0f);
        sumar(adicionalElementos[k][i], a > 0.0f ? GananciaPuenteElemento(k, h) / (a * m) : 0.0f);
    }
    sumar(solarSuperficies[i], static_cast<float>(solar));
    // Each source takes its convection and its share of the radiant gain
    // that the surfaces absorbed.
    const GananciasHora g = Internas(*this, h);
    const float porArea = area > 0.0f ? 1.0f / area : 0.0f;
    const float absorbida = g.radiante > 0.0f ? static_cast<float>(radiante / g.radiante) : 0.0f;
    float* fuentes[3] = {&gananciaOcupantes[i], &gananciaEquipos[i], &gananciaIluminacion[i]};
    for (int f = 0; f < 3; ++f) sumar(*fuentes[f], (g.fuentes[f] + g.radiantes[f] * absorbida) * porArea);
}

// ------------------------------------------------------------------ the hour

void Zona::ContornoSuperficies(int32_t h) {
    const size_t i = static_cast<size_t>(h);
    const float qr = GananciasInternasRadiantes(h);
    float w1 = 0, w2 = 0;
    SolRepartidoHora(h, w1, w2, &solDevueltoElementos);
    solarMobiliarioHora = 0.0f;
    vecinosHora_.clear();
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento& e = *elementos[k];
        float r[12];
        RadiacionAbsorbidaElemento(h, static_cast<int32_t>(k), qr, w1, w2, r, &vecinosHora_);
        // The far face's terms first, then the zone face's.
        const int lejos = CaraZonaEsLa1(k) ? 3 : 0, cerca = 3 - lejos;
        if (k < solarElementos.size()) {
            // What a window sends back into the room is counted on the faces
            // that take it in the end; what it sends outdoors stays on its
            // line, as the sun that came in and left.
            const float devuelto = k < solDevueltoElementos.size() ? solDevueltoElementos[k] : 0.0f;
            solarElementos[k] = r[8 + cerca / 3] * (1.0f - devuelto);
            radianteElementos[k] = r[10 + cerca / 3];
        }
        radiacion1[k] = r[lejos];
        radiacion2[k] = r[lejos + 1];
        radiacion3[k] = r[lejos + 2];
        radiacion4[k] = r[cerca];
        radiacion5[k] = r[cerca + 1];
        radiacion6[k] = r[cerca + 2];
        // The furniture of this zone passes what it absorbs to the air.
        if (e.codigos.size() >= 2 && e.codigos[1] == numero) solarMobiliarioHora += r[7] * AreaCopias(k);
        else if (!e.codigos.empty() && e.codigos[0] == numero) solarMobiliarioHora += r[6] * AreaCopias(k);
        // The ground's steady flow leaves through the zone face.
        if (k < flujoTerreno.size() && flujoTerreno[k] != 0.0f)
            radiacion5[k] += e.absortanciaInterior > 0.0f ? flujoTerreno[k] / e.absortanciaInterior : flujoTerreno[k];
        // The far face sees the outdoors or the neighbour's air; the zone
        // face this zone's.
        float aire = temperaturaAire[i], radiante = aire;
        if (Caras(k).ajena) e.TemperaturasContorno(h, numero, &aire, &radiante);
        temperaturaAireCara1[k] = aire;
        temperaturaRadianteCara1[k] = radiante;
        temperaturaAireCara2[k] = temperaturaRadianteCara2[k] = temperaturaAire[i];
    }
}

void Zona::BalanceSuperficiesHora(int32_t h, bool primera, float f, int32_t h1) {
    PrepararContornoSuperficies(h, f, h1);
    ResolverSuperficies(h, primera);
}

void Zona::AireEnContorno(float aire) {
    for (size_t k = 0; k < elementos.size(); ++k) {
        temperaturaAireCara2[k] = temperaturaRadianteCara2[k] = aire;
        if (!Caras(k).ajena) temperaturaAireCara1[k] = temperaturaRadianteCara1[k] = aire;
    }
}

void Zona::PrepararContornoSuperficies(int32_t h, float f, int32_t h1) {
    ContornoSuperficies(h);
    if (f > 0.0f && h1 >= 0 && h1 != h) {
        // Within the hour the boundaries move on towards the next hour's:
        // the outdoors and the gains are interpolated; a neighbour's air is
        // the one it has now.
        std::vector<std::vector<float>*> series = {&radiacion1,          &radiacion2,     &radiacion3,
                                                   &radiacion4,          &radiacion5,     &radiacion6,
                                                   &solarElementos,      &radianteElementos, &temperaturaAireCara1,
                                                   &temperaturaRadianteCara1};
        std::vector<std::vector<float>> antes;
        for (const std::vector<float>* v : series) antes.push_back(*v);
        const float mobiliario = solarMobiliarioHora;
        const float aire = temperaturaAire[static_cast<size_t>(h)];
        ContornoSuperficies(h1);
        for (size_t v = 0; v < series.size(); ++v)
            for (size_t k = 0; k < elementos.size(); ++k) {
                float& x = (*series[v])[k];
                x = v >= 8 && !Caras(k).exterior ? antes[v][k] : (1.0f - f) * antes[v][k] + f * x;
            }
        solarMobiliarioHora = (1.0f - f) * mobiliario + f * solarMobiliarioHora;
        AireEnContorno(aire);
    }
}

void Zona::ResolverSuperficies(int32_t h, bool primera) {
    const size_t n = elementos.size();
    std::vector<float> b(n);
    for (size_t k = 0; k < n; ++k) b[k] = TerminoSuperficie(k, h, primera);
    Multiplicar(matrizSuperficies, b, temperaturasSuperficieMatricial);
    const size_t i = static_cast<size_t>(h);
    for (size_t k = 0; k < n; ++k)
        if (i < flujoConvectivoElementos[k].size())
            flujoConvectivoElementos[k][i] = (temperaturasSuperficieMatricial[k] - temperaturaAireCara2[k]) * hcZona[k];
}

float Zona::ResiduoBalance(int32_t h, const Caudales& caudales) {
    const ValoresPorDefecto& d = Defectos();
    const size_t i = static_cast<size_t>(h);
    const float ta = temperaturaAire[i];
    // The air of the hour stepped before: before the first hour where the
    // run started it, as the surfaces and the element histories are (a
    // heating set point that means "off", -99 °C, is no temperature the
    // furniture ever had); at hour 0 the last hour of the warm-up's.
    const float previa = temperaturaAireAnterior;
    cargaReferencia[i] = GananciasInternasConvectivas(h) + solarMobiliarioHora + GananciasSuperficiesHora(h) +
                         GananciaCarasPropias1Hora(h) + GananciaPuentesHora(h) + GananciaVentilacionHora(h, caudales);
    const float capacidad = d.DELTAT > 0.0f ? pesoMobiliario * d.FURN_CP / d.DELTAT * area : 0.0f;
    return cargaReferencia[i] - capacidad * (ta - previa);
}

void Zona::PasoHoraMatricial(int32_t h, const Caudales& caudales) {
    const ValoresPorDefecto& d = Defectos();
    const CondicionesSistemas& cs = *condicionesSistemas;
    const size_t i = static_cast<size_t>(h);
    // The surfaces of every trial start from the last hour's solve.
    const std::vector<float> inicio = temperaturasSuperficieMatricial;
    bool primera = true;
    auto residuo = [&](float t) {
        temperaturaAire[i] = t;
        temperaturasSuperficieMatricial = inicio;
        BalanceSuperficiesHora(h, primera);
        primera = false;
        return ResiduoBalance(h, caudales);
    };
    // The air temperature whose residual is `objetivo`; the residual is
    // linear in the air temperature, two points fix it.
    auto raiz = [&](float t1, float r1, float t2, float r2, float objetivo) {
        return r2 != r1 ? t1 + (t2 - t1) * (objetivo - r1) / (r2 - r1) : t1;
    };
    const float th = cs.consignaCalefaccion[i], tc = cs.consignaRefrigeracion[i];
    const bool enMarcha = cs.horarioVentilador[i] != 0.0f;
    float t = th, q = 0.0f;
    const float rh = residuo(th);
    if (!enMarcha) {
        // The system is off: the air floats where its balance closes.
        const float rc = residuo(th + 1.0f);
        t = raiz(th, rh, th + 1.0f, rc, 0.0f);
        residuo(t);
        q = 0.0f;
        equipoFuncionando[i] = 0;
    } else if (rh <= 0.0f) {
        t = th;
        q = rh;
        equipoFuncionando[i] = 1;
    } else {
        const float rc = residuo(tc);
        if (rc >= 0.0f) {
            t = tc;
            q = rc;
            equipoFuncionando[i] = 1;
        } else {
            // Neither set point is reached: the system does not act and the
            // air floats where the balance closes, found by regula falsi
            // between the set points. What the search leaves of the residual
            // is its rounding (milliwatts when the set points lie 198 K
            // apart, -99 and 99 °C), not heat that a system delivered: the
            // zone's load is nothing.
            float ta = th, ra = rh, tb = tc, rb = rc;
            t = raiz(ta, ra, tb, rb, 0.0f);
            float r = residuo(t);
            for (int paso = 0; paso < 2 && std::fabs(r) > 0.0003f; ++paso) {
                if (r > 0.0f) {
                    ta = t;
                    ra = r;
                } else {
                    tb = t;
                    rb = r;
                }
                t = raiz(ta, ra, tb, rb, 0.0f);
                r = residuo(t);
            }
            q = 0.0f;
            equipoFuncionando[i] = 0;
        }
    }
    // A system short of capacity delivers it whole, -|P| heating, +|P|
    // cooling, and the air settles where that closes the balance; with no
    // capacity the zone floats.
    if (enMarcha && q != 0.0f && equipoFuncionando[i]) {
        const bool calefaccion = q < 0.0f;
        const float limite =
            std::fabs(calefaccion ? cs.potenciaCalefaccion[i] : cs.potenciaRefrigeracion[i]) * copiasSistema;
        if (std::fabs(q) > limite) {
            const float objetivo = calefaccion ? -limite : limite;
            const float t2 = t + (calefaccion ? -1.0f : 1.0f);
            const float r1 = residuo(t), r2 = residuo(t2);
            t = raiz(t, r1, t2, r2, objetivo);
            residuo(t);
            q = objetivo;
            if (limite == 0.0f) equipoFuncionando[i] = 0;
        }
    }
    cargaReferencia[i] = q;
    temperaturaAire[i] = t;
    temperaturaAireAnterior = t;
    GuardarComponentesSuperficies(h);
    AvanzarHistoriasSuperficies();
    (void)d;
}

// The histories advance with the hour's surfaces.
void Zona::AvanzarHistoriasSuperficies(bool finDeHora) {
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento& e = *elementos[k];
        const CarasSuperficie caras = Caras(k);
        if (caras.ventana) continue;
        // Ground elements step by the hour.
        if (!finDeHora && caras.subterraneo) continue;
        // A partition between two zones steps once the hour is solved in
        // both (AvanzarHistoriasCompartidas).
        if (caras.compartido) continue;
        const bool espejo = caras.propia1;
        const float x = temperaturasSuperficieMatricial[k];
        const float hc = hcLejana[k], hr = hrLejana[k];
        // The far face in its own environment: the boundary air and radiant
        // temperatures of face 1 with the sun it absorbs.
        const float absorbe = e.AbsortanciaCara(espejo ? 1 : 0);
        const float h1 = hc + hr;
        const float entorno =
            h1 > 0.0f ? (hc * temperaturaAireCara1[k] + hr * temperaturaRadianteCara1[k] +
                         (radiacion1[k] + radiacion2[k]) * absorbe) / h1
                      : 0.0f;
        const float v = TemperaturaCaraLejana(k, x, entorno, hc, hr);
        if (espejo)
            e.AvanzarHistoriaInversa(x, v);
        else
            e.AvanzarHistoriaInversa(v, x);
    }
}

void Zona::AvanzarHistoriasCompartidas(const std::vector<Zona*>& solventes) {
    // The zone and element index that solve each partition's face 1, looked
    // up once a run (none: a zone that is not solved).
    if (companerosTabique.size() != elementos.size()) {
        companerosTabique.assign(elementos.size(), {nullptr, 0});
        for (size_t k = 0; k < elementos.size(); ++k) {
            const Elemento& e = *elementos[k];
            if (!Caras(k).compartido || e.codigos[1] != numero) continue;
            for (const Zona* z : solventes)
                if (z && z != this && z->numero == e.codigos[0])
                    for (size_t m = 0; m < z->elementos.size(); ++m)
                        if (z->elementos[m] == &e) companerosTabique[k] = {z, m};
        }
    }
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento& e = *elementos[k];
        const CarasSuperficie caras = Caras(k);
        if (caras.ventana || !caras.compartido || e.codigos[1] != numero) continue;
        // Its face 1 temperature is what the zone on that side solved; a
        // zone that was not solved is estimated from its air.
        const auto& [otra, j] = companerosTabique[k];
        const float propia = temperaturasSuperficieMatricial[k];
        float lejana = 0.0f;
        if (otra && j < otra->temperaturasSuperficieMatricial.size()) {
            lejana = otra->temperaturasSuperficieMatricial[j];
        } else {
            const float hc = hcLejana[k], hr = hrLejana[k];
            const float h1 = hc + hr;
            const float entorno = h1 > 0.0f ? (hc * temperaturaAireCara1[k] + hr * temperaturaRadianteCara1[k]) / h1 : 0.0f;
            lejana = TemperaturaCaraLejana(k, propia, entorno, hc, hr);
        }
        e.AvanzarHistoriaInversa(lejana, propia);
    }
}

float Zona::MediaReferencia() const {
    if (!condicionesOperacionales) return 20.0f;
    const size_t t = condicionesOperacionales->temperatura.size();
    const int32_t horas = static_cast<int32_t>(temperaturaAire.empty() ? t : std::min(t, temperaturaAire.size()));
    if (horas <= 0) return 20.0f;
    double media = 0.0;
    for (int32_t h = 0; h < horas; ++h) media += TemperaturaReferencia(h);
    return static_cast<float>(media / horas);
}

void Zona::ArrancarElementos() {
    if (hcZona.size() != elementos.size()) PeliculasConstantes();
    // The sun and the radiant internal gains that each face into this zone
    // absorbs, on average over the run (W/m²): the weighting-factor method's
    // slow tails start from the gains' means alike. They are summed over the
    // run only for an outer wall that remembers its start for more than a
    // week; a faster one has forgotten it long before it could matter.
    constexpr double kMemoriaLarga = 7.0 * 86400.0;
    const size_t n = elementos.size();
    std::vector<double> absorbida(n, 0.0);
    std::vector<bool> lento(n, false);
    bool alguno = false;
    for (size_t k = 0; k < n; ++k) {
        const Elemento& e = *elementos[k];
        const ElementoCapas* m = dynamic_cast<const ElementoCapas*>(&e);
        if (!m || e.esTrombe || e.codigos.size() < 2 || (e.codigos[0] >= 0) == (e.codigos[1] >= 0)) continue;
        const FiniteDifferences* modelo = m->ModeloTermico();
        lento[k] = modelo && modelo->SlowestTimeConstant() > kMemoriaLarga;
        alguno = alguno || lento[k];
    }
    const int32_t horas = static_cast<int32_t>(temperaturaAire.size());
    if (alguno && horas > 0 && radiacion4.size() == n) {
        for (int32_t h = 0; h < horas; ++h) {
            ContornoSuperficies(h);
            for (size_t k = 0; k < n; ++k)
                if (lento[k]) absorbida[k] += double(radiacion4[k]) + radiacion5[k];
        }
        for (size_t k = 0; k < n; ++k) {
            const int32_t cara = CaraZonaEsLa1(k) ? 0 : 1;
            absorbida[k] *= double(elementos[k]->AbsortanciaCara(cara)) / horas;
        }
    }
    for (size_t k = 0; k < n; ++k) {
        Elemento* e = elementos[k];
        e->IniciarHistoria(mediaOperativa, 0.0f);
        if (Terreno(*e)) {
            // The soil face is adiabatic to the hour's swings: the soil
            // stands at the room's mean, and a slow one above it by the
            // mean sun its floor absorbs, as the slow outer walls do.
            float t = mediaOperativa;
            if (lento[k]) {
                float hc = 0.0f, hr = 0.0f;
                PeliculasInteriores(*e, hc, hr);
                if (hc + hr > 0.0f) t += static_cast<float>(absorbida[k] / (double(hc) + hr));
            }
            if (Underground* u = dynamic_cast<Underground*>(e)) u->ArrancarSuelo(t, t);
            continue;
        }
        Muro1D* m = dynamic_cast<Muro1D*>(e);
        if (!m || e->esTrombe || e->codigos.size() < 2) continue;
        // Each face's mean environment over the run: a zone's mean operating
        // temperature through the inside films, or the outdoors' mean sol-air
        // temperature through its mean film.
        double h[2] = {0.0, 0.0}, entorno[2] = {mediaOperativa, mediaOperativa};
        for (size_t cara = 0; cara < 2; ++cara) {
            const int32_t c = e->codigos[cara];
            if (c >= 0) {
                if (!m->EntornoExteriorMedio(c, h[cara], entorno[cara])) h[cara] = 0.0;
                continue;
            }
            float hc = 0.0f, hr = 0.0f;
            PeliculasInteriores(*e, hc, hr);
            h[cara] = double(hc) + hr;
            if (c != numero) {
                if (gEdificio)
                    if (const Zona* otra = gEdificio->ZonaIndice(-c - 1)) entorno[cara] = otra->MediaReferencia();
            } else if (h[cara] > 0.0) {
                // Only an outer wall's (lento): a partition between zones
                // starts alike from either zone.
                entorno[cara] += absorbida[k] / h[cara];
            }
        }
        float t1 = mediaOperativa, t2 = mediaOperativa;
        FuncTran::CarasEstacionarias(h[0], entorno[0], m->Conductancia(), h[1], entorno[1], t1, t2);
        m->ArrancarEstacionario(t1, t2);
    }
}

void Zona::PeliculasInteriores(const Elemento& e, float& hc, float& hr) {
    const ValoresPorDefecto& d = Defectos();
    hc = !e.hcInt.empty() && !e.hcInt[0].empty() ? e.hcInt[0][0] : d.HCINT;
    hr = !e.hrInt.empty() && !e.hrInt[0].empty() ? e.hrInt[0][0] : d.HRINT;
}

void Zona::PeliculasConstantes() {
    const size_t n = elementos.size();
    hcLejana.assign(n, 0.0f);
    hrLejana.assign(n, 0.0f);
    hcZona.assign(n, 0.0f);
    hrZona.assign(n, 0.0f);
    for (size_t k = 0; k < n; ++k) {
        const Elemento& e = *elementos[k];
        PeliculasInteriores(e, hcZona[k], hrZona[k]);
        Zona::PeliculasCaraLejana(e, hcLejana[k], hrLejana[k]);
    }
}

void Zona::PeliculasHora(int32_t h) {
    const ValoresPorDefecto& d = Defectos();
    const size_t n = elementos.size();
    if (hcZona.size() != n) PeliculasConstantes();
    double media = 0.0;
    for (size_t k = 0; k < n && k < temperaturasSuperficieMatricial.size(); ++k) media += temperaturasSuperficieMatricial[k];
    const float t = n > 0 ? static_cast<float>(media / static_cast<double>(n)) + 273.15f : 293.15f;
    for (size_t k = 0; k < n; ++k) {
        Elemento& e = *elementos[k];
        float aire = 0, radiante = 0, hce = 0, hre = 0, absorcion = 0, hci = d.HCINT, hri = d.HRINT, otro = 0;
        // The films follow the far side that the boundary temperatures
        // select: the outdoors' for an exterior face.
        e.TemperaturasContorno(h, numero, &aire, &radiante);
        e.CoeficientesPelicula(h, numero, &hce, &hre, &absorcion, &hci, &hri, &otro, 0, 0, 0, 0, 0, t, 0);
        hcZona[k] = hci;
        hrZona[k] = hri;
        const CarasSuperficie caras = Caras(k);
        if (caras.terreno) {
            hcLejana[k] = hrLejana[k] = 0.0f;
        } else if (caras.exterior) {
            hcLejana[k] = hce;
            hrLejana[k] = hre;
        } else {
            // Between zones the far face has the other zone's inside films.
            hcLejana[k] = d.HCINT;
            hrLejana[k] = hri;
        }
    }
}
