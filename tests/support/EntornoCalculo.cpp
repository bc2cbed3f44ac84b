#include "EntornoCalculo.h"

#include <cmath>
#include <fstream>

#include "Directorios.h"
#include "Fatal.h"

std::unique_ptr<PoliArea> Rectangulo(float azimut, float inclinacion, float ancho, float alto) {
    const double a = azimut * M_PI / 180.0, t = inclinacion * M_PI / 180.0;
    Vector3 n(static_cast<float>(std::sin(t) * std::sin(a)), static_cast<float>(std::sin(t) * std::cos(a)),
              static_cast<float>(std::cos(t)));
    // In-plane axes u, v with u x v = n.
    Vector3 u = std::fabs(std::sin(t)) < 1e-6 ? Vector3(1, 0, 0) : ProductoVectorial(Vector3(0, 0, 1), n);
    Normalizar(u);
    Vector3 v = ProductoVectorial(n, u);
    auto p = std::make_unique<PoliArea>(1);
    auto* c = new PLinea(4);
    c->vertices[0] = new Point3(0, 0, 0);
    c->vertices[1] = new Point3(Escalar(u, ancho));
    c->vertices[2] = new Point3(SumaPuntos(Escalar(u, ancho), Escalar(v, alto)));
    c->vertices[3] = new Point3(Escalar(v, alto));
    p->contornos[0] = c;
    p->Inicializar();
    return p;
}

EntornoCalculo::EntornoCalculo(int32_t horas, int32_t numeroZonas, int32_t primeraHora)
    : global2(CarpetaTemporal("entorno") + "prueba.log1") {
    gGlobal1 = &global1;
    gGlobal2 = &global2;
    global2.numeroHoras = horas;
    global2.numeroPasos = horas;
    global2.primeraHora = primeraHora;
    global2.ultimaHora = primeraHora + horas - 1;
    global2.numeroZonas = numeroZonas;
    defectos = std::make_unique<ValoresPorDefecto>(std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp");
    gValoresPorDefecto = defectos.get();
    edificio.numeroZonas = numeroZonas;
    for (int32_t i = 0; i < numeroZonas; ++i) {
        auto z = std::make_unique<Zona>();
        z->numero = -(i + 1);
        z->nombre = "\"Zona " + std::to_string(i) + "\"";
        z->temperaturaAire.assign(static_cast<size_t>(horas), 20.0f);
        edificio.zonas.push_back(z.get());
        zonas.push_back(std::move(z));
    }
    edificio.marcasMultiplicado.assign(static_cast<size_t>(numeroZonas), 0);
    gEdificio = &edificio;
}

EntornoCalculo::~EntornoCalculo() {
    if (lector) {
        gLeerBDL = nullptr;
        Directorios::Liberar();
    }
    gExcitacion = nullptr;
    gTablaElementos = nullptr;
    gEdificio = nullptr;
    gValoresPorDefecto = nullptr;
    gGlobal2 = nullptr;
    gGlobal1 = nullptr;
}

Excitacion& EntornoCalculo::CrearExcitacion(bool sombreado, const std::string& clima) {
    excitacion = std::make_unique<Excitacion>(clima.empty() ? "prueba.MET2" : clima, sombreado);
    if (clima.empty())
        excitacion->ReservarClima(global2.numeroHoras);
    else
        excitacion->CargarClima();
    gExcitacion = excitacion.get();
    PonerSuperficies();
    return *excitacion;
}

int32_t EntornoCalculo::AnadirSuperficie(float azimut, float inclinacion, bool ventana) {
    const int32_t indice = static_cast<int32_t>(poligonos.size());
    poligonos.push_back(Rectangulo(azimut, inclinacion));
    (ventana ? ventanas : muros).push_back(indice);
    if (excitacion) PonerSuperficies();
    return indice;
}

void EntornoCalculo::PonerSuperficies() {
    recinto = std::make_unique<Recinto>(static_cast<int32_t>(poligonos.size()));
    for (size_t i = 0; i < poligonos.size(); ++i) recinto->superficies[i] = poligonos[i].get();
    recinto->numero = static_cast<int32_t>(poligonos.size());
    edificio.recintoTotal = recinto.get();
    if (excitacion) {
        std::vector<float*> registros(ventanas.size(), nullptr);
        excitacion->PonerSuperficies(recinto.get(), ventanas, muros, registros);
    }
}

TablaElementos& EntornoCalculo::CrearTabla() {
    tabla = std::make_unique<TablaElementos>();
    gTablaElementos = tabla.get();
    return *tabla;
}

LeerBDL& EntornoCalculo::LeerDeck(const std::string& nombre, const std::string& texto) {
    const std::string carpeta = CarpetaTemporal(nombre);
    const std::string deck = carpeta + "casa.inp";
    {
        std::ofstream f(deck, std::ios::binary);
        f << texto;
    }
    lector = std::make_unique<LeerBDL>(deck, std::string(HALVORA_DATA_DIR) + "/Ostrel/BDCatalogo.bdc");
    gLeerBDL = lector.get();
    const int32_t zonasDoble = global2.numeroZonas;
    global2.LeerParametrosGenerales(*lector, deck);
    global2.numeroZonas = zonasDoble;
    for (auto& z : zonas) z->temperaturaAire.assign(static_cast<size_t>(global2.numeroHoras), 20.0f);
    Directorios::Instancia()->PonerDirectorio("Tmp", carpeta);
    Directorios::Instancia()->PonerDirectorio("Lib", std::string(HALVORA_DATA_DIR) + "/Ostrel/");
    return *lector;
}
