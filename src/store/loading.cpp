// The two steps of reading an index: taking the file's bytes, then its
// items.
#include "store/loading.h"

IndexBytes ReadIndexBytes(IndexStore& store, const FileReads& reads) {
  store.ResetItems();
  IndexBytes read;
  read.inLines = reads.into(store.LineMemory(), &read.size);
  if (!read.inLines) read.bytes = reads.start(ReadLimit(store.Capacity()));
  return read;
}

namespace {

// Loads the items; false in *carriageReturns when none of them can hold a
// carriage return.
ReadOutcome LoadItems(IndexStore& store, IndexBytes& read, const LoadProgress& progress,
                      bool* carriageReturns) {
  if (read.inLines && LoadLines(store, read.size, progress, carriageReturns)) {
    return ReadOutcome::Items;
  }
  *carriageReturns = true;
  // The pieces are paired into the very lines they lie in: copy them out.
  if (read.inLines) read.bytes.assign(store.LineMemory().data(), read.size);
  return LoadPieces(read.bytes, store, progress);
}

}  // namespace

ReadOutcome LoadIndexBytes(IndexStore& store, IndexBytes& read, const LoadProgress& progress) {
  read.blanked.clear();
  bool carriageReturns = true;
  const ReadOutcome outcome = LoadItems(store, read, progress, &carriageReturns);
  if (outcome != ReadOutcome::Items || !carriageReturns) return outcome;
  const bool inPlace = read.inLines && read.bytes.empty();
  for (int slot = 0; slot < store.ItemCount(); ++slot) {
    char* item = store.SlotLines()[static_cast<std::size_t>(slot)];
    if (!HoldsCarriageReturn(item)) continue;
    // The lines are the file as read until the first blank goes in.
    if (inPlace && read.bytes.empty()) read.bytes.assign(store.LineMemory().data(), read.size);
    store.TellLinesWatcher();
    BlankLineBreaks(item, [&](int column, char byte) {
      read.blanked.push_back({static_cast<std::size_t>(slot) + 1, column, byte});
    });
  }
  return outcome;
}

std::string_view BytesAsRead(IndexStore& store, const IndexBytes& read) {
  if (read.inLines && read.bytes.empty()) return {store.LineMemory().data(), read.size};
  return read.bytes;
}
