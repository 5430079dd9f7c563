// The real program: the Qt platform under the program's own start-up.
#include "app/startup.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  platform::InitQtPlatform(argc, argv);
  RunFolioset();
  return 0;
}
