// The two engine runs of a calculation, one worker thread each: the building
// as designed (<case>.inp) and the reference building (<case>_IM.inp). A
// runner starts Quarvel in the case folder (or, when only that carries every
// path, in the projects root or the program's folder) with an argument list (no shell), waits for
// it, keeps a copy of the deck and leaves a failure flag and the engine's
// message for the driver. Its status texts reach the main thread
// as queued calls.
#pragma once

#include <QThread>

#include <functional>
#include <string>
#include <vector>

namespace planvik {

class GranBaseDeDatos;

// What one run needs, fixed when it is created.
struct DatosCalculo {
    std::string carpetaEjecutable;  // ends with '/': Quarvel and Libreria/ lie here
    std::string carpetaProyectos;   // ends with '/'
    std::string nombreCaso;
    std::string archivoClimatico;   // weather file name, e.g. ZONA_C.MET2
};

// The weather file of a case: "ZONA_<zone>.MET2" for the rural register
// "PADRÓN RURAL", otherwise the locality's file of the library (empty, after
// the library's message, when the locality is unknown). A rural plot's zone
// is its department's when the department fixes one, whatever zone the case
// holds; the case's zone serves the other departments' rural plots only.
std::string ArchivoClimaticoDelCaso(const std::string& localidad, const std::string& zonaClimatica,
                                    const GranBaseDeDatos& base, const std::string& departamento = "");

// How a run reaches the engine. The engine reads its paths from one
// comma-separated text, so a path can hold neither ',' nor '#', and Qt hands
// the program and its arguments over as UTF-8. A path that cannot go as it
// is goes relative to the folder the engine is started in, which may be
// named in any bytes: the case folder, else the projects root (where the
// case folder lies through a link, ".." would leave it elsewhere), else the
// program's folder.
struct LlamadaAlMotor {
    std::string carpeta;                  // where the engine starts: the file system's own bytes
    std::string programa;                 // whole, or relative to `carpeta`
    std::vector<std::string> argumentos;  // as THiloCalculador::Argumentos(), the paths in the form that goes
    std::string error;  // Windows-1252: which folder no form can carry, and why; empty when the call can be made
};

// Status-bar sink: panel index and Windows-1252 text. Called on the main thread.
using InformeEstado = std::function<void(int panel, const std::string& texto)>;

class THiloCalculador : public QThread {
public:
    // referencia: false for the building as designed, true for the reference one.
    THiloCalculador(bool referencia, DatosCalculo datos, InformeEstado estado = nullptr);
    ~THiloCalculador() override;

    // The engine's arguments. Each field ends with its comma; the engine joins
    // its arguments without separators and splits them at the commas, so a
    // path with blanks survives, while one with a comma or '#' cannot be run.
    // The first kArgumentosConRuta hold paths, the file system's own bytes;
    // the rest are the run's titles, Windows-1252 text.
    static constexpr size_t kArgumentosConRuta = 6;
    std::vector<std::string> Argumentos() const;
    // The call as it is made, or why it cannot be made (checked before a
    // calculation writes anything).
    LlamadaAlMotor Llamada() const;
    std::string RutaDeck() const;
    std::string RutaResultados() const;
    std::string RutaQuarvel() const;
    int Panel() const { return referencia_ ? 1 : 0; }

    bool hayError = false;
    std::string mensajeError;  // why the run failed (Windows-1252), empty when it did not

protected:
    void run() override;

private:
    std::vector<std::string> Argumentos(const std::vector<std::string>& rutas) const;
    std::vector<std::string> Rutas() const;
    std::string CarpetaCaso() const;
    void Estado(const std::string& texto);
    bool referencia_;
    DatosCalculo datos_;
    InformeEstado estado_;
};

// The building as designed and the reference building.
class THiloCalculador_OBJ : public THiloCalculador {
public:
    THiloCalculador_OBJ(DatosCalculo d, InformeEstado e = nullptr) : THiloCalculador(false, std::move(d), std::move(e)) {}
};
class THiloCalculador_OIM : public THiloCalculador {
public:
    THiloCalculador_OIM(DatosCalculo d, InformeEstado e = nullptr) : THiloCalculador(true, std::move(d), std::move(e)) {}
};

}  // namespace planvik
