// SPDX-License-Identifier: GPL-3.0-or-later
// Command text in HEX mode: the packet's bytes and the checksums over the same
// text must read the columns alike, and the bytes spelt out again as "XX "
// columns must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compose/checksum.h"
#include "compose/packet_builder.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view command(reinterpret_cast<const char*>(data), size);
  const compose::Packet packet = compose::BuildPacket(command, {}, DataMode::Hex);
  FUZZ_CHECK(packet.logText == command);
  FUZZ_CHECK(packet.bytes.size() == (size + 2) / 3);

  // The checksums take only columns with both digits; the packet also sends a
  // last column of one digit.
  const std::size_t whole = (size + 1) / 3;
  std::uint8_t sum = 0;
  std::uint8_t exclusive = 0;
  for (std::size_t i = 0; i < whole; ++i) {
    sum = static_cast<std::uint8_t>(sum + packet.bytes[i]);
    exclusive ^= packet.bytes[i];
  }
  FUZZ_CHECK(compose::CalcCsum("[SUM_8(0..n)]", command, DataMode::Hex) == sum);
  FUZZ_CHECK(compose::CalcCsum("[XOR_8 (0..n)]", command, DataMode::Hex) == exclusive);
  FUZZ_CHECK(compose::CalcCsum("[FF - SUM_8(0..n)]", command, DataMode::Hex) ==
             static_cast<std::uint8_t>(0xFF - sum));

  constexpr char kDigits[] = "0123456789abcdef";
  std::string spelt;
  for (const std::uint8_t byte : packet.bytes) {
    spelt += kDigits[byte >> 4];
    spelt += kDigits[byte & 0x0F];
    spelt += ' ';
  }
  FUZZ_CHECK(compose::BuildPacket(spelt, {}, DataMode::Hex).bytes == packet.bytes);
  return 0;
}
