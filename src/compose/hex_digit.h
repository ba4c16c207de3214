// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One hexadecimal digit of a typed command or tail. Typing errors are never
// reported: anything that is not a digit counts as 0.

namespace compose {

// "0".."9" -> 0..9, "A".."F" and "a".."f" -> 10..15, anything else -> 0.
int HexToInt(char digit);

}  // namespace compose
