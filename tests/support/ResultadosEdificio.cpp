#include "ResultadosEdificio.h"

#include <gtest/gtest.h>

#include <sstream>

std::vector<double> LineaEdificio(const std::string& res, int n) {
    std::istringstream in(res);
    std::string linea;
    bool titulo = false;
    while (!titulo && std::getline(in, linea)) titulo = linea.find("RESULTADOS A NIVEL EDIFICIO") != std::string::npos;
    if (!titulo) {
        ADD_FAILURE() << "el archivo de resultados no tiene el bloque del edificio";
        return {};
    }
    for (int k = 0; k < n; ++k)
        if (!std::getline(in, linea)) {
            ADD_FAILURE() << "el bloque del edificio acaba antes de su línea " << n;
            return {};
        }
    return NumerosDeLinea(linea);
}

std::vector<double> NumerosDeLinea(const std::string& linea) {
    std::vector<double> v;
    std::istringstream campos(linea);
    std::string campo;
    while (std::getline(campos, campo, ','))
        if (campo.find_first_not_of(" \r") != std::string::npos) v.push_back(std::stod(campo));
    return v;
}
