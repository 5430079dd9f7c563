// The main window: a top-level window with the menu bar and the canvas as
// its client area, placed so that its outer frame (the window manager's
// frame included, where there is one) covers the rectangle the program
// asked for. It keeps that size except while maximised.
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>

#include "platform/qt/canvas/canvas.h"
#include "platform/qt/framing.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"
#include "platform/qt/transience.h"
#include "platform/qt/window/menu_bar.h"
#include "platform/window.h"

namespace platform {

namespace {

// A caption with the system menu, a minimise box, a maximise box and the
// close box.
constexpr Qt::WindowFlags kMainWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// Window managers offer the maximise box only to a window that may grow, so
// this one may; but in the normal state it keeps the size it was made with,
// and a size dragged there is undone once the toolkit has settled.
class MainWindow : public QMainWindow {
 public:
  using QMainWindow::QMainWindow;

  void SetNormalSize(QSize size) {
    normalSize_ = size;
    setMinimumSize(size);
    resize(size);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QMainWindow::resizeEvent(event);
    if (event->size() != normalSize_) QTimer::singleShot(0, this, [this] { KeepNormalSize(); });
  }

 private:
  void KeepNormalSize() {
    if (windowState() == Qt::WindowNoState && size() != normalSize_) resize(normalSize_);
  }

  QSize normalSize_;
};

// The inverted look swaps the menu bar's plain and highlighted colours.
QPalette Inverted(QPalette palette) {
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    QColor window = palette.color(group, QPalette::Window);
    QColor text = palette.color(group, QPalette::WindowText);
    QColor highlight = palette.color(group, QPalette::Highlight);
    QColor highlightedText = palette.color(group, QPalette::HighlightedText);
    palette.setColor(group, QPalette::Window, highlight);
    palette.setColor(group, QPalette::Button, highlight);
    palette.setColor(group, QPalette::WindowText, highlightedText);
    palette.setColor(group, QPalette::ButtonText, highlightedText);
    palette.setColor(group, QPalette::Highlight, window);
    palette.setColor(group, QPalette::HighlightedText, text);
  }
  return palette;
}

}  // namespace

// The application's icon is every window's that has none of its own.
void SetProgramIcon(Picture icon) { QApplication::setWindowIcon(qt::PictureIcon(icon)); }

WindowHandle CreateMainWindow(const MainWindowSpec& request) {
  auto* window = new MainWindow(nullptr, kMainWindowFlags);
  window->setWindowTitle(qt::ToQString(request.title));
  auto* canvas = new qt::Canvas(window);
  window->setCentralWidget(canvas);
  WindowHandle handle = qt::RegisterWindow(window, canvas, true);
  canvas->SetWindow(handle);
  qt::SetMainWindow(window);
  qt::BuildMenuBar(window->menuBar(), handle, request.menu);
  qt::ShowFramed(window, request.frame, [](QWidget* shown, QSize size) {
    static_cast<MainWindow*>(shown)->SetNormalSize(size);
  });
  window->activateWindow();
  canvas->setFocus();
  return handle;
}

// The window manager owns the system menu.
bool SetSystemMenuCloseText(WindowHandle, std::string_view) { return false; }

// The window manager owns the caption too, so the menu bar stands in for
// it; while inverted the window also asks for attention.
void FlashCaption(WindowHandle window, bool inverted) {
  QWidget* widget = qt::WidgetOf(window);
  if (widget == nullptr) return;
  for (QMenuBar* bar : widget->findChildren<QMenuBar*>()) {
    bar->setAutoFillBackground(inverted);
    bar->setPalette(inverted ? Inverted(QApplication::palette(bar)) : QPalette());
  }
  if (inverted) QApplication::alert(widget);
}

}  // namespace platform
