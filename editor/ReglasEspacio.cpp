#include "ReglasEspacio.h"

#include <cmath>
#include <cstdint>

#include "ModSupOr.h"
#include "Servicios.h"

namespace planvik {

const ReglaReal kReglaRenovaciones = {"El n\xFAmero de renovaciones de aire no es un n\xFAmero correcto",
                                      "El n\xFAmero de renovaciones de aire debe ser mayor que cero", 0.0, false};
const ReglaReal kReglaSuperficieEspacio = {"La superficie del espacio no es un n\xFAmero correcto",
                                           "La superficie del espacio no puede ser tan peque\xF1" "a...", 0.01, true};
const ReglaReal kReglaAltura = {"La altura del espacio no es un n\xFAmero correcto",
                                "La altura del espacio no puede ser tan peque\xF1" "a...", 0.01, true};
const ReglaReal kReglaSuperficieCara = {"Alguna superficie no es un n\xFAmero correcto",
                                        "La superficie del elemento debe ser positiva", 0.0, false};
const ReglaReal kReglaPorcentajeVentana = {"Alg\xFAn porcentaje acristalado no es un n\xFAmero correcto",
                                           "El porcentaje acristalado debe ser positivo o nulo", 0.0, true,
                                           "El porcentaje acristalado debe ser menor o igual que 100", 100.0};
const ReglaReal kReglaUMuro = {"Alg\xFAn U del muro no es un n\xFAmero correcto", "El U del muro debe ser positivo o nulo",
                               0.0, true};
const ReglaReal kReglaUVentana = {"Alg\xFAn U de la ventana no es un n\xFAmero correcto",
                                  "El U de la ventana debe ser positivo o nulo", 0.0, true};
// A solar factor is the share of the incident sun that passes: above 1 the
// glazing would let in more than falls on it. The movable-shade factor is a
// fraction of the solar factor: a solar factor of 0 leaves it without a
// value, so the solar factor must be above 0.
const ReglaReal kReglaFactorSolar = {"Alg\xFAn factor solar no es un n\xFAmero correcto",
                                     "El factor solar de la ventana debe ser mayor que cero", 0.0, false,
                                     "El factor solar de la ventana no puede ser mayor que 1", 1.0};
const ReglaReal kReglaSombraMovil = {
    "Alg\xFAn factor solar con elemento de sombra m\xF3vil no es un n\xFAmero correcto",
    "El factor solar con elemento de sombra m\xF3vil es incorrecto", 0.0, true,
    "El factor solar con elemento de sombra m\xF3vil es incorrecto", 1.0};
const ReglaReal kReglaObstaculo = {"Uno o m\xE1s de los valores no es un n\xFAmero correcto",
                                   "Las dimensiones deben ser n\xFAmeros positivos", 0.0, true};

const char* const kMultiplicadorNoNumero = "El multiplicador no es un n\xFAmero correcto";

namespace {

// The area towards an unheated space is 0 when the space has none.
const ReglaReal kReglaSuperficieNoHabitable = {kReglaSuperficieCara.noNumero, kReglaSuperficieCara.bajo, 0.0, true};
// Values that no form shows (infiltration and skylight factor of a face).
const ReglaReal kReglaNoNegativo = {"El valor no es un n\xFAmero correcto", "El valor debe ser positivo o nulo", 0.0,
                                    true};

}  // namespace

std::string Comprobar(const ReglaReal& regla, float valor) {
    if (!std::isfinite(valor)) return regla.noNumero;
    const double x = static_cast<double>(valor);
    if (regla.minimoAdmitido ? x < regla.minimo : x <= regla.minimo) return regla.bajo;
    if (regla.alto && x > regla.maximo) return regla.alto;
    return "";
}

float ComoReal(const std::optional<double>& v) { return v ? static_cast<float>(*v) : NAN; }

std::string ComprobarMultiplicador(long long multiplicador) {
    if (multiplicador > INT32_MAX) return kMultiplicadorNoNumero;
    if (multiplicador < 1) return "El multiplicador debe ser mayor o igual que 1";
    return "";
}

std::string ComprobarNumeroCaras(long long caras) {
    if (caras < 1) return "El espacio no tiene caras";
    if (caras > kMaximoCaras) return "Un espacio no puede tener m\xE1s de " + std::to_string(kMaximoCaras) + " elementos";
    return "";
}

const std::vector<CampoReal>& CamposReales() {
    using E = TModSupOr;
    static const std::vector<CampoReal> kCampos = {
        {"renovacionesHora", &E::renovacionesHora, nullptr, &kReglaRenovaciones},
        {"superficie", &E::superficie, nullptr, &kReglaSuperficieEspacio},
        {"altura", &E::altura, nullptr, &kReglaAltura},
        {"longitud", nullptr, &E::longitud, &kReglaSuperficieCara},
        {"porcentajeVentana", nullptr, &E::porcentajeVentana, &kReglaPorcentajeVentana},
        {"UMuro", nullptr, &E::UMuro, &kReglaUMuro},
        {"UVentana", nullptr, &E::UVentana, &kReglaUVentana},
        {"gVentana", nullptr, &E::gVentana, &kReglaFactorSolar},
        {"FSV", nullptr, &E::FSV, &kReglaSombraMovil},
        {"ObsRet", nullptr, &E::ObsRet, &kReglaObstaculo},
        {"ObsVolL", nullptr, &E::ObsVolL, &kReglaObstaculo},
        {"ObsVolD", nullptr, &E::ObsVolD, &kReglaObstaculo},
        {"ObsL1", nullptr, &E::ObsL1, &kReglaObstaculo},
        {"ObsH1", nullptr, &E::ObsH1, &kReglaObstaculo},
        {"ObsL2", nullptr, &E::ObsL2, &kReglaObstaculo},
        {"ObsH2", nullptr, &E::ObsH2, &kReglaObstaculo},
        {"ObsL3", nullptr, &E::ObsL3, &kReglaObstaculo},
        {"ObsH3", nullptr, &E::ObsH3, &kReglaObstaculo},
        {"ObsL4", nullptr, &E::ObsL4, &kReglaObstaculo},
        {"ObsH4", nullptr, &E::ObsH4, &kReglaObstaculo},
        {"INF", nullptr, &E::INF, &kReglaNoNegativo},
        {"FSI", nullptr, &E::FSI, &kReglaNoNegativo},
        {"porLuc", &E::porLuc, nullptr, &kReglaPorcentajeVentana},
        {"uCub", &E::uCub, nullptr, &kReglaUMuro},
        {"uLuc", &E::uLuc, nullptr, &kReglaUVentana},
        {"gLuc", &E::gLuc, nullptr, &kReglaFactorSolar},
        {"supNH", &E::supNH, nullptr, &kReglaSuperficieNoHabitable},
        {"uNH", &E::uNH, nullptr, &kReglaUMuro},
    };
    return kCampos;
}

std::optional<FalloEspacio> ComprobarEspacio(const TModSupOr& e) {
    if (std::string m = ComprobarNumeroCaras(e.NUMERO_CARAS); !m.empty()) return FalloEspacio{"NUMERO_CARAS", 0, m};
    const size_t n = static_cast<size_t>(e.NUMERO_CARAS);
    if (e.orientacion.size() < n) return FalloEspacio{"orientacion", 0, "Faltan caras en la lista"};
    if (QuitarComillasExteriores(e.NOMBRE_USU).empty())
        return FalloEspacio{"NOMBRE_USU", 0, "El espacio debe tener un nombre"};
    if (std::string m = ComprobarMultiplicador(e.MULTIPLICADOR); !m.empty()) return FalloEspacio{"MULTIPLICADOR", 0, m};
    for (const CampoReal& c : CamposReales()) {
        auto comprobar = [&](float x, int cara) -> std::optional<FalloEspacio> {
            std::string m = Comprobar(*c.regla, x);
            if (m.empty()) return std::nullopt;
            return FalloEspacio{c.clave, cara, m};
        };
        if (c.valor) {
            if (auto f = comprobar(e.*c.valor, 0)) return f;
            continue;
        }
        const std::vector<float>& v = e.*c.caras;
        if (v.size() < n) return FalloEspacio{c.clave, 0, "Faltan caras en la lista"};
        for (size_t i = 0; i < n; ++i)
            if (auto f = comprobar(v[i], static_cast<int>(i) + 1)) return f;
    }
    return std::nullopt;
}

}  // namespace planvik
