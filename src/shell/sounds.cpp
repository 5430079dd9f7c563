// The three sounds and the bitmaps, found among the program's resources by
// name.
#include <string>

#include "platform/sound.h"
#include "resources/resources.h"
#include "shell/bitmaps.h"
#include "shell/shell.h"

Bitmaps g_bitmaps;

namespace {

const char* WaveName(Wave wave) {
  switch (wave) {
    case Wave::GoAhead: return "WAVE_1";
    case Wave::Refusal: return "WAVE_2";
    case Wave::Tick: return "WAVE_3";
  }
  return "";
}

}  // namespace

void PlayWave(Wave wave) {
  const platform::WaveImage* image = resources::Wave(WaveName(wave));
  if (image != nullptr) platform::PlayWaveImage(*image);
}

void LoadBitmaps() {
  g_bitmaps.toolbarStrip = resources::Bitmap("BITMAP_1");
  for (int k = 0; k < kPictureButtonCount; ++k) {
    g_bitmaps.upFaces[k] = resources::Bitmap("BITMAP_" + std::to_string(2 * k + 3));
    g_bitmaps.downFaces[k] = resources::Bitmap("BITMAP_" + std::to_string(2 * k + 4));
  }
}

void ReleaseBitmaps() { g_bitmaps = Bitmaps{}; }
