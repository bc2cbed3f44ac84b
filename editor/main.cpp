// Planvik, the editor of Halvora.
#include "AplicacionPlanvik.h"
#include "Dialogos.h"
#include "DialogosQt.h"
#include "VentanaPrincipal.h"

int main(int argc, char** argv) {
    planvik::AplicacionPlanvik app(argc, argv);
    planvik::DialogosQt dialogos;
    planvik::PonerDialogos(&dialogos);
    planvik::TVP ventana;
    dialogos.PonerPadre(&ventana);
    ventana.show();
    const int r = app.exec();
    planvik::PonerDialogos(nullptr);
    return r;
}
