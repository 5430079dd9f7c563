// sort FILE --by FIELD: the index in the order Sort gives it, written back
// by the careful writing.
#pragma once

#include "cli/arguments.h"

extern const CommandSpec kSortCommand;
