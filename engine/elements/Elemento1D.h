// Elements whose conduction is one-dimensional through their thickness:
// layered walls, windows, ground-contact walls and Trombe walls.
//
// Elemento1D answers, once for the whole branch, the zone's questions: which
// side of the element faces the requesting zone and what the far side sees,
// an exterior excitation or an adjacent zone. For a requesting zone with code
// c and side codes (code0, code1):
//   interior         both codes negative (c being one of them);
//   zone on side 0   code0 = c, code1 an exterior-excitation index;
//   zone on side 1   code1 = c, code0 an exterior-excitation index.
// An element asked by a zone that neither code names answers nothing.
//
// Each subclass supplies the two conduction operations (slots 92 and 93):
// the response to a unit absorbed-solar pulse and the hourly response over
// all hours to two excitation sets.
#pragma once

#include <cstdint>
#include <vector>

#include "Elemento.h"

struct SeriesExcitacion;

class Elemento1D : public Elemento {
public:
    ~Elemento1D() override;

    void GananciasHorarias(int32_t codigo, int32_t n, float* flujoLejano, float* flujoZona,
                           float* temperaturaLejana, float* temperaturaZona) override;  // 6
    void FijarExcitacionExterior(int32_t codigo) override;                           // 7
    void ExcitacionSolar(int32_t hora, int32_t codigo, float* directa, float* difusa, float* angulo) override;  // 8
    void TemperaturasContorno(int32_t hora, int32_t codigo, float* aire, float* radiante) override;  // 9
    void CoeficientesPelicula(int32_t hora, int32_t codigo, float* hcExt, float* hrExt, float* absortancia,
                              float* hcInt, float* hrInt, float* otro, float t1, float t2, float r1, float r2,
                              float r3, float temperatura, uint8_t marca) override;  // 10
    void RespuestaUnitaria(int32_t codigo, float* temperaturaZona) override;        // 13
    void RespuestaPermanenteRAWF(int32_t codigo, int32_t n) override;               // 14
    void RespuestaHoraria(int32_t codigo, float* ua1, float* ua2, float* temperaturaZona,
                          uint8_t marca) override;                                  // 15

    // Slot 92: face fluxes and surface temperatures over n steps when a unit
    // absorbed solar flux (1 W/m²) reaches the zone face or faces at step 1,
    // every temperature being 0, with the film series of face 1 and face 2.
    virtual void GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                                     float* hc1, float* hr1, float* hc2, float* hr2);
    // Slot 93: hourly conduction for the excitation sets of side 0 and side 1;
    // the conduction gain series receives the flux of the face towards zone
    // c; periodic asks for the 24-hour periodic start.
    virtual void RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                                     const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t marca);

    // The outdoor environment of the face with excitation code `codigo`
    // (>= 0) over the run: its mean film h (W/m²K) and its sol-air
    // temperature weighted by the film (°C), as the hourly conduction of
    // every method sees it. False for a zone's code.
    bool EntornoExteriorMedio(int32_t codigo, double& h, double& temperatura);

    // Window solar of zone z at an hour, summed over its window elements.
    void SolarVentanasZonaHora(int32_t hora, int32_t zona, float* directa, float* difusa, float* angulo);
    // The same for every run hour, into three series of the run's length.
    void SolarVentanasZona(int32_t zona, std::vector<float>& directa, std::vector<float>& difusa,
                           std::vector<float>& angulo);

protected:
    Elemento1D();

private:
    enum class Caso { Ninguno, Interior, ZonaLado0, ZonaLado1 };
    Caso CasoDe(int32_t codigo) const;
    // Code of the far zone of an interior element for the requesting zone.
    int32_t CodigoZonaLejana(int32_t codigo) const;
    // Zone-side films (first zone side, or second when pedido = 1).
    const std::vector<float>& HcInterior(int32_t lado) const;
    const std::vector<float>& HrInterior(int32_t lado) const;
    // Hourly absorptance series of slots 24 and 25 (0 where a class gives none).
    float AbsortanciaExteriorValor();
    float AbsortanciaInteriorValor();
    void AnularSeries(int32_t n);
};
