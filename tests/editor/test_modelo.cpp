// The general data and the space model: defaults, the singleton's life, and
// a space's MODULO object written and read back.
#include "ApoyoEditor.h"
#include "DatosGenerales.h"
#include "LeerBDLEditor.h"
#include "ModSupOr.h"
#include "ReglasEspacio.h"

#include <stdexcept>

using namespace planvik;
using prueba::W;

TEST(Modelo, DatosGeneralesUnicos) {
    DatosGenerales::Liberar();
    DatosGenerales::Liberar();  // without an instance: nothing
    DatosGenerales* d = DatosGenerales::Instancia();
    EXPECT_EQ(d, DatosGenerales::Instancia());
    EXPECT_EQ(d->ZonaClimatica, "-");
    EXPECT_EQ(d->nombreApellidosTec, W("nombre y apellidos técnico"));
    d->PonerZonaClimatica("B");
    d->PonerCampo(12, "a@b.uy");
    EXPECT_EQ(d->eMailTec, "a@b.uy");
    EXPECT_STREQ(DatosGenerales::Clave(3), "ZonaClimatica");
    DatosGenerales::Liberar();
    EXPECT_EQ(DatosGenerales::Instancia()->ZonaClimatica, "-");  // a fresh instance with its defaults
    EXPECT_EQ(DatosGenerales::Instancia()->eMailTec, "nombre@dominio.pais");
    DatosGenerales::Liberar();
}

// The rule of each hidden obstacle row of the faces grid (rows 12 to 22):
// the setback, the overhang's two dimensions, then the distance and height
// of four obstacles. An index outside those rows is a caller's mistake, and
// says so rather than lending another row's rule.
TEST(Modelo, ReglaDeCadaFilaDeObstaculos) {
    EXPECT_EQ(&ReglaObstaculoDeFila(0), &kReglaRetranqueo);
    EXPECT_EQ(&ReglaObstaculoDeFila(2), &kReglaVoladizo);
    EXPECT_EQ(&ReglaObstaculoDeFila(9), &kReglaDistanciaObstaculo);
    EXPECT_EQ(&ReglaObstaculoDeFila(10), &kReglaAlturaObstaculo);
    for (int k : {-1, 11, 12})
        EXPECT_THROW(ReglaObstaculoDeFila(k), std::out_of_range) << k;
}

TEST(Modelo, EspacioNuevoConSusValoresPorDefecto) {
    TModSupOr e(1);
    EXPECT_EQ(e.NUMERO_CARAS, 1);
    EXPECT_EQ(e.orientacion, std::vector<std::string>{"Sur"});
    const std::pair<const std::vector<float>*, float> valores[] = {
        {&e.longitud, 10},   {&e.porcentajeVentana, 20}, {&e.UMuro, 2.5},       {&e.UVentana, 5.7},
        {&e.gVentana, 0.85}, {&e.porcentajeVentanaRef, 60}, {&e.UMuroRef, 0.85}, {&e.UVentanaRef, 5.7},
        {&e.gVentanaRef, 0.85}, {&e.FSI, 1},             {&e.FSV, 1},           {&e.FSVRef, 1},
        {&e.INF, 50},        {&e.ObsRet, 0.2},           {&e.ObsVolL, 0},       {&e.ObsH4, 0}};
    for (const auto& [v, x] : valores) {
        ASSERT_EQ(v->size(), 1u);
        EXPECT_FLOAT_EQ((*v)[0], x);
    }
    EXPECT_EQ(e.DESCRIPCION, W("Descripción"));
    EXPECT_EQ(e.condicionesOperacionales, W("Intensidad Baja-Duración 8h"));
    EXPECT_FLOAT_EQ(e.fsiLuc, 1.0f);
    EXPECT_FLOAT_EQ(e.infLuc, 50.0f);
}

namespace {

TModSupOr EspacioDePrueba() {
    TModSupOr e(3);
    e.NOMBRE_REF = "Espacio_001";
    e.NOMBRE_USU = W("Salón");
    e.DESCRIPCION = "altura superficie INF = 3 y esCubierta = 1";
    e.superficie = 42.25f;
    e.altura = 2.6f;
    e.MULTIPLICADOR = 2;
    e.orientacion = {"Norte", "Cubierta", "Suelo"};
    e.longitud = {12.0f, 42.25f, 42.25f};
    e.UMuro = {0.85f, 0.5f, 0.5f};
    e.INF = {27.0f, 50.0f, 50.0f};
    e.ObsL3 = {1.5f, 0.0f, 0.0f};
    e.renovacionesHora = 0.7f;
    e.condicionesOperacionales = "Residencial";
    e.esCubierta = true;
    e.porLuc = 5.0f;
    e.uCub = 0.5f;
    e.esBaja = true;
    e.uNH = 1.2f;
    return e;
}

}  // namespace

TEST(Modelo, EspacioEscritoYLeido) {
    const TModSupOr a = EspacioDePrueba();
    std::string texto;
    a.Escribir(texto);
    // 39 lines, CR LF, the fixed shapes of the key, list and bare lines.
    size_t lineas = 0;
    for (size_t p = texto.find("\r\n"); p != std::string::npos; p = texto.find("\r\n", p + 2)) ++lineas;
    EXPECT_EQ(lineas, 39u);
    EXPECT_NE(texto.find("\"Espacio_001\" = MODULO\r\n    NOMBRE_REF = \"Espacio_001\" \r\n"), std::string::npos);
    EXPECT_NE(texto.find("    altura     = 2.600000 \r\n"), std::string::npos);
    EXPECT_NE(texto.find("    orientacion = ( \"Norte\"  , \"Cubierta\"  , \"Suelo\"  ) \r\n"), std::string::npos);
    EXPECT_NE(texto.find("    esCubierta = 1\r\n"), std::string::npos);
    EXPECT_EQ(texto.substr(texto.size() - 4), "..\r\n");

    LeerBDL r = LeerBDL::DesdeTexto(texto);
    bool f = true;
    LeerBDL hijo(r, "MODULO", "Espacio_001", &f);
    ASSERT_TRUE(f);
    TModSupOr b(hijo, 1);
    ASSERT_EQ(b.Error(), "");
    EXPECT_EQ(b.NOMBRE_USU, a.NOMBRE_USU);
    EXPECT_EQ(b.DESCRIPCION, a.DESCRIPCION);  // key words inside it did not leak into the fields
    EXPECT_FLOAT_EQ(b.altura, 2.6f);
    EXPECT_FLOAT_EQ(b.superficie, 42.25f);
    EXPECT_EQ(b.MULTIPLICADOR, 2);
    EXPECT_EQ(b.orientacion, a.orientacion);
    EXPECT_EQ(b.longitud, a.longitud);
    EXPECT_EQ(b.UMuro, a.UMuro);
    EXPECT_EQ(b.INF, a.INF);
    EXPECT_EQ(b.ObsL3, a.ObsL3);
    EXPECT_EQ(b.condicionesOperacionales, "Residencial");
    EXPECT_TRUE(b.esCubierta);
    EXPECT_TRUE(b.esBaja);
    EXPECT_FALSE(b.esNoHab);
    EXPECT_FLOAT_EQ(b.porLuc, 5.0f);
    EXPECT_FLOAT_EQ(b.uNH, 1.2f);
    EXPECT_FLOAT_EQ(b.renovacionesHora, 0.7f);
    // Written again, the object is byte-identical.
    std::string otra;
    b.Escribir(otra);
    EXPECT_EQ(otra, texto);

    // A name that already carries its quotes is written with one pair.
    TModSupOr c = a;
    c.NOMBRE_USU = "\"Sala\"";
    std::string t2;
    c.Escribir(t2);
    EXPECT_NE(t2.find("NOMBRE_USU = \"Sala\" \r\n"), std::string::npos);

    // Skylight factors of its own: one more line after INF, read back as written.
    c.FSI = {1.0f, 0.4f, 1.0f};
    std::string t3;
    c.Escribir(t3);
    const std::string inf = "    INF = ( 27.000000  , 50.000000  , 50.000000  ) \r\n";
    EXPECT_NE(t3.find(inf + "    FSI = ( 1.000000  , 0.400000  , 1.000000  ) \r\n"), std::string::npos) << t3;
    LeerBDL r3 = LeerBDL::DesdeTexto(t3);
    TModSupOr d(LeerBDL(r3, "MODULO", "Espacio_001", &f), 1);
    ASSERT_EQ(d.Error(), "");
    EXPECT_EQ(d.FSI, c.FSI);
    EXPECT_EQ(d.INF, c.INF);
}

TEST(Modelo, EspacioConListasLargasOSinCaras) {
    LeerBDL r = LeerBDL::DesdeTexto(
        "\"E1\" = MODULO\n NOMBRE_USU = \"Sala\" \n NUMERO_CARAS = 2 \n longitud = ( 1.0 , 2.0 ) \n"
        " UMuro = ( 0.4 , 0.5 ) \n FSI = ( 0.5 , 0.6 ) \n esCubierta = 2 \n..\n"
        "\"E2\" = MODULO\n DESCRIPCION = \"x\" \n..\n"
        "\"E3\" = MODULO\n NOMBRE_USU = \"Sala\" \n NUMERO_CARAS = 2 \n UMuro = ( 0.4 ) \n..\n"
        "\"E4\" = MODULO\n NOMBRE_USU = \"Sala\" \n NUMERO_CARAS = 2 \n longitud = ( 1.0 , 2.0 , 3.0 ) \n..\n"
        "\"E5\" = MODULO\n NOMBRE_USU = \"Sala\" \n NUMERO_CARAS = 1 \n UMuro = ( 0.4 , 0.5 ) \n..\n");
    bool f = true;
    TModSupOr e1(LeerBDL(r, "MODULO", "E1", &f), 1);
    EXPECT_EQ(e1.Error(), "");
    EXPECT_EQ(e1.longitud, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(e1.UMuro, (std::vector<float>{0.4f, 0.5f}));
    EXPECT_EQ(e1.FSI, (std::vector<float>{0.5f, 0.6f}));
    EXPECT_EQ(e1.gVentana, (std::vector<float>{0.7f, 0.7f}));  // a missing list keeps the block default
    EXPECT_EQ(e1.orientacion, (std::vector<std::string>{"Sur", "Sur"}));
    EXPECT_FALSE(e1.esCubierta);  // only 1 is true
    EXPECT_EQ(e1.condicionesOperacionales, "");
    TModSupOr e2(LeerBDL(r, "MODULO", "E2", &f), 1);
    EXPECT_EQ(e2.Error(), "campo NUMERO_CARAS: falta");
    EXPECT_EQ(e2.NUMERO_CARAS, 0);
    // A list shorter than the faces would leave faces with made-up values.
    TModSupOr e3(LeerBDL(r, "MODULO", "E3", &f), 1);
    EXPECT_EQ(e3.Error(), "campo UMuro: la lista tiene 1 valor y el espacio 2 caras (NUMERO_CARAS)");
    // A longer one holds a value of no face.
    TModSupOr e4(LeerBDL(r, "MODULO", "E4", &f), 1);
    EXPECT_EQ(e4.Error(), "campo longitud: la lista tiene 3 valores y el espacio 2 caras (NUMERO_CARAS)");
    // Each count agrees with its noun.
    TModSupOr e5(LeerBDL(r, "MODULO", "E5", &f), 1);
    EXPECT_EQ(e5.Error(), "campo UMuro: la lista tiene 2 valores y el espacio 1 cara (NUMERO_CARAS)");
}

// A space stands on the ground with a "Suelo" face among its faces or a
// stored esBaja; derived again from its faces against the space stored, a
// flag the file held without its face stays, one whose face went is
// cleared, and the values of a kind without its face are the stored ones.
TEST(Modelo, LoQueNingunaCaraMuestraSeConserva) {
    const std::vector<std::string> conSuelo = {"Norte", "Suelo"}, sinSuelo = {"Norte", "Sur"};
    EXPECT_TRUE(SobreElTerreno(conSuelo, 2, false));
    EXPECT_FALSE(SobreElTerreno(conSuelo, 1, false));  // a face beyond the count is none
    EXPECT_TRUE(SobreElTerreno(sinSuelo, 2, true));
    EXPECT_FALSE(SobreElTerreno(sinSuelo, 2, false));

    TModSupOr guardado(2);
    guardado.orientacion = sinSuelo;
    guardado.esCubierta = guardado.esBaja = true;
    guardado.uCub = 0.3f;
    guardado.uLuc = 2.1f;
    guardado.porLuc = 12.0f;
    guardado.gLuc = 0.6f;
    guardado.supNH = 7.0f;
    guardado.uNH = 0.9f;
    TModSupOr e(2);
    e.orientacion = sinSuelo;
    e.DerivarDeLasCaras(&guardado);
    std::string a, b;
    guardado.Escribir(a);
    e.Escribir(b);
    EXPECT_EQ(b, a);
    EXPECT_FALSE(e.esNoHab);
    // Its floor face taken away: the flag goes with it; the roof's stays.
    guardado.orientacion = conSuelo;
    e.DerivarDeLasCaras(&guardado);
    EXPECT_FALSE(e.esBaja);
    EXPECT_TRUE(e.esCubierta);
    EXPECT_EQ(e.uCub, 0.3f);
    // Without the stored space, as a new one: the flags are the faces'.
    e.orientacion = conSuelo;
    e.DerivarDeLasCaras();
    EXPECT_TRUE(e.esBaja);
    EXPECT_FALSE(e.esCubierta);
}
