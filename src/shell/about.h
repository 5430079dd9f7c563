// The About box, shown at every start and by the About command.
#pragma once

void ShowAbout();
