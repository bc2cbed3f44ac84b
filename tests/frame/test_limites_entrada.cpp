// Messages of the input check: a name of any length is shown cut short.
#include <gtest/gtest.h>

#include <string>

#include "Fatal.h"
#include "Global1.h"
#include "Vocabulario.h"

namespace {

const std::string kRuta = "casa.inp";

}  // namespace

// A name is shown as a keyword is, cut short: a megabyte of window name
// once went whole to the console, in the check's messages and the engine's.
TEST(LimitesEntrada, UnNombreLargoSeMuestraCortado) {
    const std::string largo(1u << 20, 'V');
    const std::string m = MensajeFatal([&] {
        vocabulario::ComprobarTexto("\"" + largo + "\" = WINDOW\n   FOO-BAR = 1\n   ..\n", kRuta, true);
    });
    EXPECT_LT(m.size(), 400u) << m.substr(0, 400);
    EXPECT_NE(m.find("WINDOW \"" + largo.substr(0, 100) + "...\": palabra clave desconocida FOO-BAR"), std::string::npos)
        << m.substr(0, 400);
    const std::string motor =
        MensajeFatal([&] { Global1::Comprobar(false, "La ventana \"" + largo + "\" (casa.inp, WINDOW \"" + largo + "\")"); });
    EXPECT_EQ(motor, "La ventana \"" + largo.substr(0, 100) + "...\" (casa.inp, WINDOW \"" + largo.substr(0, 100) + "...\")");
    // Names of any real length stay whole, and so does text outside quotes.
    const std::string real = "La capa 2 (MATERIAL \"Capas cubierta de losa de hormigon aislada\") " + std::string(300, '-');
    EXPECT_EQ(MensajeFatal([&] { Global1::Comprobar(false, real); }), real);
}
