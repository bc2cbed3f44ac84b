// Quarvel's run object: the nine command-line arguments and the run driver
// that creates, runs and deletes every run-wide object.
#pragma once

#include <array>
#include <string>

class Directorios;

using Argumentos = std::array<std::string, 9>;

// Marker path used when the command line gives five tokens or fewer.
extern const char* const kMarcadorPorDefecto;

// Joins the program's arguments (without the program name) with no separator.
std::string UnirArgumentos(int argc, const char* const* argv);
// Splits the argument text after its last '#' at every ',' and fills the nine
// argument slots by the token count.
Argumentos SepararArgumentos(const std::string& texto);
// Fatal, naming the position, when the deck, weather, results or tables
// argument is empty.
void ComprobarArgumentos(const Argumentos& args);

class TPrincipal {
public:
    explicit TPrincipal(const Argumentos& args);
    void Ejecutar(const Argumentos& args);
    const Argumentos& Args() const { return args_; }

private:
    Argumentos args_;
    Directorios* directorios_ = nullptr;
};
