// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_file_writer.h"

#include <cerrno>
#include <system_error>

namespace logs {

namespace {

LogFileResult Failed(int error) {
  return {.ok = false, .reason = std::generic_category().message(error)};
}

std::FILE* CreateEmpty(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

}  // namespace

LogFileResult LogFileWriter::Create(const std::filesystem::path& path) {
  Close();
  path_.clear();
  errno = 0;
  std::FILE* const file = CreateEmpty(path);
  if (file == nullptr) return Failed(errno != 0 ? errno : EIO);
  file_.reset(file);
  // Unbuffered: each line reaches the system in the write that carries it.
  std::setvbuf(file, nullptr, _IONBF, 0);
  path_ = path;
  return {};
}

LogFileResult LogFileWriter::Create(const std::filesystem::path& directory,
                                    const LocalTime& time) {
  return Create(directory / LogFileNameFor(time));
}

LogFileResult LogFileWriter::WriteLine(std::string_view line) {
  if (!IsOpen()) return Failed(EBADF);
  const std::string bytes = LogFileLine(line);
  // A failure before (a full disk since freed) must not fail this line too.
  std::clearerr(file_.get());
  errno = 0;
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file_.get());
  if (written == bytes.size()) return {};
  return Failed(errno != 0 ? errno : EIO);
}

void LogFileWriter::Close() { file_.reset(); }

}  // namespace logs
