// The surface heat-balance method of the zone. The inside surfaces are
// balanced over grey-surface exchange factors (the view factors corrected for
// the surfaces' emissivities) with constant films; the air is then balanced
// against those surfaces, the outdoor and neighbouring air, the convective
// gains and the furniture's capacity, with an ideal thermostat limited by
// the system's capacities. Surfaces and air are solved in turn until the
// operative temperature settles; where the films tie the surfaces so
// tightly to the air that the turns would barely move it, the linear
// balance of both is solved at once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CondicionesSistemas.h"
#include "Directorios.h"
#include "Elemento.h"
#include "Escritura.h"
#include "Global1.h"
#include "Global2.h"
#include "InversionDoble.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

namespace {

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    return *gValoresPorDefecto;
}

}  // namespace

void Zona::MatrizSuperficiesBalance() {
    const size_t n = elementos.size();
    // The exchange factors come from the radiant preparation; a zone that
    // skipped it falls back on area shares.
    if (factoresForma.size() != n) {
        factoresForma = FactoresFormaReciprocos();
        for (size_t k = 0; k < n; ++k) factoresForma[k][k] = 1.0f;
    }
    if (hcZona.size() != n) PeliculasConstantes();
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
    for (size_t k = 0; k < n; ++k) {
        for (size_t j = 0; j < n; ++j) m[k][j] = -static_cast<double>(hrZona[k]) * factoresForma[k][j];
        m[k][k] = CoeficienteSuperficie(k, hcLejana[k], hrLejana[k], hcZona[k], hrZona[k] * factoresForma[k][k]);
    }
    if (!zonas::InvertirDoble(m)) {
        // With sub-hourly steps the surfaces' films are those the last
        // sub-step left: the message names the run's TIME-STEP and deck.
        std::string paso;
        if (gGlobal2 && gGlobal2->pasoTiempo < 3600.0f)
            paso = " con el paso de tiempo de " + texto::Formatear("%g", gGlobal2->pasoTiempo) + " s (TIME-STEP" +
                   (gLeerBDL ? " de " + gLeerBDL->Origen() : std::string()) + ")";
        Global1::Comprobar(false, "La matriz de balance de superficies del espacio " + nombre + " es singular" + paso +
                                      ElementosEnMensaje());
    }
    matrizSuperficies.assign(n, std::vector<float>(n, 0.0f));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) matrizSuperficies[i][j] = static_cast<float>(m[i][j]);
}

float Zona::TemperaturaOperativa(float tAire) const {
    double a = 0.0, at = 0.0;
    for (size_t k = 0; k < elementos.size() && k < temperaturasSuperficieMatricial.size(); ++k) {
        a += AreaCopias(k);
        at += AreaCopias(k) * temperaturasSuperficieMatricial[k];
    }
    return a > 0.0 ? static_cast<float>(0.5 * (tAire + at / a)) : tAire;
}

// The file is written as the run goes: a line a step would otherwise hold
// the whole file in memory until the end, gigabytes at steps of seconds. So
// a run that fails would leave it cut short: it is one of the results that
// such a run removes.
void Zona::AbrirFicheroSuperficies() {
    // One that is still open is finished first, before its name is emptied.
    CerrarFicheroSuperficies();
    char texto[32];
    std::snprintf(texto, sizeof texto, "R%03d.txt", static_cast<int>(-numero));
    const std::string ruta = directorios->RutaRes(texto);
    Global1::AnotarSalida(ruta);
    ficheroSuperficies = std::make_unique<FicheroBloques>(ruta, escritura::kResultados);
    // Without run parameters every hour is the run's own.
    superficiesDesde = gGlobal2 ? gGlobal2->inicioRegistro : 0;
    superficiesHoras = gGlobal2 ? gGlobal2->horasRegistro : std::numeric_limits<int32_t>::max();
    std::string cabecera = "Hora, Taire, Qequipo";
    for (const Elemento* e : elementos) cabecera += ", Tsup_" + e->nombre;
    ficheroSuperficies->EscribirLinea(cabecera);
}

void Zona::CerrarFicheroSuperficies() {
    if (!ficheroSuperficies) return;
    ficheroSuperficies->Cerrar();
    ficheroSuperficies.reset();
}

int32_t Zona::SubpasosBalance() {
    const Global2* g = gGlobal2;
    const float paso = g && g->pasoTiempo > 0.0f ? g->pasoTiempo : 3600.0f;
    return std::max<int32_t>(1, Global1::Redondear(3600.0f / paso));
}

void Zona::PasoHoraBalance(int32_t h, const Caudales& caudales, bool ultimaPasada, int32_t subpaso) {
    const ValoresPorDefecto& d = Defectos();
    const CondicionesSistemas& cs = *condicionesSistemas;
    const size_t i = static_cast<size_t>(h);
    const int32_t pasos = SubpasosBalance();
    const float f = static_cast<float>(subpaso) / static_cast<float>(pasos);
    // The next hour, the run's first after its last.
    const int32_t siguiente = h + 1 < static_cast<int32_t>(temperaturaAire.size()) ? h + 1 : 0;
    const float capacidad = pesoMobiliario * d.FURN_CP * area / (3600.0f / static_cast<float>(pasos));
    const float previa = temperaturaAireAnterior;
    // The films of the hour, and the surface matrix they make: once a
    // sub-step, since its relaxation passes start from the same surfaces.
    const int64_t clave = static_cast<int64_t>(h) * pasos + subpaso;
    if (clave != matrizSubpaso) {
        PeliculasHora(h);
        MatrizSuperficiesBalance();
        matrizSubpaso = clave;
        // The surfaces' answer to a kelvin more of air, through their
        // convection (the term each face's balance takes from the air).
        seguimientoSuperficies = 0.0;
        for (size_t k = 0; k < elementos.size(); ++k) {
            double s = 0.0;
            for (size_t j = 0; j < elementos.size(); ++j)
                s += static_cast<double>(matrizSuperficies[k][j]) * hcZona[j];
            seguimientoSuperficies += static_cast<double>(hcZona[k]) * AreaCopias(k) * s;
        }
    }
    double conveccion = 0.0;
    for (size_t k = 0; k < elementos.size(); ++k)
        conveccion += static_cast<double>(hcZona[k]) * AreaCopias(k);
    const float qc = GananciasInternasConvectivas(h);
    const std::vector<float> inicio = temperaturasSuperficieMatricial;
    const bool enMarcha = cs.horarioVentilador[i] != 0.0f;
    float t = temperaturaAire[i], q = 0.0f, theta = TemperaturaOperativa(t);
    int32_t funciona = 0;
    // The boundaries of the sub-step do not move with this zone's air.
    PrepararContornoSuperficies(h, f, siguiente);
    // The air's own balance with the surfaces held, and the surfaces under
    // the air, solved in turn. Each turn leaves of the air's error the share
    // that the surfaces give back by following the air, at most
    // Σ hc·A·∂Ts/∂T / (capacity + Σ hc·A): 0.13 in the example's rooms,
    // 0.98 with HCINT 1000, where five turns would leave the air about where
    // the last step left it. Such zones solve the step at once (below).
    const bool rigida = seguimientoSuperficies >= 0.5 * (capacidad + conveccion);
    // The ideal thermostat on a balance that is linear in the air: the air
    // tn the balance gives without load is held at the set point it crosses,
    // the load being what the balance leaves there (cargaA); short of
    // capacity the system delivers it whole, -|P| heating and +|P| cooling,
    // and the air is where that load leaves it (temperaturaCon); with no
    // capacity the zone floats. Sets q and funciona; returns the air.
    auto termostato = [&](float tn, auto cargaA, auto temperaturaCon) {
        q = 0.0f;
        funciona = 0;
        if (!enMarcha) return tn;
        const float th = cs.consignaCalefaccion[i], tr = cs.consignaRefrigeracion[i];
        if (!(tn < th || tn > tr)) return tn;
        const bool calefaccion = tn < th;
        tn = calefaccion ? th : tr;
        q = cargaA(tn);
        funciona = 1;
        const float limite =
            std::fabs(calefaccion ? cs.potenciaCalefaccion[i] : cs.potenciaRefrigeracion[i]) * copiasSistema;
        if (std::fabs(q) > limite) {
            q = calefaccion ? -limite : limite;
            tn = temperaturaCon(q);
            if (limite == 0.0f) funciona = 0;
        }
        return tn;
    };
    for (int iteracion = 0; iteracion < 5 && !rigida; ++iteracion) {
        // The surfaces under the current air, then the air under them.
        temperaturaAire[i] = t;
        temperaturasSuperficieMatricial = inicio;
        AireEnContorno(t);
        ResolverSuperficies(h, iteracion == 0);
        // Air, bridges and the faces 1 of the elements with both faces in
        // the zone exchange heat with the air in proportion to its
        // temperature: their conductance is their change over a kelvin.
        auto directas = [&] { return GananciaVentilacionHora(h, caudales) + GananciaPuentesHora(h) + GananciaCarasPropias1Hora(h); };
        const float aire = directas();
        temperaturaAire[i] = t + 1.0f;
        const float flujo = aire - directas();
        temperaturaAire[i] = t;
        const double residuo = qc + solarMobiliarioHora + GananciasSuperficiesHora(h) + aire - capacidad * (t - previa);
        const double den = capacidad + conveccion + flujo;
        // The air's own balance with the surfaces held: residuo(T) falls by
        // den for each kelvin, the load is what the balance leaves at T.
        auto cargaA = [&](float tt) { return static_cast<float>(residuo - den * (tt - t)); };
        auto temperaturaCon = [&](float carga) {
            return den != 0.0 ? static_cast<float>(t + (residuo - carga) / den) : t;
        };
        t = termostato(temperaturaCon(0.0f), cargaA, temperaturaCon);
        const float thetaNueva = TemperaturaOperativa(t);
        const bool asentada = iteracion > 0 && std::fabs(thetaNueva - theta) < 0.0001f;
        theta = thetaNueva;
        if (asentada) break;
    }
    if (rigida) {
        // The surfaces answer the air linearly, and so does the air's balance
        // with the surfaces solved under it: two solves give it whole,
        // residuo(T) = residuo(t) - den·(T - t), however stiff the films.
        bool primera = true;
        auto residuoCon = [&](float ta) {
            temperaturaAire[i] = ta;
            temperaturasSuperficieMatricial = inicio;
            AireEnContorno(ta);
            ResolverSuperficies(h, primera);
            primera = false;
            return static_cast<double>(qc) + solarMobiliarioHora + GananciasSuperficiesHora(h) +
                   GananciaVentilacionHora(h, caudales) + GananciaPuentesHora(h) + GananciaCarasPropias1Hora(h) -
                   static_cast<double>(capacidad) * (ta - previa);
        };
        const double residuo = residuoCon(t);
        const double den = residuo - residuoCon(t + 1.0f);
        auto temperaturaCon = [&](double carga) {
            return den > 0.0 ? static_cast<float>(t + (residuo - carga) / den) : t;
        };
        auto cargaA = [&](float tt) { return static_cast<float>(residuo - den * (tt - t)); };
        t = termostato(temperaturaCon(0.0), cargaA, temperaturaCon);
        // The surfaces of the hour are those under the air found.
        residuoCon(t);
    }
    // The neighbours see this air until the hour ends.
    temperaturaAire[i] = t;
    if (!ultimaPasada) {
        // A relaxation pass: the surfaces go back to where the sub-step
        // found them for the next pass.
        temperaturasSuperficieMatricial = inicio;
        return;
    }
    // The hour's load is the mean of its sub-steps', its air the mean air;
    // the system worked in the hour if it worked in any of them.
    const float parte = 1.0f / static_cast<float>(pasos);
    cargaReferencia[i] = cargaSistema[i] = (subpaso == 0 ? 0.0f : cargaSistema[i]) + q * parte;
    equipoFuncionando[i] = (subpaso == 0 ? 0 : equipoFuncionando[i]) | funciona;
    sumaAireSubpasos = (subpaso == 0 ? 0.0 : sumaAireSubpasos) + t;
    temperaturaAireAnterior = t;
    // Only the run's own period is written, its hours counted from its start.
    const int32_t registrada = h - superficiesDesde;
    if (ficheroSuperficies && registrada >= 0 && registrada < superficiesHoras) {
        // "%f, %f, %f" and ", %f" a surface, as printf writes them, straight
        // into the file's block.
        std::string& linea = ficheroSuperficies->Bloque();
        texto::AnadirFijo(linea, static_cast<double>(registrada) + f);
        for (float v : {t, q}) {
            linea += ", ";
            texto::AnadirFijo(linea, v);
        }
        for (float ts : temperaturasSuperficieMatricial) {
            linea += ", ";
            texto::AnadirFijo(linea, ts);
        }
        linea += '\n';
        ficheroSuperficies->Avanzar();
    }
    GuardarComponentesSuperficies(h, subpaso, pasos);
    AvanzarHistoriasSuperficies(subpaso == pasos - 1);
    if (subpaso == pasos - 1) temperaturaAire[i] = static_cast<float>(sumaAireSubpasos * parte);
}
