#include "store/qt_record_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

FileStatus Failed(const QString& error) { return {.ok = false, .error = error}; }

}  // namespace

bool RecordFileExists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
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

FileStatus WriteRecordFile(const QString& path, std::span<const std::uint8_t> bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Failed(file.errorString());
  // A short write carries no error text; writing the rest again makes the
  // system say why (a full disk, a file size limit).
  const auto* data = reinterpret_cast<const char*>(bytes.data());
  const auto size = static_cast<qint64>(bytes.size());
  qint64 done = 0;
  while (done < size) {
    const qint64 n = file.write(data + done, size - done);
    if (n <= 0) {
      const QString error = file.errorString();
      file.cancelWriting();
      return Failed(error);
    }
    done += n;
  }
  if (!file.commit()) return Failed(file.errorString());
  return {.ok = true, .error = {}};
}

FileStatus CopyRecordFile(const QString& from, const QString& to) {
  const FileBytes source = ReadRecordFile(from);
  if (!source.status.ok) return source.status;
  return WriteRecordFile(to, source.bytes);
}
