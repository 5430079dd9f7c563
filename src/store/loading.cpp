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

ReadOutcome LoadIndexBytes(IndexStore& store, IndexBytes& read, const LoadProgress& progress) {
  if (read.inLines && LoadLines(store, read.size, progress)) return ReadOutcome::Items;
  // The pieces are paired into the very lines they lie in: copy them out.
  if (read.inLines) read.bytes.assign(store.LineMemory().data(), read.size);
  return LoadPieces(read.bytes, store, progress);
}
