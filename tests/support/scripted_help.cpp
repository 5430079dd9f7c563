// The help viewer on the script: what it was asked to show, recorded.
#include <string>

#include "platform/help.h"
#include "script_state.h"

namespace platform {

void ShowHelpFile(WindowHandle owner, std::string_view path, HelpPage page) {
  script::Record("help " + script::WindowName(owner) + " " + script::Quote(path) +
                 (page == HelpPage::Contents ? " contents" : " using-help"));
}

}  // namespace platform
