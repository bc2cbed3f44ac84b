// The deck templates against the engine: the deck writer fills every block of
// the three templates, and the engine's vocabulary check accepts both decks,
// its reader builds every object of them and asks for every keyword they
// write. A template that writes a word the engine does not read, or an object
// it does not build, fails here rather than in a technician's calculation.
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "ApoyoEditor.h"
#include "Directorios.h"
#include "Elemento.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "ListaSchedule.h"
#include "Vocabulario.h"

using namespace planvik;

namespace {

const char* const kOrientaciones[] = {"Norte", "Noreste", "Este", "Sureste", "Sur", "Suroeste", "Oeste", "Noroeste"};

// Spaces that between them switch on every block of the space template:
// one with an exterior wall and a window under each face number, every
// accessory of a window given (setback, overhang, obstacles, movable
// shading), and neither roof nor floor; one under a roof with a skylight, on
// the ground, beside a non-habitable space; one under a roof without a
// skylight, with a wall without a window.
std::vector<TModSupOr> EspaciosDeTodosLosBloques() {
    TModSupOr fachadas(kMaximoCaras);
    fachadas.NOMBRE_REF = "Espacio_001";
    fachadas.condicionesOperacionales = "Residencial";
    for (size_t i = 0; i < static_cast<size_t>(kMaximoCaras); ++i) {
        fachadas.orientacion[i] = kOrientaciones[i % 8];
        fachadas.longitud[i] = 9.0f + static_cast<float>(i);
        fachadas.porcentajeVentana[i] = 20.0f;
        fachadas.UMuro[i] = 0.85f;
        // Both kinds of reference window, and the highest solar factor the
        // editor takes (1: SHADING-COEF = 1/0.86, written 1.162791).
        fachadas.gVentana[i] = i % 2 ? 0.2f : i == 0 ? 1.0f : 0.75f;
        fachadas.FSV[i] = 0.4f;
        fachadas.ObsRet[i] = 0.1f;
        fachadas.ObsVolD[i] = 0.5f;
        fachadas.ObsVolL[i] = 0.2f;
        for (auto* h : {&fachadas.ObsH1, &fachadas.ObsH2, &fachadas.ObsH3, &fachadas.ObsH4}) (*h)[i] = 4.0f;
        for (auto* l : {&fachadas.ObsL1, &fachadas.ObsL2, &fachadas.ObsL3, &fachadas.ObsL4}) (*l)[i] = 10.0f;
    }
    TModSupOr casa(4);
    casa.NOMBRE_REF = "Espacio_002";
    casa.superficie = 30.0f;
    casa.condicionesOperacionales = "Residencial";
    casa.orientacion = {"Norte", "Cubierta", "Suelo", "Da a Esp. No Habitable"};
    casa.longitud = {18.0f, 30.0f, 30.0f, 9.0f};
    casa.porcentajeVentana = {25.0f, 10.0f, 0.0f, 0.0f};
    casa.UMuro = {0.85f, 0.5f, 0.5f, 1.0f};
    casa.FSI[1] = 0.35f;
    TModSupOr altillo(2);
    altillo.NOMBRE_REF = "Espacio_003";
    altillo.superficie = 12.0f;
    altillo.condicionesOperacionales = "Intensidad Baja-Duraci\xF3n 8h NO Acondicionado";
    altillo.orientacion = {"Sur", "Cubierta"};
    altillo.porcentajeVentana = {0.0f, 0.0f};
    altillo.UMuro = {0.85f, 0.5f};
    return {fachadas, casa, altillo};
}

// An object of a deck: its type, its name (quoted) and the keywords written
// in it. The run parameters outside the objects are the object of type "".
struct Objeto {
    std::string tipo, nombre;
    std::vector<std::string> claves;
};

std::vector<Objeto> Objetos(const std::string& deck) {
    std::vector<Objeto> objetos{{"", "", {}}};
    const std::regex cabecera("^(\"[^\"]*\") = ([A-Z-]+)\\s*$");
    const std::regex clave("^\\s*([A-Za-z0-9/_-]+) = ");
    std::istringstream f(deck);
    bool dentro = false;
    for (std::string linea; std::getline(f, linea);) {
        std::smatch m;
        if (std::regex_match(linea, m, cabecera)) {
            objetos.push_back({m[2], m[1], {}});
            dentro = true;
        } else if (linea.find("..") != std::string::npos) {
            dentro = false;
        } else if (std::regex_search(linea, m, clave)) {
            (dentro ? objetos.back() : objetos.front()).claves.push_back(m[1]);
        }
    }
    return objetos;
}

// The keywords the engine's readers ask for, by object (type and quoted
// name): an object reader's origin ends with the object's name; the run's
// main reader (origin: the deck) answers for the run parameters.
std::map<std::pair<std::string, std::string>, std::set<std::string>> gPedidas;
std::string gRutaDeck;
::LeerBDL::ObservadorClaves gObservadorAnterior = nullptr;

void Anotar(const ::LeerBDL& lector, const std::string& clave) {
    if (gObservadorAnterior) gObservadorAnterior(lector, clave);
    std::string c = clave;
    while (!c.empty() && (c.back() == ' ' || c.back() == '=')) c.pop_back();
    c.erase(0, c.find_first_not_of(' '));
    const std::string& origen = lector.Origen();
    if (lector.Tipo().empty()) {
        if (origen == gRutaDeck) gPedidas[{"", ""}].insert(c);
        return;
    }
    // A reader of the text from a keyword on (the building parameters) names
    // no object: it answers for every object of its type.
    const size_t abre = origen.size() > 1 && origen.back() == '"' ? origen.rfind('"', origen.size() - 2) : std::string::npos;
    gPedidas[{lector.Tipo(), abre == std::string::npos ? "" : origen.substr(abre)}].insert(c);
}

// Asked of the object, of a reader of its type's text, or of the whole deck
// (the reader finds a keyword wherever it stands: INTERNAL-PARTITIONS is a
// run setting that the decks write among the building parameters).
bool Pedida(const Objeto& o, const std::string& clave) {
    for (const auto& k : {std::pair{o.tipo, o.nombre}, std::pair{o.tipo, std::string()}, std::pair{std::string(), std::string()}}) {
        const auto p = gPedidas.find(k);
        if (p != gPedidas.end() && p->second.count(clave)) return true;
    }
    return false;
}

// Read without asking for the keyword: a polygon's vertices, in order from
// its first; a glazing's shading coefficient, by the value after the word
// where it stands as a keyword (TYPE = SHADING-COEF names it too).
bool LeidaPorPosicion(const Objeto& o, const std::string& clave) {
    return (o.tipo == "POLYGON" && std::regex_match(clave, std::regex("V[0-9]+"))) ||
           (o.tipo == "GLASS-TYPE" && clave == "SHADING-COEF");
}

// The layer set of a space's interior partitions: the deck writer fills it
// in every space, and no element of the deck is made of it.
bool SinElemento(const Objeto& o) {
    return std::regex_match(o.nombre, std::regex("\"(Capas|Construccion) Tabique E[0-9]+\""));
}

// The heads of a template's objects, with the space number in place of its
// placeholders (##100##, ##101##).
std::vector<std::string> Cabeceras(const std::string& plantilla, int espacio) {
    std::vector<std::string> v;
    std::istringstream f(plantilla);
    const std::regex cabecera("^\"[^\"]*\" = [A-Z-]+");
    for (std::string linea; std::getline(f, linea);) {
        std::smatch m;
        if (!std::regex_search(linea, m, cabecera)) continue;
        std::string c = m[0];
        for (const char* k : {"##100##", "##101##"})
            for (size_t p; (p = c.find(k)) != std::string::npos;) c.replace(p, 7, std::to_string(espacio));
        v.push_back(c);
    }
    return v;
}

}  // namespace

TEST(PlantillasMotor, CadaBloqueLoLeeYLoConstruyeElMotor) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    std::vector<TModSupOr> espacios = EspaciosDeTodosLosBloques();
    const std::string dir = CarpetaTemporal("plantillas_motor");
    ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, false));
    ASSERT_TRUE(GenerarEntrada(espacios, dir, "CASO", prueba::Libreria(), base, true));
    ASSERT_TRUE(dp.d.registros.empty()) << dp.d.registros[0].texto;
    const std::string catalogo = prueba::Libreria() + "Ostrel/BDCatalogo.bdc";

    for (const char* nombreDeck : {"CASO.inp", "CASO_IM.inp"}) {
        SCOPED_TRACE(nombreDeck);
        const std::string ruta = dir + nombreDeck;
        const std::string deck = prueba::LeerArchivo(ruta);
        EXPECT_EQ(deck.find("##"), std::string::npos);
        EXPECT_EQ(deck.find("$$"), std::string::npos);

        // Every object of the three templates reached the deck, every block
        // of the space template for at least one of the spaces.
        for (const char* plantilla : {"Plantilla_DatosGenerales.txt", "Plantilla_Modulo.txt", "Plantilla_COF.txt"}) {
            const std::string texto = prueba::LeerArchivo(prueba::Libreria() + plantilla);
            const std::vector<std::string> cabeceras = Cabeceras(texto, 1);
            for (size_t i = 0; i < cabeceras.size(); ++i) {
                bool esta = false;
                for (int n = 1; n <= static_cast<int>(espacios.size()) && !esta; ++n)
                    esta = deck.find(Cabeceras(texto, n)[i]) != std::string::npos;
                EXPECT_TRUE(esta) << plantilla << ": " << cabeceras[i];
            }
        }

        // The engine's check of the input files accepts the deck.
        EXPECT_EQ(MensajeFatal([&] { vocabulario::ComprobarDeck(ruta, catalogo); }), "<sin error>");

        // The engine reads it and builds the building, noting every keyword
        // its readers ask each object for.
        gPedidas.clear();
        gRutaDeck = ruta;
        gObservadorAnterior = ::LeerBDL::observadorClaves;
        ::LeerBDL::observadorClaves = Anotar;
        std::vector<std::string> zonas, elementos;
        const std::string fallo = MensajeFatal([&] {
            // The run's own reading order: the deck joined with the
            // catalogue, the run parameters, the schedules, the building.
            EntornoCalculo entorno(48, 0);
            entorno.lector = std::make_unique<::LeerBDL>(ruta, catalogo);
            ::LeerBDL& lector = *entorno.lector;
            gLeerBDL = &lector;
            entorno.global2.LeerParametrosGenerales(lector, ruta);
            Directorios::Instancia()->PonerDirectorio("Tmp", dir);
            Directorios::Instancia()->PonerDirectorio("Lib", prueba::Libreria() + "Ostrel/");
            ListaSchedule horarios(lector);
            gListaSchedule = &horarios;
            gEdificio = nullptr;
            Edificio edificio(lector);
            for (const Zona* z : edificio.zonas) zonas.push_back(z->nombre);
            for (const Elemento* e : edificio.elementos) elementos.push_back(e->nombre);
            gListaSchedule = nullptr;
        });
        ::LeerBDL::observadorClaves = gObservadorAnterior;
        gListaSchedule = nullptr;
        ASSERT_EQ(fallo, "<sin error>");

        const std::set<std::string> tiposElemento = {"EXTERIOR-WALL", "ROOF", "INTERIOR-WALL", "UNDERGROUND-WALL",
                                                     "WINDOW"};
        size_t espaciosDeck = 0, elementosDeck = 0, sinElemento = 0;
        for (const Objeto& o : Objetos(deck)) {
            if (o.tipo == "SPACE") {
                ++espaciosDeck;
                EXPECT_NE(std::find(zonas.begin(), zonas.end(), o.nombre), zonas.end()) << "sin zona: " << o.nombre;
            } else if (tiposElemento.count(o.tipo)) {
                ++elementosDeck;
                EXPECT_NE(std::find(elementos.begin(), elementos.end(), o.nombre), elementos.end())
                    << "sin elemento: " << o.tipo << " " << o.nombre;
            }
            if (SinElemento(o)) {
                ++sinElemento;
                continue;
            }
            for (const std::string& c : o.claves)
                EXPECT_TRUE(Pedida(o, c) || LeidaPorPosicion(o, c))
                    << (o.tipo.empty() ? "(fuera de los objetos)" : o.tipo + " " + o.nombre) << ": el motor no lee "
                    << c;
        }
        EXPECT_EQ(espaciosDeck, espacios.size());
        EXPECT_EQ(zonas.size(), espacios.size());
        EXPECT_EQ(elementos.size(), elementosDeck);
        EXPECT_EQ(sinElemento, 2 * espacios.size());
    }
}
