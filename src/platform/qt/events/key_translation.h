// Key presses in the program's terms: the key codes of events.h and the
// characters a key types, in the ANSI code page.
#pragma once

#include <string>

class QKeyEvent;

namespace platform::qt {

// The key code for a Qt key; 0 for a key the program has no code for.
int KeyCodeFor(int qtKey);

// The characters the key press types as Windows-1252 bytes, Ctrl giving
// the control codes; empty when it types none (or none the code page
// holds).
std::string TypedCharacters(const QKeyEvent& event);

}  // namespace platform::qt
