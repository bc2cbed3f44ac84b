// Radiative properties of a surface: reflectance, transmittance, the number of
// sample points on which it is traced and the angular distribution of the
// light it scatters.
//
// PropRad fixes the interface (slots 0 to 22, each with a neutral default);
// PropRadVariables holds the values and reads the scattering distributions
// from their files. A scattering-distribution file is plain text: an integer
// n, then n pairs "angle fraction": an angle in degrees and the cumulative
// fraction of the scattered light up to that angle, in increasing order.
//
// The hemisphere above a surface is cut into one patch at the zenith (patch 0)
// and k rings of m patches each (m = 3k, 4k or 5k), so 3k²+1, 4k²+1 or 5k²+1
// patches; ring r (1..k) holds patches (r-1)·m+1 .. r·m. Patch altitudes
// follow the reflection table, so that every patch carries the same share of
// the scattered light.
//
// Random draws are rand() / RAND_MAX from the process's generator, which is
// not seeded here: the window shading routine reseeds it with 2 before every
// crossing search, so a run's draws are repeatable from one run to the next.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Superficie;
class Rayo;
struct Vector3;

class PropRad {
public:
    virtual ~PropRad() = default;
    PropRad(const PropRad&) = delete;
    PropRad& operator=(const PropRad&) = delete;

    // Slots in interface order. Angles in degrees.
    virtual int32_t Cero() { return 0; }                                            // 0
    virtual void Nada() {}                                                          // 1
    virtual float ReflectanciaBase() { return 0.0f; }                               // 2
    // A new direction in global coordinates, owned by the caller (null here).
    virtual Vector3* DireccionDifusa() { return nullptr; }                          // 3
    virtual void AngulosDispersion(float& polar, float& azimut) { (void)polar; (void)azimut; }  // 4
    virtual void DireccionParcheN(int32_t hemisferio, int32_t i, int32_t& n, float& altitud, float& azimut) {  // 5
        (void)hemisferio; (void)i; (void)n; (void)altitud; (void)azimut;
    }
    virtual void DireccionParche(int32_t& n, int32_t i, int32_t k, int32_t m, int32_t otro1, float otro2,
                                 float& altitud, float& azimut) {                   // 6
        (void)n; (void)i; (void)k; (void)m; (void)otro1; (void)otro2; (void)altitud; (void)azimut;
    }
    virtual void SubdividirHemisferio(int32_t& n, int32_t& k, int32_t& m) { (void)n; (void)k; (void)m; }  // 7
    virtual int32_t Interaccion(Rayo& entrante, Rayo& saliente) { (void)entrante; (void)saliente; return 0; }  // 8
    virtual double Probabilidad() { return 0.0; }                                   // 9
    virtual float Absortancia() { return 0.0f; }                                    // 10
    virtual float Reflectancia() { return 0.0f; }                                   // 11
    virtual float ReflectanciaRayos(float cosenoIncidencia) { (void)cosenoIncidencia; return 0.0f; }  // 12
    virtual float Transmitancia(float cosenoIncidencia) { (void)cosenoIncidencia; return 0.0f; }      // 13
    virtual void GuardarReparto(const float* reparto, float valor) { (void)reparto; (void)valor; }    // 14
    virtual void GuardarResultados(float difusoCielo, const float* directa, float difusoReflejado,
                                   const float* reflejada, const float* especular, float difusoTotal,
                                   const float* total, const float* reparto, float valor) {          // 15
        (void)difusoCielo; (void)directa; (void)difusoReflejado; (void)reflejada; (void)especular;
        (void)difusoTotal; (void)total; (void)reparto; (void)valor;
    }
    virtual void Reservado16() {}                                                   // 16
    virtual void LeerReparto(float* reparto, float& valor) { (void)reparto; (void)valor; }  // 17
    virtual void LeerResultados(float& difusoCielo, float* directa, float& difusoReflejado, float* reflejada,
                                float& valor) {                                     // 18
        (void)difusoCielo; (void)directa; (void)difusoReflejado; (void)reflejada; (void)valor;
    }
    virtual void Reservado19() {}                                                   // 19
    virtual int32_t PuntosRadiantes() { return 0; }                                 // 20
    virtual void MallaPuntos(int32_t& puntos, int32_t& columnas, int32_t& filas) {  // 21
        (void)puntos; (void)columnas; (void)filas;
    }
    virtual void ReservarResultados(int32_t puntos, int32_t columnas, int32_t filas, int32_t posicionesSol,
                                    int32_t parches) {                              // 22
        (void)puntos; (void)columnas; (void)filas; (void)posicionesSol; (void)parches;
    }

    // The surface whose properties these are; not owned. The creator links
    // both ways; two faces sharing one object leave it on the face linked last.
    Superficie* propietario = nullptr;

protected:
    PropRad() = default;
};

// The scattering-distribution tables that one owner (a building, for the
// length of its run) has read, each file once: every surface named with the
// same file shares its read. A file is read on its first request, so the
// first surface that names a bad file is the one refused.
class TablasDispersion {
public:
    struct Tabla {
        std::vector<float> angulos, fracciones;
    };
    const Tabla& Leer(const std::string& fichero);

private:
    std::map<std::string, Tabla> leidas_;
};

class PropRadVariables : public PropRad {
public:
    // Reads the transmission table when τ > 0 and the reflection table when
    // ρ > 0, through `tablas` when given (the file once for all who share
    // it), else from the file itself. A file that cannot be opened or read is
    // fatal, naming the file.
    PropRadVariables(int32_t puntosRadiantes, const std::string& ficheroTransmision,
                     const std::string& ficheroReflexion, float transmitancia, float reflectancia,
                     TablasDispersion* tablas = nullptr);
    ~PropRadVariables() override = default;

    float ReflectanciaBase() override { return reflectancia_; }
    Vector3* DireccionDifusa() override;
    void AngulosDispersion(float& polar, float& azimut) override;
    void DireccionParcheN(int32_t hemisferio, int32_t i, int32_t& n, float& altitud, float& azimut) override;
    void DireccionParche(int32_t& n, int32_t i, int32_t k, int32_t m, int32_t otro1, float otro2,
                         float& altitud, float& azimut) override;
    void SubdividirHemisferio(int32_t& n, int32_t& k, int32_t& m) override;
    int32_t Interaccion(Rayo& entrante, Rayo& saliente) override;
    double Probabilidad() override { return probabilidad_; }
    float Absortancia() override;
    float Reflectancia() override { return reflectancia_; }
    float ReflectanciaRayos(float) override { return reflectancia_; }
    float Transmitancia(float) override { return transmitancia_; }
    void GuardarReparto(const float* reparto, float valor) override;
    void GuardarResultados(float difusoCielo, const float* directa, float difusoReflejado, const float* reflejada,
                           const float* especular, float difusoTotal, const float* total, const float* reparto,
                           float valor) override;
    void LeerReparto(float* reparto, float& valor) override;
    void LeerResultados(float& difusoCielo, float* directa, float& difusoReflejado, float* reflejada,
                        float& valor) override;
    int32_t PuntosRadiantes() override { return puntosRadiantes_; }
    void MallaPuntos(int32_t& puntos, int32_t& columnas, int32_t& filas) override;
    void ReservarResultados(int32_t puntos, int32_t columnas, int32_t filas, int32_t posicionesSol,
                            int32_t parches) override;

    // Whether results are reserved, and their sizes.
    bool HayResultados() const { return hayResultados_; }
    int32_t PosicionesSol() const { return posicionesSol_; }
    int32_t Parches() const { return parches_; }
    // Stored beam factors per sun position (direct, reflected, specular,
    // total) and the three diffuse shares.
    const std::vector<float>& Directa() const { return directa_; }
    const std::vector<float>& Reflejada() const { return reflejada_; }
    const std::vector<float>& Especular() const { return especular_; }
    const std::vector<float>& Total() const { return total_; }
    float DifusoCielo() const { return difusoCielo_; }
    float DifusoReflejado() const { return difusoReflejado_; }
    float DifusoTotal() const { return difusoTotal_; }

    bool TieneTablaTransmision() const { return hayTransmision_; }
    bool TieneTablaReflexion() const { return hayReflexion_; }
    const std::vector<float>& AngulosReflexion() const { return angulosReflexion_; }
    const std::vector<float>& FraccionesReflexion() const { return fraccionesReflexion_; }

    // Altitude and azimuth of patch i for a subdivision (n, k, m): the body of
    // slots 5 and 6.
    void AngulosParche(int32_t n, int32_t i, int32_t k, int32_t m, float& altitud, float& azimut) const;
    float AzimutParche(int32_t i, int32_t k, int32_t m) const;

    // Reads a scattering-distribution file into angles and cumulative fractions.
    static void LeerTabla(const std::string& fichero, std::vector<float>& angulos, std::vector<float>& fracciones);

private:
    void LeerTablaReflexion(const std::string& fichero, TablasDispersion* tablas);
    void LeerTablaTransmision(const std::string& fichero, TablasDispersion* tablas);
    float AlturaParche(int32_t n, int32_t i) const;

    bool hayTransmision_ = false;
    bool hayReflexion_ = false;
    std::vector<float> angulosReflexion_;
    std::vector<float> fraccionesReflexion_;
    std::vector<float> angulosTransmision_;
    std::vector<float> fraccionesTransmision_;
    float transmitancia_ = 0.0f;
    float reflectancia_ = 0.0f;
    double probabilidad_ = 0.0;  // event probability; nothing changes it
    int32_t puntosRadiantes_ = 1;
    // Tracing results, reserved by ReservarResultados.
    void ComprobarResultados(const char* operacion) const;
    bool hayResultados_ = false;
    int32_t columnas_ = 0, filas_ = 0, posicionesSol_ = 0, parches_ = 0;
    std::vector<float> reparto_;
    float valorReparto_ = 0.0f;
    std::vector<float> directa_, reflejada_, especular_, total_;
    float difusoCielo_ = 0.0f, difusoReflejado_ = 0.0f, difusoTotal_ = 0.0f;
};
