#include "compose/command_file.h"

#include <algorithm>

CommandFile ReadCommandFile(std::span<const std::uint8_t> bytes) {
  constexpr std::uint8_t kEndOfFile = 0x1A;
  const auto end = std::find(bytes.begin(), bytes.end(), kEndOfFile);
  CommandFile file;
  auto pos = bytes.begin();
  while (pos != end && file.linesRead < CommandFile::kMaxLines) {
    const auto lineEnd = std::find(pos, end, static_cast<std::uint8_t>('\n'));
    const auto textEnd = std::find_if(pos, lineEnd, [](std::uint8_t b) { return b == '\r'; });
    const auto length = static_cast<std::size_t>(textEnd - pos);
    if (length < CommandFile::kMaxLineLength) file.lines.emplace_back(pos, textEnd);
    ++file.linesRead;
    pos = lineEnd == end ? end : lineEnd + 1;
  }
  return file;
}
