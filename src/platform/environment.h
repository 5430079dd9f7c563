// What a process finds about itself where it starts: its working folder
// (which the program may change) and its environment. The program and folioset-cli both ask it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The process's working folder, a full path ending in "/".
std::string WorkingFolder();
// Makes folder the working folder; false when the system refuses.
bool SetWorkingFolder(std::string_view folder);

// The value of the environment variable; empty when it is not set.
std::string EnvironmentValue(std::string_view name);

}  // namespace platform
