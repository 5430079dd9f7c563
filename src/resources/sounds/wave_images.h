// The program's three sounds as RIFF/WAVE images, WAVE_1 to WAVE_3 in order.
// The table is written at build time by wavegen (sounds/wavegen.cpp).
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace resources {

inline constexpr std::size_t kWaveImageCount = 3;
extern const platform::WaveImage kWaveImages[kWaveImageCount];

}  // namespace resources
