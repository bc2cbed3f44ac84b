/*
 * Keeps the one shared instance of the general data and pairs each index with a case-file key and
 * the member holding its text.
 */
#include "DatosGenerales.h"

#include <memory>

namespace planvik {

namespace {
std::unique_ptr<DatosGenerales> instancia;
}

DatosGenerales* DatosGenerales::Instancia() {
    if (!instancia) instancia = std::make_unique<DatosGenerales>();
    return instancia.get();
}

// Pointers obtained earlier dangle after this; the next Instancia() builds a new object with the
// defaults.
void DatosGenerales::Liberar() { instancia.reset(); }

const char* DatosGenerales::Clave(int i) {
    static const char* kClaves[kNumeroCampos] = {
        "Dato1",     "tipoEdificio",    "nuevoOExistente",    "ZonaClimatica", "direccion",
        "padron",    "block",           "unidad",             "anoConstruccion", "nombreApellidosTec",
        "direccionTec", "telefonoTec", "eMailTec"};
    return kClaves[i];
}

// The table holds this object's own addresses, so it is rebuilt on each call. Its order must match
// Clave: 3 gives ZonaClimatica in both. The index is not checked and must be 0 to 12.
std::string& DatosGenerales::Campo(int i) {
    std::string* campos[kNumeroCampos] = {&Dato1,     &tipoEdificio,   &nuevoOExistente,    &ZonaClimatica, &direccion,
                                          &padron,    &block,          &unidad,             &anoConstruccion,
                                          &nombreApellidosTec, &direccionTec, &telefonoTec, &eMailTec};
    return *campos[i];
}

}  // namespace planvik
