// A small one-dimensional element for tests: it takes its name, side codes
// and areas, answers the absorptance slots with given values, and records
// what the one-dimensional branch asks of it (the excitation sets of its
// conduction response, the films of its unit response, the films of the
// transmittance-area slot).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Elemento1D.h"

class ElementoPrueba : public Elemento1D {
public:
    // One side's excitation set, copied at the call.
    struct Lado {
        std::vector<float> directa, difusa, angulo, aire, radiante, hc, hr, absortancia;
    };
    struct Respuesta {
        int32_t n = 0, codigo = 0;
        Lado lado0, lado1;
        uint8_t periodico = 0, marca = 0;
    };

    ElementoPrueba(const std::string& nombre, int32_t codigo0, int32_t codigo1, float area = 10.0f,
                   const std::string& subtipo = kSubtipoNinguno, bool trombe = false);
    ~ElementoPrueba() override;

    void AbsortanciaExterior(float* salida) override {
        if (darAbsortancias) *salida = alfaExterior;
    }
    void AbsortanciaInterior(float* salida) override {
        if (darAbsortancias) *salida = alfaInterior;
    }
    void TransmitanciaArea(float* salida, float h1, float h2) override {
        peliculasTransmitancia.push_back({h1, h2});
        *salida = 1.0f / (1.0f / h1 + 1.0f / h2 + 1.0f / conductancia) * Area(0);
    }
    void RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                             const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t marca) override;
    void GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                             float* hc1, float* hr1, float* hc2, float* hr2) override;

    bool darAbsortancias = true;
    float alfaExterior = 0.6f;
    float alfaInterior = 0.3f;
    float conductancia = 2.0f;  // W/m²K, surface to surface
    // When set, the response scales the solar series it is given (as a
    // window with a blind does).
    bool alterarSolar = false;

    std::vector<Respuesta> respuestas;
    struct Unitaria {
        int32_t codigo = 0, n = 0;
        std::vector<float> hc1, hr1, hc2, hr2;
    };
    std::vector<Unitaria> unitarias;
    std::vector<std::pair<float, float>> peliculasTransmitancia;
};
