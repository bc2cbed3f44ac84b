// A space of the editor made of the faces a technician lists, each with the
// values a technician would type: brick walls of U 0.85, a roof or floor of
// 0.5, double glazing of g 0.75 (U 3.3 unless given), 27 m³/h·m² of
// infiltration, the "Residencial" use.
#pragma once

#include <string>
#include <vector>

#include "ApoyoEditor.h"
#include "ModSupOr.h"

namespace prueba {

struct Cara {
    const char* orientacion;
    float area;    // m²
    float vidrio;  // glazed percentage (a skylight's on the roof face)
};

inline planvik::TModSupOr EspacioDeCaras(int n, const std::string& nombre, float superficie,
                                         const std::vector<Cara>& caras, float uVentana = 3.3f) {
    planvik::TModSupOr e(static_cast<int32_t>(caras.size()));
    e.NOMBRE_REF = "Espacio_00" + std::to_string(n);
    e.NOMBRE_USU = W(nombre);
    e.superficie = superficie;
    e.altura = 2.6f;
    e.condicionesOperacionales = "Residencial";
    for (size_t i = 0; i < caras.size(); ++i) {
        const std::string o = caras[i].orientacion;
        e.orientacion[i] = o;
        e.longitud[i] = caras[i].area;
        e.porcentajeVentana[i] = caras[i].vidrio;
        e.UMuro[i] = o == "Cubierta" || o == "Suelo" ? 0.5f : 0.85f;
        e.UVentana[i] = uVentana;
        e.gVentana[i] = 0.75f;
        e.INF[i] = 27.0f;
    }
    return e;
}

}  // namespace prueba
