// The compliance report of a case as a PDF file: identification of the
// dwelling, its type, the technician, the annual demands of the building as
// designed against the reference building with their verdicts, the annual
// chart, the declaration for signature, and the annex with photograph, floor
// plan and the envelope tables of both buildings. A4 pages, 12-point lines,
// 2.54 cm margins, the logo in every header and the version in every footer.
#pragma once

#include <string>
#include <vector>

#include "ModSupOr.h"
#include "Resultados.h"

namespace planvik {

class DatosGenerales;

struct DatosInforme {
    std::string departamento;
    std::string localidad;
    std::string archivoClimatico;  // weather file of the runs, e.g. ZONA_C.MET2
    const DatosGenerales* datosGenerales = nullptr;
    const std::vector<TModSupOr>* espacios = nullptr;
    Demandas objeto;
    Demandas referencia;
    std::string version;
    std::string rutaLogo;      // JPEG, placed at scale 0.2
    std::string rutaGrafico;   // JPEG of the annual chart, placed at scale 0.3 (left out when missing)
    std::string carpetaCaso;   // ends with '/': kFoto and kPlano are looked for here
};

// One text line as laid out: page (from 1), line number, font and text.
struct LineaInforme {
    int pagina;
    int linea;
    std::string fuente;
    float tamano;
    std::string texto;
};

// One picture as drawn: page (from 1), its file, and its rectangle in points
// from the page's lower-left corner.
struct ImagenInforme {
    int pagina;
    std::string ruta;
    float x, y, ancho, alto;
};

// Lays out and writes the report to `ruta`. False with the reason when the
// file cannot be written. `lineas`, when given, receives every text line in
// the order written (the footer's version excepted); `imagenes` every picture.
// The chart, the photograph and the plan are each drawn inside the place kept
// for it, keeping their proportions, whatever their size in pixels.
bool EscribirInforme(const std::string& ruta, const DatosInforme& datos, std::string& error,
                     std::vector<LineaInforme>* lineas = nullptr, std::vector<ImagenInforme>* imagenes = nullptr);

// Whether the file is a JPEG picture that the report can draw: whole, from
// its start to its end-of-image marker, and the PDF library's reader takes
// it, with a size. The report leaves out any other file in the place of a
// picture. Of a JPEG cut short, `motivo` (when given) receives why.
bool JpegParaElInforme(const std::string& ruta, std::string* motivo = nullptr);

// The rows of one envelope table for every face of every space: tabla 1 and 3
// opaque (designed / reference), 2 and 4 glazing. Faces that give no row in
// that table give an empty text, so that the caller can make its page-full
// test after every face. An orientation longer than its column goes on
// under it, on further lines of the row separated by '\n' that hold nothing
// else, so that the numbers of the first line stay under their headings.
std::vector<std::string> FilasEnvolvente(const std::vector<TModSupOr>& espacios, int tabla, char separador = '.');

// A text cut into lines of at most `ancho` characters, at blanks where it
// can be (a word longer than a line is cut where the line ends); every line
// after the first starts with `sangria` blanks, so that a value wrapped
// after its label goes on under its own first character. A text that fits
// is one line as it stands.
std::vector<std::string> PartirTexto(const std::string& texto, size_t ancho, size_t sangria = 0);

}  // namespace planvik
