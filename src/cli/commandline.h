// The command line of folioset-cli: the command chosen by its first word,
// its help, and the exit status of its work.
#pragma once

#include <span>

#include "cli/arguments.h"

// The commands, in the order the usage lists them (help aside).
std::span<const CommandSpec* const> Commands();

// Runs the command line (the program's name first) and returns the exit
// status: kExitDone, kExitRefused or kExitUsage.
int RunCommandLine(std::span<char* const> argv);
