// Reading an index: the file's pieces are paired into items under a
// progress meter, and the outcome is reported.
#include "index/reading.h"

#include <string>
#include <vector>

#include "index/errors.h"
#include "index/format.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/utilkit/utilkit.h"
#include "platform/window.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

// Turns the file at CurrentPath into items in the shared g_store and reports how that went. The
// command has a file chosen and sets the path; the load empties the store, cuts the bytes into
// pieces and pairs them; the report announces the count or empties the store again. A file failure
// leaves as an exception and ends in RunTrapped, which skips the report.
constexpr int kMeterTop = 84;
constexpr int kMeterHeight = 24;
constexpr int kResultTicks = 35;

void Meter(int percent, const std::string& caption) {
  METER(0, kMeterTop, kMainWindowWidth, kMeterHeight, colour::DarkRed, colour::LightGrey,
        colour::Blue, static_cast<std::int16_t>(percent), caption);
}

// Pairs the pieces into items in the store's slots; stops at the first pair
// that is not one whole item.
ReadOutcome PairPieces(const IndexPieces& read, const std::string& caption) {
  // Checked before a slot is written. Otherwise there are at most 2 * (capacity + 1) pieces, so k
  // stays within the table's capacity + 1 slots.
  if (read.tooMany) return ReadOutcome::TooMany;
  const std::size_t p = read.pieces.size();
  std::vector<IndexItem>& slots = g_store.Slots();
  int n = 0;
  for (std::size_t k = 0; 2 * k < p; ++k) {
    std::string_view first = read.pieces[2 * k];
    // An odd last piece is paired with nothing; it holds at most 261 bytes, so the length test
    // rejects it.
    std::string_view second = 2 * k + 1 < p ? read.pieces[2 * k + 1] : std::string_view();
    if (first.size() + second.size() != static_cast<std::size_t>(kItemLength)) {
      g_store.CorruptMark = true;
      return ReadOutcome::Corrupt;
    }
    // Four pieces show 25 and then 75 percent; p cannot be zero inside the loop.
    Meter(static_cast<int>(100 * (2 * k + 1) / p), caption);
    IndexItem& item = slots[k];
    item.reserve(kItemLength);
    // The pieces are views into the caller's buffer, so the bytes are copied here to outlive it.
    item.assign(first).append(second);
    // The count grows with each item, so a corrupt later pair leaves the earlier ones counted
    // until ReportOutcome resets the store.
    g_store.SetItemCount(++n);
  }
  return n == 0 ? ReadOutcome::Empty : ReadOutcome::Items;
}

void ReportOutcome(ReadOutcome outcome, bool statusLine) {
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
  // Drops items read before a bad pair and leaves no current file; CurrentName is kept.
  if (outcome != ReadOutcome::Items) {
    g_store.ResetItems();
    g_store.CurrentPath.clear();
  }
  if (statusLine) {
    FlashStatus(text, colour, kResultTicks);
  } else {
    platform::ShowMessageBox(g_shell.mainWindow, CommandCaption(), text,
                             platform::MessageButtons::Ok, platform::MessageIcon::Information);
  }
}

}  // namespace

ReadOutcome LoadIndexFile() {
  g_store.ResetItems();
  g_store.CorruptMark = false;
  platform::SetCursor(platform::Cursor::Busy);
  // Must stay alive and unchanged until PairPieces returns, because the pieces point into it.
  std::string bytes = platform::ReadWholeFile(g_store.CurrentPath);
  // A file of more items than the store holds is refused whole.
  IndexPieces read = SplitPieces(bytes, 2 * (static_cast<std::size_t>(g_store.Capacity()) + 1));

  std::string caption = g_shell.commandWord + "/Verify ... " + Capitals(g_store.CurrentName);
  Meter(0, caption);
  ReadOutcome outcome = PairPieces(read, caption);
  Meter(100, caption);
  platform::SetCursor(platform::Cursor::Arrow);
  RepaintMainWindow();
  return outcome;
}

void ReadIndexFile(bool statusLine) {
  RunTrapped([statusLine] {
    ReportOutcome(LoadIndexFile(), statusLine);
    // ResetItems keeps Modified, so it is cleared here; a thrown failure skips this line.
    g_store.Modified = false;
  });
}

void ReadCommand() {
  g_shell.commandWord = "Read";
  RunTrapped([] {
    if (g_store.ItemCount() > 0) {
      PlayWave(Wave::Refusal);
      FlashStatus(std::string("Data in memory!") + (g_store.Modified ? " WRITE then" : "") +
                      " CLEAR it...",
                  colour::DarkRed, kResultTicks);
      return;
    }
    g_store.ChooserFolder = g_store.CurrentFolder;
    std::string name;
    FILESELECT(g_store.ChooserFolder, name, CommandCaption(), "idx", DialogWidth(),
               g_shell.clientOrigin.y, 1);
    // Assigned before the test, so an aborted choice also leaves CurrentName empty.
    g_store.CurrentName = name;
    if (name.empty()) {
      PlayWave(Wave::Refusal);
      FlashStatus("Nothing marked or " + Capitals(g_shell.commandWord) + " aborted!", colour::Red,
                  kResultTicks);
      return;
    }
    g_store.CurrentPath = g_store.ChooserFolder + g_store.CurrentName;
    // Has its own trap, so a failed read is reported there and does not reach the outer one.
    ReadIndexFile(true);
  });
}
