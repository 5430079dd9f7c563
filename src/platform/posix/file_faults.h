// The tests' way into the POSIX file layer: before each step of it the
// fault hook may answer an errno to fail that step with (0 lets it run), so
// that a full disk, a refused rename or a failing sync can be had at will.
// The program itself never sets the hook.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/fileidentity.h"

namespace platform {

// Stat comes before the stat of a file's stamp (platform/fileidentity.h).
enum class FileStep { Open, Read, Write, Sync, Rename, Delete, Create, CreateUnnamed, Link, Stat };
using FileFaultHook = int (*)(FileStep step, std::string_view path);
void SetFileFaultHook(FileFaultHook hook);

// The errno the hook answers for the step, 0 when no hook is set.
int InjectedFault(FileStep step, std::string_view path);

// Every stamp the file layer takes passes through the stamp hook, so that
// a test can make the times as coarse as some file systems keep them.
using FileStampHook = void (*)(FileStamp* stamp);
void SetFileStampHook(FileStampHook hook);

// The stamp as the hook makes it; unchanged when no hook is set.
void AdjustStamp(FileStamp* stamp);

// The type of every file system the file layer asks statfs about passes
// through the type hook, so that a test can take a folder for one on FAT.
using FileSystemTypeHook = std::int64_t (*)(std::string_view path, std::int64_t type);
void SetFileSystemTypeHook(FileSystemTypeHook hook);

// The type as the hook makes it; unchanged when no hook is set.
std::int64_t AdjustFileSystemType(std::string_view path, std::int64_t type);

}  // namespace platform
