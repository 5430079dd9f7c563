// The program's own main window on the Qt platform, read back as pixels:
// the band lines under the toolbar, the sunken status panels, and the
// colour and cut of a status text.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>

#include "platform/forms.h"
#include "platform/hooks.h"
#include "platform/qt/canvas/canvas.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "program_window.h"
#include "shell/colours.h"
#include "shell/mainwindow.h"
#include "shell/painting.h"
#include "shell/state.h"

namespace {

// Turns an expected colour into an opaque QColor, the type that At returns, so the two compare
// directly.
QColor Rgb(platform::Rgb c) { return QColor(c.r, c.g, c.b); }

// Each test reads one grab of the canvas at places worked out from w and h, the client size in
// window units. A grab has the screen's own resolution, so these places match image pixels only at
// a scale of 1.
class ShellPixelsTest : public testing::Test {
 protected:
  void SetUp() override {
    QWidget* window = qt_test::MakeProgramMainWindow(qt_test::Toolbar::With);
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    RepaintMainWindow();
    w = g_shell.clientSize.width;
    h = g_shell.clientSize.height;
  }
  void TearDown() override {
    platform::DestroyWindow(g_shell.mainWindow);
    // The handle and the hooks outlive the fixture, so they are reset for the next test.
    g_shell.mainWindow = platform::kNoWindow;
    platform::SetMenuSelectHook(nullptr);
    platform::SetTooltipHook(nullptr);
    platform::SetControlColourHook(nullptr);
  }
  // Format_RGB32 has no alpha, so each pixel reads back opaque and can equal a colour from Rgb.
  QImage Shown() const {
    return platform::qt::CanvasOf(g_shell.mainWindow)
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  QColor At(const QImage& image, int x, int y) const { return image.pixelColor(x, y); }
  int w = 0, h = 0;
};

TEST_F(ShellPixelsTest, BandLinesRunTheWholeWidthUnderTheToolbar) {
  QImage image = Shown();
  // The first, middle and last columns: a line that stops short of either side fails at 0 or w -
  // 1.
  for (int x : {0, w / 2, w - 1}) {
    EXPECT_EQ(At(image, x, 36), Rgb(colour::White)) << x;
    EXPECT_EQ(At(image, x, 37), Rgb(colour::Grey)) << x;
    EXPECT_EQ(At(image, x, 38), Rgb(colour::LightGrey)) << x;
    EXPECT_EQ(At(image, x, 39), Rgb(colour::LightGrey)) << x;
    EXPECT_EQ(At(image, x, 40), Rgb(colour::Black)) << x;
    EXPECT_EQ(At(image, x, 41), Rgb(colour::LightGrey)) << x;
  }
}

TEST_F(ShellPixelsTest, StatusPanelsLookSunkIn) {
  QImage image = Shown();
  // The message panel: from (0, h - 22) to (w - 200, h - 2).
  const int x1 = 0, y1 = h - 22, x2 = w - 200, y2 = h - 2;
  EXPECT_EQ(At(image, x1, y1), Rgb(colour::Black)) << "top edge";
  // Right and bottom bounds are exclusive: with w = 640, x2 is 440 and the edge's last pixel is at
  // 439.
  EXPECT_EQ(At(image, x2 - 1, y1), Rgb(colour::Black)) << "top edge, last pixel";
  EXPECT_EQ(At(image, x1 + 3, y1 + 3), Rgb(colour::Grey)) << "inner top-left corner";
  EXPECT_EQ(At(image, x1 + 3, y2 - 2), Rgb(colour::Grey)) << "inner left side";
  EXPECT_EQ(At(image, (x1 + x2) / 2, y1 + 3), Rgb(colour::Grey)) << "inner top";
  EXPECT_EQ(At(image, (x1 + x2) / 2, y2 - 1), Rgb(colour::White)) << "inner bottom";
  EXPECT_EQ(At(image, x2 - 3, y2 - 2), Rgb(colour::White)) << "inner right side";
  // The grey top line and the white right side meet here: one row below the grey line the side is
  // already white.
  EXPECT_EQ(At(image, x2 - 3, y1 + 4), Rgb(colour::White)) << "inner right, just below the top";
  EXPECT_EQ(At(image, (x1 + x2) / 2, y1 + 8), Rgb(colour::LightGrey)) << "inside";
  EXPECT_EQ(At(image, x1 + 1, y1 + 1), Rgb(colour::LightGrey)) << "outside the inner lines";
  // The clock panel's top edge reaches the window's right edge.
  EXPECT_EQ(At(image, w - 1, y1), Rgb(colour::Black));
}

TEST_F(ShellPixelsTest, StatusTextIsDrawnInItsColourAndCutAtThePanel) {
  ShowStatus(std::string(200, 'W'), colour::DarkRed);
  QImage image = Shown();
  int darkRedInside = 0, darkRedBeyond = 0;
  // Rows h - 18 to h - 6 lie between the panel's inner lines at h - 19 and h - 3, so only the text
  // is counted.
  for (int y = h - 18; y < h - 5; ++y) {
    for (int x = 0; x < w; ++x) {
      // Only exact matches count, so this relies on text drawn without blended edges.
      if (At(image, x, y) != Rgb(colour::DarkRed)) continue;
      (x < w - 200 ? darkRedInside : darkRedBeyond)++;
    }
  }
  EXPECT_GT(darkRedInside, 100);
  EXPECT_EQ(darkRedBeyond, 0) << "the text is cut at the message panel's text rectangle";
  ClearStatus();
  image = Shown();
  // Row h - 12 is the middle of the rows scanned above, where the letters had left their colour.
  for (int x = 7; x < w - 200; ++x) {
    ASSERT_NE(At(image, x, h - 12), Rgb(colour::DarkRed)) << "cleared at x " << x;
  }
}

TEST_F(ShellPixelsTest, ClockDrawsDateAndTimeInBlue) {
  DrawClock();
  QImage image = Shown();
  int bluePixels[2] = {0, 0};
  for (int y = h - 18; y < h - 5; ++y) {
    for (int x = w - 200; x < w; ++x) {
      // The clock panel is split at w - 80: with w = 640, columns 440 to 559 count as the date and
      // 560 to 639 as the time.
      if (At(image, x, y) == Rgb(colour::Blue)) bluePixels[x < w - 80 ? 0 : 1]++;
    }
  }
  EXPECT_GT(bluePixels[0], 50) << "the date";
  EXPECT_GT(bluePixels[1], 50) << "the time";
}

}  // namespace
