// The recovery copy of the memory: what was typed since the last Write,
// kept outside the user's folders so that a crash, a kill, a logout or a
// lost display loses none of it. The copy is taken about two seconds after
// the first change (Input, Modify or Sort) that no copy holds yet, however
// fast the changes then come (one copy for a burst, on a delayed call that
// runs wherever the program waits, a dialog open or not), and at once when
// the process is ended from outside. Taking it copies the bytes of the
// items as they stand; the worker thread writes and syncs them while the
// program goes on, and a copy taken while the last is still being written
// waits for it. The copy goes when the items are written to the index,
// cleared, or dropped on quitting. Writing it asks nothing and plays
// nothing: a copy that cannot be written is said once a run in the status
// line (shell/recoverycopies.h) and tried again at the next change or the
// end. Each running program keeps copies of its own and removes only its
// own; an earlier run's copy under this run's name, kept by the user at
// the offer, is moved aside first.
#pragma once

#include <string>

#include "core/timetext.h"

// How long after the first change that no copy holds the copy is taken.
// Later changes do not put it off, so that an item is never more than this
// (and the write) from a copy, however steadily the user types.
inline constexpr int kRecoveryDelayMs = 2000;

// At start-up: finds the folder of the copies from the environment and
// gives the platform the last word before an end from outside.
void StartRecovery();

// Input, Modify or Sort changed the items in memory.
void NoteItemsChanged();

// Waits for the copy being written and the one waiting for it, then
// writes the copy now when the items changed since the last was taken, and
// waits for it too: the last word before an end from outside.
void WriteRecoveryCopyIfDue();

// Waits for the copy being written and the one waiting for it, so that the
// copies on disk are what this run last took.
void WaitForRecoveryCopies();

// The items were written to the index, cleared, or dropped: the copy this
// session keeps goes (once the one being written is in place), and no copy
// is due.
void DropRecoveryCopy();

// The index a copy of the memory belongs to: CurrentPath, or when the
// memory belongs to no file yet, Folio.idx in the start-up folder, where
// the next start looks first.
std::string RecoveryIndexPath();

// Where this run's copy of the index at indexPath lives, the run's instance
// claimed at the first call; empty when no copies are kept (neither
// XDG_STATE_HOME nor HOME is known) or none can be (why says so).
std::string RecoveryCopyPath(const std::string& indexPath, std::string* why);

// The folder of the copies, ending in "/"; empty when none are kept.
std::string RecoveryCopyFolder();

// The memory now holds what the copy at copyPath holds (it was restored
// from it): that copy is the session's own from now on.
void AdoptRecoveryCopy(const std::string& copyPath);

// The local time now, as a copy records it.
RecoveryTime RecoveryNow();

// Removes the user's own file in the copies' folder (never a link, never
// another user's, never the copy of another program running now), a
// failure to do so aside: a copy left behind is offered again, never lost.
void RemoveQuietly(const std::string& path);
