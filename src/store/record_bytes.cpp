// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/record_bytes.h"

#include <algorithm>

namespace store {
namespace {

// Fields are located by byte offset, and each access is bounds-checked first: the multi-byte
// helpers use this function, while the one-byte helpers compare the offset themselves. A read that
// does not fit gives an empty string or 0, and a write that does not fit changes nothing. The
// signed, flag and clearing helpers add no check of their own, because they go through the
// unsigned and byte ones. Testing the offset first keeps the subtraction from wrapping, and no sum
// is formed that could overflow: with size 10, offset 8 and width 4, 4 <= 2 fails.
bool FieldFits(std::size_t size, std::size_t offset, std::size_t width) {
  return offset <= size && width <= size - offset;
}

std::size_t UsableCapacity(std::size_t capacity) {
  // The cap also keeps the callers' `cap + 1` from wrapping to 0, which would pass the fit check.
  return std::min(capacity, kMaxShortStringCapacity);
}

}  // namespace

std::string ReadShortString(std::span<const std::uint8_t> bytes, std::size_t offset,
                            std::size_t capacity) {
  const std::size_t cap = UsableCapacity(capacity);
  // The whole field must fit, not just the stored text: capacity 4 at offset 8 needs 5 bytes, so a
  // 12-byte buffer reads as empty.
  if (!FieldFits(bytes.size(), offset, cap + 1)) return {};
  const std::size_t length = std::min<std::size_t>(bytes[offset], cap);
  const auto chars = bytes.subspan(offset + 1, length);
  return std::string(chars.begin(), chars.end());
}

void WriteShortString(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t capacity,
                      std::string_view text) {
  const std::size_t cap = UsableCapacity(capacity);
  if (!FieldFits(bytes.size(), offset, cap + 1)) return;
  // Longer text is cut here, and as cap is at most 255 the cast below loses nothing.
  const std::size_t length = std::min(text.size(), cap);
  bytes[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

void ClearShortString(std::span<std::uint8_t> bytes, std::size_t offset) {
  PutByte(bytes, offset, 0);
}

std::uint32_t GetUint32Le(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (!FieldFits(bytes.size(), offset, 4)) return 0;
  // Each byte is widened before shifting; as a promoted int, a high byte of 0x80 or more would
  // reach the sign bit. Bytes 78 56 34 12 give 0x12345678.
  return static_cast<std::uint32_t>(bytes[offset]) |
         static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

void PutUint32Le(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  if (!FieldFits(bytes.size(), offset, 4)) return;
  bytes[offset] = static_cast<std::uint8_t>(value);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  bytes[offset + 2] = static_cast<std::uint8_t>(value >> 16);
  bytes[offset + 3] = static_cast<std::uint8_t>(value >> 24);
}

std::int32_t GetInt32Le(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Two's complement conversion is defined since C++20.
  return static_cast<std::int32_t>(GetUint32Le(bytes, offset));
}

void PutInt32Le(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
  PutUint32Le(bytes, offset, static_cast<std::uint32_t>(value));
}

std::uint8_t GetByte(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return offset < bytes.size() ? bytes[offset] : 0;
}

void PutByte(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
  if (offset < bytes.size()) bytes[offset] = value;
}

bool GetFlag(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return GetByte(bytes, offset) != 0;
}

void PutFlag(std::span<std::uint8_t> bytes, std::size_t offset, bool value) {
  PutByte(bytes, offset, value ? 1 : 0);
}

}  // namespace store
