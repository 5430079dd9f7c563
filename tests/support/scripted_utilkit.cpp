// The utility library's dialogs on the script: each call is written to the
// transcript and answered by the script's next step of its kind.
#include <algorithm>
#include <charconv>
#include <string>

#include "platform/text.h"
#include "platform/utilkit/utilkit.h"
#include "script_state.h"

using script::Quote;
using script::Record;
using script::S;

namespace utilkit {

void FILESELECT(std::string& folder, std::string& name, std::string_view title,
                std::string_view defaultExtension, std::int32_t width, std::int32_t top,
                std::int16_t flag) {
  std::string line = "fileselect " + Quote(title) + " folder=" + Quote(folder) +
                     " ext=" + Quote(defaultExtension) + " width=" + std::to_string(width) +
                     " top=" + std::to_string(top) + " flag=" + std::to_string(flag);
  script::Step step = script::TakeAnswer(script::StepKind::FileChoice, "shows " + line);
  Record(line + " -> " + Quote(step.text) + " " + Quote(step.text2));
  if (!step.text2.empty()) folder = step.text;
  name = step.text2;
}

namespace {

// The first maxChars characters of a UTF-8 text, as an entry that holds at
// most maxChars keeps them; any number when maxChars is 0 or less.
std::string CutToChars(std::string_view text, std::int16_t maxChars) {
  if (maxChars <= 0) return std::string(text);
  std::size_t end = 0;
  for (int chars = 0; end < text.size(); ++chars) {
    if (chars == maxChars) break;
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace

// The step's text is what the user types over the offered text; the entry
// keeps no more than maxChars of it, as the Qt entry does.
std::int16_t INPUT_STRING(std::string_view title, std::string_view line1, std::string_view line2,
                          std::string& answer, std::int16_t maxChars, std::int32_t width,
                          std::int32_t top) {
  std::string line = "input " + Quote(title) + " " + Quote(line1) + " " + Quote(line2) +
                     " answer=" + Quote(answer) + " max=" + std::to_string(maxChars) +
                     " width=" + std::to_string(width) + " top=" + std::to_string(top);
  script::Step step = script::TakeAnswer(script::StepKind::Input, "shows " + line);
  bool accepted = step.number == script::kAcceptOfferedText;
  bool cancelled = !accepted && step.text.empty();
  answer = platform::BlankControlCodes(CutToChars(accepted ? answer : step.text, maxChars));
  Record(line + " -> " + Quote(answer));
  return cancelled ? 0 : 1;
}

// The same rule as the library's: a whole number, blanks around it allowed.
std::int16_t CHK_VALU(std::int32_t low, std::int32_t high, std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  long long value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  bool ok = !digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
            value >= low && value <= high;
  Record("chkvalu " + std::to_string(low) + ".." + std::to_string(high) + " " + Quote(text) +
         " -> " + (ok ? "1" : "0"));
  return ok ? 1 : 0;
}

void METER(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
           platform::Rgb colour1, platform::Rgb colour2, platform::Rgb colour3,
           std::int16_t percent, std::string_view caption) {
  if (!S().config.recordMeter) return;
  Record("meter " + std::to_string(percent) + " " + Quote(caption) + " at (" +
         std::to_string(left) + "," + std::to_string(top) + ") " + std::to_string(width) + "x" +
         std::to_string(height) + " " + script::FormatRgb(colour1) + " " +
         script::FormatRgb(colour2) + " " + script::FormatRgb(colour3));
}

namespace {

constexpr std::uint64_t kMostBytesShown = 999'999'999'999'999;  // 15 digits, as the library

std::string Placement(std::int32_t width, std::int32_t top) {
  return " width=" + std::to_string(width) + " top=" + std::to_string(top);
}

// The four file jobs: the call is shown, and the dialog stays open while
// the step's action runs.
void DiskJob(const char* name, std::string_view folder, std::int32_t width, std::int32_t top) {
  std::string line = std::string(name) + " folder=" + Quote(folder) + Placement(width, top);
  script::Step step = script::TakeAnswer(script::StepKind::DiskJob, "shows " + line);
  Record(line);
  if (step.action) step.action();
}

}  // namespace

std::int16_t FREE(std::string& text, std::int32_t width, std::int32_t top, std::int32_t letter,
                  std::int16_t flag) {
  std::string line = "free " + Quote(text) + Placement(width, top) +
                     " drive=" + std::string(1, static_cast<char>(letter)) +
                     " flag=" + std::to_string(flag);
  script::Step step = script::TakeAnswer(script::StepKind::Drive, "shows " + line);
  if (step.number == script::kNoDriveChosen) {
    Record(line + " -> none");
    return -1;
  }
  std::uint64_t bytes = 0;
  std::from_chars(step.text.data(), step.text.data() + step.text.size(), bytes);
  text = std::to_string(std::min(bytes, kMostBytesShown));
  Record(line + " -> " + std::string(1, static_cast<char>(step.number)) + " " + Quote(text));
  return static_cast<std::int16_t>(step.number);
}

void COPY(std::string_view folder, std::int32_t width, std::int32_t top) {
  DiskJob("copy", folder, width, top);
}
void KILL(std::string_view folder, std::int32_t width, std::int32_t top) {
  DiskJob("kill", folder, width, top);
}
void RENAME(std::string_view folder, std::int32_t width, std::int32_t top) {
  DiskJob("rename", folder, width, top);
}
void MAKE(std::string_view folder, std::int32_t width, std::int32_t top) {
  DiskJob("make", folder, width, top);
}

// The folder chosen comes back ending in "/", as the library hands it.
void DIR(std::string& folder, std::int32_t width, std::int32_t top, std::int16_t flag) {
  std::string line =
      "dir folder=" + Quote(folder) + Placement(width, top) + " flag=" + std::to_string(flag);
  script::Step step = script::TakeAnswer(script::StepKind::Folder, "shows " + line);
  if (!step.text.empty()) {
    folder = step.text;
    if (folder.back() != '/') folder += '/';
  }
  Record(line + " -> " + Quote(folder));
}

}  // namespace utilkit
