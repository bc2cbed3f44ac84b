// The results window: the annual heating and cooling demands of the building
// as designed beside those of the reference building, and its monthly demands,
// as bar charts in kWh/m², read from <case>.res and <case>_IM.res. From here
// the user copies the current chart as an image, exports the hourly zone and
// weather files and writes the PDF report.
#pragma once

#include <QDialog>
#include <QSize>

#include <string>
#include <vector>

#include "ModSupOr.h"
#include "Resultados.h"

class QBarSet;
class QChartView;
class QPushButton;
class QTabWidget;

namespace planvik {

class DatosGenerales;
class GranBaseDeDatos;

// The results window's size for a requested one: at least 1000 wide, its
// height following its width (AjustarTamano), while that fits `maximo`, the
// screen's free area less the window's frame (an invalid size: no limit).
// When it does not, the requested size if that fits (a window manager
// maximising the window gives it the free area before it says so), else the
// largest size of the window's proportions that fits.
QSize TamanoEnPantalla(const QSize& pedido, const QSize& maximo);

// What the window takes from the geometry form when it is opened.
struct ContextoResultados {
    std::string localidad;
    std::string departamento;
    const std::vector<TModSupOr>* espacios = nullptr;
};

class TfrmRES : public QDialog {
    Q_OBJECT
public:
    TfrmRES(QWidget* owner, ContextoResultados contexto);

    void FormCanResize(int& ancho, int& alto) const { AjustarTamano(ancho, alto); }
    // The size the window takes for a requested one: the proportions of
    // FormCanResize within the screen's free area (see TamanoEnPantalla);
    // maximised, what it is given.
    QSize TamanoPermitido(const QSize& pedido) const;
    void Button1Click();  // Aceptar
    void Button2Click();  // hourly export
    void Button3Click();  // chart image to the clipboard and to FiguraParaElInforme.BMP/.JPG
    void Button4Click();  // PDF report

    // Saves the chart of a page (0 annual, 1 and 2 monthly) as the report's
    // figure and puts it on the clipboard.
    void CopiarGrafico(int pagina);
    std::string ArchivoClimatico() const;

    QTabWidget* PageControl1;
    QChartView* Chart1;
    QChartView* Chart2;
    QChartView* Chart3;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

    GranBaseDeDatos* baseDatos;
    DatosGenerales* datosGenerales;
    QBarSet* seriesMensuales[2] = {nullptr, nullptr};
    // Annual chart, categories heating, its reference, cooling, its
    // reference: the designed building's bars in [0] when not above the
    // reference (green), in [1] when above (red); the reference's bars.
    QBarSet* serieOBJ[2] = {nullptr, nullptr};
    QBarSet* serieOIM = nullptr;
    Demandas objeto;
    Demandas referencia;
    // Why a results file could not be read whole (empty when both were).
    std::string errorLectura;
    // True when both files were read whole and they are the results of the
    // case as it stands; otherwise tells the user why not.
    bool ResultadosDelCaso() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    ContextoResultados contexto_;
};

}  // namespace planvik
