// The DOS prompt command: the user's command interpreter in a terminal
// window of its own, beside the program.
#pragma once

// Starts it in the working folder and returns at once; when no terminal
// can be started, nothing happens.
void OpenDosPrompt();
