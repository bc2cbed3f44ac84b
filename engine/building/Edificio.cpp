#include "Edificio.h"

Edificio* gEdificio = nullptr;
