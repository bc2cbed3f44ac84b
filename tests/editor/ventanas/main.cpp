// The window tests run with the offscreen platform under one application
// object, the program's own (exceptions in handlers become messages). The
// offscreen display has the screens a user may have: the narrow 1024 × 768,
// the primary one, where the windows open, and beside it a laptop's
// 1366 × 768 (the platform makes the last screen listed the primary one).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryFile>
#include <QtGlobal>

#include "AplicacionPlanvik.h"

int main(int argc, char** argv) {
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
    return RUN_ALL_TESTS();
}
