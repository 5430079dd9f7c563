// The real program: the Qt platform under the program's own start-up.
#include "platform/qt/qt_platform.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  platform::InitQtPlatform(argc, argv);
  RunFolioset();
  return 0;
}
