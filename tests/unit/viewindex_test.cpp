// Viewing the index on the scripted platform: every item a line, and a
// changed index offered to Write first, with all of Write's questions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "screens/viewindex.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"

namespace {

using platform::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Stops at the arrow so that a test can append the answer it scripted: with "No" added it is the
// whole transcript line. The name in it is the capitals of Folio.idx, so a test with no current
// name has to spell out its own line.
constexpr char kChangedQuestion[] =
    "msgbox main \"FolioApp - View [Index]\" \"FOLIO.IDX has changed! WRITE it first?\" YesNo "
    "Question -> ";
constexpr char kListOpened[] = "window list \"View [Index]\" (0,0)-(640,451) owner main";

// Each test first brings the program to a known index and notes in startupLines how long the
// transcript is by then. Since() reads only from that mark on, so the start-up's own message box
// never shows up in the expected lists.
class ViewIndexTest : public SessionTest {
 protected:
  // Starts with Folio.idx holding n items; changes the index in memory (as
  // entering an item would) when asked.
  void StartWithFolio(int n, bool change) {
    original = fixture::IdxBytes(fixture::Items(n));
    fixture::WriteFile(folder / "Folio.idx", original);
    // Queued before Run(), because the start-up takes its answer from the script.
    script::Answer(Answer::Ok);  // "... contains n items!"
    script::Run();
    if (change) script::Call([] { g_store.AppendItem(fixture::Item("Entered")); });
    // Taken after the change, so that lines from entering the item are left out too.
    startupLines = script::Transcript().size();
  }
  // View, Index, as the command table starts it; the list closed with Esc.
  void ViewThenEscape() {
    // The key has to be waiting before the call: ViewIndex() opens the list and returns within it,
    // and no later step could close the window.
    script::Key(platform::key::Escape, script::kListWindow);
    script::Call([] {
      g_shell.commandWord = "View";
      ViewIndex();
    });
  }
  // The transcript since start-up, of the kinds given.
  std::vector<std::string> Since(std::initializer_list<std::string_view> kinds) {
    return script::LinesSince(startupLines, kinds);
  }
  // The rows of the list window's first drawing.
  std::vector<std::string> FirstRows() {
    std::vector<std::string> rows;
    for (const std::string& line : Since({"text"})) {
      // A match at position 0 makes this a test for the prefix.
      if (line.rfind("text list ", 0) != 0) continue;
      // A row at (2,0) is the top one. The first such row finds the vector empty and is kept; the
      // next one begins a redraw and ends the collection.
      if (line.find("(2,0)-") != std::string::npos && !rows.empty()) break;
      // Skips the blank and the opening quote, then keeps 20 characters: four for the
      // right-aligned number, a blank and 15 of the item's text, as in "   1 Article 1      ".
      rows.push_back(line.substr(line.find(" \"") + 2, 20));
    }
    return rows;
  }
  std::string original;
  std::size_t startupLines = 0;
};

TEST_F(ViewIndexTest, AnUnchangedIndexIsListedAtOnceEveryItemALine) {
  StartWithFolio(3, false);
  ViewThenEscape();
  EXPECT_THAT(Since({"msgbox"}), IsEmpty());
  EXPECT_THAT(Since({"window"}), ElementsAre(kListOpened));
  EXPECT_THAT(FirstRows(),
              ElementsAre("   1 Article 1      ", "   2 Article 2      ", "   3 Article 3      "));
  EXPECT_EQ(g_shell.commandWord, "View [Index]");
}

TEST_F(ViewIndexTest, AChangedIndexAnsweredNoShowsNothing) {
  StartWithFolio(3, true);
  script::Answer(Answer::No);
  script::Call([] {
    g_shell.commandWord = "View";
    ViewIndex();
  });
  EXPECT_THAT(Since({"sound", "msgbox", "window"}),
              ElementsAre("sound WAVE_1", std::string(kChangedQuestion) + "No"));
  // No Esc was queued, since no list opens; nothing pending means the one answer was used.
  EXPECT_EQ(script::PendingSteps(), 0);
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), original);
}

TEST_F(ViewIndexTest, YesWritesWithWritesOwnQuestionsThenListsTheItemsInMemory) {
  StartWithFolio(2, true);
  script::Answer(Answer::Yes);
  script::Answer(Answer::No);  // Back it up?
  ViewThenEscape();
  EXPECT_THAT(Since({"sound", "msgbox", "window"}),
              ElementsAre("sound WAVE_1", std::string(kChangedQuestion) + "Yes", "sound WAVE_2",
                          "msgbox main \"FolioApp - Write\" \"FOLIO.IDX already exists!\\r\\nBack "
                          "it up?\" YesNoCancel Question -> No",
                          kListOpened, "sound WAVE_1"));
  EXPECT_THAT(Since({"meter"}), ::testing::Contains(HasSubstr("\"Write/Verify ... Folio.idx\"")));
  std::vector<std::string> items = fixture::Items(2);
  items.push_back(fixture::Item("Entered"));
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), fixture::IdxBytes(items));
  EXPECT_FALSE(g_store.Modified);
  EXPECT_THAT(FirstRows(),
              ElementsAre("   1 Article 1      ", "   2 Article 2      ", "   3 Entered        "));
}

// Whatever the Write did, the list comes next, under the View caption.
TEST_F(ViewIndexTest, YesGoesOnToTheListWhenTheWriteIsCancelled) {
  StartWithFolio(2, true);
  script::Answer(Answer::Yes);
  script::Answer(Answer::Cancel);  // Back it up?
  ViewThenEscape();
  EXPECT_THAT(Since({"msgbox", "window"}),
              ElementsAre(std::string(kChangedQuestion) + "Yes",
                          HasSubstr("Back it up?\" YesNoCancel Question -> Cancel"), kListOpened));
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), original);
  EXPECT_TRUE(g_store.Modified);
  // Two items are in the file and the third is only in memory, so three rows show that the list
  // does not come from the disk.
  EXPECT_EQ(FirstRows().size(), 3u);
}

TEST_F(ViewIndexTest, AChangedIndexWithoutAFileIsWrittenAsWithItsOwnDialog) {
  script::Run();
  script::Call([] {
    g_store.AppendItem(fixture::Item("New"));
    // With no current name the question begins with a blank, and Write turns to its Save dialog.
    g_store.CurrentName.clear();
  });
  startupLines = script::Transcript().size();
  script::Answer(Answer::Yes);
  // An empty path is the dialog cancelled.
  script::SaveAs("");
  ViewThenEscape();
  EXPECT_THAT(Since({"msgbox", "save", "window"}),
              ElementsAre("msgbox main \"FolioApp - View [Index]\" \" has changed! WRITE it "
                          "first?\" YesNo Question -> Yes",
                          StartsWith("save main \"Write As\""), kListOpened));
  EXPECT_THAT(Since({"text"}), ::testing::Contains(HasSubstr("\"Write As aborted ...\"")));
  EXPECT_THAT(FirstRows(), ElementsAre("   1 New            "));
}

}  // namespace
