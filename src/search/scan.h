// The scan of a field search over the whole index, with its running
// status line, and the report of a search that found nothing.
#pragma once

#include <functional>

#include "search/searchfield.h"

enum class AfterMatch { GoOn, Stop };

// Examines items 1 to n in index order under the busy cursor, showing
// "Checking ... File #k" before item k; hands each match's number to
// onMatch, which may stop the scan. Returns the number of matches, the one
// that stopped the scan included, and leaves the arrow cursor. A handler
// that waits for the user shows the arrow cursor itself and the busy one
// again before it returns.
int ScanIndex(SearchField field, const SearchText& text,
              const std::function<AfterMatch(int k)>& onMatch);

// WAVE_2 and "NO matches found!" for 18 ticks.
void ReportNoMatches();

// How long a search's closing message stays, in ticks.
inline constexpr int kSearchResultTicks = 18;
