// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/checksum.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "compose/checksum_templates.h"
#include "compose/hex_digit.h"

namespace compose {
namespace {

// HEX commands are read in columns of three characters, the third skipped;
// a column counts only when both its digits are there.
std::vector<std::uint8_t> ChecksumBytes(std::string_view command, DataMode mode) {
  std::vector<std::uint8_t> bytes;
  if (mode == DataMode::Hex) {
    // Rounded up because the last column may lack its third character: "01 02" has 5 characters
    // and 5 / 3 + 1 = 2 columns.
    bytes.reserve(command.size() / 3 + 1);
    // The bound is written as p + 1 < size because size - 1 would wrap around on an empty command.
    for (std::size_t p = 0; p + 1 < command.size(); p += 3) {
      bytes.push_back(
          static_cast<std::uint8_t>(16 * HexToInt(command[p]) + HexToInt(command[p + 1])));
    }
  } else {
    bytes.assign(command.begin(), command.end());
  }
  return bytes;
}

// Both running values are built in one pass and the algorithm picks one afterwards. With nothing
// covered, Sum and Xor give 0 and InvertedSum gives 0xFF.
std::uint8_t Compute(ChecksumAlgorithm algorithm, std::span<const std::uint8_t> covered) {
  std::uint8_t sum = 0;
  std::uint8_t exclusive = 0;
  for (const std::uint8_t byte : covered) {
    // The cast keeps the low eight bits, so 0xFF + 0x02 goes on as 0x01.
    sum = static_cast<std::uint8_t>(sum + byte);
    exclusive ^= byte;
  }
  switch (algorithm) {
    case ChecksumAlgorithm::Sum: return sum;
    case ChecksumAlgorithm::Xor: return exclusive;
    case ChecksumAlgorithm::InvertedSum: return static_cast<std::uint8_t>(0xFF - sum);
  }
  return 0;
}

}  // namespace

std::optional<std::uint8_t> CalcCsum(std::string_view templateText, std::string_view command,
                                     DataMode mode) {
  const auto found = std::find_if(kChecksumTemplates.begin(), kChecksumTemplates.end(),
                                  [&](const ChecksumTemplate& t) { return t.text == templateText; });
  if (found == kChecksumTemplates.end()) return std::nullopt;

  const std::vector<std::uint8_t> bytes = ChecksumBytes(command, mode);
  const std::span<const std::uint8_t> all(bytes);
  // subspan must not start past the end, so a command too short for the template gets an empty
  // span: an empty command with firstCovered 2 still yields a checksum, not nullopt.
  const auto covered = found->firstCovered < all.size() ? all.subspan(found->firstCovered)
                                                        : std::span<const std::uint8_t>{};
  return Compute(found->algorithm, covered);
}

}  // namespace compose
