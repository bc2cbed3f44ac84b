#include "AplicacionPlanvik.h"

#include <exception>

#include "Dialogos.h"
#include "DialogosQt.h"

namespace planvik {

bool AplicacionPlanvik::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const ProgramaTerminado&) {
        throw;  // the ending of a fatal error under test
    } catch (const std::exception& e) {
        Dialogo().Mensaje(C(QString::fromLocal8Bit(e.what())), "Error", Icono::Error);
    } catch (...) {
        Dialogo().Mensaje("", "Error", Icono::Error);
    }
    return false;
}

}  // namespace planvik
