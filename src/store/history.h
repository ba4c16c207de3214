// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sent-command history `OldCmdBuf`: 50 short strings of capacity 255,
// entry 1 the most recently sent command, kept as the 12800 bytes of the
// file "OldCmd". An empty entry is a free place and keeps its position.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class History {
 public:
  static constexpr int kEntries = 50;
  static constexpr std::size_t kRecordSize = 256;
  static constexpr std::size_t kCapacity = kRecordSize - 1;
  static constexpr std::size_t kBytes = kEntries * kRecordSize;

  // Reads the records in order. A file with fewer than 50 whole records is
  // an error (false): the whole records it does hold are taken in, the rest
  // of the history keeps what it held. Bytes after the 50th record are ignored.
  [[nodiscard]] bool Load(std::span<const std::uint8_t> fileBytes);
  // The 50 records as the file holds them.
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  // Entry 1..50; any other number reads as empty.
  std::string Entry(int index) const;
  // The non-empty entries, newest first.
  std::vector<std::string> Entries() const;

  // Remembers a sent command: a command of 255 characters or more is not
  // recorded; otherwise the last (oldest) entry equal to it, or entry 50 when
  // none is, is dropped, the entries above it move down by one, and the
  // command becomes entry 1. Comparison is exact and case-sensitive.
  void RecordCommand(std::string_view command);

  // Takes the history the file holds now (another copy of the program may
  // have saved its own since this one was loaded) and records this run's
  // commands over it again, oldest first, as RecordCommand did: both copies'
  // commands stay, this run's the most recent. The whole records of a short
  // file are taken, the places behind them are empty.
  void Rebase(std::span<const std::uint8_t> fileBytes);

 private:
  std::size_t Offset(int index) const { return kRecordSize * static_cast<std::size_t>(index - 1); }
  void Put(std::string_view command);

  std::array<std::uint8_t, kBytes> bytes_{};
  // The commands recorded in this run, oldest first, each once: only the
  // last 50 can stand in a history.
  std::vector<std::string> recorded_;
};

}  // namespace store
