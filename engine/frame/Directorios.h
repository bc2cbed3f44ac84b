// Process-wide registry of named folders. The run driver fills "Exe", "Dat",
// "Met", "Lib", "Res" and "Tmp" from the command line; every other part of the
// engine builds its library, scratch and results paths through it.
#pragma once

#include <string>

class Directorios {
public:
    static Directorios* Instancia();
    static void Liberar();

    // Stores the folder under the key (exact, case-sensitive match); an
    // unknown key stores nothing.
    void PonerDirectorio(const std::string& clave, const std::string& carpeta);
    // The folder of a key as stored ("" for an unknown key or an unset one).
    const std::string& Directorio(const std::string& clave) const;

    // Folder followed directly by the file name. Each call returns its own
    // string, so two paths can be held at once.
    std::string RutaLib(const std::string& fichero) const;
    // Whether a name the deck gives a file of the library is a bare name
    // there: no folder and no "..", which could reach any file of the
    // machine.
    static bool NombreDeLaBiblioteca(const std::string& fichero);
    std::string RutaTmp(const std::string& fichero) const;
    std::string RutaRes(const std::string& fichero) const;

    static constexpr int kNumClaves = 14;
    static const char* const kClaves[kNumClaves];

private:
    Directorios() = default;
    int Indice(const std::string& clave) const;
    std::string carpetas_[kNumClaves];
};
