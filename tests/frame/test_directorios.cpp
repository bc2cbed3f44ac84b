#include <gtest/gtest.h>

#include "Directorios.h"

TEST(Directorios, ClavesYRutas) {
    Directorios::Liberar();
    Directorios* d = Directorios::Instancia();
    // Every folder starts empty.
    EXPECT_EQ(d->RutaTmp("cargas.TC"), "cargas.TC");
    for (const char* k : Directorios::kClaves) EXPECT_EQ(d->Directorio(k), "") << k;

    d->PonerDirectorio("Lib", "/opt/h/Libreria/Ostrel/");
    d->PonerDirectorio("Tmp", "C:\\casos\\Temporal\\");
    d->PonerDirectorio("tmp", "/nunca/");  // keys are case-sensitive
    d->PonerDirectorio("Xyz", "/nunca/");  // unknown key stores nothing
    EXPECT_EQ(d->RutaTmp("cargas.TC"), "C:\\casos\\Temporal\\cargas.TC");

    // Two paths can be held at once.
    const std::string a = d->RutaLib("defectos.inp");
    const std::string b = d->RutaLib("BDCatalogo.bdc");
    EXPECT_EQ(a, "/opt/h/Libreria/Ostrel/defectos.inp");
    EXPECT_EQ(b, "/opt/h/Libreria/Ostrel/BDCatalogo.bdc");
    EXPECT_EQ(d->RutaRes("x.res"), "x.res");

    // After release a new instance starts empty.
    Directorios::Liberar();
    EXPECT_EQ(Directorios::Instancia()->RutaLib("f"), "f");
    Directorios::Liberar();
}
