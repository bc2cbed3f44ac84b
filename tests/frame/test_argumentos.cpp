// How the engine reads the one comma-separated argument text the editor gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fatal.h"
#include "Principal.h"

namespace {

struct CasoArgumentos {
    const char* texto;
    Argumentos esperado;
};

const std::string M = kMarcadorPorDefecto;

const CasoArgumentos kCasos[] = {
    // Five tokens: argument 6 takes the default marker.
    {"a,b,c,d,e", {"a", "b", "c", "d", "e", M, "", "", ""}},
    // Fewer tokens leave the rest empty.
    {"a,b", {"a", "b", "", "", "", M, "", "", ""}},
    // Everything up to the last '#' is ignored.
    {"x#y#a,b,c,d,e,f", {"a", "b", "c", "d", "e", "f", "", "", ""}},
    // Blanks before a token's first character go; inner blanks stay.
    {"#  a b,  c", {"a b", "c", "", "", "", M, "", "", ""}},
    // Seven tokens: the seventh goes to argument 9, not 7.
    {"a,b,c,d,e,f,g", {"a", "b", "c", "d", "e", "f", "", "", "g"}},
    // Eight tokens fill arguments 7 and 8 and leave 9 empty.
    {"a,b,c,d,e,f,g,h", {"a", "b", "c", "d", "e", "f", "g", "h", ""}},
    {"a,b,c,d,e,f,g,h,i", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
    // Ten or more tokens fill arguments 1 to 6 only.
    {"a,b,c,d,e,f,g,h,i,j", {"a", "b", "c", "d", "e", "f", "", "", ""}},
    // A trailing comma adds an empty token and changes the row: six tokens.
    {"a,b,c,d,e,", {"a", "b", "c", "d", "e", "", "", "", ""}},
    // Empty tokens between commas are kept.
    {"a,,c", {"a", "", "c", "", "", M, "", "", ""}},
};

TEST(Argumentos, SeparacionPorTabla) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(SepararArgumentos(c.texto), c.esperado);
    }
}

// More fields than the nine the engine reads are refused; the commas before
// the last '#' are not in the list.
TEST(Argumentos, MasDeNueveCamposSeRechazan) {
    const struct {
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"#a,b,c,d,e,f,g,h,i", "<sin error>"},
        {"x,y,z#a,b,c,d,e,f,g,h,i", "<sin error>"},
        {"#a,b,c,d,e,f,g,h,i,", "La l\xEDnea de \xF3rdenes tiene 10 campos separados por comas"},
        {"#a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t", "tiene 20 campos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string m = MensajeFatal([&] { ComprobarNumeroDeCampos(c.texto); });
        EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
        // The earlier results stay, and the usage that ends a refusal is
        // shown whole.
        if (m != "<sin error>") {
            EXPECT_NE(m.find(". No se ha borrado ni escrito ning\xFAn fichero. " + std::string(kUso)), std::string::npos)
                << m;
            EXPECT_EQ(m.substr(m.size() - std::string(kUso).size()), kUso) << m;
        }
    }
}

// An empty required field shows the fields as read only where a comma
// inside a path can have left it empty: joined again, the fields give every
// required one, each ending as its place asks. A line that is not surely the
// user's (these name a folder that does not exist) has deleted nothing.
TEST(Argumentos, CampoVacioNombraLaComaSoloDondePudoPartirUnaRuta) {
    const struct {
        const char* texto;
        bool coma;
    } casos[] = {
        // A field left empty, or one comma too many between two fields.
        {"#/nope/a.inp,/nope/b.MET2,,,/nope/t.dat", false},
        {"#/nope/a.inp,/nope/b.MET2,B4,,/nope/t.dat,/nope/m.txt,T1,T2", false},
        {"#/nope/a.inp,/nope/b.MET2,,,/nope/r.sal,/nope/t.dat", false},
        {"#/nope/a.inp,,,/nope/r.sal,/nope/t.dat", false},
        // A comma in the deck's folder, in the weather's name, two in the
        // deck's path.
        {"#/nope/Casa,2/a.inp,/nope/b.MET2,,/nope/r.sal,/nope/t.dat", true},
        {"#/nope/a.inp,/nope/cli,ma.MET2,,/nope/r.sal,/nope/t.dat", true},
        {"#/nope/a,b,c.inp,/nope/w.MET2,,/nope/r.sal,/nope/t.dat", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string m = MensajeFatal([&] { ComprobarArgumentos(SepararArgumentos(c.texto), c.texto); });
        EXPECT_EQ(m.rfind("Falta el argumento ", 0), 0u) << m;
        const std::string coma = std::string(". Los campos le\xED" "dos son ") + (c.texto + 1) +
                                 " (una coma dentro de una ruta la parte en dos campos)";
        EXPECT_EQ(m.find(coma) != std::string::npos, c.coma) << m;
        const std::string intactos = ". No se ha borrado ni escrito ning\xFAn fichero";
        EXPECT_EQ(m.substr(m.size() - intactos.size()), intactos) << m;
    }
}

// A comma in any path of the line is blamed where joining that field with
// the next gives a line whose fields all fit: in the tables' path as in the
// deck's or the weather's; where the join leaves a field that does not fit,
// no comma is blamed.
TEST(Argumentos, UnaComaEnCualquierRutaSeNombra) {
    const std::string d = CarpetaTemporal("argumentos_coma_en_una_ruta");
    for (const char* f : {"casa.inp", "clima.MET2"}) std::ofstream(d + f) << "x\n";
    const std::string coma = ": una coma dentro de una ruta la parte en dos campos y desplaza los que la siguen; ";
    const struct {
        std::string texto, falta;
        bool coma;
    } casos[] = {
        {"#" + d + "casa.inp," + d + "clima.MET2,," + d + "casa.sal," + d + "Libreria/Ost,rel/tablas(ccte).dat," + d +
             "Temporal/m",
         d + "Libreria/Ost", true},
        {"#" + d + "Ca,sa/casa.inp," + d + "clima.MET2,," + d + "casa.sal," + d + "tablas(ccte).dat", d + "Ca", true},
        {"#" + d + "casa.inp," + d + "clima.MET2,," + d + "x," + d + "Libreria/Ost,rel/tablas(ccte).dat," + d +
             "Temporal/m",
         d + "Libreria/Ost", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string m = MensajeFatal([&] { ComprobarCamposQueNoEncajan(SepararArgumentos(c.texto), c.texto); });
        EXPECT_EQ(m.rfind("El fichero " + c.falta + " no existe. Quarvel lo ha tomado como el argumento ", 0), 0u) << m;
        EXPECT_EQ(m.find(coma) != std::string::npos, c.coma) << m;
    }
}

// A file that cannot be read is named with the field it was taken from, by
// its place in the line as typed (the outside results are the seventh field
// of seven, the ninth of nine), and a comma is told only where joining the fields at one gives a line
// that fits and reads that field otherwise. On a line whose fields all end
// as their places ask, the line as typed fits too: the comma is only a
// possibility, and the message says so, with the fields as read. A marker
// path "Tem,q/marca.txt", read as the marker "Tem" and the outside results
// "q/marca.txt", cannot be told from a 7-field line whose outside results
// are missing, nor a 9-field one from the two titles after a marker. Where a
// field does not fit and a join gives one that does, the comma is the
// reading that fits, and is blamed. A missing weather file beside outside
// results, or a library missing beside the tables, no join explains.
TEST(Argumentos, UnFicheroQueFaltaNombraSuCampo) {
    namespace fs = std::filesystem;
    const std::string d = CarpetaTemporal("argumentos_fichero_que_falta");
    fs::create_directories(d + "lib");
    fs::create_directories(d + "sin");
    fs::create_directories(d + "out");
    for (const char* f : {"casa.inp", "clima.MET2", "externos.txt", "lib/tablas(ccte).dat", "lib/defectos.inp",
                          "lib/BDCatalogo.bdc", "sin/tablas(ccte).dat"})
        std::ofstream(d + f) << "x\n";
    const std::string inicio = "#" + d + "casa.inp," + d + "clima.MET2,," + d + "casa.sal,";
    const std::string tablas = d + "lib/tablas(ccte).dat";
    const std::string tomado = " no existe. Quarvel lo ha tomado como el argumento ";
    const std::string linea = " de la l\xEDnea de \xF3rdenes ";
    enum Coma { kNinguna, kPosible, kCulpada };
    const struct {
        std::string texto, mensaje;
        Coma coma;
    } casos[] = {
        {inicio + tablas + "," + d + "Tem,q/marca.txt",
         "El fichero q/marca.txt" + tomado + "7" + linea + "(resultados externos)", kPosible},
        {inicio + tablas + "," + d + "Tem,q/marca.txt,T1,T2", "El fichero T2" + tomado + "9" + linea + "(resultados externos)",
         kPosible},
        {inicio + tablas + "," + d + "Temporal/m,T1,T2," + d + "q/externos.txt",
         "El fichero " + d + "q/externos.txt" + tomado + "9" + linea + "(resultados externos)", kPosible},
        {inicio + tablas + "," + d + "Temporal/m," + d + "q/externos.txt",
         "El fichero " + d + "q/externos.txt" + tomado + "7" + linea + "(resultados externos)", kPosible},
        {"#" + d + "casa.inp," + d + "clima.MET2,," + d + "out/x,y/casa.sal," + tablas,
         "El fichero y/casa.sal" + tomado + "5" + linea +
             "(fichero de tablas de la biblioteca), que no acaba en \xAB.dat\xBB, y el argumento 4 (fichero de "
             "resultados) no acaba en \xAB.sal\xBB",
         kCulpada},
        {"#" + d + "casa.inp,/nope/clima.MET2,," + d + "casa.sal," + tablas + "," + d + "m," + d + "externos.txt",
         "El fichero /nope/clima.MET2" + tomado + "2" + linea + "(fichero de clima)", kNinguna},
        {inicio + d + "sin/tablas(ccte).dat," + d + "m",
         "El fichero " + d + "sin/defectos.inp no existe. Quarvel lo ha buscado en la carpeta del argumento 5" + linea +
             "(fichero de tablas de la biblioteca)",
         kNinguna},
        {"#" + d + "falta.inp," + d + "clima.MET2,," + d + "casa.sal," + tablas,
         "El fichero " + d + "falta.inp" + tomado + "1" + linea + "(fichero de entrada)", kNinguna},
    };
    const std::string comoLaDesplaza =
        " la parte en dos campos y desplaza los que la siguen; los campos le\xED" "dos son ";
    const std::string posible = "; si una ruta lleva una coma, esta" + comoLaDesplaza;
    const std::string culpada = ": una coma dentro de una ruta" + comoLaDesplaza;
    const std::string intactos = ". No se ha borrado ni escrito ning\xFAn fichero";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string m = MensajeFatal([&] { ComprobarEntradas(SepararArgumentos(c.texto), c.texto); });
        const std::string coma = c.coma == kNinguna ? "" : (c.coma == kPosible ? posible : culpada) + c.texto.substr(1);
        EXPECT_EQ(m, c.mensaje + coma + intactos);
    }
}

// A ',' or '#' is taken as part of a path only where the file system holds
// a name with it, made of the text on both sides; the path is named whole.
// Lines whose fields name existing files, with or without a text before
// the last '#', break no path.
TEST(Argumentos, RutaPartidaPorUnaComaOUnaAlmohadilla) {
    namespace fs = std::filesystem;
    const std::string d = CarpetaTemporal("argumentos_ruta_partida");
    for (const char* carpeta : {"a,b/c,d", "p#q", "x"}) fs::create_directories(d + carpeta);
    for (const char* fichero : {"a,b/c,d/e,f.txt", "x/casa.inp", "x/clima.MET2", "x/uno,dos"})
        std::ofstream(d + fichero) << "x\n";
    const struct {
        std::string texto, ruta;
        char separador;
    } casos[] = {
        // Three commas in one path, blanks before it dropped as in a field.
        {"#" + d + "x/casa.inp,  " + d + "a,b/c,d/e,f.txt," + d + "x/clima.MET2", d + "a,b/c,d/e,f.txt", ','},
        // The name with the comma is the path's last, or a missing file's folder.
        {"#" + d + "x/uno,dos," + d + "x/clima.MET2", d + "x/uno,dos", ','},
        {"#" + d + "x/casa.inp," + d + "a,b/falta.sal", d + "a,b/falta.sal", ','},
        {"#" + d + "p#q/casa.inp," + d + "x/clima.MET2", d + "p#q/casa.inp", '#'},
        {"#" + d + "x/casa.inp,,," + d + "x/clima.MET2," + d + "x/r.sal", "", 0},
        {"x#y#" + d + "x/casa.inp," + d + "x/clima.MET2", "", 0},
        {"#" + d + "x/uno," + d + "x/clima.MET2", "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const RutaPartida p = BuscarRutaPartida(c.texto);
        EXPECT_EQ(p.ruta, c.ruta);
        EXPECT_EQ(p.separador, c.separador);
    }
}

TEST(Argumentos, UnionSinSeparador) {
    // A blank between command-line arguments never reaches a token.
    const char* argv[] = {"quarvel", "#a.inp,", "b.MET2,,r.sal,t.dat,m"};
    const std::string texto = UnirArgumentos(3, argv);
    EXPECT_EQ(texto, "#a.inp,b.MET2,,r.sal,t.dat,m");
    const Argumentos a = SepararArgumentos(texto);
    EXPECT_EQ(a[0], "a.inp");
    EXPECT_EQ(a[1], "b.MET2");
    EXPECT_EQ(a[5], "m");

    const char* solo[] = {"quarvel"};
    EXPECT_EQ(UnirArgumentos(1, solo), "");
}

TEST(Argumentos, RutasLargasSinLimite) {
    // A case folder deep under a user's home folder exceeds any fixed buffer.
    const std::string carpeta = "/home/usuario/" + std::string(400, 'x') + "/";
    const Argumentos a = SepararArgumentos("#" + carpeta + "casa.inp,m.MET2");
    EXPECT_EQ(a[0], carpeta + "casa.inp");
}

}  // namespace
