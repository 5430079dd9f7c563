// The fixture of the Modify and Find tests: the program started on an
// index of given items, and the story of a command in short.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "script.h"
#include "session_test.h"
#include "store/store.h"
#include "story.h"

namespace search_test {

// An item line of blanks with each text placed from its 1-based column.
inline std::string Line(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string line(kItemLength, ' ');
  for (const auto& [column, text] : texts) line.replace(column - 1, text.size(), text);
  line.resize(kItemLength);
  return line;
}

class SearchTest : public SessionTest {
 protected:
  // Starts the program on the index, read at start-up, and marks where
  // the command's story begins.
  void Start(const std::vector<std::string>& items) {
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(items));
    script::Answer(platform::Answer::Ok);  // "FOLIO.IDX contains n items!"
    MarkStart();
  }
  // The story begins once the program waits for its next event.
  void MarkStart() {
    script::Do([this] { from_ = script::Transcript().size(); });
  }
  // The transcript since the start was marked.
  std::vector<std::string> Since() const {
    const std::vector<std::string>& lines = script::Transcript();
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from_),
                                    lines.end());
  }

  // The command in short: sounds, prompts with their answers, choice
  // lists, the item number of each form shown, the program's focus,
  // presses, waits, closes, message boxes, status texts (the running
  // "Checking ..." texts left out, see Checked()) and the changes of what
  // the test watches (script::Watch).
  std::vector<std::string> Story() const {
    using namespace script::story;
    return script::Story(from_, kSounds | kPrompts | kChoices | kForms | kFocus | kPresses |
                                    kWaits | kMessageBoxes | kCloses | kStatus | kChanges);
  }

  // The item numbers the running status line told, in order, as a screen
  // reader hears them: the panel's text follows every change, drawn or not.
  std::vector<std::string> Checked() const {
    std::vector<std::string> numbers;
    const std::vector<std::string>& lines = script::Transcript();
    for (std::size_t i = from_; i < lines.size(); ++i) {
      std::size_t at = lines[i].find("\"Checking ... File #");
      if (lines[i].rfind("panel main status", 0) != 0 || at == std::string::npos) continue;
      std::string number = lines[i].substr(at + 20);
      number.pop_back();
      numbers.push_back(number);
    }
    return numbers;
  }

  std::size_t from_ = 0;
};

}  // namespace search_test
