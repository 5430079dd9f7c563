// Key codes and typed characters. The codes follow the classic virtual-key
// numbering the program was written for; characters are what the key
// types in the ANSI code page, with Ctrl giving control codes.
#include "platform/qt/events/key_translation.h"

#include <QKeyEvent>
#include <QString>

#include "platform/events.h"
#include "platform/qt/qt_convert.h"
#include "platform/text.h"

namespace platform::qt {

namespace {

struct KeyCode {
  int qtKey;
  int code;
};
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, key::Back},
    {Qt::Key_Tab, key::Tab},
    {Qt::Key_Backtab, key::Tab},
    {Qt::Key_Return, key::Return},
    {Qt::Key_Enter, key::Return},
    {Qt::Key_Escape, key::Escape},
    {Qt::Key_Space, key::Space},
    {Qt::Key_PageUp, key::PageUp},
    {Qt::Key_PageDown, key::PageDown},
    {Qt::Key_End, key::End},
    {Qt::Key_Home, key::Home},
    {Qt::Key_Left, key::Left},
    {Qt::Key_Up, key::Up},
    {Qt::Key_Right, key::Right},
    {Qt::Key_Down, key::Down},
    {Qt::Key_Insert, key::Insert},
    {Qt::Key_Delete, key::Delete},
};
constexpr int kFunctionKeys = 12;  // F1 to F12

// Keys whose character does not come from the event's text.
struct FixedCharacter {
  int qtKey;
  int code;  // -1: the key types nothing
};
constexpr FixedCharacter kFixedCharacters[] = {
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Escape, 27}, {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},     {Qt::Key_Backtab, 9}, {Qt::Key_Delete, -1},
};

// With Ctrl held: Ctrl+A is 1 to Ctrl+Z 26, then the few others a
// keyboard types with Ctrl.
constexpr FixedCharacter kControlCharacters[] = {
    {Qt::Key_Return, 10},      {Qt::Key_Enter, 10},      {Qt::Key_BracketLeft, 27},
    {Qt::Key_Escape, 27},      {Qt::Key_Backslash, 28},  {Qt::Key_BracketRight, 29},
    {Qt::Key_AsciiCircum, 30}, {Qt::Key_Underscore, 31}, {Qt::Key_Space, 32},
    {Qt::Key_Backspace, 127},
};

std::string OneByte(int code) { return std::string(1, static_cast<char>(code)); }

std::string ControlCharacter(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return OneByte(qtKey - Qt::Key_A + 1);
  for (const FixedCharacter& control : kControlCharacters) {
    if (control.qtKey == qtKey) return OneByte(control.code);
  }
  return {};
}

// The printable characters of the text that the ANSI code page holds.
std::string AnsiCharacters(const QString& text) {
  std::string typed;
  for (char32_t codePoint : text.toUcs4()) {
    if (codePoint < 0x20 || codePoint == 0x7F) continue;
    std::string ansi;
    if (Utf8ToAnsi(qt::ToUtf8(QString::fromUcs4(&codePoint, 1)), &ansi)) typed += ansi;
  }
  return typed;
}

}  // namespace

int KeyCodeFor(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // capital ASCII
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
    return key::F1 + (qtKey - Qt::Key_F1);
  }
  for (const KeyCode& entry : kKeyCodes) {
    if (entry.qtKey == qtKey) return entry.code;
  }
  return 0;
}

std::string TypedCharacters(const QKeyEvent& event) {
  if (event.modifiers() & Qt::ControlModifier) return ControlCharacter(event.key());
  for (const FixedCharacter& fixed : kFixedCharacters) {
    if (fixed.qtKey == event.key()) return fixed.code < 0 ? std::string() : OneByte(fixed.code);
  }
  return AnsiCharacters(event.text());
}

}  // namespace platform::qt
