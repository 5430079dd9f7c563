// The program's sounds by resource name. Their bytes are synthesised at
// build time by sounds/wavegen.cpp.
#include "resources/resources.h"
#include "resources/sounds/wave_images.h"

namespace resources {

const platform::WaveImage* Wave(std::string_view name) {
  for (const platform::WaveImage& wave : kWaveImages) {
    if (wave.name == name) return &wave;
  }
  return nullptr;
}

}  // namespace resources
