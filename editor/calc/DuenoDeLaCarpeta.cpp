#include "DuenoDeLaCarpeta.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "ArchivosDelCaso.h"
#include "Dialogos.h"
#include "NombresDelCaso.h"
#include "Servicios.h"
#include "Sesion.h"

namespace planvik {

std::string NombreDeArchivo(const std::string& ruta) {
    const size_t barra = ruta.rfind('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

namespace {

// The most links followed from a folder of Casos/ to another (the system's
// own bound on a path's links is 40).
constexpr int kPasosDeEnlaces = 40;

// The files of `carpeta` (which ends with '/', or is empty) whose names are
// `nombre` in any case of letters, each file once: names that lead to one
// file (links followed) count as one, the first of them in byte order. In
// byte order, so that no answer depends on the order of a listing.
std::vector<std::string> ArchivosDeNombre(const std::string& carpeta, const std::string& nombre) {
    std::vector<std::string> nombres;
    std::error_code ec;
    for (std::filesystem::directory_iterator i(carpeta.empty() ? "." : carpeta, ec), fin; !ec && i != fin;
         i.increment(ec)) {
        std::error_code ecArchivo;
        const std::string otro = i->path().filename().string();
        if (Mayusculas(otro) == Mayusculas(nombre) && i->is_regular_file(ecArchivo)) nombres.push_back(otro);
    }
    std::sort(nombres.begin(), nombres.end());
    std::vector<std::string> archivos;
    for (const std::string& otro : nombres) {
        const std::string ruta = carpeta + otro;
        if (std::none_of(archivos.begin(), archivos.end(), [&ruta](const std::string& a) {
                std::error_code e;
                return std::filesystem::equivalent(a, ruta, e) && !e;
            }))
            archivos.push_back(ruta);
    }
    return archivos;
}

// The file `nombre` of `carpeta` (which ends with '/', or is empty): there as
// written or, when it is not, the one file there whose name differs from it
// only in letter case. Where two or more files differ so, none of them is
// it, whichever a listing gives first: the name as written, which does not
// exist.
std::string MismoArchivo(const std::string& carpeta, const std::string& nombre) {
    std::error_code ec;
    if (std::filesystem::exists(carpeta + nombre, ec)) return carpeta + nombre;
    const std::vector<std::string> otros = ArchivosDeNombre(carpeta, nombre);
    return otros.size() == 1 ? otros.front() : carpeta + nombre;
}

// Whether `a` and `b` name one file (one device and inode, links followed);
// false when either is missing.
bool ElMismoArchivo(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Whether `carpeta` is the folder of a case in `carpetaCasos`: a folder right
// inside it, named after `caso` or after a case whose file (in any case of
// letters) lies beside it. The folder is taken as written and where it
// leads: a link elsewhere to a case's folder is that folder, and so is a
// link in `carpetaCasos` itself.
bool EsCarpetaDeUnCaso(const std::string& carpeta, const std::string& caso, const std::string& carpetaCasos) {
    namespace fs = std::filesystem;
    if (carpeta.empty() || carpetaCasos.empty()) return false;
    fs::path dentro = fs::path(carpeta).lexically_normal();
    if (dentro.filename().empty()) dentro = dentro.parent_path();
    std::error_code ec;
    if (!fs::is_directory(dentro, ec)) return false;
    std::string casos = carpetaCasos;
    if (casos.back() != '/') casos += '/';
    const fs::path destino = fs::canonical(dentro, ec);
    for (const fs::path& nombrada : {dentro, destino}) {
        const std::string nombre = nombrada.filename().string();
        if (nombre.empty() || !ElMismoArchivo(dentro.string(), casos + nombre)) continue;
        if (Mayusculas(nombre) == caso || !ArchivosDeNombre(casos, nombre + nombres_caso::kCaso).empty()) return true;
    }
    return false;
}


}  // namespace

CarpetaDeUnCaso CarpetaDelCaso(const std::string& caso) {
    namespace fs = std::filesystem;
    const std::string casos = VP().CarpetaCasos();
    CarpetaDeUnCaso c;
    c.escrita = c.destino = casos + caso + "/";
    c.caso = caso;
    // Casos/<CASE> followed one link at a time while each step is a folder
    // of Casos/: the folder is the last one's on that way. A step out of
    // Casos/ ends it, so that a case's folder kept elsewhere, or under
    // another name, stays that case's, and only a name of Casos/ names a
    // case. A loop of links ends where its next step is no folder.
    for (int paso = 0; paso < kPasosDeEnlaces; ++paso) {
        std::error_code ec;
        const fs::path enlace = casos + c.caso;
        if (!fs::is_symlink(enlace, ec)) break;
        std::string lleva = fs::read_symlink(enlace, ec).string();
        while (lleva.size() > 1 && lleva.back() == '/') lleva.pop_back();
        if (ec || lleva.empty()) break;
        const fs::path siguiente = fs::path(lleva).is_absolute() ? fs::path(lleva) : fs::path(casos) / lleva;
        const std::string nombre = siguiente.filename().string();
        if (nombre.empty() || nombre == "." || nombre == ".." ||
            !ElMismoArchivo(siguiente.parent_path().string(), casos) || !fs::is_directory(siguiente, ec))
            break;
        c.caso = nombre;
    }
    std::error_code ec;
    if (fs::is_symlink(casos + c.caso, ec)) {
        // The way left Casos/ there: the folder is where that link leads.
        const fs::path real = fs::canonical(casos + c.caso, ec);
        if (!ec && fs::is_directory(real, ec)) c.destino = real.string() + "/";
    } else if (c.caso != caso) {
        c.destino = casos + c.caso + "/";
    }
    c.archivo = MismoArchivo(casos, c.caso + nombres_caso::kCaso);
    return c;
}

std::vector<std::string> CarpetaDeUnCaso::ArchivosDeUnCaso(const std::string& pedido) const {
    std::vector<std::string> nombres = ArchivosEnLaCarpetaDelCaso(pedido);
    if (caso != pedido)
        for (const std::string& nombre : ArchivosEnLaCarpetaDelCaso(caso))
            if (std::find(nombres.begin(), nombres.end(), nombre) == nombres.end()) nombres.push_back(nombre);
    return nombres;
}

bool CarpetaDeUnCaso::GuardaArchivos(const std::string& pedido) const {
    return HayArchivos(destino, ArchivosDeUnCaso(pedido));
}

std::vector<ArchivoQueQueda> CarpetaDeUnCaso::QuitarArchivos(const std::string& pedido) const {
    return planvik::QuitarArchivos(destino, ArchivosDeUnCaso(pedido));
}

bool EsElArchivoDeSuCarpeta(const std::string& ruta) {
    return ElMismoArchivo(ruta, CarpetaDelCaso(NombreDeCaso(ruta)).archivo);
}

namespace {

// What a case, asked for as `para`, takes from the folder of its name: the
// files of a case that it holds, and the case file beside it that would show
// this case's pictures as its own.
enum class Cedido {
    Archivos,            // it holds a case's files, and no other case file than the one chosen lies beside it
    ArchivosLejos,       // the same, and the file opened lies in another folder than a case file beside it
    ArchivosYSuArchivo,  // it holds a case's files, and its case file is another than the one chosen
    SuArchivo,           // it holds none, and its case file is another than the one chosen
};

// The questions on the folder of a case's name, whole: the words before
// their last question, then that question. {carpeta} is the folder, and the
// folder of the case's name that leads to it when that is another; {caso}
// the case whose files it holds; {archivo} the file chosen or opened;
// {suyo} the case file beside the folder; {deOtro} why the files of a case
// of the same name may be another case's.
struct PreguntaDeLaCarpeta {
    CasoPedido para;
    Cedido que;
    const char* texto;
    const char* pregunta;
};
constexpr PreguntaDeLaCarpeta kPreguntasDeLaCarpeta[] = {
    {CasoPedido::Nuevo, Cedido::Archivos,
     "La carpeta {carpeta} guarda archivos del caso {caso}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El caso nuevo los quita de la carpeta.",
     "\xBF" "Desea quitarlos?"},
    {CasoPedido::Nuevo, Cedido::ArchivosYSuArchivo,
     "La carpeta {carpeta} guarda archivos del caso {caso}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El archivo {archivo} no es {suyo}, el archivo de caso de esa carpeta. El caso "
     "nuevo los quita de la carpeta; al abrir {suyo}, su p\xE1gina y su informe mostrar\xE1n como suyas las "
     "im\xE1genes del caso nuevo.",
     "\xBF" "Desea quitarlos?"},
    {CasoPedido::Nuevo, Cedido::SuArchivo,
     "El archivo {archivo} no es {suyo}, el archivo de caso de la carpeta {carpeta}. Si crea el caso nuevo, la "
     "carpeta pasa a ser suya: guardar\xE1 sus im\xE1genes, su c\xE1lculo y su informe; al abrir {suyo}, su p\xE1gina "
     "y su informe mostrar\xE1n como suyas las im\xE1genes del caso nuevo.",
     "\xBF" "Desea crearlo?"},
    {CasoPedido::Guardado, Cedido::Archivos,
     "La carpeta {carpeta} guarda archivos del caso {caso}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. Si guarda este caso con ese nombre, la carpeta pasa a ser suya: esos archivos se "
     "quitan de ella, y sus im\xE1genes, su c\xE1lculo y su informe los reemplazar\xE1n.",
     "\xBF" "Desea guardarlo?"},
    {CasoPedido::Guardado, Cedido::ArchivosYSuArchivo,
     "La carpeta {carpeta} guarda archivos del caso {caso}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El archivo {archivo} no es {suyo}, el archivo de caso de esa carpeta. Si guarda "
     "este caso con ese nombre, la carpeta pasa a ser suya: esos archivos se quitan de ella, y sus im\xE1genes, su "
     "c\xE1lculo y su informe los reemplazar\xE1n; al abrir {suyo}, su p\xE1gina y su informe mostrar\xE1n como suyas "
     "las im\xE1genes de este caso.",
     "\xBF" "Desea guardarlo?"},
    {CasoPedido::Guardado, Cedido::SuArchivo,
     "El archivo {archivo} no es {suyo}, el archivo de caso de la carpeta {carpeta}. Si guarda este caso con ese "
     "nombre, la carpeta pasa a ser suya: guardar\xE1 sus im\xE1genes, su c\xE1lculo y su informe; al abrir {suyo}, "
     "su p\xE1gina y su informe mostrar\xE1n como suyas las im\xE1genes de este caso.",
     "\xBF" "Desea guardarlo?"},
    {CasoPedido::Abierto, Cedido::Archivos,
     "La carpeta {carpeta} guarda archivos del caso {caso}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El archivo {archivo} no es el archivo de caso de esa carpeta, que se "
     "llamar\xED" "a {suyo}{deOtro}. Si lo abre, la carpeta pasa a ser suya: esos archivos se quitan de ella, y sus "
     "im\xE1genes, su c\xE1lculo y su informe los reemplazar\xE1n.",
     "\xBF" "Desea abrirlo?"},
    {CasoPedido::Abierto, Cedido::ArchivosLejos,
     "La carpeta {carpeta} guarda archivos del caso {caso}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El archivo {archivo} no est\xE1 junto a esa carpeta{deOtro}. Si lo abre, la "
     "carpeta pasa a ser suya: esos archivos se quitan de ella, y sus im\xE1genes, su c\xE1lculo y su informe los "
     "reemplazar\xE1n.",
     "\xBF" "Desea abrirlo?"},
    {CasoPedido::Abierto, Cedido::ArchivosYSuArchivo,
     "La carpeta {carpeta} guarda archivos del caso {caso}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El archivo {archivo} no es {suyo}, el archivo de caso de esa carpeta{deOtro}. Si "
     "lo abre, la carpeta pasa a ser suya: esos archivos se quitan de ella, y sus im\xE1genes, su c\xE1lculo y su "
     "informe los reemplazar\xE1n; al abrir {suyo}, su p\xE1gina y su informe mostrar\xE1n como suyas las im\xE1genes "
     "de este caso.",
     "\xBF" "Desea abrirlo?"},
    {CasoPedido::Abierto, Cedido::SuArchivo,
     "El archivo {archivo} no es {suyo}, el archivo de caso de la carpeta {carpeta}. Si lo abre, la carpeta pasa a "
     "ser suya: guardar\xE1 sus im\xE1genes, su c\xE1lculo y su informe; al abrir {suyo}, su p\xE1gina y su informe "
     "mostrar\xE1n como suyas las im\xE1genes de este caso.",
     "\xBF" "Desea abrirlo?"},
};

// The row of the question `para` asks for what it takes, `que`. A request
// with no row of its own for a file far from the folder asks as for one
// beside it. Never null: the assertion below tries every pair.
constexpr const PreguntaDeLaCarpeta* FilaDe(CasoPedido para, Cedido que) {
    for (const PreguntaDeLaCarpeta& p : kPreguntasDeLaCarpeta)
        if (p.para == para && p.que == que) return &p;
    return que == Cedido::ArchivosLejos ? FilaDe(para, Cedido::Archivos) : nullptr;
}

constexpr bool CadaPreguntaEnLaTabla() {
    for (CasoPedido para : {CasoPedido::Nuevo, CasoPedido::Guardado, CasoPedido::Abierto})
        for (Cedido que : {Cedido::Archivos, Cedido::ArchivosLejos, Cedido::ArchivosYSuArchivo, Cedido::SuArchivo})
            if (!FilaDe(para, que)) return false;
    return true;
}
static_assert(CadaPreguntaEnLaTabla(), "a question on the folder without its row in the table");

// `plantilla` with each of its keys (written "{key}") replaced by its value.
std::string Rellenar(const char* plantilla, const std::vector<std::pair<std::string, std::string>>& valores) {
    std::string texto;
    for (const char* p = plantilla; *p;) {
        const auto valor = std::find_if(valores.begin(), valores.end(), [p](const auto& v) {
            return std::string_view(p).substr(0, v.first.size()) == v.first;
        });
        if (valor == valores.end()) {
            texto += *p++;
        } else {
            texto += valor->second;
            p += valor->first.size();
        }
    }
    return texto;
}
}  // namespace

std::string LoQueSeCedeDeLaCarpeta(const std::string& ruta, CasoPedido para, std::string* pregunta) {
    const std::string caso = NombreDeCaso(ruta);
    const CarpetaDeUnCaso carpeta = CarpetaDelCaso(caso);
    const bool laDelCaso = ElMismoArchivo(carpeta.destino, VP().CarpetaCaso());
    if (para == CasoPedido::Guardado && (caso == VP().nombreCaso || laDelCaso)) return "";
    std::error_code ec;
    const bool otroArchivo =
        std::filesystem::is_regular_file(carpeta.archivo, ec) && !ElMismoArchivo(ruta, carpeta.archivo);
    const bool conArchivos = carpeta.GuardaArchivos(caso);
    if (!conArchivos && !otroArchivo) return "";
    const std::string dondeVa = std::filesystem::path(carpeta.archivo).parent_path().string();
    const std::string dondeEsta = std::filesystem::path(ruta).parent_path().string();
    const bool lejos = !ElMismoArchivo(dondeEsta.empty() ? "." : dondeEsta, dondeVa);
    const Cedido que = !conArchivos  ? Cedido::SuArchivo
                       : otroArchivo ? Cedido::ArchivosYSuArchivo
                       : para == CasoPedido::Abierto && lejos ? Cedido::ArchivosLejos
                                                              : Cedido::Archivos;
    const PreguntaDeLaCarpeta* cual = FilaDe(para, que);
    if (pregunta) *pregunta = cual->pregunta;
    const bool llevaAOtra = carpeta.destino != carpeta.escrita;
    // Only the case being edited is named so: a folder it shares under
    // another case's name is that case's.
    const bool delCasoAbierto = laDelCaso && carpeta.caso == VP().nombreCaso && !VP().archivoCaso.empty();
    return Rellenar(
        cual->texto,
        {{"{carpeta}", RutaEnTexto(carpeta.destino) +
                           (llevaAOtra ? " (a la que lleva " + RutaEnTexto(carpeta.escrita) + ")" : "")},
         {"{caso}", carpeta.caso + (delCasoAbierto ? ", el caso que est\xE1 editando" : "")},
         {"{archivo}", RutaEnTexto(ruta)},
         {"{suyo}", RutaEnTexto(carpeta.archivo)},
         {"{deOtro}", carpeta.caso == caso ? ", y esos archivos pueden ser de otro caso del mismo nombre" : ""}});
}

bool CederLaCarpeta(const std::string& ruta, CasoPedido para) {
    std::string pregunta;
    const std::string cedido = LoQueSeCedeDeLaCarpeta(ruta, para, &pregunta);
    return cedido.empty() || Dialogo().Pregunta(cedido + " " + pregunta, "Informaci\xF3n", Icono::Pregunta);
}

std::string ArchivoReemplazado(const std::string& ruta, CasoPedido para) {
    if (para == CasoPedido::Nuevo)
        return "El archivo " + RutaEnTexto(ruta) + " se reemplazar\xE1 por el del caso nuevo.";
    const std::string& delCaso = VP().archivoCaso;
    if (para != CasoPedido::Guardado || delCaso.empty() || ElMismoArchivo(ruta, delCaso)) return "";
    return "El archivo " + RutaEnTexto(ruta) + " no es " + RutaEnTexto(delCaso) +
           ", el archivo del caso que est\xE1 editando.";
}

std::string ArchivoDeCaso(const std::string& elegido, const std::string& carpetaCasos) {
    const std::string nombreElegido = NombreDeArchivo(elegido);
    std::string carpeta = elegido.substr(0, elegido.size() - nombreElegido.size());
    std::string nombre = Mayusculas(nombreElegido);
    if (nombre.find('.') == std::string::npos) nombre += nombres_caso::kCaso;
    if (EsCarpetaDeUnCaso(carpeta, NombreDeCaso(nombre), carpetaCasos)) {
        carpeta = carpetaCasos;
        if (carpeta.back() != '/') carpeta += '/';
    }
    return MismoArchivo(carpeta, nombre);
}

}  // namespace planvik
