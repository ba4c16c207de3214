// SPDX-License-Identifier: GPL-3.0-or-later
// The editing mode: the 48 buttons give way to edit lines whose every change
// goes straight into the store, and the store is written at two save points,
// "Сохранить" and leaving the mode.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/qt_text_codec.h"
#include "ui/macro_button.h"
#include "ui/main_window.h"
#include "ui/state_captions.h"
#include "ui/static_text.h"
#include "ui/tag.h"
#include "ui/typing_limit.h"

using store::MacroStore;
using store::TListCmd;

void ShowEditAllCmdCaption(TForm1& form) {
  form.EditAllCmd->setText(form.State.EditMode ? TForm1::tr("Выйти из редактора")
                                               : TForm1::tr("Редактор"));
}

void TForm1::EditAllCmdClick() {
  State.EditMode = !State.EditMode;
  ShowEditAllCmdCaption(*this);
  if (State.EditMode) {
    CBLists->hide();
    ListNameEDT->show();
    DelList->show();
    // The editing note and the save button take the status line.
    STLog->hide();
    SaveF->show();
    StaticText1->show();
    ButtonReadFile->hide();
    ReadListCmd(State.CurList);
    for (int slot = 1; slot <= TListCmd::kSlots; ++slot) ButtonCmd[slot]->hide();
    for (int slot = 1; slot <= TListCmd::kSlots; ++slot) EditCmd[slot]->show();
    SetWholeText(ListNameEDT, FromCp1251(State.CmdLists.Name(State.CurList)));
    return;
  }

  State.CmdLists.SetName(State.CurList, ToCp1251(ListNameEDT->text()));
  ListNameEDT->hide();
  STListName->setText(FromCp1251(State.CmdLists.Name(State.CurList)));
  WriteListCmd(State.CurList);
  ReadListCmd(State.CurList);
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) ButtonCmd[slot]->show();
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) EditCmd[slot]->hide();
  SaveCmdConfig();
  ButtonReadFile->show();
  STListName->hide();
  CBLists->show();
  DelList->hide();
  STLog->show();
  SaveF->hide();
  StaticText1->hide();
}

void TForm1::SaveEditTextCmd(QObject* sender) {
  const int slot = Tag(sender);
  if (!MacroStore::IsSlot(slot)) return;
  State.CurCmd = slot;
  const std::string text = ToCp1251(EditCmd[State.CurCmd]->text());
  if (RBName->isChecked()) SetCmdName(State.CurList, State.CurCmd, text);
  if (RbData->isChecked()) SetCmd(State.CurList, State.CurCmd, text);
}

void TForm1::SaveFClick(QObject* sender) {
  auto* button = qobject_cast<QWidget*>(sender);
  if (button) button->setEnabled(false);
  SaveCmdConfig();
  if (button) button->setEnabled(true);
}
