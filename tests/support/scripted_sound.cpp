// Sounds on the script: written to the transcript.
#include <string>
#include "platform/sound.h"

#include "script_state.h"

namespace platform {

using script::Record;

void Beep() { Record("beep"); }

void PlayWaveImage(const WaveImage& wave) { Record(std::string("sound ") + wave.name); }

}  // namespace platform
