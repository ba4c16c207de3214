// SPDX-License-Identifier: GPL-3.0-or-later
// The INI file beside the record files, read and written through QSettings'
// INI format and replaced like the record files.
#include "store/qt_ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/read_only_folder.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class IniFile : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path() const { return dir_.filePath("Serival.ini"); }
  void Put(std::string_view text) const { ASSERT_TRUE(WriteRecordFile(Path(), Bytes(text)).ok); }
  std::vector<std::uint8_t> OnDisk() const { return ReadRecordFile(Path()).bytes; }

  QTemporaryDir dir_;
};

TEST_F(IniFile, MissingFileHoldsNoKeysAndIsNoFailure) {
  const IniRead read = ReadIniFile(Path());
  EXPECT_TRUE(read.status.ok);
  EXPECT_FALSE(read.damaged);
  EXPECT_TRUE(read.values.empty());
  EXPECT_FALSE(QFile::exists(Path())) << "reading makes no file";
}

TEST_F(IniFile, WrittenValuesReadBackAsGroupsOfKeys) {
  const IniValues values = {
      {"Line/Parity", "even"},
      {"Line/BreakMs", "250"},
      {"Port/Name", "/dev/serial/by-id/usb-FTDI_FT232R,A50285BI-if00-port0"},
      {"Port/Other", "Порт №1; = [x]"},
  };
  const FileStatus written = WriteIniFile(Path(), values);
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  const std::vector<std::uint8_t> onDisk = OnDisk();
  const std::string text(onDisk.begin(), onDisk.end());
  EXPECT_NE(text.find("[Line]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Parity=even\n"), std::string::npos) << text;

  const IniRead read = ReadIniFile(Path());
  ASSERT_TRUE(read.status.ok);
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.values, values);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"Serival.ini"})
      << "nothing is left beside the file";
}

TEST_F(IniFile, KeysItDoesNotSetAreKept) {
  Put("[Net]\nHost=lab-server\n\n[Line]\nParity=odd\nRTS=true\n");
  ASSERT_TRUE(WriteIniFile(Path(), {{"Line/Parity", "even"}, {"Port/Name", "USB10"}}).ok);
  EXPECT_EQ(ReadIniFile(Path()).values, (IniValues{{"Net/Host", "lab-server"},
                                                   {"Line/Parity", "even"},
                                                   {"Line/RTS", "true"},
                                                   {"Port/Name", "USB10"}}));
}

// A damaged file gives what can still be read and stays as it is until the
// next write, which leaves a sound file.
TEST_F(IniFile, DamagedFileIsReadAsFarAsItGoesAndLeftAloneUntilWritten) {
  const std::string damaged = "[Line]\nParity=even\n[Port\nName=\"unterminated\n\xFF\xFE=1\n";
  Put(damaged);
  const IniRead read = ReadIniFile(Path());
  ASSERT_TRUE(read.status.ok);
  EXPECT_TRUE(read.damaged);
  EXPECT_EQ(read.values.at("Line/Parity"), "even");
  EXPECT_EQ(OnDisk(), Bytes(damaged));

  ASSERT_TRUE(WriteIniFile(Path(), {{"Line/FlowControl", "rtscts"}}).ok);
  const IniRead again = ReadIniFile(Path());
  EXPECT_FALSE(again.damaged);
  EXPECT_EQ(again.values.at("Line/Parity"), "even");
  EXPECT_EQ(again.values.at("Line/FlowControl"), "rtscts");
}

TEST_F(IniFile, UnreadableFileIsAFailureWithTheSystemsText) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("Serival.ini"));
  const IniRead read = ReadIniFile(Path());
  EXPECT_FALSE(read.status.ok);
  EXPECT_FALSE(read.status.error.isEmpty());
  const FileStatus written = WriteIniFile(Path(), {{"Line/Parity", "odd"}});
  EXPECT_FALSE(written.ok);
  EXPECT_FALSE(written.error.isEmpty());
  EXPECT_TRUE(QFileInfo(Path()).isDir());
}

// A full disk (here a file size limit, which binds root too) and a folder
// that takes no new file: the save fails, says why, and the old file stays
// byte for byte.
TEST_F(IniFile, FailedWriteLeavesTheOldFileWhole) {
  const std::string old = "[Line]\nParity=odd\n";
  const IniValues bigger = {{"Port/Name", QString(400, 'x')}, {"Line/Parity", "even"}};
  for (const bool readOnlyFolder : {false, true}) {
    SCOPED_TRACE(readOnlyFolder ? "read-only folder" : "full disk");
    Put(old);
    FileStatus written;
    if (readOnlyFolder) {
      ReadOnlyFolder::SetWritable(Path(), false);
      const ReadOnlyFolder folder(dir_.path());
      ASSERT_TRUE(folder.active());
      written = WriteIniFile(Path(), bigger);
    } else {
      const FileSizeLimit limit(64);
      ASSERT_TRUE(limit.active());
      written = WriteIniFile(Path(), bigger);
    }
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
    EXPECT_EQ(OnDisk(), Bytes(old));
    ReadOnlyFolder::SetWritable(Path(), true);
    // Nothing of the failed write comes back later.
    EXPECT_EQ(ReadIniFile(Path()).values, (IniValues{{"Line/Parity", "odd"}}));
    EXPECT_EQ(OnDisk(), Bytes(old));
  }
}

}  // namespace

namespace {

// `text` (ASCII) in UTF-16 of either byte order, after its byte-order mark.
std::vector<std::uint8_t> Utf16(std::string_view text, bool littleEndian) {
  std::vector<std::uint8_t> bytes =
      littleEndian ? std::vector<std::uint8_t>{0xFF, 0xFE} : std::vector<std::uint8_t>{0xFE, 0xFF};
  for (const char c : text) {
    bytes.push_back(littleEndian ? static_cast<std::uint8_t>(c) : 0);
    bytes.push_back(littleEndian ? 0 : static_cast<std::uint8_t>(c));
  }
  return bytes;
}

}  // namespace

// Windows Notepad's "Unicode" is UTF-16 with a byte-order mark: it is read,
// and written back in the same encoding.
TEST_F(IniFile, Utf16WithAByteOrderMarkIsReadAndStaysUtf16) {
  for (const bool littleEndian : {true, false}) {
    SCOPED_TRACE(littleEndian ? "little-endian" : "big-endian");
    ASSERT_TRUE(WriteRecordFile(
                    Path(), Utf16("[Line]\r\nParity=even\r\n[Net]\r\nHost=lab\r\n", littleEndian))
                    .ok);
    const IniRead read = ReadIniFile(Path());
    ASSERT_TRUE(read.status.ok);
    EXPECT_FALSE(read.damaged);
    EXPECT_FALSE(read.foreign);
    EXPECT_EQ(read.values, (IniValues{{"Line/Parity", "even"}, {"Net/Host", "lab"}}));

    ASSERT_TRUE(WriteIniFile(Path(), {{"Line/Parity", "odd"}}).ok);
    const std::vector<std::uint8_t> written = OnDisk();
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written[0], littleEndian ? 0xFF : 0xFE);
    EXPECT_EQ(written[1], littleEndian ? 0xFE : 0xFF);
    EXPECT_EQ(written[littleEndian ? 2 : 3], '[');
    EXPECT_EQ(written[littleEndian ? 3 : 2], 0);
    EXPECT_EQ(ReadIniFile(Path()).values, (IniValues{{"Line/Parity", "odd"}, {"Net/Host", "lab"}}));
  }
}

// Bytes that are no text in UTF-8 or UTF-16 with its mark are told apart
// from a text file with a few damaged lines.
TEST_F(IniFile, BinaryBytesAndOtherEncodingsAreForeign) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool foreign;
  } cases[] = {
      {"UTF-8", Bytes("[Line]\nParity=even\n; \xD0\x9F\xD0\xBE\xD1\x80\xD1\x82\n"), false},
      {"UTF-8 with its mark", Bytes("\xEF\xBB\xBF[Line]\nParity=even\n"), false},
      {"code page 1251", Bytes("[Line]\nParity=even\n; \xCF\xEE\xF0\xF2\n"), true},
      {"UTF-16 without a mark", {'[', 0, 'L', 0, 'i', 0, 'n', 0, 'e', 0, ']', 0}, true},
      {"binary", {0x7F, 'E', 'L', 'F', 0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3E, 0x00}, true},
      {"UTF-16 cut in the middle of a character", {0xFF, 0xFE, '[', 0, 'L'}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteRecordFile(Path(), c.bytes).ok);
    const IniRead read = ReadIniFile(Path());
    ASSERT_TRUE(read.status.ok);
    EXPECT_EQ(read.foreign, c.foreign);
    if (!c.foreign) {
      EXPECT_EQ(read.values.at("Line/Parity"), "even");
    }
  }
}
