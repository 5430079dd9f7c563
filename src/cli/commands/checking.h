// check FILE: what the program would make of an index file.
#pragma once

#include "cli/arguments.h"

extern const CommandSpec kCheckCommand;
