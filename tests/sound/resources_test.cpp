// The program's sounds and pictures as the rest of the program relies on
// them: the wave images' formats and lengths, sounds that are heard and not
// clipped, pictures of the right sizes and colours, and down faces that are
// their up faces pressed in.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "wave_file.h"
#include "xpm_image.h"

namespace {

using soundtest::ReadWave;
using soundtest::ReadXpm;
using soundtest::XpmPicture;

const std::string kLightGrey = "#C0C0C0";

struct SoundFacts {
  const char* name;
  int channels;
  int bits;
  std::size_t frames;  // 22050 a second for its length
};

const SoundFacts kSounds[] = {
    {"WAVE_1", 1, 8, 11466},   // 0.52 s
    {"WAVE_2", 2, 16, 10584},  // 0.48 s
    {"WAVE_3", 1, 8, 1323},    // 0.06 s
};

TEST(WaveResources, EachIsAWholePcmImageOfItsFormatAndLength) {
  for (const SoundFacts& s : kSounds) {
    SCOPED_TRACE(s.name);
    const platform::WaveImage* wave = resources::Wave(s.name);
    ASSERT_NE(wave, nullptr);
    EXPECT_STREQ(wave->name, s.name);
    auto facts = ReadWave(wave->bytes, wave->size);
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->format, 1);
    EXPECT_EQ(facts->channels, s.channels);
    EXPECT_EQ(facts->rate, 22050);
    EXPECT_EQ(facts->bits, s.bits);
    EXPECT_EQ(facts->blockAlign, s.channels * s.bits / 8);
    EXPECT_EQ(facts->byteRate, 22050 * facts->blockAlign);
    EXPECT_EQ(facts->Frames(), s.frames);
    EXPECT_EQ(facts->data.size(), s.frames * facts->blockAlign) << "a partial frame";
    EXPECT_TRUE(facts->sizesAddUp);
  }
}

TEST(WaveResources, EachIsHeardUnclippedAndStartsAndEndsAtRest) {
  for (const SoundFacts& s : kSounds) {
    SCOPED_TRACE(s.name);
    const platform::WaveImage* wave = resources::Wave(s.name);
    ASSERT_NE(wave, nullptr);
    std::vector<double> samples = ReadWave(wave->bytes, wave->size)->Samples();
    ASSERT_FALSE(samples.empty());
    double peak = 0, energy = 0;
    for (double v : samples) {
      peak = std::max(peak, std::fabs(v));
      energy += v * v;
    }
    double rms = std::sqrt(energy / samples.size());
    EXPECT_GT(peak, 0.25);
    EXPECT_LT(peak, 0.9) << "too close to clipping";
    EXPECT_GT(rms, 0.05) << "hardly heard";
    // A sound that starts or stops away from the rest level clicks.
    for (int c = 0; c < s.channels; ++c) {
      EXPECT_LT(std::fabs(samples[c]), 0.02);
      EXPECT_LT(std::fabs(samples[samples.size() - s.channels + c]), 0.02);
    }
  }
}

TEST(Resources, UnknownNamesHaveNothing) {
  for (const char* name : {"", "WAVE_0", "WAVE_4", "wave_1", "WAVE_1 ", "BITMAP_1"}) {
    EXPECT_EQ(resources::Wave(name), nullptr) << name;
  }
  for (const char* name : {"", "BITMAP_0", "BITMAP_2", "BITMAP_11", "bitmap_3", "ICON_1"}) {
    EXPECT_EQ(resources::Bitmap(name), nullptr) << name;
  }
  for (const char* name : {"", "ICON_0", "ICON_2", "BITMAP_1"}) {
    EXPECT_EQ(resources::Icon(name), nullptr) << name;
  }
}

XpmPicture Picture(platform::XpmImage image, const std::string& name) {
  auto picture = ReadXpm(image);
  if (!picture) ADD_FAILURE() << name << " is not a whole XPM image";
  return picture.value_or(XpmPicture{});
}

XpmPicture Bitmap(int number) {
  std::string name = "BITMAP_" + std::to_string(number);
  return Picture(resources::Bitmap(name), name);
}

TEST(PictureResources, EachHasItsSize) {
  XpmPicture icon = Picture(resources::Icon("ICON_1"), "ICON_1");
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
  XpmPicture strip = Bitmap(1);
  EXPECT_EQ(strip.width, 384);
  EXPECT_EQ(strip.height, 24);
  EXPECT_LE(strip.colours.size(), 16u);
  for (int number = 3; number <= 10; ++number) {
    XpmPicture face = Bitmap(number);
    EXPECT_EQ(face.width, 64) << number;
    EXPECT_EQ(face.height, 40) << number;
  }
}

// Each picture's doubled drawing is the same drawing at twice the size:
// nearly every pixel repeats the picture's pixel under it, all but a few
// along the slants and curves that it draws finer.
TEST(PictureResources, EachDoubledDrawingIsThePictureAtTwiceItsSize) {
  std::vector<std::pair<std::string, platform::Picture>> pictures = {
      {"ICON_1", resources::IconPicture("ICON_1")}};
  for (int number : {1, 3, 4, 5, 6, 7, 8, 9, 10}) {
    std::string name = "BITMAP_" + std::to_string(number);
    pictures.emplace_back(name, resources::BitmapPicture(name));
  }
  constexpr double kLeastAlike = 0.9;
  for (const auto& [name, picture] : pictures) {
    SCOPED_TRACE(name);
    XpmPicture normal = Picture(picture.normal, name);
    XpmPicture doubled = Picture(picture.doubled, name + " doubled");
    ASSERT_EQ(doubled.width, 2 * normal.width);
    ASSERT_EQ(doubled.height, 2 * normal.height);
    int alike = 0;
    for (int y = 0; y < doubled.height; ++y) {
      for (int x = 0; x < doubled.width; ++x) alike += doubled.At(x, y) == normal.At(x / 2, y / 2);
    }
    EXPECT_GE(alike, kLeastAlike * doubled.width * doubled.height);
  }
}

std::set<std::string> ColoursIn(const XpmPicture& p, int x0, int y0, int x1, int y1) {
  std::set<std::string> colours;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) colours.insert(p.At(x, y));
  return colours;
}

TEST(PictureResources, ToolbarStripHoldsFifteenDrawingsAndAPlainGreyOne) {
  XpmPicture strip = Bitmap(1);
  ASSERT_EQ(strip.width, 384);
  for (int image = 0; image < 16; ++image) {
    SCOPED_TRACE("image " + std::to_string(image));
    int left = 24 * image;
    std::set<std::string> colours = ColoursIn(strip, left, 0, left + 23, 23);
    EXPECT_EQ(colours.count("None"), 0u) << "the strip is opaque";
    if (image == 15) {
      EXPECT_EQ(colours, std::set<std::string>{kLightGrey});
    } else {
      EXPECT_EQ(strip.At(left, 0), kLightGrey) << "drawn on the buttons' light grey";
      EXPECT_GE(colours.size(), 3u) << "hardly a drawing";
    }
  }
}

double Lightness(const std::string& colour) {
  unsigned rgb = std::stoul(colour.substr(1), nullptr, 16);
  return 0.299 * (rgb >> 16) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF);
}

// The up face stands out: light along its top and left, dark along its
// bottom and right, with its picture inside x 3..60, y 3..36 on light grey.
// The down face shows the same picture one pixel right and down inside an
// edge that is dark along the top and left.
TEST(PictureResources, EachDownFaceIsItsUpFacePressedIn) {
  const int kRight = 63, kBottom = 39;
  const double kGreyLightness = Lightness(kLightGrey);
  const char* const buttons[] = {"PREV", "NEXT", "GOTO", "EXIT"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(buttons[k]);
    XpmPicture up = Bitmap(2 * k + 3), down = Bitmap(2 * k + 4);
    ASSERT_EQ(up.width, 64);
    ASSERT_EQ(down.width, 64);

    for (int x = 0; x < kRight; ++x) {
      EXPECT_GT(Lightness(up.At(x, 0)), kGreyLightness) << "up, top edge at x " << x;
      EXPECT_LT(Lightness(up.At(x + 1, kBottom)), kGreyLightness) << "up, bottom at x " << x;
      for (int row : {0, 1}) {
        if (x < kRight - 1) {
          EXPECT_LT(Lightness(down.At(x, row)), kGreyLightness) << "down, top at x " << x;
        }
      }
    }
    for (int y = 0; y < kBottom; ++y) {
      EXPECT_GT(Lightness(up.At(0, y)), kGreyLightness) << "up, left edge at y " << y;
      EXPECT_LT(Lightness(up.At(kRight, y + 1)), kGreyLightness) << "up, right at y " << y;
      for (int column : {0, 1}) {
        if (y < kBottom - 1) {
          EXPECT_LT(Lightness(down.At(column, y)), kGreyLightness) << "down, left at y " << y;
        }
      }
    }

    // Nothing of the picture is lost by the shift ...
    EXPECT_EQ(ColoursIn(up, 2, 37, 61, 37), std::set<std::string>{kLightGrey});
    EXPECT_EQ(ColoursIn(up, 61, 2, 61, 37), std::set<std::string>{kLightGrey});
    // ... the pressed face opens with a row and a column of light grey ...
    EXPECT_EQ(ColoursIn(down, 2, 2, 61, 2), std::set<std::string>{kLightGrey});
    EXPECT_EQ(ColoursIn(down, 2, 2, 2, 37), std::set<std::string>{kLightGrey});
    // ... and shows the very picture of the up face, moved.
    int moved = 0;
    for (int y = 3; y <= 37; ++y) {
      for (int x = 3; x <= 61; ++x) moved += down.At(x, y) == up.At(x - 1, y - 1);
    }
    EXPECT_EQ(moved, 35 * 59);
    EXPECT_GE(ColoursIn(up, 3, 3, 60, 36).size(), 3u) << "hardly a picture";
  }
}

}  // namespace
