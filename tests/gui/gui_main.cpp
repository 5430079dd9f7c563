// The gui tests' main: GoogleTest first (so that test discovery sees its
// own arguments), then the Qt platform, on Qt's offscreen platform unless
// the environment chose another.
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
