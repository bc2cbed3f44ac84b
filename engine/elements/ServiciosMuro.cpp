#include "ServiciosMuro.h"

#include "Condensacion.h"
#include "CorrienteAire.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"

namespace servicios_muro {

namespace {

// The moist-air stream as the vapour balance's psychrometric calculator.
class PsicrometriaAire : public condensacion::Psicrometria {
public:
    float PresionVapor(float t, float hr) override {
        aire_.EstadoTHr(t, hr, condensacion::kPresionAtmosferica);
        return aire_.Propiedad("pv");
    }
    float PresionSaturacion(float t) override {
        aire_.EstadoTHr(t, 50.0f, condensacion::kPresionAtmosferica);
        return aire_.Propiedad("psat");
    }

private:
    CorrienteAire aire_;
};

}  // namespace

const ValoresPorDefecto& Defectos(const std::string& elementos) {
    Global1::Comprobar(gValoresPorDefecto != nullptr, elementos + " necesitan el fichero de valores por defecto");
    return *gValoresPorDefecto;
}

const Global2& Parametros(const std::string& elementos) {
    Global1::Comprobar(gGlobal2 != nullptr, elementos + " necesitan los par\xE1metros del c\xE1lculo");
    return *gGlobal2;
}

LeerBDL& Lector(const std::string& nombre) {
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + nombre);
    return *gLeerBDL;
}

bool Igual(const std::string& a, const char* b) { return Global1::CompararCadenas(a, b) == 0; }

std::string SinComillas(std::string s) {
    Global1::QuitarComillas(s);
    return s;
}

void RegistrarFactorSuperficial(const std::string& nombre, float u, float fRsiMinimo) {
    const float frsi = condensacion::FactorTemperaturaSuperficial(u);
    const std::string mensaje = nombre + ": fRsi = " + texto::Formatear("%1.2f", frsi) + " fRsi_minimo = " +
                                texto::Formatear("%1.2f", fRsiMinimo);
    gGlobal2->RegistrarIncumplimiento(fRsiMinimo <= frsi, mensaje, 1);
}

bool CondensaEnCapas(const std::vector<CapaMuro>& capas, const ValoresPorDefecto& d, const float* te, const float* ti,
                     const float* hre, const float* hri) {
    std::vector<condensacion::CapaVapor> capasVapor;
    for (const CapaMuro& c : capas) {
        condensacion::CapaVapor v;
        v.resistencia = capas::Resistencia(c);
        v.sd = c.vapor;
        v.conductividad = c.conductividad;
        capasVapor.push_back(v);
    }
    condensacion::ClimaMensual clima;
    for (size_t m = 0; m < 12; ++m) {
        clima.te[m] = te[m];
        clima.ti[m] = ti[m];
        clima.hre[m] = hre[m];
        clima.hri[m] = hri[m];
    }
    PsicrometriaAire psicro;
    return condensacion::Glaser(capasVapor, 1.0f / (d.HCEXT + d.HREXT), 1.0f / (d.HCINT + d.HRINT), clima, psicro)
        .condensa;
}

bool PeriodoInforme(const std::string& palabra, double& periodo) {
    struct Palabra {
        const char* texto;
        double segundos;
    };
    static const Palabra palabras[] = {{"STEPLY", 0.0},           {"HOURLY", 3600.0}, {"SIX-HOURLY", 21600.0},
                                       {"TWELVE-HOURLY", 43200.0}, {"DAILY", 86400.0}, {"MONTHLY", 2592000.0}};
    for (const Palabra& p : palabras)
        if (Igual(palabra, p.texto)) {
            periodo = p.segundos;
            return true;
        }
    return false;
}

}  // namespace servicios_muro
