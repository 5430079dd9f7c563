// The recovery copy of the memory: what was typed since the last Write,
// kept outside the user's folders so that a crash, a kill, a logout or a
// lost display loses none of it. The copy is written a little after Input,
// Modify or Sort changed the items (one write for a burst of changes, on a
// delayed call of the event loop, so no command waits for it), and at once
// when the process is ended from outside. It goes when the items are
// written to the index, cleared, or dropped on quitting. Each running
// program keeps copies of its own (shell/recoverycopies.h) and removes only
// its own. Writing one asks nothing and plays nothing: a copy that cannot
// be written is said once a run in the status line, and tried again at the
// next change or the end; an earlier run's copy under this run's name,
// kept by the user at the offer, is moved aside first.
#pragma once

#include <string>

#include "core/timetext.h"

// How long after the last change the copy is written.
inline constexpr int kRecoveryDelayMs = 2000;

// At start-up: finds the folder of the copies from the environment and
// gives the platform the last word before an end from outside.
void StartRecovery();

// Input, Modify or Sort changed the items in memory.
void NoteItemsChanged();

// Writes the copy now when the items changed since the last copy.
void WriteRecoveryCopyIfDue();

// The items were written to the index, cleared, or dropped: the copy this
// session keeps goes, and no copy is due.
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
