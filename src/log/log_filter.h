// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a log line is shown: an empty filter lets everything through,
// otherwise the filter's whole text must occur in the line (time prefix
// included), exactly and case-sensitively.
#include <string_view>

namespace logs {

bool LogPass(std::string_view filter, std::string_view line);

}  // namespace logs
