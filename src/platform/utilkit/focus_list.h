// The list of the library's dialogs: a list widget that shows plainly that
// it holds the focus, and tells a screen reader of its current entry as the
// focus comes to it.
#pragma once

#include <QListWidget>

namespace utilkit {

class FocusList : public QListWidget {
 public:
  explicit FocusList(QWidget* parent);

 protected:
  // With the focus, the style's focus frame round the entries.
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void AnnounceCurrent();
};

}  // namespace utilkit
