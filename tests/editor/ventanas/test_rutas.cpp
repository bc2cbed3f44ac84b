// Paths are the file system's own bytes from end to end. A projects root and
// a program folder whose names carry accents and ñ take a whole round: the
// file dialogs (Qt's own, driven as a user would) open in Casos/ and give
// back files there, the case is made, saved and opened again, the pictures
// are taken, both engines run, and the report is written and opened. At
// start, a case without pictures reads none and Qt warns of nothing.
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "../ApoyoEditor.h"
#include "../CasoEjemplo.h"
#include "DatosGenerales.h"
#include "DialogosQt.h"
#include "Fatal.h"
#include "FormDefGeom.h"
#include "FormResultados.h"
#include "Imagenes.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"
#include "VentanaPrueba.h"

using namespace planvik;
namespace fs = std::filesystem;

namespace {

// Messages and questions are recorded and answered from the script; the
// file dialogs are Qt's own, answered as a user would: the folder the dialog
// shows is noted, then the file is chosen in it. A dialog that the answer
// leaves open (a file Qt refuses, with a message of its own) is a failure,
// and is closed.
class DialogosConArchivosQt : public DialogosGrabados {
public:
    std::vector<QString> carpetasMostradas;
    std::deque<QString> respuestasQt;  // the file to choose in each dialog; empty: accept what it proposes

    std::string ArchivoParaGuardar(const std::string& filtro, const std::string& carpeta,
                                   const std::string& propuesto) override {
        const auto usuario = Usuario();
        return qt_.ArchivoParaGuardar(filtro, carpeta, propuesto);
    }
    std::string ArchivoParaAbrir(const std::string& filtro, const std::string& carpeta) override {
        const auto usuario = Usuario();
        return qt_.ArchivoParaAbrir(filtro, carpeta);
    }

private:
    std::unique_ptr<ContestarAlAbrirse<QFileDialog>> Usuario() {
        const QString archivo = respuestasQt.empty() ? QString() : respuestasQt.front();
        if (!respuestasQt.empty()) respuestasQt.pop_front();
        const std::string que =
            "the file dialog answered with " + (archivo.isEmpty() ? "the file it proposes" : archivo.toStdString());
        return std::make_unique<ContestarAlAbrirse<QFileDialog>>(que, [this, archivo](QFileDialog* dialogo) {
            carpetasMostradas.push_back(dialogo->directory().absolutePath());
            // Typed in the name field, whole: QFileDialog::selectFile leaves
            // the field as it is once the field has the focus.
            if (!archivo.isEmpty()) dialogo->findChild<QLineEdit*>("fileNameEdit")->setText(archivo);
            static_cast<QDialog*>(dialogo)->accept();  // as the accept button does
        });
    }
    DialogosQt qt_;
};

void Jpeg(const std::string& ruta) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 200));
    ASSERT_TRUE(img.save(QRuta(ruta), "JPG")) << ruta;
}

}  // namespace

TEST(Rutas, VueltaCompletaEnCarpetasConAcentos) {
    const std::string base = CarpetaTemporal("ui_rutas");
    const std::string diseno = base + "Dise\xC3\xB1o/";
    const std::string raiz = diseno + "\xC3\x91" "and\xC3\xBA proyectos/";
    // The program copied into a folder of accented name: its engine and its
    // library beside it.
    const std::string programa = diseno + "programa/";
    fs::create_directories(programa);
    fs::create_symlink(std::string(HALVORA_BIN_DIR) + "/quarvel", programa + "quarvel");
    fs::create_directory_symlink(std::string(HALVORA_BIN_DIR) + "/Libreria", programa + "Libreria");

    prueba::DialogosDePrueba dp;
    DialogosConArchivosQt d;
    PonerDialogos(&d);
    DatosGenerales::Liberar();
    auto vp = std::make_unique<TVP>(programa, raiz);
    SinFinDeLaPantallaInicialPorReloj(*vp);
    TfrmDefGeom& g = *vp->frmDefGeom;
    const std::string casos = raiz + "Casos/";
    ASSERT_TRUE(fs::is_directory(casos));
    // The program's pictures are read from its folder.
    const QLabel* presentacion = vp->findChild<QLabel*>("Image4");
    ASSERT_TRUE(presentacion);
    EXPECT_FALSE(presentacion->pixmap().isNull());

    // Nuevo: the dialog shows Casos/, and the case file and its folder are made there.
    d.respuestasQt = {QRuta(casos + "ACENTO.KVT")};
    vp->AdvGlowButton7Click();
    ASSERT_EQ(d.carpetasMostradas.size(), 1u);
    EXPECT_EQ(d.carpetasMostradas[0].toStdString(), raiz + "Casos");
    EXPECT_TRUE(d.registros.empty()) << d.registros[0].texto;
    EXPECT_EQ(VP().nombreCaso, "ACENTO");
    EXPECT_TRUE(fs::is_regular_file(casos + "ACENTO.KVT"));
    EXPECT_TRUE(fs::is_directory(casos + "ACENTO"));

    // Guardar, with the place and the spaces: the dialog proposes the case's file.
    g.ComboBox3->setCurrentIndex(g.ComboBox3->findText("MONTEVIDEO"));
    g.ComboBox3Change();
    g.ComboBox2->setCurrentIndex(g.ComboBox2->findText("MONTEVIDEO"));
    g.ComboBox2Change();
    ASSERT_FALSE(g.AlmacenarDatosGenerales());
    g.espacios = prueba::EspaciosEjemplo();
    VP().Cambio();
    d.respuestasQt = {QString()};
    d.respuestas = {true};  // replace the file "Nuevo" wrote
    vp->AdvGlowButton1Click();
    EXPECT_EQ(d.carpetasMostradas.back().toStdString(), raiz + "Casos");
    ASSERT_FALSE(VP().SinGuardar()) << (d.registros.empty() ? "" : d.registros.back().texto);
    EXPECT_NE(prueba::LeerArchivo(casos + "ACENTO.KVT").find("MODULO"), std::string::npos);

    // A picture from a folder of accented name becomes the case's.
    const std::string fotos = raiz + "Fotos de la obra \xC3\xA1\xC3\xB1/";
    fs::create_directories(fotos);
    Jpeg(fotos + "fachada.jpg");
    d.registros.clear();
    d.respuestasQt = {QRuta(fotos + "fachada.jpg")};
    g.btnFoto->click();
    EXPECT_TRUE(d.registros.empty()) << d.registros[0].texto;
    EXPECT_TRUE(fs::is_regular_file(casos + "ACENTO/FOTO.JPG"));

    // Abrir: the dialog shows Casos/ and the file chosen there opens.
    g.espacios.reset();
    d.respuestasQt = {QRuta(casos + "ACENTO.KVT")};
    vp->AdvGlowButton6Click();
    EXPECT_EQ(d.carpetasMostradas.back().toStdString(), raiz + "Casos");
    ASSERT_TRUE(d.registros.empty()) << d.registros[0].texto;
    ASSERT_TRUE(g.espacios);
    EXPECT_EQ(g.espacios->size(), prueba::EspaciosEjemplo().size());
    // The page shows the case's picture (blue), not the blank one.
    const QImage mostrada = g.Image1->pixmap().toImage();
    EXPECT_GT(QColor(mostrada.pixel(mostrada.width() / 2, mostrada.height() / 2)).blue(), 150);
    EXPECT_LT(QColor(mostrada.pixel(mostrada.width() / 2, mostrada.height() / 2)).red(), 100);

    // Cálculo: the program's engine runs on the decks of the accented folder.
    vp->btnET2->setEnabled(true);
    vp->btnET2Click();
    ASSERT_TRUE(vp->btnRes->isEnabled()) << (d.registros.empty() ? "" : d.registros.back().texto);
    for (const char* f : {"ACENTO.res", "ACENTO_IM.res", "ResumenRCC_ACENTO.bin"})
        EXPECT_TRUE(fs::is_regular_file(casos + "ACENTO/" + f)) << f;

    // The report, named in Qt's save dialog, written with the chart and the
    // picture, and handed to the "open" action as the file system names it.
    {
        TfrmRES res(vp.get(), {"MONTEVIDEO", "MONTEVIDEO", &*g.espacios});
        ASSERT_TRUE(res.errorLectura.empty()) << res.errorLectura;
        d.respuestasQt = {QString()};
        res.Button4Click();
        const std::string pdf = casos + "ACENTO/ACENTO.pdf";
        EXPECT_EQ(d.carpetasMostradas.back().toStdString(), casos + "ACENTO");
        EXPECT_TRUE(d.registros.empty()) << d.registros.back().texto;
        EXPECT_TRUE(fs::is_regular_file(casos + "FiguraParaElInforme.JPG"));
        EXPECT_GT(fs::file_size(pdf), 10000u);
        ASSERT_FALSE(d.documentos.empty());
        EXPECT_EQ(d.documentos.back(), pdf);
    }

    vp.reset();
    PonerDialogos(&dp.d);
}

// A case without pictures has no FOTO.JPG nor PLANO.JPG: nothing is read,
// and Qt says nothing on the console (no warning of a device not open).
TEST(Rutas, SinImagenesNoHayAvisosDeQt) {
    static std::vector<std::string> avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { avisos.push_back(m.toStdString()); });
    {
        prueba::DialogosDePrueba dp;
        DatosGenerales::Liberar();
        const std::string raiz = CarpetaTemporal("ui_sin_imagenes") + "Halvora/";
        TVP vp(HALVORA_BIN_DIR, raiz);
        vp.frmDefGeom->MostrarDatosGenerales();
        ASSERT_FALSE(fs::exists(VP().CarpetaCaso() + "FOTO.JPG"));
    }
    qInstallMessageHandler(anterior);
    for (const std::string& a : avisos) EXPECT_EQ(a.find("QIODevice"), std::string::npos) << a;
}

// A case's folder kept elsewhere through a link, where that place is gone
// (the outside disk not mounted): the case opens with no question and a
// warning that says where its folder leads, and its calculation says that
// the folder leads to a place that does not exist,
// naming that place as the system reaches it: a link written whole, one
// written relative to Casos/, the end of a chain of links. The links stay,
// nothing is made at either end, and no deck is written.
TEST(Rutas, LaCarpetaDelCasoLlevaAUnLugarQueNoExiste) {
    const struct {
        const char* nombre;
        std::vector<std::pair<std::string, std::string>> enlaces;  // Casos/<name> -> as written; @ is the scratch folder
        const char* lugar;                                           // where the way ends, @ the scratch folder
    } kCasos[] = {
        {"disco", {{"CASA_EJEMPLO", "@disco/Halvora/CASA_EJEMPLO"}}, "@disco/Halvora/CASA_EJEMPLO"},
        {"relativo", {{"CASA_EJEMPLO", "../datos/resultados_casa"}}, "@Halvora/datos/resultados_casa"},
        {"cadena", {{"CASA_EJEMPLO", "ENLACE/"}, {"ENLACE", "@disco/CASA_EJEMPLO/."}}, "@disco/CASA_EJEMPLO"},
    };
    for (const auto& c : kCasos) {
        EditorPrueba e(std::string("ui_carpeta_perdida_") + c.nombre);
        const std::string base = fs::weakly_canonical(e.raiz + "..").string() + "/";
        auto conBase = [&base](std::string t) { return t[0] == '@' ? base + t.substr(1) : t; };
        const std::string casos = e.raiz + "Casos/";
        fs::copy_file(prueba::RutaEjemplo(), casos + "CASA_EJEMPLO.KVT");
        for (const auto& [nombre, lleva] : c.enlaces) fs::create_directory_symlink(conBase(lleva), casos + nombre);
        auto& d = e.dp.d;
        d.archivos = {casos + "CASA_EJEMPLO.KVT"};
        e.vp->AdvGlowButton6Click();
        ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO") << c.nombre;
        const std::string perdida = "la carpeta del caso " + casos + "CASA_EJEMPLO/ lleva a " + conBase(c.lugar) +
                                    prueba::W(", un lugar que no existe (un disco que no está conectado, una "
                                              "carpeta movida o borrada)");
        ASSERT_EQ(d.registros.size(), 1u) << c.nombre;
        EXPECT_EQ(d.registros[0].titulo, "Advertencia") << c.nombre;
        EXPECT_EQ(d.registros[0].texto, "L" + perdida.substr(1) +
                                            prueba::W(": el caso se abre sin sus imágenes ni sus resultados. Conecte "
                                                      "el disco o devuelva la carpeta a su lugar antes de calcular."))
            << c.nombre;
        d.registros.clear();
        e.vp->btnET2->setEnabled(true);
        e.vp->btnET2Click();
        ASSERT_EQ(d.registros.size(), 1u) << c.nombre;
        EXPECT_EQ(d.registros[0].titulo, "Error") << c.nombre;
        EXPECT_EQ(d.registros[0].icono, Icono::Error) << c.nombre;
        EXPECT_EQ(d.registros[0].texto,
                  "No se puede calcular: " + perdida +
                      ". Conecte el disco o devuelva la carpeta a su lugar antes de calcular.")
            << c.nombre;
        EXPECT_FALSE(e.vp->btnRes->isEnabled()) << c.nombre;
        for (const auto& [nombre, lleva] : c.enlaces)
            EXPECT_EQ(fs::read_symlink(casos + nombre).string(), conBase(lleva)) << c.nombre << ": the link changed";
        EXPECT_FALSE(fs::exists(fs::symlink_status(conBase(c.lugar)))) << c.nombre << ": made where the link leads";
        std::vector<std::string> quedan;
        for (const auto& x : fs::directory_iterator(casos)) quedan.push_back(x.path().filename().string());
        std::sort(quedan.begin(), quedan.end());
        std::vector<std::string> antes{"CASA_EJEMPLO.KVT"};
        for (const auto& [nombre, lleva] : c.enlaces) antes.push_back(nombre);
        std::sort(antes.begin(), antes.end());
        EXPECT_EQ(quedan, antes) << c.nombre << ": something was written in Casos/";
    }
}

// A projects root whose name is not UTF-8 (a Latin-1 "ñ") cannot be shown in
// the file dialogs: one warning names it and says what that reaches and what
// it does not.
TEST(Rutas, RaizQueNoEsUtf8SeAvisa) {
    prueba::DialogosDePrueba dp;
    DatosGenerales::Liberar();
    const std::string base = CarpetaTemporal("ui_raiz_latin1");
    const std::string raiz = base + "Dise\xF1o/";
    TVP vp(HALVORA_BIN_DIR, raiz);
    ASSERT_EQ(dp.d.registros.size(), 1u);
    EXPECT_EQ(dp.d.registros[0].titulo, "Advertencia");
    EXPECT_EQ(dp.d.registros[0].texto,
              "La carpeta de proyectos " + base +
                  prueba::W("Dise?o/ no se puede usar con los diálogos de archivos: su nombre no está en UTF-8, y "
                            "los diálogos no pueden mostrarla ni elegir archivos en ella (Nuevo, Abrir, Guardar como, "
                            "el informe). El cálculo y las imágenes sí funcionan. Cambie el nombre de la carpeta o "
                            "indique otra en HALVORA_ROOT."));
}

// Pictures go by the file system's bytes: the library's, from a program
// folder named in Latin-1, show; a case's picture and the report's figure
// are written and read back in a Latin-1 folder.
TEST(Rutas, ImagenesEnCarpetasQueNoSonUtf8) {
    prueba::DialogosDePrueba dp;
    DatosGenerales::Liberar();
    const std::string base = CarpetaTemporal("ui_imagenes_latin1");
    const std::string programa = base + "Programa \xF1/";
    fs::create_directories(programa);
    fs::create_directory_symlink(std::string(HALVORA_BIN_DIR) + "/Libreria", programa + "Libreria");
    {
        TVP vp(programa, base + "raiz/");
        const QLabel* presentacion = vp.findChild<QLabel*>("Image4");
        ASSERT_TRUE(presentacion);
        EXPECT_FALSE(presentacion->pixmap().isNull());
        const auto* boton = vp.findChild<QToolButton*>("AdvGlowButton7");
        ASSERT_TRUE(boton);
        EXPECT_FALSE(boton->icon().isNull());
    }
    QImage azul(64, 48, QImage::Format_RGB32);
    azul.fill(QColor(40, 120, 200));
    for (const char* formato : {"JPG", "BMP"}) {
        const std::string ruta = base + "Dise\xF1o." + formato;
        ASSERT_TRUE(GuardarImagen(azul, ruta, formato)) << formato;
        const QImage leida = LeerImagen(ruta, formato[0] == 'J' ? "jpeg" : nullptr);
        ASSERT_FALSE(leida.isNull()) << formato;
        EXPECT_EQ(leida.size(), azul.size());
        EXPECT_GT(QColor(leida.pixel(32, 24)).blue(), 150) << formato;
    }
    EXPECT_TRUE(LeerImagen(base + "falta.jpg", "jpeg").isNull());
    EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
}

namespace {

// A program installed in a folder whose name is not UTF-8 (a Latin-1 "ñ"),
// with its library beside it, started there and through a link from
// elsewhere: the folder it was started from, the command, and what it did.
struct Arranque {
    const char* como = "";
    bool termino = false;
    QProcess::ExitStatus estado = QProcess::CrashExit;
    int codigo = -1;
    std::string salida, error;
};

// `ejecutable` is put there as "planvik" by a hard link or a copy (a
// symbolic link would be followed back to the build folder). Qt names a
// program and a working folder in UTF-8 text: a folder that is not goes by
// its bytes, and the program relative to it. The wait is bounded, and a
// start that does not end is killed.
std::vector<Arranque> ArrancarEnCarpetaLatin1(const std::string& base, const char* ejecutable,
                                              const QProcessEnvironment& entorno) {
    const std::string programa = base + "Dise\xF1o/";
    fs::create_directories(programa);
    std::error_code ec;
    fs::create_hard_link(ejecutable, programa + "planvik", ec);
    if (ec) fs::copy_file(ejecutable, programa + "planvik");
    fs::create_directory_symlink(std::string(HALVORA_BIN_DIR) + "/Libreria", programa + "Libreria");
    fs::create_directories(base + "bin");
    fs::create_symlink(programa + "planvik", base + "bin/planvik");
    const struct {
        const char* como;
        std::string carpeta, orden;
    } arranques[] = {{"from its folder", programa, "./planvik"}, {"through a link", base, "bin/planvik"}};
    std::vector<Arranque> hechos;
    for (const auto& a : arranques) {
        QProcess planvik;
        planvik.setProcessEnvironment(entorno);
        planvik.setProgram(QRuta(a.orden));
        const std::string carpeta = a.carpeta;
        planvik.setChildProcessModifier([carpeta] {
            if (::chdir(carpeta.c_str()) != 0) ::_exit(127);
        });
        planvik.start();
        Arranque r;
        r.como = a.como;
        r.termino = planvik.waitForFinished(kEsperaMs);
        if (!r.termino) {
            planvik.kill();
            planvik.waitForFinished(kEsperaMs);
        }
        r.estado = planvik.exitStatus();
        r.codigo = planvik.exitCode();
        r.salida = planvik.readAllStandardOutput().toStdString();
        r.error = planvik.readAllStandardError().toStdString();
        hechos.push_back(r);
        if (!r.termino) break;  // the next start would wait as long
    }
    return hechos;
}

QProcessEnvironment EntornoConRaiz(const std::string& base) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("HALVORA_ROOT", QRuta(base + "raiz/"));
    return entorno;
}

}  // namespace

// The start of the program, copied into a program folder whose name is not
// UTF-8, finds its library beside it by the folder's own bytes, not in the
// folder it is started from; it prints the library folder it found and the
// number of localities read there.
TEST(Rutas, ElProgramaEnUnaCarpetaQueNoEsUtf8EncuentraSuLibreria) {
    const std::string base = CarpetaTemporal("ui_programa_latin1");
    const std::string libreria = base + "Dise\xF1o/Libreria/";
    for (const Arranque& a : ArrancarEnCarpetaLatin1(base, HALVORA_ARRANQUE, EntornoConRaiz(base))) {
        ASSERT_TRUE(a.termino) << a.como << ": the program did not end within " << kEsperaMs / 1000 << " s";
        EXPECT_EQ(a.estado, QProcess::NormalExit) << a.como;
        EXPECT_EQ(a.codigo, 0) << a.como << ": " << a.error;
        if (a.salida.compare(0, libreria.size() + 1, libreria + "\n") != 0) {
            ADD_FAILURE() << a.como << ": the library is not " << libreria << ": " << a.salida << a.error;
            continue;
        }
        EXPECT_GT(std::stoi(a.salida.substr(libreria.size() + 1)), 0) << a.como << ": no locality read";
    }
}

// Planvik itself, the built program, installed so: it reads its library
// beside it and reaches its event loop with its window made (a library not
// found is told in a box and ends it with status 3). Told to end as soon as
// its event loop runs, it ends by itself.
TEST(Rutas, PlanvikEnUnaCarpetaQueNoEsUtf8EncuentraSuLibreria) {
    const std::string base = CarpetaTemporal("ui_planvik_latin1");
    QProcessEnvironment entorno = EntornoConRaiz(base);
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    entorno.insert("HALVORA_SALIR_AL_ARRANCAR", "1");
    const std::vector<Arranque> arranques = ArrancarEnCarpetaLatin1(base, HALVORA_PLANVIK, entorno);
    for (const Arranque& a : arranques) {
        ASSERT_TRUE(a.termino) << a.como << ": Planvik did not end within " << kEsperaMs / 1000
                               << " s (a box left open, such as a library not found): " << a.error;
        EXPECT_EQ(a.estado, QProcess::NormalExit) << a.como << ": " << a.error;
        EXPECT_EQ(a.codigo, 0) << a.como << ": " << a.error;
    }
    EXPECT_EQ(arranques.size(), 2u);
}

namespace {

// The desktop's "open" as a test sees it: the URLs it is handed.
class Escritorio : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> abiertas;
public slots:
    void Abrir(const QUrl& url) { abiertas.push_back(url); }
};

// Messages recorded; documents opened through the window program's own door.
class DialogosConEscritorio : public DialogosGrabados {
public:
    bool AbrirDocumento(const std::string& ruta) override {
        documentos.push_back(ruta);
        return qt.AbrirDocumento(ruta);
    }
    DialogosQt qt;
};

}  // namespace

// The help documents of a program folder whose name is not UTF-8 (a Latin-1
// "ñ") reach the desktop's "open" as file URLs that carry the folder's own
// bytes: "Ayuda" and the envelope page's help buttons open them, and no box
// says a viewer is missing. A document that is not there is not handed on.
TEST(Rutas, LaAyudaSeAbreDesdeUnaCarpetaQueNoEsUtf8) {
    prueba::DialogosDePrueba dp;
    DialogosConEscritorio d;
    PonerDialogos(&d);
    Escritorio escritorio;
    QDesktopServices::setUrlHandler("file", &escritorio, "Abrir");
    DatosGenerales::Liberar();
    const std::string programa = CarpetaTemporal("ui_ayuda_latin1") + "Programa \xF1/";
    fs::create_directories(programa);
    fs::create_directory_symlink(std::string(HALVORA_BIN_DIR) + "/Libreria", programa + "Libreria");
    {
        TVP vp(programa, CarpetaTemporal("ui_ayuda_latin1_raiz"));
        vp.AdvGlowButton2Click();
        vp.frmDefGeom->btnAyudaVidriosTextoReferenciaClick();
        vp.frmDefGeom->btnAyudaSombrasMovilesClick();
        vp.frmDefGeom->btnAyudaVidriosClick();
        EXPECT_FALSE(d.qt.AbrirDocumento(programa + "Libreria/Ayuda/falta.pdf"));
    }
    QDesktopServices::unsetUrlHandler("file");
    PonerDialogos(&dp.d);
    EXPECT_TRUE(d.registros.empty()) << Utf8DesdeCp1252(d.registros[0].texto);
    const char* documentos[] = {"AyudaManual.pdf", "AyudaVidrios.pdf", "AyudaSombrasMoviles.pdf",
                                "Valor_U_de_huecos.xlsx"};
    ASSERT_EQ(escritorio.abiertas.size(), std::size(documentos));
    for (size_t i = 0; i < std::size(documentos); ++i) {
        const QUrl& url = escritorio.abiertas[i];
        EXPECT_TRUE(url.isLocalFile()) << url.toEncoded().toStdString();
        EXPECT_EQ(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString(),
                  programa + "Libreria/Ayuda/" + documentos[i]);
    }
}

#include "test_rutas.moc"
