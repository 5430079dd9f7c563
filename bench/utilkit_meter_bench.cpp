// The progress meter under the calls of reading a 10001-item index: one
// call per item, ⌊100 × (2k + 1) / p⌋ for p = 20002 pieces, between 0 and
// 100. The baseline makes the same calls to a function that does nothing.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/utilkit/utilkit.h"

namespace {

constexpr int kPieces = 20002;  // 10001 items
constexpr platform::Rgb kDarkRed{128, 0, 0}, kLightGrey{192, 192, 192}, kBlue{0, 0, 255};
const std::string kCaption = "Read/Verify ... BENCH.IDX";

using MeterCall = void (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, platform::Rgb,
                           platform::Rgb, platform::Rgb, std::int16_t, std::string_view);

[[gnu::noinline]] void NoMeter(std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                               platform::Rgb, platform::Rgb, platform::Rgb, std::int16_t percent,
                               std::string_view caption) {
  benchmark::DoNotOptimize(percent);
  benchmark::DoNotOptimize(caption.data());
}

void ReadingRun(MeterCall meter) {
  meter(0, 84, 552, 24, kDarkRed, kLightGrey, kBlue, 0, kCaption);
  for (int k = 0; 2 * k < kPieces; ++k) {
    meter(0, 84, 552, 24, kDarkRed, kLightGrey, kBlue,
          static_cast<std::int16_t>(100 * (2 * k + 1) / kPieces), kCaption);
  }
  meter(0, 84, 552, 24, kDarkRed, kLightGrey, kBlue, 100, kCaption);
}

void PlainCallsOfAReadingRun(benchmark::State& state) {
  for (auto _ : state) ReadingRun(NoMeter);
}
BENCHMARK(PlainCallsOfAReadingRun)->Unit(benchmark::kMillisecond);

void MeterOverAReadingRun(benchmark::State& state) {
  for (auto _ : state) ReadingRun(utilkit::METER);
}
BENCHMARK(MeterOverAReadingRun)->Unit(benchmark::kMillisecond);

// A run of just its first and last call: showing, painting and hiding.
void MeterStartAndEnd(benchmark::State& state) {
  for (auto _ : state) {
    utilkit::METER(0, 84, 552, 24, kDarkRed, kLightGrey, kBlue, 0, kCaption);
    utilkit::METER(0, 84, 552, 24, kDarkRed, kLightGrey, kBlue, 100, kCaption);
  }
}
BENCHMARK(MeterStartAndEnd)->Unit(benchmark::kMillisecond);

// A call in the middle of a run that changes nothing on screen: what most
// of a reading's calls are.
void MeterCallThatChangesNothing(benchmark::State& state) {
  utilkit::METER(0, 84, 552, 24, kDarkRed, kLightGrey, kBlue, 50, kCaption);
  for (auto _ : state) utilkit::METER(0, 84, 552, 24, kDarkRed, kLightGrey, kBlue, 50, kCaption);
  utilkit::METER(0, 84, 552, 24, kDarkRed, kLightGrey, kBlue, 100, kCaption);
}
BENCHMARK(MeterCallThatChangesNothing);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
