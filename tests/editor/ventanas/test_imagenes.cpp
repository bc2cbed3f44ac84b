// The case's photograph and plan on the general-data page: only a file that
// reads as a JPEG picture, as the report embeds it, becomes the case's
// picture; anything else is told and leaves the picture the case had.
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../ApoyoEditor.h"
#include "DatosGenerales.h"
#include "DialogosQt.h"
#include "FormDefGeom.h"
#include "Informe.h"
#include "Sesion.h"
#include "VentanaPrueba.h"

using namespace planvik;
namespace fs = std::filesystem;

namespace {

// What a picture box shows, comparable.
QImage Mostrada(const QLabel* caja) { return caja->pixmap().toImage(); }

}  // namespace

TEST(Imagenes, SoloUnaImagenJpegLegibleEsLaDelCaso) {
    EditorPrueba e("ui_imagenes");
    auto& d = e.dp.d;
    TfrmDefGeom& g = *e.vp->frmDefGeom;
    d.archivos = {e.raiz + "Casos/casa.kvt"};
    ASSERT_TRUE(g.NuevoCaso());
    const std::string caso = VP().CarpetaCaso();
    const std::string foto = caso + "FOTO.JPG", plano = caso + "PLANO.JPG";
    const std::string jpeg = prueba::Libreria() + "LogoOskraTavi.jpg";
    const std::string bytesJpeg = prueba::LeerArchivo(jpeg);
    g.MostrarDatosGenerales();
    const QImage enBlanco = Mostrada(g.Image1);
    ASSERT_FALSE(enBlanco.isNull());

    // Files that are no JPEG picture, or not one whole: a text named .jpg, a
    // PNG named .jpg (Qt would read it by its content; the report cannot
    // embed it), an empty file; a JPEG cut before its picture data (its
    // header satisfies the report's reader, but there is no picture), one cut
    // within it (Qt's reader gives it with its lower rows grey, the report's
    // takes it as it is), a progressive one cut between its scans.
    const std::string origenes = CarpetaTemporal("ui_imagenes_origen");
    const std::string falsa = origenes + "falsa.jpg", png = origenes + "png.jpg", vacia = origenes + "vacia.jpg";
    prueba::EscribirArchivo(falsa, "esto no es una foto\n");
    QImage cuadro(40, 30, QImage::Format_RGB32);
    cuadro.fill(Qt::red);
    ASSERT_TRUE(cuadro.save(QString::fromStdString(png), "PNG"));
    prueba::EscribirArchivo(vacia, "");
    const size_t inicioDatos = bytesJpeg.find("\xFF\xDA");  // start of scan: the picture's data follows
    ASSERT_NE(inicioDatos, std::string::npos);
    ASSERT_EQ(bytesJpeg.substr(bytesJpeg.size() - 2), "\xFF\xD9");
    const std::string progresiva = origenes + "progresiva.jpg";
    {
        QImageWriter escritor(QString::fromStdString(progresiva), "jpeg");
        escritor.setProgressiveScanWrite(true);
        ASSERT_TRUE(escritor.write(QImage(QString::fromStdString(jpeg))));
    }
    const std::string bytesProgresiva = prueba::LeerArchivo(progresiva);
    const size_t segundaPasada = bytesProgresiva.find("\xFF\xDA", bytesProgresiva.find("\xFF\xDA") + 2);
    ASSERT_NE(segundaPasada, std::string::npos);
    const std::pair<std::string, std::string> cortadas[] = {
        {"antes_de_los_datos.jpg", bytesJpeg.substr(0, inicioDatos)},
        {"a_medias.jpg", bytesJpeg.substr(0, bytesJpeg.size() * 3 / 5)},
        {"sin_el_final.jpg", bytesJpeg.substr(0, bytesJpeg.size() - 2)},
        {"entre_pasadas.jpg", bytesProgresiva.substr(0, segundaPasada)},
    };
    const std::string noLegible = " no es una imagen JPEG que se pueda leer.",
                      cortada = " es una imagen JPEG cortada: sus datos terminan antes del final de la imagen.";
    std::vector<std::pair<std::string, std::string>> malas = {{falsa, noLegible}, {png, noLegible}, {vacia, noLegible}};
    for (const auto& [nombre, bytes] : cortadas) {
        prueba::EscribirArchivo(origenes + nombre, bytes);
        malas.push_back({origenes + nombre, cortada});
    }
    for (const auto& [mala, porque] : malas) {
        d.registros.clear();
        d.archivos = {mala};
        g.btnFoto->click();
        ASSERT_EQ(d.registros.size(), 1u) << mala;
        EXPECT_EQ(d.registros[0].texto, "El archivo " + mala + porque + " La fotograf\xED" "a del caso no cambia.");
        EXPECT_EQ(d.registros[0].icono, Icono::Error) << "a file that cannot be read is an error";
        EXPECT_FALSE(fs::exists(foto)) << mala;
        EXPECT_EQ(Mostrada(g.Image1), enBlanco) << mala;
    }

    // A JPEG becomes the case's photograph and shows; a false one after it
    // leaves it as it is, in the file and in the box.
    d.registros.clear();
    d.archivos = {jpeg};
    g.btnFoto->click();
    EXPECT_TRUE(d.registros.empty());
    EXPECT_EQ(prueba::LeerArchivo(foto), bytesJpeg);
    const QImage logo = Mostrada(g.Image1);
    EXPECT_NE(logo, enBlanco);
    for (const std::string& mala : {falsa, origenes + "a_medias.jpg"}) {
        d.registros.clear();
        d.archivos = {mala};
        g.btnFoto->click();
        ASSERT_EQ(d.registros.size(), 1u);
        EXPECT_EQ(prueba::LeerArchivo(foto), bytesJpeg);
        EXPECT_EQ(Mostrada(g.Image1), logo);
    }
    // A whole progressive JPEG, its scans one after another, is taken.
    d.registros.clear();
    d.archivos = {progresiva};
    g.btnFoto->click();
    EXPECT_TRUE(d.registros.empty()) << d.registros[0].texto;
    EXPECT_EQ(prueba::LeerArchivo(foto), bytesProgresiva);
    d.archivos = {jpeg};
    g.btnFoto->click();
    EXPECT_EQ(prueba::LeerArchivo(foto), bytesJpeg);

    // The plan takes the same check, with its own words.
    for (const auto& [mala, porque] : {malas[0], malas.back()}) {
        d.registros.clear();
        d.archivos = {mala};
        g.btnPlano->click();
        ASSERT_EQ(d.registros.size(), 1u);
        EXPECT_EQ(d.registros[0].texto, "El archivo " + mala + porque + " El plano del caso no cambia.");
        EXPECT_FALSE(fs::exists(plano));
    }

    // A picture in a folder whose name has an accent (the file dialog gives
    // the path as the file system names it) is found and copied.
    const std::string carpeta = origenes + "Im\xC3\xA1genes/";
    fs::create_directories(carpeta);
    fs::copy_file(jpeg, carpeta + "plano.jpg");
    d.registros.clear();
    d.archivos = {carpeta + "plano.jpg"};
    g.btnPlano->click();
    EXPECT_TRUE(d.registros.empty()) << (d.registros.empty() ? "" : d.registros[0].texto);
    EXPECT_EQ(prueba::LeerArchivo(plano), bytesJpeg);

    // What the page takes, the report embeds: both pictures.
    DatosInforme datos;
    const std::vector<TModSupOr> espacios;
    datos.espacios = &espacios;
    datos.carpetaCaso = caso;
    std::vector<ImagenInforme> imagenes;
    std::string error;
    ASSERT_TRUE(EscribirInforme(caso + "informe.pdf", datos, error, nullptr, &imagenes)) << error;
    std::vector<std::string> incluidas;
    for (const ImagenInforme& im : imagenes) incluidas.push_back(im.ruta);
    EXPECT_NE(std::find(incluidas.begin(), incluidas.end(), foto), incluidas.end());
    EXPECT_NE(std::find(incluidas.begin(), incluidas.end(), plano), incluidas.end());

    // A case whose folder holds a photograph that cannot be read or is cut
    // short (put there by another hand) shows the blank picture, not the
    // last case's nor a grey half, and the report leaves it out.
    for (const std::string& danada : {std::string("da\xF1" "ado"), cortadas[1].second}) {
        prueba::EscribirArchivo(foto, danada);
        g.MostrarDatosGenerales();
        EXPECT_EQ(Mostrada(g.Image1), enBlanco);
        imagenes.clear();
        ASSERT_TRUE(EscribirInforme(caso + "informe.pdf", datos, error, nullptr, &imagenes)) << error;
        ASSERT_EQ(imagenes.size(), 1u);
        EXPECT_EQ(imagenes[0].ruta, plano);
    }
}
