/*
 * Loads the pollutant names and then four value lists, each sized to the number of names so that
 * one index serves them all. The names must come first, because that count both sizes and limits
 * the lists.
 */
#include "CondicionesPolutantes.h"

#include "Global1.h"
#include "LeerBDL.h"
#include "Texto.h"

CondicionesPolutantes* gCondicionesPolutantes = nullptr;

CondicionesPolutantes::CondicionesPolutantes(const LeerBDL& lector, const std::string& nombreObjeto)
    : nombre(nombreObjeto) {
    // Cleaned first because the error message below quotes it.
    Global1::QuitarComillas(nombre);
    // The names are counted first: every value list is checked against them.
    std::vector<std::string> nombres;
    // Without names the count stays 0, and any value list that holds a value is then rejected.
    if (lector.LeerListaCadenas("POLLUTANT-LIST", nombres) > 0) {
        for (std::string& n : nombres) Global1::QuitarComillas(n);
        nombresPolutantes = std::move(nombres);
    }
    numPolutantes = static_cast<int32_t>(nombresPolutantes.size());

    // Zeros are laid down before reading, so three names with the values 0.5 and 1.2 end as 0.5,
    // 1.2, 0.
    auto leer = [&](const char* clave, std::vector<float>& destino) {
        destino.assign(nombresPolutantes.size(), 0.0f);
        std::vector<float> valores;
        if (lector.LeerListaReales(clave, valores) < 0) return;
        Global1::Comprobar(valores.size() <= destino.size(),
                           std::string(clave) + " tiene " +
                               texto::Cuenta(static_cast<long long>(valores.size()), "valor", "valores") +
                               " y POLLUTANT-LIST " +
                               texto::Cuenta(numPolutantes, "contaminante", "contaminantes") +
                               " en POLLUTANT-CONDITIONS: " + nombre);
        for (size_t i = 0; i < valores.size(); ++i) destino[i] = valores[i];
    };
    leer("OUTDOOR-AIR-CONCENTRATIONS", concentracionesExteriores);
    leer("JET-CONCENTRATIONS", concentracionesChorro);
    leer("MOLECULAR-MASS", masasMoleculares);
    leer("DIFFUSIVITY-ON-AIR", difusividades);
}

CondicionesPolutantes::~CondicionesPolutantes() = default;
