// The viewer's own page on how to use it, in the help format.
#pragma once

#include <QString>

namespace platform::qt {

QString UsingHelpSource();

}  // namespace platform::qt
