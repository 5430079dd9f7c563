// The list window on the scripted platform: the key and scroll tables with
// the two fits on lists of 3, 30 and 100 lines, the rows drawn, the ways
// the window closes, and the main window disabled meanwhile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/events.h"
#include "screens/listlines.h"
#include "screens/listwindow.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

using platform::ScrollAction;
using platform::ScrollBar;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace key = platform::key;

// The default screen gives the list window a client area of 616 x 421:
// 30 rows of 14 pixels and 88 columns of 7.
constexpr int kRows = 30;
constexpr int kCols = 88;

// The text of a row as the transcript shows it.
std::string RowText(const std::string& line) {
  // The text starts after the first blank and quote, and the 3 taken off the length are that pair
  // and the closing quote. Searching from the front keeps a quote inside the row's own text from
  // being taken for the opening one.
  std::size_t open = line.find(" \"");
  return line.substr(open + 2, line.size() - open - 3);
}

// One drawing of the list window: its rows' texts, top row first.
using Drawing = std::vector<std::string>;

// The window handles its events while ShowListWindow runs, so a test queues its keys, scrolls and
// paints first and calls Show last. Since and Drawings then read what was written after start-up.
class ListWindowTest : public SessionTest {
 protected:
  // Tests that loop over a table call this again after script::Begin, to start the program afresh
  // and to take a new startupLines.
  void SetUp() override {
    SessionTest::SetUp();
    script::Run();  // start-up makes the main window
    startupLines = script::Transcript().size();
  }

  // Shows a list of the first `lines` items of an index of `lines` items.
  void Show(int lines, const std::string& caption = "View [Index]") {
    script::Call([&] {
      // The list is a global that the window reads, so lines left from an earlier case have to go
      // first.
      g_listLines.Clear();
      for (int i = 1; i <= lines; ++i) {
        g_listLines.AppendItemLine(i, fixture::Item("Article " + std::to_string(i)));
      }
      // The window takes its caption from the command word.
      g_shell.commandWord = caption;
      ShowListWindow();
    });
  }

  // The transcript since start-up, of the kinds given.
  std::vector<std::string> Since(std::initializer_list<std::string_view> kinds) {
    return script::LinesSince(startupLines, kinds);
  }

  // Every drawing of the list window, in order.
  std::vector<Drawing> Drawings() {
    // Text lines of other windows are skipped. A row at (2,0) is the top row and opens a new
    // drawing; the later rows join the last one opened, so the top row has to come first in each
    // drawing.
    std::vector<Drawing> drawings;
    for (const std::string& line : Since({"text"})) {
      if (line.rfind("text list ", 0) != 0) continue;
      if (line.find("(2,0)-") != std::string::npos) drawings.emplace_back();
      drawings.back().push_back(RowText(line));
    }
    return drawings;
  }

  // The number of the first and of the last line of a drawing: "71-100".
  static std::string Span(const Drawing& drawing) {
    // Reads the four number columns, as in \"  71\", which gives 71. It needs the window at left
    // column 1 and numbers below 10000, since larger ones lose their leading digits in a line.
    auto number = [](const std::string& row) { return std::stoi(row.substr(0, 4)); };
    return std::to_string(number(drawing.front())) + "-" + std::to_string(number(drawing.back()));
  }

  // The transcript's length once start-up is done; Since leaves out what lies before it.
  std::size_t startupLines = 0;
};

// Keys, one after the other from a fresh window, and the lines shown after
// the last; every key draws the window again.
struct KeyCase {
  int lines;
  // Pressed in this order, all queued before the window opens.
  std::vector<int> keys;
  // First and last line number on the screen, in the form Span returns.
  std::string shown;
};

TEST_F(ListWindowTest, KeysMoveTheTopLineWithinTheList) {
  // With 30 rows the last top line for 100 lines is 100 - 30 + 1 = 71. A page moves 29 lines, so
  // one line stays in view: 1, 30, 59, and then 88 is cut back to 71. From the end, a page up
  // gives 71 - 29 = 42. Lists of 3 and 30 lines fit whole and their top line stays 1.
  const KeyCase cases[] = {
      {3, {key::Down}, "1-3"},
      {3, {key::PageDown}, "1-3"},
      {3, {key::End}, "1-3"},
      {3, {key::Up, key::PageUp, key::Home}, "1-3"},
      {30, {key::End}, "1-30"},
      {30, {key::Down}, "1-30"},
      {100, {key::End}, "71-100"},
      {100, {key::End, key::Down}, "71-100"},
      {100, {key::PageDown}, "30-59"},
      {100, {key::PageDown, key::PageDown}, "59-88"},
      {100, {key::PageDown, key::PageDown, key::PageDown}, "71-100"},
      {100, {key::End, key::PageUp}, "42-71"},
      {100, {key::End, key::Home}, "1-30"},
      {100, {key::Down, key::Down}, "3-32"},
      {100, {key::Down, key::Up, key::Up}, "1-30"},
  };
  for (const KeyCase& c : cases) {
    // Each case needs a fresh transcript and a fresh program, or the drawings and scroll lines of
    // the case before would be counted too.
    script::Begin(config);
    SetUp();
    for (int k : c.keys) script::Key(k, script::kListWindow);
    Show(c.lines);
    std::vector<Drawing> drawings = Drawings();
    // The first drawing, the one the window's showing asks for, and one a key.
    ASSERT_EQ(drawings.size(), 2 + c.keys.size()) << c.lines << " lines\n" << script::Dump();
    EXPECT_EQ(Span(drawings.back()), c.shown) << c.lines << " lines, " << c.keys.size() << " keys";
    // The part before the dash is the top line: \"71-100\" gives \"71\", the position the scroll
    // bar must be left at.
    std::string top = c.shown.substr(0, c.shown.find('-'));
    EXPECT_EQ(Since({"scroll"}).back(), "scroll list vertical " + top) << c.lines << " lines";
    EXPECT_EQ(script::ListPlaceNow(), (script::ListPlace{std::stoi(top), c.lines}))
        << "a screen reader hears where the top line stands in the list";
  }
}

TEST_F(ListWindowTest, RightStopsAtColumn512AndShowsTheLastSixCharacters) {
  // 511 presses go from column 1 to 512; the other 89 must leave it there, though each still draws
  // the window.
  for (int i = 0; i < 600; ++i) script::Key(key::Right, script::kListWindow);
  script::Key(key::Left, script::kListWindow);
  script::Call([] {
    g_listLines.Clear();
    // An item has 512 characters, so this replaces its last six. With the five of the number in
    // front, the line has 517, and column 512 leaves exactly these six in view.
    g_listLines.AppendItemLine(1, fixture::Item("Article 1").replace(506, 6, "tail.!"));
    g_shell.commandWord = "View [Index]";
    ShowListWindow();
  });
  std::vector<Drawing> drawings = Drawings();
  // Two drawings for the opening, 600 for Right and one for Left. Drawing n + 1 is therefore the
  // one after the nth key, which makes 601 the last Right and 602 the Left.
  ASSERT_EQ(drawings.size(), 603u);
  EXPECT_EQ(drawings.front().front(), ("   1 " + fixture::Item("Article 1")).substr(0, kCols));
  EXPECT_EQ(drawings[601].front(), "tail.!" + std::string(kCols - 6, ' '));
  EXPECT_EQ(drawings[602].front(), " tail.!" + std::string(kCols - 7, ' '))
      << "Left from 512 shows column 511 first";
  // Opening the window writes no scroll line, so index 599 belongs to the 600th Right.
  EXPECT_EQ(Since({"scroll"})[599], "scroll list horizontal 512");
  EXPECT_EQ(Since({"scroll"}).back(), "scroll list horizontal 511");
}

// A line of 517 characters seen from column left: up to 88 characters, and
// blanks up to 88 unless 87 or more were left.
TEST_F(ListWindowTest, ARowEndingInsideTheWindowIsFilledWithBlanks) {
  // From column left there are 518 - left characters to show. 430 leaves 88, a full row; 431
  // leaves 87, which stays as it is; 432 leaves 86 and 480 leaves 38, and both are filled up to
  // 88.
  const std::pair<int, std::size_t> cases[] = {{430, 88}, {431, 87}, {432, 88}, {480, 88}};
  for (auto [left, length] : cases) {
    script::Begin(config);
    SetUp();
    // A thumb position sets the left column in one step, where keys would take hundreds.
    script::Scroll(ScrollBar::Horizontal, ScrollAction::ThumbTrack, left);
    script::Call([] {
      g_listLines.Clear();
      // The twelve characters end the item and so end the line, starting at its index 505.
      g_listLines.AppendItemLine(1, fixture::Item("").replace(500, 12, "END OF ITEM."));
      g_shell.commandWord = "View [Index]";
      ShowListWindow();
    });
    const std::string row = Drawings().back().front();
    EXPECT_EQ(row.size(), length) << left;
    // Index 505 of the line, less the left - 1 characters scrolled away, is 506 - left: 76 for
    // column 430, where the text ends just at the 88th character.
    EXPECT_EQ(row.find("END OF ITEM."), static_cast<std::size_t>(506 - left)) << left;
  }
}

// Scroll bar actions from a fresh window on 100 lines; every action draws
// the window again, Other too.
struct ScrollCase {
  // Bar and action pairs, in the order they are sent.
  std::vector<std::pair<ScrollBar, ScrollAction>> actions;
  int thumb;  // the value every ThumbTrack carries
  // The last scroll line without its \"scroll list \": the bar moved and where it stands.
  std::string position;
};

TEST_F(ListWindowTest, ScrollBarsMoveByLinesPagesAndThumb) {
  constexpr auto V = ScrollBar::Vertical, H = ScrollBar::Horizontal;
  const ScrollCase cases[] = {
      {{{V, ScrollAction::LineForward}}, 0, "vertical 2"},
      {{{V, ScrollAction::LineForward}, {V, ScrollAction::LineBack}}, 0, "vertical 1"},
      {{{V, ScrollAction::LineBack}}, 0, "vertical 1"},
      {{{V, ScrollAction::PageForward}}, 0, "vertical 30"},
      {{{V, ScrollAction::PageForward}, {V, ScrollAction::PageBack}}, 0, "vertical 1"},
      {{{V, ScrollAction::ThumbTrack}}, 50, "vertical 50"},
      {{{V, ScrollAction::ThumbTrack}}, 99, "vertical 71"},
      {{{V, ScrollAction::ThumbTrack}, {V, ScrollAction::Other}}, 40, "vertical 40"},
      {{{H, ScrollAction::LineForward}}, 0, "horizontal 2"},
      {{{H, ScrollAction::LineBack}}, 0, "horizontal 1"},
      {{{H, ScrollAction::PageForward}}, 0, "horizontal 41"},
      {{{H, ScrollAction::ThumbTrack}, {H, ScrollAction::PageForward}}, 490, "horizontal 512"},
      {{{H, ScrollAction::ThumbTrack}, {H, ScrollAction::PageBack}}, 30, "horizontal 1"},
      {{{H, ScrollAction::ThumbTrack}, {H, ScrollAction::Other}}, 300, "horizontal 300"},
  };
  for (const ScrollCase& c : cases) {
    script::Begin(config);
    SetUp();
    // All actions get the thumb value, also those whose result does not depend on it.
    for (auto [bar, action] : c.actions) script::Scroll(bar, action, c.thumb);
    Show(100);
    EXPECT_EQ(Drawings().size(), 2 + c.actions.size()) << c.position;
    EXPECT_EQ(Since({"scroll"}).back(), "scroll list " + c.position);
  }
}

TEST_F(ListWindowTest, OpensAsHighAsTheMainWindowClearedWithRangesAndFirstPage) {
  Show(100);
  // The lines come in transcript order, not in the order of the kinds named here. The vertical
  // range ends at 99, one less than the number of lines, although the top line itself stops at 71.
  std::vector<std::string> lines = Since({"window", "fill", "scroll-range", "sound", "disable"});
  // The clearing is drawn on the window's first frame, after the sound.
  EXPECT_THAT(lines,
              ElementsAre("disable main", "window list \"View [Index]\" (0,0)-(640,451) owner main",
                          "scroll-range list vertical 1..99", "scroll-range list horizontal 1..512",
                          "sound WAVE_1", "fill list (0,0)-(616,421) #000000"));
  std::vector<std::string> rows;
  for (const std::string& line : Since({"text"})) {
    if (line.rfind("text list ", 0) == 0) rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 2u * kRows) << "the first drawing and the one showing asks for";
  EXPECT_THAT(rows[0], StartsWith("text list (2,0)-(616,14) left Courier New/14 #FFFF00 on "
                                  "#000000 \"   1 Article 1 "));
  // The thirtieth row starts at 29 x 14 = 406 and ends at 420, inside the client height of 421.
  EXPECT_THAT(rows[kRows - 1], StartsWith("text list (2,406)-(616,420) left"));
  EXPECT_THAT(rows[kRows - 1], HasSubstr("\"  30 Article 30 "));
}

TEST_F(ListWindowTest, OtherKeysBeepAndDrawNothing) {
  for (int k : {key::Return, key::Space, int{'A'}, key::F1, key::Insert, key::Delete, key::Tab}) {
    script::Key(k, script::kListWindow);
  }
  script::Char('A');  // the character of a letter key does nothing
  Show(100);
  // One beep for each of the seven keys and none for the character.
  EXPECT_EQ(Since({"beep"}).size(), 7u);
  // Just the two drawings of the opening, unlike the moving keys, which draw even when the
  // position cannot change.
  EXPECT_EQ(Drawings().size(), 2u);
  EXPECT_THAT(Since({"scroll"}), ElementsAre()) << "no bar moved";
}

struct CloseCase {
  const char* name;
  platform::EventKind kind;
  platform::WindowHandle window;
  // Compared with the end of the transcript, so the lines of the opening need not be listed.
  std::vector<std::string> after;  // from the last sound on
};

TEST_F(ListWindowTest, EscapeClosesSilentlyTheCloseBoxAndRightButtonWithRefusal) {
  // WAVE_1 is the sound of the opening: Escape adds none, so it is still the last. The other ways
  // play WAVE_2. A right click also waits until no mouse button is down before the window goes,
  // and it closes the list even when it falls on the main window.
  const CloseCase cases[] = {
      {"Escape",
       platform::EventKind::KeyDown,
       script::kListWindow,
       {"sound WAVE_1", "destroy list", "enable main"}},
      {"close box",
       platform::EventKind::Close,
       script::kListWindow,
       {"sound WAVE_2", "destroy list", "enable main"}},
      {"right button on the list",
       platform::EventKind::RightButton,
       script::kListWindow,
       {"sound WAVE_2", "wait no mouse button", "destroy list", "enable main"}},
      {"right button on the main window",
       platform::EventKind::RightButton,
       script::kMainWindow,
       {"sound WAVE_2", "wait no mouse button", "destroy list", "enable main"}},
  };
  for (const CloseCase& c : cases) {
    script::Begin(config);
    SetUp();
    platform::Event event;
    event.kind = c.kind;
    event.window = c.window;
    // Set for every case, but it is the key code and tells something only in the Escape case.
    event.code = key::Escape;
    script::Event(event);
    script::Tick();  // comes after the window is closed: the main loop's again
    Show(100);
    std::vector<std::string> lines = Since({"sound", "wait", "destroy", "enable"});
    // Takes as many lines from the end as the case lists; the cast makes the length signed before
    // it is negated.
    EXPECT_THAT(
        std::vector<std::string>(lines.end() - static_cast<long>(c.after.size()), lines.end()),
        ElementsAreArray(c.after))
        << c.name;
    EXPECT_EQ(script::PendingSteps(), 1) << c.name << ": the tick is left to the main loop";
  }
}

TEST_F(ListWindowTest, EventsOfOtherKindsOrWindowsAreDropped) {
  script::Tick();                               // the clock stands still
  script::Paint(script::kMainWindow);           // the main window keeps its canvas
  script::Key(key::Down, script::kMainWindow);  // the main window is disabled
  script::Close(script::kMainWindow);
  script::Char('x');
  script::Key(key::Down, script::kListWindow);
  script::Key(key::Escape, script::kListWindow);
  Show(100);
  // Two drawings for the opening and one for the Down sent to the list; the five events before it
  // add nothing.
  EXPECT_EQ(Drawings().size(), 3u);
  EXPECT_EQ(Since({"scroll"}).back(), "scroll list vertical 2");
  // The single sound is the opening's, so the dropped events neither beeped nor were refused.
  EXPECT_THAT(Since({"sound", "beep", "destroy"}), ElementsAre("sound WAVE_1", "destroy list"));
}

TEST_F(ListWindowTest, RepaintDrawsTheSameRowsAgain) {
  script::Key(key::PageDown, script::kListWindow);
  script::Key(key::Right, script::kListWindow);
  script::Paint(script::kListWindow);
  Show(100);
  std::vector<Drawing> drawings = Drawings();
  // Two for the opening, then page down, right and paint, so index 3 is the drawing before the
  // repaint and 4 the repaint.
  ASSERT_EQ(drawings.size(), 5u);
  EXPECT_EQ(drawings[4], drawings[3]);
  // The line begins \"  30 \", with two blanks before the number; from column 2 one of them is
  // gone.
  EXPECT_THAT(drawings[4].front(), StartsWith(" 30 Article 30 ")) << "line 30 from column 2";
}

TEST_F(ListWindowTest, FindsFewLinesNeverScrollPastTheirEnd) {
  for (int k : {key::End, key::PageDown, key::Down}) script::Key(k, script::kListWindow);
  // 2 lies inside the bar's range of 1..2, but three lines fit in the window, so the top line
  // stays 1.
  script::Scroll(ScrollBar::Vertical, ScrollAction::ThumbTrack, 2);
  script::Call([] {
    for (const std::string& item : fixture::Items(50)) g_store.AppendItem(item);
    g_listLines.Clear();
    // Line numbers count from 1 and the store from 0, hence the one taken off. The lines keep the
    // items' own numbers, not their place among the finds.
    for (int number : {4, 17, 50}) g_listLines.AppendItemLine(number, g_store.ItemAt(number - 1));
    g_shell.commandWord = "Find 'x'";
    ShowListWindow();
  });
  EXPECT_THAT(Since({"window"}),
              ElementsAre("window list \"Find 'x'\" (0,0)-(640,451) owner main"));
  EXPECT_THAT(Since({"scroll-range"}), ::testing::Contains("scroll-range list vertical 1..2"));
  std::vector<Drawing> drawings = Drawings();
  // Two for the opening, three keys and one scroll.
  ASSERT_EQ(drawings.size(), 6u);
  for (const Drawing& drawing : drawings) {
    ASSERT_EQ(drawing.size(), 3u);
    EXPECT_EQ(drawing[0].substr(0, 15), "   4 Article 4 ");
    EXPECT_EQ(drawing[2].substr(0, 16), "  50 Article 50 ");
  }
}

TEST_F(ListWindowTest, DeletionMarkShowsAsCheckAndOtherBytesInTheAnsiCodePage) {
  // Two presses bring column 3 to the left edge, which cuts the first two characters of each line.
  script::Key(key::Right, script::kListWindow);
  script::Key(key::Right, script::kListWindow);
  script::Call([] {
    g_listLines.Clear();
    // The literals are split because the C and b that follow the escapes are hex digits and would
    // be read into them. The same byte stands at the front, as the mark, and at the end, as a
    // plain letter.
    g_listLines.AppendItemLine(1, fixture::Item("\xFB"
                                                "Caf\xE9 \xDC"
                                                "ber \xFB"));
    g_listLines.AppendItemLine(2, fixture::Item("\xFC"
                                                "ber"));
    g_shell.commandWord = "View [Index]";
    ShowListWindow();
  });
  std::vector<Drawing> drawings = Drawings();
  ASSERT_EQ(drawings.size(), 4u);
  // Only the byte in the item's first place turns into a check; the one further on is shown as û.
  EXPECT_THAT(drawings[0][0], StartsWith("   1 √Café Über û "));
  EXPECT_THAT(drawings[0][1], StartsWith("   2 über "));
  EXPECT_THAT(drawings[3][0], StartsWith(" 1 √Café Über û ")) << "the mark from any left column";
}

// Numbers under 10000 are filled with blanks on the left, and larger ones keep their last four
// digits, zeros included: 10001 gives \"0001\". The prefix thus stays five characters long and the
// item starts in the same column on every line.
TEST(ListLinesTest, ItemLinesAreTheNumberInFourColumnsABlankAndTheItem) {
  const std::pair<int, const char*> cases[] = {
      {1, "   1 "},    {7, "   7 "},     {10, "  10 "},    {100, " 100 "},
      {9999, "9999 "}, {10000, "0000 "}, {10001, "0001 "}, {12345, "2345 "},
  };
  ListLines lines;
  for (auto [number, prefix] : cases) lines.AppendItemLine(number, fixture::Item("Title"));
  // Line counts from 1, not from 0.
  int line = 1;
  for (auto [number, prefix] : cases) {
    EXPECT_EQ(lines.Line(line++), std::string(prefix) + fixture::Item("Title")) << number;
  }
  lines.Clear();
  EXPECT_EQ(lines.Count(), 0);
}

}  // namespace
