// The one temporary folder of a benchmark run, for the files it reads and
// writes: under TMPDIR (so syncing costs what it costs on that disk), and
// removed with all it holds when the benchmark ends.
#pragma once

#include "fixtures.h"

inline const fixture::TempFolder& BenchFolder() {
  static const fixture::TempFolder folder;
  return folder;
}
