// Where the program keeps its state between runs (the recovery copies and
// the locks of running programs), by the base directory rules of the
// desktop: the folder both the program and folioset-cli look in.
#pragma once

#include <string>
#include <string_view>

// The folder of the copies, ending in "/": $XDG_STATE_HOME/folioset/ when
// that variable holds an absolute path, else $HOME/.local/state/folioset/;
// empty when neither is known, and then no copy is kept.
std::string RecoveryFolder(std::string_view stateHome, std::string_view home);
