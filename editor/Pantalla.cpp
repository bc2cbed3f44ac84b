#include "Pantalla.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace planvik {

namespace {

QMargins MarcoPropio(const QWidget* w) {
    const QRect g = w->geometry(), f = w->frameGeometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

class Vigilante : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // Once it is on the screen: a window moved or resized while it is
            // being shown, before the window manager has framed it, was seen
            // placed one title bar lower and painting black.
            // Hints and popups are not framed windows: Qt puts them inside the
            // screen itself, beside the pointer or their control. Moved by a
            // frame they do not have, a long hint flipped to the screen's left
            // edge went up under the pointer and closed as it opened.
            const Qt::WindowType tipo = w->windowType();
            if (w->isWindow() && tipo != Qt::ToolTip && tipo != Qt::Popup)
                QTimer::singleShot(0, w, [v = QPointer<QWidget>(w)] {
                    if (v && v->isVisible()) MantenerEnPantalla(v);
                });
        }
        return false;
    }
};

}  // namespace

QMargins MarcoDeVentana(const QWidget* ventana) {
    const QMargins propio = MarcoPropio(ventana);
    if (!propio.isNull()) return propio;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != ventana && w->isVisible() && !(w->windowFlags() & Qt::FramelessWindowHint)) {
            const QMargins m = MarcoPropio(w);
            if (!m.isNull()) return m;
        }
    if (ventana->windowFlags() & Qt::FramelessWindowHint) return {};
    return {4, 28, 4, 4};
}

QRect DentroDelArea(const QRect& marco, const QSize& minimo, const QRect& area) {
    // Shrunk to the area, never below its minimum, never grown.
    const int ancho = std::max(std::min(marco.width(), area.width()), std::min(minimo.width(), marco.width()));
    const int alto = std::max(std::min(marco.height(), area.height()), std::min(minimo.height(), marco.height()));
    // The left and top edges win when the frame is wider or taller than the area.
    const int x = std::max(area.left(), std::min(marco.left(), area.left() + area.width() - ancho));
    const int y = std::max(area.top(), std::min(marco.top(), area.top() + area.height() - alto));
    return {x, y, ancho, alto};
}

QRect AreaDisponible(const QWidget* ventana) {
    const QScreen* s = ventana->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void MantenerEnPantalla(QWidget* ventana) {
    if (!ventana->isWindow() ||
        ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect area = AreaDisponible(ventana);
    if (area.isEmpty()) return;
    const QMargins m = MarcoDeVentana(ventana);
    const QRect marco = ventana->geometry().marginsAdded(m);
    const QSize minimo = ventana->minimumSize().grownBy(m);
    const QRect r = DentroDelArea(marco, minimo, area);
    if (r == marco) return;
    if (r.size() != marco.size()) ventana->resize(r.size().shrunkBy(m));
    // A window's position is that of its frame.
    ventana->move(r.topLeft());
}

void VigilarVentanasEnPantalla(QObject* dueno) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new Vigilante(dueno));
}

}  // namespace planvik
