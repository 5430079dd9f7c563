// Timers of the program's windows (StartTimer, StopTimer in window.h).
#pragma once

#include "platform/types.h"

namespace platform::qt {

void StopTimersOf(WindowHandle window);

}  // namespace platform::qt
