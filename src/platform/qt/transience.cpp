// Making top-level windows transient for the main window as they are
// shown. The show event comes before the window system is told of the
// window, which is when both X11 and Wayland take the link.
#include "platform/qt/transience.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform::qt {

namespace {

QPointer<QWidget> g_mainWindow;

constexpr char kStandsAloneProperty[] = "folioset-stands-alone";

// Windows and dialogs stand over the main window; popups, tooltips and the
// like belong to the window they open from.
bool StandsOver(const QWidget* widget) {
  switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

// Popups, tooltips and the like: shown over the window they open from.
bool IsPopup(const QWidget* widget) {
  return widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip;
}

class TransienceFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWidgetType()) {
      MakeTransient(static_cast<QWidget*>(object));
    }
    return false;
  }

 private:
  // A window with a parent widget is already transient for the parent's
  // window; the main window stands over nothing. A popup without a parent
  // would otherwise take whichever window holds the focus, and none may.
  static void MakeTransient(QWidget* widget) {
    if (!widget->isWindow() || widget->parentWidget() != nullptr) return;
    if (!StandsOver(widget) && !IsPopup(widget)) return;
    if (widget->property(kStandsAloneProperty).toBool()) return;
    if (g_mainWindow == nullptr || widget == g_mainWindow) return;
    QWindow* window = widget->windowHandle();
    QWindow* main = g_mainWindow->windowHandle();
    if (window == nullptr || main == nullptr || window->transientParent() != nullptr) return;
    window->setTransientParent(main);
  }
};

}  // namespace

void InstallTransience() { qApp->installEventFilter(new TransienceFilter(qApp)); }

void SetMainWindow(QWidget* window) { g_mainWindow = window; }

QWidget* MainWindow() { return g_mainWindow; }

void LetStandAlone(QWidget* window) { window->setProperty(kStandsAloneProperty, true); }

}  // namespace platform::qt
