// The one order of the field submenus.
#include "search/submenu.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace {

constexpr std::array<ItemField, 6> kSubmenuOrder = {ItemField::Source,   ItemField::Authors,
                                                    ItemField::Category, ItemField::Title,
                                                    ItemField::Page,     ItemField::Comment};

}  // namespace

std::optional<ItemField> SubmenuField(CommandId id, CommandId firstId, int fieldCount) {
  assert(fieldCount >= 0 && fieldCount <= static_cast<int>(kSubmenuOrder.size()));
  const int offset = id - firstId;
  if (offset < 0 || offset >= fieldCount) return std::nullopt;
  return kSubmenuOrder[static_cast<std::size_t>(offset)];
}
