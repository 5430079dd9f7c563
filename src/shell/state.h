// The program-wide state: made by start-up, kept for the life of the
// program. The index store is the one store of the program.
#pragma once

#include <string>

#include "platform/types.h"
#include "store/store.h"

inline constexpr char kApplicationName[] = "FolioApp";
inline constexpr char kApplicationText[] = "Folioset for Windows v1.11";
inline constexpr char kLineBreak[] = "\r\n";
inline constexpr char kDefaultIndexName[] = "Folio.idx";

inline constexpr int kMainWindowWidth = 552;
inline constexpr int kMaxMainWindowHeight = 480;
inline constexpr int kListWindowWidth = 640;
inline constexpr int kToolbarBandHeight = 36;  // 24-pixel images plus 12
inline constexpr int kToolbarControlId = 999;
inline constexpr int kClockTimerId = 1;
inline constexpr int kClockPeriodMs = 500;
inline constexpr int kTickMs = 55;

struct ShellState {
  std::string commandWord = "Read";
  platform::WindowHandle mainWindow = platform::kNoWindow;
  int mainWindowHeight = 0;      // H: the main window's outer height
  platform::Point clientOrigin;  // refreshed at every turn of the loop
  platform::Size clientSize;
  std::string startupFolder;  // made current again when the program ends
  std::string dateText;       // made once at start-up
  int freeSpaceDrive = 'A';   // the drive Free Space offers, as a letter's code
  platform::WindowHandle viewForm = platform::kNoWindow;  // the item forms while open
  platform::WindowHandle editForm = platform::kNoWindow;
};

// Menu ids, toolbar ids and typed character codes share one number space.
using CommandId = int;

extern ShellState g_shell;
extern IndexStore g_store;

// W and T: the width and the top on the screen of every dialog and form
// placed under the toolbar.
inline int DialogWidth() { return kMainWindowWidth; }
int DialogTop();

// "FolioApp - " and the command word.
std::string CommandCaption();
