// SPDX-License-Identifier: GPL-3.0-or-later
// The macro panel: 48 buttons showing one list of the store, the list
// chooser and the stepping buttons, and the name/command choice.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "compose/command_sender.h"
#include "core/qt_text_codec.h"
#include "macros/qt_double_click.h"
#include "ui/macro_button.h"
#include "ui/main_window.h"
#include "ui/restore_checked.h"
#include "ui/static_text.h"
#include "ui/tag.h"
#include "ui/typing_limit.h"

using store::MacroStore;
using store::TListCmd;

namespace {

void SetBoldStyle(QWidget* control, bool bold) {
  QFont font = control->font();
  if (font.bold() == bold) return;
  font.setBold(bold);
  control->setFont(font);
}

// The chooser's items are the 100 list names in order. They are updated in
// place, so that a completion under way keeps its model.
void ShowListNames(QComboBox& chooser, const MacroStore& store, int chosenList) {
  if (chooser.count() != MacroStore::kLists) {
    chooser.clear();
    for (int list = 1; list <= MacroStore::kLists; ++list) {
      chooser.addItem(FromCp1251(store.Name(list)));
    }
  } else {
    for (int list = 1; list <= MacroStore::kLists; ++list) {
      const QString name = FromCp1251(store.Name(list));
      if (chooser.itemText(list - 1) != name) chooser.setItemText(list - 1, name);
    }
  }
  chooser.setCurrentIndex(chosenList - 1);
  const QString chosenName = chooser.itemText(chosenList - 1);
  if (chooser.currentText() != chosenName) chooser.setEditText(chosenName);
}

void SetEditLimit(const std::array<QLineEdit*, 49>& edits, int limit) {
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) SetTypingLimit(edits[slot], limit);
}

// The first list, in list order and ignoring letter case, whose name is
// `name` (the completer offers the first one that begins with the typed text,
// so no earlier list can have this name).
int ListNamed(const QComboBox& chooser, const QString& name) {
  for (int index = 0; index < chooser.count(); ++index) {
    if (chooser.itemText(index).compare(name, Qt::CaseInsensitive) == 0) return index;
  }
  return -1;
}

}  // namespace

void TForm1::ReadListCmd(std::int32_t list) {
  const bool showNames = RBName->isChecked();
  const bool showCommands = RbData->isChecked();
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) {
    TMacroButton* button = ButtonCmd[slot];
    QLineEdit* edit = EditCmd[slot];
    const QString name = FromCp1251(State.CmdLists.CmdName(list, slot));
    const QString command = FromCp1251(State.CmdLists.Cmd(list, slot));
    if (showNames) {
      SetBoldStyle(button, true);
      SetBoldStyle(edit, true);
      button->SetCaption(name);
      SetWholeText(edit, name);
      button->setToolTip(command);
      edit->setToolTip(command);
    }
    if (showCommands) {
      SetBoldStyle(button, false);
      SetBoldStyle(edit, false);
      button->SetCaption(command);
      SetWholeText(edit, command);
      button->setToolTip(name);
      edit->setToolTip(name);
    }
  }

  if (State.CmdLists.Name(list).empty()) {
    // Built step by step: GCC 12 warns falsely about "[" + string + "]".
    std::string numbered = "[";
    numbered += std::to_string(list);
    numbered += ']';
    State.CmdLists.SetName(list, numbered);
    SavedCmdLists.NameGiven(list, numbered);
  }
  const QString listName = FromCp1251(State.CmdLists.Name(list));
  STListName->setText(listName);
  SetWholeText(ListNameEDT, listName);

  ShowListNames(*CBLists, State.CmdLists, list);
}

void TForm1::WriteListCmd(std::int32_t /*list*/) {
  // Works on the shown list whatever it is given: the edit lines hold it.
  State.CmdLists.SetName(State.CurList, ToCp1251(ListNameEDT->text()));
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) {
    const std::string text = ToCp1251(EditCmd[slot]->text());
    if (RBName->isChecked()) State.CmdLists.SetCmdName(State.CurList, slot, text);
    if (RbData->isChecked()) State.CmdLists.SetCmd(State.CurList, slot, text);
  }
}

void TForm1::ClrListCmd(std::int32_t list) { State.CmdLists.ClearList(list); }

void TForm1::ButtonCmdClick(QObject* sender) {
  const int slot = Tag(sender);
  const std::string command = State.CmdLists.Cmd(State.CurList, slot);
  if (RBSel->isChecked()) {
    Sender->SendPortData(command);
    ButtonSend->setFocus();
  } else {
    MainStrCmd->setText(FromCp1251(command));
    MainStrCmd->setFocus();
  }
}

void TForm1::ListIncClick() {
  ListDec->setEnabled(true);
  if (State.EditMode) WriteListCmd(State.CurList);
  if (State.CurList < MacroStore::kLists) {
    ++State.CurList;
    ReadListCmd(State.CurList);
    if (State.CurList == MacroStore::kLists) ListInc->setEnabled(false);
  }
}

void TForm1::ListDecClick() {
  ListInc->setEnabled(true);
  if (State.EditMode) WriteListCmd(State.CurList);
  if (State.CurList > 1) {
    --State.CurList;
    ReadListCmd(State.CurList);
    if (State.CurList == 1) ListDec->setEnabled(false);
  }
}

void TForm1::CBListsClick(int index) {
  if (!MacroStore::IsList(index + 1)) return;
  State.CurList = index + 1;
  ReadListCmd(State.CurList);
  ListDec->setEnabled(State.CurList != 1);
  ListInc->setEnabled(State.CurList != MacroStore::kLists);
}

void TForm1::CBListsDblClick() {
  CBLists->hide();
  STListName->setText(FromCp1251(State.CmdLists.Name(State.CurList)));
  STListName->show();
}

void TForm1::STListNameDblClick() {
  if (Sender->FileLoaded()) return;
  CBLists->show();
  STListName->hide();
}

void TForm1::DelListClick() {
  ClrListCmd(State.CurList);
  ReadListCmd(State.CurList);
}

void TForm1::RBNameClick() {
  SetEditLimit(EditCmd, 50);
  ReadListCmd(State.CurList);
}

void TForm1::RbDataClick() {
  SetEditLimit(EditCmd, 250);
  ReadListCmd(State.CurList);
}

void TForm1::WireMacroControls() {
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) {
    TMacroButton* button = ButtonCmd[slot];
    QLineEdit* edit = EditCmd[slot];
    connect(button, &QPushButton::clicked, this, [this, button] { ButtonCmdClick(button); });
    DoubleClickHook::Attach(edit, [this, edit] { ShowWindowEdtHelp(edit); });
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { SaveEditTextCmd(edit); });
  }
}

void TForm1::WireMacroPanelControls() {
  connect(ListInc, &QPushButton::clicked, this, &TForm1::ListIncClick);
  connect(ListDec, &QPushButton::clicked, this, &TForm1::ListDecClick);
  connect(DelList, &QPushButton::clicked, this, &TForm1::DelListClick);
  OnChoosingClick(RBName, this, [this] { RBNameClick(); });
  OnChoosingClick(RbData, this, [this] { RbDataClick(); });
  connect(EditAllCmd, &QPushButton::clicked, this, [this] { EditAllCmdClick(); });
  connect(SaveF, &QPushButton::clicked, this, [this] { SaveFClick(SaveF); });
  connect(STListName, &TStaticText::doubleClicked, this, &TForm1::STListNameDblClick);

  // The chooser only chooses among the 100 lists; typed text never becomes
  // an item of its own.
  CBLists->setInsertPolicy(QComboBox::NoInsert);
  connect(CBLists, &QComboBox::activated, this, &TForm1::CBListsClick);
  DoubleClickHook::Attach(CBLists->lineEdit(), [this] { CBListsDblClick(); });

  // Typing completes inline to the first list (in list order, letter case
  // ignored) whose name begins with the text, and chooses that list.
  auto* completer = new QCompleter(CBLists->model(), CBLists);
  completer->setCompletionMode(QCompleter::InlineCompletion);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setModelSorting(QCompleter::UnsortedModel);
  CBLists->setCompleter(completer);
  connect(completer, qOverload<const QString&>(&QCompleter::highlighted), this,
          [this](const QString& completion) {
            const int index = ListNamed(*CBLists, completion);
            if (index < 0) return;
            QLineEdit* field = CBLists->lineEdit();
            const int typed = field->cursorPosition();
            CBListsClick(index);
            // Showing the list put the whole name in the field; the part the
            // user has not typed stays selected, so typing goes on over it.
            field->setCursorPosition(static_cast<int>(field->text().size()));
            field->cursorBackward(true, static_cast<int>(field->text().size()) - typed);
          });
}
