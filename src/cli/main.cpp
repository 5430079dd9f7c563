// folioset-cli: the index files of the program from the command line, read
// and written by the program's own store, format and careful writing.
#include <span>

#include "cli/commandline.h"

int main(int argc, char** argv) {
  return RunCommandLine(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
}
