// The last word before the process ends, on the Qt platform: each ending
// signal runs the hook on the program's thread and then ends the process
// as the signal does; so do a fatal message and the toolkit's message of
// a lost display; the program's own end runs no hook.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>

#include "platform/hooks.h"
#include "platform/system.h"

namespace {

constexpr char kHookRan[] = "the ending hook ran\n";
constexpr int kHookAtTheOrderlyEnd = 9;
constexpr int kNeverEnded = 3;

void TellHookRan() { [[maybe_unused]] ssize_t written = ::write(2, kHookRan, sizeof kHookRan - 1); }

// Lets the toolkit run as a waiting program does, for up to two seconds.
[[noreturn]] void RunToolkit() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ::_exit(kNeverEnded);
}

class ProcessEndingTest : public ::testing::Test {
 protected:
  // Each case in a process of its own, started afresh.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProcessEndingTest, EachEndingSignalRunsTheHookThenEndsAsTheSignalDoes) {
  for (int number : {SIGTERM, SIGHUP, SIGINT}) {
    EXPECT_EXIT(
        {
          platform::SetEndingHook(TellHookRan);
          ::raise(number);
          RunToolkit();
        },
        ::testing::KilledBySignal(number), kHookRan)
        << number;
  }
}

TEST_F(ProcessEndingTest, AFatalMessageAndALostDisplayRunTheHook) {
  EXPECT_EXIT(
      {
        platform::SetEndingHook(TellHookRan);
        qFatal("the display is gone");
      },
      ::testing::KilledBySignal(SIGABRT), kHookRan);
  // What Qt says on X11 and on Wayland just before it ends the process.
  for (const char* message : {"The X11 connection broke (error 1). Did the X11 server die?",
                              "The Wayland connection broke. Did the Wayland compositor die?"}) {
    EXPECT_EXIT(
        {
          platform::SetEndingHook(TellHookRan);
          qWarning("%s", message);
          ::_exit(1);
        },
        ::testing::ExitedWithCode(1), kHookRan)
        << message;
  }
}

TEST_F(ProcessEndingTest, ExitRunsTheHookButTheProgramsOwnEndDoesNot) {
  EXPECT_EXIT(
      {
        platform::SetEndingHook([] { ::_exit(kHookAtTheOrderlyEnd); });
        std::exit(0);  // as Qt ends the process on X11 after a lost display
      },
      ::testing::ExitedWithCode(kHookAtTheOrderlyEnd), "");
  EXPECT_EXIT(
      {
        platform::SetEndingHook([] { ::_exit(kHookAtTheOrderlyEnd); });
        platform::EndProcess(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
