// SPDX-License-Identifier: GPL-3.0-or-later
// The log file's writer on its own, without a window: the bytes on disk, the
// name, and failures that come back with the system's reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "log/log_file_writer.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

constexpr LocalTime kMarch7{.year = 2024, .month = 3, .day = 7, .hour = 9, .minute = 5,
                            .second = 2, .millisecond = 480, .dayOfWeek = 4};
const std::string kMarch7Name = "LOG_2024 3 7 9 5 2.txt";

class LogFileWriterTest : public ::testing::Test {
 protected:
  fs::path Dir() const { return fs::path(dir.path().toStdString()); }
  std::string FileBytes(const std::string& name) const {
    std::ifstream in(Dir() / name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  QTemporaryDir dir;
};

TEST_F(LogFileWriterTest, WritesEveryLineAsItIsWithCrLfUnderTheNameOfItsTime) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::vector<std::string> lines = {
      " [ 09:05:02:480 > ] AT\r",   // a sent command with the tail "$0D"
      "\xCF\xF0\xE8\xE2\xE5\xF2",   // "Привет" in code page 1251
      "OK\r\n",                     // spans two lines of the file
      "",
      everyByte,
  };

  logs::LogFileWriter writer;
  EXPECT_EQ(writer.Name(), "");
  ASSERT_TRUE(writer.Create(Dir(), kMarch7).ok);
  EXPECT_TRUE(writer.IsOpen());
  EXPECT_EQ(writer.Name(), kMarch7Name);
  std::string expected;
  for (const std::string& line : lines) {
    const logs::LogFileResult written = writer.WriteLine(line);
    EXPECT_TRUE(written.ok) << written.reason;
    expected += line + "\r\n";
    // Nothing waits in a buffer: what was written is on disk at once.
    EXPECT_EQ(FileBytes(kMarch7Name), expected);
  }
  writer.Close();
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(writer.Name(), kMarch7Name);
  EXPECT_FALSE(writer.WriteLine("after the close").ok);
  EXPECT_EQ(FileBytes(kMarch7Name), expected);
}

TEST_F(LogFileWriterTest, ANewFileClosesTheOldOneWhichKeepsItsLines) {
  logs::LogFileWriter writer;
  ASSERT_TRUE(writer.Create(Dir(), kMarch7).ok);
  ASSERT_TRUE(writer.WriteLine("first").ok);
  LocalTime later = kMarch7;
  later.hour = 10;
  ASSERT_TRUE(writer.Create(Dir(), later).ok);
  EXPECT_EQ(writer.Name(), "LOG_2024 3 7 10 5 2.txt");
  ASSERT_TRUE(writer.WriteLine("second").ok);
  // A file the caller names, as an unattended run's log.
  ASSERT_TRUE(writer.Create(Dir() / "board 17.log").ok);
  EXPECT_EQ(writer.Name(), "board 17.log");
  ASSERT_TRUE(writer.WriteLine("third").ok);
  writer.Close();
  EXPECT_EQ(FileBytes(kMarch7Name), "first\r\n");
  EXPECT_EQ(FileBytes("LOG_2024 3 7 10 5 2.txt"), "second\r\n");
  EXPECT_EQ(FileBytes("board 17.log"), "third\r\n");
}

TEST_F(LogFileWriterTest, AFileThatCannotBeMadeComesBackWithTheReason) {
  struct Case {
    const char* what;
    fs::path directory;
  };
  std::ofstream(Dir() / "plain") << "a file";
  const Case cases[] = {
      {"file in the folder's place", Dir() / "plain"},
      {"missing folder", Dir() / "missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs::LogFileWriter writer;
    const logs::LogFileResult made = writer.Create(c.directory, kMarch7);
    EXPECT_FALSE(made.ok);
    EXPECT_FALSE(made.reason.empty());
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(writer.Name(), "");
    EXPECT_FALSE(writer.WriteLine("lost").ok);
  }
  logs::LogFileWriter writer;
  EXPECT_EQ(writer.Create(Dir() / "missing", kMarch7).reason, "No such file or directory");
}

TEST_F(LogFileWriterTest, AFailingWriteSaysWhyAndTheNextWriteTriesAgain) {
  logs::LogFileWriter writer;
  ASSERT_TRUE(writer.Create(Dir(), kMarch7).ok);
  ASSERT_TRUE(writer.WriteLine("kept").ok);
  {
    // Six bytes on disk; the next line would pass the largest size allowed.
    FileSizeLimit limit(10);
    ASSERT_TRUE(limit.active());
    const logs::LogFileResult failed = writer.WriteLine("too long");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.reason, "File too large");
  }
  // Room again (a disk that has been cleared): the writer is not stuck in
  // its earlier failure.
  const std::string before = FileBytes(kMarch7Name);
  const logs::LogFileResult written = writer.WriteLine("after");
  EXPECT_TRUE(written.ok) << written.reason;
  EXPECT_EQ(FileBytes(kMarch7Name), before + "after\r\n");
}

TEST_F(LogFileWriterTest, AFullDiskIsReportedForEveryLine) {
  // The path a caller names is written through its link, here to a full disk.
  ASSERT_EQ(::symlink("/dev/full", (Dir() / kMarch7Name).c_str()), 0);
  logs::LogFileWriter writer;
  ASSERT_TRUE(writer.Create(Dir() / kMarch7Name).ok);
  for (const char* line : {"first", "second"}) {
    const logs::LogFileResult failed = writer.WriteLine(line);
    EXPECT_FALSE(failed.ok) << line;
    EXPECT_EQ(failed.reason, "No space left on device") << line;
  }
}

// Another copy of the program started its log in the same folder in the same
// second: a name that is taken, by a file or anything else, is never written
// into; the next free one is made.
TEST_F(LogFileWriterTest, ATakenNameIsLeftAloneAndTheNextFreeOneIsMade) {
  std::ofstream(Dir() / kMarch7Name) << "the other copy's line\r\n";
  ASSERT_TRUE(fs::create_directory(Dir() / "LOG_2024 3 7 9 5 2 (2).txt"));
  logs::LogFileWriter writer;
  ASSERT_TRUE(writer.Create(Dir(), kMarch7).ok);
  EXPECT_EQ(writer.Name(), "LOG_2024 3 7 9 5 2 (3).txt");
  ASSERT_TRUE(writer.WriteLine("mine").ok);
  logs::LogFileWriter next;
  ASSERT_TRUE(next.Create(Dir(), kMarch7).ok);
  EXPECT_EQ(next.Name(), "LOG_2024 3 7 9 5 2 (4).txt");
  EXPECT_EQ(FileBytes(kMarch7Name), "the other copy's line\r\n");
  EXPECT_EQ(FileBytes("LOG_2024 3 7 9 5 2 (3).txt"), "mine\r\n");
}

// A path the caller names is written as it is: a file there is emptied, and
// a device or a pipe is written in place.
TEST_F(LogFileWriterTest, APathTheCallerNamesIsWrittenInPlace) {
  std::ofstream(Dir() / "run.log") << "an older run\r\n";
  logs::LogFileWriter writer;
  ASSERT_TRUE(writer.Create(Dir() / "run.log").ok);
  ASSERT_TRUE(writer.WriteLine("this run").ok);
  EXPECT_EQ(FileBytes("run.log"), "this run\r\n");
  ASSERT_TRUE(writer.Create(fs::path("/dev/null")).ok);
  EXPECT_EQ(writer.Name(), "null");
  EXPECT_TRUE(writer.WriteLine("gone").ok);
}

}  // namespace
