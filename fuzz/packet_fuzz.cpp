// SPDX-License-Identifier: GPL-3.0-or-later
// A command and the packet tail as the user types or a macro holds them: the
// tail's "$XX" escapes and checksum templates in both data modes.
// Input: "H" for HEX or any other byte for ASCII, then the command up to the
// first line feed, then the tail.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compose/checksum.h"
#include "compose/checksum_templates.h"
#include "compose/packet_builder.h"
#include "compose/tail_conversion.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const DataMode mode = data[0] == 'H' ? DataMode::Hex : DataMode::Ascii;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = std::min(text.find('\n'), text.size());
  const std::string_view command = text.substr(0, split);
  const std::string_view tail = text.substr(std::min(split + 1, text.size()));

  for (const compose::ChecksumTemplate& known : compose::kChecksumTemplates) {
    FUZZ_CHECK(compose::CalcCsum(known.text, command, mode).has_value());
  }
  FUZZ_CHECK(
      !compose::CalcCsum(tail, command, mode).has_value() ||
      std::any_of(compose::kChecksumTemplates.begin(), compose::kChecksumTemplates.end(),
                  [tail](const compose::ChecksumTemplate& known) { return known.text == tail; }));

  // Every template filled in makes the tail shorter.
  const std::string converted = compose::ConvAddStr(tail, command, mode);
  FUZZ_CHECK(converted.size() <= tail.size());

  const compose::Packet packet = compose::BuildPacket(command, tail, mode);
  if (mode == DataMode::Hex) {
    FUZZ_CHECK(packet.logText.size() == command.size() + converted.size());
    FUZZ_CHECK(packet.bytes.size() == (packet.logText.size() + 2) / 3);
  } else {
    // The command goes out as typed; the log shows the bytes sent.
    FUZZ_CHECK(packet.bytes.size() >= command.size());
    FUZZ_CHECK(std::equal(command.begin(), command.end(), packet.bytes.begin(),
                          [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; }));
    FUZZ_CHECK(packet.bytes.size() <= command.size() + converted.size());
    FUZZ_CHECK(std::equal(packet.bytes.begin(), packet.bytes.end(), packet.logText.begin(),
                          packet.logText.end(),
                          [](std::uint8_t b, char c) { return static_cast<std::uint8_t>(c) == b; }));
  }
  return 0;
}
