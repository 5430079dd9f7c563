// The main window's maximise box: maximised, the program repaints at the
// new size, reading the client size afresh; restored, the window is back
// at the size it was made with; a size dragged in the normal state is
// undone.
#include <QWindow>
#include <algorithm>

#include "qt_fixture.h"
#include "shell/painting.h"
#include "shell/state.h"

namespace {

class MaximiseTest : public qt_test::MainWindowTest {
 protected:
  void SetUp() override {
    qt_test::MainWindowTest::SetUp();
    normalClient_ = platform::ClientSize(handle_);
    g_shell = ShellState{};
    g_shell.mainWindow = handle_;
  }
  void TearDown() override {
    g_shell.mainWindow = platform::kNoWindow;
    qt_test::MainWindowTest::TearDown();
  }

  bool AsksForRepaint() {
    std::vector<platform::Event> events = Pending();
    return std::count(events.begin(), events.end(),
                      qt_test::MakeEvent(platform::EventKind::Paint, handle_)) == 1;
  }

  platform::Size normalClient_;
};

TEST_F(MaximiseTest, TheFrameHasAMaximiseBox) {
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window_->minimumSize(), window_->size()) << "never smaller than made";
}

TEST_F(MaximiseTest, MaximisedTheProgramPaintsAtTheNewSizeAndRestoredAt552ByH) {
  window_->showMaximized();
  ASSERT_TRUE(qt_test::Eventually([&] { return Canvas()->width() > normalClient_.width; }));
  EXPECT_TRUE(AsksForRepaint());
  RepaintMainWindow();
  const platform::Size maximised = g_shell.clientSize;
  EXPECT_EQ(maximised, (platform::Size{Canvas()->width(), Canvas()->height()}));
  EXPECT_GT(maximised.height, normalClient_.height);
  // The clock panel's black top edge starts 80 pixels from the new right edge.
  const QImage image = Shown();
  EXPECT_EQ(image.pixel(maximised.width - 80, maximised.height - 22), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(maximised.width - 1, maximised.height - 22), qRgb(0, 0, 0));

  window_->showNormal();
  ASSERT_TRUE(qt_test::Eventually([&] { return Canvas()->width() == normalClient_.width; }));
  EXPECT_TRUE(AsksForRepaint());
  EXPECT_EQ(window_->frameGeometry(), QRect(0, 0, 552, 480));
  RepaintMainWindow();
  EXPECT_EQ(g_shell.clientSize, normalClient_);
}

TEST_F(MaximiseTest, ASizeDraggedInTheNormalStateIsUndone) {
  const QSize made = window_->size();
  window_->resize(made + QSize(100, 60));
  EXPECT_TRUE(qt_test::Eventually([&] { return window_->size() == made; }));
  EXPECT_EQ(platform::ClientSize(handle_), normalClient_);
}

}  // namespace
