/*
 * Keeps one folder per fixed key in a lazily created instance and builds paths by joining a stored
 * folder and a file name, so folders must be stored before paths are asked for.
 */
#include "Directorios.h"

namespace {
Directorios* gInstancia = nullptr;
const std::string kVacio;
}  // namespace

// A key's position here is also its folder's index in carpetas_, so "Lib" is slot 2.
const char* const Directorios::kClaves[kNumClaves] = {"Per", "Img", "Lib", "Met", "Exe", "Fot", "Bin",
                                                      "Pla", "Imt", "Tmp", "Res", "Doc", "Dat", "Hor"};

Directorios* Directorios::Instancia() {
    if (!gInstancia) gInstancia = new Directorios();
    return gInstancia;
}

void Directorios::Liberar() {
    delete gInstancia;
    // Nulling the pointer lets the next Instancia() build a new registry with every folder empty;
    // references from Directorio() into the old one dangle.
    gInstancia = nullptr;
}

int Directorios::Indice(const std::string& clave) const {
    for (int i = 0; i < kNumClaves; ++i)
        if (clave == kClaves[i]) return i;
    return -1;
}

void Directorios::PonerDirectorio(const std::string& clave, const std::string& carpeta) {
    int i = Indice(clave);
    if (i >= 0) carpetas_[i] = carpeta;
}

const std::string& Directorios::Directorio(const std::string& clave) const {
    int i = Indice(clave);
    // kVacio outlives the call, so the returned reference stays valid for an unknown key.
    return i >= 0 ? carpetas_[i] : kVacio;
}

// No separator is added: "lib/" gives "lib/a.dat", but "lib" gives "liba.dat".
std::string Directorios::RutaLib(const std::string& fichero) const { return Directorio("Lib") + fichero; }
bool Directorios::NombreDeLaBiblioteca(const std::string& fichero) {
    // Two dots anywhere refuse the name, even "a..b".
    return !fichero.empty() && fichero.find('/') == std::string::npos && fichero.find('\\') == std::string::npos &&
           fichero.find("..") == std::string::npos;
}
std::string Directorios::RutaTmp(const std::string& fichero) const { return Directorio("Tmp") + fichero; }
std::string Directorios::RutaRes(const std::string& fichero) const { return Directorio("Res") + fichero; }
