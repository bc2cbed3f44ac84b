// Whose a case file and a case's folder are, and what the user is asked
// before a case takes a folder that holds another case's files: the case
// file that a name chosen in the save dialog gives, the folder of a case's
// name in Casos/ judged where it leads, and the questions on that folder for
// "Nuevo", "Guardar" and "Abrir".
#pragma once

#include <string>
#include <vector>

#include "ArchivosDelCaso.h"

namespace planvik {

// The file of a case: the chosen name upper-cased like the case name, with
// ".KVT" when it has no extension; where no file has that name, the one file
// of that folder whose name differs only in letter case is taken as that
// same file (two or more such files are none of them). So a case keeps one
// file on a file system that tells letter cases apart. A name chosen inside
// the folder of a case in `carpetaCasos` is taken beside that folder, in
// `carpetaCasos`, where "Abrir" lists the cases: a case file is never
// written among a case's results. That folder is, by identity, where the
// way of a name of `carpetaCasos` leads (CarpetaDelCaso's way), the case of
// that way being the one saved or having its case file there; however the
// folder chosen is written.
std::string ArchivoDeCaso(const std::string& elegido, const std::string& carpetaCasos);
// The folder of the case `caso` in Casos/ (Casos/<CASE>/), judged where it
// leads, by identity (device and inode), never by how a link spells its
// target. Its way is followed one link at a time while each step is an
// entry of Casos/ (a target written `X/.`, `./X`, `../Casos/X`, whole or
// through a link to Casos/ names the entry X as `X` does) or a folder of
// Casos/ reached another way; the folder is the last case's on that way
// (the name's own where no other name on it is a case), whose case file is
// the one of its name in Casos/. A step that leaves Casos/ ends the way, the
// folder then where that link leads: a case's folder kept elsewhere stays
// its own, and is also every other case's whose own link leaves Casos/ for
// it. A loop of links leads to no folder, and a link to nothing ends the
// way. Whose files it holds is decided so, whatever the names of the files.
// ArchivoDeCaso judges a folder chosen in the save dialog by the same ways.
struct CarpetaDeUnCaso {
    std::string escrita;  // Casos/<CASE>/
    std::string destino;  // where it leads, ending with '/': `escrita` unless a link leads to another folder
    std::string caso;     // whose folder that is: <CASE>, or the name of Casos/ where the links lead
    std::string archivo;  // that case's file in Casos/ (ArchivoDeCaso's rule of letters); it may not exist
    std::vector<std::string> otros;  // the other names of Casos/ whose folder it is too (outside Casos/ only), in byte order
    // Whose each file there is, by one rule for "Abrir", "Nuevo", "Guardar"
    // and "Guardar como" alike. A file named after a name that leads there
    // (`caso`, each of `otros`, the name taking the folder) is that name's;
    // the engines' files of a fixed name (Ventilacion.res, rr_OBJ.sal) and
    // the pictures bear no case's name even where a name would give them
    // (a case named Ventilacion). Those go with the case whose own case
    // file is beside the folder (Dueno), and with none where that cannot
    // be told: they stay.
    struct Reparto {
        std::string dueno;                 // whose the files named after no case are; empty: nobody's known
        std::vector<std::string> quienes;  // the cases whose files go, in the question's order
        std::vector<std::string> seVan;    // those files, by name, each once, in byte order
        std::vector<std::vector<std::string>> deCadaUno;  // the files of each of `quienes`, in byte order
        std::vector<std::string> quedan;   // the files named after no case that stay, in byte order
        std::vector<std::string> nombres;  // every name `seVan` is drawn from: what "Sí" removes, a
                                           // folder under one of them told as staying
    };
    // Whose the files named after no case are when `toma` takes the folder
    // ("Nuevo", "Guardar" of another case, a file other than the folder's
    // case file opened): the case of `caso` and `otros`, other than `toma`,
    // whose case file is in Casos/ (the first, `caso` before `otros`, where
    // two are); where none is, `toma` when the folder is its name's alone
    // (`caso`, no `otros`); otherwise nobody's. A case file written under
    // `toma` meanwhile changes nothing of it.
    std::string Dueno(const std::string& toma) const;
    // What `toma` takes from the folder, `dueno` the case whose files named
    // after no case they are. The files named after each name other than
    // the dueno go, and the dueno's (named after it, and those named after
    // no case) go too unless `seQuedanLosDelDueno`: the case whose own file
    // is opened, or the open case saved in its own folder, keeps its files.
    // Files named after no case that stay are in `quedan`, for the question
    // to name them as kept.
    Reparto Repartir(const std::string& toma, const std::string& dueno, bool seQuedanLosDelDueno) const;
    // The same for "Nuevo", "Guardar" and a file other than the folder's
    // case file opened, under `toma`, by Dueno: the open case's files, its
    // pictures among them, go as its where it is the dueno. Only
    // `guardado`, the open case saved under `toma` when the folder is its
    // own, keeps its files there: then only other names' files go.
    Reparto LoQueToma(const std::string& toma, const std::string& guardado = "") const;
    // When `caso` takes the folder as its own (its case file opened): the
    // names of `otros` with files named after them there, and in `archivos`
    // those files, by name, each once, in byte order. The pictures and side
    // files, named after no case, are never among them, calculated or not:
    // they go with `caso`. Nor is anything named after `caso`.
    std::vector<std::string> DeOtrosQueSuCaso(std::vector<std::string>& archivos) const;
};
// A name of Casos/ is a case when its case file is in Casos/ (ArchivoDeCaso's
// rule of letters) or a file named after it is in the folder: a name with
// neither owns nothing, and is never among `otros`.
CarpetaDeUnCaso CarpetaDelCaso(const std::string& caso);

// Where the folder `carpeta` leads when it is a link to a place that does
// not exist (a disk not mounted, a folder moved away): the end of its links,
// each followed from the folder that holds it. Empty when it is no such link.
std::string LugarQueNoExiste(const std::string& carpeta);
// The words that tell it of the folder of the case `caso` in Casos/: «la
// carpeta del caso <folder> lleva a <place>, un lugar que no existe (...)».
// Empty when that folder is no such link. Whose files lie there cannot be
// known: no case takes it but its own, and nothing is written there.
std::string CarpetaQueNoExiste(const std::string& caso);
// What the case whose file is asked for, or opened, does with the files of a
// case that the folder of its name holds (Casos/<CASE>/): a new case removes
// them; a case saved under another name, or opened from a file that is not
// the case file beside that folder, takes the folder over (where it leads),
// those files removed and its own pictures and results put in their place.
enum class CasoPedido { Nuevo, Guardado, Abierto };

// The name of a file as the file system reads a path: after its last '/'.
std::string NombreDeArchivo(const std::string& ruta);

// Whether the case file `ruta` is the case file beside the folder of its
// name, where that folder leads (the same file, links followed): only then
// is that folder its own. A file whose name maps to the folder (another
// letter case, another extension, a copy kept elsewhere, a name whose folder
// leads to another case's) is another case's file. Nor is the folder its
// own while it holds files named after another name that leads there too.
bool EsElArchivoDeSuCarpeta(const std::string& ruta);

// Whether `ruta` is the case file of the folder of its name: that name's
// file in Casos/ (the same file, links followed), the name the folder's case
// where it leads. Other names that lead there may still keep files in it.
bool EsElArchivoDelCaso(const std::string& ruta);

// When `ruta` is the case file of the folder of its name (EsElArchivoDelCaso)
// and other names that lead there keep files named after them in it: the
// question that names the folder, those cases and then each of those
// files, which the files `archivos` (whole paths) are, and that no other
// goes. Where nothing named after the case is there, the pictures and side
// files there are named as staying, the case's. Empty, and no files,
// otherwise. Opening it after the user's yes removes exactly those files.
std::string PreguntaPorLosArchivosDeOtros(const std::string& ruta, std::vector<std::string>& archivos);

// What the case file `ruta`, a case `para`, would take from another case in
// the folder of its name, judged where that folder leads: empty when nothing
// (that folder holds no files of a case and no other case file lies beside
// it, or it is the open case's own and the case is saved under a name that
// leads to it); otherwise what the user is told of that folder, whose files
// it holds and the case file beside it, and in `pregunta` the question that
// ends it.
std::string LoQueSeCedeDeLaCarpeta(const std::string& ruta, CasoPedido para, std::string* pregunta = nullptr);

// Whether the case `para` may take what LoQueSeCedeDeLaCarpeta tells of the
// folder of `ruta`'s name: yes when it tells nothing; otherwise the user is
// asked.
bool CederLaCarpeta(const std::string& ruta, CasoPedido para);

// The file that "Nuevo" or "Guardar" would write over, named where it is not
// the case's own: for "Guardar", when it is not the file the case was
// opened from or last written to (naming both; nothing while the case has
// no file); for "Nuevo", always, as a new case has none.
std::string ArchivoReemplazado(const std::string& ruta, CasoPedido para);

}  // namespace planvik
