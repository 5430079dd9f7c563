// wavegen: synthesises the program's three sounds and writes them, as
// RIFF/WAVE images in byte arrays, into a C++ source file that the resources
// library compiles. Run by the build:
//
//   wavegen OUTPUT.cpp       the source file with the table kWaveImages
//   wavegen --wav FOLDER     the same sounds as WAVE_1.wav ... to listen to
//
// Every sound is computed afresh from the recipes below, so the output is the
// same on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One channel of samples in -1..1.
using Signal = std::vector<double>;

struct SoundRecipe {
  const char* name;
  int channels;
  int bits;
  double seconds;
  double peak;  // the loudest sample as a share of full scale
  std::vector<Signal> (*synthesise)(int frames);
};

int FrameCount(double seconds) { return static_cast<int>(std::lround(kRate * seconds)); }

double Seconds(int frame) { return static_cast<double>(frame) / kRate; }

// 0 before the start, rising to 1 along a raised cosine over rise seconds:
// smooth at both ends, so that no click is heard.
double SoftRise(double t, double rise) {
  if (t <= 0) return 0;
  if (t >= rise) return 1;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / rise);
}

// A struck bell-like note: its fundamental rings longest, the upper partials
// fade sooner, which gives a soft chime rather than a beep.
void AddChimeNote(Signal& out, double frequency, double start, double ring, double level) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i)) - start;
    if (t <= 0) continue;
    double attack = SoftRise(t, 0.006);
    double tone = std::sin(kTwoPi * frequency * t) * std::exp(-t / ring) +
                  0.30 * std::sin(kTwoPi * 2.0 * frequency * t) * std::exp(-t / (ring * 0.45)) +
                  0.12 * std::sin(kTwoPi * 3.0 * frequency * t) * std::exp(-t / (ring * 0.25));
    out[i] += level * attack * tone;
  }
}

// A mellow held tone (odd partials falling off steeply, like a soft reed),
// with a smooth rise and release so that it starts and stops without a click.
void AddHeldTone(Signal& out, double frequency, double start, double stop, double level) {
  constexpr double kRise = 0.010, kRelease = 0.030;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i)) - start;
    double left = stop - start - t;
    if (t <= 0 || left <= 0) continue;
    double envelope = SoftRise(t, kRise) * SoftRise(left, kRelease) * std::exp(-t / 0.6);
    double tone = 0;
    for (int k = 1; k <= 7; k += 2) tone += std::sin(kTwoPi * k * frequency * t) / (k * k);
    out[i] += level * envelope * tone;
  }
}

// Fades the last share of a sound to nothing.
void FadeOut(Signal& out, double seconds) {
  int fade = std::min<int>(FrameCount(seconds), static_cast<int>(out.size()));
  for (int j = 0; j < fade; ++j) {
    out[out.size() - 1 - j] *= SoftRise(Seconds(j), seconds);
  }
}

// Going ahead: two chime notes rising a fourth, E5 then A5.
std::vector<Signal> GoingAhead(int frames) {
  Signal s(frames, 0.0);
  AddChimeNote(s, 659.26, 0.000, 0.10, 0.8);
  AddChimeNote(s, 880.00, 0.140, 0.14, 1.0);
  FadeOut(s, 0.050);
  return {s};
}

// Refusal: two low tones falling a fourth, D4 then A3, the first a little
// to the left and the second a little to the right.
std::vector<Signal> Refusal(int frames) {
  Signal first(frames, 0.0), second(frames, 0.0);
  AddHeldTone(first, 293.66, 0.000, 0.200, 1.0);
  AddHeldTone(second, 220.00, 0.220, 0.480, 1.0);
  Signal left(frames), right(frames);
  for (int i = 0; i < frames; ++i) {
    left[i] = first[i] + 0.8 * second[i];
    right[i] = 0.8 * first[i] + second[i];
  }
  return {left, right};
}

// The menu tick: a short, quickly damped knock, soft rather than sharp.
std::vector<Signal> MenuTick(int frames) {
  Signal s(frames, 0.0);
  for (int i = 0; i < frames; ++i) {
    double t = Seconds(i);
    double envelope = SoftRise(t, 0.0015) * std::exp(-t / 0.008);
    s[i] = envelope * (std::sin(kTwoPi * 1400.0 * t) +
                       0.25 * std::sin(kTwoPi * 2900.0 * t) * std::exp(-t / 0.003));
  }
  FadeOut(s, 0.015);
  return {s};
}

const SoundRecipe kRecipes[] = {
    {"WAVE_1", 1, 8, 0.52, 0.80, GoingAhead},
    {"WAVE_2", 2, 16, 0.48, 0.60, Refusal},
    {"WAVE_3", 1, 8, 0.06, 0.50, MenuTick},
};

void PutLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.push_back(static_cast<unsigned char>(value >> (8 * b)));
}

void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// Scales the channels so that the loudest sample reaches the recipe's peak,
// interleaves and quantises them: 8 bits unsigned around 128, 16 bits signed.
std::vector<unsigned char> PcmBytes(const SoundRecipe& recipe,
                                    const std::vector<Signal>& channels) {
  double loudest = 0;
  for (const Signal& c : channels)
    for (double v : c) loudest = std::max(loudest, std::fabs(v));
  double gain = loudest > 0 ? recipe.peak / loudest : 0;
  std::vector<unsigned char> out;
  for (std::size_t i = 0; i < channels[0].size(); ++i) {
    for (const Signal& c : channels) {
      double v = c[i] * gain;
      if (recipe.bits == 8) {
        out.push_back(static_cast<unsigned char>(128 + std::lround(v * 127)));
      } else {
        auto sample = static_cast<std::int16_t>(std::lround(v * 32767));
        PutLe(out, static_cast<std::uint16_t>(sample), 2);
      }
    }
  }
  return out;
}

std::vector<unsigned char> WaveImage(const SoundRecipe& recipe) {
  int frames = FrameCount(recipe.seconds);
  std::vector<Signal> channels = recipe.synthesise(frames);
  std::vector<unsigned char> data = PcmBytes(recipe, channels);
  std::uint32_t blockAlign = recipe.channels * recipe.bits / 8;
  std::uint32_t padded = data.size() + (data.size() & 1);  // chunks keep an even size

  std::vector<unsigned char> out;
  PutTag(out, "RIFF");
  PutLe(out, 4 + (8 + 16) + (8 + padded), 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, recipe.channels, 2);
  PutLe(out, kRate, 4);
  PutLe(out, kRate * blockAlign, 4);
  PutLe(out, blockAlign, 2);
  PutLe(out, recipe.bits, 2);
  PutTag(out, "data");
  PutLe(out, data.size(), 4);
  out.insert(out.end(), data.begin(), data.end());
  if (padded != data.size()) out.push_back(0);
  return out;
}

bool WriteSource(const std::string& path) {
  std::ofstream out(path);
  out << "// Written by wavegen (src/resources/sounds/wavegen.cpp) at build time: do not edit.\n"
         "#include \"resources/sounds/wave_images.h\"\n\n"
         "namespace resources {\nnamespace {\n";
  int n = 0;
  for (const SoundRecipe& recipe : kRecipes) {
    std::vector<unsigned char> bytes = WaveImage(recipe);
    out << "\nconst unsigned char kBytes" << ++n << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02x,", bytes[i]);
      out << (i % 16 == 0 ? "\n    " : " ") << hex;
    }
    out << "\n};\n";
  }
  out << "\n}  // namespace\n\nconst platform::WaveImage kWaveImages[kWaveImageCount] = {\n";
  n = 0;
  for (const SoundRecipe& recipe : kRecipes) {
    ++n;
    out << "    {\"" << recipe.name << "\", kBytes" << n << ", sizeof kBytes" << n << "},\n";
  }
  out << "};\n\n}  // namespace resources\n";
  return static_cast<bool>(out);
}

bool WriteWaveFiles(const std::string& folder) {
  for (const SoundRecipe& recipe : kRecipes) {
    std::vector<unsigned char> bytes = WaveImage(recipe);
    std::ofstream out(folder + "/" + recipe.name + ".wav", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool ok = false;
  if (argc == 2) {
    ok = WriteSource(argv[1]);
  } else if (argc == 3 && std::string(argv[1]) == "--wav") {
    ok = WriteWaveFiles(argv[2]);
  } else {
    std::cerr << "usage: wavegen OUTPUT.cpp | wavegen --wav FOLDER\n";
    return 2;
  }
  if (!ok) std::cerr << "wavegen: cannot write the output\n";
  return ok ? 0 : 1;
}
