// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/qt_record_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "support/file_size_limit.h"
#include "support/read_only_folder.h"

namespace {

// Checks that record files are written, read, copied and replaced as whole byte sequences, using
// real files in a temporary folder made anew for each test. Generated patterns serve as contents,
// so the old and the new version differ by their seed and a mixed or cut file shows up in a
// comparison. Failures are provoked by a file size limit or by a folder that takes no new file,
// each held by an object in an inner block around the write alone. The checks after it look at the
// returned status, its error text, the bytes on disk and the files left in the folder.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  // The value wraps modulo 256: with seed 5, index 8 gives 253 and index 9 gives 284 - 256 = 28.
  // Two different seeds differ at every index, so even one byte of the wrong version is noticed.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
  return bytes;
}

class RecordFile : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir_;
};

}  // namespace

TEST_F(RecordFile, WrittenBytesReadBackExactly) {
  const auto bytes = Pattern(10'258'000, 5);
  EXPECT_FALSE(RecordFileExists(Path("CmdConfig")));
  const FileStatus written = WriteRecordFile(Path("CmdConfig"), bytes);
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  EXPECT_TRUE(RecordFileExists(Path("CmdConfig")));
  EXPECT_EQ(QFile(Path("CmdConfig")).size(), 10'258'000);

  const FileBytes read = ReadRecordFile(Path("CmdConfig"));
  ASSERT_TRUE(read.status.ok) << read.status.error.toStdString();
  EXPECT_EQ(read.bytes, bytes);

  // The second argument bounds the read: 796 of the 10,258,000 bytes are asked for, and stopping
  // there still counts as success.
  const FileBytes head = ReadRecordFile(Path("CmdConfig"), 796);
  ASSERT_TRUE(head.status.ok);
  EXPECT_EQ(head.bytes, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 796));
}

TEST_F(RecordFile, RewriteReplacesALongerFileWhole) {
  ASSERT_TRUE(WriteRecordFile(Path("OldCmd"), Pattern(20000, 1)).ok);
  // The new content is 7,200 bytes shorter than the old, so a write over the old file without
  // truncation would leave its tail behind and fail the comparison.
  const auto shorter = Pattern(12800, 2);
  ASSERT_TRUE(WriteRecordFile(Path("OldCmd"), shorter).ok);
  EXPECT_EQ(ReadRecordFile(Path("OldCmd")).bytes, shorter);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"OldCmd"})
      << "no temporary file is left behind";
}

TEST_F(RecordFile, MissingFileReportsTheSystemsText) {
  const FileBytes read = ReadRecordFile(Path("ConfigTerminal"));
  EXPECT_FALSE(read.status.ok);
  EXPECT_FALSE(read.status.error.isEmpty());
  EXPECT_TRUE(read.bytes.empty());
}

TEST_F(RecordFile, DirectoryIsNeitherAnExistingFileNorWritable) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("CmdConfig"));
  EXPECT_FALSE(RecordFileExists(Path("CmdConfig")));
  EXPECT_FALSE(ReadRecordFile(Path("CmdConfig")).status.ok);

  const FileStatus written = WriteRecordFile(Path("CmdConfig"), Pattern(100, 0));
  EXPECT_FALSE(written.ok);
  EXPECT_FALSE(written.error.isEmpty());
  // The failed write must not have cleared the directory away to make room for a file.
  EXPECT_TRUE(QFileInfo(Path("CmdConfig")).isDir());
}

TEST_F(RecordFile, FailedWriteLeavesTheOldFileIntact) {
  const auto old = Pattern(796, 9);
  ASSERT_TRUE(WriteRecordFile(Path("ConfigTerminal"), old).ok);

  FileStatus written;
  {
    // The limit lies between the 796 old bytes and the 10,258,000 new ones, so the write gets
    // under way and fails partway.
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.active());
    written = WriteRecordFile(Path("ConfigTerminal"), Pattern(10'258'000, 3));
  }
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.error, QString::fromLocal8Bit(std::strerror(EFBIG)))
      << "the message carries the system's reason";
  EXPECT_EQ(ReadRecordFile(Path("ConfigTerminal")).bytes, old);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"ConfigTerminal"});
}

TEST_F(RecordFile, CopyKeepsTheSourceAndReplacesTheTarget) {
  const auto damaged = Pattern(5000, 4);
  ASSERT_TRUE(WriteRecordFile(Path("CmdConfig"), damaged).ok);
  ASSERT_TRUE(WriteRecordFile(Path("CmdConfig.bad"), Pattern(10, 0)).ok);

  const FileStatus copied = CopyRecordFile(Path("CmdConfig"), Path("CmdConfig.bad"));
  ASSERT_TRUE(copied.ok) << copied.error.toStdString();
  EXPECT_EQ(ReadRecordFile(Path("CmdConfig.bad")).bytes, damaged);
  EXPECT_EQ(ReadRecordFile(Path("CmdConfig")).bytes, damaged);

  // A missing source has to fail without emptying or removing the target, which still holds the
  // bytes of the first copy.
  EXPECT_FALSE(CopyRecordFile(Path("missing"), Path("CmdConfig.bad")).ok);
  EXPECT_EQ(ReadRecordFile(Path("CmdConfig.bad")).bytes, damaged);
}

// Each file of the terminal, replaced by a new copy that cannot be written
// whole: the write fails at the limit (in the first bytes, in the middle, at
// the very last byte), and the old copy stays byte for byte.
TEST_F(RecordFile, WriteThatCannotFinishLeavesTheOldFileByteForByte) {
  const struct {
    const char* name;
    std::size_t size;
    rlim_t limit;
  } cases[] = {
      {"ConfigTerminal", 796, 100},
      {"OldCmd", 12'800, 4096},
      {"CmdConfig", 10'258'000, 10'258'000 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Old and new content have the same size here, so only the seed tells which of the two is on
    // disk.
    const auto old = Pattern(c.size, 1);
    ASSERT_TRUE(WriteRecordFile(Path(c.name), old).ok);

    FileStatus written;
    {
      const FileSizeLimit limit(c.limit);
      ASSERT_TRUE(limit.active());
      written = WriteRecordFile(Path(c.name), Pattern(c.size, 2));
    }
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(ReadRecordFile(Path(c.name)).bytes, old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);
    // Each round needs an empty folder; a file left from the round before would make the count
    // above 2.
    ASSERT_TRUE(QFile::remove(Path(c.name)));
  }
}

// A folder that takes no new file leaves no room for a temporary copy; a
// file that may itself be written is then written over in place, and one
// that may not is reported.
TEST_F(RecordFile, ReadOnlyFolderStillTakesAWritableFileInPlace) {
  const struct {
    const char* what;
    bool exists;
    bool writable;
    rlim_t limit;  // 0: none
    bool saved;
  } cases[] = {
      {"writable file", true, true, 0, true},
      {"read-only file", true, false, 0, false},
      {"missing file", false, false, 0, false},
      {"writable file, the write cut short", true, true, 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Path("ConfigTerminal");
    const auto old = Pattern(796, 3);
    const auto fresh = Pattern(796, 4);
    if (c.exists) {
      ASSERT_TRUE(WriteRecordFile(path, old).ok);
      ReadOnlyFolder::SetWritable(path, c.writable);
    }
    FileStatus written;
    {
      const ReadOnlyFolder folder(dir_.path());
      ASSERT_TRUE(folder.active());
      // A limit of 0 bytes would let nothing be written, so the table's 0 is turned into
      // RLIM_INFINITY before it is used.
      const FileSizeLimit limit(c.limit == 0 ? RLIM_INFINITY : c.limit);
      written = WriteRecordFile(path, fresh);
    }
    EXPECT_EQ(written.ok, c.saved);
    EXPECT_EQ(written.error.isEmpty(), c.saved);
    if (c.exists) {
      // The old bytes are expected even after the write in place that stops at 100 of 796 bytes,
      // where no temporary copy protects them.
      EXPECT_EQ(ReadRecordFile(path).bytes, c.saved ? fresh : old);
    }
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), c.exists ? 1 : 0);
    // The result is not checked, because in the missing-file case there is nothing to remove.
    QFile::remove(path);
  }
}
