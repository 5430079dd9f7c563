// A hash of text that ignores letter case as the program does: texts equal
// once folded hash alike. The duplicate test of folioset-cli and the
// pairing of items in a merge find their keys by it.
#pragma once

#include <cstdint>
#include <string_view>

// Taken over the bytes with bit 5 set in each: folding only ever sets that
// bit (a capital gains 32), so texts equal once folded hash alike; the few
// others that share a hash are told apart by comparing them folded.
std::uint64_t FoldedHash(std::string_view text);
