// The window tests write nothing outside the build's scratch folder: the
// places where Qt keeps what it writes for the user (the file dialogs'
// history, caches, the runtime folder) and the home and temporary folders
// all lie in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <filesystem>

TEST(Entorno, LoQueEscribeQtQuedaEnLaCarpetaDePruebas) {
    const QString raiz =
        QString::fromStdString(std::filesystem::weakly_canonical(HALVORA_TEST_TMP_DIR).string()) + "/";
    // The file dialogs' history, as Qt's own dialog keeps it.
    const QSettings historial(QSettings::UserScope, "QtProject");
    const QString lugares[] = {QDir::homePath(),
                               QDir::tempPath(),
                               historial.fileName(),
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                               QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                               QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)};
    for (const QString& lugar : lugares) {
        const QString canonico =
            QString::fromStdString(std::filesystem::weakly_canonical(lugar.toStdString()).string());
        EXPECT_TRUE(canonico.startsWith(raiz)) << lugar.toStdString();
    }
}
