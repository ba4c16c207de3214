// SPDX-License-Identifier: GPL-3.0-or-later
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

  std::vector<std::string> lines;  // the taken lines, in file order
  std::size_t linesRead = 0;       // lines read, taken or not
  // The limit was reached: the lines after it were not read.
  bool ReachedLimit() const { return linesRead >= kMaxLines; }
};

// Reads a command file piece by piece as it comes from the disk, keeping no
// more than one line that can still be taken: an over-long line is counted
// and skipped as it goes by, so a file of any size costs the same memory.
//
// A line ends at LF; its text is what precedes its first CR or LF. Ctrl+Z
// (1A hexadecimal) ends the file; a final line break gives no empty last line.
class CommandFileReader {
 public:
  // Takes the next bytes of the file. False once the file needs no more:
  // its 500th line has been read, or a Ctrl+Z ended it.
  bool Feed(std::span<const std::uint8_t> bytes);
  // The file has no more bytes: a last line without a line feed counts.
  CommandFile Finish() &&;

 private:
  void EndLine();

  CommandFile file_;
  std::string text_;         // the line's text so far, while it can still be taken
  bool inLine_ = false;      // bytes of a line not yet ended have been read
  bool textEnded_ = false;   // a CR ended the line's text; the rest waits for LF
  bool tooLong_ = false;     // the text has reached kMaxLineLength
  bool fileEnded_ = false;   // no more is wanted
};

// The whole file at once.
CommandFile ReadCommandFile(std::span<const std::uint8_t> bytes);

}  // namespace compose
