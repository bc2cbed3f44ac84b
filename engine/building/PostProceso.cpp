/*
 * Turns the hourly thermal records of the zones into monthly and yearly heating and cooling
 * demands and writes them to a text results file. EscribirResultados drives the work floor by
 * floor: AcumularZona reads a zone's hours through RegistroHora, sorts them by class and lets
 * CerrarMes share out the free hours at each month's end. The component tables are then written,
 * and CerrarAno drops the small months and adds the zone to the building totals that
 * EscribirResumenEdificio prints last. The component and element sums are members reused by one
 * zone after another, so a zone must be written before the next is accumulated.
 * LeerResultadosExternos can replace the calculated demands and has to run before
 * EscribirResultados. Heating is negative and cooling positive throughout.
 */
#include "PostProceso.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Escritura.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "MuroTrombe.h"
#include "ResumenZonas.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "Ventana.h"
#include "Zona.h"

// Hours elapsed at the end of each month of a 365-day year. Hours count from 0, so hour h belongs
// to the first month with h < kFinMes[m]: 743 is the last hour of January and 744 the first of
// February.
const int32_t PostproNBE::kFinMes[12] = {744, 1416, 2160, 2880, 3624, 4344, 5088, 5832, 6552, 7296, 8016, 8760};

namespace {

// Checks the global pointer on every access, so the methods below can use the building without
// testing it themselves.
Edificio& ElEdificio() {
    Global1::Comprobar(gEdificio != nullptr, "No hay edificio que postprocesar");
    return *gEdificio;
}

const Global2& Parametros() { return ParametrosDelCalculo(); }

// An hour outside the series counts as 0, so an absent or short series adds nothing to a sum
// instead of reading past its end.
float Valor(const std::vector<float>& v, int32_t h) {
    return h >= 0 && static_cast<size_t>(h) < v.size() ? v[static_cast<size_t>(h)] : 0.0f;
}

// Looks at the type alone and takes in opaque doors. EsVentana below differs: it leaves those
// doors out unless their subtype says window, and accepts an element by subtype whatever its type.
bool EsHueco(const Elemento& e) {
    return Global1::CompararCadenas(e.tipo, Elemento::kTipoVentana) == 0 ||
           Global1::CompararCadenas(e.tipo, Elemento::kTipoPuertaOpaca) == 0;
}

bool EsVentana(const Elemento& e) {
    return Global1::CompararCadenas(e.tipo, Elemento::kTipoVentana) == 0 ||
           Global1::CompararCadenas(e.subtipo, Elemento::kSubtipoVentana) == 0;
}

// Sum of the beam and diffuse solar gains of a window (W/m²); 0 for an
// element that is none.
float SolarHueco(const Ventana* v, int32_t h) {
    return v ? Valor(v->SerieDirecta(), h) + Valor(v->SerieDifusa(), h) : 0.0f;
}

// Capped at 8760 so that a longer run never goes beyond the last entry of kFinMes.
int32_t HorasRun() {
    const int32_t n = Parametros().numeroHoras;
    return n < PostproNBE::kFinMes[11] ? n : PostproNBE::kFinMes[11];
}

std::string Numero(double v) { return texto::Formatear("%f", v); }

}  // namespace

// Needs the building and its zones to be in place already, since the arrays by zone are sized here
// once. The element arrays get a first size from the whole building; AcumularZona resizes them to
// the elements of the zone in hand.
PostproNBE::PostproNBE() {
    directorios = Directorios::Instancia();
    desfaseSeries = Parametros().desfaseSeries;
    const Edificio& e = ElEdificio();
    calefaccionZona.assign(e.zonas.size(), {});
    refrigeracionZona.assign(e.zonas.size(), {});
    calefaccionMesEntero.assign(e.zonas.size(), {});
    refrigeracionMesEntero.assign(e.zonas.size(), {});
    const size_t n = static_cast<size_t>(e.NumeroElementos());
    elementosRefrigeracion.assign(n, Par());
    elementosCalefaccion.assign(n, Par());
    elementosRefrigeracionHoras.assign(n, Par());
    elementosCalefaccionHoras.assign(n, Par());
    elementosLibres.assign(n, Par());
    demandasImpuestas.assign(e.zonas.size(), {});
}

PostproNBE::~PostproNBE() {
    CerrarFicheroZona();
    // The buffer was allocated by getline, so it goes back with free, not delete. The results file
    // is still open here only if EscribirResultados did not get as far as closing it.
    std::free(lineaZona);
    if (ficheroResultados) std::fclose(ficheroResultados);
}

// Zones from ZonasCalculo() on are treated as absent. The excluded zones are a subset of those
// counted in zonas, so a floor has something to report exactly when zonas > excluidas, the test
// EscribirResultados applies.
void PostproNBE::ContarZonasPlanta(int32_t f, int32_t& zonas, int32_t& excluidas, int32_t& multiplicadas) const {
    const Edificio& e = ElEdificio();
    zonas = excluidas = multiplicadas = 0;
    for (size_t i = 0; i < e.zonas.size(); ++i) {
        if (i < e.marcasMultiplicado.size() && e.marcasMultiplicado[i] != 0) ++multiplicadas;
        const Zona* z = i < e.ZonasCalculo() ? e.zonas[i] : nullptr;
        if (!z || i >= e.plantaZona.size() || e.plantaZona[i] != f) continue;
        ++zonas;
        if (!z->habitable || !z->acondicionada) ++excluidas;
    }
}

// Included zones floor by floor; an empty building is fatal.
std::vector<int32_t> PostproNBE::ZonasResultados() const {
    const Edificio& e = ElEdificio();
    std::vector<int32_t> orden;
    // By floor first and by zone index within the floor. LeerResultadosExternos expects its
    // records in this same order, so changing it changes which zone an external demand goes to.
    for (int32_t f = 0; f < e.numeroPlantas; ++f)
        for (size_t i = 0; i < e.ZonasCalculo(); ++i)
            if (i < e.plantaZona.size() && e.plantaZona[i] == f && resumen_zonas::ZonaIncluida(e, i))
                orden.push_back(static_cast<int32_t>(i));
    Global1::Comprobar(!orden.empty(), "No existen espacios habitables en el edificio" +
                                           (gLeerBDL ? " (" + gLeerBDL->Origen() + "): ning\xFAn SPACE es habitable y "
                                                       "acondicionado" : std::string()));
    return orden;
}

// An interior wall is left out unless it is a window; elements of the other classes count.
// Accumulation and the printed number of components both use this test, so they must not drift
// apart.
bool PostproNBE::ElementoEnComponentes(const Zona& zona, int32_t i) const {
    return zona.ClaseElemento(i) != Zona::kClaseMuroInterior || EsVentana(*zona.elementos[static_cast<size_t>(i)]);
}

// ------------------------------------------------------------ hourly records

void PostproNBE::AbrirFicheroZona(int32_t z) {
    CerrarFicheroZona();
    char nombre[32];
    // File names count zones from 1 with at least three digits: zone 0 has E001.txt.
    // BorrarFicheroZona builds the same name, so the two must change together.
    std::snprintf(nombre, sizeof nombre, "E%03d.txt", static_cast<int>(z + 1));
    rutaZona = directorios->RutaTmp(nombre);
    lineaActual = 0;
    // The zone that wrote the file in this run kept what it gives back.
    const Zona* zona = ElEdificio().zonas[static_cast<size_t>(z)];
    // No file is opened in this case and ficheroZona stays null; RegistroHora takes the hours from
    // memory. rutaZona is set before returning because its error messages still name the file.
    if (zona && zona->registroComoFichero) return;
    ficheroZona = std::fopen(texto::RutaSistema(rutaZona).c_str(), "r");
    Global1::Comprobar(ficheroZona != nullptr, "No se puede abrir el fichero horario de la zona: " + rutaZona);
    lineaActual = 0;
    // Reading the blank first line here leaves the file placed at hour 0, which is what the first
    // call to RegistroHora expects.
    const std::string_view primera = LineaZona();
    Global1::Comprobar(!primera.empty() && primera.back() == '\n' &&
                           texto::LineaEnBlanco(primera.substr(0, primera.size() - 1)),
                       "El fichero horario de la zona no empieza con una l\xEDnea vac\xED" "a: " + rutaZona);
}

// The next line of the zone's file with its '\n' ("" at the end): one call
// of the C library a line, not one a character.
std::string_view PostproNBE::LineaZona() {
    // getline reuses and enlarges the one buffer, so the returned view holds only until the next
    // call. A read error gives the same empty view as the end of the file.
    const ssize_t n = ::getline(&lineaZona, &capacidadLineaZona, ficheroZona);
    return n > 0 ? std::string_view(lineaZona, static_cast<size_t>(n)) : std::string_view();
}

// May be called with nothing open, as AbrirFicheroZona and the destructor do; resetting the
// pointer keeps a second call from closing the same file again.
void PostproNBE::CerrarFicheroZona() {
    if (ficheroZona) std::fclose(ficheroZona);
    ficheroZona = nullptr;
}

void PostproNBE::BorrarFicheroZona(int32_t z) {
    // Just the ARDEL program removes the hourly files; the others leave them in the temporary
    // directory. A file that cannot be deleted is reported on the console and the run goes on.
    if (Parametros().programa != Global2::ARDEL) return;
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "E%03d.txt", static_cast<int>(z + 1));
    const std::string ruta = directorios->RutaTmp(nombre);
    if (!texto::ExisteFichero(ruta)) return;
    if (!escritura::Borrar(ruta)) std::printf("\n Error cerrando el fichero: %s", ruta.c_str());
}

// Fills v with the kValoresHora values of run hour h from memory or from the zone's text file,
// then, unless d is kSinDemanda, changes the components v[2] to v[11] so that they add up to d.
// When the text file is the source, each call consumes one line, so the hours have to be asked for
// in order from 0.
void PostproNBE::RegistroHora(int32_t z, int32_t h, float d, float* v) {
    const Global2& g2 = Parametros();
    Zona& zona = *ElEdificio().zonas[static_cast<size_t>(z)];
    if (g2.programa == Global2::ARDEL) {
        // The record is one flat array with the hours kValoresRegistro places apart; the first
        // kValoresHora values of the hour are copied.
        const size_t base = static_cast<size_t>(h) * Zona::kValoresRegistro;
        Global1::Comprobar(base + kValoresHora <= zona.registroHorario.size(),
                           "Falta el registro horario de la zona " + zona.nombre + " en la hora " + std::to_string(h));
        for (int k = 0; k < kValoresHora; ++k) v[k] = zona.registroHorario[base + static_cast<size_t>(k)];
    } else if (zona.registroComoFichero) {
        // The record as the zone's file gives it back, written in this run.
        const size_t base = static_cast<size_t>(h) * Zona::kValoresRegistro;
        // horaIlegible is the first hour whose line cannot be read back, negative if there is
        // none. That hour and the later ones are refused, just as reading the text line by line
        // would stop there.
        if (zona.horaIlegible >= 0 && h >= zona.horaIlegible)
            Global1::Comprobar(false, "El fichero horario de la zona tiene una l\xEDnea mal formada: " + rutaZona +
                                          ", hora " + std::to_string(h));
        // The sign of h is tested first because a negative hour turned into size_t wraps to a huge
        // index, and the sum with kValoresHora could wrap back into range.
        if (h < 0 || base + kValoresHora > zona.registroHorario.size())
            Global1::Comprobar(false, "El fichero horario de la zona est\xE1 incompleto: " + rutaZona + ", hora " +
                                          std::to_string(h));
        for (int k = 0; k < kValoresHora; ++k) v[k] = zona.registroHorario[base + static_cast<size_t>(k)];
        ++lineaActual;
    } else {
        // A line missing or unparsable would leave the hour with stale values.
        // The place is named only when something is wrong.
        auto donde = [&] { return rutaZona + ", hora " + std::to_string(h); };
        if (!ficheroZona)
            Global1::Comprobar(false, "No est\xE1 abierto el fichero horario de la zona " + zona.nombre);
        std::string_view linea = LineaZona();
        if (!linea.empty() && linea.back() == '\n') linea.remove_suffix(1);
        // A blank line ends up empty as well once its '\n' is gone, so it is refused like the end
        // of the file.
        if (linea.empty()) Global1::Comprobar(false, "El fichero horario de la zona est\xE1 incompleto: " + donde());
        const int mal = texto::NumerosDeLinea(linea, numerosZona, maloZona);
        // A good line holds the hour number followed by kValoresHora values. Comparing the first
        // number with h catches a skipped or repeated line, which would otherwise shift all the
        // hours after it.
        if (mal >= 0 || numerosZona.size() != static_cast<size_t>(kValoresHora + 1) ||
            numerosZona[0] != static_cast<double>(h))
            Global1::Comprobar(false, "El fichero horario de la zona tiene una l\xEDnea mal formada: " + donde());
        for (int k = 0; k < kValoresHora; ++k) v[k] = static_cast<float>(numerosZona[static_cast<size_t>(k) + 1]);
        ++lineaActual;
    }
    // v[14] weighs the infiltration, v[9], in the balance below. It keeps its recorded value in
    // PUNTA and is 1 in the other programs, where infiltration counts in full.
    if (g2.programa != Global2::PUNTA) v[14] = 1.0f;
    if (d != kSinDemanda) {
        // s is the hour's net load and magnitud the sum of the absolute values. With components 50
        // and -30, s is 20 and magnitud 80; a demand of 30 multiplies each by 1.5, giving 75 and
        // -45. Had s been 0.05, below the limit of 0.08, the demand would go whole to v[10]. With
        // all components zero the test holds too (0 <= 0), which avoids dividing by zero.
        auto peso = [&](int k) { return k == 9 ? static_cast<double>(v[14]) : 1.0; };
        double s = 0.0, magnitud = 0.0;
        for (int k = 2; k < 12; ++k) {
            s += v[k] * peso(k);
            magnitud += std::fabs(v[k] * peso(k));
        }
        // A free-floating hour's components balance only to their rounding:
        // scaled by D/S that rounding would grow into components of millions
        // of W/m² and a sum nowhere near D. Such an hour takes D on its
        // stored energy, as an hour whose components sum to exactly zero.
        if (std::fabs(s) <= 1e-3 * magnitud) {
            v[10] += d;
        } else {
            double t = 0.0;
            for (int k = 2; k < 12; ++k) {
                v[k] = static_cast<float>(v[k] * (d / s));
                t += v[k] * peso(k);
            }
            // What the float components leave of D goes to the stored energy,
            // so that the hour's net load is the demand imposed.
            v[10] = static_cast<float>(v[10] + (d - t));
        }
        // The imposed components are written back to the zone's own record, so whatever reads it
        // later sees the demand imposed. In the other programs the change stays in v.
        if (g2.programa == Global2::ARDEL) {
            float* r = &zona.registroHorario[static_cast<size_t>(h) * Zona::kValoresRegistro];
            for (int k = 2; k < 12; ++k) r[k] = v[k];
        }
    }
}

namespace {

// 1 Btu/h in W.
constexpr double kWattsPorBtuHora = 0.29307107;
// A dwelling needs some 10 to 200 W per m² of floor at its peak; a demand
// far beyond any heating or cooling plant is no building's.
constexpr double kDemandaMaxima = 10000.0;  // W/m² of the zone's floor

// Month (1-12), day (1-31) and hour (1-24, the hour ending then) of the hour
// of the year h.
void FechaHoraAno(int32_t h, int32_t& mes, int32_t& dia, int32_t& hora) {
    // Hour 1000 passes 744 but not 1416, so it is in February: (1000 - 744) / 24 + 1 gives day 11,
    // and 1000 % 24 + 1 gives hour 17. The loop stops at December, so an hour past the year's end
    // would give a day above 31.
    int32_t m = 0;
    while (m < 11 && h >= PostproNBE::kFinMes[m]) ++m;
    const int32_t inicio = m == 0 ? 0 : PostproNBE::kFinMes[m - 1];
    mes = m + 1;
    dia = (h - inicio) / 24 + 1;
    hora = h % 24 + 1;
}

// For numbers expected to be whole: %g prints 3 rather than 3.000000, yet still shows the decimals
// of a wrong value such as 3.5.
std::string Entero(double v) { return texto::Formatear("%g", v); }

}  // namespace

// Fills demandasImpuestas with one demand in W/m² per run hour for each reported zone, which
// AcumularZona later hands to RegistroHora. Zones that are not reported keep an empty vector,
// meaning no imposed demand.
void PostproNBE::LeerResultadosExternos(const std::string& ruta) {
    const std::string kFallo = "Fallo en fichero de resultados de Morvane: ";
    const std::string motivo = texto::MotivoNoLegible(ruta);
    Global1::Comprobar(motivo.empty(), kFallo + ruta + " (" + motivo + ")");
    const std::vector<int32_t> orden = ZonasResultados();
    const Edificio& e = ElEdificio();
    const int32_t n = HorasRun();
    const int32_t primera = Parametros().primeraHora;

    // One record a line, "month day hour demand" (Btu/h), every hour of the
    // run for each zone in the order of the results, one zone after another:
    // the imposed demands replace the engine's own, so a record out of
    // place, missing, garbled or of no building is refused, never taken.
    fichero f(ruta, "lectura");
    const std::string_view crudo = f.TextoCrudo();
    size_t siguiente = 0, numeroLinea = 0;
    std::string_view linea;
    // Blank lines are skipped but still counted, so the line number in a message matches what an
    // editor shows.
    auto siguienteRegistro = [&] {
        while (texto::SiguienteLinea(crudo, siguiente, linea)) {
            ++numeroLinea;
            if (!texto::LineaEnBlanco(linea)) return true;
        }
        return false;
    };
    auto donde = [&] { return kFallo + ruta + ", l\xEDnea " + std::to_string(numeroLinea) + ": "; };
    const long long necesarios = static_cast<long long>(orden.size()) * n;
    auto cuantos = [&] {
        return std::to_string(necesarios) + " (" +
               texto::Cuenta(static_cast<long long>(orden.size()), "espacio", "espacios") + " por " +
               texto::Cuenta(n, "hora", "horas") + " del c\xE1lculo, un espacio tras otro)";
    };
    std::vector<double> v;
    std::string malo;
    long long leidos = 0;
    for (int32_t z : orden) {
        const Zona& zona = *e.zonas[static_cast<size_t>(z)];
        std::vector<float>& d = demandasImpuestas[static_cast<size_t>(z)];
        d.assign(static_cast<size_t>(n), kSinDemanda);
        // The limit is worked out in Btu/h to compare directly with the value read: for 100 m² it
        // is 10000 * 100 / 0.29307107, about 3.41 million. A zone with no area has a limit of 0
        // and accepts only zero demands.
        const double limite = kDemandaMaxima * std::max(zona.area, 0.0f) / kWattsPorBtuHora;
        for (int32_t h = 0; h < n; ++h) {
            int32_t mes = 0, dia = 0, hora = 0;
            // h counts from the start of the run; adding the first hour gives the calendar date
            // that the record must carry.
            FechaHoraAno(primera + h, mes, dia, hora);
            // The hour's place, for a message only.
            const auto cual = [&] {
                // The literal is split after \xED because a hexadecimal escape takes in all the
                // hex digits that follow, and the letter a is one of them.
                return "mes " + std::to_string(mes) + ", d\xED" "a " + std::to_string(dia) + ", hora " +
                       std::to_string(hora) + ", la hora " + std::to_string(h + 1) + " del c\xE1lculo del espacio " +
                       zona.nombre;
            };
            if (!siguienteRegistro())
                Global1::Comprobar(false, kFallo + "faltan registros horarios en " + ruta + ": tiene " +
                                              std::to_string(leidos) + " y se necesitan " + cuantos() +
                                              "; falta el de " + cual());
            ++leidos;
            if (texto::NumerosDeLinea(linea, v, malo) >= 0)
                Global1::Comprobar(false, donde() + "valor no num\xE9rico \"" + malo + "\"");
            if (v.size() != 4)
                Global1::Comprobar(false, donde() + "registro con " +
                                              texto::Cuenta(static_cast<long long>(v.size()), "valor", "valores") +
                                              " (se esperan 4: mes, d\xED" "a, hora y demanda en Btu/h)");
            // The comparison is exact, so a month of 1.5 is refused. Written as a negated
            // conjunction, it also rejects NaN, for which each equality is false.
            if (!(v[0] == mes && v[1] == dia && v[2] == hora))
                Global1::Comprobar(false, donde() + "registro fuera de orden: mes " + Entero(v[0]) + ", d\xED" "a " +
                                              Entero(v[1]) + ", hora " + Entero(v[2]) + " (se espera " + cual() + ")");
            const double btu = v[3];
            if (!(std::isfinite(btu) && std::fabs(btu) <= limite))
                Global1::Comprobar(false, donde() + "demanda = " + texto::Formatear("%g", btu) +
                                              " Btu/h: valor imposible (debe estar entre " +
                                              texto::Formatear("%g", -limite) + " y " +
                                              texto::Formatear("%g", limite) + " Btu/h, " +
                                              texto::Formatear("%g", kDemandaMaxima) + " W por m\xB2 de los " +
                                              texto::Formatear("%g", zona.area) + " m\xB2 del espacio " +
                                              zona.nombre + ")");
            // From Btu/h for the whole zone to W per m² of floor: 10000 Btu/h over 100 m² becomes
            // about 29.3 W/m². A zone without area gets 0, which is still an imposed demand and
            // not the same as kSinDemanda.
            d[static_cast<size_t>(h)] =
                zona.area > 0.0f ? static_cast<float>(btu) * static_cast<float>(kWattsPorBtuHora) / zona.area : 0.0f;
        }
    }
    // A record more belongs to no zone and hour of this run.
    if (siguienteRegistro())
        Global1::Comprobar(false, donde() + "registro de m\xE1s: el c\xE1lculo necesita " + cuantos());
}

// ------------------------------------------------------------ accumulation

void PostproNBE::AcumularComponentesHora(const Zona& zona, int32_t h, const float* v,
                                         std::array<Par, kComponentes>& c, std::vector<Par>& e) {
    // Component k is value 2 + k of the hourly record: component 7 is v[9], the infiltration, and
    // component 8 is v[10], the stored energy. The row table in EscribirComponentesZona uses this
    // numbering.
    for (int k = 0; k < kComponentes; ++k) c[static_cast<size_t>(k)].Sumar(v[2 + k]);
    // The calculation's series of a run of part of the year start on 1
    // January: the run's hour h lies further on in them.
    h += desfaseSeries;
    const Edificio& ed = ElEdificio();
    const Zona::TiposElementos& tipos = zona.Tipos();
    for (size_t i = 0; i < zona.elementos.size(); ++i) {
        if (!enComponentes[i]) continue;
        const Elemento& el = *zona.elementos[i];
        // The zone's own conduction series for the element is preferred; the one stored in the
        // element serves when the zone has none at that index.
        const std::vector<float>& conduccion =
            i < zona.conduccionElementos.size() ? zona.conduccionElementos[i] : el.gananciaConduccion;
        Par& p = e[i];
        if (el.EsInterior()) {
            // Between two zones: the conduction counts only where one side
            // is not habitable; the sun through a window counts once.
            const int32_t otro = el.codigos[0] != zona.numero ? el.codigos[0] : el.codigos[1];
            const Zona* zo = ed.ZonaIndice(-otro - 1);
            double v0 = 0.0;
            if (!zona.habitable || (zo && !zo->habitable)) v0 = Valor(conduccion, h);
            // Sun and conduction of an interior window go in as one figure, while an outer opening
            // adds them separately below.
            if (huecos[i]) v0 += SolarHueco(tipos.ventana[i], h);
            p.Sumar(v0);
        } else {
            if (huecos[i]) p.Sumar(SolarHueco(tipos.ventana[i], h));
            double v = Valor(conduccion, h);
            // A Trombe wall also brings its channel's air into the space.
            if (const MuroTrombe* t = tipos.trombe[i]) {
                // Element sums are kept per m² of element, so the channel's heat is divided by the
                // wall's area. Without an area the term is left out instead of dividing by zero.
                const float a = el.areas.empty() ? 0.0f : el.areas[0];
                if (a > 0.0f) v += t->CalorCanalEspacio(h, Valor(zona.temperaturaAire, h)) / a;
            }
            p.Sumar(v);
        }
    }
}

// Clears the month's sums by class of hour, not the yearly sums they are added to in CerrarMes.
// Needed at the start of a zone and after each month, or hours would be counted twice.
void PostproNBE::PonerCeroComponentes() {
    for (auto* c : {&componentesRefrigeracionHoras, &componentesCalefaccionHoras, &componentesLibres}) c->fill(Par());
    for (auto* e : {&elementosRefrigeracionHoras, &elementosCalefaccionHoras, &elementosLibres})
        for (Par& p : *e) p = Par();
    calefaccionMes = refrigeracionMes = libreMes = 0.0;
}

// Shares the month's free hours between heating and cooling in proportion to their absolute loads.
// With H = -3000, C = 1000 and F = 200 the shares are 0.75 and 0.25, so heating gets -3000 + 150 =
// -2850 and cooling 1000 + 50 = 1050. Here mes runs from 1 to 12, since slot 0 of the arrays holds
// the year, and h serves only to look up the season.
void PostproNBE::CerrarMes(int32_t z, int32_t mes, int32_t h) {
    const Global2& g2 = Parametros();
    const double H = calefaccionMes, C = refrigeracionMes, F = libreMes;
    // The whole month's sums: a run of part of the year adds the hours of
    // the month outside its period, so that the month's free hours are
    // shared, and the month judged, as the year's run does; the figures
    // written are the period's own hours.
    const size_t m = static_cast<size_t>(mes);
    const Zona& zona = *ElEdificio().zonas[static_cast<size_t>(z)];
    // Heating, cooling and free sums, in that order, of the month's hours outside the run.
    const std::array<double, 3>& fuera = zona.mesFueraDelPeriodo[m - 1];
    const double Hm = H + fuera[0], Cm = C + fuera[1], Fm = F + fuera[2];
    const double suma = std::fabs(Hm) + std::fabs(Cm);
    // With neither heating nor cooling in the month both shares stay 0, and its free hours go to
    // neither demand.
    double sC = suma > 0.0 ? std::fabs(Cm) / suma : 0.0;
    double sH = suma > 0.0 ? std::fabs(Hm) / suma : 0.0;
    if (!g2.EsMesRefrigeracion(h)) sC = 0.0;
    if (!g2.EsMesCalefaccion(h)) sH = 0.0;
    auto& cal = calefaccionZona[static_cast<size_t>(z)];
    auto& ref = refrigeracionZona[static_cast<size_t>(z)];
    auto& calEntero = calefaccionMesEntero[static_cast<size_t>(z)];
    auto& refEntero = refrigeracionMesEntero[static_cast<size_t>(z)];
    // A share is exactly 1.0 when the other load is zero, since x / x is exact, so comparing
    // doubles for equality works here. The month then goes whole to one side, components and
    // elements included.
    if (sH == 1.0 || sC == 1.0) {
        auto& destino = sH == 1.0 ? cal : ref;
        destino[m] += H + C + F;
        destino[0] += H + C + F;
        (sH == 1.0 ? calEntero : refEntero)[m] += Hm + Cm + Fm;
        auto& componentes = sC == 1.0 ? componentesRefrigeracion : componentesCalefaccion;
        auto& elementos = sC == 1.0 ? elementosRefrigeracion : elementosCalefaccion;
        for (size_t k = 0; k < kComponentes; ++k) {
            componentes[k].Anadir(componentesRefrigeracionHoras[k]);
            componentes[k].Anadir(componentesCalefaccionHoras[k]);
            componentes[k].Anadir(componentesLibres[k]);
        }
        for (size_t i = 0; i < elementos.size(); ++i) {
            elementos[i].Anadir(elementosRefrigeracionHoras[i]);
            elementos[i].Anadir(elementosCalefaccionHoras[i]);
            elementos[i].Anadir(elementosLibres[i]);
        }
    } else {
        cal[m] += F * sH + H;
        cal[0] += F * sH + H;
        ref[m] += F * sC + C;
        ref[0] += F * sC + C;
        calEntero[m] += Fm * sH + Hm;
        refEntero[m] += Fm * sC + Cm;
        // Components and elements take the free hours with the same shares as the totals, so the
        // tables stay in step with the demands.
        for (size_t k = 0; k < kComponentes; ++k) {
            componentesRefrigeracion[k].Anadir(componentesLibres[k], sC);
            componentesRefrigeracion[k].Anadir(componentesRefrigeracionHoras[k]);
            componentesCalefaccion[k].Anadir(componentesLibres[k], sH);
            componentesCalefaccion[k].Anadir(componentesCalefaccionHoras[k]);
        }
        for (size_t i = 0; i < elementosLibres.size(); ++i) {
            elementosRefrigeracion[i].Anadir(elementosLibres[i], sC);
            elementosRefrigeracion[i].Anadir(elementosRefrigeracionHoras[i]);
            elementosCalefaccion[i].Anadir(elementosLibres[i], sH);
            elementosCalefaccion[i].Anadir(elementosCalefaccionHoras[i]);
        }
    }
    PonerCeroComponentes();
}

// Starts the zone's sums afresh, overwriting those of the previous zone, then runs through its
// hours and closes each month on the way.
void PostproNBE::AcumularZona(int32_t z) {
    const Global2& g2 = Parametros();
    const Zona& zona = *ElEdificio().zonas[static_cast<size_t>(z)];
    componentesRefrigeracion.fill(Par());
    componentesCalefaccion.fill(Par());
    for (auto* e : {&elementosRefrigeracion, &elementosCalefaccion}) e->assign(zona.elementos.size(), Par());
    for (auto* e : {&elementosRefrigeracionHoras, &elementosCalefaccionHoras, &elementosLibres})
        e->assign(zona.elementos.size(), Par());
    PonerCeroComponentes();
    // Both flags are worked out once per zone because they rest on string comparisons, which would
    // otherwise be repeated for each element in every hour.
    enComponentes.assign(zona.elementos.size(), 0);
    huecos.assign(zona.elementos.size(), 0);
    for (size_t i = 0; i < zona.elementos.size(); ++i) {
        enComponentes[i] = ElementoEnComponentes(zona, static_cast<int32_t>(i)) ? 1 : 0;
        huecos[i] = EsHueco(*zona.elementos[i]) ? 1 : 0;
    }
    if (g2.programa != Global2::ARDEL) AbrirFicheroZona(z);
    const std::vector<float>& impuestas = demandasImpuestas[static_cast<size_t>(z)];
    const int32_t n = HorasRun();
    float v[kValoresHora];
    // Months are calendar months: the run's first hour places its hours in
    // the year, and a month closes at its own last hour within the run.
    const int32_t primera = g2.primeraHora;
    // Finds the month the run starts in, from 0: a first hour of 1416 passes the ends of January
    // and February and gives 2, March.
    int32_t mes = 0;
    while (mes < 11 && primera >= kFinMes[mes]) ++mes;
    for (int32_t h = 0; h < n; ++h) {
        // A zone with no demand for this hour passes kSinDemanda, which leaves the calculated
        // components as they are.
        RegistroHora(z, h, static_cast<size_t>(h) < impuestas.size() ? impuestas[static_cast<size_t>(h)] : kSinDemanda,
                     v);
        double neto = 0.0;
        for (int k = 2; k < 12; ++k) neto += v[k];
        // The hour goes to one class at most, according to v[1], the sign and size of its net load
        // and the season. Hours of class Ninguna enter no sum, neither totals nor components.
        switch (Zona::ClaseDeHora(v[1] != 0.0f, neto, g2.EsMesCalefaccion(h), g2.EsMesRefrigeracion(h))) {
            case Zona::ClaseHora::Libre:
                AcumularComponentesHora(zona, h, v, componentesLibres, elementosLibres);
                libreMes += neto;
                break;
            case Zona::ClaseHora::Refrigeracion:
                AcumularComponentesHora(zona, h, v, componentesRefrigeracionHoras, elementosRefrigeracionHoras);
                refrigeracionMes += neto;
                break;
            case Zona::ClaseHora::Calefaccion:
                AcumularComponentesHora(zona, h, v, componentesCalefaccionHoras, elementosCalefaccionHoras);
                calefaccionMes += neto;
                break;
            case Zona::ClaseHora::Ninguna:
                break;
        }
        // A run that ends inside a month closes that month too, so its
        // hours are not lost.
        if (h + primera == kFinMes[mes] - 1 || h == n - 1) {
            // In a run from 1 January the first closing is at h = 743. The month is passed counted
            // from 1, as CerrarMes expects.
            CerrarMes(z, mes + 1, h);
            if (mes < 11) ++mes;
        }
    }
    CerrarFicheroZona();
}

// Sets to zero the months whose demand is too small to count, then adds the zone to the building.
// It must run once per zone, after AcumularZona, because the building's months keep growing with
// each call.
void PostproNBE::CerrarAno(int32_t z) {
    const Edificio& e = ElEdificio();
    const ValoresPorDefecto* d = gValoresPorDefecto;
    const double minimaCalefaccion = d ? d->DEMANDA_MINIMA_CALEFACCION : -1200.0;
    const double minimaRefrigeracion = d ? d->DEMANDA_MINIMA_REFRIGERACION : 1500.0;
    auto& cal = calefaccionZona[static_cast<size_t>(z)];
    auto& ref = refrigeracionZona[static_cast<size_t>(z)];
    const Zona& zona = *e.zonas[static_cast<size_t>(z)];
    // Area times multiplier turns the zone's demand per m² into energy for all its repetitions,
    // which can be added across zones.
    const double factor = static_cast<double>(zona.area) * e.multiplicadores[static_cast<size_t>(z)];
    // The zone's yearly figures from CerrarMes include months that may be dropped now, so they are
    // rebuilt from those that remain. The building's are rebuilt too, as its months already hold
    // the earlier zones; without the reset those would be added again at each call.
    cal[0] = ref[0] = 0.0;
    calefaccionEdificio[0] = refrigeracionEdificio[0] = 0.0;
    // A month counts by its whole: where a run of part of the year cuts it,
    // its part counts or not as the whole month does in the year's run.
    const auto& calEntero = calefaccionMesEntero[static_cast<size_t>(z)];
    const auto& refEntero = refrigeracionMesEntero[static_cast<size_t>(z)];
    for (size_t m = 1; m <= 12; ++m) {
        // The thresholds are in Wh/m². With the -1200 used when no defaults are loaded, a whole
        // month of -1000 is dropped and one of -1500 stays.
        if (calEntero[m] > minimaCalefaccion) cal[m] = 0.0;
        if (refEntero[m] < minimaRefrigeracion) ref[m] = 0.0;
        cal[0] += cal[m];
        ref[0] += ref[m];
        calefaccionEdificio[m] += cal[m] * factor;
        refrigeracionEdificio[m] += ref[m] * factor;
        calefaccionEdificio[0] += calefaccionEdificio[m];
        refrigeracionEdificio[0] += refrigeracionEdificio[m];
    }
}

// ------------------------------------------------------------ the file

void PostproNBE::Imprimir(const std::string& s) {
    // Output is buffered, so a full disk may show up only later; EscribirResultados therefore
    // checks the closing as well.
    if (std::fputs(s.c_str(), ficheroResultados) < 0) FalloEscritura(rutaResultados, errno, "el fichero de resultados");
}

void PostproNBE::EscribirComponentesZona(const Zona& zona, int32_t z) {
    // Each row names its component by index and is printed in this order. Components 1 and 8 have
    // no row of their own but do enter TOTAL, so the rows need not add up to it.
    static const struct {
        const char* texto;
        int componente;
    } kFilas[] = {{"Paredes Exteriores", 0}, {"Cubiertas", 2},          {"Suelos", 3},
                  {"Puentes T\xE9rmicos", 9}, {"Solar Ventanas", 5},     {"Transmisi\xF3n Ventanas", 4},
                  {"Fuentes Internas", 6},  {"Infiltraci\xF3n", 7}};
    Imprimir("Zona " + std::to_string(z + 1) + ", " + zona.nombre + "\n" + Numero(zona.area) + "\n");
    Imprimir("Concepto, Cal_positivo, Cal_negativo, Cal_neto, Ref_positivo, Ref_negativo, Ref_neto\n");
    auto fila = [&](const char* texto, const Par& cal, const Par& ref) {
        // From Wh/m² to kWh/m².
        Imprimir(std::string(texto) + ", " + Numero(cal.positivo * 0.001) + ", " + Numero(cal.negativo * 0.001) +
                 ", " + Numero(cal.Neto() * 0.001) + ", " + Numero(ref.positivo * 0.001) + ", " +
                 Numero(ref.negativo * 0.001) + ", " + Numero(ref.Neto() * 0.001) + "\n");
    };
    for (const auto& f : kFilas)
        fila(f.texto, componentesCalefaccion[static_cast<size_t>(f.componente)],
             componentesRefrigeracion[static_cast<size_t>(f.componente)]);
    Par cal, ref;
    for (size_t k = 0; k < kComponentes; ++k) {
        cal.Anadir(componentesCalefaccion[k]);
        ref.Anadir(componentesRefrigeracion[k]);
    }
    fila("TOTAL", cal, ref);
}

// Writes the number of rows first and then the elements in four passes: outer walls, roofs, floors
// and, last, openings together with interior windows. Relies on the element sums of the zone just
// accumulated.
void PostproNBE::EscribirComponentesElementos(const Zona& zona) {
    const int32_t n = static_cast<int32_t>(zona.elementos.size());
    int32_t cuenta = 0;
    for (int32_t i = 0; i < n; ++i)
        if (ElementoEnComponentes(zona, i)) ++cuenta;
    Imprimir("\nNumero de Componentes\n" + std::to_string(cuenta) + "\n");
    Imprimir("Componente, Cal_positivo, Cal_negativo, Cal_neto, Ref_positivo, Ref_negativo, Ref_neto\n");
    auto pasada = [&](auto elige) {
        for (int32_t i = 0; i < n; ++i) {
            if (!elige(i)) continue;
            const Elemento& e = *zona.elementos[static_cast<size_t>(i)];
            // Moves a sum from Wh per m² of element to kWh per m² of the zone's floor. For 5000
            // Wh/m² on 20 m² of wall in a zone of 100 m² the result is 5000 * 0.001 * 20 / 100 =
            // 1.
            const double f = zona.area > 0.0f ? 0.001 * zona.AreaCopias(static_cast<size_t>(i)) / zona.area : 0.0;
            const Par& cal = elementosCalefaccion[static_cast<size_t>(i)];
            const Par& ref = elementosRefrigeracion[static_cast<size_t>(i)];
            Imprimir(e.nombre + ", " + Numero(cal.positivo * f) + ", " + Numero(cal.negativo * f) + ", " +
                     Numero(cal.Neto() * f) + ", " + Numero(ref.positivo * f) + ", " + Numero(ref.negativo * f) +
                     ", " + Numero(ref.Neto() * f) + "\n");
        }
    };
    for (int32_t clase : {Zona::kClaseMuroExterior, Zona::kClaseCubierta, Zona::kClaseSuelo})
        pasada([&](int32_t i) { return zona.ClaseElemento(i) == clase; });
    pasada([&](int32_t i) {
        const int32_t clase = zona.ClaseElemento(i);
        return clase == Zona::kClaseHueco ||
               (clase == Zona::kClaseMuroInterior && EsVentana(*zona.elementos[static_cast<size_t>(i)]));
    });
    Imprimir("\n");
}

// Needs CerrarAno done for the reported zones, since it reads their final months and the building
// totals. Besides printing, it rescales the hourly loads held in each zone's summary.
void PostproNBE::EscribirResumenEdificio() {
    Edificio& e = ElEdificio();
    std::vector<int32_t> incluidas;
    double A = 0.0;
    for (size_t i = 0; i < e.ZonasCalculo(); ++i)
        if (resumen_zonas::ZonaIncluida(e, i)) {
            incluidas.push_back(static_cast<int32_t>(i));
            A += static_cast<double>(e.zonas[i]->area) * e.multiplicadores[i];
        }
    // Building totals are in Wh, so this gives kWh per m² of reported floor, multipliers included.
    // With no area at all the figures come out as 0.
    const double fE = A > 0.0 ? 0.001 / A : 0.0;
    // Prints slots 1 to 12 on one line and leaves out slot 0, the year; fin is what follows
    // December.
    auto meses = [&](const std::array<double, 13>& s, double f, const char* fin) {
        std::string t;
        for (size_t m = 1; m <= 12; ++m) t += Numero(s[m] * f) + (m < 12 ? ", " : fin);
        Imprimir(t);
    };
    Imprimir("RESULTADOS A NIVEL EDIFICIO\nCalefacci\xF3n, Refrigeraci\xF3n anual\n");
    Imprimir(Numero(calefaccionEdificio[0] * fE) + ", " + Numero(refrigeracionEdificio[0] * fE) + "\n");
    Imprimir("Calefacci\xF3n mensual\n");
    meses(calefaccionEdificio, fE, "");
    Imprimir("\nRefrigeraci\xF3n mensual\n");
    meses(refrigeracionEdificio, fE, "");
    Imprimir("\n\nNumero de zonas\n" + std::to_string(incluidas.size()) + "\n");

    // The binary summary's hourly net loads follow the reported months; its
    // hours are run hours, placed in the year by the run's first hour.
    const size_t primera = static_cast<size_t>(Parametros().primeraHora);
    for (int32_t z : incluidas) {
        Zona& zona = *e.zonas[static_cast<size_t>(z)];
        if (!(zona.area > 0.0f)) continue;
        std::vector<float>& carga = zona.resumenHorario.cargaHoraria;
        const auto& cal = calefaccionZona[static_cast<size_t>(z)];
        const auto& ref = refrigeracionZona[static_cast<size_t>(z)];
        size_t inicio = 0;
        for (size_t m = 0; m < 12; ++m) {
            const size_t finAno = static_cast<size_t>(kFinMes[m]);
            // The month's end as a run hour. With a first hour of 1416, January and February end
            // at 0 and are empty, and March covers hours 0 to 743. The comparison comes before the
            // subtraction because size_t would wrap below zero.
            const size_t fin = std::min(finAno > primera ? finAno - primera : 0, carga.size());
            double negativo = 0.0, positivo = 0.0;
            for (size_t h = inicio; h < fin; ++h) (carga[h] < 0.0f ? negativo : positivo) += carga[h];
            negativo /= zona.area;
            positivo /= zona.area;
            // Negative and positive hours are scaled apart, so the profile within the month is
            // kept while its sum matches the reported demand: hours adding up to -2000 against a
            // reported -2200 are multiplied by 1.1. A near-zero sum, or a month CerrarAno set to
            // zero, leaves the factor at 1 and the hours as they were.
            const double rH = negativo < -0.001 && cal[m + 1] < 0.0 ? cal[m + 1] / negativo : 1.0;
            const double rC = positivo > 0.001 && ref[m + 1] > 0.0 ? ref[m + 1] / positivo : 1.0;
            for (size_t h = inicio; h < fin; ++h) carga[h] = static_cast<float>(carga[h] * (carga[h] < 0.0f ? rH : rC));
            inicio = fin;
        }
    }

    Imprimir("Nombre, m2, multiplicador, Calefacci\xF3n, Refrigeraci\xF3n\n");
    for (int32_t z : incluidas) {
        const size_t i = static_cast<size_t>(z);
        Imprimir(e.zonas[i]->nombre + ", " + Numero(e.zonas[i]->area) + ", " + Numero(e.multiplicadores[i]) + ", " +
                 Numero(calefaccionZona[i][0] * 0.001) + ", " + Numero(refrigeracionZona[i][0] * 0.001) + "\n");
    }
    // The totals are means weighted by area and multiplier, not the sum of the zone rows above.
    Imprimir("TOTAL, " + Numero(A) + ", " + Numero(calefaccionEdificio[0] * fE) + ", " +
             Numero(refrigeracionEdificio[0] * fE) + "\n\n");
    Imprimir("Calefacci\xF3n mensual por zonas\n");
    for (int32_t z : incluidas) meses(calefaccionZona[static_cast<size_t>(z)], 0.001, "\n");
    Imprimir("\nRefrigeraci\xF3n mensual por zonas\n");
    for (int32_t z : incluidas) meses(refrigeracionZona[static_cast<size_t>(z)], 0.001, "\n");
}

// Runs the whole output for the reported zones. The list of zones is obtained before opening the
// file, so a building with none fails before any output is started.
void PostproNBE::EscribirResultados(const std::string& ruta) {
    Edificio& e = ElEdificio();
    const std::vector<int32_t> orden = ZonasResultados();
    rutaResultados = ruta;
    ficheroResultados = escritura::Abrir(ruta, "w", escritura::kResultados);
    if (ficheroResultados == nullptr)
        Global1::Comprobar(false, "Fallo al abrir fichero de resultados: " + ruta + " (" +
                                      texto::MotivoNoEscribible(ruta, errno) + ")");
    // The number of floors heads the file, so they are counted in a first pass. It has to apply
    // the same condition as the writing loop, or the number would not match the blocks that
    // follow.
    int32_t plantas = 0;
    for (int32_t f = 0; f < e.numeroPlantas; ++f) {
        int32_t zonas = 0, excluidas = 0, multiplicadas = 0;
        ContarZonasPlanta(f, zonas, excluidas, multiplicadas);
        if (zonas > excluidas) ++plantas;
    }
    Imprimir("Numero de plantas\n" + std::to_string(plantas) + "\n");
    for (int32_t f = 0; f < e.numeroPlantas; ++f) {
        int32_t zonas = 0, excluidas = 0, multiplicadas = 0;
        ContarZonasPlanta(f, zonas, excluidas, multiplicadas);
        if (zonas <= excluidas) continue;
        Imprimir(e.nombresPlantas[static_cast<size_t>(f)] + "\n\nRESULTADOS A NIVEL DE ZONAS\nNumero de zonas\n" +
                 std::to_string(zonas - excluidas) + "\n");
        for (int32_t z : orden) {
            if (e.plantaZona[static_cast<size_t>(z)] != f) continue;
            const Zona& zona = *e.zonas[static_cast<size_t>(z)];
            // The two writers read the sums that AcumularZona leaves in the members, and the next
            // zone overwrites them, so they must stay within this step.
            AcumularZona(z);
            EscribirComponentesZona(zona, z);
            EscribirComponentesElementos(zona);
            CerrarAno(z);
        }
    }
    // Done once all the zones have been read, and over every calculated zone, including those left
    // out of the results.
    for (size_t z = 0; z < e.ZonasCalculo(); ++z) BorrarFicheroZona(static_cast<int32_t>(z));
    EscribirResumenEdificio();
    // Closing flushes what is still buffered, so its result tells whether everything was written.
    // The pointer is cleared before reporting a failure so that the destructor does not close the
    // file a second time.
    const bool cerrado = std::fclose(ficheroResultados) == 0;
    ficheroResultados = nullptr;
    if (!cerrado) FalloEscritura(ruta, errno, "el fichero de resultados");
}
