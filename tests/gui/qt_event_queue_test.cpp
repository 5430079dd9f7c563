// The event queue: commands posted in order, timer ticks and repaint
// requests that coalesce, and the waits that hold user input back. The
// cases the scripted queue runs too are in event_cases.h.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cctype>
#include <chrono>
#include <thread>

#if FOLIOSET_QT_WINDOW_SYSTEM_INPUT
#include <qpa/qwindowsysteminterface.h>
#endif

#include "event_cases.h"
#include "qt_fixture.h"

namespace {

using platform::EventKind;
using qt_test::MakeEvent;

// Checks in what order events come out of the Qt platform's queue and which of them merge. Each
// test posts commands, starts timers, shows the window or feeds keys and mouse buttons to the
// window system. Most then drain the queue with the fixture's Pending(), which runs the toolkit,
// posts a sentinel command and collects what stands ahead of it. The fixture has already drained
// what showing the window brought. Tests that feed input need Qt's private window system
// interface; where the build lacks it, tests of the same names are skipped.
class EventQueueTest : public qt_test::MainWindowTest {};

TEST_F(EventQueueTest, TimerTicksCoalescePerTimer) {
  platform::StartTimer(handle_, 1, 1);
  platform::StartTimer(handle_, 2, 1);
  platform::WaitMs(60);  // many ticks of each
  // Both timers stop before the queue is read: Pending() runs the toolkit, and a live timer could
  // add another tick once its first had been taken out.
  platform::StopTimer(handle_, 1);
  platform::StopTimer(handle_, 2);
  auto events = Pending();
  // The timer's id travels in the event's code, so ticks of timers 1 and 2 are different events.
  // Counting each leaves their order open.
  EXPECT_EQ(std::count(events.begin(), events.end(), MakeEvent(EventKind::Timer, handle_, 1)), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), MakeEvent(EventKind::Timer, handle_, 2)), 1);
}

TEST_F(EventQueueTest, AStoppedTimerTicksNoMore) {
  platform::StartTimer(handle_, 1, 5);
  platform::WaitMs(30);
  platform::StopTimer(handle_, 1);
  // Takes out the tick queued before the stop, so that whatever the second wait leaves in the
  // queue must be new.
  Pending();
  platform::WaitMs(30);
  EXPECT_TRUE(Pending().empty());
}

TEST_F(EventQueueTest, ShowingTheWindowAgainAsksForOneRepaint) {
  const std::vector paint{MakeEvent(EventKind::Paint, handle_)};
  // A window system shows a window in its own time.
  auto shownAgain = [this] {
    window_->hide();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    QTest::qWait(100);
  };
  // Two showings with no read between them must leave one paint request. The third comes after
  // that request was taken out and must queue a new one.
  shownAgain();
  shownAgain();
  EXPECT_EQ(Pending(), paint);
  shownAgain();
  EXPECT_EQ(Pending(), paint);
}

TEST_F(EventQueueTest, WaitMsLastsItsTimeByTheClock) {
  QElapsedTimer clock;
  clock.start();
  platform::WaitMs(100);
  EXPECT_GE(clock.elapsed(), 100);
  EXPECT_LT(clock.elapsed(), 1000);
}

int g_delayedRuns = 0;
void CountDelayedRun() { ++g_delayedRuns; }

// Qt's own: the toolkit also runs for a step of the program's work (a
// meter drawn) while the program does not wait; a delayed call due then
// waits for the program's next wait, where the items are whole again.
TEST_F(EventQueueTest, ADelayedCallDueWhileTheToolkitRunsForTheProgramsWorkWaitsForItsWait) {
  g_delayedRuns = 0;
  platform::StartDelayedCall(7, 10, CountDelayedRun);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  QCoreApplication::processEvents();
  EXPECT_EQ(g_delayedRuns, 0) << "the toolkit ran, but the program did not wait";
  platform::PostCommand(handle_, 8);
  platform::WaitEvent();
  EXPECT_EQ(g_delayedRuns, 1) << "the next wait runs it as it begins";
}

TEST_F(EventQueueTest, TimersTickDuringWaitMs) {
  platform::StartTimer(handle_, 1, 10);
  platform::WaitMs(50);
  platform::StopTimer(handle_, 1);
  // A 10 ms timer can tick several times in 50 ms, yet the whole queue must be one tick.
  EXPECT_EQ(Pending(), std::vector{MakeEvent(EventKind::Timer, handle_, 1)});
}

#if FOLIOSET_QT_WINDOW_SYSTEM_INPUT

// Counts the key presses any widget got.
class KeyProbe : public QObject {
 public:
  int presses = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // The application-wide filter sees a press when it goes to the window object and again when it
    // goes to a widget. The type test keeps the first from being counted.
    if (event->type() == QEvent::KeyPress && object->isWidgetType()) ++presses;
    return false;
  }
};

// A key typed at the window system, which hands it over when the toolkit
// next runs.
void Type(QWindow* window, Qt::Key key, const QString& text) {
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, QEvent::KeyPress, key, Qt::NoModifier, text);
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

void TypeLater(QWindow* window, int delayMs, Qt::Key key, const QString& text) {
  // The shot fires only while an event loop runs, so the key is typed in the middle of a later
  // wait. The lambda copies its values because the caller's arguments are gone by then.
  QTimer::singleShot(delayMs, [window, key, text] { Type(window, key, text); });
}

// Typing a letter of the cases at the window system.
void TypeLetter(QWindow* window, char letter, int afterMs) {
  const auto key = static_cast<Qt::Key>(Qt::Key_A + (std::toupper(letter) - 'A'));
  const QString text = QString(QLatin1Char(letter));
  if (afterMs == 0) {
    Type(window, key, text);
  } else {
    TypeLater(window, afterMs, key, text);
  }
}

// Input delivered before a command is posted goes ahead of it, which the
// scripted queue cannot show: its input is all still with the window
// system until the program takes it.
TEST_F(EventQueueTest, PostedCommandsGoAfterDeliveredInputAndBeforeInputStillToCome) {
  QWindow* window = window_->windowHandle();
  Type(window, Qt::Key_A, "a");
  QCoreApplication::processEvents();  // delivered: in the queue
  platform::PostCommand(handle_, 5);
  platform::PostCommand(handle_, 6);
  Type(window, Qt::Key_B, "b");  // still with the window system
  std::vector<platform::Event> events;
  for (int i = 0; i < 6; ++i) events.push_back(platform::WaitEvent());
  EXPECT_EQ(
      events,
      (std::vector{
          MakeEvent(EventKind::KeyDown, handle_, 'A'), MakeEvent(EventKind::Char, handle_, 'a'),
          MakeEvent(EventKind::Command, handle_, 5), MakeEvent(EventKind::Command, handle_, 6),
          MakeEvent(EventKind::KeyDown, handle_, 'B'), MakeEvent(EventKind::Char, handle_, 'b')}));
}

TEST_F(EventQueueTest, InputDuringWaitMsComesAfterwardsInOrder) {
  KeyProbe probe;
  qApp->installEventFilter(&probe);
  TypeLater(window_->windowHandle(), 10, Qt::Key_R, "R");
  TypeLater(window_->windowHandle(), 20, Qt::Key_S, "s");
  platform::WaitMs(80);
  EXPECT_EQ(probe.presses, 0);
  // Pending() runs the toolkit, which now delivers the held keys. The filter stays installed until
  // then, so the count goes from 0 to 2.
  auto events = Pending();
  qApp->removeEventFilter(&probe);
  EXPECT_EQ(probe.presses, 2);
  EXPECT_EQ(events, (std::vector{MakeEvent(EventKind::KeyDown, handle_, 'R'),
                                 MakeEvent(EventKind::Char, handle_, 'R'),
                                 MakeEvent(EventKind::KeyDown, handle_, 'S'),
                                 MakeEvent(EventKind::Char, handle_, 's')}));
}

TEST_F(EventQueueTest, WaitNoMouseButtonReturnsOnceTheButtonIsReleased) {
  QWindow* window = window_->windowHandle();
  const QPointF at(100, 200);
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, at, window->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
      QEvent::MouseButtonPress);
  // The press must be delivered first, or Qt would not yet report the button as down and there
  // would be nothing to wait for.
  QCoreApplication::processEvents();
  ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::RightButton);
  QTimer::singleShot(60, [window, at] {
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, at, window->mapToGlobal(at), Qt::NoButton, Qt::RightButton,
        QEvent::MouseButtonRelease);
  });
  QElapsedTimer clock;
  clock.start();
  platform::WaitNoMouseButton();
  // The clock starts after the 60 ms timer was set, so the bound lies a little lower.
  EXPECT_GE(clock.elapsed(), 50);
  EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
  EXPECT_EQ(Pending(), std::vector{MakeEvent(EventKind::RightButton, handle_)});
}

#else

TEST_F(EventQueueTest, InputDuringWaitMsComesAfterwardsInOrder) {
  GTEST_SKIP() << "needs the window system input queue (qt6-base-private-dev)";
}

TEST_F(EventQueueTest, WaitNoMouseButtonReturnsOnceTheButtonIsReleased) {
  GTEST_SKIP() << "needs the window system input queue (qt6-base-private-dev)";
}

#endif

// The cases of the queue's order and of delayed calls that the scripted
// platform's test runs too (event_cases.h); those in which the user types
// need the window system's input queue.
TEST_F(EventQueueTest, TheQueueKeepsTheOrderOfEveryCaseOfBothPlatforms) {
  QWindow* window = window_->windowHandle();
  const event_cases::Platform qt{
      handle_,
      [window](char key, int afterMs) {
#if FOLIOSET_QT_WINDOW_SYSTEM_INPUT
        TypeLetter(window, key, afterMs);
#else
        (void)window, (void)key, (void)afterMs;
#endif
      },
      [] {
        // The key-down before a character and the window's repaints are
        // no events of the cases.
        for (;;) {
          platform::Event event = platform::WaitEvent();
          if (event.kind != EventKind::KeyDown && event.kind != EventKind::Paint) return event;
        }
      }};
  for (const event_cases::Case& c : event_cases::Cases()) {
#if !FOLIOSET_QT_WINDOW_SYSTEM_INPUT
    if (c.Types()) continue;  // needs the window system input queue (qt6-base-private-dev)
#endif
    event_cases::Run(c, qt);
    EXPECT_EQ(event_cases::Met(), c.met) << c.name;
    EXPECT_TRUE(Pending().empty()) << c.name;
  }
}

}  // namespace
