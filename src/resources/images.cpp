// Placeholder until the drawn images land: every name resolves to one grey pixel.
#include "resources/resources.h"

namespace resources {
namespace {
const char* const kGreyPixel[] = {"1 1 1 1", "  c #C0C0C0", " "};
}
platform::XpmImage Icon(std::string_view) { return kGreyPixel; }
platform::XpmImage Bitmap(std::string_view) { return kGreyPixel; }
}  // namespace resources
