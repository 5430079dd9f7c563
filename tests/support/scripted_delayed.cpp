// Delayed calls and the end of the process on the script. A delayed call
// is due by the script's clock, which moves with the Elapse steps and the
// program's timed waits; it runs wherever the program waits (for an event,
// a time, or a dialog's answer), as a single-shot timer's call does on Qt. A signal or the loss of
// the display runs the ending hook wherever the toolkit runs, then ends the process.
#include <algorithm>
#include <string>

#include "platform/events.h"
#include "script_state.h"

namespace platform {

using script::S;

void StartDelayedCall(int id, int delayMs, DelayedCall call) {
  StopDelayedCall(id);
  S().pendingCalls.push_back({id, S().elapsedMs + delayMs, call});
}

void StopDelayedCall(int id) {
  std::erase_if(S().pendingCalls, [id](const script::PendingCall& c) { return c.id == id; });
}

}  // namespace platform

namespace script {

void RunDueCalls() {
  for (;;) {
    if (KeepUpWithWorker()) continue;
    State& s = S();
    auto first = std::min_element(
        s.pendingCalls.begin(), s.pendingCalls.end(),
        [](const PendingCall& a, const PendingCall& b) { return a.dueMs < b.dueMs; });
    if (first == s.pendingCalls.end() || first->dueMs > s.elapsedMs) return;
    platform::DelayedCall call = first->call;
    s.pendingCalls.erase(first);
    call();
  }
}

void RunCallsUntil(long long until) {
  for (;;) {
    State& s = S();
    long long next = until + 1;
    for (const PendingCall& c : s.pendingCalls) next = std::min(next, c.dueMs);
    if (next > until) break;
    s.elapsedMs = std::max(s.elapsedMs, next);
    RunDueCalls();
  }
  S().elapsedMs = std::max(S().elapsedMs, until);
}

bool RunToolkitStep(TestActions actions) {
  State& s = S();
  if (s.steps.empty()) return false;
  Step& step = s.steps.front();
  if (step.kind == StepKind::Elapse) {
    long long until = s.elapsedMs + step.number;
    s.steps.pop_front();
    RunCallsUntil(until);
  } else if (step.kind == StepKind::Signal || step.kind == StepKind::LoseDisplay) {
    EndIfScripted();
  } else if (step.kind == StepKind::Do && actions == TestActions::Run) {
    std::function<void()> action = std::move(step.action);
    s.steps.pop_front();
    action();
  } else {
    return false;
  }
  return true;
}

void RunWhileADialogIsOpen(TestActions actions) {
  RunDueCalls();
  while (RunToolkitStep(actions)) {
  }
}

void EndIfScripted() {
  State& s = S();
  if (s.steps.empty()) return;
  Step step = s.steps.front();
  if (step.kind == StepKind::Signal) {
    s.steps.pop_front();
    Record("signal " + std::to_string(step.number));
    if (s.endingHook != nullptr) s.endingHook();
    throw ProcessEnded{kSignalStatusBase + step.number};
  }
  if (step.kind == StepKind::LoseDisplay) {
    s.steps.pop_front();
    Record("display lost");
    if (s.endingHook != nullptr) s.endingHook();
    throw ProcessEnded{kLostDisplayStatus};
  }
}

}  // namespace script
