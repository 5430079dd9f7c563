// import CSV --output FILE: an index made from CSV rows.
#pragma once

#include "cli/arguments.h"

extern const CommandSpec kImportCommand;
