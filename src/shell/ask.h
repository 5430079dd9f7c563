// The program's message boxes: captioned "FolioApp - " and the command
// word, with the question icon where there is a choice and the
// information icon for a plain OK.
#pragma once

#include <string_view>

#include "platform/dialogs.h"

platform::Answer Ask(std::string_view text, platform::MessageButtons buttons);
