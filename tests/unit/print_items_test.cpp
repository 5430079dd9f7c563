// Print Item on the scripted platform: the starting number, a question for
// every item from it on, and the page of the items accepted, a field a
// line, long lines in pieces of 88, what does not fit on a following page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/text.h"
#include "printed_rows.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

using platform::Answer;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

const std::string kRule(88, '-');

// The header of the item page: name and count from column 1, the time
// and date from column 60, 88 columns.
std::string Header(const std::string& nameAndCount) {
  std::string line(88, ' ');
  line.replace(0, nameAndCount.size(), nameAndCount);
  line.replace(59, 25, "14:30:00    Thu, Sep 3/98");
  return line;
}

// The eight lines of an item that has only a title.
std::vector<std::string> TitleOnlyLines(int number, const std::string& title) {
  return {"Item #" + std::to_string(number),
          "    Title: " + title,
          "Author(s): ",
          " Category: ",
          "   Source: ",
          "     Page #",
          "  Comment: ",
          kRule};
}

class PrintItemsTest : public SessionTest {
 protected:
  // Folio.idx read at start-up, then Print Item by its menu item from the
  // starting number typed.
  void PrintFrom(const std::vector<std::string>& items, const std::string& start) {
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(items));
    script::Answer(Answer::Ok);  // "... contains n items!"
    script::Command(231);
    script::Input(start);
  }
  // The questions asked, by item number.
  std::vector<std::string> Questions() {
    std::vector<std::string> asked;
    for (const std::string& line : script::Lines({"msgbox"})) {
      std::size_t at = line.find("\"File #");
      if (at != std::string::npos)
        asked.push_back(line.substr(at + 7, line.find(':', at) - at - 7));
    }
    return asked;
  }
  // Every page of the one job printed, as its rows' texts from row 1.
  std::vector<std::vector<std::string>> PrintedPages() {
    std::vector<std::vector<std::string>> pages;
    EXPECT_THAT(script::PrintJobs(), SizeIs(1));
    if (script::PrintJobs().empty()) return pages;
    for (const auto& page : script::PrintJobs()[0].pages) {
      std::vector<std::string> rows = printed::Rows(page, printed::Cut::AtLineWidth);
      for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].substr(0, rows[k].find(' ')), std::to_string(k + 1));
        rows[k] = rows[k].substr(rows[k].find(' ') + 1);
      }
      pages.push_back(rows);
    }
    return pages;
  }
};

// One accepted item: the question and its caption, the status lines, the
// job under the command word, and the page line by line.
TEST_F(PrintItemsTest, AnAcceptedItemPrintsAFieldALineUnderTheHeader) {
  std::vector<std::string> items = fixture::Items(3);
  items[1] = ComposeItem("  caf\xE9 society  ", "A. Writer", "Food",
                         "Monthly \xAB"
                         "Eat\xBB",
                         "", "Short note", "Lent Out");
  PrintFrom(items, "2");
  script::Answer(Answer::Yes);
  script::Answer(Answer::Cancel);
  script::Run();
  EXPECT_THAT(
      script::Lines({"msgbox"}),
      ElementsAre(HasSubstr("contains 3 items!"),
                  "msgbox main \"FolioApp - Print Item\" \"File #2:\\r\\nCAFÉ SOCIETY!\\r\\n"
                  "Print this one?\" YesNoCancel Question -> Yes",
                  HasSubstr("\"File #3:\\r\\nARTICLE 3!\\r\\nPrint this one?\"")));
  EXPECT_THAT(script::Lines({"input"}),
              ElementsAre(HasSubstr("input \"Print Item\" \"[between 1 - 3]\" \"Enter Starting "
                                    "Item #\" answer=\"\" max=1")));
  ASSERT_THAT(script::PrintJobs(), SizeIs(1));
  EXPECT_EQ(script::PrintJobs()[0].name, "Print Item");
  EXPECT_THAT(PrintedPages(),
              ElementsAre(ElementsAre(Header("Folio.idx (3 files)"), kRule, "Item #2",
                                      "    Title: café society", "Author(s): A. Writer",
                                      " Category: Food", "   Source: Monthly «Eat»", "     Page #",
                                      "  Comment: Short note", kRule)));
  std::vector<std::string> texts = script::Lines({"text"});
  EXPECT_THAT(texts, Contains(HasSubstr("#0000FF on #C0C0C0 prefix \"adding ... Item #2\"")));
  EXPECT_THAT(texts, Contains(HasSubstr("#0000FF on #C0C0C0 prefix \"Printing ... Items\"")));
  EXPECT_THAT(script::Lines({"sound"}),
              ElementsAre("sound WAVE_1", "sound WAVE_1", "sound WAVE_1"));
}

// Only Yes adds an item: No to all, or Cancel at once, prints nothing and
// takes no printer; the questions run from the start to the last item.
TEST_F(PrintItemsTest, NothingAcceptedPrintsNothing) {
  struct Case {
    std::string start;
    std::vector<Answer> answers;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"2", {Answer::No, Answer::No, Answer::No}, {"2", "3", "4"}},
      {"1", {Answer::Cancel}, {"1"}},
      {"4", {Answer::No}, {"4"}},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    PrintFrom(fixture::Items(4), c.start);
    for (Answer answer : c.answers) script::Answer(answer);
    script::Run();
    EXPECT_EQ(Questions(), c.asked) << c.start;
    EXPECT_THAT(script::Lines({"printer", "print"}), ElementsAre("printer state -> Ready"));
    EXPECT_EQ(script::PendingSteps(), 0);
  }
}

// Eight short items fill 66 lines and a ninth is still offered; it needs
// 8 lines where 2 are left, so it goes whole on a second page under the
// same header, and no tenth is offered.
TEST_F(PrintItemsTest, AnItemThatDoesNotFitGoesOnAFollowingPageUnderTheSameHeader) {
  PrintFrom(fixture::Items(12), "1");
  for (int k = 1; k <= 9; ++k) script::Answer(Answer::Yes);
  script::Run();
  EXPECT_THAT(Questions(), SizeIs(9));
  std::vector<std::string> first = {Header("Folio.idx (12 files)"), kRule};
  for (int k = 1; k <= 8; ++k) {
    for (const std::string& line : TitleOnlyLines(k, "Article " + std::to_string(k)))
      first.push_back(line);
  }
  std::vector<std::string> second = {Header("Folio.idx (12 files)"), kRule};
  for (const std::string& line : TitleOnlyLines(9, "Article 9")) second.push_back(line);
  EXPECT_THAT(PrintedPages(), ElementsAre(first, second));
  EXPECT_THAT(script::Lines({"print"}), Contains("print next-page"));
}

// Items that fill the page's 68 lines exactly all go on the one page, to
// its last row, and no further item is offered: six of 11 lines, or seven
// of 8 and one of 10.
TEST_F(PrintItemsTest, ItemsThatFillSixtyEightLinesExactlyPrintOnOnePage) {
  const std::string longComment(288, 'c');  // 11 lines
  const std::string tenLines(200, 'c');     // "  Comment: " and 200: 3 pieces, 10 lines
  struct Case {
    std::vector<std::string> comments;  // of the items accepted, in order
    std::size_t lastItemLines;
  };
  const Case cases[] = {
      {std::vector<std::string>(6, longComment), 11},
      {{"", "", "", "", "", "", "", tenLines}, 10},
  };
  for (const Case& c : cases) {
    std::vector<std::string> items;
    for (std::size_t k = 0; k < c.comments.size(); ++k) {
      items.push_back(
          ComposeItem("Article " + std::to_string(k + 1), "", "", "", "", c.comments[k], ""));
    }
    items.push_back(fixture::Item("Not offered"));
    script::Begin(config);
    PrintFrom(items, "1");
    for (std::size_t k = 0; k < c.comments.size(); ++k) script::Answer(Answer::Yes);
    script::Run();
    EXPECT_THAT(Questions(), SizeIs(c.comments.size()));
    std::vector<std::vector<std::string>> pages = PrintedPages();
    ASSERT_THAT(pages, SizeIs(1)) << c.comments.size() << " items";
    EXPECT_THAT(pages[0], SizeIs(68));
    EXPECT_EQ(pages[0].back(), kRule);
    EXPECT_EQ(pages[0][68 - c.lastItemLines], "Item #" + std::to_string(c.comments.size()));
    EXPECT_EQ(script::PendingSteps(), 0);
  }
}

// A deleted item is offered and printed like any other: its question
// shows the title in capitals as the rule for capitals makes them (the
// mark, code 251, loses 32 like the small letters of its range), the page
// shows the mark as the list window does, "√".
TEST_F(PrintItemsTest, ADeletedItemPrintsWithItsCheckMark) {
  std::vector<std::string> items = {
      ComposeItem("\xFB"
                  "deleted one",
                  "", "", "", "", "", "")};
  PrintFrom(items, "1");
  script::Answer(Answer::Yes);
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}),
              Contains(HasSubstr("\"File #1:\\r\\nÛDELETED ONE!\\r\\nPrint this one?\"")));
  ASSERT_THAT(PrintedPages(), SizeIs(1));
  EXPECT_THAT(PrintedPages()[0], Contains("    Title: √deleted one"));
}

// A comment of 288 characters makes a line of 299: pieces of 88, 88, 88
// and 35 characters, an item of 11 lines. Pieces are cut by characters,
// so an accented letter (two bytes in UTF-8) is never split.
TEST_F(PrintItemsTest, ALongLineIsCutIntoPiecesOf88Characters) {
  std::string comment;
  for (int k = 0; k < 288; ++k) comment += k % 11 == 10 ? '\xE9' : static_cast<char>('a' + k % 26);
  std::vector<std::string> items = {ComposeItem("Long", "", "", "", "12", comment, "")};
  PrintFrom(items, "1");
  script::Answer(Answer::Yes);
  script::Run();
  std::string line = "  Comment: " + comment;  // Windows-1252: a byte a character
  auto piece = [&line](std::size_t from, std::size_t count) {
    return platform::AnsiToUtf8(line.substr(from, count));
  };
  EXPECT_THAT(
      PrintedPages(),
      ElementsAre(ElementsAre(Header("Folio.idx (1 files)"), kRule, "Item #1", "    Title: Long",
                              "Author(s): ", " Category: ", "   Source: ", "     Page #12",
                              piece(0, 88), piece(88, 88), piece(176, 88), piece(264, 35), kRule)));
  EXPECT_EQ(line.size(), 299u);
}

// An empty answer is refused with a sound; a number the check refuses
// ends the command without a word of its own.
TEST_F(PrintItemsTest, AStartingNumberOutsideTheIndexEndsTheCommand) {
  for (const std::string start : {"", "0", "4", "x"}) {
    script::Begin(config);
    PrintFrom(fixture::Items(3), start);
    script::Run();
    EXPECT_THAT(Questions(), IsEmpty()) << start;
    EXPECT_THAT(script::PrintJobs(), IsEmpty()) << start;
    EXPECT_EQ(script::LastLine("sound"), start.empty() ? "sound WAVE_2" : "sound WAVE_1") << start;
    EXPECT_EQ(script::Lines({"chkvalu"}).size(), start.empty() ? 0u : 1u) << start;
  }
}

}  // namespace
