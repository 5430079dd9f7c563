// A path's folder and name, and a path made absolute and plain, as the
// program and folioset-cli both take them.
#pragma once

#include <string>
#include <string_view>

// A path in its folder (up to and including the last "/", empty when there
// is none) and its name (the rest).
std::string_view NameOfPath(std::string_view path);
std::string_view FolderOfPath(std::string_view path);

// The path itself when it begins with "/", else the path below the working
// folder given (one "/" between them).
std::string AbsolutePath(std::string_view path, std::string_view workingFolder);

// An absolute path without "." and ".." entries and doubled "/": one
// index, one name, however the path to it was spelt.
std::string PlainPath(std::string_view absolutePath);
