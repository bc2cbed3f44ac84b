// Window tests: a main window over the built library folder and a scratch
// projects root, with every message recorded, and the folder of the
// screenshots the README shows.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../ApoyoEditor.h"
#include "DatosGenerales.h"
#include "Fatal.h"
#include "VentanaPrincipal.h"

// The splash ends on its own timer, 4 s after the main window is made: the
// main window is then shown, raised and made the active window. A test that
// runs longer (any, on a loaded machine) would see that happen in its middle,
// and the main window take the activation from a dialog the test has open,
// whose fields then never get the focus. The tests end the splash by hand
// (TVP::Timer1Timer), or never.
inline void SinFinDeLaPantallaInicialPorReloj(planvik::TVP& vp) { vp.Timer1->stop(); }

struct EditorPrueba {
    prueba::DialogosDePrueba dp;
    std::string raiz;
    std::unique_ptr<planvik::TVP> vp;
    explicit EditorPrueba(const std::string& nombre, char separador = '.') : dp(separador) {
        raiz = CarpetaTemporal(nombre) + "Halvora/";
        planvik::DatosGenerales::Liberar();
        vp = std::make_unique<planvik::TVP>(HALVORA_BIN_DIR, raiz);
        SinFinDeLaPantallaInicialPorReloj(*vp);
    }
};

inline std::string Capturas() {
    const std::string c = std::string(HALVORA_BIN_DIR) + "/../capturas/";
    std::filesystem::create_directories(c);
    return c;
}

// The longest a window test waits for what a user waits for (a dialog to
// show, a folder to be listed, the handlers of a key to run): far past what a
// machine loaded many times over its cores takes (a fraction of a second
// idle, a few seconds under load), and well inside the test's time limit.
constexpr int kEsperaMs = 30000;

// Processes events until `condicion` holds. After `ms` it records a failure
// that names what was awaited and what was seen instead (`que`, asked only
// then), and returns false.
inline bool Esperar(const std::function<bool()>& condicion, const std::function<std::string()>& que,
                    int ms = kEsperaMs) {
    if (QTest::qWaitFor(condicion, ms)) return true;
    ADD_FAILURE() << "still waiting after " << ms / 1000 << " s for " << que();
    return false;
}

// While it lives, answers the next modal window of type T that the program
// opens: `responder` runs once on it, inside its event loop, as soon as it
// shows. No wait lasts for ever: a modal window (the one answered, or one
// that opened over it) still open long after it showed, or after the answer
// was done (`ms`), is a failure naming `que`, and every modal window is then
// closed, so the call that opened it returns and the test goes on.
template <class T>
class ContestarAlAbrirse {
public:
    ContestarAlAbrirse(std::string que, std::function<void(T*)> responder, int ms = kEsperaMs)
        : que_(std::move(que)), responder_(std::move(responder)), ms_(ms) {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Mirar(); });
        reloj_.start(10);
    }
    bool abierta() const { return abierta_; }

private:
    void Mirar() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != vista_) {
            vista_ = modal;
            desde_.start();
        }
        if (!modal || !modal->isVisible()) return;
        if (!abierta_) {
            if (T* w = qobject_cast<T*>(modal)) {
                abierta_ = true;
                // Answered from the window's own loop, not from this check,
                // which keeps watching while the answer runs (a message the
                // window opens over itself has a loop of its own).
                respondida_ = w;
                QTimer::singleShot(0, &reloj_, [this, w = QPointer<T>(w)] {
                    respondiendo_ = true;
                    if (w) responder_(w);
                    respondiendo_ = false;
                    desde_.start();  // the window gets its time to close from here
                });
                return;
            }
        }
        // While the answer is at work, only what opened over its window is
        // timed.
        if (respondiendo_ && modal == respondida_) return;
        if (desde_.elapsed() < ms_) return;
        ADD_FAILURE() << que_ << ": the modal window " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\" stayed open " << ms_ / 1000.0
                      << " s; every modal window is closed";
        // From the top down; a window that refuses to close is hidden.
        for (int i = 0; i < 20; ++i) {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) break;
            if (auto* d = qobject_cast<QDialog*>(m))
                d->done(QDialog::Rejected);
            else
                m->close();
            if (QApplication::activeModalWidget() == m) m->hide();
        }
        vista_ = nullptr;
    }

    std::string que_;
    std::function<void(T*)> responder_;
    int ms_;
    QTimer reloj_;
    QPointer<QWidget> vista_, respondida_;
    QElapsedTimer desde_;
    bool abierta_ = false, respondiendo_ = false;
};
