// SPDX-License-Identifier: GPL-3.0-or-later
// The log file: named by the time of the first "Start Log" of the run,
// written while logging, reported (never thrown) when it fails.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "store/qt_record_file.h"
#include "support/file_size_limit.h"
#include "support/form_fixture.h"
#include "support/read_only_folder.h"
#include "ui/log/traffic_log.h"
#include "ui/static_text.h"

namespace {

const QString kMarch7Name = "LOG_2024 3 7 9 5 2.txt";

class LogFile : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteSoundMacroStore();
  }

  TForm1& StartAt7March() {
    clock.SetLocal(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2, 480)));
    return StartForm();
  }
  std::string FileText(const QString& name) const {
    const FileBytes file = ReadRecordFile(FilePath(name));
    EXPECT_TRUE(file.status.ok) << name.toStdString();
    return {file.bytes.begin(), file.bytes.end()};
  }
  QStringList LogFiles() const {
    return QDir(dir.path()).entryList({"LOG_*"}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  }
};

TEST_F(LogFile, StartPauseGoKeepOneFileNamedByTheFirstStart) {
  TForm1& f = StartAt7March();
  EXPECT_EQ(f.STLog->text(), "Запись в файл не ведётся");

  f.StartLog->click();
  EXPECT_EQ(f.StartLog->text(), "Pause Log");
  EXPECT_EQ(f.Log->FileState(), logs::LogFileState::Writing);
  EXPECT_EQ(f.Log->FileName(), kMarch7Name.toStdString());
  EXPECT_EQ(f.STLog->text(), "Лог записывается в файл " + kMarch7Name);
  EXPECT_EQ(LogFiles(), QStringList{kMarch7Name});

  clock.Advance(61'000);
  f.StartLog->click();
  EXPECT_EQ(f.StartLog->text(), "Go Log");
  EXPECT_EQ(f.Log->FileState(), logs::LogFileState::Paused);
  EXPECT_EQ(f.STLog->text(), "Запись в файл лога приостановлена (" + kMarch7Name + ")");

  clock.Advance(61'000);
  f.StartLog->click();
  EXPECT_EQ(f.StartLog->text(), "Pause Log");
  EXPECT_EQ(f.Log->FileState(), logs::LogFileState::Writing);
  EXPECT_EQ(f.STLog->text(), "Лог записывается в файл " + kMarch7Name);
  EXPECT_EQ(LogFiles(), QStringList{kMarch7Name});
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The name may be another copy's log, started in the same second in the same
// folder: it is left as it is, and this run writes the next free name, which
// the status line shows.
TEST_F(LogFile, ExistingFileOfTheSameNameIsKeptAndTheNextNameIsWritten) {
  {
    QFile old(FilePath(kMarch7Name));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older run\r\n");
  }
  TForm1& f = StartAt7March();
  f.StartLog->click();
  EXPECT_EQ(f.STLog->text(), "Лог записывается в файл LOG_2024 3 7 9 5 2 (2).txt");
  f.Log->Sent("this run");
  f.close();
  EXPECT_EQ(FileText(kMarch7Name), "an older run\r\n");
  EXPECT_EQ(FileText("LOG_2024 3 7 9 5 2 (2).txt"), "this run\r\n");
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LogFile, HoldsExactlyTheLinesShownWhileLogging) {
  TForm1& f = StartAt7March();
  f.Log->Sent("before the start");

  std::string everyByte;
  for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::vector<std::string> logged = {
      " [ 09:05:02:480 > ] AT",
      "\xCF\xF0\xE8\xE2\xE5\xF2",  // "Привет" in code page 1251
      "OK\r\n",                    // a received CR LF: several lines of the file
      "A\rB",
      "",
      std::string("NUL\0inside", 10),
      everyByte,
  };
  f.StartLog->click();
  for (const std::string& line : logged) f.Log->Sent(line);
  f.StartLog->click();  // pause
  f.Log->Sent("while paused");
  f.StartLog->click();  // go on
  f.Log->Sent("resumed");
  f.close();

  std::string expected;
  for (const std::string& line : logged) expected += line + "\r\n";
  expected += "resumed\r\n";
  EXPECT_EQ(FileText(kMarch7Name), expected);
  EXPECT_EQ(f.Log->FileState(), logs::LogFileState::NotStarted);
}

TEST_F(LogFile, EachRunMakesItsOwnFile) {
  StartAt7March().StartLog->click();
  form->Log->Sent("first run");
  form->close();

  clock.Advance(3'600'000);
  StartForm().StartLog->click();
  form->Log->Sent("second run");
  form->close();

  EXPECT_EQ(LogFiles(), (QStringList{"LOG_2024 3 7 10 5 2.txt", kMarch7Name}));
  EXPECT_EQ(FileText(kMarch7Name), "first run\r\n");
  EXPECT_EQ(FileText("LOG_2024 3 7 10 5 2.txt"), "second run\r\n");
}

TEST_F(LogFile, FileThatCannotBeCreatedIsReportedAndNothingIsWritten) {
  TForm1& f = StartAt7March();
  {
    const ReadOnlyFolder readOnly(dir.path());
    ASSERT_TRUE(readOnly.active());
    f.StartLog->click();
  }

  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages.front().contains(kMarch7Name));
  EXPECT_EQ(f.StartLog->text(), "Start Log");
  EXPECT_EQ(f.Log->FileState(), logs::LogFileState::NotStarted);
  EXPECT_EQ(f.STLog->text(), "Запись в файл не ведётся");
  f.Log->Sent("lost");
  EXPECT_EQ(dialogs.messages.size(), 1);

  // A later start, a second on, gets a name of its own and works.
  clock.Advance(1000);
  f.StartLog->click();
  EXPECT_EQ(f.StartLog->text(), "Pause Log");
  f.Log->Sent("kept");
  f.close();
  EXPECT_EQ(FileText("LOG_2024 3 7 9 5 3.txt"), "kept\r\n");
  EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(LogFile, FailingWriteIsReportedOnceAndLoggingPauses) {
  TForm1& f = StartAt7March();
  // A full disk: not a byte more can be written.
  std::optional<FileSizeLimit> fullDisk(std::in_place, 0);
  ASSERT_TRUE(fullDisk->active());
  f.StartLog->click();
  ASSERT_EQ(f.Log->FileState(), logs::LogFileState::Writing);

  // More lines come while the message box is open; they are neither written
  // nor reported again.
  dialogs.onMessage = [&f](const QString&) { f.Log->Sent("during the message"); };
  f.Log->Sent("first");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages.front().contains(kMarch7Name));
  EXPECT_NE(f.Log->FileState(), logs::LogFileState::Writing);
  EXPECT_EQ(f.StartLog->text(), "Go Log");
  EXPECT_EQ(f.STLog->text(), "Запись в файл лога приостановлена (" + kMarch7Name + ")");

  f.Log->Sent("later");
  EXPECT_EQ(dialogs.messages.size(), 1);

  // Going on tries the same file again and reports again.
  dialogs.onMessage = nullptr;
  f.StartLog->click();
  EXPECT_EQ(f.StartLog->text(), "Pause Log");
  f.Log->Sent("again");
  EXPECT_EQ(dialogs.messages.size(), 2);
  fullDisk.reset();
  f.close();
}

}  // namespace
