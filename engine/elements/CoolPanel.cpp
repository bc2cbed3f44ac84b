#include "CoolPanel.h"

#include <algorithm>
#include <cmath>

#include "AirRadiator.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "Pdec.h"
#include "ValoresPorDefecto.h"
#include "WaterRadiator.h"
#include "Texto.h"

namespace {

constexpr double kCalorAgua = 4186.0;  // J/kgK
constexpr double kPi = 3.141592654;
constexpr int32_t kNodosPanel = 3;

std::string SinComillas(std::string s) {
    Global1::QuitarComillas(s);
    return s;
}

}  // namespace

// ------------------------------------------------------------------ ElementoND

ElementoND::ElementoND(int32_t nodos) : numeroNodos_(nodos) {
    Global1::Comprobar(gGlobal2 != nullptr, "Los paneles radiantes necesitan los par\xE1metros del c\xE1lculo");
    numeroPasos_ = static_cast<int32_t>(std::trunc(static_cast<double>(gGlobal2->numeroHoras) * 3600.0 /
                                                   gGlobal2->pasoTiempo));
    if (numeroPasos_ < 1) numeroPasos_ = 1;
    const size_t n = static_cast<size_t>(nodos);
    conocidos_.assign(n, 0.0f);
    coeficientes_.assign(n * n, 0.0f);
    temperaturas_.assign(n * static_cast<size_t>(numeroPasos_), 0.0f);
    flujos_.assign(n * static_cast<size_t>(numeroPasos_), 0.0f);
}

ElementoND::~ElementoND() = default;

// ------------------------------------------------------------------ construction

CoolPanel::CoolPanel(const std::string& nombrePanel, int32_t lados, const float* valores, const int32_t* codigosLados,
                     const std::vector<std::string>& nombresElementos)
    : ElementoND(kNodosPanel) {
    tipo = kTipoPanel;
    subtipo = kSubtipoNinguno;
    panelRadiante = 1;
    nombre = nombrePanel;
    Global1::Comprobar(lados == 3, "El panel radiante " + nombre + " debe tener tres lados");
    CrearLados(lados);
    // The building hands the face's area and perimeter: the two faces take
    // the area (their codes tell the spaces), the water side none.
    Global1::Comprobar(valores[0] > 0.0f, "El \xE1rea del elemento " + nombre + " debe ser mayor que cero");
    for (int32_t i = 0; i < lados; ++i) codigos[static_cast<size_t>(i)] = codigosLados[i];
    areas[0] = areas[1] = valores[0];
    areas[2] = 0.0f;
    CrearCoeficientesPelicula();

    const float t0 = gValoresPorDefecto ? gValoresPorDefecto->TINIFINITEDIFFERENCES : 22.0f;
    for (int32_t i = 0; i < numeroNodos_; ++i) temperaturas_[Indice(i, 0)] = t0;
    salidaAgua_.assign(static_cast<size_t>(numeroPasos_), 0.0f);

    LeerPanel(nombresElementos);
    traza_ = std::make_unique<TrazaAccesorio>("cp.txt", "Tin\t Tout\n");
}

CoolPanel::~CoolPanel() { LiberarLados(); }

void CoolPanel::CerrarTrazas() {
    if (traza_) traza_->Cerrar();
    if (radiadorAgua_) radiadorAgua_->CerrarTraza();
    if (radiadorPropio_) radiadorPropio_->CerrarTraza();
}

void CoolPanel::LeerPanel(const std::vector<std::string>& nombresElementos) {
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + nombre);
    LeerBDL o(*gLeerBDL, "COOL-PANEL", nombre);
    Global1::Comprobar(o.Texto() != nullptr, "No se encuentra: " + nombre);
    auto mal = [&](const char* clave) { return std::string(clave) + " del panel radiante " + nombre + " est\xE1 mal definido"; };

    std::string texto;
    if (o.LeerCadena("METHOD", texto) == 0)
        metodo_ = SinComillas(texto);
    else
        std::printf("\n%s", mal("METHOD").c_str());
    std::string funciones;
    o.LeerCadena("TRAN-FUNC-NAME", funciones);
    int32_t excitaciones = 0;
    if (o.LeerEntero("N-EXC", excitaciones) != 0) std::printf("\n%s", mal("N-EXC").c_str());

    // The supply water: a fixed temperature, another panel's outlet or the
    // panel's own radiator; without any of them the panel has no water.
    if (o.LeerReal("WATER-TEMP", temperaturaAgua_) != 0) {
        temperaturaAgua_ = 0.0f;
        if (o.LeerCadena("RP-NEXT-TO", texto) == 0) {
            const std::string buscado = SinComillas(texto);
            for (size_t i = 0; i < nombresElementos.size() && alimentacion_ < 0; ++i)
                if (Global1::CompararCadenas(SinComillas(nombresElementos[i]), buscado) == 0)
                    alimentacion_ = static_cast<int32_t>(i);
            Global1::Comprobar(alimentacion_ >= 0, "RP-NEXT-TO " + texto + " del panel radiante " + nombre +
                                                       " no es un elemento del edificio");
        } else {
            Global1::Comprobar(o.LeerCadena("WATER-RADIATOR", texto) == 0,
                               "WATER-TEMP del panel radiante " + nombre + " est\xE1 mal definido o no existe NEXT-TO");
            LeerBDL radiador(*gLeerBDL, "WATER-RADIATOR", texto);
            o.ComprobarReferencia(radiador, "WATER-RADIATOR", texto);
            radiadorAgua_ = std::make_unique<WaterRadiator>();
            radiadorAgua_->Leer(radiador);
        }
    }
    // The water circuit has no sensible default: a panel without it stops.
    Global1::Comprobar(o.LeerReal("WATER-FLOW", caudal_) == 0 && caudal_ > 0.0f, mal("WATER-FLOW"));
    Global1::Comprobar(o.LeerReal("DIAMETER", diametro_) == 0 && diametro_ > 0.0f, mal("DIAMETER"));
    Global1::Comprobar(o.LeerReal("LENGTH", longitud_) == 0 && longitud_ > 0.0f, mal("LENGTH"));
    Global1::Comprobar(o.LeerReal("N-DUCTS", conductos_) == 0 && conductos_ > 0.0f, mal("N-DUCTS"));
    Global1::Comprobar(o.LeerReal("WATER-FILM-COEF", peliculaAgua_) == 0 && peliculaAgua_ >= 0.0f,
                       mal("WATER-FILM-COEF"));
    if (o.LeerCadena("FUNCTION-SCHEDULE", texto) == 0) {
        const std::string horario = SinComillas(texto);
        Global1::Comprobar(gListaSchedule != nullptr, "No se encuentra el schedule: " + horario);
        horario_ = gListaSchedule->Valores(horario, o, "FUNCTION-SCHEDULE");
    }
    if (o.LeerCadena("PDEC", texto) == 0) {
        LeerBDL objeto(*gLeerBDL, "PDEC", texto);
        o.ComprobarReferencia(objeto, "PDEC", texto);
        torre_ = std::make_unique<Pdec>();
        torre_->nombre = SinComillas(texto);
        torre_->Leer(objeto);
        torreEvaporativa = torre_.get();
        hayTorreEvaporativa = 1;
    }
    if (o.LeerCadena("AIR-RADIATOR", texto) == 0) {
        LeerBDL objeto(*gLeerBDL, "AIR-RADIATOR", texto);
        o.ComprobarReferencia(objeto, "AIR-RADIATOR", texto);
        radiadorPropio_ = std::make_unique<AirRadiator>();
        radiadorPropio_->Leer(objeto);
        radiadorAire = radiadorPropio_.get();
        hayRadiadorAire = 1;
    }
    if (!funciones.empty())
        o.ComprobarReferencia(LeerBDL(*gLeerBDL, "TRANSFER-FUNCTION", funciones), "TRAN-FUNC-NAME", funciones);
    LeerFuncionesTransferencia(funciones);
}

void CoolPanel::LeerFuncionesTransferencia(const std::string& nombreFunciones) {
    const std::string sinNumeradores = "No existen los numeradores del panel radiante " + nombre;
    Global1::Comprobar(!nombreFunciones.empty(), sinNumeradores);
    LeerBDL funciones(*gLeerBDL, "TRANSFER-FUNCTION", nombreFunciones);
    Global1::Comprobar(funciones.Texto() != nullptr, "No se encuentra: " + nombreFunciones);
    std::vector<std::string> nums, dens;
    funciones.LeerListaCadenas("NUM-SERIES", nums);
    funciones.LeerListaCadenas("DEN-SERIES", dens);
    Global1::Comprobar(!nums.empty(), sinNumeradores);
    Global1::Comprobar(!dens.empty(), "No existen los denominadores del panel radiante " + nombre);
    const size_t n = static_cast<size_t>(numeroNodos_);
    if (nums.size() != n * n)
        Global1::Comprobar(false, "NUM-SERIES del panel radiante " + nombre + " debe tener " +
                                      texto::Cuenta(static_cast<long long>(n * n), "serie", "series") +
                                      " (una por par de nodos)");

    auto serie = [&](const char* clave, const std::string& nombreSerie, std::vector<float>& valores) {
        LeerBDL s(*gLeerBDL, "TRAN-FUNC-SERIES", nombreSerie);
        funciones.ComprobarReferencia(s, clave, nombreSerie);
        s.LeerListaReales("VALUES", valores);
    };
    numeradores_.assign(n * n, {});
    for (size_t k = 0; k < n * n; ++k) {
        serie("NUM-SERIES", nums[k], numeradores_[k]);
        Global1::Comprobar(!numeradores_[k].empty(), "No existen los valores de los numeradores " + nums[k]);
        // The relations in W: per m² of face times the face.
        for (float& v : numeradores_[k]) v *= areas[0];
        coeficientes_[k] = numeradores_[k][0];
    }
    // Only the first denominator series is used.
    serie("DEN-SERIES", dens[0], denominador_);
}

// ------------------------------------------------------------------ stepping

double CoolPanel::ConductanciaAgua(int32_t paso) {
    const double dt = gGlobal2 ? gGlobal2->pasoTiempo : 3600.0;
    int32_t hora = paso == 0 ? 0 : static_cast<int32_t>(std::trunc((paso - 1) * dt / 3600.0));
    double valor = 1.0;
    if (!horario_.empty()) {
        hora = std::min<int32_t>(std::max<int32_t>(hora, 0), static_cast<int32_t>(horario_.size()) - 1);
        valor = horario_[static_cast<size_t>(hora)];
    }
    peliculaPaso_ = static_cast<float>(peliculaAgua_ * valor);
    const double ua = static_cast<double>(peliculaPaso_) * kPi * diametro_ * longitud_ * conductos_;
    // UA in series with half the water's capacity flow (the mean water
    // temperature lies halfway between inlet and outlet).
    k_ = ua / (ua / (2.0 * caudal_ * kCalorAgua) + 1.0);
    return k_;
}

float CoolPanel::CoeficienteFlujo(int32_t i, int32_t j) {
    const auto c = [&](int32_t a, int32_t b) { return static_cast<double>(Coeficiente(a, b)); };
    const double d = k_ - c(2, 2);
    const double c20 = c(2, 0) / d, c21 = c(2, 1) / d;
    if (i == 2 && j == 2) return Coeficiente(2, 2);
    if (i == 2 && j == 0) return static_cast<float>(c20);
    if (i == 2 && j == 1) return static_cast<float>(c21);
    // Node 2 is eliminated through the symmetric coefficients.
    if (i == 0 && j == 2) return Coeficiente(0, 2);
    if (i == 1 && j == 2) return Coeficiente(1, 2);
    // The elimination needs the network's coefficients symmetric between
    // nodes; a deck whose series are not stops naming the panel.
    const auto simetricas = [&](bool si) {
        if (!si)
            Global1::Comprobar(false, "Las funciones de transferencia del panel radiante " + nombre +
                                          " deben ser sim\xE9tricas entre sus nodos (N01 = N10, N02 = N20, N12 = N21)");
    };
    if (i == 0 && (j == 0 || j == 1)) {
        simetricas(Coeficiente(0, 2) == Coeficiente(2, 0));
        return static_cast<float>(j == 0 ? c(2, 0) * c20 + c(0, 0) : c(2, 0) * c21 + c(0, 1));
    }
    if (i == 1 && j == 0) {
        simetricas(Coeficiente(0, 1) == Coeficiente(1, 0) && Coeficiente(1, 2) == Coeficiente(2, 1));
        return static_cast<float>(c(2, 1) * c20 + c(0, 1));
    }
    if (i == 1 && j == 1) {
        simetricas(Coeficiente(1, 2) == Coeficiente(2, 1));
        return static_cast<float>(c(2, 1) * c21 + c(1, 1));
    }
    Global1::Comprobar(false, "Coeficiente de flujo (" + std::to_string(i) + ", " + std::to_string(j) +
                                  ") fuera de los nodos del panel radiante " + nombre);
    return 0.0f;
}

float CoolPanel::FlujoHistoria(int32_t i) {
    const double h2 = (k_ * temperaturaAgua_ + conocidos_[2]) / (k_ - Coeficiente(2, 2));
    if (i == 2) return static_cast<float>(h2);
    if (i == 0) return static_cast<float>(Coeficiente(0, 2) * h2 + conocidos_[0]);
    if (i == 1) return static_cast<float>(Coeficiente(1, 2) * h2 + conocidos_[1]);
    Global1::Comprobar(false, "Flujo de historia del nodo " + std::to_string(i) + " fuera de los nodos del panel radiante " +
                                  nombre);
    return 0.0f;
}

void CoolPanel::CalcularPaso(int32_t paso, float t0, float t1) {
    Global1::Comprobar(paso >= 0 && paso <= numeroPasos_,
                       "Paso fuera del c\xE1lculo en el panel radiante " + nombre + ": " + std::to_string(paso));
    paso_ = paso;
    if (paso == 0) ActualizarHistoriaNodos(0);
    ConductanciaAgua(paso);
    const int32_t s = Slot(paso);
    temperaturas_[Indice(0, s)] = t0;
    temperaturas_[Indice(1, s)] = t1;
    const float t2 = CoeficienteFlujo(2, 1) * t1 + CoeficienteFlujo(2, 0) * t0 + FlujoHistoria(2);
    temperaturas_[Indice(2, s)] = t2;
    flujos_[Indice(2, s)] = static_cast<float>((t2 - temperaturaAgua_) * k_);
    flujos_[Indice(0, s)] = FlujoHistoria(0) + CoeficienteFlujo(0, 0) * t0 + CoeficienteFlujo(0, 1) * t1;
    flujos_[Indice(1, s)] = FlujoHistoria(1) + CoeficienteFlujo(1, 0) * t0 + CoeficienteFlujo(1, 1) * t1;
    salidaAgua_[static_cast<size_t>(s)] =
        static_cast<float>(flujos_[Indice(2, s)] / (caudal_ * kCalorAgua) + temperaturaAgua_);
    if (traza_->Turno()) traza_->Fila({temperaturaAgua_, salidaAgua_[static_cast<size_t>(s)]});
}

float CoolPanel::Pasado(const std::vector<float>& serie, int32_t nodo, int32_t indice) const {
    // Before the first step every value is that of slot 0.
    indice = std::min(std::max(indice, 0), numeroPasos_ - 1);
    return serie[Indice(nodo, indice)];
}

void CoolPanel::ActualizarHistoriaNodos(int32_t paso) {
    for (int32_t i = 0; i < numeroNodos_; ++i) {
        double h = 0.0;
        for (int32_t j = 0; j < numeroNodos_; ++j) {
            const std::vector<float>& nji = Numerador(j, i);
            double suma = 0.0;
            for (size_t k = 1; k < nji.size(); ++k)
                suma += static_cast<double>(nji[k]) * Pasado(temperaturas_, j, paso - static_cast<int32_t>(k));
            h += j == i ? -suma : suma;
        }
        for (size_t k = 0; k < denominador_.size(); ++k)
            h -= static_cast<double>(denominador_[k]) * Pasado(flujos_, i, paso - 1 - static_cast<int32_t>(k));
        conocidos_[static_cast<size_t>(i)] = static_cast<float>(h);
    }
}

float CoolPanel::TemperaturaAguaSalida() { return salidaAgua_[static_cast<size_t>(Slot(paso_))]; }
