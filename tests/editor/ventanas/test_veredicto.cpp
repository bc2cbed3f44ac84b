// A verdict only from this case's own current results, and no change lost
// without a question: every road from a case to its report (a calculation,
// a half-failed one, a results file that is not whole, "Guardar" under
// another name, a change of the case, another case opened) and every road
// that discards changes ("Salir", the close box, "Abrir", "Nuevo", the
// envelope page's "Cerrar"), driven through the main window as a user would.
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "../ApoyoEditor.h"
#include "../CasoEjemplo.h"
#include "ArchivosDelCaso.h"
#include "DatosGenerales.h"
#include "DialogosQt.h"
#include "Fatal.h"
#include "FormDefGeom.h"
#include "FormResultados.h"
#include "Servicios.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"
#include "VentanaPrueba.h"

using namespace planvik;
using prueba::W;
namespace fs = std::filesystem;

namespace {

const char* kCal = "-10.500000, -8.000000, -4.000000, -1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, "
                   "-0.500000, -2.000000, -4.500000";
const char* kRef = "3.000000, 2.500000, 1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, "
                   "0.000000, 0.500000, 2.000000";
const char* kCero = "0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, "
                    "0.000000, 0.000000, 0.000000";

std::string Res(const std::string& anual, const std::string& cal, const std::string& ref) {
    return "RESULTADOS A NIVEL EDIFICIO\nCalefaccion, Refrigeracion anual\n" + anual + "\nCalefaccion mensual\n" + cal +
           "\nRefrigeracion mensual\n" + ref + "\n\nNumero de zonas\n1\n";
}

// A main window whose engine is a stand-in script beside the library: each
// run writes the fixture results of its building into the case folder, or,
// as the file "modo" says, the reference run ("falla") or both runs
// ("fallan") fail as the engine does (message on stderr, status 3, no
// results file), or the reference run leaves a results file that ends
// inside its building block.
struct EditorConMotor {
    prueba::DialogosDePrueba dp;
    std::string bin, raiz;
    std::unique_ptr<TVP> vp;
    explicit EditorConMotor(const std::string& nombre) {
        const std::string base = CarpetaTemporal(nombre);
        bin = base + "bin/";
        raiz = base + "Halvora/";
        fs::create_directories(bin);
        fs::create_symlink(std::string(HALVORA_BIN_DIR) + "/Libreria", bin + "Libreria");
        prueba::EscribirArchivo(bin + "OBJ.res", Res("-30.500000, 9.000000", kCal, kRef));
        prueba::EscribirArchivo(bin + "IM.res", Res("-25.000000, 12.500000", kCero, kCero));
        prueba::EscribirArchivo(bin + "quarvel",
                                "#!/bin/sh\n"
                                "deck=\"${1%,}\"\n"
                                "dir=$(dirname \"$deck\")\n"
                                "name=$(basename \"$deck\" .inp)\n"
                                "aqui=$(dirname \"$0\")\n"
                                "modo=$(cat \"$aqui/modo\")\n"
                                "case \"$name\" in *_IM) lado=IM ;; *) lado=OBJ ;; esac\n"
                                "if [ \"$modo\" = fallan ] || { [ \"$lado\" = IM ] && [ \"$modo\" = falla ]; }; then\n"
                                "  echo 'Se ha producido un error' >&2; echo 'Fallo de prueba' >&2; exit 3\n"
                                "fi\n"
                                "if [ \"$lado\" = IM ] && [ \"$modo\" = corto ]; then\n"
                                "  printf 'RESULTADOS A NIVEL EDIFICIO\\nt\\n-25.0, 12.5\\n' > \"$dir/$name.res\"; exit 0\n"
                                "fi\n"
                                "echo \"$2\" > \"$aqui/clima_$lado\"\n"
                                "cp \"$aqui/$lado.res\" \"$dir/$name.res\"\n");
        fs::permissions(bin + "quarvel", fs::perms::owner_all);
        Modo("bien");
        DatosGenerales::Liberar();
        vp = std::make_unique<TVP>(bin, raiz);
        SinFinDeLaPantallaInicialPorReloj(*vp);
    }
    void Modo(const std::string& m) { prueba::EscribirArchivo(bin + "modo", m + "\n"); }
    TfrmDefGeom& geo() { return *vp->frmDefGeom; }
    planvik::DialogosGrabados& d() { return dp.d; }
    std::string Ultimo() const { return dp.d.registros.empty() ? "" : dp.d.registros.back().texto; }
};

// What a poppler tool writes on its standard output.
std::string Salida(const std::string& orden) {
    std::string t;
    if (FILE* p = popen((orden + " 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) t.append(buf, n);
        pclose(p);
    }
    return t;
}

// The text of a PDF as poppler reads it.
std::string TextoPdf(const std::string& pdf) { return Salida("pdftotext -layout '" + pdf + "' -"); }

// The sizes in pixels of the pictures a PDF embeds.
std::vector<QSize> ImagenesPdf(const std::string& pdf) {
    std::vector<QSize> r;
    std::istringstream lineas(Salida("pdfimages -list '" + pdf + "'"));
    std::string linea;
    while (std::getline(lineas, linea)) {
        std::istringstream campos(linea);
        std::string pagina, numero, tipo;
        int ancho = 0, alto = 0;
        if (campos >> pagina >> numero >> tipo >> ancho >> alto && tipo == "image") r.emplace_back(ancho, alto);
    }
    return r;
}

// "Resultados" pressed: when its window opens, "Imprimir informe" to `pdf`,
// then "Aceptar". True when the window opened.
bool ResultadosEInforme(EditorConMotor& e, const std::string& pdf) {
    e.d().archivos = {pdf};
    ContestarAlAbrirse<TfrmRES> al("the results window, its report printed and accepted", [](TfrmRES* f) {
        f->Button4Click();
        f->Button1Click();
    });
    e.vp->btnResClick();
    QApplication::processEvents();
    e.d().archivos.clear();
    return al.abierta();
}

// The geometry form opened from the toolbar; `hacer` runs on it, then
// "Cerrar".
void EnLaGeometria(EditorConMotor& e, std::function<void(TfrmDefGeom&)> hacer) {
    ContestarAlAbrirse<TfrmDefGeom> al("the geometry form, closed", [hacer](TfrmDefGeom* g) {
        hacer(*g);
        g->done(QDialog::Accepted);
    });
    e.vp->btnET1Click();
    QApplication::processEvents();
    ASSERT_TRUE(al.abierta());
}

// A new case in Montevideo with the example's spaces, saved.
void CasoNuevo(EditorConMotor& e, const std::string& nombre) {
    e.d().respuestas = {true};  // abandon the case in the editor
    e.d().archivos = {e.raiz + "Casos/" + nombre + ".kvt"};
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(VP().nombreCaso, nombre);
    TfrmDefGeom& g = e.geo();
    g.ComboBox3->setCurrentIndex(g.ComboBox3->findText("MONTEVIDEO"));
    g.ComboBox3Change();
    g.ComboBox2->setCurrentIndex(g.ComboBox2->findText("MONTEVIDEO"));
    g.ComboBox2Change();
    ASSERT_FALSE(g.AlmacenarDatosGenerales());
    g.espacios = prueba::EspaciosEjemplo();
    e.d().archivos = {DialogosGrabados::kAceptarPropuesto};
    e.d().respuestas = {true};
    e.vp->AdvGlowButton1Click();
    ASSERT_FALSE(VP().SinGuardar());
}

// A new case as CasoNuevo makes it, with a red photograph and plan and a
// file of the user's in its folder, calculated.
void CasoCalculadoConImagenes(EditorConMotor& e, const std::string& nombre) {
    ASSERT_NO_FATAL_FAILURE(CasoNuevo(e, nombre));
    const std::string caso = VP().CarpetaCaso();
    QImage imagen(64, 48, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    for (const char* archivo : {"FOTO.JPG", "PLANO.JPG"}) ASSERT_TRUE(imagen.save(QRuta(caso + archivo), "JPEG"));
    prueba::EscribirArchivo(caso + "notas.txt", "del usuario\n");
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
}

// A toolbar button pressed (`boton`), the file dialog given `archivo`: what
// it asks and tells is `textos`, its questions answered `respuestas` in turn.
void Preguntas(EditorConMotor& e, void (TVP::*boton)(), const std::string& archivo,
               const std::vector<std::string>& textos, std::deque<bool> respuestas) {
    e.d().registros.clear();
    e.d().respuestas = std::move(respuestas);
    e.d().archivos = {archivo};
    (e.vp.get()->*boton)();
    EXPECT_EQ(e.d().Textos(), textos);
}

// The same, when the one question it asks is `pregunta`, answered `si`.
void UnaPregunta(EditorConMotor& e, void (TVP::*boton)(), const std::string& archivo, const std::string& pregunta,
                 bool si) {
    Preguntas(e, boton, archivo, {pregunta}, {si});
}

// The files of a folder, each with a digest of its bytes.
std::map<std::string, size_t> Contenido(const std::string& carpeta) {
    std::map<std::string, size_t> r;
    for (const auto& x : fs::directory_iterator(carpeta))
        r[x.path().filename().string()] = std::hash<std::string>{}(prueba::LeerArchivo(x.path().string()));
    return r;
}

std::vector<std::string> Nombres(const std::string& carpeta) {
    std::vector<std::string> r;
    for (const auto& [nombre, digesto] : Contenido(carpeta)) r.push_back(nombre);
    return r;
}

// Whether a picture box shows a picture of one colour near `color` at its centre.
bool MuestraColor(const QLabel* caja, QColor color) {
    const QImage im = caja->pixmap().toImage();
    if (im.isNull()) return false;
    const QColor centro = im.pixelColor(im.width() / 2, im.height() / 2);
    return std::abs(centro.red() - color.red()) < 40 && std::abs(centro.green() - color.green()) < 40 &&
           std::abs(centro.blue() - color.blue()) < 40;
}

// Case A: the example kept as Casos/CASA_EJEMPLO.KVT (or under `nombre`, a
// name of that case), opened, calculated, and given a red photograph on its
// page.
void CasoACalculadoConFoto(EditorConMotor& e, const std::string& nombre = "CASA_EJEMPLO.KVT") {
    const std::string archivo = e.raiz + "Casos/" + nombre;
    fs::copy_file(prueba::RutaEjemplo(), archivo);
    e.d().archivos = {archivo};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    const std::string roja = e.raiz + "../roja.jpg";
    QImage foto(64, 48, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(QRuta(roja), "JPEG"));
    e.d().archivos = {roja};
    e.geo().btnFoto->click();
    ASSERT_TRUE(fs::exists(VP().CarpetaCaso() + kFoto)) << e.Ultimo();
}

// Another building of the example's name: its case file with another address.
std::string OtroEdificio() {
    std::string b = prueba::LeerArchivo(prueba::RutaEjemplo());
    b.replace(b.find("Av. Italia 1234"), 15, "Rambla 55");
    return b;
}

// What the engine writes beside its results in the folder `caso`, which the
// stand-in does not, and a file of the user's.
void ArchivosDelMotorYDelUsuario(const std::string& caso) {
    for (const char* f : {"rr_OBJ.sal", "rr_OIM.sal", "Ventilacion.res", "longitudesPPTT.txt", "CASA_EJEMPLO.tbl1"})
        prueba::EscribirArchivo(caso + f, "A\n");
    prueba::EscribirArchivo(caso + "notas.txt", "del usuario\n");
}

// A case's folder moved to `destino` and the link `enlace` (as written,
// relative to the folder of the link, or whole) left in its place; where it
// now lies, as the question names it.
std::string LlevarLaCarpeta(const std::string& carpeta, const std::string& destino, const std::string& enlace) {
    fs::path sin = carpeta;
    if (sin.filename().empty()) sin = sin.parent_path();
    fs::create_directories(fs::path(destino).parent_path());
    fs::rename(sin, destino);
    fs::create_directory_symlink(enlace, sin);
    return fs::canonical(destino).string() + "/";
}

// Case A (as CasoACalculadoConFoto makes it, with the engine's side files and
// a user's file) and Casos/BETA a link to its folder: a folder of Casos/, or
// (`cadena`) a link to one kept outside Casos/ under another name. The link
// is written whole, or as `escrito` (relative to Casos/) where given. In
// `carpeta`, where A's files lie.
void BetaLlevaALaCarpetaDeA(EditorConMotor& e, bool cadena, std::string& carpeta, const std::string& escrito = "") {
    const std::string casos = e.raiz + "Casos/";
    ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e));
    ArchivosDelMotorYDelUsuario(casos + "CASA_EJEMPLO/");
    carpeta = cadena ? LlevarLaCarpeta(casos + "CASA_EJEMPLO", e.raiz + "../datos/resultados_casa",
                                       e.raiz + "../datos/resultados_casa")
                     : fs::canonical(casos).string() + "/CASA_EJEMPLO/";
    fs::create_directory_symlink(
        !escrito.empty() ? escrito : cadena ? "CASA_EJEMPLO" : casos + "CASA_EJEMPLO/", casos + "BETA");
}

// The words every question on a folder holding a case's files says of them.
const std::string kDeQue = W(": su fotografía o su plano, sus datos de cálculo, sus resultados o su informe. ");
const std::string kSeQuitan = W("la carpeta pasa a ser suya: esos archivos se quitan de ella, y sus imágenes, su "
                                "cálculo y su informe los reemplazarán");
std::string Mostraran(const std::string& suyo) {
    return W("; al abrir ") + suyo + W(", su página y su informe mostrarán como suyas las imágenes de este caso.");
}

// Names as a question lists them: «A», «A y B», «A, B y C», in byte order.
std::string EnLista(std::vector<std::string> nombres) {
    std::sort(nombres.begin(), nombres.end());
    std::string lista;
    for (size_t i = 0; i < nombres.size(); ++i)
        lista += (i == 0 ? "" : i + 1 < nombres.size() ? ", " : " y ") + nombres[i];
    return lista;
}

// The files of a folder among `nombres`, by name.
std::vector<std::string> Presentes(const std::string& carpeta, const std::vector<std::string>& nombres) {
    std::vector<std::string> r;
    for (const auto& [nombre, digesto] : Contenido(carpeta))
        if (std::find(nombres.begin(), nombres.end(), nombre) != nombres.end()) r.push_back(nombre);
    return r;
}

// What the question says of the files named after no case `quedan` that
// stay as the case `caso`'s; nothing when there are none.
std::string SeQuedan(const std::vector<std::string>& quedan, const std::string& caso) {
    if (quedan.empty()) return "";
    return quedan.size() == 1 ? W("; el archivo ") + EnLista(quedan) +
                                    W(", que no lleva el nombre de ningún caso, se queda en ella como del caso ") + caso
                              : W("; los archivos ") + EnLista(quedan) +
                                    W(", que no llevan el nombre de ningún caso, se quedan en ella como del caso ") +
                                    caso;
}

// What a question on a folder that another case takes says of the files
// named after no case `quedan` that stay there as `deQuien`'s («del caso
// A»), and of the pictures among them that the case taking it would show
// (`quien`: «del caso nuevo», «de este caso»; none for the open case saved
// in its own folder).
std::string SeQuedanComo(const std::vector<std::string>& quedan, const std::string& deQuien,
                         const char* quien = nullptr) {
    std::string t = quedan.size() == 1
                        ? W(" El archivo ") + EnLista(quedan) + W(", que no lleva el nombre de ningún caso, se queda")
                        : W(" Los archivos ") + EnLista(quedan) +
                              W(", que no llevan el nombre de ningún caso, se quedan");
    t += " en ella como " + deQuien + ".";
    const bool imagenes = std::any_of(quedan.begin(), quedan.end(),
                                      [](const std::string& f) { return f == "FOTO.JPG" || f == "PLANO.JPG"; });
    if (imagenes && quien)
        t += W(" Mientras no se elijan otras, la página y el informe ") + quien + W(" mostrarán esas imágenes.");
    return t;
}

// What a question that removes the files of two or more cases says of
// whose each one is: each case as the question names it («del caso A»),
// with its files.
std::string DeQuienEsCada(const std::vector<std::pair<std::string, std::vector<std::string>>>& deCada) {
    std::string t;
    for (size_t i = 0; i < deCada.size(); ++i)
        t += (i == 0 ? " " : "; ") + EnLista(deCada[i].second) +
             (i > 0 ? ", " : deCada[i].second.size() == 1 ? " es " : " son ") + deCada[i].first;
    return t + ".";
}

// The question on opening Casos/<abre>.KVT, the own case file of the folder
// `real` that Casos/<abre>/ leads to, which holds the files `quita` named
// after `deQuien`: it names the folder, the case and then each file, in
// byte order, and what it says stays (`quedan`, as SeQuedan words it).
std::string PreguntaSuArchivo(const std::string& casos, const std::string& real, const std::string& abre,
                              const std::string& deQuien, const std::vector<std::string>& quita,
                              const std::string& quedan = "") {
    return "La carpeta " + real + " (a la que lleva " + casos + abre + "/) es la del caso " + abre +
           W(". Es también la carpeta ") + deQuien + ", y guarda estos archivos con su nombre: " + EnLista(quita) +
           ". Si abre " + casos + abre + W(".KVT, esos archivos se quitan de ella, y ningún otro") + quedan +
           W(". ¿Desea abrirlo?");
}

}  // namespace

// The status panels speak of the case shown: a failed run names its
// building in its own panel, and another case made or opened, or a new
// request, starts from empty panels.
TEST(Veredicto, LosPanelesDeEstadoSonDelCasoMostrado) {
    EditorConMotor e("ui_paneles");
    CasoNuevo(e, "PANELES");
    auto paneles = [&e] {
        return std::pair{C(e.vp->panelesEstado[0]->text()), C(e.vp->panelesEstado[1]->text())};
    };
    auto calcular = [&e] {
        e.vp->btnET2->setEnabled(true);
        e.vp->btnET2Click();
    };
    const std::string objeto = W("Error en cálculo del edificio objeto");
    const std::string referencia = W("Error en cálculo del edificio de referencia");
    e.Modo("fallan");
    calcular();
    EXPECT_EQ(paneles(), std::pair(objeto, referencia));
    // On the screen, each panel shows its whole text.
    e.vp->Timer1->start(3600 * 1000);
    e.vp->Timer1Timer();
    e.vp->Timer1Timer();
    QApplication::processEvents();
    for (QLabel* panel : {e.vp->panelesEstado[0], e.vp->panelesEstado[1]})
        EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text())) << C(panel->text());
    e.Modo("falla");
    calcular();
    EXPECT_EQ(paneles(), std::pair(std::string(), referencia));
    e.Modo("bien");
    calcular();
    EXPECT_EQ(paneles(), std::pair(std::string(), std::string()));

    // Another case made, then another opened, after a failed calculation.
    e.Modo("fallan");
    calcular();
    ASSERT_EQ(paneles(), std::pair(objeto, referencia));
    CasoNuevo(e, "OTRO");
    EXPECT_EQ(paneles(), std::pair(std::string(), std::string()));
    calcular();
    ASSERT_EQ(paneles(), std::pair(objeto, referencia));
    e.d().archivos = {e.raiz + "Casos/PANELES.KVT"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, "PANELES");
    EXPECT_EQ(paneles(), std::pair(std::string(), std::string()));
    // A file that cannot be opened leaves the case, and its panels, as they were.
    calcular();
    e.d().archivos = {e.raiz + "Casos/NO_EXISTE.KVT"};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(VP().nombreCaso, "PANELES");
    EXPECT_EQ(paneles(), std::pair(objeto, referencia));
}

// A case's whole course: calculated, saved under a new name, a change, a failed
// and a half-written calculation, another case: the report is written only
// from both results files of this case, read whole, made from the case as it
// stands, and says what they say.
TEST(Veredicto, SoloDeLosResultadosActualesDelCaso) {
    EditorConMotor e("veredicto");
    CasoNuevo(e, "CASA");
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();

    // Results and report of the case: its own figures and verdicts.
    const std::string casa = e.raiz + "Casos/CASA/CASA.pdf";
    ASSERT_TRUE(ResultadosEInforme(e, casa));
    const std::string texto = TextoPdf(casa);
    const size_t cal = texto.find("Dcal "), ref = texto.find("Dref ");
    ASSERT_NE(cal, std::string::npos) << texto.substr(0, 2000);
    ASSERT_NE(ref, std::string::npos);
    const std::string lineaCal = texto.substr(cal, texto.find('\n', cal) - cal);
    const std::string lineaRef = texto.substr(ref, texto.find('\n', ref) - ref);
    // The report writes the user's decimal separator (the comma in Uruguay).
    const QString punto = QLocale::system().decimalPoint();
    auto regional = [&punto](std::string t) {
        const size_t p = t.find('.');
        if (p != std::string::npos) t.replace(p, 1, punto.toStdString());
        return t;
    };
    for (const char* t : {"30.50", "25.00", "NO CUMPLE"})
        EXPECT_NE(lineaCal.find(regional(t)), std::string::npos) << lineaCal;
    for (const char* t : {"9.00", "12.50", "CUMPLE"})
        EXPECT_NE(lineaRef.find(regional(t)), std::string::npos) << lineaRef;
    EXPECT_EQ(lineaRef.find("NO CUMPLE"), std::string::npos) << lineaRef;

    // Saved under a new name: its results go with it, and its report says
    // the same.
    e.d().archivos = {e.raiz + "Casos/NUEVO.kvt"};
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(VP().nombreCaso, "NUEVO");
    EXPECT_TRUE(e.vp->btnRes->isEnabled());
    for (const char* f : {"NUEVO.res", "NUEVO_IM.res", "NUEVO.inp", "NUEVO_IM.inp"})
        EXPECT_TRUE(fs::exists(e.raiz + "Casos/NUEVO/" + f)) << f;
    const std::string nuevo = e.raiz + "Casos/NUEVO/NUEVO.pdf";
    ASSERT_TRUE(ResultadosEInforme(e, nuevo));
    EXPECT_EQ(TextoPdf(nuevo).substr(0, 1500), texto.substr(0, 1500));

    // A space accepted with other values: the results are out of date, the
    // button says so, and neither the button nor the window writes a report.
    EnLaGeometria(e, [](TfrmDefGeom& g) {
        g.PageControl1->setCurrentIndex(1);
        g.edArea->setText("99");
        g.Button3Click();
    });
    EXPECT_TRUE(VP().SinGuardar());
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EXPECT_EQ(C(e.vp->btnRes->toolTip()), VP().PorQueSinResultados());
    const std::string tarde = e.raiz + "Casos/NUEVO/tarde.pdf";
    EXPECT_FALSE(ResultadosEInforme(e, tarde));
    EXPECT_EQ(e.Ultimo(), "El caso NUEVO ha cambiado desde el \xFAltimo c\xE1lculo y sus resultados ya no le "
                          "corresponden. Pulse \"C\xE1lculo de demanda\" para calcularlo de nuevo.");
    {
        TfrmRES f(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", &*e.geo().espacios});
        e.d().archivos = {tarde};
        f.Button4Click();
        EXPECT_EQ(e.Ultimo(), VP().PorQueSinResultados());
        f.Button2Click();
        EXPECT_EQ(e.Ultimo(), VP().PorQueSinResultados());
    }
    EXPECT_FALSE(fs::exists(tarde));
    EXPECT_FALSE(fs::exists(e.raiz + "Casos/NUEVO/ResultadosZon_NUEVO.txt"));

    // Calculated again, then the locality changed on the general-data page:
    // out of date again.
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    EnLaGeometria(e, [](TfrmDefGeom&) {});  // looked at, nothing changed
    EXPECT_TRUE(e.vp->btnRes->isEnabled());
    EnLaGeometria(e, [](TfrmDefGeom& g) {
        g.ComboBox3->setCurrentIndex(g.ComboBox3->findText("ROCHA"));
        g.ComboBox3Change();
    });
    EXPECT_FALSE(e.vp->btnRes->isEnabled());

    // The reference run fails as the engine fails (status 3, no results
    // file), the designed building's run writes its file: no results.
    e.Modo("falla");
    e.vp->btnET2Click();
    EXPECT_NE(e.Ultimo().find("Fallo de prueba"), std::string::npos) << e.Ultimo();
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EXPECT_TRUE(fs::exists(e.raiz + "Casos/NUEVO/NUEVO.res"));
    EXPECT_FALSE(ResultadosEInforme(e, tarde));
    EXPECT_EQ(e.Ultimo(), W("El último cálculo del caso NUEVO no ha dado resultados que se puedan usar. Pulse "
                            "\"Cálculo de demanda\" para calcularlo de nuevo."));
    {
        // Read anyway, the window charts nothing and reports nothing.
        TfrmRES f(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", &*e.geo().espacios});
        EXPECT_NE(f.errorLectura.find("No se puede abrir el archivo de resultados " + e.raiz +
                                      "Casos/NUEVO/NUEVO_IM.res"),
                  std::string::npos)
            << f.errorLectura;
        EXPECT_EQ(f.serieOBJ[0], nullptr);
        EXPECT_FALSE(f.Button4->isEnabled());
        f.Button4Click();
    }
    EXPECT_FALSE(fs::exists(tarde));

    // The reference run ends normally but its file stops inside the
    // building block: told which file and why, no window, no results.
    e.Modo("corto");
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    const size_t antes = e.d().registros.size();
    EXPECT_FALSE(ResultadosEInforme(e, tarde));
    ASSERT_EQ(e.d().registros.size(), antes + 1);
    EXPECT_EQ(e.Ultimo(), "El archivo de resultados " + e.raiz +
                              "Casos/NUEVO/NUEVO_IM.res termina antes de las demandas del edificio");
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EXPECT_FALSE(fs::exists(tarde));

    // Calculated whole, then another case opened: it has no results.
    e.Modo("bien");
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled());
    e.d().respuestasGuardar = {Respuesta::NoGuardar};
    e.d().archivos = {e.raiz + "Casos/CASA.KVT"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, "CASA");
    EXPECT_FALSE(VP().ResultadosAlDia());
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EnLaGeometria(e, [](TfrmDefGeom&) {});
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
}

// A case saved under a new name while its results are out of date takes
// none along: the results files of the earlier case in that folder go, and
// nothing is read as its own.
TEST(Veredicto, GuardarComoSinResultadosAlDia) {
    EditorConMotor e("veredicto_como");
    CasoNuevo(e, "OTRO");
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled());
    CasoNuevo(e, "CASA");
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled());
    EnLaGeometria(e, [](TfrmDefGeom& g) {
        g.edArea->setText("99");
        g.Button3Click();
    });
    ASSERT_FALSE(e.vp->btnRes->isEnabled());
    e.d().archivos = {e.raiz + "Casos/OTRO.kvt"};
    e.d().respuestas = {true};
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(VP().nombreCaso, "OTRO");
    EXPECT_FALSE(fs::exists(e.raiz + "Casos/OTRO/OTRO.res"));
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EXPECT_FALSE(ResultadosEInforme(e, e.raiz + "Casos/OTRO/OTRO.pdf"));
    EXPECT_FALSE(fs::exists(e.raiz + "Casos/OTRO/OTRO.pdf"));
}

// The pictures go with the case: saved under a new name, the new case's
// folder holds them and its "Imágenes" tab and report show them; a picture
// that another case left in the folder of the name goes; one that cannot be
// carried is told, and the case is saved all the same.
TEST(Veredicto, LasImagenesVanConElCaso) {
    EditorConMotor e("veredicto_imagenes");
    CasoNuevo(e, "CASA1");
    const QSize foto(123, 77), plano(91, 133);
    for (const auto& [nombre, tamano, color] :
         {std::tuple{"FOTO.JPG", foto, Qt::red}, std::tuple{"PLANO.JPG", plano, Qt::blue}}) {
        QImage imagen(tamano, QImage::Format_RGB32);
        imagen.fill(color);
        ASSERT_TRUE(imagen.save(QRuta(VP().CarpetaCaso() + nombre), "JPEG"));
    }
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    e.d().registros.clear();
    e.d().archivos = {e.raiz + "Casos/confoto.kvt"};
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(VP().nombreCaso, "CONFOTO");
    EXPECT_TRUE(e.d().registros.empty()) << e.Ultimo();
    for (const char* nombre : {"FOTO.JPG", "PLANO.JPG"}) {
        ASSERT_TRUE(fs::exists(e.raiz + "Casos/CONFOTO/" + nombre)) << nombre;
        EXPECT_EQ(prueba::LeerArchivo(e.raiz + "Casos/CONFOTO/" + nombre),
                  prueba::LeerArchivo(e.raiz + "Casos/CASA1/" + nombre)) << nombre;
    }
    auto muestra = [](const QLabel* caja, QSize tamano, QColor color) {
        const QImage im = caja->pixmap().toImage();
        const QColor centro = im.pixelColor(im.width() / 2, im.height() / 2);
        return im.size() == tamano.scaled(400, 300, Qt::KeepAspectRatio) &&
               std::abs(centro.red() - color.red()) < 40 && std::abs(centro.blue() - color.blue()) < 40;
    };
    EnLaGeometria(e, [&](TfrmDefGeom& g) {
        EXPECT_TRUE(muestra(g.Image1, foto, Qt::red));
        EXPECT_TRUE(muestra(g.Image2, plano, Qt::blue));
    });
    const std::string informe = e.raiz + "Casos/CONFOTO/CONFOTO.pdf";
    ASSERT_TRUE(ResultadosEInforme(e, informe)) << e.Ultimo();
    const std::vector<QSize> imagenes = ImagenesPdf(informe);
    for (const QSize& s : {foto, plano})
        EXPECT_NE(std::find(imagenes.begin(), imagenes.end(), s), imagenes.end()) << s.width() << "x" << s.height();

    // A case without pictures saved over CONFOTO: the folder keeps none of
    // the pictures that case left.
    CasoNuevo(e, "SINFOTO");
    e.d().registros.clear();
    e.d().archivos = {e.raiz + "Casos/confoto.kvt"};
    e.d().respuestas = {true};  // write over CONFOTO.KVT
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(VP().nombreCaso, "CONFOTO");
    ASSERT_EQ(e.d().registros.size(), 1u) << e.Ultimo();  // the question alone
    for (const char* nombre : {"FOTO.JPG", "PLANO.JPG"})
        EXPECT_FALSE(fs::exists(e.raiz + "Casos/CONFOTO/" + nombre)) << nombre;

    // A photograph that cannot be written where it goes (a folder holds its
    // name): told, with the file and the reason; the plan goes, the case is saved.
    fs::create_directories(e.raiz + "Casos/DESTINO/FOTO.JPG/ocupada");
    e.d().archivos = {e.raiz + "Casos/CASA1.KVT"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, "CASA1");
    e.d().registros.clear();
    e.d().archivos = {e.raiz + "Casos/destino.kvt"};
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(VP().nombreCaso, "DESTINO");
    EXPECT_FALSE(VP().SinGuardar());
    ASSERT_EQ(e.d().registros.size(), 1u);
    EXPECT_EQ(e.d().registros[0].icono, Icono::Error);
    EXPECT_EQ(e.d().registros[0].texto,
              W("No se ha podido copiar la fotografía del caso CASA1 en la carpeta del caso DESTINO (es una carpeta): ") +
                  e.raiz + W("Casos/DESTINO/FOTO.JPG. Elíjala otra vez en la página \"Datos Generales\"."));
    EXPECT_TRUE(fs::exists(e.raiz + "Casos/DESTINO/PLANO.JPG"));
    EXPECT_FALSE(fs::exists(e.raiz + "Casos/DESTINO/FOTO.JPG.tmp"));

    // "Nuevo" over DESTINO: the new case shows none of the pictures the case
    // it writes over had; the folder that holds the photograph's name stays,
    // and is told.
    e.d().registros.clear();
    e.d().respuestas = {true, true};  // abandon the case, write over DESTINO.KVT
    e.d().archivos = {e.raiz + "Casos/destino.kvt"};
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(VP().nombreCaso, "DESTINO");
    EXPECT_FALSE(fs::exists(e.raiz + "Casos/DESTINO/PLANO.JPG"));
    EXPECT_TRUE(fs::exists(e.raiz + "Casos/DESTINO/FOTO.JPG/ocupada"));
    ASSERT_EQ(e.d().registros.size(), 3u) << e.Ultimo();  // two questions and the error
    EXPECT_EQ(e.d().registros[2].icono, Icono::Error);
    EXPECT_EQ(e.d().registros[2].texto, "No se ha podido quitar de la carpeta del caso DESTINO el archivo " + e.raiz +
                                            "Casos/DESTINO/FOTO.JPG, que no es del caso (es una carpeta).");
    e.geo().MostrarDatosGenerales();
    EXPECT_FALSE(muestra(e.geo().Image2, plano, Qt::blue));
}

// "Nuevo" over a case that both engines calculated, with its hourly
// export, its report and its pictures: the case folder keeps nothing of the
// building it held, only a file the user put there, and the new case has no
// results.
TEST(Veredicto, NuevoSobreUnCasoCalculadoNoDejaNadaDelAnterior) {
    EditorConMotor e("veredicto_nuevo_encima");
    fs::remove(e.bin + "quarvel");
    fs::create_symlink(std::string(HALVORA_BIN_DIR) + "/quarvel", e.bin + "quarvel");
    ASSERT_NO_FATAL_FAILURE(CasoCalculadoConImagenes(e, "CONFOTO"));
    const std::string caso = VP().CarpetaCaso();
    {
        TfrmRES res(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", &*e.geo().espacios});
        ASSERT_TRUE(res.errorLectura.empty()) << res.errorLectura;
        res.Button2Click();
        e.d().archivos = {DialogosGrabados::kAceptarPropuesto};
        res.Button4Click();
    }
    for (const char* f : {"CONFOTO.pdf", "ResultadosZon_CONFOTO.txt", "ResumenRCC_CONFOTO_IM.bin", "CONFOTO_IM.tbl1"})
        ASSERT_TRUE(fs::exists(caso + f)) << f << ": " << e.Ultimo();

    e.d().registros.clear();
    e.d().respuestas = {true, true};  // abandon the case, write over CONFOTO.KVT
    e.d().archivos = {e.raiz + "Casos/confoto.kvt"};
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(VP().nombreCaso, "CONFOTO");
    EXPECT_EQ(e.d().registros.size(), 2u) << e.Ultimo();  // the two questions alone
    std::vector<std::string> quedan;
    for (const auto& x : fs::directory_iterator(caso)) quedan.push_back(x.path().filename().string());
    EXPECT_EQ(quedan, std::vector<std::string>{"notas.txt"});
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EXPECT_TRUE(fs::is_regular_file(e.raiz + "Casos/CONFOTO.KVT"));

    // Folders under the names of a results file and of the photograph: they
    // stay whole, and one error names both and why.
    for (const char* f : {"CONFOTO.res", "FOTO.JPG"}) fs::create_directories(caso + f + "/ocupada");
    e.d().registros.clear();
    e.d().respuestas = {true, true};
    e.d().archivos = {e.raiz + "Casos/confoto.kvt"};
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(VP().nombreCaso, "CONFOTO");
    ASSERT_EQ(e.d().registros.size(), 3u) << e.Ultimo();
    EXPECT_EQ(e.d().registros[2].icono, Icono::Error);
    EXPECT_EQ(e.d().registros[2].texto,
              "No se han podido quitar de la carpeta del caso CONFOTO estos archivos, que no son del caso:\n" + caso +
                  "CONFOTO.res (es una carpeta)\n" + caso + "FOTO.JPG (es una carpeta)");
    for (const char* f : {"CONFOTO.res", "FOTO.JPG"}) EXPECT_TRUE(fs::exists(caso + f + "/ocupada")) << f;
}

// A case file opened from outside "Casos/" keeps its results, pictures and
// report in the folder of its name there, with no case file beside it.
// Saved under its own name, that folder is its own: no question. "Nuevo" or
// "Guardar" of another case under that name asks first, naming the folder:
// "No" keeps every file and the open case; "Sí" to "Nuevo" removes them.
TEST(Veredicto, LaCarpetaDeUnCasoSinSuArchivoSoloSeCedeTrasPreguntar) {
    EditorConMotor e("veredicto_carpeta_sin_archivo");
    const std::string fuera = e.raiz + "../Descargas/", casos = e.raiz + "Casos/", caso = casos + "CASA_EJEMPLO/";
    fs::create_directories(fuera);
    fs::copy_file(prueba::RutaEjemplo(), fuera + "CASA_EJEMPLO.kvt");
    e.d().archivos = {fuera + "CASA_EJEMPLO.kvt"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO") << e.Ultimo();
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    e.d().archivos = {prueba::Libreria() + "LogoOskraTavi.jpg"};
    e.geo().btnFoto->click();
    ASSERT_TRUE(ResultadosEInforme(e, caso + "CASA_EJEMPLO.pdf"));
    e.d().registros.clear();
    e.d().respuestas = {true};  // overwrite the file it was opened from
    e.d().archivos = {fuera + "CASA_EJEMPLO.kvt"};
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(e.d().Textos(), std::vector<std::string>{W("El fichero ya existe, ¿desea sobreescribirlo?")});
    ASSERT_TRUE(e.vp->btnRes->isEnabled());
    ASSERT_FALSE(fs::exists(casos + "CASA_EJEMPLO.KVT"));
    auto contenido = [&caso] { return Contenido(caso); };
    const std::map<std::string, size_t> antes = contenido();
    for (const char* f : {"FOTO.JPG", "CASA_EJEMPLO.pdf", "CASA_EJEMPLO.res", "CASA_EJEMPLO_IM.res", "CASA_EJEMPLO.inp"})
        ASSERT_EQ(antes.count(f), 1u) << f;
    const std::string deQue = W(": su fotografía o su plano, sus datos de cálculo, sus resultados o su informe. ");
    const std::string archivos = "La carpeta " + caso + " guarda archivos del caso CASA_EJEMPLO" + deQue;
    const std::string quita = W("El caso nuevo los quita de la carpeta. ¿Desea quitarlos?");
    const std::string alNuevo = archivos + quita;

    // "Nuevo" under that name: the folder is the open case's, and the
    // question says so.
    e.d().registros.clear();
    e.d().respuestas = {true, false};  // abandon the case; keep the folder's files
    e.d().archivos = {casos + "CASA_EJEMPLO"};
    e.vp->AdvGlowButton7Click();
    EXPECT_EQ(e.d().Textos(),
              (std::vector<std::string>{W("¿Desea abandonar el caso actual?"),
                                        "La carpeta " + caso +
                                            W(" guarda archivos del caso CASA_EJEMPLO, el caso que está editando") +
                                            deQue + quita}));
    EXPECT_EQ(contenido(), antes);
    EXPECT_FALSE(fs::exists(casos + "CASA_EJEMPLO.KVT"));
    EXPECT_EQ(e.geo().espacios->size(), 4u);
    EXPECT_TRUE(e.vp->btnRes->isEnabled());

    // Another case saved under that name.
    fs::copy_file(prueba::RutaEjemplo(), casos + "OTRO.KVT");
    e.d().archivos = {casos + "OTRO.KVT"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, "OTRO") << e.Ultimo();
    e.d().registros.clear();
    e.d().respuestas = {false};
    e.d().archivos = {casos + "CASA_EJEMPLO"};
    e.vp->AdvGlowButton1Click();
    EXPECT_EQ(e.d().registros.size(), 1u);
    EXPECT_EQ(e.Ultimo().rfind(archivos + W("Si guarda este caso con ese nombre"), 0), 0u) << e.Ultimo();
    EXPECT_EQ(contenido(), antes);
    EXPECT_FALSE(fs::exists(casos + "CASA_EJEMPLO.KVT"));
    EXPECT_EQ(VP().nombreCaso, "OTRO");

    // "Nuevo" again, "Sí": the folder keeps nothing of that case.
    e.d().registros.clear();
    e.d().respuestas = {true, true};
    e.d().archivos = {casos + "CASA_EJEMPLO"};
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO") << e.Ultimo();
    EXPECT_EQ(e.d().Textos(), (std::vector<std::string>{W("¿Desea abandonar el caso actual?"), alNuevo}));
    EXPECT_TRUE(fs::is_empty(caso));
    EXPECT_TRUE(fs::is_regular_file(casos + "CASA_EJEMPLO.KVT"));
}

// A case file opened from outside "Casos/" (B) whose folder there holds the
// files of another case of its name (A: calculated, with its photograph, its
// report and the engines' side files) takes that folder only after "Sí" to
// a question that names it and what goes: "No" leaves A open and every byte
// of A's files, and B's page never shows A's photograph. A case file beside
// its folder, and one whose folder holds nothing, open without a question.
TEST(Veredicto, AbrirDeOtraCarpetaNoTomaLaDeOtroCasoSinPreguntar) {
    EditorConMotor e("veredicto_abrir_de_fuera");
    const std::string casos = e.raiz + "Casos/", caso = casos + "CASA_EJEMPLO/", fuera = e.raiz + "../Descargas/";
    ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e));
    ASSERT_TRUE(ResultadosEInforme(e, caso + "CASA_EJEMPLO.pdf"));
    // What the engine writes beside its results, which the stand-in does not.
    for (const char* f : {"rr_OBJ.sal", "rr_OIM.sal", "Ventilacion.res", "CASA_EJEMPLO.tbl1"})
        prueba::EscribirArchivo(caso + f, "A\n");
    EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_TRUE(MuestraColor(g.Image1, Qt::red)); });
    ASSERT_TRUE(e.d().registros.empty()) << e.Ultimo();
    const std::map<std::string, size_t> deA = Contenido(caso);
    const std::string archivoA = prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT");
    for (const char* f : {"FOTO.JPG", "CASA_EJEMPLO.pdf", "CASA_EJEMPLO.res", "CASA_EJEMPLO_IM.inp", "rr_OBJ.sal"})
        ASSERT_EQ(deA.count(f), 1u) << f;

    // B: a copy of the example kept elsewhere, with another address. The
    // folder is the open case's, and the question says so.
    fs::create_directories(fuera);
    prueba::EscribirArchivo(fuera + "CASA_EJEMPLO.kvt", OtroEdificio());
    const std::string pregunta =
        "La carpeta " + caso +
        W(" guarda archivos del caso CASA_EJEMPLO, el caso que está editando: su fotografía o su plano, sus datos de "
          "cálculo, sus resultados o su informe. El archivo ") +
        fuera +
        "CASA_EJEMPLO.kvt no es " + casos +
        W("CASA_EJEMPLO.KVT, el archivo de caso de esa carpeta, y esos archivos pueden ser de otro caso del mismo "
          "nombre. Si lo abre, la carpeta pasa a ser suya: esos archivos se quitan de ella, y sus imágenes, su cálculo "
          "y su informe los reemplazarán; al abrir ") +
        casos + W("CASA_EJEMPLO.KVT, su página y su informe mostrarán como suyas las imágenes de este caso. ¿Desea "
                  "abrirlo?");
    auto abrirB = [&](bool si) { UnaPregunta(e, &TVP::AdvGlowButton6Click, fuera + "CASA_EJEMPLO.kvt", pregunta, si); };

    // "No": A stays open, its results current, every byte of its files kept.
    abrirB(false);
    EXPECT_EQ(Contenido(caso), deA);
    EXPECT_EQ(prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT"), archivoA);
    EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Av. Italia 1234");
    EXPECT_TRUE(e.vp->btnRes->isEnabled());

    // "Sí": the folder keeps nothing of A, and B's page shows no photograph.
    abrirB(true);
    EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Rambla 55");
    EXPECT_EQ(Nombres(caso), std::vector<std::string>{});
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_FALSE(MuestraColor(g.Image1, Qt::red)); });
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    EXPECT_EQ(prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT"), archivoA);

    // A's own file, beside the folder, and a case whose folder holds nothing
    // open without a question.
    e.d().registros.clear();
    e.d().archivos = {casos + "CASA_EJEMPLO.KVT"};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Av. Italia 1234");
    fs::copy_file(prueba::RutaEjemplo(), fuera + "VACIO.kvt");
    fs::create_directories(casos + "VACIO/");
    prueba::EscribirArchivo(casos + "VACIO/notas.txt", "del usuario\n");
    e.d().archivos = {fuera + "VACIO.kvt"};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(VP().nombreCaso, "VACIO");
    EXPECT_TRUE(e.d().registros.empty()) << e.Ultimo();
    EXPECT_EQ(Nombres(casos + "VACIO/"), std::vector<std::string>{"notas.txt"});
}

// After "Sí" to writing a case over another's name, its folder keeps nothing
// of the other building that the new case would show, report or propose as
// its own: "Guardar" of a case without results, of one with results (which
// go along), and "Nuevo". The overwrite question names the folder whose
// files go; "No" keeps them all.
TEST(Veredicto, TrasSobreescribirNoQuedaNadaDelOtroCaso) {
    EditorConMotor e("veredicto_sobreescribir");
    const std::string casos = e.raiz + "Casos/", otro = casos + "OTRO/";
    CasoNuevo(e, "OTRO");
    // Every file the program and its engines write for a case in its folder,
    // and one of the user's.
    auto llenar = [&] {
        for (const std::string& f : ArchivosEnLaCarpetaDelCaso("OTRO")) prueba::EscribirArchivo(otro + f, "OTRO\n");
        prueba::EscribirArchivo(otro + "notas.txt", "del usuario\n");
    };
    llenar();
    const std::map<std::string, size_t> deOtro = Contenido(otro);
    const std::string archivos = "La carpeta " + otro +
                                 W(" guarda archivos del caso OTRO: su fotografía o su plano, sus datos de cálculo, "
                                   "sus resultados o su informe. ");
    const std::string sobreescribir = W("El fichero ya existe, ¿desea sobreescribirlo?\n\n");
    // The question names the file of the case saved, which it is not.
    auto guardarComoOtro = [&](bool si) {
        const std::string alGuardar =
            sobreescribir + "El archivo " + casos + "OTRO.KVT no es " + casos + VP().nombreCaso +
            W(".KVT, el archivo del caso que está editando.\n\n") + archivos +
            W("Si guarda este caso con ese nombre, la carpeta pasa a ser suya: esos archivos se quitan de ella, y sus "
              "imágenes, su cálculo y su informe los reemplazarán.");
        UnaPregunta(e, &TVP::AdvGlowButton1Click, casos + "otro.kvt", alGuardar, si);
    };

    // A case without results: "No" writes and removes nothing.
    CasoNuevo(e, "CASA");
    guardarComoOtro(false);
    EXPECT_EQ(VP().nombreCaso, "CASA");
    EXPECT_EQ(Contenido(otro), deOtro);
    // "Sí": only the user's file stays.
    guardarComoOtro(true);
    ASSERT_EQ(VP().nombreCaso, "OTRO");
    EXPECT_EQ(Nombres(otro), std::vector<std::string>{"notas.txt"});

    // A case with current results: they take the place of the other's.
    CasoNuevo(e, "CONRES");
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    llenar();
    guardarComoOtro(true);
    ASSERT_EQ(VP().nombreCaso, "OTRO");
    EXPECT_EQ(Nombres(otro),
              (std::vector<std::string>{"OTRO.inp", "OTRO.res", "OTRO_IM.inp", "OTRO_IM.res", "notas.txt"}));
    for (const char* f : {".res", "_IM.res"})
        EXPECT_EQ(prueba::LeerArchivo(otro + "OTRO" + f), prueba::LeerArchivo(casos + "CONRES/CONRES" + f)) << f;
    EXPECT_TRUE(e.vp->btnRes->isEnabled());

    // "Nuevo" over it: one question names the folder, which keeps nothing.
    llenar();
    e.d().registros.clear();
    e.d().respuestas = {true, true};
    e.d().archivos = {casos + "otro.kvt"};
    e.vp->AdvGlowButton7Click();
    EXPECT_EQ(e.d().Textos(),
              (std::vector<std::string>{
                  W("¿Desea abandonar el caso actual?"),
                  sobreescribir + "El archivo " + casos + W("OTRO.KVT se reemplazará por el del caso nuevo.\n\n") +
                      "La carpeta " + otro +
                      W(" guarda archivos del caso OTRO, el caso que está editando: su fotografía o su plano, sus "
                        "datos de cálculo, sus resultados o su informe. El caso nuevo los quita de la carpeta.")}));
    EXPECT_EQ(Nombres(otro), std::vector<std::string>{"notas.txt"});
}

// A case's folder is taken without a question only by the case file beside
// it, Casos/<CASE>.KVT itself (a link to it included). A case (A) calculated
// with its photograph; then files whose names map to its folder or to
// another's: one in other letters beside it (B), a link to A's, a copy kept
// elsewhere of a case whose folder holds only a user's notes (SOLO), one
// with another extension, and "Guardar" under a name kept elsewhere. Each
// other file asks, naming the case file beside the folder; "No" leaves the
// open case and every file, and tells nothing of the file not opened; "Sí"
// gives the folder up, and then tells what the file holds to be checked.
TEST(Veredicto, SoloElArchivoJuntoASuCarpetaLaTomaSinPreguntar) {
    EditorConMotor e("veredicto_su_archivo");
    const std::string casos = e.raiz + "Casos/", caso = casos + "CASA_EJEMPLO/", fuera = e.raiz + "../Descargas/";
    fs::create_directories(fuera);
    ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e));
    const std::map<std::string, size_t> deA = Contenido(caso);
    const std::string otro = OtroEdificio();
    prueba::EscribirArchivo(casos + "casa_ejemplo.kvt", otro);
    fs::create_symlink(casos + "CASA_EJEMPLO.KVT", fuera + "CASA_EJEMPLO.kvt");
    fs::copy_file(prueba::RutaEjemplo(), casos + "SOLO.KVT");
    fs::create_directories(casos + "SOLO");
    prueba::EscribirArchivo(casos + "SOLO/notas.txt", "del usuario\n");
    std::string sinCierre = otro;
    sinCierre.replace(sinCierre.find("\"Rambla 55\""), 11, "\"Rambla 55");
    prueba::EscribirArchivo(fuera + "SOLO.kvt", sinCierre);
    fs::copy_file(prueba::RutaEjemplo(), casos + "OTRA.BAK");
    fs::create_directories(casos + "OTRA");
    fs::copy_file(caso + "FOTO.JPG", casos + "OTRA/FOTO.JPG");
    fs::copy_file(prueba::RutaEjemplo(), casos + "NUEVA.KVT");

    auto guarda = [&](const std::string& carpeta, const std::string& nombre) {
        return "La carpeta " + carpeta + " guarda archivos del caso " + nombre +
               W(": su fotografía o su plano, sus datos de cálculo, sus resultados o su informe. ");
    };
    const std::string deOtroCaso = W(", y esos archivos pueden ser de otro caso del mismo nombre. ");
    const std::string quita = W("la carpeta pasa a ser suya: esos archivos se quitan de ella, y sus imágenes, su "
                                "cálculo y su informe los reemplazarán");
    const std::string guardara = W("la carpeta pasa a ser suya: guardará sus imágenes, su cálculo y su informe");
    auto muestra = [](const std::string& junto) {
        return W("; al abrir ") + junto + W(", su página y su informe mostrarán como suyas las imágenes de este caso.");
    };
    struct Paso {
        const char* que;
        void (TVP::*boton)();
        std::string archivo;
        std::vector<std::string> textos;  // what is asked and told, in order
        bool si;
        std::string abierto;    // the case open after it
        std::string direccion;  // and its address
    };
    // A's folder is the open case's, and the question says so.
    const std::string bEnOtrasLetras = guarda(caso, W("CASA_EJEMPLO, el caso que está editando")) + "El archivo " +
                                       casos + "casa_ejemplo.kvt no es " + casos +
                                       "CASA_EJEMPLO.KVT, el archivo de caso de esa carpeta" + deOtroCaso +
                                       "Si lo abre, " + quita + muestra(casos + "CASA_EJEMPLO.KVT") +
                                       W(" ¿Desea abrirlo?");
    const std::string solo = "El archivo " + fuera + "SOLO.kvt no es " + casos +
                             "SOLO.KVT, el archivo de caso de la carpeta " + casos + "SOLO/. Si lo abre, " + guardara +
                             muestra(casos + "SOLO.KVT") + W(" ¿Desea abrirlo?");
    const std::string leido = "El archivo " + fuera +
                              W("SOLO.kvt guarda textos sin la comilla doble que los cierra. Cada uno se lee hasta "
                                "el final de su línea y así se guarda; revíselo antes de guardar el caso:\nlínea 14, "
                                "campo direccion: se lee «Rambla 55»");
    const Paso kPasos[] = {
        {"otras letras, No", &TVP::AdvGlowButton6Click, casos + "casa_ejemplo.kvt", {bEnOtrasLetras}, false,
         "CASA_EJEMPLO", "Av. Italia 1234"},
        {"un enlace al archivo junto a la carpeta", &TVP::AdvGlowButton6Click, fuera + "CASA_EJEMPLO.kvt", {}, false,
         "CASA_EJEMPLO", "Av. Italia 1234"},
        {"la carpeta sin archivos de un caso, No", &TVP::AdvGlowButton6Click, fuera + "SOLO.kvt", {solo}, false,
         "CASA_EJEMPLO", "Av. Italia 1234"},
        {"otra extensión, No", &TVP::AdvGlowButton6Click, casos + "OTRA.BAK",
         {guarda(casos + "OTRA/", "OTRA") + "El archivo " + casos +
          W("OTRA.BAK no es el archivo de caso de esa carpeta, que se llamaría ") + casos + "OTRA.KVT" + deOtroCaso +
          "Si lo abre, " + quita + W(". ¿Desea abrirlo?")},
         false, "CASA_EJEMPLO", "Av. Italia 1234"},
        {"otras letras, Sí", &TVP::AdvGlowButton6Click, casos + "casa_ejemplo.kvt", {bEnOtrasLetras}, true,
         "CASA_EJEMPLO", "Rambla 55"},
        {"la carpeta sin archivos de un caso, Sí", &TVP::AdvGlowButton6Click, fuera + "SOLO.kvt", {solo, leido}, true,
         "SOLO", "Rambla 55"},
        {"guardar fuera con el nombre de otro caso, No", &TVP::AdvGlowButton1Click, fuera + "nueva.kvt",
         {"El archivo " + fuera + "NUEVA.KVT no es " + casos + "NUEVA.KVT, el archivo de caso de la carpeta " + casos +
          "NUEVA/. Si guarda este caso con ese nombre, " + guardara + muestra(casos + "NUEVA.KVT") +
          W(" ¿Desea guardarlo?")},
         false, "SOLO", "Rambla 55"},
    };
    for (const Paso& p : kPasos) {
        e.d().registros.clear();
        e.d().respuestas = {p.si};
        e.d().archivos = {p.archivo};
        (e.vp.get()->*p.boton)();
        EXPECT_EQ(e.d().Textos(), p.textos) << p.que;
        EXPECT_EQ(VP().nombreCaso, p.abierto) << p.que;
        EXPECT_EQ(DatosGenerales::Instancia()->direccion, p.direccion) << p.que;
        // Only "Sí" to B gives A's folder up; SOLO's keeps the user's notes.
        if (p.si && p.abierto == "CASA_EJEMPLO") {
            EXPECT_EQ(Nombres(caso), std::vector<std::string>{});
            EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_FALSE(MuestraColor(g.Image1, Qt::red)); });
        } else if (p.abierto == "CASA_EJEMPLO") {
            EXPECT_EQ(Contenido(caso), deA) << p.que;
        }
        EXPECT_EQ(Nombres(casos + "SOLO/"), std::vector<std::string>{"notas.txt"}) << p.que;
        EXPECT_EQ(Nombres(casos + "OTRA/"), std::vector<std::string>{"FOTO.JPG"}) << p.que;
    }
    EXPECT_FALSE(fs::exists(fuera + "NUEVA.KVT"));
    EXPECT_FALSE(fs::exists(casos + "NUEVA"));
}

// "Guardar" over a file that is not the case's own (the one it was opened
// from or last saved to) says so, naming both: a case opened from a copy
// kept elsewhere, whose name proposes the case file of another building in
// Casos/. "No" writes nothing; once saved there, that file is the case's.
TEST(Veredicto, GuardarSobreOtroArchivoQueElDelCasoLoDice) {
    EditorConMotor e("veredicto_otro_archivo");
    const std::string casos = e.raiz + "Casos/", fuera = e.raiz + "../Descargas/";
    fs::create_directories(fuera);
    fs::copy_file(prueba::RutaEjemplo(), casos + "CASA1.KVT");
    prueba::EscribirArchivo(fuera + "CASA1.kvt", OtroEdificio());
    e.d().respuestas = {true};  // take the folder of CASA1.KVT
    e.d().archivos = {fuera + "CASA1.kvt"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(DatosGenerales::Instancia()->direccion, "Rambla 55") << e.Ultimo();
    const std::string a = prueba::LeerArchivo(casos + "CASA1.KVT");
    const std::string sobreescribir = W("El fichero ya existe, ¿desea sobreescribirlo?");
    auto guardar = [&](const std::string& archivo, const std::string& pregunta, bool si) {
        UnaPregunta(e, &TVP::AdvGlowButton1Click, archivo, pregunta, si);
    };
    guardar(DialogosGrabados::kAceptarPropuesto,
            sobreescribir + "\n\nEl archivo " + casos + "CASA1.KVT no es " + fuera +
                W("CASA1.kvt, el archivo del caso que está editando."),
            false);
    EXPECT_EQ(prueba::LeerArchivo(casos + "CASA1.KVT"), a);
    guardar(fuera + "CASA1.kvt", sobreescribir, true);
    guardar(DialogosGrabados::kAceptarPropuesto,
            sobreescribir + "\n\nEl archivo " + casos + "CASA1.KVT no es " + fuera +
                W("CASA1.kvt, el archivo del caso que está editando."),
            true);
    EXPECT_EQ(prueba::LeerArchivo(casos + "CASA1.KVT"), prueba::LeerArchivo(fuera + "CASA1.kvt"));
    guardar(DialogosGrabados::kAceptarPropuesto, sobreescribir, true);
}

// "Guardar" under a name whose folder is a link to the open case's own
// folder: that folder stays the case's, so nothing is asked and nothing of
// it removed, its photograph, plan and results included.
TEST(Veredicto, GuardarConUnNombreQueLlevaASuPropiaCarpeta) {
    EditorConMotor e("veredicto_enlace_propio");
    const std::string casos = e.raiz + "Casos/";
    ASSERT_NO_FATAL_FAILURE(CasoCalculadoConImagenes(e, "TABU"));
    fs::create_directory_symlink(casos + "TABU", casos + "ENLACE");
    const std::map<std::string, size_t> antes = Contenido(casos + "TABU/");
    e.d().registros.clear();
    e.d().archivos = {casos + "enlace.kvt"};
    e.vp->AdvGlowButton1Click();
    EXPECT_TRUE(e.d().registros.empty()) << e.Ultimo();
    ASSERT_EQ(VP().nombreCaso, "ENLACE");
    const std::map<std::string, size_t> despues = Contenido(casos + "TABU/");
    for (const auto& [nombre, digesto] : antes) {
        ASSERT_EQ(despues.count(nombre), 1u) << nombre;
        EXPECT_EQ(despues.at(nombre), digesto) << nombre;
    }
    EXPECT_TRUE(e.vp->btnRes->isEnabled());
}

// Case files whose names differ only in letter case, with no
// Casos/<CASE>.KVT. One alone is its folder's case file: it opens without a
// question, and "Nuevo" under its name names it in the overwrite question,
// which stands for the folder too. Two are none of them, whichever a listing
// gives first: each one asks on opening, as a file kept elsewhere does, and
// "Nuevo" and "Guardar" under that name replace neither.
TEST(Veredicto, ArchivosDeUnCasoQueDifierenEnLasLetras) {
    EditorConMotor e("veredicto_letras");
    const std::string casos = e.raiz + "Casos/", caso = casos + "CASA_EJEMPLO/";
    const std::string abandonar = W("¿Desea abandonar el caso actual?");
    const std::string carpeta = "La carpeta " + caso +
                                W(" guarda archivos del caso CASA_EJEMPLO, el caso que está editando: su fotografía "
                                  "o su plano, sus datos de cálculo, sus resultados o su informe. ");

    // One file, A, in lower case.
    ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e, "casa_ejemplo.kvt"));
    Preguntas(e, &TVP::AdvGlowButton6Click, casos + "casa_ejemplo.kvt", {}, {});
    const std::map<std::string, size_t> deA = Contenido(caso);
    const std::string archivoA = prueba::LeerArchivo(casos + "casa_ejemplo.kvt");
    Preguntas(e, &TVP::AdvGlowButton7Click, casos + "CASA_EJEMPLO",
              {abandonar, W("El fichero ya existe, ¿desea sobreescribirlo?\n\nEl archivo ") + casos +
                              W("casa_ejemplo.kvt se reemplazará por el del caso nuevo.\n\n") + carpeta +
                              "El caso nuevo los quita de la carpeta."},
              {true, false});
    EXPECT_EQ(Contenido(caso), deA);
    EXPECT_EQ(prueba::LeerArchivo(casos + "casa_ejemplo.kvt"), archivoA);

    // Two files: B, another building, beside A in other letters.
    prueba::EscribirArchivo(casos + "Casa_Ejemplo.kvt", OtroEdificio());
    const std::string archivoB = prueba::LeerArchivo(casos + "Casa_Ejemplo.kvt");
    for (const char* abierto : {"Casa_Ejemplo.kvt", "casa_ejemplo.kvt"}) {
        UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + abierto,
                    carpeta + "El archivo " + casos + abierto +
                        W(" no es el archivo de caso de esa carpeta, que se llamaría ") + casos +
                        W("CASA_EJEMPLO.KVT, y esos archivos pueden ser de otro caso del mismo nombre. Si lo abre, la "
                          "carpeta pasa a ser suya: esos archivos se quitan de ella, y sus imágenes, su cálculo y su "
                          "informe los reemplazarán. ¿Desea abrirlo?"),
                    false);
        EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Av. Italia 1234") << abierto;
        EXPECT_EQ(Contenido(caso), deA) << abierto;
    }
    Preguntas(e, &TVP::AdvGlowButton7Click, casos + "casa_ejemplo",
              {abandonar, carpeta + W("El caso nuevo los quita de la carpeta. ¿Desea quitarlos?")}, {true, false});
    EXPECT_EQ(Contenido(caso), deA);
    EXPECT_FALSE(fs::exists(casos + "CASA_EJEMPLO.KVT"));
    // "Guardar" under the open case's name writes the case file of that name.
    Preguntas(e, &TVP::AdvGlowButton1Click, DialogosGrabados::kAceptarPropuesto, {}, {});
    EXPECT_TRUE(fs::is_regular_file(casos + "CASA_EJEMPLO.KVT"));
    EXPECT_EQ(prueba::LeerArchivo(casos + "casa_ejemplo.kvt"), archivoA);
    EXPECT_EQ(prueba::LeerArchivo(casos + "Casa_Ejemplo.kvt"), archivoB);
    EXPECT_EQ(Contenido(caso), deA);
}

// A folder of a case's name that leads to another case's folder is that
// case's: Casos/BETA, a link to A's folder (calculated, with its photograph
// and the engines' side files), and Casos/BETA.KVT another building. A's
// folder is a folder of Casos/, or a link to one kept outside Casos/ under
// another name (a chain): either way it is A's, the last case of Casos/ on
// the way, whose file is Casos/CASA_EJEMPLO.KVT. Opening BETA.KVT asks,
// naming A's folder, that BETA's leads there, whose files they are (the
// open case's while A is open) and A's case file. "No" keeps A open and
// every byte of its files; "Sí" removes what the question speaks of, A's
// files as BETA's, leaving only the user's file, and BETA shows no
// photograph and calculates there as its own.
TEST(Veredicto, AbrirConUnaCarpetaQueLlevaALaDeOtroCaso) {
    // The link written whole, by the name, or otherwise ("X/.", "./X/./"):
    // the same way.
    const std::tuple<bool, std::string, const char*> kEnlaces[] = {
        {false, "", "veredicto_abrir_enlace"},
        {true, "", "veredicto_abrir_cadena"},
        {false, "CASA_EJEMPLO/.", "veredicto_abrir_punto"},
        {true, "./CASA_EJEMPLO/./", "veredicto_abrir_cadena_punto"},
    };
    for (const auto& [cadena, escrito, carpetaDePrueba] : kEnlaces) {
        SCOPED_TRACE(carpetaDePrueba);
        EditorConMotor e(carpetaDePrueba);
        const std::string casos = e.raiz + "Casos/";
        std::string caso;
        ASSERT_NO_FATAL_FAILURE(BetaLlevaALaCarpetaDeA(e, cadena, caso, escrito));
        // The case file of the folder as the link leads to it.
        const std::string donde = fs::canonical(casos).string() + "/";
        prueba::EscribirArchivo(casos + "BETA.KVT", OtroEdificio());
        fs::copy_file(prueba::RutaEjemplo(), casos + "OTRO.KVT");
        const std::map<std::string, size_t> deA = Contenido(caso);
        const std::string archivoA = prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT");
        auto pregunta = [&](const std::string& deQuien) {
            return "La carpeta " + caso + " (a la que lleva " + casos + "BETA/) guarda archivos del caso " + deQuien +
                   kDeQue + "El archivo " + casos + "BETA.KVT no es " + donde +
                   "CASA_EJEMPLO.KVT, el archivo de caso de esa carpeta. Si lo abre, " + kSeQuitan +
                   Mostraran(donde + "CASA_EJEMPLO.KVT") + W(" ¿Desea abrirlo?");
        };

        UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "BETA.KVT",
                    pregunta(W("CASA_EJEMPLO, el caso que está editando")), false);
        EXPECT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
        EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Av. Italia 1234");
        EXPECT_EQ(Contenido(caso), deA);
        EXPECT_TRUE(e.vp->btnRes->isEnabled());

        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "OTRO.KVT", {}, {});
        UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "BETA.KVT", pregunta("CASA_EJEMPLO"), true);
        ASSERT_EQ(VP().nombreCaso, "BETA");
        EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Rambla 55");
        EXPECT_EQ(Nombres(caso), std::vector<std::string>{"notas.txt"});
        EXPECT_EQ(prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT"), archivoA);
        EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_FALSE(MuestraColor(g.Image1, Qt::red)); });
        e.vp->btnET2Click();
        ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
        EXPECT_TRUE(fs::is_regular_file(caso + "BETA.res"));
    }
}

// "Nuevo" under a name whose folder leads to the open case's own
// (Casos/ENLACE, a link to Casos/TABU/; TABU open, calculated, with its
// photograph and plan) asks naming TABU's folder, that ENLACE's leads
// there, that its files are the open case's, and TABU's case file. "No"
// keeps TABU open and every file; "Sí" removes TABU's files from the folder
// and nothing else: the user's file and TABU's case file stay.
TEST(Veredicto, NuevoConUnNombreQueLlevaALaCarpetaDelCasoAbierto) {
    EditorConMotor e("veredicto_nuevo_enlace");
    const std::string casos = e.raiz + "Casos/", tabu = casos + "TABU/";
    ASSERT_NO_FATAL_FAILURE(CasoCalculadoConImagenes(e, "TABU"));
    fs::create_directory_symlink(casos + "TABU", casos + "ENLACE");
    const std::map<std::string, size_t> antes = Contenido(tabu);
    for (const char* f : {"FOTO.JPG", "PLANO.JPG", "longitudesPPTT.txt", "TABU.res", "TABU_IM.inp"})
        ASSERT_EQ(antes.count(f), 1u) << f;
    const std::string archivoTabu = prueba::LeerArchivo(casos + "TABU.KVT");
    const std::string donde = fs::canonical(casos).string() + "/";
    const std::vector<std::string> preguntas = {
        W("¿Desea abandonar el caso actual?"),
        "La carpeta " + donde + "TABU/ (a la que lleva " + casos +
            W("ENLACE/) guarda archivos del caso TABU, el caso que está editando: su fotografía o su plano, sus datos "
              "de cálculo, sus resultados o su informe. El archivo ") +
            casos + "ENLACE.KVT no es " + donde +
            W("TABU.KVT, el archivo de caso de esa carpeta. El caso nuevo los quita de la carpeta; al abrir ") + donde +
            W("TABU.KVT, su página y su informe mostrarán como suyas las imágenes del caso nuevo. ¿Desea quitarlos?")};

    Preguntas(e, &TVP::AdvGlowButton7Click, casos + "ENLACE", preguntas, {true, false});
    EXPECT_EQ(VP().nombreCaso, "TABU");
    EXPECT_EQ(Contenido(tabu), antes);
    EXPECT_FALSE(fs::exists(casos + "ENLACE.KVT"));
    EXPECT_TRUE(e.vp->btnRes->isEnabled());

    Preguntas(e, &TVP::AdvGlowButton7Click, casos + "ENLACE", preguntas, {true, true});
    ASSERT_EQ(VP().nombreCaso, "ENLACE");
    EXPECT_EQ(Nombres(tabu), std::vector<std::string>{"notas.txt"});
    EXPECT_EQ(prueba::LeerArchivo(casos + "TABU.KVT"), archivoTabu);
    EXPECT_TRUE(fs::is_regular_file(casos + "ENLACE.KVT"));

    // With ENLACE open (its folder TABU's), "Nuevo" under TABU: the folder
    // is the open case's, but TABU is not the case being edited, and the
    // question does not say it is.
    prueba::EscribirArchivo(tabu + "FOTO.JPG", "ENLACE\n");
    Preguntas(e, &TVP::AdvGlowButton7Click, casos + "TABU",
              {W("¿Desea abandonar el caso actual?"),
               W("El fichero ya existe, ¿desea sobreescribirlo?\n\nEl archivo ") + casos +
                   W("TABU.KVT se reemplazará por el del caso nuevo.\n\nLa carpeta ") + casos +
                   "TABU/ guarda archivos del caso TABU" + kDeQue + "El caso nuevo los quita de la carpeta."},
              {true, false});
    EXPECT_EQ(VP().nombreCaso, "ENLACE");
    EXPECT_TRUE(fs::exists(tabu + "FOTO.JPG"));
}

// A folder of Casos/ whose only files of a case are named after it
// (Casos/CASA_EJEMPLO with its results and report, and no case file), which
// Casos/BETA leads to, written "CASA_EJEMPLO" or "CASA_EJEMPLO/.": "Nuevo"
// under BETA asks for those very files; "No" keeps them, "Sí" removes them,
// and the user's file stays.
TEST(Veredicto, NuevoPreguntaPorLosArchivosQueQuita) {
    for (const std::string escrito : {"CASA_EJEMPLO", "CASA_EJEMPLO/."}) {
        SCOPED_TRACE(escrito);
        EditorConMotor e(escrito.size() == 12 ? "veredicto_lo_que_quita" : "veredicto_lo_que_quita_punto");
        const std::string casos = e.raiz + "Casos/", caso = casos + "CASA_EJEMPLO/";
        fs::create_directories(caso);
        for (const char* f : {"CASA_EJEMPLO.res", "CASA_EJEMPLO.pdf"}) prueba::EscribirArchivo(caso + f, "A\n");
        prueba::EscribirArchivo(caso + "notas.txt", "del usuario\n");
        fs::create_directory_symlink(escrito, casos + "BETA");
        const std::map<std::string, size_t> antes = Contenido(caso);
        const std::vector<std::string> pregunta = {
            "La carpeta " + caso + " (a la que lleva " + casos + "BETA/) guarda archivos del caso CASA_EJEMPLO" +
            kDeQue + W("El caso nuevo los quita de la carpeta. ¿Desea quitarlos?")};
        Preguntas(e, &TVP::AdvGlowButton7Click, casos + "BETA", pregunta, {false});
        EXPECT_EQ(Contenido(caso), antes);
        EXPECT_FALSE(fs::exists(casos + "BETA.KVT"));
        Preguntas(e, &TVP::AdvGlowButton7Click, casos + "BETA", pregunta, {true});
        EXPECT_EQ(VP().nombreCaso, "BETA");
        EXPECT_EQ(Nombres(caso), std::vector<std::string>{"notas.txt"});
    }
}

// A case's folder kept outside Casos/ that two names of Casos/ lead to,
// each by its own link: CASA_EJEMPLO (calculated, with its photograph, the
// engines' side files and a user's file) and EPS. It is both's. CASA_EJEMPLO
// opens with no question while nothing of EPS is there. "Nuevo" under EPS
// asks as for another case's folder, naming CASA_EJEMPLO, the open case, and
// its case file. Opening EPS.KVT, the folder's own case file under that
// name, asks of CASA_EJEMPLO's files, each named; "No" keeps every file,
// "Sí" removes those (its photograph among them, as EPS has nothing named
// after it there), and EPS shows no photograph. Once EPS has calculated
// there, CASA_EJEMPLO asks the same of EPS's files, and EPS opens with no
// question.
TEST(Veredicto, UnaCarpetaFueraALaQueLlevanDosNombres) {
    EditorConMotor e("veredicto_dos_nombres");
    const std::string casos = e.raiz + "Casos/";
    ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e));
    ArchivosDelMotorYDelUsuario(casos + "CASA_EJEMPLO/");
    const std::string carpeta =
        LlevarLaCarpeta(casos + "CASA_EJEMPLO", e.raiz + "../datos/resultados_casa", "../../datos/resultados_casa");
    fs::create_directory_symlink("../../datos/resultados_casa/", casos + "EPS");
    const std::map<std::string, size_t> deA = Contenido(carpeta);
    for (const char* f : {"FOTO.JPG", "CASA_EJEMPLO.res", "CASA_EJEMPLO_IM.inp", "rr_OBJ.sal", "notas.txt"})
        ASSERT_EQ(deA.count(f), 1u) << f;
    Preguntas(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT", {}, {});
    ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO");

    // The question on the folder, for the case `pide`, of the files of
    // `deQuien` whose case file is `suyo`.
    auto sobre = [&](const std::string& pide, const std::string& deQuien, const std::string& suyo) {
        return "La carpeta " + carpeta + " (a la que lleva " + casos + pide + "/) guarda archivos del caso " +
               deQuien + W(", el caso que está editando") + kDeQue + "El archivo " + casos + pide + ".KVT no es " +
               casos + suyo + ".KVT, el archivo de caso de esa carpeta. ";
    };
    const std::string alNuevo =
        sobre("EPS", "CASA_EJEMPLO", "CASA_EJEMPLO") + W("El caso nuevo los quita de la carpeta; al abrir ") + casos +
        W("CASA_EJEMPLO.KVT, su página y su informe mostrarán como suyas las imágenes del caso nuevo. ¿Desea "
          "quitarlos?");
    Preguntas(e, &TVP::AdvGlowButton7Click, casos + "EPS", {W("¿Desea abandonar el caso actual?"), alNuevo},
              {true, false});
    EXPECT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
    EXPECT_EQ(Contenido(carpeta), deA);
    EXPECT_FALSE(fs::exists(casos + "EPS.KVT"));

    // EPS.KVT is its own folder's case file: it asks of the files named
    // after CASA_EJEMPLO alone, naming each. Its photograph and the
    // engine's side files bear no case's name: with nothing named after EPS
    // there, the question says they stay, and EPS shows that photograph.
    prueba::EscribirArchivo(casos + "EPS.KVT", OtroEdificio());
    const std::vector<std::string> deNinguno = Presentes(carpeta, ArchivosDeNingunCaso());
    ASSERT_EQ(deNinguno.size(), 5u);  // its photograph and the four side files of ArchivosDelMotorYDelUsuario
    const std::string alAbrirEps =
        PreguntaSuArchivo(casos, carpeta, "EPS", W("del caso CASA_EJEMPLO, el caso que está editando"),
                          Presentes(carpeta, ArchivosConElNombreDelCaso("CASA_EJEMPLO")), SeQuedan(deNinguno, "EPS"));
    UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "EPS.KVT", alAbrirEps, false);
    EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Av. Italia 1234");
    EXPECT_EQ(Contenido(carpeta), deA);
    UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "EPS.KVT", alAbrirEps, true);
    ASSERT_EQ(VP().nombreCaso, "EPS");
    EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Rambla 55");
    std::vector<std::string> quedanTrasEps = deNinguno;
    quedanTrasEps.push_back("notas.txt");
    std::sort(quedanTrasEps.begin(), quedanTrasEps.end());
    EXPECT_EQ(Nombres(carpeta), quedanTrasEps);
    for (const std::string& f : quedanTrasEps) EXPECT_EQ(Contenido(carpeta).at(f), deA.at(f)) << f;
    EXPECT_TRUE(fs::is_symlink(casos + "CASA_EJEMPLO"));
    EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_TRUE(MuestraColor(g.Image1, Qt::red)); });
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    const std::map<std::string, size_t> deEps = Contenido(carpeta);
    ASSERT_EQ(deEps.count("EPS.res"), 1u);

    // CASA_EJEMPLO.KVT, with nothing named after it there now: EPS's named
    // files are listed, the rest said to stay.
    UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT",
                PreguntaSuArchivo(casos, carpeta, "CASA_EJEMPLO", W("del caso EPS, el caso que está editando"),
                                  Presentes(carpeta, ArchivosConElNombreDelCaso("EPS")),
                                  SeQuedan(Presentes(carpeta, ArchivosDeNingunCaso()), "CASA_EJEMPLO")),
                false);
    EXPECT_EQ(VP().nombreCaso, "EPS");
    EXPECT_EQ(Contenido(carpeta), deEps);
    Preguntas(e, &TVP::AdvGlowButton6Click, casos + "EPS.KVT", {}, {});
    EXPECT_EQ(Contenido(carpeta), deEps);

    // Files named after both: the question names EPS's alone, and "Sí"
    // removes those; CASA_EJEMPLO's, and the files named after no case, stay.
    prueba::EscribirArchivo(carpeta + "CASA_EJEMPLO.pdf", "A\n");
    std::vector<std::string> deEpsPorNombre;
    for (const auto& [nombre, digesto] : deEps)
        if (nombre.rfind("EPS", 0) == 0) deEpsPorNombre.push_back(nombre);
    UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT",
                PreguntaSuArchivo(casos, carpeta, "CASA_EJEMPLO", W("del caso EPS, el caso que está editando"),
                                  deEpsPorNombre),
                true);
    ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
    std::map<std::string, size_t> quedan = deEps;
    for (const std::string& f : deEpsPorNombre) quedan.erase(f);
    quedan["CASA_EJEMPLO.pdf"] = std::hash<std::string>{}("A\n");
    EXPECT_EQ(Contenido(carpeta), quedan);
}

// CASA_EJEMPLO's folder moved to another disk, Casos/CASA_EJEMPLO a link to
// it, and a second name of Casos/ leading there too: COPIA (its case file,
// and every file a calculation names after it), EPS (another building's
// results and report only) or ALIAS (a stale results file, no case file).
// Opening CASA_EJEMPLO.KVT, the folder's own case file, asks only of the
// other name's files, naming each; "No" opens nothing and removes nothing,
// "Sí" removes exactly the files listed: CASA_EJEMPLO's files, its
// photograph and plan among them, and the user's stay. COPIA.KVT, its own
// case file too, asks the mirror question.
TEST(Veredicto, SuArchivoDeCasoNoQuitaSusPropiosArchivos) {
    struct Otro {
        const char* nombre;
        bool conArchivoDeCaso;
        std::vector<std::string> archivos;  // named after it, in the folder
    };
    const Otro kOtros[] = {
        {"COPIA", true, ArchivosConElNombreDelCaso("COPIA")},
        {"EPS", true, {"EPS.pdf", "EPS.res"}},
        {"ALIAS", false, {"ALIAS.res"}},
    };
    for (const Otro& otro : kOtros) {
        SCOPED_TRACE(otro.nombre);
        EditorConMotor e(std::string("veredicto_su_archivo_") + otro.nombre);
        const std::string casos = e.raiz + "Casos/", disco = e.raiz + "../otro_disco/CASA_EJEMPLO/";
        fs::create_directories(disco);
        for (const std::string& f : ArchivosEnLaCarpetaDelCaso("CASA_EJEMPLO"))
            prueba::EscribirArchivo(disco + f, "A " + f + "\n");
        prueba::EscribirArchivo(disco + "notas.txt", "del usuario\n");
        for (const std::string& f : otro.archivos) prueba::EscribirArchivo(disco + f, "B " + f + "\n");
        fs::create_directory_symlink("../../otro_disco/CASA_EJEMPLO", casos + "CASA_EJEMPLO");
        fs::create_directory_symlink("../../otro_disco/CASA_EJEMPLO/", casos + otro.nombre);
        fs::copy_file(prueba::RutaEjemplo(), casos + "CASA_EJEMPLO.KVT");
        if (otro.conArchivoDeCaso) prueba::EscribirArchivo(casos + otro.nombre + ".KVT", OtroEdificio());
        const std::string real = fs::canonical(disco).string() + "/";
        const std::map<std::string, size_t> antes = Contenido(disco);
        ASSERT_EQ(antes.size(), ArchivosEnLaCarpetaDelCaso("CASA_EJEMPLO").size() + 1 + otro.archivos.size());

        auto pregunta = [&](const std::string& abre, const std::string& deQuien, std::vector<std::string> quita) {
            return PreguntaSuArchivo(casos, real, abre, "del caso " + deQuien, quita);
        };
        // What stays of `antes` once `quitados` are removed.
        auto sin = [](std::map<std::string, size_t> contenido, const std::vector<std::string>& quitados) {
            for (const std::string& f : quitados) contenido.erase(f);
            return contenido;
        };
        if (!otro.conArchivoDeCaso) {
            // Another file of the name asks as before, and names the folder's
            // case file, never the missing ALIAS.KVT.
            fs::copy_file(prueba::RutaEjemplo(), casos + "CASA_EJEMPLO.BAK");
            e.d().registros.clear();
            e.d().respuestas = {false};
            e.d().archivos = {casos + "CASA_EJEMPLO.BAK"};
            e.vp->AdvGlowButton6Click();
            ASSERT_EQ(e.d().Textos().size(), 1u);
            const std::string dice = e.d().Textos().front();
            EXPECT_NE(dice.find("no es " + casos + "CASA_EJEMPLO.KVT, el archivo de caso de esa carpeta"),
                      std::string::npos)
                << dice;
            EXPECT_EQ(dice.find("ALIAS.KVT"), std::string::npos) << dice;
            EXPECT_EQ(Contenido(disco), antes);
        }
        const std::string alAbrir = pregunta("CASA_EJEMPLO", otro.nombre, otro.archivos);
        UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT", alAbrir, false);
        EXPECT_NE(VP().nombreCaso, "CASA_EJEMPLO");
        EXPECT_EQ(Contenido(disco), antes);
        UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT", alAbrir, true);
        ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
        EXPECT_EQ(Contenido(disco), sin(antes, otro.archivos));
        // Its own folder now holds nothing of another name: it opens unasked.
        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT", {}, {});
        EXPECT_EQ(Contenido(disco), sin(antes, otro.archivos));
        if (!otro.conArchivoDeCaso) continue;

        // The mirror: the other name's own case file removes CASA_EJEMPLO's
        // named files only, the open case's among them.
        for (const std::string& f : otro.archivos) prueba::EscribirArchivo(disco + f, "B " + f + "\n");
        const std::vector<std::string> deA = ArchivosConElNombreDelCaso("CASA_EJEMPLO");
        UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + otro.nombre + ".KVT",
                    pregunta(otro.nombre, W("CASA_EJEMPLO, el caso que está editando"), deA), true);
        ASSERT_EQ(VP().nombreCaso, otro.nombre);
        EXPECT_EQ(Contenido(disco), sin(antes, deA));
    }
}

// A case's own folder kept outside Casos/, Casos/CASA_EJEMPLO a relative
// link to it, under the case's name or another: it stays the case's. Its
// case file opens with no question and shows its photograph, "Guardar" asks
// only whether to replace its file, and the calculation writes there, every
// file of it kept. A copy kept elsewhere, and another case saved under its
// name, ask naming the folder, the case and its file in Casos/.
TEST(Veredicto, UnaCarpetaDelCasoGuardadaFueraSigueSiendoSuya) {
    for (const std::string destino : {"CASA_EJEMPLO", "resultados_casa"}) {
        SCOPED_TRACE(destino);
        EditorConMotor e("veredicto_fuera_" + destino);
        const std::string casos = e.raiz + "Casos/", fuera = e.raiz + "../Descargas/";
        ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e));
        ArchivosDelMotorYDelUsuario(casos + "CASA_EJEMPLO/");
        const std::string carpeta =
            LlevarLaCarpeta(casos + "CASA_EJEMPLO", e.raiz + "../datos/" + destino, "../../datos/" + destino);
        const std::map<std::string, size_t> antes = Contenido(carpeta);
        for (const char* f : {"FOTO.JPG", "CASA_EJEMPLO.res", "CASA_EJEMPLO_IM.inp", "notas.txt"})
            ASSERT_EQ(antes.count(f), 1u) << f;
        fs::copy_file(prueba::RutaEjemplo(), casos + "OTRO.KVT");
        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "OTRO.KVT", {}, {});

        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT", {}, {});
        ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
        EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_TRUE(MuestraColor(g.Image1, Qt::red)); });
        Preguntas(e, &TVP::AdvGlowButton1Click, DialogosGrabados::kAceptarPropuesto,
                  {W("El fichero ya existe, ¿desea sobreescribirlo?")}, {true});
        EXPECT_EQ(Contenido(carpeta), antes);
        e.vp->btnET2->setEnabled(true);
        e.vp->btnET2Click();
        ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
        const std::map<std::string, size_t> calculado = Contenido(carpeta);
        EXPECT_EQ(calculado.size(), antes.size());
        for (const char* f : {"FOTO.JPG", "PLANO.JPG", "notas.txt"}) EXPECT_EQ(calculado.count(f), antes.count(f)) << f;
        EXPECT_EQ(calculado.at("FOTO.JPG"), antes.at("FOTO.JPG"));

        const std::string laCarpeta = "La carpeta " + carpeta + " (a la que lleva " + casos +
                                      "CASA_EJEMPLO/) guarda archivos del caso CASA_EJEMPLO";
        fs::create_directories(fuera);
        prueba::EscribirArchivo(fuera + "CASA_EJEMPLO.kvt", OtroEdificio());
        UnaPregunta(e, &TVP::AdvGlowButton6Click, fuera + "CASA_EJEMPLO.kvt",
                    laCarpeta + W(", el caso que está editando") + kDeQue + "El archivo " + fuera +
                        "CASA_EJEMPLO.kvt no es " + casos +
                        W("CASA_EJEMPLO.KVT, el archivo de caso de esa carpeta, y esos archivos pueden ser de otro "
                          "caso del mismo nombre. Si lo abre, ") +
                        kSeQuitan + Mostraran(casos + "CASA_EJEMPLO.KVT") + W(" ¿Desea abrirlo?"),
                    false);
        EXPECT_EQ(DatosGenerales::Instancia()->direccion, "Av. Italia 1234");
        EXPECT_EQ(Contenido(carpeta), calculado);

        // Another case saved under its name: one question stands for its file
        // and its folder.
        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "OTRO.KVT", {}, {});
        UnaPregunta(e, &TVP::AdvGlowButton1Click, casos + "CASA_EJEMPLO",
                    W("El fichero ya existe, ¿desea sobreescribirlo?\n\nEl archivo ") + casos +
                        "CASA_EJEMPLO.KVT no es " + casos +
                        W("OTRO.KVT, el archivo del caso que está editando.\n\n") + laCarpeta + kDeQue +
                        "Si guarda este caso con ese nombre, " + kSeQuitan + ".",
                    false);
        EXPECT_EQ(VP().nombreCaso, "OTRO");
        EXPECT_EQ(Contenido(carpeta), calculado);

        // "Guardar" typed inside the folder by its own path writes the case
        // file beside the link, in Casos/, and that file stays the case's.
        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT", {}, {});
        Preguntas(e, &TVP::AdvGlowButton1Click, carpeta + "CASA_EJEMPLO.KVT",
                  {W("El fichero ya existe, ¿desea sobreescribirlo?")}, {true});
        EXPECT_FALSE(fs::exists(carpeta + "CASA_EJEMPLO.KVT"));
        EXPECT_TRUE(fs::equivalent(VP().archivoCaso, casos + "CASA_EJEMPLO.KVT")) << VP().archivoCaso;
        EXPECT_EQ(Contenido(carpeta), calculado);

        // "Nuevo" under its name from another case names the folder where
        // it lies; "No" keeps every file, "Sí" removes the case's files
        // there, and the user's file and the link stay.
        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "OTRO.KVT", {}, {});
        const std::vector<std::string> alNuevo = {
            W("¿Desea abandonar el caso actual?"),
            W("El fichero ya existe, ¿desea sobreescribirlo?\n\nEl archivo ") + casos +
                W("CASA_EJEMPLO.KVT se reemplazará por el del caso nuevo.\n\n") + laCarpeta + kDeQue +
                "El caso nuevo los quita de la carpeta."};
        Preguntas(e, &TVP::AdvGlowButton7Click, casos + "CASA_EJEMPLO", alNuevo, {true, false});
        EXPECT_EQ(VP().nombreCaso, "OTRO");
        EXPECT_EQ(Contenido(carpeta), calculado);
        Preguntas(e, &TVP::AdvGlowButton7Click, casos + "CASA_EJEMPLO", alNuevo, {true, true});
        ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
        EXPECT_EQ(Nombres(carpeta), std::vector<std::string>{"notas.txt"});
        EXPECT_TRUE(fs::is_symlink(casos + "CASA_EJEMPLO"));
    }
}

// "Guardar" of another case (calculated) under a name whose folder leads to
// a case's folder, Casos/BETA to Casos/CASA_EJEMPLO: that folder real, or a
// link to one kept outside Casos/ (a chain). The question names the folder and
// CASA_EJEMPLO's file; after "Sí" the folder keeps none of CASA_EJEMPLO's
// files, only the saved case's results and the user's file.
TEST(Veredicto, GuardarConUnNombreQueLlevaALaCarpetaDeOtroCaso) {
    for (const bool cadena : {false, true}) {
        SCOPED_TRACE(cadena);
        EditorConMotor e(cadena ? "veredicto_guardar_cadena" : "veredicto_guardar_enlace");
        const std::string casos = e.raiz + "Casos/";
        std::string carpeta;
        ASSERT_NO_FATAL_FAILURE(BetaLlevaALaCarpetaDeA(e, cadena, carpeta));
        const std::string archivoA = prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT");
        ASSERT_NO_FATAL_FAILURE(CasoNuevo(e, "OTRO"));
        e.vp->btnET2->setEnabled(true);
        e.vp->btnET2Click();
        ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
        UnaPregunta(e, &TVP::AdvGlowButton1Click, casos + "beta",
                    "La carpeta " + carpeta + " (a la que lleva " + casos +
                        "BETA/) guarda archivos del caso CASA_EJEMPLO" + kDeQue + "El archivo " + casos +
                        "BETA.KVT no es " + casos +
                        "CASA_EJEMPLO.KVT, el archivo de caso de esa carpeta. Si guarda este caso con ese nombre, " +
                        kSeQuitan + Mostraran(casos + "CASA_EJEMPLO.KVT") + W(" ¿Desea guardarlo?"),
                    true);
        ASSERT_EQ(VP().nombreCaso, "BETA");
        EXPECT_EQ(Nombres(carpeta),
                  (std::vector<std::string>{"BETA.inp", "BETA.res", "BETA_IM.inp", "BETA_IM.res", "notas.txt"}));
        EXPECT_EQ(prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT"), archivoA);
        EXPECT_TRUE(e.vp->btnRes->isEnabled());
    }
}

// Casos/ reached through a link, and a projects root reached through one,
// are where they lead: a case there whose folder is kept outside Casos/
// through a relative link opens, saves and calculates with no question on
// its folder, which keeps its photograph.
TEST(Veredicto, CasosAlQueLlevaUnEnlace) {
    EditorConMotor e("veredicto_casos_enlace");
    const std::string raiz = e.raiz, casos = raiz + "Casos/";
    fs::rename(raiz + "Casos", raiz + "CasosDeVerdad");
    fs::create_directory_symlink("CasosDeVerdad", raiz + "Casos");
    ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e));
    const std::string carpeta = LlevarLaCarpeta(casos + "CASA_EJEMPLO", raiz + "datos/CASA_EJEMPLO", "../datos/CASA_EJEMPLO");
    fs::copy_file(prueba::RutaEjemplo(), casos + "OTRO.KVT");
    const std::string raizEnlazada = raiz + "../enlace_a_la_raiz/";
    fs::create_directory_symlink(raiz, raizEnlazada.substr(0, raizEnlazada.size() - 1));
    for (const std::string& r : {raiz, raizEnlazada}) {
        SCOPED_TRACE(r);
        VP().carpetaProyectos = r;
        Preguntas(e, &TVP::AdvGlowButton6Click, r + "Casos/OTRO.KVT", {}, {});
        Preguntas(e, &TVP::AdvGlowButton6Click, r + "Casos/CASA_EJEMPLO.KVT", {}, {});
        ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
        Preguntas(e, &TVP::AdvGlowButton1Click, DialogosGrabados::kAceptarPropuesto,
                  {W("El fichero ya existe, ¿desea sobreescribirlo?")}, {true});
        e.vp->btnET2->setEnabled(true);
        e.vp->btnET2Click();
        ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
        EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_TRUE(MuestraColor(g.Image1, Qt::red)); });
        EXPECT_TRUE(fs::is_regular_file(carpeta + "CASA_EJEMPLO.res"));
    }
}

// A rural plot of Montevideo, whose department fixes zone C: closed and
// opened again, the page keeps the zone box closed, so no other zone can be
// typed in; both engine runs get zone C's weather and the report names it.
TEST(Veredicto, ZonaDelDepartamentoEnElCalculoYElInforme) {
    EditorConMotor e("veredicto_rural");
    CasoNuevo(e, "RURAL");
    EnLaGeometria(e, [](TfrmDefGeom& g) {
        g.ComboBox2->setCurrentIndex(g.ComboBox2->findText(Q(W("PADRÓN RURAL"))));
        g.ComboBox2Change();
        EXPECT_EQ(C(g.edZonaClimatica->text()), "C");
    });
    EnLaGeometria(e, [](TfrmDefGeom& g) {
        EXPECT_FALSE(g.edZonaClimatica->isEnabled());
        g.edZonaClimatica->setFocus();
        QTest::keyClick(g.edZonaClimatica, Qt::Key_End);
        QTest::keyClick(g.edZonaClimatica, Qt::Key_Backspace);
        QTest::keyClicks(g.edZonaClimatica, "A");
    });
    EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "C");
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    for (const char* lado : {"OBJ", "IM"})
        EXPECT_EQ(prueba::LeerArchivo(e.bin + "clima_" + lado), e.bin + "Libreria/Meteorologia/ZONA_C.MET2,\n") << lado;
    const std::string pdf = e.raiz + "Casos/RURAL/RURAL.pdf";
    ASSERT_TRUE(ResultadosEInforme(e, pdf));
    const std::string texto = TextoPdf(pdf);
    EXPECT_NE(texto.find("MONTEVIDEO"), std::string::npos) << texto.substr(0, 1500);
    EXPECT_NE(texto.find("PADRÓN RURAL"), std::string::npos) << texto.substr(0, 1500);
    EXPECT_NE(texto.find("ZONA_C"), std::string::npos) << texto.substr(0, 1500);
    EXPECT_EQ(texto.find("ZONA_A"), std::string::npos) << texto.substr(0, 1500);
}

namespace {

struct CasoAbierto : EditorConMotor {
    std::string archivo;
    explicit CasoAbierto(const std::string& nombre) : EditorConMotor(nombre) {
        archivo = raiz + "Casos/CASA.KVT";
        fs::copy_file(prueba::RutaEjemplo(), archivo);
        d().archivos = {archivo};
        vp->AdvGlowButton6Click();
    }
    // Area 28 -> 99 of the first space, accepted, and the form closed.
    void CambiarArea() {
        EnLaGeometria(*this, [](TfrmDefGeom& g) {
            g.edArea->setText("99");
            g.Button3Click();
        });
    }
    bool ArchivoDice(const std::string& area) const {
        return prueba::LeerArchivo(archivo).find("    superficie = " + area + " \r\n") != std::string::npos;
    }
};

const std::string kPregunta = "\xBF" "Desea guardar los cambios del caso CASA?";

}  // namespace

// The hint of "Resultados" gives the reason that holds in each state of the
// case: opened (never calculated), calculated and current, changed since its
// calculation, a calculation that failed (changed since or not), results
// that cannot be read, and a new case made after a calculated one.
TEST(Veredicto, LaPistaDeResultadosDiceElMotivo) {
    CasoAbierto e("pista_resultados");
    const std::string sinCalculo = W("El caso CASA no tiene resultados de un cálculo. Pulse \"Cálculo de demanda\" "
                                     "para calcularlo.");
    const std::string cambiado = W("El caso CASA ha cambiado desde el último cálculo y sus resultados ya no le "
                                   "corresponden. Pulse \"Cálculo de demanda\" para calcularlo de nuevo.");
    const std::string fallido = W("El último cálculo del caso CASA no ha dado resultados que se puedan usar. Pulse "
                                  "\"Cálculo de demanda\" para calcularlo de nuevo.");
    auto comprobar = [&](const std::string& estado, bool habilitado, const std::string& pista) {
        EXPECT_EQ(e.vp->btnRes->isEnabled(), habilitado) << estado;
        EXPECT_EQ(C(e.vp->btnRes->toolTip()), pista) << estado;
    };
    comprobar("abierto", false, sinCalculo);
    EnLaGeometria(e, [](TfrmDefGeom&) {});
    e.vp->btnET2Click();
    comprobar("calculado", true, "Ver resultados");
    e.CambiarArea();
    comprobar("cambiado", false, cambiado);
    e.Modo("falla");
    e.vp->btnET2Click();
    comprobar("fallido", false, fallido);
    EnLaGeometria(e, [](TfrmDefGeom& g) {
        g.edArea->setText("50");
        g.Button3Click();
    });
    comprobar("fallido y cambiado", false, fallido);
    e.Modo("corto");
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled());
    e.vp->btnResClick();  // the file is told; the window does not open
    comprobar("ilegible", false, fallido);
    e.Modo("bien");
    e.vp->btnET2Click();
    comprobar("calculado de nuevo", true, "Ver resultados");
    e.d().respuestasGuardar = {Respuesta::NoGuardar};
    e.d().respuestas = {true};  // abandon the case
    e.d().archivos = {e.raiz + "Casos/NUEVA.kvt"};
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(VP().nombreCaso, "NUEVA");
    comprobar("nuevo", false, W("El caso NUEVA no tiene resultados de un cálculo. Pulse \"Cálculo de demanda\" "
                                "para calcularlo."));
}

// "Salir", the close box, "Abrir" and "Nuevo" ask before they discard changes
// the case file does not hold; Cancelar keeps everything, Guardar saves first.
TEST(CambiosSinGuardar, SePreguntaAntesDePerderlos) {
    CasoAbierto e("sin_guardar");
    auto& d = e.d();
    ASSERT_EQ(e.geo().espacios->size(), 4u);
    // Nothing changed: no question anywhere.
    EnLaGeometria(e, [](TfrmDefGeom&) {});
    EXPECT_FALSE(VP().SinGuardar());
    const size_t antes = d.registros.size();
    d.archivos = {e.archivo};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(d.registros.size(), antes);

    e.CambiarArea();
    ASSERT_TRUE(VP().SinGuardar());
    e.vp->Timer1Timer();  // the splash's two ticks: the main window shows
    e.vp->Timer1Timer();
    // Salir and the close box: Cancelar keeps the program and the change.
    for (const auto& [camino, cerrar] : std::vector<std::pair<const char*, std::function<bool()>>>{
             {"Salir", [&] {
                  e.vp->AdvGlowButton8Click();
                  return !e.vp->isVisible() && d.registros.back().texto == kPregunta;
              }},
             {"cierre", [&] { return e.vp->close(); }}}) {
        e.vp->show();
        d.respuestasGuardar = {Respuesta::Cancelar};
        const size_t n = d.registros.size();
        EXPECT_FALSE(cerrar()) << camino;
        ASSERT_EQ(d.registros.size(), n + 1) << camino;
        EXPECT_EQ(d.registros.back().texto, kPregunta);
        EXPECT_TRUE(d.registros.back().esPregunta);
        EXPECT_TRUE(e.vp->isVisible()) << camino;
        EXPECT_FLOAT_EQ(e.geo().espacios->front().superficie, 99.0f);
        EXPECT_TRUE(e.ArchivoDice("28.000000"));
    }
    // Abrir and Nuevo: Cancelar keeps the case; no dialog is even shown.
    d.respuestasGuardar = {Respuesta::Cancelar, Respuesta::Cancelar};
    d.archivos = {e.archivo};
    e.vp->AdvGlowButton6Click();
    e.vp->AdvGlowButton7Click();
    EXPECT_EQ(d.archivos.size(), 1u);
    EXPECT_EQ(d.registros.back().texto, kPregunta);
    EXPECT_FLOAT_EQ(e.geo().espacios->front().superficie, 99.0f);
    EXPECT_TRUE(VP().SinGuardar());
    // A Guardar whose save dialog is cancelled keeps everything too.
    d.respuestasGuardar = {Respuesta::Guardar};
    d.archivos.clear();
    EXPECT_FALSE(e.vp->close());
    EXPECT_TRUE(e.ArchivoDice("28.000000"));
    // Guardar saves, then the window closes.
    d.respuestasGuardar = {Respuesta::Guardar};
    d.archivos = {DialogosGrabados::kAceptarPropuesto};
    d.respuestas = {true};
    EXPECT_TRUE(e.vp->close());
    EXPECT_TRUE(e.ArchivoDice("99.000000"));
    EXPECT_FALSE(VP().SinGuardar());

    // No guardar: the other case opens and the change is gone, as asked.
    EnLaGeometria(e, [](TfrmDefGeom& g) {
        g.edArea->setText("50");
        g.Button3Click();
    });
    d.respuestasGuardar = {Respuesta::NoGuardar};
    d.archivos = {e.archivo};
    e.vp->AdvGlowButton6Click();
    EXPECT_EQ(d.registros[d.registros.size() - 1].texto, kPregunta);
    EXPECT_FLOAT_EQ(e.geo().espacios->front().superficie, 99.0f);
    EXPECT_FALSE(VP().SinGuardar());
    // General data changed on its page: a change too.
    EnLaGeometria(e, [](TfrmDefGeom& g) { g.edDireccion->setText("Otra calle 1"); });
    EXPECT_TRUE(VP().SinGuardar());
}

// The envelope page's "Cerrar" warns whenever the values it shows are not
// the stored space's: after a store refused by a check too. A space shown
// as stored, or edited back to its values, closes without a word.
TEST(CambiosSinGuardar, ElFormularioAvisaSiLoMostradoNoEstaGuardado) {
    CasoAbierto e("sin_guardar_form");
    auto& d = e.d();
    TfrmDefGeom& g = e.geo();
    const std::string aviso = W("Si cierra el formulario no se guardarán los últimos cambios realizados.\n¿Desea "
                                "continuar?");
    g.show();
    QApplication::processEvents();
    g.done(QDialog::Accepted);
    EXPECT_FALSE(g.isVisible());
    for (const auto& r : d.registros) EXPECT_NE(r.texto, aviso);

    g.show();
    QApplication::processEvents();
    g.edArea->setText("0");
    g.Button3Click();
    EXPECT_EQ(d.registros.back().texto, W("La superficie del espacio no puede ser menor que ") + FormatoRegional(0.01, 2) + W(" m²"));
    d.respuestas = {false};
    g.done(QDialog::Accepted);
    EXPECT_EQ(d.registros.back().texto, aviso);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.edArea->text(), "0");
    // Back to the stored value: nothing to lose.
    g.edArea->setText("28.00");
    const size_t n = d.registros.size();
    g.done(QDialog::Accepted);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(d.registros.size(), n);

    // A face typed into the grid and not accepted; Yes closes and drops it.
    g.show();
    QApplication::processEvents();
    g.asgSupOr->item(2, 1)->setText("13");
    d.respuestas = {true};
    g.done(QDialog::Accepted);
    EXPECT_EQ(d.registros.back().texto, aviso);
    EXPECT_FALSE(g.isVisible());
    EXPECT_FALSE(VP().SinGuardar());
}

// The window program's question: its three buttons, each its answer by a
// click, by its key with Alt and by its letter alone (G, N, C: no two
// alike), and the close box (Escape) as Cancelar.
TEST(CambiosSinGuardar, PreguntaDeLaVentana) {
    DialogosQt qt;
    struct Caso {
        const char* como;
        const char* boton;  // clicked, or null
        int tecla;
        Qt::KeyboardModifiers modificador;
        Respuesta esperada;
    };
    const Caso casos[] = {{"click Guardar", "&Guardar", 0, Qt::NoModifier, Respuesta::Guardar},
                          {"click No guardar", "&No guardar", 0, Qt::NoModifier, Respuesta::NoGuardar},
                          {"click Cancelar", "&Cancelar", 0, Qt::NoModifier, Respuesta::Cancelar},
                          {"Alt+G", nullptr, Qt::Key_G, Qt::AltModifier, Respuesta::Guardar},
                          {"Alt+N", nullptr, Qt::Key_N, Qt::AltModifier, Respuesta::NoGuardar},
                          {"Alt+C", nullptr, Qt::Key_C, Qt::AltModifier, Respuesta::Cancelar},
                          {"G", nullptr, Qt::Key_G, Qt::NoModifier, Respuesta::Guardar},
                          {"N", nullptr, Qt::Key_N, Qt::NoModifier, Respuesta::NoGuardar},
                          {"C", nullptr, Qt::Key_C, Qt::NoModifier, Respuesta::Cancelar},
                          {"Escape", nullptr, Qt::Key_Escape, Qt::NoModifier, Respuesta::Cancelar}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        QStringList botones;
        ContestarAlAbrirse<QMessageBox> al(std::string("the question, answered by ") + c.como,
                                           [&botones, &c](QMessageBox* caja) {
                                               for (QAbstractButton* b : caja->buttons()) botones << b->text();
                                               for (QAbstractButton* b : caja->buttons())
                                                   if (c.boton && b->text() == c.boton) b->click();
                                               if (c.boton) return;
                                               caja->activateWindow();
                                               QTest::keyClick(caja, static_cast<Qt::Key>(c.tecla), c.modificador);
                                           });
        EXPECT_EQ(qt.PreguntaGuardar("\xBF" "Desea guardar los cambios del caso CASA?", "Confirmaci\xF3n"), c.esperada);
        botones.sort();
        EXPECT_EQ(botones, (QStringList{"&Cancelar", "&Guardar", "&No guardar"}));
    }
}

// A case's folder kept outside Casos/ (its photograph and a user's file,
// not yet calculated), reached by Casos/FOTOCASO and by a second link
// Casos/ALIAS. ALIAS, with no case file and no file named after it, is no
// case; with its case file, it keeps nothing there: either way FOTOCASO
// opens with no question, its photograph shown and kept. A stale ALIAS.res
// there: opening FOTOCASO.KVT lists ALIAS.res alone and says the
// photograph stays; "No" opens nothing and removes nothing, "Sí" removes
// ALIAS.res and nothing else. Calculated, the same: only ALIAS.res is
// listed and goes.
TEST(Veredicto, UnNombreSinCasoNoEsDuenoDeNada) {
    EditorConMotor e("veredicto_alias");
    const std::string casos = e.raiz + "Casos/", carpeta = e.raiz + "../disco/FOTOCASO/";
    fs::create_directories(carpeta);
    QImage foto(64, 48, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(QRuta(carpeta + kFoto), "JPEG"));
    prueba::EscribirArchivo(carpeta + "notas.txt", "del usuario\n");
    fs::create_directory_symlink("../../disco/FOTOCASO", casos + "FOTOCASO");
    fs::create_directory_symlink("../../disco/FOTOCASO", casos + "ALIAS");
    fs::copy_file(prueba::RutaEjemplo(), casos + "FOTOCASO.KVT");
    const std::map<std::string, size_t> antes = Contenido(carpeta);
    auto muestraSuFoto = [&e] {
        EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_TRUE(MuestraColor(g.Image1, Qt::red)); });
    };

    for (bool conArchivoDeCaso : {false, true}) {
        SCOPED_TRACE(conArchivoDeCaso ? "ALIAS.KVT" : "sin ALIAS.KVT");
        if (conArchivoDeCaso) prueba::EscribirArchivo(casos + "ALIAS.KVT", OtroEdificio());
        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "FOTOCASO.KVT", {}, {});
        ASSERT_EQ(VP().nombreCaso, "FOTOCASO");
        EXPECT_EQ(Contenido(carpeta), antes);
        muestraSuFoto();
    }
    fs::remove(casos + "ALIAS.KVT");

    const std::string real = fs::canonical(carpeta).string() + "/";
    prueba::EscribirArchivo(carpeta + "ALIAS.res", "resultados viejos\n");
    const std::string sinCalcular = PreguntaSuArchivo(casos, real, "FOTOCASO", "del caso ALIAS", {"ALIAS.res"},
                                                      SeQuedan({kFoto}, "FOTOCASO"));
    fs::copy_file(prueba::RutaEjemplo(), casos + "OTRO.KVT");
    Preguntas(e, &TVP::AdvGlowButton6Click, casos + "OTRO.KVT", {}, {});
    ASSERT_EQ(VP().nombreCaso, "OTRO");
    UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "FOTOCASO.KVT", sinCalcular, false);
    EXPECT_EQ(VP().nombreCaso, "OTRO");
    EXPECT_EQ(Nombres(carpeta), (std::vector<std::string>{"ALIAS.res", kFoto, "notas.txt"}));
    UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "FOTOCASO.KVT", sinCalcular, true);
    ASSERT_EQ(VP().nombreCaso, "FOTOCASO");
    EXPECT_EQ(Contenido(carpeta), antes);
    muestraSuFoto();

    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << e.Ultimo();
    const std::map<std::string, size_t> calculado = Contenido(carpeta);
    ASSERT_EQ(calculado.count("FOTOCASO.res"), 1u);
    prueba::EscribirArchivo(carpeta + "ALIAS.res", "resultados viejos\n");
    UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "FOTOCASO.KVT",
                PreguntaSuArchivo(casos, real, "FOTOCASO", "del caso ALIAS", {"ALIAS.res"}), true);
    ASSERT_EQ(VP().nombreCaso, "FOTOCASO");
    EXPECT_EQ(Contenido(carpeta), calculado);
    muestraSuFoto();
}

// The open case's folder kept outside Casos/ (CASA_EJEMPLO, calculated,
// with its photograph) and Casos/EPS leading there too, with EPS's own
// results, decks and report (another building). "Guardar" typing EPS asks
// in one question for the file and the folder, naming EPS's files; "No"
// writes nothing, "Sí" removes EPS's files only: CASA_EJEMPLO's files and
// pictures stay, and EPS's results are the saved case's.
TEST(Veredicto, GuardarEnLaCarpetaPropiaPreguntaPorLosArchivosDeOtro) {
    EditorConMotor e("veredicto_guardar_propia");
    const std::string casos = e.raiz + "Casos/";
    ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e));
    prueba::EscribirArchivo(VP().CarpetaCaso() + "notas.txt", "del usuario\n");
    const std::string carpeta =
        LlevarLaCarpeta(casos + "CASA_EJEMPLO", e.raiz + "../datos/resultados_casa", "../../datos/resultados_casa");
    fs::create_directory_symlink("../../datos/resultados_casa", casos + "EPS");
    prueba::EscribirArchivo(casos + "EPS.KVT", OtroEdificio());
    for (const char* f : {"EPS.res", "EPS_IM.res", "EPS.inp", "EPS.pdf"}) prueba::EscribirArchivo(carpeta + f, "EPS\n");
    const std::map<std::string, size_t> antes = Contenido(carpeta);
    const std::string archivoEps = prueba::LeerArchivo(casos + "EPS.KVT");
    const std::string pregunta =
        W("El fichero ya existe, ¿desea sobreescribirlo?\n\nEl archivo ") + casos + "EPS.KVT no es " + casos +
        W("CASA_EJEMPLO.KVT, el archivo del caso que está editando.\n\nLa carpeta ") + carpeta + " (a la que lleva " +
        casos + "EPS/) guarda archivos del caso EPS" + kDeQue + "Si guarda este caso con ese nombre, " + kSeQuitan +
        "." +
        SeQuedanComo(Presentes(carpeta, ArchivosDeNingunCaso()), W("del caso CASA_EJEMPLO, el caso que está editando"));

    UnaPregunta(e, &TVP::AdvGlowButton1Click, casos + "EPS", pregunta, false);
    EXPECT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
    EXPECT_EQ(Contenido(carpeta), antes);
    EXPECT_EQ(prueba::LeerArchivo(casos + "EPS.KVT"), archivoEps);

    UnaPregunta(e, &TVP::AdvGlowButton1Click, casos + "EPS", pregunta, true);
    ASSERT_EQ(VP().nombreCaso, "EPS");
    const std::map<std::string, size_t> despues = Contenido(carpeta);
    EXPECT_EQ(despues.count("EPS.pdf"), 0u);
    for (const char* f : {"FOTO.JPG", "notas.txt", "CASA_EJEMPLO.res", "CASA_EJEMPLO_IM.res"})
        EXPECT_EQ(despues.at(f), antes.at(f)) << f;
    EXPECT_EQ(prueba::LeerArchivo(carpeta + "EPS.res"), prueba::LeerArchivo(carpeta + "CASA_EJEMPLO.res"));
    EXPECT_TRUE(e.vp->btnRes->isEnabled());
}

// Casos/BETA leads to CASA_EJEMPLO's folder, which holds files of both
// names: the question names both cases, as "Sí" removes both's. "Nuevo"
// under BETA, whose case file exists in Casos/, asks one question for that
// file and the folder.
TEST(Veredicto, LaPreguntaNombraCadaCasoCuyosArchivosQuita) {
    EditorConMotor e("veredicto_nombra_cada_caso");
    const std::string casos = e.raiz + "Casos/";
    std::string caso;
    ASSERT_NO_FATAL_FAILURE(BetaLlevaALaCarpetaDeA(e, false, caso, "CASA_EJEMPLO"));
    for (const char* f : {"BETA.res", "BETA.pdf"}) prueba::EscribirArchivo(caso + f, "BETA\n");
    prueba::EscribirArchivo(casos + "BETA.KVT", OtroEdificio());
    const std::map<std::string, size_t> antes = Contenido(caso);
    const std::string suyo = caso.substr(0, caso.size() - 13) + "CASA_EJEMPLO.KVT";
    const std::string laCarpeta =
        "La carpeta " + caso + " (a la que lleva " + casos +
        W("BETA/) guarda archivos de los casos CASA_EJEMPLO, el caso que está editando, y BETA") + kDeQue +
        "El archivo " + casos + "BETA.KVT no es " + suyo + ", el archivo de caso de esa carpeta. ";
    std::vector<std::string> deA;
    for (const auto& [f, digesto] : antes)
        if (f != "notas.txt" && f != "BETA.res" && f != "BETA.pdf") deA.push_back(f);
    const std::string deCada =
        DeQuienEsCada({{W("del caso CASA_EJEMPLO, el caso que está editando"), deA},
                       {"del caso BETA", {"BETA.pdf", "BETA.res"}}});
    Preguntas(e, &TVP::AdvGlowButton7Click, casos + "BETA",
              {W("¿Desea abandonar el caso actual?"),
               W("El fichero ya existe, ¿desea sobreescribirlo?\n\nEl archivo ") + casos +
                   W("BETA.KVT se reemplazará por el del caso nuevo.\n\n") + laCarpeta +
                   W("El caso nuevo los quita de la carpeta; al abrir ") + suyo +
                   W(", su página y su informe mostrarán como suyas las imágenes del caso nuevo.") + deCada},
              {true, false});
    EXPECT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
    EXPECT_EQ(Contenido(caso), antes);
    UnaPregunta(e, &TVP::AdvGlowButton6Click, casos + "BETA.KVT",
                laCarpeta + "Si lo abre, " + kSeQuitan + Mostraran(suyo) + deCada + W(" ¿Desea abrirlo?"), true);
    ASSERT_EQ(VP().nombreCaso, "BETA");
    EXPECT_EQ(Nombres(caso), std::vector<std::string>{"notas.txt"});
}

// PLANCASO, with a plan and no calculation, its folder moved to another
// disk and linked back as Casos/PLANCASO; a second name leads there too,
// by its own link (ALIAS3) or through a name that is no case (ALIAS2 to
// OTRA), and a stale result of that name lies there, with no case file.
// "Nuevo" under the second name names that result as its name's and the
// plan as PLANCASO's, the case being edited where it is: "No" removes
// nothing, "Sí" removes both and nothing else, and the new case shows no
// plan. "Guardar" of PLANCASO under that name removes the stale result
// alone: the plan is the saved case's own, and it still shows it.
TEST(Veredicto, OtroNombreNoTomaLasImagenesDelCasoAbierto) {
    struct Enlace {
        const char* nombre;
        std::vector<std::pair<std::string, std::string>> enlaces;  // name of Casos/, target
    };
    const Enlace kEnlaces[] = {
        {"ALIAS3", {{"ALIAS3", "../../disco/PLANCASO"}}},
        {"ALIAS2", {{"OTRA", "../../disco/PLANCASO/"}, {"ALIAS2", "OTRA"}}},
    };
    for (const Enlace& en : kEnlaces) {
        SCOPED_TRACE(en.nombre);
        const std::string nombre = en.nombre;
        EditorConMotor e(std::string("veredicto_otro_nombre_") + en.nombre);
        const std::string casos = e.raiz + "Casos/";
        CasoNuevo(e, "PLANCASO");
        QImage plano(60, 90, QImage::Format_RGB32);
        plano.fill(Qt::blue);
        ASSERT_TRUE(plano.save(QRuta(VP().CarpetaCaso() + "PLANO.JPG"), "JPEG"));
        const std::string carpeta =
            LlevarLaCarpeta(casos + "PLANCASO", e.raiz + "../disco/PLANCASO", "../../disco/PLANCASO");
        for (const auto& [enlace, destino] : en.enlaces) fs::create_directory_symlink(destino, casos + enlace);
        const std::string planCaso = prueba::LeerArchivo(casos + "PLANCASO.KVT");
        const std::string planoJpg = prueba::LeerArchivo(carpeta + "PLANO.JPG");
        auto caducado = [&] {
            prueba::EscribirArchivo(carpeta + nombre + ".res", "viejo\n");
            fs::remove(casos + nombre + ".KVT");
        };
        caducado();
        const std::map<std::string, size_t> antes = Contenido(carpeta);
        ASSERT_EQ(Nombres(carpeta), (std::vector<std::string>{nombre + ".res", "PLANO.JPG"}));

        const std::string laCarpeta = "La carpeta " + carpeta + " (a la que lleva " + casos + nombre + "/) ";
        const std::string editando = W("PLANCASO, el caso que está editando");
        // The question of "Nuevo", PLANCASO named as `plancaso`.
        auto alNuevo = [&](const std::string& plancaso) {
            return laCarpeta + "guarda archivos de los casos " + nombre + " y " + plancaso + kDeQue + "El archivo " +
                   casos + nombre + ".KVT no es " + casos +
                   "PLANCASO.KVT, el archivo de caso de esa carpeta. El caso nuevo los quita de la carpeta; al abrir " +
                   casos + W("PLANCASO.KVT, su página y su informe mostrarán como suyas las imágenes del caso nuevo.") +
                   DeQuienEsCada({{"del caso " + nombre, {nombre + ".res"}}, {"del caso " + plancaso, {"PLANO.JPG"}}}) +
                   W(" ¿Desea quitarlos?");
        };
        const std::string abandonar = W("¿Desea abandonar el caso actual?");
        Preguntas(e, &TVP::AdvGlowButton7Click, casos + nombre, {abandonar, alNuevo(editando)}, {true, false});
        EXPECT_EQ(VP().nombreCaso, "PLANCASO");
        EXPECT_EQ(Contenido(carpeta), antes);
        Preguntas(e, &TVP::AdvGlowButton7Click, casos + nombre, {abandonar, alNuevo(editando)}, {true, true});
        ASSERT_EQ(VP().nombreCaso, nombre);
        EXPECT_EQ(Nombres(carpeta), std::vector<std::string>{});
        EXPECT_EQ(prueba::LeerArchivo(casos + "PLANCASO.KVT"), planCaso);
        e.geo().MostrarDatosGenerales();
        EXPECT_FALSE(MuestraColor(e.geo().Image2, Qt::blue));

        // "Guardar" of PLANCASO under that name: its own folder, where only
        // the stale result goes.
        prueba::EscribirArchivo(carpeta + "PLANO.JPG", planoJpg);
        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "PLANCASO.KVT", {}, {});
        ASSERT_EQ(VP().nombreCaso, "PLANCASO");
        caducado();
        ASSERT_EQ(Contenido(carpeta), antes);
        const std::string alGuardar = laCarpeta + "guarda archivos del caso " + nombre + kDeQue +
                                      "Si guarda este caso con ese nombre, " + kSeQuitan + "." +
                                      SeQuedanComo({"PLANO.JPG"}, "del caso " + editando) + W(" ¿Desea guardarlo?");
        UnaPregunta(e, &TVP::AdvGlowButton1Click, casos + nombre, alGuardar, false);
        EXPECT_EQ(VP().nombreCaso, "PLANCASO");
        EXPECT_EQ(Contenido(carpeta), antes);
        UnaPregunta(e, &TVP::AdvGlowButton1Click, casos + nombre, alGuardar, true);
        ASSERT_EQ(VP().nombreCaso, nombre);
        EXPECT_EQ(Nombres(carpeta), std::vector<std::string>{"PLANO.JPG"});
        EXPECT_EQ(prueba::LeerArchivo(carpeta + "PLANO.JPG"), planoJpg);
        EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_TRUE(MuestraColor(g.Image2, Qt::blue)); });

        // Another case open: whose each file is does not change.
        fs::copy_file(prueba::RutaEjemplo(), casos + "EJEMPLO.KVT");
        Preguntas(e, &TVP::AdvGlowButton6Click, casos + "EJEMPLO.KVT", {}, {});
        caducado();
        Preguntas(e, &TVP::AdvGlowButton7Click, casos + nombre, {abandonar, alNuevo("PLANCASO")}, {true, false});
        EXPECT_EQ(Contenido(carpeta), antes);
    }
}

// A folder on another disk that two names lead to (UNO and DOS), each with
// only a stale result there and no case file, and a photograph and a plan
// whose case cannot be told. "Guardar" of another case (OTRO, with a plan of
// its own and no photograph) under UNO: the question says those pictures
// stay and that the case shows them; on "Sí" the stale results go, and the
// photograph and the plan stay as they were, neither removed nor replaced
// by OTRO's.
TEST(Veredicto, LasImagenesSinDuenoSeQuedanAlGuardarConOtroNombre) {
    EditorConMotor e("veredicto_imagenes_sin_dueno");
    const std::string casos = e.raiz + "Casos/";
    CasoNuevo(e, "OTRO");
    QImage plano(60, 90, QImage::Format_RGB32);
    plano.fill(Qt::blue);
    ASSERT_TRUE(plano.save(QRuta(VP().CarpetaCaso() + "PLANO.JPG"), "JPEG"));
    fs::create_directories(e.raiz + "../disco/COMUN");
    const std::string carpeta = fs::canonical(e.raiz + "../disco/COMUN").string() + "/";
    QImage foto(60, 90, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(QRuta(carpeta + "FOTO.JPG"), "JPEG"));
    QImage suPlano(60, 90, QImage::Format_RGB32);
    suPlano.fill(Qt::green);
    ASSERT_TRUE(suPlano.save(QRuta(carpeta + "PLANO.JPG"), "JPEG"));
    prueba::EscribirArchivo(carpeta + "UNO.res", "viejo\n");
    prueba::EscribirArchivo(carpeta + "DOS.res", "viejo\n");
    fs::create_directory_symlink("../../disco/COMUN", casos + "UNO");
    fs::create_directory_symlink("../../disco/COMUN", casos + "DOS");
    const std::map<std::string, size_t> antes = Contenido(carpeta);

    e.d().registros.clear();
    e.d().respuestas = {true};
    e.d().archivos = {casos + "UNO"};
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(e.d().Textos().size(), 1u);
    const std::string pregunta = e.d().Textos()[0];
    EXPECT_NE(pregunta.find(W("Los archivos FOTO.JPG y PLANO.JPG, que no llevan el nombre de ningún caso, se quedan "
                              "en ella: no se sabe de qué caso son. Mientras no se elijan otras, la página y el "
                              "informe de este caso mostrarán esas imágenes.")),
              std::string::npos)
        << pregunta;
    ASSERT_EQ(VP().nombreCaso, "UNO");
    EXPECT_EQ(Nombres(carpeta), (std::vector<std::string>{"FOTO.JPG", "PLANO.JPG"}));
    for (const char* f : {"FOTO.JPG", "PLANO.JPG"}) EXPECT_EQ(Contenido(carpeta)[f], antes.at(f)) << f;
    EnLaGeometria(e, [](TfrmDefGeom& g) {
        EXPECT_TRUE(MuestraColor(g.Image1, Qt::red));
        EXPECT_TRUE(MuestraColor(g.Image2, Qt::green));
    });
    // OTRO keeps its own folder and plan.
    EXPECT_TRUE(fs::exists(casos + "OTRO/PLANO.JPG"));
}

// CASA_EJEMPLO's folder kept on a disk that is not connected (its link
// leads nowhere): each request that reaches it says where it leads and that
// the place does not exist. Its own file opens and saves; a picture is not
// copied; saved under another name, its pictures are not carried; "Nuevo",
// "Guardar" of another case under its name and a copy of its file are
// refused, nothing written. Once the disk is back, no other case shows
// anything of CASA_EJEMPLO's building as its own.
TEST(Veredicto, UnaCarpetaQueLlevaANadaSeDice) {
    EditorConMotor e("veredicto_carpeta_perdida");
    const std::string casos = e.raiz + "Casos/";
    ASSERT_NO_FATAL_FAILURE(CasoACalculadoConFoto(e));
    const std::string disco = fs::weakly_canonical(e.raiz + "../disco").string() + "/";
    LlevarLaCarpeta(casos + "CASA_EJEMPLO", disco + "CASA_EJEMPLO", disco + "CASA_EJEMPLO");
    const std::map<std::string, size_t> deA = Contenido(disco + "CASA_EJEMPLO");
    fs::rename(disco, e.raiz + "../desconectado");
    const std::string archivoA = prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT");
    const std::string perdida = "la carpeta del caso " + casos + "CASA_EJEMPLO/ lleva a " + disco +
                                W("CASA_EJEMPLO, un lugar que no existe (un disco que no está conectado, una carpeta "
                                  "movida o borrada)");
    const std::string laPerdida = "L" + perdida.substr(1);

    Preguntas(e, &TVP::AdvGlowButton6Click, casos + "CASA_EJEMPLO.KVT",
              {laPerdida + W(": el caso se abre sin sus imágenes ni sus resultados. Conecte el disco o devuelva la "
                             "carpeta a su lugar antes de calcular.")},
              {});
    ASSERT_EQ(VP().nombreCaso, "CASA_EJEMPLO");
    Preguntas(e, &TVP::AdvGlowButton1Click, DialogosGrabados::kAceptarPropuesto,
              {W("El fichero ya existe, ¿desea sobreescribirlo?"),
               "El caso se ha guardado en " + casos + "CASA_EJEMPLO.KVT, pero " + perdida +
                   W(": sus imágenes, su cálculo y su informe no están a su alcance. Conecte el disco o devuelva la "
                     "carpeta a su lugar.")},
              {true});
    const std::string roja = e.raiz + "../roja.jpg";
    e.d().registros.clear();
    e.d().archivos = {roja};
    e.geo().btnFoto->click();
    EXPECT_EQ(e.d().Textos(), std::vector<std::string>{"No se ha podido copiar la imagen en la carpeta del caso: " +
                                                       perdida + W(". La fotografía del caso no cambia; conecte el "
                                                                   "disco o devuelva la carpeta a su lugar.")});
    Preguntas(e, &TVP::AdvGlowButton1Click, casos + "OTRO",
              {W("No se han podido llevar la fotografía y el plano del caso CASA_EJEMPLO a la carpeta del caso "
                 "OTRO: ") +
               perdida + W(". Conecte el disco o devuelva la carpeta a su lugar, y elija las imágenes otra vez en la "
                           "página \"Datos Generales\".")},
              {});
    ASSERT_EQ(VP().nombreCaso, "OTRO");

    const std::string rechazo = laPerdida + W(", y no se puede saber de qué caso son los archivos que guarda. Conecte "
                                              "el disco o devuelva la carpeta a su lugar, o elija otro nombre.");
    Preguntas(e, &TVP::AdvGlowButton7Click, casos + "CASA_EJEMPLO",
              {W("¿Desea abandonar el caso actual?"), rechazo}, {true});
    Preguntas(e, &TVP::AdvGlowButton1Click, casos + "CASA_EJEMPLO", {rechazo}, {});
    const std::string copia = e.raiz + "../Descargas/CASA_EJEMPLO.kvt";
    fs::create_directories(e.raiz + "../Descargas");
    prueba::EscribirArchivo(copia, OtroEdificio());
    Preguntas(e, &TVP::AdvGlowButton6Click, copia,
              {"No se puede abrir " + copia + ": " + perdida +
               ", y no se puede saber si guarda archivos de otro caso. Conecte el disco o devuelva la carpeta a su "
               "lugar antes de abrirlo."},
              {});
    EXPECT_EQ(VP().nombreCaso, "OTRO");
    EXPECT_EQ(prueba::LeerArchivo(casos + "CASA_EJEMPLO.KVT"), archivoA);

    fs::rename(e.raiz + "../desconectado", disco);
    EXPECT_EQ(Contenido(disco + "CASA_EJEMPLO"), deA);
    EXPECT_FALSE(fs::exists(VP().CarpetaCaso() + kFoto));
    EnLaGeometria(e, [](TfrmDefGeom& g) { EXPECT_FALSE(MuestraColor(g.Image1, Qt::red)); });
}
