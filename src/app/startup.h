// Start-up and the program's one event loop.
#pragma once

// Runs the start-up steps and then the event loop; returns only when the
// platform's script has ended (in the tests). The real program ends through
// QuitProgram.
void RunFolioset();
