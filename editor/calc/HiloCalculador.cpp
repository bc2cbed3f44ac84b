#include "HiloCalculador.h"

#include <QCoreApplication>
#include <QProcess>

#include <filesystem>
#include <system_error>

#include "GranBaseDeDatos.h"
#include "NombresDelCaso.h"
#include "Servicios.h"

namespace planvik {

namespace fs = std::filesystem;

std::string ArchivoClimaticoDelCaso(const std::string& localidad, const std::string& zonaClimatica,
                                    const GranBaseDeDatos& base, const std::string& departamento) {
    if (localidad == "PADR\xD3N RURAL") {
        const char fijada = ZonaDeDepartamento(departamento);
        return "ZONA_" + (fijada ? std::string(1, fijada) : zonaClimatica) + ".MET2";
    }
    return base.ArchivoClimatico(localidad, departamento).value_or("");
}

THiloCalculador::THiloCalculador(bool referencia, DatosCalculo datos, InformeEstado estado)
    : referencia_(referencia), datos_(std::move(datos)), estado_(std::move(estado)) {}

THiloCalculador::~THiloCalculador() { wait(); }

std::string THiloCalculador::RutaDeck() const {
    return datos_.carpetaProyectos + "Casos/" + datos_.nombreCaso + "/" + datos_.nombreCaso +
           (referencia_ ? nombres_caso::kReferencia : "") + nombres_caso::kDeck;
}

std::string THiloCalculador::RutaResultados() const {
    return datos_.carpetaProyectos + "Casos/" + datos_.nombreCaso + "/" + datos_.nombreCaso +
           (referencia_ ? nombres_caso::kReferencia : "") + nombres_caso::kResultados;
}

std::string THiloCalculador::RutaQuarvel() const { return datos_.carpetaEjecutable + "quarvel"; }

std::vector<std::string> THiloCalculador::Argumentos() const {
    const std::string caso = datos_.carpetaProyectos + "Casos/" + datos_.nombreCaso + "/";
    const std::string sufijo = referencia_ ? "OIM" : "OBJ";
    return {RutaDeck() + ",",
            datos_.carpetaEjecutable + "Libreria/Meteorologia/" + datos_.archivoClimatico + ",",
            "B4,",
            caso + "rr_" + sufijo + ".sal,",
            datos_.carpetaEjecutable + "Libreria/Ostrel/tablas(ccte).dat,",
            datos_.carpetaProyectos + "Temporales/" + sufijo + "/Exito_" + sufijo + ".txt",
            ",C\xE1lculo de demanda energ\xE9tica de edificios",
            ",C\xE1lculo de la demanda de calefacci\xF3n y refrigeraci\xF3n"};
}

void THiloCalculador::Estado(const std::string& texto) {
    if (!estado_) return;
    const InformeEstado estado = estado_;
    const int panel = Panel();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [estado, panel, texto] { estado(panel, texto); }, Qt::QueuedConnection);
}

void THiloCalculador::run() {
    Estado(referencia_ ? "Calculando edificio RIM" : "Calculando edificio");
    const std::string sufijo = referencia_ ? "OIM" : "OBJ";
    std::error_code ec;
    fs::remove(datos_.carpetaProyectos + "Temporales/" + sufijo + "/Exito_" + sufijo + ".txt", ec);
    // A results file of an earlier run would pass a failed run off as a success.
    fs::remove(RutaResultados(), ec);

    QProcess quarvel;
    // The paths go as the file system names them; the two titles at the end
    // are the program's own Windows-1252 text, given to the engine in UTF-8.
    QStringList argumentos;
    const std::vector<std::string> a = Argumentos();
    for (size_t i = 0; i < a.size(); ++i)
        argumentos << (i < kArgumentosConRuta ? QRuta(a[i]) : QString::fromStdString(Utf8DesdeCp1252(a[i])));
    quarvel.setProgram(QRuta(RutaQuarvel()));
    quarvel.setArguments(argumentos);
    quarvel.setStandardInputFile(QProcess::nullDevice());
    quarvel.setStandardOutputFile(QProcess::nullDevice());
    quarvel.start();
    bool terminado = false;
    if (!quarvel.waitForStarted(-1)) {
        mensajeError = "No se puede iniciar el motor de c\xE1lculo " + RutaEnTexto(RutaQuarvel());
    } else {
        terminado = quarvel.waitForFinished(-1);
        const std::string salida = Cp1252DesdeUtf8(quarvel.readAllStandardError().toStdString());
        if (!terminado || quarvel.exitStatus() != QProcess::NormalExit) {
            mensajeError = "El motor de c\xE1lculo termin\xF3 de forma anormal.";
        } else if (quarvel.exitCode() != 0) {
            mensajeError = "El motor de c\xE1lculo termin\xF3 con el c\xF3" "digo " + std::to_string(quarvel.exitCode()) + ".";
        }
        if (!mensajeError.empty() && !salida.empty()) mensajeError += "\n" + salida;
    }
    Estado("");
    fs::copy_file(RutaDeck(), RutaDeck() + nombres_caso::kGuardado, fs::copy_options::overwrite_existing, ec);
    if (!mensajeError.empty()) hayError = true;
    if (!fs::exists(RutaResultados(), ec)) {
        hayError = true;
        if (mensajeError.empty())
            mensajeError = "El motor de c\xE1lculo no ha escrito el archivo " + RutaEnTexto(RutaResultados());
    }
    // Each panel names its building: the two runs fail apart.
    if (hayError)
        Estado(referencia_ ? "Error en c\xE1lculo del edificio de referencia" : "Error en c\xE1lculo del edificio objeto");
}

}  // namespace planvik
