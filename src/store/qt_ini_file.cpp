// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/qt_ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringEncoder>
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

// The text of an INI file as QSettings reads it (UTF-8), and what it was
// written in.
struct IniText {
  std::optional<QStringConverter::Encoding> utf16;  // UTF-16 of this byte order, else UTF-8
  QByteArray utf8;
  bool understood = true;  // text in one of the two, without NUL characters
};

IniText Decoded(std::span<const std::uint8_t> bytes) {
  IniText text;
  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
    text.utf16 = view.front() == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
  }
  // The decoder drops a byte-order mark at the start.
  // Stateless: a character cut short at the end is an error too.
  QStringDecoder decoder(text.utf16.value_or(QStringConverter::Utf8),
                         QStringConverter::Flag::Stateless);
  const QString decoded = decoder.decode(view);
  // Qt's UTF-16 decoder drops a last odd byte without a word.
  const bool whole = !text.utf16 || bytes.size() % 2 == 0;
  text.understood = whole && !decoder.hasError() && !decoded.contains(QChar(0));
  text.utf8 = text.utf16 ? decoded.toUtf8() : view.toByteArray();
  return text;
}

std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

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
  const IniText text = Decoded(file->bytes);
  result.foreign = !text.understood;
  PrivateCopy copy;
  result.status = copy.Fill(Bytes(text.utf8));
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

  const IniText oldText = old ? Decoded(old->bytes) : IniText{};
  PrivateCopy oldCopy;
  if (old) {
    if (const FileStatus filled = oldCopy.Fill(Bytes(oldText.utf8)); !filled.ok) return filled;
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
  if (!oldText.utf16) return WriteRecordFile(path, text.bytes);
  QStringEncoder encoder(*oldText.utf16, QStringEncoder::Flag::WriteBom);
  const QByteArray utf16 = encoder.encode(QString::fromUtf8(
      reinterpret_cast<const char*>(text.bytes.data()), static_cast<qsizetype>(text.bytes.size())));
  return WriteRecordFile(path, Bytes(utf16));
}
