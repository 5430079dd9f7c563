// The baselines of the reading and writing benchmarks: the same bytes moved
// with the plainest system calls.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace plain_io {

// The file read in one piece into a string of its size; false when the
// read came up short.
inline bool Read(const char* path, std::string* bytes) {
  int fd = ::open(path, O_RDONLY);
  struct stat info {};
  ::fstat(fd, &info);
  bytes->assign(static_cast<std::size_t>(info.st_size), '\0');
  bool whole = ::read(fd, bytes->data(), bytes->size()) == info.st_size;
  ::close(fd);
  return whole;
}

// The bytes written over the file in one call and synced; false when the
// write came up short.
inline bool WriteAndSync(const char* path, const std::string& bytes) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::fsync(fd);
  ::close(fd);
  return whole;
}

}  // namespace plain_io
