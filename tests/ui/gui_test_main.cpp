// GUI tests run the real windows headless on Qt's offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/quiet_qt.h"

int main(int argc, char** argv) {
    pw::testing::installQuietQtMessages();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
