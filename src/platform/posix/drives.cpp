// The drives: the mount table read and sifted, and the free space of one.
#include "platform/drives.h"

#include <sys/statvfs.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "platform/posix/file_steps.h"

namespace platform {

namespace {

constexpr char kMountTable[] = "/proc/self/mounts";
constexpr char kLastLetter = 'Z';

// The kernel's own file systems, which hold no files of the user's.
constexpr std::array<std::string_view, 24> kPseudoTypes = {
    "proc",       "sysfs",  "devtmpfs",  "devpts",  "securityfs",  "cgroup",
    "cgroup2",    "pstore", "bpf",       "debugfs", "tracefs",     "configfs",
    "fusectl",    "mqueue", "hugetlbfs", "autofs",  "binfmt_misc", "efivarfs",
    "rpc_pipefs", "nsfs",   "selinuxfs", "ramfs",   "squashfs",    "fuse.gvfsd-fuse"};

// Mount points of the system's run time; /run/media is where removable
// drives appear.
constexpr std::array<std::string_view, 4> kSystemFolders = {"/proc/", "/sys/", "/dev/", "/run/"};
constexpr std::string_view kRemovableFolder = "/run/media/";

// The mount table writes a blank, tab, newline and backslash as "\" and
// three octal digits.
std::string Unescaped(const std::string& field) {
  std::string text;
  for (std::size_t at = 0; at < field.size(); ++at) {
    bool octal = field[at] == '\\' && at + 3 < field.size();
    if (octal) {
      int code = 0;
      for (std::size_t digit = at + 1; digit <= at + 3; ++digit) {
        if (field[digit] < '0' || field[digit] > '7') octal = false;
        code = code * 8 + (field[digit] - '0');
      }
      if (octal) {
        text += static_cast<char>(code);
        at += 3;
        continue;
      }
    }
    text += field[at];
  }
  return text;
}

bool IsUserDrive(std::string_view mountPoint, std::string_view type) {
  for (std::string_view pseudo : kPseudoTypes) {
    if (type == pseudo) return false;
  }
  if (mountPoint.starts_with(kRemovableFolder)) return true;
  for (std::string_view system : kSystemFolders) {
    if (mountPoint.starts_with(system)) return false;
  }
  return true;
}

std::string AsFolder(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::vector<Drive> DrivesOfMountTable(std::string_view table) {
  std::vector<Drive> drives;
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, type;
    if (!(fields >> device >> mountPoint >> type)) continue;
    Drive drive{0, AsFolder(Unescaped(mountPoint)), Unescaped(device), Unescaped(type)};
    if (!IsUserDrive(drive.mountPoint, drive.type)) continue;
    // A later mount on the same point hides the earlier one.
    std::erase_if(drives, [&](const Drive& seen) { return seen.mountPoint == drive.mountPoint; });
    drives.push_back(std::move(drive));
  }
  if (drives.size() > static_cast<std::size_t>(kLastLetter - 'A' + 1)) {
    drives.resize(kLastLetter - 'A' + 1);
  }
  for (std::size_t at = 0; at < drives.size(); ++at)
    drives[at].letter = static_cast<char>('A' + at);
  return drives;
}

// Read past the file layer and its tests' faults: the table is the
// system's, not a file of the user's. Without /proc there is none.
std::vector<Drive> MountedDrives() {
  std::ifstream table(kMountTable);
  std::ostringstream text;
  text << table.rdbuf();
  return DrivesOfMountTable(text.str());
}

char DriveLetterOf(std::string_view folder, const std::vector<Drive>& drives) {
  std::string path = AsFolder(std::string(folder));
  char letter = 'A';
  std::size_t deepest = 0;
  for (const Drive& drive : drives) {
    if (path.starts_with(drive.mountPoint) && drive.mountPoint.size() > deepest) {
      deepest = drive.mountPoint.size();
      letter = drive.letter;
    }
  }
  return letter;
}

std::uint64_t FreeBytes(std::string_view mountPoint) {
  struct statvfs info {};
  if (::statvfs(std::string(mountPoint).c_str(), &info) != 0) Fail(errno);
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace platform
