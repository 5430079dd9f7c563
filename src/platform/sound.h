// Sound: plays a wave image held in memory, to its end.
#pragma once

#include <cstddef>

namespace platform {

// A RIFF/WAVE file image embedded in the program; the name is its
// resource name ("WAVE_1").
struct WaveImage {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};

// Plays the sound synchronously: returns when it has been played. When no
// sound device can be had (none, or busy) it returns at once, silently.
void PlayWaveImage(const WaveImage& wave);

}  // namespace platform
