// The application object of Planvik: Qt's own dialogs and buttons speak
// Spanish like the rest of the editor, and an exception that escapes an event
// handler is shown in a message box and the program goes on.
#pragma once

#include <QApplication>
#include <QTranslator>

namespace planvik {

// The few texts of the file dialogs that Qt's Spanish catalogue lacks (the
// kinds of file in the dialog's list).
class TraduccionComplementaria : public QTranslator {
public:
    QString translate(const char* contexto, const char* texto, const char* desambiguacion, int n) const override;
    bool isEmpty() const override { return false; }
};

class AplicacionPlanvik : public QApplication {
public:
    AplicacionPlanvik(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

private:
    QTranslator traduccionQt_;
    TraduccionComplementaria complemento_;
};

}  // namespace planvik
