// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, checking, rebuilding and saving the macro store file "CmdConfig"
// through the main window, and the accessors the macro editor uses.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <functional>
#include <string>
#include <vector>

#include "core/qt_text_codec.h"
#include "support/form_fixture.h"
#include "support/store_file.h"
#include "test_names.h"

using store::MacroStore;
using store::TListCmd;

namespace {

// Expected both for a damaged store and for a missing one, so a first start reports it too.
const QString kFaultMessage =
    QString::fromUtf8("Проблема с файлом конфигурации, он будет перезаписан");

// Changes one byte of the check field in the given record; lists count from 1, so list 50 starts
// at 49 * kSize. The low byte 0x3A in place of 0x39 turns 12345 (0x3039) into 12346. The file is
// taken by value, so the caller's image stays as it was, and at() throws if the record is not
// there.
std::vector<std::uint8_t> WithCheck(std::vector<std::uint8_t> file, int list, std::uint8_t low) {
  file.at(TListCmd::kSize * (list - 1) + TListCmd::kCheckOffset) = low;
  return file;
}

// A file whose lists all carry texts, so a rebuild cannot go unnoticed.
std::vector<std::uint8_t> Named(std::vector<std::uint8_t> file) {
  // Integer division leaves out a partial record at the end: 99 and a half records give 99. The
  // loop also stops at 100, so a 101st record gets no text here.
  const std::size_t whole = file.size() / TListCmd::kSize;
  for (std::size_t list = 1; list <= whole && list <= 100; ++list) {
    store_file::PutName(file, static_cast<int>(list), "Saved " + std::to_string(list));
    store_file::PutCmd(file, static_cast<int>(list), 2, "AT");
  }
  return file;
}

// Checks what a rebuild must leave in each of the 100 lists. Named() writes "Saved n" and "AT"
// into the same name and command fields, so a list carried over from the damaged file fails here.
void ExpectRebuilt(const MacroStore& store) {
  for (int list = 1; list <= 100; ++list) {
    SCOPED_TRACE(list);
    EXPECT_EQ(store.Name(list), "List " + std::to_string(list));
    EXPECT_EQ(store.Check(list), 12345);
    EXPECT_EQ(store.Cmd(list, 2), "");
  }
}

// Files are made when a case runs, not when the cases are listed: every test
// process lists them all.
struct DamagedCase {
  // Also becomes the test's name through TestName, so each case needs a description that gives a
  // different name.
  std::string description;
  std::function<std::vector<std::uint8_t>()> file;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamagedCase. Failure output then shows the description instead of the raw bytes of the object.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.description; }

class DamagedStoreTest : public FormFixture, public ::testing::WithParamInterface<DamagedCase> {};

}  // namespace

using CmdConfigTest = FormFixture;

TEST_F(CmdConfigTest, FirstStartBuildsTheStoreAndShowsListOne) {
  TForm1& f = StartForm();
  EXPECT_EQ(dialogs.messages, QStringList{kFaultMessage});
  // 100 lists of 102,580 bytes each.
  EXPECT_EQ(QFile(FilePath("CmdConfig")).size(), 10'258'000);
  EXPECT_FALSE(QFile::exists(FilePath("CmdConfig.bad")));  // nothing to keep
  const auto onDisk = store_file::Parse(store_file::Read(FilePath("CmdConfig")));
  ExpectRebuilt(*onDisk);
  EXPECT_EQ(onDisk->Name(7), "List 7");
  EXPECT_EQ(onDisk->Help(7, 48, 12), "");
  EXPECT_EQ(f.CBLists->currentIndex(), 0);
  EXPECT_EQ(f.CBLists->currentText(), "List 1");
  EXPECT_FALSE(f.ListDec->isEnabled());
  EXPECT_TRUE(f.ListInc->isEnabled());
  EXPECT_FALSE(f.HasUnsavedMacros());
}

TEST_F(CmdConfigTest, SoundFileLoadsSilentlyAndSavesBackByteForByte) {
  // Odd reserved bytes and bytes behind the strings, names and texts in both
  // scripts: all of it comes back unchanged.
  std::vector<std::uint8_t> file = store_file::Image(100);
  // The store holds single-byte Windows-1251 text, so Cyrillic names are converted before they go
  // into the image; the form is expected to show them as Unicode again.
  store_file::PutName(file, 1, ToCp1251(QString::fromUtf8("Пульт")));
  store_file::PutCmdName(file, 1, 3, ToCp1251(QString::fromUtf8("Сброс")));
  store_file::PutCmd(file, 1, 3, "AT+RST");
  store_file::PutHelp(file, 1, 3, 1, "line one");
  store_file::PutName(file, 100, "Last");
  ASSERT_TRUE(store_file::Write(FilePath("CmdConfig"), file));

  TForm1& f = StartForm();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(f.CBLists->currentText(), QString::fromUtf8("Пульт"));
  EXPECT_EQ(f.ButtonCmd[3]->text(), QString::fromUtf8("Сброс"));
  EXPECT_FALSE(f.HasUnsavedMacros());

  ASSERT_TRUE(f.SaveCmdConfig());
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(store_file::Read(FilePath("CmdConfig")) == file);
}

TEST_F(CmdConfigTest, RecordsAfterTheHundredthAreIgnoredAndGoneAfterSaving) {
  std::vector<std::uint8_t> file = Named(store_file::Image(101));
  store_file::PutName(file, 101, "Beyond");
  ASSERT_TRUE(store_file::Write(FilePath("CmdConfig"), file));

  TForm1& f = StartForm();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(f.State.CmdLists.Name(100), "Saved 100");
  // A save with nothing to save leaves the file alone; one with an edit
  // writes the 100 lists.
  f.SetCmd(100, 48, "AT");
  ASSERT_TRUE(f.SaveCmdConfig());
  // Turns the image that was loaded into the one expected on disk: the cut drops record 101, then
  // the same edit is put into list 100. Comparing whole files also shows that no other byte moved.
  file.resize(100 * TListCmd::kSize);
  store_file::PutCmd(file, 100, 48, "AT");
  EXPECT_TRUE(store_file::Read(FilePath("CmdConfig")) == file);
}

TEST_P(DamagedStoreTest, IsReportedKeptAsBadAndRebuilt) {
  const std::vector<std::uint8_t> damaged = GetParam().file();
  ASSERT_TRUE(store_file::Write(FilePath("CmdConfig"), damaged));

  TForm1& f = StartForm();
  EXPECT_EQ(dialogs.messages, QStringList{kFaultMessage});
  // The kept copy must equal the damaged bytes exactly, which holds only if it is made before the
  // rebuilt store takes the file's place. The rebuilt lists are then checked twice, in memory and
  // as read back from disk.
  EXPECT_TRUE(store_file::Read(FilePath("CmdConfig.bad")) == damaged);
  ExpectRebuilt(f.State.CmdLists);
  EXPECT_EQ(QFile(FilePath("CmdConfig")).size(), 10'258'000);
  ExpectRebuilt(*store_file::Parse(store_file::Read(FilePath("CmdConfig"))));
  EXPECT_EQ(f.CBLists->currentText(), "List 1");
}

// The cases break either the size (too few records, a partial one, none at all) or the check field
// of a single record in a file of the right size. One bad record, first or in the middle, is
// enough to have all 100 lists rebuilt.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(DamagedCase{"99 records", [] { return Named(store_file::Image(99)); }},
                      DamagedCase{"99 and a half records",
                                  [] { return Named(store_file::Image(99, TListCmd::kSize / 2)); }},
                      DamagedCase{
                          "record 50 with check 12346",
                          [] { return WithCheck(Named(store_file::Image(100)), 50, 0x3A); }},
                      DamagedCase{"record 1 with check 0",
                                  [] { return WithCheck(Named(store_file::Image(100)), 1, 0); }},
                      DamagedCase{"empty file", [] { return std::vector<std::uint8_t>{}; }}),
    [](const auto& info) { return TestName(info.param.description); });

TEST_F(CmdConfigTest, DamagedStoreIsNotReplacedWhenItCannotBeKept) {
  const std::vector<std::uint8_t> damaged = Named(store_file::Image(42));
  ASSERT_TRUE(store_file::Write(FilePath("CmdConfig"), damaged));
  ASSERT_TRUE(QDir(dir.path()).mkdir("CmdConfig.bad"));  // the copy cannot be made

  // The first message reports the damage, the second names the copy that could not be made. With
  // no copy to fall back on, the damaged file must stay on disk untouched, so the fresh lists
  // exist in memory alone.
  TForm1& f = StartForm();
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_EQ(dialogs.messages[0], kFaultMessage);
  EXPECT_TRUE(dialogs.messages[1].contains("CmdConfig.bad"));
  EXPECT_TRUE(store_file::Read(FilePath("CmdConfig")) == damaged);
  ExpectRebuilt(f.State.CmdLists);  // the run goes on with fresh lists
  // They are the program's doing, not the user's edits.
  EXPECT_FALSE(f.HasUnsavedMacros());
}

TEST_F(CmdConfigTest, FailedSaveIsReportedAndTheEditsStayForTheNextSave) {
  TForm1& f = StartForm();
  dialogs.messages.clear();
  f.SetCmd(1, 4, "ATZ");
  // A directory in the file's place makes the replacement fail.
  ASSERT_TRUE(QFile::remove(FilePath("CmdConfig")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("CmdConfig"));

  EXPECT_FALSE(f.SaveCmdConfig());
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].contains("CmdConfig"));
  EXPECT_EQ(f.GetCmd(1, 4), "ATZ");
  EXPECT_TRUE(f.HasUnsavedMacros());

  ASSERT_TRUE(QDir(dir.path()).rmdir("CmdConfig"));
  // A save with nothing to save writes no file, so finding ATZ on disk proves that the failed
  // attempt left the edit marked as unsaved.
  EXPECT_TRUE(f.SaveCmdConfig());
  EXPECT_EQ(store_file::Parse(store_file::Read(FilePath("CmdConfig")))->Cmd(1, 4), "ATZ");
  EXPECT_FALSE(f.HasUnsavedMacros());
}

TEST_F(CmdConfigTest, AccessorsCutTextsToTheFieldCapacity) {
  TForm1& f = StartForm();
  f.SetCmd(3, 48, std::string(300, 'c'));
  f.SetCmdName(3, 1, std::string(60, 'n'));
  EXPECT_EQ(f.GetCmd(3, 48), std::string(251, 'c'));
  EXPECT_EQ(f.GetCmdName(3, 1), std::string(51, 'n'));
  // The neighbouring command stays empty, so the overlong text was cut and did not run into
  // another field.
  EXPECT_EQ(f.GetCmd(3, 47), "");
}

TEST_F(CmdConfigTest, SavingTakesTheShownListBackFirst) {
  TForm1& f = StartForm();
  // The combo box index counts from 0 and the store's lists from 1, so index 4 shows list 5. The
  // check of list 4 at the end catches a write-back that uses the index as the list number.
  f.CBListsClick(4);  // list 5
  {
    // Only the save's own write-back can bring this text into the store.
    const QSignalBlocker quiet(f.EditCmd[2]);
    // With signals blocked the edit's change handlers do not run, so the store still holds the old
    // name until SaveCmdConfig reads the field.
    f.EditCmd[2]->setText("typed");
  }
  f.ListNameEDT->setText("Fifth");
  ASSERT_TRUE(f.SaveCmdConfig());
  const auto onDisk = store_file::Parse(store_file::Read(FilePath("CmdConfig")));
  EXPECT_EQ(onDisk->Name(5), "Fifth");
  EXPECT_EQ(onDisk->CmdName(5, 2), "typed");
  EXPECT_EQ(onDisk->Name(4), "List 4");
}
