// The file layer on POSIX calls. Every failing call throws a FileError with
// errno and its text; nothing is retried or hidden.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform {

namespace {

FileFaultHook faultHook = nullptr;

[[noreturn]] void Fail(int number) { throw FileError(number, std::strerror(number)); }

// Runs the fault hook of the tests before a step; an injected errno fails it.
void Step(FileStep step, std::string_view path) {
  if (faultHook == nullptr) return;
  int injected = faultHook(step, path);
  if (injected != 0) Fail(injected);
}

// Closes a descriptor on every way out of a scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void WriteAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    Step(FileStep::Write, path);
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

// One read; 0 at the end of the file.
std::size_t ReadSome(int fd, char* buffer, std::size_t size, std::string_view path) {
  for (;;) {
    Step(FileStep::Read, path);
    ssize_t got = ::read(fd, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) Fail(errno);
  }
}

// Fills the buffer as far as the file goes; the length read.
std::size_t ReadUpTo(int fd, char* buffer, std::size_t size, std::string_view path) {
  std::size_t filled = 0;
  while (filled < size) {
    std::size_t got = ReadSome(fd, buffer + filled, size - filled, path);
    if (got == 0) break;
    filled += got;
  }
  return filled;
}

// What a reading that is not given an ordinary file reports: no errno
// says so, and the system's text for EINVAL would not tell the user why.
constexpr int kNotRegularNumber = EINVAL;
constexpr char kNotRegularText[] = "Not a regular file";

// Opens an ordinary file for reading and tells its size. Without waiting: a
// pipe would otherwise block the open until a writer came.
int OpenForReading(std::string_view pathView, std::uint64_t* size) {
  std::string path(pathView);
  Step(FileStep::Open, path);
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) Fail(errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) Fail(errno);
  if (S_ISDIR(info.st_mode)) Fail(EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError(kNotRegularNumber, kNotRegularText);
  *size = static_cast<std::uint64_t>(info.st_size);
  int fd = file.fd;
  file.fd = -1;
  return fd;
}

void SyncFolder(const std::string& folder) {
  Step(FileStep::Sync, folder);
  Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) Fail(errno);
  if (::fsync(dir.fd) != 0) Fail(errno);
}

// Writes data to a new temporary file beside path and returns its name.
std::string WriteTemporary(const std::string& path, std::string_view data, mode_t mode) {
  std::string temporary = path + ".XXXXXX";
  Step(FileStep::Create, temporary);
  Descriptor file{::mkstemp(temporary.data())};
  if (file.fd < 0) Fail(errno);
  try {
    if (::fchmod(file.fd, mode) != 0) Fail(errno);
    WriteAll(file.fd, data, temporary);
    Step(FileStep::Sync, temporary);
    if (::fsync(file.fd) != 0) Fail(errno);
    int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) Fail(errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  return temporary;
}

mode_t CurrentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

FileError::FileError(int number, std::string text)
    : std::runtime_error(text), number(number), text(std::move(text)) {}

bool FileExists(std::string_view path) {
  struct stat info {};
  return ::stat(std::string(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadWholeFile(std::string_view path) {
  std::uint64_t size = 0;
  Descriptor file{OpenForReading(path, &size)};
  // Read straight into a string of the file's size; a file that grows or
  // shrinks meanwhile is read to its end all the same.
  std::string content(static_cast<std::size_t>(size), '\0');
  content.resize(ReadUpTo(file.fd, content.data(), content.size(), path));
  char more[1 << 12];
  while (std::size_t got = ReadSome(file.fd, more, sizeof more, path)) content.append(more, got);
  return content;
}

bool ReadFileInto(std::string_view path, std::span<char> buffer, std::size_t* size) {
  std::uint64_t fileSize = 0;
  Descriptor file{OpenForReading(path, &fileSize)};
  if (fileSize > buffer.size()) return false;
  *size = ReadUpTo(file.fd, buffer.data(), buffer.size(), path);
  char probe;  // a file that grew past the buffer meanwhile
  return *size < buffer.size() || ReadSome(file.fd, &probe, 1, path) == 0;
}

std::string ReadFileStart(std::string_view path, std::size_t limit) {
  std::uint64_t size = 0;
  Descriptor file{OpenForReading(path, &size)};
  std::string content(static_cast<std::size_t>(std::min<std::uint64_t>(size, limit)), '\0');
  content.resize(ReadUpTo(file.fd, content.data(), content.size(), path));
  // A file that grew meanwhile is read on, as far as the limit.
  char more[1 << 12];
  while (content.size() < limit) {
    std::size_t got = ReadSome(file.fd, more, std::min(sizeof more, limit - content.size()), path);
    if (got == 0) break;
    content.append(more, got);
  }
  return content;
}

void ReplaceFile(std::string_view pathView, std::string_view data, std::string_view backupView) {
  std::string path(pathView), backup(backupView);
  mode_t mode = 0666 & ~CurrentUmask();
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) mode = info.st_mode & 07777;

  // Both new files are complete before either name changes, so a failure
  // leaves the old file and the older backup as they were.
  std::string temporary = WriteTemporary(path, data, mode);
  std::string backupTemporary;
  try {
    if (!backup.empty()) backupTemporary = WriteTemporary(backup, ReadWholeFile(path), mode);
    Step(FileStep::Rename, path);
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail(errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    if (!backupTemporary.empty()) ::unlink(backupTemporary.c_str());
    throw;
  }
  if (!backupTemporary.empty()) {
    try {
      Step(FileStep::Rename, backup);
      if (::rename(backupTemporary.c_str(), backup.c_str()) != 0) Fail(errno);
    } catch (...) {
      ::unlink(backupTemporary.c_str());
      throw;
    }
    if (FolderOf(backup) != FolderOf(path)) SyncFolder(FolderOf(backup));
  }
  SyncFolder(FolderOf(path));
}

std::string ShortPath(std::string_view path) {
  return FileExists(path) ? std::string(path) : std::string();
}

bool CanCreateFile(std::string_view pathView) {
  std::string path(pathView);
  try {
    Step(FileStep::Create, path);
  } catch (const FileError&) {
    return false;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void DeleteFile(std::string_view pathView) {
  std::string path(pathView);
  Step(FileStep::Delete, path);
  if (::unlink(path.c_str()) != 0) Fail(errno);
}

void RenameFile(std::string_view fromView, std::string_view toView) {
  std::string from(fromView), to(toView);
  Step(FileStep::Rename, from);
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno);
  SyncFolder(FolderOf(to));
}

void SetFileFaultHook(FileFaultHook hook) { faultHook = hook; }

}  // namespace platform
