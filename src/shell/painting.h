// The main window's painted client area: the toolbar band, the status
// line with its three panels, and the date and clock.
#pragma once

#include <string_view>

#include "platform/types.h"

// How long a timed status message stays, in 55 ms ticks.
inline constexpr int kMessageTicks = 35;

void ShowStatus(std::string_view text, platform::Rgb colour);
// Shows the text for ticks of 55 ms, then clears the message panel.
void FlashStatus(std::string_view text, platform::Rgb colour, int ticks);
void ClearStatus();
void RepaintMainWindow();
void DrawClock();
