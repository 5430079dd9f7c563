// merge BASE OURS THEIRS --output OUT: the three-way merge of the store,
// so that git (or a user) can merge two versions of an index item by item.
#pragma once

#include "cli/arguments.h"

extern const CommandSpec kMergeCommand;
