// A path's folder and name, as the program and folioset-cli both split it.
#pragma once

#include <string_view>

// A path in its folder (up to and including the last "/", empty when there
// is none) and its name (the rest).
std::string_view NameOfPath(std::string_view path);
std::string_view FolderOfPath(std::string_view path);
