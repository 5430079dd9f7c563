// The Input command on the scripted platform: the question of an empty
// index, every row of the edit form's event table, and the items that are
// refused (empty title, duplicate, full store) or stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"
#include "story.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr int kInputMenu = 10;
constexpr int kInputTool = 906;

// The tests queue script steps, RunFrom plays them, and Story filters the transcript from the
// point where the command began. What was stored is read from the global g_store.
class InputTest : public SessionTest {
 protected:
  // Call this before RunFrom, so that the file exists and the Ok answer stands in the script ahead
  // of the command's own steps.
  void StartWithItems(const std::vector<std::string>& items) {
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(items));
    script::Answer(platform::Answer::Ok);
  }
  // Runs the script; afterwards from_ marks where the command began.
  void RunFrom(std::function<void()> command) {
    // A queued step takes the size during the run. Read directly here, it would be taken before
    // Run plays the steps, and output from ahead of the command would end up in the story.
    script::Do([this] { from_ = script::Transcript().size(); });
    command();
    script::Run();
  }
  // Sounds, presses, waits, forms closed, status texts and message boxes
  // since the command began.
  std::vector<std::string> Story() const {
    using namespace script::story;
    return script::Story(
        from_, kSounds | kPresses | kWaits | kMessageBoxes | kCloses | kForms | kStatus | kClock);
  }
  std::size_t from_ = 0;
};

// The default page is how an untouched page entry is stored: 0, right-aligned in four columns.
std::string Composed(std::string_view title, std::string_view page = "   0") {
  return ComposeItem(title, "", "", "", page, "", "");
}

// Each row of the event table on a form whose title entry holds "New".
TEST_F(InputTest, EveryEventOfTheEditFormActsAsItsTableRowSays) {
  struct Case {
    const char* name;
    std::function<void()> events;
    std::vector<std::string> then;
    bool stored;
  };
  // A click on a button closes the form at once, while Alt+O, Alt+C and Alt+F4 first show the
  // button pressed for 330ms. Alt+F4 takes the same way as Cancel, button 2. The right button
  // drops the item without a sound, but the form closes only after the wait for the mouse button's
  // release.
  const Case cases[] = {
      {"OK clicked", [] { script::Click(1); }, {"WAVE_1", "close"}, true},
      {"Cancel clicked", [] { script::Click(2); }, {"WAVE_2", "close"}, false},
      {"Alt+O",
       [] { script::SysKey('O', script::kCurrentForm); },
       {"WAVE_1", "press window101 1", "wait 330ms", "close"},
       true},
      {"Alt+C",
       [] { script::SysKey('C', script::kCurrentForm); },
       {"WAVE_2", "press window101 2", "wait 330ms", "close"},
       false},
      {"Alt+F4",
       [] { script::Close(script::kCurrentForm); },
       {"WAVE_2", "press window101 2", "wait 330ms", "close"},
       false},
      {"right button", [] { script::RightClick(); }, {"wait no mouse button", "close"}, false},
      {"clock, menu Read, typed Write, toolbar Input, then OK",
       [] {
         // Of the five events before the click only the tick leaves an entry in the story. The
         // others must neither close the form nor open a second one, and the item is still stored.
         script::Tick();
         script::Command(1);
         script::Char('w');
         script::Command(kInputTool, platform::CommandSource::Toolbar);
         script::SysKey('X', script::kCurrentForm);
         script::Click(1);
       },
       {"clock", "WAVE_1", "close"},
       true},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    StartWithItems(fixture::Items(2));
    RunFrom([&] {
      script::Char('i');
      script::Type(1007, "New");
      c.events();
    });
    // Two items are stored, so the form is for number 3. These two entries come before those of
    // the row's own events.
    std::vector<std::string> expected = {"show Index #3\"", "WAVE_1"};
    expected.insert(expected.end(), c.then.begin(), c.then.end());
    EXPECT_THAT(Story(), ElementsAreArray(expected)) << c.name;
    EXPECT_EQ(g_store.ItemCount(), c.stored ? 3 : 2) << c.name;
    EXPECT_EQ(g_store.Modified, c.stored) << c.name;
    if (c.stored) {
      EXPECT_EQ(g_store.ItemAt(2), Composed("New")) << c.name;
    }
    // No step left over means that the events without effect were played too.
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
}

// No index file is written first, so the store is empty and the question comes before the form.
// The page typed as "12a" is stored as "  12", without its letter.
TEST_F(InputTest, AnEmptyIndexAsksFirstAndYesEntersItemOne) {
  RunFrom([] {
    script::Command(kInputMenu);
    script::Answer(platform::Answer::Yes);
    script::Type(1007, "First");
    script::Type(1011, "12a");
    script::Click(1);
  });
  EXPECT_THAT(Story(),
              ElementsAre("WAVE_1",
                          "msgbox main \"FolioApp - Input\" \"NO data in memory!\\r\\nStart "
                          "new file?\" YesNo Question -> Yes",
                          "show Index #1\"", "WAVE_1", "WAVE_1", "close"));
  ASSERT_EQ(g_store.ItemCount(), 1);
  EXPECT_EQ(g_store.ItemAt(0), Composed("First", "  12"));
  EXPECT_TRUE(g_store.Modified);
}

TEST_F(InputTest, AnEmptyIndexAnsweredNoEndsInSilence) {
  RunFrom([] {
    script::Char('I');
    script::Answer(platform::Answer::No);
  });
  EXPECT_THAT(Story(), ElementsAre("WAVE_1", HasSubstr("-> No")));
  EXPECT_EQ(script::Lines({"form"}).size(), 0u);
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx") << "no file name is cleared";
}

// Four blanks count as an empty title even though the authors are filled in. The form closes all
// the same and the entries are not stored; WAVE_2 is the only sign of it.
TEST_F(InputTest, ABlankTitleIsRefusedWithoutAMessage) {
  StartWithItems(fixture::Items(1));
  RunFrom([] {
    script::Char('i');
    script::Type(1007, "    ");
    script::Type(1008, "Somebody");
    script::Click(1);
  });
  EXPECT_THAT(Story(), ElementsAre("show Index #2\"", "WAVE_1", "WAVE_1", "WAVE_2", "close"));
  EXPECT_EQ(g_store.ItemCount(), 1);
  EXPECT_FALSE(g_store.Modified);
}

// Items that equal a stored one in Title to Page once lower-cased.
TEST_F(InputTest, DuplicatesAreRefusedWithTheStatusMessage) {
  // The script types no page, which becomes "   0" as in this item, so the two agree up to column
  // 196. Comment and borrower lie behind that column and cannot make the item a new one.
  const std::string stored =
      ComposeItem("Art Deco", "Ann", "Design", "Monthly", "   0", "Old note", "Bob");
  struct Case {
    const char* name;
    const char* title;
    const char* comment;
    const char* loan;
  };
  const Case cases[] = {
      {"title in other case, empty page as 0", "ART deco", "Old note", "Bob"},
      {"only the comment differs", "Art Deco", "New note", "Bob"},
      {"only On LOAN to differs", "Art Deco", "Old note", "Carol"},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    StartWithItems({stored});
    RunFrom([&] {
      script::Char('i');
      script::Type(1007, c.title);
      script::Type(1008, "Ann");
      script::Type(1009, "Design");
      script::Type(1010, "Monthly");
      script::Type(1012, c.comment);
      script::Type(1014, c.loan);
      script::Click(1);
    });
    EXPECT_THAT(Story(), ElementsAre("show Index #2\"", "WAVE_1", "WAVE_1", "WAVE_2",
                                     "status #800000 \"This info already exists "
                                     "...\"",
                                     "wait 1925ms", "close"))
        << c.name;
    EXPECT_EQ(g_store.ItemCount(), 1) << c.name;
    EXPECT_FALSE(g_store.Modified) << c.name;
  }
}

TEST_F(InputTest, AFullStoreRefusesTheItemWithItsText) {
  RunFrom([] {
    // A step of the run swaps the store in, after the session's start. Both slots are taken, yet
    // the form still opens: the refusal comes only after OK. Modified is cleared because the two
    // appends set it, so the last check shows that the refused item left it alone.
    script::Do([] {
      g_store = IndexStore(1);  // room for cap + 1 = 2 items
      g_store.AppendItem(Composed("One"));
      g_store.AppendItem(Composed("Two"));
      g_store.Modified = false;
    });
    script::Char('i');
    script::Type(1007, "Three");
    script::Click(1);
  });
  EXPECT_THAT(Story(),
              ElementsAre("show Index #3\"", "WAVE_1", "WAVE_1", "WAVE_2",
                          "status #800000 \"NO room for another item!\"", "wait 1925ms", "close"));
  EXPECT_EQ(g_store.ItemCount(), 2);
  EXPECT_FALSE(g_store.Modified);
}

TEST_F(InputTest, EveryFieldIsStoredInItsColumnsAsCodePageBytes) {
  StartWithItems(fixture::Items(41));
  RunFrom([] {
    script::Char('i');
    script::Type(1007, " Café Society ");
    script::Type(1008, "Zoë");
    script::Type(1009, "Art");
    script::Type(1010, "€uro Monthly");
    script::Type(1011, "-3");
    script::Type(1012, std::string(300, 'c'));  // 288 at most
    script::Type(1014, "Dana");
    script::SysKey('O', script::kCurrentForm);
  });
  EXPECT_THAT(Story(), ElementsAre("show Index #42\"", "WAVE_1", "WAVE_1", "press window101 1",
                                   "wait 330ms", "close"));
  ASSERT_EQ(g_store.ItemCount(), 42);
  // Typed characters are stored as single bytes: é as E9, ë as EB and € as 80. The blanks around
  // the title are gone, -3 is right-aligned in four columns, and the item numbered 42 on the form
  // is at index 41.
  EXPECT_EQ(g_store.ItemAt(41), ComposeItem("Caf\xE9 Society", "Zo\xEB", "Art", "\x80uro Monthly",
                                            "  -3", std::string(288, 'c'), "Dana"));
}

}  // namespace
