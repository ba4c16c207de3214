// A command file as the file dialog may pick it: any bytes at all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "compose/command_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const compose::CommandFile file =
      compose::ReadCommandFile(std::span<const std::uint8_t>(data, size));

  FUZZ_CHECK(file.lines.size() <= file.linesRead);
  FUZZ_CHECK(file.linesRead <= compose::CommandFile::kMaxLines);
  for (const std::string& line : file.lines) {
    FUZZ_CHECK(line.size() < compose::CommandFile::kMaxLineLength);
    FUZZ_CHECK(line.find_first_of("\r\n\x1A") == std::string::npos);
  }
  return 0;
}
