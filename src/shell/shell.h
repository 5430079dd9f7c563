// The application shell: start-up, the event loop, the main window's
// painting and status line, the sounds, the About box and quitting. These
// are the procedures the rest of the program calls.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

// Runs the start-up steps and then the event loop; returns only when the
// platform's script has ended (in the tests). The real program ends through
// QuitProgram.
void RunFolioset();

// Colours the program uses by name.
namespace colour {
inline constexpr platform::Rgb Black{0, 0, 0};
inline constexpr platform::Rgb White{255, 255, 255};
inline constexpr platform::Rgb LightGrey{192, 192, 192};
inline constexpr platform::Rgb Grey{130, 130, 130};
inline constexpr platform::Rgb Blue{0, 0, 255};
inline constexpr platform::Rgb DarkRed{128, 0, 0};
inline constexpr platform::Rgb Red{255, 0, 0};
}  // namespace colour

// The three sounds.
enum class Wave { GoAhead, Refusal, Tick };  // WAVE_1, WAVE_2, WAVE_3
void PlayWave(Wave wave);

// The main window's status line and painting.
void ShowStatus(std::string_view text, platform::Rgb colour);
void FlashStatus(std::string_view text, platform::Rgb colour, int ticks);
void ClearStatus();
void RepaintMainWindow();
void DrawClock();

void ShowAbout();

// Ends the program after the question that is due; returns when the user
// declines.
void QuitProgram(bool asking);
