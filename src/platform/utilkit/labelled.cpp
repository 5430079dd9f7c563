// Labels that name their controls, and the OK and Cancel row.
#include "platform/utilkit/labelled.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace utilkit {

namespace {

const char* const kOkText = "&OK";
const char* const kCancelText = "&Cancel";

// The text a label shows: "&&" shows one "&", a lone "&" marks the access
// key and shows nothing.
QString VisibleText(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

}  // namespace

QLabel* LabelFor(QWidget* control, const QString& text) {
  auto* label = new QLabel(text, control->parentWidget());
  label->setBuddy(control);
  control->setAccessibleName(VisibleText(text));
  return label;
}

QDialogButtonBox* OkCancelButtons(QWidget* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(kOkText);
  buttons->button(QDialogButtonBox::Cancel)->setText(kCancelText);
  return buttons;
}

}  // namespace utilkit
