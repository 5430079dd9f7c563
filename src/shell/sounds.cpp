// The three sounds, found among the program's resources by name.
#include "shell/sounds.h"

#include "platform/sound.h"
#include "resources/resources.h"

namespace {

const char* WaveName(Wave wave) {
  switch (wave) {
    case Wave::GoAhead:
      return "WAVE_1";
    case Wave::Refusal:
      return "WAVE_2";
    case Wave::Tick:
      return "WAVE_3";
  }
  return "";
}

}  // namespace

void PlayWave(Wave wave) {
  const platform::WaveImage* image = resources::Wave(WaveName(wave));
  if (image != nullptr) platform::PlayWaveImage(*image);
}
