// Temporary files of a replacement: creating them unnamed where the file
// system can, filling and syncing them, and linking or renaming them into
// place.
#include "platform/posix/temporary.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace platform {

namespace {

// Carries a replacement's data from an open temporary to its final name. CreateTemporary opens an
// unnamed or named file, WriteAll or CopyAll fills it, TakeOwner and then SetMode set its
// metadata, and SyncFile must come before PutInPlace or PutInPlaceKeeping. The name field holds
// the state they share: while it is set, Drop unlinks that file, so it is set only after the file
// exists and cleared once the rename is done.
constexpr char kLeftoverSuffix[] = ".folioset-tmp";

// The answers of open(O_TMPFILE) on a file system or kernel without
// unnamed files; any other failure is the folder's own and is reported.
bool LacksUnnamedFiles(int number) {
  return number == EOPNOTSUPP || number == EISDIR || number == EINVAL;
}

// -1 when the file system has no unnamed files. access is O_WRONLY or O_RDWR.
int CreateUnnamed(const std::string& folder, int access) {
  try {
    Step(FileStep::CreateUnnamed, folder);
    int fd = ::open(folder.c_str(), O_TMPFILE | access | O_CLOEXEC, 0600);
    if (fd < 0) Fail(errno);
    return fd;
  } catch (const FileError& error) {
    if (LacksUnnamedFiles(error.number)) return -1;
    throw;
  }
}

int CreateNamed(const std::string& name) {
  Step(FileStep::Create, name);
  // O_EXCL refuses an existing leftover instead of writing into it, so a stale one has to be
  // removed beforehand.
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) Fail(errno);
  return fd;
}

// Links the unnamed file to its leftover name. The /proc path needs no
// privilege; the empty path serves where /proc is not mounted.
void GiveName(Temporary& temporary, const std::string& name) {
  Step(FileStep::Link, name);
  std::string self = "/proc/self/fd/" + std::to_string(temporary.file.fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
      ::linkat(temporary.file.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0) {
    Fail(errno);
  }
  // Set only after a link succeeded: linkat never replaces, and a name set earlier would make Drop
  // unlink a file that was already there.
  temporary.name = name;
  temporary.unnamed = false;
}

}  // namespace

Temporary::Temporary(Temporary&& other) noexcept
    : file(std::move(other.file)),
      name(std::move(other.name)),
      folder(std::move(other.folder)),
      unnamed(other.unnamed) {
  // A moved-from string may keep its text, and the other destructor would then unlink the file
  // this object now owns.
  other.name.clear();
}

Temporary& Temporary::operator=(Temporary&& other) noexcept {
  if (this != &other) {
    Drop();
    file = std::move(other.file);
    name = std::move(other.name);
    folder = std::move(other.folder);
    unnamed = other.unnamed;
    other.name.clear();
  }
  return *this;
}

Temporary::~Temporary() { Drop(); }

void Temporary::Drop() {
  if (!name.empty()) ::unlink(name.c_str());
  name.clear();
  file = Descriptor();
}

std::string LeftoverName(const std::string& path) {
  // For folder "data" and name "set.txt" this gives "data/.set.txt.folioset-tmp".
  return FolderOf(path) + "/." + NameOf(path) + kLeftoverSuffix;
}

void RemoveLeftover(const std::string& path) { ::unlink(LeftoverName(path).c_str()); }

Temporary CreateTemporary(const std::string& path) {
  Temporary temporary;
  temporary.folder = FolderOf(path);
  temporary.file = Descriptor(CreateUnnamed(temporary.folder, O_WRONLY));
  temporary.unnamed = temporary.IsOpen();
  if (!temporary.IsOpen()) {
    std::string name = LeftoverName(path);
    temporary.file = Descriptor(CreateNamed(name));
    temporary.name = name;
  }
  return temporary;
}

Temporary CreateUnnamedTemporary(const std::string& path) {
  Temporary temporary;
  temporary.folder = FolderOf(path);
  temporary.file = Descriptor(CreateUnnamed(temporary.folder, O_RDWR));
  temporary.unnamed = temporary.IsOpen();
  return temporary;
}

bool TakeOwner(const Temporary& temporary, const struct stat& old) {
  struct stat info {};
  if (::fstat(temporary.file.fd, &info) != 0) Fail(errno);
  // An id of -1 tells fchown to leave that one alone. If only the group differs, say 100 instead
  // of 1000, the call is fchown(fd, -1, 100).
  uid_t owner = info.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
  gid_t group = info.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
  if (owner == static_cast<uid_t>(-1) && group == static_cast<gid_t>(-1)) return true;
  if (::fchown(temporary.file.fd, owner, group) == 0) return true;
  if (errno == EPERM) return false;
  Fail(errno);
}

void SetMode(const Temporary& temporary, mode_t mode) {
  // After the owner: a change of owner clears the set-id bits.
  if (::fchmod(temporary.file.fd, mode) == 0) return;
  // A file system that keeps no modes (FAT; through FUSE it may not even
  // answer) gives every file the same: the temporary has them already. The
  // temporary is this user's own, so no other refusal is meant.
  if (errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM) return;
  Fail(errno);
}

void WriteAll(int fd, std::string_view data, const std::string& path) {
  // A few megabytes in one write take the kernel far longer than the same
  // bytes a megabyte at a time (measured on ext4: 20 ms against 8 for 5 MB).
  constexpr std::size_t kMostAWrite = 1 << 20;
  while (!data.empty()) {
    Step(FileStep::Write, path);
    ssize_t written = ::write(fd, data.data(), std::min(data.size(), kMostAWrite));
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

void CopyAll(int from, int to, const std::string& fromPath, const std::string& toPath) {
  char buffer[1 << 16];
  for (;;) {
    Step(FileStep::Read, fromPath);
    ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (got == 0) return;
    WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(got)), toPath);
  }
}

void ReadAt(int fd, std::uint64_t offset, std::span<char> out, const std::string& path) {
  while (!out.empty()) {
    Step(FileStep::Read, path);
    ssize_t got = ::pread(fd, out.data(), out.size(), static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (got == 0) Fail(EIO);
    out = out.subspan(static_cast<std::size_t>(got));
    offset += static_cast<std::uint64_t>(got);
  }
}

void SyncFile(int fd, const std::string& path) {
  Step(FileStep::Sync, path);
  if (::fsync(fd) != 0) Fail(errno);
}

namespace {

using RenameStep = void (*)(const std::string& from, const std::string& to);

FileStamp Place(Temporary& temporary, const std::string& path, RenameStep rename) {
  if (temporary.unnamed) GiveName(temporary, LeftoverName(path));
  rename(temporary.name, path);
  temporary.name.clear();
  // Through the descriptor, after the rename (which moves the change
  // time): the file the name was given to, whatever comes to the name
  // afterwards.
  struct stat info {};
  if (::fstat(temporary.file.fd, &info) != 0) Fail(errno);
  temporary.file = Descriptor();
  SyncFolder(temporary.folder);
  return StampOf(info);
}

void RenameReplacing(const std::string& from, const std::string& to) {
  Step(FileStep::Rename, to);
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno);
}

}  // namespace

FileStamp PutInPlace(Temporary& temporary, const std::string& path) {
  return Place(temporary, path, RenameReplacing);
}

// When path is taken, the rename step throws before the name is cleared, so the caller still holds
// the temporary.
void PutInPlaceKeeping(Temporary& temporary, const std::string& path) {
  Place(temporary, path, RenameKeeping);
}

}  // namespace platform
