#pragma once
// Reading a command file: plain text in code page 1251, one command per line.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace compose {

struct CommandFile {
  static constexpr std::size_t kMaxLines = 500;
  // A line this long or longer is not taken, but counts towards the limit.
  static constexpr std::size_t kMaxLineLength = 255;
  // What the lines that count can take: each of at most 255 characters with
  // CR LF. A file that goes on past this is read no further, whether or not
  // it ever has a line feed.
  static constexpr std::size_t kMaxBytes = kMaxLines * (kMaxLineLength + 2);

  std::vector<std::string> lines;  // the taken lines, in file order
  std::size_t linesRead = 0;       // lines read, taken or not
  bool cutAtByteLimit = false;     // the file went on past kMaxBytes
  // The limit was reached: the lines after it were not read.
  bool ReachedLimit() const { return linesRead >= kMaxLines || cutAtByteLimit; }
};

// A line ends at LF; its text is what precedes its first CR or LF. Ctrl+Z
// (1A hexadecimal) ends the file; a final line break gives no empty last line.
// When the file goes on past kMaxBytes (`bytes` holds more), only the lines
// that end within the limit are read; the line cut by it counts among the
// rest, like the lines after the 500th.
CommandFile ReadCommandFile(std::span<const std::uint8_t> bytes);

}  // namespace compose
