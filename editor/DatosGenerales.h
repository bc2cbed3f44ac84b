// The general data of the active case: thirteen Windows-1252 texts, those of
// the case file's DATOS-GENERALES object. One instance for the run of the
// editor, created with its defaults on first use.
#pragma once

#include <string>

namespace planvik {

class DatosGenerales {
public:
    static DatosGenerales* Instancia();
    static void Liberar();

    void PonerDato1(std::string v) { Dato1 = std::move(v); }
    void PonerTipoEdificio(std::string v) { tipoEdificio = std::move(v); }
    void PonerNuevoOExistente(std::string v) { nuevoOExistente = std::move(v); }
    void PonerZonaClimatica(std::string v) { ZonaClimatica = std::move(v); }
    void PonerDireccion(std::string v) { direccion = std::move(v); }
    void PonerPadron(std::string v) { padron = std::move(v); }
    void PonerBlock(std::string v) { block = std::move(v); }
    void PonerUnidad(std::string v) { unidad = std::move(v); }
    void PonerAnoConstruccion(std::string v) { anoConstruccion = std::move(v); }
    void PonerNombreApellidosTec(std::string v) { nombreApellidosTec = std::move(v); }
    void PonerDireccionTec(std::string v) { direccionTec = std::move(v); }
    void PonerTelefonoTec(std::string v) { telefonoTec = std::move(v); }
    void PonerEMailTec(std::string v) { eMailTec = std::move(v); }

    std::string Dato1 = "Valor por defecto";
    std::string tipoEdificio = "Unifamiliar";
    std::string nuevoOExistente = "Nueva";
    std::string ZonaClimatica = "-";
    std::string direccion = "-";
    std::string padron = "-";
    std::string block = "-";
    std::string unidad = "-";
    std::string anoConstruccion = "2010";
    std::string nombreApellidosTec = "nombre y apellidos t\xE9" "cnico";
    std::string direccionTec = "direcci\xF3n t\xE9" "cnico";
    std::string telefonoTec = "1234567";
    std::string eMailTec = "nombre@dominio.pais";

    // The thirteen keys of the case file, in order, and access by index.
    static constexpr int kNumeroCampos = 13;
    static const char* Clave(int i);
    std::string& Campo(int i);
    const std::string& Campo(int i) const { return const_cast<DatosGenerales*>(this)->Campo(i); }
    void PonerCampo(int i, std::string v) { Campo(i) = std::move(v); }
};

}  // namespace planvik
