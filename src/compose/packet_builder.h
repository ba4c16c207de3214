// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command and the packet tail turned into the bytes written to the port and
// the text the log shows for them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_mode.h"

namespace compose {

struct Packet {
  std::vector<std::uint8_t> bytes;
  std::string logText;
};

// The packet text is the command followed by the tail with its templates
// filled in (ConvAddStr).
// ASCII: one byte per character, except that in the tail "$XX" is the one
// byte XX (a missing or non-hexadecimal digit counts 0); the log text holds
// the bytes as characters.
// HEX: the whole packet text is read in columns of three characters, two
// digits and one skipped separator, a missing digit counting 0; the log text
// is the packet text as typed.
// The packet is built whole, however long the command and the tail are.
Packet BuildPacket(std::string_view command, std::string_view tail, DataMode mode);

// The log text of the first `sent` bytes of a packet built in `mode` (all of
// it from its size on): the characters of those bytes in ASCII, their
// columns without the last separator in HEX.
std::string SentLogText(const Packet& packet, std::size_t sent, DataMode mode);

}  // namespace compose
