// The list line's number field, written digit by digit from the right.
#include "store/listline.h"

#include <cassert>

namespace {

constexpr int kNumberColumns = kListItemColumn - 2;  // the blank after the number
constexpr int kNumberModulus = 10000;                // 10 to the number of columns

}  // namespace

// Blanks in front of a short number.
void AppendListNumber(std::string& out, int number) {
  assert(number >= 1);
  char field[kNumberColumns + 1];
  int shown = number % kNumberModulus;
  for (int column = kNumberColumns - 1; column >= 0; --column) {
    bool blank = shown == 0 && number < kNumberModulus && column < kNumberColumns - 1;
    field[column] = blank ? ' ' : static_cast<char>('0' + shown % 10);
    shown /= 10;
  }
  field[kNumberColumns] = ' ';
  out.append(field, sizeof field);
}

void AppendListLine(std::string& out, int number, std::string_view item) {
  AppendListNumber(out, number);
  out.append(item);
}
