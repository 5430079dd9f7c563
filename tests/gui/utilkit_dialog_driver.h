// Answers the utility library's modal dialogs from the keyboard in tests:
// the answer is scheduled before the call that opens the dialog and runs
// inside the dialog's own event loop, once it is open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

namespace utilkit_test {

constexpr int kWatchdogMilliseconds = 10000;

// Runs answer with the modal dialog that opens next. A dialog the answer
// leaves open is closed by a watchdog and fails the test, rather than
// hanging it; when no dialog opens, answer gets nullptr.
inline void AnswerNextDialog(std::function<void(QWidget* dialog)> answer) {
  QTimer::singleShot(0, [answer] {
    QPointer<QWidget> dialog = QApplication::activeModalWidget();
    if (dialog) {
      QTimer::singleShot(kWatchdogMilliseconds, dialog, [dialog] {
        ADD_FAILURE() << "the dialog was left open";
        dialog->close();
      });
    }
    answer(dialog);
  });
}

// A key pressed and released on the dialog's window, as the window system
// delivers it: shortcuts first, then the focus widget.
inline void Press(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(dialog->windowHandle(), key, modifiers);
}

// Types text character by character, any character at all.
inline void Type(QWidget* dialog, const QString& text) {
  for (QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, dialog->windowHandle(), Qt::Key_unknown, QString(character),
                        Qt::NoModifier);
  }
}

inline std::string FocusName(QWidget* dialog) {
  return dialog->focusWidget() ? dialog->focusWidget()->objectName().toStdString() : "";
}

}  // namespace utilkit_test
