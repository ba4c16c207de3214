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

// What a file was when it was read or written: its size, the time it was
// last changed and a checksum of the bytes read from it or written to it.
// Another program (another copy of this one) that has replaced the file since
// changes at least one of them.
struct FileStamp {
  qint64 size = -1;  // -1: no file was read or written
  qint64 modifiedMs = 0;
  std::size_t checksum = 0;
  bool operator==(const FileStamp&) const = default;
};

bool RecordFileExists(const QString& path);

// The stamp of the file at `path` as it stands now, whose bytes, as far as
// they were read or written, are `bytes`.
FileStamp StampOf(const QString& path, std::span<const std::uint8_t> bytes);

// Reads the file from its start, at most `maxBytes` bytes of it.
FileBytes ReadRecordFile(const QString& path,
                         qint64 maxBytes = std::numeric_limits<qint64>::max());
// The same into memory the caller holds: at most `into.size()` bytes, `got`
// telling how many came (0 on failure).
FileStatus ReadRecordFileInto(const QString& path, std::span<std::uint8_t> into,
                              std::size_t& got);

// Whether a file can be written at `path`: an existing one that is no
// folder and may be written, or a new one in a folder that exists and may
// be written. Tells a bad place before the work whose file it is, not after.
FileStatus CheckFilePlace(const QString& path);

// Creates or replaces the file with exactly `bytes`. On failure the old file,
// if any, is left as it was. A device or a pipe at `path` is written as it
// is, never replaced.
FileStatus WriteRecordFile(const QString& path, std::span<const std::uint8_t> bytes);

// Puts a copy of `from` at `to`, replacing whatever `to` held (atomically,
// like WriteRecordFile). `from` is left as it is.
FileStatus CopyRecordFile(const QString& from, const QString& to);
