// The canvas drawing of the Qt platform, per call, on Qt's offscreen
// platform: a status-panel fill, the status text, and a fill of the whole
// client area, each next to the plain QPainter call on an image of the
// same size as its baseline.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtGlobal>

#include "platform/canvas.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_platform.h"
#include "platform/window.h"

namespace {

using platform::Rect;
using platform::Rgb;

constexpr Rgb kLightGrey{192, 192, 192};
constexpr Rgb kDarkRed{128, 0, 0};
// Rect holds left, top, right and bottom edges, unlike QRect, which takes a width and a height.
// The baselines must convert by hand, so a change here needs the same change there.
constexpr Rect kMessagePanel{0, 435, 348, 455};
constexpr Rect kMessageText{7, 439, 348, 452};
const platform::Font kStatusFont{"Arial", 14, 400};
constexpr char kStatusText[] = "Write index file to disk with old name";

// Stays kNoWindow until main creates the window; the benchmarks and ClientImage read it, so none
// may run earlier.
platform::WindowHandle g_window = platform::kNoWindow;

// Takes its size from the live window at each call. The fill is needed because a new QImage starts
// with uninitialised pixels.
QImage ClientImage() {
  platform::Size size = platform::ClientSize(g_window);
  QImage image(size.width, size.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void BM_FillRect(benchmark::State& state) {
  for (auto _ : state) platform::FillRect(g_window, kMessagePanel, kLightGrey);
  // Events left pending by the calls are handled after the timed loop, so they stay out of the
  // per-call figure.
  QCoreApplication::processEvents();
}
BENCHMARK(BM_FillRect);

void BM_FillRectBaseline(benchmark::State& state) {
  QImage image = ClientImage();
  // The height is 455 - 435 = 20, from kMessagePanel.
  const QRect panel(0, 435, 348, 20);
  for (auto _ : state) {
    // Made anew on each pass, so beginning and ending the painter count towards the baseline.
    QPainter painter(&image);
    painter.fillRect(panel, QColor(192, 192, 192));
  }
}
BENCHMARK(BM_FillRectBaseline);

void BM_DrawStatusText(benchmark::State& state) {
  const platform::TextStyle style{kDarkRed, kLightGrey, true, platform::Align::Left, true, true};
  for (auto _ : state) platform::DrawText(g_window, kMessageText, kStatusText, kStatusFont, style);
  QCoreApplication::processEvents();
}
BENCHMARK(BM_DrawStatusText);

void BM_DrawStatusTextBaseline(benchmark::State& state) {
  QImage image = ClientImage();
  // Converted once, outside the timing; only setting it on each new painter is measured.
  const QFont font = platform::qt::QtFont(kStatusFont);
  // kMessageText as a width and a height: 348 - 7 = 341 and 452 - 439 = 13.
  const QRect box(7, 439, 341, 13);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, kStatusText);
  }
}
BENCHMARK(BM_DrawStatusTextBaseline);

void BM_FillWholeClient(benchmark::State& state) {
  platform::Size size = platform::ClientSize(g_window);
  const Rect all{0, 0, size.width, size.height};
  for (auto _ : state) platform::FillRect(g_window, all, kLightGrey);
  QCoreApplication::processEvents();
}
BENCHMARK(BM_FillWholeClient);

void BM_FillWholeClientBaseline(benchmark::State& state) {
  QImage image = ClientImage();
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(192, 192, 192));
  }
}
BENCHMARK(BM_FillWholeClientBaseline);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Must come before InitQtPlatform, since Qt reads the variable when it starts. A value already
  // set by the caller wins.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  platform::InitQtPlatform(argc, argv);
  platform::MainWindowSpec request;
  request.title = "Benchmark";
  request.frame = Rect{0, 0, 552, 480};
  // BENCHMARK only registers the functions, so creating the window here is early enough for them
  // all.
  g_window = platform::CreateMainWindow(request);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::DestroyWindow(g_window);
  return 0;
}
