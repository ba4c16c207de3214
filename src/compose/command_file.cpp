#include "compose/command_file.h"

#include <algorithm>

namespace compose {

CommandFile ReadCommandFile(std::span<const std::uint8_t> bytes) {
  constexpr std::uint8_t kEndOfFile = 0x1A;
  auto end = std::find(bytes.begin(), bytes.end(), kEndOfFile);
  CommandFile file;
  if (static_cast<std::size_t>(end - bytes.begin()) > CommandFile::kMaxBytes) {
    file.cutAtByteLimit = true;
    const auto limit = std::make_reverse_iterator(bytes.begin() + CommandFile::kMaxBytes);
    const auto lastLineFeed = std::find(limit, bytes.rend(), static_cast<std::uint8_t>('\n'));
    end = lastLineFeed.base();  // just after it, or the start when there is none
  }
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

}  // namespace compose
