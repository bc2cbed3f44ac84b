#include "PoliArea.h"

#include <algorithm>
#include <cmath>

#include "Global1.h"
#include "Texto.h"

namespace {

// Messages of the polygon checks (Windows-1252 text).
const char* const kNodoNoEspecificado = "Error en los pol\xEDgonos: Existe un nodo no especificado";
const char* const kMasDeDosNodos = "Error en los pol\xEDgonos: Deben tener m\xE1s de dos nodos";
const char* const kNodosRepetidos = "Error en los pol\xEDgonos: No se pueden repetir nodos";
const char* const kFueraDelPlano = "Error en los pol\xEDgonos: sus v\xE9rtices no est\xE1n en un plano";

// Half the norm of c, signed by the side of c about n.
// A contour of fewer than three vertices, named by its place among the
// polygon's contours (the outer one is 1) and its count.
void ComprobarTresNodos(const PLinea& c, size_t indice) {
    if (c.numero > 2) return;
    Global1::Comprobar(false, std::string(kMasDeDosNodos) + " (el contorno " + std::to_string(indice + 1) +
                                  " tiene " + texto::Cuenta(c.numero, "nodo", "nodos") + ")");
}

double TerminoArea(const Vector3& c, const Vector3& n) {
    double m = 0.5 * Norma(c);
    return ProductoEscalar(c, n) >= 0.0f ? m : -m;
}

}  // namespace

// ---------------------------------------------------------------- PLinea

PLinea::PLinea(int32_t n) : numero(n < 0 ? 0 : n), vertices(static_cast<size_t>(n < 0 ? 0 : n), nullptr) {}

PLinea::~PLinea() {
    for (Point3* p : vertices) delete p;
}

bool PLinea::Contiene(const Point3& p, const Vector3& n) const {
    for (int32_t i = 0; i < numero; ++i) {
        Global1::Error(vertices[i] != nullptr);
        if (PuntosIguales(*vertices[i], p)) return true;
    }
    double suma = 0.0;
    for (int32_t i = 0; i < numero; ++i) {
        int32_t j = (i + 1 < numero) ? i + 1 : 0;
        Vector3 a = Diferencia(*vertices[i], p);
        Vector3 b = Diferencia(*vertices[j], p);
        Normalizar(a);
        Normalizar(b);
        Vector3 c = ProductoVectorial(a, b);
        double coseno = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
        // Opposite directions to the two ends: p lies on this edge.
        if (Norma(c) < 1e-10 && coseno < 0.0) return true;
        float s = ProductoEscalar(c, n);
        double signo = s > 0.0f ? 1.0 : (s < 0.0f ? -1.0 : 0.0);
        coseno = std::clamp(coseno, -1.0, 1.0);
        suma += signo * std::acos(coseno);
    }
    // A point inside turns through +-2 pi, one outside through 0.
    return !(suma > -0.1 && suma < 0.1);
}

double PLinea::Area(const Vector3& n) const {
    Global1::Error(numero >= 3);
    for (const Point3* v : vertices) Global1::Error(v != nullptr);
    double area = 0.0;
    for (int32_t i = 1; i <= numero - 2; ++i) {
        Vector3 c = ProductoVectorial(Diferencia(*vertices[i], *vertices[0]), Diferencia(*vertices[i + 1], *vertices[0]));
        area += TerminoArea(c, n);
    }
    return area;
}

double PLinea::Perimetro() const {
    Global1::Error(numero >= 3);
    for (const Point3* v : vertices) Global1::Error(v != nullptr);
    double p = 0.0;
    for (int32_t i = 0; i < numero; ++i) p += Norma(Diferencia(*vertices[(i + 1) % numero], *vertices[i]));
    return p;
}

// ---------------------------------------------------------------- Superficie defaults

bool Superficie::Contiene(const Point3&) const { return false; }
bool Superficie::Interseca(const Rayo&, Point3&, double&) const { return false; }
bool Superficie::Inicializar() { return false; }
void Superficie::AGlobal(Space3&, const Vector3&) const {}
void Superficie::Normal(Vector3&) const {}
Point3* Superficie::NuevoAGlobal(const Vector3&) const { return nullptr; }
Vector3* Superficie::NuevaNormal() const { return nullptr; }
Point3* Superficie::NuevoPuntoMuestra(int32_t, int32_t, int32_t, int32_t) const { return nullptr; }
void Superficie::DivisionMuestra(double, int32_t&, int32_t&) const {}
bool Superficie::PuntoMuestra(Point3&, int32_t, int32_t, int32_t, int32_t) const { return false; }
void Superficie::Centro(Point3&) const {}
PLinea* Superficie::Contorno(int32_t) const { return nullptr; }

// ---------------------------------------------------------------- PoliArea

PoliArea::PoliArea(int32_t n)
    : origen(new Point3()),
      normal(new Vector3()),
      ejeX(new Vector3()),
      ejeY(new Vector3()),
      numeroContornos(n < 0 ? 0 : n),
      contornos(static_cast<size_t>(n < 0 ? 0 : n), nullptr) {}

PoliArea::~PoliArea() {
    delete origen;
    delete normal;
    delete ejeX;
    delete ejeY;
    for (PLinea* c : contornos) delete c;
}

std::string PoliArea::Defecto(const std::vector<Point3>& v) {
    const size_t n = v.size();
    if (n < 3)
        return "Deben tener m\xE1s de dos nodos (este tiene " +
               texto::Cuenta(static_cast<long long>(n), "nodo", "nodos") + ")";
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (PuntosIguales(v[i], v[j]))
                return "No se pueden repetir nodos (los v\xE9rtices " + std::to_string(i + 1) + " y " +
                       std::to_string(j + 1) + " coinciden)";
    // The plane: the normal of the widest pair of vertices seen from the
    // first one. When every pair is aligned with it, the outline is a line.
    double nx = 0.0, ny = 0.0, nz = 0.0, mayor = 0.0;
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
    for (size_t i = 0; i < n; ++i) {
        xmin = std::min(xmin, static_cast<double>(v[i].x));
        xmax = std::max(xmax, static_cast<double>(v[i].x));
        ymin = std::min(ymin, static_cast<double>(v[i].y));
        ymax = std::max(ymax, static_cast<double>(v[i].y));
        zmin = std::min(zmin, static_cast<double>(v[i].z));
        zmax = std::max(zmax, static_cast<double>(v[i].z));
        for (size_t j = i + 1; j < n; ++j) {
            const double ax = static_cast<double>(v[i].x) - v[0].x, ay = static_cast<double>(v[i].y) - v[0].y,
                         az = static_cast<double>(v[i].z) - v[0].z;
            const double bx = static_cast<double>(v[j].x) - v[0].x, by = static_cast<double>(v[j].y) - v[0].y,
                         bz = static_cast<double>(v[j].z) - v[0].z;
            const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
            const double m = cx * cx + cy * cy + cz * cz;
            if (m > mayor) {
                mayor = m;
                nx = cx;
                ny = cy;
                nz = cz;
            }
        }
    }
    const double diagonal2 = (xmax - xmin) * (xmax - xmin) + (ymax - ymin) * (ymax - ymin) + (zmax - zmin) * (zmax - zmin);
    const char* const kSinSuperficie = "sus v\xE9rtices est\xE1n alineados y no encierran ninguna superficie";
    if (!(std::sqrt(mayor) > 1e-6 * std::max(1.0, diagonal2))) return kSinSuperficie;
    const double norma = std::sqrt(mayor);
    nx /= norma;
    ny /= norma;
    nz /= norma;
    for (const Point3& p : v)
        if (std::fabs((p.x - v[0].x) * nx + (p.y - v[0].y) * ny + (p.z - v[0].z) * nz) > kToleranciaGeometrica)
            return "sus v\xE9rtices no est\xE1n en un plano";
    // In the plane of the two coordinates the normal leans on least, two
    // sides that are not neighbours must not cross: a bow-tie outline has
    // no area that the engine can take.
    const int eje = std::fabs(nx) >= std::fabs(ny) && std::fabs(nx) >= std::fabs(nz) ? 0
                    : std::fabs(ny) >= std::fabs(nz)                                    ? 1
                                                                                         : 2;
    auto s = [&](size_t i) { return eje == 0 ? static_cast<double>(v[i % n].y) : static_cast<double>(v[i % n].x); };
    auto t = [&](size_t i) { return eje == 2 ? static_cast<double>(v[i % n].y) : static_cast<double>(v[i % n].z); };
    auto giro = [&](size_t a, size_t b, size_t c) {
        return (s(b) - s(a)) * (t(c) - t(a)) - (t(b) - t(a)) * (s(c) - s(a));
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing side
            const double d1 = giro(j, j + 1, i), d2 = giro(j, j + 1, i + 1);
            const double d3 = giro(i, i + 1, j), d4 = giro(i, i + 1, j + 1);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                return "sus lados se cruzan (los v\xE9rtices no siguen el contorno en orden)";
        }
    // An outline that runs back over itself encloses nothing either.
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) area += s(i) * t(i + 1) - s(i + 1) * t(i);
    if (!(std::fabs(0.5 * area) > 1e-6 * std::max(1.0, diagonal2))) return kSinSuperficie;
    return std::string();
}

bool PoliArea::Inicializar() {
    PLinea* exterior = numeroContornos > 0 ? contornos[0] : nullptr;
    Global1::Error(exterior != nullptr);
    Global1::Error(exterior->numero > 2);
    const std::vector<Point3*>& v = exterior->vertices;
    Global1::Error(v[0] != nullptr && v[1] != nullptr);
    const int32_t n = exterior->numero;
    {
        std::vector<Point3> puntos;
        puntos.reserve(v.size());
        for (const Point3* p : v) {
            Global1::Comprobar(p != nullptr, kNodoNoEspecificado);
            puntos.push_back(*p);
        }
        const std::string defecto = Defecto(puntos);
        if (!defecto.empty()) Global1::Comprobar(false, std::string("Error en los pol\xEDgonos: ") + defecto);
    }

    *origen = *v[0];
    *ejeX = Diferencia(*v[1], *v[0]);
    Normalizar(*ejeX);

    // Normal from the first edge and the last vertex; when they are (nearly)
    // aligned, earlier vertices are tried, back to vertex 3 at most.
    int32_t k = n - 1;
    Global1::Error(v[k] != nullptr);
    *normal = ProductoVectorial(*ejeX, Diferencia(*v[k], *v[0]));
    while (Norma(*normal) < kToleranciaGeometrica && k - 1 >= 3) {
        --k;
        Global1::Error(v[k] != nullptr);
        *normal = ProductoVectorial(*ejeX, Diferencia(*v[k], *v[0]));
    }
    Normalizar(*normal);

    // The outer contour runs counter-clockwise about the normal.
    if (AreaLocal() < 0.0) *normal = Escalar(*normal, -1.0f);
    *ejeY = ProductoVectorial(*normal, *ejeX);

    ComprobarPlanitud();
    Validar();
    CajaLocal();
    return true;
}

double PoliArea::AreaLocal() const {
    const PLinea* c = contornos[0];
    double area = 0.0;
    for (int32_t i = 0; i <= c->numero - 2; ++i) {
        Global1::Error(c->vertices[i] != nullptr && c->vertices[i + 1] != nullptr);
        Vector3 p = ProductoVectorial(Diferencia(*c->vertices[i], *origen), Diferencia(*c->vertices[i + 1], *origen));
        area += TerminoArea(p, *normal);
    }
    return area;
}

void PoliArea::ComprobarPlanitud() const {
    for (size_t ci = 0; ci < contornos.size(); ++ci) {
        const PLinea* c = contornos[ci];
        Global1::Comprobar(c != nullptr, kNodoNoEspecificado);
        ComprobarTresNodos(*c, ci);
        for (const Point3* v : c->vertices) {
            Global1::Comprobar(v != nullptr, kNodoNoEspecificado);
            float d = ProductoEscalar(*normal, Diferencia(*v, *origen));
            Global1::Comprobar(std::fabs(d) < kToleranciaGeometrica, kFueraDelPlano);
        }
    }
}

void PoliArea::Validar() const {
    for (size_t ci = 0; ci < contornos.size(); ++ci) {
        const PLinea* c = contornos[ci];
        Global1::Comprobar(c != nullptr, kNodoNoEspecificado);
        ComprobarTresNodos(*c, ci);
        for (int32_t i = 0; i < c->numero; ++i) {
            const Point3* a = c->vertices[i];
            Global1::Comprobar(a != nullptr, kNodoNoEspecificado);
            for (int32_t j = i + 1; j < c->numero; ++j) {
                Global1::Comprobar(c->vertices[j] != nullptr, kNodoNoEspecificado);
                if (!PuntosDistintos(*a, *c->vertices[j]))
                    Global1::Comprobar(false, std::string(kNodosRepetidos) + " (los v\xE9rtices " +
                                                  std::to_string(i + 1) + " y " + std::to_string(j + 1) +
                                                  " del contorno " + std::to_string(ci + 1) + " coinciden)");
            }
            for (size_t cj = ci + 1; cj < contornos.size(); ++cj) {
                const PLinea* d = contornos[cj];
                Global1::Comprobar(d != nullptr, kNodoNoEspecificado);
                ComprobarTresNodos(*d, cj);
                for (size_t k = 0; k < d->vertices.size(); ++k) {
                    const Point3* b = d->vertices[k];
                    Global1::Comprobar(b != nullptr, kNodoNoEspecificado);
                    if (!PuntosDistintos(*a, *b))
                        Global1::Comprobar(false, std::string(kNodosRepetidos) + " (el v\xE9rtice " +
                                                      std::to_string(i + 1) + " del contorno " + std::to_string(ci + 1) +
                                                      " y el " + std::to_string(k + 1) + " del contorno " +
                                                      std::to_string(cj + 1) + " coinciden)");
                }
            }
        }
    }
}

void PoliArea::CajaLocal() {
    xmin = ymin = xmax = ymax = 0.0f;
    const PLinea* c = contornos[0];
    Global1::Error(c != nullptr && c->numero > 2 && c->vertices[0] != nullptr);
    for (const Point3* v : c->vertices) {
        Global1::Error(v != nullptr);
        Vector3 d = Diferencia(*v, *c->vertices[0]);
        float x = ProductoEscalar(d, *ejeX);
        float y = ProductoEscalar(d, *ejeY);
        xmin = std::min(xmin, x);
        ymin = std::min(ymin, y);
        xmax = std::max(xmax, x);
        ymax = std::max(ymax, y);
    }
}

bool PoliArea::Contiene(const Point3& p) const {
    if (numeroContornos < 1 || contornos[0] == nullptr) return false;
    if (!contornos[0]->Contiene(p, *normal)) return false;
    // A point on a hole's edge belongs to the hole, not to the surface.
    for (int32_t i = 1; i < numeroContornos; ++i)
        if (contornos[i] != nullptr && contornos[i]->Contiene(p, *normal)) return false;
    return true;
}

bool PoliArea::Interseca(const Rayo& rayo, Point3& impacto, double& t) const {
    const Point3& o = *rayo.origen;
    const Vector3& d = *rayo.direccion;
    float h = ProductoEscalar(Diferencia(o, *origen), *normal);
    if (h < 1e-10f) return false;  // starts behind or on the plane
    double nd = Norma(d);
    Global1::Error(nd > 1.0 - kToleranciaGeometrica && nd < 1.0 + kToleranciaGeometrica);
    double c = static_cast<double>(normal->x) * d.x + static_cast<double>(normal->y) * d.y +
               static_cast<double>(normal->z) * d.z;
    if (c > -1e-10) return false;  // does not run against the front
    t = std::fabs(c) > 1e-10 ? -h / c : 0.0;
    if (t < 1e-10) return false;
    impacto = Point3(SumaPuntos(o, Escalar(d, static_cast<float>(t))));
    return Contiene(impacto);
}

void PoliArea::AGlobal(Space3& r, const Vector3& l) const {
    r.x = static_cast<float>(static_cast<double>(l.x) * ejeX->x + static_cast<double>(l.y) * ejeY->x +
                             static_cast<double>(l.z) * normal->x);
    r.y = static_cast<float>(static_cast<double>(l.x) * ejeX->y + static_cast<double>(l.y) * ejeY->y +
                             static_cast<double>(l.z) * normal->y);
    r.z = static_cast<float>(static_cast<double>(l.x) * ejeX->z + static_cast<double>(l.y) * ejeY->z +
                             static_cast<double>(l.z) * normal->z);
}

Point3* PoliArea::NuevoAGlobal(const Vector3& l) const {
    Point3* p = new Point3();
    AGlobal(*p, l);
    return p;
}

void PoliArea::Normal(Vector3& r) const { r = *normal; }

Vector3* PoliArea::NuevaNormal() const { return new Vector3(*normal); }

void PoliArea::DivisionMuestra(double n, int32_t& columnas, int32_t& filas) const {
    double w = static_cast<double>(xmax) - xmin;
    double h = static_cast<double>(ymax) - ymin;
    const int32_t total = std::max<int32_t>(1, static_cast<int32_t>(n));
    if (!(w > 0.0 && h > 0.0)) {
        // A degenerate box has one extent only: all the points go along it.
        if (w >= h) {
            columnas = total;
            filas = 1;
        } else {
            columnas = 1;
            filas = total;
        }
        return;
    }
    double s = std::sqrt(n / (w * h));
    columnas = static_cast<int32_t>(s * w + 0.5);
    if (columnas < 1) {
        columnas = 1;
        filas = static_cast<int32_t>(n);
        return;
    }
    filas = static_cast<int32_t>(s * h + 0.5);
    if (filas < 1) {
        filas = 1;
        columnas = static_cast<int32_t>(n);
    }
}

Point3 PoliArea::PuntoLocal(double x, double y) const {
    return Point3(SumaPuntos(*origen, SumaPuntos(Escalar(*ejeX, static_cast<float>(x)),
                                                 Escalar(*ejeY, static_cast<float>(y)))));
}

Point3* PoliArea::NuevoPuntoMuestra(int32_t j, int32_t filas, int32_t i, int32_t columnas) const {
    double w = static_cast<double>(xmax) - xmin;
    double h = static_cast<double>(ymax) - ymin;
    double x = xmin + (2.0 * i + 1.0) / (2.0 * columnas) * w;
    double y = ymin + (2.0 * j + 1.0) / (2.0 * filas) * h;
    return new Point3(PuntoLocal(x, y));
}

bool PoliArea::PuntoMuestra(Point3& r, int32_t j, int32_t filas, int32_t i, int32_t columnas) const {
    double w = static_cast<double>(xmax) - xmin;
    double h = static_cast<double>(ymax) - ymin;
    double x = xmin + (2.0 * i + 1.0) / (2.0 * columnas) * w;
    double y = ymin + (2.0 * j + 1.0) / (2.0 * filas) * h;
    r = PuntoLocal(x, y);
    return Contiene(r);
}

double PoliArea::Area() const {
    Global1::Error(numeroContornos > 0 && contornos[0] != nullptr);
    double a = contornos[0]->Area(*normal);
    Global1::Error(a > 0.0);
    for (int32_t i = 1; i < numeroContornos; ++i) {
        Global1::Error(contornos[i] != nullptr);
        a -= std::fabs(contornos[i]->Area(*normal));
    }
    return a;
}

double PoliArea::Perimetro() const {
    Global1::Error(numeroContornos > 0 && contornos[0] != nullptr);
    double p = contornos[0]->Perimetro();
    Global1::Error(p > 0.0);
    for (int32_t i = 1; i < numeroContornos; ++i) {
        Global1::Error(contornos[i] != nullptr);
        p += contornos[i]->Perimetro();
    }
    return p;
}

void PoliArea::Centro(Point3& r) const {
    if (numeroContornos < 1 || contornos[0] == nullptr || contornos[0]->numero < 1) return;
    double x = 0.0, y = 0.0, z = 0.0;
    int32_t n = 0;
    for (const Point3* v : contornos[0]->vertices) {
        if (v == nullptr) continue;
        x += v->x;
        y += v->y;
        z += v->z;
        ++n;
    }
    if (n == 0) return;
    r = Point3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

PLinea* PoliArea::Contorno(int32_t i) const {
    Global1::Error(i >= 0 && i < numeroContornos);
    return contornos[static_cast<size_t>(i)];
}
