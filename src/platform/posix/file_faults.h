// The tests' way into the POSIX file layer: before each step of it the
// fault hook may answer an errno to fail that step with (0 lets it run), so
// that a full disk, a refused rename or a failing sync can be had at will.
// The program itself never sets the hook.
#pragma once

#include <string_view>

namespace platform {

enum class FileStep { Open, Read, Write, Sync, Rename, Delete, Create, CreateUnnamed, Link };
using FileFaultHook = int (*)(FileStep step, std::string_view path);
void SetFileFaultHook(FileFaultHook hook);

// The errno the hook answers for the step, 0 when no hook is set.
int InjectedFault(FileStep step, std::string_view path);

}  // namespace platform
