// What the program asks of the operating system beyond windows and files:
// free memory, the working folder, the clock, the pointing device, ending.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Memory the system could give the program now, in bytes.
std::uint64_t FreeMemoryBytes();

bool MouseInstalled();

// The process's working folder, a full path ending in "/".
std::string WorkingFolder();
// Makes folder the working folder; false when the system refuses.
bool SetWorkingFolder(std::string_view folder);

struct LocalTime {
  int year = 0;     // e.g. 2026
  int month = 0;    // 1 to 12
  int day = 0;      // 1 to 31
  int weekday = 0;  // 0 Sunday to 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
};
LocalTime Now();

// Ends the process with the exit code. Does not return.
[[noreturn]] void EndProcess(int code);

}  // namespace platform
