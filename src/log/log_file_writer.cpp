// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_file_writer.h"

#include <cerrno>
#include <system_error>

namespace logs {

namespace {

LogFileResult Failed(int error) {
  return {.ok = false, .reason = std::generic_category().message(error)};
}

// Opens the file for writing from its start. `onlyNew`: only a file that
// does not exist yet is made, anything of that name fails with EEXIST.
std::FILE* Open(const std::filesystem::path& path, bool onlyNew) {
#ifdef _WIN32
  return _wfopen(path.c_str(), onlyNew ? L"wbx" : L"wb");
#else
  return std::fopen(path.c_str(), onlyNew ? "wbx" : "wb");
#endif
}

// How many names of one second are tried before the folder counts as full.
constexpr int kCopiesPerSecond = 999;

}  // namespace

void LogFileWriter::Adopt(std::FILE* file, const std::filesystem::path& path) {
  file_.reset(file);
  // Unbuffered: each line reaches the system in the write that carries it.
  std::setvbuf(file, nullptr, _IONBF, 0);
  path_ = path;
}

LogFileResult LogFileWriter::Create(const std::filesystem::path& path) {
  Close();
  path_.clear();
  errno = 0;
  std::FILE* const file = Open(path, false);
  if (file == nullptr) return Failed(errno != 0 ? errno : EIO);
  Adopt(file, path);
  return {};
}

LogFileResult LogFileWriter::Create(const std::filesystem::path& directory,
                                    const LocalTime& time) {
  Close();
  path_.clear();
  for (int copy = 1; copy <= kCopiesPerSecond; ++copy) {
    const std::filesystem::path path = directory / LogFileNameFor(time, copy);
    errno = 0;
    if (std::FILE* const file = Open(path, true)) {
      Adopt(file, path);
      return {};
    }
    if (errno != EEXIST) return Failed(errno != 0 ? errno : EIO);
  }
  return Failed(EEXIST);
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
