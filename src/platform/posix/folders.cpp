// Folders made and looked at (see platform/folders.h).
#include "platform/folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/posix/file_steps.h"

namespace platform {

namespace {

constexpr mode_t kNewFolderMode = 0777;  // less the user's mask

}  // namespace

void MakeFolder(std::string_view pathView) {
  std::string path(pathView);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  Step(FileStep::Create, path);
  if (::mkdir(path.c_str(), kNewFolderMode) != 0) Fail(errno);
  SyncFolder(FolderOf(path));
}

bool FolderExists(std::string_view path) {
  struct stat info {};
  return ::stat(std::string(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform
