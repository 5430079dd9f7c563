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

}  // namespace
