// The scripted event queue keeps Qt's order: commands the program posts come
// in the order posted, after what the program already took and before input
// the script has yet to give; the toolkit's work waits behind them. The
// cases Qt's queue runs too are in event_cases.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_cases.h"
#include "platform/events.h"
#include "platform/hooks.h"
#include "script.h"

namespace {

using event_cases::Describe;

std::string NextEvent() { return Describe(platform::WaitEvent()); }

// The cases of the queue's order and of delayed calls that the Qt
// platform's test runs too (event_cases.h). The user's typing is input
// still with the window system: steps at the end of the script, handed
// over as the program waits with nothing queued; time passes as the
// program waits (an Elapse step).
TEST(ScriptedEventsTest, TheQueueKeepsTheOrderOfEveryCaseOfBothPlatforms) {
  for (const event_cases::Case& c : event_cases::Cases()) {
    script::Begin();
    const event_cases::Platform scripted{script::kMainWindow,
                                         [](char key, int afterMs) {
                                           if (afterMs > 0) script::Elapse(afterMs);
                                           script::Char(key);
                                         },
                                         [] { return platform::WaitEvent(); }};
    script::Call([&] { event_cases::Run(c, scripted); });
    EXPECT_EQ(event_cases::Met(), c.met) << c.name;
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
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

}  // namespace
