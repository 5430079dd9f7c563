// A folder of the user's own, for files no one else may read, plant or
// replace (the recovery copies): it must be a folder itself, not a link to
// one, belong to the user, and be writable by no one else. Every file in
// it is reached through the folder's own descriptor, checked once it is
// open, and no link in the folder is ever followed: only the user's own
// ordinary files are read, renamed or removed, and a file is written by
// a rename that replaces whatever took its name.
// Each call opens the folder afresh and holds no state of the program's,
// so any thread may run it. Failures are the file layer's FileError.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform {

// The refusals of a folder that is not the user's own (errno EPERM with
// these words, so that a report says why).
inline constexpr std::string_view kNotOwnFolderText = "Not a folder of your own";
inline constexpr std::string_view kSharedFolderText = "Others may write to the folder";
// The refusal of a name that something other than the user's ordinary
// file takes (EPERM with these words).
inline constexpr std::string_view kNotOwnFileText = "Not an ordinary file of your own";

// Makes the folder when it is missing, for the user alone, and the folders
// above it that are missing as the mask leaves them; then checks it as
// every call below does.
void MakeOwnFolder(std::string_view folder);

// Replaces the file name in the folder with data, mode 0600: written to a
// temporary there, synced, renamed over the name, and the folder synced.
// Whatever took the name (a link, a pipe, a file of another user's) is
// replaced itself, never written through; a folder there is refused.
void WriteOwnFile(std::string_view folder, std::string_view name, std::string_view data);

// The first limit bytes of the file, which must be an ordinary file of
// the user's own; opened without following a link and without waiting.
std::string ReadOwnFile(std::string_view folder, std::string_view name, std::size_t limit);

// True when the name is an ordinary file of the user's own (not a link).
bool OwnFileExists(std::string_view folder, std::string_view name);

// The names of the user's own ordinary files in the folder, in no order;
// a missing folder holds none. foreign, when given, gets the names of the
// ordinary files of other users there.
std::vector<std::string> OwnFileNames(std::string_view folder,
                                      std::vector<std::string>* foreign = nullptr);

// Renames an ordinary file of the user's within the folder; a taken name
// is kept (EEXIST).
void RenameOwnFile(std::string_view folder, std::string_view from, std::string_view to);

// Removes the user's own ordinary file; a link or another user's file is
// refused, a missing one is ENOENT.
void RemoveOwnFile(std::string_view folder, std::string_view name);

// A lock that a running process holds on a name in the folder: a file of
// that name (made when missing) locked with flock, so that the system
// lets go of it when the process ends, however it ends. Released, the
// file is removed. Moved, the lock goes with the object.
class NameLock {
 public:
  NameLock() = default;
  NameLock(NameLock&& other) noexcept;
  NameLock& operator=(NameLock&& other) noexcept;
  NameLock(const NameLock&) = delete;
  NameLock& operator=(const NameLock&) = delete;
  ~NameLock() { Release(); }

  // Takes the lock without waiting; false when another holder has it.
  bool Take(std::string_view folder, std::string_view name);
  void Release();
  bool Held() const { return file_ >= 0; }

 private:
  int folder_ = -1;
  int file_ = -1;
  std::string name_;
};

// True when a NameLock holds the lock on name, this process's own
// included; a missing lock file is no lock.
bool NameLocked(std::string_view folder, std::string_view name);

}  // namespace platform
