// Reading an index file into the empty store.
#pragma once

#include <vector>

#include "store/format.h"

// The Read command: refused while the store holds items; otherwise the
// user chooses a file and it is read.
void ReadCommand();

// Where the outcome of a reading is told: in the status line, or, at
// start-up before the main window exists, in a message box.
enum class ReadReport { InStatusLine, InMessageBox };

// Reads the file at CurrentPath into the store, which holds no items, and
// reports the outcome.
void ReadIndexFile(ReadReport report);

// The reading without its report: the file's items go into the store under
// the meter, with blanked (when given) the line breaks found inside them
// and made blanks. A failure of the file layer is thrown to the caller.
ReadOutcome LoadIndexFile(std::vector<LineBreakInItem>* blanked = nullptr);
