// The window tests run with the offscreen platform under one application
// object, the program's own (exceptions in handlers become messages). The
// offscreen display has the screens a user may have: the narrow 1024 × 768,
// the primary one, where the windows open, and beside it a laptop's
// 1366 × 768 (the platform makes the last screen listed the primary one).
//
// Everything the program writes stays in the build's scratch folder: Qt
// keeps the file dialogs' history in the user's configuration folder and
// makes a runtime folder in the system's temporary one, so the home,
// configuration, cache, data, state, runtime and temporary folders of the
// test program are folders of its own there, removed when it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryFile>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "AplicacionPlanvik.h"

namespace {

std::filesystem::path EntornoPropio() {
    namespace fs = std::filesystem;
    const fs::path raiz = fs::path(HALVORA_TEST_TMP_DIR) / ("entorno_planvik." + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(raiz, ec);
    const std::pair<const char*, const char*> variables[] = {
        {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_DATA_HOME", "datos"}, {"XDG_STATE_HOME", "estado"},  {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"}};
    for (const auto& [variable, carpeta] : variables) {
        fs::create_directories(raiz / carpeta);
        setenv(variable, (raiz / carpeta).c_str(), 1);
    }
    // Qt takes a runtime folder that only its owner may enter.
    fs::permissions(raiz / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    return raiz;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path entorno = EntornoPropio();
    int resultado = 0;
    {
        // Each test program writes its own screens file: the tests run as many
        // processes at once, and a file shared by name would be read while
        // another process rewrites it.
        QTemporaryFile config(QDir::temp().filePath("halvora_pantallas_XXXXXX.json"));
        const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
        if (plataforma.isEmpty() || plataforma == "offscreen") {
            if (config.open()) {
                config.write(R"({"screens": [
                    {"name": "portatil", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96},
                    {"name": "estrecha", "x": 1366, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})");
                config.flush();
                qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
            } else {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
        }
        planvik::AplicacionPlanvik app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        resultado = RUN_ALL_TESTS();
    }
    std::error_code ec;
    std::filesystem::remove_all(entorno, ec);
    return resultado;
}
