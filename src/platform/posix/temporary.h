// The temporary file of a replacement, in the folder of the file it will
// become: an unnamed file (O_TMPFILE) that gets a name only once it is
// whole, or, where the file system has no unnamed files, a file under the
// one name ".<name>.folioset-tmp" that the next replacement removes. A kill
// leaves no temporary behind, or that one name.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/posix/file_steps.h"

namespace platform {

// The descriptor and, when it has one, the name of a temporary; a named
// temporary that is dropped before it is put in place is removed.
struct Temporary {
  Descriptor file;
  std::string name;  // empty while unnamed
  std::string folder;
  bool unnamed = false;

  Temporary() = default;
  Temporary(Temporary&&) noexcept;
  Temporary& operator=(Temporary&&) noexcept;
  ~Temporary();
  void Drop();
  bool IsOpen() const { return file.fd >= 0; }
};

// The name under which a temporary for path may be left by a killed write.
std::string LeftoverName(const std::string& path);

// Removes what a killed write for path may have left. A leftover that
// cannot be removed makes the next link onto its name fail, and that is
// reported there.
void RemoveLeftover(const std::string& path);

// A new, empty temporary beside path: unnamed where the file system can.
Temporary CreateTemporary(const std::string& path);
// A new, empty unnamed temporary beside path, open for reading too; not
// open at all where the file system has no unnamed files.
Temporary CreateUnnamedTemporary(const std::string& path);

// Gives the temporary the owner and group of the file it replaces; false
// when the system does not permit that.
bool TakeOwner(const Temporary& temporary, const struct stat& old);

void SetMode(const Temporary& temporary, mode_t mode);
void WriteAll(int fd, std::string_view data, const std::string& path);
// Copies the rest of the file at from into to.
void CopyAll(int from, int to, const std::string& fromPath, const std::string& toPath);
void SyncFile(int fd, const std::string& path);
// Fills out with the file's bytes from offset on; a file that ends before
// fails with EIO.
void ReadAt(int fd, std::uint64_t offset, std::span<char> out, const std::string& path);

// Gives the whole, synced temporary the name path, replacing what is there,
// and syncs the folder. The stamp of the file as it now lies under that
// name.
FileStamp PutInPlace(Temporary& temporary, const std::string& path);
// The same, but fails with EEXIST and leaves what is there when path is
// taken.
void PutInPlaceKeeping(Temporary& temporary, const std::string& path);

}  // namespace platform
