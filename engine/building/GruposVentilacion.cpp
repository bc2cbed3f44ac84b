// Dwelling ventilation groups. Each habitable zone names its group (one
// dwelling or a group of dwellings), its room type and, per ventilation
// period, the flow its room type requires. Per group and period the flow is
// the larger of what the dry rooms (bedrooms, living rooms, corridors) must
// receive and what the wet rooms (bathrooms, kitchens) must extract. A
// pressure balance of the group's envelope, with no wind and with 4 m/s,
// gives the air that enters each room type through windows, walls and roofs
// and the admission vents of the dry rooms (from the deck, or sized so that
// the group's envelope passes the largest flow). Dry rooms pass their air to
// the corridors and the corridors to the bathrooms and kitchens; the flows
// go into the building's hourly table (row 0 outdoor air, row j + 1 air
// from zone j, m³/s).
//
// Flows are in m³/h, pressures in Pa, leakage coefficients in
// m³/(h·Pa^0.67), per m² where they multiply an area.
#include <algorithm>
#include <array>
#include <cmath>

#include "Edificio.h"
#include "Elemento.h"
#include "Global1.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

namespace {

constexpr float kExponente = 0.67f;
// Window coefficient below which a dry room's windows need a vent.
constexpr float kCoeficienteMinimo = 2.28544f;
constexpr float kViento = 4.0f;
// Marks a leakage or vent coefficient that has not been set. Code that uses the vents in a sum
// must first raise it to 0.
constexpr float kNinguno = -99.0f;
// Room types.
constexpr int kDormitorio = 0, kSalon = 1, kBano = 2, kPasillo = 3, kCocina = 4, kTipos = 5;

std::string SinComillas(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    return s;
}

}  // namespace

// ------------------------------------------------------------------ envelope flows

float Edificio::CaudalesPresion(float pi, float v, const Componentes& c, Entradas& e) {
    return CaudalesPresion(pi, v, c.cw, c.aw, c.cs, c.as, c.cm, c.am, c.cc, c.ac, c.kin, c.eBajo, c.kout, c.eAlto, e.total,
                           e.ventanas, e.opacos, e.aberturas);
}

// Finds by bisection the inner pressure between -1000 and 1000 Pa at which the net flow equals q,
// and leaves in e the flows at that pressure. The sign at the lower end, f0, decides which half is
// kept, so the flow may rise or fall with pressure but should cross q once. Without a crossing the
// midpoint drifts towards 1000.
float Edificio::BalancePresion(float q, float v, const Componentes& c, Entradas& e) {
    Entradas tmp;
    const float f0 = CaudalesPresion(-1000.0f, v, c, tmp) - q;
    float anterior = CaudalesPresion(1000.0f, v, c, tmp);
    float lo = -1000.0f, hi = 1000.0f, medio = 0.0f;
    for (int i = 0; i < 100; ++i) {
        medio = (lo + hi) * 0.5f;
        const float f = CaudalesPresion(medio, v, c, tmp);
        // Stops when halving no longer changes the flow. The test for 0 avoids a division by zero
        // when nothing leaks.
        if (f != 0.0f && std::fabs((f - anterior) / f) < 1e-10f) break;
        anterior = f;
        if (f0 * (f - q) < 0.0f)
            hi = medio;
        else
            lo = medio;
    }
    // The search wrote into tmp, so one more call is needed to fill e with the flows that belong
    // to the returned pressure.
    CaudalesPresion(medio, v, c, e);
    return medio;
}

// ------------------------------------------------------------------ groups

void Edificio::CaudalesGruposVentilacion(std::vector<std::vector<std::vector<float>>>& tabla) {
    const size_t nz = zonas.size();
    // The rows of air between zones that the groups fill: the dry rooms'
    // air into the corridor, the corridor's into the wet rooms.
    for (Zona::Caudales& m : tabla) Zona::ReservarFilasEntreZonas(m, nz);
    // A zone without an entry in marcasMultiplicado, with a mark other than 0 or not habitable
    // keeps group 0. CaudalesGrupo is called from group 1 upwards and so passes over it.
    auto participa = [&](size_t i) {
        return i < marcasMultiplicado.size() && marcasMultiplicado[i] == 0 && zonas[i] != nullptr &&
               zonas[i]->habitable;
    };
    numeroPeriodosVentilacion = 0;
    for (size_t i = 0; i < nz; ++i)
        if (i < marcasMultiplicado.size() && marcasMultiplicado[i] == 0 && zonas[i])
            numeroPeriodosVentilacion = std::max(numeroPeriodosVentilacion, zonas[i]->numCaudalesHS3);
    grupoZona.assign(nz, 0);
    numeroGruposVentilacion = 0;
    for (size_t i = 0; i < nz; ++i) {
        if (!participa(i)) continue;
        grupoZona[i] = zonas[i]->grupoVentilacion;
        numeroGruposVentilacion = std::max(numeroGruposVentilacion, grupoZona[i]);
    }
    // One slot more than the highest group number, so that a group number is its own index and
    // slot 0 stands for no group.
    const size_t ng = static_cast<size_t>(std::max(numeroGruposVentilacion, 0)) + 1;
    const size_t np = static_cast<size_t>(std::max(numeroPeriodosVentilacion, 0));
    aberturasDormitorios.assign(ng, kNinguno);
    aberturasSalones.assign(ng, kNinguno);
    caudalesGrupo.assign(ng, std::vector<float>(np, 0.0f));

    for (size_t p = 0; p < np; ++p) {
        std::vector<float> admision(ng, 0.0f), banos(ng, 0.0f), cocinas(ng, 0.0f);
        for (size_t i = 0; i < nz; ++i) {
            if (!participa(i)) continue;
            const Zona& z = *zonas[i];
            const int32_t g = grupoZona[i];
            // A zone may have fewer periods than the building's maximum; it adds nothing to the
            // periods it lacks.
            if (g <= 0 || static_cast<size_t>(z.numCaudalesHS3) <= p || z.caudalesHS3.size() <= p) continue;
            const float q = z.caudalesHS3[p];
            const size_t gi = static_cast<size_t>(g);
            switch (z.tipoEspacioVentilacion) {
                case kDormitorio:
                case kSalon:
                case kPasillo:
                    admision[gi] += q;
                    break;
                case kBano:
                    banos[gi] += q;
                    break;
                case kCocina:
                    cocinas[gi] += q;
                    break;
                default:
                    break;
            }
        }
        for (size_t g = 1; g < ng; ++g) {
            // With 60 m³/h to admit, 50 to extract from bathrooms and 30 from kitchens, the group
            // needs max(60, 80) = 80 m³/h.
            const float extraccion = banos[g] + cocinas[g];
            caudalesGrupo[g][p] = admision[g] > extraccion ? admision[g] : extraccion;
        }
    }
    // Runs after the flows of all periods are known, because CaudalesGrupo sizes the vents with
    // the largest of them. Periods are passed counting from 1, as modoVentilacion is compared with
    // them. A number below the highest that no zone uses is still processed, and its empty group
    // does not meet the conditions given to Comprobar.
    for (size_t p = 0; p < np; ++p)
        for (int32_t g = 1; g <= numeroGruposVentilacion; ++g) CaudalesGrupo(g, static_cast<int32_t>(p) + 1, tabla);

    // Net flows can come out negative. They are cut to 0 only here, over the whole table, so the
    // sums for the wet rooms still use the signed values.
    for (auto& zona : tabla)
        for (auto& fila : zona)
            for (float& q : fila)
                if (q < 0.0f) q = 0.0f;
}

// Gathers areas and leakage per room type, sizes the vents that are not given, averages the
// balances with and without wind, and shares the result among the zones by area or leakage. The
// gathering is repeated for each period; the period itself only selects the flow q and the hours
// written.
void Edificio::CaudalesGrupo(int32_t g, int32_t periodo, std::vector<std::vector<std::vector<float>>>& tabla) {
    const ValoresPorDefecto* d = gValoresPorDefecto;
    const float dpEnsayo = d ? d->DELTAP_ENSAYO_PERMEABILIDAD : 100.0f;
    const float escalaEnsayo = std::pow(dpEnsayo, kExponente);
    const size_t gi = static_cast<size_t>(g);

    // Opaque leakage per m² at 1 Pa without a blower-door result.
    const bool nuevo = Global1::CompararCadenas(SinComillas(tipoCaso), "Nuevo") == 0;
    const bool unifamiliar = Global1::CompararCadenas(SinComillas(tipoEdificio), "Unifamiliar") == 0;
    const float k4 = std::pow(4.0f, kExponente);
    // The four figures are taken at 4 Pa, where 4^0.67 is about 2.53. A new single-family building
    // thus gets 1.8 / 2.53, about 0.71 at 1 Pa.
    const float k = (nuevo ? (unifamiliar ? 1.8f : 1.95f) : (unifamiliar ? 3.2f : 3.45f)) / k4;

    // Per room type.
    std::array<int, kTipos> n{};
    // Sums indexed by room type: a is zone area, aw window area, ac window area times coefficient,
    // acPrima the same with the minimum coefficient applied, am wall area and acub roof area. cop
    // and cv are the opaque and window coefficients derived from them.
    std::array<float, kTipos> a{}, aw{}, ac{}, acPrima{}, am{}, acub{}, cop{}, cv{};
    std::array<float, kTipos> l;
    l.fill(kNinguno);
    cop.fill(k);
    // These pairs are indexed directly by room type, which works because kDormitorio is 0 and
    // kSalon is 1.
    float sumaVent[2] = {0.0f, 0.0f}, sumaExp[2] = {0.0f, 0.0f};
    bool antirretorno[2] = {false, false}, autorregulable[2] = {false, false};
    float cm = k, cc = k;

    std::vector<size_t> miembros;
    for (size_t i = 0; i < zonas.size(); ++i) {
        if (i >= grupoZona.size() || grupoZona[i] != g || !zonas[i]) continue;
        const int t = zonas[i]->tipoEspacioVentilacion;
        // The type indexes arrays of kTipos entries, so a zone with another type is left out of
        // the group altogether.
        if (t < 0 || t >= kTipos) continue;
        miembros.push_back(i);
    }

    // Room pass.
    for (size_t i : miembros) {
        Zona& z = *zonas[i];
        const int t = z.tipoEspacioVentilacion;
        const size_t ti = static_cast<size_t>(t);
        ++n[ti];
        a[ti] += z.area;
        if (t == kDormitorio || t == kSalon) {
            if (z.cVent > 0.0f) {
                sumaVent[t] += z.cVent;
                // Weights nVent by area, with 0.5 for a zone without its own vent. Bedrooms of 10
                // m² at 0.8 and 20 m² without a vent give (8 + 10) / 30 = 0.6 in nD.
                sumaExp[t] += z.area * z.nVent;
            } else {
                sumaExp[t] += z.area * 0.5f;
            }
            // One zone with the feature is enough to apply it to that room type in the whole
            // group.
            antirretorno[t] = antirretorno[t] || z.ventanaAntirretorno;
            autorregulable[t] = autorregulable[t] || z.ventanaAutorregulable;
        }
        // Must be cleared because this pass runs again for each period and would otherwise add to
        // the previous sums.
        z.fugaVentanas = z.areaMuros = z.areaCubierta = 0.0f;
        // A negative caudal50Pa means no measurement. The first measured zone lifts l from
        // kNinguno to 0 before adding, so the marker does not enter the sum.
        if (z.caudal50Pa >= 0.0f) l[ti] = std::max(l[ti], 0.0f) + z.caudal50Pa / std::pow(50.0f, kExponente);
        z.ResumenElementos();
        for (size_t e = 0; e < z.elementos.size() && e < z.resumenClase.size(); ++e) {
            const float area = z.resumenAreas[e] * z.MultiplicadorElemento(static_cast<int32_t>(e));
            switch (z.resumenClase[e]) {
                case 4: {
                    const float c = z.elementos[e]->CoeficienteInfiltracion() / escalaEnsayo;
                    z.fugaVentanas += area * c;
                    aw[ti] += area;
                    ac[ti] += area * c;
                    // The excess of acPrima over ac is what the vents must supply. A 10 m² window
                    // with c = 1.2 adds 12 to ac and 22.85 to acPrima, a gap of 10.85.
                    if (t == kDormitorio || t == kSalon) acPrima[ti] += area * std::max(c, kCoeficienteMinimo);
                    break;
                }
                case 0:
                    z.areaMuros += area;
                    am[ti] += area;
                    break;
                case 2:
                    z.areaCubierta += area;
                    acub[ti] += area;
                    break;
                default:
                    break;
            }
        }
    }

    // The air path runs from dry rooms through corridors to wet rooms, so a group needs at least
    // one zone of each of the three kinds.
    Global1::Comprobar(n[kDormitorio] + n[kSalon] > 0,
                       "En cada vivienda o grupo viviendas debe haber al menos un dormitorio o sal\xF3n");
    Global1::Comprobar(n[kBano] + n[kCocina] > 0,
                       "En cada vivienda o grupo viviendas debe haber al menos un ba\xF1o o cocina");
    Global1::Comprobar(n[kPasillo] > 0, "En cada vivienda o grupo viviendas debe haber al menos un pasillo");

    // Room types without a measurement take the default leakage over their walls and roofs. This
    // has to come before the windows are subtracted below, while kNinguno still identifies them.
    for (int t = 0; t < kTipos; ++t)
        if (l[t] == kNinguno) l[t] = k * (acub[t] + am[t]);

    // Window coefficients.
    float sumaAw = 0.0f, sumaCAw = 0.0f;
    for (int t = 0; t < kTipos; ++t) {
        cv[t] = aw[t] > 0.0f ? ac[t] / aw[t] : 0.0f;
        sumaAw += aw[t];
        sumaCAw += cv[t] * aw[t];
    }
    const float cw = sumaAw > 0.0f ? sumaCAw / sumaAw : 0.0f;
    const float cPrimaD = aw[kDormitorio] > 0.0f ? acPrima[kDormitorio] / aw[kDormitorio] : 0.0f;
    const float cPrimaS = aw[kSalon] > 0.0f ? acPrima[kSalon] / aw[kSalon] : 0.0f;
    const float awDS = aw[kDormitorio] + aw[kSalon];
    const float cPrimaDS = awDS > 0.0f ? (cPrimaD * aw[kDormitorio] + cPrimaS * aw[kSalon]) / awDS : 0.0f;

    // A measured leakage includes the windows: what is left is opaque.
    for (size_t i : miembros) {
        const Zona& z = *zonas[i];
        if (z.caudal50Pa >= 0.0f) l[static_cast<size_t>(z.tipoEspacioVentilacion)] -= z.fugaVentanas;
    }

    // Opaque coefficients and the group's means.
    float sumaAm = 0.0f, sumaAc = 0.0f, sumaCm = 0.0f, sumaCc = 0.0f;
    for (int t = 0; t < kTipos; ++t) {
        if (l[t] <= kNinguno) {
            cop[t] = k;
        } else {
            const float opaca = am[t] + acub[t];
            // If the windows account for more than was measured, say 12 out of 10, the opaque part
            // gets 0 and not a negative coefficient.
            cop[t] = l[t] > 0.0f && opaca > 0.0f ? l[t] / opaca : 0.0f;
        }
        sumaAm += am[t];
        sumaAc += acub[t];
        sumaCm += cop[t] * am[t];
        sumaCc += cop[t] * acub[t];
    }
    if (l[kDormitorio] > kNinguno) {
        cm = sumaAm > 0.0f ? sumaCm / sumaAm : 0.0f;
        cc = sumaAc > 0.0f ? sumaCc / sumaAc : 0.0f;
    }

    const float nD = a[kDormitorio] > 0.0f ? sumaExp[0] / a[kDormitorio] : 0.0f;
    const float nS = a[kSalon] > 0.0f ? sumaExp[1] / a[kSalon] : 0.0f;
    // The largest flow over all periods sizes the vents, so they come out the same whichever
    // period is being processed.
    float qmax = 0.0f;
    for (float q : caudalesGrupo[gi]) qmax = std::max(qmax, q);

    // No-wind flows: the sizing ones unless a balance replaces them.
    std::array<float, kTipos> ventanaSin{}, opacoSin{}, aberturaSin{};
    float netoSin[2] = {0.0f, 0.0f}, totalPasilloSin = 0.0f;
    // Sizing is skipped only when bedrooms and living rooms both have given vents. If just one has
    // them, both are sized and the given value then replaces its own below.
    if (!(sumaVent[0] > 0.0f && sumaVent[1] > 0.0f) && qmax > 0.0f) {
        // Total coefficient of the envelope at 1 Pa, with the dry rooms' windows counted at no
        // less than the minimum coefficient. For qmax = 120 and s = 60 the pressure is 2^(1/0.67),
        // about 2.81 Pa, and f is 2.
        float s = cPrimaDS * awDS;
        for (int t = 0; t < kTipos; ++t) {
            s += cop[t] * (acub[t] + am[t]);
            if (t == kBano || t == kPasillo || t == kCocina) s += cv[t] * aw[t];
        }
        // An envelope without any leakage has no finite sizing pressure: no
        // vent is sized and the flows stay 0.
        const float dpd = s > 0.0f ? std::pow(qmax / s, 1.0f / kExponente) : 0.0f;
        if (dpd > 0.0f) {
            const float f = std::pow(dpd, kExponente);
            std::array<float, kTipos> total{};
            for (int t = 0; t < kTipos; ++t) {
                ventanaSin[t] = cv[t] * aw[t] * f;
                opacoSin[t] = cop[t] * (acub[t] + am[t]) * f;
                total[t] = ventanaSin[t] + opacoSin[t];
            }
            total[kDormitorio] =
                (cop[kDormitorio] * (acub[kDormitorio] + am[kDormitorio]) + cPrimaD * aw[kDormitorio]) * f;
            total[kSalon] = (cop[kSalon] * (acub[kSalon] + am[kSalon]) + cPrimaS * aw[kSalon]) * f;
            for (int t : {kDormitorio, kSalon}) aberturaSin[t] = std::max(0.0f, total[t] - ventanaSin[t] - opacoSin[t]);
            // Vents are scaled with the square root of pressure, not the 0.67 power. With a gap of
            // 10.85 and f = 2, the vent flow of 21.7 m³/h at 2.81 Pa gives a coefficient of about
            // 12.9.
            aberturasDormitorios[gi] = aberturaSin[kDormitorio] / std::sqrt(dpd);
            aberturasSalones[gi] = aberturaSin[kSalon] / std::sqrt(dpd);
            netoSin[0] = total[kDormitorio];
            netoSin[1] = total[kSalon];
            totalPasilloSin = total[kPasillo];
        }
    }
    if (sumaVent[0] > 0.0f) aberturasDormitorios[gi] = sumaVent[0];
    if (sumaVent[1] > 0.0f) aberturasSalones[gi] = sumaVent[1];

    // Vents not set (no positive required flow) count as no vent.
    const float abD = std::max(aberturasDormitorios[gi], 0.0f);
    const float abS = std::max(aberturasSalones[gi], 0.0f);
    // A non-return vent halves kout, while kin keeps the full coefficient.
    const float koutD = antirretorno[0] ? abD * 0.5f : abD;
    const float koutS = antirretorno[1] ? abS * 0.5f : abS;
    const float eAltoD = autorregulable[0] ? 0.0f : nD;
    const float eAltoS = autorregulable[1] ? 0.0f : nS;
    const float q = caudalesGrupo[gi][static_cast<size_t>(periodo - 1)];

    // A balance of the whole group, then each room type alone at its inner
    // pressure: net flows of the dry rooms and the inflows by path.
    struct Resultado {
        std::array<float, kTipos> ventana{}, opaco{}, abertura{}, total{};
        float neto[2] = {0.0f, 0.0f};
    };
    auto balance = [&](float v) {
        Resultado r;
        Componentes grupo;
        grupo.cw = cw;
        grupo.aw = sumaAw;
        grupo.cm = cm;
        grupo.am = sumaAm;
        grupo.cc = cc;
        grupo.ac = sumaAc;
        grupo.kin = abD + abS;
        grupo.eBajo = nD;
        grupo.kout = koutD + koutS;
        grupo.eAlto = eAltoD;
        Entradas e;
        // The group is solved first for its common inner pressure. The room types are then
        // evaluated at that pressure without a search of their own.
        const float pi = BalancePresion(q, v, grupo, e);
        for (int t = 0; t < kTipos; ++t) {
            Componentes c;
            c.cw = cv[t];
            c.aw = aw[t];
            c.cm = c.cc = cop[t];
            c.am = am[t];
            c.ac = acub[t];
            if (t == kDormitorio || t == kSalon) {
                c.kin = t == kDormitorio ? abD : abS;
                c.eBajo = t == kDormitorio ? nD : nS;
                c.kout = t == kDormitorio ? koutD : koutS;
                c.eAlto = t == kDormitorio ? eAltoD : eAltoS;
            }
            Entradas et;
            const float neto = CaudalesPresion(pi, v, c, et);
            if (t == kDormitorio || t == kSalon) r.neto[t] = neto;
            r.ventana[t] = et.ventanas;
            r.opaco[t] = et.opacos;
            r.abertura[t] = et.aberturas;
            r.total[t] = et.total;
        }
        return r;
    };
    Resultado sinViento;
    // Without vents the calm case keeps the sizing flows. Of its totals only the corridor's is
    // filled, as no other is read later.
    if ((abD > 0.0f || abS > 0.0f) && (a[kDormitorio] > 0.0f || a[kSalon] > 0.0f)) {
        sinViento = balance(0.0f);
    } else {
        sinViento.ventana = ventanaSin;
        sinViento.opaco = opacoSin;
        sinViento.abertura = aberturaSin;
        sinViento.neto[0] = netoSin[0];
        sinViento.neto[1] = netoSin[1];
        sinViento.total[kPasillo] = totalPasilloSin;
    }
    const Resultado conViento = balance(kViento);

    std::array<float, kTipos> ventana{}, opaco{}, abertura{};
    for (int t = 0; t < kTipos; ++t) {
        ventana[t] = 0.5f * (sinViento.ventana[t] + conViento.ventana[t]);
        opaco[t] = 0.5f * (sinViento.opaco[t] + conViento.opaco[t]);
        abertura[t] = 0.5f * (sinViento.abertura[t] + conViento.abertura[t]);
    }
    // Dry rooms hand on their net flow, whereas corridors count their total, which joins the air
    // they receive on its way to the wet rooms.
    const float netoD = 0.5f * (sinViento.neto[0] + conViento.neto[0]);
    const float netoS = 0.5f * (sinViento.neto[1] + conViento.neto[1]);
    const float entradaPasillos = 0.5f * (sinViento.total[kPasillo] + conViento.total[kPasillo]);

    // Distribution into the table, for the hours of this period.
    const float porSegundo = 1.0f / 3600.0f;
    // Visits the hours at which the zone's mode equals this period, so hours with a mode that
    // matches no period keep what the table already held.
    auto horasDe = [&](size_t zona, auto&& hacer) {
        const std::vector<int32_t>& modo = zonas[zona]->modoVentilacion;
        for (size_t h = 0; h < modo.size(); ++h)
            if (modo[h] == periodo) hacer(h);
    };
    // Replaces the value and ignores positions outside the table.
    auto fijar = [&](size_t zona, size_t fila, size_t h, float valor) {
        if (zona < tabla.size() && fila < tabla[zona].size() && h < tabla[zona][fila].size())
            tabla[zona][fila][h] = valor;
    };
    // Shares the flows of a room type among its zones: windows by leakage, opaque parts by wall
    // area, vents equally. A zone with 6 of 24 m² of wall gets a quarter of the opaque flow. n is
    // at least 1 here, since z itself was counted.
    auto exterior = [&](const Zona& z, int t) {
        const size_t ti = static_cast<size_t>(t);
        float r = 0.0f;
        if (ac[ti] > 0.0f) r += z.fugaVentanas / ac[ti] * ventana[ti];
        if (am[ti] > 0.0f) r += z.areaMuros / am[ti] * opaco[ti];
        r += abertura[ti] / static_cast<float>(n[ti]);
        return r * porSegundo;
    };
    const float aHumedos = a[kBano] + a[kCocina];
    for (size_t i : miembros) {
        const Zona& z = *zonas[i];
        const int t = z.tipoEspacioVentilacion;
        // Skips types without area, which the shares below divide by.
        if (a[static_cast<size_t>(t)] <= 0.0f) continue;
        const float fila0 = exterior(z, t);
        horasDe(i, [&](size_t h) { fijar(i, 0, h, fila0); });
        if (t == kPasillo) {
            for (size_t x : miembros) {
                const Zona& zx = *zonas[x];
                const int tx = zx.tipoEspacioVentilacion;
                if (tx != kDormitorio && tx != kSalon) continue;
                const float ax = a[static_cast<size_t>(tx)];
                if (ax <= 0.0f) continue;
                // A corridor with 10 of 20 m² and a bedroom with 15 of 30 m² exchange 0.5 · 0.5 ·
                // netoD: for 72 m³/h that is 18 m³/h, or 0.005 m³/s. The hours are those of the
                // giving zone x.
                const float valor =
                    z.area / a[kPasillo] * (zx.area / ax) * (tx == kDormitorio ? netoD : netoS) * porSegundo;
                horasDe(x, [&](size_t h) { fijar(i, x + 1, h, valor); });
            }
        } else if (t == kBano || t == kCocina) {
            if (a[kPasillo] <= 0.0f) continue;
            for (size_t y : miembros) {
                const Zona& zy = *zonas[y];
                if (zy.tipoEspacioVentilacion != kPasillo) continue;
                // Bathrooms and kitchens share the air by their joint area. With 80 m³/h in total
                // and a single corridor, a bathroom of 5 out of 20 m² takes 20 m³/h. Here the
                // hours are those of the receiving zone.
                const float valor =
                    z.area / aHumedos * (zy.area / a[kPasillo]) * (netoD + netoS + entradaPasillos) * porSegundo;
                horasDe(i, [&](size_t h) { fijar(i, y + 1, h, valor); });
            }
        }
    }
}
