// The match rule of the field search on item lines built column by
// column: the slots with their padding and borders, folding, and "*".
#include <gtest/gtest.h>

#include <string>

#include "search/searchfield.h"
#include "search_session.h"

namespace {

using search_test::Line;

struct Case {
  const char* name;
  // One byte stands for one column, so accented letters are single Latin-1 bytes here, while the
  // text sought is UTF-8 and is converted by MakeSearchText before matching.
  std::string item;
  SearchField field;
  const char* text;  // UTF-8, as the prompt gives it
  bool found;
};

TEST(SearchMatch, EachSlotIsSearchedWithItsPaddingAndBorders) {
  const std::string smith = Line({{65, "Smith"}});
  // Forty-three x and Smith fill columns 65 to 112; the category starts at 113, so no padding is
  // left to match a trailing blank.
  const std::string fullAuthors = Line({{65, std::string(43, 'x') + "Smith"}});
  // The run of c from 197 ends at 482, Al takes 483 and 484, and ice goes on at 485, so the name
  // is whole only across the border.
  const std::string overLoan = Line({{197, std::string(286, 'c') + "Al"}, {485, "ice"}});
  // A Comment search reaches 24 columns into the loan slot, 485 to 508; Evan starts at 509, the
  // first column beyond.
  const std::string lateLoan = Line({{485 + 24, "Evan"}});
  const std::string acrossTitle = Line({{1, std::string(61, 'x') + "Bla"}, {65, "ckwood"}});
  const std::string fullCategory = Line({{113, "abcdefghijklmnop"}, {129, "q"}});
  // Smith ends at column 69, so the blank sought meets padding at 70, where Smithson has an s. A
  // page is matched as text anywhere in its four columns, which is why 5 finds 15, 50 and 105.
  // Folding adds 32 to a capital's code: 201 becomes 233, and 215 becomes 247 although neither is
  // a letter. It leaves out 64 and 223, the codes just outside the folded ranges. A star matches
  // every item only when it is the whole text; in a longer text it is an ordinary character.
  const Case cases[] = {
      {"a trailing blank matches the padding", smith, SearchField::Authors, "smith ", true},
      {"no padding behind a full slot", fullAuthors, SearchField::Authors, "smith ", false},
      {"a longer word is no match", Line({{65, "Smithson"}}), SearchField::Authors, "smith ",
       false},
      {"page 5", Line({{193, "   5"}}), SearchField::Page, "5", true},
      {"page 15", Line({{193, "  15"}}), SearchField::Page, "5", true},
      {"page 50", Line({{193, "  50"}}), SearchField::Page, "5", true},
      {"page 105", Line({{193, " 105"}}), SearchField::Page, "5", true},
      {"page 7", Line({{193, "   7"}}), SearchField::Page, "5", false},
      {"the page's neighbour", Line({{189, "5555"}, {197, "5"}}), SearchField::Page, "5", false},
      {"Comment runs into On LOAN to", Line({{485, "Dana"}}), SearchField::Comment, "dana", true},
      {"and across that border", overLoan, SearchField::Comment, "alice", true},
      {"but not past its 24th column", lateLoan, SearchField::Comment, "evan", false},
      {"Everything reaches the end", lateLoan, SearchField::Everything, "evan", true},
      {"Everything across a border", acrossTitle, SearchField::Everything, "blackwood", true},
      {"the title alone ends first", acrossTitle, SearchField::Title, "blackwood", false},
      {"the authors start after it", acrossTitle, SearchField::Authors, "blackwood", false},
      {"a text longer than the slot", fullCategory, SearchField::Category, "abcdefghijklmnopq",
       false},
      {"the same in Everything", fullCategory, SearchField::Everything, "abcdefghijklmnopq", true},
      {"small finds mixed", Line({{1, "xAbCx"}}), SearchField::Title, "abc", true},
      {"capitals find small", Line({{1, "abc"}}), SearchField::Title, "ABC", true},
      {"É finds é",
       Line({{1,
              "\xE9"
              "cole"}}),
       SearchField::Title, "ÉCOLE", true},
      {"é finds É",
       Line({{1,
              "\xC9"
              "COLE"}}),
       SearchField::Title, "école", true},
      {"× (215) folds to ÷ (247)", Line({{1, "\xF7"}}), SearchField::Title, "×", true},
      {"Þ (222) folds to þ (254)", Line({{1, "\xFE"}}), SearchField::Title, "Þ", true},
      {"ß (223) stays, no ÿ (255)", Line({{1, "\xFF"}}), SearchField::Title, "ß", false},
      {"@ (64) stays, no ` (96)", Line({{1, "`"}}), SearchField::Title, "@", false},
      {"* finds a blank item", Line({}), SearchField::Category, "*", true},
      {"* in Everything", Line({}), SearchField::Everything, "*", true},
      {"an inner * is a character", Line({{1, "a*b"}}), SearchField::Title, "a*", true},
      {"and is not a wildcard", Line({{1, "ab"}}), SearchField::Title, "a*", false},
      {"** is not *", Line({{1, "ab"}}), SearchField::Title, "**", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Matches(c.item, c.field, MakeSearchText(c.text)), c.found) << c.name;
  }
}

}  // namespace
