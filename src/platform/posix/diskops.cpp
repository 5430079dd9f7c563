// The disk jobs' operations on files. A copy is written as a
// replacement is (temporary.h): whole and synced before it takes its name.
#include "platform/diskops.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/file_steps.h"
#include "platform/posix/temporary.h"

namespace platform {

namespace {

// Copies, moves and renames files, with a failing step reported as a FileError. Each of the three
// operations first refuses a source and target that are the same file. A rename is followed by
// syncing the folders whose names changed; a copy goes through a temporary that takes the target's
// name last. A move tries the rename first and falls back to copy and delete across file systems.
constexpr mode_t kPermissionBits = 0777;  // set-id and sticky bits stay behind
constexpr int kSameFileNumber = EINVAL;
constexpr char kSameFileText[] = "Source and target are the same file";

void RefuseSameFile(const std::string& from, const std::string& to) {
  if (SameFile(from, to)) throw FileError(kSameFileNumber, kSameFileText);
}

void Rename(const std::string& from, const std::string& to, Overwrite overwrite) {
  if (overwrite == Overwrite::Refuse) {
    RenameKeeping(from, to);
  } else {
    // RenameKeeping asks the fault hook itself, so only this branch has to.
    Step(FileStep::Rename, to);
    if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno);
  }
}

void CopyWhole(const std::string& from, const std::string& to, Overwrite overwrite) {
  struct stat info {};
  Descriptor source = OpenRegularFile(from, &info);
  RemoveLeftover(to);
  Temporary copy = CreateTemporary(to);
  // Only the permission bits are carried over: a source of mode 04755 gives a copy of 0755.
  SetMode(copy, info.st_mode & kPermissionBits);
  CopyAll(source.fd, copy.file.fd, from, to);
  SyncFile(copy.file.fd, to);
  if (overwrite == Overwrite::Replace) {
    PutInPlace(copy, to);
  } else {
    PutInPlaceKeeping(copy, to);
  }
}

// A move that must copy removes the original afterwards: a folder that
// would refuse that is found out before anything is copied.
void CheckRemovable(const std::string& path) {
  Step(FileStep::Delete, path);
  // Unlinking a file needs write and search permission on its folder, not on the file itself.
  if (::access(FolderOf(path).c_str(), W_OK | X_OK) != 0) Fail(errno);
}

}  // namespace

void CopyFile(std::string_view fromView, std::string_view toView, Overwrite overwrite) {
  std::string from(fromView), to(toView);
  RefuseSameFile(from, to);
  CopyWhole(from, to, overwrite);
}

void MoveFile(std::string_view fromView, std::string_view toView, Overwrite overwrite) {
  std::string from(fromView), to(toView);
  RefuseSameFile(from, to);
  try {
    Rename(from, to, overwrite);
    SyncFolder(FolderOf(to));
    SyncFolder(FolderOf(from));
    return;
  } catch (const FileError& error) {
    // Only EXDEV, a rename across file systems, leads on to copying; others, such as EEXIST for a
    // target to be kept, reach the caller.
    if (error.number != EXDEV) throw;
  }
  CheckRemovable(from);
  CopyWhole(from, to, overwrite);
  // Deleted only after the copy has its name, so a failed copy leaves the original.
  DeleteFile(from);
  SyncFolder(FolderOf(from));
}

// Unlike MoveFile, never copies: EXDEV goes to the caller.
void RenameEntry(std::string_view fromView, std::string_view toView, Overwrite overwrite) {
  std::string from(fromView), to(toView);
  RefuseSameFile(from, to);
  Rename(from, to, overwrite);
  SyncFolder(FolderOf(to));
  if (FolderOf(from) != FolderOf(to)) SyncFolder(FolderOf(from));
}

bool EntryExists(std::string_view path) {
  struct stat info {};
  // lstat does not follow links, so a dangling symbolic link counts as an entry.
  return ::lstat(std::string(path).c_str(), &info) == 0;
}

// Compares device and inode after following symbolic links, so hard links match too. A path that
// stat fails on, such as a target not yet made, gives false.
bool SameFile(std::string_view first, std::string_view second) {
  struct stat one {
  }, two{};
  return ::stat(std::string(first).c_str(), &one) == 0 &&
         ::stat(std::string(second).c_str(), &two) == 0 && one.st_dev == two.st_dev &&
         one.st_ino == two.st_ino;
}

}  // namespace platform
