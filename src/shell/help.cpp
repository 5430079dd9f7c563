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

namespace {

// The folder above folder (both ending in "/"); "/" for "/". The
// executable's folder has its links resolved, so this is its "..".
std::string ParentFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::size_t slash = folder.rfind('/');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

// The working folder's manual first; else the one installed beside the
// program, so that a program started from any folder finds its own
// manual. Empty when neither is there.
std::string ManualPath() {
  std::string here = platform::WorkingFolder() + kHelpFileName;
  if (platform::FileExists(here)) return here;
  const std::string programFolder = platform::ExecutableFolder();
  if (programFolder.empty()) return {};
  std::string installed = ParentFolder(programFolder) + kInstalledManualFolder + kHelpFileName;
  return platform::FileExists(installed) ? installed : std::string();
}

}  // namespace

void ShowHelp(platform::HelpPage page) {
  const std::string path = ManualPath();
  if (path.empty()) {
    PlayWave(Wave::Refusal);
    FlashStatus(std::string("Can't find ") + kHelpFileName + "!", colour::DarkRed, kMessageTicks);
    return;
  }
  PlayWave(Wave::GoAhead);
  platform::ShowHelpFile(g_shell.mainWindow, path, page);
}
