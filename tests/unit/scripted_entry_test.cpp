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
    if (!c.typed.empty()) script::Type(entry_cases::kEntryId, c.typed);
    if (!c.pasted.empty()) script::Paste(entry_cases::kEntryId, c.pasted);
    platform::WindowHandle form = platform::kNoWindow;
    script::Call([&] {
      form = entry_cases::ShowFormOfOneEntry(c);
      platform::WaitEvent();  // the script types and pastes while the program waits
    });
    EXPECT_EQ(platform::ReadEntry(form, entry_cases::kEntryId), c.holds) << c.name;
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
  }
}

}  // namespace
