// The working folder and the environment, from the C library.
#include "platform/environment.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

std::string WorkingFolder() {
  std::string folder;
  if (char* path = getcwd(nullptr, 0)) {
    folder = path;
    std::free(path);
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool SetWorkingFolder(std::string_view folder) { return ::chdir(std::string(folder).c_str()) == 0; }

std::string EnvironmentValue(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value != nullptr ? value : "";
}

}  // namespace platform
