// The file layer on POSIX calls: reading, and the small operations on
// names (replacing a file is replace.cpp). Every failing call throws a
// FileError with errno and its text; nothing is retried or hidden.
#include "platform/files.h"
#include "platform/posix/file_steps.h"

#include <dirent.h>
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

// Opens an ordinary file for reading and tells its size, and its stamp
// where one is asked for.
int OpenForReading(std::string_view path, std::uint64_t* size, FileStamp* stamp = nullptr) {
  struct stat info {};
  Descriptor file = OpenRegularFile(std::string(path), &info);
  *size = static_cast<std::uint64_t>(info.st_size);
  if (stamp != nullptr) *stamp = StampOf(info);
  int fd = file.fd;
  file.fd = -1;
  return fd;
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

bool ReadFileInto(std::string_view path, std::span<char> buffer, std::size_t* size,
                  FileStamp* stamp) {
  std::uint64_t fileSize = 0;
  Descriptor file{OpenForReading(path, &fileSize, stamp)};
  if (fileSize > buffer.size()) return false;
  *size = ReadUpTo(file.fd, buffer.data(), buffer.size(), path);
  char probe;  // a file that grew past the buffer meanwhile
  return *size < buffer.size() || ReadSome(file.fd, &probe, 1, path) == 0;
}

std::string ReadFileStart(std::string_view path, std::size_t limit, FileStamp* stamp) {
  std::uint64_t size = 0;
  Descriptor file{OpenForReading(path, &size, stamp)};
  return ReadStart(file.fd, size, limit, path);
}

std::string ReadStreamStart(std::string_view path, std::size_t limit) {
  if (path != kStandardStream) {
    struct stat info {};
    Step(FileStep::Open, path);
    if (::stat(std::string(path).c_str(), &info) != 0) Fail(errno);
    if (!S_ISFIFO(info.st_mode)) return ReadFileStart(path, limit);
  }
  Descriptor owned;
  int fd = STDIN_FILENO;
  if (path != kStandardStream) {
    owned.fd = ::open(std::string(path).c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (owned.fd < 0) Fail(errno);
    fd = owned.fd;
  }
  // A pipe tells no size: read in blocks, up to the limit.
  std::string content;
  char block[1 << 16];
  while (content.size() < limit) {
    std::size_t got = ReadSome(fd, block, std::min(sizeof block, limit - content.size()), path);
    if (got == 0) break;
    content.append(block, got);
  }
  return content;
}

FileStream::FileStream(std::string_view path) : path_(path) { fd_ = OpenForReading(path, &size_); }

FileStream::~FileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileStream::Read(std::span<char> buffer) {
  return ReadUpTo(fd_, buffer.data(), buffer.size(), path_);
}

void FileStream::Rewind() {
  if (::lseek(fd_, 0, SEEK_SET) != 0) Fail(errno);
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

std::vector<std::string> FileNamesIn(std::string_view folderView) {
  std::string folder(folderView);
  Step(FileStep::Read, folder);
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    if (errno == ENOENT) return {};
    Fail(errno);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    struct stat info {};
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  return names;
}

}  // namespace platform
