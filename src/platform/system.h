// What the program asks of the operating system beyond windows and files:
// free memory, the working folder and the environment (environment.h), the
// clock, the pointing device, starting other programs, ending.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"  // the working folder and the environment

namespace platform {

// Memory the system could give the program now, in bytes.
std::uint64_t FreeMemoryBytes();

bool MouseInstalled();

// The folder of the program's own executable file, a full path with its
// links resolved, ending in "/"; empty when the system cannot tell.
std::string ExecutableFolder();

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

// Starts a program that lives on by itself: arguments[0] is looked up in
// PATH unless it holds a "/", and gets the arguments as they stand (no
// shell reads them); it runs in folder, in a session of its own, with none
// of the program's open files but the standard three. Nobody waits for
// it and it leaves no zombie. True when it started; false when it could
// not be started (not found, not executable, no processes left).
bool StartDetached(const std::vector<std::string>& arguments, std::string_view folder);

// Ends the process with the exit code. Does not return.
[[noreturn]] void EndProcess(int code);

}  // namespace platform
