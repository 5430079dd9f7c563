// The search prompt: the one-line entry, as wide as its second line and the
// answer's room need.
#include "search/searchprompt.h"

#include "shell/lineprompt.h"
#include "shell/state.h"

namespace {

constexpr char kPromptLine[] = "(will find each match in order/not case sensitive)";

}  // namespace

std::string AskSearchText(SearchField field) {
  const SearchSlot& slot = SlotOf(field);
  return AskLine(CommandCaption(), kPromptLine, std::string("Enter ") + slot.name + " (*=ALL)", "",
                 slot.answerRoom);
}
