// The sky seen from one surface past the other surfaces of a list.
//
// Rays leave a grid of sample points of surface k in the directions of an
// altitude x azimuth grid over its front hemisphere; each node stores the
// fraction of points whose ray escapes the list. The grid is then resampled
// into a table by solar azimuth and altitude, from which the exterior
// excitation reads a sunlit fraction for every sun position and integrates a
// sky-view factor. For a window the fully visible nodes can also take the
// sunlit fraction behind the window's own setback, fins and overhang.
//
// Node (i, j): altitude a = i·(π/2)/(rows−1) above the surface plane (row 0
// lifted to 0.01 of a step, just off the plane) and azimuth b = j·2π/(cols−1)
// from the local x axis towards the local y axis; column 0 and column cols−1
// are the same direction, and every node of the top row is the normal.
#pragma once

#include <cstdint>
#include <vector>

#include "Geometria.h"

class Recinto;
class Superficie;

class Mattrix {
public:
    // Positions in a window's 16-float shading record.
    enum Registro {
        kAncho, kAlto, kVoladizoA, kVoladizoB, kVoladizoD, kVoladizoAngulo, kVoladizoW,
        kAletaIzqA, kAletaIzqB, kAletaIzqD, kAletaIzqH, kAletaDerA, kAletaDerB, kAletaDerD, kAletaDerH,
        kRetranqueo, kTamanoRegistro
    };

    Mattrix() = default;

    void PonerRecinto(Recinto* recinto) { recinto_ = recinto; }

    // Fills the grid of surface k from a 9 x 9 sample grid (0 everywhere when
    // no sample point lies inside the polygon).
    void CalcularVisibilidad(int32_t filas, int32_t columnas, int32_t k);
    // The same from an n x n sample grid (1 everywhere when no sample point
    // lies inside the polygon).
    void CalcularVisibilidadVentana(int32_t filas, int32_t columnas, int32_t k, int32_t n);

    // Unit building-frame direction of node (i, j) of surface k.
    void LanzarRayo(Vector3& direccion, int32_t i, int32_t j, int32_t k) const;
    // Visible fraction of surface k for a sun at solar azimuth A and altitude
    // H (degrees; azimuth 0 south, positive west); 0 for a sun behind it.
    float InterpolarVisibilidad(float A, float H, int32_t k) const;
    // table[u·nH + e] = visible fraction for A = u·360/(nA−1), H = e·90/(nH−1).
    void LlenarTabla(float* tabla, int32_t nA, int32_t nH, int32_t k) const;

    // Folds window k's own devices into the grid: every fully visible node
    // takes the sunlit fraction behind them. Adjusts the caller's record (a
    // clearance on the A distances, the setback folded into the devices) and
    // writes value (0, 0) to primero.
    void SombraAleros(float& primero, int32_t k, float* registro);
    // Sunlit fraction of window k behind its devices for node (i, j).
    float FraccionAleros(const float geometria[19], int32_t i, int32_t j, int32_t k) const;
    // The 19-value geometry of the window routine from an adjusted record.
    static void GeometriaDeRegistro(const float* registro, float geometria[19]);

    float Valor(int32_t i, int32_t j) const { return valores_[static_cast<size_t>(i * columnas_ + j)]; }
    int32_t Filas() const { return filas_; }
    int32_t Columnas() const { return columnas_; }

private:
    void Llenar(int32_t filas, int32_t columnas, int32_t k, int32_t g, float sinPuntos);
    Superficie& SuperficieK(int32_t k) const;

    std::vector<float> valores_;
    int32_t filas_ = 0;
    int32_t columnas_ = 0;
    Recinto* recinto_ = nullptr;
};
