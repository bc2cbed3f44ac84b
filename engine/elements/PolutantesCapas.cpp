// Pollutant diffusion through the layers of a wall in a run that tracks
// pollutants: one finite-difference model per pollutant (the concentration
// plays the temperature's part), and the emission of the construction's
// surface coating.
#include <algorithm>

#include "CapasMuro.h"
#include "CondicionesPolutantes.h"
#include "ElementoCapas.h"
#include "FiniteDifferences.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ServiciosMuro.h"

namespace {

// Rates of the coating are given per hour and per 10⁹ m² … as the catalogue
// writes them; this factor turns them into kg/(s m²).
constexpr float kFactorEmision = 2.7777777e-13f;

// Takes a copy, so the caller's string keeps its quotes for the object lookups and messages that
// follow.
std::string SinComillas(std::string s) {
    Global1::QuitarComillas(s);
    return s;
}

}  // namespace

// Both globals must be loaded before the method is looked at. PrepararPolutantes builds nothing
// when this is false.
bool ElementoCapas::RunConPolutantes() {
    if (gCondicionesPolutantes == nullptr || gGlobal2 == nullptr) return false;
    return gGlobal2->metodoCalculo == Global2::DIRECTO || gGlobal2->metodoCalculo == Global2::MATRICIAL;
}

// Fills two vectors that share the run's pollutant index: one emission and one diffusion model for
// each. They are emptied first, so a run without pollutants leaves both empty; the model queries
// then write nothing and ValorCapa gives 0.
void ElementoCapas::PrepararPolutantes(const LeerBDL& construccion, const std::vector<CapaMuro>& capas,
                                       float paso) {
    modelosPolutantes_.clear();
    emisionesPolutantes_.clear();
    if (!RunConPolutantes()) return;
    const CondicionesPolutantes& pc = *gCondicionesPolutantes;
    const size_t p = static_cast<size_t>(pc.numPolutantes);
    emisionesPolutantes_.assign(p, 0.0f);
    Global1::Comprobar(gLeerBDL != nullptr, "No hay lector principal para el muro " + nombre);

    // The coating's emissions, matched to the run's pollutants by name.
    std::string recubrimiento;
    // LeerCadena returns 0 when it has read the name, and only then is it compared. With no
    // coating, or with NONE, the emissions stay at zero.
    if (construccion.LeerCadena("SURFACE-COATING =", recubrimiento) == 0 && SinComillas(recubrimiento) != "NONE") {
        LeerBDL objeto(*gLeerBDL, "SURFACE-COATING", recubrimiento);
        construccion.ComprobarReferencia(objeto, "SURFACE-COATING", recubrimiento);
        std::vector<std::string> emitidos;
        std::vector<float> tasas;
        objeto.LeerListaCadenas("EMMI-POLLUTANT ", emitidos);
        objeto.LeerListaReales("EMMI-RATE ", tasas);
        // Rates and names are paired by position, so the lengths must agree before tasas[e] is
        // indexed.
        Global1::Comprobar(tasas.size() == emitidos.size(),
                           "EMMI-RATE y EMMI-POLLUTANT deben tener tantos valores en SURFACE-COATING: " +
                               recubrimiento);
        for (size_t e = 0; e < emitidos.size(); ++e) {
            const std::string n = SinComillas(emitidos[e]);
            bool hallado = false;
            for (size_t j = 0; j < p; ++j)
                if (Global1::CompararCadenas(n, pc.nombresPolutantes[j]) == 0) {
                    // A rate of 3600 becomes about 1e-9. A pollutant listed twice keeps the later
                    // rate, since this assigns and does not add.
                    emisionesPolutantes_[j] = tasas[e] * kFactorEmision;
                    hallado = true;
                }
            // A coating may only emit pollutants that the run follows; one outside the list is an
            // error, not ignored.
            Global1::Comprobar(hallado, "El contaminante " + n + " de SURFACE-COATING: " + recubrimiento +
                                            " no est\xE1 en POLLUTANT-LIST de POLLUTANT-CONDITIONS: " + pc.nombre);
        }
    }

    // Layers that hold material; a pure resistance (an air gap) offers no
    // resistance to diffusion worth a node.
    std::vector<const CapaMuro*> macizas;
    for (const CapaMuro& c : capas)
        if (c.espesor > 0.0f) macizas.push_back(&c);
    // With no solid layer there are no models, but the coating's emissions worked out above
    // remain.
    if (macizas.empty()) return;
    // Tortuosity divides and porosity multiplies the diffusivity below, so a zero in either would
    // leave no usable conductivity.
    for (const CapaMuro* c : macizas)
        Global1::Comprobar(c->porosidad > 0.0f && c->tortuosidad > 0.0f,
                           "POROSITY y TORTUOSITY deben ser >0 en MATERIAL: " + c->material + " (muro " + nombre +
                               ", c\xE1lculo de contaminantes)");
    const float rhoAire = 1.2f;
    for (size_t j = 0; j < p; ++j) {
        const std::string& contaminante = pc.nombresPolutantes[j];
        // The object is looked up by its quoted name, hence the quotes added here.
        LeerBDL particion(*gLeerBDL, "PARTITION-COEFFICIENT", "\"" + contaminante + "\"");
        // The test stands outside Comprobar so that the long message is built only when the object
        // is missing.
        if (particion.Texto() == nullptr)
            Global1::Comprobar(false, MensajeReferencia(contaminante,
                                                        "POLLUTANT-LIST (" + gLeerBDL->Origen() +
                                                            ", POLLUTANT-CONDITIONS \"" + pc.nombre + "\")",
                                                        "PARTITION-COEFFICIENT"));
        std::vector<float> k, rho, cp, e;
        for (const CapaMuro* c : macizas) {
            float K = 0.0f;
            Global1::Comprobar(particion.LeerReal(c->material, K) == 0,
                               "Falta el coeficiente de " + c->material + " en PARTITION-COEFFICIENT: " + contaminante);
            // The diffusion equation is put in thermal terms: conductivity is the diffusivity cut
            // by porosity and tortuosity, times the air density. Porosity 0.5 and tortuosity 2
            // give 0.3 times the diffusivity.
            k.push_back(pc.difusividades[j] * c->porosidad / c->tortuosidad * rhoAire);
            rho.push_back(1.0f);
            // Storage is the air in the pores plus what the solid holds through K; as rho is 1, cp
            // carries the whole capacity. With porosity 0.5, density 600.6 and K = 0.1 it is 0.6 +
            // 600 · 0.1 = 60.6.
            cp.push_back(rhoAire * c->porosidad + (c->densidad - rhoAire * c->porosidad) * K);
            e.push_back(c->espesor);
            // Checked on the results as well, since a negative K can turn the capacity negative; a
            // value that is no number fails too.
            Global1::Comprobar(k.back() > 0.0f && cp.back() > 0.0f,
                               "Propiedades de difusi\xF3n no v\xE1lidas de " + contaminante + " en MATERIAL: " +
                                   c->material + " (muro " + nombre + ")");
        }
        // One model is added per turn of j, so a model's place is its pollutant's index. The
        // concentration starts at zero.
        modelosPolutantes_.push_back(std::make_unique<FiniteDifferences>(
            "THERMAL", "constant", static_cast<int32_t>(k.size()), k.data(), rho.data(), cp.data(), e.data(), 0.0f,
            paso, nombre));
    }
}

namespace {
// Gives null for an index outside the models. The queries below then leave the caller's output as
// it was, so callers should set it beforehand.
FiniteDifferences* Modelo(std::vector<std::unique_ptr<FiniteDifferences>>& m, int32_t k) {
    return k >= 0 && static_cast<size_t>(k) < m.size() ? m[static_cast<size_t>(k)].get() : nullptr;
}
}  // namespace

void ElementoCapas::ModeloCoeficientePropio1(int32_t k, float* salida) {
    if (auto* m = Modelo(modelosPolutantes_, k)) *salida = m->SelfCoefficient1();
}
void ElementoCapas::ModeloCoeficientePropio2(int32_t k, float* salida) {
    if (auto* m = Modelo(modelosPolutantes_, k)) *salida = m->SelfCoefficient2();
}
void ElementoCapas::ModeloCoeficienteCruzado(int32_t k, float* salida) {
    if (auto* m = Modelo(modelosPolutantes_, k)) *salida = m->CrossCoefficient();
}
void ElementoCapas::ModeloTerminoHistoria1(int32_t k, float* salida) {
    if (auto* m = Modelo(modelosPolutantes_, k)) *salida = m->HistoryTerm1();
}
void ElementoCapas::ModeloTerminoHistoria2(int32_t k, float* salida) {
    if (auto* m = Modelo(modelosPolutantes_, k)) *salida = m->HistoryTerm2();
}
// Advances only pollutant k, with the concentrations at its two faces; an index without a model
// does nothing.
void ElementoCapas::ModeloPaso(int32_t k, float cara1, float cara2) {
    if (auto* m = Modelo(modelosPolutantes_, k)) m->Step(cara1, cara2);
}
void ElementoCapas::ModeloNumeroNodos(int32_t k, int32_t* salida) {
    if (auto* m = Modelo(modelosPolutantes_, k)) *salida = m->NodeCount();
}
// In the direct zone's roles: the face that the zone sees (face 2, the step's
// second face) first, then face 1, the cross term, and the two histories in
// the same order.
void ElementoCapas::ModeloCoeficientes(int32_t k, float* s1, float* s2, float* s3, float* s4, float* s5) {
    auto* m = Modelo(modelosPolutantes_, k);
    if (!m) return;
    servicios_muro::TerminosModelo(*m, servicios_muro::FormaTerminos::Directa, s1, s2, s3, s4, s5);
}
// The index is that of a pollutant, not of a layer. Unlike the model queries, this one always
// writes, giving 0 outside the range.
void ElementoCapas::ValorCapa(int32_t i, float* salida) {
    *salida = i >= 0 && static_cast<size_t>(i) < emisionesPolutantes_.size() ? emisionesPolutantes_[static_cast<size_t>(i)]
                                                                             : 0.0f;
}
