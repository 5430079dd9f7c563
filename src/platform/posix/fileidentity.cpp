// Stamps, hashes and the comparison of a file with what the program left
// there. The hash is XXH3: a full index of 5 MB takes well under a
// millisecond, so hashing every index written costs nothing the user sees.
#include "platform/fileidentity.h"

#include <sys/stat.h>
#include <xxhash.h>

#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/posix/file_steps.h"

namespace platform {

namespace {

bool SameButChangeTime(FileStamp a, const FileStamp& b) {
  a.changedNs = b.changedNs;
  return a == b;
}

}  // namespace

std::uint64_t HashBytes(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

bool StampFile(std::string_view pathView, FileStamp* stamp) {
  std::string path(pathView);
  Step(FileStep::Stat, path);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    Fail(errno);
  }
  if (!S_ISREG(info.st_mode)) return false;
  *stamp = StampOf(info);
  return true;
}

FileChange CompareWithDisk(std::string_view path, const FileIdentity& left) {
  const std::uint64_t hash = left.hash;
  return CompareWithDisk(path, ExpectedFile{left.stamp, [hash] { return hash; }});
}

FileChange CompareWithDisk(std::string_view pathView, const ExpectedFile& expected) {
  const std::string path(pathView);
  FileStamp now;
  if (!StampFile(path, &now)) return FileChange::Gone;
  // Where the change time is the file system's own, an equal stamp is the
  // same file: its change time cannot be put back.
  if (!expected.hash)
    return SameButChangeTime(now, expected.stamp) ? FileChange::None : FileChange::Changed;
  if (now == expected.stamp && KeepsChangeTime(path)) return FileChange::None;
  if (now.size != expected.stamp.size) return FileChange::Changed;
  // The same length: a touch, a copy of the same bytes, or a rewrite. One
  // byte past the length tells a file that grew meanwhile.
  std::string bytes;
  try {
    bytes = ReadFileStart(path, static_cast<std::size_t>(expected.stamp.size) + 1);
  } catch (const FileError& error) {
    // Another program made it a file this user may not read: what it holds
    // cannot be known, and is not to be lost unasked.
    if (error.number == EACCES || error.number == EPERM) return FileChange::Changed;
    throw;
  }
  if (bytes.size() != expected.stamp.size || HashBytes(bytes) != expected.hash()) {
    return FileChange::Changed;
  }
  return FileChange::None;
}

bool IdentifyFile(std::string_view path, std::size_t limit, FileIdentity* identity) {
  if (!StampFile(path, &identity->stamp) || identity->stamp.size > limit) return false;
  // Read from the stamp on: a change meanwhile is a change after it.
  std::string bytes = ReadFileStart(path, limit + 1);
  if (bytes.size() > limit) return false;
  identity->hash = HashBytes(bytes);
  return true;
}

}  // namespace platform
