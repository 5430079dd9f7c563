// Start-up of the Qt platform, called by main() before the program runs.
#pragma once

namespace platform {

// Makes the application object, sets the font substitutions (Liberation
// Sans and Mono stand in for Arial, MS Sans Serif and Courier New) and the
// platform's own state. Call once, before anything else of the platform.
void InitQtPlatform(int& argc, char** argv);

}  // namespace platform
