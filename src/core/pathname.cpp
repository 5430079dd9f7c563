// A path's folder and name, absolute and plain (see pathname.h).
#include "core/pathname.h"

#include <vector>

// The folder is always a prefix of the path, so its length is where the name starts. A path ending
// in "/" has an empty name.
std::string_view NameOfPath(std::string_view path) {
  return path.substr(FolderOfPath(path).size());
}

std::string_view FolderOfPath(std::string_view path) {
  std::size_t slash = path.rfind('/');
  // The slash stays with the folder: in "/a/b" the last one is at 2, so the folder is the first 3
  // characters, "/a/".
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string AbsolutePath(std::string_view path, std::string_view workingFolder) {
  if (path.starts_with('/')) return std::string(path);
  std::string absolute(workingFolder);
  if (!absolute.ends_with('/')) absolute += '/';
  return absolute + std::string(path);
}

std::string PlainPath(std::string_view absolutePath) {
  // These are views into absolutePath, put together only at the end.
  std::vector<std::string_view> entries;
  std::size_t at = 0;
  while (at <= absolutePath.size()) {
    std::size_t end = absolutePath.find('/', at);
    if (end == std::string_view::npos) end = absolutePath.size();
    std::string_view entry = absolutePath.substr(at, end - at);
    if (entry == "..") {
      // A ".." with nothing left to take back is dropped, so "/../a" becomes "/a". This works on
      // the text alone; no link on disk is followed.
      if (!entries.empty()) entries.pop_back();
    } else if (!entry.empty() && entry != ".") {
      entries.push_back(entry);
    }
    at = end + 1;
  }
  std::string plain;
  for (std::string_view entry : entries) {
    plain += '/';
    plain += entry;
  }
  // With no entries left the path is the root. Otherwise the result has no "/" at its end, so
  // "/a/" and "/a" come out the same.
  return plain.empty() ? "/" : plain;
}
