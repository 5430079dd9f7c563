// The progress meter of reading and writing: the utility library's meter
// across the main window's width, in the program's colours.
#pragma once

#include <string_view>

// Reading shows its meter at this screen top; writing under the toolbar.
inline constexpr int kReadMeterTop = 84;

void ShowMeter(int top, int percent, std::string_view caption);
