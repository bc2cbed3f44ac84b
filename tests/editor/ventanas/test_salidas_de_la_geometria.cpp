// The geometry form never holds the user without a way out: whatever page
// it opens on, the general page can be reached; "Cerrar", Escape and the
// close box, refused for a missing space or climate zone, bring the user to
// the field they ask for; once it is given the form closes and the case is
// saved.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../ApoyoEditor.h"
#include "../CasoEjemplo.h"
#include "DatosGenerales.h"
#include "DialogosQt.h"
#include "FormDefGeom.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"
#include "VentanaPrueba.h"

using namespace planvik;
using prueba::W;
namespace fs = std::filesystem;

namespace {

void ClicEnPestana(QTabWidget* paginas, int i) {
    QTabBar* pestanas = paginas->tabBar();
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(i).center());
}

// The choice of a list as the user makes it: the entry, then its handler.
void Elegir(QComboBox* lista, const char* texto) {
    const int i = lista->findText(Q(texto));
    ASSERT_GE(i, 0) << texto;
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// The form's modal ways out, as the user takes them.
std::vector<std::pair<const char*, std::function<void(TfrmDefGeom&)>>> SalidasModales() {
    return {{"Cerrar", [](TfrmDefGeom& f) { f.btnAceptar->click(); }},
            {"Escape", [](TfrmDefGeom& f) { QTest::keyClick(f.Edit2, Qt::Key_Escape); }},
            {"cuadro de cierre", [](TfrmDefGeom& f) { f.close(); }}};
}

// Every modal way out, taken from the form's page `desde`, is refused with
// `texto` alone and shows the form's page `pagina` (and the general data's
// `paginaDatos`, unless it is -1) with the focus on `campo`.
void CadaSalidaLlevaAlCampo(TfrmDefGeom& f, const DialogosGrabados& d, int desde, const std::string& texto,
                            int pagina, int paginaDatos, const QWidget* campo) {
    for (const auto& [salida, hacer] : SalidasModales()) {
        ClicEnPestana(f.PageControl1, desde);
        const size_t antes = d.registros.size();
        hacer(f);
        QApplication::processEvents();
        EXPECT_TRUE(f.isVisible()) << salida;
        ASSERT_EQ(d.registros.size(), antes + 1) << salida;
        EXPECT_EQ(Utf8DesdeCp1252(d.registros.back().texto), Utf8DesdeCp1252(texto)) << salida;
        EXPECT_EQ(f.PageControl1->currentIndex(), pagina) << salida;
        if (paginaDatos >= 0) {
            EXPECT_EQ(f.PageControl2->currentIndex(), paginaDatos) << salida;
        }
        EXPECT_EQ(f.focusWidget(), campo) << salida;
    }
}

// The geometry form opened from the toolbar: `hacer` runs in it, then
// "Cerrar" closes it without a word.
void EnElFormulario(EditorPrueba& e, const std::string& que, const std::function<void(TfrmDefGeom&)>& hacer) {
    auto& d = e.dp.d;
    ContestarAlAbrirse<TfrmDefGeom> al(que, [&](TfrmDefGeom* f) {
        hacer(*f);
        d.registros.clear();
        f->btnAceptar->click();
    });
    e.vp->btnET1Click();
    ASSERT_TRUE(al.abierta()) << que;
    EXPECT_FALSE(e.vp->frmDefGeom->isVisible()) << que;
    EXPECT_TRUE(d.registros.empty()) << que << ": " << Utf8DesdeCp1252(d.registros[0].texto);
}

}  // namespace

// Abrir CASA1, the geometry form on "Imágenes", Cerrar; Nuevo, Sí, NUEVOT;
// the geometry form again. It opens on the general page; every way out
// tells what is missing and shows where it goes: the envelope page for the
// space, the locality for the zone. The space entered and the locality
// chosen, the form closes on the general page and the case is saved.
TEST(SalidasDeLaGeometria, UnCasoNuevoSinZonaNiEspacioSeCompletaYSeGuarda) {
    EditorPrueba e("ui_salidas_nuevo");
    auto& d = e.dp.d;
    TfrmDefGeom& g = *e.vp->frmDefGeom;
    e.vp->show();
    e.vp->Timer1Timer();
    e.vp->Timer1Timer();
    const std::string casos = e.raiz + "Casos/";
    fs::copy_file(prueba::RutaEjemplo(), casos + "CASA1.KVT");
    d.archivos = {casos + "CASA1.KVT"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, "CASA1");
    EnElFormulario(e, "the form of CASA1, on \"Imagenes\", closed", [](TfrmDefGeom& f) {
        ClicEnPestana(f.PageControl2, 1);
        EXPECT_EQ(f.PageControl2->currentIndex(), 1);
    });

    d.respuestas = {true};
    d.archivos = {casos + "nuevot.kvt"};
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(VP().nombreCaso, "NUEVOT");
    ASSERT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "-");

    EnElFormulario(e, "the form of NUEVOT, completed and closed", [&](TfrmDefGeom& f) {
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        EXPECT_EQ(f.PageControl2->currentIndex(), 0);
        CadaSalidaLlevaAlCampo(f, d, 0, "El edificio debe tener al menos un espacio", 1, -1, f.Edit2);
        // The dwelling, as the envelope page takes it.
        f.Edit2->setText("Planta baja");
        f.edArea->setText("50");
        const std::pair<int, const char*> celdas[] = {{1, "Norte"}, {2, "12"}, {3, "20"}};
        for (const auto& [fila, texto] : celdas) f.PonerCelda(fila, 1, texto);
        d.registros.clear();
        f.Button1->click();
        ASSERT_EQ(f.espacios->size(), 1u) << (d.registros.empty() ? "" : Utf8DesdeCp1252(d.registros.back().texto));
        CadaSalidaLlevaAlCampo(f, d, 1, W("¡Debe seleccionar una zona climática!"), 0, 0, f.ComboBox2);
        // The general page reached by its tab, the place chosen.
        ClicEnPestana(f.PageControl2, 0);
        ASSERT_TRUE(f.ComboBox2->isVisible());
        Elegir(f.ComboBox3, "MONTEVIDEO");
        Elegir(f.ComboBox2, "MONTEVIDEO");
        EXPECT_EQ(f.edZonaClimatica->text(), "C");
    });
    EXPECT_EQ(g.PageControl1->currentIndex(), 0);
    EXPECT_EQ(g.PageControl2->currentIndex(), 0);
    EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "C");
    EXPECT_TRUE(e.vp->btnET2->isEnabled());

    d.archivos = {DialogosGrabados::kAceptarPropuesto};
    d.respuestas = {true};  // over the file Nuevo wrote
    e.vp->AdvGlowButton1Click();
    EXPECT_FALSE(VP().SinGuardar()) << (d.registros.empty() ? "" : Utf8DesdeCp1252(d.registros.back().texto));
    const std::string archivo = prueba::LeerArchivo(casos + "NUEVOT.KVT");
    for (const char* dato : {"LOCALIDAD = \"MONTEVIDEO\"", "ZonaClimatica      = \"C\"", "= MODULO",
                             "DESCRIPCION = \"Planta baja\""})
        EXPECT_NE(archivo.find(dato), std::string::npos) << dato;
    e.vp->hide();
}

// However the form came to show another page of the general data without a
// zone, every road back to the general page (its tab, "Otros Datos" and
// then Ctrl+Tab, the wheel, the arrow key, the form's tabs there and back)
// reaches it without a word: the zone is asked when that page is left.
TEST(SalidasDeLaGeometria, LaPaginaGeneralSeAlcanzaSinZona) {
    EditorPrueba e("ui_salidas_pagina");
    auto& d = e.dp.d;
    TfrmDefGeom& g = *e.vp->frmDefGeom;
    d.archivos = {e.raiz + "Casos/rural.kvt"};
    ASSERT_TRUE(g.NuevoCaso());
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g, kEsperaMs));
    Elegir(g.ComboBox3, "CANELONES");
    Elegir(g.ComboBox2, "PADR\xD3N RURAL");
    ASSERT_TRUE(g.edZonaClimatica->isEnabled());
    QTabBar* pestanas = g.PageControl2->tabBar();
    const std::pair<const char*, std::function<void()>> caminos[] = {
        {"clic", [&] { ClicEnPestana(g.PageControl2, 0); }},
        {"Otros Datos, Ctrl+Tab",
         [&] {
             ClicEnPestana(g.PageControl2, 2);
             EXPECT_EQ(g.PageControl2->currentIndex(), 2);
             QTest::keyClick(g.PageControl2->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
         }},
        {"rueda",
         [&] {
             const QPointF sobre = pestanas->tabRect(1).center();
             QWheelEvent rueda(sobre, pestanas->mapToGlobal(sobre), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(pestanas, &rueda);
         }},
        {"flecha",
         [&] {
             pestanas->setFocus();
             QTest::keyClick(pestanas, Qt::Key_Left);
         }},
        {"pesta\xF1" "as del formulario",
         [&] {
             ClicEnPestana(g.PageControl1, 1);
             ClicEnPestana(g.PageControl1, 0);
             ClicEnPestana(g.PageControl2, 0);
         }},
    };
    for (const auto& [camino, hacer] : caminos) {
        g.edZonaClimatica->setText("B");
        ClicEnPestana(g.PageControl2, 1);
        ASSERT_EQ(g.PageControl2->currentIndex(), 1) << camino;
        g.edZonaClimatica->setText("");
        d.registros.clear();
        hacer();
        QApplication::processEvents();
        EXPECT_EQ(g.PageControl2->currentIndex(), 0) << camino;
        EXPECT_TRUE(d.registros.empty()) << camino << ": " << Utf8DesdeCp1252(d.registros[0].texto);
    }
    // Leaving it still asks for the zone, and the box is where the focus goes.
    ClicEnPestana(g.PageControl2, 1);
    EXPECT_EQ(g.PageControl2->currentIndex(), 0);
    EXPECT_EQ(d.Textos(), std::vector<std::string>{W("¡Debe seleccionar una zona climática!")});
    EXPECT_EQ(g.focusWidget(), g.edZonaClimatica);
    g.hide();
}

// "Dato1", which the page does not show, holding what the case file cannot
// hold again (a double quote, inside a value the file holds unquoted):
// every way out refuses it, as any text of the page, and shows it on "Otros
// Datos" with the focus on it; mended there, the form closes.
TEST(SalidasDeLaGeometria, UnDatoOcultoQueSeRechazaSeMuestraParaCorregirlo) {
    EditorPrueba e("ui_salidas_dato1");
    auto& d = e.dp.d;
    std::string texto = prueba::LeerArchivo(prueba::RutaEjemplo());
    const std::string dato = "Dato1              = \"Valor por defecto\"";
    const size_t p = texto.find(dato);
    ASSERT_NE(p, std::string::npos);
    texto.replace(p, dato.size(), "Dato1              = Valor\"1\"");
    const std::string archivo = e.raiz + "Casos/OCULTO.KVT";
    prueba::EscribirArchivo(archivo, texto);
    d.archivos = {archivo};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, "OCULTO") << (d.registros.empty() ? "" : Utf8DesdeCp1252(d.registros[0].texto));
    ASSERT_EQ(DatosGenerales::Instancia()->Dato1, "Valor\"1\"");
    EnElFormulario(e, "the form with Dato1 refused, mended and closed", [&](TfrmDefGeom& f) {
        CadaSalidaLlevaAlCampo(f, d, 1, "El campo \"Dato1\" no puede contener comillas dobles (\").", 0, 2,
                               f.edDato1);
        EXPECT_TRUE(f.edDato1->isVisible());
        f.edDato1->setText("Valor 1");
    });
    EXPECT_EQ(DatosGenerales::Instancia()->Dato1, "Valor 1");
}

// The geometry form reached without a case ("Abrir", "Cancelar", then the
// house button) starts its face as "Nuevo" does: the same entry (MONTEVIDEO,
// a dwelling of 20 m², one north face of 10 m² without glazing or with 25 %)
// is taken on both roads, and stored alike.
TEST(SalidasDeLaGeometria, SinCasoLaCaraEmpiezaComoEnUnCasoNuevo) {
    for (const char* porcentaje : {"0", "25"}) {
        std::string guardados[2];
        for (const bool nuevo : {false, true}) {
            const std::string camino = std::string(nuevo ? "after Nuevo" : "without a case") + ", " + porcentaje + " %";
            EditorPrueba e(std::string("ui_cara_inicial_") + (nuevo ? "nuevo_" : "sin_caso_") + porcentaje);
            auto& d = e.dp.d;
            if (nuevo) {
                d.archivos = {e.raiz + "Casos/nuevo.kvt"};
                e.vp->AdvGlowButton7Click();
            } else {
                e.vp->AdvGlowButton6Click();  // the open dialog cancelled
            }
            ASSERT_TRUE(d.registros.empty()) << camino << ": " << Utf8DesdeCp1252(d.registros[0].texto);
            EnElFormulario(e, camino, [&](TfrmDefGeom& f) {
                Elegir(f.ComboBox3, "MONTEVIDEO");
                Elegir(f.ComboBox2, "MONTEVIDEO");
                ClicEnPestana(f.PageControl1, 1);
                ASSERT_EQ(f.PageControl1->currentIndex(), 1) << camino;
                f.edArea->setText("20");
                const std::pair<int, const char*> celdas[] = {{1, "Norte"}, {2, "10"}, {3, porcentaje}};
                for (const auto& [fila, texto] : celdas) f.PonerCelda(fila, 1, texto);
                f.Button1->click();
                ASSERT_TRUE(d.registros.empty()) << camino << ": " << Utf8DesdeCp1252(d.registros[0].texto);
                ASSERT_EQ(f.espacios->size(), 1u) << camino;
                f.espacios->front().Escribir(guardados[nuevo]);
            });
        }
        EXPECT_EQ(guardados[0], guardados[1]) << porcentaje << " %";
    }
}
