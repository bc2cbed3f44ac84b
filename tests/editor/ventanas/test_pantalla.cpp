// Every window of the editor inside the screen, on the screens a user may
// have (1366 × 768 and 1024 × 768): as it opens, and the results window also
// maximised and when it is made larger than the screen; hints and popups
// where Qt puts them; message boxes over the window the user is in.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "../ApoyoEditor.h"
#include "DialogosQt.h"
#include "FormAyuda.h"
#include "FormDefGeom.h"
#include "FormResultados.h"
#include "FormSombras.h"
#include "Pantalla.h"
#include "VentanaPrueba.h"

using namespace planvik;

TEST(Pantalla, ReglaDentroDelArea) {
    const QRect area(0, 0, 1024, 740);
    struct {
        QRect marco;
        QSize minimo;
        QRect dentro;
    } casos[] = {
        {{10, 20, 500, 400}, {100, 100}, {10, 20, 500, 400}},       // already inside
        {{800, 20, 500, 400}, {100, 100}, {524, 20, 500, 400}},     // past the right edge: moved
        {{-30, -10, 500, 400}, {100, 100}, {0, 0, 500, 400}},       // past the top-left corner
        {{134, 39, 1366, 844}, {100, 100}, {0, 0, 1024, 740}},      // larger: shrunk to the area
        {{134, 39, 1366, 844}, {1100, 100}, {0, 0, 1100, 740}},     // its minimum wider: kept on the left edge
        {{100, 50, 800, 500}, {900, 600}, {100, 50, 800, 500}},     // a minimum above its size grows nothing
        {{1366 + 50, 0, 500, 400}, {100, 100}, {524, 0, 500, 400}},  // on another screen: brought in
    };
    for (const auto& c : casos) EXPECT_EQ(DentroDelArea(c.marco, c.minimo, area), c.dentro) << c.marco.x();
}

TEST(Pantalla, TamanoDeLaVentanaDeResultados) {
    struct {
        QSize pedido, maximo, tamano;
    } casos[] = {
        {{900, 700}, {}, {1000, 618}},                // the window's own proportions
        {{1008, 0}, {1016, 712}, {1008, 622}},         // they fit a 1024 x 768 screen
        {{1366, 844}, {1358, 712}, {1152, 711}},       // too tall: the largest of those proportions
        {{1358, 712}, {1358, 712}, {1358, 712}},       // what a maximising window manager gives
        {{1366, 700}, {1016, 712}, {1016, 627}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TamanoEnPantalla(c.pedido, c.maximo), c.tamano) << c.pedido.width() << "x" << c.pedido.height();
}

namespace {

// The frame of a shown window inside its screen's free area.
void Dentro(QWidget* w, const QScreen* pantalla, const std::string& que) {
    QApplication::processEvents();
    const QRect marco = w->geometry().marginsAdded(MarcoDeVentana(w));
    const QRect area = pantalla->availableGeometry();
    EXPECT_TRUE(area.contains(marco)) << que << " en " << pantalla->name().toStdString() << ": ventana "
                                      << marco.x() << "," << marco.y() << " " << marco.width() << "x"
                                      << marco.height() << ", pantalla " << area.x() << "," << area.y() << " "
                                      << area.width() << "x" << area.height();
}

}  // namespace

TEST(Pantalla, CadaVentanaDentroDeLaPantalla) {
    const QList<QScreen*> pantallas = QGuiApplication::screens();
    ASSERT_EQ(pantallas.size(), 2);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    EXPECT_EQ(pantallas[0]->geometry().size() + pantallas[1]->geometry().size(), QSize(1024 + 1366, 2 * 768));
    for (QScreen* pantalla : pantallas) {
        EditorPrueba e("ui_pantalla");
        const QPoint origen = pantalla->geometry().topLeft();
        // The main window, after its splash, centred on the screen it opens on.
        e.vp->setScreen(pantalla);
        e.vp->move(origen + QPoint(10, 10));
        e.vp->Timer1Timer();
        e.vp->Timer1Timer();
        Dentro(e.vp.get(), pantalla, "ventana principal");
        // The forms, each opened where the main window is.
        TfrmDefGeom& g = *e.vp->frmDefGeom;
        std::vector<std::pair<QWidget*, std::string>> ventanas = {
            {&g, "formulario de geometr\xC3\xAD" "a"}, {g.frmSombras, "sombras"}, {e.vp->frmAyuda, "ayuda"},
            {e.vp->frmAcercaDe, "acerca de"}};
        TfrmRES resultados(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", nullptr});
        ventanas.push_back({&resultados, "resultados"});
        for (const auto& [w, que] : ventanas) {
            w->setScreen(pantalla);
            w->move(origen + QPoint(134, 39));
            w->show();
            Dentro(w, pantalla, que);
            w->hide();
        }
        // The results window made larger than the screen, and maximised.
        resultados.setScreen(pantalla);
        resultados.move(origen + QPoint(134, 39));
        resultados.show();
        resultados.resize(1366, 844);
        Dentro(&resultados, pantalla, "resultados agrandada");
        EXPECT_GE(resultados.width(), 1000 * pantalla->availableGeometry().width() / 1366 - 20);
        resultados.showMaximized();
        QApplication::processEvents();
        EXPECT_LE(resultados.width(), pantalla->availableGeometry().width());
        EXPECT_LE(resultados.height(), pantalla->availableGeometry().height());
        // "Aceptar" and the export stay inside the window.
        for (QPushButton* b : {resultados.Button1, resultados.Button2})
            EXPECT_TRUE(resultados.rect().contains(QRect(b->pos(), b->size()))) << b->objectName().toStdString();
        resultados.hide();
    }
}

// Hints and popups stay where Qt puts them: they have no frame, and moved by
// the frame of a window, a long hint that Qt had flipped to the screen's left
// edge went up under the pointer and closed as it opened. A framed window
// put past the screen's edge is still moved in.
TEST(Pantalla, PistasYListasDondeQtLasPone) {
    QScreen* pantalla = QGuiApplication::primaryScreen();
    const QRect area = pantalla->availableGeometry();
    // Put past the right edge: a window of the keeper's is moved in.
    for (const auto& [tipo, que, dentro] : std::vector<std::tuple<Qt::WindowType, const char*, bool>>{
             {Qt::ToolTip, "pista", false}, {Qt::Popup, "lista", false}, {Qt::Window, "ventana", true}}) {
        QLabel w(QString::fromUtf8(que), nullptr, tipo);
        w.setScreen(pantalla);
        w.resize(300, 20);
        w.move(area.topRight() + QPoint(-100, 100));
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(area.contains(w.frameGeometry()), dentro) << que << ": " << w.x() << "," << w.y();
        w.hide();
    }
}

namespace {

// Where the next message box opened: its parent and, once the program has
// placed it, its frame; then it is closed.
struct CajaVista {
    QWidget* padre = nullptr;
    QRect marco, area;
};

CajaVista MostrarMensaje(DialogosQt& qt, const std::string& texto) {
    CajaVista v;
    // Looked at once it shows and the program has had its turn to place it:
    // after what was posted when it showed, however long that takes.
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible()) return;
        reloj.stop();
        QMetaObject::invokeMethod(
            caja,
            [&v, caja] {
                v.padre = caja->parentWidget();
                v.marco = caja->geometry().marginsAdded(MarcoDeVentana(caja));
                v.area = AreaDisponible(caja);
                caja->accept();
            },
            Qt::QueuedConnection);
    });
    reloj.start(10);
    qt.Mensaje(texto, "Error", Icono::Error);
    return v;
}

}  // namespace

// An engine's message naming a path of hundreds of characters, on each
// screen (the narrow 1024 x 768 one too): the box opens over the window the
// user is in (the main window, or the geometry form while it is open),
// wholly inside the screen.
TEST(Pantalla, MensajesSobreSuVentanaYDentroDeLaPantalla) {
    const std::string caso(240, 'L');
    for (QScreen* pantalla : QGuiApplication::screens()) {
        EditorPrueba e("ui_mensajes");
        e.vp->Timer1->start(3600 * 1000);
        e.vp->setScreen(pantalla);
        e.vp->move(pantalla->geometry().topLeft() + QPoint(10, 10));
        e.vp->Timer1Timer();
        e.vp->Timer1Timer();
        QApplication::processEvents();
        const std::string texto = "Edificio de referencia: El motor de c\xE1lculo termin\xF3 con el c\xF3" "digo 3.\n"
                                  "Error abriendo archivo de escritura de datos para el c\xE1lculo del consumo: " +
                                  e.raiz + "Casos/" + caso + "/ResumenRCC_" + caso + "_IM.bin (nombre demasiado largo)";
        const std::string en = "on the screen " + std::to_string(pantalla->geometry().width()) + " wide: ";
        DialogosQt qt(e.vp.get());
        const CajaVista sobreLaVentana = MostrarMensaje(qt, texto);
        EXPECT_EQ(sobreLaVentana.padre, e.vp.get()) << en;
        EXPECT_EQ(sobreLaVentana.area, pantalla->availableGeometry()) << en;
        EXPECT_TRUE(sobreLaVentana.area.contains(sobreLaVentana.marco))
            << en << sobreLaVentana.marco.x() << "," << sobreLaVentana.marco.y() << " "
            << sobreLaVentana.marco.width() << "x" << sobreLaVentana.marco.height();
        EXPECT_TRUE(e.vp->geometry().contains(sobreLaVentana.marco.center())) << en;

        TfrmDefGeom& g = *e.vp->frmDefGeom;
        g.setModal(true);
        g.show();
        QApplication::processEvents();
        const CajaVista sobreElFormulario = MostrarMensaje(qt, texto);
        g.hide();
        EXPECT_EQ(sobreElFormulario.padre, &g) << en;
        EXPECT_TRUE(sobreElFormulario.area.contains(sobreElFormulario.marco)) << en;
    }
}

// Ctrl+C in a box puts its text on the clipboard as it was written: whole,
// accents included, without the break points that wrap it.
TEST(Pantalla, CtrlCCopiaElTextoDeLaCaja) {
    EditorPrueba e("ui_copiar");
    QClipboard* portapapeles = QGuiApplication::clipboard();
    ASSERT_TRUE(portapapeles);
    portapapeles->setText("lo que hab\u00EDa antes");
    const std::string texto = "No se ha podido copiar la imagen en la carpeta del caso: " + e.raiz +
                              "Casos/" + std::string(120, 'L') + "/FOTO_DE_LA_FACHADA-NORTE.JPG. La fotograf\xED" "a "
                              "del caso no cambia.";
    DialogosQt qt(e.vp.get());
    QString copiado;
    {
        ContestarAlAbrirse<QMessageBox> al("the box, its text copied", [&](QMessageBox* caja) {
            QWidget* foco = caja->focusWidget() ? caja->focusWidget() : caja;
            QTest::keyClick(foco, Qt::Key_C, Qt::ControlModifier);
            copiado = portapapeles->text();
            caja->accept();
        });
        qt.Mensaje(texto, "Error", Icono::Error);
        ASSERT_TRUE(al.abierta());
    }
    EXPECT_EQ(copiado.toStdString(), Utf8DesdeCp1252(texto));
    EXPECT_EQ(portapapeles->text().toStdString(), Utf8DesdeCp1252(texto));
}

namespace {

// Qt's own texts of the standard buttons, marked: a button whose label is
// left to Qt (Spanish "&Sí" and "&No" where its catalogue is installed, the
// same as the editor's) reads "Qt:&Yes", so a test tells the two apart.
// Installed while it lives.
class TextosDeQtMarcados : public QTranslator {
public:
    TextosDeQtMarcados() { QCoreApplication::installTranslator(this); }
    ~TextosDeQtMarcados() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (std::strcmp(contexto, "QPlatformTheme") != 0) return {};
        return QStringLiteral("Qt:") + QString::fromUtf8(texto);
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

// The buttons of a question and of a message speak Spanish, as the texts
// and the pages do, in the editor's own words whatever translations Qt finds,
// and each answers to its key: Alt+S or S "Sí", Alt+N or N "No", Alt+A
// "Aceptar"; Enter takes "Sí" (and "Aceptar"), Escape "No".
TEST(Pantalla, LosBotonesDeLasCajasDicenSiNoYAceptarConSusTeclas) {
    EditorPrueba e("ui_botones");
    const TextosDeQtMarcados marcados;
    DialogosQt qt(e.vp.get());
    struct Tecla {
        const char* nombre;
        int tecla;
        Qt::KeyboardModifiers modificador;
        bool respuesta;
    };
    const Tecla teclas[] = {{"Alt+S", Qt::Key_S, Qt::AltModifier, true},
                            {"Alt+N", Qt::Key_N, Qt::AltModifier, false},
                            {"S", Qt::Key_S, Qt::NoModifier, true},
                            {"N", Qt::Key_N, Qt::NoModifier, false},
                            {"Enter", Qt::Key_Return, Qt::NoModifier, true},
                            {"Escape", Qt::Key_Escape, Qt::NoModifier, false}};
    // A key reaches the window the user is in: the box, once it is active
    // (on an X display that comes after it shows).
    const auto pulsar = [](QMessageBox* caja, const Tecla& t) {
        caja->activateWindow();
        if (Esperar([caja] { return QApplication::activeWindow() == caja; },
                    [] { return std::string("the box to become the active window"); }))
            QTest::keyClick(caja, static_cast<Qt::Key>(t.tecla), t.modificador);
    };
    for (const Tecla& t : teclas) {
        QStringList botones;
        ContestarAlAbrirse<QMessageBox> al(std::string("the question, answered by ") + t.nombre,
                                           [&](QMessageBox* caja) {
                                               for (QAbstractButton* b : caja->buttons()) botones << b->text();
                                               pulsar(caja, t);
                                           });
        EXPECT_EQ(qt.Pregunta("\xBF" "Desea continuar?", "Confirmar", Icono::Pregunta), t.respuesta) << t.nombre;
        ASSERT_TRUE(al.abierta()) << t.nombre;
        botones.sort();
        EXPECT_EQ(botones.join(" | ").toStdString(), "&No | &S\u00ED") << t.nombre;
    }
    for (const Tecla& t : {Tecla{"Alt+A", Qt::Key_A, Qt::AltModifier, true},
                           Tecla{"Enter", Qt::Key_Return, Qt::NoModifier, true},
                           Tecla{"Escape", Qt::Key_Escape, Qt::NoModifier, true}}) {
        // A key that does not close the box leaves it open: the wait fails.
        QStringList botones;
        ContestarAlAbrirse<QMessageBox> al(std::string("the message, closed by ") + t.nombre, [&](QMessageBox* caja) {
            for (QAbstractButton* b : caja->buttons()) botones << b->text();
            pulsar(caja, t);
        });
        qt.Mensaje("Fin", "Aviso", Icono::Informacion);
        ASSERT_TRUE(al.abierta()) << t.nombre;
        EXPECT_EQ(botones.join(" | ").toStdString(), "&Aceptar") << t.nombre;
    }
}
