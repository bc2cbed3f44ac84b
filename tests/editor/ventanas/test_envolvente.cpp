// The envelope page: storing the shown dwelling with every validation
// message, the faces grid (add, delete, locks, colours, the orientation list
// and cell validation), the shades form, duplicate names, and an
// open -> edit -> save round trip that keeps faces and shades.
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../ApoyoEditor.h"
#include "../CasoEjemplo.h"
#include "Caso.h"
#include "DatosGenerales.h"
#include "DialogosQt.h"
#include "Fatal.h"
#include "FormAyuda.h"
#include "FormDefGeom.h"
#include "FormSombras.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"
#include "VentanaPrueba.h"

using namespace planvik;
using prueba::W;

namespace {

struct Pagina : EditorPrueba {
    explicit Pagina(const std::string& nombre, char separador = '.') : EditorPrueba(nombre, separador) {
        PonerSeparadorDecimal(separador);  // the window takes the system's; the test fixes it
        g().espacios.emplace();
    }
    TfrmDefGeom& g() { return *vp->frmDefGeom; }
    void Celda(int fila, int col, const std::string& t) { g().PonerCelda(fila, col, Q(t)); }
    // A text typed in a cell of the faces grid through the grid's own editor,
    // as a user leaves the cell.
    void TeclearCelda(int fila, const char* texto) {
        QAbstractItemDelegate* d = g().asgSupOr->itemDelegate();
        const QModelIndex i = g().asgSupOr->model()->index(fila, 1);
        QWidget* editor = d->createEditor(g().asgSupOr->viewport(), QStyleOptionViewItem(), i);
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        qobject_cast<QLineEdit*>(editor)->setText(texto);
        d->setModelData(editor, g().asgSupOr->model(), i);
        delete editor;
    }
    // A valid dwelling of one north face with a window.
    void Valida() {
        g().Edit1->setText("Sala");
        g().Edit2->setText("Planta baja");
        g().edVentil->setText("1");
        g().edMultiplicador->setText("1");
        g().edArea->setText("50");
        g().edAltPlanta->setText("2.6");
        const std::pair<int, const char*> filas[] = {{1, "Norte"}, {2, "12"},  {3, "20"},
                                                     {4, "0.80"},  {5, "3.50"}, {6, "0.70"}, {7, "0.70"}};
        for (const auto& [f, t] : filas) Celda(f, 1, t);
        // The setback of a new face, no overhang or obstacle.
        for (int f = 12; f <= 22; ++f) Celda(f, 1, f == 12 ? "0.2" : "0");
    }
};

}  // namespace

TEST(Envolvente, MensajesDeValidacion) {
    Pagina p("env_validacion");
    struct Caso {
        std::function<void(Pagina&)> cambio;
        const char* mensaje;  // "" when the dwelling is stored
    };
    auto edit = [](QLineEdit* TfrmDefGeom::*campo, const char* t) {
        return [campo, t](Pagina& x) { (x.g().*campo)->setText(t); };
    };
    auto celda = [](int fila, const char* t) { return [fila, t](Pagina& x) { x.Celda(fila, 1, t); }; };
    const Caso casos[] = {
        {[](Pagina&) {}, ""},
        {edit(&TfrmDefGeom::Edit1, ""), "El espacio debe tener un nombre"},
        // The engine reads a space's name up to "..": one with two points
        // in a row would not reach it whole; one point is a point.
        {edit(&TfrmDefGeom::Edit1, "Dorm.. 2"), "El nombre del espacio no puede contener dos puntos seguidos (..)"},
        {edit(&TfrmDefGeom::Edit1, "Dorm. 2. piso"), ""},
        {edit(&TfrmDefGeom::Edit2, "sala \"grande\""), "no puede contener comillas"},
        {edit(&TfrmDefGeom::edVentil, "x"), "El número de renovaciones de aire no es un número correcto"},
        {edit(&TfrmDefGeom::edVentil, "0"), "El número de renovaciones de aire debe ser mayor que cero"},
        {edit(&TfrmDefGeom::edMultiplicador, "1.5"), "El multiplicador no es un número correcto"},
        {edit(&TfrmDefGeom::edMultiplicador, "0"), "El multiplicador debe ser mayor o igual que 1"},
        {edit(&TfrmDefGeom::edArea, "abc"), "La superficie del espacio no es un número correcto"},
        {edit(&TfrmDefGeom::edArea, "0.0099"), "La superficie del espacio no puede ser menor que 0.01 m²"},
        // On a first face of 0.03 m² (1 cm long), 1.1 m deep.
        {[](Pagina& x) {
             x.g().edArea->setText("0.011");
             x.Celda(2, 1, "0.03");
         },
         ""},
        {edit(&TfrmDefGeom::edAltPlanta, "h"), "La altura del espacio no es un número correcto"},
        {edit(&TfrmDefGeom::edAltPlanta, "0.0099"), "La altura del espacio no puede ser menor que 0.01 m"},
        // A face's message names it: its number and orientation.
        {celda(2, "abc"), "Elemento 1 (Norte): Alguna superficie no es un número correcto"},
        {celda(2, "0"), "Elemento 1 (Norte): La superficie del elemento debe ser positiva"},
        {celda(2, "12,5"), ""},  // the separator is made regional
        {celda(3, "x"), "Elemento 1 (Norte): Algún porcentaje acristalado no es un número correcto"},
        {celda(3, "-1"), "Elemento 1 (Norte): El porcentaje acristalado debe ser positivo o nulo"},
        {celda(3, "100"), ""},
        {celda(3, "100.5"), "Elemento 1 (Norte): El porcentaje acristalado debe ser menor o igual que 100"},
        {celda(4, "x"), "Elemento 1 (Norte): Algún U del muro no es un número correcto"},
        {celda(4, "-0.1"), "Elemento 1 (Norte): El U del muro debe ser mayor o igual que 0.05"},
        {celda(5, "x"), "Elemento 1 (Norte): Algún U de la ventana no es un número correcto"},
        {celda(5, "-1"), "Elemento 1 (Norte): El U de la ventana debe ser mayor o igual que 0.05"},
        {celda(6, "x"), "Elemento 1 (Norte): Algún factor solar no es un número correcto"},
        {celda(6, "-0.5"), "Elemento 1 (Norte): El factor solar de la ventana debe ser mayor que cero"},
        {celda(7, "0.8"), "Elemento 1 (Norte): El factor solar con elemento de sombra móvil es incorrecto"},
        // What the engine takes, in the form's words, where it is typed.
        {edit(&TfrmDefGeom::edVentil, "100"), ""},
        {edit(&TfrmDefGeom::edVentil, "150"), "El número de renovaciones de aire no puede ser mayor que 100"},
        {edit(&TfrmDefGeom::edMultiplicador, "100000"), ""},
        {edit(&TfrmDefGeom::edMultiplicador, "100001"), "El multiplicador no puede ser mayor que 100000"},
        {[](Pagina& x) {
             x.g().edArea->setText("0.03");
             x.Celda(2, 1, "0.011");
         },
         ""},
        {celda(2, "0.0099"), "Elemento 1 (Norte): La superficie del elemento no puede ser menor que 0.01 m²"},
        // The plan from 10 cm deep: 30 000 m² of face 1 is 10 km of length,
        // which 50 m² of floor leave 5 mm deep; 1000 m² make it 10 cm.
        {celda(2, "30000"),
         "Con una superficie del espacio de 50.00 m² sobre el elemento 1, de 30000.00 m² (10000.00 m de largo a los "
         "3 m de altura del cálculo), la planta tendría 0.005 m de fondo, menos de 10 cm: revise ambas superficies"},
        {[](Pagina& x) {
             x.g().edArea->setText("1000");
             x.Celda(2, 1, "30000");
         },
         ""},
        {celda(2, "30001"), "Elemento 1 (Norte): La superficie del elemento no puede ser mayor que 30000 m²"},
        {celda(4, "0"), "Elemento 1 (Norte): El U del muro debe ser mayor o igual que 0.05"},
        {celda(4, "0.05"), ""},
        {celda(4, "100.5"), "Elemento 1 (Norte): El U del muro no puede ser mayor que 100"},
        // A wall's and a roof's U up to what their layer sets reach with the
        // least insulation (1 mm): 1.57 and 2.70 with the shipped library.
        {celda(4, "1.57"), ""},
        {celda(4, "1.58"),
         "Elemento 1 (Norte): El U del muro no puede ser mayor que 1.57: la fachada calculada no llega a más ni con "
         "el menor aislante que se calcula (1 mm)"},
        {celda(4, "100"), "Elemento 1 (Norte): El U del muro no puede ser mayor que 1.57"},
        {[](Pagina& x) {
             x.Celda(1, 1, "Cubierta");
             x.Celda(4, 1, "2.7");
         },
         ""},
        {[](Pagina& x) {
             x.Celda(1, 1, "Cubierta");
             x.Celda(4, 1, "2.8");
         },
         "Elemento 1 (Cubierta): El U de la cubierta no puede ser mayor que 2.70: la cubierta calculada no llega a "
         "más"},
        {celda(5, "0"), "Elemento 1 (Norte): El U de la ventana debe ser mayor o igual que 0.05"},
        {celda(5, "5.82"), ""},
        {celda(5, "5.9"), "Elemento 1 (Norte): El U de la ventana no puede ser mayor que 5.82"},
        // A face without glazing keeps its glazing's values, which no deck
        // writes and its locked cells would not let the user mend.
        {[](Pagina& x) {
             x.Celda(3, 1, "0");
             x.Celda(5, 1, "0");
         },
         ""},
        {celda(12, "10001"), "Elemento 1 (Norte): El retranqueo no puede ser mayor que 10000 m"},
        {celda(16, "10001"), "Elemento 1 (Norte): La altura de un obstáculo no puede ser mayor que 10000 m"},
        {celda(15, "12000"), ""},
        {celda(15, "3e7"), "Elemento 1 (Norte): La distancia de un obstáculo no puede ser mayor que 20000 km"},
        // The plan the decks lay out: face 1's 4 m of length, 25 km deep.
        {edit(&TfrmDefGeom::edArea, "100000"),
         "Con una superficie del espacio de 100000.00 m² sobre el elemento 1, de 12.00 m² (4.00 m de largo a los 3 m de "
         "altura del cálculo), la planta tendría más de 10 km de fondo: revise ambas superficies"},
        // A size below the grid's two decimals, to the digits that show it.
        {[](Pagina& x) {
             x.g().edArea->setText("100");
             x.Celda(2, 1, "0.011");
         },
         "Con una superficie del espacio de 100.00 m² sobre el elemento 1, de 0.011 m² (0.0037 m de largo a los 3 m "
         "de altura del cálculo), la planta tendría más de 10 km de fondo"},
        // 0.01 in single precision rounds up to it: two digits, no trailing zeros.
        {[](Pagina& x) {
             x.g().edArea->setText("100");
             x.Celda(2, 1, "0.01");
         },
         "Con una superficie del espacio de 100.00 m² sobre el elemento 1, de 0.01 m² (0.0033 m de largo a los 3 m "
         "de altura del cálculo), la planta tendría más de 10 km de fondo"},
        // A solar factor of 0 is told as what it is, not as the shaded factor it leaves without a value.
        {[](Pagina& x) {
             x.Celda(6, 1, "0");
             x.Celda(7, 1, "0");
         },
         "Elemento 1 (Norte): El factor solar de la ventana debe ser mayor que cero"},
        // The second face, without an orientation yet, by its number.
        {[](Pagina& x) {
             x.g().Button6Click();
             x.Celda(2, 2, "5");
             x.Celda(3, 2, "150");
         },
         "Elemento 2: El porcentaje acristalado debe ser menor o igual que 100"},
        {[](Pagina& x) {
             x.g().asgSupOr->setColumnCount(2);  // the face of the case before goes
             x.g().Button6Click();
             x.Celda(1, 2, "Oeste");
             x.Celda(2, 2, "5");
             x.Celda(3, 2, "10");
             x.Celda(6, 2, "0");
         },
         "Elemento 2 (Oeste): El factor solar de la ventana debe ser mayor que cero"},
    };
    for (const auto& c : casos) {
        p.Valida();
        c.cambio(p);
        TModSupOr e(p.g().NumeroCaras());
        const size_t antes = p.dp.d.registros.size();
        const bool bien = p.g().AlmacenarEspacio(e);
        EXPECT_EQ(bien, std::string(c.mensaje).empty())
            << c.mensaje << (bien || p.dp.d.registros.empty() ? "" : Utf8DesdeCp1252(p.dp.d.registros.back().texto));
        if (!bien) {
            ASSERT_EQ(p.dp.d.registros.size(), antes + 1);
            EXPECT_NE(p.dp.d.registros.back().texto.find(W(c.mensaje)), std::string::npos)
                << Utf8DesdeCp1252(p.dp.d.registros.back().texto);
            EXPECT_EQ(p.dp.d.registros.back().titulo, "Error");
        }
    }
    // What a stored dwelling holds.
    p.g().asgSupOr->setColumnCount(2);
    p.Valida();
    p.Celda(1, 1, "Cubierta");
    p.Celda(7, 1, "0.35");
    TModSupOr e(1);
    ASSERT_TRUE(p.g().AlmacenarEspacio(e));
    EXPECT_EQ(e.NOMBRE_USU, "Sala");
    EXPECT_FLOAT_EQ(e.superficie, 50.0f);
    EXPECT_FLOAT_EQ(e.FSV[0], 0.5f);
    EXPECT_TRUE(e.esCubierta);
    EXPECT_FLOAT_EQ(e.porLuc, 20.0f);
    EXPECT_FLOAT_EQ(e.uLuc, 3.5f);
    EXPECT_FLOAT_EQ(e.ObsRet[0], 0.2f);
    EXPECT_EQ(e.condicionesOperacionales, "Residencial");
    // The first "Aceptar" creates "Espacio_001".
    p.g().Button3Click();
    ASSERT_EQ(p.g().espacios->size(), 1u);
    EXPECT_EQ((*p.g().espacios)[0].NOMBRE_REF, "Espacio_001");
    EXPECT_EQ((*p.g().espacios)[0].NOMBRE_USU, "Espacio_001");
}

TEST(Envolvente, RejillaAnadirEliminarBloqueosYColores) {
    Pagina p("env_rejilla");
    auto& g = p.g();
    p.Valida();
    g.Button6Click();
    g.Button6Click();
    ASSERT_EQ(g.NumeroCaras(), 3);
    EXPECT_EQ(g.Celda(0, 3), "3");
    // A new face copies the Us and solar factors of the one on its left.
    for (int fila : {4, 5, 6, 7}) EXPECT_EQ(g.Celda(fila, 2), g.Celda(fila, 1)) << fila;
    EXPECT_EQ(g.Celda(1, 2), "");
    EXPECT_EQ(g.Celda(2, 2), "");
    EXPECT_EQ(g.Celda(3, 2), "0");  // painted
    EXPECT_NE(g.asgSupOr->cellWidget(8, 3), nullptr);
    // Glazing 0 locks rows 5 to 8 and hides their values.
    EXPECT_FALSE(g.PuedeEditar(5, 2));
    EXPECT_FALSE(g.PuedeEditar(7, 2));
    EXPECT_TRUE(g.PuedeEditar(4, 2));
    EXPECT_FALSE(g.asgSupOr->item(5, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(g.asgSupOr->item(5, 2)->foreground().color(), g.asgSupOr->item(5, 2)->background().color());
    EXPECT_EQ(g.asgSupOr->item(4, 2)->background().color(), QColor(187, 238, 238));
    EXPECT_EQ(g.asgSupOr->item(2, 2)->background().color(), QColor(Qt::white));
    g.AbrirSombras(2);  // "Definir" of a face without glazing does nothing
    // Typing 10 unlocks them at once.
    p.Celda(3, 2, "10");
    g.ValidarCelda(3, 2);
    EXPECT_TRUE(g.PuedeEditar(5, 2));
    EXPECT_TRUE(g.asgSupOr->item(5, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(g.asgSupOr->item(5, 2)->foreground().color(), QColor(Qt::black));
    EXPECT_FALSE(g.PuedeEditar(9, 2));  // infiltration is never edited
    EXPECT_FALSE(g.PuedeEditar(3, 0));  // titles

    // Delete: No keeps the face, Yes removes it; faces are renumbered.
    g.asgSupOr->setCurrentCell(2, 2);
    p.dp.d.respuestas = {false};
    g.Button7Click();
    EXPECT_EQ(g.NumeroCaras(), 3);
    EXPECT_EQ(p.dp.d.registros.back().texto, W("¿Está seguro de querer eliminar el elemento 2?"));
    g.asgSupOr->setCurrentCell(2, 2);
    p.dp.d.respuestas = {true};
    g.Button7Click();
    EXPECT_EQ(g.NumeroCaras(), 2);
    EXPECT_EQ(g.Celda(0, 1), "1");
    EXPECT_EQ(g.Celda(0, 2), "2");
    g.Button7Click();
    g.asgSupOr->setCurrentCell(2, 2);
    p.dp.d.respuestas = {true};
    g.Button7Click();
    g.asgSupOr->setCurrentCell(2, 1);
    g.Button7Click();  // the only face
    EXPECT_EQ(g.NumeroCaras(), 1);
    EXPECT_EQ(p.dp.d.registros.back().texto, "Este tipo de espacio debe tener al menos un elemento al exterior");
    EXPECT_EQ(p.dp.d.registros.back().titulo, W("Información"));
    EXPECT_FALSE(p.dp.d.registros.back().esPregunta);

    // Faces beyond the deck template's last block are refused.
    while (g.NumeroCaras() < kMaximoCaras) g.Button6Click();
    const size_t antes = p.dp.d.registros.size();
    g.Button6Click();
    EXPECT_EQ(g.NumeroCaras(), kMaximoCaras);
    ASSERT_EQ(p.dp.d.registros.size(), antes + 1);
    EXPECT_NE(p.dp.d.registros.back().texto.find("30"), std::string::npos);
}

TEST(Envolvente, CubiertaUnaSolaVezYEdicionConElDelegado) {
    Pagina p("env_cubierta", ',');
    auto& g = p.g();
    p.Valida();
    g.Button6Click();
    g.Button6Click();
    g.Button6Click();
    // Choose "Cubierta" in face 3 through the grid's own editor.
    QAbstractItemDelegate* d = g.asgSupOr->itemDelegate();
    const QModelIndex orient3 = g.asgSupOr->model()->index(1, 3);
    QWidget* editor = d->createEditor(g.asgSupOr->viewport(), QStyleOptionViewItem(), orient3);
    auto* lista = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(lista, nullptr);
    d->setEditorData(editor, orient3);
    EXPECT_EQ(lista->currentText(), "Sur");  // preselected
    lista->setCurrentText("Cubierta");
    d->setModelData(editor, g.asgSupOr->model(), orient3);
    delete editor;
    EXPECT_EQ(g.Celda(1, 3), "Cubierta");
    EXPECT_EQ(g.Celda(4, 3), "0,50");
    EXPECT_EQ(g.Celda(5, 3), "3,50");
    EXPECT_EQ(g.Celda(6, 3), "0,70");
    EXPECT_EQ(g.Celda(7, 3), "0,70");
    EXPECT_FALSE(g.OrientacionesPara(4).contains("Cubierta"));
    EXPECT_TRUE(g.OrientacionesPara(1).contains("Cubierta"));
    EXPECT_TRUE(g.OrientacionesPara(3).contains("Cubierta"));
    // A number typed with the other separator is made regional.
    const QModelIndex area = g.asgSupOr->model()->index(2, 1);
    editor = d->createEditor(g.asgSupOr->viewport(), QStyleOptionViewItem(), area);
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    qobject_cast<QLineEdit*>(editor)->setText("3.5");
    d->setModelData(editor, g.asgSupOr->model(), area);
    delete editor;
    EXPECT_EQ(g.Celda(2, 1), "3,50");  // and shown as the grid shows it
    // A locked cell gives no editor.
    p.Celda(3, 2, "0");
    g.Recolorear(2);
    EXPECT_EQ(d->createEditor(g.asgSupOr->viewport(), QStyleOptionViewItem(), g.asgSupOr->model()->index(6, 2)),
              nullptr);
}

// A number typed in a field, a cell or the shades form, once left, shows as
// the page shows it when opened again («1e2» as «100,00»), and stands for
// the value typed: "Aceptar" stores 100, and 28,123 with its three decimals.
TEST(Envolvente, UnNumeroTecleadoSeMuestraComoSeGuarda) {
    Pagina p("env_tecleado", ',');
    auto& g = p.g();
    p.Valida();
    g.PageControl1->setCurrentIndex(1);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, kEsperaMs));
    g.activateWindow();
    // Typed into a field by keys, then left for the next one.
    auto teclear = [&](QLineEdit* campo, const char* texto, QWidget* siguiente) {
        campo->setFocus();
        if (!Esperar([&] { return campo->hasFocus(); }, [&] { return campo->objectName().toStdString() + " focused"; }))
            return;
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        siguiente->setFocus();
        Esperar([&] { return !campo->hasFocus(); },
                [&] { return campo->objectName().toStdString() + " left for " + siguiente->objectName().toStdString(); });
    };
    teclear(g.edArea, "1e2", g.edAltPlanta);
    EXPECT_EQ(g.edArea->text(), "100,00");
    // More decimals than the page's two are shown, never rounded away.
    teclear(g.edAltPlanta, "2,555", g.edArea);
    EXPECT_EQ(g.edAltPlanta->text(), "2,555");
    // A text that is no number stays as typed, for "Aceptar" to name.
    teclear(g.edArea, "1e2x", g.edAltPlanta);
    EXPECT_EQ(g.edArea->text(), "1e2x");
    teclear(g.edArea, "28,1230", g.edAltPlanta);
    EXPECT_EQ(g.edArea->text(), "28,123");

    // A cell of the faces grid, through the grid's own editor.
    auto enCelda = [&](int fila, const char* texto) { p.TeclearCelda(fila, texto); };
    enCelda(2, "3e1");
    EXPECT_EQ(g.Celda(2, 1), "30,00");
    // The shaded solar factor typed, then the solar factor: the movable
    // shading is what row 7 shows over row 6.
    enCelda(7, "0,35");
    enCelda(6, "7e-1");
    EXPECT_EQ(g.Celda(6, 1), "0,70");

    // The shades form's edits alike.
    TfrmSombras& s = *g.frmSombras;
    s.Tag = 1;
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s, kEsperaMs));
    s.activateWindow();
    teclear(s.LabeledEdit[5], "1,5e1", s.LabeledEdit[6]);
    EXPECT_EQ(s.LabeledEdit[5]->text(), "15,00");
    s.Button1Click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(g.Celda(15, 1), "15,00");

    TModSupOr e(g.NumeroCaras());
    ASSERT_TRUE(g.AlmacenarEspacio(e)) << (p.dp.d.registros.empty() ? "" : p.dp.d.registros.back().texto);
    EXPECT_EQ(e.superficie, 28.123f);
    EXPECT_EQ(e.altura, 2.555f);
    EXPECT_EQ(e.longitud[0], 30.0f);
    EXPECT_EQ(e.gVentana[0], 0.7f);
    EXPECT_FLOAT_EQ(e.FSV[0], 0.5f);
    EXPECT_EQ(e.ObsL1[0], 15.0f);
    g.hide();
}

TEST(Envolvente, FormularioDeSombras) {
    Pagina p("env_sombras", ',');
    auto& g = p.g();
    TfrmSombras& s = *g.frmSombras;
    auto cargar = [&](const char* r) {
        p.Celda(12, 1, r);
        s.Tag = 1;
        s.Cargar();
    };
    // Unchanged: stored as the grid writes it, Tag kept.
    cargar("0,20");
    EXPECT_EQ(s.LabeledEdit[9]->text(), "0,20");
    s.Button1Click();
    EXPECT_EQ(g.Celda(12, 1), "0,20");
    EXPECT_EQ(s.Tag, 1);
    // 1.5 typed under a comma locale: stored 1,50, Tag -1.
    cargar("0,20");
    s.LabeledEdit[1]->setText("1.5");
    s.Button1Click();
    EXPECT_EQ(g.Celda(16, 1), "1,50");
    EXPECT_EQ(s.Tag, -1);
    // A negative value or one that is not a number is refused naming its
    // field, the first in the form's order; the form stays open with what
    // was typed, and nothing reaches the grid, not even the valid values.
    cargar("0,20");
    p.Celda(15, 1, "7");
    s.Cargar();
    s.setResult(QDialog::Rejected);
    s.LabeledEdit[2]->setText("4");
    s.LabeledEdit[7]->setText("-2");
    s.LabeledEdit[5]->setText("x");
    const size_t antes = p.dp.d.registros.size();
    s.Button1Click();
    ASSERT_EQ(p.dp.d.registros.size(), antes + 1);
    EXPECT_EQ(p.dp.d.registros.back().texto, W("Elemento 1, L1 (m): El valor no es un número correcto"));
    EXPECT_EQ(s.result(), QDialog::Rejected);
    EXPECT_EQ(s.LabeledEdit[5]->text(), "x");
    EXPECT_EQ(g.Celda(18, 1), "0,00");
    EXPECT_EQ(g.Celda(15, 1), "7");
    // Mended, the next refusal is the negative one.
    s.LabeledEdit[5]->setText("7,5");
    s.Button1Click();
    EXPECT_EQ(p.dp.d.registros.back().texto, W("Elemento 1, L3 (m): Las dimensiones deben ser números positivos"));
    EXPECT_EQ(s.LabeledEdit[7]->text(), "-2");
    EXPECT_EQ(g.Celda(19, 1), "0,00");
    s.LabeledEdit[7]->setText("0");
    s.Button1Click();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(g.Celda(18, 1), "4,00");
    EXPECT_EQ(g.Celda(15, 1), "7,50");
    EXPECT_EQ(s.Tag, -1);
    // Cancel leaves the grid as it was.
    cargar("0,20");
    s.LabeledEdit[9]->setText("9");
    s.reject();
    EXPECT_EQ(g.Celda(12, 1), "0,20");
}

// Each field of the shades form reaches the deck's keyword its drawings
// explain: R the window's setback (SETBACK), L the overhang's height above
// the window's head (OVERHANG-B), D the overhang's depth out from the wall
// (OVERHANG-D), and each obstacle's height and distance its sector of the
// skyline (SKYLINE-H, SKYLINE-L). Every field gets a value of its own, so a
// field sent to another keyword shows.
TEST(Envolvente, CadaCampoDeSombrasLlegaASuPalabraDelDeck) {
    Pagina p("env_sombras_deck");
    auto& g = p.g();
    p.Valida();
    TfrmSombras& s = *g.frmSombras;
    struct Campo {
        int edit;
        const char* etiqueta;  // beside the field, as the user reads it
        const char* escrito;
        const char* clave;
        int posicion;  // in the keyword's list; -1 for a single value
    };
    const Campo kCampos[] = {
        {9, "R (m)", "0.15", "SETBACK", -1},     {10, "L (m)", "0.35", "OVERHANG-B", -1},
        {11, "D (m)", "0.75", "OVERHANG-D", -1}, {1, "H1 (m)", "1.1", "SKYLINE-H", 0},
        {2, "H2 (m)", "2.2", "SKYLINE-H", 1},    {3, "H3 (m)", "3.3", "SKYLINE-H", 2},
        {4, "H4 (m)", "4.4", "SKYLINE-H", 3},    {5, "L1 (m)", "11", "SKYLINE-L", 0},
        {6, "L2 (m)", "12", "SKYLINE-L", 1},     {7, "L3 (m)", "13", "SKYLINE-L", 2},
        {8, "L4 (m)", "14", "SKYLINE-L", 3}};
    s.Tag = 1;
    s.show();  // loads the face's cells
    Esperar([&s] { return s.isVisible() && s.windowHandle() && s.windowHandle()->isExposed(); },
            [] { return std::string("the shades form to show"); });
    for (const Campo& c : kCampos) {
        QLabel* etiqueta = nullptr;
        for (QLabel* l : s.findChildren<QLabel*>())
            if (l->buddy() == s.LabeledEdit[c.edit]) etiqueta = l;
        ASSERT_NE(etiqueta, nullptr) << c.etiqueta;
        EXPECT_EQ(etiqueta->text().trimmed().toStdString(), c.etiqueta);
        s.LabeledEdit[c.edit]->setText(c.escrito);
    }
    EXPECT_TRUE(s.grab().save(QString::fromStdString(Capturas() + "sombras.png")));
    s.Button1Click();
    ASSERT_EQ(s.Tag, -1);
    EXPECT_FALSE(s.isVisible());
    std::vector<TModSupOr> espacios(1, TModSupOr(g.NumeroCaras()));
    ASSERT_TRUE(g.AlmacenarEspacio(espacios[0], false));
    espacios[0].NOMBRE_REF = "Espacio_001";
    const std::string dir = CarpetaTemporal("env_sombras_deck_caso");
    const GranBaseDeDatos base(VP().CarpetaLibreria());
    ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", VP().CarpetaLibreria(), base, false));
    const std::string deck = prueba::LeerArchivo(NombreDeck(dir, "CASO", false));
    const size_t inicio = deck.find("\"Ventana E1 C1\" = WINDOW");
    ASSERT_NE(inicio, std::string::npos);
    const std::string ventana = deck.substr(inicio, deck.find("..", inicio) - inicio);
    for (const Campo& c : kCampos) {
        const size_t at = ventana.find("   " + std::string(c.clave) + " = ");
        ASSERT_NE(at, std::string::npos) << c.clave;
        const size_t desde = at + std::strlen(c.clave) + 6;
        std::string valor = ventana.substr(desde, ventana.find_first_of("\r\n", desde) - desde);
        if (c.posicion >= 0) {
            QStringList lista = QString::fromStdString(valor).remove('(').remove(')').split(',');
            ASSERT_EQ(lista.size(), 4) << c.clave << " = " << valor;
            valor = lista[c.posicion].trimmed().toStdString();
        }
        EXPECT_FLOAT_EQ(std::stof(valor), std::stof(c.escrito)) << c.etiqueta << " -> " << c.clave << " = " << valor;
    }
}

// The shades form refuses what the envelope page would refuse (a negative
// dimension, a text that is not a number, one beyond what a window's
// shading can be), naming the face and the field, and stays open with every
// text as typed: nothing reaches the grid. An obstacle may stand farther
// than 10 km (a hill across a plain), up to 20 000 km.
TEST(Envolvente, SombrasMasAllaDeSusLimites) {
    Pagina p("env_sombras_limites");
    auto& g = p.g();
    p.Valida();
    TfrmSombras& s = *g.frmSombras;
    struct Caso {
        int edit;
        const char* texto;
        int fila;
        const char* mensaje;  // "" when stored
    } casos[] = {
        {1, "10001", 16, "Elemento 1 (Norte), H1 (m): La altura de un obstáculo no puede ser mayor que 10000 m"},
        {9, "10001", 12, "Elemento 1 (Norte), R (m): El retranqueo no puede ser mayor que 10000 m"},
        {11, "10001", 14, "Elemento 1 (Norte), D (m): El voladizo no puede ser mayor que 10000 m"},
        {6, "3e7", 17, "Elemento 1 (Norte), L2 (m): La distancia de un obstáculo no puede ser mayor que 20000 km"},
        {6, "12000", 17, ""},
        {1, "10000", 16, ""},
        // What the page refuses below: a negative dimension, a text that
        // is not a number (an empty one too); 0 is none.
        {10, "-1", 13, "Elemento 1 (Norte), L (m): Las dimensiones deben ser números positivos"},
        {9, "-0.01", 12, "Elemento 1 (Norte), R (m): Las dimensiones deben ser números positivos"},
        {4, "2 m", 22, "Elemento 1 (Norte), H4 (m): El valor no es un número correcto"},
        {11, "", 14, "Elemento 1 (Norte), D (m): El valor no es un número correcto"},
        {10, "0", 13, ""},
    };
    for (const Caso& c : casos) {
        for (int f = 12; f <= 22; ++f) p.Celda(f, 1, "0");
        s.Tag = 1;
        s.Cargar();
        s.setResult(QDialog::Rejected);
        s.LabeledEdit[c.edit]->setText(c.texto);
        const size_t antes = p.dp.d.registros.size();
        s.Button1Click();
        if (!*c.mensaje) {
            EXPECT_EQ(ValorDeCelda(g.asgSupOr->item(c.fila, 1)), std::stof(c.texto)) << c.texto;
            EXPECT_EQ(s.result(), QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(p.dp.d.registros.size(), antes + 1) << c.texto;
        EXPECT_EQ(Utf8DesdeCp1252(p.dp.d.registros.back().texto), c.mensaje);
        EXPECT_EQ(s.result(), QDialog::Rejected);
        EXPECT_EQ(s.LabeledEdit[c.edit]->text().toStdString(), c.texto);
        EXPECT_EQ(g.Celda(c.fila, 1), "0");
    }
}

// A case file holding values that no calculation takes (an earlier editor
// stored them): the case opens and says so, the form shows the values as
// the file holds them (the hidden air changes and name with their labels, so
// that they can be mended), closing asks nothing while nothing changed, and "Aceptar"
// names what to mend, one value at a time, until the space is stored.
TEST(Envolvente, ValoresDelArchivoSeMuestranYSeCorrigen) {
    Pagina p("env_valores_archivo");
    auto& g = p.g();
    auto& d = p.dp.d;
    auto cambiar = [](std::string t, const std::string& desde, const std::string& hasta) {
        const size_t i = t.find(desde);
        EXPECT_NE(i, std::string::npos) << desde;
        if (i != std::string::npos) t.replace(i, desde.size(), hasta);
        return t;
    };
    std::string t = prueba::LeerArchivo(prueba::RutaEjemplo());
    t = cambiar(t, "UVentana = ( 3.300000", "UVentana = ( 0.000000");
    t = cambiar(t, "renovacionesHora = 1.000000", "renovacionesHora = 150.000000");
    t = cambiar(t, "NOMBRE_USU = \"Estar-comedor\"", "NOMBRE_USU = \"Estar..comedor\"");
    const std::string caso = p.raiz + "Casos/GUARDADO.KVT";
    prueba::EscribirArchivo(caso, t);
    ASSERT_TRUE(g.AbrirCaso(caso));
    ASSERT_FALSE(d.registros.empty());
    EXPECT_EQ(d.registros.back().titulo, "Advertencia");
    EXPECT_NE(d.registros.back().texto.find("espacio \"Espacio_001\", campo renovacionesHora: "), std::string::npos);
    EXPECT_NE(d.registros.back().texto.find("espacio \"Espacio_001\", campo UVentana, cara 1: "), std::string::npos);
    g.show();
    g.PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(g.Celda(5, 1), "0.00");
    EXPECT_TRUE(g.edVentil->isVisible());
    EXPECT_EQ(g.edVentil->text(), "150.00000");
    EXPECT_FALSE(g.edMultiplicador->isVisible());
    EXPECT_TRUE(g.Edit1->isVisible());  // the name, hidden while it needs no mending
    EXPECT_EQ(g.Edit1->text(), "Estar..comedor");
    EXPECT_FALSE(g.EspacioMostradoDifiere());
    EXPECT_TRUE(g.grab().save(QString::fromStdString(Capturas() + "envolvente_valores_del_archivo.png")));

    const std::pair<std::function<void()>, const char*> pasos[] = {
        {[] {},
         "El nombre del espacio no puede contener dos puntos seguidos (..): el motor de cálculo los lee como el fin "
         "de los datos del espacio"},
        {[&] { g.Edit1->setText("Estar. Comedor"); }, "El número de renovaciones de aire no puede ser mayor que 100"},
        {[&] { g.edVentil->setText("1"); }, "Elemento 1 (Norte): El U de la ventana debe ser mayor o igual que 0.05"},
        {[&] { p.Celda(5, 1, "3.3"); }, "Se ha modificado con éxito el espacio que se muestra en el formulario"},
    };
    for (const auto& [paso, mensaje] : pasos) {
        paso();
        g.Button3Click();
        EXPECT_EQ(Utf8DesdeCp1252(d.registros.back().texto), mensaje);
    }
    EXPECT_FLOAT_EQ((*g.espacios)[0].renovacionesHora, 1.0f);
    EXPECT_FLOAT_EQ((*g.espacios)[0].UVentana[0], 3.3f);
    EXPECT_EQ((*g.espacios)[0].NOMBRE_USU, "Estar. Comedor");
    // Shown again, the stored space holds nothing to mend.
    g.ComboBox1Select();
    EXPECT_FALSE(g.edVentil->isVisible());
    EXPECT_FALSE(g.Edit1->isVisible());
    g.hide();
}

TEST(Envolvente, NombresRepetidosSeRechazan) {
    Pagina p("env_repetidos");
    auto& g = p.g();
    auto espacios = prueba::EspaciosEjemplo();
    espacios[1].NOMBRE_USU = espacios[0].NOMBRE_USU;
    g.espacios = espacios;
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.ComboBox1->currentText(), "Espacio_001");
    g.Edit2->setText("cambiada");
    g.modificado = true;
    g.Button3Click();
    EXPECT_EQ(p.dp.d.registros.back().texto, "No se puede repetir el nombre de los espacios");
    EXPECT_EQ(g.Edit1->text(), "Ponga otro nombre por favor");
    EXPECT_FALSE(g.modificado);
    EXPECT_EQ((*g.espacios)[0].DESCRIPCION, espacios[0].DESCRIPCION);
    // Adding a space under a name already used is refused the same way.
    g.Edit1->setText(Q(espacios[2].NOMBRE_USU));
    g.Button1Click();
    EXPECT_EQ(g.espacios->size(), 4u);
    EXPECT_EQ(p.dp.d.registros.back().texto, "No se puede repetir el nombre de los espacios");
    g.hide();
}

// A case whose spaces carry names of their own, one of them the name the
// next space would take by its place: a space added takes the next name no
// space holds, and the case saved opens again with every space.
TEST(Envolvente, UnEspacioNuevoTomaUnNombreQueNingunoTiene) {
    Pagina p("env_nombre_libre");
    auto& g = p.g();
    auto espacios = prueba::EspaciosEjemplo();
    const char* const kNombres[] = {"Zona 1", "Zona 2", "Espacio_005", "Espacio_006"};
    for (size_t i = 0; i < espacios.size(); ++i) espacios[i].NOMBRE_REF = kNombres[i];
    g.espacios = espacios;
    p.Valida();
    g.Edit1->setText("Altillo");
    g.Button1Click();
    ASSERT_EQ(g.espacios->size(), 5u) << (p.dp.d.registros.empty() ? "" : p.dp.d.registros.back().texto);
    EXPECT_EQ(g.espacios->back().NOMBRE_REF, "Espacio_007");
    EXPECT_EQ(g.ComboBox1->currentText(), "Espacio_007");
    const std::string ruta = p.raiz + "Casos/NOMBRES.KVT";
    ASSERT_TRUE(g.GuardarCaso(ruta));
    CasoLeido leido;
    ASSERT_TRUE(AbrirCaso(ruta, leido)) << (p.dp.d.registros.empty() ? "" : p.dp.d.registros.back().texto);
    ASSERT_EQ(leido.espacios.size(), 5u);
    EXPECT_EQ(leido.espacios[2].NOMBRE_REF, "Espacio_005");
    EXPECT_EQ(leido.espacios[4].NOMBRE_REF, "Espacio_007");
}

TEST(Envolvente, AbrirEditarGuardarConservaCarasYSombras) {
    Pagina p("env_ciclo");
    auto& g = p.g();
    auto& d = p.dp.d;
    std::filesystem::copy_file(prueba::RutaEjemplo(), p.raiz + "Casos/CASA.kvt");
    d.archivos = {p.raiz + "Casos/CASA.kvt"};
    p.vp->AdvGlowButton6Click();
    g.show();
    QApplication::processEvents();
    ASSERT_EQ(g.NumeroCaras(), 4);
    EXPECT_EQ(g.Celda(1, 1), "Norte");
    EXPECT_EQ(g.Celda(1, 3), "Cubierta");
    EXPECT_EQ(g.edVentil->text(), "1.00000");
    EXPECT_EQ(g.Celda(7, 1), "0.225");  // FSV 0.3 × g 0.75 shown as the modified solar factor
    // Edit a shade of face 1 and the area, then store.
    g.frmSombras->Tag = 1;
    g.frmSombras->Cargar();
    EXPECT_EQ(g.frmSombras->LabeledEdit[11]->text(), "0.60");  // overhang D
    g.frmSombras->LabeledEdit[1]->setText("2.5");
    g.frmSombras->Button1Click();
    g.edArea->setText("30");
    g.Button3Click();
    EXPECT_EQ(d.registros.back().texto, W("Se ha modificado con éxito el espacio que se muestra en el formulario"));
    d.respuestas = {true};
    d.archivos = {p.raiz + "Casos/CASA.kvt"};
    p.vp->AdvGlowButton1Click();
    g.hide();

    CasoLeido c;
    ASSERT_TRUE(AbrirCaso(p.raiz + "Casos/CASA.kvt", c));
    ASSERT_EQ(c.espacios.size(), 4u);
    const auto original = prueba::EspaciosEjemplo();
    const TModSupOr& e = c.espacios[0];
    EXPECT_FLOAT_EQ(e.superficie, 30.0f);
    EXPECT_FLOAT_EQ(e.ObsH1[0], 2.5f);
    EXPECT_FLOAT_EQ(e.ObsVolD[0], 0.6f);
    EXPECT_FLOAT_EQ(e.ObsVolL[0], 0.3f);
    EXPECT_EQ(e.orientacion, original[0].orientacion);
    EXPECT_EQ(e.longitud, original[0].longitud);
    EXPECT_EQ(e.porcentajeVentana, original[0].porcentajeVentana);
    EXPECT_EQ(e.FSV[0], original[0].FSV[0]);  // not 0.23 / 0.75 from the two-decimal grid
    EXPECT_TRUE(e.esCubierta);
    EXPECT_TRUE(e.esBaja);
    // The other spaces are written back unchanged.
    std::string a, b;
    c.espacios[2].Escribir(a);
    original[2].Escribir(b);
    EXPECT_EQ(a, b);
}

// The window shows no field for a face's infiltration nor for its skylight
// factor: storing the shown space keeps what each face already held, the
// faces that stay keep theirs when others are deleted, and a new face takes
// the defaults.
TEST(Envolvente, AceptarConservaInfiltracionYFactorDeLucernario) {
    Pagina p("env_infiltracion");
    auto& g = p.g();
    auto& d = p.dp.d;
    const std::string inf = "    INF = ( 27.000000  , 9.000000  , 9.000000  , 27.000000  ) \r\n";
    const std::string fsi = "    FSI = ( 1.000000  , 1.000000  , 0.400000  , 1.000000  ) \r\n";
    std::string texto = prueba::LeerArchivo(prueba::RutaEjemplo());
    const std::string original = "    INF = ( 27.000000  , 27.000000  , 50.000000  , 50.000000  ) \r\n";
    const size_t donde = texto.find(original);  // the first space's
    ASSERT_NE(donde, std::string::npos);
    texto.replace(donde, original.size(), inf + fsi);
    const std::string caso = p.raiz + "Casos/INFILTRA.KVT";
    prueba::EscribirArchivo(caso, texto);
    auto guardar = [&] {
        d.respuestas = {true};
        d.archivos = {caso};
        p.vp->AdvGlowButton1Click();
        return prueba::LeerArchivo(caso);
    };
    // The first space's lines, from its MODULO line to the next one.
    auto primerEspacio = [](const std::string& t) {
        const size_t a = t.find("\"Espacio_001\" = MODULO");
        return t.substr(a, t.find("\"Espacio_002\" = MODULO") - a);
    };

    d.archivos = {caso};
    p.vp->AdvGlowButton6Click();
    g.show();
    QApplication::processEvents();
    ASSERT_EQ(g.NumeroCaras(), 4);
    g.Button3Click();
    ASSERT_EQ(d.registros.back().texto, W("Se ha modificado con éxito el espacio que se muestra en el formulario"));
    const std::string guardado = guardar();
    EXPECT_NE(primerEspacio(guardado).find(inf), std::string::npos) << primerEspacio(guardado);
    EXPECT_NE(primerEspacio(guardado).find(fsi), std::string::npos) << primerEspacio(guardado);
    // A space without skylight factors of its own still writes none.
    EXPECT_EQ(guardado.find("FSI", guardado.find("\"Espacio_002\" = MODULO")), std::string::npos);

    // Face 2 deleted, a south face added: the others keep their values.
    g.asgSupOr->setCurrentCell(2, 2);
    d.respuestas = {true};
    g.Button7Click();
    g.Button6Click();
    ASSERT_EQ(g.NumeroCaras(), 4);
    p.Celda(1, 4, "Sur");
    p.Celda(2, 4, "6");
    p.Celda(3, 4, "0");
    g.Button3Click();
    ASSERT_EQ(d.registros.back().texto, W("Se ha modificado con éxito el espacio que se muestra en el formulario"));
    const TModSupOr& e = g.espacios->front();
    EXPECT_EQ(e.orientacion, (std::vector<std::string>{"Norte", "Cubierta", "Suelo", "Sur"}));
    EXPECT_EQ(e.INF, (std::vector<float>{27.0f, 9.0f, 27.0f, 50.0f}));
    EXPECT_EQ(e.FSI, (std::vector<float>{1.0f, 0.4f, 1.0f, 1.0f}));
    g.hide();
}

// The page shows numbers rounded (two decimals in the grid and the fields,
// five for the ventilation), while a case file holds six: opening a space,
// accepting it and saving, and accepting its shades form unchanged on the
// way, writes every value as it was, not the rounded text (FSV 0.300000 with
// g 0.755 came back as 0.306667, that is 0.23 / 0.75, and 16.875 as
// 16.879999). A value the user types is taken as typed.
TEST(Envolvente, AceptarSinCambiosConservaCadaValor) {
    Pagina p("env_valores");
    auto& g = p.g();
    auto& d = p.dp.d;
    const std::pair<const char*, const char*> valores[] = {
        {"superficie", "28.125000"},
        {"altura", "2.625000"},
        {"longitud", "( 16.875000  , 12.125000  , 28.333334  , 28.004999  )"},
        {"porcentajeVentana", "( 35.125000  , 0.000000  , 12.500000  , 0.000000  )"},
        {"UMuro", "( 0.856000  , 0.845000  , 0.505000  , 0.512345  )"},
        {"UVentana", "( 3.305000  , 3.300000  , 5.705000  , 5.700000  )"},
        {"gVentana", "( 0.755000  , 0.750000  , 0.855000  , 0.850000  )"},
        {"FSV", "( 0.300000  , 0.333333  , 0.900000  , 1.000000  )"},
        {"ObsRet", "( 0.125000  , 0.200000  , 0.200000  , 0.200000  )"},
        {"ObsVolL", "( 0.305000  , 0.000000  , 0.000000  , 0.000000  )"},
        {"ObsVolD", "( 0.605000  , 0.000000  , 0.000000  , 0.000000  )"},
        {"ObsL1", "( 1.234567  , 0.000000  , 0.000000  , 0.000000  )"},
        {"ObsH1", "( 2.005000  , 0.000000  , 0.000000  , 0.000000  )"},
        {"ObsL4", "( 0.015000  , 0.000000  , 0.000000  , 0.000000  )"},
        {"renovacionesHora", "0.123456"},
    };
    std::string texto = prueba::LeerArchivo(prueba::RutaEjemplo());
    const size_t inicio = texto.find("\"Espacio_001\" = MODULO");
    // The line of a key in the first space, from its indentation to its end.
    auto linea = [](const std::string& t, const std::string& clave) {
        const size_t a = t.find("\n    " + clave + " ", t.find("\"Espacio_001\" = MODULO"));
        return a == std::string::npos ? std::string() : t.substr(a + 1, t.find('\n', a + 1) - a);
    };
    for (const auto& [clave, valor] : valores) {
        const std::string antes = linea(texto, clave);
        ASSERT_FALSE(antes.empty()) << clave;
        const size_t igual = antes.find("= ");
        texto.replace(texto.find(antes, inicio), antes.size(),
                      antes.substr(0, igual + 2) + valor + " \r\n");
    }
    const std::string caso = p.raiz + "Casos/VALORES.KVT";
    prueba::EscribirArchivo(caso, texto);
    d.archivos = {caso};
    p.vp->AdvGlowButton6Click();
    g.show();
    QApplication::processEvents();
    ASSERT_EQ(g.NumeroCaras(), 4);
    EXPECT_EQ(C(g.Celda(7, 1)), "0.2265");  // 0.300 x 0.755, every decimal it has
    // The shades form of the first face, accepted as it came.
    g.frmSombras->Tag = 1;
    g.frmSombras->show();
    g.frmSombras->Button1Click();
    g.Button3Click();
    ASSERT_EQ(d.registros.back().texto, W("Se ha modificado con éxito el espacio que se muestra en el formulario"));
    d.respuestas = {true};
    d.archivos = {caso};
    p.vp->AdvGlowButton1Click();
    const std::string guardado = prueba::LeerArchivo(caso);
    for (const auto& [clave, valor] : valores) EXPECT_EQ(linea(guardado, clave), linea(texto, clave)) << clave;

    // What the user types is what is stored: a shaded factor typed with
    // three decimals, an area and a face typed anew.
    g.ComboBox1Select();
    p.Celda(7, 1, "0.151");
    p.Celda(2, 2, "12.13");
    g.edArea->setText("28.13");
    g.Button3Click();
    const TModSupOr& e = g.espacios->front();
    EXPECT_FLOAT_EQ(e.FSV[0] * e.gVentana[0], 0.151f);
    EXPECT_EQ(e.longitud[1], 12.13f);
    EXPECT_EQ(e.superficie, 28.13f);
    EXPECT_EQ(e.UMuro[0], 0.856f);
    g.hide();
}

TEST(Envolvente, CapturaYBloqueoDuranteElCalculo) {
    Pagina p("env_captura");
    auto& g = p.g();
    p.Valida();
    g.Button6Click();
    g.Button6Click();
    p.Celda(1, 2, "Este");
    p.Celda(2, 2, "9");
    p.Celda(3, 2, "0");
    p.Celda(1, 3, "Cubierta");
    p.Celda(2, 3, "50");
    p.Celda(3, 3, "5");
    for (int c = 1; c <= 3; ++c) g.Recolorear(c);
    g.PageControl1->setCurrentIndex(1);
    g.resize(1008, 594);
    g.show();
    QApplication::processEvents();
    const std::string carpeta = std::string(HALVORA_BIN_DIR) + "/../capturas/";
    std::filesystem::create_directories(carpeta);
    EXPECT_TRUE(g.grab().save(QString::fromStdString(carpeta + "envolvente.png")));
    // While a calculation runs, the toolbar and the form refuse edits.
    p.vp->PonerCalculando(true);
    EXPECT_FALSE(p.vp->ToolBar1->isEnabled());
    EXPECT_FALSE(g.PageControl1->isEnabled());
    EXPECT_FALSE(g.btnAceptar->isEnabled());
    p.vp->PonerCalculando(false);
    EXPECT_TRUE(g.PageControl1->isEnabled());
    g.hide();
}

namespace {
// Whether Qt holds a window blocked by a modal one, from the events it sends.
struct Bloqueo : QObject {
    bool bloqueada = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowBlocked) bloqueada = true;
        if (e->type() == QEvent::WindowUnblocked) bloqueada = false;
        return false;
    }
};
}  // namespace

// The help window opens over the geometry form, which runs modal: it must
// belong to that form, or Qt blocks it (no click, not even its close button,
// reaches it) and a window manager keeps it behind the form.
TEST(Envolvente, LaAyudaAtiendeSobreElFormulario) {
    Pagina p("env_ayuda_modal");
    Bloqueo b;
    p.vp->frmAyuda->installEventFilter(&b);
    bool vista = false, bloqueada = true;
    QTimer::singleShot(0, &p.g(), [&] {
        p.g().btnAyudaOrientacionClick();
        QApplication::processEvents();
        vista = p.vp->frmAyuda->isVisible();
        bloqueada = b.bloqueada;
        p.vp->frmAyuda->close();
        p.g().QDialog::done(QDialog::Rejected);  // past the close query: this case has no space
    });
    p.g().exec();
    EXPECT_TRUE(vista);
    EXPECT_FALSE(bloqueada);
    p.vp->frmAyuda->removeEventFilter(&b);
}

TEST(Envolvente, BotonesDeAyuda) {
    Pagina p("env_ayuda");
    auto& g = p.g();
    auto& d = p.dp.d;
    g.btnAyudaOrientacionClick();
    EXPECT_TRUE(p.vp->frmAyuda->isVisible());
    EXPECT_EQ(C(p.vp->frmAyuda->windowTitle()), "Ayuda Orientaciones de Fachadas");
    EXPECT_EQ(p.vp->frmAyuda->size(), QSize(499, 403));
    p.vp->frmAyuda->hide();
    g.btnAyudaVidriosClick();
    g.btnAyudaVidriosTextoReferenciaClick();
    g.btnAyudaSombrasMovilesClick();
    ASSERT_EQ(d.documentos.size(), 3u);
    for (const auto& doc : d.documentos) EXPECT_TRUE(std::filesystem::exists(doc)) << doc;
    EXPECT_TRUE(d.registros.empty());
    d.abrirDocumentos = false;
    g.btnAyudaVidriosClick();
    EXPECT_EQ(d.registros.back().texto, W("Tenemos un problema...¿tiene instalado EXCEL?"));
    g.btnAyudaSombrasMovilesClick();
    EXPECT_EQ(d.registros.back().texto, W("Tenemos un problema...¿no tiene instalado un lector de archivos PDF?"));

    // Each button stands at the right end of the title column beside its
    // rows and leaves their titles whole; it moves with the column when the
    // grid scrolls.
    for (int c = 0; c < 12; ++c) g.Button6Click();
    g.PageControl1->setCurrentIndex(1);
    g.resize(1008, 594);
    g.show();
    QApplication::processEvents();
    QTableWidget* t = g.asgSupOr;
    auto comprobar = [&](const char* estado) {
        const int x0 = t->columnViewportPosition(0), fin = x0 + t->columnWidth(0);
        for (QPushButton* b : {g.btnAyudaOrientacion, g.btnAyudaMuros, g.btnAyudaVidrios,
                               g.btnAyudaVidriosTextoReferencia, g.btnAyudaSombrasMoviles}) {
            const QRect r(t->viewport()->mapFromGlobal(b->mapToGlobal(QPoint(0, 0))), b->size());
            EXPECT_LE(r.right(), fin) << estado << " " << b->objectName().toStdString();
            for (int fila = 0; fila < 9; ++fila) {
                const int y = t->rowViewportPosition(fila);
                if (r.bottom() < y || r.top() >= y + t->rowHeight(fila)) continue;
                const int finTexto = x0 + 4 + t->fontMetrics().horizontalAdvance(t->item(fila, 0)->text());
                EXPECT_GT(r.left(), finTexto) << estado << " " << b->objectName().toStdString() << " fila " << fila;
            }
        }
    };
    comprobar("al abrir");
    ASSERT_GT(t->horizontalScrollBar()->maximum(), 0);
    t->horizontalScrollBar()->setValue(2);
    QApplication::processEvents();
    comprobar("desplazada");
    t->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(g.grab().save(QString::fromStdString(Capturas() + "envolvente_ayudas.png")));
    g.hide();
}

// The bundled example as the envelope page stores it: every space accepted
// without a change and the case saved gives the example back byte for byte.
// Its roof and floor flags and skylight values once disagreed with its own
// "Cubierta" and "Suelo" faces, so "Aceptar" changed them without a word.
TEST(Envolvente, EjemploAceptadoSinCambiosSeGuardaIgual) {
    Pagina p("env_ejemplo");
    auto& g = p.g();
    auto& d = p.dp.d;
    const std::string caso = p.raiz + "Casos/CASA_EJEMPLO.KVT";
    std::filesystem::copy_file(prueba::RutaEjemplo(), caso);
    ASSERT_TRUE(g.AbrirCaso(caso));
    g.show();
    QApplication::processEvents();
    ASSERT_EQ(g.ComboBox1->count(), 4);
    for (int i = 0; i < g.ComboBox1->count(); ++i) {
        g.ComboBox1->setCurrentIndex(i);
        g.ComboBox1Select();
        g.Button3Click();
        ASSERT_EQ(d.registros.back().texto, W("Se ha modificado con éxito el espacio que se muestra en el formulario"));
    }
    g.hide();
    d.respuestas = {true};
    d.archivos = {caso};
    p.vp->AdvGlowButton1Click();
    EXPECT_EQ(prueba::LeerArchivo(caso), prueba::LeerArchivo(prueba::RutaEjemplo()));
}

// A solar factor is at most 1: the form refuses more, as the case reader
// does, so that nothing the form stores makes a file that cannot be opened.
TEST(Envolvente, FactorSolarMayorQueUnoSeRechaza) {
    Pagina p("env_factor_solar");
    for (const auto& [g, mensaje] : std::vector<std::pair<const char*, const char*>>{
             {"1.5", "El factor solar de la ventana no puede ser mayor que 1"}, {"1", ""}}) {
        p.Valida();
        p.Celda(6, 1, g);
        p.Celda(7, 1, g);
        TModSupOr e(p.g().NumeroCaras());
        const size_t antes = p.dp.d.registros.size();
        EXPECT_EQ(p.g().AlmacenarEspacio(e), !*mensaje) << g;
        if (*mensaje) {
            ASSERT_EQ(p.dp.d.registros.size(), antes + 1) << g;
            EXPECT_NE(p.dp.d.registros.back().texto.find(mensaje), std::string::npos) << p.dp.d.registros.back().texto;
        }
    }
}

// A space's name or operating conditions, kept from a case file and holding
// what the file cannot hold again (a double quote), show on the envelope
// page under the label the refusal names them by, and "Aceptar" brings the
// focus to them.
TEST(Envolvente, UnTextoOcultoQueSeRechazaSeMuestraConSuEtiqueta) {
    struct Caso {
        const char* linea;      // the first space's line in the example
        const char* rechazada;  // the same line holding a double quote
        QWidget* (*campo)(TfrmDefGeom&);
        const char* etiqueta;
    } casos[] = {
        {"NOMBRE_USU = \"Estar-comedor\"", "NOMBRE_USU = Estar\"1\"", [](TfrmDefGeom& g) -> QWidget* { return g.Edit1; },
         "Nombre del espacio"},
        {"condicionesOperacionales = \"Residencial\"", "condicionesOperacionales = Resid\"1\"",
         [](TfrmDefGeom& g) -> QWidget* { return g.cbCondOper; }, "Condiciones operacionales"},
    };
    for (const Caso& c : casos) {
        Pagina p("env_oculto_comillas");
        auto& g = p.g();
        auto& d = p.dp.d;
        std::string texto = prueba::LeerArchivo(prueba::RutaEjemplo());
        const size_t donde = texto.find(c.linea);
        ASSERT_NE(donde, std::string::npos) << c.linea;
        texto.replace(donde, std::string(c.linea).size(), c.rechazada);
        const std::string caso = p.raiz + "Casos/COMILLAS.KVT";
        prueba::EscribirArchivo(caso, texto);
        d.archivos = {caso};
        p.vp->AdvGlowButton6Click();
        ASSERT_EQ(VP().nombreCaso, "COMILLAS") << (d.registros.empty() ? "" : Utf8DesdeCp1252(d.registros[0].texto));
        g.show();
        g.PageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        QWidget* campo = c.campo(g);
        EXPECT_TRUE(campo->isVisible()) << c.etiqueta;
        const QLabel* etiqueta = nullptr;
        for (const QLabel* l : g.findChildren<QLabel*>())
            if (l->buddy() == campo) etiqueta = l;
        ASSERT_TRUE(etiqueta) << c.etiqueta;
        EXPECT_TRUE(etiqueta->isVisible()) << c.etiqueta;
        EXPECT_EQ(C(etiqueta->text()), c.etiqueta);
        d.registros.clear();
        g.Button1->click();
        EXPECT_EQ(d.Textos(), std::vector<std::string>{"El campo \"" + C(etiqueta->text()) +
                                                       "\" no puede contener comillas dobles (\")."});
        EXPECT_TRUE(campo->isAncestorOf(g.focusWidget()) || g.focusWidget() == campo) << c.etiqueta;
        g.hide();
    }
}

// With the regional decimal comma, a bound's message writes its number as the
// grid shows that value: "0,05" and "5,82", never with a point.
TEST(Envolvente, LasCotasSeEscribenComoLaRejilla) {
    Pagina p("env_cotas_coma", ',');
    struct Caso {
        int fila;
        const char* escrito;
        float cota;
        const char* mensaje;  // before the bound's number
    };
    const Caso kCasos[] = {
        {4, "0", 0.05f, "El U del muro debe ser mayor o igual que "},
        {5, "0,01", 0.05f, "El U de la ventana debe ser mayor o igual que "},
        {5, "5,9", 5.82f, "El U de la ventana no puede ser mayor que "},
    };
    for (const Caso& c : kCasos) {
        p.Valida();
        p.g().MostrarValor(c.fila, 1, c.cota);
        const std::string comoLaRejilla = C(p.g().Celda(c.fila, 1));
        ASSERT_EQ(comoLaRejilla.find('.'), std::string::npos) << comoLaRejilla;
        p.Celda(c.fila, 1, c.escrito);
        TModSupOr e(p.g().NumeroCaras());
        const size_t antes = p.dp.d.registros.size();
        EXPECT_FALSE(p.g().AlmacenarEspacio(e)) << c.escrito;
        ASSERT_EQ(p.dp.d.registros.size(), antes + 1) << c.escrito;
        EXPECT_NE(p.dp.d.registros.back().texto.find(c.mensaje + comoLaRejilla), std::string::npos)
            << p.dp.d.registros.back().texto;
    }
}

// Every bound is taken at its own value, as typed (0,01 m² of floor or face,
// 0,01 m of height, a window's U of 5,82), and a value just beyond it is
// refused naming the bound with the regional comma.
TEST(Envolvente, CadaCotaSeAdmiteEnSuPropioValor) {
    Pagina p("env_cotas_propias", ',');
    struct Caso {
        const char* area;
        const char* altura;
        const char* cara;  // face 1's area
        const char* uVentana;
        const char* mensaje;  // "" when the dwelling is stored
    };
    const Caso kCasos[] = {
        // 0,01 m² of floor on a first face 1 cm long: 1 m deep.
        {"0,01", "0,01", "0,03", "5,82", ""},
        {"0,01", "2,6", "0,01", "3", ""},
        {"0,0099", "2,6", "0,03", "3", "La superficie del espacio no puede ser menor que 0,01 m²"},
        {"0,01", "0,0099", "0,03", "3", "La altura del espacio no puede ser menor que 0,01 m"},
        {"0,01", "2,6", "0,0099", "3", "Elemento 1 (Norte): La superficie del elemento no puede ser menor que 0,01 m²"},
        {"50", "2,6", "12", "5,821", "Elemento 1 (Norte): El U de la ventana no puede ser mayor que 5,82"},
    };
    for (const Caso& c : kCasos) {
        p.Valida();
        p.g().edArea->setText(c.area);
        p.g().edAltPlanta->setText(c.altura);
        p.Celda(2, 1, c.cara);
        p.Celda(5, 1, c.uVentana);
        TModSupOr e(p.g().NumeroCaras());
        const size_t antes = p.dp.d.registros.size();
        const std::string en = std::string(c.area) + " / " + c.altura + " / " + c.cara + " / " + c.uVentana;
        EXPECT_EQ(p.g().AlmacenarEspacio(e), std::string(c.mensaje).empty()) << en;
        if (std::string(c.mensaje).empty()) {
            EXPECT_EQ(p.dp.d.registros.size(), antes) << en;
            continue;
        }
        ASSERT_EQ(p.dp.d.registros.size(), antes + 1) << en;
        const std::string dicho = Utf8DesdeCp1252(p.dp.d.registros.back().texto);
        EXPECT_EQ(dicho.rfind(c.mensaje, 0), 0u) << en << ": " << dicho;
    }
}

// A value beyond a bound by less than the grid's two decimals (a face of
// 0,009 m², a wall U of 0,045, a window U of 5,824), typed or shown from a
// stored space, is shown whole and refused naming the bound; the bound typed
// as the message writes it is then taken, and shown as stored.
TEST(Envolvente, UnValorRechazadoSeMuestraEnteroYSuCotaSeAdmite) {
    Pagina p("env_rechazo_y_cota", ',');
    auto& g = p.g();
    auto teclearCelda = [&](int fila, const char* texto) { p.TeclearCelda(fila, texto); };
    auto teclearArea = [&](const char* texto) {
        g.edArea->setText(texto);
        emit g.edArea->textEdited(g.edArea->text());
        emit g.edArea->editingFinished();
    };
    struct Caso {
        int fila;  // 0: the floor area field
        float valor;
        const char* mostrado;
        const char* mensaje;
        const char* cota;
        float guardado;
    };
    const Caso kCasos[] = {
        {0, 0.009f, "0,009", "La superficie del espacio no puede ser menor que 0,01 m²", "0,01", 0.01f},
        {2, 0.009f, "0,009", "Elemento 1 (Norte): La superficie del elemento no puede ser menor que 0,01 m²", "0,01",
         0.01f},
        {4, 0.045f, "0,045", "Elemento 1 (Norte): El U del muro debe ser mayor o igual que 0,05", "0,05", 0.05f},
        {5, 5.824f, "5,824", "Elemento 1 (Norte): El U de la ventana no puede ser mayor que 5,82", "5,82", 5.82f},
    };
    auto guardado = [](const TModSupOr& e, int fila) {
        switch (fila) {
            case 0: return e.superficie;
            case 2: return e.longitud[0];
            case 4: return e.UMuro[0];
            default: return e.UVentana[0];
        }
    };
    for (const bool tecleado : {true, false}) {
        for (const Caso& c : kCasos) {
            if (c.fila == 0 && !tecleado) continue;  // a field is shown stored by its space, below
            const std::string en = std::string(c.mostrado) + (tecleado ? ", typed" : ", stored");
            p.Valida();
            g.edArea->setText("1");  // a plan that a face of 0,01 m² still lays out
            if (c.fila == 0) {
                teclearCelda(2, "0,03");  // a face 1 cm long, for 0,01 m² of floor 1 m deep
                teclearArea(c.mostrado);
                EXPECT_EQ(C(g.edArea->text()), c.mostrado) << en;
            } else {
                if (tecleado) teclearCelda(c.fila, c.mostrado);
                else g.MostrarValor(c.fila, 1, c.valor);
                EXPECT_EQ(C(g.Celda(c.fila, 1)), c.mostrado) << en;
            }
            TModSupOr e(g.NumeroCaras());
            const size_t antes = p.dp.d.registros.size();
            EXPECT_FALSE(g.AlmacenarEspacio(e)) << en;
            ASSERT_EQ(p.dp.d.registros.size(), antes + 1) << en;
            EXPECT_EQ(Utf8DesdeCp1252(p.dp.d.registros.back().texto).rfind(c.mensaje, 0), 0u)
                << en << ": " << Utf8DesdeCp1252(p.dp.d.registros.back().texto);
            // The bound as the message writes it.
            if (c.fila == 0) teclearArea(c.cota);
            else teclearCelda(c.fila, c.cota);
            ASSERT_TRUE(g.AlmacenarEspacio(e)) << en << ": " << Utf8DesdeCp1252(p.dp.d.registros.back().texto);
            EXPECT_EQ(guardado(e, c.fila), c.guardado) << en;
            EXPECT_EQ(C(c.fila == 0 ? g.edArea->text() : g.Celda(c.fila, 1)), c.cota) << en;
        }
    }
    // A stored space with a face of 0,009 m², as a case file may hold it,
    // shown: the value is kept while nobody changes it, "Aceptar" refuses
    // it, and 0,01 typed is taken.
    p.Valida();
    g.edArea->setText("1");
    TModSupOr e(g.NumeroCaras());
    ASSERT_TRUE(g.AlmacenarEspacio(e));
    e.NOMBRE_REF = "Espacio_001";
    e.longitud[0] = 0.009f;
    g.espacios->push_back(e);
    g.ComboBox1->addItem("Espacio_001");
    g.ComboBox1->setCurrentIndex(0);
    g.ComboBox1Select();
    EXPECT_EQ(C(g.Celda(2, 1)), "0,009");
    EXPECT_FALSE(g.EspacioMostradoDifiere());
    g.PageControl1->setCurrentIndex(1);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, kEsperaMs));
    EXPECT_TRUE(g.grab().save(QString::fromStdString(Capturas() + "envolvente_valor_bajo_su_cota.png")));
    g.Button3Click();
    EXPECT_EQ(Utf8DesdeCp1252(p.dp.d.registros.back().texto),
              "Elemento 1 (Norte): La superficie del elemento no puede ser menor que 0,01 m²");
    EXPECT_EQ(g.espacios->front().longitud[0], 0.009f);
    teclearCelda(2, "0,01");
    g.Button3Click();
    EXPECT_EQ(g.espacios->front().longitud[0], 0.01f);
    g.hide();
}

// Numbers the plan's message and the shades form write, as the grid writes
// its numbers (two decimals or more, the regional separator), under either
// separator: never in an exponent or cut to six digits. What is stored
// stays the value typed or loaded, which the text shows whole: the shades form
// reopened after "Aceptar" shows what it first showed, and the space
// stores each value as it was.
TEST(Envolvente, LosNumerosSeEscribenComoLaRejilla) {
    for (const char separador : {',', '.'}) {
        // A text whose decimal separator is ',' (a comma before a digit),
        // in the page's separator.
        auto en = [separador](std::string t) {
            for (size_t i = 0; i + 1 < t.size(); ++i)
                if (t[i] == ',' && std::isdigit(static_cast<unsigned char>(t[i + 1]))) t[i] = separador;
            return t;
        };
        Pagina p(std::string("env_numeros_") + (separador == ',' ? "coma" : "punto"), separador);
        auto& g = p.g();
        // The plan: the floor area over face 1's length (its area over the
        // decks' 3 m), deeper than 10 km. The fields keep the texts typed.
        const struct {
            const char* superficie;
            const char* cara;
            const char* mensaje;
        } kPlantas[] = {
            {"1e6", "12",
             "Con una superficie del espacio de 1000000,00 m² sobre el elemento 1, de 12,00 m² (4,00 m de largo"},
            {"123456,78", "16,9",
             "Con una superficie del espacio de 123456,78 m² sobre el elemento 1, de 16,90 m² (5,63 m de largo"},
        };
        for (const auto& c : kPlantas) {
            p.Valida();
            g.edArea->setText(Q(en(c.superficie)));
            p.Celda(2, 1, en(c.cara));
            TModSupOr e(g.NumeroCaras());
            const size_t antes = p.dp.d.registros.size();
            EXPECT_FALSE(g.AlmacenarEspacio(e)) << c.superficie;
            ASSERT_EQ(p.dp.d.registros.size(), antes + 1) << c.superficie;
            EXPECT_EQ(Utf8DesdeCp1252(p.dp.d.registros.back().texto).rfind(en(c.mensaje), 0), 0u)
                << Utf8DesdeCp1252(p.dp.d.registros.back().texto);
            EXPECT_EQ(C(g.edArea->text()), en(c.superficie));
            EXPECT_EQ(C(g.Celda(2, 1)), en(c.cara));
        }

        // The shades form: each value loaded into its cell as a stored
        // space is, then typed; "Aceptar", and the form opened again.
        p.Valida();
        TfrmSombras& s = *g.frmSombras;
        const struct {
            int edit;
            const char* escrito;
            float valor;
            const char* mostrado;
        } kSombras[] = {
            {1, "0,8", 0.8f, "0,80"},              // H1
            {5, "12", 12.0f, "12,00"},             // L1
            {6, "2e7", 2e7f, "20000000,00"},       // L2, the farthest an obstacle stands
            {2, "5,63333", 5.63333f, "5,63333"},   // H2, every decimal shown
            {7, "123456,78", 123456.78f, "123456,78"},  // L3
            {8, "1e6", 1e6f, "1000000,00"},        // L4
        };
        constexpr int kFila[9] = {0, 16, 18, 20, 22, 15, 17, 19, 21};
        auto abrir = [&] {
            s.Tag = 1;
            s.Cargar();
        };
        auto mostrados = [&](const char* cuando) {
            for (const auto& c : kSombras) {
                EXPECT_EQ(C(s.LabeledEdit[c.edit]->text()), en(c.mostrado)) << cuando << ": " << c.escrito;
                EXPECT_EQ(C(g.Celda(kFila[c.edit], 1)), en(c.mostrado)) << cuando << ": " << c.escrito;
            }
        };
        auto guardados = [&](const char* cuando) {
            TModSupOr e(g.NumeroCaras());
            ASSERT_TRUE(g.AlmacenarEspacio(e)) << cuando << ": " << (p.dp.d.registros.empty() ? "" : Utf8DesdeCp1252(p.dp.d.registros.back().texto));
            const std::vector<float>* campo[9] = {nullptr,  &e.ObsH1, &e.ObsH2, &e.ObsH3, &e.ObsH4,
                                                  &e.ObsL1, &e.ObsL2, &e.ObsL3, &e.ObsL4};
            for (const auto& c : kSombras) EXPECT_EQ((*campo[c.edit])[0], c.valor) << cuando << ": " << c.escrito;
        };
        for (const auto& c : kSombras) g.MostrarValor(kFila[c.edit], 1, c.valor);
        abrir();
        mostrados("loaded");
        s.Button1Click();
        abrir();
        mostrados("accepted unchanged, reopened");
        guardados("accepted unchanged");

        for (int f = 12; f <= 22; ++f) p.Celda(f, 1, "0");
        abrir();
        for (const auto& c : kSombras) s.LabeledEdit[c.edit]->setText(Q(en(c.escrito)));
        s.Button1Click();
        EXPECT_EQ(s.Tag, -1);
        abrir();
        mostrados("typed, reopened");
        guardados("typed");
        s.Button1Click();
        abrir();
        mostrados("typed, accepted twice");
        guardados("typed, accepted twice");
    }
}

// A U above what a face's layer set reaches is said where it is typed: the
// cell turns red with the bound in its hint, and the line under the grid
// names the face and the highest U its construction reaches, in the grid's
// numbers; a stored case holding one opens with it kept and told, shows it
// so, and "Aceptar" refuses it at its cell until it is mended.
TEST(Envolvente, UQueSuConstruccionNoAlcanzaSeDiceDondeSeEscribe) {
    Pagina p("env_u_alcanzable", ',');
    auto& g = p.g();
    auto& d = p.dp.d;
    std::string t = prueba::LeerArchivo(prueba::RutaEjemplo());
    const std::string desde = "UMuro = ( 0.850000  , 0.850000  , 0.500000  , 0.500000  )";
    ASSERT_NE(t.find(desde), std::string::npos);
    t.replace(t.find(desde), desde.size(), "UMuro = ( 3.000000  , 0.850000  , 0.500000  , 0.500000  )");
    const std::string caso = p.raiz + "Casos/U_ALTA.KVT";
    prueba::EscribirArchivo(caso, t);
    ASSERT_TRUE(g.AbrirCaso(caso));
    ASSERT_FALSE(d.registros.empty());
    EXPECT_EQ(d.registros.back().titulo, "Advertencia");
    const std::string muro = "El U del muro no puede ser mayor que 1,57: la fachada calculada no llega a más ni con "
                             "el menor aislante que se calcula (1 mm)";
    EXPECT_NE(Utf8DesdeCp1252(d.registros.back().texto).find("espacio \"Espacio_001\", campo UMuro, cara 1: " + muro),
              std::string::npos)
        << Utf8DesdeCp1252(d.registros.back().texto);
    g.show();
    g.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(Esperar([&] { return g.lblUAlcanzable->isVisible(); },
                        [&] { return "the line under the grid, which says: " + g.lblUAlcanzable->text().toStdString(); }));
    EXPECT_EQ(g.Celda(4, 1), "3,00");  // kept as stored
    EXPECT_EQ(g.lblUAlcanzable->text().toStdString(), "Elemento 1 (Norte): " + muro);
    EXPECT_EQ(g.asgSupOr->item(4, 1)->toolTip().toStdString(), muro);
    EXPECT_EQ(g.asgSupOr->item(4, 1)->foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(g.asgSupOr->item(4, 2)->toolTip(), "");
    EXPECT_EQ(g.asgSupOr->item(4, 2)->foreground().color(), QColor(Qt::black));
    EXPECT_FALSE(g.EspacioMostradoDifiere());
    EXPECT_TRUE(g.grab().save(QString::fromStdString(Capturas() + "envolvente_u_inalcanzable.png")));

    // "Aceptar" refuses it and leaves the user at its cell.
    g.asgSupOr->setCurrentCell(2, 3);
    g.Button3Click();
    EXPECT_EQ(Utf8DesdeCp1252(d.registros.back().texto), "Elemento 1 (Norte): " + muro);
    EXPECT_EQ(g.asgSupOr->currentRow(), 4);
    EXPECT_EQ(g.asgSupOr->currentColumn(), 1);
    EXPECT_FLOAT_EQ((*g.espacios)[0].UMuro[0], 3.0f);

    // Typed through the grid's editor: each value is judged as it is typed.
    QAbstractItemDelegate* delegado = g.asgSupOr->itemDelegate();
    auto escribir = [&](int fila, int col, const char* texto) {
        const QModelIndex i = g.asgSupOr->model()->index(fila, col);
        QWidget* editor = delegado->createEditor(g.asgSupOr->viewport(), QStyleOptionViewItem(), i);
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        qobject_cast<QLineEdit*>(editor)->setText(texto);
        delegado->setModelData(editor, g.asgSupOr->model(), i);
        delete editor;
    };
    escribir(4, 1, "1.2");
    EXPECT_FALSE(g.lblUAlcanzable->isVisible());
    EXPECT_EQ(g.asgSupOr->item(4, 1)->toolTip(), "");
    // The roof over a floor on the ground: the roof's own bound (2,70).
    escribir(4, 3, "2,8");
    EXPECT_TRUE(g.lblUAlcanzable->isVisible());
    EXPECT_EQ(g.lblUAlcanzable->text().toStdString(),
              "Elemento 3 (Cubierta): El U de la cubierta no puede ser mayor que 2,70: la cubierta calculada no llega "
              "a más ni con el menor aislante que se calcula (1 mm)");
    escribir(4, 3, "0,5");
    EXPECT_FALSE(g.lblUAlcanzable->isVisible());
    g.Button3Click();
    EXPECT_EQ(Utf8DesdeCp1252(d.registros.back().texto),
              "Se ha modificado con éxito el espacio que se muestra en el formulario");
    EXPECT_FLOAT_EQ((*g.espacios)[0].UMuro[0], 1.2f);
    g.hide();
}

// What the page cannot show is written back as stored: a space on the ground
// with no roof face (its floor takes uCub, kept at 0,30 and at 3,50 beyond
// what the floor reaches), and one whose roof and floor are flags a case
// file stored without their faces. "Aceptar" unchanged writes the space as
// it was and is no change; the line under the grid names that U and where
// it is mended. A change typed is counted, and keeps it too.
TEST(Envolvente, AceptarConservaLoQueLaPaginaNoMuestra) {
    struct Caso {
        const char* nombre;
        const char* orientacion;
        const char* esCubierta;
        const char* uCub;
        const char* dice;  // the line on uCub
        const char* limite;  // the red line, when beyond its bound
    };
    const Caso kCasos[] = {
        {"SUELO", "( \"Norte\"  , \"Este\"  , \"Oeste\"  , \"Suelo\"  )", "0", "0.300000",
         "El suelo sobre el terreno se calcula con el U 0,30", ""},
        {"SUELO_ALTO", "( \"Norte\"  , \"Este\"  , \"Oeste\"  , \"Suelo\"  )", "0", "3.500000",
         "El suelo sobre el terreno se calcula con el U 3,50",
         "uCub: El U de la cubierta no puede ser mayor que 2,98: el suelo sobre el terreno, que toma el U de la "
         "cubierta, no llega a más ni con el menor aislante que se calcula (1 mm)"},
        {"BANDERAS", "( \"Norte\"  , \"Este\"  , \"Oeste\"  , \"Sur\"  )", "1", "0.300000",
         "La cubierta y el suelo sobre el terreno se calculan con el U 0,30", ""},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        Pagina p(std::string("env_no_se_muestra_") + c.nombre, ',');
        auto& g = p.g();
        std::string t = prueba::LeerArchivo(prueba::RutaEjemplo());
        const size_t inicio = t.find("\"Espacio_001\" = MODULO");
        auto poner = [&](const std::string& clave, const std::string& valor) {
            const size_t a = t.find("\n    " + clave + " = ", inicio) + 1;
            const size_t fin = t.find("\r\n", a);
            t.replace(a, fin - a, "    " + clave + " = " + valor);
        };
        poner("orientacion", c.orientacion);
        poner("esCubierta", c.esCubierta);
        poner("porLuc", "12.000000");
        poner("uCub", c.uCub);
        poner("uLuc", "2.100000");
        poner("gLuc", "0.600000");
        const std::string caso = p.raiz + "Casos/" + c.nombre + ".KVT";
        prueba::EscribirArchivo(caso, t);
        ASSERT_TRUE(g.AbrirCaso(caso));
        std::string antes;
        g.espacios->front().Escribir(antes);
        ASSERT_NE(antes.find("    uCub = " + std::string(c.uCub)), std::string::npos) << antes;
        g.show();
        g.PageControl1->setCurrentIndex(1);
        ASSERT_TRUE(Esperar([&] { return g.lblUDelArchivo->isVisible(); },
                            [&] { return "the line on the roof's U kept from the case file"; }));
        EXPECT_EQ(g.lblUDelArchivo->text().toStdString(),
                  std::string(c.dice) +
                      " de la cubierta que guarda el archivo del caso (uCub), que esta página no muestra: se cambia en "
                      "ese archivo.");
        EXPECT_EQ(g.lblUAlcanzable->isVisible(), *c.limite != '\0');
        EXPECT_EQ(g.lblUAlcanzable->isVisible() ? g.lblUAlcanzable->text().toStdString() : "", c.limite);
        EXPECT_TRUE(g.grab().save(QString::fromStdString(Capturas() + "envolvente_u_del_archivo_" + c.nombre + ".png")));
        VP().Guardado();
        g.Button3Click();
        EXPECT_EQ(Utf8DesdeCp1252(p.dp.d.registros.back().texto),
                  "Se ha modificado con éxito el espacio que se muestra en el formulario");
        std::string despues;
        g.espacios->front().Escribir(despues);
        EXPECT_EQ(despues, antes);
        EXPECT_FALSE(VP().SinGuardar());

        p.Celda(4, 1, "0,81");
        g.Button3Click();
        EXPECT_TRUE(VP().SinGuardar());
        const TModSupOr& e = g.espacios->front();
        EXPECT_FLOAT_EQ(e.UMuro[0], 0.81f);
        EXPECT_EQ(FormatoF(e.uCub), c.uCub);
        EXPECT_FLOAT_EQ(e.uLuc, 2.1f);
        EXPECT_EQ(e.esCubierta, *c.esCubierta == '1');
        EXPECT_TRUE(e.esBaja);
        g.hide();
    }
}
