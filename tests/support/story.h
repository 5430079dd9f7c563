// A command's story: the transcript told in short, for tests that follow
// what a command did rather than every drawing. A test names the parts it
// follows; each part is shortened the same way for every test.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace script {

namespace story {
inline constexpr unsigned kSounds = 1u << 0;        // "sound WAVE_1" as "WAVE_1"
inline constexpr unsigned kWaits = 1u << 1;         // "wait 330ms", as it stands
inline constexpr unsigned kMessageBoxes = 1u << 2;  // "msgbox ...", as it stands
inline constexpr unsigned kPresses = 1u << 3;       // "press window101 1", as it stands
inline constexpr unsigned kCloses = 1u << 4;        // a window destroyed, as "close"
// An item form drawn, as "show Index #2\"" (the form's title from "Index #").
inline constexpr unsigned kForms = 1u << 5;
// The status line's texts, as "status #800000 \"text\"", all but the
// running "Checking ..." count of a search.
inline constexpr unsigned kStatus = 1u << 6;
// The status panel emptied, as "status cleared".
inline constexpr unsigned kStatusCleared = 1u << 7;
inline constexpr unsigned kClock = 1u << 8;  // the clock's text drawn, as "clock"
// A one-line prompt, as
// "ask \"Enter ...\" answer=\"offered\" max=64 width=840 top=84 -> \"answer\"".
inline constexpr unsigned kPrompts = 1u << 9;
// A choice list, as "\"TITLE|entries\" -> 2" (its place left out).
inline constexpr unsigned kChoices = 1u << 10;
// The program's own focus (not the focus that typing into an entry
// brings), as "focus 3".
inline constexpr unsigned kFocus = 1u << 11;
// The utility library's disk dialogs (free, copy, kill, rename, make,
// dir), as they stand.
inline constexpr unsigned kDiskDialogs = 1u << 12;
// A change of what the test watches (script::Watch), as "changed NAME".
inline constexpr unsigned kChanges = 1u << 13;
// The main window's whole client area filled, as "repaint": the program
// redrew it, and the screen shows it at the next frame.
inline constexpr unsigned kRepaints = 1u << 14;
}  // namespace story

// The story of the transcript from line `from` on (0 is the first), told
// in the parts named (story:: flags, or-ed).
std::vector<std::string> Story(std::size_t from, unsigned parts);

}  // namespace script
