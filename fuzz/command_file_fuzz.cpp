// SPDX-License-Identifier: GPL-3.0-or-later
// A command file as the file dialog may pick it: any bytes at all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "compose/command_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const compose::CommandFile file = compose::ReadCommandFile(bytes);

  FUZZ_CHECK(file.lines.size() <= file.linesRead);
  FUZZ_CHECK(file.linesRead <= compose::CommandFile::kMaxLines);
  for (const std::string& line : file.lines) {
    FUZZ_CHECK(line.size() < compose::CommandFile::kMaxLineLength);
    FUZZ_CHECK(line.find_first_of("\r\n\x1A") == std::string::npos);
  }

  // The file read in pieces, as from the disk, gives the same lines wherever
  // the pieces end; the first byte chooses the piece size.
  if (!bytes.empty()) {
    const std::size_t pieceSize = bytes.front() % 17 + 1;
    compose::CommandFileReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
      if (!reader.Feed(bytes.subspan(at, std::min(pieceSize, bytes.size() - at)))) break;
    }
    const compose::CommandFile pieces = std::move(reader).Finish();
    FUZZ_CHECK(pieces.lines == file.lines);
    FUZZ_CHECK(pieces.linesRead == file.linesRead);
  }
  return 0;
}
