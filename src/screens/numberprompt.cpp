// The number prompt: the texts and sizes of the entry dialog come from the
// item count, so the entry holds no more digits than the largest number.
#include "screens/numberprompt.h"

#include <cstdint>

#include "platform/utilkit/utilkit.h"
#include "shell/state.h"

namespace {

// One column of the dialog's width per character of the prompt, a blank
// and the room of the entry.
constexpr int kPixelsPerColumn = 10;

}  // namespace

std::string NumberPrompt(std::string_view prompt, std::string_view initialAnswer) {
  std::string count = std::to_string(g_store.ItemCount());
  auto digits = static_cast<std::int16_t>(count.size());
  std::string answer(initialAnswer);
  auto width = static_cast<std::int32_t>(kPixelsPerColumn * (prompt.size() + 1 + count.size()));
  INPUT_STRING(g_shell.commandWord, "[between 1 - " + count + "]", prompt, answer, digits, width,
               DialogTop());
  // The answer ends at a NUL, as it ends the library's answer buffer.
  return answer.substr(0, answer.find('\0'));
}
