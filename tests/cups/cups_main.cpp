// The print-server tests' main: GoogleTest, then the Qt platform on Qt's
// offscreen platform (printing draws with the toolkit's fonts).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  platform::InitQtPlatform(argc, argv);
  return RUN_ALL_TESTS();
}
