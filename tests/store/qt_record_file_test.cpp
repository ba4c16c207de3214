#include "store/qt_record_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
  return bytes;
}

class RecordFile : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir_;
};

// Lowers the largest file size this process may write, as a full disk would
// stop a write; root is bound by it too. Writes past it fail with EFBIG
// instead of killing the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
  bool active_ = false;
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

  const FileBytes head = ReadRecordFile(Path("CmdConfig"), 796);
  ASSERT_TRUE(head.status.ok);
  EXPECT_EQ(head.bytes, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 796));
}

TEST_F(RecordFile, RewriteReplacesALongerFileWhole) {
  ASSERT_TRUE(WriteRecordFile(Path("OldCmd"), Pattern(20000, 1)).ok);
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
  EXPECT_TRUE(QFileInfo(Path("CmdConfig")).isDir());
}

TEST_F(RecordFile, FailedWriteLeavesTheOldFileIntact) {
  const auto old = Pattern(796, 9);
  ASSERT_TRUE(WriteRecordFile(Path("ConfigTerminal"), old).ok);

  FileStatus written;
  {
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

  EXPECT_FALSE(CopyRecordFile(Path("missing"), Path("CmdConfig.bad")).ok);
  EXPECT_EQ(ReadRecordFile(Path("CmdConfig.bad")).bytes, damaged);
}
