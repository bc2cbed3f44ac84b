// The example dwelling with one key at each end of the range the pages give
// it (docs/mensajes.md, the library's README): each end runs, with the
// result the pages say, or is refused naming the key, the value, the bound
// and the file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Fatal.h"
#include "Paralelo.h"
#include "Proceso.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;

// The console speaks UTF-8: a Windows-1252 text as it is printed (the
// texts here use only its Latin-1 letters).
std::string Utf8(const std::string& t) {
    std::string u;
    for (unsigned char c : t) {
        if (c < 0x80) {
            u += static_cast<char>(c);
        } else {
            u += static_cast<char>(0xC0 | (c >> 6));
            u += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return u;
}

std::string Ejemplo() { return LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp"); }

// The text with the line that starts with `inicio` (after its blanks) put in
// place of `linea`; with `linea` empty, the line taken out.
std::string CambiarLinea(const std::string& texto, const std::string& inicio, const std::string& linea) {
    std::istringstream in(texto);
    std::string salida;
    bool hecho = false;
    for (std::string l; std::getline(in, l);) {
        const size_t p = l.find_first_not_of(' ');
        if (!hecho && p != std::string::npos && l.compare(p, inicio.size(), inicio) == 0) {
            hecho = true;
            if (!linea.empty()) salida += linea + "\n";
            continue;
        }
        salida += l + "\n";
    }
    EXPECT_TRUE(hecho) << "no hay ninguna l\xEDnea " << inicio;
    return salida;
}

// The text with `linea` after the line `tras`.
std::string Anadir(const std::string& texto, const std::string& tras, const std::string& linea) {
    std::string t = texto;
    const size_t p = t.find(tras + "\n");
    EXPECT_NE(p, std::string::npos) << tras;
    if (p != std::string::npos) t.insert(p + tras.size() + 1, linea + "\n");
    return t;
}

struct Corrida {
    SalidaProceso salida;
    std::string res;
    double calefaccion = 0.0, refrigeracion = 0.0;  // kWh/m², the year
};

// The deck by the method, with a library whose defaults file is `defectos`.
Corrida Correr(const std::string& nombre, const std::string& metodo, const std::string& deck,
               const std::string& defectos) {
    const std::string dir = CarpetaTemporal("limites_" + nombre);
    fs::create_directories(dir + "Temporal");
    fs::copy(kBin + "/Libreria/Ostrel", dir + "Ostrel", fs::copy_options::recursive);
    std::ofstream(dir + "Ostrel/defectos.inp", std::ios::binary | std::ios::trunc) << defectos;
    std::ofstream(dir + "casa.inp", std::ios::binary)
        << CambiarLinea(deck, "CALCULATION-METHOD", "CALCULATION-METHOD = " + metodo);
    Corrida c;
    c.salida = EjecutarQuarvel("#" + dir + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir +
                               "casa.sal," + dir + "Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
    c.res = LeerFicheroEntero(dir + "casa.res");
    const size_t p = c.res.find("RESULTADOS A NIVEL EDIFICIO");
    if (p != std::string::npos) {
        std::istringstream in(c.res.substr(p));
        std::string l;
        std::getline(in, l);
        std::getline(in, l);
        std::getline(in, l);
        std::sscanf(l.c_str(), "%lf , %lf", &c.calefaccion, &c.refrigeracion);
    }
    if (c.salida.estado == 0) fs::remove_all(dir);
    return c;
}

struct Caso {
    const char* nombre;
    const char* metodo;
    bool enDefectos;      // a key of the defaults file; else of the deck
    const char* inicio;   // the line it replaces (deck or defaults), or the line it follows when `anadir`
    const char* linea;    // the key with its value
    bool anadir;
    // Refused: what the message holds ({} when the value runs).
    std::vector<std::string> rechazo;
    // Runs with results identical to those of the unchanged example.
    bool igualQueElEjemplo = false;
};

TEST(LimitesDeClaves, CadaExtremoCorreONombraLoRechazado) {
    const std::string deck = Ejemplo();
    const std::string defectos = LeerFicheroEntero(kBin + "/Libreria/Ostrel/defectos.inp");
    ASSERT_FALSE(deck.empty());
    ASSERT_FALSE(defectos.empty());
    const std::string enDefectos = "defectos.inp, l\xEDnea ";
    const std::string vidrio = "GLASS-CONDUCTANCE (";
    const std::string objetoVidrio = ", GLASS-TYPE \"Doble vidriado\"): vale 3 W/m\xB2K y no puede pasar de ";
    const std::vector<Caso> casos = {
        // The furniture's stored heat over the hourly methods' one step.
        {"deltat_3600", "INDIRECTO", true, "DELTAT", "DELTAT = 3600", false, {}, true},
        {"deltat_60", "INDIRECTO", true, "DELTAT", "DELTAT = 60", false,
         {enDefectos + "4: DELTAT = 60: valor imposible (debe ser 3600;", "INDIRECTO y MATRICIAL"}},
        {"deltat_3601", "MATRICIAL", true, "DELTAT", "DELTAT = 3601", false, {"DELTAT = 3601", "debe ser 3600"}},
        // Films: each end within the films' own bounds runs, but the
        // example's glass (U 3.0) is above the U of films that low.
        {"hrint_0", "INDIRECTO", true, "HRINT ", "HRINT = 0", false,
         {vidrio, objetoVidrio + "2.2696 W/m\xB2K", "HRINT = 0 del fichero de valores por defecto", "/Ostrel/defectos.inp"}},
        {"hrint_1000", "INDIRECTO", true, "HRINT ", "HRINT = 1000", false, {}},
        {"hcext_01", "MATRICIAL", true, "HCEXT", "HCEXT = 0.1", false,
         {vidrio, objetoVidrio + "2.9199 W/m\xB2K", "HCEXT = 0.1, HREXT = 4.63"}},
        {"hcext_1000", "MATRICIAL", true, "HCEXT", "HCEXT = 1000", false, {}},
        {"hcext_0", "INDIRECTO", true, "HCEXT", "HCEXT = 0", false,
         {enDefectos + "5: HCEXT = 0: valor imposible (debe ser mayor que 0 y hasta 1000)"}},
        // The glazing's own transmittance: up to the films' U alone.
        {"u_5825", "DIRECTO1", false, "GLASS-CONDUCTANCE", "   GLASS-CONDUCTANCE = 5.825", false, {}},
        {"u_583", "INDIRECTO", false, "GLASS-CONDUCTANCE", "   GLASS-CONDUCTANCE = 5.83", false,
         {"U demasiado alto en GLASS-CONDUCTANCE (", "casa.inp, l\xEDnea 38, GLASS-TYPE \"Doble vidriado\"): vale 5.83 ",
          "no puede pasar de 5.8254 W/m\xB2K", "HCEXT = 20, HREXT = 4.63, HCINT = 2.5 y HRINT = 5.13"}},
        {"u_100", "INDIRECTO", false, "GLASS-CONDUCTANCE", "   GLASS-CONDUCTANCE = 100", false,
         {"l\xEDnea 38", "vale 100 ", "5.8254"}},
        // Ground values the ground wall reads and never uses.
        {"ground_r_0", "INDIRECTO", true, "GROUND-R ", "GROUND-R = 0", false, {}, true},
        {"ground_r_1000", "INDIRECTO", true, "GROUND-R ", "GROUND-R = 1000", false, {}, true},
        {"l2d_0", "DIRECTO1", true, "GROUND-L2DSTEADY", "GROUND-L2DSTEADY = 0", false, {}, true},
        {"l2d_1e30", "DIRECTO1", true, "GROUND-L2DSTEADY", "GROUND-L2DSTEADY = 1e30", false, {}, true},
        {"zground_menos", "MATRICIAL", true, "GROUND-ZGROUND", "GROUND-ZGROUND = -10000", false, {}, true},
        {"zground_mas", "MATRICIAL", true, "GROUND-ZGROUND", "GROUND-ZGROUND = 10000", false, {}, true},
        // Inside defaults of the opaque faces, at both ends.
        {"emisividad_0", "DIRECTO1", true, "EMISIVIDAD", "EMISIVIDAD = 0", false, {}},
        {"emisividad_1", "DIRECTO1", true, "EMISIVIDAD", "EMISIVIDAD = 1", false, {}},
        {"abs_0", "MATRICIAL", true, "ABS-CORTA", "ABS-CORTA = 0", false, {}},
        {"abs_1", "INDIRECTO", true, "ABS-CORTA", "ABS-CORTA = 1", false, {}},
        // The building's air changes and their shares.
        {"ach_100", "INDIRECTO", false, "AIR-CHANGES/HR", "   AIR-CHANGES/HR = ( 100 )", false, {}},
        {"porcentaje_0", "INDIRECTO", false, "PERCENTAGE-AIR-CHANGES", "   PERCENTAGE-AIR-CHANGES = ( 0 )", false,
         {"por porcentajes: PERCENTAGE-AIR-CHANGES (", "casa.inp, l\xEDnea 13, BUILD-PARAMETERS) suma 0",
          "debe sumar m\xE1s de 0", "AIR-CHANGES/HR"}},
        {"porcentaje_dos", "INDIRECTO", false, "PERCENTAGE-AIR-CHANGES", "   PERCENTAGE-AIR-CHANGES = ( 50, 50 )",
         false, {"tiene 2 valores y AIR-CHANGES/HR (", "l\xEDnea 12", "tiene 1 valor: debe dar un porcentaje"}},
        {"porcentaje_100", "INDIRECTO", false, "PERCENTAGE-AIR-CHANGES", "   PERCENTAGE-AIR-CHANGES = ( 100 )", false,
         {}, true},
    };
    // The example by each method, then every case: all runs side by side.
    std::vector<std::function<Corrida()>> trabajos = {
        [&] { return Correr("base_i", "INDIRECTO", deck, defectos); },
        [&] { return Correr("base_m", "MATRICIAL", deck, defectos); },
        [&] { return Correr("base_d", "DIRECTO1", deck, defectos); }};
    for (const Caso& c : casos)
        trabajos.push_back([&] {
            const std::string d = c.enDefectos ? deck : CambiarLinea(deck, c.inicio, c.linea);
            const std::string f = c.enDefectos ? CambiarLinea(defectos, c.inicio, c.linea) : defectos;
            return Correr(c.nombre, c.metodo, d, f);
        });
    const std::vector<Corrida> corridas = EnParalelo(trabajos);
    const Corrida* base = corridas.data();
    for (size_t k = 0; k < 3; ++k) ASSERT_EQ(base[k].salida.estado, 0) << base[k].salida.texto;
    auto deMetodo = [&](const std::string& m) -> const Corrida& {
        return m == "INDIRECTO" ? base[0] : m == "MATRICIAL" ? base[1] : base[2];
    };
    for (size_t k = 0; k < casos.size(); ++k) {
        const Caso& c = casos[k];
        SCOPED_TRACE(c.nombre);
        const Corrida& r = corridas[3 + k];
        if (c.rechazo.empty()) {
            ASSERT_EQ(r.salida.estado, 0) << r.salida.texto;
            EXPECT_NE(r.salida.texto.find("Fin de los calculos"), std::string::npos);
            EXPECT_TRUE(std::isfinite(r.calefaccion) && std::isfinite(r.refrigeracion));
            if (c.igualQueElEjemplo) {
                EXPECT_EQ(r.res, deMetodo(c.metodo).res);
            }
        } else {
            EXPECT_EQ(r.salida.estado, 3) << r.salida.texto;
            for (const std::string& s : c.rechazo)
                EXPECT_NE(r.salida.texto.find(Utf8(s)), std::string::npos) << s << "\n" << r.salida.texto;
            EXPECT_TRUE(r.res.empty());
        }
    }
}

// An inside emissivity of 0 is a surface that exchanges no long-wave
// radiation, the limit of the smallest ones: the surface-balance method
// gives at 0 what it gives at 0.001, and does not take the default 0.9
// in its place.
TEST(LimitesDeClaves, EmisividadInteriorCeroEsElLimiteDeLasPequenas) {
    const std::string deck = Ejemplo();
    const std::string defectos = LeerFicheroEntero(kBin + "/Libreria/Ostrel/defectos.inp");
    const std::string muro = "   LAYERS = \"Capas muro exterior\"";
    const Corrida cero = Correr("emis_0", "DIRECTO1", Anadir(deck, muro, "   INSIDE-EMISSIVITY = 0"), defectos);
    const Corrida casi = Correr("emis_0001", "DIRECTO1", Anadir(deck, muro, "   INSIDE-EMISSIVITY = 0.001"), defectos);
    const Corrida uno = Correr("emis_1", "DIRECTO1", Anadir(deck, muro, "   INSIDE-EMISSIVITY = 1"), defectos);
    const Corrida base = Correr("emis_base", "DIRECTO1", deck, defectos);
    for (const Corrida* c : {&cero, &casi, &uno, &base}) ASSERT_EQ(c->salida.estado, 0) << c->salida.texto;
    EXPECT_NEAR(cero.calefaccion, casi.calefaccion, 0.002 * std::fabs(casi.calefaccion));
    EXPECT_NE(cero.res, base.res);
    // Every face reflecting all long-wave radiation (EMISIVIDAD and
    // EMI_PARTITION 0, so windows and partitions too): no surface exchanges
    // with another, the limit of every emissivity at 0.001.
    auto todas = [&](const char* e) {
        return CambiarLinea(CambiarLinea(defectos, "EMISIVIDAD", std::string("EMISIVIDAD = ") + e), "EMI_PARTITION",
                            std::string("EMI_PARTITION = ") + e);
    };
    const Corrida espejo = Correr("emis_espejo", "DIRECTO1", deck, todas("0"));
    const Corrida casiEspejo = Correr("emis_casi_espejo", "DIRECTO1", deck, todas("0.001"));
    ASSERT_EQ(espejo.salida.estado, 0) << espejo.salida.texto;
    ASSERT_EQ(casiEspejo.salida.estado, 0) << casiEspejo.salida.texto;
    EXPECT_NEAR(espejo.calefaccion, casiEspejo.calefaccion, 0.002 * std::fabs(casiEspejo.calefaccion));
}

// A building rate of 0 counts as none given (docs/hemisferio-sur.md): the
// same results as the deck without the list, and no summer-night air, which
// a rate of 0.001 brings.
TEST(LimitesDeClaves, RenovacionesDelEdificioCeroSonNingunas) {
    const std::string deck = Ejemplo();
    const std::string defectos = LeerFicheroEntero(kBin + "/Libreria/Ostrel/defectos.inp");
    const Corrida cero = Correr("ach_0", "INDIRECTO", CambiarLinea(deck, "AIR-CHANGES/HR", "   AIR-CHANGES/HR = ( 0 )"),
                                defectos);
    const Corrida sin = Correr("ach_sin", "INDIRECTO",
                               CambiarLinea(CambiarLinea(deck, "AIR-CHANGES/HR", ""), "PERCENTAGE-AIR-CHANGES", ""),
                               defectos);
    const Corrida casi = Correr("ach_0001", "INDIRECTO",
                                CambiarLinea(deck, "AIR-CHANGES/HR", "   AIR-CHANGES/HR = ( 0.001 )"), defectos);
    for (const Corrida* c : {&cero, &sin, &casi}) ASSERT_EQ(c->salida.estado, 0) << c->salida.texto;
    EXPECT_DOUBLE_EQ(cero.calefaccion, sin.calefaccion);
    EXPECT_DOUBLE_EQ(cero.refrigeracion, sin.refrigeracion);
    // Four air changes on summer nights cool the dwelling.
    EXPECT_GT(cero.refrigeracion, 2.0 * casi.refrigeracion);
}

// The weighting factors' sizes at the ends of their ranges. A denominator of
// two poles fitted over 99 hours or fewer misses its series within them by
// a tenth of the response's sum, which the slow tail must carry: the
// example's heating stays within 1 % of the shipped fit's.
TEST(LimitesDeClaves, TamanosDelAjusteDeFactoresDePonderacion) {
    const std::string deck = Ejemplo();
    const std::string defectos = LeerFicheroEntero(kBin + "/Libreria/Ostrel/defectos.inp");
    const Corrida base = Correr("ajuste_base", "INDIRECTO", deck, defectos);
    ASSERT_EQ(base.salida.estado, 0) << base.salida.texto;
    ASSERT_LT(base.calefaccion, -40.0);
    const std::pair<const char*, const char*> tamanos[] = {{"2", "24"}, {"2", "50"}, {"2", "100"}, {"21", "24"},
                                                           {"21", "100"}, {"6", "24"}};
    for (const auto& [polos, terminos] : tamanos) {
        SCOPED_TRACE(std::string("MAX-DEN = ") + polos + ", NINT-WF = " + terminos);
        const std::string f = CambiarLinea(CambiarLinea(defectos, "MAX-DEN", std::string("MAX-DEN = ") + polos),
                                           "NINT-WF", std::string("NINT-WF = ") + terminos);
        const Corrida r = Correr(std::string("ajuste_") + polos + "_" + terminos, "INDIRECTO", deck, f);
        ASSERT_EQ(r.salida.estado, 0) << r.salida.texto;
        EXPECT_NEAR(r.calefaccion, base.calefaccion, 0.01 * -base.calefaccion);
    }
}

}  // namespace
