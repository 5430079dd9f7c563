// The progress meter's placement and colours.
#include "shell/meter.h"

#include <cstdint>

#include "platform/utilkit/utilkit.h"
#include "shell/colours.h"
#include "shell/state.h"

namespace {
constexpr int kMeterHeight = 24;
}

// Both top and percent are narrowed to 16 bits, so callers must keep them in that range; percent
// is passed on unclamped.
void ShowMeter(int top, int percent, std::string_view caption) {
  utilkit::METER(0, static_cast<std::int16_t>(top), kMainWindowWidth, kMeterHeight, colour::DarkRed,
                 colour::LightGrey, colour::Blue, static_cast<std::int16_t>(percent), caption);
}
