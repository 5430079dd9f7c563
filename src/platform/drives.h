// The drives of the disk jobs and their free space. On this system a drive
// is a mounted file system that a user would recognise: the kernel's own
// pseudo file systems (proc, sysfs, cgroups, ...) and the system's run-time
// mounts under /proc, /sys, /dev and /run are left out. The drives take the
// letters "A", "B", ... in the order of the mount table, as far as "Z".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Drive {
  char letter;             // 'A' for the first drive
  std::string mountPoint;  // a full path ending in "/"
  std::string device;      // what is mounted there, as the mount table names it
  std::string type;        // the file system's type
};

// The drives of this system's mount table.
std::vector<Drive> MountedDrives();

// The drives of a mount table in the format of /proc/self/mounts.
std::vector<Drive> DrivesOfMountTable(std::string_view table);

// The letter of the drive that holds folder, a full path: the drive with
// the deepest mount point above it; 'A' when none does.
char DriveLetterOf(std::string_view folder, const std::vector<Drive>& drives);

// The bytes that the user may still fill on the drive mounted at
// mountPoint; a FileError when the system cannot tell.
std::uint64_t FreeBytes(std::string_view mountPoint);

}  // namespace platform
