// The tests' hooks into the POSIX file layer (platform/posix/file_faults.h):
// a fault hook that may answer an errno for each step, and a stamp hook
// that every stamp passes through. Built into the tests alone: a test
// binary that links file_faults.cpp gets them, the programs never do.
#pragma once

#include <string_view>

#include "platform/posix/file_faults.h"

namespace platform {

using FileFaultHook = int (*)(FileStep step, std::string_view path);
void SetFileFaultHook(FileFaultHook hook);

using FileStampHook = void (*)(FileStamp* stamp);
void SetFileStampHook(FileStampHook hook);

}  // namespace platform
