// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/command_file.h"

namespace compose {

bool CommandFileReader::Feed(std::span<const std::uint8_t> bytes) {
  constexpr std::uint8_t kEndOfFile = 0x1A;
  for (const std::uint8_t byte : bytes) {
    if (fileEnded_) break;
    if (byte == kEndOfFile) {
      fileEnded_ = true;
      break;
    }
    if (byte == '\n') {
      EndLine();
      continue;
    }
    inLine_ = true;
    if (byte == '\r') textEnded_ = true;
    if (textEnded_ || tooLong_) continue;
    // The longest line taken has 254 characters; the 255th before any CR drops the whole line.
    if (text_.size() + 1 >= CommandFile::kMaxLineLength) {
      tooLong_ = true;
      std::string().swap(text_);
      continue;
    }
    text_.push_back(static_cast<char>(byte));
  }
  return !fileEnded_;
}

void CommandFileReader::EndLine() {
  if (!tooLong_) file_.lines.push_back(std::move(text_));
  // After the move the string's content is unspecified, so it is cleared before the next line is
  // gathered.
  text_.clear();
  inLine_ = textEnded_ = tooLong_ = false;
  if (++file_.linesRead >= CommandFile::kMaxLines) fileEnded_ = true;
}

CommandFile CommandFileReader::Finish() && {
  // Text cut off by Ctrl+Z still counts as a line: "AB" then 1A gives "AB". After the 500th line
  // inLine_ is false, so no 501st is added.
  if (inLine_) EndLine();
  return std::move(file_);
}

CommandFile ReadCommandFile(std::span<const std::uint8_t> bytes) {
  CommandFileReader reader;
  reader.Feed(bytes);
  return std::move(reader).Finish();
}

}  // namespace compose
