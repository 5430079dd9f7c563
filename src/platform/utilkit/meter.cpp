// The progress meter: one frameless window that stays on top and never takes
// the focus, showing the caption beside a bar filled to the percentage. Its
// callers run a tight loop without an event loop and call once per item, so
// a call that changes nothing on screen costs a few comparisons, and the
// window is painted at most once per screen frame, straight to the screen.
//
// Colours: the first draws the frames and the texts, the second fills the
// background (and draws the percentage where the bar covers it), the third
// fills the bar.
//
// A screen reader finds the window as a progress bar named by its caption,
// with the percentage shown as its value, and hears each new percentage.
#include <time.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

constexpr qint64 kFrameNanoseconds = 16'000'000;
constexpr int kFullPercent = 100;
constexpr int kInset = 3;       // between the window's frame and its contents
constexpr int kCaptionGap = 8;  // between the caption and the bar
constexpr int kMinimumFontPixels = 8;
constexpr int kExposeWaitMilliseconds = 250;  // for a window manager to map a new window
const char* const kObjectName = "utilkitMeter";
const char* const kPaintedPercentProperty = "paintedPercent";  // what the last paint showed

struct MeterLook {
  QRect rect;
  platform::Rgb ink, background, bar;
  std::string caption;
};

bool SameLook(const MeterLook& look, const QRect& rect, platform::Rgb ink, platform::Rgb background,
              platform::Rgb bar, std::string_view caption) {
  return look.rect == rect && look.ink == ink && look.background == background && look.bar == bar &&
         look.caption == caption;
}

QColor Colour(platform::Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

class MeterWindow : public QWidget {
 public:
  MeterWindow()
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus) {
    setObjectName(kObjectName);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

  MeterLook look;
  int percent = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

void MeterWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QColor ink = Colour(look.ink), background = Colour(look.background);
  painter.fillRect(rect(), background);
  painter.setPen(ink);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  QRect inner = rect().adjusted(kInset, kInset, -kInset, -kInset);
  QString caption = QString::fromStdString(look.caption);
  int captionWidth = 0;
  if (!caption.isEmpty()) {
    captionWidth =
        std::min(fontMetrics().horizontalAdvance(caption) + kCaptionGap, inner.width() / 2);
    QRect captionRect(inner.left(), inner.top(), captionWidth - kCaptionGap, inner.height());
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(caption, Qt::ElideMiddle, captionRect.width()));
  }

  QRect barFrame = inner.adjusted(captionWidth, 0, 0, 0);
  painter.drawRect(barFrame.adjusted(0, 0, -1, -1));
  QRect trough = barFrame.adjusted(1, 1, -1, -1);
  QRect filled(trough.topLeft(), QSize(trough.width() * percent / kFullPercent, trough.height()));
  painter.fillRect(filled, Colour(look.bar));
  // The percentage in the middle of the bar, in the background's colour
  // where the bar lies under it.
  QString label = QString::number(percent) + "%";
  painter.setClipRect(trough.adjusted(filled.width(), 0, 0, 0));
  painter.drawText(trough, Qt::AlignCenter, label);
  painter.setClipRect(filled);
  painter.setPen(background);
  painter.drawText(trough, Qt::AlignCenter, label);
  setProperty(kPaintedPercentProperty, percent);
}

class MeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit MeterAccessible(MeterWindow* window)
      : QAccessibleWidget(window, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // The name is the window's title, the caption.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return QString::number(Percent()) + "%";
    return QAccessibleWidget::text(kind);
  }
  QVariant currentValue() const override { return Percent(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return kFullPercent; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  int Percent() const { return static_cast<const MeterWindow*>(widget())->percent; }
};

QAccessibleInterface* MeterFactory(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<MeterWindow*>(object)) return new MeterAccessible(window);
  return nullptr;
}

// Nanoseconds by the system's coarse monotonic clock: it is read once for
// every call of a run of ten thousand, and its few milliseconds' grain is
// fine for a frame of 16.
qint64 CoarseNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Meter {
  QPointer<MeterWindow> window;
  QTimer* catchUp = nullptr;  // paints a value left waiting when an event loop runs
  int shown = -1;             // the percentage on screen
  int latest = -1;            // the percentage of the last call
  qint64 paintedAt = 0;       // CoarseNanoseconds() of the last paint
  bool painting = false;
};

Meter& TheMeter() {
  static Meter meter;
  return meter;
}

// Paints and pushes the picture out at once: the caller will not return to
// an event loop until its run is over.
void Paint(Meter& meter, int percent) {
  meter.painting = true;
  meter.window->percent = percent;
  meter.shown = percent;
  meter.window->repaint();
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent changed(meter.window.data(), percent);
    QAccessible::updateAccessibility(&changed);
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QGuiApplication::sync();
  meter.paintedAt = CoarseNanoseconds();
  meter.painting = false;
}

void CatchUp() {
  Meter& meter = TheMeter();
  if (meter.painting || !meter.window || !meter.window->isVisible()) return;
  if (meter.latest != meter.shown) Paint(meter, meter.latest);
}

void MakeWindow(Meter& meter) {
  static const bool readable = (QAccessible::installFactory(MeterFactory), true);
  (void)readable;
  meter.window = new MeterWindow;
  meter.catchUp = new QTimer(meter.window);
  meter.catchUp->setSingleShot(true);
  meter.catchUp->setTimerType(Qt::PreciseTimer);
  QObject::connect(meter.catchUp, &QTimer::timeout, CatchUp);
}

void Close(Meter& meter) {
  meter.catchUp->stop();
  meter.window->hide();
}

// The window system maps and unmaps a window in its own time, and a window
// is painted only while it is mapped. The caller runs no event loop while
// the meter is up, and maybe none between two runs, so the meter waits
// (briefly, at most) for a change of its window to take effect.
void WaitForExposure(QWidget& window, bool exposed) {
  QWindow* handle = window.windowHandle();
  QElapsedTimer waited;
  waited.start();
  while (handle->isExposed() != exposed && waited.elapsed() < kExposeWaitMilliseconds) {
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (handle->isExposed() != exposed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void Start(Meter& meter, MeterLook look, int percent) {
  MeterWindow& window = *meter.window;
  QFont font = window.font();
  font.setPixelSize(std::max(kMinimumFontPixels, (look.rect.height() - 2 * kInset) * 3 / 4));
  window.setFont(font);
  window.setGeometry(look.rect);
  window.setWindowTitle(QString::fromStdString(look.caption));
  window.look = std::move(look);
  // The unmapping that ended the last run may still be on its way.
  if (!window.isVisible() && window.windowHandle() != nullptr) WaitForExposure(window, false);
  window.show();
  WaitForExposure(window, true);
  meter.latest = percent;
  Paint(meter, percent);
}

}  // namespace

void METER(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
           platform::Rgb colour1, platform::Rgb colour2, platform::Rgb colour3,
           std::int16_t percent, std::string_view caption) {
  Meter& meter = TheMeter();
  int value = std::clamp<int>(percent, 0, kFullPercent);
  if (!meter.window) MakeWindow(meter);
  QRect rect(left, top, width, height);

  if (!meter.window->isVisible() ||
      !SameLook(meter.window->look, rect, colour1, colour2, colour3, caption)) {
    Start(meter, MeterLook{rect, colour1, colour2, colour3, std::string(caption)}, value);
  } else {
    meter.latest = value;
    if (value == meter.shown) return;
    qint64 sincePaint = CoarseNanoseconds() - meter.paintedAt;
    if (value != kFullPercent && sincePaint < kFrameNanoseconds) {
      if (!meter.catchUp->isActive()) {
        qint64 rest = kFrameNanoseconds - sincePaint;
        meter.catchUp->start(static_cast<int>(rest / 1'000'000) + 1);
      }
      return;
    }
    Paint(meter, value);
  }
  if (value == kFullPercent) Close(meter);
}

}  // namespace utilkit
