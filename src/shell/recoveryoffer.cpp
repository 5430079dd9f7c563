// The question that offers back a recovery copy, and the restore.
#include "shell/recoveryoffer.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "core/pathname.h"
#include "core/recoveryfile.h"
#include "platform/files.h"
#include "platform/ownfolder.h"
#include "platform/system.h"
#include "shell/ask.h"
#include "shell/mainwindow.h"
#include "shell/painting.h"
#include "shell/recovery.h"
#include "shell/recoverycopies.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/format.h"

namespace {

bool AskYes(const std::string& text, platform::MessageButtons buttons) {
  return Ask(text, buttons) == platform::Answer::Yes;
}

// "Thu, Dec 24/26 16:20:05": the date and the clock as the status bar
// shows them.
std::string WhenText(const RecoveryTime& time) {
  using namespace std::chrono;
  year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                      day{static_cast<unsigned>(time.day)}};
  int dayOfWeek = static_cast<int>(weekday{sys_days{date}}.c_encoding());
  platform::LocalTime local{time.year, time.month,  time.day,   dayOfWeek,
                            time.hour, time.minute, time.second};
  return MakeDateText(local) + " " + ClockText(local);
}

void KeepDamagedAside(const std::string& copyPath, const std::string& indexPath) {
  const std::string folder(FolderOfPath(copyPath)), name(NameOfPath(copyPath));
  const std::string asideName = DamagedCopyName(name, RecoveryNow());
  std::string text =
      "Unsaved changes to " + Capitals(NameOfPath(indexPath)) + " were found damaged!" + kLineBreak;
  try {
    platform::RenameOwnFile(folder, name, asideName);
    text += "Kept aside as " + folder + asideName;
  } catch (const platform::FileError& error) {
    text += "Could not keep them aside: " + error.text;
  }
  PlayWave(Wave::Refusal);
  Ask(text, platform::MessageButtons::Ok);
}

void Restore(const RecoveryCopy& copy, const std::string& copyPath, const std::string& indexPath) {
  g_store.ResetItems();
  for (std::size_t at = 0; at < copy.items.size(); at += kLineLength) {
    g_store.AppendItem(copy.items.substr(at, kItemLength));
  }
  g_store.Modified = true;
  g_store.CurrentPath = indexPath;
  AdoptRecoveryCopy(copyPath);
  RepaintMainWindow();
}

// A copy that waits for its offer: of the index, the user's own, and of no
// program running now; with the time its header tells (none when it
// cannot be read: the oldest, and found damaged when it is offered).
struct Waiting {
  std::string name;
  RecoveryTime time;
};

std::vector<Waiting> WaitingCopies(const std::string& folder, const std::string& indexPath) {
  std::vector<Waiting> waiting;
  std::vector<std::string> names;
  try {
    names = platform::OwnFileNames(folder);
  } catch (const platform::FileError&) {
    return waiting;  // no folder of the user's own: nothing in it is offered
  }
  for (const std::string& name : names) {
    if (!IsCopyOfIndex(name, indexPath) || CopyOfARunningProgram(folder, name)) continue;
    Waiting copy{name, {}};
    try {
      std::string start = platform::ReadOwnFile(folder, name, kRecoveryHeaderLimit);
      std::string_view bytes = start;
      RecoveryCopy header;
      if (ParseRecoveryHeader(&bytes, &header)) copy.time = header.time;
    } catch (const platform::FileError&) {
      continue;  // unreadable now; it stays for a later start
    }
    waiting.push_back(copy);
  }
  auto when = [](const RecoveryTime& t) {
    return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second);
  };
  std::sort(waiting.begin(), waiting.end(), [&when](const Waiting& a, const Waiting& b) {
    return when(a.time) != when(b.time) ? when(a.time) > when(b.time) : a.name < b.name;
  });
  return waiting;
}

enum class Offered { Restored, NotRestored };

// One copy's box, and what its answers do.
Offered OfferCopy(const std::string& copyPath, const std::string& indexPath) {
  // A copy of more items than the store holds is left for folioset-cli.
  const std::size_t largest =
      kRecoveryHeaderLimit + static_cast<std::size_t>(g_store.Capacity() + 1) * kLineLength;
  std::string bytes;
  try {
    bytes = platform::ReadOwnFile(FolderOfPath(copyPath), NameOfPath(copyPath), largest + 1);
  } catch (const platform::FileError&) {
    return Offered::NotRestored;  // unreadable now; it stays for a later start
  }
  if (bytes.size() > largest) return Offered::NotRestored;
  RecoveryCopy copy;
  if (!ParseRecoveryCopy(bytes, &copy)) {
    KeepDamagedAside(copyPath, indexPath);
    return Offered::NotRestored;
  }
  // Another index whose path has the same hash keeps its copy.
  if (PlainPath(copy.indexPath) != PlainPath(indexPath)) return Offered::NotRestored;
  if (copy.ItemCount() > g_store.Capacity() + 1) return Offered::NotRestored;
  if (copy.items == FormatIndexFile(g_store)) {
    RemoveQuietly(copyPath);
    return Offered::NotRestored;
  }
  PlayWave(Wave::GoAhead);
  if (AskYes("Unsaved changes to " + Capitals(NameOfPath(indexPath)) + " from " +
                 WhenText(copy.time) + " were found!" + kLineBreak + "Restore them?",
             platform::MessageButtons::YesNo)) {
    Restore(copy, copyPath, indexPath);
    return Offered::Restored;
  }
  if (AskYes("Discard them for good?", platform::MessageButtons::YesNoNoDefault)) {
    // Return alone keeps them: two slips of a key lose nothing either.
    RemoveQuietly(copyPath);
  }
  return Offered::NotRestored;
}

}  // namespace

void OfferRecoveredItems(const std::string& indexPath) {
  WaitForRecoveryCopies();  // a copy of this run's being written is offered too
  const std::string folder = RecoveryCopyFolder();
  if (folder.empty()) return;
  for (const Waiting& copy : WaitingCopies(folder, indexPath)) {
    // The memory holds one set of items: the copies after a restored one
    // wait for a later start.
    if (OfferCopy(folder + copy.name, indexPath) == Offered::Restored) return;
  }
}
