// The waits of the window tests end: a modal window that the answer of a
// test leaves open, bare or under a message it opened over itself (as Qt's
// file dialog does with a file it refuses), fails the test and is closed, so
// the call that opened it returns.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>

#include <functional>
#include <utility>

#include "VentanaPrueba.h"

TEST(Esperas, UnaVentanaQueLaRespuestaDejaAbiertaSeCierraConUnFallo) {
    const std::pair<const char*, std::function<void(QDialog*)>> respuestas[] = {
        {"nothing done", [](QDialog*) {}},
        {"a message over it", [](QDialog* d) { QMessageBox::warning(d, "Aviso", "El archivo no existe."); }},
    };
    for (const auto& [que, respuesta] : respuestas) {
        QDialog dialogo;
        int veces = 0, resultado = -1;
        EXPECT_NONFATAL_FAILURE(
            {
                ContestarAlAbrirse<QDialog> al(
                    "the dialog answered with " + std::string(que),
                    [&veces, &respuesta](QDialog* d) {
                        ++veces;
                        respuesta(d);
                    },
                    300);
                resultado = dialogo.exec();
            },
            "stayed open");
        EXPECT_EQ(veces, 1) << que;
        EXPECT_EQ(resultado, QDialog::Rejected) << que;
        EXPECT_FALSE(dialogo.isVisible()) << que;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << que;
    }
}
