// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/packet_builder.h"

#include <cstddef>

#include "compose/hex_digit.h"
#include "compose/tail_conversion.h"

namespace compose {
namespace {

// A digit past the end of the text counts as a non-digit, value 0.
int DigitAt(std::string_view text, std::size_t index) {
  return index < text.size() ? HexToInt(text[index]) : 0;
}

std::uint8_t ByteAt(std::string_view text, std::size_t index) {
  return static_cast<std::uint8_t>(16 * DigitAt(text, index) + DigitAt(text, index + 1));
}

Packet BuildAscii(std::string_view text, std::size_t commandLength) {
  Packet packet;
  packet.bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // "$" escapes only in the tail: a "$" in the command is sent as itself.
    if (text[i] == '$' && i >= commandLength) {
      packet.bytes.push_back(ByteAt(text, i + 1));
      i += 3;
    } else {
      packet.bytes.push_back(static_cast<std::uint8_t>(text[i]));
      i += 1;
    }
  }
  packet.logText.assign(packet.bytes.begin(), packet.bytes.end());
  return packet;
}

Packet BuildHex(std::string_view text) {
  Packet packet;
  packet.bytes.reserve(text.size() / 3 + 1);
  for (std::size_t p = 0; p < text.size(); p += 3) packet.bytes.push_back(ByteAt(text, p));
  packet.logText.assign(text);
  return packet;
}

}  // namespace

Packet BuildPacket(std::string_view command, std::string_view tail, DataMode mode) {
  std::string text(command);
  text += ConvAddStr(tail, command, mode);
  return mode == DataMode::Hex ? BuildHex(text) : BuildAscii(text, command.size());
}

std::string SentLogText(const Packet& packet, std::size_t sent, DataMode mode) {
  if (sent >= packet.bytes.size()) return packet.logText;
  if (sent == 0) return {};
  // Each byte is one character of the ASCII text and one column of three of
  // the HEX text.
  const std::size_t length = mode == DataMode::Hex ? sent * 3 - 1 : sent;
  return packet.logText.substr(0, length);
}

}  // namespace compose
