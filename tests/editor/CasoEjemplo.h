// The example dwelling of data/examples/CASA_EJEMPLO.kvt built in code: a
// living room, two bedrooms and an unconditioned bathroom, each under its
// own roof on a ground floor, in Montevideo.
#pragma once

#include <string>
#include <vector>

#include "ApoyoEditor.h"
#include "DatosGenerales.h"
#include "ModSupOr.h"

namespace prueba {

inline std::string RutaEjemplo() { return std::string(HALVORA_SOURCE_DIR) + "/data/examples/CASA_EJEMPLO.kvt"; }

inline planvik::DatosGenerales DatosEjemplo() {
    planvik::DatosGenerales d;
    d.ZonaClimatica = "C";
    d.direccion = W("Av. Italia 1234");
    d.padron = "412345";
    d.block = "-";
    d.unidad = "1";
    d.anoConstruccion = "2024";
    d.nombreApellidosTec = W("Ana Pérez");
    d.direccionTec = W("Colonia 987, Montevideo");
    d.telefonoTec = "29001234";
    d.eMailTec = "ana.perez@ejemplo.uy";
    return d;
}

inline planvik::TModSupOr Espacio(int n, const std::string& nombre, float area,
                                  const std::vector<std::pair<std::string, float>>& fachadas, float vidrio,
                                  const std::string& condiciones) {
    const int32_t caras = static_cast<int32_t>(fachadas.size()) + 2;
    planvik::TModSupOr e(caras);
    e.NOMBRE_REF = "Espacio_00" + std::to_string(n);
    e.NOMBRE_USU = W(nombre);
    e.DESCRIPCION = W("Vivienda de ejemplo: ") + W(nombre);
    e.superficie = area;
    e.altura = 2.6f;
    for (size_t i = 0; i < fachadas.size(); ++i) {
        e.orientacion[i] = fachadas[i].first;
        e.longitud[i] = fachadas[i].second;
        e.porcentajeVentana[i] = i == 0 ? vidrio : 0.0f;
        e.UMuro[i] = 0.85f;
        e.UVentana[i] = 3.3f;
        e.gVentana[i] = 0.75f;
        e.FSV[i] = 0.3f;
        e.INF[i] = 27.0f;
    }
    e.ObsVolD[0] = 0.6f;
    e.ObsVolL[0] = 0.3f;
    const size_t c = fachadas.size();
    e.orientacion[c] = "Cubierta";
    e.longitud[c] = area;
    e.porcentajeVentana[c] = 0.0f;
    e.UMuro[c] = 0.5f;
    e.orientacion[c + 1] = "Suelo";
    e.longitud[c + 1] = area;
    e.porcentajeVentana[c + 1] = 0.0f;
    e.UMuro[c + 1] = 0.5f;
    e.renovacionesHora = 1.0f;
    e.condicionesOperacionales = W(condiciones);
    // The roof and floor values and flags as the faces give them, as the
    // envelope form stores a space: the example then reads, accepts and
    // saves back unchanged.
    e.DerivarDeLasCaras();
    return e;
}

inline std::vector<planvik::TModSupOr> EspaciosEjemplo() {
    return {Espacio(1, "Estar-comedor", 28.0f, {{"Norte", 16.8f}, {"Este", 12.0f}}, 35.0f, "Residencial"),
            Espacio(2, "Dormitorio 1", 12.0f, {{"Norte", 10.5f}, {"Oeste", 10.5f}}, 20.0f, "Residencial"),
            Espacio(3, "Dormitorio 2", 10.5f, {{"Sur", 9.0f}, {"Oeste", 10.5f}}, 15.0f, "Residencial"),
            Espacio(4, "Baño", 4.5f, {{"Sur", 6.0f}}, 10.0f, "Intensidad Baja-Duración 8h NO Acondicionado")};
}

}  // namespace prueba
