// Message boxes. The text is shown as it stands,
// with the program's CR LF as the line break; closing the box without a
// button answers as Esc does. A box is never narrower than its caption
// needs, so that the caption shows whole.
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/dialogs.h"
#include "platform/qt/framing.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"

namespace platform {

namespace {

struct ButtonSet {
  MessageButtons buttons;
  QMessageBox::StandardButtons qtButtons;
  QMessageBox::StandardButton defaultButton;  // the first, as the program expects, but one
  QMessageBox::StandardButton escapeButton;   // Cancel where there is one, else No, else OK
};
constexpr ButtonSet kButtonSets[] = {
    {MessageButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No},
    {MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok},
    {MessageButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     QMessageBox::Yes, QMessageBox::Cancel},
    {MessageButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
     QMessageBox::Cancel},
    {MessageButtons::YesNoNoDefault, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
     QMessageBox::No},
};

const ButtonSet& SetFor(MessageButtons buttons) {
  for (const ButtonSet& set : kButtonSets) {
    if (set.buttons == buttons) return set;
  }
  return kButtonSets[1];
}

Answer AnswerFor(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      return Answer::Ok;
  }
}

QString WithLineBreaks(std::string_view text) {
  QString shown = qt::ToQString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(u'\r', u'\n');
  return shown;
}

// The box sizes itself to its layout whenever it is shown, whatever width
// it was given: a row of that width at the layout's foot holds it there.
void HoldWidth(QMessageBox& box, int width) {
  auto* layout = qobject_cast<QGridLayout*>(box.layout());
  if (layout == nullptr) return;
  layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  layout->rowCount(), 0, 1, layout->columnCount());
}

}  // namespace

Answer ShowMessageBox(WindowHandle owner, std::string_view caption, std::string_view text,
                      MessageButtons buttons, MessageIcon icon) {
  const ButtonSet& set = SetFor(buttons);
  QMessageBox box(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::Information,
                  qt::ToQString(caption), WithLineBreaks(text), set.qtButtons, qt::WidgetOf(owner));
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(set.defaultButton);
  box.setEscapeButton(set.escapeButton);
  HoldWidth(box, qt::CaptionWidth(box.windowTitle()));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  return AnswerFor(clicked != nullptr ? box.standardButton(clicked) : set.escapeButton);
}

}  // namespace platform
