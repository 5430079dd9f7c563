// recover --list prints, for each recovery copy the program keeps, the
// index it belongs to, the time it was written and its number of items;
// recover INDEX --output OUT writes the copy of INDEX out as an index
// file. The copies are found as the program finds them: in
// $XDG_STATE_HOME/folioset/ or ~/.local/state/folioset/, by a hash of the
// index's absolute path.
#include "cli/recovering.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/indexfiles.h"
#include "cli/refusal.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "store/recoveryfile.h"
#include "store/store.h"

namespace {

// Checks the arguments of recover in RunRecover and hands them to List or Restore. Both take the
// folder from CopiesFolder, read a copy with kLargestCopy as the limit and parse it with
// ParseRecoveryCopy. They part over a damaged copy: List names it and goes on to the next, while
// Restore throws a Refusal. Restore makes its checks before WriteOutput, so a refusal from them
// leaves the output as it was.
constexpr std::array<OptionSpec, 3> kOptions = {{
    {"--list", false},
    {"--output", true},
    {"--force", false},
}};

// No copy the program writes is longer: a header and its largest memory.
constexpr std::size_t kLargestCopy =
    kRecoveryHeaderLimit + static_cast<std::size_t>(kMaxCapacity + 1) * kLineLength;

std::string CopiesFolder() {
  std::string folder = RecoveryFolder(platform::EnvironmentValue("XDG_STATE_HOME"),
                                      platform::EnvironmentValue("HOME"));
  // An empty folder would leave bare file names, looked up in the working folder, so it is refused
  // here for both callers.
  if (folder.empty()) throw Refusal("recover", "neither XDG_STATE_HOME nor HOME names a folder");
  return folder;
}

// The folder and the path are joined as they stand, with no slash put between: the folder has to
// end in one.
std::string AbsolutePath(const std::string& path) {
  return path.starts_with('/') ? path : platform::WorkingFolder() + path;
}

struct Listed {
  std::string indexPath;
  std::string time;
  int items = 0;
};

void List() {
  const std::string folder = CopiesFolder();
  std::vector<std::string> names = platform::FileNamesIn(folder);
  // Puts the messages about damaged copies in order of file name.
  std::sort(names.begin(), names.end());
  std::vector<Listed> listed;
  for (const std::string& name : names) {
    if (!name.ends_with(kRecoveryExtension)) continue;
    std::string bytes = ReadText(folder + name, kLargestCopy);
    RecoveryCopy copy;
    if (!ParseRecoveryCopy(bytes, &copy)) {
      std::fprintf(stderr, "folioset-cli: %s: a damaged recovery copy\n", (folder + name).c_str());
      continue;
    }
    listed.push_back({copy.indexPath, FormatRecoveryTime(copy.time), copy.ItemCount()});
  }
  // The file names come from a hash, so their order says nothing about the paths: the lines are
  // sorted again, by index path.
  std::sort(listed.begin(), listed.end(),
            [](const Listed& a, const Listed& b) { return a.indexPath < b.indexPath; });
  for (const Listed& copy : listed) {
    std::printf("%s\t%s\t%d\n", copy.indexPath.c_str(), copy.time.c_str(), copy.items);
  }
}

void Restore(const std::string& index, const std::string& output, bool force) {
  // PlainPath is applied here and to the path inside the copy, so that the comparison below sets
  // two paths of the same form side by side.
  const std::string indexPath = PlainPath(AbsolutePath(index));
  const std::string copyPath = CopiesFolder() + RecoveryFileName(indexPath);
  if (!platform::FileExists(copyPath)) throw Refusal(index, "no unsaved changes are kept for it");
  std::string bytes = ReadText(copyPath, kLargestCopy);
  RecoveryCopy copy;
  if (!ParseRecoveryCopy(bytes, &copy)) throw Refusal(copyPath, "a damaged recovery copy");
  // Two paths can share a hash, and so a file name: a copy that names another index counts as no
  // copy for this one.
  if (PlainPath(copy.indexPath) != indexPath) {
    throw Refusal(index, "no unsaved changes are kept for it");
  }
  // Comes before the output is touched, so that --force cannot replace an existing file by an
  // index without items.
  if (copy.ItemCount() == 0) throw Refusal(copyPath, "the unsaved changes hold no item");
  RefuseExisting(output, force);
  WriteOutput(output, copy.items);
}

void RunRecover(const Arguments& args) {
  if (args.Has("--list")) {
    if (!args.words.empty() || args.Has("--output")) {
      throw UsageError("--list takes no INDEX and no --output");
    }
    List();
    return;
  }
  if (args.words.size() != 1) throw UsageError("give INDEX and --output OUT, or --list");
  if (!args.Has("--output")) throw UsageError("--output OUT is needed");
  Restore(args.words[0], args.Value("--output"), args.Has("--force"));
}

}  // namespace

// The number of words depends on --list (none with it, one without), so RunRecover counts them
// itself.
const CommandSpec kRecoverCommand = {
    "recover",
    "recover --list | recover INDEX --output OUT [--force]",
    "The program keeps a recovery copy of the items it holds unsaved, so that\n"
    "a crash, a kill or a logout loses none of them, and offers it back when\n"
    "the index is next read. The copies are in $XDG_STATE_HOME/folioset/, or\n"
    "~/.local/state/folioset/ when XDG_STATE_HOME is not set.\n"
    "\n"
    "  --list         print a line for each copy: the index it belongs to, the\n"
    "                 time it was written and its number of items, separated\n"
    "                 by tabs; a damaged copy is named on the standard error\n"
    "  INDEX          the index whose unsaved items to take (as the program\n"
    "                 names it: its path, relative to the working folder)\n"
    "  --output OUT   write them there as an index file (the copy stays)\n"
    "  --force        replace an existing OUT\n",
    kOptions,
    kWordsCountedByCommand,
    RunRecover};
