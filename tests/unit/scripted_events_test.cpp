// The scripted event queue keeps Qt's order: commands the program posts come
// in the order posted, after what the program already took and before input
// the script has yet to give; the toolkit's work waits behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/hooks.h"
#include "script.h"

namespace {

using platform::EventKind;

// "command 5" or "char b": enough to tell the events of these tests apart.
std::string Describe(const platform::Event& event) {
  if (event.kind == EventKind::Command) {
    return "command " + std::to_string(event.code) +
           (event.source == platform::CommandSource::Menu ? "" : " toolbar");
  }
  if (event.kind == EventKind::Char) return std::string("char ") + static_cast<char>(event.code);
  return "other";
}

std::string NextEvent() { return Describe(platform::WaitEvent()); }

TEST(ScriptedEventsTest, PostedCommandsComeInOrderBeforeInputStillToCome) {
  script::Begin();
  script::Char('a');
  script::Char('b');
  std::vector<std::string> events;
  script::Call([&events] {
    events.push_back(NextEvent());
    platform::PostCommand(script::kMainWindow, 5);
    platform::PostCommand(script::kMainWindow, 6);
    for (;;) events.push_back(NextEvent());
  });
  EXPECT_EQ(events, (std::vector<std::string>{"char a", "command 5", "command 6", "char b"}));
}

// What the program met, in order: events and the menu hook's calls.
std::vector<std::string> g_met;

TEST(ScriptedEventsTest, HooksRunOnlyOncePostedCommandsAreTaken) {
  script::Begin();
  g_met.clear();
  platform::SetMenuSelectHook([](int id) { g_met.push_back("hook " + std::to_string(id)); });
  script::HighlightMenuItem(3);
  script::Do([] { platform::PostCommand(script::kMainWindow, 7); });
  script::Char('x');
  script::Call([] {
    platform::PostCommand(script::kMainWindow, 5);
    for (;;) g_met.push_back(NextEvent());
  });
  EXPECT_EQ(g_met, (std::vector<std::string>{"command 5", "hook 3", "command 7", "char x"}));
}

int g_delayedRuns = 0;
void CountDelayedRun() { ++g_delayedRuns; }

// The same steps as the Qt platform's test of delayed calls
// (qt_event_queue_test.cpp), with the same results.
TEST(ScriptedEventsTest, ADelayedCallRunsOnceAfterTheLastStartWhereverTheProgramWaits) {
  script::Begin();
  g_delayedRuns = 0;
  script::Call([] {
    for (int k = 0; k < 5; ++k) {
      platform::StartDelayedCall(7, 60, CountDelayedRun);
      platform::WaitMs(20);
    }
    EXPECT_EQ(g_delayedRuns, 0);
    platform::WaitMs(100);
    EXPECT_EQ(g_delayedRuns, 1);
    platform::PostCommand(script::kMainWindow, 5);
    std::string event = NextEvent();
    EXPECT_EQ(g_delayedRuns, 1);
    EXPECT_EQ(event, "command 5");
    platform::WaitMs(100);
    platform::PostCommand(script::kMainWindow, 6);
    NextEvent();
    EXPECT_EQ(g_delayedRuns, 1);

    platform::StartDelayedCall(7, 10, CountDelayedRun);
    platform::StopDelayedCall(7);
    platform::WaitMs(40);
    platform::PostCommand(script::kMainWindow, 8);
    NextEvent();
    EXPECT_EQ(g_delayedRuns, 1);
  });
}

// Time passing while the program waits runs each call at its own time,
// and in the order of those times.
TEST(ScriptedEventsTest, ElapsingTimeRunsTheCallsThatComeDueInTheirOrder) {
  script::Begin();
  g_met.clear();
  script::Elapse(500);
  script::Char('x');
  script::Call([] {
    platform::StartDelayedCall(1, 300, [] { g_met.push_back("call 1"); });
    platform::StartDelayedCall(2, 100, [] { g_met.push_back("call 2"); });
    platform::StartDelayedCall(3, 900, [] { g_met.push_back("call 3"); });
    for (;;) g_met.push_back(NextEvent());
  });
  EXPECT_EQ(g_met, (std::vector<std::string>{"call 2", "call 1", "char x"}));
}

}  // namespace
