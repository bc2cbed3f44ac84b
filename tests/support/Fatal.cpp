#include "Fatal.h"

#include <filesystem>

CapturaFatal::CapturaFatal() {
    anterior_ = Global1::PonerManejadorFatal([](const std::string&, const std::string& mensaje) {
        throw ErrorFatal(mensaje);
    });
}

CapturaFatal::~CapturaFatal() { Global1::PonerManejadorFatal(anterior_); }

std::string CarpetaTemporal(const std::string& nombre) {
    namespace fs = std::filesystem;
    fs::path p = fs::current_path() / "tmp" / nombre;
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string() + "/";
}
