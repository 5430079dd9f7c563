// Quitting by the right mouse button, the close box and the Exit command:
// the question that is due, the caption flash on No, and the orderly end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"

namespace {

using platform::Answer;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Both questions stop before the answer: the transcript's line goes on with " -> Yes" or " -> No",
// which each test appends.
constexpr char kQuitQuestion[] = "msgbox main \"FolioApp\" \"Quit! Are you sure?\" YesNo Question";
constexpr char kUnsavedQuestion[] =
    "msgbox main \"FolioApp\" \"DATA modified && NOT saved!\\r\\nAre you sure?\" YesNo Question";

// Ten flips of the caption with a wait after each, 20 lines in all: odd turns are inverted, even
// ones normal, so the tenth leaves the caption normal after 550 ms.
std::vector<std::string> Flashes() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) {
    lines.push_back(i % 2 == 1 ? "flash main inverted" : "flash main normal");
    lines.push_back("wait 55ms");
  }
  return lines;
}

class QuitTest : public SessionTest {
 protected:
  // The sounds, questions, flashes and ending after start-up.
  std::vector<std::string> AfterStartup() {
    std::vector<std::string> lines = script::Lines(
        {"sound", "msgbox", "flash", "wait", "timer", "destroy", "set-folder", "exit"});
    // Erased by position, not by content: call this only after Run, in a session whose start-up
    // left exactly these two lines first. A read report at the start would shift them.
    lines.erase(lines.begin(), lines.begin() + 2);  // the About box's sound and the clock's start
    return lines;
  }
  void MarkUnsaved() {
    // A step of the script, run in its turn during Run, so it must be queued before the step that
    // quits.
    script::Do([] { g_store.Modified = true; });
  }
};

TEST_F(QuitTest, RightClickWithoutChangesEndsWithoutAQuestion) {
  script::RightClick();
  EXPECT_EQ(script::Run(), 0);
  // The whole list is matched in order, so a question or a flash would fail here as well.
  EXPECT_THAT(AfterStartup(), ElementsAre("sound WAVE_1", "timer stop main 1", "destroy main",
                                          "set-folder \"" + folder.path() + "\"", "exit 0"));
}

TEST_F(QuitTest, RightClickWithUnsavedChangesAsksAndNoFlashesTheCaption) {
  MarkUnsaved();
  script::RightClick();
  script::Answer(Answer::No);
  // -1 means that the script ran out of steps before the program ended.
  EXPECT_EQ(script::Run(), -1) << "the program runs on";
  std::vector<std::string> expected = {"sound WAVE_1", std::string(kUnsavedQuestion) + " -> No"};
  for (const std::string& line : Flashes()) expected.push_back(line);
  EXPECT_THAT(AfterStartup(), ElementsAreArray(expected));
}

TEST_F(QuitTest, CloseRequestAsksAndYesEnds) {
  script::Close();
  script::Answer(Answer::Yes);
  EXPECT_EQ(script::Run(), 0);
  EXPECT_THAT(AfterStartup(), ElementsAre("sound WAVE_1", std::string(kQuitQuestion) + " -> Yes",
                                          "timer stop main 1", "destroy main",
                                          "set-folder \"" + folder.path() + "\"", "exit 0"));
}

TEST_F(QuitTest, DecliningTheCloseRequestLeavesTheProgramRunning) {
  script::Close();
  script::Answer(Answer::No);
  // The second request must ask afresh: a No leaves nothing behind that would answer it.
  script::Close();
  script::Answer(Answer::Yes);
  EXPECT_EQ(script::Run(), 0);
  EXPECT_EQ(script::Lines({"msgbox"}).size(), 2u);
  // The waits are not counted: ten flashes come from the one No, and the Yes adds none.
  EXPECT_EQ(script::Lines({"flash"}).size(), 10u);
}

TEST_F(QuitTest, UnsavedChangesAskTheSameQuestionOnEveryWayOut) {
  MarkUnsaved();
  script::Close();
  // No leaves the changes unsaved, so the next way out has to ask the same question again.
  script::Answer(Answer::No);
  script::Char(27);
  script::Answer(Answer::No);
  script::Command(914, platform::CommandSource::Toolbar);
  script::Answer(Answer::Yes);
  EXPECT_EQ(script::Run(), 0);
  EXPECT_THAT(script::Lines({"msgbox"}), ElementsAre(std::string(kUnsavedQuestion) + " -> No",
                                                     std::string(kUnsavedQuestion) + " -> No",
                                                     std::string(kUnsavedQuestion) + " -> Yes"));
}

TEST_F(QuitTest, EveryExitCommandAsksQuit) {
  // The letters are made int because a braced list in a range-for needs one element type.
  for (int id : {7, 914, int{'X'}, int{'x'}, int{'Q'}, int{'q'}, 27}) {
    // A fresh session for each command, since the one before has ended; its transcript then holds
    // a single question.
    script::Begin(config);
    script::Command(id);
    script::Answer(Answer::Yes);
    EXPECT_EQ(script::Run(), 0) << "command " << id;
    EXPECT_THAT(script::Lines({"msgbox"}), ElementsAre(std::string(kQuitQuestion) + " -> Yes"))
        << "command " << id;
  }
}

TEST_F(QuitTest, TheEndMakesTheStartUpFolderCurrentAgain) {
  // Moved away first, or the check below would pass even if the end never set the folder.
  script::Do([] { platform::SetWorkingFolder("/"); });
  script::RightClick();
  script::Run();
  EXPECT_EQ(script::WorkingFolderNow(), folder.path());
}

}  // namespace
