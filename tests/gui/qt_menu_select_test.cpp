// What the menu-select hook hears while the user moves through the menus,
// from the keyboard and with the mouse, and that the canvas keeps showing
// what the hook draws while a menu is open.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/canvas.h"
#include "platform/hooks.h"
#include "qt_fixture.h"
#include "resources/resources.h"

namespace {

using platform::kSubmenuItem;

// Drives the menus with made-up keys and mouse moves and compares the ids the hook was given, in
// order. A title or an entry with a submenu reports kSubmenuItem, a command its own id, and
// leaving the menus 0. The hook is a plain function, so its record and the window it draws on are
// globals, which the fixture resets around each test. Reports that may come late are awaited with
// Eventually before they are checked.
std::vector<int> g_reported;
platform::WindowHandle g_drawOn = platform::kNoWindow;

void RecordHighlight(int id) {
  g_reported.push_back(id);
  // With kNoWindow the hook only records; the canvas test alone sets a window here.
  if (g_drawOn != platform::kNoWindow) {
    platform::FillRect(g_drawOn, platform::Rect{0, 0, 40, 40}, platform::Rgb{255, 0, 0});
  }
}

// Counts the paintings of one widget.
class PaintProbe : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the widget; true would swallow the painting being counted.
    return false;
  }
};

class MenuSelectTest : public qt_test::MainWindowTest {
 protected:
  std::vector<platform::MenuItem> Menu() const override { return resources::Menu(); }

  void SetUp() override {
    MainWindowTest::SetUp();
    // The record outlives each test, so it is emptied before the hook can add to it.
    g_reported.clear();
    platform::SetMenuSelectHook(RecordHighlight);
  }

  void TearDown() override {
    // Menus close while the window still stands. The hook and g_drawOn are then reset, so that
    // nothing draws on this window once it is gone.
    CloseMenus();
    platform::SetMenuSelectHook(nullptr);
    g_drawOn = platform::kNoWindow;
    MainWindowTest::TearDown();
  }

  // Null when no popup is open, and also when the popup is not a QMenu.
  QMenu* OpenMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

  void Press(Qt::Key key) {
    // A key sent by QTest goes straight to the widget named, so the open popup must be picked by
    // hand; with none open the bar takes it.
    QWidget* target = QApplication::activePopupWidget();
    QTest::keyClick(target != nullptr ? target : window_->menuBar(), key);
  }

  void CloseMenus() {
    // One Escape may close just one level or only take the focus off the bar, hence the loop. The
    // limit of 4 ends it if a menu will not close.
    for (int i = 0; i < 4 && (OpenMenu() != nullptr || window_->menuBar()->hasFocus()); ++i) {
      Press(Qt::Key_Escape);
    }
    QCoreApplication::processEvents();
  }

  QAction* Item(QMenu* menu, const char* text) const {
    for (QAction* action : menu->actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
};

TEST_F(MenuSelectTest, TheKeyboardReportsTitlesItemsAndSubmenus) {
  QTest::keyClick(Canvas(), Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(g_reported, (std::vector{kSubmenuItem, 1}));  // "&File", then "<&R>ead"
  // From id 1 the three presses report 2, 3 and kSubmenuItem; the separator on the way reports
  // nothing.
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);  // past the separator to "<&V>iew"
  EXPECT_EQ(g_reported, (std::vector{kSubmenuItem, 1, 2, 3, kSubmenuItem}));
  Press(Qt::Key_Right);  // into the submenu, "Inde&X" first
  ASSERT_TRUE(qt_test::Eventually([] { return g_reported.back() == 200; }));
}

TEST_F(MenuSelectTest, MovingAlongTheBarReachesTheRightJustifiedHelpMenu) {
  QTest::keyClick(Canvas(), Qt::Key_U, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  // Drops the reports of opening the first menu, so that the list below holds only what the Right
  // key caused.
  g_reported.clear();
  Press(Qt::Key_Right);
  ASSERT_TRUE(qt_test::Eventually([this] { return OpenMenu() != nullptr; }));
  EXPECT_EQ(OpenMenu()->title(), "&Help");
  EXPECT_EQ(g_reported, (std::vector{kSubmenuItem, 30}));
}

TEST_F(MenuSelectTest, TheMouseReportsTheItemUnderIt) {
  QMenuBar* bar = window_->menuBar();
  QAction* file = bar->actions().first();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // Opened by mouse, the menu highlights no entry yet; opened by keyboard it went on to its first
  // one at once.
  EXPECT_EQ(g_reported, std::vector{kSubmenuItem});
  // The menu may hold back a new highlight a moment while the pointer moves.
  QTest::mouseMove(menu, menu->actionGeometry(Item(menu, "<&K>lear")).center());
  EXPECT_TRUE(qt_test::Eventually([] { return g_reported.back() == 6; }));
  QTest::mouseMove(menu, menu->actionGeometry(Item(menu, "<&P>rint")).center());
  EXPECT_TRUE(qt_test::Eventually([] { return g_reported.back() == kSubmenuItem; }));
}

TEST_F(MenuSelectTest, ClosingTheMenusReportsZeroOnce) {
  QTest::keyClick(Canvas(), Qt::Key_F, Qt::AltModifier);
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);  // "<&W>rite"
  ASSERT_TRUE(qt_test::Eventually([] { return !g_reported.empty() && g_reported.back() == 0; }));
  // Closing takes the highlight from both menu and bar, yet only one 0 may come of it.
  EXPECT_EQ(std::count(g_reported.begin(), g_reported.end(), 0), 1);
  EXPECT_EQ(Pending(), std::vector{qt_test::MakeEvent(platform::EventKind::Command, handle_, 2)});
}

TEST_F(MenuSelectTest, EscapeBackToTheBarThenOutOfTheMenusReportsZeroLast) {
  QTest::keyClick(Canvas(), Qt::Key_D, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  Press(Qt::Key_Escape);  // the menu closes; the bar keeps its title highlighted
  QCoreApplication::processEvents();
  // The title is still highlighted, so a 0 here would report the end too early.
  EXPECT_NE(g_reported.back(), 0);
  Press(Qt::Key_Escape);
  ASSERT_TRUE(qt_test::Eventually([] { return g_reported.back() == 0; }));
  EXPECT_EQ(std::count(g_reported.begin(), g_reported.end(), 0), 1);
}

TEST_F(MenuSelectTest, TheCanvasShowsWhatTheHookDrawsWhileTheMenuIsOpen) {
  PaintProbe probe;
  Canvas()->installEventFilter(&probe);
  g_drawOn = handle_;
  QTest::keyClick(Canvas(), Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  // Opening the menu already made the hook draw, so the count restarts to cover the Down key
  // alone.
  probe.paints = 0;
  Press(Qt::Key_Down);
  EXPECT_TRUE(qt_test::Eventually([&probe] { return probe.paints > 0; }));
  // Still open, so the painting did not come from the menu closing.
  EXPECT_NE(OpenMenu(), nullptr);
  Canvas()->removeEventFilter(&probe);
}

}  // namespace
