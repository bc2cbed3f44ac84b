#include "ElementoPrueba.h"

namespace {

std::vector<float> Copiar(const float* p, int32_t n) {
    return p ? std::vector<float>(p, p + n) : std::vector<float>();
}

ElementoPrueba::Lado CopiarLado(const ConjuntoExcitacion& c, int32_t n) {
    ElementoPrueba::Lado l;
    l.directa = Copiar(c.directa, n);
    l.difusa = Copiar(c.difusa, n);
    l.angulo = Copiar(c.angulo, n);
    l.aire = Copiar(c.aire, n);
    l.radiante = Copiar(c.radiante, n);
    l.hc = Copiar(c.hc, n);
    l.hr = Copiar(c.hr, n);
    l.absortancia = Copiar(c.absortancia, n);
    return l;
}

}  // namespace

ElementoPrueba::ElementoPrueba(const std::string& nombreElemento, int32_t codigo0, int32_t codigo1, float area,
                               const std::string& subtipoElemento, bool trombe) {
    nombre = nombreElemento;
    tipo = kTipoMuro;
    subtipo = subtipoElemento;
    esTrombe = trombe ? 1 : 0;
    CrearLados(2);
    codigos[0] = codigo0;
    codigos[1] = codigo1;
    areas[0] = area;
    areas[1] = area;
    CrearCoeficientesPelicula();
}

ElementoPrueba::~ElementoPrueba() { LiberarLados(); }

void ElementoPrueba::RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                                         const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t marca) {
    Respuesta r;
    r.n = n;
    r.codigo = codigo;
    r.lado0 = CopiarLado(lado0, n);
    r.lado1 = CopiarLado(lado1, n);
    r.periodico = periodico;
    r.marca = marca;
    respuestas.push_back(std::move(r));
    if (alterarSolar)
        for (const ConjuntoExcitacion* c : {&lado0, &lado1})
            for (int32_t h = 0; h < n; ++h) {
                c->directa[h] *= 0.5f;
                c->difusa[h] *= 0.5f;
            }
    // A recognisable conduction gain: the far face's air temperature.
    const ConjuntoExcitacion& lejano = codigo == Codigo(0) ? lado1 : lado0;
    for (int32_t h = 0; h < n && static_cast<size_t>(h) < gananciaConduccion.size(); ++h)
        gananciaConduccion[static_cast<size_t>(h)] = lejano.aire[h];
}

void ElementoPrueba::GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1,
                                         float* t2, float* hc1, float* hr1, float* hc2, float* hr2) {
    Unitaria u;
    u.codigo = codigo;
    u.n = n;
    u.hc1 = Copiar(hc1, n);
    u.hr1 = Copiar(hr1, n);
    u.hc2 = Copiar(hc2, n);
    u.hr2 = Copiar(hr2, n);
    unitarias.push_back(std::move(u));
    // Face 1 answers 1, 3; face 2 answers 2, 4: the caller's order shows the mapping.
    for (int32_t h = 0; h < n; ++h) {
        flujo1[h] = 1.0f;
        flujo2[h] = 2.0f;
        t1[h] = 3.0f;
        t2[h] = 4.0f;
    }
}
