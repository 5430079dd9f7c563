// The search prompt: the utility library's one-line entry, as wide as its
// second line and the answer's room need.
#include "search/searchprompt.h"

#include <cstdint>

#include "platform/utilkit/utilkit.h"
#include "shell/state.h"

namespace {

constexpr char kPromptLine[] = "(will find each match in order/not case sensitive)";
constexpr int kPixelsPerColumn = 10;

}  // namespace

std::string AskSearchText(SearchField field) {
  const SearchSlot &slot = SlotOf(field);
  std::string line2 = std::string("Enter ") + slot.name + " (*=ALL)";
  auto width = static_cast<std::int32_t>(kPixelsPerColumn * (line2.size() + 1 + slot.answerRoom));
  std::string answer;
  INPUT_STRING(CommandCaption(), kPromptLine, line2, answer,
               static_cast<std::int16_t>(slot.answerRoom), width, DialogTop());
  // The answer ends at a NUL, as it ends the library's answer buffer.
  return answer.substr(0, answer.find('\0'));
}
