// The recovery copy of an index's unsaved items: the name of each copy
// (its folder is the state folder, core/statefolder.h) and its layout. A
// copy is three header lines and then the items exactly as an index file
// holds them (store/itemlines.h):
//
//   FOLIOSET RECOVERY 1
//   index /home/ann/articles/Folio.idx
//   time 2026-12-24 16:20:05
//   <514 bytes an item, each ended by CR LF>
//
// The index's path in the header has "\" written "\\" and a line feed
// "\n", so that any path stands on its one line.
#pragma once

#include <string>
#include <string_view>

#include "core/timetext.h"

inline constexpr std::string_view kRecoveryMagic = "FOLIOSET RECOVERY 1";
inline constexpr std::string_view kRecoveryExtension = ".recovery";
// Longer than any header the program writes for a path the system takes.
inline constexpr std::size_t kRecoveryHeaderLimit = 16384;

// Each running program keeps a copy of its own: the first to run holds
// the lock of instance 1 and its copies have the plain names, any other
// the lock of the lowest instance free, and its number in its copies'
// names. Past the last instance no copy is kept.
inline constexpr int kFirstInstance = 1;
inline constexpr int kLastInstance = 99;

// The copy's file name for the index at an absolute path: a hash of the
// plain path, so that two indexes of one name in two folders never share
// a copy, and the instance's number after the first.
// "0123456789abcdef.recovery", "0123456789abcdef-2.recovery".
std::string RecoveryFileName(std::string_view indexPath, int instance = kFirstInstance);

// The name of the file whose lock a running program holds as the instance:
// "instance-1.lock".
std::string InstanceLockName(int instance);

// The instance whose live copy the file name is; 0 when it is none.
int InstanceOfCopyName(std::string_view name);

// True when the name is a live copy of the index at indexPath, of any
// instance.
bool IsCopyOfIndex(std::string_view name, std::string_view indexPath);

// Where a damaged copy is kept aside: its name with ".damaged-" and the
// time it was found, "0123456789abcdef.damaged-20261224-162005".
std::string DamagedCopyName(std::string_view copyName, const RecoveryTime& found);

// Where a copy of an earlier run that the user kept is moved before a new
// copy of the same index takes its name: ".kept-" and the time it was
// moved, "0123456789abcdef.kept-20261224-162005".
std::string KeptCopyName(std::string_view copyName, const RecoveryTime& moved);

// What a file in the copies' folder is, by its name.
enum class CopyKind {
  None,     // no copy of the program's
  Live,     // "<hash>.recovery" or "<hash>-<instance>.recovery": offered when
            // its index is next read
  Kept,     // "<hash>.kept-<date>-<time>": kept at the offer, then moved aside
  Damaged,  // "<hash>.damaged-<date>-<time>": found damaged and moved aside
            // (both with "-<instance>" after the hash for a later instance)
};
CopyKind KindOfCopyName(std::string_view name);

// The header of a copy of the index at indexPath.
std::string RecoveryHeader(std::string_view indexPath, const RecoveryTime& time);

struct RecoveryCopy {
  std::string indexPath;
  RecoveryTime time;
  std::string_view items;  // the items' lines, a view into the bytes parsed
  int ItemCount() const;
};

// Reads the header off the front of a copy's bytes, setting the copy's
// index path and time; false when it is not a header the program writes.
bool ParseRecoveryHeader(std::string_view* bytes, RecoveryCopy* copy);

// Reads a copy's bytes; false when it is damaged: a header other than the
// program writes, or items that are not whole lines of 514 bytes ending in
// CR LF.
bool ParseRecoveryCopy(std::string_view bytes, RecoveryCopy* copy);
