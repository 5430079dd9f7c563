// The program's fonts in Qt terms: the installed faces that stand in for
// the program's faces, the pixel size a height asks for, and the rendering
// every canvas text gets (no antialiasing: a text pixel has the text's
// colour or is not a text pixel).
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

}  // namespace platform::qt
