// Heat transfer to the ground: the arithmetic of the ground-contact element
// (Underground), kept apart so that it can be checked on its own.
//
// Two kinds of result:
//
// - The ground transmittance that the zones and the element table report for
//   a ground element (TransmitanciaTerreno, CorreccionAislamientoPerimetral):
//   a correlation on the floor's characteristic dimension, its construction
//   resistance, its depth and a band of perimeter insulation. Its constants
//   are the correlation's own and stand as written.
//
// - The steady coupling with the ground (AcoplamientoTerreno), in W/K, that
//   carries the mean temperature difference between the outdoor air and the
//   zone, by the formulas of EN ISO 13370:
//     slab on ground and heated basement floor (depth z, z = 0 for a slab),
//       with d = dt + z/2:
//         d <  B': U = 2λ / (π B' + d) · ln(π B' / d + 1)
//         d >= B': U = λ / (0.457 B' + d)            (well-insulated floors)
//     basement wall from the ground surface down to depth z:
//         U = 2λ / (π z) · (1 + 0.5 dw / (dw + z)) · ln(z / dw + 1)
//     horizontal edge insulation of width D and extra resistance R':
//         Ψge = -λ/π · [ln(D/dt + 1) - ln(D/(dt + d') + 1)],  d' = R' λ
//     and L = Ψ P + U A over the exposed perimeter P and the area A.
//   B' = 2A/P is the characteristic dimension of the floor, dt = w + λ (Rsi
//   + Rf + Rse) the equivalent thickness of a floor of construction
//   resistance Rf and wall thickness w, dw = λ (Rsi + Rw + Rse) that of a
//   wall.
//
// Lengths in m, conductivities in W/mK, resistances in m²K/W, transmittances
// in W/m²K.
#pragma once

namespace terreno {

// Face class of a ground element: a wall (vertical, soil beside it), a top
// (an earth-covered roof, soil above it) or a bottom (a floor, soil below it).
enum class ClaseCara { Muro, Techo, Suelo };

// Class of a face from its TILT in degrees (0 facing up, 90 vertical, 180
// facing down, as the deck gives the outward normal): top for a tilt below
// 45 degrees, bottom above 135, wall in between (both limits included).
ClaseCara ClaseDesdeInclinacion(float inclinacionGrados);

// ---- Perimeter edge insulation of the building ------------------------------

// Resistance that a band of perimeter insulation of width D and resistance RA
// adds to a floor: RA from 1.5 m on, 2/3 D RA for a narrower band, 0 without
// a band.
float ResistenciaAislamientoPerimetral(float d, float ra);

// ---- Ground transmittance correlation ---------------------------------------

struct DatosTransmitancia {
    ClaseCara clase = ClaseCara::Suelo;
    float u = 0.0f;           // element transmittance, soil layer included, no films
    float area = 0.0f;        // floor area A
    float perimetro = 0.0f;   // floor perimeter Pp
    float d = 0.0f;           // edge insulation width D
    float ra = 0.0f;          // edge insulation resistance RA
    float profundidad = 0.0f; // z, 0 at ground level, negative below it
    float rSuelo = 0.0f;      // resistance of the soil layer, GROUND-L / GROUND-K
};

// Ground transmittance per unit area of the element. A floor without a
// perimeter has an infinite characteristic dimension and no loss.
float TransmitanciaTerreno(const DatosTransmitancia& datos);

// The slab correlation for a characteristic dimension of 1 (not multiplied
// by an area), with the band capped at 1 m; D or RA not positive take D = 1
// and the construction resistance as RA.
float CorreccionAislamientoPerimetral(float u, float d, float ra, float rSuelo);

// ---- EN ISO 13370 -----------------------------------------------------------

// Slab on ground, or heated basement floor at depth z >= 0.
float UsueloISO(float lambda, float bPrima, float dt, float z = 0.0f);
// Basement wall from the ground surface down to depth z (dw its equivalent
// thickness). A wall with no depth is an ordinary wall: λ / dw.
float UmuroSotanoISO(float lambda, float dw, float z);
// Wall of height h whose foot is at depth z: the buried strip from z - h to z
// by the difference of the basement-wall losses (z U(z) - (z - h) U(z - h)),
// and a part above the ground, when h > z, as an ordinary wall. h <= 0
// takes the whole depth.
float UmuroEnterradoISO(float lambda, float dw, float z, float h);
// Earth-covered top under a soil cover of thickness z: conduction in series
// through the construction's equivalent thickness and the cover, λ/(dt + z),
// which never exceeds the uncovered λ/dt.
float UtechoEnterrado(float lambda, float dt, float z);
// Linear transmittance of horizontal edge insulation of width D whose
// resistance exceeds that of the soil it replaces by rPrima.
float PsiBordeHorizontalISO(float lambda, float dt, float d, float rPrima);

// Steady ground coupling of one element, W/K.
struct DatosAcoplamiento {
    ClaseCara clase = ClaseCara::Suelo;
    float lambda = 2.0f;       // ground conductivity
    float area = 0.0f;         // A
    float perimetro = 0.0f;    // exposed perimeter P
    float dt = 0.0f;           // equivalent thickness (dw for a wall)
    float profundidad = 0.0f;  // z' >= 0, depth of the floor below ground
    float altura = 0.0f;       // height of a wall
    float psi = 0.0f;          // edge linear transmittance, W/mK
};
// B' = 2A/P, 0 when the element has no exposed perimeter.
float DimensionCaracteristica(float area, float perimetro);
// L = Ψ P + U A. A floor without exposed perimeter (B' = 0) has no coupling;
// walls and tops do not depend on B'.
float AcoplamientoTerreno(const DatosAcoplamiento& datos);

}  // namespace terreno
