// The event queue: commands posted in order, timer ticks and repaint
// requests that coalesce, and the waits that hold user input back.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <thread>

#if FOLIOSET_QT_WINDOW_SYSTEM_INPUT
#include <qpa/qwindowsysteminterface.h>
#endif

#include "qt_fixture.h"

namespace {

using platform::EventKind;
using qt_test::MakeEvent;

class EventQueueTest : public qt_test::MainWindowTest {};

TEST_F(EventQueueTest, PostedCommandsComeInOrderAsMenuCommands) {
  platform::PostCommand(handle_, 5);
  platform::PostCommand(handle_, 6);
  auto events = Pending();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], MakeEvent(EventKind::Command, handle_, 5));
  EXPECT_EQ(events[1], MakeEvent(EventKind::Command, handle_, 6));
  EXPECT_EQ(events[0].source, platform::CommandSource::Menu);
}

TEST_F(EventQueueTest, TimerTicksCoalescePerTimer) {
  platform::StartTimer(handle_, 1, 1);
  platform::StartTimer(handle_, 2, 1);
  platform::WaitMs(60);  // many ticks of each
  platform::StopTimer(handle_, 1);
  platform::StopTimer(handle_, 2);
  auto events = Pending();
  EXPECT_EQ(std::count(events.begin(), events.end(), MakeEvent(EventKind::Timer, handle_, 1)), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), MakeEvent(EventKind::Timer, handle_, 2)), 1);
}

TEST_F(EventQueueTest, AStoppedTimerTicksNoMore) {
  platform::StartTimer(handle_, 1, 5);
  platform::WaitMs(30);
  platform::StopTimer(handle_, 1);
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

// The scripted platform's twin of this test is in scripted_events_test.cpp.
TEST_F(EventQueueTest, ADelayedCallRunsOnceAfterTheLastStartWhereverTheProgramWaits) {
  g_delayedRuns = 0;
  for (int k = 0; k < 5; ++k) {
    platform::StartDelayedCall(7, 60, CountDelayedRun);
    platform::WaitMs(20);
  }
  EXPECT_EQ(g_delayedRuns, 0) << "100 ms after the first start, 20 after the last";
  platform::WaitMs(100);
  EXPECT_EQ(g_delayedRuns, 1) << "a timed wait runs it when it comes due";
  platform::PostCommand(handle_, 5);
  platform::Event event = platform::WaitEvent();
  EXPECT_EQ(g_delayedRuns, 1);
  EXPECT_EQ(event, MakeEvent(EventKind::Command, handle_, 5));
  platform::WaitMs(100);
  platform::PostCommand(handle_, 6);
  platform::WaitEvent();
  EXPECT_EQ(g_delayedRuns, 1);

  // Due while the program is busy and the toolkit runs only for a step of
  // its work (a meter drawn): the call waits for the program's next wait.
  platform::StartDelayedCall(7, 10, CountDelayedRun);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  QCoreApplication::processEvents();
  EXPECT_EQ(g_delayedRuns, 1) << "the toolkit ran, but the program did not wait";
  platform::StopDelayedCall(7);
  platform::WaitMs(40);
  EXPECT_EQ(g_delayedRuns, 1) << "stopped after its time, before it ran";
  platform::StartDelayedCall(7, 10, CountDelayedRun);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  QCoreApplication::processEvents();
  platform::PostCommand(handle_, 8);
  platform::WaitEvent();
  EXPECT_EQ(g_delayedRuns, 2) << "the next wait runs it as it begins";
}

TEST_F(EventQueueTest, TimersTickDuringWaitMs) {
  platform::StartTimer(handle_, 1, 10);
  platform::WaitMs(50);
  platform::StopTimer(handle_, 1);
  EXPECT_EQ(Pending(), std::vector{MakeEvent(EventKind::Timer, handle_, 1)});
}

#if FOLIOSET_QT_WINDOW_SYSTEM_INPUT

// Counts the key presses any widget got.
class KeyProbe : public QObject {
 public:
  int presses = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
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
  QTimer::singleShot(delayMs, [window, key, text] { Type(window, key, text); });
}

// The order the scripted queue keeps too.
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
  EXPECT_GE(clock.elapsed(), 50);
  EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
  EXPECT_EQ(Pending(), std::vector{MakeEvent(EventKind::RightButton, handle_)});
}

#else

TEST_F(EventQueueTest, PostedCommandsGoAfterDeliveredInputAndBeforeInputStillToCome) {
  GTEST_SKIP() << "needs the window system input queue (qt6-base-private-dev)";
}

TEST_F(EventQueueTest, InputDuringWaitMsComesAfterwardsInOrder) {
  GTEST_SKIP() << "needs the window system input queue (qt6-base-private-dev)";
}

TEST_F(EventQueueTest, WaitNoMouseButtonReturnsOnceTheButtonIsReleased) {
  GTEST_SKIP() << "needs the window system input queue (qt6-base-private-dev)";
}

#endif

}  // namespace
