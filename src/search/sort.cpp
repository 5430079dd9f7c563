// The Sort command: the refusal of a single item, the field by menu item
// or choice list, the order list, and the sort of the store's slots.
#include "search/sort.h"

#include <cassert>
#include <iterator>
#include <optional>
#include <string>

#include "platform/window.h"
#include "resources/commandids.h"
#include "search/submenu.h"
#include "shell/choicelist.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/recovery.h"
#include "shell/sounds.h"
#include "store/slotsort.h"

namespace {

constexpr char kTooFewText[] = "Needs at least 2 items to SORT!";
constexpr char kSortingText[] = "SORTing ... Data in memory!";
constexpr char kFieldList[] = "SORT|-|&Title|&Author(s)|&Category|&Source";
constexpr char kOrderList[] = "SORT Order|-|&Ascending|&Descending";
constexpr int kFirstFieldPosition = 2;  // the list's heading and separator come first
constexpr int kAscendingPosition = 2;
constexpr int kDescendingPosition = 3;

// The sortable fields by field number; the key runs from the field's first
// column to the end of the item.
constexpr ItemField kSortFields[] = {ItemField::Title, ItemField::Authors, ItemField::Category,
                                     ItemField::Source};
constexpr int kSortFieldCount = static_cast<int>(std::size(kSortFields));

// The field number of a Sort submenu item (Title 1 to Source 4); 0 for any
// other way of sorting.
int MenuField(CommandId id) {
  std::optional<ItemField> field = SubmenuField(id, command_id::kSortFirst, kSortFieldCount);
  return field ? static_cast<int>(*field) + 1 : 0;
}

// Asks for the field; 0 when the list is dismissed or its heading chosen.
int ChooseField() {
  PlayWave(Wave::GoAhead);
  int position = ShowChoiceList(kFieldList, ChoiceListX(), ChoiceListY());
  if (position < kFirstFieldPosition) {
    PlayWave(Wave::Refusal);
    return 0;
  }
  return position - kFirstFieldPosition + 1;
}

}  // namespace

void SortCommand(CommandId id) {
  assert(g_store.ItemCount() > 0);
  if (g_store.ItemCount() == 1) {
    PlayWave(Wave::Refusal);
    FlashStatus(g_shell.commandWord + " - " + kTooFewText, colour::DarkRed, kMessageTicks);
    return;
  }
  int field = MenuField(id);
  if (field == 0) field = ChooseField();
  if (field != 0) SortIndex(field);
}

void SortIndex(int fieldNumber) {
  assert(fieldNumber >= 1 && fieldNumber <= kSortFieldCount);
  PlayWave(Wave::GoAhead);
  int position = ShowChoiceList(kOrderList, ChoiceListX(), ChoiceListY());
  if (position != kAscendingPosition && position != kDescendingPosition) return;
  // Choosing an order counts as a change even when nothing moves.
  g_store.Modified = true;
  platform::SetCursor(platform::Cursor::Busy);
  ShowStatus(kSortingText, colour::Blue);
  ItemField field = kSortFields[fieldNumber - 1];
  SortItems(g_store, ColumnsOf(field).first - 1,
            position == kAscendingPosition ? SortOrder::Ascending : SortOrder::Descending);
  NoteItemsChanged();
  RepaintMainWindow();
  platform::SetCursor(platform::Cursor::Arrow);
}
