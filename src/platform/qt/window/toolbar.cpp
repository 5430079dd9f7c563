// The toolbar: a row of push buttons with images cut from a strip, on the
// canvas at its top-left corner. Its background is left to the canvas, so
// the program's own band shows around the buttons. A button's tooltip
// text comes from the program's tooltip hook when the tooltip is due; the
// same text, asked as the button is made, is its name for a screen reader.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include "platform/hooks.h"
#include "platform/qt/canvas/canvas.h"
#include "platform/qt/events/event_queue.h"
#include "platform/qt/hooks/hooks.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"
#include "platform/window.h"

namespace platform {

namespace {

// A button is its image plus a raised border; the band has a margin above
// and below: 24-pixel images make a 36-pixel band.
constexpr int kButtonExtraWidth = 7;
constexpr int kButtonExtraHeight = 6;
constexpr int kBandMargin = 3;
constexpr int kSeparatorWidth = 8;

constexpr char kCommandIdProperty[] = "commandId";

// The band that holds the buttons: a tool bar to a screen reader.
class ToolbarBand : public QWidget {
 public:
  using QWidget::QWidget;
};

QAccessibleInterface* BandFactory(const QString&, QObject* object) {
  if (auto* band = dynamic_cast<ToolbarBand*>(object)) {
    return new QAccessibleWidget(band, QAccessible::ToolBar);
  }
  return nullptr;
}

class TooltipAsker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* button = static_cast<QWidget*>(object);
    TooltipHook hook = qt::CurrentTooltipHook();
    std::string text = hook != nullptr ? hook(button->property(kCommandIdProperty).toInt()) : "";
    if (text.empty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), qt::ToQString(text), button);
    }
    return true;
  }
};

QToolButton* MakeButton(QWidget* bar, WindowHandle window, const ToolbarEntry& entry,
                        const Picture& strip, int imageSize) {
  auto* button = new QToolButton(bar);
  button->setIcon(qt::StripTileIcon(strip, entry.image, imageSize));
  button->setIconSize(QSize(imageSize, imageSize));
  button->setFocusPolicy(Qt::NoFocus);
  button->setProperty(kCommandIdProperty, entry.id);
  // A screen reader calls the button by its tooltip, since its face is a picture.
  if (TooltipHook hook = qt::CurrentTooltipHook()) {
    button->setAccessibleName(qt::ToQString(hook(entry.id)));
  }
  int id = entry.id;
  QObject::connect(button, &QToolButton::clicked,
                   [window, id] { qt::EnqueueCommand(window, id, CommandSource::Toolbar); });
  return button;
}

}  // namespace

void CreateToolbar(WindowHandle window, int controlId, const std::vector<ToolbarEntry>& entries,
                   Picture strip, int imageSize) {
  qt::Canvas* canvas = qt::CanvasOf(window);
  if (canvas == nullptr) return;
  static const bool readable = (QAccessible::installFactory(BandFactory), true);
  (void)readable;
  auto* bar = new ToolbarBand(canvas);
  bar->setObjectName("toolbar");
  bar->setProperty("controlId", controlId);
  auto* tooltips = new TooltipAsker(bar);
  const QSize buttonSize(imageSize + kButtonExtraWidth, imageSize + kButtonExtraHeight);
  int x = 0;
  for (const ToolbarEntry& entry : entries) {
    if (entry.separator) {
      x += kSeparatorWidth;
      continue;
    }
    QToolButton* button = MakeButton(bar, window, entry, strip, imageSize);
    button->setGeometry(QRect(QPoint(x, kBandMargin), buttonSize));
    button->installEventFilter(tooltips);
    x += buttonSize.width();
  }
  bar->setGeometry(0, 0, x, buttonSize.height() + 2 * kBandMargin);
  bar->show();
}

}  // namespace platform
