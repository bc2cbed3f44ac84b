// The one way in for every file the engine writes, truncates or removes, and
// the record of one run's files: those it reads and those it has written.
//
// A run (a Corrida, which the run object holds) notes every file it reads as
// it takes the file's name (AnotarEntrada): the command line's, the
// library's, and those the deck names. Each is kept by its identity (device
// and inode, links followed), so that another spelling, a "..", a symbolic
// link and a hard link are the same file, with what it is and where its name
// came from. Every open for writing, rename and removal of the engine goes
// through Abrir, Renombrar and Borrar: a file that is one of the run's inputs
// is refused there, before it is touched (status 3, naming the output, the
// input and where the input came from). An input noted after the run has
// begun writing is held to the same rule against the files it has written.
// The files the run writes and reads back itself are not inputs.
//
// Cost: one stat of each file opened or removed (and one fstat of a file
// the open creates), two of a name renamed onto (before, and after to follow
// the file to its new name); a message is composed only when a file is
// refused.
// Without a run (a unit test that writes a file) nothing is compared: the
// functions open, rename and remove as the C library does.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace escritura {

// A file as a refusal names it: what it is ("el fichero de clima"), its
// path, and where the run took its name, as it follows the path
// (" (argumento 2 de la línea de órdenes)"); the last may be empty.
struct Nombrado {
    std::string que;
    std::string ruta;
    std::string origen;
    std::string Texto() const { return que + " " + ruta + origen; }
};

// What an output is called when the run has not named it (ComprobarSalida):
// the scratch files of the marker's folder, and the case folder's results.
inline constexpr const char* kTrabajo = "el fichero de trabajo";
inline constexpr const char* kResultados = "el fichero de resultados";
// What a file the deck names for the building to read is called.
inline constexpr const char* kDispersion = "el fichero de dispersi\xF3n";

// The files of one run. While it lives it is the process's run, which the
// functions below act on; its end gives the process back the run that was
// before it (none, in quarvel). A process that runs several runs (the fuzz
// driver) holds one per run, so that nothing of one run is taken for the
// next one's.
class Corrida {
public:
    Corrida();
    ~Corrida();
    Corrida(const Corrida&) = delete;
    Corrida& operator=(const Corrida&) = delete;

    struct Identidad {
        dev_t dispositivo = 0;
        ino_t nodo = 0;
        bool operator==(const Identidad& o) const { return dispositivo == o.dispositivo && nodo == o.nodo; }
    };
    struct Dispersion {
        size_t operator()(const Identidad& id) const {
            return static_cast<size_t>(id.nodo) * 31u + static_cast<size_t>(id.dispositivo);
        }
    };
    struct Escrito {
        std::string ruta;
        const char* que;
    };
    // An input as a refusal names it: `nombrado`, or what `nombrar` composes
    // when it is set.
    struct Entrada {
        Identidad id;
        Nombrado nombrado;
        std::function<Nombrado()> nombrar;
        Nombrado Nombre() const { return nombrar ? nombrar() : nombrado; }
    };

private:
    friend struct Acceso;
    std::vector<Entrada> entradas_;
    // The files the run has opened for writing, by identity: those it made
    // or wrote over, and reads back as its own.
    std::unordered_map<Identidad, Escrito, Dispersion> escritos_;
    // The outputs the run has named (the command line's).
    std::vector<Nombrado> salidas_;
    bool borrado_ = false;
    bool escrito_ = false;
    Corrida* anterior_ = nullptr;
};

// Notes a file the run reads, when it is a file that exists (one that does
// not is read by no one, and its reader says so). Fatal when the run has
// written it already.
void AnotarEntrada(const Nombrado& entrada);
// The same for a file whose name is composed only when it is new to the
// run, or refused (a file that many objects of the deck name).
void AnotarEntrada(const std::string& ruta, const std::function<Nombrado()>& nombrar);
// The same for a file whose name is composed only if a refusal shows it:
// `nombrar` is kept, with what it holds, while the run lives.
void AnotarEntradaSinNombre(const std::string& ruta, std::function<Nombrado()> nombrar);

// Names a file the run will write or remove, for a refusal, and refuses it
// now when it is one of the inputs noted so far: the run driver's check of
// the outputs the command line names, before anything is removed.
void ComprobarSalida(const Nombrado& salida);

// Opens a file for writing with the C library's mode ("w", "wb", "a", "a+",
// "w+"), after refusing it when it is one of the run's inputs; `que` says
// what it is for a refusal when the run has not named it (kTrabajo when
// null). Null, with errno set, when the open fails: the caller says why.
std::FILE* Abrir(const std::string& ruta, const char* modo, const char* que = nullptr);

// Removes a file (std::remove) after refusing it when it is one of the run's
// inputs; false, with errno set, when it cannot be removed.
bool Borrar(const std::string& ruta);

// Gives the file `de`, one the run has written, the name `a` (std::rename),
// after refusing `a` when it is one of the run's inputs; false, with errno
// set, when the system refuses.
bool Renombrar(const std::string& de, const std::string& a);

// A fatal error's removal of a result the run had begun (a path as the
// system names it): an input is never removed. Takes no memory, which may be
// what ran out.
void BorrarResultadoComenzado(const char* rutaSistema);

// Whether none of the files `ids` is a file of the folder `carpeta` (""
// is the folder the engine was started in), by identity: an entry of its
// listing under any name, or the file a link there leads to. False when the
// folder cannot be listed whole (it cannot be opened, or its listing fails
// before its end): a file the listing did not reach is not known to be
// outside it. Costs a listing of the folder and a stat of each of its
// entries.
bool FueraDeLaCarpeta(const std::string& carpeta, const std::vector<Corrida::Identidad>& ids);

// Whether the run has removed no file and written none (true without a run).
bool NadaBorradoNiEscrito();

// ". No se ha borrado ni escrito ningún fichero" (in Windows-1252) while the
// run has removed and written nothing; "" after.
std::string NotaNadaBorrado();

// What a fatal message of the run ends with: the note above when it is true
// and the message does not say it already; "" without a run.
std::string NotaFinal(const std::string& mensaje);

}  // namespace escritura
