// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable names for table-driven tests: a case's description with every
// character that GoogleTest does not allow in a name replaced by '_'.
#include <cctype>
#include <string>

inline std::string TestName(std::string description) {
  for (char& c : description) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return description;
}
