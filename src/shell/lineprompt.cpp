// The shared one-line prompt: its width rule and the end of its answer.
#include "shell/lineprompt.h"

#include <cstdint>

#include "platform/utilkit/utilkit.h"
#include "shell/state.h"

namespace {

// One column of the dialog's width per character of the second line, a
// blank and the room of the entry.
constexpr int kPixelsPerColumn = 10;

}  // namespace

std::string AskLine(std::string_view caption, std::string_view line1, std::string_view line2,
                    std::string_view initialAnswer, int room) {
  std::string answer(initialAnswer);
  auto width = static_cast<std::int32_t>(kPixelsPerColumn * (line2.size() + 1 + room));
  utilkit::INPUT_STRING(caption, line1, line2, answer, static_cast<std::int16_t>(room), width,
                        DialogTop());
  // The answer ends at a NUL, as it ends the library's answer buffer.
  return answer.substr(0, answer.find('\0'));
}
