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

// Records as DialogosGrabados does, and holds every box to the rule of
// docs/planvik.md ("Messages"): each caption with the icons its kinds show,
// and the few boxes whose caption and icon are given as they are.
class DialogosVigilados : public planvik::DialogosGrabados {
public:
    static bool SigueLaRegla(const std::string& texto, const std::string& titulo, planvik::Icono icono,
                             bool esPregunta) {
        using planvik::Icono;
        const std::string t = planvik::Utf8DesdeCp1252(titulo), x = planvik::Utf8DesdeCp1252(texto);
        auto empieza = [&x](const char* s) { return x.rfind(s, 0) == 0; };
        // A question, or the question before a file is written over, alone or
        // followed, after a blank line, by the case file it is not or the case
        // folder it stands for too.
        const std::string sobreescribir = "El fichero ya existe, ¿desea sobreescribirlo?";
        if (esPregunta)
            return (t == "Información" || t == "Confirmación") &&
                   (icono == Icono::Pregunta ||
                    (icono == Icono::Advertencia &&
                     (x == sobreescribir ||
                      (t == "Información" && (empieza((sobreescribir + "\n\nLa carpeta ").c_str()) ||
                                               empieza((sobreescribir + "\n\nEl archivo ").c_str()))))));
        // Errors, and refusals of what was typed or chosen.
        if (t == "Error") {
            if (icono == Icono::Error) return true;
            // The warning icon is a refusal's (and the report's two boxes'):
            // never on the words of something the program could not do.
            const bool fallo = x.find("o se ha podido") != std::string::npos ||
                               x.find("no existe") != std::string::npos || empieza("Error al");
            return icono == Icono::Advertencia && !fallo;
        }
        if (t == "Error Fatal") return icono == Icono::Error;
        if (t == "Nombre inválido" || t == "Nombre demasiado largo") return icono == Icono::Advertencia;
        // Warnings.
        if (t == "Advertencia" || t == "Resultados" || t == "Tenemos un problema...")
            return icono == Icono::Advertencia;
        // Notices, and the box given with another icon.
        if (t == "Información")
            return icono == Icono::Informacion || (icono == Icono::Advertencia && x == "No hay nada que guardar");
        return false;
    }
    void Mensaje(const std::string& texto, const std::string& titulo, planvik::Icono icono) override {
        EXPECT_TRUE(SigueLaRegla(texto, titulo, icono, false)) << Describir(texto, titulo, icono);
        DialogosGrabados::Mensaje(texto, titulo, icono);
    }
    bool Pregunta(const std::string& texto, const std::string& titulo, planvik::Icono icono) override {
        EXPECT_TRUE(SigueLaRegla(texto, titulo, icono, true)) << Describir(texto, titulo, icono);
        return DialogosGrabados::Pregunta(texto, titulo, icono);
    }

private:
    static std::string Describir(const std::string& texto, const std::string& titulo, planvik::Icono icono) {
        return planvik::Utf8DesdeCp1252(titulo) + " (icono " + std::to_string(static_cast<int>(icono)) +
               "): " + planvik::Utf8DesdeCp1252(texto);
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
