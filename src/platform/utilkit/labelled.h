// What every dialog of the library builds the same way: a control with the
// label that names it, and the row of OK and Cancel.
#pragma once

#include <QString>

class QDialogButtonBox;
class QLabel;
class QWidget;

namespace utilkit {

// A label for the control, beside it in the control's parent: Alt and the
// letter after "&" move the focus to the control, and a screen reader calls
// the control by the label's visible text.
QLabel* LabelFor(QWidget* control, const QString& text);

// OK and Cancel with the access keys of the program's own buttons, Alt+O
// and Alt+C; made after the controls they follow in the Tab order.
QDialogButtonBox* OkCancelButtons(QWidget* dialog);

}  // namespace utilkit
