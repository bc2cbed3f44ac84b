// The window tests run with the offscreen platform under one application
// object, the program's own (exceptions in handlers become messages).
#include <gtest/gtest.h>

#include <QtGlobal>

#include "AplicacionPlanvik.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    planvik::AplicacionPlanvik app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
