// Planvik, the editor of Halvora.
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "AplicacionPlanvik.h"
#include "Dialogos.h"
#include "DialogosQt.h"
#include "Servicios.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"

namespace {

// --help and --version answer on the console and open no window (nor need a
// display); every other argument is left to Qt.
bool RespuestaDeConsola(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const bool ayuda = !std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h");
        const bool version = !std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-v");
        if (version) {
            std::cout << "Planvik (Halvora), " << planvik::Utf8DesdeCp1252(planvik::Sesion{}.version) << "\n";
        } else if (ayuda) {
            std::cout << "Uso: planvik [opciones de Qt]\n"
                         "\n"
                         "Planvik, el editor de Halvora: registra un caso y sus espacios, calcula las demandas de\n"
                         "calefacci\u00f3n y refrigeraci\u00f3n con Quarvel y escribe el informe PDF.\n"
                         "\n"
                         "  -h, --help     muestra esta ayuda y termina\n"
                         "  -v, --version  muestra la versi\u00f3n y termina\n"
                         "\n"
                         "Los casos se guardan bajo la carpeta de proyectos HALVORA_ROOT (por defecto\n"
                         "~/Proyectos-Oskra-Tavi/Halvora/), en Casos/. Quarvel y Libreria/ se buscan junto al\n"
                         "programa.\n";
        } else {
            continue;
        }
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (RespuestaDeConsola(argc, argv)) return 0;
    planvik::AplicacionPlanvik app(argc, argv);
    planvik::DialogosQt dialogos;
    planvik::PonerDialogos(&dialogos);
    const std::unique_ptr<planvik::TVP> ventana = planvik::VentanaDelPrograma(argv[0]);
    dialogos.PonerPadre(ventana.get());
    ventana->show();
    // For the tests that start the built program from outside: it ends as
    // soon as its event loop runs, its window made and its library read.
    if (const char* salir = std::getenv("HALVORA_SALIR_AL_ARRANCAR"); salir && *salir)
        QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    const int r = app.exec();
    planvik::PonerDialogos(nullptr);
    return r;
}
