#include "CapasMuro.h"

#include <algorithm>
#include <cmath>

#include "Global1.h"
#include "LeerBDL.h"
#include "Texto.h"

namespace capas {

namespace {

bool EsPalabra(const std::string& valor, const char* palabra) { return Global1::CompararCadenas(valor, palabra) == 0; }

std::string Numero(float v) { return texto::Formatear("%g", v); }

// The MATERIAL `nombre` of the layer set `capas`.
CapaMuro LeerMaterial(LeerBDL& bdl, const LeerBDL& capas, const std::string& nombre, float muDefecto,
                      bool conPorosidad) {
    LeerBDL objeto(bdl, "MATERIAL", nombre);
    capas.ComprobarReferencia(objeto, "MATERIAL", nombre);
    const std::string donde = " (" + objeto.Origen() + ")";

    CapaMuro capa;
    capa.material = nombre;
    capa.origenMaterial = objeto.Origen();
    capa.origenCapas = capas.Origen();
    std::string tipo;
    objeto.LeerCadena("TYPE", tipo);
    if (EsPalabra(tipo, "PROPERTIES")) {
        objeto.LeerReal("CONDUCTIVITY", capa.conductividad);
        if (objeto.LeerReal("THICKNESS", capa.espesor) == 0)
            Global1::Comprobar(capa.espesor > 0.0f, "Espesor no v\xE1lido en MATERIAL: " + nombre + donde);
        Global1::Comprobar(objeto.LeerReal("DENSITY", capa.densidad) == 0,
                           "Error de definici\xF3n de la Base de Datos: " + nombre);
        capa.calorEspecifico = 1000.0f;
        objeto.LeerReal("SPECIFIC-HEAT", capa.calorEspecifico);
        capa.vapor = muDefecto;
        objeto.LeerReal("VAPOUR-DIFFUSIVITY-FACTOR", capa.vapor);
        if (capa.vapor > kMuMaximo) capa.vapor = kMuMaximo;
        if (conPorosidad) {
            objeto.LeerReal("POROSITY ", capa.porosidad);
            objeto.LeerReal("TORTUOSITY ", capa.tortuosidad);
        }
    } else if (EsPalabra(tipo, "RESISTANCE")) {
        // The keyword is searched with the blank before it and its '=', so
        // that neither the TYPE value nor VAPOUR-RESISTANCE is taken for it.
        Global1::Comprobar(objeto.LeerReal(" RESISTANCE =", capa.resistencia) == 0,
                           "Falta RESISTANCE en MATERIAL: " + nombre + donde);
        // A resistance-only layer of no resistance would be no layer at all.
        Global1::Comprobar(capa.resistencia > 0.0f, "RESISTANCE no v\xE1lida en MATERIAL: " + nombre + ": " +
                                                        Numero(capa.resistencia) + " (debe ser >0)" + donde);
        capa.vapor = muDefecto;
        objeto.LeerReal("VAPOUR-RESISTANCE", capa.vapor);
    } else {
        // A material of no known type would drop out of the wall unnoticed.
        Global1::Comprobar(false, "TYPE no v\xE1lido en MATERIAL: " + nombre + " (\"" + tipo +
                                      "\"; debe ser PROPERTIES o RESISTANCE)" + donde);
    }
    return capa;
}

}  // namespace

std::vector<CapaMuro> LeerCapas(LeerBDL& bdl, const std::string& nombreCapas, const std::string& nombreMuro,
                                float muDefecto, bool conPorosidad, const LeerBDL* construccion) {
    std::vector<std::string> materiales;
    std::vector<float> espesores;
    LeerBDL objeto(bdl, "LAYERS", nombreCapas);
    if (construccion) construccion->ComprobarReferencia(objeto, "LAYERS", nombreCapas);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombreCapas);
    Global1::Comprobar(objeto.LeerListaCadenas("MATERIAL", materiales) > 0,
                       "CONSTRUCTION del muro mal definida: " + nombreMuro);
    const bool conEspesores = objeto.LeerListaRealesConVacios("THICKNESS", espesores) >= 0;
    // One thickness per layer: a short list would leave a layer without its
    // thickness, a long one would drop values the user wrote.
    if (conEspesores && espesores.size() != materiales.size()) {
        const size_t n = materiales.size(), e = espesores.size();
        std::string detalle;
        if (e < n) {
            detalle = e + 1 == n ? "falta el de la capa " + std::to_string(n)
                                 : "faltan los de las capas " + std::to_string(e + 1) + " a " + std::to_string(n);
            detalle += " (MATERIAL " + materiales[e] + (e + 1 == n ? "" : ", ...") + ")";
        } else {
            std::string sobran;
            for (size_t i = n; i < e; ++i)
                sobran += (sobran.empty() ? "" : ", ") + (espesores[i] == -1.0f ? std::string("&d") : Numero(espesores[i]));
            detalle = (e == n + 1 ? "sobra el valor " : "sobran los valores ") + sobran;
        }
        Global1::Comprobar(false, std::string("Lista demasiado ") + (e < n ? "corta" : "larga") + " en " +
                                      objeto.Contexto("THICKNESS") + ": tiene " +
                                      texto::Cuenta(e, "espesor", "espesores") + " y MATERIAL " +
                                      texto::Cuenta(n, "capa", "capas") + "; " + detalle +
                                      " (cada capa lleva su espesor)");
    }

    std::vector<CapaMuro> capas;
    capas.reserve(materiales.size());
    for (size_t i = 0; i < materiales.size(); ++i) {
        CapaMuro capa = LeerMaterial(bdl, objeto, materiales[i], muDefecto, conPorosidad);
        capa.nombreCapas = nombreCapas;
        capa.posicionCapas = static_cast<int>(i + 1);
        if (conEspesores) {
            capa.espesorListado = espesores[i];
            // An empty entry keeps the material's own thickness; a
            // resistance-only layer has no thickness to replace.
            const bool conPropiedades = capa.conductividad != 0.0f || capa.espesor != 0.0f ||
                                        capa.densidad != 0.0f || capa.calorEspecifico != 0.0f;
            if (espesores[i] != -1.0f && conPropiedades) capa.espesor = espesores[i];
        }
        capas.push_back(capa);
    }
    return capas;
}

void ValidarCapas(const std::vector<CapaMuro>& capas, const std::string& nombreCapas) {
    // A layer set without layers would have no resistance at all.
    Global1::Comprobar(!capas.empty(), "Espesor no v\xE1lido en LAYER: " + nombreCapas);
    for (size_t i = 0; i < capas.size(); ++i) {
        const CapaMuro& c = capas[i];
        if (c.resistencia > 0.0f) continue;
        // A material layer conducts and stores heat through its thickness:
        // without conductivity it would add no resistance to the steady
        // conductance and block all heat in the conduction model; without
        // density or specific heat it would store none; without thickness
        // it would not be there. None of them is left out: a layer the user
        // wrote is never dropped.
        const struct {
            const char* clave;
            float valor;
        } propiedades[] = {{"CONDUCTIVITY", c.conductividad}, {"DENSITY", c.densidad},
                           {"SPECIFIC-HEAT", c.calorEspecifico}};
        for (const auto& p : propiedades)
            Global1::Comprobar(p.valor > 0.0f && std::isfinite(p.valor),
                               std::string(p.clave) + " no v\xE1lida en MATERIAL: " + c.material + " (LAYERS " +
                                   nombreCapas + "): " + Numero(p.valor) + "; debe ser >0 en una capa con espesor" +
                                   (c.origenMaterial.empty() ? std::string() : " (" + c.origenMaterial + ")"));
        Global1::Comprobar(c.espesor > 0.0f, "Espesor no v\xE1lido en LAYER: " + nombreCapas + ": la capa " +
                                                 std::to_string(i + 1) + " (MATERIAL " + c.material +
                                                 ") tiene THICKNESS = " + Numero(c.espesor) + "; debe ser >0" +
                                                 (c.origenCapas.empty() ? std::string() : " (" + c.origenCapas + ")"));
    }
}

float Resistencia(const CapaMuro& c) { return c.conductividad > 0.0f ? c.espesor / c.conductividad : c.resistencia; }

float Conductancia(const std::vector<CapaMuro>& capas) {
    double suma = 0.0;
    for (const CapaMuro& c : capas) suma += Resistencia(c);
    return suma > 0.0 ? static_cast<float>(1.0 / suma) : 0.0f;
}

float MasaSuperficial(const std::vector<CapaMuro>& capas) {
    double masa = 0.0;
    for (const CapaMuro& c : capas) masa += static_cast<double>(c.densidad) * c.espesor;
    return static_cast<float>(masa);
}

void PrepararModelo(std::vector<CapaMuro>& capas) {
    for (CapaMuro& c : capas) {
        if (c.resistencia > 0.0f) {
            if (c.espesor < 0.0001f) c.espesor = 0.01f;
            c.conductividad += c.espesor / c.resistencia;
        }
        if (c.densidad * c.calorEspecifico == 0.0f) {
            c.densidad = 1.0f;
            c.calorEspecifico = 1000.0f;
        }
    }
}

void EspesorEquivalenteDifusion(std::vector<CapaMuro>& capas) {
    for (CapaMuro& c : capas) {
        if (c.espesor > 0.0f) c.vapor *= c.espesor;
        if (c.vapor > kSdMaximo) c.vapor = kSdMaximo;
    }
}

}  // namespace capas
