// The process's random generator (rand()), shared by the ray tracer of the
// interior sun and the nudges of the window shading's crossing search.
//
// The shading routine reseeds the generator with 2 before every crossing
// search, so that a run's draws repeat from one run to the next; a reseed
// costs some thirty thousand instructions and a year of a shaded window makes
// thousands of searches, nearly all without a draw. A reseed is therefore
// skipped while nothing was drawn through these functions since the last
// one: the generator is then already where the reseed would leave it.
#pragma once

namespace azar {

// Reseeds the generator with 2 unless it already stands at that seed's start.
void SembrarDos();

// rand() / RAND_MAX, in [0, 1].
double Unidad();

}  // namespace azar
