// Sound: plays a wave image held in memory, to its end, and the platform's
// beep.
#pragma once

#include "platform/types.h"

namespace platform {

// Plays the sound synchronously: returns when it has been played. When no
// sound device can be had (none, or busy) it returns at once, silently.
void PlayWaveImage(const WaveImage& wave);

// The platform's default beep.
void Beep();

}  // namespace platform
