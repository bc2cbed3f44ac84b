// A case name is the stem of every file the case's calculation writes: a name
// that one of them could not take is refused when the case is named, and a
// case file of such a name opened from disk is not calculated. The longest
// name allowed calculates with the real engine, with every file it leaves.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "../ApoyoEditor.h"
#include "../CasoEjemplo.h"
#include "ArchivosDelCaso.h"
#include "DatosGenerales.h"
#include "FormDefGeom.h"
#include "FormResultados.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"
#include "VentanaPrueba.h"

using namespace planvik;
using prueba::W;
namespace fs = std::filesystem;

namespace {

struct Editor : EditorPrueba {
    using EditorPrueba::EditorPrueba;
    TfrmDefGeom& geo() { return *vp->frmDefGeom; }
    std::string Casos() const { return raiz + "Casos/"; }
    void EnMontevideo() {
        geo().ComboBox3->setCurrentIndex(geo().ComboBox3->findText("MONTEVIDEO"));
        geo().ComboBox3Change();
        geo().ComboBox2->setCurrentIndex(geo().ComboBox2->findText("MONTEVIDEO"));
        geo().ComboBox2Change();
        ASSERT_FALSE(geo().AlmacenarDatosGenerales());
    }
};

std::string Minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The entries of a folder whose names hold `caso`.
std::vector<std::string> NombradosPor(const std::string& carpeta, const std::string& caso) {
    std::vector<std::string> r;
    for (const auto& x : fs::directory_iterator(carpeta)) {
        const std::string n = x.path().filename().string();
        if (n.find(caso) != std::string::npos) r.push_back(n);
    }
    return r;
}

bool EnLaLista(const std::string& archivo, const std::string& caso) {
    for (const ArchivoDelCaso& a : ArchivosDelCaso())
        if (archivo == a.prefijo + caso + a.sufijo) return true;
    return false;
}

}  // namespace

// On the file systems Halvora runs on (ext4, tmpfs, overlay) a name holds at
// most 255 bytes; the longest name a case's calculation writes,
// ResumenRCC_<case>_IM.bin (or ResultadosZon_<case>.txt), adds 18.
TEST(NombreDelCaso, LargoMaximo) {
    const std::string carpeta = CarpetaTemporal("largo_maximo");
    const size_t nombre = LargoMaximoDeNombreDeArchivo(carpeta);
    ASSERT_GT(nombre, 18u);
    EXPECT_EQ(LargoAnadidoAlCaso(), 18u);
    EXPECT_EQ(LargoMaximoDelCaso(carpeta), nombre - 18);
    // A cases folder not made yet is measured on the folder above it.
    EXPECT_EQ(LargoMaximoDelCaso(carpeta + "no/existe/aun/"), nombre - 18);
    if (nombre == 255) {
        EXPECT_EQ(LargoMaximoDelCaso(carpeta), 237u);
    }
    EXPECT_EQ(ComprobarLargoDelCaso(std::string(nombre - 18, 'L'), carpeta), "");
    EXPECT_EQ(ComprobarLargoDelCaso(std::string(nombre - 17, 'L'), carpeta),
              "El nombre del caso tiene " + std::to_string(nombre - 17) + " caracteres y puede tener como mucho " +
                  std::to_string(nombre - 18) +
                  W(": el cálculo escribe archivos que llevan el nombre del caso con hasta 18 caracteres más (como "
                    "ResumenRCC_<caso>_IM.bin), y la carpeta de los casos no admite nombres de archivo de más de ") +
                  std::to_string(nombre) + " caracteres.");
}

// "Nuevo" and "Guardar" refuse a name one character too long, saying how
// long it may be, and ask again; cancelled, nothing is written. The longest
// name allowed is taken, calculated with both engines, exported and
// reported: every file that names the case is one the limit counts.
TEST(NombreDelCaso, ElMasLargoSeCalculaYUnoMasSeRechazaAlNombrarlo) {
    Editor e("ui_nombre_largo");
    auto& d = e.dp.d;
    const size_t maximo = LargoMaximoDelCaso(e.Casos());
    ASSERT_LT(maximo, 1000u);
    const std::string largo(maximo, 'L'), demasiado(maximo + 1, 'L');
    const std::string mensaje =
        ComprobarLargoDelCaso(demasiado, e.Casos()) + W(" Elija un nombre más corto.");
    ASSERT_NE(mensaje.find("como mucho " + std::to_string(maximo) + ":"), std::string::npos) << mensaje;

    // Nuevo: refused, asked again with the name as typed (for the user to
    // shorten), and the longest name allowed is taken.
    d.archivos = {e.Casos() + Minusculas(demasiado) + ".kvt", e.Casos() + Minusculas(largo) + ".kvt"};
    d.propuestos.clear();
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(d.propuestos.size(), 2u);
    EXPECT_EQ(d.propuestos[1], e.Casos() + Minusculas(demasiado) + ".kvt");
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(d.registros[0].titulo, "Nombre demasiado largo");
    EXPECT_EQ(d.registros[0].texto, mensaje);
    EXPECT_EQ(VP().nombreCaso, largo);
    EXPECT_TRUE(fs::exists(e.Casos() + largo + ".KVT"));
    EXPECT_FALSE(fs::exists(e.Casos() + demasiado + ".KVT"));
    EXPECT_FALSE(fs::exists(e.Casos() + demasiado));

    // Guardar: refused, then cancelled: nothing written, the case keeps its name.
    e.EnMontevideo();
    e.geo().espacios = prueba::EspaciosEjemplo();
    d.registros.clear();
    d.archivos = {e.Casos() + demasiado + ".KVT"};
    d.propuestos.clear();
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(d.registros[0].texto, mensaje);
    ASSERT_EQ(d.propuestos.size(), 2u);
    EXPECT_EQ(d.propuestos[1], e.Casos() + demasiado + ".KVT");
    EXPECT_EQ(VP().nombreCaso, largo);
    EXPECT_FALSE(fs::exists(e.Casos() + demasiado + ".KVT"));
    EXPECT_TRUE(VP().SinGuardar());
    d.registros.clear();
    d.archivos = {DialogosGrabados::kAceptarPropuesto};
    d.respuestas = {true};  // replace the new case's first file
    e.vp->AdvGlowButton1Click();
    ASSERT_FALSE(VP().SinGuardar());

    // Both engines, the hourly export and the report under the longest name.
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_TRUE(e.vp->btnRes->isEnabled()) << (d.registros.empty() ? "" : d.registros.back().texto);
    TfrmRES res(e.vp.get(), {"MONTEVIDEO", "MONTEVIDEO", &*e.geo().espacios});
    ASSERT_TRUE(res.errorLectura.empty()) << res.errorLectura;
    res.Button2Click();
    EXPECT_EQ(d.registros.back().titulo, W("Información")) << d.registros.back().texto;
    d.archivos = {DialogosGrabados::kAceptarPropuesto};
    res.Button4Click();
    EXPECT_TRUE(fs::exists(VP().CarpetaCaso() + largo + ".pdf")) << d.registros.back().texto;
    const std::string caso = VP().CarpetaCaso();
    for (const char* f : {"_IM.res", "_IM.inp_guardado", "_IM.tbl1"})
        EXPECT_TRUE(fs::exists(caso + largo + f)) << f;
    for (const char* f : {"ResumenRCC_", "ResultadosZon_"}) EXPECT_FALSE(NombradosPor(caso, f).empty()) << f;

    std::vector<std::string> archivos = NombradosPor(caso, largo);
    for (const std::string& a : NombradosPor(e.Casos(), largo))
        if (a != largo) archivos.push_back(a);  // the case folder itself
    EXPECT_GE(archivos.size(), 12u);
    for (const std::string& a : archivos) EXPECT_TRUE(EnLaLista(a, largo)) << a << " is named after the case";
}

// A name the rule refuses is told with its first refused character and that
// character's place, and the dialog comes back with the name as typed (not
// the current case's, which a quick Enter would save over), in "Nuevo" and
// in "Guardar".
TEST(NombreDelCaso, UnNombreInvalidoDiceCualYVuelveComoSeEscribio) {
    Editor e("ui_nombre_invalido");
    auto& d = e.dp.d;
    const std::string base = W("El nombre del archivo no puede contener blancos, ni caracteres especiales. "
                               "Caracteres válidos:\n 0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
    // Nuevo: "Año", then a valid name.
    d.archivos = {e.Casos() + "Año.kvt", e.Casos() + "anio.kvt"};
    e.vp->AdvGlowButton7Click();
    ASSERT_EQ(d.propuestos.size(), 2u);
    EXPECT_EQ(d.propuestos[1], e.Casos() + "Año.kvt");
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(d.registros[0].titulo, W("Nombre inválido"));
    EXPECT_EQ(d.registros[0].icono, Icono::Advertencia);
    EXPECT_EQ(d.registros[0].texto, base + W("El nombre \"Año.kvt\" tiene el carácter \"ñ\" en la posición 2."));
    ASSERT_EQ(VP().nombreCaso, "ANIO");

    // Guardar: a name with blanks comes back as typed; cancelled, nothing changes.
    e.EnMontevideo();
    e.geo().espacios = prueba::EspaciosEjemplo();
    d.registros.clear();
    d.propuestos.clear();
    d.archivos = {e.Casos() + "Casa del Año 2024"};
    e.vp->AdvGlowButton1Click();
    ASSERT_EQ(d.propuestos.size(), 2u);
    EXPECT_EQ(d.propuestos[0], e.Casos() + "ANIO.KVT");
    EXPECT_EQ(d.propuestos[1], e.Casos() + "Casa del Año 2024");
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_EQ(d.registros[0].texto, base + W("El nombre \"Casa del Año 2024\" tiene un blanco en la posición 5."));
    EXPECT_EQ(VP().nombreCaso, "ANIO");
    EXPECT_TRUE(VP().SinGuardar());
}

// A case file named so by another hand opens, but its calculation starts
// nothing: the user is told why, as when naming it, before any deck.
TEST(NombreDelCaso, UnCasoAbiertoDeNombreDemasiadoLargoNoSeCalcula) {
    Editor e("ui_abrir_largo");
    auto& d = e.dp.d;
    const std::string demasiado(LargoMaximoDelCaso(e.Casos()) + 1, 'L');
    fs::copy_file(prueba::RutaEjemplo(), e.Casos() + demasiado + ".KVT");
    d.archivos = {e.Casos() + demasiado + ".KVT"};
    e.vp->AdvGlowButton6Click();
    ASSERT_EQ(VP().nombreCaso, demasiado);
    ASSERT_FALSE(e.geo().espacios->empty());
    e.vp->btnET2->setEnabled(true);
    e.vp->btnET2Click();
    ASSERT_FALSE(d.registros.empty());
    EXPECT_EQ(d.registros.back().titulo, "Error");
    EXPECT_EQ(d.registros.back().icono, Icono::Advertencia) << "the refusal shows the icon it shows when naming";
    EXPECT_EQ(d.registros.back().texto, ComprobarLargoDelCaso(demasiado, e.Casos()) +
                                            W(" Guarde el caso con un nombre más corto antes de calcular."));
    EXPECT_FALSE(e.vp->btnRes->isEnabled());
    EXPECT_TRUE(NombradosPor(VP().CarpetaCaso(), demasiado).empty()) << "a deck was written";
    EXPECT_EQ(e.vp->panelesEstado[0]->text(), "");
    EXPECT_EQ(e.vp->panelesEstado[1]->text(), "");
}
