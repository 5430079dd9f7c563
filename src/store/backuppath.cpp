// The backup's name, made from the index file's path.
#include "store/backuppath.h"

namespace {

constexpr char kBackupExtension[] = "id_";

}  // namespace

std::string BackupPath(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return path + kBackupExtension;
  }
  return path.substr(0, dot + 1) + kBackupExtension;
}
