// Which field a Modify or Find command searches. The submenus list Source
// first and Title fourth, so each item is looked up in the order the menu
// shows it and selects the field it names; the choice lists follow the
// field numbers.
#include "search/searchcommands.h"

#include <optional>

#include "resources/commandids.h"
#include "search/find.h"
#include "search/modify.h"
#include "search/submenu.h"
#include "shell/choicelist.h"
#include "shell/sounds.h"

namespace {

constexpr char kModifyChoices[] = "MODIFY|-|&Title|&Author(s)|&Category|&Source|&Page|&Komment";
constexpr char kFindChoices[] =
    "FIND|-|&Title|&Author(s)|&Category|&Source|&Page|&Komment|-|&Everything";
constexpr int kFirstFieldPosition = 2;  // after the heading and a separator

// The search field of a Modify or Find submenu item; they number as the
// item fields do, Title first.
std::optional<SearchField> SubmenuSearchField(CommandId id, CommandId firstId) {
  std::optional<ItemField> field = SubmenuField(id, firstId, command_id::kSearchFieldCount);
  if (!field) return std::nullopt;
  return static_cast<SearchField>(static_cast<int>(*field) + 1);
}

// The field chosen in the list, the position less one; none (after WAVE_2)
// for the heading or a dismissed list.
std::optional<SearchField> ChosenField(const char* choices) {
  int position = ShowChoiceList(choices, ChoiceListX(), ChoiceListY());
  if (position < kFirstFieldPosition) {
    PlayWave(Wave::Refusal);
    return std::nullopt;
  }
  return static_cast<SearchField>(position - 1);
}

}  // namespace

void ModifyCommand(CommandId id) {
  std::optional<SearchField> field = SubmenuSearchField(id, command_id::kModifyFirst);
  if (!field) field = ChosenField(kModifyChoices);
  if (field) ModifyByField(*field);
}

void FindCommand(CommandId id, PrintResults printResults) {
  std::optional<SearchField> field = SubmenuSearchField(id, command_id::kFindFirst);
  if (id == command_id::kFindEverything) field = SearchField::Everything;
  if (!field) field = ChosenField(kFindChoices);
  if (field) FindByField(*field, printResults);
}
