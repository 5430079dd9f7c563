// The program's main window as a screen reader reads it through Qt's
// accessibility interface: the toolbar's buttons by their tooltips, and the
// status line, date and clock as three panels under the canvas, named by
// what they show, announced when that changes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/forms.h"
#include "platform/hooks.h"
#include "platform/qt/canvas/canvas.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "program_window.h"
#include "screen_reader.h"
#include "shell/colours.h"
#include "shell/mainwindow.h"
#include "shell/painting.h"
#include "shell/state.h"

namespace {

// A name change as the screen reader hears it: which panel, and the name
// it has when the event comes.
struct Heard {
  QAccessible::Role role;
  QString name;
  bool operator==(const Heard&) const = default;
};

std::vector<Heard> NamesHeard() {
  std::vector<Heard> heard;
  for (const qt_test::Heard& h : qt_test::Listener::Of({QAccessible::NameChanged})) {
    heard.push_back({h.about.role, h.about.name});
  }
  return heard;
}

class AccessiblePanelsTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = qt_test::MakeProgramMainWindow(qt_test::Toolbar::With);
    canvas_ = platform::qt::CanvasOf(g_shell.mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    // As an assistive tool does: it listens, and the toolkit starts reporting.
    listener_.emplace();
    RepaintMainWindow();
    qt_test::Listener::Forget();
  }
  void TearDown() override {
    listener_.reset();
    platform::DestroyWindow(g_shell.mainWindow);
    g_shell.mainWindow = platform::kNoWindow;
    platform::SetMenuSelectHook(nullptr);
    platform::SetTooltipHook(nullptr);
    platform::SetControlColourHook(nullptr);
  }

  // The panels as a screen reader finds them: from the window down to its
  // canvas, then the canvas's children that no widget stands behind.
  std::vector<QAccessibleInterface*> Panels() const {
    std::vector<QAccessibleInterface*> panels;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_);
    QAccessibleInterface* canvas = nullptr;
    for (int i = 0; window != nullptr && i < window->childCount(); ++i) {
      if (window->child(i)->object() == canvas_) canvas = window->child(i);
    }
    for (int i = 0; canvas != nullptr && i < canvas->childCount(); ++i) {
      if (canvas->child(i)->object() == nullptr) panels.push_back(canvas->child(i));
    }
    return panels;
  }

  QString Name(int panel) const { return Panels().at(panel)->text(QAccessible::Name); }

  QWidget* window_ = nullptr;
  platform::qt::Canvas* canvas_ = nullptr;
  std::optional<qt_test::Listener> listener_;
};

constexpr int kStatus = 0, kDate = 1, kClock = 2;

TEST_F(AccessiblePanelsTest, TheCanvasHoldsThreePanelsInTheirPlacesAndThenTheMessage) {
  DrawClock();
  std::vector<QAccessibleInterface*> panels = Panels();
  ASSERT_EQ(panels.size(), 4u) << "three panels and the status line's message";
  EXPECT_EQ(panels[3]->role(), QAccessible::Notification);
  EXPECT_EQ(panels[3]->rect(), panels[0]->rect()) << "the message stands where it shows";
  EXPECT_TRUE(panels[3]->state().invisible) << "no message shows";
  const int w = canvas_->width(), h = canvas_->height();
  struct Expected {
    QAccessible::Role role;
    QRect rect;  // in the canvas
  };
  const Expected expected[] = {{QAccessible::StatusBar, QRect(0, h - 22, w - 200, 20)},
                               {QAccessible::StaticText, QRect(w - 200, h - 22, 120, 20)},
                               {QAccessible::StaticText, QRect(w - 80, h - 22, 80, 20)}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(panels[i]->role(), expected[i].role) << i;
    EXPECT_EQ(panels[i]->rect(),
              QRect(canvas_->mapToGlobal(expected[i].rect.topLeft()), expected[i].rect.size()))
        << i;
    EXPECT_EQ(panels[i]->parent()->object(), canvas_) << i;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(canvas_)->indexOfChild(panels[i]),
              QAccessible::queryAccessibleInterface(canvas_)->childCount() - 4 + i);
  }
  EXPECT_EQ(Name(kStatus), "");
  EXPECT_EQ(Name(kDate), "Thu, Sep 3/98");
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(Name(kClock)).hasMatch())
      << Name(kClock).toStdString();
}

TEST_F(AccessiblePanelsTest, TheStatusNameFollowsShowClearAndFlash) {
  if (!QAccessible::isActive()) GTEST_SKIP() << "no way to switch accessibility on";
  ShowStatus("Clear memory && reset file to zero", colour::DarkRed);
  EXPECT_EQ(Name(kStatus), "Clear memory & reset file to zero");
  ClearStatus();
  EXPECT_EQ(Name(kStatus), "");
  QString duringFlash;
  QTimer::singleShot(20, [&] { duringFlash = Name(kStatus); });
  FlashStatus("Files in Memory: 7", colour::Blue, 2);
  EXPECT_EQ(duringFlash, "Files in Memory: 7");
  EXPECT_EQ(Name(kStatus), "") << "the flash's time ran out";
  const std::vector<Heard> expected = {
      {QAccessible::StatusBar, "Clear memory & reset file to zero"},
      {QAccessible::StatusBar, ""},
      {QAccessible::StatusBar, "Files in Memory: 7"},
      {QAccessible::StatusBar, ""}};
  EXPECT_EQ(NamesHeard(), expected);
}

// A reader speaks a notification as it is shown, wherever the focus is:
// each new message shows it once, with the message as its name, and a
// cleared line hides it.
TEST_F(AccessiblePanelsTest, EachNewMessageShowsTheNotificationOnce) {
  if (!QAccessible::isActive()) GTEST_SKIP() << "no way to switch accessibility on";
  constexpr int kMessage = 3;
  ShowStatus("Writing ...", colour::DarkRed);
  QCoreApplication::processEvents();
  ShowStatus("Writing ...", colour::DarkRed);  // drawn again the same: nothing new
  QCoreApplication::processEvents();
  EXPECT_EQ(Name(kMessage), "Writing ...");
  EXPECT_FALSE(Panels().at(kMessage)->state().invisible);
  FlashStatus("NO matches found!", colour::DarkRed, 2);
  EXPECT_TRUE(Panels().at(kMessage)->state().invisible) << "the flash's time ran out";
  std::vector<Heard> shown;
  for (const qt_test::Heard& h :
       qt_test::Listener::Of({QAccessible::ObjectShow, QAccessible::ObjectHide})) {
    shown.push_back({h.about.role, h.about.name});
  }
  const std::vector<Heard> expected = {{QAccessible::Notification, "Writing ..."},
                                       {QAccessible::Notification, "NO matches found!"},
                                       {QAccessible::Notification, ""}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(qt_test::Listener::Of({QAccessible::ObjectShow}).size(), 2u);
}

TEST_F(AccessiblePanelsTest, TheClockTickNamesDateAndTimeAndARepaintEmptiesThem) {
  if (!QAccessible::isActive()) GTEST_SKIP() << "no way to switch accessibility on";
  // Each drawing is announced with the frame after it.
  DrawClock();
  QCoreApplication::processEvents();
  DrawClock();  // the same date again: nothing new to say about it
  QCoreApplication::processEvents();
  const std::vector<Heard> heard = NamesHeard();
  const int dateChanges =
      std::count(heard.begin(), heard.end(), Heard{QAccessible::StaticText, "Thu, Sep 3/98"});
  EXPECT_EQ(dateChanges, 1);
  EXPECT_EQ(Name(kDate), "Thu, Sep 3/98");
  EXPECT_FALSE(Name(kClock).isEmpty());
  RepaintMainWindow();
  EXPECT_EQ(Name(kDate), "");
  EXPECT_EQ(Name(kClock), "");
}

TEST_F(AccessiblePanelsTest, ToolbarButtonsAreNamedByTheirTooltips) {
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(canvas_);
  QAccessibleInterface* toolbar = nullptr;
  for (int i = 0; i < canvas->childCount(); ++i) {
    if (canvas->child(i)->object() != nullptr) toolbar = canvas->child(i);
  }
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->role(), QAccessible::ToolBar);
  QStringList names;
  for (int i = 0; i < toolbar->childCount(); ++i) {
    EXPECT_EQ(toolbar->child(i)->role(), QAccessible::Button) << i;
    names << toolbar->child(i)->text(QAccessible::Name);
  }
  EXPECT_EQ(names,
            QStringList({"Read", "Write", "View", "Print", "Size", "Klear", "Input", "Modify",
                         "Find", "Sort", "Utilities", "DOS", "About", "Help", "Exit"}));
}

}  // namespace
