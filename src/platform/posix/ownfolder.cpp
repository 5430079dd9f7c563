// The user's own folder on POSIX calls: the folder opened with O_NOFOLLOW
// and checked through its descriptor, every file reached from it with the
// *at calls, and the locks of flock.
#include "platform/ownfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/posix/file_steps.h"
#include "platform/posix/temporary.h"

namespace platform {

namespace {

constexpr mode_t kOwnFileMode = 0600;
constexpr mode_t kOwnFolderMode = 0700;
constexpr mode_t kFolderAboveMode = 0777;  // as the mask leaves it
// A lock file removed by its holder between another's open and lock is
// opened afresh; a few times are enough for any race of that kind.
constexpr int kLockAttempts = 4;

[[noreturn]] void Refuse(int number, std::string_view text) {
  throw FileError(number, std::string(text));
}

std::string Trimmed(std::string_view folder) {
  std::string path(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string PathIn(std::string_view folder, std::string_view name) {
  return Trimmed(folder) + "/" + std::string(name);
}

bool IsOwnFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Without a trailing "/", which would make the system follow a link in
// the folder's place.
Descriptor OpenOwnFolder(std::string_view folder) {
  const std::string path = Trimmed(folder);
  Step(FileStep::Open, path);
  Descriptor dir{::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  if (dir.fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR) Refuse(EPERM, kNotOwnFolderText);
    Fail(errno);
  }
  struct stat info {};
  if (::fstat(dir.fd, &info) != 0) Fail(errno);
  if (info.st_uid != ::geteuid()) Refuse(EPERM, kNotOwnFolderText);
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) Refuse(EPERM, kSharedFolderText);
  return dir;
}

// What takes the name in the folder, links not followed; false for nothing.
bool StatEntry(int dir, const std::string& name, struct stat* info) {
  if (::fstatat(dir, name.c_str(), info, AT_SYMLINK_NOFOLLOW) == 0) return true;
  if (errno == ENOENT) return false;
  Fail(errno);
}

void RequireOwnFile(int dir, const std::string& name) {
  struct stat info {};
  if (!StatEntry(dir, name, &info)) Fail(ENOENT);
  if (!IsOwnFile(info)) Refuse(EPERM, kNotOwnFileText);
}

// A temporary's name in the folder, removed unless it was renamed.
struct NamedTemporary {
  int dir = -1;
  std::string name;
  bool present = false;
  ~NamedTemporary() {
    if (present) ::unlinkat(dir, name.c_str(), 0);
  }
};

// An unnamed file where the file system has them, else one under the
// temporary's name (what a killed write left there is removed first).
Descriptor CreateTemporaryIn(int dir, const std::string& folder, NamedTemporary* named) {
  int number = InjectedFault(FileStep::CreateUnnamed, folder);
  Descriptor file;
  if (number == 0) {
    file = Descriptor{::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kOwnFileMode)};
    if (file.fd >= 0) return file;
    number = errno;
  }
  if (number != EOPNOTSUPP && number != EISDIR && number != EINVAL) Fail(number);
  ::unlinkat(dir, named->name.c_str(), 0);
  Step(FileStep::Create, folder + "/" + named->name);
  file = Descriptor{::openat(dir, named->name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnFileMode)};
  if (file.fd < 0) Fail(errno);
  named->present = true;
  return file;
}

// Links the unnamed file to the temporary's name; the /proc path needs no
// privilege, the empty path serves where /proc is not mounted.
void NameTemporary(const Descriptor& file, NamedTemporary* named) {
  Step(FileStep::Link, named->name);
  const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
  if (::linkat(AT_FDCWD, self.c_str(), named->dir, named->name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
      ::linkat(file.fd, "", named->dir, named->name.c_str(), AT_EMPTY_PATH) != 0) {
    Fail(errno);
  }
  named->present = true;
}

}  // namespace

void MakeOwnFolder(std::string_view folderView) {
  const std::string folder = Trimmed(folderView);
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const bool last = at == std::string::npos;
    const std::string path = last ? folder : folder.substr(0, at);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
      Step(FileStep::Create, path);
      if (::mkdir(path.c_str(), last ? kOwnFolderMode : kFolderAboveMode) != 0 && errno != EEXIST) {
        Fail(errno);
      }
    }
    if (last) break;
  }
  OpenOwnFolder(folder);
}

void WriteOwnFile(std::string_view folderView, std::string_view nameView, std::string_view data) {
  const std::string folder = Trimmed(folderView), name(nameView);
  const std::string path = PathIn(folder, name);
  Descriptor dir = OpenOwnFolder(folder);
  NamedTemporary named{dir.fd, NameOf(LeftoverName(name))};
  Descriptor file = CreateTemporaryIn(dir.fd, folder, &named);
  // Exactly 0600, whatever the mask.
  if (::fchmod(file.fd, kOwnFileMode) != 0) Fail(errno);
  WriteAll(file.fd, data, path);
  SyncFile(file.fd, path);
  if (!named.present) NameTemporary(file, &named);
  Step(FileStep::Rename, path);
  if (::renameat(dir.fd, named.name.c_str(), dir.fd, name.c_str()) != 0) Fail(errno);
  named.present = false;
  Step(FileStep::Sync, folder);
  if (::fsync(dir.fd) != 0) Fail(errno);
}

std::string ReadOwnFile(std::string_view folder, std::string_view nameView, std::size_t limit) {
  const std::string name(nameView), path = PathIn(folder, name);
  Descriptor dir = OpenOwnFolder(folder);
  Step(FileStep::Open, path);
  Descriptor file{
      ::openat(dir.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ELOOP) Refuse(EPERM, kNotOwnFileText);
    Fail(errno);
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) Fail(errno);
  if (!IsOwnFile(info)) Refuse(EPERM, kNotOwnFileText);
  return ReadStart(file.fd, static_cast<std::uint64_t>(info.st_size), limit, path);
}

bool OwnFileExists(std::string_view folder, std::string_view name) {
  try {
    Descriptor dir = OpenOwnFolder(folder);
    struct stat info {};
    return StatEntry(dir.fd, std::string(name), &info) && IsOwnFile(info);
  } catch (const FileError&) {
    return false;
  }
}

std::vector<std::string> OwnFileNames(std::string_view folder, std::vector<std::string>* foreign) {
  Descriptor dir;
  try {
    dir = OpenOwnFolder(folder);
  } catch (const FileError& error) {
    if (error.number == ENOENT) return {};
    throw;
  }
  Step(FileStep::Read, Trimmed(folder));
  DIR* listing = ::fdopendir(::dup(dir.fd));
  if (listing == nullptr) Fail(errno);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    struct stat info {};
    if (::fstatat(dir.fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
      continue;
    }
    if (IsOwnFile(info)) {
      names.emplace_back(entry->d_name);
    } else if (foreign != nullptr) {
      foreign->emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  return names;
}

void RenameOwnFile(std::string_view folder, std::string_view fromView, std::string_view toView) {
  const std::string from(fromView), to(toView);
  Descriptor dir = OpenOwnFolder(folder);
  RequireOwnFile(dir.fd, from);
  Step(FileStep::Rename, PathIn(folder, to));
  if (::renameat2(dir.fd, from.c_str(), dir.fd, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL) Fail(errno);
  // A file system that cannot promise to keep the target: look first.
  struct stat info {};
  if (StatEntry(dir.fd, to, &info)) Fail(EEXIST);
  if (::renameat(dir.fd, from.c_str(), dir.fd, to.c_str()) != 0) Fail(errno);
}

void RemoveOwnFile(std::string_view folder, std::string_view nameView) {
  const std::string name(nameView);
  Descriptor dir = OpenOwnFolder(folder);
  RequireOwnFile(dir.fd, name);
  Step(FileStep::Delete, PathIn(folder, name));
  if (::unlinkat(dir.fd, name.c_str(), 0) != 0) Fail(errno);
}

NameLock::NameLock(NameLock&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      file_(std::exchange(other.file_, -1)),
      name_(std::move(other.name_)) {}

NameLock& NameLock::operator=(NameLock&& other) noexcept {
  if (this != &other) {
    Release();
    folder_ = std::exchange(other.folder_, -1);
    file_ = std::exchange(other.file_, -1);
    name_ = std::move(other.name_);
  }
  return *this;
}

bool NameLock::Take(std::string_view folder, std::string_view nameView) {
  Release();
  const std::string name(nameView);
  Descriptor dir = OpenOwnFolder(folder);
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    Step(FileStep::Create, PathIn(folder, name));
    Descriptor file{::openat(dir.fd, name.c_str(),
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kOwnFileMode)};
    if (file.fd < 0) {
      if (errno == ELOOP) Refuse(EPERM, kNotOwnFileText);
      Fail(errno);
    }
    struct stat held {};
    if (::fstat(file.fd, &held) != 0) Fail(errno);
    if (!IsOwnFile(held)) Refuse(EPERM, kNotOwnFileText);
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return false;
      Fail(errno);
    }
    // A holder that let go meanwhile removed the file: a lock on a file
    // that no longer has the name is no lock on it.
    struct stat now {};
    if (StatEntry(dir.fd, name, &now) && now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
      folder_ = std::exchange(dir.fd, -1);
      file_ = std::exchange(file.fd, -1);
      name_ = name;
      return true;
    }
  }
  return false;
}

void NameLock::Release() {
  if (file_ < 0) return;
  // Removed while still held, so that no one locks the file after it.
  ::unlinkat(folder_, name_.c_str(), 0);
  ::close(file_);
  ::close(folder_);
  file_ = folder_ = -1;
  name_.clear();
}

bool NameLocked(std::string_view folder, std::string_view name) {
  try {
    Descriptor dir = OpenOwnFolder(folder);
    Descriptor file{::openat(dir.fd, std::string(name).c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return false;
    if (::flock(file.fd, LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    ::flock(file.fd, LOCK_UN);
    return false;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace platform
