// list FILE and find FILE FIELD TEXT: index list lines on the standard
// output, the whole index or the items that a field search finds.
#pragma once

#include "cli/arguments.h"

extern const CommandSpec kListCommand;
extern const CommandSpec kFindCommand;
