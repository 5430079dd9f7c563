// The fault hook of the tests, asked before each step of the file layer.
#include "platform/posix/file_faults.h"

namespace platform {

namespace {

FileFaultHook faultHook = nullptr;

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { faultHook = hook; }

int InjectedFault(FileStep step, std::string_view path) {
  return faultHook == nullptr ? 0 : faultHook(step, path);
}

}  // namespace platform
