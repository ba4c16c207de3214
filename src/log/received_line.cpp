// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/received_line.h"

namespace logs {
namespace {

constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

void AppendAsciiByte(std::string& out, std::uint8_t byte) {
  switch (byte) {
    case 13: out += "\r\n"; break;
    case 10: break;
    case 0: out += "<NULL>"; break;
    default: out += static_cast<char>(byte);
  }
}

void AppendHexByte(std::string& out, std::uint8_t byte) {
  out += kUpperHexDigits[byte >> 4];
  out += kUpperHexDigits[byte & 0x0F];
  out += ' ';
}

}  // namespace

std::string RxToLogText(std::span<const std::uint8_t> bytes, DataMode mode) {
  std::string text;
  if (mode == DataMode::Hex) {
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) AppendHexByte(text, byte);
  } else {
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) AppendAsciiByte(text, byte);
  }
  return text;
}

std::optional<std::string> ReceivedLine(std::span<const std::uint8_t> bytes, DataMode mode,
                                        std::string_view timePrefix) {
  const std::string text = RxToLogText(bytes, mode);
  if (text.empty()) return std::nullopt;
  std::string line;
  line.reserve(timePrefix.size() + text.size());
  line += timePrefix;
  line += text;
  // HEX drops the blank after the last byte; ASCII only the LF of a final
  // CR LF, so a packet that ends without a line break keeps every character.
  if (mode == DataMode::Hex || line.back() == '\n') line.pop_back();
  return line;
}

bool MakesLogLine(std::span<const std::uint8_t> bytes, DataMode mode) {
  if (mode == DataMode::Hex) return !bytes.empty();
  for (const std::uint8_t byte : bytes) {
    if (byte != 10) return true;
  }
  return false;
}

}  // namespace logs
