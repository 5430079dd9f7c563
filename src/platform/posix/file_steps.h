// The single steps of the POSIX file layer, shared by reading and by
// replacing files: each step first asks the tests' fault hook, and every
// failing call becomes a FileError with errno and its text.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fileidentity.h"
#include "platform/files.h"
#include "platform/posix/file_faults.h"

namespace platform {

[[noreturn]] void Fail(int number);

// Runs the fault hook of the tests before a step; an injected errno fails it.
void Step(FileStep step, std::string_view path);

// One read; 0 at the end of the file.
std::size_t ReadSome(int fd, char* buffer, std::size_t size, std::string_view path);
// Fills the buffer as far as the file goes; the length read.
std::size_t ReadUpTo(int fd, char* buffer, std::size_t size, std::string_view path);
// The first limit bytes of the open file of the size given, or all of it.
std::string ReadStart(int fd, std::uint64_t size, std::size_t limit, std::string_view path);

// Maps the pages of a large room (a string's capacity) at once, in one
// call: the first touch of each page would otherwise be a fault of its
// own, which for megabytes costs about as long as reading them. Only a
// hint: where the system cannot, the pages come as they are touched.
void MapRoomAtOnce(std::string& room);

// Closes a descriptor on every way out of a scope.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int fd) : fd(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens an ordinary file for reading and fills info. Without waiting: a
// pipe would otherwise block the open until a writer came. A folder is
// refused as EISDIR, anything else that is no ordinary file as EINVAL with
// the text "Not a regular file".
Descriptor OpenRegularFile(const std::string& path, struct stat* info);

// The stamp of a file from what stat or fstat told of it, as the tests'
// stamp hook makes it.
FileStamp StampOf(const struct stat& info);

// Renames from to to, failing with EEXIST when to exists, also when it
// appeared just before.
void RenameKeeping(const std::string& from, const std::string& to);

// The folder part of a path ("." for a bare name) and the name part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Makes the names created, renamed or removed in the folder durable.
void SyncFolder(const std::string& folder);

// False where the file system of path keeps no change time of its own, so
// that a file's stamp cannot tell a rewrite whose times were put back:
// FAT and exFAT, whose change time follows the modification time, and any
// FUSE file system (those that serve FAT and exFAT among them), whose
// server says what it likes. Told by statfs's type, as the type hook makes
// it; false too when statfs fails.
bool KeepsChangeTime(const std::string& path);

}  // namespace platform
