// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The packet tail with its checksum templates filled in for one command.
#include <string>
#include <string_view>

#include "core/data_mode.h"

namespace compose {

// Every occurrence of every template, taken in the order of the template
// list, becomes its checksum over `command` as two upper-case hexadecimal
// digits. Everything else in the tail stays as typed.
std::string ConvAddStr(std::string_view tail, std::string_view command, DataMode mode);

}  // namespace compose
