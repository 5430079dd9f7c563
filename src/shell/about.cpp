// The About box, shown at every start and by the About command.
#include "shell/about.h"

#include <string>

#include "platform/dialogs.h"
#include "resources/resources.h"
#include "shell/mainwindow.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

void ShowAbout() {
  PlayWave(Wave::GoAhead);
  std::string other = "[Max Titles: " + Decimal(g_store.Capacity()) + "]";
  platform::ShowAboutBox(g_shell.mainWindow, kApplicationText, other,
                         resources::IconPicture(kProgramIcon));
}
