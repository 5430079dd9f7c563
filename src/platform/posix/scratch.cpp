// The scratch folder, by mkdtemp; removed file by file through its own
// descriptor, so that nothing outside it is ever reached.
#include "platform/scratch.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

std::string ScratchBase() {
  const char* base = std::getenv("TMPDIR");
  std::string folder = base != nullptr && base[0] == '/' ? base : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Removes the entries of the folder; what the work left there is files
// only, and a folder inside (none is made) is left, as rmdir then says.
void EmptyFolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  for (const std::string& name : names) ::unlinkat(fd, name.c_str(), 0);
  ::closedir(folder);
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = ScratchBase() + "/folioset-scratch-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    const int error = errno;
    throw FileError(error, std::strerror(error));
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  EmptyFolder(path_);
  ::rmdir(path_.c_str());
}

}  // namespace platform
