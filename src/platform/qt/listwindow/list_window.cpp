// The list window on Qt. Its scroll bars do not scroll anything: each
// action on a bar is queued as the program's Scroll event and the bar is
// held where it was, until the program sets its position.
#include "platform/qt/listwindow/list_window.h"

#include <QGridLayout>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "platform/listwindow.h"
#include "platform/qt/canvas/canvas.h"
#include "platform/qt/events/event_queue.h"
#include "platform/qt/framing.h"
#include "platform/qt/registry.h"

namespace platform {

namespace {

// A caption with the system menu and the close box; the fixed size leaves
// no sizing border.
constexpr Qt::WindowFlags kListWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint;

struct ActionOfSlider {
  QAbstractSlider::SliderAction slider;
  ScrollAction action;
};
// Every other action of a bar (to its top or bottom) is Other.
constexpr ActionOfSlider kActions[] = {
    {QAbstractSlider::SliderSingleStepSub, ScrollAction::LineBack},
    {QAbstractSlider::SliderSingleStepAdd, ScrollAction::LineForward},
    {QAbstractSlider::SliderPageStepSub, ScrollAction::PageBack},
    {QAbstractSlider::SliderPageStepAdd, ScrollAction::PageForward},
    {QAbstractSlider::SliderMove, ScrollAction::ThumbTrack},
};

ScrollAction ActionOf(int slider) {
  for (const ActionOfSlider& entry : kActions) {
    if (entry.slider == slider) return entry.action;
  }
  return ScrollAction::Other;
}

QScrollBar* MakeBar(Qt::Orientation orientation, QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setFocusPolicy(Qt::NoFocus);              // the keys are the program's
  bar->setContextMenuPolicy(Qt::NoContextMenu);  // the right button closes the window
  bar->setPageStep(1);                           // a thumb of the classic fixed size
  return bar;
}

}  // namespace

namespace qt {

ListWindow::ListWindow(QWidget* owner) : QWidget(nullptr, kListWindowFlags), owner_(owner) {
  canvas_ = new Canvas(this);
  canvas_->KeepRows();  // its lines are what a screen reader reads
  QPalette black = canvas_->palette();
  black.setColor(QPalette::Window, Qt::black);  // the first look, before the program clears it
  canvas_->setPalette(black);
  vertical_ = MakeBar(Qt::Vertical, this);
  horizontal_ = MakeBar(Qt::Horizontal, this);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(canvas_, 0, 0);
  layout->addWidget(vertical_, 0, 1);
  layout->addWidget(horizontal_, 1, 0);
  for (auto [bar, which] :
       {std::pair{vertical_, ScrollBar::Vertical}, std::pair{horizontal_, ScrollBar::Horizontal}}) {
    connect(bar, &QAbstractSlider::actionTriggered, this,
            [this, which](int action) { Report(which, action); });
    connect(bar, &QAbstractSlider::sliderReleased, this,
            [this, which] { Report(which, QAbstractSlider::SliderNoAction); });
  }
}

// The owner is made active again once the program has enabled it, as the
// window system does for the owner of a closed window.
ListWindow::~ListWindow() {
  QPointer<QWidget> owner = owner_;
  QTimer::singleShot(0, [owner] {
    if (owner != nullptr && owner->isEnabled()) owner->activateWindow();
  });
}

void ListWindow::SetWindow(WindowHandle window) {
  window_ = window;
  canvas_->SetWindow(window);
}

QScrollBar* ListWindow::Bar(ScrollBar bar) const {
  return bar == ScrollBar::Vertical ? vertical_ : horizontal_;
}

// The action has moved the bar's slider already; it goes back where the
// program put it, and the program hears where it was to go.
void ListWindow::Report(ScrollBar bar, int action) {
  QScrollBar* scrollBar = Bar(bar);
  Event event;
  event.kind = EventKind::Scroll;
  event.window = window_;
  event.bar = bar;
  event.code = static_cast<int>(ActionOf(action));
  event.value = scrollBar->sliderPosition();
  scrollBar->setSliderPosition(scrollBar->value());
  Enqueue(event);
}

ListWindow* ListWindowOf(WindowHandle window) {
  return dynamic_cast<ListWindow*>(WidgetOf(window));
}

}  // namespace qt

WindowHandle CreateListWindow(const ListWindowSpec& request) {
  auto* window = new qt::ListWindow(qt::WidgetOf(request.owner));
  window->setWindowTitle(QString::fromStdString(request.caption));
  WindowHandle handle = qt::RegisterWindow(window, window->ClientCanvas(), true);
  window->SetWindow(handle);
  if (QWidget* owner = qt::WidgetOf(request.owner)) {
    window->winId();  // the window system's window, to stand over its owner's
    window->windowHandle()->setTransientParent(owner->windowHandle());
  }
  qt::ShowFramed(window, request.frame);
  window->activateWindow();
  window->ClientCanvas()->setFocus();
  return handle;
}

void SetScrollRange(WindowHandle window, ScrollBar bar, int first, int last) {
  if (qt::ListWindow* list = qt::ListWindowOf(window)) list->Bar(bar)->setRange(first, last);
}

void SetScrollPosition(WindowHandle window, ScrollBar bar, int position) {
  if (qt::ListWindow* list = qt::ListWindowOf(window)) list->Bar(bar)->setValue(position);
}

void SetListPlace(WindowHandle window, int firstLine, int lineCount) {
  if (qt::ListWindow* list = qt::ListWindowOf(window)) {
    list->ClientCanvas()->TellListPlace(qt::Canvas::ListPlace{firstLine, lineCount});
  }
}

}  // namespace platform
