// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the terminal started in one folder: nothing one of them
// saves is undone by the other. The macros and the history of both stay, the
// first copy owns the settings, and each writes its own log file.
#include <sys/stat.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "serial/line_options.h"
#include "store/config_record.h"
#include "store/history.h"
#include "store/qt_ini_file.h"
#include "store/qt_record_file.h"
#include "support/form_fixture.h"
#include "support/pty_device.h"
#include "support/store_file.h"
#include "ui/line_window.h"
#include "ui/static_text.h"

namespace {

using serial::Parity;

const QString kNotice = QString::fromUtf8(
    "В этой папке уже работает другая копия программы. Настройки и параметры линии этой копии "
    "не будут сохранены в этой папке; макросы и история команд сохраняются, как обычно.");

// The copy started first is FormFixture's window (`form`); the one started
// after it, in the same folder, has message boxes of its own.
class TwoCopies : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteSoundMacroStore();
  }
  void TearDown() override {
    second.reset();
    form.reset();
  }

  TForm1& StartSecond() {
    second = std::make_unique<TForm1>(Seams{ports, clock, secondDialogs, pointer, dir.path()});
    return *second;
  }
  // A start after both copies have ended.
  TForm1& StartThird() {
    second.reset();
    return StartForm();
  }

  // Enters the editing mode, types `text` into edit line `slot` (none for
  // 0) and leaves the mode again, which is a save point.
  static void EditAndLeave(TForm1& f, int slot, const char* text) {
    // The edit lines show the macros' names.
    f.RBName->click();
    QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
    ASSERT_TRUE(f.State.EditMode);
    if (slot != 0) QTest::keyClicks(f.EditCmd[slot], text);
    QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
    ASSERT_FALSE(f.State.EditMode);
  }

  std::unique_ptr<store::MacroStore> StoreOnDisk() const {
    return store_file::Parse(store_file::Read(FilePath("CmdConfig")));
  }
  std::vector<std::uint8_t> OnDisk(const QString& name) const {
    return ReadRecordFile(FilePath(name)).bytes;
  }
  std::vector<std::string> HistoryOnDisk() const {
    const std::vector<std::uint8_t> bytes = OnDisk("OldCmd");
    EXPECT_EQ(bytes.size(), 12800u);
    store::History history;
    EXPECT_TRUE(history.Load(bytes));
    return history.Entries();
  }

  RecordingDialogs secondDialogs;
  std::unique_ptr<TForm1> second;
};

struct MacroCase {
  const char* what;
  int firstTypesInSlot;  // 0: the first copy only visits the editing mode
  const char* firstTypes;
};

class MacroStoreOfTwoCopies : public TwoCopies, public ::testing::WithParamInterface<MacroCase> {};

}  // namespace

// The copy started first has loaded the store before the second saves into
// it; its own save point afterwards must not take the second's macro back.
TEST_P(MacroStoreOfTwoCopies, AMacroSavedByOneSurvivesTheOthersSavePointAndClose) {
  const MacroCase& c = GetParam();
  TForm1& first = StartForm();
  first.show();
  TForm1& later = StartSecond();
  later.show();

  EditAndLeave(later, 2, "FromLater");
  ASSERT_EQ(StoreOnDisk()->CmdName(1, 2), "FromLater");

  EditAndLeave(first, c.firstTypesInSlot, c.firstTypes);
  EXPECT_EQ(StoreOnDisk()->CmdName(1, 2), "FromLater");
  // The first copy now shows the macro the other one saved.
  EXPECT_EQ(first.State.CmdLists.CmdName(1, 2), "FromLater");
  EXPECT_EQ(first.EditCmd[2]->text(), "FromLater");
  if (c.firstTypesInSlot != 0) {
    EXPECT_EQ(StoreOnDisk()->CmdName(1, c.firstTypesInSlot), c.firstTypes);
  }

  first.close();
  later.close();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

  const TForm1& third = StartThird();
  EXPECT_EQ(third.State.CmdLists.CmdName(1, 2), "FromLater");
  if (c.firstTypesInSlot != 0) {
    EXPECT_EQ(third.State.CmdLists.CmdName(1, c.firstTypesInSlot), c.firstTypes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MacroStoreOfTwoCopies,
                         ::testing::Values(MacroCase{"OnlyVisits", 0, ""},
                                           MacroCase{"EditsAnotherMacro", 5, "FromFirst"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Both copies edit the same macro: the one that saves last has the user's
// latest word, and a list name edited by one stays beside it.
TEST_F(TwoCopies, EditsOfTheSameMacroAndOfAListNameMeetAtTheLastSave) {
  TForm1& first = StartForm();
  TForm1& later = StartSecond();
  // Commands, while the edit lines show names: the save takes the names back.
  later.SetCmd(1, 7, "Later7");
  later.State.CmdLists.SetName(3, "Later list");
  ASSERT_TRUE(later.SaveCmdConfig());
  first.SetCmd(1, 7, "First7");
  ASSERT_TRUE(first.SaveCmdConfig());
  const auto onDisk = StoreOnDisk();
  EXPECT_EQ(onDisk->Cmd(1, 7), "First7");
  EXPECT_EQ(onDisk->Name(3), "Later list");
  EXPECT_FALSE(first.HasUnsavedMacros());
}

// A save point with nothing changed leaves the file as it is: not even
// written again with the same bytes.
TEST_F(TwoCopies, ASavePointWithNothingChangedDoesNotWriteTheStore) {
  TForm1& f = StartForm();
  f.show();
  struct stat before {};
  ASSERT_EQ(::stat(FilePath("CmdConfig").toLocal8Bit().constData(), &before), 0);
  const std::vector<std::uint8_t> bytes = OnDisk("CmdConfig");

  EditAndLeave(f, 0, "");
  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  QTest::mouseClick(f.SaveF, Qt::LeftButton);
  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);

  struct stat after {};
  ASSERT_EQ(::stat(FilePath("CmdConfig").toLocal8Bit().constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // a replacement is a new file
  EXPECT_TRUE(OnDisk("CmdConfig") == bytes);
}

namespace {

struct HistoryCase {
  const char* what;
  bool firstClosesFirst;
  std::vector<std::string> expected;
};

class HistoryOfTwoCopies : public TwoCopies, public ::testing::WithParamInterface<HistoryCase> {
 protected:
  void Send(TForm1& f, PtyDevice& device, const std::string& command) {
    f.AddStrCmd->setText("$0D");
    f.MainStrCmd->setText(QString::fromStdString(command));
    QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
    EXPECT_EQ(device.ReadExactly(command.size() + 1).size(), command.size() + 1) << command;
  }

  PtyDevice firstDevice;
  PtyDevice laterDevice;
};

}  // namespace

TEST_P(HistoryOfTwoCopies, BothCopiesCommandsAreKeptInEitherClosingOrder) {
  const HistoryCase& c = GetParam();
  store::History before;
  before.RecordCommand("OLD");
  ASSERT_TRUE(WriteRecordFile(FilePath("OldCmd"), before.Bytes()).ok);

  TForm1& first = StartForm();
  ConnectTo(firstDevice.LinkPath());
  TForm1& later = StartSecond();
  later.ComPort->setEditText(QString::fromStdString(laterDevice.LinkPath()));
  later.BTConnect->click();
  ASSERT_TRUE(later.SerialLink->IsOpen());

  Send(first, firstDevice, "F1");
  Send(later, laterDevice, "L1");
  Send(first, firstDevice, "F2");
  Send(later, laterDevice, "L2");
  Send(first, firstDevice, "F1");  // sent again: it moves up, once

  if (c.firstClosesFirst) {
    first.close();
    later.close();
  } else {
    later.close();
    first.close();
  }
  EXPECT_EQ(HistoryOnDisk(), c.expected);
  EXPECT_EQ(StartThird().Sender->OldCmd().Entries(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryOfTwoCopies,
    ::testing::Values(HistoryCase{"FirstClosesFirst", true, {"L2", "L1", "F1", "F2", "OLD"}},
                      HistoryCase{"LaterClosesFirst", false, {"F1", "F2", "L2", "L1", "OLD"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The copy started later says so once and leaves the settings record and
// Serival.ini to the first, which saves its own at its close, whenever that
// comes.
TEST_F(TwoCopies, TheLaterCopySaysSoOnceAndLeavesTheSettingsToTheFirst) {
  TForm1& first = StartForm();
  TForm1& later = StartSecond();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  EXPECT_EQ(secondDialogs.messages, QStringList{kNotice});
  const std::vector<std::uint8_t> record = OnDisk("ConfigTerminal");
  ASSERT_EQ(record.size(), 796u);

  // The later copy sets parity even and shows the time, then closes.
  QComboBox* parity = later.FormLine->CBParity;
  parity->setCurrentIndex(1);
  emit parity->activated(1);
  ASSERT_EQ(later.State.Line.parity, Parity::Even);
  later.VisTime->click();
  later.close();
  EXPECT_TRUE(OnDisk("ConfigTerminal") == record);
  EXPECT_FALSE(QFile::exists(FilePath(kSerivalIniFile)));
  EXPECT_EQ(secondDialogs.messages, QStringList{kNotice});

  // The first, which never opened its line window, closes later.
  first.close();
  EXPECT_EQ(ReadIniFile(FilePath(kSerivalIniFile)).values.at("Line/Parity"), "none");
  store::TConfigTerminal written;
  ASSERT_TRUE(written.Load(OnDisk("ConfigTerminal")));
  EXPECT_FALSE(written.VisTime());

  // A third start owns the folder again and finds the first's settings.
  TForm1& third = StartThird();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  EXPECT_EQ(third.State.Line.parity, Parity::None);
  EXPECT_FALSE(third.VisTime->isChecked());
}

// The first start in an empty folder makes the settings record; a copy
// started beside it before that cannot, and makes none.
TEST_F(TwoCopies, TheLaterCopyMakesNoSettingsRecordOfItsOwn) {
  TForm1& first = StartForm();
  ASSERT_TRUE(QFile::remove(FilePath("ConfigTerminal")));
  StartSecond();
  EXPECT_FALSE(QFile::exists(FilePath("ConfigTerminal")));
  second->close();
  EXPECT_FALSE(QFile::exists(FilePath("ConfigTerminal")));
  first.close();
  EXPECT_EQ(OnDisk("ConfigTerminal").size(), 796u);
}

// The owner was killed (kill -9): its lock file stays behind, naming a
// process that is gone. The next start owns the folder all the same.
TEST_F(TwoCopies, ALockLeftByAKilledOwnerIsTakenOverByTheNextStart) {
  QProcess owner;
  owner.start("sleep", {"60"});
  ASSERT_TRUE(owner.waitForStarted());
  const qint64 killedPid = owner.processId();
  owner.kill();  // SIGKILL
  ASSERT_TRUE(owner.waitForFinished());

  // A lock file as QLockFile writes it, with the killed process as its owner.
  {
    QLockFile model(FilePath("model.lock"));
    ASSERT_TRUE(model.lock());
    QFile modelFile(FilePath("model.lock"));
    ASSERT_TRUE(modelFile.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = modelFile.readAll().split('\n');
    lines[0] = QByteArray::number(killedPid);
    QFile left(FilePath("Serival.lock"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(lines.join('\n'));
  }

  TForm1& f = StartForm();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  f.VisTime->click();
  // The lock is held again: a copy started now is the later one.
  StartSecond();
  EXPECT_EQ(secondDialogs.messages, QStringList{kNotice});
  second.reset();

  f.close();
  store::TConfigTerminal written;
  ASSERT_TRUE(written.Load(OnDisk("ConfigTerminal")));
  EXPECT_TRUE(written.VisTime());
}

// Both copies start their log files in the same second: each gets a file of
// its own, and its status line names it.
TEST_F(TwoCopies, LogFilesStartedInTheSameSecondAreTwoFiles) {
  clock.SetLocal(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2, 480)));
  TForm1& first = StartForm();
  TForm1& later = StartSecond();
  first.StartLog->click();
  clock.Advance(300);
  later.StartLog->click();

  EXPECT_EQ(first.STLog->text(),
            QString::fromUtf8("Лог записывается в файл LOG_2024 3 7 9 5 2.txt"));
  EXPECT_EQ(later.STLog->text(),
            QString::fromUtf8("Лог записывается в файл LOG_2024 3 7 9 5 2 (2).txt"));
  first.Log->Sent("from the first");
  later.Log->Sent("from the later");
  first.close();
  later.close();

  const auto text = [&](const char* name) {
    const std::vector<std::uint8_t> bytes = OnDisk(QString::fromUtf8(name));
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(text("LOG_2024 3 7 9 5 2.txt"), "from the first\r\n");
  EXPECT_EQ(text("LOG_2024 3 7 9 5 2 (2).txt"), "from the later\r\n");
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}
