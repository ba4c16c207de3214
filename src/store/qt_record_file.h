// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reading and writing for the record files. A file that is
// rewritten is replaced atomically (written to a temporary file, flushed,
// renamed over the old one), so a failure never leaves a damaged file behind.
// Every failure comes back with the system's text for the message box.
#include <QString>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

struct FileStatus {
  bool ok = false;
  QString error;  // the system's text when !ok
};

struct FileBytes {
  FileStatus status;
  std::vector<std::uint8_t> bytes;
};

bool RecordFileExists(const QString& path);

// Reads the file from its start, at most `maxBytes` bytes of it.
FileBytes ReadRecordFile(const QString& path,
                         qint64 maxBytes = std::numeric_limits<qint64>::max());
// The same into memory the caller holds: at most `into.size()` bytes, `got`
// telling how many came (0 on failure).
FileStatus ReadRecordFileInto(const QString& path, std::span<std::uint8_t> into,
                              std::size_t& got);

// Creates or replaces the file with exactly `bytes`. On failure the old file,
// if any, is left as it was.
FileStatus WriteRecordFile(const QString& path, std::span<const std::uint8_t> bytes);

// Puts a copy of `from` at `to`, replacing whatever `to` held (atomically,
// like WriteRecordFile). `from` is left as it is.
FileStatus CopyRecordFile(const QString& from, const QString& to);
