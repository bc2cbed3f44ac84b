// What the forms refuse before it reaches the case file: a character that
// Windows-1252 lacks (it would be lost on saving), and a number too large for
// the stored value (it would reach the decks as "inf"); and the spelling of
// what the windows show.
#include <QAbstractAxis>
#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include <filesystem>

#include "../ApoyoEditor.h"
#include "FormDefGeom.h"
#include "FormResultados.h"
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
    }
    // Accented Spanish is what Windows-1252 holds: it is stored as such.
    valida();
    TModSupOr e(1);
    EXPECT_TRUE(g.AlmacenarEspacio(e));
    EXPECT_EQ(e.DESCRIPCION, prueba::W("Planta baja, Zudáñez"));

    // The general-data page keeps the technician's name back in the same way.
    p.dp.d.registros.clear();
    g.edNombreApellidosTec->setText(QString::fromUtf8("Ana P\xC3\xA9rez \xE2\x9C\x93"));
    EXPECT_TRUE(g.AlmacenarDatosGenerales());  // something blocks leaving the page
    ASSERT_FALSE(p.dp.d.registros.empty());
    EXPECT_NE(p.dp.d.registros[0].texto.find("U+2713"), std::string::npos) << p.dp.d.registros[0].texto;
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
    const char* sinAcento[] = {"Movil", "movil", "Algun", "Numero", "numero", "Calculo", "calculo", "climatica",
                               "Climatica", "CLim", "Obstaculos", "obstaculos", "Orientacion", "Definicion",
                               "construccion", "Direccion", "Telefono", "Tecnico", "tecnico", "electronico",
                               "Electronico", "Calefaccion", "calefaccion", "Refrigeracion", "refrigeracion",
                               "Informacion", "Confirmacion", "resutlado", "Cellular", "DemandaCalef"};
    for (const char* p : sinAcento)
        EXPECT_FALSE(todo.contains(QRegularExpression(QString("\\b") + p + "\\b"))) << p;
    // Some of those that were not.
    for (const char* t : {"Factor Solar con Elemento de Sombra Móvil [-]", "Teléfono/Celular",
                          "Obstáculos propios y remotos:", "Demanda de calefacción, kWh/m2",
                          "Demanda de refrigeración, kWh/m2", "Ayuda Zonificación Climática"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}
