// Closed contours and planar polygon surfaces.
//
// Every surface of the engine (faces of walls, roofs, floors and windows,
// shades, virtual surfaces) is a planar polygon seen through the abstract
// interface Superficie; PoliArea is its implementation: an outer contour and
// optional holes, with its own local frame (origin, x axis along the first
// edge, normal, y axis = normal x x axis) and bounding box in that frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Geometria.h"

class PropRad;

// Closed contour: the closing edge from the last vertex back to the first is
// implied. Owns its vertices.
class PLinea {
public:
    explicit PLinea(int32_t n);
    ~PLinea();
    PLinea(const PLinea&) = delete;
    PLinea& operator=(const PLinea&) = delete;

    // Inside or on the contour, for a point in (or near) its plane with the
    // given normal (winding angle summed about the normal).
    bool Contiene(const Point3& p, const Vector3& normal) const;
    // Signed area about the given normal (positive counter-clockwise seen from
    // the normal's tip).
    double Area(const Vector3& normal) const;
    // Length of all edges, the closing one included.
    double Perimetro() const;

    static bool PuntosIguales(const Point3& a, const Point3& b) { return ::PuntosIguales(a, b); }

    int32_t numero = 0;
    std::vector<Point3*> vertices;  // numero slots, null until filled
};

// Abstract planar surface. The radiative properties and the surface point at
// each other; the code that creates the pair deletes them.
class Superficie {
public:
    Superficie() = default;
    virtual ~Superficie() = default;
    Superficie(const Superficie&) = delete;
    Superficie& operator=(const Superficie&) = delete;

    virtual bool Contiene(const Point3& p) const;                                  // 0
    virtual bool Interseca(const Rayo& rayo, Point3& impacto, double& t) const;  // 1
    virtual bool Inicializar();                                                    // 2
    virtual void AGlobal(Space3& resultado, const Vector3& local) const;           // 3
    virtual void Normal(Vector3& resultado) const;                                 // 4
    virtual Point3* NuevoAGlobal(const Vector3& local) const;                      // 5
    virtual Vector3* NuevaNormal() const;                                          // 6
    virtual Point3* NuevoPuntoMuestra(int32_t fila, int32_t filas, int32_t columna, int32_t columnas) const;  // 7
    virtual void DivisionMuestra(double n, int32_t& columnas, int32_t& filas) const;                         // 8
    virtual bool PuntoMuestra(Point3& resultado, int32_t fila, int32_t filas, int32_t columna,
                              int32_t columnas) const;                                                       // 9
    virtual double Area() const = 0;                                                                         // 10
    virtual void Centro(Point3& resultado) const;                                                            // 11
    virtual PLinea* Contorno(int32_t i) const;                                                               // 12

    PropRad* propRad = nullptr;  // not owned
};

class PoliArea : public Superficie {
public:
    // Contour slots are null until the creator fills them; the frame is
    // undefined until Inicializar.
    explicit PoliArea(int32_t numeroContornos);
    ~PoliArea() override;

    bool Contiene(const Point3& p) const override;
    bool Interseca(const Rayo& rayo, Point3& impacto, double& t) const override;
    // Builds frame and bounding box and checks the polygon; bad polygons are
    // fatal. Called again after the outer contour is replaced.
    bool Inicializar() override;
    void AGlobal(Space3& resultado, const Vector3& local) const override;
    void Normal(Vector3& resultado) const override;
    Point3* NuevoAGlobal(const Vector3& local) const override;
    Vector3* NuevaNormal() const override;
    Point3* NuevoPuntoMuestra(int32_t fila, int32_t filas, int32_t columna, int32_t columnas) const override;
    void DivisionMuestra(double n, int32_t& columnas, int32_t& filas) const override;
    bool PuntoMuestra(Point3& resultado, int32_t fila, int32_t filas, int32_t columna,
                      int32_t columnas) const override;
    double Area() const override;
    void Centro(Point3& resultado) const override;
    PLinea* Contorno(int32_t i) const override;
    virtual double Perimetro() const;  // 13

    // Steps of Inicializar.
    double AreaLocal() const;
    void ComprobarPlanitud() const;
    void Validar() const;
    void CajaLocal();

    static bool PuntosDistintos(const Point3& a, const Point3& b) { return !::PuntosIguales(a, b); }

    // What makes an outline unfit to be a polygon, in words ("sus lados se
    // cruzan"), or "" when it is fit: fewer than three vertices, a repeated
    // vertex, vertices all on one line, vertices off one plane (beyond the
    // geometric tolerance), or two sides that cross or touch.
    static std::string Defecto(const std::vector<Point3>& vertices);

    Point3* origen = nullptr;   // first vertex of the outer contour
    Vector3* normal = nullptr;  // unit normal
    Vector3* ejeX = nullptr;    // along the first edge
    Vector3* ejeY = nullptr;    // normal x ejeX
    // Bounding box of the outer contour in the local frame (m from the origin).
    float xmin = 0.0f, ymin = 0.0f, xmax = 0.0f, ymax = 0.0f;
    int32_t numeroContornos = 0;
    std::vector<PLinea*> contornos;  // 0 outer boundary, 1.. holes; owned

private:
    // Local (x, y) in the bounding box to a point of the plane.
    Point3 PuntoLocal(double x, double y) const;
};
