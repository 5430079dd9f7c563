// The table of commands and the one place where their refusals and usage
// errors become messages and exit statuses.
#include "cli/commands.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/checking.h"
#include "cli/exporting.h"
#include "cli/importing.h"
#include "cli/listing.h"
#include "cli/refusal.h"
#include "cli/sorting.h"
#include "platform/files.h"

namespace {

// Turns the program's argument list into one command run and an exit status. The first word after
// the program's name picks a CommandSpec from the table, and a request for help is answered before
// the other arguments are parsed. Otherwise RunCommand parses them, calls the command's function
// and turns the exceptions it knows into a message on the standard error and a status.
constexpr std::string_view kProgram = "folioset-cli";

// Usage lists the commands in this order and CommandNamed searches it, so a command left out can
// be neither listed nor run.
const std::array<const CommandSpec*, 6> kCommands = {&kCheckCommand, &kListCommand, &kFindCommand,
                                                     &kSortCommand,  &kExportCommand,
                                                     &kImportCommand};

constexpr char kUsageTail[] =
    "\n"
    "folioset-cli COMMAND --help tells more of each command.\n"
    "Exit status: 0 done, 1 refused (one line on the standard error naming\n"
    "the file, and the line and column where they apply), 2 a usage error.\n";

std::string Usage() {
  std::string usage = "Usage: folioset-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
  for (const CommandSpec* command : kCommands) {
    usage += "  folioset-cli " + std::string(command->synopsis) + "\n";
  }
  return usage + kUsageTail;
}

std::string CommandHelp(const CommandSpec& command) {
  return "Usage: folioset-cli " + std::string(command.synopsis) + "\n\n" + std::string(command.help);
}

const CommandSpec* CommandNamed(std::string_view name) {
  for (const CommandSpec* command : kCommands) {
    if (command->name == name) return command;
  }
  return nullptr;
}

bool AsksForHelp(std::span<char* const> args) {
  for (std::string_view arg : args) {
    // What follows "--" is a word, so "check -- -h" checks a file named -h.
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// helpWord brings its own leading space: " check" gives 'folioset-cli check --help', and "" gives
// 'folioset-cli --help'.
int UsageFailure(const std::string& what, const std::string& helpWord) {
  std::fprintf(stderr, "%s: %s\nTry '%s%s --help'.\n", kProgram.data(), what.c_str(),
               kProgram.data(), helpWord.c_str());
  return kExitUsage;
}

int RunCommand(const CommandSpec& command, std::span<char* const> args) {
  try {
    // Parsing stands inside the try, so its usage errors are reported like those the command
    // itself throws.
    command.run(ParseArguments(args, command.options, command.wordCount));
    return kExitDone;
  } catch (const UsageError& error) {
    return UsageFailure(std::string(command.name) + ": " + error.what(), " " + std::string(command.name));
  } catch (const Refusal& refusal) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram.data(), refusal.where.c_str(), refusal.what());
  } catch (const platform::FileError& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), error.text.c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", kProgram.data());
  }
  // Reached only from the handlers that printed a message without returning.
  return kExitRefused;
}

}  // namespace

int RunCommandLine(std::span<char* const> argv) {
  // subspan(1) of an empty span is undefined, so an empty argv is passed on as it is.
  std::span<char* const> args = argv.empty() ? argv : argv.subspan(1);
  if (args.empty()) return UsageFailure("no command given", "");
  std::string_view first = args[0];
  if (first == "--help" || first == "-h") {
    std::fputs(Usage().c_str(), stdout);
    return kExitDone;
  }
  const CommandSpec* command = CommandNamed(first);
  if (command == nullptr) return UsageFailure("no command \"" + std::string(first) + "\"", "");
  // Asked before ParseArguments, which would refuse "check --help" for its missing FILE.
  if (AsksForHelp(args.subspan(1))) {
    std::fputs(CommandHelp(*command).c_str(), stdout);
    return kExitDone;
  }
  return RunCommand(*command, args.subspan(1));
}
