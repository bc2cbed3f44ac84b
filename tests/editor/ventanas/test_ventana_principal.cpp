// Planvik's main window and general-data page driven as a user would:
// start-up, toolbar states, new / edit / save / open, the climate-zone rule,
// and the faults mended in the new, open and save flows.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "../ApoyoEditor.h"
#include "../CasoEjemplo.h"
#include "DatosGenerales.h"
#include "DialogosQt.h"
#include "Fatal.h"
#include "FormAyuda.h"
#include "FormDefGeom.h"
#include "GranBaseDeDatos.h"
#include "HiloCalculador.h"
#include "Huella.h"
#include "Servicios.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"
#include "VentanaPrueba.h"

using namespace planvik;
using prueba::W;

namespace {

// A main window over the built library folder and a scratch projects root.
struct Editor : EditorPrueba {
    using EditorPrueba::EditorPrueba;
    TfrmDefGeom& geo() { return *vp->frmDefGeom; }
    std::string Titulo() const { return C(vp->windowTitle()); }
    void ElegirDepartamento(const std::string& d) {
        geo().ComboBox3->setCurrentIndex(geo().ComboBox3->findText(Q(d)));
        geo().ComboBox3Change();
    }
    void ElegirLocalidad(const std::string& l) {
        geo().ComboBox2->setCurrentIndex(geo().ComboBox2->findText(Q(l)));
        geo().ComboBox2Change();
    }
};

}  // namespace

TEST(VentanaPrincipal, ArranqueYPantallaInicial) {
    Editor e("ui_arranque");
    EXPECT_EQ(e.Titulo(), TVP::Titulo("NINGUNO"));
    EXPECT_EQ(VP().nombreCaso, "ParaCalcular");
    EXPECT_FALSE(e.vp->btnET1->isEnabled());
    EXPECT_FALSE(e.vp->btnET2->isEnabled());
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EXPECT_TRUE(e.vp->AdvGlowButton7->isEnabled());
    for (const char* sub : {"Casos", "Temporales/OBJ", "Temporales/OIM"})
        EXPECT_TRUE(std::filesystem::is_directory(e.raiz + sub)) << sub;
    // The splash's timer ticks every 2 s, and showing a window delivers a
    // tick that is due: the test ticks by hand, so the timer is pushed far
    // off first, lest a slow start (a sanitizer build under load) let a
    // real tick in.
    EXPECT_EQ(e.vp->Timer1->interval(), 2000);
    e.vp->Timer1->start(3600 * 1000);
    e.vp->show();
    EXPECT_TRUE(e.vp->ToolBar1->isHidden());
    e.vp->Timer1Timer();  // the first tick changes nothing
    EXPECT_TRUE(e.vp->ToolBar1->isHidden());
    EXPECT_TRUE(e.vp->Timer1->isActive());
    e.vp->Timer1Timer();
    EXPECT_FALSE(e.vp->ToolBar1->isHidden());
    EXPECT_FALSE(e.vp->Timer1->isActive());
    EXPECT_EQ(e.vp->size(), QSize(1024, 633));
    QApplication::processEvents();
    EXPECT_TRUE(e.vp->grab().save(QString::fromStdString(Capturas() + "ventana_principal.png")));
}

namespace {
// The window flags a widget has each time it is shown.
struct BanderasAlMostrar : QObject {
    std::vector<Qt::WindowFlags> banderas;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) banderas.push_back(static_cast<QWidget*>(o)->windowFlags());
        return false;
    }
};
}  // namespace

// The splash is a borderless window of its own, and the main window is shown
// once, with the border it keeps: the flags of a shown window are never
// changed, since the platform then makes its native window anew, and on an X
// display the dialogs opened over the remade window painted black.
TEST(VentanaPrincipal, LaPantallaInicialNoRehaceLaVentana) {
    Editor e("ui_pantalla_inicial");
    BanderasAlMostrar vistas;
    e.vp->installEventFilter(&vistas);
    e.vp->show();
    QApplication::processEvents();
    QWidget* inicial = e.vp->pnlPantallaInicial;
    EXPECT_TRUE(inicial->isVisible());
    EXPECT_TRUE(inicial->isWindow());
    EXPECT_TRUE(inicial->windowFlags() & Qt::FramelessWindowHint);
    e.vp->Timer1Timer();
    e.vp->Timer1Timer();
    QApplication::processEvents();
    EXPECT_TRUE(e.vp->isVisible());
    EXPECT_FALSE(inicial->isVisible());
    EXPECT_FALSE(e.vp->windowFlags() & Qt::FramelessWindowHint);
    ASSERT_FALSE(vistas.banderas.empty());
    for (Qt::WindowFlags b : vistas.banderas) EXPECT_EQ(b, e.vp->windowFlags());
    // Hidden and shown again, it stays the work window.
    e.vp->hide();
    e.vp->show();
    EXPECT_TRUE(e.vp->isVisible());
    EXPECT_FALSE(inicial->isVisible());
    e.vp->removeEventFilter(&vistas);
}

TEST(VentanaPrincipal, NuevoEditarGuardarAbrir) {
    Editor e("ui_ciclo");
    auto& d = e.dp.d;
    // New case: its first file is written at once.
    d.archivos = {e.raiz + "Casos/caso_a.kvt"};
    e.vp->AdvGlowButton7Click();
    EXPECT_EQ(e.Titulo(), TVP::Titulo("CASO_A"));
    EXPECT_TRUE(std::filesystem::exists(e.raiz + "Casos/CASO_A.KVT"));
    EXPECT_TRUE(std::filesystem::is_directory(e.raiz + "Casos/CASO_A"));
    EXPECT_TRUE(e.vp->btnET1->isEnabled());
    // Edit the general data as the user does.
    e.ElegirDepartamento("ROCHA");
    e.ElegirLocalidad("LA PALOMA");
    EXPECT_EQ(C(e.geo().edZonaClimatica->text()), "C");
    e.geo().edDireccion->clear();
    QTest::keyClicks(e.geo().edDireccion, "Ruta 10 km 230, ");
    e.geo().edDireccion->insert(QString::fromUtf8("Peñarol"));  // QTest types ASCII only
    e.geo().edNombreApellidosTec->setText("Luis Suárez");
    e.geo().cbTipoEdificio->setCurrentIndex(1);
    EXPECT_FALSE(e.geo().AlmacenarDatosGenerales());
    // Saving needs a space (the envelope page adds it).
    e.vp->AdvGlowButton1Click();
    EXPECT_EQ(d.registros.back().texto, "No hay nada que guardar");
    e.geo().espacios->push_back(prueba::EspaciosEjemplo()[0]);
    d.archivos = {e.raiz + "Casos/caso_b.kvt"};
    e.vp->AdvGlowButton1Click();
    EXPECT_EQ(e.Titulo(), TVP::Titulo("CASO_B"));
    const std::string guardado = prueba::LeerArchivo(e.raiz + "Casos/CASO_B.KVT");
    EXPECT_NE(guardado.find(W("direccion          = \"Ruta 10 km 230, Peñarol\"")), std::string::npos);
    EXPECT_NE(guardado.find("LOCALIDAD = \"LA PALOMA\""), std::string::npos);

    // Change everything, then open the saved file: the fields come back.
    e.ElegirDepartamento("SALTO");
    e.geo().edDireccion->setText("otra");
    e.geo().AlmacenarDatosGenerales();
    d.archivos = {e.raiz + "Casos/CASO_B.KVT"};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(e.Titulo(), TVP::Titulo("CASO_B"));
    EXPECT_EQ(C(e.geo().ComboBox3->currentText()), "ROCHA");
    EXPECT_EQ(C(e.geo().ComboBox2->currentText()), "LA PALOMA");
    EXPECT_EQ(e.geo().edDireccion->text(), QString::fromUtf8("Ruta 10 km 230, Peñarol"));
    EXPECT_EQ(e.geo().cbTipoEdificio->currentText(), "Colectiva");
    EXPECT_EQ(e.geo().edZonaClimatica->text(), "C");
    EXPECT_TRUE(e.vp->btnET1->isEnabled());
    EXPECT_FALSE(e.vp->btnET2->isEnabled());
    // Saved again under the same name (overwrite: Yes): the same bytes.
    d.respuestas = {true};
    d.archivos = {e.raiz + "Casos/caso_b.kvt"};
    e.vp->AdvGlowButton1Click();
    EXPECT_EQ(prueba::LeerArchivo(e.raiz + "Casos/CASO_B.KVT"), guardado);
    EXPECT_EQ(d.registros.back().texto, W("El fichero ya existe, ¿desea sobreescribirlo?"));

    // The page shows a technician's usual texts whole, and its groups take
    // the height of their fields (no empty band inside them).
    TfrmDefGeom& g = e.geo();
    g.resize(1008, 594);
    g.show();  // fills the page from the general data
    g.edNombreApellidosTec->setText(QString::fromUtf8("María Fernanda Rodríguez Pereira"));
    g.edDireccionTec->setText("Av. 18 de Julio 1234, apto. 501, Montevideo");
    g.edEMailTec->setText("maria.rodriguez@ingenieria.com.uy");
    g.edTelefonoTec->setText("+598 2 901 2345 / 099 123 456");
    g.edDireccion->setText("Ruta 10 km 230, esquina Las Garzas");
    QApplication::processEvents();
    for (QLineEdit* campo : {g.edNombreApellidosTec, g.edDireccionTec, g.edEMailTec, g.edTelefonoTec, g.edDireccion})
        EXPECT_GE(campo->width(), campo->fontMetrics().horizontalAdvance(campo->text()) + 12)
            << campo->objectName().toStdString();
    for (QGroupBox* grupo : g.PageControl2->widget(0)->findChildren<QGroupBox*>())
        EXPECT_LE(grupo->height(), grupo->sizeHint().height() + 4) << grupo->title().toStdString();
    EXPECT_TRUE(g.grab().save(QString::fromStdString(Capturas() + "datos_generales.png")));
    g.hide();
}

namespace {
// The regular files directly in a folder, sorted.
std::vector<std::string> Archivos(const std::string& carpeta) {
    std::vector<std::string> r;
    for (const auto& x : std::filesystem::directory_iterator(carpeta))
        if (x.is_regular_file()) r.push_back(x.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}
}  // namespace

// One case, one file: the new case's file carries the upper-cased name that
// "Guardar" proposes, so saving replaces it (after the question) and the
// reopened file holds the saved space. A case file named in lower case by
// another hand is the same case's file too.
TEST(VentanaPrincipal, UnCasoUnArchivo) {
    Editor e("ui_un_archivo");
    auto& d = e.dp.d;
    const std::string casos = e.raiz + "Casos/";
    d.archivos = {casos + "casa_walk.KVT"};
    e.vp->AdvGlowButton7Click();
    EXPECT_EQ(e.Titulo(), TVP::Titulo("CASA_WALK"));
    e.geo().espacios->push_back(prueba::EspaciosEjemplo()[0]);
    d.archivos = {DialogosGrabados::kAceptarPropuesto};
    d.respuestas = {true};
    e.vp->AdvGlowButton1Click();
    ASSERT_FALSE(d.propuestos.empty());
    EXPECT_EQ(d.propuestos.back(), casos + "CASA_WALK.KVT");
    ASSERT_FALSE(d.registros.empty());
    EXPECT_EQ(d.registros.back().texto, W("El fichero ya existe, ¿desea sobreescribirlo?"));
    EXPECT_EQ(Archivos(casos), std::vector<std::string>{"CASA_WALK.KVT"});
    e.geo().espacios->clear();
    d.archivos = {casos + "CASA_WALK.KVT"};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(e.geo().espacios->size(), 1u);

    std::filesystem::copy_file(prueba::RutaEjemplo(), casos + "otra.kvt");
    d.archivos = {casos + "otra.kvt"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(e.geo().espacios->size(), 4u);
    e.geo().espacios->pop_back();
    d.archivos = {DialogosGrabados::kAceptarPropuesto};
    d.respuestas = {true};
    e.vp->AdvGlowButton1Click();
    EXPECT_EQ(Archivos(casos), (std::vector<std::string>{"CASA_WALK.KVT", "otra.kvt"}));
    d.archivos = {casos + "otra.kvt"};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(e.geo().espacios->size(), 3u);
    // A new case typed as an existing file in another case of letters asks
    // before it replaces that file, and names it.
    d.respuestas = {true, false};
    d.archivos = {casos + "Otra"};
    EXPECT_FALSE(e.geo().NuevoCaso());
    EXPECT_EQ(d.registros.back().texto, W("El fichero ya existe, ¿desea sobreescribirlo?\n\nEl archivo ") + casos +
                                            W("otra.kvt se reemplazará por el del caso nuevo."));
    EXPECT_EQ(e.geo().espacios->size(), 3u);
}

namespace {

// Messages and questions recorded and answered from the script, while the
// save dialog is Qt's own, as the program shows it.
struct ConDialogoDeGuardarQt : DialogosGrabados {
    DialogosQt qt;
    Dialogos* anterior;
    ConDialogoDeGuardarQt() : anterior(PonerDialogos(this)) {}
    ~ConDialogoDeGuardarQt() override { PonerDialogos(anterior); }
    std::string ArchivoParaGuardar(const std::string& filtro, const std::string& carpeta,
                                   const std::string& propuesto) override {
        propuestos.push_back(propuesto);
        return qt.ArchivoParaGuardar(filtro, carpeta, propuesto);
    }
};

// The user of the save dialog: at each step, while the dialog shows, a name
// typed over the name field's text (kEnter: the field as it stands) and
// Enter pressed. Records the folder the dialog showed and the text of its
// accept button at each step. A dialog still open when the steps are done
// is cancelled.
struct UsuarioDelDialogo {
    static constexpr const char* kEnter = "<Enter>";
    std::deque<std::string> pasos;
    std::vector<std::string> carpetas, botones;
    bool quedoAbierto = false;
    bool enUnPaso = false;
    QTimer reloj;
    UsuarioDelDialogo() {
        reloj.setInterval(20);
        QObject::connect(&reloj, &QTimer::timeout, [this] { Paso(); });
        reloj.start();
    }
    void Paso() {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo || enUnPaso) return;
        enUnPaso = true;
        Paso(dialogo);
        enUnPaso = false;
    }
    // What the dialog's list lacks of its folder's entries that it lists
    // (the folders and the case files); empty once it shows them all.
    static std::string Listada(QFileDialog* dialogo) {
        auto* lista = dialogo->findChild<QListView*>("listView");
        auto* modelo = lista ? qobject_cast<QFileSystemModel*>(lista->model()) : nullptr;
        const std::string carpeta = dialogo->directory().absolutePath().toStdString();
        if (!modelo) return "the dialog has no list";
        const std::string mostrada = modelo->filePath(lista->rootIndex()).toStdString();
        if (mostrada != carpeta) return "the list shows " + mostrada + ", not " + carpeta;
        std::set<std::string> listadas;
        for (int i = 0; i < modelo->rowCount(lista->rootIndex()); ++i)
            listadas.insert(modelo->fileName(modelo->index(i, 0, lista->rootIndex())).toStdString());
        std::string faltan;
        std::error_code ec;
        for (const auto& entrada : std::filesystem::directory_iterator(carpeta, ec)) {
            const std::string nombre = entrada.path().filename().string();
            const bool deCaso =
                entrada.is_regular_file(ec) && Mayusculas(entrada.path().extension().string()) == ".KVT";
            if (nombre[0] != '.' && (entrada.is_directory(ec) || deCaso) && !listadas.count(nombre))
                faltan += " " + nombre;
        }
        if (ec) return carpeta + " cannot be read: " + ec.message();
        return faltan.empty() ? "" : "the list of " + carpeta + " lacks" + faltan;
    }
    void Paso(QFileDialog* dialogo) {
        if (pasos.empty()) {
            quedoAbierto = true;
            dialogo->reject();
            return;
        }
        auto* campo = dialogo->findChild<QLineEdit*>("fileNameEdit");
        auto* caja = dialogo->findChild<QDialogButtonBox*>("buttonBox");
        if (!campo || !caja) return;
        const std::string paso = pasos.front();
        pasos.pop_front();
        // As a user: once the dialog is in front with the caret in its name
        // field (while the field lacks the focus, the dialog writes the file
        // it selects in its list over what was typed) and the folder is
        // listed, however long a loaded machine takes to list it.
        const bool listo = Esperar([dialogo, campo] { return campo->hasFocus() && Listada(dialogo).empty(); },
                [dialogo, campo] {
                    std::string falta = "the caret in the save dialog's name field and its folder listed:";
                    if (!campo->hasFocus()) {
                        const QWidget* foco = QApplication::focusWidget();
                        const QWidget* activa = QApplication::activeWindow();
                        falta += " the focus is in " +
                                 (foco ? foco->objectName().toStdString() : std::string("no widget")) +
                                 " of the active window " + (activa ? activa->metaObject()->className() : "(none)");
                    }
                    return falta + " " + Listada(dialogo);
                });
        if (!listo) {  // typed now, the name could be lost: nothing is saved
            pasos.clear();
            dialogo->reject();
            return;
        }
        carpetas.push_back(C(dialogo->directory().absolutePath()));
        if (paso != kEnter) {
            campo->selectAll();
            QTest::keyClicks(campo, QString::fromStdString(paso));
        }
        // The button's label follows the name once the dialog's own handlers
        // have run, some of them queued: after what was posted before this.
        bool atendido = false;
        QMetaObject::invokeMethod(dialogo, [&atendido] { atendido = true; }, Qt::QueuedConnection);
        Esperar([&atendido] { return atendido; }, [] { return std::string("the save dialog's handlers of the name"); });
        QPushButton* aceptar = caja->button(QDialogButtonBox::Save);
        botones.push_back(aceptar ? C(aceptar->text().remove('&')) : "");
        QTest::keyClick(campo, Qt::Key_Return);
    }
};

size_t Espacios(const std::string& archivo) {
    const std::string t = prueba::LeerArchivo(archivo);
    size_t n = 0;
    for (size_t p = t.find("= MODULO"); p != std::string::npos; p = t.find("= MODULO", p + 1)) ++n;
    return n;
}

}  // namespace

// A case saved under the name of an existing case, typed in the save dialog
// as a user types it (no extension, the name of its results folder as well),
// is that case: the overwrite question, then its file beside its folder,
// where "Abrir" finds it; never a second case file inside its folder. A
// folder that is not a case's is entered, as in any save dialog.
TEST(VentanaPrincipal, GuardarConElNombreDeUnCasoExistente) {
    Editor e("ui_guardar_caso");
    ConDialogoDeGuardarQt d;
    const std::string casos = e.raiz + "Casos/";
    // The overwrite question says that the file is not the open case's, and
    // stands for the case's folder too, and names it.
    const std::string pregunta = W("El fichero ya existe, ¿desea sobreescribirlo?\n\nEl archivo ") + casos +
                                 "STALE2.KVT no es " + casos +
                                 W("CASA.KVT, el archivo del caso que está editando.\n\nLa carpeta ") + casos +
                                 "STALE2/ guarda archivos";
    std::filesystem::create_directories(casos + "Archivo");
    struct Caso {
        const char* que;
        std::vector<std::string> pasos;
        bool pregunta;        // the overwrite question is asked
        bool si;              // and answered Yes
        std::string escrito;  // the file the case is written to ("" none)
        std::string boton;    // the accept button after the first name is typed
        std::string ultima;   // the folder shown at the last step taken
    };
    const Caso kCasos[] = {
        {"nombre del caso", {"STALE2", UsuarioDelDialogo::kEnter}, true, true, "STALE2.KVT", "Guardar", "Casos"},
        {"otras letras", {"stale2"}, true, true, "STALE2.KVT", "Guardar", "Casos"},
        {"con su carpeta", {"STALE2/STALE2"}, true, true, "STALE2.KVT", "Guardar", "Casos"},
        {"no sobreescribir", {"STALE2"}, true, false, "", "Guardar", "Casos"},
        {"carpeta que no es un caso", {"Archivo", "OTRO"}, false, false, "Archivo/OTRO.KVT", "Abrir", "Casos/Archivo"},
    };
    for (const Caso& c : kCasos) {
        // An existing case of four spaces with its results folder, and the
        // case in the editor: another one, of three.
        std::filesystem::remove_all(casos + "STALE2");
        std::filesystem::create_directories(casos + "STALE2");
        prueba::EscribirArchivo(casos + "STALE2/STALE2.res", "resultados");
        std::filesystem::copy_file(prueba::RutaEjemplo(), casos + "STALE2.KVT",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(prueba::RutaEjemplo(), casos + "CASA.KVT",
                                   std::filesystem::copy_options::overwrite_existing);
        d.archivos = {casos + "CASA.KVT"};
        e.vp->AdvGlowButton6Click();
        ASSERT_EQ(VP().nombreCaso, "CASA");
        e.geo().espacios->pop_back();

        UsuarioDelDialogo usuario;
        usuario.pasos.assign(c.pasos.begin(), c.pasos.end());
        d.registros.clear();
        d.respuestas = {c.si};
        e.vp->AdvGlowButton1Click();
        usuario.reloj.stop();
        EXPECT_FALSE(usuario.quedoAbierto) << c.que;
        ASSERT_FALSE(usuario.botones.empty()) << c.que;
        EXPECT_EQ(usuario.botones.front(), c.boton) << c.que;
        EXPECT_EQ(usuario.carpetas.back(), e.raiz + c.ultima) << c.que;
        const bool preguntado = !d.registros.empty() && d.registros.front().texto.rfind(pregunta, 0) == 0;
        EXPECT_EQ(preguntado, c.pregunta) << c.que;
        EXPECT_FALSE(std::filesystem::exists(casos + "STALE2/STALE2.KVT")) << c.que;
        EXPECT_EQ(Espacios(casos + "STALE2.KVT"), c.escrito == "STALE2.KVT" ? 3u : 4u) << c.que;
        if (!c.escrito.empty()) {
            EXPECT_EQ(Espacios(casos + c.escrito), 3u) << c.que;
            EXPECT_EQ(e.Titulo(), TVP::Titulo(NombreDeCaso(c.escrito))) << c.que;
        } else {
            EXPECT_EQ(e.Titulo(), TVP::Titulo("CASA")) << c.que;
        }
    }
}

// The file a name chosen in the save dialog gives: in the cases folder for a
// name chosen inside the folder of a case (named after the case saved, or
// with its case file beside it), reached as it is or through a link, where
// it was chosen otherwise; the name in capitals, and an existing file in
// other letters is the same file.
TEST(VentanaPrincipal, ArchivoDeCasoFueraDeLaCarpetaDeUnCaso) {
    Editor e("ui_archivo_caso");
    const std::string casos = e.raiz + "Casos/";
    for (const char* c : {"STALE2", "NUEVO", "Archivo"}) std::filesystem::create_directories(casos + c);
    prueba::EscribirArchivo(casos + "stale2.kvt", "");
    // Links to a case's folder, from elsewhere and from the cases folder.
    std::filesystem::create_directory_symlink(casos + "STALE2", e.raiz + "enlace");
    std::filesystem::create_directory_symlink(casos + "STALE2", casos + "ENLACE");
    const std::pair<std::string, std::string> kCasos[] = {
        {"STALE2/STALE2", "stale2.kvt"},     {"STALE2/otro.kvt", "OTRO.KVT"},
        {"NUEVO/nuevo", "NUEVO.KVT"},        {"../Casos/STALE2/Stale2.KVT", "stale2.kvt"},
        {"Archivo/OTRO", "Archivo/OTRO.KVT"}, {"STALE2", "stale2.kvt"},
        {"caso_b.kvt", "CASO_B.KVT"},         {"../enlace/STALE2.KVT", "stale2.kvt"},
        {"../enlace/otro", "OTRO.KVT"},       {"ENLACE/otro", "OTRO.KVT"}};
    // "Guardar" names the cases folder without its last '/', "Nuevo" with it.
    for (const std::string& carpeta : {e.raiz + "Casos", casos})
        for (const auto& [elegido, archivo] : kCasos)
            EXPECT_EQ(ArchivoDeCaso(casos + elegido, carpeta), casos + archivo) << elegido << " en " << carpeta;
    // A '\' is no folder here but a character of the name, which the rule
    // refuses.
    auto& d = e.dp.d;
    d.archivos = {casos + "STALE2\\STALE2", casos + "bien"};
    EXPECT_EQ(PedirArchivoDeCaso(casos, casos, CasoPedido::Guardado), casos + "BIEN.KVT");
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(d.registros[0].titulo, W("Nombre inválido"));
}

// "Nuevo" brings the department and the locality back to where a fresh form
// has them ("Todas", every locality, none chosen) before it writes the new
// case's first file, so the file holds what the form shows.
TEST(VentanaPrincipal, NuevoVuelveAlDepartamentoYLocalidadIniciales) {
    Editor e("ui_nuevo_lugar");
    auto& d = e.dp.d;
    const int localidades = e.geo().ComboBox2->count();
    d.archivos = {e.raiz + "Casos/paysandu.kvt"};
    ASSERT_TRUE(e.geo().NuevoCaso());
    e.ElegirDepartamento("PAYSANDU");
    e.ElegirLocalidad("QUEBRACHO");
    ASSERT_EQ(C(e.geo().edZonaClimatica->text()), "A");
    e.geo().AlmacenarDatosGenerales();
    d.respuestas = {true};
    d.archivos = {e.raiz + "Casos/otro.kvt"};
    ASSERT_TRUE(e.geo().NuevoCaso());
    EXPECT_EQ(C(e.geo().ComboBox3->currentText()), "Todas");
    EXPECT_EQ(e.geo().ComboBox2->currentIndex(), -1);
    EXPECT_EQ(e.geo().ComboBox2->count(), localidades);
    const std::string archivo = prueba::LeerArchivo(e.raiz + "Casos/OTRO.KVT");
    EXPECT_NE(archivo.find("    LOCALIDAD = \"\" \r\n"), std::string::npos) << archivo.substr(0, 400);
    EXPECT_NE(archivo.find("    ZONA-CLIMATICA = \"Todas\" \r\n"), std::string::npos) << archivo.substr(0, 400);
}

TEST(VentanaPrincipal, ZonaClimaticaPorDepartamentoYLocalidad) {
    Editor e("ui_zonas");
    struct Caso {
        const char* departamento;  // "" keeps "Todas"
        const char* localidad;
        const char* zona;
        bool zonaEditable;
        const char* departamentoFinal;
    };
    const Caso casos[] = {
        {"SALTO", "SALTO", "A", false, "SALTO"},
        {"TACUAREMBO", "PASO DE LOS TOROS", "B", false, "TACUAREMBO"},
        {"ROCHA", "PADRÓN RURAL", "C", false, "ROCHA"},       // the department's own rural row
        {"ARTIGAS", "PADRÓN RURAL", "A", false, "ARTIGAS"},
        {"CANELONES", "PADRÓN RURAL", "", true, "CANELONES"},  // split department: typed by the user
        {"", "MINAS", "C", false, "LAVALLEJA"},               // from "Todas": the department follows
    };
    for (const auto& c : casos) {
        e.ElegirDepartamento(*c.departamento ? c.departamento : "Todas");
        e.ElegirLocalidad(W(c.localidad));
        EXPECT_EQ(C(e.geo().edZonaClimatica->text()), c.zona) << c.departamento << " " << c.localidad;
        EXPECT_EQ(e.geo().edZonaClimatica->isEnabled(), c.zonaEditable) << c.localidad;
        EXPECT_EQ(C(e.geo().ComboBox3->currentText()), c.departamentoFinal) << c.localidad;
        EXPECT_EQ(e.geo().btnMapa->isEnabled(), std::string(c.localidad) == "PADRÓN RURAL");
    }
    // An empty zone blocks leaving the page, with the warning.
    e.ElegirDepartamento("CANELONES");
    e.ElegirLocalidad(W("PADRÓN RURAL"));
    e.geo().PageControl2->setCurrentIndex(1);
    EXPECT_EQ(e.geo().PageControl2->currentIndex(), 0);
    EXPECT_EQ(e.dp.d.registros.back().texto, W("¡Debe seleccionar una zona climática!"));
    QTest::keyClicks(e.geo().edZonaClimatica, "bx");  // only A, B, C (either case) can be typed
    EXPECT_EQ(e.geo().edZonaClimatica->text(), "b");
    // The letter is taken in either case: the zone, its weather file and the
    // edit are the capital's.
    const size_t avisos = e.dp.d.registros.size();
    e.geo().PageControl2->setCurrentIndex(1);
    EXPECT_EQ(e.geo().PageControl2->currentIndex(), 1);
    EXPECT_EQ(e.dp.d.registros.size(), avisos);
    EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "B");
    EXPECT_EQ(e.geo().edZonaClimatica->text(), "B");
    EXPECT_EQ(ArchivoClimaticoDelCaso(W("PADRÓN RURAL"), DatosGenerales::Instancia()->ZonaClimatica,
                                      *GranBaseDeDatos::Instancia(), "CANELONES"),
              "ZONA_B.MET2");
    // The zone map opens in the help window.
    QTest::mouseClick(e.geo().btnMapa, Qt::LeftButton);
    EXPECT_TRUE(e.vp->frmAyuda->isVisible());
    EXPECT_EQ(C(e.vp->frmAyuda->windowTitle()), W("Ayuda Zonificación Climática"));
    EXPECT_FALSE(e.vp->frmAyuda->Image3->pixmap().isNull());
    e.vp->frmAyuda->hide();
}

namespace {
// Records, with every message, the page of the general data shown at that moment.
struct DialogosConPagina : DialogosGrabados {
    QTabWidget* paginas = nullptr;
    std::vector<int> paginaAlAvisar;
    void Mensaje(const std::string& texto, const std::string& titulo, Icono icono) override {
        paginaAlAvisar.push_back(paginas->currentIndex());
        DialogosGrabados::Mensaje(texto, titulo, icono);
    }
};
// Counts the times a widget is shown.
struct ContarMuestras : QObject {
    int veces = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++veces;
        return false;
    }
};
}  // namespace

// Leaving the general data without a valid zone, by every road a user has
// (a click on the tab, Ctrl+Tab from a field, an arrow key on the tabs): the
// warning comes while the page is still the one being left, and the other
// page is never shown; once the zone is valid the page changes.
TEST(VentanaPrincipal, SinZonaLaPaginaNoCambiaNiUnInstante) {
    Editor e("ui_pagina_zona");
    TfrmDefGeom& g = e.geo();
    DialogosConPagina d;
    d.paginas = g.PageControl2;
    Dialogos* anterior = PonerDialogos(&d);
    g.show();
    e.ElegirDepartamento("CANELONES");
    e.ElegirLocalidad(W("PADRÓN RURAL"));
    ASSERT_EQ(g.edZonaClimatica->text(), "");
    ASSERT_EQ(g.PageControl2->currentIndex(), 0);
    QApplication::processEvents();
    ContarMuestras imagenes;
    g.PageControl2->widget(1)->installEventFilter(&imagenes);
    QTabBar* pestanas = g.PageControl2->tabBar();
    const std::pair<const char*, std::function<void()>> caminos[] = {
        {"clic", [&] { QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center()); }},
        {"Ctrl+Tab", [&] { QTest::keyClick(g.edDireccion, Qt::Key_Tab, Qt::ControlModifier); }},
        {"flecha", [&] {
             pestanas->setFocus();
             QTest::keyClick(pestanas, Qt::Key_Right);
         }},
        {"rueda", [&] {
             const QPointF sobre = pestanas->tabRect(0).center();
             QWheelEvent rueda(sobre, pestanas->mapToGlobal(sobre), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(pestanas, &rueda);
         }},
    };
    for (const auto& [camino, hacer] : caminos) {
        d.paginaAlAvisar.clear();
        hacer();
        QApplication::processEvents();
        ASSERT_EQ(d.paginaAlAvisar.size(), 1u) << camino;
        EXPECT_EQ(d.paginaAlAvisar[0], 0) << camino;
        EXPECT_EQ(d.registros.back().texto, W("¡Debe seleccionar una zona climática!")) << camino;
        EXPECT_EQ(g.PageControl2->currentIndex(), 0) << camino;
        EXPECT_EQ(imagenes.veces, 0) << camino;
    }
    // Changed by code, the page is refused alike, the warning over the page left.
    d.paginaAlAvisar.clear();
    g.PageControl2->setCurrentIndex(2);
    EXPECT_EQ(d.paginaAlAvisar, std::vector<int>{0});
    EXPECT_EQ(g.PageControl2->currentIndex(), 0);
    // A valid zone lets the page change, without a word.
    g.edZonaClimatica->setText("B");
    d.paginaAlAvisar.clear();
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
    EXPECT_EQ(g.PageControl2->currentIndex(), 1);
    EXPECT_TRUE(d.paginaAlAvisar.empty());
    EXPECT_GE(imagenes.veces, 1);
    EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "B");
    g.PageControl2->widget(1)->removeEventFilter(&imagenes);
    g.hide();
    PonerDialogos(anterior);
}

TEST(VentanaPrincipal, CancelarYRechazarNoCambianNada) {
    Editor e("ui_cancelar");
    auto& d = e.dp.d;
    d.archivos = {e.raiz + "Casos/uno.kvt"};
    ASSERT_TRUE(e.geo().NuevoCaso());
    e.geo().espacios->push_back(prueba::EspaciosEjemplo()[0]);
    // New case: No to abandoning, or Cancel in the dialog, ends the request
    // (no loop) and keeps the case.
    d.respuestas = {false};
    e.vp->AdvGlowButton7Click();
    d.respuestas = {true};
    d.archivos = {};
    e.vp->AdvGlowButton7Click();
    EXPECT_EQ(e.geo().espacios->size(), 1u);
    EXPECT_EQ(e.Titulo(), TVP::Titulo("UNO"));
    // Save: Cancel writes nothing and keeps the name.
    e.vp->AdvGlowButton1Click();
    EXPECT_EQ(VP().nombreCaso, "UNO");
    EXPECT_FALSE(std::filesystem::exists(e.raiz + "Casos/.KVT"));
    // Save: an invalid name is refused and asked again.
    d.archivos = {e.raiz + "Casos/mi caso.kvt", e.raiz + "Casos/dos.kvt"};
    e.vp->AdvGlowButton1Click();
    EXPECT_EQ(e.Titulo(), TVP::Titulo("DOS"));
    bool avisado = false;
    for (const auto& r : d.registros) avisado |= r.titulo == W("Nombre inválido");
    EXPECT_TRUE(avisado);
    // Open: a name that breaks the rule is refused like a saved one.
    prueba::EscribirArchivo(e.raiz + "Casos/mal,nombre.kvt", prueba::LeerArchivo(prueba::RutaEjemplo()));
    d.archivos = {e.raiz + "Casos/mal,nombre.kvt"};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(d.registros.back().titulo, W("Nombre inválido"));
    EXPECT_EQ(e.Titulo(), TVP::Titulo("DOS"));
    EXPECT_EQ(VP().nombreCaso, "DOS");
    EXPECT_EQ(e.geo().espacios->size(), 1u);
    // Open: a file that does not exist changes nothing.
    d.archivos = {e.raiz + "Casos/no_existe.kvt"};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(d.registros.back().texto, "Error al abrir el archivo KVT. Introduzca un nombre de un archivo existente");
    EXPECT_EQ(e.Titulo(), TVP::Titulo("DOS"));
}

// A zone the user types (a rural plot of a department without a zone of its
// own) is taken from a case file only when it is A, B or C, in either case.
TEST(VentanaPrincipal, ZonaDelArchivoSoloABoC) {
    Editor e("ui_zona_archivo");
    auto& d = e.dp.d;
    std::string texto = prueba::LeerArchivo(prueba::RutaEjemplo());
    for (const char* clave : {"LOCALIDAD = \"", "ZONA-CLIMATICA = \""}) {
        const size_t q = texto.find(clave) + std::string(clave).size();
        texto.replace(q, std::string("MONTEVIDEO").size(),
                      *clave == 'L' ? W("PADRÓN RURAL") : std::string("CANELONES"));
    }
    const std::string clave = "ZonaClimatica      = \"C\"";
    const size_t p = texto.find(clave);
    ASSERT_NE(p, std::string::npos);
    // The stored zone, and the zone the case takes ("" when refused): a
    // lower-case letter is taken as the box takes it.
    for (const auto& [zona, tomada] : std::vector<std::pair<std::string, std::string>>{
             {"B", "B"}, {"..\\\\x", ""}, {"Z", ""}, {"c", "C"}}) {
        const bool aceptada = !tomada.empty();
        std::string t = texto;
        t.replace(p, clave.size(), "ZonaClimatica      = \"" + zona + "\"");
        prueba::EscribirArchivo(e.raiz + "Casos/zona.kvt", t);
        const size_t antes = d.registros.size();
        d.archivos = {e.raiz + "Casos/zona.kvt"};
        e.vp->AdvGlowButton6Click();
        EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, tomada) << zona;
        EXPECT_EQ(d.registros.size(), antes + (aceptada ? 0u : 1u)) << zona;
        EXPECT_EQ(e.geo().espacios->size(), 4u);
        EXPECT_EQ(C(e.geo().ComboBox3->currentText()), "CANELONES");
        EXPECT_TRUE(e.geo().edZonaClimatica->isEnabled());
    }
}

// Whenever the page shows a case, the zone box follows the rule of choosing
// the locality: closing the page and opening it again, after "Nuevo", after
// a close refused for want of a zone. A department that fixes the zone of
// its rural plots shows it with the box closed, so no other zone can be
// typed and calculated; the other departments' rural plots keep their typed
// zone.
TEST(VentanaPrincipal, LaZonaSigueAlDepartamentoCadaVezQueSeMuestra) {
    Editor e("ui_zona_al_mostrar");
    auto& d = e.dp.d;
    TfrmDefGeom& g = e.geo();
    d.archivos = {e.raiz + "Casos/rural.kvt"};
    ASSERT_TRUE(g.NuevoCaso());
    g.espacios->push_back(prueba::EspaciosEjemplo()[0]);  // a case the form can be closed on
    const auto cerrarYAbrir = [&g] {
        g.done(QDialog::Accepted);
        EXPECT_FALSE(g.isVisible());
        g.show();
        QApplication::processEvents();
    };
    const auto caja = [&g](const char* zona, bool abierta, const char* donde) {
        EXPECT_EQ(C(g.edZonaClimatica->text()), zona) << donde;
        EXPECT_EQ(g.edZonaClimatica->isEnabled(), abierta) << donde;
        EXPECT_EQ(g.Label1->isEnabled(), abierta) << donde;
    };
    g.show();
    QApplication::processEvents();
    caja("-", false, "Nuevo");
    EXPECT_FALSE(g.btnMapa->isEnabled());

    e.ElegirDepartamento("MONTEVIDEO");
    e.ElegirLocalidad(W("PADRÓN RURAL"));
    caja("C", false, "elegida");
    cerrarYAbrir();
    caja("C", false, "abierta de nuevo");
    EXPECT_TRUE(g.btnMapa->isEnabled());
    // Typed at, the box keeps the department's zone.
    g.edZonaClimatica->setFocus();
    QTest::keyClick(g.edZonaClimatica, Qt::Key_End);
    QTest::keyClick(g.edZonaClimatica, Qt::Key_Backspace);
    QTest::keyClicks(g.edZonaClimatica, "A");
    caja("C", false, "escrita");
    EXPECT_TRUE(g.grab().save(QString::fromStdString(Capturas() + "zona_padron_rural.png")));
    cerrarYAbrir();
    caja("C", false, "otra vez");
    EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "C");
    EXPECT_EQ(ArchivoClimaticoDelCaso(C(g.ComboBox2->currentText()), DatosGenerales::Instancia()->ZonaClimatica,
                                      *GranBaseDeDatos::Instancia(), C(g.ComboBox3->currentText())),
              "ZONA_C.MET2");

    // A rural plot whose zone is typed: the close is refused while it is
    // missing, the box stays open, and the typed zone is kept at every showing.
    e.ElegirDepartamento("CANELONES");
    e.ElegirLocalidad(W("PADRÓN RURAL"));
    caja("", true, "CANELONES");
    d.registros.clear();
    g.done(QDialog::Accepted);
    EXPECT_TRUE(g.isVisible());
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(d.registros[0].texto, W("¡Debe seleccionar una zona climática!"));
    caja("", true, "cierre rechazado");
    QTest::keyClicks(g.edZonaClimatica, "b");
    cerrarYAbrir();
    caja("B", true, "CANELONES abierta de nuevo");
    EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "B");
    // Another locality: its weather file's zone, the box closed.
    e.ElegirDepartamento("ROCHA");
    e.ElegirLocalidad("LA PALOMA");
    cerrarYAbrir();
    caja("C", false, "LA PALOMA");
    EXPECT_FALSE(g.btnMapa->isEnabled());
    g.hide();
}

// A case file whose zone disagrees with the one its place fixes is told to
// the user, naming both zones and the file; the case takes the place's zone
// (the page, the calculation and "Guardar"), and opening leaves the file as
// it was. A file without a zone, or with the place's letter in lower case,
// opens without a word; a typed zone is the file's.
TEST(VentanaPrincipal, ZonaDelArchivoContraLaDeSuLugar) {
    Editor e("ui_zona_lugar");
    auto& d = e.dp.d;
    TfrmDefGeom& g = e.geo();
    const std::string ejemplo = prueba::LeerArchivo(prueba::RutaEjemplo());
    const std::string ruta = e.raiz + "Casos/ZONA.KVT";
    const std::string rural = W("PADRÓN RURAL");
    const struct {
        std::string localidad;
        const char* departamento;
        const char* guardada;  // nullptr: the file has no ZonaClimatica line
        const char* zona;
        bool abierta;
        const char* aviso;  // what the warning says of the place, or nullptr
    } casos[] = {
        {rural, "MONTEVIDEO", "A", "C", false, "no es la del departamento \"MONTEVIDEO\", que fija la zona C"},
        {rural, "MONTEVIDEO", "a", "C", false, "no es la del departamento \"MONTEVIDEO\", que fija la zona C"},
        {rural, "SALTO", "B", "A", false, "no es la del departamento \"SALTO\", que fija la zona A"},
        {rural, "MONTEVIDEO", "Z", "C", false, "no es la del departamento \"MONTEVIDEO\", que fija la zona C"},
        {"LA PALOMA", "ROCHA", "B", "C", false, "no es la de la localidad \"LA PALOMA\" (ROCHA), la zona C"},
        {rural, "MONTEVIDEO", "C", "C", false, nullptr},
        {rural, "MONTEVIDEO", "c", "C", false, nullptr},
        {rural, "MONTEVIDEO", "", "C", false, nullptr},
        {rural, "MONTEVIDEO", nullptr, "C", false, nullptr},
        {rural, "CANELONES", "A", "A", true, nullptr},
        {rural, "CANELONES", "B", "B", true, nullptr},
    };
    for (const auto& c : casos) {
        const std::string cual = c.localidad + "/" + c.departamento + "/" + (c.guardada ? c.guardada : "(sin zona)");
        std::string texto = ejemplo;
        texto.replace(texto.find("LOCALIDAD = \"MONTEVIDEO\""), 24, "LOCALIDAD = \"" + c.localidad + "\"");
        texto.replace(texto.find("ZONA-CLIMATICA = \"MONTEVIDEO\""), 29,
                      std::string("ZONA-CLIMATICA = \"") + c.departamento + "\"");
        const std::string linea = "        ZonaClimatica      = \"C\"\r\n";
        const size_t z = texto.find(linea);
        ASSERT_NE(z, std::string::npos);
        texto.replace(z, linea.size(),
                      c.guardada ? std::string("        ZonaClimatica      = \"") + c.guardada + "\"\r\n" : "");
        prueba::EscribirArchivo(ruta, texto);
        const uint64_t suma = Fnv1a64(prueba::LeerArchivo(ruta));
        d.registros.clear();
        d.respuestasGuardar = {Respuesta::NoGuardar};  // the case before, when it was left unsaved
        d.archivos = {ruta};
        e.vp->AdvGlowButton6Click();
        ASSERT_EQ(e.Titulo(), TVP::Titulo("ZONA")) << cual;
        std::vector<std::string> avisos;
        for (const auto& r : d.registros)
            if (!r.esPregunta) avisos.push_back(r.texto);
        if (c.aviso) {
            ASSERT_EQ(avisos.size(), 1u) << cual;
            const std::string& m = avisos[0];
            const std::string inicio = W("La zona climática \"") + c.guardada + "\" que guarda el archivo " + ruta;
            EXPECT_EQ(m.rfind(inicio + " ", 0), 0u) << m;
            EXPECT_NE(m.find(c.aviso), std::string::npos) << m;
            EXPECT_NE(m.find(std::string("El caso se abre con la zona ") + c.zona), std::string::npos) << m;
            EXPECT_EQ(d.registros.back().titulo, "Advertencia");
        } else {
            EXPECT_TRUE(avisos.empty()) << cual << ": " << avisos[0];
        }
        // Told of a replaced zone, the user is asked before the case is left.
        EXPECT_EQ(VP().SinGuardar(), c.aviso != nullptr) << cual;
        EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, c.zona) << cual;
        EXPECT_EQ(Fnv1a64(prueba::LeerArchivo(ruta)), suma) << cual << ": opening changed the file";
        for (const char* momento : {"abierto", "mostrado"}) {
            EXPECT_EQ(C(g.edZonaClimatica->text()), c.zona) << cual << " " << momento;
            EXPECT_EQ(g.edZonaClimatica->isEnabled(), c.abierta) << cual << " " << momento;
            g.show();
            QApplication::processEvents();
        }
        EXPECT_EQ(ArchivoClimaticoDelCaso(C(g.ComboBox2->currentText()), DatosGenerales::Instancia()->ZonaClimatica,
                                          *GranBaseDeDatos::Instancia(), C(g.ComboBox3->currentText())),
                  std::string("ZONA_") + c.zona + ".MET2")
            << cual;
        g.hide();
    }
    // "Guardar" writes the zone the case has.
    prueba::EscribirArchivo(ruta, [&] {
        std::string t = ejemplo;
        t.replace(t.find("LOCALIDAD = \"MONTEVIDEO\""), 24, "LOCALIDAD = \"" + rural + "\"");
        t.replace(t.find("ZonaClimatica      = \"C\""), 24, "ZonaClimatica      = \"A\"");
        return t;
    }());
    d.archivos = {ruta};
    e.vp->AdvGlowButton6Click();
    ASSERT_TRUE(VP().SinGuardar());
    d.archivos = {DialogosGrabados::kAceptarPropuesto};
    d.respuestas = {true};
    e.vp->AdvGlowButton1Click();
    EXPECT_FALSE(VP().SinGuardar());
    const std::string guardado = prueba::LeerArchivo(ruta);
    EXPECT_NE(guardado.find("        ZonaClimatica      = \"C\"\r\n"), std::string::npos);
    EXPECT_NE(guardado.find("    LOCALIDAD = \"" + rural + "\" \r\n    ZONA-CLIMATICA = \"MONTEVIDEO\" \r\n"),
              std::string::npos);
}

// A place the library does not know, stored in a case file, is named to the
// user; the combos show no locality (never the one of the case opened
// before), the calculation is refused until one is chosen, and neither the
// opening nor "Guardar" before a choice changes what the file holds.
namespace {
// A calculation asked for a case without a locality says once, plainly,
// where to choose one, and writes no deck.
void SinLocalidadNoSeCalcula(Editor& e, const std::string& caso) {
    auto& d = e.dp.d;
    e.vp->btnET2->setEnabled(true);
    d.registros.clear();
    e.vp->btnET2Click();
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(d.registros[0].texto, W("El caso no tiene localidad. Elija el departamento y la localidad catastral en "
                                      "la página \"Datos Generales\" de \"Definición Geométrica\" antes de calcular."));
    EXPECT_FALSE(std::filesystem::exists(e.raiz + "Casos/" + caso + "/" + caso + ".inp"));
}
}  // namespace

TEST(VentanaPrincipal, LugarDesconocidoDelArchivo) {
    Editor e("ui_lugar_desconocido");
    auto& d = e.dp.d;
    TfrmDefGeom& g = e.geo();
    const std::string ejemplo = prueba::LeerArchivo(prueba::RutaEjemplo());
    const std::string ruta = e.raiz + "Casos/LUGAR.KVT";
    auto cambiar = [](std::string& t, const std::string& desde, const std::string& hasta) {
        const size_t p = t.find(desde);
        ASSERT_NE(p, std::string::npos) << desde;
        t.replace(p, desde.size(), hasta);
    };
    const struct {
        const char* localidad;
        const char* departamento;
        const char* zona;
        const char* departamentoMostrado;
        const char* desconocido;  // what the message names
    } casos[] = {
        {"VILLA INVENTADA", "DEPTO INVENTADO", "A", "Todas",
         "no conoce el departamento \"DEPTO INVENTADO\" ni la localidad \"VILLA INVENTADA\", que guarda el archivo "},
        {"VILLA INVENTADA", "ROCHA", "C", "ROCHA",
         "no conoce la localidad \"VILLA INVENTADA\" en el departamento \"ROCHA\", que guarda el archivo "},
        {"MONTEVIDEO", "DEPTO INVENTADO", "C", "Todas",
         "no conoce el departamento \"DEPTO INVENTADO\", que guarda el archivo "},
        // A locality of another department.
        {"MINAS", "ROCHA", "C", "ROCHA", "no conoce la localidad \"MINAS\" en el departamento \"ROCHA\""},
    };
    for (const auto& c : casos) {
        // A Montevideo case first: its place must not stay on the page.
        ASSERT_TRUE(g.AbrirCaso(prueba::RutaEjemplo()));
        ASSERT_EQ(C(g.ComboBox2->currentText()), "MONTEVIDEO");
        std::string texto = ejemplo;
        cambiar(texto, "LOCALIDAD = \"MONTEVIDEO\"", std::string("LOCALIDAD = \"") + c.localidad + "\"");
        cambiar(texto, "ZONA-CLIMATICA = \"MONTEVIDEO\"", std::string("ZONA-CLIMATICA = \"") + c.departamento + "\"");
        cambiar(texto, "ZonaClimatica      = \"C\"", std::string("ZonaClimatica      = \"") + c.zona + "\"");
        prueba::EscribirArchivo(ruta, texto);
        d.registros.clear();
        ASSERT_TRUE(g.AbrirCaso(ruta)) << c.localidad;
        ASSERT_EQ(d.registros.size(), 1u) << c.localidad;
        const std::string& m = d.registros[0].texto;
        EXPECT_EQ(m.rfind("La biblioteca de localidades ", 0), 0u) << m;
        EXPECT_NE(m.find(c.desconocido), std::string::npos) << m;
        EXPECT_NE(m.find(ruta), std::string::npos) << m;
        EXPECT_NE(m.find(W("elíjala en la página \"Datos Generales\"")), std::string::npos) << m;
        EXPECT_EQ(d.registros[0].titulo, "Advertencia");
        EXPECT_EQ(g.ComboBox2->currentIndex(), -1) << c.localidad;
        EXPECT_EQ(C(g.ComboBox3->currentText()), c.departamentoMostrado) << c.localidad;
        EXPECT_EQ(C(g.edZonaClimatica->text()), c.zona);
        EXPECT_EQ(prueba::LeerArchivo(ruta), texto) << "opening changed the file";
        // Saved before a locality is chosen, the file keeps its own place.
        ASSERT_TRUE(g.GuardarCaso(ruta));
        EXPECT_EQ(prueba::LeerArchivo(ruta), texto) << c.localidad;
        EXPECT_EQ(d.registros.size(), 1u);
    }
    // The calculation is refused, once and plainly, and writes nothing.
    SinLocalidadNoSeCalcula(e, "LUGAR");
    // Once the user chooses a place, that is what is saved.
    e.ElegirDepartamento("LAVALLEJA");
    e.ElegirLocalidad("MINAS");
    ASSERT_TRUE(g.GuardarCaso(ruta));
    const std::string guardado = prueba::LeerArchivo(ruta);
    EXPECT_NE(guardado.find("    LOCALIDAD = \"MINAS\" \r\n    ZONA-CLIMATICA = \"LAVALLEJA\" \r\n"), std::string::npos)
        << guardado.substr(0, 500);
}

// "Abrir" on a text file that is no case (an engine results file, a case
// file without its general data) is refused with a message naming the file
// and what it lacks; the open case, its title and its page stay as they were.
TEST(VentanaPrincipal, UnArchivoQueNoEsUnCasoNoSeAbre) {
    Editor e("ui_no_es_caso");
    auto& d = e.dp.d;
    TfrmDefGeom& g = e.geo();
    const std::string casos = e.raiz + "Casos/";
    std::filesystem::copy_file(prueba::RutaEjemplo(), casos + "CASA1.KVT");
    d.archivos = {casos + "CASA1.KVT"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(e.Titulo(), TVP::Titulo("CASA1"));
    std::filesystem::create_directories(casos + "CASA1");
    std::filesystem::copy_file(std::string(HALVORA_SOURCE_DIR) + "/tests/building/referencia/ejemplo_INDIRECTO.res",
                               casos + "CASA1/CASA1.res");
    std::string sinDatos = prueba::LeerArchivo(prueba::RutaEjemplo());
    const size_t a = sinDatos.find("    \"DatosGenerales\" = DATOS-GENERALES");
    sinDatos.erase(a, sinDatos.find("    ..\r\n", a) + 8 - a);
    prueba::EscribirArchivo(casos + "OTRA.KVT", sinDatos);
    const std::string kDatos = "el bloque de datos generales (\"DatosGenerales\" = DATOS-GENERALES)";
    const std::pair<std::string, std::string> archivos[] = {
        {casos + "CASA1/CASA1.res", kDatos + W(" ni ningún espacio (objeto MODULO)")}, {casos + "OTRA.KVT", kDatos}};
    for (const auto& [ruta, falta] : archivos) {
        const size_t antes = d.registros.size();
        d.archivos = {ruta};
        e.vp->AdvGlowButton6Click();
        ASSERT_EQ(d.registros.size(), antes + 1) << ruta;
        EXPECT_EQ(d.registros.back().texto, "El archivo " + ruta + " no es un archivo de caso: no tiene " + falta);
        EXPECT_EQ(e.Titulo(), TVP::Titulo("CASA1"));
        EXPECT_EQ(VP().nombreCaso, "CASA1");
        ASSERT_TRUE(g.espacios);
        EXPECT_EQ(g.espacios->size(), 4u);
        EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Av. Italia 1234");
        EXPECT_EQ(C(g.ComboBox2->currentText()), "MONTEVIDEO");
    }
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.edDireccion->text(), "Av. Italia 1234");
    EXPECT_EQ(g.NumeroCaras(), 4);
    g.hide();
}

// "Nuevo" clears the climate zone with the department and the locality, so
// the general data cannot be left with the previous case's letter; a
// calculation without a locality says once, plainly, where to choose it.
TEST(VentanaPrincipal, NuevoSinZonaNiLocalidad) {
    Editor e("ui_nuevo_sin_zona");
    auto& d = e.dp.d;
    TfrmDefGeom& g = e.geo();
    ASSERT_TRUE(g.AbrirCaso(prueba::RutaEjemplo()));
    ASSERT_EQ(C(g.edZonaClimatica->text()), "C");
    d.respuestas = {true};
    d.archivos = {e.raiz + "Casos/nuevo.kvt"};
    ASSERT_TRUE(g.NuevoCaso());
    EXPECT_EQ(C(g.ComboBox3->currentText()), "Todas");
    EXPECT_EQ(g.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(C(g.edZonaClimatica->text()), "-");
    EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "-");
    EXPECT_NE(prueba::LeerArchivo(e.raiz + "Casos/NUEVO.KVT").find("ZonaClimatica      = \"-\""), std::string::npos);
    d.registros.clear();
    EXPECT_TRUE(g.AlmacenarDatosGenerales());
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(d.registros[0].texto, W("¡Debe seleccionar una zona climática!"));
    // A space, no locality: the calculation says so once, and starts nothing.
    g.espacios->push_back(prueba::EspaciosEjemplo()[0]);
    SinLocalidadNoSeCalcula(e, "NUEVO");
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
}

// The file "Nuevo" writes (general data, no space yet) opens again, with a
// blank space on the envelope page rather than the faces of the case open
// before; a file refused leaves the open case's buttons as they were.
TEST(VentanaPrincipal, ElPrimerArchivoDeNuevoSeVuelveAAbrir) {
    Editor e("ui_nuevo_se_reabre");
    auto& d = e.dp.d;
    TfrmDefGeom& g = e.geo();
    d.respuestas = {true};
    d.archivos = {e.raiz + "Casos/nuevo.kvt"};
    ASSERT_TRUE(g.NuevoCaso());
    const std::string nuevo = e.raiz + "Casos/NUEVO.KVT";
    const std::string texto = prueba::LeerArchivo(nuevo);
    ASSERT_TRUE(g.AbrirCaso(prueba::RutaEjemplo()));
    g.show();
    QApplication::processEvents();
    ASSERT_EQ(g.NumeroCaras(), 4);
    g.hide();
    d.registros.clear();
    d.archivos = {nuevo};
    e.vp->AdvGlowButton6Click();
    EXPECT_TRUE(d.registros.empty()) << d.registros[0].texto;
    EXPECT_EQ(e.Titulo(), TVP::Titulo("NUEVO"));
    ASSERT_TRUE(g.espacios);
    EXPECT_TRUE(g.espacios->empty());
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.NumeroCaras(), 1);
    EXPECT_TRUE(g.Edit1->text().isEmpty());
    g.hide();
    EXPECT_EQ(prueba::LeerArchivo(nuevo), texto);
    // A results file refused as a case changes neither the case nor the
    // calculation button.
    e.vp->btnET2->setEnabled(true);
    const std::string res = e.raiz + "Casos/NUEVO/x.res";
    prueba::EscribirArchivo(res, "no es un caso\n");
    d.archivos = {res};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(e.Titulo(), TVP::Titulo("NUEVO"));
    EXPECT_TRUE(e.vp->btnET2->isEnabled());
}

namespace {
class Lanza : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("fallo inesperado");
        return QObject::event(e);
    }
};
}  // namespace

TEST(VentanaPrincipal, ExcepcionEnUnManejadorSeMuestra) {
    prueba::DialogosDePrueba dp;
    Lanza objeto;
    QEvent evento(QEvent::User);
    EXPECT_FALSE(QApplication::instance()->notify(&objeto, &evento));
    ASSERT_EQ(dp.d.registros.size(), 1u);
    EXPECT_EQ(dp.d.registros[0].texto, "fallo inesperado");
    EXPECT_EQ(dp.d.registros[0].titulo, "Error");
}

TEST(VentanaPrincipal, AyudaYAcercaDe) {
    Editor e("ui_ayuda");
    e.vp->AdvGlowButton2Click();
    ASSERT_EQ(e.dp.d.documentos.size(), 1u);
    EXPECT_EQ(e.dp.d.documentos[0], std::string(HALVORA_BIN_DIR) + "/Libreria/Ayuda/AyudaManual.pdf");
    EXPECT_TRUE(std::filesystem::exists(e.dp.d.documentos[0]));
    EXPECT_EQ(C(e.vp->frmAcercaDe->Label1->text()), VP().version);
    e.dp.d.abrirDocumentos = false;
    e.vp->frmAcercaDe->Panel1Click();
    EXPECT_EQ(e.dp.d.registros.back().texto, W("Tenemos un problema...¿no tiene instalado un navegador?"));
}

namespace {
// Runs the editor with one argument (at most 20 s); its exit status and output.
std::pair<int, std::string> Planvik(const std::string& argumento) {
    const std::string orden = "timeout 20 '" + std::string(HALVORA_BIN_DIR) + "/planvik' " + argumento + " 2>&1";
    std::string salida;
    FILE* p = popen(orden.c_str(), "r");
    if (!p) return {-1, ""};
    char buf[256];
    while (fgets(buf, sizeof buf, p)) salida += buf;
    const int estado = pclose(p);
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, salida};
}
}  // namespace

// The help and the version are answered on the console; no window opens.
TEST(VentanaPrincipal, AyudaYVersionEnLaConsola) {
    for (const char* a : {"--help", "-h"}) {
        const auto [estado, salida] = Planvik(a);
        EXPECT_EQ(estado, 0) << a;
        EXPECT_EQ(salida.rfind("Uso: planvik", 0), 0u) << salida;
        EXPECT_NE(salida.find("HALVORA_ROOT"), std::string::npos);
    }
    for (const char* a : {"--version", "-v"}) {
        const auto [estado, salida] = Planvik(a);
        EXPECT_EQ(estado, 0) << a;
        EXPECT_EQ(salida, Utf8DesdeCp1252("Planvik (Halvora), " + VP().version) + "\n");
    }
}

// Qt's own dialogs and buttons speak Spanish: the message boxes of the
// editor's questions and the file dialog of "Guardar" (Qt's own, as on a
// desktop without a native one).
TEST(VentanaPrincipal, DialogosEstandarEnEspanol) {
    QMessageBox caja(QMessageBox::Question, "Informaci\u00f3n", "?",
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    auto texto = [&caja](QMessageBox::StandardButton b) { return caja.button(b)->text().toStdString(); };
    EXPECT_EQ(texto(QMessageBox::Yes), "&Sí");
    EXPECT_EQ(texto(QMessageBox::No), "&No");
    EXPECT_EQ(texto(QMessageBox::Ok), "Aceptar");
    EXPECT_EQ(texto(QMessageBox::Cancel), "Cancelar");

    Editor e("ui_dialogos");
    std::filesystem::create_directories(VP().CarpetaCasos() + "CASO");
    QFileDialog dialogo(e.vp.get(), QString(), Q(VP().CarpetaCasos()), "Archivos de Casos KVT (*.kvt *.KVT)");
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.show();
    QApplication::processEvents();
    auto* buscarEn = dialogo.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(buscarEn, nullptr);
    EXPECT_EQ(buscarEn->text().toStdString(), "Ver en:");
    auto* botones = dialogo.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(botones, nullptr);
    EXPECT_EQ(botones->button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancelar");
    EXPECT_EQ(dialogo.labelText(QFileDialog::FileName).toStdString(), "&Nombre de fichero:");
    // The kind of each file (a case folder here) is named in Spanish too.
    auto* modelo = dialogo.findChild<QFileSystemModel*>();
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->type(modelo->index(Q(VP().CarpetaCasos() + "CASO"))).toStdString(), "Carpeta");
    EXPECT_TRUE(dialogo.grab().save(QString::fromStdString(Capturas() + "dialogo_guardar.png")));
}
