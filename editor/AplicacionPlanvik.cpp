#include "AplicacionPlanvik.h"

#include <QLibraryInfo>
#include <QLocale>

#include <cstring>
#include <exception>
#include <iostream>

#include "Dialogos.h"
#include "DialogosQt.h"
#include "Pantalla.h"

namespace planvik {

AplicacionPlanvik::AplicacionPlanvik(int& argc, char** argv) : QApplication(argc, argv) {
    VigilarVentanasEnPantalla(this);
    // The file dialogs and the standard buttons (Sí, No, Aceptar, Cancelar)
    // come from Qt in English unless its Spanish catalogue is installed; the
    // dialogs' file types and dates follow the default locale, Spanish too.
    // (Numbers typed by the user keep the system's decimal separator.)
    if (QLocale::system().language() != QLocale::Spanish)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Uruguay));
    if (traduccionQt_.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&complemento_);
        installTranslator(&traduccionQt_);
    } else {
        std::cerr << "Planvik: no se encuentra la traducci\u00f3n de Qt al espa\u00f1ol (qtbase_es.qm, paquete "
                     "qt6-translations-l10n); los di\u00e1logos est\u00e1ndar se muestran en ingl\u00e9s.\n";
    }
}

QString TraduccionComplementaria::translate(const char* contexto, const char* texto, const char*, int) const {
    static const std::pair<const char*, const char*> kTextos[] = {
        {"Folder", "Carpeta"}, {"Drive", "Unidad"}, {"File", "Archivo"}, {"%1 File", "Archivo %1"},
        {"Shortcut", "Acceso directo"}};
    if (std::strcmp(contexto, "QAbstractFileIconProvider") != 0) return {};
    for (const auto& [ingles, espanol] : kTextos)
        if (std::strcmp(texto, ingles) == 0) return QString::fromUtf8(espanol);
    return {};
}

bool AplicacionPlanvik::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const ProgramaTerminado&) {
        throw;  // the ending of a fatal error under test
    } catch (const std::exception& e) {
        AvisarError(C(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        AvisarError("");
    }
    return false;
}

}  // namespace planvik
