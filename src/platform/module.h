// The program's own modules: shared objects that a command loads only
// when it needs what they hold, so that the libraries they bring cost the
// other commands nothing when they start. A module lies in lib/folioset/
// beside the folder of the executable (../lib/folioset/ from it), where it
// is installed and where the build puts it.
#pragma once

#include <string_view>

namespace platform {

// The address of the symbol in the module of that name, which is loaded
// (once, and kept until the process ends) with all it needs. Fails with
// the file layer's FileError, whose text says why (the loader's own
// words where it refuses the module).
void* ModuleSymbol(std::string_view module, std::string_view symbol);

}  // namespace platform
