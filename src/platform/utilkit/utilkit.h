// The utility library: ready-made dialogs the program calls by name. Each is
// modal, works from the keyboard alone and is cancelled with Esc. Positions
// are screen pixels; texts are UTF-8. The procedures keep the library's
// own names, in a namespace of their own: DIR is also POSIX's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace utilkit {

// A file choice opened in folder (a full path ending in "/"), offering the
// files with the default extension first. On return name holds the chosen
// file's name alone, empty when none was chosen, and folder the folder it
// lies in, ending in "/". The caller joins the two.
// The dialog stands at (0, top), width wide (more if its contents need it).
// The entry also takes a folder to open or a path to a file. With flag 1
// the file must exist (choosing a file to open); with any other flag a new
// name is a choice too. "Show all files" also lists hidden entries.
void FILESELECT(std::string& folder, std::string& name, std::string_view title,
                std::string_view defaultExtension, std::int32_t width, std::int32_t top,
                std::int16_t flag);

// A one-line entry under a title and two lines of text. answer comes in as
// the entry's first text and goes out as the text left in it; empty when the
// user entered nothing or cancelled. The entry takes at most maxChars
// characters (any number when maxChars is 0 or less), and none that
// Windows-1252 cannot hold. The result carries no meaning for the program:
// 1 after OK, 0 after Cancel, Esc or closing. The dialog stands at
// (0, top), width wide, or as wide as its texts and buttons need.
std::int16_t INPUT_STRING(std::string_view title, std::string_view line1, std::string_view line2,
                          std::string& answer, std::int16_t maxChars, std::int32_t width,
                          std::int32_t top);

// Non-zero when text is a whole number from low to high: blanks around it,
// one sign and decimal digits, nothing else. Otherwise it tells the user so
// in a box of its own ("Check value") and returns 0 once the box is closed.
std::int16_t CHK_VALU(std::int32_t low, std::int32_t high, std::string_view text);

// Shows or updates the progress meter at the given place. A run calls it
// with 0, then as the work goes on, and with 100 last; the caller redraws
// its window after the 100. It repaints only when the percentage shown
// changes, at most once per screen frame; 100 is always shown, and the
// meter then closes. colour1 draws the frames and texts, colour2 the
// background, colour3 the bar. The meter never takes the focus.
void METER(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
           platform::Rgb colour1, platform::Rgb colour2, platform::Rgb colour3,
           std::int16_t percent, std::string_view caption);

// The disk jobs. Each dialog stands at (0, top), width wide (more if its
// contents need it), opens in folder (a full path ending in "/"), and
// tells in its own note what failed and the system's reason. Paths typed
// are taken as they are, from the root when they start with "/" and inside
// the folder shown otherwise; nothing is expanded. Only OK (or Enter) does
// anything, and a delete or a replacement is asked first.

// Lists the drives (platform/drives.h) with the drive letter offered
// first. The text comes in as the dialog's title; when a drive is chosen
// it goes out as that drive's free bytes in decimal digits (at most 15:
// more reads as 999999999999999), and the result is its letter's code.
// -1, with the text as it came, when none is chosen.
std::int16_t FREE(std::string& text, std::int32_t width, std::int32_t top, std::int32_t letter,
                  std::int16_t flag);

// Copies or moves the chosen files to a folder, or one file to a new name;
// a move across file systems copies, syncs and then removes the original.
void COPY(std::string_view folder, std::int32_t width, std::int32_t top);
// Deletes the chosen files, once the user has said yes.
void KILL(std::string_view folder, std::int32_t width, std::int32_t top);
// Gives one file a new name, or moves it within its file system.
void RENAME(std::string_view folder, std::int32_t width, std::int32_t top);
// Makes one new folder.
void MAKE(std::string_view folder, std::int32_t width, std::int32_t top);
// A folder to change to. folder comes in as the folder to start in and
// goes out as the folder chosen, a full path ending in "/"; as it came
// when the dialog is cancelled.
void DIR(std::string& folder, std::int32_t width, std::int32_t top, std::int16_t flag);

}  // namespace utilkit
