// The program's state folder (see statefolder.h).
#include "core/statefolder.h"

namespace {

constexpr std::string_view kFolderName = "folioset/";
constexpr std::string_view kStateBelowHome = "/.local/state/";

}  // namespace

std::string RecoveryFolder(std::string_view stateHome, std::string_view home) {
  // A relative XDG_STATE_HOME is not to be used, as the base directory
  // rules have it.
  if (!stateHome.empty() && stateHome.front() == '/') {
    std::string folder(stateHome);
    if (folder.back() != '/') folder += '/';
    return folder + std::string(kFolderName);
  }
  if (home.empty() || home.front() != '/') return "";
  std::string base(home);
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base == "/") base.clear();
  return base + std::string(kStateBelowHome) + std::string(kFolderName);
}
