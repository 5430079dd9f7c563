// recover: the program's recovery copies of unsaved items, listed, and
// written out as an index.
#pragma once

#include "cli/arguments.h"

extern const CommandSpec kRecoverCommand;
