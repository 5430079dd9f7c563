// Where the tests come into the POSIX file layer: before each step of it
// the layer asks for an injected errno to fail that step with (0 lets it
// run), and every stamp and file system type it takes passes through an
// adjustment, so that a full disk, a refused rename, a failing sync or the
// coarse times of some file systems can be had at will. The program's own build answers 0 and
// leaves every stamp as it is (no_faults.cpp); only the tests link the
// hooks that say otherwise (tests/support/file_faults.h), so that no hook
// is in the installed programs.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/fileidentity.h"

namespace platform {

// Stat comes before the stat of a file's stamp (platform/fileidentity.h).
// SyncAhead is a sync of a draft's temporary while its pieces still come
// (platform/replace.h), apart from the careful write's own Sync.
enum class FileStep {
  Open,
  Read,
  Write,
  Sync,
  SyncAhead,
  Rename,
  Delete,
  Create,
  CreateUnnamed,
  Link,
  Stat
};

// The errno to fail the step with; 0 in the program.
int InjectedFault(FileStep step, std::string_view path);

// The stamp as the tests make it; unchanged in the program.
void AdjustStamp(FileStamp* stamp);

// The type of every file system the file layer asks statfs about, as the
// tests make it (so that a folder can be taken for one on FAT); unchanged
// in the program.
std::int64_t AdjustFileSystemType(std::string_view path, std::int64_t type);

}  // namespace platform
