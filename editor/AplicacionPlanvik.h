// The application object of Planvik: Qt's own dialogs and buttons speak
// Spanish like the rest of the editor, and an exception that escapes an event
// handler is shown in a message box and the program goes on.
#pragma once

#include <QApplication>
#include <QTranslator>

namespace planvik {

class AplicacionPlanvik : public QApplication {
public:
    AplicacionPlanvik(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

private:
    QTranslator traduccionQt_;
};

}  // namespace planvik
