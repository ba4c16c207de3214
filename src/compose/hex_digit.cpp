// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/hex_digit.h"

namespace compose {

// Maps one character to its value by its offset within a range, so 'c' gives 2 + 10 = 12.
int HexToInt(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return 0;
}

}  // namespace compose
