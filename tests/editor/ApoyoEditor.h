// Test support of the editor: a recording message door installed for the
// test's life, the fatal ending turned into an exception, files written as
// bytes, and Windows-1252 literals from UTF-8 source text.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <clocale>
#include <fstream>
#include <iterator>
#include <string>

#include "Dialogos.h"
#include "Servicios.h"

namespace prueba {

// The Qt core application that the calculation's worker threads and process
// launches need, made once for the whole test program.
inline void Aplicacion() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char nombre[] = "test_editor";
    static char* argv[] = {nombre, nullptr};
    static QCoreApplication app(argc, argv);
    // Qt's application object takes the user's locale for the whole process,
    // a decimal comma under es_UY. This program also runs the engine's
    // readers in its own process, which in the product run in Quarvel's
    // process under the C locale, and reads numbers of the decks with
    // std::stod: both would take "0.5" for 0 in the tests that run after
    // this one. The editor's own code reads and writes numbers the same
    // whatever the locale (its window tests run under the user's).
    std::setlocale(LC_NUMERIC, "C");
}

// W("Descripción") gives the Windows-1252 bytes of a UTF-8 literal.
inline std::string W(const std::string& utf8) { return planvik::Cp1252DesdeUtf8(utf8); }

inline void EscribirArchivo(const std::string& ruta, const std::string& contenido) {
    std::ofstream f(ruta, std::ios::binary);
    f << contenido;
}

inline std::string LeerArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Records as DialogosGrabados does, and holds every box to its title: a box
// titled as an error never shows the information icon.
class DialogosVigilados : public planvik::DialogosGrabados {
public:
    void Mensaje(const std::string& texto, const std::string& titulo, planvik::Icono icono) override {
        if (titulo.rfind("Error", 0) == 0) {
            EXPECT_TRUE(icono != planvik::Icono::Informacion) << titulo << ": " << texto;
        }
        DialogosGrabados::Mensaje(texto, titulo, icono);
    }
};

// While it lives, every message is recorded and a fatal error throws
// planvik::ProgramaTerminado; the regional separator is the given one.
class DialogosDePrueba {
public:
    explicit DialogosDePrueba(char separador = '.') {
        anterior_ = planvik::PonerDialogos(&d);
        planvik::PonerFinFatal([this]() {
            throw planvik::ProgramaTerminado{d.registros.empty() ? "" : d.registros.back().texto};
        });
        planvik::PonerSeparadorDecimal(separador);
    }
    ~DialogosDePrueba() {
        planvik::PonerDialogos(anterior_);
        planvik::PonerFinFatal(nullptr);
        planvik::PonerSeparadorDecimal('.');
    }
    DialogosVigilados d;

private:
    planvik::Dialogos* anterior_;
};

inline std::string Libreria() { return std::string(HALVORA_DATA_DIR) + "/"; }

}  // namespace prueba
