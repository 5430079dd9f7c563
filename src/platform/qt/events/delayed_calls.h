// The delayed calls of events.h on Qt, and the calls the worker of
// worker.h sends back: both wait until the program waits.
#pragma once

#include <functional>

namespace platform::qt {

// While one lives on the program's thread, the program waits: a call that
// comes due runs at once, and the calls that came due while the program
// was busy run as it begins. WaitEvent, the timed waits and the wait for
// the mouse hold one; a wait of the platform's own that runs the toolkit
// for the program (a wait for the print server) holds one too. A modal
// dialog or a popup menu of the platform counts as such a wait without it.
class ProgramWaits {
 public:
  ProgramWaits();
  ~ProgramWaits();
  ProgramWaits(const ProgramWaits&) = delete;
  ProgramWaits& operator=(const ProgramWaits&) = delete;
};

// A call for the program's thread that is due now (the worker's done
// calls): it runs at once where the program waits, else when it next waits.
// Only on the program's thread.
void RunWhenTheProgramWaits(std::function<void()> call);

}  // namespace platform::qt
