// Standard air of the zonal model and its air relations: ideal-gas density,
// the pressure relative to one standard atmosphere, and the natural-convection
// coefficients of horizontal (floor, ceiling) and vertical (wall) surfaces.
#pragma once

class AirProperties {
public:
    void SetStandardAir();

    void SetDensity(float v) { density = v; }
    void SetConductivity(float v) { conductivity = v; }
    void SetDynamicViscosity(float v) { dynamicViscosity = v; }
    void SetKinematicViscosity(float v) { kinematicViscosity = v; }
    void SetDiffusivity(float v) { diffusivity = v; }
    void SetSpecificHeat(float v) { specificHeat = v; }
    void SetPrandtl(float v) { prandtl = v; }

    // Density (kg/m³) of air of molar mass 29 g/mol at 101325 Pa and T (K).
    float DensityAt(float temperatura) const;
    // State pressure of air at T (K) and density ρ, in Pa above 101325 Pa.
    float RelativePressure(float temperatura, float densidad) const;
    // Floor (face 1, Down) or ceiling (face 0, Up); L the plan area over the
    // plan perimeter. W/m²K.
    float ConvectionHorizontal(int cara, float aire, float superficie, float longitud) const;
    // Walls, Churchill-Chu for a vertical plate of height H. W/m²K.
    float ConvectionVertical(float aire, float superficie, float altura) const;

    float density = 0.0f;             // kg/m³
    float conductivity = 0.0f;        // W/mK
    float dynamicViscosity = 0.0f;    // Pa s
    float kinematicViscosity = 0.0f;  // m²/s
    float diffusivity = 0.0f;         // m²/s, thermal
    float specificHeat = 0.0f;        // J/kgK
    float prandtl = 0.0f;

private:
    // Powers of the room's height, of its plan length and of the Prandtl
    // number, the same at every call of a step: kept from the last call
    // (the convection of every wall face is worked out twice per energy
    // pass).
    double Cube(float x, float& clave, double& valor) const;
    mutable float heightKey_ = -1.0f, lengthKey_ = -1.0f, prandtlKey_ = -1.0f;
    mutable double heightCube_ = 0.0, lengthCube_ = 0.0, prandtlTerm_ = 0.0;
};
