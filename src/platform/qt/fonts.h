// The program's fonts in Qt terms: the installed faces that stand in for
// the program's faces, the pixel size a height asks for, and the rendering
// every text gets: at a scale of 1 no antialiasing (a text pixel has the
// text's colour or is not a text pixel), at any other scale antialiased,
// as the pixels of the screen then no longer match the program's.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "platform/types.h"

namespace platform::qt {

// Makes the toolkit resolve the program's faces to the stand-ins too.
void RegisterFontSubstitutions();

// The installed face for one of the program's faces, in any letter case;
// other faces are passed on as they are.
QString StandInFace(const std::string& face);

QFont QtFont(const Font& font);

// Whether text is drawn antialiased: the screens' device pixel ratio is
// not exactly 1. Fixed at the first call; the platform asks once the
// application object exists.
bool TextIsSmoothed();

}  // namespace platform::qt
