// The hooks of the tests: the fault hook, asked before each step of the
// file layer, and the stamp and type hooks, which every stamp and every
// file system's type pass through. These answers of the file layer's
// questions stand in for the library's own (platform/posix/no_faults.cpp)
// in every binary that links this file. The hooks are atomic: the worker
// thread's file steps ask them too.
#include "file_faults.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<FileFaultHook> faultHook = nullptr;
std::atomic<FileStampHook> stampHook = nullptr;
std::atomic<FileSystemTypeHook> typeHook = nullptr;

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { faultHook = hook; }

int InjectedFault(FileStep step, std::string_view path) {
  FileFaultHook hook = faultHook;
  return hook == nullptr ? 0 : hook(step, path);
}

void SetFileStampHook(FileStampHook hook) { stampHook = hook; }

void AdjustStamp(FileStamp* stamp) {
  FileStampHook hook = stampHook;
  if (hook != nullptr) hook(stamp);
}

void SetFileSystemTypeHook(FileSystemTypeHook hook) { typeHook = hook; }

std::int64_t AdjustFileSystemType(std::string_view path, std::int64_t type) {
  FileSystemTypeHook hook = typeHook;
  return hook == nullptr ? type : hook(path, type);
}

}  // namespace platform
