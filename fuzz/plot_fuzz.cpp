// SPDX-License-Identifier: GPL-3.0-or-later
// Received bytes to plotted samples: the line splitter, the line parser, the
// sample buffer and the CSV of it. Input: a byte giving the packet size
// (1..256), then the received bytes, fed once in such packets and once whole.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "plot/csv_export.h"
#include "plot/line_parser.h"
#include "plot/line_splitter.h"
#include "plot/sample_buffer.h"

namespace {

std::vector<std::string> Lines(std::span<const std::uint8_t> bytes, std::size_t packet) {
  plot::LineSplitter splitter;
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < bytes.size(); pos += packet) {
    splitter.Feed(bytes.subspan(pos, std::min(packet, bytes.size() - pos)),
                  [&](std::string_view line) {
                    FUZZ_CHECK(line.size() <= plot::kMaxLineLength);
                    FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
                    lines.emplace_back(line);
                  });
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t packet = std::size_t{data[0]} + 1;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);

  // Where the packets end changes no line.
  const std::vector<std::string> lines = Lines(bytes, packet);
  FUZZ_CHECK(lines == Lines(bytes, bytes.size() + 1));

  plot::LineParser parser;
  plot::SampleBuffer samples(plot::kMinCapacity);
  std::size_t added = 0;
  for (const std::string& line : lines) {
    const auto values = parser.Parse(line);
    FUZZ_CHECK(parser.Names().size() <= plot::kMaxChannels);
    if (!values) continue;
    // Every channel the line knows is named, and a parsed line has a number.
    FUZZ_CHECK(values->size() == parser.Names().size());
    FUZZ_CHECK(std::any_of(values->begin(), values->end(), [](const auto& v) { return v; }));
    for (const auto& value : *values) FUZZ_CHECK(!value || std::isfinite(*value));
    samples.Add(static_cast<std::int64_t>(added), *values);
    ++added;
  }
  FUZZ_CHECK(samples.size() == std::min(added, plot::kMinCapacity));
  FUZZ_CHECK(samples.ReservedBytes() <=
             plot::kMinCapacity * sizeof(double) * (2 + samples.Channels()));

  // One CSV row per sample kept, after the header, each with every column.
  std::size_t rows = 0;
  plot::WriteCsv(samples, parser.Names(), [&](std::string_view row) {
    FUZZ_CHECK(!row.empty() && row.back() == '\n');
    if (rows > 0) {
      FUZZ_CHECK(static_cast<std::size_t>(std::count(row.begin(), row.end(), ',')) ==
                 1 + samples.Channels());
    }
    ++rows;
  });
  FUZZ_CHECK(rows == samples.size() + 1);
  return 0;
}
