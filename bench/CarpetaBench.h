// The scratch folder of a benchmark process.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A folder in the temporary folder named for this process, made on first use
// and removed with what it holds when the process ends: two benchmark
// processes that share the temporary folder write and delete files of their
// own, and none is left behind.
inline const std::filesystem::path& CarpetaDelProceso() {
    struct Carpeta {
        std::filesystem::path ruta =
            std::filesystem::temp_directory_path() / ("halvora_bench." + std::to_string(getpid()));
        Carpeta() { std::filesystem::create_directories(ruta); }
        ~Carpeta() {
            std::error_code ec;
            std::filesystem::remove_all(ruta, ec);
        }
    };
    static const Carpeta carpeta;
    return carpeta.ruta;
}
