// check: the file read by the program's rules, then counted. Prints
//   items: N
//   deleted: D (k, ...)
//   duplicates: U (k repeats j, ...)
// where a duplicate is an item that Input would have refused after the
// items before it: its first 196 characters, letter case aside, are those
// of an earlier item j. A file as the program writes it is counted as it
// is read, a block at a time; any other is read whole by the program's
// rules, which refuse it or give its items.
#include "cli/commands/checking.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli/duplicates.h"
#include "cli/indexfiles.h"
#include "cli/indexstream.h"

namespace {

constexpr std::array<OptionSpec, 1> kOptions = {{{"--capacity", true}}};

constexpr std::size_t kKeyLength = static_cast<std::size_t>(kDuplicateKeyLength);

// "N" or "N (a, b, ...)".
std::string CountAndList(std::size_t count, const std::string& list) {
  return std::to_string(count) + (count == 0 ? "" : " (" + list + ")");
}

void AppendListed(std::string& list, const std::string& entry) {
  if (!list.empty()) list += ", ";
  list += entry;
}

// The counts of items taken one after the other. The keys of the items
// kept for the duplicate test are copied, so that the items themselves
// need not stay in memory.
class Counts {
 public:
  explicit Counts(std::size_t count)
      : keys_(count,
              [this](std::size_t kept) {
                return std::string_view(keyBytes_.get() + kept * kKeyLength, kKeyLength);
              }),
        keyBytes_(new char[count * kKeyLength]) {}

  void Add(std::size_t number, std::string_view item) {
    ++items_;
    // The number is written only for the few items listed.
    if (IsDeleted(item)) {
      ++deleted_;
      AppendListed(deletedList_, std::to_string(number));
    }
    DuplicateKeys::Probe probe;
    if (std::size_t first = keys_.Find(item, &probe)) {
      ++duplicates_;
      AppendListed(duplicateList_, std::to_string(number) + " repeats " + std::to_string(first));
      return;
    }
    char* key = keyBytes_.get() + kept_++ * kKeyLength;
    item.copy(key, kKeyLength);
    keys_.Keep(probe, number);
  }

  std::string Report() const {
    return "items: " + std::to_string(items_) + "\n" +
           "deleted: " + CountAndList(deleted_, deletedList_) + "\n" +
           "duplicates: " + CountAndList(duplicates_, duplicateList_) + "\n";
  }

 private:
  DuplicateKeys keys_;
  std::unique_ptr<char[]> keyBytes_;  // left untouched but for the keys kept
  std::size_t kept_ = 0;
  std::size_t items_ = 0;
  std::size_t deleted_ = 0;
  std::size_t duplicates_ = 0;
  std::string deletedList_;
  std::string duplicateList_;
};

void RunCheck(const Arguments& args) {
  const int capacity = CapacityOption(args);
  std::optional<Counts> counts;
  const bool streamed = StreamIndexItems(
      args.words[0], capacity,
      {[&](std::size_t count) { counts.emplace(count); },
       [&](std::size_t number, std::string_view item) { counts->Add(number, item); }});
  if (!streamed) {
    IndexStore store(capacity);
    ReadIndex(args.words[0], store);
    counts.emplace(static_cast<std::size_t>(store.ItemCount()));
    for (int slot = 0; slot < store.ItemCount(); ++slot) {
      counts->Add(static_cast<std::size_t>(slot) + 1, store.ItemAt(slot));
    }
  }
  WriteOutput({}, counts->Report());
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
    "A carriage return or line feed inside an item is read as a blank, with a\n"
    "line on standard error naming the item and column.\n"
    "\n"
    "  --capacity N   the index capacity (0 to 10000; the program's own,\n"
    "                 10000, when not given); the file holds at most N + 1 items\n",
    kOptions,
    1,
    RunCheck};
