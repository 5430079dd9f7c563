// Showing a window by its outer frame. The frame the window manager adds
// is known only once it has framed the window, so the window is shown at
// the full size first and then shrunk by the frame.
#include "platform/qt/framing.h"

#include <QWidget>
#include <QWindow>

#include "platform/qt/events/event_queue.h"

namespace platform::qt {

namespace {

// How long a window manager may take to frame and map the window.
constexpr int kMapTimeoutMs = 2000;

}  // namespace

void FixSize(QWidget* window, QSize size) { window->setFixedSize(size); }

void ShowFramed(QWidget* window, const Rect& frame, SizeRule setSize) {
  setSize(window, QSize(frame.Width(), frame.Height()));
  window->move(frame.left, frame.top);
  window->show();
  QWindow* shown = window->windowHandle();
  ProcessUntil([shown] { return shown->isExposed(); }, kMapTimeoutMs);
  QMargins margins = shown->frameMargins();
  if (!margins.isNull()) {
    setSize(window, QSize(frame.Width() - margins.left() - margins.right(),
                          frame.Height() - margins.top() - margins.bottom()));
    shown->setFramePosition(QPoint(frame.left, frame.top));
  }
}

}  // namespace platform::qt
