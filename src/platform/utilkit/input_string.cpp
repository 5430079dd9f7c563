// The one-line entry: a title, two lines of text, an entry preset with the
// caller's answer, OK and Cancel. The entry takes no more characters than
// the caller has room for, and none that an item's code page cannot hold.
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>
#include <string>

#include "platform/text.h"
#include "platform/utilkit/labelled.h"
#include "platform/utilkit/placement.h"
#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Refuses any edit that would leave a character outside Windows-1252, and
// makes each pasted or dropped control code a blank: the answer becomes an
// item's text or a search text, neither of which holds one.
class AnsiValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& /*position*/) const override {
    std::string utf8 = input.toStdString();
    std::string ansi;
    if (!platform::Utf8ToAnsi(utf8, &ansi)) return Invalid;
    std::string blanked = platform::BlankControlCodes(utf8);
    if (blanked != utf8) input = QString::fromStdString(blanked);
    return Acceptable;
  }
};

QLabel* PlainLabel(std::string_view text, QWidget* parent) {
  auto* label = new QLabel(FromUtf8(text), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

std::int16_t INPUT_STRING(std::string_view title, std::string_view line1, std::string_view line2,
                          std::string& answer, std::int16_t maxChars, std::int32_t width,
                          std::int32_t top) {
  QDialog dialog;
  dialog.setWindowTitle(FromUtf8(title));
  auto* entry = new QLineEdit(&dialog);
  entry->setObjectName("entry");
  if (maxChars > 0) entry->setMaxLength(maxChars);  // no room stated leaves the entry unbounded
  entry->setValidator(new AnsiValidator(entry));
  entry->setText(FromUtf8(answer));
  entry->selectAll();  // a key typed at once replaces the offered text
  // The second line stands over the entry and asks for what it takes.
  entry->setAccessibleName(FromUtf8(line2));
  entry->setAccessibleDescription(FromUtf8(line1));
  QDialogButtonBox* buttons = utilkit::OkCancelButtons(&dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(PlainLabel(line1, &dialog));
  layout->addWidget(PlainLabel(line2, &dialog));
  layout->addWidget(entry);
  layout->addWidget(buttons);
  entry->setFocus();
  utilkit::PlaceDialog(&dialog, top, width, 0);

  bool accepted = dialog.exec() == QDialog::Accepted;
  answer = accepted ? platform::BlankControlCodes(entry->text().toStdString()) : std::string();
  return accepted ? 1 : 0;
}

}  // namespace utilkit
