// Telling the transcript in short: one table of the kinds of line a story
// may follow, each with the way it is shortened.
#include "story.h"

#include <optional>
#include <regex>
#include <string_view>

#include "script.h"

namespace script {

namespace {

bool StartsWith(std::string_view line, std::string_view head) { return line.starts_with(head); }

// The line as it stands.
std::optional<std::string> Whole(const std::string& line, const std::string*) { return line; }

std::optional<std::string> Sound(const std::string& line, const std::string*) {
  return line.substr(line.find(' ') + 1);
}

std::optional<std::string> Close(const std::string&, const std::string*) { return "close"; }
std::optional<std::string> Repaint(const std::string&, const std::string*) { return "repaint"; }

// The main item form's title row, drawn 1000 wide.
std::optional<std::string> Form(const std::string& line, const std::string*) {
  std::size_t title = line.find("Index #");
  if (line.find(" 1000 ") == std::string::npos || title == std::string::npos) return std::nullopt;
  return "show " + line.substr(title);
}

// The status line's text: its colour and its text.
std::optional<std::string> Status(const std::string& line, const std::string*) {
  if (line.find("\"Checking ...") != std::string::npos) return std::nullopt;
  return "status " + line.substr(line.find('#'), 7) + " " + line.substr(line.find('"'));
}

std::optional<std::string> StatusCleared(const std::string& line, const std::string*) {
  if (!line.ends_with("\"\"")) return std::nullopt;
  return "status cleared";
}

std::optional<std::string> Clock(const std::string& line, const std::string*) {
  static const std::regex kTime("\"[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\"");
  if (!std::regex_search(line, kTime)) return std::nullopt;
  return "clock";
}

// The prompt's second line, from "Enter", and what follows it: the answer
// offered, when the line has one, then the limit, the place and the answer
// given.
std::optional<std::string> Prompt(const std::string& line, const std::string*) {
  std::size_t prompt = line.find("\"Enter");
  std::size_t rest = line.find(" answer=");
  if (rest == std::string::npos) rest = line.find(" max=");
  if (prompt == std::string::npos || rest == std::string::npos) return std::nullopt;
  return "ask " + line.substr(prompt, line.find('"', prompt + 1) - prompt + 1) + line.substr(rest);
}

std::optional<std::string> Choice(const std::string& line, const std::string*) {
  return line.substr(line.find('"'));
}

// Focus that typing brings comes just before the typing; it is not the
// program's.
std::optional<std::string> Focus(const std::string& line, const std::string* next) {
  if (next != nullptr && (StartsWith(*next, "type ") || StartsWith(*next, "retype "))) {
    return std::nullopt;
  }
  return "focus " + line.substr(line.rfind(' ') + 1);
}

struct Kind {
  unsigned part;
  std::string_view head;  // how the transcript line starts
  std::optional<std::string> (*tell)(const std::string& line, const std::string* next);
};

constexpr Kind kKinds[] = {
    {story::kSounds, "sound ", Sound},
    {story::kWaits, "wait ", Whole},
    {story::kMessageBoxes, "msgbox ", Whole},
    {story::kPresses, "press ", Whole},
    {story::kCloses, "destroy window", Close},
    {story::kForms, "draw ", Form},
    {story::kStatus, "text main (7,387)", Status},
    {story::kStatusCleared, "panel main status", StatusCleared},
    {story::kClock, "text ", Clock},
    {story::kPrompts, "input ", Prompt},
    {story::kChoices, "choice ", Choice},
    {story::kFocus, "focus ", Focus},
    {story::kDiskDialogs, "free ", Whole},
    {story::kDiskDialogs, "copy ", Whole},
    {story::kDiskDialogs, "kill ", Whole},
    {story::kDiskDialogs, "rename ", Whole},
    {story::kDiskDialogs, "make ", Whole},
    {story::kDiskDialogs, "dir ", Whole},
    {story::kChanges, "changed ", Whole},
    {story::kRepaints, "fill main (0,0)-", Repaint},
};

}  // namespace

std::vector<std::string> Story(std::size_t from, unsigned parts) {
  std::vector<std::string> story;
  const std::vector<std::string>& lines = Transcript();
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string* next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
    for (const Kind& kind : kKinds) {
      if ((parts & kind.part) == 0 || !StartsWith(lines[i], kind.head)) continue;
      std::optional<std::string> told = kind.tell(lines[i], next);
      if (told) {
        story.push_back(*told);
        break;
      }
    }
  }
  return story;
}

}  // namespace script
