// A path's folder and name (see pathname.h).
#include "store/pathname.h"

std::string_view NameOfPath(std::string_view path) {
  return path.substr(FolderOfPath(path).size());
}

std::string_view FolderOfPath(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}
