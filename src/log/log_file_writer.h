// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log file on disk: made new under the name of the time it is started
// (the next free name when that one is taken), or at a path the caller
// gives, then one log line after another in code page 1251,
// each ending in CR LF. Every write goes to the system at once, so a failure
// is seen with the line that failed and its reason comes back to the caller;
// nothing is dropped without a word. Needs no window: the terminal and the
// serial runner write their log files through it, byte for byte the same.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "log/log_file_name.h"

namespace logs {

// The outcome of making or writing the log file; on failure, the system's
// reason ("No space left on device").
struct LogFileResult {
  bool ok = true;
  std::string reason;
};

class LogFileWriter {
 public:
  // Makes the file `path`, emptying a file of that name (or writing to a
  // device or pipe of that name as it is), after closing the file written
  // before. On failure the writer stays closed and keeps no name.
  LogFileResult Create(const std::filesystem::path& path);
  // The terminal's log file: `directory`/LogFileNameFor(`time`), made new.
  // Another copy of the program may have started its log in the same folder
  // in the same second: a name that is taken is never written into, the
  // first free LogFileNameFor(`time`, 2, 3, ...) is taken instead.
  LogFileResult Create(const std::filesystem::path& directory, const LocalTime& time);

  // Appends the line's bytes as they are, then CR LF. Line breaks inside the
  // line stay, so such a line spans several lines of the file.
  LogFileResult WriteLine(std::string_view line);

  void Close();

  bool IsOpen() const { return file_ != nullptr; }
  // The name of the file made, without its folder ("LOG_2024 3 7 9 5 2.txt");
  // empty until a Create succeeds. Kept after Close.
  std::string Name() const { return path_.filename().string(); }

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void Adopt(std::FILE* file, const std::filesystem::path& path);

  std::unique_ptr<std::FILE, CloseFile> file_;
  std::filesystem::path path_;
};

}  // namespace logs
