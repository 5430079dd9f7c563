// The command table on the scripted platform: one number space for menus,
// toolbar and keys; Size and Clear; the no-data report; the choice list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/commands.h"
#include "fixtures.h"
#include "script.h"
#include "session_test.h"
#include "shell/choicelist.h"
#include "shell/state.h"

namespace {

using platform::Answer;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

class CommandsTest : public SessionTest {
 protected:
  // Starts with n items read from Folio.idx.
  void StartWithItems(int n) {
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(n)));
    // This Ok goes to the start-up box that tells the item count. Answers are used up in order, so
    // those a test adds afterwards reach the later boxes.
    script::Answer(Answer::Ok);
  }
  // The status texts drawn after start-up, without the panel strokes.
  std::vector<std::string> StatusTexts() {
    std::vector<std::string> out;
    for (const std::string& line : script::Lines({"text", "sound", "wait"})) {
      // A line that does not begin with "text" is a sound or a wait and stays. Drawn text stays
      // only at (7,387), where the status text stands.
      if (line.find("(7,387)") != std::string::npos || line.rfind("text", 0) != 0) {
        out.push_back(line);
      }
    }
    return out;
  }
};

TEST_F(CommandsTest, SizeShowsItemsAndRoomLeftForSeventyTicks) {
  StartWithItems(7);
  script::Char('z');
  script::Run();
  std::vector<std::string> tail = StatusTexts();
  // The slice below steps back three lines from the end, so a shorter list has to stop the test
  // here. Lines before those three may come from start-up and are not compared.
  ASSERT_GE(tail.size(), 3u);
  // Items and room add up to 10000, so 7 items leave 9993. The wait of 3850 ms is seventy ticks of
  // 55 ms.
  EXPECT_THAT(std::vector<std::string>(tail.end() - 3, tail.end()),
              ElementsAre("sound WAVE_1",
                          EndsWith("#0000FF on #C0C0C0 prefix \"Files in Memory: 7      Room Left: "
                                   "9993\""),
                          "wait 3850ms"));
}

TEST_F(CommandsTest, CommandsThatNeedItemsReportNoData) {
  // Three numbers reach each command: 5, 904 and 'Z' (90) run Size, while 6, 905 and 'k' (107) run
  // Clear. No index file is written, so there is nothing in memory for either.
  for (int id : {5, 904, int{'Z'}, 6, 905, int{'k'}}) {
    script::Begin(config);
    script::Command(id);
    script::Run();
    std::string word = (id == 5 || id == 904 || id == 'Z') ? "Size" : "Clear";
    EXPECT_THAT(StatusTexts(), ElementsAre("sound WAVE_1", "sound WAVE_2",
                                           EndsWith("#800000 on #C0C0C0 prefix \"" + word +
                                                    " - No data in memory!\""),
                                           "wait 1925ms"))
        << "command " << id;
  }
}

TEST_F(CommandsTest, ClearAsksWithTheFileNameAndYesEmptiesTheIndex) {
  StartWithItems(3);
  script::Char('K');
  // This Yes queues behind the Ok from StartWithItems: the item count box takes the Ok, Clear's
  // question takes the Yes.
  script::Answer(Answer::Yes);
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}),
              ElementsAre(HasSubstr("contains 3 items!"),
                          "msgbox main \"FolioApp - Clear\" \"Clear FOLIO.IDX from memory?\" YesNo "
                          "Question -> Yes"));
  EXPECT_EQ(g_store.ItemCount(), 0);
  // The path goes with the items, but the name of the file last read stays.
  EXPECT_EQ(g_store.CurrentPath, "");
  EXPECT_EQ(g_store.CurrentName, "Folio.idx");
}

TEST_F(CommandsTest, ClearAnsweredNoKeepsEverything) {
  StartWithItems(3);
  script::Command(905, platform::CommandSource::Toolbar);
  script::Answer(Answer::No);
  script::Run();
  // The list is complete, so it also pins the sounds before the question; the No itself ends in
  // WAVE_2.
  EXPECT_THAT(script::Lines({"sound"}),
              ElementsAre("sound WAVE_1", "sound WAVE_1", "sound WAVE_1", "sound WAVE_2"));
  EXPECT_EQ(g_store.ItemCount(), 3);
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
}

TEST_F(CommandsTest, ClearOfUnsavedItemsWithoutAFileKeepsTheQuitWarning) {
  // Puts an item in memory with no path behind it. Clear's question then has no name to show,
  // which leaves two spaces in "Clear  from memory?".
  script::Do([] {
    g_store.CurrentPath.clear();
    g_store.AppendItem(fixture::Item("Entered"));
  });
  script::Char('k');
  script::Answer(Answer::Yes);
  // The right button asks to quit, and the second Yes answers the warning that follows. That the
  // warning still comes, with the item already cleared, shows that Clear leaves the modified state
  // set.
  script::RightClick();
  script::Answer(Answer::Yes);
  EXPECT_EQ(script::Run(), 0);
  EXPECT_THAT(script::Lines({"msgbox"}),
              ElementsAre("msgbox main \"FolioApp - Clear\" \"Clear  from memory?\" YesNo Question "
                          "-> Yes",
                          HasSubstr("\"DATA modified && NOT saved!\\r\\nAre you sure?\"")));
}

TEST_F(CommandsTest, KeysShareTheNumberSpaceOfMenusAndToolbar) {
  script::Char(1);  // Ctrl+A: Read
  script::FileChoice(folder.path(), "");
  script::Char(' ');     // About
  script::Char('D');     // nothing: the DOS prompt's key is "O"
  script::Command(999);  // an id the table does not list
  script::Run();
  // The first about line comes before the file selection that the first key opens, so it belongs
  // to start-up; the last one answers the space key. 'D' and 999 add no line of either kind.
  EXPECT_THAT(script::Lines({"fileselect", "about"}),
              ElementsAre(HasSubstr("about none"), HasSubstr("fileselect \"FolioApp - Read\""),
                          HasSubstr("about main")));
}

TEST_F(CommandsTest, ChoiceListIsCentredOnTheMiddleOfTheMainWindow) {
  script::Run();
  // The answers are queued before the lists open: the first list takes 2, the second takes 0,
  // which is a dismissal.
  script::Choose(2);
  script::Choose(0);
  int first = 0, second = 0;
  // Both lists get the same centre, so the larger one starts further left and higher. Five more
  // characters of 6 move it by 30 / 2 = 15 (255 to 240), six more entries of 13 by 78 / 2 = 39
  // (193 to 154).
  script::Call([&] {
    first = ShowChoiceList("VIEW|-|Inde&X|&Item", ChoiceListX(), ChoiceListY());
    second =
        ShowChoiceList("FIND|-|&Title|&Author(s)|&Category|&Source|&Page|&Komment|-|&Everything",
                       ChoiceListX(), ChoiceListY());
  });
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
  // The dialog font is 6 wide and 13 high; the longest entries are 6 and 11
  // characters, with 4 and 10 entries.
  EXPECT_THAT(script::Lines({"choice"}),
              ElementsAre("choice (255,193) \"VIEW|-|Inde&X|&Item\" -> 2",
                          "choice (240,154) \"FIND|-|&Title|&Author(s)|&Category|&Source|&Page|"
                          "&Komment|-|&Everything\" -> 0"));
}

// View's two menu items name their choice; every other way asks with the
// list, whose heading chooses nothing, like a dismissed list.
TEST_F(CommandsTest, ViewOpensTheListOrBrowsesByMenuItemOrChoice) {
  enum class Opens { List, Browsing, Nothing };
  struct Case {
    int id;
    int choice;  // -1: no list is shown
    Opens opens;
  };
  // Positions count the heading as 1 and pass over the separator, so IndeX is 2 and Item is 3; 0
  // stands for a dismissed list.
  const Case cases[] = {
      {200, -1, Opens::List},    {201, -1, Opens::Browsing}, {902, 2, Opens::List},
      {'V', 3, Opens::Browsing}, {'v', 1, Opens::Nothing},   {'V', 0, Opens::Nothing},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    StartWithItems(3);
    script::Command(c.id);
    if (c.choice >= 0) script::Choose(c.choice);
    if (c.opens == Opens::List) script::Key(platform::key::Escape, script::kListWindow);
    // The empty answer is no valid starting item, so browsing ends at its first prompt and needs
    // no further events.
    if (c.opens == Opens::Browsing) script::Input("");
    script::Run();
    std::vector<std::string> lists = script::Lines({"choice"});
    EXPECT_EQ(lists.size(), c.choice >= 0 ? 1u : 0u) << c.id;
    if (!lists.empty()) {
      EXPECT_THAT(lists[0], HasSubstr("VIEW|-|Inde&X|&Item")) << c.id;
    }
    EXPECT_EQ(script::Lines({"window list"}).size(), c.opens == Opens::List ? 1u : 0u) << c.id;
    std::vector<std::string> prompts = script::Lines({"input"});
    EXPECT_EQ(prompts.size(), c.opens == Opens::Browsing ? 1u : 0u) << c.id;
    // A refused prompt, the heading and a dismissed list all end in WAVE_2. The index window is
    // left with Escape, and its sounds are not looked at here.
    if (c.opens != Opens::List) {
      EXPECT_EQ(script::LastLine("sound"), "sound WAVE_2") << c.id;
    }
  }
}

}  // namespace
