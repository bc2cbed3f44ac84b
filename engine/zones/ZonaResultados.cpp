// The zone's load of each hour split into ten components per m² of floor
// (exterior walls, interior walls, roofs, floors, window transmission,
// window solar, internal sources, outdoor air, stored energy, thermal
// bridges), made to add up to the system load, and the hourly results that
// the demand post-processor reads.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "CorrienteAire.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Excitacion.h"
#include "Global1.h"
#include "Global2.h"
#include "MuroTrombe.h"
#include "Texto.h"
#include "ValorFinito.h"
#include "ValoresPorDefecto.h"
#include "Ventana.h"
#include "Zona.h"

namespace {

// The most that one hourly record can take (three integers and thirteen
// "%f" values).
constexpr size_t kMaximoRegistro = 1 + 3 * 21 + 13 * (1 + texto::kMaximoFijo);
// Bytes of records gathered before they join the file's block.
constexpr size_t kLoteRegistros = 1024;

const Global2& Parametros() { return ParametrosDelCalculo(); }

// The zone's own copy of an element's series, or the element's series when
// the zone kept none (the zone was not prepared by the weighting method).
std::vector<float>& Serie(std::vector<std::vector<float>>& propias, size_t k, std::vector<float>& delElemento) {
    return k < propias.size() ? propias[k] : delElemento;
}

float Valor(const std::vector<float>& v, int32_t h) {
    return h >= 0 && static_cast<size_t>(h) < v.size() ? v[static_cast<size_t>(h)] : 0.0f;
}

// The zone's flow matrix, or null when the building keeps none for it.
const Zona::Caudales* CaudalesDe(const Zona& z) {
    if (!gEdificio) return nullptr;
    const int32_t i = -z.numero - 1;
    if (i < 0 || static_cast<size_t>(i) >= gEdificio->caudales.size()) return nullptr;
    return &gEdificio->caudales[static_cast<size_t>(i)];
}

// The zones whose air the zone's matrix holds rows for: none unless
// something filled them.
size_t ZonasConCaudal(const Zona& z) {
    const Zona::Caudales* c = CaudalesDe(z);
    return c && !c->empty() ? std::min(c->size() - 1, gEdificio->ZonasCalculo()) : 0;
}

// Flow row r of the zone at hour h (0 when the building has no such row).
float Caudal(const Zona& z, size_t fila, int32_t h) {
    const Zona::Caudales* c = CaudalesDe(z);
    return c && fila < c->size() ? Valor((*c)[fila], h) : 0.0f;
}

// The heat a Trombe wall's channel air brings into the space in hour h (W),
// 0 for any other element (no wall).
float CalorCanalTrombe(const MuroTrombe* t, int32_t h, float tz) { return t ? t->CalorCanalEspacio(h, tz) : 0.0f; }

}  // namespace

// The outdoor-air row already lacks the air that OUT-IN Trombe channels draw
// in: the hour step takes it off once per hour (Zona::CaudalCanalesTrombe).
void Zona::ComponentesCarga(int32_t h, float* c, float& fraccion, bool) {
    const Global2& g2 = Parametros();
    const size_t i = static_cast<size_t>(h);
    const float t = temperaturaAire[i];
    const float to = TemperaturaExterior(h);
    for (int k = 0; k < kComponentes; ++k) c[k] = 0.0f;
    const TiposElementos& tipos = Tipos();
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento& e = *elementos[k];
        const float a = AreaCopias(k);
        const float gc = Valor(Serie(conduccionElementos, k, e.gananciaConduccion), h);
        int32_t clase;
        if (k < clasesComponentes.size()) {
            clase = clasesComponentes[k];
        } else {
            clase = ClaseElemento(static_cast<int32_t>(k));
            if (Global1::CompararCadenas(e.subtipo, Elemento::kSubtipoVentana) == 0) clase = kClaseHueco;
        }
        switch (clase) {
            case kClaseMuroExterior: {
                c[0] += a * gc + CalorCanalTrombe(tipos.trombe[k], h, t);
                const int32_t otro = e.codigos[0] != numero ? e.codigos[0] : (e.numeroLados > 1 ? e.codigos[1] : 0);
                if (otro < 0 && otro != numero) {
                    const Zona* z = gEdificio ? gEdificio->ZonaIndice(-otro - 1) : nullptr;
                    if (z) c[1] += g2.RoCpAire(to) * Caudal(*this, static_cast<size_t>(-otro), h) *
                                   (z->temperaturaAire[i] - t);
                }
                break;
            }
            case kClaseMuroInterior:
                c[1] += a * gc;
                break;
            case kClaseCubierta:
                c[2] += a * gc;
                break;
            case kClaseSuelo:
                c[3] += a * gc;
                break;
            default: {
                c[4] += a * gc;
                // The surface methods count the sun where it was absorbed
                // (solarSuperficies), not where it came in.
                if (const Ventana* v = tipos.ventana[k]; v && solarSuperficies.empty())
                    c[5] += a * (Valor(v->SerieDirecta(), h) + Valor(v->SerieDifusa(), h));
                break;
            }
        }
        c[9] += a * Valor(Serie(adicionalElementos, k, e.gananciaAdicional), h);
    }
    c[5] += Valor(solarSuperficies, h);
    // Air from the other zones.
    for (size_t j = 0, n = ZonasConCaudal(*this); j < n; ++j) {
        if (j < gEdificio->marcasMultiplicado.size() && gEdificio->marcasMultiplicado[j] != 0) continue;
        const Zona* z = gEdificio->zonas[j];
        if (!z) continue;
        const float tj = z->temperaturaAire[i];
        c[1] += g2.RoCpAire(tj) * Caudal(*this, j + 1, h) * (tj - t);
    }
    const ValoresPorDefecto& d = *gValoresPorDefecto;
    // Before hour 0 the air was the run's last hour's, where a warm-up ran
    // (ArranqueAnual.h).
    const bool previa = h > 0 || (gEdificio && gEdificio->horasArranque > 0 && temperaturaAire.size() > 1);
    const float tPrevia = h > 0 ? temperaturaAire[i - 1] : temperaturaAire.back();
    c[8] = !previa || d.DELTAT <= 0.0f ? 0.0f : (tPrevia - t) * pesoMobiliario * d.FURN_CP / d.DELTAT;
    c[6] = gananciaOcupantes[i] + gananciaEquipos[i] + gananciaIluminacion[i];
    fraccion = 0.0f;
    if (const Zona::Caudales* propios = CaudalesDe(*this)) FraccionVentilacion(h, *propios, fraccion);
    const float q0 = Caudal(*this, 0, h);
    const float tsup = TemperaturaTrasRecuperador(h, to, t, q0);
    c[7] = g2.RoCpAire(tsup) * q0 * (tsup - t);
    for (int k : {0, 1, 2, 3, 4, 5, 7, 9}) c[k] = area > 0.0f ? c[k] / area : 0.0f;
}

void Zona::RepartirResiduoCarga(int32_t h, float* c, float& fraccion, bool bandera) {
    const Global2& g2 = Parametros();
    const size_t i = static_cast<size_t>(h);
    double s = 0.0;
    for (int k = 0; k < kComponentes; ++k) s += (k == 7 && g2.programa == Global2::PUNTA) ? c[k] * fraccion : c[k];
    const double residuo = cargaSistema[i] - s * area;
    double peso = 0.0, areaTotal = 0.0;
    // An exterior Trombe wall weighs with the air its channel delivers, and
    // takes its share by that weight too, so that the whole residual is
    // spread.
    canalesTrombe_.assign(elementos.size(), 0.0);
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        const double a = AreaCopias(k);
        double& canal = canalesTrombe_[k];
        if (e->esTrombe) {
            const int32_t clase =
                k < clasesComponentes.size() ? clasesComponentes[k] : ClaseElemento(static_cast<int32_t>(k));
            if (clase == kClaseMuroExterior) canal = CalorCanalTrombe(Tipos().trombe[k], h, temperaturaAire[i]);
        }
        peso += std::fabs(a * Valor(Serie(conduccionElementos, k, e->gananciaConduccion), h) + canal) +
                std::fabs(a * Valor(Serie(adicionalElementos, k, e->gananciaAdicional), h));
        areaTotal += a;
    }
    const float to = TemperaturaExterior(h), t = temperaturaAire[i];
    for (size_t j = 0, n = ZonasConCaudal(*this); j < n; ++j) {
        if (j < gEdificio->marcasMultiplicado.size() && gEdificio->marcasMultiplicado[j] != 0) continue;
        const Zona* z = gEdificio->zonas[j];
        if (!z) continue;
        peso += std::fabs(g2.RoCpAire(to) * Caudal(*this, j + 1, h) * (z->temperaturaAire[i] - t));
    }
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        std::vector<float>& conduccion = Serie(conduccionElementos, k, e->gananciaConduccion);
        std::vector<float>& adicional = Serie(adicionalElementos, k, e->gananciaAdicional);
        const double a = AreaCopias(k);
        if (a == 0.0 || i >= conduccion.size()) continue;
        const double q = a * conduccion[i] + canalesTrombe_[k];
        const double b = i < adicional.size() ? a * adicional[i] : 0.0;
        if (peso != 0.0)
            conduccion[i] += static_cast<float>((std::fabs(q) / peso * residuo) / a);
        else if (areaTotal != 0.0)
            conduccion[i] += static_cast<float>(residuo / areaTotal);
        if (peso != 0.0 && i < adicional.size()) adicional[i] += static_cast<float>((std::fabs(b) * residuo / peso) / a);
    }
    ComponentesCarga(h, c, fraccion, bandera);
}

// The hour's load as the system met it, split into its components, for the
// peak-load day blocks: the sensible and latent loads of the outdoor air each
// as ventilation (share s) and as infiltration (the rest). Latent loads come
// from the outdoor air and the zone's air at its temperature and humidity.
void Zona::GuardarCargasPuntaHora(int32_t h, const float* c, float s, float q0, float to, float wo, float tsup,
                                  float lp, float le) {
    const size_t i = static_cast<size_t>(h);
    const CondicionesOperacionales& co = *condicionesOperacionales;
    const float hr = i < co.humedadRelativa.size() ? co.humedadRelativa[i] * 100.0f : 50.0f;
    auto latente = [&](float temperaturaExteriorAire, float caudal) {
        CorrienteAire exterior, interior;
        exterior.EstadoTW(temperaturaExteriorAire, wo, 101325.0f);
        exterior.PonerCaudal(caudal, "m3/s");
        interior.EstadoTHr(temperaturaAire[i], hr, 101325.0f);
        interior.caudal = exterior.caudal;
        return CorrienteAire::CalorLatente(interior, exterior);
    };
    const float lv = latente(to, s * q0), li = latente(tsup, (1.0f - s) * q0);
    const std::array<float, 16> v = {c[0] * area, c[1] * area, c[2] * area, c[3] * area, c[4] * area, c[5] * area,
                                     c[9] * area, gananciaOcupantes[i] * area, lp, gananciaIluminacion[i] * area,
                                     gananciaEquipos[i] * area, le, c[7] * s * area, lv, (1.0f - s) * c[7] * area,
                                     li};
    gGlobal2->GuardarComponentesHoraTV(h, -numero - 1, v, 0.0f);
}

void Zona::Resultados(bool bandera) {
    const Global2& g2 = Parametros();
    const int32_t n = static_cast<int32_t>(temperaturaAire.size());
    // The hours recorded: the run's own period, which a run of part of the
    // year calculates after the year's hours that lead to it.
    const int32_t h0 = std::min(std::max(g2.inicioRegistro, 0), n);
    const int32_t h1 = std::min(h0 + std::max(g2.horasRegistro, 0), n);
    const size_t ns = static_cast<size_t>(h1 - h0);
    const CondicionesOperacionales& co = *condicionesOperacionales;
    const CondicionesSistemas& cs = *condicionesSistemas;
    ResumenHorario& r = resumenHorario;
    r.horaCalefaccion.assign(ns, 0);
    r.horaRefrigeracion.assign(ns, 0);
    for (std::vector<float>* v : {&r.cargaHoraria, &r.cargaLatenteHoraria, &r.temperaturaAireHoraria,
                                  &r.consignaRefrigeracionHoraria, &r.consignaCalefaccionHoraria,
                                  &r.caudalMasicoExterior})
        v->assign(ns, 0.0f);

    RegistroConsumo();
    // The element classes hold for the whole run: found once, not twice an
    // hour through the names.
    clasesComponentes.clear();
    for (size_t k = 0; k < elementos.size(); ++k) {
        int32_t clase = ClaseElemento(static_cast<int32_t>(k));
        if (Global1::CompararCadenas(elementos[k]->subtipo, Elemento::kSubtipoVentana) == 0) clase = kClaseHueco;
        clasesComponentes.push_back(clase);
    }
    const bool conFichero = g2.programa != Global2::ARDEL;
    const bool punta = g2.programa == Global2::PUNTA;
    // The post-processor reads these values back: a file that cannot be
    // written would leave it stale numbers. The records are formatted
    // straight into the file's block, which is written each time it fills;
    // a block the system does not take whole is fatal, like the close.
    std::unique_ptr<FicheroBloques> f;
    if (conFichero) {
        char nombreFichero[32];
        std::snprintf(nombreFichero, sizeof nombreFichero, "E%03d.txt", static_cast<int>(-numero));
        f = std::make_unique<FicheroBloques>(Directorios::Instancia()->RutaTmp(nombreFichero));
    }
    registroComoFichero = false;
    horaIlegible = -1;
    if (registroHorario.size() < ns * kValoresRegistro) registroHorario.resize(ns * kValoresRegistro, 0.0f);
    float c[kComponentes];
    // The records are formatted here, a kilobyte or so at a time, and then
    // appended to the file's block: growing the block by the most a record
    // can take would clear those 4.4 kB at every hour only to write some 150
    // bytes over them.
    char registros[kLoteRegistros + kMaximoRegistro];
    size_t enLote = 0;
    for (int32_t h = h0; h < h1; ++h) {
        const size_t i = static_cast<size_t>(h);
        // The record's own hour, counted from the period's first.
        const int32_t hr = h - h0;
        const size_t j = static_cast<size_t>(hr);
        float s = 0.0f;
        ComponentesCarga(h, c, s, bandera);
        RepartirResiduoCarga(h, c, s, bandera);
        const float t = temperaturaAire[i];
        valor_finito::Comprobar(t, "la temperatura del aire", nombre, h, [this] { return ElementosEnMensaje(); });
        double neta = 0.0;
        for (int k = 0; k < kComponentes; ++k) neta += c[k];
        valor_finito::Comprobar(neta, "la carga", nombre, h, [this] { return ElementosEnMensaje(); });
        const float to = TemperaturaExterior(h);
        const float wo = gExcitacion && i < gExcitacion->humedad.size() ? gExcitacion->humedad[i] : 0.0f;
        const float q0 = Caudal(*this, 0, h);
        // Outdoor air at the supply state after heat recovery.
        const float tsup = TemperaturaTrasRecuperador(h, to, t, (1.0f - s) * q0);
        CorrienteAire exterior;
        exterior.EstadoTW(tsup, wo, 101325.0f);
        const float p = cs.temporada[i] == 0.0f ? co.ponderacionRefrigeracion : co.ponderacionCalefaccion;
        float lp = co.sensiblePorPersona > 0.0f ? co.latentePorPersona / co.sensiblePorPersona * co.ocupantes[i] * area * p
                                                : 0.0f;
        if (co.ocupantesTotales && area > 0.0f) lp /= area;
        float le = co.fraccionSensibleEquipos > 0.0f
                       ? co.fraccionLatenteEquipos / co.fraccionSensibleEquipos * co.equipos[i] * area * p
                       : 0.0f;
        if (co.equiposTotales && area > 0.0f) le /= area;
        if (punta) GuardarCargasPuntaHora(h, c, s, q0, to, wo, tsup, lp, le);

        const int32_t horario = static_cast<int32_t>(cs.horarioVentilador[i]);
        const float rocp = g2.RoCpAire(tsup);
        const float porArea = area > 0.0f ? q0 / area : 0.0f;
        float* reg = &registroHorario[j * kValoresRegistro];
        if (conFichero) {
            // "\n%d %d %d %f %f %f %f %f %f %f %f %f %f %f %f %f", as printf
            // writes it; the record keeps what the file's reader takes back.
            char* p = registros + enLote;
            *p++ = '\n';
            p = texto::EscribirEntero(p, hr);
            *p++ = ' ';
            p = texto::EscribirEntero(p, horario);
            *p++ = ' ';
            p = texto::EscribirEntero(p, equipoFuncionando[i]);
            reg[0] = static_cast<float>(horario);
            reg[1] = static_cast<float>(equipoFuncionando[i]);
            bool legible = true;
            int k = 2;
            for (float v : {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], rocp, porArea, s}) {
                *p++ = ' ';
                double releido = 0.0;
                p = texto::EscribirFijo(p, v, releido);
                legible = legible && !std::isnan(releido);
                reg[k++] = static_cast<float>(releido);
            }
            if (!legible && horaIlegible < 0) horaIlegible = hr;
            enLote = static_cast<size_t>(p - registros);
            if (enLote >= kLoteRegistros) {
                f->Bloque().append(registros, enLote);
                f->Avanzar();
                enLote = 0;
            }
        } else {
            reg[0] = static_cast<float>(horario);
            reg[1] = static_cast<float>(equipoFuncionando[i]);
            for (int k = 0; k < kComponentes; ++k) reg[2 + k] = c[k];
            reg[12] = rocp;
            reg[13] = porArea;
            reg[14] = s;
        }
        // The net load is the system's load of the hour split into its
        // components. An hour in which the system delivered nothing (switched
        // off, floating between its set points, or without capacity) has
        // none, whatever the sum of the split holds: its rounding, which
        // reaches milliwatts where sun and walls exchange kilowatts, would
        // flag the hour as heated or cooled. The demands count such an hour
        // among the free ones by the same mark.
        const bool sinSistema = equipoFuncionando[i] == 0 || cargaSistema[i] == 0.0f;
        float carga = sinSistema ? 0.0f : static_cast<float>(neta * area);
        if (std::fabs(carga) < 0.001f) carga = 0.0f;
        exterior.PonerCaudal(q0, "m3/s");
        r.horaCalefaccion[j] = carga < 0.0f ? 1 : 0;
        r.horaRefrigeracion[j] = carga > 0.0f ? 1 : 0;
        r.cargaHoraria[j] = carga;
        r.cargaLatenteHoraria[j] = lp + le;
        r.temperaturaAireHoraria[j] = t;
        r.consignaRefrigeracionHoraria[j] = cs.consignaRefrigeracion[i];
        r.consignaCalefaccionHoraria[j] = cs.consignaCalefaccion[i];
        r.caudalMasicoExterior[j] = exterior.caudal;
    }
    if (f) {
        f->Bloque().append(registros, enLote);
        f->Cerrar();
        registroComoFichero = true;
    }
    SumarMesesFueraDelPeriodo(h0, h1, n, conFichero, bandera);
    // Elements of this zone alone take the corrected series back, for the
    // readers of the element's own series.
    for (size_t k = 0; k < elementos.size() && k < conduccionElementos.size(); ++k) {
        Elemento* e = elementos[k];
        if (e->EsInterior() && e->codigos[0] != e->codigos[1]) continue;
        e->gananciaConduccion = conduccionElementos[k];
        e->gananciaAdicional = adicionalElementos[k];
    }
}

// A run of part of the year reports the year's same hours, and the year
// judges a month (its monthly minimum, the shares of its free hours) on the
// whole month: the hours of the months the period touches that lie outside
// it are split as the recorded ones are and summed as the post-processor
// classes them, each value as the hourly file gives it back.
void Zona::SumarMesesFueraDelPeriodo(int32_t h0, int32_t h1, int32_t n, bool conFichero, bool bandera) {
    const Global2& g2 = Parametros();
    for (auto& m : mesFueraDelPeriodo) m.fill(0.0);
    if (!g2.AnoParaUnPeriodo() || h1 <= h0) return;
    float c[kComponentes];
    char texto[texto::kMaximoFijo + 1];
    auto sumar = [&](int32_t desde, int32_t hasta) {
        for (int32_t h = std::max(desde, 0); h < std::min(hasta, n); ++h) {
            const size_t i = static_cast<size_t>(h);
            float s = 0.0f;
            ComponentesCarga(h, c, s, bandera);
            RepartirResiduoCarga(h, c, s, bandera);
            double neto = 0.0;
            for (int k = 0; k < kComponentes; ++k) {
                double v = c[k];
                if (conFichero) texto::EscribirFijo(texto, c[k], v);
                neto += static_cast<float>(v);
            }
            std::array<double, 3>& mes = mesFueraDelPeriodo[static_cast<size_t>(Global2::MesDeHoraDelAno(h))];
            switch (ClaseDeHora(equipoFuncionando[i] != 0, neto, g2.EsMesCalefaccion(h), g2.EsMesRefrigeracion(h))) {
                case ClaseHora::Calefaccion: mes[0] += neto; break;
                case ClaseHora::Refrigeracion: mes[1] += neto; break;
                case ClaseHora::Libre: mes[2] += neto; break;
                case ClaseHora::Ninguna: break;
            }
        }
    };
    sumar(Global2::InicioDelMesDeHora(h0), h0);
    sumar(h1, Global2::FinDelMesDeHora(h1 - 1));
}

// ------------------------------------------------------------------ binary summary record

void Zona::RegistroConsumo() {
    const ValoresPorDefecto& d = *gValoresPorDefecto;
    const float hExt = d.HCEXT + d.HREXT, hInt = d.HCINT + d.HRINT;
    CabeceraResumen& c = cabeceraResumen;
    c = CabeceraResumen();
    const size_t nz = gEdificio ? gEdificio->zonas.size() : 0;
    std::vector<double> adyacentes(nz, 0.0);
    double exterior = 0.0;
    for (size_t i = 0; i < elementos.size(); ++i) {
        Elemento* e = elementos[i];
        bool afuera = false;
        for (int32_t k : e->codigos) afuera = afuera || k >= 0;
        float ua = 0.0f;
        if (afuera) {
            e->TransmitanciaArea(&ua, hExt, hInt);
            exterior += ua * MultiplicadorElemento(static_cast<int32_t>(i));
        } else if (e->numeroLados >= 2) {
            const int32_t otro = e->codigos[0] == numero ? e->codigos[1] : e->codigos[0];
            if (otro == numero) continue;
            e->TransmitanciaArea(&ua, hInt, hInt);
            const size_t j = static_cast<size_t>(-otro - 1);
            if (j < adyacentes.size()) adyacentes[j] += ua;
        }
    }
    c.conductanciaExterior = static_cast<float>(exterior);
    c.nombre = nombre;
    c.area = area;
    c.volumen = (altura - d.ALTURA_FORJADO) * area;
    const int32_t i = -numero - 1;
    c.multiplicador = gEdificio && i >= 0 && static_cast<size_t>(i) < gEdificio->multiplicadores.size()
                          ? static_cast<int32_t>(gEdificio->multiplicadores[static_cast<size_t>(i)])
                          : multiplicador;
    c.w0 = w.size() > 0 ? w[0] : 0.0f;
    c.w1 = w.size() > 1 ? w[1] : 0.0f;
    c.g.assign(gBase.begin(), gBase.begin() + std::min<size_t>(gBase.size(), 24));
    // Every adjacent zone with a positive conductance, zone 0 included.
    for (size_t j = 0; j < adyacentes.size(); ++j) {
        if (adyacentes[j] <= 0.0 || gEdificio->zonas[j] == nullptr) continue;
        c.conductanciasAdyacentes.push_back(static_cast<float>(adyacentes[j]));
        c.nombresAdyacentes.push_back(gEdificio->zonas[j]->nombre);
    }
    c.numeroZonasAdyacentes = static_cast<int32_t>(c.conductanciasAdyacentes.size());
}

namespace {

void PonerPalabra(std::vector<uint8_t>& b, size_t palabra, uint32_t v) {
    const size_t o = palabra * 4;
    for (int k = 0; k < 4; ++k) b[o + static_cast<size_t>(k)] = static_cast<uint8_t>((v >> (8 * k)) & 0xFF);
}

void PonerReal(std::vector<uint8_t>& b, size_t palabra, float v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    PonerPalabra(b, palabra, u);
}

// A text of at most `bytes` - 1 characters, NUL-terminated (longer ones are cut).
void PonerTexto(std::vector<uint8_t>& b, size_t desde, size_t bytes, const std::string& s) {
    const size_t n = std::min(s.size(), bytes - 1);
    std::memcpy(b.data() + desde, s.data(), n);
}

}  // namespace

std::vector<uint8_t> Zona::RegistroBinario() const {
    std::vector<uint8_t> b(kBytesRegistro, 0);
    const CabeceraResumen& c = cabeceraResumen;
    PonerTexto(b, 0, 52, c.nombre);
    PonerReal(b, 13, c.area);
    PonerReal(b, 14, c.volumen);
    PonerPalabra(b, 15, static_cast<uint32_t>(c.multiplicador));
    PonerReal(b, 16, c.w0);
    PonerReal(b, 17, c.w1);
    for (size_t k = 0; k < c.g.size() && k < 24; ++k) PonerReal(b, 18 + k, c.g[k]);
    const size_t n = std::min<size_t>(c.conductanciasAdyacentes.size(), kAdyacentesRegistro);
    PonerPalabra(b, 42, static_cast<uint32_t>(n));
    PonerReal(b, 43, c.conductanciaExterior);
    for (size_t k = 0; k < n; ++k) {
        PonerReal(b, 44 + k, c.conductanciasAdyacentes[k]);
        PonerTexto(b, 576 + 50 * k, 50, c.nombresAdyacentes[k]);
    }
    const ResumenHorario& r = resumenHorario;
    const size_t horas = std::min<size_t>(r.cargaHoraria.size(), kHorasRegistro);
    const size_t base[8] = {1394, 10154, 18914, 27674, 36434, 45194, 53954, 62714};
    for (size_t h = 0; h < horas; ++h) {
        PonerPalabra(b, base[0] + h, static_cast<uint32_t>(r.horaCalefaccion[h]));
        PonerPalabra(b, base[1] + h, static_cast<uint32_t>(r.horaRefrigeracion[h]));
        PonerReal(b, base[2] + h, r.cargaHoraria[h]);
        PonerReal(b, base[3] + h, r.cargaLatenteHoraria[h]);
        PonerReal(b, base[4] + h, r.temperaturaAireHoraria[h]);
        PonerReal(b, base[5] + h, r.consignaRefrigeracionHoraria[h]);
        PonerReal(b, base[6] + h, r.consignaCalefaccionHoraria[h]);
        PonerReal(b, base[7] + h, r.caudalMasicoExterior[h]);
    }
    return b;
}
