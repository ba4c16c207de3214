// SPDX-License-Identifier: GPL-3.0-or-later
// A new user fills a list with named macros, describes one of them, leaves
// the editing mode and finds everything again after a restart.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/qt_text_codec.h"
#include "support/app_fixture.h"
#include "support/type_text.h"
#include "ui/macro_button.h"
#include "ui/static_text.h"

using store::MacroStore;

using FirstListTest = AppFixture;

TEST_F(FirstListTest, MacrosMadeInTheEditingModeSurviveARestart) {
  TForm1& f = StartApp();
  ASSERT_EQ(dialogs.messages.size(), 1);  // no store yet
  f.show();

  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
  const QString names[] = {"Reset", "Echo off", QString::fromUtf8("Версия")};
  const QString commands[] = {"ATZ", "ATE0", "ATI"};
  for (int slot = 1; slot <= 3; ++slot) TypeText(f.EditCmd[slot], names[slot - 1]);
  QTest::mouseClick(f.RbData, Qt::LeftButton);
  for (int slot = 1; slot <= 3; ++slot) TypeText(f.EditCmd[slot], commands[slot - 1]);
  QTest::mouseClick(f.RBName, Qt::LeftButton);
  // Typed after the switches, which show the stored list name again.
  f.ListNameEDT->selectAll();
  TypeText(f.ListNameEDT, QString::fromUtf8("Модем"));

  // The help panel shows the macro's (still empty) description when the
  // user points at it.
  for (int i = 1; i <= 12; ++i) f.STH[i]->clear();
  dialogs.onModal = [](QDialog& window) {
    auto& editor = static_cast<TFormEditHelpCmd&>(window);
    editor.show();
    QTest::keyClick(editor.CmdName(), Qt::Key_Return);
    QTest::keyClick(editor.CmdData(), Qt::Key_Return);
    TypeText(editor.Edit(1), QString::fromUtf8("Сброс модема"));
    QTest::keyClick(editor.Edit(1), Qt::Key_Return);
    TypeText(editor.Edit(2), "to factory state");
    editor.close();
    return 0;
  };
  QTest::mouseDClick(f.EditCmd[1], Qt::LeftButton);
  ASSERT_EQ(dialogs.modalWindows, QStringList{"FormEditHelpCmd"});

  QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);  // leaving writes the file
  EXPECT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(QFile(FilePath("CmdConfig")).size(), 10'258'000);
  EXPECT_TRUE(f.close());  // nothing unsaved: no question
  EXPECT_EQ(dialogs.modalWindows.size(), 1);

  TForm1& again = Restart();
  EXPECT_EQ(dialogs.messages.size(), 1);  // the store loads silently
  EXPECT_EQ(again.CBLists->currentText(), QString::fromUtf8("Модем"));
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(again.ButtonCmd[slot]->text(), names[slot - 1]);
    EXPECT_EQ(again.ButtonCmd[slot]->toolTip(), commands[slot - 1]);
  }
  const MacroStore& s = again.State.CmdLists;
  EXPECT_EQ(s.Help(1, 1, 1), ToCp1251(QString::fromUtf8("Сброс модема")));
  EXPECT_EQ(s.Help(1, 1, 2), "to factory state");
  EXPECT_EQ(s.Help(1, 1, 3), "");
  EXPECT_EQ(s.Help(1, 2, 1), "");
  QTest::mouseClick(again.ButtonCmd[2], Qt::LeftButton);
  EXPECT_EQ(again.MainStrCmd->text(), "ATE0");
}
