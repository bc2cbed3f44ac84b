#include "FormSombras.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "Dialogos.h"
#include "DialogosQt.h"
#include "FormDefGeom.h"
#include "Imagenes.h"
#include "ReglasEspacio.h"
#include "Servicios.h"
#include "Sesion.h"

namespace planvik {

namespace {

// Edit number -> grid row.
constexpr int kFila[12] = {0, 16, 18, 20, 22, 15, 17, 19, 21, 12, 13, 14};
const char* kEtiqueta[12] = {"", "H1 (m)  ", "H2 (m)  ", "H3 (m)  ", "H4 (m)  ", "L1 (m)  ", "L2 (m)  ",
                             "L3 (m)  ", "L4 (m)  ", "R (m)", "L (m)  ", "D (m)  "};
// The order of accepting: H1..H4, L1..L4, R, L, D.
constexpr int kOrden[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// A label without its trailing blanks.
std::string Recortar(const char* etiqueta) {
    std::string t = etiqueta;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

}  // namespace

TfrmSombras::TfrmSombras(QWidget* padre) : QDialog(padre) {
    setObjectName("frmSombras");
    setWindowTitle(Q("Definici\xF3n de Retranqueo, Voladizo, y Obst\xE1" "culos Propios y Remotos"));
    resize(890, 522);
    setStyleSheet("QDialog { background: white; }");
    const std::string imagenes = VP().CarpetaLibreria() + "Imagenes/";
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel("Retranqueo y Voladizo"));
    auto* arriba = new QHBoxLayout;
    auto* f = new QFormLayout;
    for (int i = 0; i < 12; ++i) LabeledEdit[i] = nullptr;
    for (int i : {9, 10, 11}) {
        LabeledEdit[i] = new QLineEdit(i == 9 ? "0" : "0.00");
        f->addRow(kEtiqueta[i], LabeledEdit[i]);
    }
    arriba->addLayout(f);
    for (const char* dibujo : {"sombraRetranqueo.png", "sombraVoladizo.png"}) {
        auto* img = new QLabel;
        img->setPixmap(LeerPixmap(imagenes + dibujo));
        arriba->addWidget(img);
    }
    capa->addLayout(arriba);
    auto* regla = new QFrame;
    regla->setFrameShape(QFrame::HLine);
    capa->addWidget(regla);
    capa->addWidget(new QLabel(Q("Obst\xE1" "culos propios y remotos:")));
    auto* dibujo = new QLabel;
    dibujo->setPixmap(LeerPixmap(imagenes + "sombraObstaculos.png"));
    capa->addWidget(dibujo);
    auto* g = new QGridLayout;
    for (int i = 1; i <= 8; ++i) {
        LabeledEdit[i] = new QLineEdit("0");
        const int fila = i <= 4 ? 0 : 1;
        const int col = (i - 1) % 4;
        auto* etiqueta = new QLabel(kEtiqueta[i]);
        etiqueta->setBuddy(LabeledEdit[i]);
        g->addWidget(etiqueta, fila, 2 * col);
        g->addWidget(LabeledEdit[i], fila, 2 * col + 1);
    }
    capa->addLayout(g);
    for (int i = 1; i <= 11; ++i) {
        LabeledEdit[i]->setObjectName(QString("LabeledEdit%1").arg(i));
        connect(LabeledEdit[i], &QLineEdit::textChanged, this, [this] { modificado = true; });
        // A number typed is shown as the grid will show it once the edit is
        // left («1e2» as «100,00», «0,009» whole), the edit standing for the
        // value typed.
        connect(LabeledEdit[i], &QLineEdit::editingFinished, this, [this, i] {
            if (LabeledEdit[i]->text() == cargados_[i]) return;
            const float v = ComoReal(LeerNumeroRegional(C(LabeledEdit[i]->text())));
            if (!std::isfinite(v)) return;
            valores_[i] = v;
            cargados_[i] = Q(FormatoRegionalFiel(v, 2));
            LabeledEdit[i]->setText(cargados_[i]);
        });
    }
    auto* botones = new QHBoxLayout;
    auto* aceptar = new QPushButton("Aceptar");
    aceptar->setObjectName("Button1");
    auto* cancelar = new QPushButton("Cancelar");
    cancelar->setObjectName("Button2");
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    capa->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmSombras::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Cargar();
}

void TfrmSombras::Cargar() {
    if (rejilla_ && Tag > 0 && Tag < rejilla_->columnCount()) {
        for (int i = 1; i <= 11; ++i) {
            const QTableWidgetItem* it = rejilla_->item(kFila[i], Tag);
            cargados_[i] = it ? it->text() : QString();
            valores_[i] = ValorDeCelda(it);
            LabeledEdit[i]->setText(cargados_[i]);
        }
    }
    modificado = false;
}

void TfrmSombras::Button1Click() {
    if (!rejilla_ || Tag <= 0 || Tag >= rejilla_->columnCount()) {
        accept();
        return;
    }
    const int col = Tag;
    // Each value by the rule of its row, the one the envelope page and the
    // deck writer hold it to: the first one refused is named with its face
    // and field, and the form stays open with every text as the user left
    // it, nothing stored.
    float valores[12] = {};
    for (int i : kOrden) {
        std::optional<double> v = LeerNumeroRegional(C(LabeledEdit[i]->text()));
        if (v && LabeledEdit[i]->text() == cargados_[i] && std::isfinite(valores_[i])) v = valores_[i];
        valores[i] = ComoReal(v);
        const std::string m = Comprobar(ReglaObstaculoDeFila(kFila[i] - 12), valores[i]);
        if (m.empty()) continue;
        const QTableWidgetItem* o = rejilla_->item(1, col);
        const std::string orientacion = o ? C(o->text()) : std::string();
        AvisarRechazo("Elemento " + std::to_string(col) + (orientacion.empty() ? "" : " (" + orientacion + ")") +
                          ", " + Recortar(kEtiqueta[i]) + ": " + m);
        LabeledEdit[i]->setFocus();
        LabeledEdit[i]->selectAll();
        return;
    }
    // Shown as the grid shows the values it loads, each cell standing for
    // the value stored, not for its rounded text.
    for (int i : kOrden) MostrarValorEnCelda(rejilla_, kFila[i], col, valores[i]);
    if (modificado) Tag = -1;
    accept();
}

}  // namespace planvik
