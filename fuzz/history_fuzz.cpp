// SPDX-License-Identifier: GPL-3.0-or-later
// The file "OldCmd" as it may be found on disk, then a command recorded into
// the history it gave.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "store/history.h"

using store::History;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  History history;
  const bool loaded = history.Load(file);
  FUZZ_CHECK(loaded == (size >= History::kBytes));

  // The whole records the file holds are taken as they are; the rest stays empty.
  const std::size_t taken = std::min(size / History::kRecordSize, std::size_t{History::kEntries});
  const auto bytes = history.Bytes();
  FUZZ_CHECK(std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken * History::kRecordSize), data));
  FUZZ_CHECK(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(taken * History::kRecordSize), bytes.end(),
                         [](std::uint8_t b) { return b == 0; }));
  const auto entries = history.Entries();
  FUZZ_CHECK(entries.size() <= static_cast<std::size_t>(History::kEntries));
  for (const std::string& entry : entries) {
    FUZZ_CHECK(!entry.empty() && entry.size() <= History::kCapacity);
  }

  // The file's last bytes, as long as the first byte says, are sent as a command.
  const std::size_t length = size == 0 ? 0 : std::min<std::size_t>(data[0], size);
  const std::string command(reinterpret_cast<const char*>(data + size - length), length);
  const auto before = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  history.RecordCommand(command);
  if (command.size() >= History::kCapacity) {
    FUZZ_CHECK(std::equal(before.begin(), before.end(), history.Bytes().begin()));
  } else {
    FUZZ_CHECK(history.Entry(1) == command);
    const std::size_t count = history.Entries().size();
    FUZZ_CHECK(count <= entries.size() + 1);
  }
  return 0;
}
