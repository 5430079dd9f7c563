// The number check: a whole number from low to high passes; anything else
// is shown to the user in a box of its own.
#include <QMessageBox>
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

const char* const kCaption = "Check value";
const char* const kNotInRange = "'%1' is not a whole number from %2 to %3!";

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Blanks around the number, one sign and decimal digits; a number too large
// for 64 bits is no number at all.
bool IsWholeNumberIn(std::int32_t low, std::int32_t high, std::string_view text) {
  std::string_view number = TrimBlanks(text);
  bool negative = !number.empty() && number.front() == '-';
  if (!number.empty() && (number.front() == '+' || negative)) number.remove_prefix(1);
  if (number.empty() || number.front() < '0' || number.front() > '9') return false;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (error != std::errc() || end != number.data() + number.size()) return false;
  if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) return false;
  std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return value >= low && value <= high;
}

}  // namespace

std::int16_t CHK_VALU(std::int32_t low, std::int32_t high, std::string_view text) {
  if (IsWholeNumberIn(low, high, text)) return 1;
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // One pass over the pattern, so a "%1" in the text stays as typed.
  QString message = QString(kNotInRange).arg(shown, QString::number(low), QString::number(high));
  QMessageBox box(QMessageBox::Warning, kCaption, message, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return 0;
}

}  // namespace utilkit
