// Making the main window and its toolbar, and the pieces of its look that
// start-up and the tests need.
#pragma once

#include <string>

#include "platform/system.h"
#include "platform/window.h"

// The title "Folioset for Windows v1.11 [FolioApp]".
std::string MainWindowTitle();

// H: the smaller of 480 and 94 % of the screen height, rounded down.
int MainWindowHeight(platform::Size screen);

// The status bar's date: "Thu, Sep 3/98".
std::string MakeDateText(const platform::LocalTime& date);
// The clock's time of day, as the status bar and printed pages show it:
// "09:05:07".
std::string ClockText(const platform::LocalTime& time);

// The program's icon, which the About box shows too.
inline constexpr char kProgramIcon[] = "ICON_1";

// Gives every window the program's icon; at start-up, before the first.
void SetUpProgramIcon();

// Makes the main window with its title, hooks, bitmaps, menu bar and
// clock timer; then the toolbar.
void CreateMainWindow();
void CreateMainToolbar();

// Reads the client area's screen origin and size afresh.
void RefreshClientArea();
