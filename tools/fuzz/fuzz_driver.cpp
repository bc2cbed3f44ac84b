// The run driver end to end on a mutated deck: the deck is joined with the
// shipped catalogue, the defaults and run parameters are read, the weather
// (a short file made from the first days of the zone C weather, the run
// limited to those days) is read and checked, and the schedules expanded, as
// quarvel does with the bundled example's weather and library.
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

namespace {

const std::string kLib = std::string(HALVORA_DATA_DIR) + "/Ostrel/";

// The header and the first 48 records of the zone C weather; a deck that asks
// for more hours meets a weather file that does not cover them.
const std::string& ClimaCorto() {
    static const std::string texto = [] {
        std::ifstream in(std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2", std::ios::binary);
        std::string t, l;
        for (int i = 0; i < 50 && std::getline(in, l); ++i) t += l + "\n";
        return t;
    }();
    return texto;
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
    // Two days, which the weather file covers: the deck's own run length
    // (a run parameter may be written once) gives way to them.
    std::string deck = "NUM-HORAS = 48\n";
    std::istringstream entradaDeck(std::string(reinterpret_cast<const char*>(datos), n));
    for (std::string linea; std::getline(entradaDeck, linea);)
        if (linea.find("NUM-HORAS") == std::string::npos) deck += linea + "\n";
    const std::string rutaDeck = entorno.Escribir(deck, "casa.inp");
    const std::string rutaClima = entorno.Escribir(ClimaCorto(), "clima.MET2");
    const std::string carpeta = std::filesystem::path(rutaDeck).parent_path().string() + "/";
    const Argumentos args =
        SepararArgumentos("#" + rutaDeck + "," + rutaClima + ",," + carpeta + "casa.sal," + kLib + "tablas(ccte).dat," +
                          carpeta + "marca.txt");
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
