// SPDX-License-Identifier: GPL-3.0-or-later
// Restored settings run the click handlers of their controls as a user's
// click would, in the order of start-up.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/qt_text_codec.h"
#include "store/config_record.h"
#include "store/qt_record_file.h"
#include "support/form_fixture.h"

namespace {

class SettingsRestoreTest : public FormFixture {
 protected:
  TForm1& StartWith(const store::TConfigTerminal& record) {
    WriteSoundMacroStore();
    EXPECT_TRUE(WriteRecordFile(FilePath("ConfigTerminal"), record.Bytes()).ok);
    return StartForm();
  }
};

}  // namespace

TEST_F(SettingsRestoreTest, RestoredAutoConnectWarnsAtEveryStart) {
  store::TConfigTerminal record;
  record.SetAutoConnect(true);
  record.SetCurList(1);
  StartWith(record);
  EXPECT_EQ(dialogs.messages,
            QStringList{"При включенном режиме AutoConnect в некоторых драйверах COM-порта "
                        "возможны глюки!"});
  EXPECT_TRUE(form->AutoConnect->isChecked());
}

TEST_F(SettingsRestoreTest, RestoredHexKeepsTheStoredTailAndCommandsShowCommands) {
  store::TConfigTerminal record;
  record.SetViewMode(2);
  record.SetAddCmd("0D 0A");
  record.SetEditNames(0);
  record.SetCurList(1);
  TForm1& f = StartWith(record);
  EXPECT_TRUE(f.RBHEX->isChecked());
  // The HEX handler empties the tail before the stored tail is put back.
  EXPECT_EQ(f.AddStrCmd->text(), "0D 0A");
  EXPECT_TRUE(f.RbData->isChecked());
  EXPECT_EQ(f.EditCmd[1]->maxLength(), 250);
}
