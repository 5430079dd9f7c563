// The About box: the icon beside the application's name and one more line,
// with an OK button.
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/qt/framing.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"

namespace platform {

namespace {

constexpr char kTitlePrefix[] = "About ";

// A QLabel otherwise guesses the format, and a text holding something like "<b>" could lose it as
// markup.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// Returns only once the box is closed. The dialog lives on the stack and owns its widgets and
// layout, so they go with it. Being modal, it counts as a wait, and delayed calls that come due
// run while it is open.
void ShowAboutBox(WindowHandle owner, std::string_view application, std::string_view otherText,
                  Picture icon) {
  QDialog dialog(qt::WidgetOf(owner));
  const QString title = kTitlePrefix + qt::ToQString(application);
  dialog.setWindowTitle(title);
  auto* layout = new QGridLayout(&dialog);
  auto* picture = new QLabel(&dialog);
  picture->setObjectName("icon");
  // Without a picture the label stays empty but keeps its place in the grid.
  if (icon.normal != nullptr)
    picture->setPixmap(qt::PicturePixmap(icon, dialog.devicePixelRatioF()));
  layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(PlainLabel(qt::ToQString(application), &dialog), 0, 1);
  layout->addWidget(PlainLabel(qt::ToQString(otherText), &dialog), 1, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons, 2, 0, 1, 2);
  layout->setColumnStretch(1, 1);  // the texts stay beside the icon
  const int width = qt::CaptionWidth(title);
  // Taken after everything is in the layout, since the size hint comes from it. A caption needing
  // 260 over contents needing 200 gives a box 260 wide.
  dialog.setFixedSize(std::max(width, dialog.sizeHint().width()), dialog.sizeHint().height());
  dialog.exec();
}

}  // namespace platform
