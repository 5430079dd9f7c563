// Browsing items on the scripted platform: the starting prompt, every row
// of the view form's event table, the steps at the ends of the index and
// the GOTO answers that end browsing.
#include "screens/browse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"
#include "story.h"

namespace {

using ::testing::ElementsAreArray;

class BrowseTest : public SessionTest {
 protected:
  // Starts the program on an index of n items.
  void StartWithItems(int n) {
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(n)));
    script::Answer(platform::Answer::Ok);
    script::Run();
    // Story reads from here on, so nothing that start-up wrote appears in it. Each script::Begin
    // needs a new StartWithItems, or the mark would belong to the earlier transcript.
    from_ = script::Transcript().size();
  }

  // Browses as View's Item choice does; true when browsing ended by itself.
  bool Browse() {
    // Set only once BrowseItems has returned, so leaving it by an exception keeps the result
    // false.
    bool ended = false;
    script::Call([&] {
      g_shell.commandWord = "View";
      BrowseItems();
      ended = true;
    });
    return ended;
  }

  // What browsing did since start-up, in short: sounds, each item form
  // shown, prompts with the answer offered and the answer given, presses,
  // waits, closes and the clock's ticks.
  std::vector<std::string> Story() const {
    using namespace script::story;
    return script::Story(from_, kSounds | kForms | kPrompts | kPresses | kWaits | kCloses | kClock);
  }

  std::size_t from_ = 0;
};

const std::vector<std::string> kStartAtTwo = {
    "ask \"Enter Starting Item #\" answer=\"1\" max=1 width=230 top=84 -> \"2\"", "WAVE_1",
    "show Index #2\"", "WAVE_1"};
// Leaving by the right button makes no sound, unlike EXIT, which plays WAVE_2.
const std::vector<std::string> kRightButtonLeaves = {"wait no mouse button", "close"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The main window is redrawn once a valid starting item is known, and
// only then: the fills of its whole client area, which the screen shows at
// the next frame, among the sounds and forms of browsing.
TEST_F(BrowseTest, TheMainWindowIsRedrawnOnceTheStartingItemIsValid) {
  struct Case {
    const char* answer;
    std::vector<std::string> story;
  };
  const Case cases[] = {
      {"2",
       {"WAVE_1", "show Index #2\"", "WAVE_1", "repaint", "WAVE_1", "close", "show Index #3\"",
        "WAVE_1", "close"}},
      {"9", {"WAVE_2"}},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    StartWithItems(3);
    script::Input(c.answer);
    script::Click(1014);
    script::RightClick(script::kCurrentForm);
    Browse();
    using namespace script::story;
    EXPECT_THAT(script::Story(from_, kSounds | kForms | kCloses | kRepaints),
                ElementsAreArray(c.story))
        << c.answer;
  }
}

// Each row of the event table, on item 2 of 3; a step that shows another
// item is followed by the right mouse button to leave.
TEST_F(BrowseTest, EveryEventOfTheViewFormActsAsItsTableRowSays) {
  const int kMenuRead = 1;
  struct Case {
    const char* name;
    std::function<void()> events;
    std::vector<std::string> then;
  };
  const Case cases[] = {
      {"PREV clicked",
       [] { script::Click(1013); },
       {"WAVE_1", "close", "show Index #1\"", "WAVE_1"}},
      {"NEXT clicked",
       [] { script::Click(1014); },
       {"WAVE_1", "close", "show Index #3\"", "WAVE_1"}},
      {"GOTO clicked",
       [] {
         script::Click(1015);
         script::Input("3");
       },
       {"WAVE_1", "close", "ask \"Enter Item #\" answer=\"2\" max=1 width=140 top=84 -> \"3\"",
        "WAVE_1", "show Index #3\"", "WAVE_1"}},
      {"Alt+P",
       [] { script::SysKey('P', script::kCurrentForm); },
       {"WAVE_1", "press window101 1013", "wait 330ms", "close", "show Index #1\"", "WAVE_1"}},
      {"Alt+N",
       [] { script::SysKey('N', script::kCurrentForm); },
       {"WAVE_1", "press window101 1014", "wait 330ms", "close", "show Index #3\"", "WAVE_1"}},
      {"Alt+G",
       [] {
         script::SysKey('G', script::kCurrentForm);
         script::Input("1");
       },
       {"WAVE_1", "press window101 1015", "wait 330ms", "close",
        "ask \"Enter Item #\" answer=\"2\" max=1 width=140 top=84 -> \"1\"", "WAVE_1",
        "show Index #1\"", "WAVE_1"}},
      {"clock tick", [] { script::Tick(); }, {"clock"}},
      {"menu command, typed command, other Alt key, Enter",
       [=] {
         script::Command(kMenuRead);
         script::Char('r');
         script::SysKey('Q', script::kCurrentForm);
         script::Key(platform::key::Return, script::kCurrentForm);
       },
       {}},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    StartWithItems(3);
    script::Input("2");
    c.events();
    script::RightClick(script::kCurrentForm);
    EXPECT_TRUE(Browse()) << c.name << script::Dump();
    EXPECT_THAT(Story(), ElementsAreArray(Joined({kStartAtTwo, c.then, kRightButtonLeaves})))
        << c.name;
  }
}

TEST_F(BrowseTest, ExitByClickAtOnceByKeyAfterFeedbackByRightButtonInSilence) {
  struct Case {
    const char* name;
    std::function<void()> event;
    std::vector<std::string> then;
  };
  const Case cases[] = {
      {"EXIT clicked", [] { script::Click(1016); }, {"WAVE_2", "close"}},
      {"Alt+X",
       [] { script::SysKey('X', script::kCurrentForm); },
       {"WAVE_2", "press window101 1016", "wait 330ms", "close"}},
      {"Alt+F4",
       [] { script::Close(script::kCurrentForm); },
       {"WAVE_2", "press window101 1016", "wait 330ms", "close"}},
      {"right button on the main window", [] { script::RightClick(); }, kRightButtonLeaves},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    StartWithItems(3);
    script::Input("2");
    c.event();
    EXPECT_TRUE(Browse()) << c.name;
    EXPECT_THAT(Story(), ElementsAreArray(Joined({kStartAtTwo, c.then}))) << c.name;
    EXPECT_EQ(g_shell.viewForm, platform::kNoWindow) << c.name;
  }
}

TEST_F(BrowseTest, StartingAnswerOutsideTheIndexRefusesWithoutAForm) {
  // The prompt for three items holds one character, so "abc" arrives as "a". The empty text counts
  // as cancelled, and 0 and 4 lie just outside 1 to 3.
  for (const char* answer : {"0", "4", "abc", ""}) {
    script::Begin(config);
    StartWithItems(3);
    script::Input(answer);
    EXPECT_TRUE(Browse()) << answer;
    std::vector<std::string> story = Story();
    // The two entries are the prompt and the refusal sound. ASSERT stops here on any other count,
    // so back() is not called on an empty story.
    ASSERT_EQ(story.size(), 2u) << answer << script::Dump();
    EXPECT_EQ(story.back(), "WAVE_2") << answer;
    EXPECT_EQ(script::Lines({"form"}).size(), 0u) << answer;
  }
}

TEST_F(BrowseTest, PrevOnTheFirstAndNextOnTheLastShowTheSameItemAgain) {
  StartWithItems(3);
  script::Input("1");
  script::Click(1013);
  script::Click(1014);
  script::Click(1014);
  script::Click(1014);  // on item 3 of 3
  script::Click(1016);
  EXPECT_TRUE(Browse());
  EXPECT_THAT(Story(), ElementsAreArray(std::vector<std::string>{
                           "ask \"Enter Starting Item #\" answer=\"1\" max=1 width=230 top=84 -> "
                           "\"1\"",
                           "WAVE_1",
                           "show Index #1\"",
                           "WAVE_1",  //
                           "WAVE_1",
                           "close",
                           "show Index #1\"",
                           "WAVE_1",  // PREV on 1
                           "WAVE_1",
                           "close",
                           "show Index #2\"",
                           "WAVE_1",  //
                           "WAVE_1",
                           "close",
                           "show Index #3\"",
                           "WAVE_1",  //
                           "WAVE_1",
                           "close",
                           "show Index #3\"",
                           "WAVE_1",  // NEXT on 3
                           "WAVE_2",
                           "close"}));
}

TEST_F(BrowseTest, GotoAnswers) {
  struct Case {
    const char* answer;
    std::vector<std::string> then;
  };
  const Case cases[] = {
      // the item shown: again
      {"2", {"WAVE_1", "show Index #2\"", "WAVE_1", "WAVE_2", "close"}},
      {"", {"WAVE_2"}},  // dismissed: ends, refused
      {"4", {}},         // n + 1: ends in silence
      {"x", {}},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    StartWithItems(3);
    script::Input("2");
    script::Click(1015);
    script::Input(c.answer);
    if (!c.then.empty() && c.then.size() > 1) script::Click(1016);
    EXPECT_TRUE(Browse()) << c.answer;
    std::vector<std::string> expected =
        Joined({kStartAtTwo,
                {"WAVE_1", "close",
                 std::string("ask \"Enter Item #\" answer=\"2\" max=1 width=140 top=84 -> \"") +
                     c.answer + "\""},
                c.then});
    EXPECT_THAT(Story(), ElementsAreArray(expected)) << c.answer;
  }
}

}  // namespace
