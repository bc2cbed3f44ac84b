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

// The files named after the case `caso`, less those of a fixed name that
// the engines and the editor write for every case (Ventilacion.res of a
// case named Ventilacion is the engines' air-change summary, not its
// results): those bear no case's name.
std::vector<std::string> NombradosPor(const std::string& caso) {
    const std::vector<std::string> fijos = ArchivosDeNingunCaso();
    std::vector<std::string> nombres;
    for (const std::string& nombre : ArchivosConElNombreDelCaso(caso))
        if (std::find(fijos.begin(), fijos.end(), nombre) == fijos.end()) nombres.push_back(nombre);
    return nombres;
}

// Those of `nombres` that `carpeta` holds (a file or a link, not a folder).
std::vector<std::string> Presentes(const std::string& carpeta, const std::vector<std::string>& nombres) {
    std::vector<std::string> hay;
    for (const std::string& nombre : nombres)
        if (HayArchivos(carpeta, {nombre})) hay.push_back(nombre);
    return hay;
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
                   (!destino.empty() && HayArchivos(destino, NombradosPor(nombre)));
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

std::string CarpetaDeUnCaso::Dueno(const std::string& toma) const {
    const std::string casos = VP().CarpetaCasos();
    std::vector<std::string> nombres = otros;
    nombres.insert(nombres.begin(), caso);
    for (const std::string& nombre : nombres) {
        std::error_code ec;
        if (nombre != toma && std::filesystem::is_regular_file(MismoArchivo(casos, nombre + nombres_caso::kCaso), ec))
            return nombre;
    }
    return otros.empty() && caso == toma ? toma : "";
}

CarpetaDeUnCaso::Reparto CarpetaDeUnCaso::Repartir(const std::string& toma, const std::string& dueno,
                                                   bool seQuedanLosDelDueno) const {
    Reparto r;
    r.dueno = dueno;
    const bool quedanLosDelDueno = !dueno.empty() && seQuedanLosDelDueno;
    // A name that is also one of the dueno's (A_IM.inp of A and of A_IM)
    // is the dueno's.
    const std::vector<std::string> delDueno = quedanLosDelDueno ? NombradosPor(dueno) : std::vector<std::string>{};
    std::vector<std::string> nombres = otros;
    nombres.insert(nombres.begin(), caso);
    nombres.push_back(toma);
    std::vector<std::string> vistos;
    for (const std::string& nombre : nombres) {
        if (std::find(vistos.begin(), vistos.end(), nombre) != vistos.end()) continue;
        vistos.push_back(nombre);
        if (quedanLosDelDueno && nombre == dueno) continue;
        std::vector<std::string> suyos;
        for (const std::string& archivo : NombradosPor(nombre))
            if (std::find(delDueno.begin(), delDueno.end(), archivo) == delDueno.end() &&
                std::find(r.nombres.begin(), r.nombres.end(), archivo) == r.nombres.end()) {
                r.nombres.push_back(archivo);
                if (HayArchivos(destino, {archivo})) {
                    r.seVan.push_back(archivo);
                    suyos.push_back(archivo);
                }
            }
        if (!suyos.empty()) {
            r.quienes.push_back(nombre);
            r.deCadaUno.push_back(std::move(suyos));
        }
    }
    // The files named after no case: the dueno's, that go with its other
    // files; they stay where its files stay, or where they are nobody's
    // known.
    const std::vector<std::string> sinNombre = Presentes(destino, ArchivosDeNingunCaso());
    if (!dueno.empty() && !quedanLosDelDueno) {
        for (const std::string& archivo : ArchivosDeNingunCaso()) r.nombres.push_back(archivo);
        r.seVan.insert(r.seVan.end(), sinNombre.begin(), sinNombre.end());
        if (!sinNombre.empty()) {
            const auto suyo = std::find(r.quienes.begin(), r.quienes.end(), dueno);
            if (suyo == r.quienes.end()) {
                r.quienes.push_back(dueno);
                r.deCadaUno.push_back(sinNombre);
            } else {
                std::vector<std::string>& suyos = r.deCadaUno[suyo - r.quienes.begin()];
                suyos.insert(suyos.end(), sinNombre.begin(), sinNombre.end());
            }
        }
    } else {
        r.quedan = sinNombre;
    }
    for (std::vector<std::string>& suyos : r.deCadaUno) std::sort(suyos.begin(), suyos.end());
    std::sort(r.seVan.begin(), r.seVan.end());
    std::sort(r.quedan.begin(), r.quedan.end());
    return r;
}

CarpetaDeUnCaso::Reparto CarpetaDeUnCaso::LoQueToma(const std::string& toma, const std::string& guardado) const {
    return guardado.empty() ? Repartir(toma, Dueno(toma), false) : Repartir(toma, guardado, true);
}

std::vector<std::string> CarpetaDeUnCaso::DeOtrosQueSuCaso(std::vector<std::string>& archivos) const {
    // Its own case file opened: the files named after no case go with it,
    // calculated or not, and only those named after another name go.
    const Reparto r = Repartir(caso, caso, true);
    archivos = r.seVan;
    return r.quienes;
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

// The files named after no case that stay in the folder when `toma` takes
// it (those of `reparto.quedan`), as the question tells them: «el archivo
// PLANO.JPG, que no lleva el nombre de ningún caso, se queda en ella como
// del caso …», or «…: no se sabe de qué caso es» where they are nobody's
// known. Empty when none stays, or when they are `toma`'s own and files
// named after it are there to show whose the folder is.
std::string LoQueQueda(const CarpetaDeUnCaso& carpeta, const CarpetaDeUnCaso::Reparto& reparto,
                       const std::string& toma, bool laDelCaso) {
    if (reparto.quedan.empty()) return "";
    if (reparto.dueno == toma && HayArchivos(carpeta.destino, NombradosPor(toma))) return "";
    const bool uno = reparto.quedan.size() == 1;
    std::string lista;
    for (size_t i = 0; i < reparto.quedan.size(); ++i)
        lista += (i == 0 ? "" : i + 1 < reparto.quedan.size() ? ", " : " y ") + RutaEnTexto(reparto.quedan[i]);
    std::string texto = std::string(uno ? "el archivo " : "los archivos ") + lista +
                        (uno ? ", que no lleva el nombre de ning\xFAn caso, se queda"
                             : ", que no llevan el nombre de ning\xFAn caso, se quedan") +
                        " en ella";
    if (reparto.dueno.empty())
        return texto + (uno ? ": no se sabe de qu\xE9 caso es" : ": no se sabe de qu\xE9 caso son");
    // The case whose own file is opened is named plainly; another is told
    // as the case being edited where it is.
    return texto + " como " + (reparto.dueno == toma ? "del caso " + toma : DeLosCasos({reparto.dueno}, laDelCaso));
}
}  // namespace

std::string LoQueSeCedeDeLaCarpeta(const std::string& ruta, CasoPedido para, std::string* pregunta) {
    const std::string caso = NombreDeCaso(ruta);
    const CarpetaDeUnCaso carpeta = CarpetaDelCaso(caso);
    const bool laDelCaso = ElMismoArchivo(carpeta.destino, VP().CarpetaCaso());
    if (para == CasoPedido::Guardado && caso == VP().nombreCaso) return "";
    // Only the open case saved under a name whose folder is its own keeps
    // its files there: another name's files are asked for, and nothing
    // else. "Nuevo" and a file opened under such a name take the folder as
    // any other, the open case's files listed as its and removed on "Sí":
    // a new or another case never shows its pictures as its own.
    const bool propia = para == CasoPedido::Guardado && laDelCaso;
    const CarpetaDeUnCaso::Reparto reparto = carpeta.LoQueToma(caso, propia ? VP().nombreCaso : "");
    if (propia && reparto.seVan.empty()) return "";
    // The case file beside the folder that the question names: the
    // folder's case's, or where it has none (a name taking another's
    // folder kept elsewhere), that of the case whose files named after no
    // case they are.
    std::error_code ec;
    std::string suyo = carpeta.archivo;
    if (!propia && !std::filesystem::is_regular_file(suyo, ec) && !reparto.dueno.empty())
        if (const std::string deOtro = MismoArchivo(VP().CarpetaCasos(), reparto.dueno + nombres_caso::kCaso);
            std::filesystem::is_regular_file(deOtro, ec))
            suyo = deOtro;
    const bool otroArchivo = std::filesystem::is_regular_file(suyo, ec) && !ElMismoArchivo(ruta, suyo);
    const bool conArchivos = !reparto.seVan.empty();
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
    std::string texto = Rellenar(
        cual->texto, {{"{carpeta}", CarpetaEnTexto(carpeta)},
                      {"{deQuien}", DeLosCasos(reparto.quienes, laDelCaso)},
                      {"{archivo}", RutaEnTexto(ruta)},
                      {"{suyo}", RutaEnTexto(suyo)},
                      {"{deOtro}", !reparto.quienes.empty() && reparto.quienes.front() == caso
                                       ? ", y esos archivos pueden ser de otro caso del mismo nombre"
                                       : ""}});
    // Where the files of two or more cases go, whose each one is.
    if (reparto.quienes.size() > 1) {
        for (size_t i = 0; i < reparto.quienes.size(); ++i) {
            const std::vector<std::string>& suyos = reparto.deCadaUno[i];
            std::string lista;
            for (size_t j = 0; j < suyos.size(); ++j)
                lista += (j == 0 ? "" : j + 1 < suyos.size() ? ", " : " y ") + RutaEnTexto(suyos[j]);
            texto += (i == 0 ? " " : "; ") + lista +
                     (i == 0 ? (suyos.size() == 1 ? " es " : " son ") : std::string(", ")) +
                     DeLosCasos({reparto.quienes[i]}, laDelCaso);
        }
        texto += ".";
    }
    // What stays, that the case taking the folder would find there: pictures
    // nobody's known show as its own until it has its own.
    if (const std::string quedan = LoQueQueda(carpeta, reparto, caso, laDelCaso); !quedan.empty()) {
        texto += " " + std::string(1, quedan[0] == 'e' ? 'E' : 'L') + quedan.substr(1) + ".";
        const bool conImagenes = std::any_of(reparto.quedan.begin(), reparto.quedan.end(), [](const std::string& f) {
            return f == kFoto || f == kPlano;
        });
        if (conImagenes && reparto.dueno != caso && !propia)
            texto += std::string(" Mientras no se elijan otras, la p\xE1gina y el informe ") +
                     (para == CasoPedido::Nuevo ? "del caso nuevo" : "de este caso") + " mostrar\xE1n esas im\xE1genes.";
    }
    return texto;
}

std::string PreguntaPorLosArchivosDeOtros(const std::string& ruta, std::vector<std::string>& archivos) {
    archivos.clear();
    if (!EsElArchivoDelCaso(ruta)) return "";
    const CarpetaDeUnCaso carpeta = CarpetaDelCaso(NombreDeCaso(ruta));
    // Its own case file opened: the files named after no case go with it.
    const CarpetaDeUnCaso::Reparto reparto = carpeta.Repartir(carpeta.caso, carpeta.caso, true);
    const std::vector<std::string>& nombres = reparto.seVan;
    const std::vector<std::string>& quienes = reparto.quienes;
    if (nombres.empty()) return "";
    std::string lista;
    for (size_t i = 0; i < nombres.size(); ++i)
        lista += (i == 0 ? "" : i + 1 < nombres.size() ? ", " : " y ") + RutaEnTexto(nombres[i]);
    for (const std::string& nombre : nombres) archivos.push_back(carpeta.destino + nombre);
    // With nothing named after the case there, the pictures and side files
    // might be another name's as well as its own: they stay, and are told.
    const bool laDelCaso = ElMismoArchivo(carpeta.destino, VP().CarpetaCaso());
    const std::string quedan = LoQueQueda(carpeta, reparto, carpeta.caso, laDelCaso);
    const std::string seQuedan = quedan.empty() ? "" : "; " + quedan;
    return "La carpeta " + CarpetaEnTexto(carpeta) + " es la del caso " + carpeta.caso +
           ". Es tambi\xE9n la carpeta " + DeLosCasos(quienes, laDelCaso) + ", y guarda estos archivos con " +
           (quienes.size() == 1 ? "su nombre: " : "sus nombres: ") + lista + ". Si abre " +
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
