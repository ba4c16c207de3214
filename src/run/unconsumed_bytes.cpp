// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/unconsumed_bytes.h"

#include <algorithm>

#include "log/received_line.h"

namespace run {

namespace {

// Keeps the newest `cap` bytes of `into` followed by `bytes`; returns how
// many older bytes went.
std::size_t AppendCapped(std::vector<std::uint8_t>& into, std::span<const std::uint8_t> bytes,
                         std::size_t cap) {
  // A block that alone fills the cap pushes out all the held bytes and its own front. With cap 4,
  // 3 bytes held and 6 arriving, 3 + 6 - 4 = 5 are lost and the block's last 4 stay.
  if (bytes.size() >= cap) {
    const std::size_t dropped = into.size() + bytes.size() - cap;
    into.assign(bytes.end() - static_cast<std::ptrdiff_t>(cap), bytes.end());
    return dropped;
  }
  // The sum is compared before subtracting, since an unsigned difference below zero would wrap. As
  // the block is shorter than the cap here, `over` stays within what `into` holds.
  const std::size_t over = into.size() + bytes.size() > cap ? into.size() + bytes.size() - cap : 0;
  into.erase(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(over));
  into.insert(into.end(), bytes.begin(), bytes.end());
  return over;
}

}  // namespace

void UnconsumedBytes::Append(std::span<const std::uint8_t> bytes) {
  dropped_ += AppendCapped(bytes_, bytes, cap_);
  // The count is ignored: pushing old bytes out of the short tail is routine, and only losses from
  // bytes_ are bytes an expectation could have missed.
  AppendCapped(last_, bytes, kLastShown);
}

void UnconsumedBytes::Consume(std::size_t count) {
  bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(
                                                    std::min(count, bytes_.size())));
}

bool UnconsumedBytes::ConsumeThrough(std::span<const std::uint8_t> wanted) {
  const auto found = std::search(bytes_.begin(), bytes_.end(), wanted.begin(), wanted.end());
  // An empty `wanted` matches at begin(), which equals end() when nothing is held, so it needs the
  // second test to count as found.
  if (found == bytes_.end() && !wanted.empty()) return false;
  // Bytes ahead of the match go too: "abOKc" with "OK" consumes 2 + 2 = 4 and leaves "c".
  Consume(static_cast<std::size_t>(found - bytes_.begin()) + wanted.size());
  return true;
}

// A received backslash is doubled so that it can't be mistaken for the start of an escape. Bytes
// from 0x80 up pass through unconverted; 0x1B becomes \x1B.
std::string EscapedText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    switch (byte) {
      case '\r': text += "\\r"; continue;
      case '\n': text += "\\n"; continue;
      case '\t': text += "\\t"; continue;
      case '\\': text += "\\\\"; continue;
      default: break;
    }
    if (byte < 0x20 || byte == 0x7F) {
      text += "\\x";
      text += kDigits[byte >> 4];
      text += kDigits[byte & 0x0F];
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

std::string HexText(std::span<const std::uint8_t> bytes) {
  std::string text = logs::RxToLogText(bytes, DataMode::Hex);
  if (!text.empty()) text.pop_back();  // the blank after the last byte
  return text;
}

}  // namespace run
