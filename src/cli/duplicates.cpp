// The table of duplicate keys. The hash of a key is taken over its bytes
// with bit 5 set in each: folding only ever sets that bit (a capital gains
// 32), so keys equal once folded hash alike; the few others that share a
// hash are told apart by the folded comparison itself.
#include "cli/duplicates.h"

#include <cassert>
#include <cstring>
#include <utility>

#include "store/folding.h"
#include "store/store.h"

namespace {

constexpr std::uint64_t kFoldBits = 0x2020202020202020ULL;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

// One word mixed into a lane of the hash.
std::uint64_t Mixed(std::uint64_t lane, std::uint64_t word) {
  lane = (lane ^ word) * kMultiplier;
  return lane ^ (lane >> 29);
}

// The key's words are mixed into four lanes side by side, so that each
// multiplication need not wait for the one before (a single chain of 24
// was most of the time of check), and the lanes then into one.
std::uint64_t KeyHash(std::string_view item) {
  assert(item.size() >= static_cast<std::size_t>(kDuplicateKeyLength));
  constexpr std::size_t kWords = kDuplicateKeyLength / 8;
  constexpr std::size_t kLanes = 4;
  static_assert(kWords % kLanes == 0);
  std::uint64_t lanes[kLanes] = {};
  for (std::size_t i = 0; i < kWords; i += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, item.data() + 8 * (i + lane), sizeof word);
      lanes[lane] = Mixed(lanes[lane], word | kFoldBits);
    }
  }
  std::uint64_t hash = lanes[0];
  for (std::size_t lane = 1; lane < kLanes; ++lane) hash = Mixed(hash, lanes[lane]);
  for (std::size_t i = 8 * kWords; i < static_cast<std::size_t>(kDuplicateKeyLength); ++i) {
    hash = (hash ^ (static_cast<unsigned char>(item[i]) | 0x20U)) * kMultiplier;
  }
  return hash ^ (hash >> 32);
}

bool SameKey(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(kDuplicateKeyLength); ++i) {
    if (FoldedChar(a[i]) != FoldedChar(b[i])) return false;
  }
  return true;
}

}  // namespace

DuplicateKeys::DuplicateKeys(std::size_t most, KeptItem keptItem)
    : keptItem_(std::move(keptItem)), most_(most) {
  // At most half full, so that a probe ends soon.
  std::size_t size = 16;
  while (size < 2 * most) size *= 2;
  entries_.resize(size);
  mask_ = size - 1;
  numbers_.reserve(most);
}

std::size_t DuplicateKeys::Find(std::string_view item, Probe* probe) const {
  const std::uint64_t hash = KeyHash(item);
  std::size_t position = static_cast<std::size_t>(hash) & mask_;
  for (;; position = (position + 1) & mask_) {
    const Entry& entry = entries_[position];
    if (entry.kept == 0) break;
    if (entry.hash == static_cast<std::uint32_t>(hash) &&
        SameKey(keptItem_(entry.kept - 1), item)) {
      return numbers_[entry.kept - 1];
    }
  }
  *probe = {hash, position};
  return 0;
}

void DuplicateKeys::Keep(const Probe& probe, std::size_t number) {
  assert(number != 0 && entries_[probe.position].kept == 0 && numbers_.size() < most_);
  numbers_.push_back(number);
  entries_[probe.position] = {static_cast<std::uint32_t>(probe.hash),
                              static_cast<std::uint32_t>(numbers_.size())};
}
