// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/history.h"

#include <algorithm>

#include "store/record_bytes.h"

namespace store {

// Keeps the command history as raw fixed-size records, newest first, next to recorded_, a list of
// this run's commands that lets Rebase replay them over a reloaded file. Recording and replaying
// share Put, so both reorder entries alike.
bool History::Load(std::span<const std::uint8_t> fileBytes) {
  const std::size_t whole = std::min(fileBytes.size() / kRecordSize, std::size_t{kEntries});
  std::copy_n(fileBytes.begin(), static_cast<std::ptrdiff_t>(whole * kRecordSize), bytes_.begin());
  return whole == kEntries;
}

std::string History::Entry(int index) const {
  if (index < 1 || index > kEntries) return {};
  return ReadShortString(bytes_, Offset(index), kCapacity);
}

std::vector<std::string> History::Entries() const {
  std::vector<std::string> entries;
  for (int index = 1; index <= kEntries; ++index) {
    if (std::string text = Entry(index); !text.empty()) entries.push_back(std::move(text));
  }
  return entries;
}

void History::RecordCommand(std::string_view command) {
  if (command.size() >= kCapacity) return;
  Put(command);
  std::erase(recorded_, command);
  recorded_.emplace_back(command);
  if (recorded_.size() > kEntries) recorded_.erase(recorded_.begin());
}

void History::Rebase(std::span<const std::uint8_t> fileBytes) {
  // Load leaves the places behind a short file alone, so they are cleared first.
  bytes_.fill(0);
  static_cast<void>(Load(fileBytes));
  for (const std::string& command : recorded_) Put(command);
}

// With entries a, b, c, putting b finds it at 2, moves a down to 2 and writes b at 1: b, a, c.
void History::Put(std::string_view command) {
  int dropped = kEntries;
  for (int index = kEntries; index >= 1; --index) {
    if (Entry(index) == command) {
      dropped = index;
      break;
    }
  }
  // Moving an entry copies its length and characters; the bytes behind them
  // keep what the receiving record held.
  for (int index = dropped - 1; index >= 1; --index) {
    WriteShortString(bytes_, Offset(index + 1), kCapacity, Entry(index));
  }
  WriteShortString(bytes_, Offset(1), kCapacity, command);
}

}  // namespace store
