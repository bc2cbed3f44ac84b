// What the forms refuse before it reaches the case file: a character that
// Windows-1252 lacks (it would be lost on saving), and a number too large for
// the stored value (it would reach the decks as "inf").
#include <QLineEdit>

#include "../ApoyoEditor.h"
#include "FormDefGeom.h"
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
