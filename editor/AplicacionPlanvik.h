// The application object of Planvik: an exception that escapes an event
// handler is shown in a message box and the program goes on.
#pragma once

#include <QApplication>

namespace planvik {

class AplicacionPlanvik : public QApplication {
public:
    AplicacionPlanvik(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receptor, QEvent* evento) override;
};

}  // namespace planvik
