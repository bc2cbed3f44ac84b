// Slatted (venetian) blind of a window: a row of equal, flat, translucent
// slats of width w at spacing s, tilted by φ, horizontal or vertical. It gives
// the window the diffuse transmittance of the slat layer and, for any hour of
// the year, its beam transmittance.
//
// Each cavity between two slats is a two-dimensional enclosure: view factors
// by Hottel's crossed strings and a radiosity balance with the slats
// reflecting ρ and transmitting τ diffusely. The beam transmittance is
// tabulated once over seven days (21 December and the 21st of January to
// June) and n sun positions a day, and looked up by bilinear interpolation in
// the hour's fraction of the daylight span and its season fraction (the noon
// sun altitude between its December and June values).
//
// Angles in degrees; azimuths 0 south, positive toward the west (the sun's)
// and window azimuths 0 north, 90 east, 180 south (the element's).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class possol;

class lamas {
public:
    // muestras: table size; a day gets max(muestras / 7, 2) sun positions.
    lamas(float ancho, float separacion, float angulo, float latitud, int32_t muestras, float transmisividad,
          float reflectividad, int32_t vertical);
    ~lamas();
    lamas(const lamas&) = delete;
    lamas& operator=(const lamas&) = delete;

    // The window's azimuth; computes the diffuse transmittance and the table.
    void Preparar(float azimutVentana);
    float TransmitanciaDifusa() const { return transmitanciaDifusa_; }
    // Beam transmittance of an hour of the year.
    float Transmitancia(int32_t horaAno);

    // Beam transmittance for one sun position (after Preparar).
    float TransmitanciaSol(float acimutSol, float cenitSol);

    // Geometry for the current sun position: sets the direct-pass fraction
    // and the lit length and returns the side the beam falls on (its sign).
    float Geometria();
    // View factors of the cavity (rows of the 4x4 and, for a lit length, the
    // 6x6 matrix).
    void FactoresForma4();
    void FactoresForma6(float iluminada);
    // Radiosity solutions: transmittance of the cavity for a diffuse input a
    // on the front opening and a beam b; `reflejada` (when given) receives
    // what leaves back through the front opening.
    float Transmision4(float a, float b, float lado, float* reflejada = nullptr) const;
    float Transmision6(float lado, float* reflejada = nullptr) const;

    // Read-only views.
    int32_t MuestrasDia() const { return n_; }
    float PasoDirecto() const { return pasoDirecto_; }
    float LongitudIluminada() const { return iluminada_; }
    const std::array<std::array<float, 4>, 4>& F4() const { return f4_; }
    const std::array<std::array<float, 6>, 6>& F6() const { return f6_; }
    const std::array<float, 7>& Pesos() const { return pesos_; }
    const std::vector<float>& Fracciones() const { return fracciones_; }
    float Tabla(int fila, int i) const { return tabla_[static_cast<size_t>(fila)][static_cast<size_t>(i)]; }
    void PonerSol(float acimut, float cenit) {
        acimutSol_ = acimut;
        cenitSol_ = cenit;
    }

private:
    float AlturaMediodia(int32_t mes, int32_t dia);
    void TablaTransmitancias();
    float GeometriaHorizontal();
    float GeometriaVertical();

    std::array<std::vector<float>, 7> tabla_;
    float w_, s_, phi_;
    float azimutVentana_ = 0.0f;  // window azimuth - 180
    float latitud_;
    float rho_, tau_;
    float iluminada_ = 0.0f;
    float pasoDirecto_ = 0.0f;
    int32_t vertical_;
    float acimutSol_ = 0.0f, cenitSol_ = 90.0f;
    std::vector<float> fracciones_;
    std::array<float, 7> pesos_{};
    float transmitanciaDifusa_ = 0.0f;
    std::array<std::array<float, 6>, 6> f6_{};
    std::array<std::array<float, 4>, 4> f4_{};
    int32_t n_;
    float alturaDic_ = 0.0f, alturaJun_ = 0.0f;
    std::unique_ptr<possol> sol_;
};
