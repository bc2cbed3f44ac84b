// Opens the main window as Planvik does, from wherever it lies, and prints
// the library folder it found and the number of localities read there. The
// window tests put it where Planvik may be installed. Messages go to the
// console: a library not found is told there and ends it with status 3.
#include <iostream>
#include <memory>

#include "AplicacionPlanvik.h"
#include "GranBaseDeDatos.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"

int main(int argc, char** argv) {
    planvik::AplicacionPlanvik app(argc, argv);
    const std::unique_ptr<planvik::TVP> ventana = planvik::VentanaDelPrograma(argv[0]);
    std::cout << planvik::VP().CarpetaLibreria() << "\n"
              << planvik::GranBaseDeDatos::Instancia()->numeroLocalidades << "\n";
    return 0;
}
