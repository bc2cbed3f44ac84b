#include "AplicacionPlanvik.h"

#include <QLibraryInfo>
#include <QLocale>

#include <exception>
#include <iostream>

#include "Dialogos.h"
#include "DialogosQt.h"

namespace planvik {

AplicacionPlanvik::AplicacionPlanvik(int& argc, char** argv) : QApplication(argc, argv) {
    // The file dialogs and the standard buttons (Sí, No, Aceptar, Cancelar)
    // come from Qt in English unless its Spanish catalogue is installed.
    if (traduccionQt_.load(QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&traduccionQt_);
    else
        std::cerr << "Planvik: no se encuentra la traducci\u00f3n de Qt al espa\u00f1ol (qtbase_es.qm, paquete "
                     "qt6-translations-l10n); los di\u00e1logos est\u00e1ndar se muestran en ingl\u00e9s.\n";
}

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
