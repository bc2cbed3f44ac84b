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
    // takes the sunlit fraction behind them. Adjusts the caller's record
    // (AjustarRegistro) and writes value (0, 0) to primero.
    void SombraAleros(float& primero, int32_t k, float* registro);
    // Sunlit fraction of window k behind its devices for node (i, j).
    float FraccionAleros(const float geometria[19], int32_t i, int32_t j, int32_t k) const;

    // A record's adjustments before its devices are traced: a 1 cm clearance
    // on the three A distances, and a setback beside an overhang or fins
    // folded into them (the reveals become devices as deep as the setback).
    static void AjustarRegistro(float* registro);
    // Whether a record gives the window a setback, an overhang or a fin (the
    // devices the window reader builds: positive depth and size).
    static bool TieneAleros(const float* registro);
    // The 19-value geometry of the window routine from an adjusted record. A
    // device the window reader does not build (no positive depth and width,
    // or height for a fin) casts no shadow.
    static void GeometriaDeRegistro(const float* registro, float geometria[19]);
    // Sunlit fraction behind a window's devices for the unit direction d
    // towards the sun; n is the window's outward unit normal, both in the
    // building frame. Right and left are as seen from outside, as the window
    // reader places the fins.
    static float FraccionAlerosDireccion(const float geometria[19], const Vector3& n, const Vector3& d);
    // Shares of the view factor to the sky (above the horizon) and to the
    // ground that the devices leave the window, each 1 without devices: the
    // cosine-weighted mean of the sunlit fraction over the directions in
    // front of the window.
    static void VistasAleros(const float geometria[19], const Vector3& n, float& cielo, float& suelo);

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
