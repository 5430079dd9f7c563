// The scripted entry takes typing and pasting as the Qt entry does: the
// cases both platforms run (entry_cases.h), here by script steps on a form
// of one entry.
#include <gtest/gtest.h>

#include "entry_cases.h"
#include "platform/events.h"
#include "platform/forms.h"
#include "platform/window.h"
#include "script.h"

namespace {

TEST(ScriptedEntryTest, EveryEntryCaseOfBothPlatforms) {
  for (const entry_cases::Case& c : entry_cases::Cases()) {
    script::Begin();
    if (!c.typed.empty()) script::Type(1, c.typed);
    if (!c.pasted.empty()) script::Paste(1, c.pasted);
    platform::WindowHandle form = platform::kNoWindow;
    script::Call([&] {
      form = platform::CreateForm(
          {"Entry", {100, 100, 500, 200}, {192, 192, 192}, {"MS Sans Serif", 8, 700}});
      platform::ControlSpec entry;
      entry.id = 1;
      entry.kind = platform::ControlKind::Entry;
      entry.rect = {10, 10, 370, 28};
      entry.text = c.first;
      entry.limit = c.limit;
      entry.name = "Entry";
      platform::AddControl(form, entry);
      platform::ShowForm(form);
      platform::WaitEvent();  // the script types and pastes while the program waits
    });
    EXPECT_EQ(platform::ReadEntry(form, 1), c.holds) << c.name;
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
}

}  // namespace
