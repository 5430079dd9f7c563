// The entry points of the sheets' module, found when a command first needs
// one: the module is loaded then, and a module that cannot be loaded
// refuses the command as any other refusal does.
#pragma once

#include "cli/formats/sheet/sheetmodule.h"
#include "cli/formats/sheet/sheetread.h"

// Each throws Refusal, naming the module, where it cannot be loaded.
MakeSheetWriter SheetWriterMaker();
ReadSheet SheetReader();
