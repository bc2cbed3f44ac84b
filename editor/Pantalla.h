// Every window of the editor inside the screen the user has: shown, or
// resized by the program, a window whose frame would reach past the screen's
// free area is moved back into it and, when larger than that area, made as
// small as it allows.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QObject;
class QWidget;

namespace planvik {

// The frame around a top-level window: its own once the window manager has
// framed it, else that of another framed window of the program, else a
// title bar and thin borders.
QMargins MarcoDeVentana(const QWidget* ventana);

// The rectangle of a window's frame `marco` put inside `area`: no larger
// than the area (but never below `minimo`, the frame at the window's minimum
// size, and never larger than it was) and moved the least that brings it
// in; a frame that cannot fit keeps its top-left corner on the area.
QRect DentroDelArea(const QRect& marco, const QSize& minimo, const QRect& area);

// The free area (the screen less its panels) of the screen of a window.
QRect AreaDisponible(const QWidget* ventana);

// Moves a top-level window, and when it is larger than its screen's free
// area shrinks it, so that its frame lies inside that area. A maximised,
// full-screen or minimised window is the window manager's.
void MantenerEnPantalla(QWidget* ventana);

// Installs on the application a filter that does so for every top-level
// window of the program once it is shown (hints and popups, which Qt places
// inside the screen itself, are left where Qt puts them); it lives as long
// as `dueno`.
void VigilarVentanasEnPantalla(QObject* dueno);

}  // namespace planvik
