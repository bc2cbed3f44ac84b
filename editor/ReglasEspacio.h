// The checks of a space's values: one set of rules for the envelope form (on
// what the technician typed), the case reader (on what a file holds) and the
// deck writer (on what a space holds when its deck is written). The messages
// are the form's own, so a value refused anywhere is refused in the same words.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace planvik {

class TModSupOr;

// The rule of a real value: one that is not a number, or not finite, fails
// with `noNumero`; one below the lower bound (or at it, when the bound is not
// admitted) with `bajo`; one above the upper bound, when there is one, with `alto`.
struct ReglaReal {
    const char* noNumero;
    const char* bajo;
    double minimo;
    bool minimoAdmitido;
    const char* alto = nullptr;
    double maximo = 0.0;
};

// The form's message of the first check that the value fails, or an empty
// text. The value is compared as stored, in single precision: a floor area
// typed as 0.01 is refused, its float lying below 0.01.
std::string Comprobar(const ReglaReal& regla, float valor);
// A converted text as the value to check: NAN when it did not convert, so
// that it fails as "not a number".
float ComoReal(const std::optional<double>& v);

extern const ReglaReal kReglaRenovaciones;       // renovacionesHora: above 0
extern const ReglaReal kReglaSuperficieEspacio;  // superficie: 0.01 m² or more
extern const ReglaReal kReglaAltura;             // altura: 0.01 m or more
extern const ReglaReal kReglaSuperficieCara;     // longitud: above 0
extern const ReglaReal kReglaPorcentajeVentana;  // porcentajeVentana: 0 to 100
extern const ReglaReal kReglaUMuro;              // UMuro: 0 or more
extern const ReglaReal kReglaUVentana;           // UVentana: 0 or more
extern const ReglaReal kReglaFactorSolar;        // gVentana: above 0, at most 1
extern const ReglaReal kReglaSombraMovil;        // FSV: 0 to 1
extern const ReglaReal kReglaObstaculo;          // setback, overhang and obstacle sizes: 0 or more

// The multiplier, a whole number of at least 1.
extern const char* const kMultiplicadorNoNumero;
std::string ComprobarMultiplicador(long long multiplicador);
// The number of faces: 1 to kMaximoCaras.
std::string ComprobarNumeroCaras(long long caras);

// The real fields of a space as the case file names them, each with the
// rule of the value it holds: a value of the space or a list of one value
// per face (exactly one of the two members is set).
struct CampoReal {
    const char* clave;
    float TModSupOr::*valor;
    std::vector<float> TModSupOr::*caras;
    const ReglaReal* regla;
};
const std::vector<CampoReal>& CamposReales();

// A check that a stored space fails: the field's key in the case file, the
// face (from 1; 0 for a value of the space) and the form's message.
struct FalloEspacio {
    std::string campo;
    int cara = 0;
    std::string mensaje;
};

// The envelope form's rules over a stored space, in the form's order (each
// rule over every face before the next). Beyond what the form reads from its
// grid, the values it derives (roof, skylight, unheated side) take the rule
// of the face value they come from, and the per-face infiltration and
// skylight factors must be numbers of 0 or more, so that nothing a file
// holds reaches a deck unchecked.
std::optional<FalloEspacio> ComprobarEspacio(const TModSupOr& espacio);

}  // namespace planvik
