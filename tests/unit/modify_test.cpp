// The Modify command on the scripted platform: the field each way of
// starting it searches, every row of the form's event table, what Yes
// stores, and the scan's counts, cursor and closing message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "search_session.h"
#include "shell/state.h"

namespace {

using search_test::Line;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Sent with the toolbar as its source. Like a typed m or M, it names no field, so the field list
// has to be answered before the prompt comes.
constexpr int kModifyTool = 907;
// Button numbers of the form. They come back in the story when a key stands in for a click: Alt+Y
// is logged as "press window101 6".
constexpr int kYes = 6, kNo = 7, kAbort = 3;
// The closing status after one match. It also ends a scan aborted at its first match, even if a
// later item would match too.
const char kOneMatch[] = "status #0000FF \"1 matches found ...\"";

class ModifyTest : public search_test::SearchTest {};

// The menu items select the field they name, although the submenu lists
// Source first and Title fourth; the choice list counts from its heading.
TEST_F(ModifyTest, EachWayOfStartingSearchesTheFieldItNames) {
  // The prompt is kept without its answer, which the loop adds as " -> \"*\"". The focus is the
  // control that gets the second focus line, after the title entry 1007.
  struct Case {
    const char* name;
    std::function<void()> start;
    const char* prompt;
    int focus;
    int listChoice = 0;  // the line the case chooses in the field list; 0: no list shows
  };
  // The list's entries count from 0 at the heading MODIFY, with the "-" as 1, so &Title is 2,
  // &Source 5 and &Komment 7. The menu commands have an order of their own.
  const Case cases[] = {
      {"menu &Source", [] { script::Command(220); },
       "\"Enter Source (*=ALL)\" answer=\"\" max=64 width=850 top=84", 1010},
      {"menu &Author(s)", [] { script::Command(221); },
       "\"Enter Author(s) (*=ALL)\" answer=\"\" max=48 width=720 top=84", 1008},
      {"menu &Category", [] { script::Command(222); },
       "\"Enter Category (*=ALL)\" answer=\"\" max=16 width=390 top=84", 1009},
      {"menu &Title", [] { script::Command(223); },
       "\"Enter Title (*=ALL)\" answer=\"\" max=64 width=840 top=84", 1007},
      {"menu &Page #", [] { script::Command(224); },
       "\"Enter Page # (*=ALL)\" answer=\"\" max=4 width=250 top=84", 1011},
      {"menu &Komment", [] { script::Command(225); },
       "\"Enter Comment (*=ALL)\" answer=\"\" max=312 width=3340 top=84", 1012},
      {"character 200 + 23 is menu &Title", [] { script::Char(223); },
       "\"Enter Title (*=ALL)\" answer=\"\" max=64 width=840 top=84", 1007},
      {"toolbar, list &Title",
       [] {
         // Two steps are needed here where a menu item needs one: the first opens the field list,
         // the second answers it. They must stand in this order, ahead of the prompt's answer.
         script::Command(kModifyTool, platform::CommandSource::Toolbar);
         script::Choose(2);
       },
       "\"Enter Title (*=ALL)\" answer=\"\" max=64 width=840 top=84", 1007, 2},
      {"m, list &Source",
       [] {
         script::Char('m');
         script::Choose(5);
       },
       "\"Enter Source (*=ALL)\" answer=\"\" max=64 width=850 top=84", 1010, 5},
      {"M, list &Komment",
       [] {
         script::Char('M');
         script::Choose(7);
       },
       "\"Enter Comment (*=ALL)\" answer=\"\" max=312 width=3340 top=84", 1012, 7},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    // The item holds a title and nothing else. As "*" matches a blank field too, a search of any
    // field in the table finds exactly this one item.
    Start({Line({{1, "Alpha"}})});
    c.start();
    // The steps are queued now and used up during Run, in this order: first the prompt takes its
    // answer, then the form takes its No.
    script::Input("*");
    script::Click(kNo);
    script::Run();
    std::vector<std::string> story = Story();
    // The list leaves its own line at the head of the story. It is checked and removed, so that
    // what remains is the same for the menu and for the list. The ASSERT keeps front() and erase()
    // from an empty vector.
    if (c.listChoice != 0) {
      ASSERT_FALSE(story.empty()) << c.name;
      EXPECT_EQ(story.front(),
                "\"MODIFY|-|&Title|&Author(s)|&Category|&Source|"
                "&Page|&Komment\" -> " +
                    std::to_string(c.listChoice))
          << c.name;
      story.erase(story.begin());
    }
    // For the title the two focus lines are the same, 1007 twice. The three WAVE_1 sounds belong
    // to the form coming up, to the No, and to the closing message.
    EXPECT_THAT(story, ElementsAre("ask " + std::string(c.prompt) + " -> \"*\"",
                                   "show Index #1 [BLANK TITLE line to DELETE]\"", "focus 1007",
                                   "focus " + std::to_string(c.focus), "WAVE_1", "WAVE_1", "close",
                                   "WAVE_1", kOneMatch, "wait 990ms"))
        << c.name;
    EXPECT_EQ(g_shell.commandWord, "Modify") << c.name;
    // A step left over would mean that a list, prompt or form the case counts on did not come.
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
}

TEST_F(ModifyTest, NoFieldOrNoTextEndsWithTheRefusalSound) {
  struct Case {
    const char* name;
    std::function<void()> steps;
    std::vector<std::string> story;
  };
  // The head of the list's story line; each case adds " -> " and the number chosen.
  const std::string list = "\"MODIFY|-|&Title|&Author(s)|&Category|&Source|&Page|&Komment\"";
  const Case cases[] = {
      {"list dismissed", [] { script::Choose(0); }, {list + " -> 0", "WAVE_2"}},
      {"empty answer",
       [] {
         script::Choose(3);
         script::Input("");
       },
       {list + " -> 3",
        "ask \"Enter Author(s) (*=ALL)\" answer=\"\" max=48 width=720 top=84 -> \"\"", "WAVE_2"}},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    Start({Line({{1, "Alpha"}})});
    script::Char('m');
    c.steps();
    script::Run();
    EXPECT_THAT(Story(), ElementsAreArray(c.story)) << c.name;
    // No item was examined: both refusals come before the scan begins.
    EXPECT_TRUE(Checked().empty()) << c.name;
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
}

// Each row of the event table on the first of two matches, whose title
// " Alpha" loses its blank when Yes stores it.
TEST_F(ModifyTest, EveryEventOfTheFormActsAsItsTableRowSays) {
  // The leading blank makes a store visible. With "Alpha" the item built from the form would equal
  // the old one, and Yes could not be told from No.
  const std::string first = Line({{1, " Alpha"}});
  const std::string second = Line({{1, "Beta"}});
  // "then" holds the story lines from the answer to the closing of the first form. "stored" says
  // whether the item and the Modified flag change, and "goesOn" whether the second match is shown.
  struct Case {
    const char* name;
    std::function<void()> events;
    std::vector<std::string> then;
    bool stored;
    bool goesOn;
  };
  const Case cases[] = {
      {"Yes clicked",
       [] { script::Click(kYes); },
       {"changed item 1", "WAVE_1", "close"},
       true,
       true},
      {"No clicked", [] { script::Click(kNo); }, {"WAVE_1", "close"}, false, true},
      {"Abort clicked", [] { script::Click(kAbort); }, {"WAVE_2", "close"}, false, false},
      {"Alt+Y",
       [] { script::SysKey('Y', script::kCurrentForm); },
       {"changed item 1", "WAVE_1", "press window101 6", "wait 330ms", "close"},
       true,
       true},
      {"Alt+N",
       [] { script::SysKey('N', script::kCurrentForm); },
       {"WAVE_1", "press window101 7", "wait 330ms", "close"},
       false,
       true},
      {"Alt+A",
       [] { script::SysKey('A', script::kCurrentForm); },
       {"WAVE_2", "press window101 3", "wait 330ms", "close"},
       false,
       false},
      {"Alt+F4",
       [] { script::Close(script::kCurrentForm); },
       {"WAVE_2", "press window101 3", "wait 330ms", "close"},
       false,
       false},
      {"right button",
       [] { script::RightClick(); },
       {"WAVE_2", "wait no mouse button", "close"},
       false,
       false},
      {"menu Write As, Clear and Exit, typed F, then Alt+N",
       [] {
         // None of these five inputs leaves a line in the story or closes the form, so the Alt+N
         // after them still finds it open. That they were delivered and not just left in the queue
         // is checked by PendingSteps below.
         script::Command(3);
         script::Command(6);
         script::Command(7);
         script::Char('F');
         script::SysKey('X', script::kCurrentForm);
         script::SysKey('N', script::kCurrentForm);
       },
       {"WAVE_1", "press window101 7", "wait 330ms", "close"},
       false,
       true},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    Start({first, second});
    // The store happens before the sound and the press feedback.
    script::Watch("item 1", [] {
      // An empty store gives an empty string, so the watch does not ask for an item that is not
      // there.
      return g_store.ItemCount() > 0 ? std::string(g_store.ItemAt(0)) : std::string();
    });
    script::Command(223);
    script::Input("*");
    c.events();
    // Only a scan that goes on brings a second form. After an abort this click would stay in the
    // queue and fail the check of PendingSteps.
    if (c.goesOn) script::Click(kNo);
    script::Run();
    // The part common to all cases, up to the sound of the first form. The title is the field
    // searched, so 1007 gets the focus twice.
    std::vector<std::string> expected = {
        "ask \"Enter Title (*=ALL)\" answer=\"\" max=64 width=840 top=84 -> \"*\"",
        "show Index #1 [BLANK TITLE line to DELETE]\"", "focus 1007", "focus 1007", "WAVE_1"};
    expected.insert(expected.end(), c.then.begin(), c.then.end());
    if (c.goesOn) {
      // The second match from its form to its No: one WAVE_1 for the form, one for the answer.
      for (const char* line : {"show Index #2 [BLANK TITLE line to DELETE]\"", "focus 1007",
                               "focus 1007", "WAVE_1", "WAVE_1", "close"}) {
        expected.push_back(line);
      }
    }
    expected.push_back("WAVE_1");
    // The match on which the scan is aborted is counted, so the message says 1 and not 0.
    expected.push_back(c.goesOn ? "status #0000FF \"2 matches found ...\"" : kOneMatch);
    expected.push_back("wait 990ms");
    EXPECT_THAT(Story(), ElementsAreArray(expected)) << c.name;
    EXPECT_EQ(g_store.ItemAt(0), c.stored ? Line({{1, "Alpha"}}) : first) << c.name;
    EXPECT_EQ(g_store.Modified, c.stored) << c.name;
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
}

TEST_F(ModifyTest, StarShowsEveryItemAndNoToEachChangesNothing) {
  // A title alone, an author alone and a wholly blank line: "*" must find each of them, although
  // the comment searched below is blank in all three.
  const std::vector<std::string> items = {Line({{1, "One"}}), Line({{65, "Two"}}), Line({})};
  // Both values are tried, since a scan without a store must neither set the flag nor clear it.
  for (bool modifiedBefore : {false, true}) {
    script::Begin(config);
    Start(items);
    // Queued like the other steps, so the flag has its value before the command starts.
    script::Do([modifiedBefore] { g_store.Modified = modifiedBefore; });
    script::Command(225);
    script::Input("*");
    for (int k = 0; k < 3; ++k) script::Click(kNo);
    script::Run();
    EXPECT_THAT(Checked(), ElementsAre("1", "2", "3"));
    std::vector<std::string> story = Story();
    EXPECT_EQ(std::count_if(story.begin(), story.end(),
                            [](const std::string& s) { return s.rfind("show Index #", 0) == 0; }),
              3);
    EXPECT_EQ(story.back(), "wait 990ms");
    EXPECT_EQ(story[story.size() - 2], "status #0000FF \"3 matches found ...\"");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g_store.ItemAt(k), items[static_cast<std::size_t>(k)]);
    EXPECT_EQ(g_store.Modified, modifiedBefore);
  }
}

TEST_F(ModifyTest, AbortOnTheThirdOfFiveMatchesKeepsTheFirstAnswers) {
  std::vector<std::string> items;
  // "Other" is item 2 and does not match, so the numbers of the matches are 1, 3, 4, 5 and 6. The
  // search text "ART" also shows that case does not count.
  for (const char* title : {"Art 1", "Other", "Art 2", "Art 3", "Art 4", "Art 5"}) {
    items.push_back(Line({{1, title}}));
  }
  Start(items);
  script::Command(223);
  script::Input("ART");
  // Typed into the author entry of the first form, before the Yes that stores it at column 65.
  script::Type(1008, "Ann");
  script::Click(kYes);
  script::Click(kNo);
  script::Click(kAbort);
  script::Run();
  // Item 2 is examined though not shown, and the abort on item 4 leaves 5 and 6 unexamined.
  EXPECT_THAT(Checked(), ElementsAre("1", "2", "3", "4"));
  std::vector<std::string> story = Story();
  std::vector<std::string> shown;
  for (const std::string& line : story) {
    // "show Index #" is 12 characters long, so position 12 holds the item number. One digit is
    // enough for six items.
    if (line.rfind("show ", 0) == 0) shown.push_back(line.substr(12, 1));
  }
  EXPECT_THAT(shown, ElementsAre("1", "3", "4"));
  // The count is of the matches shown, whatever the answer: one Yes, one No and the Abort make 3.
  EXPECT_THAT(std::vector<std::string>(story.end() - 3, story.end()),
              ElementsAre("WAVE_1", "status #0000FF \"3 matches found ...\"", "wait 990ms"));
  EXPECT_EQ(g_store.ItemAt(0), Line({{1, "Art 1"}, {65, "Ann"}}));
  // From 1 on, as item 0 took the Yes. The items answered No and Abort must be as they were.
  for (std::size_t k = 1; k < items.size(); ++k)
    EXPECT_EQ(g_store.ItemAt(static_cast<int>(k)), items[k]);
  // The abort does not take back the store made before it, nor the flag that goes with it.
  EXPECT_TRUE(g_store.Modified);
}

// The main window is redrawn once the form of a match is up, and again
// once it is closed: the lines of Modify's story with its repaints, the
// fills of the whole client area, which the screen shows at the next frame.
TEST_F(ModifyTest, TheMainWindowIsRedrawnUnderTheFormAndAfterIt) {
  Start({Line({{1, "Alpha"}}), Line({{1, "Beta"}})});
  script::Command(223);
  script::Input("ALPHA");
  script::Click(kNo);
  script::Run();
  using namespace script::story;
  // Only sounds, forms, closes and repaints are asked for, so the prompt, focus, status and wait
  // lines do not appear. The last repaint follows the closing sound.
  EXPECT_THAT(script::Story(from_, kSounds | kForms | kCloses | kRepaints),
              ElementsAre("show Index #1 [BLANK TITLE line to DELETE]\"", "WAVE_1", "repaint",
                          "WAVE_1", "close", "WAVE_1", "repaint"));
}

// The item is built again from the form: leading blanks go, a page that
// begins with a number is right-aligned, other text is kept left-aligned.
TEST_F(ModifyTest, YesWithoutAnEditNormalisesTheItem) {
  struct Case {
    const char* page;
    const char* stored;
  };
  // The page has four characters. "12  " becomes "  12", and " -3 " keeps its sign as "  -3". " 7b
  // " begins with a number, so the 7 is right-aligned and the b is lost. "  ab" has no number in
  // front and only moves left.
  const Case pages[] = {{"12  ", "  12"}, {"xii ", "xii "}, {" 7b ", "   7"},
                        {" -3 ", "  -3"}, {"    ", "    "}, {"  ab", "ab  "}};
  std::vector<std::string> items;
  for (const Case& c : pages) {
    // The keys are columns counted from 1, and their distances give the lengths the prompts allow:
    // 65 - 1 = 64 for the title, then 48, 16 and 64, and 197 - 193 = 4 for the page.
    items.push_back(Line({{1, "  Spaced"},
                          {65, " Ann"},
                          {113, " Art"},
                          {129, "  Monthly"},
                          {193, c.page},
                          {197, "   note"},
                          {485, " Bob"}}));
  }
  Start(items);
  script::Command(221);
  // Matches " Ann" in each item, in spite of its blank and its capital, so one Yes per item is
  // needed.
  script::Input("ann");
  for (std::size_t k = 0; k < items.size(); ++k) script::Click(kYes);
  script::Run();
  for (std::size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(g_store.ItemAt(static_cast<int>(k)), Line({{1, "Spaced"},
                                                         {65, "Ann"},
                                                         {113, "Art"},
                                                         {129, "Monthly"},
                                                         {193, pages[k].stored},
                                                         {197, "note"},
                                                         {485, "Bob"}}))
        << "page \"" << pages[k].page << "\"";
  }
  EXPECT_EQ(script::PendingSteps(), 0);
}

// A control code read from the file shows in the form as a blank, so Yes
// stores a blank there; an item answered No keeps its bytes.
TEST_F(ModifyTest, YesStoresABlankForAControlCodeOfTheFile) {
  // Control codes in the middle of a field and at its end. At the end the blank that replaces one
  // cannot be told from the padding, so "Ann\x7F" is expected as plain "Ann".
  const std::string coded = Line({{1, "Tab\there"}, {65, "Ann\x7F"}, {197, "a\x01z\x1F"}});
  // The same item twice, so that the Yes and the No start from the same bytes.
  Start({coded, coded});
  script::Command(223);
  script::Input("*");
  script::Click(kYes);
  script::Click(kNo);
  script::Run();
  EXPECT_EQ(g_store.ItemAt(0), Line({{1, "Tab here"}, {65, "Ann"}, {197, "a z"}}));
  EXPECT_EQ(g_store.ItemAt(1), coded);
  EXPECT_EQ(script::PendingSteps(), 0);
}

// A blanked title keeps the old one behind the deletion mark; a title
// left in the entry is stored as it stands, mark or none.
TEST_F(ModifyTest, ABlankedTitleMarksTheItemDeleted) {
  const std::string hello = Line({{1, "Hello"}, {65, "Ann"}});
  const std::string marked = Line({{1, "\xFBold"}, {65, "Ann"}});
  // "Other" has no author and is not found by "Ann", so three forms come, one for each Yes below.
  Start({hello, marked, marked, Line({{1, "Other"}})});
  script::Command(221);
  script::Input("Ann");
  script::Retype(1007, "");
  script::Click(kYes);
  // The second form is accepted with its title untouched: the mark in front of "old" is kept as
  // part of the text.
  script::Click(kYes);
  // Retyping replaces the whole title, the mark included, so the item no longer counts as marked.
  script::Retype(1007, "Fresh");
  script::Click(kYes);
  script::Run();
  // The mark takes the place of the first letter: "Hello" becomes the mark and "ello", of the same
  // length. The literal is split because the e after \xFB would be read as a further hexadecimal
  // digit.
  EXPECT_EQ(g_store.ItemAt(0), Line({{1,
                                      "\xFB"
                                      "ello"},
                                     {65, "Ann"}}));
  EXPECT_EQ(g_store.ItemAt(1), marked);
  EXPECT_EQ(g_store.ItemAt(2), Line({{1, "Fresh"}, {65, "Ann"}}));
  // Deleting only marks the item; it stays in the index and keeps its place.
  EXPECT_EQ(g_store.ItemCount(), 4);
  EXPECT_EQ(script::PendingSteps(), 0);
}

TEST_F(ModifyTest, NoMatchReportsAfterTheWholeIndex) {
  Start({Line({{1, "One"}}), Line({{1, "Two"}})});
  script::Command(223);
  script::Input("three");
  script::Run();
  EXPECT_THAT(Checked(), ElementsAre("1", "2"));
  EXPECT_THAT(
      Story(),
      ElementsAre("ask \"Enter Title (*=ALL)\" answer=\"\" max=64 width=840 top=84 -> \"three\"",
                  "WAVE_2", "status #800000 \"NO matches found!\"", "wait 990ms"));
  std::vector<std::string> cursors;
  for (const std::string& line : Since()) {
    if (line.rfind("cursor ", 0) == 0) cursors.push_back(line);
  }
  // One change each way: with no match no form comes up to bring the arrow back in between.
  EXPECT_THAT(cursors, ElementsAre("cursor busy", "cursor arrow"));
}

// Busy while items are examined, the arrow while the form waits.
TEST_F(ModifyTest, TheCursorIsBusyOnlyWhileItemsAreExamined) {
  // "one" is found in "One" and inside "Tone", but not in "Two". So one item is passed over
  // between two forms.
  Start({Line({{1, "One"}}), Line({{1, "Two"}}), Line({{1, "Tone"}})});
  script::Command(223);
  script::Input("one");
  script::Click(kNo);
  script::Click(kNo);
  script::Run();
  std::vector<std::string> marks;
  for (const std::string& line : Since()) {
    if (line.rfind("cursor ", 0) == 0) marks.push_back(line.substr(7));
    // The digit after the first # is the number of the item being checked; one digit is enough for
    // three items.
    if (line.rfind("panel main status", 0) == 0 && line.find("Checking") != std::string::npos) {
      marks.push_back(line.substr(line.find('#') + 1, 1));
    }
    if (line.rfind("show window", 0) == 0) marks.push_back("form");
  }
  // Items 2 and 3 follow one another without a change of cursor, as "Two" brings no form. After
  // the last form the cursor turns busy once more, though no item is left, and then back to the
  // arrow.
  EXPECT_THAT(marks, ElementsAre("busy", "1", "arrow", "form", "busy", "2", "3", "arrow", "form",
                                 "busy", "arrow"));
}

TEST_F(ModifyTest, AnEmptyIndexHasNoData) {
  // Nothing is loaded here, so the start of the story is marked by hand instead of through Start.
  MarkStart();
  // No answer is scripted because no prompt comes: the empty index is refused before any text is
  // asked for.
  script::Command(220);
  script::Run();
  EXPECT_THAT(Story(), ElementsAre("WAVE_2", "status #800000 \"Modify - No data in memory!\"",
                                   "wait 1925ms"));
}

}  // namespace
