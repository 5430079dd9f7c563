// Placeholder until the generated sounds land.
#include "resources/resources.h"

namespace resources {
const platform::WaveImage* Wave(std::string_view) { return nullptr; }
}  // namespace resources
