// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/tail_conversion.h"

#include "compose/checksum.h"
#include "compose/checksum_templates.h"

namespace compose {
namespace {

constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string ConvAddStr(std::string_view tail, std::string_view command, DataMode mode) {
  std::string text(tail);
  for (const ChecksumTemplate& checksum : kChecksumTemplates) {
    const std::string_view templateText = checksum.text;
    std::size_t at = text.find(templateText);
    if (at == std::string::npos) continue;
    const std::uint8_t value = CalcCsum(templateText, command, mode).value();
    const char digits[] = {kUpperHexDigits[value >> 4], kUpperHexDigits[value & 0x0F]};
    // A replacement may complete a new occurrence around itself ("[" + "FF" +
    // " - SUM_8(0..n)]"), so each search starts again from the front. Every
    // replacement shortens the text, so this ends.
    while (at != std::string::npos) {
      text.replace(at, templateText.size(), digits, sizeof digits);
      at = text.find(templateText);
    }
  }
  return text;
}

}  // namespace compose
