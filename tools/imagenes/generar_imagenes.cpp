// Writes the editor's placeholder pictures and help documents into a library
// folder: plain, labelled drawings that say what the real ones will show.
//
//   QT_QPA_PLATFORM=offscreen generar_imagenes data/Libreria
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>
#include <QtMath>

#include <cstdio>

namespace {

const QColor kAzul(31, 78, 121);
const QColor kGris(90, 90, 90);

void Guardar(const QImage& img, const QString& ruta, const char* formato) {
    if (!img.save(ruta, formato, QByteArray(formato) == "JPG" ? 92 : -1)) std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(ruta));
}

QImage Lienzo(int w, int h, QColor fondo = Qt::white) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fondo);
    return img;
}

void Texto(QPainter& p, const QRectF& r, const QString& t, int puntos, bool negrita = false,
           int alineacion = Qt::AlignCenter, QColor color = kGris) {
    QFont f("DejaVu Sans");
    f.setPixelSize(puntos);
    f.setBold(negrita);
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, alineacion | Qt::TextWordWrap, t);
}

// Uruguay's outline, simplified, in (longitude, latitude) degrees.
QPolygonF Uruguay() {
    const double c[][2] = {{-57.61, -30.18}, {-56.98, -30.11}, {-56.01, -30.80}, {-55.60, -30.84}, {-55.00, -31.27},
                           {-54.58, -31.46}, {-53.88, -31.97}, {-53.41, -32.56}, {-53.65, -33.00}, {-53.52, -33.69},
                           {-53.37, -33.74}, {-53.81, -34.40}, {-54.94, -34.95}, {-55.67, -34.78}, {-56.22, -34.90},
                           {-57.14, -34.43}, {-57.84, -34.47}, {-58.43, -33.91}, {-58.35, -33.26}, {-58.08, -32.42},
                           {-58.20, -31.82}, {-57.87, -30.92}, {-57.61, -30.18}};
    QPolygonF pol;
    for (const auto& v : c) pol << QPointF(v[0], v[1]);
    return pol;
}

QPointF Proyectar(QPointF lonlat, const QRectF& marco) {
    const double x = (lonlat.x() + 58.6) / (58.6 - 53.1) * marco.width() + marco.left();
    const double y = (-30.0 - lonlat.y()) / (35.1 - 30.0) * marco.height() + marco.top();
    return {x, y};
}

void MapaTermico(const QString& ruta) {
    QImage img = Lienzo(700, 533);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(40, 50, 430, 440);
    QPolygonF pais;
    for (const QPointF& v : Uruguay()) pais << Proyectar(v, marco);
    QPainterPath contorno;
    contorno.addPolygon(pais);
    // Zones: A north of about 32° S, C on the south-east coast, B between.
    struct Zona {
        QColor color;
        QPolygonF area;
    };
    auto banda = [&](std::initializer_list<QPointF> pts) {
        QPolygonF q;
        for (const QPointF& v : pts) q << Proyectar(v, marco);
        return q;
    };
    const Zona zonas[] = {
        {QColor(244, 177, 131), banda({{-59, -29.9}, {-53, -29.9}, {-53, -31.9}, {-59, -32.3}})},
        {QColor(255, 230, 153), banda({{-59, -32.3}, {-53, -31.9}, {-53, -33.6}, {-55.4, -34.2}, {-56.6, -34.2},
                                      {-57.5, -34.6}, {-59, -34.6}})},
        {QColor(155, 194, 230), banda({{-53, -33.6}, {-55.4, -34.2}, {-56.6, -34.2}, {-57.5, -34.6}, {-57.5, -35.2},
                                      {-53, -35.2}})}};
    for (const auto& z : zonas) {
        QPainterPath a;
        a.addPolygon(z.area);
        p.fillPath(contorno.intersected(a), z.color);
    }
    p.setPen(QPen(kGris, 2));
    p.drawPolygon(pais);
    Texto(p, QRectF(0, 8, 700, 34), "Zonificación climática del Uruguay", 24, true, Qt::AlignCenter, kAzul);
    const char* leyenda[] = {"Zona A: cálida (norte)", "Zona B: templada (litoral oeste y centro)",
                             "Zona C: fría y húmeda (costa sureste)"};
    for (int i = 0; i < 3; ++i) {
        p.fillRect(QRectF(490, 170 + 50 * i, 28, 28), zonas[i].color);
        p.setPen(kGris);
        p.drawRect(QRectF(490, 170 + 50 * i, 28, 28));
        Texto(p, QRectF(526, 166 + 50 * i, 170, 40), leyenda[i], 14, false, Qt::AlignLeft | Qt::AlignVCenter);
    }
    const QPointF etiquetas[] = {{-56.6, -31.0}, {-56.3, -33.0}, {-54.6, -34.4}};
    for (int i = 0; i < 3; ++i)
        Texto(p, QRectF(Proyectar(etiquetas[i], marco) - QPointF(30, 20), QSizeF(60, 40)), QString(QChar('A' + i)), 34,
              true, Qt::AlignCenter, kAzul);
    Texto(p, QRectF(480, 360, 210, 140),
          "Esquema orientativo. La zona de cada localidad figura en la lista de localidades del programa.", 12, false,
          Qt::AlignLeft | Qt::AlignTop);
    p.end();
    Guardar(img, ruta, "JPG");
}

void RosaDeLosVientos(const QString& ruta) {
    QImage img = Lienzo(499, 403);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The rose and its labels between the title (to y = 34) and the caption
    // (from y = 372): "Norte" starts at y = 43 and "Sur" ends at y = 365.
    const QPointF c(249, 204);
    const char* nombres[] = {"Norte", "Noreste", "Este", "Sureste", "Sur", "Suroeste", "Oeste", "Noroeste"};
    for (int i = 0; i < 8; ++i) {
        const double a = qDegreesToRadians(45.0 * i);
        const double largo = i % 2 == 0 ? 125 : 85;
        const QPointF punta(c.x() + largo * std::sin(a), c.y() - largo * std::cos(a));
        const QPointF izq(c.x() + 14 * std::sin(a - M_PI / 2), c.y() - 14 * std::cos(a - M_PI / 2));
        const QPointF der(c.x() + 14 * std::sin(a + M_PI / 2), c.y() - 14 * std::cos(a + M_PI / 2));
        p.setPen(QPen(kAzul, 1));
        p.setBrush(i % 2 == 0 ? kAzul : QColor(160, 190, 220));
        p.drawPolygon(QPolygonF({punta, izq, c, der}));
        const QPointF t(c.x() + (largo + 32) * std::sin(a), c.y() - (largo + 24) * std::cos(a));
        Texto(p, QRectF(t - QPointF(50, 12), QSizeF(100, 24)), nombres[i], 15, i % 2 == 0);
    }
    Texto(p, QRectF(0, 4, 499, 30), "Orientación de las fachadas", 20, true, Qt::AlignCenter, kAzul);
    Texto(p, QRectF(10, 372, 480, 28), "La orientación de una fachada es la dirección hacia la que mira.", 12);
    p.end();
    Guardar(img, ruta, "JPG");
}

void Placa(const QString& ruta, int w, int h, const QString& titulo, const QString& subtitulo, QColor fondo,
           const char* formato) {
    QImage img = Lienzo(w, h, fondo);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kAzul, 3));
    p.drawRect(QRectF(6, 6, w - 12, h - 12));
    Texto(p, QRectF(10, 10, w - 20, h * 0.55), titulo, std::max(14, h / 8), true, Qt::AlignCenter, kAzul);
    Texto(p, QRectF(10, h * 0.55, w - 20, h * 0.4), subtitulo, std::max(10, h / 18));
    p.end();
    Guardar(img, ruta, formato);
}

void Icono(const QString& ruta, int i) {
    QImage img(50, 50, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kAzul, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (i) {
        case 0:  // new: a sheet with a folded corner and a plus
            p.drawPolygon(QPolygonF({{12, 5}, {32, 5}, {40, 13}, {40, 45}, {12, 45}}));
            p.drawLine(20, 27, 32, 27);
            p.drawLine(26, 21, 26, 33);
            break;
        case 1:  // open: a folder
            p.drawPolygon(QPolygonF({{5, 12}, {18, 12}, {22, 17}, {45, 17}, {45, 42}, {5, 42}}));
            break;
        case 2:  // save: a diskette
            p.drawRect(8, 8, 34, 34);
            p.drawRect(15, 8, 20, 11);
            p.drawRect(14, 28, 22, 14);
            break;
        case 3:  // geometry: a house
            p.drawPolygon(QPolygonF({{6, 24}, {25, 7}, {44, 24}}));
            p.drawRect(11, 24, 28, 20);
            p.drawRect(21, 32, 8, 12);
            break;
        case 4:  // calculation: a thermometer
            p.drawRoundedRect(21, 5, 8, 30, 4, 4);
            p.drawEllipse(QPointF(25, 39), 7, 7);
            p.drawLine(33, 12, 40, 12);
            p.drawLine(33, 20, 40, 20);
            p.drawLine(33, 28, 40, 28);
            break;
        case 5:  // results: bars
            p.drawLine(6, 44, 44, 44);
            p.drawRect(10, 26, 7, 18);
            p.drawRect(22, 14, 7, 30);
            p.drawRect(34, 32, 7, 12);
            break;
        case 6:  // help: a question mark
            p.drawEllipse(QPointF(25, 25), 19, 19);
            Texto(p, QRectF(0, 0, 50, 50), "?", 28, true, Qt::AlignCenter, kAzul);
            break;
        case 7:  // about: an i
            p.drawEllipse(QPointF(25, 25), 19, 19);
            Texto(p, QRectF(0, 0, 50, 50), "i", 28, true, Qt::AlignCenter, kAzul);
            break;
        default:  // exit: a door and an arrow
            p.drawRect(8, 6, 20, 38);
            p.drawLine(22, 25, 44, 25);
            p.drawLine(36, 18, 44, 25);
            p.drawLine(36, 32, 44, 25);
            break;
    }
    p.end();
    Guardar(img, ruta, "PNG");
}

// A dimension line from a to b with a tick at each end, and its letter
// beside its middle, shifted by `texto`.
void Cota(QPainter& p, QPointF a, QPointF b, const QString& letra, QPointF texto) {
    p.setPen(QPen(kAzul, 1.5));
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double largo = std::hypot(d.x(), d.y());
    const QPointF n = largo > 0 ? QPointF(-d.y() / largo, d.x() / largo) * 5 : QPointF();
    p.drawLine(a - n, a + n);
    p.drawLine(b - n, b + n);
    const QPointF m = (a + b) / 2 + texto;
    Texto(p, QRectF(m - QPointF(20, 9), QSizeF(40, 18)), letra, 14, true, Qt::AlignCenter, kAzul);
}

// Drawings of the shades form, as the decks write each value: in section,
// the window set back R from the wall's outer face (SETBACK) and the
// overhang D deep out from that face (OVERHANG-D) at L above the window's
// head (OVERHANG-B); from the front, the overhang running 4 m past each side
// of the window (OVERHANG-A 4, OVERHANG-W the window's width and 8 m); and
// the obstacles in front of a window.
void Sombra(const QString& ruta, int tipo) {
    QImage img = tipo == 2 ? Lienzo(220, 160) : Lienzo(260, 200);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor muro(200, 200, 200), vidrio(120, 170, 220), losa(110, 110, 110);
    if (tipo == 0) {  // section: outside on the left, the wall on the right
        const double cara = 150, espesor = 34, dintel = 74, alfeizar = 126, retranqueo = 16;
        const double losaArriba = 40, losaAbajo = 48, vuelo = 84;
        p.fillRect(QRectF(cara, 6, espesor, dintel - 6), muro);
        p.fillRect(QRectF(cara, alfeizar, espesor, 150 - alfeizar), muro);
        p.fillRect(QRectF(cara + retranqueo, dintel, espesor - retranqueo, alfeizar - dintel), QColor(235, 242, 250));
        p.fillRect(QRectF(cara + retranqueo, dintel, 4, alfeizar - dintel), vidrio);
        p.fillRect(QRectF(cara - vuelo, losaArriba, vuelo, losaAbajo - losaArriba), losa);
        Texto(p, QRectF(6, 132, 80, 16), "exterior", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
        Texto(p, QRectF(190, 132, 66, 16), "interior", 11, false, Qt::AlignLeft | Qt::AlignVCenter);
        Cota(p, QPointF(cara - vuelo, losaArriba - 10), QPointF(cara, losaArriba - 10), "D", QPointF(0, -10));
        Cota(p, QPointF(cara - 10, losaAbajo), QPointF(cara - 10, dintel), "L", QPointF(-12, 0));
        const double medio = (dintel + alfeizar) / 2;
        Cota(p, QPointF(cara, medio), QPointF(cara + retranqueo, medio), "R", QPointF(-20, 0));
        Texto(p, QRectF(0, 154, 260, 44), "Corte: D vuelo del voladizo desde el muro, L su altura sobre la ventana, "
              "R retranqueo de la ventana", 11);
    } else if (tipo == 1) {  // front: the window with the overhang above
        const double izq = 105, der = 155, dintel = 66, alfeizar = 126;
        p.fillRect(QRectF(10, 30, 240, 120), QColor(225, 225, 225));
        p.fillRect(QRectF(izq, dintel, der - izq, alfeizar - dintel), vidrio);
        p.setPen(QPen(kGris, 1.5));
        p.drawRect(QRectF(izq, dintel, der - izq, alfeizar - dintel));
        p.fillRect(QRectF(15, 40, 230, 8), losa);
        Cota(p, QPointF(15, 26), QPointF(izq, 26), "4 m", QPointF(0, -10));
        Cota(p, QPointF(der, 26), QPointF(245, 26), "4 m", QPointF(0, -10));
        Cota(p, QPointF(der + 12, 48), QPointF(der + 12, dintel), "L", QPointF(12, 0));
        Texto(p, QRectF(0, 154, 260, 44), "Alzado: el voladizo pasa 4 m a cada lado de la ventana", 11);
    } else {  // obstacles: four bars of height H at distance L
        p.setPen(QPen(kGris, 2));
        p.drawLine(10, 120, 210, 120);
        p.fillRect(QRectF(12, 60, 10, 60), QColor(180, 210, 240));
        const double alturas[] = {40, 70, 55, 30};
        for (int i = 0; i < 4; ++i) {
            const double x = 60 + 38 * i;
            p.fillRect(QRectF(x, 120 - alturas[i], 14, alturas[i]), QColor(160, 160, 160));
            Texto(p, QRectF(x - 8, 120 - alturas[i] - 18, 30, 16), QString("H%1").arg(i + 1), 11, true,
                  Qt::AlignCenter, kAzul);
            Texto(p, QRectF(x - 8, 122, 30, 16), QString("L%1").arg(i + 1), 11, true, Qt::AlignCenter, kAzul);
        }
        Texto(p, QRectF(0, 140, 220, 18), "Obstáculos: altura H a la distancia L", 11);
    }
    p.end();
    Guardar(img, ruta, "PNG");
}

void Pdf(const QString& ruta, const QString& titulo, const QStringList& parrafos) {
    QPdfWriter pdf(ruta);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(72);
    pdf.setTitle(titulo);
    pdf.setCreator("Halvora - Planvik");
    QPainter p(&pdf);
    Texto(p, QRectF(60, 60, 475, 40), titulo, 22, true, Qt::AlignLeft, kAzul);
    double y = 120;
    for (const QString& t : parrafos) {
        Texto(p, QRectF(60, y, 475, 90), t, 12, false, Qt::AlignLeft | Qt::AlignTop);
        y += 80;
    }
    Texto(p, QRectF(60, 760, 475, 20), "Halvora - Planvik. Documento de ayuda provisional.", 9, false, Qt::AlignLeft);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: generar_imagenes <carpeta Libreria>\n");
        return 2;
    }
    const QDir lib(QString::fromLocal8Bit(argv[1]));
    lib.mkpath("Imagenes");
    lib.mkpath("Ayuda");
    Placa(lib.filePath("ImagenEnBlanco.JPG"), 400, 300, "Sin imagen", "Seleccione una imagen JPG", Qt::white, "JPG");
    MapaTermico(lib.filePath("Imagenes/mapaTermico_700x533.jpg"));
    RosaDeLosVientos(lib.filePath("Imagenes/rosadelosvientos_700x533.jpg"));
    Placa(lib.filePath("Imagenes/logo.png"), 226, 105, "Halvora", "Planvik", Qt::white, "PNG");
    Placa(lib.filePath("Imagenes/splash.png"), 635, 395, "Halvora · Planvik",
          "Evaluación del desempeño energético de viviendas", QColor(240, 245, 250), "PNG");
    Placa(lib.filePath("Imagenes/acercade.png"), 601, 401, "", "", QColor(248, 250, 252), "PNG");
    for (int i = 0; i < 9; ++i) Icono(lib.filePath(QString("Imagenes/boton%1.png").arg(i)), i);
    Sombra(lib.filePath("Imagenes/sombraRetranqueo.png"), 0);
    Sombra(lib.filePath("Imagenes/sombraVoladizo.png"), 1);
    Sombra(lib.filePath("Imagenes/sombraObstaculos.png"), 2);
    Pdf(lib.filePath("Ayuda/AyudaManual.pdf"), "Manual de Planvik",
        {"Este manual explicará cómo registrar un caso: los datos generales (departamento, localidad catastral, "
         "zona climática, edificio y técnico), la vivienda con sus fachadas, cubierta y suelo, y sus sombras.",
         "También explicará el cálculo de las demandas de calefacción y refrigeración del edificio proyectado y del "
         "edificio de referencia, los gráficos de resultados y el informe PDF con el veredicto.",
         "Versión provisional: el contenido completo se publicará con la versión definitiva del programa."});
    Pdf(lib.filePath("Ayuda/AyudaVidrios.pdf"), "Ayuda: vidrios y ventanas",
        {"Esta ayuda explicará cómo obtener la transmitancia U de la ventana (vidrio y marco) y su factor solar g.",
         "Valores orientativos: vidrio simple U = 5.7 W/m²K y g = 0.85; doble vidriado U = 2.8 a 3.3 W/m²K y "
         "g = 0.70 a 0.75.",
         "Versión provisional."});
    Pdf(lib.filePath("Ayuda/AyudaSombrasMoviles.pdf"), "Ayuda: sombras móviles",
        {"Esta ayuda explicará el factor solar de la ventana con su protección móvil (persiana, cortina, toldo) "
         "cerrada, que se introduce en la fila del factor solar modificado.",
         "Sin protección móvil el factor es el del vidrio.", "Versión provisional."});
    return 0;
}
