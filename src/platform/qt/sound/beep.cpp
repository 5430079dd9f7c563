// The platform's default beep: the window system's bell, through the
// toolkit. The wave images of sound.h play through ALSA (platform/alsa).
#include <QApplication>

#include "platform/sound.h"

namespace platform {

void Beep() { QApplication::beep(); }

}  // namespace platform
