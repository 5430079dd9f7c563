// Calls to the print server off the program's thread, each waited for a
// few seconds at most: a server that answers nothing (stopped, or hung)
// must not freeze the program. While the program waits, the toolkit's loop
// turns without user input, so that an ending signal is handled as in any
// other wait (it writes the recovery copy and ends the program).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace platform::qt {

// How long the program waits for one answer of the print server.
inline constexpr std::chrono::milliseconds kPrintServerPatience{5000};

// A call as its work sees it: whether the program still waits for it, and
// the step that ends it for the program.
class PrintServerCall {
 public:
  // The program stopped waiting: the work gives up at its next step.
  bool Abandoned() const { return state_ == State::Abandoned; }
  // Ends the call as done, unless the program stopped waiting first: then
  // false, and what the work did must be undone (a job cancelled). The
  // call ends so when the work returns, too.
  bool Finish();
  // The program's side: whether the work ended, and giving up unless it
  // ended first (false then).
  bool Done() const { return state_ == State::Done; }
  bool Abandon();

 private:
  enum class State { Running, Done, Abandoned };
  std::atomic<State> state_{State::Running};
};

// Runs work on a thread of its own and waits for it up to the patience.
// True when it ended in time. Otherwise the program goes on without it,
// the call abandoned; the work runs on to its end alone, so it must own
// everything it touches (capture shared state by value).
bool CallPrintServer(std::function<void(PrintServerCall& call)> work);

}  // namespace platform::qt
