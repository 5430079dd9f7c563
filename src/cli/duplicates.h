// Finding the items that Input would refuse as duplicates among many: an
// item whose first 196 characters, letter case aside, are those of an
// earlier one. Each item is hashed once, in a table of open addressing, and
// only items of the same hash are compared, so that ten thousand items
// cost little more than reading them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class DuplicateKeys {
 public:
  // The bytes of the kept-th item kept (from 0), at least its key; asked
  // for only where a hash matches, so they may lie anywhere, a file too.
  using KeptItem = std::function<std::string_view(std::size_t kept)>;

  // most: the most items that will be kept.
  DuplicateKeys(std::size_t most, KeptItem keptItem);

  // Where an item would go, found by Find and taken by Keep.
  struct Probe {
    std::uint64_t hash;
    std::size_t position;
  };

  // The number under which an earlier item with the item's key was kept,
  // or 0 (and then probe tells Keep where the item goes).
  std::size_t Find(std::string_view item, Probe* probe) const;

  // Keeps the item Find found no earlier one for under its number (not 0),
  // as the next item kept, whose bytes keptItem gives from then on.
  void Keep(const Probe& probe, std::size_t number);

 private:
  // Small, so that the table stays in the cache: the hash's low half, and
  // which of the kept items it is (from 1; 0 for a free entry).
  struct Entry {
    std::uint32_t hash = 0;
    std::uint32_t kept = 0;
  };
  std::vector<Entry> entries_;
  std::size_t mask_;
  KeptItem keptItem_;
  std::vector<std::size_t> numbers_;  // of each kept item, in the order kept
  std::size_t most_;
};
