#include "Azar.h"

#include <cstdlib>

namespace azar {

namespace {

bool enSemillaDos = false;

}  // namespace

void SembrarDos() {
    if (enSemillaDos) return;
    std::srand(2);
    enSemillaDos = true;
}

double Unidad() {
    enSemillaDos = false;
    return static_cast<double>(std::rand()) / RAND_MAX;
}

}  // namespace azar
