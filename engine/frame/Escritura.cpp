#include "Escritura.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "Global1.h"
#include "ListadoDeCarpeta.h"
#include "Texto.h"

namespace escritura {

namespace {

const char* const kNadaBorrado = ". No se ha borrado ni escrito ning\xFAn fichero";

Corrida* gActual = nullptr;

// The file a path leads to, links followed; false when it leads to nothing.
bool IdentidadDe(const char* rutaSistema, Corrida::Identidad& id, bool* regular = nullptr) {
    struct stat st;
    if (stat(rutaSistema, &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    if (regular) *regular = S_ISREG(st.st_mode);
    return true;
}

}  // namespace

// The run's record, as the functions of this file see it.
struct Acceso {
    static const Corrida::Entrada* Entrada(const Corrida& c, const Corrida::Identidad& id) {
        for (const auto& e : c.entradas_)
            if (e.id == id) return &e;
        return nullptr;
    }

    // The output as the run named it, or as the opening site says it is.
    static Nombrado Salida(const Corrida& c, const std::string& ruta, const char* que) {
        for (const Nombrado& s : c.salidas_)
            if (s.ruta == ruta) return s;
        return {que ? que : kTrabajo, ruta, ""};
    }

    // Fatal: the output is the input. `escritaAntes`: the run wrote the
    // output before it took the input's name.
    static void Rechazar(const Nombrado& salida, const Nombrado& entrada, bool escritaAntes) {
        std::string texto = salida.Texto();
        if (!texto.empty() && texto[0] >= 'a' && texto[0] <= 'z') texto[0] = static_cast<char>(texto[0] - 'a' + 'A');
        if (escritaAntes) texto += ", que este c\xE1lculo ya ha escrito,";
        Global1::Comprobar(false, texto + " es el mismo fichero que " + entrada.Texto() +
                                      ": Quarvel no escribe ni borra ning\xFAn fichero que lee" + NotaNadaBorrado());
    }

    // Refuses the path, as `que`, when it leads to one of the run's inputs;
    // `id` is then the file it leads to, and `existe` whether it leads to one.
    static void ComprobarRuta(Corrida& c, const std::string& ruta, const char* rutaSistema, const char* que,
                              Corrida::Identidad& id, bool& existe) {
        existe = IdentidadDe(rutaSistema, id);
        if (!existe) return;
        if (const Corrida::Entrada* e = Entrada(c, id)) Rechazar(Salida(c, ruta, que), e->Nombre(), false);
    }

    // The run that the path is a new input of, when it leads to a file that
    // is not one of its inputs yet (`id`); refused when the run has written
    // that file.
    static Corrida* Nueva(const std::string& ruta, const std::function<Nombrado()>& nombrar, Corrida::Identidad& id) {
        Corrida* c = gActual;
        if (!c || ruta.empty()) return nullptr;
        bool regular = false;
        if (!IdentidadDe(texto::RutaSistema(ruta).c_str(), id, &regular) || !regular) return nullptr;
        if (Entrada(*c, id)) return nullptr;
        const auto escrito = c->escritos_.find(id);
        if (escrito != c->escritos_.end())
            Rechazar(Salida(*c, escrito->second.ruta, escrito->second.que), nombrar(), true);
        return c;
    }

    static void Anotar(const std::string& ruta, const std::function<Nombrado()>& nombrar) {
        Corrida::Identidad id;
        if (Corrida* c = Nueva(ruta, nombrar, id)) c->entradas_.push_back({id, nombrar(), nullptr});
    }

    static void AnotarSinNombre(const std::string& ruta, std::function<Nombrado()> nombrar) {
        Corrida::Identidad id;
        if (Corrida* c = Nueva(ruta, nombrar, id)) c->entradas_.push_back({id, {}, std::move(nombrar)});
    }

    static void Nombrar(const Nombrado& salida) {
        Corrida* c = gActual;
        if (!c || salida.ruta.empty()) return;
        bool nuevo = true;
        for (const Nombrado& s : c->salidas_) nuevo = nuevo && s.ruta != salida.ruta;
        if (nuevo) c->salidas_.push_back(salida);
        Corrida::Identidad id;
        bool existe = false;
        ComprobarRuta(*c, salida.ruta, texto::RutaSistema(salida.ruta).c_str(), nullptr, id, existe);
    }

    static std::FILE* Abrir(const std::string& ruta, const char* modo, const char* que) {
        const std::string sistema = texto::RutaSistema(ruta);
        Corrida* c = gActual;
        if (!c) return std::fopen(sistema.c_str(), modo);
        Corrida::Identidad id;
        bool existe = false;
        ComprobarRuta(*c, ruta, sistema.c_str(), que, id, existe);
        std::FILE* f = std::fopen(sistema.c_str(), modo);
        if (!f) return nullptr;
        c->escrito_ = true;
        struct stat st;
        if (!existe && fstat(fileno(f), &st) == 0) {
            id = {st.st_dev, st.st_ino};
            existe = true;
        }
        if (existe && c->escritos_.find(id) == c->escritos_.end())
            c->escritos_.emplace(id, Corrida::Escrito{ruta, que});
        return f;
    }

    static bool Borrar(const std::string& ruta) {
        const std::string sistema = texto::RutaSistema(ruta);
        Corrida* c = gActual;
        Corrida::Identidad id;
        bool existe = false;
        if (c) ComprobarRuta(*c, ruta, sistema.c_str(), nullptr, id, existe);
        if (std::remove(sistema.c_str()) != 0) return false;
        if (c) {
            c->borrado_ = true;
            // The file is gone: its inode may be another's from now on.
            if (existe) c->escritos_.erase(id);
        }
        return true;
    }

    static bool Renombrar(const std::string& de, const std::string& a) {
        const std::string sistemaDe = texto::RutaSistema(de), sistemaA = texto::RutaSistema(a);
        Corrida* c = gActual;
        Corrida::Identidad id;
        bool existe = false;
        if (c) ComprobarRuta(*c, a, sistemaA.c_str(), nullptr, id, existe);
        if (std::rename(sistemaDe.c_str(), sistemaA.c_str()) != 0) return false;
        if (c) {
            c->escrito_ = true;
            if (existe) c->escritos_.erase(id);
            Corrida::Identidad nuevo;
            const auto escrito = IdentidadDe(sistemaA.c_str(), nuevo) ? c->escritos_.find(nuevo) : c->escritos_.end();
            if (escrito != c->escritos_.end()) escrito->second.ruta = a;
        }
        return true;
    }

    static void BorrarComenzado(const char* rutaSistema) {
        Corrida* c = gActual;
        Corrida::Identidad id;
        if (c && IdentidadDe(rutaSistema, id) && Entrada(*c, id)) return;
        if (unlink(rutaSistema) == 0 && c) c->borrado_ = true;
    }

    static bool NadaHecho() { return !gActual || (!gActual->borrado_ && !gActual->escrito_); }
};

Corrida::Corrida() : anterior_(gActual) { gActual = this; }

Corrida::~Corrida() { gActual = anterior_; }

void AnotarEntrada(const Nombrado& entrada) {
    Acceso::Anotar(entrada.ruta, [&entrada] { return entrada; });
}

void AnotarEntrada(const std::string& ruta, const std::function<Nombrado()>& nombrar) { Acceso::Anotar(ruta, nombrar); }

void AnotarEntradaSinNombre(const std::string& ruta, std::function<Nombrado()> nombrar) {
    Acceso::AnotarSinNombre(ruta, std::move(nombrar));
}

void ComprobarSalida(const Nombrado& salida) { Acceso::Nombrar(salida); }

std::FILE* Abrir(const std::string& ruta, const char* modo, const char* que) { return Acceso::Abrir(ruta, modo, que); }

bool Borrar(const std::string& ruta) { return Acceso::Borrar(ruta); }

bool Renombrar(const std::string& de, const std::string& a) { return Acceso::Renombrar(de, a); }

void BorrarResultadoComenzado(const char* rutaSistema) { Acceso::BorrarComenzado(rutaSistema); }

bool FueraDeLaCarpeta(const std::string& carpeta, const std::vector<Corrida::Identidad>& ids,
                      dirent* (*leer)(DIR*)) {
    DIR* listado = opendir(carpeta.empty() ? "." : texto::RutaSistema(carpeta).c_str());
    if (!listado) return false;
    bool fuera = true;
    for (;;) {
        // The end of the listing leaves errno as it was; an error sets it.
        errno = 0;
        const dirent* e = leer(listado);
        if (!e) {
            fuera = errno == 0;
            break;
        }
        struct stat st;
        if (fstatat(dirfd(listado), e->d_name, &st, 0) == 0 &&
            std::find(ids.begin(), ids.end(), Corrida::Identidad{st.st_dev, st.st_ino}) != ids.end()) {
            fuera = false;
            break;
        }
    }
    closedir(listado);
    return fuera;
}

bool FueraDeLaCarpeta(const std::string& carpeta, const std::vector<Corrida::Identidad>& ids) {
    return FueraDeLaCarpeta(carpeta, ids, readdir);
}

bool NadaBorradoNiEscrito() { return Acceso::NadaHecho(); }

std::string NotaNadaBorrado() { return NadaBorradoNiEscrito() ? std::string(kNadaBorrado) : std::string(); }

std::string NotaFinal(const std::string& mensaje) {
    if (!gActual || !NadaBorradoNiEscrito() || mensaje.find(kNadaBorrado + 2) != std::string::npos) return "";
    // A message that ends its own sentence takes the note without a second
    // full stop.
    return std::string(!mensaje.empty() && mensaje.back() == '.' ? kNadaBorrado + 1 : kNadaBorrado);
}

}  // namespace escritura
