// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/csv_export.h"

#include <array>
#include <charconv>

namespace plot {

namespace {

// Builds each CSV line in one string that is cleared and refilled per sample, then hands it to the
// callback with its line feed. The view passed on is valid only during that call. An empty buffer
// still gives the header.
template <typename Number>
void AppendNumber(std::string& row, Number value) {
  // The shortest form of a double takes at most 24 characters and a 64-bit integer 20, so 32
  // suffice.
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  row.append(text.data(), result.ptr);
}

// A field with a quote, comma or line break goes in quotes, its quotes doubled.
void AppendField(std::string& row, std::string_view field) {
  if (field.find_first_of("\",\r\n") == std::string_view::npos) {
    row.append(field);
    return;
  }
  row.push_back('"');
  for (const char c : field) {
    if (c == '"') row.push_back('"');
    row.push_back(c);
  }
  row.push_back('"');
}

}  // namespace

void WriteCsv(const SampleBuffer& samples, const std::vector<std::string>& names,
              const std::function<void(std::string_view text)>& write) {
  std::string row = "time_ms,sample";
  for (std::size_t c = 0; c < samples.Channels(); ++c) {
    row.push_back(',');
    // A channel without a name gets its number counted from 1, so every column has a heading.
    AppendField(row, c < names.size() ? names[c] : std::to_string(c + 1));
  }
  row.push_back('\n');
  write(row);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    row.clear();
    AppendNumber(row, samples.TimeMs(i));
    row.push_back(',');
    AppendNumber(row, samples.Number(i));
    for (std::size_t c = 0; c < samples.Channels(); ++c) {
      row.push_back(',');
      // The comma is already written, so a gap keeps its column: "1200,7,,0.5" has a gap in the
      // first channel.
      if (const auto value = samples.Value(c, i)) AppendNumber(row, *value);
    }
    row.push_back('\n');
    write(row);
  }
}

}  // namespace plot
