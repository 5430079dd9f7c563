// The scripted canvas runs the drawing cases the Qt canvas runs
// (canvas_cases.h): the transcript shows the drawings the screen would.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "canvas_cases.h"
#include "platform/window.h"
#include "script.h"

namespace {

TEST(ScriptedCanvasTest, ShowsWhatTheQtCanvasShows) {
  const platform::Rect frame{0, 0, 552, 480};
  const script::Config config;
  // The cases are made for the drawing area, the frame less what the window's border and bars
  // take. The assertion below checks that the window really has that size before anything is
  // drawn.
  const platform::Size canvas{frame.Width() - config.frameExtra.width,
                              frame.Height() - config.frameExtra.height};
  for (const canvas_cases::Case& drawingCase : canvas_cases::Cases(canvas)) {
    SCOPED_TRACE(drawingCase.name);
    script::Begin(config);
    platform::MainWindowSpec window;
    window.frame = frame;
    platform::CreateMainWindow(window);
    ASSERT_EQ(platform::ClientSize(script::kMainWindow), canvas);
    for (const canvas_cases::Drawing& drawing : drawingCase.drawings) {
      canvas_cases::Draw(script::kMainWindow, drawing);
    }
    const std::vector<std::string> drawn = script::Lines({"fill", "line", "text"});
    // A drawing is recognised by its colour alone: its index goes in once one transcript line
    // carries that colour, however many do. Drawings within a case therefore need different
    // colours, or one would be counted as shown through another's line.
    std::set<int> shown;
    for (int i = 0; i < static_cast<int>(drawingCase.drawings.size()); ++i) {
      const std::string colour = script::FormatRgb(drawingCase.drawings[i].colour);
      for (const std::string& line : drawn) {
        if (line.find(colour) != std::string::npos) shown.insert(i);
      }
    }
    EXPECT_EQ(shown, drawingCase.shown) << script::Dump();
  }
}

}  // namespace
