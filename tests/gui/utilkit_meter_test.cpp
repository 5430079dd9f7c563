// The progress meter: where it stands, what it paints, and how seldom it
// paints when a reading calls it once per item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/utilkit/utilkit.h"

namespace {

constexpr std::int16_t kLeft = 0, kTop = 84, kWidth = 552, kHeight = 24;
constexpr platform::Rgb kDarkRed{128, 0, 0}, kLightGrey{192, 192, 192}, kBlue{0, 0, 255};
constexpr int kFrameMilliseconds = 16;
const char* const kCaption = "Read/Verify ... FOLIO.IDX";

void CallMeter(int percent, std::string_view caption = kCaption) {
  utilkit::METER(kLeft, kTop, kWidth, kHeight, kDarkRed, kLightGrey, kBlue,
                 static_cast<std::int16_t>(percent), caption);
}

QWidget* MeterWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "utilkitMeter") return widget;
  }
  return nullptr;
}

int PaintedPercent() {
  QWidget* window = MeterWindow();
  return window ? window->property("paintedPercent").toInt() : -1;
}

// Counts the paint events the meter's window receives.
class PaintCounter : public QObject {
 public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == "utilkitMeter") ++paints;
    return false;
  }
};

TEST(ProgressMeter, StandsAtTheGivenRectangleOnTopWithoutTakingTheFocus) {
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  CallMeter(0);
  QWidget* window = MeterWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->geometry(), QRect(kLeft, kTop, kWidth, kHeight));
  Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_EQ(window->windowType(), Qt::Tool);
  EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
  // The offscreen platform activates every window it shows; a real one
  // leaves the focus where it was.
  if (QGuiApplication::platformName() != "offscreen") {
    EXPECT_EQ(QApplication::activeWindow(), &other);
  }
  CallMeter(100);
  EXPECT_FALSE(window->isVisible());
}

TEST(ProgressMeter, PaintsTheCaptionAndABarFilledToThePercentageInTheGivenColours) {
  const platform::Rgb ink{10, 20, 30}, ground{200, 210, 220}, bar{0, 160, 0};
  for (int percent : {25, 75}) {
    utilkit::METER(kLeft, kTop, kWidth, kHeight, ink, ground, bar,
                   static_cast<std::int16_t>(percent), "");
    QImage picture = MeterWindow()->grab().toImage();
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(ink.r, ink.g, ink.b));
    // A row under the percentage's text: the bar's share of it is the percentage.
    int barPixels = 0, groundPixels = 0;
    for (int x = 0; x < kWidth; ++x) {
      QColor colour = picture.pixelColor(x, kHeight - 6);
      barPixels += colour == QColor(bar.r, bar.g, bar.b);
      groundPixels += colour == QColor(ground.r, ground.g, ground.b);
    }
    EXPECT_NEAR(100.0 * barPixels / kWidth, percent, 2.0);
    EXPECT_GT(groundPixels, 0);
    EXPECT_EQ(picture.pixelColor(4, kHeight - 6), QColor(bar.r, bar.g, bar.b))
        << "the bar starts at the left without a caption";
    utilkit::METER(kLeft, kTop, kWidth, kHeight, ink, ground, bar, 100, "");
  }

  CallMeter(0);
  QImage withCaption = MeterWindow()->grab().toImage();
  int inkPixels = 0;  // the caption's letters, left of the bar
  for (int x = 4; x < kWidth / 2; ++x) {
    for (int y = 4; y < kHeight - 4; ++y) {
      inkPixels += withCaption.pixelColor(x, y) == QColor(kDarkRed.r, kDarkRed.g, kDarkRed.b);
    }
  }
  EXPECT_GT(inkPixels, 20);
  CallMeter(100);
}

// Within one frame of a paint a new value is only recorded; the next call
// after the frame paints it, and so does an event loop run meanwhile. 100
// is painted at once, and the meter closes.
TEST(ProgressMeter, PaintsAtMostOncePerFrameButAlwaysTheFinalHundred) {
  PaintCounter counter;
  CallMeter(0);
  QElapsedTimer sincePaint;
  sincePaint.start();
  EXPECT_EQ(PaintedPercent(), 0);
  int paints = counter.paints;
  CallMeter(10);
  if (sincePaint.elapsed() < kFrameMilliseconds / 2) {
    EXPECT_EQ(PaintedPercent(), 0);
    EXPECT_EQ(counter.paints, paints);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kFrameMilliseconds + 4));
  CallMeter(10);
  EXPECT_EQ(PaintedPercent(), 10);
  EXPECT_GT(counter.paints, paints);

  sincePaint.start();
  CallMeter(20);
  bool withinFrame = sincePaint.elapsed() < kFrameMilliseconds / 2;
  if (withinFrame) {
    EXPECT_EQ(PaintedPercent(), 10);
  }
  QTest::qWait(3 * kFrameMilliseconds);
  EXPECT_EQ(PaintedPercent(), 20);

  CallMeter(30);
  CallMeter(100);
  EXPECT_EQ(PaintedPercent(), 100);
  EXPECT_FALSE(MeterWindow()->isVisible());
}

// The calls of reading an index of 10001 items: ⌊100 × (2k + 1) / p⌋ for
// p = 20002 pieces, then 100.
TEST(ProgressMeter, ARunOfTenThousandCallsPaintsSeldomAndShowsOnlyValuesItWasGiven) {
  const int pieces = 20002;
  std::vector<int> percents{0};
  for (int k = 0; 2 * k < pieces; ++k) percents.push_back(100 * (2 * k + 1) / pieces);
  percents.push_back(100);

  PaintCounter counter;
  QElapsedTimer run;
  run.start();
  int shown = -1, changes = 0;
  for (int percent : percents) {
    int paintsBefore = counter.paints;
    CallMeter(percent);
    if (counter.paints > paintsBefore) {
      ASSERT_EQ(PaintedPercent(), percent) << "a paint shows the value of its own call";
    }
    if (PaintedPercent() != shown) {
      ASSERT_GT(PaintedPercent(), shown) << "the values shown only grow";
      shown = PaintedPercent();
      ++changes;
    }
  }
  qint64 milliseconds = run.elapsed();
  EXPECT_EQ(PaintedPercent(), 100);
  EXPECT_FALSE(MeterWindow()->isVisible());
  // One paint to start, one per frame that passed, the final 100, and the
  // first exposure of the window.
  EXPECT_LE(changes, 2 + milliseconds / kFrameMilliseconds);
  EXPECT_LE(counter.paints, 3 + milliseconds / kFrameMilliseconds)
      << counter.paints << " paints in " << milliseconds << " ms";
}

// A run that never reached 100 is left behind by the next one.
TEST(ProgressMeter, ANewRunOrANewCaptionStartsAfresh) {
  CallMeter(0, "Write/Verify ... folio.idx");
  CallMeter(100, "Write/Verify ... folio.idx");
  ASSERT_FALSE(MeterWindow()->isVisible());
  CallMeter(37, "Read/Verify ... OTHER.IDX");
  EXPECT_TRUE(MeterWindow()->isVisible());
  EXPECT_EQ(PaintedPercent(), 37);
  EXPECT_EQ(MeterWindow()->windowTitle(), "Read/Verify ... OTHER.IDX");

  CallMeter(0, "Read/Verify ... THIRD.IDX");  // at once, though within the frame
  EXPECT_EQ(PaintedPercent(), 0);
  EXPECT_EQ(MeterWindow()->windowTitle(), "Read/Verify ... THIRD.IDX");
  CallMeter(100, "Read/Verify ... THIRD.IDX");
  EXPECT_FALSE(MeterWindow()->isVisible());
}

}  // namespace
