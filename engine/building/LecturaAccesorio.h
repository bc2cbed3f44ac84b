// Placement and outline of a wall-like element as the building reads them:
// the wall reader and the Trombe wall and cooling panel readers share them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Edificio.h"
#include "LeerBDL.h"

struct Edificio::LecturaAccesorio {
    std::string nombre;
    MarcoMuro m;
    float altura = 0.0f;
    float inclinacion = 90.0f;  // degrees until the outline
    bool inclinacionDada = false;
    float ancho = kAusente;
    bool anchoDado = false;
    float zPropia = kAusente;
    bool zDada = false;
    bool ubicacionDada = false;
    bool arriba = false, abajo = false;
    std::string nombrePoligono;
    std::unique_ptr<LeerBDL> poligonoPropio;
    // Outline in space and building coordinates, and whether the rectangle
    // path made it.
    std::vector<Point3> local, edificio;
    bool rectangulo = false;
};
