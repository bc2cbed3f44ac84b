// The geometry and construction form: the general-data page (department,
// cadastral locality and climate zone, building, technician, pictures), the
// envelope page, and the case-file routines that the main window's toolbar
// calls (new, open, save).
#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DuenoDeLaCarpeta.h"
#include "GranBaseDeDatos.h"
#include "ModSupOr.h"

class QComboBox;
class QFormLayout;
class QModelIndex;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace planvik {

class TVP;

// The save dialog of a case file (new case and "Guardar") opened on the cases
// folder `carpeta`, asked again until the name passes the file-name rule (a
// '\' is a character of the name, and refused) and every file named after
// the case fits the file system of the case folders. A folder of that name
// (where it leads) holding a case's files, or with another case file beside
// it than the one chosen, is the user's to give up: unless it is the open
// case's own (saved under a name that leads to it), a question naming the
// folder and whose files they are asks first. Where the file chosen is the
// case file beside that folder and exists, the overwrite question is that
// question too, and names the folder. The overwrite question names the file
// replaced: always for a new case; for "Guardar", when the file is not the
// one the case was opened from or last written to. Empty when the user
// cancels or declines to replace an existing file or to give up that
// folder's files.
std::string PedirArchivoDeCaso(const std::string& carpeta, const std::string& propuesto, CasoPedido para);
// The message of a file name (as typed, without its folder) that breaks the
// rule: the valid characters, and the first one it refuses with its place.
void AvisarNombreInvalido(const std::string& nombre);
// After a text of the edit was refused: the focus on it, and its first
// character that the case file cannot hold selected.
void SenalarTexto(QLineEdit* edit);
// The value a cell of the faces grid stands for: the stored value it was
// filled from while it still shows the text it was filled with, else its
// text's value (NAN when that is not a number).
float ValorDeCelda(const QTableWidgetItem* celda);
// Shows a stored value in a cell of the faces grid as the grid writes its
// numbers (two decimals, or more where the value has them: «0,009»; the
// regional separator), the cell standing for that value until its text
// changes; see ValorDeCelda. `holgura`: see FormatoRegionalFiel.
void MostrarValorEnCelda(QTableWidget* rejilla, int fila, int columna, float valor, int holgura = 0);

class TfrmDefGeom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefGeom(TVP* vp);

    // The new-case flow: asks whether to abandon the loaded case and for the
    // new case's file name, then clears the case and writes its first file.
    // False, with nothing changed, when the user declines or cancels.
    bool NuevoCaso();
    // Reads a case file into the form. False, with nothing changed, when it
    // cannot be read, or when it is not the case file beside the folder of
    // its name (where that folder leads), that folder holds a case's files or
    // another case file lies beside it, and the user does not give the folder
    // up.
    bool AbrirCaso(const std::string& ruta);
    // Writes the case file; false (after the message) when it could not.
    bool GuardarCaso(const std::string& ruta);

    void MostrarDatosGenerales();
    // Stores the page into the general data; true when something blocks
    // leaving the page (a missing climate zone, a double quote in a text),
    // which is then brought into view with the focus on it. The zone is
    // asked (`conZona`) where the general page is left or the form closes,
    // never on the way to the page that holds it.
    bool AlmacenarDatosGenerales(bool conZona = true);
    void ComboBox3Change();
    void ComboBox2Change();
    void FijarValoresPorDefecto();

    bool TieneEspacios() const { return espacios && !espacios->empty(); }

    // Envelope page: the shown space and its faces grid.
    void Button1Click();  // adds a space from the page
    void Button3Click();  // "Aceptar": stores the dwelling
    void ComboBox1Select();
    // avisar: false checks without a message. comoArchivo: by the bounds of
    // what a case file may hold, so that a value kept from the file passes
    // (what the form shows of a stored space, against the space).
    bool AlmacenarEspacio(TModSupOr& espacio, bool avisar = true, bool comoArchivo = false);
    // Whether the values the envelope page shows differ from the space it
    // shows as stored (a value that does not pass its check differs).
    bool EspacioMostradoDifiere();
    // The stored space the page shows (the last of its name), or null.
    const TModSupOr* EspacioGuardadoMostrado() const;
    void Button6Click();  // adds a face
    void Button7Click();  // deletes the current face
    void AbrirSombras(int columna);
    void RellenarPrimeraCara(bool conFila7);
    // The orientation words offered to face column c.
    QStringList OrientacionesPara(int columna) const;
    // Whether a cell of the grid can be clicked and edited.
    bool PuedeEditar(int fila, int columna) const;
    // Recomputes the editability and colours of one face column.
    void Recolorear(int columna);
    // Ends an edit of a cell: the separator made regional; row 3 repaints the column.
    void ValidarCelda(int fila, int columna);
    // Marks each face's opaque U above what its layer set reaches (in red,
    // the bound in its hint) and names them on the page's line under the
    // grid (lblUAlcanzable), which is hidden while there is none. A roof U
    // that no face shows and the calculation takes (UCubiertaSinCara) is
    // named on a line of its own (lblUDelArchivo), with where it is mended.
    void SenalarUAlcanzables();
    void CambioOrientacion(int columna, const QString& texto);
    QString Celda(int fila, int columna) const;
    void PonerCelda(int fila, int columna, const QString& texto);
    // A stored value shown in a cell; see MostrarValorEnCelda.
    void MostrarValor(int fila, int columna, float valor, int holgura = 0);
    bool CeldaSinCambio(int fila, int columna) const;
    float ValorCelda(int fila, int columna) const;
    int NumeroCaras() const;

    // Editing is refused while a calculation runs.
    void PonerCalculando(bool calculando);

    // Controls (named as the form's controls; the tests drive them).
    QTabWidget* PageControl1;
    QTabWidget* PageControl2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox2;
    QLabel* Label1;
    QLabel* lblUAlcanzable = nullptr;
    QLabel* lblUDelArchivo = nullptr;
    QLineEdit* edZonaClimatica;
    QPushButton* btnMapa;
    QLineEdit* edDireccion;
    QLineEdit* edPadron;
    QLineEdit* edBlock;
    QLineEdit* edUnidad;
    QComboBox* cbTipoEdificio;
    QComboBox* cbNuevoOExistente;
    QLineEdit* edAnoConstruccion;
    QLineEdit* edNombreApellidosTec;
    QLineEdit* edDireccionTec;
    QLineEdit* edEMailTec;
    QLineEdit* edTelefonoTec;
    QLineEdit* edDato1;
    QPushButton* btnFoto;
    QPushButton* btnPlano;
    QLabel* Image1;
    QLabel* Image2;
    QPushButton* btnAceptar;
    // Envelope page.
    QLineEdit* Edit1;  // user name of the shown space (hidden)
    QLineEdit* Edit2;
    QLineEdit* edArea;
    QLineEdit* edAltPlanta;
    QLineEdit* edMultiplicador;  // hidden
    QComboBox* ComboBox1;        // hidden: reference names of the spaces
    QComboBox* cbCondOper;       // hidden: operating conditions
    QLineEdit* edVentil;         // hidden: air changes per hour
    QTableWidget* asgSupOr;
    QPushButton* Button1;          // "Aceptar" of the envelope page
    QPushButton* AdvGlassButton3;  // add a face
    QPushButton* AdvGlassButton4;  // delete a face
    class TfrmSombras* frmSombras;
    // Help buttons beside the grid rows.
    QPushButton* btnAyudaOrientacion;
    QPushButton* btnAyudaMuros;
    QPushButton* btnAyudaVidrios;
    QPushButton* btnAyudaVidriosTextoReferencia;
    QPushButton* btnAyudaSombrasMoviles;
    void btnAyudaOrientacionClick();
    void btnAyudaMurosClick();
    void btnAyudaVidriosClick();
    void btnAyudaVidriosTextoReferenciaClick();
    void btnAyudaSombrasMovilesClick();
    // A help button of the grid: the row it stands beside (between that row
    // and the next when entreFilas), and its place from the column's right end.
    struct AyudaDeFila {
        QPushButton* boton;
        int fila;
        int orden;
        bool entreFilas;
    };
    std::vector<AyudaDeFila> AyudasDeLaRejilla() const;
    // Puts the help buttons at the right end of the title column as it now lies.
    void ColocarBotonesAyuda();

    bool modificado = false;
    std::optional<std::vector<TModSupOr>> espacios;
    float UMuroDefecto = 0.8f, UCubiertaDefecto = 0.5f, USueloDefecto = 0.5f, UVentanaDefecto = 3.5f,
          gVentanaDefecto = 0.7f;

public slots:
    void done(int r) override;  // the close query

protected:
    void showEvent(QShowEvent* e) override;
    // Asks before a user's click, wheel or key takes the general data to
    // another page (see IrAPaginaDatos).
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearPaginaDatosGenerales(QWidget* pagina);
    void CrearPaginaEnvolvente(QWidget* pagina);
    void VaciarEnvolvente();
    // The envelope page as a new space starts it: no name, the proposed
    // first face, no space in the list.
    void EspacioEnBlanco();
    void LugarInicial();
    void PonerBotonDefinir(int columna);
    void PonerValoresOcultos(int columna, float infiltracion, float fsi);
    // Shows the hidden name, air changes, multiplier and operating
    // conditions of the shown space, with their labels, while the stored one
    // holds a value the form refuses; hides them otherwise (no space: hidden).
    void MostrarOcultosACorregir(const TModSupOr* espacio);
    void Renumerar();
    void CargarImagenes();
    void ElegirImagen(const char* nombre, QLabel* destino);
    void MostrarAyudaImagen(const std::string& archivo, int ancho, int alto, const std::string& titulo);
    bool FormCloseQuery();
    // The page of `paginas` that a user's event on its tabs (or a key that
    // reached it) asks for; -1 when the event asks for none.
    int PaginaPedida(const QTabWidget* paginas, QObject* objeto, QEvent* evento) const;
    // Stores the general data and only then goes to the page; a missing
    // zone keeps the general page. PonerPaginaDatos changes it without asking.
    bool IrAPaginaDatos(int destino);
    // Tells the first text of the general-data page that the case file cannot
    // hold, and shows it selected; false when there is none.
    bool TextoQueElArchivoNoGuarda();
    void PonerPaginaDatos(int pagina);
    // Shows or hides "Dato1" with its label on "Otros Datos".
    void MostrarDato1(bool mostrar);
    // Shows the department and locality a case file stores. A place the
    // library does not know is shown as no locality (never the one shown
    // before) and kept for "Guardar" until a locality is chosen; the message
    // that names what is unknown, or an empty text.
    std::string PonerLugarDelArchivo(const std::string& ruta, const std::string& departamento,
                                     const std::string& localidad);

    // The zone rule of the place the department and locality lists show
    // (nothing known while no locality is chosen).
    ZonaDeLugar LugarMostrado() const;
    // The zone box as that rule has it: the zone the place fixes, the box
    // closed; where the user types the zone (a rural plot of a department
    // without one), the box open and showing `escrita`; with no locality of
    // the library, the box closed and showing `escrita`. The map button
    // serves every rural plot.
    void PonerZonaDelLugar(const QString& escrita);
    // The case's zone from the one its file stores (`zona`, replaced), by
    // the rule of the place the page shows: a zone the place fixes is taken
    // whatever the file says, a typed one only when it is A, B or C. The
    // warning for the user (empty when there is nothing to tell);
    // `cambiada` when the place's zone replaced another the file stores.
    std::string ZonaDelArchivo(const std::string& ruta, std::string& zona, bool& cambiada) const;

    // A case was opened or made: it is the case as its file holds it.
    void CasoEstablecido();
    // The department and locality are part of the case: a change of either
    // is a change of the case.
    void NotarLugar();

    TVP* vp_;
    QFormLayout* formularioEspacio_ = nullptr;  // the envelope page's fields above the grid
    QFormLayout* formularioOtros_ = nullptr;    // "Otros Datos" of the general data
    QString lugar_;
    int paginaDatos_ = 0;
    // The locality and department of the opened file when the library does
    // not know them: what "Guardar" writes while no locality is chosen.
    std::optional<std::pair<std::string, std::string>> lugarDelArchivo_;
    bool cambiandoPagina_ = false;
};

}  // namespace planvik
