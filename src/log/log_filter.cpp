// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_filter.h"

namespace logs {

bool LogPass(std::string_view filter, std::string_view line) {
  // An empty filter would match at position 0 anyway; the test spares the search.
  return filter.empty() || line.find(filter) != std::string_view::npos;
}

}  // namespace logs
