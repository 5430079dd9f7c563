// The question that offers back a recovery copy, and the restore.
#include "shell/recoveryoffer.h"

#include <chrono>
#include <string>

#include "platform/diskops.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shell/ask.h"
#include "shell/mainwindow.h"
#include "shell/painting.h"
#include "shell/recovery.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/format.h"
#include "store/recoveryfile.h"

namespace {

bool AskYes(const std::string& text, platform::MessageButtons buttons) {
  return Ask(text, buttons) == platform::Answer::Yes;
}

// "Thu, Dec 24/26 16:20:05": the date as the status bar shows it, and the
// time of day.
std::string WhenText(const RecoveryTime& time) {
  using namespace std::chrono;
  year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                      day{static_cast<unsigned>(time.day)}};
  int dayOfWeek = static_cast<int>(weekday{sys_days{date}}.c_encoding());
  platform::LocalTime local{time.year, time.month,  time.day,   dayOfWeek,
                            time.hour, time.minute, time.second};
  return MakeDateText(local) + " " + TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" +
         TwoDigits(time.second);
}

void KeepDamagedAside(const std::string& copyPath, const std::string& indexPath) {
  std::string aside =
      std::string(FolderOfPath(copyPath)) + DamagedCopyName(NameOfPath(copyPath), RecoveryNow());
  std::string text =
      "Unsaved changes to " + Capitals(NameOfPath(indexPath)) + " were found damaged!" + kLineBreak;
  try {
    platform::RenameEntry(copyPath, aside, platform::Overwrite::Refuse);
    text += "Kept aside as " + aside;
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

}  // namespace

void OfferRecoveredItems(const std::string& indexPath) {
  WaitForRecoveryCopies();  // a copy of this run's being written is offered too
  std::string copyPath = RecoveryCopyPath(indexPath);
  if (copyPath.empty() || !platform::FileExists(copyPath)) return;
  // A copy of more items than the store holds is left for folioset-cli.
  const std::size_t largest =
      kRecoveryHeaderLimit + static_cast<std::size_t>(g_store.Capacity() + 1) * kLineLength;
  std::string bytes;
  try {
    bytes = platform::ReadFileStart(copyPath, largest + 1);
  } catch (const platform::FileError&) {
    return;  // unreadable now; it stays for a later start
  }
  if (bytes.size() > largest) return;
  RecoveryCopy copy;
  if (!ParseRecoveryCopy(bytes, &copy)) {
    KeepDamagedAside(copyPath, indexPath);
    return;
  }
  // Another index whose path has the same hash keeps its copy.
  if (PlainPath(copy.indexPath) != PlainPath(indexPath)) return;
  if (copy.ItemCount() > g_store.Capacity() + 1) return;
  if (copy.items == FormatIndexFile(g_store)) {
    RemoveQuietly(copyPath);
    return;
  }
  PlayWave(Wave::GoAhead);
  if (AskYes("Unsaved changes to " + Capitals(NameOfPath(indexPath)) + " from " +
                 WhenText(copy.time) + " were found!" + kLineBreak + "Restore them?",
             platform::MessageButtons::YesNo)) {
    Restore(copy, copyPath, indexPath);
  } else if (AskYes("Discard them for good?", platform::MessageButtons::YesNoNoDefault)) {
    // Return alone keeps them: two slips of a key lose nothing either.
    RemoveQuietly(copyPath);
  }
}
