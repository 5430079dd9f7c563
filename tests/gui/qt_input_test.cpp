// Keys and mouse buttons on the main window as the program's events, the
// keys that stay the menu bar's, and close requests the window refuses.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "platform/events.h"
#include "qt_fixture.h"
#include "resources/resources.h"

namespace {

using platform::Event;
using platform::EventKind;
using qt_test::MakeEvent;

// Builds on the main window fixture, which supplies the canvas, the window handle and the event
// queue. The menu is overridden because the Alt tests need real titles with marked letters to
// open.
class InputTest : public qt_test::MainWindowTest {
 protected:
  std::vector<platform::MenuItem> Menu() const override { return resources::Menu(); }

  // Sends press and release with the text given by the caller, so a case can pair a key with the
  // control character or empty text a keyboard would report. Returns what the queue then holds and
  // leaves it empty, so one case's events can't leak into the next.
  std::vector<Event> Typed(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, Canvas(), key, text, modifiers);
    return Pending();
  }

  Event Of(EventKind kind, int code) const { return MakeEvent(kind, handle_, code); }
};

// One keystroke and the events it must queue, in order, as kind and code. An empty list means the
// keystroke queues nothing.
struct KeyCase {
  const char* name;
  Qt::Key key;
  const char* text;  // as the X11 keyboard reports it
  Qt::KeyboardModifiers modifiers;
  std::vector<std::pair<EventKind, int>> events;
};

// KeyDown names the key and Char the character: r and R both give KeyDown 82, then Char 114 or 82.
// Char codes are single bytes of the Windows-1252 page, so the euro sign gives 128 and a Cyrillic
// letter gives no event.
TEST_F(InputTest, KeysBecomeKeyDownThenTheirCharacter) {
  using enum EventKind;
  // Several rows pin exceptions. Ctrl+Enter reports the text "\r" yet must give Char 10; Delete
  // reports "\x7f" yet gives no Char; Alt turns KeyDown into SysKeyDown and drops the character,
  // except that Alt+F4 becomes Close.
  const KeyCase cases[] = {
      {"R", Qt::Key_R, "R", Qt::ShiftModifier, {{KeyDown, 'R'}, {Char, 82}}},
      {"r", Qt::Key_R, "r", Qt::NoModifier, {{KeyDown, 'R'}, {Char, 114}}},
      {"7", Qt::Key_7, "7", Qt::NoModifier, {{KeyDown, '7'}, {Char, '7'}}},
      {"!", Qt::Key_Exclam, "!", Qt::ShiftModifier, {{Char, 33}}},
      {"space", Qt::Key_Space, " ", Qt::NoModifier, {{KeyDown, 32}, {Char, 32}}},
      {"Esc", Qt::Key_Escape, "\x1b", Qt::NoModifier, {{KeyDown, 27}, {Char, 27}}},
      {"Return", Qt::Key_Return, "\r", Qt::NoModifier, {{KeyDown, 13}, {Char, 13}}},
      {"Backspace", Qt::Key_Backspace, "\b", Qt::NoModifier, {{KeyDown, 8}, {Char, 8}}},
      {"Ctrl+A", Qt::Key_A, "\x01", Qt::ControlModifier, {{KeyDown, 'A'}, {Char, 1}}},
      {"Ctrl+B", Qt::Key_B, "\x02", Qt::ControlModifier, {{KeyDown, 'B'}, {Char, 2}}},
      {"Ctrl+J", Qt::Key_J, "\n", Qt::ControlModifier, {{KeyDown, 'J'}, {Char, 10}}},
      {"Ctrl+Enter", Qt::Key_Return, "\r", Qt::ControlModifier, {{KeyDown, 13}, {Char, 10}}},
      {"Ctrl+Y", Qt::Key_Y, "\x19", Qt::ControlModifier, {{KeyDown, 'Y'}, {Char, 25}}},
      {"F1", Qt::Key_F1, "", Qt::NoModifier, {{KeyDown, 112}}},
      {"Delete", Qt::Key_Delete, "\x7f", Qt::NoModifier, {{KeyDown, 46}}},
      {"Page down", Qt::Key_PageDown, "", Qt::NoModifier, {{KeyDown, 34}}},
      {"Left", Qt::Key_Left, "", Qt::NoModifier, {{KeyDown, 37}}},
      {"e acute", Qt::Key_Eacute, "\u00e9", Qt::NoModifier, {{Char, 233}}},
      {"euro", Qt::Key_unknown, "\u20ac", Qt::NoModifier, {{Char, 128}}},
      {"not in the code page", Qt::Key_unknown, "\u0416", Qt::NoModifier, {}},
      {"Alt+P", Qt::Key_P, "p", Qt::AltModifier, {{SysKeyDown, 'P'}}},
      {"Alt+F1", Qt::Key_F1, "", Qt::AltModifier, {{SysKeyDown, 112}}},
      {"Alt+F4", Qt::Key_F4, "", Qt::AltModifier, {{Close, 0}}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Event> expected;
    for (auto [kind, code] : c.events) expected.push_back(Of(kind, code));
    // Comparing whole vectors checks the order too, and fails on an extra event as well as a
    // missing one.
    EXPECT_EQ(Typed(c.key, QString::fromUtf8(c.text), c.modifiers), expected);
  }
}

// Alt+P above reaches the program as SysKeyDown because no menu title marks P. F, U and H are
// marked by the ampersand, so Qt's menu bar takes them first.
TEST_F(InputTest, AltWithAMenuLetterOpensTheMenuAndQueuesNothing) {
  const std::pair<Qt::Key, const char*> cases[] = {
      {Qt::Key_F, "&File"}, {Qt::Key_U, "<&U>tilities"}, {Qt::Key_H, "&Help"}};
  for (auto [key, title] : cases) {
    SCOPED_TRACE(title);
    EXPECT_TRUE(Typed(key, "", Qt::AltModifier).empty());
    // With no popup open the cast gets null and returns null, so the assertion below covers both
    // no popup and a popup that is not a menu.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), title);
    QTest::keyClick(menu, Qt::Key_Escape);  // to the bar
    // Closing the menu leaves the bar active. This second Escape leaves the bar too, so the next
    // case starts from the plain window.
    QTest::keyClick(window_->menuBar(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(Pending().empty());
  }
}

TEST_F(InputTest, RightButtonOverTheClientAreaOrToolbarButNotTheMenuBar) {
  platform::CreateToolbar(handle_, 999, {{false, 0, 900}}, {}, 24);
  // The search starts at the canvas, so it also shows that the toolbar is placed inside the client
  // area and not beside it.
  auto* button = Canvas()->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);

  QTest::mouseClick(Canvas(), Qt::RightButton, {}, QPoint(200, 200));
  EXPECT_EQ(Pending(), std::vector{Of(EventKind::RightButton, 0)});
  QTest::mouseClick(button, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(Pending(), std::vector{Of(EventKind::RightButton, 0)});
  QTest::mouseClick(window_->menuBar(), Qt::RightButton, {}, QPoint(300, 5));
  EXPECT_TRUE(Pending().empty());
  QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_TRUE(Pending().empty());
}

TEST_F(InputTest, ACloseRequestIsQueuedAndTheWindowStays) {
  // QWidget::close returns false when the widget ignores the close event. The request must turn up
  // in the queue instead, leaving the decision to the program.
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(Pending(), std::vector{Of(EventKind::Close, 0)});
}

TEST_F(InputTest, KeysOfADisabledWindowDoNotArrive) {
  platform::EnableWindow(handle_, false);
  EXPECT_FALSE(window_->isEnabled());
  Typed(Qt::Key_R, "r", Qt::NoModifier);
  platform::EnableWindow(handle_, true);
  EXPECT_TRUE(Pending().empty());
}

}  // namespace
