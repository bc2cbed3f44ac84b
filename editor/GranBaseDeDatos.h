// The editor's library data, read once from the library folder: the
// localities with their weather file and department (Meteorologia/
// Localidades.txt), the first library table (Datos1.txt) and the layer
// library (Datos2.txt). A missing file is fatal: the editor cannot run
// without its library.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LeerBDLEditor.h"
#include "ReglasEspacio.h"

namespace planvik {

// The comma splitter of the library's list files: a ',' ends a field and the
// blanks and tabs after it are skipped; the next character always starts the
// next field; a line feed or the end of the text ends the line. Blanks before
// a comma belong to the field. No limit on the line, the fields or their length.
std::vector<std::string> SepararCampos(const std::string& linea);

// The zone a department fixes for its rural plots ("PADRÓN RURAL"): 'A' for
// ARTIGAS and SALTO; 'B' for RIO NEGRO, SORIANO, FLORES, COLONIA, DURAZNO and
// FLORIDA; 'C' for MALDONADO, ROCHA and MONTEVIDEO; 0 for any other, whose
// rural plots have the zone the user types.
char ZonaDeDepartamento(const std::string& departamento);

// The climate zone of a place, by the one rule of the general-data page: a
// locality's zone is the sixth character of its weather file's name; a rural
// plot has its department's zone (ZonaDeDepartamento), or the zone the user
// types when the department fixes none.
struct ZonaDeLugar {
    bool conocido = false;  // a rural plot, or a locality of the library
    bool rural = false;
    bool escrita = false;   // typed by the user: a rural plot of a department without a zone of its own
    std::string zona;       // the zone the place fixes; empty when typed, unknown, or the file name is too short
};

class GranBaseDeDatos {
public:
    // Loads the library under carpetaLibreria (ending in '/'). A missing file
    // ends the program through ErrorFatal with its message.
    explicit GranBaseDeDatos(const std::string& carpetaLibreria);

    // The instance of the run, loaded from VP().CarpetaLibreria() on first use.
    static GranBaseDeDatos* Instancia();
    static void Liberar();

    // "nombresCiudades", "zonas" (departments) or "archivosClimaticos": the
    // destination becomes a copy of that list; another name leaves it as it is.
    void CopiarLista(const std::string& nombre, std::vector<std::string>& destino) const;

    // Index of the locality: the first entry of that name within the given
    // department, else (or with no department given) the first of that name.
    // Exact comparison. Empty when the name is not listed.
    std::optional<size_t> BuscarLocalidad(const std::string& localidad, const std::string& departamento = "") const;
    // Weather file name of the locality (looked up as BuscarLocalidad). When it
    // is not listed: message "No se encuentra el archivo climático de la
    // localidad" (caption "Error") and empty.
    std::optional<std::string> ArchivoClimatico(const std::string& localidad,
                                                const std::string& departamento = "") const;
    // The zone of the place that the department list and the locality list
    // show (department "Todas" or empty: none chosen).
    ZonaDeLugar ZonaDelLugar(const std::string& localidad, const std::string& departamento) const;

    // The material list and thickness list of the LAYER object `capa`, with
    // the insulation thickness for the transmittance u written in place of
    // "##ESPESORAISLAMIENTO##" when INCLUIR-AISLAMIENTO is exactly SI:
    // e = (1/u − SUMARESISTENCIAS) × 0.030 m, at least 0.001, three decimals.
    // False (with a message naming the layer) when the layer is missing or
    // incomplete, or when u is not positive.
    bool CapaConAislamiento(const std::string& capa, float u, std::string& material, std::string& espesor) const;
    // The highest U that rule reaches for the layer (its insulation at
    // 1 mm): 1 / (SUMARESISTENCIAS + 0.001 / 0.03). Empty for a layer that
    // is missing, not marked SI or without SUMARESISTENCIAS.
    std::optional<double> UMaxima(const std::string& capa) const;
    // Those of the decks' FACHADA, CUBIERTA and SUELO, in the grid's two
    // decimals, taken down: what the editor's rules hold a U to.
    const TransmitanciasAlcanzables& Alcanzables() const { return alcanzables_; }
    // Those of the instance of the run, or null before it is loaded.
    static const TransmitanciasAlcanzables* AlcanzablesCargadas();

    int numeroLocalidades = 0;
    std::vector<std::string> nombresCiudades;
    std::vector<std::string> archivosClimaticos;
    std::vector<std::string> zonas;  // department of each locality
    std::vector<std::vector<std::string>> tabla1;  // the nine columns of Datos1.txt

private:
    std::unique_ptr<LeerBDL> capas_;
    TransmitanciasAlcanzables alcanzables_;
};

}  // namespace planvik
