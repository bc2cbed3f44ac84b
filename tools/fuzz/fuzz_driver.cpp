// The run driver end to end on a mutated deck: the deck is joined with the
// shipped catalogue, the defaults and run parameters are read, the zone C
// weather year is read and checked, the schedules expanded, the building
// built and its calculation run, as quarvel does with the bundled example's
// weather and library. The weather is the shipped file of the whole year:
// the run reads the year for its annual mean, and a window with a skyline
// asks for the monthly statistics of the year. What keeps an input cheap is
// the run's length: `NUM-HORAS` in place of the deck's own run length and
// period, two days of hourly steps, fewer hours under shorter steps
// (INDIRECTO, MATRICIAL and DIRECTO1 still calculate from 1 January to the
// end of the month in which the period ends, January, after preparing the
// year); a room
// under the zonal model runs the hours that its fully mixed start takes and
// two more, the zonal model's own. A step
// shorter than a quarter of an hour becomes one: the wall models of the
// direct methods cost far more the shorter their step (under the sanitizers
// one hour of 60-second steps takes some 13 s, of 1-second steps over a
// minute), and a quarter of an hour already runs every sub-hourly path.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Arnes.h"
#include "CondicionesPolutantes.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Excitacion.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "Principal.h"
#include "TablaElementos.h"
#include "ValoresPorDefecto.h"
#include "ZonaDirecta.h"

namespace {

const std::string kLib = std::string(HALVORA_DATA_DIR) + "/Ostrel/";
const std::string kClima = std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2";

// The keywords that set the run's length; a run parameter may be written
// once, so the deck's own lines give way to the harness's.
const char* const kPeriodo[] = {"NUM-HORAS", "START-DAY", "START-MONTH", "END-DAY", "END-MONTH"};

bool LineaDePeriodo(const std::string& linea) {
    for (const char* clave : kPeriodo)
        if (linea.find(clave) != std::string::npos) return true;
    return false;
}

// The shortest step that the harness runs, in seconds.
constexpr float kPasoMinimo = 900.0f;

// The deck's TIME-STEP, read as the driver reads it; 3600 without one.
float PasoDelDeck(const std::string& rutaDeck) {
    float paso = 3600.0f;
    arnes::Ejecutar([&] {
        LeerBDL l(rutaDeck);
        l.LeerReal("TIME-STEP", paso);
    });
    return paso;
}

// The run's hours: 48 steps, save for a room under the zonal model, which
// the fully mixed model holds for its first hours: two hours past them, so
// that the cells, the jet and the zonal balances run.
long HorasDeLaCorrida(const std::string& deck, long pasosHora) {
    if (deck.find("ZONAL-MODEL") != std::string::npos)
        return std::lround(ZonaDirecta::kInicioModeloZonal) + 2;
    return 48 / pasosHora;
}

// What a run that ended on a fatal error left behind, freed in the driver's
// order (the element table and the building first, which read the rest).
// The driver's own clean-up runs only after a run that went to its end.
template <class T>
void Borrar(T*& p) {
    delete p;
    p = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    Global1* const calendario = &entorno.Calendario();
    std::string deck;
    std::istringstream entradaDeck(std::string(reinterpret_cast<const char*>(datos), n));
    for (std::string linea; std::getline(entradaDeck, linea);)
        if (!LineaDePeriodo(linea)) deck += linea + "\n";
    const std::string rutaDeck = entorno.Escribir(deck, "casa.inp");
    float paso = PasoDelDeck(rutaDeck);
    std::string cabecera;
    if (paso >= 1.0f && paso < kPasoMinimo) {
        // A step that the driver takes, shorter than the harness runs.
        std::istringstream lineas(deck);
        deck.clear();
        for (std::string linea; std::getline(lineas, linea);)
            if (linea.find("TIME-STEP") == std::string::npos) deck += linea + "\n";
        paso = kPasoMinimo;
        cabecera = "TIME-STEP = " + std::to_string(static_cast<int>(kPasoMinimo)) + "\n";
    }
    // Steps per hour as the driver rounds them (a step it refuses runs
    // hourly, to its message).
    const long pasosHora = paso >= 1.0f && paso <= 3600.0f ? std::max(1L, std::lround(3600.0 / paso)) : 1L;
    cabecera += "NUM-HORAS = " + std::to_string(HorasDeLaCorrida(deck, pasosHora)) + "\n";
    entorno.Escribir(cabecera + deck, "casa.inp");
    const std::string carpeta = std::filesystem::path(rutaDeck).parent_path().string() + "/";
    const Argumentos args =
        SepararArgumentos("#" + rutaDeck + "," + kClima + ",," + carpeta + "casa.sal," + kLib + "tablas(ccte).dat," +
                          carpeta + "marca.txt");
    // The end: the driver's own, after the calculation and its results.
    entrada.Final(arnes::Ejecutar([&] {
        TPrincipal principal(args);
        principal.Ejecutar(args);
    }));
    Borrar(gTablaElementos);
    Borrar(gEdificio);
    Borrar(gCondicionesPolutantes);
    Borrar(gListaSchedule);
    Borrar(gExcitacion);
    Borrar(gResultados);
    Borrar(gValoresPorDefecto);
    if (gGlobal1 != calendario) delete gGlobal1;
    gGlobal1 = calendario;
    Borrar(gGlobal2);
    Borrar(gLeerBDL);
    Directorios::Liberar();
    return 0;
}
