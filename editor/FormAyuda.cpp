/*
 * Two tool windows built by hand with fixed geometry. The help window is reusable: each call to
 * its show method swaps in a picture, size and caption, so its constructor values last only until
 * the first call. The about window is filled once, at construction, from the library folder and
 * session, and a filter on its panel turns a mouse release into opening a document through the
 * dialog door.
 */
#include "FormAyuda.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <cstdlib>

#include "Dialogos.h"
#include "DialogosQt.h"
#include "Imagenes.h"
#include "Sesion.h"

namespace planvik {

TfrmAyuda::TfrmAyuda(QWidget* padre) : QDialog(padre, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmAyuda");
    setWindowTitle(Q("Ayuda Zonificaci\xF3n Clim\xE1tica"));
    resize(698, 534);
    Image3 = new QLabel(this);
    Image3->setObjectName("Image3");
    Image3->setGeometry(0, 0, 701, 535);
    // The picture is stretched to the label's size without keeping proportions, so the size passed
    // to Mostrar should match the image's shape.
    Image3->setScaledContents(true);
}

bool TfrmAyuda::Mostrar(const std::string& ruta, int ancho, int alto, const std::string& titulo) {
    const QPixmap imagen = LeerPixmap(ruta);
    const bool bien = !imagen.isNull();
    // After a failed load the label keeps what it held; the window is still sized, captioned and
    // shown, and only the result tells the caller.
    if (bien) Image3->setPixmap(imagen);
    setFixedSize(ancho, alto);
    Image3->setGeometry(0, 0, ancho, alto);
    setWindowTitle(Q(titulo));
    show();
    raise();
    return bien;
}

TfrmAcercaDe::TfrmAcercaDe(QWidget* padre) : QDialog(padre, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmAcercaDe");
    setWindowTitle("Acerca de...");
    setFixedSize(600, 394);
    setStyleSheet("QDialog { background: white; }");
    // File names are appended directly, so this folder must end in a separator.
    const std::string lib = VP().CarpetaLibreria();
    Image4 = new QLabel(this);
    Image4->setGeometry(0, 0, 601, 401);
    Image4->setScaledContents(true);
    Image4->setPixmap(LeerPixmap(lib + "Imagenes/acercade.png"));
    Image1 = new QLabel(this);
    Image1->setGeometry(24, 20, 226, 105);
    Image1->setPixmap(LeerPixmap(lib + "Imagenes/logo.png"));
    Memo1 = new QLabel(this);
    Memo1->setGeometry(24, 140, 412, 160);
    Memo1->setWordWrap(true);
    Memo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The literal is split after \xFA because a hex escape would otherwise take the following "a"
    // as another digit.
    Memo1->setText(Q("Halvora eval\xFA" "a el desempe\xF1o energ\xE9tico de viviendas del Uruguay frente a la "
                     "reglamentaci\xF3n: Planvik registra el caso, escribe los datos del edificio proyectado y del "
                     "edificio de referencia, calcula sus demandas de calefacci\xF3n y refrigeraci\xF3n con Quarvel "
                     "y emite el informe con el veredicto."));
    Label1 = new QLabel(this);
    Label1->setGeometry(360, 360, 220, 20);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setText(Q(VP().version));
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(440, 312, 145, 41);
    Panel1->setCursor(Qt::PointingHandCursor);
    // A plain QWidget has no clicked signal, so its mouse events are watched here.
    Panel1->installEventFilter(this);
    auto* enlace = new QLabel(Q("M\xE1s informaci\xF3n"), Panel1);
    enlace->setGeometry(0, 0, 145, 41);
    enlace->setAlignment(Qt::AlignCenter);
    enlace->setStyleSheet("color: #1f4e79; text-decoration: underline;");
    // The label covers the whole panel; mouse events pass through it to Panel1, the object the
    // filter compares against.
    enlace->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TfrmAcercaDe::eventFilter(QObject* o, QEvent* e) {
    if (o == Panel1 && e->type() == QEvent::MouseButtonRelease) {
        Panel1Click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmAcercaDe::Panel1Click() {
    const char* web = std::getenv("HALVORA_WEB");
    // An unset or empty variable selects the manual, and the null test must come before the string
    // is built.
    const std::string destino = web && *web ? std::string(web) : VP().CarpetaLibreria() + "Ayuda/AyudaManual.pdf";
    if (!Dialogo().AbrirDocumento(destino))
        Advertir("Tenemos un problema...\xBFno tiene instalado un navegador?", "Tenemos un problema...");
}

}  // namespace planvik
