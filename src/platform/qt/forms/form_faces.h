// The faces of the push buttons of forms: 64 x 40 on light grey, a
// coloured symbol and the word of the button's meaning, raised when up
// and sunk when down, in the style of the program's picture buttons.
#pragma once

#include <QImage>
#include <QString>

#include "platform/forms.h"

namespace platform::qt {

enum class FacePosition { Up, Down };

// Drawn at the device's resolution: size * devicePixelRatio pixels, shown
// at size.
QImage StandardFace(StandardButton meaning, FacePosition position, QSize size,
                    qreal devicePixelRatio);

// The word a face shows for its meaning ("OK", "Cancel", ...), which is
// also what a screen reader calls the button.
QString MeaningWord(StandardButton meaning);

}  // namespace platform::qt
