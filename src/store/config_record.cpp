// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/config_record.h"

#include <algorithm>

#include "store/record_bytes.h"

namespace store {
namespace {

// The place of the fifth port character, cleared after every store and load.
constexpr std::size_t kPortTerminator = TConfigTerminal::kPortOffset + TConfigTerminal::kPortCapacity;

}  // namespace

bool TConfigTerminal::Load(std::span<const std::uint8_t> fileBytes) {
  // Checked before any copying, so a short file leaves the record untouched; bytes beyond the
  // first 796 are ignored.
  if (fileBytes.size() < kSize) return false;
  std::copy_n(fileBytes.begin(), kSize, bytes_.begin());
  bytes_[kPortTerminator] = 0;
  return true;
}

// For "COM10" the length byte still says 5 but offset 5 holds zero, so the cut at the first zero
// yields "COM1".
std::string TConfigTerminal::Port() const {
  std::string name = ReadShortString(bytes_, kPortOffset, kPortCapacity);
  if (const auto zero = name.find('\0'); zero != std::string::npos) name.resize(zero);
  return name;
}

void TConfigTerminal::SetPort(std::string_view name) {
  WriteShortString(bytes_, kPortOffset, kPortCapacity, name);
  bytes_[kPortTerminator] = 0;
}

bool TConfigTerminal::PortFieldHolds(std::string_view name) const {
  TConfigTerminal stored;
  stored.SetPort(name);
  // Compares offsets 0 to 5 inclusive with a fresh record given the same name. "COM1" and "COM10"
  // keep the same characters, but their length bytes, 4 and 5, tell them apart.
  return std::equal(bytes_.begin() + kPortOffset, bytes_.begin() + kPortTerminator + 1,
                    stored.bytes_.begin() + kPortOffset);
}

std::uint8_t TConfigTerminal::Byte(std::size_t offset) const { return GetByte(bytes_, offset); }
void TConfigTerminal::SetByte(std::size_t offset, std::uint8_t value) {
  PutByte(bytes_, offset, value);
}
bool TConfigTerminal::Flag(std::size_t offset) const { return GetFlag(bytes_, offset); }
void TConfigTerminal::SetFlag(std::size_t offset, bool on) { PutFlag(bytes_, offset, on); }
std::int32_t TConfigTerminal::Int32(std::size_t offset) const { return GetInt32Le(bytes_, offset); }
void TConfigTerminal::SetInt32(std::size_t offset, std::int32_t value) {
  PutInt32Le(bytes_, offset, value);
}
std::uint32_t TConfigTerminal::Uint32(std::size_t offset) const {
  return GetUint32Le(bytes_, offset);
}
void TConfigTerminal::SetUint32(std::size_t offset, std::uint32_t value) {
  PutUint32Le(bytes_, offset, value);
}
std::string TConfigTerminal::Text(std::size_t offset) const {
  return ReadShortString(bytes_, offset, kTextCapacity);
}
// A text field takes 251 bytes, the length and 250 characters: the main command at 289 runs to
// 539, right before the additional one at 540. A larger capacity would reach into the next field.
void TConfigTerminal::SetText(std::size_t offset, std::string_view text) {
  WriteShortString(bytes_, offset, kTextCapacity, text);
}

}  // namespace store
