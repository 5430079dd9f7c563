// The main window on the scripted platform: its painting, the status line,
// the clock, the menu-select and tooltip hooks, the toolbar and the menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/hooks.h"
#include "script.h"
#include "session_test.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/state.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The scripted main window of 552 x 451 has a client area of 544 x 405.
constexpr int W = 544, H = 405;

std::string Pt(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// The end points are written in the order of drawing, so a stroke made the other way round does
// not match.
std::string Line(int x1, int y1, int x2, int y2, const char* rgb) {
  return "line main " + Pt(x1, y1) + "-" + Pt(x2, y2) + " " + rgb;
}

// A sunken panel as the window draws it, in the order of its strokes.
std::vector<std::string> PanelStrokes(int x1, int y1, int x2, int y2) {
  // One fill and five lines. The frame lies 3 pixels in from the sides and top and 1 from the
  // bottom, white below and right, grey left and above; the black line runs along the top edge
  // itself. For the message panel, (0,383)-(344,403), the first white line goes from (3,402) to
  // (341,402).
  return {"fill main " + Pt(x1, y1) + "-" + Pt(x2, y2) + " #C0C0C0",
          Line(x1 + 3, y2 - 1, x2 - 3, y2 - 1, "#FFFFFF"),
          Line(x2 - 3, y2 - 1, x2 - 3, y1 + 3, "#FFFFFF"),
          Line(x1 + 3, y2 - 1, x1 + 3, y1 + 3, "#828282"),
          Line(x1 + 3, y1 + 3, x2 - 3, y1 + 3, "#828282"),
          Line(x1, y1, x2, y1, "#000000")};
}

// The left one of the three panels, where the status line is drawn: all of the width but the last
// 200 pixels, which hold date and clock.
std::vector<std::string> MessagePanel() { return PanelStrokes(0, H - 22, W - 200, H - 2); }

// The text starts 7 pixels in and 4 below the panel's top, at (7,387), and its box ends at
// (344,400).
std::string StatusText(const std::string& text, const char* rgb) {
  return "text main " + Pt(7, H - 18) + "-" + Pt(W - 200, H - 5) + " left Arial/14 " + rgb +
         " on #C0C0C0 prefix \"" + text + "\"";
}

// The line that tells the platform a panel's text, apart from the drawing; it gives the panel's
// whole rectangle, not the smaller box of the text.
std::string StatusPanel(const std::string& text) {
  return "panel main status " + Pt(0, H - 22) + "-" + Pt(W - 200, H - 2) + " \"" + text + "\"";
}

// Nothing is run in the set-up here: a test queues its steps and then calls script::Run, so the
// transcript holds start-up and steps together.
class MainWindowTest : public SessionTest {
 protected:
};

TEST_F(MainWindowTest, RepaintDrawsTheBackgroundTheBandLinesAndThreeEmptyPanels) {
  script::Run();
  // The background covers the client area first, then come the three lines across the top band,
  // and the panels are drawn over the background last.
  std::vector<std::string> expected = {"fill main (0,0)-(544,405) #C0C0C0",
                                       Line(0, 36, W, 36, "#FFFFFF"), Line(0, 37, W, 37, "#828282"),
                                       Line(0, 40, W, 40, "#000000")};
  // The panels meet at x 344 and 464: message 344 wide, date 120 and clock 80.
  for (const auto& panel :
       {PanelStrokes(0, H - 22, W - 200, H - 2), PanelStrokes(W - 200, H - 22, W - 80, H - 2),
        PanelStrokes(W - 80, H - 22, W, H - 2)}) {
    expected.insert(expected.end(), panel.begin(), panel.end());
  }
  // The kind \"text\" is asked for though none is expected, and that is what proves the panels
  // empty.
  EXPECT_THAT(script::Lines({"fill", "line", "text"}), ElementsAreArray(expected))
      << script::Dump();
}

TEST_F(MainWindowTest, PaintEventRepaintsAndTheClockComesBackAtTheNextTick) {
  // This is the second repaint; the first comes with start-up.
  script::Paint();
  script::Tick();
  script::Run();
  std::vector<std::string> texts = script::Lines({"text"});
  // Neither repaint writes a text, so the date and the clock appear once each, from the tick.
  EXPECT_THAT(texts, ElementsAre("text main (344,387)-(464,400) centre Arial/14 #0000FF on #C0C0C0 "
                                 "prefix \"Thu, Sep 3/98\"",
                                 "text main (464,387)-(544,400) centre Arial/14 #0000FF on #C0C0C0 "
                                 "prefix \"14:30:00\""));
  // Four fills in a repaint: the background and the three panels.
  EXPECT_EQ(script::Lines({"fill"}).size(), 2u * 4u) << "two whole repaints";
}

TEST_F(MainWindowTest, TheDateStaysTheStartUpDatePastMidnight) {
  // The scripted clock starts one second before the new year, and Begin has to follow to take the
  // changed time.
  config.time = {1999, 12, 31, 5, 23, 59, 59};
  script::Begin(config);
  script::Tick();
  // Waiting moves the scripted clock on by a second, to 00:00:00, between the two ticks.
  script::Do([] { platform::WaitMs(1000); });
  script::Tick();
  script::Run();
  // Both ticks write date and time. The second has the new time but still the old date.
  EXPECT_THAT(
      script::Lines({"text"}),
      ElementsAre(::testing::EndsWith("\"Fri, Dec 31/99\""), ::testing::EndsWith("\"23:59:59\""),
                  ::testing::EndsWith("\"Fri, Dec 31/99\""), ::testing::EndsWith("\"00:00:00\"")));
}

TEST_F(MainWindowTest, StatusLineShowsFlashesAndClears) {
  // The 70 comes out as a wait of 3850 ms, 55 ms for each unit.
  script::Do([] { FlashStatus("Files in Memory: 7", colour::Blue, 70); });
  script::Run();
  // Showing takes 1 panel line, 6 strokes and 1 text, then comes the wait, and clearing takes 1
  // panel line and 6 strokes: 16 in all. No kind is filtered out, so any other line among them
  // fails the test.
  std::vector<std::string> tail(script::Transcript().end() - 16, script::Transcript().end());
  // The panel's text is told at once; its drawing shows on the next frame.
  std::vector<std::string> expected = {StatusPanel("Files in Memory: 7")};
  for (const std::string& stroke : MessagePanel()) expected.push_back(stroke);
  expected.push_back(StatusText("Files in Memory: 7", "#0000FF"));
  expected.push_back("wait 3850ms");
  expected.push_back(StatusPanel(""));
  // Clearing draws the panel again with no text line after it.
  for (const std::string& stroke : MessagePanel()) expected.push_back(stroke);
  EXPECT_THAT(tail, ElementsAreArray(expected)) << script::Dump();
}

// What a screen reader is told: every change of a panel's text, with the
// panel's place, as the status line and the clock change.
TEST_F(MainWindowTest, EveryPanelTextIsToldToThePlatform) {
  // The steps run in this order, and the expected list below follows it one by one.
  script::Tick();
  script::Do([] { ShowStatus("Writing ...", colour::DarkRed); });
  script::Do([] { ClearStatus(); });
  script::HighlightMenuItem(6);
  script::Paint();
  script::Run();
  const std::string date = "panel main date " + Pt(W - 200, H - 22) + "-" + Pt(W - 80, H - 2);
  const std::string clock = "panel main clock " + Pt(W - 80, H - 22) + "-" + Pt(W, H - 2);
  // A repaint tells all three panels as empty, in the order status, date, clock.
  const std::vector<std::string> repaint = {StatusPanel(""), date + " \"\"", clock + " \"\""};
  std::vector<std::string> expected = repaint;
  for (const std::string& line :
       {date + " \"Thu, Sep 3/98\"", clock + " \"14:30:00\"", StatusPanel("Writing ..."),
        StatusPanel(""), StatusPanel("Clear memory && reset file to zero")}) {
    expected.push_back(line);
  }
  // The queued paint empties the panels again, the menu text and the clock included.
  expected.insert(expected.end(), repaint.begin(), repaint.end());
  EXPECT_THAT(script::Lines({"panel"}), ElementsAreArray(expected)) << script::Dump();
}

TEST_F(MainWindowTest, HighlightedMenuItemsTickAndShowTheirTextInDarkRed) {
  // Six highlights give five ticks of WAVE_3, as the submenu item and 0 add just one sound and one
  // empty text between them. WAVE_1 comes from start-up. The empty text is still drawn as a text
  // line, which ClearStatus does not do.
  for (int id : {1, 21, 6, 246, platform::kSubmenuItem, 0}) script::HighlightMenuItem(id);
  script::Run();
  EXPECT_THAT(
      script::Lines({"sound", "text"}),
      ElementsAre("sound WAVE_1", "sound WAVE_3", StatusText("Read in a new index file", "#800000"),
                  "sound WAVE_3", StatusText("Rename a file", "#800000"), "sound WAVE_3",
                  StatusText("Clear memory && reset file to zero", "#800000"), "sound WAVE_3",
                  StatusText("Check whole string in searching index file", "#800000"),
                  "sound WAVE_3", StatusText("", "#800000")))
      << script::Dump();
}

TEST_F(MainWindowTest, ToolbarButtonsShowTheirTooltips) {
  // The first and the last button and two between them; the ids run from 900 to 914.
  for (int id : {900, 905, 910, 914}) script::HoverToolbarButton(id);
  script::Run();
  EXPECT_THAT(script::Lines({"tooltip"}),
              ElementsAre("tooltip 900 \"Read\"", "tooltip 905 \"Klear\"",
                          "tooltip 910 \"Utilities\"", "tooltip 914 \"Exit\""));
}

TEST_F(MainWindowTest, ToolbarHoldsFifteenButtonsInFourGroups) {
  script::Run();
  const std::vector<platform::ToolbarEntry>& entries = script::Toolbar();
  // Fifteen buttons and four separators. The check stops the test here, since the loop's
  // expectations hold only for this length.
  ASSERT_EQ(entries.size(), 19u);
  int button = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // One separator stands before each group, also before the first, which leaves groups of 6, 4,
    // 1 and 4 buttons.
    bool separator = i == 0 || i == 7 || i == 12 || i == 14;
    EXPECT_EQ(entries[i].separator, separator) << "entry " << i;
    if (separator) continue;
    EXPECT_EQ(entries[i].image, button) << "entry " << i;
    EXPECT_EQ(entries[i].id, 900 + button) << "entry " << i;
    // Separators are not counted, so image and id run on without a gap across the groups.
    ++button;
  }
}

// The menu bar as the user reads it: each item as "id text", submenus
// indented, separators as "-".
void Flatten(const std::vector<platform::MenuItem>& items, const std::string& indent,
             std::vector<std::string>* out) {
  // A separator is tested first, then a submenu; what is left is a plain item. A submenu's title
  // is written without an id, and its items follow it two blanks further in.
  for (const platform::MenuItem& item : items) {
    if (item.separator) {
      out->push_back(indent + "-");
    } else if (!item.submenu.empty()) {
      out->push_back(indent + item.text + (item.rightJustified ? " (right)" : ""));
      Flatten(item.submenu, indent + "  ", out);
    } else {
      out->push_back(indent + std::to_string(item.id) + " " + item.text);
    }
  }
}

TEST_F(MainWindowTest, MenuBarListsEveryItemInOrder) {
  // The ids are the ones the highlight tests send: 6 is Klear and 246 is Everything. Exit and Quit
  // share the id 7.
  script::Run();
  std::vector<std::string> menu;
  Flatten(script::MainMenu(), "", &menu);
  EXPECT_THAT(
      menu,
      ElementsAre(
          "&File", "  1 <&R>ead", "  2 <&W>rite", "  3 Write <&A>s", "  -", "  <&V>iew",
          "    200 Inde&X", "    201 &Item", "  <&P>rint", "    230 Inde&X", "    231 &Item", "  -",
          "  5 si<&Z>e", "  6 <&K>lear", "  -", "  7 e<&X>it", "&Data", "  10 <&I>nput",
          "  <&M>odify", "    220 &Source", "    221 &Author(s)", "    222 &Category",
          "    223 &Title", "    224 &Page #", "    225 &Komment", "  <&F>ind", "    240 &Source",
          "    241 &Author(s)", "    242 &Category", "    243 &Title", "    244 &Page #",
          "    245 &Komment", "    -", "    246 &Everything", "  <&S>ort", "    210 &Source",
          "    211 &Author(s)", "    212 &Category", "    213 &Title", "<&U>tilities",
          "  20 &Free Space", "  21 &Copy File(s)", "  22 &Kill File(s)", "  23 Re&Name File",
          "  24 &Make Folder", "  25 &Directory [Change]", "&Help (right)", "  30 on <&C>ontents",
          "  31 on <&H>elp", "  -", "  32 About", "  33 <&D>OS", "  -", "  7 <&Q>uit"));
}

TEST_F(MainWindowTest, SystemMenuCloseTextIsSetAndTheClockTimerRuns) {
  script::Run();
  // With these two kinds the list must be complete, so a second timer or a second change of the
  // system menu would fail too.
  EXPECT_THAT(
      script::Lines({"system-menu-close", "timer"}),
      ElementsAre("system-menu-close main \"&Goodbye!   Alt+F4\"", "timer start main 1 500ms"));
}

}  // namespace
