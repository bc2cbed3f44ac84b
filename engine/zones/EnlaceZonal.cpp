#include "EnlaceZonal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "CondicionesPolutantes.h"
#include "CondicionesSistemas.h"
#include "Directorios.h"
#include "Elemento.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "PoliArea.h"
#include "ValoresPorDefecto.h"
#include "ZonalGrid.h"
#include "ZonaDirecta.h"

namespace {

constexpr float kKelvin = 273.15f;

// Outward direction of a named wall in building coordinates (x east, y
// north, z up).
Point3 Direccion(const std::string& pared) {
    if (pared == "NORTH") return Point3(0, 1, 0);
    if (pared == "SOUTH") return Point3(0, -1, 0);
    if (pared == "EAST") return Point3(1, 0, 0);
    if (pared == "WEST") return Point3(-1, 0, 0);
    if (pared == "FLOOR") return Point3(0, 0, -1);
    return Point3(0, 0, 1);
}

// The outward direction of a wall in the room's frame: (-1, 0) for its wall
// x = 0, (1, 0) for x = L, (0, -1) for y = 0 and (0, 1) for y = W.
void DireccionEnLaSala(const std::string& pared, const ZonalRoom& r, float& px, float& py) {
    const Point3 d = Direccion(pared);
    const float c = r.cosine, s = r.sine;
    px = c * d.x + s * d.y;
    py = -s * d.x + c * d.y;
}

// Centre of an opening in room coordinates.
Point3 Centro(const AberturaZonal& a, const ZonalRoom& r, const std::string& objeto) {
    if (a.pared == "FLOOR") return Point3(a.x, a.y, 0.0f);
    if (a.pared == "CEILING") return Point3(a.x, a.y, r.height);
    float px = 0.0f, py = 0.0f;
    DireccionEnLaSala(a.pared, r, px, py);
    if (px < -0.5f) return Point3(0.0f, a.x, a.y);
    if (px > 0.5f) return Point3(r.length, a.x, a.y);
    if (py < -0.5f) return Point3(a.x, 0.0f, a.y);
    if (py > 0.5f) return Point3(a.x, r.width, a.y);
    Global1::Comprobar(false, "Pared de la abertura sin orientaci\xF3n: " + a.pared + objeto);
    return Point3();
}

// Whether an opening lies in a wall x = 0 or x = L, where its X runs along
// the room's y (a wall inlet lies in the wall x = 0); the wall, not the
// centre, says which, since a centre at a corner lies on two.
bool ALoLargoDeY(const AberturaZonal& a, const ZonalRoom& r) {
    if (a.pared == "CEILING" || a.pared == "FLOOR") return false;
    float px = 0.0f, py = 0.0f;
    DireccionEnLaSala(a.pared, r, px, py);
    return std::fabs(px) > 0.5f;
}

// Compass point of a horizontal direction of building coordinates, for the
// messages: the room's axes run along the building's.
const char* Rumbo(float x, float y) {
    if (y > 0.5f) return "norte";
    if (y < -0.5f) return "sur";
    return x > 0.0f ? "este" : "oeste";
}

// Where an opening's two values run in the room's frame, for the message
// that refuses it: from 0 to how far, towards which compass point and from
// which corner or wall end. In a wall x = 0 or x = L (`aLoLargoDeY`) the
// first value runs along the room's y, in the others along its x; in the
// ceiling and the floor the two run along x and y from the room's origin.
std::string Alcance(const char* clave, const std::string& pared, bool aLoLargoDeY, const ZonalRoom& r) {
    const float c = r.cosine, s = r.sine;
    const char* ejeX = Rumbo(c, s);
    const char* ejeY = Rumbo(-s, c);
    const char* y = clave[0] == 'I' ? "e" : "y";  // "e INLET-Y", "y OUTLET-Y"
    char t[320];
    if (pared == "CEILING" || pared == "FLOOR") {
        // The origin's corner: the room's (0, 0) seen from the room's centre.
        const float ox = -r.length / 2, oy = -r.width / 2;
        const char* ns = ox * s + oy * c > 0.0f ? "nor" : "sur";
        const char* eo = ox * c - oy * s > 0.0f ? "este" : "oeste";
        std::snprintf(t, sizeof t,
                      "%s-X va de 0 a %g m hacia el %s %s %s-Y de 0 a %g m hacia el %s, desde la esquina %s%s %s",
                      clave, static_cast<double>(r.length), ejeX, y, clave, static_cast<double>(r.width), ejeY, ns, eo,
                      pared == "CEILING" ? "del techo" : "del suelo");
    } else {
        // The wall's first value runs along the room's y or x; it starts at
        // the wall's other end.
        const float dx = aLoLargoDeY ? -s : c, dy = aLoLargoDeY ? c : s;
        std::snprintf(t, sizeof t,
                      "%s-X va de 0 a %g m hacia el %s, desde el extremo %s de la pared, %s %s-Y de 0 a %g m desde el "
                      "suelo",
                      clave, static_cast<double>(aLoLargoDeY ? r.width : r.length), Rumbo(dx, dy), Rumbo(-dx, -dy), y,
                      clave, static_cast<double>(r.height));
    }
    return t;
}

// Fatal unless the opening lies in its wall, floor or ceiling, with its
// centre at least half the opening from each edge (the rounding of a centre
// given at the limit aside). The message gives the opening's values and how
// far each runs in this room, and from where.
void ComprobarAbertura(const AberturaZonal& a, const ZonalRoom& r, bool entrada, const std::string& objeto) {
    const Point3& centro = entrada ? r.inletCentre : r.outletCentre;
    const bool redonda = a.forma == 1;
    const float primero = (redonda ? a.diametro : a.dimensionX) / 2;
    const float segundo = (redonda ? a.diametro : a.dimensionY) / 2;
    // Half the opening along the room's x, y and z.
    float medio[3] = {0.0f, 0.0f, 0.0f};
    const bool horizontal = a.pared == "CEILING" || a.pared == "FLOOR";
    const bool aLoLargoDeY = ALoLargoDeY(a, r);
    if (horizontal) {
        medio[0] = primero;
        medio[1] = segundo;
    } else if (entrada) {
        medio[1] = segundo;
        medio[2] = primero;
    } else {
        // Along the wall (OUTLET-X) and up it (OUTLET-Y).
        medio[aLoLargoDeY ? 1 : 0] = primero;
        medio[2] = segundo;
    }
    const float centros[3] = {centro.x, centro.y, centro.z};
    const float limites[3] = {r.length, r.width, r.height};
    constexpr float kHolgura = 1.0e-4f;  // m, the rounding of a centre given at the limit
    for (int k = 0; k < 3; ++k) {
        const float v = centros[k], m = medio[k];
        if (v >= 0.0f && v <= limites[k] && v - m >= -kHolgura && v + m <= limites[k] + kHolgura) continue;
        const char* clave = entrada ? "INLET" : "OUTLET";
        char texto[160];
        std::snprintf(texto, sizeof texto, "(%s-X = %g, %s-Y = %g) se sale ", clave, static_cast<double>(a.x), clave,
                      static_cast<double>(a.y));
        char medida[40];
        std::snprintf(medida, sizeof medida, "%.3f m", static_cast<double>(m));
        const std::string donde = a.pared == "CEILING" ? "del techo: debe estar apartada de las paredes"
                                  : a.pared == "FLOOR"
                                      ? "del suelo: debe estar apartada de las paredes"
                                      : "de su pared: debe estar apartada del techo, del suelo y de las paredes";
        Global1::Comprobar(false, std::string(entrada ? "La entrada de aire " : "La salida de aire ") + texto + donde +
                                      ", con su centro al menos a media abertura (" + medida + ") de cada borde (" +
                                      Alcance(clave, a.pared, aLoLargoDeY, r) + ")" + objeto);
    }
}

}  // namespace

ZonalRoom EnlaceZonal::Sala(const Point3& minimo, const Point3& maximo, const AberturaZonal& entrada,
                            const AberturaZonal& salida, const std::string& sistemas) {
    const std::string objeto = " en SYSTEM-CONDITIONS: " + sistemas;
    Global1::Comprobar(entrada.pared != "FLOOR", "INLET-WALL debe ser NORTH, SOUTH, EAST, WEST o CEILING" + objeto);
    ZonalRoom r;
    // The room's x axis is the inlet wall's inward direction; under a
    // ceiling inlet the room keeps the building's axes (x east, y north),
    // and INLET-X and INLET-Y are its distances east and north of the
    // room's south-west corner.
    const Point3 d = entrada.pared == "CEILING" ? Point3(-1, 0, 0) : Direccion(entrada.pared);
    r.cosine = -d.x;
    r.sine = -d.y;
    const float c = r.cosine, s = r.sine;
    const float dx = maximo.x - minimo.x, dy = maximo.y - minimo.y;
    r.length = std::fabs(c) * dx + std::fabs(s) * dy;
    r.width = std::fabs(s) * dx + std::fabs(c) * dy;
    r.height = maximo.z - minimo.z;
    // The origin is the corner from which the room's axes span the box.
    r.origin = Point3(minimo.x - (std::min(0.0f, c * r.length) + std::min(0.0f, -s * r.width)),
                      minimo.y - (std::min(0.0f, s * r.length) + std::min(0.0f, c * r.width)), minimo.z);
    r.inletShape = entrada.forma;
    r.inletDiameter = entrada.diametro;
    r.inletX = entrada.dimensionX;
    r.inletY = entrada.dimensionY;
    r.inletCentre = Centro(entrada, r, objeto);
    r.outletShape = salida.forma;
    r.outletDiameter = salida.diametro;
    r.outletX = salida.dimensionX;
    r.outletY = salida.dimensionY;
    r.outletCentre = Centro(salida, r, objeto);
    // Each opening lies in its wall, floor or ceiling: its centre inside it
    // and at least half the opening from every edge. The jet laws take the
    // inlet's first side (INLET-X-DIMENSION) across the plane the jet bends
    // in: the height of a wall inlet, along x under the ceiling. An outlet's
    // sides run along its own coordinates: OUTLET-X-DIMENSION along
    // OUTLET-X, OUTLET-Y-DIMENSION along OUTLET-Y.
    ComprobarAbertura(entrada, r, true, objeto);
    ComprobarAbertura(salida, r, false, objeto);
    return r;
}

EnlaceZonal::EnlaceZonal(const std::string& zona, const std::vector<Elemento*>& elementos,
                         const std::vector<int32_t>& tipos, const CondicionesSistemas& sistemas, int32_t contaminantes,
                         float temperaturaAire)
    : muros(std::max<int32_t>(1, 2 * static_cast<int32_t>(elementos.size()))),
      ventanas(std::max<int32_t>(1, 2 * static_cast<int32_t>(elementos.size()))) {
    const std::string objeto = " en SYSTEM-CONDITIONS: " + sistemas.nombre + " (espacio " + zona + ")";
    Global1::Comprobar(!sistemas.entradaZonal.pared.empty(), "Falta INLET-WALL" + objeto);
    Global1::Comprobar(!sistemas.salidaZonal.pared.empty(), "Falta OUTLET-WALL" + objeto);
    Global1::Comprobar(sistemas.condicionesEntrada,
                       "\nfallamos leyendo el inlet conditions\nFaltan INLET-V0 e INLET-T0" + objeto);
    // The room is the box that holds its elements' faces.
    const float inf = std::numeric_limits<float>::max();
    Point3 minimo(inf, inf, inf), maximo(-inf, -inf, -inf);
    muros.numero = ventanas.numero = 0;
    for (size_t k = 0; k < elementos.size(); ++k) {
        Elemento* e = elementos[k];
        PoliArea* a = e->poligonos[0].get();
        PoliArea* b = e->poligonos[1].get();
        Global1::Comprobar(a && b && a->numeroContornos > 0 && b->numeroContornos > 0,
                           "El modelo zonal necesita la geometr\xED" "a del elemento " + e->nombre + " del espacio " + zona);
        Recinto& lista = tipos[k] == 1 ? ventanas : muros;
        lista.superficies[static_cast<size_t>(lista.numero++)] = a;
        lista.superficies[static_cast<size_t>(lista.numero++)] = b;
        for (const PoliArea* p : {a, b}) {
            const PLinea* l = p->contornos[0];
            for (int32_t v = 0; v < l->numero; ++v) {
                const Point3& q = *l->vertices[static_cast<size_t>(v)];
                minimo = Point3(std::min(minimo.x, q.x), std::min(minimo.y, q.y), std::min(minimo.z, q.z));
                maximo = Point3(std::max(maximo.x, q.x), std::max(maximo.y, q.y), std::max(maximo.z, q.z));
            }
        }
    }
    Global1::Comprobar(muros.numero > 0 && maximo.x > minimo.x && maximo.y > minimo.y && maximo.z > minimo.z,
                       "El modelo zonal necesita un espacio cerrado por sus elementos: " + zona);

    ZonalRoom r = Sala(minimo, maximo, sistemas.entradaZonal, sistemas.salidaZonal, sistemas.nombre);
    r.inletVelocity = sistemas.velocidadEntrada;
    r.inletTemperature = sistemas.temperaturaEntrada + kKelvin;
    r.outsidePressure = sistemas.presionExterior;
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    r.PartitionsFrom(*gValoresPorDefecto);
    r.roomTemperature = temperaturaAire + kKelvin;
    const size_t p = static_cast<size_t>(std::max(0, contaminantes));
    r.diffusivities.assign(p, 0.0f);
    r.jetConcentrations.assign(p, 0.0f);
    if (const CondicionesPolutantes* c = gCondicionesPolutantes)
        for (size_t j = 0; j < p; ++j) {
            if (j < c->difusividades.size()) r.diffusivities[j] = c->difusividades[j];
            if (j < c->concentracionesChorro.size()) r.jetConcentrations[j] = c->concentracionesChorro[j];
        }
    mapaCeldas = std::make_unique<CellElementMap>(r, &muros, &ventanas, tipos);
    modeloZonal = std::make_unique<ZonalSolver>(mapaCeldas.get());
    modeloZonal->SetDescription("espacio " + zona + ", SYSTEM-CONDITIONS " + sistemas.nombre);
}

void ZonaDirecta::BorrarEnlaceZonal::operator()(EnlaceZonal* e) const { delete e; }

void ZonaDirecta::CrearEnlaceZonal(float t0) {
    std::vector<int32_t> ventanas(elementos.size());
    for (size_t k = 0; k < elementos.size(); ++k) ventanas[k] = tipoElemento[k] == KIND_VENTANA ? 1 : 0;
    enlaceZonal_.reset(new EnlaceZonal(nombre, elementos, ventanas, *condicionesSistemas, numContaminantes, t0));
}

std::string ZonaDirecta::ResumenModeloZonal() const {
    if (!enlaceZonal_ || enlaceZonal_->modeloZonal->StepsSolved() == 0) return std::string();
    return enlaceZonal_->modeloZonal->ConvergenceSummary(nombre);
}

void ZonaDirecta::ModeloZonal(int32_t paso, SalidasModeloAire& s) {
    EnlaceZonal& z = *enlaceZonal_;
    CellElementMap& mapa = *z.mapaCeldas;
    const size_t n = elementos.size(), p = concentracionAire.size();
    for (size_t k = 0; k < n; ++k) {
        mapa.SetElementTemperature(static_cast<int>(k), temperaturaSuperficie[k][0] + kKelvin);
        for (size_t j = 0; j < p; ++j) {
            float emision = 0.0f;
            elementos[k]->ValorCapa(static_cast<int32_t>(j), &emision);
            mapa.SetSurfaceConcentration(static_cast<int>(j), static_cast<int>(k), concentracionSuperficie[j][k][0]);
            mapa.SetSurfaceEmission(static_cast<int>(j), static_cast<int>(k), emision);
        }
    }
    const std::vector<float>& fan = condicionesSistemas->horarioVentilador;
    const int32_t h = Hora();
    const float ventilador =
        fan.empty() ? 0.0f : fan[static_cast<size_t>(std::max(0, std::min(h, static_cast<int32_t>(fan.size()) - 1)))];
    // The step is solved once per pass; its files are those of the last.
    z.modeloZonal->SetWriteFiles(ultimaPasada_);
    z.modeloZonal->StartStep(paso, ParametrosDelCalculo().pasoTiempo, static_cast<float>(instante),
                             static_cast<int32_t>(ventilador));
    z.numCeldas = z.modeloZonal->CellCount();
    // The outlet, inside its wall, opens into one cell of every layout (a
    // centre on the line between two cells into one of them); a step
    // without it would leave the room without its pressure reference.
    bool salida = false;
    const CellArray& celdas = z.modeloZonal->Grid().Cells();
    for (size_t c = 1; c < celdas.size() && !salida; ++c)
        for (int32_t v : celdas[c]->Neighbours()) salida = salida || v == kOutlet;
    if (!salida) {
        const AberturaZonal& a = condicionesSistemas->salidaZonal;
        char valores[96];
        std::snprintf(valores, sizeof valores, "(OUTLET-X = %g, OUTLET-Y = %g; ", static_cast<double>(a.x),
                      static_cast<double>(a.y));
        Global1::Comprobar(false, std::string("Modelo zonal: ninguna celda abre a la salida de aire ") + valores +
                                      Alcance("OUTLET", a.pared, ALoLargoDeY(a, mapa.Room()), mapa.Room()) +
                                      ") en el paso " + std::to_string(paso) + ": SYSTEM-CONDITIONS " +
                                      condicionesSistemas->nombre + " (espacio " + nombre + ")");
    }
    z.concentracionCeldas.assign(p, {});
    for (size_t j = 0; j < p; ++j) z.concentracionCeldas[j].assign(static_cast<size_t>(z.numCeldas), concentracionAire[j]);
    z.modeloZonal->Solve(z.concentracionCeldas);
    mapa.BuildFaceMap(ultimaPasada_);
    for (size_t k = 0; k < n; ++k) {
        temperaturaAireLado[k] = mapa.NearCellTemperature(static_cast<int>(k)) - kKelvin;
        for (size_t j = 0; j < p; ++j)
            concentracionAireLado[j][k] = mapa.NearCellConcentration(static_cast<int>(j), static_cast<int>(k));
    }
    temperaturaAire = z.modeloZonal->MeanTemperature() - kKelvin;
    const std::vector<float>& medias = z.modeloZonal->MeanConcentrations();
    for (size_t j = 0; j < p; ++j) concentracionAire[j] = concentracionMedia[j] = j < medias.size() ? medias[j] : 0.0f;
    mapa.SetRoomTemperature(temperaturaAire + kKelvin);
    z.modeloZonal->EndStep();

    // The near-cell values of the step's last pass.
    if (ultimaPasada_) {
        char nombreFichero[32];
        std::snprintf(nombreFichero, sizeof nombreFichero, "$$$RESU%03d.txt", static_cast<int>(-numeroZona));
        const std::string ruta = Directorios::Instancia()->RutaTmp(nombreFichero);
        // A write the disk did not take stays in the stream's error flag,
        // which the close reports.
        std::FILE* f = AbrirEscrito(ruta, "w");
        for (size_t k = 0; k < n; ++k) std::fprintf(f, "%d %f\n", static_cast<int>(k), temperaturaAireLado[k]);
        for (size_t k = 0; k < n; ++k)
            for (size_t j = 0; j < p; ++j)
                std::fprintf(f, "%d %d %f\n", static_cast<int>(k), static_cast<int>(j), concentracionAireLado[j][k]);
        for (int i = 0; i < 12; ++i) std::fprintf(f, "%f ", 0.0);
        std::fprintf(f, "\n");
        CerrarEscrito(f, ruta);
    }

    // The zonal model runs no plant: it hands back the room's air and the
    // outdoor state of the instant.
    const DatosModeloAire d = Datos(paso);
    s = SalidasModeloAire{};
    s.concentraciones = concentracionAire;
    s.horaDia = static_cast<float>(std::fmod(instante, 24.0));
    s.temperaturaAire = temperaturaAire;
    s.temperaturaExterior = d.temperaturaExterior;
    s.humedadExterior = d.humedadExterior;
    s.humedadAire = humedadAnterior;
}
