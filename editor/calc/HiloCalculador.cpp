#include "HiloCalculador.h"

#include <QCoreApplication>
#include <QProcess>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "GranBaseDeDatos.h"
#include "NombresDelCaso.h"
#include "Servicios.h"

namespace planvik {

namespace fs = std::filesystem;

namespace {

std::string Absoluta(const std::string& ruta) {
    std::error_code ec;
    const fs::path a = fs::absolute(ruta, ec);
    return ec ? ruta : a.string();
}

// Why `ruta` cannot go to the engine as it is: its first name that is not
// UTF-8 or, in the engine's comma-separated list, holds ',' or '#'. Empty
// when it can.
std::string Impedimento(const std::string& ruta, bool enLaLista) {
    for (const fs::path& parte : fs::path(ruta)) {
        const std::string nombre = parte.string();
        if (!EsUtf8Valido(nombre)) return "el nombre \xAB" + RutaEnTexto(nombre) + "\xBB no est\xE1 en UTF-8";
        for (const char c : {',', '#'})
            if (enLaLista && nombre.find(c) != std::string::npos)
                return "el nombre \xAB" + RutaEnTexto(nombre) + "\xBB lleva \xAB" + std::string(1, c) + "\xBB";
    }
    return "";
}

// `ruta` (absolute) as it can go: whole, else relative to `carpeta`, where
// the names the two share do not appear; empty when neither form can.
std::string Forma(const std::string& ruta, const std::string& carpeta, bool enLaLista) {
    if (Impedimento(ruta, enLaLista).empty()) return ruta;
    fs::path base = fs::path(carpeta).lexically_normal();
    if (!base.has_filename()) base = base.parent_path();
    const fs::path relativa = fs::path(ruta).lexically_normal().lexically_relative(base);
    if (relativa.empty()) return "";
    std::string r = relativa.string();
    // "./": a blank that started the field would be dropped by the engine.
    if (r.compare(0, 2, "..") != 0) r = "./" + r;
    if (!Impedimento(r, enLaLista).empty()) return "";
    // ".." leaves a folder by where it really lies: through a linked folder
    // the relative path would name another file.
    std::error_code ec1, ec2;
    if (fs::weakly_canonical(base / relativa, ec1) != fs::weakly_canonical(ruta, ec2) || ec1 || ec2) return "";
    return r;
}

// Runs the engine and waits for it; why it failed, empty when it ended well.
std::string Ejecutar(const LlamadaAlMotor& llamada, const std::string& rutaQuarvel) {
    QProcess quarvel;
    // The paths go as the file system names them; the two titles at the end
    // are the program's own Windows-1252 text, given to the engine in UTF-8.
    QStringList argumentos;
    const std::vector<std::string>& a = llamada.argumentos;
    for (size_t i = 0; i < a.size(); ++i)
        argumentos << (i < THiloCalculador::kArgumentosConRuta ? QRuta(a[i])
                                                                : QString::fromStdString(Utf8DesdeCp1252(a[i])));
    quarvel.setProgram(QRuta(llamada.programa));
    quarvel.setArguments(argumentos);
    quarvel.setStandardInputFile(QProcess::nullDevice());
    quarvel.setStandardOutputFile(QProcess::nullDevice());
    // The folder goes by its own bytes, which Qt's working directory (a
    // QString) would not keep when they are not UTF-8.
    const std::string carpeta = llamada.carpeta;
    quarvel.setChildProcessModifier([carpeta] {
        if (::chdir(carpeta.c_str()) != 0) ::_exit(127);
    });
    quarvel.start();
    if (!quarvel.waitForStarted(-1)) return "No se puede iniciar el motor de c\xE1lculo " + RutaEnTexto(rutaQuarvel);
    const bool terminado = quarvel.waitForFinished(-1);
    std::string error;
    if (!terminado || quarvel.exitStatus() != QProcess::NormalExit)
        error = "El motor de c\xE1lculo termin\xF3 de forma anormal.";
    else if (quarvel.exitCode() != 0)
        error = "El motor de c\xE1lculo termin\xF3 con el c\xF3" "digo " + std::to_string(quarvel.exitCode()) + ".";
    const std::string salida = Cp1252DesdeUtf8(quarvel.readAllStandardError().toStdString());
    if (!error.empty() && !salida.empty()) error += "\n" + salida;
    return error;
}

}  // namespace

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

// The folder of the case's name is the open case's own: "Nuevo", "Guardar"
// and "Abrir" give a case its name only when its file is the case file
// beside that folder (the same file, links followed), or when that folder
// holds no other case's files and no other case file lies beside it, or
// after the user's yes, those files then gone; so a run never writes over
// another case's decks and results.
std::string THiloCalculador::CarpetaCaso() const {
    return datos_.carpetaProyectos + "Casos/" + datos_.nombreCaso + "/";
}

// Deck, weather file, titled results, tables file and marker, whole.
std::vector<std::string> THiloCalculador::Rutas() const {
    const std::string sufijo = referencia_ ? "OIM" : "OBJ";
    return {Absoluta(RutaDeck()),
            Absoluta(datos_.carpetaEjecutable + "Libreria/Meteorologia/" + datos_.archivoClimatico),
            Absoluta(CarpetaCaso() + (referencia_ ? nombres_caso::kSalidaReferencia : nombres_caso::kSalidaDisenado)),
            Absoluta(datos_.carpetaEjecutable + "Libreria/Ostrel/tablas(ccte).dat"),
            Absoluta(datos_.carpetaProyectos + "Temporales/" + sufijo + "/Exito_" + sufijo + ".txt")};
}

std::vector<std::string> THiloCalculador::Argumentos(const std::vector<std::string>& r) const {
    return {r[0] + ",", r[1] + ",", "B4,", r[2] + ",", r[3] + ",", r[4],
            ",C\xE1lculo de demanda energ\xE9tica de edificios",
            ",C\xE1lculo de la demanda de calefacci\xF3n y refrigeraci\xF3n"};
}

std::vector<std::string> THiloCalculador::Argumentos() const { return Argumentos(Rutas()); }

LlamadaAlMotor THiloCalculador::Llamada() const {
    const std::vector<std::string> rutas = Rutas();
    const std::string programa = Absoluta(RutaQuarvel());
    const std::string caso = Absoluta(CarpetaCaso()), ejecutable = Absoluta(datos_.carpetaEjecutable);
    // The projects root serves where the case folder lies through a link.
    for (const std::string& carpeta : {caso, Absoluta(datos_.carpetaProyectos), ejecutable}) {
        std::vector<std::string> formas;
        for (const std::string& r : rutas) formas.push_back(Forma(r, carpeta, true));
        const std::string p = Forma(programa, carpeta, false);
        if (p.empty() || std::any_of(formas.begin(), formas.end(), [](const std::string& f) { return f.empty(); }))
            continue;
        return {carpeta, p, Argumentos(formas), ""};
    }
    // Each folder carries a name that the other cannot avoid: the engine
    // would have to be started in both.
    std::string porque;
    for (const auto& [que, carpeta] : {std::pair<const char*, std::string>{"la carpeta del caso ", caso},
                                       std::pair<const char*, std::string>{"la carpeta del programa ", ejecutable}}) {
        const std::string impedimento = Impedimento(carpeta, true);
        if (impedimento.empty()) continue;
        porque += std::string(porque.empty() ? "" : " y ") + que + RutaEnTexto(carpeta) + " (" + impedimento + ")";
    }
    LlamadaAlMotor llamada;
    llamada.error = "No se puede calcular: Quarvel recibe las rutas de sus archivos en UTF-8 y en una lista separada "
                    "por comas, donde una ruta no puede llevar \xAB,\xBB ni \xAB#\xBB, y " +
                    porque +
                    " no se pueden nombrar ni enteras ni una desde la otra. Cambie el nombre de una de ellas, o indique "
                    "otra carpeta de proyectos en HALVORA_ROOT.";
    return llamada;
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
    fs::remove(CarpetaCaso() + nombres_caso::kPrefijoResumen + datos_.nombreCaso +
                   (referencia_ ? nombres_caso::kReferencia : "") + nombres_caso::kResumen,
               ec);

    const LlamadaAlMotor llamada = Llamada();
    if (!llamada.error.empty())
        mensajeError = llamada.error;
    else if (!fs::is_directory(llamada.carpeta, ec))
        mensajeError = "No se puede iniciar el motor de c\xE1lculo en la carpeta " + RutaEnTexto(llamada.carpeta) +
                       ": " + DescripcionDeError(ec ? ec.value() : ENOTDIR);
    else
        mensajeError = Ejecutar(llamada, RutaQuarvel());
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
