// The field submenus of Modify, Find and Sort: each lists its fields in one
// order, Source first and Title fourth, from its first id on, and each item
// selects the field it names.
#pragma once

#include <optional>

#include "shell/state.h"
#include "store/store.h"

// The field of a submenu item: id less firstId indexes the submenu's
// order; none when id is not among its first fieldCount items.
std::optional<ItemField> SubmenuField(CommandId id, CommandId firstId, int fieldCount);
