// The delayed calls of events.h on Qt: single-shot timers whose calls wait
// for the program's next WaitEvent.
#pragma once

namespace platform::qt {

// Runs the delayed calls whose time has come, in the order it came.
void RunDueDelayedCalls();

}  // namespace platform::qt
