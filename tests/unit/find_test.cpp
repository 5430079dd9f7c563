// The Find command on the scripted platform: the refusal of unsaved
// changes, the field of each way of starting it, the destinations, and the
// result lines in the list window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/listlines.h"
#include "search_session.h"
#include "shell/state.h"

namespace {

using search_test::Line;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The toolbar's command number. Like the keys f and F it brings up the field list first, whereas
// 240 to 246 go straight to the question.
constexpr int kFindTool = 908;
constexpr int kEscape = 27;
// The field list as the log shows it; a test adds " -> " and the position chosen. Positions count
// the heading as 0 and include the separators: the first "-" is 1, Title 2, Source 5, the second
// "-" 8 and Everything 9.
const char kFindList[] =
    "\"FIND|-|&Title|&Author(s)|&Category|&Source|&Page|&Komment|-|&Everything\"";
// Counted the same way, so Screen is 2 and Printer 3; 0 stands for a list that was dismissed.
const char kSendTo[] = "\"SEND TO|-|&Screen|&Printer\"";

class FindTest : public search_test::SearchTest {
 protected:
  // The list window's lines count from 1, so the loop must include Count() itself.
  std::vector<std::string> ListedLines() const {
    std::vector<std::string> lines;
    for (int k = 1; k <= g_listLines.Count(); ++k) lines.emplace_back(g_listLines.Line(k));
    return lines;
  }
  // Only a log line that begins with "window list" counts, not one that mentions the words further
  // along.
  bool ListWindowOpened() const {
    for (const std::string& line : Since()) {
      if (line.rfind("window list", 0) == 0) return true;
    }
    return false;
  }
};

TEST_F(FindTest, UnwrittenChangesAreRefusedBeforeAnyQuestion) {
  Start({Line({{1, "One"}})});
  // Set as a scripted step ahead of the command, so the flag is up when Find starts.
  script::Do([] { g_store.Modified = true; });
  script::Command(243);
  script::Answer(platform::Answer::Ok);
  script::Run();
  // ElementsAre admits no further lines, so an "ask" line for the title would fail the test.
  EXPECT_THAT(
      Story(),
      ElementsAre("WAVE_2",
                  "msgbox main \"FolioApp - Find\" \"Data has been modified!\\r\\nSAVE first "
                  "&& try again ...\" Ok Information -> Ok"));
  EXPECT_EQ(script::PendingSteps(), 0);
}

// The menu items select the field they name; 246 and the list's last entry
// search the whole item.
TEST_F(FindTest, EachWayOfStartingSearchesTheFieldItNames) {
  struct Case {
    const char* name;
    std::function<void()> start;
    // Also decides whether a choice is scripted and whether the list's line is expected in the
    // story.
    int listPosition;  // 0: no list
    const char* prompt;
  };
  const Case cases[] = {
      {"menu &Source", [] { script::Command(240); }, 0,
       "\"Enter Source (*=ALL)\" answer=\"\" max=64 width=850"},
      {"menu &Author(s)", [] { script::Command(241); }, 0,
       "\"Enter Author(s) (*=ALL)\" answer=\"\" max=48 width=720"},
      {"menu &Category", [] { script::Command(242); }, 0,
       "\"Enter Category (*=ALL)\" answer=\"\" max=16 width=390"},
      {"menu &Title", [] { script::Command(243); }, 0,
       "\"Enter Title (*=ALL)\" answer=\"\" max=64 width=840"},
      {"menu &Page #", [] { script::Command(244); }, 0,
       "\"Enter Page # (*=ALL)\" answer=\"\" max=4 width=250"},
      {"menu &Komment", [] { script::Command(245); }, 0,
       "\"Enter Comment (*=ALL)\" answer=\"\" max=312 width=3340"},
      {"menu &Everything", [] { script::Command(246); }, 0,
       "\"Enter Everything (*=ALL)\" answer=\"\" max=64 width=890"},
      {"toolbar, list &Everything",
       [] { script::Command(kFindTool, platform::CommandSource::Toolbar); }, 9,
       "\"Enter Everything (*=ALL)\" answer=\"\" max=64 width=890"},
      {"f, list &Title", [] { script::Char('f'); }, 2,
       "\"Enter Title (*=ALL)\" answer=\"\" max=64 width=840"},
      {"F, list &Source", [] { script::Char('F'); }, 5,
       "\"Enter Source (*=ALL)\" answer=\"\" max=64 width=850"},
  };
  for (const Case& c : cases) {
    // Each case begins a script of its own, so the story and the pending steps checked below
    // belong to that case alone.
    script::Begin(config);
    Start({Line({{1, "One"}})});
    c.start();
    if (c.listPosition != 0) script::Choose(c.listPosition);
    // An empty answer ends the command: the expected story has WAVE_2 after it and no destination
    // list.
    script::Input("");
    script::Run();
    std::vector<std::string> expected;
    if (c.listPosition != 0)
      expected.push_back(kFindList + std::string(" -> ") + std::to_string(c.listPosition));
    expected.push_back("ask " + std::string(c.prompt) + " top=84 -> \"\"");
    expected.push_back("WAVE_2");
    EXPECT_THAT(Story(), ElementsAreArray(expected)) << c.name;
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
}

TEST_F(FindTest, AnEndWithoutResultsShowsNothingMore) {
  struct Case {
    const char* name;
    std::function<void()> steps;
    std::vector<std::string> story;
  };
  const std::string ask = "ask \"Enter Title (*=ALL)\" answer=\"\" max=64 width=840 top=84 -> ";
  const Case cases[] = {
      {"the field list dismissed",
       [] { script::Choose(0); },
       {kFindList + std::string(" -> 0"), "WAVE_2"}},
      {"the destination dismissed",
       [] {
         script::Choose(2);
         script::Input("one");
         // The text does match the first item, yet dismissing the destination ends the story at
         // that list, without WAVE_2, a status text or a wait.
         script::Choose(0);
       },
       {kFindList + std::string(" -> 2"), ask + "\"one\"", kSendTo + std::string(" -> 0")}},
      {"no match for the printer",
       [] {
         script::Choose(2);
         script::Input("three");
         // The destination is asked before the search runs, so a text found in neither "One" nor
         // "Two" still needs a choice here. Printer and screen then end alike, with the status
         // text and the wait.
         script::Choose(3);
       },
       {kFindList + std::string(" -> 2"), ask + "\"three\"", kSendTo + std::string(" -> 3"),
        "WAVE_2", "status #800000 \"NO matches found!\"", "wait 990ms"}},
      {"no match",
       [] {
         script::Choose(2);
         script::Input("three");
         script::Choose(2);
       },
       {kFindList + std::string(" -> 2"), ask + "\"three\"", kSendTo + std::string(" -> 2"),
        "WAVE_2", "status #800000 \"NO matches found!\"", "wait 990ms"}},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    Start({Line({{1, "One"}}), Line({{1, "Two"}})});
    script::Char('f');
    c.steps();
    script::Run();
    EXPECT_THAT(Story(), ElementsAreArray(c.story)) << c.name;
    EXPECT_FALSE(ListWindowOpened()) << c.name;
    EXPECT_TRUE(script::PrintJobs().empty()) << c.name;
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
}

// Text across the border of Title and Author(s) and in "On LOAN to": only
// the matches are listed, in index order, each with its own number.
TEST_F(FindTest, TheMatchesAreListedInIndexOrderWithTheirNumbers) {
  // Columns count from 1 and Title is 64 wide. In the third item 61 x's and "Bla" fill columns 1
  // to 64 and "ckwood" starts at 65, so the word runs over columns 62 to 70 and is found only if
  // the item is searched as one text. "Blackpool" shares just the first five letters, and "Mr
  // BLACKWOOD" shows that case is ignored.
  const std::vector<std::string> items = {Line({{1, "Blackwood"}}), Line({{1, "Other"}}),
                                          Line({{1, std::string(61, 'x') + "Bla"}, {65, "ckwood"}}),
                                          Line({{1, "Blackpool"}}), Line({{485, "Mr BLACKWOOD"}})};
  Start(items);
  script::Command(246);
  script::Input("blackwood");
  script::Choose(2);
  script::Key(kEscape, script::kListWindow);
  script::Run();
  // The number takes four places and a blank, then the whole item follows. The numbers are 1, 3
  // and 5, the places in the index, not 1, 2 and 3.
  EXPECT_THAT(ListedLines(),
              ElementsAre("   1 " + items[0], "   3 " + items[2], "   5 " + items[4]));
  EXPECT_THAT(script::Lines({"window list"}), ElementsAre(HasSubstr("\"Find 'blackwood'\"")));
  // Items without a match are checked and counted as well.
  EXPECT_THAT(Checked(), ElementsAre("1", "2", "3", "4", "5"));
  // Each status text covers the one before it: only the last is drawn.
  std::vector<std::string> drawn;
  // Picks the texts drawn at the status position and keeps each from its first quote on, dropping
  // position and colours.
  for (const std::string& line : Since()) {
    if (line.rfind("text main (7,387)", 0) == 0) drawn.push_back(line.substr(line.find('"')));
  }
  EXPECT_THAT(drawn, ElementsAre("\"Checking ... File #5\""));
  // Searching must leave the items and the Modified flag as they were.
  for (std::size_t k = 0; k < items.size(); ++k)
    EXPECT_EQ(g_store.ItemAt(static_cast<int>(k)), items[k]);
  EXPECT_FALSE(g_store.Modified);
  EXPECT_EQ(script::PendingSteps(), 0);
}

// A full index: numbers above 9999 keep their last four digits.
TEST_F(FindTest, StarListsEveryItemOfAFullIndex) {
  // Must be set before Begin, which takes the config. The test reads the list lines and the
  // "window list" entry, so it needs no record of the drawing.
  config.recordDrawing = false;
  script::Begin(config);
  Start(fixture::Items(10001));
  script::Command(241);
  script::Input("*");
  script::Choose(2);
  script::Key(kEscape, script::kListWindow);
  script::Run();
  ASSERT_EQ(g_listLines.Count(), 10001);
  EXPECT_EQ(g_listLines.Line(1), "   1 " + fixture::Item("Article 1"));
  EXPECT_EQ(g_listLines.Line(9999), "9999 " + fixture::Item("Article 9999"));
  // 10000 keeps its last four digits as "0000" and 10001 becomes "0001" with its zeros, while a
  // true 1 is padded with blanks. The two kinds of line thus stay distinguishable.
  EXPECT_EQ(g_listLines.Line(10000), "0000 " + fixture::Item("Article 10000"));
  EXPECT_EQ(g_listLines.Line(10001), "0001 " + fixture::Item("Article 10001"));
  EXPECT_THAT(script::Lines({"window list"}), ElementsAre(HasSubstr("\"Find '*'\"")));
}

}  // namespace
