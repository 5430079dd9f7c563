// The main window itself: its frame, client area and screen, the inverted
// caption look, the pointer, and what destroying it leaves.
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "qt_fixture.h"
#include "resources/resources.h"

namespace {

// Compares what the platform calls say of a main window with what Qt's own widgets show. The tests
// on this fixture share its window_ and handle_, made with the program's menu, so a menu bar takes
// its part of the height above the canvas; the placement test makes and destroys a window of its
// own. State that a call changes, such as palette or cursor, is read on both sides of the call.
class MainWindowTest : public qt_test::MainWindowTest {
 protected:
  std::vector<platform::MenuItem> Menu() const override { return resources::Menu(); }
};

TEST_F(MainWindowTest, TheOuterFrameCoversTheRectangleAsked) {
  EXPECT_EQ(window_->frameGeometry(), QRect(0, 0, 552, 480));
  EXPECT_EQ(window_->windowTitle(), "Test window");
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, TheFirstShowingAsksForOneRepaint) {
  // The whole list is compared, so a second Paint or an event of another kind fails as well.
  EXPECT_EQ(shown_, std::vector{qt_test::MakeEvent(platform::EventKind::Paint, handle_)});
}

TEST(MainWindowPlacementTest, FrameElsewhere) {
  // The request gives edges and QRect gives a size: 430 - 30 = 400 wide and 340 - 40 = 300 high.
  platform::MainWindowSpec request{"Placed", platform::Rect{30, 40, 430, 340}, {}};
  platform::WindowHandle handle = platform::CreateMainWindow(request);
  QWidget* window = platform::qt::WidgetOf(handle);
  EXPECT_EQ(window->frameGeometry(), QRect(30, 40, 400, 300));
  platform::DestroyWindow(handle);
}

TEST_F(MainWindowTest, TheClientAreaIsTheCanvasUnderTheMenuBar) {
  platform::Size size = platform::ClientSize(handle_);
  EXPECT_EQ(size.width, Canvas()->width());
  EXPECT_EQ(size.height, Canvas()->height());
  // Margins and bar height are measured, not fixed, so the sums hold for whatever frame and font
  // the desktop uses.
  QMargins frame = window_->windowHandle()->frameMargins();
  EXPECT_EQ(size.width, 552 - frame.left() - frame.right());
  EXPECT_EQ(size.height, 480 - frame.top() - frame.bottom() - window_->menuBar()->height());
  // The frame's corner stands at 0,0, so the origin on the screen equals the offset inside the
  // frame.
  platform::Point origin = platform::ClientOrigin(handle_);
  EXPECT_EQ(origin.x, frame.left());
  EXPECT_EQ(origin.y, frame.top() + window_->menuBar()->height());
}

TEST_F(MainWindowTest, ScreenSizeIsThePrimaryScreens) {
  QSize screen = QGuiApplication::primaryScreen()->size();
  EXPECT_EQ(platform::ScreenSize(), (platform::Size{screen.width(), screen.height()}));
}

TEST_F(MainWindowTest, FlashingInvertsTheMenuBarAndBack) {
  QMenuBar* bar = window_->menuBar();
  const QColor normal = bar->palette().color(QPalette::Window);
  const QColor highlight = bar->palette().color(QPalette::Highlight);
  // Colours and picture must be taken before the first flash. The picture shows that the new
  // palette reaches the pixels, which the colour alone would not.
  const QImage before = bar->grab().toImage();
  platform::FlashCaption(handle_, true);
  EXPECT_EQ(bar->palette().color(QPalette::Window), highlight);
  EXPECT_NE(bar->grab().toImage(), before);
  platform::FlashCaption(handle_, false);
  EXPECT_EQ(bar->palette().color(QPalette::Window), normal);
  EXPECT_EQ(bar->grab().toImage(), before);
}

TEST_F(MainWindowTest, TheBusyCursorStandsUntilTheArrowComesBack) {
  platform::SetCursor(platform::Cursor::Busy);
  // Qt stacks override cursors. Busy is set twice and Arrow once, so a wait cursor left on the
  // stack would show at the end.
  platform::SetCursor(platform::Cursor::Busy);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  platform::SetCursor(platform::Cursor::Arrow);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, DestroyingTheWindowDropsItsEventsAndTimers) {
  // A QPointer turns null when its widget is deleted, where window_ itself would be left dangling.
  QPointer<QWidget> window = window_;
  platform::StartTimer(handle_, 1, 1);
  // Gives the timer time to fire, so that its event can be waiting beside the command when the
  // window goes.
  platform::WaitMs(20);
  platform::PostCommand(handle_, 5);
  platform::DestroyWindow(handle_);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(platform::ClientSize(handle_), (platform::Size{0, 0}));
  // A timer that outlived the window would have fired again by now and its event would come out
  // before command 77.
  platform::WaitMs(20);
  // A command of another window goes first if nothing of the old one waits.
  platform::PostCommand(platform::kNoWindow, 77);
  EXPECT_EQ(platform::WaitEvent(),
            qt_test::MakeEvent(platform::EventKind::Command, platform::kNoWindow, 77));
}

}  // namespace
