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

namespace search_test {

// An item line of blanks with each text placed from its 1-based column.
inline std::string Line(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string line(kItemLength, ' ');
  for (const auto &[column, text] : texts) line.replace(column - 1, text.size(), text);
  line.resize(kItemLength);
  return line;
}

class SearchTest : public SessionTest {
 protected:
  // Starts the program on the index, read at start-up, and marks where
  // the command's story begins.
  void Start(const std::vector<std::string> &items) {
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
    const std::vector<std::string> &lines = script::Transcript();
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from_),
                                    lines.end());
  }

  // The command in short: sounds, prompts with their answers, choice
  // lists, the item number of each form shown, the program's focus,
  // presses, waits, closes, message boxes, status texts (the running
  // "Checking ..." texts left out, see Checked()) and the changes of what
  // the test watches (script::Watch).
  std::vector<std::string> Story() const {
    std::vector<std::string> story;
    const std::vector<std::string> &lines = script::Transcript();
    for (std::size_t i = from_; i < lines.size(); ++i) {
      const std::string &line = lines[i];
      auto starts = [&line](std::string_view head) { return line.rfind(head, 0) == 0; };
      bool typedNext = i + 1 < lines.size() && (lines[i + 1].rfind("type ", 0) == 0 ||
                                                lines[i + 1].rfind("retype ", 0) == 0);
      if (starts("sound ")) {
        story.push_back(line.substr(6));
      } else if (starts("input ")) {
        std::size_t prompt = line.find("\"Enter");
        story.push_back("ask " + line.substr(prompt, line.find('"', prompt + 1) - prompt + 1) +
                        line.substr(line.find(" max=")));
      } else if (starts("choice ")) {
        story.push_back(line.substr(line.find('"')));
      } else if (starts("draw ") && line.find(" 1000 ") != std::string::npos) {
        story.push_back("show " + line.substr(line.find("Index #")));
      } else if (starts("focus ") && !typedNext) {
        story.push_back("focus " + line.substr(line.rfind(' ') + 1));
      } else if (starts("press ")) {
        story.push_back("press " + line.substr(line.rfind(' ') + 1));
      } else if (starts("wait ") || starts("msgbox ") || starts("changed ")) {
        story.push_back(line);
      } else if (starts("destroy window")) {
        story.push_back("close");
      } else if (starts("text main (7,387)") && line.find("Checking ...") == std::string::npos) {
        std::size_t colour = line.find('#');
        story.push_back("status " + line.substr(colour, 7) + " " + line.substr(line.find('"')));
      }
    }
    return story;
  }

  // The item numbers the running status line told, in order, as a screen
  // reader hears them: the panel's text follows every change, drawn or not.
  std::vector<std::string> Checked() const {
    std::vector<std::string> numbers;
    const std::vector<std::string> &lines = script::Transcript();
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
