// Placing the library's dialogs at the caller's position.
#include "platform/utilkit/placement.h"

#include <QWidget>
#include <algorithm>

namespace utilkit {

void PlaceDialog(QWidget* dialog, int top, int width, int height) {
  QSize needed = dialog->minimumSizeHint();
  int placedWidth = std::max(width, needed.width());
  int placedHeight = std::max(height > 0 ? height : dialog->sizeHint().height(), needed.height());
  dialog->resize(placedWidth, placedHeight);
  dialog->move(0, top);  // setting the position keeps Qt from centring the dialog
}

}  // namespace utilkit
