// What the forms refuse before it reaches the case file: a character that
// Windows-1252 lacks (it would be lost on saving), and a number too large for
// the stored value (it would reach the decks as "inf"); and the spelling of
// what the windows show.
#include <QAbstractAxis>
#include <QApplication>
#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../ApoyoEditor.h"
#include "../CasoEjemplo.h"
#include "DatosGenerales.h"
#include "FormDefGeom.h"
#include "FormResultados.h"
#include "Ortografia.h"
#include "Servicios.h"
#include "Sesion.h"
#include "VentanaPrueba.h"

using namespace planvik;

TEST(TextosDeFormulario, CaracteresFueraDeWindows1252YNumerosDesbordados) {
    EditorPrueba p("ui_textos");
    TfrmDefGeom& g = *p.vp->frmDefGeom;
    g.espacios.emplace();
    auto valida = [&] {
        g.Edit1->setText("Sala");
        g.Edit2->setText(QString::fromUtf8("Planta baja, Zudáñez"));
        g.edVentil->setText("1");
        g.edMultiplicador->setText("1");
        g.edArea->setText("50");
        g.edAltPlanta->setText("2.6");
        const std::pair<int, const char*> filas[] = {{1, "Norte"}, {2, "12"},  {3, "20"},
                                                     {4, "0.80"},  {5, "3.50"}, {6, "0.70"}, {7, "0.70"}};
        for (const auto& [f, t] : filas) g.PonerCelda(f, 1, t);
    };
    struct Caso {
        QLineEdit* TfrmDefGeom::*campo;
        const char* texto;  // UTF-8
        const char* mensaje;
    } casos[] = {
        {&TfrmDefGeom::Edit1, "Sala \xE2\x9C\x93", "U+2713"},
        {&TfrmDefGeom::Edit2, "Planta \xE4\xB8\xAD", "U+4E2D"},
        {&TfrmDefGeom::edArea, "1e39", "La superficie del espacio no es un n\xFAmero correcto"},
        {&TfrmDefGeom::edAltPlanta, "1e39", "La altura del espacio no es un n\xFAmero correcto"},
    };
    for (const auto& c : casos) {
        valida();
        (g.*c.campo)->setText(QString::fromUtf8(c.texto));
        TModSupOr e(1);
        p.dp.d.registros.clear();
        EXPECT_FALSE(g.AlmacenarEspacio(e)) << c.texto;
        ASSERT_EQ(p.dp.d.registros.size(), 1u) << c.texto;
        EXPECT_NE(p.dp.d.registros[0].texto.find(c.mensaje), std::string::npos) << p.dp.d.registros[0].texto;
        EXPECT_EQ(p.dp.d.registros[0].icono, Icono::Advertencia) << c.texto;
    }
    // Accented Spanish is what Windows-1252 holds: it is stored as such.
    valida();
    TModSupOr e(1);
    EXPECT_TRUE(g.AlmacenarEspacio(e));
    EXPECT_EQ(e.DESCRIPCION, prueba::W("Planta baja, Zudáñez"));

    // The general-data page keeps the technician's name back in the same
    // way, with the same icon.
    p.dp.d.registros.clear();
    g.edNombreApellidosTec->setText(QString::fromUtf8("Ana P\xC3\xA9rez \xE2\x9C\x93"));
    EXPECT_TRUE(g.AlmacenarDatosGenerales());  // something blocks leaving the page
    ASSERT_FALSE(p.dp.d.registros.empty());
    EXPECT_NE(p.dp.d.registros[0].texto.find("U+2713"), std::string::npos) << p.dp.d.registros[0].texto;
    EXPECT_EQ(p.dp.d.registros[0].icono, Icono::Advertencia);
}

// Text that the case file (Windows-1252) cannot hold, typed into the
// general-data page: leaving the page or closing the form tells it, naming
// the field and every such character with its place; the text stays in its
// field, in view, the first such character selected, and nothing reaches
// the general data. Mended, the text goes to the file and comes back from
// it as typed, its blanks included.
TEST(TextosDeFormulario, LoQueElArchivoNoGuardaSeDiceYNoSePierde) {
    EditorPrueba p("ui_textos_1252");
    TfrmDefGeom& g = *p.vp->frmDefGeom;
    auto& d = p.dp.d;
    d.archivos = {p.raiz + "Casos/textos.kvt"};
    ASSERT_TRUE(g.NuevoCaso());
    g.ComboBox3->setCurrentIndex(g.ComboBox3->findText("MONTEVIDEO"));
    g.ComboBox3Change();
    g.PageControl1->setCurrentIndex(1);  // the envelope page in view, as before "Cerrar"
    const QString tecleado = QString::fromUtf8("Calle K\u0151r\u00F6s \u2192 8 \U0001F600");
    g.edDireccion->setText(tecleado);
    d.registros.clear();
    EXPECT_TRUE(g.AlmacenarDatosGenerales());
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(Utf8DesdeCp1252(d.registros[0].texto),
              "El campo \"Direcci\u00F3n del edificio\" contiene 3 caracteres que el archivo del caso (Windows-1252) "
              "no puede guardar: U+0151 en la posici\u00F3n 8, U+2192 en la posici\u00F3n 13 y U+1F600 en la "
              "posici\u00F3n 17. C\u00E1mbielos o qu\u00EDtelos.");
    EXPECT_EQ(g.edDireccion->text(), tecleado);
    EXPECT_EQ(g.PageControl1->currentIndex(), 0);
    EXPECT_EQ(g.PageControl2->currentIndex(), 0);
    EXPECT_EQ(g.edDireccion->selectedText(), QString::fromUtf8("\u0151"));
    EXPECT_EQ(DatosGenerales::Instancia()->direccion, "-");
    // One character is named in the singular; many are cut after six.
    g.edNombreApellidosTec->setText(QString::fromUtf8("Ana \u2713"));
    g.edDireccion->setText("Calle 8");
    d.registros.clear();
    EXPECT_TRUE(g.AlmacenarDatosGenerales());
    EXPECT_NE(d.registros.at(0).texto.find("contiene un car\xE1" "cter que el archivo del caso (Windows-1252) no "
                                          "puede guardar: U+2713 en la posici\xF3n 5. C\xE1mbielo o qu\xEDtelo."),
              std::string::npos)
        << d.registros[0].texto;
    EXPECT_EQ(g.edNombreApellidosTec->selectedText(), QString::fromUtf8("\u2713"));
    g.edNombreApellidosTec->setText(QString::fromUtf8("\u4E2D\u4E2D\u4E2D\u4E2D\u4E2D\u4E2D\u4E2D\u4E2D"));
    d.registros.clear();
    EXPECT_TRUE(g.AlmacenarDatosGenerales());
    EXPECT_NE(d.registros.at(0).texto.find("8 caracteres"), std::string::npos);
    EXPECT_NE(d.registros.at(0).texto.find("U+4E2D en la posici\xF3n 6 y 2 m\xE1s."), std::string::npos)
        << d.registros[0].texto;

    // Mended: saved, and opened again as it was typed.
    const QString mendado = QString::fromUtf8("Calle  K\u00F6r\u00F6s  8 \u2013 \u20AC");
    g.edDireccion->setText(mendado);
    g.edNombreApellidosTec->setText(QString::fromUtf8("  Ana  P\u00E9rez"));
    EXPECT_FALSE(g.AlmacenarDatosGenerales());
    g.espacios->push_back(prueba::EspaciosEjemplo()[0]);
    d.respuestas = {true};
    d.archivos = {p.raiz + "Casos/textos.kvt"};
    p.vp->AdvGlowButton1Click();
    g.edDireccion->clear();
    g.edNombreApellidosTec->clear();
    d.archivos = {p.raiz + "Casos/TEXTOS.KVT"};
    p.vp->AdvGlowButton6Click();
    EXPECT_EQ(g.edDireccion->text(), mendado);
    EXPECT_EQ(g.edNombreApellidosTec->text(), QString::fromUtf8("  Ana  P\u00E9rez"));
}

// Every way out of the general-data page (a tab of its own, a tab of the
// form, "Cerrar", Escape) refuses a text the case file cannot hold alike:
// one message, naming the field by whose it is (two fields are labelled
// "Dirección"), the page and the form stay, the text as typed. Mended, the
// form's tab leaves the page.
TEST(TextosDeFormulario, CadaSalidaDeLaPaginaRechazaElTextoQueNoSeGuarda) {
    EditorPrueba p("ui_textos_salidas");
    TfrmDefGeom& g = *p.vp->frmDefGeom;
    auto& d = p.dp.d;
    d.archivos = {p.raiz + "Casos/salidas.kvt"};
    ASSERT_TRUE(g.NuevoCaso());
    g.ComboBox3->setCurrentIndex(g.ComboBox3->findText("MONTEVIDEO"));
    g.ComboBox3Change();
    g.espacios->push_back(prueba::EspaciosEjemplo()[0]);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, 10000));
    QTabBar* delFormulario = g.PageControl1->tabBar();
    QTabBar* deLaPagina = g.PageControl2->tabBar();
    const std::pair<const char*, std::function<void()>> salidas[] = {
        {"clic en la envolvente",
         [&] { QTest::mouseClick(delFormulario, Qt::LeftButton, {}, delFormulario->tabRect(1).center()); }},
        {"flecha en las pesta\u00F1as del formulario",
         [&] {
             delFormulario->setFocus();
             QTest::keyClick(delFormulario, Qt::Key_Right);
         }},
        {"clic en Im\u00E1genes",
         [&] { QTest::mouseClick(deLaPagina, Qt::LeftButton, {}, deLaPagina->tabRect(1).center()); }},
        {"Cerrar", [&] { g.btnAceptar->click(); }},
        {"Escape", [&] { QTest::keyClick(g.edPadron, Qt::Key_Escape); }},
    };
    const std::pair<QLineEdit*, std::string> campos[] = {{g.edDireccion, "Direcci\u00F3n del edificio"},
                                                         {g.edDireccionTec, "Direcci\u00F3n del t\u00E9" "cnico"}};
    const QString tecleado = QString::fromUtf8("Calle \u2192 8");
    for (const auto& [campo, nombre] : campos) {
        for (const auto& [salida, hacer] : salidas) {
            campo->setText(tecleado);
            d.registros.clear();
            hacer();
            QApplication::processEvents();
            ASSERT_EQ(d.registros.size(), 1u) << salida << ", " << nombre;
            EXPECT_EQ(Utf8DesdeCp1252(d.registros[0].texto),
                      "El campo \"" + nombre + "\" contiene un car\u00E1" "cter que el archivo del caso "
                      "(Windows-1252) no puede guardar: U+2192 en la posici\u00F3n 7. C\u00E1mbielo o qu\u00EDtelo.")
                << salida;
            EXPECT_TRUE(g.isVisible()) << salida;
            EXPECT_EQ(g.PageControl1->currentIndex(), 0) << salida;
            EXPECT_EQ(g.PageControl2->currentIndex(), 0) << salida;
            EXPECT_EQ(campo->text(), tecleado) << salida;
        }
        campo->setText("Calle 8");
    }
    d.registros.clear();
    QTest::mouseClick(delFormulario, Qt::LeftButton, {}, delFormulario->tabRect(1).center());
    EXPECT_EQ(g.PageControl1->currentIndex(), 1);
    EXPECT_TRUE(d.registros.empty()) << d.registros[0].texto;
    g.hide();
}

// What the user reads in every window of the editor (titles, captions,
// labels, hints, tabs, grid titles, list entries, chart axes) is spelt with
// its accents: none of these words appears without them.
TEST(TextosDeFormulario, OrtografiaDeLoQueSeLee) {
    EditorPrueba p("ui_ortografia");
    // The results window charts (and so names its axes) only the results of
    // its case: give it a pair.
    VP().nombreCaso = "ORTOGRAFIA";
    const std::string caso = VP().CarpetaCaso();
    std::filesystem::create_directories(caso);
    const std::string meses = "1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1";
    for (const char* nombre : {"ORTOGRAFIA.res", "ORTOGRAFIA_IM.res"})
        prueba::EscribirArchivo(caso + nombre, "RESULTADOS A NIVEL EDIFICIO\nt\n-12, 3\nt\n" + meses + "\nt\n" +
                                                   meses + "\n");
    VP().Calculado(VP().cambios);
    TfrmRES resultados(p.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", nullptr});
    ASSERT_TRUE(p.dp.d.registros.empty()) << p.dp.d.registros[0].texto;
    QStringList textos;
    auto recoger = [&](QWidget* raiz) {
        QList<QWidget*> ws = raiz->findChildren<QWidget*>();
        ws.prepend(raiz);
        for (QWidget* w : ws) {
            textos << w->windowTitle() << w->toolTip();
            if (auto* l = qobject_cast<QLabel*>(w)) textos << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) textos << b->text();
            if (auto* g = qobject_cast<QGroupBox*>(w)) textos << g->title();
            if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i) textos << t->tabText(i);
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i) textos << c->itemText(i);
            if (auto* t = qobject_cast<QTableWidget*>(w))
                for (int f = 0; f < t->rowCount(); ++f)
                    if (QTableWidgetItem* it = t->item(f, 0)) textos << it->text();
            if (auto* v = qobject_cast<QChartView*>(w))
                for (QAbstractAxis* a : v->chart()->axes()) textos << a->titleText();
            if (auto* fl = qobject_cast<QFormLayout*>(w->layout()))
                for (int i = 0; i < fl->rowCount(); ++i)
                    if (QLayoutItem* it = fl->itemAt(i, QFormLayout::LabelRole))
                        if (auto* l = qobject_cast<QLabel*>(it->widget())) textos << l->text();
        }
    };
    recoger(p.vp.get());
    recoger(&resultados);
    const QString todo = textos.join("\n");
    // The words without their accent, judged as in the program's literals.
    EXPECT_EQ(ortografia::PalabrasSinAcento(todo.toStdString()), std::vector<std::string>());
    // No word miswritten in ways the accent check cannot see: a capital
    // inside a word ("CLim"), letters swapped ("resutlado"), an English
    // spelling ("Cellular" for "Celular"), a code name shown as a label
    // ("DemandaCalef" for a chart's axis title).
    for (const char* p : {"CLim", "resutlado", "Cellular", "DemandaCalef"})
        EXPECT_FALSE(todo.contains(QRegularExpression(QString("\\b") + p + "\\b"))) << p;
    // The labels that hold those words, and a few more, are there spelt
    // right: the checks above did not pass because a label went missing.
    for (const char* t : {"Factor Solar con Elemento de Sombra Móvil [-]", "Teléfono/Celular",
                          "Obstáculos propios y remotos:", "Demanda de calefacción, kWh/m2",
                          "Demanda de refrigeración, kWh/m2", "Ayuda Zonificación Climática"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}
