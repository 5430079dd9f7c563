// The hooks of the tests: the fault hook, asked before each step of the
// file layer, and the stamp and type hooks, which every stamp and every
// file system's type pass through. These answers of the file layer's
// questions stand in for the library's own (platform/posix/no_faults.cpp)
// in every binary that links this file.
#include "file_faults.h"

namespace platform {

namespace {

FileFaultHook faultHook = nullptr;
FileStampHook stampHook = nullptr;
FileSystemTypeHook typeHook = nullptr;

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { faultHook = hook; }

int InjectedFault(FileStep step, std::string_view path) {
  return faultHook == nullptr ? 0 : faultHook(step, path);
}

void SetFileStampHook(FileStampHook hook) { stampHook = hook; }

void AdjustStamp(FileStamp* stamp) {
  if (stampHook != nullptr) stampHook(stamp);
}

void SetFileSystemTypeHook(FileSystemTypeHook hook) { typeHook = hook; }

std::int64_t AdjustFileSystemType(std::string_view path, std::int64_t type) {
  return typeHook == nullptr ? type : typeHook(path, type);
}

}  // namespace platform
