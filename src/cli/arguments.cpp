// Reading a command's arguments against its table of options.
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

#include "cli/refusal.h"
#include "store/store.h"

namespace {

// Sorts a command's arguments, left to right, into words, flags and values, checking each option
// against the caller's table. The first error throws UsageError, so a caller never gets a
// half-filled Arguments. CapacityOption then turns one stored text into a checked number.
constexpr std::string_view kCapacityOption = "--capacity";

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

bool Arguments::Has(std::string_view option) const {
  return values.contains(std::string(option)) ||
         std::find(flags.begin(), flags.end(), option) != flags.end();
}

// An option given as "--name=" also yields an empty string; Has tells it from one not given.
std::string Arguments::Value(std::string_view option) const {
  auto found = values.find(std::string(option));
  return found == values.end() ? std::string() : found->second;
}

Arguments ParseArguments(std::span<char* const> args, std::span<const OptionSpec> options,
                         std::size_t wordCount) {
  Arguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      parsed.words.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::size_t equals = arg.find('=');
    // Only the first equals sign splits: "--output=a=b" gives the value "a=b". Without one, substr
    // takes the whole argument.
    std::string_view name = arg.substr(0, equals);
    const OptionSpec* option = FindOption(options, name);
    if (option == nullptr) throw UsageError("unknown option " + std::string(name));
    if (!option->takesValue) {
      if (equals != std::string_view::npos) {
        throw UsageError(std::string(name) + " takes no value");
      }
      parsed.flags.emplace_back(name);
    } else if (equals != std::string_view::npos) {
      parsed.values[std::string(name)] = std::string(arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like, even "--", and steps past it so that the
      // loop does not read it again. A repeated option keeps its last value.
      parsed.values[std::string(name)] = args[++i];
    } else {
      throw UsageError(std::string(name) + " needs a value");
    }
  }
  // Checked after the loop, so a bad option is reported before a wrong word count.
  if (wordCount != kWordsCountedByCommand && parsed.words.size() != wordCount) {
    throw UsageError("expected " + std::to_string(wordCount) + " argument" +
                     (wordCount == 1 ? "" : "s") + ", got " + std::to_string(parsed.words.size()));
  }
  return parsed;
}

int CapacityOption(const Arguments& args) {
  // The program takes its capacity from the free memory, at most
  // kMaxCapacity: on any machine that runs it today that is kMaxCapacity.
  if (!args.Has(kCapacityOption)) return kMaxCapacity;
  std::string text = args.Value(kCapacityOption);
  int capacity = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), capacity);
  // The end test refuses "12x", where parsing stops at the x; empty or overflowing text sets
  // error, and "-3" parses but is below 0.
  if (error != std::errc() || end != text.data() + text.size() || capacity < 0 ||
      capacity > kMaxCapacity) {
    throw UsageError("--capacity takes a whole number from 0 to " + std::to_string(kMaxCapacity));
  }
  return capacity;
}
