// The operating system's side of the program: free memory from the kernel,
// the executable's folder, the local time, changing the working folder,
// and ending the process (the Qt application closed first, so its windows
// and display connection go in order).
#include "platform/system.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/hooks.h"

namespace platform {

namespace {

constexpr char kMemInfoPath[] = "/proc/meminfo";
constexpr char kOwnExecutableLink[] = "/proc/self/exe";
constexpr char kAvailableField[] = "MemAvailable:";
constexpr std::uint64_t kKilobyte = 1024;

// Without /proc, the free pages the C library reports.
std::uint64_t FreePagesBytes() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages < 0 || pageSize < 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace

std::uint64_t FreeMemoryBytes() {
  std::ifstream meminfo(kMemInfoPath);
  std::string line;
  while (std::getline(meminfo, line)) {
    if (line.rfind(kAvailableField, 0) != 0) continue;
    std::istringstream fields(line.substr(sizeof kAvailableField - 1));
    std::uint64_t kilobytes = 0;
    if (fields >> kilobytes) return kilobytes * kKilobyte;
  }
  return FreePagesBytes();
}

// A pointing device is always there on the desktops the program runs on.
bool MouseInstalled() { return true; }

std::string ExecutableFolder() {
  std::error_code failed;
  std::filesystem::path file = std::filesystem::read_symlink(kOwnExecutableLink, failed);
  if (failed || !file.is_absolute()) return {};
  std::string folder = file.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

LocalTime Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

void EndProcess(int code) {
  // The program's own end needs no last word.
  SetEndingHook(nullptr);
  std::fflush(nullptr);
  delete QCoreApplication::instance();
  std::exit(code);
}

}  // namespace platform
