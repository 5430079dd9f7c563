// The number prompt: the texts and sizes of the entry dialog come from the
// item count, so the entry holds no more digits than the largest number;
// the answer is checked by the utility library's number check.
#include "screens/numberprompt.h"

#include <cstdlib>

#include "platform/utilkit/utilkit.h"
#include "shell/lineprompt.h"
#include "shell/state.h"

std::string NumberPrompt(std::string_view prompt, std::string_view initialAnswer) {
  std::string count = std::to_string(g_store.ItemCount());
  return AskLine(g_shell.commandWord, "[between 1 - " + count + "]", prompt, initialAnswer,
                 static_cast<int>(count.size()));
}

int CheckedItemNumber(const std::string& answer) {
  if (utilkit::CHK_VALU(1, g_store.ItemCount(), answer) == 0) return 0;
  return static_cast<int>(std::strtol(answer.c_str(), nullptr, 10));
}
