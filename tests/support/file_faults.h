// The tests' hooks into the POSIX file layer (platform/posix/file_faults.h):
// a fault hook that may answer an errno for each step, and a stamp hook
// that every stamp passes through, and a type hook for file systems. Built into the tests alone: a
// test binary that links file_faults.cpp gets them, the programs never do.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/posix/file_faults.h"

namespace platform {

using FileFaultHook = int (*)(FileStep step, std::string_view path);
void SetFileFaultHook(FileFaultHook hook);

using FileStampHook = void (*)(FileStamp* stamp);
void SetFileStampHook(FileStampHook hook);

// The type of every file system the file layer asks statfs about passes
// through the type hook, so that a test can take a folder for one on FAT.
using FileSystemTypeHook = std::int64_t (*)(std::string_view path, std::int64_t type);
void SetFileSystemTypeHook(FileSystemTypeHook hook);

}  // namespace platform
