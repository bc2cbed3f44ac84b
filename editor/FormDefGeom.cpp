#include "FormDefGeom.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>

#include "ArchivosDelCaso.h"
#include "Caso.h"
#include "DatosGenerales.h"
#include "Dialogos.h"
#include "DialogosQt.h"
#include "FormAyuda.h"
#include "FormSombras.h"
#include "GranBaseDeDatos.h"
#include "Imagenes.h"
#include "Informe.h"
#include "NombresDelCaso.h"
#include "Servicios.h"
#include "Sesion.h"
#include "VentanaPrincipal.h"

namespace planvik {

QLineEdit* Campo(QFormLayout* f, const char* etiqueta, const char* nombre) {
    auto* e = new QLineEdit;
    e->setObjectName(nombre);
    f->addRow(Q(etiqueta), e);
    return e;
}

void SenalarTexto(QLineEdit* edit) {
    edit->setFocus();
    const std::string t = edit->text().toStdString();
    size_t p = 0;
    if (!PrimerCaracterFueraDeCp1252(t, &p)) return;
    size_t n = 1;
    while (p + n < t.size() && (static_cast<unsigned char>(t[p + n]) & 0xC0) == 0x80) ++n;
    edit->setSelection(static_cast<int>(QString::fromStdString(t.substr(0, p)).size()),
                       static_cast<int>(QString::fromStdString(t.substr(p, n)).size()));
}

namespace {

const char* kFiltroCasos = "Archivos de Casos KVT (*.KVT)|*.kvt";

}  // namespace

std::string PedirArchivoDeCaso(const std::string& carpeta, const std::string& propuesto, CasoPedido para) {
    // A name refused comes back as typed, for the user to mend.
    std::string aProponer = propuesto;
    for (;;) {
        const std::string elegido = Dialogo().ArchivoParaGuardar(kFiltroCasos, carpeta, aProponer);
        if (elegido.empty()) return "";
        const std::string ruta = ArchivoDeCaso(elegido, carpeta);
        // A folder that leads nowhere may hold another building's files,
        // which would show as this case's once the place is back: only the
        // open case saved under its own name may go on, as it takes nothing.
        const std::string perdida = CarpetaQueNoExiste(NombreDeCaso(ruta));
        if (!perdida.empty() && !(para == CasoPedido::Guardado && NombreDeCaso(ruta) == VP().nombreCaso)) {
            AvisarError("L" + perdida.substr(1) +
                        ", y no se puede saber de qu\xE9 caso son los archivos que guarda. Conecte el disco o "
                        "devuelva la carpeta a su lugar, o elija otro nombre.");
            aProponer = elegido;
            continue;
        }
        std::error_code ec;
        const bool existe = std::filesystem::exists(ruta, ec);
        // A case file in Casos/, beside the folder of its name, stands for
        // that folder: one question asks for both, and names the folder where
        // files of it go. A file elsewhere is asked for alone, and the folder
        // after it. Either way the question names the file replaced when it
        // is not the case's own.
        const std::string dondeEsta = std::filesystem::path(ruta).parent_path().string();
        const bool porAmbos =
            existe && std::filesystem::equivalent(dondeEsta.empty() ? "." : dondeEsta, VP().CarpetaCasos(), ec);
        if (existe) {
            std::string ademas = ArchivoReemplazado(ruta, para);
            const std::string carpetaCedida = porAmbos ? LoQueSeCedeDeLaCarpeta(ruta, para) : "";
            if (!carpetaCedida.empty()) ademas += (ademas.empty() ? "" : "\n\n") + carpetaCedida;
            if (!PreguntarSiSobreescribir("Informaci\xF3n", ademas)) return "";
        }
        if (!NombreValido(Mayusculas(NombreDeArchivo(ruta))) || NombreDeCaso(ruta).empty()) {
            AvisarNombreInvalido(NombreDeArchivo(elegido));
            aProponer = elegido;
            continue;
        }
        // Every file of the case is named after it: a name that one of them
        // could not take is refused now, not at its first calculation.
        const std::string largo = ComprobarLargoDelCaso(NombreDeCaso(ruta), VP().CarpetaCasos());
        if (largo.empty()) return porAmbos || CederLaCarpeta(ruta, para) ? ruta : "";
        AvisarRechazo(largo + " Elija un nombre m\xE1s corto.", "Nombre demasiado largo");
        aProponer = elegido;
    }
}

void AvisarNombreInvalido(const std::string& nombre) {
    const std::string cual = CaracterNoValidoDelNombre(nombre);
    const std::string donde = cual.empty() ? "" : "\nEl nombre \"" + RutaEnTexto(nombre) + "\" tiene " + cual + ".";
    AvisarRechazo("El nombre del archivo no puede contener blancos, ni caracteres especiales. Caracteres "
                  "v\xE1lidos:\n 0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZ" + donde,
                  "Nombre inv\xE1lido");
}

TfrmDefGeom::TfrmDefGeom(TVP* vp) : QDialog(vp), vp_(vp) {
    setObjectName("frmDefGeom");
    setWindowTitle(Q("Definici\xF3n geom\xE9trica y constructiva de edificios"));
    resize(1008, 594);
    auto* capa = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    capa->addWidget(PageControl1);
    auto* pDatos = new QWidget;
    auto* pEnvolvente = new QWidget;
    PageControl1->addTab(pDatos, "Datos Generales");
    PageControl1->addTab(pEnvolvente, Q("Definici\xF3n de la Envolvente"));
    PageControl1->addTab(new QWidget, "Otros Datos");
    CrearPaginaDatosGenerales(pDatos);
    CrearPaginaEnvolvente(pEnvolvente);
    btnAceptar = new QPushButton("Cerrar", this);
    btnAceptar->setObjectName("btnAceptar");
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnAceptar);
    capa->addLayout(abajo);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    // FormCreate: the lists, the general data and the first page.
    const GranBaseDeDatos* base = GranBaseDeDatos::Instancia();
    ComboBox3->addItem("Todas");
    std::set<std::string> departamentos(base->zonas.begin(), base->zonas.end());
    for (const auto& d : departamentos) ComboBox3->addItem(Q(d));
    LugarInicial();
    MostrarDatosGenerales();
    PageControl1->setCurrentIndex(0);
    // The form may be opened before any case stands (no case opened yet):
    // its first face holds the values a new case gives it, so the same
    // entry gets the same answer on both roads.
    EspacioEnBlanco();
}

void TfrmDefGeom::CrearPaginaDatosGenerales(QWidget* pagina) {
    auto* capa = new QVBoxLayout(pagina);
    PageControl2 = new QTabWidget(pagina);
    PageControl2->setObjectName("PageControl2");
    capa->addWidget(PageControl2);

    // Two columns of groups sized to their fields, so every text shows whole
    // and the free space lies below them: the place and the technician on
    // the left, the building on the right.
    auto* p1 = new QWidget;
    auto* columnas = new QGridLayout(p1);
    columnas->setHorizontalSpacing(16);
    auto formulario = [](QGroupBox* g) {
        auto* f = new QFormLayout(g);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return f;
    };
    auto* gClima = new QGroupBox(Q("Localizaci\xF3n y Clima"));
    gClima->setObjectName("GroupBox5");
    auto* fClima = formulario(gClima);
    ComboBox3 = new QComboBox;
    ComboBox3->setObjectName("ComboBox3");
    fClima->addRow("Departamento", ComboBox3);
    ComboBox2 = new QComboBox;
    ComboBox2->setObjectName("ComboBox2");
    fClima->addRow("Localidad Catastral", ComboBox2);
    edZonaClimatica = new QLineEdit;
    edZonaClimatica->setObjectName("edZonaClimatica");
    edZonaClimatica->setMaxLength(1);
    edZonaClimatica->setMaximumWidth(48);
    edZonaClimatica->setValidator(new QRegularExpressionValidator(QRegularExpression("[ABCabc]?"), edZonaClimatica));
    btnMapa = new QPushButton("...");
    btnMapa->setObjectName("btnMapa");
    btnMapa->setToolTip("Pulse para obtener ayuda");
    btnMapa->setFixedWidth(32);
    auto* zona = new QHBoxLayout;
    zona->addWidget(edZonaClimatica);
    zona->addWidget(btnMapa);
    zona->addStretch();
    Label1 = new QLabel(Q("Zona Clim\xE1tica"));
    fClima->addRow(Label1, zona);

    auto* gEdificio = new QGroupBox("Edificio");
    auto* fEdificio = formulario(gEdificio);
    edDireccion = Campo(fEdificio, "Direcci\xF3n", "edDireccion");
    edPadron = Campo(fEdificio, "Padr\xF3n", "edPadron");
    edBlock = Campo(fEdificio, "Block", "edBlock");
    edUnidad = Campo(fEdificio, "Unidad", "edUnidad");
    cbTipoEdificio = new QComboBox;
    cbTipoEdificio->setObjectName("cbTipoEdificio");
    cbTipoEdificio->addItems({"Unifamiliar", "Colectiva"});
    fEdificio->addRow("Tipo de Edificio", cbTipoEdificio);
    cbNuevoOExistente = new QComboBox;
    cbNuevoOExistente->setObjectName("cbNuevoOExistente");
    cbNuevoOExistente->addItems({"Nueva", "Usada"});
    fEdificio->addRow("Edificio Nuevo o Existente", cbNuevoOExistente);
    edAnoConstruccion = Campo(fEdificio, "A\xF1o de construcci\xF3n", "edAnoConstruccion");

    auto* gTecnico = new QGroupBox(Q("Datos del T\xE9" "cnico Verificador "));
    auto* fTecnico = formulario(gTecnico);
    edNombreApellidosTec = Campo(fTecnico, "Nombre y Apellidos", "edNombreApellidosTec");
    edDireccionTec = Campo(fTecnico, "Direcci\xF3n", "edDireccionTec");
    edEMailTec = Campo(fTecnico, "Correo Electr\xF3nico", "edEMailTec");
    edTelefonoTec = Campo(fTecnico, "Tel\xE9" "fono/Celular", "edTelefonoTec");
    columnas->addWidget(gClima, 0, 0);
    columnas->addWidget(gTecnico, 1, 0);
    columnas->addWidget(gEdificio, 0, 1, 2, 1, Qt::AlignTop);
    columnas->setColumnStretch(0, 1);
    columnas->setColumnStretch(1, 1);
    columnas->setRowStretch(2, 1);
    PageControl2->addTab(p1, Q("Localizaci\xF3n y Clima, Edificio, T\xE9" "cnico"));

    auto* p2 = new QWidget;
    auto* filaImagenes = new QHBoxLayout(p2);
    auto imagen = [&](const char* titulo, const char* boton, const char* nombreBoton, QPushButton*& b, QLabel*& img) {
        auto* g = new QGroupBox(Q(titulo));
        auto* v = new QVBoxLayout(g);
        img = new QLabel;
        img->setFixedSize(400, 300);
        img->setAlignment(Qt::AlignCenter);
        b = new QPushButton(Q(boton));
        b->setObjectName(nombreBoton);
        v->addWidget(img);
        v->addWidget(b);
        filaImagenes->addWidget(g);
    };
    imagen("Fotograf\xED" "a del edificio (JPG, m\xE1x. 5 MB)", "Seleccionar imagen", "btnFoto", btnFoto, Image1);
    imagen("Plano de planta del edificio (JPG, m\xE1x. 5 MB)", "Seleccionar plano", "btnPlano", btnPlano, Image2);
    PageControl2->addTab(p2, Q("Im\xE1genes"));
    // "Otros Datos" shows nothing: its one field is hidden, but for a text
    // kept from a case file that the file cannot hold again, shown so that
    // it can be mended where its refusal says (MostrarDato1).
    auto* p3 = new QWidget;
    formularioOtros_ = new QFormLayout(p3);
    edDato1 = new QLineEdit("Dato1");
    edDato1->setObjectName("edDato1");
    formularioOtros_->addRow("Dato1", edDato1);
    MostrarDato1(false);
    PageControl2->addTab(p3, "Otros Datos");

    connect(ComboBox3, QOverload<int>::of(&QComboBox::activated), this, [this] { ComboBox3Change(); });
    connect(ComboBox2, QOverload<int>::of(&QComboBox::activated), this, [this] { ComboBox2Change(); });
    connect(cbTipoEdificio, QOverload<int>::of(&QComboBox::activated), this, [this] {
        FijarValoresPorDefecto();
        RellenarPrimeraCara(true);
    });
    connect(cbNuevoOExistente, QOverload<int>::of(&QComboBox::activated), this, [this] {
        FijarValoresPorDefecto();
        RellenarPrimeraCara(true);
    });
    connect(btnMapa, &QPushButton::clicked, this, [this] {
        MostrarAyudaImagen("Imagenes/mapaTermico_700x533.jpg", 700, 533, "Ayuda Zonificaci\xF3n Clim\xE1tica");
    });
    connect(btnFoto, &QPushButton::clicked, this, [this] { ElegirImagen(kFoto, Image1); });
    connect(btnPlano, &QPushButton::clicked, this, [this] { ElegirImagen(kPlano, Image2); });
    // Leaving a page stores the general data; a missing zone keeps the page,
    // which does not change before the data are stored: the user's clicks,
    // wheel and keys on the tabs are asked first (eventFilter). A change made
    // any other way (by code) is taken back before anything is painted and
    // made again only when the data can be stored.
    PageControl2->tabBar()->installEventFilter(this);
    PageControl2->installEventFilter(this);
    PageControl1->tabBar()->installEventFilter(this);
    PageControl1->installEventFilter(this);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int nueva) {
        if (cambiandoPagina_) {
            paginaDatos_ = nueva;
            return;
        }
        PonerPaginaDatos(paginaDatos_);
        IrAPaginaDatos(nueva);
    });
}

int TfrmDefGeom::PaginaPedida(const QTabWidget* paginas, QObject* objeto, QEvent* evento) const {
    QTabBar* pestanas = paginas->tabBar();
    const int actual = paginas->currentIndex(), n = paginas->count();
    auto dentro = [n](int i) { return i >= 0 && i < n ? i : -1; };
    if (objeto == pestanas) {
        switch (evento->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                auto* m = static_cast<QMouseEvent*>(evento);
                return m->button() == Qt::LeftButton ? pestanas->tabAt(m->position().toPoint()) : -1;
            }
            case QEvent::Wheel: {
                if (!pestanas->style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, pestanas)) return -1;
                const QPoint giro = static_cast<QWheelEvent*>(evento)->angleDelta();
                const int delta = std::abs(giro.y()) > std::abs(giro.x()) ? giro.y() : giro.x();
                return delta == 0 ? -1 : dentro(actual + (delta > 0 ? -1 : 1));
            }
            case QEvent::KeyPress: {
                const int tecla = static_cast<QKeyEvent*>(evento)->key();
                if (tecla != Qt::Key_Left && tecla != Qt::Key_Right) return -1;
                const bool atras = tecla == (pestanas->isRightToLeft() ? Qt::Key_Right : Qt::Key_Left);
                return dentro(actual + (atras ? -1 : 1));
            }
            default:
                return -1;
        }
    }
    // Ctrl+Tab and Ctrl+Shift+Tab from a field of the pages go round them.
    if (objeto == paginas && evento->type() == QEvent::KeyPress && n > 1) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) || !(k->modifiers() & Qt::ControlModifier))
            return -1;
        const bool atras = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        return (actual + (atras ? n - 1 : 1)) % n;
    }
    return -1;
}

bool TfrmDefGeom::eventFilter(QObject* objeto, QEvent* evento) {
    const int destino = PaginaPedida(PageControl2, objeto, evento);
    if (destino >= 0 && destino != PageControl2->currentIndex()) {
        // The page moves here, or not at all; the event itself never moves it.
        IrAPaginaDatos(destino);
        return true;
    }
    // Leaving the general-data page for another page of the form stores
    // nothing (a missing zone does not keep it), but a text the case file
    // cannot hold is told there, as every other way out of the page tells it.
    const int otra = PageControl1->currentIndex() == 0 ? PaginaPedida(PageControl1, objeto, evento) : -1;
    if (otra > 0 && TextoQueElArchivoNoGuarda()) return true;
    return QDialog::eventFilter(objeto, evento);
}

bool TfrmDefGeom::IrAPaginaDatos(int destino) {
    if (AlmacenarDatosGenerales(PageControl2->currentIndex() == 0)) return false;
    PonerPaginaDatos(destino);
    return true;
}

void TfrmDefGeom::MostrarDato1(bool mostrar) { formularioOtros_->setRowVisible(edDato1, mostrar); }

void TfrmDefGeom::PonerPaginaDatos(int pagina) {
    cambiandoPagina_ = true;
    PageControl2->setCurrentIndex(pagina);
    cambiandoPagina_ = false;
}

// The department and locality of a fresh form: "Todas", every locality
// listed and none chosen (the change handlers do not run).
void TfrmDefGeom::LugarInicial() {
    ComboBox2->clear();
    for (const auto& n : GranBaseDeDatos::Instancia()->nombresCiudades) ComboBox2->addItem(Q(n));
    ComboBox2->setCurrentIndex(-1);
    ComboBox3->setCurrentIndex(0);
    Label1->setEnabled(false);
    edZonaClimatica->setEnabled(false);
    btnMapa->setEnabled(false);
}

void TfrmDefGeom::FijarValoresPorDefecto() {
    UMuroDefecto = 0.8f;
    UCubiertaDefecto = 0.5f;
    USueloDefecto = 0.5f;
    UVentanaDefecto = 3.5f;
    gVentanaDefecto = 0.7f;
}

void TfrmDefGeom::ComboBox3Change() {
    const GranBaseDeDatos* base = GranBaseDeDatos::Instancia();
    const std::string d = C(ComboBox3->currentText());
    ComboBox2->clear();
    for (size_t i = 0; i < base->nombresCiudades.size(); ++i)
        if (d == "Todas" || base->zonas[i] == d) ComboBox2->addItem(Q(base->nombresCiudades[i]));
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    ComboBox2Change();
    FijarValoresPorDefecto();
    RellenarPrimeraCara(false);
    NotarLugar();
}

void TfrmDefGeom::NotarLugar() {
    const QString lugar = ComboBox3->currentText() + '\n' + ComboBox2->currentText();
    if (lugar == lugar_) return;
    lugar_ = lugar;
    VP().Cambio();
}

void TfrmDefGeom::CasoEstablecido() {
    // The form shows a case made or opened from its first page, as when it
    // was created: where its place and zone are chosen.
    PageControl1->setCurrentIndex(0);
    PonerPaginaDatos(0);
    lugar_ = ComboBox3->currentText() + '\n' + ComboBox2->currentText();
    VP().CasoEstablecido();
}

void TfrmDefGeom::ComboBox2Change() {
    const GranBaseDeDatos* base = GranBaseDeDatos::Instancia();
    const std::string localidad = C(ComboBox2->currentText());
    // Looked up within the chosen department first, so that a "PADRÓN
    // RURAL" chosen under one department is that department's row.
    std::string departamento = C(ComboBox3->currentText());
    if (departamento == "Todas") departamento.clear();
    const auto i = base->BuscarLocalidad(localidad, departamento);
    if (!i) {
        NotarLugar();
        return;
    }
    const int indice = ComboBox3->findText(Q(base->zonas[*i]));
    if (indice >= 0) ComboBox3->setCurrentIndex(indice);
    // A rural plot whose zone the user types starts without one.
    PonerZonaDelLugar(QString());
    NotarLugar();
}

ZonaDeLugar TfrmDefGeom::LugarMostrado() const {
    if (ComboBox2->currentIndex() < 0) return {};
    return GranBaseDeDatos::Instancia()->ZonaDelLugar(C(ComboBox2->currentText()), C(ComboBox3->currentText()));
}

void TfrmDefGeom::PonerZonaDelLugar(const QString& escrita) {
    const ZonaDeLugar lugar = LugarMostrado();
    const bool fijada = lugar.conocido && !lugar.escrita;
    edZonaClimatica->setText(fijada ? Q(lugar.zona) : escrita);
    Label1->setEnabled(lugar.escrita);
    edZonaClimatica->setEnabled(lugar.escrita);
    btnMapa->setEnabled(lugar.rural);
}

void TfrmDefGeom::MostrarDatosGenerales() {
    const DatosGenerales* d = DatosGenerales::Instancia();
    edDato1->setText(Q(d->Dato1));
    MostrarDato1(!ComprobarCampoDeTexto("Dato1", d->Dato1).empty());
    cbTipoEdificio->setCurrentIndex(cbTipoEdificio->findText(Q(d->tipoEdificio)));
    cbNuevoOExistente->setCurrentIndex(cbNuevoOExistente->findText(Q(d->nuevoOExistente)));
    // Every showing follows the rule of choosing the locality: the zone the
    // place fixes, the box closed; the stored zone where the user types it.
    PonerZonaDelLugar(Q(d->ZonaClimatica));
    edDireccion->setText(Q(d->direccion));
    edPadron->setText(Q(d->padron));
    edBlock->setText(Q(d->block));
    edUnidad->setText(Q(d->unidad));
    edAnoConstruccion->setText(Q(d->anoConstruccion));
    edNombreApellidosTec->setText(Q(d->nombreApellidosTec));
    edDireccionTec->setText(Q(d->direccionTec));
    edTelefonoTec->setText(Q(d->telefonoTec));
    edEMailTec->setText(Q(d->eMailTec));
    CargarImagenes();
}

bool TfrmDefGeom::TextoQueElArchivoNoGuarda() {
    // Texts are written between double quotes, in Windows-1252, in the case
    // file: a double quote would cut the field on reload and a character
    // Windows-1252 lacks would be lost, so both are refused here. The two
    // addresses are named by whose they are.
    const std::pair<const char*, QLineEdit*> textos[] = {
        {"Direcci\xF3n del edificio", edDireccion}, {"Padr\xF3n", edPadron}, {"Block", edBlock},
        {"Unidad", edUnidad},
        {"A\xF1o de construcci\xF3n", edAnoConstruccion}, {"Nombre y Apellidos", edNombreApellidosTec},
        {"Direcci\xF3n del t\xE9" "cnico", edDireccionTec}, {"Tel\xE9" "fono/Celular", edTelefonoTec},
        {"Correo Electr\xF3nico", edEMailTec}, {"Dato1", edDato1}};
    for (const auto& [nombre, edit] : textos) {
        const std::string m = ComprobarTextoDeFormulario(nombre, edit->text().toStdString());
        if (!m.empty()) {
            AvisarRechazo(m);
            // The text stays as typed, in view, for the user to mend.
            if (edit == edDato1) MostrarDato1(true);
            PageControl1->setCurrentIndex(0);
            PonerPaginaDatos(edit == edDato1 ? 2 : 0);
            SenalarTexto(edit);
            return true;
        }
    }
    return false;
}

bool TfrmDefGeom::AlmacenarDatosGenerales(bool conZona) {
    if (TextoQueElArchivoNoGuarda()) return true;
    DatosGenerales* d = DatosGenerales::Instancia();
    const DatosGenerales antes = *d;
    d->PonerDato1(C(edDato1->text()));
    d->PonerTipoEdificio(C(cbTipoEdificio->currentText()));
    d->PonerNuevoOExistente(C(cbNuevoOExistente->currentText()));
    // The edit takes the letter in either case; the zone is its capital, the
    // letter of the weather file "ZONA_" + zone, and the edit shows it so.
    const std::string zona = Mayusculas(C(edZonaClimatica->text()));
    if (Q(zona) != edZonaClimatica->text()) edZonaClimatica->setText(Q(zona));
    const bool falta = conZona && zona != "A" && zona != "B" && zona != "C";
    if (falta) Advertir("\xA1" "Debe seleccionar una zona clim\xE1tica!");
    d->PonerZonaClimatica(zona);
    d->PonerDireccion(C(edDireccion->text()));
    d->PonerPadron(C(edPadron->text()));
    d->PonerBlock(C(edBlock->text()));
    d->PonerUnidad(C(edUnidad->text()));
    d->PonerAnoConstruccion(C(edAnoConstruccion->text()));
    d->PonerNombreApellidosTec(C(edNombreApellidosTec->text()));
    d->PonerDireccionTec(C(edDireccionTec->text()));
    d->PonerTelefonoTec(C(edTelefonoTec->text()));
    d->PonerEMailTec(C(edEMailTec->text()));
    for (int i = 0; i < DatosGenerales::kNumeroCampos; ++i)
        if (d->Campo(i) != antes.Campo(i)) {
            VP().Cambio();
            break;
        }
    if (falta) {
        // The zone comes from the locality unless the box is open for it.
        PageControl1->setCurrentIndex(0);
        PonerPaginaDatos(0);
        (edZonaClimatica->isEnabled() ? static_cast<QWidget*>(edZonaClimatica) : ComboBox2)->setFocus();
    }
    return falta;
}

namespace {

// The picture of a file when it is a JPEG that the report can draw too (a
// whole one, that the PDF library takes) and Qt's JPEG reader alone (not a
// reader of whatever format the bytes are in) decodes. A null image
// otherwise, and why in `motivo` when that is known. The path is the file
// system's own (UTF-8).
QImage LeerJpeg(const std::string& ruta, std::string* motivo = nullptr) {
    // A case without the picture has no such file: nothing to read, and no
    // warning of Qt's reader on the console.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec)) return QImage();
    if (!JpegParaElInforme(ruta, motivo)) return QImage();
    return LeerImagen(ruta, "jpeg");
}

void Mostrar(QLabel* destino, const QImage& imagen) {
    destino->setPixmap(
        QPixmap::fromImage(imagen.scaled(400, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace

void TfrmDefGeom::CargarImagenes() {
    const Sesion& s = VP();
    const std::pair<const char*, QLabel*> imagenes[] = {{kFoto, Image1}, {kPlano, Image2}};
    for (const auto& [nombre, destino] : imagenes) {
        // A file that is not a picture shows as none, as the report leaves
        // it out, never as the picture of the case shown before.
        QImage imagen = LeerJpeg(s.CarpetaCaso() + nombre);
        if (imagen.isNull()) imagen = LeerImagen(s.CarpetaLibreria() + "ImagenEnBlanco.JPG");
        if (!imagen.isNull()) Mostrar(destino, imagen);
    }
}

void TfrmDefGeom::ElegirImagen(const char* nombre, QLabel* destino) {
    const std::string origen = Dialogo().ArchivoParaAbrir("JPEG Image File (*.jpg)|*.jpg", VP().carpetaProyectos);
    if (origen.empty()) return;
    const std::string queImagen = std::string(nombre) == kFoto ? "La fotograf\xED" "a" : "El plano";
    std::string motivo;
    const QImage imagen = LeerJpeg(origen, &motivo);
    if (imagen.isNull()) {
        if (motivo.empty()) motivo = "no es una imagen JPEG que se pueda leer";
        AvisarError("El archivo " + RutaEnTexto(origen) + " " + motivo + ". " + queImagen + " del caso no cambia.");
        return;
    }
    // A copy cut short leaves the picture the case had.
    const std::string copia = VP().CarpetaCaso() + nombre;
    if (const std::string perdida = CarpetaQueNoExiste(VP().nombreCaso); !perdida.empty()) {
        AvisarError("No se ha podido copiar la imagen en la carpeta del caso: " + perdida + ". " + queImagen +
                    " del caso no cambia; conecte el disco o devuelva la carpeta a su lugar.");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(VP().CarpetaCaso(), ec);
    CopiarEnSuSitio(origen, copia, ec);
    if (ec) {
        AvisarError("No se ha podido copiar la imagen en la carpeta del caso (" + DescripcionDeError(ec.value()) +
                    "): " + RutaEnTexto(copia) + ". " + queImagen + " del caso no cambia.");
        return;
    }
    Mostrar(destino, imagen);
}

void TfrmDefGeom::MostrarAyudaImagen(const std::string& archivo, int ancho, int alto, const std::string& titulo) {
    vp_->frmAyuda->Mostrar(VP().CarpetaLibreria() + archivo, ancho, alto, titulo);
}

void TfrmDefGeom::EspacioEnBlanco() {
    Edit1->clear();
    Edit2->clear();
    edArea->clear();
    VaciarEnvolvente();
    edAltPlanta->setText("3");
    edMultiplicador->setText("1");
    FijarValoresPorDefecto();
    const std::pair<int, double> columna1[] = {{4, UMuroDefecto}, {5, UVentanaDefecto}, {6, gVentanaDefecto},
                                               {7, gVentanaDefecto}, {9, kInfiltracionPorDefecto}, {12, 0.2}};
    for (const auto& [fila, valor] : columna1) PonerCelda(fila, 1, Q(FormatoRegional(valor, 2)));
    PonerCelda(10, 1, "1");
    PonerCelda(11, 1, "1");
    ComboBox1->clear();
    Recolorear(1);
    // Nothing of the space shown before stays on the page's lines.
    SenalarUAlcanzables();
}

bool TfrmDefGeom::NuevoCaso() {
    if (espacios && !Dialogo().Pregunta("\xBF" "Desea abandonar el caso actual?", "Informaci\xF3n", Icono::Pregunta))
        return false;
    // The file name is asked first: a cancelled dialog leaves the case as it was.
    const std::string ruta = PedirArchivoDeCaso(VP().CarpetaCasos(), VP().CarpetaCasos(), CasoPedido::Nuevo);
    if (ruta.empty()) return false;
    const std::string nombre = NombreDeCaso(ruta);
    {
        std::error_code ec;
        std::filesystem::create_directory(VP().CarpetaCasos() + nombre, ec);
    }
    // The new case's first file: the department and locality as the form
    // shows them once they are reset below (no locality, "Todas"), the
    // general data as they are but the climate zone, no space. The zone goes
    // with the locality: without one it is none ("-", as in a fresh editor),
    // or the previous case's letter would pass the page's zone check. A file
    // that cannot be written leaves the case as it was.
    DatosGenerales datos = *DatosGenerales::Instancia();
    datos.PonerZonaClimatica("-");
    if (!planvik::GuardarCaso(ruta, "", C(ComboBox3->itemText(0)), datos, {})) return false;
    LugarInicial();
    lugarDelArchivo_.reset();
    DatosGenerales::Instancia()->PonerZonaClimatica("-");
    edZonaClimatica->setText("-");
    espacios.emplace();
    vp_->btnET1->setEnabled(true);
    vp_->btnET2->setEnabled(false);
    vp_->btnRes->setEnabled(false);
    cbNuevoOExistente->setCurrentIndex(0);
    cbTipoEdificio->setCurrentIndex(0);
    EspacioEnBlanco();
    VP().nombreCaso = nombre;
    VP().archivoCaso = ruta;
    vp_->PonerTitulo(nombre);
    CasoEstablecido();
    return true;
}

bool TfrmDefGeom::AbrirCaso(const std::string& ruta) {
    CasoLeido caso;
    // What the file holds that the user must check is told once the case
    // opens: a "No" below leaves it unopened.
    std::string avisoDelArchivo;
    if (!planvik::AbrirCaso(ruta, caso, &avisoDelArchivo)) return false;
    const std::string nombre = NombreDeCaso(ruta);
    // A case file that is not the case file beside the folder of its name,
    // where that folder leads (a copy kept elsewhere, a file named in other
    // letters or with another extension, a name whose folder leads to
    // another case's), cannot tell whether the files there are its own or
    // another case's, and the case file beside it would show its pictures:
    // the folder becomes this case's only after the user's yes, and the
    // files there go before anything of them is shown, calculated over or
    // reported as this case's.
    const std::string perdida = CarpetaQueNoExiste(nombre);
    const bool suya = EsElArchivoDeSuCarpeta(ruta);
    // A folder that leads nowhere: whose files it holds cannot be known.
    // Its own case file opens, and is told why its pictures and results are
    // not there; another file would take it unasked, and is not opened.
    if (!perdida.empty() && !suya) {
        AvisarError("No se puede abrir " + RutaEnTexto(ruta) + ": " + perdida +
                    ", y no se puede saber si guarda archivos de otro caso. Conecte el disco o devuelva la carpeta a "
                    "su lugar antes de abrirlo.");
        return false;
    }
    // Its own case file takes from the folder only what other names that
    // lead there keep in it, each file named in the question: never the
    // case's own files.
    std::vector<std::string> deOtros;
    if (const std::string pregunta = suya ? "" : PreguntaPorLosArchivosDeOtros(ruta, deOtros); !pregunta.empty()) {
        if (!Dialogo().Pregunta(pregunta, "Informaci\xF3n", Icono::Pregunta)) return false;
        vp_->AvisarArchivosQueQuedan(nombre, QuitarArchivos("", deOtros));
    } else if (!suya && !EsElArchivoDelCaso(ruta)) {
        if (!CederLaCarpeta(ruta, CasoPedido::Abierto)) return false;
        vp_->QuitarArchivosDeOtroCaso(nombre, true);
    }
    if (!avisoDelArchivo.empty()) Advertir(avisoDelArchivo);
    if (!perdida.empty())
        Advertir("L" + perdida.substr(1) +
                 ": el caso se abre sin sus im\xE1genes ni sus resultados. Conecte el disco o devuelva la carpeta a "
                 "su lugar antes de calcular.");
    VP().nombreCaso = nombre;
    VP().archivoCaso = ruta;
    {
        std::error_code ec;
        std::filesystem::create_directory(VP().CarpetaCasos() + nombre, ec);
    }
    vp_->PonerTitulo(nombre);
    espacios = std::move(caso.espacios);
    // A case without spaces yet (as "Nuevo" writes it) shows a blank space,
    // never the faces of the case that was open before.
    if (espacios->empty()) EspacioEnBlanco();
    const std::string lugar = PonerLugarDelArchivo(ruta, caso.departamento, caso.localidad);
    bool zonaCambiada = false;
    const std::string zona = ZonaDelArchivo(ruta, caso.datos.ZonaClimatica, zonaCambiada);
    DatosGenerales* g = DatosGenerales::Instancia();
    for (int i = 0; i < DatosGenerales::kNumeroCampos; ++i) g->PonerCampo(i, caso.datos.Campo(i));
    MostrarDatosGenerales();
    for (const std::string* aviso : {&zona, &lugar})
        if (!aviso->empty()) Advertir(*aviso);
    FijarValoresPorDefecto();
    CasoEstablecido();
    // The case differs from its file, which still holds the zone it had:
    // leaving the case asks whether to save it.
    if (zonaCambiada) VP().Cambio();
    return true;
}

std::string TfrmDefGeom::ZonaDelArchivo(const std::string& ruta, std::string& zona, bool& cambiada) const {
    cambiada = false;
    const std::string guardada = zona;
    const ZonaDeLugar lugar = LugarMostrado();
    if (lugar.conocido && !lugar.escrita && !lugar.zona.empty()) {
        // The place fixes the zone: it is the case's zone, as when the
        // locality is chosen. A file without a zone, or with the same letter
        // in lower case, has nothing else to say.
        zona = lugar.zona;
        if (guardada.empty() || guardada == "-" || Mayusculas(guardada) == lugar.zona) return "";
        cambiada = true;
        const std::string departamento = C(ComboBox3->currentText());
        const std::string deQuien =
            lugar.rural ? "la del departamento \"" + departamento + "\", que fija la zona " + lugar.zona +
                              " a sus padrones rurales"
                        : "la de la localidad \"" + C(ComboBox2->currentText()) + "\" (" + departamento +
                              "), la zona " + lugar.zona + " de su archivo clim\xE1tico";
        return "La zona clim\xE1tica \"" + guardada + "\" que guarda el archivo " + RutaEnTexto(ruta) + " no es " +
               deQuien + ". El caso se abre con la zona " + lugar.zona +
               ", con la que se calcula; el archivo conserva la zona \"" + guardada + "\" mientras no lo guarde.";
    }
    // A zone the user types reaches the weather path of a rural plot: only
    // A, B or C is taken, in either case as the box takes it; anything else
    // is left for the technician to choose.
    const std::string letra = Mayusculas(zona);
    if (letra == "A" || letra == "B" || letra == "C") {
        zona = letra;
        return "";
    }
    zona = zona == "-" ? zona : "";
    if (guardada.empty() || guardada == "-") return "";
    return "La zona clim\xE1tica \"" + guardada + "\" del archivo " + RutaEnTexto(ruta) +
           " no es v\xE1lida (A, B o C). Elija la localidad o escriba la zona.";
}

std::string TfrmDefGeom::PonerLugarDelArchivo(const std::string& ruta, const std::string& departamento,
                                              const std::string& localidad) {
    lugarDelArchivo_.reset();
    const auto exacto = Qt::MatchExactly | Qt::MatchCaseSensitive;
    const int d = departamento.empty() ? -1 : ComboBox3->findText(Q(departamento), exacto);
    if (d >= 0) {
        ComboBox3->setCurrentIndex(d);
        ComboBox3Change();
    } else {
        LugarInicial();
    }
    // ComboBox3Change chose the department's first locality: the file's own,
    // or none, is what shows.
    const int l = localidad.empty() ? -1 : ComboBox2->findText(Q(localidad), exacto);
    const bool departamentoConocido = d >= 0 || departamento.empty();
    if (departamentoConocido && (l >= 0 || localidad.empty())) {
        ComboBox2->setCurrentIndex(l);
        return "";
    }
    // A place the library does not know has no weather file: the case shows
    // no locality, so that nothing is calculated for another place, and the
    // file keeps what it holds until the user chooses one.
    ComboBox2->setCurrentIndex(-1);
    lugarDelArchivo_.emplace(localidad, departamento);
    std::string desconocido;
    if (!departamentoConocido) desconocido = "el departamento \"" + departamento + "\"";
    if (l < 0 && !localidad.empty())
        desconocido += (desconocido.empty() ? "" : " ni ") + std::string("la localidad \"") + localidad + "\"" +
                       (d > 0 ? " en el departamento \"" + departamento + "\"" : "");
    return "La biblioteca de localidades no conoce " + desconocido + ", que guarda el archivo " + RutaEnTexto(ruta) +
           ". El caso se abre sin localidad: el\xEDjala en la p\xE1gina \"Datos Generales\" de \"Definici\xF3n "
           "Geom\xE9trica\" antes de calcular. Mientras no la elija, \"Guardar\" deja en el archivo la localidad y el "
           "departamento que tiene.";
}

bool TfrmDefGeom::GuardarCaso(const std::string& ruta) {
    static const std::vector<TModSupOr> ninguno;
    std::string localidad = C(ComboBox2->currentText()), departamento = C(ComboBox3->currentText());
    // A place of the file that the library does not know is not replaced by
    // what the combos show until the user chooses a locality.
    if (lugarDelArchivo_ && ComboBox2->currentIndex() < 0) std::tie(localidad, departamento) = *lugarDelArchivo_;
    return planvik::GuardarCaso(ruta, localidad, departamento, *DatosGenerales::Instancia(),
                                espacios ? *espacios : ninguno);
}

void TfrmDefGeom::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ComboBox1->clear();
    if (!espacios) espacios.emplace();
    if (!espacios->empty()) {
        for (const auto& x : *espacios) ComboBox1->addItem(Q(x.NOMBRE_REF));
        ComboBox1->setCurrentIndex(0);
        ComboBox1Select();
    }
    MostrarDatosGenerales();
    modificado = false;
}

bool TfrmDefGeom::FormCloseQuery() {
    if (!espacios || espacios->empty()) {
        Informar("El edificio debe tener al menos un espacio");
        // The page where the dwelling is entered, at its first field.
        PageControl1->setCurrentIndex(1);
        Edit2->setFocus();
        return false;
    }
    bool cerrar = true;
    // Whatever the road to the shown values (typed, a store refused by a
    // check), they are lost unless they are the stored space's.
    if (EspacioMostradoDifiere())
        cerrar = Dialogo().Pregunta(
            "Si cierra el formulario no se guardar\xE1n los \xFAltimos cambios realizados.\n\xBF" "Desea continuar?",
            "Informaci\xF3n", Icono::Pregunta);
    vp_->btnET2->setEnabled(true);
    if (!cerrar) return false;
    return !AlmacenarDatosGenerales();
}

void TfrmDefGeom::done(int r) {
    if (!FormCloseQuery()) return;
    QDialog::done(r);
}

void TfrmDefGeom::PonerCalculando(bool calculando) {
    PageControl1->setEnabled(!calculando);
    btnAceptar->setEnabled(!calculando);
}

}  // namespace planvik
