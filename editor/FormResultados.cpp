#include "FormResultados.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLegend>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QValueAxis>

#include <algorithm>
#include <filesystem>

#include "DatosGenerales.h"
#include "Dialogos.h"
#include "DialogosQt.h"
#include "ExportacionHoraria.h"
#include "GranBaseDeDatos.h"
#include "HiloCalculador.h"
#include "Imagenes.h"
#include "Informe.h"
#include "NombresDelCaso.h"
#include "Pantalla.h"
#include "Servicios.h"
#include "Sesion.h"

namespace planvik {

namespace {

QColor Color(const Rgb& c) { return QColor(c.r, c.g, c.b); }

QChartView* Grafico(QWidget* padre, const char* nombre, const QString& tituloEje) {
    auto* chart = new QChart();
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    chart->setProperty("tituloEje", tituloEje);
    auto* vista = new QChartView(chart, padre);
    vista->setObjectName(nombre);
    vista->setRenderHint(QPainter::Antialiasing);
    return vista;
}

// The locale of the charts' numbers: the regional decimal separator, as the
// forms write numbers, and no group separator (1234,5 as the grid has it).
QLocale LocaleDeLosNumeros() {
    QLocale l = SeparadorDecimal() == ',' ? QLocale(QLocale::Spanish, QLocale::Uruguay) : QLocale::c();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// A bar series on the chart with its category and value axes.
void Ejes(QChart* chart, QAbstractBarSeries* serie, const QStringList& categorias, float maximo) {
    chart->setLocale(LocaleDeLosNumeros());
    chart->setLocalizeNumbers(true);
    chart->addSeries(serie);
    auto* x = new QBarCategoryAxis();
    x->append(categorias);
    x->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
    auto* y = new QValueAxis();
    y->setTitleText(chart->property("tituloEje").toString());
    y->setRange(0.0, maximo);
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
}

}  // namespace

TfrmRES::TfrmRES(QWidget* owner, ContextoResultados contexto) : QDialog(owner), contexto_(std::move(contexto)) {
    setObjectName("frmRES");
    setWindowTitle(Q("Resultados del c\xE1lculo de demanda de calefacci\xF3n y refrigeraci\xF3n"));
    baseDatos = GranBaseDeDatos::Instancia();
    datosGenerales = DatosGenerales::Instancia();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(8, 8, 985, 529);
    Chart1 = Grafico(nullptr, "Chart1", "Demandas Calefacci\u00f3n y Refrigeraci\u00f3n, kWh/m2");
    Chart1->setToolTip(Q("En Azul se muestra el resultado del edificio de referencia. En rojo o verde los del edificio objeto"));
    Chart2 = Grafico(nullptr, "Chart2", "Demanda de calefacci\u00f3n, kWh/m2");
    Chart3 = Grafico(nullptr, "Chart3", "Demanda de refrigeraci\u00f3n, kWh/m2");
    PageControl1->addTab(Chart1, "Resultados Anuales");
    PageControl1->addTab(Chart2, Q("Resultados Mensuales Calefacci\xF3n"));
    PageControl1->addTab(Chart3, Q("Resultados Mensuales Refrigeraci\xF3n"));

    auto boton = [this](const char* nombre, const QString& texto, int x, int ancho) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setGeometry(x, 552, ancho, 25);
        return b;
    };
    Button3 = boton("Button3", "Copiar imagen en Portapapeles", 8, 200);
    Button4 = boton("Button4", "Imprimir informe", 224, 200);
    Button2 = boton("Button2", "Generar Archivo Demandas", 680, 200);
    Button1 = boton("Button1", "Aceptar", 909, 80);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

    // Both results files, each read whole: when either is not, the user is
    // told which and why, and nothing is charted, copied, exported or
    // reported (the main window does not show such a window).
    const Sesion& s = VP();
    const std::string res = nombres_caso::kResultados, im = nombres_caso::kReferencia;
    for (auto [ruta, d] : {std::pair{s.CarpetaCaso() + s.nombreCaso + res, &objeto},
                           std::pair{s.CarpetaCaso() + s.nombreCaso + im + res, &referencia}}) {
        std::string error;
        if (!LeerDemandas(ruta, *d, error)) errorLectura += (errorLectura.empty() ? "" : "\n") + error;
    }
    if (!errorLectura.empty()) {
        for (QPushButton* b : {Button2, Button3, Button4}) b->setEnabled(false);
        int ancho = 1008, alto = 0;
        FormCanResize(ancho, alto);
        resize(ancho, alto);
        AvisarError(errorLectura);
        return;
    }

    // Monthly charts, one shared scale.
    QStringList meses;
    for (const char* m : kMeses) meses << m;
    seriesMensuales[0] = new QBarSet(Q("Calefacci\xF3n"));
    seriesMensuales[1] = new QBarSet(Q("Refrigeraci\xF3n"));
    seriesMensuales[0]->setColor(Color(kAzulCalefaccion));
    seriesMensuales[1]->setColor(Color(kNaranjaRefrigeracion));
    std::vector<float> mensuales;
    for (int i = 0; i < 12; ++i) {
        seriesMensuales[0]->append(-objeto.calefaccionMensual[i]);
        seriesMensuales[1]->append(objeto.refrigeracionMensual[i]);
        mensuales.push_back(-objeto.calefaccionMensual[i]);
        mensuales.push_back(objeto.refrigeracionMensual[i]);
    }
    const float maximoMensual = MaximoPositivo(mensuales);
    for (int k = 0; k < 2; ++k) {
        auto* serie = new QBarSeries();
        serie->append(seriesMensuales[k]);
        Ejes((k == 0 ? Chart2 : Chart3)->chart(), serie, meses, maximoMensual);
    }

    // Annual chart: four bars, each labelled under the axis as the designed
    // building's heating and cooling, each followed by its reference. The
    // designed building's bar is green when it is not above its reference and
    // red when it is; each colour is a set of its own (stacked on the one bar
    // of its category), so that the legend names what it means.
    const float a = -objeto.calefaccionAnual, c = -referencia.calefaccionAnual;
    const float b = objeto.refrigeracionAnual, d = referencia.refrigeracionAnual;
    serieOBJ[0] = new QBarSet("Vivienda: cumple (no supera la referencia)");
    serieOBJ[1] = new QBarSet("Vivienda: no cumple (supera la referencia)");
    serieOIM = new QBarSet("Edificio de referencia");
    bool colorUsado[2] = {false, false};  // green, red
    for (const auto& [valor, limite] : {std::pair{a, c}, std::pair{b, d}}) {
        const bool supera = ColorObjeto(valor, limite) == kRojo;
        colorUsado[supera ? 1 : 0] = true;
        serieOBJ[0]->append({supera ? 0.0f : valor, 0.0f});
        serieOBJ[1]->append({supera ? valor : 0.0f, 0.0f});
        serieOIM->append({0.0f, limite});
    }
    serieOBJ[0]->setColor(Color(kVerde));
    serieOBJ[1]->setColor(Color(kRojo));
    serieOIM->setColor(Color(kAqua));
    auto* anual = new QStackedBarSeries();
    anual->append({serieOBJ[0], serieOBJ[1], serieOIM});
    anual->setBarWidth(0.6);
    // The axis keeps one of two equal labels: a no-break space, unseen, tells
    // the cooling reference from the heating one.
    Ejes(Chart1->chart(), anual,
         {Q("Calefacci\xF3n"), "Referencia", Q("Refrigeraci\xF3n"), QString("Referencia") + QChar(0xA0)},
         1.1f * MaximoPositivo({a, c, b, d}));
    QLegend* leyenda = Chart1->chart()->legend();
    leyenda->setAlignment(Qt::AlignBottom);
    leyenda->show();
    // The legend names only the colours that the dwelling's bars take.
    for (int k = 0; k < 2; ++k)
        for (QLegendMarker* m : leyenda->markers(anual))
            if (static_cast<QBarLegendMarker*>(m)->barset() == serieOBJ[k]) m->setVisible(colorUsado[k]);
    // The chart's hint stays up 7500 ms, long enough to read it; other hints
    // keep their own pause.
    Chart1->setToolTipDuration(7500);

    int ancho = 1008, alto = 0;
    FormCanResize(ancho, alto);
    resize(ancho, alto);
}

bool TfrmRES::ResultadosDelCaso() const {
    const std::string porque = !errorLectura.empty() ? errorLectura : VP().PorQueSinResultados();
    if (porque.empty()) return true;
    // A results file that cannot be read is an error; results that are not
    // the case's current ones are told as the main window tells them.
    if (!errorLectura.empty())
        AvisarError(porque);
    else
        Advertir(porque, "Resultados");
    return false;
}

QSize TfrmRES::TamanoPermitido(const QSize& pedido) const {
    // Maximised or full screen, the window takes what the window manager gives.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return pedido;
    const QRect area = AreaDisponible(this);
    const QMargins m = MarcoDeVentana(this);
    return TamanoEnPantalla(pedido, area.isEmpty() ? QSize() : area.size().shrunkBy(m));
}

QSize TamanoEnPantalla(const QSize& pedido, const QSize& maximo) {
    int ancho = pedido.width(), alto = pedido.height();
    AjustarTamano(ancho, alto);
    if (!maximo.isValid() || (ancho <= maximo.width() && alto <= maximo.height())) return {ancho, alto};
    if (pedido.width() <= maximo.width() && pedido.height() <= maximo.height()) return pedido;
    // The proportions of AjustarTamano, below its 1000 pixels when the screen is narrower.
    const double proporcion = 0.6180469715698392;
    ancho = std::min(maximo.width(), static_cast<int>(maximo.height() / proporcion));
    return {ancho, std::min(maximo.height(), static_cast<int>(ancho * proporcion))};
}

void TfrmRES::resizeEvent(QResizeEvent* e) {
    const QSize permitido = TamanoPermitido(e->size());
    const int ancho = permitido.width(), alto = permitido.height();
    if (permitido != e->size()) {
        resize(permitido);
        // Grown by the rule, the window may reach past the screen's edge.
        if (isVisible()) MantenerEnPantalla(this);
        return;
    }
    PageControl1->setGeometry(8, 8, ancho - 23, alto - 89);
    Button1->move(ancho - 99, alto - 66);
    Button2->move(ancho - 328, alto - 66);
    Button3->move(8, alto - 66);
    Button4->move(224, alto - 66);
    QDialog::resizeEvent(e);
}

void TfrmRES::Button1Click() { accept(); }

std::string TfrmRES::ArchivoClimatico() const {
    return ArchivoClimaticoDelCaso(contexto_.localidad, datosGenerales->ZonaClimatica, *baseDatos, contexto_.departamento);
}

void TfrmRES::Button2Click() {
    if (!ResultadosDelCaso()) return;
    const Sesion& s = VP();
    const std::string clima = ArchivoClimatico();
    if (clima.empty()) return;  // the library has told which locality it lacks
    bool ok = false;
    const std::string texto = ExportarHorarios(s.CarpetaLibreria() + "Meteorologia/" + clima, s.CarpetaCaso(),
                                               s.nombreCaso, ok);
    if (ok)
        Informar(texto);
    else
        AvisarError(texto);
}

void TfrmRES::CopiarGrafico(int pagina) {
    QChartView* vista = pagina == 0 ? Chart1 : pagina == 1 ? Chart2 : Chart3;
    if (vista->size().width() < 100) vista->resize(985, 500);
    const QPixmap imagen = vista->grab();
    if (QClipboard* portapapeles = QApplication::clipboard()) portapapeles->setPixmap(imagen);
    const std::string carpeta = VP().CarpetaCasos();
    GuardarImagen(imagen.toImage(), carpeta + "FiguraParaElInforme.BMP", "BMP");
    GuardarImagen(imagen.toImage(), carpeta + "FiguraParaElInforme.JPG", "JPG");
}

void TfrmRES::Button3Click() { CopiarGrafico(PageControl1->currentIndex()); }

void TfrmRES::Button4Click() {
    if (!ResultadosDelCaso()) return;
    const Sesion& s = VP();
    const std::string ruta = Dialogo().ArchivoParaGuardar("Archivos de informes PDF (*.pdf)|*.pdf",
                                                          s.CarpetaCasos() + s.nombreCaso,
                                                          s.CarpetaCaso() + s.nombreCaso + nombres_caso::kInforme);
    if (ruta.empty()) return;
    std::error_code ec;
    if (std::filesystem::exists(ruta, ec) &&
        !PreguntarSiSobreescribir("Confirmaci\xF3n", ""))
        return;
    const std::string clima = ArchivoClimatico();
    CopiarGrafico(0);
    DatosInforme datos;
    datos.departamento = contexto_.departamento;
    datos.localidad = contexto_.localidad;
    datos.archivoClimatico = clima;
    datos.datosGenerales = datosGenerales;
    datos.espacios = contexto_.espacios;
    datos.objeto = objeto;
    datos.referencia = referencia;
    datos.version = s.version;
    datos.rutaLogo = s.CarpetaLibreria() + "LogoOskraTavi.jpg";
    datos.rutaGrafico = s.CarpetaCasos() + "FiguraParaElInforme.JPG";
    datos.carpetaCaso = s.CarpetaCaso();
    std::string error;
    if (!EscribirInforme(ruta, datos, error)) {
        // The file is held by another program, most likely: the user puts it
        // right there.
        Advertir(error, "Error");
        return;
    }
    if (!Dialogo().AbrirDocumento(ruta))
        Advertir("Hay alg\xFAn problema para la presentaci\xF3n en pantalla del informe PDF.\n"
                 "Por favor, \xE1" "bralo directamente en el directorio donde lo ha creado",
                 "Error");
}

}  // namespace planvik
