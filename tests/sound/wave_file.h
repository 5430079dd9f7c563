// Reads RIFF/WAVE images for the tests, independently of the player's own
// reader: the format fields, the samples and whether the chunks add up.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace soundtest {

struct WaveFacts {
  int format = 0;  // 1: PCM
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
  int byteRate = 0;
  bool sizesAddUp = false;  // the RIFF size covers exactly the chunks, padded
  std::vector<unsigned char> data;

  std::size_t Frames() const { return blockAlign ? data.size() / blockAlign : 0; }
  // Every sample as a share of full scale, -1 to 1, channels interleaved.
  std::vector<double> Samples() const;
};

std::optional<WaveFacts> ReadWave(const unsigned char* bytes, std::size_t size);
std::optional<WaveFacts> ReadWaveFile(const std::string& path);

}  // namespace soundtest
