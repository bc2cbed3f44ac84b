// Sunlit fraction of a rectangular window behind its own shading devices:
// the four reveals of a setback, two side fins and an overhang.
//
// Everything happens in the window's plane. Frame: x across the window to its
// right edge, y up the window, z along the outward normal; the window is the
// W x H rectangle centred on the origin at z = 0 and the facade plane lies at
// z = setback. Each device is a flat 3-D outline, projected along the sun onto
// the window plane; its shadow is clipped off the still sunlit polygons, and
// the result is the sunlit area left over the window area.
//
// The 19 geometry values (metres, angles in degrees):
//   g[0] W width, g[1] H height, g[2] setback depth, g[3] overhang depth,
//   g[4] unused, g[5] overhang height above the top edge, g[6]/g[7] overhang
//   extension beyond the left/right edge, g[8] overhang angle from the wall
//   (90 horizontal, 0 lying flat on the wall above the window, above 90
//   drooping), g[9..13] left fin: depth (used with its sign), distance from
//   the left edge, offset of its upper end above the top edge, extension
//   below the bottom edge, angle; g[14..18] the same for the right fin.
//
// Collinear edges of a sunlit polygon and a shadow are broken by nudging the
// sunlit polygon by less than a millimetre with the process's generator,
// reseeded with 2 before every crossing search: every call is repeatable, and
// every other user of the generator (the Monte-Carlo scattering directions of
// the radiative properties) restarts from the same point afterwards.
#pragma once

#include <cstddef>
#include <vector>

namespace registro {

// A polygon of the window plane.
struct Poligono2 {
    std::vector<double> x, y;
    std::size_t size() const { return x.size(); }
};

// Inside or on the boundary of the polygon (winding angle).
bool PuntoEnPoligono(double px, double py, const Poligono2& p);
// Sum of the areas of the polygons (each as the fan from its first vertex).
double AreaPoligonos(const std::vector<Poligono2>& poligonos);
// The sunlit polygons less the shadow k.
std::vector<Poligono2> RestarSombra(std::vector<Poligono2> soleados, const Poligono2& k);

}  // namespace registro

// Sunlit fraction (0 to 1) for the sun cosines (cx, cy, cz), cz > 0, in the
// window's frame and the 19-value geometry. A sun behind the window plane
// (cz <= 0) gives 0; a window without width or height gives 1.
float FraccionSoleadaVentana(float cx, float cy, float cz, const float geometria[19]);
