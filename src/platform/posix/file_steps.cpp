// The single steps of the POSIX file layer (each asks the tests' fault hook
// first), the error of a failing call, and the small path and folder
// helpers that both reading and replacing need.
#include "platform/posix/file_steps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

std::int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

// What a reading that is not given an ordinary file reports: no errno
// says so, and the system's text for EINVAL would not tell the user why.
constexpr int kNotRegularNumber = EINVAL;
constexpr char kNotRegularText[] = "Not a regular file";

// The types statfs gives the file systems that keep no change time of
// their own (linux/magic.h): FAT in each of its kinds, exFAT, and FUSE.
constexpr std::int64_t kNoChangeTimeTypes[] = {
    0x4d44,      // MSDOS_SUPER_MAGIC: msdos and vfat
    0x2011BAB0,  // EXFAT_SUPER_MAGIC
    0x65735546,  // FUSE_SUPER_MAGIC: fuse and fuseblk, whatever they serve
};

}  // namespace

void Fail(int number) { throw FileError(number, std::strerror(number)); }

void Step(FileStep step, std::string_view path) {
  int injected = InjectedFault(step, path);
  if (injected != 0) Fail(injected);
}

std::size_t ReadSome(int fd, char* buffer, std::size_t size, std::string_view path) {
  for (;;) {
    Step(FileStep::Read, path);
    ssize_t got = ::read(fd, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) Fail(errno);
  }
}

std::size_t ReadUpTo(int fd, char* buffer, std::size_t size, std::string_view path) {
  std::size_t filled = 0;
  while (filled < size) {
    std::size_t got = ReadSome(fd, buffer + filled, size - filled, path);
    if (got == 0) break;
    filled += got;
  }
  return filled;
}

namespace {

// Rooms smaller than this take their few pages as they are touched.
constexpr std::size_t kLeastRoomMappedAtOnce = 1 << 16;

}  // namespace

void MapRoomAtOnce(std::string& room) {
  if (room.capacity() < kLeastRoomMappedAtOnce) return;
  const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(room.data()) & ~(pageSize - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(room.data()) + room.capacity();
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

std::string ReadStart(int fd, std::uint64_t size, std::size_t limit, std::string_view path) {
  const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(size, limit));
  std::string content;
  content.reserve(room);
  MapRoomAtOnce(content);
  content.resize(room);
  content.resize(ReadUpTo(fd, content.data(), content.size(), path));
  // A file that grew meanwhile is read on, as far as the limit.
  char more[1 << 12];
  while (content.size() < limit) {
    std::size_t got = ReadSome(fd, more, std::min(sizeof more, limit - content.size()), path);
    if (got == 0) break;
    content.append(more, got);
  }
  return content;
}

FileStamp StampOf(const struct stat& info) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.modifiedNs = Nanoseconds(info.st_mtim);
  stamp.changedNs = Nanoseconds(info.st_ctim);
  AdjustStamp(&stamp);
  return stamp;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    fd = other.fd;
    other.fd = -1;
  }
  return *this;
}

Descriptor OpenRegularFile(const std::string& path, struct stat* info) {
  Step(FileStep::Open, path);
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) Fail(errno);
  if (::fstat(file.fd, info) != 0) Fail(errno);
  if (S_ISDIR(info->st_mode)) Fail(EISDIR);
  if (!S_ISREG(info->st_mode)) throw FileError(kNotRegularNumber, kNotRegularText);
  return file;
}

void RenameKeeping(const std::string& from, const std::string& to) {
  Step(FileStep::Rename, to);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL) Fail(errno);
  // A file system that cannot promise to keep the target: look first.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) Fail(EEXIST);
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno);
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

bool KeepsChangeTime(const std::string& path) {
  struct statfs info {};
  if (::statfs(path.c_str(), &info) != 0) return false;
  const std::int64_t type = AdjustFileSystemType(path, static_cast<std::int64_t>(info.f_type));
  return std::find(std::begin(kNoChangeTimeTypes), std::end(kNoChangeTimeTypes), type) ==
         std::end(kNoChangeTimeTypes);
}

void SyncFolder(const std::string& folder) {
  Step(FileStep::Sync, folder);
  Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) Fail(errno);
  if (::fsync(dir.fd) != 0) Fail(errno);
}

}  // namespace platform
