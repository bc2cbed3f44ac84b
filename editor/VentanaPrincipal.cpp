#include "VentanaPrincipal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ArchivosDelCaso.h"
#include "Calculos.h"
#include "DatosGenerales.h"
#include "Dialogos.h"
#include "DialogosQt.h"
#include "DuenoDeLaCarpeta.h"
#include "FormAyuda.h"
#include "FormDefGeom.h"
#include "FormResultados.h"
#include "GranBaseDeDatos.h"
#include "Imagenes.h"
#include "NombresDelCaso.h"
#include "Servicios.h"
#include "Sesion.h"

namespace planvik {

namespace {

const char* kFiltroCasos = "Archivos de Casos KVT (*.KVT)|*.kvt";

std::string ConBarra(std::string s) {
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

std::string NombreSinCarpeta(const std::string& ruta) {
    const size_t barra = ruta.find_last_of("/\\");
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

void CrearCarpeta(const std::string& ruta) {
    std::error_code ec;
    std::filesystem::create_directory(ruta, ec);
}

}  // namespace

std::unique_ptr<TVP> VentanaDelPrograma(const char* argv0) {
    return std::make_unique<TVP>(CarpetaDelPrograma(argv0));
}

std::string TVP::Titulo(const std::string& caso) {
    return "Halvora: Evaluaci\xF3n del desempe\xF1o energ\xE9tico de edificios -- Caso activo: " + caso;
}

void TVP::PonerTitulo(const std::string& caso) { setWindowTitle(Q(Titulo(caso))); }

QToolButton* TVP::Boton(const QString& nombre, const QString& texto, const QString& pista, int imagen) {
    auto* b = new QToolButton(this);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setIcon(QIcon(LeerPixmap(VP().CarpetaLibreria() + "Imagenes/boton" + std::to_string(imagen) + ".png")));
    b->setIconSize(QSize(50, 50));
    b->setFixedSize(81, 81);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->addWidget(b);
    return b;
}

TVP::TVP(const std::string& carpetaEjecutable, const std::string& carpetaProyectos) {
    setObjectName("VP");
    // Paths and settings of the run.
    const QChar punto = QLocale::system().decimalPoint().isEmpty() ? QChar('.') : QLocale::system().decimalPoint()[0];
    PonerSeparadorDecimal(punto == ',' ? ',' : '.');
    Sesion& s = VP();
    s.carpetaEjecutable =
        ConBarra(carpetaEjecutable.empty() ? CRuta(QCoreApplication::applicationDirPath()) : carpetaEjecutable);
    s.carpetaProyectos = ConBarra(carpetaProyectos.empty() ? CarpetaProyectosPorDefecto() : carpetaProyectos);
    s.nombreCaso = "ParaCalcular";
    s.archivoCaso.clear();
    s.calculandoReferencia = false;
    s.cambios = s.cambiosGuardados = s.cambiosCalculados = 0;
    s.casoCalculado.clear();
    s.casoFallido.clear();
    PrepararCarpetasDeDatos(s.carpetaProyectos);
    // The file dialogs take a file's name as UTF-8 text: a root named in
    // other bytes can be neither shown in them nor chosen from. Everything
    // else takes its paths as bytes.
    if (!EsUtf8Valido(s.carpetaProyectos))
        Advertir("La carpeta de proyectos " + RutaEnTexto(s.carpetaProyectos) +
                 " no se puede usar con los di\xE1logos de archivos: su nombre no est\xE1 en UTF-8, y "
                 "los di\xE1logos no pueden mostrarla ni elegir archivos en ella (Nuevo, Abrir, Guardar "
                 "como, el informe). El c\xE1lculo y las im\xE1genes s\xED funcionan. Cambie el nombre de la "
                 "carpeta o indique otra en HALVORA_ROOT.");

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFixedHeight(87);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    AdvGlowButton7 = Boton("AdvGlowButton7", "Nuevo", "Nuevo", 0);
    AdvGlowButton6 = Boton("AdvGlowButton6", "Abrir", "Abrir", 1);
    AdvGlowButton1 = Boton("AdvGlowButton1", "Guardar", "Guardar / Guardar como...", 2);
    ToolBar1->addSeparator();
    btnET1 = Boton("btnET1", Q("Definici\xF3n  Geom\xE9trica"), "Editar", 3);
    btnET2 = Boton("btnET2", Q("C\xE1lculo de    demanda"), "Calcular", 4);
    btnRes = Boton("btnRes", "Resultados", "Ver resultados", 5);
    ToolBar1->addSeparator();
    AdvGlowButton2 = Boton("AdvGlowButton2", "Ayuda", "Ayuda", 6);
    AdvGlowButton5 = Boton("AdvGlowButton5", "Acerca de...", "Acerca de...", 7);
    AdvGlowButton8 = Boton("AdvGlowButton8", "Salir", "Salir", 8);
    btnET1->setEnabled(false);
    btnET2->setEnabled(false);
    btnRes->setEnabled(false);
    connect(AdvGlowButton7, &QToolButton::clicked, this, [this] { AdvGlowButton7Click(); });
    connect(AdvGlowButton6, &QToolButton::clicked, this, [this] { AdvGlowButton6Click(); });
    connect(AdvGlowButton1, &QToolButton::clicked, this, [this] { AdvGlowButton1Click(); });
    connect(btnET1, &QToolButton::clicked, this, [this] { btnET1Click(); });
    connect(btnET2, &QToolButton::clicked, this, [this] { btnET2Click(); });
    connect(btnRes, &QToolButton::clicked, this, [this] { btnResClick(); });
    connect(AdvGlowButton2, &QToolButton::clicked, this, [this] { AdvGlowButton2Click(); });
    connect(AdvGlowButton5, &QToolButton::clicked, this, [this] { AdvGlowButton5Click(); });
    connect(AdvGlowButton8, &QToolButton::clicked, this, [this] { AdvGlowButton8Click(); });

    // Splash: a borderless window of its own, made so from the start. The
    // main window keeps the flags it was made with and is first shown when
    // the splash ends: changing the flags of a shown window makes the
    // platform build its native window anew, and on an X display dialogs
    // opened over a remade window were seen painting black.
    pnlPantallaInicial = new QWidget(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    pnlPantallaInicial->setObjectName("pnlPantallaInicial");
    auto* capa = new QVBoxLayout(pnlPantallaInicial);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* imagen = new QLabel(pnlPantallaInicial);
    imagen->setObjectName("Image4");
    imagen->setPixmap(LeerPixmap(s.CarpetaLibreria() + "Imagenes/splash.png"));
    imagen->setFixedSize(635, 395);
    imagen->setScaledContents(true);
    Label2 = new QLabel(Q(s.version), pnlPantallaInicial);
    Label2->setAlignment(Qt::AlignRight);
    capa->addWidget(imagen);
    capa->addWidget(Label2);
    pnlPantallaInicial->resize(635 - 4, 395 - 4 + Label2->sizeHint().height());
    ToolBar1->hide();
    auto* trabajo = new QLabel(this);
    trabajo->setObjectName("panelTrabajo");
    trabajo->setAlignment(Qt::AlignCenter);
    trabajo->setPixmap(LeerPixmap(s.CarpetaLibreria() + "Imagenes/logo.png"));
    setCentralWidget(trabajo);
    resize(1024, 633);

    for (int i = 0; i < 3; ++i) {
        // 200 pixels, or as wide as the text: a run's error names its
        // building, and a panel never cuts what it says.
        panelesEstado[i] = new QLabel(this);
        panelesEstado[i]->setMinimumWidth(200);
        if (i == 2) panelesEstado[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        statusBar()->addWidget(panelesEstado[i]);
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    ticksTemporizador = 0;
    Timer1->start();

    DatosGenerales::Instancia();
    PonerTitulo("NINGUNO");

    // The library: a missing file ends the program here.
    GranBaseDeDatos::Instancia();

    frmDefGeom = new TfrmDefGeom(this);
    // The help window opens from the geometry form, which runs modal: it
    // belongs to that form, or the form would block it and keep it behind.
    frmAyuda = new TfrmAyuda(frmDefGeom);
    frmAcercaDe = new TfrmAcercaDe(this);
}

TVP::~TVP() {
    DatosGenerales::Liberar();
    GranBaseDeDatos::Liberar();
}

namespace {
void Centrar(QWidget* w) {
    if (QScreen* pantalla = w->screen()) w->move(pantalla->availableGeometry().center() - w->rect().center());
}
}  // namespace

void TVP::setVisible(bool visible) {
    if (!enPantallaInicial_) {
        QMainWindow::setVisible(visible);
        return;
    }
    // During the splash, showing the program shows the splash alone.
    if (visible) {
        Centrar(pnlPantallaInicial);
        pnlPantallaInicial->show();
        pnlPantallaInicial->raise();
    } else {
        pnlPantallaInicial->hide();
    }
}

void TVP::Timer1Timer() {
    ++ticksTemporizador;
    if (ticksTemporizador <= 1) return;
    Timer1->stop();
    enPantallaInicial_ = false;
    pnlPantallaInicial->hide();
    ToolBar1->show();
    resize(1024, 633);
    Centrar(this);
    show();
    raise();
    activateWindow();
}

void TVP::AdvGlowButton7Click() {
    if (!GuardarCambiosAntes()) return;
    // Declining or cancelling ends the request with nothing changed; a new
    // case has no results, and the hint says so rather than what it said of
    // the case before.
    if (frmDefGeom->NuevoCaso()) {
        // A new case has no pictures, decks, results, exports or report: those
        // of a case it was written over would show on its page, go into its
        // report, or lie in its folder under its name as its own; the case
        // open before among them, where the folder is its own.
        QuitarArchivosDeOtroCaso(VP().nombreCaso, true);
        ActualizarResultados();
        BorrarEstado();
    }
}

void TVP::AdvGlowButton6Click() {
    if (!GuardarCambiosAntes()) return;
    const std::string ruta = Dialogo().ArchivoParaAbrir(kFiltroCasos, VP().carpetaProyectos + "Casos");
    if (!ruta.empty()) {
        // The name reaches folder names, deck paths and the engine's argument
        // text: it must pass the case file-name rule like a saved one.
        if (!NombreValido(Mayusculas(NombreSinCarpeta(ruta)))) {
            AvisarNombreInvalido(NombreSinCarpeta(ruta));
        } else if (frmDefGeom->AbrirCaso(ruta)) {
            VP().nombreCaso = NombreDeCaso(ruta);
            // The case just opened is calculated once its spaces have been
            // through the geometry form; a file refused leaves the open case,
            // and what it can do, as it was.
            btnET2->setEnabled(false);
            ActualizarResultados();
            BorrarEstado();
        }
    }
    btnET1->setEnabled(true);
}

void TVP::AdvGlowButton1Click() {
    if (!frmDefGeom->TieneEspacios()) {
        Advertir("No hay nada que guardar", "Informaci\xF3n");
        return;
    }
    const Sesion& s = VP();
    const std::string ruta = PedirArchivoDeCaso(s.carpetaProyectos + "Casos",
                                                s.CarpetaCasos() + s.nombreCaso + nombres_caso::kCaso,
                                                CasoPedido::Guardado);
    if (ruta.empty()) return;  // cancelled or declined: nothing is written, nothing changes
    const std::string anterior = VP().nombreCaso;
    const bool conResultados = VP().ResultadosAlDia();
    VP().nombreCaso = NombreDeCaso(ruta);
    CrearCarpeta(VP().CarpetaCasos() + VP().nombreCaso);
    if (!frmDefGeom->GuardarCaso(ruta)) {
        VP().nombreCaso = anterior;
        return;
    }
    VP().Guardado();
    VP().archivoCaso = ruta;
    // A case saved under another name takes the folder of that name over (it
    // held no case's files, or the user said "Sí"): nothing another case
    // left there stays to be shown, reported or proposed as this case's. The
    // case takes its pictures and its results along, or has no results. A
    // name whose folder leads to the case's own folder (a link) takes
    // nothing over: the files there are this case's, and stay.
    if (VP().nombreCaso != anterior) {
        std::error_code ec;
        const bool suya = std::filesystem::equivalent(VP().CarpetaCasos() + anterior, VP().CarpetaCaso(), ec);
        const CarpetaDeUnCaso::Reparto reparto =
            QuitarArchivosDeOtroCaso(VP().nombreCaso, false, suya ? anterior : "");
        // Pictures there whose case cannot be told stay, as the question on
        // the folder said: the case shows them until others are chosen, and
        // none of its own is carried over them nor are they removed.
        LlevarImagenes(anterior, VP().nombreCaso,
                       reparto.dueno.empty() ? reparto.quedan : std::vector<std::string>{});
        if (conResultados && LlevarResultados(anterior, VP().nombreCaso))
            VP().casoCalculado = VP().nombreCaso;
        else
            VP().SinResultados();
    }
    ActualizarResultados();
    PonerTitulo(VP().nombreCaso);
    // Saved under its own name, whose folder leads nowhere: the case file is
    // written, and the user learns why its pictures and results are not there.
    if (VP().nombreCaso == anterior)
        if (const std::string perdida = CarpetaQueNoExiste(anterior); !perdida.empty())
            Advertir("El caso se ha guardado en " + RutaEnTexto(ruta) + ", pero " + perdida +
                     ": sus im\xE1genes, su c\xE1lculo y su informe no est\xE1n a su alcance. Conecte el disco o "
                     "devuelva la carpeta a su lugar.");
}

bool TVP::LlevarResultados(const std::string& origen, const std::string& destino) const {
    namespace fs = std::filesystem;
    const std::string de = VP().CarpetaCasos() + origen + "/", a = VP().CarpetaCasos() + destino + "/";
    // The results files are needed; the decks that gave them and the zone
    // summary of the hourly export go with them when they are there, and a
    // file of that name left in the other folder by another case goes.
    using namespace nombres_caso;
    const std::string im = kReferencia;
    const ArchivoDelCaso llevados[] = {
        {"", kResultados}, {"", im + kResultados}, {"", kDeck}, {"", im + kDeck}, {kPrefijoResumen, kResumen}};
    std::pair<std::string, std::string> archivos[std::size(llevados)];
    for (size_t i = 0; i < std::size(llevados); ++i)
        archivos[i] = {llevados[i].prefijo + origen + llevados[i].sufijo,
                       llevados[i].prefijo + destino + llevados[i].sufijo};
    for (size_t i = 0; i < std::size(archivos); ++i) {
        std::error_code ec;
        const bool necesario = i < 2;
        if (!necesario && !fs::exists(de + archivos[i].first, ec)) {
            fs::remove(a + archivos[i].second, ec);
            continue;
        }
        fs::copy_file(de + archivos[i].first, a + archivos[i].second, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            if (!necesario) fs::remove(a + archivos[i].second, ec);
            if (necesario) return false;
        }
    }
    return true;
}

void TVP::LlevarImagenes(const std::string& origen, const std::string& destino,
                         const std::vector<std::string>& quedan) const {
    namespace fs = std::filesystem;
    const std::string de = VP().CarpetaCasos() + origen + "/", a = VP().CarpetaCasos() + destino + "/";
    struct Imagen {
        const char* archivo;
        const char* cual;
        const char* elija;
    };
    // Pictures in a folder that leads nowhere cannot be carried, and none
    // is taken for none: the user is told where the folder leads.
    if (const std::string perdida = CarpetaQueNoExiste(origen); !perdida.empty()) {
        AvisarError("No se han podido llevar la fotograf\xED" "a y el plano del caso " + origen +
                    " a la carpeta del caso " + destino + ": " + perdida +
                    ". Conecte el disco o devuelva la carpeta a su lugar, y elija las im\xE1genes otra vez en la "
                    "p\xE1gina \"Datos Generales\".");
        return;
    }
    const Imagen imagenes[] = {{kFoto, "la fotograf\xED" "a", "El\xED" "jala"}, {kPlano, "el plano", "El\xED" "jalo"}};
    for (const Imagen& i : imagenes) {
        if (std::find(quedan.begin(), quedan.end(), i.archivo) != quedan.end()) continue;
        const std::string desde = de + i.archivo, hasta = a + i.archivo;
        std::error_code ec;
        if (fs::exists(desde, ec)) {
            CopiarEnSuSitio(desde, hasta, ec);
            if (ec)
                AvisarError("No se ha podido copiar " + std::string(i.cual) + " del caso " + origen +
                            " en la carpeta del caso " + destino + " (" + DescripcionDeError(ec.value()) +
                            "): " + RutaEnTexto(hasta) + ". " + i.elija +
                            " otra vez en la p\xE1gina \"Datos Generales\".");
        } else {
            QuitarImagen(destino, i.archivo);
        }
    }
}

void TVP::QuitarImagen(const std::string& caso, const char* archivo) const {
    namespace fs = std::filesystem;
    const std::string ruta = VP().CarpetaCasos() + caso + "/" + archivo;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(ruta, ec)) && !fs::remove(ruta, ec))
        AvisarError("No se ha podido quitar de la carpeta del caso " + caso + " la imagen " + RutaEnTexto(ruta) +
                    ", que no es del caso (" + DescripcionDeError(ec.value()) + ").");
}

CarpetaDeUnCaso::Reparto TVP::QuitarArchivosDeOtroCaso(const std::string& caso, bool conImagenes,
                                                       const std::string& guardado) const {
    // The folder where Casos/<CASE>/ leads: exactly the files the question
    // on the folder named as going, by the same rule (a case file written
    // meanwhile under `caso` changes nothing of it).
    const CarpetaDeUnCaso deQuien = CarpetaDelCaso(caso);
    const std::string& carpeta = deQuien.destino;
    CarpetaDeUnCaso::Reparto reparto = deQuien.LoQueToma(caso, guardado);
    std::vector<ArchivoQueQueda> quedan = QuitarArchivos(carpeta, reparto.nombres);
    if (!conImagenes)
        quedan.erase(std::remove_if(quedan.begin(), quedan.end(),
                                    [&carpeta](const ArchivoQueQueda& a) {
                                        return a.ruta == carpeta + kFoto || a.ruta == carpeta + kPlano;
                                    }),
                     quedan.end());
    AvisarArchivosQueQuedan(caso, quedan);
    return reparto;
}

void TVP::AvisarArchivosQueQuedan(const std::string& caso, const std::vector<ArchivoQueQueda>& quedan) const {
    if (quedan.empty()) return;
    auto porque = [](const ArchivoQueQueda& a) { return " (" + DescripcionDeError(a.error) + ")"; };
    if (quedan.size() == 1) {
        AvisarError("No se ha podido quitar de la carpeta del caso " + caso + " el archivo " +
                    RutaEnTexto(quedan[0].ruta) + ", que no es del caso" + porque(quedan[0]) + ".");
        return;
    }
    std::string texto =
        "No se han podido quitar de la carpeta del caso " + caso + " estos archivos, que no son del caso:";
    for (const ArchivoQueQueda& a : quedan) texto += "\n" + RutaEnTexto(a.ruta) + porque(a);
    AvisarError(texto);
}

void TVP::btnET1Click() {
    btnET2->setEnabled(false);
    btnRes->setEnabled(false);
    frmDefGeom->exec();
    // The results stay the case's when nothing of it changed in the form.
    ActualizarResultados();
}

void TVP::btnET2Click() {
    if (!frmDefGeom->TieneEspacios()) return;
    // The engines replace the results files: until both have written theirs,
    // the case has none, and only a whole calculation gives it new ones.
    const unsigned long long revision = VP().cambios;
    VP().SinResultados();
    ActualizarResultados();
    BorrarEstado();
    PonerCalculando(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Calculos calculos(C(frmDefGeom->ComboBox2->currentText()), C(frmDefGeom->ComboBox3->currentText()),
                      DatosGenerales::Instancia()->ZonaClimatica);
    const bool ok = calculos.Calcular(*frmDefGeom->espacios, [this](int panel, const std::string& texto) {
        panelesEstado[panel]->setText(Q(texto));
    });
    QApplication::restoreOverrideCursor();
    PonerCalculando(false);
    if (ok)
        VP().Calculado(revision);
    else
        VP().CalculoFallido();
    ActualizarResultados();
    if (!ok && !calculos.mensajeError.empty()) {
        if (calculos.rechazado)
            AvisarRechazo(calculos.mensajeError);
        else
            AvisarError(calculos.mensajeError);
    }
}

void TVP::btnResClick() {
    if (!frmDefGeom->TieneEspacios()) return;
    if (!VP().ResultadosAlDia()) {
        Advertir(VP().PorQueSinResultados(), "Resultados");
        ActualizarResultados();
        return;
    }
    TfrmRES frmRES(this, {C(frmDefGeom->ComboBox2->currentText()), C(frmDefGeom->ComboBox3->currentText()),
                          &*frmDefGeom->espacios});
    if (!frmRES.errorLectura.empty()) {
        // The window has told which file and why; no chart nor report is made
        // of values that were not read.
        VP().CalculoFallido();
        ActualizarResultados();
        return;
    }
    frmRES.exec();
}

void TVP::ActualizarResultados() {
    const bool alDia = VP().ResultadosAlDia();
    btnRes->setEnabled(alDia && !calculando_);
    btnRes->setToolTip(alDia ? QString("Ver resultados") : Q(VP().PorQueSinResultados()));
}

bool TVP::GuardarCambiosAntes() {
    if (!VP().SinGuardar()) return true;
    switch (Dialogo().PreguntaGuardar("\xBF" "Desea guardar los cambios del caso " + VP().nombreCaso + "?",
                                      "Confirmaci\xF3n")) {
        case Respuesta::Guardar:
            AdvGlowButton1Click();
            return !VP().SinGuardar();  // a save cancelled or refused keeps everything
        case Respuesta::NoGuardar:
            return true;
        default:
            return false;
    }
}

void TVP::closeEvent(QCloseEvent* e) {
    if (calculando_ || !GuardarCambiosAntes()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void TVP::AdvGlowButton2Click() { Dialogo().AbrirDocumento(VP().CarpetaLibreria() + "Ayuda/AyudaManual.pdf"); }

void TVP::AdvGlowButton5Click() { frmAcercaDe->exec(); }

void TVP::AdvGlowButton8Click() { close(); }

void TVP::BorrarEstado() {
    for (QLabel* panel : panelesEstado) panel->clear();
}

void TVP::PonerCalculando(bool calculando) {
    calculando_ = calculando;
    ToolBar1->setEnabled(!calculando);
    frmDefGeom->PonerCalculando(calculando);
}

}  // namespace planvik
