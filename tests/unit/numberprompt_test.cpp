// The number prompt on the scripted entry dialog: its texts, its room and
// size from the item count, and the answer it hands back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "screens/numberprompt.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"

namespace {

using ::testing::ElementsAre;

class NumberPromptTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    script::Run();  // start-up places the main window
  }
  // Fills the index with count items, then asks as browsing asks.
  std::string Ask(int count, std::string_view prompt, std::string_view initialAnswer) {
    std::string answer;
    script::Call([&] {
      g_store.ResetItems();
      for (const std::string& item : fixture::Items(count)) g_store.AppendItem(item);
      g_shell.commandWord = "View [Item]";
      answer = NumberPrompt(prompt, initialAnswer);
    });
    return answer;
  }
  // The dialog top: the client area's top on the screen, 42 pixels down.
  int ExpectedTop() { return script::MainWindowFrame().top + config.clientOffset.y + 42; }
};

TEST_F(NumberPromptTest, NamesTheRangeAndHoldsAsManyDigitsAsTheCount) {
  script::Input("100");
  EXPECT_EQ(Ask(57, "Enter Item #", ""), "10") << "the entry takes two characters";
  EXPECT_THAT(script::Lines({"input"}),
              ElementsAre("input \"View [Item]\" \"[between 1 - 57]\" \"Enter Item #\" answer=\"\""
                          " max=2 width=150 top=" +
                          std::to_string(ExpectedTop()) + " -> \"10\""));
}

TEST_F(NumberPromptTest, RoomAndWidthFollowTheDigitsOfTheCount) {
  struct Case {
    int count;
    const char* prompt;
    const char* room;
  };
  const Case cases[] = {
      {9, "Enter Item #", "max=1 width=140 "},
      {10, "Enter Item #", "max=2 width=150 "},
      {1234, "Enter Starting Item #", "max=4 width=260 "},  // 10 x (21 + 1 + 4)
  };
  for (const Case& c : cases) {
    script::Input("7");
    Ask(c.count, c.prompt, "");
    EXPECT_THAT(script::LastLine("input"), ::testing::HasSubstr(c.room)) << c.count << " items";
  }
}

TEST_F(NumberPromptTest, OffersTheInitialAnswerAndReturnsItWhenAccepted) {
  script::AcceptInput();
  EXPECT_EQ(Ask(1234, "Enter Starting Item #", "1"), "1");
  EXPECT_THAT(script::LastLine("input"), ::testing::HasSubstr("answer=\"1\" "));
}

TEST_F(NumberPromptTest, DismissedGivesTheEmptyAnswer) {
  script::Input("");
  EXPECT_EQ(Ask(57, "Enter Item #", "12"), "");
}

}  // namespace
