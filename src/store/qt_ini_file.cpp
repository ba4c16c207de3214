// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/qt_ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

namespace {

FileStatus Failed(const QString& error) { return {.ok = false, .error = error}; }

// QSettings keeps what it has read of a file, and the changes it could not
// write, per file name for the whole process; the next QSettings of that name
// writes those changes, even one that only reads. So it only ever sees copies
// of its own, each under a new name in a fresh temporary folder, and the
// terminal's file itself is read and written by the record-file functions.
class PrivateCopy {
 public:
  PrivateCopy() : path_(folder_.filePath("Serival.ini")) {}

  // An empty copy, or one holding `bytes`.
  FileStatus Fill(std::span<const std::uint8_t> bytes) {
    if (!folder_.isValid()) return Failed(folder_.errorString());
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.flush()) {
      return Failed(file.errorString());
    }
    return {.ok = true, .error = {}};
  }
  const QString& Path() const { return path_; }

 private:
  QTemporaryDir folder_;
  QString path_;
};

// The file's bytes; nothing for a file that is not there.
std::optional<FileBytes> ReadIfThere(const QString& path) {
  if (!QFileInfo::exists(path)) return std::nullopt;
  return ReadRecordFile(path);
}

}  // namespace

IniRead ReadIniFile(const QString& path) {
  IniRead result;
  const std::optional<FileBytes> file = ReadIfThere(path);
  if (!file) {
    result.status = {.ok = true, .error = {}};
    return result;
  }
  if (!file->status.ok) {
    result.status = file->status;
    return result;
  }
  PrivateCopy copy;
  result.status = copy.Fill(file->bytes);
  if (!result.status.ok) return result;
  const QSettings settings(copy.Path(), QSettings::IniFormat);
  result.damaged = settings.status() == QSettings::FormatError;
  for (const QString& key : settings.allKeys()) result.values[key] = settings.value(key).toString();
  return result;
}

FileStatus WriteIniFile(const QString& path, const IniValues& changes) {
  const std::optional<FileBytes> old = ReadIfThere(path);
  // What cannot be read cannot be kept: the file stays as it is.
  if (old && !old->status.ok) return old->status;

  PrivateCopy oldCopy;
  if (old) {
    if (const FileStatus filled = oldCopy.Fill(old->bytes); !filled.ok) return filled;
  }
  PrivateCopy newCopy;
  if (const FileStatus filled = newCopy.Fill({}); !filled.ok) return filled;
  {
    // A fresh file, so that the status after sync() speaks of the write
    // alone and not of a damaged old file.
    QSettings written(newCopy.Path(), QSettings::IniFormat);
    if (old) {
      const QSettings kept(oldCopy.Path(), QSettings::IniFormat);
      for (const QString& key : kept.allKeys()) written.setValue(key, kept.value(key));
    }
    for (const auto& [key, value] : changes) written.setValue(key, value);
    written.sync();
    if (written.status() != QSettings::NoError) {
      // QSettings tells no reason; its copy lives in the temporary folder.
      return Failed(QCoreApplication::translate(
                        "store", "не удалось записать копию файла во временную папку %1")
                        .arg(QDir::toNativeSeparators(QDir::tempPath())));
    }
  }
  const FileBytes text = ReadRecordFile(newCopy.Path());
  if (!text.status.ok) return text.status;
  return WriteRecordFile(path, text.bytes);
}
