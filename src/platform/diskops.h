// The disk jobs' file operations: copying, moving and renaming files
// (deleting is the file layer's DeleteFile, making folders folders.h's
// MakeFolder). Every path is
// taken as it is: no shell, no patterns. Failures are thrown as the file
// layer's FileError, with the system's own reason.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

// What to do when the target name is taken already. The dialogs ask the
// user first; Refuse keeps what is there even if it appeared meanwhile
// (EEXIST).
enum class Overwrite { Refuse, Replace };

// Copies the ordinary file at from to the path to. The copy is written to
// a temporary in the target's folder, synced, and only then given the
// target name, so a failed copy leaves no part of a file under that name.
// The copy keeps the file's permissions.
void CopyFile(std::string_view from, std::string_view to, Overwrite overwrite);

// Moves the file at from to the path to: a rename where both lie on one
// file system; otherwise a copy as above, and the original is removed only
// once the copy is whole and synced.
void MoveFile(std::string_view from, std::string_view to, Overwrite overwrite);

// Renames from to to, which must lie on the same file system.
void RenameEntry(std::string_view from, std::string_view to, Overwrite overwrite);

// True when path names an existing entry of any kind, a dangling link
// included.
bool EntryExists(std::string_view path);
// True when both paths name the same file.
bool SameFile(std::string_view first, std::string_view second);

}  // namespace platform
