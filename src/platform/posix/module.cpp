// The modules by the dynamic loader, found from /proc/self/exe: the path
// of the running executable itself, whatever the working folder or the
// name it was started by.
#include "platform/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace platform {

namespace {

constexpr const char* kOwnExecutable = "/proc/self/exe";
// Beside the executable's folder (its parent's), as "../lib/folioset/"
// from it, named without the "..".
constexpr std::string_view kModuleFolder = "lib/folioset/";

std::string ExecutableFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = ::readlink(kOwnExecutable, path.data(), path.size() - 1);
  if (length <= 0) {
    const int error = errno;
    throw FileError(error, std::string("the program's own folder: ") + std::strerror(error));
  }
  std::string folder(path.data(), static_cast<std::size_t>(length));
  return folder.substr(0, folder.rfind('/') + 1);
}

// The folder above, ending in "/".
std::string ParentFolder(std::string folder) {
  folder.pop_back();
  return folder.substr(0, folder.rfind('/') + 1);
}

}  // namespace

void* ModuleSymbol(std::string_view module, std::string_view symbol) {
  const std::string path =
      ParentFolder(ExecutableFolder()) + std::string(kModuleFolder) + std::string(module);
  // A module loaded before is found again, not loaded twice.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw FileError(ENOENT, ::dlerror());
  void* address = ::dlsym(handle, std::string(symbol).c_str());
  if (address == nullptr) throw FileError(ENOENT, path + ": no " + std::string(symbol));
  return address;
}

}  // namespace platform
