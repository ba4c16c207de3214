// SPDX-License-Identifier: GPL-3.0-or-later
// The three record files and Serival.ini when the disk is full or the folder
// is read-only:
// a file is replaced only by a whole new copy, and every failure is reported
// with the file's name, what was not saved and what the terminal does.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <optional>

#include "support/file_size_limit.h"
#include "support/form_fixture.h"
#include "support/read_only_folder.h"

namespace {

const QStringList kRecordFiles = {"ConfigTerminal", "OldCmd", "CmdConfig"};
// Every file the terminal saves; Serival.ini is first made by a close.
const QStringList kFiles = kRecordFiles + QStringList{"Serival.ini"};

class FileFailureTest : public FormFixture {
 protected:
  std::map<QString, std::vector<std::uint8_t>> FilesOnDisk() const {
    std::map<QString, std::vector<std::uint8_t>> files;
    for (const QString& name : kFiles) files[name] = store_file::Read(FilePath(name));
    return files;
  }

  // Changes each file's contents in memory: a setting, a sent command, a
  // macro, a line option (its text as long as before).
  void ChangeEverything() {
    form->State.Line.breakMs = 300;
    form->MainStrCmd->setText("AT+NEW");
    form->Sender->OldCmd().RecordCommand("AT+SENT");
    form->SetCmd(1, 1, "AT+MACRO");
  }

  // A run that leaves every file the terminal saves, then a new start.
  void StartWithEveryFile() {
    StartForm();
    form->FormClose();
    StartForm();
  }

  // "Сохранить" in the editing mode, as the user presses it.
  void PressSave() {
    QTest::mouseClick(form->EditAllCmd, Qt::LeftButton);
    QTest::mouseClick(form->SaveF, Qt::LeftButton);
  }

  // The one message that names `file`, or nothing.
  std::optional<QString> MessageAbout(const QString& file) const {
    QStringList about;
    for (const QString& message : dialogs.messages) {
      if (message.contains(file + ".") || message.contains(file + ",") ||
          message.contains(file + " ")) {
        about << message;
      }
    }
    if (about.size() != 1) return std::nullopt;
    return about.front();
  }
};

TEST_F(FileFailureTest, SavesThatCannotFinishLeaveEveryFileAsItWasAndSaySo) {
  WriteSoundMacroStore();
  StartWithEveryFile();
  ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  ChangeEverything();
  const auto before = FilesOnDisk();
  {
    // Room for none of the files, as on a full disk.
    const FileSizeLimit limit(40);
    ASSERT_TRUE(limit.active());
    PressSave();
    form->FormClose();
  }
  EXPECT_EQ(FilesOnDisk(), before);
  // Beside the files only the running window's lock of the folder.
  QStringList files = QDir(dir.path()).entryList(QDir::Files);
  EXPECT_TRUE(files.removeOne("Serival.lock"));
  EXPECT_EQ(files.size(), kFiles.size()) << "no leftovers";
  ASSERT_EQ(dialogs.messages.size(), 4) << dialogs.messages.join('|').toStdString();
  const struct {
    QString file;
    QString says;
  } expected[] = {
      {"CmdConfig", "Макросы не сохранены"},
      {"ConfigTerminal", "Настройки не сохранены"},
      {"OldCmd", "История команд не сохранена"},
      {"Serival.ini", "Настройки линии и полное имя порта не сохранены"},
  };
  for (const auto& e : expected) {
    const std::optional<QString> message = MessageAbout(e.file);
    ASSERT_TRUE(message) << e.file.toStdString();
    EXPECT_TRUE(message->startsWith(e.says)) << message->toStdString();
    EXPECT_TRUE(message->contains("Причина: ")) << message->toStdString();
  }
  EXPECT_TRUE(form->HasUnsavedMacros()) << "the macro changes stay for another save";
}

TEST_F(FileFailureTest, FirstStartInAReadOnlyFolderNamesEachFileItCannotMake) {
  {
    const ReadOnlyFolder folder(dir.path());
    ASSERT_TRUE(folder.active());
    StartForm();
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  ASSERT_EQ(dialogs.messages.size(), 4) << dialogs.messages.join('|').toStdString();
  EXPECT_EQ(dialogs.messages[0], "Проблема с файлом конфигурации, он будет перезаписан");
  for (const QString& file : kRecordFiles) {
    const std::optional<QString> message = MessageAbout(file);
    ASSERT_TRUE(message) << file.toStdString();
    EXPECT_TRUE(message->startsWith("Не удалось")) << message->toStdString();
  }
}

// A file that may be written is rewritten in place, the folder
// notwithstanding; one that may not is reported and stays as it was.
TEST_F(FileFailureTest, ReadOnlyFolderTakesWritableFilesInPlaceAndReportsTheOthers) {
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "writable files" : "read-only files");
    for (const QString& name : kFiles) QFile::remove(FilePath(name));
    dialogs.messages.clear();
    WriteSoundMacroStore();
    StartWithEveryFile();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    ChangeEverything();
    for (const QString& name : kFiles) ReadOnlyFolder::SetWritable(FilePath(name), writable);
    const auto before = FilesOnDisk();
    {
      const ReadOnlyFolder folder(dir.path());
      ASSERT_TRUE(folder.active());
      PressSave();
      form->FormClose();
    }
    const auto after = FilesOnDisk();
    for (const QString& name : kFiles) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_EQ(after.at(name).size(), before.at(name).size());
      EXPECT_EQ(after.at(name) == before.at(name), !writable);
      EXPECT_EQ(MessageAbout(name).has_value(), !writable);
    }
    EXPECT_EQ(dialogs.messages.size(), writable ? 0 : 4)
        << dialogs.messages.join('|').toStdString();
    form.reset();
  }
}

}  // namespace
