// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/qt_command_file_read.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace compose {
namespace {

using Failure = CommandFileRead::Failure;

// On true, `file` is open for reading; on false, `read.failure` says why, and on the POSIX path no
// descriptor is left open.
bool OpenRegularFile(QFile& file, const QString& path, CommandFileRead& read) {
#ifdef _WIN32
  file.setFileName(path);
  if (file.open(QIODevice::ReadOnly)) return true;
  read.failure = Failure::Unreadable;
  read.reason = file.errorString();
  return false;
#else
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    read.failure = Failure::Unreadable;
    read.reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  // The type is taken from the open descriptor, not from the path, so the file checked is the very
  // one read later, even if the path is replaced meanwhile.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    // A failed fstat lands here too, and `reason` stays empty.
    read.failure = Failure::NotRegular;
    return false;
  }
  // With AutoCloseHandle `file` closes the descriptor itself; until this open succeeds, each
  // failure has to close it by hand.
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  read.failure = Failure::Unreadable;
  read.reason = file.errorString();
  return false;
#endif
}

}  // namespace

CommandFileRead ReadCommandFileAt(const QString& path) {
  CommandFileRead read;
  QFile file;
  if (!OpenRegularFile(file, path, read)) return read;
  CommandFileReader reader;
  std::array<std::uint8_t, 16 * 1024> piece{};
  for (;;) {
    const qint64 n = file.read(reinterpret_cast<char*>(piece.data()), piece.size());
    if (n < 0) {
      // An error midway drops the lines already fed: `read.file` keeps its default value.
      read.failure = Failure::Unreadable;
      read.reason = file.errorString();
      return read;
    }
    if (n == 0) break;
    if (!reader.Feed(std::span(piece).first(static_cast<std::size_t>(n)))) break;
  }
  // Reached at the end of the file and when Feed ends the reading early.
  read.file = std::move(reader).Finish();
  return read;
}

}  // namespace compose
