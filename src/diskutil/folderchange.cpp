// Directory [Change]. The folder is shown also when it stayed the same, so
// that the user always sees where the jobs now start.
#include "diskutil/folderchange.h"

#include <cstdint>
#include <string>

#include "platform/utilkit/utilkit.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/state.h"

namespace {

constexpr std::int16_t kDirFlag = -1;
constexpr char kBlanks[] = " \t";

std::string WithoutBlanksAround(const std::string& text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void ChangeFolderCommand() {
  std::string folder = g_store.CurrentFolder;
  utilkit::DIR(folder, DialogWidth(), DialogTop(), kDirFlag);
  g_store.CurrentFolder = WithoutBlanksAround(folder);
  RepaintMainWindow();
  FlashStatus("Path: " + g_store.CurrentFolder, colour::Blue, kMessageTicks);
}
