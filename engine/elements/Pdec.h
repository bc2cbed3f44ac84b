// Design data of a passive down-draught evaporative cooling tower attached to
// a wall, roof, Trombe wall or cooling panel (deck keyword PDEC). A data
// holder: the direct-method zone models the tower's operation and asks for
// its design values by label; the PHDC values of the tower model it reads
// directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class LeerBDL;
class fichero;

class Pdec {
public:
    Pdec() = default;
    virtual ~Pdec() = default;

    // Every keyword of the PDEC object; a missing one keeps its value.
    virtual void Leer(const LeerBDL& objeto);
    // The object in deck syntax (the design values, not the PHDC ones).
    virtual void Escribir(fichero& f) const;
    // One of the eight design values by its label; another label leaves
    // *valor untouched.
    void Consultar(const std::string& etiqueta, float* valor) const;

    std::string nombre;
    float humedadMaxima = 60.0f;
    float humedadMinima = 50.0f;
    float humedadMaximaSalida = 80.0f;
    float temperaturaMaximaSalida = 35.0f;
    float temperaturaMinimaSalida = 12.0f;
    float caudalAireDiseno = 0.4621622f;
    float saltoTermicoDiseno = 4.6f;
    float caudalAguaDiseno = 0.00085187698f;
    float tipoTorre = 0.0f;
    std::array<float, 10> valoresTorre{};
    float caudalNominal = 0.0f, caudalMinimo = 0.0f, caudalMaximo = 0.0f;
    int32_t numeroPlantas = 0, planta = 0;
    // [floor][regime NOM, MIN, MAX][coefficient]
    std::array<std::array<std::array<float, 4>, 3>, 4> coeficientes{};
};
