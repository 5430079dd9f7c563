// Folders as the library's dialogs list them: the entries of one folder,
// sorted as a user reads them, and the folder paths the dialogs pass on.
// Names keep the file system's own bytes.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace utilkit {

struct Listing {
  std::vector<std::string> folders;
  std::vector<std::string> files;
  std::string error;  // why the folder could not be read; empty when it could
};

// The text a name or path is shown with.
QString Shown(const std::string& bytes);
QString Shown(std::string_view utf8);

bool IsHidden(const std::string& name);

// The folder's entries, each list in the order of SortNames.
Listing ListFolder(const std::string& folder);

// Letters first regardless of case; names equal but for case by their bytes.
void SortNames(std::vector<std::string>& names);

// A path as a folder: normalised, ending in "/".
std::string FolderText(const std::string& path);

// The caller's folder as a full path ending in "/"; an empty or relative
// one is taken from the working folder.
std::string StartFolder(const std::string& folder);

std::string ParentFolder(const std::string& folder);
std::string LastFolderName(const std::string& folder);

// A path the user typed: taken from the root when it starts with "/",
// otherwise inside folder. Nothing in it is expanded.
std::string TypedPath(const std::string& folder, const std::string& typed);

}  // namespace utilkit
