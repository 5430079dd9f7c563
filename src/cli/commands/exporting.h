// export FILE: the index as CSV.
#pragma once

#include "cli/arguments.h"

extern const CommandSpec kExportCommand;
