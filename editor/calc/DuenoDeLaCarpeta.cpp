#include "DuenoDeLaCarpeta.h"

#include <sys/stat.h>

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

// A device and inode: what a file or folder is, whatever the path that names
// it.
using Identidad = std::pair<dev_t, ino_t>;

// The identity of what `ruta` names: itself where it is a link (`propia`),
// otherwise where it leads. False when it is not there.
bool IdentidadDe(const std::string& ruta, bool propia, Identidad& id) {
    struct stat st;
    if ((propia ? ::lstat(ruta.c_str(), &st) : ::stat(ruta.c_str(), &st)) != 0) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

// An entry of Casos/ as it is itself: a link is its own entry, not where it
// leads.
struct Entrada {
    std::string nombre;
    Identidad id;
    bool enlace;
    bool carpeta;  // a folder itself, not a link to one
};

// Where the way of a name of Casos/ ends.
struct FinDelCamino {
    std::string ultimo;   // the last name of Casos/ on it
    std::string destino;  // the folder where it leads, ending with '/'; empty when it leads to none
    bool fuera = false;   // that folder is not in Casos/: `ultimo` is a link that leaves it
    std::vector<std::string> nombres;  // the names of Casos/ on it, in order, `ultimo` the last
};

// The entries of Casos/ (`casos`, ending with '/'), listed once, each known
// by its identity. Whose a folder is follows from them: the way of a name is
// followed from entry to entry by identity, never by how a link spells its
// target.
class EntradasDeCasos {
public:
    explicit EntradasDeCasos(std::string casos) : casos_(std::move(casos)) {
        std::error_code ec;
        for (std::filesystem::directory_iterator i(casos_, ec), fin; !ec && i != fin; i.increment(ec)) {
            Entrada e;
            e.nombre = i->path().filename().string();
            if (!IdentidadDe(casos_ + e.nombre, true, e.id)) continue;
            std::error_code ecEntrada;
            const std::filesystem::file_status estado = i->symlink_status(ecEntrada);
            e.enlace = std::filesystem::is_symlink(estado);
            e.carpeta = std::filesystem::is_directory(estado);
            entradas_.push_back(std::move(e));
        }
        std::sort(entradas_.begin(), entradas_.end(),
                  [](const Entrada& a, const Entrada& b) { return a.nombre < b.nombre; });
    }

    const std::vector<Entrada>& Todas() const { return entradas_; }

    // The entry of Casos/ that `ruta` names itself (a link as the link), by
    // identity: the first in byte order where two names are one entry.
    const Entrada* Buscar(const std::string& ruta) const {
        Identidad id;
        if (!IdentidadDe(ruta, true, id)) return nullptr;
        for (const Entrada& e : entradas_)
            if (e.id == id) return &e;
        return nullptr;
    }

    // The way of the name `nombre`: followed one link at a time while each
    // step is an entry of Casos/; it ends at a folder of Casos/, or at the
    // link that leaves Casos/, the folder then where that link leads, or at
    // a link that leads nowhere (no folder, its name the last). A way that
    // meets a name again is a loop of links and leads to no folder: that is
    // what ends it, as nothing else in it does.
    FinDelCamino Camino(const std::string& nombre) const { return CaminoDesde(Buscar(casos_ + nombre)); }
    FinDelCamino CaminoDesde(const Entrada* e) const {
        std::vector<const Entrada*> vistos;
        std::vector<std::string> nombres;
        while (e) {
            nombres.push_back(e->nombre);
            if (e->carpeta) return {e->nombre, casos_ + e->nombre + "/", false, nombres};
            if (!e->enlace || std::find(vistos.begin(), vistos.end(), e) != vistos.end()) break;
            vistos.push_back(e);
            std::string fuera;
            const Entrada* siguiente = Paso(*e, fuera);
            if (!siguiente) return {e->nombre, fuera, !fuera.empty(), nombres};
            e = siguiente;
        }
        return {};
    }

    // The names of Casos/ that are the last of Casos/ on a way to the folder
    // `destino` outside it: the links whose own step leaves Casos/ there.
    std::vector<std::string> QueSalenA(const std::string& destino) const {
        std::vector<std::string> nombres;
        for (const Entrada& e : entradas_) {
            std::string fuera;
            if (e.enlace && !Paso(e, fuera) && !fuera.empty() && ElMismoArchivo(fuera, destino))
                nombres.push_back(e.nombre);
        }
        return nombres;
    }

private:
    // One step of a way from the link `e`: the entry of Casos/ its target
    // names (that entry itself, written `X`, `X/.`, `./X`, `X//`,
    // `../Casos/X`, whole, or through a link to Casos/), or the folder of
    // Casos/ it leads to another way. Otherwise none, and `fuera` is the
    // folder where it leads out of Casos/, ending with '/', or empty when it
    // leads to no folder.
    const Entrada* Paso(const Entrada& e, std::string& fuera) const {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path lleva = fs::read_symlink(casos_ + e.nombre, ec);
        if (ec || lleva.empty()) return nullptr;
        // The target without its steps "." and empty ones, which lead where
        // the step before them does.
        fs::path limpio = lleva.root_path();
        for (const fs::path& parte : lleva.relative_path())
            if (!parte.empty() && parte != ".") limpio /= parte;
        if (limpio.has_filename() && limpio.filename() != "..") {
            const fs::path base = limpio.is_absolute() ? limpio.parent_path() : fs::path(casos_) / limpio.parent_path();
            if (ElMismoArchivo(base.string(), casos_)) return Buscar((base / limpio.filename()).string());
        }
        const fs::path lugar = fs::canonical(fs::path(casos_) / lleva, ec);
        if (ec || !fs::is_directory(lugar, ec)) return nullptr;
        if (ElMismoArchivo(lugar.parent_path().string(), casos_)) return Buscar(lugar.string());
        fuera = lugar.string();
        if (fuera.back() != '/') fuera += '/';
        return nullptr;
    }

    std::string casos_;
    std::vector<Entrada> entradas_;
};

// Whether `carpeta` is the folder of a case in `carpetaCasos`: by identity,
// where the way of a name of Casos/ leads, that way's case (its last name)
// being `caso` or having its case file (in any case of letters) in Casos/.
bool EsCarpetaDeUnCaso(const std::string& carpeta, const std::string& caso, const std::string& carpetaCasos) {
    if (carpeta.empty() || carpetaCasos.empty()) return false;
    std::error_code ec;
    Identidad elegida;
    if (!std::filesystem::is_directory(carpeta, ec) || !IdentidadDe(carpeta, false, elegida)) return false;
    std::string casos = carpetaCasos;
    if (casos.back() != '/') casos += '/';
    // A name chosen in Casos/ itself stays there, whatever leads to it.
    Identidad deCasos;
    if (IdentidadDe(casos, false, deCasos) && deCasos == elegida) return false;
    const EntradasDeCasos entradas(casos);
    for (const Entrada& e : entradas.Todas()) {
        const FinDelCamino fin = entradas.CaminoDesde(&e);
        Identidad id;
        if (fin.destino.empty() || !IdentidadDe(fin.destino, false, id) || id != elegida) continue;
        if (Mayusculas(fin.ultimo) == caso || !ArchivosDeNombre(casos, fin.ultimo + nombres_caso::kCaso).empty())
            return true;
    }
    return false;
}

}  // namespace

CarpetaDeUnCaso CarpetaDelCaso(const std::string& caso) {
    const std::string casos = VP().CarpetaCasos();
    CarpetaDeUnCaso c;
    c.escrita = c.destino = casos + caso + "/";
    c.caso = caso;
    // Only a link in Casos/ leads elsewhere; a folder there is its name's.
    std::error_code ec;
    if (std::filesystem::is_symlink(casos + caso, ec)) {
        const EntradasDeCasos entradas(casos);
        const FinDelCamino fin = entradas.Camino(caso);
        // The folder is the last case's on the way, or the name's own where
        // no other name on it is a case. Where the way leads nowhere, only a
        // case file tells a case.
        auto esUnCaso = [&casos](const std::string& nombre, const std::string& destino) {
            return !ArchivosDeNombre(casos, nombre + nombres_caso::kCaso).empty() ||
                   (!destino.empty() && HayArchivos(destino, ArchivosConElNombreDelCaso(nombre)));
        };
        for (size_t i = fin.nombres.size(); i-- > 1;)
            if (esUnCaso(fin.nombres[i], fin.destino)) {
                c.caso = fin.nombres[i];
                break;
            }
        if (!fin.destino.empty()) {
            c.destino = fin.destino;
            // A folder outside Casos/ is every case's that leaves Casos/ for
            // it. A name with no case file in Casos/ and no file named after
            // it there is no case: it owns nothing.
            if (fin.fuera)
                for (const std::string& otro : entradas.QueSalenA(fin.destino))
                    if (otro != c.caso && esUnCaso(otro, fin.destino)) c.otros.push_back(otro);
        }
    }
    c.archivo = MismoArchivo(casos, c.caso + nombres_caso::kCaso);
    return c;
}

std::vector<std::string> CarpetaDeUnCaso::ArchivosDeUnCaso(const std::string& pedido) const {
    std::vector<std::string> nombres = ArchivosEnLaCarpetaDelCaso(pedido);
    std::vector<std::string> casos = otros;
    casos.insert(casos.begin(), caso);
    for (const std::string& otro : casos)
        if (otro != pedido)
            for (const std::string& nombre : ArchivosConElNombreDelCaso(otro))
                if (std::find(nombres.begin(), nombres.end(), nombre) == nombres.end()) nombres.push_back(nombre);
    return nombres;
}

std::vector<std::string> CarpetaDeUnCaso::DeQuienesSonLosArchivos(const std::string& pedido) const {
    // A name whose way passes another's: the files are that case's,
    // whatever their names. A file named after another name that leads
    // here is that case's.
    std::vector<std::string> quienes;
    if (pedido != caso) quienes.push_back(caso);
    for (const std::string& otro : otros)
        if (HayArchivos(destino, ArchivosConElNombreDelCaso(otro))) quienes.push_back(otro);
    // Those named after the case taking the folder go too, and are named.
    if (!quienes.empty() && std::find(quienes.begin(), quienes.end(), pedido) == quienes.end() &&
        HayArchivos(destino, ArchivosConElNombreDelCaso(pedido)))
        quienes.push_back(pedido);
    if (!quienes.empty()) return quienes;
    // The pictures and the engines' side files bear no case's name: they go
    // with the case that takes the folder where files of its name are
    // there, and may be any other's otherwise.
    if (!otros.empty() && !HayArchivos(destino, ArchivosConElNombreDelCaso(caso)) &&
        HayArchivos(destino, ArchivosDeNingunCaso()))
        return otros;
    return {caso};
}

std::vector<std::string> CarpetaDeUnCaso::DeOtrosQueElAbierto(const std::string& pedido,
                                                               const std::string& abierto) const {
    std::vector<std::string> casos = otros;
    casos.insert(casos.begin(), caso);
    casos.push_back(pedido);
    std::vector<std::string> quienes;
    for (const std::string& otro : casos)
        if (otro != abierto && std::find(quienes.begin(), quienes.end(), otro) == quienes.end() &&
            HayArchivos(destino, ArchivosConElNombreDelCaso(otro)))
            quienes.push_back(otro);
    return quienes;
}

std::vector<std::string> CarpetaDeUnCaso::DeOtrosQueSuCaso(std::vector<std::string>& archivos) const {
    // Only a file named after another name is that case's: the pictures and
    // side files bear no case's name, and go with the case whose own file
    // is opened, calculated or not. A name that is also one of `caso`'s
    // (A_IM.inp of A and of A_IM) is `caso`'s.
    const std::vector<std::string> propios = ArchivosConElNombreDelCaso(caso);
    std::vector<std::string> quienes;
    archivos.clear();
    for (const std::string& otro : otros) {
        bool suyos = false;
        for (const std::string& nombre : ArchivosConElNombreDelCaso(otro))
            if (HayArchivos(destino, {nombre}) &&
                std::find(propios.begin(), propios.end(), nombre) == propios.end()) {
                if (std::find(archivos.begin(), archivos.end(), nombre) == archivos.end()) archivos.push_back(nombre);
                suyos = true;
            }
        if (suyos) quienes.push_back(otro);
    }
    std::sort(archivos.begin(), archivos.end());
    return quienes;
}

std::vector<ArchivoQueQueda> CarpetaDeUnCaso::QuitarArchivosDe(const std::vector<std::string>& casos) const {
    std::vector<std::string> nombres;
    for (const std::string& otro : casos)
        for (const std::string& nombre : ArchivosConElNombreDelCaso(otro)) nombres.push_back(nombre);
    return planvik::QuitarArchivos(destino, nombres);
}

bool CarpetaDeUnCaso::GuardaArchivos(const std::string& pedido) const {
    return HayArchivos(destino, ArchivosDeUnCaso(pedido));
}

std::vector<ArchivoQueQueda> CarpetaDeUnCaso::QuitarArchivos(const std::string& pedido) const {
    return planvik::QuitarArchivos(destino, ArchivosDeUnCaso(pedido));
}

std::string LugarQueNoExiste(const std::string& carpeta) {
    namespace fs = std::filesystem;
    fs::path ruta = carpeta;
    std::error_code ec;
    auto sinPuntoFinal = [](fs::path& r) {
        while (r.has_relative_path() && (r.filename().empty() || r.filename() == ".")) r = r.parent_path();
    };
    sinPuntoFinal(ruta);
    if (!fs::is_symlink(fs::symlink_status(ruta, ec)) || fs::status(ruta, ec).type() != fs::file_type::not_found)
        return {};
    // The system found the chain's end (a loop would be ELOOP), within its 40 links.
    for (int paso = 0; paso < 40 && fs::is_symlink(fs::symlink_status(ruta, ec)); ++paso) {
        const fs::path lleva = fs::read_symlink(ruta, ec);
        if (ec) return {};
        ruta = lleva.is_absolute() ? lleva : ruta.parent_path() / lleva;
        sinPuntoFinal(ruta);
    }
    const fs::path lugar = fs::weakly_canonical(ruta, ec);
    return (ec ? ruta.lexically_normal() : lugar).string();
}

std::string CarpetaQueNoExiste(const std::string& caso) {
    const std::string carpeta = VP().CarpetaCasos() + caso + "/";
    const std::string lugar = LugarQueNoExiste(carpeta);
    if (lugar.empty()) return "";
    return "la carpeta del caso " + RutaEnTexto(carpeta) + " lleva a " + RutaEnTexto(lugar) +
           ", un lugar que no existe (un disco que no est\xE1 conectado, una carpeta movida o borrada)";
}

bool EsElArchivoDelCaso(const std::string& ruta) {
    const std::string caso = NombreDeCaso(ruta);
    const CarpetaDeUnCaso carpeta = CarpetaDelCaso(caso);
    return carpeta.caso == caso && ElMismoArchivo(ruta, carpeta.archivo);
}

bool EsElArchivoDeSuCarpeta(const std::string& ruta) {
    if (!EsElArchivoDelCaso(ruta)) return false;
    std::vector<std::string> deOtros;
    return CarpetaDelCaso(NombreDeCaso(ruta)).DeOtrosQueSuCaso(deOtros).empty();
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
// folder of the case's name that leads to it when that is another;
// {deQuien} the cases whose files it holds; {archivo} the file chosen or opened;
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
     "La carpeta {carpeta} guarda archivos {deQuien}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El caso nuevo los quita de la carpeta.",
     "\xBF" "Desea quitarlos?"},
    {CasoPedido::Nuevo, Cedido::ArchivosYSuArchivo,
     "La carpeta {carpeta} guarda archivos {deQuien}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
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
     "La carpeta {carpeta} guarda archivos {deQuien}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. Si guarda este caso con ese nombre, la carpeta pasa a ser suya: esos archivos se "
     "quitan de ella, y sus im\xE1genes, su c\xE1lculo y su informe los reemplazar\xE1n.",
     "\xBF" "Desea guardarlo?"},
    {CasoPedido::Guardado, Cedido::ArchivosYSuArchivo,
     "La carpeta {carpeta} guarda archivos {deQuien}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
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
     "La carpeta {carpeta} guarda archivos {deQuien}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El archivo {archivo} no es el archivo de caso de esa carpeta, que se "
     "llamar\xED" "a {suyo}{deOtro}. Si lo abre, la carpeta pasa a ser suya: esos archivos se quitan de ella, y sus "
     "im\xE1genes, su c\xE1lculo y su informe los reemplazar\xE1n.",
     "\xBF" "Desea abrirlo?"},
    {CasoPedido::Abierto, Cedido::ArchivosLejos,
     "La carpeta {carpeta} guarda archivos {deQuien}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
     "sus resultados o su informe. El archivo {archivo} no est\xE1 junto a esa carpeta{deOtro}. Si lo abre, la "
     "carpeta pasa a ser suya: esos archivos se quitan de ella, y sus im\xE1genes, su c\xE1lculo y su informe los "
     "reemplazar\xE1n.",
     "\xBF" "Desea abrirlo?"},
    {CasoPedido::Abierto, Cedido::ArchivosYSuArchivo,
     "La carpeta {carpeta} guarda archivos {deQuien}: su fotograf\xED" "a o su plano, sus datos de c\xE1lculo, "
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

// The rows of the table for what `para` asks of what it takes, `que`.
constexpr int FilasDe(CasoPedido para, Cedido que) {
    int filas = 0;
    for (const PreguntaDeLaCarpeta& p : kPreguntasDeLaCarpeta) filas += p.para == para && p.que == que;
    return filas;
}

// The row of the question `para` asks for what it takes, `que`. A request
// with no row of its own for a file far from the folder asks as for one
// beside it. Never null: the assertion below tries every pair.
constexpr const PreguntaDeLaCarpeta* FilaDe(CasoPedido para, Cedido que) {
    for (const PreguntaDeLaCarpeta& p : kPreguntasDeLaCarpeta)
        if (p.para == para && p.que == que) return &p;
    return que == Cedido::ArchivosLejos ? FilaDe(para, Cedido::Archivos) : nullptr;
}

// Every request has its question, and no request two rows that one of them
// would hide.
constexpr bool UnaPreguntaPorPedido() {
    for (CasoPedido para : {CasoPedido::Nuevo, CasoPedido::Guardado, CasoPedido::Abierto})
        for (Cedido que : {Cedido::Archivos, Cedido::ArchivosLejos, Cedido::ArchivosYSuArchivo, Cedido::SuArchivo})
            if (!FilaDe(para, que) || FilasDe(para, que) > 1) return false;
    return true;
}
static_assert(UnaPreguntaPorPedido(), "a question on the folder without its row in the table, or with two");

// The cases `quienes` as a question names them: «del caso A» or «de los
// casos A, B y C», the open case told as the one being edited where
// `laDelCaso` (the folder is its own).
std::string DeLosCasos(const std::vector<std::string>& quienes, bool laDelCaso) {
    std::string deQuien = quienes.size() == 1 ? "del caso " : "de los casos ";
    bool abiertoAntes = false;
    for (size_t i = 0; i < quienes.size(); ++i) {
        if (i > 0) deQuien += i + 1 < quienes.size() ? ", " : abiertoAntes ? ", y " : " y ";
        abiertoAntes = laDelCaso && quienes[i] == VP().nombreCaso && !VP().archivoCaso.empty();
        deQuien += quienes[i] + (abiertoAntes ? ", el caso que est\xE1 editando" : "");
    }
    return deQuien;
}

// The folder of a case as a question names it: where it leads, and the
// folder of Casos/ that leads there when that is another.
std::string CarpetaEnTexto(const CarpetaDeUnCaso& carpeta) {
    return RutaEnTexto(carpeta.destino) +
           (carpeta.destino != carpeta.escrita ? " (a la que lleva " + RutaEnTexto(carpeta.escrita) + ")" : "");
}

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
    if (para == CasoPedido::Guardado && caso == VP().nombreCaso) return "";
    // The cases whose files it holds, the first one's case file the one
    // beside the folder that the question names. The open case saved under
    // a name whose folder is its own keeps its files there: only another
    // case's files named after it are asked for.
    std::vector<std::string> quienes = carpeta.DeQuienesSonLosArchivos(caso);
    if (para == CasoPedido::Guardado && laDelCaso) {
        quienes = carpeta.DeOtrosQueElAbierto(caso, VP().nombreCaso);
        if (quienes.empty()) return "";
    }
    // A name with no case file there (only stale results) has none to be
    // the folder's: the folder's case's is named.
    std::error_code ec;
    std::string suyo = carpeta.archivo;
    if (quienes.front() != carpeta.caso)
        if (const std::string deOtro = MismoArchivo(VP().CarpetaCasos(), quienes.front() + nombres_caso::kCaso);
            std::filesystem::is_regular_file(deOtro, ec))
            suyo = deOtro;
    const bool otroArchivo = std::filesystem::is_regular_file(suyo, ec) && !ElMismoArchivo(ruta, suyo);
    const bool conArchivos = carpeta.GuardaArchivos(caso);
    if (!conArchivos && !otroArchivo) return "";
    const std::string dondeVa = std::filesystem::path(suyo).parent_path().string();
    const std::string dondeEsta = std::filesystem::path(ruta).parent_path().string();
    const bool lejos = !ElMismoArchivo(dondeEsta.empty() ? "." : dondeEsta, dondeVa);
    const Cedido que = !conArchivos  ? Cedido::SuArchivo
                       : otroArchivo ? Cedido::ArchivosYSuArchivo
                       : para == CasoPedido::Abierto && lejos ? Cedido::ArchivosLejos
                                                              : Cedido::Archivos;
    const PreguntaDeLaCarpeta* cual = FilaDe(para, que);
    if (pregunta) *pregunta = cual->pregunta;
    // Only the case being edited is named so: a folder it shares under
    // another case's name is that case's.
    return Rellenar(
        cual->texto,
        {{"{carpeta}", CarpetaEnTexto(carpeta)},
         {"{deQuien}", DeLosCasos(quienes, laDelCaso)},
         {"{archivo}", RutaEnTexto(ruta)},
         {"{suyo}", RutaEnTexto(suyo)},
         {"{deOtro}", quienes.front() == caso ? ", y esos archivos pueden ser de otro caso del mismo nombre" : ""}});
}

std::string PreguntaPorLosArchivosDeOtros(const std::string& ruta, std::vector<std::string>& archivos) {
    archivos.clear();
    if (!EsElArchivoDelCaso(ruta)) return "";
    const CarpetaDeUnCaso carpeta = CarpetaDelCaso(NombreDeCaso(ruta));
    std::vector<std::string> nombres;
    const std::vector<std::string> quienes = carpeta.DeOtrosQueSuCaso(nombres);
    if (nombres.empty()) return "";
    auto enLista = [](const std::vector<std::string>& n) {
        std::string lista;
        for (size_t i = 0; i < n.size(); ++i)
            lista += (i == 0 ? "" : i + 1 < n.size() ? ", " : " y ") + RutaEnTexto(n[i]);
        return lista;
    };
    for (const std::string& nombre : nombres) archivos.push_back(carpeta.destino + nombre);
    // With nothing named after the case there, the pictures and side files
    // might be another name's as well as its own: they stay, and are told.
    std::vector<std::string> quedan;
    if (!HayArchivos(carpeta.destino, ArchivosConElNombreDelCaso(carpeta.caso)))
        for (const std::string& nombre : ArchivosDeNingunCaso())
            if (HayArchivos(carpeta.destino, {nombre})) quedan.push_back(nombre);
    std::sort(quedan.begin(), quedan.end());
    std::string seQuedan;
    if (!quedan.empty()) {
        const bool uno = quedan.size() == 1;
        seQuedan = std::string(uno ? "; el archivo " : "; los archivos ") + enLista(quedan) +
                   (uno ? ", que no lleva el nombre de ning\xFAn caso, se queda"
                        : ", que no llevan el nombre de ning\xFAn caso, se quedan") +
                   " en ella como del caso " + carpeta.caso;
    }
    const bool laDelCaso = ElMismoArchivo(carpeta.destino, VP().CarpetaCaso());
    return "La carpeta " + CarpetaEnTexto(carpeta) + " es la del caso " + carpeta.caso +
           ". Es tambi\xE9n la carpeta " + DeLosCasos(quienes, laDelCaso) + ", y guarda estos archivos con " +
           (quienes.size() == 1 ? "su nombre: " : "sus nombres: ") + enLista(nombres) + ". Si abre " +
           RutaEnTexto(ruta) + ", esos archivos se quitan de ella, y ning\xFAn otro" + seQuedan +
           ". \xBF" "Desea abrirlo?";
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
