// Running the built folioset-cli as a user runs it: its exit status, and
// what it wrote to the standard output and the standard error.
#pragma once

#include <string>
#include <vector>

namespace cli_run {

struct Result {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string out;
  std::string err;
};

// Runs folioset-cli with the arguments in the folder and waits for it.
// With asNobody (and the tests run as root) it runs as user and group
// 65534, so that the folder's permissions hold for it.
Result Run(const std::vector<std::string>& args, const std::string& folder = ".",
           bool asNobody = false);

// Runs folioset-cli with input written to its standard input through a
// pipe (as a shell's "|" gives it), the pipe closed after the last byte.
Result RunWithInput(const std::vector<std::string>& args, const std::string& folder,
                    const std::string& input);

// Runs folioset-cli with its standard output on /dev/full, where every
// write fails with ENOSPC; Result.out stays empty.
Result RunIntoFullDevice(const std::vector<std::string>& args, const std::string& folder);

// Runs folioset-cli with SIGPIPE ignored and its standard output on a pipe
// whose reading end is closed, where every write fails with EPIPE.
Result RunIntoClosedPipe(const std::vector<std::string>& args, const std::string& folder);

// Starts folioset-cli without waiting; its output goes nowhere.
int Start(const std::vector<std::string>& args, const std::string& folder);

}  // namespace cli_run
