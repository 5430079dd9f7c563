// The help viewer: a window of its own that shows a help file of the
// program's format (described in the README) with its contents, links
// between topics, back and forward, and a search over its topics.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform {

enum class HelpPage {
  Contents,   // the file's first topic
  UsingHelp,  // the viewer's own page on how to use it
};

// Opens the viewer on the file at path (or brings the open viewer to the
// front, with the file read again) and shows the page. Returns at once:
// the viewer runs beside the program and does not block it. A file that
// cannot be read or is not of the help format is shown as a message in the
// viewer, never as its raw content.
void ShowHelpFile(WindowHandle owner, std::string_view path, HelpPage page);

}  // namespace platform
