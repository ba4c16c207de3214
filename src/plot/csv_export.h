// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The samples as CSV: a header `time_ms,sample,<channel names>`, then one row
// per sample, oldest first; a gap is an empty field. A number is written in
// the shortest form that reads back as the same value.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/sample_buffer.h"

namespace plot {

// Hands the text to `write` a row at a time.
void WriteCsv(const SampleBuffer& samples, const std::vector<std::string>& names,
              const std::function<void(std::string_view text)>& write);

}  // namespace plot
