// Window tests: a main window over the built library folder and a scratch
// projects root, with every message recorded, and the folder of the
// screenshots the README shows.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "../ApoyoEditor.h"
#include "DatosGenerales.h"
#include "Fatal.h"
#include "VentanaPrincipal.h"

struct EditorPrueba {
    prueba::DialogosDePrueba dp;
    std::string raiz;
    std::unique_ptr<planvik::TVP> vp;
    explicit EditorPrueba(const std::string& nombre, char separador = '.') : dp(separador) {
        raiz = CarpetaTemporal(nombre) + "Halvora/";
        planvik::DatosGenerales::Liberar();
        vp = std::make_unique<planvik::TVP>(HALVORA_BIN_DIR, raiz);
    }
};

inline std::string Capturas() {
    const std::string c = std::string(HALVORA_BIN_DIR) + "/../capturas/";
    std::filesystem::create_directories(c);
    return c;
}
