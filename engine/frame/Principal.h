// Quarvel's run object: the nine command-line arguments and the run driver
// that creates, runs and deletes every run-wide object.
#pragma once

#include <array>
#include <string>

#include "Escritura.h"

class Directorios;

using Argumentos = std::array<std::string, 9>;

// Marker path used when the command line gives five tokens or fewer.
extern const char* const kMarcadorPorDefecto;
// How to call the engine, shown when the call is not one it can run.
extern const char* const kUso;

// Joins the program's arguments (without the program name) with no separator.
std::string UnirArgumentos(int argc, const char* const* argv);
// Splits the argument text after its last '#' at every ',' and fills the nine
// argument slots by the token count.
Argumentos SepararArgumentos(const std::string& texto);
// The place, in the line as typed (`texto`), of the field that fills
// argument `i`, as a message names it: the outside results are the seventh
// field of a line of seven, the ninth of one of nine. Without the text, the
// argument's own place (i + 1).
size_t CampoDeLaLinea(size_t i, const std::string& texto);
// Fatal, naming the position, when the deck, weather, results or tables
// argument is empty. Given the argument text, the message also shows what
// was dropped before its last '#', where a '#' inside a path cuts it, or
// else the fields as read where a comma inside a path can have left the
// field empty, and says that nothing was deleted while nothing was; a deck
// that does not exist after a dropped part is told with that part.
void ComprobarArgumentos(const Argumentos& args, const std::string& texto = "");
// Fatal when the deck, weather, tables or external results field names a
// file that cannot be read, or the library beside the tables has no
// defaults or catalogue that can be, in the order the run driver reads them.
// The message names the file, the argument it was taken as (or looked for
// beside) and the fields that do not end as their places ask (".inp",
// ".sal", ".dat"). Given the argument text, it blames a comma inside a path
// where joining the fields at a comma gives a line whose fields all fit
// and, while every field fits as read, that reads that argument otherwise:
// then the line as typed fits as well, and the comma is told as a
// possibility ("si una ruta lleva una coma, ..."). It shows the fields as
// read where it tells of a comma or names a field that does not fit. It
// says whether anything was deleted. A file that can be read costs an open
// and an fstat.
void ComprobarEntradas(const Argumentos& args, const std::string& texto);
// The same for the file of argument `i` alone, when the field has text.
void ComprobarEntrada(const Argumentos& args, size_t i, const std::string& texto);
// ComprobarEntradas, on a line whose deck, results or tables field does
// not end as its place asks: a comma may have moved its fields.
void ComprobarCamposQueNoEncajan(const Argumentos& args, const std::string& texto);
// The part of the argument text that is ignored: everything up to and with
// its last '#'; empty when the text has no '#' or starts with its only one.
std::string ParteIgnorada(const std::string& texto);
// The part that is read: the comma-separated fields after the last '#'.
std::string ListaDeCampos(const std::string& texto);
// A path of the argument text that a ',' or a '#' broke, and that character:
// the file system holds a name with the character made of the text on both
// sides of it (a folder "Casa,2" for "/p/Casa,2/casa.inp" read as "/p/Casa"
// and "2/casa.inp"). The path is empty when none is found.
struct RutaPartida {
    std::string ruta;
    char separador = 0;
};
RutaPartida BuscarRutaPartida(const std::string& texto);
// Fatal, naming the path whole and its character, when one was found.
void ComprobarRutaPartida(const RutaPartida& partida, const std::string& texto);
// Whether the fields are surely the ones the user meant, so that the
// results of an earlier run can go before anything else is checked: nothing
// before the last '#' but the '#' itself; the deck, results and tables
// fields end as their places ask (".inp", ".sal", ".dat"); every deck,
// weather, results, tables and external results field given names a file
// that exists or lies in a folder that does; and no empty required field is
// one that a comma inside a path can have left. Otherwise the fields are
// trusted only once every file the run reads before it writes a result (the
// inputs they name, the library, the library files the building names) is
// found.
bool CamposSeguros(const Argumentos& args, const std::string& texto);
// Fatal when the text after its last '#' has more comma-separated fields than
// the nine that the engine reads: the fields beyond would be dropped, and a
// comma inside a path shifts every field after it. The message shows the
// fields as read.
void ComprobarNumeroDeCampos(const std::string& texto);
// Notes the files the command line names for the run to read (the deck,
// the weather, the tables, the outside results) and the library's beside the
// tables (the defaults, the catalogue, the glazing library and the default
// dispersion file) as the run's inputs (escritura::AnotarEntrada), then
// refuses, before anything is written or removed, an output the command
// line names that is one of the inputs noted so far, by file identity
// (escritura::ComprobarSalida): the titled results, "<case>.res" and its
// temporary name, "Ventilacion.res", "ResumenRCC_<case>.bin" and the element
// table. The message names both files and where the input came from, and
// says whether anything was deleted; a file of the command line is named by
// its field's place in the line as typed (`texto`, CampoDeLaLinea). A few
// stat calls; a message is built only when a file is refused. Every other
// file the run writes or removes (the scratch files, the case folder's
// other results) is compared where it is opened or removed
// (escritura::Abrir, Borrar). The run driver calls it when it starts and
// again once it has noted the files the deck names.
void ComprobarQueNoSeEscribeUnaEntrada(const Argumentos& args, const std::string& texto);
// Deletes the results file (and its temporary name) and the binary zone
// summary of an earlier run of the deck that the arguments name, each once
// its path is known (the summary needs the deck, the results file also the
// results argument). Called as soon as the fields are known to be the
// user's, so that no earlier results outlive a run that fails.
void BorrarResultadosAnteriores(const Argumentos& args);
// Whether no earlier result that BorrarResultadosAnteriores would delete is
// one of the files of the library folder (the tables' folder), by identity:
// under its own name there, or another's, or reached through a link there.
// The deck names its dispersion files in that folder, and which ones is
// known only once it is read: until then none of those files may be
// deleted. False when the folder cannot be listed whole (it cannot be
// opened, or its listing fails partway). Costs a stat of each earlier
// result and, when one exists, a listing of the folder and a stat of each
// of its entries (escritura::FueraDeLaCarpeta).
bool AnterioresFueraDeLaBiblioteca(const Argumentos& args);

// Deletes every run-wide object that a run has created, in the driver's
// order (the element table and the building first, which read the rest),
// and releases the folder registry: the end of a run, and what a process
// that runs another after one that a fatal error ended frees first.
void LiberarObjetosDeLaCorrida();

class TPrincipal {
public:
    // `texto`: the argument text the fields were read from, when there is
    // one; a file that cannot be read is refused with the fields as read
    // where a comma inside a path can explain it.
    explicit TPrincipal(const Argumentos& args, std::string texto = "");
    // On a line sure of its fields, before anything is read: compares the
    // outputs the command line names with its inputs
    // (ComprobarQueNoSeEscribeUnaEntrada) and deletes the earlier results
    // (BorrarResultadosAnteriores). The run driver compares them again, as
    // on every line, when it starts and once it has noted the files the
    // deck names.
    void BorrarAnterioresAntesDeLeer(const Argumentos& args);
    void Ejecutar(const Argumentos& args);
    const Argumentos& Args() const { return args_; }

private:
    // The run's record of the files it reads, writes and removes: one per
    // run object, so that a process running several (the fuzz driver) keeps
    // nothing of one run for the next, not even whether it deleted a file.
    escritura::Corrida corrida_;
    Argumentos args_;
    std::string texto_;
    Directorios* directorios_ = nullptr;
};
