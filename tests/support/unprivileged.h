// Running part of a test as a user who is not root, so that the file
// system's permissions hold: in a child process as user and group 65534
// (nobody) when the tests run as root, as the tests' own user otherwise.
#pragma once

#include <functional>
#include <string>

namespace fixture {

inline constexpr unsigned kNobody = 65534;
inline constexpr unsigned kNoGroup = 65534;

// Runs work in the child and answers the text it returned, or what went
// wrong ("cannot drop privileges", "exception: ...").
std::string RunAsNobody(const std::function<std::string()>& work);

}  // namespace fixture
