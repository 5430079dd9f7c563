// Telling whether a file is still the one the program last read or wrote.
// A file is known by its stamp (which file it is, its length and its
// times) and by a hash of its bytes. Comparing stamps costs one stat;
// only a file whose stamp moved while its length stayed is read again, to
// tell a touch or a copy of the same bytes from a real change, and every
// file on a file system that keeps no change time of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

// What the file system says of one file at one moment: device and inode,
// length, and the modification and change times in nanoseconds. On most
// file systems the change time moves with every write, rename or change of
// times, and no program can set it back; FAT and exFAT keep none of their
// own (theirs follows the modification time, which any program can set),
// and a FUSE file system says what its server likes.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// A file as the program left it: its stamp, and the hash of the bytes the
// program read from it or wrote to it.
struct FileIdentity {
  FileStamp stamp;
  std::uint64_t hash = 0;
};

// A file that the program expects to find as it left it: its stamp then,
// and the hash of its bytes, asked for only when the bytes must be
// compared. Without a hash the stamp alone tells, its change time aside
// (which a backup's hard link moves).
struct ExpectedFile {
  FileStamp stamp;
  std::function<std::uint64_t()> hash;
};

// A 64-bit hash of the bytes (XXH3).
std::uint64_t HashBytes(std::string_view bytes);

// The stamp of the ordinary file at path, symbolic links followed; false
// when there is none.
bool StampFile(std::string_view path, FileStamp* stamp);

enum class FileChange {
  None,     // the same bytes, however its stamp moved
  Changed,  // other bytes
  Gone,     // no ordinary file there any more
};

// Compares the file at path with what the program left there. Reads the
// file only when its stamp differs and its length does not, or where the
// file system keeps no change time of its own (its stamp then cannot tell a
// rewrite whose times were put back); a file of another length is changed
// without reading it, and so is one that this user may no longer read.
FileChange CompareWithDisk(std::string_view path, const FileIdentity& left);
FileChange CompareWithDisk(std::string_view path, const ExpectedFile& expected);

// The file at path as it is now, read whole when it is no longer than
// limit; false when there is no such file or it is longer.
bool IdentifyFile(std::string_view path, std::size_t limit, FileIdentity* identity);

}  // namespace platform
