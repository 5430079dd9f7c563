// The Help commands. The program only finds the manual; reading and showing
// it is the viewer's, which also tells of a file it cannot show.
#include "shell/help.h"

#include <string>

#include "platform/files.h"
#include "platform/system.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/sounds.h"
#include "shell/state.h"

void ShowHelp(platform::HelpPage page) {
  const std::string path = platform::WorkingFolder() + kHelpFileName;
  if (!platform::FileExists(path)) {
    PlayWave(Wave::Refusal);
    FlashStatus(std::string("Can't find ") + kHelpFileName + "!", colour::DarkRed, kMessageTicks);
    return;
  }
  PlayWave(Wave::GoAhead);
  platform::ShowHelpFile(g_shell.mainWindow, path, page);
}
