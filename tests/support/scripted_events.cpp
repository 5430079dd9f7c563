// The event queue on the script. The script's events are input still with
// the window system, handed over one at a time as the program waits with
// nothing queued; so the queue holds only the commands the program posted,
// and they come first, in the order posted, as on Qt, where a posted command
// goes to the end of the queue ahead of input not yet delivered. Hooks run
// as the toolkit would run them while the program waits.
#include <string>
#include "platform/events.h"

#include "script_state.h"

namespace platform {

using script::Quote;
using script::Record;
using script::S;

namespace {

// Runs the hooks of the steps at the head of the script, as the toolkit
// would while it tracks a menu or shows a tooltip.
void RunHookSteps() {
  script::State& s = S();
  while (!s.steps.empty()) {
    script::Step& step = s.steps.front();
    if (step.kind == script::StepKind::HighlightMenu) {
      int id = step.number;
      s.steps.pop_front();
      Record("highlight " + std::to_string(id));
      if (s.menuHook != nullptr) s.menuHook(id);
      script::ShowFrame();  // the toolkit paints while it tracks the menu
    } else if (step.kind == script::StepKind::HoverTool) {
      int id = step.number;
      s.steps.pop_front();
      std::string text = s.tooltipHook != nullptr ? s.tooltipHook(id) : std::string();
      Record("tooltip " + std::to_string(id) + " " + Quote(text));
    } else if (step.kind == script::StepKind::TypeText ||
               step.kind == script::StepKind::RetypeText ||
               step.kind == script::StepKind::PasteText) {
      script::Step typing = std::move(step);
      s.steps.pop_front();
      script::TypeIntoEntry(typing);
    } else if (!script::RunToolkitStep(script::TestActions::Run)) {
      return;
    }
  }
}

}  // namespace

Event WaitEvent() {
  script::ShowFrame();
  script::RunDueCalls();
  script::State& s = S();
  // The toolkit runs only while nothing is queued.
  if (s.posted.empty()) RunHookSteps();
  if (!s.posted.empty()) {
    Event event = s.posted.front();
    s.posted.pop_front();
    return event;
  }
  if (s.steps.empty()) throw script::ScriptEnded{};
  if (s.steps.front().kind != script::StepKind::Event) {
    script::TakeAnswer(script::StepKind::Event, "waits for an event");
  }
  Event event = s.steps.front().event;
  s.steps.pop_front();
  script::ResolveFormWindow(&event);
  return event;
}

void WaitMs(int ms) {
  script::ShowFrame();
  script::EndIfScripted();
  Record("wait " + std::to_string(ms) + "ms");
  script::RunDueCalls();
  script::RunCallsUntil(S().elapsedMs + ms);
}

void WaitNoMouseButton() {
  script::ShowFrame();
  script::RunDueCalls();
  Record("wait no mouse button");
}

void PostCommand(WindowHandle window, int id) {
  Event event;
  event.kind = EventKind::Command;
  event.window = window;
  event.code = id;
  S().posted.push_back(event);
}

}  // namespace platform
