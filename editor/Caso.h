// The case file (".kvt"): a header box, the cadastral locality and the
// department chosen on the general-data page, the DATOS-GENERALES object and
// one MODULO object per space, CR LF line ends, reals in "%f" with '.'.
//
// This is the file layer of the new/open/save routines; the forms hand it the
// texts of their combos and take back what was read.
#pragma once

#include <string>
#include <vector>

#include "DatosGenerales.h"
#include "ModSupOr.h"

namespace planvik {

// The whole text of a case file.
std::string TextoCaso(const std::string& localidad, const std::string& departamento, const DatosGenerales& datos,
                      const std::vector<TModSupOr>& espacios);

// Writes the case file atomically: a temporary file in the same folder,
// renamed into place, so a failed save leaves the previous file whole. On
// failure: message "Error al guardar el archivo KVT <ruta>: <what failed>
// (<why>)." (caption "Error") and false; the caller keeps its case.
bool GuardarCaso(const std::string& ruta, const std::string& localidad, const std::string& departamento,
                 const DatosGenerales& datos, const std::vector<TModSupOr>& espacios);

// What a case file holds.
struct CasoLeido {
    std::string localidad;     // LOCALIDAD, quotes removed
    std::string departamento;  // ZONA-CLIMATICA (the department), quotes removed
    DatosGenerales datos;      // a missing key gives an empty text
    std::vector<TModSupOr> espacios;
};

// Reads a case file. When it does not exist or cannot be opened: message
// "Error al abrir el archivo KVT. Introduzca un nombre de un archivo
// existente" (caption "Error") and false. A file that is not a regular text
// file (a folder, a pipe, binary bytes), holds a character Windows-1252
// lacks, lacks the general-data block or holds no space (another program's
// text file), or holds a space that cannot be read (a damaged or refused value,
// two spaces of one name, no closing "..") is refused with one message that
// names the file, and the space and field when there is one: the case in the
// editor stays as it was. A file in UTF-8 is read as such. A file that holds
// values a case file may hold but a calculation cannot take (a window U of
// 0, 150 air changes an hour) opens with them kept as they are, after one
// warning (caption "Advertencia") that names the file and, for each value,
// the space, the field, the face and why. A quoted text ends at its next
// double quote on its line: a file in which more text follows that quote on
// the line opens with the text cut there, and the same one warning names, for
// each such text, its line, the space when there is one, the field and the
// text not read, as the file holds it. A text whose closing quote is missing
// ends at its line's end (its trailing blanks left out) and is named alike,
// with what was read; the next lines read as their own. Given `aviso`, that
// warning is left there (empty when there is none) for the caller to show
// once the case does open, rather than shown here.
bool AbrirCaso(const std::string& ruta, CasoLeido& caso, std::string* aviso = nullptr);

}  // namespace planvik
