// Folders: making one, and whether a path names one. Every path is taken
// as it is: no shell, no patterns. Failures are thrown as the file layer's
// FileError, with the system's own reason.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace platform {

// Makes one new folder with the permissions the user's mask leaves (a
// folder for the user alone is platform/ownfolder.h's).
void MakeFolder(std::string_view path);

// True when path names a folder (or a link to one).
bool FolderExists(std::string_view path);

}  // namespace platform
