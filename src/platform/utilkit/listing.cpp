// Listing a folder for the library's dialogs, and the folder paths they
// hand on.
#include "platform/utilkit/listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace utilkit {

namespace fs = std::filesystem;

// Reads folders into sorted lists and does the path arithmetic for the dialogs. Folder paths carry
// a trailing "/", which FolderText adds; ParentFolder, LastFolderName and TypedPath count on it.
// Names stay as bytes, and Shown decodes them only for display and sorting.
QString Shown(const std::string& bytes) { return QString::fromStdString(bytes); }

QString Shown(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool IsHidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

void SortNames(std::vector<std::string>& names) {
  std::vector<std::pair<QString, std::string>> keyed;
  keyed.reserve(names.size());
  // std::move is only a cast here; the bytes move inside emplace_back, after Shown has read the
  // name.
  for (std::string& name : names) keyed.emplace_back(Shown(name), std::move(name));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    int order = a.first.compare(b.first, Qt::CaseInsensitive);
    // "a" and "A" compare equal without case, so the bytes decide and "A" comes first.
    return order != 0 ? order < 0 : a.second < b.second;
  });
  names.clear();
  for (auto& entry : keyed) names.push_back(std::move(entry.second));
}

// Error codes replace exceptions: a folder that cannot be opened gives empty lists and a reason,
// and a failure midway keeps the entries read so far. A link to a folder counts as a folder.
Listing ListFolder(const std::string& folder) {
  Listing listing;
  std::error_code error;
  fs::directory_iterator entry(fs::path(folder), error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::error_code typeError;  // an entry that vanished or cannot be examined
                                // counts as a file
    bool isFolder = entry->is_directory(typeError);
    (isFolder ? listing.folders : listing.files).push_back(entry->path().filename().string());
  }
  if (error) listing.error = error.message();
  SortNames(listing.folders);
  SortNames(listing.files);
  return listing;
}

// Works on the text alone, without resolving links: "/a/./b/../c" becomes "/a/c/", and an empty
// path becomes "/".
std::string FolderText(const std::string& path) {
  std::string text = fs::path(path).lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string StartFolder(const std::string& folder) {
  std::error_code error;
  fs::path path(folder);
  if (path.is_relative()) path = fs::current_path(error) / path;
  return FolderText(path.string());
}

// The first parent_path only strips the final "/": "/a/b/" goes to "/a/b", then "/a", and returns
// as "/a/". The root stays "/".
std::string ParentFolder(const std::string& folder) {
  return FolderText(fs::path(folder).parent_path().parent_path().string());
}

// "/a/b/" gives "b"; the root gives an empty name.
std::string LastFolderName(const std::string& folder) {
  return fs::path(folder).parent_path().filename().string();
}

std::string TypedPath(const std::string& folder, const std::string& typed) {
  return !typed.empty() && typed.front() == '/' ? typed : folder + typed;
}

}  // namespace utilkit
