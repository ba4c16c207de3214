// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The received bytes that no expectation has consumed yet, and the last bytes
// received for a report. A device may send without end while the script
// waits, so both are capped: beyond the cap the oldest bytes are dropped.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace run {

class UnconsumedBytes {
 public:
  // Ample for any answer an expectation waits for, small beside memory.
  static constexpr std::size_t kDefaultCap = 64 * 1024;
  static constexpr std::size_t kLastShown = 64;

  explicit UnconsumedBytes(std::size_t cap = kDefaultCap) : cap_(cap) {}

  void Append(std::span<const std::uint8_t> bytes);
  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  // Drops the first `count` bytes (all when there are fewer).
  void Consume(std::size_t count);
  // Finds `wanted` and consumes through the end of its first occurrence;
  // false (nothing consumed) when it is not there. Empty `wanted` is found
  // at once and consumes nothing.
  bool ConsumeThrough(std::span<const std::uint8_t> wanted);
  // Bytes dropped unseen because the cap was reached.
  std::size_t Dropped() const { return dropped_; }
  // The last kLastShown bytes received, consumed or not.
  std::span<const std::uint8_t> LastReceived() const { return last_; }
  std::size_t Cap() const { return cap_; }

 private:
  std::size_t cap_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> last_;
  std::size_t dropped_ = 0;
};

// Bytes as a message shows them: printable characters (code page 1251) as
// they are, control bytes as \r, \n, \t or \xNN.
std::string EscapedText(std::span<const std::uint8_t> bytes);
// Two upper-case digits per byte, one blank between.
std::string HexText(std::span<const std::uint8_t> bytes);

}  // namespace run
