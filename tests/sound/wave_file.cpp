// Reads RIFF/WAVE images for the tests.
#include "wave_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundtest {
namespace {

// Walks the chunks of a RIFF/WAVE image held in memory and gathers the format fields and raw
// sample bytes into a WaveFacts. Numbers are assembled from the last byte down to the first, since
// RIFF stores them little-endian. Files take the same path once loaded whole, and the stored bytes
// become fractions of full scale only when samples are asked for.
std::uint32_t Le(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int b = bytes - 1; b >= 0; --b) value = value << 8 | p[b];
  return value;
}

}  // namespace

std::vector<double> WaveFacts::Samples() const {
  std::vector<double> out;
  if (bits == 8) {
    // Eight-bit samples are unsigned and rest at 128: byte 128 gives 0, 0 gives -1 and 255 gives
    // about 0.992.
    for (unsigned char b : data) out.push_back((b - 128) / 128.0);
  } else if (bits == 16) {
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
      out.push_back(static_cast<std::int16_t>(Le(&data[i], 2)) / 32768.0);
    }
  }
  return out;
}

std::optional<WaveFacts> ReadWave(const unsigned char* bytes, std::size_t size) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) || std::memcmp(bytes + 8, "WAVE", 4)) {
    return std::nullopt;
  }
  WaveFacts facts;
  bool haveFormat = false, haveData = false;
  std::size_t at = 12;
  while (at + 8 <= size) {
    std::size_t length = Le(bytes + at + 4, 4);
    const unsigned char* body = bytes + at + 8;
    if (at + 8 + length > size) return std::nullopt;
    if (!std::memcmp(bytes + at, "fmt ", 4) && length >= 16) {
      facts.format = Le(body, 2);
      facts.channels = Le(body + 2, 2);
      facts.rate = Le(body + 4, 4);
      facts.byteRate = Le(body + 8, 4);
      facts.blockAlign = Le(body + 12, 2);
      facts.bits = Le(body + 14, 2);
      haveFormat = true;
    } else if (!std::memcmp(bytes + at, "data", 4)) {
      facts.data.assign(body, body + length);
      haveData = true;
    }
    // The pad byte after an odd chunk is not part of its length: 1323 data bytes advance 8 + 1323
    // + 1 = 1332. If the pad is missing at the end, at passes size and sizesAddUp becomes false.
    at += 8 + length + (length & 1);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  facts.sizesAddUp = Le(bytes + 4, 4) + 8 == at && at == size;
  return facts;
}

std::optional<WaveFacts> ReadWaveFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return ReadWave(bytes.data(), bytes.size());
}

}  // namespace soundtest
