// One deck template held as its lines, with numbered placeholders filled in:
// "##n##" receives an integer ("%d") or a real ("%f", '.' as decimal point),
// "$$n$$" a text as it stands. Each substitution replaces the first
// occurrence of its key in every line; the inserted value is not searched
// again. Lines keep their line ends, so saving writes them back byte for byte.
#pragma once

#include <string>
#include <vector>

namespace planvik {

// The first line of `lineas` that still holds a placeholder ("##n##" or
// "$$n$$"), other than `excepto`, named as the engine names a value: its
// keyword and the object it belongs to, with the placeholder
// ("WIDTH (ROOF \"Cubierta E1\"): ##4##"); an empty text when none is left.
std::string CampoSinValor(const std::vector<std::string>& lineas, const std::string& excepto = std::string());

class TarchivoEnMemoria {
public:
    // Empties the list and reads the file's lines. A missing file shows
    // "El archivo <name> no existe" and leaves the list empty. Returns the
    // number of lines read.
    int Cargar(const std::string& ruta);
    void SustituirEntero(int n, long long valor);
    // A value that is not finite is not written: its key stays, and
    // NoFinito() names the first such key until the next Cargar.
    void SustituirReal(int n, float valor);
    void SustituirCadena(long long n, const std::string& valor);
    // Writes every line (starting the file anew, or appending), then empties
    // the list. When the file cannot be opened it shows
    // "El archivo <name> no se ha podido abrir" and returns false; the list is
    // kept so that nothing is lost. A list that received a value that is not
    // finite is not written: "El archivo <name> no se ha escrito: el valor de
    // ##n## no es un número finito", and false. The messages name the file
    // `nombre` when given (the file the user knows, where `ruta` is a
    // temporary one being assembled), else `ruta`.
    bool Guardar(const std::string& ruta, bool anadir, const std::string& nombre = std::string());

    // "##n##" of the first real that was not finite, or an empty text.
    const std::string& NoFinito() const { return noFinito_; }

    size_t NumeroLineas() const { return lineas_.size(); }
    const std::string& Linea(size_t i) const { return lineas_[i]; }
    const std::vector<std::string>& Lineas() const { return lineas_; }

private:
    void Sustituir(const std::string& clave, const std::string& valor);
    std::vector<std::string> lineas_;
    std::string noFinito_;
};

}  // namespace planvik
