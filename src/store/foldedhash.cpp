// The folded hash: the text's words mixed into four lanes side by side, so
// that each multiplication need not wait for the one before (a single
// chain of them was most of the time of folioset-cli's check), and the
// lanes then into one.
#include "store/foldedhash.h"

#include <cstring>

namespace {

constexpr std::uint64_t kFoldBits = 0x2020202020202020ULL;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
constexpr std::size_t kLanes = 4;
constexpr std::size_t kBlock = 8 * kLanes;

// One word mixed into a lane of the hash.
std::uint64_t Mixed(std::uint64_t lane, std::uint64_t word) {
  lane = (lane ^ word) * kMultiplier;
  return lane ^ (lane >> 29);
}

}  // namespace

std::uint64_t FoldedHash(std::string_view text) {
  std::uint64_t lanes[kLanes] = {};
  const std::size_t blocks = text.size() / kBlock;
  for (std::size_t b = 0; b < blocks; ++b) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + b * kBlock + 8 * lane, sizeof word);
      lanes[lane] = Mixed(lanes[lane], word | kFoldBits);
    }
  }
  std::uint64_t hash = lanes[0];
  for (std::size_t lane = 1; lane < kLanes; ++lane) hash = Mixed(hash, lanes[lane]);
  for (std::size_t i = blocks * kBlock; i < text.size(); ++i) {
    hash = (hash ^ (static_cast<unsigned char>(text[i]) | 0x20U)) * kMultiplier;
  }
  return hash ^ (hash >> 32);
}
