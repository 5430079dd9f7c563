// The command line of one folioset-cli command: its words, each option it
// takes (a flag, or one that takes a value), and what the user gave.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
  std::string_view name;  // "--output"
  bool takesValue;
};

struct Arguments {
  std::vector<std::string> words;             // the arguments that are no option
  std::map<std::string, std::string> values;  // options with a value
  std::vector<std::string> flags;             // options without one

  bool Has(std::string_view option) const;
  // The option's value; empty when it was not given.
  std::string Value(std::string_view option) const;
};

// One command of folioset-cli: its name, its help, the options it takes,
// how many words it needs, and the work it does (which throws Refusal or
// UsageError when it cannot do it).
// A CommandSpec's wordCount for a command that counts its words itself.
inline constexpr std::size_t kWordsCountedByCommand = static_cast<std::size_t>(-1);

struct CommandSpec {
  std::string_view name;
  std::string_view synopsis;  // the command line it takes, after the program's name
  std::string_view help;      // what it does, and its options
  std::span<const OptionSpec> options;
  std::size_t wordCount;
  void (*run)(const Arguments& args);
};

// Reads the arguments after the command's name: "--name value",
// "--name=value", and everything after "--" as words. Throws UsageError
// for an option the command does not take, a value missing or given to a
// flag, or a number of words other than wordCount.
Arguments ParseArguments(std::span<char* const> args, std::span<const OptionSpec> options,
                         std::size_t wordCount);

// The index capacity of --capacity (0 to kMaxCapacity), or the program's
// own when it is not given.
int CapacityOption(const Arguments& args);
