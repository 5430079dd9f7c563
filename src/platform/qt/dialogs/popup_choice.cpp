// The popup choice list: a menu of the entries at a point, and the measures
// of the font such lists and the dialogs are drawn in.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QTimer>

#include "platform/dialogs.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/transience.h"

namespace platform {

namespace {

constexpr char kSeparatorEntry[] = "-";
constexpr int kHeadingDelayMs = 50;

}  // namespace

int ShowPopupChoice(const std::vector<std::string>& entries, Point topLeft) {
  // The main window's own popup, also when it opens as a dialog closes and
  // no window holds the focus.
  QMenu menu(qt::MainWindow());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == kSeparatorEntry) {
      menu.addSeparator();
    } else {
      menu.addAction(qt::ToQString(entries[i]))->setData(static_cast<int>(i));
    }
  }
  // The heading is the active entry as the list opens, so that a screen
  // reader speaks it; chosen, it still means no choice. It is made active
  // once the window system has given the focus back to the main window,
  // as it does when the list shows: the reader speaks that window on its
  // return, and would speak it over the heading made active before. A key
  // that came first keeps the entry it chose.
  if (QAction* heading = menu.actions().value(0); heading != nullptr && !heading->isSeparator()) {
    QTimer::singleShot(kHeadingDelayMs, &menu, [&menu, heading] {
      if (menu.activeAction() == nullptr) menu.setActiveAction(heading);
    });
  }
  QAction* chosen = menu.exec(QPoint(topLeft.x, topLeft.y));
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

FontMetrics DialogFontMetrics() {
  QFontMetrics metrics(QApplication::font("QMenu"));
  return FontMetrics{metrics.ascent() + metrics.descent(), metrics.leading(),
                     metrics.averageCharWidth()};
}

}  // namespace platform
