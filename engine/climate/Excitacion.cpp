#include "Excitacion.h"

#include <algorithm>
#include <cmath>

#include "ClimaBinario.h"
#include "ClimaTexto.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Mattrix.h"
#include "Radiacion.h"
#include "PoliArea.h"
#include "Recinto.h"
#include "TablaElementos.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"

Excitacion* gExcitacion = nullptr;

namespace {

const Global2& Parametros() {
    Global1::Comprobar(gGlobal2 != nullptr, "La excitaci\xF3n exterior necesita los par\xE1metros del c\xE1lculo");
    return *gGlobal2;
}

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr,
                       "La excitaci\xF3n exterior necesita el fichero de valores por defecto");
    return *gValoresPorDefecto;
}

}  // namespace

float Excitacion::FactorCieloBase(float t) {
    if (t <= 60.0f) return 1.0f;
    if (t < 120.0f) return 0.5f;
    return 0.0f;
}

float Excitacion::FactorSueloBase(float t) {
    if (t <= 60.0f) return 0.0f;
    if (t < 120.0f) return 0.5f;
    return 1.0f;
}

Excitacion::Excitacion(const std::string& fichero, bool sombra)
    : ObjetoBase("Excitacion"), sombreado(sombra), ficheroClima(fichero) {
    relacionAleros = Defectos().FF_SKY_C;
}

Excitacion::~Excitacion() = default;

// ------------------------------------------------------------------ weather

void Excitacion::ReservarClima(int32_t n) {
    claveClima_.clear();
    mediaAnualLista_ = false;
    const size_t horas = static_cast<size_t>(n > 0 ? n : 0);
    for (std::vector<float>* v : {&temperaturaSeca, &temperaturaCielo, &directaHorizontal, &difusaHorizontal,
                                  &azimutSolar, &cenitSolar, &humedad, &velocidadViento, &direccionViento,
                                  &cieloActual})
        v->assign(horas, 0.0f);
}

bool Excitacion::ClimaBinario() const {
    const size_t punto = ficheroClima.rfind('.');
    return punto != std::string::npos && ficheroClima.compare(punto, std::string::npos, ".bin") == 0;
}

ClimaHorario Excitacion::LeerClima(int32_t primera, int32_t ultima, float& zona) const {
    const Global2& g = Parametros();
    return ClimaBinario() ? LeerClimaBinario(ficheroClima, primera, ultima, g.longitudReferencia, zona)
                          : LeerClimaTexto(ficheroClima, primera, ultima, g.longitudReferencia,
                                           g.programa == Global2::PUNTA);
}

void Excitacion::CargarClima() {
    ReservarClima(Parametros().numeroHoras);
    const bool binario = ClimaBinario();
    const Global2& g = Parametros();
    ClimaHorario c = LeerClima(g.primeraHora, g.ultimaHora, zonaHoraria);
    // A deck that gives its LATITUDE sets the run's hemisphere (its seasons):
    // the weather must be of a site on the same side of the equator.
    float latitudDeck = 0.0f;
    if (gLeerBDL != nullptr && gLeerBDL->LeerReal("LATITUDE", latitudDeck) == 0) {
        const std::string distinto = HemisferioDistinto(c.latitud, latitudDeck, gLeerBDL->Origen());
        if (!distinto.empty())
            Global1::Comprobar(false, "El fichero de clima " + ficheroClima +
                                          (binario ? " (cabecera de sus registros)" : ", l\xEDnea 2") + ": " +
                                          distinto);
    }
    const size_t n = temperaturaSeca.size();
    Global1::Comprobar(c.temperaturaSeca.size() >= n, "El fichero clim\xE1tico " + ficheroClima +
                                                          " no cubre el per\xEDodo de c\xE1lculo");
    latitud = c.latitud;
    longitud = c.longitud;
    // A packed file carries no altitude: the excitation keeps its own.
    if (!binario) altitud = c.altitud;
    // The run takes the site's latitude from the weather file.
    gGlobal2->latitud = c.latitud;
    auto copiar = [n](std::vector<float>& destino, const std::vector<float>& origen) {
        std::copy(origen.begin(), origen.begin() + static_cast<std::ptrdiff_t>(n), destino.begin());
    };
    copiar(temperaturaSeca, c.temperaturaSeca);
    copiar(temperaturaCielo, c.temperaturaCielo);
    copiar(directaHorizontal, c.directaHorizontal);
    copiar(difusaHorizontal, c.difusaHorizontal);
    copiar(azimutSolar, c.acimutSolar);
    copiar(cenitSolar, c.cenitSolar);
    copiar(humedad, c.humedad);
    copiar(velocidadViento, c.velocidadViento);
    copiar(direccionViento, c.direccionViento);
    copiar(cieloActual, c.temperaturaCielo);
    claveClima_ = ClaveClima();
}

std::string Excitacion::ClaveClima() const {
    const Global2& g = Parametros();
    return ficheroClima + '\n' + std::to_string(g.numeroHoras) + ' ' + std::to_string(g.primeraHora) + ' ' +
           std::to_string(g.ultimaHora) + ' ' + texto::Formatear("%a", g.longitudReferencia) + ' ' +
           std::to_string(g.programa == Global2::PUNTA);
}

bool Excitacion::ClimaCargado() const { return !claveClima_.empty() && claveClima_ == ClaveClima(); }

bool Excitacion::TemperaturaMediaAnual(float& media) {
    if (!mediaAnualLista_) {
        constexpr size_t kAno = 8760;
        const auto Media = [](const std::vector<float>& t) {
            double suma = 0.0;
            for (size_t k = 0; k < kAno; ++k) suma += t[k];
            return static_cast<float>(suma / kAno);
        };
        if (Parametros().primeraHora == 0 && temperaturaSeca.size() >= kAno) {
            mediaAnual_ = Media(temperaturaSeca);
        } else if (!claveClima_.empty()) {
            // The run covers part of the year: the whole year of its file.
            float zona = 0.0f;
            mediaAnual_ = Media(LeerClima(0, static_cast<int32_t>(kAno) - 1, zona).temperaturaSeca);
        } else {
            return false;
        }
        mediaAnualLista_ = true;
    }
    media = mediaAnual_;
    return true;
}

// ------------------------------------------------------------------ surfaces

void Excitacion::PonerSuperficies(Recinto* superficies, const std::vector<int32_t>& ventanas,
                                  const std::vector<int32_t>& murosExteriores,
                                  const std::vector<float*>& registrosVentanas) {
    superficies_ = superficies;
    ventanas_ = ventanas;
    murosExteriores_ = murosExteriores;
    posicionesVentanas_ = Posiciones(ventanas_);
    posicionesMuros_ = Posiciones(murosExteriores_);
    registrosVentanas_ = registrosVentanas;
    // Surfaces already computed keep their series.
    if (cacheCreada_ && cache_.size() < static_cast<size_t>(NumeroSuperficies()))
        cache_.resize(static_cast<size_t>(NumeroSuperficies()));
}

void Excitacion::PrepararMatricesCielo() {
    if (Parametros().metodoCalculo != Global2::DIRECTO) return;
    const int32_t n = NumeroSuperficies();
    tablasCieloDirecto_.assign(static_cast<size_t>(n), std::vector<float>(77, 0.0f));
    factoresCieloDirecto_.assign(static_cast<size_t>(n), 0.0f);
    for (int32_t i = 0; i < n; ++i) {
        Mattrix m;
        m.PonerRecinto(superficies_);
        m.CalcularVisibilidad(7, 11, i);
        std::vector<float>& tabla = tablasCieloDirecto_[static_cast<size_t>(i)];
        m.LlenarTabla(tabla.data(), 11, 7, i);
        factoresCieloDirecto_[static_cast<size_t>(i)] = FactorVisionCielo(tabla.data(), 11, 7, i);
    }
}

const std::vector<float>& Excitacion::TablaCieloDirecto(int32_t indice) const {
    Global1::Comprobar(indice >= 0 && static_cast<size_t>(indice) < tablasCieloDirecto_.size(),
                       "Tabla de cielo del m\xE9todo DIRECTO no preparada para la superficie " + std::to_string(indice));
    return tablasCieloDirecto_[static_cast<size_t>(indice)];
}

float Excitacion::FactorCieloDirecto(int32_t indice) const {
    TablaCieloDirecto(indice);
    return factoresCieloDirecto_[static_cast<size_t>(indice)];
}

int32_t Excitacion::NumeroSuperficies() const { return superficies_ ? superficies_->numero : 0; }

void Excitacion::ComprobarIndice(int32_t indice) const {
    // Asked for every surface in every hour: the message is only put
    // together when the check fails.
    if (indice < 0 || indice >= NumeroSuperficies())
        Global1::Comprobar(false, "\xCDndice de superficie exterior fuera de rango: " + std::to_string(indice));
}

void Excitacion::ReservarCache() {
    cacheCreada_ = true;
    cache_.clear();
    cache_.resize(static_cast<size_t>(NumeroSuperficies()));
}

bool Excitacion::Calculada(int32_t indice) const {
    return indice >= 0 && static_cast<size_t>(indice) < cache_.size() && cache_[static_cast<size_t>(indice)];
}

const SeriesExcitacion* Excitacion::Cache(int32_t indice) const {
    return Calculada(indice) ? cache_[static_cast<size_t>(indice)].get() : nullptr;
}

const SeriesExcitacion& Excitacion::Actual() const {
    Global1::Comprobar(actual_ != nullptr, "Ninguna superficie exterior seleccionada en la excitaci\xF3n exterior");
    return *actual_;
}

namespace {

// Linear search of a sorted index list; pos ends at the match, or where the
// search stopped (the first larger entry gives the list's length).
bool BuscarOrdenado(const std::vector<int32_t>& lista, int32_t indice, int32_t& pos) {
    const int32_t n = static_cast<int32_t>(lista.size());
    int32_t p = 0;
    while (p < n) {
        const int32_t v = lista[static_cast<size_t>(p)];
        if (v == indice) {
            pos = p;
            return true;
        }
        if (v > indice) break;
        ++p;
    }
    pos = n;
    return false;
}

// What that search finds, read from the table of positions built once.
bool BuscarEnTabla(const std::vector<int32_t>& lista, const std::vector<int32_t>& posiciones, int32_t indice,
                   int32_t& pos) {
    if (indice < 0) return BuscarOrdenado(lista, indice, pos);
    const size_t i = static_cast<size_t>(indice);
    if (i < posiciones.size() && posiciones[i] >= 0) {
        pos = posiciones[i];
        return true;
    }
    pos = static_cast<int32_t>(lista.size());
    return false;
}

}  // namespace

// Where the search above finds each index of the list (-1: nowhere): at the
// first entry equal to it whose entries before are all smaller, since the
// search stops at a larger one.
std::vector<int32_t> Excitacion::Posiciones(const std::vector<int32_t>& lista) {
    std::vector<int32_t> posiciones;
    bool hayPrevia = false;
    int32_t mayor = 0;
    for (size_t p = 0; p < lista.size(); ++p) {
        const int32_t v = lista[p];
        if (hayPrevia && v <= mayor) continue;
        hayPrevia = true;
        mayor = v;
        if (v < 0) continue;
        if (posiciones.size() <= static_cast<size_t>(v)) posiciones.resize(static_cast<size_t>(v) + 1, -1);
        posiciones[static_cast<size_t>(v)] = static_cast<int32_t>(p);
    }
    return posiciones;
}

bool Excitacion::EsVentana(int32_t indice) {
    return BuscarEnTabla(ventanas_, posicionesVentanas_, indice, posicionVentana);
}

// The position found is kept in the same field as for windows.
bool Excitacion::EsMuroExterior(int32_t indice) {
    return BuscarEnTabla(murosExteriores_, posicionesMuros_, indice, posicionVentana);
}

int32_t Excitacion::TipoSuperficie(int32_t codigo0, int32_t codigo1) {
    if (codigo0 < 0 && codigo1 < 0) return 1;
    const int32_t indice = codigo0 >= 0 ? codigo0 : codigo1;
    if (EsVentana(indice)) return 4;
    if (EsMuroExterior(indice)) return 2;
    return 0;
}

bool Excitacion::EsVentanaElemento(int32_t codigo0, int32_t codigo1) {
    if (codigo0 < 0 && codigo1 < 0) return false;
    return EsVentana(codigo0 >= 0 ? codigo0 : codigo1);
}

// ------------------------------------------------------------------ the building

const Elemento* Excitacion::ElementoDeSuperficie(int32_t indice) const {
    if (!gEdificio) return nullptr;
    for (const Elemento* e : gEdificio->elementos)
        if (e && e->numeroLados >= 2 && (e->Codigo(0) == indice || e->Codigo(1) == indice)) return e;
    return nullptr;
}

void Excitacion::CalcularParaElemento(const Elemento& e, bool modoTabla) {
    // The surface is the element's exterior side; the zone is the other side's.
    const bool lado0 = e.Codigo(0) >= 0;
    const int32_t indice = lado0 ? e.Codigo(0) : e.Codigo(1);
    const int32_t zona = -1 - (lado0 ? e.Codigo(1) : e.Codigo(0));
    float inclinacion = e.inclinacionExcitacion;
    int32_t sector = e.sectorExcitacion;
    // The element table records tilt and sector in the elements only when it
    // fills its shading factors; otherwise they are still the 0 and 0 of
    // construction, and the element's own orientation is the one to use.
    const bool conFactores = gTablaElementos != nullptr && gTablaElementos->conFactoresSombra;
    if (!conFactores && e.numeroVertices >= 3) {
        float azimut = 0.0f;
        e.Orientacion(inclinacion, azimut);
        sector = Global2::SectorFachada(inclinacion, azimut);
    }
    CalcularElemento(indice, zona, inclinacion, sector, modoTabla);
}

void Excitacion::CalcularExcitaciones(bool modoTabla) {
    primerIndice = -1;
    Global1::Comprobar(gEdificio != nullptr, "La excitaci\xF3n exterior necesita el edificio");
    for (const Elemento* e : gEdificio->elementos) {
        if (!e || e->numeroLados < 2) continue;
        const int32_t c0 = e->Codigo(0), c1 = e->Codigo(1);
        const int32_t z = -1 - c1;
        bool califica = c0 == 0;
        if (c0 > 0 && z >= 0) {
            const Zona* zona = gEdificio->ZonaIndice(z);
            califica = zona != nullptr && zona->incluida;
        }
        if (!califica) continue;
        if (primerIndice < 0) primerIndice = c0;
        CalcularParaElemento(*e, modoTabla);
    }
    // The current series belong to no surface until one is selected; in the
    // direct method they carry the outdoor weather.
    actual_ = directoCalculado_ ? &climaDirecto_ : nullptr;
    indiceActual_ = -1;
}

void Excitacion::CalcularSinSombras(int32_t indice) {
    ComprobarIndice(indice);
    if (!cacheCreada_) ReservarCache();
    auto series = std::make_unique<SeriesExcitacion>();
    CalcularSuperficie(indice, -1, -1.0f, -1, false, *series);
    std::unique_ptr<SeriesExcitacion>& entrada = cache_[static_cast<size_t>(indice)];
    entrada = std::move(series);
    actual_ = entrada.get();
    indiceActual_ = indice;
}

void Excitacion::FactoresSombra(int32_t indice, float a[12], float o[12], float& s1, float& s2, float& g1,
                                float& g2) {
    ComprobarIndice(indice);
    if (!cacheCreada_) ReservarCache();
    if (Calculada(indice)) return;
    if (primerIndice < 0) primerIndice = indice;
    CalcularSinSombras(indice);
    if (!EsVentana(indice)) return;
    const SeriesExcitacion& r = *cache_[static_cast<size_t>(indice)];
    double sinSombra[12] = {}, conSombras[12] = {}, directa[12] = {};
    const Global2& g = Parametros();
    int32_t h = 0, d = 0, m = 0;
    for (size_t k = 0; k < r.directa.size(); ++k) {
        gGlobal1->HoraDiaMes(std::min(g.primeraHora + static_cast<int32_t>(k), 8759), h, d, m);
        sinSombra[m] += r.ventanaDirectaSinSombra[k];
        conSombras[m] += r.ventanaDirectaConSombras[k];
        directa[m] += r.directa[k];
    }
    for (int32_t i = 0; i < 12; ++i) {
        a[i] = 1.0f;
        o[i] = 1.0f;
        if (sinSombra[i] > 0.0) {
            a[i] = static_cast<float>(conSombras[i] / sinSombra[i]);
            o[i] = static_cast<float>(directa[i] / sinSombra[i]);
        }
        if (a[i] > 0.0f) o[i] /= a[i];
        a[i] = std::clamp(a[i], 0.0f, 1.0f);
        o[i] = std::clamp(o[i], 0.0f, 1.0f);
    }
    const float fs = factorCielo, fw = factorCieloSinAleros, rv = relacionAleros;
    s1 = rv <= 0.1f ? 1.0f : fw / rv;
    s2 = fw <= 0.1f ? 1.0f : fs / fw;
    g1 = rv >= 0.9f ? 1.0f : (1.0f - fw) / (1.0f - rv);
    g2 = fw >= 0.9f ? 1.0f : (1.0f - fs) / (1.0f - fw);
}

void Excitacion::CalcularTodasDirecto() {
    ReservarCache();
    const int32_t n = NumeroSuperficies();
    for (int32_t i = 0; i < n; ++i) CalcularSinSombras(i);
    // The building keeps its surface list: it owns it, and the ray tracing
    // and the zones may still walk it after this.
    directoCalculado_ = true;
    climaDirecto_ = SeriesExcitacion();
    climaDirecto_.temperaturaSeca = temperaturaSeca;
    climaDirecto_.humedad = humedad;
    actual_ = &climaDirecto_;
    indiceActual_ = -1;
}

void Excitacion::CalcularElemento(int32_t indice, int32_t zona, float inclinacion, int32_t sector, bool modoTabla) {
    ComprobarIndice(indice);
    if (Parametros().metodoCalculo == Global2::DIRECTO) {
        // Every surface at once on the first request; later requests only
        // select what was computed then.
        if (!directoCalculado_) CalcularTodasDirecto();
        actual_ = cache_[static_cast<size_t>(indice)].get();
        indiceActual_ = indice;
        return;
    }
    if (!cacheCreada_) ReservarCache();
    std::unique_ptr<SeriesExcitacion>& entrada = cache_[static_cast<size_t>(indice)];
    if (!entrada) {
        if (primerIndice < 0) primerIndice = indice;
        auto series = std::make_unique<SeriesExcitacion>();
        CalcularSuperficie(indice, zona, inclinacion, sector, modoTabla, *series);
        entrada = std::move(series);
    }
    actual_ = entrada.get();
    indiceActual_ = indice;
}

void Excitacion::SeleccionarSuperficie(int32_t indice) {
    ComprobarIndice(indice);
    if (Parametros().metodoCalculo == Global2::DIRECTO) {
        CalcularElemento(indice, -1, -1.0f, -1, false);
        return;
    }
    if (!cacheCreada_) ReservarCache();
    if (!Calculada(indice)) {
        // A surface that the run's computation skipped (its zone left out of
        // the analysis, or its exterior side on the element's second side) is
        // computed now, as the run would have computed it: never handed out
        // unfilled.
        const Elemento* e = ElementoDeSuperficie(indice);
        Global1::Comprobar(e != nullptr, "La superficie exterior " + std::to_string(indice) +
                                             " no pertenece a ning\xFAn elemento y no se ha calculado");
        CalcularParaElemento(*e, true);
    }
    actual_ = cache_[static_cast<size_t>(indice)].get();
    indiceActual_ = indice;
}

// ------------------------------------------------------------------ shades

namespace {

// Sunlit share of a surface behind the building's shades: the share of a grid
// of points on it from which the ray towards the sun meets no shade face.
// Only shade faces with some vertex in front of the surface can cast on it.
class SombrasEdificio {
public:
    SombrasEdificio(Superficie& superficie, const Recinto* sombras) {
        if (!sombras || sombras->numero <= 0) return;
        auto* p = dynamic_cast<PoliArea*>(&superficie);
        if (!p || !p->normal || !p->origen) return;
        const Vector3 n = *p->normal;
        const Point3 o = *p->origen;
        for (int32_t k = 0; k < sombras->numero && static_cast<size_t>(k) < sombras->superficies.size(); ++k) {
            auto* c = dynamic_cast<PoliArea*>(sombras->superficies[static_cast<size_t>(k)]);
            if (!c || c->numeroContornos <= 0 || !c->contornos[0]) continue;
            bool delante = false;
            const PLinea& l = *c->contornos[0];
            for (int32_t v = 0; v < l.numero && !delante; ++v)
                delante = ProductoEscalar(Diferencia(*l.vertices[static_cast<size_t>(v)], o), n) > 1e-4f;
            if (delante) caras_.push_back(c);
        }
        if (caras_.empty()) return;
        int32_t columnas = 1, filas = 1;
        p->DivisionMuestra(kPuntos, columnas, filas);
        for (int32_t j = 0; j < filas; ++j)
            for (int32_t i = 0; i < columnas; ++i) {
                Point3 q;
                if (p->PuntoMuestra(q, j, filas, i, columnas))
                    puntos_.emplace_back(q.x + 1e-3f * n.x, q.y + 1e-3f * n.y, q.z + 1e-3f * n.z);
            }
    }
    bool Activa() const { return !caras_.empty() && !puntos_.empty(); }
    // Share of the points in the sun along the unit vector towards the sun.
    float Fraccion(const Vector3& sol) {
        *rayo_.direccion = sol;
        int32_t soleados = 0;
        for (const Point3& q : puntos_) {
            *rayo_.origen = q;
            bool tapado = false;
            for (const PoliArea* c : caras_) {
                Point3 impacto;
                double t = 0.0;
                if (c->Interseca(rayo_, impacto, t)) {
                    tapado = true;
                    break;
                }
            }
            if (!tapado) ++soleados;
        }
        return static_cast<float>(soleados) / static_cast<float>(puntos_.size());
    }

private:
    static constexpr double kPuntos = 25.0;
    std::vector<const PoliArea*> caras_;
    std::vector<Point3> puntos_;
    Rayo rayo_;
};

}  // namespace

// ------------------------------------------------------------------ one surface

namespace {

// A sun this close to a surface's plane (cosine of its incidence) lies in
// it. The weather gives the sun's azimuth to 0.01° and often exactly ±90,
// in the plane of every north and south facade; the surface's normal, turned
// with its floor in single precision, and the sun's direction carry errors of
// some 1e-7 that depend on where the space stands. Taken at its sign, such an
// hour would light one of two identical windows and not the other, and with
// it their movable summer shading; the beam it carries is nothing. The sun
// 0.01° off south at the summer's noon still lights an east or west facade
// (a cosine of 3.6e-5).
constexpr double kCosenoRasante = 1e-5;

}  // namespace

bool Excitacion::GeometriaAleros(float geometria[19]) const {
    const size_t pos = static_cast<size_t>(posicionVentana);
    if (!esVentana || pos >= registrosVentanas_.size() || registrosVentanas_[pos] == nullptr) return false;
    const float* registro = registrosVentanas_[pos];
    if (!Mattrix::TieneAleros(registro)) return false;
    // The building's record stays as the reader left it.
    float copia[Mattrix::kTamanoRegistro];
    std::copy(registro, registro + Mattrix::kTamanoRegistro, copia);
    Mattrix::AjustarRegistro(copia);
    Mattrix::GeometriaDeRegistro(copia, geometria);
    return true;
}

void Excitacion::CalcularSuperficie(int32_t indice, int32_t zona, float t, int32_t s, bool modoTabla,
                                    SeriesExcitacion& r) {
    const Global2& g = Parametros();
    const ValoresPorDefecto& d = Defectos();
    ComprobarIndice(indice);
    Superficie* sup = superficies_->superficies[static_cast<size_t>(indice)];
    Global1::Comprobar(sup != nullptr && sup->Inicializar(), "Error en recinto Sistema Local");
    Vector3 n;
    sup->Normal(n);

    esVentana = EsVentana(indice);
    const bool rutaTabla = modoTabla || ((g.horizonteEdificio || g.horizonteVentanas) && zona != -1);

    const int32_t horas = g.numeroHoras;
    const size_t nh = static_cast<size_t>(horas > 0 ? horas : 0);
    for (std::vector<float>* v : {&r.directa, &r.difusa, &r.total, &r.angulo, &r.cieloEfectivo,
                                  &r.temperaturaSeca, &r.humedad, &r.hc, &r.hr})
        v->assign(nh, 0.0f);
    r.esVentana = esVentana;
    if (esVentana)
        for (std::vector<float>* v : {&r.ventanaDirectaSinSombra, &r.ventanaDirectaConSombras,
                                      &r.ventanaDifusaAleros, &r.ventanaDifusaSombras})
            v->assign(nh, 0.0f);
    Global1::Comprobar(temperaturaSeca.size() >= nh, "La excitaci\xF3n exterior no tiene el clima del per\xEDodo");
    Global1::Comprobar(gGlobal1 != nullptr, "La excitaci\xF3n exterior necesita el calendario");

    // Element-table factors. Row 0 is the building's; zone z is row z + 1.
    // They weight the radiation only where the table filled them (a skyline
    // case, the row of a habitable zone): elsewhere the table's zeros mean
    // nothing, and a surface of a facade takes the whole sun, one without a
    // facade sector the factors of its tilt.
    const TablaElementos* tabla = gTablaElementos;
    const int32_t fila = tabla != nullptr ? tabla->FilaConFactores(zona) : -1;
    const bool sectorValido = s >= 0 && s < TablaElementos::kOrientaciones;
    const bool factoresTabla = fila >= 0 && sectorValido;

    const float base = FactorCieloBase(t);
    // Sky-matrix path: the surface's sun tables past the building's surfaces
    // (tablaA with a window's own devices, tablaW without them).
    std::vector<float> tablaA, tablaW;
    const int32_t nA = d.DISCR_FI, nH = d.DISCR_TE;
    if (!rutaTabla) {
        Mattrix m;
        m.PonerRecinto(superficies_);
        const size_t celdas = static_cast<size_t>(std::max(nA, 0)) * static_cast<size_t>(std::max(nH, 0));
        if (!esVentana) {
            m.CalcularVisibilidadVentana(nH, nA, indice, d.NUM_PUN_MUR);
            tablaA.assign(celdas, 0.0f);
            m.LlenarTabla(tablaA.data(), nA, nH, indice);
            factorCielo = FactorVisionCielo(tablaA.data(), nA, nH, indice);
        } else {
            m.CalcularVisibilidadVentana(nH, nA, indice, d.NUM_PUN_VEN);
            tablaW.assign(celdas, 0.0f);
            m.LlenarTabla(tablaW.data(), nA, nH, indice);
            factorCieloSinAleros = FactorVisionCielo(tablaW.data(), nA, nH, indice);
            const size_t pos = static_cast<size_t>(posicionVentana);
            Global1::Comprobar(pos < registrosVentanas_.size() && registrosVentanas_[pos] != nullptr,
                               "La ventana de la superficie exterior " + std::to_string(indice) +
                                   " no tiene registro de voladizo y aletas");
            float primero = 0.0f;
            m.SombraAleros(primero, indice, registrosVentanas_[pos]);
            tablaA.assign(celdas, 0.0f);
            m.LlenarTabla(tablaA.data(), nA, nH, indice);
            factorCielo = FactorVisionCielo(tablaA.data(), nA, nH, indice);
            // A window that sees no sky keeps the overhang ratio it had.
            if (factorCieloSinAleros > 0.0f) relacionAleros = factorCielo / factorCieloSinAleros;
        }
    } else {
        factorCieloSinAleros = base;
        factorCielo = base;
        relacionAleros = 1.0f;
    }
    float gs = base, gg = FactorSueloBase(t);
    if (factoresTabla && esVentana) {
        gs *= tabla->FactorCielo(fila, s);
        gg *= tabla->FactorSuelo(fila, s);
    }
    // A window's own setback, fins and overhang where no table factor stands
    // for them (no skyline): traced at the sun of every hour, and taking
    // their share of the window's view of the sky and of the ground.
    float aleros[19];
    const bool conAleros = rutaTabla && !factoresTabla && esVentana && sombreado && GeometriaAleros(aleros);
    if (conAleros) {
        float cielo = 1.0f, suelo = 1.0f;
        Mattrix::VistasAleros(aleros, n, cielo, suelo);
        gs *= cielo;
        gg *= suelo;
    }

    // The building's shades (BUILDING-SHADE, FIXED-SHADE, BLOCK-SHADE) cut
    // the beam by the share of the surface they hide from the sun.
    SombrasEdificio sombras(*sup, sombreado && gEdificio ? gEdificio->SuperficiesSombra() : nullptr);

    const float eps = d.EMISIVIDAD;
    const bool hrDado = d.HREXT_DADO == 'S';
    const float rho = d.GROUND_REFLECTANCE;
    const double kGrad = 0.017453292;
    for (int32_t k = 0; k < horas; ++k) {
        const size_t i = static_cast<size_t>(k);
        // The weather of run hour k is that of hour of the year first + k.
        gGlobal1->HoraDiaMes(std::min(g.primeraHora + k, 8759), horaDia, diaMes, mes);
        const float tdb = temperaturaSeca[i], tsky = temperaturaCielo[i];
        const float B = directaHorizontal[i], D = difusaHorizontal[i];
        r.hc[i] = d.HCEXT;
        r.temperaturaSeca[i] = tdb;
        cieloActual[i] = tsky;
        r.humedad[i] = humedad[i];
        const float te = factorCielo * tsky + (1.0f - factorCielo) * tdb;
        r.cieloEfectivo[i] = te;
        const float tk = te + 273.15f;
        r.hr[i] = hrDado ? d.HREXT : 2.268e-07f * eps * tk * tk * tk;

        const float a = 90.0f - cenitSolar[i];
        const float psi = azimutSolar[i];
        if (a >= 2.0f) {
            const double ar = a * kGrad, pr = psi * kGrad;
            const double sx = -std::cos(ar) * std::sin(pr), sy = -std::cos(ar) * std::cos(pr), sz = std::sin(ar);
            const double c = sx * n.x + sy * n.y + sz * n.z;
            if (c > kCosenoRasante) {
                r.angulo[i] = c >= 1.0 ? 0.0f : static_cast<float>(std::acos(c) / kGrad);
                const double sa = std::fabs(std::sin(ar));
                const float rb = sa > 0.0 ? static_cast<float>(std::fabs(c) / sa) : 0.0f;
                // The sunlit fraction shades the beam alone: the surface's
                // sky view is its geometry and stays as it is.
                float f;
                if (!sombreado)
                    f = 1.0f;
                else if (!rutaTabla)
                    f = FraccionSoleada(psi, a, tablaA.data(), nA, nH);
                else if (factoresTabla)
                    f = esVentana ? tabla->FactorDirecto(fila, s, mes) : tabla->FactorDirectoHorizonte(fila, s, mes);
                else
                    f = sectorValido ? 1.0f : base;
                f = std::clamp(f, 0.0f, 1.0f);
                const Vector3 sol(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
                if (sombras.Activa() && f > 0.0f) f *= sombras.Fraccion(sol);
                const float fSombras = f;
                if (conAleros && f > 0.0f) f *= Mattrix::FraccionAlerosDireccion(aleros, n, sol);
                r.directa[i] = f * rb * B;
                if (esVentana) {
                    // Past the building's shades only, whatever the shading flag.
                    const float fw =
                        rutaTabla ? fSombras : std::clamp(FraccionSoleada(psi, a, tablaW.data(), nA, nH), 0.0f, 1.0f);
                    r.ventanaDirectaConSombras[i] = fw * rb * B;
                    r.ventanaDirectaSinSombra[i] = rb * B;
                }
            }
        }
        if (rutaTabla && esVentana && (a >= 2.0f || D + B > 0.0f))
            r.difusa[i] = gs * D + gg * rho * (D + B);
        else
            r.difusa[i] = D * factorCielo + (D + B) * (1.0f - factorCielo) * rho;
        r.total[i] = r.directa[i] + r.difusa[i];
        if (esVentana) {
            r.ventanaDifusaSombras[i] = D * factorCieloSinAleros + (D + B) * (1.0f - factorCieloSinAleros) * rho;
            r.ventanaDifusaAleros[i] = D * relacionAleros + (D + B) * (1.0f - relacionAleros) * rho;
        }
    }
}

// ------------------------------------------------------------------ sunlit fraction and sky view

float Excitacion::FraccionSoleada(float azimut, float altitud, const float* tabla) {
    return FraccionSoleada(azimut, altitud, tabla, 11, 7);
}

float Excitacion::FraccionSoleada(float azimut, float altitud, const float* tabla, int32_t nA, int32_t nH) {
    Global1::Comprobar(tabla != nullptr && nA >= 2 && nH >= 2,
                       "Tabla de fracci\xF3n soleada de " + std::to_string(nA) + " x " + std::to_string(nH) +
                           ": se necesitan al menos 2 acimutes y 2 alturas");
    const float kappa = std::acos(0.0f) / 90.0f;
    const float pi = 2.0f * std::acos(0.0f);
    const float phi0 = azimut * kappa, h = altitud * kappa;
    const float c = std::cos(phi0), s = std::sin(phi0);
    float phi;
    if (c == 0.0f && s == 0.0f)
        phi = pi / 2.0f;
    else if (c > 0.0f && s > 0.0f)
        phi = std::atan(s / c);
    else if (c < 0.0f && s != 0.0f)
        phi = pi + std::atan(s / c);
    else if (c == 0.0f)
        phi = s > 0.0f ? pi / 2.0f : 3.0f * pi / 2.0f;
    else if (c > 0.0f)
        phi = 2.0f * pi + std::atan(s / c);
    else
        phi = pi;
    const float pasoA = 360.0f / static_cast<float>(nA - 1) * kappa;
    const float pasoH = 90.0f * kappa / static_cast<float>(nH - 1);
    int32_t ia = 0;
    while (ia * pasoA < phi && ia < nA) ++ia;
    if (phi != 0.0f) --ia;
    ia = std::clamp(ia, 0, nA - 2);
    int32_t jh = 0;
    while (jh * pasoH < h && jh < nH) ++jh;
    if (h != 0.0f) --jh;
    jh = std::clamp(jh, 0, nH - 2);
    const int32_t total = nA * nH;
    auto esquina = [&](int32_t p) { return p >= total ? 1.0f : tabla[p]; };
    const int32_t b = nH * ia + jh;
    const float c00 = esquina(b), c01 = esquina(b + 1), c10 = esquina(b + nH), c11 = esquina(b + nH + 1);
    const float tau = (h - jh * pasoH) / pasoH;
    const float p = c00 + (c01 - c00) * tau;
    const float q = c10 + (c11 - c10) * tau;
    return p + (q - p) * (phi - ia * pasoA) / pasoA;
}

float Excitacion::FactorVisionCielo(const float* tabla, int32_t nA, int32_t nH, int32_t indice) {
    ComprobarIndice(indice);
    Global1::Comprobar(nA >= 2 && nH >= 2, "Tabla de visibilidad del cielo demasiado peque\xF1" "a");
    Superficie* sup = superficies_->superficies[static_cast<size_t>(indice)];
    sup->Inicializar();
    Vector3 n;
    sup->Normal(n);
    const double mediaPi = std::acos(0.0);
    const double delta = mediaPi / (nH - 1);
    auto peso = [&](double a, double phi) {
        const double dx = -std::cos(a) * std::sin(phi), dy = std::cos(a) * std::cos(phi), dz = std::sin(a);
        const double dn = dx * n.x + dy * n.y + dz * n.z;
        return (dn >= -0.06 && dn <= 0.06) ? 0.5 : 1.0;
    };
    double suma = 0.0;
    for (int32_t e = 0; e <= nH - 2; ++e) {
        const double a = e * delta;
        double fila = 0.0;
        for (int32_t u = 0; u <= nA - 2; ++u) {
            const double phi = u * 4.0 * mediaPi / (nA - 1);
            fila += peso(a, phi) * tabla[u * nH + e];
        }
        suma += std::sin(a) * fila;
    }
    double cima = 0.0;
    for (int32_t u = 0; u <= nA - 2; ++u) {
        const double phi = u * 4.0 * mediaPi / (nA - 1);
        cima += peso(mediaPi, phi) * tabla[u * nH + nH - 1];
    }
    return static_cast<float>((0.5 * cima + suma) * mediaPi / ((nA - 1) * (nH - 1)));
}
