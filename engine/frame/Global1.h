// Run-wide utilities of the engine: the one fatal-error path, the calendar of
// the 8760-hour non-leap year, string comparison and clean-up, and small
// numeric helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class Global1 {
public:
    // Caption shown with every fatal message.
    static constexpr const char* kTituloError = "Se ha producido un error";

    // A handler receives caption and message of a fatal error. The default one
    // prints both on stderr (converted to UTF-8) and ends the process with
    // status 3. Tests install one that throws ErrorFatal so that a fatal
    // condition can be asserted without ending the test process.
    using ManejadorFatal = std::function<void(const std::string& titulo, const std::string& mensaje)>;
    static ManejadorFatal PonerManejadorFatal(ManejadorFatal m);  // returns the previous one

    Global1();
    virtual ~Global1();

    // Fatal errors. Static so that any code (also code that runs before the
    // run driver creates gGlobal1, and unit tests) can use them. A name in
    // the message (a quoted text) longer than kNombreMostrado characters is
    // shown as its first kNombreMostrado and "...".
    static void Comprobar(bool condicion, const std::string& mensaje = "");
    static constexpr size_t kNombreMostrado = 100;
    // The same with a text of the program's own after the message (the
    // usage, which quotes the whole command line): it is shown whole, as
    // nothing in it comes from the input; the message's names are cut.
    static void Comprobar(bool condicion, const std::string& mensaje, const char* textoPropio);
    // A literal message becomes a string only when the check fails: the
    // hourly loops make such checks millions of times a run.
    static void Comprobar(bool condicion, const char* mensaje) {
        if (!condicion) Comprobar(false, std::string(mensaje));
    }
    static void Error(bool condicion);
    [[noreturn]] static void Salir(int estado);

    // Result files that the run is writing. A fatal error deletes them before
    // it ends the run, so that a failed run leaves no results behind, neither
    // whole under another name nor cut short by a full disk. The run driver
    // notes each before it is written and keeps them all once the run has
    // come to its end.
    static void AnotarSalida(const std::string& ruta);
    static void ConservarSalidas();

    // The paths of the command line, and their folders: a fatal message that
    // names them (or a file in their folder) shows their bytes as they are,
    // not taken for the program's own Windows-1252 text.
    static void PonerRutasDeLaLinea(const std::vector<std::string>& rutas);

    // Calendar (hours of the year from 0 at 1 January 0 h; 0-based results).
    int HoraDiaMes(int horaAno, int& hora, int& dia, int& mes) const;  // returns the month
    int DiaDelAno(int dia1, int mes1) const;                            // 1-based in, 1-based out
    void HoraDelAno(float& salida, float fraccion, int dia1, int mes1) const;
    static std::string NombreMes(int mes1);
    // The month as a sentence names it ("30 de febrero"), for messages; the
    // files and the readers keep NombreMes.
    static std::string MesEnFrase(int mes1);
    int HoraDelDia(int horaAno) const { return horaDia_[Indice(horaAno)]; }
    int DiaDelMes(int horaAno) const { return diaMes_[Indice(horaAno)]; }
    int Mes(int horaAno) const { return mes_[Indice(horaAno)]; }
    int MesDelDia(int diaAno) const;      // day of year 0..364 -> month 0..11
    int DiaDelMesDelDia(int diaAno) const;  // day of year 0..364 -> day of month 0..30
    static const int kFinMes[12];         // cumulative day counts 31, 59, ... 365

    // Daylight-saving flag: set at construction; the text weather reader clears
    // it for ".met2" files, and then clock and solar hour coincide.
    bool HorarioVerano() const { return horarioVerano_; }
    void PonerHorarioVerano(bool v) { horarioVerano_ = v; }

    // Strings (8-bit Windows-1252 text).
    static int CompararCadenas(const std::string& a, const std::string& b);
    // The text as CompararCadenas compares it at last: without double
    // quotes, accents and separators, in capitals. Two texts compare equal
    // exactly when their keys are equal.
    static std::string ClaveComparacion(std::string s);
    static void QuitarComillas(std::string& s);
    static void PonerComillas(std::string& s);
    static void QuitarAcentos(std::string& s);
    static void Mayusculas(std::string& s);
    static void QuitarSeparadores(std::string& s);
    static void ReemplazarCaracter(std::string& s, char de, char a);
    static void CambiarExtension(std::string& ruta, const std::string& extension);

    // Numbers.
    static void Acotar(float& valor, float inferior, float superior);
    static float Minimo(const float* v, int n);
    static float Maximo(const float* v, int n);
    static int Redondear(double x);
    static void MultiplicarMatrizVector(float** a, const float* x, float* y, int filas, int columnas);
    static void MultiplicarMatrizVectorDoble(double** a, const double* x, float* y, int filas, int columnas);
    static void MultiplicarMatrices(float** a, float** b, float** c, int filas, int interior, int columnas);
    // Gauss-Jordan with partial pivoting. A singular matrix (zero pivot) is a
    // fatal error rather than a matrix of infinities.
    static void InvertirMatriz(float** a, int n);
    static void InvertirMatrizDoble(double** a, int n);
    static void ResolverSistema(float** a, float* b, int n);
    // New zero-initialised float array of n values (owned by the caller, delete[]).
    static float* NuevoVector(int n);

private:
    static int Indice(int h);
    int horaDia_[8760];
    int diaMes_[8760];
    int mes_[8760];
    int diaMesDia_[365];
    int mesDia_[365];
    bool horarioVerano_ = true;
};

// Thrown by the handler that tests install (see tests/support).
struct ErrorFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

extern Global1* gGlobal1;
