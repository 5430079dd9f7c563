// Statics, entries and the choice of widget for each kind of control.
#include "platform/qt/forms/form_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QValidator>

#include "platform/qt/forms/form_buttons.h"
#include "platform/qt/hooks/hooks.h"
#include "platform/text.h"

namespace platform::qt {

namespace {

QString FromAnsi(const std::string& ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }

QColor ToQColor(const Rgb& colour) { return QColor(colour.r, colour.g, colour.b); }

// A static text: broken into lines at word boundaries and cut at its
// edges, as the program's forms want of their value boxes; the colours are
// the hook's, else black on the form's background.
class StaticControl : public QWidget {
 public:
  StaticControl(QWidget* form, WindowHandle handle, const ControlSpec& control)
      : QWidget(form),
        handle_(handle),
        id_(control.id),
        text_(FromAnsi(control.text)),
        align_(control.align),
        bordered_(control.kind == ControlKind::BorderedStatic) {}

  // What a screen reader reads: the text without the blanks that end it,
  // which show as nothing.
  QString ShownText() const {
    qsizetype end = text_.size();
    while (end > 0 && text_[end - 1].isSpace()) --end;
    return text_.left(end);
  }

  // The static this one's label is, and the static that labels this one.
  QPointer<StaticControl> labelFor;
  QPointer<StaticControl> labelledBy;

 protected:
  void paintEvent(QPaintEvent*) override {
    ControlColours colours{Rgb{0, 0, 0}, Rgb{}, true};
    if (ControlColourHook hook = CurrentControlColourHook()) hook(handle_, id_, &colours);
    QPainter p(this);
    QRect inside = rect();
    if (bordered_) {
      p.setPen(Qt::black);
      p.drawRect(inside.adjusted(0, 0, -1, -1));
      inside.adjust(1, 1, -1, -1);
    }
    if (!colours.transparent) p.fillRect(inside, ToQColor(colours.background));
    p.setClipRect(inside);
    p.setFont(font());
    p.setPen(ToQColor(colours.text));
    int flags = Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    flags |= align_ == Align::Right    ? Qt::AlignRight
             : align_ == Align::Centre ? Qt::AlignHCenter
                                       : Qt::AlignLeft;
    p.drawText(inside, flags, text_);
  }

 private:
  WindowHandle handle_;
  int id_;
  QString text_;
  Align align_;
  bool bordered_;
};

// Refuses any text with a character the ANSI code page cannot hold, and
// makes each control code a blank, so that a pasted or dropped line break
// never reaches an item (keys of control codes the line edit never types).
// The first text goes through here as well.
class AnsiValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    std::string utf8 = input.toStdString();
    std::string ansi;
    if (!Utf8ToAnsi(utf8, &ansi)) return Invalid;
    std::string blanked = BlankControlCodes(utf8);
    if (blanked != utf8) input = QString::fromStdString(blanked);
    return Acceptable;
  }
};

// A static as a screen reader sees it: a label, named by its text.
class StaticAccessible : public QAccessibleWidget {
 public:
  explicit StaticAccessible(StaticControl* control)
      : QAccessibleWidget(control, QAccessible::StaticText) {}
  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
    return static_cast<const StaticControl*>(widget())->ShownText();
  }
  // A value names its label (Label: the other object labels this one), a
  // label its value (Labelled).
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto relations = QAccessibleWidget::relations(match);
    const auto* control = static_cast<const StaticControl*>(widget());
    auto add = [&](StaticControl* other, QAccessible::Relation relation) {
      if (other == nullptr || !(match & relation)) return;
      if (QAccessibleInterface* object = QAccessible::queryAccessibleInterface(other)) {
        relations.append({object, relation});
      }
    };
    add(control->labelledBy, QAccessible::Label);
    add(control->labelFor, QAccessible::Labelled);
    return relations;
  }
};

QAccessibleInterface* StaticFactory(const QString&, QObject* object) {
  if (auto* control = dynamic_cast<StaticControl*>(object)) return new StaticAccessible(control);
  return nullptr;
}

QWidget* MakeEntry(QWidget* form, const ControlSpec& control) {
  auto* entry = new QLineEdit(form);
  entry->setAccessibleName(QString::fromStdString(control.name));
  entry->setFrame(true);
  entry->setValidator(new AnsiValidator(entry));
  entry->setText(FromAnsi(control.text));
  entry->setMaxLength(control.limit);
  entry->setCursorPosition(0);
  return entry;
}

}  // namespace

QWidget* MakeControl(QWidget* form, WindowHandle handle, const ControlSpec& control,
                     const QFont& font) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::Static:
    case ControlKind::BorderedStatic:
      widget = new StaticControl(form, handle, control);
      widget->setFocusPolicy(Qt::NoFocus);
      break;
    case ControlKind::Entry:
      widget = MakeEntry(form, control);
      break;
    case ControlKind::PictureButton:
      widget = new PictureButton(form, control.upFace, control.downFace);
      widget->setAccessibleName(QString::fromStdString(control.name));
      break;
    case ControlKind::PushButton:
      widget = new FaceButton(form, control.standard);
      break;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget))
    ConnectButton(button, handle, control.id);
  widget->setAccessibleDescription(QString::fromStdString(control.description));
  widget->setFont(font);
  widget->setGeometry(control.rect.left, control.rect.top, control.rect.Width(),
                      control.rect.Height());
  widget->show();
  return widget;
}

void TieLabel(QWidget* label, QWidget* value) {
  auto* labelling = dynamic_cast<StaticControl*>(label);
  auto* labelled = dynamic_cast<StaticControl*>(value);
  if (labelling == nullptr || labelled == nullptr) return;
  labelling->labelFor = labelled;
  labelled->labelledBy = labelling;
}

void InstallAccessibleControls() { QAccessible::installFactory(StaticFactory); }

}  // namespace platform::qt
