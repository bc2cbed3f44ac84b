// The envelope page of the geometry form: the shown dwelling, the list of
// spaces behind it, the faces grid (a QTableWidget with one delegate that
// gives the orientation list, the lock rules and the cell validation) and the
// shades form of a face.
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "Dialogos.h"
#include "DialogosQt.h"
#include "FormDefGeom.h"
#include "FormSombras.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "ReglasEspacio.h"
#include "Servicios.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"

namespace planvik {

QLineEdit* Campo(QFormLayout* f, const char* etiqueta, const char* nombre);

namespace {

const char* kTitulosFilas[] = {"N\xFAmero de elemento",
                               "Orientaci\xF3n del elemento",
                               "Superficie del elemento [m\xB2]",
                               "Porcentaje de Hueco [%]",
                               "U Cerramiento Opaco[W/m\xB2K]",
                               "U Hueco o Claraboya [W/m\xB2K]",
                               "Factor Solar Hueco o Claraboya [-]",
                               "Factor Solar con Elemento de Sombra M\xF3vil [-]",
                               "Obst\xE1" "culos Propios y Remotos",
                               "Infiltraciones [m\xB3/h.m\xB2 a 100 Pa]"};

const char* kOrientaciones[] = {"Norte", "Noreste", "Este", "Sureste", "Sur", "Suroeste", "Oeste", "Noroeste"};

QString Numero(double v, int decimales = 2) { return Q(FormatoRegional(v, decimales)); }
// A stored or typed value as the page shows it: the grid's two decimals, or
// as many more as it takes to show that very value.
QString NumeroFiel(float v, int decimales = 2) { return Q(FormatoRegionalFiel(v, decimales)); }

const std::string kNombreRepetido = "No se puede repetir el nombre de los espacios";

const int kAnchoAyuda = 22;

// Roles of row 9's cell that carry a face's infiltration and skylight factor.
constexpr int kRolInfiltracion = Qt::UserRole;
constexpr int kRolFSI = Qt::UserRole + 1;
// Roles of a cell filled from a stored face: the value it stands for and the
// text it was shown with; row 7's cell also carries the face's FSV.
constexpr int kRolValor = Qt::UserRole + 2;
constexpr int kRolTextoMostrado = Qt::UserRole + 3;
constexpr int kRolFSV = Qt::UserRole + 4;

// A number shown stands for the stored value while its text is the one
// shown: accepting a space that nobody changed changes none of its values,
// and a text the user types is taken as typed.
float ValorMostrado(const QString& texto, const QString& mostrado, float valor) {
    return texto == mostrado ? valor : ComoReal(LeerNumeroRegional(C(texto)));
}

// A number field of the page stands for the value it was last shown with
// (filled from the stored space, or typed and left) while it shows that
// text: typed «1e2» is shown «100,00» once the field is left, as the page
// shows it when opened again, and a value with more decimals than the page's
// own shows them all («0,009»), so that a value refused is seen as it is and
// the bound its message names, typed, is taken.
const char* const kPropValor = "valorMostrado";
const char* const kPropTexto = "textoMostrado";

void MostrarValorEnCampo(QLineEdit* campo, float valor, int decimales) {
    const QString texto = NumeroFiel(valor, decimales);
    campo->setText(texto);
    campo->setProperty(kPropValor, valor);
    campo->setProperty(kPropTexto, texto);
}

// The value the field was shown with, while it shows that text.
std::optional<float> ValorDeCampo(const QLineEdit* campo) {
    const QVariant v = campo->property(kPropValor);
    if (!v.isValid() || campo->text() != campo->property(kPropTexto).toString()) return std::nullopt;
    return v.toFloat();
}

// The grid's editors, locks and validation.
class DelegadoCaras : public QStyledItemDelegate {
public:
    DelegadoCaras(TfrmDefGeom* f, QObject* padre) : QStyledItemDelegate(padre), f_(f) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        if (!f_->PuedeEditar(i.row(), i.column())) return nullptr;
        if (i.row() == 1) {
            auto* lista = new QComboBox(padre);
            lista->addItems(f_->OrientacionesPara(i.column()));
            return lista;
        }
        return QStyledItemDelegate::createEditor(padre, opcion, i);
    }

    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        if (auto* lista = qobject_cast<QComboBox*>(editor)) {
            const int actual = lista->findText(i.data().toString());
            lista->setCurrentIndex(actual >= 0 ? actual : lista->findText("Sur"));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, i);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override {
        if (auto* lista = qobject_cast<QComboBox*>(editor)) {
            const QString antes = i.data().toString();
            modelo->setData(i, lista->currentText());
            if (lista->currentText() != antes) f_->CambioOrientacion(i.column(), lista->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, modelo, i);
        f_->ValidarCelda(i.row(), i.column());
    }

private:
    TfrmDefGeom* f_;
};

}  // namespace

void TfrmDefGeom::CrearPaginaEnvolvente(QWidget* pagina) {
    auto* capa = new QVBoxLayout(pagina);
    auto* f = new QFormLayout;
    // Hidden fields still belong to the page, so they go with the form.
    Edit1 = new QLineEdit(pagina);
    Edit1->setObjectName("Edit1");
    Edit1->hide();
    edMultiplicador = new QLineEdit("1", pagina);
    edMultiplicador->setObjectName("edMultiplicador");
    edMultiplicador->hide();
    ComboBox1 = new QComboBox(pagina);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->hide();
    cbCondOper = new QComboBox(pagina);
    cbCondOper->setObjectName("cbCondOper");
    cbCondOper->setEditable(true);
    for (const auto& [texto, horario] : TablaHorarios()) cbCondOper->addItem(Q(texto));
    cbCondOper->setEditText("Residencial");
    cbCondOper->hide();
    edVentil = new QLineEdit("1", pagina);
    edVentil->setObjectName("edVentil");
    edVentil->hide();
    // The space's name is not shown either (a new space is named for its
    // place in the list); one kept from a case file that the decks cannot
    // take is, to be mended.
    f->addRow(kEtiquetaNombre, Edit1);
    Edit2 = Campo(f, "Descripci\xF3n de la vivienda", "Edit2");
    edArea = Campo(f, kEtiquetaSuperficie, "edArea");
    edAltPlanta = Campo(f, kEtiquetaAltura, "edAltPlanta");
    edAltPlanta->setText("3");
    // The air changes, the multiplier and the operating conditions are not
    // shown: a new dwelling takes 1, 1 and "Residencial", and a stored space
    // keeps its own. One kept from a case file that the form refuses is shown
    // with its label (MostrarOcultosACorregir), so that it can be mended
    // where the form says.
    f->addRow(kEtiquetaRenovaciones, edVentil);
    f->addRow(kEtiquetaMultiplicador, edMultiplicador);
    f->addRow(kEtiquetaCondiciones, cbCondOper);
    formularioEspacio_ = f;
    MostrarOcultosACorregir(nullptr);
    capa->addLayout(f);

    asgSupOr = new QTableWidget(23, 2, pagina);
    asgSupOr->setObjectName("asgSupOr");
    asgSupOr->horizontalHeader()->hide();
    asgSupOr->verticalHeader()->hide();
    asgSupOr->verticalHeader()->setDefaultSectionSize(22);
    asgSupOr->horizontalHeader()->setDefaultSectionSize(128);
    asgSupOr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    asgSupOr->setFixedHeight(9 * 22 + 23);
    asgSupOr->setEditTriggers(QAbstractItemView::AllEditTriggers);
    asgSupOr->setItemDelegate(new DelegadoCaras(this, asgSupOr));
    for (int r = 9; r < 23; ++r) asgSupOr->setRowHidden(r, true);
    capa->addWidget(asgSupOr);
    lblUAlcanzable = new QLabel(pagina);
    lblUAlcanzable->setObjectName("lblUAlcanzable");
    lblUAlcanzable->setWordWrap(true);
    lblUAlcanzable->setStyleSheet("color: rgb(192, 0, 0);");
    lblUAlcanzable->hide();
    capa->addWidget(lblUAlcanzable);
    lblUDelArchivo = new QLabel(pagina);
    lblUDelArchivo->setObjectName("lblUDelArchivo");
    lblUDelArchivo->setWordWrap(true);
    lblUDelArchivo->hide();
    capa->addWidget(lblUDelArchivo);
    connect(asgSupOr, &QTableWidget::itemChanged, this, [this] { modificado = true; });
    connect(asgSupOr, &QTableWidget::cellClicked, this, [this](int fila, int col) {
        if (fila == 0 && col > 0) asgSupOr->selectColumn(col);
    });

    auto* botones = new QHBoxLayout;
    AdvGlassButton3 = new QPushButton(Q("A\xF1" "adir  construcci\xF3n"));
    AdvGlassButton3->setObjectName("AdvGlassButton3");
    AdvGlassButton4 = new QPushButton(Q("Eliminar  construcci\xF3n"));
    AdvGlassButton4->setObjectName("AdvGlassButton4");
    Button1 = new QPushButton("Aceptar");
    Button1->setObjectName("Button1");
    botones->addWidget(AdvGlassButton3);
    botones->addWidget(AdvGlassButton4);
    botones->addStretch();
    botones->addWidget(Button1);
    capa->addLayout(botones);
    capa->addStretch();
    connect(AdvGlassButton3, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(AdvGlassButton4, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button3Click(); });
    for (QLineEdit* e : {Edit1, Edit2, edArea, edAltPlanta, edMultiplicador, edVentil})
        connect(e, &QLineEdit::textEdited, this, [this] { modificado = true; });
    for (const auto& [e, decimales] : {std::pair{edArea, 2}, {edAltPlanta, 2}, {edVentil, 5}}) {
        connect(e, &QLineEdit::textEdited, this, [e = e] { e->setProperty(kPropValor, QVariant()); });
        connect(e, &QLineEdit::editingFinished, this, [e = e, decimales = decimales] {
            if (ValorDeCampo(e)) return;
            const float v = ComoReal(LeerNumeroRegional(C(e->text())));
            if (std::isfinite(v)) MostrarValorEnCampo(e, v, decimales);
        });
    }

    // Help buttons at the right end of the title column, beside rows 1, 4,
    // 5-6 (two, side by side) and 7. They lie on the grid's viewport, so they
    // scroll with the title column, and the column is as wide as its longest
    // title beside its buttons, so no title is covered.
    auto ayuda = [this](const char* nombre, const char* pista) {
        auto* b = new QPushButton("...", asgSupOr->viewport());
        b->setObjectName(nombre);
        b->setToolTip(Q(pista));
        b->setFixedSize(kAnchoAyuda, 20);
        return b;
    };
    btnAyudaOrientacion = ayuda("btnAyudaOrientacion", "Pulse para obtener ayuda");
    btnAyudaMuros = ayuda("btnAyudaMuros", "Pulse para obtener ayuda");
    btnAyudaVidrios = ayuda("btnAyudaVidrios", "Ayuda Vidrios: Hoja de c\xE1lculo");
    btnAyudaVidriosTextoReferencia = ayuda("btnAyudaVidriosTextoReferencia", "Ayuda Vidrios: Texto de Referencia");
    btnAyudaSombrasMoviles = ayuda("btnAyudaSombrasMoviles", "Pulse para obtener ayuda");
    int ancho = 270;
    for (int fila = 0; fila < 9; ++fila) {
        int botones = 0;
        for (const auto& a : AyudasDeLaRejilla())
            if (a.fila == fila || (a.entreFilas && a.fila + 1 == fila)) botones = std::max(botones, a.orden + 1);
        const int texto = asgSupOr->fontMetrics().horizontalAdvance(Q(kTitulosFilas[fila])) + 16;
        ancho = std::max(ancho, texto + botones * (kAnchoAyuda + 2) + 4);
    }
    asgSupOr->setColumnWidth(0, ancho);
    ColocarBotonesAyuda();
    connect(asgSupOr->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { ColocarBotonesAyuda(); });
    connect(asgSupOr->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ColocarBotonesAyuda(); });
    connect(btnAyudaOrientacion, &QPushButton::clicked, this, [this] { btnAyudaOrientacionClick(); });
    connect(btnAyudaMuros, &QPushButton::clicked, this, [this] { btnAyudaMurosClick(); });
    connect(btnAyudaVidrios, &QPushButton::clicked, this, [this] { btnAyudaVidriosClick(); });
    connect(btnAyudaVidriosTextoReferencia, &QPushButton::clicked, this,
            [this] { btnAyudaVidriosTextoReferenciaClick(); });
    connect(btnAyudaSombrasMoviles, &QPushButton::clicked, this, [this] { btnAyudaSombrasMovilesClick(); });

    frmSombras = new TfrmSombras(this);
    frmSombras->PonerRejilla(asgSupOr);
    VaciarEnvolvente();
}

std::vector<TfrmDefGeom::AyudaDeFila> TfrmDefGeom::AyudasDeLaRejilla() const {
    return {{btnAyudaOrientacion, 1, 0, false},
            {btnAyudaMuros, 4, 0, false},
            {btnAyudaVidriosTextoReferencia, 5, 0, true},
            {btnAyudaVidrios, 5, 1, true},
            {btnAyudaSombrasMoviles, 7, 0, false}};
}

void TfrmDefGeom::ColocarBotonesAyuda() {
    const int derecha = asgSupOr->columnViewportPosition(0) + asgSupOr->columnWidth(0) - 2;
    for (const auto& a : AyudasDeLaRejilla()) {
        const int alto = a.boton->height();
        const int arriba = a.entreFilas ? asgSupOr->rowViewportPosition(a.fila + 1) - alto / 2
                                        : asgSupOr->rowViewportPosition(a.fila) + (asgSupOr->rowHeight(a.fila) - alto) / 2;
        a.boton->move(derecha - (a.orden + 1) * (kAnchoAyuda + 2) + 2, arriba);
    }
}

QString TfrmDefGeom::Celda(int fila, int columna) const {
    const QTableWidgetItem* it = asgSupOr->item(fila, columna);
    return it ? it->text() : QString();
}

void TfrmDefGeom::PonerCelda(int fila, int columna, const QString& texto) {
    QTableWidgetItem* it = asgSupOr->item(fila, columna);
    if (!it) {
        asgSupOr->setItem(fila, columna, new QTableWidgetItem(texto));
        return;
    }
    it->setText(texto);
    // A text the program writes holds its own value.
    it->setData(kRolValor, QVariant());
    it->setData(kRolTextoMostrado, QVariant());
}

void MostrarValorEnCelda(QTableWidget* rejilla, int fila, int columna, float valor, int holgura) {
    const QString texto = Q(FormatoRegionalFiel(valor, 2, holgura));
    QTableWidgetItem* it = rejilla->item(fila, columna);
    if (!it) {
        it = new QTableWidgetItem(texto);
        rejilla->setItem(fila, columna, it);
    } else {
        it->setText(texto);
    }
    it->setData(kRolValor, valor);
    it->setData(kRolTextoMostrado, texto);
}

void TfrmDefGeom::MostrarValor(int fila, int columna, float valor, int holgura) {
    MostrarValorEnCelda(asgSupOr, fila, columna, valor, holgura);
}

namespace {
bool SinCambio(const QTableWidgetItem* it) {
    return it && it->data(kRolValor).isValid() && it->text() == it->data(kRolTextoMostrado).toString();
}
}  // namespace

float ValorDeCelda(const QTableWidgetItem* celda) {
    if (SinCambio(celda)) return celda->data(kRolValor).toFloat();
    return ComoReal(LeerNumeroRegional(C(celda ? celda->text() : QString())));
}

bool TfrmDefGeom::CeldaSinCambio(int fila, int columna) const { return SinCambio(asgSupOr->item(fila, columna)); }

float TfrmDefGeom::ValorCelda(int fila, int columna) const { return ValorDeCelda(asgSupOr->item(fila, columna)); }

int TfrmDefGeom::NumeroCaras() const { return asgSupOr->columnCount() - 1; }

void TfrmDefGeom::PonerBotonDefinir(int columna) {
    auto* marco = new QWidget;
    auto* capa = new QHBoxLayout(marco);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* b = new QPushButton("Definir");
    b->setObjectName("Definir");
    b->setFixedSize(100, 20);
    capa->addWidget(b, 0, Qt::AlignCenter);
    asgSupOr->setCellWidget(8, columna, marco);
    connect(b, &QPushButton::clicked, this, [this, marco] {
        // The column of the button as it stands now (columns move on delete).
        for (int c = 1; c < asgSupOr->columnCount(); ++c)
            if (asgSupOr->cellWidget(8, c) == marco) AbrirSombras(c);
    });
}

// The values of a shown face that the grid does not let the user edit (its
// infiltration, in hidden row 9, and its skylight factor) ride with its
// column, so that storing the space keeps them wherever deletions move the
// column; a column without them is a new face, which takes the defaults.
void TfrmDefGeom::PonerValoresOcultos(int columna, float infiltracion, float fsi) {
    PonerCelda(9, columna, Numero(infiltracion));
    QTableWidgetItem* it = asgSupOr->item(9, columna);
    it->setData(kRolInfiltracion, infiltracion);
    it->setData(kRolFSI, fsi);
}

void TfrmDefGeom::Renumerar() {
    for (int c = 1; c < asgSupOr->columnCount(); ++c) PonerCelda(0, c, QString::number(c));
}

void TfrmDefGeom::VaciarEnvolvente() {
    MostrarOcultosACorregir(nullptr);
    const bool b = asgSupOr->blockSignals(true);
    asgSupOr->clearContents();
    asgSupOr->setColumnCount(2);
    asgSupOr->setColumnWidth(1, 128);
    for (int r = 0; r < 10; ++r) {
        auto* it = new QTableWidgetItem(Q(kTitulosFilas[r]));
        it->setFlags(Qt::ItemIsEnabled);
        asgSupOr->setItem(r, 0, it);
    }
    PonerCelda(0, 1, "1");
    PonerCelda(12, 1, Numero(0.2));
    for (int r = 13; r < 23; ++r) PonerCelda(r, 1, Numero(0.0));
    PonerBotonDefinir(1);
    Recolorear(1);
    asgSupOr->blockSignals(b);
    SenalarUAlcanzables();
}

QStringList TfrmDefGeom::OrientacionesPara(int columna) const {
    QStringList l;
    for (const char* o : kOrientaciones) l << o;
    bool cubiertaAntes = false;
    for (int c = 1; c < columna; ++c) cubiertaAntes |= Celda(1, c) == "Cubierta";
    if (!cubiertaAntes) l << "Cubierta";
    return l;
}

bool TfrmDefGeom::PuedeEditar(int fila, int columna) const {
    if (columna <= 0 || fila < 0 || fila == 9) return false;
    if (fila == 0) return false;  // the face number
    if (fila >= 5) {
        auto p = LeerNumeroRegional(C(Celda(3, columna)));
        if (p && *p < 0.0001) return false;
    }
    return true;
}

void TfrmDefGeom::Recolorear(int columna) {
    if (columna <= 0 || columna >= asgSupOr->columnCount()) return;
    const bool b = asgSupOr->blockSignals(true);
    if (Celda(3, columna).isEmpty()) PonerCelda(3, columna, "0");
    auto p = LeerNumeroRegional(C(Celda(3, columna)));
    const bool sinHueco = p && *p < 0.0001;
    const QColor claro(187, 238, 238), oscuro(119, 221, 221);
    for (int fila = 0; fila < 23; ++fila) {
        QTableWidgetItem* it = asgSupOr->item(fila, columna);
        if (!it) {
            it = new QTableWidgetItem;
            asgSupOr->setItem(fila, columna, it);
        }
        it->setTextAlignment(Qt::AlignCenter);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (PuedeEditar(fila, columna)) f |= Qt::ItemIsEditable;
        it->setFlags(f);
        if (fila == 2 || fila == 3) it->setBackground(Qt::white);
        else if (fila == 4) it->setBackground(claro);
        else if (fila >= 5 && fila <= 9) it->setBackground(oscuro);
        it->setForeground(sinHueco && fila >= 5 && fila <= 9 ? QBrush(oscuro) : QBrush(Qt::black));
    }
    asgSupOr->blockSignals(b);
}

void TfrmDefGeom::ValidarCelda(int fila, int columna) {
    const QString t = Celda(fila, columna);
    const QString ajustado = Q(AjustarSeparadorDecimal(C(t)));
    if (ajustado != t) PonerCelda(fila, columna, ajustado);
    // A number typed in a cell of the face's values is shown as the grid
    // shows a stored one once the cell is left, standing for the value
    // typed. Row 7 shows FSV times g: the face's FSV follows whichever of
    // the two was typed, so that it stays row 7 over row 6.
    if (fila >= 2 && fila <= 7 && !CeldaSinCambio(fila, columna)) {
        const float v = ValorCelda(fila, columna);
        if (std::isfinite(v)) {
            MostrarValor(fila, columna, v);
            if ((fila == 6 || fila == 7) && CeldaSinCambio(6, columna) && CeldaSinCambio(7, columna))
                asgSupOr->item(7, columna)->setData(kRolFSV, ValorCelda(7, columna) / ValorCelda(6, columna));
        }
    }
    if (fila == 3) Recolorear(columna);
    SenalarUAlcanzables();
    modificado = true;
}

void TfrmDefGeom::SenalarUAlcanzables() {
    if (!lblUAlcanzable) return;
    const TransmitanciasAlcanzables& alcance = GranBaseDeDatos::Instancia()->Alcanzables();
    // The grid's faces with what the stored space holds that no face shows,
    // as "Aceptar" would store them.
    TModSupOr caras(NumeroCaras());
    for (int c = 1; c <= NumeroCaras(); ++c) caras.orientacion[static_cast<size_t>(c - 1)] = C(Celda(1, c));
    caras.DerivarDeLasCaras(EspacioGuardadoMostrado());
    const bool conSuelo = SobreElTerreno(caras.orientacion, caras.NUMERO_CARAS, caras.esBaja);
    QStringList lineas;
    const bool b = asgSupOr->blockSignals(true);
    for (int c = 1; c < asgSupOr->columnCount(); ++c) {
        QTableWidgetItem* it = asgSupOr->item(4, c);
        if (!it) continue;
        const std::string o = C(Celda(1, c));
        const float u = ValorCelda(4, c);
        const std::string m = std::isfinite(u) ? ComprobarUAlcanzable(o, u, conSuelo, alcance) : "";
        it->setForeground(m.empty() ? QBrush(Qt::black) : QBrush(QColor(192, 0, 0)));
        it->setToolTip(Q(m));
        if (!m.empty())
            lineas << Q("Elemento " + std::to_string(c) + (o.empty() ? "" : " (" + o + ")") + ": " + m);
    }
    asgSupOr->blockSignals(b);
    std::string delArchivo;
    if (UCubiertaSinCara(caras)) {
        const char* que = !caras.esCubierta ? "El suelo sobre el terreno se calcula"
                          : conSuelo        ? "La cubierta y el suelo sobre el terreno se calculan"
                                            : "La cubierta se calcula";
        delArchivo = std::string(que) + " con el U " + FormatoRegionalFiel(caras.uCub, 2) +
                     " de la cubierta que guarda el archivo del caso (uCub), que esta p\xE1gina no muestra: se "
                     "cambia en ese archivo.";
        if (const std::string m = ComprobarUCubiertaSinCara(caras, alcance); !m.empty()) lineas << Q("uCub: " + m);
    }
    lblUDelArchivo->setText(Q(delArchivo));
    lblUDelArchivo->setVisible(!delArchivo.empty());
    lblUAlcanzable->setText(lineas.join("\n"));
    lblUAlcanzable->setVisible(!lineas.isEmpty());
}

void TfrmDefGeom::CambioOrientacion(int columna, const QString& texto) {
    if (texto == "Cubierta") {
        PonerCelda(4, columna, Numero(UCubiertaDefecto));
        PonerCelda(5, columna, Numero(UVentanaDefecto));
        PonerCelda(6, columna, Numero(gVentanaDefecto));
        PonerCelda(7, columna, Numero(gVentanaDefecto));
    }
    // A face turned into a wall or a roof takes that layer set's bound.
    SenalarUAlcanzables();
    modificado = true;
}

void TfrmDefGeom::Button6Click() {
    if (ComboBox3->currentIndex() < 0) {
        AvisarRechazo("Elija primero una zona clim\xE1tica, por favor");
        return;
    }
    // The deck template holds blocks for faces 1 to kMaximoCaras only.
    if (const std::string m = ComprobarNumeroCaras(NumeroCaras() + 1); !m.empty()) {
        AvisarRechazo(m);
        return;
    }
    const int c = asgSupOr->columnCount();
    asgSupOr->insertColumn(c);
    asgSupOr->setColumnWidth(c, 128);
    Renumerar();
    PonerBotonDefinir(c);
    FijarValoresPorDefecto();
    PonerCelda(4, c, Numero(UMuroDefecto));
    PonerCelda(5, c, Numero(UVentanaDefecto));
    PonerCelda(6, c, Numero(gVentanaDefecto));
    if (c > 1)
        for (int fila : {4, 5, 6, 7}) PonerCelda(fila, c, Celda(fila, c - 1));
    // A new face's infiltration is the default one (it is not copied).
    PonerCelda(9, c, Numero(kInfiltracionPorDefecto));
    PonerCelda(10, c, "1");
    PonerCelda(11, c, "1");
    PonerCelda(12, c, Numero(0.2));
    for (int fila = 13; fila < 23; ++fila) PonerCelda(fila, c, Numero(0.0));
    Recolorear(c);
    SenalarUAlcanzables();
    modificado = true;
}

void TfrmDefGeom::Button7Click() {
    if (NumeroCaras() <= 1) {
        // A notice, captioned as the editor's notices are: nothing is asked.
        Informar("Este tipo de espacio debe tener al menos un elemento al exterior");
        return;
    }
    const int c = asgSupOr->currentColumn();
    if (c >= 1 &&
        Dialogo().Pregunta("\xBF" "Est\xE1 seguro de querer eliminar el elemento " + std::to_string(c) + "?",
                           "Confirmaci\xF3n", Icono::Pregunta)) {
        asgSupOr->removeColumn(c);
        modificado = true;
    }
    Renumerar();
    // A floor removed lifts its bound from the roof.
    SenalarUAlcanzables();
}

void TfrmDefGeom::AbrirSombras(int columna) {
    auto p = LeerNumeroRegional(C(Celda(3, columna)));
    if (!p || !(*p > 0.0001)) return;
    frmSombras->Tag = columna;
    frmSombras->exec();
    if (frmSombras->Tag == -1) modificado = true;
}

void TfrmDefGeom::RellenarPrimeraCara(bool conFila7) {
    if (NumeroCaras() != 1 || (espacios && !espacios->empty())) return;
    const bool b = asgSupOr->blockSignals(true);
    PonerCelda(4, 1, Numero(UMuroDefecto));
    PonerCelda(5, 1, Numero(UVentanaDefecto));
    PonerCelda(6, 1, Numero(gVentanaDefecto));
    if (conFila7) PonerCelda(7, 1, Numero(gVentanaDefecto));
    PonerCelda(10, 1, "1");
    PonerCelda(11, 1, "1");
    PonerCelda(12, 1, Numero(0.2));
    for (int fila = 13; fila < 23; ++fila) PonerCelda(fila, 1, Numero(0.0));
    asgSupOr->blockSignals(b);
    SenalarUAlcanzables();
}

void TfrmDefGeom::ComboBox1Select() {
    if (ComboBox1->currentText().isEmpty() || !espacios) return;
    const std::string nombre = C(ComboBox1->currentText());
    const TModSupOr* e = nullptr;
    for (const auto& x : *espacios)
        if (x.NOMBRE_REF == nombre) e = &x;  // the last of that name
    if (!e) return;
    const bool b = asgSupOr->blockSignals(true);
    Edit1->setText(Q(QuitarComillasExteriores(e->NOMBRE_USU)));
    Edit2->setText(Q(e->DESCRIPCION));
    MostrarValorEnCampo(edArea, e->superficie, 2);
    MostrarValorEnCampo(edAltPlanta, e->altura, 2);
    edMultiplicador->setText(QString::number(e->MULTIPLICADOR));
    asgSupOr->clearContents();
    asgSupOr->setColumnCount(e->NUMERO_CARAS + 1);
    for (int r = 0; r < 10; ++r) {
        auto* it = new QTableWidgetItem(Q(kTitulosFilas[r]));
        it->setFlags(Qt::ItemIsEnabled);
        asgSupOr->setItem(r, 0, it);
    }
    for (int i = 0; i < e->NUMERO_CARAS; ++i) {
        const size_t f = static_cast<size_t>(i);
        const int c = i + 1;
        asgSupOr->setColumnWidth(c, 128);
        PonerCelda(0, c, QString::number(c));
        PonerCelda(1, c, Q(e->orientacion[f]));
        MostrarValor(2, c, e->longitud[f]);
        MostrarValor(3, c, e->porcentajeVentana[f]);
        MostrarValor(4, c, e->UMuro[f]);
        MostrarValor(5, c, e->UVentana[f]);
        MostrarValor(6, c, e->gVentana[f]);
        PonerValoresOcultos(c, e->INF[f], e->FSI[f]);
        // FSV times g carries a rounding of its own: a text one step from the
        // product shows it (0,3 × 0,75 as «0,225»); the cell stands for FSV.
        MostrarValor(7, c, e->FSV[f] * e->gVentana[f], 1);
        asgSupOr->item(7, c)->setData(kRolFSV, e->FSV[f]);
        PonerBotonDefinir(c);
        const float* obs[] = {&e->ObsRet[f], &e->ObsVolL[f], &e->ObsVolD[f], &e->ObsL1[f], &e->ObsH1[f], &e->ObsL2[f],
                              &e->ObsH2[f],  &e->ObsL3[f],   &e->ObsH3[f],   &e->ObsL4[f], &e->ObsH4[f]};
        for (int k = 0; k < 11; ++k) MostrarValor(12 + k, c, *obs[k]);
        PonerCelda(10, c, "1");
        PonerCelda(11, c, "1");
        Recolorear(c);
    }
    MostrarValorEnCampo(edVentil, e->renovacionesHora, 5);
    cbCondOper->setEditText(Q(e->condicionesOperacionales));
    MostrarOcultosACorregir(e);
    asgSupOr->blockSignals(b);
    // A U kept from the case file beyond its layer set's reach shows where it is.
    SenalarUAlcanzables();
    modificado = false;
}

void TfrmDefGeom::MostrarOcultosACorregir(const TModSupOr* e) {
    if (!formularioEspacio_) return;
    formularioEspacio_->setRowVisible(edVentil, e && !Comprobar(kReglaRenovaciones, e->renovacionesHora).empty());
    formularioEspacio_->setRowVisible(edMultiplicador, e && !ComprobarMultiplicador(e->MULTIPLICADOR).empty());
    const std::string nombre = e ? QuitarComillasExteriores(e->NOMBRE_USU) : "";
    formularioEspacio_->setRowVisible(Edit1, e && (!ComprobarNombreEspacio(nombre).empty() ||
                                                   !ComprobarCampoDeTexto(kEtiquetaNombre, nombre).empty()));
    formularioEspacio_->setRowVisible(
        cbCondOper, e && !ComprobarCampoDeTexto(kEtiquetaCondiciones, e->condicionesOperacionales).empty());
}

bool TfrmDefGeom::AlmacenarEspacio(TModSupOr& e, bool avisar, bool comoArchivo) {
    auto fallo = [avisar](const std::string& m) {
        if (avisar) AvisarRechazo(m);
        return false;
    };
    // A face's message names it as the grid does: its number and orientation.
    auto falloCara = [&](int i, const std::string& m) {
        const std::string o = C(Celda(1, i + 1));
        return fallo("Elemento " + std::to_string(i + 1) + (o.empty() ? "" : " (" + o + ")") + ": " + m);
    };
    auto real = [](const QString& t) { return ComoReal(LeerNumeroRegional(C(t))); };
    // The space the form shows, whose values its rounded fields stand for.
    const TModSupOr* mostrado = EspacioGuardadoMostrado();
    auto campo = [&](const QLineEdit* edit, float TModSupOr::*valor, int decimales) {
        if (const std::optional<float> v = ValorDeCampo(edit)) return *v;
        if (!mostrado) return real(edit->text());
        const float v = (*mostrado).*valor;
        return ValorMostrado(edit->text(), NumeroFiel(v, decimales), v);
    };
    // Checks a value by its rule (shared with the case reader and the deck
    // writer) and stores it when it passes; a glazing value of a face
    // without glazing, by the bounds of a case file alone (the decks write
    // none of it, and its cells cannot be edited).
    auto guardar = [&](const ReglaReal& regla, float x, float& destino, bool conHueco = true) {
        const std::string m = comoArchivo || !conHueco ? ComprobarArchivo(regla, x) : Comprobar(regla, x);
        if (m.empty()) destino = x;
        return m;
    };
    e.NOMBRE_USU = C(Edit1->text());
    // A name a case file holds is kept as it stands while it shows unchanged.
    if (const std::string m = ComprobarNombreEspacio(e.NOMBRE_USU);
        !m.empty() && (!comoArchivo || e.NOMBRE_USU.empty())) {
        fallo(m);
        if (avisar) Edit1->setFocus();
        return false;
    }
    e.DESCRIPCION = C(Edit2->text());
    // Texts are written between double quotes, in Windows-1252, in the case file.
    for (const auto& [campo, edit, texto] :
         {std::tuple<const char*, QLineEdit*, QString>{kEtiquetaNombre, Edit1, Edit1->text()},
          {"Descripci\xF3n de la vivienda", Edit2, Edit2->text()},
          {kEtiquetaCondiciones, cbCondOper->lineEdit(), cbCondOper->currentText()}}) {
        const std::string m = ComprobarTextoDeFormulario(campo, texto.toStdString());
        if (m.empty()) continue;
        fallo(m);
        if (avisar && edit) SenalarTexto(edit);
        return false;
    }
    if (auto m = guardar(kReglaRenovaciones, campo(edVentil, &TModSupOr::renovacionesHora, 5), e.renovacionesHora);
        !m.empty())
        return fallo(m);
    e.condicionesOperacionales = C(cbCondOper->currentText());
    {
        const std::string t = C(edMultiplicador->text());
        long long m = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), m);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || m < INT32_MIN)
            return fallo(kMultiplicadorNoNumero);
        const bool guardable = comoArchivo && m > kMaximoMultiplicador && m <= INT32_MAX;
        if (const std::string error = ComprobarMultiplicador(m); !error.empty() && !guardable) return fallo(error);
        e.MULTIPLICADOR = static_cast<int32_t>(m);
    }
    if (auto m = guardar(kReglaSuperficieEspacio, campo(edArea, &TModSupOr::superficie, 2), e.superficie); !m.empty())
        return fallo(m);
    if (auto m = guardar(kReglaAltura, campo(edAltPlanta, &TModSupOr::altura, 2), e.altura); !m.empty())
        return fallo(m);

    const int n = e.NUMERO_CARAS;
    for (int i = 0; i < n; ++i) e.orientacion[static_cast<size_t>(i)] = C(Celda(1, i + 1));
    const std::pair<int, std::pair<std::vector<float>*, const ReglaReal*>> pasos[] = {
        {2, {&e.longitud, &kReglaSuperficieCara}}, {3, {&e.porcentajeVentana, &kReglaPorcentajeVentana}},
        {4, {&e.UMuro, &kReglaUMuro}},             {5, {&e.UVentana, &kReglaUVentana}},
        {6, {&e.gVentana, &kReglaFactorSolar}}};
    for (const auto& [fila, destino] : pasos)
        for (int i = 0; i < n; ++i)
            if (auto m = guardar(*destino.second, ValorCelda(fila, i + 1), (*destino.first)[static_cast<size_t>(i)],
                                 fila != 5 || ConHueco(e, static_cast<size_t>(i)));
                !m.empty())
                return falloCara(i, m);
    for (int i = 0; i < n; ++i) {
        // Row 7 shows the shaded solar factor, FSV times g.
        const float fsv = CeldaSinCambio(6, i + 1) && CeldaSinCambio(7, i + 1)
                              ? asgSupOr->item(7, i + 1)->data(kRolFSV).toFloat()
                              : ValorCelda(7, i + 1) / ValorCelda(6, i + 1);
        if (auto m = guardar(kReglaSombraMovil, fsv, e.FSV[static_cast<size_t>(i)]); !m.empty()) return falloCara(i, m);
    }
    std::vector<float>* obs[] = {&e.ObsRet, &e.ObsVolL, &e.ObsVolD, &e.ObsL1, &e.ObsH1, &e.ObsL2,
                                 &e.ObsH2,  &e.ObsL3,   &e.ObsH3,   &e.ObsL4, &e.ObsH4};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 11; ++k) {
            // Written by the form and the shades form as numbers; anything
            // else keeps the default rather than an undefined value.
            const float x = ValorCelda(12 + k, i + 1);
            if (!std::isfinite(x)) continue;
            if (auto m = guardar(ReglaObstaculoDeFila(k), x, (*obs[k])[static_cast<size_t>(i)],
                                 ConHueco(e, static_cast<size_t>(i)));
                !m.empty())
                return falloCara(i, m);
        }
    // Infiltration and skylight factor: what the face held when the space
    // was shown (a new face keeps the constructor's defaults).
    for (int i = 0; i < n; ++i) {
        const QTableWidgetItem* it = asgSupOr->item(9, i + 1);
        if (!it) continue;
        const QVariant inf = it->data(kRolInfiltracion), fsi = it->data(kRolFSI);
        if (inf.isValid()) e.INF[static_cast<size_t>(i)] = inf.toFloat();
        if (fsi.isValid()) e.FSI[static_cast<size_t>(i)] = fsi.toFloat();
    }
    // What no face shows (a roof U the floor on the ground takes, a flag
    // stored without its face) is kept as stored.
    e.DerivarDeLasCaras(mostrado);
    if (comoArchivo) return true;
    // A wall or roof U beyond what its layer set reaches would be calculated
    // as another: refused at its cell, which the user is taken to.
    {
        const TransmitanciasAlcanzables& alcance = GranBaseDeDatos::Instancia()->Alcanzables();
        const bool conSuelo = SobreElTerreno(e.orientacion, e.NUMERO_CARAS, e.esBaja);
        for (int i = 0; i < n; ++i) {
            const size_t f = static_cast<size_t>(i);
            const std::string m = ComprobarUAlcanzable(e.orientacion[f], e.UMuro[f], conSuelo, alcance);
            if (m.empty()) continue;
            falloCara(i, m);
            if (avisar) {
                asgSupOr->setCurrentCell(4, i + 1);
                asgSupOr->setFocus();
            }
            return false;
        }
    }
    // The plan the decks lay out from the floor area and face 1, where the
    // space's place in the case puts it: that of the stored space it
    // replaces (the last of its name), else the place after the last.
    int numero = espacios ? static_cast<int>(espacios->size()) + 1 : 1;
    if (espacios)
        for (size_t i = 0; i < espacios->size(); ++i)
            if ((*espacios)[i].NOMBRE_REF == e.NOMBRE_REF) numero = static_cast<int>(i) + 1;
    if (const auto f = ComprobarPlanta(e, numero)) return fallo(f->mensaje);
    return true;
}

const TModSupOr* TfrmDefGeom::EspacioGuardadoMostrado() const {
    const TModSupOr* guardado = nullptr;
    if (espacios)
        for (const auto& x : *espacios)
            if (Q(x.NOMBRE_REF) == ComboBox1->currentText()) guardado = &x;  // the last of that name
    return guardado;
}

bool TfrmDefGeom::EspacioMostradoDifiere() {
    const TModSupOr* guardado = EspacioGuardadoMostrado();
    if (!guardado) return modificado;
    TModSupOr mostrado(NumeroCaras());
    mostrado.NOMBRE_REF = guardado->NOMBRE_REF;
    // A value kept from the case file is no change while it shows as stored.
    if (!AlmacenarEspacio(mostrado, false, true)) return true;
    // The flags and values that storing derives from the faces are not shown:
    // a stored space whose own disagree with its faces still shows unchanged.
    mostrado.esCubierta = guardado->esCubierta;
    mostrado.porLuc = guardado->porLuc;
    mostrado.uCub = guardado->uCub;
    mostrado.uLuc = guardado->uLuc;
    mostrado.gLuc = guardado->gLuc;
    mostrado.esNoHab = guardado->esNoHab;
    mostrado.supNH = guardado->supNH;
    mostrado.uNH = guardado->uNH;
    mostrado.esBaja = guardado->esBaja;
    std::string a, b;
    mostrado.Escribir(a);
    guardado->Escribir(b);
    return a != b;
}

void TfrmDefGeom::btnAyudaOrientacionClick() {
    MostrarAyudaImagen("Imagenes/rosadelosvientos_700x533.jpg", 499, 403, "Ayuda Orientaciones de Fachadas");
}

namespace {
const char* kProblema = "Tenemos un problema...";
const char* kSinPdf = "Tenemos un problema...\xBFno tiene instalado un lector de archivos PDF?";
}  // namespace

void TfrmDefGeom::btnAyudaVidriosClick() {
    if (!Dialogo().AbrirDocumento(VP().CarpetaLibreria() + "Ayuda/Valor_U_de_huecos.xlsx"))
        Advertir("Tenemos un problema...\xBFtiene instalado EXCEL?", kProblema);
}

void TfrmDefGeom::btnAyudaVidriosTextoReferenciaClick() {
    if (!Dialogo().AbrirDocumento(VP().CarpetaLibreria() + "Ayuda/AyudaVidrios.pdf"))
        Advertir(kSinPdf, kProblema);
}

void TfrmDefGeom::btnAyudaSombrasMovilesClick() {
    if (!Dialogo().AbrirDocumento(VP().CarpetaLibreria() + "Ayuda/AyudaSombrasMoviles.pdf"))
        Advertir(kSinPdf, kProblema);
}

void TfrmDefGeom::btnAyudaMurosClick() {
    // The address of the page on wall U values is a setting (HALVORA_WEB_MUROS);
    // without it the editor's own manual opens.
    const char* web = std::getenv("HALVORA_WEB_MUROS");
    const std::string destino = web && *web ? std::string(web) : VP().CarpetaLibreria() + "Ayuda/AyudaManual.pdf";
    if (!Dialogo().AbrirDocumento(destino))
        Advertir("Tenemos un problema...\xBFno tiene instalado un navegador?", kProblema);
}

void TfrmDefGeom::Button1Click() {
    const std::string nombre = C(Edit1->text());
    for (const auto& x : *espacios) {
        if (QuitarComillasExteriores(x.NOMBRE_USU) == nombre) {
            AvisarRechazo(kNombreRepetido);
            Edit1->setText("Ponga otro nombre por favor");
            modificado = false;
            return;
        }
    }
    TModSupOr nuevo(NumeroCaras());
    // Named for its place in the list, or where a case file's space already
    // holds that name (its spaces named otherwise), the next number that
    // none holds.
    const std::string ref = ReferenciaLibre(*espacios, static_cast<int>(espacios->size()) + 1);
    nuevo.NOMBRE_REF = ref;
    if (AlmacenarEspacio(nuevo)) {
        espacios->push_back(std::move(nuevo));
        VP().Cambio();
        ComboBox1->addItem(Q(ref));
        ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    }
    modificado = false;
}

void TfrmDefGeom::Button3Click() {
    if (!espacios) espacios.emplace();
    if (ComboBox1->currentText().isEmpty()) {
        Edit1->setText("Espacio_001");
        Button1Click();
        return;
    }
    const std::string ref = C(ComboBox1->currentText());
    int indice = -1;
    for (size_t i = 0; i < espacios->size(); ++i)
        if ((*espacios)[i].NOMBRE_REF == ref) indice = static_cast<int>(i);
    if (indice < 0) return;
    const std::string nombre = C(Edit1->text());
    for (size_t i = 0; i < espacios->size(); ++i) {
        if (static_cast<int>(i) != indice && QuitarComillasExteriores((*espacios)[i].NOMBRE_USU) == nombre) {
            AvisarRechazo(kNombreRepetido);
            Edit1->setText("Ponga otro nombre por favor");
            modificado = false;
            return;
        }
    }
    TModSupOr nuevo(NumeroCaras());
    nuevo.NOMBRE_REF = ref;
    if (AlmacenarEspacio(nuevo)) {
        // A space stored as it was is no change: the stored one stays, with
        // the reference values the last calculation left in it.
        std::string antes, despues;
        (*espacios)[static_cast<size_t>(indice)].Escribir(antes);
        nuevo.Escribir(despues);
        if (despues != antes) {
            (*espacios)[static_cast<size_t>(indice)] = std::move(nuevo);
            VP().Cambio();
        }
        Informar("Se ha modificado con \xE9xito el espacio que se muestra en el formulario");
    }
    modificado = false;
}

}  // namespace planvik
