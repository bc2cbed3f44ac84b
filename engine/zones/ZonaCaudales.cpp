// Air flows of a zone: infiltration, inter-zone flows, the outdoor-air flow
// of each hour with its ventilation share, and heat recovery.
#include <algorithm>
#include <cmath>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "Edificio.h"
#include "Global1.h"
#include "Global2.h"
#include "HorariosZona.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

namespace {

// Salir closes the path on which Comprobar would return, because coming back from a noreturn
// function is undefined behaviour.
[[noreturn]] void FaltanDefectos() {
    Global1::Comprobar(false, "Faltan los valores por defecto");
    Global1::Salir(3);
}

// The check stays one comparison where the hourly flows inline it.
const ValoresPorDefecto& Defectos() {
    if (gValoresPorDefecto == nullptr) FaltanDefectos();
    return *gValoresPorDefecto;
}

const Global2& Parametros() { return ParametrosDelCalculo(); }

// Only row 0 is measured, so the other rows are taken to be as long. The sign of h is tested
// before the cast, which would turn a negative hour into a huge index.
void ComprobarFilas(const Zona::Caudales& caudales, int32_t h, const std::string& zona) {
    if (caudales.empty() || h < 0 || static_cast<size_t>(h) >= caudales[0].size())
        Global1::Comprobar(false, "Caudales de la zona fuera de rango: " + zona);
}

}  // namespace

// The slab is taken off only where the height exceeds it, so a positive height never gives zero or
// less: with a slab of 0.3, a height of 3.0 gives 2.7 and one of 0.2 stays 0.2.
float Zona::AlturaAire() const {
    const float forjado = Defectos().ALTURA_FORJADO;
    return altura <= forjado ? altura : altura - forjado;
}

void Zona::DiaMesHora(int32_t h, int32_t& hora, int32_t& dia, int32_t& mes) {
    // The run hour is placed in the year by the run's first hour, so that a
    // run that starts after 1 January sees its own months.
    const int32_t primera = gGlobal2 ? gGlobal2->primeraHora : 0;
    // The second modulo brings negative hours back into the year, so -1 becomes 8759. The year has
    // 8760 hours, with no leap day.
    const int32_t ha = ((h + primera) % 8760 + 8760) % 8760;
    hora = ha % 24;
    const int32_t d = ha / 24;
    mes = 0;
    while (mes < 11 && d >= Global1::kFinMes[mes]) ++mes;
    // Day and month both count from zero: if kFinMes[0] is 31, day 31 of the year gives mes 1 and
    // dia 0.
    dia = mes == 0 ? d : d - Global1::kFinMes[mes - 1];
}

namespace {

// Infiltration of hour h, m³/s: the zone's value with the operating
// conditions' schedule over the floor, or the building's air changes as the
// set-up gives them (4 on a summer night); air changes become a flow through
// the height of the air volume when `conAltura`.
float InfiltracionHora(const Zona& z, int32_t h, bool soloPositiva, bool conAltura) {
    // The operating conditions must be set even when the building's own infiltration is used,
    // since they are dereferenced before the choice.
    const CondicionesOperacionales& co = *z.condicionesOperacionales;
    const size_t i = static_cast<size_t>(h);
    float caudal;
    if (z.infiltracionDelEdificio) {
        caudal = (Parametros().EsNocheVerano(h) ? 4.0f : z.infiltracion) * z.area / 3600.0f;
    } else if (co.infiltracion == 0.0f) {
        caudal = z.infiltracion * co.horarioInfiltracion[i] * z.area / 3600.0f;
    } else {
        caudal = co.infiltracionHoraria[i] * z.area / 3600.0f;
        // The hourly series is rescaled from its own base to the zone's value: an hour of 0.5 on a
        // base of 1 with a zone value of 2 gives 1. The base is not zero in this branch; with
        // soloPositiva a negative one leaves the hour unscaled.
        if (!soloPositiva || co.infiltracion > 0.0f) caudal *= z.infiltracion / co.infiltracion;
    }
    if (conAltura && (z.infiltracionEnRenovaciones || z.infiltracionDelEdificio)) caudal *= z.AlturaAire();
    return caudal;
}

}  // namespace

// Besides filling the outdoor row, this sets the method that CaudalVentilacionHora and
// FraccionVentilacion switch on.
void Zona::CaudalesInfiltracion(Caudales& caudales, float r) {
    Global1::Comprobar(condicionesOperacionales != nullptr, "No se encuentra SPACE-CONDITIONS en zona: " + nombre);
    metodoInfiltracion = condicionesOperacionales->metodoInfiltracion;
    const Global2& g2 = Parametros();
    const int32_t horas = static_cast<int32_t>(temperaturaAire.size());
    // Checking the last hour covers them all; a zone with no hours asks for hour -1 and is
    // rejected.
    ComprobarFilas(caudales, horas - 1, nombre);
    const bool edificio = r > 0.0f && habitable && incluida;
    for (int32_t h = 0; h < horas; ++h) {
        const size_t i = static_cast<size_t>(h);
        // The height is left out here because it is applied once below, after the building's value
        // r may have replaced this flow.
        float v = InfiltracionHora(*this, h, true, false);
        if (edificio) v = (g2.EsNocheVerano(h) ? 4.0f : r) * area / 3600.0f;
        if (infiltracionEnRenovaciones || edificio) v *= AlturaAire();
        caudales[0][i] = v;
        // Flows between zones are cleared, so LeerFlujosEntreZonas has to run after this or its
        // rows are lost.
        for (size_t k = 1; k < caudales.size(); ++k) caudales[k][i] = 0.0f;
    }
}

// Row 0 is the outdoor air and row j + 1 the air from zone j. Existing rows keep their values, and
// new ones take the length of row 0 filled with zeros.
void Zona::ReservarFilasEntreZonas(Caudales& caudales, size_t zonas) {
    if (caudales.size() >= zonas + 1) return;
    const size_t horas = caudales.empty() ? 0 : caudales[0].size();
    caudales.resize(zonas + 1, std::vector<float>(horas, 0.0f));
}

void Zona::LeerFlujosEntreZonas(Caudales& caudales) {
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + nombre);
    const LeerBDL espacio(*gLeerBDL, "SPACE ", nombre);
    Global1::Comprobar(espacio.Texto() != nullptr, "No se encuentra: " + nombre);
    std::vector<float> tasas;
    const int n = espacio.LeerListaReales("AIR-FLOW-RATE", tasas);
    if (n < 1) return;
    // The building's zones, or the rows the matrix was given without one.
    const size_t zonas = gEdificio ? gEdificio->zonas.size() : caudales.size() > 0 ? caudales.size() - 1 : 0;
    std::vector<std::string> horariosFlujo, origenes;
    const int nh = espacio.LeerListaCadenas("AIR-FLOW-SCH", horariosFlujo);
    const int no = espacio.LeerListaCadenas("AIR-FLOW-FROM", origenes);
    const std::string mensaje = "Error en definici\xF3n de ventilaci\xF3n entre zonas " + nombre;
    Global1::Comprobar(static_cast<size_t>(n) <= zonas && nh == n && no == n, mensaje);
    for (int k = 0; k < n; ++k) {
        std::string origen = origenes[static_cast<size_t>(k)];
        Global1::QuitarComillas(origen);
        int32_t indice = -1;
        if (gEdificio)
            for (size_t j = 0; j < gEdificio->zonas.size() && indice < 0; ++j) {
                const Zona* z = gEdificio->zonas[j];
                if (z && Global1::CompararCadenas(z->nombre, origen) == 0) indice = static_cast<int32_t>(j);
            }
        // Without a building no name can match, so the index stays at -1 and any listed flow stops
        // here.
        Global1::Comprobar(indice >= 0 && static_cast<size_t>(indice) < zonas,
                           "Error no se encuentra la zona " + origen + " en " + espacio.Contexto("AIR-FLOW-FROM"));
        std::string horario = horariosFlujo[static_cast<size_t>(k)];
        Global1::QuitarComillas(horario);
        Global1::Comprobar(gListaSchedule != nullptr, "No se encuentra el schedule: " + horario);
        const std::vector<float>& valores = gListaSchedule->Valores(horario, espacio, "AIR-FLOW-SCH");
        // The rows are reserved before the reference to one is taken, since a resize may move
        // them.
        ReservarFilasEntreZonas(caudales, zonas);
        std::vector<float>& fila = caudales[static_cast<size_t>(indice) + 1];
        // A rate of 180 at a schedule value of 0.5 gives 0.025 m³/s. A source listed twice keeps
        // the later flow, not the sum, and hours past the end of the schedule are left as they
        // were.
        for (size_t h = 0; h < fila.size() && h < valores.size(); ++h)
            fila[h] = tasas[static_cast<size_t>(k)] * valores[h] / 3600.0f;
    }
}

void Zona::CaudalVentilacionHora(int32_t h, Caudales& caudales, float& fraccion) {
    ComprobarFilas(caudales, h, nombre);
    const Global2& g2 = Parametros();
    const CondicionesOperacionales& co = *condicionesOperacionales;
    const size_t i = static_cast<size_t>(h);
    bool verano;
    if (g2.programa == Global2::ARDEL || g2.programa == Global2::DEMANDA || g2.programa == Global2::PUNTA)
        verano = condicionesSistemas->temporada[i] == 0.0f;
    else
        verano = g2.EsMesRefrigeracion(h);
    int32_t hora = 0, dia = 0, mes = 0;
    DiaMesHora(h, hora, dia, mes);
    const float v = VolumenAire();
    float ni = 0.0f, nv = 0.0f;
    switch (metodoInfiltracion) {
        case 0: {
            // The flow is turned back into air changes to be comparable with the ventilation
            // rates: 0.075 m³/s in 270 m³ is 1 per hour. A zone without volume would divide by
            // zero, so it gets none.
            ni = v > 0.0f ? InfiltracionHora(*this, h, false, true) / (v / 3600.0f) : 0.0f;
            nv = verano ? renovacionesVentilacionVerano : renovacionesVentilacion;
            // The larger of the two, all of it counted as ventilation.
            nv = std::max(ni, nv);
            ni = 0.0f;
            break;
        }
        case 1: {
            if (co.ocupantes[i] <= 0.0f) {
                // Months count from zero, so winter here is January to March and October to
                // December, whatever season was found above.
                const bool invierno = mes <= 2 || mes >= 9;
                nv = std::max(0.0f, invierno ? renovacionesVentilacion : renovacionesVentilacionVerano);
            } else {
                ni = v > 0.0f ? InfiltracionHora(*this, h, false, true) / (v / 3600.0f) : 0.0f;
            }
            break;
        }
        default:
            ni = v > 0.0f ? InfiltracionHora(*this, h, false, true) / (v / 3600.0f) : 0.0f;
            break;
    }
    caudales[0][i] = (ni + nv) * v / 3600.0f;
    fraccion = caudales[0][i] > 0.0f && ni + nv > 0.0f ? nv / (ni + nv) : 0.0f;
}

// The share of each hour is overwritten by the next and dropped; only the flows in row 0 remain.
void Zona::CaudalesVentilacion(int32_t n, Caudales& caudales) {
    float fraccion = 0.0f;
    for (int32_t h = 0; h < n; ++h) CaudalVentilacionHora(h, caudales, fraccion);
}

void Zona::FraccionVentilacion(int32_t h, const Caudales& caudales, float& fraccion) const {
    ComprobarFilas(caudales, h, nombre);
    const size_t i = static_cast<size_t>(h);
    switch (metodoInfiltracion) {
        case 0: {
            const float q = caudales[0][i];
            // The share is recovered from the stored flow: 0.1 m³/s with 0.025 of infiltration
            // gives 0.75. It is held at 0 where infiltration exceeds the flow, and an hour without
            // flow gives 1.
            fraccion = q <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - InfiltracionHora(*this, h, false, true) / q);
            break;
        }
        case 1:
            fraccion = condicionesOperacionales->ocupantes[i] <= 0.0f ? 1.0f : 0.0f;
            break;
        default:
            fraccion = 0.0f;
    }
}

float Zona::TemperaturaTrasRecuperador(int32_t h, float exterior, float interior, float caudal) const {
    const CondicionesSistemas& cs = *condicionesSistemas;
    if (exterior <= cs.temperaturaRecuperador) return exterior;
    const Global2& g2 = Parametros();
    const size_t i = static_cast<size_t>(h);
    // Recovery runs only when the outdoor air lies beyond the set point of its season; otherwise
    // the air enters as it is.
    const bool recupera = (g2.EsTemporadaVerano(h) && exterior > cs.consignaRefrigeracion[i]) ||
                          (g2.EsTemporadaCalefaccion(h) && exterior < cs.consignaCalefaccion[i]);
    if (!recupera) return exterior;
    // With 0 °C outside, 20 °C inside and an efficiency of 0.5, the air enters at 10 °C. The
    // exchange is then dropped if the heat it moves is below the system's minimum.
    const float t = exterior - (exterior - interior) * cs.eficienciaRecuperador;
    if (g2.RoCpAire(t) * caudal * std::fabs(t - exterior) < cs.potenciaMinimaRecuperador) return exterior;
    return t;
}
