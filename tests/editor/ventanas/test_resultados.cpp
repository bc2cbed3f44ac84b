// The results window driven as a user would: the charts of two results
// files, the chart image, the hourly export and the report; and a whole
// calculation of the example dwelling through the main window.
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "../ApoyoEditor.h"
#include "../CasoEjemplo.h"
#include "DatosGenerales.h"
#include "DialogosQt.h"
#include "Fatal.h"
#include "FormDefGeom.h"
#include "FormResultados.h"
#include "Informe.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"
#include "VentanaPrueba.h"

using namespace planvik;
using prueba::W;

namespace {

using Editor = EditorPrueba;

float MaximoEje(QChartView* v) {
    return static_cast<float>(static_cast<QValueAxis*>(v->chart()->axes(Qt::Vertical).first())->max());
}

// The category labels of a chart, as a user reads them.
QStringList Categorias(QChartView* v) {
    QStringList r;
    for (const QString& c : static_cast<QBarCategoryAxis*>(v->chart()->axes(Qt::Horizontal).first())->categories())
        r << c.trimmed();
    return r;
}

// The labels the legend shows once the window is on screen.
std::vector<std::string> Leyenda(QChartView* v) {
    v->window()->show();
    QApplication::processEvents();
    std::vector<std::string> r;
    if (!v->chart()->legend()->isVisible()) return r;
    for (QLegendMarker* m : v->chart()->legend()->markers())
        if (m->isVisible()) r.push_back(m->label().toStdString());
    return r;
}

std::vector<float> Valores(const QBarSet* set) {
    std::vector<float> r;
    for (int i = 0; i < set->count(); ++i) r.push_back(static_cast<float>(set->at(i)));
    return r;
}

const char* kCal = "-10.5, -8, -4, -1, 0, 0, 0, 0, 0, -0.5, -2, -4.5";
const char* kRef = "3, 2.5, 1, 0, 0, 0, 0, 0, 0, 0, 0.5, 2";

}  // namespace

TEST(Resultados, GraficosImagenExportacionEInforme) {
    Editor e("ui_resultados");
    VP().nombreCaso = "CASO";
    const std::string caso = VP().CarpetaCaso();
    std::filesystem::create_directories(caso);
    prueba::EscribirArchivo(caso + "CASO.res", std::string("RESULTADOS A NIVEL EDIFICIO\nt\n-30.5, 9\nt\n") + kCal +
                                                   "\nt\n" + kRef + "\n");
    const std::string ceros = "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";
    prueba::EscribirArchivo(caso + "CASO_IM.res",
                            "RESULTADOS A NIVEL EDIFICIO\nt\n-25.0, 12.5\nt\n" + ceros + "\nt\n" + ceros + "\n");
    VP().Calculado(VP().cambios);  // the results of the case as it stands
    const std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
    TfrmRES f(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", &espacios});
    EXPECT_TRUE(e.dp.d.registros.empty());
    // Annual: four labelled bars; heating 30.5 against 25.0 is red, cooling
    // 9 against 12.5 green, each colour named in the legend.
    EXPECT_EQ(Categorias(f.Chart1), (QStringList{"Calefacción", "Referencia", "Refrigeración", "Referencia"}));
    EXPECT_EQ(Valores(f.serieOBJ[1]), (std::vector<float>{30.5f, 0, 0, 0}));
    EXPECT_EQ(Valores(f.serieOBJ[0]), (std::vector<float>{0, 0, 9.0f, 0}));
    EXPECT_EQ(Valores(f.serieOIM), (std::vector<float>{0, 25.0f, 0, 12.5f}));
    EXPECT_EQ(f.serieOBJ[0]->color(), QColor(0, 128, 0));
    EXPECT_EQ(f.serieOBJ[1]->color(), QColor(255, 0, 0));
    EXPECT_EQ(f.serieOIM->color(), QColor(0, 255, 255));
    for (QBarSet* set : {f.serieOBJ[0], f.serieOBJ[1], f.serieOIM})
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(set->isBarSelected(i));
    EXPECT_EQ(Leyenda(f.Chart1),
              (std::vector<std::string>{"Vivienda: cumple (no supera la referencia)",
                                        "Vivienda: no cumple (supera la referencia)", "Edificio de referencia"}));
    EXPECT_FLOAT_EQ(MaximoEje(f.Chart1), 1.1f * 30.5f);
    EXPECT_EQ(f.Chart1->toolTipDuration(), 7500);
    // Monthly: heating as positive heights, one scale for both charts.
    EXPECT_FLOAT_EQ(f.seriesMensuales[0]->at(0), 10.5f);
    EXPECT_FLOAT_EQ(f.seriesMensuales[1]->at(11), 2.0f);
    EXPECT_FLOAT_EQ(MaximoEje(f.Chart2), 10.5f);
    EXPECT_FLOAT_EQ(MaximoEje(f.Chart3), 10.5f);
    EXPECT_EQ(f.size(), QSize(1008, 622));
    f.show();
    f.resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(1000, 618));
    f.resize(1008, 622);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QString::fromStdString(Capturas() + "resultados.png")));

    // The chart image of the monthly heating page, shared by all cases.
    f.PageControl1->setCurrentIndex(1);
    f.Button3Click();
    EXPECT_TRUE(std::filesystem::file_size(VP().CarpetaCasos() + "FiguraParaElInforme.BMP") > 1000);
    EXPECT_TRUE(std::filesystem::file_size(VP().CarpetaCasos() + "FiguraParaElInforme.JPG") > 1000);

    // Hourly export: listed in one message.
    prueba::EscribirArchivo(caso + "ResumenRCC_CASO.bin", std::string(4, '\0'));
    f.Button2Click();
    ASSERT_EQ(e.dp.d.registros.size(), 1u);
    EXPECT_EQ(e.dp.d.registros[0].titulo, W("Información"));
    EXPECT_TRUE(std::filesystem::exists(caso + "ResultadosMet_CASO.txt"));

    // The report, then opened; an existing file is kept when the answer is No.
    const std::string pdf = caso + "CASO.pdf";
    e.dp.d.archivos = {pdf};
    f.Button4Click();
    ASSERT_TRUE(std::filesystem::exists(pdf)) << (e.dp.d.registros.empty() ? "" : e.dp.d.registros.back().texto);
    ASSERT_EQ(e.dp.d.documentos.size(), 1u);
    EXPECT_EQ(e.dp.d.documentos[0], pdf);
    const std::string orden = "pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" + Capturas() + "informe_p1'";
    EXPECT_EQ(std::system(orden.c_str()), 0);
    std::filesystem::copy_file(pdf, Capturas() + "informe.pdf", std::filesystem::copy_options::overwrite_existing);
    const auto tamano = std::filesystem::file_size(pdf);
    prueba::EscribirArchivo(pdf, "ocupado");
    e.dp.d.archivos = {pdf};
    e.dp.d.respuestas = {false};
    f.Button4Click();
    EXPECT_EQ(e.dp.d.registros.back().texto, W("El fichero ya existe, ¿desea sobreescribirlo?"));
    EXPECT_EQ(prueba::LeerArchivo(pdf), "ocupado");
    EXPECT_GT(tamano, 2000u);
    // A viewer that cannot open it.
    e.dp.d.archivos = {caso + "otro.pdf"};
    e.dp.d.abrirDocumentos = false;
    f.Button4Click();
    EXPECT_NE(e.dp.d.registros.back().texto.find("Hay alg"), std::string::npos);
}

// The numbers of the charts' value axes, as the window shows them.
QStringList EtiquetasDelEje(QChartView* v) {
    QStringList r;
    for (QGraphicsItem* i : v->scene()->items()) {
        QString t;
        if (auto* texto = dynamic_cast<QGraphicsTextItem*>(i)) t = texto->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(i)) t = simple->text();
        if (t.contains(QRegularExpression("^-?[0-9][0-9.,]*[.,][0-9]+$"))) r << t;
    }
    return r;
}

// The value axes write their numbers with the regional decimal separator,
// as the faces grid does (67,6 under a comma locale), without a group
// separator.
TEST(Resultados, LosEjesEscribenLosNumerosConElSeparadorRegional) {
    for (const char separador : {'.', ','}) {
        SCOPED_TRACE(std::string(1, separador));
        Editor e(std::string("ui_resultados_separador_") + (separador == ',' ? "coma" : "punto"), separador);
        PonerSeparadorDecimal(separador);  // the window takes the system's; the test fixes it
        VP().nombreCaso = "CASO";
        const std::string caso = VP().CarpetaCaso();
        std::filesystem::create_directories(caso);
        prueba::EscribirArchivo(caso + "CASO.res", std::string("RESULTADOS A NIVEL EDIFICIO\nt\n-1230.5, 61.5\nt\n") +
                                                       kCal + "\nt\n" + kRef + "\n");
        prueba::EscribirArchivo(caso + "CASO_IM.res", std::string("RESULTADOS A NIVEL EDIFICIO\nt\n-25.0, 12.5\nt\n") +
                                                          kCal + "\nt\n" + kRef + "\n");
        VP().Calculado(VP().cambios);
        const std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
        TfrmRES f(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", &espacios});
        f.show();
        for (QChartView* v : {f.Chart1, f.Chart2, f.Chart3}) {
            f.PageControl1->setCurrentWidget(v);
            ASSERT_TRUE(Esperar([&] { return EtiquetasDelEje(v).size() >= 3; },
                                [&] { return "the value axis labels of " + v->objectName().toStdString() + ": " +
                                             EtiquetasDelEje(v).join(" | ").toStdString(); }));
            const QStringList etiquetas = EtiquetasDelEje(v);
            for (const QString& t : etiquetas) {
                EXPECT_TRUE(t.contains(QChar(separador))) << t.toStdString();
                EXPECT_FALSE(t.contains(QChar(separador == ',' ? '.' : ','))) << t.toStdString();
            }
        }
        if (separador == ',') {
            EXPECT_TRUE(f.grab().save(QString::fromStdString(Capturas() + "resultados_coma.png")));
        }
        f.hide();
    }
}

// Without both results files read whole there is nothing to chart, copy,
// export or report: the window says which files and why, charts no value
// and writes no report.
TEST(Resultados, ArchivosQueFaltanSeInforman) {
    Editor e("ui_resultados_faltan");
    VP().nombreCaso = "NADA";
    VP().Calculado(VP().cambios);
    TfrmRES f(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", nullptr});
    ASSERT_EQ(e.dp.d.registros.size(), 1u);
    EXPECT_NE(e.dp.d.registros[0].texto.find("NADA.res"), std::string::npos);
    EXPECT_NE(e.dp.d.registros[0].texto.find("NADA_IM.res"), std::string::npos);
    EXPECT_EQ(f.serieOBJ[0], nullptr);
    EXPECT_TRUE(f.Chart1->chart()->series().isEmpty());
    EXPECT_TRUE(f.Chart2->chart()->series().isEmpty());
    for (QPushButton* b : {f.Button2, f.Button3, f.Button4}) EXPECT_FALSE(b->isEnabled());
    const std::string pdf = VP().CarpetaCaso() + "NADA.pdf";
    e.dp.d.archivos = {pdf};
    f.Button4Click();
    EXPECT_EQ(e.dp.d.registros.back().texto, e.dp.d.registros[0].texto);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The example dwelling in Montevideo through the main window: both decks,
// both engines, the results button, and demands that behave as a southern
// dwelling's must.
TEST(Resultados, CalculoCompletoDelEjemplo) {
    Editor e("ui_calculo_ejemplo");
    VP().nombreCaso = "EJEMPLO";
    TfrmDefGeom& g = *e.vp->frmDefGeom;
    g.ComboBox3->setCurrentIndex(g.ComboBox3->findText("MONTEVIDEO"));
    g.ComboBox3Change();
    g.ComboBox2->setCurrentIndex(g.ComboBox2->findText("MONTEVIDEO"));
    g.ComboBox2Change();
    DatosGenerales::Instancia()->ZonaClimatica = "C";
    g.espacios = prueba::EspaciosEjemplo();
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << (e.dp.d.registros.empty() ? "" : e.dp.d.registros.back().texto);
    EXPECT_TRUE(e.dp.d.registros.empty());
    EXPECT_TRUE(VP().calculandoReferencia);
    EXPECT_TRUE(e.vp->ToolBar1->isEnabled());
    EXPECT_EQ(e.vp->panelesEstado[0]->text(), "");
    EXPECT_EQ(e.vp->panelesEstado[1]->text(), "");
    const std::string caso = VP().CarpetaCaso();
    for (const char* f : {"EJEMPLO.inp_guardado", "EJEMPLO_IM.inp_guardado", "ResumenRCC_EJEMPLO.bin"})
        EXPECT_TRUE(std::filesystem::exists(caso + f)) << f;

    TfrmRES f(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", &*g.espacios});
    ASSERT_TRUE(f.errorLectura.empty()) << f.errorLectura;
    for (const Demandas* d : {&f.objeto, &f.referencia}) {
        // Annual heating is the sum of its months (each printed with six decimals).
        float cal = 0, ref = 0;
        for (int m = 0; m < 12; ++m) {
            cal += d->calefaccionMensual[m];
            ref += d->refrigeracionMensual[m];
        }
        EXPECT_NEAR(cal, d->calefaccionAnual, 1e-4);
        EXPECT_NEAR(ref, d->refrigeracionAnual, 1e-4);
        // A dwelling in Montevideo needs heating, and more in July than in January.
        EXPECT_LT(d->calefaccionAnual, -1.0f);
        EXPECT_GT(d->calefaccionAnual, -400.0f);
        EXPECT_LT(d->calefaccionMensual[6], d->calefaccionMensual[0]);
        EXPECT_GE(d->refrigeracionMensual[0], d->refrigeracionMensual[6]);
    }
    // The charts show what was read.
    const bool supera = -f.objeto.calefaccionAnual > -f.referencia.calefaccionAnual;
    EXPECT_FLOAT_EQ(f.serieOBJ[supera ? 1 : 0]->at(0), -f.objeto.calefaccionAnual);
    EXPECT_FLOAT_EQ(f.serieOBJ[supera ? 0 : 1]->at(0), 0.0f);
    EXPECT_FLOAT_EQ(f.serieOIM->at(3), f.referencia.refrigeracionAnual);
    EXPECT_FLOAT_EQ(f.seriesMensuales[0]->at(6), -f.objeto.calefaccionMensual[6]);
    // The hourly export holds the heated rooms with their floor areas.
    f.Button2Click();
    EXPECT_EQ(e.dp.d.registros.back().titulo, W("Información")) << e.dp.d.registros.back().texto;
    const std::string zon = prueba::LeerArchivo(caso + "ResultadosZon_EJEMPLO.txt");
    EXPECT_NE(zon.find("Espacio E1\"\nArea: 28\n"), std::string::npos);
    EXPECT_NE(zon.find("Espacio E3\"\nArea: 10.5\n"), std::string::npos);
}

namespace {

// A rectangle in PDF points, origin at the page's lower-left corner.
struct Rect {
    float x0, y0, x1, y1;
    bool Cruza(const Rect& o, float holgura = 0.01f) const {
        return x0 < o.x1 - holgura && o.x0 < x1 - holgura && y0 < o.y1 - holgura && o.y0 < y1 - holgura;
    }
};

// The words of one page of a PDF as poppler reads them back, with their boxes.
std::vector<std::pair<std::string, Rect>> Palabras(const std::string& pdf, int pagina) {
    const std::string orden = "pdftotext -bbox -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) + " '" +
                              pdf + "' - 2>/dev/null";
    std::string html;
    if (FILE* p = popen(orden.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) html.append(buf, n);
        pclose(p);
    }
    std::vector<std::pair<std::string, Rect>> r;
    const QRegularExpression alto("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    const float h = alto.match(Q(html)).captured(2).toFloat();
    const QRegularExpression palabra(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = palabra.globalMatch(QString::fromUtf8(html.c_str())); it.hasNext();) {
        const auto m = it.next();
        r.push_back({m.captured(5).toStdString(),
                     {m.captured(1).toFloat(), h - m.captured(4).toFloat(), m.captured(3).toFloat(),
                      h - m.captured(2).toFloat()}});
    }
    return r;
}

// A JPEG of w x h pixels.
void Jpeg(const std::string& ruta, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(180, 120, 60));
    ASSERT_TRUE(img.save(Q(ruta), "JPG")) << ruta;
}

}  // namespace

// Photograph, plan and chart of any proportions stay inside their places:
// each keeps its proportions, stays within the margins and above the footer
// rule, and covers no word of its page (as poppler reads the file back) nor
// another picture. Photograph and plan take their place's width or height.
TEST(InformeImagenes, DentroDeSuSitio) {
    prueba::DialogosDePrueba dp;
    const float ppcm = 1.0f / 0.03528f, margen = 2.54f * ppcm, anchoPagina = 21.0f * ppcm;
    const float regla = margen + 0.025f * ppcm;  // top of the footer rule
    const float anchoCaja = 448.0f, altoCaja = 9.877232142857144f * ppcm;
    struct Caso {
        const char* nombre;
        QSize foto, plano, grafico;  // an empty size: no such file
    };
    const Caso casos[] = {
        {"4:3", {800, 600}, {800, 600}, {981, 505}},
        {"3:4", {600, 800}, {600, 800}, {1900, 800}},  // the chart of a maximised window
        {"muy anchas y alta", {3000, 150}, {150, 3000}, {}},
        {"sin foto", {}, {800, 600}, {}},
    };
    const std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
    const DatosGenerales g = prueba::DatosEjemplo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string carpeta = CarpetaTemporal(std::string("imagenes_") + std::to_string(&c - casos));
        std::map<std::string, QSize> pixeles;
        const std::pair<const char*, QSize> archivos[] = {{"FOTO.JPG", c.foto}, {"PLANO.JPG", c.plano},
                                                         {"grafico.jpg", c.grafico}};
        for (const auto& [nombre, tamano] : archivos)
            if (!tamano.isEmpty()) {
                Jpeg(carpeta + nombre, tamano.width(), tamano.height());
                pixeles[carpeta + nombre] = tamano;
            }
        pixeles[prueba::Libreria() + "LogoOskraTavi.jpg"] = {400, 100};
        DatosInforme d;
        d.datosGenerales = &g;
        d.espacios = &espacios;
        d.version = "Version";
        d.rutaLogo = prueba::Libreria() + "LogoOskraTavi.jpg";
        d.rutaGrafico = carpeta + "grafico.jpg";
        d.carpetaCaso = carpeta;
        std::vector<ImagenInforme> imagenes;
        std::string error;
        ASSERT_TRUE(EscribirInforme(carpeta + "i.pdf", d, error, nullptr, &imagenes)) << error;

        size_t fotosYPlanos = 0;
        std::map<int, std::vector<std::pair<std::string, Rect>>> palabras;
        for (size_t i = 0; i < imagenes.size(); ++i) {
            const ImagenInforme& im = imagenes[i];
            SCOPED_TRACE(im.ruta);
            ASSERT_EQ(pixeles.count(im.ruta), 1u);
            const QSize px = pixeles[im.ruta];
            EXPECT_NEAR(im.ancho / im.alto, float(px.width()) / float(px.height()), 1e-4f * im.ancho / im.alto);
            EXPECT_GE(im.x, margen - 0.01f);
            EXPECT_LE(im.x + im.ancho, anchoPagina - margen + 0.01f);
            EXPECT_GT(im.y, regla);
            const Rect r{im.x, im.y, im.x + im.ancho, im.y + im.alto};
            if (!palabras.count(im.pagina)) palabras[im.pagina] = Palabras(carpeta + "i.pdf", im.pagina);
            ASSERT_FALSE(palabras[im.pagina].empty());
            for (const auto& [texto, caja] : palabras[im.pagina]) EXPECT_FALSE(r.Cruza(caja)) << "\"" << texto << "\"";
            for (size_t j = 0; j < i; ++j) {
                const ImagenInforme& o = imagenes[j];
                const bool cruza = o.pagina == im.pagina && r.Cruza({o.x, o.y, o.x + o.ancho, o.y + o.alto});
                EXPECT_FALSE(cruza) << o.ruta;
            }
            if (im.ruta == d.rutaGrafico) {
                EXPECT_LE(im.ancho, 0.3f * px.width() + 0.01f);  // never larger than before
            }
            if (im.ruta == carpeta + "FOTO.JPG" || im.ruta == carpeta + "PLANO.JPG") {
                ++fotosYPlanos;
                EXPECT_EQ(im.pagina, 2);
                EXPECT_LE(im.ancho, anchoCaja + 0.01f);
                EXPECT_LE(im.alto, altoCaja + 0.01f);
                EXPECT_TRUE(std::abs(im.ancho - anchoCaja) < 0.01f || std::abs(im.alto - altoCaja) < 0.01f);
            }
        }
        EXPECT_EQ(fotosYPlanos, (c.foto.isEmpty() ? 0u : 1u) + 1u);
        // The plan's title is on the page, whatever was drawn around it.
        bool titulo = false;
        for (const auto& [texto, caja] : palabras[2]) titulo |= texto == "Plano";
        EXPECT_TRUE(titulo);
    }
}

// The longest texts the general-data page accepts (a line edit's maximum
// length) and a face towards a non-habitable space: every word of the report
// stays between the margins and above the footer's rule, wrapped onto as many
// lines and pages as it takes with nothing lost, the chart covers none of
// them, and every number of an envelope row stands under its heading.
TEST(InformeTextos, LargosDentroDeLaPagina) {
    EditorPrueba e("ui_informe_textos");
    TfrmDefGeom& f = *e.vp->frmDefGeom;
    // Words of every length up to 18 letters, and one text without blanks.
    auto texto = [](int largo, int semilla) {
        std::string t;
        for (int i = 0; static_cast<int>(t.size()) < largo; ++i) {
            if (!t.empty()) t += ' ';
            t += std::string(static_cast<size_t>(1 + (i * 7 + semilla) % 18), static_cast<char>('a' + (i + semilla) % 26));
        }
        t.resize(static_cast<size_t>(largo));
        if (t.back() == ' ') t.back() = 'x';
        return t;
    };
    const int maximo = f.edDireccion->maxLength();
    ASSERT_GE(maximo, 264);
    const std::pair<QLineEdit*, std::string> campos[] = {
        {f.edDireccion, texto(maximo, 1)},
        {f.edPadron, texto(90, 2)},
        {f.edBlock, texto(40, 3)},
        {f.edUnidad, texto(40, 4)},
        {f.edAnoConstruccion, texto(80, 5)},
        {f.edNombreApellidosTec, texto(240, 6)},
        {f.edDireccionTec, texto(264, 7)},
        {f.edEMailTec, std::string(300, 'm') + "@ejemplo.uy"},
        {f.edTelefonoTec, texto(120, 8)},
    };
    for (const auto& [edit, t] : campos) {
        ASSERT_LE(static_cast<int>(t.size()), edit->maxLength());
        edit->setText(Q(t));
    }
    f.edZonaClimatica->setText("C");
    ASSERT_FALSE(f.AlmacenarDatosGenerales());
    ASSERT_EQ(DatosGenerales::Instancia()->direccion.size(), static_cast<size_t>(maximo));

    const std::string carpeta = CarpetaTemporal("informe_textos");
    std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
    espacios.push_back(prueba::Espacio(5, "Sala", 30.0f, {{"Norte", 15.0f}, {"Da a Esp. No Habitable", 9.0f}}, 30.0f,
                                       "Residencial"));
    QImage grafico(981, 505, QImage::Format_RGB32);
    grafico.fill(Qt::gray);
    ASSERT_TRUE(grafico.save(Q(carpeta + "grafico.jpg"), "JPG"));
    DatosInforme d;
    d.departamento = "MONTEVIDEO";
    d.localidad = "MONTEVIDEO";
    d.archivoClimatico = "ZONA_C.MET2";
    d.datosGenerales = DatosGenerales::Instancia();
    d.espacios = &espacios;
    d.version = prueba::W("Versión 0.90, Julio de 2016");
    d.rutaLogo = prueba::Libreria() + "LogoOskraTavi.jpg";
    d.rutaGrafico = carpeta + "grafico.jpg";
    d.carpetaCaso = carpeta;
    std::vector<LineaInforme> ls;
    std::vector<ImagenInforme> imagenes;
    std::string error;
    const std::string pdf = carpeta + "informe.pdf";
    ASSERT_TRUE(EscribirInforme(pdf, d, error, &ls, &imagenes)) << error;

    // Nothing lost: the lines of each value, their indent dropped, give it back.
    for (const auto& [etiqueta, valor] :
         {std::pair<std::string, std::string>{prueba::W("Dirección: "), campos[0].second},
          {"Nombre y Apellido: ", campos[5].second},
          {prueba::W("Correo electrónico: "), campos[7].second}}) {
        std::string leido;
        bool dentro = false;
        for (const auto& l : ls) {
            if (l.texto.rfind(etiqueta, 0) == 0 && !dentro) {
                dentro = true;
                leido = l.texto.substr(etiqueta.size());
                continue;
            }
            if (!dentro) continue;
            if (l.texto.rfind(std::string(etiqueta.size(), ' '), 0) != 0) break;
            const std::string resto = l.texto.substr(etiqueta.size());
            // A cut at a blank dropped it; a cut inside a word did not.
            leido += (valor.compare(leido.size(), resto.size(), resto) == 0 ? "" : " ") + resto;
        }
        EXPECT_EQ(leido, valor) << etiqueta;
    }
    for (const auto& l : ls) {
        EXPECT_GE(l.linea, 1);
        EXPECT_LE(l.linea, 56) << l.texto;
    }

    // As poppler reads the file back.
    const float ppcm = 1.0f / 0.03528f, margen = 2.54f * ppcm, anchoPagina = 21.0f * ppcm;
    const float regla = margen + 0.025f * ppcm;
    int paginas = 0;
    for (const auto& l : ls) paginas = std::max(paginas, l.pagina);
    ASSERT_GE(paginas, 4);
    bool filaNoHabitable = false;
    const std::string punto = QLocale::system().decimalPoint().toStdString();
    for (int p = 1; p <= paginas; ++p) {
        SCOPED_TRACE("página " + std::to_string(p));
        const auto palabras = Palabras(pdf, p);
        ASSERT_FALSE(palabras.empty());
        for (const auto& [t, caja] : palabras) {
            if (caja.y1 < margen) continue;  // the footer's version, under the rule
            EXPECT_GE(caja.x0, margen - 0.5f) << t;
            EXPECT_LE(caja.x1, anchoPagina - margen + 0.5f) << t;
            EXPECT_GT(caja.y0, regla) << t;
        }
        for (const ImagenInforme& im : imagenes) {
            if (im.pagina != p) continue;
            const Rect r{im.x, im.y, im.x + im.ancho, im.y + im.alto};
            for (const auto& [t, caja] : palabras) EXPECT_FALSE(r.Cruza(caja)) << im.ruta << " \"" << t << "\"";
        }
        // The envelope rows: every number overlaps its heading's column.
        std::vector<std::pair<std::string, Rect>> encabezados;
        std::map<float, std::vector<std::pair<std::string, Rect>>> renglones;  // by baseline
        for (const auto& pc : palabras) renglones[std::round(pc.second.y0)].push_back(pc);
        for (auto it = renglones.rbegin(); it != renglones.rend(); ++it) {
            const auto& ws = it->second;
            if (ws.size() >= 2 && ws[0].first == "nº" && ws[1].first == "Tipo") {
                encabezados.clear();
                for (size_t i = 3; i < ws.size(); ++i) encabezados.push_back(ws[i]);  // m2, W/m2k, [-], [-]
                continue;
            }
            if (encabezados.empty() || ws.empty() || ws[0].first.size() != 2 || !std::isdigit(ws[0].first[0]))
                continue;
            // Numbers with the user's decimal separator, as the report writes them.
            std::vector<std::pair<std::string, Rect>> numeros;
            for (const auto& w : ws)
                if (w.first.find_first_not_of("0123456789" + punto) == std::string::npos &&
                    w.first.find(punto) != std::string::npos)
                    numeros.push_back(w);
            ASSERT_EQ(numeros.size(), encabezados.size()) << ws[0].first << " " << ws[1].first;
            for (size_t i = 0; i < numeros.size(); ++i) {
                const Rect& n = numeros[i].second;
                const Rect& h = encabezados[i].second;
                EXPECT_TRUE(n.x0 < h.x1 && h.x0 < n.x1) << numeros[i].first << " bajo " << encabezados[i].first;
            }
            filaNoHabitable |= ws.size() > 3 && ws[2].first == "Da";
        }
    }
    EXPECT_TRUE(filaNoHabitable);
    std::filesystem::copy_file(pdf, Capturas() + "informe_textos_largos.pdf",
                               std::filesystem::copy_options::overwrite_existing);
}
