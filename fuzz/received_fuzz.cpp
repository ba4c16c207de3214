// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes arriving from a device, tick by tick, through the rules of the
// receive poll: gathering into the packet buffer, closing a packet by quiet
// time or size, its log line, the filter, the screen lines and the counters.
// Input: a flags byte (bit 0 HEX, bit 1 time shown), the quiet time as a
// signed byte, how far before the week's end the clock starts (x16 ms), the
// filter's length (0..7) and text, then ticks: milliseconds since the last
// tick, a byte count, and those bytes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "log/log_filter.h"
#include "log/log_statistics.h"
#include "log/log_time_mark.h"
#include "log/received_line.h"
#include "log/screen_lines.h"
#include "log/statistics_labels.h"
#include "serial/receive_rules.h"

namespace {

constexpr std::int32_t kWeekMs = 7 * 24 * 3600 * 1000;

LocalTime TimeOfWeek(std::int32_t ms) {
  LocalTime t;
  t.millisecond = ms % 1000;
  t.second = ms / 1000 % 60;
  t.minute = ms / 60000 % 60;
  t.hour = ms / 3600000 % 24;
  t.dayOfWeek = ms / 86400000 + 1;
  return t;
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string_view Take(std::size_t count) {
    count = std::min(count, size_ - pos_);
    const std::string_view taken(reinterpret_cast<const char*>(data_ + pos_), count);
    pos_ += count;
    return taken;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::uint8_t flags = input.Byte();
  const DataMode mode = (flags & 1) != 0 ? DataMode::Hex : DataMode::Ascii;
  const bool timeShown = (flags & 2) != 0;
  const std::int32_t timeRx = static_cast<std::int8_t>(input.Byte());
  std::int32_t now = kWeekMs - 1 - 16 * input.Byte();
  const std::string filter(input.Take(input.Byte() & 7));

  std::deque<std::uint8_t> waiting;  // arrived, not yet read from the port
  rx::PacketAssembler assembler;
  logs::LogStatistics stats;
  std::size_t arrived = 0;
  std::size_t logged = 0;
  std::int32_t shownLines = 0;

  // After the input ends, quiet ticks close what is still gathered.
  for (int quietTicks = 0; quietTicks < 8;) {
    if (!input.empty()) {
      now = (now + input.Byte()) % kWeekMs;
      const std::string_view bytes = input.Take(input.Byte());
      waiting.insert(waiting.end(), bytes.begin(), bytes.end());
      arrived += bytes.size();
    } else {
      now = (now + std::max(timeRx, 0) + 1) % kWeekMs;
      if (waiting.empty() && assembler.RxLen() == 0) ++quietTicks;
    }

    const std::size_t ready = waiting.size();
    if (ready > 0) {
      const std::size_t n = assembler.Fetch(ready, [&](std::span<std::uint8_t> room) {
        std::copy_n(waiting.begin(), room.size(), room.begin());
        return room.size();
      });
      waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
      stats.AddRxBytes(n);
    }
    FUZZ_CHECK(assembler.RxLen() <= rx::kBufferSize);
    if (!assembler.Due(now, ready > 0, timeRx) || assembler.RxLen() == 0) continue;
    const std::span<const std::uint8_t> packet = assembler.Take();
    const std::size_t gathered = packet.size();

    const std::string prefix =
        timeShown ? logs::LogTimeMark(logs::LogDirection::Received, TimeOfWeek(now))
                  : std::string();
    const std::optional<std::string> line = logs::ReceivedLine(packet, mode, prefix);
    if (mode == DataMode::Hex) {
      FUZZ_CHECK(line && line->size() == prefix.size() + 3 * gathered - 1);
    }
    logged += gathered;
    if (!line || !logs::LogPass(filter, *line)) continue;
    (void)stats.CountRxLine(now);
    ++shownLines;
    FUZZ_CHECK(!logs::SplitScreenLines(*line).empty());
    (void)logs::ReadCountText(stats);
    (void)logs::MinGapText(stats);
    (void)logs::MaxGapText(stats);
  }

  // Every byte that arrived was read and logged once.
  FUZZ_CHECK(waiting.empty() && logged == arrived);
  FUZZ_CHECK(stats.RxBytes == static_cast<std::int64_t>(arrived));
  FUZZ_CHECK(stats.ReadCount == shownLines);
  if (stats.MaxGap > 0) FUZZ_CHECK(stats.MinGap <= stats.MaxGap);
  (void)logs::ByteTotalsText(stats);
  return 0;
}
