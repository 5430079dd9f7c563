// Start-up of the Qt platform: the application object and the platform's
// own settings, before the program makes any window.
#include "platform/qt/qt_platform.h"

#include <QApplication>

#include "platform/qt/events/input_filter.h"
#include "platform/qt/fonts.h"
#include "platform/qt/forms/form_controls.h"
#include "platform/qt/forms/form_window.h"
#include "platform/qt/transience.h"
#include "platform/qt/window/accessible_menus.h"
#include "platform/qt/window/accessible_panels.h"

namespace platform {

void InitQtPlatform(int& argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return;
  new QApplication(argc, argv);
  QApplication::setApplicationName("Folioset");
  QGuiApplication::setDesktopFileName("folioset");
  // The program decides when it ends, whatever windows are open.
  QApplication::setQuitOnLastWindowClosed(false);
  qt::RegisterFontSubstitutions();
  qt::InstallInputFilter();
  qt::InstallAccessiblePanels();
  qt::InstallAccessibleMenus();
  qt::InstallAccessibleControls();
  qt::InstallAccessibleForms();
  qt::InstallTransience();
}

}  // namespace platform
