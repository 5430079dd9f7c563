// The table of commands and the one place where their refusals and usage
// errors become messages and exit statuses.
#include "cli/commandline.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/commands/checking.h"
#include "cli/commands/exporting.h"
#include "cli/commands/importing.h"
#include "cli/commands/listing.h"
#include "cli/commands/merging.h"
#include "cli/commands/recovering.h"
#include "cli/commands/sorting.h"
#include "cli/indexfiles.h"
#include "cli/refusal.h"
#include "platform/files.h"

namespace {

// Runs one command line from its words to an exit status. RunCommandLine answers help and version
// requests itself, finds any other first word in kCommands, and hands the remaining words to
// RunCommand, which parses them by the command's own option list and calls its run function.
// Usage, lookup and Commands() share that one table, so a command missing from it can be neither
// listed nor run. Print and RunCommand turn the exceptions they catch into a message on standard
// error and a status.
constexpr std::string_view kProgram = "folioset-cli";
constexpr std::string_view kVersionText = "folioset-cli " FOLIOSET_VERSION "\n";
constexpr std::string_view kHelpWord = "help";

// The order here is the order of the usage text. The table holds pointers to the specs that each
// command's own source defines, and its size must grow with a new entry.
const std::array<const CommandSpec*, 8> kCommands = {
    &kCheckCommand,  &kListCommand,   &kFindCommand,    &kSortCommand,
    &kExportCommand, &kImportCommand, &kRecoverCommand, &kMergeCommand};

constexpr char kUsageTail[] =
    "\n"
    "folioset-cli COMMAND --help tells more of each command.\n"
    "Exit status: 0 done, 1 refused (one line on the standard error naming\n"
    "the file, and the line and column where they apply), 2 a usage error.\n";

constexpr char kUsageHead[] =
    "Usage: folioset-cli COMMAND [ARGUMENTS]\n"
    "       folioset-cli help [COMMAND]\n"
    "       folioset-cli --version\n"
    "\n"
    "Commands (FILE \"-\" is the standard input, OUT \"-\" the standard output):\n";

std::string Usage() {
  std::string usage = kUsageHead;
  for (const CommandSpec* command : kCommands) {
    usage += "  folioset-cli " + std::string(command->synopsis) + "\n";
  }
  return usage + kUsageTail;
}

std::string CommandHelp(const CommandSpec& command) {
  return "Usage: folioset-cli " + std::string(command.synopsis) + "\n\n" +
         std::string(command.help);
}

const CommandSpec* CommandNamed(std::string_view name) {
  for (const CommandSpec* command : kCommands) {
    if (command->name == name) return command;
  }
  return nullptr;
}

// Looks through the raw words before any parsing, so help is given even when the other arguments
// are wrong. A "--" ends the search: after it, "--help" is an ordinary word.
bool AsksForHelp(std::span<char* const> args) {
  for (std::string_view arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// helpWord is empty or starts with its own blank: " check" gives "Try 'folioset-cli check
// --help'."
int UsageFailure(const std::string& what, const std::string& helpWord) {
  std::fprintf(stderr, "%s: %s\nTry '%s%s --help'.\n", kProgram.data(), what.c_str(),
               kProgram.data(), helpWord.c_str());
  return kExitUsage;
}

int Refused(const Refusal& refusal) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram.data(), refusal.where.c_str(), refusal.what());
  return kExitRefused;
}

int RunCommand(const CommandSpec& command, std::span<char* const> args) {
  try {
    // Parsing stands inside the try with the run, so a UsageError thrown by the command itself, as
    // for an unknown --format, is reported like one from the parser.
    command.run(ParseArguments(args, command.options, command.wordCount));
    return kExitDone;
  } catch (const UsageError& error) {
    return UsageFailure(std::string(command.name) + ": " + error.what(),
                        " " + std::string(command.name));
  } catch (const Refusal& refusal) {
    return Refused(refusal);
  } catch (const platform::FileError& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), error.text.c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", kProgram.data());
  }
  // Reached only after a file error or exhausted memory; both count as refused.
  return kExitRefused;
}

// Help and the version, which fail as the commands' output does.
int Print(std::string_view text) {
  try {
    WriteOutput({}, text);
    return kExitDone;
  } catch (const Refusal& refusal) {
    return Refused(refusal);
  }
}

// help, or help COMMAND.
int RunHelp(std::span<char* const> args) {
  // Tested before the word count, so "help check --help" prints the general usage.
  if (args.empty() || AsksForHelp(args)) return Print(Usage());
  if (args.size() > 1) return UsageFailure("help takes at most one command", "");
  const CommandSpec* command = CommandNamed(args[0]);
  if (command == nullptr) return UsageFailure("no command \"" + std::string(args[0]) + "\"", "");
  return Print(CommandHelp(*command));
}

}  // namespace

std::span<const CommandSpec* const> Commands() { return kCommands; }

int RunCommandLine(std::span<char* const> argv) {
  // An empty argv is kept as it is, since subspan(1) of an empty span is undefined.
  std::span<char* const> args = argv.empty() ? argv : argv.subspan(1);
  if (args.empty()) return UsageFailure("no command given", "");
  std::string_view first = args[0];
  if (first == "--help" || first == "-h") return Print(Usage());
  if (first == "--version") return Print(kVersionText);
  if (first == kHelpWord) return RunHelp(args.subspan(1));
  const CommandSpec* command = CommandNamed(first);
  if (command == nullptr) return UsageFailure("no command \"" + std::string(first) + "\"", "");
  // Must come before RunCommand, where "check --help" would be parsed as a check without its FILE.
  if (AsksForHelp(args.subspan(1))) return Print(CommandHelp(*command));
  return RunCommand(*command, args.subspan(1));
}
