// Reading an index file into the store, the same way wherever it is read:
// a file as the program writes it straight into the store's lines, any
// other through the piece rule, and of a file too long for the lines only
// the start that can decide the outcome. Memory and time follow the
// store's capacity, never the file's size. The file itself is reached
// through the two reads the caller hands in, so that this stays free of
// any platform.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/format.h"

struct FileReads {
  // Reads the whole file into buffer when it fits there and sets *size;
  // false, with nothing read, when the file is larger.
  std::function<bool(std::span<char> buffer, std::size_t* size)> into;
  // The file's first limit bytes, or all of it when it is shorter.
  std::function<std::string(std::size_t limit)> start;
};

// What the reading took from the file.
struct IndexBytes {
  bool inLines = false;  // the whole file lies in the store's line memory
  std::size_t size = 0;  // its length there
  std::string bytes;     // otherwise its start, up to ReadLimit
  // Set by the loading: the line breaks it found inside items, blanked.
  std::vector<LineBreakInItem> blanked;
};

// Empties the store and reads the file for it. A failure of the reads is
// thrown to the caller.
IndexBytes ReadIndexBytes(IndexStore& store, const FileReads& reads);

// Loads what was read into the store, and blanks every line break inside
// its items (read.blanked tells which). Unless the lines were taken in
// place as they were read, read.bytes holds afterwards the bytes as read:
// those the pieces were cut from, so that a caller can tell where a
// reading failed, or the lines before their blanking.
ReadOutcome LoadIndexBytes(IndexStore& store, IndexBytes& read, const LoadProgress& progress);

// The file's bytes as read, once LoadIndexBytes has loaded them: the
// store's lines when it took them in place and changed nothing, else
// read.bytes.
std::string_view BytesAsRead(IndexStore& store, const IndexBytes& read);
