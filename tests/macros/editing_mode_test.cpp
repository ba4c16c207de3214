// SPDX-License-Identifier: GPL-3.0-or-later
// The editing mode: which controls it shows, typing into the store, the two
// save points and what leaving the mode writes.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/form_fixture.h"
#include "support/store_file.h"
#include "ui/static_text.h"
#include "ui/tag.h"

using store::MacroStore;

namespace {

// Clicks and types through the editing mode and compares the form's controls, the store in memory
// and the store file. Macro names and commands go into the store at each keystroke, while the list
// name stays in its own field until the list is stepped, saved or left. The file changes only at a
// save point, either the save button or leaving the mode, so the tests spoil or block it
// beforehand to see whether a write took place. StartEditing has to come first, because it creates
// the store and enters the mode on list 1.
class EditingModeTest : public FormFixture {
 protected:
  TForm1& StartEditing() {
    TForm1& f = StartForm();  // first start: a fresh store
    // The first start reports the absent store. Clearing that message lets a test count only its
    // own.
    dialogs.messages.clear();
    // Child widgets report isVisible() as false while their window is hidden, so the form is shown
    // before any visibility check.
    f.show();
    QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
    return f;
  }
  // Parses the file afresh at each call, so the result shows what was written and not what the
  // form holds in memory.
  std::unique_ptr<MacroStore> OnDisk() const {
    return store_file::Parse(store_file::Read(FilePath("CmdConfig")));
  }
  // Overwrites the store file, so a test can see whether it is written again.
  void SpoilFile() const { ASSERT_TRUE(store_file::Write(FilePath("CmdConfig"), {1, 2, 3})); }
};

}  // namespace

TEST_F(EditingModeTest, EnteringAndLeavingSwapTheControls) {
  TForm1& f = StartEditing();
  const struct {
    QWidget* control;
    bool visibleWhileEditing;
  } controls[] = {{f.CBLists, false},        {f.ListNameEDT, true},   {f.DelList, true},
                  {f.STLog, false},          {f.SaveF, true},         {f.StaticText1, true},
                  {f.ButtonReadFile, false}, {f.ButtonCmd[1], false}, {f.ButtonCmd[48], false},
                  {f.EditCmd[1], true},      {f.EditCmd[48], true},   {f.STListName, false}};
  EXPECT_TRUE(f.State.EditMode);
  EXPECT_EQ(f.EditAllCmd->text(), QString::fromUtf8("Выйти из редактора"));
  EXPECT_EQ(f.ListNameEDT->text(), "List 1");
  for (const auto& c : controls) {
    EXPECT_EQ(c.control->isVisible(), c.visibleWhileEditing)
        << c.control->objectName().toStdString();
  }
  EXPECT_EQ(
      f.StaticText1->text(),
      QString::fromUtf8("Двойной клик по команде откроет окно полного редактирования макроса"));

  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  EXPECT_FALSE(f.State.EditMode);
  EXPECT_EQ(f.EditAllCmd->text(), QString::fromUtf8("Редактор"));
  for (const auto& c : controls) {
    // STListName is hidden in both states here, so simply reversing its row would expect the wrong
    // thing.
    const bool visibleAfter = c.control == f.STListName ? false : !c.visibleWhileEditing;
    EXPECT_EQ(c.control->isVisible(), visibleAfter) << c.control->objectName().toStdString();
  }
}

TEST_F(EditingModeTest, LeavingTheModeWritesTheStoreEvenWithoutTyping) {
  TForm1& f = StartEditing();
  // Three bytes can never equal the full store image, so a match below proves that leaving wrote
  // the file.
  SpoilFile();
  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  EXPECT_TRUE(
      store_file::Read(FilePath("CmdConfig")) ==
      std::vector<std::uint8_t>(f.State.CmdLists.Bytes().begin(), f.State.CmdLists.Bytes().end()));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(EditingModeTest, TypingStoresAtEveryKeystrokeInTheChosenField) {
  TForm1& f = StartEditing();
  QString typed;
  for (const QChar c : QString("Reset")) {
    QTest::keyClick(f.EditCmd[5], c.toLatin1());
    typed += c;
    // Compared after each key, as "R", "Re", "Res" and so on, which a store filled only at the end
    // of typing would fail.
    EXPECT_EQ(f.State.CmdLists.CmdName(1, 5), typed.toStdString());
  }
  EXPECT_EQ(f.State.CurCmd, 5);
  QTest::mouseClick(f.RbData, Qt::LeftButton);
  // The same edit line now stands for the command, which is still empty. The next keys must go
  // there and leave the name alone.
  EXPECT_EQ(f.EditCmd[5]->text(), "");
  QTest::keyClicks(f.EditCmd[5], "AT+RST");
  EXPECT_EQ(f.State.CmdLists.Cmd(1, 5), "AT+RST");
  EXPECT_EQ(f.State.CmdLists.CmdName(1, 5), "Reset");
  // Nothing reached the file yet.
  EXPECT_EQ(OnDisk()->CmdName(1, 5), "");
}

TEST_F(EditingModeTest, LimitsStopTypingAtFiftyAndTwoHundredFifty) {
  TForm1& f = StartEditing();
  // Ten characters more than fit: of 60 typed, the first 50 stay.
  QTest::keyClicks(f.EditCmd[2], QString(60, 'n'));
  EXPECT_EQ(f.State.CmdLists.CmdName(1, 2), std::string(50, 'n'));
  QTest::mouseClick(f.RbData, Qt::LeftButton);
  QTest::keyClicks(f.EditCmd[2], QString(260, 'c'));
  EXPECT_EQ(f.State.CmdLists.Cmd(1, 2), std::string(250, 'c'));
  // Back to names: the long command is not taken for a name.
  QTest::mouseClick(f.RBName, Qt::LeftButton);
  EXPECT_EQ(f.State.CmdLists.CmdName(1, 2), std::string(50, 'n'));
  // QLineEdit cuts its text when a shorter limit is set. If that cut were stored like typing, the
  // 250 characters would shrink to 50.
  EXPECT_EQ(f.State.CmdLists.Cmd(1, 2), std::string(250, 'c'));
}

TEST_F(EditingModeTest, SteppingWritesTheListBeingLeftBack) {
  TForm1& f = StartEditing();
  f.ListNameEDT->setText("Renamed");
  // The name has to be written back while list 1 is still the current one. After the step it would
  // land in list 2.
  QTest::mouseClick(f.ListInc, Qt::LeftButton);
  EXPECT_EQ(f.State.CurList, 2);
  EXPECT_EQ(f.State.CmdLists.Name(1), "Renamed");
  EXPECT_EQ(f.ListNameEDT->text(), "List 2");
  QTest::mouseClick(f.ListDec, Qt::LeftButton);
  EXPECT_EQ(f.ListNameEDT->text(), "Renamed");
}

TEST_F(EditingModeTest, SwitchingNamesAndCommandsReloadsTheStoredListName) {
  TForm1& f = StartEditing();
  QTest::keyClicks(f.EditCmd[1], "Kept");
  f.ListNameEDT->setText("Not yet stored");
  QTest::mouseClick(f.RbData, Qt::LeftButton);
  // The switch fills the field from the store again, so a list name not yet written back is
  // dropped. Macro names survive because each keystroke stored them.
  EXPECT_EQ(f.ListNameEDT->text(), "List 1");
  QTest::mouseClick(f.RBName, Qt::LeftButton);
  EXPECT_EQ(f.EditCmd[1]->text(), "Kept");
}

TEST_F(EditingModeTest, AnEmptiedListNameIsSavedAsTheListNumber) {
  TForm1& f = StartEditing();
  // Eleven steps lead from list 1 to list 12.
  for (int i = 1; i < 12; ++i) QTest::mouseClick(f.ListInc, Qt::LeftButton);
  ASSERT_EQ(f.State.CurList, 12);
  f.ListNameEDT->clear();
  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  EXPECT_EQ(f.CBLists->currentText(), "[12]");
  EXPECT_EQ(OnDisk()->Name(12), "[12]");
}

TEST_F(EditingModeTest, ClearingInTheModeIsSavedOnLeaving) {
  TForm1& f = StartEditing();
  QTest::keyClicks(f.EditCmd[3], "Gone");
  // Set directly in the store, since no edit line shows it: clearing has to reach the descriptions
  // too.
  f.State.CmdLists.SetHelp(1, 3, 2, "gone too");
  QTest::mouseClick(f.DelList, Qt::LeftButton);
  EXPECT_EQ(f.EditCmd[3]->text(), "");
  EXPECT_EQ(f.ListNameEDT->text(), "[1]");
  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  const auto disk = OnDisk();
  EXPECT_EQ(disk->Name(1), "[1]");
  EXPECT_EQ(disk->CmdName(1, 3), "");
  EXPECT_EQ(disk->Help(1, 3, 2), "");
}

TEST_F(EditingModeTest, SaveWritesTheFileAndIsEnabledAgain) {
  TForm1& f = StartEditing();
  QTest::keyClicks(f.EditCmd[7], "Saved");
  f.ListNameEDT->setText("Named");
  // Spoiled after the typing, so the edits found on disk can only come from the save button.
  SpoilFile();
  QTest::mouseClick(f.SaveF, Qt::LeftButton);
  EXPECT_TRUE(f.SaveF->isEnabled());
  EXPECT_TRUE(f.State.EditMode);
  const auto disk = OnDisk();
  EXPECT_EQ(disk->CmdName(1, 7), "Saved");
  EXPECT_EQ(disk->Name(1), "Named");
}

TEST_F(EditingModeTest, AFailedSaveOnLeavingIsReportedAndTheNextSaveWritesTheEdits) {
  TForm1& f = StartEditing();
  QTest::keyClicks(f.EditCmd[1], "Edit");
  ASSERT_TRUE(QFile::remove(FilePath("CmdConfig")));
  // A folder under the store's name makes the write fail. The file has to go first, as mkdir
  // cannot replace it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("CmdConfig"));
  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  EXPECT_EQ(dialogs.messages.size(), 1);
  EXPECT_FALSE(f.State.EditMode);  // the mode is left all the same
  // A failed write must not mark the edits as saved, or closing would lose them without a
  // question.
  EXPECT_TRUE(f.HasUnsavedMacros());

  ASSERT_TRUE(QDir(dir.path()).rmdir("CmdConfig"));
  // The first click enters the mode again and the second leaves it, which writes the file.
  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  EXPECT_EQ(OnDisk()->CmdName(1, 1), "Edit");
}
