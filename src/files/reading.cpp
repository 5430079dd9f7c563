// Reading an index: the Read command, and the reading itself, which takes
// the file's items into the store under a progress meter and reports the
// outcome.
#include "files/reading.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/ondisk.h"
#include "platform/fileidentity.h"
#include "platform/files.h"
#include "platform/utilkit/utilkit.h"
#include "platform/window.h"
#include "shell/ask.h"
#include "shell/colours.h"
#include "shell/errors.h"
#include "shell/meter.h"
#include "shell/painting.h"
#include "shell/recoveryoffer.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/loading.h"

namespace {

void Meter(int percent, const std::string& caption) { ShowMeter(kReadMeterTop, percent, caption); }

// Shown as the outcome is: in the status line for 35 ticks, or in a box.
void Report(const std::string& text, platform::Rgb colour, ReadReport report) {
  if (report == ReadReport::InStatusLine) {
    FlashStatus(text, colour, kMessageTicks);
  } else {
    Ask(text, platform::MessageButtons::Ok);
  }
}

// After the count: the line breaks that the reading found inside items and
// made blanks, so that the file Write makes of them reads back.
void ReportBlanked(const std::vector<LineBreakInItem>& blanked, ReadReport report) {
  // With nothing blanked there is neither sound nor text, and the outcome reported before stays
  // the last word.
  if (blanked.empty()) return;
  const LineBreakInItem& first = blanked.front();
  const bool one = blanked.size() == 1;
  PlayWave(Wave::Refusal);
  // One break reads "1 line break inside items read as blanks (item #12, column 40)!"; three read
  // "3 line breaks inside items read as blanks (the first in item #12, column 40)!".
  Report(Capitals(g_store.CurrentName) + ": " + Decimal(static_cast<long long>(blanked.size())) +
             (one ? " line break" : " line breaks") + " inside items read as blanks (" +
             (one ? "" : "the first in ") + "item #" + Decimal(static_cast<long long>(first.item)) +
             ", column " + Decimal(first.column) + ")!",
         colour::Red, report);
}

void ReportOutcome(ReadOutcome outcome, ReadReport report) {
  std::string name = Capitals(g_store.CurrentName);
  std::string text;
  platform::Rgb colour = colour::Red;
  switch (outcome) {
    case ReadOutcome::Items:
      PlayWave(Wave::GoAhead);
      text = name + " contains " + Decimal(g_store.ItemCount()) + " items!";
      colour = colour::Blue;
      break;
    case ReadOutcome::Empty:
      PlayWave(Wave::Refusal);
      text = name + " is empty!";
      break;
    case ReadOutcome::Corrupt:
      PlayWave(Wave::Refusal);
      text = name + " is either corrupted or not an IDX-file!";
      break;
    case ReadOutcome::TooMany:
      PlayWave(Wave::Refusal);
      text = name + " has more than " + Decimal(g_store.Capacity() + 1) + " items!";
      break;
  }
  // After any other outcome the store is emptied and the path cleared, so that CurrentPath does
  // not name a file whose items are not in memory. CurrentName stays.
  if (outcome != ReadOutcome::Items) {
    g_store.ResetItems();
    g_store.CurrentPath.clear();
  }
  Report(text, colour, report);
}

}  // namespace

ReadOutcome LoadIndexFile(std::vector<LineBreakInItem>* blanked) {
  g_store.CorruptMark = false;
  platform::SetCursor(platform::Cursor::Busy);
  const std::string& path = g_store.CurrentPath;
  // Comes before the reading, which may overwrite the store's lines: a watcher left from an
  // earlier file would otherwise hash bytes that are no longer that file's. If the reading fails,
  // nothing is known of any file.
  ForgetIndexFile();
  platform::FileStamp stamp;
  // Two ways to read are handed over, into a buffer given or as a string up to a limit. Both fill
  // the same stamp, so it is set whichever is used.
  IndexBytes read =
      ReadIndexBytes(g_store, FileReads{[&path, &stamp](std::span<char> buffer, std::size_t* size) {
                                          return platform::ReadFileInto(path, buffer, size, &stamp);
                                        },
                                        [&path, &stamp](std::size_t limit) {
                                          return platform::ReadFileStart(path, limit, &stamp);
                                        }});

  std::string caption = g_shell.commandWord + "/Verify ... " + Capitals(g_store.CurrentName);
  Meter(0, caption);
  // The meter is told each share once: the items of a long file share each
  // percentage, and a repeat would show nothing new.
  auto progress = [&caption, shown = 0](int percent) mutable {
    // shown starts at 0 because the meter was drawn at 0 just above.
    if (percent == shown) return;
    shown = percent;
    Meter(percent, caption);
  };
  ReadOutcome outcome = LoadIndexBytes(g_store, read, progress);
  if (outcome == ReadOutcome::Corrupt) g_store.CorruptMark = true;
  if (outcome == ReadOutcome::Items) {
    // Only a file whose items were taken is remembered. When the bytes as read begin where the
    // store's own line memory does, they are those lines, and their hash can wait; bytes held
    // elsewhere may go with read, so they are hashed at once.
    std::string_view asRead = BytesAsRead(g_store, read);
    RememberIndexFileRead(path, stamp, asRead,
                          asRead.data() == g_store.LineMemory().data() ? BytesRead::InStoreLines
                                                                       : BytesRead::Elsewhere);
  }
  // Moved out only now, since BytesAsRead above still needs read. A caller that does not want the
  // list passes null.
  if (blanked != nullptr) *blanked = std::move(read.blanked);
  Meter(100, caption);
  platform::SetCursor(platform::Cursor::Arrow);
  // The window is repainted before returning, so that the caller's report comes after the repaint
  // and is not painted over.
  RepaintMainWindow();
  return outcome;
}

void ReadIndexFile(ReadReport report) {
  // The outcome may empty CurrentPath; the offer is for the file read.
  const std::string path = g_store.CurrentPath;
  RunTrapped([report] {
    std::vector<LineBreakInItem> blanked;
    // The outcome must be reported first: it gives the item count, and the line about blanked
    // breaks follows it.
    ReportOutcome(LoadIndexFile(&blanked), report);
    ReportBlanked(blanked, report);
    // Cleared for every outcome: memory now holds the items just read, or none, and neither counts
    // as unsaved.
    g_store.Modified = false;
  });
  // Comes after Modified is cleared, so that the clearing cannot undo anything the offer does to
  // the store.
  OfferRecoveredItems(path);
}

void ReadCommand() {
  // Set first, because the meter's caption ("Read/Verify ... ") and the message for an aborted
  // choice are built from it.
  g_shell.commandWord = "Read";
  RunTrapped([] {
    // Reading replaces the store's items, so it is refused while there are any, saved or not.
    // Modified only decides whether the message asks for a WRITE before the CLEAR.
    if (g_store.ItemCount() > 0) {
      PlayWave(Wave::Refusal);
      FlashStatus(
          std::string("Data in memory!") + (g_store.Modified ? " WRITE then" : "") + " CLEAR it...",
          colour::DarkRed, kMessageTicks);
      return;
    }
    // The dialog works on ChooserFolder, so CurrentFolder stays as it is even when the file is
    // chosen elsewhere.
    g_store.ChooserFolder = g_store.CurrentFolder;
    std::string name;
    utilkit::FILESELECT(g_store.ChooserFolder, name, CommandCaption(), "idx", DialogWidth(),
                        g_shell.clientOrigin.y, 1);
    g_store.CurrentName = name;
    if (name.empty()) {
      PlayWave(Wave::Refusal);
      FlashStatus("Nothing marked or " + Capitals(g_shell.commandWord) + " aborted!", colour::Red,
                  kMessageTicks);
      return;
    }
    // No "/" is put between the two, so ChooserFolder has to end in one. The path must be set
    // before ReadIndexFile, which takes it from the store.
    g_store.CurrentPath = g_store.ChooserFolder + g_store.CurrentName;
    ReadIndexFile(ReadReport::InStatusLine);
  });
}
