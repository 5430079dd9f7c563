// Showing a window by its outer frame. The frame the window manager adds
// is known only once it has framed the window, so the window is shown at
// the full size first and then shrunk by the frame. Where no window
// manager frames and places it, the window is shown once, at the client
// size of a classic frame.
#include "platform/qt/framing.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>

#include "platform/qt/events/event_queue.h"

namespace platform::qt {

namespace {

// How long a window manager may take to frame and map the window.
constexpr int kMapTimeoutMs = 2000;

// The frame the program's windows are laid out for: the one a classic X11
// window manager (openbox, as the tests run it) draws.
constexpr QMargins kClassicFrame(1, 20, 1, 1);

// Beside the caption: the window menu's icon and the caption's buttons.
constexpr int kCaptionRoom = 140;

void WaitExposed(QWidget* window) {
  QWindow* shown = window->windowHandle();
  ProcessUntil([shown] { return shown->isExposed(); }, kMapTimeoutMs);
}

}  // namespace

void FixSize(QWidget* window, QSize size) { window->setFixedSize(size); }

bool WindowSystemPlacesWindows() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QSize ClassicClientSize(QSize frame) { return frame.shrunkBy(kClassicFrame); }

void ShowFramed(QWidget* window, const Rect& frame, SizeRule setSize) {
  const QSize outer(frame.Width(), frame.Height());
  if (!WindowSystemPlacesWindows()) {
    setSize(window, ClassicClientSize(outer));
    window->show();
    WaitExposed(window);
    return;
  }
  setSize(window, outer);
  window->move(frame.left, frame.top);
  window->show();
  WaitExposed(window);
  QWindow* shown = window->windowHandle();
  QMargins margins = shown->frameMargins();
  if (!margins.isNull()) {
    setSize(window, outer.shrunkBy(margins));
    shown->setFramePosition(QPoint(frame.left, frame.top));
  }
}

int CaptionWidth(const QString& caption) {
  const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  return metrics.horizontalAdvance(caption) + kCaptionRoom;
}

}  // namespace platform::qt
