// The application-wide filter that turns what happens to the program's
// windows into its events: keys, the right mouse button, close requests,
// and a window shown again.
#pragma once

namespace platform::qt {

void InstallInputFilter();

}  // namespace platform::qt
