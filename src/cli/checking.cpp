// check: the file read by the program's rules, then counted. Prints
//   items: N
//   deleted: D (k, ...)
//   duplicates: U (k repeats j, ...)
// where a duplicate is an item that Input would have refused after the
// items before it: its first 196 characters, letter case aside, are those
// of an earlier item j.
#include "cli/checking.h"

#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "cli/indexfiles.h"

namespace {

constexpr std::array<OptionSpec, 1> kOptions = {{{"--capacity", true}}};

// "N" or "N (a, b, ...)".
std::string CountAndList(std::size_t count, const std::string& list) {
  return std::to_string(count) + (count == 0 ? "" : " (" + list + ")");
}

void AppendListed(std::string& list, const std::string& entry) {
  if (!list.empty()) list += ", ";
  list += entry;
}

void RunCheck(const Arguments& args) {
  IndexStore store(CapacityOption(args));
  ReadIndex(args.words[0], store);
  std::size_t deleted = 0;
  std::size_t duplicates = 0;
  std::string deletedList;
  std::string duplicateList;
  std::unordered_map<std::string, int> firstWithKey;
  firstWithKey.reserve(static_cast<std::size_t>(store.ItemCount()));
  for (int slot = 0; slot < store.ItemCount(); ++slot) {
    std::string_view item = store.ItemAt(slot);
    const std::string number = std::to_string(slot + 1);
    if (IsDeleted(item)) {
      ++deleted;
      AppendListed(deletedList, number);
    }
    auto [first, fresh] = firstWithKey.try_emplace(DuplicateKey(item), slot + 1);
    if (!fresh) {
      ++duplicates;
      AppendListed(duplicateList, number + " repeats " + std::to_string(first->second));
    }
  }
  std::string report = "items: " + std::to_string(store.ItemCount()) + "\n" +
                       "deleted: " + CountAndList(deleted, deletedList) + "\n" +
                       "duplicates: " + CountAndList(duplicates, duplicateList) + "\n";
  WriteOutput({}, report);
}

}  // namespace

const CommandSpec kCheckCommand = {
    "check",
    "check FILE [--capacity N]",
    "Reads the index FILE as the program reads it and prints the number of\n"
    "items, the items marked deleted, and the duplicates: items whose first\n"
    "196 characters (Title to Page, letter case aside) repeat those of an\n"
    "earlier item, which Input would have refused. An empty, corrupt or too\n"
    "long file is refused, naming the line where its first bad item begins.\n"
    "\n"
    "  --capacity N   the index capacity (0 to 10000; the program's own,\n"
    "                 10000, when not given); the file holds at most N + 1 items\n",
    kOptions,
    1,
    RunCheck};
