// The single steps of the POSIX file layer: the tests' fault hook, the
// error of a failing call, and the small path and folder helpers that both
// reading and replacing need.
#include "platform/posix/file_steps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

FileFaultHook faultHook = nullptr;

}  // namespace

void Fail(int number) { throw FileError(number, std::strerror(number)); }

void Step(FileStep step, std::string_view path) {
  if (faultHook == nullptr) return;
  int injected = faultHook(step, path);
  if (injected != 0) Fail(injected);
}

void SetFileFaultHook(FileFaultHook hook) { faultHook = hook; }

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    fd = other.fd;
    other.fd = -1;
  }
  return *this;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolder(const std::string& folder) {
  Step(FileStep::Sync, folder);
  Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) Fail(errno);
  if (::fsync(dir.fd) != 0) Fail(errno);
}

}  // namespace platform
