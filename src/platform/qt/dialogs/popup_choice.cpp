// The popup choice list: a menu of the entries at a point, and the measures
// of the font such lists and the dialogs are drawn in.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>

#include "platform/dialogs.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/transience.h"

namespace platform {

namespace {

constexpr char kSeparatorEntry[] = "-";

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
  QAction* chosen = menu.exec(QPoint(topLeft.x, topLeft.y));
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

FontMetrics DialogFontMetrics() {
  QFontMetrics metrics(QApplication::font("QMenu"));
  return FontMetrics{metrics.ascent() + metrics.descent(), metrics.leading(),
                     metrics.averageCharWidth()};
}

}  // namespace platform
