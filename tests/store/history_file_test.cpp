// SPDX-License-Identifier: GPL-3.0-or-later
// The history file "OldCmd": created when missing, read at start, written
// back at close only while it exists.
#include <QFile>

#include <vector>

#include "store/config_record.h"
#include "store/history.h"
#include "store/qt_record_file.h"
#include "support/form_fixture.h"
#include "ui/static_text.h"

namespace {

// 50 records "cmd 1".."cmd 50" with records 3 and 7 empty, every record's
// bytes behind its text filled with a pattern.
std::vector<std::uint8_t> HistoryWithGaps() {
  std::vector<std::uint8_t> bytes(store::History::kBytes);
  for (int k = 1; k <= store::History::kEntries; ++k) {
    const std::size_t at = store::History::kRecordSize * static_cast<std::size_t>(k - 1);
    for (std::size_t i = 0; i < store::History::kRecordSize; ++i) {
      bytes[at + i] = static_cast<std::uint8_t>(k * 7 + i);
    }
    const std::string text = (k == 3 || k == 7) ? "" : "cmd " + std::to_string(k);
    bytes[at] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
  }
  return bytes;
}

class HistoryFile : public FormFixture {
 protected:
  void WriteHistory(std::span<const std::uint8_t> bytes) {
    ASSERT_TRUE(WriteRecordFile(FilePath("OldCmd"), bytes).ok);
  }
  std::vector<std::uint8_t> HistoryOnDisk() const {
    const FileBytes file = ReadRecordFile(FilePath("OldCmd"));
    EXPECT_TRUE(file.status.ok);
    return file.bytes;
  }
};

TEST_F(HistoryFile, MissingHistoryIsCreatedAsFiftyEmptyRecords) {
  StartForm();
  EXPECT_EQ(HistoryOnDisk(), std::vector<std::uint8_t>(12800, 0));
  EXPECT_TRUE(form->Sender->OldCmd().Entries().empty());
}

TEST_F(HistoryFile, EmptyRecordsKeepTheirPlacesThroughARun) {
  const std::vector<std::uint8_t> stored = HistoryWithGaps();
  WriteHistory(stored);
  StartForm();

  const std::vector<std::string> entries = form->Sender->OldCmd().Entries();
  ASSERT_EQ(entries.size(), 48u);
  EXPECT_EQ(entries[0], "cmd 1");
  EXPECT_EQ(entries[1], "cmd 2");
  EXPECT_EQ(entries[2], "cmd 4");
  EXPECT_EQ(entries[5], "cmd 8");
  EXPECT_EQ(entries[47], "cmd 50");

  form->close();
  EXPECT_EQ(HistoryOnDisk(), stored);
}

TEST_F(HistoryFile, CommandsSentDuringTheRunAreSavedAtClose) {
  StartForm();
  form->Sender->OldCmd().RecordCommand("AT");
  form->Sender->OldCmd().RecordCommand("ATI");
  form->close();

  store::History reread;
  ASSERT_TRUE(reread.Load(HistoryOnDisk()));
  EXPECT_EQ(reread.Entries(), (std::vector<std::string>{"ATI", "AT"}));
}

TEST_F(HistoryFile, HistoryRemovedDuringTheRunIsNotSaved) {
  StartForm();
  form->Sender->OldCmd().RecordCommand("AT");
  ASSERT_TRUE(QFile::remove(FilePath("OldCmd")));
  form->close();
  EXPECT_FALSE(QFile::exists(FilePath("OldCmd")));
  // The settings are written at every close all the same.
  EXPECT_TRUE(QFile::exists(FilePath("ConfigTerminal")));
}

TEST_F(HistoryFile, ShortHistoryIsReportedAndStartUpCompletes) {
  std::vector<std::uint8_t> stored = HistoryWithGaps();
  stored.resize(store::History::kRecordSize * 10 + 100);  // ten whole records and a cut one
  WriteHistory(stored);
  store::TConfigTerminal settings;
  settings.SetCurList(5);
  settings.SetFontSize(12);
  ASSERT_TRUE(WriteRecordFile(FilePath("ConfigTerminal"), settings.Bytes()).ok);

  TForm1& f = StartForm();
  const QStringList about = dialogs.messages.filter("OldCmd");
  ASSERT_EQ(about.size(), 1) << dialogs.messages.join('|').toStdString();
  EXPECT_TRUE(about.front().endsWith("Read beyond end of file"));
  // The whole records it held are there; the later steps of start-up ran.
  EXPECT_EQ(f.Sender->OldCmd().Entry(10), "cmd 10");
  EXPECT_EQ(f.Sender->OldCmd().Entry(11), "");
  EXPECT_EQ(f.State.CurList, 5);
  EXPECT_EQ(f.SriftText->text(), "12");

  // The close writes all 50 records again.
  f.close();
  EXPECT_EQ(HistoryOnDisk().size(), 12800u);
}

}  // namespace
