// Forms on Qt: a top-level popup window with a dialog frame, not a child
// of the main window, made hidden and shown once its controls are in.
// Its controls are found again by the program's ids.
#include "platform/qt/forms/form_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>
#include <map>

#include "platform/forms.h"
#include "platform/qt/fonts.h"
#include "platform/qt/forms/form_controls.h"
#include "platform/qt/framing.h"
#include "platform/qt/registry.h"
#include "platform/text.h"

namespace platform {

namespace {

// A caption with the system menu and the close box; the fixed size leaves
// no sizing border.
constexpr Qt::WindowFlags kFormFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

class FormWindow : public QWidget {
 public:
  FormWindow(const FormSpec& request) : QWidget(nullptr, kFormFlags), frame_(request.frame) {
    setWindowTitle(QString::fromStdString(request.caption));
    setAccessibleDescription(QString::fromStdString(request.description));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     QColor(request.background.r, request.background.g, request.background.b));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(qt::QtFont(request.font));
    // Until the window manager frames it, the client area is the whole frame.
    setFixedSize(frame_.Width(), frame_.Height());
  }

  Rect frame_;
  std::map<int, QWidget*> controls_;
};

// Qt reads a top-level widget as a mere filler; a form is a dialog, named
// by its caption.
QAccessibleInterface* FormFactory(const QString&, QObject* object) {
  if (auto* form = dynamic_cast<FormWindow*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Dialog);
  }
  return nullptr;
}

FormWindow* FormOf(WindowHandle form) { return dynamic_cast<FormWindow*>(qt::WidgetOf(form)); }

QWidget* ControlOf(WindowHandle form, int controlId) {
  FormWindow* window = FormOf(form);
  if (window == nullptr) return nullptr;
  auto found = window->controls_.find(controlId);
  return found == window->controls_.end() ? nullptr : found->second;
}

}  // namespace

void qt::InstallAccessibleForms() { QAccessible::installFactory(FormFactory); }

WindowHandle CreateForm(const FormSpec& request) {
  auto* window = new FormWindow(request);
  WindowHandle handle = qt::RegisterWindow(window, nullptr, false);
  qt::RecordOf(handle)->altKeysOnly = true;
  return handle;
}

void AddControl(WindowHandle form, const ControlSpec& control) {
  FormWindow* window = FormOf(form);
  if (window == nullptr) return;
  QWidget* made = qt::MakeControl(window, form, control, window->font());
  window->controls_[control.id] = made;
  QWidget* label = control.labelledBy != 0 ? ControlOf(form, control.labelledBy) : nullptr;
  if (label != nullptr) qt::TieLabel(label, made);
}

void ShowForm(WindowHandle form) {
  FormWindow* window = FormOf(form);
  if (window == nullptr) return;
  qt::ShowFramed(window, window->frame_);
  window->raise();
  window->activateWindow();
}

void SetControlFocus(WindowHandle form, int controlId) {
  if (QWidget* control = ControlOf(form, controlId)) control->setFocus(Qt::OtherFocusReason);
}

void ShowButtonPressed(WindowHandle form, int controlId) {
  if (auto* button = qobject_cast<QAbstractButton*>(ControlOf(form, controlId))) {
    button->setDown(true);
    button->repaint();
  }
}

std::string ReadEntry(WindowHandle form, int controlId) {
  auto* entry = qobject_cast<QLineEdit*>(ControlOf(form, controlId));
  std::string ansi;
  if (entry != nullptr) Utf8ToAnsi(entry->text().toStdString(), &ansi);
  return BlankControlCodes(ansi);
}

}  // namespace platform
