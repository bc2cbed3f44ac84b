// Planvik's main window: the toolbar that drives the editor (new, open, save,
// geometry, calculation, results, help, about, exit), the splash (a window of
// its own) shown for the first two ticks of its timer, and the three-panel
// status bar. It owns the general data and the library data for the
// program's run.
#pragma once

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "DuenoDeLaCarpeta.h"

class QLabel;
class QTimer;
class QToolBar;
class QToolButton;

namespace planvik {

class TfrmDefGeom;
class TfrmAyuda;
class TfrmAcercaDe;
struct ArchivoQueQueda;

class TVP : public QMainWindow {
    Q_OBJECT
public:
    // carpetaEjecutable: the folder holding Libreria/ (default: the
    // executable's); carpetaProyectos: the projects root (default:
    // HALVORA_ROOT or ~/Proyectos-Oskra-Tavi/Halvora/).
    explicit TVP(const std::string& carpetaEjecutable = "", const std::string& carpetaProyectos = "");
    ~TVP() override;

    static std::string Titulo(const std::string& caso);
    void PonerTitulo(const std::string& caso);

    // Toolbar handlers.
    void AdvGlowButton7Click();  // Nuevo
    void AdvGlowButton6Click();  // Abrir
    void AdvGlowButton1Click();  // Guardar
    void btnET1Click();          // geometry
    void btnET2Click();          // calculation
    void btnResClick();          // results
    void AdvGlowButton2Click();  // Ayuda
    void AdvGlowButton5Click();  // Acerca de...
    void AdvGlowButton8Click();  // Salir
    void Timer1Timer();

    // Until the second tick of the timer, showing the main window shows the
    // splash window instead.
    void setVisible(bool visible) override;

    // While a calculation runs the toolbar and the geometry form refuse edits.
    void PonerCalculando(bool calculando);
    // The status panels speak of the case shown and of its last request:
    // they are emptied when another case is made or opened, and when a
    // calculation is asked for.
    void BorrarEstado();

    // Before anything discards changes that the case file does not hold:
    // asks whether to save them. True when the caller may go on (saved, or
    // not to be saved); false, with everything kept, on Cancelar or when the
    // save did not happen.
    bool GuardarCambiosAntes();
    // "Resultados" is enabled exactly when the case folder holds the results
    // of the case as it stands; its hint says why when it is not.
    void ActualizarResultados();
    // Removes from the folder of `caso`, where it leads, which a case has
    // just taken over ("Nuevo", "Guardar" under that name, "Abrir" of a file
    // kept elsewhere), the files the question on the folder named as going
    // (CarpetaDeUnCaso::LoQueToma: those named after each name that leads
    // there, and the pictures and side files where their case is known),
    // telling in one error those that stay; the pictures among them only
    // when `conImagenes` (the caller that puts its own in their place tells
    // them). Only where that folder is the own of `guardado`, the open case
    // saved under `caso`, do its files stay. What the folder held, as the
    // question told it, is returned.
    CarpetaDeUnCaso::Reparto QuitarArchivosDeOtroCaso(const std::string& caso, bool conImagenes,
                                                      const std::string& guardado = "") const;
    // Tells in one error the files that could not be removed from the folder
    // of `caso`, with why; nothing when none stays.
    void AvisarArchivosQueQuedan(const std::string& caso, const std::vector<ArchivoQueQueda>& quedan) const;

    QToolBar* ToolBar1;
    QToolButton* AdvGlowButton7;
    QToolButton* AdvGlowButton6;
    QToolButton* AdvGlowButton1;
    QToolButton* btnET1;
    QToolButton* btnET2;
    QToolButton* btnRes;
    QToolButton* AdvGlowButton2;
    QToolButton* AdvGlowButton5;
    QToolButton* AdvGlowButton8;
    QWidget* pnlPantallaInicial;
    QLabel* Label2;
    QLabel* panelesEstado[3];
    QTimer* Timer1;
    int ticksTemporizador = 0;

    TfrmDefGeom* frmDefGeom;
    TfrmAyuda* frmAyuda;
    TfrmAcercaDe* frmAcercaDe;

protected:
    // "Salir" and the close box: refused during a calculation, and asked
    // first when the case has unsaved changes.
    void closeEvent(QCloseEvent* e) override;

private:
    bool enPantallaInicial_ = true;
    bool calculando_ = false;
    // Carries the results of the case saved under another name along to it.
    bool LlevarResultados(const std::string& origen, const std::string& destino) const;
    // The case's photograph and plan go to the folder of the name it is
    // saved under, and a picture another case left there goes; what cannot
    // be carried or removed is told. The pictures named in `quedan` (whose
    // case cannot be told) stay as they are, neither replaced nor removed.
    void LlevarImagenes(const std::string& origen, const std::string& destino,
                        const std::vector<std::string>& quedan = {}) const;
    // Removes the picture `archivo` from the folder of `caso`, telling it when
    // it cannot.
    void QuitarImagen(const std::string& caso, const char* archivo) const;
    QToolButton* Boton(const QString& nombre, const QString& texto, const QString& pista, int imagen);
};

// The main window as the program opens it: over the folder of the running
// program, where its engine and its library lie, found from the link to the
// running program as the file system's bytes (`argv0`, the path it was
// started by, when there is no link), so that a folder whose name is not
// UTF-8 is found too.
std::unique_ptr<TVP> VentanaDelPrograma(const char* argv0);

}  // namespace planvik
