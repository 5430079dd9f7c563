// One table of cases of an entry of a form for both platforms: its first
// text, what is typed into it and then pasted, and the text it then holds.
// The Qt forms' test types and pastes into a QLineEdit with its validator,
// the scripted platform's test does it by script steps, so that the
// scripted entry cannot drift from Qt's: the code page, control codes,
// the limit, and where the cursor stands.
#pragma once

#include <string>
#include <vector>

#include "platform/forms.h"

namespace entry_cases {

struct Case {
  std::string name;
  int limit = 64;
  std::string first;   // ANSI bytes: the entry's first text
  std::string typed;   // UTF-8, a character at a time; none when empty
  std::string pasted;  // UTF-8, by Ctrl+V after the typing; none when empty
  std::string holds;   // ANSI bytes, as ReadEntry gives them
};

inline std::vector<Case> Cases() {
  return {
      {"letters of the code page are taken, the euro sign too", 64, "",
       " Caf\xc3\xa9 \xe2\x82\xac"
       "x ",
       "", " Caf\xe9 \x80x "},
      {"a typed character outside the code page is refused, the rest taken", 64, "",
       "a\xc4\x80"
       "b",
       "", "ab"},
      {"typed control codes are refused", 64, "",
       "a\tb\rc\nd\x01\x1f\x7f"
       "e",
       "", "abcde"},
      {"typing stops at the limit", 4, "", "12345", "", "1234"},
      {"the cursor starts before the first text", 64, "ab", "x", "", "xab"},
      {"a first text's control codes read as blanks", 64, "Tab\there", "", "", "Tab here"},
      {"pasted line breaks and tabs become blanks", 64, "", "", "Paste\r\nTest\t!",
       "Paste  Test !"},
      {"a paste with a character outside the code page is refused whole", 64, "", "ab",
       "cd\xc4\x80"
       "e",
       "ab"},
      {"a paste goes in at the cursor, after what was typed", 64, "", "ab", "cd", "abcd"},
      {"a paste is cut to the room the limit leaves", 4, "", "a", "12345", "a123"},
      {"a paste's character outside the code page beyond the limit is cut before it is checked", 4,
       "", "", "abcd\xc4\x80", "abcd"},
  };
}

inline constexpr int kEntryId = 1;

// Makes and shows a form of one entry, the case's first text in it.
inline platform::WindowHandle ShowFormOfOneEntry(const Case& c) {
  platform::WindowHandle form = platform::CreateForm(
      {"Entry", {100, 100, 500, 200}, {192, 192, 192}, {"MS Sans Serif", 8, 700}});
  platform::ControlSpec entry;
  entry.id = kEntryId;
  entry.kind = platform::ControlKind::Entry;
  entry.rect = {10, 10, 370, 28};
  entry.text = c.first;
  entry.limit = c.limit;
  entry.name = "Entry";
  platform::AddControl(form, entry);
  platform::ShowForm(form);
  return form;
}

}  // namespace entry_cases
