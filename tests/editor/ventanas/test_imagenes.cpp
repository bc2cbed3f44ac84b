// The case's photograph and plan on the general-data page: only a file that
// reads as a JPEG picture, as the report embeds it, becomes the case's
// picture; anything else is told and leaves the picture the case had.
#include <QImage>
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
    // embed it), a JPEG cut before its picture data (its header satisfies
    // the report's reader, but there is no picture), an empty file.
    const std::string origenes = CarpetaTemporal("ui_imagenes_origen");
    const std::string falsa = origenes + "falsa.jpg", png = origenes + "png.jpg", cortada = origenes + "cortada.jpg",
                      vacia = origenes + "vacia.jpg";
    prueba::EscribirArchivo(falsa, "esto no es una foto\n");
    QImage cuadro(40, 30, QImage::Format_RGB32);
    cuadro.fill(Qt::red);
    ASSERT_TRUE(cuadro.save(QString::fromStdString(png), "PNG"));
    const size_t inicioDatos = bytesJpeg.find("\xFF\xDA");  // start of scan: the picture's data follows
    ASSERT_NE(inicioDatos, std::string::npos);
    prueba::EscribirArchivo(cortada, bytesJpeg.substr(0, inicioDatos));
    prueba::EscribirArchivo(vacia, "");
    for (const std::string& mala : {falsa, png, cortada, vacia}) {
        d.registros.clear();
        d.archivos = {mala};
        g.btnFoto->click();
        ASSERT_EQ(d.registros.size(), 1u) << mala;
        EXPECT_EQ(d.registros[0].texto,
                  "El archivo " + mala + " no es una imagen JPEG que se pueda leer. La fotograf\xED" "a del caso no cambia.");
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
    d.archivos = {falsa};
    g.btnFoto->click();
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(prueba::LeerArchivo(foto), bytesJpeg);
    EXPECT_EQ(Mostrada(g.Image1), logo);

    // The plan takes the same check, with its own words.
    d.registros.clear();
    d.archivos = {falsa};
    g.btnPlano->click();
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_NE(d.registros[0].texto.find("El plano del caso no cambia."), std::string::npos);
    EXPECT_FALSE(fs::exists(plano));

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

    // A case whose folder holds a photograph that cannot be read (put there
    // by another hand) shows the blank picture, not the last case's.
    prueba::EscribirArchivo(foto, "da\xF1" "ado");
    g.MostrarDatosGenerales();
    EXPECT_EQ(Mostrada(g.Image1), enBlanco);
}
