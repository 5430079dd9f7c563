// recover --list prints, for each recovery copy the program keeps, the
// index it belongs to, the time it was written and its number of items,
// and after them the copies moved aside, kept or damaged, by their file
// names; recover INDEX --output OUT writes the newest copy of INDEX out as
// an index file, and recover KEPT --output OUT a kept copy. The copies are
// found as the program finds them: in $XDG_STATE_HOME/folioset/ or
// ~/.local/state/folioset/, by a hash of the index's absolute path, the
// user's own files only, in a folder of the user's alone.
#include "cli/commands/recovering.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/indexfiles.h"
#include "cli/refusal.h"
#include "core/pathname.h"
#include "core/recoveryfile.h"
#include "core/statefolder.h"
#include "core/timetext.h"
#include "platform/environment.h"
#include "platform/fileidentity.h"
#include "platform/files.h"
#include "platform/ownfolder.h"
#include "store/store.h"

namespace {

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
  if (folder.empty()) throw Refusal("recover", "neither XDG_STATE_HOME nor HOME names a folder");
  return folder;
}

// The names of the copies in the folder: the user's own files only, in a
// folder of the user's alone (else refused); another user's copy there is
// named on the standard error and left alone.
std::vector<std::string> CopyNames(const std::string& folder) {
  std::vector<std::string> names, foreign;
  try {
    names = platform::OwnFileNames(folder, &foreign);
  } catch (const platform::FileError& error) {
    throw Refusal(folder, error.text);
  }
  std::sort(foreign.begin(), foreign.end());
  for (const std::string& name : foreign) {
    if (KindOfCopyName(name) == CopyKind::None) continue;
    std::fprintf(stderr, "folioset-cli: %s: another user's file, left alone\n",
                 (folder + name).c_str());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A copy's bytes, no more than the largest copy the program writes: the
// user's own ordinary file, never read through a link.
std::string ReadCopyBytes(const std::string& folder, const std::string& name) {
  std::string bytes;
  try {
    bytes = platform::ReadOwnFile(folder, name, kLargestCopy + 1);
  } catch (const platform::FileError& error) {
    throw Refusal(folder + name, error.text);
  }
  if (bytes.size() > kLargestCopy) throw Refusal(folder + name, "longer than any recovery copy");
  return bytes;
}

// What a list line says of a copy: "-" for what cannot be known.
struct Listed {
  CopyKind kind = CopyKind::Live;
  std::string indexPath = "-";
  std::string time = "-";
  std::string items = "-";
  std::string name;  // the file's own, for a copy moved aside
};

// A copy moved aside is listed after the live ones, by the word that says
// what it is.
constexpr std::array<std::pair<CopyKind, const char*>, 2> kAsideWords = {{
    {CopyKind::Kept, "kept"},
    {CopyKind::Damaged, "damaged"},
}};

const char* AsideWord(CopyKind kind) {
  for (const auto& [asideKind, word] : kAsideWords) {
    if (asideKind == kind) return word;
  }
  return "";
}

// The local time the file was last written: all that is known of a copy
// whose header cannot be read.
std::string FileTime(const std::string& path) {
  platform::FileStamp stamp;
  if (!platform::StampFile(path, &stamp)) return "-";
  std::time_t seconds = static_cast<std::time_t>(stamp.modifiedNs / 1000000000);
  const std::tm* local = std::localtime(&seconds);
  if (local == nullptr) return "-";
  return FormatRecoveryTime({local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                             local->tm_hour, local->tm_min, local->tm_sec});
}

// A damaged copy's header, when it can be read, tells its index and time;
// the items behind it are not counted, being what is damaged.
Listed ListedDamaged(const std::string& folder, const std::string& name) {
  Listed listed{CopyKind::Damaged, "-", FileTime(folder + name), "-", name};
  std::string start;
  try {
    start = platform::ReadOwnFile(folder, name, kRecoveryHeaderLimit);
  } catch (const platform::FileError&) {
    return listed;
  }
  std::string_view bytes = start;
  RecoveryCopy copy;
  if (ParseRecoveryHeader(&bytes, &copy)) {
    listed.indexPath = copy.indexPath;
    listed.time = FormatRecoveryTime(copy.time);
  }
  return listed;
}

// A live copy that is damaged is named on the standard error and left for
// the program, which keeps it aside when its index is next read; a kept
// copy found damaged, too long or unreadable is listed as damaged.
bool ListCopy(const std::string& folder, const std::string& name, CopyKind kind, Listed* listed) {
  std::string bytes;
  try {
    bytes = ReadCopyBytes(folder, name);
  } catch (const Refusal&) {
    if (kind == CopyKind::Live) throw;
  }
  RecoveryCopy copy;
  if (!ParseRecoveryCopy(bytes, &copy)) {
    if (kind == CopyKind::Live) {
      std::fprintf(stderr, "folioset-cli: %s: a damaged recovery copy\n", (folder + name).c_str());
      return false;
    }
    *listed = ListedDamaged(folder, name);
    return true;
  }
  *listed = {kind, copy.indexPath, FormatRecoveryTime(copy.time), std::to_string(copy.ItemCount()),
             kind == CopyKind::Live ? "" : name};
  return true;
}

void List() {
  const std::string folder = CopiesFolder();
  std::vector<Listed> listed;
  for (const std::string& name : CopyNames(folder)) {
    const CopyKind kind = KindOfCopyName(name);
    Listed copy;
    if (kind == CopyKind::Damaged) {
      listed.push_back(ListedDamaged(folder, name));
    } else if (kind != CopyKind::None && ListCopy(folder, name, kind, &copy)) {
      listed.push_back(copy);
    }
  }
  // Live, kept, damaged (the order of CopyKind); each by index, the newest
  // first (one copy for each program that ran on it), then by name.
  std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    return std::tie(a.kind, a.indexPath, b.time, a.name) <
           std::tie(b.kind, b.indexPath, a.time, b.name);
  });
  // Gathered and written at once, so that a failed write is told.
  std::string out;
  for (const Listed& copy : listed) {
    out += copy.indexPath + "\t" + copy.time + "\t" + copy.items;
    if (copy.kind != CopyKind::Live)
      out += std::string("\t") + AsideWord(copy.kind) + "\t" + copy.name;
    out += "\n";
  }
  WriteOutput({}, out);
}

// The copy of the bytes read from copyPath; refused when it is damaged.
RecoveryCopy ParsedCopy(const std::string& copyPath, std::string_view bytes) {
  RecoveryCopy copy;
  if (!ParseRecoveryCopy(bytes, &copy)) throw Refusal(copyPath, "a damaged recovery copy");
  return copy;
}

void WriteOut(const std::string& copyPath, const RecoveryCopy& copy, const std::string& output,
              bool force) {
  if (copy.ItemCount() == 0) throw Refusal(copyPath, "the unsaved changes hold no item");
  RefuseExisting(output, force);
  WriteOutput(output, copy.items);
}

// A word whose last name is that of a copy moved aside names that copy,
// among the copies when it is the name alone, else where the path leads;
// any other word names an index.
void Restore(const std::string& word, const std::string& output, bool force) {
  const CopyKind kind = KindOfCopyName(NameOfPath(word));
  if (kind == CopyKind::Damaged) {
    throw Refusal(word, "a damaged recovery copy, which cannot be restored");
  }
  if (kind == CopyKind::Kept) {
    std::string copyPath = word, bytes;
    if (word.find('/') == std::string::npos) {
      // Among the copies: the user's own file, never through a link.
      const std::string folder = CopiesFolder();
      if (!platform::OwnFileExists(folder, word)) throw Refusal(word, "no such kept recovery copy");
      copyPath = folder + word;
      bytes = ReadCopyBytes(folder, word);
    } else {
      if (!platform::FileExists(word)) throw Refusal(word, "no such kept recovery copy");
      bytes = ReadText(word, kLargestCopy);
    }
    WriteOut(copyPath, ParsedCopy(copyPath, bytes), output, force);
    return;
  }
  const std::string indexPath = PlainPath(AbsolutePath(word, platform::WorkingFolder()));
  const std::string folder = CopiesFolder();
  std::string newestBytes, newestName, damaged;
  RecoveryTime newestTime;
  for (const std::string& name : CopyNames(folder)) {
    if (!IsCopyOfIndex(name, indexPath)) continue;
    std::string bytes = ReadCopyBytes(folder, name);
    RecoveryCopy copy;
    if (!ParseRecoveryCopy(bytes, &copy)) {
      if (damaged.empty()) damaged = folder + name;
      continue;
    }
    // Another index whose path has the same hash keeps its copy.
    if (PlainPath(copy.indexPath) != indexPath) continue;
    if (newestName.empty() || FormatRecoveryTime(copy.time) > FormatRecoveryTime(newestTime)) {
      newestTime = copy.time;
      newestName = name;
      newestBytes = std::move(bytes);
    }
  }
  if (newestName.empty()) {
    if (!damaged.empty()) throw Refusal(damaged, "a damaged recovery copy");
    throw Refusal(word, "no unsaved changes are kept for it");
  }
  WriteOut(folder + newestName, ParsedCopy(folder + newestName, newestBytes), output, force);
}

void RunRecover(const Arguments& args) {
  if (args.Has("--list")) {
    if (!args.words.empty() || args.Has("--output")) {
      throw UsageError("--list takes no INDEX and no --output");
    }
    List();
    return;
  }
  if (args.words.size() != 1) throw UsageError("give INDEX or KEPT and --output OUT, or --list");
  if (!args.Has("--output")) throw UsageError("--output OUT is needed");
  Restore(args.words[0], args.Value("--output"), args.Has("--force"));
}

}  // namespace

const CommandSpec kRecoverCommand = {
    "recover",
    "recover --list | recover INDEX|KEPT --output OUT [--force]",
    "The program keeps a recovery copy of the items it holds unsaved, so that\n"
    "a crash, a kill or a logout loses none of them, and offers it back when\n"
    "the index is next read. The copies are in $XDG_STATE_HOME/folioset/, or\n"
    "~/.local/state/folioset/ when XDG_STATE_HOME is not set, a folder that\n"
    "must be yours and writable by no one else: one for each index and each\n"
    "program that ran on it at the same time. A copy kept at the offer is\n"
    "moved aside as <hash>.kept-<date>-<time> once the items are changed, and\n"
    "a damaged one as <hash>.damaged-<date>-<time>.\n"
    "\n"
    "  --list         print a line for each copy: the index it belongs to, the\n"
    "                 time it was written and its number of items, separated\n"
    "                 by tabs, of one index the newest first; a damaged copy,\n"
    "                 or another user's file, is named on the standard error.\n"
    "                 Then a line for each copy moved aside, with two more\n"
    "                 columns: kept or damaged, and its file name. Of a\n"
    "                 damaged one whose header cannot be read, the index\n"
    "                 and the items are \"-\" and the time is its file's\n"
    "  INDEX          the index whose unsaved items to take (as the program\n"
    "                 names it: its path, relative to the working folder),\n"
    "                 from the newest of its copies\n"
    "  KEPT           a kept copy's file name as listed, or a path to it\n"
    "  --output OUT   write them there as an index file (the copy stays)\n"
    "  --force        replace an existing OUT\n",
    kOptions,
    kWordsCountedByCommand,
    RunRecover};
