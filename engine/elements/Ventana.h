// Window or opaque door of the envelope (a deck WINDOW): its glazing, frame,
// spacer, overhang, fins, setback and skyline, and the schedules that switch
// its shading and conductance hour by hour.
//
// A window has no thermal mass: every hour is a steady balance of two glass
// surface nodes, the glazing giving the solar split and the frame counted by
// its share of the area. A window whose frame covers more than half its area
// (or whose INF-COEF is 60) is an opaque door: type word "puertaOpaca",
// infiltration coefficient 60.
//
// Side 0 is the exterior side (an exterior-excitation index), side 1 faces
// the zone.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Elemento1D.h"
#include "VentanaSombras.h"

class LeerBDL;
class Vidrio;
class lamas;

// Window frame: FRAME-CONDUCT (W/m²K), FRAME-ABS, FRAME-WIDTH (m).
class Marco {
public:
    Marco() = default;
    virtual ~Marco() = default;
    float conductancia = 0.0f;
    float absortancia = 0.0f;
    float ancho = 0.0f;
};

// Glazing spacer; recorded for the known SPACER-TYPE words, read by nothing
// in the calculation.
class Espaciador {
public:
    explicit Espaciador(float v) : valor(v) {}
    virtual ~Espaciador() = default;
    float valor;
};

// Hourly multipliers of a window. A schedule of the deck is shared with
// every window that names it, so a window that rewrites hours of it (the
// automatic shutter) first takes a copy of its own.
class HorarioVentana {
public:
    void Compartir(const std::vector<float>& valores) {
        compartido_ = &valores;
        propio_.clear();
    }
    void Constante(size_t n, float valor) {
        compartido_ = nullptr;
        propio_.assign(n, valor);
    }
    float operator[](size_t i) const { return compartido_ ? (*compartido_)[i] : propio_[i]; }
    void Poner(size_t i, float valor);
    bool EsPropio() const { return compartido_ == nullptr; }
    size_t Tamano() const { return compartido_ ? compartido_->size() : propio_.size(); }

private:
    const std::vector<float>* compartido_ = nullptr;
    std::vector<float> propio_;
};

class Ventana : public Elemento1D {
public:
    // The space-conditions names of dwellings, whose windows may have an
    // automatic shutter.
    static const char* const kCondicionesResidenciales[8];

    // numero: the run's window number; lados, areas and codigos: the two
    // sides (exterior excitation index on side 0, zone code on side 1);
    // inclinacion: tilt of the wall, radians. Reads the WINDOW object of that
    // name from the main input reader.
    Ventana(int32_t numero, const std::string& nombre, int32_t lados, const float* areas, const int32_t* codigos,
            float inclinacion);
    ~Ventana() override;

    // The nine hourly series, one value per run hour, all zero.
    void ReservarSeriesHorarias();

    // ---- Element interface ------------------------------------------------
    float CoeficienteSuperficieInterior(float hce, float hre, float hci, float hri) override;  // 1
    float FactorTemperaturaMedia(float hce, float hre, float hci, float hri) override;         // 2
    float TerminoIndependienteSuperficie(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                         float p7, float p8, float p9, float p10, float p11, float p12, float p13,
                                         float p14, float p15, float p16, float p17,
                                         uint8_t marca) override;  // 3
    float TemperaturaSuperficieInterior(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                        float p7, float p8, float p9, float p10, float p11, float p12, float p13,
                                        float p14, float p15, float p16, float p17,
                                        uint8_t marca) override;  // 4
    void AnadirArea(float incremento) override;                      // 11
    float CoeficienteInfiltracion() override;                         // 19
    void MasaSuperficial(float* salida) override;                     // 20
    void FactorSolarVerano(float* salida) override;                   // 21
    void FactorSolar(float* salida) override;                         // 22
    void TransmitanciaSolar(float* salida) override;                  // 23
    void AbsortanciaExterior(float* salida) override;                 // 24
    void AbsortanciaInterior(float* salida) override;                 // 25
    void ConductanciaArea(float* salida) override;                    // 27
    void TransmitanciaArea(float* salida, float h1, float h2) override;              // 28
    void TransmitanciaAreaConstructiva(float* salida, float h1, float h2) override;  // 29
    void PonderarGanancias(int32_t n, int32_t na, float* a, int32_t nb, float* b, float c1, int32_t nb2, float* b2,
                           int32_t nb3, float* b3, float c2, float k, uint8_t periodico,
                           int32_t zona) override;  // 31
    void PonderarGananciasHorario(int32_t n, int32_t na, float* a, int32_t nb, float** b, float c1, int32_t nb2,
                                  float* b2, int32_t nb3, float** b3, float c2, float k, uint8_t periodico,
                                  int32_t zona) override;  // 32
    void CargaTotalHoraria(int32_t codigo, float* salida, int32_t n) override;  // 33
    void BalanceVentanaInstante(float* temperaturaExterior, float* temperaturaInterior,
                                float interior) override;                   // 42
    void AvanzarHistoria(float ta, float tb) override;                      // 48
    void GananciaSolarTransmitida(float* salida) override;                  // 53
    float FactorSombraCorrelacion(float declinacion) override;              // 77
    float FactorSombraPonderado1(const float* x, const float* d, const float (*wt)[12],
                                 const float (*v)[12]) override;            // 78
    float FactorSombraPonderado2(const float* x, const float* d, const float (*wt)[12],
                                 const float (*v)[12]) override;            // 80
    float SombraVoladizoMedia(const float* x, const float* d, const float* alfa, const float* w) override;  // 82
    float SombraVoladizoPunto(float x, float d, float alfa) override;       // 83
    float SombraObstaculo1Media(const float* x, const float* d) override;   // 84
    float SombraObstaculo1Punto(float theta) override;                      // 85
    float SombraObstaculo2Media(const float* x, const float* d) override;   // 86
    float SombraObstaculo2Punto(float theta) override;                      // 87
    float SombraHorizonteMedia(const float* x, const float* d) override;    // 88
    float SombraHorizontePunto(float theta) override;                       // 89
    float SombraObstaculo3Media(const float* x, const float* d) override;   // 90
    float SombraObstaculo3Punto(float theta) override;                      // 91
    void GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                             float* hc1, float* hr1, float* hc2, float* hr2) override;  // 92
    void RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                             const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t marca) override;  // 93

    // Absorbed solar of one hour per m² of window (glass and frame), as the
    // heat-balance forms of slots 3 and 4 take it.
    float SolarAbsorbidaHora(int32_t hora, int32_t codigo, float directa, float difusa, float angulo,
                             float interior);
    // What the window does in run hour `hora` with sun falling on its inner
    // face, per unit of it: the share that its glass and frame absorb (as
    // SolarAbsorbidaHora takes it) and the share that its glass sends back
    // outdoors, under the season's shading coefficient and the shading
    // schedule; the rest goes back into the room. `directa` is the beam on
    // the outer face, which chooses the season as SolarAbsorbidaHora does.
    void OpticaInterior(int32_t hora, float directa, float angulo, float& absorbida, float& transmitida);
    // Whether the sun shines on the window's plane in run hour `hora`, its
    // own overhang, fins and obstacles aside.
    bool SolEnFachada(int32_t hora, float directa) const;

    // ---- Read-only views ---------------------------------------------------
    float Ancho() const { return ancho_; }
    float Alto() const { return alto_; }
    float AreaTotal() const { return areaTotal_; }
    float AreaVidrio() const { return areaVidrio_; }
    float AreaMarco() const { return areaMarco_; }
    float FraccionVidrio() const { return fraccionVidrio_; }
    float FraccionMarco() const { return fraccionMarco_; }
    float PerimetroMarco() const { return perimetroMarco_; }
    float TransmitanciaMarco() const { return transmitanciaMarco_; }
    const Marco& MarcoVentana() const { return *marco_; }
    const Espaciador* EspaciadorVentana() const { return espaciador_.get(); }
    Vidrio& VidrioVentana() const { return *vidrio_; }
    bool ConHorizonte() const { return conHorizonte_; }
    const std::array<float, 4>& HorizonteAlturas() const { return horizonteH_; }
    const std::array<float, 4>& HorizonteDistancias() const { return horizonteL_; }
    const std::array<float, 4>& Multiplicadores() const { return multiplicadores_; }
    const HorarioVentana& HorarioSombra() const { return horarioSombra_; }
    const HorarioVentana& HorarioConductancia() const { return horarioConductancia_; }
    bool HorariosPorDefecto() const { return horariosPorDefecto_; }
    bool ContraventanaAutomatica() const { return contraventana_; }
    // The slatted blind, null when the window has none in use.
    lamas* Lamas() const { return lamas_.get(); }
    float Inclinacion() const { return inclinacion_; }
    // Hourly series (W/m² of window): transmitted beam and diffuse, their
    // weighted loads, the copy of the conduction series and the zero series.
    const std::vector<float>& SerieDirecta() const { return directa_; }
    const std::vector<float>& SerieDifusa() const { return difusa_; }
    const std::vector<float>& CargaDirecta() const { return cargaDirecta_; }
    const std::vector<float>& CargaDifusa() const { return cargaDifusa_; }
    const std::vector<float>& CopiaConduccion() const { return copiaConduccion_; }
    const std::vector<float>& SerieCero() const { return serieCero_; }
    // What the shading factors read of the window.
    GeometriaSombraVentana Geometria() const;

private:
    void LeerPeliculas(const LeerBDL& objeto);
    void LeerMarco(const LeerBDL& objeto);
    void LeerVidrio(const LeerBDL& objeto, bool conInfiltracion);
    void LeerDispositivos(const LeerBDL& objeto);
    void LeerHorarios(const LeerBDL& objeto);
    void LeerMultiplicadores(const LeerBDL& objeto);
    void LeerLamas(const LeerBDL& objeto);
    // Prepares the blind for the window's orientation (once) and returns its
    // diffuse transmittance.
    float PrepararLamas();
    // The hour's beam and diffuse on the glass behind the blind (run hour).
    void AplicarLamas(int32_t hora, float& directa, float& difusa);
    // A list of at most four values; a longer one is refused. Returns the
    // count read, or -1 when the keyword is absent.
    int LeerLista4(const LeerBDL& objeto, const std::string& clave, std::array<float, 4>& valores) const;
    // Areas, fractions, frame transmittance and the door rule of the frame.
    void CalcularAreas();
    void ReglaPuerta();

    // Whether the zone of that code may close an automatic shutter (a
    // dwelling's space conditions, and AUTOMATIC-SHUTTER "YES").
    bool TieneContraventana(int32_t codigo);
    // The shutter's action on the schedules of hour i.
    void AplicarContraventana(int32_t i, float difusa, float conductanciaArea);
    // Window conductance per m² (slot 27 over the total area).
    float UVentana(float conductanciaArea) const;

    std::array<float, 4> horizonteH_{};  // SKYLINE-H
    std::array<float, 4> horizonteL_{};  // SKYLINE-L
    bool horariosPorDefecto_ = false;
    float coefInfiltracion_ = 0.0f;
    HorarioVentana horarioConductancia_;  // CONDUCT-SCH
    HorarioVentana horarioSombra_;        // SHADING-SCH
    float transmitanciaMarco_ = 0.0f;     // W/m²K, at most 5.88
    float fraccionMarco_ = 0.0f;
    float fraccionVidrio_ = 1.0f;
    float areaTotal_ = 0.0f;
    float perimetroMarco_ = 0.0f;
    float areaMarco_ = 0.0f;
    float areaVidrio_ = 0.0f;
    std::vector<float> copiaConduccion_;
    std::vector<float> serieCero_;
    std::vector<float> directa_;
    std::vector<float> difusa_;
    std::vector<float> cargaDirecta_;
    std::vector<float> cargaDifusa_;
    bool contraventana_ = false;
    std::unique_ptr<Vidrio> vidrio_;
    // The glazing is a library one (VidrioComplejo), known when it is read.
    bool vidrioDeBiblioteca_ = false;
    std::unique_ptr<Espaciador> espaciador_;
    std::unique_ptr<Marco> marco_;
    std::unique_ptr<lamas> lamas_;
    bool lamasPreparadas_ = false;
    float lamasDifusa_ = 1.0f;
    std::array<float, 5> voladizo_{};   // OVERHANG-A, -B, -D, -ANGLE, -W
    std::array<float, 4> aletaIzq_{};   // LEFT-FIN-A, -B, -D, -H
    std::array<float, 4> aletaDer_{};   // RIGHT-FIN-A, -B, -D, -H
    float retranqueo_ = 0.0f;           // SETBACK
    bool conHorizonte_ = false;
    float alto_ = 0.0f;
    float ancho_ = 0.0f;
    float inclinacion_ = 0.0f;          // radians
    std::array<float, 4> multiplicadores_{1.0f, 1.0f, 1.0f, 1.0f};  // COEFF
    float tRadInteriorSiguiente_ = 0.0f;  // direct method: kept by slot 48
    std::map<int32_t, bool> contraventanaZona_;  // decided once per zone code
};
