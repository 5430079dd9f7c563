// Index files and other outputs as folioset-cli reads and writes them: by
// the program's own reading, and by its careful writing, so that the tool
// never leaves a file the program cannot read. A failure of the file layer
// becomes a Refusal naming the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/refusal.h"
#include "platform/fileidentity.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "store/format.h"
#include "store/store.h"

// True for "-", which names the standard input or output.
bool IsStandardStream(const std::string& path);

// The path as messages name it: "standard input" for "-".
std::string Shown(const std::string& path);

// Reads the index at path into the store: a file, a pipe or a FIFO, or
// the standard input for "-", of which no more is read than a file of
// the most items the store holds would be. An empty, corrupt or too long
// file is refused; a corrupt or too long one with the line and column
// where the first item that cannot be taken begins. A line break inside
// an item is read as a blank, with a note on the standard error for each.
// With read, what the reading found there: the file's stamp and the hash
// of its bytes.
void ReadIndex(const std::string& path, IndexStore& store, platform::FileIdentity* read = nullptr);

// The note on the standard error of a line break inside an item that the
// reading made a blank: "folioset-cli: FILE: item N, column C: ...".
void NoteBlanked(const std::string& shown, const LineBreakInItem& blank);

// Refuses to write over path when it holds other bytes than were read from
// it, unless force.
void RefuseChangedSinceRead(const std::string& path, const platform::FileIdentity& read,
                            bool force);

// Refuses an output file that exists already, unless force.
void RefuseExisting(const std::string& path, bool force);

// Writes the store's items to path by the careful writing, or to the
// standard output for "-". When the file
// exists and backup is asked for, the old file becomes its backup (the
// name with ".id_"), as Write makes it; otherwise an older backup is kept
// as it is. A store without items is refused: the program would refuse
// the file it makes. With unchanged, the file must still hold the bytes
// read from it when the new one is about to be renamed over it, and is
// refused as RefuseChangedSinceRead refuses it otherwise.
void WriteIndex(const std::string& path, IndexStore& store, bool backup,
                const platform::FileIdentity* unchanged = nullptr);

// The same for a file image of whole 514-byte lines, as a merge gives it.
void WriteIndexImage(const std::string& path, std::string_view image, bool backup);

// The refusal of an index of no items, which WriteIndex makes.
void RefuseNoItems(const std::string& path, std::size_t count);

// The backup of an index written to path by the careful writing, as
// WriteIndex makes it.
struct IndexBackup {
  std::string path;  // empty for none
  platform::BackupChoice choice;
};
IndexBackup BackupOfIndex(const std::string& path, bool backup);

// Runs step, a failure of the file layer made a Refusal naming path.
template <typename Step>
auto OnFile(const std::string& path, Step step) {
  try {
    return step();
  } catch (const platform::FileError& error) {
    throw Refusal(path, error.text);
  }
}

// Writes text to the file at path by the careful writing, or to the
// standard output when path is empty or "-".
void WriteOutput(const std::string& path, std::string_view text);

// True for an output path of the standard output: empty or "-".
bool IsStandardOutput(const std::string& path);

// Writes text to the standard output at once, a failed write refused with
// its own reason.
void WriteStandardOutput(std::string_view text);

// The whole content of a file, a pipe or a FIFO, or of the standard input
// for "-"; refused when it is longer than limit, and no more than that is
// read.
std::string ReadText(const std::string& path, std::size_t limit);
