// The hooks of the tests: the fault hook, asked before each step of the
// file layer, and the stamp hook, which every stamp passes through. Both
// are atomic: the worker thread's file steps ask them too.
#include "platform/posix/file_faults.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<FileFaultHook> faultHook = nullptr;
std::atomic<FileStampHook> stampHook = nullptr;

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

}  // namespace platform
