// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/qt_record_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

FileStatus Failed(const QString& error) { return {.ok = false, .error = error}; }

// Writes every byte, or says why not. A short write carries no error text;
// writing the rest again makes the system say why (a full disk, a file size
// limit).
FileStatus WriteAll(QFileDevice& file, std::span<const std::uint8_t> bytes,
                    qint64* written = nullptr) {
  const auto* data = reinterpret_cast<const char*>(bytes.data());
  const auto size = static_cast<qint64>(bytes.size());
  qint64 done = 0;
  while (done < size) {
    const qint64 n = file.write(data + done, size - done);
    if (n <= 0) {
      if (written != nullptr) *written = done;
      return Failed(file.errorString());
    }
    done += n;
  }
  if (written != nullptr) *written = done;
  // Nothing may be left in Qt's buffer: a flush that fails at close goes
  // unnoticed by QSaveFile, which would then put a short file in place.
  if (!file.flush()) return Failed(file.errorString());
  return {.ok = true, .error = {}};
}

// Puts the file's bytes on the disk itself; a disk that runs out of room late
// says so here, before the file replaces anything.
FileStatus SyncToDisk(QFileDevice& file) {
#ifdef _WIN32
  const bool synced = ::_commit(file.handle()) == 0;
#else
  const bool synced = ::fsync(file.handle()) == 0 || errno == EINVAL;  // EINVAL: cannot sync
#endif
  if (synced) return {.ok = true, .error = {}};
  return Failed(QString::fromLocal8Bit(std::strerror(errno)));
}

// Rewrites the file over its own bytes: the only way left in a folder that
// takes no temporary file. A file that may not be written fails to open. Its
// old bytes are kept in memory, and whatever was overwritten before a failure
// is written back, so a failure still leaves the old file as it was wherever
// the old bytes can be written again.
FileStatus WriteInPlace(const QString& path, std::span<const std::uint8_t> bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return Failed(file.errorString());
  const QByteArray old = file.readAll();
  if (file.error() != QFileDevice::NoError || old.size() != file.size()) {
    return Failed(file.errorString());
  }
  if (!file.seek(0)) return Failed(file.errorString());
  qint64 written = 0;
  FileStatus status = WriteAll(file, bytes, &written);
  if (status.ok && static_cast<qint64>(bytes.size()) < old.size() &&
      !file.resize(static_cast<qint64>(bytes.size()))) {
    status = Failed(file.errorString());
  }
  if (status.ok) status = SyncToDisk(file);
  if (status.ok) return status;

  const auto oldBytes = std::span(reinterpret_cast<const std::uint8_t*>(old.constData()),
                                  static_cast<std::size_t>(old.size()));
  if (file.seek(0)) {
    static_cast<void>(WriteAll(
        file, oldBytes.first(static_cast<std::size_t>(std::min<qint64>(written, old.size())))));
  }
  static_cast<void>(file.resize(old.size()));
  static_cast<void>(SyncToDisk(file));
  return status;
}

}  // namespace

bool RecordFileExists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

FileStamp StampOf(const QString& path, std::span<const std::uint8_t> bytes) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  return {.size = info.size(),
          .modifiedMs = info.lastModified().toMSecsSinceEpoch(),
          .checksum = qHashBits(bytes.data(), bytes.size())};
}

FileStatus ReadRecordFileInto(const QString& path, std::span<std::uint8_t> into,
                              std::size_t& got) {
  got = 0;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Failed(file.errorString());
  const auto wanted = static_cast<std::size_t>(
      std::clamp<qint64>(file.size(), 0, static_cast<qint64>(into.size())));
  while (got < wanted) {
    const qint64 n = file.read(reinterpret_cast<char*>(into.data()) + got,
                               static_cast<qint64>(wanted - got));
    if (n < 0) {
      got = 0;
      return Failed(file.errorString());
    }
    if (n == 0) break;  // the file shrank while being read
    got += static_cast<std::size_t>(n);
  }
  return {.ok = true, .error = {}};
}

FileBytes ReadRecordFile(const QString& path, qint64 maxBytes) {
  FileBytes result;
  const QFileInfo info(path);
  result.bytes.resize(
      static_cast<std::size_t>(std::clamp<qint64>(info.size(), 0, std::max<qint64>(maxBytes, 0))));
  std::size_t got = 0;
  result.status = ReadRecordFileInto(path, result.bytes, got);
  result.bytes.resize(got);
  return result;
}

namespace {

// A device, a pipe or a socket is written as it is: it cannot be replaced
// by a file without taking it from whoever else uses it (/dev/null, a FIFO
// a CI job reads), and its old bytes cannot be read back.
FileStatus WriteToDevice(const QString& path, std::span<const std::uint8_t> bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Failed(file.errorString());
  return WriteAll(file, bytes);
}

bool IsDeviceOrPipe(const QFileInfo& info) {
  return info.exists() && !info.isFile() && !info.isDir();
}

}  // namespace

FileStatus CheckFilePlace(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return Failed(QString::fromLocal8Bit(std::strerror(EISDIR)));
  if (info.exists()) {
    if (!info.isWritable()) return Failed(QString::fromLocal8Bit(std::strerror(EACCES)));
    return {.ok = true, .error = {}};
  }
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir()) return Failed(QString::fromLocal8Bit(std::strerror(ENOENT)));
  if (!folder.isWritable()) return Failed(QString::fromLocal8Bit(std::strerror(EACCES)));
  return {.ok = true, .error = {}};
}

FileStatus WriteRecordFile(const QString& path, std::span<const std::uint8_t> bytes) {
  if (IsDeviceOrPipe(QFileInfo(path))) return WriteToDevice(path, bytes);
  QSaveFile file(path);
  // Unbuffered: every write reaches the system at once, so its failure is
  // seen with it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // No temporary file can be made beside it (a folder the user may not
    // write to): an existing file may still be writable itself.
    if (QFileInfo(path).isFile()) return WriteInPlace(path, bytes);
    return Failed(file.errorString());
  }
  FileStatus status = WriteAll(file, bytes);
  if (status.ok) status = SyncToDisk(file);
  if (!status.ok) {
    file.cancelWriting();
    return status;
  }
  if (!file.commit()) return Failed(file.errorString());
  return {.ok = true, .error = {}};
}

FileStatus CopyRecordFile(const QString& from, const QString& to) {
  const FileBytes source = ReadRecordFile(from);
  if (!source.status.ok) return source.status;
  return WriteRecordFile(to, source.bytes);
}
